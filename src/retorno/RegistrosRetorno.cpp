#include "retorno/RegistrosRetorno.h"

#include "remessa/RegistrosRemessa.h"

namespace praxo::retorno {

using registro::Campo;
using registro::Layout;
using registro::Tipo;
using namespace registro::tipos;

namespace {

// A field that may be all blanks: no value.
Campo vazio(Campo c)
{
    c.brancosPermitidos = true;
    return c;
}

// A date field that may hold zeros or blanks: no date.
Campo semData(const char *nome, int inicio)
{
    Campo c{nome, inicio, 8, D};
    c.zerosPermitidos = true;
    c.brancosPermitidos = true;
    return c;
}

// The fields of segment T around its nosso número.
std::vector<Campo> segmentoT(std::initializer_list<Campo> nossoNumero)
{
    std::vector<Campo> campos = remessa::QuadroDetalhe("T", {
        {"BancoSacados", 30, 6, N}, {"SeuNumero", 59, 11, A}, {"Vencimento", 74, 8, N}, {"Valor", 82, 15, N},
        {"BancoAgencia", 97, 9, A}, {"TipoInscricao", 133, 1, A}, vazio({"Inscricao", 134, 15, N}),
        {"NomeSacado", 149, 40, A}, {"Tarifa", 199, 15, N}, {"Canal", 214, 2, A}, {"Forma", 216, 2, A},
        {"Float", 218, 2, A},
    });
    campos.insert(campos.end(), nossoNumero);
    return campos;
}

} // namespace

const Layout &HeaderArquivo()
{
    static const Layout l(QStringLiteral("Header de arquivo"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, N}, {"Registro", 8, 1, F, "0"},
        {"Agencia", 54, 5, N}, {"Cedente", 59, 6, N}, {"TipoArquivo", 143, 1, A},
        {"DataArquivo", 144, 8, D}, {"HoraArquivo", 152, 6, N}, {"NumeroRetorno", 158, 6, N},
        {"RetPre", 192, 7, A},
    });
    return l;
}

const Layout &HeaderLote()
{
    static const Layout l(QStringLiteral("Header de lote"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, N}, {"Registro", 8, 1, F, "1"}, {"Cedente", 60, 6, N},
    });
    return l;
}

const Layout &TrailerLote()
{
    static const Layout l(QStringLiteral("Trailer de lote"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, N}, {"Registro", 8, 1, F, "5"},
    });
    return l;
}

const Layout &TrailerArquivo()
{
    static const Layout l(QStringLiteral("Trailer de arquivo"), {
        {"Banco", 1, 3, F, "907"}, {"Lote", 4, 4, N}, {"Registro", 8, 1, F, "9"},
    });
    return l;
}

const Layout &SegmentoT()
{
    static const Layout l(QStringLiteral("Segmento T"), segmentoT({
        {"Brancos", 38, 2, F, ""}, vazio({"Carteira", 40, 1, N}), vazio({"Emissor", 41, 1, N}),
        vazio({"NossoNumero", 42, 15, N}),
    }));
    return l;
}

const Layout &SegmentoTAntigo()
{
    static const Layout l(QStringLiteral("Segmento T"), segmentoT({
        {"NossoNumero", 39, 18, N}, {"DV", 57, 1, A},
    }));
    return l;
}

const Layout &LayoutSegmentoT(const QString &linha)
{
    return linha.mid(37, 2).trimmed().isEmpty() ? SegmentoT() : SegmentoTAntigo();
}

const Layout &SegmentoU()
{
    static const Layout l(QStringLiteral("Segmento U"), remessa::QuadroDetalhe("U", {
        {"Acrescimos", 18, 15, N}, {"Desconto", 33, 15, N}, {"Abatimento", 48, 15, N}, {"IOF", 63, 15, N},
        {"ValorPago", 78, 15, N}, {"ValorCreditado", 93, 15, N}, semData("DataOcorrencia", 138),
        semData("DataCredito", 146), semData("DataTarifa", 158), {"CodigoSacado", 166, 15, N},
    }));
    return l;
}

const Layout &SegmentoW()
{
    static const Layout l(QStringLiteral("Segmento W"), {
        {"Registro", 8, 1, A}, {"Segmento", 14, 1, A}, {"Rejeicao", 29, 2, A},
    });
    return l;
}

} // namespace praxo::retorno
