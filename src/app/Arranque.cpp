#include "app/Arranque.h"

#include "comum/ui/AvisoDeEspera.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Inicializacao.h"
#include "sistema/Sessao.h"

namespace praxo::app {

namespace {

// No Banco.bin: the database is chosen, Banco.bin written, and the program ends.
void configura()
{
    if (!Conduz([](const Respostas &) { return sistema::Inicializacao::PreparaBaseNova(); }))
        return;
    const QString escolhido = EscolheArquivo(sistema::Inicializacao::DialogoConfiguracao());
    if (escolhido.trimmed().isEmpty())
        return;
    Conduz([&](const Respostas &) { return sistema::Inicializacao::ConcluiConfiguracao(escolhido); });
}

// A damaged database: the last good copy takes its place, and the program ends.
void substituiDanificado()
{
    const QString escolhido = EscolheArquivo(sistema::Inicializacao::DialogoCopiaValida());
    if (escolhido.trimmed().isEmpty())
        return;
    Conduz([&](const Respostas &) {
        return sistema::Inicializacao::SubstituiBanco(sistema::sessao().caminhoBanco(), escolhido,
                                                      AvisaEsperaDeOutraEstacao);
    });
}

} // namespace

bool IniciaPrograma()
{
    // Every end but the done one ends the program: main() returns without
    // running the event loop (a second instance too, before it touches anything).
    sistema::Inicializacao inicio(AvisaEsperaDeOutraEstacao);
    const auto pronta = Conduz([&](const Respostas &r) { return inicio.executa(r); },
                               [](sistema::PassoInicio passo) {
                                   switch (passo) {
                                   case sistema::PassoInicio::Nenhum: return;
                                   case sistema::PassoInicio::Configuracao: configura(); return;
                                   case sistema::PassoInicio::CopiaValida: substituiDanificado(); return;
                                   }
                               });
    return pronta.has_value();
}

} // namespace praxo::app
