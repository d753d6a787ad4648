// The conversion of an account of the earlier client's database into the
// working cedente, from a small SQLite file with the earlier tables written by
// hand: groups, the decision for each old payer, the clerk's answers (asked
// before anything is written, one per old payer), a payer stored while the run
// writes, the log's bytes and when it takes its name, the summary, the
// refusals; and the reading of mdbtools' CSV export.
#include "comum/TextoDoDesfecho.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Linhas.h"
#include "support/ValoresGuardados.h"
#include "troca/BaseAnterior.h"
#include "troca/ConversaoAnterior.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The earlier client's tables, as far as the conversion reads them.
void CriaBaseAnterior(const QString &arquivo, const QStringList &extras = {})
{
    const QString c = QStringLiteral("tst_anterior");
    dados::abre(c, arquivo, true);
    {
        const QSqlDatabase b = QSqlDatabase::database(c, false);
        for (const char *sql :
             {"CREATE TABLE TBCEDENTES (Conta TEXT, CodCedente INTEGER)",
              "CREATE TABLE tbgrupos (CodCedente INTEGER, CodGrupo TEXT, NomeGrupo TEXT)",
              "CREATE TABLE tbsacado (codcedente INTEGER, CodSacado TEXT, CodGrupo TEXT, NomeSac TEXT, "
              "NomeFanSac TEXT, EndSac TEXT, BairroSac TEXT, cidadesac TEXT, ufsac TEXT, CepSac TEXT, FoneSac TEXT, "
              "tippessoa INTEGER, CGCCPFSAC TEXT, Valor REAL, DiaVenc INTEGER, Codserie INTEGER)",
              "INSERT INTO TBCEDENTES VALUES ('12345', 7), ('99999', 8)",
              "INSERT INTO tbgrupos VALUES (7, ' G1 ', 'GRUPO NOVO'), (7, 'G2', 'NOME VELHO'), (8, 'G9', 'OUTRO')",
              // existing (Yes), existing (No), no district, bad CPF, good CPF, bad CNPJ, good CNPJ, other account
              "INSERT INTO tbsacado VALUES "
              "(7, ' E1', 'G1', 'JA EXISTE', 'F', 'RUA 1', '', 'RECIFE', 'PE', '50000000', '81', 1, '123', 10.5, 5, 2),"
              "(7, 'E2', '', 'TAMBEM EXISTE', 'F', 'RUA 2', 'B', 'RECIFE', 'PE', '50000000', '81', 1, "
              "'52998224725', 0, 0, 0),"
              "(7, 'N1', '', 'SEM BAIRRO', 'F', 'RUA 3', '  ', 'RECIFE', 'PE', '50000000', '81', 1, "
              "'52998224725', 0, 0, 0),"
              "(7, 'N2', '', 'CPF RUIM', 'F', 'RUA 4', 'B', 'RECIFE', 'PE', '50000000', '81', 1, '52998224720', 0, 0, "
              "0),"
              "(7, 'N3', 'G2', 'D''ÁVILA', 'F', 'RUA 5', 'BOA VISTA', 'RECIFE', 'PE', '50000000', '81', 1, "
              "'52998224725', 99.99, 15, 4),"
              "(7, 'N4', '', 'EMPRESA RUIM', 'F', 'RUA 6', 'B', 'RECIFE', 'PE', '50000000', '81', 0, "
              "'11222333000180', 0, 0, 0),"
              "(7, 'N5', '', 'EMPRESA BOA', 'F', 'RUA 7', 'B', 'OLINDA', 'PE', '53000000', '81', NULL, "
              "'11222333000181', NULL, NULL, NULL),"
              "(8, 'X1', '', 'OUTRA CONTA', 'F', 'RUA 8', 'B', 'RECIFE', 'PE', '50000000', '81', 1, "
              "'52998224725', 0, 0, 0)"})
            dados::exec(b, QString::fromUtf8(sql));
        for (const QString &sql : extras)
            dados::exec(b, sql);
    }
    dados::fecha(c);
}

// A test's folder with the main database, cedente 1 (the builder's current
// one) and the earlier base BDCOBTALVO.MDB (CriaBaseAnterior, then `extras`).
struct Cenario {
    explicit Cenario(const QStringList &extras = {})
    {
        amb.abreBases();
        base.cedente(SeqCedente(1)).comParametros();
        CriaBaseAnterior(arquivo, extras);
    }
    AmbienteNucleo amb;
    Base base;
    const QString arquivo = amb.arquivo(QStringLiteral("BDCOBTALVO.MDB"));
};

