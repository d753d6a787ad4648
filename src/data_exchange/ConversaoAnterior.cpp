/*
 * Converts one account of an old database into the working cedente, in two phases. The first reads
 * the account's cedente number, its groups and every payer. Each payer goes through
 * LeSacadoAnterior, and a Recusa or Erro in this phase returns before the log is opened or
 * anything is written. The second phase writes the missing groups, then decides for each payer
 * whether to include it, alter it or reject it. Each payer's log line is queued with
 * Log::acrescenta and written out by Log::grava only at points tied to LoteGravacao's commits.
 */
#include "data_exchange/ConversaoAnterior.h"

#include "data_exchange/BaseAnterior.h"
#include "data_exchange/LoteGravacao.h"
#include "sacados/RepositorioSacados.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Cp1252.h"
#include "shared/Erro.h"
#include "shared/Gravacao.h"
#include "shared/Sistema.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace praxo::troca {

namespace {

// A value of an old row that cannot be stored.
struct Recusa {
    QString mensagem;
};

// Column names are lower-cased before the lookup, so "CodSacado" and "codsacado" read the same
// value. A null value reads as an empty string.
QString Texto(const LinhaAnterior &l, const char *coluna)
{
    const QVariant v = l.value(QString::fromLatin1(coluna).toLower());
    return v.isNull() ? QString() : v.toString();
}

// The text is trimmed and lower-cased first, so " SIM " is true. Null, empty or any other text is
// false.
bool Verdadeiro(const QVariant &v)
{
    const QString t = v.toString().trimmed().toLower();
    return t == u"1" || t == u"-1" || t == u"true" || t == u"sim" || t == u"yes";
}

// An old payer, read and checked.
struct SacadoAnterior {
    QString codigoComoEsta; // as stored, for messages and log lines
    QString codigo;         // trimmed
    QString nome;
    QString bairro;
    bool fisica = false;
    QString cpfCnpj;
    sacados::Sacado sacado; // as the conversion writes it
};

// Fills the defaults the conversion writes (email, guarantor fields) and throws a Recusa naming
// the first field that cannot be stored.
SacadoAnterior LeSacadoAnterior(const LinhaAnterior &l)
{
    SacadoAnterior a;
    a.codigoComoEsta = Texto(l, "CodSacado");
    a.codigo = a.codigoComoEsta.trimmed();
    a.nome = Texto(l, "NomeSac");
    auto recusa = [&a](const char *campo, const QString &motivo) {
        return Recusa{QStringLiteral("Arquivo recusado: sacado \"%1\", campo %2: %3. Nada foi convertido.")
                          .arg(a.codigo, QString::fromUtf8(campo), motivo)};
    };
    // A code that is blank after trimming refuses the whole file, not just this payer.
    if (a.codigo.isEmpty())
        throw recusa("Código do Sacado", QStringLiteral("está vazio"));
    auto texto = [&](const char *coluna, const char *campo) {
        const QString t = Texto(l, coluna);
        if (CaractereDeControle(t))
            throw recusa(campo, QStringLiteral("contém um caractere de controle"));
        return t;
    };
    // A blank column reads 0. Whole numbers written as decimals pass, so "15.0" gives 15. For the
    // day, "3.5", "-1" and "32" all refuse the file.
    auto inteiro = [&](const char *coluna, const char *campo, int maximo) {
        const QString t = Texto(l, coluna).trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || d != std::floor(d) || d < 0 || d > maximo)
            throw recusa(campo, QStringLiteral("\"%1\" não é um número válido").arg(t));
        return int(d);
    };
    sacados::Sacado &s = a.sacado;
    s.codigo = a.codigo;
    const QString grupo = texto("CodGrupo", "Grupo").trimmed();
    // A blank group is stored as a single space.
    s.grupo = grupo.isEmpty() ? QStringLiteral(" ") : grupo;
    a.fisica = s.fisica = Verdadeiro(l.value(QStringLiteral("tippessoa")));
    a.cpfCnpj = texto("CGCCPFSAC", "CPF/CNPJ");
    // A CPF/CNPJ shorter than 11 characters is stored as eleven zeros. The untouched text stays in
    // a.cpfCnpj for the CPF/CNPJ check in ConverteBaseAnterior.
    s.cpfCnpj = a.cpfCnpj.size() < 11 ? QStringLiteral("00000000000") : a.cpfCnpj;
    s.nome = texto("NomeSac", "Nome");
    s.nomeFantasia = texto("NomeFanSac", "Nome Fantasia");
    s.endereco = texto("EndSac", "Endereço");
    a.bairro = s.bairro = texto("BairroSac", "Bairro");
    s.cidade = texto("cidadesac", "Cidade");
    s.uf = texto("ufsac", "UF");
    s.cep = texto("CepSac", "CEP");
    s.fone = texto("FoneSac", "Telefone");
    s.email = QStringLiteral("  ");
    const QString valor = Texto(l, "Valor").trimmed();
    // A blank value leaves s.valor as the Sacado default. Text that LeValorComPonto cannot read
    // refuses the file.
    if (!valor.isEmpty()) {
        const std::optional<Centavos> centavos = LeValorComPonto(valor);
        if (!centavos)
            throw recusa("Valor", QStringLiteral("\"%1\" não é um valor").arg(valor));
        s.valor = *centavos;
    }
    s.dia = inteiro("DiaVenc", "Dia de Vencimento", 31);
    // The series code is limited to 32767, the largest qint16.
    s.codSerie = inteiro("Codserie", "Código da Série", std::numeric_limits<qint16>::max());
    s.nomeAval = QStringLiteral("      ");
    s.avalFisica = true;
    s.cpfCnpjAval = QStringLiteral("00000000000");
    return a;
}

