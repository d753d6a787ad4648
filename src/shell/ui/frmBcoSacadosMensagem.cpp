#include "shell/ui/frmBcoSacadosMensagem.h"

#include "shared/ui/Janelas.h"
#include "shared/ui/Janelas.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace praxo {

frmBcoSacadosMensagem::frmBcoSacadosMensagem()
{
    setObjectName(QStringLiteral("frmBcoSacadosMensagem"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ocorrência de Erros"));
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        setWindowIcon(principal->widget()->windowIcon());
    txtOcorrenciaErros = new QPlainTextEdit(this);
    txtOcorrenciaErros->setObjectName(QStringLiteral("txtOcorrenciaErros"));
    txtOcorrenciaErros->setReadOnly(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    txtOcorrenciaErros->setFont(f);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(txtOcorrenciaErros);
    setFixedSize(512, 151); // 7680 x 2265 twips
}

frmBcoSacadosMensagem *frmBcoSacadosMensagem::janela()
{
    return Unica<frmBcoSacadosMensagem>();
}

frmBcoSacadosMensagem *frmBcoSacadosMensagem::aberta() { return FilhaAberta<frmBcoSacadosMensagem>(); }

void frmBcoSacadosMensagem::acrescenta(const QString &linha)
{
    QString l = linha;
    while (l.endsWith(QLatin1Char('\n')) || l.endsWith(QLatin1Char('\r')))
        l.chop(1);
    txtOcorrenciaErros->appendPlainText(l);
}

void frmBcoSacadosMensagem::limpa() { txtOcorrenciaErros->clear(); }

void frmBcoSacadosMensagem::mostraOuDescarrega()
{
    if (txtOcorrenciaErros->toPlainText().isEmpty()) {
        delete this;
        return;
    }
    if (JanelaAberta(objectName()) == this)
        AtivaFilha(this);
    else
        MostraNovaFilha(this);
}

} // namespace praxo
