// The consortium window: the list and what ticking does to the pages, the key
// rules of its boxes, the pages saved one after the other, and the Y records
// that the remittance writes from what the window saved, compared with lines
// composed by hand from the record tables.
#include "comum/Cp1252.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmMens.h"
#include "consorcio/ui/frmConsorcios.h"
#include "dados/Base.h"
#include "remessa/GeracaoRemessa.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/Linhas.h"
#include "support/Montagem.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>
#include <vector>

using namespace praxo;
using praxo::consorcio::Caixa;
using namespace praxo::teste;

namespace {

// Columns 1-20 of a Y record of model 14: bank 907, lot 1, detail, its sequence, "Y", movement 01, "14", sub-record.
Montagem Y14(int sequencia, int sub)
{
    // Columns are 1-based with a width: column 15 is left blank and column 20 takes `sub` as text,
    // so a sub-record number must be one digit (1 to 5 here). For example, Y14(7, 2) puts sequence
    // 7 in columns 9-13 and "2" in column 20.
    Montagem m;
    m.t(1, 3, QStringLiteral("907"))
        .n(4, 4, 1)
        .t(8, 1, QStringLiteral("3"))
        .n(9, 5, sequencia)
        .t(14, 1, QStringLiteral("Y"))
        .b(15, 1)
        .t(16, 2, QStringLiteral("01"))
        .t(18, 2, QStringLiteral("14"))
        .t(20, 1, QString::number(sub));
    // Returned by value so that each expected line chains its own fields from column 21 on and
    // ends with linha().
    return m;
}

// A save refused on a page: the box changed from the page's valid texts (page
// 1: its four dates; pages 2 to 4: empty), the message shown, the box the focus
// is on and whether it was emptied to its mask.
struct CasoRecusa {
    // The row's name in the data table that LinhasDosCasos builds from kRecusas.
    const char *nome;
    // The tab pressed for the save (1 to 4). Page 1 starts from CON01 with four valid dates; pages
    // 2 to 4 start from CON02, which has a tabConsorcio1 row so that every page is enabled.
    int pagina;
    // The box whose text is replaced before the save; it can differ from `foco`.
    Caixa caixa;
    const char *texto;
    const char *mensagem;
    // For an empty page the focus goes to the page's first box, not the edited one. "dados gerais
    // vazios" edits mskValor but expects mskContribVal.
    Caixa foco;
    // True only for date boxes, which the refusal clears back to their "__/__/____" mask; other
    // boxes keep the refused text.
    bool esvazia;
};

// Each row is fetched by its index `i` in recusaFocaACaixa. "31 de abril" is refused because April
// has 30 days, so the date box is emptied and focused.
const std::vector<CasoRecusa> kRecusas = {
    {"31 de abril", 1, Caixa::mskDataProx, "31/04/2027", "Data inválida.", Caixa::mskDataProx, true},
    {"emissão vazia", 1, Caixa::mskEmis, "", "Preencher a data.", Caixa::mskEmis, true},
    {"mês 13", 1, Caixa::mskDtUltima, "10/13/2026", "Mês inválido.", Caixa::mskDtUltima, true},
    {"quantidade não inteira", 1, Caixa::txtQtdeEntregue, "1,5", "O campo Qtde. deve ser um número inteiro.",
     Caixa::txtQtdeEntregue, false},
    {"valor com três decimais", 1, Caixa::mskVrBem, "1,234",
     "O campo Valor deve ser um valor (até 13 dígitos antes da vírgula e 2 depois).", Caixa::mskVrBem, false},
    {"bem com tabulação", 1, Caixa::txtBem, "Carro\tnovo",
     "O campo Bem contém um caractere de controle (tabulação), que não pode ser gravado. Apague-o e grave novamente.",
     Caixa::txtBem, false},
    {"grupo com Ł", 1, Caixa::txtGrupo, "ŁÓDŹ",
     "O campo Grupo contém o caractere \"Ł\", que não existe no conjunto de caracteres do banco. Apague-o ou "
     "troque-o e grave novamente.",
     Caixa::txtGrupo, false},
    {"local com código C1", 1, Caixa::txtLocalAssembleia, "Sede\u009FCentro",
     "O campo Local contém um caractere de controle (código 159), que não pode ser gravado. Apague-o e grave "
     "novamente.",
     Caixa::txtLocalAssembleia, false},
    {"valor do bem negativo", 1, Caixa::mskVrBem, "-1,00", "O campo Valor não aceita valor negativo.", Caixa::mskVrBem,
     false},
    {"dados gerais vazios", 2, Caixa::mskValor, "", "Cadastre as informações de Dados Gerais.", Caixa::mskContribVal,
     false},
    {"seguro negativo", 2, Caixa::mskSeguroVal, "-0,01", "O campo Seguro não aceita valor negativo.",
     Caixa::mskSeguroVal, false},
    {"percentual acima de 999,99", 2, Caixa::mskFundoPerc, "1000",
     "O campo Fundo Reserva (%) deve ser um percentual (até 3 dígitos antes da vírgula e 2 depois).",
     Caixa::mskFundoPerc, false},
    {"valor cobrado acima do registro", 2, Caixa::mskValor, "1000000000000",
     "O campo Vlr. Cobrado aceita no máximo 999.999.999.999,99.", Caixa::mskValor, false},
    {"demonstrativos vazios", 3, Caixa::mskOutros, "   ", "Cadastre as informações de Demonstrativos.",
     Caixa::mskDispCaixa, false},
    {"demonstrativos 2 vazios", 4, Caixa::mskCobra, "", "Cadastre informações de Demonstrativos 2.", Caixa::mskAqBens,
     false},
};

} // namespace

