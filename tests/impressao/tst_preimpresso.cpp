// Boletos on pre-printed forms from the printing window: the numbers the forms
// give the titles, the dot-matrix file byte for byte and its sending through a
// stand-in `lp` on the PATH, the inkjet sheets, and the correction window that
// follows every run.
#include "comum/Validacao.h"
#include "comum/ui/Janelas.h"
#include "impressao/ArquivoMatricial.h"
#include "impressao/BaseImpressao.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/EstacoesImpressao.h"
#include "impressao/ImpressaoNaJanela.h"
#include "impressao/PreImpresso.h"
#include "impressao/ui/frmImpBloq.h"
#include "manutencao/CorrecaoImpressao.h"
#include "manutencao/ui/frmCorrige.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/Grades.h"
#include "support/Inteiros.h"
#include "support/OutraEstacao.h"
#include "support/Pdf.h"
#include "support/Teclado.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

QStringList coluna(manutencao::ui::frmCorrige *c, int col)
{
    auto *g = controle<QTableView>(c, "GridTitulos");
    QStringList l;
    for (int i = 0; i < LinhasDaLista(g); ++i)
        l << TextoDaCelula(g, i, col);
    return l;
}

// Inkjet forms of prefix 24 from the form 000000000005000 (its check digit
// computed), printed on 12/12/2026.
impressao::OpcoesPreImpresso jatoDeTintaDoFormulario5000()
{
    impressao::OpcoesPreImpresso op;
    op.impressora = impressao::ImpressoraPreImpresso::JatoTinta;
    op.prefixo = QStringLiteral("24");
    op.digitos = QStringLiteral("000000000005000") +
                 QString::number(CalculaModulo11(QStringLiteral("24000000000005000")).value_or(-1));
    op.hoje = QDate(2026, 12, 12);
    return op;
}

} // namespace

class TstPreImpresso : public QObject, ImpressaoNaJanela {
    Q_OBJECT
    QByteArray pathOriginal;

    void titulo(const QString &seu, const Ajuste<titulos::Titulo> &ajusta = {})
    {
        insereTituloImpressao(ced, seu, QStringLiteral("S1"), ajusta);
    }

    // The window on pre-printed forms, "Sem Registro" in the 15-digit standard,
    // the first form's number typed: 15 digits and their check digit.
    impressao::ui::frmImpBloq *abreJanela(const QString &numero15, bool jatoTinta = false)
    {
        auto *janela = Filha<impressao::ui::frmImpBloq>();
        amb->msg->respostas << false; // not the old 19-digit standard
        controle<QRadioButton>(janela, "optMatricial")->click();
        if (jatoTinta)
            controle<QRadioButton>(janela, "optPreLaser")->click();
        const int dv = CalculaModulo11(QStringLiteral("24") + numero15).value_or(-1);
        auto *nosso = controle<QLineEdit>(janela, "mskNossoNum");
        nosso->setFocus();
        QTest::keyClicks(nosso, numero15 + QString::number(dv));
        amb->msg->limpa();
        return janela;
    }

    QString recebido() const { return amb->arquivo(QStringLiteral("lp-recebido.txt")); }

