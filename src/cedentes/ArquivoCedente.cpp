#include "cedentes/ArquivoCedente.h"

#include "shared/Cp1252.h"

#include <QFile>

namespace praxo::cedentes {

QString Campo(const QString &registro, Coluna coluna)
{
    return registro.mid(coluna.inicio - 1, coluna.tamanho);
}

bool LeRegistros(const QString &arquivo, QStringList &registros)
{
    registros.clear();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        const qsizetype fim = bytes.indexOf("\r\n", inicio);
        if (fim < 0) {
            registros << cp1252::decodifica(bytes.mid(inicio));
            break;
        }
        registros << cp1252::decodifica(bytes.mid(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return true;
}

} // namespace praxo::cedentes
