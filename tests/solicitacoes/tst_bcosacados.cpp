// Payer banks and their members: the bank save, the member movements and their
// state machine, the all-or-nothing exclusion, the pick list's hand-back, and the
// register window driven from its menu entry.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "remessa/GeracaoRemessa.h"
#include "sacados/ExclusaoSacadosEmLote.h"
#include "sacados/ui/frmConsSacado.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmBcoSacadosMensagem.h"
#include "solicitacoes/BancoSacados.h"
#include "solicitacoes/BaseSolicitacoes.h"
#include "solicitacoes/ui/frmBcoSacados.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/Grades.h"
#include "support/OutraEstacao.h"
#include "support/TabelaDeCasos.h"
#include "support/ValoresGuardados.h"
#include "titulos/ExclusaoCadastroSacado.h"
#include "titulos/RepositorioTitulos.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Delivers pending deleteLater deletions at once, without an event loop, so a window closed by the
// step just taken is gone before FilhaAberta looks for it.
void processaFechamentos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The payer-bank window moving the payers of bank 7 (code typed, "Movimentar" pressed).
solicitacoes::ui::frmBcoSacados *movimentaBanco7()
{
    // The code box gets 7, SaiCodigo loads bank 7 as leaving the box would, and Movimentar
    // switches to the member list; bank 7 must already be stored, since janelaGravaBanco shows
    // Movimentar refusing otherwise.
    auto *janela = Filha<solicitacoes::ui::frmBcoSacados>();
    controle<QLineEdit>(janela, "mskCodBanco")->setText("7");
    janela->SaiCodigo();
    janela->Movimentar();
    return janela;
}

QStringList linhaGrade(QTableView *g, int linha) { return TextosDaLinha(g, linha); }

// Runs a save until it asks nothing more, answering its questions in order
// (No once the answers run out), and keeps the questions asked.
struct Roteiro {
    QList<bool> respostas;
    // Questions collect across every roda on the same Roteiro; gravaBancoNovoEAlterado counts them
    // over two saves.
    QStringList perguntas;
    template <typename Passo>
    auto roda(Passo passo)
    {
        praxo::Respostas dadas;
        for (;;) {
            // The step is called once per question plus once more, so it must give the same
            // questions for the same answers.
            auto r = passo(dadas);
            if (r.perguntas().isEmpty())
                return r;
            // Only the first question of a turn is answered; the following turn asks the next one.
            const auto pergunta = r.perguntas().constFirst();
            perguntas << pergunta.texto;
            // Answers are used in order and never refilled, so any question past the list gets No.
            dadas.responde(pergunta, respostas.isEmpty() ? false : respostas.takeFirst());
        }
    }
};

// The rule, message, field and icon of a verdict's refusal; rule 0 and nothing else when it passed.
struct RecusaVista {
    // A flat copy of a refusal so QCOMPARE can compare and print it; the default, rule 0 with
    // empty text, stands for passed.
    int regra = 0;
    QString mensagem;
    int campo = 0;
    int icone = 0;
};
RecusaVista vista(const Recusa<solicitacoes::CampoBancoSacados> *r)
{
    // A null refusal gives the default, so a passed verdict or outcome equals a case whose recusa
    // was left empty.
    if (!r)
        return {};
    return {r->regra, r->mensagem, int(r->campo), int(r->icone)};
}
// Veredito keeps its refusal as an optional; its address, or null when empty, is handed on.
RecusaVista vista(const Veredito<solicitacoes::CampoBancoSacados> &v) { return vista(v.recusa ? &*v.recusa : nullptr); }
template <typename R>
RecusaVista vista(const Desfecho<R, solicitacoes::CampoBancoSacados> &d)
{
    return vista(d.recusa());
}
// QCOMPARE needs this and toString below to compare RecusaVista values and print a mismatch.
bool operator==(const RecusaVista &a, const RecusaVista &b)
{
    return a.regra == b.regra && a.mensagem == b.mensagem && a.campo == b.campo && a.icone == b.icone;
}
char *toString(const RecusaVista &r)
{
    // QTest::toString returns a newly allocated char array, which QtTest frees after printing.
    return QTest::toString(
        QStringLiteral("regra %1, campo %2, ícone %3: \"%4\"").arg(r.regra).arg(r.campo).arg(r.icone).arg(r.mensagem));
}
// A refusal of the payer-bank window, shown as information as every one of them.
RecusaVista recusa(int regra, const QString &mensagem, solicitacoes::CampoBancoSacados campo)
{
    // Every refusal of this window carries the information icon, so the cases give only rule,
    // message and field.
    return {regra, mensagem, int(campo), int(Icone::Informacao)};
}

// What the two saves of the payer-bank window refuse or pass: the bank's (code
// and description) and a member's of bank 7 (payer code and value). The
// payers: SAC1 (with CPF), SEMCPF (a person without CPF), SEMCNPJ (a company
// without CNPJ).
struct CasoRecusa {
    const char *nome;
    bool membro;                          // a member's save, else the bank's
    QString codigo;                       // bank or payer code, as typed
    QString texto;                        // description or value, as typed
    RecusaVista recusa = {};              // rule 0: passed
    std::optional<Centavos> gravado = {}; // the member's value written; none: nothing written
    const char *caixa = {};               // the box the window focuses, for the cases typed into it
};

