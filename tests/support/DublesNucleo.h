#pragma once
// Test doubles of the core's seams (message boxes, file dialogs, shell): they
// record what the program showed and answer with what the test scripted. No
// widget: the window doubles are in support/Dubles.h.
#include "shared/FileDialog.h"
#include "shared/MsgBox.h"
#include "shared/Sistema.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace praxo::teste {

struct Mensagem {
    Icone icone;
    QString texto;
    QString titulo;
    BotaoPadrao padrao = BotaoPadrao::Sim; // of a question
};

class MsgBoxRoteiro : public MsgBoxSeam {
public:
    void mostra(Icone icone, const QString &texto, const QString &titulo) override;
    bool pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao padrao) override;
    std::optional<QString> entrada(const QString &prompt, const QString &titulo, const QString &padrao,
                                   bool senha) override;

    // Scripted answers, used in order. A question without an answer fails the test.
    QQueue<bool> respostas;
    QQueue<std::optional<QString>> entradas;
    QList<Mensagem> mostradas; // every box, questions and input boxes included
    // Run when a message box shows (the test looks at the state at that moment).
    std::function<void()> aoMostrar;

    QStringList textos() const;
    QString ultimo() const { return mostradas.isEmpty() ? QString() : mostradas.last().texto; }
    void limpa() { mostradas.clear(); }
};

class FileDialogRoteiro : public FileDialogSeam {
public:
    QString escolhe(const DialogoArquivo &dialogo) override;
    QQueue<QString> respostas; // "" = cancel
    QList<DialogoArquivo> abertos;
};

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
