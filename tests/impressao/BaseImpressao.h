#pragma once
// The printing tests' cedente with its parameters, its payers and titles, all
// written through the builder (support/Construtores.h), and the columns the
// printing writes back.
#include "cedentes/CedenteTrabalho.h"
#include "dados/Base.h"
#include "impressao/ReservaImpressao.h"
#include "sistema/Sessao.h"
#include "support/Atividades.h"
#include "support/Construtores.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

namespace praxo::teste {

// The laser and carnê runs' question answered Yes.
inline Respostas ImpressaoConfirmada()
{
    Respostas r;
    r.responde(Pergunta<SemCampo>{impressao::kPerguntaImpressao}, true);
    return r;
}

// What a laser or carnê run did, with the texts of its notices in order (a run
// that failed: nothing printed, its failure's text the only notice).
struct Tiragem : impressao::BoletosImpressos {
    QStringList avisos;
};
inline Tiragem Tirada(const Desfecho<impressao::BoletosImpressos> &d)
{
    Tiragem t;
    if (const impressao::BoletosImpressos *r = d.resultado())
        static_cast<impressao::BoletosImpressos &>(t) = *r;
    for (const Aviso &a : d.avisos())
        t.avisos << a.texto;
    if (const Erro *e = d.falha())
        t.avisos << e->descricao();
    return t;
}

// The working cedente 123456, agency 1234-5, a company, its last nosso número 500.
inline SeqCedente insereCedenteImpressao(const QString &codigo = QStringLiteral("123456"))
{
    Base b;
    b.cedente([&](cedentes::Cedente &c) {
        c.codigo = codigo;
        c.nome = QStringLiteral("Comercio Exemplo Ltda");
        c.nomeFantasia = QStringLiteral("MERCEARIA BOA ESPERANCA");
        c.pv = QStringLiteral("12345");
        c.pessoaFisica = false;
        c.cpfCnpj = QStringLiteral("11222333000181");
        c.tipoAcesso = true;
        c.fone = QStringLiteral("8134561234");
        c.endereco = QStringLiteral("Rua A, 1");
        c.bairro = QStringLiteral("Boa Vista");
        c.cidade = QStringLiteral("Recife");
        c.uf = QStringLiteral("PE");
        c.cep = QStringLiteral("50050000");
    });
    insereParametros(b.seq(), QStringLiteral("000000000000500"));
    return b.seq();
}

// Makes `seq` the working cedente, as the choice in the main window does.
inline void defineCedenteTrabalho(SeqCedente seq) { sistema::sessao().cedente().carrega(seq); }

// The start of the printing windows' tests: cedente 123456 the working one, an
// administrator logged in.
inline SeqCedente preparaCedenteTrabalho()
{
    const SeqCedente ced = insereCedenteImpressao();
    defineCedenteTrabalho(ced);
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    return ced;
}

// A payer of the printing tests: a person in Sao Paulo with CPF 12345678909,
// phone (11) 3333-4444, in `grupo` (" ": none); then what `ajusta` sets.
inline void insereSacadoImpressao(SeqCedente ced, const QString &codigo, const QString &nome,
                                  const QString &grupo = QStringLiteral(" "),
                                  const Ajuste<sacados::Sacado> &ajusta = {})
{
    Base().noCedente(ced).sacado(codigo, nome, [&](sacados::Sacado &s) {
        s.grupo = grupo;
        s.cpfCnpj = QStringLiteral("12345678909");
        comEnderecoCompleto(s);
        if (ajusta)
            ajusta(s);
    });
}

// Payer S1 of the boleto tests: JOSEFINA PAGADORA, trade name JOSEFINA LOJA.
inline void insereSacadoJosefina(SeqCedente ced)
{
    insereSacadoImpressao(ced, QStringLiteral("S1"), QStringLiteral("JOSEFINA PAGADORA"), QStringLiteral(" "),
                          [](sacados::Sacado &s) { s.nomeFantasia = QStringLiteral("JOSEFINA LOJA"); });
}

// A single boleto not yet printed, without registration, model 02, R$ 50,00,
// dated 30/11/2026, processed 01/12/2026, due 10/01/2027, in state "02"; then
// what `ajusta` sets.
inline void insereTituloImpressao(SeqCedente ced, const QString &seu, const QString &sacado,
                                  const Ajuste<titulos::Titulo> &ajusta = {})
{
    Base().noCedente(ced).titulo(seu, Centavos(5000), [&](titulos::Titulo &t) {
        t.codSacado = sacado;
        t.dtDoc = QDate(2026, 11, 30);
        t.dtProc = QDate(2026, 12, 1);
        t.dtVcto = QDate(2027, 1, 10);
        t.tpCart = titulos::kSemRegistro;
        t.codRet = titulos::kCodRetEntradaConfirmada;
        t.cpfCnpjAval = QStringLiteral(" ");
        t.totParcelas = 1;
        if (ajusta)
            ajusta(t);
    });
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

inline EstadoTitulo estadoTitulo(SeqCedente ced, const QString &seu)
{
    const auto r = dados::registro(dados::base(),
                                   QStringLiteral("SELECT stituNossoNum, btituFlagImp, btituFlagRem, btituFlagRet, "
                                                  "ytituImpressao FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                                  "stituNumDoc = ?"),
                                   {dados::grava(ced), seu});
    if (!r)
        return {};
    return {r->value(0).toString(), r->value(1).toInt() != 0, r->value(2).toInt() != 0, r->value(3).toInt() != 0,
            r->value(4).toInt()};
}

inline QString ultimoNossoNumero(SeqCedente ced)
{
    return dados::escalar(dados::base(),
                          QStringLiteral("SELECT spaceUltNossoNum FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                          {dados::grava(ced)})
        .toString();
}

} // namespace praxo::teste
