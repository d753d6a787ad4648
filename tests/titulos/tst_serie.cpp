// Series generation: the checks of a run, the payer selection, the titles'
// numbers, dates and amounts, the review path and a run that stops.
#include "support/AmbienteNucleo.h"
#include "support/OutraEstacao.h"
#include "support/ValoresGuardados.h"
#include "titulos/BaseTitulos.h"
#include "titulos/DatasCarne.h"
#include "titulos/Serie.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::titulos;

namespace {

// Registers a payer in the cedente's base with a series code, a due day and an amount. Revisao
// passes a CPF made of zeros, which the review marks as having no CPF/CNPJ.
void sacadoDaSerie(SeqCedente seq, const QString &codigo, int codSerie, int dia, Centavos valor,
                   const QString &cpf = "52998224725")
{
    Base().noCedente(seq).sacado(codigo, "SACADO " + codigo, [&](sacados::Sacado &s) {
        s.endereco = "RUA A";
        s.cpfCnpj = cpf;
        s.codSerie = codSerie;
        s.dia = dia;
        s.valor = valor;
    });
}

// The run as the window reads it.
FichaSerie ficha(const DadosSerie &d) { return LeFichaSerie(d).ficha; }

// Keeps the list's order, so the comparisons check the order of the selection as well as its
// members.
QStringList codigos(const QList<sacados::Sacado> &l)
{
    QStringList r;
    for (const auto &s : l)
        r << s.codigo;
    return r;
}

} // namespace

