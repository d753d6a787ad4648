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
        const auto &l = retorno::HeaderArquivo();
        registro::Montador m(l);
        m.poe(l.Lote, 0).poe(l.Agencia, pv).poe(l.Cedente, codigo).poe(l.TipoArquivo, tipo).poe(l.DataArquivo, data)
            .poe(l.HoraArquivo, QStringLiteral("083015")).poe(l.NumeroRetorno, numero).poe(l.RetPre, retPre);
        linhas << monta(m);
        return *this;
    }

    ArquivoRetorno &lote(const QString &codigo)
    {
        ++m_lote;
        m_seq = 0;
        const auto &l = retorno::HeaderLote();
        registro::Montador m(l);
        m.poe(l.Lote, m_lote).poe(l.Cedente, codigo);
        linhas << monta(m);
        return *this;
    }

    ArquivoRetorno &par(const ParRetorno &p)
    {
        const bool antigo = !p.nossoAntigo.isEmpty();
        const retorno::layouts::DetalheT &lt =
            antigo ? static_cast<const retorno::layouts::DetalheT &>(retorno::SegmentoTAntigo()) : retorno::SegmentoT();
        registro::Montador t(lt);
        t.poe(lt.Lote, m_lote).poe(lt.Sequencia, ++m_seq).poe(lt.Movimento, p.movimento)
            .poe(lt.BancoSacados, p.bancoSacados).poe(lt.SeuNumero, p.seu).poe(lt.Vencimento, p.vencimento)
            .poe(lt.Valor, p.valor).poe(lt.BancoAgencia, p.bancoAgencia).poe(lt.TipoInscricao, p.tipoInscricao)
            .poe(lt.Inscricao, p.inscricao).poe(lt.NomeSacado, p.nome).poe(lt.Tarifa, p.tarifa).poe(lt.Canal, p.canal)
            .poe(lt.Forma, p.forma).poe(lt.Float, p.flot);
        if (antigo)
            t.poe(retorno::SegmentoTAntigo().NossoNumero, p.nossoAntigo).poe(retorno::SegmentoTAntigo().DV, QStringLiteral("9"));
        else
            t.poe(retorno::SegmentoT().Carteira, p.carteira).poe(retorno::SegmentoT().Emissor, p.emissor).poe(retorno::SegmentoT().NossoNumero, p.nosso);
        linhas << monta(t);
        if (!p.comU)
            return *this;
        const auto &lu = retorno::SegmentoU();
        registro::Montador u(lu);
        u.poe(lu.Lote, m_lote).poe(lu.Sequencia, ++m_seq).poe(lu.Movimento, p.movimento).poe(lu.Acrescimos, p.acrescimos)
            .poe(lu.Desconto, p.desconto).poe(lu.Abatimento, p.abatimento).poe(lu.IOF, p.iof).poe(lu.ValorPago, p.pago)
            .poe(lu.ValorCreditado, p.creditado).poe(lu.DataOcorrencia, p.ocorrencia).poe(lu.DataCredito, p.credito)
            .poe(lu.DataTarifa, p.dataTarifa).poe(lu.CodigoSacado, p.codSacado);
        linhas << monta(u);
        return *this;
    }

    ArquivoRetorno &fechaLote()
    {
        registro::Montador m(retorno::TrailerLote());
        m.poe(retorno::TrailerLote().Lote, m_lote);
        linhas << monta(m);
        return *this;
    }

    ArquivoRetorno &trailer()
    {
        registro::Montador m(retorno::TrailerArquivo());
        m.poe(retorno::TrailerArquivo().Lote, 9999);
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

// Everything a return may change, as text: to compare before and after a refused file.
inline QString estado()
{
    QStringList partes;
    for (const char *sql : {"SELECT * FROM tabTitulos ORDER BY rowid", "SELECT * FROM tabSacado ORDER BY rowid",
                            "SELECT * FROM tabRetorno ORDER BY rowid", "SELECT * FROM tabParCedente ORDER BY rowid"}) {
        QSqlQuery q = db::exec(db::banco(), QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                partes << q.value(i).toString();
    }
    return partes.join(u'|');
}

// A file of the run (log, archived copy) as text; "<sem arquivo>" when missing.
inline QString ler(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<sem arquivo>");
    return cp1252::decodifica(f.readAll());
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