    // The correction window, when the run opens it, is handled by `f`, which
    // must leave it closed.
    void naCorrecao(std::function<void(manutencao::ui::frmCorrige *)> f)
    {
        amb->modais->respostas << [f](QDialog &d) {
            auto *c = qobject_cast<manutencao::ui::frmCorrige *>(&d);
            if (!c) {
                QTest::qFail("não é a verificação de impressão", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            QSignalSpy fechou(c, &QDialog::finished);
            f(c);
            if (fechou.isEmpty())
                QTest::qFail("a verificação ficou aberta", __FILE__, __LINE__);
            return c->result();
        };
    }

private slots:
    void initTestCase() { pathOriginal = qgetenv("PATH"); }

    void init()
    {
        iniciaImpressao();

        // A stand-in for lp: it keeps its arguments and the file it was given,
        // and ends with the code in lp-saida (0 when there is none).
        const QString bin = amb->arquivo(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QVERIFY(EscreveArquivo(bin + QStringLiteral("/lp"),
                               "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$PRAXO_HOME/lp-args.txt\"\n"
                               "for a; do f=\"$a\"; done\n"
                               "cp \"$f\" \"$PRAXO_HOME/lp-recebido.txt\"\n"
                               "codigo=$(cat \"$PRAXO_HOME/lp-saida\" 2>/dev/null || echo 0)\n"
                               "[ \"$codigo\" = 0 ] || echo 'lp: The printer or class does not exist.' >&2\n"
                               "exit \"$codigo\"\n"));
        QFile::setPermissions(bin + QStringLiteral("/lp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.toUtf8() + ':' + pathOriginal);
    }
    void cleanup()
    {
        encerraImpressao();
        qputenv("PATH", pathOriginal);
    }

    void numeracao_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QStringList>("numeros");
        QTest::newRow("15 dígitos") << "24"
                                    << "0000000000012349"
                                    << QStringList{"000000000001234", "000000000001235", "000000000001236"};
        QTest::newRow("passa de 9 para 10")
            << "14"
            << "0000000000000097" << QStringList{"000000000000009", "000000000000010", "000000000000011"};
        // The old standard: head 901, counters 0, 1, 2 and their modulo-11 digits 8, 6, 4.
        QTest::newRow("padrão antigo") << " 9"
                                       << "010000000000000008"
                                       << QStringList{"9010000000000000008", "9010000000000000016",
                                                      "9010000000000000024"};
        QTest::newRow("passa do último") << "24"
                                         << "9999999999999985" << QStringList{};
    }
    void numeracao()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, digitos);
        QFETCH(QStringList, numeros);
        const auto faixa = impressao::NumerosPreImpresso(prefixo, digitos, 3);
        QCOMPARE(faixa.resultado() ? *faixa.resultado() : QStringList(), numeros);
        QCOMPARE(bool(faixa.recusa()), numeros.isEmpty());
        if (faixa.recusa()) {
            QCOMPARE(faixa.recusa()->mensagem,
                     QStringLiteral("Impressão cancelada. Os 3 formulários a partir do Nosso Número "
                                    "999999999999998 passam do último número possível."));
            QCOMPARE(faixa.recusa()->icone, Icone::Informacao);
        }
    }

    // The dot-matrix file of a run: 24 lines a title, Windows-1252, CR LF, as
    // the form wants them; sent raw to the chosen queue; the correction window
    // then starts with every title printed.
    void arquivoMatricial()
    {
        titulo(QStringLiteral("PRE001"), [](titulos::Titulo &t) {
            t.valorDoc = Centavos(123450);
            t.aceite = true;
            t.valorMulta = Centavos(200);
            t.dtMulta = QDate(2027, 1, 11);
            t.valorJuros = Centavos(50);
            t.valorDesc[0] = Centavos(1000);
            t.dtDesc[0] = QDate(2027, 1, 5);
            t.valorDesc[1] = Centavos(500);
            t.dtDesc[1] = QDate(2027, 1, 8);
            t.pzProtDev = 30;
            t.protesto = true;
            t.fichaComp[0] = QStringLiteral("NÃO RECEBER APÓS 30 DIAS");
            t.nomeAval = QStringLiteral("MARIA AVALISTA");
            t.cpfCnpjAval = QStringLiteral("98765432100");
        });
        titulo(QStringLiteral("PRE002"), [](titulos::Titulo &t) {
            t.opcVcto = titulos::kAVista;
            t.valorAbat = Centavos(100000);
            t.mensRec[0] = QStringLiteral("RECIBO");
        });
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000001000"));
        auto *fila = controle<QComboBox>(janela, "cmbFila");
        fila->addItem(QStringLiteral("MATRICIAL"), QStringLiteral("MATRICIAL"));
        fila->setCurrentIndex(fila->count() - 1);

        QStringList grade;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            grade = coluna(c, 1) + coluna(c, 2) + coluna(c, 5);
            controle<QPushButton>(c, "cmdGravar")->click();
            controle<QPushButton>(c, "cmdFechar")->click();
        });
        amb->msg->respostas << true;
        controle<QPushButton>(janela, "cmdImprimir")->click();
        QCOMPARE(
            amb->msg->textos(),
            (QStringList{"Atenção!\rInicio da impressão, certifique que o papel esteja \rposicionado corretamente. "
                         "Este processo pode demorar!",
                         "Final de impressão!", "Titulos Atualizados com Sucesso."}));

        // The two blocks, written by hand from the form's layout.
        const QByteArray bloco1 = " \r\n"
                                  "                                               10/01/2027\r\n"
                                  " \r\n"
                                  " \r\n"
                                  "30/11/26 PRE001          DM     S\r\n"
                                  "                 R$                                1.234,50\r\n"
                                  " \r\n"
                                  "MULTA DE:             2,00 APOS 11/01/2027\r\n"
                                  "JUROS DE:             0,50 AO DIA\r\n"
                                  " \r\n"
                                  "DESCONTO:            10,00 ATE 05/01/2027\r\n"
                                  "NAO RECEBER APOS 30 DIAS DO VENCIMENTO\r\n"
                                  "N\xC3O RECEBER AP\xD3S 30 DIAS\r\n"
                                  " \r\n"
                                  " \r\n"
                                  "JOSEFINA LOJA                 123.456.789-09 - CEP:01310-100\r\n"
                                  "Rua das Flores, 10            -Centro         Sao Paulo      -SP\r\n"
                                  "      MARIA AVALISTA 987.654.321-00\r\n"
                                  "\r\n\r\n\r\n\r\n\r\n\r\n";
        const QByteArray bloco2 = " \r\n"
                                  "                                               A VISTA\r\n"
                                  " \r\n"
                                  " \r\n"
                                  "30/11/26 PRE002          DM     N\r\n"
                                  "                 R$                                   50,00\r\n"
                                  " \r\n"
                                  " \r\n"
                                  " \r\n"
                                  "ABATIMENTO:       1.000,00\r\n"
                                  " \r\n"
                                  " \r\n"
                                  " \r\n"
                                  " \r\n"
                                  " \r\n"
                                  "JOSEFINA LOJA                 123.456.789-09 - CEP:01310-100\r\n"
                                  "Rua das Flores, 10            -Centro         Sao Paulo      -SP\r\n"
                                  "\r\n"
                                  "\r\n\r\n\r\n\r\n\r\n\r\n";
        QCOMPARE(ConteudoDoArquivo(amb->arquivo(QStringLiteral("IMPRIME.TXT"))), bloco1 + bloco2);
        QCOMPARE(ConteudoDoArquivo(recebido()), bloco1 + bloco2);
        QCOMPARE(QString::fromUtf8(ConteudoDoArquivo(amb->arquivo(QStringLiteral("lp-args.txt")))),
                 QStringLiteral("-d\nMATRICIAL\n-o\nraw\n%1\n").arg(amb->arquivo(QStringLiteral("IMPRIME.TXT"))));

        QCOMPARE(grade,
                 (QStringList{"PRE001", "PRE002", "000000000001000", "000000000001001", "IMPRESSO", "IMPRESSO"}));
        // Printed by the cedente; without registration, also open.
        QCOMPARE(estadoTitulo(ced, QStringLiteral("PRE001")),
                 (EstadoTitulo{QStringLiteral("000000000001000"), true, false, true, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("PRE002")),
                 (EstadoTitulo{QStringLiteral("000000000001001"), true, false, true, 4}));
        QCOMPARE(ultimoNossoNumero(ced), QStringLiteral("000000000000500")); // the sequence is not touched
        QCOMPARE(atividades(), (QStringList{"43", "43"}));
    }

    // The dot-matrix file read back gives its forms as written, and writes the
    // same bytes again; bytes that are not whole forms of lines ended by CR LF
    // are refused, naming why.
    void arquivoMatricialLido()
    {
        QByteArray bytes;
        for (int f = 1; f <= 2; ++f)
            for (int l = 1; l <= 24; ++l)
                bytes += l == 13 ? QByteArray("N\xC3O RECEBER\r\n") : QByteArray::number(f * 100 + l) + "\r\n";
        QString erro;
        const auto arquivo = impressao::ArquivoMatricial::le(bytes, &erro);
        QVERIFY2(arquivo, qPrintable(erro));
        QCOMPARE(arquivo->formularios().size(), 2);
        QCOMPARE(arquivo->formularios().at(1).linhas().first(), QStringLiteral("201"));
        QCOMPARE(arquivo->formularios().at(0).linhas().at(12), QStringLiteral("NÃO RECEBER"));
        QCOMPARE(arquivo->bytes(), bytes);

        const struct {
            QByteArray bytes;
            QString erro;
        } recusados[] = {
            {bytes.chopped(2), QStringLiteral("A última linha do arquivo não termina em CR LF.")},
            {bytes.left(bytes.indexOf("224")), QStringLiteral("O arquivo tem 47 linhas: não são formulários inteiros "
                                                              "de 24 linhas.")},
            {QByteArray(bytes).replace("102\r\n", "102\n"), QStringLiteral("Linha 2: não termina em CR LF.")},
        };
        for (const auto &r : recusados) {
            QVERIFY(!impressao::ArquivoMatricial::le(r.bytes, &erro));
            QCOMPARE(erro, r.erro);
        }
    }

    // A number of the range already taken stops the run before anything: no
    // question, no file, nothing sent, nothing numbered.
    void numeroJaUsado()
    {
        titulo(QStringLiteral("C001"));
        titulo(QStringLiteral("C002"));
        titulo(QStringLiteral("C003"));
        titulo(QStringLiteral("OUTRO"), [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("000000000002002");
            t.flagImp = true;
        });
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000002000"));
        janela->cmdImprimir_Click();
        QCOMPARE(amb->msg->textos(),
                 QStringList{"Impressão cancelada. Nosso número 000000000002002 já existe na base de dados!"});
        QVERIFY(!QFile::exists(amb->arquivo(QStringLiteral("IMPRIME.TXT"))));
        QVERIFY(!QFile::exists(recebido()));
        for (const char *seu : {"C001", "C002", "C003"})
            QCOMPARE(estadoTitulo(ced, QString::fromLatin1(seu)).nossoNumero, QStringLiteral("0"));
        QVERIFY(atividades().isEmpty());

        // The same in the old standard: 901 followed by the counter and its digit.
        Base().noCedente(ced).alteraTitulo(
            QStringLiteral("OUTRO"), [](titulos::Titulo &t) { t.nossoNumero = QStringLiteral("9010000000000000016"); });
        const auto numerosAntigos =
            impressao::NumerosPreImpresso(QStringLiteral(" 9"), QStringLiteral("010000000000000008"), 3);
        QVERIFY(numerosAntigos.resultado());
        const auto antigo = impressao::ConfereFaixaPreImpresso(ced, *numerosAntigos.resultado());
        QVERIFY(antigo.recusa());
        QCOMPARE(antigo.recusa()->mensagem,
                 QStringLiteral("Impressão cancelada. Nosso número 9010000000000000016 já existe na base de dados!"));
        QCOMPARE(antigo.recusa()->icone, Icone::Informacao);
    }

    // lp refuses the file: the failure is said, the correction window starts
    // with every title not printed; "Sim" on closing after a failed save keeps
    // it open; a good save gives the numbers back.
    void envioQueFalha()
    {
        QVERIFY(EscreveArquivo(amb->arquivo(QStringLiteral("lp-saida")), "1"));
        titulo(QStringLiteral("F001"));
        titulo(QStringLiteral("F002"), [](titulos::Titulo &t) { t.impressao = 0; });
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000003000"));

        QStringList status, botao, numeros;
        bool abertaAposFalha = false;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            status = coluna(c, 5);
            botao << controle<QPushButton>(c, "Command1")->text();
            numeros << estadoTitulo(ced, QStringLiteral("F001")).nossoNumero
                    << estadoTitulo(ced, QStringLiteral("F002")).nossoNumero;
            // A save that fails: the window stays.
            dados::exec(dados::base(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON tabTitulos "
                                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
            QSignalSpy fechou(c, &QDialog::finished);
            amb->msg->respostas << true;
            controle<QPushButton>(c, "cmdFechar")->click();
            abertaAposFalha = fechou.isEmpty() && !c->Gravado();
            dados::exec(dados::base(), QStringLiteral("DROP TRIGGER falha"));
            // The close box asks the same question.
            amb->msg->respostas << true;
            c->close();
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();

        const QStringList textos = amb->msg->textos();
        QCOMPARE(textos.size(), 6);
        QVERIFY2(textos.at(1).startsWith(QStringLiteral("O arquivo IMPRIME.TXT não foi enviado à impressora.\r")) &&
                     textos.at(1).contains(QStringLiteral("terminou com o código 1: lp: The printer or class does not "
                                                          "exist.")) &&
                     textos.at(1).endsWith(QStringLiteral("Os títulos aparecem como NÃO IMPRESSO na verificação a "
                                                          "seguir.")),
                 qPrintable(textos.at(1)));
        QCOMPARE(amb->msg->mostradas.at(1).icone, Icone::Exclamacao);
        QCOMPARE(textos.at(2), QStringLiteral("Deseja Gravar atualizar o STATUS dos Títulos."));
        QVERIFY2(textos.at(3).startsWith(QStringLiteral("Erro não previsto!")) && textos.at(3).contains("disco cheio"),
                 qPrintable(textos.at(3)));
        QCOMPARE(textos.mid(4),
                 (QStringList{"Deseja Gravar atualizar o STATUS dos Títulos.", "Titulos Atualizados com Sucesso."}));

        QCOMPARE(status, (QStringList{"NÃO IMPRESSO", "NÃO IMPRESSO"}));
        QCOMPARE(botao, QStringList{"&Todos como IMPRESSO"});
        QCOMPARE(numeros, (QStringList{"000000000003000", "000000000003001"}));
        QVERIFY(abertaAposFalha);
        // Not printed: the number given back, still to be printed.
        QCOMPARE(estadoTitulo(ced, QStringLiteral("F001")),
                 (EstadoTitulo{QStringLiteral(" "), false, false, false, 0}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("F002")),
                 (EstadoTitulo{QStringLiteral(" "), false, false, false, 0}));
    }

    // Marks changed row by row and all at once; a registered title is printed
    // without becoming open.
    void marcasDaCorrecao()
    {
        titulo(QStringLiteral("M001"), [](titulos::Titulo &t) { t.tpCart = titulos::kRegistrada; });
        titulo(QStringLiteral("M002"), [](titulos::Titulo &t) { t.tpCart = titulos::kRegistrada; });
        titulo(QStringLiteral("M003"), [](titulos::Titulo &t) {
            t.tpCart = titulos::kRegistrada;
            t.opcVcto = titulos::kContraApresentacao;
        });
        auto *janela = Filha<impressao::ui::frmImpBloq>();
        controle<QComboBox>(janela, "cmbModalidade")->setCurrentIndex(1);
        controle<QRadioButton>(janela, "optMatricial")->click(); // "Registrada": no question
        auto *nosso = controle<QLineEdit>(janela, "mskNossoNum");
        nosso->setFocus();
        const QString n = QStringLiteral("000000000004000");
        QTest::keyClicks(nosso, n + QString::number(CalculaModulo11(QStringLiteral("14") + n).value_or(-1)));

        QStringList depois;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            auto *todos = controle<QPushButton>(c, "Command1");
            todos->click(); // all not printed
            todos->click(); // all printed again
            auto *g = controle<QTableView>(c, "GridTitulos");
            CliqueNaCelula(g, 1, 3); // M002 not printed
            depois = coluna(c, 5) << todos->text() << coluna(c, 4).at(2);
            controle<QPushButton>(c, "cmdGravar")->click();
            controle<QPushButton>(c, "cmdFechar")->click(); // saved, nothing turned since: closes without asking
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(depois,
                 (QStringList{"IMPRESSO", "NÃO IMPRESSO", "IMPRESSO", "&Todos como NÃO IMPRESSO", "Contra Apr."}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("M001")),
                 (EstadoTitulo{QStringLiteral("000000000004000"), true, false, false, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("M002")),
                 (EstadoTitulo{QStringLiteral(" "), false, false, false, 0}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("M003")).nossoNumero, QStringLiteral("000000000004002"));
        QCOMPARE(amb->msg->textos().last(), QStringLiteral("Titulos Atualizados com Sucesso."));
    }

    // The run asks before anything prints: no sheet, no number, no activity
    // row before the answer, nor after No.
    void perguntaAntesDeImprimir()
    {
        titulo(QStringLiteral("P001"));
        const EstadoTitulo antes = estadoTitulo(ced, QStringLiteral("P001"));
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        const impressao::OpcoesPreImpresso op = jatoDeTintaDoFormulario5000();
        const auto titulos = impressao::SelecionaTitulos(impressao::MontaQuery(c, op.hoje));
        QCOMPARE(titulos.size(), 1);
        DestinoTeste destino;
        const auto imprime = [&](const Respostas &r) {
            return impressao::ImprimePreImpresso(ced, titulos, op, destino, r);
        };
        ConferePerguntaRecusada(
            imprime, destino,
            QStringLiteral("Atenção!\rInicio da impressão, certifique que o papel esteja \rposicionado "
                           "corretamente. Este processo pode demorar!"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(estadoTitulo(ced, QStringLiteral("P001")), antes);
        QVERIFY(atividades().isEmpty());
    }

    // The modality sets how the first form's number is typed; without
    // registration the old standard is asked (information icon, No by default).
    void padraoDoNossoNumero()
    {
        const auto registrada = impressao::PadraoNossoNumero(true, {});
        QVERIFY(registrada.resultado());
        QCOMPARE(registrada.resultado()->prefixo, QStringLiteral("14"));
        QVERIFY(!registrada.resultado()->antigo);
        const auto pergunta = impressao::PadraoNossoNumero(false, {});
        QCOMPARE(pergunta.perguntas().size(), 1);
        QCOMPARE(pergunta.perguntas()[0].texto,
                 QStringLiteral("Nosso Número no padrão antigo tamanho 19 (18 posições + DV) ?"));
        QCOMPARE(pergunta.perguntas()[0].icone, Icone::Informacao);
        QCOMPARE(pergunta.perguntas()[0].padrao, BotaoPadrao::Nao);
        const auto escolhe = [](const Respostas &r) { return impressao::PadraoNossoNumero(false, r); };
        const auto antigo = Respondendo(escolhe, {true});
        QVERIFY(antigo.resultado());
        QCOMPARE(antigo.resultado()->prefixo, QStringLiteral(" 9"));
        QVERIFY(antigo.resultado()->antigo);
        const auto novo = Respondendo(escolhe, {false});
        QVERIFY(novo.resultado());
        QCOMPARE(novo.resultado()->prefixo, QStringLiteral("24"));
        QVERIFY(!novo.resultado()->antigo);
    }

    // Closing the correction before its save asks first: nothing is written
    // before the answer, nor after No; Yes saves the marks.
    void correcaoAoFecharPerguntaAntes()
    {
        titulo(QStringLiteral("C001"), [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("000000000007000");
            t.flagImp = true;
            t.impressao = 4;
        });
        const QList<titulos::Titulo> lidos = *manutencao::TitulosDaExecucao(ced, {QStringLiteral("C001")}).resultado();
        QCOMPARE(lidos.size(), 1);
        const QList<manutencao::MarcaCorrecao> marcas{{lidos[0], false}};
        const EstadoTitulo antes = estadoTitulo(ced, QStringLiteral("C001"));
        const auto pergunta = manutencao::CorrigeAoFechar(marcas, {});
        QCOMPARE(pergunta.perguntas().size(), 1);
        QCOMPARE(pergunta.perguntas()[0].texto, QStringLiteral("Deseja Gravar atualizar o STATUS dos Títulos."));
        QCOMPARE(pergunta.perguntas()[0].icone, Icone::Pergunta);
        QCOMPARE(pergunta.perguntas()[0].padrao, BotaoPadrao::Sim);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("C001")), antes);
        const auto corrige = [&](const Respostas &r) { return manutencao::CorrigeAoFechar(marcas, r); };
        const auto nao = Respondendo(corrige, {false});
        QVERIFY(nao.recusa());
        QCOMPARE(nao.recusa()->mensagem, QString());
        QCOMPARE(estadoTitulo(ced, QStringLiteral("C001")), antes);
        const auto sim = Respondendo(corrige, {true});
        QVERIFY(sim.foiFeito());
        QCOMPARE(TextosDosAvisos(sim), QStringList{"Titulos Atualizados com Sucesso."});
        // Not printed: the number given back, the title to be printed again.
        QCOMPARE(estadoTitulo(ced, QStringLiteral("C001")).nossoNumero, QStringLiteral(" "));
        QVERIFY(!estadoTitulo(ced, QStringLiteral("C001")).impresso);
    }

    // Another workstation changes one title while the correction window is
    // open: the save leaves that title as the other workstation left it and
    // names it to the clerk; the other marks are saved. The list then shows
    // each title as stored: that one with its number and printed state as the
    // other workstation left them, or no more once deleted; a second save with
    // no mark turned writes nothing over it, and closing asks nothing.
    void correcaoComOutraEstacao_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("impressoN002");
        QTest::newRow("impresso em outra estação")
            << QStringLiteral("SET btituFlagImp = 1, ytituImpressao = 4") << true;
        QTest::newRow("renumerado") << QStringLiteral("SET stituNossoNum = '000000000009999'") << false;
        QTest::newRow("remetido") << QStringLiteral("SET btituFlagRem = 1, stituNumRem = '7'") << true;
        QTest::newRow("baixado") << QStringLiteral("SET stituCodRet = '09'") << false;
        QTest::newRow("virou registrado") << QStringLiteral("SET ytituTpCart = 2") << true;
        QTest::newRow("excluído") << QString() << false;
    }
    void correcaoComOutraEstacao()
    {
        QFETCH(QString, mudanca);
        QFETCH(bool, impressoN002);
        for (const char *seu : {"N001", "N002", "N003"})
            titulo(QString::fromLatin1(seu));
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000006000"));
        OutraEstacao outra(dados::base().databaseName());
        bool mudou = false;
        EstadoTitulo deixado;
        QStringList lista;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            // Another workstation's change, on its own connection: raw on purpose.
            const QString onde =
                QStringLiteral(" WHERE lcedeSeqCedente = %1 AND stituNumDoc = 'N002'").arg(ced.valor());
            mudou = outra.executa(mudanca.isEmpty() ? QStringLiteral("DELETE FROM tabTitulos") + onde
                                                    : QStringLiteral("UPDATE tabTitulos ") + mudanca + onde);
            deixado = estadoTitulo(ced, QStringLiteral("N002"));
            auto *g = controle<QTableView>(c, "GridTitulos");
            if (!impressoN002)
                CliqueNaCelula(g, 1, 3);
            CliqueNaCelula(g, 2, 3); // N003 not printed
            controle<QPushButton>(c, "cmdGravar")->click();
            lista = coluna(c, 1) + coluna(c, 2) + coluna(c, 5);
            controle<QPushButton>(c, "cmdGravar")->click();
            controle<QPushButton>(c, "cmdFechar")->click();
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QVERIFY(mudou);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("N002")), deixado);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("N001")),
                 (EstadoTitulo{QStringLiteral("000000000006000"), true, false, true, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("N003")),
                 (EstadoTitulo{QStringLiteral(" "), false, false, false, 0}));
        QCOMPARE(amb->msg->textos().mid(amb->msg->mostradas.size() - 2),
                 (QStringList{"Títulos atualizados, exceto estes, alterados ou excluídos por outra estação enquanto "
                              "a verificação estava aberta, que ficaram como ela os deixou:\r"
                              "Seu número N002, nosso número 000000000006001",
                              "Titulos Atualizados com Sucesso."}));
        const QString impresso = QStringLiteral("IMPRESSO"), nao = QStringLiteral("NÃO IMPRESSO");
        const QStringList esperada = mudanca.isEmpty()
                                         ? QStringList{"N001", "N003", "000000000006000", " ", impresso, nao}
                                         : QStringList{"N001",
                                                       "N002",
                                                       "N003",
                                                       "000000000006000",
                                                       deixado.nossoNumero,
                                                       " ",
                                                       impresso,
                                                       deixado.impresso ? impresso : nao,
                                                       nao};
        QCOMPARE(lista, esperada);
    }

