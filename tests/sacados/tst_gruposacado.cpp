// Payer groups: the register, the group lookup's hand-back and the transfer
// of payers between groups.
#include "comum/ui/Janelas.h"
#include "sacados/BaseSacados.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sacados/ui/frmTransferencia.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/OutraEstacao.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Destroys objects queued with deleteLater now, such as forms that close themselves. Without it,
// FilhaAberta would still find them.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QString grupoDe(const QString &codigo)
{
    // The cedente is fixed at 3, the working cedente's sequence these tests assume; the code is
    // compared as given.
    return dados::escalar(dados::base(),
                          "SELECT ssacaCodGrupo FROM tabSacado WHERE lcedeSeqCedente = 3 AND ssacaCodSacado = ?",
                          {codigo})
        .toString();
}

void escolhe(QComboBox *c, int indice, sacados::ui::frmTransferencia *t)
{
    // A programmatic index change is followed by a direct call to the form's handler, so the lists
    // are refilled for the choice without relying on a signal.
    c->setCurrentIndex(indice);
    t->EscolheGrupo(c);
}

} // namespace

// Drives the group register, the group lookup and the transfer form, then checks the group and
// payer tables and the activity rows.
class TstGrupoSacado : public QObject {
    Q_OBJECT
private slots:
    // The activity log held by another workstation: the group stays saved, the
    // clerk is told so and why the row was not written, and the boxes are
    // cleared as after any save.
    void registroOcupadoMantemGravacao()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        auto *j = Filha<sacados::ui::frmCadGrupo>();
        QLineEdit *codigo = controle<QLineEdit>(j, "txtCodigo");
        QLineEdit *descricao = controle<QLineEdit>(j, "txtDescricao");
        codigo->setText("G1");
        descricao->setText("CLIENTES VIP");
        // A second connection on the main base file takes an exclusive lock there, as another
        // workstation would.
        OutraEstacao outra(dados::principal().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        // With a 20 ms busy timeout, the blocked write fails almost at once instead of waiting.
        dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
        // Only the main base is locked, so the group row is saved while its activity row cannot be
        // written.
        j->Gravar();
        // The lock is released before the checks so the reads below are not blocked.
        outra.executa(QStringLiteral("ROLLBACK"));
        QCOMPARE(amb.msg->textos(), QStringList({"Grupo gravado com sucesso!",
                                                 "O grupo foi gravado. Não repita a operação.\rO registro de "
                                                 "atividades ficou sem a linha desta operação: " +
                                                     kRegistroEmUsoPorOutra}));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE ssacaCodGrupo = 'G1'"), 1);
        QVERIFY(codigo->text().isEmpty() && descricao->text().isEmpty());
        QVERIFY(atividadesComTexto().isEmpty());
        j->close();
        fechaPendentes();
    }

    void gravaEExclui()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        auto *j = Filha<sacados::ui::frmCadGrupo>();
        QLineEdit *codigo = controle<QLineEdit>(j, "txtCodigo");
        QLineEdit *descricao = controle<QLineEdit>(j, "txtDescricao");

        // A code of blanks only counts as empty and is refused, with focus sent back to the code
        // box.
        codigo->setText("  ");
        j->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O campo código do grupo deve ser preenchido!"));
        QCOMPARE(j->focusWidget(), codigo);
        codigo->setText("G1");
        j->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O campo descrição deve ser preenchido!"));
        QCOMPARE(j->focusWidget(), descricao);

