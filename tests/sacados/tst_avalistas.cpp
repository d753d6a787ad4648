// Guarantors: the register's checks, save and deletion rule, the lookup's
// hand-back and the list "Relação de Responsáveis" as printed.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sacados/BaseSacados.h"
#include "sacados/CadAvalista.h"
#include "sacados/ui/frmCadAvalista.h"
#include "sacados/ui/frmConsSacAval.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Pdf.h"
#include "support/Teclado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using Campo = sacados::CampoAvalista;

namespace {

// Deferred deletions queued by windows that closed themselves are carried out here, so later
// checks see those windows already gone.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A guarantor that passes every check, as the "valido" row with no refusal shows; each validation
// row changes a single field of it, so any refusal can only come from that field's rule.
sacados::DadosAvalista valido()
{
    sacados::DadosAvalista d;
    d.nome = "JOAO FIADOR";
    d.endereco = "AV BOA VIAGEM 100";
    d.bairro = "PINA";
    d.cidade = "RECIFE";
    d.uf = "PE";
    d.cep = "51011000";
    d.fisica = true;
    d.cpf = "11144477735";
    return d;
}

// Fills the register as a legal person, with CEP and CNPJ typed in their masked form; the UF is
// left at the combo's default, which comes from the working cedente's parameters.
void preenche(sacados::ui::frmCadAvalista *j, const QString &nome, const QString &cnpj)
{
    controle<QLineEdit>(j, "txtNome")->setText(nome);
    controle<QLineEdit>(j, "txtEndereco")->setText("RUA DO SOL 5");
    controle<QLineEdit>(j, "txtBairro")->setText("CENTRO");
    controle<QLineEdit>(j, "txtCidade")->setText("RECIFE");
    controle<QLineEdit>(j, "mskCEP")->setText("50030-230");
    controle<QRadioButton>(j, "optJuridica")->setChecked(true);
    controle<QLineEdit>(j, "mskCNPJ")->setText(cnpj);
}

} // namespace

