#pragma once
// An item of a sorted list widget that takes its place by its text as a clerk
// reads it (comum/OrdemAlfabetica.h), not by the characters' codes.
#include "comum/OrdemAlfabetica.h"

#include <QListWidgetItem>

namespace praxo::inline comum::inline ui {

class ItemAlfabetico : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &outro) const override { return ComparaAlfabetica(text(), outro.text()) < 0; }
    QListWidgetItem *clone() const override { return new ItemAlfabetico(*this); }
};

} // namespace praxo::inline comum::inline ui
