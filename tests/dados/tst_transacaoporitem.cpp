// A batch of items, each in a transaction of its own (dados::LotePorItem):
// which failures of an item stop the batch. Only another workstation's lock
// past the whole wait does (SQLite's busy or locked code, primary or extended,
// with the program's lock text): the items after it are not tried, and the
// batch's notice names the items written and those not. The program's own
// error numbered 5, or any other failure, is the item's line alone, and the
// batch goes on. (The lock itself, met for real, in
// tests/integracao/tst_esperadeoutraestacao.cpp.)
#include "dados/TransacaoPorItem.h"
#include "support/AmbienteNucleo.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QString kEmUso = QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a tempo. "
                                      "Aguarde alguns instantes e tente novamente.");

struct Caso {
    const char *nome;
    double numero; // the failure of the second item
    QString descricao;
    bool para;     // the batch stops there
    QString linha; // the second item's log line
};

const std::vector<Caso> &Casos()
{
    static const std::vector<Caso> c = {
        {"ocupada", 5, kEmUso, true, kEmUso},
        {"ocupada, código estendido", 517, kEmUso, true, kEmUso},
        {"tabela bloqueada", 6, kEmUso, true, kEmUso},
        {"erro 5 do próprio programa", 5, QStringLiteral("Uma gravação foi aberta dentro de uma leitura."), false,
         QStringLiteral("Erro: 5 - Uma gravação foi aberta dentro de uma leitura.")},
        {"erro 6 do próprio programa", 6, QStringLiteral("Estouro de capacidade."), false,
         QStringLiteral("Erro: 6 - Estouro de capacidade.")},
        {"outra falha do banco", 1, QStringLiteral("no such table: tabX"), false,
         QStringLiteral("Erro: 1 - no such table: tabX")},
    };
    return c;
}

} // namespace

class TstTransacaoPorItem : public QObject {
    Q_OBJECT
private slots:
    // Three items: the first written, the second failing, the third tried
    // only when the failure was not the lock.
    void bloqueioParaOLote_data() { LinhasDosCasos(Casos()); }
    void bloqueioParaOLote()
    {
        QFETCH(int, i);
        const Caso &c = Casos()[size_t(i)];
        AmbienteNucleo amb;
        amb.abreBases();
        dados::LotePorItem lote(dados::LotePorItem::Acao::Gravacao);
        bool terceiroTentado = false;
        QCOMPARE(lote.executa(QStringLiteral("A1"), [] {}), std::nullopt);
        QCOMPARE(lote.executa(QStringLiteral("A2 "), [&] { throw Erro(c.numero, c.descricao); }),
                 std::optional<QString>(c.linha));
        const std::optional<QString> terceiro = lote.executa(QStringLiteral("A3"), [&] { terceiroTentado = true; });
        QCOMPARE(terceiroTentado, !c.para);
        if (c.para) {
            QCOMPARE(terceiro, std::optional<QString>(QStringLiteral(
                                   "Não gravado: a gravação parou no título A2, com o banco de dados em uso por "
                                   "outra estação.")));
            QCOMPARE(lote.aviso(), kEmUso + QStringLiteral("\rA gravação parou no título A2.\rTítulos gravados: "
                                                           "A1.\rTítulos não gravados: A2, A3."));
        } else {
            QCOMPARE(terceiro, std::nullopt);
            QCOMPARE(lote.aviso(), QString());
        }
    }
};

QTEST_GUILESS_MAIN(TstTransacaoPorItem)
#include "tst_transacaoporitem.moc"
