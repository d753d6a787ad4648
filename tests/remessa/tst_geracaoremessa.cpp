// The remittance file of a small database of two cedentes, compared column
// by column with values written by hand from the record layouts, and a run
// that fails half-way leaving nothing behind.
#include "cedentes/BaseCedentes.h"
#include "comum/Cp1252.h"
#include "comum/Dinheiro.h"
#include "comum/Gravacao.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "remessa/EspelhoPendente.h"
#include "remessa/EspelhoRemessa.h"
#include "remessa/GeracaoRemessa.h"
#include "support/AmbienteNucleo.h"
#include "support/AoConfirmar.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Desfechos.h"
#include "support/DiscoPequeno.h"
#include "support/Linhas.h"
#include "support/Montagem.h"
#include "support/Pdf.h"
#include "support/TabelaDeCasos.h"
#include "support/Trechos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTest>
#include <functional>
#include <sqlite3.h>
#include <tuple>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A single boleto of carteira 2 printed by the cedente, waiting for its first
// remittance: no nosso número ("0"), species 02, dated 01/12/2026, due
// 20/12/2026, R$ 100,00, devolução after 30 days, no state yet (Null); then
// what `ajusta` sets.
void titulo(SeqCedente ced, const QString &seu, const QString &sacado, const Ajuste<titulos::Titulo> &ajusta = {})
{
    Base().noCedente(ced).tituloNu(seu, sacado, QString(), [&](titulos::Titulo &t) {
        t.nossoNumero = QStringLiteral("0");
        t.especie = QStringLiteral("02");
        t.dtDoc = QDate(2026, 12, 1);
        t.dtVcto = QDate(2026, 12, 20);
        t.opcVcto = titulos::kVencimento;
        t.valorDoc = Centavos(10000);
        t.pzProtDev = 30;
        t.boletoUnico = true;
        t.cpfCnpjAval = QStringLiteral(" ");
        t.flagImp = true;
        t.codRem = titulos::kCodRemEntrada;
        t.tpCart = titulos::kRegistrada;
        t.tpFEnt = titulos::kEntregaCedente;
        t.modelo = QStringLiteral("02");
        t.totParcelas = 1;
        if (ajusta)
            ajusta(t);
    });
}

// A payer in Sao Paulo with an e-mail and a phone; then what `ajusta` sets.
void sacado(SeqCedente ced, const QString &codigo, const QString &nome, bool pessoa, const QString &cpf,
            const Ajuste<sacados::Sacado> &ajusta = {})
{
    Base().noCedente(ced).sacado(codigo, nome, [&](sacados::Sacado &s) {
        s.fisica = pessoa;
        s.cpfCnpj = cpf;
        comEnderecoCompleto(s);
        s.email = QStringLiteral("cliente@exemplo.com.br");
        if (ajusta)
            ajusta(s);
    });
}

// A pending request of a cedente to the bank.
void pedido(SeqCedente ced, const char *chave, int tipo, const QVariantMap &resto)
{
    QVariantMap m{{"lcedeSeqCedente", dados::grava(ced)},
                  {"CodSeqCed", chave},
                  {"ysoliCodSolicita", tipo},
                  {"isoliNumLote", 0},
                  {"bsoliFlagRem", 0},
                  {"bsoliFlagRet", 0}};
    m.insert(resto);
    insereLinha("tabSolicita", m);
}

// Columns `de` to `ate` (from 1) of a line.
QString col(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Raw: a statement another tool or an older program ran on the base, leaving
// what the program's own windows refuse to save.
void sqlDeOutraFerramenta(const char *sql, const QVariantList &valores = {})
{
    dados::exec(dados::base(), QString::fromUtf8(sql), valores);
}

// A title of cedente `ced` and payer S1 of that boleto model, waiting for its remittance.
void tituloDoModelo(SeqCedente ced, const char *seu, const char *modelo)
{
    titulo(ced, QString::fromLatin1(seu), "S1", [&](titulos::Titulo &t) {
        t.nossoNumero = QStringLiteral("000000000000777");
        t.modelo = QString::fromLatin1(modelo);
    });
}

// Columns 1-17 of a detail record.
Montagem registroDetalhe(int lote, int seq, const char *segmento, const char *movimento, int largura = 240)
{
    Montagem m(largura);
    m.t(1, 3, "907").n(4, 4, lote).t(8, 1, "3").n(9, 5, seq).t(14, 1, segmento).b(15, 1).t(16, 2, movimento);
    return m;
}

// Columns 1-20 of a Y record of a special model.
Montagem registroY(int lote, int seq, const char *codigo, const char *sub)
{
    return registroDetalhe(lote, seq, "Y", "01").t(18, 2, codigo).t(20, 1, sub);
}

// A condominium boleto's Y-12 record (the cedente's CNPJ 11222333000181).
struct Condominio {
    QString nome, ddd, fone, sacado, predio, unidade, recibo;
};
QString yCondominio(int lote, int seq, const Condominio &c)
{
    return registroY(lote, seq, "12", "1")
        .t(21, 40, c.nome)
        .n(61, 3, c.ddd)
        .n(64, 10, c.fone)
        .n(74, 14, "11222333000181")
        .t(88, 40, c.sacado)
        .t(128, 40, c.predio)
        .t(168, 8, c.unidade)
        .t(176, 20, c.recibo)
        .b(196, 45)
        .linha();
}

// A stored value that a field of the remittance cannot carry: the run stops,
// naming the record, the title (or item) and the field as the clerk knows it.
struct CasoCampoRecusado {
    const char *nome;
    bool valorLargo; // an amount wider than its field; else a number field holding letters
    // Writes what the run meets, on the fixture's cedentes 1 and 2.
    std::function<void(SeqCedente, SeqCedente)> prepara;
    QString mensagem;
};

// An amount of 100 trillion reais (10^16 cents), as another program stored it.
constexpr double kCemTrilhoes = 1e14;
const QString kNaoCabe15 = QStringLiteral("100.000.000.000.000,00 não cabe no campo (até 9.999.999.999.999,99).");

// The value of title ABC12345678 as another program stored it, and the start of its refusal.
std::function<void(SeqCedente, SeqCedente)> valorDoTitulo(const QVariant &valor)
{
    return [valor](SeqCedente, SeqCedente) {
        sqlDeOutraFerramenta("UPDATE tabTitulos SET dtituValDoc = ? WHERE stituNumDoc = 'ABC12345678'", {valor});
    };
}
const QString kValorDoTitulo =
    QStringLiteral("Não foi possível gravar o registro Segmento P (título ABC12345678): valor do título: ");

const std::vector<CasoCampoRecusado> &CasosCampoRecusado()
{
    static const std::vector<CasoCampoRecusado> casos = {
        // ---- a number field holding letters: neither the digits in front nor zeros are sent
        {"DDD do condomínio com letra", false,
         [](SeqCedente, SeqCedente) {
             sqlDeOutraFerramenta("UPDATE tabCondominio SET DDD = '8A' WHERE SeuNumero = 'CARNE/002      '");
         },
         "Não foi possível gravar o registro Segmento Y de condomínio (título CARNE/002): DDD: \"8A\" não é "
         "numérico."},
        {"telefone do cliente da nota fiscal", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "NF01", "13");
             insereLinha("tabNFSimilar", {{"CodCedente", dados::grava(c1)},
                                          {"SeuNumero", "NF01"},
                                          {"TipoReg", "13"},
                                          {"NumFatura", "1-000123"},
                                          {"ValorNota", 1.5},
                                          {"ddd", "81"},
                                          {"Cliente", "3456-1234"}});
         },
         "Não foi possível gravar o registro Segmento Y de nota fiscal (título NF01): telefone do cliente: "
         "\"3456-1234\" não é numérico."},
        {"DDD do cliente da nota fiscal", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "NF01", "13");
             insereLinha("tabNFSimilar", {{"CodCedente", dados::grava(c1)},
                                          {"SeuNumero", "NF01"},
                                          {"TipoReg", "13"},
                                          {"ddd", "O81"},
                                          {"Cliente", "34561234"}});
         },
         "Não foi possível gravar o registro Segmento Y de nota fiscal (título NF01): DDD do cliente: \"O81\" não "
         "é numérico."},
        {"quantidade de um produto", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "NF01", "13");
             insereLinha("tabCompNFSimilar", {{"CodCedente", dados::grava(c1)},
                                              {"SeuNumero", "NF01"},
                                              {"QtdeProduto", "2x"},
                                              {"DircrimacaoProd", "Parafuso"},
                                              {"PrUnitario", 0.07},
                                              {"PrTotal", 0.14}});
         },
         "Não foi possível gravar o registro Segmento Y de produtos (título NF01): quantidade do primeiro produto: "
         "\"2x\" não é numérico."},
        {"bens entregues do consórcio", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "CON01", "14");
             insereLinha("tabConsorcio1", {{"CodCedente", dados::grava(c1)},
                                           {"SeuNumero", "CON01"},
                                           {"Grupo", "G1"},
                                           {"BensEntregues", "3a"},
                                           {"Data", "2004-03-05"}});
         },
         "Não foi possível gravar o registro Segmento Y de consórcio 1 (título CON01): bens entregues: \"3a\" não "
         "é numérico."},
        {"valor do consórcio com letras", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "CON01", "14");
             insereLinha("tabConsorcio3",
                         {{"CodCedente", dados::grava(c1)}, {"SeuNumero", "CON01"}, {"ContribVal", "mil"}});
         },
         "Não foi possível gravar o registro Segmento Y de consórcio 3 (título CON01): valor da contribuição: "
         "\"mil\" não é numérico."},
        {"quantidade de bens do seguro", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "SEG01", "19");
             insereLinha("tabSeguros", {{"CodCedente", dados::grava(c1)},
                                        {"SeuNumero", "SEG01"},
                                        {"DtInscricao", "2026-01-02"},
                                        {"DtVencimento", "2027-01-02"},
                                        {"QtdeBens", "2b"}});
         },
         "Não foi possível gravar o registro Segmento Y de seguro (título SEG01): quantidade de bens: \"2b\" não é "
         "numérico."},
        {"telefone da escola", false,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "ESC01", "21");
             insereLinha("tabEscolas", {{"CodCedente", dados::grava(c1)},
                                        {"SeuNumero", "ESC01"},
                                        {"NomeAluno", "Pedro"},
                                        {"DtAvalicao", "2026-11-30"},
                                        {"DDD", "81"},
                                        {"Fone", "3456ABCD"}});
         },
         "Não foi possível gravar o registro Segmento Y de escola (título ESC01): telefone: \"3456ABCD\" não é "
         "numérico."},
        // Model 10 of cedente 2: its Y record carries the payer's phone.
        {"telefone do sacado no modelo genérico", false,
         [](SeqCedente, SeqCedente) {
             sqlDeOutraFerramenta("UPDATE tabSacado SET ssacaFone = '081 3456-1234' WHERE ssacaCodSacado = 'S3'");
         },
         "Não foi possível gravar o registro Segmento Y de modelo genérico (título X1): telefone do sacado: "
         "\"081 3456-1234\" não é numérico."},

        // ---- an amount wider than its field, or below zero
        {"valor do título negativo", true, valorDoTitulo(-1.5), kValorDoTitulo + "-1,50 é negativo."},
        {"valor do título de cem trilhões", true, valorDoTitulo(kCemTrilhoes), kValorDoTitulo + kNaoCabe15},
        // Within what the program keeps, one digit more than the field.
        {"valor do título de dezesseis algarismos", true, valorDoTitulo(12345678901234.56),
         kValorDoTitulo + "12.345.678.901.234,56 não cabe no campo (até 9.999.999.999.999,99)."},
        // Beyond what a field of any record carries: refused, never sent as another amount, and shown as
        // the figure the base holds (1e16 reais), or as beyond what the program holds (1e20 reais).
        {"valor do título de dez quatrilhões", true, valorDoTitulo(1e16),
         kValorDoTitulo + "10.000.000.000.000.000,00 não cabe no campo (até 9.999.999.999.999,99)."},
        {"valor do título de cem quintilhões", true, valorDoTitulo(1e20),
         kValorDoTitulo + "mais de 92.233.720.368.547.758,06 não cabe no campo (até 9.999.999.999.999,99)."},
        // A table another tool made, its amount a text: the figure as written, to the cent, which no REAL keeps.
        {"valor da nota guardado como texto", true,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "NF01", "13");
             sqlDeOutraFerramenta("DROP TABLE tabNFSimilar");
             sqlDeOutraFerramenta("CREATE TABLE tabNFSimilar (CodCedente INTEGER, SeuNumero TEXT, NumFatura TEXT, "
                                  "TipoReg TEXT, Cliente TEXT, CodNota TEXT, InsMunicipal TEXT, PracaPgto TEXT, "
                                  "InscEstadual TEXT, ValorNota TEXT, ddd TEXT)");
             insereLinha("tabNFSimilar", {{"CodCedente", dados::grava(c1)},
                                          {"SeuNumero", "NF01"},
                                          {"TipoReg", "13"},
                                          {"ValorNota", "12345678901234567.89"},
                                          {"ddd", "81"},
                                          {"Cliente", "34561234"}});
         },
         "Não foi possível gravar o registro Segmento Y de nota fiscal (título NF01): valor da nota: "
         "12.345.678.901.234.567,89 não cabe no campo (até 9.999.999.999.999,99)."},
        {"multa do título", true,
         [](SeqCedente, SeqCedente) {
             sqlDeOutraFerramenta("UPDATE tabTitulos SET dtituValMulta = ? WHERE stituNumDoc = 'CARNE/002'",
                                  {kCemTrilhoes});
         },
         "Não foi possível gravar o registro Segmento R (título CARNE/002): valor da multa: " + kNaoCabe15},
        {"valor da nota fiscal", true,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "NF01", "13");
             insereLinha("tabNFSimilar", {{"CodCedente", dados::grava(c1)},
                                          {"SeuNumero", "NF01"},
                                          {"TipoReg", "13"},
                                          {"ValorNota", kCemTrilhoes},
                                          {"ddd", "81"},
                                          {"Cliente", "34561234"}});
         },
         "Não foi possível gravar o registro Segmento Y de nota fiscal (título NF01): valor da nota: " + kNaoCabe15},
        {"preço de um produto", true,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "NF01", "13");
             insereLinha("tabCompNFSimilar", {{"CodCedente", dados::grava(c1)},
                                              {"SeuNumero", "NF01"},
                                              {"QtdeProduto", 1},
                                              {"DircrimacaoProd", "Porca"},
                                              {"PrUnitario", 1.0},
                                              {"PrTotal", kCemTrilhoes}});
         },
         "Não foi possível gravar o registro Segmento Y de produtos (título NF01): preço total do primeiro produto: " +
             kNaoCabe15},
        // A field of 14 digits.
        {"valor do consórcio", true,
         [](SeqCedente c1, SeqCedente) {
             tituloDoModelo(c1, "CON01", "14");
             insereLinha("tabConsorcio3",
                         {{"CodCedente", dados::grava(c1)}, {"SeuNumero", "CON01"}, {"ContribVal", kCemTrilhoes}});
         },
         "Não foi possível gravar o registro Segmento Y de consórcio 3 (título CON01): valor da contribuição: "
         "100.000.000.000.000,00 não cabe no campo (até 999.999.999.999,99)."},
        {"valor do sacado no banco de sacados", true,
         [](SeqCedente, SeqCedente) {
             sqlDeOutraFerramenta("UPDATE tabCompBcoSacados SET dcompValorSacado = ? WHERE ssacaCodSacado = 'S1'",
                                  {kCemTrilhoes});
         },
         "Não foi possível gravar o registro Banco de sacados (sacado S1 do banco de sacados 7): valor: " + kNaoCabe15},
    };
    return casos;
}

} // namespace

