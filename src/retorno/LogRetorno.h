#pragma once
// The log of a return run (Seguranc/LogRet<número>.txt): its lines go to a
// temporary file beside it; before the commit the log as it will be (an
// earlier log's lines, then the run's) is written in full under a pending
// name, and after the commit it takes the log's name. A log left pending its
// name (the program stopped between the two) is the log of that stored run,
// and takes the log's name at a later treatment of the same return.
//
// While the run is open (abre, linha, prepara) a log that cannot be written
// refuses the file: the first failure is kept (falha()) and the lines after it
// are not written.
#include <QString>
#include <QTemporaryFile>

namespace praxo::retorno {

class LogRetorno {
public:
    explicit LogRetorno(const QString &caminho);
    ~LogRetorno();
    LogRetorno(const LogRetorno &) = delete;
    LogRetorno &operator=(const LogRetorno &) = delete;

    void abre(const QString &abertura);
    void linha(const QString &texto);
    // Writes the whole log under its pending name: an earlier log keeps its
    // lines, the run's follow. Before the commit: false (and falha()) leaves
    // the run unstored.
    bool prepara();
    // The refusal of the file when the log could not be written ("" when it could).
    const QString &falha() const { return m_falha; }

    // Right after the commit: the pending log is the stored run's, whatever happens now.
    void guardado() { m_preparado.clear(); }
    // After the commit: the pending log takes the log's name; the failure's
    // text when it could not ("" when it did).
    QString conclui();

    const QString &caminho() const { return m_caminho; }

    // The name under which a run's complete log waits for the commit.
    static QString pendente(const QString &log);
    // Gives the pending log of a stored run the log's name; false when it could not.
    static bool concluiPendente(const QString &log);

private:
    void falhou(const QFileDevice &d);

    QString m_caminho;
    QTemporaryFile m_temporario;
    QString m_preparado; // the pending log written by prepara(), until the run is stored
    QString m_falha;
};

} // namespace praxo::retorno