// Built once; each data function keeps some of these cases and passes their positions as the
// column i, which its test uses to index this same vector.
const std::vector<CasoRecusa> &CasosRecusa()
{
    using Campo = solicitacoes::CampoBancoSacados;
    // Control characters have a rule of their own: "7\t" is refused by it although 7 alone passes,
    // and a carriage return is named a line break in the message.
    const int controle = solicitacoes::kRegraControleBancoSacados;
    static const std::vector<CasoRecusa> casos = {
        {"banco válido", false, "7", "Banco"},
        {"banco: código colado com tabulação", false, "7\t", "Banco",
         recusa(controle,
                "O campo Código contém um caractere de controle (tabulação), que não pode ser gravado. Apague-o e "
                "grave novamente.",
                Campo::CodBanco)},
        {"banco: descrição colada com quebra", false, "7", "Ban\nco",
         recusa(controle,
                "O campo Descrição contém um caractere de controle (quebra de linha), que não pode ser gravado. "
                "Apague-o e grave novamente.",
                Campo::DescrBanco)},
        {"banco sem código",
         false,
         "  ",
         "Banco",
         recusa(1, "Informe o código do Banco de sacados!", Campo::CodBanco),
         {},
         "mskCodBanco"},
        {"banco: código zero", false, "000", "Banco", recusa(2, "Código inválido.", Campo::CodBanco)},
        {"banco sem descrição",
         false,
         "7",
         "   ",
         recusa(3, "Informe a descrição do Banco de sacados!", Campo::DescrBanco),
         {},
         "txtDescrBco"},
        {"membro: código colado", true, "SAC1\r", "",
         recusa(controle,
                "O campo Código do sacado contém um caractere de controle (quebra de linha), que não pode ser "
                "gravado. Apague-o e grave novamente.",
                Campo::CodSacado)},
        {"membro: valor colado", true, "SAC1", "1\t",
         recusa(controle,
                "O campo Valor Sacado contém um caractere de controle (tabulação), que não pode ser gravado. "
                "Apague-o e grave novamente.",
                Campo::ValSacado)},
        {"membro sem código",
         true,
         "   ",
         "",
         recusa(1, "Informe o código do Sacado!", Campo::CodSacado),
         {},
         "txtCodSac"},
        {"membro não encontrado", true, "NADA", "",
         recusa(2, "Sacado não encontrado na base de dados.", Campo::CodSacado)},
        {"membro: pessoa sem CPF",
         true,
         "SEMCPF",
         "",
         recusa(3, "O sacado deve ter CPF/CNPJ.", Campo::CodSacado),
         {},
         "txtCodSac"},
        {"membro: empresa sem CNPJ", true, "SEMCNPJ", "", recusa(3, "O sacado deve ter CPF/CNPJ.", Campo::CodSacado)},
        {"membro com valor inválido",
         true,
         "SAC1",
         "12a",
         recusa(4, "O valor informado é invalido!", Campo::ValSacado),
         {},
         "mskValSac"},
        {"membro sem valor", true, "SAC1", "", {}, Centavos(0)},
        {"membro: valor em branco", true, "SAC1", "   ", {}, Centavos(0)},
        {"membro: valor com milhares", true, "SAC1", "1.234,56", {}, Centavos(123456)},
    };
    // "1.234,56" reads the dot as thousands and the comma as decimals, giving 123456 centavos; an
    // empty or blank value is written as 0 instead of refused.
    return casos;
}

// The payers of CasoRecusa and bank 7, for the working cedente `seq`.
void sacadosDasRecusas(SeqCedente seq)
{
    // Chained builder calls, each adding rows for the working cedente: the payers of the member
    // cases and bank 7 they join. SEMCPF and SEMCNPJ carry documents the member save refuses with
    // rule 3, the first as a person, the second, with fisica cleared, as a company.
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana")
        .sacado("SEMCPF", "Sem CPF", [](sacados::Sacado &s) { s.cpfCnpj = "00000000000"; })
        .sacado("SEMCNPJ", "Sem CNPJ",
                [](sacados::Sacado &s) {
                    s.cpfCnpj = "00000000000000";
                    s.fisica = false;
                })
        .bancoSacados(7, "Sete");
}

} // namespace

// Slots are declared here and defined below; each test that touches the bases opens its own
// Ambiente, so nothing carries over.
class TstBcoSacados : public QObject {
    Q_OBJECT
private slots:
    void validaBanco_data();
    void validaBanco();
    void gravaBancoNovoEAlterado();
    void movimentos_data();
    void movimentos();
    void recusasDoMembro_data();
    void recusasDoMembro();
    void exclusaoMarcaTodosOuNenhum();
    void orfaoDescartado();
    void sacadoComMovimentoPendenteNaoExcluido();
    void linhaDaLista();
    void janelaPeloMenu();
    void janelaGravaBanco();
    void janelaRecusaNoCampo_data();
    void janelaRecusaNoCampo();
    void janelaExclusaoComErro();
    void listaDeEscolhaDevolveAoChamador();
    void pesquisaDeSacado();
};

void TstBcoSacados::validaBanco_data()
{
    // Only the bank's cases, those with membro false.
    LinhasDosCasos(CasosRecusa(), [](const CasoRecusa &c) { return !c.membro; });
}

void TstBcoSacados::validaBanco()
{
    QFETCH(int, i);
    const CasoRecusa &c = CasosRecusa()[size_t(i)];
    // The bare validation already refuses what the case expects, before any database fact is
    // known.
    QCOMPARE(vista(solicitacoes::ValidaBanco(c.codigo, c.texto)), c.recusa);
    // The save's rules refuse the same, whether the bank exists or not.
    for (const bool existe : {false, true}) {
        // The save's rules run for a new and an existing bank with no answers given.
        const auto v =
            solicitacoes::RegrasBanco(c.codigo, c.texto, solicitacoes::FatosBanco{existe}, praxo::Respostas());
        if (c.recusa.regra != 0) {
            QCOMPARE(vista(v), c.recusa);
            // A refused input never asks a question, even when the bank exists.
            QVERIFY(!v.pergunta);
        } else {
            // An existing bank is changed only when the user confirms.
            QCOMPARE(v.pergunta.has_value(), existe);
            if (existe)
                QCOMPARE(v.pergunta->texto, QStringLiteral("Banco de Sacado já cadastrado. Deseja alterar ?"));
        }
    }
}

