// The title text import: lines composed by hand from the layout's table, the
// title read back, the checks in their order with their log lines, moved start
// columns, a blank line, a file imported twice, a run forced to fail half-way
// and a UTF-8 file refused.
#include "comum/Cp1252.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Montagem.h"
#include "support/TabelaDeCasos.h"
#include "titulos/RepositorioTitulos.h"
#include "troca/FimImportacaoTexto.h"
#include "troca/ImportacaoTitulos.h"

#include <QFile>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::troca;

// The title import line's start columns, in the layout's order (the three
// discount values, then their three dates), copied by hand from its table.
const QList<int> kIniciosTitulo = {1,   16,  31,  39,  47,  49,  50,  58,  59,  76,  91,  92,  114, 136, 106, 128, 150,
                                   158, 173, 181, 196, 211, 213, 253, 293, 333, 373, 413, 453, 483, 484, 498, 499, 502};

namespace {

// One title line of the import layout, field by field in column order.
struct Linha {
    QString numDoc = QStringLiteral("T1");
    QString sacado = QStringLiteral("S1");
    QString vcto = QStringLiteral("31122026");
    QString doc = QStringLiteral("01122026");
    QString especie = QStringLiteral("02");
    QString aceite = QStringLiteral("N");
    QString proc = QStringLiteral("01122026");
    QString entrega = QStringLiteral("0");
    QString nosso = QString(15, u'0');
    QString valor = QStringLiteral("000000000015000");
    QString cart = QStringLiteral("2");
    QString desc1 = QStringLiteral("00000000001000");
    QString dtDesc1 = QStringLiteral("20122026");
    QString desc2 = QStringLiteral("00000000000500");
    QString dtDesc2 = QStringLiteral("25122026");
    QString desc3 = QString(14, u'0');
    QString dtDesc3 = QString(8, u'0');
    QString multa = QStringLiteral("000000000000300");
    QString dtMulta = QStringLiteral("31122026");
    QString juros = QStringLiteral("000000000000010");
    QString abat = QString(15, u'0');
    QString prazo = QStringLiteral("30");
    QString mens1 = QStringLiteral("NÃO RECEBER APÓS O VENCIMENTO");
    QString ficha1 = QStringLiteral("MULTA DE 2%");
    QString aval;
    QString tpAval;
    QString cpfAval;
    QString bloq = QStringLiteral("U");
    QString parcelas = QStringLiteral("000");
    QString impresso = QStringLiteral("N");

