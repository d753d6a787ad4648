// The payer text import: lines composed by hand from the layout's table, the
// payers read back column by column, the log's bytes, moved start columns, an
// apostrophe kept as data, a run forced to fail half-way or stopped by another
// workstation's lock, a file changed
// between its check and its writing, a cancelled run and a UTF-8 file refused.
#include "comum/Cp1252.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/Linhas.h"
#include "support/Montagem.h"
#include "support/ValoresGuardados.h"
#include "troca/FimImportacaoTexto.h"
#include "troca/ImportacaoSacados.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::troca;

// The payer import line's start columns, in the layout's order, copied by hand
// from its table (never read from the program's own layout).
const QList<int> kIniciosSacado = {8, 23, 38, 39, 54, 94, 134, 174, 189, 204, 206, 214, 234, 279, 284, 286};

namespace {

// One payer line of the import layout, field by field from its table.
struct Linha {
    QString codigo = QStringLiteral("S1");
    QString grupo;
    QString tp = QStringLiteral("F");
    QString cpf = QStringLiteral("52998224725");
    QString nome = QStringLiteral("MARIA DA SILVA");
    QString fantasia;
    QString endereco = QStringLiteral("RUA DAS FLORES 10");
    QString bairro = QStringLiteral("CENTRO");
    QString cidade = QStringLiteral("RECIFE");
    QString uf = QStringLiteral("PE");
    QString cep = QStringLiteral("50030230");
    QString fone;
    QString email;
    QString serie = QStringLiteral("00000");
    QString dia = QStringLiteral("00");
    QString valor = QStringLiteral("0000000000");

    // With every start moved `desloca` columns to the right (blanks before).
    QString texto(int desloca = 0) const
    {
        const QString l = Montagem(295)
                              .t(1, 7, QString())
                              .t(8, 15, codigo)
                              .t(23, 15, grupo)
                              .t(38, 1, tp)
                              .t(39, 15, cpf)
                              .t(54, 40, nome)
                              .t(94, 40, fantasia)
                              .t(134, 40, endereco)
                              .t(174, 15, bairro)
                              .t(189, 15, cidade)
                              .t(204, 2, uf)
                              .t(206, 8, cep)
                              .t(214, 20, fone)
                              .t(234, 45, email)
                              .t(279, 5, serie)
                              .t(284, 2, dia)
                              .t(286, 10, valor);
        return QString(desloca, u' ') + l;
    }
};

// The columns the import writes, joined by '|' (the amount as Centavos), for every payer of cedente 1 by code.
QStringList Sacados()
{
    return linhasComValores(
        {QStringLiteral("dsacaValor")}, dados::base(),
        QStringLiteral("SELECT ssacaCodSacado, ssacaCodGrupo, bsacaTpPessoa, ssacaCPFCNPJ, ssacaNome, "
                       "ssacaNomFant, ssacaEnd, ssacaBairro, ssacaCidade, ssacaUF, ssacaCEP, "
                       "ssacaFone, ssacaEmail, dsacaValor, ysacaDIa, isacaCodSerie, ssacaNomeAval, "
                       "bsacaTpAval, ssacaCPFCNPJAval FROM tabSacado WHERE lcedeSeqCedente = 1 "
                       "ORDER BY ssacaCodSacado"));
}

QStringList Codigos()
{
    QStringList r;
    for (const QString &l : Sacados())
        r << l.section(u'|', 0, 0);
    return r;
}

} // namespace

class TstImportacaoSacados : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteNucleo> m_amb;
    QString m_arquivo;

