#include "support/Pdf.h"

#include <QDir>
#include <QProcess>

namespace praxo::teste {

QStringList ArquivosPdf(const QString &pasta)
{
    return QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString TextoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList PaginasPdf(const QString &pasta)
{
    const QStringList pdfs = ArquivosPdf(pasta);
    if (pdfs.size() != 1)
        return {};
    QStringList paginas = TextoPdf(QDir(pasta).filePath(pdfs.first())).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QStringList LinhasPdf(const QString &pasta)
{
    QStringList linhas;
    for (const QString &pagina : PaginasPdf(pasta))
        for (const QString &l : pagina.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                linhas << l.trimmed();
    return linhas;
}

} // namespace praxo::teste
