// The lists of cedentes, users and payer-bank movements printed from the main window.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ListasPrincipal.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmAtividades.h"
#include "sistema/ui/frmMensagens.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Pdf.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Prints the report shown in the report window.
QStringList imprime(Ambiente &amb)
{
    // With no report window open this returns an empty list, so the caller's indexOf finds no
    // header and its QVERIFY2 fails.
    frmVisualizaRelatorio *w = FilhaAberta<frmVisualizaRelatorio>();
    if (!w)
        return {};
    w->cmdExcluir_Click();
    // Runs any deleteLater scheduled by the click now, without an event loop, before the PDF
    // folder is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The text lines of the PDF in the environment's PDF folder; each test finds the header line
    // and checks the rows after it.
    return LinhasPdf(amb.pastaPdf());
}

// Fills cedente `seq` through Base().cedente's callback; the name is read as UTF-8 so accented
// names keep their letters, the digit fields as Latin-1.
void cedente(SeqCedente seq, const char *pv, const char *codigo, const char *nome, bool pessoaFisica,
             const char *cpfCnpj, bool centralizador)
{
    Base().cedente(seq, [&](cedentes::Cedente &c) {
        c.pv = QString::fromLatin1(pv);
        c.codigo = QString::fromLatin1(codigo);
        c.nome = QString::fromUtf8(nome);
        c.pessoaFisica = pessoaFisica;
        c.cpfCnpj = QString::fromLatin1(cpfCnpj);
        c.centralizador = centralizador;
    });
}

void sacado(SeqCedente seq, const char *codigo, const char *nome, const char *cpfCnpj)
{
    Base().noCedente(seq).sacado(QString::fromLatin1(codigo), QString::fromUtf8(nome), [cpfCnpj](sacados::Sacado &s) {
        s.cpfCnpj = QString::fromLatin1(cpfCnpj);
        // The kind of payer follows the length of its CPF/CNPJ: "12345678000195" has 14 characters
        // and is a company, "12345678901" (11) and "999" (3) are persons.
        s.fisica = s.cpfCnpj.size() != 14;
    });
}

void banco(SeqCedente seq, int codigo, const char *nome)
{
    Base().noCedente(seq).bancoSacados(codigo, QString::fromLatin1(nome));
}

void movimento(SeqCedente seq, int banco, const char *sacado, const QString &tipo)
{
    // Puts the payer in bank `banco` with movement type `tipo`; the amount stays at Centavos()'s
    // default, and no column of the list shows it.
    Base().noCedente(seq).membroBanco(banco, QString::fromLatin1(sacado), Centavos(), tipo);
}

// A member with a movement no step of the program writes (a row an earlier
// version left): the list shows no movement for it.
void movimentoAntigo(SeqCedente seq, int banco, const char *sacado, const char *tipo)
{
    // Written straight into the table, past membroBanco, so that a type such as "99" can be
    // stored.
    dados::exec(dados::base(),
                QStringLiteral("INSERT INTO tabCompBcoSacados (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado, "
                               "scompTipoMvto) VALUES (?,?,?,?)"),
                {dados::grava(seq), banco, sacado, tipo});
}

} // namespace

// Each slot builds its own Ambiente and opens the bases, so every case starts from its own data.
class TstListasPrincipal : public QObject {
    Q_OBJECT
private slots:
    void cedentes()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(SeqCedente(1), "1234", "000123", "PADARIA MODELO LTDA", false, "12345678000195", true);
        cedente(SeqCedente(2), "98765", "000456", "JOSE DA SILVA", true, "12345678901", false);
        const Relatorio r = comum::ui::RelacaoCedentes();
        QCOMPARE(r.titulo, QStringLiteral("Relação de Cedentes"));
        QCOMPARE(r.linhas.size(), 2);
        // Agency "1234" reads "0123-4": the last digit goes after the dash and the rest is
        // zero-padded to four; the 14-digit CNPJ and the 11-digit CPF get their masks, and
        // centralizador true reads "Sim".
        QCOMPARE(r.linhas[0], QStringList({"0123-4", "000123", "PADARIA MODELO LTDA", "12.345.678/0001-95", "Sim"}));
        QCOMPARE(r.linhas[1], QStringList({"9876-5", "000456", "JOSE DA SILVA", "123.456.789-01", "Não"}));

