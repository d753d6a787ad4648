/*
 * Writes a run's lines, encoded by comum::codifica and ended with CRLF, into a temporary file
 * named after the log. prepara() builds the complete log under the pending name: an earlier log's
 * bytes, then the run's. It then flushes and fsyncs that file. conclui() and concluiPendente()
 * replace the log with it. The first write failure is kept in m_falha and later writes are
 * skipped. The destructor removes the pending file unless guardado() cleared it.
 */
#include "retorno/LogRetorno.h"

#include "comum/Cp1252.h"
#include "comum/Gravacao.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace praxo::retorno {

LogRetorno::LogRetorno(const QString &caminho) : m_caminho(caminho), m_temporario(caminho + QStringLiteral(".XXXXXX"))
{
}

LogRetorno::~LogRetorno()
{
    if (!m_preparado.isEmpty())
        QFile::remove(m_preparado); // the run was not stored: its log goes with it
}

QString LogRetorno::pendente(const QString &log) { return log + QStringLiteral(".pendente"); }

bool LogRetorno::concluiPendente(const QString &log)
{
    const QString p = pendente(log);
    // QFile::rename does not overwrite an existing file, so the old log is removed first.
    if (QFileInfo::exists(log) && !QFile::remove(log))
        return false;
    if (!QFile::rename(p, log))
        return false;
    SincronizaPasta(log);
    return true;
}

void LogRetorno::falhou(const QFileDevice &d)
{
    // Only the first failure is kept, since it names the cause.
    if (m_falha.isEmpty())
        m_falha = FalhaDeGravacao(m_caminho, MotivoFalhaGravacao(d)) +
                  QStringLiteral(" O arquivo não foi tratado e nada foi atualizado.");
}

void LogRetorno::abre(const QString &abertura)
{
    if (!m_temporario.open())
        return falhou(m_temporario);
    linha(abertura);
}

void LogRetorno::linha(const QString &texto)
{
    if (m_falha.isEmpty() && !GravaBytes(m_temporario, comum::codifica(texto) + "\r\n"))
        falhou(m_temporario);
}

bool LogRetorno::prepara()
{
    if (!m_falha.isEmpty())
        return false;
    const QString p = pendente(m_caminho);
    QFile saida(p);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        falhou(saida);
        return false;
    }
    // Recorded before copying, so a pending file left half written by a failure is removed by the
    // destructor.
    m_preparado = p;
    const auto copia = [&](QIODevice &origem) {
        while (!origem.atEnd())
            if (!GravaBytes(saida, origem.read(1 << 16))) {
                falhou(saida);
                return false;
            }
        return true;
    };
    QFile anterior(m_caminho);
    if (anterior.exists()) {
        if (!anterior.open(QIODevice::ReadOnly)) {
            falhou(anterior);
            return false;
        }
        if (!copia(anterior))
            return false;
    }
    // Buffered lines must reach the temporary file before it is reread from its start.
    if (!m_temporario.flush() || !m_temporario.seek(0)) {
        falhou(m_temporario);
        return false;
    }
    if (!copia(m_temporario))
        return false;
    // On the disk before the run's data is committed: a stored return never
    // has a log cut short by a power cut.
    if (!saida.flush() || ::fsync(saida.handle()) != 0) {
        falhou(saida);
        return false;
    }
    return true;
}

QString LogRetorno::conclui()
{
    if (concluiPendente(m_caminho))
        return QString();
    return QStringLiteral("%1: não foi possível dar-lhe o nome do log; o log completo está em %2")
        .arg(m_caminho, pendente(m_caminho));
}

} // namespace praxo::retorno
