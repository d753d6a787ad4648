#pragma once
// A fresh program folder for one test of the core (no window, no QApplication):
// PRAXO_HOME and PRAXO_PDF_DIR point into a temporary folder, the user's
// settings live there too, the core's seam of the shell is scripted, the clock
// is fixed and the end of the program is observable.
// When the test ends, the databases are closed and every registry of the core,
// the session and the settings path are back to their start. A test that opens
// windows uses support/Ambiente.h, which adds the window layer's seams.
#include "comum/Gravacao.h"
#include "support/DublesNucleo.h"
#include "support/Escalar.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace praxo::teste {

class AmbienteNucleo {
public:
    explicit AmbienteNucleo(const QDateTime &agora = QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    ~AmbienteNucleo();
    AmbienteNucleo(const AmbienteNucleo &) = delete;
    AmbienteNucleo &operator=(const AmbienteNucleo &) = delete;

    QString pasta() const { return m_dir.path(); }
    QString arquivo(const QString &nome) const;
    QString pastaPdf() const { return arquivo(QStringLiteral("pdf")); }

    // BDPRAXO.MDB and bdprincipal.mdb made from the schema, and Banco.bin naming the first.
    void criaBases();
    // criaBases, then both connections opened (no upgrade run).
    void abreBases();
    void fechaBases();
    // Copies a file the build delivers beside the program (an animation clip, say)
    // from the built program folder into this one.
    void copiaEntregue(const QString &nome);
    // The boleto library (and every other file the build puts in the program's
    // plugin folder) copied into this folder's "plugins", as installed.
    void instalaQuillet();

    std::shared_ptr<ShellRegistro> shell = std::make_shared<ShellRegistro>();

private:
    QTemporaryDir m_dir;
    QString m_settingsOriginal = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
};

// Runs `f` and tells whether the program ended inside it through its event loop.
template <typename F>
bool finaliza(F &&f)
{
    const int antes = EncerramentosPedidos();
    f();
    return EncerramentosPedidos() != antes;
}

// The roads by which a file takes a name without writing over another
// (comum::setNomeacaoSimulada, which the fixture sets back to the real one), as
// the rows of a data-driven test with the columns `semLigacao` and `renomeacao`:
// a folder that gives a file a second link, one that does not (the rename that
// refuses an existing name takes it), one whose rename cannot refuse an
// existing name (NFS), and a shared SMB folder, whose client's rename writes
// over a name another workstation took at the same moment.
inline void LinhasDasNomeacoes()
{
    QTest::addColumn<bool>("semLigacao");
    QTest::addColumn<comum::RenomeacaoSimulada>("renomeacao");
    QTest::newRow("segundo nome do arquivo") << false << comum::RenomeacaoSimulada::Real;
    QTest::newRow("pasta sem segundo nome") << true << comum::RenomeacaoSimulada::Real;
    QTest::newRow("pasta sem renomeação que recusa o nome (NFS)")
        << false << comum::RenomeacaoSimulada::RecusadaComoNfs;
    QTest::newRow("pasta partilhada (SMB)") << false << comum::RenomeacaoSimulada::EscreveSobreComoSmb;
}

} // namespace praxo::teste
