// The remittance windows opened from their menu entries: Conexão > Remessa
// (preview, its printout and the run) and Utilitários > Liberação de Remessas
// (criteria, list and release).
#include "app/mdiPraxoCliente.h"
#include "cedentes/BaseCedentes.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "remessa/EscolhaLiberacao.h"
#include "remessa/LiberacaoRemessa.h"
#include "remessa/RepositorioRemessa.h"
#include "remessa/ui/frmEspRemessa.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "remessa/ui/frmLiberaRemessa.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "solicitacoes/RepositorioSolicitacoes.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/OutraEstacao.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

void processaFechamentos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The centralizer (the working cedente, an administrator logged in) with two
// printed titles and a request; its remittances go up to 41.
SeqCedente preparaBase()
{
    const SeqCedente ced = insereCedente({.codigo = QStringLiteral("123456"),
                                          .nome = QStringLiteral("Empresa Exemplo"),
                                          .centralizador = true,
                                          .tipoAcesso = true,
                                          .pv = QStringLiteral("12345"),
                                          .apliVan = QStringLiteral("transmite --remessa")},
                                         [](cedentes::Cedente &c) { c.cpfCnpj = QStringLiteral("11222333000181"); });
    insereParametros(ced, QStringLiteral("000000000000500"), false, false, 41);
    Base base;
    // S1 is the one sacado that every title in these tests points to, including T9 and PAGO, which
    // are added later.
    base.noCedente(ced).sacado(QStringLiteral("S1"), QStringLiteral("Joao Pereira"), [](sacados::Sacado &s) {
        s.cpfCnpj = QStringLiteral("12345678909");
        s.endereco = QStringLiteral("Rua A 1");
        s.bairro = QStringLiteral("Centro");
        s.cep = QStringLiteral("50000000");
        s.cidade = QStringLiteral("Recife");
        s.uf = QStringLiteral("PE");
    });
    // Registered, printed by the cedente, delivered by mail, no state yet.
    for (const auto &[seu, opcao, valor] :
         {std::tuple{"T1", titulos::kVencimento, Centavos(10000)}, std::tuple{"T2", titulos::kAVista, Centavos(2345)}})
        base.tituloNu(QString::fromLatin1(seu), QStringLiteral("S1"), QString(), [&](titulos::Titulo &t) {
            // Both titles share this nosso número; the preview shows it whole as
            // "11/000000000000123".
            t.nossoNumero = QStringLiteral("000000000000123");
            t.especie = QStringLiteral("02");
            t.dtDoc = QDate(2026, 12, 1);
            t.dtVcto = QDate(2026, 12, 20);
            t.opcVcto = opcao;
            // 10000 and 2345 centavos print as 100,00 and 23,45, and their sum gives the
            // printout's "Valor total da remessa R$ : 123,45".
            t.valorDoc = valor;
            t.boletoUnico = true;
            t.cpfCnpjAval = QStringLiteral(" ");
            t.flagImp = true;
            t.codRem = titulos::kCodRemEntrada;
            t.tpCart = titulos::kRegistrada;
            t.tpFEnt = titulos::kEntregaCorreio;
            t.modelo = QStringLiteral("02");
            t.impressao = 4;
            t.pzProtDev = 30;
        });
    // This return request is the third preview row, "02-Redisponibilização de Retorno", and the
    // "Solicitações: 1" in the run's summary.
    solicitacoes::FichaSolicitacao retorno;
    retorno.tipo = solicitacoes::TipoSolicitacao::Retorno;
    retorno.numeroRetornoEmBranco = false;
    retorno.numeroRetorno = 123;
    solicitacoes::RepositorioSolicitacoes(ced).grava(retorno);
    // The session's working cedente must be this one, since the windows read their cedente from
    // the session and not from a parameter.
    sistema::sessao().cedente().defineSeq(ced);
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    return ced;
}

} // namespace