    QString texto(int desloca = 0) const
    {
        const QString l = Montagem(502)
                              .t(1, 11, numDoc)
                              .b(12, 4)
                              .t(16, 15, sacado)
                              .t(31, 8, vcto)
                              .t(39, 8, doc)
                              .t(47, 2, especie)
                              .t(49, 1, aceite)
                              .t(50, 8, proc)
                              .t(58, 1, entrega)
                              .t(59, 15, nosso)
                              .b(74, 2)
                              .t(76, 15, valor)
                              .t(91, 1, cart)
                              .t(92, 14, desc1)
                              .t(106, 8, dtDesc1)
                              .t(114, 14, desc2)
                              .t(128, 8, dtDesc2)
                              .t(136, 14, desc3)
                              .t(150, 8, dtDesc3)
                              .t(158, 15, multa)
                              .t(173, 8, dtMulta)
                              .t(181, 15, juros)
                              .t(196, 15, abat)
                              .t(211, 2, prazo)
                              .t(213, 40, mens1)
                              .b(253, 40)
                              .b(293, 40)
                              .b(333, 40)
                              .t(373, 40, ficha1)
                              .b(413, 40)
                              .t(453, 30, aval)
                              .t(483, 1, tpAval)
                              .t(484, 14, cpfAval)
                              .t(498, 1, bloq)
                              .t(499, 3, parcelas)
                              .t(502, 1, impresso);
        return QString(desloca, u' ') + l;
    }
};

QString Log() { return TextoDoArquivo(CaminhoLogImportacaoTitulos(QDate(2026, 12, 12))); }

int Titulos() { return dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabTitulos")).toInt(); }

// A title file, its bytes written by hand, and what its import does: refused
// (`recusa`, the reader's words after the file's name) or imported, the
// title's first message stored as `mensagem`.
struct CasoDeCodificacao {
    QByteArray nome;
    QByteArray bytes;
    QString recusa;
    QString mensagem;
};

const std::vector<CasoDeCodificacao> &CasosDeCodificacao()
{
    static const std::vector<CasoDeCodificacao> casos = [] {
        // The line of title `numDoc` whose message is `texto` in UTF-8, its
        // fields padded in bytes or in characters.
        const auto emUtf8 = [](const QString &numDoc, const QString &texto, bool emBytes) {
            return LinhaEmUtf8(
                       [&](const QString &t) {
                           Linha l;
                           l.numDoc = numDoc;
                           l.mens1 = t;
                           return l.texto();
                       },
                       texto, emBytes) +
                   "\r\n";
        };
        // The line of title T1 whose message holds `par` for "@@".
        const auto comPar = [](const QString &mensagem, const QByteArray &par) {
            Linha l;
            l.mens1 = mensagem;
            return ArquivoDeLinhas({l.texto()}).replace("@@", par);
        };
        std::vector<CasoDeCodificacao> v;
        for (const auto &[texto, cp1252] :
             {std::pair{"AÇÃO ŻUREK", "AÃ‡ÃƒO Å»UREK"}, std::pair{"ȘTEFAN ȚEPEȘ", "È˜TEFAN ÈšEPEÈ˜"},
              std::pair{"БОЅ", "Ð‘ÐžÐ…"}, std::pair{"ΖΕΥΣ", "Î–Î•Î¥Î£"}})
            for (const bool emBytes : {true, false})
                v.push_back(
                    {QByteArray(texto) + (emBytes ? ", em bytes" : ", em caracteres"),
                     emUtf8(QStringLiteral("T1"), QString::fromUtf8(texto), emBytes),
                     QStringLiteral("Linha 1: ") + MotivoEmUtf8(QString::fromUtf8(texto), QString::fromUtf8(cp1252)),
                     QString()});
        // The first title's message in Windows-1252 ("NÃO RECEBER APÓS..."), the second's in UTF-8.
        v.push_back({"uma linha UTF-8", ArquivoDeLinhas({Linha().texto()}) + emUtf8("T2", "JOSÉ ŻUREK", true),
                     QStringLiteral("Linha 2: ") + MotivoLinhaEmUtf8("JOSÉ ŻUREK", "JOSÃ‰ Å»UREK"), QString()});
        v.push_back({"Ã e espaço rígido", comPar(QStringLiteral("IRM@@SILVA"), "\xC3\xA0"),
                     QStringLiteral("Linha 1: ") + MotivoDuasLeituras("IRMàSILVA", "IRMÃ SILVA"), QString()});
        v.push_back({"É e espaço rígido", comPar(QStringLiteral("JOS@@DA SILVA"), "\xC9\xA0"), QString(),
                     QStringLiteral("JOSE\u00A0DA SILVA")});
        // "ATÉ" and an ellipsis, the only bytes beyond ASCII of the first
        // title's line (UTF-8 reads "ATɅ"), the second title's message in
        // Windows-1252.
        Linha t2;
        t2.numDoc = QStringLiteral("T2");
        v.push_back({"ATÉ e reticências numa linha UTF-8",
                     comPar(QStringLiteral("AT@@"), "\xC9\x85") + ArquivoDeLinhas({t2.texto()}),
                     QStringLiteral("Linha 1: ") + MotivoLinhaEmDuasLeituras("ATɅ", "ATÉ…"), QString()});
        // A UTF-8 "JOSÉ" in the message of a line whose slip text is
        // Windows-1252 ("PAGÁVEL"): UTF-8 amid Windows-1252, refused there.
        Linha misturada;
        misturada.mens1 = QStringLiteral("JOS@@ DA SILVA");
        misturada.ficha1 = QStringLiteral("PAGÁVEL EM QUALQUER BANCO");
        v.push_back({"JOSÉ em UTF-8 ao lado de Windows-1252 na mesma linha",
                     ArquivoDeLinhas({misturada.texto()}).replace("@@", "\xC3\x89"),
                     QStringLiteral("Linha 1: ") + MotivoLinhaMisturada("JOSÉ DA SILVA", "JOSÃ‰ DA SILVA"), QString()});
        return v;
    }();
    return casos;
}

} // namespace

class TstImportacaoTitulos : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteNucleo> m_amb;
    QString m_arquivo;

private slots:
    void init()
    {
        m_amb = std::make_unique<AmbienteNucleo>();
        m_amb->abreBases();
        Base()
            .cedente(SeqCedente(1))
            .comParametros()
            .sacado(QStringLiteral("S1"))
            .titulo(QStringLiteral("JA"), Centavos(100),
                    [](titulos::Titulo &t) { t.nossoNumero = QStringLiteral("000000000000777"); });
        m_arquivo = m_amb->arquivo(QStringLiteral("TITULOS.TXT"));
    }
    void cleanup() { m_amb.reset(); }