private slots:
    void init()
    {
        m_amb = std::make_unique<AmbienteNucleo>();
        m_amb->abreBases();
        Base().cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("EXIST"));
        sacados::GravaGrupo(SeqCedente(1), {QStringLiteral("G1"), QStringLiteral("GRUPO UM")});
        m_arquivo = m_amb->arquivo(QStringLiteral("SACADOS.TXT"));
    }
    void cleanup() { m_amb.reset(); }

    // New payers, an existing one updated, refused lines and a blank line: the
    // rows written, the counts and the log.
    void importaELogaPorLinha()
    {
        Linha f;
        f.codigo = QStringLiteral("A1");
        f.grupo = QStringLiteral("G1");
        f.fantasia = QStringLiteral("LOJA DA MARIA");
        f.fone = QStringLiteral("8133334444");
        f.email = QStringLiteral("maria@exemplo.com.br");
        f.serie = QStringLiteral("00007");
        f.dia = QStringLiteral("05");
        f.valor = QStringLiteral("0000001250");
        Linha j;
        j.codigo = QStringLiteral("B2");
        j.tp = QStringLiteral("J");
        j.cpf = QStringLiteral("11222333000181");
        j.nome = QStringLiteral("ÁGUA & CIA");
        Linha existente;
        existente.codigo = QStringLiteral("EXIST");
        existente.nome = QStringLiteral("NOVO NOME");
        Linha minuscula;
        minuscula.codigo = QStringLiteral("C3");
        minuscula.tp = QStringLiteral("f");
        Linha semGrupo;
        semGrupo.codigo = QStringLiteral("D4");
        semGrupo.grupo = QStringLiteral("G9");
        Linha dia;
        dia.codigo = QStringLiteral("E5");
        dia.serie = QStringLiteral("00001");
        dia.dia = QStringLiteral("32");
        dia.valor = QStringLiteral("0000000100");
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({f.texto(), j.texto(), existente.texto(), minuscula.texto(),
                                                           QString(), semGrupo.texto(), dia.texto()})));

        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.recusa.isEmpty() && r.falha.isEmpty() && r.aviso.isEmpty(),
                 qPrintable(r.recusa + r.falha + r.aviso));
        QCOMPARE(r.linhas, qint64(7));
        QCOMPARE(r.incluidos, qint64(3));
        QCOMPARE(r.rejeitados, qint64(4));
        QCOMPARE(r.resumo,
                 QStringLiteral("Foram tratados 7 sacados deste arquivo.\nForam incluídos 3 no banco de sacados.\n"
                                "Foram rejeitados 4 registros deste arquivo.\n\n"
                                "Verifique o arquivo LogConvSac.TXT para mairores informações."));

        const QString brancos40(40, u' ');
        QCOMPARE(
            Sacados(),
            (QStringList{
                QStringLiteral("A1|G1|1|52998224725|") + f.nome.leftJustified(40) + u'|' +
                    f.fantasia.leftJustified(40) + u'|' + f.endereco.leftJustified(40) +
                    QStringLiteral("|CENTRO         |RECIFE         |PE|50030230|8133334444          |") +
                    f.email.leftJustified(45) + QStringLiteral("|R$ 12,50|5|7| |1|00000000000"),
                // The default substitutions take the accent off; "&" becomes a blank.
                QStringLiteral("B2| |0|11222333000181|") + QStringLiteral("AGUA   CIA").leftJustified(40) + u'|' +
                    brancos40 + u'|' + j.endereco.leftJustified(40) +
                    QStringLiteral("|CENTRO         |RECIFE         |PE|50030230|  |  |R$ 0,00|0|0| |1|00000000000"),
                QStringLiteral("EXIST| |1|52998224725|") + QStringLiteral("NOVO NOME").leftJustified(40) + u'|' +
                    brancos40 + u'|' + j.endereco.leftJustified(40) +
                    QStringLiteral("|CENTRO         |RECIFE         |PE|50030230|  |  |R$ 0,00|0|0| |1|00000000000"),
            }));
        QCOMPARE(ConteudoDoArquivo(CaminhoPrograma(kLogImportacaoSacados)),
                 QByteArray("Registro: 3 - Sacado j\xE1 existe, dados atualizados na base: EXIST          \r\n"
                            "Registro: 4 - Tipo de pessoa deve ser F ou J : f\r\n"
                            "Registro: 5 - Tipo de pessoa deve ser F ou J : \r\n"
                            "Registro: 6 - Grupo n\xE3o encontado na tabela de grupos: G9             \r\n"
                            "Registro: 7 - Dia deve estar entre 1 e 31\r\n"));
    }

    // The checks in their order, one refused field per line.
    void recusas_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("log");
        auto caso = [](const char *nome, const std::function<void(Linha &)> &muda, const char *log) {
            Linha l;
            muda(l);
            QTest::newRow(nome) << l.texto() << QString::fromUtf8(log);
        };
        caso(
            "CPF zero", [](Linha &l) { l.cpf = QStringLiteral("000"); }, " - CPF/CNPJ inválido : 000            ");
        caso(
            "CPF errado", [](Linha &l) { l.cpf = QStringLiteral("52998224726"); }, " - CPF inválido : 52998224726    ");
        caso(
            "CNPJ errado",
            [](Linha &l) {
                l.tp = QStringLiteral("J");
                l.cpf = QStringLiteral("11222333000182");
            },
            " - CNPJ inválido : 11222333000182 ");
        caso(
            "CPF com sobra", [](Linha &l) { l.cpf = QStringLiteral("529982247251234"); },
            " - CPF inválido : 529982247251234");
        caso(
            "nome", [](Linha &l) { l.nome.clear(); }, " - Nome deve ser preenchido.");
        caso(
            "bairro", [](Linha &l) { l.bairro.clear(); }, " - Bairro deve ser preenchido.");
        caso(
            "endereço", [](Linha &l) { l.endereco.clear(); }, " - Endereco deve ser preenchido.");
        caso(
            "cidade", [](Linha &l) { l.cidade.clear(); }, " - Cidade deve ser preenchida.");
        caso(
            "UF", [](Linha &l) { l.uf.clear(); }, " - UF deve ser válida.");
        caso(
            "CEP", [](Linha &l) { l.cep.clear(); }, " - CEP deve ser válido");
        caso(
            "valor zero",
            [](Linha &l) {
                l.serie = QStringLiteral("00002");
                l.dia = QStringLiteral("10");
            },
            " - Valor para série deve ser diferente de 0");
        caso(
            "dia zero",
            [](Linha &l) {
                l.serie = QStringLiteral("00002");
                l.valor = QStringLiteral("0000000100");
            },
            " - Dia deve estar entre 1 e 31");
        caso(
            "valor com letras",
            [](Linha &l) {
                l.serie = QStringLiteral("00002");
                l.dia = QStringLiteral("10");
                l.valor = QStringLiteral("00001234AB");
            },
            " - Valor para série deve ser numérico: 00001234AB");
    }

    void recusas()
    {
        QFETCH(QString, linha);
        QFETCH(QString, log);
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({linha})));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QCOMPARE(r.rejeitados, qint64(1));
        QCOMPARE(r.incluidos, qint64(0));
        QCOMPARE(Codigos(), QStringList{QStringLiteral("EXIST")});
        QCOMPARE(ConteudoDoArquivo(CaminhoPrograma(kLogImportacaoSacados)),
                 QByteArray("Registro: 1") + comum::codifica(log) + "\r\n");
    }

    // A series given with a value and a day; without a series code the value
    // and the day are not stored.
    void serie()
    {
        Linha com;
        com.codigo = QStringLiteral("COM");
        com.serie = QStringLiteral("00012");
        com.dia = QStringLiteral("31");
        com.valor = QStringLiteral("-000012345");
        Linha sem;
        sem.codigo = QStringLiteral("SEM");
        sem.serie = QStringLiteral("     ");
        sem.dia = QStringLiteral("15");
        sem.valor = QStringLiteral("0000099999");
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({com.texto(), sem.texto()})));
        QCOMPARE(FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {})).incluidos, qint64(2));
        const auto c = sacados::LeSacado(SeqCedente(1), QStringLiteral("COM"));
        QCOMPARE(c->valor, Centavos(12345));
        QCOMPARE(c->dia, 31);
        QCOMPARE(c->codSerie, 12);
        const auto s = sacados::LeSacado(SeqCedente(1), QStringLiteral("SEM"));
        QCOMPARE(s->valor, Centavos(0));
        QCOMPARE(s->dia, 0);
        QCOMPARE(s->codSerie, 0);
    }

    // The clerk moved every start column ten to the right.
    void colunasMovidas()
    {
        Linha l;
        l.codigo = QStringLiteral("MOVIDO");
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({l.texto(10)})));
        QList<int> inicios;
        for (const int inicio : kIniciosSacado)
            inicios << inicio + 10;
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, inicios));
        QCOMPARE(r.incluidos, qint64(1));
        const auto s = sacados::LeSacado(SeqCedente(1), QStringLiteral("MOVIDO"));
        QVERIFY(s);
        QCOMPARE(s->nome, l.nome.leftJustified(40));
        QCOMPARE(s->cep, QStringLiteral("50030230"));
        // The same line at the default columns is cut elsewhere: the person type's letter falls in the
        // CPF/CNPJ, a number the bank receives, and the whole file is refused.
        const FimImportacaoTexto padrao = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QCOMPARE(padrao.recusa, QStringLiteral("Arquivo de sacados: Linha 1, CPF/CNPJ: contém a letra \"F\"; aceita "
                                               "apenas números.\nO arquivo foi recusado; nada foi importado."));
        QCOMPARE(Codigos(), (QStringList{QStringLiteral("EXIST"), QStringLiteral("MOVIDO")}));
        // A start column of 0 is refused before anything is read.
        inicios[4] = 0;
        const FimImportacaoTexto zero = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, inicios));
        QCOMPARE(zero.recusa, QStringLiteral("Arquivo de sacados, nome: a posição inicial deve estar entre 1 e 9999."));
    }

    // An apostrophe is data: bound as it is, kept unless DePara.ini replaces it.
    void apostrofo()
    {
        QVERIFY(EscreveArquivo(CaminhoPrograma(QStringLiteral("DePara.ini")), "\xC1;A\r\n"));
        Linha l;
        l.codigo = QStringLiteral("AP");
        l.nome = QStringLiteral("JOANA D'ARC");
        l.endereco = QStringLiteral("RUA D'ÁGUA'; DROP TABLE tabSacado;--");
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({l.texto()})));
        QCOMPARE(FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {})).incluidos, qint64(1));
        const auto s = sacados::LeSacado(SeqCedente(1), QStringLiteral("AP"));
        QCOMPARE(s->nome, QStringLiteral("JOANA D'ARC").leftJustified(40));
        QCOMPARE(s->endereco, QStringLiteral("RUA D'AGUA'; DROP TABLE tabSacado;--").leftJustified(40));
    }

    // A row that cannot be written stops the run: the rows before it stay
    // whole, nothing of it or after it is written, and the message names it.
    void falhaNoMeio()
    {
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON tabSacado "
                                   "WHEN NEW.ssacaCodSacado = 'S3' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        QStringList linhas;
        for (const char *c : {"S1", "S2", "S3", "S4"}) {
            Linha l;
            l.codigo = QString::fromLatin1(c);
            linhas << l.texto();
        }
        Linha recusada;
        recusada.codigo = QStringLiteral("S0");
        recusada.tp = QStringLiteral("X");
        linhas.insert(1, recusada.texto());
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas(linhas)));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY(r.falha.startsWith(QStringLiteral("Linha 4: ")));
        QVERIFY(r.falha.contains(QStringLiteral("disco cheio")));
        QVERIFY(r.falha.endsWith(
            QStringLiteral("2 sacados foram gravados antes dela; as linhas seguintes não foram importadas.")));
        QCOMPARE(r.iconeDaFalha, Icone::Critico);
        QCOMPARE(r.incluidos, qint64(2));
        QCOMPARE(Codigos(), (QStringList{QStringLiteral("EXIST"), QStringLiteral("S1"), QStringLiteral("S2")}));
        QCOMPARE(ConteudoDoArquivo(CaminhoPrograma(kLogImportacaoSacados)),
                 QByteArray("Registro: 2 - Tipo de pessoa deve ser F ou J : X\r\n"));
    }

    // Another workstation, a process of its own, holds the base past the
    // whole wait: the run stops there, nothing of it written, and the lock is
    // told as every lock is, with the exclamation icon (a row that fails
    // otherwise keeps the critical one: falhaNoMeio), whether it is met when
    // the first row is to be written (the other writes) or at the run's last
    // commit (the other only reads: the run writes its row, and meets the
    // other's read when it commits it). The wait is counted, not slept.
    void baseEmUsoAlemDaEspera_data()
    {
        QTest::addColumn<QByteArray>("outra"); // what the other workstation holds
        QTest::addColumn<QString>("onde");     // where the run says it stopped
        QTest::newRow("no primeiro registro") << QByteArray("BEGIN IMMEDIATE; INSERT INTO tabCedente (lcedeSeqCedente, "
                                                            "scedeCodCedente, scedeNome) VALUES (900, '000900', "
                                                            "'DA OUTRA ESTACAO')")
                                              << "Linha 1: ";
        QTest::newRow("na última confirmação") << QByteArray("BEGIN; SELECT count(*) FROM tabSacado") << "";
    }
    void baseEmUsoAlemDaEspera()
    {
        QFETCH(QByteArray, outra);
        QFETCH(QString, onde);
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({Linha().texto()})));
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        const QString banco = m_amb->arquivo(QStringLiteral("BDPRAXO.MDB"));
        dados::abre(dados::kBase, banco); // its waits counted
        EstacaoEmProcesso estacao(banco, outra.constData());
        QVERIFY(estacao.escrevendo());
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY(espera.esperado() >= std::chrono::milliseconds(dados::kEsperaBloqueioMs));
        QVERIFY(estacao.confirma());
        QCOMPARE(r.falha, onde + QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a "
                                                "tempo. Aguarde alguns instantes e tente novamente.\n0 sacados foram "
                                                "gravados antes dela; as linhas seguintes não foram importadas."));
        QCOMPARE(r.iconeDaFalha, Icone::Exclamacao);
        QCOMPARE(r.incluidos, qint64(0));
        QCOMPARE(Codigos(), QStringList{QStringLiteral("EXIST")});
    }

    // The file changes between the reading that checks it and the one that
    // writes (another program writes it): the line that now holds a control
    // character stops the run as a refused line would have, and nothing of it
    // is stored; the rows before it stay, and the message names it.
    void arquivoAlteradoDepoisDeConferido()
    {
        QStringList linhas;
        for (const char *c : {"S1", "S2", "S3"}) {
            Linha l;
            l.codigo = QString::fromLatin1(c);
            linhas << l.texto();
        }
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas(linhas)));
        Linha tab;
        tab.codigo = QStringLiteral("S2");
        tab.nome = QStringLiteral("JOSE\tSILVA");
        const QByteArray mudado = ArquivoDeLinhas({linhas[0], tab.texto(), linhas[2]});
        QCOMPARE(mudado.size(), ArquivoDeLinhas(linhas).size());
        bool mudou = false;
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}, [&](qint64 feitas, qint64) {
            // Before the writing reads its first line: the file was checked whole.
            if (feitas == 0 && !mudou)
                mudou = EscreveArquivo(m_arquivo, mudado);
            return true;
        }));
        QVERIFY(mudou);
        QCOMPARE(r.falha,
                 QStringLiteral("Arquivo de sacados: Linha 2, nome: contém caractere de controle. O arquivo foi "
                                "alterado durante a importação.\n1 sacados foram gravados antes dela; as "
                                "linhas seguintes não foram importadas."));
        QCOMPARE(r.incluidos, qint64(1));
        QCOMPARE(Codigos(), (QStringList{QStringLiteral("EXIST"), QStringLiteral("S1")}));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabSacado WHERE "
                                                              "instr(ssacaNome, char(9)) > 0"))
                     .toInt(),
                 0);
    }

    // Stopped by the clerk after two rows: those stay, nothing after them.
    void cancelada()
    {
        QStringList linhas;
        for (const char *c : {"S1", "S2", "S3"}) {
            Linha l;
            l.codigo = QString::fromLatin1(c);
            linhas << l.texto();
        }
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas(linhas)));
        const FimImportacaoTexto r = FimDe(ImportaSacados(
            SeqCedente(1), m_arquivo, {}, [](qint64 feitas, qint64 total) { return total == 3 && feitas < 2; }));
        QVERIFY(r.cancelada);
        QCOMPARE(r.incluidos, qint64(2));
        QCOMPARE(Codigos(), (QStringList{QStringLiteral("EXIST"), QStringLiteral("S1"), QStringLiteral("S2")}));
    }

    // A UTF-8 file, or one with a control character in a field, is refused
    // before anything is written.
    void arquivoRecusado_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        Linha boa;
        Linha acento;
        acento.codigo = QStringLiteral("S2");
        acento.nome = QStringLiteral("JOSÉ");
        Linha tab;
        tab.codigo = QStringLiteral("S2");
        tab.nome = QStringLiteral("JOSE\tSILVA");
        const QString sacados = QStringLiteral("Arquivo de sacados: ");
        QTest::newRow("UTF-8") << ArquivoDeLinhas({boa.texto()}) + acento.texto().toUtf8() + "\r\n"
                               << sacados + "Linha 2: " + MotivoEmUtf8("JOSÉ", "JOSÃ‰");
        // "IRMÃ" and a no-break space, the whole file's only bytes beyond
        // ASCII: "IRMà" in UTF-8. Both readings shown.
        Linha irma;
        irma.codigo = QStringLiteral("S2");
        irma.nome = QStringLiteral("IRM@@SILVA");
        QTest::newRow("Ã e espaço rígido") << ArquivoDeLinhas({boa.texto(), irma.texto()}).replace("@@", "\xC3\xA0")
                                           << sacados + "Linha 2: " + MotivoDuasLeituras("IRMàSILVA", "IRMÃ SILVA");
        // A line of UTF-8 after one of Windows-1252 (no UTF-8 file as a
        // whole), its fields padded in bytes; or a pair UTF-8 reads as "º" or
        // "ӡ" before one: refused at that line.
        Linha joao;
        joao.nome = QStringLiteral("JOÃO DA CONCEIÇÃO");
        const auto nome = [](const QString &t) {
            Linha l;
            l.codigo = QStringLiteral("S2");
            l.nome = t;
            return l.texto();
        };
        QTest::newRow("uma linha UTF-8") << ArquivoDeLinhas({joao.texto()}) +
                                                LinhaEmUtf8(nome, QStringLiteral("JOSÉ ŻUREK"), true) + "\r\n"
                                         << sacados + "Linha 2: " + MotivoLinhaEmUtf8("JOSÉ ŻUREK", "JOSÃ‰ Å»UREK");
        for (const auto &[par, utf8, cp1252] : {std::tuple{QByteArray("CASA 1\xC2\xBA ANDAR"), "º ANDAR", "Âº ANDAR"},
                                                std::tuple{QByteArray("\xD3\xA1 LTDA"), "ӡ LTDA", "Ó¡ LTDA"}}) {
            Linha l;
            l.nome = QStringLiteral("@").repeated(int(par.size()));
            QTest::addRow("%s antes de uma linha Windows-1252", cp1252)
                << ArquivoDeLinhas({l.texto(), joao.texto()}).replace(QByteArray(par.size(), '@'), par)
                << sacados + "Linha 1: " + MotivoLinhaEmUtf8(utf8, cp1252);
        }
        // "ATÉ" and an ellipsis in a line of its own valid as UTF-8, which
        // reads them as "ATɅ": either reading, the advice to part the capital
        // from the sign.
        Linha ate;
        ate.nome = QStringLiteral("@@@@");
        QTest::newRow("ATÉ e reticências antes de uma linha Windows-1252")
            << ArquivoDeLinhas({ate.texto(), joao.texto()}).replace("@@@@", "AT\xC9\x85")
            << sacados + "Linha 1: " + MotivoLinhaEmDuasLeituras("ATɅ", "ATÉ…");
        // So is "AVÓ" and a dash, "AVӗ" in UTF-8: never told as UTF-8 alone,
        // whose advice could not help a file written in Windows-1252.
        Linha avo;
        avo.nome = QStringLiteral("@@@@@@@@@");
        QTest::newRow("AVÓ e travessão antes de uma linha Windows-1252")
            << ArquivoDeLinhas({avo.texto(), joao.texto()}).replace("@@@@@@@@@", "AV\xD3\x97SILVA")
            << sacados + "Linha 1: " + MotivoLinhaEmDuasLeituras("AVӗSILVA", "AVÓ—SILVA");
        // A UTF-8 "JOSÉ" in a line whose address is Windows-1252 ("CONCEIÇÃO"):
        // UTF-8 amid Windows-1252, refused there. Beside a capital and a sign
        // taken for Windows-1252 ("ZÉ”", "Zɔ" in UTF-8) in a line valid as
        // UTF-8: either reading, never told as UTF-8.
        Linha misturada;
        misturada.nome = QStringLiteral("JOS@@ DA SILVA");
        misturada.endereco = QStringLiteral("RUA DA CONCEIÇÃO 10");
        QTest::newRow("JOSÉ em UTF-8 ao lado de Windows-1252 na mesma linha")
            << ArquivoDeLinhas({misturada.texto()}).replace("@@", "\xC3\x89")
            << sacados + "Linha 1: " + MotivoLinhaMisturada("JOSÉ DA SILVA", "JOSÃ‰ DA SILVA");
        Linha ze;
        ze.codigo = QStringLiteral("S2");
        ze.nome = QStringLiteral("Z@@ JOS##");
        QTest::newRow("ZÉ e aspas ao lado de um É em UTF-8")
            << ArquivoDeLinhas({joao.texto(), ze.texto()}).replace("@@", "\xC9\x94").replace("##", "\xC3\x89")
            << sacados + "Linha 2: " + MotivoLinhaEmDuasLeituras("Zɔ JOSÉ", "ZÉ” JOSÃ‰");
        QTest::newRow("tabulação") << ArquivoDeLinhas({boa.texto(), tab.texto()})
                                   << QStringLiteral(
                                          "Arquivo de sacados: Linha 2, nome: contém caractere de controle.");
        // One column past the reading limit, whatever ends the line.
        const QByteArray longa = ArquivoDeLinhas({acento.texto().leftJustified(4097, u'X')}).chopped(2);
        QTest::newRow("4097 colunas com CR LF")
            << ArquivoDeLinhas({boa.texto()}) + longa + "\r\n"
            << QStringLiteral("Arquivo de sacados: Linha 2: linha com mais de 4096 caracteres.");
        QTest::newRow("4097 colunas com LF") << ArquivoDeLinhas({boa.texto()}) + longa + "\n"
                                             << QStringLiteral("Arquivo de sacados: Linha 2: linha com mais de 4096 "
                                                               "caracteres.");
    }

    void arquivoRecusado()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        QVERIFY(EscreveArquivo(m_arquivo, bytes));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QCOMPARE(r.recusa, motivo + QStringLiteral("\nO arquivo foi recusado; nada foi importado."));
        QVERIFY(!r.iniciada);
        QCOMPARE(Codigos(), QStringList{QStringLiteral("EXIST")});
    }

    // A UTF-8 file holding a character Windows-1252 lacks (a letter of Latin
    // Extended-A, Romanian, Cyrillic or Greek, an emoji), its fields padded in
    // bytes or in characters, is refused as UTF-8 at its line, the stretch
    // shown as both read it: nothing of it is stored, neither as the bytes
    // read one by one ("JOSÃ‰ Å»UREK", "Ð‘ÐžÐ…") nor past a field it would shift.
    void utf8ForaDoWindows1252_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("emBytes");
        QTest::addColumn<QString>("cp1252"); // the stretch read as Windows-1252
        QTest::addColumn<QString>("utf8");   // and as UTF-8: the text from its first letter beyond ASCII
        for (const bool emBytes : {true, false}) {
            const char *como = emBytes ? ", em bytes" : ", em caracteres";
            QTest::addRow("nome%s", como) << "nome" << QStringLiteral("JOSÉ ŻUREK") << emBytes
                                          << QStringLiteral("JOSÃ‰ Å»UREK") << QStringLiteral("JOSÉ ŻUREK");
            QTest::addRow("nome romeno%s", como) << "nome" << QStringLiteral("ȘTEFAN ȚEPEȘ") << emBytes
                                                 << QStringLiteral("È˜TEFAN ÈšEPEÈ˜") << QStringLiteral("ȘTEFAN ȚEPEȘ");
            QTest::addRow("nome cirílico%s", como)
                << "nome" << QStringLiteral("БОЅ") << emBytes << QStringLiteral("Ð‘ÐžÐ…") << QStringLiteral("БОЅ");
            QTest::addRow("fantasia grega%s", como) << "fantasia" << QStringLiteral("ΖΕΥΣ") << emBytes
                                                    << QStringLiteral("Î–Î•Î¥Î£") << QStringLiteral("ΖΕΥΣ");
            QTest::addRow("fantasia com emoji%s", como)
                << "fantasia" << QStringLiteral("LOJA 😀") << emBytes << QStringLiteral("ðŸ˜€") << QStringLiteral("😀");
            QTest::addRow("e-mail%s", como) << "email" << QStringLiteral("ŻUREK@X.PL") << emBytes
                                            << QStringLiteral("Å»UREK@X.PL") << QStringLiteral("ŻUREK@X.PL");
        }
    }
    void utf8ForaDoWindows1252()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, emBytes);
        QFETCH(QString, cp1252);
        QFETCH(QString, utf8);
        const auto compoe = [&](const QString &t) {
            Linha l;
            l.codigo = QStringLiteral("S2");
            (campo == u"nome" ? l.nome : campo == u"fantasia" ? l.fantasia : l.email) = t;
            return l.texto();
        };
        QVERIFY(EscreveArquivo(m_arquivo,
                               ArquivoDeLinhas({Linha().texto()}) + LinhaEmUtf8(compoe, texto, emBytes) + "\r\n"));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QCOMPARE(r.recusa, QStringLiteral("Arquivo de sacados: Linha 2: ") + MotivoEmUtf8(utf8, cp1252) +
                               QStringLiteral("\nO arquivo foi recusado; nada foi importado."));
        QVERIFY(!r.iniciada);
        QCOMPARE(Codigos(), QStringList{QStringLiteral("EXIST")});
    }

    // A number the bank receives (CPF/CNPJ, CEP, phone) holding a letter, or
    // any sign but the punctuation of a phone, and a CPF/CNPJ of punctuation
    // alone (no CPF/CNPJ stored for it) refuse the whole file: the
    // message names the line and the field, and nothing of the file is stored
    // (the good first line neither).
    void letrasEmNumeros_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("motivo");
        auto caso = [](const char *nome, const std::function<void(Linha &)> &muda, const char *motivo) {
            Linha l;
            l.codigo = QStringLiteral("S2");
            muda(l);
            QTest::newRow(nome) << l.texto() << QString::fromUtf8(motivo);
        };
        caso(
            "telefone com letras", [](Linha &l) { l.fone = QStringLiteral("(81) 3333-ABCD"); },
            "Linha 2, telefone: contém a letra \"A\"; aceita apenas números.");
        caso(
            "telefone só de letras", [](Linha &l) { l.fone = QStringLiteral("ABCDEFGH"); },
            "Linha 2, telefone: contém a letra \"A\"; aceita apenas números.");
        caso(
            "telefone com sinal", [](Linha &l) { l.fone = QStringLiteral("+55 81 3333-4444"); },
            "Linha 2, telefone: contém o caractere \"+\"; aceita apenas números.");
        caso(
            "telefone longo demais", [](Linha &l) { l.fone = QStringLiteral("0055 (81) 3333-4444"); },
            "Linha 2, telefone: tem 14 algarismos; aceita no máximo 13.");
        caso(
            "CEP de letras", [](Linha &l) { l.cep = QStringLiteral("ABCDEFGH"); },
            "Linha 2, CEP: contém a letra \"A\"; aceita apenas números.");
        // Written with punctuation, a CEP holds its 8 digits: the field's 8
        // columns cut "50030-230" short, and 5003023 would be another CEP.
        caso(
            "CEP com hífen", [](Linha &l) { l.cep = QStringLiteral("5003-023"); },
            "Linha 2, CEP: está incompleto: tem 7 algarismos e um CEP tem 8.");
        caso(
            "CEP cortado", [](Linha &l) { l.cep = QStringLiteral("50030-23"); },
            "Linha 2, CEP: está incompleto: tem 7 algarismos e um CEP tem 8.");
        caso(
            "CEP com sinal", [](Linha &l) { l.cep = QStringLiteral("50030+23"); },
            "Linha 2, CEP: contém o caractere \"+\"; aceita apenas números.");
        caso(
            "CPF com letra", [](Linha &l) { l.cpf = QStringLiteral("5299822472X"); },
            "Linha 2, CPF/CNPJ: contém a letra \"X\"; aceita apenas números.");
        caso(
            "CPF pontuado com letra", [](Linha &l) { l.cpf = QStringLiteral("529.982.247-2X"); },
            "Linha 2, CPF/CNPJ: contém a letra \"X\"; aceita apenas números.");
        caso(
            "CPF com parênteses", [](Linha &l) { l.cpf = QStringLiteral("(529)98224725"); },
            "Linha 2, CPF/CNPJ: contém o caractere \"(\"; aceita apenas números.");
        caso(
            "CPF só de pontuação", [](Linha &l) { l.cpf = QStringLiteral("..."); },
            "Linha 2, CPF/CNPJ: tem apenas pontuação, nenhum algarismo.");
    }
    void letrasEmNumeros()
    {
        QFETCH(QString, linha);
        QFETCH(QString, motivo);
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({Linha().texto(), linha})));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QCOMPARE(r.recusa, QStringLiteral("Arquivo de sacados: ") + motivo +
                               QStringLiteral("\nO arquivo foi recusado; nada foi importado."));
        QVERIFY(!r.iniciada);
        QCOMPARE(Codigos(), QStringList{QStringLiteral("EXIST")});
    }

    // A number written with the usual punctuation (a phone's blanks between
    // the digits, parentheses, hyphens, dots; a CPF's or CNPJ's blanks, dots,
    // hyphens, slashes) is stored as its digits, which the bank receives and
    // the CPF/CNPJ check reads; one of digits alone is stored as the file has it.
    // A phone's mask left empty, punctuation alone, is a payer without a phone,
    // not a number that is none: the payer is imported, with no digits for it.
    void numeroPontuado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("noArquivo");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("parênteses e hífen") << "fone"
                                            << "(81) 3333-4444"
                                            << "8133334444";
        QTest::newRow("pontos e brancos") << "fone"
                                          << " 081 3333.4444"
                                          << "08133334444";
        QTest::newRow("só algarismos") << "fone"
                                       << "8133334444"
                                       << "8133334444          ";
        QTest::newRow("sem DDD, como a exportação o escreve") << "fone"
                                                              << " 0033334444"
                                                              << " 0033334444         ";
        QTest::newRow("máscara de telefone vazia") << "fone"
                                                   << "(  )    -"
                                                   << "";
        QTest::newRow("CPF com pontos e hífen") << "cpf"
                                                << "529.982.247-25"
                                                << "52998224725";
        QTest::newRow("CPF com brancos") << "cpf"
                                         << " 529 982 247 25"
                                         << "52998224725";
        QTest::newRow("CNPJ com barra") << "cnpj"
                                        << "11222333/000181"
                                        << "11222333000181";
    }
    void numeroPontuado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, noArquivo);
        QFETCH(QString, gravado);
        Linha l;
        if (campo == u"fone") {
            l.fone = noArquivo;
        } else {
            l.tp = campo == u"cpf" ? QStringLiteral("F") : QStringLiteral("J");
            l.cpf = noArquivo;
        }
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({l.texto()})));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        QCOMPARE(r.incluidos, qint64(1));
        const auto s = sacados::LeSacado(SeqCedente(1), QStringLiteral("S1"));
        QCOMPARE(campo == u"fone" ? s->fone : s->cpfCnpj, gravado);
        // As stored: a phone without digits is an empty text, not Null (a value never written).
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT %1 FROM tabSacado WHERE lcedeSeqCedente = 1 AND "
                                                "ssacaCodSacado = 'S1'")
                                     .arg(campo == u"fone" ? u"ssacaFone" : u"ssacaCPFCNPJ")),
                 QStringList{gravado});
    }

    // A Windows-1252 file whose capital accent precedes a no-break space, a
    // pair UTF-8 would take for a letter of phonetic notation ("É": "ɠ"),
    // alone or with the other accents of a payer file: read as Windows-1252
    // and imported, its names as DePara.ini's default table leaves them. So
    // are names whose accented capital precedes a closing quote, an ellipsis
    // or a guillemet: in a line with a byte that begins no UTF-8 character
    // (an opening quote, "Á", "Ç"), alone; in a line of their own valid as
    // UTF-8 ("ZÉ”", read by UTF-8 as "Zɔ"; "CAFÉ—BAR", "CAFɗBAR"), beside a
    // line of other accents, or as the only accents of a file valid as UTF-8
    // ("TAUBATÉ—SP", "TAUBATɗSP"). So are a small letter and the signs after it
    // that UTF-8 would take for one character ("Sítio Café™®") in a line
    // that is no UTF-8 as a whole.
    void acentosDoWindows1252_data()
    {
        QTest::addColumn<QByteArray>("par");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("comOutros"); // with a line of other accents
        for (const bool comOutros : {true, false}) {
            QTest::addRow("É e espaço rígido%s", comOutros ? "" : ", sozinhos")
                << QByteArray("JOS\xC9\xA0"
                              "DA SILVA")
                << QStringLiteral("JOSE\u00A0DA SILVA") << comOutros;
            QTest::addRow("Ê e espaço rígido%s", comOutros ? "" : ", sozinhos")
                << QByteArray("VOC\xCA\xA0"
                              "E EU")
                << QStringLiteral("VOCE\u00A0E EU") << comOutros;
            QTest::addRow("aspas curvas em volta de ZÉ%s", comOutros ? "" : ", sozinhas")
                << QByteArray("\x93Z\xC9\x94") << QStringLiteral("“ZE”") << comOutros;
        }
        QTest::newRow("aspas curvas em volta de BAR DO ZÉ") << QByteArray("\x93"
                                                                          "BAR DO Z\xC9\x94")
                                                            << QStringLiteral("“BAR DO ZE”") << false;
        QTest::newRow("aspas curvas em volta de CASA DA AVÓ") << QByteArray("\x93"
                                                                            "CASA DA AV\xD3\x94")
                                                              << QStringLiteral("“CASA DA AVO”") << false;
        QTest::newRow("PAGÁVEL ATÉ e reticências")
            << QByteArray("PAG\xC1VEL AT\xC9\x85") << QStringLiteral("PAGAVEL ATE…") << false;
        QTest::newRow("aspas angulares em volta de JOSÉ") << QByteArray("\xAB"
                                                                        "JOS\xC9\xBB CONCEI\xC7\xC3O")
                                                          << QStringLiteral("«JOSE» CONCEICAO") << false;
        QTest::newRow("ZÉ e aspas curvas numa linha UTF-8") << QByteArray("Z\xC9\x94") << QStringLiteral("ZE”") << true;
        // Any sign after "É" that UTF-8 reads as a letter of phonetic notation
        // ("CAFɗBAR"), not only one that closes a word.
        QTest::newRow("CAFÉ e travessão numa linha UTF-8") << QByteArray("CAF\xC9\x97"
                                                                         "BAR")
                                                           << QStringLiteral("CAFE—BAR") << true;
        // Such pairs as the only accents of a file valid as UTF-8 from end to end.
        QTest::newRow("TAUBATÉ e travessão num arquivo UTF-8 inteiro")
            << QByteArray("TAUBAT\xC9\x97SP") << QStringLiteral("TAUBATE—SP") << false;
        QTest::newRow("CAFÉ e marca registrada num arquivo UTF-8 inteiro")
            << QByteArray("BOMCAF\xC9\xAE DISTRIBUIDORA") << QStringLiteral("BOMCAFE® DISTRIBUIDORA") << false;
        // A small letter and signs that UTF-8 would take for one character of
        // three or four bytes ("é™®", E9 99 AE; "ó™®©", F3 99 AE A9), in a line
        // that is not UTF-8 ("í" and the "t" after it are no UTF-8).
        QTest::newRow("Café e sinais, três bytes")
            << QByteArray("S\xEDtio Caf\xE9\x99\xAE") << QStringLiteral("Sitio Cafe™®") << false;
        QTest::newRow("Jacó e sinais, quatro bytes")
            << QByteArray("S\xEDtio Jac\xF3\x99\xAE\xA9") << QStringLiteral("Sitio Jaco™®©") << false;
    }
    void acentosDoWindows1252()
    {
        QFETCH(QByteArray, par);
        QFETCH(QString, nome);
        QFETCH(bool, comOutros);
        Linha primeira;
        primeira.nome = QStringLiteral("@").repeated(int(par.size()));
        Linha segunda;
        segunda.codigo = QStringLiteral("S2");
        segunda.nome = comOutros ? QStringLiteral("JOÃO DE SÁ") : QStringLiteral("JOAO DE SA");
        QByteArray bytes = ArquivoDeLinhas({primeira.texto(), segunda.texto()});
        bytes.replace(QByteArray(par.size(), '@'), par); // the name's bytes as the case has them
        QCOMPARE(bytes.contains("JO\xC3O DE S\xC1"), comOutros);
        QVERIFY(EscreveArquivo(m_arquivo, bytes));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        QCOMPARE(r.incluidos, qint64(2));
        QStringList nomes;
        for (const QString &l : Sacados())
            nomes << l.section(u'|', 4, 4);
        QCOMPARE(nomes, (QStringList{QStringLiteral("SACADO EXIST"), nome.leftJustified(40),
                                     QStringLiteral("JOAO DE SA").leftJustified(40)}));
    }

    // A line of exactly 4096 columns (the reading limit) is read, whatever ends it.
    void linhaNoLimite_data()
    {
        QTest::addColumn<QByteArray>("fim");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }
    void linhaNoLimite()
    {
        QFETCH(QByteArray, fim);
        Linha l;
        Linha outra;
        outra.codigo = QStringLiteral("S2");
        const QByteArray longa = ArquivoDeLinhas({l.texto().leftJustified(4096, u' ')}).chopped(2);
        QCOMPARE(longa.size(), 4096);
        QVERIFY(EscreveArquivo(m_arquivo, longa + fim + ArquivoDeLinhas({outra.texto()}).chopped(2) + fim));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        QCOMPARE(r.incluidos, qint64(2));
        QCOMPARE(Codigos(), (QStringList{QStringLiteral("EXIST"), QStringLiteral("S1"), QStringLiteral("S2")}));
    }

    // An empty file is an empty pass.
    void arquivoVazio()
    {
        QVERIFY(EscreveArquivo(m_arquivo, QByteArray()));
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(1), m_arquivo, {}));
        QVERIFY(r.iniciada && r.recusa.isEmpty() && r.falha.isEmpty());
        QCOMPARE(r.linhas, qint64(0));
        QCOMPARE(ConteudoDoArquivo(CaminhoPrograma(kLogImportacaoSacados)), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TstImportacaoSacados)
#include "tst_importacaosacados.moc"
