#pragma once
// Test doubles of the core's seams (the shell): they record what the program
// asked for and answer with what the test scripted. No widget: the doubles of
// the window layer (message boxes, file dialogs, ...) are in support/Dubles.h.
#include "comum/Sistema.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace praxo::teste {

class ShellRegistro : public ShellSeam {
public:
    bool abreDocumento(const QString &caminho) override;
    bool iniciaPrograma(const QString &programa, const QStringList &argumentos, bool minimizado) override;
    QStringList documentos;
    QStringList programas;
    QList<QStringList> argumentos; // of each program started
    bool resultado = true;
};

} // namespace praxo::teste
