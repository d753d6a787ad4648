#include "shared/AppState.h"

#include "shared/CedenteTrabalho.h"
#include "shared/Erro.h"

namespace praxo {

AppState &app()
{
    static AppState estado;
    return estado;
}

void reiniciaApp()
{
    app() = AppState{};
    cedenteTrabalho().limpa();
}

void AppState::defineSeqCedente(long long seq)
{
    if (seq < 0 || seq > 255)
        throw Erro(erros::Overflow, QStringLiteral("Overflow"));
    gSeqCedente = static_cast<std::uint8_t>(seq);
}

} // namespace praxo