// Every slot runs between init and cleanup, each with a fresh Ambiente, bases and window, so no
// slot sees another's rows.
class TstFrmConsorcios : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The cedente built in init: the CodCedente of every row inserted by hand, and the cedente of
    // the remittance.
    SeqCedente seq;
    // A QPointer, because the window is deleted on close: if it closes itself the pointer becomes
    // null, and the delete in cleanup does nothing.
    QPointer<consorcio::ui::frmConsorcios> w;

    QListWidget *lista() const { return controle<QListWidget>(w, "lstConsorcio"); }
    QTabWidget *abas() const { return controle<QTabWidget>(w, "TabConsorcio"); }
    // Each item's text starts with the seu número padded to 15 characters, so "CON0" (padded) does
    // not match "CON01". Returns -1 when no item matches.
    int linha(const char *seu) const
    {
        for (int i = 0; i < lista()->count(); ++i)
            if (lista()->item(i)->text().startsWith(QString::fromLatin1(seu).leftJustified(15)))
                return i;
        return -1;
    }
    // Ticking is what makes the window enable pages and load the title's rows, so the checks read
    // the state right after this call.
    void marca(const char *seu, bool marcado = true)
    {
        QVERIFY2(linha(seu) >= 0, seu);
        lista()->item(linha(seu))->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    // Tabs 1 to 4 only; tab 0, the list, is never reported.
    QList<bool> habilitadas() const
    {
        QList<bool> l;
        for (int i = 1; i <= 4; ++i)
            l << abas()->isTabEnabled(i);
        return l;
    }
    // setText skips the key rules that teclasDasCaixas types through, so texts the keys would
    // block, such as "1,5", still reach Gravar's checks.
    void preenche(const QList<std::pair<Caixa, const char *>> &valores)
    {
        for (const auto &[caixa, texto] : valores)
            w->caixa(caixa)->setText(QString::fromUtf8(texto));
    }
    // Gravar acts on the current page, so the tab is set first. Page 0 is also a valid target (see
    // paginasGravadasUmaAUmaEARemessa).
    void gravaNaPagina(int pagina)
    {
        abas()->setCurrentIndex(pagina);
        w->Gravar();
    }
    // Page p saves into tabConsorcio(p+1), and page 1 into tables 1 and 2 together.
    int linhas(int tabela) const
    {
        return dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabConsorcio%1").arg(tabela)).toInt();
    }

private slots:
    // The cedente, its two model-14 titles and the logged-in session are all set up before the
    // window is built, because the window fills its list from the session's cedente.
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        // Model "14" with flagImp set; the remittance checks below search for "14" in columns
        // 18-19 of the Y records.
        const auto modelo14 = [](titulos::Titulo &t) {
            t.modelo = QStringLiteral("14");
            t.flagImp = true;
        };
        Base base;
        base.cedente()
            .comParametros()
            .sacado(QStringLiteral("S1"), [](sacados::Sacado &s) { s.nome = QStringLiteral("PAGADOR TESTE"); })
            .titulo(QStringLiteral("CON01"), Centavos(150000), modelo14)
            .sacado(QStringLiteral("S2"), [](sacados::Sacado &s) { s.nome = QStringLiteral("ZELIA"); })
            .titulo(QStringLiteral("CON02"), Centavos(2000), modelo14);
        seq = base.seq();
        sistema::sessao().entra(QStringLiteral("ADMIN"), true);
        QVERIFY(sistema::sessao().cedente().carrega(seq));
        w = new consorcio::ui::frmConsorcios;
        // Lets a close made by the window itself delete it; `w` then turns null.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    void cleanup()
    {
        delete w;
        amb.reset();
    }

    void marcasDaListaGovernamAsPaginas()
    {
        // One list item per title built in init.
        QCOMPARE(lista()->count(), 2);
        QCOMPARE(habilitadas(), (QList<bool>{true, true, true, true})); // before the first tick
        marca("CON01");
        // CON01 has no rows yet, so only the first data page opens.
        QCOMPARE(habilitadas(), (QList<bool>{true, false, false, false}));
        // Rows written straight into tables 1 and 3 for CON02; the list shows "SIM" only after
        // CarregaTitulosConsorcio reads them again.
        insereLinha(QStringLiteral("tabConsorcio1"),
                    {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "CON02"}, {"Grupo", "G9"}});
        insereLinha(
            QStringLiteral("tabConsorcio3"),
            {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "CON02"}, {"ValCobrado", 7.5}, {"ValPerc", 12.5}});
        w->CarregaTitulosConsorcio();
        QVERIFY(lista()->item(linha("CON02"))->text().endsWith(QStringLiteral("SIM")));
        marca("CON02");
        QCOMPARE(habilitadas(), (QList<bool>{true, true, true, true}));
        QCOMPARE(w->caixa(Caixa::txtGrupo)->text(), QStringLiteral("G9"));
        // The stored 7.5 comes back with a decimal comma and two places.
        QCOMPARE(w->caixa(Caixa::mskValor)->text(), QStringLiteral("7,50"));
        QCOMPARE(w->caixa(Caixa::mskValorPerc)->text(), QStringLiteral("12,50"));
        // A date with no stored value leaves its box empty, shown as the mask.
        QCOMPARE(w->caixa(Caixa::mskDtUltima)->displayText(), QStringLiteral("__/__/____"));
        // Two ticked: the topmost ("PAGADOR TESTE", no data) decides; nothing loaded.
        marca("CON01");
        QCOMPARE(habilitadas(), (QList<bool>{true, false, false, false}));
        QCOMPARE(w->caixa(Caixa::txtGrupo)->text(), QString());
        marca("CON01", false);
        marca("CON02", false);
        // Nothing ticked disables all four pages, unlike the state before the first tick.
        QCOMPARE(habilitadas(), (QList<bool>{false, false, false, false}));
    }

    // Every row of the field table has its box, on the page of its table, named as the row names it.
    void caixasDaTabela()
    {
        // Catches two rows of the field table sharing one box.
        QSet<QLineEdit *> vistas;
        for (const consorcio::Campo &c : consorcio::Campos()) {
            const QString rotulo = QString::fromUtf8(c.rotulo);
            QLineEdit *e = w->caixa(c.caixa);
            QVERIFY2(e, qPrintable(rotulo));
            QVERIFY2(!vistas.contains(e), qPrintable(rotulo));
            vistas.insert(e);
            QVERIFY2(abas()->widget(consorcio::PaginaDaTabela(c.tabela))->isAncestorOf(e), qPrintable(rotulo));
            // The accessible name wins; only without one does the text of the label that has the
            // box as buddy name it.
            QString nome = e->accessibleName();
            for (const QLabel *l : w->findChildren<QLabel *>())
                if (l->buddy() == e && nome.isEmpty())
                    nome = l->text().simplified();
            QCOMPARE(nome, rotulo);
        }
    }

    // A refused save: its message, the focus on the box of the refused field, nothing written.
    void recusaFocaACaixa_data() { LinhasDosCasos(kRecusas); }
    void recusaFocaACaixa()
    {
        QFETCH(int, i);
        const CasoRecusa &c = kRecusas[i];
        // Page 1 needs its four dates valid so that the refusal checked is the row's own field.
        if (c.pagina == 1) {
            marca("CON01");
            preenche({{Caixa::mskDtUltima, "10/11/2026"},
                      {Caixa::mskDataProx, "05/03/2027"},
                      {Caixa::mskVencimento, "15/01/2027"},
                      {Caixa::mskEmis, "01/12/2026"}});
        } else {
            // A title with goods and quotas: every page may be filled.
            insereLinha(QStringLiteral("tabConsorcio1"),
                        {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "CON02"}, {"Grupo", "G9"}});
            w->CarregaTitulosConsorcio();
            marca("CON02");
        }
        preenche({{c.caixa, c.texto}});
        // Clears earlier messages so that exactly one message, the refusal, is compared.
        amb->msg->limpa();
        gravaNaPagina(c.pagina);
        QCOMPARE(amb->msg->textos(), QStringList{QString::fromUtf8(c.mensagem)});
        QCOMPARE(abas()->currentIndex(), c.pagina);
        QCOMPARE(w->focusWidget(), w->caixa(c.foco));
        if (c.esvazia)
            QCOMPARE(w->caixa(c.foco)->displayText(), QStringLiteral("__/__/____"));
        else
            QCOMPARE(w->caixa(c.caixa)->text(), QString::fromUtf8(c.texto));
        // Page 1 must leave tables 1 and 2 empty; page p must leave table p+1 empty. For example,
        // page 3 checks tabConsorcio4.
        QCOMPARE(c.pagina == 1 ? linhas(1) + linhas(2) : linhas(c.pagina + 1), 0);
    }

    // Keys are filtered as typed. The "a" in "12a" is dropped silently; the comma in the hour is
    // dropped with a notice from AvisoDeTecla, not a message box. mskVrBem keeps 13 integer digits
    // and 2 decimals, so "…1234,567" ends as "1234567890123,56". A percentage keeps 3 integer
    // digits, so "1000,5" becomes "100,5".
    void teclasDasCaixas()
    {
        QTest::keyClicks(w->caixa(Caixa::txtHora), QStringLiteral("12a"));
        QCOMPARE(w->caixa(Caixa::txtHora)->text(), QStringLiteral("12"));
        QVERIFY(amb->msg->mostradas.isEmpty());
        QTest::keyClicks(w->caixa(Caixa::txtHora), QStringLiteral(",5"));
        QCOMPARE(w->caixa(Caixa::txtHora)->text(), QStringLiteral("125"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        QVERIFY(amb->msg->mostradas.isEmpty());
        QTest::keyClicks(w->caixa(Caixa::mskVrBem), QStringLiteral(",12345678901234,567"));
        QCOMPARE(w->caixa(Caixa::mskVrBem)->text(), QStringLiteral("1234567890123,56"));
        QTest::keyClicks(w->caixa(Caixa::mskContribPerc), QStringLiteral("1000,5"));
        QCOMPARE(w->caixa(Caixa::mskContribPerc)->text(), QStringLiteral("100,5"));
        QTest::keyClicks(w->caixa(Caixa::txtGrupo), QStringLiteral("abc-1."));
        QCOMPARE(w->caixa(Caixa::txtGrupo)->text(), QStringLiteral("abc-1"));
        // txtAmortiza is formatted when its editing ends: focus moves away and editingFinished is
        // emitted by hand, turning "1234,5" into "1.234,50".
        w->caixa(Caixa::txtAmortiza)->setFocus();
        QTest::keyClicks(w->caixa(Caixa::txtAmortiza), QStringLiteral("1234,5"));
        w->caixa(Caixa::mskDispCaixa)->setFocus();
        emit w->caixa(Caixa::txtAmortiza)->editingFinished();
        QCOMPARE(w->caixa(Caixa::txtAmortiza)->text(), QStringLiteral("1.234,50"));
    }

    // Every other field is valid, yet the one impossible date blocks both tables of page 1.
    void dataInexistenteNadaGrava()
    {
        marca("CON01");
        preenche({{Caixa::mskDtUltima, "10/11/2026"},
                  {Caixa::mskDataProx, "31/04/2027"},
                  {Caixa::mskVencimento, "15/01/2027"},
                  {Caixa::mskEmis, "01/12/2026"},
                  {Caixa::txtGrupo, "G1"}});
        gravaNaPagina(1);
        QCOMPARE(amb->msg->textos(), QStringList{QStringLiteral("Data inválida.")});
        QCOMPARE(w->caixa(Caixa::mskDataProx)->displayText(), QStringLiteral("__/__/____"));
        QCOMPARE(linhas(1) + linhas(2), 0);
    }

    // The trigger refuses inserts into tabConsorcio2. Table 1 is still empty afterwards, so the
    // page's write leaves neither table holding a row.
    void falhaNaGravacaoMostraOLogESemSucesso()
    {
        dados::exec(dados::base(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tabConsorcio2 "
                                                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        marca("CON01");
        preenche({{Caixa::mskDtUltima, "10/11/2026"},
                  {Caixa::mskDataProx, "05/03/2027"},
                  {Caixa::mskVencimento, "15/01/2027"},
                  {Caixa::mskEmis, "01/12/2026"}});
        gravaNaPagina(1);
        // On failure no success question is asked; the failure goes to the log window instead.
        QVERIFY(amb->msg->mostradas.isEmpty()); // no success question
        QCOMPARE(linhas(1), 0);
        QCOMPARE(abas()->currentIndex(), 1);
        QCOMPARE(habilitadas(), (QList<bool>{true, false, false, false}));
        frmMens *mens = FilhaAberta<frmMens>();
        QVERIFY(mens);
        // The log line starts with the seu número padded to 16 characters and the payer's name
        // padded to 18, then "Erro: ".
        QVERIFY2(mens->texto().startsWith(QStringLiteral("CON01           PAGADOR TESTE     Erro: ")),
                 qPrintable(mens->texto()));
    }

    void paginasGravadasUmaAUmaEARemessa()
    {
        // With no title ticked, the save is refused and the list tab is shown again.
        gravaNaPagina(1); // nothing ticked: refused, back on the list
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Título deve ser selecionado."));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(abas()->currentIndex(), 0);
        marca("CON01");
        // Saving from the list with a title ticked sends the clerk to page 1 to fill goods and
        // quotas.
        gravaNaPagina(0);
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Cadastre os dados de Bem e Cotas ."));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(abas()->currentIndex(), 1);

        preenche({{Caixa::txtGrupo, "G1"},
                  {Caixa::txtCota, "C22"},
                  {Caixa::txtPrazo, "60 meses"},
                  {Caixa::txtBem, "Automovel"},
                  {Caixa::mskVrBem, "1234,56"},
                  {Caixa::txtQtdeEntregue, "3"},
                  {Caixa::txtQtdeDistribuido, "4"},
                  {Caixa::mskDtUltima, "10/11/2026"},
                  {Caixa::txtCotas1, "0012"},
                  {Caixa::txtCotas2, "0099"},
                  {Caixa::TXTnUMaTIVOS, "120"},
                  {Caixa::txtComtemplados, "40"},
                  {Caixa::txtExcluidos, "3"},
                  {Caixa::txtQuitados, "7"},
                  {Caixa::txtNComtemplados, "80"},
                  {Caixa::txtPrestacoes, "60"},
                  {Caixa::txtCotasCanc, "C7"},
                  {Caixa::txtProzAssembleia, "7"},
                  {Caixa::txtHora, "930"},
                  {Caixa::mskDataProx, "05/03/2027"},
                  {Caixa::txtNumDoc, "DOC 55"},
                  {Caixa::txtParcelas, "12 de 60"},
                  {Caixa::mskVencimento, "15/01/2027"},
                  {Caixa::txtAmortiza, "250,75"},
                  {Caixa::txtNaoContemplado, "81"},
                  {Caixa::mskEmis, "01/12/2026"},
                  {Caixa::txtLocalAssembleia, "Salao da Sede"}});
        // The queued "yes" answers the success question, which moves on to the next page; page 4
        // asks nothing.
        amb->msg->respostas.enqueue(true);
        gravaNaPagina(1);
        QCOMPARE(amb->msg->ultimo(),
                 QStringLiteral("Dados do Bem e Cotas gravados com sucesso!\rDeseja cadastrar Dados Gerais?"));
        QCOMPARE(abas()->currentIndex(), 2);
        QVERIFY(lista()->item(linha("CON01"))->text().endsWith(QStringLiteral("SIM")));
        QCOMPARE(lista()->item(linha("CON01"))->checkState(), Qt::Checked);
        QCOMPARE(habilitadas(), (QList<bool>{true, true, true, true}));
        // The page is refilled from what was saved, so the box shows the stored text.
        QCOMPARE(w->caixa(Caixa::txtGrupo)->text(), QStringLiteral("G1")); // reloaded from the table

        preenche({{Caixa::mskContribVal, "1234,56"},
                  {Caixa::mskContribPerc, "12,5"},
                  {Caixa::mskValor, "0,07"},
                  {Caixa::mskValorPerc, "100"}});
        amb->msg->respostas.enqueue(true);
        gravaNaPagina(2);
        QCOMPARE(abas()->currentIndex(), 3);

        const Caixa pagina3[] = {Caixa::mskDispCaixa,  Caixa::mskDepBanco, Caixa::mskFinanc,    Caixa::mskChequeCobr,
                                 Caixa::mskBens,       Caixa::mskTxAdm,    Caixa::mskFundoRes,  Caixa::mskrendAplic,
                                 Caixa::mskMultaJuros, Caixa::mskPremios,  Caixa::mskCustasJdc, Caixa::mskReemb,
                                 Caixa::mskOutros};
        const Caixa pagina4[] = {Caixa::mskAqBens,    Caixa::mskTaxa,    Caixa::mskJurosMulta, Caixa::mskPremioSeg,
                                 Caixa::mskJuiz,      Caixa::mskDeslig,  Caixa::mskRegContr,   Caixa::mskRenPago,
                                 Caixa::mskrecOutros, Caixa::mskRecDisp, Caixa::mskRecDep,     Caixa::mskAplicFinanc,
                                 Caixa::mskCobra};
        // In the order of the record's fields: 1,01 2,02 ... 13,13, then 21,21 ... 33,33.
        for (int i = 0; i < 13; ++i) {
            w->caixa(pagina3[i])->setText(QStringLiteral("%1,%2").arg(i + 1).arg(i + 1, 2, 10, QLatin1Char('0')));
            w->caixa(pagina4[i])->setText(QStringLiteral("%1,%1").arg(i + 21));
        }
        amb->msg->respostas.enqueue(true);
        gravaNaPagina(3);
        QCOMPARE(abas()->currentIndex(), 4);
        gravaNaPagina(4);
        QCOMPARE(amb->msg->ultimo(),
                 QStringLiteral("Dados de Demonstrativos 2 gravados com sucesso.\rCadastro completo do título."));
        QCOMPARE(abas()->currentIndex(), 0);
        QCOMPARE(lista()->item(linha("CON01"))->checkState(), Qt::Unchecked);
        QCOMPARE(w->caixa(Caixa::mskAqBens)->text(), QString());
        QVERIFY(!FilhaAberta<frmMens>());

        // The remittance sends the five rows as the title's Y records.
        remessa::OpcoesRemessa op;
        // Drops the payer and request records, so the file holds the lot's title records.
        op.bancoSacados = op.solicitacoes = false;
        const auto preparada = remessa::PreparaRemessa(seq);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        QVERIFY(ctx);
        const auto gerada = remessa::GeraRemessa(*ctx, op);
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        QStringList y;
        int primeira = -1;
        const QStringList arquivo = LinhasDoArquivo(ctx->arquivo);
        // mid() is 0-based: index 13 is column 14 ("Y") and indexes 17-18 are columns 18-19
        // ("14").
        for (int i = 0; i < arquivo.size(); ++i)
            if (arquivo[i].mid(13, 1) == QLatin1String("Y") && arquivo[i].mid(17, 2) == QLatin1String("14")) {
                if (primeira < 0)
                    primeira = i;
                y << arquivo[i];
            }
        QCOMPARE(y.size(), 5);
        const int s = primeira - 1; // the sequence in the lot counts its details from 1 (line 0 file, 1 lot header)
        // Amounts are sent in cents ("1234,56" becomes 123456) and dates as DDMMYYYY ("05/03/2027"
        // becomes "05032027"). The record fills 240 columns: 170 plus 71 blanks.
        QCOMPARE(y[0], Y14(s, 1)
                           .t(21, 40, QStringLiteral("PAGADOR TESTE"))
                           .t(61, 10, QStringLiteral("G1"))
                           .t(71, 10, QStringLiteral("C22"))
                           .t(81, 20, QStringLiteral("60 meses"))
                           .t(101, 30, QStringLiteral("Automovel"))
                           .n(131, 15, 123456)
                           .n(146, 3, 3)
                           .n(149, 3, 4)
                           .n(152, 3, 0)
                           .n(155, 3, 7)
                           .n(158, 4, 930)
                           .t(162, 8, QStringLiteral("05032027"))
                           .b(170, 71)
                           .linha());
        // Second sub-record: amortization "250,75" becomes 25075; blanks run from column 213 to
        // 240.
        QCOMPARE(y[1], Y14(s + 1, 2)
                           .t(21, 80, QStringLiteral("Salao da Sede"))
                           .n(101, 3, 120)
                           .n(104, 3, 3)
                           .n(107, 3, 7)
                           .n(110, 3, 40)
                           .n(113, 3, 80)
                           .t(116, 8, QStringLiteral("10112026"))
                           .t(124, 8, QStringLiteral("0012"))
                           .t(132, 8, QStringLiteral("0099"))
                           .n(140, 3, 60)
                           .t(143, 8, QStringLiteral("C7"))
                           .t(151, 8, QStringLiteral("12 de 60"))
                           .t(159, 8, QStringLiteral("15012027"))
                           .n(167, 15, 25075)
                           .n(182, 3, 81)
                           .t(185, 8, QStringLiteral("01122026"))
                           .t(193, 20, QStringLiteral("DOC 55"))
                           .b(213, 28)
                           .linha());
        // Ten value/percentage pairs of 14 + 5 columns, from 21 to 210. The first pair is 1234,56
        // (123456) and 12,5% (1250). Then the charged value: "0,07" becomes 7 and "100" becomes
        // 10000, in columns 211-229, with blanks to 240.
        Montagem y3 = Y14(s + 2, 3);
        y3.n(21, 14, 123456).n(35, 5, 1250);
        for (int k = 1; k < 10; ++k) // value and percentage pairs 2 to 10 are zero
            y3.z(21 + 19 * k, 14).z(35 + 19 * k, 5);
        y3.n(211, 14, 7).n(225, 5, 10000).b(230, 11);
        QCOMPARE(y[2], y3.linha());
        // Thirteen values of 15 columns each fill columns 21 to 215; columns 216-240 are blank.
        Montagem y4 = Y14(s + 3, 4), y5 = Y14(s + 4, 5);
        for (int k = 0; k < 13; ++k) {
            y4.n(21 + 15 * k, 15, (k + 1) * 101);
            y5.n(21 + 15 * k, 15, (k + 21) * 101);
        }
        QCOMPARE(y[3], y4.b(216, 25).linha());
        QCOMPARE(y[4], y5.b(216, 25).linha());
    }

    // Rows for CON01 in tables 1, 4 and 5; a delete on page p removes only table p+1, except page
    // 1, which removes all five.
    void exclusaoPaginaAPagina()
    {
        insereLinha(QStringLiteral("tabConsorcio1"),
                    {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "CON01"}, {"Grupo", "G1"}});
        insereLinha(QStringLiteral("tabConsorcio4"),
                    {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "CON01"}, {"Outros", 3.0}});
        insereLinha(QStringLiteral("tabConsorcio5"),
                    {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "CON01"}, {"RecBens", 1.0}});
        w->CarregaTitulosConsorcio();
        marca("CON01");
        QCOMPARE(w->caixa(Caixa::mskOutros)->text(), QStringLiteral("3,00"));
        // Page 3 maps to tabConsorcio4, so only that row goes.
        abas()->setCurrentIndex(3);
        w->Excluir();
        QCOMPARE(amb->msg->textos(), QStringList{QStringLiteral("Exclusão efetuada com sucesso!")});
        QCOMPARE(linhas(4), 0);
        QCOMPARE(linhas(5), 1);
        // Ticked again and reloaded: page 3 is empty, page 4 keeps its row.
        QCOMPARE(lista()->item(linha("CON01"))->checkState(), Qt::Checked);
        QCOMPARE(w->caixa(Caixa::mskOutros)->text(), QString());
        QCOMPARE(w->caixa(Caixa::mskAqBens)->text(), QStringLiteral("1,00"));
        // Page 3 again: nothing to delete, a log line and no success box.
        amb->msg->limpa();
        // With no page-3 row left, the failure goes to the log window with no message box.
        w->Excluir();
        QVERIFY(amb->msg->mostradas.isEmpty());
        QVERIFY(FilhaAberta<frmMens>());
        QVERIFY(FilhaAberta<frmMens>()->texto().endsWith(QStringLiteral("Erro: Demonstrativos não cadastrados")));
        // Page 1: every table, and the list with nothing ticked.
        abas()->setCurrentIndex(1);
        w->Excluir();
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("Exclusão efetuada com sucesso!"));
        for (int t = 1; t <= 5; ++t)
            QCOMPARE(linhas(t), 0);
        QVERIFY(lista()->item(linha("CON01"))->text().endsWith(QStringLiteral("NÃO")));
        QCOMPARE(lista()->item(linha("CON01"))->checkState(), Qt::Unchecked);
        QCOMPARE(habilitadas(), (QList<bool>{false, false, false, false}));
        QCOMPARE(abas()->currentIndex(), 0);
        // Nothing ticked: refused.
        w->Excluir();
        QCOMPARE(amb->msg->ultimo(), QStringLiteral("O Título deve ser selecionado."));
        QCOMPARE(amb->msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(abas()->currentIndex(), 0);
    }
};

QTEST_MAIN(TstFrmConsorcios)
#include "tst_frmconsorcios.moc"
