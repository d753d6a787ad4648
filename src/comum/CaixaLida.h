#pragma once
// A box of a form as its register's read step leaves it: left blank, holding
// text that is not a value of its kind, or read. The rules decide what a blank
// box means and where an unreadable one is refused; nothing is thrown.
#include <optional>

namespace praxo::inline comum {

template <typename T>
struct CaixaLida {
    enum class Estado { EmBranco, Ilegivel, Lida };
    Estado estado = Estado::EmBranco;
    T valor{}; // Lida: the value; otherwise T's zero

    // `branco`: the box counts as blank; else its reading, nullopt when the text
    // is not a value.
    static CaixaLida de(bool branco, const std::optional<T> &lido)
    {
        if (branco)
            return {};
        return lido ? CaixaLida{Estado::Lida, *lido} : CaixaLida{Estado::Ilegivel, T{}};
    }
    static CaixaLida lida(const T &v) { return {Estado::Lida, v}; }
    bool emBranco() const { return estado == Estado::EmBranco; }
    bool ilegivel() const { return estado == Estado::Ilegivel; }
    bool operator==(const CaixaLida &) const = default;
};

} // namespace praxo::inline comum
