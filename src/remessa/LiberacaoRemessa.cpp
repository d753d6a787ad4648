#include "remessa/LiberacaoRemessa.h"

#include "comum/Erro.h"
#include "dados/Atividade.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::remessa {

namespace {
constexpr double kTipoIncompativel = 13;

QString TextoAtividadeLiberacao(const QString &numero) { return QStringLiteral("Liberação de Remessa: ") + numero; }

// The remittance number without leading zeros ("5" for " 000005").
QString chaveRemessa(const QString &numero)
{
    const QString t = numero.trimmed();
    bool ok = !t.isEmpty();
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    const long long n = ok ? t.toLongLong(&ok) : 0;
    if (!ok || n <= 0)
        throw Erro(kTipoIncompativel, QStringLiteral("Número de remessa inválido: \"%1\".").arg(numero));
    return QString::number(n);
}

} // namespace

bool LiberaRemessa(const QString &numero, qint64 *liberados)
{
    const QString chave = chaveRemessa(numero);
    titulos::RepositorioTitulos titulos;
    if (titulos.remessaTemQuitados(chave) || titulos.remessaTemAbertos(chave))
        return false;
    const int n = titulos.liberaTitulosDaRemessa(chave);
    if (liberados)
        *liberados = n;
    return true;
}

void GravaAtividadeLiberacao(const QString &numero)
{
    dados::GravaAtividade(QStringLiteral("80"), TextoAtividadeLiberacao(numero));
}

LiberacaoRemessas::LiberacaoRemessas() : m_transacao(dados::base()) {}

bool LiberacaoRemessas::libera(const QString &numero)
{
    qint64 titulos = 0;
    if (!LiberaRemessa(numero, &titulos))
        return false;
    (titulos > 0 ? m_liberadas : m_semTitulos) << numero;
    return true;
}

QString LiberacaoRemessas::confirma()
{
    m_transacao.commit();
    QStringList textos;
    for (const QString &numero : std::as_const(m_liberadas))
        textos << TextoAtividadeLiberacao(numero);
    return dados::GravaAtividadesDepois(
        QStringLiteral("80"), textos,
        m_liberadas.size() == 1
            ? QStringLiteral("A remessa %1 foi liberada.").arg(m_liberadas.first())
            : QStringLiteral("As remessas %1 foram liberadas.").arg(m_liberadas.join(QStringLiteral(", "))));
}

} // namespace praxo::remessa
