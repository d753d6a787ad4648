#include "impressao/ReservaImpressao.h"

#include "cedentes/RepositorioCedentes.h"
#include "dados/Base.h"
#include "impressao/CamposBoleto.h"
#include "titulos/NossoNumero.h"

namespace praxo::impressao {

TituloReservado ReservaNossoNumero(const TituloImpressao &t, bool reimpressao, titulos::RepositorioTitulos &repositorio)
{
    TituloReservado r{t, t.titulo, {}, false};
    if (reimpressao || t.titulo.temNossoNumero()) {
        NossoNumeroDaImpressao(t.titulo, reimpressao); // refuses a reprint without a number
        return r;
    }
    const QString numero = titulos::ProximoNossoNumero(t.titulo.seqCedente, &r.contadorAntes);
    if (!repositorio.trocaNossoNumero(t.titulo, numero))
        throw Erro(0, QStringLiteral("o título foi alterado ou excluído por outra estação depois de selecionado; "
                                     "selecione-o de novo."));
    r.impressao.titulo.nossoNumero = numero;
    r.sorteado = true;
    return r;
}

QString MarcaReservadoImpresso(const TituloReservado &t, const QString &nossoNumero,
                               titulos::RepositorioTitulos &repositorio)
{
    const titulos::Titulo &titulo = t.impressao.titulo;
    if (repositorio.marcaImpresso(titulo, nossoNumero))
        return {};
    if (!repositorio.existe(titulo.seqCedente, titulo.seuNumero))
        return QStringLiteral("o boleto foi impresso, mas o título não foi encontrado para ser marcado como impresso.");
    return QStringLiteral("o boleto foi impresso, mas o título foi alterado por outra estação durante a impressão "
                          "e não foi marcado como impresso.");
}

QString DevolveReservas(qint64 seqCedente, const QList<TituloReservado> &titulos,
                        titulos::RepositorioTitulos &repositorio)
{
    const QString falha = SemFalha([&] {
        dados::Transacao transacao(dados::base());
        // Each title only where it still holds the number reserved for it: a
        // title changed meanwhile keeps what the other workstation gave it.
        for (const TituloReservado &t : titulos)
            if (t.sorteado)
                repositorio.trocaNossoNumero(t.impressao.titulo, t.selecionado.nossoNumero);
        // The cedente's sequence steps back, the last number first, each step
        // only while that number is still the last one drawn: a number drawn
        // later elsewhere keeps every number before it out of use.
        for (auto t = titulos.crbegin(); t != titulos.crend(); ++t)
            if (t->sorteado &&
                !cedentes::TrocaUltimoNossoNumero(seqCedente, t->impressao.titulo.nossoNumero, t->contadorAntes))
                break;
        transacao.commit();
    });
    return falha.isEmpty() ? QString()
                           : QStringLiteral(" Os nossos números reservados ficaram com os títulos: %1").arg(falha);
}

} // namespace praxo::impressao