void TstBcoSacados::gravaBancoNovoEAlterado()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    // The repository works on the session's cedente, the one preparaCedente loaded.
    solicitacoes::RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    Roteiro r;
    // Each save goes through the Roteiro, so its questions are answered from r.respostas.
    const auto salva = [&](const QString &descricao) {
        return r.roda([&](const praxo::Respostas &dadas) {
            return solicitacoes::SalvaBanco(repo, QStringLiteral("7"), descricao, dadas);
        });
    };
    // The description is stored as typed, blanks included, and a new bank asks nothing.
    QCOMPARE(salva(QStringLiteral(" Banco Sete ")).avisos(),
             QList<Aviso>{Aviso::informacao(QStringLiteral("Gravação efetuada com sucesso!"))});
    auto linha =
        *dados::registro(dados::base(), "SELECT * FROM tabBcoSacados WHERE lcedeSeqCedente = ?", {dados::grava(seq)});
    QCOMPARE(linha.value("ibasaCodBanco").toInt(), 7);
    QCOMPARE(linha.value("sbasaDescBanco").toString(), QStringLiteral(" Banco Sete "));
    // A new bank row is in maintenance, not marked for exclusion and not remitted.
    QCOMPARE(linha.value("bbasaManutencao").toInt(), 1);
    QCOMPARE(linha.value("bbasaExclusao").toInt(), 0);
    QCOMPARE(linha.value("bbasaRemetido").toInt(), 0);
    QVERIFY(r.perguntas.isEmpty());

    // Sent and marked for exclusion meanwhile: an update keeps the remitted mark.
    Base().noCedente(seq).marcasBancoSacados(7, [](solicitacoes::BancoSacado &b) {
        b.remetido = b.exclusao = true;
        b.manutencao = false;
    });
    // No to the update question gives rule 4 with no message: the question was all that was shown,
    // and the description stays.
    r.respostas = {false};
    const auto desistiu = salva(QStringLiteral("Outro"));
    QVERIFY(!desistiu.foiFeito());
    QCOMPARE(vista(desistiu).regra, 4);
    QCOMPARE(vista(desistiu).mensagem, QString()); // answered No: nothing more is shown
    QCOMPARE(dados::escalar(dados::base(), "SELECT sbasaDescBanco FROM tabBcoSacados").toString(),
             QStringLiteral(" Banco Sete "));
    r.respostas = {true};
    QVERIFY(salva(QStringLiteral("Outro")).foiFeito());
    // Two questions in all, one per save, since the Roteiro's list is never cleared.
    QCOMPARE(r.perguntas, QStringList(2, QStringLiteral("Banco de Sacado já cadastrado. Deseja alterar ?")));
    linha =
        *dados::registro(dados::base(), "SELECT * FROM tabBcoSacados WHERE lcedeSeqCedente = ?", {dados::grava(seq)});
    QCOMPARE(linha.value("sbasaDescBanco").toString(), QStringLiteral("Outro"));
    // The confirmed update sets maintenance, clears exclusion and keeps the remitted mark, still
    // in one row.
    QCOMPARE(linha.value("bbasaManutencao").toInt(), 1);
    QCOMPARE(linha.value("bbasaExclusao").toInt(), 0);
    QCOMPARE(linha.value("bbasaRemetido").toInt(), 1);
    QCOMPARE(conta("tabBcoSacados"), 1);
}

void TstBcoSacados::movimentos_data()
{
    // antes is the member's movement code before the save, empty for no row; centavosDepois the
    // stored value; perguntas how many questions were asked; recusa the refusal text, empty for
    // none.
    QTest::addColumn<QString>("antes"); // "" no row
    QTest::addColumn<bool>("remetidoAntes");
    QTest::addColumn<QList<bool>>("respostas");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<bool>("remetidoDepois");
    QTest::addColumn<qint64>("centavosDepois");
    QTest::addColumn<int>("perguntas");
    QTest::addColumn<QString>("recusa");

    // Shown, with carriage-return line breaks, when an exclusion already sent is saved again.
    const QString jaRemetido = QStringLiteral(
        "O sacado consta como excluído e já foi remetido.\rÉ necessário aguardar o retorno para nova inclusão!");
    // With no row the save includes the member as 36 with 25,50, that is 2550 centavos, and asks
    // nothing.
    QTest::newRow("sem linha: inclusão") << "" << false << QList<bool>{} << "36" << false << qint64(2550) << 0
                                         << QString();
    QTest::newRow("inclusão pendente") << "36" << false << QList<bool>{true} << "36" << false << qint64(2550) << 1
                                       << QString();
    // An inclusion already sent becomes an alteration, 37, waiting to be sent; one question,
    // answered Yes.
    QTest::newRow("inclusão remetida") << "36" << true << QList<bool>{true} << "37" << false << qint64(2550) << 1
                                       << QString();
    QTest::newRow("alteração pendente") << "37" << false << QList<bool>{true} << "37" << false << qint64(2550) << 1
                                        << QString();
    QTest::newRow("alteração remetida") << "37" << true << QList<bool>{true} << "37" << false << qint64(2550) << 1
                                        << QString();
    // An unsent exclusion asks twice: Yes and Yes make it an alteration with the new value; Yes
    // then No leave it as it was, with 1000.
    QTest::newRow("exclusão pendente, sim e sim")
        << "38" << false << QList<bool>{true, true} << "37" << false << qint64(2550) << 2 << QString();
    QTest::newRow("exclusão pendente, sim e não")
        << "38" << false << QList<bool>{true, false} << "38" << false << qint64(1000) << 2 << QString();
    // An exclusion already sent is refused after the first question, with nothing changed.
    QTest::newRow("exclusão remetida") << "38" << true << QList<bool>{true} << "38" << true << qint64(1000) << 1
                                       << jaRemetido;
    // No to the first question leaves the remitted inclusion untouched.
    QTest::newRow("respondido não") << "36" << true << QList<bool>{false} << "36" << true << qint64(1000) << 1
                                    << QString();
}

