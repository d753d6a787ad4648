#include "impressao/ModelosGenericos.h"

#include "codbarras/CodBarras.h"
#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "impressao/Pagina.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace praxo::impressao {

namespace {

// The bar code: top-left corner, in millimetres.
constexpr double kCodigoX = 6;
constexpr double kCodigoY = 273;

// The bank's logo, 105 x 26 pixels at 96 to the inch.
constexpr double kLogoLargura = 105 * 25.4 / 96;
constexpr double kLogoAltura = 26 * 25.4 / 96;

// ---- the ficha, common to both models ----------------------------------------------------------

// From the cut rule to the bar-code row. The bank's logo of the ficha goes after
// the first rule, the "X" of the quantity/value row after the thirteenth.
constexpr Regra kRegrasFicha[] = {
    {1, 42, 92, 42, 7}, // cut rule between receipt and ficha
    {20, 43.5, 20, 46, 7},   {31, 43.5, 31, 46, 7},  {17, 49, 17, 50.5, 1},   {35, 49, 35, 50.5, 1},
    {40, 49, 40, 50.5, 1},   {45, 49, 45, 50.5, 1},  {2, 46, 92, 46, 7},      {2, 49, 92, 49, 1},
    {17, 50.5, 17, 52, 1},   {25, 50.5, 25, 52, 1},  {35, 50.5, 35, 52, 1},   {45, 50, 45, 52, 1},
    {2, 47.5, 92, 47.5, 1},  {2, 50.5, 92, 50.5, 1}, {2, 52, 70, 52, 7},      {70, 52, 92, 52, 1},
    {70, 53.5, 92, 53.5, 1}, {70, 55, 92, 55, 1},    {70, 56.5, 92, 56.5, 1}, {70, 58, 92, 58, 1},
    {2, 59.5, 92, 59.5, 7},  {2, 63.5, 92, 63.5, 7}, {70, 46, 70, 59.5, 7},
};
constexpr int kLogoFichaDepois = 1;
constexpr int kXDepois = 14;

constexpr Rotulo kRotulosFicha[] = {
    {47, 188, 12, "907-0"},
    {4, 195, 6, "Local de Pagamento"},
    {150, 195, 6, "Vencimento"},
    {4, 202, 6, "Cedente"},
    {150, 202, 6, "Agencia/Cod.Cedente"},
    {4, 208, 6, "Data do Documento"},
    {37, 208, 6, "Nº do Documento"},
    {75, 208, 6, "Espécie"},
    {85, 208, 6, "Aceite"},
    {96, 208, 6, "Data de Processamento"},
    {150, 208, 6, "Nosso Número"},
    {4, 214, 6, "Uso do Banco"},
    {37, 214, 6, "Carteira"},
    {53, 214, 6, "Moeda"},
    {75, 214, 6, "Quantidade"},
    {96, 214, 6, "Valor"},
    {150, 214, 6, "(=)Valor do Documento"},
    {4, 221, 6, "Instruções"},
    {150, 221, 6, "(-) Desconto/Abatimento"},
    {150, 227, 6, "(-) Outras Deduções"},
    {150, 234, 6, "(+) Mora/Multa"},
    {150, 240, 6, "(+) Outros Acréscimos"},
    {150, 247, 6, "(=) Valor Cobrado"},
    {4, 253, 6, "Sacado:"},
    {4, 266, 6, "Sacador/Avalista"},
};
// Beside the bar code; moved right when the bars would reach them.
constexpr Rotulo kRotulosRodape[] = {
    {140, 271, 6, "Ficha de Compensação"},
    {140, 274, 6, "Autenticação no verso"},
};

// ---- model 10's receipt --------------------------------------------------------------------------

constexpr Regra kRegrasRecibo10[] = {
    {1, 6, 92, 6, 5},    {1, 8, 92, 8, 5},    {1, 4, 1, 33, 5},    {92, 4, 92, 33, 5},  {50, 4, 50, 6, 5},
    {73, 4, 73, 6, 5},   {42, 6, 42, 8, 5},   {1, 33, 92, 33, 5},  {1, 33, 1, 39, 5},   {1, 39, 92, 39, 5},
    {92, 33, 92, 39, 5}, {1, 35, 92, 35, 5},  {1, 37, 92, 37, 5},  {20, 33, 20, 35, 5}, {35, 33, 35, 35, 5},
    {50, 33, 50, 35, 5}, {63, 33, 63, 35, 5}, {45, 35, 45, 37, 5}, {40, 37, 40, 39, 5}, {70, 37, 70, 39, 5},
};

constexpr Rotulo kRotulosRecibo10[] = {
    {3, 13, 9, "Recibo do Sacado"},
    {3, 17, 7, "Sacado"},
    {107, 17, 7, "Número do documento"},
    {155, 17, 7, "Vencimento"},
    {3, 26, 7, "CPF/CNPJ"},
    {90, 26, 7, "Telefone"},
    {3, 35, 7, "Mensagens/Informações"},
    {3, 141, 7, "Código do documento"},
    {43, 141, 7, "Espécie Doc."},
    {75, 141, 7, "Espécie"},
    {107, 141, 7, "Quantidade"},
    {134, 141, 7, "Valor do documento"},
    {3, 149, 7, "Agência/Código cedente"},
    {96, 149, 7, "Nosso número"},
    {3, 158, 7, "Sacador/Avalista"},
    {85, 158, 7, "Cedente/Sacador"},
    {149, 158, 7, "Telefone"},
    {150, 168, 7, "Autenticação mecânica"},
};

// ---- model 11's receipt --------------------------------------------------------------------------

constexpr Regra kRegrasRecibo11[] = {
    {1, 6, 92, 6, 5},    {1, 8, 92, 8, 5},       {1, 10, 92, 10, 5},    {1, 12, 92, 12, 5},  {1, 4, 1, 31, 5},
    {92, 4, 92, 30, 5},  {50, 4, 50, 6, 5},      {73, 4, 73, 6, 5},     {50, 6, 50, 8, 5},   {73, 6, 73, 8, 5},
    {63, 14, 92, 14, 5}, {63, 16, 92, 16, 5},    {63, 18, 92, 18, 5},   {63, 20, 92, 20, 5}, {63, 22, 92, 22, 5},
    {63, 24, 92, 24, 5}, {63, 26, 92, 26, 5},    {63, 28, 92, 28, 5},   {63, 8, 63, 10, 5},  {40, 10, 40, 12, 5},
    {50, 10, 50, 12, 5}, {63, 10, 63, 12, 5},    {1, 32, 60, 32, 5},    {60, 12, 60, 30, 5}, {1, 27, 1, 32, 5},
    {1, 30, 60, 30, 5},  {40, 30, 40, 32, 5},    {60, 30, 60, 32, 5},   {63, 12, 63, 30, 5}, {63, 30, 92, 30, 5},
    {1, 33, 1, 40.5, 5}, {1, 40.5, 92, 40.5, 5}, {92, 33, 92, 40.5, 5}, {1, 33, 92, 33, 5},
};

constexpr Rotulo kRotulosRecibo11[] = {
    {3, 13, 9, "Recibo do Sacado"},
    {3, 17, 7, "Cedente"},
    {3, 26, 7, "Sacado"},
    {3, 34, 7, "Endereço"},
    {3, 43, 7, "Município"},
    {134, 34, 7, "Bairro"},
    {3, 52, 7, "Mensagens/Informações"},
    {3, 128, 7, "Sacador/Avalista"},
    {85, 128, 7, "Telefone"},
    {106, 17, 7, "CPF/CNPJ"},
    {106, 26, 7, "CPF/CNPJ"},
    {155, 17, 7, "Telefone"},
    {155, 26, 7, "Número do documento"},
    {85, 43, 7, "Estado"},
    {106, 43, 7, "CEP"},
    {134, 43, 7, "Telefone"},
    {134, 52, 7, "Vencimento"},
    {134, 60, 7, "Agencia/Cod.Cedente"},
    {134, 69, 7, "Nosso Número"},
    {134, 78, 7, "(=)Valor do Documento"},
    {134, 86, 7, "(-)Desconto/Abatimento"},
    {134, 94, 7, "(-)Outras Deduções"},
    {134, 103, 7, "(+)Moral/Multa"},
    {134, 111, 7, "(+)Outros Acréscimos"},
    {134, 120, 7, "(=)Valor Cobrado"},
    {134, 172, 7, "Autenticação mecânica"},
};

// ---- the receipts' values ------------------------------------------------------------------------

// A value of the boleto at its place on a receipt, cut to `corte` characters (0: whole).
struct CampoRecibo {
    QString CamposBoleto::*valor;
    double x, y;
    int corte = 0;
};

// In Arial 8: the cedente, the bank's references and the document.
const CampoRecibo kRecibo10Cedente[] = {
    {&CamposBoleto::cedenteNome, 85, 161, 38}, {&CamposBoleto::cedenteFone, 157, 161},
    {&CamposBoleto::agenciaCodigo, 3, 152},    {&CamposBoleto::nossoNumeroTexto, 109, 152},
    {&CamposBoleto::numDoc, 107, 20},          {&CamposBoleto::especie, 58, 144},
    {&CamposBoleto::sacadoFone, 100, 29},
};
const CampoRecibo kRecibo11Cedente[] = {
    {&CamposBoleto::cedenteNome, 3, 20, 38}, {&CamposBoleto::cedenteFone, 155, 20},
    {&CamposBoleto::agenciaCodigo, 150, 63}, {&CamposBoleto::nossoNumeroTexto, 134, 72},
    {&CamposBoleto::numDoc, 155, 29},        {&CamposBoleto::sacadoEndereco, 3, 37, 33},
    {&CamposBoleto::sacadoBairro, 134, 37},  {&CamposBoleto::sacadoCep, 106, 46},
    {&CamposBoleto::sacadoCidade, 3, 46},    {&CamposBoleto::sacadoUF, 85, 46},
};
// After the due date (Arial 9 on model 10; on model 11 the 7 of its last messages):
// the value and the parties.
const CampoRecibo kRecibo10Partes[] = {
    {&CamposBoleto::valor, 153, 144},
    {&CamposBoleto::avalistaNome, 3, 161},
    {&CamposBoleto::sacadoNome, 3, 20},
    {&CamposBoleto::sacadoDocumento, 11, 29},
};
const CampoRecibo kRecibo11Partes[] = {
    {&CamposBoleto::valor, 150, 81},
    {&CamposBoleto::avalistaNome, 3, 131},
    {&CamposBoleto::sacadoNome, 3, 29},
    {&CamposBoleto::sacadoDocumento, 106, 29},
};

template <std::size_t N>
void campos(Pagina &pg, const CamposBoleto &c, const CampoRecibo (&tabela)[N])
{
    for (const CampoRecibo &f : tabela) {
        const QString &v = c.*f.valor;
        pg.texto(f.corte ? v.left(f.corte) : v, f.x, f.y);
    }
}

// Message lines, `passo` millimetres apart from `y` + `passo`, each cut to `corte`.
void mensagens(Pagina &pg, const QStringList &linhas, double y, double passo, int corte)
{
    for (const QString &m : linhas) {
        y += passo;
        pg.texto(m.left(corte), 3, y);
    }
}

// Page set-up and logos: the bank's logo at the top left; with a chosen logo,
// the bank's a millimetre higher and the chosen one at the right of the page.
void logos(Pagina &pg, const QImage &logoCedente)
{
    if (!logoCedente.isNull()) {
        DesenhaLogoBanco(pg.painter(), 1, 0);
        pg.figura(logoCedente, 188 - Pagina::larguraMm(logoCedente) * 190 / 210, 0);
    } else {
        DesenhaLogoBanco(pg.painter(), 1, 1);
    }
}

// The rules of the receipt, then those of the ficha with the bank's logo and the
// "X" of the quantity/value row, then every label.
void quadro(QPainter &painter, const QImage &logoCedente, const Regra *regras, const Regra *fimRegras,
            const Rotulo *rotulos, const Rotulo *fimRotulos)
{
    Pagina pg(painter);
    logos(pg, logoCedente);
    for (const Regra *r = regras; r != fimRegras; ++r)
        pg.regra(*r);
    int n = 0;
    for (const Regra &r : kRegrasFicha) {
        pg.regra(r);
        ++n;
        if (n == kLogoFichaDepois)
            DesenhaLogoBanco(painter, 2 * kCelulaX, 43.5 * kCelulaY);
        if (n == kXDepois)
            pg.rotulo("X", 45 * kCelulaX, 51.25 * kCelulaY, 9);
    }
    pg.rotulos(rotulos, fimRotulos);
    pg.rotulos(std::begin(kRotulosFicha), std::end(kRotulosFicha));

    // The two labels beside the bar code stand clear of the bars and their quiet zone.
    // 44 digits: the start (4 modules), 22 pairs of five wide and five narrow elements, the stop.
    constexpr int modulos = 4 + 22 * 2 * (2 * codbarras::kRazaoLarga + 3) + codbarras::kRazaoLarga + 2;
    const double fimCodigo = kCodigoX + modulos * codbarras::kEstreitaPrograma;
    const double minimo = fimCodigo + 10 * codbarras::kEstreitaPrograma;
    for (const Rotulo &r : kRotulosRodape)
        pg.rotulo(r.texto, std::max(r.x, std::ceil(minimo)), r.y, r.tamanho);
}

// The ficha's values, the same in both models.
bool ficha(Pagina &pg, const CamposBoleto &c, QString *erro)
{
    pg.texto(c.linhaDigitavel, 70, 187, 12);
    pg.tamanho(9);
    if (c.opcVcto == 1)
        pg.texto(c.vencimento, 175, 197);
    else
        pg.texto(c.vencimento, 157, 197);
    pg.texto(c.localPagamento, 4, 197);
    pg.texto(c.cedenteNome, 4, 204);
    pg.texto(c.agenciaCodigo, 160, 204);
    pg.texto(c.dataDoc, 4, 210);
    pg.texto(c.numDoc, 37, 210);
    pg.texto(c.especie, 75, 210);
    pg.texto(c.aceite, 85, 210);
    pg.texto(c.dataProc, 96, 210);
    pg.texto(c.nossoNumeroTexto, 160, 210);
    pg.texto(c.carteira, 37, 216);
    pg.texto(c.moeda, 53, 216);
    if (c.valorCentavos.positivo())
        pg.texto(Valor17(c.valorCentavos), 170, 216);

    // Instruction lines, each at its own place; a line not printed leaves its place empty.
    const Instrucoes &i = c.instrucoesFicha;
    const QString linhas[] = {i.desconto[0], i.desconto[1], i.desconto[2], i.multa,     i.juros,
                              i.abatimento,  i.prazo,       c.ficComp[0],  c.ficComp[1]};
    double y = 224;
    for (const QString &l : linhas) {
        pg.texto(l, 7, y);
        y += 3;
    }

    pg.tamanho(7);
    pg.texto(c.sacadoNome + QStringLiteral(" - ") + c.sacadoDocumento, 15, 253);
    pg.texto(c.sacadoEndereco + QStringLiteral(" - ") + c.sacadoBairro + QStringLiteral(" - ") + c.sacadoCidade + u'-' +
                 c.sacadoUF,
             15, 257);
    pg.texto(QStringLiteral("CEP :  ") + c.sacadoCep, 15, 261);
    pg.texto(c.avalistaNome + QStringLiteral("   ") + c.avalistaDocumento, 22, 266);

    return codbarras::ImprimeCodBar(pg.painter(), c.codigoBarras, QPointF(kCodigoX, kCodigoY),
                                    codbarras::kAlturaPrograma, codbarras::kEstreitaPrograma, erro);
}

} // namespace

