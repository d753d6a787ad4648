#include "dados/TabelaUsuarios.h"

namespace praxo::dados {

// In the order of the table (the schema makes it from them): ids compare without case.
const Colunas<LinhaUsuario> &ColunasUsuario()
{
    using L = LinhaUsuario;
    const QString simNao = QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    // clang-format off
    static const Colunas<L> c(
        QStringLiteral("TBUSUARIOS"),
        {
            {QStringLiteral("IDUSUARIO"), [](auto &l) -> auto & { return l.usuario.id; },
             QStringLiteral("TEXT COLLATE NOCASE PRIMARY KEY")},
            {QStringLiteral("COACESSO"), &L::acesso, QStringLiteral("TEXT")},
            {QStringLiteral("ICUSUADM"), [](auto &l) -> auto & { return l.usuario.administrador; }, simNao},
            {QStringLiteral("ICUSUBLOQ"), [](auto &l) -> auto & { return l.usuario.bloqueado; }, simNao},
        });
// clang-format on
return c;
}

} // namespace praxo::dados