void TstBcoSacados::movimentos()
{
    QFETCH(QString, antes);
    QFETCH(bool, remetidoAntes);
    QFETCH(QList<bool>, respostas);
    QFETCH(QString, depois);
    QFETCH(bool, remetidoDepois);
    QFETCH(qint64, centavosDepois);
    QFETCH(int, perguntas);
    QFETCH(QString, recusa);
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    // SAC1 and bank 7 exist in every row; the member row is added only when antes names a
    // movement, always with 1000 centavos.
    Base().noCedente(seq).sacado("SAC1", "Ana").bancoSacados(7, "Sete");
    if (!antes.isEmpty())
        Base().noCedente(seq).membroBanco(7, "SAC1", Centavos(1000), antes, remetidoAntes);

    solicitacoes::RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    Roteiro r;
    r.respostas = respostas;
    const auto res = r.roda([&](const praxo::Respostas &dadas) {
        // The code has blanks around it and is stored as SAC1; 25,50 becomes 2550 centavos.
        return solicitacoes::SalvaMembro(repo, 7, QStringLiteral(" SAC1 "), QStringLiteral("25,50"), dadas);
    });
    QCOMPARE(vista(res).mensagem, recusa);
    QCOMPARE(r.perguntas.size(), perguntas);
    if (perguntas > 0)
        QCOMPARE(r.perguntas.first(),
                 QStringLiteral("Sacado já cadastrado para este banco \rde sacados.Deseja alterar?"));
    if (perguntas > 1)
        QCOMPARE(r.perguntas.at(1),
                 QStringLiteral("Sacado consta como excluído do banco\rde sacados. Deseja alterar?"));

    const QSqlRecord m = membro(seq, 7, "SAC1");
    QCOMPARE(dados::seqCedente(m.value("lcedeSeqCedente")), seq);
    QCOMPARE(m.value("ibasaCodBanco").toInt(), 7);
    QCOMPARE(m.value("ssacaCodSacado").toString(), QStringLiteral("SAC1"));
    QCOMPARE(m.value("scompTipoMvto").toString(), depois);
    QCOMPARE(m.value("bcompFlagRem").toInt(), remetidoDepois ? 1 : 0);
    QCOMPARE(ValorGuardado(m.value("dcompValorSacado")), std::optional(Centavos(centavosDepois)));
    // The save writes no due date.
    QVERIFY(m.value("tcompVencSacado").isNull());
    // Still one row: the save alters the existing member instead of adding another.
    QCOMPARE(conta("tabCompBcoSacados"), 1);

    // Any active member excluded becomes an unsent exclusion with its value kept.
    if (depois != QLatin1String("38")) {
        QVERIFY(solicitacoes::ExcluiMembros(repo, 7, {QStringLiteral("SAC1")}).isEmpty());
        const QSqlRecord e = membro(seq, 7, "SAC1");
        QCOMPARE(e.value("scompTipoMvto").toString(), QStringLiteral("38"));
        QCOMPARE(e.value("bcompFlagRem").toInt(), 0);
        QCOMPARE(ValorGuardado(e.value("dcompValorSacado")), std::optional(Centavos(centavosDepois)));
    }
}

void TstBcoSacados::recusasDoMembro_data()
{
    // Only the member cases.
    LinhasDosCasos(CasosRecusa(), [](const CasoRecusa &c) { return c.membro; });
}

void TstBcoSacados::recusasDoMembro()
{
    QFETCH(int, i);
    const CasoRecusa &c = CasosRecusa()[size_t(i)];
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    sacadosDasRecusas(seq);
    solicitacoes::RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    Roteiro r;
    const auto res = r.roda(
        [&](const praxo::Respostas &dadas) { return solicitacoes::SalvaMembro(repo, 7, c.codigo, c.texto, dadas); });
    QCOMPARE(vista(res), c.recusa);
    QVERIFY(r.perguntas.isEmpty());
    // A case writes exactly when it names a stored value.
    QCOMPARE(res.foiFeito(), c.gravado.has_value());
    if (!c.gravado) {
        QCOMPARE(conta("tabCompBcoSacados"), 0);
    } else {
        QCOMPARE(ValorGuardado(membro(seq, 7, "SAC1").value("dcompValorSacado")), c.gravado);
        // A member written from nothing is an inclusion, 36.
        QCOMPARE(membro(seq, 7, "SAC1").value("scompTipoMvto").toString(), QStringLiteral("36"));
    }
}

void TstBcoSacados::exclusaoMarcaTodosOuNenhum()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana")
        .sacado("SAC2", "Bia")
        .bancoSacados(7, "Sete")
        .membroBanco(7, "SAC1", Centavos(1000))
        .membroBanco(7, "SAC2", Centavos(2000), "37", true);
    solicitacoes::RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    // SAC9 has no row: it is reported and nothing else is written.
    const auto falha = solicitacoes::ExcluiMembros(repo, 7, {"SAC1", "SAC9", "SAC2"});
    QCOMPARE(falha.size(), 1);
    // indice is the zero-based position in the list passed, so SAC9 is 1; error 100 and its text
    // are what the report shows.
    QCOMPARE(falha.first().indice, 1);
    QCOMPARE(falha.first().numero, 100);
    QCOMPARE(falha.first().descricao, QStringLiteral("Registro não excluído"));
    // Neither SAC1 nor SAC2 changed, although SAC1 came before the missing code: the exclusion
    // writes all or nothing.
    QCOMPARE(membro(seq, 7, "SAC1").value("scompTipoMvto").toString(), QStringLiteral("36"));
    QCOMPARE(membro(seq, 7, "SAC2").value("scompTipoMvto").toString(), QStringLiteral("37"));
    QCOMPARE(membro(seq, 7, "SAC2").value("bcompFlagRem").toInt(), 1);

    // Without the missing code both are marked 38, not remitted, SAC2's value kept.
    QVERIFY(solicitacoes::ExcluiMembros(repo, 7, {"SAC1", "SAC2"}).isEmpty());
    for (const char *c : {"SAC1", "SAC2"}) {
        QCOMPARE(membro(seq, 7, c).value("scompTipoMvto").toString(), QStringLiteral("38"));
        QCOMPARE(membro(seq, 7, c).value("bcompFlagRem").toInt(), 0);
    }
    QCOMPARE(ValorGuardado(membro(seq, 7, "SAC2").value("dcompValorSacado")), std::optional(Centavos(2000)));
    // Members marked 38 with their payer present are no longer active.
    QVERIFY(repo.membrosAtivos(7).isEmpty());

    // The list line is split at its dashes; code and name keep their padding, value and date are
    // dropped, and the error number and text become two more labelled lines.
    QCOMPARE(solicitacoes::EntradaErroExclusao("SAC9           -Nome do sacado              -          0,00-          ",
                                               100, "Registro não excluído"),
             QStringList({"Código do Sacado: SAC9           ", "Nome do Sacado: Nome do sacado              ",
                          "Código do Erro: 100", "Descrição do Erro: Registro não excluído"}));
    // The description depends on the error: error 5 with kBancoEmUsoPorOutra speaks of exclusive
    // mode, the large negative number of an internal syntax error, and 19 gets the generic
    // internal-error text.
    QVERIFY(solicitacoes::DescricaoErroExclusao(5, kBancoEmUsoPorOutra).contains("modo exclusivo"));
    QVERIFY(solicitacoes::DescricaoErroExclusao(-2147217900LL, QString()).contains("erro interno de sintaxe"));
    QVERIFY(solicitacoes::DescricaoErroExclusao(19, QString()).startsWith("Ocorreu um erro interno. Favor"));
}

