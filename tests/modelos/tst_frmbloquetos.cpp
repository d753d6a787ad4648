// The special-models window: the title list and its check marks, saving and
// loading through the boxes, a failed save (log, no success, boxes kept), the
// invoice's product lines across a change of title, a refusal shown on another
// tab against the clerk leaving a tab, Enter moves from the boxes' table, and
// the menu entry.
#include "comum/ui/Janelas.h"
#include "comum/ui/frmMens.h"
#include "dados/Base.h"
#include "modelos/RegrasModelos.h"
#include "modelos/ui/frmBloquetos.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/OutraEstacao.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <vector>

using namespace praxo;
using praxo::modelos::Caixa;
using namespace praxo::teste;

namespace {

void marca(QListWidget *l, int linha, bool marcada = true)
{
    l->item(linha)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

qint64 conta(const char *tabela)
{
    return dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
        .toLongLong();
}

using Textos = QList<std::pair<Caixa, const char *>>;

// A save refused: on the page of the model at that position of the list, the
// page's valid texts with one box changed, saved. On a later tab (aba > 0) the
// page's data are saved first and that tab is shown; a product line is saved
// once the invoice was. The message shown and the box the focus is on.
struct CasoRecusa {
    const char *nome;
    int modelo;
    int aba;
    bool produto;
    Caixa caixa;
    const char *texto;
    const char *mensagem;
    Caixa foco;
};

const std::vector<CasoRecusa> kRecusas = {
    {"condomínio sem nome", 0, 0, false, Caixa::txtCondominio, "", "O nome do condomínio deve ser preenchido.",
     Caixa::txtCondominio},
    {"condomínio com CNPJ errado", 0, 0, false, Caixa::mskCnpjCond, "11222333000182", "O CNPJ é inválido.",
     Caixa::mskCnpjCond},
    {"prédio com tabulação", 0, 0, false, Caixa::txtPredio, "Torre\tNorte",
     "O campo Nome Prédio contém um caractere de controle (tabulação), que não pode ser gravado. Apague-o e grave "
     "novamente.",
     Caixa::txtPredio},
    // What the bank's Y record cannot carry, pasted past the key filters.
    {"condomínio com Ł", 0, 0, false, Caixa::txtCondominio, "ŁÓDŹ",
     "O campo Condomínio contém o caractere \"Ł\", que não existe no conjunto de caracteres do banco. Apague-o ou "
     "troque-o e grave novamente.",
     Caixa::txtCondominio},
    {"DDD do condomínio com letra", 0, 0, false, Caixa::TXTDDD, "8I", "O campo DDD aceita apenas números.",
     Caixa::TXTDDD},
    {"fone do condomínio com letras", 0, 0, false, Caixa::txtFoneCond, "3333-ABCD",
     "O campo Fone aceita apenas números.", Caixa::txtFoneCond},
    {"nota com valor negativo", 1, 0, false, Caixa::mskValNF, "-5,00",
     "O campo Valor Total NF não aceita valor negativo.", Caixa::mskValNF},
    {"DDD do cliente com letra", 1, 0, false, Caixa::txtFoneNF, "O81", "O campo DDD do cliente aceita apenas números.",
     Caixa::txtFoneNF},
    {"telefone do cliente com letras", 1, 0, false, Caixa::txtFoneCli, "33334444X",
     "O campo Telefone Cliente aceita apenas números.", Caixa::txtFoneCli},
    {"produto com preço unitário negativo", 1, 1, true, Caixa::txtPrUni, "-1,00",
     "O campo Pr. Unitário não aceita valor negativo.", Caixa::txtPrUni},
    {"produto com total negativo", 1, 1, true, Caixa::txtPrTot, "-3,00", "O campo Pr. total não aceita valor negativo.",
     Caixa::txtPrTot},
    {"seguro com valor negativo", 3, 0, false, Caixa::mskSegValor, "-7,50", "O campo Valor não aceita valor negativo.",
     Caixa::mskSegValor},
    {"carência com Ł", 3, 1, false, Caixa::txtCarencia1, "30 dni Łódź",
     "O campo Descrição Tarifa 1 contém o caractere \"Ł\", que não existe no conjunto de caracteres do banco. "
     "Apague-o ou troque-o e grave novamente.",
     Caixa::txtCarencia1},
    {"DDD da escola com letra", 4, 0, false, Caixa::txtdddEscola, "1I", "O campo DDD aceita apenas números.",
     Caixa::txtdddEscola},
    {"fone da escola com letras", 4, 0, false, Caixa::txtFone, "SEM FONE", "O campo Fone aceita apenas números.",
     Caixa::txtFone},
    {"aluno com código C1", 4, 0, false, Caixa::txtNomAlu, "Ana\u0085Maria",
     "O campo Nome do Aluno contém um caractere de controle (código 133), que não pode ser gravado. Apague-o e grave "
     "novamente.",
     Caixa::txtNomAlu},
    {"locador com emoji", 5, 0, false, Caixa::txtLocador, "Lar \U0001F3E0",
     "O campo Locador contém o caractere \"\U0001F3E0\", que não existe no conjunto de caracteres do banco. Apague-o "
     "ou troque-o e grave novamente.",
     Caixa::txtLocador},
    {"nota com valor zero", 1, 0, false, Caixa::mskValNF, "0,00", "Campo valor deve ser diferente de zero.",
     Caixa::mskValNF},
    {"nota sem inscrição estadual", 1, 0, false, Caixa::txtIE, "", "Campo inscrição estadual deve ser preenchido.",
     Caixa::txtIE},
    {"produto com quantidade zero", 1, 1, true, Caixa::txtQtde, "0", "A quantidade deve ser diferente de zero.",
     Caixa::txtQtde},
    {"produto sem preço total", 1, 1, true, Caixa::txtPrTot, "", "O campo preço total deve ser preenchido.",
     Caixa::txtPrTot},
    {"seguro vencendo em 2100", 3, 0, false, Caixa::mskSegVencimento, "01012100", "Ano deve ser inferior a 2100.",
     Caixa::mskSegVencimento},
    {"seguro com quantidade não inteira", 3, 0, false, Caixa::mskSegQtde, "3,5", "Digite um número inteiro.",
     Caixa::mskSegQtde},
    {"beneficiário com percentual acima de 999,99", 3, 2, false, Caixa::txtPerc1, "1000",
     "O campo Percentual 1 deve ser um percentual (até 3 dígitos antes da vírgula e 2 depois).", Caixa::txtPerc1},
    {"escola sem matrícula", 4, 0, false, Caixa::txtMatricula, "", "A matrícula deve ser preenchida.",
     Caixa::txtMatricula},
    {"escola com 31 de abril", 4, 0, false, Caixa::mskData, "31042026", "Data inválida.", Caixa::mskData},
    {"locador com CPF errado", 5, 0, false, Caixa::mskCPFLoc, "52998224724", "O CPF é inválido.", Caixa::mskCPFLoc},
    {"imóvel sem locador", 5, 0, false, Caixa::txtLocador, "", "O Locador deve ser preenchido.", Caixa::txtLocador},
};

// Text typed on a later tab of the insurance or the invoice (its data saved first), then
// either a save from that tab refused for a box of the first tab (the refusal's message
// alone, the focus on that box, the later tab's text kept) or the clerk going back to the
// first tab himself (the warning of a tab left unsaved, the page cleared).
struct CasoAbaPosterior {
    const char *nome;
    int modelo;
    int aba;
    bool produto;
    Textos digitadas;
    Caixa invalida; // Caixa::Nenhuma: the clerk changes tab himself
    const char *texto;
    const char *mensagem;
};

const std::vector<CasoAbaPosterior> kAbasPosteriores = {
    {"carência digitada, contrato apagado",
     3,
     1,
     false,
     {{Caixa::txtCarencia1, "30 dias"}},
     Caixa::txtSegContrato,
     "",
     "O Contrato deve ser preenchido."},
    {"beneficiário digitado, vencimento inválido",
     3,
     2,
     false,
     {{Caixa::txtBen1, "Joao"}, {Caixa::txtPerc1, "100"}},
     Caixa::mskSegVencimento,
     "31022027",
     "A data de vencimento deve ser uma data válida."},
    {"produto digitado, código da nota com tabulação",
     1,
     1,
     true,
     {{Caixa::txtDisc, "Caneta"}, {Caixa::txtQtde, "2"}, {Caixa::txtPrUni, "1,50"}, {Caixa::txtPrTot, "3,00"}},
     Caixa::txtNota,
     "C\tD",
     "O campo Código da Nota contém um caractere de controle (tabulação), que não pode ser gravado. Apague-o e grave "
     "novamente."},
    {"seguro: o funcionário volta aos dados",
     3,
     1,
     false,
     {{Caixa::txtCarencia1, "30 dias"}},
     Caixa::Nenhuma,
     "",
     "Não foram gravadas informações de Carências e de Beneficiários para o Seguro. "},
    {"nota: o funcionário volta aos dados",
     1,
     1,
     true,
     {{Caixa::txtDisc, "Caneta"}},
     Caixa::Nenhuma,
     "",
     "Foi gravada uma Nota Fiscal e não foi acrescentado nenhum produto para Nota Fiscal. "},
};

// The valid texts of each model's page, by its position in the list.
Textos Validos(int modelo)
{
    const Textos condominio{{Caixa::txtCondominio, "Edificio Sol"}, {Caixa::mskCnpjCond, "11222333000181"}};
    const Textos nota{{Caixa::txtNF, "NF-A"}, {Caixa::mskValNF, "10,00"}, {Caixa::txtNota, "C"},
                      {Caixa::txtPraca, "P"}, {Caixa::txtIM, "1"},        {Caixa::txtIE, "2"}};
    const Textos seguro{{Caixa::txtSegContrato, "C1"},
                        {Caixa::mskSegDtInscr, "01012026"},
                        {Caixa::mskSegVencimento, "01012027"},
                        {Caixa::mskSegValor, "100"}};
    const Textos escola{{Caixa::txtNomAlu, "Ana"}, {Caixa::txtMatricula, "M1"}, {Caixa::mskData, "30042026"}};
    const Textos imobiliaria{{Caixa::mskCPFLoc, "52998224725"}, {Caixa::txtLocador, "Lar"}};
    switch (modelo) {
    case 0: return condominio;
    case 1: return nota;
    case 3: return seguro;
    case 4: return escola;
    default: return imobiliaria;
    }
}

} // namespace

class TstFrmBloquetos : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Base> base;

