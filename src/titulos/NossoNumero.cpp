/*
 * Hands out each cedente's nosso números, starting from the last number in its parameter row and
 * skipping numbers that a title of the same cedente already holds. ultimoDosParametros reads and
 * checks that number, and primeiroLivre walks up to the first free one. The result is written back
 * through TrocaUltimoNossoNumero only over the value read, so a concurrent change throws instead
 * of giving a number twice. The three-argument ProximoNossoNumero tries the run's own last number
 * first, and NumeradorNossoNumero keeps each cedente's number in memory until conclui().
 */
#include "titulos/NossoNumero.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "titulos/RepositorioTitulos.h"

#include <QHash>
#include <utility>

namespace praxo::titulos {

namespace {
constexpr double kTipoIncompativel = 13;

QString quinzeDigitos(long long n) { return QStringLiteral("%1").arg(n, 15, 10, QChar(u'0')); }

// The cedente's last nosso número as its parameters hold it (`*guardado`, untrimmed) and
// its value; a cedente without parameters, or a number that is not one, throws.
long long ultimoDosParametros(SeqCedente seqCedente, QString *guardado)
{
    const auto parametros = cedentes::LeParametros(seqCedente);
    if (!parametros)
        throw Erro(comum::EntradaAposFimDoArquivo, QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
    *guardado = parametros->ultNossoNumero;
    const QString texto = guardado->trimmed();
    // The 18-digit cap keeps toLongLong within long long. A 16- to 18-digit number passes here and
    // is stopped by primeiroLivre once one is added.
    if (!SoAlgarismos(texto) || texto.size() > 18)
        throw Erro(
            kTipoIncompativel,
            QStringLiteral("O último nosso número dos parâmetros do cedente (\"%1\") não é um número.").arg(texto));
    return texto.toLongLong();
}

// The first number from `candidato` on that no title of the cedente holds; past 15
// digits, nothing is reserved (throws).
long long primeiroLivre(titulos::RepositorioTitulos &titulos, SeqCedente seqCedente, long long candidato)
{
    // Each candidate costs one lookup. The 15-digit cap is checked before the lookup, so an
    // overflowing candidate is never queried.
    for (;; ++candidato) {
        if (candidato > kMaiorNossoNumero)
            throw Erro(comum::Overflow, QStringLiteral("O próximo nosso número do cedente passaria de 15 dígitos. "
                                                       "Nenhum número foi reservado."));
        if (!titulos.existeNossoNumero(seqCedente, quinzeDigitos(candidato)))
            return candidato;
    }
}
} // namespace

QString NossoNumeroArmazenado(const QString &texto)
{
    const QString t = texto.trimmed();
    // A 19-character text keeps its form only with 18 digits and an ASCII letter or digit last.
    // Any other length past 15, or any non-digit, gives "".
    if (t.size() == 19 && SoAlgarismos(QStringView(t).left(18)) && t.at(18).isLetterOrNumber() &&
        t.at(18).unicode() < 128)
        return t;
    if (t.size() > 15 || !SoAlgarismos(t))
        return {};
    // Example: " 501 " trims to "501" and pads to "000000000000501".
    return t.rightJustified(15, u'0');
}

QString ProximoNossoNumero(SeqCedente seqCedente, QString *anterior)
{
    QString ultimo;
    titulos::RepositorioTitulos titulos;
    const QString numero =
        quinzeDigitos(primeiroLivre(titulos, seqCedente, ultimoDosParametros(seqCedente, &ultimo) + 1));
    // Written only over the number read: no number is handed out twice.
    if (!cedentes::TrocaUltimoNossoNumero(seqCedente, ultimo, numero))
        throw Erro(
            comum::EntradaAposFimDoArquivo,
            QStringLiteral("O último nosso número do cedente mudou durante a reserva. Nenhum número foi reservado."));
    if (anterior)
        *anterior = ultimo;
    return numero;
}

QString ProximoNossoNumero(SeqCedente seqCedente, QString *anterior, QString *visto)
{
    if (!visto)
        return ProximoNossoNumero(seqCedente, anterior);
    // An empty `*visto`, meaning no draw yet in the run, skips straight to the full read below.
    if (!visto->isEmpty()) {
        titulos::RepositorioTitulos titulos;
        QString numero;
        try {
            numero = quinzeDigitos(primeiroLivre(titulos, seqCedente, visto->toLongLong() + 1));
        } catch (const Erro &) {
            numero.clear(); // past 15 digits from what the run saw: the stored number decides
        }
        // A failed swap means the stored number differs from `*visto`, so the code falls through
        // and reads the parameter row afresh.
        if (!numero.isEmpty() && cedentes::TrocaUltimoNossoNumero(seqCedente, *visto, numero)) {
            if (anterior)
                *anterior = *visto;
            *visto = numero;
            return numero;
        }
    }
    QString antes;
    const QString numero = ProximoNossoNumero(seqCedente, &antes);
    if (anterior)
        *anterior = antes;
    *visto = numero;
    return numero;
}

struct NumeradorNossoNumero::Dados {
    titulos::RepositorioTitulos titulos;
    struct Sequencia {
        QString lido;         // the last number as the parameters held it
        long long ultimo = 0; // the last number given
        bool mudou = false;
    };
    QHash<SeqCedente, Sequencia> sequencias;
};

NumeradorNossoNumero::NumeradorNossoNumero() : d(std::make_unique<Dados>()) {}
NumeradorNossoNumero::~NumeradorNossoNumero() = default;

QString NumeradorNossoNumero::proximo(SeqCedente seqCedente)
{
    // A cedente's first number reads its row once. Later calls go on from `ultimo` in memory, so
    // the numbers of one batch follow each other without rereading.
    auto s = d->sequencias.find(seqCedente);
    if (s == d->sequencias.end()) {
        QString lido;
        const long long ultimo = ultimoDosParametros(seqCedente, &lido);
        s = d->sequencias.insert(seqCedente, {lido, ultimo, false});
    }
    s->ultimo = primeiroLivre(d->titulos, seqCedente, s->ultimo + 1);
    s->mudou = true;
    return quinzeDigitos(s->ultimo);
}

void NumeradorNossoNumero::conclui()
{
    for (auto s = d->sequencias.begin(); s != d->sequencias.end(); ++s) {
        if (!s->mudou)
            continue;
        if (!cedentes::TrocaUltimoNossoNumero(s.key(), s->lido, quinzeDigitos(s->ultimo)))
            throw Erro(comum::EntradaAposFimDoArquivo,
                       QStringLiteral("O último nosso número do cedente mudou durante a reserva. "
                                      "Nenhum número foi reservado."));
        // Updating `lido` lets a later conclui() in the same batch swap against the value this one
        // wrote.
        s->lido = quinzeDigitos(s->ultimo);
        s->mudou = false;
    }
}

} // namespace praxo::titulos