// The log, written as the payers are committed.
class Log {
public:
    explicit Log(const QString &caminho) : m_arquivo(caminho) {}
    // Creates the folder if needed, then truncates the file, so a second conversion on the same
    // day replaces that day's log.
    bool abre() { return QDir().mkpath(QFileInfo(m_arquivo).absolutePath()) && m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    void acrescenta(const QString &linha) { m_pendentes << linha; }
    // Writes the lines of the payers committed; false once the log has failed.
    bool grava()
    {
        // After the first failed write, m_ok stays false. Later lines are dropped, yet the queue
        // is still cleared, and m_motivo keeps the first failure's reason.
        for (const QString &l : std::as_const(m_pendentes))
            if (m_ok && !GravaBytes(m_arquivo, cp1252::codifica(l) + "\r\n"))
                m_ok = false, m_motivo = MotivoFalhaGravacao(m_arquivo);
        m_pendentes.clear();
        if (m_ok && !m_arquivo.flush())
            m_ok = false, m_motivo = MotivoFalhaGravacao(m_arquivo);
        return m_ok;
    }
    void descartaPendentes() { m_pendentes.clear(); }
    // Empty while every write has succeeded.
    QString falha() const { return m_ok ? QString() : FalhaDeGravacao(m_arquivo.fileName(), m_motivo); }

private:
    QFile m_arquivo;
    QStringList m_pendentes;
    bool m_ok = true;
    QString m_motivo;
};

QString Resumo(const ResultadoConversao &r)
{
    return QStringLiteral("Foram tratados %1 registros no arquivo de sacados do COBTALVO.\rRejeitados: %2\nAlterados : %3\n"
                          "Incluídos : %4\nTransferência concluída com sucesso!")
        .arg(r.total)
        .arg(r.rejeitados)
        .arg(r.alterados)
        .arg(r.incluidos);
}

} // namespace

// The day and month take two digits and the year four, all after LOGCONV, inside Seguranc in the
// program's folder.
QString CaminhoLogConversao(const QDate &dia)
{
    return CaminhoPrograma(QStringLiteral("Seguranc/LOGCONV") + dia.toString(QStringLiteral("ddMMyyyy")) +
                           QStringLiteral(".LOG"));
}

