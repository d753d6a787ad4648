/*
 * Turns a checked print selection into one SQL statement over the payers joined to their titles,
 * and reads each row into a title with its payer. Monta builds the WHERE clause and the bound
 * values side by side: each condition it appends pushes its value in the same order as its
 * placeholder. SelecionaTitulos runs the statement through the shared database, and tituloDe maps
 * each row. Nothing runs unless the criteria check marked the query ok.
 */
#include "printing/ConsultasImpressao.h"

#include "shared/Banco.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace praxo::impressao {

namespace {

// The payer columns read after the title's.
const QString kColunasSacado = QStringLiteral(
    "s.ssacaNome, s.ssacaNomFant, s.bsacaTpPessoa, s.ssacaCPFCNPJ, s.ssacaFone, s.ssacaEnd, s.ssacaBairro, "
    "s.ssacaCidade, s.ssacaUF, s.ssacaCEP");

// A LIKE pattern that matches `texto` literally, at the start or anywhere.
QString padrao(const QString &texto, bool inicio)
{
    // Backslash is escaped first, so the backslashes added before % and _ are not doubled. With
    // ESCAPE '\\' in the statement, '50%_a' becomes '50\%\_a'.
    QString t = texto;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    // Only a trailing % at the start ('ab' gives 'ab%'), otherwise % on both sides ('%ab%').
    return (inicio ? QString() : QStringLiteral("%")) + t + u'%';
}

// The statement of a selection and the values it binds, in order.
struct Instrucao {
    QString sql;
    QVariantList valores;
};

Instrucao Monta(const SelecaoImpressao &s)
{
    using Criterio = CriteriosImpressao::Criterio;
    using TipoData = CriteriosImpressao::TipoData;
    Instrucao r;
    // Every statement is limited to the working cedente. Its value is the first one bound,
    // matching the first placeholder.
    QString onde = QStringLiteral(" WHERE t.lcedeSeqCedente = ?");
    r.valores << s.seqCedente;
    // A reprint takes titles with the return flag set and neither of those two return codes. A
    // first print takes only titles whose print flag is zero.
    onde += s.reimpressao ? QStringLiteral(" AND t.stituCodRet <> '06' AND t.stituCodRet <> '09' AND t.btituFlagRet <> 0")
                          : QStringLiteral(" AND t.btituFlagImp = 0");
    // unico picks titles with a nonzero btituTpBloq, otherwise only those where it is zero.
    onde += s.unico ? QStringLiteral(" AND t.btituTpBloq <> 0") : QStringLiteral(" AND t.btituTpBloq = 0");
    QString ordem = QStringLiteral("t.stituNumDoc");

    switch (s.criterio) {
    case Criterio::SeuNumero:
        if (!s.texto.isEmpty()) {
            onde += QStringLiteral(" AND t.stituNumDoc LIKE ? ESCAPE '\\'");
            r.valores << padrao(s.texto, s.inicio);
        }
        break;
    case Criterio::Data: {
        QString coluna;
        switch (s.periodo) {
        case TipoData::Vencimento: coluna = QStringLiteral("t.ttituDtVcto"); break;
        case TipoData::Emissao: coluna = QStringLiteral("t.ttituDtProc"); break;
        case TipoData::Documento: coluna = QStringLiteral("t.ttituDtDoc"); break;
        case TipoData::Nenhum: break;
        }
        // With no period type no date condition is added, and the order stays by document number.
        if (coluna.isEmpty())
            break;
        ordem = coluna + QStringLiteral(", t.stituNumDoc");
        onde += QStringLiteral(" AND %1 >= ?").arg(coluna);
        r.valores << db::dataIso(s.inicial);
        // An invalid final date leaves the range open above.
        if (s.final.isValid()) {
            onde += QStringLiteral(" AND %1 <= ?").arg(coluna);
            r.valores << db::dataIso(s.final);
        }
        break;
    }
    case Criterio::Nome:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        if (!s.texto.isEmpty()) {
            onde += QStringLiteral(" AND s.ssacaNome LIKE ? ESCAPE '\\'");
            r.valores << padrao(s.texto, s.inicio);
        }
        break;
    case Criterio::Grupo:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        // A group of only spaces adds no filter, but a nonblank group is bound as given,
        // untrimmed.
        if (!s.grupo.trimmed().isEmpty()) {
            onde += QStringLiteral(" AND s.ssacaCodGrupo = ?");
            r.valores << s.grupo;
        }
        break;
    case Criterio::Codigo:
        // Ordering by payer code applies only when a code is typed; with none it stays by document
        // number.
        if (!s.texto.isEmpty()) {
            ordem = QStringLiteral("t.ssacaCodSacado, t.stituNumDoc");
            onde += QStringLiteral(" AND t.ssacaCodSacado LIKE ? ESCAPE '\\'");
            r.valores << padrao(s.texto, s.inicio);
        }
        break;
    case Criterio::Todos:
        break;
    }
    // The portfolio condition comes last for every criterion, so its value is always the last one
    // bound.
    onde += QStringLiteral(" AND t.ytituTpCart = ?");
    r.valores << s.carteira;

    // The join matches on both the payer code and the cedente.
    r.sql = QStringLiteral("SELECT ") + titulos::RepositorioTitulos::colunasSelect(QStringLiteral("t")) +
            QStringLiteral(", ") + kColunasSacado +
            QStringLiteral(" FROM tabSacado s INNER JOIN tabTitulos t ON s.ssacaCodSacado = t.ssacaCodSacado"
                           " AND s.lcedeSeqCedente = t.lcedeSeqCedente") +
            onde + QStringLiteral(" ORDER BY ") + ordem;
    return r;
}

TituloImpressao tituloDe(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    TituloImpressao t;
    t.titulo = titulos::RepositorioTitulos::deRegistro(r);
    const auto txt = [&r](const char *nome) { return db::texto(r.value(QString::fromLatin1(nome))); };
    SacadoImpressao &s = t.sacado;
    s.nome = txt("ssacaNome");
    s.nomeFantasia = txt("ssacaNomFant");
    s.fisica = db::sim(r.value(QStringLiteral("bsacaTpPessoa")));
    // Only the CPF/CNPJ and the CEP are trimmed; the other payer texts keep their padding.
    s.cpfCnpj = txt("ssacaCPFCNPJ").trimmed();
    s.fone = txt("ssacaFone");
    s.endereco = txt("ssacaEnd");
    s.bairro = txt("ssacaBairro");
    s.cidade = txt("ssacaCidade");
    s.uf = txt("ssacaUF");
    s.cep = txt("ssacaCEP").trimmed();
    return t;
}

} // namespace

QList<TituloImpressao> SelecionaTitulos(const ConsultaImpressao &consulta)
{
    QList<TituloImpressao> titulos;
    // A refused query returns an empty list without touching the database.
    if (!consulta.ok)
        return titulos;
    const Instrucao i = Monta(consulta.selecao);
    QSqlQuery q = db::exec(db::banco(), i.sql, i.valores);
    while (q.next())
        titulos.append(tituloDe(q));
    return titulos;
}

} // namespace praxo::impressao