class TstSerie : public QObject {
    Q_OBJECT
private slots:
    // The checks of a run in their order: the message, the notice shown before
    // it, the field the focus goes to, and whether the past month was asked.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("seu");
        QTest::addColumn<QString>("mesAno");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("foco");
        QTest::addColumn<bool>("perguntou");
        // The focus is kept in the data table as the int of a CampoSerie value.
        const int nenhum = int(CampoSerie::Nenhum), cod = int(CampoSerie::CodSerie), seu = int(CampoSerie::SeuNumero),
                  mes = int(CampoSerie::MesAno);
        // The same message covers four different faults: 31 April, month 13, a half-typed year and
        // a day that is not a number.
        const QString invalido = QStringLiteral("Campo mês/ano inválido!");
        // A tab in the seu número is reported by the control-character rule before any other
        // check, with the focus on that box.
        QTest::newRow("seu número colado")
            << "1"
            << ""
            << "A\tB"
            << "02/2027" << true << kRegraControleSerie
            << "O campo Seu Número contém um caractere de controle (tabulação), que não pode ser gravado. "
               "Apague-o e grave novamente."
            << "" << seu << false;
        // A line break in the day is reported too, but no box receives the focus.
        QTest::newRow("dia colado") << "1"
                                    << "1\n"
                                    << "AB"
                                    << "02/2027" << true << kRegraControleSerie
                                    << "O campo Dia contém um caractere de controle (quebra de linha), que não pode "
                                       "ser gravado. Apague-o e grave novamente."
                                    << "" << nenhum << false;
        // No code, day or value filter gives rule 1 with the focus on the code.
        QTest::newRow("sem filtro") << ""
                                    << ""
                                    << "AB"
                                    << "02/2027" << true << 1
                                    << "Um dos campos código, dia e valor deve ser preenchido!"
                                    << "" << cod << false;
        // A seu número made only of blanks counts as empty.
        QTest::newRow("sem seu número") << "1"
                                        << ""
                                        << "  "
                                        << "02/2027" << true << 2 << "Campo seu número deve ser preenchido!"
                                        << "" << seu << false;
        // "__/____" is the untouched month mask, so it counts as not filled in.
        QTest::newRow("sem mês") << "1"
                                 << ""
                                 << "AB"
                                 << "__/____" << true << 3 << "Campo mês/ano deve ser preenchido!"
                                 << "" << mes << false;
        // April has 30 days, so day 31 with 04/2027 is invalid.
        QTest::newRow("31 de abril") << ""
                                     << "31"
                                     << "AB"
                                     << "04/2027" << true << 4 << invalido << "" << mes << false;
        QTest::newRow("mês 13") << "1"
                                << ""
                                << "AB"
                                << "13/2027" << true << 4 << invalido << "" << mes << false;
        QTest::newRow("ano pela metade") << "1"
                                         << ""
                                         << "AB"
                                         << "02/202_" << true << 4 << invalido << "" << mes << false;
        QTest::newRow("dia sem número") << ""
                                        << "1 2"
                                        << "AB"
                                        << "02/2027" << true << 4 << invalido << "" << mes << false;
        // 12/2006 is refused by rule 5, and the notice names the limit, 12/12/2006, before the
        // message is shown.
        QTest::newRow("vinte anos atrás")
            << "1"
            << ""
            << "AB"
            << "12/2006" << true << 5 << invalido << "A data deve ser superior a 12/12/2006!" << mes << false;
        // Day 10 of 11/2026 is before today, so the past-month question is asked. Answering no
        // gives rule 6, with no message and the focus on the month.
        QTest::newRow("dia no passado, não") << ""
                                             << "10"
                                             << "AB"
                                             << "11/2026" << false << 6 << ""
                                             << "" << mes << true;
        QTest::newRow("dia no passado, sim") << ""
                                             << "10"
                                             << "AB"
                                             << "11/2026" << true << 0 << ""
                                             << "" << nenhum << true;
        // Without a day filter, the same month 11/2026 passes without the question.
        QTest::newRow("mês passado sem dia") << "1"
                                             << ""
                                             << "AB"
                                             << "11/2026" << true << 0 << ""
                                             << "" << nenhum << false;
    }
    void verificacoes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, dia);
        QFETCH(QString, seu);
        QFETCH(QString, mesAno);
        QFETCH(bool, resposta);
        QFETCH(int, regra);
        QFETCH(QString, mensagem);
        QFETCH(QString, aviso);
        QFETCH(int, foco);
        QFETCH(bool, perguntou);
        AmbienteNucleo amb;
        // The value filter is empty and the update is "x", which cannot be read.
        const DadosSerie d{codigo, dia, QString(), seu, QStringLiteral("x"), mesAno, true};
        Respostas respostas;
        auto v = Verifica(d, respostas, Hoje());
        bool perguntado = false;
        // At most one question may come back, on the month box, with no boxes rewritten yet. After
        // the answer, a second run must ask nothing more.
        if (!v.perguntas().isEmpty()) {
            QCOMPARE(v.perguntas().size(), 1);
            const Pergunta<CampoSerie> p = v.perguntas().first();
            perguntado = p.texto == QStringLiteral("Confirma mês\\ano inferior a data de hoje?");
            QCOMPARE(p.campo, CampoSerie::MesAno);
            QVERIFY(v.padroes().isEmpty());
            respostas.responde(p, resposta);
            v = Verifica(d, respostas, Hoje());
            QVERIFY(v.perguntas().isEmpty());
        }
        const Recusa<CampoSerie> *r = v.recusa();
        QCOMPARE(perguntado, perguntou);
        // No refusal counts as rule 0, with empty texts and the focus on Nenhum.
        QCOMPARE(r ? r->regra : 0, regra);
        QCOMPARE(r ? r->mensagem : QString(), mensagem);
        QCOMPARE(r ? r->aviso : QString(), aviso);
        QCOMPARE(int(r ? r->campo : CampoSerie::Nenhum), foco);
        // Only refusals that carry a message are checked for the information icon, because rule 6
        // has no message.
        if (r && !mensagem.isEmpty())
            QCOMPARE(r->icone, Icone::Informacao);
        // The run is done only when no message was produced and the question, if asked, was
        // answered yes.
        QCOMPARE(v.foiFeito(), mensagem.isEmpty() && resposta);
        if (v.foiFeito()) {
            // The unreadable update "x" ends up as a zero percentage.
            QCOMPARE(v.resultado()->atualizacao, CaixaLida<Percentual>::lida(Percentual()));
            QCOMPARE(v.resultado()->seuNumero, seu.trimmed());
        }
    }

    // A value filter that cannot be read is refused by the read, before the
    // rules, with the focus on its box: the run never reaches the selection.
    void valorIlegivel()
    {
        AmbienteNucleo amb;
        // With or without a seu número, the unreadable value comes first, so an empty seu número
        // does not bring rule 2.
        for (const QString &seu : {QStringLiteral("AB"), QString()}) {
            const auto v = Verifica({"", "", "1,2,3", seu, "0", "02/2027", true}, Respostas(), Hoje());
            QVERIFY(v.recusa());
            QCOMPARE(v.recusa()->regra, kRegraLeituraSerie);
            QCOMPARE(v.recusa()->mensagem, QStringLiteral("Valor inválido: \"1,2,3\"."));
            QCOMPARE(v.recusa()->campo, CampoSerie::Valor);
            QCOMPARE(v.recusa()->icone, Icone::Informacao);
        }
        // a control character is named first
        const auto v = Verifica({"", "", "1\t2", "AB", "0", "02/2027", true}, Respostas(), Hoje());
        // "1\t2" is no more readable than "1,2,3", yet the control-character rule wins.
        QCOMPARE(v.recusa()->regra, kRegraControleSerie);
    }

    // The boxes the rules rewrite: the base without its blanks once the filters
    // passed, an unreadable update 0 once the month was typed.
    void padroes()
    {
        // Today is passed in directly, so this slot needs no AmbienteNucleo.
        const QDate hoje(2026, 12, 12);
        const auto padroes = [&](const DadosSerie &d) {
            const auto v = Verifica(d, Respostas(), hoje);
            return v.padroes();
        };
        using P = QList<std::pair<CampoSerie, QString>>;
        // With no filter, rule 1 refuses before any box is rewritten.
        QCOMPARE(padroes({"", "", "", " AB ", "x", "02/2027", true}), P{});
        // With the month not typed, only the trimmed seu número is rewritten and the update is
        // left alone.
        QCOMPARE(padroes({"1", "", "", " AB ", "x", "__/____", true}), (P{{CampoSerie::SeuNumero, "AB"}}));
        // A blank update is rewritten as "0" once the month was typed.
        QCOMPARE(padroes({"1", "", "", " AB ", " ", "02/2027", true}),
                 (P{{CampoSerie::SeuNumero, "AB"}, {CampoSerie::Atualizacao, "0"}}));
        // A readable update stays as typed.
        QCOMPARE(padroes({"1", "", "", "AB", "2,5", "02/2027", true}), (P{{CampoSerie::SeuNumero, "AB"}}));
        const auto lida = Verifica({"1", "", "", "AB", "2,5", "02/2027", true}, Respostas(), hoje);
        // "2,5" is read with a decimal comma as 250 hundredths, which is 2.5%.
        QCOMPARE(lida.resultado()->atualizacao.valor, Percentual::deCentesimos(250));
    }

    void selecao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // P1 has series 1, day 31 and 100.00; P2 has series 1, day 30 and 150.00; P3 has series 2,
        // day 10 and 150.00. P4 matches P2 but belongs to cedente 4.
        sacadoDaSerie(seq, "P1", 1, 31, Centavos(10000));
        sacadoDaSerie(seq, "P2", 1, 30, Centavos(15000));
        sacadoDaSerie(seq, "P3", 2, 10, Centavos(15000));
        sacadoDaSerie(SeqCedente(4), "P4", 1, 30, Centavos(15000));
        // The value "150,00" matches P2 and P3 across series and leaves out P4, which has another
        // cedente.
        QCOMPARE(codigos(SelecionaSacados(seq, ficha({"", "", "150,00", "AB", "0", "02/2027", true}))),
                 (QStringList{"P2", "P3"}));
        QCOMPARE(codigos(SelecionaSacados(seq, ficha({"1", "", "", "AB", "0", "02/2027", true}))),
                 (QStringList{"P1", "P2"}));
        // Code, day and value together narrow the selection to P2.
        QCOMPARE(codigos(SelecionaSacados(seq, ficha({"1", "30", "150", "AB", "0", "02/2027", true}))),
                 QStringList{"P2"});
        // 150.50 matches no payer's amount.
        QCOMPARE(codigos(SelecionaSacados(seq, ficha({"", "", "150,5", "AB", "0", "02/2027", true}))), QStringList{});
        // A value that cannot be read selects nobody: the run stops there.
        try {
            SelecionaSacados(seq, ficha({"", "", "1,2,3", "AB", "0", "02/2027", true}));
            QFAIL("an unreadable value selected payers");
        } catch (const Erro &e) {
            QCOMPARE(e.descricao(), QStringLiteral("Valor inválido: \"1,2,3\"."));
        }
    }

    void vencimentos()
    {
        // A day past the month's end moves to the 1st of the next month when the last argument is
        // true, and is clamped to the month's last day when it is false. For example, 31 April
        // gives 1 May or 30 April.
        QCOMPARE(titulos::VencimentoSerie(31, 4, 2024, true), QDate(2024, 5, 1));
        QCOMPARE(titulos::VencimentoSerie(31, 4, 2024, false), QDate(2024, 4, 30));
        QCOMPARE(titulos::VencimentoSerie(30, 2, 2024, true), QDate(2024, 3, 1));
        // 2024 is a leap year, so the clamp gives 29 February; in 2023 it gives 28 February.
        QCOMPARE(titulos::VencimentoSerie(30, 2, 2024, false), QDate(2024, 2, 29));
        QCOMPARE(titulos::VencimentoSerie(30, 2, 2023, false), QDate(2023, 2, 28));
        QCOMPARE(titulos::VencimentoSerie(5, 3, 2024, true), QDate(2024, 3, 5));
        // Day 45 gives an invalid date whatever the flag.
        QVERIFY(!titulos::VencimentoSerie(45, 3, 2024, true).isValid());
    }

    void geracao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // entrega 2 is stored as yTituTpFEnt 2; juros is 100 hundredths, that is 1%.
        const SeqCedente seq = cedenteComParametros([](cedentes::ParametrosCedente &p) {
            p.entrega = 2;
            p.juros = Percentual::deCentesimos(100);
        });
        sacadoDaSerie(seq, "P1", 1, 31, Centavos(10000));
        sacadoDaSerie(seq, "P2", 1, 30, Centavos(15000));
        // ABS002 is already taken by P9's title, so the run must skip it.
        Base().noCedente(seq).tituloNu("ABS002", "P9");
        // The update is 10% and the last flag is false, so day 31 of February is clamped.
        const FichaSerie d = ficha({"1", "", "", "AB", "10", "02/2027", false});
        QList<int> progresso;
        const auto gerada = GeraTitulos(seq, {"P1", "P2"}, d, [&](int i, int n) { progresso << i << n; });
        QVERIFY(gerada.foiFeito());
        QVERIFY(gerada.avisos().isEmpty());
        const QList<TituloGerado> g = *gerada.resultado();
        // The callback receives the index and the total after each title: (1,2) and then (2,2).
        QCOMPARE(progresso, (QList<int>{1, 2, 2, 2}));
        QCOMPARE(g.size(), 2);
        // The second payer's number is taken: the lowest free one of the base.
        QCOMPARE(g[0].seuNumero, QStringLiteral("ABS001"));
        QCOMPARE(g[1].seuNumero, QStringLiteral("ABS003"));
        // Day 31 in 02/2027 with the flag false gives 28 February 2027.
        QCOMPARE(g[0].vencimento, QDate(2027, 2, 28));
        // 15000 plus 10% is 16500 for P2; P1's 10000 becomes the 11000 checked below.
        QCOMPARE(g[1].valor, Centavos(16500));

        const QSqlRecord t = *dados::registro(dados::base(), "SELECT * FROM tabTitulos WHERE stituNumDoc = 'ABS001'");
        // The three discount dates fall 10, 5 and 0 days before the 28 February due date, and the
        // fine date is the day after it.
        const QVariantMap esperado{{"ssacaCodSacado", "P1"},
                                   {"ttituDtVcto", "2027-02-28"},
                                   {"ttituDtDoc", "2026-12-12"},
                                   {"stituEspecie", "02"},
                                   {"btituAceite", 1},
                                   {"ttituDtProc", "2026-12-12"},
                                   {"stituNossoNum", "0"},
                                   {"ytituTpCart", 1},
                                   {"stituMoeda", "09"},
                                   {"dtituQtdMoeda", 0.0},
                                   {"ttituDtDesc", "2027-02-18"},
                                   {"ttituDtDesc2", "2027-02-23"},
                                   {"ttituDtDesc3", "2027-02-28"},
                                   {"ttituDtMulta", "2027-03-01"},
                                   {"btituProtDev", 0},
                                   {"ytituPzProtDev", 30},
                                   {"stituMensRec1", "REC 1"},
                                   {"stituMensRec4", "REC 4"},
                                   {"stituFicComp1", " FICHA 1 "},
                                   {"stituFicComp2", "FICHA 2"},
                                   {"stituNomeAval", " "},
                                   {"btituTpAval", 0},
                                   {"stituCPFCNPJAval", " "},
                                   {"btituFlagImp", 1},
                                   {"btituTpBloq", 1},
                                   {"yTituTpFEnt", 2},
                                   {"modelo", "02"},
                                   {"itituTotParc", 0},
                                   {"stituCodRem", "01"},
                                   {"itituOpcVcto", 1},
                                   {"stituCodRet", "02"},
                                   {"ytituImpressao", 0},
                                   {"btituFlagRem", 0},
                                   {"btituFlagRet", 0}};
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QVERIFY2(t.value(it.key()) == it.value(), qPrintable(it.key() + " = " + t.value(it.key()).toString()));
        QCOMPARE(ValoresDiferentes(t, {{"dtituValDoc", Centavos(11000)},
                                       {"dtituValDesc", Centavos(200)},
                                       {"dtituValDesc2", Centavos(100)},
                                       {"dtituValDesc3", Centavos(0)},
                                       {"dtituValMulta", Centavos(200)},
                                       {"dtituValJuros", Centavos(100)},
                                       {"dtituValAbat", Centavos(0)},
                                       {"dtituAcres", Centavos(0)}}),
                 QStringList());
        // A title from a series has no remittance number yet.
        QVERIFY(t.value("stituNumRem").isNull());
        // The last seu número of the parameters is not touched; one activity row per title.
        QCOMPARE(dados::escalar(dados::base(), "SELECT spaceUltSeuNum FROM tabParCedente WHERE lcedeSeqCedente = 3")
                     .toString(),
                 QStringLiteral("00000000041"));
        // Each activity reads as its code, then '|', then the text with the seu número appended
        // and no separator.
        QCOMPARE(atividadesComTexto(), (QStringList{"60|Geração por sérieABS001", "60|Geração por sérieABS003"}));
    }

    // The titles are committed when the activity log is held by another
    // workstation: the run is done, its titles are given back, and a warning
    // says that they were kept and the log was not written.
    void registroDeAtividadesOcupado()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        sacadoDaSerie(seq, "P1", 1, 10, Centavos(10000));
        sacadoDaSerie(seq, "P2", 1, 12, Centavos(10000));
        // A second connection to the main database file holds an exclusive lock, and busy_timeout
        // of 20 ms makes this connection give up quickly instead of waiting.
        OutraEstacao outra(dados::principal().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::principal(), QStringLiteral("PRAGMA busy_timeout = 20"));
        const auto g = GeraTitulos(seq, {"P1", "P2"}, ficha({"1", "", "", "AB", "0", "02/2027", true}));
        QCOMPARE(g.resultado()->size(), 2);
        // The two titles take the consecutive numbers ABS001 and ABS002 even though the log could
        // not be written.
        QCOMPARE(seusNumeros(seq), (QStringList{"ABS001", "ABS002"}));
        QCOMPARE(g.avisos().size(), 1);
        QCOMPARE(g.avisos()[0].icone, Icone::Exclamacao);
        QCOMPARE(g.avisos()[0].texto,
                 QStringLiteral("Os 2 títulos da série foram gravados. Não repita a operação.\rO registro de "
                                "atividades ficou sem as 2 linhas desta operação: ") +
                     kRegistroEmUsoPorOutra);
        outra.executa(QStringLiteral("ROLLBACK"));
        // Even after the other connection releases the lock, the log stays empty.
        QVERIFY(atividadesComTexto().isEmpty());
    }

    void execucaoQueParaNaoDeixaTitulos()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        sacadoDaSerie(seq, "P1", 1, 10, Centavos(10000));
        // Day 45 makes P2's due date invalid in any month.
        sacadoDaSerie(seq, "P2", 1, 45, Centavos(10000)); // a day no month has
        sacadoDaSerie(seq, "P3", 1, 10, Centavos(10000));
        // The run stops at the second payer, so P1's ABS001 is not kept either: no titles and no
        // activity rows remain.
        const auto g = GeraTitulos(seq, {"P1", "P2", "P3"}, ficha({"1", "", "", "AB", "0", "02/2027", true}));
        // The error's box, then the title it stopped at.
        QVERIFY(g.recusa());
        QCOMPARE(g.recusa()->mensagem,
                 QStringLiteral("Houve erro ao gravar o título: ABS002!\rNenhum título foi gravado."));
        QCOMPARE(g.recusa()->icone, Icone::Informacao);
        QCOMPARE(g.avisos().size(), 1);
        QCOMPARE(g.avisos()[0].icone, Icone::Critico);
        QCOMPARE(g.avisos()[0].texto, QStringLiteral("Erro não previsto! Rotina: Grava_dados frmseriada\r"
                                                     "Caso o problema persista, entre em contato com a área de "
                                                     "suporte ao sistema. \r13 - Data de vencimento inválida: dia "
                                                     "45 de 02/2027."));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        QVERIFY(atividadesComTexto().isEmpty());
        // A payer gone before its number was chosen: the message names its code.
        const auto semSacado = GeraTitulos(seq, {"P1", "P8"}, ficha({"1", "", "", "AB", "0", "02/2027", true}));
        QCOMPARE(semSacado.recusa()->mensagem,
                 QStringLiteral("Houve erro ao gravar o título: P8!\rNenhum título foi gravado."));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        // Without parameters nothing starts.
        dados::exec(dados::base(), "DELETE FROM tabParCedente WHERE lcedeSeqCedente = 3");
        // With the cedente's parameters deleted, the run fails before generating anything.
        QVERIFY(GeraTitulos(seq, {"P1"}, ficha({"1", "", "", "AB", "0", "02/2027", true})).falha());
    }

    void revisao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        sacadoDaSerie(seq, "P1", 1, 10, Centavos(10000));
        // A CPF made of zeros marks P2 as having no CPF/CNPJ in the review.
        sacadoDaSerie(seq, "P2", 1, 10, Centavos(10000), "00000000000");
        sacadoDaSerie(seq, "P3", 1, 10, Centavos(10000));
        const FichaSerie d = ficha({"1", "", "", "AB", "0", "02/2027", true});
        // The review lines number the seu número by the payer's position in the selection: AB1,
        // AB2, AB3.
        const auto linhas = LinhasRevisao(SelecionaSacados(seq, d), d);
        QStringList vistas;
        for (const auto &l : linhas)
            vistas << QStringLiteral("%1 %2 %3").arg(l.codigo, l.seuNumero).arg(l.semCpfCnpj);
        QCOMPARE(vistas, (QStringList{"P1 AB1 0", "P2 AB2 1", "P3 AB3 0"}));
        // Confirmed: the payers with a CPF/CNPJ, numbered by their own count.
        const QStringList confirmados = ConfirmadosDaRevisao(linhas);
        QCOMPARE(confirmados, (QStringList{"P1", "P3"}));
        const auto g = GeraTitulos(seq, confirmados, d);
        // The two confirmed payers receive consecutive numbers, so P3 takes ABS002 rather than the
        // ABS003 its review position suggests.
        QCOMPARE(seusNumeros(seq), (QStringList{"ABS001", "ABS002"}));
        QCOMPARE((*g.resultado())[1].codSacado, QStringLiteral("P3"));
    }
};

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(TstSerie)
#include "tst_serie.moc"
