/*
 * Hands out nosso números per cedente as 15-digit strings, skipping any number a title of that
 * cedente already carries. ProximoNossoNumero reads the parameter row and writes the new last
 * number back at each call. NumeradorNossoNumero reads each cedente's row once, goes on from its
 * own count and writes every changed sequence only in conclui. Both write through
 * TrocaUltimoNossoNumero against the text they read.
 */
#include "shared/NossoNumero.h"

#include "cedentes/RepositorioCedentes.h"
#include "shared/CedenteTrabalho.h"
#include "shared/Erro.h"
#include "titulos/RepositorioTitulos.h"

#include <QHash>

namespace praxo {

namespace {
constexpr double kTipoIncompativel = 13;

// 42 gives "000000000000042".
QString quinzeDigitos(long long n) { return QStringLiteral("%1").arg(n, 15, 10, QChar(u'0')); }
} // namespace

QString ProximoNossoNumero(long long seqCedente)
{
    const auto parametros = cedentes::LeParametros(seqCedente);
    if (!parametros)
        throw Erro(erros::EntradaAposFimDoArquivo,
                   QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));

    const QString ultimo = parametros->ultNossoNumero;
    const QString texto = ultimo.trimmed();
    // At most 18 digits and nothing but digits, so toLongLong cannot overflow; a blank, a sign or
    // an inner space is rejected.
    bool ok = !texto.isEmpty() && texto.size() <= 18;
    for (QChar c : texto)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw Erro(kTipoIncompativel,
                   QStringLiteral("O último nosso número dos parâmetros do cedente (\"%1\") não é um número.")
                       .arg(texto));

    // A last number of 41 with titles carrying 42 and 43 gives 44.
    long long candidato = texto.toLongLong() + 1;
    titulos::RepositorioTitulos titulos;
    for (;;) {
        // Checked before each lookup, so a last number of 999999999999999 fails at once.
        if (candidato > kMaiorNossoNumero)
            throw Erro(erros::Overflow,
                       QStringLiteral("O próximo nosso número do cedente passaria de 15 dígitos. "
                                      "Nenhum número foi reservado."));
        if (!titulos.existeNossoNumero(seqCedente, quinzeDigitos(candidato)))
            break;
        ++candidato;
    }

    const QString numero = quinzeDigitos(candidato);
    // Written only over the number read: no number is handed out twice.
    if (!cedentes::TrocaUltimoNossoNumero(seqCedente, ultimo, numero))
        throw Erro(erros::EntradaAposFimDoArquivo,
                   QStringLiteral("O último nosso número do cedente mudou durante a reserva. Nenhum número foi reservado."));
    return numero;
}

// One title repository for the numerator's life, and one sequence per cedente keyed by its seq.
struct NumeradorNossoNumero::Dados {
    titulos::RepositorioTitulos titulos;
    struct Sequencia {
        QString lido;          // the last number as the parameters held it
        long long ultimo = 0;  // the last number given
        bool mudou = false;
    };
    QHash<long long, Sequencia> sequencias;
};

NumeradorNossoNumero::NumeradorNossoNumero() : d(std::make_unique<Dados>()) {}
NumeradorNossoNumero::~NumeradorNossoNumero() = default;

// Only the first call for a cedente reads and checks its parameter row. Later calls go on from the
// cached last number, so one numerator never hands out the same number twice, and nothing is
// written until conclui.
QString NumeradorNossoNumero::proximo(long long seqCedente)
{
    auto s = d->sequencias.find(seqCedente);
    if (s == d->sequencias.end()) {
        const auto parametros = cedentes::LeParametros(seqCedente);
        if (!parametros)
            throw Erro(erros::EntradaAposFimDoArquivo,
                       QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
        const QString texto = parametros->ultNossoNumero.trimmed();
        bool ok = !texto.isEmpty() && texto.size() <= 18;
        for (QChar c : texto)
            ok = ok && c >= u'0' && c <= u'9';
        if (!ok)
            throw Erro(kTipoIncompativel,
                       QStringLiteral("O último nosso número dos parâmetros do cedente (\"%1\") não é um número.")
                           .arg(texto));
        // The untrimmed text is kept because conclui compares it with the stored value.
        s = d->sequencias.insert(seqCedente, {parametros->ultNossoNumero, texto.toLongLong(), false});
    }
    long long candidato = s->ultimo + 1;
    for (;;) {
        if (candidato > kMaiorNossoNumero)
            throw Erro(erros::Overflow,
                       QStringLiteral("O próximo nosso número do cedente passaria de 15 dígitos. "
                                      "Nenhum número foi reservado."));
        if (!d->titulos.existeNossoNumero(seqCedente, quinzeDigitos(candidato)))
            break;
        ++candidato;
    }
    s->ultimo = candidato;
    s->mudou = true;
    return quinzeDigitos(candidato);
}

void NumeradorNossoNumero::conclui()
{
    for (auto s = d->sequencias.begin(); s != d->sequencias.end(); ++s) {
        if (!s->mudou)
            continue;
        // Sequences are visited in hash order; when a swap fails, those already written stay
        // written and the rest keep their pending numbers.
        if (!cedentes::TrocaUltimoNossoNumero(s.key(), s->lido, quinzeDigitos(s->ultimo)))
            throw Erro(erros::EntradaAposFimDoArquivo,
                       QStringLiteral("O último nosso número do cedente mudou durante a reserva. "
                                      "Nenhum número foi reservado."));
        // The new text becomes the compared value, so a later conclui builds on this write, and
        // clearing mudou keeps an unchanged sequence from being written again.
        s->lido = quinzeDigitos(s->ultimo);
        s->mudou = false;
    }
}

QString ProximoNossoNumero()
{
    const auto &parametros = cedenteTrabalho().parametros();
    if (!parametros)
        throw Erro(erros::EntradaAposFimDoArquivo,
                   QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
    return ProximoNossoNumero(parametros->seq);
}

} // namespace praxo
