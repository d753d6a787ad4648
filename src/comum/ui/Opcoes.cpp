/*
 * Walks a window and every widget under it. A parent's own ungrouped exclusive radio buttons go
 * into one exclusive QButtonGroup owned by that parent, but only when ungrouped ones also sit
 * deeper under it.
 */
#include "comum/ui/Opcoes.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>

namespace praxo::inline comum::inline ui {

namespace {

bool exclusivaSemGrupo(const QRadioButton *b) { return b->autoExclusive() && !b->group(); }

} // namespace

void AgrupaOpcoes(QWidget *janela)
{
    if (!janela)
        return;
    QList<QWidget *> pais{janela};
    pais += janela->findChildren<QWidget *>();
    for (QWidget *pai : std::as_const(pais)) {
        QList<QRadioButton *> proprias;
        for (QRadioButton *b : pai->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (exclusivaSemGrupo(b))
                proprias << b;
        if (proprias.isEmpty())
            continue;
        // Only parents with nested ungrouped options change; a flat set keeps Qt's exclusivity by
        // parent.
        const QList<QRadioButton *> todas = pai->findChildren<QRadioButton *>();
        const bool aninhadas = std::any_of(todas.cbegin(), todas.cend(), [pai](const QRadioButton *b) {
            return b->parentWidget() != pai && exclusivaSemGrupo(b);
        });
        if (!aninhadas)
            continue;
        auto *grupo = new QButtonGroup(pai);
        grupo->setExclusive(true);
        // Once grouped, the buttons have a group, so a later call skips them and adds no second
        // group.
        for (QRadioButton *b : std::as_const(proprias))
            grupo->addButton(b);
    }
}

} // namespace praxo::inline comum::inline ui
