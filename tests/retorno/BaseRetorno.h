#pragma once
// Return files composed by hand from the table of the bank's return layout
// (support/Montagem.h: each field by its first column and width), and the small
// database the return tests apply them to.
#include "cedentes/BaseCedentes.h"
#include "comum/Cp1252.h"
#include "dados/Base.h"
#include "retorno/TratamentoRetorno.h"
#include "support/ArquivosTexto.h"
#include "support/Linhas.h"
#include "support/Montagem.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>

namespace praxo::teste {

// One segment T and its U, with the values the tests vary.
struct ParRetorno {
    QString movimento = QStringLiteral("02");
    QString nosso = QStringLiteral("000000000000101"); // 15 digits (current layout)
    QString nossoAntigo;                               // 18 digits: the earlier layout
    QString carteira = QStringLiteral("1");            // as the bank writes it (1: carteira 2)
    QString emissor = QStringLiteral("4");
    QString seu = QStringLiteral("A1");
    QString vencimento = QStringLiteral("20122026");
    qint64 valor = 10000;
    qint64 tarifa = 0;
    QString canal = QStringLiteral("  "), forma = QStringLiteral("  "), flot = QStringLiteral("  ");
    QString bancoAgencia = QStringLiteral("907123450");
    qint64 bancoSacados = 0;
    QString tipoInscricao = QStringLiteral("1");
    QString inscricao = QStringLiteral("12345678909");
    QString nome = QStringLiteral("JOAO PEREIRA");
    bool comU = true;
    qint64 acrescimos = 0, desconto = 0, abatimento = 0, iof = 0, pago = 0, creditado = 0;
    QString ocorrencia = QStringLiteral("00000000"), credito = QStringLiteral("00000000"),
            dataTarifa = QStringLiteral("00000000");
    QString codSacado = QString(15, u'0');
};

class ArquivoRetorno {
public:
    QStringList linhas;

    // The file header: the cedente's code and agency, the return number, the kind
    // of file (column 143), "RET PRE" for a pre-check answer.
    ArquivoRetorno &header(const QString &codigo, const QString &pv, int numero,
                           const QString &tipo = QStringLiteral("2"), const QString &retPre = QString(),
                           const QString &data = QStringLiteral("11122026"))
    {
        linhas << confere(Montagem()
                              .t(1, 3, QStringLiteral("907"))
                              .n(4, 4, 0)
                              .t(8, 1, QStringLiteral("0"))
                              .b(9, 45)
                              .n(54, 5, pv)     // agency
                              .n(59, 6, codigo) // cedente
                              .b(65, 78)
                              .t(143, 1, tipo) // kind of file
                              .n(144, 8, data) // DDMMYYYY
                              .n(152, 6, QStringLiteral("083015"))
                              .n(158, 6, numero) // return number
                              .b(164, 28)
                              .t(192, 7, retPre) // "RET PRE"
                              .b(199, 42));
        return *this;
    }

    ArquivoRetorno &lote(const QString &codigo)
    {
        ++m_lote;
        m_seq = 0;
        linhas << confere(Montagem()
                              .t(1, 3, QStringLiteral("907"))
                              .n(4, 4, m_lote)
                              .t(8, 1, QStringLiteral("1"))
                              .b(9, 51)
                              .n(60, 6, codigo) // cedente
                              .b(66, 175));
        return *this;
    }

    ArquivoRetorno &par(const ParRetorno &p)
    {
        Montagem t;
        t.t(1, 3, QStringLiteral("907"))
            .n(4, 4, m_lote)
            .t(8, 1, QStringLiteral("3"))
            .n(9, 5, ++m_seq)
            .t(14, 1, QStringLiteral("T"))
            .b(15, 1)
            .t(16, 2, p.movimento)
            .b(18, 12)
            .n(30, 6, p.bancoSacados);
        if (p.nossoAntigo.isEmpty())
            t.b(36, 4).n(40, 1, p.carteira).n(41, 1, p.emissor).n(42, 15, p.nosso).b(57, 2); // current layout
        else
            t.b(36, 3).n(39, 18, p.nossoAntigo).t(57, 1, QStringLiteral("9")).b(58, 1); // earlier layout
        t.t(59, 11, p.seu)
            .b(70, 4)
            .n(74, 8, p.vencimento)
            .n(82, 15, p.valor)
            .t(97, 9, p.bancoAgencia)
            .b(106, 27)
            .t(133, 1, p.tipoInscricao)
            .n(134, 15, p.inscricao)
            .t(149, 40, p.nome)
            .b(189, 10)
            .n(199, 15, p.tarifa)
            .t(214, 2, p.canal)
            .t(216, 2, p.forma)
            .t(218, 2, p.flot)
            .b(220, 21);
        linhas << confere(t);
        if (!p.comU)
            return *this;
        linhas << confere(Montagem()
                              .t(1, 3, QStringLiteral("907"))
                              .n(4, 4, m_lote)
                              .t(8, 1, QStringLiteral("3"))
                              .n(9, 5, ++m_seq)
                              .t(14, 1, QStringLiteral("U"))
                              .b(15, 1)
                              .t(16, 2, p.movimento)
                              .n(18, 15, p.acrescimos)
                              .n(33, 15, p.desconto)
                              .n(48, 15, p.abatimento)
                              .n(63, 15, p.iof)
                              .n(78, 15, p.pago)
                              .n(93, 15, p.creditado)
                              .b(108, 30)
                              .n(138, 8, p.ocorrencia)
                              .n(146, 8, p.credito)
                              .b(154, 4)
                              .n(158, 8, p.dataTarifa)
                              .n(166, 15, p.codSacado)
                              .b(181, 60));
        return *this;
    }

