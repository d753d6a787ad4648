/*
 * Locates the plugin folder and loads from it the first library whose metadata names the Quillet
 * interface and whose instance is an ImprimeBoleto. PastaPluginsQuillet decides the folder, and
 * CarregaQuillet scans its files in name order. When nothing loads, the reason is written to erro
 * if one was passed.
 */
#include "quillet/CarregaQuillet.h"

#include "comum/Sistema.h"
#include "quillet/ImprimeBoleto.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace praxo::quillet {

QString PastaPluginsQuillet()
{
    // PRAXO_HOME's own plugins first; then the program's: beside it as the
    // build leaves it, or in the library folder of an installed program.
    QStringList pastas;
    if (const QString home = qEnvironmentVariable("PRAXO_HOME"); !home.isEmpty())
        pastas << QDir(home).filePath(QStringLiteral("plugins"));
    const QDir executavel(PastaExecutavel());
    pastas << executavel.filePath(QStringLiteral("plugins"))
           << QDir::cleanPath(executavel.filePath(QStringLiteral(PRAXO_PLUGINS_INSTALADOS)));
    for (const QString &pasta : pastas)
        if (QFileInfo(pasta).isDir())
            return pasta;
    // When no candidate folder exists, the first in the list is returned: the PRAXO_HOME one when
    // set, else the one beside the executable.
    return pastas.first();
}

QObject *CarregaQuillet(QString *erro)
{
    const QString pasta = PastaPluginsQuillet();
    const QString pastaMostrada = QDir::toNativeSeparators(pasta);
    QString falhaCarga;

    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &arquivo : arquivos) {
        // Files whose names are not those of shared libraries are skipped before any load is
        // tried.
        if (!QLibrary::isLibrary(arquivo.fileName()))
            continue;
        QPluginLoader carregador(arquivo.absoluteFilePath());
        if (carregador.metaData().value(QStringLiteral("IID")).toString() != QLatin1String(quillet::kProgId))
            continue;
        QObject *controle = carregador.instance();
        if (controle && qobject_cast<quillet::ImprimeBoleto *>(controle))
            return controle;
        // Each failed candidate overwrites falhaCarga, so only the last failure is reported. A
        // later success still returns at once.
        falhaCarga = controle ? QStringLiteral("o arquivo %1 não contém o controle ImprimeBoleto esperado.")
                                    .arg(QDir::toNativeSeparators(arquivo.absoluteFilePath()))
                              : carregador.errorString();
    }

    if (erro) {
        // An empty falhaCarga means no file carried the Quillet id, so the message names the
        // folder instead.
        if (!falhaCarga.isEmpty())
            *erro = QStringLiteral("Não foi possível carregar a biblioteca de impressão de boletos "
                                   "(Quillet.ImprimeBoleto): %1")
                        .arg(falhaCarga);
        else
            *erro = QStringLiteral("A biblioteca de impressão de boletos (Quillet.ImprimeBoleto) não foi "
                                   "encontrada na pasta %1.")
                        .arg(pastaMostrada);
    }
    return nullptr;
}

} // namespace praxo::quillet
