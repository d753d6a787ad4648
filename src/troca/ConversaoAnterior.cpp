#include "troca/ConversaoAnterior.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "troca/BaseAnterior.h"
#include "troca/LoteGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <limits>

namespace praxo::troca {

namespace {

// A value of an old row that cannot be stored.
struct LinhaRecusada {
    QString mensagem;
};

QString Texto(const LinhaAnterior &l, const char *coluna)
{
    const QVariant v = l.value(QString::fromLatin1(coluna).toLower());
    return v.isNull() ? QString() : v.toString();
}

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

SacadoAnterior LeSacadoAnterior(const LinhaAnterior &l)
{
    SacadoAnterior a;
    a.codigoComoEsta = Texto(l, "CodSacado");
    a.codigo = a.codigoComoEsta.trimmed();
    a.nome = Texto(l, "NomeSac");
    auto recusa = [&a](const char *campo, const QString &motivo) {
        return LinhaRecusada{QStringLiteral("Arquivo recusado: sacado \"%1\", campo %2: %3. Nada foi convertido.")
                                 .arg(a.codigo, QString::fromUtf8(campo), motivo)};
    };
    if (a.codigo.isEmpty())
        throw recusa("Código do Sacado", QStringLiteral("está vazio"));
    auto texto = [&](const char *coluna, const char *campo) {
        const QString t = Texto(l, coluna);
        if (CaractereDeControle(t))
            throw recusa(campo, QStringLiteral("contém um caractere de controle"));
        if (const auto c = CaractereForaDoBanco(t))
            throw recusa(campo, QStringLiteral("contém o caractere \"%1\", que não existe no conjunto de "
                                               "caracteres do banco")
                                    .arg(*c));
        return t;
    };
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
    s.grupo = grupo.isEmpty() ? QStringLiteral(" ") : grupo;
    a.fisica = s.fisica = Verdadeiro(l.value(QStringLiteral("tippessoa")));
    a.cpfCnpj = texto("CGCCPFSAC", "CPF/CNPJ");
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
    if (!valor.isEmpty()) {
        const std::optional<Centavos> centavos = LeValorComPonto(valor);
        if (!centavos)
            throw recusa("Valor", QStringLiteral("\"%1\" não é um valor").arg(valor));
        s.valor = *centavos;
    }
    s.dia = inteiro("DiaVenc", "Dia de Vencimento", 31);
    s.codSerie = inteiro("Codserie", "Código da Série", std::numeric_limits<qint16>::max());
    s.nomeAval = QStringLiteral("      ");
    s.avalFisica = true;
    s.cpfCnpjAval = QStringLiteral("00000000000");
    return a;
}

// The log, written under a temporary name as the payers are committed;
// conclui() gives it its final name.
class Log {
public:
    explicit Log(const QString &caminho) : m_arquivo(caminho) {}
    bool abre()
    {
        return QDir().mkpath(QFileInfo(m_arquivo.fileName()).absolutePath()) && m_arquivo.open(QIODevice::WriteOnly);
    }
    void acrescenta(const QString &linha) { m_pendentes << linha; }
    // Writes the lines of the payers committed; false once the log has failed.
    bool grava()
    {
        for (const QString &l : std::as_const(m_pendentes))
            if (m_ok && !GravaBytes(m_arquivo, comum::codifica(l) + "\r\n"))
                m_ok = false, m_motivo = MotivoFalhaGravacao(m_arquivo);
        m_pendentes.clear();
        if (m_ok && !m_arquivo.flush())
            m_ok = false, m_motivo = MotivoFalhaGravacao(m_arquivo);
        return m_ok;
    }
    void descartaPendentes() { m_pendentes.clear(); }
    // Writes what is pending and renames the log over the final name; false
    // when it failed (the temporary file is then removed).
    bool conclui()
    {
        if (grava() && !m_arquivo.commit())
            m_ok = false, m_motivo = MotivoFalhaGravacao(m_arquivo);
        return m_ok;
    }
    QString falha() const { return m_ok ? QString() : FalhaDeGravacao(m_arquivo.fileName(), m_motivo); }

private:
    QSaveFile m_arquivo;
    QStringList m_pendentes;
    bool m_ok = true;
    QString m_motivo;
};

// What becomes of an old payer: whether it is written, its log line's prefix
// and the count it adds to. `existe`: its code is stored; `alterar`: the
// clerk's answer about it (none: it is left as it is).
struct DestinoAnterior {
    bool grava = false;
    QString prefixo;
    qint64 ResultadoConversao::*conta = nullptr;
};

DestinoAnterior DestinoDe(const SacadoAnterior &a, bool existe, std::optional<bool> alterar)
{
    if (existe) {
        if (alterar.value_or(false))
            return {true, QStringLiteral("Sacado alterado: "), &ResultadoConversao::alterados};
        return {false, QStringLiteral("Sacado já cadastrado: "), &ResultadoConversao::rejeitados};
    }
    if (a.bairro.trimmed().isEmpty())
        return {false, QStringLiteral("Sacado sem Bairro: "), &ResultadoConversao::rejeitados};
    if (a.fisica ? !ValidaCPF(a.cpfCnpj) : !ValidaCNPJ(a.cpfCnpj))
        return {false, a.fisica ? QStringLiteral("Sacado sem CPF: ") : QStringLiteral("Sacado sem CNPJ: "),
                &ResultadoConversao::rejeitados};
    return {true, QStringLiteral("Sacado incluído: "), &ResultadoConversao::incluidos};
}

// The question about the stored payer of the old payer at `posicao`, kept
// under a key of its own: two old payers may bear the same name.
Pergunta<CampoConversao> PerguntaAlterar(qsizetype posicao, const SacadoAnterior &a)
{
    return {QStringLiteral("Sacado já cadastrado :") + a.nome + QStringLiteral(". Deseja alterar?"),
            CampoConversao::Nenhum, QStringLiteral("sacado %1 %2").arg(posicao).arg(a.codigo)};
}

// The questions still unanswered, in the old payers' order: a payer is asked
// about when its code is stored or an earlier old payer of the same code will
// be written.
QList<Pergunta<CampoConversao>> PerguntasPendentes(int seq, const QList<SacadoAnterior> &antigos,
                                                   const Respostas &respostas)
{
    QList<Pergunta<CampoConversao>> perguntas;
    QSet<QString> gravados;
    for (qsizetype i = 0; i < antigos.size(); ++i) {
        const SacadoAnterior &a = antigos[i];
        const bool existe = gravados.contains(a.codigo) || sacados::ExisteSacado(seq, a.codigo);
        const Pergunta<CampoConversao> p = PerguntaAlterar(i, a);
        if (existe && !respostas.resposta(p.chave))
            perguntas << p;
        if (existe || DestinoDe(a, false, std::nullopt).grava)
            gravados.insert(a.codigo);
    }
    return perguntas;
}

QString Resumo(const ResultadoConversao &r)
{
    return QStringLiteral(
               "Foram tratados %1 registros no arquivo de sacados do COBTALVO.\rRejeitados: %2\nAlterados : %3\n"
               "Incluídos : %4\nTransferência concluída com sucesso!")
        .arg(r.total)
        .arg(r.rejeitados)
        .arg(r.alterados)
        .arg(r.incluidos);
}

} // namespace

QString CaminhoLogConversao(const QDate &dia)
{
    return CaminhoPrograma(QStringLiteral("Seguranc/LOGCONV") + dia.toString(QStringLiteral("ddMMyyyy")) +
                           QStringLiteral(".LOG"));
}

ResultadoConversao ConverteBaseAnterior(const PedidoConversao &pedido, const Respostas &respostas,
                                        const Progresso &progresso)
{
    ResultadoConversao r;
    if (pedido.arquivo.trimmed().isEmpty()) {
        r.mensagem = kMsgInformeArquivo;
        return r;
    }
    const int seq = int(pedido.seqCedente);
    QList<LinhaAnterior> grupos;
    QList<SacadoAnterior> antigos;
    try {
        BaseAnterior base(pedido.arquivo);
        std::optional<qint64> numero;
        for (const LinhaAnterior &c : base.tabela(QStringLiteral("TBCEDENTES")))
            if (Texto(c, "Conta") == pedido.conta) {
                numero = Texto(c, "CodCedente").trimmed().toLongLong();
                break;
            }
        if (!numero) {
            r.mensagem = kMsgContaNaoEncontrada;
            return r;
        }
        if (*numero < std::numeric_limits<qint16>::min() || *numero > std::numeric_limits<qint16>::max()) {
            r.mensagem = QStringLiteral("O número do cedente no CobTALVO (%1) está fora do intervalo aceito. Nada foi "
                                        "convertido.")
                             .arg(*numero);
            return r;
        }
        const QString doCedente = QString::number(*numero);
        for (const LinhaAnterior &g : base.tabela(QStringLiteral("tbgrupos")))
            if (Texto(g, "CodCedente").trimmed() == doCedente) {
                const QString codigo = Texto(g, "CodGrupo").trimmed();
                if (codigo.isEmpty())
                    continue;
                if (CaractereDeControle(codigo) || CaractereDeControle(Texto(g, "NomeGrupo"))) {
                    r.mensagem = QStringLiteral("Arquivo recusado: grupo \"%1\": contém um caractere de controle. "
                                                "Nada foi convertido.")
                                     .arg(codigo);
                    return r;
                }
                if (const auto c = CaractereForaDoBanco(codigo + Texto(g, "NomeGrupo"))) {
                    r.mensagem = QStringLiteral("Arquivo recusado: grupo \"%1\": contém o caractere \"%2\", que não "
                                                "existe no conjunto de caracteres do banco. Nada foi convertido.")
                                     .arg(codigo, *c);
                    return r;
                }
                grupos << g;
            }
        for (const LinhaAnterior &s : base.tabela(QStringLiteral("tbsacado")))
            if (Texto(s, "codcedente").trimmed() == doCedente)
                antigos << LeSacadoAnterior(s);
        // Nothing is written while a question is unanswered.
        r.perguntas = PerguntasPendentes(seq, antigos, respostas);
        if (!r.perguntas.isEmpty())
            return r;
    } catch (const LinhaRecusada &e) {
        r.mensagem = e.mensagem;
        return r;
    } catch (const Erro &e) {
        r.mensagem = e.descricao();
        return r;
    }

    r.log = CaminhoLogConversao(Hoje());
    Log log(r.log);
    if (!log.abre()) {
        r.mensagem = QStringLiteral("Não foi possível criar o arquivo de log %1. Nada foi convertido.")
                         .arg(QDir::toNativeSeparators(r.log));
        r.log.clear();
        return r;
    }
    r.total = antigos.size();
    LoteGravacao lote(dados::base());
    QString atual; // the payer being written, for a failure's message
    try {
        for (const LinhaAnterior &g : std::as_const(grupos)) {
            const QString codigo = Texto(g, "CodGrupo").trimmed();
            atual = QStringLiteral("grupo \"%1\"").arg(codigo);
            lote.abre();
            if (!sacados::LeGrupo(seq, codigo))
                sacados::GravaGrupo(seq, {codigo, Texto(g, "NomeGrupo")});
        }
        lote.confirma();
        for (qsizetype i = 0; i < antigos.size(); ++i) {
            const SacadoAnterior &a = antigos[i];
            if (progresso && !progresso(Fase::Sacados, i + 1, r.total)) {
                r.cancelado = true;
                break;
            }
            atual = QStringLiteral("sacado \"%1\"").arg(a.codigo);
            // Looked at again inside the batch, with the answer given before.
            lote.abre();
            const bool existe = sacados::ExisteSacado(seq, a.codigo);
            const DestinoAnterior d =
                DestinoDe(a, existe, existe ? respostas.resposta(PerguntaAlterar(i, a).chave) : std::nullopt);
            if (d.grava)
                sacados::GravaSacado(seq, a.sacado);
            ++(r.*d.conta);
            log.acrescenta(d.prefixo + a.codigoComoEsta + QStringLiteral("-") + a.nome);
            if (d.grava ? lote.escrita() : lote.pendentes() == 0)
                log.grava();
        }
        lote.confirma();
        log.grava();
    } catch (const Erro &e) {
        try {
            lote.confirma();
        } catch (const Erro &) {
            lote.descarta();
            log.descartaPendentes();
        }
        r.mensagem =
            QStringLiteral("Não foi possível gravar o %1: %2\nForam gravados %3 sacados antes dele; o restante "
                           "não foi convertido. Verifique o arquivo %4")
                .arg(atual, e.descricao())
                .arg(lote.confirmadas())
                .arg(QDir::toNativeSeparators(r.log));
        if (!log.conclui())
            r.mensagem += u'\n' + log.falha();
        return r;
    }
    if (r.cancelado) {
        r.mensagem = QStringLiteral("Conversão cancelada. Foram gravados %1 sacados; o restante não foi convertido.")
                         .arg(lote.confirmadas());
        if (!log.conclui())
            r.mensagem += u'\n' + log.falha();
        return r;
    }
    log.acrescenta(Resumo(r));
    log.conclui();
    r.ok = true;
    r.mensagem = Resumo(r) + QStringLiteral("\nVerifque o arquivo ") + QDir::toNativeSeparators(r.log);
    const QString feito = QStringLiteral("A conversão foi concluída e gravada.");
    QStringList avisos;
    if (!log.falha().isEmpty())
        avisos << feito + QStringLiteral(" ") + log.falha();
    const QString atividade = dados::GravaAtividadesDepois(QStringLiteral("91"), {QStringLiteral(" ")}, feito);
    if (!atividade.isEmpty())
        avisos << atividade;
    r.aviso = avisos.join(u'\n');
    return r;
}

} // namespace praxo::troca