class TstJanelasRemessa : public QObject {
    Q_OBJECT

private slots:
    void geraPeloMenu()
    {
        // The clock is fixed at 07/12/2026 09:15:30. This is the date and time that the run stamps
        // on remittance 42, and the liberação list and the mirror grid show it.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        preparaBase();
        app::mdiPraxoCliente principal;
        // The flags enable the cedente menus, and mnuRemessa must be enabled before triggering it
        // has any effect.
        principal.habilitaMenusCedente({false, true, true, true});
        QVERIFY(principal.acao("mnuRemessa")->isEnabled());
        principal.acao("mnuRemessa")->trigger();
        auto *janela = FilhaAberta<remessa::ui::frmGeraRemessa>();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Gerar Arquivo de Remessa"));
        // 42 is the last number, 41, plus one, and the Remessa folder comes from the environment.
        // The box shows the name in native separators, so it is normalised before comparing.
        const QString arquivo = QDir(amb.arquivo(QStringLiteral("Remessa"))).filePath(QStringLiteral("E0700042.REM"));
        QCOMPARE(QDir::fromNativeSeparators(controle<QLineEdit>(janela, "txtNomArqRem")->text()), arquivo);
        for (const char *caixa : {"chkTitulos", "chkBcoSacados", "chkSolicita"})
            QVERIFY(controle<QCheckBox>(janela, caixa)->isChecked());

        // Espelho: the pending items in the grid; Imprimir: the same on paper.
        auto *espelho = controle<QPushButton>(janela, "cmdVisualizar");
        espelho->click();
        // The sacado bank has nothing pending, so the first preview warns once but still fills the
        // grid.
        QCOMPARE(amb.msg->textos(), QStringList{"Não existe atualização de banco de sacados para geração da remessa!"});
        auto *grade = controle<QTableView>(janela, "grdEspelho");
        // Three rows: T1, T2 and the return request.
        QCOMPARE(LinhasDaLista(grade), 3);
        QCOMPARE(TextoDaCelula(grade, 0, 1), QStringLiteral("T1"));
        QCOMPARE(TextoDaCelula(grade, 0, 2), QStringLiteral("11/000000000000123"));
        QCOMPARE(TextoDaCelula(grade, 1, 4), QStringLiteral("A Vista"));
        QCOMPARE(TextoDaCelula(grade, 2, 5), QStringLiteral("02-Redisponibilização de Retorno"));
        QCOMPARE(CelulasCortadas(grade), QStringList()); // the nosso números whole
        // After the preview the same button changes role to printing. The second click writes the
        // PDF and turns the caption back to &Espelho.
        QCOMPARE(espelho->text(), QStringLiteral("&Imprimir"));
        amb.msg->limpa();
        espelho->click();
        QCOMPARE(espelho->text(), QStringLiteral("&Espelho"));
        // The printout is read from the first page of the PDF in the environment's folder. The
        // header number is zero-padded to five digits, as in 00042.
        const QString pagina = PaginasPdf(amb.pastaPdf()).value(0);
        QVERIFY2(pagina.contains(QStringLiteral("ESPELHO DA REMESSA Nº :00042")), qPrintable(pagina));
        QVERIFY(pagina.contains(QStringLiteral("CEDENTE : Empresa Exemplo")));
        QVERIFY(pagina.contains(QStringLiteral("Pág.:0001")));
        QVERIFY(pagina.contains(QStringLiteral("Total de títulos da remessa  : 2")));
        QVERIFY(pagina.contains(QStringLiteral("Valor total da remessa    R$ : 123,45")));
        QVERIFY(pagina.contains(QStringLiteral("02-Redisponibilização de Retorno")));

        // Gerar: the summary, then the transmission program, which is started.
        amb.msg->limpa();
        // This queued answer says yes to "Deseja transmití-lo?", which is why the transmission
        // program is started.
        amb.msg->respostas.enqueue(true);
        controle<QPushButton>(janela, "cmdGerar")->click();
        QCOMPARE(amb.msg->textos(),
                 (QStringList{"Foram gerados 11 registros para esta remessa.\rTítulos :2\rBanco de Sacados: 0\r"
                              "Solicitações: 1",
                              "Arquivo remessa gerado com sucesso. Deseja transmití-lo?\r\rArquivo gravado: " +
                                  QDir::toNativeSeparators(arquivo)}));
        QCOMPARE(amb.shell->programas, QStringList{"transmite"});
        QVERIFY(QFile::exists(arquivo));
        // The summary counts 11 records, and each record is 242 bytes, so the file is 2662 bytes.
        QCOMPARE(QFileInfo(arquivo).size(), 11 * 242);
        // After a run the window is spent: both buttons are disabled, the caption becomes
        // "&Espelho da Remessa" and the grid is emptied.
        QVERIFY(!espelho->isEnabled());
        QVERIFY(!controle<QPushButton>(janela, "cmdGerar")->isEnabled());
        QCOMPARE(espelho->text(), QStringLiteral("&Espelho da Remessa"));
        QCOMPARE(LinhasDaLista(grade), 0);
        janela->close();
        processaFechamentos();
    }

