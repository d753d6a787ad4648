// Deletion of stored remittances and returns: the checks of the criteria, the
// items of the working cedente that meet them, and the deletion with its log
// and activity rows; another cedente's lines stay.
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Janelas.h"
#include "retorno/BaseRetorno.h"
#include "retorno/ExclusaoRemRet.h"
#include "retorno/ui/frmExcluRemRet.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/AoConfirmar.h"
#include "support/ArquivosTexto.h"
#include "support/Atividades.h"
#include "support/Desfechos.h"
#include "support/Grades.h"
#include "support/OutraEstacao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Adds one row to tabRemessa for the cedente, with the date and time as stored text and a detail
// of 240 'x' characters. init calls it with repeated arguments so that several rows share one
// number, date and time.
void remessa(SeqCedente ced, const char *numero, const char *data, const char *hora)
{
    insereLinha("tabRemessa", {{"lcedeSeqCedente", dados::grava(ced)},
                               {"sremeNumRemessa", numero},
                               {"tremeDataRem", data},
                               {"tremeHoraRem", hora},
                               {"sremeDetalhe", QString(240, u'x')}});
}

// Does the same for tabRetorno, with a detail of 240 'y' characters. init uses it twice with
// identical arguments, so that one search item stands for two stored rows.
void retornoGuardado(SeqCedente ced, const char *numero, const char *data, const char *hora)
{
    insereLinha("tabRetorno", {{"lcedeSeqCedente", dados::grava(ced)},
                               {"sretoNumRetorno", numero},
                               {"tretoDataRet", data},
                               {"tretoHoraRet", hora},
                               {"sretoDetalhe", QString(240, u'y')}});
}

// The deletion's question answered Yes.
Respostas sim()
{
    // Passing this to ExcluiRemRet lets the deletion go past its confirmation question without a
    // message box, as if the user had clicked Yes.
    Respostas r;
    r.responde(Pergunta<SemCampo>{praxo::retorno::kPerguntaExclusaoRemRet}, true);
    return r;
}

// Keeps the search's order, so a QCOMPARE against a list checks both which items were found and
// the order they come in.
QStringList textos(const QList<praxo::retorno::ItemRemRet> &itens)
{
    QStringList t;
    for (const auto &i : itens)
        t << i.texto();
    return t;
}

} // namespace

// init and cleanup build a fresh environment and data set around each slot, so no test sees rows,
// files or session state left by another.
class TstExclusaoRemRet : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // ced1 is set as the session's working cedente in init. ced2 has lines with the same numbers
    // and dates, and those must never be found or deleted through ced1.
    SeqCedente ced1, ced2;

