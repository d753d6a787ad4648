#pragma once
// A working cedente with collection parameters, payers and a group for the
// title tests, and a scripted user of the save runs.
#include "comum/SeqCedente.h"
#include "sacados/BaseSacados.h"
#include "titulos/CadTitulos.h"
#include "titulos/DatasCarne.h"

#include <QQueue>
#include <QStringList>
#include <functional>
#include <utility>

namespace praxo::teste {

// Cedente 3 (code 000003, PV 0123) with parameters: sequential seu número
// (last 41), discounts 2 % (10 days) and 1 % (5 days), fine 2 % (1 day),
// interest 0,5 % charged by the cedente, protest days 5, devolução 30,
// Sem Registro, delivery by the cedente, species 02. Cedente 4 exists too.
// `mais` changes the rest of the parameters.
inline SeqCedente cedenteComParametros(const Ajuste<cedentes::ParametrosCedente> &mais = {})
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

// The window's fields take the boxes a run filled in (its `padroes`), as the
// window does: a date box with nothing shows its mask.
inline void Preenche(titulos::DadosTitulo &d, const CaixasPreenchidas<titulos::CampoTitulo> &padroes)
{
    using C = titulos::CampoTitulo;
    const auto data = [](const QString &texto) { return texto.isEmpty() ? titulos::kDataVazia : texto; };
    for (const auto &[campo, texto] : padroes)
        switch (campo) {
        case C::NumDoc: d.numDoc = texto; break;
        case C::NossoNumero: d.nossoNumero = texto; break;
        case C::DtVcto: d.vencimento = data(texto); break;
        case C::ValDesc1: d.valorDesc[0] = texto; break;
        case C::ValDesc2: d.valorDesc[1] = texto; break;
        case C::ValDesc3: d.valorDesc[2] = texto; break;
        case C::DtDesc1: d.dataDesc[0] = data(texto); break;
        case C::DtDesc2: d.dataDesc[1] = data(texto); break;
        case C::DtDesc3: d.dataDesc[2] = data(texto); break;
        case C::ValMulta: d.valorMulta = texto; break;
        case C::DtMulta: d.dataMulta = data(texto); break;
        case C::Juros: d.juros = texto; break;
        case C::Abatimento: d.abatimento = texto; break;
        case C::Dias: d.dias = texto; break;
        case C::Mens1: d.mensRec[0] = texto; break;
        case C::Mens2: d.mensRec[1] = texto; break;
        case C::Mens3: d.mensRec[2] = texto; break;
        case C::Mens4: d.mensRec[3] = texto; break;
        case C::Mens5: d.mensFicha[0] = texto; break;
        case C::Mens6: d.mensFicha[1] = texto; break;
        case C::UltSeuNum: d.ultSeuNum = texto; break;
        case C::DiasDesc1: d.diasDesconto[0] = texto.toInt(); break;
        case C::DiasDesc2: d.diasDesconto[1] = texto.toInt(); break;
        case C::DiasDesc3: d.diasDesconto[2] = texto.toInt(); break;
        default: break;
        }
}

// A user who answers the questions of a save from a queue (Yes when it runs
// dry), as the title window does: each outcome's notices not seen yet are
// recorded, its questions are asked and the save runs again with the answers;
// at its end the window's fields (`campos`, when given) take its boxes.
// `mostrado`: messages, questions ("? …"), discount notices ("! …", while
// Alerta.dat lets them through; the answer naoExibirAlerta goes back to it),
// errors ("erro …", the description the standard error box names) and, for a
// save run, the refusal's texts.
struct Roteiro {
    QStringList mostrado;
    QQueue<bool> respostas;
    bool naoExibirAlerta = false;
    // The group and carnê runs' opening question (titulos::kPerguntaDemora),
    // asked by the window over its progress window: answered Yes and not
    // recorded, unless false (a test of that question itself).
    bool respondeDemora = true;

    // `executa(respostas)` gives a Desfecho (ValidaTitulo, GravaDados, a save run).
    template <typename Executa>
    auto conduz(Executa &&executa, titulos::DadosTitulo *campos = nullptr)
    {
        Respostas dadas;
        qsizetype vistos = 0;
        for (;;) {
            auto r = executa(std::as_const(dadas));
            for (qsizetype i = vistos; i < r.avisos().size(); ++i)
                registra(r.avisos()[i]);
            vistos = std::max(vistos, r.avisos().size());
            const auto perguntas = r.perguntas();
            if (perguntas.isEmpty()) {
                if (campos)
                    Preenche(*campos, r.padroes());
                if constexpr (std::is_same_v<decltype(r), titulos::ExecucaoTitulos>)
                    if (const auto *recusa = r.recusa())
                        for (const QString &texto : {recusa->aviso, recusa->mensagem})
                            if (!texto.isEmpty())
                                mostrado << texto;
                return r;
            }
            for (const auto &p : perguntas) {
                if (respondeDemora && p.texto == titulos::kPerguntaDemora) {
                    dadas.responde(p, true);
                    continue;
                }
                mostrado << QStringLiteral("? ") + p.texto;
                dadas.responde(p, respostas.isEmpty() ? true : respostas.dequeue());
            }
        }
    }
    // A save run on the window's fields `d`, which take what it leaves.
    template <typename Executa>
    auto conduz(titulos::DadosTitulo &d, Executa &&executa)
    {
        return conduz(std::forward<Executa>(executa), &d);
    }
    auto valida(SeqCedente seq, titulos::DadosTitulo &d, const QString &seuNumero)
    {
        return conduz([&](const Respostas &r) { return titulos::ValidaTitulo(seq, d, seuNumero, nullptr, r); }, &d);
    }
    // The writer on the window's fields as they are read (not judged by the rules).
    auto grava(SeqCedente seq, const titulos::DadosTitulo &d, const QString &seuNumero)
    {
        return conduz([&](const Respostas &r) {
            return titulos::GravaDados(seq, titulos::LeFichaTitulo(d).ficha, d.sequencia(), titulos::CodigoSacado(d),
                                       seuNumero, r);
        });
    }

