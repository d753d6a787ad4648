/*
 * Reads and writes the "|"-separated status lines of the zip work. Parte cuts out one field,
 * numeroDoCampo turns a field into a clamped 16-bit number, and CodigoAcao and PercentualAcao
 * apply it to fields 2 and 7. NomeAcao names a code, and FalhouPeloStatus judges a run by that
 * name. LinhaStatus builds lines in the same seven-field layout, so its output reads back through
 * these functions.
 */
#include "copia/StatusZip.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace praxo::copia {

QString Parte(const QString &texto, const QString &separador, int n)
{
    if (n < 1 || separador.isEmpty())
        return {};
    // For "a|b", the text "a|b|" splits to ["a","b",""], so n of 1 or 2 gives a field, while n of
    // 3 lands on the tail and gives "".
    const QStringList campos = (texto + separador).split(separador);
    // The text plus one separator splits into its fields and an empty tail.
    return n < campos.size() ? campos.at(n - 1) : QString();
}

namespace {

qint16 numeroDoCampo(const QString &campo)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = numero.match(campo);
    if (!m.hasMatch())
        return 0;
    // nearbyint rounds by the current mode, a half to the even neighbour.
    const double v = std::nearbyint(m.captured(1).toDouble());
    // A field of "40000" gives 32767 and "-40000" gives -32768, rather than a wrapped value.
    if (v > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(v);
}

const QString kSeparador = QStringLiteral("|");

} // namespace

qint16 CodigoAcao(const QString &linha) { return numeroDoCampo(Parte(linha, kSeparador, 2)); }

qint16 PercentualAcao(const QString &linha) { return numeroDoCampo(Parte(linha, kSeparador, 7)); }

QString NomeAcao(qint32 codigo)
{
    static const char *const nomes[] = {"Procurando",    "Comentário", "Compactando", "Compactado", "Descompactando",
                                        "Descompactado", "Testando",   "Testado",     "Excluindo",  "Excluído",
                                        "Troca Disco",   "Visualizar", "Erro",        "Aviso",      "Sobrescrever",
                                        "Copiando",      "Copiado"};
    // The 17 names sit at index code minus 10: 12 is index 2, "Compactando", and 22 is index 12,
    // "Erro".
    if (codigo >= 10 && codigo <= 26)
        return QString::fromUtf8(nomes[codigo - 10]);
    if (codigo == 255)
        return QStringLiteral("Abortando");
    return QStringLiteral("-=Desconhecido=-");
}

QString LinhaStatus(int codigo, const QString &arquivo, const QString &archive, int percentual,
                    const QString &descricao)
{
    // A free text keeps the line one line, of its seven fields.
    const auto livre = [](QString t) { return t.replace(u'|', u'/').replace(u'\n', u' ').replace(u'\r', u' '); };
    return QStringList{QStringLiteral("zip"), QString::number(codigo),    livre(arquivo), livre(archive), QString(),
                       livre(descricao),      QString::number(percentual)}
        .join(kSeparador);
}

bool FalhouPeloStatus(const QString &ultimaLinha)
{
    // Of all the names, only that of code 22 contains "Erro". An empty or unknown line reads as
    // code 0, whose name is "-=Desconhecido=-", so it counts as no failure.
    return NomeAcao(CodigoAcao(ultimaLinha)).contains(QLatin1String("Erro"), Qt::CaseInsensitive);
}

} // namespace praxo::copia
