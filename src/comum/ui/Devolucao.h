#pragma once
// The hand-back of a lookup window: the window that opened it and what it
// does with the choice. A caller that has been closed receives nothing.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace praxo::inline comum::inline ui {

template <typename T>
class Devolucao {
public:
    Devolucao() = default;
    Devolucao(QWidget *dono, std::function<void(const T &)> devolve) : m_dono(dono), m_devolve(std::move(devolve)) {}

    // Somebody asked for a choice (the caller may have been closed since).
    bool pedida() const { return bool(m_devolve); }
    // Hands `escolha` to the caller while it is open; the request is then over.
    // True when the caller received it.
    bool entrega(const T &escolha)
    {
        auto devolve = std::move(m_devolve);
        m_devolve = nullptr;
        if (!devolve || m_dono.isNull())
            return false;
        devolve(escolha);
        return true;
    }
    void cancela() { m_devolve = nullptr; }

private:
    QPointer<QWidget> m_dono;
    std::function<void(const T &)> m_devolve;
};

} // namespace praxo::inline comum::inline ui