        // New: no question; the row holds code and name at once.
        descricao->setText("CLIENTES VIP");
        j->Gravar();
        // textos holds every message since the test began, so the two refusals come first.
        QCOMPARE(amb.msg->textos(),
                 QStringList({"O campo código do grupo deve ser preenchido!", "O campo descrição deve ser preenchido!",
                              "Grupo gravado com sucesso!"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE lcedeSeqCedente = 3 AND ssacaCodGrupo = 'G1' "
                       "AND sgrsaNome = 'CLIENTES VIP'"),
                 1);
        QVERIFY(codigo->text().isEmpty() && descricao->text().isEmpty());

        // Existing: No keeps table and boxes.
        codigo->setText("G1");
        descricao->setText("OUTRO NOME");
        amb.msg->respostas.enqueue(false);
        // Answering No leaves the table unchanged and keeps the boxes' text for another try.
        j->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O grupo já existe. Confirma a alteração?"));
        QCOMPARE(descricao->text(), QStringLiteral("OUTRO NOME"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE sgrsaNome = 'CLIENTES VIP'"), 1);
        amb.msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE sgrsaNome = 'OUTRO NOME'"), 1);
        // Blanks around the code are not part of it: " G1 " is the group G1.
        codigo->setText(" G1 ");
        descricao->setText("COM BRANCO");
        amb.msg->limpa();
        amb.msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(amb.msg->textos(),
                 QStringList({"O grupo já existe. Confirma a alteração?", "Grupo gravado com sucesso!"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE lcedeSeqCedente = 3"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE ssacaCodGrupo = 'G1' COLLATE BINARY "
                       "AND sgrsaNome = 'COM BRANCO'"),
                 1);
        // Each of the three saves (new, changed, changed through " G1 ") adds a code-30 row with
        // the trimmed code.
        QCOMPARE(atividadesComTexto(), QStringList({"30|Grupo:G1", "30|Grupo:G1", "30|Grupo:G1"}));

        // Deletion: held by a payer of this cedente, not by one of another.
        Base().noCedente(seq).grupo("G2", "SEGUNDO").sacado("S1", "ANA", noGrupo("G1"));
        // Only cedente 4's payer refers to G2, so cedente 3's G2 may be deleted; S1 holds G1.
        Base().noCedente(SeqCedente(4)).sacado("S2", "BIA", noGrupo("G2"));
        amb.msg->limpa();
        codigo->setText(" G1");
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        // Confirmation comes first, then the refusal; the code box keeps " G1".
        QCOMPARE(amb.msg->textos(), QStringList({"Confirma a exclusão do grupo?",
                                                 "O grupo não pode ser excluído pois existem sacados vinculados!"}));
        QCOMPARE(codigo->text(), QStringLiteral(" G1"));
        codigo->setText(" G2");
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Exclusão efetuada com sucesso!"));
        // A deletion adds an activity row with code 31 and the trimmed code, and clears the box.
        QCOMPARE(atividadesComTexto().last(), QStringLiteral("31|G2"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE lcedeSeqCedente = 3"), 1);
        QVERIFY(codigo->text().isEmpty());

        codigo->setText("   ");
        j->Excluir();
        // A code of blanks only gets "does not exist"; only an empty box gets the request to give
        // a code.
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O código do grupo informado não existe!"));
        codigo->clear();
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Informe o código do grupo de sacados!"));
        j->close();
    }

    // The lookup lists the groups and hands the current one back to its caller only.
    void pesquisa()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base().noCedente(seq).grupo("G2", "SEGUNDO").grupo("G1", "PRIMEIRO");
        Base().noCedente(SeqCedente(4)).grupo("G9", "DE OUTRO CEDENTE");
        auto *cadastro = Filha<sacados::ui::frmCadGrupo>();
        controle<QPushButton>(cadastro, "cdmPesqCod")->click();
        sacados::ui::frmPesqGrupo *p = FilhaAberta<sacados::ui::frmPesqGrupo>();
        QVERIFY(p);
        QTableView *g = controle<QTableView>(p, "GridGrupos");
        QCOMPARE(LinhasDaLista(g), 2);
        // The first column holds a four-digit counter; the second holds the group code.
        QCOMPARE(TextoDaCelula(g, 0, 0), QStringLiteral("0001"));
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código do Grupo"));
        // An empty list means no cell text is clipped by its column width.
        QCOMPARE(CelulasCortadas(g), QStringList());
        // Enter right away hands the last group back.
        QTest::keyClick(p, Qt::Key_Return);
        fechaPendentes();
        QVERIFY(!FilhaAberta<sacados::ui::frmPesqGrupo>());
        // Enter with no row chosen fills the register's boxes with G1 and its name.
        QCOMPARE(controle<QLineEdit>(cadastro, "txtCodigo")->text(), QStringLiteral("G1"));
        QCOMPARE(controle<QLineEdit>(cadastro, "txtDescricao")->text(), QStringLiteral("PRIMEIRO"));

        // A caller closed in the meantime receives nothing.
        QList<sacados::GrupoSacado> recebidos;
        auto *dono = new QWidget;
        sacados::ui::frmPesqGrupo::Escolhe(dono, [&](const sacados::GrupoSacado &x) { recebidos << x; });
        // The owner is deleted before Acessar, so the callback is never called and the lookup
        // still closes.
        delete dono;
        FilhaAberta<sacados::ui::frmPesqGrupo>()->Acessar();
        fechaPendentes();
        QVERIFY(recebidos.isEmpty());
        QVERIFY(!FilhaAberta<sacados::ui::frmPesqGrupo>());

        QWidget vivo;
        sacados::ui::frmPesqGrupo::Escolhe(&vivo, [&](const sacados::GrupoSacado &x) { recebidos << x; });
        // With the owner alive, making row 0 current hands back G2 and its name, exactly once.
        FazCorrente(controle<QTableView>(FilhaAberta<sacados::ui::frmPesqGrupo>(), "GridGrupos"), 0, 1);
        FilhaAberta<sacados::ui::frmPesqGrupo>()->Acessar();
        fechaPendentes();
        QCOMPARE(recebidos.size(), 1);
        QCOMPARE(recebidos[0].codigo, QStringLiteral("G2"));
        QCOMPARE(recebidos[0].nome, QStringLiteral("SEGUNDO"));
        cadastro->close();
    }

    void pesquisaSemGrupos()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        int chamadas = 0;
        QWidget dono;
        // With no groups listed, Acessar calls nothing and the lookup closes.
        sacados::ui::frmPesqGrupo::Escolhe(&dono, [&](const sacados::GrupoSacado &) { ++chamadas; });
        QCOMPARE(LinhasDaLista(controle<QTableView>(FilhaAberta<sacados::ui::frmPesqGrupo>(), "GridGrupos")), 0);
        FilhaAberta<sacados::ui::frmPesqGrupo>()->Acessar();
        fechaPendentes();
        QCOMPARE(chamadas, 0);
        QVERIFY(!FilhaAberta<sacados::ui::frmPesqGrupo>());
    }

    // The transfer writes the exact stored codes of every listed payer, at once.
    void transferencia()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base()
            .noCedente(seq)
            .grupo("G1", "UM")
            .grupo("G2", "DOIS")
            .sacado("A1", "ALFA", noGrupo("G1"))
            .sacado("B2", "BETA", noGrupo("G1"))
            .sacado("C3", "GAMA", noGrupo(" "))
            .sacado("D4", "VAZIO")
            .sacado("E5", "DOIS", noGrupo("G2"));
        // An empty group code, as an older version's rows may hold it (the
        // register stores one blank): the transfer counts it as no group.
        dados::exec(dados::base(), "UPDATE tabSacado SET ssacaCodGrupo = '' WHERE ssacaCodSacado = 'D4'");
        auto *cadastro = Filha<sacados::ui::frmCadGrupo>();
        controle<QPushButton>(cadastro, "cmdTranferir")->click();
        sacados::ui::frmTransferencia *t = FilhaAberta<sacados::ui::frmTransferencia>();
        QVERIFY(t);
        QComboBox *ini = controle<QComboBox>(t, "cmbGrupoInicial");
        QComboBox *fim = controle<QComboBox>(t, "cmbGrupoFinal");
        QListView *li = controle<QListView>(t, "lstGrupoInicial");
        QListView *lf = controle<QListView>(t, "lstGrupoFinal");
        // Item 0 stands for no group; each group's item is its code padded to 15 characters, a
        // dash and its name.
        QCOMPARE(ini->itemText(0), QStringLiteral("Nenhum grupo"));
        QCOMPARE(ini->itemText(1), QStringLiteral("G1             -UM"));

        // Saving before both groups are chosen is refused with the information icon.
        t->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Para transferir Sacados entre Grupos de Sacados o Grupo Inicial e "
                                                   "Grupo Final devem estar selecionados."));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        escolhe(ini, 1, t);
        escolhe(fim, 0, t);
        QCOMPARE(TextosDaColuna(li), QStringList({"A1             -ALFA", "B2             -BETA"}));
        // The final list shows C3 but not D4, whose group code is empty.
        QCOMPARE(TextosDaColuna(lf), QStringList({"C3             -GAMA"}));
        // Saving with nothing moved is refused and writes nothing.
        t->Gravar();
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("Nenhum Sacado foi selecionado e transferido. Gravação não realizada"));

