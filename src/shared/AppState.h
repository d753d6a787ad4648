#pragma once
// The state the windows share for the whole run of the program. It starts
// empty (numbers 0, flags false, strings ""), is filled by start-up, login and
// the choice of the working cedente, and is reached through app().
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QObject;

namespace praxo {

struct AppState {
    // Printing, messages and key filters
    QObject *gBoleto = nullptr; // the boleto control of the Quillet library
    std::uint8_t gTipoAnimacao = 0; // 0 printing, 1 generating titles
    bool gNaoExibirAlerta = false;
    bool gCaracterAvisado = false;
};

AppState &app();
// Back to the empty start state (tests; the working cedente is cleared apart).
void reiniciaApp();

} // namespace praxo