    // A run stopped after its commit is finished when the window opens: its
    // notice with its icon, and the next file's name.
    void aberturaConcluiRemessaInterrompida()
    {
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        // The run is made directly, without the window, and writes E0700042.REM. Moving it into
        // Pendente under the cedente's sequence reproduces a run that was committed but never
        // finished.
        QVERIFY(remessa::GeraRemessa(*remessa::PreparaRemessa(ced).resultado(), {}).foiFeito());
        const QString feita = amb.arquivo(QStringLiteral("Remessa/E0700042.REM"));
        QVERIFY(QFile::rename(feita, amb.arquivo(QStringLiteral("Remessa/Pendente/%1_E0700042.REM").arg(ced.valor()))));
        // Opening the window is enough to finish the pending file. It moves it back to Remessa,
        // and because 42 was committed, the next name offered is 43.
        auto *janela = Filha<remessa::ui::frmGeraRemessa>();
        QCOMPARE(amb.msg->textos(), QStringList{"A remessa E0700042.REM, gravada por uma geração que foi interrompida, "
                                                "foi concluída na pasta Remessa."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Exclamacao);
        QVERIFY(QFile::exists(feita));
        QCOMPARE(controle<QLineEdit>(janela, "txtNomArqRem")->text(),
                 QDir::toNativeSeparators(amb.arquivo(QStringLiteral("Remessa/E0700043.REM"))));
        janela->close();
        processaFechamentos();
    }

    void programaQueNaoIniciaAvisado()
    {
        // The file is complete and the window reset before the program is started.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        // With a blank apliVan there is no program to start.
        Base().noCedente(ced).alteraCedente([](cedentes::Cedente &c) { c.apliVan = QStringLiteral(" "); });
        auto *janela = Filha<remessa::ui::frmGeraRemessa>();
        amb.msg->respostas.enqueue(true);
        janela->cmdGerar_Click();
        // Three messages: the summary, the question about transmitting, and the error about the
        // program. The file existing and Gerar being disabled show that both were settled before
        // the launch failed.
        QCOMPARE(amb.msg->mostradas.size(), 3);
        QVERIFY(amb.msg->mostradas.last().texto.startsWith(QStringLiteral("Erro! Favor contactar")));
        QVERIFY(QFile::exists(janela->contexto()->arquivo));
        QVERIFY(!controle<QPushButton>(janela, "cmdGerar")->isEnabled());
        janela->close();
        processaFechamentos();
    }

    void espelhoMostraCadaColuna()
    {
        // Every column of the preview's rows: the titles with the occurrence's whole description (the printout
        // cuts it) and the cedente's name, then the request's text in the occurrence column; no row current until
        // the clerk picks one.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        preparaBase();
        auto *janela = Filha<remessa::ui::frmGeraRemessa>();
        // The click handler is called directly, so the window does not need to be shown.
        janela->cmdVisualizar_Click();
        auto *grade = controle<QTableView>(janela, "grdEspelho");
        QCOMPARE(LinhasDaLista(grade), 3);
        // Columns are read from column 1 onward. The description here is whole, while the printout
        // cuts it.
        QCOMPARE(TextosDaLinha(grade, 0, 1), (QStringList{"T1", "11/000000000000123", "100,00", "20/12/2026",
                                                          "01 - Entrada de Títulos", "Empresa Exemplo"}));
        QCOMPARE(TextosDaLinha(grade, 1, 1), (QStringList{"T2", "11/000000000000123", "23,45", "A Vista",
                                                          "01 - Entrada de Títulos", "Empresa Exemplo"}));
        QCOMPARE(TextosDaLinha(grade, 2, 1), (QStringList{"", "", "", "", "02-Redisponibilização de Retorno", ""}));
        // -1 means no row is current until one is picked.
        QCOMPARE(LinhaCorrente(grade), -1);
        janela->close();
        processaFechamentos();
    }

    void liberaPeloMenu()
    {
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        // Remittance 42 of both titles, stored; 43 holds a paid title.
        QVERIFY(remessa::GeraRemessa(*remessa::PreparaRemessa(ced).resultado(), {}).foiFeito());
        // PAGO is liquidated and already carries number 43, so 43 has nothing that can be
        // released.
        Base().noCedente(ced).tituloNu(QStringLiteral("PAGO"), QStringLiteral("S1"), titulos::kCodRetLiquidado,
                                       [](titulos::Titulo &t) {
                                           t.flagImp = t.flagRem = true;
                                           t.numRem = QStringLiteral("43");
                                       });
        {
            remessa::RepositorioRemessa remessas;
            // A remittance line for 43 is stored with its own stamp, 08/12/2026 10:00, so that the
            // search lists it. The block ends the repository before the window reads.
            remessas.guardaLinha(ced, 43, 999, QStringLiteral("x"), QDateTime(QDate(2026, 12, 8), QTime(10, 0)),
                                 QString());
            remessas.concluiLinhas();
        }
        app::mdiPraxoCliente principal;
        principal.habilitaMenusCedente({false, true, true, true});
        // The menu asks for the day's access code. The queued input answers with the code derived
        // from the fixed date.
        amb.msg->entradas.enqueue(QString::number(sistema::CodigoAcessoDoDia(QDate(2026, 12, 7))));
        principal.acao("mnuLiberaRemessa")->trigger();
        auto *janela = FilhaAberta<remessa::ui::frmLiberaRemessa>();
        QVERIFY(janela);
        amb.msg->limpa();
        // "000042" with leading zeros is accepted as 42, and the list shows every number padded to
        // six digits.
        controle<QLineEdit>(janela, "txtLibRemNumeroIni")->setText(QStringLiteral("000042"));
        controle<QLineEdit>(janela, "txtLibRemNumeroFim")->setText(QStringLiteral("43"));
        controle<QPushButton>(janela, "cmdLibRemConsultar")->click();
        auto *lista = controle<QListView>(janela, "lstLibRemDados");
        QCOMPARE(LinhasDaLista(lista), 2);
        QCOMPARE(TextoDaCelula(lista, 0, 0), QStringLiteral("Remessa: 07/12/2026 - 09:15:30 - 000042"));
        QCOMPARE(TextoDaCelula(lista, 1, 0), QStringLiteral("Remessa: 08/12/2026 - 10:00:00 - 000043"));
        // Nothing ticked: nothing happens.
        controle<QPushButton>(janela, "cmdLibRemLiberar")->click();
        QVERIFY(amb.msg->mostradas.isEmpty());
        MarcaLinha(lista, 0, Qt::Checked);
        MarcaLinha(lista, 1, Qt::Checked);
        controle<QPushButton>(janela, "cmdLibRemLiberar")->click();
        // 42 is released. 43 is listed as not released, because its only title is the paid one.
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Remessas liberadas: 000042\rRemessas não liberadas: 000043"));
        QCOMPARE(LinhasDaLista(lista), 0);
        QVERIFY(controle<QLineEdit>(janela, "txtLibRemNumeroIni")->text().isEmpty());
        // T1 and T2 are back to printed but not in a remittance, with a blank number. PAGO keeps
        // its flag, so the count is 2.
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos WHERE btituFlagRem = 0 AND "
                                                         "btituFlagImp <> 0 AND stituNumRem = ' '"))
                .toInt(),
            2);
        // The activity row of the release, written after its commit.
        const auto atividade =
            dados::registro(dados::principal(), QStringLiteral("SELECT NUATIVIDADE, OBATIVIDADE FROM "
                                                               "tbatividades ORDER BY rowid DESC LIMIT 1"));
        // The newest activity row records code 80 and lists only the numbers that were actually
        // released.
        QCOMPARE(atividade->value(0).toString(), QStringLiteral("80"));
        QCOMPARE(atividade->value(1).toString(), QStringLiteral("Liberação de Remessa: 000042"));

        // Released again: its titles no longer carry the number, and the window says so.
        controle<QLineEdit>(janela, "txtLibRemNumeroIni")->setText(QStringLiteral("42"));
        controle<QLineEdit>(janela, "txtLibRemNumeroFim")->setText(QStringLiteral("42"));
        controle<QPushButton>(janela, "cmdLibRemConsultar")->click();
        MarcaLinha(lista, 0, Qt::Checked);
        // Counting before the second release shows that a release which frees nothing writes no
        // activity row.
        const int atividades =
            dados::escalar(dados::principal(), QStringLiteral("SELECT COUNT(*) FROM tbatividades")).toInt();
        controle<QPushButton>(janela, "cmdLibRemLiberar")->click();
        // 42 no longer has titles carrying its number, so it goes to the third group, and the
        // first two groups stay empty.
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Remessas liberadas: \rRemessas não liberadas: \r"
                                                   "Remessas sem títulos a liberar: 000042"));
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT COUNT(*) FROM tbatividades")).toInt(),
                 atividades);
        janela->close();
        processaFechamentos();
    }

    void liberacaoComBaseOcupada()
    {
        // Another workstation holds the database: the release keeps nothing, says so, and the list stays.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        QVERIFY(remessa::GeraRemessa(*remessa::PreparaRemessa(ced).resultado(), {}).foiFeito());
        auto *janela = Filha<remessa::ui::frmLiberaRemessa>();
        controle<QLineEdit>(janela, "txtLibRemNumeroIni")->setText(QStringLiteral("42"));
        controle<QLineEdit>(janela, "txtLibRemNumeroFim")->setText(QStringLiteral("42"));
        controle<QPushButton>(janela, "cmdLibRemConsultar")->click();
        auto *lista = controle<QListView>(janela, "lstLibRemDados");
        QCOMPARE(LinhasDaLista(lista), 1);
        MarcaLinha(lista, 0, Qt::Checked);
        // A second connection to the same database file takes an exclusive lock. busy_timeout of
        // 20 ms makes the release fail quickly instead of waiting.
        OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        amb.msg->limpa();
        controle<QPushButton>(janela, "cmdLibRemLiberar")->click();
        // The lock is dropped right after the click, so that the checks below can read the
        // database.
        outra.executa(QStringLiteral("ROLLBACK"));
        QCOMPARE(amb.msg->textos(),
                 QStringList{"A tabela está sendo usada com exclusividade por outro usuário.\rNão é possível efetivar "
                             "a operação enquanto a tabela estiver sendo usada exclusivamente por outro usuário."});
        QCOMPARE(amb.msg->mostradas.value(0).icone, Icone::Informacao);
        QCOMPARE(LinhasDaLista(lista), 1);
        QCOMPARE(controle<QLineEdit>(janela, "txtLibRemNumeroIni")->text(), QStringLiteral("42"));
        // Nothing was kept: T1 and T2 are still flagged as in a remittance.
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos WHERE btituFlagRem <> 0"))
                .toInt(),
            2);
        janela->close();
        processaFechamentos();
    }

    void liberacaoSemRegistros()
    {
        // Criteria met by nothing: the search's refusal with its icon, the list
        // emptied, the focus left on the button; a box left with a date that
        // names no day is refused as it is left, the focus back on it.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        QVERIFY(remessa::GeraRemessa(*remessa::PreparaRemessa(ced).resultado(), {}).foiFeito());
        // Blank masks with numbers 50 to 60, where only 42 exists, pass validation but find
        // nothing. CampoSelecao::Nenhum means no box is named for focus.
        const auto nada = remessa::ConsultaLiberacao(ced, {"__/__/____", "__/__/____", "50", "60"});
        QVERIFY(nada.recusa());
        QCOMPARE(nada.recusa()->mensagem, QStringLiteral("Não foram encontrados registros para esta seleção."));
        QCOMPARE(nada.recusa()->icone, Icone::Informacao);
        QCOMPARE(nada.recusa()->campo, CampoSelecao::Nenhum);

        auto *janela = Filha<remessa::ui::frmLiberaRemessa>();
        // The window is shown and made active so that focus changes really happen and focusWidget
        // means something.
        janela->show();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        auto *numeroIni = controle<QLineEdit>(janela, "txtLibRemNumeroIni");
        auto *numeroFim = controle<QLineEdit>(janela, "txtLibRemNumeroFim");
        auto *consultar = controle<QPushButton>(janela, "cmdLibRemConsultar");
        numeroIni->setText(QStringLiteral("42"));
        numeroFim->setText(QStringLiteral("42"));
        consultar->setFocus();
        consultar->click();
        auto *lista = controle<QListView>(janela, "lstLibRemDados");
        QCOMPARE(LinhasDaLista(lista), 1);
        numeroIni->setText(QStringLiteral("50"));
        numeroFim->setText(QStringLiteral("60"));
        amb.msg->limpa();
        consultar->click();
        QCOMPARE(amb.msg->textos(), QStringList{"Não foram encontrados registros para esta seleção."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(LinhasDaLista(lista), 0);
        QCOMPARE(lista->toolTip(), QString());
        // The refusal names no box, so the focus stays on the button that was clicked.
        QCOMPARE(janela->focusWidget(), consultar);

        auto *dataIni = controle<QLineEdit>(janela, "mskLibRemDataIni");
        dataIni->setFocus();
        // 31/02/2026 fills the mask but names no real day, and it is checked when focus leaves the
        // box.
        dataIni->setText(QStringLiteral("31/02/2026"));
        amb.msg->limpa();
        numeroIni->setFocus();
        QCOMPARE(amb.msg->textos(), QStringList{"Data Inicial inválida."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        // Focus goes back through the event loop, so the check is retried until it lands on the
        // date box.
        QTRY_COMPARE(janela->focusWidget(), dataIni);
        janela->close();
        processaFechamentos();
    }

    void criteriosDaLiberacao_data()
    {
        // The four entries are start date, end date, start number and end number, in the order
        // that ValidaCriterios takes them.
        QTest::addColumn<QStringList>("campos"); // dates and numbers as typed
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        using C = CampoSelecao;
        const QString vazia = QStringLiteral("__/__/____");
        // With nothing filled in, the focus goes to the start date.
        QTest::newRow("nada") << QStringList{vazia, vazia, "", ""} << "Preencher campos Data e/ou Número de Remessa."
                              << int(C::DataInicial);
        QTest::newRow("so inicial") << QStringList{"01/12/2026", vazia, "", ""} << "Data Final deve ser preenchida."
                                    << int(C::DataFinal);
        QTest::newRow("so final") << QStringList{vazia, "01/12/2026", "", ""} << "Data Inicial deve ser preenchida."
                                  << int(C::DataInicial);
        QTest::newRow("so numero inicial") << QStringList{vazia, vazia, "1", ""}
                                           << "Número de Remessa Final deve ser preenchido." << int(C::NumeroFinal);
        QTest::newRow("so numero final") << QStringList{vazia, vazia, "", "1"}
                                         << "Número de Remessa Inicial deve ser preenchido." << int(C::NumeroInicial);
        // A partly typed date gets the generic "Data inválida." rather than a message for a
        // missing date.
        QTest::newRow("data incompleta") << QStringList{"01/1_/____", "01/12/2026", "", ""} << "Data inválida."
                                         << int(C::DataInicial);
        QTest::newRow("datas invertidas")
            << QStringList{"02/12/2026", "01/12/2026", "", ""} << "Data Final deve ser igual ou maior que Data Inicial."
            << int(C::DataFinal);
        QTest::newRow("numeros invertidos") << QStringList{vazia, vazia, "5", "4"}
                                            << "Número de Remessa Final deve ser igual ou maior ao Número de Remessa "
                                               "Inicial."
                                            << int(C::NumeroFinal);
        // The same day at both ends is an accepted range. An empty message with -1 means no
        // failure.
        QTest::newRow("um dia") << QStringList{"01/12/2026", "01/12/2026", "", ""} << "" << -1;
        // Numbers compare by value, so "000005" and "5" are equal and accepted.
        QTest::newRow("zeros") << QStringList{vazia, vazia, "000005", "5"} << "" << -1;
    }
    void criteriosDaLiberacao()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        // An empty result means the criteria are accepted. Otherwise it carries the message and
        // the box to focus.
        const auto falha = remessa::ValidaCriterios({campos[0], campos[1], campos[2], campos[3]});
        QCOMPARE(falha ? falha->mensagem : QString(), mensagem);
        QCOMPARE(falha ? int(falha->campo) : -1, foco);
    }

    void espelhoPeloMenu()
    {
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        app::mdiPraxoCliente principal;
        // The main window is shown so that its child windows can open and close inside it.
        principal.show();
        principal.habilitaMenusCedente({false, true, true, true});
        // No remittance yet: the menu entry alone makes the window say so, once, and close.
        principal.acao("mnuConsEspRem")->trigger();
        auto *janela = FilhaAberta<remessa::ui::frmEspRemessa>();
        QVERIFY(janela);
        QCOMPARE(amb.msg->textos(), QStringList{"Não existe remessa para o cedente!"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        // Asking for the list again does not repeat the notice; there is still exactly one
        // message.
        janela->ListaRemessas();
        QCOMPARE(amb.msg->mostradas.size(), 1);
        // The window closes itself later, so the check is retried until it is gone.
        QTRY_VERIFY(!FilhaAberta<remessa::ui::frmEspRemessa>()); // it closes itself once the message was shown

        // With a remittance, the window opened from the menu lists it at once.
        QVERIFY(remessa::GeraRemessa(*remessa::PreparaRemessa(ced).resultado(), {}).foiFeito());
        amb.msg->limpa();
        principal.acao("mnuConsEspRem")->trigger();
        janela = FilhaAberta<remessa::ui::frmEspRemessa>();
        auto *grade = controle<QTableView>(janela, "grdRemessa");
        QCOMPARE(LinhasDaLista(grade), 1);
        QCOMPARE(CelulasCortadas(grade), QStringList()); // the dates whole
        // Pending layout events are processed before checking which columns are out of view.
        QCoreApplication::processEvents();
        QCOMPARE(ColunasForaDeVista(grade), QString()); // from the first column, every one in sight
        QCOMPARE((QStringList{TextoDaCelula(grade, 0, 1), TextoDaCelula(grade, 0, 2), TextoDaCelula(grade, 0, 3)}),
                 (QStringList{"07/12/2026", "09:15:30", "000042"}));
        controle<QPushButton>(janela, "cmdAbrir")->click();
        auto *relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        const Relatorio &r = relatorio->RelatorioAtual();
        // Five report lines, with the request's description last. Here it is written with a
        // lower-case "retorno", unlike in the grid.
        QCOMPARE(r.linhas.size(), 5);
        QCOMPARE(r.texto(0, 1), QStringLiteral("20/12/2026"));
        QCOMPARE(r.texto(4, 0), QStringLiteral("02-Redisponibilização de retorno"));
        QCOMPARE(r.subTitulo2, QStringLiteral("Remessa: 000042 - Data: 07/12/2026"));
        relatorio->close();
        processaFechamentos();
        // Its lines deleted meanwhile: the mirror's refusal, with its icon, and no report.
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabRemessa"));
        amb.msg->limpa();
        controle<QPushButton>(janela, "cmdAbrir")->click();
        QCOMPARE(amb.msg->textos(), QStringList{"Erro ao encontrar o registro na tabela de remessa!"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
        janela->close();
        processaFechamentos();
    }

    void titulosAguardandoImpressao()
    {
        // A registered single boleto the cedente prints itself, not printed yet: the run asks first.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        // T9 is registered, single boleto and delivered by the cedent, but flagImp is not set, so
        // it is waiting to be printed.
        Base().noCedente(ced).tituloNu(QStringLiteral("T9"), QStringLiteral("S1"), QString(), [](titulos::Titulo &t) {
            t.boletoUnico = true;
            t.tpCart = titulos::kRegistrada;
            t.tpFEnt = titulos::kEntregaCedente;
        });
        auto *janela = Filha<remessa::ui::frmGeraRemessa>();
        // No to generating without the titles: the window closes and the number stays at 41.
        amb.msg->respostas.enqueue(false);
        janela->cmdGerar_Click();
        QCOMPARE(amb.msg->textos(), QStringList{"Existem títulos da modalidade registrada aguardando impressão.\r\n"
                                                "Deseja gerar remessa sem os títulos?"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Pergunta);
        QCOMPARE(amb.msg->mostradas.first().padrao, BotaoPadrao::Sim);
        processaFechamentos();
        QVERIFY(!FilhaAberta<remessa::ui::frmGeraRemessa>());
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT lpaceUltNumRem FROM tabParCedente")).toInt(), 41);
        // Yes: the remittance goes without them.
        janela = Filha<remessa::ui::frmGeraRemessa>();
        amb.msg->limpa();
        // Yes to generating without T9, then no to transmitting. The last message tells the user
        // to transmit through 'Transmissão VAN'.
        amb.msg->respostas.enqueue(true);
        amb.msg->respostas.enqueue(false);
        janela->cmdGerar_Click();
        // Message 0 is the question, so the summary is message 1.
        QCOMPARE(amb.msg->textos().value(1).left(20), QStringLiteral("Foram gerados 11 reg"));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Para transmissão desta remessa utilize opção 'Transmissão VAN'!\r\r"
                                                   "Arquivo gravado: ") +
                                        QDir::toNativeSeparators(amb.arquivo(QStringLiteral("Remessa/E0700042.REM"))));
        janela->close();
        processaFechamentos();
    }

    void recusasComSeuIcone()
    {
        // A due date the run cannot read: its box, focus on it; a run refused: the critical box.
        Ambiente amb(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb.abreBases();
        const SeqCedente ced = preparaBase();
        auto *janela = Filha<remessa::ui::frmGeraRemessa>();
        janela->show();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        controle<QLineEdit>(janela, "mskDtIni")->setText(QStringLiteral("01/12/2026"));
        // 32/12/2026 is refused before anything runs, and the focus is put on the end-date box.
        controle<QLineEdit>(janela, "mskDtFim")->setText(QStringLiteral("32/12/2026"));
        amb.msg->limpa();
        janela->cmdGerar_Click();
        QCOMPARE(amb.msg->textos(), QStringList{"Data Final inválida!"});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(janela->focusWidget(), controle<QLineEdit>(janela, "mskDtFim"));

        controle<QLineEdit>(janela, "mskDtFim")->clear();
        controle<QLineEdit>(janela, "mskDtIni")->clear();
        // Another workstation spent the number meanwhile.
        Base().noCedente(ced).alteraParametros([](cedentes::ParametrosCedente &p) { p.ultRemessa = 42; });
        amb.msg->limpa();
        janela->cmdGerar_Click();
        QCOMPARE(amb.msg->textos(), QStringList{"O número da remessa foi alterado enquanto a janela estava aberta. "
                                                "Feche a janela e abra-a novamente."});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Critico);
        // After this refusal Gerar stays enabled; only a finished run disables it.
        QVERIFY(controle<QPushButton>(janela, "cmdGerar")->isEnabled());
        janela->close();
        processaFechamentos();
    }
};

// Builds the application and runs each private slot in turn. criteriosDaLiberacao runs once for
// each row given by its _data slot.
QTEST_MAIN(TstJanelasRemessa)
#include "tst_janelasremessa.moc"