void DesenhaLogoBanco(QPainter &painter, double xMm, double yMm)
{
    Pagina pg(painter);
    QPainter &p = pg.painter();
    const double k = pg.porMmX();       // device units per mm (square dots)
    const double px = kLogoAltura / 26; // one pixel of the 105 x 26 picture, in mm
    const auto r = [&](double x, double y, double w, double h) {
        return QRectF((xMm + x * px) * k, (yMm + y * px) * k, w * px * k, h * px * k);
    };
    const QColor azul(0x0b, 0x3d, 0x91);
    p.setPen(Qt::NoPen);
    QPainterPath quadrado;
    quadrado.addRoundedRect(r(1, 1, 24, 24), 3 * px * k, 3 * px * k);
    p.fillPath(quadrado, azul);
    p.fillRect(r(1, 17, 24, 4), QColor(0xf2, 0xb7, 0x05));
    p.fillRect(r(6, 5, 14, 3), Qt::white);
    p.fillRect(r(11.5, 5, 3, 16), Qt::white);
    QFont f(kFonteArial);
    f.setBold(true);
    f.setPixelSize(qRound(17 * px * k));
    p.setFont(f);
    p.setPen(azul);
    p.drawText(r(29, 0, kLogoLargura / px - 29, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TALVO"));
}

void DesenhaModelo10(QPainter &painter, const QImage &logoCedente)
{
    quadro(painter, logoCedente, std::begin(kRegrasRecibo10), std::end(kRegrasRecibo10), std::begin(kRotulosRecibo10),
           std::end(kRotulosRecibo10));
}

void DesenhaModelo11(QPainter &painter, const QImage &logoCedente)
{
    quadro(painter, logoCedente, std::begin(kRegrasRecibo11), std::end(kRegrasRecibo11), std::begin(kRotulosRecibo11),
           std::end(kRotulosRecibo11));
}

bool ImprimeModelo10(QPainter &painter, const CamposBoleto &c, const QStringList &a10, QString *erro)
{
    Pagina pg(painter);
    pg.tamanho(8);
    campos(pg, c, kRecibo10Cedente);
    pg.tamanho(7);
    mensagens(pg, a10, 37, 3, 70);
    pg.tamanho(9);
    pg.texto(c.vencimento, c.opcVcto == 1 || c.opcVcto == 2 ? 165 : 155, 20);
    campos(pg, c, kRecibo10Partes);
    return ficha(pg, c, erro);
}

bool ImprimeModelo11(QPainter &painter, const CamposBoleto &c, const QStringList &a11, const QStringList &b11,
                     QString *erro)
{
    Pagina pg(painter);
    pg.tamanho(8);
    campos(pg, c, kRecibo11Cedente);
    if (!c.descontoCentavos.zero())
        pg.texto(Valor17(c.descontoCentavos), 150, 89);
    if (!c.multaCentavos.zero())
        pg.texto(Valor17(c.multaCentavos), 150, 106);
    pg.tamanho(6);
    mensagens(pg, a11, 52, 4, 45);
    pg.tamanho(7);
    mensagens(pg, b11, 137, 3, 45);
    pg.texto(c.vencimento, c.opcVcto == 1 ? 154 : 134, 55);
    campos(pg, c, kRecibo11Partes);
    return ficha(pg, c, erro);
}

} // namespace praxo::impressao