ResultadoConversao ConverteBaseAnterior(const PedidoConversao &pedido, const PerguntaAlterar &alterar,
                                        const Progresso &progresso)
{
    ResultadoConversao r;
    // A blank path returns before the database is opened.
    if (pedido.arquivo.trimmed().isEmpty()) {
        r.mensagem = kMsgInformeArquivo;
        return r;
    }
    QList<LinhaAnterior> grupos;
    QList<SacadoAnterior> antigos;
    try {
        BaseAnterior base(pedido.arquivo);
        std::optional<qint64> numero;
        // The account is compared untrimmed, and the first matching row wins. toLongLong reads
        // non-numeric text as 0, so such a row still gives a number.
        for (const LinhaAnterior &c : base.tabela(QStringLiteral("TBCEDENTES")))
            if (Texto(c, "Conta") == pedido.conta) {
                numero = Texto(c, "CodCedente").trimmed().toLongLong();
                break;
            }
        if (!numero) {
            r.mensagem = kMsgContaNaoEncontrada;
            return r;
        }
        // The cedente number must fit a qint16; 40000, for example, refuses the file.
        if (*numero < std::numeric_limits<qint16>::min() || *numero > std::numeric_limits<qint16>::max()) {
            r.mensagem = QStringLiteral("O número do cedente no CobTALVO (%1) está fora do intervalo aceito. Nada foi "
                                        "convertido.")
                             .arg(*numero);
            return r;
        }
        // Groups and payers are matched through the number's text, so a cedente stored as "007"
        // matches rows whose trimmed CodCedente is "7", but not rows holding "007".
        const QString doCedente = QString::number(*numero);
        for (const LinhaAnterior &g : base.tabela(QStringLiteral("tbgrupos")))
            if (Texto(g, "CodCedente").trimmed() == doCedente) {
                const QString codigo = Texto(g, "CodGrupo").trimmed();
                // Groups with a blank code are skipped silently rather than refused.
                if (codigo.isEmpty())
                    continue;
                if (CaractereDeControle(codigo) || CaractereDeControle(Texto(g, "NomeGrupo"))) {
                    r.mensagem = QStringLiteral("Arquivo recusado: grupo \"%1\": contém um caractere de controle. "
                                                "Nada foi convertido.")
                                     .arg(codigo);
                    return r;
                }
                grupos << g;
            }
        // Every payer is read in full here, so a bad value in the last payer still stops the
        // conversion before any write.
        for (const LinhaAnterior &s : base.tabela(QStringLiteral("tbsacado")))
            if (Texto(s, "codcedente").trimmed() == doCedente)
                antigos << LeSacadoAnterior(s);
    } catch (const Recusa &e) {
        r.mensagem = e.mensagem;
        return r;
    } catch (const Erro &e) {
        r.mensagem = e.descricao();
        return r;
    }

    // The log is created only after the reading phase succeeded.
    r.log = CaminhoLogConversao(Hoje());
    Log log(r.log);
    if (!log.abre()) {
        r.mensagem = QStringLiteral("Não foi possível criar o arquivo de log %1. Nada foi convertido.")
                         .arg(QDir::toNativeSeparators(r.log));
        r.log.clear();
        return r;
    }
    // The total counts every payer read, including those after a cancellation.
    r.total = antigos.size();
    const int seq = int(pedido.seqCedente);
    LoteGravacao lote(db::banco());
    QString atual; // the payer being written, for a failure's message
    try {
        // Groups are written before any payer. A group already present in the cedente is left as
        // it is.
        for (const LinhaAnterior &g : std::as_const(grupos)) {
            const QString codigo = Texto(g, "CodGrupo").trimmed();
            atual = QStringLiteral("grupo \"%1\"").arg(codigo);
            lote.abre();
            if (!sacados::LeGrupo(seq, codigo))
                sacados::GravaGrupo(seq, {codigo, Texto(g, "NomeGrupo")});
        }
        lote.confirma();
        qint64 pos = 0;
        for (const SacadoAnterior &a : std::as_const(antigos)) {
            // pos starts at 1. A false answer stops the loop, but the commit and log write after
            // the loop still run, keeping the payers before it.
            if (progresso && !progresso(Fase::Sacados, ++pos, r.total)) {
                r.cancelado = true;
                break;
            }
            atual = QStringLiteral("sacado \"%1\"").arg(a.codigo);
            const QString nomeLog = a.codigoComoEsta + QStringLiteral("-") + a.nome;
            bool grava = false;
            QString prefixo;
            // The batch is committed and the log flushed before the question, so no uncommitted
            // writes wait on the clerk. A No counts as a rejection.
            if (sacados::ExisteSacado(seq, a.codigo)) {
                lote.confirma();
                log.grava();
                grava = alterar && alterar(QStringLiteral("Sacado já cadastrado :") + a.nome +
                                           QStringLiteral(". Deseja alterar?"));
                prefixo = grava ? QStringLiteral("Sacado alterado: ") : QStringLiteral("Sacado já cadastrado: ");
                ++(grava ? r.alterados : r.rejeitados);
            } else if (a.bairro.trimmed().isEmpty()) {
                prefixo = QStringLiteral("Sacado sem Bairro: ");
                ++r.rejeitados;
            } else if (a.fisica ? !ValidaCPF(a.cpfCnpj) : !ValidaCNPJ(a.cpfCnpj)) {
                prefixo = a.fisica ? QStringLiteral("Sacado sem CPF: ") : QStringLiteral("Sacado sem CNPJ: ");
                ++r.rejeitados;
            } else {
                grava = true;
                prefixo = QStringLiteral("Sacado incluído: ");
                ++r.incluidos;
            }
            if (grava) {
                lote.abre();
                sacados::GravaSacado(seq, a.sacado);
            }
            log.acrescenta(prefixo + nomeLog);
            // A written payer flushes the log when lote.escrita() is true. A rejected one flushes
            // it only when the batch holds no pending writes, so its line does not go ahead of
            // lines still waiting for a commit.
            if (grava ? lote.escrita() : lote.pendentes() == 0)
                log.grava();
        }
        lote.confirma();
        log.grava();
    } catch (const Erro &e) {
        // Tries to commit what the batch holds. If that also fails, the batch and its queued log
        // lines are dropped together, so the log names only committed payers.
        try {
            lote.confirma();
        } catch (const Erro &) {
            lote.descarta();
            log.descartaPendentes();
        }
        log.grava();
        r.mensagem = QStringLiteral("Não foi possível gravar o %1: %2\nForam gravados %3 sacados antes dele; o restante "
                                    "não foi convertido. Verifique o arquivo %4")
                         .arg(atual, e.descricao())
                         .arg(lote.confirmadas())
                         .arg(QDir::toNativeSeparators(r.log));
        return r;
    }
    // A cancelled run adds no summary to the log and leaves r.ok false.
    if (r.cancelado) {
        r.mensagem = QStringLiteral("Conversão cancelada. Foram gravados %1 sacados; o restante não foi convertido.")
                         .arg(lote.confirmadas());
        return r;
    }
    log.acrescenta(Resumo(r));
    log.grava();
    r.ok = true;
    r.mensagem = Resumo(r) + QStringLiteral("\nVerifque o arquivo ") + QDir::toNativeSeparators(r.log);
    const QString feito = QStringLiteral("A conversão foi concluída e gravada.");
    QStringList avisos;
    // A log failure becomes a warning and does not undo the conversion's success.
    if (!log.falha().isEmpty())
        avisos << feito + QStringLiteral(" ") + log.falha();
    // Any text returned by GravaAtividadesDepois is added to the warnings.
    const QString atividade = GravaAtividadesDepois(QStringLiteral("91"), {QStringLiteral(" ")}, feito);
    if (!atividade.isEmpty())
        avisos << atividade;
    r.aviso = avisos.join(u'\n');
    return r;
}

} // namespace praxo::troca
