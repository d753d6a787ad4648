#pragma once
#include <QString>

namespace praxo::inline comum {
// Passwords are kept as salted hashes of the password in capitals, so that a
// login matches whatever the capitals typed: "salt$sha256hex".
QString HashSenha(const QString &senha);
bool ConfereSenha(const QString &senhaDigitada, const QString &armazenada);
} // namespace praxo::inline comum
