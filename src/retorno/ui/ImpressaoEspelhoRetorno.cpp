#include "retorno/ui/ImpressaoEspelhoRetorno.h"

#include "comum/Sistema.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/MolduraRelatorio.h"
#include "comum/ui/MsgBox.h"
#include "retorno/EspelhoRetorno.h"

#include <QPrinter>

namespace praxo::retorno::ui {

namespace {

// Line 1 of an entry: columns 1 to 8; line 2: the trade name and columns 9 to 14.
struct Posicao {
    int coluna; // 0 = column 1 of the mirror
    int x;
    // Padded on the left to 15 characters.
    bool direita;    // right-aligned in 15 characters
    int corte = 0;   // its first characters only (0: all)
    int largura = 0; // printed narrower when longer than this (0: as long as it is)
};
// The occurrence's description ends before the paid amount's column.
constexpr Posicao kLinha1[] = {{0, 2, false},
                               {1, 18, false},
                               {2, 30, false},
                               {3, 53, false},
                               {4, 68, true},
                               {5, 86, false},
                               {6, 99, false, 0, 117 - 99 - 1},
                               {7, 117, true}};
// Column kColunaSacado is cut to 15 characters and column 12 to 22, so each ends before the next
// position: 2+15 is below 30, and 30+22 is below 53.
constexpr Posicao kLinha2[] = {{retorno::kColunaSacado, 2, false, 15},
                               {12, 30, false, 22},
                               {8, 53, false},
                               {9, 68, true},
                               {10, 86, false},
                               {13, 99, false},
                               {11, 117, true}};

void rotulos(Impressor &imp)
{
    // The label positions match the x positions of the entry tables.
    static const std::pair<int, const char *> linha8[] = {
        {2, "Seu Número"},    {18, "Bco./Agên."}, {30, "Nosso Número"}, {53, "Vencimento"},
        {68, "Valor Título"}, {86, "Dt.Ocor."},   {99, "Ocorrência"},   {117, "Vl. Pgto/Tarifa"}};
    static const std::pair<int, const char *> linha9[] = {
        {2, "Sacado"}, {30, "Canal/Forma Pgto."}, {53, "Dt. Crédito"}, {68, "Vl Crédito"}, {86, "Dt. Débito"},
        {99, "Float"}, {117, "Vl. Débito"}};
    imp.negrito(true);
    for (const auto &[x, texto] : linha8)
        imp.ImprimeTexto(QString::fromUtf8(texto), x, 8);
    for (const auto &[x, texto] : linha9)
        imp.ImprimeTexto(QString::fromUtf8(texto), x, 9);
    imp.negrito(false);
}

template <std::size_t N>
void linha(Impressor &imp, const Relatorio &r, qsizetype entrada, const Posicao (&posicoes)[N], int y)
{
    for (const Posicao &p : posicoes) {
        QString texto = r.linhas.celula(entrada, p.coluna);
        if (p.corte > 0)
            texto = texto.left(p.corte);
        // Padding comes before the empty check, so an empty right-aligned cell becomes 15 spaces
        // and is still printed; only empty left-aligned cells are skipped.
        if (p.direita)
            texto = QStringLiteral("%1").arg(texto, 15);
        if (texto.isEmpty())
            continue;
        if (p.largura > 0)
            imp.ImprimeTextoNaLargura(texto, p.x, y, p.largura);
        else
            imp.ImprimeTexto(texto, p.x, y);
    }
}

} // namespace

bool ImprimeEspelhoRetorno(const Relatorio &espelho)
{
    auto printer = AbreImpressora(espelho.titulo, QPageLayout::Landscape);
    if (!printer)
        return false;
    // The orientation is set again on the printer once it is open, with 5 mm margins.
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);

    ConfiguracaoRelatorio cfg;
    cfg.gRetrato = false;
    cfg.gMoldura = true;
    cfg.gSubTitulo1 = espelho.subTitulo1;
    cfg.gSubTitulo2 = espelho.subTitulo2;
    const MolduraRelatorio moldura(cfg);
    const QDateTime agora = Agora();
    ConteudoRelatorio cabecalho;
    cabecalho.data = agora.toString(QStringLiteral("dd/MM/yyyy"));
    cabecalho.hora = agora.toString(QStringLiteral("HH:mm:ss"));
    cabecalho.titulo = espelho.titulo;
    cabecalho.logo = LogoRelatorio();
    const qsizetype entradas = espelho.linhas.size();
    const long long paginas = retorno::PaginasEspelhoRetorno(entradas);
    {
        Impressor imp(*printer);
        // Starting at 41 makes the first entry open page 1 with its heading.
        int y = 41;
        long long pagina = 0;
        for (qsizetype e = 0; e < entradas; ++e) {
            if (y > 40) {
                if (++pagina > 1)
                    imp.novaPagina();
                imp.fonte(QStringLiteral("Courier New"), 10);
                moldura.cabecalho(imp, cabecalho, pagina, paginas);
                rotulos(imp);
                y = 11;
            }
            linha(imp, espelho, e, kLinha1, y++);
            linha(imp, espelho, e, kLinha2, y++);
        }
        MsgInfo(QStringLiteral("Relatório Impresso."));
        imp.termina();
    }
    // False only when no printer opened. An empty report still opens the printer, but prints no
    // heading and no page.
    return true;
}

} // namespace praxo::retorno::ui