// How a run ended, as the checks below read it: done to the end (`ok`), what
// it told (refusal, failure or notices, one a line), its counts and log, and
// the questions it gave back.
struct Fim {
    bool ok = false;
    QString mensagem;
    QString log;
    qint64 total = 0, incluidos = 0, alterados = 0, rejeitados = 0;
    QList<Pergunta<troca::CampoConversao>> perguntas;
};
Fim FimDe(const Desfecho<troca::ConversaoFeita, troca::CampoConversao> &d)
{
    Fim f;
    f.mensagem = TextoDoDesfecho(d);
    f.perguntas = d.perguntas();
    if (const troca::ConversaoFeita *r = d.resultado()) {
        f.ok = r->completa;
        f.log = r->log;
        f.total = r->total;
        f.incluidos = r->incluidos;
        f.alterados = r->alterados;
        f.rejeitados = r->rejeitados;
    }
    return f;
}

// The answers with "Atenção! Este processo pode demorar!" answered Yes.
Respostas Confirmada()
{
    Respostas r;
    r.responde(Pergunta<troca::CampoConversao>{QStringLiteral("Atenção! Este processo pode demorar!"), {}, {}}, true);
    return r;
}

Fim Converte(const troca::PedidoConversao &pedido) { return FimDe(troca::ConverteBaseAnterior(pedido, Confirmada())); }

// The window's loop: run, ask what the run gives back (`responde` answers by
// the question's text; none: No), run again with the answers. The clerk has
// said Yes to "pode demorar".
struct Conducao {
    Fim r;
    QStringList perguntas; // asked, in order
    int corridas = 0;
};
Conducao Conduz(const troca::PedidoConversao &pedido, const std::function<bool(const QString &)> &responde = {},
                const troca::Progresso &progresso = {})
{
    Conducao c;
    Respostas respostas = Confirmada();
    while (c.corridas < 10) {
        ++c.corridas;
        c.r = FimDe(troca::ConverteBaseAnterior(pedido, respostas, progresso));
        if (c.r.perguntas.isEmpty())
            break;
        for (const Pergunta<troca::CampoConversao> &p : std::as_const(c.r.perguntas)) {
            c.perguntas << p.texto;
            respostas.responde(p, responde && responde(p.texto));
        }
    }
    return c;
}

} // namespace