        EscolheLinha(li, 0);
        // The chosen line A1 moves and is placed before C3 in the final list.
        t->Move(li, false);
        // The payer moved takes its place in the order of the lines.
        QCOMPARE(TextosDaColuna(li), QStringList({"B2             -BETA"}));
        QCOMPARE(TextosDaColuna(lf), QStringList({"A1             -ALFA", "C3             -GAMA"}));
        lf->clearSelection();
        EscolheLinha(lf, 1);
        // A double click moves C3, row 1 of the final list, back after B2.
        t->DuploClique(lf);
        QCOMPARE(TextosDaColuna(li), QStringList({"B2             -BETA", "C3             -GAMA"}));
        t->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Transferência concluída com êxito!"));
        // A1 takes the stored blank for no group; B2 and C3 take G1. D4 keeps its empty code and
        // E5 is not touched.
        QCOMPARE(grupoDe("A1"), QStringLiteral(" "));
        QCOMPARE(grupoDe("B2"), QStringLiteral("G1"));
        QCOMPARE(grupoDe("C3"), QStringLiteral("G1"));
        QCOMPARE(grupoDe("D4"), QString());
        QCOMPARE(grupoDe("E5"), QStringLiteral("G2"));
        // The whole transfer writes a single code-10 activity row.
        QCOMPARE(atividadesComTexto(), QStringList{"10|Alteração de por tranf. de grupo"});
        fechaPendentes();
        // After a successful save the form closes itself, once the queued deletion is run.
        QVERIFY(!FilhaAberta<sacados::ui::frmTransferencia>());
        cadastro->close();
    }

    // Thousands of payers in each list: each list in the order of its lines,
    // whatever goes from one to the other; a payer moved leaves the rest of its
    // list where the clerk scrolled it; "Gravar" gives each payer its list's group.
    void milharesEntreGrupos()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        GravaDeUmaVez([seq](Base &base) {
            base.noCedente(seq).grupo("G1", "UM");
            // Even codes in G1, odd ones in no group; entered from the last code down.
            for (int i = 3999; i >= 0; --i)
                base.sacado(QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("NOME %1").arg(i),
                            noGrupo(i % 2 ? QStringLiteral(" ") : QStringLiteral("G1")));
        });
        auto *t = Filha<sacados::ui::frmTransferencia>();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QListView *li = controle<QListView>(t, "lstGrupoInicial");
        QListView *lf = controle<QListView>(t, "lstGrupoFinal");
        escolhe(controle<QComboBox>(t, "cmbGrupoInicial"), 1, t);
        escolhe(controle<QComboBox>(t, "cmbGrupoFinal"), 0, t);
        const auto linha = [](int i) {
            // Example: i = 7 gives S0007, padded to 15 characters, then -NOME 7.
            return QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')).leftJustified(15, u' ') +
                   QStringLiteral("-NOME ") + QString::number(i);
        };
        QStringList pares, impares, todos;
        for (int i = 0; i < 4000; ++i) {
            (i % 2 ? impares : pares) << linha(i);
            todos << linha(i);
        }
        QCOMPARE(TextosDaColuna(li), pares);
        QCOMPARE(TextosDaColuna(lf), impares);

        // Every payer of G1 to no group: one list in order.
        controle<QPushButton>(t, "cmdIncTodos")->click();
        QCOMPARE(LinhasDaLista(li), 0);
        QCOMPARE(TextosDaColuna(lf), todos);

        // Some back, chosen here and there.
        for (const int l : {3999, 7, 2500, 8})
            EscolheLinha(lf, l);
        controle<QPushButton>(t, "cmdExcluir")->click();
        QCOMPARE(TextosDaColuna(li), QStringList({linha(7), linha(8), linha(2500), linha(3999)}));
        QCOMPARE(LinhasDaLista(lf), 3996);
        // With rows 7 and 8 gone, row 7 now holds linha(9).
        QCOMPARE(TextoDaCelula(lf, 7, 0), linha(9));

        // A double click far down the list moves that payer; the list stays where it
        // was, and the other list keeps its choice.
        li->clearSelection();
        // Row 3 of the initial list is linha(3999). It must stay chosen after linha(3001) is
        // inserted before it.
        EscolheLinha(li, 3);
        lf->clearSelection();
        const int antes = TextosDaColuna(lf).indexOf(linha(3001));
        lf->scrollTo(lf->model()->index(antes, 0), QAbstractItemView::PositionAtCenter);
        // The centred position is saved to prove the double click does not scroll the list.
        const int rolagem = lf->verticalScrollBar()->value();
        QVERIFY(rolagem > 0);
        DuploCliqueNaCelula(lf, antes, 0);
        // QTRY_COMPARE waits because the move may land after the click returns.
        QTRY_COMPARE(LinhasDaLista(lf), 3995);
        QCOMPARE(lf->verticalScrollBar()->value(), rolagem);
        QCOMPARE(TextosDaColuna(li), QStringList({linha(7), linha(8), linha(2500), linha(3001), linha(3999)}));
        QCOMPARE(li->selectionModel()->selectedIndexes().size(), 1);
        QCOMPARE(li->selectionModel()->selectedIndexes().first().data().toString(), linha(3999));

        controle<QPushButton>(t, "cmdTransferir")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Transferência concluída com êxito!"));
        // G1 ends with exactly the five payers moved back: 7, 8, 2500, 3001 and 3999.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3 AND ssacaCodGrupo = 'G1'"), 5);
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3 AND ssacaCodGrupo = ' ' "
                       "COLLATE BINARY"),
                 3995);
        for (const char *codigo : {"S0007", "S0008", "S2500", "S3001", "S3999"})
            QCOMPARE(grupoDe(QString::fromLatin1(codigo)), QStringLiteral("G1"));
    }

    // A failure in the middle leaves every payer as it was.
    void transferenciaFalhaDesfazTudo()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base()
            .noCedente(seq)
            .grupo("G1", "UM")
            .grupo("G2", "DOIS")
            .sacado("A1", "ALFA", noGrupo("G1"))
            .sacado("B2", "BETA", noGrupo("G1"));
        // The trigger makes the update of B2 fail, so the save fails partway through.
        dados::exec(dados::base(), "CREATE TRIGGER falha BEFORE UPDATE ON tabSacado WHEN old.ssacaCodSacado = 'B2' "
                                   "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END");
        auto *t = Filha<sacados::ui::frmTransferencia>();
        escolhe(controle<QComboBox>(t, "cmbGrupoInicial"), 1, t);
        escolhe(controle<QComboBox>(t, "cmbGrupoFinal"), 2, t);
        // Passing true moves every line of the initial list, A1 and B2, to G2.
        t->Move(controle<QListView>(t, "lstGrupoInicial"), true);
        t->Gravar();
        QVERIFY(amb.msg->ultimo().contains(QStringLiteral("falha forçada")));
        // A1 could be updated on its own, yet it keeps G1: the transfer is all or nothing.
        QCOMPARE(grupoDe("A1"), QStringLiteral("G1"));
        QCOMPARE(grupoDe("B2"), QStringLiteral("G1"));
        QVERIFY(atividadesComTexto().isEmpty());
        // A failed save keeps the form open.
        QVERIFY(FilhaAberta<sacados::ui::frmTransferencia>());
        t->close();
    }

    // Blanks typed around a group or payer code are not part of it: the group
    // " G1" is G1, and the payer " LB1" of group " G1" is the payer LB1 that a
    // title (looked up by the trimmed code) and the runs of group G1 reach.
    void codigosSemBrancosEmVolta()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        auto *j = Filha<sacados::ui::frmCadGrupo>();
        controle<QLineEdit>(j, "txtCodigo")->setText(" G1");
        controle<QLineEdit>(j, "txtDescricao")->setText("GRUPO UM");
        // The group typed as " G1" is saved under the trimmed code.
        j->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Grupo gravado com sucesso!"));
        j->close();

        sacados::DadosSacado d;
        d.codigo = " LB1";
        d.grupo = " G1 ";
        d.cpf = "52998224725";
        d.nome = "LUCAS BRAGA";
        d.nomeFantasia = "LUCAS";
        d.endereco = "RUA DAS FLORES 10";
        d.bairro = "BOA VISTA";
        d.cidade = "RECIFE";
        d.uf = "PE";
        d.cep = "50030230";
        // The check returns either a refusal, whose message fails the test, or a record ready to
        // be saved.
        const sacados::VerificacaoSacado v = sacados::VerificaSacado(seq, d);
        if (v.recusa)
            QFAIL(qPrintable(v.recusa->mensagem));
        sacados::GravaSacado(seq, sacados::ParaGravarSacado(v.ficha));

        // Both codes are stored trimmed: LB1 in group G1.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabGrupoSacado WHERE ssacaCodGrupo = 'G1' COLLATE BINARY"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE ssacaCodSacado = 'LB1' COLLATE BINARY "
                       "AND ssacaCodGrupo = 'G1' COLLATE BINARY"),
                 1);
        // The title's check, the group runs, the lookups and the transfer reach it, however typed.
        for (const char *codigo : {"LB1", " LB1", "LB1  "})
            QVERIFY2(sacados::LeSacado(seq, QString::fromLatin1(codigo)), codigo);
        for (const char *grupo : {"G1", " G1"}) {
            const QList<sacados::Sacado> doGrupo = sacados::SacadosCompletosDoGrupo(seq, QString::fromLatin1(grupo));
            QCOMPARE(doGrupo.size(), 1);
            QCOMPARE(doGrupo.first().codigo, QStringLiteral("LB1"));
            QCOMPARE(sacados::SacadosDoGrupo(seq, QString::fromLatin1(grupo)).size(), 1);
            QVERIFY(sacados::LeGrupo(seq, QString::fromLatin1(grupo)));
        }
        QCOMPARE(sacados::ConsultaSacados(seq, {sacados::Criterio::Grupo, " G1"}).size(), 1);
        // " LB" is trimmed and then matched as the start of LB1.
        QCOMPARE(sacados::ConsultaSacados(seq, {sacados::Criterio::Codigo, " LB"}).size(), 1);
        // The group value " " is written as given, the blank the register uses for no group, while
        // the payer code " LB1" is trimmed to find the row.
        sacados::TransfereSacados(seq, {{" LB1", " "}});
        QCOMPARE(grupoDe("LB1"), QStringLiteral(" "));
    }
};

QTEST_MAIN(TstGrupoSacado)
#include "tst_gruposacado.moc"
