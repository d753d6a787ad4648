/*
 * Keeps one list file per workstation in the program folder, holding the paths of temporary files,
 * one UTF-8 path a line. ArquivoTemporario's constructor adds its absolute path to the list, and
 * its destructor removes the file and its companions and then takes the path out.
 * RemoveTemporariosDeixados deals with whatever an earlier run left in the list. Each change reads
 * the whole list, edits it in memory and writes it back in full.
 */
#include "comum/Temporarios.h"

#include "comum/Sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

namespace praxo::inline comum {

namespace {

// A missing or unreadable list reads as empty, and blank lines and the blanks around a path are
// dropped.
QStringList leLista()
{
    QFile f(ListaTemporarios());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList caminhos;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        const QString caminho = QString::fromUtf8(linha).trimmed();
        if (!caminho.isEmpty())
            caminhos << caminho;
    }
    return caminhos;
}

void gravaLista(const QStringList &caminhos)
{
    // An empty list removes the file rather than writing an empty one, so a run that cleaned up
    // after itself leaves no list behind.
    if (caminhos.isEmpty()) {
        QFile::remove(ListaTemporarios());
        return;
    }
    // QSaveFile replaces the list only on commit, so a run killed while writing leaves the
    // previous list whole; a list that cannot be opened is left as it was.
    QSaveFile f(ListaTemporarios());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(caminhos.join(u'\n').toUtf8() + '\n');
    f.commit();
}

// The file and the files of its folder whose names begin with its name.
void removeComCompanheiros(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    // A path ending in a separator has no file name, and every name in the folder starts with "",
    // so without this return every file there would be removed.
    if (nome.isEmpty())
        return;
    const QDir pasta = info.absoluteDir();
    for (const QString &n : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (n.startsWith(nome))
            QFile::remove(pasta.filePath(n));
}

} // namespace

QString ListaTemporarios()
{
    // Any character other than a letter, a digit or "-" becomes "_": "pc.local" gives
    // ".praxo-temporarios-pc_local.lst".
    QString host = QSysInfo::machineHostName();
    for (QChar &c : host)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return CaminhoPrograma(QStringLiteral(".praxo-temporarios-%1.lst").arg(host));
}

// The path is made absolute so that one file noted from different working folders is one entry,
// and a path already in the list is not added twice.
ArquivoTemporario::ArquivoTemporario(QString caminho) : m_caminho(QFileInfo(caminho).absoluteFilePath())
{
    QStringList lista = leLista();
    if (!lista.contains(m_caminho)) {
        lista << m_caminho;
        gravaLista(lista);
    }
}

ArquivoTemporario ArquivoTemporario::novo(const QString &pasta, const QString &modelo)
{
    static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QDir dir(pasta);
    QString caminho;
    do {
        QString aleatorio;
        for (int i = 0; i < 6; ++i)
            aleatorio += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof(kLetras) - 1))]);
        QString nome = modelo;
        nome.replace(QLatin1String("XXXXXX"), aleatorio);
        caminho = dir.filePath(nome);
    } while (QFileInfo::exists(caminho));
    return ArquivoTemporario(caminho);
}

ArquivoTemporario::~ArquivoTemporario()
{
    removeComCompanheiros(m_caminho);
    // The list is rewritten only when it actually held the path.
    QStringList lista = leLista();
    if (lista.removeAll(m_caminho) > 0)
        gravaLista(lista);
}

int RemoveTemporariosDeixados()
{
    const QStringList lista = leLista();
    for (const QString &caminho : lista)
        removeComCompanheiros(caminho);
    QFile::remove(ListaTemporarios());
    // The count is of listed paths, whether or not a file was still at them.
    return int(lista.size());
}

} // namespace praxo::inline comum
