#pragma once
// Seams over the machine the program runs on: the clock, the program folder,
// the end of the program and the system shell. Tests replace them through
// the setters below.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace praxo {

// ---- clock ---------------------------------------------------------------
QDateTime Agora();
QDate Hoje();
// Fixes the clock (tests); an invalid value gives the real clock back.
void setRelogio(const QDateTime &fixo);

// ---- program folder --------------------------------------------------------
// PRAXO_HOME when set, else the executable's folder. No trailing separator.
QString PastaPrograma();
// The program folder joined with a file or folder name.
QString CaminhoPrograma(const QString &nome);
// The file of the program folder whose name is `nome` without regard to case
// (DISQUE0800.DAT, CEP.DLL as a clerk may have renamed them); "" when none.
QString ArquivoNaPastaPrograma(const QString &nome);

// ---- end of the program ------------------------------------------------------
// Thrown by the test double of FinalizaPrograma so that a test sees where the
// program would have ended. Deliberately not derived from std::exception, so
// generic handlers do not swallow it.
struct ProgramaFinalizado {
    int codigo = 0;
};
// Ends the process at once (no windows or connections closed one by one): only
// for a second instance, which must stop before it touches anything.
[[noreturn]] void FinalizaPrograma(int codigo = 0);
// Ends the program through its event loop: the loop returns `codigo` and main()
// ends normally. The caller goes on, and returns at once. Before the loop runs
// (start-up), the caller reports the end to main() instead.
void EncerraPrograma(int codigo = 0);
// Tests: when true, FinalizaPrograma throws ProgramaFinalizado instead, and
// EncerraPrograma only counts its calls.
void setFinalizacaoSimulada(bool simulada);
// Tests: how many times EncerraPrograma was called in the simulated mode.
int EncerramentosPedidos();

// ---- system shell -------------------------------------------------------------
class ShellSeam {
public:
    virtual ~ShellSeam() = default;
    // Opens a document with its associated program; false when it could not.
    virtual bool abreDocumento(const QString &caminho) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool iniciaPrograma(const QString &programa, const QStringList &argumentos,
                                bool minimizado) = 0;
};
void setShellSeam(std::shared_ptr<ShellSeam> seam);
ShellSeam &shellSeam();

// Version "2.3.2" and its parts.
int VersaoMaior();
int VersaoMenor();
int VersaoRevisao();
QString VersaoTexto(); // "2.3.2"

} // namespace praxo
