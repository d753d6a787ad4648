#include "shared/Atividade.h"

#include "shared/AppState.h"
#include "shared/Banco.h"
#include "shared/Sistema.h"

namespace praxo {

void GravaAtividade(const QString &codigo, const QString &texto)
{
    const QDateTime agora = Agora();
    const QString usuario = app().gUsuario.isEmpty() ? QStringLiteral(" ") : app().gUsuario;
    db::exec(db::principal(),
             QStringLiteral("INSERT INTO tbatividades (DTATIVIDADE,HRATIVIDADE,NUATIVIDADE,IDUSUARIO,OBATIVIDADE) "
                            "VALUES (?,?,?,?,?)"),
             {agora.date().toString(Qt::ISODate), agora.toString(QStringLiteral("HH:mm")), codigo, usuario,
              texto.left(80)});
}

} // namespace praxo
