#include "printing/TitulosImpressao.h"

#include "shared/Banco.h"
#include "shared/Texto.h"
#include "shared/Validacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace praxo::impressao {

namespace {

// The payer columns read after the title's.
const QString kColunasSacado = QStringLiteral(
    "s.ssacaNome, s.ssacaNomFant, s.bsacaTpPessoa, s.ssacaCPFCNPJ, s.ssacaFone, s.ssacaEnd, s.ssacaBairro, "
    "s.ssacaCidade, s.ssacaUF, s.ssacaCEP");

// A LIKE pattern that matches `texto` literally, at the start or anywhere.
QString padrao(const QString &texto, bool inicio)
{
    QString t = texto;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return (inicio ? QString() : QStringLiteral("%")) + t + u'%';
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

ConsultaImpressao MontaQuery(const CriteriosImpressao &c)
{
    using Criterio = CriteriosImpressao::Criterio;
    using TipoData = CriteriosImpressao::TipoData;
    ConsultaImpressao r;
    QString onde = QStringLiteral(" WHERE t.lcedeSeqCedente = ?");
    r.valores << c.seqCedente;
    onde += c.reimpressao ? QStringLiteral(" AND t.stituCodRet <> '06' AND t.stituCodRet <> '09' AND t.btituFlagRet <> 0")
                          : QStringLiteral(" AND t.btituFlagImp = 0");
    onde += c.unico ? QStringLiteral(" AND t.btituTpBloq <> 0") : QStringLiteral(" AND t.btituTpBloq = 0");
    QString ordem = QStringLiteral("t.stituNumDoc");

    const QString texto = c.texto.trimmed();
    switch (c.criterio) {
    case Criterio::SeuNumero:
        if (!texto.isEmpty()) {
            onde += QStringLiteral(" AND t.stituNumDoc LIKE ? ESCAPE '\\'");
            r.valores << padrao(texto, c.inicio);
        }
        break;
    case Criterio::Data: {
        QString aviso;
        const bool temInicial = TemAlgarismo(c.dataInicial);
        const bool temFinal = TemAlgarismo(c.dataFinal);
        const auto recusa = [&](const QString &mensagem, ConsultaImpressao::Foco foco) {
            if (!aviso.isEmpty())
                r.mensagens << aviso;
            r.mensagens << mensagem;
            r.foco = foco;
            r.sql.clear();
            r.valores.clear();
            return r;
        };
        if (temInicial && !ValidaData(c.dataInicial, &aviso))
            return recusa(QStringLiteral("A data inicial é inválida!"), ConsultaImpressao::Foco::DataInicial);
        if (temFinal && !ValidaData(c.dataFinal, &aviso))
            return recusa(QStringLiteral("A data final é inválida!"), ConsultaImpressao::Foco::DataFinal);
        const QDate inicial = LeData(c.dataInicial);
        const QDate final = LeData(c.dataFinal);
        if (temInicial && temFinal && inicial > final)
            return recusa(QStringLiteral("A data inicial deve ser inferior a data final!"),
                          ConsultaImpressao::Foco::DataInicial);
        QString coluna;
        switch (c.tipoData) {
        case TipoData::Vencimento: coluna = QStringLiteral("t.ttituDtVcto"); break;
        case TipoData::Emissao: coluna = QStringLiteral("t.ttituDtProc"); break;
        case TipoData::Documento: coluna = QStringLiteral("t.ttituDtDoc"); break;
        case TipoData::Nenhum: break;
        }
        if (coluna.isEmpty() || !temInicial)
            break;
        ordem = coluna + QStringLiteral(", t.stituNumDoc");
        onde += QStringLiteral(" AND %1 >= ?").arg(coluna);
        r.valores << db::dataIso(inicial);
        if (temFinal) {
            onde += QStringLiteral(" AND %1 <= ?").arg(coluna);
            r.valores << db::dataIso(final);
        }
        break;
    }
    case Criterio::Nome:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        if (!texto.isEmpty()) {
            onde += QStringLiteral(" AND s.ssacaNome LIKE ? ESCAPE '\\'");
            r.valores << padrao(texto, c.inicio);
        }
        break;
    case Criterio::Grupo:
        ordem = QStringLiteral("s.ssacaNome, t.stituNumDoc");
        if (!c.grupo.trimmed().isEmpty()) {
            onde += QStringLiteral(" AND s.ssacaCodGrupo = ?");
            r.valores << c.grupo;
        }
        break;
    case Criterio::Codigo:
        if (!texto.isEmpty()) {
            ordem = QStringLiteral("t.ssacaCodSacado, t.stituNumDoc");
            onde += QStringLiteral(" AND t.ssacaCodSacado LIKE ? ESCAPE '\\'");
            r.valores << padrao(texto, c.inicio);
        }
        break;
    case Criterio::Todos:
        break;
    }
    onde += QStringLiteral(" AND t.ytituTpCart = ?");
    r.valores << c.carteira;

    r.sql = QStringLiteral("SELECT ") + titulos::RepositorioTitulos::colunasSelect(QStringLiteral("t")) +
            QStringLiteral(", ") + kColunasSacado +
            QStringLiteral(" FROM tabSacado s INNER JOIN tabTitulos t ON s.ssacaCodSacado = t.ssacaCodSacado"
                           " AND s.lcedeSeqCedente = t.lcedeSeqCedente") +
            onde + QStringLiteral(" ORDER BY ") + ordem;
    r.ok = true;
    return r;
}

QList<TituloImpressao> SelecionaTitulos(const ConsultaImpressao &consulta)
{
    QList<TituloImpressao> titulos;
    if (!consulta.ok)
        return titulos;
    QSqlQuery q = db::exec(db::banco(), consulta.sql, consulta.valores);
    while (q.next())
        titulos.append(tituloDe(q));
    return titulos;
}

} // namespace praxo::impressao