private slots:
    void init()
    {
        // A new Ambiente per test isolates the message recorder, the files and the bases. cleanup
        // releases it.
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        ced1 = insereCedente({QStringLiteral("123456"), QStringLiteral("Um"), true});
        ced2 = insereCedente({QStringLiteral("654321"), QStringLiteral("Dois"), false});
        // The window reads its cedente from the session, so this sets it to ced1. The core
        // functions take the cedente as an argument instead.
        sistema::sessao().cedente().defineSeq(ced1);
        // Three identical rows of remittance 41. The search shows them as one item, "Remessa:
        // 01/12/2026 - 09:00:00 - 000041", with the number padded to six digits.
        for (int i = 0; i < 3; ++i)
            remessa(ced1, "41", "2026-12-01", "09:00:00");
        // Two times on the same number and date. The search lists them as two items, but deleting
        // either one removes both rows (see exclusaoPelaJanela).
        remessa(ced1, "42", "2026-12-05", "08:00:00");
        remessa(ced1, "42", "2026-12-05", "09:15:00");
        remessa(ced1, "43", "2026-12-09", "08:00:00");
        // Same number, date and time as ced1's 42 at 08:00. Its survival after the deletion shows
        // that rows are filtered by cedente.
        remessa(ced2, "42", "2026-12-05", "08:00:00");
        // Two identical returns of ced1. They make one search item, and deleting that item removes
        // both rows.
        retornoGuardado(ced1, "000005", "2026-12-04", "10:30:00");
        retornoGuardado(ced1, "000005", "2026-12-04", "10:30:00");
        retornoGuardado(ced1, "000012", "2026-12-10", "11:00:00");
        retornoGuardado(ced2, "000005", "2026-12-04", "10:30:00");
    }

    // Destroying the environment closes the bases and drops everything init created.
    void cleanup() { amb.reset(); }

    void criterios_data()
    {
        // Each row gives the two kind boxes, the start and end dates, the start and end numbers,
        // and the expected refusal text. An empty text means the criteria are accepted.
        QTest::addColumn<bool>("remessa");
        QTest::addColumn<bool>("retorno");
        QTest::addColumn<QString>("di");
        QTest::addColumn<QString>("df");
        QTest::addColumn<QString>("ni");
        QTest::addColumn<QString>("nf");
        QTest::addColumn<QString>("mensagem");
        // The text a blank masked date box holds; the validation treats it as an empty date.
        const QString vazia = QStringLiteral("__/__/____");
        // All fields are empty too, yet the missing kind is the message shown, so this check comes
        // first.
        QTest::newRow("sem tipo") << false << false << vazia << vazia << ""
                                  << ""
                                  << "Selecione uma opção de consulta.";
        QTest::newRow("sem campos") << true << false << vazia << vazia << ""
                                    << ""
                                    << "Preencher campos Data e/ou Número.";
        // The remittance box is checked and only the start date is filled; the refusal names the
        // missing end date.
        QTest::newRow("sem data final") << true << true << "01/12/2026" << vazia << ""
                                        << ""
                                        << "Data Final deve ser preenchida.";
        QTest::newRow("sem data inicial") << false << true << vazia << "01/12/2026"
                                          << ""
                                          << ""
                                          << "Data Inicial deve ser preenchida.";
        QTest::newRow("sem número final") << true << false << vazia << vazia << "12"
                                          << ""
                                          << "Número Final deve ser preenchido.";
        QTest::newRow("sem número inicial") << true << false << vazia << vazia << ""
                                            << "12"
                                            << "Número Inicial deve ser preenchido.";
        // 1899 is refused as an invalid date even though the text is well formed.
        QTest::newRow("1899") << true << false << "01/01/1899"
                              << "01/01/2026"
                              << ""
                              << ""
                              << "Data inválida.";
        // 31 February is not a real day, so the date is refused.
        QTest::newRow("31/02") << true << false << "31/02/2024"
                               << "01/01/2026"
                               << ""
                               << ""
                               << "Data inválida.";
        QTest::newRow("datas invertidas") << true << false << "02/12/2026"
                                          << "01/12/2026"
                                          << ""
                                          << ""
                                          << "Data Final deve ser igual ou maior que Data Inicial.";
        // The empty literal and the message are adjacent string literals and join into one, so
        // this row still has seven values. 13 against 000012 is refused: numbers compare by value,
        // not as text.
        QTest::newRow("números invertidos") << true << false << vazia << vazia << "13"
                                            << "000012"
                                            << ""
                                               "Número Final deve ser igual ou maior ao Número Inicial.";
        // Equal dates and equal numbers ("000012" and "12" are the same number by value) are
        // accepted, with both kinds checked.
        QTest::newRow("iguais") << true << true << "01/12/2026"
                                << "01/12/2026"
                                << "000012"
                                << "12"
                                << "";
    }

    void criterios()
    {
        QFETCH(bool, remessa);
        QFETCH(bool, retorno);
        QFETCH(QString, di);
        QFETCH(QString, df);
        QFETCH(QString, ni);
        QFETCH(QString, nf);
        QFETCH(QString, mensagem);
        // ValidaSelecaoRemRet yields nothing when the criteria pass, and otherwise a refusal
        // carrying mensagem. Mapping a pass to an empty QString lets one comparison cover both
        // cases.
        const auto f = praxo::retorno::ValidaSelecaoRemRet({remessa, retorno, di, df, ni, nf});
        QCOMPARE(f ? f->mensagem : QString(), mensagem);
    }

    void pesquisa()
    {
        const QString vazia = QStringLiteral("__/__/____");
        // Dates only, both kinds: remittances first, each kind by number; two times of one number are two items.
        QCOMPARE(textos(praxo::retorno::PesquisaRemRet(ced1, {true, true, "01/12/2026", "05/12/2026", "", ""})),
                 QStringList({"Remessa: 01/12/2026 - 09:00:00 - 000041", "Remessa: 05/12/2026 - 08:00:00 - 000042",
                              "Remessa: 05/12/2026 - 09:15:00 - 000042", "Retorno: 04/12/2026 - 10:30:00 - 000005"}));
        // Dates or numbers: 12 and 000012 are the same number.
        QCOMPARE(
            textos(praxo::retorno::PesquisaRemRet(ced1, {false, true, "09/12/2026", "09/12/2026", "000012", "12"})),
            QStringList({"Retorno: 10/12/2026 - 11:00:00 - 000012"}));
        // Numbers only, range 43 to 50: ced1's only remittance in that range is 43. Its date falls
        // outside the earlier date range and plays no part here.
        QCOMPARE(textos(praxo::retorno::PesquisaRemRet(ced1, {true, false, vazia, vazia, "43", "50"})),
                 QStringList({"Remessa: 09/12/2026 - 08:00:00 - 000043"}));
        // ced2 has only 42 and 000005, neither in the range 1 to 3, so the search is empty.
        QVERIFY(praxo::retorno::PesquisaRemRet(ced2, {true, true, vazia, vazia, "1", "3"}).isEmpty());
    }

    void exclusaoPelaJanela()
    {
        // Filha opens the window as a child of the test environment. Its click slots are then
        // called directly instead of through simulated clicks.
        retorno::ui::frmExcluRemRet *janela = Filha<retorno::ui::frmExcluRemRet>();
        janela->findChild<QCheckBox *>(QStringLiteral("chkRetRemRemessa"))->setChecked(true);
        janela->findChild<QCheckBox *>(QStringLiteral("chkRetRemRetorno"))->setChecked(true);
        janela->findChild<QLineEdit *>(QStringLiteral("mskRetRemDataIni"))->setText(QStringLiteral("01/12/2026"));
        janela->findChild<QLineEdit *>(QStringLiteral("mskRetRemDataFim"))->setText(QStringLiteral("05/12/2026"));
        // The same criteria as the first search in pesquisa, so the list must show the same four
        // items in the same order.
        janela->cmdRetRemConsultar_Click();
        auto *lista = janela->findChild<QListView *>(QStringLiteral("lstRetRemDados"));
        QCOMPARE(TextosDaColuna(lista),
                 QStringList({"Remessa: 01/12/2026 - 09:00:00 - 000041", "Remessa: 05/12/2026 - 08:00:00 - 000042",
                              "Remessa: 05/12/2026 - 09:15:00 - 000042", "Retorno: 04/12/2026 - 10:30:00 - 000005"}));
        // The hint appears once the list has lines. nadaEncontradoPelaJanela checks that an empty
        // list has none.
        QCOMPARE(lista->toolTip(), QStringLiteral("Clique nas Remessas ou Retornos a serem excluídos"));
        // "Marcar" ticks every line, "Desmarcar" clears them.
        janela->cmdMarcar_Click();
        // The first press ticks all four lines; the second press, below, clears them all.
        QCOMPARE(LinhasMarcadas(lista), QList<int>({0, 1, 2, 3}));
        janela->cmdMarcar_Click();
        QCOMPARE(LinhasMarcadas(lista), QList<int>());
        // After two presses the caption is back to "&Marcar", so the button toggles between
        // marking and unmarking.
        QCOMPARE(janela->findChild<QPushButton *>(QStringLiteral("cmdMarcar"))->text(), QStringLiteral("&Marcar"));
        // Nothing ticked: nothing happens, nothing is asked.
        janela->cmdRetRemExlcuir_Click();
        // With nothing ticked the delete slot returns before asking anything, so the recorder
        // holds no message.
        QVERIFY(amb->msg->mostradas.isEmpty());
        // Answering No changes nothing and writes no log.
        MarcaLinha(lista, 1, Qt::Checked);
        MarcaLinha(lista, 3, Qt::Checked);
        // The recorder answers the next question from this queue. false stands for No.
        amb->msg->respostas << false;
        janela->cmdRetRemExlcuir_Click();
        // All seven remittance rows remain after the No answer.
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 7);
        // The log file is named after a day. These tests read it for 12/12/2026, the day under
        // which the deletion writes it.
        QVERIFY(!QFile::exists(praxo::retorno::CaminhoLogExclusao(QDate(2026, 12, 12))));

        amb->msg->respostas << true;
        janela->cmdRetRemExlcuir_Click();
        // The total counts the two ticked items, not the four rows they remove.
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Total de Itens excluídos de Remessas\\Retornos: 2"));
        // Remittance 42 of 05/12 goes at both its times; the other cedente's 42 and return 5 stay.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT count(*) FROM tabRemessa WHERE sremeNumRemessa = '42'"))
                     .toInt(),
                 1);
        // The one 000005 return left belongs to ced2. ced1's two identical rows went with their
        // single item.
        QCOMPARE(dados::seqCedente(dados::escalar(
                     dados::base(),
                     QStringLiteral("SELECT lcedeSeqCedente FROM tabRetorno WHERE sretoNumRetorno = '000005'"))),
                 ced2);
        // 7 becomes 5: ced1's 42 at 08:00 and at 09:15 are both gone, though only the first was
        // ticked. The deletion matches on number and date, not time.
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 5);
        // 4 becomes 2: ced1's 000012 and ced2's 000005 are left.
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 2);
        // The successful deletion writes two activity rows, in this order.
        QCOMPARE(atividades(), QStringList({QStringLiteral("82"), QStringLiteral("83")}));
        // One CRLF-ended line per deleted item, with kind, date and padded number but no time.
        QCOMPARE(TextoDoArquivo(praxo::retorno::CaminhoLogExclusao(QDate(2026, 12, 12))),
                 QStringLiteral("Tipo: Remessa - Data: 05/12/2026 - Número: 000042\r\n"
                                "Tipo: Retorno - Data: 04/12/2026 - Número: 000005\r\n"));
        // The window starts again: boxes clear, list empty, the dates kept.
        QCOMPARE(LinhasDaLista(lista), 0);
        // The kind box is cleared after the deletion, while the start date keeps its text.
        QVERIFY(!janela->findChild<QCheckBox *>(QStringLiteral("chkRetRemRemessa"))->isChecked());
        QCOMPARE(janela->findChild<QLineEdit *>(QStringLiteral("mskRetRemDataIni"))->text(),
                 QStringLiteral("01/12/2026"));
        janela->close();
    }

    // Criteria met by nothing: the search's refusal, with its icon; the list
    // of the search before is emptied and the focus stays on the button.
    void nadaEncontradoPelaJanela()
    {
        // The core function behind the window's search turns an empty result into a refusal:
        // informational icon, with no field for the focus to return to.
        const auto d = praxo::retorno::ConsultaRemRet(ced2, {true, true, "__/__/____", "__/__/____", "1", "3"});
        QVERIFY(d.recusa());
        QCOMPARE(d.recusa()->mensagem, QStringLiteral("Não foram encontrados registros para esta seleção."));
        QCOMPARE(d.recusa()->icone, Icone::Informacao);
        QCOMPARE(d.recusa()->campo, CampoSelecao::Nenhum);

        retorno::ui::frmExcluRemRet *janela = Filha<retorno::ui::frmExcluRemRet>();
        // The window must be shown and active for focusWidget and the focus-out check below to
        // mean anything.
        janela->show();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        janela->findChild<QCheckBox *>(QStringLiteral("chkRetRemRemessa"))->setChecked(true);
        auto *numeroIni = janela->findChild<QLineEdit *>(QStringLiteral("txtRetRemNumeroIni"));
        auto *numeroFim = janela->findChild<QLineEdit *>(QStringLiteral("txtRetRemNumeroFim"));
        numeroIni->setText(QStringLiteral("41"));
        numeroFim->setText(QStringLiteral("41"));
        janela->cmdRetRemConsultar_Click();
        auto *lista = janela->findChild<QListView *>(QStringLiteral("lstRetRemDados"));
        // 41 to 41 gives one line, because the three identical rows collapse into one item. This
        // line is what the next, empty search has to clear.
        QCOMPARE(LinhasDaLista(lista), 1);
        numeroIni->setText(QStringLiteral("50"));
        numeroFim->setText(QStringLiteral("60"));
        auto *consultar = janela->findChild<QPushButton *>(QStringLiteral("cmdRetRemConsultar"));
        // The focus is put on the button before the search, so the later check proves the refusal
        // leaves it there.
        consultar->setFocus();
        // Clears what the recorder has shown so far, so textos holds only the message from the
        // next search.
        amb->msg->limpa();
        janela->cmdRetRemConsultar_Click();
        QCOMPARE(amb->msg->textos(), QStringList{"Não foram encontrados registros para esta seleção."});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(LinhasDaLista(lista), 0);
        // With the list emptied, its hint is removed as well.
        QCOMPARE(lista->toolTip(), QString());
        QCOMPARE(janela->focusWidget(), consultar);

        // A box left with a number that is not one: refused as it is left, the focus back on it.
        numeroIni->setFocus();
        // "4a" is not a number. Moving the focus to the end box makes the start box validate as it
        // is left.
        numeroIni->setText(QStringLiteral("4a"));
        amb->msg->limpa();
        numeroFim->setFocus();
        QCOMPARE(amb->msg->textos(), QStringList{"Número Inicial inválido."});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        // QTRY_COMPARE retries while events are processed, because the focus comes back to the
        // start box only after the refusal box is handled.
        QTRY_COMPARE(janela->focusWidget(), numeroIni);
        janela->close();
    }

    // The deletion asks first and writes nothing, not even its log, before the
    // answer; answered No it ends there, without a message.
    void perguntaAntesDeExcluir()
    {
        // Same criteria as the window test: the four items of 01/12 to 05/12.
        const auto itens = praxo::retorno::PesquisaRemRet(
            ced1, {true, true, QStringLiteral("01/12/2026"), QStringLiteral("05/12/2026"), QString(), QString()});
        QVERIFY(!itens.isEmpty());
        // With empty answers the call does not act. It returns a result carrying the question to
        // ask.
        const auto pergunta = praxo::retorno::ExcluiRemRet(ced1, itens, {});
        QCOMPARE(pergunta.perguntas().size(), 1);
        QCOMPARE(pergunta.perguntas()[0].texto, QStringLiteral("Confirma a exclusão do(s) iten(s) selecionado(s)?"));
        QCOMPARE(pergunta.perguntas()[0].icone, Icone::Pergunta);
        QCOMPARE(pergunta.perguntas()[0].padrao, BotaoPadrao::Sim);
        // Nothing has been deleted and no log exists yet; the question alone writes nothing.
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 7);
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 4);
        QVERIFY(!QFile::exists(praxo::retorno::CaminhoLogExclusao(QDate(2026, 12, 12))));
        // Respondendo runs the call with the answer list {false}, that is, No to the question.
        const auto nao =
            Respondendo([&](const Respostas &r) { return praxo::retorno::ExcluiRemRet(ced1, itens, r); }, {false});
        QVERIFY(nao.recusa());
        // A refusal with an empty message is how No ends the operation without a message box.
        QCOMPARE(nao.recusa()->mensagem, QString());
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 7);
        QVERIFY(!QFile::exists(praxo::retorno::CaminhoLogExclusao(QDate(2026, 12, 12))));
        // No activity rows are written for an operation that was declined.
        QVERIFY(atividades().isEmpty());
    }

    // A commit that fails deletes nothing, and the day's log keeps only what
    // it held before: no line for a deletion that did not happen.
    void commitRecusadoNaoFicaNoLog()
    {
        const QString caminho = praxo::retorno::CaminhoLogExclusao(QDate(2026, 12, 12));
        // The day's log already holds one line before the deletion runs. That line must survive
        // unchanged.
        QVERIFY(EscreveArquivo(caminho, "Tipo: Remessa - Data: 01/11/2026 - Número: 000040\r\n"));
        const auto itens = praxo::retorno::PesquisaRemRet(
            ced1, {true, true, QStringLiteral("01/12/2026"), QStringLiteral("05/12/2026"), QString(), QString()});
        QVERIFY(!itens.isEmpty());
        {
            // The AoConfirmar hook makes the commit fail. Being scoped to this block, it no longer
            // applies to the checks after the block.
            AoConfirmar recusa([] { return true; });
            const auto d = praxo::retorno::ExcluiRemRet(ced1, itens, sim());
            QVERIFY(d.recusa());
            // Only the prefix is compared, because an error code follows "Código:". The whole
            // message is printed if the check fails.
            QVERIFY2(d.recusa()->mensagem.startsWith(QStringLiteral("Erro! Favor contactar a central de atendimento "
                                                                    "TALVO,\rinformando o código e a descrição abaixo"
                                                                    "\rCódigo:")),
                     qPrintable(d.recusa()->mensagem));
            QCOMPARE(d.recusa()->icone, Icone::Critico);
            // The failed commit leaves a refusal only, with no warnings.
            QVERIFY(d.avisos().isEmpty());
        }
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 7);
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 4);
        QVERIFY(atividades().isEmpty());
        // The log is compared as raw bytes against exactly its former content, so nothing written
        // for this attempt remains in it.
        QCOMPARE(ConteudoDoArquivo(caminho), QByteArray("Tipo: Remessa - Data: 01/11/2026 - Número: 000040\r\n"));
    }

    // The activity log held by another workstation: the deletions stand, with
    // their log lines, and the warning says so and why the rows were not written.
    void registroOcupadoMantemExclusao()
    {
        // Remittances of 09/12 only give one item, remittance 43.
        const auto itens = praxo::retorno::PesquisaRemRet(
            ced1, {true, false, QStringLiteral("09/12/2026"), QStringLiteral("09/12/2026"), QString(), QString()});
        QCOMPARE(itens.size(), 1);
        // A second connection to the principal database's file. Its exclusive transaction keeps
        // the principal database locked while the deletion runs.
        OutraEstacao outra(dados::principal().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        // A 20 ms busy timeout makes the blocked write give up quickly instead of waiting out a
        // longer timeout.
        dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
        const auto feita = praxo::retorno::ExcluiRemRet(ced1, itens, sim());
        // The lock is released before any check, so atividades() and the other reads below are not
        // blocked.
        outra.executa(QStringLiteral("ROLLBACK"));
        // The deletion's own rows are not stopped by the lock. The result is one deleted item.
        QVERIFY(feita.resultado());
        QCOMPARE(*feita.resultado(), 1);
        // Two warnings in order: the usual total, then the notice that the item is gone but its
        // activity row is missing, with the reason.
        QCOMPARE(feita.avisos().size(), 2);
        QCOMPARE(feita.avisos()[0],
                 Aviso::informacao(QStringLiteral("Total de Itens excluídos de Remessas\\Retornos: 1")));
        QCOMPARE(feita.avisos()[1],
                 Aviso::exclamacao(QStringLiteral("O item selecionado foi excluído. Não repita a operação.\rO "
                                                  "registro de atividades ficou sem a linha desta operação: ") +
                                   kRegistroEmUsoPorOutra));
        // Remittance 43 of ced1 no longer exists.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT count(*) FROM tabRemessa WHERE sremeNumRemessa = '43' "
                                               "AND lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 0);
        QVERIFY(atividades().isEmpty());
        // The log line was written even though the activity row was not.
        QCOMPARE(TextoDoArquivo(praxo::retorno::CaminhoLogExclusao(QDate(2026, 12, 12))),
                 QStringLiteral("Tipo: Remessa - Data: 09/12/2026 - Número: 000043\r\n"));
    }

    // A log that cannot be written (a full disk) deletes nothing, and says why.
    void discoCheio()
    {
        const auto itens = praxo::retorno::PesquisaRemRet(
            ced1, {true, true, QStringLiteral("01/12/2026"), QStringLiteral("05/12/2026"), QString(), QString()});
        QVERIFY(!itens.isEmpty());
        // A simulated free space of 10 is too little for the log file. The log cannot be written,
        // so no deletion is done.
        setEspacoEmDiscoSimulado(10);
        const auto d = praxo::retorno::ExcluiRemRet(ced1, itens, sim());
        QVERIFY(d.recusa());
        QCOMPARE(d.recusa()->icone, Icone::Critico);
        // The message gives the number of the file-writing error, the log's file name, and the
        // environment's folder with native separators.
        QCOMPARE(d.recusa()->mensagem,
                 QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a "
                                "descrição abaixo\rCódigo:%1-Não foi possível gravar o arquivo LogExcEsp121226.BIN "
                                "(pasta %2): o disco está cheio. Nada foi excluído.")
                     .arg(NumeroErro(comum::GravacaoArquivo),
                          QDir::toNativeSeparators(QFileInfo(amb->arquivo("x")).absolutePath())));
        // The simulation is switched off right after the call, so nothing after it runs under the
        // limit.
        setEspacoEmDiscoSimulado(-1);
        // Both tables keep all their rows, and no activity is written.
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 7);
        QCOMPARE(conta(QStringLiteral("tabRetorno")), 4);
        QVERIFY(atividades().isEmpty());
        // The error box shows the message alone, without the call-centre lines.
        TrataErro(comum::GravacaoArquivo, QStringLiteral("Não foi possível gravar o arquivo X."));
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Não foi possível gravar o arquivo X."));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Exclamacao);
    }
};

// Creates the application object that the window tests need, then runs every slot of the class.
QTEST_MAIN(TstExclusaoRemRet)
#include "tst_exclusaoremret.moc"