// Each slot builds its own Ambiente and opens the bases, so no rows, messages or windows carry
// over from one test to the next.
class TstAvalistas : public QObject {
    Q_OBJECT
private slots:
    // One row per refusal rule, named after the field it breaks; `regra` is the expected rule
    // number, `foco` the field that should take focus (Nenhum for the state rule and the valid
    // case).
    void validacao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        // The field enum is stored as int because the `foco` column is declared as int.
        const auto caso = [](const char *campo, const char *valor, int regra, const char *msg, Campo foco) {
            QTest::newRow(campo) << QString::fromLatin1(campo) << QString::fromLatin1(valor) << regra
                                 << QString::fromUtf8(msg) << int(foco);
        };
        caso("nome", "  ", 1, "O nome do responsável deve ser preenchido!", Campo::Nome);
        caso("endereco", "", 2, "O endereço do responsável deve ser preenchido!", Campo::Endereco);
        caso("cidade", " ", 3, "A cidade deve ser preenchida!", Campo::Cidade);
        caso("bairro", "", 4, "O Bairro deve ser preenchido!", Campo::Bairro);
        // The CPF rule applies here because `valido()` is a natural person; the CNPJ row switches
        // to a legal person first.
        caso("cpf", "", 5, "CPF é inválido!", Campo::CPF);
        caso("cnpj", "", 6, "CNPJ é inválido!", Campo::CNPJ);
        caso("cep", "", 7, "CEP deve ser preenchido!", Campo::CEP);
        // "5101" is not empty, so it passes rule 7 and fails on length (rule 8); both rules focus
        // the CEP.
        caso("cep curto", "5101", 8, "CEP inválido!", Campo::CEP);
        // The CEP from `valido()` stays, so only the state changes and it no longer matches that
        // CEP's range; no field takes focus.
        caso("uf", "SP", 9, "CEP fora da faixa do estado!", Campo::Nenhum);
        caso("valido", "", 0, "", Campo::Nenhum);
    }

    void validacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(int, regra);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        Ambiente amb;
        amb.abreBases();
        sacados::DadosAvalista d = valido();
        // Only the field named by the row is overwritten; every other field keeps its valid value.
        if (campo == "nome")
            d.nome = valor;
        if (campo == "endereco")
            d.endereco = valor;
        if (campo == "cidade")
            d.cidade = valor;
        if (campo == "bairro")
            d.bairro = valor;
        if (campo == "cpf")
            d.cpf = valor;
        // Without switching to a legal person, the CPF would be checked instead and the empty CNPJ
        // would never be tested.
        if (campo == "cnpj") {
            d.fisica = false;
            d.cnpj = valor;
        }
        if (campo == "cep" || campo == "cep curto")
            d.cep = valor;
        if (campo == "uf")
            d.uf = valor;
        // An empty `recusa` means accepted; the comparisons below map that to 0, an empty text and
        // Nenhum, so the valid row is checked the same way.
        const std::optional<Recusa<Campo>> r = sacados::Verifica(d).recusa;
        QCOMPARE(r ? r->regra : 0, regra);
        QCOMPARE(r ? r->mensagem : QString(), mensagem);
        QCOMPARE(int(r ? r->campo : Campo::Nenhum), foco);
        // The icon is checked only for refusals; an accepted guarantor has none.
        if (r)
            QCOMPARE(r->icone, Icone::Informacao);
    }

    // One walk through the register, in order: insert, reload from the grid, update after
    // confirming, deletion blocked by payers, deletion allowed with only titles, and deletion of
    // an unknown name.
    void gravaCarregaExclui()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base().noCedente(SeqCedente(4)).avalista("EMPRESA FIADORA", "11144477735");
        auto *j = Filha<sacados::ui::frmCadAvalista>();
        // The state combo starts at the working cedente's parameter (PE), not at cedente 4's SP.
        QCOMPARE(controle<QComboBox>(j, "cmbUF")->currentText(), QStringLiteral("PE"));

        // Trailing blanks are not kept; another cedente's guarantor of the same name does not count.
        preenche(j, "EMPRESA FIADORA  ", "11.222.333/0001-81");
        // The insert is accepted even though cedente 4 has a guarantor with the same name.
        QVERIFY(j->Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"Gravação efetuada com sucesso!"});
        const auto r = dados::registro(dados::base(), "SELECT * FROM tabAvalista WHERE lcedeSeqCedente = 3");
        QVERIFY(r);
        QCOMPARE(r->value("savalNome").toString(), QStringLiteral("EMPRESA FIADORA"));
        QCOMPARE(r->value("savalEndereco").toString(), QStringLiteral("RUA DO SOL 5"));
        QCOMPARE(r->value("savalCidade").toString(), QStringLiteral("RECIFE"));
        QCOMPARE(r->value("savalBairro").toString(), QStringLiteral("CENTRO"));
        QCOMPARE(r->value("savalUF").toString(), QStringLiteral("PE"));
        QCOMPARE(r->value("savalCEP").toString(), QStringLiteral("50030230"));
        // 0 is what the register stores for the legal-person option chosen in `preenche`.
        QCOMPARE(r->value("bavalTpPessoa").toInt(), 0);
        QCOMPARE(r->value("savalCPFCNPJ").toString(), QStringLiteral("11222333000181"));
        QCOMPARE(atividadesComTexto(), QStringList{"20|"});
        QTableView *g = controle<QTableView>(j, "grdAval");
        QCOMPARE(LinhasDaLista(g), 1);
        QCOMPARE(TextoDaCelula(g, 0, 2), QStringLiteral("11.222.333/0001-81"));
        // After a successful save the form is cleared, ready for a new guarantor.
        QVERIFY(controle<QLineEdit>(j, "txtNome")->text().isEmpty());

        // Loaded from its CPF/CNPJ cell, changed, saved after the question.
        DuploCliqueNaCelula(g, 0, 2);
        QCOMPARE(controle<QLineEdit>(j, "txtNome")->text(), QStringLiteral("EMPRESA FIADORA"));
        QVERIFY(controle<QRadioButton>(j, "optJuridica")->isChecked());
        controle<QLineEdit>(j, "txtEndereco")->setText("RUA NOVA 9");
        // Queued answers reply to the next question in order: "no" makes Gravar return false with
        // nothing written, then "yes" saves.
        amb.msg->respostas.enqueue(false);
        QVERIFY(!j->Gravar());
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O responsável já existe deseja alterar?"));
        amb.msg->respostas.enqueue(true);
        QVERIFY(j->Gravar());
        // The row was updated, not duplicated: exactly one row has the new address.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabAvalista WHERE savalEndereco = 'RUA NOVA 9'"), 1);

        // Deletion: payers that name it, their stored name with a trailing blank included.
        Base().noCedente(seq).sacado("S1", "ANA").sacado("S2", "BIA");
        // The trailing blank as an earlier version stored it (the register trims the name).
        dados::exec(dados::base(),
                    "UPDATE tabSacado SET ssacaNomeAval = 'EMPRESA FIADORA ' WHERE ssacaCodSacado = 'S1'");
        // The messages are cleared so `ultimo` reads only what the deletion shows.
        amb.msg->limpa();
        controle<QLineEdit>(j, "txtNome")->setText("EMPRESA FIADORA");
        // Only S1 names the guarantor, and with a trailing blank, so the message names that
        // payer's code and name; this shows the match ignores the blank.
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O Responsável está vinculado ao Sacado S1 - ANA\r"
                                                   "Retire a vinculação do Responsável para efetuar sua exclusão!"));
        const auto fiadora = [](sacados::Sacado &s) { s.nomeAval = QStringLiteral("EMPRESA FIADORA"); };
        Base().noCedente(seq).alteraSacado("S1", fiadora).alteraSacado("S2", fiadora);
        // With two payers naming it, the message becomes the generic plural one instead of naming
        // a payer.
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O Responsável possui Sacados vinculados.\r"
                                                   "Retire a vinculação do Responsável para efetuar sua exclusão!"));
        // A single blank is the payer's "no guarantor" value, which frees both payers.
        const auto semAvalista = [](sacados::Sacado &s) { s.nomeAval = QStringLiteral(" "); };
        Base().noCedente(seq).alteraSacado("S1", semAvalista).alteraSacado("S2", semAvalista);
        // A guarantor named only by titles goes.
        Base().noCedente(SeqCedente(3)).tituloNu("1", QString(), QString(), [](titulos::Titulo &t) {
            t.nomeAval = QStringLiteral("EMPRESA FIADORA");
        });
        // The deletion asks for confirmation, and it is answered yes.
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Responsável excluído com sucesso!"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabAvalista"), 1); // the other cedente's
        QCOMPARE(atividadesComTexto().last(), QStringLiteral("21|"));
        // The grid is refreshed after the deletion and no longer lists the removed guarantor.
        QCOMPARE(LinhasDaLista(g), 0);
        controle<QLineEdit>(j, "txtNome")->setText("NINGUEM");
        // An unknown name is refused with a message instead of asking anything.
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O responsável não está cadastrado!"));
        j->close();
    }

    void teclas()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        auto *j = Filha<sacados::ui::frmCadAvalista>();
        QLineEdit *nome = controle<QLineEdit>(j, "txtNome");
        // The accented letter is dropped and reported by the key warning; "@", "(", ")" and digits
        // are accepted, and no message box is raised.
        QTest::keyClicks(nome, QString::fromUtf8("SÃO J@(1)"));
        QCOMPARE(nome->text(), QStringLiteral("SO J@(1)"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        QVERIFY(amb.msg->mostradas.isEmpty());
        // Return in the last field moves focus to the save button.
        QTest::keyClick(controle<QLineEdit>(j, "mskCPF"), Qt::Key_Return);
        QCOMPARE(j->focusWidget(), controle<QPushButton>(j, "cmdGravar"));
        j->close();
    }

    void pesquisaERelacao()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base()
            .noCedente(seq)
            .avalista("MARIA FIADORA", "52998224725",
                      [](sacados::Avalista &a) { a.endereco = QStringLiteral("RUA UM 1"); })
            .avalista("EMPRESA FIADORA", "11222333000181",
                      [](sacados::Avalista &a) { a.endereco = QStringLiteral("RUA DOIS 2"); });
        Base().noCedente(SeqCedente(4)).avalista("OUTRO CEDENTE", "11144477735");

        // Pick: the chosen row's guarantor, whichever cell; nobody when the caller closed.
        QList<sacados::Avalista> recebidos;
        // Stands in for the calling window; Escolhe opens the lookup and hands the chosen
        // guarantor back through the callback.
        QWidget titulos;
        sacados::ui::frmConsSacAval *c =
            sacados::ui::frmConsSacAval::Escolhe(&titulos, [&](const sacados::Avalista &a) { recebidos << a; });
        // Accessing before any search hands nothing back.
        c->Acessar();
        QVERIFY(recebidos.isEmpty());
        controle<QRadioButton>(c, "optNome")->click();
        c->Consultar();
        QTableView *g = controle<QTableView>(c, "grdConsulta");
        QCOMPARE(LinhasDaLista(g), 2);
        // Ordered by name, so EMPRESA comes before MARIA, and cedente 4's guarantor is absent.
        QCOMPARE(TextoDaCelula(g, 0, 1), QStringLiteral("EMPRESA FIADORA"));
        QCOMPARE(TextoDaCelula(g, 0, 2), QStringLiteral("11.222.333/0001-81"));
        // No cell is truncated, so the masked CNPJ fits its column.
        QCOMPARE(CelulasCortadas(g), QStringList()); // the CNPJ whole
        // The current cell is in the CPF/CNPJ column, not the name, and the row's guarantor is
        // still delivered.
        FazCorrente(g, 1, 2);
        c->Acessar();
        fechaPendentes();
        QCOMPARE(recebidos.size(), 1);
        QCOMPARE(recebidos[0].nome, QStringLiteral("MARIA FIADORA"));
        QCOMPARE(recebidos[0].cpfCnpj, QStringLiteral("52998224725"));

        // The caller is deleted before access, so nothing is handed back and the lookup closes
        // itself.
        auto *fechada = new QWidget;
        c = sacados::ui::frmConsSacAval::Escolhe(fechada, [&](const sacados::Avalista &a) { recebidos << a; });
        c->Consultar();
        delete fechada;
        c->Acessar();
        fechaPendentes();
        QCOMPARE(recebidos.size(), 1);
        QVERIFY(!FilhaAberta<sacados::ui::frmConsSacAval>());

        // Consultation from the menu: an incomplete CPF finds nothing; the whole one is printed.
        app::mdiPraxoCliente principal;
        principal.habilitaMenusCedente({});
        principal.definePainel(1, QStringLiteral("000003 - CEDENTE 3 COM UM NOME BEM COMPRIDO PARA CORTAR"));
        principal.acao(QStringLiteral("mnuConsAval"))->trigger();
        c = FilhaAberta<sacados::ui::frmConsSacAval>();
        QVERIFY(c && controle<QPushButton>(c, "cmdImprimir")->isVisibleTo(c));
        // Nobody found: the search's refusal with its icon, the grid of the search before emptied.
        const auto nada = sacados::PesquisaAvalistas(seq, sacados::CriterioAvalista::CPF, "529982247",
                                                     [](const sacados::LinhaAvalista &) {});
        QVERIFY(nada.recusa());
        QCOMPARE(nada.recusa()->mensagem, QStringLiteral("Não há responsáveis para esta seleção!"));
        QCOMPARE(nada.recusa()->icone, Icone::Informacao);
        controle<QRadioButton>(c, "optCPF")->click();
        controle<QLineEdit>(c, "mskCPF")->setText("529.982.247-25");
        c->Consultar();
        QCOMPARE(LinhasDaLista(controle<QTableView>(c, "grdConsulta")), 1);
        amb.msg->limpa();
        // In the window, the same incomplete CPF shows the refusal and empties the grid left by
        // the previous search.
        controle<QLineEdit>(c, "mskCPF")->setText("529.982.247");
        c->Consultar();
        QCOMPARE(amb.msg->textos(), QStringList{"Não há responsáveis para esta seleção!"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(LinhasDaLista(controle<QTableView>(c, "grdConsulta")), 0);
        // With an empty grid, no report viewer opens.
        c->Visualizar();
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
        controle<QLineEdit>(c, "mskCPF")->setText("529.982.247-25");
        c->Consultar();
        c->Visualizar();
        frmVisualizaRelatorio *v = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Relação de Responsáveis"));
        // The report is in portrait, and its second subtitle names the chosen criterion.
        QVERIFY(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gRetrato);
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo1,
                 QStringLiteral("000003 - CEDENTE 3 COM UM NOME BEM COMPRID"));
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo2,
                 QStringLiteral("Por CPF do responsável"));
        v->cmdExcluir_Click();
        fechaPendentes();
        // The PDF's text is read back line by line from the environment's PDF folder.
        const QStringList l = LinhasPdf(amb.pastaPdf());
        const QString texto = l.join('\n');
        QVERIFY2(texto.contains(QStringLiteral("Relação de Responsáveis")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Por CPF do responsável")), qPrintable(texto));
        // The header is one line; under it each name and address column is padded to 27
        // characters, so "MARIA FIADORA" (13) gets 14 blanks and "RUA UM 1" (8) gets 19; then 5
        // blanks precede the 14-character CPF to fill 19.
        const int t = l.indexOf(QRegularExpression(QStringLiteral("^Nome\\s+Endereço\\s+CPF/CNPJ$")));
        QVERIFY2(t >= 0, qPrintable(texto));
        // widths 26, 26 (+1 each), then the number right-aligned in 19
        QCOMPARE(l[t + 1], QStringLiteral("MARIA FIADORA              RUA UM 1                        529.982.247-25"));
        // Only one data line follows the header, because only the guarantor with the full CPF was
        // found.
        QCOMPARE(l.size(), t + 2);
        c->Fechar();
    }
};

QTEST_MAIN(TstAvalistas)
#include "tst_avalistas.moc"
