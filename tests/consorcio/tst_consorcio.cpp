// The consortium data of a title: the reading of the pages (dates, counts,
// amounts), the list of eligible titles, and the save and delete engines, each
// title in one transaction of its own.
#include "consorcio/GravacaoConsorcio.h"
#include "consorcio/RegrasConsorcio.h"
#include "consorcio/RepositorioConsorcio.h"
#include "dados/Base.h"
#include "remessa/RegistrosYModelo.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/Linhas.h"
#include "support/TabelaDeCasos.h"
#include "support/ValoresGuardados.h"

#include <QSqlRecord>
#include <QTest>
#include <array>

using namespace praxo;
using namespace praxo::consorcio;
using namespace praxo::teste;

namespace {

using Gravada = Desfecho<PaginaGravada>;

// Every ticked title was done (none left as it was).
bool Completo(const Gravada &r) { return r.resultado() && r.resultado()->mantidos == 0; }
// A delete run counts only when it returned a result whose excluiu flag is set.
bool Excluiu(const Gravada &r) { return r.resultado() && r.resultado()->excluiu; }

// The log lines a run gave, in order.
QStringList Log(const Gravada &r)
{
    // Only the warnings of kind kAvisoLinhaLog are kept, in the order the run gave them.
    QStringList l;
    for (const Aviso &a : r.avisos())
        if (a.tipo == kAvisoLinhaLog)
            l << a.texto;
    return l;
}

struct CasoData {
    const char *nome;
    const char *texto;
    const char *mensagem; // "" accepted
};
// The accepted years run from 1984 to 2099. An all-mask date ("__/__/____") asks to be filled,
// while an empty string is simply invalid. Day and month ranges are checked before the calendar,
// so 31/04 passes "Dia" and fails as "Data inválida.".
const std::array kCasosData{
    CasoData{"valida", "25/12/2024", ""},
    CasoData{"29 de fevereiro bissexto", "29/02/2024", ""},
    CasoData{"limite 1984", "01/01/1984", ""},
    CasoData{"limite 2099", "31/12/2099", ""},
    CasoData{"vazia", "__/__/____", "Preencher a data."},
    CasoData{"sem texto", "", "Data inválida."},
    CasoData{"em parte", "12/03", "A data deve ser válida."},
    CasoData{"dia 32", "32/01/2024", "Dia inválido."},
    CasoData{"dia 0", "00/01/2024", "Dia inválido."},
    CasoData{"mes 13", "10/13/2024", "Mês inválido."},
    CasoData{"ano 1983", "01/01/1983", "Ano deve ser superior a 1983."},
    CasoData{"ano 2100", "01/01/2100", "Ano deve ser inferior a 2100."},
    CasoData{"31 de abril", "31/04/2024", "Data inválida."},
    CasoData{"31 de fevereiro", "31/02/2024", "Data inválida."},
    CasoData{"29 de fevereiro comum", "29/02/2025", "Data inválida."},
    CasoData{"digito e mascara", "1_/05/2024", "Data inválida."},
};

// Looks up a column in the rows of one table of a page reading. "<ausente>" marks a column the
// reading left out, so it can never equal a real value.
QVariant Valor(const LeituraPagina &l, int tabela, const char *coluna)
{
    for (const LinhaTabela &linha : l.linhas)
        if (linha.tabela == tabela)
            for (const auto &[c, v] : linha.valores)
                if (c == QLatin1String(coluna))
                    return v;
    return QStringLiteral("<ausente>");
}

// Reads a stored row of table tabela for the title. "<sem linha>" stands apart from any stored
// value, so a missing row shows in a comparison.
QVariant Coluna(int tabela, SeqCedente seq, const QString &seu, const char *coluna)
{
    const auto r = RepositorioConsorcio().linha(tabela, seq, seu);
    return r ? r->valor(QLatin1String(coluna)) : QVariant(QStringLiteral("<sem linha>"));
}

int Linhas(int tabela)
{
    // The table number is put into the name: tabela 3 counts tabConsorcio3.
    return dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabConsorcio%1").arg(tabela)).toInt();
}

// The page's boxes all empty but the ones given.
Textos SoPagina(int pagina, const Textos &valores)
{
    // Every box of the page is present, and value() yields an empty text for any box not in
    // valores, so LePagina sees a whole page with only the given boxes filled.
    Textos t;
    for (const Campo *c : CamposDaPagina(pagina))
        t.insert(c->caixa, valores.value(c->caixa));
    return t;
}

} // namespace