    ArquivoRetorno &fechaLote()
    {
        linhas << confere(
            Montagem().t(1, 3, QStringLiteral("907")).n(4, 4, m_lote).t(8, 1, QStringLiteral("5")).b(9, 232));
        return *this;
    }

    ArquivoRetorno &trailer()
    {
        linhas << confere(
            Montagem().t(1, 3, QStringLiteral("907")).n(4, 4, 9999).t(8, 1, QStringLiteral("9")).b(9, 232));
        return *this;
    }

    // Windows-1252, CR LF after each line.
    void grava(const QString &caminho) const { QVERIFY(EscreveArquivo(caminho, ArquivoDeLinhas(linhas))); }

private:
    // A record whose hand-written table does not add up stops the test.
    static QString confere(const Montagem &m)
    {
        const QString linha = m.linha();
        if (linha.startsWith(u'<'))
            qFatal("%s", qPrintable(linha));
        return linha;
    }

    int m_lote = 0;
    int m_seq = 0;
};

// A title of cedente `ced` for payer S1, R$ 100,00 due 20/12/2026, remitted in
// remittance 42 with nosso número `nosso` and waiting for the bank's answer
// (support/Construtores.h: remetido); then what `ajusta` sets.
inline void tituloRemetido(SeqCedente ced, const QString &seu, const QString &nosso,
                           const Ajuste<titulos::Titulo> &ajusta = {})
{
    Base().noCedente(ced).titulo(seu, Centavos(10000), remetido(nosso, QStringLiteral("42"), [&](titulos::Titulo &t) {
                                     t.codSacado = QStringLiteral("S1");
                                     t.dtVcto = QDate(2026, 12, 20);
                                     if (ajusta)
                                         ajusta(t);
                                 }));
}

// Everything a return may change, as text: to compare before and after a refused file.
inline QString estado()
{
    QStringList partes;
    for (const char *sql : {"SELECT * FROM tabTitulos ORDER BY rowid", "SELECT * FROM tabSacado ORDER BY rowid",
                            "SELECT * FROM tabRetorno ORDER BY rowid", "SELECT * FROM tabParCedente ORDER BY rowid"}) {
        QSqlQuery q = dados::exec(dados::base(), QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                partes << q.value(i).toString();
    }
    return partes.join(u'|');
}

// How a return run ended, as the checks below name it.
enum class Fim { Recusado, Falhou, Tratado, JaAtualizado, RemessaRejeitada, PreCritica };

// A return run's outcome laid flat for the checks: how it ended, the texts the
// window shows in order (its notices, then its refusal's message) with their
// icons, the failure as the error box tells it, and what it did.
struct Tratado {
    Fim fim = Fim::Recusado;
    QStringList mensagens;
    QList<Icone> icones;
    QString erro;
    retorno::LinhasResultado linhas;
    qint64 invalidos = 0;
    QString log;
};

inline Tratado trata(const QString &caminho, const std::function<void(int)> &progresso = {})
{
    auto d = retorno::TrataRetorno(caminho, progresso);
    Tratado r;
    for (const Aviso &a : d.avisos()) {
        r.mensagens << a.texto;
        r.icones << a.icone;
    }
    if (auto *f = d.resultado()) {
        switch (f->tipo) {
        case retorno::TipoArquivoRetorno::Retorno: r.fim = f->aplicado ? Fim::Tratado : Fim::JaAtualizado; break;
        case retorno::TipoArquivoRetorno::RemessaRejeitada: r.fim = Fim::RemessaRejeitada; break;
        case retorno::TipoArquivoRetorno::PreCritica: r.fim = Fim::PreCritica; break;
        }
        r.linhas = std::move(f->linhas);
        r.invalidos = f->invalidos;
        r.log = f->log;
    } else if (const auto *recusa = d.recusa()) {
        r.fim = Fim::Recusado;
        r.mensagens << recusa->mensagem;
        r.icones << recusa->icone;
    } else if (const Erro *e = d.falha()) {
        r.fim = Fim::Falhou;
        r.erro = TextoTrataErro(e->numero(), e->descricao());
    }
    return r;
}

} // namespace praxo::teste
