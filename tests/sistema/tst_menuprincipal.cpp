// Main window: menu tree and states, operator refusals, the access code of the
// day, the purge clip, the transmission program, the printer set-up and the exit rules.
#include "app/mdiPraxoCliente.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "sistema/ui/DialogosMenu.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Inteiros.h"
#include "support/Menus.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// Expected refusal text when an operator asks for user maintenance; the mnuUser row of the data
// table uses it, and the exact wording is compared.
const QString kRecusaUsuario = QStringLiteral("Perfil OPERADOR! não é permitido a manutenção de usuário.");

// Captions of a menu's entries, separators as "-", submenus followed by their own entries.
void arvore(QMenu *m, const QString &recuo, QStringList &linhas)
{
    for (QAction *a : m->actions()) {
        // Each entry becomes indent + objectName + space + caption, with "-" in place of the
        // caption for a separator. The indent grows by two spaces per level, so an entry two menus
        // deep reads like "    mnuEspeciais &Especiais".
        linhas << recuo + a->objectName() + QLatin1Char(' ') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (a->menu())
            arvore(a->menu(), recuo + QLatin1String("  "), linhas);
    }
}
// Replaces, rather than extends, the queue of Yes/No answers, so answers left over from an earlier
// step are never consumed by a later question. For example, {false, true} answers No to the first
// question and Yes to the second.
void respostas(Ambiente &amb, std::initializer_list<bool> r)
{
    // Clearing first keeps the queue length meaningful: a test can check afterwards how many
    // answers were left unconsumed.
    amb.msg->respostas.clear();
    for (bool b : r)
        amb.msg->respostas.enqueue(b);
}
} // namespace

