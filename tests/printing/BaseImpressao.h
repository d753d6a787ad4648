#pragma once
// A cedente with its parameters, payers and titles put straight into the main
// database for the printing tests.
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "shared/Banco.h"
#include "shell/Sessao.h"
#include "support/Linhas.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

namespace praxo::teste {

// The working cedente 123456, agency 1234-5, a company, its last nosso número 500.
inline qint64 insereCedenteImpressao(const QString &codigo = QStringLiteral("123456"))
{
    const qint64 seq = insereCedente({codigo, QStringLiteral("Comercio Exemplo Ltda")});
    db::exec(db::banco(),
             QStringLiteral("UPDATE tabCedente SET scedeCodPV = '12345', scedeCPFCNPJ = '11222333000181', "
                            "bcedeTipoPessoa = 0, scedeNomeFantasia = 'MERCEARIA BOA ESPERANCA', ICEDEFONE = '8134561234', "
                            "scedeBairro = 'Boa Vista', scedeCEP = '50050000' WHERE lcedeSeqCedente = ?"),
             {seq});
    insereParametros(seq, QStringLiteral("000000000000500"));
    return seq;
}

// Makes `seq` the working cedente, as the choice in the main window does.
inline void defineCedenteTrabalho(qint64 seq) { sessao().cedente().carrega(seq); }

// The start of the printing windows' tests: cedente 123456 the working one, an
// administrator logged in.
inline qint64 preparaCedenteTrabalho()
{
    const qint64 ced = insereCedenteImpressao();
    defineCedenteTrabalho(ced);
    sessao().entra(sessao().usuario(), true);
    return ced;
}

inline QVariantMap sacadoImpressao(qint64 ced, const QString &codigo, const QString &nome, const QString &grupo)
{
    return {{"lcedeSeqCedente", ced},   {"ssacaCodSacado", codigo},      {"ssacaNome", nome},
            {"ssacaNomFant", nome},     {"ssacaCodGrupo", grupo},        {"bsacaTpPessoa", 1},
            {"ssacaCPFCNPJ", "12345678909"}, {"ssacaEnd", "Rua das Flores, 10"}, {"ssacaBairro", "Centro"},
            {"ssacaCEP", "01310100"},   {"ssacaCidade", "Sao Paulo"},    {"ssacaUF", "SP"},
            {"ssacaFone", "1133334444"}};
}

// Payer S1 of the boleto tests: JOSEFINA PAGADORA, trade name JOSEFINA LOJA.
inline void insereSacadoJosefina(qint64 ced)
{
    QVariantMap sacado = sacadoImpressao(ced, QStringLiteral("S1"), QStringLiteral("JOSEFINA PAGADORA"), QString());
    sacado.insert(QStringLiteral("ssacaNomFant"), QStringLiteral("JOSEFINA LOJA"));
    insereLinha(QStringLiteral("tabSacado"), sacado);
}

// A single boleto not yet printed, without registration, model 02, due 10/01/2027;
// `mudancas` over these columns.
inline QVariantMap tituloImpressao(qint64 ced, const QString &seu, const QString &sacado,
                                   const QVariantMap &mudancas = {})
{
    QVariantMap t{{"lcedeSeqCedente", ced},      {"stituNumDoc", seu},          {"ssacaCodSacado", sacado},
            {"stituNossoNum", "0"},        {"stituEspecie", "02"},        {"ttituDtDoc", "2026-11-30"},
            {"ttituDtProc", "2026-12-01"}, {"ttituDtVcto", "2027-01-10"}, {"itituOpcVcto", 1},
            {"dtituValDoc", 50.0},         {"dtituValJuros", 0.0},        {"dtituValDesc", 0.0},
            {"dtituValMulta", 0.0},        {"dtituValAbat", 0.0},         {"btituAceite", 0},
            {"btituProtDev", 0},           {"ytituPzProtDev", 99},        {"btituTpBloq", 1},
            {"stituNomeAval", " "},        {"stituCPFCNPJAval", " "},     {"btituFlagImp", 0},
            {"btituFlagRem", 0},           {"btituFlagRet", 0},           {"stituCodRem", "01"},
            {"stituCodRet", "02"},         {"ytituTpCart", 1},            {"yTituTpFEnt", 0},
            {"modelo", "02"},              {"ytituImpressao", 0},         {"itituTotParc", 1}};
    t.insert(mudancas);
    return t;
}

// The columns of a title that the printing writes back.
struct EstadoTitulo {
    QString nossoNumero;
    bool impresso = false;
    bool remetido = false;
    bool aberto = false;
    int impressao = -1;
    bool operator==(const EstadoTitulo &o) const = default;
};

inline EstadoTitulo estadoTitulo(qint64 ced, const QString &seu)
{
    const auto r = db::registro(db::banco(),
                                QStringLiteral("SELECT stituNossoNum, btituFlagImp, btituFlagRem, btituFlagRet, "
                                               "ytituImpressao FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                               "stituNumDoc = ?"),
                                {ced, seu});
    if (!r)
        return {};
    return {r->value(0).toString(), r->value(1).toInt() != 0, r->value(2).toInt() != 0, r->value(3).toInt() != 0,
            r->value(4).toInt()};
}

inline QString ultimoNossoNumero(qint64 ced)
{
    return db::escalar(db::banco(), QStringLiteral("SELECT spaceUltNossoNum FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                       {ced})
        .toString();
}

} // namespace praxo::teste
