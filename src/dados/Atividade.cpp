/*
 * Writes the activity log's rows and builds the warnings for rows the log could not take.
 * linhaDeAgora makes each row from one clock reading and the user given by the installed reader.
 * Every write runs while an EsperaDoRegistro lives, so waits for another workstation reach the
 * installed notice. GravaAtividade, GravaAtividades and GravaComAtividadeNoPrincipal let the log's
 * errors reach the caller. GravaAtividadesDepois, GravaComAtividade and AtividadesDoLote catch the
 * log's Erro and return a warning from AvisoSemAtividade. The reader and the notice are
 * process-wide, and both stay empty until the Define functions set them.
 */
#include "dados/Atividade.h"

#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "dados/RepositorioAtividade.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace praxo::dados {

namespace {
std::function<QString()> &leitorUsuario()
{
    static std::function<QString()> leitor;
    return leitor;
}

QString usuarioAtual()
{
    const QString usuario = leitorUsuario() ? leitorUsuario()() : QString();
    // With no reader, or with a reader that gives "" before the login, the row is signed with a
    // single space.
    return usuario.isEmpty() ? QStringLiteral(" ") : usuario;
}

std::function<void(const QString &arquivo)> &avisoDeEspera()
{
    static std::function<void(const QString &arquivo)> aviso;
    return aviso;
}

// While it lives, the activity log's waits for another workstation are told
// to the window's notice, if one is installed; the notice is told the wait is
// over when it goes.
class EsperaDoRegistro {
public:
    EsperaDoRegistro()
    {
        // The notice is hooked only when one is installed and the principal database is open;
        // otherwise the write goes on and no one is told of its waits.
        if (avisoDeEspera() && principal().isOpen())
            m_aviso.emplace(
                [this](const QString &arquivo) {
                    // Set so that the destructor sends the closing empty text only after a wait
                    // was reported.
                    m_esperou = true;
                    avisoDeEspera()(arquivo);
                },
                principal());
    }
    ~EsperaDoRegistro()
    {
        // The hook goes first, so no wait report can arrive after the closing empty text.
        m_aviso.reset();
        if (m_esperou && avisoDeEspera())
            avisoDeEspera()(QString());
    }
    EsperaDoRegistro(const EsperaDoRegistro &) = delete;
    EsperaDoRegistro &operator=(const EsperaDoRegistro &) = delete;

private:
    std::optional<AvisoDeEspera> m_aviso;
    bool m_esperou = false;
};

// The users' database as the warnings name it: its file's name.
QString nomeDoPrincipal()
{
    const QString nome = QFileInfo(principal().databaseName()).fileName();
    // A database name with no file part falls back to the usual file name.
    return nome.isEmpty() ? QStringLiteral("bdprincipal.mdb") : nome;
}

// A row of this moment, signed by the session's user; its comment cut to the
// column's 80 characters.
LinhaAtividade linhaDeAgora(const QString &codigo, const QString &texto = QString())
{
    // One clock reading feeds both the date and the time, so a row written at midnight never pairs
    // one day's date with the next day's time.
    const QDateTime agora = Agora();
    return {agora.date().toString(Qt::ISODate), agora.toString(QStringLiteral("HH:mm")), codigo, usuarioAtual(),
            texto.left(80)};
}
} // namespace

void DefineLeitorUsuarioAtividade(std::function<QString()> leitor) { leitorUsuario() = std::move(leitor); }

void DefineAvisoDeEsperaAtividade(std::function<void(const QString &arquivo)> aviso)
{
    avisoDeEspera() = std::move(aviso);
}

void GravaAtividade(const QString &codigo, const QString &texto)
{
    const EsperaDoRegistro espera;
    InsereAtividade(linhaDeAgora(codigo, texto));
}

