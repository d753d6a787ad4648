/*
 * Releases remittances so that their titles are sent again. chaveRemessa turns the typed number
 * into a key without leading zeros. LiberaRemessa asks the title repository whether that
 * remittance has paid or open titles, and clears the remittance mark of its titles only when it
 * has neither. LiberacaoRemessas opens one transaction on the main database and files each number
 * as released or as having no titles. confirma() commits before it writes activity "80", so a
 * failing log cannot undo a release. LiberaRemessas drives the class and turns a thrown Erro into
 * a refusal.
 */
#include "remessa/LiberacaoRemessa.h"

#include "comum/Erro.h"
#include "comum/Texto.h"
#include "dados/Atividade.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::remessa {

namespace {
constexpr double kTipoIncompativel = 13;

QString TextoAtividadeLiberacao(const QString &numero) { return QStringLiteral("Liberação de Remessa: ") + numero; }

// The remittance number without leading zeros ("5" for " 000005").
QString chaveRemessa(const QString &numero)
{
    // The digit loop runs before toLongLong so that signed text such as "+5" or "-5" is refused.
    // Some traces: " 000005" gives 5 and the key "5". "0" gives n = 0. Blank text leaves ok false.
    // A value too large for long long makes toLongLong clear ok. Each of the last three throws.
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
    // Both checks use the normalized key, so "05" and "000005" are tested against the same titles.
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

// The transaction begins with the object, so each libera() call runs inside it until confirma().
LiberacaoRemessas::LiberacaoRemessas() : m_transacao(dados::base()) {}

bool LiberacaoRemessas::libera(const QString &numero)
{
    qint64 titulos = 0;
    if (!LiberaRemessa(numero, &titulos))
        return false;
    (titulos > 0 ? m_liberadas : m_semTitulos) << numero;
    return true;
}

QList<Aviso> LiberacaoRemessas::confirma()
{
    // The commit comes first: the activity rows are written only once the releases are kept. An
    // empty string back from GravaAtividadesDepois means the log was written.
    m_transacao.commit();
    QStringList textos;
    for (const QString &numero : std::as_const(m_liberadas))
        textos << TextoAtividadeLiberacao(numero);
    // Only m_liberadas is logged, never m_semTitulos. The last argument picks singular or plural:
    // {"5"} gives "A remessa 5 foi liberada.", and {"5","7"} gives "As remessas 5, 7 foram
    // liberadas.".
    const QString falha = dados::GravaAtividadesDepois(
        QStringLiteral("80"), textos,
        m_liberadas.size() == 1
            ? QStringLiteral("A remessa %1 foi liberada.").arg(m_liberadas.first())
            : QStringLiteral("As remessas %1 foram liberadas.").arg(m_liberadas.join(QStringLiteral(", "))));
    if (falha.isEmpty())
        return {};
    return {Aviso::exclamacao(falha)};
}

Desfecho<RemessasLiberadas> LiberaRemessas(const QStringList &numeros)
{
    RemessasLiberadas r;
    QList<Aviso> avisos;
    try {
        // The object is local to the try, so an Erro thrown before confirma() destroys it with the
        // transaction uncommitted.
        LiberacaoRemessas liberacao;
        for (const QString &numero : numeros)
            if (!liberacao.libera(numero))
                r.recusadas << numero;
        avisos = liberacao.confirma();
        r.liberadas = liberacao.liberadas();
        r.semTitulos = liberacao.semTitulos();
    } catch (const Erro &e) {
        bool exclusivo = false;
        // exclusivo selects the icon: Informacao for a table in use, Critico otherwise.
        const QString texto = TextoErroLiberacao(e.numero(), e.descricao(), &exclusivo);
        return Desfecho<RemessasLiberadas>::recusado(texto, SemCampo::Nenhum,
                                                     exclusivo ? Icone::Informacao : Icone::Critico);
    }
    return Desfecho<RemessasLiberadas>::feito(r, avisos);
}

QString ResumoLiberacao(const QStringList &liberadas, const QStringList &recusadas, const QStringList &semTitulos)
{
    // Lines are separated by '\r'. For liberadas {5,7} and nothing else, the result is "Remessas
    // liberadas: 5,7\rRemessas não liberadas: ".
    QString texto = QStringLiteral("Remessas liberadas: ") + liberadas.join(u',') + u'\r' +
                    QStringLiteral("Remessas não liberadas: ") + recusadas.join(u',');
    if (!semTitulos.isEmpty())
        texto += QStringLiteral("\rRemessas sem títulos a liberar: ") + semTitulos.join(u',');
    return texto;
}

QString TextoErroLiberacao(double numero, const QString &descricao, bool *exclusivo)
{
    // BaseEmUso alone decides between the busy-table notice and the help-desk text.
    const bool ocupada = BaseEmUso(numero, descricao);
    if (exclusivo)
        *exclusivo = ocupada;
    if (ocupada)
        return QStringLiteral("A tabela está sendo usada com exclusividade por outro usuário.\r"
                              "Não é possível efetivar a operação enquanto a tabela estiver sendo usada exclusivamente "
                              "por outro usuário.");
    return QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição "
                          "abaixo\rCódigo:") +
           NumeroErro(numero) + u'-' + descricao;
}

} // namespace praxo::remessa
