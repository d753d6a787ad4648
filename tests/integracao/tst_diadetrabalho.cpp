// A clerk's day, one subsystem feeding the next, from the main window's menus:
// the bank's cedente file imported, the cedente chosen as the working one, its
// collection parameters, a payer, a title, its laser boleto (PDF, the bar code
// read back from the picture), the remittance file, the bank's return built
// from that file, and the title paid; the stored states read back at each step.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/CodigoBarras.h"
#include "comum/Cp1252.h"
#include "comum/ui/Janelas.h"
#include "esquema/AtualizaBase.h"
#include "impressao/ui/frmImpBloq.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "retorno/BaseRetorno.h"
#include "retorno/ui/ModeloResultadoRetorno.h"
#include "retorno/ui/frmEspRetorno.h"
#include "retorno/ui/frmTrataRetorno.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacado.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Pdf.h"
#include "support/ValoresGuardados.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A record composed by hand; a table that does not add up stops the test.
QString confere(const Montagem &m)
{
    // Montagem reports a record that does not add up by returning text that begins with '<'
    // instead of the record; qFatal then stops the whole run, so no malformed file is ever written
    // or imported.
    const QString linha = m.linha();
    if (linha.startsWith(u'<'))
        qFatal("%s", qPrintable(linha));
    return linha;
}

