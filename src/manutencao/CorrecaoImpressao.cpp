/*
 * Rebuilds the list of a run on pre-printed forms and saves which forms really printed.
 * TitulosDaExecucao reads the run's titles again, and NossoNumeroCorrecao and VencimentoCorrecao
 * format the list's columns. GravaCorrecao writes every mark inside one dados::Transacao and reads
 * each title back. CorrigeImpressao sorts its results into marks whose number is another title's
 * and marks not written, builds the notice with AvisoCorrecao, and turns a thrown Erro into a
 * refusal. CorrigeAoFechar asks for confirmation before going the same way.
 */
#include "manutencao/CorrecaoImpressao.h"

#include "comum/Texto.h"
#include "dados/Base.h"

namespace praxo::manutencao {

// Each seu número is read on its own, and one that `le` no longer finds is dropped, so the list
// keeps the run's order minus the missing titles.
Desfecho<QList<titulos::Titulo>> TitulosDaExecucao(SeqCedente seqCedente, const QStringList &seuNumeros)
{
    using D = Desfecho<QList<titulos::Titulo>>;
    titulos::RepositorioTitulos repositorio;
    QList<titulos::Titulo> lista;
    lista.reserve(seuNumeros.size());
    for (const QString &seu : seuNumeros)
        if (std::optional<titulos::Titulo> t = repositorio.le(seqCedente, seu))
            lista << *t;
    // An empty `seuNumeros` also ends here, refused with the information icon.
    if (lista.isEmpty())
        return D::recusado(Recusa<SemCampo>{0,
                                            QStringLiteral("Não existem títulos para a consulta realizada."),
                                            SemCampo::Nenhum,
                                            Icone::Informacao,
                                            {},
                                            QStringLiteral("CobTalvo")});
    return D::feito(std::move(lista));
}

QString NossoNumeroCorrecao(const QString &armazenado)
{
    const QString n = armazenado.trimmed();
    // The size is tested on the text as stored and the digits on the trimmed text: "
    // 12345678901234" (15 characters with a leading blank) trims to 14 digits and comes back
    // "012345678901234".
    if ((armazenado.size() == 15 || armazenado.size() == 17) && SoAlgarismos(n))
        return n.rightJustified(15, u'0');
    // The 19-digit form splits before its last digit: "1234567890123456789" becomes
    // "123456789012345678-9".
    if (n.size() == 19 && SoAlgarismos(n))
        return n.left(18) + u'-' + n.right(1);
    return armazenado;
}

QString VencimentoCorrecao(const titulos::Titulo &t)
{
    // A title without an option is read as 0 and goes through the same switch. Any value other
    // than the two named cases shows "A Vista".
    switch (t.opcVcto.value_or(0)) {
    case titulos::kVencimento: return t.dtVcto.toString(QStringLiteral("dd/MM/yyyy"));
    case titulos::kContraApresentacao: return QStringLiteral("Contra Apr.");
    default: return QStringLiteral("A Vista");
    }
}

// Returns one TituloCorrigido per mark, in the marks' order, which CorrigeImpressao relies on to
// pair them by index. The commit comes only after the last mark, so an Erro thrown midway leaves
// before it.
QList<TituloCorrigido> GravaCorrecao(const QList<MarcaCorrecao> &marcas)
{
    titulos::RepositorioTitulos repositorio;
    QList<TituloCorrigido> corrigidos;
    corrigidos.reserve(marcas.size());
    dados::Transacao transacao(dados::base());
    for (const MarcaCorrecao &m : marcas) {
        TituloCorrigido c;
        if (!m.impresso) {
            // A mark of not printed saves through desfazImpressao, whose result alone sets
            // `gravado`.
            c.gravado = repositorio.desfazImpressao(m.titulo);
        } else if (m.titulo.nossoNumero.trimmed().isEmpty() && !m.nossoNumeroDaImpressao.trimmed().isEmpty()) {
            // Given back by an earlier save, and its form printed after all: the
            // title takes back the number its form carries, unless another title
            // was given that number since (two titles never share one).
            c.numeroDeOutro =
                repositorio.nossoNumeroEmUso(m.titulo.seqCedente, m.nossoNumeroDaImpressao, m.titulo.seuNumero);
            // When the number is in use, confirmaImpressao is not called: `gravado` stays false
            // and `numeroDeOutro` true, and CorrigeImpressao tests `numeroDeOutro` first so the
            // title is named only once.
            c.gravado = !c.numeroDeOutro && repositorio.confirmaImpressao(m.titulo, m.nossoNumeroDaImpressao);
        } else {
            // A title that still holds a number is confirmed with that same number.
            c.gravado = repositorio.confirmaImpressao(m.titulo, m.titulo.nossoNumero);
        }
        // Read back under the same lock: what the next save of this title
        // starts from is exactly what is stored, whoever wrote it.
        c.titulo = repositorio.le(m.titulo.seqCedente, m.titulo.seuNumero);
        corrigidos.append(c);
    }
    transacao.commit();
    return corrigidos;
}

QString AvisoCorrecao(const QList<titulos::Titulo> &alterados, const QList<MarcaCorrecao> &numerosDeOutros)
{
    const auto linha = [](const QString &seuNumero, const QString &nossoNumero) {
        return QStringLiteral("\rSeu número %1, nosso número %2")
            .arg(seuNumero.trimmed(), NossoNumeroCorrecao(nossoNumero));
    };
    // The success text stays only when `alterados` is empty. With only `numerosDeOutros`, the
    // notice is the success text followed by the second paragraph. Each title goes on its own line
    // after a "\r".
    QString texto = QStringLiteral("Titulos Atualizados com Sucesso.");
    if (!alterados.isEmpty()) {
        texto = QStringLiteral("Títulos atualizados, exceto estes, alterados ou excluídos por outra estação "
                               "enquanto a verificação estava aberta, que ficaram como ela os deixou:");
        for (const titulos::Titulo &t : alterados)
            texto += linha(t.seuNumero, t.nossoNumero);
    }
    if (!numerosDeOutros.isEmpty()) {
        texto += QStringLiteral("\rFicaram como NÃO IMPRESSO, para serem impressos de novo, estes títulos, cujo "
                                "nosso número, liberado numa gravação anterior, já é de outro título:");
        for (const MarcaCorrecao &m : numerosDeOutros)
            texto += linha(m.titulo.seuNumero, m.nossoNumeroDaImpressao);
    }
    return texto;
}

Desfecho<QList<TituloCorrigido>> CorrigeImpressao(const QList<MarcaCorrecao> &marcas)
{
    using D = Desfecho<QList<TituloCorrigido>>;
    try {
        QList<TituloCorrigido> corrigidos = GravaCorrecao(marcas);
        QList<titulos::Titulo> alterados;
        QList<MarcaCorrecao> numerosDeOutros;
        // Index i of `corrigidos` is the result of `marcas` at i, because GravaCorrecao appends
        // exactly one result per mark.
        for (qsizetype i = 0; i < corrigidos.size(); ++i) {
            if (corrigidos.at(i).numeroDeOutro)
                numerosDeOutros << marcas.at(i);
            else if (!corrigidos.at(i).gravado)
                alterados << marcas.at(i).titulo;
        }
        const QString aviso = AvisoCorrecao(alterados, numerosDeOutros);
        // Exclamation as soon as either list has a title, information only when every mark was
        // written.
        const bool tudo = alterados.isEmpty() && numerosDeOutros.isEmpty();
        return D::feito(std::move(corrigidos), {tudo ? Aviso::informacao(aviso) : Aviso::exclamacao(aviso)});
    } catch (const Erro &e) {
        return D::recusado(TextoErroNaoPrevisto(e.numero(), e.descricao()), SemCampo::Nenhum, IconeDaFalha(e));
    }
}

Desfecho<QList<TituloCorrigido>> CorrigeAoFechar(const QList<MarcaCorrecao> &marcas, const Respostas &respostas)
{
    // When the answer does not let the save go on, the refusal is built from the verdict and
    // nothing is written.
    if (const auto v = Veredito<SemCampo>::confirma(
            respostas, 1, QStringLiteral("Deseja Gravar atualizar o STATUS dos Títulos."), SemCampo::Nenhum);
        !v.segue())
        return Desfecho<QList<TituloCorrigido>>::doVeredito(v);
    return CorrigeImpressao(marcas);
}

} // namespace praxo::manutencao
