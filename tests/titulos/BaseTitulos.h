#pragma once
// A working cedente with collection parameters, payers and a group for the
// title tests, and a scripted user of the save runs.
#include "sacados/BaseSacados.h"
#include "titulos/CadTitulos.h"

#include <QQueue>
#include <utility>
#include <QStringList>

namespace praxo::teste {

// Cedente 3 (code 000003, PV 0123) with parameters: sequential seu número
// (last 41), discounts 2 % (10 days) and 1 % (5 days), fine 2 % (1 day),
// interest 0,5 % charged by the cedente, protest days 5, devolução 30,
// Sem Registro, delivery by the cedente, species 02. Cedente 4 exists too.
inline int cedenteComParametros()
{
    const int seq = cedenteDeTrabalho();
    db::exec(db::banco(), "UPDATE tabCedente SET scedeCodPV = '0123', scedeNome = 'EMPRESA TESTE' WHERE lcedeSeqCedente = 3");
    db::exec(db::banco(),
             "UPDATE tabParCedente SET ypaceTpSeuNum = 1, spaceUltSeuNum = '00000000041', fpaceDesconto = 2, "
             "ypaceNDiasDesc = 10, fpaceDesconto2 = 1, ypaceNDiasDesc2 = 5, fpaceDesconto3 = 0, ypaceNDiasDesc3 = 0, "
             "fpaceMulta = 2, ypaceNDiasMulta = 1, bpaceTPJuros = 0, fpacePorcJuros = 0.5, "
             "spaceMensFicComp1 = ' FICHA 1 ', spaceMensFicComp2 = 'FICHA 2', spaceMensRecSac1 = 'REC 1', "
             "spaceMensRecSac2 = 'REC 2', spaceMensRecSac3 = 'REC 3', spaceMensRecSac4 = 'REC 4', "
             "spaceEspTit = '02', ypacePzRec = 30, SpacePzProt = 5, BpaceProtDev = 0, SpaceTpCart = 1, "
             "SpaceTpFEnt = 0, spaceUltNossoNum = '000000000000000' WHERE lcedeSeqCedente = 3");
    return seq;
}

// The window's fields for a valid title of payer SAC1 due 10/01/2027 (clock 12/12/2026).
inline cadtitulos::DadosTitulo tituloValido()
{
    cadtitulos::DadosTitulo d;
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
    cadtitulos::Validacao valida(int seq, cadtitulos::DadosTitulo &d, const QString &seuNumero)
    {
        return conduz([&](const Respostas &r) { return cadtitulos::ValidaTitulo(seq, d, seuNumero, nullptr, r); });
    }
    cadtitulos::Gravacao grava(int seq, const cadtitulos::DadosTitulo &d, const QString &seuNumero)
    {
        return conduz([&](const Respostas &r) {
            return cadtitulos::GravaDados(seq, d, cadtitulos::CodigoSacado(d), seuNumero, r);
        });
    }

    void registra(const cadtitulos::Aviso &a)
    {
        switch (a.tipo) {
        case cadtitulos::Aviso::Tipo::Informacao:
            mostrado << a.texto;
            break;
        case cadtitulos::Aviso::Tipo::Descontos:
            if (cadtitulos::AvisoDescontosLigado()) {
                mostrado << QStringLiteral("! ") + a.texto;
                cadtitulos::GravaAvisoDescontos(naoExibirAlerta);
            }
            break;
        case cadtitulos::Aviso::Tipo::Erro:
            mostrado << QStringLiteral("erro ") + a.texto;
            break;
        }
    }
};

inline QStringList seusNumeros(int seq)
{
    QSqlQuery q = db::exec(db::banco(), "SELECT stituNumDoc FROM tabTitulos WHERE lcedeSeqCedente = ? ORDER BY stituNumDoc",
                           {seq});
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace praxo::teste
