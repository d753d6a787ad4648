/*
 * The window-layer doubles record each message box, file dialog, modal dialog and print job the
 * program opens, then answer from queues the test filled beforehand, taken in order. An empty
 * queue logs a warning and gives the cancelling answer: false, no input, an empty path or a
 * rejected dialog. Print jobs are real PDF printers, counted from 1.
 */
#include "support/Dubles.h"

#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QtTest>

namespace praxo::teste {

void MsgBoxRoteiro::mostra(Icone icone, const QString &texto, const QString &titulo)
{
    mostradas.append({icone, texto, titulo});
    if (aoMostrar)
        aoMostrar();
}

bool MsgBoxRoteiro::pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao padrao)
{
    // A question also keeps its default button, so a test can check which one was preselected.
    mostradas.append({icone, texto, titulo, padrao});
    // The hook runs before the answer is dequeued, so it may still queue one.
    if (aoPerguntar)
        aoPerguntar();
    if (respostas.isEmpty()) {
        qWarning("unscripted question: %s", qPrintable(texto));
        return false;
    }
    return respostas.dequeue();
}

std::optional<QString> MsgBoxRoteiro::entrada(const QString &prompt, const QString &titulo, const QString &, bool)
{
    mostradas.append({Icone::Pergunta, prompt, titulo});
    if (entradas.isEmpty()) {
        qWarning("unscripted input box: %s", qPrintable(prompt));
        return std::nullopt;
    }
    return entradas.dequeue();
}

QStringList MsgBoxRoteiro::textos() const
{
    QStringList l;
    for (const Mensagem &m : mostradas)
        l << m.texto;
    return l;
}

QString FileDialogRoteiro::escolhe(const DialogoArquivo &dialogo)
{
    abertos.append(dialogo);
    if (respostas.isEmpty()) {
        qWarning("unscripted file dialog");
        return {};
    }
    return respostas.dequeue();
}

std::unique_ptr<QPrinter> ImpressoraRoteiro::abre(const QString &nomeTrabalho, QPageLayout::Orientation orientacao,
                                                  bool)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(nomeTrabalho);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientacao);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(NovoArquivoPdf(nomeTrabalho));
    // The count rises before the hook, so the first job passes 1.
    ++trabalhos;
    if (aoAbrir)
        aoAbrir(trabalhos);
    return printer;
}

int ModalRoteiro::trata(QDialog &dialogo)
{
    abertos << dialogo.windowTitle();
    if (respostas.isEmpty()) {
        qWarning("unscripted modal dialog: %s", qPrintable(dialogo.windowTitle()));
        return QDialog::Rejected;
    }
    // The handler's return value becomes the dialog's result code.
    return respostas.dequeue()(dialogo);
}

void ModalRoteiro::executa(std::function<void(QDialog &)> age)
{
    respostas << [age = std::move(age)](QDialog &d) {
        // The handler starts once the dialog's own event loop runs.
        QTimer::singleShot(0, &d, [dialogo = QPointer<QDialog>(&d), age] {
            dialogo->activateWindow();
            if (QTest::qWaitForWindowActive(dialogo))
                age(*dialogo);
            else
                QTest::qFail("o diálogo não ficou ativo", __FILE__, __LINE__);
            // QPointer turns null if age destroyed the dialog; one left visible is rejected, which
            // ends exec.
            if (dialogo && dialogo->isVisible())
                dialogo->done(QDialog::Rejected);
        });
        // The zero-delay timer fires inside this event loop, once the dialog shows.
        return d.exec();
    };
}

} // namespace praxo::teste
