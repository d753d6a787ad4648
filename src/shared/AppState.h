#pragma once
// The state the windows share for the whole run of the program. It starts
// empty (numbers 0, flags false, strings ""), is filled by start-up, login and
// the choice of the working cedente, and is reached through app().
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class QObject;

namespace praxo {

struct ConfiguracaoRelatorio {
    std::array<int, 8> gTamColuna{};         // print width of report columns 1..8
    std::array<QString, 8> gFormatoColuna{}; // "" or a run of "@" (right-aligned field)
    long long gTotalPaginas = 0;
    bool gRetrato = false;                  // portrait (38 rows) or landscape (24)
    bool gMoldura = false;                  // sub-title line boxed with a divider
    QString gSubTitulo1;
    QString gSubTitulo2;
    void limpa() { *this = ConfiguracaoRelatorio{}; }
};

struct AppState {
    // Connections are named QSqlDatabase connections: see shared/Banco.h.
    QString gCaminhoBanco; // full path of the main database

    // User and working cedente
    QString gUsuario;          // logged-in user id, in capitals
    bool gAdministrador = false;
    // lcedeSeqCedente of the working cedente (0: none). Its rows, and the choice
    // itself, are in cedenteTrabalho() (shared/CedenteTrabalho.h).
    std::uint8_t gSeqCedente = 0;
    bool gParametrosPendentes = false; // last nosso número not 15 characters long

    // No caller flags: a lookup hands its choice back through the callback that
    // the window opening it gives (shared/ui/Devolucao.h). "Is the special-models
    // window open" is FilhaAberta<...>() of that window; the payer lookup of the
    // menu is frmConsSacado::Consulta().

    // Report settings
    ConfiguracaoRelatorio relatorio;

    // Printing, messages and key filters
    QObject *gBoleto = nullptr; // the boleto control of the Quillet library
    QString gFoneCentral;
    QString gFoneOuvidoria;
    QString gSiteBanco;
    std::uint8_t gTipoAnimacao = 0; // 0 printing, 1 generating titles
    bool gNaoExibirAlerta = false;
    bool gCaracterAvisado = false;
    QString gSQLPreImpresso; // selection of the last pre-printed run

    // Makes `seq` the working cedente number; a number above 255 is refused
    // with an overflow error, leaving the state unchanged.
    void defineSeqCedente(long long seq);
};

AppState &app();
// Back to the empty start state, the working cedente included (tests).
void reiniciaApp();

} // namespace praxo