// A member whose payer was deleted while its movement waited: the list shows
// it, and excluding it drops the row, since no remittance could send it; a
// member with its payer is still marked "38".
void TstBcoSacados::orfaoDescartado()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana")
        .bancoSacados(7, "Sete")
        .membroBanco(7, "SAC1", Centavos(1000))
        .membroBanco(7, "SAC8", Centavos(2000), "38")        // payer gone, exclusion unsent
        .membroBanco(7, "SAC9", Centavos(3000), "37")        // payer gone, alteration unsent
        .membroBanco(7, "SAC7", Centavos(4000), "37", true); // payer gone, sent: the bank knows it
    solicitacoes::RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    QStringList listados;
    // A member whose payer is gone is listed with "?" appended; even SAC8, an unsent exclusion, is
    // listed, unlike the members marked 38 in exclusaoMarcaTodosOuNenhum, whose payers exist.
    for (const solicitacoes::MembroBanco &m : repo.membrosAtivos(7))
        listados << m.codSacado + (m.sacadoEncontrado ? QString() : QStringLiteral("?"));
    QCOMPARE(listados, (QStringList{"SAC1", "SAC7?", "SAC8?", "SAC9?"}));

    // SAC1 is marked 38; the unsent orphans SAC8 and SAC9 lose their rows; SAC7, already sent,
    // keeps its row as an unsent exclusion.
    QVERIFY(solicitacoes::ExcluiMembros(repo, 7, {"SAC1", "SAC8", "SAC9", "SAC7"}).isEmpty());
    QCOMPARE(membro(seq, 7, "SAC1").value("scompTipoMvto").toString(), QStringLiteral("38"));
    QVERIFY(membro(seq, 7, "SAC8").isEmpty());
    QVERIFY(membro(seq, 7, "SAC9").isEmpty());
    QCOMPARE(membro(seq, 7, "SAC7").value("scompTipoMvto").toString(), QStringLiteral("38"));
    QCOMPARE(membro(seq, 7, "SAC7").value("bcompFlagRem").toInt(), 0);
}

// A payer whose payer-bank movement waits for a remittance is not deleted, one
// by one or in the multiple deletion, and the refusal names the movement; once
// sent, the payer goes.
void TstBcoSacados::sacadoComMovimentoPendenteNaoExcluido()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana")
        .sacado("SAC2", "Bia")
        .sacado("SAC3", "Caio")
        .bancoSacados(7, "Sete")
        .membroBanco(7, "SAC1", Centavos(1000))
        .membroBanco(7, "SAC2", Centavos(2000), "37", true);
    Respostas sim;
    // Yes is given in advance to the confirmation, so the refusal below comes from the pending
    // movement.
    sim.responde(Pergunta<sacados::CampoSacado>{QStringLiteral("Confirma a exclusão do sacado SAC1?"), {}, {}}, true);
    const auto pendente = titulos::ExcluiCadastroSacado(seq, QStringLiteral("SAC1"), sim);
    QVERIFY(pendente.recusa());
    // The refusal names the movement, 36, the bank padded to three digits, and two ways out.
    QCOMPARE(pendente.recusa()->mensagem,
             QStringLiteral("O sacado SAC1 não pode ser excluído: a inclusão (36) no banco de sacados 007 "
                            "ainda não foi enviada ao banco. Gere a remessa ou exclua o sacado do banco de "
                            "sacados antes."));
    QCOMPARE(pendente.recusa()->icone, Icone::Informacao);
    // The multiple deletion returns positions 1 and 2, SAC2 and SAC3; SAC1, whose inclusion waits,
    // stays, and SAC2, whose alteration was sent, is gone.
    QCOMPARE(titulos::ExcluiSacadosLivres(seq, {"SAC1", "SAC2", "SAC3"}), (QList<int>{1, 2}));
    QVERIFY(sacados::ExisteSacado(seq, QStringLiteral("SAC1")));
    QVERIFY(!sacados::ExisteSacado(seq, QStringLiteral("SAC2")));
    // The next remittance sends the movement.
    const auto preparada = remessa::PreparaRemessa(seq);
    const remessa::ContextoRemessa *contexto = preparada.resultado();
    QVERIFY(contexto);
    const auto enviada = remessa::GeraRemessa(*contexto, {});
    QVERIFY2(enviada.foiFeito(), qPrintable(TextoDoFim(enviada)));
    QCOMPARE(membro(seq, 7, "SAC1").value("bcompFlagRem").toInt(), 1);
    // Once sent, the payer-bank check passes and the single deletion goes through.
    QVERIFY(solicitacoes::VerificaExclusaoSacado(seq, QStringLiteral("SAC1")).foiFeito());
    QVERIFY(titulos::ExcluiCadastroSacado(seq, QStringLiteral("SAC1"), sim).foiFeito());
}

void TstBcoSacados::linhaDaLista()
{
    solicitacoes::MembroBanco m;
    m.codSacado = "SAC1";
    m.valor = Centavos(123456);
    m.vencimento = QDate(2027, 1, 15);
    m.nomeSacado = "Ana Maria de Souza Albuquerque Lins";
    m.sacadoEncontrado = true;
    // Fixed columns joined by dashes: code padded to 15, name cut or padded to 28 (here its first
    // 28 characters), value right-aligned in 14 with thousands dots, date as dd/MM/yyyy.
    QCOMPARE(solicitacoes::LinhaMembro(m),
             QStringLiteral("SAC1           -Ana Maria de Souza Albuquerq-      1.234,56-15/01/2027"));
    solicitacoes::MembroBanco semNada;
    semNada.codSacado = "X";
    // With no value or date the value column reads 0, right-aligned in 14, and the date column
    // stays 10 blanks.
    QCOMPARE(solicitacoes::LinhaMembro(semNada), QString("X" + QString(14, ' ') + "-" + QString(28, ' ') + "-" +
                                                         QString(13, ' ') + "0-" + QString(10, ' ')));
}

