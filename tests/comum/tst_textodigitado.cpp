// Texts pasted into a register's boxes: the key filters never see them, so the
// save refuses a control character, naming the field, in every register, and
// a character the bank's character set lacks, an amount below zero or letters
// in a number box, in every register whose data go to the bank.
#include "cedentes/CadCedente.h"
#include "cedentes/ParCedente.h"
#include "comum/TextoDigitado.h"
#include "comum/ui/Janelas.h"
#include "sacados/BaseSacados.h"
#include "sacados/CadAvalista.h"
#include "sacados/CadGrupo.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/frmCadSacado.h"
#include "sistema/CadUsuario.h"
#include "sistema/MensagensBoleto.h"
#include "sistema/Sessao.h"
#include "solicitacoes/BancoSacados.h"
#include "solicitacoes/Solicitacoes.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "titulos/CadTitulos.h"
#include "titulos/Serie.h"

#include <QLineEdit>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// The check functions are called straight, each register's rules are called with a filled record,
// and one window is driven through its boxes; refusals are compared by their message text and
// field.
class TstTextoDigitado : public QObject {
    Q_OBJECT
private slots:
    void caractere_data()
    {
        QTest::addColumn<QString>("texto");
        // value_or(QString()) below turns an accepted text (nullopt) into the empty string these
        // rows expect.
        QTest::addColumn<QString>("mensagem"); // "" when the text may be saved
        const QString fim = QStringLiteral("), que não pode ser gravado. Apague-o e grave novamente.");
        QTest::newRow("texto comum") << QStringLiteral("Av. Brasil, 1.200 - sala 3/B") << QString();
        QTest::newRow("acentos") << QStringLiteral("São João ÇÃÉ ª º €") << QString();
        // A tab and a line break are named in words; any other control character is given by its
        // decimal code, so 0x01 gives 1, DEL gives 127 and U+0085 gives 133.
        QTest::newRow("tabulação") << QStringLiteral("MARIA\tSILVA")
                                   << QStringLiteral("O campo Nome contém um caractere de controle (tabulação") + fim;
        QTest::newRow("0x01") << QStringLiteral("MARIA\x01")
                              << QStringLiteral("O campo Nome contém um caractere de controle (código 1") + fim;
        // CR followed by LF is reported as one line break.
        QTest::newRow("quebra de linha") << QStringLiteral("RUA A\r\nNUMERO 2")
                                         << QStringLiteral("O campo Nome contém um caractere de controle "
                                                           "(quebra de linha") +
                                                fim;
        QTest::newRow("DEL") << QStringLiteral("A\x7F")
                             << QStringLiteral("O campo Nome contém um caractere de controle (código 127") + fim;
        QTest::newRow("C1") << QString(QChar(0x85))
                            << QStringLiteral("O campo Nome contém um caractere de controle (código 133") + fim;
    }
    void caractere()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QCOMPARE(RecusaControle(QStringLiteral("Nome"), texto).value_or(QString()), mensagem);
    }

    // The bank's character set is Windows-1252: every character it has may be
    // saved, any other is refused naming the field; the C1 codes U+0080..U+009F
    // are control characters there, whatever bytes they once were.
    void foraDoBanco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // "" when the text may be saved
        const QString fim = QStringLiteral("\", que não existe no conjunto de caracteres do banco. Apague-o ou "
                                           "troque-o e grave novamente.");
        // "€", "Ÿ", "œ" and the curly quotes lie outside Latin-1 but exist in Windows-1252, so
        // they are accepted.
        QTest::newRow("Windows-1252") << QStringLiteral("São João ÇÃÉ ª º € Ÿ ß œ “”") << QString();
        QTest::newRow("ŁÓDŹ") << QStringLiteral("ŁÓDŹ")
                              << QStringLiteral("O campo Condomínio contém o caractere \"Ł") + fim;
        // Only the first refused character is named, wherever it stands in the text.
        QTest::newRow("no meio") << QStringLiteral("Praça Ōmura")
                                 << QStringLiteral("O campo Condomínio contém o caractere \"Ō") + fim;
        // A character beyond the basic plane is two UTF-16 units in QString; it is named whole,
        // not as half of the pair.
        QTest::newRow("fora do plano básico")
            << QStringLiteral("Sol \U0001F600")
            << QStringLiteral("O campo Condomínio contém o caractere \"\U0001F600") + fim;
        // The control check runs first: "Ł" comes before the tab, yet the message is about the
        // tab.
        QTest::newRow("tabulação antes") << QStringLiteral("Ł\tA")
                                         << QStringLiteral("O campo Condomínio contém um caractere de controle "
                                                           "(tabulação), que não pode ser gravado. Apague-o e grave "
                                                           "novamente.");
        // One row is added for each of the 32 codes 0x80..0x9F; the message gives the decimal
        // code, 128 to 159.
        for (int c = 0x80; c <= 0x9F; ++c)
            QTest::addRow("U+%04X", c) << QStringLiteral("A") + QChar(c)
                                       << QStringLiteral("O campo Condomínio contém um caractere de controle "
                                                         "(código %1), que não pode ser gravado. Apague-o e grave "
                                                         "novamente.")
                                              .arg(c);
    }
    void foraDoBanco()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QCOMPARE(RecusaTexto(QStringLiteral("Condomínio"), texto).value_or(QString()), mensagem);
    }

    // A number or an amount for a field of the bank: digits alone and no more
    // than fit; an amount not below zero and no longer than its field.
    void numerosEValores()
    {
        // Blanks around the digits are accepted, "-" is refused, and 11 digits exceed the limit of
        // 10.
        QCOMPARE(RecusaNumero(QStringLiteral("Fone"), u" 3333444 ", 10), std::nullopt);
        QCOMPARE(RecusaNumero(QStringLiteral("Fone"), u"3333-444", 10),
                 QStringLiteral("O campo Fone aceita apenas números."));
        QCOMPARE(RecusaNumero(QStringLiteral("Fone"), u"12345678901", 10),
                 QStringLiteral("O campo Fone aceita no máximo 10 algarismos."));
        QCOMPARE(RecusaValor(QStringLiteral("Valor"), Centavos(0)), std::nullopt);
        // With no length given, 999999999999999 cents is still accepted.
        QCOMPARE(RecusaValor(QStringLiteral("Valor"), Centavos(999999999999999LL)), std::nullopt);
        QCOMPARE(RecusaValor(QStringLiteral("Valor"), Centavos(-1)),
                 QStringLiteral("O campo Valor não aceita valor negativo."));
        // A length of 5 allows up to 99999 cents, shown as 999,99, so 100000 cents (1000,00) is
        // refused.
        QCOMPARE(RecusaValor(QStringLiteral("% Multa"), Centavos(100000), 5),
                 QStringLiteral("O campo % Multa aceita no máximo 999,99."));
    }

    // Each register's rules, with one pasted character in one of its boxes.
    void registros_data()
    {
        // Each of the 13 registers gets a tab row and a 0x01 row, and each register except usuario
        // and senha nova also gets a "Ł" row.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("campo");
        for (const char *r : {"sacado", "grupo", "avalista", "cedente", "parametros", "titulo", "serie", "solicitacao",
                              "banco de sacados", "membro do banco", "usuario", "senha nova", "mensagens"}) {
            for (const char *c : {"\t", "\x01"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r)).arg(int(*c))))
                    << QString::fromLatin1(r) << QString::fromLatin1(c);
            // A user's name and password never leave the database: any letter will do there.
            if (qstrcmp(r, "usuario") != 0 && qstrcmp(r, "senha nova") != 0)
                QTest::newRow(qPrintable(QStringLiteral("%1 Ł").arg(QLatin1String(r))))
                    << QString::fromLatin1(r) << QStringLiteral("Ł");
        }
    }
    void registros()
    {
        QFETCH(QString, registro);
        QFETCH(QString, campo);
        // Every row opens the databases and saves under the working cedente, so the table counts
        // at the end start from an empty state.
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // The pasted character sits between letters, so trimming the ends cannot hide it.
        const QString colado = QStringLiteral("TEXTO") + campo + QStringLiteral("COLADO");
        QString mensagem;
        QString rotulo;
        // Each branch fills only what its rules need, so the pasted field is the one refused, and
        // it sets rotulo to the label that the message must name.
        if (registro == "sacado") {
            sacados::DadosSacado d;
            d.codigo = "S1";
            d.endereco = colado;
            const auto v = sacados::VerificaSacado(seq, d).recusa;
            QVERIFY(v);
            QCOMPARE(v->campo, sacados::CampoSacado::Endereco);
            mensagem = v->mensagem;
            rotulo = "Endereço";
        } else if (registro == "grupo") {
            const auto v = sacados::RegrasGrupo("G1", colado);
            QVERIFY(v.recusa);
            QCOMPARE(v.recusa->campo, sacados::CampoGrupo::Descricao);
            mensagem = v.recusa->mensagem;
            rotulo = "Descrição";
        } else if (registro == "avalista") {
            sacados::DadosAvalista d;
            d.nome = "FIADOR";
            d.bairro = colado;
            const auto l = sacados::LeFichaAvalista(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->regra, sacados::kRegraControleAvalista);
            QCOMPARE(l.recusa->campo, sacados::CampoAvalista::Bairro);
            mensagem = l.recusa->mensagem;
            rotulo = "Bairro";
        } else if (registro == "cedente") {
            cedentes::DadosCedente d;
            d.codigo = "123456";
            d.nomeFantasia = colado;
            const auto l = cedentes::LeFichaCedente(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->regra, cedentes::kRegraControleCedente);
            QCOMPARE(l.recusa->campo, cedentes::CampoCedente::NomeFantasia);
            mensagem = l.recusa->mensagem;
            rotulo = "Nome Fantasia";
        } else if (registro == "parametros") {
            cedentes::DadosParametros d;
            // Index 2 is the third line, which is why the label says 3ª linha.
            d.mensRecSac[2] = colado;
            const auto l = cedentes::LeFichaParametros(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->campo, cedentes::CampoParametros::MensRecSac3);
            mensagem = l.recusa->mensagem;
            rotulo = "Instruções Recibo do Sacado (3ª linha)";
        } else if (registro == "titulo") {
            titulos::DadosTitulo d;
            // Index 1 of mensFicha is reported as the Mens6 field, labelled as the 2ª linha.
            d.mensFicha[1] = colado;
            const auto v = titulos::ValidaTitulo(seq, d, QString(), nullptr, Respostas());
            QVERIFY(v.recusa());
            QCOMPARE(v.recusa()->campo, titulos::CampoTitulo::Mens6);
            mensagem = v.recusa()->mensagem;
            rotulo = "Texto de responsabilidade do Cedente (2ª linha)";
        } else if (registro == "serie") {
            titulos::DadosSerie d;
            d.codSerie = "1";
            d.seuNumero = colado;
            const auto l = titulos::LeFichaSerie(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->regra, titulos::kRegraControleSerie);
            QCOMPARE(l.recusa->campo, titulos::CampoSerie::SeuNumero);
            mensagem = l.recusa->mensagem;
            rotulo = "Seu Número";
        } else if (registro == "solicitacao") {
            solicitacoes::DadosSolicitacao d;
            d.tipo = solicitacoes::TipoSolicitacao::Retorno;
            // Here the pasted character goes into a number box, which also covers the "Ł" row.
            d.numeroRetorno = QStringLiteral("12") + campo;
            const auto l = solicitacoes::LeFicha(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->campo, solicitacoes::CampoSolicitacao::NumeroRetorno);
            mensagem = l.recusa->mensagem;
            rotulo = "Número do Retorno";
        } else if (registro == "banco de sacados") {
            const auto v = solicitacoes::ValidaBanco("7", colado);
            QVERIFY(v.recusa);
            QCOMPARE(v.recusa->campo, solicitacoes::CampoBancoSacados::DescrBanco);
            mensagem = v.recusa->mensagem;
            rotulo = "Descrição";
        } else if (registro == "membro do banco") {
            // Payer S1 is created under the working cedente before SalvaMembro is called with "S1"
            // followed by the pasted character.
            Base().noCedente(seq).sacado("S1", "ANA");
            solicitacoes::RepositorioBancoSacados repo(seq);
            const auto r = solicitacoes::SalvaMembro(repo, 7, QStringLiteral("S1") + campo, QString(), Respostas());
            QVERIFY(r.recusa());
            QCOMPARE(r.recusa()->campo, solicitacoes::CampoBancoSacados::CodSacado);
            mensagem = r.recusa()->mensagem;
            rotulo = "Código do sacado";
        } else if (registro == "usuario") {
            sistema::Edicao e;
            e.id = QStringLiteral("JOAO") + campo + QStringLiteral("SILVA");
            e.senha = "1234";
            const auto r = sistema::VerificaEdicao(e);
            QVERIFY(r);
            QCOMPARE(r->campo, sistema::Campo::Id);
            mensagem = r->mensagem;
            rotulo = "Identificação";
        } else if (registro == "senha nova") {
            // The current password is given and the new one is typed twice the same, so only the
            // pasted character can cause the refusal.
            const auto r = sistema::VerificaSenha("ADMIN", {"ADMIN", "AB" + campo + "CD", "AB" + campo + "CD"});
            QVERIFY(r);
            QCOMPARE(r->campo, sistema::Campo::NovaSenha);
            mensagem = r->mensagem;
            rotulo = "Digite a nova senha";
        } else if (registro == "mensagens") {
            // IncluiMensagem gets an existing list with one message, -1 and "A10" along with the
            // pasted text.
            const auto r = sistema::IncluiMensagem({"PRIMEIRA"}, -1, colado, "A10");
            QVERIFY(r.recusa());
            QCOMPARE(r.recusa()->campo, sistema::CampoMensagem::Mensagem);
            mensagem = r.recusa()->mensagem;
            rotulo = "Mensagem";
        }
        // For "Ł" the whole message is fixed. For a control character only the start is compared,
        // because the part in brackets varies (tabulação or código 1).
        const QString esperada = campo == QStringLiteral("Ł")
                                     ? QStringLiteral("O campo %1 contém o caractere \"Ł\", que não existe no "
                                                      "conjunto de caracteres do banco. Apague-o ou troque-o e grave "
                                                      "novamente.")
                                     : QStringLiteral("O campo %1 contém um caractere de controle (");
        // The actual message is printed when the prefix does not match.
        QVERIFY2(mensagem.startsWith(esperada.arg(rotulo)), qPrintable(mensagem));
        // Nothing was written by a refused save.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabCompBcoSacados"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM TbMensagens"), 0);
    }

    // An amount below zero, or one its bank field cannot carry, and letters in
    // a number box the bank receives: refused on reading, naming the field.
    void valoresDosRegistros_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each value row puts one text in one box of the register and expects the label of that
        // box in the message.
        QTest::newRow("título, valor") << "titulo"
                                       << "valorDoc"
                                       << "-5,00"
                                       << "O campo Valor do documento não aceita valor negativo.";
        QTest::newRow("título, desconto") << "titulo"
                                          << "valorDesc2"
                                          << "-0,01"
                                          << "O campo Desconto 2 não aceita valor negativo.";
        QTest::newRow("título, multa") << "titulo"
                                       << "valorMulta"
                                       << "-1"
                                       << "O campo Valor da multa não aceita valor negativo.";
        QTest::newRow("título, juros") << "titulo"
                                       << "juros"
                                       << "-0,10"
                                       << "O campo Juros não aceita valor negativo.";
        QTest::newRow("título, abatimento") << "titulo"
                                            << "abatimento"
                                            << "-2,00"
                                            << "O campo Abatimentos não aceita valor negativo.";
        // An amount in brackets is read as negative and refused.
        QTest::newRow("membro do banco, valor") << "membro"
                                                << "valor"
                                                << "(3,00)"
                                                << "O campo Valor Sacado não aceita valor negativo.";
        QTest::newRow("solicitação, valor") << "solicitacao"
                                            << "valor"
                                            << "-1,00"
                                            << "O campo Valor não aceita valor negativo.";
        // A daily interest of 1000 is over the most a percentage box carries, 999,99.
        QTest::newRow("solicitação, juros") << "solicitacao"
                                            << "juros"
                                            << "1000"
                                            << "O campo % de Juros diários aceita no máximo 999,99.";
        QTest::newRow("solicitação, desconto") << "solicitacao"
                                               << "valDesc3"
                                               << "(5,00)"
                                               << "O campo Desconto 3 não aceita valor negativo.";
        QTest::newRow("solicitação, % multa") << "solicitacao"
                                              << "percMulta"
                                              << "-2"
                                              << "O campo % Multa não aceita valor negativo.";
        QTest::newRow("parâmetros, código personalizado") << "parametros"
                                                          << "logotipo"
                                                          << "12A"
                                                          << "O campo Código Personalizado aceita apenas números.";
    }
    void valoresDosRegistros()
    {
        QFETCH(QString, registro);
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        if (registro == "titulo") {
            titulos::DadosTitulo d;
            d.valorDoc = QStringLiteral("100,00");
            // The two arrays pair each box with its row name, so only the box named in the row
            // gets the text. valorDoc starts at "100,00" so that a valid amount is present, and
            // valorDesc[1] is the box labelled Desconto 2.
            QString *const caixas[] = {&d.valorDoc, &d.valorDesc[1], &d.valorMulta, &d.juros, &d.abatimento};
            const char *const nomes[] = {"valorDoc", "valorDesc2", "valorMulta", "juros", "abatimento"};
            for (int i = 0; i < 5; ++i)
                if (caixa == nomes[i])
                    *caixas[i] = texto;
            const auto v = titulos::ValidaTitulo(seq, d, QString(), nullptr, Respostas());
            QVERIFY(v.recusa());
            QCOMPARE(v.recusa()->mensagem, mensagem);
            // Nothing reaches tabTitulos when the title is refused.
            QCOMPARE(conta("SELECT COUNT(*) FROM tabTitulos"), 0);
        } else if (registro == "membro") {
            Base().noCedente(seq).sacado("S1", "ANA");
            solicitacoes::RepositorioBancoSacados repo(seq);
            const auto r = solicitacoes::SalvaMembro(repo, 7, QStringLiteral("S1"), texto, Respostas());
            QVERIFY(r.recusa());
            QCOMPARE(r.recusa()->mensagem, mensagem);
            QCOMPARE(r.recusa()->campo, solicitacoes::CampoBancoSacados::ValSacado);
            QCOMPARE(conta("SELECT COUNT(*) FROM tabCompBcoSacados"), 0);
        } else if (registro == "solicitacao") {
            solicitacoes::DadosSolicitacao d;
            // An EmissaoBanco request with bank "7" and a valid amount, so only the box under test
            // can be refused by kRegraValorDoBanco.
            d.tipo = solicitacoes::TipoSolicitacao::EmissaoBanco;
            d.banco = QStringLiteral("7");
            d.valor = QStringLiteral("100,00");
            // valDesc[2] is the box labelled Desconto 3.
            QString *const caixas[] = {&d.valor, &d.juros, &d.valDesc[2], &d.percMulta};
            const char *const nomes[] = {"valor", "juros", "valDesc3", "percMulta"};
            for (int i = 0; i < 4; ++i)
                if (caixa == nomes[i])
                    *caixas[i] = texto;
            const auto l = solicitacoes::LeFicha(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->mensagem, mensagem);
            QCOMPARE(l.recusa->regra, solicitacoes::kRegraValorDoBanco);
        } else if (registro == "parametros") {
            cedentes::DadosParametros d;
            // The logotipo box is labelled Código Personalizado and accepts digits only, so "12A"
            // is refused.
            d.logotipo = texto;
            const auto l = cedentes::LeFichaParametros(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->mensagem, mensagem);
            QCOMPARE(l.recusa->campo, cedentes::CampoParametros::Logotipo);
        }
    }

    // A TAB pasted into the payer's name (no key pressed): the save refuses it
    // and puts the focus there; nothing is stored.
    void coladoNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base().noCedente(seq).grupo("G1", "GRUPO UM");
        // setText fills the boxes without going through the key filters, as a paste would.
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        controle<QLineEdit>(j, "txtCodigo")->setText("S1");
        controle<QLineEdit>(j, "txtNomeRS")->setText("MARIA\tDA SILVA");
        controle<QLineEdit>(j, "txtNomeFan")->setText("MARIA");
        controle<QLineEdit>(j, "txtEnd")->setText("RUA DAS FLORES 10");
        controle<QLineEdit>(j, "txtBairro")->setText("BOA VISTA");
        controle<QLineEdit>(j, "mskCEP")->setText("50030-230");
        // Gravar returns false, shows the message, moves the focus to the refused box and stores
        // no row.
        QVERIFY(!j->Gravar());
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("O campo Nome/Razão Social contém um caractere de controle "
                                "(tabulação), que não pode ser gravado. Apague-o e grave novamente."));
        QCOMPARE(j->focusWidget(), controle<QLineEdit>(j, "txtNomeRS"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado"), 0);
        // Without it the same payer is saved.
        controle<QLineEdit>(j, "txtNomeRS")->setText("MARIA DA SILVA");
        QVERIFY(j->Gravar());
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE ssacaNome = 'MARIA DA SILVA'"), 1);
        j->close();
    }
};

// QTEST_MAIN creates a QApplication, which the payer window needs.
QTEST_MAIN(TstTextoDigitado)
#include "tst_textodigitado.moc"