    // The window's save in the mode of the fields `d` (titulos::ModoEntrada):
    // a group or carnê is prepared first (Prepara), then its run is conducted
    // on `d`; a refused preparation comes back as the run's refusal, shown
    // nowhere, and runs nothing. `observa` sees each outcome of the run before
    // its questions are answered.
    titulos::ExecucaoTitulos salva(SeqCedente seq, titulos::DadosTitulo &d,
                                   const std::function<void(const titulos::ExecucaoTitulos &)> &observa = {});

    void registra(const Aviso &a)
    {
        if (a.tipo == titulos::kTipoAvisoDescontos) {
            if (titulos::AvisoDescontosLigado()) {
                mostrado << QStringLiteral("! ") + a.texto;
                titulos::GravaAvisoDescontos(naoExibirAlerta);
            }
        } else if (a.icone == Icone::Critico) {
            // The standard error box: "Erro! Favor contactar ... Código:N-description".
            const QString codigo = QStringLiteral("Código:");
            const qsizetype i = a.texto.indexOf(codigo);
            const qsizetype traco = i < 0 ? -1 : a.texto.indexOf(u'-', i + codigo.size() + 1);
            mostrado << QStringLiteral("erro ") +
                            (a.texto.startsWith(QStringLiteral("Erro! Favor contactar")) && traco > 0
                                 ? a.texto.mid(traco + 1)
                                 : a.texto);
        } else {
            mostrado << a.texto;
        }
    }
};

// The payers a preparation gives (none when it refused).
inline QList<sacados::Sacado> Sacados(const titulos::Preparo &p)
{
    return p.resultado() ? *p.resultado() : QList<sacados::Sacado>{};
}

// The preparation the window runs before a group or carnê save, by the mode of
// `d`; an individual title needs none (done, no payers).
inline titulos::Preparo Prepara(SeqCedente seq, const titulos::DadosTitulo &d)
{
    using titulos::ModoEntrada;
    switch (d.modo) {
    case ModoEntrada::Grupo: return titulos::PreparaGrupo(seq, d);
    case ModoEntrada::Carne: return titulos::PreparaCarne(d);
    case ModoEntrada::CarneGrupo: return titulos::PreparaCarneGrupo(seq, d);
    case ModoEntrada::Individual: break;
    }
    return titulos::Preparo::feito(QList<sacados::Sacado>{});
}

inline titulos::ExecucaoTitulos Roteiro::salva(SeqCedente seq, titulos::DadosTitulo &d,
                                               const std::function<void(const titulos::ExecucaoTitulos &)> &observa)
{
    using titulos::ModoEntrada;
    const titulos::Preparo p = Prepara(seq, d);
    if (!p.foiFeito())
        return titulos::ExecucaoTitulos::recusado(*p.recusa());
    const QList<sacados::Sacado> sacados = Sacados(p);
    const auto executa = [&](const Respostas &a) {
        switch (d.modo) {
        case ModoEntrada::Grupo: return titulos::ExecutaGrupo(seq, d, sacados, a);
        case ModoEntrada::Carne: return titulos::ExecutaCarne(seq, d, a);
        case ModoEntrada::CarneGrupo: return titulos::ExecutaCarneGrupo(seq, d, sacados, a);
        case ModoEntrada::Individual: break;
        }
        return titulos::ExecutaIndividual(seq, d, a);
    };
    return conduz(d, [&](const Respostas &a) {
        titulos::ExecucaoTitulos e = executa(a);
        if (observa)
            observa(e);
        return e;
    });
}

inline QStringList seusNumeros(SeqCedente seq)
{
    QSqlQuery q =
        dados::exec(dados::base(), "SELECT stituNumDoc FROM tabTitulos WHERE lcedeSeqCedente = ? ORDER BY stituNumDoc",
                    {dados::grava(seq)});
    QStringList r;
    while (q.next())
        r << q.value(QStringLiteral("stituNumDoc")).toString();
    return r;
}

// Group G1 "GRUPO UM" of cedente `seq` with three payers: A1 "PRIMEIRO", A2
// "SEGUNDO" (address RUA B, no CPF/CNPJ) and A3 "TERCEIRO".
inline void grupoDeTres(SeqCedente seq)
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