class TstMenuPrincipal : public QObject {
    Q_OBJECT
private slots:
    void arvoreDeMenus()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        QStringList linhas;
        // Top-level entries get no indent and their contents start at two spaces, so "  mnuSobre
        // ..." is a direct child of a top menu.
        for (QAction *a : janela.menuBar()->actions()) {
            linhas << a->objectName() + QLatin1Char(' ') + a->text();
            arvore(a->menu(), QStringLiteral("  "), linhas);
        }
        // 74 counts every line: top-level captions, separators and nested entries at any depth.
        // Adding, removing or splitting any entry changes this number.
        QCOMPARE(linhas.size(), 74);
        QCOMPARE(linhas.first(), QStringLiteral("mnuCadastro &Cadastros"));
        QVERIFY(linhas.contains(QStringLiteral("    mnuEspeciais &Especiais")));
        QVERIFY(linhas.contains(QStringLiteral("      mnuConsorcio Consórcios")));
        QVERIFY(linhas.contains(QStringLiteral("mnuUtilitários &Utilitários")));
        QVERIFY(linhas.contains(QStringLiteral("      MnuTitulo &Título")));
        QVERIFY(linhas.contains(QStringLiteral("  mnuGruTALVO &Banco de Sacados")));
        QVERIFY(linhas.contains(QStringLiteral("  mnuTransmissao &Transmissão VAN")));
        // The last line is the final entry of the last top menu, one level deep, so the order of
        // the top menus is checked as well.
        QCOMPARE(linhas.last(), QStringLiteral("  mnuSobre &Sobre o Sistema"));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Cobrança TALVO"));
        // For a submenu, the menu looked up by name and the action looked up by the same name must
        // be the same object: the submenu's own menuAction.
        QCOMPARE(janela.menu(QStringLiteral("mnuConexao"))->menuAction(), janela.acao(QStringLiteral("mnuConexao")));
    }

    void estadosDosMenus()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        // design: all enabled but mnuAval (an entry without its window stays disabled)
        QVERIFY(janela.menuHabilitado(QStringLiteral("mnuConexao")));
        QVERIFY(!janela.menuHabilitado(QStringLiteral("mnuAval")));
        QVERIFY(janela.acao(QStringLiteral("mnuSair"))->isEnabled());
        QVERIFY(janela.acao(QStringLiteral("mnuCadastro"))->isEnabled());

        // After this call, each listed entry is off both as an action and by the window's
        // menuHabilitado check. Sair and Ajuda stay usable, so the user can still leave or read
        // help.
        janela.desabilitaMenusCedente();
        for (const char *n : {"mnuGruTALVO", "mnuGrupo", "mnuSacados", "mnuSolicita", "mnuTitulos", "mnuAval",
                              "mnuConsulta", "mnuConexao", "mnuUtilitários"}) {
            QVERIFY2(!janela.acao(QString::fromUtf8(n))->isEnabled(), n);
            QVERIFY2(!janela.menuHabilitado(QString::fromUtf8(n)), n);
        }
        QVERIFY(janela.acao(QStringLiteral("mnuSair"))->isEnabled());
        QVERIFY(janela.acao(QStringLiteral("mnuAjuda"))->isEnabled());

        // an operator with the centralizer: Conexão stays disabled, and so do the admin entries
        janela.habilitaMenusCedente({true, true, true, false});
        for (const char *n : {"mnuUser", "mnuImpBloq", "mnuConexao", "mnuMovManual"})
            QVERIFY2(!janela.menuHabilitado(QString::fromUtf8(n)), n);
        QVERIFY(janela.menuHabilitado(QStringLiteral("mnuUtilitários")));
        QVERIFY(janela.acao(QStringLiteral("mnuUtilitários"))->isEnabled());
        QVERIFY(janela.menuHabilitado(QStringLiteral("mnuGruTALVO")));

        // an administrator with another cedente: Conexão disabled
        janela.habilitaMenusCedente({false, false, false, true});
        // With this flag set, the centralizer-only entries (Conexão, Banco de Sacados, its
        // consultation, Transmissão) are off, while the admin entry mnuUser is on.
        QVERIFY(!janela.menuHabilitado(QStringLiteral("mnuConexao")));
        QVERIFY(!janela.menuHabilitado(QStringLiteral("mnuGruTALVO")));
        QVERIFY(!janela.menuHabilitado(QStringLiteral("mnuConsBcoSacados")));
        QVERIFY(!janela.menuHabilitado(QStringLiteral("mnuTransmissao")));
        QVERIFY(janela.menuHabilitado(QStringLiteral("mnuUser")));

        // an administrator with the centralizer transmitting by its own program
        janela.habilitaMenusCedente({false, true, true, true});
        QVERIFY(janela.acao(QStringLiteral("mnuConexao"))->isEnabled());
        QVERIFY(janela.acao(QStringLiteral("mnuTransmissao"))->isEnabled());

        // an administrator's entry that opens its window is enabled by its rule
        QVERIFY(janela.acao(QStringLiteral("mnuMovManual"))->isEnabled());
        janela.habilitaMenusCedente({false, true, true, false});
        QVERIFY(!janela.acao(QStringLiteral("mnuMovManual"))->isEnabled());
        janela.habilitaMenusCedente({false, true, true, true});

        // a connected entry follows its rule, and runs the handler connected last
        QAction *cascata = janela.acao(QStringLiteral("mnuJanela"));
        bool aberto = false;
        janela.liga(QStringLiteral("mnuJanela"), [&] { aberto = true; });
        janela.habilitaMenu(QStringLiteral("mnuJanela"), false);
        QVERIFY(!cascata->isEnabled());
        janela.habilitaMenu(QStringLiteral("mnuJanela"), true);
        QVERIFY(cascata->isEnabled());
        cascata->trigger();
        QVERIFY(aberto);

        // a name that is no entry is an error, not silence
        QVERIFY_THROWS_EXCEPTION(Erro, janela.liga(QStringLiteral("mnuMovManaul"), [] {}));
        // mnuTitulos names a submenu, not a leaf action, and liga refuses it too.
        QVERIFY_THROWS_EXCEPTION(Erro, janela.liga(QStringLiteral("mnuTitulos"), [] {})); // a submenu
        QVERIFY_THROWS_EXCEPTION(Erro, janela.habilitaMenu(QStringLiteral("mnuNada"), true));
    }

    void painelDaBarra()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        // The static instancia() returns the window just constructed, so code elsewhere can reach
        // the main window without holding a pointer.
        QCOMPARE(app::mdiPraxoCliente::instancia(), &janela);
        janela.definePainel(1, QStringLiteral("000123 - CEDENTE"));
        QCOMPARE(janela.painel(1), QStringLiteral("000123 - CEDENTE"));
        // Panels 5 and 6 show the date and time of the Ambiente's fixed clock, so these values do
        // not depend on when the test runs.
        QCOMPARE(janela.painel(5), QStringLiteral("12/12/2026"));
        QCOMPARE(janela.painel(6), QStringLiteral("10:30"));
        QCOMPARE(janela.statusBar()->objectName(), QStringLiteral("stbBarraStatus"));
    }

    void recusasDoOperador_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("mnuUser") << "mnuUser" << kRecusaUsuario;
        QTest::newRow("mnuImpBloq") << "mnuImpBloq"
                                    << "Perfil OPERADOR! não é permitido a impressão de bloquetos.";
        QTest::newRow("mnuRemessa") << "mnuRemessa"
                                    << "Perfil OPERADOR! não é permitido a geração de remessas.";
        QTest::newRow("mnuMovManual") << "mnuMovManual"
                                      << "Perfil OPERADOR! não é permitido a movimentação manual.";
        // An empty message means mnuRetorno is allowed to an operator and no message is shown.
        QTest::newRow("mnuRetorno") << "mnuRetorno"
                                    << "";
    }
    void recusasDoOperador()
    {
        QFETCH(QString, menu);
        QFETCH(QString, mensagem);
        Ambiente amb;
        sistema::sessao().entra(sistema::sessao().usuario(), false);
        // PermitidoAoPerfil returns true exactly when no refusal is expected, and a refusal is
        // shown as a single information box.
        QCOMPARE(sistema::ui::PermitidoAoPerfil(menu), mensagem.isEmpty());
        QCOMPARE(amb.msg->textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
            amb.msg->limpa();
            sistema::sessao().entra(sistema::sessao().usuario(), true);
            QVERIFY(sistema::ui::PermitidoAoPerfil(menu));
            QVERIFY(amb.msg->mostradas.isEmpty());
        }
    }

    void codigoDeAcesso()
    {
        Ambiente amb; // 12/12/2026
        const qint64 hoje = sistema::CodigoAcessoDoDia(QDate(2026, 12, 12));
        // the same every year, different the day before
        QCOMPARE(sistema::CodigoAcessoDoDia(QDate(2031, 12, 12)), hoje);
        QVERIFY(sistema::CodigoAcessoDoDia(QDate(2026, 12, 11)) != hoje);
        QSet<qint64> vistos;
        // 2024 is a leap year, so 366 distinct codes mean no two days of a year share a code, 29
        // February included.
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
            vistos.insert(sistema::CodigoAcessoDoDia(d));
        QCOMPARE(vistos.size(), 366);
        // Known codes, on days whose day-month and month-day differ.
        QCOMPARE(sistema::CodigoAcessoDoDia(QDate(2026, 3, 5)), 28542);
        QCOMPARE(sistema::CodigoAcessoDoDia(QDate(2026, 5, 3)), 20424);
        QCOMPARE(sistema::CodigoAcessoDoDia(QDate(2027, 1, 31)), 35060);

        // the untouched default is asked again; then the right code
        amb.msg->entradas.enqueue(QString(" "));
        amb.msg->entradas.enqueue(QString::number(hoje));
        QVERIFY(sistema::ui::PedeCodigoAcesso(sistema::kPromptLiberaRemessa));
        QCOMPARE(amb.msg->mostradas.size(), 2);
        QCOMPARE(amb.msg->mostradas[0].texto, QStringLiteral("Informe a senha para Liberação de Remessas."));
        QCOMPARE(amb.msg->mostradas[0].titulo, QStringLiteral("Cobrança TALVO"));
        amb.msg->limpa();

        // leading zeros do not matter
        amb.msg->entradas.enqueue(QStringLiteral("000") + QString::number(hoje));
        QVERIFY(sistema::ui::PedeCodigoAcesso(sistema::kPromptAlteraCentralizador));
        amb.msg->limpa();

        // cancel: silent
        amb.msg->entradas.enqueue(std::nullopt);
        QVERIFY(!sistema::ui::PedeCodigoAcesso(sistema::kPromptRestauracao));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        amb.msg->limpa();

        // Each of these is refused: a trailing letter, an inner blank, yesterday's code, a number
        // beyond the 64-bit range, and a negative. Each refusal shows "Senha inválida." with an
        // information icon.
        const QStringList ruins = {QString::number(hoje) + QStringLiteral("a"), QStringLiteral("1 2"),
                                   QString::number(sistema::CodigoAcessoDoDia(QDate(2026, 12, 11))),
                                   QStringLiteral("99999999999999999999999"),
                                   QStringLiteral("-") + QString::number(hoje)};
        for (const QString &r : ruins) {
            amb.msg->entradas.enqueue(r);
            QVERIFY2(!sistema::ui::PedeCodigoAcesso(sistema::kPromptRestauracao), qPrintable(r));
            QCOMPARE(amb.msg->ultimo(), QStringLiteral("Senha inválida."));
            QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
            amb.msg->limpa();
        }
    }

    void clipDaLimpeza()
    {
        Ambiente amb;
        // Without filedelr.dll in the Ambiente's folder, the check fails and shows the three-line
        // warning joined by carriage returns.
        QVERIFY(!sistema::ui::ClipLimpezaExiste());
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Atenção! Não foi localizado o arquivo filedelr.dll\r"
                                                               "que faz parte do pacote de instalação\r"
                                                               "Verifique junto ao suporte da TALVO.")});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        amb.msg->limpa();
        // An empty file is enough, so only the file's existence is checked, never its content.
        QFile f(amb.arquivo("filedelr.dll"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(sistema::ui::ClipLimpezaExiste());
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void transmissao()
    {
        Ambiente amb;
        amb.abreBases();
        // A command line: a program whose path holds a blank, and arguments.
        const auto transmite = [](const char *codigo, const char *nome, const QString &van) {
            return [=](cedentes::Cedente &c) {
                c.codigo = QString::fromLatin1(codigo);
                c.nome = QString::fromLatin1(nome);
                c.tipoAcesso = true;
                c.apliVan = van;
            };
        };
        Base()
            .cedente(SeqCedente(3),
                     transmite("000003", "C",
                               QStringLiteral("\"/opt/meu van/transmite\" --lote 3 \"arquivo com espaço.rem\"")))
            .cedente(SeqCedente(4), transmite("000004", "D", QStringLiteral(" ")));
        app::mdiPraxoCliente janela;
        janela.habilitaMenusCedente({false, true, true, true});
        sistema::sessao().cedente().defineSeq(SeqCedente(3));
        janela.acao(QStringLiteral("mnuTransmissao"))->trigger();
        // The quoted program path is split from its arguments. Quotes are removed, and the blanks
        // inside quotes stay, so "arquivo com espaço.rem" remains one argument.
        QCOMPARE(amb.shell->programas, QStringList{QStringLiteral("/opt/meu van/transmite")});
        QCOMPARE(amb.shell->argumentos.first(), (QStringList{QStringLiteral("--lote"), QStringLiteral("3"),
                                                             QStringLiteral("arquivo com espaço.rem")}));
        QVERIFY(amb.msg->mostradas.isEmpty());

        // a program that does not start: the standard error box names it
        amb.shell->resultado = false;
        janela.acao(QStringLiteral("mnuTransmissao"))->trigger();
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QVERIFY(amb.msg->ultimo().startsWith(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,")));
        QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral(
            "Código:53-Não foi possível iniciar o programa de transmissão \"/opt/meu van/transmite\".")));

        // an empty path
        amb.msg->limpa();
        amb.shell->resultado = true;
        sistema::sessao().cedente().defineSeq(SeqCedente(4));
        janela.acao(QStringLiteral("mnuTransmissao"))->trigger();
        QCOMPARE(amb.shell->programas.size(), 2);
        // A blank command line ends in the Código:5 message.
        QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:5-Chamada de procedimento ou argumento inválido")));

        // The system's own start: a real program gets its arguments, one that
        // does not exist is reported.
        setShellSeam(nullptr);
        QDir().mkpath(amb.arquivo("meu van"));
        const QString script = amb.arquivo("meu van/transmite.sh");
        const QString saida = amb.arquivo("argumentos.txt");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line to the file named by its first argument.
        // It writes to a .tmp file and then renames it, so the file appears only when complete.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Base().noCedente(SeqCedente(3)).alteraCedente([&](cedentes::Cedente &c) {
            // The command line is the quoted script, the output path, one quoted argument with a
            // blank, then "dois". The file should therefore hold three lines: the path, "um só
            // argumento" and "dois".
            c.apliVan = QStringLiteral("\"%1\" %2 \"um só argumento\" dois").arg(script, saida);
        });
        sistema::sessao().cedente().defineSeq(SeqCedente(3));
        amb.msg->limpa();
        janela.acao(QStringLiteral("mnuTransmissao"))->trigger();
        QVERIFY(amb.msg->mostradas.isEmpty());
        // The file is written by another process, so QTRY_VERIFY polls until it appears instead of
        // checking once.
        QTRY_VERIFY(QFile::exists(saida));
        QCOMPARE(QString::fromUtf8(ConteudoDoArquivo(saida)), saida + QStringLiteral("\num só argumento\ndois\n"));

        Base().noCedente(SeqCedente(3)).alteraCedente([&](cedentes::Cedente &c) {
            // A program path that does not exist is reported with code 53 and its full path.
            c.apliVan = QStringLiteral("\"%1\"").arg(amb.arquivo("nao existe/transmite"));
        });
        janela.acao(QStringLiteral("mnuTransmissao"))->trigger();
        QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:53-Não foi possível iniciar o programa de "
                                                          "transmissão \"%1\".")
                                               .arg(amb.arquivo("nao existe/transmite"))));
    }

    // The printer set-up runs the print dialog as every modal dialog runs
    // (ExecutaModal: a test answers it); with PDF output there is no printer to
    // set up, and nothing shows.
    void configuracaoDeImpressora()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        janela.acao(QStringLiteral("mnuPrinter"))->trigger();
        // With the Ambiente's PDF output set, the printer entry opens no dialog at all.
        QVERIFY(amb.modais->abertos.isEmpty());

        const QByteArray pastaPdf = qgetenv("PRAXO_PDF_DIR");
        qunsetenv("PRAXO_PDF_DIR");
        bool dialogoDeImpressao = false;
        // The queued answer records whether the modal dialog is a print dialog and rejects it, so
        // no real printer setting changes.
        amb.modais->respostas.enqueue([&](QDialog &d) {
            dialogoDeImpressao = d.inherits("QAbstractPrintDialog");
            return int(QDialog::Rejected);
        });
        janela.acao(QStringLiteral("mnuPrinter"))->trigger();
        qputenv("PRAXO_PDF_DIR", pastaPdf);
        QCOMPARE(amb.modais->abertos, QStringList{QStringLiteral("Configuração de Impressora")});
        QVERIFY(dialogoDeImpressao);
    }

    // The help page the build delivers opens in the desktop's browser; a page
    // that is missing, or that the desktop cannot open, is told.
    void ajuda()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        const QString pagina = amb.arquivo(QStringLiteral("COBPRAXO_HELP.htm"));
        // The page has not been copied yet: nothing is handed to the desktop, and an exclamation
        // box shows the expected path.
        janela.acao(QStringLiteral("mnuAjudasISTEMA"))->trigger();
        QVERIFY(amb.shell->documentos.isEmpty());
        QCOMPARE(amb.msg->textos(),
                 QStringList{QStringLiteral("A página de ajuda não foi encontrada:\r%1\rEla faz parte "
                                            "do pacote de instalação; verifique junto ao suporte.")
                                 .arg(pagina)});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);

        // Copies the help page shipped with the build into the Ambiente's folder, where the entry
        // looks for it.
        amb.copiaEntregue(QStringLiteral("COBPRAXO_HELP.htm"));
        amb.msg->limpa();
        janela.acao(QStringLiteral("mnuAjudasISTEMA"))->trigger();
        QCOMPARE(amb.shell->documentos, QStringList{pagina});
        QVERIFY(amb.msg->mostradas.isEmpty());

        // With the fake shell failing to open the page, the user is told to open the file with a
        // browser.
        amb.shell->resultado = false; // no browser on this desktop
        janela.acao(QStringLiteral("mnuAjudasISTEMA"))->trigger();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Não foi possível abrir a página de ajuda no navegador:"
                                                               "\r%1\rAbra esse arquivo pelo navegador de internet.")
                                                    .arg(pagina)});
    }

    // The help page names every entry of each menu in that menu's table, and
    // each of its links leads to a section of it.
    void paginaDeAjudaCobreOsMenus()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        // Reads the help page from the build's output folder named by PRAXO_TEST_BIN, not from the
        // Ambiente's copy.
        const QString pagina = QString::fromUtf8(ConteudoDoArquivo(
            QDir(qEnvironmentVariable("PRAXO_TEST_BIN")).filePath(QStringLiteral("COBPRAXO_HELP.htm"))));
        QVERIFY(pagina.contains(QLatin1String("<meta charset=\"utf-8\">")));

        QHash<QString, QStringList> celulas; // of each section, by its title
        static const QRegularExpression celula(QStringLiteral("<td>(.*?)</td>"));
        // Splitting at <h3> and dropping the text before the first heading yields one chunk per
        // section. The title is the text up to </h3>, and each cell's text has &gt; turned back
        // into ">".
        for (const QString &secao : pagina.split(QStringLiteral("<h3>")).mid(1)) {
            QStringList &textos = celulas[secao.left(secao.indexOf(QLatin1String("</h3>")))];
            for (const auto &m : celula.globalMatch(secao))
                textos << m.captured(1).replace(QLatin1String("&gt;"), QLatin1String(">"));
        }
        QStringList faltas;
        // Every leaf entry of a top menu must appear inside some cell of the section titled with
        // that menu's drawn text. Each gap is listed as "menu > entry", so one comparison reports
        // them all.
        for (QAction *topo : janela.menuBar()->actions()) {
            const QString menu = TextoDesenhado(topo->text());
            QList<QAction *> entradas;
            FolhasDoMenu(topo->menu(), entradas);
            for (QAction *entrada : std::as_const(entradas)) {
                const QString nome = TextoDesenhado(entrada->text());
                const QStringList &textos = celulas.value(menu);
                if (std::none_of(textos.begin(), textos.end(), [&](const QString &t) { return t.contains(nome); }))
                    faltas << menu + QStringLiteral(" > ") + nome;
            }
        }
        QCOMPARE(faltas, QStringList());

        // Every in-page link "#x" must have a matching id="x", so a renamed section cannot leave a
        // dead link.
        static const QRegularExpression ligacao(QStringLiteral("href=\"#([^\"]+)\""));
        for (const auto &m : ligacao.globalMatch(pagina))
            QVERIFY2(pagina.contains(QStringLiteral("id=\"%1\"").arg(m.captured(1))), qPrintable(m.captured(1)));
    }

    void saidaComParametrosPendentes()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente janela;
        janela.show();
        // With parameters pending, both Sair and closing the window refuse to end: finaliza
        // returns false and the window stays visible.
        sistema::sessao().defineParametrosPendentes(true);
        respostas(amb, {true, true});
        QVERIFY(!finaliza([&] { janela.acao(QStringLiteral("mnuSair"))->trigger(); }));
        QVERIFY(!finaliza([&] { janela.close(); }));
        QVERIFY(janela.isVisible());
        QCOMPARE(
            amb.msg->textos(),
            QStringList(2, QStringLiteral("Não pode encerrar o sistema é necessário informar novo NOSSO NÚMERO !")));
        QCOMPARE(amb.msg->respostas.size(), 2); // no question asked
        // The refused exit leaves the main connection open.
        QVERIFY(dados::base().isOpen());
    }

    void saidaSemParametrosPendentes()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente janela;
        janela.show();
        // Yes to the backup: the program stays
        respostas(amb, {true});
        QVERIFY(!finaliza([&] { janela.close(); }));
        QVERIFY(janela.isVisible());
        QCOMPARE(amb.msg->textos(),
                 QStringList{QStringLiteral("Deseja fazer cópia de segurança do Banco de Dados agora?")});
        // No, then No: the program stays
        amb.msg->limpa();
        // No to the backup, then No to leaving: both questions are shown and the program stays.
        respostas(amb, {false, false});
        QVERIFY(!finaliza([&] { janela.acao(QStringLiteral("mnuSair"))->trigger(); }));
        QCOMPARE(amb.msg->textos(),
                 (QStringList{QStringLiteral("Deseja fazer cópia de segurança do Banco de Dados agora?"),
                              QStringLiteral("Deseja realmente sair do sistema?")}));
        // Both questions use the question icon with Sim as the default button.
        for (const Mensagem &m : std::as_const(amb.msg->mostradas)) {
            QCOMPARE(m.icone, Icone::Pergunta);
            QCOMPARE(m.padrao, BotaoPadrao::Sim);
        }
        QVERIFY(janela.isVisible());
        // No, then Yes: the main connection closes and the program ends
        respostas(amb, {false, true});
        QVERIFY(finaliza([&] { janela.Sair(); }));
        QVERIFY(!dados::base().isOpen());
    }
};

QTEST_MAIN(TstMenuPrincipal)
#include "tst_menuprincipal.moc"
