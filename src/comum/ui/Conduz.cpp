/*
 * Mostra maps each Icone to its message box. Preenche writes a rule's text into whichever kind of
 * widget it is given.
 */
#include "comum/ui/Conduz.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace praxo::inline comum::inline ui {

void Mostra(const Aviso &aviso)
{
    // An empty title falls back to the program's title.
    const QString titulo = aviso.titulo.isEmpty() ? kTituloAplicacao : aviso.titulo;
    switch (aviso.icone) {
    case Icone::Nenhum: MsgSemIcone(aviso.texto, titulo); break;
    case Icone::Exclamacao: MsgExclamacao(aviso.texto, titulo); break;
    case Icone::Critico: MsgCritico(aviso.texto, titulo); break;
    case Icone::Informacao:
    // A question has no box of its own here and shows as information.
    case Icone::Pergunta: MsgInfo(aviso.texto, titulo); break;
    }
}

void Preenche(QWidget *caixa, const QString &texto)
{
    // A combo that is not editable, any other widget kind, or nullptr is left unchanged.
    if (auto *e = qobject_cast<QLineEdit *>(caixa))
        e->setText(texto);
    else if (auto *c = qobject_cast<QComboBox *>(caixa); c && c->isEditable())
        c->setEditText(texto);
    else if (auto *b = qobject_cast<QAbstractButton *>(caixa))
        b->setChecked(true);
}

} // namespace praxo::inline comum::inline ui