class TstConversaoAnterior : public QObject {
    Q_OBJECT
private slots:
    void converte()
    {
        Cenario cen;
        cen.base.sacado("E1", [](sacados::Sacado &s) {
            s.email = QStringLiteral("A@B.COM");
            s.nomeAval = QStringLiteral("FIADOR");
        });
        cen.base.sacado("E2", [](sacados::Sacado &s) { s.nome = QStringLiteral("FICA COMO ESTA"); });
        sacados::GravaGrupo(SeqCedente(1), {QStringLiteral("G2"), QStringLiteral("NOME ATUAL")});
        const QString &arquivo = cen.arquivo;

        int respondidas = 0;
        const Conducao c = Conduz({arquivo, QStringLiteral("12345"), SeqCedente(1)}, [&respondidas](const QString &) {
            return ++respondidas == 1; // Yes to the first, No to the second
        });
        const Fim &r = c.r;
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(c.perguntas, (QStringList{QStringLiteral("Sacado já cadastrado :JA EXISTE. Deseja alterar?"),
                                           QStringLiteral("Sacado já cadastrado :TAMBEM EXISTE. Deseja alterar?")}));
        QCOMPARE(c.corridas, 2);
        QCOMPARE(r.total, 7);
        QCOMPARE(r.alterados, 1);
        QCOMPARE(r.incluidos, 2);
        QCOMPARE(r.rejeitados, 4);

        QCOMPARE(linhasComoTexto(
                     QStringLiteral("SELECT ssacaCodGrupo, sgrsaNome FROM tabGrupoSacado ORDER BY ssacaCodGrupo")),
                 (QStringList{QStringLiteral("G1|GRUPO NOVO"), QStringLiteral("G2|NOME ATUAL")}));
        QCOMPARE(
            linhasComValores(
                {"dsacaValor"}, dados::base(),
                QStringLiteral(
                    "SELECT ssacaCodSacado, ssacaCodGrupo, bsacaTpPessoa, ssacaCPFCNPJ, ssacaNome, ssacaBairro, "
                    "ssacaCidade, ssacaEmail, dsacaValor, ysacaDIa, isacaCodSerie, ssacaNomeAval, bsacaTpAval, "
                    "ssacaCPFCNPJAval FROM tabSacado ORDER BY ssacaCodSacado")),
            (QStringList{
                QStringLiteral("E1|G1|1|00000000000|JA EXISTE||RECIFE|  |R$ 10,50|5|2|      |1|00000000000"),
                QStringLiteral("E2| |1|52998224725|FICA COMO ESTA|CENTRO|RECIFE| |R$ 0,00|0|0| |1|00000000000"),
                QStringLiteral("N3|G2|1|52998224725|D'ÁVILA|BOA VISTA|RECIFE|  |R$ 99,99|15|4|      |1|00000000000"),
                QStringLiteral("N5| |0|11222333000181|EMPRESA BOA|B|OLINDA|  |R$ 0,00|0|0|      |1|00000000000")}));

        const QString resumo =
            QStringLiteral("Foram tratados 7 registros no arquivo de sacados do COBTALVO.\rRejeitados: 4\n"
                           "Alterados : 1\nIncluídos : 2\nTransferência concluída com sucesso!");
        QCOMPARE(r.mensagem, resumo + QStringLiteral("\nVerifque o arquivo ") + r.log);
        QCOMPARE(r.log, cen.amb.arquivo(QStringLiteral("Seguranc/LOGCONV12122026.LOG")));
        const QByteArray esperado = "Sacado alterado:  E1-JA EXISTE\r\n"
                                    "Sacado j\xE1 cadastrado: E2-TAMBEM EXISTE\r\n"
                                    "Sacado sem Bairro: N1-SEM BAIRRO\r\n"
                                    "Sacado sem CPF: N2-CPF RUIM\r\n"
                                    "Sacado inclu\xED"
                                    "do: N3-D'\xC1VILA\r\n"
                                    "Sacado sem CNPJ: N4-EMPRESA RUIM\r\n"
                                    "Sacado inclu\xED"
                                    "do: N5-EMPRESA BOA\r\n"
                                    "Foram tratados 7 registros no arquivo de sacados do COBTALVO.\rRejeitados: 4\n"
                                    "Alterados : 1\nInclu\xED"
                                    "dos : 2\nTransfer\xEAncia conclu\xED"
                                    "da com sucesso!\r\n";
        QCOMPARE(ConteudoDoArquivo(r.log), esperado);
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = '91'"))
                     .toInt(),
                 1);
    }

    // The first run asks before it writes anything: no group, no payer, no
    // log, no activity; each question carries a key of its own.
    void perguntaAntesDeGravar()
    {
        Cenario cen;
        cen.base.sacado("E1").sacado("E2");
        const QString &arquivo = cen.arquivo;
        const QString sacados = QStringLiteral("SELECT ssacaCodSacado, ssacaNome, ssacaBairro FROM tabSacado "
                                               "ORDER BY ssacaCodSacado");
        const QStringList antes = linhasComoTexto(sacados);

        const Fim r = Converte({arquivo, QStringLiteral("12345"), SeqCedente(1)});
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString());
        QCOMPARE(r.perguntas.size(), 2);
        QCOMPARE(r.perguntas[0].texto, QStringLiteral("Sacado já cadastrado :JA EXISTE. Deseja alterar?"));
        QCOMPARE(r.perguntas[1].texto, QStringLiteral("Sacado já cadastrado :TAMBEM EXISTE. Deseja alterar?"));
        QVERIFY(!r.perguntas[0].chave.isEmpty());
        QVERIFY(r.perguntas[0].chave != r.perguntas[1].chave);
        QCOMPARE(linhasComoTexto(sacados), antes);
        QCOMPARE(conta(QStringLiteral("tabGrupoSacado")), 0);
        QVERIFY(r.log.isEmpty());
        QVERIFY(!QFile::exists(troca::CaminhoLogConversao(QDate(2026, 12, 12))));
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT count(*) FROM tbatividades")).toInt(), 0);
    }

    // One question per old payer, in their order, even when two bear the same
    // name; an old payer whose code an earlier one will write is asked about
    // too. Each answer holds for its own payer.
    void umaPerguntaPorSacado()
    {
        Cenario cen({QStringLiteral("INSERT INTO tbsacado VALUES "
                                    "(7, 'E3', '', 'JA EXISTE', 'F', 'RUA 9', 'B', 'RECIFE', 'PE', "
                                    "'50000000', '81', 1, '52998224725', 0, 0, 0),"
                                    "(7, 'N3', '', 'N3 DE NOVO', 'F', 'RUA 9', 'B', 'RECIFE', 'PE', "
                                    "'50000000', '81', 1, '52998224725', 0, 0, 0)")});
        cen.base.sacado("E1", QStringLiteral("E1 GUARDADO")).sacado("E3", QStringLiteral("E3 GUARDADO"));
        const QString &arquivo = cen.arquivo;
        const QList<bool> respostas{false, true, true}; // E1 No, E3 Yes, the second N3 Yes
        int i = 0;
        const Conducao c = Conduz({arquivo, QStringLiteral("12345"), SeqCedente(1)},
                                  [&](const QString &) { return respostas.value(i++); });
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(c.perguntas, (QStringList{QStringLiteral("Sacado já cadastrado :JA EXISTE. Deseja alterar?"),
                                           QStringLiteral("Sacado já cadastrado :JA EXISTE. Deseja alterar?"),
                                           QStringLiteral("Sacado já cadastrado :N3 DE NOVO. Deseja alterar?")}));
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT ssacaCodSacado, ssacaNome FROM tabSacado "
                                                "WHERE ssacaCodSacado IN ('E1', 'E3', 'N3') ORDER BY ssacaCodSacado")),
                 (QStringList{QStringLiteral("E1|E1 GUARDADO"), QStringLiteral("E3|JA EXISTE"),
                              QStringLiteral("N3|N3 DE NOVO")}));
        QCOMPARE(c.r.alterados, 2);
    }

    // A payer stored by another workstation while the run writes, about which
    // nobody was asked, is left as it is and logged as already there.
    void cadastradoDuranteAConversao()
    {
        Cenario cen;
        Base &base = cen.base;
        const QString &arquivo = cen.arquivo;
        const Conducao c =
            Conduz({arquivo, QStringLiteral("12345"), SeqCedente(1)}, {}, [&base](troca::Fase, qint64 pos, qint64) {
                if (pos == 1)
                    base.sacado("N5", QStringLiteral("DE OUTRA ESTACAO"));
                return true;
            });
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(c.corridas, 1);
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT ssacaNome FROM tabSacado WHERE ssacaCodSacado = 'N5'")),
                 QStringList{QStringLiteral("DE OUTRA ESTACAO")});
        QCOMPARE(c.r.incluidos, 2); // E2 and N3
        QVERIFY(ConteudoDoArquivo(c.r.log).contains("Sacado j\xE1 cadastrado: N5-EMPRESA BOA\r\n"));
    }

    // The log of the day takes its name only when the run ends: while the
    // payers are written the earlier log stays whole, and no temporary file is
    // left behind.
    void logGanhaONomeNoFim()
    {
        Cenario cen;
        const QString &arquivo = cen.arquivo;
        const QString caminho = troca::CaminhoLogConversao(QDate(2026, 12, 12));
        QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
        QVERIFY(EscreveArquivo(caminho, "LOG ANTERIOR\r\n"));
        QByteArrayList vistos;
        const Conducao c =
            Conduz({arquivo, QStringLiteral("12345"), SeqCedente(1)}, {}, [&](troca::Fase, qint64, qint64) {
                vistos << ConteudoDoArquivo(caminho);
                return true;
            });
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(vistos, QByteArrayList(7, "LOG ANTERIOR\r\n"));
        QVERIFY(ConteudoDoArquivo(caminho).startsWith("Sacado sem Bairro:  E1-JA EXISTE\r\n"));
        QCOMPARE(QDir(QFileInfo(caminho).absolutePath()).entryList(QDir::Files),
                 QStringList{QFileInfo(caminho).fileName()});
    }

    // The database refuses a payer half-way: the payers before it stay, the
    // message names it and says how many were written, and the log (under its
    // final name, nothing else left in the folder) lists the payers before it.
    void falhaNoMeio()
    {
        Cenario cen;
        const QString &arquivo = cen.arquivo;
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON tabSacado "
                                   "WHEN NEW.ssacaCodSacado = 'N5' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        const Conducao c = Conduz({arquivo, QStringLiteral("12345"), SeqCedente(1)});
        QVERIFY(!c.r.ok);
        QVERIFY2(c.r.mensagem.startsWith(QStringLiteral("Não foi possível gravar o sacado \"N5\": ")),
                 qPrintable(c.r.mensagem));
        QVERIFY2(c.r.mensagem.contains(QStringLiteral("\nForam gravados 2 sacados antes dele; o restante não foi "
                                                      "convertido. Verifique o arquivo ") +
                                       c.r.log),
                 qPrintable(c.r.mensagem));
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT ssacaCodSacado FROM tabSacado ORDER BY ssacaCodSacado")),
                 (QStringList{QStringLiteral("E2"), QStringLiteral("N3")}));
        QCOMPARE(ConteudoDoArquivo(c.r.log), QByteArray("Sacado sem Bairro:  E1-JA EXISTE\r\n"
                                                        "Sacado inclu\xED"
                                                        "do: E2-TAMBEM EXISTE\r\n"
                                                        "Sacado sem Bairro: N1-SEM BAIRRO\r\n"
                                                        "Sacado sem CPF: N2-CPF RUIM\r\n"
                                                        "Sacado inclu\xED"
                                                        "do: N3-D'\xC1VILA\r\n"
                                                        "Sacado sem CNPJ: N4-EMPRESA RUIM\r\n"));
        QCOMPARE(QDir(QFileInfo(c.r.log).absolutePath()).entryList(QDir::Files),
                 QStringList{QFileInfo(c.r.log).fileName()});
    }

    // Refusals before anything is written.
    void recusas_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("conta com branco")
            << "12345 " << QStringList{} << "Cedente não encontrado na base do CobTALVO 2.x!";
        QTest::newRow("conta vazia") << "" << QStringList{} << "Cedente não encontrado na base do CobTALVO 2.x!";
        QTest::newRow("dia que não é número")
            << "12345" << QStringList{QStringLiteral("UPDATE tbsacado SET DiaVenc = 'x' WHERE CodSacado = 'N5'")}
            << "Arquivo recusado: sacado \"N5\", campo Dia de Vencimento";
        QTest::newRow("controle no endereço")
            << "12345"
            << QStringList{QStringLiteral("UPDATE tbsacado SET EndSac = 'A' || char(10) || 'B' WHERE CodSacado = 'N3'")}
            << "Arquivo recusado: sacado \"N3\", campo Endereço";
        QTest::newRow("endereço fora do conjunto do banco")
            << "12345" << QStringList{QStringLiteral("UPDATE tbsacado SET EndSac = 'RUA ŁÓDŹ' WHERE CodSacado = 'N3'")}
            << "Arquivo recusado: sacado \"N3\", campo Endereço: contém o caractere \"Ł\", que não existe no conjunto "
               "de caracteres do banco.";
        // What the bank receives, as the register takes it: no amount below zero.
        QTest::newRow("valor da série negativo")
            << "12345" << QStringList{QStringLiteral("UPDATE tbsacado SET Valor = -7.5 WHERE CodSacado = 'N3'")}
            << "Arquivo recusado: sacado \"N3\", campo Valor: não aceita valor negativo. Nada foi convertido.";
    }
    void recusas()
    {
        QFETCH(QString, conta);
        QFETCH(QStringList, extras);
        QFETCH(QString, inicio);
        const Cenario cen(extras);
        const QString &arquivo = cen.arquivo;
        const Conducao c = Conduz({arquivo, conta, SeqCedente(1)}, [](const QString &) { return true; });
        const Fim &r = c.r;
        QVERIFY(!r.ok);
        QVERIFY2(r.mensagem.startsWith(inicio), qPrintable(r.mensagem));
        QCOMPARE(c.perguntas, QStringList{});
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabSacado")).toInt(), 0);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabGrupoSacado")).toInt(), 0);
        QVERIFY(!QFile::exists(troca::CaminhoLogConversao(QDate(2026, 12, 12))));
    }

    // A phone, CPF/CNPJ or CEP of the earlier client written with the usual
    // punctuation is stored as its digits, which the bank receives, and the
    // CPF/CNPJ check reads: every payer of the account is converted.
    void numeroPontuado()
    {
        Cenario cen({QStringLiteral("UPDATE tbsacado SET FoneSac = '(81) 3333-4444', CepSac = '50030-230', "
                                    "CGCCPFSAC = '529.982.247-25' WHERE CodSacado = 'N3'"),
                     QStringLiteral("UPDATE tbsacado SET FoneSac = '81 3333.4444', CepSac = '53.000-000', "
                                    "CGCCPFSAC = '11.222.333/0001-81' WHERE CodSacado = 'N5'")});
        const Conducao c = Conduz({cen.arquivo, QStringLiteral("12345"), SeqCedente(1)});
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(c.r.incluidos, 3);
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT ssacaCodSacado, ssacaFone, ssacaCEP, ssacaCPFCNPJ FROM "
                                                "tabSacado ORDER BY ssacaCodSacado")),
                 (QStringList{QStringLiteral("E2|81|50000000|52998224725"),
                              QStringLiteral("N3|8133334444|50030230|52998224725"),
                              QStringLiteral("N5|8133334444|53000000|11222333000181")}));
    }

    // The earlier client's phone box left empty keeps its mask, punctuation
    // alone: a payer without a phone, converted with the others, its phone
    // stored without digits (a CPF/CNPJ of punctuation alone, by contrast,
    // rejects its payer).
    void mascaraDeTelefoneVazia()
    {
        Cenario cen({QStringLiteral("UPDATE tbsacado SET FoneSac = '(  )    -' WHERE CodSacado = 'N3'")});
        const Conducao c = Conduz({cen.arquivo, QStringLiteral("12345"), SeqCedente(1)});
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(c.r.incluidos, 3);
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT ssacaCodSacado, ssacaFone FROM tabSacado ORDER BY "
                                                "ssacaCodSacado")),
                 (QStringList{QStringLiteral("E2|81"), QStringLiteral("N3|"), QStringLiteral("N5|81")}));
    }

    // A number that is still none once its punctuation is read (a letter, a
    // CEP cut short, a CPF/CNPJ of punctuation alone) rejects that payer
    // alone, as a CPF that fails its check does: logged, not asked about, not
    // written; the others are converted. A payer with two such numbers is
    // logged with the first one read: its CPF/CNPJ, then its CEP, then its phone.
    void numeroQueNaoEUmRejeitaOSacado_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("log");
        QTest::newRow("CEP de letras") << "UPDATE tbsacado SET CepSac = 'ABCDEFGH' WHERE CodSacado = 'N3'"
                                       << "N3"
                                       << "Sacado com CEP inválido: N3-D'ÁVILA";
        QTest::newRow("CEP cortado") << "UPDATE tbsacado SET CepSac = '50030-23' WHERE CodSacado = 'N3'"
                                     << "N3"
                                     << "Sacado com CEP inválido: N3-D'ÁVILA";
        QTest::newRow("telefone com letras") << "UPDATE tbsacado SET FoneSac = '(81) 3333-ABCD' WHERE CodSacado = 'N5'"
                                             << "N5"
                                             << "Sacado com telefone inválido: N5-EMPRESA BOA";
        QTest::newRow("CPF com letra") << "UPDATE tbsacado SET CGCCPFSAC = '529.982.247-2X' WHERE CodSacado = 'E2'"
                                       << "E2"
                                       << "Sacado sem CPF: E2-TAMBEM EXISTE";
        QTest::newRow("CNPJ com letra") << "UPDATE tbsacado SET CGCCPFSAC = '11.222.333/0001-8l' WHERE CodSacado = 'N5'"
                                        << "N5"
                                        << "Sacado sem CNPJ: N5-EMPRESA BOA";
        // Never written as a payer without CPF, over the one stored either.
        QTest::newRow("CPF só de pontuação") << "UPDATE tbsacado SET CGCCPFSAC = '...' WHERE CodSacado = 'E2'"
                                             << "E2"
                                             << "Sacado sem CPF: E2-TAMBEM EXISTE";
        // Two numbers that are none: logged with the first one read (CPF/CNPJ, then CEP, then phone).
        QTest::newRow("CPF e CEP") << "UPDATE tbsacado SET CGCCPFSAC = '529.982.247-2X', CepSac = '50030-23' "
                                      "WHERE CodSacado = 'E2'"
                                   << "E2"
                                   << "Sacado sem CPF: E2-TAMBEM EXISTE";
        QTest::newRow("CEP e telefone") << "UPDATE tbsacado SET CepSac = 'ABCDEFGH', FoneSac = '(81) 3333-ABCD' "
                                           "WHERE CodSacado = 'N3'"
                                        << "N3"
                                        << "Sacado com CEP inválido: N3-D'ÁVILA";
        QTest::newRow("CNPJ e telefone") << "UPDATE tbsacado SET CGCCPFSAC = '...', FoneSac = '81+3333' "
                                            "WHERE CodSacado = 'N5'"
                                         << "N5"
                                         << "Sacado sem CNPJ: N5-EMPRESA BOA";
    }
    void numeroQueNaoEUmRejeitaOSacado()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, codigo);
        QFETCH(QString, log);
        Cenario cen({mudanca});
        // The payer is also stored here: Yes to every question would write over it.
        cen.base.sacado(codigo, [](sacados::Sacado &s) { s.nome = QStringLiteral("COMO ESTA"); });
        const Conducao c =
            Conduz({cen.arquivo, QStringLiteral("12345"), SeqCedente(1)}, [](const QString &) { return true; });
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(c.perguntas, QStringList{});
        QCOMPARE(c.r.incluidos, 2);
        QCOMPARE(c.r.rejeitados, 5);
        QVERIFY2(TextoDoArquivo(c.r.log).contains(log + QStringLiteral("\r\n")), qPrintable(TextoDoArquivo(c.r.log)));
        QCOMPARE(
            linhasComoTexto(QStringLiteral("SELECT ssacaNome FROM tabSacado WHERE ssacaCodSacado = '%1'").arg(codigo)),
            QStringList{QStringLiteral("COMO ESTA")});
    }

    // A payer rejected for a number that is none ends no questions: each
    // stored payer after it is still asked about, and written as answered.
    void rejeitadoNaoEncerraAsPerguntas()
    {
        Cenario cen({QStringLiteral("UPDATE tbsacado SET CepSac = 'ABCDEFGH' WHERE CodSacado = ' E1'")});
        cen.base.sacado("E1", QStringLiteral("E1 GUARDADO"))
            .sacado("E2", QStringLiteral("E2 GUARDADO"))
            .sacado("N5", QStringLiteral("N5 GUARDADO"));
        const Conducao c =
            Conduz({cen.arquivo, QStringLiteral("12345"), SeqCedente(1)}, [](const QString &) { return true; });
        QVERIFY2(c.r.ok, qPrintable(c.r.mensagem));
        QCOMPARE(c.perguntas, (QStringList{QStringLiteral("Sacado já cadastrado :TAMBEM EXISTE. Deseja alterar?"),
                                           QStringLiteral("Sacado já cadastrado :EMPRESA BOA. Deseja alterar?")}));
        QCOMPARE(c.r.alterados, 2);
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT ssacaCodSacado, ssacaNome FROM tabSacado "
                                                "WHERE ssacaCodSacado IN ('E1', 'E2', 'N5') ORDER BY ssacaCodSacado")),
                 (QStringList{QStringLiteral("E1|E1 GUARDADO"), QStringLiteral("E2|TAMBEM EXISTE"),
                              QStringLiteral("N5|EMPRESA BOA")}));
        QVERIFY(TextoDoArquivo(c.r.log).startsWith(QStringLiteral("Sacado com CEP inválido:  E1-JA EXISTE\r\n")));
    }

    // The earlier client's file cut short (a copy that stopped): SQLite finds
    // it damaged at its opening or at a row, mdbtools fails on it with its own
    // English words. Told in Portuguese, naming the file; nothing written.
    void arquivoCortado_data()
    {
        QTest::addColumn<int>("corte");        // bytes cut off the SQLite file's end
        QTest::addColumn<bool>("semContagem"); // its header without a valid page count, as older tools leave it
        QTest::newRow("no meio da última página") << 100 << false;
        QTest::newRow("metade do arquivo") << -2 << false;
        // SQLite takes the file's size for its pages and meets the damage only at a row.
        QTest::newRow("páginas inteiras, sem contagem no cabeçalho") << 3 * 4096 << true;
    }
    void arquivoCortado()
    {
        QFETCH(int, corte);
        QFETCH(bool, semContagem);
        QStringList muitos;
        for (int i = 0; i < 60; ++i)
            muitos << QStringLiteral("INSERT INTO tbsacado VALUES (7, 'M%1', '', printf('%.1000c', 'M'), 'F', 'RUA', "
                                     "'B', 'RECIFE', 'PE', '50000000', '81', 1, '52998224725', 0, 0, 0)")
                          .arg(i);
        Cenario cen(muitos);
        QFile f(cen.arquivo);
        QVERIFY(f.size() > 8 * 4096);
        if (semContagem) {
            // The "version valid for" number (bytes 92 to 95) no longer matches the change counter.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(92));
            QCOMPARE(f.write(QByteArray("\xFF\xFF\xFF\xFF", 4)), qint64(4));
            f.close();
        }
        QVERIFY(f.resize(corte < 0 ? f.size() / -corte : f.size() - corte));
        const Conducao c = Conduz({cen.arquivo, QStringLiteral("12345"), SeqCedente(1)});
        QVERIFY(!c.r.ok);
        QCOMPARE(c.r.mensagem,
                 QStringLiteral("O arquivo BDCOBTALVO.MDB (pasta %1) está danificado ou incompleto (foi cortado ao ser "
                                "copiado) e não pôde ser lido. Copie-o de novo do computador do CobTALVO e repita a "
                                "conversão. Nada foi convertido.")
                     .arg(QDir::toNativeSeparators(cen.amb.pasta())));
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
        QCOMPARE(conta(QStringLiteral("tabGrupoSacado")), 0);
    }

    // A file that is no database of either kind, and a missing one.
    void arquivoInvalido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const QString arquivo = amb.arquivo(QStringLiteral("texto.mdb"));
        QVERIFY(EscreveArquivo(arquivo, "isto nao e um banco de dados"));
        Fim r = Converte({arquivo, QStringLiteral("1"), SeqCedente(1)});
        QCOMPARE(r.mensagem, QStringLiteral("O arquivo texto.mdb não é um banco de dados do CobTALVO."));
        r = Converte({amb.arquivo(QStringLiteral("nada.mdb")), QStringLiteral("1"), SeqCedente(1)});
        QCOMPARE(r.mensagem, QStringLiteral("O arquivo nada.mdb não foi encontrado ou não pode ser lido."));
        r = Converte({QStringLiteral("  "), QStringLiteral("1"), SeqCedente(1)});
        QCOMPARE(r.mensagem, QStringLiteral("Informe a localização do arquivo BDCOBTALVO.MDB!"));
    }

    // A Jet file is read through mdbtools' commands (stand-ins here, that
    // answer as mdb-tables and mdb-export do): the account's payers come
    // through their CSV.
    void leJetPeloMdbtools()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base base;
        base.cedente(SeqCedente(1)).comParametros();
        const QString pasta = amb.arquivo(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(pasta));
        auto escreve = [](const QString &caminho, const QByteArray &conteudo) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        escreve(pasta + QStringLiteral("/mdb-tables"), "#!/bin/sh\nprintf 'TBCEDENTES\\ntbgrupos\\ntbsacado\\n'\n");
        escreve(pasta + QStringLiteral("/mdb-export"),
                "#!/bin/sh\ncase \"$2\" in\n"
                "TBCEDENTES) printf 'Conta,CodCedente\\n\"555\",3\\n' ;;\n"
                "tbgrupos) printf 'CodCedente,CodGrupo,NomeGrupo\\n' ;;\n"
                "tbsacado) printf 'codcedente,CodSacado,CodGrupo,NomeSac,NomeFanSac,EndSac,BairroSac,cidadesac,"
                "ufsac,CepSac,FoneSac,tippessoa,CGCCPFSAC,Valor,DiaVenc,Codserie\\n"
                "3,\"J1\",,\"JOSE \"\"ZE\"\", FILHO\",\"\",\"RUA 1\",\"CENTRO\",\"RECIFE\",\"PE\",\"50000000\","
                "\"81\",1,\"52998224725\",12.5000,10,2\\n' ;;\n"
                "esac\n");
        const QByteArray caminhoAntes = qgetenv("PATH");
        qputenv("PATH", pasta.toUtf8() + ':' + caminhoAntes);
        const QString arquivo = amb.arquivo(QStringLiteral("BDCOBTALVO.MDB"));
        escreve(arquivo, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2048, '\0'));
        const Fim r = Converte({arquivo, QStringLiteral("555"), SeqCedente(1)});
        qputenv("PATH", caminhoAntes);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.incluidos, 1);
        QCOMPARE(
            linhasComValores({"dsacaValor"}, dados::base(),
                             QStringLiteral("SELECT ssacaCodSacado, ssacaNome, dsacaValor, ysacaDIa, isacaCodSerie "
                                            "FROM tabSacado")),
            QStringList{QStringLiteral("J1|JOSE \"ZE\", FILHO|R$ 12,50|10|2")});
    }

    // mdbtools cannot read a Jet file cut short and says so in English on its
    // error output (a stand-in answers so here): the clerk reads what it
    // means, in Portuguese, naming the file.
    void jetCortado()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base().cedente(SeqCedente(1)).comParametros();
        const QString pasta = amb.arquivo(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(pasta));
        auto escreve = [](const QString &caminho, const QByteArray &conteudo) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        escreve(pasta + QStringLiteral("/mdb-tables"), "#!/bin/sh\nprintf 'TBCEDENTES\\ntbgrupos\\ntbsacado\\n'\n");
        escreve(pasta + QStringLiteral("/mdb-export"),
                "#!/bin/sh\necho \"Error: Could not read page 12 of file (premature end of file)\" >&2\nexit 1\n");
        const QByteArray caminhoAntes = qgetenv("PATH");
        qputenv("PATH", pasta.toUtf8() + ':' + caminhoAntes);
        const QString arquivo = amb.arquivo(QStringLiteral("BDCOBTALVO.MDB"));
        escreve(arquivo, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2048, '\0'));
        const Fim r = Converte({arquivo, QStringLiteral("555"), SeqCedente(1)});
        qputenv("PATH", caminhoAntes);
        QCOMPARE(r.mensagem,
                 QStringLiteral("O arquivo BDCOBTALVO.MDB (pasta %1) está danificado ou incompleto (foi cortado ao ser "
                                "copiado) e não pôde ser lido. Copie-o de novo do computador do CobTALVO e repita a "
                                "conversão. Nada foi convertido.")
                     .arg(QDir::toNativeSeparators(amb.pasta())));
        QCOMPARE(conta(QStringLiteral("tabSacado")), 0);
    }

    // mdbtools' export: header, quotes doubled, a line break inside quotes, an
    // empty cell as Null and an empty quoted text as "".
    void csvExportado()
    {
        const QString csv = QStringLiteral("CodSacado,NomeSac,Valor,BairroSac\n"
                                           "\"S1\",\"D\"\"AVILA, JOSE\",12.5,\n"
                                           "\"S2\",\"DUAS\nLINHAS\",,\"\"\r\n");
        const QList<troca::LinhaAnterior> l = troca::LeCsvExportado(csv);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].value("codsacado").toString(), QStringLiteral("S1"));
        QCOMPARE(l[0].value("nomesac").toString(), QStringLiteral("D\"AVILA, JOSE"));
        QCOMPARE(l[0].value("valor").toString(), QStringLiteral("12.5"));
        QVERIFY(l[0].value("bairrosac").isNull());
        QCOMPARE(l[1].value("nomesac").toString(), QStringLiteral("DUAS\nLINHAS"));
        QVERIFY(l[1].value("valor").isNull());
        QVERIFY(!l[1].value("bairrosac").isNull());
        QCOMPARE(l[1].value("bairrosac").toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TstConversaoAnterior)
#include "tst_conversaoanterior.moc"
