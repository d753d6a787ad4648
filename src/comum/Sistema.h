#pragma once
// Seams over the machine the program runs on: the clock, the program folder,
// the end of the program and the system shell. Tests replace them through
// the setters below.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace praxo::inline comum {

// ---- clock ---------------------------------------------------------------
QDateTime Agora();
QDate Hoje();
// Fixes the clock (tests); an invalid value gives the real clock back.
void setRelogio(const QDateTime &fixo);

// ---- program folder --------------------------------------------------------
// The folder of the clerk's files (Banco.bin, the databases, DISQUE0800.DAT,
// DePara.ini, Remessa, Retorno, Seguranc ...). PRAXO_HOME when set; else the
// executable's folder, when the program lies there as the build leaves it and
// may write there; else the per-user folder (PastaDadosUsuario), which is made
// when missing. No trailing separator.
QString PastaPrograma();
// The program folder joined with a file or folder name.
QString CaminhoPrograma(const QString &nome);
// The per-user folder of the clerk's files: $XDG_DATA_HOME/PRAXOCli
// (~/.local/share/PRAXOCli).
QString PastaDadosUsuario();
// The folder of the files delivered with the program (BASE.MDB, bdprincipal.mdb,
// the animation clips, the help page): the executable's folder as the build
// leaves it, or, for an installed program, its shared data folder
// (<prefix>/share/PRAXOCli beside <prefix>/bin).
QString PastaInstalacao();
// A delivered file: the one in the program folder when it is there (a
// PRAXO_HOME may hold its own), else the installation's. When neither exists,
// the name in the program folder.
QString ArquivoEntregue(const QString &nome);
// The executable's folder (PRAXOCli's own, whatever PRAXO_HOME says).
QString PastaExecutavel();
// Tests: the executable's folder as the program sees it ("" gives the real one back).
void setPastaExecutavel(const QString &pasta);
// The file of the program folder whose name is `nome` without regard to case
// (DISQUE0800.DAT, CEP.DLL as a clerk may have renamed them); "" when none.
QString ArquivoNaPastaPrograma(const QString &nome);

// ---- end of the program ------------------------------------------------------
// Ends the program through its event loop: the loop returns `codigo` and main()
// ends normally. The caller goes on, and returns at once. Before the loop runs
// (start-up), the caller reports the end to main() instead.
void EncerraPrograma(int codigo = 0);
// Tests: when true, EncerraPrograma only counts its calls.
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
    virtual bool iniciaPrograma(const QString &programa, const QStringList &argumentos, bool minimizado) = 0;
};
void setShellSeam(std::shared_ptr<ShellSeam> seam);
ShellSeam &shellSeam();

// Version "2.3.2" and its parts.
int VersaoMaior();
int VersaoMenor();
int VersaoRevisao();
QString VersaoTexto(); // "2.3.2"

} // namespace praxo::inline comum
