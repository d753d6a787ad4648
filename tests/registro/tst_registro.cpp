// The 240-column record engine: building and writing records, reading a file
// back line by line, the field checks and the file-format faults.
#include "registro/Registro.h"
#include "support/ArquivosTexto.h"
#include "support/TabelaDeCasos.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace praxo::registro;
using praxo::teste::MotivoDuasLeituras;
using praxo::teste::MotivoEmUtf8;
using praxo::teste::MotivoLinhaEmDuasLeituras;
using praxo::teste::MotivoLinhaEmUtf8;
using praxo::teste::MotivoLinhaMisturada;

namespace {

using namespace praxo::registro;

struct Header : Layout {
    Header() : Layout(QStringLiteral("Header de Arquivo")) {}
    const Campo &Banco = campo({"Banco", "banco", 1, 3, F, "907"});
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "0"});
    const Campo &Empresa = campo({"Empresa", "empresa", 20, 30});
    const Campo &Geracao = campo({"Geracao", "data de geração", 50, 8, D});
};
struct HeaderLote : Layout {
    HeaderLote() : Layout(QStringLiteral("Header de Lote")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "1"});
    const Campo &Numero = campo({"Numero", "número do lote", 9, 5, N});
};
struct Detalhe : Layout {
    Detalhe() : Layout(QStringLiteral("Segmento X")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "3"});
    const Campo &Segmento = campo({"Segmento", "segmento", 14, 1, F, "X"});
    const Campo &Nome = campo({"Nome", "nome", 20, 10});
    const Campo &Valor = campo({"Valor", "valor", 30, 15, N});
    const Campo &Vencimento = campo({"Vencimento", "vencimento", 45, 8, D});
    const Campo &Baixa = campo({"Baixa", "baixa", 53, 8, D, nullptr, Preenche::Padrao, true});
    const Campo &Codigo = campo({"Codigo", "código", 61, 6, A, nullptr, Preenche::Zeros});
};
struct TrailerLote : Layout {
    TrailerLote() : Layout(QStringLiteral("Trailler de Lote")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "5"});
    const Campo &Quantidade = campo({"Quantidade", "quantidade de registros", 18, 6, N});
};
struct Trailer : Layout {
    Trailer() : Layout(QStringLiteral("Trailler de Arquivo")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "9"});
    const Campo &Lotes = campo({"Lotes", "quantidade de lotes", 18, 6, N});
    const Campo &Registros = campo({"Registros", "quantidade de registros", 24, 6, N});
};

// A text record of 30 columns, read as a cedente's own system writes it.
struct Texto30 : Layout {
    Texto30() : Layout(QStringLiteral("Registro de teste"), Politica::Texto(30)) {}
    const Campo &Codigo = campo({"Codigo", "código", 1, 5});
    const Campo &Nome = campo({"Nome", "nome", 6, 20});
    const Campo &Valor = campo({"Valor", "valor", 26, 5, N});
};

const Header kHeader;
const HeaderLote kHeaderLote;
const Detalhe kDetalhe;
const TrailerLote kTrailerLote;
const Trailer kTrailer;
const Texto30 kTexto30;

// The detail's field of that clerk's name.
const Campo &campoDoDetalhe(const QString &rotulo)
{
    for (const Campo &c : kDetalhe.campos())
        if (c.texto() == rotulo)
            return c;
    qFatal("no field %s", qPrintable(rotulo));
}

void grava(const QString &caminho, const QByteArray &bytes) { QVERIFY(praxo::teste::EscreveArquivo(caminho, bytes)); }

// A valid detail line, as bytes, with raw bytes for the name.
QByteArray detalhe(const QByteArray &nome = "ANA")
{
    Montador m(kDetalhe);
    m.poe(kDetalhe.Valor, 1234).poe(kDetalhe.Vencimento, QDate(2026, 12, 31));
    QByteArray linha = m.linha().toLatin1();
    linha.replace(19, nome.size(), nome);
    return linha;
}

// The file of `bytes` read by the 30-column layout: the names of the lines
// read, and how the reading ended.
struct Leitura {
    QStringList nomes;
    LeitorArquivo::Lido situacao = LeitorArquivo::Lido::Falha;
    Falha falha;
};

Leitura Le(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SACADOS.TXT"));
    grava(caminho, bytes);
    LeitorArquivo leitor(caminho, kTexto30.politica());
    Leitura r;
    if (!leitor.abre())
        return r;
    while (leitor.proxima() == LeitorArquivo::Lido::Linha)
        r.nomes << Registro(kTexto30, leitor.linha(), leitor.numero()).valor(kTexto30.Nome).trimmed();
    r.situacao = leitor.situacao();
    r.falha = leitor.falha();
    return r;
}

// The names read are `nomes`, then the reading ends at the file's end
// (`linha` 0) or is refused at `linha` for `motivo`.
void ConfereLeitura(const QByteArray &bytes, const QStringList &nomes, int linha, const QString &motivo)
{
    const Leitura r = Le(bytes);
    QCOMPARE(r.nomes, nomes);
    if (linha == 0) {
        QCOMPARE(r.situacao, LeitorArquivo::Lido::Fim);
        return;
    }
    QCOMPARE(r.situacao, LeitorArquivo::Lido::Falha);
    QCOMPARE(r.falha.linha, qint64(linha));
    QCOMPARE(r.falha.motivo, motivo);
}

// A file of the 30-column layout, its bytes written by hand, and how its
// reading ends: the names read, then the refused line (0: none) and why.
struct CasoDeCodificacao {
    const char *nome;
    QByteArray bytes;
    QStringList nomes;
    int linha;
    QString motivo;
};