class TstGeracaoRemessa : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    SeqCedente ced1, ced2;

    // A refused run left no file, spent no number, marked no title and stored no line.
    void nadaGravado(const remessa::ContextoRemessa &ctx)
    {
        QVERIFY(!QFile::exists(ctx.arquivo));
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Remessa"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("E0100041.REM")});
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRem FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 41);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos WHERE btituFlagRem = 1"))
                     .toInt(),
                 1);
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 0);
    }

    // The case of the current row of CasosCampoRecusado: the run is refused with
    // the critical icon and its message, and leaves nothing.
    void confereCampoRecusado()
    {
        QFETCH(int, i);
        const CasoCampoRecusado &c = CasosCampoRecusado()[i];
        c.prepara(ced1, ced2);
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto r = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(r.recusa(), qPrintable(TextoDoFim(r)));
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QCOMPARE(TextoDoFim(r), c.mensagem);
        nadaGravado(*ctx);
    }

private slots:
    void init()
    {
        amb = std::make_unique<AmbienteNucleo>(QDateTime(QDate(2026, 12, 7), QTime(9, 15, 30)));
        amb->abreBases();
        const auto inscrito = [](bool fisica, const char *cpfCnpj, const char *ddd, const char *fone) {
            return [=](cedentes::Cedente &c) {
                c.cpfCnpj = QString::fromLatin1(cpfCnpj);
                c.pessoaFisica = fisica;
                c.ddd = QString::fromLatin1(ddd);
                c.fone = QString::fromLatin1(fone);
            };
        };
        ced1 = insereCedente({.codigo = QStringLiteral("123456"),
                              .nome = QStringLiteral("Empresa Exemplo Comercio de Tecidos Ltda"),
                              .centralizador = true,
                              .pv = QStringLiteral("12345")},
                             inscrito(false, "11222333000181", "81", "34561234"));
        ced2 = insereCedente({.codigo = QStringLiteral("654321"),
                              .nome = QStringLiteral("Maria da Silva"),
                              .centralizador = false,
                              .pv = QStringLiteral("54321")},
                             inscrito(true, "12345678909", "11", "987654321"));
        insereParametros(ced1, QStringLiteral("000000000000500"), true, false, 41, 6,
                         [](cedentes::ParametrosCedente &p) { p.logotipo = QStringLiteral("12"); });
        insereParametros(ced2, QStringLiteral("000000000000900"), false, true, 3, 6,
                         [](cedentes::ParametrosCedente &p) { p.emissaoCedente = true; });

        sacado(ced1, "S1", "João Pereira, Jr.", true, "12345678909",
               [](sacados::Sacado &s) { s.endereco = QStringLiteral("Av. Brasil, 1.200 - sala 3"); });
        sacado(ced1, "S2", "Loja Sem CNPJ", false, "00000000000000");
        sacado(ced2, "S3", "Ana Sem CPF", true, "00000000000");

        // Cedente 1, carteira 2: printed by the cedente, protest after 5 days, interest and a first discount.
        titulo(ced1, "ABC12345678", "S1", [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("000000000000123");
            t.impressao = 4;
            t.valorDoc = Centavos(123456);
            t.valorJuros = Centavos(50);
            t.valorDesc[0] = Centavos(1000);
            t.dtDesc[0] = QDate(2026, 12, 15);
            t.protesto = true;
            t.pzProtDev = 5;
            t.aceite = true;
        });
        // Cedente 1, carteira 1: a carnê parcel without a number, at sight, with a fine and a receipt message;
        // a condominium boleto.
        titulo(ced1, "CARNE/002", "S2", [](titulos::Titulo &t) {
            t.tpCart = titulos::kSemRegistro;
            t.boletoUnico = false;
            t.totParcelas = 12;
            t.opcVcto = titulos::kAVista;
            t.valorMulta = Centavos(250);
            t.dtMulta = QDate(2026, 12, 21);
            t.mensRec[2] = QStringLiteral("Nao receber apos");
            t.modelo = QStringLiteral("12");
            t.valorDoc = Centavos(5000);
        });
        insereLinha("tabCondominio", {{"CodCedente", dados::grava(ced1)},
                                      {"SeuNumero", "CARNE/002      "},
                                      {"NomCondominio", "Edificio Sol"},
                                      {"DDD", "081"},
                                      {"Fone", "3456123499"},
                                      {"CNPJ", "11222333000181"},
                                      {"NomePredio", "Bloco A"},
                                      {"Unidade", "101"},
                                      {"Recibo", "R-77"}});
        // Cedente 2: other data (31), delivered by e-mail, return after 30 days, generic model 10.
        titulo(ced2, "X1", "S3", [](titulos::Titulo &t) {
            t.codRem = QStringLiteral("31");
            t.tpFEnt = titulos::kEntregaEmail;
            t.modelo = QStringLiteral("10");
            t.opcVcto = titulos::kContraApresentacao;
        });
        // Not pending: not printed; already remitted; carteira 4.
        titulo(ced1, "NAOIMP", "S1", [](titulos::Titulo &t) { t.flagImp = false; });
        titulo(ced1, "JAREM", "S1", [](titulos::Titulo &t) { t.flagRem = true; });
        titulo(ced1, "CART4", "S1", [](titulos::Titulo &t) { t.tpCart = 4; });

        // Payer bank 7 of cedente 1, not yet announced, with one member and one whose payer is gone.
        Base()
            .noCedente(ced1)
            .bancoSacados(7, QStringLiteral("BANCO SETE"))
            .membroBanco(7, QStringLiteral("S1"), Centavos(7530))
            .membroBanco(7, QStringLiteral("S9"), Centavos(1000), solicitacoes::kAlteracao);
        // Requests of cedente 2: a return re-delivery by number and 500 laser forms.
        insereLinha("tabSolicita", {{"lcedeSeqCedente", dados::grava(ced2)},
                                    {"CodSeqCed", "A1"},
                                    {"ysoliCodSolicita", 2},
                                    {"ssoliNossoNum", "000123"},
                                    {"isoliNumLote", 0},
                                    {"bsoliFlagRem", 0},
                                    {"bsoliFlagRet", 0}});
        insereLinha("tabSolicita", {{"lcedeSeqCedente", dados::grava(ced2)},
                                    {"CodSeqCed", "A2"},
                                    {"ysoliCodSolicita", 11},
                                    {"ssoliNossoNum", "24000000000000077"},
                                    {"isoliQtdBloq", 500},
                                    {"isoliNumLote", 0},
                                    {"bsoliFlagRem", 0},
                                    {"bsoliFlagRet", 0}});
        QDir().mkpath(amb->arquivo(QStringLiteral("Remessa")));
        QFile antigo(amb->arquivo(QStringLiteral("Remessa/E0100041.REM")));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
    }

    void cleanup() { amb.reset(); }

    // A cedente without a parameter row has no remittance to open: refused
    // with the information icon, nothing to hand the window.
    void cedenteSemParametros()
    {
        const auto preparada = remessa::PreparaRemessa(SeqCedente(ced1.valor() + 1000));
        QVERIFY(preparada.recusa());
        QCOMPARE(preparada.recusa()->mensagem, QStringLiteral("Não existem parâmetros para o cedente cadastrado!"));
        QCOMPARE(preparada.recusa()->icone, Icone::Informacao);
        QVERIFY(preparada.avisos().isEmpty());
    }

    void arquivoCompleto()
    {
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        QVERIFY(ctx);
        QCOMPARE(ctx->numero, 42);
        QCOMPARE(QFileInfo(ctx->arquivo).fileName(), QStringLiteral("E0700042.REM"));
        const auto pendentes = remessa::VerificaPendencias({});
        QVERIFY(pendentes.foiFeito() && pendentes.avisos().isEmpty());
        const remessa::OpcoesRemessa &p = *pendentes.resultado();
        QVERIFY(p.titulos && p.bancoSacados && p.solicitacoes);

        const auto gerada = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();
        QCOMPARE(r.arquivo, ctx->arquivo);
        QCOMPARE(r.linhaArquivo(), QStringLiteral("Arquivo gravado: ") + QDir::toNativeSeparators(ctx->arquivo));
        const QStringList l = LinhasDoArquivo(ctx->arquivo);
        for (const QString &linha : l)
            QCOMPARE(linha.size(), 240);
        // Header; lot 1 (ced1, carteira 1): P Q R S Y30 Y12; lot 2 (ced1, carteira 2): P Q;
        // lot 3 (ced2): P Q R Y10; lot 4 payer bank: inclusion, member; lot 5 requests: two Y-08; trailer.
        QCOMPARE(l.size(), 1 + (2 + 6) + (2 + 2) + (2 + 4) + (2 + 2) + (2 + 2) + 1);
        QCOMPARE(r.registros, l.size());
        QCOMPARE(r.titulos, 3);
        QCOMPARE(r.bancoSacados, 2);
        QCOMPARE(r.solicitacoes, 2);
        QCOMPARE(TextosDosAvisos(gerada).size(), 1); // the member whose payer is gone stays pending
        QVERIFY(TextosDosAvisos(gerada).first().contains(QStringLiteral("S9")));
        QCOMPARE(gerada.avisos().first().icone, Icone::Exclamacao);

        const QString diferencas = TrechosDiferentes(
            l,
            {
                {0, 1, 8, QStringLiteral("90700000"), "header de arquivo: banco, lote, tipo"},
                {0, 18, 32, QStringLiteral("211222333000181"), "header de arquivo: inscrição do cedente"},
                {0, 53, 64, QStringLiteral("012345123456"), "header de arquivo: agência e cedente"},
                {0, 73, 102, QStringLiteral("Empresa Exemplo Comercio de Te"),
                 "header de arquivo: nome do cedente cortado"},
                {0, 103, 132, QStringLiteral("TALVO").leftJustified(30), "header de arquivo: nome do banco"},
                {0, 143, 171, QStringLiteral("10712202609153000004205000000"),
                 "header de arquivo: remessa, data, hora, número, versão, densidade"},
                {0, 192, 215, QStringLiteral("REMESSA-TESTE       V232"),
                 "header de arquivo: ambiente, versão do programa"},

                // Lot 1: cedente 1, carteira 1 (service "02").
                {1, 1, 17, QStringLiteral("90700011R0200030 "), "lote 1: header, serviço 02"},
                {1, 18, 33, QStringLiteral("2011222333000181"), "lote 1: inscrição do cedente"},
                {1, 66, 73, QStringLiteral("00000120"), "lote 1: logotipo"},
                {1, 184, 207, QStringLiteral("000000420712202607122026"), "lote 1: remessa, gravação, crédito"},
                {2, 1, 17, QStringLiteral("9070001300001P 01"), "lote 1: P da parcela, entrada"},
                // The parcel got the cedente's next number (carteira 1): 2, 1 and 501.
                {2, 41, 62, QStringLiteral("2100000000000050112220"),
                 "P da parcela: nosso número, carteira, cadastramento, emissão, distribuição"},
                {2, 63, 85, QStringLiteral("CARNE/002      88888888"), "P da parcela: seu número, vencimento"},
                {2, 86, 100, QStringLiteral("000000000005000"), "P da parcela: valor"},
                {3, 14, 33, QStringLiteral("Q 012000000000000000"), "Q da parcela: empresa sem CNPJ"},
                {4, 14, 17, QStringLiteral("R 01"), "R da parcela"},
                {4, 18, 89, QString(48, u'0') + QStringLiteral("1") + QStringLiteral("21122026000000000000250"),
                 "R da parcela: sem segundo e terceiro desconto, multa"},
                {5, 14, 18, QStringLiteral("S 013"), "S da parcela, tipo de impressão"},
                {5, 99, 138, QStringLiteral("Nao receber apos").leftJustified(40), "S da parcela: terceira mensagem"},
                {6, 9, 26, QStringLiteral("00005Y 01301002012"), "Y-30 da parcela: parcela 2 de 12"},
                {7, 9, 87,
                 QStringLiteral("00006Y 01121") + QStringLiteral("Edificio Sol").leftJustified(40) +
                     QStringLiteral("081345612349911222333000181"),
                 "Y-12 do modelo 12"},
                {7, 88, 127, QStringLiteral("Loja Sem CNPJ").leftJustified(40), "Y-12: nome do sacado"},
                {8, 1, 46,
                 QStringLiteral("90700015         000008000001") +
                     QString(17, u'0').replace(12, 5, QStringLiteral("05000")),
                 "lote 1: trailer, registros, títulos, valor"},

                // Lot 2: cedente 1, carteira 2 (service "01"), the protested title.
                {9, 10, 11, QStringLiteral("01"), "lote 2: serviço 01"},
                {10, 18, 40, QStringLiteral("01234512345600000000000"), "P do protestado: agência, cedente"},
                {10, 41, 62, QStringLiteral("1400000000000012311220"),
                 "P do protestado: nosso número, carteira, cadastramento, emissão, distribuição"},
                {10, 63, 77, QStringLiteral("ABC12345678    "), "P do protestado: seu número"},
                {10, 78, 117, QStringLiteral("2012202600000000012345600000002A01122026"),
                 "P do protestado: vencimento, valor, agência cobradora, espécie, aceite, data do documento"},
                {10, 118, 165,
                 QStringLiteral("1") + QString(8, u'0') + QStringLiteral("000000000000050") +
                     QStringLiteral("115122026000000000001000"),
                 "P do protestado: juros, desconto"},
                {10, 196, 240, QStringLiteral("ABC12345678").leftJustified(25) + QStringLiteral("1052000090000000000 "),
                 "P do protestado: uso da empresa, protesto, baixa, moeda, contrato"},
                {11, 18, 33, QStringLiteral("1000012345678909"), "Q do protestado: inscrição do sacado"},
                // Free texts go as stored, accents and signs included.
                {11, 34, 73, QStringLiteral("João Pereira, Jr.").leftJustified(40), "Q do protestado: nome do sacado"},
                {11, 74, 113, QStringLiteral("Av. Brasil, 1.200 - sala 3").leftJustified(40),
                 "Q do protestado: endereço do sacado"},
                {11, 154, 169, QStringLiteral("0000000000000000"), "Q do protestado: sem avalista"},
                {12, 18, 46, QStringLiteral("000004000001") + QStringLiteral("00000000000123456"),
                 "lote 2: trailer, registros, títulos, valor"},

                // Lot 3: cedente 2 issues its own numbers; "31" and delivery by e-mail.
                {14, 16, 17, QStringLiteral("31"), "lote 3: P, movimento 31"},
                {14, 41, 62, QStringLiteral("1100000000000090111243"),
                 "lote 3: P, nosso número, carteira, cadastramento, emissão, distribuição"},
                {14, 62, 62, QStringLiteral("3"), "lote 3: P, entrega por e-mail"},
                {14, 78, 85, QStringLiteral("99999999"), "lote 3: P, vencimento"},
                {14, 221, 227, QStringLiteral("3001030"), "lote 3: P, protesto e baixa"},
                {15, 18, 33, QStringLiteral("0000000000000000"), "lote 3: Q, sacado sem CPF"},
                // The e-mail goes as stored.
                {16, 180, 229, QStringLiteral("cliente@exemplo.com.br").leftJustified(50),
                 "lote 3: R, e-mail do sacado"},
                {17, 18, 84, QStringLiteral("101011098765432100011333344440000000000000X1             02DM - Dup"),
                 "lote 3: Y do modelo genérico"},

                // Lot 4: payer bank of cedente 1: inclusion, then the member with its payer.
                {20, 14, 33, QStringLiteral("Q 360000000000000000"), "lote 4: inclusão do banco de sacados"},
                {20, 154, 192, QStringLiteral("007BANCO SETE                         1"), "lote 4: banco 007, tipo 1"},
                {21, 1, 18, QStringLiteral("9070004300002Q 361"), "lote 4: membro, movimento 36"},
                {21, 154, 207, QStringLiteral("007BANCO SETE          S1             2000000000007530"),
                 "lote 4: membro, banco, sacado, tipo 2, valor"},
                {21, 34, 73, QStringLiteral("João Pereira, Jr.").leftJustified(40), "lote 4: membro, nome do sacado"},
                {22, 18, 46, QStringLiteral("000004000000") + QString(17, u'0'), "lote 4: trailer"},

                // Lot 5: requests of cedente 2.
                {24, 14, 56, QStringLiteral("Y 4008022000000000000654321000123") + QStringLiteral("00.00.0000"),
                 "lote 5: Y-08 02, retorno de novo"},
                {25, 14, 63, QStringLiteral("Y 400811200000000000065432102024000000000000077") + QStringLiteral("02N"),
                 "lote 5: Y-08 11, bloquetos pré-impressos"},
                {25, 201, 204, QStringLiteral("0500"), "lote 5: Y-08 11, quantidade"},
                {27, 1, 29, QStringLiteral("90799999         000005000028"), "trailer de arquivo: lotes, registros"},
            });
        QCOMPARE(diferencas, QString());

        // The database: number spent, titles marked, payer bank announced, requests in lot 5, lines stored.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRem FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 42);
        const auto marcado = [](const char *seu) {
            return dados::registro(dados::base(),
                                   QStringLiteral("SELECT btituFlagRem, ytituImpressao, stituNossoNum, stituNumRem "
                                                  "FROM tabTitulos WHERE stituNumDoc = ?"),
                                   {QString::fromLatin1(seu)});
        };
        auto m = marcado("CARNE/002");
        QCOMPARE(m->value(0).toInt(), 1);
        QCOMPARE(m->value(1).toInt(), 1);
        QCOMPARE(m->value(2).toString(), QStringLiteral("000000000000501"));
        QCOMPARE(m->value(3).toString(), QStringLiteral("42"));
        QCOMPARE(marcado("ABC12345678")->value(1).toInt(), 4);
        QCOMPARE(marcado("NAOIMP")->value(0).toInt(), 0);
        QCOMPARE(marcado("CART4")->value(0).toInt(), 0);
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT spaceUltNossoNum FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced2)})
                     .toString(),
                 QStringLiteral("000000000000901"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT bbasaRemetido FROM tabBcoSacados")).toInt(), 1);
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT group_concat(ssacaCodSacado || bcompFlagRem) FROM "
                                                         "tabCompBcoSacados"))
                .toString(),
            QStringLiteral("S11,S90"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT group_concat(isoliNumLote || bsoliFlagRem) FROM "
                                                              "tabSolicita"))
                     .toString(),
                 QStringLiteral("51,51"));
        // P and Q of three titles, one member, two requests; in the order written.
        auto q = dados::exec(dados::base(),
                             QStringLiteral("SELECT sremeNumRemessa, sremeDetalhe, tremeDataRem FROM tabRemessa "
                                            "ORDER BY lremeNOrdem"));
        QStringList guardadas;
        while (q.next()) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("42"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("2026-12-07"));
            guardadas << q.value(1).toString();
        }
        QCOMPARE(guardadas, (QStringList{l[2], l[3], l[10], l[11], l[14], l[15], l[21], l[24], l[25]}));
        // The older file went to Seguranc.
        QVERIFY(!QFile::exists(amb->arquivo(QStringLiteral("Remessa/E0100041.REM"))));
        QVERIFY(QFile::exists(amb->arquivo(QStringLiteral("Seguranc/E0100041.REM"))));
    }

    // The numbering passes over a number a title holds in full and one an older
    // program stored as typed ("502"), which the upgrade at start writes in full.
    void numeracaoPulaNumerosGuardados()
    {
        titulo(ced1, "CHEIO", "S1", [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("000000000000501");
            t.flagImp = false;
        });
        titulo(ced1, "CURTO", "S1", [](titulos::Titulo &t) {
            t.nossoNumero = QStringLiteral("502");
            t.flagImp = false;
        });
        QVERIFY(esquema::AtualizaBase().foiFeito());
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT stituNossoNum FROM tabTitulos WHERE stituNumDoc = "
                                                         "'CARNE/002'"))
                .toString(),
            QStringLiteral("000000000000503"));
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT spaceUltNossoNum FROM tabParCedente WHERE "
                                               "lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toString(),
                 QStringLiteral("000000000000503"));
    }

    // A run that dies between its file and its commit: at that moment the file is
    // nowhere a transmission looks (not in Remessa), and afterwards neither the
    // number nor a file of the run is left.
    void interrompidaAntesDoCommit()
    {
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        QStringList naHora;
        std::optional<Desfecho<remessa::RemessaGerada>> r;
        {
            AoConfirmar gancho([&] {
                naHora = QDir(amb->arquivo(QStringLiteral("Remessa"))).entryList(QDir::Files);
                return true; // dies here
            });
            r.emplace(remessa::GeraRemessa(*ctx, {}));
        }
        QCOMPARE(naHora, QStringList{QStringLiteral("E0100041.REM")});
        QVERIFY(r->falha()); // the commit failed: nothing kept
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRem FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 41);
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Remessa"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("E0100041.REM")});
        QVERIFY(QDir(amb->arquivo(QStringLiteral("Remessa/Pendente"))).entryList(QDir::Files).isEmpty());
    }

    // A run that died after its commit, its file still in Pendente, is finished
    // when the window opens; the file of a run never committed is dropped by the
    // next run, which has nothing to send but a movement of a deleted payer:
    // it spends no number and writes no file.
    void concluidaDepoisEOrfaSemRemessaVazia()
    {
        QVERIFY(remessa::GeraRemessa(*remessa::PreparaRemessa(ced1).resultado(), {}).foiFeito());
        const QString novo = amb->arquivo(QStringLiteral("Remessa/E0700042.REM"));
        const QString pendente = amb->arquivo(QStringLiteral("Remessa/Pendente/%1_E0700042.REM").arg(ced1.valor()));
        const QByteArray bytes = ConteudoDoArquivo(novo);
        QVERIFY(QFile::rename(novo, pendente));
        const QString naoConfirmado =
            amb->arquivo(QStringLiteral("Remessa/Pendente/%1_E0700043.REM").arg(ced1.valor()));
        escreve(naoConfirmado, "NUNCA CONFIRMADO");

        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        QCOMPARE(preparada.avisos(),
                 QList<Aviso>{Aviso::exclamacao(QStringLiteral("A remessa E0700042.REM, gravada por uma geração que "
                                                               "foi interrompida, foi concluída na pasta Remessa."))});
        QCOMPARE(ConteudoDoArquivo(novo), bytes);
        QVERIFY(!QFile::exists(pendente));
        QVERIFY(QFile::exists(naoConfirmado)); // no run holds its number yet

        // Left pending: the member whose payer was deleted.
        const auto pendentes = remessa::VerificaPendencias({});
        QVERIFY(pendentes.foiFeito());
        const remessa::OpcoesRemessa &p = *pendentes.resultado();
        QVERIFY(!p.titulos && p.bancoSacados && !p.solicitacoes);
        remessa::OpcoesRemessa op;
        op.titulos = p.titulos;
        op.bancoSacados = p.bancoSacados;
        op.solicitacoes = p.solicitacoes;
        const auto r = remessa::GeraRemessa(*ctx, op);
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Informacao);
        QCOMPARE(TextoDoFim(r),
                 QStringLiteral("Não há registros a enviar nesta remessa: nenhum número de remessa foi usado e "
                                "nenhum arquivo foi gravado."));
        QCOMPARE(TextosDosAvisos(r),
                 QStringList{QStringLiteral("O sacado S9 do banco de sacados 7 não foi encontrado no "
                                            "cadastro; a movimentação continua pendente.")});
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRem FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 42);
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Remessa"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("E0700042.REM")});
        QVERIFY(!QFile::exists(naoConfirmado));
        QCOMPARE(ConteudoDoArquivo(novo), bytes);
    }

    // Every file of Remessa goes to Seguranc before the new file takes its name
    // (one of that very name too), and none is written over there: "_2", "_3".
    void arquivamentoSemSobrescrever()
    {
        escreve(amb->arquivo(QStringLiteral("Remessa/E0700042.REM")), "FASE DE TESTE");
        escreve(amb->arquivo(QStringLiteral("Seguranc/E0100041.REM")), "GUARDADO 1");
        escreve(amb->arquivo(QStringLiteral("Seguranc/E0100041_2.REM")), "GUARDADO 2");
        const auto gerada = remessa::GeraRemessa(*remessa::PreparaRemessa(ced1).resultado(), {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        QVERIFY(TextosDosAvisos(gerada).filter(QStringLiteral("Seguranc")).isEmpty());
        QCOMPARE(ConteudoDoArquivo(amb->arquivo(QStringLiteral("Seguranc/E0700042.REM"))), QByteArray("FASE DE TESTE"));
        QCOMPARE(ConteudoDoArquivo(amb->arquivo(QStringLiteral("Seguranc/E0100041.REM"))), QByteArray("GUARDADO 1"));
        QCOMPARE(ConteudoDoArquivo(amb->arquivo(QStringLiteral("Seguranc/E0100041_2.REM"))), QByteArray("GUARDADO 2"));
        QCOMPARE(ConteudoDoArquivo(amb->arquivo(QStringLiteral("Seguranc/E0100041_3.REM"))),
                 QByteArray()); // init's empty file
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Remessa"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("E0700042.REM")});
        QVERIFY(ConteudoDoArquivo(amb->arquivo(QStringLiteral("Remessa/E0700042.REM"))).startsWith("90700000"));
    }

    // The older file of that name cannot leave Remessa (Seguranc is no folder):
    // the run is done, and names its file where it lies, in Pendente.
    void arquivoQueAindaNaoTomouOLugar()
    {
        escreve(amb->arquivo(QStringLiteral("Remessa/E0700042.REM")), "FASE DE TESTE");
        QDir(amb->arquivo(QStringLiteral("Seguranc"))).removeRecursively();
        escreve(amb->arquivo(QStringLiteral("Seguranc")), "NAO E PASTA");
        const auto gerada = remessa::GeraRemessa(*remessa::PreparaRemessa(ced1).resultado(), {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();
        const QString pendente = amb->arquivo(QStringLiteral("Remessa/Pendente/%1_E0700042.REM").arg(ced1.valor()));
        QCOMPARE(r.arquivo, pendente);
        QVERIFY(ConteudoDoArquivo(pendente).startsWith("90700000"));
        QCOMPARE(r.linhaArquivo(), QStringLiteral("Arquivo gravado: ") + QDir::toNativeSeparators(pendente));
        QVERIFY(
            !TextosDosAvisos(gerada).filter(QStringLiteral("E0700042.REM ainda não pôde tomar o seu lugar")).isEmpty());
    }

    // Seguranc on a disk of its own: the older file of Remessa goes there by a
    // copy, and then leaves Remessa. A disk with bytes free but no room for one
    // more file keeps it in Remessa, and the notice says why in Portuguese.
    void arquivamentoEmOutroDisco_data()
    {
        QTest::addColumn<bool>("semLugar");
        QTest::addColumn<QStringList>("avisos"); // the notices that name Seguranc
        QTest::newRow("com lugar") << false << QStringList();
        QTest::newRow("sem lugar para mais um arquivo")
            << true
            << QStringList{QStringLiteral("O arquivo E0100041.REM não pôde ser movido para a pasta Seguranc: o disco "
                                          "não comporta mais arquivos, embora ainda tenha espaço livre.")};
    }
    void arquivamentoEmOutroDisco()
    {
        QFETCH(bool, semLugar);
        QFETCH(QStringList, avisos);
        DiscoPequeno disco(amb->arquivo(QStringLiteral("Seguranc")), 1024 * 1024, 16);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        if (semLugar)
            QVERIFY(disco.deixaArquivosLivres(0));
        const auto gerada = remessa::GeraRemessa(*remessa::PreparaRemessa(ced1).resultado(), {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        QCOMPARE(TextosDosAvisos(gerada).filter(QStringLiteral("Seguranc")), avisos);
        const QStringList guardados = semLugar ? QStringList() : QStringList{QStringLiteral("E0100041.REM")};
        QCOMPARE(disco.arquivos(), guardados);
        QCOMPARE(QDir(amb->arquivo(QStringLiteral("Remessa"))).entryList(QDir::Files),
                 (semLugar ? QStringList{QStringLiteral("E0100041.REM")} : QStringList()) +
                     QStringList{QStringLiteral("E0700042.REM")});
    }

    void registrosInteiros()
    {
        // Every record kind of the file compared whole with a line written from
        // the layout tables, with the fields that are zero elsewhere filled in,
        // next to titles of every state the run must leave where they are.
        // What the fixture holds counts as sent by an earlier remittance.
        alteraTodosOsTitulos([](titulos::Titulo &t) { t.flagRem = true; });
        dados::exec(dados::base(), QStringLiteral("UPDATE tabBcoSacados SET bbasaRemetido = 1"));
        dados::exec(dados::base(), QStringLiteral("UPDATE tabCompBcoSacados SET bcompFlagRem = 1"));
        dados::exec(dados::base(), QStringLiteral("UPDATE tabSolicita SET bsoliFlagRem = 1"));
        sacado(ced1, "S4", "Paulo Souza", true, "98765432100", [](sacados::Sacado &s) {
            s.endereco = QStringLiteral("Rua Alfa 25");
            s.bairro = QStringLiteral("Boa Vista");
            s.cep = QStringLiteral("50050000");
            s.cidade = QStringLiteral("Recife");
            s.uf = QStringLiteral("PE");
            s.fone = QStringLiteral("81999990000");
        });
        sacado(ced1, "S5", "Comercial Beta Ltda", false, "11444777000161", [](sacados::Sacado &s) {
            s.endereco = QStringLiteral("Av Norte 900");
            s.bairro = QStringLiteral("Santo Amaro");
            s.cep = QStringLiteral("05010000");
            s.email = QStringLiteral("vendas@beta.com.br");
            s.fone = QStringLiteral("0");
        });

        // Carteira 1: a carnê parcel printed by the cedente, without interest, with a first discount
        // that has no date, abatement, IOF, a guarantor, the second and third discounts, both ficha
        // lines, two receipt messages, generic model 11; delivered by the cedente although its payer
        // has an e-mail.
        titulo(ced1, "CARNE/007", "S5", [](titulos::Titulo &t) {
            t.tpCart = titulos::kSemRegistro;
            t.boletoUnico = false;
            t.totParcelas = 12;
            t.modelo = QStringLiteral("11");
            t.nossoNumero = QStringLiteral("000000000000777");
            t.impressao = 4;
            t.dtVcto = QDate(2027, 1, 10);
            t.valorDoc = Centavos(32109);
            t.valorDesc[0] = Centavos(750);
            t.valorAbat = Centavos(1234);
            t.valorIof = Centavos(56);
            t.pzProtDev = 99;
            t.cpfCnpjAval = QStringLiteral("12345678909");
            t.tpAval = true;
            t.nomeAval = QStringLiteral("Carlos Avalista");
            t.valorDesc[1] = Centavos(555);
            t.dtDesc[1] = QDate(2027, 1, 5);
            t.valorDesc[2] = Centavos(333);
            t.dtDesc[2] = QDate(2027, 1, 8);
            t.fichaComp = {QStringLiteral("Cobrar multa apos o vencimento"), QStringLiteral("Nao receber em cheque")};
            t.mensRec[0] = QStringLiteral("Referente a parcela 7");
            t.mensRec[1] = QStringLiteral("");
            t.mensRec[3] = QStringLiteral("Obrigado pela preferencia");
        });
        // Carteira 2: a write-off request on a title the bank confirmed (back in the run with its
        // instruction), and titles of models 10, 12, 14 and 22.
        const auto doModelo = [&](const char *seu, const char *sacadoCod, const char *modelo,
                                  const Ajuste<titulos::Titulo> &ajusta = {}) {
            titulo(ced1, QString::fromLatin1(seu), QString::fromLatin1(sacadoCod), [&](titulos::Titulo &t) {
                t.modelo = QString::fromLatin1(modelo);
                t.nossoNumero = QStringLiteral("000000000000345");
                t.codRet = titulos::kCodRetEntradaConfirmada;
                if (ajusta)
                    ajusta(t);
            });
        };
        doModelo("M10", "S4", "10", [](titulos::Titulo &t) { t.codRem = QStringLiteral("02"); });
        // Delivered by the bank at the agency, not yet numbered by a printing: issuer digit 1; interest,
        // a dated first discount, protest after 15 days, acceptance.
        doModelo("M12", "S4", "12", [](titulos::Titulo &t) {
            t.tpFEnt = titulos::kEntregaAgencia;
            t.flagImp = true;
            t.dtVcto = QDate(2027, 2, 28);
            t.valorDoc = Centavos(150000);
            t.aceite = true;
            t.dtDoc = QDate(2026, 12, 2);
            t.valorJuros = Centavos(15);
            t.valorDesc[0] = Centavos(2000);
            t.dtDesc[0] = QDate(2027, 2, 20);
            t.protesto = true;
            t.pzProtDev = 15;
        });
        doModelo("M14", "S4", "14");
        doModelo("M22", "S5", "22");
        insereLinha("tabCondominio", {{"CodCedente", dados::grava(ced1)},
                                      {"SeuNumero", "M12"},
                                      {"NomCondominio", "Edificio Mar Azul"},
                                      {"DDD", "81"},
                                      {"Fone", "32221111"},
                                      {"CNPJ", "11222333000181"},
                                      {"NomePredio", "Torre Norte"},
                                      {"Unidade", "1203"},
                                      {"Recibo", "R 88"}});
        insereLinha("tabImobiliaria", {{"CodCedente", dados::grava(ced1)},
                                       {"SeuNumero", "M22"},
                                       {"CPFLocador", "12345678909"},
                                       {"NomLocador", "Imobiliaria Lar"}});
        // Consortium rows 2, 4 and 5 only: 1 and 3 give their sequence numbers back.
        insereLinha("tabConsorcio2", {{"CodCedente", dados::grava(ced1)},
                                      {"SeuNumero", "M14"},
                                      {"LocAssembleia", "Salao da Sede"},
                                      {"NumAtivos", 120},
                                      {"NumExcluidos", 3},
                                      {"NumQuitados", 7},
                                      {"NumComtemplados", 40},
                                      {"NumnaoComtem", 80},
                                      {"DtultAssemb", "2026-11-10"},
                                      {"CotasSorteadas1", "0012"},
                                      {"CotasSorteadas2", "0099"},
                                      {"CotasCanc", "  C7  "},
                                      {"QtdePrest", 60},
                                      {"Parcela", "12 de 60"},
                                      {"DtVencimento", "2027-01-15"},
                                      {"QtdeNaoContemp", 81},
                                      {"Amortizacao", 250.75},
                                      {"DtEmissao", "2026-12-01"},
                                      {"NumDoc", "DOC 55"}});
        const QStringList c4{"DispCaixa",    "DepBanco",     "AplFinanceira", "ChequeCobr",
                             "RecAquisBens", "TaxaAdm",      "FundoReserva",  "RendimentoFinanc",
                             "MultaJuros",   "PremioSeguro", "CustJudiciais", "Reembolso",
                             "Outros"};
        const QStringList c5{"RecBens", "RecTaxa",   "RecMulta", "RecPremio",   "RecCustas",   "RecDevol",  "RecDesp",
                             "RecRend", "RecOutros", "RecCaixa", "RecDepBanco", "RecAplFinac", "RecCheques"};
        QVariantMap r4{{"CodCedente", dados::grava(ced1)}, {"SeuNumero", "M14"}}, r5 = r4;
        for (int i = 0; i < 13; ++i) { // 1.01, 2.02 … 13.13 and 21.21 … 33.33
            r4.insert(c4[i], (i + 1) * 101 / 100.0);
            r5.insert(c5[i], (i + 21) * 101 / 100.0);
        }
        insereLinha("tabConsorcio4", r4);
        insereLinha("tabConsorcio5", r5);

        // Titles the run must leave out, each in one state.
        const auto fora = [&](const char *seu, const Ajuste<titulos::Titulo> &estado) {
            titulo(ced1, QString::fromLatin1(seu), "S4", [&](titulos::Titulo &t) {
                t.nossoNumero = QStringLiteral("000000000000600");
                estado(t);
            });
        };
        fora("X1ABERTO", [](titulos::Titulo &t) { // open at the bank, protested
            t.flagRet = true;
            t.codRet = titulos::kCodRetProtestado;
        });
        fora("X2CONF", [](titulos::Titulo &t) { // entry confirmed
            t.flagRet = true;
            t.codRet = titulos::kCodRetEntradaConfirmada;
        });
        fora("X3BAIXA", [](titulos::Titulo &t) { // written off by hand
            t.flagRet = true;
            t.codRet = titulos::kCodRetBaixado;
            t.movimenta = true;
        });
        // Paid: a return's liquidation, never confirmed.
        fora("X4PAGO", [](titulos::Titulo &t) { t.codRet = titulos::kCodRetLiquidado; });
        fora("X5SR", [](titulos::Titulo &t) { // carteira 1 printed: open
            t.tpCart = titulos::kSemRegistro;
            t.flagRet = true;
            t.impressao = 4;
        });
        fora("X6CART4", [](titulos::Titulo &t) { t.tpCart = 4; });
        fora("X7NAOIMP", [](titulos::Titulo &t) { t.flagImp = false; }); // the cedente has not printed it
        fora("X8REM", [](titulos::Titulo &t) { t.flagRem = true; });     // remitted, no answer yet

        // Payer bank 8, new, with an alteration and an exclusion of payers that exist.
        Base()
            .noCedente(ced1)
            .bancoSacados(8, QStringLiteral("BANCO OITO"))
            .membroBanco(8, QStringLiteral("S4"), Centavos(1234), solicitacoes::kAlteracao)
            .membroBanco(8, QStringLiteral("S5"), Centavos(5), solicitacoes::kExclusao);
        // Requests: a return by number and one by date, forms with and without a first number,
        // a scheduling for payer bank 8 and an apportionment statement.
        pedido(ced1, "P1", 2, {{"ssoliNossoNum", "000321"}});
        pedido(ced1, "P2", 2, {{"ssoliNossoNum", "000000"}, {"tsoliDataIni", "2026-11-30"}});
        pedido(ced1, "P3", 3, {{"ssoliNossoNum", "12000000000000555"}, {"isoliQtdBloq", 40}});
        pedido(ced1, "P4", 7, {{"ssoliNossoNum", "08122026.101010"}, {"isoliBancoSacados", 8}});
        pedido(ced1, "P5", 9, {{"tsoliDataIni", "2026-10-01"}, {"tsoliDataFin", "2026-10-31"}});
        pedido(ced1, "P6", 11, {{"isoliQtdBloq", 300}});
        insereLinha("TbSolBanco", {{"CodSeq", "08122026.101010"},
                                   {"CodBanco", 8},
                                   {"Registro", 0},
                                   {"Valor", 99.99},
                                   {"Aceite", 1},
                                   {"Vencimento", "2027-03-05"},
                                   {"Ajuste", "1"},
                                   {"DiaEmissao", 1},
                                   {"Especie", "04"},
                                   {"Endosso", 1},
                                   {"Instrucao", 1},
                                   {"Prazo", 10},
                                   {"ValJuros", 0.0},
                                   {"ValDesc1", 0.0},
                                   {"PrazoDesc1", 0},
                                   {"PercDesc1", 0.0},
                                   {"ValDesc2", 0.0},
                                   {"PrazoDesc2", 5},
                                   {"PercDesc2", 1.25},
                                   {"ValDesc3", 3.5},
                                   {"PrazoDesc3", 2},
                                   {"PercDesc3", 0.0},
                                   {"ValMulta", 4.75},
                                   {"PrazoMulta", 1},
                                   {"PercMulta", 0.0},
                                   {"FlagRem", 0},
                                   {"Entrega", "2"}});

        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();

        // ---- the expected file, from the record tables ----
        const QString nome30 = QStringLiteral("Empresa Exemplo Comercio de Te");
        const auto headerLote = [&](int lote, const char *servico) {
            return Montagem()
                .t(1, 3, "907")
                .n(4, 4, lote)
                .t(8, 1, "1")
                .t(9, 1, "R")
                .t(10, 2, servico)
                .t(12, 2, "00")
                .t(14, 3, "030")
                .b(17, 1)
                .t(18, 1, "2")
                .n(19, 15, "11222333000181")
                .n(34, 6, "123456")
                .z(40, 14)
                .n(54, 6, "12345")
                .n(60, 6, "123456")
                .n(66, 7, "12")
                .t(73, 1, "0")
                .t(74, 30, nome30)
                .b(104, 80)
                .n(184, 8, 42)
                .t(192, 8, "07122026")
                .t(200, 8, "07122026")
                .b(208, 33)
                .linha();
        };
        const auto trailerLote = [](int lote, int registros, int titulos, qint64 centavos) {
            return Montagem()
                .t(1, 3, "907")
                .n(4, 4, lote)
                .t(8, 1, "5")
                .b(9, 9)
                .n(18, 6, registros)
                .n(24, 6, titulos)
                .n(30, 17, centavos)
                .z(47, 46)
                .b(93, 148)
                .linha();
        };
        const auto y08 = [&](int seq, const char *tipo) {
            return registroDetalhe(4, seq, "Y", "40").t(18, 2, "08").t(20, 2, tipo).t(22, 1, "2").n(23, 18, "123456");
        };
        const QString paulo = QStringLiteral("Paulo Souza"), beta = QStringLiteral("Comercial Beta Ltda");

        QStringList e;
        e << Montagem()
                 .t(1, 3, "907")
                 .t(4, 4, "0000")
                 .t(8, 1, "0")
                 .b(9, 9)
                 .t(18, 1, "2")
                 .n(19, 14, "11222333000181")
                 .z(33, 20)
                 .n(53, 6, "12345")
                 .n(59, 6, "123456")
                 .z(65, 8)
                 .t(73, 30, nome30)
                 .t(103, 30, "TALVO")
                 .b(133, 10)
                 .t(143, 1, "1")
                 .t(144, 8, "07122026")
                 .t(152, 6, "091530")
                 .n(158, 6, 42)
                 .t(164, 3, "050")
                 .t(167, 5, "00000")
                 .b(172, 20)
                 .t(192, 20, "REMESSA-TESTE")
                 .t(212, 1, "V")
                 .t(213, 3, "232")
                 .b(216, 25)
                 .linha();
        // Lot 1: the carnê parcel.
        e << headerLote(1, "02");
        e << registroDetalhe(1, 1, "P", "01")
                 .n(18, 6, "12345")
                 .n(24, 6, "123456")
                 .z(30, 11)
                 .t(41, 17, "24000000000000777")
                 .t(58, 1, "1")
                 .t(59, 1, "2")
                 .t(60, 1, "2")
                 .t(61, 1, "2")
                 .t(62, 1, "0")
                 .t(63, 15, "CARNE/007")
                 .t(78, 8, "10012027")
                 .n(86, 15, 32109)
                 .z(101, 5)
                 .z(106, 1)
                 .t(107, 2, "02")
                 .t(109, 1, "N")
                 .t(110, 8, "01122026")
                 .t(118, 1, "3")
                 .z(119, 8)
                 .z(127, 15)
                 .t(142, 1, "0")
                 .z(143, 8)
                 .z(151, 15)
                 .z(166, 15)
                 .n(181, 15, 1234)
                 .t(196, 25, "CARNE/007")
                 .t(221, 1, "3")
                 .t(222, 2, "00")
                 .t(224, 1, "1")
                 .t(225, 3, "099")
                 .t(228, 2, "09")
                 .z(230, 10)
                 .b(240, 1)
                 .linha();
        e << registroDetalhe(1, 2, "Q", "01")
                 .t(18, 1, "2")
                 .n(19, 15, "11444777000161")
                 .t(34, 40, beta)
                 .t(74, 40, "Av Norte 900")
                 .t(114, 15, "Santo Amaro")
                 .n(129, 8, "05010000")
                 .t(137, 15, "Sao Paulo")
                 .t(152, 2, "SP")
                 .t(154, 1, "1")
                 .n(155, 15, "12345678909")
                 .t(170, 40, "Carlos Avalista")
                 .b(210, 31)
                 .linha();
        e << registroDetalhe(1, 3, "R", "01")
                 .t(18, 1, "1")
                 .t(19, 8, "05012027")
                 .n(27, 15, 555)
                 .t(42, 1, "1")
                 .t(43, 8, "08012027")
                 .n(51, 15, 333)
                 .t(66, 1, "0")
                 .z(67, 8)
                 .z(75, 15)
                 .b(90, 10)
                 .t(100, 40, "Cobrar multa apos o vencimento")
                 .t(140, 40, "Nao receber em cheque")
                 .b(180, 50)
                 .b(230, 11)
                 .linha();
        e << registroDetalhe(1, 4, "S", "01")
                 .t(18, 1, "3")
                 .t(19, 40, "Referente a parcela 7")
                 .b(59, 40)
                 .b(99, 40)
                 .t(139, 40, "Obrigado pela preferencia")
                 .b(179, 40)
                 .b(219, 22)
                 .linha();
        e << registroY(1, 5, "30", "1").n(21, 3, 7).n(24, 3, 12).b(27, 214).linha();
        e << registroY(1, 6, "11", "1")
                 .n(21, 3, 81)
                 .n(24, 10, "34561234")
                 .z(34, 13)
                 .z(47, 13)
                 .t(60, 15, "CARNE/007")
                 .t(75, 10, "02DM - Dup")
                 .b(85, 156)
                 .linha();
        e << trailerLote(1, 8, 1, 32109);
        // Lot 2: carteira 2. M10 (an alteration), M14 and M22 are the plain boleto of titulo(): issued and
        // delivered by the cedente, no interest, discount or protest, returned after 30 days.
        const auto pSimples = [&](int seq, const char *movimento, const char *seu) {
            return registroDetalhe(2, seq, "P", movimento)
                .n(18, 6, "12345")
                .n(24, 6, "123456")
                .z(30, 11)
                .t(41, 17, "11000000000000345")
                .t(58, 1, "1")
                .t(59, 1, "1")
                .t(60, 1, "2")
                .t(61, 1, "2")
                .t(62, 1, "0")
                .t(63, 15, seu)
                .t(78, 8, "20122026")
                .n(86, 15, 10000)
                .z(101, 5)
                .z(106, 1)
                .t(107, 2, "02")
                .t(109, 1, "N")
                .t(110, 8, "01122026")
                .t(118, 1, "3")
                .z(119, 8)
                .z(127, 15)
                .t(142, 1, "0")
                .z(143, 8)
                .z(151, 15)
                .z(166, 15)
                .z(181, 15)
                .t(196, 25, seu)
                .t(221, 1, "3")
                .t(222, 2, "00")
                .t(224, 1, "1")
                .t(225, 3, "030")
                .t(228, 2, "09")
                .z(230, 10)
                .b(240, 1)
                .linha();
        };
        const auto qPaulo = [&](int seq, const char *movimento) {
            return registroDetalhe(2, seq, "Q", movimento)
                .t(18, 1, "1")
                .n(19, 15, "98765432100")
                .t(34, 40, paulo)
                .t(74, 40, "Rua Alfa 25")
                .t(114, 15, "Boa Vista")
                .n(129, 8, "50050000")
                .t(137, 15, "Recife")
                .t(152, 2, "PE")
                .t(154, 1, "0")
                .z(155, 15)
                .b(170, 40)
                .b(210, 31)
                .linha();
        };
        e << headerLote(2, "01");
        e << pSimples(1, "02", "M10") << qPaulo(2, "02");
        e << registroY(2, 3, "10", "1")
                 .n(21, 3, 81)
                 .n(24, 10, "34561234")
                 .n(34, 13, "81999990000")
                 .z(47, 13)
                 .t(60, 15, "M10")
                 .t(75, 10, "02DM - Dup")
                 .b(85, 156)
                 .linha();
        e << registroDetalhe(2, 4, "P", "01")
                 .n(18, 6, "12345")
                 .n(24, 6, "123456")
                 .z(30, 11)
                 .t(41, 17, "11000000000000345")
                 .t(58, 1, "1")
                 .t(59, 1, "1")
                 .t(60, 1, "2")
                 .t(61, 1, "1")
                 .t(62, 1, "2")
                 .t(63, 15, "M12")
                 .t(78, 8, "28022027")
                 .n(86, 15, 150000)
                 .z(101, 5)
                 .z(106, 1)
                 .t(107, 2, "02")
                 .t(109, 1, "A")
                 .t(110, 8, "02122026")
                 .t(118, 1, "1")
                 .z(119, 8)
                 .n(127, 15, 15)
                 .t(142, 1, "1")
                 .t(143, 8, "20022027")
                 .n(151, 15, 2000)
                 .z(166, 15)
                 .z(181, 15)
                 .t(196, 25, "M12")
                 .t(221, 1, "1")
                 .t(222, 2, "15")
                 .t(224, 1, "2")
                 .t(225, 3, "000")
                 .t(228, 2, "09")
                 .z(230, 10)
                 .b(240, 1)
                 .linha();
        e << qPaulo(5, "01");
        e << yCondominio(2, 6, {"Edificio Mar Azul", "81", "32221111", paulo, "Torre Norte", "1203", "R 88"});
        e << pSimples(7, "01", "M14") << qPaulo(8, "01");
        e << registroY(2, 9, "14", "2")
                 .t(21, 80, "Salao da Sede")
                 .n(101, 3, 120)
                 .n(104, 3, 3)
                 .n(107, 3, 7)
                 .n(110, 3, 40)
                 .n(113, 3, 80)
                 .t(116, 8, "10112026")
                 .t(124, 8, "0012")
                 .t(132, 8, "0099")
                 .n(140, 3, 60)
                 .t(143, 8, "C7")
                 .t(151, 8, "12 de 60")
                 .t(159, 8, "15012027")
                 .n(167, 15, 25075)
                 .n(182, 3, 81)
                 .t(185, 8, "01122026")
                 .t(193, 20, "DOC 55")
                 .b(213, 28)
                 .linha();
        Montagem y4 = registroY(2, 10, "14", "4"), y5 = registroY(2, 11, "14", "5");
        for (int i = 0; i < 13; ++i) {
            y4.n(21 + 15 * i, 15, (i + 1) * 101);
            y5.n(21 + 15 * i, 15, (i + 21) * 101);
        }
        e << y4.b(216, 25).linha() << y5.b(216, 25).linha();
        e << pSimples(12, "01", "M22");
        e << registroDetalhe(2, 13, "Q", "01")
                 .t(18, 1, "2")
                 .n(19, 15, "11444777000161")
                 .t(34, 40, beta)
                 .t(74, 40, "Av Norte 900")
                 .t(114, 15, "Santo Amaro")
                 .n(129, 8, "05010000")
                 .t(137, 15, "Sao Paulo")
                 .t(152, 2, "SP")
                 .t(154, 1, "0")
                 .z(155, 15)
                 .b(170, 40)
                 .b(210, 31)
                 .linha();
        e << registroY(2, 14, "22", "1")
                 .t(21, 40, beta)
                 .n(61, 14, "11444777000161")
                 .t(75, 40, "Imobiliaria Lar")
                 .b(115, 126)
                 .linha();
        e << trailerLote(2, 16, 4, 10000 + 150000 + 10000 + 10000);
        // Lot 3: payer bank 8 and two of its members.
        e << headerLote(3, "02");
        e << registroDetalhe(3, 1, "Q", "36")
                 .t(18, 1, "0")
                 .z(19, 15)
                 .b(34, 40)
                 .b(74, 40)
                 .b(114, 15)
                 .z(129, 8)
                 .b(137, 15)
                 .b(152, 2)
                 .n(154, 3, 8)
                 .t(157, 20, "BANCO OITO")
                 .b(177, 15)
                 .t(192, 1, "1")
                 .b(193, 48)
                 .linha();
        e << registroDetalhe(3, 2, "Q", "37")
                 .t(18, 1, "1")
                 .n(19, 15, "98765432100")
                 .t(34, 40, paulo)
                 .t(74, 40, "Rua Alfa 25")
                 .t(114, 15, "Boa Vista")
                 .n(129, 8, "50050000")
                 .t(137, 15, "Recife")
                 .t(152, 2, "PE")
                 .n(154, 3, 8)
                 .t(157, 20, "BANCO OITO")
                 .t(177, 15, "S4")
                 .t(192, 1, "2")
                 .n(193, 15, 1234)
                 .b(208, 33)
                 .linha();
        e << registroDetalhe(3, 3, "Q", "38")
                 .t(18, 1, "2")
                 .n(19, 15, "11444777000161")
                 .t(34, 40, beta)
                 .t(74, 40, "Av Norte 900")
                 .t(114, 15, "Santo Amaro")
                 .n(129, 8, "05010000")
                 .t(137, 15, "Sao Paulo")
                 .t(152, 2, "SP")
                 .n(154, 3, 8)
                 .t(157, 20, "BANCO OITO")
                 .t(177, 15, "S5")
                 .t(192, 1, "2")
                 .n(193, 15, 5)
                 .b(208, 33)
                 .linha();
        e << trailerLote(3, 5, 0, 0);
        // Lot 4: the requests, by kind.
        e << headerLote(4, "02");
        e << y08(1, "02").n(41, 6, 321).t(47, 10, "00.00.0000").b(57, 144).t(201, 4, "0000").b(205, 36).linha();
        e << y08(2, "02").z(41, 6).t(47, 10, "30.11.2026").b(57, 144).t(201, 4, "0000").b(205, 36).linha();
        e << y08(3, "03")
                 .t(41, 2, "01")
                 .t(43, 1, "0")
                 .n(44, 17, "12000000000000555")
                 .t(61, 2, "02")
                 .t(63, 1, "S")
                 .b(64, 137)
                 .n(201, 4, 40)
                 .b(205, 36)
                 .linha();
        e << registroDetalhe(4, 4, "Y", "40")
                 .t(18, 2, "08")
                 .t(20, 2, "07")
                 .t(22, 1, "3")
                 .n(23, 15, "123456")
                 .n(38, 3, 8)
                 .n(41, 3, 8)
                 .t(44, 1, "N")
                 .n(45, 16, 9999)
                 .t(61, 10, "05.03.2027")
                 .t(71, 2, "05")
                 .t(73, 1, "1")
                 .t(74, 2, "01")
                 .t(76, 1, "1")
                 .t(77, 2, "04")
                 .t(79, 1, "A")
                 .t(80, 2, "02")
                 .t(82, 1, "S")
                 .t(83, 1, "N")
                 .n(84, 4, 10)
                 .t(88, 1, "3")
                 .z(89, 5)
                 .z(94, 5)
                 .z(99, 15)
                 .z(114, 3)
                 .n(117, 5, 125)
                 .z(122, 15)
                 .n(137, 3, 5)
                 .z(140, 5)
                 .n(145, 15, 350)
                 .n(160, 3, 2)
                 .z(163, 5)
                 .n(168, 15, 475)
                 .n(183, 3, 1)
                 .b(186, 15)
                 .t(201, 4, "0000")
                 .b(205, 36)
                 .linha();
        e << y08(5, "09")
                 .t(41, 2, "01")
                 .t(43, 10, "07.12.2026")
                 .t(53, 10, "01.10.2026")
                 .t(63, 10, "31.10.2026")
                 .b(73, 128)
                 .t(201, 4, "0000")
                 .b(205, 36)
                 .linha();
        e << y08(6, "11")
                 .t(41, 2, "02")
                 .t(43, 1, "0")
                 .z(44, 17)
                 .t(61, 2, "02")
                 .t(63, 1, "N")
                 .b(64, 137)
                 .n(201, 4, 300)
                 .b(205, 36)
                 .linha();
        e << trailerLote(4, 8, 0, 0);
        e << Montagem()
                 .t(1, 3, "907")
                 .t(4, 4, "9999")
                 .t(8, 1, "9")
                 .b(9, 9)
                 .n(18, 6, 4)
                 .n(24, 6, e.size() + 1)
                 .b(30, 211)
                 .linha();

        const QStringList l = LinhasDoArquivo(ctx->arquivo);
        QCOMPARE(l.size(), e.size());
        for (int i = 0; i < l.size(); ++i)
            QVERIFY2(l[i] == e[i],
                     qPrintable(QStringLiteral("linha %1:\n%2\nesperada:\n%3").arg(i + 1).arg(l[i], e[i])));

        // What was sent is marked; every title of the other states is as it was.
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT group_concat(stituNumDoc, ' ') FROM (SELECT stituNumDoc "
                                               "FROM tabTitulos WHERE stituNumRem = '42' ORDER BY stituNumDoc)"))
                     .toString(),
                 QStringLiteral("CARNE/007 M10 M12 M14 M22"));
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT group_concat(stituNumDoc || btituFlagRem || btituFlagRet, ' ') "
                                               "FROM (SELECT * FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                               "stituNumDoc LIKE 'X%' ORDER BY stituNumDoc)"),
                                {dados::grava(ced1)})
                     .toString(),
                 QStringLiteral("X1ABERTO01 X2CONF01 X3BAIXA01 X4PAGO00 X5SR01 X6CART400 X7NAOIMP00 X8REM10"));
        QCOMPARE(r.titulos, 5);
        QCOMPARE(r.solicitacoes, 6);
    }

    void falhaNoMeioNaoDeixaNada()
    {
        // A payer name longer than its field (a row the register never writes,
        // left by another program) stops the run at the third title.
        dados::exec(dados::base(), QStringLiteral("UPDATE tabSacado SET ssacaNome = ? WHERE ssacaCodSacado = 'S3'"),
                    {QString(41, u'N')});
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto r = remessa::GeraRemessa(*ctx, {});
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QVERIFY2(TextoDoFim(r).contains(QStringLiteral("X1")) &&
                     TextoDoFim(r).contains(QStringLiteral("nome do sacado")),
                 qPrintable(TextoDoFim(r)));
        nadaGravado(*ctx);
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT spaceUltNossoNum FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toString(),
                 QStringLiteral("000000000000500"));
    }

    void textosComoGuardados()
    {
        // Messages and an address holding the signs a clerk types: the bank prints them as they are.
        Base()
            .noCedente(ced1)
            .alteraTitulo(QStringLiteral("ABC12345678"),
                          [](titulos::Titulo &t) {
                              t.mensRec = {QStringLiteral("DESCONTO DE 5,00 ATE 10.01.2027"),
                                           QStringLiteral("Multa 2% - juros 1% a.m."),
                                           QStringLiteral("Ref. 12/2026 - Ed. São Paulo"),
                                           QStringLiteral("Pague em dia/obrigado")};
                          })
            .alteraSacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
                s.bairro = QStringLiteral("Vila N. S./Sul");
                s.cidade = QStringLiteral("Mogi-Mirim");
            });
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const QList<QByteArray> linhas = ConteudoDoArquivo(ctx->arquivo).split('\n');
        const auto segmento = [&](const QByteArray &inicio) {
            for (const QByteArray &l : linhas)
                if (l.startsWith(inicio))
                    return l;
            return QByteArray();
        };
        const auto campo = [](const QByteArray &texto, int tamanho) {
            return texto + QByteArray(tamanho - texto.size(), ' ');
        };
        // Lot 2 (cedente 1, carteira 2): P, Q, then S with print kind 3 and the four messages of 40 columns.
        const QByteArray s = "90700023"
                             "00003"
                             "S"
                             " "
                             "01"
                             "3" +
                             campo("DESCONTO DE 5,00 ATE 10.01.2027", 40) + campo("Multa 2% - juros 1% a.m.", 40) +
                             campo("Ref. 12/2026 - Ed. S\xE3o Paulo", 40) + campo("Pague em dia/obrigado", 40) +
                             QByteArray(62, ' ') + "\r";
        QCOMPARE(segmento("90700023"
                          "00003"),
                 s);
        // Segment Q: name 34-73, address 74-113, district 114-128, CEP 129-136, city 137-151, state 152-153.
        const QByteArray q = segmento("90700023"
                                      "00002");
        QCOMPARE(q.mid(33, 120), campo("Jo\xE3o Pereira, Jr.", 40) + campo("Av. Brasil, 1.200 - sala 3", 40) +
                                     campo("Vila N. S./Sul", 15) + "01310100" + campo("Mogi-Mirim", 15) + "SP");
    }

    // A title whose only reason for a segment R is its two ficha instruction
    // lines (no second or third discount, no fine, not delivered by e-mail)
    // still gets one, the lines in their columns, right after its Q.
    void segmentoRSoDasLinhasDaFicha()
    {
        const QString linha1 = QStringLiteral("Nao receber apos o vencimento");
        const QString linha2 = QStringLiteral("Juros de 1% ao dia apos 20/12/2026");
        Base().noCedente(ced1).alteraTitulo(QStringLiteral("ABC12345678"), [&](titulos::Titulo &t) {
            t.fichaComp = {linha1, linha2};
        });
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const QStringList l = LinhasDoArquivo(ctx->arquivo);
        // Lot 2 (cedente 1, carteira 2): P, Q, then R.
        const qsizetype p = l.indexOf(QRegularExpression(QStringLiteral("^9070002300001P 01.*")));
        QVERIFY(p > 0 && p + 3 < l.size());
        QCOMPARE(col(l[p], 63, 77), QStringLiteral("ABC12345678    "));
        QCOMPARE(col(l[p + 1], 1, 14), QStringLiteral("9070002300002Q"));
        const QString esperado = Montagem()
                                     .t(1, 3, "907")
                                     .n(4, 4, 2)
                                     .t(8, 1, "3")
                                     .n(9, 5, 3)
                                     .t(14, 1, "R")
                                     .b(15, 1)
                                     .t(16, 2, "01")
                                     .t(18, 1, "0")
                                     .z(19, 8)
                                     .z(27, 15) // no second discount
                                     .t(42, 1, "0")
                                     .z(43, 8)
                                     .z(51, 15) // no third discount
                                     .t(66, 1, "0")
                                     .z(67, 8)
                                     .z(75, 15) // no fine
                                     .b(90, 10)
                                     .t(100, 40, linha1)
                                     .t(140, 40, linha2)
                                     .b(180, 50) // not delivered by e-mail
                                     .b(230, 11)
                                     .linha();
        QCOMPARE(l[p + 2], esperado);
        // The lot counts it: header, P, Q, R and trailer.
        QCOMPARE(col(l[p + 3], 1, 8), QStringLiteral("90700025"));
        QCOMPARE(col(l[p + 3], 18, 23), QStringLiteral("000005"));
    }

    void caractereForaDoWindows1252Recusado()
    {
        Base().noCedente(ced1).alteraTitulo(QStringLiteral("ABC12345678"), [](titulos::Titulo &t) {
            t.mensRec[1] = QStringLiteral("Preço \u2192 10,00");
        });
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto r = remessa::GeraRemessa(*ctx, {});
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QVERIFY2(TextoDoFim(r).contains(QStringLiteral("título ABC12345678")) &&
                     TextoDoFim(r).contains(QStringLiteral("segunda mensagem do recibo")) &&
                     TextoDoFim(r).contains(QStringLiteral("Windows-1252")),
                 qPrintable(TextoDoFim(r)));
        nadaGravado(*ctx);
    }

    // A number field of any Y record holding letters (rows another tool left)
    // stops the run, naming the title and the field; nothing is written.
    void numeroComLetrasRecusado_data()
    {
        LinhasDosCasos(CasosCampoRecusado(), [](const CasoCampoRecusado &c) { return !c.valorLargo; });
    }
    void numeroComLetrasRecusado() { confereCampoRecusado(); }

    // A number field of a Y record takes the stored digits without the zeros in
    // front and fills its own places with zeros: a DDD stored as "0081" goes into
    // its 3 places as 081, not refused as 4 digits nor cut.
    void numeroComZerosNaFrente_data()
    {
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        QTest::addColumn<QString>("dddEnviado");
        QTest::addColumn<QString>("foneEnviado");
        QTest::newRow("quatro algarismos") << "0081"
                                           << "3456123499"
                                           << "081"
                                           << "3456123499";
        QTest::newRow("brancos em volta") << " 00081 "
                                          << "3456123499"
                                          << "081"
                                          << "3456123499";
        QTest::newRow("só zeros") << "0000"
                                  << "3456123499"
                                  << "000"
                                  << "3456123499";
        // The phone is cut to its first ten digits, the zeros in front being none.
        QTest::newRow("telefone com zeros na frente") << "81"
                                                      << "003456123499"
                                                      << "081"
                                                      << "3456123499";
        QTest::newRow("telefone de doze algarismos") << "81"
                                                     << "345612349988"
                                                     << "081"
                                                     << "3456123499";
    }
    void numeroComZerosNaFrente()
    {
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        QFETCH(QString, dddEnviado);
        QFETCH(QString, foneEnviado);
        sqlDeOutraFerramenta("UPDATE tabCondominio SET DDD = ?, Fone = ? WHERE SeuNumero = 'CARNE/002      '",
                             {ddd, fone});
        const auto preparada = remessa::PreparaRemessa(ced1);
        const auto gerada = remessa::GeraRemessa(*preparada.resultado(), {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        // Lot 1, its sixth detail: the Y-12 of the condominium boleto.
        const QString y12 =
            yCondominio(1, 6, {"Edificio Sol", dddEnviado, foneEnviado, "Loja Sem CNPJ", "Bloco A", "101", "R-77"});
        QCOMPARE(LinhasDoArquivo(preparada.resultado()->arquivo).value(7), y12);
    }

    // An amount wider than its field, in a title or in what a Y record sends,
    // stops the run the same way, instead of the standard error box.
    void valorQueNaoCabeRecusado_data()
    {
        LinhasDosCasos(CasosCampoRecusado(), [](const CasoCampoRecusado &c) { return c.valorLargo; });
    }
    void valorQueNaoCabeRecusado() { confereCampoRecusado(); }

    // The disk fills up half-way through the file: the run says so and keeps nothing.
    void discoCheio()
    {
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        setEspacoEmDiscoSimulado(240 * 5);
        const auto r = remessa::GeraRemessa(*ctx, {});
        setEspacoEmDiscoSimulado(-1);
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QCOMPARE(TextoDoFim(r),
                 QStringLiteral("Não foi possível gravar o arquivo E0700042.REM (pasta %1): o disco está cheio. "
                                "Nada foi alterado: a remessa não foi gerada.")
                     .arg(QDir::toNativeSeparators(amb->arquivo(QStringLiteral("Remessa")))));
        nadaGravado(*ctx);
        // With room again the same run goes through.
        QVERIFY(remessa::GeraRemessa(*ctx, {}).foiFeito());
    }

    void numeroAlteradoEnquantoAberta()
    {
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        Base().noCedente(ced1).alteraParametros([](cedentes::ParametrosCedente &p) { p.ultRemessa = 42; });
        const auto r = remessa::GeraRemessa(*ctx, {});
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QVERIFY(TextoDoFim(r).contains(QStringLiteral("alterado")));
        QVERIFY(!QFile::exists(ctx->arquivo));
    }

    void intervalo_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QDate>("inicial");
        QTest::newRow("vazio") << "__/__/____"
                               << "__/__/____" << true << "" << QDate();
        QTest::newRow("so inicial") << "01/12/2026"
                                    << "__/__/____" << true << "" << QDate();
        QTest::newRow("iguais") << "20/12/2026"
                                << "20/12/2026" << true << "" << QDate(2026, 12, 20);
        QTest::newRow("inicial ruim") << "31/02/2026"
                                      << "20/12/2026" << false << "Data Inicial inválida!" << QDate();
        QTest::newRow("final ruim") << "01/12/2026"
                                    << "32/12/2026" << false << "Data Final inválida!" << QDate();
        QTest::newRow("invertidas") << "21/12/2026"
                                    << "20/12/2026" << false << "Data inicial maior que a data final!" << QDate();
    }
    void intervalo()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(bool, valido);
        QFETCH(QString, mensagem);
        QFETCH(QDate, inicial);
        const remessa::Intervalo i = remessa::ValidaIntervalo(ini, fim, QDate(2026, 12, 12));
        QCOMPARE(!i.recusa, valido);
        QCOMPARE(i.recusa ? i.recusa->mensagem : QString(), mensagem);
        QCOMPARE(i.inicial, inicial);
    }

    void intervaloFiltraTitulos()
    {
        remessa::OpcoesRemessa op;
        op.bancoSacados = op.solicitacoes = false;
        op.vencimentoInicial = QDate(2026, 12, 21);
        op.vencimentoFinal = QDate(2026, 12, 31);
        QVERIFY(remessa::VerificaPendencias(op).recusa());
        op.vencimentoInicial = QDate(2026, 12, 20);
        const auto gerada = remessa::GeraRemessa(*remessa::PreparaRemessa(ced1).resultado(), op);
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();
        QCOMPARE(r.titulos, 3);
    }

    void solicitacoesDeCadaTipo()
    {
        // The working cedente (ced1) is without registration (SpaceTpCart 1); ced2 is registered.
        Base().noCedente(ced2).alteraParametros(
            [](cedentes::ParametrosCedente &p) { p.modalidade = titulos::kRegistrada; });
        // The two cedentes differ in modality, so the 03 below shows whose it takes.
        QCOMPARE(cedentes::LeParametros(ced1)->modalidade, std::optional<int>(titulos::kSemRegistro));
        QCOMPARE(cedentes::LeParametros(ced2)->modalidade, std::optional<int>(titulos::kRegistrada));
        pedido(ced1, "A3", 5, {{"tsoliDataIni", "2026-12-01"}, {"tsoliDataFin", "2026-12-05"}});
        pedido(ced1, "A4", 6, {{"ssoliNossoNum", "07122026.091530"}, {"isoliBancoSacados", 7}});
        insereLinha("TbSolBanco", {{"CodSeq", "07122026.091530"},
                                   {"CodBanco", 7},
                                   {"Registro", 1},
                                   {"Valor", 1500.5},
                                   {"Aceite", 0},
                                   {"Vencimento", "2027-01-20"},
                                   {"Ajuste", "3"},
                                   {"DiaEmissao", 5},
                                   {"Especie", "02"},
                                   {"Endosso", 0},
                                   {"Instrucao", 1},
                                   {"Prazo", 30},
                                   {"ValJuros", 0.5},
                                   {"ValDesc1", 10.0},
                                   {"PrazoDesc1", 10},
                                   {"PercDesc1", 2.5},
                                   {"ValDesc2", 0.0},
                                   {"PrazoDesc2", 0},
                                   {"PercDesc2", 0.0},
                                   {"ValDesc3", 0.0},
                                   {"PrazoDesc3", 0},
                                   {"PercDesc3", 0.0},
                                   {"ValMulta", 0.0},
                                   {"PrazoMulta", 5},
                                   {"PercMulta", 2.0},
                                   {"FlagRem", 0},
                                   {"Entrega", "1"}});
        pedido(ced2, "A5", 3, {{"isoliQtdBloq", 12}});
        pedido(ced2, "A6", 9, {{"tsoliDataIni", "2026-11-20"}, {"tsoliDataFin", "2026-11-30"}});

        remessa::OpcoesRemessa op;
        op.titulos = op.bancoSacados = false;
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, op);
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();
        const QStringList l = LinhasDoArquivo(ctx->arquivo);
        // Header; lot 1 (ced1): 05, 06; lot 2 (ced2): 02, 03, 09, 11; trailer.
        QCOMPARE(l.size(), 1 + (2 + 2) + (2 + 4) + 1);
        for (const QString &linha : l)
            QCOMPARE(linha.size(), 240);
        QCOMPARE(r.solicitacoes, 6);
        const QString diferencas = TrechosDiferentes(
            l, {
                   {1, 1, 17, QStringLiteral("90700011R0200030 "), "lote 1: header, serviço 02"},
                   // 05: the run's date, then the period, dates with points.
                   {2, 1, 72,
                    QStringLiteral("9070001300001Y 4008052000000000000123456") +
                        QStringLiteral("0107.12.202601.12.202605.12.2026"),
                    "Y-08 05: cedente, via, pedido, período"},
                   {2, 73, 240, QString(128, u' ') + QStringLiteral("0000") + QString(36, u' '),
                    "Y-08 05: quantidade zero"},
                   // 06: cedente in 15 digits and the payer bank, then the detail row.
                   {3, 1, 43, QStringLiteral("9070001300002Y 4008063000000000123456007007"),
                    "Y-08 06: cedente em 15 dígitos, banco de sacados, banco"},
                   {3, 44, 87, QStringLiteral("S000000000015005020.01.2027203051") + QStringLiteral("02N01NN0030"),
                    "Y-08 06: registrado, valor, vencimento, dias, espécie, aceite, entrega, instrução, prazo"},
                   {3, 88, 116, QStringLiteral("1000500025000000000000100001") + QStringLiteral("0"),
                    "Y-08 06: juros, primeiro desconto"},
                   {3, 117, 185,
                    QStringLiteral("00000") + QString(15, u'0') + QStringLiteral("000") + QStringLiteral("00000") +
                        QString(15, u'0') + QStringLiteral("000") + QStringLiteral("00200") + QString(15, u'0') +
                        QStringLiteral("005"),
                    "Y-08 06: segundo e terceiro desconto, multa"},
                   {3, 186, 240, QString(15, u' ') + QStringLiteral("0000") + QString(36, u' '),
                    "Y-08 06: quantidade zero"},
                   {4, 1, 46, QStringLiteral("90700015         000004000000") + QString(17, u'0'), "lote 1: trailer"},

                   // Lot 2: 03 without a first number takes the working cedente's modality (no registration: "N").
                   {7, 1, 63,
                    QStringLiteral("9070002300002Y 4008032000000000000654321010") + QString(17, u'0') +
                        QStringLiteral("02N"),
                    "Y-08 03: modalidade, sem primeiro número, espécie, sem registro"},
                   {7, 201, 204, QStringLiteral("0012"), "Y-08 03: quantidade"},
                   {8, 14, 72,
                    QStringLiteral("Y 4008092000000000000654321") + QStringLiteral("01") +
                        QStringLiteral("07.12.202620.11.202630.11.2026"),
                    "Y-08 09: via, pedido, período"},
                   {10, 1, 29, QStringLiteral("90700025         000006000000"), "lote 2: trailer"},
                   {11, 1, 29, QStringLiteral("90799999         000002000012"), "trailer de arquivo: lotes, registros"},
               });
        QCOMPARE(diferencas, QString());

        auto q =
            dados::exec(dados::base(), QStringLiteral("SELECT CodSeqCed, isoliNumLote, bsoliFlagRem FROM tabSolicita "
                                                      "ORDER BY CodSeqCed"));
        QStringList marcas;
        while (q.next())
            marcas << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
        QCOMPARE(marcas, (QStringList{"A121", "A221", "A311", "A411", "A521", "A621"}));
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT COUNT(*) FROM tabRemessa WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced2)})
                     .toInt(),
                 4);
    }

    void solicitacaoSemDadosDoBancoRecusada()
    {
        insereLinha("tabSolicita", {{"lcedeSeqCedente", dados::grava(ced1)},
                                    {"CodSeqCed", "B1"},
                                    {"ysoliCodSolicita", 7},
                                    {"ssoliNossoNum", "01012026.000000"},
                                    {"isoliBancoSacados", 7},
                                    {"isoliNumLote", 0},
                                    {"bsoliFlagRem", 0},
                                    {"bsoliFlagRet", 0}});
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto r = remessa::GeraRemessa(*ctx, {});
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QVERIFY2(TextoDoFim(r).contains(QStringLiteral("B1")), qPrintable(TextoDoFim(r)));
        QVERIFY(!QFile::exists(ctx->arquivo));
        QCOMPARE(
            dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabSolicita WHERE bsoliFlagRem <> 0"))
                .toInt(),
            0);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT bbasaRemetido FROM tabBcoSacados")).toInt(), 0);
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 0);
    }

    void membroSemLinhaDoBancoRecusado()
    {
        // Cedente 1 also has payer bank 8 in maintenance; a member of bank 9, whose row is gone.
        Base().noCedente(ced1).bancoSacados(8, QStringLiteral("BANCO OITO"),
                                            [](solicitacoes::BancoSacado &b) { b.remetido = true; });
        // A member whose bank row is missing: a row the program does not leave.
        insereLinha("tabCompBcoSacados", {{"lcedeSeqCedente", dados::grava(ced1)},
                                          {"ibasaCodBanco", 9},
                                          {"ssacaCodSacado", "S2"},
                                          {"scompTipoMvto", "36"},
                                          {"dcompValorSacado", 1.0},
                                          {"bcompFlagRem", 0}});
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto r = remessa::GeraRemessa(*ctx, {});
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->icone, Icone::Critico);
        QVERIFY2(TextoDoFim(r).contains(QStringLiteral("banco de sacados 9")), qPrintable(TextoDoFim(r)));
        QVERIFY(!QFile::exists(ctx->arquivo));
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT lpaceUltNumRem FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toInt(),
                 41);
    }

    void registrosYDosModelos()
    {
        // Only titles of cedente 2 (carteira 2): the fixture's are taken out of the run.
        alteraTodosOsTitulos([](titulos::Titulo &t) { t.flagRem = true; });
        for (const char *seu : {"CON01", "ESC01", "NF01", "SEG01"}) {
            titulo(ced2, QString::fromLatin1(seu), "S3", [seu](titulos::Titulo &t) {
                t.nossoNumero = QStringLiteral("000000000000777");
                t.modelo = QString::fromLatin1(seu[0] == 'C'   ? "14"
                                               : seu[0] == 'E' ? "21"
                                               : seu[0] == 'N' ? "13"
                                                               : "19");
            });
        }
        // Consortium: rows 1 and 3 only (the model window keeps the key blank-filled to 15).
        insereLinha("tabConsorcio1", {{"CodCedente", dados::grava(ced2)},
                                      {"SeuNumero", "CON01          "},
                                      {"Grupo", "G1"},
                                      {"CotaConsorcio", "C22"},
                                      {"PrazoCons", "60 meses"},
                                      {"BemObjeto", "Automovel"},
                                      {"ValorBem", 1234.56},
                                      {"BensEntregues", 3},
                                      {"BensDistribuidos", 4},
                                      {"BensNDistr", 0},
                                      {"ProxAssembleia", 7},
                                      {"Horario", "930"},
                                      {"Data", "2004-03-05"}});
        QVariantMap c3{{"CodCedente", dados::grava(ced2)},
                       {"SeuNumero", "CON01"},
                       {"ContribVal", 1234.56},
                       {"ContribPerc", 12.5},
                       {"ValCobrado", 0.07},
                       {"ValPerc", 100.0}};
        for (const char *c : {"FundoValor", "FundoPerc", "TxAdmVal", "TxAdmPerc", "SeguroVal", "SeguroPerc",
                              "DifParcVal", "DifParcPerc", "ReajVal", "ReajPerc", "TotalVal", "TotalPerc", "OutrosVal",
                              "OutrosPerc", "DeducoesVal", "DeducoesPerc", "JurosVal", "JurosPerc"})
            c3.insert(QString::fromLatin1(c), 0.0);
        insereLinha("tabConsorcio3", c3);
        insereLinha("tabEscolas", {{"CodCedente", dados::grava(ced2)},
                                   {"SeuNumero", "ESC01"},
                                   {"NomeAluno", "  Pedro Alves"},
                                   {"Matricula", "M-2026/01"},
                                   {"DtAvalicao", "2026-11-30"},
                                   {"AtividadeFisica", "Natação"},
                                   {"Obs1", "Obs um"},
                                   {"Obs2", ""},
                                   {"Obs3", ""},
                                   {"Fone", "34561234"},
                                   {"DDD", "81"}});
        insereLinha("tabNFSimilar", {{"CodCedente", dados::grava(ced2)},
                                     {"SeuNumero", "NF01"},
                                     {"NumFatura", "1-000123"},
                                     {"TipoReg", "18"},
                                     {"Cliente", "34561234"},
                                     {"CodNota", "CN01"},
                                     {"InsMunicipal", "123.456"},
                                     {"PracaPgto", "Recife"},
                                     {"InscEstadual", "18.1.001"},
                                     {"ValorNota", 1.5},
                                     {"ddd", "81"}});
        int n = 0;
        for (const auto &[qt, desc, unit, tot] :
             {std::tuple{2, "Parafuso", 0.07, 0.14}, std::tuple{1, "Porca", 1.0, 1.0},
              std::tuple{5, "Arruela", 0.1, 0.5}}) {
            insereLinha("tabCompNFSimilar", {{"CodCedente", dados::grava(ced2)},
                                             {"SeuNumero", "NF01"},
                                             {"QtdeProduto", qt},
                                             {"DircrimacaoProd", desc},
                                             {"PrUnitario", unit},
                                             {"PrTotal", tot}});
            ++n;
        }
        insereLinha("tabSeguros", {{"CodCedente", dados::grava(ced2)},
                                   {"SeuNumero", "SEG01"},
                                   {"CodContrato", "CT-9"},
                                   {"DtInscricao", "2026-01-02"},
                                   {"ValorSeguro", 7.5},
                                   {"Validade", "12 meses"},
                                   {"Plano", "Ouro"},
                                   {"Cobertura", "Total"},
                                   {"DtVencimento", "2027-01-02"},
                                   {"QtdeBens", 2}});
        insereLinha("tabCarencia",
                    {{"CodCedente", dados::grava(ced2)}, {"SeuNumero", "SEG01"}, {"Carencia", "30 dias consultas"}});
        insereLinha("tabCarencia",
                    {{"CodCedente", dados::grava(ced2)}, {"SeuNumero", "SEG01"}, {"Carencia", "180 dias parto"}});
        insereLinha("tabBebeficiario", {{"CodCedente", dados::grava(ced2)},
                                        {"SeuNumero", "SEG01"},
                                        {"NomeBenef", "Maria"},
                                        {"Percentual", 100.0}});

        remessa::OpcoesRemessa op;
        op.bancoSacados = op.solicitacoes = false;
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, op);
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();
        const QStringList l = LinhasDoArquivo(ctx->arquivo);
        // CON01: P Q Y14-1 Y14-3; ESC01: P Q Y21; NF01: P Q Y18-1 Y13-2 Y13-2; SEG01: P Q Y19-1 Y19-2 Y19-3.
        QCOMPARE(l.size(), 1 + 2 + 17 + 1);
        for (const QString &linha : l)
            QCOMPARE(linha.size(), 240);
        const QString anaSemCpf = QStringLiteral("Ana Sem CPF").leftJustified(40);

        const QString diferencas = TrechosDiferentes(
            l, {
                   {4, 1, 20, QStringLiteral("9070001300003Y 01141"), "CON01: Y-14 sub-registro 1"},
                   {4, 21, 169,
                    anaSemCpf + QStringLiteral("G1        C22       ") + QStringLiteral("60 meses").leftJustified(20) +
                        QStringLiteral("Automovel").leftJustified(30) +
                        QStringLiteral("000000000123456003004000007093005032004"),
                    "CON01: Y-14-1, consorciado, grupo, cota, prazo, bem, valores"},
                   {4, 170, 240, QString(71, u' '), "CON01: Y-14-1, brancos"},
                   // Row 2 is missing: sub-record 3 takes the next sequence.
                   {5, 1, 39,
                    QStringLiteral("9070001300004Y 01143") + QStringLiteral("00000000123456") + QStringLiteral("01250"),
                    "CON01: Y-14-3 na sequência seguinte"},
                   {5, 40, 210, QString(171, u'0'), "CON01: Y-14-3, zeros"},
                   {5, 211, 240, QStringLiteral("00000000000007") + QStringLiteral("10000") + QString(11, u' '),
                    "CON01: Y-14-3, fim"},

                   {8, 1, 20, QStringLiteral("9070001300007Y 01211"), "ESC01: Y-21"},
                   {8, 21, 108,
                    QStringLiteral("Pedro Alves").leftJustified(40) + QStringLiteral("M-2026/01").leftJustified(15) +
                        QStringLiteral("30112026") + QStringLiteral("Natação").leftJustified(25),
                    "ESC01: Y-21, aluno, matrícula, data, curso"},
                   {8, 109, 240,
                    QStringLiteral("Obs um").leftJustified(105) + QStringLiteral("0810034561234") + QString(14, u' '),
                    "ESC01: Y-21, observação, telefone"},

                   {11, 1, 168,
                    QStringLiteral("9070001300010Y 01181") + QStringLiteral("1-000123").leftJustified(15) +
                        QStringLiteral("S3").leftJustified(15) + QStringLiteral("CN01").leftJustified(20) +
                        QStringLiteral("123.456").leftJustified(25) + QStringLiteral("Recife").leftJustified(20) +
                        QStringLiteral("18.1.001").leftJustified(25) + QStringLiteral("000000000000150") +
                        QStringLiteral("0810034561234"),
                    "NF01: Y-18-1"},
                   {11, 169, 240, QString(72, u' '), "NF01: Y-18-1, brancos"},
                   {12, 1, 125,
                    QStringLiteral("9070001300011Y 01132") + QStringLiteral("00002") +
                        QStringLiteral("Parafuso").leftJustified(70) + QStringLiteral("000000000000007000000000000014"),
                    "NF01: Y-13-2, primeiro produto"},
                   {12, 126, 240,
                    QStringLiteral("00001") + QStringLiteral("Porca").leftJustified(70) +
                        QStringLiteral("000000000000100000000000000100") + QString(10, u' '),
                    "NF01: Y-13-2, segundo produto"},
                   {13, 1, 20, QStringLiteral("9070001300012Y 01132"), "NF01: Y-13-2 seguinte"},
                   {13, 21, 240,
                    QStringLiteral("00005") + QStringLiteral("Arruela").leftJustified(70) +
                        QStringLiteral("000000000000010000000000000050") + QStringLiteral("00000") + QString(70, u' ') +
                        QString(30, u'0') + QString(10, u' '),
                    "NF01: Y-13-2, um produto e um vazio"},

                   {16, 1, 154,
                    QStringLiteral("9070001300015Y 01191") + QStringLiteral("CT-9").leftJustified(25) +
                        QStringLiteral("02012026000000000000750") + QStringLiteral("12 meses").leftJustified(25) +
                        QStringLiteral("Ouro").leftJustified(25) + QStringLiteral("Total").leftJustified(25) +
                        QStringLiteral("02012027002"),
                    "SEG01: Y-19-1"},
                   {16, 155, 240, QString(86, u' '), "SEG01: Y-19-1, brancos"},
                   {17, 1, 240,
                    QStringLiteral("9070001300016Y 01192") + QStringLiteral("30 dias consultas").leftJustified(50) +
                        QStringLiteral("180 dias parto").leftJustified(170),
                    "SEG01: Y-19-2, carências"},
                   {18, 1, 240,
                    QStringLiteral("9070001300017Y 01193") + QStringLiteral("Maria").leftJustified(40) +
                        QStringLiteral("10000") + QString(40, u' ') + QStringLiteral("00000") + QString(40, u' ') +
                        QStringLiteral("00000") + QString(40, u' ') + QStringLiteral("00000") + QString(40, u' '),
                    "SEG01: Y-19-3, beneficiários"},
                   {19, 1, 46, QStringLiteral("90700015         000019000004") + QStringLiteral("00000000000040000"),
                    "lote 1: trailer"},
                   {20, 18, 29, QStringLiteral("000001000021"), "trailer de arquivo: lotes, registros"},
               });
        QCOMPARE(diferencas, QString());
        QCOMPARE(r.registros, 21);
    }

    void muitosTitulosEmPaginas()
    {
        // More titles than one page of the run: lots, sequences and marks carry on across pages.
        alteraTodosOsTitulos([](titulos::Titulo &t) { t.flagRem = true; });
        dados::Transacao t(dados::base());
        const auto lote = [](SeqCedente ced, int carteira, const char *prefixo, int quantos) {
            for (int i = 0; i < quantos; ++i) {
                titulo(ced, QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(i, 4, 10, QChar(u'0')),
                       ced == SeqCedente(1) ? "S1" : "S3", [&](titulos::Titulo &t) {
                           t.tpCart = carteira;
                           t.valorDoc = Centavos(250);
                       });
            }
        };
        QCOMPARE(ced1, SeqCedente(1));
        lote(ced1, 1, "A", 400); // no number: the cedente's sequence gives 501 to 900
        lote(ced1, 2, "B", 350);
        lote(ced2, 2, "C", 350);
        t.commit();
        remessa::OpcoesRemessa op;
        op.bancoSacados = op.solicitacoes = false;
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        const auto gerada = remessa::GeraRemessa(*ctx, op);
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        const remessa::RemessaGerada &r = *gerada.resultado();
        QCOMPARE(r.titulos, 1100);
        const QStringList l = LinhasDoArquivo(ctx->arquivo);
        QCOMPARE(l.size(), 1 + (2 + 800) + (2 + 700) + (2 + 700) + 1);
        int indice = 1;
        for (const auto &[lote, quantos, carteira, prefixo] :
             {std::tuple{1, 400, 1, 'A'}, std::tuple{2, 350, 2, 'B'}, std::tuple{3, 350, 2, 'C'}}) {
            const QString l4 = QString::number(lote).rightJustified(4, u'0');
            QCOMPARE(col(l[indice], 1, 11), QStringLiteral("907") + l4 + QStringLiteral("1R") +
                                                (carteira == 1 ? QStringLiteral("02") : QStringLiteral("01")));
            for (int i = 0; i < quantos; ++i) {
                const QString &p = l[indice + 1 + 2 * i];
                QCOMPARE(col(p, 1, 14), QStringLiteral("907") + l4 + QStringLiteral("3") +
                                            QString::number(2 * i + 1).rightJustified(5, u'0') + QStringLiteral("P"));
                QCOMPARE(col(p, 63, 67),
                         QString(QChar::fromLatin1(prefixo)) + QString::number(i).rightJustified(4, u'0'));
                if (carteira == 1) // the cedente issues: the next numbers of its sequence, in the file's order
                    QCOMPARE(col(p, 41, 57), QStringLiteral("21") + QString::number(501 + i).rightJustified(15, u'0'));
                QCOMPARE(col(l[indice + 2 + 2 * i], 9, 14),
                         QString::number(2 * i + 2).rightJustified(5, u'0') + QStringLiteral("Q"));
            }
            indice += 1 + 2 * quantos;
            // Records, titles and the sum of 2.50 a title.
            QCOMPARE(col(l[indice], 1, 46), QStringLiteral("907") + l4 + QStringLiteral("5         ") +
                                                QString::number(2 * quantos + 2).rightJustified(6, u'0') +
                                                QString::number(quantos).rightJustified(6, u'0') +
                                                QString::number(quantos * 250).rightJustified(17, u'0'));
            ++indice;
        }
        QCOMPARE(col(l[indice], 1, 29), QStringLiteral("90799999         000003") + QStringLiteral("002208"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos WHERE btituFlagRem = 0"))
                     .toInt(),
                 0);
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT spaceUltNossoNum FROM tabParCedente WHERE lcedeSeqCedente = ?"),
                                {dados::grava(ced1)})
                     .toString(),
                 QStringLiteral("000000000000900"));
        QCOMPARE(conta(QStringLiteral("tabRemessa")), 2200);
    }

    void espelhoDaRemessa()
    {
        const auto preparada = remessa::PreparaRemessa(ced1);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        QVERIFY(remessa::GeraRemessa(*ctx, {}).foiFeito());
        const QList<remessa::RemessaCriada> criadas = remessa::RemessasCriadas(ced1);
        QCOMPARE(criadas.size(), 1);
        QCOMPARE(criadas[0].data, QDate(2026, 12, 7));
        QCOMPARE(criadas[0].hora, QStringLiteral("09:15:30"));
        QCOMPARE(criadas[0].numero, 42);

        // Cedente 1's lines: its two titles (P before Q) and its payer-bank member.
        const auto d1 = remessa::EspelhoRemessa(ced1, criadas[0], QStringLiteral("123456 - Empresa Exemplo"));
        QVERIFY(d1.resultado());
        const Relatorio *e1 = d1.resultado();
        QCOMPARE(e1->subTitulo2, QStringLiteral("Remessa: 000042 - Data: 07/12/2026"));
        QCOMPARE(e1->retrato, false);
        const QList<QStringList> linhas1 = e1->linhas.emListas();
        QCOMPARE(linhas1,
                 (QList<QStringList>{
                     {"01 - Entrada de Títulos", "A Vista", "CARNE/002      ", "50,00",
                      QStringLiteral("Loja Sem CNPJ").leftJustified(40)},
                     {"01 - Entrada de Títulos", "20/12/2026", "ABC12345678    ", "1.234,56",
                      QStringLiteral("João Pereira, Jr.").leftJustified(40)},
                     {"Qtde de Titulos", "", "", "2", ""},
                     {"Valor Total    ", "", "", "1.284,56", ""},
                     {QStringLiteral("36 - ") + QStringLiteral("João Pereira, Jr.").leftJustified(40), "", "", "", ""},
                 }));
        // Cedente 2's: a title on presentation with the instruction 31, then its two requests.
        const auto d2 = remessa::EspelhoRemessa(ced2, remessa::RemessasCriadas(ced2).value(0), QString());
        QVERIFY(d2.resultado());
        const Relatorio *e2 = d2.resultado();
        QCOMPARE(e2->linhas.emListas(), (QList<QStringList>{
                                            {"31 - Alteração de Outros Dados", "Contra Apres.", "X1             ",
                                             "100,00", QStringLiteral("Ana Sem CPF").leftJustified(40)},
                                            {"Qtde de Titulos", "", "", "1", ""},
                                            {"Valor Total    ", "", "", "100,00", ""},
                                            {"02-Redisponibilização de retorno", "", "", "", ""},
                                            {"11-Bloqueto Pré-Impresso Laser quantidade:0500", "", "", "", ""},
                                        }));
        // A remittance without lines of the cedente: refused with the information icon.
        const auto semLinhas =
            remessa::EspelhoRemessa(ced1, {QDate(2026, 12, 7), QStringLiteral("09:15:30"), 41}, QString());
        QVERIFY(semLinhas.recusa());
        QCOMPARE(semLinhas.recusa()->mensagem, QStringLiteral("Erro ao encontrar o registro na tabela de remessa!"));
        QCOMPARE(semLinhas.recusa()->icone, Icone::Informacao);
    }

    void espelhoPendenteImpresso()
    {
        // The printed pending items: each cedente's totals on its own page, started
        // again for the next cedente, then the remittance's.
        const auto p = remessa::VerificaPendencias({}, true);
        QVERIFY(p.foiFeito());
        const QList<remessa::ItemPendente> itens = remessa::ItensPendentes(*p.resultado());
        QDir().mkpath(amb->pastaPdf());
        {
            QPdfWriter pdf(amb->pastaPdf() + QStringLiteral("/pendentes.pdf"));
            remessa::ImprimeEspelhoPendente(pdf, itens, 42, QDate(2026, 12, 7));
        }
        QStringList totais;
        const QStringList paginas = PaginasPdf(amb->pastaPdf());
        for (int i = 0; i < paginas.size(); ++i)
            for (const QString &l : paginas[i].split(u'\n'))
                if (l.contains(QStringLiteral("total"), Qt::CaseInsensitive))
                    totais << QString::number(i + 1) + u' ' + l.simplified();
        QCOMPARE(totais, (QStringList{"1 Total de registros do cedente: 2", "1 Valor total do cedente R$: 1.284,56",
                                      "2 Total de registros do cedente: 1", "2 Valor total do cedente R$: 100,00",
                                      "2 Total de títulos da remessa : 3", "2 Valor total da remessa R$ : 1.384,56"}));
    }

    void itensPendentes()
    {
        const auto pendentes = remessa::VerificaPendencias({}, true);
        QVERIFY(pendentes.foiFeito() && pendentes.avisos().isEmpty());
        const remessa::OpcoesRemessa &p = *pendentes.resultado();
        QVERIFY(p.titulos && p.bancoSacados && p.solicitacoes);
        const QList<remessa::ItemPendente> itens = remessa::ItensPendentes(p);
        QStringList textos;
        for (const remessa::ItemPendente &i : itens)
            textos << (i.titulo ? QStringList{i.seuNumero, i.nossoNumero, FormataValor(i.valor), i.vencimento,
                                              i.ocorrencia, i.cedente}
                                      .join(u'|')
                                : i.texto);
        // Titles by cedente and seu número; the payer bank not yet sent, its members, then the requests.
        QCOMPARE(textos, (QStringList{
                             "ABC12345678|14/000000000000123|1.234,56|20/12/2026|01 - Entrada de Títulos|"
                             "Empresa Exemplo Comercio de Tecidos Ltda",
                             "CARNE/002|24/000000000000000|50,00|A Vista|01 - Entrada de Títulos|"
                             "Empresa Exemplo Comercio de Tecidos Ltda",
                             "X1|11/000000000000000|100,00|Contra Apr.|31 - Alteração de Outros Dados|Maria da Silva",
                             "36-Inclusão de Banco - Descrição do Banco:7-BANCO SETE",
                             "36 - João Pereira, Jr.",
                             "37 - NOME NÃO ENCONTRADO! Sacado pode ter sido excluído do cadastro de sistema",
                             "02-Redisponibilização de Retorno",
                             "11-Bloqueto Pré-Impresso Laser Quantidade:500",
                         }));
        // Each title's payer, as the printed preview names it.
        QStringList sacados;
        for (const remessa::ItemPendente &i : itens)
            if (i.titulo)
                sacados << i.sacado;
        QCOMPARE(sacados, (QStringList{"João Pereira, Jr.", "Loja Sem CNPJ", "Ana Sem CPF"}));
        // Nothing pending of a kind: the preview says so, titles first.
        alteraTodosOsTitulos([](titulos::Titulo &t) { t.flagRem = true; });
        dados::exec(dados::base(), QStringLiteral("UPDATE tabBcoSacados SET bbasaRemetido = 1"));
        dados::exec(dados::base(), QStringLiteral("UPDATE tabCompBcoSacados SET bcompFlagRem = 1"));
        QCOMPARE(TextosDosAvisos(remessa::VerificaPendencias({}, true)),
                 (QStringList{"Não existem títulos para geração de remessa!",
                              "Não existe atualização de banco de sacados para geração da remessa!"}));
        const auto semTitulos = remessa::VerificaPendencias({});
        QCOMPARE(TextosDosAvisos(semTitulos), QStringList{"Não existem títulos para geração da remessa!"});
        QCOMPARE(semTitulos.avisos().first().icone, Icone::Informacao);
        QVERIFY(semTitulos.foiFeito() && !semTitulos.resultado()->titulos && semTitulos.resultado()->solicitacoes);
    }
};

QTEST_MAIN(TstGeracaoRemessa)
#include "tst_geracaoremessa.moc"