        comum::ui::mnuConsCedentes_Click();
        frmVisualizaRelatorio *w = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Relação de Cedentes"));
        QVERIFY(w->Grade()->isColumnHidden(0));
        QCOMPARE(w->PaginaFinal(), QStringLiteral("1"));
        // Portrait, no frame and no subtitle, the opposite of the payer-bank list further down.
        QVERIFY(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gRetrato);
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gMoldura);
        QVERIFY(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo1.isEmpty());

        const QStringList l = imprime(amb);
        const int t = l.indexOf(
            QStringLiteral("Agência Código Nome do Cedente                               CPF/CNPJ Centralizador"));
        QVERIFY2(t >= 0, qPrintable(l.join('\n')));
        // widths 7, 6, 34, 19, 13 (+1 each); agency right-aligned in 6, CPF/CNPJ in 19
        QCOMPARE(l[t + 1], QStringLiteral("0123-4  000123 PADARIA MODELO LTDA                 12.345.678/0001-95 Sim"));
        QCOMPARE(l[t + 2], QStringLiteral("9876-5  000456 JOSE DA SILVA                           123.456.789-01 Não"));
        QVERIFY(!l.join('\n').contains(QStringLiteral("RESTO")));
    }

    void usuarios()
    {
        Ambiente amb;
        amb.abreBases();
        // The user table is emptied first, so the two rows inserted are the only ones the list can
        // show.
        dados::exec(dados::principal(), QStringLiteral("DELETE FROM TBUSUARIOS"));
        dados::exec(dados::principal(),
                    QStringLiteral("INSERT INTO TBUSUARIOS (IDUSUARIO, COACESSO, ICUSUADM, ICUSUBLOQ) VALUES "
                                   "('MARIA', 'sal$hash1', 1, 0), ('JOAO', 'sal$hash2', 0, 1)"));
        const Relatorio r = comum::ui::RelacaoUsuarios();
        // ICUSUADM 1 reads "Sim" and ICUSUBLOQ 1 reads "Sim"; the fourth column is always empty
        // and has a screen width of 0, and the printout must not carry the stored access value.
        QCOMPARE(r.linhas.emListas(), QList<QStringList>({{"MARIA", "Sim", "Não", ""}, {"JOAO", "Não", "Sim", ""}}));
        QCOMPARE(r.colunas.size(), 4);
        QCOMPARE(r.colunas[3].larguraTela, 0);

        comum::ui::mnuConsUsuar_Click();
        const QStringList l = imprime(amb);
        const int t = l.indexOf(QStringLiteral("Chave de Acesso      Administrador      Acesso Bloqueado"));
        QVERIFY2(t >= 0, qPrintable(l.join('\n')));
        QCOMPARE(l[t + 1], QStringLiteral("MARIA                Sim                Não"));
        QCOMPARE(l[t + 2], QStringLiteral("JOAO                 Não                Sim"));
        QVERIFY(!l.join('\n').contains(QStringLiteral("hash")));
    }

    void movimentosBancoSacados()
    {
        Ambiente amb;
        amb.abreBases();
        // Cedente 8 reuses payer code S1 and bank 1 under other names, so any row of it in cedente
        // 7's list would show "OUTRO".
        cedente(SeqCedente(7), "1", "000777", "CEDENTE SETE", false, "", false);
        sacado(SeqCedente(7), "S1", "ANA PEREIRA", "12345678901");
        sacado(SeqCedente(7), "S2", "COMERCIAL BETA", "12345678000195");
        sacado(SeqCedente(7), "S3", "CARLOS", "999");
        sacado(SeqCedente(8), "S1", "DE OUTRO CEDENTE", "11111111111");
        banco(SeqCedente(7), 1, "BANCO ALFA");
        banco(SeqCedente(7), 2, "BANCO GAMA");
        banco(SeqCedente(8), 1, "BANCO OUTRO");
        movimento(SeqCedente(7), 1, "S1", solicitacoes::kInclusao);
        movimento(SeqCedente(7), 2, "S3", solicitacoes::kExclusao);
        movimento(SeqCedente(7), 1, "S2", solicitacoes::kAlteracao);
        movimentoAntigo(SeqCedente(7), 2, "S1", "99");
        movimento(SeqCedente(8), 1, "S1", solicitacoes::kInclusao);
        // The menu entry used below lists the session's cedente, so the session is set to 7.
        sistema::sessao().cedente().defineSeq(SeqCedente(7));

        const Relatorio r = comum::ui::MovimentosBancoSacados(SeqCedente(7), QStringLiteral("000777 - CEDENTE SETE"));
        // Rows come bank by bank, with the bank name only on the first row of its bank; each
        // movement type is shown as code and name, padded to one width ("Inclusão " against
        // "Alteração"), and the row written with type "99" keeps its payer but shows no movement.
        QCOMPARE(r.linhas.emListas(),
                 QList<QStringList>({{"BANCO ALFA", "123.456.789-01", "ANA PEREIRA", "36 - Inclusão "},
                                     {"", "12.345.678/0001-95", "COMERCIAL BETA", "37 - Alteração"},
                                     {"BANCO GAMA", "  .   .   /   9-99", "CARLOS", "38 - Exclusão "},
                                     {"", "123.456.789-01", "ANA PEREIRA", ""}}));

        comum::ui::mnuConsBcoSacados_Click();
        frmVisualizaRelatorio *w = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(w);
        QCOMPARE(w->TextoGrade(4, 0), QStringLiteral("4"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Movimentação do Banco de Sacados"));
        // Landscape and framed, unlike the list of cedentes.
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gRetrato);
        QVERIFY(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gMoldura);

        const QStringList l = imprime(amb);
        const int t = l.indexOf(QRegularExpression(QStringLiteral("^Banco\\s+CPF/CNPJ\\s+Sacado\\s+Situação$")));
        QVERIFY2(t >= 0, qPrintable(l.join('\n')));
        // widths 15, 26, 27 (+1 each), then the movement right-aligned in 19
        QCOMPARE(l[t + 1],
                 QStringLiteral(
                     "BANCO ALFA      123.456.789-01             ANA PEREIRA                      36 - Inclusão"));
        QCOMPARE(l[t + 2],
                 QStringLiteral("12.345.678/0001-95         COMERCIAL BETA                   37 - Alteração"));
        // The header and the four rows end the printout: no line follows the last row.
        QCOMPARE(l.size(), t + 5);
        QVERIFY(!l.join('\n').contains(QStringLiteral("OUTRO")));
    }

    void semMovimentos()
    {
        Ambiente amb;
        amb.abreBases();
        // Cedente 3 has no banks or movements, so the list has nothing to show.
        sistema::sessao().cedente().defineSeq(SeqCedente(3));
        comum::ui::mnuConsBcoSacados_Click();
        frmVisualizaRelatorio *w = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(w);
        QCOMPARE(w->LinhasGrade(), 1);
        // Even empty, the list prints as one page, "Pág.: 01 de 01", with the column header as its
        // last line.
        const QStringList l = imprime(amb);
        QVERIFY(l.contains(QStringLiteral("Pág.: 01 de 01")));
        QVERIFY(l.last().startsWith(QStringLiteral("Banco")));
    }

    // The entries of the main menu open the lists, the activity log and the messages.
    void entradasDoMenu()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(SeqCedente(7), "1", "000777", "CEDENTE SETE", false, "", false);
        sistema::sessao().cedente().defineSeq(SeqCedente(7));
        app::mdiPraxoCliente principal;
        // The subtitle of the payer-bank list is the text put in panel 1 of the main window, which
        // PainelCedente() reads back.
        principal.definePainel(1, QStringLiteral("000777 - CEDENTE SETE"));
        QCOMPARE(PainelCedente(), QStringLiteral("000777 - CEDENTE SETE"));

        principal.acao(QStringLiteral("mnuConsBcoSacados"))->trigger();
        frmVisualizaRelatorio *w = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Movimentação do Banco de Sacados"));
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo1,
                 QStringLiteral("000777 - CEDENTE SETE"));
        principal.acao(QStringLiteral("mnuConsCedentes"))->trigger();
        // Each list entry reuses the one report window already open, changing its title and
        // settings, instead of opening a second one.
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Relação de Cedentes"));
        QVERIFY(FilhaAberta<frmVisualizaRelatorio>()->Configuracao().gSubTitulo1.isEmpty());
        principal.acao(QStringLiteral("mnuConsUsuar"))->trigger();
        QCOMPARE(w->windowTitle(), QStringLiteral("Relação de Usuários"));
        w->cmdFechar_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the close and the deferred deletions no report window is left, and no remaining
        // subwindow of the area is visible.
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
        for (const QMdiSubWindow *sub : principal.areaMdi()->subWindowList())
            QVERIFY(!sub->isVisible());

        principal.acao(QStringLiteral("mnuConsRegAtiv"))->trigger();
        QVERIFY(FilhaAberta<sistema::ui::frmAtividades>());
        principal.acao(QStringLiteral("mnuMensagens"))->trigger();
        sistema::ui::frmMensagens *m = nullptr;
        // The messages window is found among the application's top-level widgets, not among the
        // area's children; if there were several, the last one matched is kept.
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<sistema::ui::frmMensagens *>(janela))
                m = f;
        QVERIFY(m && m->isVisible());
        m->close();
        // No message was shown to the user along the way.
        QVERIFY(amb.msg->mostradas.isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test case.
QTEST_MAIN(TstListasPrincipal)
#include "tst_listasprincipal.moc"