const std::vector<CasoDeCodificacao> &CasosDeCodificacao()
{
    const QByteArray ana = "00001ANA\r\n";
    const QByteArray joao = "00001JO\xC3O DA CONCEI\xC7\xC3O\r\n"; // Windows-1252: no UTF-8 character
    const QByteArray zurek = "00002JOS\xC3\x89 \xC5\xBBUREK\r\n";  // UTF-8
    const QStringList lidoAna{QStringLiteral("ANA")};
    // The file of the line "00002" + `nome`, after one of ASCII.
    const auto depoisDeAna = [&](const QByteArray &nome) { return ana + "00002" + nome + "\r\n"; };
    static const std::vector<CasoDeCodificacao> casos{
        // Any character of another script or block says UTF-8.
        {"romeno",
         depoisDeAna("\xC8\x98TEFAN \xC8\x9A"
                     "EPE\xC8\x98"),
         lidoAna, 2, MotivoEmUtf8("ȘTEFAN ȚEPEȘ", "È˜TEFAN ÈšEPEÈ˜")},
        {"cirílico", depoisDeAna("\xD0\x91\xD0\x9E\xD0\x85"), lidoAna, 2, MotivoEmUtf8("БОЅ", "Ð‘ÐžÐ…")},
        {"grego", depoisDeAna("\xCE\x96\xCE\x95\xCE\xA5\xCE\xA3"), lidoAna, 2, MotivoEmUtf8("ΖΕΥΣ", "Î–Î•Î¥Î£")},
        {"acento combinante",
         depoisDeAna("AC\xCC\xA7"
                     "AO"),
         lidoAna, 2, MotivoEmUtf8("AC\u0327AO", "ACÌ§AO")},
        {"ſ, U+017F", depoisDeAna("\xC5\xBF"), lidoAna, 2, MotivoEmUtf8("ſ", "Å¿")},
        {"espaço de largura zero", depoisDeAna("ANA\xE2\x80\x8BLUZ"), lidoAna, 2,
         MotivoEmUtf8("ANA\u200BLUZ", "ANAâ€‹LUZ")},
        {"ligadura fi", depoisDeAna("\xEF\xAC\x81M"), lidoAna, 2, MotivoEmUtf8("ﬁM", "ï¬\u0081M")},
        {"sinal de número", depoisDeAna("\xE2\x84\x96 5"), lidoAna, 2, MotivoEmUtf8("№ 5", "â„– 5")},
        // A capital and a no-break space; beside it, "É" and the bytes around 0xA0.
        {"Â e espaço rígido", depoisDeAna("ANA\xC2\xA0SILVA"), lidoAna, 2,
         MotivoDuasLeituras("ANA SILVA", "ANAÂ SILVA")},
        {"Ã e espaço rígido", depoisDeAna("IRM\xC3\xA0SILVA"), lidoAna, 2,
         MotivoDuasLeituras("IRMàSILVA", "IRMÃ SILVA")},
        {"È e espaço rígido, U+0220", depoisDeAna("JOS\xC8\xA0SILVA"), lidoAna, 2,
         MotivoDuasLeituras("JOSȠSILVA", "JOSÈ SILVA")},
        {"É e espaço rígido, U+0260",
         depoisDeAna("JOS\xC9\xA0SILVA"),
         {QStringLiteral("ANA"), QStringLiteral("JOSÉ\u00A0SILVA")},
         0,
         QString()},
        {"Ë e espaço rígido, U+02E0",
         depoisDeAna("JOS\xCB\xA0SILVA"),
         {QStringLiteral("ANA"), QStringLiteral("JOSË\u00A0SILVA")},
         0,
         QString()},
        {"Ì e espaço rígido, U+0320", depoisDeAna("JOS\xCC\xA0SILVA"), lidoAna, 2,
         MotivoDuasLeituras("JOS\u0320SILVA", "JOSÌ SILVA")},
        {"ß e espaço rígido, U+07E0", depoisDeAna("RUA\xDF\xA0X"), lidoAna, 2,
         MotivoDuasLeituras("RUA\u07E0X", "RUAß X")},
        {"É e Ÿ", depoisDeAna("JOS\xC9\x9F"), lidoAna, 2, MotivoEmUtf8("JOSɟ", "JOSÉŸ")},
        {"É e ¡, U+0261", depoisDeAna("JOS\xC9\xA1"), {QStringLiteral("ANA"), QStringLiteral("JOSÉ¡")}, 0, QString()},
        // A file that is not UTF-8 as a whole, judged line by line.
        {"linha UTF-8 depois de uma Windows-1252",
         joao + zurek,
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmUtf8("JOSÉ ŻUREK", "JOSÃ‰ Å»UREK")},
        {"linha UTF-8 antes de uma Windows-1252", zurek + joao, {}, 1, MotivoLinhaEmUtf8("JOSÉ ŻUREK", "JOSÃ‰ Å»UREK")},
        // A line that is not valid UTF-8 is Windows-1252, byte for byte, where
        // its pairs are ones Windows-1252 text makes: "Å»" is a letter and a
        // closing sign.
        {"par de UTF-8 numa linha que não é UTF-8",
         QByteArray("00001JO\xC3O \xC5\xBBUREK\r\n"),
         {QStringLiteral("JOÃO Å»UREK")},
         0,
         QString()},
        // A sign closing a word after an accented capital: curly quotes, an
        // ellipsis, guillemets, in lines a byte of which begins no UTF-8
        // character (the opening quote, "Á", "Ç").
        {"aspas curvas em volta de BAR DO ZÉ",
         QByteArray("00001\x93"
                    "BAR DO Z\xC9\x94\r\n"),
         {QStringLiteral("“BAR DO ZÉ”")},
         0,
         QString()},
        {"aspas curvas em volta de CASA DA AVÓ",
         QByteArray("00001\x93"
                    "CASA DA AV\xD3\x94\r\n"),
         {QStringLiteral("“CASA DA AVÓ”")},
         0,
         QString()},
        {"PAGÁVEL ATÉ e reticências",
         QByteArray("00001PAG\xC1VEL AT\xC9\x85\r\n"),
         {QStringLiteral("PAGÁVEL ATÉ…")},
         0,
         QString()},
        {"aspas angulares em volta de JOSÉ",
         QByteArray("00001\xAB"
                    "JOS\xC9\xBB CONCEI\xC7\xC3O\r\n"),
         {QStringLiteral("«JOSÉ» CONCEIÇÃO")},
         0,
         QString()},
        // A line valid as UTF-8 after a Windows-1252 one: an accented capital
        // and a closing sign that UTF-8 reads as a letter of phonetic
        // notation ("ɔ") or a C1 control is Windows-1252; one it reads as a
        // character a text holds ("Ʌ", "Ô") may be either, and says so even
        // beside a character that says UTF-8; "Å" is no capital of Portuguese,
        // and "Å»" is UTF-8's "Ż".
        {"ZÉ” sozinho numa linha",
         joao + "00002Z\xC9\x94\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("ZÉ”")},
         0,
         QString()},
        {"Â e reticências numa linha, controle C1",
         joao + "00002N\xC2\x85 5\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("NÂ… 5")},
         0,
         QString()},
        {"ATÉ e reticências sozinhos numa linha",
         joao + "00002AT\xC9\x85\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmDuasLeituras("ATɅ", "ATÉ…")},
        {"Ô em UTF-8 numa linha",
         joao + "00002AV\xC3\x94\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmDuasLeituras("AVÔ", "AVÃ”")},
        // So is a dash after "Ó", which UTF-8 reads with it as a letter
        // ("ӗ"), as a line that is not UTF-8 reads it as Windows-1252.
        {"AVÓ e travessão numa linha, U+04D7",
         joao + "00002AV\xD3\x97SILVA\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmDuasLeituras("AVӗSILVA", "AVÓ—SILVA")},
        {"ATÉ e reticências ao lado de Ż",
         joao + "00002AT\xC9\x85 \xC5\xBB\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmDuasLeituras("ATɅ Ż", "ATÉ… Å»")},
        {"Ż sozinho numa linha",
         joao + "00002\xC5\xBBUREK\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmUtf8("ŻUREK", "Å»UREK")},
        {"Ã e espaço rígido numa linha Windows-1252",
         QByteArray("00001IRM\xC3\xA0S\xC1\r\n"),
         {QStringLiteral("IRMÃ\u00A0SÁ")},
         0,
         QString()},
        {"Ã e espaço rígido numa linha UTF-8",
         joao + "00002IRM\xC3\xA0SILVA\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoDuasLeituras("IRMàSILVA", "IRMÃ SILVA")},
        {"Ã e espaço rígido num arquivo UTF-8",
         QByteArray("00001IRM\xC3\xA0SILVA\r\n") + zurek,
         {},
         1,
         MotivoEmUtf8("IRMàSILVA", "IRMÃ SILVA")},
        // Any sign after "É" or "Â" that UTF-8 reads as a letter of phonetic
        // notation or a C1 control, not only a closing one: Windows-1252.
        {"CAFÉ e travessão numa linha, U+0257",
         joao + "00002CAF\xC9\x97"
                "BAR\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("CAFÉ—BAR")},
         0,
         QString()},
        {"JOSÉ e meia-risca numa linha, U+0256",
         joao + "00002JOS\xC9\x96SILVA\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("JOSÉ–SILVA")},
         0,
         QString()},
        {"JOSÉ e marcador numa linha, U+0255",
         joao + "00002RUA JOS\xC9\x95"
                "CENTRO\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("RUA JOSÉ•CENTRO")},
         0,
         QString()},
        {"DIZÉ e aspas de abrir numa linha, U+0253",
         joao + "00002DIZ\xC9\x93OK\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("DIZÉ“OK")},
         0,
         QString()},
        {"Â e euro numa linha, U+0080",
         joao + "00002\xC2\x80 5\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO"), QStringLiteral("Â€ 5")},
         0,
         QString()},
        // A capital and a sign taken for Windows-1252 beside a character that
        // says UTF-8: either reading, at the pair whose parting is the advice.
        {"ZÉ e aspas ao lado de um É em UTF-8",
         joao + "00002Z\xC9\x94 JOS\xC3\x89\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmDuasLeituras("Zɔ JOSÉ", "ZÉ” JOSÃ‰")},
        // A capital and a no-break space is no sign: beside a character that
        // says UTF-8 the line is told as UTF-8.
        {"JOSÉ e espaço rígido ao lado de um É em UTF-8",
         joao + "00002Z\xC9\xA0"
                "A JOS\xC3\x89\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaEmUtf8("JOSÉ", "JOSÃ‰")},
        // A line that is not valid UTF-8 holding a character of two bytes that
        // UTF-8 reads as text and Windows-1252 as no pair its text makes: a
        // UTF-8 name beside a Windows-1252 word, a UTF-8 line cut inside a
        // character, Cyrillic amid Windows-1252. Three bytes there are
        // Windows-1252: a small letter and two signs.
        {"JOSÉ em UTF-8 ao lado de Windows-1252",
         QByteArray("00001JOS\xC3\x89  PA\xE7O\r\n"),
         {},
         1,
         MotivoLinhaMisturada("JOSÉ", "JOSÃ‰")},
        {"ã em UTF-8 logo depois de ç em Windows-1252",
         QByteArray("00001A\xE7\xC3\xA3O\r\n"),
         {},
         1,
         MotivoLinhaMisturada("A\uFFFDãO", "AçÃ£O")},
        {"linha UTF-8 cortada dentro de um caractere",
         joao + "00002CONCEI\xC3\x87\xC3\r\n",
         {QStringLiteral("JOÃO DA CONCEIÇÃO")},
         2,
         MotivoLinhaMisturada("CONCEIÇ\uFFFD", "CONCEIÃ‡Ã")},
        {"cirílico numa linha Windows-1252",
         QByteArray("00001\xD0\x91\xD0\x9E\xD0\x85  S\xC1\r\n"),
         {},
         1,
         MotivoLinhaMisturada("БОЅ", "Ð‘ÐžÐ…")},
        {"ação até e sinais, três bytes numa linha que não é UTF-8",
         QByteArray("00001a\xE7\xE3o at\xE9\x85\x94\r\n"),
         {QStringLiteral("ação até…”")},
         0,
         QString()},
        {"até e sinais, três bytes que não fecham numa linha que não é UTF-8",
         QByteArray("00001at\xE9\x85\x97 S\xC1\r\n"),
         {QStringLiteral("até…— SÁ")},
         0,
         QString()},
        // The last of the three or four bytes neither closes a word nor is a
        // dash: Windows-1252 still, and a UTF-8 character after them is shown
        // from its own word.
        {"café e dois sinais, três bytes numa linha que não é UTF-8",
         QByteArray("00001caf\xE9\x99\xAE S\xC1\r\n"),
         {QStringLiteral("café™® SÁ")},
         0,
         QString()},
        {"ð e três sinais, quatro bytes numa linha que não é UTF-8",
         QByteArray("00001\xF0\x95\x99\xAE S\xC1\r\n"),
         {QStringLiteral("ð•™® SÁ")},
         0,
         QString()},
        {"café e dois sinais antes de JOSÉ em UTF-8",
         QByteArray("00001S\xC1 caf\xE9\x99\xAE JOS\xC3\x89\r\n"),
         {},
         1,
         MotivoLinhaMisturada("JOSÉ", "JOSÃ‰")},
        {"É e depois Ã com espaço rígido",
         QByteArray("00001JOS\xC9\xA0"
                    "A\r\n00002IRM\xC3\xA0SILVA\r\n"),
         {QStringLiteral("JOSÉ\u00A0A")},
         2,
         MotivoDuasLeituras("IRMàSILVA", "IRMÃ SILVA")},
    };
    return casos;
}

} // namespace

class TstRegistro : public QObject {
    Q_OBJECT
private slots:
    // A file written and read back: padding, encoding, CR LF, counts, dispatch.
    void gravaELe()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("E1200001.REM"));
        ArquivoSaida saida(caminho);
        QVERIFY(saida.abre());
        QVERIFY(saida.grava(
            Montador(kHeader).poe(kHeader.Empresa, "CONFEITARIA ÇÃO").poe(kHeader.Geracao, QDate(2026, 12, 1))));
        QVERIFY(saida.grava(Montador(kHeaderLote).poe(kHeaderLote.Numero, 1)));
        QVERIFY(saida.grava(Montador(kDetalhe)
                                .poe(kDetalhe.Nome, "JOSÉ")
                                .poe(kDetalhe.Valor, Q_INT64_C(123456789012345))
                                .poe(kDetalhe.Vencimento, QDate(2027, 1, 5))
                                .poe(kDetalhe.Codigo, "42")));
        QVERIFY(saida.grava(Montador(kDetalhe)
                                .poe(kDetalhe.Nome, "MARIA")
                                .poe(kDetalhe.Valor, 7)
                                .poe(kDetalhe.Vencimento, QDate(2027, 2, 1))));
        QCOMPARE(saida.registrosLote(), qint64(3));
        QVERIFY(saida.grava(Montador(kTrailerLote).poe(kTrailerLote.Quantidade, saida.registrosLote() + 1)));
        QCOMPARE(saida.lotes(), qint64(1));
        QVERIFY(saida.grava(
            Montador(kTrailer).poe(kTrailer.Lotes, saida.lotes()).poe(kTrailer.Registros, saida.registros() + 1)));
        // Nothing under the file's name until the file is complete.
        QVERIFY(!QFile::exists(caminho));
        QVERIFY(saida.conclui());

        const QByteArray bytes = praxo::teste::ConteudoDoArquivo(caminho);
        QCOMPARE(bytes.size(), 6 * 242);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(bytes.mid(i * 242 + 240, 2), QByteArray("\r\n"));
        const QByteArray d1 = bytes.mid(2 * 242, 240);
        QCOMPARE(d1.mid(19, 10), QByteArray("JOS\xC9      "));
        QCOMPARE(d1.mid(29, 15), QByteArray("123456789012345"));
        QCOMPARE(d1.mid(44, 8), QByteArray("05012027"));
        QCOMPARE(d1.mid(52, 8), QByteArray("00000000"));
        QCOMPARE(d1.mid(60, 6), QByteArray("000042"));
        QCOMPARE(d1.left(19), QByteArray("       3     X     "));
        QCOMPARE(bytes.mid(19, 30), QByteArray("CONFEITARIA \xC7\xC3O").leftJustified(30, ' '));
        QCOMPARE(bytes.mid(4 * 242 + 17, 6), QByteArray("000004"));
        QCOMPARE(bytes.mid(5 * 242 + 17, 12), QByteArray("000001000006"));

        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QStringList tipos;
        qint64 soma = 0;
        while (leitor.proxima() == LeitorArquivo::Lido::Linha) {
            tipos << QString(leitor.tipoRegistro()) + leitor.segmento();
            if (kDetalhe.reconhece(leitor.linha())) {
                const Registro r(kDetalhe, leitor.linha(), leitor.numero());
                const auto f = r.confere();
                QVERIFY2(!f, f ? qPrintable(f->texto()) : "");
                soma += r.numero(kDetalhe.Valor);
                if (leitor.numero() == 3) {
                    QCOMPARE(r.valor(kDetalhe.Nome), QStringLiteral("JOSÉ      "));
                    QCOMPARE(r.data(kDetalhe.Vencimento), QDate(2027, 1, 5));
                    QVERIFY(r.data(kDetalhe.Baixa).isNull());
                }
            }
        }
        QCOMPARE(leitor.situacao(), LeitorArquivo::Lido::Fim);
        QCOMPARE(tipos, (QStringList{"0 ", "1 ", "3X", "3X", "5 ", "9 "}));
        QCOMPARE(soma, Q_INT64_C(123456789012352));
        QCOMPARE(leitor.lidos(), leitor.tamanho());
    }

    // A value that does not fit refuses the record, names the field, and the
    // old file stays as it was.
    void recusaNaGravacao_data()
    {
        QTest::addColumn<QString>("campo"); // as a clerk knows it
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("alfa longo") << "nome"
                                    << "ABCDEFGHIJK"
                                    << "\"ABCDEFGHIJK\" tem 11 caracteres; o campo tem 10.";
        QTest::newRow("número longo") << "valor"
                                      << "1234567890123456"
                                      << "\"1234567890123456\" tem 16 caracteres; o campo tem 15.";
        QTest::newRow("não numérico") << "valor"
                                      << "12A"
                                      << "\"12A\" não é numérico.";
        QTest::newRow("negativo") << "valor"
                                  << "-5"
                                  << "-5 é negativo.";
        QTest::newRow("data impossível") << "vencimento"
                                         << "31022027"
                                         << "\"31022027\" não é uma data válida.";
        QTest::newRow("NUL") << "nome" << QString(QChar(0)) + "A"
                             << "contém caractere de controle.";
        QTest::newRow("TAB") << "nome"
                             << "A\tB"
                             << "contém caractere de controle.";
        QTest::newRow("0x8D") << "nome" << QString(QChar(0x8D)) << "contém caractere de controle.";
        QTest::newRow("fora do Windows-1252")
            << "nome" << QStringLiteral("AĀB") << "contém o caractere \"Ā\", que não existe no Windows-1252.";
        QTest::newRow("constante") << "segmento"
                                   << "Y"
                                   << "diferente de \"X\".";
    }

    void recusaNaGravacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("SAIDA.REM"));
        grava(caminho, "anterior\r\n");

        Montador m(kDetalhe);
        if (campo == u"valor" && valor.startsWith(u'-'))
            m.poe(kDetalhe.Valor, valor.toLongLong());
        else
            m.poe(campoDoDetalhe(campo), valor);
        m.poe(kDetalhe.Nome, "OUTRO"); // ignored after the first fault
        QVERIFY(m.falha());
        QCOMPARE(m.falha()->campo, campo);
        QCOMPARE(m.falha()->motivo, motivo);

        ArquivoSaida saida(caminho);
        QVERIFY(saida.abre());
        QVERIFY(saida.grava(Montador(kHeader).poe(kHeader.Geracao, QDate(2026, 12, 1))));
        QVERIFY(!saida.grava(m));
        QCOMPARE(saida.falha()->linha, qint64(2));
        QCOMPARE(saida.falha()->texto(), QStringLiteral("Linha 2, %1: %2").arg(campo, motivo));
        QVERIFY(!saida.conclui());
        QCOMPARE(praxo::teste::ConteudoDoArquivo(caminho), QByteArray("anterior\r\n"));
    }

    // The checks of a line read: length, digits, dates, control characters, constants.
    void conferencia_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("campo"); // "" = no fault
        QTest::addColumn<QString>("motivo");
        QTest::newRow("válida") << 0 << QByteArray() << ""
                                << "";
        QTest::newRow("Windows-1252 acentuado") << 20 << QByteArray("\xC9\xE7\xE3\x80") << ""
                                                << "";
        QTest::newRow("239: completada com brancos") << -1 << QByteArray() << ""
                                                     << "";
        QTest::newRow("241") << -2 << QByteArray(" ") << ""
                             << "Segmento X com 241 caracteres em vez de 240.";
        QTest::newRow("NUL") << 22 << QByteArray(1, '\0') << "nome"
                             << "contém caractere de controle.";
        QTest::newRow("ESC") << 22 << QByteArray("\x1B") << "nome"
                             << "contém caractere de controle.";
        QTest::newRow("DEL") << 22 << QByteArray("\x7F") << "nome"
                             << "contém caractere de controle.";
        for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
            QTest::addRow("0x%X", static_cast<unsigned char>(b)) << 22 << QByteArray(1, b) << "nome"
                                                                 << "contém caractere de controle.";
        QTest::newRow("valor com branco") << 40 << QByteArray(" ") << "valor"
                                          << "não é numérico.";
        QTest::newRow("valor com sinal") << 30 << QByteArray("-") << "valor"
                                         << "não é numérico.";
        QTest::newRow("31 de fevereiro") << 45 << QByteArray("31022027") << "vencimento"
                                         << "não é uma data válida.";
        QTest::newRow("mês 13") << 45 << QByteArray("01132027") << "vencimento"
                                << "não é uma data válida.";
        QTest::newRow("data zerada") << 45 << QByteArray("00000000") << "vencimento"
                                     << "não é uma data válida.";
        QTest::newRow("data em branco") << 45 << QByteArray("        ") << "vencimento"
                                        << "não é uma data válida.";
        QTest::newRow("29/02 bissexto") << 45 << QByteArray("29022028") << ""
                                        << "";
        QTest::newRow("29/02 não bissexto") << 45 << QByteArray("29022027") << "vencimento"
                                            << "não é uma data válida.";
        QTest::newRow("baixa zerada aceita") << 53 << QByteArray("00000000") << ""
                                             << "";
        QTest::newRow("segmento") << 14 << QByteArray("Y") << "segmento"
                                  << "diferente de \"X\".";
    }

    void conferencia()
    {
        QFETCH(int, coluna);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, campo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        QByteArray linha = detalhe();
        if (coluna == -1)
            linha.chop(1);
        else if (coluna == -2)
            linha.append(bytes);
        else if (coluna > 0)
            linha.replace(coluna - 1, bytes.size(), bytes);
        grava(caminho, detalhe() + "\r\n" + linha + "\r\n");

        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        const Registro r(kDetalhe, leitor.linha(), leitor.numero());
        const std::optional<Falha> f = r.confere();
        if (motivo.isEmpty()) {
            QVERIFY2(!f, f ? qPrintable(f->texto()) : "");
            return;
        }
        QVERIFY(f);
        QCOMPARE(f->linha, qint64(2));
        QCOMPARE(f->campo, campo);
        QCOMPARE(f->motivo, motivo);
    }

    // Text that is not the bank's: the reading stops at the faulty line.
    void formato_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linhasBoas");
        QTest::addColumn<QString>("motivo");
        const QByteArray d = detalhe() + "\r\n";
        const QString formato = QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas "
                                               "terminadas por CR LF).");
        QTest::newRow("só LF") << detalhe() + "\n" + d << 0 << formato;
        QTest::newRow("LF na segunda linha") << d + detalhe() + "\n" + d << 1 << formato;
        QTest::newRow("só CR") << d + detalhe() + "\r" + d << 1 << formato;
        // The byte order mark alone, before the blanks of the line.
        QTest::newRow("BOM UTF-8") << "\xEF\xBB\xBF" + d << 0 << MotivoEmUtf8("", "ï»¿", true);
        QTest::newRow("acento UTF-8") << d + detalhe("JOS\xC3\x89") + "\r\n"
                                      << 1 << MotivoEmUtf8("JOSÉ", "JOSÃ‰", true);
        QTest::newRow("símbolo UTF-8 de 3 bytes") << d + detalhe("\xE2\x82\xAC") + "\r\n"
                                                  << 1 << MotivoEmUtf8("€", "â‚¬", true);
        // A line of UTF-8 among Windows-1252 ones.
        QTest::newRow("uma linha UTF-8") << d + detalhe("JOS\xC9") + "\r\n" + detalhe("\xC5\xBBUREK") + "\r\n"
                                         << 2 << MotivoLinhaEmUtf8("ŻUREK", "Å»UREK", true);
        QTest::newRow("Ã e espaço rígido") << d + detalhe("IRM\xC3\xA0") + "\r\n"
                                           << 1 << MotivoDuasLeituras("IRMà", "IRMÃ", true);
    }

    void formato()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, linhasBoas);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        grava(caminho, bytes);
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        for (int i = 0; i < linhasBoas; ++i)
            QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
        QCOMPARE(leitor.falha().linha, qint64(linhasBoas + 1));
        QCOMPARE(leitor.falha().motivo, motivo);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
    }

    // How a valid file may end: the lines are read, what follows the last one is
    // passed over. Lines are composed by hand: 240 columns, a name at column 20.
    void finaisAceitos_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray um = QByteArray("       3     X     UM").leftJustified(240, ' ');
        const QByteArray dois = QByteArray("       3     X     DOIS").leftJustified(240, ' ');
        QTest::newRow("CR LF em todas") << um + "\r\n" + dois + "\r\n";
        QTest::newRow("última sem CR LF") << um + "\r\n" + dois;
        QTest::newRow("uma linha vazia depois") << um + "\r\n" + dois + "\r\n\r\n";
        QTest::newRow("linhas vazias depois") << um + "\r\n" + dois + "\r\n\r\n\r\n";
        QTest::newRow("0x1A no fim") << um + "\r\n" + dois + "\r\n\x1A";
        QTest::newRow("0x1A sem CR LF antes") << um + "\r\n" + dois + "\x1A";
        QTest::newRow("brancos do fim cortados")
            << QByteArray("       3     X     UM") + "\r\n" + QByteArray("       3     X     DOIS") + "\r\n";
    }

    void finaisAceitos()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        grava(caminho, bytes);
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QStringList linhas;
        while (leitor.proxima() == LeitorArquivo::Lido::Linha)
            linhas << leitor.linha();
        QCOMPARE(leitor.situacao(), LeitorArquivo::Lido::Fim);
        QCOMPARE(linhas, (QStringList{QStringLiteral("       3     X     UM").leftJustified(240),
                                      QStringLiteral("       3     X     DOIS").leftJustified(240)}));
        QCOMPARE(leitor.lidos(), leitor.tamanho());
    }

    // An empty line within the file is given as it is, for the caller's
    // length check to refuse.
    void linhaVaziaNoMeio()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        grava(caminho, detalhe() + "\r\n\r\n" + detalhe() + "\r\n");
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.numero(), qint64(2));
        QCOMPARE(leitor.linha(), QString());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Fim);
    }

    // A line given back is read again with its number; a line far longer than
    // a record is given once, then the reading stops.
    void devolucaoELinhaSemFim()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        grava(caminho, detalhe("UM") + "\r\n" + detalhe("DOIS") + "\r\n" + QByteArray(5000, '\0'));
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        leitor.devolve();
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.numero(), qint64(2));
        QVERIFY(leitor.linha().mid(19, 4) == u"DOIS");
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QVERIFY(leitor.linha().size() > kTamanho);
        QVERIFY(Registro(kDetalhe, leitor.linha(), 3).confere());
        QVERIFY(leitor.lidos() < 5000);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
        QCOMPARE(leitor.falha().linha, qint64(3));
    }

    // A text file: short lines as read (fields shorter or empty), longer lines
    // read up to the record, LF alone taken as a line end.
    void textoLinhasCurtasELongas()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("SACADOS.TXT"));
        grava(caminho, "00001ANA PAULA           00150 RESTO\r\n00002BIA\n\r\n00003\r\n");
        LeitorArquivo leitor(caminho, kTexto30.politica());
        QVERIFY(leitor.abre());
        QStringList nomes, valores;
        while (leitor.proxima() == LeitorArquivo::Lido::Linha) {
            const Registro r(kTexto30, leitor.linha(), leitor.numero());
            QVERIFY(!r.confere());
            nomes << r.valor(kTexto30.Nome);
            valores << r.valor(kTexto30.Valor);
        }
        QCOMPARE(leitor.situacao(), LeitorArquivo::Lido::Fim);
        QCOMPARE(nomes,
                 (QStringList{QStringLiteral("ANA PAULA           "), QStringLiteral("BIA"), QString(), QString()}));
        QCOMPARE(valores, (QStringList{QStringLiteral("00150"), QString(), QString(), QString()}));
    }

    // The same short line under the bank's policy is padded, and a longer one refused.
    void bancoPreencheCurtasERecusaLongas()
    {
        const QString longa = QString(241, u' ');
        QVERIFY(Registro(kDetalhe, longa, 1).confere());
        QVERIFY(
            !Registro(kTexto30, QStringLiteral("00001") + QString(20, u' ') + QStringLiteral("000150"), 1).confere());
        QVERIFY(!Registro(kTexto30, QStringLiteral("00001ANA"), 1).confere());
        // What a short line reaches is still checked.
        QCOMPARE(
            Registro(kTexto30, QStringLiteral("00001") + QString(20, u' ') + QStringLiteral("01X"), 1).confere()->campo,
            QStringLiteral("valor"));
        QCOMPARE(Registro(kDetalhe, QString(3, u' '), 1).confere()->motivo,
                 QStringLiteral("Segmento X com 3 caracteres em vez de 240."));
    }

    // A UTF-8 text file is told as such; the bank's reader keeps its message.
    void textoUtf8Recusado_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("acento") << QByteArray("00001JOS\xC3\x89\r\n") << 1 << MotivoEmUtf8("JOSÉ", "JOSÃ‰");
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF"
                                           "00001ANA\r\n")
                             << 1 << MotivoEmUtf8("00001ANA", "ï»¿00001ANA");
        QTest::newRow("na terceira linha")
            << QByteArray("00001ANA\r\n00002BIA\r\n00003JO\xC3\x83O\r\n") << 3 << MotivoEmUtf8("JOÃO", "JOÃƒO");
    }

    void textoUtf8Recusado()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, linha);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("SACADOS.TXT"));
        grava(caminho, bytes);
        LeitorArquivo leitor(caminho, kTexto30.politica());
        QVERIFY(leitor.abre());
        while (leitor.proxima() == LeitorArquivo::Lido::Linha) {
        }
        QCOMPARE(leitor.situacao(), LeitorArquivo::Lido::Falha);
        QCOMPARE(leitor.falha().linha, qint64(linha));
        QCOMPARE(leitor.falha().motivo, motivo);
        // Windows-1252 accents are the format's own.
        grava(caminho, "00001JOS\xC9\r\n");
        LeitorArquivo cp1252(caminho, kTexto30.politica());
        QVERIFY(cp1252.abre());
        QCOMPARE(cp1252.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(cp1252.linha(), QStringLiteral("00001JOSÉ"));
    }

    // A file valid as UTF-8 from end to end is UTF-8 when a character says
    // so: any of three or four bytes (€, an emoji), any of two but an accented
    // capital and a no-break space or a sign (É, º, Ż, Ł, "ӡ" from "Ó¡");
    // refused at the line of its first multi-byte character but a pair taken
    // for Windows-1252. A file that is not (a byte of Windows-1252 that begins
    // no UTF-8 character) is judged line by line. "É" and a no-break space read by UTF-8 as "ɠ", a letter of
    // phonetic notation, and "É" and a dash read as "ɗ": Windows-1252. A byte
    // order mark says UTF-8 of a valid file and is out of the format before
    // text that is not.
    void utf8PeloArquivoInteiro_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linha"); // the refused line; 0: read whole
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QStringList>("nomes");
        const QByteArray joao = "00009JO\xC3O DE S\xC1\r\n"; // Windows-1252: no UTF-8 byte sequence
        QTest::newRow("É e espaço rígido")
            << "00001JOS\xC9\xA0SILVA\r\n" + joao << 0 << QString()
            << QStringList{QStringLiteral("JOSÉ\u00A0SILVA"), QStringLiteral("JOÃO DE SÁ")};
        QTest::newRow("Âº numa linha, Windows-1252 na outra")
            << "00001RUA 1\xC2\xBA ANDAR\r\n" + joao << 1 << MotivoLinhaEmUtf8("º ANDAR", "Âº ANDAR") << QStringList();
        QTest::newRow("Ó¡ numa linha, Windows-1252 na outra")
            << "00001\xD3\xA1 LTDA\r\n" + joao << 1 << MotivoLinhaEmUtf8("ӡ LTDA", "Ó¡ LTDA") << QStringList();
        QTest::newRow("acento no fim do arquivo") << QByteArray("00001ANA\r\n00002JOS\xC3") << 0 << QString()
                                                  << QStringList{QStringLiteral("ANA"), QStringLiteral("JOSÃ")};
        QTest::newRow("forma longa") << QByteArray("00001\xC0\xAF\r\n") << 0 << QString()
                                     << QStringList{QStringLiteral("À¯")};
        QTest::newRow("metade de par substituto")
            << QByteArray("00001\xED\xA0\x80\r\n") << 0 << QString() << QStringList{QStringLiteral("í\u00A0€")};
        QTest::newRow("UTF-8 a partir da segunda linha")
            << QByteArray("00001ANA\r\n00002JOS\xC3\x89\r\n00003\xE2\x82\xAC\r\n") << 2 << MotivoEmUtf8("JOSÉ", "JOSÃ‰")
            << QStringList{QStringLiteral("ANA")};
        QTest::newRow("UTF-8 com Âº de verdade")
            << QByteArray("00001N\xC2\xBA 5\r\n") << 1 << MotivoEmUtf8("Nº 5", "NÂº 5") << QStringList();
        // The only non-ASCII bytes of the file form valid UTF-8: the characters they decode to decide.
        QTest::newRow("É e espaço rígido sozinhos") << QByteArray("00001JOS\xC9\xA0SILVA\r\n") << 0 << QString()
                                                    << QStringList{QStringLiteral("JOSÉ\u00A0SILVA")};
        QTest::newRow("Ó¡ sozinho") << QByteArray("00001ANA\r\n00002\xD3\xA1 LTDA\r\n") << 2
                                    << MotivoEmUtf8("ӡ LTDA", "Ó¡ LTDA") << QStringList{QStringLiteral("ANA")};
        // A capital and a sign that UTF-8 reads as no text, a C1 control or a
        // letter of phonetic notation, is Windows-1252, as in a line of any
        // other file: a file whose only accents are such pairs is Windows-1252.
        // Beside a letter that says UTF-8 the file is UTF-8, told at that letter.
        QTest::newRow("controle C1") << QByteArray("00001N\xC2\x85 5\r\n") << 0 << QString()
                                     << QStringList{QStringLiteral("NÂ… 5")};
        QTest::newRow("Â e euro, U+0080") << QByteArray("00001ANA\r\n00002\xC2\x80 5\r\n") << 0 << QString()
                                          << QStringList{QStringLiteral("ANA"), QStringLiteral("Â€ 5")};
        QTest::newRow("TAUBATÉ e travessão, U+0257")
            << QByteArray("00001ANA\r\n00002TAUBAT\xC9\x97SP\r\n") << 0 << QString()
            << QStringList{QStringLiteral("ANA"), QStringLiteral("TAUBATÉ—SP")};
        QTest::newRow("CAFÉ e marca registrada, U+026E") << QByteArray("00001BOMCAF\xC9\xAE LTDA\r\n") << 0 << QString()
                                                         << QStringList{QStringLiteral("BOMCAFÉ® LTDA")};
        QTest::newRow("TAUBATÉ e travessão antes de é em UTF-8")
            << QByteArray("00001TAUBAT\xC9\x97SP\r\n00002S\xC3\xA9rgio\r\n") << 2 << MotivoEmUtf8("Sérgio", "SÃ©rgio")
            << QStringList{QStringLiteral("TAUBATÉ—SP")};
        QTest::newRow("emoji de 4 bytes") << QByteArray("00001ANA\r\n00002LOJA \xF0\x9F\x98\x80\r\n") << 2
                                          << MotivoEmUtf8("😀", "ðŸ˜€") << QStringList{QStringLiteral("ANA")};
        QTest::newRow("letra do Latin Extended-A") << QByteArray("00001JOS\xC3\x89 \xC5\xBBUREK\r\n") << 1
                                                   << MotivoEmUtf8("JOSÉ ŻUREK", "JOSÃ‰ Å»UREK") << QStringList();
        QTest::newRow("Ł sozinho") << QByteArray("00001ANA\r\n00002\xC5\x81\xC3\x93"
                                                 "D\xC5\xB9\r\n")
                                   << 2 << MotivoEmUtf8("ŁÓDŹ", "Å\u0081Ã“DÅ¹") << QStringList{QStringLiteral("ANA")};
        // Valid from end to end and holding a letter that says UTF-8: a UTF-8
        // file, told at that letter, not at the pair before it that UTF-8
        // reads as "ɠ".
        QTest::newRow("Latin Extended-A e um caractere fora do texto")
            << QByteArray("00001JOS\xC9\xA0"
                          "A\r\n00002\xC5\xBBUREK\r\n")
            << 2 << MotivoEmUtf8("ŻUREK", "Å»UREK") << QStringList{QStringLiteral("JOSÉ\u00A0A")};
        QTest::newRow("acento UTF-8 e um caractere fora do texto")
            << QByteArray("00001ANA\r\n00002MARIA JOS\xC3\x89 DA SILVA  RUA 1\r\n00003JOS\xC9\xA0"
                          "A\r\n")
            << 2 << MotivoEmUtf8("JOSÉ DA SILVA", "JOSÃ‰ DA SILVA") << QStringList{QStringLiteral("ANA")};
        QTest::newRow("símbolos de 0x80 a 0x9F em UTF-8")
            << QByteArray("00001ANA\r\n00002\xE2\x82\xAC \xC5\x92 \xE2\x80\x99 \xE2\x84\xA2\r\n") << 2
            << MotivoEmUtf8("€ Œ ’ ™", "â‚¬ Å’ â€™ â„¢") << QStringList{QStringLiteral("ANA")};
        QTest::newRow("BOM e caractere fora do texto") << QByteArray("\xEF\xBB\xBF"
                                                                     "00001\xC9\xA0\r\n")
                                                       << 1 << MotivoEmUtf8("00001ɠ", "ï»¿00001É") << QStringList();
        QTest::newRow("BOM antes de Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                 "00001JOS\xC9\r\n")
                                                   << 1
                                                   << QStringLiteral("O arquivo não está no formato esperado (texto "
                                                                     "Windows-1252, uma linha por registro).")
                                                   << QStringList();
    }

    void utf8PeloArquivoInteiro()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, linha);
        QFETCH(QString, motivo);
        QFETCH(QStringList, nomes);
        ConfereLeitura(bytes, nomes, linha, motivo);
    }

    // The characters that say UTF-8 whatever their script or block, the edges
    // of the one pair Windows-1252 text makes in a file valid as UTF-8 (an
    // accented capital "Â".."ß" and the no-break space 0xA0, read by UTF-8 as
    // U+00A0 + 64 per capital: Windows-1252 from "É" to "Ë", U+0260 to
    // U+02E0, letters of phonetic notation), and files judged line by line:
    // a line that is not UTF-8 is Windows-1252 but for a character of two
    // bytes UTF-8 reads as text that is no pair of Windows-1252 text (three
    // or four bytes there are a small letter and signs); in a line valid as
    // UTF-8 an accented capital and a sign are Windows-1252 where UTF-8 reads
    // them as a letter of phonetic notation or a C1 control, either reading
    // where it reads text and the sign is written right after a word (it
    // closes it, or is a dash).
    void codificacao_data() { praxo::teste::LinhasDosCasos(CasosDeCodificacao()); }
    void codificacao()
    {
        QFETCH(int, i);
        const CasoDeCodificacao &c = CasosDeCodificacao()[size_t(i)];
        ConfereLeitura(c.bytes, c.nomes, c.linha, c.motivo);
    }

    // The bytes of one pair, in a file that is not UTF-8 as a whole, as a
    // table: every byte of 0x80..0xBF after "Ê", which UTF-8 reads with it as
    // a letter of phonetic notation (U+0280..U+02BF), in a line valid as
    // UTF-8: Windows-1252 for a sign or the no-break space, UTF-8 for a letter
    // or an unassigned code. The same after "Ó", read with it as a Cyrillic
    // letter (U+04C0..U+04FF): in a line valid as UTF-8 either reading for a
    // sign written right after a word (one that closes it, a dash) or the
    // no-break space, UTF-8 otherwise; in a line that is not, Windows-1252 for
    // those, UTF-8 amid Windows-1252 otherwise. Every byte of "Â".."ß" before
    // "”" in a line valid as UTF-8: the accented capitals taken are
    // Windows-1252 where UTF-8 reads no text, either reading where it reads
    // text, before a dash too; the others UTF-8. Every first byte of a UTF-8
    // character of three or four bytes followed by signs, in a line that is
    // not valid UTF-8: Windows-1252. Then the edges of what UTF-8 reads as no
    // text (U+0080..U+009F, U+0250..U+02FF), each beside its neighbour
    // outside.
    void parDeBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<int>("linha"); // the refused line; 0: read whole
        QTest::addColumn<QString>("motivo");
        const QByteArray joao = "00001JO\xC3O DA CONCEI\xC7\xC3O\r\n"; // Windows-1252: no UTF-8 character
        const QString lidoJoao = QStringLiteral("JOÃO DA CONCEIÇÃO");
        const auto emUtf8 = [](const QByteArray &b) { return QString::fromUtf8(b).simplified(); };

        // s: a sign; f: a sign that closes a word; t: a dash, written right
        // after a word too; e: the no-break space; l: a letter; n: a code
        // Windows-1252 leaves unassigned.
        struct Byte {
            char b;
            const char *lido; // as Windows-1252 reads it
            char classe;
        };
        static const Byte kBytes[] = {
            {'\x80', "€", 's'},      {'\x81', "\u0081", 'n'}, {'\x82', "‚", 's'}, {'\x83', "ƒ", 'l'},
            {'\x84', "„", 's'},      {'\x85', "…", 'f'},      {'\x86', "†", 's'}, {'\x87', "‡", 's'},
            {'\x88', "ˆ", 's'},      {'\x89', "‰", 's'},      {'\x8A', "Š", 'l'}, {'\x8B', "‹", 's'},
            {'\x8C', "Œ", 'l'},      {'\x8D', "\u008D", 'n'}, {'\x8E', "Ž", 'l'}, {'\x8F', "\u008F", 'n'},
            {'\x90', "\u0090", 'n'}, {'\x91', "‘", 's'},      {'\x92', "’", 'f'}, {'\x93', "“", 's'},
            {'\x94', "”", 'f'},      {'\x95', "•", 's'},      {'\x96', "–", 't'}, {'\x97', "—", 't'},
            {'\x98', "˜", 's'},      {'\x99', "™", 's'},      {'\x9A', "š", 'l'}, {'\x9B', "›", 'f'},
            {'\x9C', "œ", 'l'},      {'\x9D', "\u009D", 'n'}, {'\x9E', "ž", 'l'}, {'\x9F', "Ÿ", 'l'},
            {'\xA0', "\u00A0", 'e'}, {'\xA1', "¡", 's'},      {'\xA2', "¢", 's'}, {'\xA3', "£", 's'},
            {'\xA4', "¤", 's'},      {'\xA5', "¥", 's'},      {'\xA6', "¦", 's'}, {'\xA7', "§", 's'},
            {'\xA8', "¨", 's'},      {'\xA9', "©", 's'},      {'\xAA', "ª", 'l'}, {'\xAB', "«", 's'},
            {'\xAC', "¬", 's'},      {'\xAD', "\u00AD", 's'}, {'\xAE', "®", 's'}, {'\xAF', "¯", 's'},
            {'\xB0', "°", 's'},      {'\xB1', "±", 's'},      {'\xB2', "²", 's'}, {'\xB3', "³", 's'},
            {'\xB4', "´", 's'},      {'\xB5', "µ", 'l'},      {'\xB6', "¶", 's'}, {'\xB7', "·", 's'},
            {'\xB8', "¸", 's'},      {'\xB9', "¹", 's'},      {'\xBA', "º", 'l'}, {'\xBB', "»", 'f'},
            {'\xBC', "¼", 's'},      {'\xBD', "½", 's'},      {'\xBE', "¾", 's'}, {'\xBF', "¿", 's'},
        };
        for (const Byte &b : kBytes) {
            const QString lido = QString::fromUtf8(b.lido);
            const int codigo = static_cast<unsigned char>(b.b);
            const bool sinalOuEspaco = b.classe == 's' || b.classe == 'f' || b.classe == 't' || b.classe == 'e';
            const bool aposPalavraOuEspaco = b.classe == 'f' || b.classe == 't' || b.classe == 'e';

            const QByteArray voce = QByteArray("VOC\xCA") + b.b + "A";
            const QString voceLido = QStringLiteral("VOCÊ") + lido + u'A';
            if (sinalOuEspaco)
                QTest::addRow("Ê e 0x%02X, linha UTF-8", codigo) << joao + "00002" + voce + "\r\n"
                                                                 << QStringList{lidoJoao, voceLido} << 0 << QString();
            else
                QTest::addRow("Ê e 0x%02X, linha UTF-8", codigo)
                    << joao + "00002" + voce + "\r\n"
                    << QStringList{lidoJoao} << 2 << MotivoLinhaEmUtf8(emUtf8(voce), voceLido.simplified());

            const QByteArray avo = QByteArray("AV\xD3") + b.b + "A";
            const QString avoLido = QStringLiteral("AVÓ") + lido + u'A';
            const QString motivoAvo = b.classe == 'f' || b.classe == 't'
                                          ? MotivoLinhaEmDuasLeituras(emUtf8(avo), avoLido.simplified())
                                      : b.classe == 'e' ? MotivoDuasLeituras(emUtf8(avo), avoLido.simplified())
                                                        : MotivoLinhaEmUtf8(emUtf8(avo), avoLido.simplified());
            QTest::addRow("Ó e 0x%02X, linha UTF-8", codigo) << joao + "00002" + avo + "\r\n"
                                                             << QStringList{lidoJoao} << 2 << motivoAvo;

            const QByteArray avoComSa = "00001" + avo + "  S\xC1\r\n"; // "Á": no UTF-8
            if (aposPalavraOuEspaco)
                QTest::addRow("Ó e 0x%02X, linha que não é UTF-8", codigo)
                    << avoComSa << QStringList{avoLido + QStringLiteral("  SÁ")} << 0 << QString();
            else
                QTest::addRow("Ó e 0x%02X, linha que não é UTF-8", codigo)
                    << avoComSa << QStringList() << 1 << MotivoLinhaMisturada(emUtf8(avo), avoLido.simplified());
        }

        // w: Windows-1252; a: either reading; u: UTF-8.
        struct Maiuscula {
            char b;
            const char *lido;
            char leitura;
        };
        static const Maiuscula kMaiusculas[] = {
            {'\xC2', "Â", 'w'}, {'\xC3', "Ã", 'a'}, {'\xC4', "Ä", 'u'}, {'\xC5', "Å", 'u'}, {'\xC6', "Æ", 'u'},
            {'\xC7', "Ç", 'a'}, {'\xC8', "È", 'u'}, {'\xC9', "É", 'w'}, {'\xCA', "Ê", 'w'}, {'\xCB', "Ë", 'w'},
            {'\xCC', "Ì", 'u'}, {'\xCD', "Í", 'a'}, {'\xCE', "Î", 'u'}, {'\xCF', "Ï", 'u'}, {'\xD0', "Ð", 'u'},
            {'\xD1', "Ñ", 'u'}, {'\xD2', "Ò", 'u'}, {'\xD3', "Ó", 'a'}, {'\xD4', "Ô", 'a'}, {'\xD5', "Õ", 'a'},
            {'\xD6', "Ö", 'u'}, {'\xD7', "×", 'u'}, {'\xD8', "Ø", 'u'}, {'\xD9', "Ù", 'u'}, {'\xDA', "Ú", 'a'},
            {'\xDB', "Û", 'u'}, {'\xDC', "Ü", 'a'}, {'\xDD', "Ý", 'u'}, {'\xDE', "Þ", 'u'}, {'\xDF', "ß", 'u'},
        };
        for (const Maiuscula &m : kMaiusculas) {
            const QByteArray ze = QByteArray("Z") + m.b +
                                  "\x94"
                                  "A";
            const QString zeLido = QStringLiteral("Z") + QString::fromUtf8(m.lido) + QStringLiteral("”A");
            const QByteArray bytes = joao + "00002" + ze + "\r\n";
            if (m.leitura == 'w')
                QTest::addRow("%s e ”, linha UTF-8", m.lido)
                    << bytes << QStringList{lidoJoao, zeLido} << 0 << QString();
            else
                QTest::addRow("%s e ”, linha UTF-8", m.lido)
                    << bytes << QStringList{lidoJoao} << 2
                    << (m.leitura == 'a' ? MotivoLinhaEmDuasLeituras(emUtf8(ze), zeLido)
                                         : MotivoLinhaEmUtf8(emUtf8(ze), zeLido));
            // A dash after a capital that UTF-8 reads with it as text (Ã— is
            // its "×", Ó— its "ӗ"): either reading, as for "”".
            if (m.leitura != 'a')
                continue;
            for (const auto &[traco, tracoLido] : {std::pair{"\x96", "–"}, std::pair{"\x97", "—"}}) {
                const QByteArray zeTraco = QByteArray("Z") + m.b + traco + "A";
                const QString zeTracoLido =
                    QStringLiteral("Z") + QString::fromUtf8(m.lido) + QString::fromUtf8(tracoLido) + u'A';
                QTest::addRow("%s e %s, linha UTF-8", m.lido, tracoLido)
                    << joao + "00002" + zeTraco + "\r\n"
                    << QStringList{lidoJoao} << 2 << MotivoLinhaEmDuasLeituras(emUtf8(zeTraco), zeTracoLido);
            }
        }

        // A small letter that begins a UTF-8 character of three bytes (à..ï)
        // or four (ð..ô), followed by signs that complete one, the last of
        // them neither closing a word nor a dash ("café™®", E9 99 AE), in a
        // line that is not UTF-8: Windows-1252, whatever character UTF-8
        // would read there. The second byte is in the range UTF-8 takes after
        // that first one (after à 0xA0..0xBF, after í 0x80..0x9F, after ð
        // 0x90..0xBF, after ô 0x80..0x8F).
        struct Inicial {
            char b;
            const char *lido;
            char segundo;
            const char *segundoLido;
        };
        static const Inicial kIniciais[] = {
            {'\xE0', "à", '\xA1', "¡"}, {'\xE1', "á", '\x80', "€"}, {'\xE2', "â", '\x84', "„"},
            {'\xE3', "ã", '\x86', "†"}, {'\xE4', "ä", '\x87', "‡"}, {'\xE5', "å", '\x88', "ˆ"},
            {'\xE6', "æ", '\x89', "‰"}, {'\xE7', "ç", '\x8B', "‹"}, {'\xE8', "è", '\x91', "‘"},
            {'\xE9', "é", '\x99', "™"}, {'\xEA', "ê", '\x93', "“"}, {'\xEB', "ë", '\x95', "•"},
            {'\xEC', "ì", '\x98', "˜"}, {'\xED', "í", '\x97', "—"}, {'\xEE', "î", '\xA2', "¢"},
            {'\xEF', "ï", '\xBF', "¿"}, {'\xF0', "ð", '\xA3', "£"}, {'\xF1', "ñ", '\xA7', "§"},
            {'\xF2', "ò", '\xB0', "°"}, {'\xF3', "ó", '\xB6', "¶"}, {'\xF4', "ô", '\x82', "‚"},
        };
        for (const Inicial &i : kIniciais) {
            const bool quatro = static_cast<unsigned char>(i.b) >= 0xF0;
            const QByteArray sinais = QByteArray(1, i.b) + i.segundo + (quatro ? "\xA9\xAE" : "\xAE");
            const QString lido = QString::fromUtf8(i.lido) + QString::fromUtf8(i.segundoLido) +
                                 (quatro ? QStringLiteral("©®") : QStringLiteral("®"));
            QTest::addRow("%s e sinais, %d bytes, linha que não é UTF-8", i.lido, quatro ? 4 : 3)
                << "00001" + sinais + "  S\xC1\r\n"
                << QStringList{lido + QStringLiteral("  SÁ")} << 0 << QString();
        }

        // The edges, in pairs.
        QTest::newRow("ÂŸ, U+009F, linha que não é UTF-8")
            << QByteArray("00001N\xC2\x9F  S\xC1\r\n") << QStringList{QStringLiteral("NÂŸ  SÁ")} << 0 << QString();
        QTest::newRow("Â¡, U+00A1, linha que não é UTF-8")
            << QByteArray("00001N\xC2\xA1  S\xC1\r\n") << QStringList() << 1 << MotivoLinhaMisturada("N¡", "NÂ¡");
        QTest::newRow("É e 0x8F, U+024F, linha que não é UTF-8")
            << QByteArray("00001JOS\xC9\x8F  S\xC1\r\n") << QStringList() << 1
            << MotivoLinhaMisturada("JOSɏ", "JOSÉ\u008F");
        QTest::newRow("É e 0x90, U+0250, linha que não é UTF-8")
            << QByteArray("00001JOS\xC9\x90  S\xC1\r\n") << QStringList{QStringLiteral("JOSÉ\u0090  SÁ")} << 0
            << QString();
        QTest::newRow("É e ‹, U+024B, linha UTF-8")
            << joao + "00002JOS\xC9\x8B"
                      "A\r\n"
            << QStringList{lidoJoao} << 2 << MotivoLinhaEmUtf8("JOSɋA", "JOSÉ‹A");
        QTest::newRow("É e ‘, U+0251, linha UTF-8")
            << joao + "00002JOS\xC9\x91"
                      "A\r\n"
            << QStringList{lidoJoao, QStringLiteral("JOSÉ‘A")} << 0 << QString();
        QTest::newRow("Ë e ¿, U+02FF, linha UTF-8") << joao + "00002NO\xCB\xBF\r\n"
                                                    << QStringList{lidoJoao, QStringLiteral("NOË¿")} << 0 << QString();
        QTest::newRow("Ë e ¿, U+02FF, linha que não é UTF-8")
            << QByteArray("00001NO\xCB\xBF  S\xC1\r\n") << QStringList{QStringLiteral("NOË¿  SÁ")} << 0 << QString();
        QTest::newRow("Ì e €, U+0300, linha que não é UTF-8")
            << QByteArray("00001NO\xCC\x80  S\xC1\r\n") << QStringList() << 1
            << MotivoLinhaMisturada("NO\u0300", "NOÌ€");
    }
    void parDeBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, nomes);
        QFETCH(int, linha);
        QFETCH(QString, motivo);
        ConfereLeitura(bytes, nomes, linha, motivo);
    }

    // The file is looked at block after block (1 MiB each): a character whose
    // bytes the end of a block cuts is judged whole, with the next block.
    void utf8EntreBlocos_data()
    {
        QTest::addColumn<QByteArray>("par"); // its first byte the last of the first block
        QTest::addColumn<QString>("nome");   // the name read; "": the file refused as UTF-8
        QTest::addColumn<QString>("motivo");
        QTest::newRow("É em UTF-8") << QByteArray("\xC3\x89") << QString() << MotivoEmUtf8("JOSÉA", "JOSÃ‰A");
        QTest::newRow("É e espaço rígido") << QByteArray("\xC9\xA0") << QStringLiteral("JOSÉ\u00A0A") << QString();
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80") << QString() << MotivoEmUtf8("JOS😀A", "JOSðŸ˜€A");
        QTest::newRow("Ż") << QByteArray("\xC5\xBB") << QString() << MotivoEmUtf8("JOSŻA", "JOSÅ»A");
    }
    void utf8EntreBlocos()
    {
        QFETCH(QByteArray, par);
        QFETCH(QString, nome);
        QFETCH(QString, motivo);
        // 55 bytes, then 32,766 lines of 32: the pair's first byte at offset 1,048,575.
        QByteArray bytes = "00000" + QByteArray(48, 'F') + "\r\n";
        const QByteArray linha = "00001" + QByteArray(20, 'N') + "00000\r\n";
        for (int i = 0; i < 32766; ++i)
            bytes += linha;
        bytes += "00002JOS";
        QCOMPARE(bytes.size(), 1048575);
        bytes += par + "A\r\n";
        const Leitura r = Le(bytes);
        if (nome.isEmpty()) {
            QCOMPARE(r.nomes.size(), 32767);
            QCOMPARE(r.situacao, LeitorArquivo::Lido::Falha);
            QCOMPARE(r.falha.linha, qint64(32768));
            QCOMPARE(r.falha.motivo, motivo);
            return;
        }
        QCOMPARE(r.situacao, LeitorArquivo::Lido::Fim);
        QCOMPARE(r.nomes.size(), 32768);
        QCOMPARE(r.nomes.last(), nome);
    }

    // The longest line is the policy's limit whatever ends it: CR LF, LF or
    // the end of the file. One column more stops the reading after that line.
    void limiteDaLinha_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QByteArray>("fim");
        QTest::addColumn<bool>("lida");
        for (const auto &[nome, fim] : {std::pair{"CR LF", QByteArray("\r\n")}, std::pair{"LF", QByteArray("\n")},
                                        std::pair{"fim do arquivo", QByteArray()}}) {
            QTest::addRow("4096 colunas, %s", nome) << 4096 << fim << true;
            QTest::addRow("4097 colunas, %s", nome) << 4097 << fim << false;
        }
    }

    void limiteDaLinha()
    {
        QFETCH(int, colunas);
        QFETCH(QByteArray, fim);
        QFETCH(bool, lida);
        QCOMPARE(kTexto30.politica().limiteLinha, qint64(4096));
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("SACADOS.TXT"));
        const QByteArray longa = QByteArray("00002BIA").leftJustified(colunas, 'X');
        // Within the file, or its last line.
        const QByteArray depois = fim.isEmpty() ? QByteArray() : "00003CAIO" + fim;
        grava(caminho, "00001ANA\r\n" + longa + fim + depois);
        LeitorArquivo leitor(caminho, kTexto30.politica());
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(Registro(kTexto30, leitor.linha(), 2).valor(kTexto30.Nome).left(3), QStringLiteral("BIA"));
        if (lida) {
            QCOMPARE(leitor.linha().size(), colunas);
            if (!depois.isEmpty()) {
                QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
                QCOMPARE(leitor.linha(), QStringLiteral("00003CAIO"));
            }
            QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Fim);
            return;
        }
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Falha);
        QCOMPARE(leitor.falha().linha, qint64(2));
        QCOMPARE(leitor.falha().motivo, QStringLiteral("linha com mais de 4096 caracteres."));
    }

    // The C1 codes U+0080..U+009F are no Windows-1252 characters: a text holding
    // one is refused, never written as that byte. The byte 0x9F of a bank file
    // is the letter Ÿ: read, checked and written back as 0x9F.
    void c1ForaDoWindows1252_data()
    {
        QTest::addColumn<int>("codigo");
        for (int c = 0x80; c <= 0x9F; ++c)
            QTest::addRow("U+%04X", c) << c;
    }

    void c1ForaDoWindows1252()
    {
        QFETCH(int, codigo);
        Montador m(kDetalhe);
        m.poe(kDetalhe.Nome, QStringLiteral("A") + QChar(codigo) + QStringLiteral("B"));
        QVERIFY(m.falha());
        QCOMPARE(m.falha()->campo, QStringLiteral("nome"));
        QVERIFY2(
            m.falha()->motivo == QStringLiteral("contém caractere de controle.") ||
                m.falha()->motivo ==
                    QStringLiteral("contém o caractere \"%1\", que não existe no Windows-1252.").arg(QChar(codigo)),
            qPrintable(m.falha()->motivo));
        QCOMPARE(m.linha().mid(19, 10), QString(10, u' '));
    }

    void ypsilonComTrema()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ARQ.RET"));
        grava(caminho, detalhe() + "\r\n" +
                           detalhe("\x9F"
                                   "DIA") +
                           "\r\n");
        LeitorArquivo leitor(caminho);
        QVERIFY(leitor.abre());
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Linha);
        const Registro r(kDetalhe, leitor.linha(), leitor.numero());
        const auto f = r.confere();
        QVERIFY2(!f, f ? qPrintable(f->texto()) : "");
        QCOMPARE(r.valor(kDetalhe.Nome).left(4), QStringLiteral("\u0178DIA"));
        QCOMPARE(leitor.proxima(), LeitorArquivo::Lido::Fim);

        ArquivoSaida saida(dir.filePath(QStringLiteral("SAIDA.REM")));
        QVERIFY(saida.abre());
        QVERIFY(saida.grava(Montador(kDetalhe)
                                .poe(kDetalhe.Nome, r.valor(kDetalhe.Nome))
                                .poe(kDetalhe.Vencimento, QDate(2026, 12, 31))));
        QVERIFY(saida.conclui());
        QCOMPARE(praxo::teste::ConteudoDoArquivo(dir.filePath(QStringLiteral("SAIDA.REM"))).mid(19, 4),
                 QByteArray("\x9F"
                            "DIA"));
    }

    // A shifted copy: the base's handles read and build its records at the
    // moved columns; a record longer than the base's when a field moves past it.
    void layoutDeslocado()
    {
        Falha falha;
        const auto copia = LayoutDeslocado::cria(kTexto30, {3, 10, 40}, &falha);
        QVERIFY(copia);
        QCOMPARE(copia->tamanho(), 44);
        QCOMPARE(&copia->base(), static_cast<const Layout *>(&kTexto30));
        const QString linha = QStringLiteral("  00007  ") + QStringLiteral("JOSE").leftJustified(20) +
                              QStringLiteral("DA SILVA").leftJustified(10) + QStringLiteral("00042");
        const Registro r(*copia, linha, 1);
        QCOMPARE(r.valor(kTexto30.Codigo), QStringLiteral("00007"));
        QCOMPARE(r.valor(kTexto30.Nome), QStringLiteral("JOSE                "));
        QCOMPARE(r.numero(kTexto30.Valor), qint64(42));
        Montador m(*copia);
        m.poe(kTexto30.Codigo, "00007").poe(kTexto30.Nome, "JOSE").poe(kTexto30.Valor, 42);
        QVERIFY(!m.falha());
        QCOMPARE(m.linha(),
                 QStringLiteral("  00007  ") + QStringLiteral("JOSE").leftJustified(30) + QStringLiteral("00042"));
        // The base is untouched.
        QCOMPARE(kTexto30.campos().at(1).inicio, 6);
        QCOMPARE(Registro(kTexto30, QStringLiteral("00007JOSE"), 1).valor(kTexto30.Nome), QStringLiteral("JOSE"));
        // A copy of a copy starts from the base.
        const auto outra = LayoutDeslocado::cria(*copia, {1, 6, 26});
        QVERIFY(outra);
        QCOMPARE(outra->tamanho(), 30);
    }

    void layoutDeslocadoRecusado()
    {
        Falha falha;
        QVERIFY(!LayoutDeslocado::cria(kTexto30, {1, 0, 26}, &falha));
        QCOMPARE(falha.campo, QStringLiteral("nome"));
        QVERIFY(!LayoutDeslocado::cria(kTexto30, {1, 6}, &falha));
        QVERIFY(falha.motivo.contains(QStringLiteral("2 colunas iniciais para 3 campos")));
    }

    // The file-format interface: name, filter, reading by its policy, faults told with its name.
    void interfaceDeFormato()
    {
        const Formato f(QStringLiteral("Arquivo de teste"), QStringLiteral("Teste (*.TXT) |*.TXT"),
                        kTexto30.politica());
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("T.TXT"));
        grava(caminho, "00001ANA\n");
        auto leitor = f.leitor(caminho);
        QVERIFY(leitor->abre());
        QCOMPARE(leitor->proxima(), LeitorArquivo::Lido::Linha);
        QCOMPARE(leitor->linha(), QStringLiteral("00001ANA"));
        QCOMPARE(f.descreve(Falha{3, QStringLiteral("nome"), QStringLiteral("contém caractere de controle.")}),
                 QStringLiteral("Arquivo de teste: Linha 3, nome: contém caractere de controle."));
        QCOMPARE(f.descreve(Falha{0, QString(), kTextoEmUtf8.arg(QStringLiteral("JOSÉ"), QStringLiteral("JOSÃ‰"))}),
                 QStringLiteral("Arquivo de teste: ") + MotivoEmUtf8("JOSÉ", "JOSÃ‰"));
        auto saida = f.saida(dir.filePath(QStringLiteral("S.TXT")));
        QVERIFY(saida->abre());
        Montador m(kTexto30);
        m.poe(kTexto30.Codigo, "1").poe(kTexto30.Nome, "ZÉ").poe(kTexto30.Valor, 5);
        QVERIFY(saida->grava(m));
        QVERIFY(saida->conclui());
        QCOMPARE(praxo::teste::ConteudoDoArquivo(dir.filePath(QStringLiteral("S.TXT"))),
                 QByteArray("1    Z\xC9                  00005\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstRegistro)
#include "tst_registro.moc"