// Columns `de` to `ate` (from 1) of a line.
QString colunas(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// The bank's cedente file of one centralizer, 000001, agency 1234-3, composed
// from the file's layout table.
QString gravaArquivoCedente(const QString &caminho)
{
    // Five 240-column records in file order: file header, lot header, segment W, lot trailer, file
    // trailer. Each field is given by first column and width, and every record's widths must reach
    // column 240. In the file header, for example, the blank field at column 152 is 89 wide and so
    // ends at 240. The trailer's 000001 and 000005 are the one lot and the five records above it.
    const QStringList linhas{
        // file header
        confere(Montagem()
                    .t(1, 7, "9070000")
                    .t(8, 1, "0")
                    .b(9, 9)
                    .t(18, 1, "2")               // kind of inscription
                    .t(19, 14, "11222333000181") // CPF/CNPJ
                    .n(33, 6, "000001")
                    .b(39, 15) // cedente
                    .n(54, 5, "12343")
                    .b(59, 14) // PV and digit
                    .t(73, 30, QStringLiteral("PADARIA SÃO JOSÉ LTDA"))
                    .b(103, 41)
                    .n(144, 8, "10122026")
                    .b(152, 89)), // written on
        // lot header
        confere(Montagem()
                    .t(1, 7, "9070001")
                    .t(8, 1, "1")
                    .b(9, 9)
                    .t(18, 1, "2")
                    .b(19, 1)
                    .t(20, 14, "11222333000181")
                    .n(34, 6, "000001")
                    .b(40, 15)
                    .n(55, 5, "12343")
                    .b(60, 14)
                    .t(74, 30, QStringLiteral("PADARIA SÃO JOSÉ LTDA"))
                    .t(104, 40, QStringLiteral("PADARIA SÃO JOSÉ"))
                    .b(144, 48)
                    .n(192, 8, "01122026")
                    .b(200, 41)),
        // segment W
        confere(Montagem()
                    .t(1, 7, "9070001")
                    .t(8, 1, "3")
                    .b(9, 11)
                    .t(20, 40, "contato@padaria.com.br")
                    .n(60, 12, "110033445566") // DDD and number
                    .t(72, 3, "SIM")           // centralizer
                    .t(75, 40, "RUA DAS FLORES 10")
                    .t(115, 15, "CENTRO")
                    .t(130, 15, "SAO PAULO")
                    .t(145, 2, "SP")
                    .n(147, 8, "01310100")
                    .t(155, 1, "T") // test environment
                    .n(156, 6, "000012")
                    .n(162, 6, "000034") // last remittance and return
                    .t(168, 2, "09")
                    .b(170, 71)), // currency
        // lot trailer
        confere(Montagem().t(1, 7, "9070001").t(8, 1, "5").b(9, 232)),
        // file trailer: lots and records
        confere(Montagem().t(1, 7, "9079999").t(8, 1, "9").b(9, 9).n(18, 6, "000001").n(24, 6, "000005").b(30, 211)),
    };
    // Writes the lines with ArquivoDeLinhas and stops the run if the write fails. The path is
    // returned so the caller can hand it straight to the import.
    if (!EscreveArquivo(caminho, ArquivoDeLinhas(linhas)))
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

// Looks the title up by its document number and is called again after each step, because the
// windows write to the base and an earlier record would hold stale values. A missing title is
// fatal, so later value() calls never run on an empty record.
QSqlRecord titulo(const QString &seu)
{
    const auto r =
        dados::registro(dados::base(), QStringLiteral("SELECT * FROM tabTitulos WHERE stituNumDoc = ?"), {seu});
    if (!r)
        qFatal("no title %s", qPrintable(seu));
    return *r;
}

// Delivers only pending DeferredDelete events, destroying any objects queued with deleteLater, so
// a lookup window that finishes in Acessar is gone before the test reads the window it fed.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// A single slot drives the whole day through the main window's menus, and each step depends on
// what the previous one stored.
class TstDiaDeTrabalho : public QObject {
    Q_OBJECT

private slots:
    // Steps must run in this order. The parameters come from the cedente file, the title needs the
    // payer, printing assigns the nosso número the remittance carries, and the return is built
    // from the remittance's own columns.
    void doCedenteAoTituloPago()
    {
        Ambiente amb;
        amb.abreBases();
        // The schema update must report done before any window touches the tables.
        QVERIFY(esquema::AtualizaBase().foiFeito());
        amb.instalaQuillet();
        for (const char *clip : {"printer.dll", "bloq.dll"})
            amb.copiaEntregue(QString::fromLatin1(clip));
        // The remittance is written under Remessa and the return read from Retorno, so these
        // folders must exist before those steps run.
        for (const char *pasta : {"Remessa", "Retorno", "Seguranc"})
            QDir().mkpath(amb.arquivo(QString::fromLatin1(pasta)));

        // The bank's cedente file, as the login window's "Importar" takes it.
        app::ImportaArquivoCedente(gravaArquivoCedente(amb.arquivo(QStringLiteral("CEDENTE.ret"))));
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("Quantidade de cedentes incluídos: 1\r\nQuandidade de cedentes alterados: 0"));

        // Logged in as the administrator: Cadastros > Selecionar Cedente.
        app::mdiPraxoCliente principal;
        principal.show();
        // The cedente menus start disabled. After the cedente is chosen, mnuConexao is checked to
        // prove that the choice enabled them.
        principal.desabilitaMenusCedente();
        sistema::sessao().entra(QStringLiteral("ADMIN"), true);
        principal.acao(QStringLiteral("mnuSelCedente"))->trigger();
        cedentes::ui::frmSelCedente *escolha = FilhaAberta<cedentes::ui::frmSelCedente>();
        QVERIFY(escolha);
        QCOMPARE(controle<QComboBox>(escolha, "cmbCedentes")->currentText().trimmed(),
                 QStringLiteral("000001 - PADARIA SÃO JOSÉ LTDA"));
        escolha->Acessar();
        fechaPendentes();
        QCOMPARE(principal.painel(1).trimmed(), QStringLiteral("000001 - PADARIA SÃO JOSÉ LTDA"));
        QVERIFY(principal.menuHabilitado(QStringLiteral("mnuConexao")));
        // The working cedente's sequence, read from the session, keys every later SQL lookup of
        // parameters.
        const SeqCedente ced = sistema::sessao().cedente().seq();

        // Cadastros > Cedentes, the cedente picked, "Parâmetros": registered titles, a fine of 2%.
        principal.acao(QStringLiteral("mnuCedentes"))->trigger();
        cedentes::ui::frmCadCedente *cadastro = FilhaAberta<cedentes::ui::frmCadCedente>();
        // PesquisaCedente opens a selection window, and its Acessar fills the register's code
        // field, checked below once deferred deletes have run.
        cadastro->PesquisaCedente();
        FilhaAberta<cedentes::ui::frmSelCedente>()->Acessar();
        fechaPendentes();
        QCOMPARE(controle<QLineEdit>(cadastro, "txtCodCedente")->text(), QStringLiteral("000001"));
        cadastro->Parametros();
        cedentes::ui::frmCadParCedente *parametros = FilhaAberta<cedentes::ui::frmCadParCedente>();
        QVERIFY(parametros);
        // Index 1 is the registered portfolio, stored as "2" in SpaceTpCart.
        controle<QComboBox>(parametros, "CmbParCed_0")->setCurrentIndex(1); // Registrada
        controle<QLineEdit>(parametros, "mskPercentMulta")->setText(QStringLiteral("2,00"));
        controle<QLineEdit>(parametros, "txtNDiasMulta")->setText(QStringLiteral("1"));
        controle<QLineEdit>(parametros, "txtMensRecSac1")->setText(QStringLiteral("NAO ACEITAR CHEQUE"));
        // The import already stored a parameter row, as the last remittance 12 and return 34 from
        // segment W show. Saving therefore asks to overwrite, and the Yes answer must be queued
        // before Gravar.
        amb.msg->respostas << true; // "Parâmetro já cadastrado. Deseja alterar?"
        QVERIFY(parametros->Gravar());
        const QSqlRecord par =
            *dados::registro(dados::base(), QStringLiteral("SELECT * FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                             {dados::grava(ced)});
        QCOMPARE(par.value("SpaceTpCart").toString(), QStringLiteral("2"));
        // 20000 ten-thousandths is the 2,00 typed above.
        QCOMPARE(PercentualGuardado(par.value("fpaceMulta")), std::optional(Percentual::deDezMilesimos(20000)));
        QCOMPARE(par.value("lpaceUltNumRem").toInt(), 12);
        QCOMPARE(par.value("lpaceUltNumRet").toInt(), 34);
        parametros->close();
        cadastro->close();

        // Cadastros > Sacados: one payer.
        principal.acao(QStringLiteral("mnuSacados"))->trigger();
        sacados::ui::frmCadSacado *sacado = FilhaAberta<sacados::ui::frmCadSacado>();
        controle<QLineEdit>(sacado, "txtCodigo")->setText(QStringLiteral("S1"));
        controle<QRadioButton>(sacado, "optPFisica")->setChecked(true);
        controle<QLineEdit>(sacado, "mskCPF")->setText(QStringLiteral("123.456.789-09"));
        controle<QLineEdit>(sacado, "txtNomeRS")->setText(QStringLiteral("JOAO PEREIRA DA SILVA"));
        controle<QLineEdit>(sacado, "txtEnd")->setText(QStringLiteral("RUA DAS ACACIAS 100"));
        controle<QLineEdit>(sacado, "txtBairro")->setText(QStringLiteral("JARDINS"));
        controle<QLineEdit>(sacado, "mskCEP")->setText(QStringLiteral("01415-000"));
        QVERIFY(sacado->Gravar());
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Sacado atualizado com sucesso!"));
        sacado->close();

        // Cadastros > Títulos > Títulos/Carnês: the payer picked from the lookup, 150,00 due 20/12/2026.
        principal.acao(QStringLiteral("mnuTituloscarnes"))->trigger();
        titulos::ui::frmCadTitulos *janelaTitulo = FilhaAberta<titulos::ui::frmCadTitulos>();
        // The lookup opens a consultation window. Consultar lists the payers and Acessar picks the
        // single one registered, S1, into the title window.
        janelaTitulo->PesquisaSacado();
        sacados::ui::frmConsSacado *consulta = FilhaAberta<sacados::ui::frmConsSacado>();
        consulta->Consultar();
        consulta->Acessar();
        fechaPendentes();
        controle<QLineEdit>(janelaTitulo, "mskDtVcto")->setText(QStringLiteral("20/12/2026"));
        controle<QLineEdit>(janelaTitulo, "mskValDoc")->setText(QStringLiteral("150,00"));
        const QString seu = controle<QLineEdit>(janelaTitulo, "txtNumDoc")->text();
        // The window proposes the document number, and the first title of the cedente gets
        // 00000000001.
        QCOMPARE(seu, QStringLiteral("00000000001"));
        janelaTitulo->Gravar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Título gravado com sucesso!"));
        QSqlRecord t = titulo(seu);
        QCOMPARE(t.value("ssacaCodSacado").toString().trimmed(), QStringLiteral("S1"));
        QCOMPARE(ValorGuardado(t.value("dtituValDoc")), std::optional(Centavos(15000)));
        QCOMPARE(t.value("ttituDtVcto").toString(), QStringLiteral("2026-12-20"));
        QCOMPARE(t.value("ytituTpCart").toInt(), 2);
        // The fine comes from the 2% parameter: 2% of 15000 centavos is 300 centavos.
        QCOMPARE(ValorGuardado(t.value("dtituValMulta")), std::optional(Centavos(300)));
        // The printed flag stays 0 until the boleto is issued. The printing step below checks that
        // it turns to 1.
        QCOMPARE(t.value("btituFlagImp").toInt(), 0);
        janelaTitulo->close();

        // Consultas/Relatórios > Impressão de Bloquetos: "Não", "Único", Registrada.
        principal.acao(QStringLiteral("mnuImpBloq"))->trigger();
        impressao::ui::frmImpBloq *impressao = FilhaAberta<impressao::ui::frmImpBloq>();
        controle<QRadioButton>(impressao, "optLaser")->click();
        // The modality combo starts on the portfolio saved in the parameters.
        QCOMPARE(controle<QComboBox>(impressao, "cmbModalidade")->currentText(), QStringLiteral("Registrada"));
        amb.msg->respostas << true; // "Confirma impressão ?"
        // The confirmation answer is queued first. The laser option writes PDFs into the test's
        // PDF folder, numbered from Boleto-001.
        impressao->cmdImprimir_Click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Final de impressão!\r1 boleto(s) gravado(s) em PDF na pasta ") +
                                        QDir::toNativeSeparators(amb.pastaPdf()) + u'.');
        const QString pdf = QDir(amb.pastaPdf()).filePath(QStringLiteral("Boleto-001.pdf"));
        t = titulo(seu);
        QCOMPARE(t.value("btituFlagImp").toInt(), 1);
        QCOMPARE(t.value("ytituImpressao").toInt(), 4);
        const QString nosso = t.value("stituNossoNum").toString();
        // The nosso número is assigned only at printing, so it is read here for the bar code and
        // the remittance.
        QCOMPARE(nosso, QStringLiteral("100000000000001"));
        // The bar code a scanner reads: bank 907, the factor of 20/12/2026, 150,00 and
        // the free field of cedente 000001, carteira "1" (registered), issuer "4".
        const QString codigo = CodigoBarrasLido(pdf, amb.arquivo(QStringLiteral("boleto")));
        // MontaCodigoBarras recomputes the expected code from the stored nosso número, the
        // ten-digit value string, the cedente code and the due factor.
        QCOMPARE(codigo, MontaCodigoBarras(nosso, QStringLiteral("0000015000"), QStringLiteral("000001"),
                                           FatorVencimento(QDate(2026, 12, 20)), 2, 4));
        // Characters 5 to 18 are the four-character due factor followed by the ten-digit value
        // 0000015000. From character 19 to the end is the free field.
        QCOMPARE(codigo.mid(5, 14), QStringLiteral("16660000015000"));
        QCOMPARE(codigo.mid(19), QStringLiteral("0000019100100040000000011"));
        const QString pagina = TextoPdf(pdf);
        // The page's printed line must agree with the bar code that was read back.
        QVERIFY(LinhaConfere(pagina, codigo));
        for (const char *esperado : {"14/100000000000001-7", "20/12/2026", "150,00", "JOAO PEREIRA DA SILVA",
                                     "RUA DAS FLORES 10 - CENTRO - SAO PAULO", "NAO ACEITAR CHEQUE"})
            QVERIFY2(pagina.contains(QString::fromUtf8(esperado)), esperado);
        impressao->close();

        // Conexão > Remessa: remittance 13, the title in a P and a Q segment.
        principal.acao(QStringLiteral("mnuRemessa"))->trigger();
        remessa::ui::frmGeraRemessa *geracao = FilhaAberta<remessa::ui::frmGeraRemessa>();
        // The remittance number is the stored last number plus one, 12 + 1 = 13, which gives the
        // file name E1200013.REM.
        geracao->cmdGerar_Click();
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("Arquivo remessa gerado com sucesso.\rFavor enviar pela Internet.\r\r"
                                "Arquivo gravado: ") +
                     QDir::toNativeSeparators(amb.arquivo(QStringLiteral("Remessa/E1200013.REM"))));
        const QStringList remessa = LinhasDoArquivo(amb.arquivo(QStringLiteral("Remessa/E1200013.REM")));
        QString segmentos;
        // For detail records, column 8 is '3' and the segment letter at column 14 is taken.
        // Otherwise column 8's record type is taken. For example, header 0, lot header 1, P, Q, R,
        // S, lot trailer 5 and file trailer 9 give the string below.
        for (const QString &l : remessa)
            segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
        QCOMPARE(segmentos, QStringLiteral("01PQRS59")); // the fine goes in R, the receipt's message in S
        // Segment P: nosso número 41-57, seu número 63-77, due date 78-85, value 86-100;
        // segment Q: the payer's CPF/CNPJ 19-33 and name 34-73.
        const QString &p = remessa[2];
        // P and Q are the third and fourth records, following the order checked just above.
        const QString &q = remessa[3];
        QCOMPARE(p.size(), 240);
        QCOMPARE(q.size(), 240);
        const QString nossoP = colunas(p, 41, 57);
        // The 17 columns hold the one-character portfolio and one-character issuer, "14", followed
        // by the 15-digit nosso número.
        QCOMPARE(nossoP, QStringLiteral("14") + nosso);
        QCOMPARE(colunas(p, 63, 77).trimmed(), seu);
        QCOMPARE(colunas(p, 78, 85), QStringLiteral("20122026"));
        QCOMPARE(colunas(p, 86, 100), QStringLiteral("000000000015000"));
        // The 11-digit CPF is right-aligned and zero-padded to 15 columns.
        QCOMPARE(colunas(q, 19, 33), QStringLiteral("000012345678909"));
        QCOMPARE(colunas(q, 34, 73).trimmed(), QStringLiteral("JOAO PEREIRA DA SILVA"));
        t = titulo(seu);
        QCOMPARE(t.value("btituFlagRem").toInt(), 1);
        QCOMPARE(t.value("stituNumRem").toString().trimmed(), QStringLiteral("13"));
        geracao->close();

        // The bank's return 35 answering that file: the entry confirmed, then paid.
        ArquivoRetorno retorno;
        // Return 35 is the next after the 34 imported in segment W, and the test later checks that
        // it becomes the stored last return.
        retorno.header(QStringLiteral("000001"), QStringLiteral("12343"), 35).lote(QStringLiteral("000001"));
        ParRetorno par02;
        // The return's fields are cut from the remittance's own P and Q columns, so the processing
        // can match them to the title exactly as the remittance sent them.
        par02.carteira = nossoP.left(1);
        par02.emissor = nossoP.mid(1, 1);
        par02.nosso = nossoP.mid(2);
        par02.seu = colunas(p, 63, 77).trimmed();
        par02.vencimento = colunas(p, 78, 85);
        par02.valor = colunas(p, 86, 100).toLongLong();
        // The last 11 of the 15 columns are the CPF digits without the padding.
        par02.inscricao = colunas(q, 19, 33).right(11);
        par02.nome = colunas(q, 34, 73).trimmed();
        par02.ocorrencia = QStringLiteral("12122026");
        // The payment record copies the confirmation and sets movement 06. With a 250-centavo
        // tariff, the amount credited is 15000 - 250 = 14750.
        ParRetorno par06 = par02;
        par06.movimento = QStringLiteral("06");
        par06.tarifa = 250;
        par06.pago = par02.valor;
        par06.creditado = par02.valor - 250;
        par06.credito = QStringLiteral("14122026");
        retorno.par(par02).par(par06).fechaLote().trailer();
        const QString arquivoRetorno = amb.arquivo(QStringLiteral("Retorno/RET00035.RET"));
        retorno.grava(arquivoRetorno);

        // Conexão > Retorno: the file chosen and processed.
        principal.acao(QStringLiteral("mnuRetorno"))->trigger();
        retorno::ui::frmTrataRetorno *tratamento = FilhaAberta<retorno::ui::frmTrataRetorno>();
        // The file dialog's answer is queued before Selecionar opens it.
        amb.arquivos->respostas << arquivoRetorno;
        tratamento->cmdSelecionar_Click();
        tratamento->cmdTratar_Click();
        QVERIFY2(amb.msg->ultimo().startsWith(QStringLiteral("Arquivo tratado com sucesso.")),
                 qPrintable(amb.msg->ultimo()));
        // One grid row for each record of the return: the confirmation and the payment.
        QCOMPARE(tratamento->grade()->rowCount(), 2);
        t = titulo(seu);
        // The title keeps the last occurrence applied, 06. Its remittance flag returns to 0, and
        // the paid value and tariff are stored from the payment record.
        QCOMPARE(t.value("stituCodRet").toString(), QStringLiteral("06"));
        QCOMPARE(t.value("btituFlagRem").toInt(), 0);
        QCOMPARE(ValorGuardado(t.value("dtituValPgto")), std::optional(Centavos(15000)));
        QCOMPARE(ValorGuardado(t.value("dtituValTarifa")), std::optional(Centavos(250)));
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRet FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced)})
                     .toInt(),
                 35);
        tratamento->close();

        // Consultas/Relatórios > Espelho do Retorno lists it.
        principal.acao(QStringLiteral("mnuConsEspRet"))->trigger();
        auto *lista = controle<QTableView>(FilhaAberta<retorno::ui::frmEspRetorno>(), "grdRetornos");
        // The mirror lists the single processed return, and column 3 shows its number with six
        // digits.
        QCOMPARE(LinhasDaLista(lista), 1);
        QCOMPARE(TextoDaCelula(lista, 0, 3), QStringLiteral("000035"));
    }
};

// QTEST_MAIN supplies main for this one test class. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TstDiaDeTrabalho)
#include "tst_diadetrabalho.moc"
