// The rows of a return's result grid are kept compact: every row reads back
// exactly as it was given, whatever form its texts take, across the blocks.
#include "retorno/TratamentoRetorno.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// One case of the table: nome labels it and linha is the row stored and read back. Both slots
// reach a case only through its index in casos().
struct Caso {
    const char *nome;
    retorno::LinhaResultado linha;
};

// Takes UTF-16 literals, so accented texts such as u"AÇÃOÉÍ" reach QString unchanged. valor is
// whole centavos, so 10000 is R$ 100,00.
retorno::LinhaResultado linha(const char16_t *seu, const char16_t *nosso, qint64 valor, const char16_t *vencimento,
                              const char16_t *codigo)
{
    return {QString::fromUtf16(seu), QString::fromUtf16(nosso), Centavos(valor), QString::fromUtf16(vencimento),
            QString::fromUtf16(codigo)};
}

const std::vector<Caso> &casos()
{
    // A function-local static, built on the first call. Both slots index this same vector, and
    // muitasLinhasEmOrdem cycles through its 19 cases in this order.
    static const std::vector<Caso> c = {
        {"nosso número de hoje", linha(u"A1", u"14/000000000000101", 10000, u"20/12/2026", u"06")},
        {"maiores nosso número e valor",
         linha(u"ZZZZZZZZZZZZZZZ", u"99/999999999999999", 999999999999999, u"31/12/9999", u"99")},
        {"sem nosso número", linha(u"A6", u"", 1, u"01/01/1000", u"03")},
        {"nosso número antigo", linha(u"B7", u"999999999999999999-9", 0, u"29/02/2028", u"02")},
        {"sem vencimento", linha(u"C1", u"11/000000000000201", 4590, u"  /  /    ", u"38")},
        {"tarifa negativa", linha(u"C2", u"14/000000000000000", -250, u"01/03/2026", u"28")},
        {"seu número acentuado", linha(u"AÇÃOÉÍ", u"14/000000000000102", 5, u"05/05/2026", u"06")},
        {"seu número vazio", linha(u"", u"14/000000000000103", 5, u"05/05/2026", u"06")},
        // Kept whole: texts that take none of the compact forms.
        {"seu número de 16 bytes", linha(u"ÇÇÇÇÇÇÇÇ", u"14/000000000000104", 7, u"05/05/2026", u"06")},
        {"carteira em branco", linha(u"D1", u" 4/000000000000105", 7, u"05/05/2026", u"06")},
        {"nosso número de letras", linha(u"D2", u"14/00000000000010A", 7, u"05/05/2026", u"06")},
        {"nosso número antigo sem traço", linha(u"D3", u"9999999999999999999", 7, u"05/05/2026", u"06")},
        {"vencimento que não é data", linha(u"D4", u"14/000000000000106", 7, u"31/02/2026", u"06")},
        {"vencimento zerado", linha(u"D5", u"14/000000000000107", 7, u"00/00/0000", u"06")},
        {"vencimento de ano curto", linha(u"D6", u"14/000000000000108", 7, u"01/01/0999", u"06")},
        {"vencimento de outra forma", linha(u"D7", u"14/000000000000109", 7, u"2026-12-20", u"06")},
        {"código de um caractere", linha(u"D8", u"14/000000000000110", 7, u"05/05/2026", u"6")},
        {"código vazio", linha(u"D9", u"", 7, u"05/05/2026", u"")},
        {"código acentuado", linha(u"E1", u"", 7, u"05/05/2026", u"É1")},
    };
    return c;
}

QString texto(const retorno::LinhaResultado &l)
{
    // Joins all five fields with '|' so that a failed QCOMPARE prints the whole row. valor goes in
    // as raw centavos, so the negative tariff case reads -250.
    return QStringList{l.seuNumero, l.nossoNumero, QString::number(l.valor.centavos()), l.vencimento, l.codigo}.join(
        u'|');
}

} // namespace

class TstLinhasResultado : public QObject {
    Q_OBJECT
private slots:
    void linhaVoltaComoFoi_data() { LinhasDosCasos(casos()); }
    void linhaVoltaComoFoi()
    {
        QFETCH(int, i);
        // A reference into the static table, valid for the whole slot. i is the index the data
        // slot's rows carry.
        const retorno::LinhaResultado &dada = casos()[size_t(i)].linha;
        retorno::LinhasResultado linhas;
        linhas.push_back(dada);
        // One row pushed must give exactly one row back. A grid that split or merged rows fails
        // here, before the texts are compared.
        QCOMPARE(linhas.size(), size_t(1));
        QCOMPARE(texto(linhas[0]), texto(dada));
    }

    // Every case in turn over three blocks' worth of rows, each with its own
    // numbers; the rows moved to a grid read the same.
    void muitasLinhasEmOrdem()
    {
        std::vector<retorno::LinhaResultado> dadas;
        retorno::LinhasResultado linhas;
        for (int k = 0; k < 10000; ++k) {
            // k cycles the 19 cases. k = 20 takes case 1 again: its seuNumero becomes
            // "ZZZZZZZZZZ20" and its valor 999999999999999 + 20, so no row equals the case it
            // copies.
            retorno::LinhaResultado l = casos()[size_t(k) % casos().size()].linha;
            l.valor = Centavos(l.valor.centavos() + k);
            l.seuNumero = l.seuNumero.left(10) + QString::number(k % 1000);
            dadas.push_back(l);
            linhas.push_back(l);
        }
        // The grid is moved, not copied, before it is read. All 10000 rows must survive the move
        // in their order, checked against the plain copies in dadas.
        const retorno::LinhasResultado movidas = std::move(linhas);
        QCOMPARE(movidas.size(), dadas.size());
        for (size_t k = 0; k < dadas.size(); ++k)
            QCOMPARE(texto(movidas[k]), texto(dadas[k]));
    }
};

QTEST_GUILESS_MAIN(TstLinhasResultado)
#include "tst_linhasresultado.moc"
