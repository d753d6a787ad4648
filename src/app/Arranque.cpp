#include "app/Arranque.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Inicializacao.h"
#include "sistema/Sessao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace praxo::app {

namespace {

// While the start waits for another workstation to let a database go: a small
// window says so, naming the file, and the events run at each pause of the
// wait (the window draws, the clerk sees the program working); it goes once
// the wait is over.
void avisaEspera(const QString &arquivo)
{
    static QPointer<QLabel> aviso;
    if (arquivo.isEmpty()) {
        delete aviso;
        return;
    }
    if (!aviso) {
        aviso = new QLabel;
        aviso->setObjectName(QStringLiteral("lblAguardandoOutraEstacao"));
        aviso->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        aviso->setWindowTitle(kTituloAplicacao);
        aviso->setMargin(16);
    }
    // A screen reader hears the whole text, the file included.
    const QString texto = sistema::MsgAguardandoOutraEstacao(arquivo);
    if (aviso->text() != texto) {
        aviso->setText(texto);
        aviso->setAccessibleName(texto);
        aviso->adjustSize();
    }
    if (!aviso->isVisible())
        aviso->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// No Banco.bin: the database is chosen, Banco.bin written, and the program ends.
void configura()
{
    if (!Conduz([](const Respostas &) { return sistema::Inicializacao::PreparaBaseNova(); }))
        return;
    const QString escolhido = EscolheArquivo(sistema::Inicializacao::DialogoConfiguracao());
    if (escolhido.trimmed().isEmpty())
        return;
    Conduz([&](const Respostas &) { return sistema::Inicializacao::ConcluiConfiguracao(escolhido); });
}

// A damaged database: the last good copy takes its place, and the program ends.
void substituiDanificado()
{
    const QString escolhido = EscolheArquivo(sistema::Inicializacao::DialogoCopiaValida());
    if (escolhido.trimmed().isEmpty())
        return;
    Conduz([&](const Respostas &) {
        return sistema::Inicializacao::SubstituiBanco(sistema::sessao().caminhoBanco(), escolhido, avisaEspera);
    });
}

} // namespace

bool IniciaPrograma()
{
    // Every end but the done one ends the program: main() returns without
    // running the event loop (a second instance too, before it touches anything).
    sistema::Inicializacao inicio(avisaEspera);
    const auto pronta = Conduz([&](const Respostas &r) { return inicio.executa(r); },
                               [](sistema::PassoInicio passo) {
                                   switch (passo) {
                                   case sistema::PassoInicio::Nenhum: return;
                                   case sistema::PassoInicio::Configuracao: configura(); return;
                                   case sistema::PassoInicio::CopiaValida: substituiDanificado(); return;
                                   }
                               });
    return pronta.has_value();
}

} // namespace praxo::app
