#pragma once
// The check every register runs on the texts it is about to save. The key
// filters keep control characters out of what is typed, but not out of what is
// pasted (a TAB, a line break, 0x01 copied from another program); such a text
// is refused on save, naming the field, whatever the keys let through.
#include "shared/Recusa.h"

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <utility>

namespace praxo {

// The first control character of a text (C0 and C1 controls, DEL), or nullopt.
std::optional<QChar> CaractereDeControle(QStringView texto);

// The refusal of a field holding a control character, or nullopt when the text
// holds none: "O campo Nome contém um caractere de controle (tabulação), que
// não pode ser gravado. Apague-o e grave novamente."
std::optional<QString> RecusaControle(const QString &campo, QStringView texto);

// One typed text of a register: the field as the window labels it, its text
// and where the window puts the focus when it is refused.
template <typename Foco>
struct CampoDigitado {
    const char *campo;
    QStringView texto;
    Foco foco{};
};

// The first field of `campos` (in their order) holding a control character:
// the message naming it and its focus; nullopt when every text may be saved.
template <typename Foco>
std::optional<std::pair<QString, Foco>> RecusaControle(std::initializer_list<CampoDigitado<Foco>> campos)
{
    for (const CampoDigitado<Foco> &c : campos)
        if (auto mensagem = RecusaControle(QString::fromUtf8(c.campo), c.texto))
            return std::pair{*mensagem, c.foco};
    return std::nullopt;
}

// The same as a register's refusal: rule `regra`, shown with `icone`.
template <typename Foco>
std::optional<Recusa<Foco>> RecusaControle(int regra, std::initializer_list<CampoDigitado<Foco>> campos,
                                           Icone icone = Icone::Informacao)
{
    if (const auto r = RecusaControle<Foco>(campos))
        return Recusa<Foco>{regra, r->first, r->second, icone, QString()};
    return std::nullopt;
}

} // namespace praxo