    // A line that passes every check becomes a title of the working cedente,
    // every column as the import writes it.
    void tituloGravado()
    {
        Linha l;
        l.aval = QStringLiteral("JOÃO AVALISTA");
        l.tpAval = QStringLiteral("f");
        l.cpfAval = QStringLiteral("00052998224725");
        l.nosso = QStringLiteral("000000000001234");
        l.impresso = QStringLiteral("s");
        l.entrega = QStringLiteral("2");
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({l.texto()})));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.rejeitados == 0 && r.falha.isEmpty() && r.recusa.isEmpty(), qPrintable(Log() + r.falha + r.recusa));
        QCOMPARE(r.incluidos, qint64(1));
        QCOMPARE(Log(), QString());
        titulos::RepositorioTitulos repo;
        const auto t = repo.le(SeqCedente(1), QStringLiteral("T1"));
        QVERIFY(t);
        QCOMPARE(t->codSacado, QStringLiteral("S1"));
        QCOMPARE(t->dtVcto, QDate(2026, 12, 31));
        QCOMPARE(t->dtDoc, QDate(2026, 12, 1));
        QCOMPARE(t->dtProc, QDate(2026, 12, 1));
        QCOMPARE(t->especie, QStringLiteral("02"));
        QCOMPARE(t->aceite, false);
        QCOMPARE(t->nossoNumero, QStringLiteral("000000000001234"));
        QCOMPARE(t->valorDoc, Centavos(15000));
        QCOMPARE(t->tpCart, std::optional<int>(2));
        QCOMPARE(t->valorDesc, (std::array<Centavos, 3>{Centavos(1000), Centavos(500), Centavos()}));
        QCOMPARE(t->dtDesc, (std::array<QDate, 3>{QDate(2026, 12, 20), QDate(2026, 12, 25), QDate()}));
        QCOMPARE(t->valorMulta, Centavos(300));
        QCOMPARE(t->dtMulta, QDate(2026, 12, 31));
        QCOMPARE(t->valorJuros, Centavos(10));
        QCOMPARE(t->valorAbat, Centavos());
        QCOMPARE(t->pzProtDev, 30);
        QCOMPARE(t->protesto, false);
        // The substitutions of DePara.ini: accents off, "%" a blank.
        QCOMPARE(t->mensRec[0], QStringLiteral("NAO RECEBER APOS O VENCIMENTO").leftJustified(40));
        QCOMPARE(t->fichaComp[0], QStringLiteral("MULTA DE 2 ").leftJustified(40));
        QCOMPARE(t->nomeAval, QStringLiteral("JOAO AVALISTA").leftJustified(30));
        QCOMPARE(t->tpAval, true);
        QCOMPARE(t->cpfCnpjAval, QStringLiteral("52998224725"));
        QCOMPARE(t->boletoUnico, true);
        QCOMPARE(t->totParcelas, 0);
        QCOMPARE(t->codRem, QStringLiteral("01"));
        QCOMPARE(t->codRet, QStringLiteral("02"));
        QCOMPARE(t->modelo, QStringLiteral("02"));
        QCOMPARE(t->moeda, QStringLiteral("09"));
        QCOMPARE(t->opcVcto, std::optional<int>(1));
        QCOMPARE(t->flagImp, true);
        QCOMPARE(t->flagRet, true);
        QCOMPARE(t->flagRem, false);
        QCOMPARE(t->numRem, QStringLiteral("000000"));
        QCOMPARE(t->tpFEnt, std::optional<int>(2));
        QCOMPARE(t->impressao, 0);
    }

    // A guarantor's CPF written with its usual punctuation is checked and
    // stored as its digits.
    void avalistaPontuado_data()
    {
        QTest::addColumn<QString>("noArquivo");
        QTest::newRow("pontos e hífen") << "529.982.247-25";
        QTest::newRow("brancos") << "529 982 247 25";
    }
    void avalistaPontuado()
    {
        QFETCH(QString, noArquivo);
        Linha l;
        l.aval = QStringLiteral("AVAL");
        l.tpAval = QStringLiteral("F");
        l.cpfAval = noArquivo;
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({l.texto()})));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.incluidos == 1, qPrintable(Log() + r.falha + r.recusa));
        QCOMPARE(titulos::RepositorioTitulos().le(SeqCedente(1), QStringLiteral("T1"))->cpfCnpjAval,
                 QStringLiteral("52998224725"));
    }

    // The checks in their order: one refused field per line, its log line.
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
            "sacado", [](Linha &l) { l.sacado = QStringLiteral("NAOHA"); },
            "NAOHA           - Sacado não existe na base de dados ");
        caso(
            "seu número", [](Linha &l) { l.numDoc = QStringLiteral("JA"); },
            "JA          - Número Documento (Seu Número) já existe na base de dados");
        caso(
            "vencimento", [](Linha &l) { l.vcto = QStringLiteral("31022026"); },
            "31/02/2026 - Data de Vencimento não é uma Data válida");
        caso(
            "documento amanhã", [](Linha &l) { l.doc = QStringLiteral("13122026"); },
            "13/12/2026 - Data do Documento deve ser menor ou igual a data do Sistema");
        caso(
            "avalista com CPF só de pontuação",
            [](Linha &l) {
                l.aval = QStringLiteral("AVAL");
                l.tpAval = QStringLiteral("F");
                l.cpfAval = QStringLiteral("...");
            },
            "...            - CPF/CNPJ do Avalista tem apenas pontuação, nenhum algarismo");
        caso(
            "espécie", [](Linha &l) { l.especie = QStringLiteral("77"); },
            "77 - Espécie do Documento não existe na tabela de Espécies");
        caso(
            "aceite minúsculo", [](Linha &l) { l.aceite = QStringLiteral("n"); },
            "n - Aceite deve ser 'S'(sim) ou 'N'(não)");
        caso(
            "processamento em branco", [](Linha &l) { l.proc.clear(); },
            "12/12/2026 - Data de Processamento deve ser menor ou igual a Data do Documento");
        caso(
            "nosso número usado", [](Linha &l) { l.nosso = QStringLiteral("000000000000777"); },
            "000000000000777 - Nosso número já se encontra na tabela para este cedente.");
        caso(
            "impresso com entrega 0", [](Linha &l) { l.impresso = QStringLiteral("S"); },
            "0 - Forma de Entrega deve ser 1, 2 ou 3");
        caso(
            "não impresso com entrega 2", [](Linha &l) { l.entrega = QStringLiteral("2"); },
            "2 - Forma de Entrega deve ser 0.");
        caso(
            "entrega em branco", [](Linha &l) { l.entrega = QStringLiteral(" "); },
            "  - Tipo de dado inválido para o campo de destino");
        caso(
            "valor negativo", [](Linha &l) { l.valor = QStringLiteral("-00000000015000"); },
            "-00000000015000 - Campo deve ser maior ou igual a ZERO");
        caso(
            "carteira", [](Linha &l) { l.cart = QStringLiteral("3"); }, "3 - Tipo de carteira deve ser 1 ou 2");
        caso(
            "desconto acima do valor", [](Linha &l) { l.desc1 = QStringLiteral("00000000015001"); },
            "00000000015001 - Valor de Desconto não pode ser superior ao valor do Título");
        caso(
            "data do desconto em zeros", [](Linha &l) { l.dtDesc1 = QString(8, u'0'); },
            "00000000 - Tipo de dado inválido para o campo de destino");
        caso(
            "desconto 2 igual ao 1", [](Linha &l) { l.desc2 = l.desc1; },
            "00000000001000 - Valor de Desconto 2 deve ser menor que o desconto 1");
        caso(
            "data do desconto 2 antes do 1", [](Linha &l) { l.dtDesc2 = QStringLiteral("19122026"); },
            "19/12/2026 - Data de Desconto 2 deve ser maior que a Data de Desconto 1");
        caso(
            "multa antes do vencimento", [](Linha &l) { l.dtMulta = QStringLiteral("30122026"); },
            "30/12/2026 - Data de Multa deve ser Igual ou Superior a Data de Vencimento");
        caso(
            "juros iguais ao valor", [](Linha &l) { l.juros = l.valor; },
            "000000000015000 - Valor dos Juros deve ser inferior ao valor do Título");
        caso(
            "prazo 91", [](Linha &l) { l.prazo = QStringLiteral("91"); },
            "91 - Prazo para Devolução deve ser valor entre 2 e 90 ");
        caso(
            "prazo em branco", [](Linha &l) { l.prazo.clear(); },
            "0 - Prazo para Devolução deve ser valor entre 2 e 90 ");
        caso(
            "tipo do avalista",
            [](Linha &l) {
                l.aval = QStringLiteral("AVAL");
                l.tpAval = QStringLiteral("x");
            },
            "x - Tipo de Inscrição do avalista deve ser 'F' ou 'f' e 'J' ou 'j'");
        caso(
            "CNPJ do avalista",
            [](Linha &l) {
                l.aval = QStringLiteral("AVAL");
                l.tpAval = QStringLiteral("J");
                l.cpfAval = QStringLiteral("11222333000182");
            },
            "11222333000182 - Dígito do CNPJ do Avalista");
        caso(
            "carnê de uma parcela",
            [](Linha &l) {
                l.bloq = QStringLiteral("C");
                l.parcelas = QStringLiteral("001");
            },
            "C - Tipo de bloqueto 'C'(carnê) deve ser entre 2 e 999");
        caso(
            "impresso", [](Linha &l) { l.impresso = QStringLiteral("X"); },
            "X - Informação se Título impresso deve ser 'S' ou 'N'");
        QTest::newRow("linha em branco") << QString() << QStringLiteral(" - Linha em branco");
    }

    void recusas()
    {
        QFETCH(QString, linha);
        QFETCH(QString, log);
        Linha boa, depois;
        boa.numDoc = QStringLiteral("BOA");
        depois.numDoc = QStringLiteral("DEPOIS");
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({boa.texto(), linha, depois.texto()})));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        QCOMPARE(r.incluidos, qint64(2));
        QCOMPARE(r.rejeitados, qint64(1));
        QCOMPARE(Titulos(), 3);
        QCOMPARE(Log(), QStringLiteral("Linha 02: ") + log + QStringLiteral("\r\n"));
    }

    void numeroDaLinha()
    {
        QCOMPARE(PrefixoLinha(7), QStringLiteral("Linha 07: "));
        QCOMPARE(PrefixoLinha(123), QStringLiteral("Linha 123: "));
        QCOMPARE(PrefixoLinha(1234), QStringLiteral("Linha 1234: "));
    }

    // Every start moved five columns: the same title; the same file again:
    // every line refused as already there.
    void colunasMovidasEDuasVezes()
    {
        Linha l;
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas({l.texto(5)})));
        QList<int> inicios;
        for (const int inicio : kIniciosTitulo)
            inicios << inicio + 5;
        QCOMPARE(FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, inicios)).incluidos, qint64(1));
        titulos::RepositorioTitulos repo;
        QCOMPARE(repo.le(SeqCedente(1), QStringLiteral("T1"))->valorDoc, Centavos(15000));
        const FimImportacaoTexto outra = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, inicios));
        QCOMPARE(outra.incluidos, qint64(0));
        QCOMPARE(outra.rejeitados, qint64(1));
        QVERIFY(Log().contains(QStringLiteral("já existe na base de dados")));
    }

    // A title that cannot be written stops the run: the titles before it stay,
    // nothing of it or after it, and the message names its line.
    void falhaNoMeio()
    {
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON tabTitulos "
                                   "WHEN NEW.stituNumDoc = 'T3' BEGIN SELECT RAISE(ABORT, 'falha forçada'); END"));
        QStringList linhas;
        for (const char *n : {"T1", "T2", "T3", "T4"}) {
            Linha l;
            l.numDoc = QString::fromLatin1(n);
            linhas << l.texto();
        }
        QVERIFY(EscreveArquivo(m_arquivo, ArquivoDeLinhas(linhas)));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        QVERIFY(r.falha.startsWith(QStringLiteral("Linha 3: ")));
        QVERIFY(r.falha.contains(QStringLiteral("2 títulos foram gravados antes dela")));
        titulos::RepositorioTitulos repo;
        QVERIFY(repo.existe(SeqCedente(1), QStringLiteral("T1")) && repo.existe(SeqCedente(1), QStringLiteral("T2")));
        QVERIFY(!repo.existe(SeqCedente(1), QStringLiteral("T3")) && !repo.existe(SeqCedente(1), QStringLiteral("T4")));
    }

    // The encoding of a title file, case by case (CasosDeCodificacao): a
    // message in UTF-8 holding a letter Windows-1252 lacks is refused as UTF-8
    // and never stored as "AÃ‡ÃƒO Å»UREK"; a UTF-8 line among Windows-1252
    // ones is refused at its line; "IRMÃ" and a no-break space are refused
    // showing both readings; "JOSÉ" and a no-break space are Windows-1252;
    // "ATÉ" and an ellipsis in a line valid as UTF-8, in a file that is not,
    // are refused showing both readings and how to part them; a UTF-8 "JOSÉ"
    // beside Windows-1252 text in one line is refused there. The stretch
    // shown starts at the message, not in the field before it.
    void codificacao_data() { LinhasDosCasos(CasosDeCodificacao()); }
    void codificacao()
    {
        QFETCH(int, i);
        const CasoDeCodificacao &c = CasosDeCodificacao()[size_t(i)];
        QVERIFY(EscreveArquivo(m_arquivo, c.bytes));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        if (!c.recusa.isEmpty()) {
            QCOMPARE(r.recusa, QStringLiteral("Arquivo de títulos: ") + c.recusa +
                                   QStringLiteral("\nO arquivo foi recusado; nada foi importado."));
            QVERIFY(!r.iniciada);
            QCOMPARE(Titulos(), 1);
            return;
        }
        QVERIFY2(r.recusa.isEmpty() && r.falha.isEmpty(), qPrintable(r.recusa + r.falha));
        QCOMPARE(r.incluidos, qint64(1));
        const auto t = titulos::RepositorioTitulos().le(SeqCedente(1), QStringLiteral("T1"));
        QVERIFY(t);
        QCOMPARE(t->mensRec[0], c.mensagem.leftJustified(40));
    }

    // A message whose accented capital precedes a closing quote, an ellipsis
    // or a guillemet, the bytes of Windows-1252 text: in a line with a byte
    // that begins no UTF-8 character (an opening quote, "Á", "Ç") or, valid
    // as UTF-8 ("ZÉ”", which UTF-8 reads as "Zɔ"; any sign after "É" or "Â"
    // that UTF-8 reads as a letter of phonetic notation or a C1 control,
    // "CAFÉ—BAR", "Â€"), before a line of other accents. Imported as written: under a DePara.ini that touches none of
    // its characters, the message stored is the file's, byte for byte.
    void sinalDepoisDaMaiuscula_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("aspas curvas em volta de ZÉ") << QByteArray("\x93Z\xC9\x94") << QStringLiteral("“ZÉ”");
        QTest::newRow("aspas curvas em volta de BAR DO ZÉ") << QByteArray("\x93"
                                                                          "BAR DO Z\xC9\x94")
                                                            << QStringLiteral("“BAR DO ZÉ”");
        QTest::newRow("aspas curvas em volta de CASA DA AVÓ") << QByteArray("\x93"
                                                                            "CASA DA AV\xD3\x94")
                                                              << QStringLiteral("“CASA DA AVÓ”");
        QTest::newRow("PAGÁVEL ATÉ e reticências")
            << QByteArray("PAG\xC1VEL AT\xC9\x85") << QStringLiteral("PAGÁVEL ATÉ…");
        QTest::newRow("aspas angulares em volta de JOSÉ") << QByteArray("\xAB"
                                                                        "JOS\xC9\xBB CONCEI\xC7\xC3O")
                                                          << QStringLiteral("«JOSÉ» CONCEIÇÃO");
        QTest::newRow("ZÉ e aspas curvas numa linha UTF-8") << QByteArray("Z\xC9\x94") << QStringLiteral("ZÉ”");
        QTest::newRow("CAFÉ e travessão numa linha UTF-8") << QByteArray("CAF\xC9\x97"
                                                                         "BAR")
                                                           << QStringLiteral("CAFÉ—BAR");
        QTest::newRow("Â e euro numa linha UTF-8") << QByteArray("\xC2\x80 5") << QStringLiteral("Â€ 5");
    }
    void sinalDepoisDaMaiuscula()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensagem);
        QVERIFY(EscreveArquivo(CaminhoPrograma(QStringLiteral("DePara.ini")), "#; \r\n"));
        Linha t1;
        t1.mens1 = QString(bytes.size(), u'@');
        Linha t2;
        t2.numDoc = QStringLiteral("T2"); // its message in Windows-1252: "NÃO RECEBER APÓS O VENCIMENTO"
        QByteArray arquivo = ArquivoDeLinhas({t1.texto()}).replace(QByteArray(bytes.size(), '@'), bytes);
        arquivo += ArquivoDeLinhas({t2.texto()});
        QVERIFY(arquivo.contains("N\xC3O RECEBER AP\xD3S"));
        QVERIFY(EscreveArquivo(m_arquivo, arquivo));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.recusa.isEmpty() && r.falha.isEmpty(), qPrintable(r.recusa + r.falha));
        QCOMPARE(r.incluidos, qint64(2));
        const auto t = titulos::RepositorioTitulos().le(SeqCedente(1), QStringLiteral("T1"));
        QVERIFY(t);
        QCOMPARE(t->mensRec[0], mensagem.leftJustified(40));
        QCOMPARE(comum::codifica(t->mensRec[0]).left(bytes.size()), bytes);
    }

    void utf8Recusado()
    {
        Linha l;
        l.mens1 = QStringLiteral("ÇÃO");
        QVERIFY(EscreveArquivo(m_arquivo, l.texto().toUtf8() + "\r\n"));
        const FimImportacaoTexto r = FimDe(ImportaTitulos(SeqCedente(1), m_arquivo, {}));
        QVERIFY2(r.recusa.contains(MotivoEmUtf8("ÇÃO", "Ã‡ÃƒO")), qPrintable(r.recusa));
        QCOMPARE(Titulos(), 1);
    }
};

QTEST_GUILESS_MAIN(TstImportacaoTitulos)
#include "tst_importacaotitulos.moc"
