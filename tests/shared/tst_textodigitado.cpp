// Texts pasted into a register's boxes: the key filters never see them, so the
// save refuses a control character, naming the field, in every register.
#include "cedentes/CadCedente.h"
#include "cedentes/ParCedente.h"
#include "sacados/BaseSacados.h"
#include "sacados/CadAvalista.h"
#include "sacados/CadGrupo.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/frmCadSacado.h"
#include "shared/TextoDigitado.h"
#include "shared/ui/Janelas.h"
#include "shell/CadUsuario.h"
#include "shell/MensagensBoleto.h"
#include "shell/Sessao.h"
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

class TstTextoDigitado : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a text with the refusal expected for a field named Nome. Tab and line break
    // are named, and other controls are given by decimal code: 0x01 gives 1, DEL 0x7F gives 127,
    // and 0x85 gives 133.
    void caractere_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // "" when the text may be saved
        // The tail shared by every refusal message, so each row spells out only the part that
        // varies.
        const QString fim = QStringLiteral("), que não pode ser gravado. Apague-o e grave novamente.");
        QTest::newRow("texto comum") << QStringLiteral("Av. Brasil, 1.200 - sala 3/B") << QString();
        // Accents, ª, º and € are printable, so this row expects no refusal.
        QTest::newRow("acentos") << QStringLiteral("São João ÇÃÉ ª º €") << QString();
        QTest::newRow("tabulação") << QStringLiteral("MARIA\tSILVA")
                                   << QStringLiteral("O campo Nome contém um caractere de controle (tabulação") + fim;
        QTest::newRow("0x01") << QStringLiteral("MARIA\x01")
                              << QStringLiteral("O campo Nome contém um caractere de controle (código 1") + fim;
        // The CR LF pair is reported once, as "quebra de linha", and not as code 13.
        QTest::newRow("quebra de linha") << QStringLiteral("RUA A\r\nNUMERO 2")
                                         << QStringLiteral("O campo Nome contém um caractere de controle "
                                                           "(quebra de linha") + fim;
        QTest::newRow("DEL") << QStringLiteral("A\x7F")
                             << QStringLiteral("O campo Nome contém um caractere de controle (código 127") + fim;
        // 0x85 lies outside ASCII, so the check also refuses controls above 127.
        QTest::newRow("C1") << QString(QChar(0x85))
                            << QStringLiteral("O campo Nome contém um caractere de controle (código 133") + fim;
    }
    void caractere()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // RecusaControle gives an empty optional when the text may be saved; value_or turns that
        // into the empty QString that the passing rows expect.
        QCOMPARE(RecusaControle(QStringLiteral("Nome"), texto).value_or(QString()), mensagem);
    }

    // Each register's rules, with one pasted character in one of its boxes.
    void registros_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("campo");
        // There are 13 registers and 2 characters, so 26 rows. Each row name ends with the
        // character's code from int(*c): 9 for the tab and 1 for \x01.
        for (const char *r : {"sacado", "grupo", "avalista", "cedente", "parametros", "titulo", "serie",
                              "solicitacao", "banco de sacados", "membro do banco", "usuario", "senha nova",
                              "mensagens"})
            for (const char *c : {"\t", "\x01"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r)).arg(int(*c))))
                    << QString::fromLatin1(r) << QString::fromLatin1(c);
    }
    // Each branch fills only what its register needs, puts the pasted text in one box, and checks
    // the field enum that the refusal points at. The check after the branches then requires the
    // message to begin with the given label.
    void registros()
    {
        QFETCH(QString, registro);
        QFETCH(QString, campo);
        Ambiente amb;
        amb.abreBases();
        // The working cedente's sequence, needed by the payer, title and member validations.
        const int seq = cedenteDeTrabalho();
        // For example, "TEXTO\tCOLADO" when the row's character is the tab.
        const QString colado = QStringLiteral("TEXTO") + campo + QStringLiteral("COLADO");
        QString mensagem;
        QString rotulo;
        if (registro == "sacado") {
            cadsacado::DadosSacado d;
            d.codigo = "S1";
            d.endereco = colado;
            // The code is filled and the address holds the pasted text; the refusal must point at
            // Endereco.
            const auto v = cadsacado::ValidaSacado(seq, d).recusa;
            QVERIFY(v);
            QCOMPARE(v->campo, cadsacado::Campo::Endereco);
            mensagem = v->mensagem;
            rotulo = "Endereço";
        } else if (registro == "grupo") {
            const auto v = cadgrupo::RegrasGrupo("G1", colado);
            QVERIFY(v.recusa);
            QCOMPARE(v.recusa->campo, cadgrupo::Campo::Descricao);
            mensagem = v.recusa->mensagem;
            rotulo = "Descrição";
        } else if (registro == "avalista") {
            cadavalista::DadosAvalista d;
            d.nome = "FIADOR";
            d.bairro = colado;
            const auto l = cadavalista::LeFicha(d);
            QVERIFY(l.recusa);
            // The refusal carries the rule kRegraControle as well as the field, so it is told
            // apart from the register's other rules.
            QCOMPARE(l.recusa->regra, cadavalista::kRegraControle);
            QCOMPARE(l.recusa->campo, cadavalista::Campo::Bairro);
            mensagem = l.recusa->mensagem;
            rotulo = "Bairro";
        } else if (registro == "cedente") {
            cadcedente::DadosCedente d;
            d.codigo = "123456";
            d.nomeFantasia = colado;
            const auto l = cadcedente::LeFicha(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->regra, cadcedente::kRegraControle);
            QCOMPARE(l.recusa->campo, cadcedente::Campo::NomeFantasia);
            mensagem = l.recusa->mensagem;
            rotulo = "Nome Fantasia";
        } else if (registro == "parametros") {
            parcedente::DadosParametros d;
            // Index 2 is the third line, so the field is MensRecSac3 and the label reads "3ª
            // linha": the array counts from 0, the label from 1.
            d.mensRecSac[2] = colado;
            const auto l = parcedente::LeFicha(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->campo, parcedente::Campo::MensRecSac3);
            mensagem = l.recusa->mensagem;
            rotulo = "Instruções Recibo do Sacado (3ª linha)";
        } else if (registro == "titulo") {
            cadtitulos::DadosTitulo d;
            // Index 1 of mensFicha maps to Campo::Mens6, whose label reads "2ª linha".
            d.mensFicha[1] = colado;
            const auto v = cadtitulos::ValidaTitulo(seq, d, QString(), nullptr, Respostas());
            QVERIFY(v.recusa);
            QCOMPARE(v.recusa->campo, cadtitulos::Campo::Mens6);
            mensagem = v.recusa->mensagem;
            rotulo = "Texto de responsabilidade do Cedente (2ª linha)";
        } else if (registro == "serie") {
            serie::DadosSerie d;
            d.codSerie = "1";
            d.seuNumero = colado;
            const auto l = serie::LeFicha(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->regra, serie::kRegraControle);
            QCOMPARE(l.recusa->campo, serie::Campo::SeuNumero);
            mensagem = l.recusa->mensagem;
            rotulo = "Seu Número";
        } else if (registro == "solicitacao") {
            DadosSolicitacao d;
            d.tipo = TipoSolicitacao::Retorno;
            // The return number is "12" followed by the pasted character, not the longer colado
            // text.
            d.numeroRetorno = QStringLiteral("12") + campo;
            const auto l = solicitacoes::LeFicha(d);
            QVERIFY(l.recusa);
            QCOMPARE(l.recusa->campo, solicitacoes::Campo::NumeroRetorno);
            mensagem = l.recusa->mensagem;
            rotulo = "Número do Retorno";
        } else if (registro == "banco de sacados") {
            const auto v = bcosacados::ValidaBanco("7", colado);
            QVERIFY(v.recusa);
            QCOMPARE(v.recusa->campo, bcosacados::Campo::DescrBanco);
            mensagem = v.recusa->mensagem;
            rotulo = "Descrição";
        } else if (registro == "membro do banco") {
            // Payer S1 exists, but the member code sent is "S1" plus the pasted character; gravado
            // must stay false.
            Base().noCedente(seq).sacado("S1", "ANA");
            RepositorioBancoSacados repo(seq);
            const auto r = bcosacados::SalvaMembro(repo, 7, QStringLiteral("S1") + campo, QString(), Respostas());
            QVERIFY(!r.gravado);
            QVERIFY(r.veredito.recusa);
            QCOMPARE(r.veredito.recusa->campo, bcosacados::Campo::CodSacado);
            mensagem = r.veredito.recusa->mensagem;
            rotulo = "Código do sacado";
        } else if (registro == "usuario") {
            cadusuario::Edicao e;
            e.id = QStringLiteral("JOAO") + campo + QStringLiteral("SILVA");
            e.senha = "1234";
            const auto r = cadusuario::VerificaEdicao(e);
            QVERIFY(r);
            QCOMPARE(r->campo, cadusuario::Campo::Id);
            mensagem = r->mensagem;
            rotulo = "Identificação";
        } else if (registro == "senha nova") {
            // The call gets the current password, then the new one and its confirmation. Both
            // carry the same pasted text, so they agree with each other.
            const auto r = cadusuario::VerificaSenha("ADMIN", {"ADMIN", "AB" + campo + "CD", "AB" + campo + "CD"});
            QVERIFY(r);
            QCOMPARE(r->campo, cadusuario::Campo::NovaSenha);
            mensagem = r->mensagem;
            rotulo = "Digite a nova senha";
        } else if (registro == "mensagens") {
            QStringList linhas{"PRIMEIRA"};
            // Inclui at position -1 returns the refusal text, and the check below shows the list
            // is left untouched.
            mensagem = mensagens::Inclui(linhas, -1, colado, "A10").value_or(QString());
            QCOMPARE(linhas, QStringList{"PRIMEIRA"});
            rotulo = "Mensagem";
        }
        QVERIFY2(mensagem.startsWith(QStringLiteral("O campo %1 contém um caractere de controle (").arg(rotulo)),
                 qPrintable(mensagem));
        // Nothing was written by a refused save.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabCompBcoSacados"), 0);
        // Both tables stay empty: neither the bank member nor the message line was written.
        QCOMPARE(conta("SELECT COUNT(*) FROM TbMensagens"), 0);
    }

    // A TAB pasted into the payer's name (no key pressed): the save refuses it
    // and puts the focus there; nothing is stored.
    void coladoNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        const int seq = cedenteDeTrabalho();
        Base().noCedente(seq).grupo("G1", "GRUPO UM");
        // Opens the payer window. Group G1 was created above, and the other boxes are filled with
        // valid values so that only the name can be refused.
        frmCadSacado *j = Filha<frmCadSacado>();
        controle<QLineEdit>(j, "txtCodigo")->setText("S1");
        // setText puts the tab in without any key press, so the key filters never see it and only
        // the save can catch it.
        controle<QLineEdit>(j, "txtNomeRS")->setText("MARIA\tDA SILVA");
        controle<QLineEdit>(j, "txtNomeFan")->setText("MARIA");
        controle<QLineEdit>(j, "txtEnd")->setText("RUA DAS FLORES 10");
        controle<QLineEdit>(j, "txtBairro")->setText("BOA VISTA");
        controle<QLineEdit>(j, "mskCEP")->setText("50030-230");
        QVERIFY(!j->Gravar());
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O campo Nome/Razão Social contém um caractere de controle "
                                                   "(tabulação), que não pode ser gravado. Apague-o e grave novamente."));
        // The failed save moves the focus to the box it names.
        QCOMPARE(j->focusWidget(), controle<QLineEdit>(j, "txtNomeRS"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado"), 0);
        // Without it the same payer is saved.
        controle<QLineEdit>(j, "txtNomeRS")->setText("MARIA DA SILVA");
        // With only the tab removed, the same form saves, and one row is stored under the name as
        // typed.
        QVERIFY(j->Gravar());
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE ssacaNome = 'MARIA DA SILVA'"), 1);
        j->close();
    }
};

QTEST_MAIN(TstTextoDigitado)
#include "tst_textodigitado.moc"
