// The clerk's keyboard in the windows: keys typed at a clerk's pace after a
// refused one.
#include "sacados/ui/frmCadSacado.h"
#include "shared/Banco.h"
#include "shared/Sistema.h"
#include "shared/ui/Janelas.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Escalar.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"
#include "title_maintenance/ui/frmmovimanual.h"
#include "titulos/BaseTitulos.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The working cedente of the title tests with payer SAC1; the notice on
// discounts 2 and 3 switched off, as a clerk who answered it once has it.
void baseDeTitulos()
{
    QFile alerta(CaminhoPrograma(QStringLiteral("Alerta.dat")));
    if (alerta.open(QIODevice::WriteOnly))
        alerta.write("1\r\n");
    alerta.close();
    const int seq = cedenteComParametros();
    // The delivery forms that start-up writes.
    const char *entregas[] = {"Cedente", "TALVO via correio", "TALVO via agência", "TALVO via e-mail"};
    for (int i = 0; i < 4; ++i)
        db::exec(db::banco(), "INSERT INTO tabEntregaBloqueto (sentrCodigo, sentrDescr) VALUES (?, ?)",
                 {QString::number(i), QString::fromUtf8(entregas[i])});
    Base().noCedente(seq).sacado(QStringLiteral("SAC1"), QStringLiteral("SACADO UM"));
}

// The window in front, its box `nome` with the focus, as the clerk has it (the
// caller checks that the box took it).
QLineEdit *focaCaixa(QWidget *janela, const char *nome)
{
    QApplication::setActiveWindow(janela);
    auto *caixa = controle<QLineEdit>(janela, nome);
    caixa->setFocus();
    return caixa;
}

enum class Janela { Titulos, MensagensTitulo, Sacados, SerieSacado, MovimentoManual };

QWidget *abre(Janela j)
{
    switch (j) {
    case Janela::Titulos:
        return Filha<frmCadTitulos>();
    case Janela::MensagensTitulo: {
        frmCadTitulos *t = Filha<frmCadTitulos>();
        controle<QPushButton>(t, "cmdMensagens")->click();
        return t;
    }
    case Janela::Sacados:
        return Filha<frmCadSacado>();
    case Janela::SerieSacado: {
        frmCadSacado *s = Filha<frmCadSacado>();
        controle<QCheckBox>(s, "chkCadSerie")->setChecked(true);
        return s;
    }
    case Janela::MovimentoManual:
        return Filha<frmmovimanual>();
    }
    return nullptr;
}

struct CasoDigitacao {
    const char *nome;
    Janela janela;
    const char *caixa;
    const char *digitado; // as the clerk types it, key after key
    const char *texto;    // what the box holds then
    const char *aviso;    // the notice of the refused key ("" when no key was refused)
};

const std::vector<CasoDigitacao> kDigitacao = {
    {"valor do título com milhares", Janela::Titulos, "mskValDoc", "5.000,00", "5.000,00", ""},
    {"valor do título com ponto decimal", Janela::Titulos, "mskValDoc", "1234.5", "1234.5", ""},
    {"letra no valor do título", Janela::Titulos, "mskValDoc", "12x34,5", "1234,5",
     "Este campo aceita apenas NÚMEROS !"},
    {"abatimento com milhares", Janela::Titulos, "mskAbatimento", "1.000,50", "1.000,50", ""},
    {"% na mensagem do título", Janela::MensagensTitulo, "txtMens1", "Multa de 2% ao dia", "Multa de 2 ao dia",
     "Caracter inválido."},
    {"acento no nome do sacado", Janela::Sacados, "txtNomeRS", "João Silva", "Joo Silva", "Caracter inválido."},
    {"valor do sacado com milhares", Janela::SerieSacado, "mskValor", "1.234,56", "1.234,56", ""},
    {"valor pago com milhares", Janela::MovimentoManual, "mskVrPagto", "2.500,00", "2.500,00", ""},
};

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fechaPendentes(); }

    // A refused key never changes what the keys typed after it make: its notice
    // shows under the box, without a box that would take the keyboard, and the
    // focus stays in the box; the amounts take the point between thousands.
    void teclaRecusadaNaoMudaAsSeguintes_data() { LinhasDosCasos(kDigitacao); }
    void teclaRecusadaNaoMudaAsSeguintes()
    {
        QFETCH(int, i);
        const CasoDigitacao &caso = kDigitacao[i];
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        QWidget *janela = abre(caso.janela);
        QLineEdit *caixa = focaCaixa(janela, caso.caixa);
        QCOMPARE(QApplication::focusWidget(), caixa);
        caixa->clear();
        amb.msg->limpa();
        Escriturario escriturario(*amb.msg);
        escriturario.digita(QString::fromUtf8(caso.digitado));
        QCOMPARE(caixa->text(), QString::fromUtf8(caso.texto));
        QCOMPARE(QApplication::focusWidget(), caixa);
        QCOMPARE(AvisoDeTecla(), QString::fromUtf8(caso.aviso));
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->textos().join('|')));
    }

    // The title's value as typed is the value saved: 5.000,00 is R$ 5.000,00, and
    // "1234.5" (a point where the comma goes) is refused on save, not R$ 1.234,00.
    void valorDigitadoEOValorGravado()
    {
        Ambiente amb;
        amb.abreBases();
        baseDeTitulos();
        frmCadTitulos *j = Filha<frmCadTitulos>();
        j->CarregaSacado(QStringLiteral("SAC1"), QStringLiteral("SACADO UM"));
        controle<QLineEdit>(j, "mskDtVcto")->setText(QStringLiteral("10/01/2027"));
        Escriturario escriturario(*amb.msg);
        focaCaixa(j, "mskValDoc");
        escriturario.digita(QStringLiteral("5.000,00"));
        j->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Título gravado com sucesso!")});
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE stituNumDoc = ?"),
                             {QStringLiteral("00000000042")})
                     .toDouble(),
                 5000.0);

        amb.msg->limpa();
        j->CarregaSacado(QStringLiteral("SAC1"), QStringLiteral("SACADO UM"));
        controle<QLineEdit>(j, "mskDtVcto")->setText(QStringLiteral("10/01/2027"));
        QLineEdit *valor = focaCaixa(j, "mskValDoc");
        escriturario.digita(QStringLiteral("1234.5"));
        j->Gravar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Valor inválido: \"1234.5\".")});
        QCOMPARE(valor->text(), QStringLiteral("1234.5"));
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos")).toInt(), 1);
    }

};

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
