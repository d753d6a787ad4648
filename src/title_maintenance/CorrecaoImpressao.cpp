/*
 * Supports correcting the printed state of a run's titles: it reads the titles by seu número,
 * formats their nosso número and due date for showing, and stores what the clerk marked. Reads and
 * writes go through the titles repository, and GravaCorrecao applies every mark inside one
 * transaction.
 */
#include "title_maintenance/CorrecaoImpressao.h"

#include "shared/Banco.h"
#include "shared/Texto.h"

namespace praxo::manutencao {

QList<titulos::Titulo> TitulosDaExecucao(qint64 seqCedente, const QStringList &seuNumeros)
{
    titulos::RepositorioTitulos repositorio;
    QList<titulos::Titulo> lista;
    lista.reserve(seuNumeros.size());
    // A seu número with no stored title is skipped, so the list can be shorter than the input.
    for (const QString &seu : seuNumeros)
        if (std::optional<titulos::Titulo> t = repositorio.le(seqCedente, seu))
            lista << *t;
    return lista;
}

QString NossoNumeroCorrecao(const QString &armazenado)
{
    const QString n = armazenado.trimmed();
    // The length is taken before trimming. For example, "1234567890123  " has 15 characters and
    // trims to 13 digits, which gives "001234567890123".
    if ((armazenado.size() == 15 || armazenado.size() == 17) && SoAlgarismos(n))
        return n.rightJustified(15, u'0');
    // A 19-digit number gets its last digit split off, so "1234567890123456789" becomes
    // "123456789012345678-9".
    if (n.size() == 19 && SoAlgarismos(n))
        return n.left(18) + u'-' + n.right(1);
    return armazenado;
}

QString VencimentoCorrecao(const titulos::Titulo &t)
{
    // A missing option is read as 0. Any value other than the two named constants shows "A Vista".
    switch (t.opcVcto.value_or(0)) {
    case titulos::kVencimento: return t.dtVcto.toString(QStringLiteral("dd/MM/yyyy"));
    case titulos::kContraApresentacao: return QStringLiteral("Contra Apr.");
    default: return QStringLiteral("A Vista");
    }
}

void GravaCorrecao(qint64 seqCedente, const QList<MarcaCorrecao> &marcas)
{
    titulos::RepositorioTitulos repositorio;
    db::Transacao transacao(db::banco());
    for (const MarcaCorrecao &m : marcas) {
        if (m.impresso)
            repositorio.confirmaImpressao(seqCedente, m.seuNumero, m.semRegistro);
        else
            repositorio.desfazImpressao(seqCedente, m.seuNumero);
    }
    // This is reached only after every mark was applied. An exception from the repository skips
    // the commit.
    transacao.commit();
}

} // namespace praxo::manutencao