void GravaAtividades(const QString &codigo, const QStringList &textos)
{
    // An empty list writes nothing and never waits for the log.
    if (textos.isEmpty())
        return;
    QStringList comentarios;
    comentarios.reserve(textos.size());
    // The shared row is made without text, so each comment is cut to 80 characters here instead.
    for (const QString &texto : textos)
        comentarios << texto.left(80);
    const EsperaDoRegistro espera;
    InsereAtividades(linhaDeAgora(codigo), comentarios);
}

QString MotivoDoBancoDeUsuarios(const Erro &e)
{
    const QString banco = QStringLiteral("o banco de usuários (%1)").arg(nomeDoPrincipal());
    // A lock held past the wait is checked before read-only. Any other error gets the general
    // clause, with the base's own reason.
    if (BaseEmUso(e))
        return banco + QStringLiteral(" está em uso por outra estação e não foi liberado a tempo");
    if (BaseSoLeitura(e))
        return banco + QStringLiteral(" não pode ser gravado, porque o arquivo ou a sua pasta só permitem leitura");
    return banco + QStringLiteral(" não pôde ser gravado (%1)").arg(MotivoDoBanco(e.numero(), e.descricao()));
}

QString AvisoSemAtividade(const QString &feito, const Erro &e, qsizetype perdidas, qsizetype linhas)
{
    QString falta;
    // For one row the text is "a linha". When every row is lost it is "as 5 linhas". When only
    // some are lost, perdidas 2 of linhas 5 gives "2 das 5 linhas desta operação".
    if (linhas <= 1)
        falta = QStringLiteral("a linha desta operação");
    else if (perdidas >= linhas)
        falta = QStringLiteral("as %1 linhas desta operação").arg(linhas);
    else
        falta = QStringLiteral("%1 das %2 linhas desta operação").arg(perdidas).arg(linhas);
    return feito + QStringLiteral(" Não repita a operação.\rO registro de atividades ficou sem %1: %2.")
                       .arg(falta, MotivoDoBancoDeUsuarios(e));
}

void AtividadesDoLote::anota(const QString &texto, int quantas)
{
    if (quantas <= 0)
        return;
    // After a refused batch no row is kept; each one only adds to the lost count that aviso()
    // reports.
    if (m_falha) {
        m_perdidas += quantas;
        return;
    }
    const LinhaAtividade linha = linhaDeAgora(m_codigo, texto);
    if (m_pendentes.isEmpty())
        m_desde = Agora();
    for (int i = 0; i < quantas; ++i)
        m_pendentes << linha;
}

void AtividadesDoLote::gravaSeDevido()
{
    constexpr qsizetype kLinhasPorLote = 100;
    constexpr qint64 kIdadeMaxima = 1000; // ms
    if (m_pendentes.isEmpty())
        return;
    // A clock set back counts as due.
    const qint64 idade = m_desde.msecsTo(Agora());
    // A batch whose oldest row was noted 1200 ms ago is written even if it holds only 3 rows. A
    // batch of 99 fresh rows waits, and one of 100 does not.
    if (m_pendentes.size() >= kLinhasPorLote || idade >= kIdadeMaxima || idade < 0)
        grava();
}

void AtividadesDoLote::grava()
{
    if (m_pendentes.isEmpty())
        return;
    // The batch leaves the pending list before the try, so a refused batch is not tried again
    // along with the next one.
    const QList<LinhaAtividade> linhas = std::exchange(m_pendentes, {});
    if (!m_falha) {
        try {
            const EsperaDoRegistro espera;
            InsereAtividades(linhas);
            m_gravadas += int(linhas.size());
            return;
        } catch (const Erro &e) {
            // The first refusal is kept. From then on grava makes no attempt and counts each batch
            // as lost.
            m_falha = e;
        }
    }
    m_perdidas += int(linhas.size());
}

QString AtividadesDoLote::aviso(const QString &feito) const
{
    if (m_perdidas == 0 || !m_falha)
        return {};
    // The total is every row noted for the log: 40 written and 10 lost give "10 das 50 linhas".
    return AvisoSemAtividade(feito, *m_falha, m_perdidas, m_gravadas + m_perdidas);
}

