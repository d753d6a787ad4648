#include "comum/ui/Conduz.h"

namespace praxo::inline comum::inline ui {

void Mostra(const Aviso &aviso)
{
    switch (aviso.icone) {
    case Icone::Nenhum: MsgSemIcone(aviso.texto); break;
    case Icone::Exclamacao: MsgExclamacao(aviso.texto); break;
    case Icone::Critico: MsgCritico(aviso.texto); break;
    case Icone::Informacao:
    case Icone::Pergunta: MsgInfo(aviso.texto); break;
    }
}

} // namespace praxo::inline comum::inline ui