void TstBcoSacados::janelaPeloMenu()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana")
        .sacado("SAC2", "Bruno")
        .sacado("SAC3", "Carla")
        .bancoSacados(7, "Banco Sete")
        .membroBanco(7, "SAC1", Centavos(123456), solicitacoes::kInclusao, false,
                     [](solicitacoes::MembroBanco &m) { m.vencimento = QDate(2027, 1, 15); })
        .membroBanco(7, "SAC2", Centavos(1000), "38")
        .membroBanco(7, "SAC3", Centavos(), "37", true, [](solicitacoes::MembroBanco &m) { m.valor.reset(); });

    app::mdiPraxoCliente principal;
    // The first of the four cedente flags enables the payer-bank entry mnuGruTALVO.
    principal.habilitaMenusCedente({false, false, false, true});
    QVERIFY(!principal.acao("mnuGruTALVO")->isEnabled());
    principal.habilitaMenusCedente({true, false, false, true});
    QVERIFY(principal.acao("mnuGruTALVO")->isEnabled());
    principal.acao("mnuGruTALVO")->trigger();
    auto *janela = FilhaAberta<solicitacoes::ui::frmBcoSacados>();
    QVERIFY(janela);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Cadastro de Banco de Sacados"));

    auto *codigo = controle<QLineEdit>(janela, "mskCodBanco");
    auto *grade = controle<QTableView>(janela, "grdSacBco");
    codigo->setText("7");
    // Leaving the code box loads the description and the grid of bank 7's active members.
    janela->SaiCodigo();
    QCOMPARE(controle<QLineEdit>(janela, "txtDescrBco")->text(), QStringLiteral("Banco Sete"));
    // SAC2, an unsent exclusion, is left out; rows are numbered from 0001, and SAC3, without value
    // or due date, shows blank cells.
    QCOMPARE(LinhasDaLista(grade), 2);
    QCOMPARE(linhaGrade(grade, 0), QStringList({"0001", "SAC1", "Ana", "1.234,56", "15/01/2027"}));
    QCOMPARE(linhaGrade(grade, 1), QStringList({"0002", "SAC3", "Carla", "", ""}));

    // Member mode locks the code box and lists one checkable line per active member, in
    // LinhaMembro's format.
    janela->Movimentar();
    auto *lista = controle<QListView>(janela, "LstSacBco");
    QVERIFY(!codigo->isEnabled());
    QCOMPARE(LinhasDaLista(lista), 2);
    QCOMPARE(TextoDaCelula(lista, 0, 0),
             QStringLiteral("SAC1           -Ana                         -      1.234,56-15/01/2027"));
    QCOMPARE(janela->codigosLista(), QStringList({"SAC1", "SAC3"}));

    auto *codSac = controle<QLineEdit>(janela, "txtCodSac");
    auto *valSac = controle<QLineEdit>(janela, "mskValSac");
    // One checked line fills the member boxes, the value without thousands dots; two checked lines
    // clear them; back to one, the boxes show that member, a missing value as 0,00.
    MarcaLinha(lista, 0, Qt::Checked);
    QCOMPARE(codSac->text(), QStringLiteral("SAC1"));
    QCOMPARE(controle<QLineEdit>(janela, "txtNomeSac")->text(), QStringLiteral("Ana"));
    QCOMPARE(valSac->text().trimmed(), QStringLiteral("1234,56"));
    MarcaLinha(lista, 1, Qt::Checked);
    QVERIFY(codSac->text().isEmpty());
    MarcaLinha(lista, 0, Qt::Unchecked);
    QCOMPARE(codSac->text(), QStringLiteral("SAC3"));
    QCOMPARE(valSac->text().trimmed(), QStringLiteral("0,00"));

    // Saving the remitted alteration again: still an alteration, now unsent.
    valSac->setText("50");
    amb.msg->respostas.enqueue(true);
    janela->GravarSacado();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Sacado atualizado no Banco de Sacados com sucesso!"));
    QCOMPARE(membro(seq, 7, "SAC3").value("scompTipoMvto").toString(), QStringLiteral("37"));
    QCOMPARE(membro(seq, 7, "SAC3").value("bcompFlagRem").toInt(), 0);
    QCOMPARE(ValorGuardado(membro(seq, 7, "SAC3").value("dcompValorSacado")), std::optional(Centavos(5000)));
    QVERIFY(codSac->text().isEmpty());

    // A new member through the code box.
    codSac->setText("SAC2");
    // The unsent exclusion is altered after both questions.
    amb.msg->respostas.enqueue(true);
    amb.msg->respostas.enqueue(true);
    janela->GravarSacado();
    QCOMPARE(membro(seq, 7, "SAC2").value("scompTipoMvto").toString(), QStringLiteral("37"));
    QCOMPARE(LinhasDaLista(lista), 3);

    amb.msg->limpa();
    // Excluir with nothing checked only warns.
    janela->ExcluirSacados();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Nenhum Sacado foi selecionado."));
    for (int i = 0; i < LinhasDaLista(lista); ++i)
        MarcaLinha(lista, i, Qt::Checked);
    amb.msg->limpa();
    // All three checked and confirmed: all become unsent exclusions, no error report stays open,
    // and both the list and the grid are emptied.
    amb.msg->respostas.enqueue(true);
    janela->ExcluirSacados();
    QCOMPARE(amb.msg->textos().first(),
             QStringLiteral("Confirma a exclusão do(s) sacado(s) selecionado(s) do banco de sacados?"));
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Exclusão concluída com sucesso."));
    processaFechamentos();
    QVERIFY(!FilhaAberta<sistema::ui::frmBcoSacadosMensagem>());
    QCOMPARE(LinhasDaLista(lista), 0);
    QCOMPARE(LinhasDaLista(grade), 0);
    QCOMPARE(dados::escalar(dados::base(), "SELECT count(*) FROM tabCompBcoSacados WHERE scompTipoMvto = '38' "
                                           "AND bcompFlagRem = 0")
                 .toInt(),
             3);

    // Leaving member mode unlocks the code box and shows the grid instead of the list.
    janela->FecharSacados();
    QVERIFY(codigo->isEnabled());
    QVERIFY(grade->isVisibleTo(janela));
    QVERIFY(!lista->isVisibleTo(janela));
}