QString GravaAtividadesDepois(const QString &codigo, const QStringList &textos, const QString &feito)
{
    return GravaAtividadesDepois({{codigo, textos}}, feito);
}

QString GravaAtividadesDepois(const QList<AtividadesDoCodigo> &atividades, const QString &feito)
{
    QList<LinhaAtividade> linhas;
    for (const AtividadesDoCodigo &a : atividades)
        for (const QString &texto : a.textos)
            linhas << linhaDeAgora(a.codigo, texto);
    if (linhas.isEmpty())
        return {};
    // All the rows go in one call, so an Erro counts every one of them as lost. Exceptions of
    // other types are not caught here.
    try {
        const EsperaDoRegistro espera;
        InsereAtividades(linhas);
        return {};
    } catch (const Erro &e) {
        return AvisoSemAtividade(feito, e, linhas.size(), linhas.size());
    }
}

bool GravaComAtividadeNoPrincipal(const std::function<bool()> &trabalho, const QString &codigo, const QString &texto)
{
    // The wait notice is in place before the transaction opens, so it covers every write of that
    // transaction.
    const EsperaDoRegistro espera;
    Transacao transacao(principal());
    // A false result returns before the commit, so neither the work nor the row is committed.
    if (!trabalho())
        return false;
    InsereAtividade(linhaDeAgora(codigo, texto));
    transacao.commit();
    return true;
}

GravadoComAtividade GravaComAtividade(const std::function<bool()> &trabalho, const QString &codigo,
                                      const QString &texto, const QString &feito)
{
    {
        // The main base's transaction closes with this block, so its lock is gone before the log
        // is written.
        dados::Transacao banco(dados::base());
        if (!trabalho())
            return {};
        banco.commit();
    }
    // The work is already committed here, so a failed log write only fills the warning, and feito
    // stays true.
    return {true, GravaAtividadesDepois(codigo, {texto}, feito)};
}

const std::vector<CodigoAtividade> &CodigosAtividade()
{
    // Two codes serve two actions each (41, 53): their description names both.
    static const std::vector<CodigoAtividade> c = {
        {"00", "Acesso ao Sistema"},
        {"01", "Cadastro de Cedentes"},
        {"02", "Alteração/Gravação de Cedente"},
        {"03", "Exclusão de Cedente"},
        {"04", "Exclusão de Parâmetros do Cedente"},
        {"10", "Cadastro de Sacado"},
        {"11", "Exclusão de Sacado"},
        {"20", "Cadastro de Responsável"},
        {"21", "Exclusão de Responsável"},
        {"30", "Cadastro de Grupo de Sacados"},
        {"31", "Exclusão de Grupo de Sacados"},
        {"40", "Cadastro de banco de sacados"},
        {"41", "Exclusão de banco de sacados / Impressão de bloqueto"},
        {"42", "Impressão de carnê"},
        {"43", "Impressão em formulário pré-impresso"},
        {"51", "Inclusão de Usuário"},
        {"52", "Alteração de Usuário"},
        {"53", "Exclusão de Usuário / Instrução ao banco"},
        {"60", "Geração de Títulos por Série"},
        {"61", "Restauração de Cópia de Segurança"},
        {"62", "Movimentação Manual"},
        {"70", "Cadastro de Solicitações"},
        {"71", "Exclusão de Solicitação"},
        {"80", "Liberação de Remessa"},
        {"81", "Tratamento de Retorno"},
        {"82", "Exclusão de Remessa"},
        {"83", "Exclusão de Retorno"},
        {"84", "Exclusão de Título"},
        {"90", "Importação de Títulos"},
        {"91", "Conversão COBTALVO"},
        {"92", "Importação de Cedentes"},
    };
    return c;
}

} // namespace praxo::dados