    void titulo(const char *seu, const char *modelo)
    {
        base->titulo(QString::fromLatin1(seu), Centavos(123456), [&](titulos::Titulo &t) {
            t.modelo = QString::fromLatin1(modelo);
            t.flagImp = true;
        });
    }
    modelos::ui::frmBloquetos *abre(int modelo)
    {
        auto *j = Filha<modelos::ui::frmBloquetos>();
        j->EscolheModelo(modelo);
        return j;
    }
    void digita(modelos::ui::frmBloquetos *j, const Textos &textos)
    {
        for (const auto &[caixa, texto] : textos)
            j->caixa(caixa)->setText(QString::fromUtf8(texto));
    }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        base = std::make_unique<Base>();
        base->cedente().comParametros().sacado("S1");
        sistema::sessao().cedente().defineSeq(base->seq());
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        base.reset();
        amb.reset();
    }

    void condominioGravaCarregaLimpa()
    {
        titulo("T1", "12");
        titulo("T2", "12");
        titulo("T3", "21");                                                             // another model: not listed
        base->titulo("T4", Centavos(100), [](titulos::Titulo &t) { t.modelo = "12"; }); // not printed: not listed
        modelos::ui::frmBloquetos *j = abre(0);
        QCOMPARE(j->modelo()->codigo, "12");
        QListWidget *l = j->lista();
        QCOMPARE(l->count(), 2);
        QCOMPARE(l->item(0)->text(),
                 QStringLiteral("T1               SACADO S1       31/12/2026          1.234,56 NÃO"));

        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "O título deve ser selecionado.");
        marca(l, 0);
        marca(l, 1);
        digita(j, {{Caixa::txtCondominio, "Edificio Sol"}, {Caixa::mskCnpjCond, "11222333000181"}});
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Gravação efetuada com sucesso!");
        QCOMPARE(conta("tabCondominio"), 2);
        QVERIFY(l->item(1)->text().endsWith(" SIM"));
        QVERIFY(j->caixa(Caixa::txtCondominio)->text().isEmpty());

        // One title checked alone shows its data; a second one clears the boxes.
        marca(j->lista(), 0);
        QCOMPARE(j->caixa(Caixa::txtCondominio)->text(), "Edificio Sol");
        QCOMPARE(j->caixa(Caixa::txtFoneCond)->text(), "0000000000");
        QCOMPARE(j->caixa(Caixa::mskCnpjCond)->text(), "11.222.333/0001-81");
        marca(j->lista(), 1);
        QVERIFY(j->caixa(Caixa::txtCondominio)->text().isEmpty());
        marca(j->lista(), 1, false);
        QCOMPARE(j->caixa(Caixa::txtCondominio)->text(), "Edificio Sol");

        j->Excluir();
        QCOMPARE(amb->msg->ultimo(), "Exclusão efetuada com sucesso");
        QCOMPARE(conta("tabCondominio"), 1);
    }

    // A save the database refuses: the log names the title, no success message, the boxes keep what was typed.
    void falhaMostraLogSemSucesso()
    {
        titulo("T1", "21");
        dados::exec(dados::base(),
                    "CREATE TRIGGER recusa BEFORE INSERT ON tabEscolas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        modelos::ui::frmBloquetos *j = abre(4);
        QCOMPARE(j->modelo()->codigo, "21");
        marca(j->lista(), 0);
        digita(j, {{Caixa::txtNomAlu, "Ana"}, {Caixa::txtMatricula, "M1"}, {Caixa::mskData, "31/04/2026"}});
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Data inválida.");
        QCOMPARE(j->focusWidget(), j->caixa(Caixa::mskData));
        digita(j, {{Caixa::mskData, "30/04/2026"}});
        amb->msg->limpa();
        j->Gravar();
        QVERIFY(amb->msg->textos().isEmpty());
        QVERIFY(FilhaAberta<frmMens>());
        QVERIFY(FilhaAberta<frmMens>()->texto().startsWith("T1               SACADO S1        Erro: "));
        QCOMPARE(j->caixa(Caixa::txtNomAlu)->text(), "Ana");
        QCOMPARE(j->lista()->item(0)->checkState(), Qt::Checked);
        QCOMPARE(conta("tabEscolas"), 0);
    }

    // The insurance's waiting periods: none typed means nothing saved and no success.
    void seguroSemCarencia()
    {
        titulo("T1", "19");
        modelos::ui::frmBloquetos *j = abre(3);
        marca(j->lista(), 0);
        digita(j, {{Caixa::txtSegContrato, "C1"},
                   {Caixa::mskSegDtInscr, "01012026"},
                   {Caixa::mskSegVencimento, "01012027"},
                   {Caixa::mskSegValor, "100"}});
        amb->msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(j->abas()->currentIndex(), 1);
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Cadastre uma carência.");
        QCOMPARE(conta("tabCarencia"), 0);
        digita(j, {{Caixa::txtCarencia2, "30 dias"}});
        amb->msg->respostas.enqueue(false);
        j->Gravar();
        QCOMPARE(conta("tabCarencia"), 1);
    }

    // A product line picked for a change, then another title checked: the change mode ends
    // and the other title's line is new; the first title's lines stay as they were.
    void produtoAposTrocarTitulo()
    {
        titulo("A", "13");
        titulo("B", "13");
        modelos::ui::frmBloquetos *j = abre(1);
        QTabWidget *abas = j->abas();
        QVERIFY(!abas->isTabEnabled(1));
        const auto notaDe = [&](int linha, const char *nf) {
            for (int i = 0; i < j->lista()->count(); ++i)
                marca(j->lista(), i, i == linha);
            digita(j, {{Caixa::txtNF, nf},
                       {Caixa::mskValNF, "10,00"},
                       {Caixa::txtNota, "C"},
                       {Caixa::txtPraca, "P"},
                       {Caixa::txtIM, "1"},
                       {Caixa::txtIE, "2"}});
            j->Gravar();
            QCOMPARE(amb->msg->ultimo(), "Gravação da Nota Fiscal efetuada com sucesso!\rGravar Produtos.");
            QCOMPARE(abas->currentIndex(), 1);
        };
        notaDe(0, "NF-A");
        digita(j, {{Caixa::txtDisc, "Caneta"}, {Caixa::txtQtde, "2"}, {Caixa::txtPrUni, "1,50"}});
        QCOMPARE(j->caixa(Caixa::txtPrTot)->text(), QString()); // proposed only as typed
        digita(j, {{Caixa::txtPrTot, "3,00"}});
        j->GravarProduto();
        digita(
            j,
            {{Caixa::txtDisc, "Caneta"}, {Caixa::txtQtde, "2"}, {Caixa::txtPrUni, "1,50"}, {Caixa::txtPrTot, "3,00"}});
        j->GravarProduto();
        auto *grade = j->findChild<QTableWidget *>("GRDProd");
        QCOMPARE(grade->rowCount(), 2);
        j->AlteraProduto(1);
        QCOMPARE(j->caixa(Caixa::txtDisc)->text(), "Caneta");

        abas->setCurrentIndex(0);
        notaDe(1, "NF-B"); // the title changes
        digita(
            j,
            {{Caixa::txtDisc, "Lapis"}, {Caixa::txtQtde, "1"}, {Caixa::txtPrUni, "0,50"}, {Caixa::txtPrTot, "0,50"}});
        j->GravarProduto();
        const auto descricoes = [](const char *seu) {
            QStringList d;
            QSqlQuery q = dados::exec(dados::base(),
                                      "SELECT DircrimacaoProd FROM tabCompNFSimilar WHERE SeuNumero = ? "
                                      "ORDER BY rowid",
                                      {QString::fromLatin1(seu)});
            while (q.next())
                d << q.value(0).toString();
            return d;
        };
        QCOMPARE(descricoes("A"), QStringList({"Caneta", "Caneta"}));
        QCOMPARE(descricoes("B"), QStringList({"Lapis"}));
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->item(0, 3)->text(), "0,50");
    }

    // The total proposed as the unit price is typed; a price whose total would pass
    // 13 digits of reais is refused under the box and the key that made it taken
    // back, the keys typed after it acting on the price as it was.
    void totalPropostoAoDigitar()
    {
        titulo("A", "13");
        modelos::ui::frmBloquetos *j = abre(1);
        marca(j->lista(), 0, true);
        digita(j, {{Caixa::txtNF, "NF-A"},
                   {Caixa::mskValNF, "10,00"},
                   {Caixa::txtNota, "C"},
                   {Caixa::txtPraca, "P"},
                   {Caixa::txtIM, "1"},
                   {Caixa::txtIE, "2"}});
        j->Gravar(); // the invoice saved, its products' tab opens
        amb->msg->limpa();
        QLineEdit *preco = j->caixa(Caixa::txtPrUni);
        QLineEdit *total = j->caixa(Caixa::txtPrTot);
        digita(j, {{Caixa::txtQtde, "1000"}});
        preco->setFocus();
        QTest::keyClicks(preco, "1,5");
        QCOMPARE(preco->text(), QStringLiteral("1,5"));
        QCOMPARE(total->text(), QStringLiteral("1500,00"));
        preco->clear();
        QTest::keyClicks(preco, "9999999999");
        QCOMPARE(AvisoDeTecla(), QString());
        QCOMPARE(preco->text(), QStringLiteral("9999999999"));
        preco->clear();
        QTest::keyClicks(preco, "99999999999,5");
        QCOMPARE(preco->text(), QStringLiteral("9999999999,5"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Valor não suportado."));
        QCOMPARE(total->text(), QStringLiteral("9999999999500,00"));
        QCOMPARE(j->focusWidget(), preco);
        QVERIFY(amb->msg->mostradas.isEmpty());
        // The rule alone: a blank price, a negative one, no quantity, the largest total.
        const struct {
            const char *unitario, *quantidade, *total, *recusa;
        } casos[] = {
            {"  ", "3", "", ""},
            {"-1,25", "3", "-3,75", ""},
            {"2,00", "", "0,00", ""},
            {"9999999999999,99", "1", "9999999999999,99", ""},
            {"-9999999999999,99", "2", "", "Valor não suportado."},
            {"1,2,3", "1", "", "Valor inválido."},
        };
        for (const auto &c : casos) {
            const auto d = modelos::TotalProposto(QString::fromUtf8(c.unitario), QString::fromUtf8(c.quantidade));
            QCOMPARE(d.resultado() ? *d.resultado() : QString(), QString::fromUtf8(c.total));
            QCOMPARE(d.recusa() ? d.recusa()->mensagem : QString(), QString::fromUtf8(c.recusa));
        }
    }

    // No title picked, two for the invoice, no product line to delete: the
    // checks' refusals with their icons and focus; nothing written.
    void escolhaRecusada()
    {
        const auto nenhum = modelos::ConfereEscolha({}, false);
        QVERIFY(nenhum.recusa());
        QCOMPARE(nenhum.recusa()->mensagem, "O título deve ser selecionado.");
        QCOMPARE(nenhum.recusa()->icone, Icone::Informacao);
        const auto dois = modelos::ConfereEscolha({{"A", "X"}, {"B", "Y"}}, true);
        QCOMPARE(dois.recusa()->mensagem, "Opção disponível para apenas um título");
        QCOMPARE(dois.recusa()->icone, Icone::Critico);
        QCOMPARE(dois.recusa()->campo, modelos::CampoEscolha::Lista);
        QVERIFY(modelos::ConfereEscolha({{"A", "X"}, {"B", "Y"}}, false).foiFeito());
        QCOMPARE(modelos::ConfereProdutoEscolhido(0, -1).recusa()->mensagem, "Não existem itens para serem excluídos.");
        QCOMPARE(modelos::ConfereProdutoEscolhido(2, -1).recusa()->mensagem, "Selecione um produto.");
        QCOMPARE(modelos::ConfereProdutoEscolhido(2, -1).recusa()->icone, Icone::Informacao);
        QVERIFY(modelos::ConfereProdutoEscolhido(2, 1).foiFeito());

        titulo("A", "13");
        titulo("B", "13");
        modelos::ui::frmBloquetos *j = abre(1);
        j->show();
        QVERIFY(QTest::qWaitForWindowActive(j));
        digita(j, Validos(1));
        for (void (modelos::ui::frmBloquetos::*botao)() :
             {&modelos::ui::frmBloquetos::Gravar, &modelos::ui::frmBloquetos::Excluir}) {
            amb->msg->limpa();
            (j->*botao)();
            QCOMPARE(amb->msg->textos(), QStringList{"O título deve ser selecionado."});
            QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        }
        marca(j->lista(), 0);
        marca(j->lista(), 1);
        j->caixa(Caixa::txtNF)->setFocus();
        amb->msg->limpa();
        j->Gravar();
        QCOMPARE(amb->msg->textos(), QStringList{"Opção disponível para apenas um título"});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Critico);
        QCOMPARE(j->focusWidget(), static_cast<QWidget *>(j->lista()));
        QCOMPARE(conta("tabNFSimilar"), 0);

        marca(j->lista(), 1, false);
        digita(j, Validos(1));
        j->Gravar();
        QCOMPARE(j->abas()->currentIndex(), 1);
        amb->msg->limpa();
        j->ExcluirProduto();
        QCOMPARE(amb->msg->textos(), QStringList{"Não existem itens para serem excluídos."});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(conta("tabCompNFSimilar"), 0);
        j->close();
    }

    // Leaving the products of an invoice saved without any: warned once; the list is rebuilt, the boxes cleared.
    void notaSemProdutoAvisaUmaVez()
    {
        titulo("A", "13");
        modelos::ui::frmBloquetos *j = abre(1);
        marca(j->lista(), 0);
        digita(j, Validos(1));
        j->Gravar();
        QCOMPARE(j->abas()->currentIndex(), 1);
        QVERIFY(!j->findChild<QPushButton *>("cmdGravar")->isEnabled());
        amb->msg->limpa();
        j->abas()->setCurrentIndex(0);
        QCOMPARE(amb->msg->textos(),
                 QStringList{"Foi gravada uma Nota Fiscal e não foi acrescentado nenhum produto para Nota Fiscal. "});
        QVERIFY(!j->abas()->isTabEnabled(1));
        QVERIFY(j->caixa(Caixa::txtNF)->text().isEmpty());
        QVERIFY(j->lista()->item(0)->text().endsWith(" SIM"));
        QVERIFY(j->findChild<QPushButton *>("cmdGravar")->isEnabled());
        // Loaded again and left again: nothing to say.
        marca(j->lista(), 0);
        QVERIFY(j->abas()->isTabEnabled(1));
        j->abas()->setCurrentIndex(1);
        amb->msg->limpa();
        j->abas()->setCurrentIndex(0);
        QVERIFY(amb->msg->textos().isEmpty());
    }

    // A product line deleted by another workstation while the clerk changes it: nothing is
    // written, the grid shows the lines left, the typed line stays in its boxes, and the
    // invoice still has no product of this visit (leaving its products says so).
    void produtoExcluidoPorOutraEstacao()
    {
        titulo("A", "13");
        modelos::RepositorioModelos().insereProduto(base->seq(), "A", "NF-A",
                                                    {0, 1, "Caneta", Centavos(250), Centavos(250)});
        modelos::ui::frmBloquetos *j = abre(1);
        marca(j->lista(), 0);
        digita(j, Validos(1));
        j->Gravar();
        auto *grade = j->findChild<QTableWidget *>();
        QCOMPARE(grade->rowCount(), 1);
        j->AlteraProduto(0);
        OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa(QStringLiteral("DELETE FROM tabCompNFSimilar")));
        digita(j, {{Caixa::txtDisc, "Borracha"}});
        amb->msg->limpa();
        j->GravarProduto();
        QCOMPARE(amb->msg->textos(), QStringList{"O produto não está mais cadastrado; nada foi alterado."});
        QCOMPARE(conta("tabCompNFSimilar"), 0);
        QCOMPARE(grade->rowCount(), 0);
        QCOMPARE(j->caixa(Caixa::txtDisc)->text(), "Borracha");
        amb->msg->limpa();
        j->abas()->setCurrentIndex(0);
        QCOMPARE(amb->msg->textos(),
                 QStringList{"Foi gravada uma Nota Fiscal e não foi acrescentado nenhum produto para Nota Fiscal. "});
    }

    // Insurance data and beneficiaries saved without waiting periods: the return to its data says so.
    void seguroSemCarenciasAvisa()
    {
        titulo("T1", "19");
        modelos::ui::frmBloquetos *j = abre(3);
        marca(j->lista(), 0);
        digita(j, {{Caixa::txtSegContrato, "C1"},
                   {Caixa::mskSegDtInscr, "01012026"},
                   {Caixa::mskSegVencimento, "01012027"},
                   {Caixa::mskSegValor, "100"}});
        amb->msg->respostas.enqueue(true);
        j->Gravar();
        j->abas()->setCurrentIndex(2);
        digita(j, {{Caixa::txtBen1, "Joao"}, {Caixa::txtPerc1, "100"}});
        amb->msg->limpa();
        j->Gravar();
        QCOMPARE(amb->msg->textos(), QStringList({"Gravação dos Beneficiários efetuada com sucesso!",
                                                  "Não foram gravadas informações de Carências para o Seguro. "}));
        QCOMPARE(j->abas()->currentIndex(), 0);
        QVERIFY(!j->abas()->isTabEnabled(1));
        QCOMPARE(conta("tabBebeficiario"), 1);
    }

    // Titles checked, then another workstation remits one and deletes another (with its data, as the
    // title deletion does): the save writes neither, the delete spares the remitted one's data, each is
    // named in the log and no success is shown; a new title of the deleted one's seu número has no data.
    void tituloMudadoEmOutraEstacao()
    {
        titulo("T1", "12");
        titulo("T2", "12");
        titulo("T3", "12");
        modelos::ui::frmBloquetos *j = abre(0);
        const auto marcaTodos = [&] {
            for (int i = 0; i < 3; ++i)
                marca(j->lista(), i);
        };
        marcaTodos();
        digita(j, Validos(0));
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Gravação efetuada com sucesso!");
        QCOMPARE(conta("tabCondominio"), 3);

        marcaTodos();
        digita(j, {{Caixa::txtCondominio, "Edificio Lua"}, {Caixa::mskCnpjCond, "11222333000181"}});
        // Another workstation remits T1 and deletes T2 meanwhile.
        OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa("UPDATE tabTitulos SET btituFlagRem = 1 WHERE stituNumDoc = 'T1'"));
        QVERIFY(outra.executa("DELETE FROM tabTitulos WHERE stituNumDoc = 'T2'"));
        QVERIFY(outra.executa("DELETE FROM tabCondominio WHERE SeuNumero = 'T2'"));
        amb->msg->limpa();
        j->Gravar();
        QVERIFY(amb->msg->textos().isEmpty());
        const QString indisponivel =
            "Erro: Título não está mais disponível (remetido, alterado ou excluído em outra estação); ";
        QCOMPARE(FilhaAberta<frmMens>()->texto(), "T1               SACADO S1        " + indisponivel +
                                                      "nada foi gravado.\n"
                                                      "T2               SACADO S1        " +
                                                      indisponivel + "nada foi gravado.");
        const auto nomes = [] {
            QStringList l;
            QSqlQuery q = dados::exec(dados::base(),
                                      "SELECT SeuNumero || '=' || NomCondominio FROM tabCondominio ORDER BY SeuNumero");
            while (q.next())
                l << q.value(0).toString();
            return l;
        };
        QCOMPARE(nomes(), QStringList({"T1=Edificio Sol", "T3=Edificio Lua"}));
        QCOMPARE(j->caixa(Caixa::txtCondominio)->text(), "Edificio Lua"); // nothing typed is lost

        amb->msg->limpa();
        j->Excluir();
        QVERIFY(amb->msg->textos().isEmpty());
        QCOMPARE(FilhaAberta<frmMens>()->texto(), "T1               SACADO S1        " + indisponivel +
                                                      "nada foi excluído.\n"
                                                      "T2               SACADO S1        " +
                                                      indisponivel + "nada foi excluído.");
        QCOMPARE(nomes(), QStringList({"T1=Edificio Sol"})); // as the bank received it

        base->titulo("T2", Centavos(500), [](titulos::Titulo &t) {
            t.modelo = "12";
            t.flagImp = true;
        });
        j->EscolheModelo(0);
        QCOMPARE(j->lista()->count(), 2);
        QCOMPARE(j->lista()->item(0)->text().left(2), "T2");
        QVERIFY(j->lista()->item(0)->text().endsWith(" NÃO"));
    }

    // An invoice's product line for a title another workstation remitted, or deleted, meanwhile: nothing
    // is written or deleted, the clerk is told, and the typed line stays in its boxes.
    void produtoDeTituloMudadoEmOutraEstacao()
    {
        titulo("A", "13");
        modelos::ui::frmBloquetos *j = abre(1);
        marca(j->lista(), 0);
        digita(j, Validos(1));
        j->Gravar();
        const Textos produto{
            {Caixa::txtDisc, "Caneta"}, {Caixa::txtQtde, "2"}, {Caixa::txtPrUni, "1,50"}, {Caixa::txtPrTot, "3,00"}};
        digita(j, produto);
        j->GravarProduto();
        QCOMPARE(conta("tabCompNFSimilar"), 1);
        // Another workstation remits A meanwhile.
        OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa("UPDATE tabTitulos SET btituFlagRem = 1 WHERE stituNumDoc = 'A'"));
        digita(j, produto);
        amb->msg->limpa();
        j->GravarProduto();
        QCOMPARE(amb->msg->textos(), QStringList{"O título não está mais disponível (remetido, alterado ou excluído em "
                                                 "outra estação); nada foi gravado."});
        QCOMPARE(conta("tabCompNFSimilar"), 1);
        QCOMPARE(j->caixa(Caixa::txtDisc)->text(), "Caneta");
        amb->msg->limpa();
        j->ExcluirProduto();
        QCOMPARE(amb->msg->textos(), QStringList{"O título não está mais disponível (remetido, alterado ou excluído em "
                                                 "outra estação); nada foi excluído."});
        QCOMPARE(conta("tabCompNFSimilar"), 1);
        QVERIFY(outra.executa("DELETE FROM tabTitulos WHERE stituNumDoc = 'A'"));
        QVERIFY(outra.executa("DELETE FROM tabNFSimilar"));
        QVERIFY(outra.executa("DELETE FROM tabCompNFSimilar"));
        amb->msg->limpa();
        j->GravarProduto();
        QCOMPARE(amb->msg->textos(), QStringList{"O título não está mais disponível (remetido, alterado ou excluído em "
                                                 "outra estação); nada foi gravado."});
        QCOMPARE(conta("tabCompNFSimilar"), 0);
    }

    // An invoice saved without products: "Não" to the question of Fechar keeps the window open on the
    // products with nothing more said, and each Fechar asks again until the answer is "Sim".
    void notaSemProdutoFecharPerguntaSempre()
    {
        titulo("A", "13");
        QPointer<modelos::ui::frmBloquetos> j = abre(1);
        j->show();
        marca(j->lista(), 0);
        digita(j, Validos(1));
        j->Gravar();
        auto *fechar = j->findChild<QPushButton *>("cmdfechar");
        const QString pergunta = "Foi incluída uma NF e não foi incluído nenhum produto para NF. "
                                 "Deseja prosseguir sem cadastrar nenhum produto?";
        for (int vez = 0; vez < 2; ++vez) {
            amb->msg->limpa();
            amb->msg->respostas.enqueue(false);
            fechar->click();
            QCOMPARE(amb->msg->textos(), QStringList{pergunta});
            QVERIFY(j && j->isVisible());
            QCOMPARE(j->abas()->currentIndex(), 1);
            QVERIFY(!j->findChild<QPushButton *>("cmdGravar")->isEnabled());
            QCOMPARE(j->lista()->item(0)->checkState(), Qt::Unchecked);
            QVERIFY(j->caixa(Caixa::txtNF)->text().isEmpty());
        }
        amb->msg->limpa();
        amb->msg->respostas.enqueue(true);
        fechar->click();
        QCOMPARE(amb->msg->textos(), QStringList{pergunta});
        QVERIFY(!j || !j->isVisible());
    }

    // The insurance with every line of its tabs: four waiting periods and four beneficiaries saved
    // through the window come back in the boxes; deleting the waiting periods, or saving the
    // beneficiaries with two lines emptied, leaves the other tables as they were.
    void seguroComTodasAsLinhas()
    {
        titulo("T1", "19");
        modelos::ui::frmBloquetos *j = abre(3);
        marca(j->lista(), 0);
        digita(j, Validos(3));
        amb->msg->respostas.enqueue(true);
        j->Gravar();
        const Textos carencias{{Caixa::txtCarencia1, "30 dias consultas"},
                               {Caixa::txtCarencia2, "60 dias exames"},
                               {Caixa::txtCarencia3, "180 dias internacao"},
                               {Caixa::txtCarencia4, "300 dias parto"}};
        const Textos beneficiarios{{Caixa::txtBen1, "Ana"},   {Caixa::txtPerc1, "10,25"}, {Caixa::txtBen2, "Bruno"},
                                   {Caixa::txtPerc2, "20,5"}, {Caixa::txtBen3, "Carla"},  {Caixa::txtPerc3, "30"},
                                   {Caixa::txtBen4, "Davi"},  {Caixa::txtPerc4, "39,25"}};
        digita(j, carencias);
        amb->msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(j->abas()->currentIndex(), 2);
        digita(j, beneficiarios);
        j->Gravar();
        const auto linhas = [](const char *sql) {
            QStringList l;
            QSqlQuery q = dados::exec(dados::base(), QString::fromLatin1(sql));
            while (q.next())
                l << q.value(0).toString();
            return l;
        };
        const char *const sqlCarencias = "SELECT CodSeguro || '|' || Carencia FROM tabCarencia ORDER BY rowid";
        const char *const sqlBeneficiarios = "SELECT CodSeguro || '|' || NomeBenef || '|' || printf('%.2f', "
                                             "Percentual) FROM tabBebeficiario ORDER BY rowid";
        const QStringList todasCarencias{"C1|30 dias consultas", "C1|60 dias exames", "C1|180 dias internacao",
                                         "C1|300 dias parto"};
        QCOMPARE(linhas(sqlCarencias), todasCarencias);
        QCOMPARE(linhas(sqlBeneficiarios),
                 QStringList({"C1|Ana|10.25", "C1|Bruno|20.50", "C1|Carla|30.00", "C1|Davi|39.25"}));

        // Checked alone, every line comes back in its box.
        marca(j->lista(), 0);
        for (const auto &[caixa, texto] : carencias)
            QCOMPARE(j->caixa(caixa)->text(), QString::fromUtf8(texto));
        const QStringList percentuais{"10,25", "20,50", "30,00", "39,25"};
        const Caixa nomes[] = {Caixa::txtBen1, Caixa::txtBen2, Caixa::txtBen3, Caixa::txtBen4};
        const Caixa partes[] = {Caixa::txtPerc1, Caixa::txtPerc2, Caixa::txtPerc3, Caixa::txtPerc4};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(j->caixa(nomes[i])->text(), QString::fromUtf8(beneficiarios[2 * i].second));
            QCOMPARE(j->caixa(partes[i])->text(), percentuais[i]);
        }

        // Two beneficiary lines emptied and saved: those two go, the waiting periods stay.
        j->abas()->setCurrentIndex(2);
        digita(j, {{Caixa::txtBen3, ""}, {Caixa::txtPerc3, ""}, {Caixa::txtBen4, ""}, {Caixa::txtPerc4, ""}});
        j->Gravar();
        QCOMPARE(linhas(sqlBeneficiarios), QStringList({"C1|Ana|10.25", "C1|Bruno|20.50"}));
        QCOMPARE(linhas(sqlCarencias), todasCarencias);
        QCOMPARE(conta("tabSeguros"), 1);

        // The waiting periods deleted: the insurance and its beneficiaries stay.
        marca(j->lista(), 0);
        j->abas()->setCurrentIndex(1);
        amb->msg->limpa();
        j->Excluir();
        QCOMPARE(amb->msg->textos(), QStringList{"Exclusão das Carências efetuada com sucesso!"});
        QCOMPARE(conta("tabCarencia"), 0);
        QCOMPARE(linhas(sqlBeneficiarios), QStringList({"C1|Ana|10.25", "C1|Bruno|20.50"}));
        QCOMPARE(conta("tabSeguros"), 1);
    }

    // Every row of the boxes' table has its box, on the row's page and tab, beside the row's label.
    void caixasDaTabela()
    {
        modelos::ui::frmBloquetos *j = abre(0);
        const auto *pilha = j->findChild<QStackedWidget *>();
        QVERIFY(pilha);
        for (int m = 0; m < 6; ++m) {
            j->EscolheModelo(m);
            for (const modelos::CampoModelo *c : modelos::CamposDaPagina(j->modelo()->pagina)) {
                const QString rotulo = QString::fromUtf8(c->rotulo);
                QLineEdit *e = j->caixa(c->caixa);
                QVERIFY2(e, qPrintable(rotulo));
                QVERIFY2(pilha->currentWidget()->isAncestorOf(e), qPrintable(rotulo));
                if (j->abas())
                    QVERIFY2(j->abas()->widget(c->aba)->isAncestorOf(e), qPrintable(rotulo));
                QStringList rotulos;
                for (const QLabel *l : j->findChildren<QLabel *>())
                    if (l->buddy() == e)
                        rotulos << l->text();
                QCOMPARE(rotulos, QStringList{rotulo});
            }
        }
    }

    // A refused save: its message, and the focus on the box of the refused field.
    void recusaFocaACaixa_data() { LinhasDosCasos(kRecusas); }
    void recusaFocaACaixa()
    {
        QFETCH(int, i);
        const CasoRecusa &c = kRecusas[i];
        const char *const codigos[] = {"12", "13", "18", "19", "21", "22"};
        titulo("T1", codigos[c.modelo]);
        modelos::ui::frmBloquetos *j = abre(c.modelo);
        marca(j->lista(), 0);
        digita(j, Validos(c.modelo));
        if (c.aba > 0) {
            amb->msg->respostas.enqueue(true); // the insurance asks whether its other tabs follow: yes
            j->Gravar();
            QVERIFY(j->abas()->isTabEnabled(c.aba));
            j->abas()->setCurrentIndex(c.aba);
        }
        if (c.produto)
            digita(j, {{Caixa::txtDisc, "Caneta"},
                       {Caixa::txtQtde, "2"},
                       {Caixa::txtPrUni, "1,50"},
                       {Caixa::txtPrTot, "3,00"}});
        digita(j, {{c.caixa, c.texto}});
        amb->msg->limpa();
        c.produto ? j->GravarProduto() : j->Gravar();
        QCOMPARE(amb->msg->textos(), QStringList{QString::fromUtf8(c.mensagem)});
        QCOMPARE(j->focusWidget(), j->caixa(c.foco));
        if (j->abas()) // the tab of the refused box is shown
            QCOMPARE(j->abas()->currentIndex(), modelos::CampoDaCaixa(c.foco)->aba);
        const QString tabela =
            c.produto ? QStringLiteral("tabCompNFSimilar") : modelos::TabelaDaAba(*j->modelo(), c.aba)->tabela();
        QCOMPARE(conta(qPrintable(tabela)), 0);
    }

    void abaPosterior_data() { LinhasDosCasos(kAbasPosteriores); }
    void abaPosterior()
    {
        QFETCH(int, i);
        const CasoAbaPosterior &c = kAbasPosteriores[i];
        titulo("T1", c.modelo == 1 ? "13" : "19");
        modelos::ui::frmBloquetos *j = abre(c.modelo);
        marca(j->lista(), 0);
        digita(j, Validos(c.modelo));
        amb->msg->respostas.enqueue(true); // the insurance asks whether its other tabs follow: yes
        j->Gravar();
        j->abas()->setCurrentIndex(c.aba);
        QCOMPARE(j->abas()->currentIndex(), c.aba);
        digita(j, c.digitadas);
        const QString tabela =
            c.produto ? QStringLiteral("tabCompNFSimilar") : modelos::TabelaDaAba(*j->modelo(), c.aba)->tabela();
        amb->msg->limpa();
        if (c.invalida == Caixa::Nenhuma) {
            j->abas()->setCurrentIndex(0);
            QCOMPARE(amb->msg->textos(), QStringList{QString::fromUtf8(c.mensagem)});
            QVERIFY(!j->abas()->isTabEnabled(c.aba));
            for (const auto &[caixa, texto] : c.digitadas)
                QVERIFY(j->caixa(caixa)->text().isEmpty());
        } else {
            digita(j, {{c.invalida, c.texto}});
            c.produto ? j->GravarProduto() : j->Gravar();
            QCOMPARE(amb->msg->textos(), QStringList{QString::fromUtf8(c.mensagem)});
            QCOMPARE(j->focusWidget(), j->caixa(c.invalida));
            QCOMPARE(j->abas()->currentIndex(), 0);
            j->abas()->setCurrentIndex(c.aba);
            QCOMPARE(amb->msg->textos(), QStringList{QString::fromUtf8(c.mensagem)});
            for (const auto &[caixa, texto] : c.digitadas)
                QCOMPARE(j->caixa(caixa)->text(), QString::fromUtf8(texto));
        }
        QCOMPARE(conta(qPrintable(tabela)), 0);
    }

    // Enter goes where the boxes' table says, also onto another tab.
    void enterSegueATabela()
    {
        titulo("T1", "19");
        modelos::ui::frmBloquetos *j = abre(0);
        j->show();
        QApplication::setActiveWindow(j);
        j->caixa(Caixa::mskCnpjCond)->setFocus();
        QTest::keyClick(j->caixa(Caixa::mskCnpjCond), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j->caixa(Caixa::txtPredio));
        j->EscolheModelo(3);
        j->abas()->setTabEnabled(1, true);
        j->caixa(Caixa::txtSegValidade)->setFocus();
        QTest::keyClick(j->caixa(Caixa::txtSegValidade), Qt::Key_Return);
        QCOMPARE(j->abas()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), j->caixa(Caixa::txtCarencia1));
    }
};

QTEST_MAIN(TstFrmBloquetos)
#include "tst_frmbloquetos.moc"