void TstBcoSacados::janelaGravaBanco()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    solicitacoes::ui::frmBcoSacados janela;
    auto *codigo = controle<QLineEdit>(&janela, "mskCodBanco");
    auto *descricao = controle<QLineEdit>(&janela, "txtDescrBco");
    // Code 5 is stored as 5, and activity 40 shows it as 005 with the description without blanks,
    // while the row keeps them.
    codigo->setText("5");
    descricao->setText("  Novo Banco ");
    janela.Gravar();
    QCOMPARE(amb.msg->textos(), QStringList({"Gravação efetuada com sucesso!"}));
    QCOMPARE(atividadesComTexto(), QStringList({"40|Gravação banco de sacado: 005 - Novo Banco"}));
    // A successful save empties the code box.
    QVERIFY(codigo->text().isEmpty());
    const auto linha = *dados::registro(dados::base(), "SELECT * FROM tabBcoSacados");
    QCOMPARE(dados::seqCedente(linha.value("lcedeSeqCedente")), seq);
    QCOMPARE(linha.value("ibasaCodBanco").toInt(), 5);
    QCOMPARE(linha.value("sbasaDescBanco").toString(), QStringLiteral("  Novo Banco "));

    // An existing bank answered No: nothing written, no message, the fields kept.
    amb.msg->limpa();
    // 005 names the same bank as 5, so the update question is asked; answered No, nothing is
    // written or logged and the boxes keep what was typed.
    codigo->setText("005");
    descricao->setText("Trocado");
    amb.msg->respostas.enqueue(false);
    janela.Gravar();
    QCOMPARE(amb.msg->textos(), QStringList({"Banco de Sacado já cadastrado. Deseja alterar ?"}));
    QCOMPARE(dados::escalar(dados::base(), "SELECT sbasaDescBanco FROM tabBcoSacados").toString(),
             QStringLiteral("  Novo Banco "));
    QCOMPARE(codigo->text(), QStringLiteral("005"));
    QCOMPARE(descricao->text(), QStringLiteral("Trocado"));
    QCOMPARE(atividadesComTexto().size(), 1);

    // Movimentar needs a stored bank.
    amb.msg->limpa();
    // Bank 9 is not stored, so Movimentar refuses.
    codigo->setText("9");
    janela.Movimentar();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("É necessario incluir o banco de sacados primeiro!"));
}

// A refusal is shown as information and puts the focus on the box it names.
void TstBcoSacados::janelaRecusaNoCampo_data()
{
    // Only the cases that name a box to focus.
    LinhasDosCasos(CasosRecusa(), [](const CasoRecusa &c) { return c.caixa != nullptr; });
}

void TstBcoSacados::janelaRecusaNoCampo()
{
    QFETCH(int, i);
    const CasoRecusa &c = CasosRecusa()[size_t(i)];
    Ambiente amb;
    amb.abreBases();
    sacadosDasRecusas(preparaCedente());
    // Member cases need the window in member mode on bank 7; bank cases use a fresh window.
    solicitacoes::ui::frmBcoSacados *janela = c.membro ? movimentaBanco7() : Filha<solicitacoes::ui::frmBcoSacados>();
    // The focus starts on the save button: the refusal moves it.
    controle<QPushButton>(janela, c.membro ? "cmdGravarSac" : "cmdGravar")->setFocus();
    controle<QLineEdit>(janela, c.membro ? "txtCodSac" : "mskCodBanco")->setText(c.codigo);
    controle<QLineEdit>(janela, c.membro ? "mskValSac" : "txtDescrBco")->setText(c.texto);
    amb.msg->limpa();
    // Calls the save directly, as its button would.
    c.membro ? janela->GravarSacado() : janela->Gravar();
    QCOMPARE(amb.msg->textos(), QStringList{c.recusa.mensagem});
    QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
    QCOMPARE(janela->focusWidget(), controle<QLineEdit>(janela, c.caixa));
    // Nothing written: no member rows, and only the bank row of the setup.
    QCOMPARE(conta("tabCompBcoSacados"), 0);
    QCOMPARE(conta("tabBcoSacados"), 1);
}

void TstBcoSacados::janelaExclusaoComErro()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    Base()
        .noCedente(seq)
        .sacado("SAC1", "Ana")
        .sacado("SAC3", "Carla")
        .bancoSacados(7, "Sete")
        .membroBanco(7, "SAC1", Centavos(1000))
        .membroBanco(7, "SAC3", Centavos(3000), "37", true);
    app::mdiPraxoCliente principal;
    auto *janela = movimentaBanco7();
    auto *lista = controle<QListView>(janela, "LstSacBco");
    MarcaLinha(lista, 0, Qt::Checked);
    MarcaLinha(lista, 1, Qt::Checked);
    // Another user removed SAC3's row since the list was read.
    dados::exec(dados::base(), "DELETE FROM tabCompBcoSacados WHERE ssacaCodSacado = 'SAC3'");
    amb.msg->respostas.enqueue(true);
    // The report is open when the notice shows.
    bool relatorioAntes = false;
    // The hook runs as each message is shown, recording whether the error report was already open
    // when the final notice appeared.
    amb.msg->aoMostrar = [&] { relatorioAntes = FilhaAberta<sistema::ui::frmBcoSacadosMensagem>() != nullptr; };
    janela->ExcluirSacados();
    // Cleared so later messages no longer write to the flag.
    amb.msg->aoMostrar = nullptr;
    QVERIFY(relatorioAntes);
    auto *erros = FilhaAberta<sistema::ui::frmBcoSacadosMensagem>();
    QVERIFY(erros);
    // The failed member appears as the four labelled lines of EntradaErroExclusao, joined by line
    // breaks, the name padded as in the list.
    QCOMPARE(erros->texto(),
             QStringLiteral("Código do Sacado: SAC3           \nNome do Sacado: Carla                       \n"
                            "Código do Erro: 100\nDescrição do Erro: Registro não excluído"));
    // One failure excludes nothing: SAC1 stays an inclusion, and the list, read again, holds only
    // SAC1.
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Nenhum sacado foi excluído."));
    QCOMPARE(membro(seq, 7, "SAC1").value("scompTipoMvto").toString(), QStringLiteral("36"));
    QCOMPARE(LinhasDaLista(lista), 1);

    // A later run without errors closes the earlier run's list.
    MarcaLinha(lista, 0, Qt::Checked);
    amb.msg->respostas.enqueue(true);
    // A run without errors closes the report left by the earlier run.
    janela->ExcluirSacados();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Exclusão concluída com sucesso."));
    processaFechamentos();
    QVERIFY(!FilhaAberta<sistema::ui::frmBcoSacadosMensagem>());
}

