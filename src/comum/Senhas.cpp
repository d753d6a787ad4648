/*
 * Makes and checks stored passwords of the form "salt$digest": HashSenha draws a fresh random salt
 * for each password, and ConfereSenha takes the salt back from the stored text and recomputes the
 * same SHA-256 hex digest of salt, colon and the password in capitals.
 */
#include "comum/Senhas.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace praxo::inline comum {

namespace {
QString digest(const QString &sal, const QString &senha)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((sal + QLatin1Char(':') + senha.toUpper()).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
}
} // namespace

QString HashSenha(const QString &senha)
{
    // 16 random bytes become a salt of 32 hex characters.
    QByteArray bytes(16, '\0');
    for (char &b : bytes)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QString sal = QString::fromLatin1(bytes.toHex());
    return sal + QLatin1Char('$') + digest(sal, senha);
}

bool ConfereSenha(const QString &senhaDigitada, const QString &armazenada)
{
    const qsizetype p = armazenada.indexOf(QLatin1Char('$'));
    // A text without '$', or with nothing before it, never matches.
    if (p <= 0)
        return false;
    const QString sal = armazenada.left(p);
    return digest(sal, senhaDigitada) == armazenada.mid(p + 1);
}

} // namespace praxo::inline comum