    // The verification saved more than once: each save starts from what the last
    // one stored, so a second "&Gravar" stores the marks turned since and refuses
    // only a title another workstation changed in between, which the list then
    // shows as that workstation left it (and the clerk may still turn); a mark
    // turned after a save makes "&Fechar" and the close box ask again.
    void segundaGravacao_data()
    {
        QTest::addColumn<QString>("mudanca"); // another workstation's change of G002 between the two saves
        QTest::addColumn<QString>("aviso");   // after the second save
        QTest::addColumn<QString>("nossoG002");
        QTest::addColumn<bool>("impressoG002");
        QTest::newRow("só esta estação") << QString() << "Titulos Atualizados com Sucesso."
                                         << " " << false;
        QTest::newRow("outra estação renumera G002")
            << "SET stituNossoNum = '000000000009999'"
            << "Títulos atualizados, exceto estes, alterados ou excluídos por outra estação enquanto a verificação "
               "estava aberta, que ficaram como ela os deixou:\rSeu número G002, nosso número 000000000006001"
            << "000000000009999" << true;
    }
    void segundaGravacao()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, aviso);
        QFETCH(QString, nossoG002);
        QFETCH(bool, impressoG002);
        for (const char *seu : {"G001", "G002", "G003"})
            titulo(QString::fromLatin1(seu));
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000006000"));
        OutraEstacao outra(dados::base().databaseName());
        const QString impresso = QStringLiteral("IMPRESSO"), nao = QStringLiteral("NÃO IMPRESSO");
        bool mudou = true, abertaAposNao = false;
        QStringList textos, nossos, status;
        EstadoTitulo g002, g003AposNao;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            const qsizetype antes = amb->msg->mostradas.size();
            auto *g = controle<QTableView>(c, "GridTitulos");
            auto *gravar = controle<QPushButton>(c, "cmdGravar");
            gravar->click(); // as loaded: every title printed
            if (!mudanca.isEmpty())
                // Another workstation's change, on its own connection: raw on purpose.
                mudou = outra.executa(QStringLiteral("UPDATE tabTitulos %1 WHERE lcedeSeqCedente = %2 AND "
                                                     "stituNumDoc = 'G002'")
                                          .arg(mudanca)
                                          .arg(ced.valor()));
            CliqueNaCelula(g, 0, 3); // G001 not printed after all
            CliqueNaCelula(g, 1, 3); // G002 too
            gravar->click();
            nossos = coluna(c, 2);
            status = coluna(c, 5);
            g002 = estadoTitulo(ced, QStringLiteral("G002"));
            // Every title the list still shows printed turned: G003, and G002 as the other workstation left it.
            for (int i = 0; i < status.size(); ++i)
                if (status.at(i) == impresso)
                    CliqueNaCelula(g, i, 3);
            QSignalSpy fechou(c, &QDialog::finished);
            amb->msg->respostas << false;
            controle<QPushButton>(c, "cmdFechar")->click();
            abertaAposNao = fechou.isEmpty();
            g003AposNao = estadoTitulo(ced, QStringLiteral("G003"));
            amb->msg->respostas << true;
            c->close(); // the close box asks the same
            textos = amb->msg->textos().mid(antes);
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QVERIFY(mudou);
        QCOMPARE(textos, (QStringList{
                             "Titulos Atualizados com Sucesso.", aviso, "Deseja Gravar atualizar o STATUS dos Títulos.",
                             "Deseja Gravar atualizar o STATUS dos Títulos.", "Titulos Atualizados com Sucesso."}));
        // After the second save: each title as stored, G002 also in the list.
        QCOMPARE(nossos, (QStringList{" ", nossoG002, "000000000006002"}));
        QCOMPARE(status, (QStringList{nao, impressoG002 ? impresso : nao, impresso}));
        QCOMPARE(g002, (EstadoTitulo{nossoG002, impressoG002, false, true, 4}));
        // "Não" to the question: the window open, nothing written.
        QVERIFY(abertaAposNao);
        QCOMPARE(g003AposNao, (EstadoTitulo{QStringLiteral("000000000006002"), true, false, true, 4}));
        // Each title given back: no number, to be printed again; the first save's flags kept.
        for (const char *seu : {"G001", "G002", "G003"})
            QCOMPARE(estadoTitulo(ced, QString::fromLatin1(seu)),
                     (EstadoTitulo{QStringLiteral(" "), false, false, true, 4}));
    }

    // A save that meets another workstation, a process of its own, writing on
    // the base past the whole wait (counted, not slept) writes nothing: the
    // lock is told with the exclamation icon, the window stays open with the
    // mark turned, and once the other lets the base go the next "&Gravar"
    // stores it from what the last save stored; nothing is left to ask.
    void gravacaoComBaseEmUso()
    {
        titulo(QStringLiteral("G001"));
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        const QString banco = dados::base().databaseName();
        dados::abre(dados::kBase, banco); // its waits counted
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000006000"));
        QStringList textos;
        QList<Icone> icones;
        EstadoTitulo duranteABloqueio;
        bool abertaAposBloqueio = false, liberou = false, fechou = false;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            const qsizetype antes = amb->msg->mostradas.size();
            auto *gravar = controle<QPushButton>(c, "cmdGravar");
            gravar->click(); // as loaded: printed
            CliqueNaCelula(controle<QTableView>(c, "GridTitulos"), 0, 3);
            {
                EstacaoEmProcesso outra(banco, "BEGIN IMMEDIATE; UPDATE tabTitulos SET stituNumDoc = stituNumDoc "
                                               "WHERE stituNumDoc = 'G001'");
                if (!outra.escrevendo())
                    return c->done(QDialog::Rejected);
                QSignalSpy fim(c, &QDialog::finished);
                gravar->click();
                duranteABloqueio = estadoTitulo(ced, QStringLiteral("G001"));
                abertaAposBloqueio = fim.isEmpty();
                liberou = outra.confirma();
            }
            gravar->click();
            QSignalSpy fim(c, &QDialog::finished);
            controle<QPushButton>(c, "cmdFechar")->click(); // every mark saved: no question
            fechou = !fim.isEmpty();
            for (const Mensagem &m : amb->msg->mostradas.mid(antes)) {
                textos << m.texto;
                icones << m.icone;
            }
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QVERIFY(liberou);
        QCOMPARE(textos, (QStringList{"Titulos Atualizados com Sucesso.", kBancoEmUsoPorOutra,
                                      "Titulos Atualizados com Sucesso."}));
        QCOMPARE(icones, (QList<Icone>{Icone::Informacao, Icone::Exclamacao, Icone::Informacao}));
        QCOMPARE(duranteABloqueio, (EstadoTitulo{QStringLiteral("000000000006000"), true, false, true, 4}));
        QVERIFY(abertaAposBloqueio);
        QVERIFY(fechou);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("G001")), (EstadoTitulo{QStringLiteral(" "), false, false, true, 4}));
    }

    // A title given back by one save and marked printed again by a later one:
    // its form printed after all, so it takes back the number the run gave it,
    // never printed without a number; unless another title was given that
    // number meanwhile, when it stays not printed and the clerk is told.
    void devolvidoEImpresso_data()
    {
        QTest::addColumn<bool>("outroComONumero"); // a title given G001's number between the saves
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("status");
        QTest::addColumn<EstadoTitulo>("g001");
        QTest::newRow("o formulário saiu")
            << false << "Titulos Atualizados com Sucesso."
            << "IMPRESSO" << EstadoTitulo{QStringLiteral("000000000006000"), true, false, true, 4};
        QTest::newRow("o número já é de outro título")
            << true
            << "Titulos Atualizados com Sucesso.\rFicaram como NÃO IMPRESSO, para serem impressos de novo, estes "
               "títulos, cujo nosso número, liberado numa gravação anterior, já é de outro título:\rSeu número G001, "
               "nosso número 000000000006000"
            << "NÃO IMPRESSO" << EstadoTitulo{QStringLiteral(" "), false, false, true, 4};
    }
    void devolvidoEImpresso()
    {
        QFETCH(bool, outroComONumero);
        QFETCH(QString, aviso);
        QFETCH(QString, status);
        QFETCH(EstadoTitulo, g001);
        titulo(QStringLiteral("G001"));
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000006000"));
        QStringList textos, nossos, marcas;
        bool fechou = false;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            const qsizetype antes = amb->msg->mostradas.size();
            auto *g = controle<QTableView>(c, "GridTitulos");
            auto *gravar = controle<QPushButton>(c, "cmdGravar");
            gravar->click();         // as loaded: printed
            CliqueNaCelula(g, 0, 3); // not printed after all
            gravar->click();         // the number given back
            if (outroComONumero)
                titulo(QStringLiteral("G009"), [](titulos::Titulo &t) {
                    t.nossoNumero = QStringLiteral("000000000006000");
                    t.flagImp = true;
                    t.impressao = 4;
                });
            CliqueNaCelula(g, 0, 3); // printed, the clerk finds the form
            gravar->click();
            nossos = coluna(c, 2);
            marcas = coluna(c, 5);
            QSignalSpy fim(c, &QDialog::finished);
            controle<QPushButton>(c, "cmdFechar")->click(); // every mark saved: no question
            fechou = !fim.isEmpty();
            textos = amb->msg->textos().mid(antes);
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QCOMPARE(textos, (QStringList{"Titulos Atualizados com Sucesso.", "Titulos Atualizados com Sucesso.", aviso}));
        QCOMPARE(nossos, QStringList{g001.nossoNumero});
        QCOMPARE(marcas, QStringList{status});
        QVERIFY(fechou);
        QCOMPARE(estadoTitulo(ced, QStringLiteral("G001")), g001);
        if (outroComONumero)
            QCOMPARE(estadoTitulo(ced, QStringLiteral("G009")).nossoNumero, QStringLiteral("000000000006000"));
    }

    // A run whose titles are all gone meanwhile: the verification says so in its
    // own box and leaves its grid empty.
    void correcaoSemTitulos()
    {
        amb->msg->limpa();
        manutencao::ui::frmCorrige c(ced, {QStringLiteral("NAO-EXISTE")}, true);
        QCOMPARE(amb->msg->mostradas.size(), 1);
        const Mensagem m = amb->msg->mostradas.last();
        QCOMPARE(m.texto, QStringLiteral("Não existem títulos para a consulta realizada."));
        QCOMPARE(m.icone, Icone::Informacao);
        QCOMPARE(m.titulo, QStringLiteral("CobTalvo"));
        QCOMPARE(LinhasDaLista(controle<QTableView>(&c, "GridTitulos")), 0);
    }

    // The correction window shows every column whole, the STATUS the clerk acts on
    // too, whichever mark it holds, also with the 19 digits of the old standard.
    void correcaoMostraStatusInteiro()
    {
        titulo(QStringLiteral("SEU-000000001"), [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("9010000000000000016");
            t.valorDoc = Centavos(9876543210);
        });
        titulo(QStringLiteral("SEU-000000002"), [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("000000000004000");
            t.opcVcto = titulos::kContraApresentacao;
        });
        manutencao::ui::frmCorrige c(ced, {QStringLiteral("SEU-000000001"), QStringLiteral("SEU-000000002")}, true);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        auto *g = controle<QTableView>(&c, "GridTitulos");
        for (int vez = 0; vez < 2; ++vez) {
            QCoreApplication::processEvents();
            GuardaImagem(&c, QStringLiteral("frmCorrige-%1").arg(vez));
            QCOMPARE(CelulasCortadas(g), QStringList());
            QCOMPARE(ColunasForaDeVista(g), QString());
            controle<QPushButton>(&c, "Command1")->click(); // every mark the other one
        }
        QCOMPARE(coluna(&c, 5), (QStringList{"IMPRESSO", "IMPRESSO"}));
        c.done(QDialog::Rejected);
    }

    // The correction worked from the keyboard alone: Tab leaves the grid for the
    // buttons and Shift+Tab comes back to it; Space turns the mark of the current
    // title only, as a click on its row does (and chooses that row), and a second
    // Space turns it back. The grid is named for a screen reader.
    void correcaoPeloTeclado_data()
    {
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QList<int>>("escolhidas"); // the rows chosen
        const QString sim = QStringLiteral("IMPRESSO"), nao = QStringLiteral("NÃO IMPRESSO");
        QTest::newRow("abre na grade") << QStringList{} << "GridTitulos" << QStringList{sim, sim, sim} << QList<int>{};
        QTest::newRow("Tab sai da grade")
            << QStringList{"Tab"} << "cmdGravar" << QStringList{sim, sim, sim} << QList<int>{};
        QTest::newRow("Tab passa pelos botões")
            << QStringList{"Tab", "Tab", "Tab"} << "cmdFechar" << QStringList{sim, sim, sim} << QList<int>{};
        QTest::newRow("Shift+Tab sai da grade para trás")
            << QStringList{"Shift+Tab"} << "cmdFechar" << QStringList{sim, sim, sim} << QList<int>{};
        QTest::newRow("Espaço marca a linha atual")
            << QStringList{"Espaço"} << "GridTitulos" << QStringList{nao, sim, sim} << QList<int>{0};
        QTest::newRow("Espaço marca só a linha atual")
            << QStringList{"Baixo", "Espaço"} << "GridTitulos" << QStringList{sim, nao, sim} << QList<int>{1};
        QTest::newRow("segundo Espaço desmarca") << QStringList{"Espaço", "Baixo", "Espaço", "Espaço"} << "GridTitulos"
                                                 << QStringList{nao, sim, sim} << QList<int>{1};
        QTest::newRow("Espaço mantido pressionado")
            << QStringList{"Espaço", "Espaço repetido"} << "GridTitulos" << QStringList{nao, sim, sim} << QList<int>{0};
        QTest::newRow("Espaço na linha a que Shift+Tab volta")
            << QStringList{"Baixo", "Baixo", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Espaço"} << "GridTitulos"
            << QStringList{sim, sim, nao} << QList<int>{2};
    }
    void correcaoPeloTeclado()
    {
        QFETCH(QStringList, teclas);
        QFETCH(QString, foco);
        QFETCH(QStringList, status);
        QFETCH(QList<int>, escolhidas);
        for (const char *seu : {"K001", "K002", "K003"})
            titulo(QString::fromLatin1(seu));
        manutencao::ui::frmCorrige c(ced, {QStringLiteral("K001"), QStringLiteral("K002"), QStringLiteral("K003")},
                                     true);
        c.show();
        QApplication::setActiveWindow(&c);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        auto *g = controle<QTableView>(&c, "GridTitulos");
        QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(g);
        QVERIFY(acessivel);
        QCOMPARE(acessivel->text(QAccessible::Name), QStringLiteral("Títulos da impressão"));
        struct Tecla {
            Qt::Key tecla;
            Qt::KeyboardModifiers modificadores = Qt::NoModifier;
            bool repetida = false; // held down
        };
        static const QHash<QString, Tecla> kTeclas = {
            {QStringLiteral("Tab"), {Qt::Key_Tab}},
            {QStringLiteral("Shift+Tab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
            {QStringLiteral("Baixo"), {Qt::Key_Down}},
            {QStringLiteral("Espaço"), {Qt::Key_Space}},
            {QStringLiteral("Espaço repetido"), {Qt::Key_Space, {}, true}}};
        for (const QString &nome : std::as_const(teclas)) {
            QVERIFY2(kTeclas.contains(nome), qPrintable(nome));
            const Tecla &t = kTeclas[nome];
            TeclaNoFoco(t.tecla, t.modificadores, t.repetida);
        }
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(coluna(&c, 5), status);
        QList<int> linhas;
        for (const QModelIndex &l : g->selectionModel()->selectedRows())
            linhas << l.row();
        QCOMPARE(linhas, escolhidas);
        c.done(QDialog::Rejected);
    }

    // A fault of the base while the correction reads its titles (a table gone)
    // shows the "Erro não previsto!" box naming the load's routine before the
    // base's own description; the grid stays empty.
    void correcaoFalhaAoLer()
    {
        titulo(QStringLiteral("E001"));
        // A base another tool damaged: the program never drops a table.
        dados::exec(dados::base(), QStringLiteral("DROP TABLE tabTitulos"));
        amb->msg->limpa();
        manutencao::ui::frmCorrige c(ced, {QStringLiteral("E001")}, true);
        QCOMPARE(amb->msg->mostradas.size(), 1);
        const Mensagem m = amb->msg->mostradas.last();
        QCOMPARE(m.texto, QStringLiteral("Erro não previsto! Caso o problema persista, entre em contato com a área de "
                                         "suporte ao sistema. \r1 - Rotina: Carrega_grid_titulos frmTitulos\r"
                                         "no such table: tabTitulos"));
        QCOMPARE(m.icone, Icone::Critico);
        QCOMPARE(LinhasDaLista(controle<QTableView>(&c, "GridTitulos")), 0);
        c.done(QDialog::Rejected);
    }

    // The inkjet: one sheet (one job) per title, its values at their places, no
    // nosso número or bar code printed; the correction window follows.
    void jatoDeTinta()
    {
        titulo(QStringLiteral("1234567/001"), [](titulos::Titulo &t) {
            t.valorDoc = Centavos(123450);
            t.valorJuros = Centavos(25);
            t.pzProtDev = 10;
            t.mensRec[0] = QStringLiteral("MENSAGEM DO RECIBO");
            t.fichaComp[0] = QStringLiteral("MENSAGEM DA FICHA");
        });
        titulo(QStringLiteral("J002"), [](titulos::Titulo &t) {
            t.opcVcto = titulos::kAVista;
            t.dtVcto = QDate();
        });
        impressao::ui::frmImpBloq *janela = abreJanela(QStringLiteral("000000000005000"), true);
        bool aberta = false;
        naCorrecao([&](manutencao::ui::frmCorrige *c) {
            aberta = coluna(c, 5) == QStringList{"IMPRESSO", "IMPRESSO"};
            controle<QPushButton>(c, "cmdGravar")->click();
            c->close();
        });
        amb->msg->respostas << true;
        janela->cmdImprimir_Click();
        QVERIFY(aberta);
        QCOMPARE(ArquivosPdf(amb->pastaPdf()), (QStringList{"Boleto-001.pdf", "Boleto-002.pdf"}));
        const QString folha1 = TextoPdf(QDir(amb->pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf")));
        for (const QString &esperado :
             {QStringLiteral("000001234567"), QStringLiteral("1.234,50"), QStringLiteral("10/01/2027"),
              QStringLiteral("30/11/2026"), QStringLiteral("JOSEFINA LOJA"), QStringLiteral("123.456.789-09"),
              QStringLiteral("Rua das Flores, 10 - Centro"), QStringLiteral("Sao Paulo-SP"),
              QStringLiteral("01310-100"), QStringLiteral("MENSAGEM DO RECIBO"), QStringLiteral("MENSAGEM DA FICHA"),
              QStringLiteral("AO DIA"), QStringLiteral("NÃO RECEBER APOS 10 DIAS DO VENCIMENTO")})
            QVERIFY2(folha1.count(esperado) >= 1, qPrintable(esperado));
        QCOMPARE(folha1.count(QStringLiteral("000001234567")), 2);       // receipt and ficha
        QCOMPARE(folha1.count(QStringLiteral("MENSAGEM DO RECIBO")), 1); // the receipt only
        QVERIFY(!folha1.contains(QStringLiteral("5000")));               // the form carries its own number
        const QString folha2 = TextoPdf(QDir(amb->pastaPdf()).filePath(QStringLiteral("Boleto-002.pdf")));
        QVERIFY(folha2.contains(QStringLiteral("000000000000")) && !folha2.contains(QStringLiteral("10/01/2027")));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("1234567/001")),
                 (EstadoTitulo{QStringLiteral("000000000005000"), true, false, true, 4}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("J002")).nossoNumero, QStringLiteral("000000000005001"));
        QVERIFY(!QFile::exists(recebido()));
    }

    // Another workstation works while the inkjet forms print: its writes go
    // through at once; a title it changed, or whose form's number it gave to a
    // title of its own, is not numbered (nor overwritten) and is listed.
    void outraEstacaoDuranteAImpressao()
    {
        for (const char *seu : {"P001", "P002", "P003"})
            titulo(QString::fromLatin1(seu));
        OutraEstacao outra(dados::base().databaseName());
        DestinoTeste destino;
        bool gravou = false;
        destino.durante = [&](int pagina) {
            if (pagina == 1) // another connection's write: raw on purpose (the builder writes on this one)
                gravou =
                    outra.executa(QStringLiteral("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, "
                                                 "ssacaCodSacado, stituNossoNum) VALUES (%1, 'OUTRA', 'S1', "
                                                 "'000000000005001')")
                                      .arg(ced.valor())) &&
                    outra.executa(QStringLiteral("UPDATE tabTitulos SET btituFlagImp = 1 WHERE stituNumDoc = 'P003'"));
        };
        impressao::CriteriosImpressao c;
        c.seqCedente = ced;
        const impressao::OpcoesPreImpresso op = jatoDeTintaDoFormulario5000();
        Respostas sim;
        sim.responde(Pergunta<SemCampo>{impressao::kPerguntaPreImpresso}, true);
        const auto d = impressao::ImprimePreImpresso(
            ced, impressao::SelecionaTitulos(impressao::MontaQuery(c, op.hoje)), op, destino, sim);
        QVERIFY(gravou);
        QVERIFY(d.resultado());
        const impressao::FormulariosImpressos &r = *d.resultado();
        QCOMPARE(d.avisos().first().texto, QStringLiteral("Final de impressão!"));
        QCOMPARE(destino.paginas, 3);
        QCOMPARE(r.numerados, QStringList{"P001"});
        QCOMPARE(r.naoNumerados,
                 (QStringList{"Título P002: outro título recebeu o nosso número 000000000005001 durante a impressão; "
                              "seu formulário não vale.",
                              "Título P003: o título foi alterado ou excluído por outra estação durante a impressão; "
                              "seu formulário não vale."}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("P001")).nossoNumero, QStringLiteral("000000000005000"));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("P002")),
                 (EstadoTitulo{QStringLiteral("0"), false, false, false, 0}));
        QCOMPARE(estadoTitulo(ced, QStringLiteral("P003")), (EstadoTitulo{QStringLiteral("0"), true, false, false, 0}));
    }
};

QTEST_MAIN(TstPreImpresso)
#include "tst_preimpresso.moc"
