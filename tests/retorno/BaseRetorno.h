#pragma once
// Return files built from the record tables of the return, and the small
// database the return tests apply them to.
#include "cedentes/BaseCedentes.h"
#include "retorno/RegistrosRetorno.h"
#include "shared/Banco.h"
#include "shared/Cp1252.h"
#include "support/Linhas.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>

namespace praxo::teste {

// One segment T and its U, with the values the tests vary.
struct ParRetorno {
    QString movimento = QStringLiteral("02");
    QString nosso = QStringLiteral("000000000000101"); // 15 digits (current layout)
    QString nossoAntigo;                                // 18 digits: the earlier layout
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

    static QString monta(registro::Montador &m)
    {
        if (m.falha())
            qFatal("%s", qPrintable(m.falha()->texto()));
        return m.linha();
    }

    // The file header: the cedente's code and agency, the return number, the kind
    // of file (column 143), "RET PRE" for a pre-check answer.
    ArquivoRetorno &header(const QString &codigo, const QString &pv, int numero, const QString &tipo = QStringLiteral("2"),
                           const QString &retPre = QString(), const QString &data = QStringLiteral("11122026"))
    {
        registro::Montador m(retorno::HeaderArquivo());
        m.poe("Lote", 0).poe("Agencia", pv).poe("Cedente", codigo).poe("TipoArquivo", tipo).poe("DataArquivo", data)
            .poe("HoraArquivo", QStringLiteral("083015")).poe("NumeroRetorno", numero).poe("RetPre", retPre);
        linhas << monta(m);
        return *this;
    }

    ArquivoRetorno &lote(const QString &codigo)
    {
        ++m_lote;
        m_seq = 0;
        registro::Montador m(retorno::HeaderLote());
        m.poe("Lote", m_lote).poe("Cedente", codigo);
        linhas << monta(m);
        return *this;
    }

    ArquivoRetorno &par(const ParRetorno &p)
    {
        const bool antigo = !p.nossoAntigo.isEmpty();
        registro::Montador t(antigo ? retorno::SegmentoTAntigo() : retorno::SegmentoT());
        t.poe("Lote", m_lote).poe("Sequencia", ++m_seq).poe("Movimento", p.movimento)
            .poe("BancoSacados", p.bancoSacados).poe("SeuNumero", p.seu).poe("Vencimento", p.vencimento)
            .poe("Valor", p.valor).poe("BancoAgencia", p.bancoAgencia).poe("TipoInscricao", p.tipoInscricao)
            .poe("Inscricao", p.inscricao).poe("NomeSacado", p.nome).poe("Tarifa", p.tarifa).poe("Canal", p.canal)
            .poe("Forma", p.forma).poe("Float", p.flot);
        if (antigo)
            t.poe("NossoNumero", p.nossoAntigo).poe("DV", QStringLiteral("9"));
        else
            t.poe("Carteira", p.carteira).poe("Emissor", p.emissor).poe("NossoNumero", p.nosso);
        linhas << monta(t);
        if (!p.comU)
            return *this;
        registro::Montador u(retorno::SegmentoU());
        u.poe("Lote", m_lote).poe("Sequencia", ++m_seq).poe("Movimento", p.movimento).poe("Acrescimos", p.acrescimos)
            .poe("Desconto", p.desconto).poe("Abatimento", p.abatimento).poe("IOF", p.iof).poe("ValorPago", p.pago)
            .poe("ValorCreditado", p.creditado).poe("DataOcorrencia", p.ocorrencia).poe("DataCredito", p.credito)
            .poe("DataTarifa", p.dataTarifa).poe("CodigoSacado", p.codSacado);
        linhas << monta(u);
        return *this;
    }

    ArquivoRetorno &fechaLote()
    {
        registro::Montador m(retorno::TrailerLote());
        m.poe("Lote", m_lote);
        linhas << monta(m);
        return *this;
    }

    ArquivoRetorno &trailer()
    {
        registro::Montador m(retorno::TrailerArquivo());
        m.poe("Lote", 9999);
        linhas << monta(m);
        return *this;
    }

    // Windows-1252, CR LF after each line.
    void grava(const QString &caminho) const
    {
        QByteArray bytes;
        for (const QString &l : linhas)
            bytes += cp1252::codifica(l) + "\r\n";
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private:
    int m_lote = 0;
    int m_seq = 0;
};

// A title remitted and waiting for the bank's answer.
inline QVariantMap tituloRemetido(qint64 ced, const QString &seu, const QString &nosso)
{
    return {{"lcedeSeqCedente", ced}, {"stituNumDoc", seu}, {"ssacaCodSacado", "S1"}, {"stituNossoNum", nosso},
            {"stituEspecie", "02"}, {"ttituDtVcto", "2026-12-20"}, {"itituOpcVcto", 1}, {"dtituValDoc", 100.0},
            {"btituTpBloq", 1}, {"btituFlagImp", 1}, {"btituFlagRem", 1}, {"btituFlagRet", 0}, {"stituCodRem", "01"},
            {"stituCodRet", "  "}, {"stituNumRem", "42"}, {"ytituTpCart", 2}, {"ytituImpressao", 4}, {"modelo", "02"}};
}

// One row of a query as "a|b|c" (Null as "<null>").
inline QString linhaDe(const QString &sql, const QVariantList &valores = {})
{
    const auto r = db::registro(db::banco(), sql, valores);
    if (!r)
        return QStringLiteral("<nenhuma>");
    QStringList partes;
    for (int i = 0; i < r->count(); ++i)
        partes << (r->value(i).isNull() ? QStringLiteral("<null>") : r->value(i).toString());
    return partes.join(u'|');
}

} // namespace praxo::teste