void TstBcoSacados::listaDeEscolhaDevolveAoChamador()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    app::mdiPraxoCliente principal;
    auto *janela = Filha<solicitacoes::ui::frmBcoSacados>();
    // With no bank for the cedente the search refuses and opens no pick list.
    janela->PesquisaBanco();
    QCOMPARE(amb.msg->ultimo(), QStringLiteral("Não há banco de sacados cadastrado para o cedente!"));
    QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
    QVERIFY(!FilhaAberta<solicitacoes::ui::frmPesqBcoSac>());

    Base()
        .noCedente(seq)
        .bancoSacados(7, "Sete")
        .bancoSacados(9, "Excluido", marcadoParaExclusao)
        .bancoSacados(12, "Doze");
    janela->PesquisaBanco();
    auto *lista = FilhaAberta<solicitacoes::ui::frmPesqBcoSac>();
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Consulta Banco de Sacados"));
    QCOMPARE(LinhasDaLista(controle<QTableView>(lista, "grdBanco")), 2);
    QCOMPARE(linhaGrade(controle<QTableView>(lista, "grdBanco"), 0), QStringList({"0001", "7", "Sete"}));
    QCOMPARE(linhaGrade(controle<QTableView>(lista, "grdBanco"), 1), QStringList({"0002", "12", "Doze"}));
    // Enter without a click hands back the last bank of the list.
    QTest::keyClick(controle<QTableView>(lista, "grdBanco"), Qt::Key_Return);
    processaFechamentos();
    QVERIFY(!FilhaAberta<solicitacoes::ui::frmPesqBcoSac>());
    // The code comes back padded to three digits, with its description.
    QCOMPARE(controle<QLineEdit>(janela, "mskCodBanco")->text(), QStringLiteral("012"));
    QCOMPARE(controle<QLineEdit>(janela, "txtDescrBco")->text(), QStringLiteral("Doze"));

    // A double click picks that row; Fechar hands nothing back.
    janela->PesquisaBanco();
    lista = FilhaAberta<solicitacoes::ui::frmPesqBcoSac>();
    // Closing the list hands nothing back: the box keeps 012.
    lista->close();
    processaFechamentos();
    QCOMPARE(controle<QLineEdit>(janela, "mskCodBanco")->text(), QStringLiteral("012"));
    janela->PesquisaBanco();
    lista = FilhaAberta<solicitacoes::ui::frmPesqBcoSac>();
    // A double click on row 0 picks bank 7 from any column.
    DuploCliqueNaCelula(controle<QTableView>(lista, "grdBanco"), 0, 2);
    processaFechamentos();
    QCOMPARE(controle<QLineEdit>(janela, "mskCodBanco")->text(), QStringLiteral("007"));

    // A caller closed while the list waits receives nothing.
    janela->PesquisaBanco();
    lista = FilhaAberta<solicitacoes::ui::frmPesqBcoSac>();
    // The caller is closed and deleted first; Acessar then only closes the list, handing nothing
    // to the deleted window.
    janela->close();
    processaFechamentos();
    QVERIFY(!FilhaAberta<solicitacoes::ui::frmBcoSacados>());
    lista->Acessar();
    processaFechamentos();
    QVERIFY(!FilhaAberta<solicitacoes::ui::frmPesqBcoSac>());
}

void TstBcoSacados::pesquisaDeSacado()
{
    Ambiente amb;
    amb.abreBases();
    const SeqCedente seq = preparaCedente();
    // The payer bank sends its members with their addresses: the lookup hands over only a complete payer.
    const auto rua = [](sacados::Sacado &s) { s.endereco = QStringLiteral("RUA DAS FLORES, 12"); };
    Base().noCedente(seq).sacado("SAC1", "Ana", rua).sacado("SAC2", "Bruno", rua);
    Base().noCedente(seq).bancoSacados(7, "Sete").membroBanco(7, "SAC1", Centavos(1250), "37", true);
    app::mdiPraxoCliente principal;
    auto *janela = movimentaBanco7();
    // The search button opens the payer lookup as a separate child window.
    controle<QPushButton>(janela, "cmdPesqSacado")->click();
    auto *consulta = FilhaAberta<sacados::ui::frmConsSacado>();
    QVERIFY(consulta);
    consulta->Consultar();
    auto *grade = consulta->findChild<QTableView *>();
    QVERIFY(grade && LinhasDaLista(grade) == 2);
    // Row 0 is SAC1; handing it back fills code, name and its value in bank 7, 1250 centavos shown
    // as 12,50.
    FazCorrente(grade, 0, 1);
    consulta->Acessar();
    processaFechamentos();
    QVERIFY(!FilhaAberta<sacados::ui::frmConsSacado>());
    QCOMPARE(controle<QLineEdit>(janela, "txtCodSac")->text(), QStringLiteral("SAC1"));
    QCOMPARE(controle<QLineEdit>(janela, "txtNomeSac")->text(), QStringLiteral("Ana"));
    QCOMPARE(controle<QLineEdit>(janela, "mskValSac")->text().trimmed(), QStringLiteral("12,50"));

    // A payer-bank window closed meanwhile receives nothing.
    controle<QPushButton>(janela, "cmdPesqSacado")->click();
    consulta = FilhaAberta<sacados::ui::frmConsSacado>();
    // The payer-bank window closes before the choice; Acessar then closes the lookup without
    // reaching the deleted window.
    janela->close();
    processaFechamentos();
    consulta->Consultar();
    FazCorrente(consulta->findChild<QTableView *>(), 1, 1);
    consulta->Acessar();
    processaFechamentos();
    QVERIFY(!FilhaAberta<solicitacoes::ui::frmBcoSacados>());
}

// QTEST_MAIN creates the application and runs every private slot, each _data function first for
// its test.
QTEST_MAIN(TstBcoSacados)
#include "tst_bcosacados.moc"
