/*
 * These are the real Qt implementations of the message-box and file-dialog seams, registered as
 * the defaults by InstalaDialogosPadrao. Every dialog is parented to the application's active
 * window at the moment it opens and runs modally with exec. Its outcome is turned into the seam's
 * terms: a Sim click gives true, a cancelled input gives nullopt, and a cancelled file dialog
 * gives an empty path.
 */
#include "comum/ui/DialogosPadrao.h"

#include "comum/ui/FileDialog.h"
#include "comum/ui/MsgBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace praxo::inline comum::inline ui {
namespace {

// It may be null when no window of the program is active; the box then has no parent.
QWidget *parentWindow() { return QApplication::activeWindow(); }

// Messages separate their lines with CR, LF or CR LF; the box wants LF.
QString linhas(QString texto)
{
    // CR LF is replaced before lone CR; otherwise "\r\n" would become two line feeds.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QMessageBox::Icon iconeQt(Icone icone)
{
    switch (icone) {
    case Icone::Nenhum: return QMessageBox::NoIcon;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Exclamacao: return QMessageBox::Warning;
    case Icone::Critico: return QMessageBox::Critical;
    case Icone::Pergunta: break;
    }
    // Pergunta, and any value outside the listed cases, shows the question icon.
    return QMessageBox::Question;
}

class QtMsgBox final : public MsgBoxSeam {
public:
    void mostra(Icone icone, const QString &texto, const QString &titulo) override
    {
        QMessageBox box(iconeQt(icone), titulo, linhas(texto), QMessageBox::Ok, parentWindow());
        box.exec();
    }
    bool pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao padrao) override
    {
        QMessageBox box(iconeQt(icone), titulo, linhas(texto), QMessageBox::NoButton, parentWindow());
        QPushButton *sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton *nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        // Enter presses the button the caller named: Sim unless Nao was asked for.
        box.setDefaultButton(padrao == BotaoPadrao::Nao ? nao : sim);
        // Esc or closing the box makes Não the clicked button, so the answer is false.
        box.setEscapeButton(nao);
        box.exec();
        return box.clickedButton() == sim;
    }
    std::optional<QString> entrada(const QString &prompt, const QString &titulo, const QString &padrao,
                                   bool senha) override
    {
        bool ok = false;
        const QString texto = QInputDialog::getText(parentWindow(), titulo, linhas(prompt),
                                                    senha ? QLineEdit::Password : QLineEdit::Normal, padrao, &ok);
        // Cancel gives nullopt, while an accepted empty text gives "".
        if (!ok)
            return std::nullopt;
        return texto;
    }
};

class QtFileDialog final : public FileDialogSeam {
public:
    QString escolhe(const DialogoArquivo &d) override
    {
        QFileDialog dlg(QApplication::activeWindow(), d.titulo, d.pastaInicial, FiltroQt(d.filtro));
        dlg.setAcceptMode(d.tipo == DialogoArquivo::Tipo::Abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(d.arquivoDeveExistir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!d.extensaoPadrao.isEmpty())
            dlg.setDefaultSuffix(QString(d.extensaoPadrao).remove('*').remove('.'));
        if (!d.nomeInicial.isEmpty())
            dlg.selectFile(d.nomeInicial);
        // Cancel, or no file selected, gives the empty path that the seam uses for a cancelled
        // dialog.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return dlg.selectedFiles().constFirst();
    }
};

} // namespace

void InstalaDialogosPadrao()
{
    setMsgBoxPadrao(std::make_shared<QtMsgBox>());
    // Because this goes through setFileDialogPadrao, a seam set earlier with setFileDialogSeam
    // stays the current one.
    setFileDialogPadrao(std::make_shared<QtFileDialog>());
}

} // namespace praxo::inline comum::inline ui
