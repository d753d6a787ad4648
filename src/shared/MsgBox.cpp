/*
 * Shows messages, yes/no questions and text prompts through a replaceable seam. The default uses
 * QMessageBox and QInputDialog over the active window, after turning CR and CR LF line breaks into
 * LF. The free functions pick the icon and fold a cancelled prompt into an empty string.
 */
#include "shared/MsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QMessageBox>

namespace praxo {
namespace {

QWidget *parentWindow()
{
    // Null when no window of the application is active; the box then has no parent.
    return QApplication::activeWindow();
}

// Messages separate their lines with CR, LF or CR LF; the box wants LF.
QString linhas(QString texto)
{
    // CR LF is replaced first so the pair becomes one LF; replacing lone CRs first would turn each
    // pair into two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

class QtMsgBox final : public MsgBoxSeam {
public:
    void mostra(Icone icone, const QString &texto, const QString &titulo) override
    {
        QMessageBox box(parentWindow());
        box.setWindowTitle(titulo);
        box.setText(linhas(texto));
        switch (icone) {
        case Icone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
        case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
        case Icone::Exclamacao: box.setIcon(QMessageBox::Warning); break;
        case Icone::Critico: box.setIcon(QMessageBox::Critical); break;
        case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
    bool pergunta(const QString &texto, const QString &titulo, Icone icone) override
    {
        // Only Exclamacao gives the warning icon; any other icon shows the question mark.
        QMessageBox box(icone == Icone::Exclamacao ? QMessageBox::Warning : QMessageBox::Question, titulo,
                        linhas(texto), QMessageBox::NoButton, parentWindow());
        QAbstractButton *sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.exec();
        // Any answer other than the Sim button counts as false.
        return box.clickedButton() == sim;
    }
    std::optional<QString> entrada(const QString &prompt, const QString &titulo,
                                   const QString &padrao, bool senha) override
    {
        bool ok = false;
        const QString texto = QInputDialog::getText(parentWindow(), titulo, linhas(prompt),
                                                    senha ? QLineEdit::Password : QLineEdit::Normal,
                                                    padrao, &ok);
        // Cancel gives no value, which differs from an accepted empty text until InputBox folds
        // both into "".
        if (!ok)
            return std::nullopt;
        return texto;
    }
};

std::shared_ptr<MsgBoxSeam> &current()
{
    static std::shared_ptr<MsgBoxSeam> seam = std::make_shared<QtMsgBox>();
    return seam;
}

} // namespace

void setMsgBoxSeam(std::shared_ptr<MsgBoxSeam> seam)
{
    // A null seam restores the Qt boxes.
    current() = seam ? std::move(seam) : std::make_shared<QtMsgBox>();
}

MsgBoxSeam &msgBoxSeam() { return *current(); }

// Each wrapper fixes the icon: information, warning, critical or none. The questions use the
// question mark or, in MsgSimNaoAviso, the warning icon.
void MsgInfo(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Informacao, texto, titulo); }
void MsgExclamacao(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Exclamacao, texto, titulo); }
void MsgCritico(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Critico, texto, titulo); }
void MsgSemIcone(const QString &texto, const QString &titulo) { msgBoxSeam().mostra(Icone::Nenhum, texto, titulo); }
bool MsgSimNao(const QString &texto, const QString &titulo) { return msgBoxSeam().pergunta(texto, titulo, Icone::Pergunta); }
bool MsgSimNaoAviso(const QString &texto, const QString &titulo)
{
    return msgBoxSeam().pergunta(texto, titulo, Icone::Exclamacao);
}

QString InputBox(const QString &prompt, const QString &titulo, const QString &padrao, bool senha)
{
    return msgBoxSeam().entrada(prompt, titulo, padrao, senha).value_or(QString());
}

} // namespace praxo
