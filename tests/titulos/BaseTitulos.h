#pragma once
// A working cedente with collection parameters, payers and a group for the
// title tests, and a scripted user of the save runs.
#include "sacados/BaseSacados.h"
#include "titulos/CadTitulos.h"

#include <QQueue>
#include <QStringList>
#include <utility>

namespace praxo::teste {

// Cedente 3 (code 000003, PV 0123) with parameters: sequential seu número
// (last 41), discounts 2 % (10 days) and 1 % (5 days), fine 2 % (1 day),
// interest 0,5 % charged by the cedente, protest days 5, devolução 30,
// Sem Registro, delivery by the cedente, species 02. Cedente 4 exists too.
// `mais` changes the rest of the parameters.
inline int cedenteComParametros(const Ajuste<cedentes::ParametrosCedente> &mais = {})
{
    return cedenteDeTrabalho(
        [](cedentes::Cedente &c) {
            c.pv = QStringLiteral("0123");
            c.nome = QStringLiteral("EMPRESA TESTE");
        },
        [&mais](cedentes::ParametrosCedente &p) {
            p.tpSeuNumero = 1;
            p.ultSeuNumero = QStringLiteral("00000000041");
            p.desconto = {Percentual::deCentesimos(200), Percentual::deCentesimos(100), Percentual()};
            p.diasDesconto = {10, 5, 0};
            p.multa = Percentual::deCentesimos(200);
            p.diasMulta = 1;
            p.jurosBanco = false;
            p.juros = Percentual::deCentesimos(50);
            p.mensFicha = {QStringLiteral(" FICHA 1 "), QStringLiteral("FICHA 2")};
            p.mensRecibo = {QStringLiteral("REC 1"), QStringLiteral("REC 2"), QStringLiteral("REC 3"),
                            QStringLiteral("REC 4")};
            p.especie = QStringLiteral("02");
            p.prazoDevolucao = 30;
            p.prazoProtesto = 5;
            p.protesto = false;
            p.modalidade = titulos::kSemRegistro;
            p.entrega = titulos::kEntregaCedente;
            p.ultNossoNumero = QStringLiteral("000000000000000");
            if (mais)
                mais(p);
        });
}

// The window's fields for a valid title of payer SAC1 due 10/01/2027 (clock 12/12/2026).
inline titulos::DadosTitulo tituloValido()
{
    titulos::DadosTitulo d;
    d.sacado = QStringLiteral("SAC1").leftJustified(15) + QStringLiteral(" - SACADO UM");
    d.numDoc = QStringLiteral("00000000042");
    d.dataDoc = QStringLiteral("12/12/2026");
    d.dataProc = QStringLiteral("12/12/2026");
    d.vencimento = QStringLiteral("10/01/2027");
    d.especie = QStringLiteral("02-DM ");
    d.modalidade = 0;
    d.entrega = 0;
    d.protesto = 0;
    d.dias = QStringLiteral("30");
    d.modelo = QStringLiteral("02-Padrão TALVO");
    d.valorDoc = QStringLiteral("1.000,00");
    d.valorDesc = {QStringLiteral("20,00"), QString(), QString()};
    d.valorMulta = QStringLiteral("20,00");
    d.juros = QStringLiteral("5,00");
    d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("__/__/____"), QStringLiteral("__/__/____")};
    d.dataMulta = QStringLiteral("11/01/2027");
    d.mensRec = {QStringLiteral("REC 1"), QStringLiteral("REC 2"), QStringLiteral("REC 3"), QStringLiteral("REC 4")};
    d.mensFicha = {QStringLiteral("FICHA 1"), QStringLiteral("FICHA 2")};
    d.tpSeuNum = 1;
    d.ultSeuNum = QStringLiteral("00000000041");
    d.diasDesconto = {10, 5, 0};
    d.diasMulta = 1;
    return d;
}

// A user who answers the questions of a save from a queue (Yes when it runs
// dry), as the title window does: each outcome's notices not seen yet are
// recorded, its question is asked and the save runs again with the answers.
// `mostrado`: messages, questions ("? …"), discount notices ("! …", while
// Alerta.dat lets them through; the answer naoExibirAlerta goes back to it) and
// errors ("erro …").
struct Roteiro {
    QStringList mostrado;
    QQueue<bool> respostas;
    bool naoExibirAlerta = false;

    // `executa(respostas)` gives a Validacao, a Gravacao or an Execucao.
    template <typename Executa>
    auto conduz(Executa &&executa)
    {
        Respostas dadas;
        qsizetype vistos = 0;
        for (;;) {
            auto r = executa(std::as_const(dadas));
            if constexpr (requires { r.avisos; }) {
                for (qsizetype i = vistos; i < r.avisos.size(); ++i)
                    registra(r.avisos[i]);
                vistos = std::max(vistos, r.avisos.size());
            }
            if (!r.pergunta)
                return r;
            mostrado << QStringLiteral("? ") + r.pergunta->texto;
            dadas.responde(*r.pergunta, respostas.isEmpty() ? true : respostas.dequeue());
        }
    }
    titulos::Validacao valida(int seq, titulos::DadosTitulo &d, const QString &seuNumero)
    {
        return conduz([&](const Respostas &r) { return titulos::ValidaTitulo(seq, d, seuNumero, nullptr, r); });
    }
    // The writer on the window's fields as they are read (not judged by the rules).
    titulos::Gravacao grava(int seq, const titulos::DadosTitulo &d, const QString &seuNumero)
    {
        return conduz([&](const Respostas &r) {
            return titulos::GravaDados(seq, titulos::LeFichaTitulo(d).ficha, d.sequencia(), titulos::CodigoSacado(d),
                                       seuNumero, r);
        });
    }

    void registra(const titulos::Aviso &a)
    {
        switch (a.tipo) {
        case titulos::Aviso::Tipo::Informacao: mostrado << a.texto; break;
        case titulos::Aviso::Tipo::Descontos:
            if (titulos::AvisoDescontosLigado()) {
                mostrado << QStringLiteral("! ") + a.texto;
                titulos::GravaAvisoDescontos(naoExibirAlerta);
            }
            break;
        case titulos::Aviso::Tipo::Erro: mostrado << QStringLiteral("erro ") + a.texto; break;
        }
    }
};

inline QStringList seusNumeros(int seq)
{
    QSqlQuery q = dados::exec(
        dados::base(), "SELECT stituNumDoc FROM tabTitulos WHERE lcedeSeqCedente = ? ORDER BY stituNumDoc", {seq});
    QStringList r;
    while (q.next())
        r << q.value(QStringLiteral("stituNumDoc")).toString();
    return r;
}

// Group G1 "GRUPO UM" of cedente `seq` with three payers: A1 "PRIMEIRO", A2
// "SEGUNDO" (address RUA B, no CPF/CNPJ) and A3 "TERCEIRO".
inline void grupoDeTres(int seq)
{
    Base()
        .noCedente(seq)
        .grupo("G1", "GRUPO UM")
        .sacado("A1", "PRIMEIRO", noGrupo("G1"))
        .sacado("A2", "SEGUNDO",
                [](sacados::Sacado &s) {
                    s.grupo = "G1";
                    s.endereco = "RUA B";
                    s.cpfCnpj = "00000000000";
                })
        .sacado("A3", "TERCEIRO", noGrupo("G1"));
}

} // namespace praxo::teste