class TstConsorcio : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    // The sequence of the cedente built by init, which every test uses as the title owner.
    SeqCedente seq;

private slots:
    // Runs before each test, and cleanup runs after it, so every test starts from freshly opened
    // databases holding the two titles.
    void init()
    {
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        // Two titles of the consortium model: C1 of BRUNO without a due date, C2 of ANA.
        const auto modelo14 = [](titulos::Titulo &t) {
            t.modelo = QStringLiteral("14");
            t.flagImp = true;
        };
        Base base;
        base.cedente().comParametros();
        base.sacado(QStringLiteral("S1"), [](sacados::Sacado &s) { s.nome = QStringLiteral("BRUNO"); })
            .titulo(QStringLiteral("C1"), Centavos(123450), [&](titulos::Titulo &t) {
                modelo14(t);
                // C1 has no due date, which the list shows as ten blanks.
                t.dtVcto = QDate();
            });
        base.sacado(QStringLiteral("S2"),
                    [](sacados::Sacado &s) { s.nome = QStringLiteral("ANA MARIA DA SILVA SAURO"); })
            .titulo(QStringLiteral("C2"), Centavos(5), modelo14);
        seq = base.seq();
    }
    void cleanup() { amb.reset(); }

    void camposSaoAsColunasDoModelo()
    {
        // Every column of the model's five tables has its box, but the count of goods not
        // distributed, which no box fills; every box names a column of its table.
        QStringList semCaixa;
        for (int t = 1; t <= 5; ++t) {
            // Table t of the model is at index t − 1; the boxes number their tables from 1.
            const QStringList colunas = modelos::ColunasDeDados(*ModeloConsorcio().tabelas.at(t - 1));
            for (const QString &coluna : colunas) {
                bool tem = false;
                for (const Campo &c : Campos())
                    tem = tem || (c.tabela == t && coluna == QLatin1String(c.coluna));
                if (!tem)
                    semCaixa << coluna;
            }
            for (const Campo &c : Campos())
                if (c.tabela == t) {
                    QVERIFY2(colunas.contains(QLatin1String(c.coluna)), c.coluna);
                    // ... and a field of the bank's Y record, whose length bounds the amounts.
                    QVERIFY2(remessa::CampoDoNome(remessa::YConsorcio(t), QString::fromLatin1(c.coluna)), c.coluna);
                }
        }
        // Only BensNDistr is left without a box.
        QCOMPARE(semCaixa, QStringList{QStringLiteral("BensNDistr")});
        // The boxes number 75 in all.
        QCOMPARE(int(Campos().size()), 27 + 22 + 13 + 13);
    }

    // LinhasDosCasos adds one data row per case; its column i is the index read back by QFETCH.
    void datas_data() { LinhasDosCasos(kCasosData); }
    void datas()
    {
        QFETCH(int, i);
        const CasoData &c = kCasosData[size_t(i)];
        const auto d = ValidaDataConsorcio(QString::fromUtf8(c.texto));
        // An accepted date has no refusal, so it compares an empty message with the case's "".
        QCOMPARE(d.recusa() ? d.recusa()->mensagem : QString(), QString::fromUtf8(c.mensagem));
        // Every date refusal uses the information icon.
        if (d.recusa())
            QCOMPARE(d.recusa()->icone, Icone::Informacao);
    }

    void bemCotasLidaComSeusLiterais()
    {
        // BemCotas also fills the boxes not listed here, as the dates read back below (2027-03-05
        // and 2026-11-10) show.
        const LeituraPagina l = LePagina(kBemCotas, BemCotas({{Caixa::txtGrupo, "G-1"},
                                                              {Caixa::mskVrBem, "1.234,56"},
                                                              {Caixa::txtQtdeEntregue, "3"},
                                                              {Caixa::txtAmortiza, "0,5"},
                                                              {Caixa::txtHora, "930"}}));
        QVERIFY(!l.recusa);
        // Page kBemCotas yields one row for table 1 and one for table 2.
        QCOMPARE(l.linhas.size(), 2);
        QCOMPARE(Valor(l, 1, "Grupo"), QVariant(QStringLiteral("G-1")));
        QCOMPARE(Valor(l, 1, "CotaConsorcio"), QVariant(QStringLiteral(" "))); // empty text: one blank
        // "1.234,56" drops the thousands dots and reads the comma as the decimal point: 123456
        // centavos.
        QCOMPARE(dados::centavos(Valor(l, 1, "ValorBem")), Centavos(123456));
        // Counts are stored as qint64.
        QCOMPARE(Valor(l, 1, "BensEntregues"), QVariant(qint64(3)));
        QCOMPARE(Valor(l, 1, "BensDistribuidos"), QVariant(qint64(0))); // empty count: 0
        QCOMPARE(Valor(l, 1, "Horario"), QVariant(QStringLiteral("930")));
        QCOMPARE(Valor(l, 1, "Data"), QVariant(QStringLiteral("2027-03-05")));
        // "0,5" means 0.50 reais, i.e. 50 centavos.
        QCOMPARE(dados::centavos(Valor(l, 2, "Amortizacao")), Centavos(50));
        QCOMPARE(Valor(l, 2, "DtultAssemb"), QVariant(QStringLiteral("2026-11-10")));
        QCOMPARE(Valor(l, 1, "BensNDistr"), QVariant(QStringLiteral("<ausente>"))); // no box
        // The largest amounts the boxes and the bank's fields take.
        QVERIFY(!LePagina(kBemCotas, BemCotas({{Caixa::mskVrBem, "9.999.999.999.999,99"}})).recusa);
        QVERIFY(!LePagina(kDadosGerais, SoPagina(kDadosGerais, {{Caixa::mskValor, "999999999999,99"}})).recusa);
        // An empty hour is "0".
        QCOMPARE(Valor(LePagina(kBemCotas, BemCotas()), 1, "Horario"), QVariant(QStringLiteral("0")));
    }

    void recusasDaLeitura()
    {
        struct Caso {
            int pagina;
            Textos textos;
            Caixa caixa;
            const char *mensagem;
            bool esvazia;
        };
        // The first case has three faults but reports only the bad due date, since dates are read
        // first. Only date refusals set esvazia. A box holding only blanks counts as empty, so the
        // Demonstrativos case blames mskDispCaixa, not mskOutros.
        const Caso casos[] = {
            // The dates come first, in the page's order: the first bad one is emptied.
            {kBemCotas,
             BemCotas(
                 {{Caixa::mskVencimento, "31/04/2027"}, {Caixa::mskEmis, kDataVazia}, {Caixa::txtQtdeEntregue, "1,5"}}),
             Caixa::mskVencimento, "Data inválida.", true},
            {kBemCotas, BemCotas({{Caixa::mskDtUltima, "10/13/2024"}}), Caixa::mskDtUltima, "Mês inválido.", true},
            {kBemCotas, BemCotas({{Caixa::mskEmis, kDataVazia}}), Caixa::mskEmis, "Preencher a data.", true},
            {kBemCotas, BemCotas({{Caixa::txtQtdeEntregue, "1,5"}}), Caixa::txtQtdeEntregue,
             "O campo Qtde. deve ser um número inteiro.", false},
            {kBemCotas, BemCotas({{Caixa::txtHora, "9:30"}}), Caixa::txtHora,
             "O campo Hora da Assembléia deve ser um número inteiro.", false},
            {kBemCotas, BemCotas({{Caixa::mskVrBem, "1,234"}}), Caixa::mskVrBem,
             "O campo Valor deve ser um valor (até 13 dígitos antes da vírgula e 2 depois).", false},
            {kBemCotas, BemCotas({{Caixa::txtBem, "Carro\tnovo"}}), Caixa::txtBem,
             "O campo Bem contém um caractere de controle (tabulação), que não pode ser gravado. Apague-o e grave "
             "novamente.",
             false},
            {kDadosGerais, SoPagina(kDadosGerais, {}), Caixa::mskContribVal, "Cadastre as informações de Dados Gerais.",
             false},
            {kDadosGerais, SoPagina(kDadosGerais, {{Caixa::mskFundoPerc, "1000"}}), Caixa::mskFundoPerc,
             "O campo Fundo Reserva (%) deve ser um percentual (até 3 dígitos antes da vírgula e 2 depois).", false},
            // The bank's record holds 12 digits of reais for the general data's amounts.
            {kDadosGerais, SoPagina(kDadosGerais, {{Caixa::mskValor, "1000000000000"}}), Caixa::mskValor,
             "O campo Vlr. Cobrado aceita no máximo 999.999.999.999,99.", false},
            {kDemonstrativos, SoPagina(kDemonstrativos, {{Caixa::mskOutros, "   "}}), Caixa::mskDispCaixa,
             "Cadastre as informações de Demonstrativos.", false},
            {kDemonstrativos2, SoPagina(kDemonstrativos2, {}), Caixa::mskAqBens,
             "Cadastre informações de Demonstrativos 2.", false},
        };
        // No refusal ever returns part of the rows it read.
        for (const Caso &c : casos) {
            const LeituraPagina l = LePagina(c.pagina, c.textos);
            QVERIFY2(l.recusa, qPrintable(c.mensagem));
            QCOMPARE(l.recusa->campo, c.caixa);
            QCOMPARE(l.recusa->mensagem, QString::fromUtf8(c.mensagem));
            QCOMPARE(l.esvazia, c.esvazia);
            QVERIFY(l.linhas.isEmpty());
        }
    }

    void listaDosTitulosElegiveis()
    {
        Base base;
        // Titles of a payer that is there, each left out for one reason.
        base.noCedente(seq)
            .sacado(QStringLiteral("S3"))
            .titulo(QStringLiteral("NAOIMP"), Centavos(100),
                    [](titulos::Titulo &t) { t.modelo = QStringLiteral("14"); })
            .titulo(QStringLiteral("OUTROMOD"), Centavos(100), [](titulos::Titulo &t) { t.flagImp = true; })
            .titulo(QStringLiteral("REMETIDO"), Centavos(100), [](titulos::Titulo &t) {
                t.modelo = QStringLiteral("14");
                t.flagImp = true;
                t.flagRem = true;
            });
        // Another cedente with a payer of the same code: neither its name nor a second line appear.
        Base outra;
        outra.cedente().sacado(QStringLiteral("S1"), [](sacados::Sacado &s) { s.nome = QStringLiteral("AAA OUTRO"); });
        // A table-1 row for C2 under this cedente gives C2 the "SIM" mark; C1, with no such row,
        // gets "NÃO".
        insereLinha(QStringLiteral("tabConsorcio1"), {{"CodCedente", dados::grava(seq)}, {"SeuNumero", "C2"}});

        // Of the five titles of seq, only C1 and C2 are eligible.
        const QList<TituloConsorcio> l = RepositorioConsorcio().titulos(seq);
        QCOMPARE(l.size(), 2);
        // 1-15 seu número, 17-33 payer, 35-44 due date, 46-63 value, 65-67 mark.
        QCOMPARE(LinhaDaLista(l[0]), QStringLiteral("C2") + QString(13, u' ') + u' ' +
                                         QStringLiteral("ANA MARIA DA SILV") + u' ' + QStringLiteral("31/12/2026") +
                                         u' ' + QString(14, u' ') + QStringLiteral("0,05") + u' ' +
                                         QStringLiteral("SIM"));
        QCOMPARE(LinhaDaLista(l[1]), QStringLiteral("C1") + QString(13, u' ') + u' ' + QStringLiteral("BRUNO") +
                                         QString(12, u' ') + u' ' + QString(10, u' ') + u' ' + QString(10, u' ') +
                                         QStringLiteral("1.234,50") + u' ' + QStringLiteral("NÃO"));
    }

    void paginasGravadasRelidasEExcluidas()
    {
        const QList<TituloMarcado> titulos{{ChaveSeuNumero(QStringLiteral("C1")), QStringLiteral("BRUNO")}};
        const LeituraPagina l1 = LePagina(kBemCotas, BemCotas({{Caixa::txtGrupo, "G1"},
                                                               {Caixa::mskVrBem, "10,5"},
                                                               {Caixa::txtLocalAssembleia, "Salao"},
                                                               {Caixa::TXTnUMaTIVOS, "120"},
                                                               {Caixa::txtAmortiza, "1.234,56"},
                                                               {Caixa::txtNumDoc, "DOC 5"}}));
        Gravada r = GravaPagina(seq, titulos, l1.linhas);
        QVERIFY(Completo(r));
        QVERIFY(r.avisos().isEmpty());
        // Every column written by page 1, read back.
        const QString seu = QStringLiteral("C1");
        // The seu número is stored padded with blanks, "C1" followed by 13, as in the list's
        // 15-character field.
        QCOMPARE(RepositorioConsorcio().linha(1, seq, seu)->seuNumero, QStringLiteral("C1             "));
        QCOMPARE(Coluna(1, seq, seu, "Grupo").toString(), QStringLiteral("G1"));
        // An empty text box is stored as one blank.
        QCOMPARE(Coluna(1, seq, seu, "CotaConsorcio").toString(), QStringLiteral(" "));
        QCOMPARE(dados::centavos(Coluna(1, seq, seu, "ValorBem")), Centavos(1050));
        // The column without a box gets 0 on the first insert.
        QCOMPARE(Coluna(1, seq, seu, "BensNDistr").toInt(), 0);
        QCOMPARE(Coluna(1, seq, seu, "Horario").toString(), QStringLiteral("0"));
        QCOMPARE(Coluna(1, seq, seu, "Data").toString(), QStringLiteral("2027-03-05"));
        QCOMPARE(Coluna(2, seq, seu, "LocAssembleia").toString(), QStringLiteral("Salao"));
        QCOMPARE(Coluna(2, seq, seu, "NumAtivos").toInt(), 120);
        // The stored amount is 123456 centavos, and it reads back as "1234,56", without thousands
        // dots.
        QCOMPARE(dados::centavos(Coluna(2, seq, seu, "Amortizacao")), Centavos(123456));
        QCOMPARE(Coluna(2, seq, seu, "DtEmissao").toString(), QStringLiteral("2026-12-01"));
        QCOMPARE(Coluna(2, seq, seu, "NumDoc").toString(), QStringLiteral("DOC 5"));
        QCOMPARE(TextoDaColuna(*CampoDaCaixa(Caixa::txtAmortiza), Coluna(2, seq, seu, "Amortizacao")),
                 QStringLiteral("1234,56"));
        // Stored dates come back in the dd/MM/yyyy form the box shows.
        QCOMPARE(TextoDaColuna(*CampoDaCaixa(Caixa::mskDtUltima), Coluna(2, seq, seu, "DtultAssemb")),
                 QStringLiteral("10/11/2026"));

        // A second save updates: the column without a box keeps what it holds.
        dados::exec(dados::base(), QStringLiteral("UPDATE tabConsorcio1 SET BensNDistr = 7"));
        r = GravaPagina(seq, titulos, LePagina(kBemCotas, BemCotas({{Caixa::txtGrupo, "G2"}})).linhas);
        QVERIFY(Completo(r));
        // The second save updates the existing row instead of adding one. The ValorBem box was
        // empty this time, so the value goes back to 0.
        QCOMPARE(Linhas(1), 1);
        QCOMPARE(Coluna(1, seq, seu, "Grupo").toString(), QStringLiteral("G2"));
        QCOMPARE(Coluna(1, seq, seu, "BensNDistr").toInt(), 7);
        QCOMPARE(dados::centavos(Coluna(1, seq, seu, "ValorBem")), Centavos(0));

        // Pages 2 to 4, each its own table.
        QVERIFY(Completo(GravaPagina(
            seq, titulos,
            LePagina(kDadosGerais, SoPagina(kDadosGerais, {{Caixa::mskValor, "7,07"}, {Caixa::mskValorPerc, "12,5"}}))
                .linhas)));
        QCOMPARE(dados::centavos(Coluna(3, seq, seu, "ValCobrado")), Centavos(707));
        // "12,5" is 12.5 % × 10000 = 125000 ten-thousandths.
        QCOMPARE(PercentualGuardado(Coluna(3, seq, seu, "ValPerc")), std::optional(Percentual::deDezMilesimos(125000)));
        QCOMPARE(dados::centavos(Coluna(3, seq, seu, "ContribVal")), Centavos(0));
        QVERIFY(Completo(GravaPagina(
            seq, titulos, LePagina(kDemonstrativos, SoPagina(kDemonstrativos, {{Caixa::mskOutros, "3"}})).linhas)));
        QVERIFY(Completo(GravaPagina(
            seq, titulos, LePagina(kDemonstrativos2, SoPagina(kDemonstrativos2, {{Caixa::mskCobra, "4"}})).linhas)));
        QCOMPARE(dados::centavos(Coluna(4, seq, seu, "Outros")), Centavos(300));
        QCOMPARE(dados::centavos(Coluna(5, seq, seu, "RecCheques")), Centavos(400));

        // Deleted page by page: page 3 its own table only, and a second time it is logged.
        r = ExcluiPagina(seq, kDemonstrativos, titulos);
        QVERIFY(Completo(r) && Excluiu(r));
        QCOMPARE(Linhas(4), 0);
        QCOMPARE(Linhas(5), 1);
        // With nothing left to delete, the run still completes but deletes nothing and logs the
        // title with an error line.
        r = ExcluiPagina(seq, kDemonstrativos, titulos);
        QVERIFY(Completo(r));
        QVERIFY(!Excluiu(r));
        QCOMPARE(Log(r),
                 QStringList{QStringLiteral("C1              BRUNO             Erro: Demonstrativos não cadastrados")});
        // Page 1: every table.
        r = ExcluiPagina(seq, kBemCotas, titulos);
        QVERIFY(Completo(r) && Excluiu(r));
        for (int t = 1; t <= 5; ++t)
            QCOMPARE(Linhas(t), 0);
    }

    void falhaDeUmTituloNaoDeixaNada()
    {
        // The database refuses the second table of title C2 only.
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tabConsorcio2 "
                                   "WHEN NEW.SeuNumero LIKE 'C2%' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        const QList<TituloMarcado> titulos{{ChaveSeuNumero(QStringLiteral("C1")), QStringLiteral("BRUNO")},
                                           {ChaveSeuNumero(QStringLiteral("C2")), QStringLiteral("ANA")}};
        const Gravada r = GravaPagina(seq, titulos, LePagina(kBemCotas, BemCotas()).linhas);
        // foiFeito: the run as a whole ran, though one title was left as it was.
        QVERIFY(r.foiFeito() && !Completo(r));
        QCOMPARE(Log(r).size(), 1);
        QVERIFY2(Log(r)[0].startsWith(QStringLiteral("C2              ANA               Erro: ")),
                 qPrintable(Log(r)[0]));
        QVERIFY2(Log(r)[0].contains(QStringLiteral("recusado")), qPrintable(Log(r)[0]));
        // C1 is kept whole; C2 has not even its first table.
        QCOMPARE(Linhas(1), 1);
        QCOMPARE(Linhas(2), 1);
        QCOMPARE(Coluna(1, seq, QStringLiteral("C2"), "Grupo").toString(), QStringLiteral("<sem linha>"));
    }

    void tituloRemetidoEmOutraEstacaoNaoMuda()
    {
        const QList<TituloMarcado> titulos{{ChaveSeuNumero(QStringLiteral("C1")), QStringLiteral("BRUNO")},
                                           {ChaveSeuNumero(QStringLiteral("C2")), QStringLiteral("ANA")}};
        QVERIFY(Completo(GravaPagina(seq, titulos, LePagina(kBemCotas, BemCotas()).linhas)));
        // Another workstation remits C2 after this one read the list.
        Base().noCedente(seq).alteraTituloInteiro(QStringLiteral("C2"), [](titulos::Titulo &t) { t.flagRem = true; });
        Gravada r = GravaPagina(seq, titulos, LePagina(kBemCotas, BemCotas({{Caixa::txtGrupo, "NOVO"}})).linhas);
        QVERIFY(r.foiFeito() && !Completo(r));
        QCOMPARE(Log(r),
                 QStringList{QStringLiteral("C2              ANA               Erro: Título não está mais disponível "
                                            "(remetido, alterado ou excluído em outra estação); nada foi gravado.")});
        // C1 is still saved, and C2 keeps the blank Grupo from the first save.
        QCOMPARE(Coluna(1, seq, QStringLiteral("C1"), "Grupo").toString(), QStringLiteral("NOVO"));
        QCOMPARE(Coluna(1, seq, QStringLiteral("C2"), "Grupo").toString(), QStringLiteral(" "));
        r = ExcluiPagina(seq, kBemCotas, titulos);
        QVERIFY(r.foiFeito() && !Completo(r));
        QCOMPARE(Linhas(1), 1); // C2's rows stay as the bank received them
    }

    void exclusaoRecusadaNaoApagaNemMarca()
    {
        const QList<TituloMarcado> titulos{{ChaveSeuNumero(QStringLiteral("C1")), QStringLiteral("BRUNO")}};
        QVERIFY(Completo(GravaPagina(seq, titulos, LePagina(kBemCotas, BemCotas()).linhas)));
        QVERIFY(Completo(GravaPagina(seq, titulos,
                                     LePagina(kDadosGerais, SoPagina(kDadosGerais, {{Caixa::mskValor, "1"}})).linhas)));
        // The trigger blocks any delete from table 3.
        dados::exec(dados::base(), QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON tabConsorcio3 "
                                                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        // kTitulos deletes the titles' data across the tables. Since the table-3 delete fails, the
        // title's other deletes are undone too, and tables 1 and 2 keep their rows.
        const Gravada r = ExcluiPagina(seq, kTitulos, titulos);
        QVERIFY(r.foiFeito() && !Completo(r));
        QVERIFY(!Excluiu(r));
        QCOMPARE(Log(r).size(), 1);
        QCOMPARE(Linhas(1), 1);
        QCOMPARE(Linhas(2), 1);
        QCOMPARE(Linhas(3), 1);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstConsorcio)
#include "tst_consorcio.moc"
