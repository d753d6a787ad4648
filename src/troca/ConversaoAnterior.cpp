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
#include <variant>

namespace praxo::troca {

namespace {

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
    QString semNumero;      // a number that is none: the log's prefix of its rejection ("" when all are numbers)
    sacados::Sacado sacado; // as the conversion writes it
};

// An old payer as the conversion writes it, or the refusal of the file naming
// it and the first field that cannot be stored.
std::variant<SacadoAnterior, QString> LeSacadoAnterior(const LinhaAnterior &l)
{
    SacadoAnterior a;
    a.codigoComoEsta = Texto(l, "CodSacado");
    a.codigo = a.codigoComoEsta.trimmed();
    a.nome = Texto(l, "NomeSac");
    std::optional<QString> recusa;
    auto recusado = [&](const char *campo, const QString &motivo) {
        if (!recusa)
            recusa = QStringLiteral("Arquivo recusado: sacado \"%1\", campo %2: %3. Nada foi convertido.")
                         .arg(a.codigo, QString::fromUtf8(campo), motivo);
    };
    if (a.codigo.isEmpty()) {
        recusado("Código do Sacado", QStringLiteral("está vazio"));
        return *recusa;
    }
    auto texto = [&](const char *coluna, const char *campo) {
        const QString t = Texto(l, coluna);
        if (CaractereDeControle(t))
            recusado(campo, QStringLiteral("contém um caractere de controle"));
        else if (const auto c = CaractereForaDoBanco(t))
            recusado(campo, QStringLiteral("contém o caractere \"%1\", que não existe no conjunto de "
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
        if (!ok || d != std::floor(d) || d < 0 || d > maximo) {
            recusado(campo, QStringLiteral("\"%1\" não é um número válido").arg(t));
            return 0;
        }
        return int(d);
    };
    // A number the bank receives, stored as its digits whatever punctuation
    // it was written with: one that is none (a letter, too many digits)
    // rejects this payer alone, as a CPF that fails its check does.
    auto numero = [&](const char *coluna, const char *campo, int algarismos, Pontuacao pontuacao,
                      const QString &rejeicao) {
        const NumeroDoArquivo n = LeNumeroDoArquivo(texto(coluna, campo), algarismos, pontuacao);
        if (n.motivo && a.semNumero.isEmpty())
            a.semNumero = rejeicao;
        return n.valor;
    };
    sacados::Sacado &s = a.sacado;
    s.codigo = a.codigo;
    const QString grupo = texto("CodGrupo", "Grupo").trimmed();
    s.grupo = grupo.isEmpty() ? QStringLiteral(" ") : grupo;
    a.fisica = s.fisica = Verdadeiro(l.value(QStringLiteral("tippessoa")));
    a.cpfCnpj = numero("CGCCPFSAC", "CPF/CNPJ", 15, Pontuacao::Documento,
                       a.fisica ? QStringLiteral("Sacado sem CPF: ") : QStringLiteral("Sacado sem CNPJ: "));
    s.cpfCnpj = a.cpfCnpj.size() < 11 ? QStringLiteral("00000000000") : a.cpfCnpj;
    s.nome = texto("NomeSac", "Nome");
    s.nomeFantasia = texto("NomeFanSac", "Nome Fantasia");
    s.endereco = texto("EndSac", "Endereço");
    a.bairro = s.bairro = texto("BairroSac", "Bairro");
    s.cidade = texto("cidadesac", "Cidade");
    s.uf = texto("ufsac", "UF");
    s.cep = numero("CepSac", "CEP", 8, Pontuacao::Cep, QStringLiteral("Sacado com CEP inválido: "));
    s.fone = numero("FoneSac", "Telefone", 13, Pontuacao::Telefone, QStringLiteral("Sacado com telefone inválido: "));
    s.email = QStringLiteral("  ");
    const QString valor = Texto(l, "Valor").trimmed();
    if (!valor.isEmpty()) {
        const std::optional<Centavos> centavos = LeValorComPonto(valor);
        if (!centavos)
            recusado("Valor", QStringLiteral("\"%1\" não é um valor").arg(valor));
        else if (const auto m = MotivoValor(*centavos)) // the series' titles take it
            recusado("Valor", *m);
        else
            s.valor = *centavos;
    }
    s.dia = inteiro("DiaVenc", "Dia de Vencimento", 31);
    s.codSerie = inteiro("Codserie", "Código da Série", std::numeric_limits<qint16>::max());
    s.nomeAval = QStringLiteral("      ");
    s.avalFisica = true;
    s.cpfCnpjAval = QStringLiteral("00000000000");
    if (recusa)
        return *recusa;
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
    qint64 ConversaoFeita::*conta = nullptr;
};

DestinoAnterior DestinoDe(const SacadoAnterior &a, bool existe, std::optional<bool> alterar)
{
    if (!a.semNumero.isEmpty()) // neither included nor written over a stored payer: the bank would read zeros
        return {false, a.semNumero, &ConversaoFeita::rejeitados};
    if (existe) {
        if (alterar.value_or(false))
            return {true, QStringLiteral("Sacado alterado: "), &ConversaoFeita::alterados};
        return {false, QStringLiteral("Sacado já cadastrado: "), &ConversaoFeita::rejeitados};
    }
    if (a.bairro.trimmed().isEmpty())
        return {false, QStringLiteral("Sacado sem Bairro: "), &ConversaoFeita::rejeitados};
    if (a.fisica ? !ValidaCPF(a.cpfCnpj) : !ValidaCNPJ(a.cpfCnpj))
        return {false, a.fisica ? QStringLiteral("Sacado sem CPF: ") : QStringLiteral("Sacado sem CNPJ: "),
                &ConversaoFeita::rejeitados};
    return {true, QStringLiteral("Sacado incluído: "), &ConversaoFeita::incluidos};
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
QList<Pergunta<CampoConversao>> PerguntasPendentes(SeqCedente seq, const QList<SacadoAnterior> &antigos,
                                                   const Respostas &respostas)
{
    QList<Pergunta<CampoConversao>> perguntas;
    QSet<QString> gravados;
    for (qsizetype i = 0; i < antigos.size(); ++i) {
        const SacadoAnterior &a = antigos[i];
        if (!a.semNumero.isEmpty()) // rejected whatever the answer: not asked about
            continue;
        const bool existe = gravados.contains(a.codigo) || sacados::ExisteSacado(seq, a.codigo);
        const Pergunta<CampoConversao> p = PerguntaAlterar(i, a);
        if (existe && !respostas.resposta(p.chave))
            perguntas << p;
        if (existe || DestinoDe(a, false, std::nullopt).grava)
            gravados.insert(a.codigo);
    }
    return perguntas;
}

QString Resumo(const ConversaoFeita &r)
{
    return QStringLiteral(
               "Foram tratados %1 registros no arquivo de sacados do COBTALVO.\rRejeitados: %2\nAlterados : %3\n"
               "Incluídos : %4\nTransferência concluída com sucesso!")
        .arg(r.total)
        .arg(r.rejeitados)
        .arg(r.alterados)
        .arg(r.incluidos);
}

// What the conversion takes from the earlier database: the account's groups
// and old payers, read and checked.
struct ContaAnterior {
    QList<LinhaAnterior> grupos;
    QList<SacadoAnterior> antigos;
};

// The account of `conta` in the earlier database, or the refusal of the file.
// Throws Erro when the file cannot be read.
std::variant<ContaAnterior, QString> LeContaAnterior(const QString &arquivo, const QString &conta)
{
    BaseAnterior base(arquivo);
    std::optional<qint64> numero;
    for (const LinhaAnterior &c : base.tabela(QStringLiteral("TBCEDENTES")))
        if (Texto(c, "Conta") == conta) {
            numero = Texto(c, "CodCedente").trimmed().toLongLong();
            break;
        }
    if (!numero)
        return kMsgContaNaoEncontrada;
    if (*numero < std::numeric_limits<qint16>::min() || *numero > std::numeric_limits<qint16>::max())
        return QStringLiteral("O número do cedente no CobTALVO (%1) está fora do intervalo aceito. Nada foi "
                              "convertido.")
            .arg(*numero);
    ContaAnterior lida;
    const QString doCedente = QString::number(*numero);
    for (const LinhaAnterior &g : base.tabela(QStringLiteral("tbgrupos")))
        if (Texto(g, "CodCedente").trimmed() == doCedente) {
            const QString codigo = Texto(g, "CodGrupo").trimmed();
            if (codigo.isEmpty())
                continue;
            if (CaractereDeControle(codigo) || CaractereDeControle(Texto(g, "NomeGrupo")))
                return QStringLiteral("Arquivo recusado: grupo \"%1\": contém um caractere de controle. Nada foi "
                                      "convertido.")
                    .arg(codigo);
            if (const auto c = CaractereForaDoBanco(codigo + Texto(g, "NomeGrupo")))
                return QStringLiteral("Arquivo recusado: grupo \"%1\": contém o caractere \"%2\", que não existe no "
                                      "conjunto de caracteres do banco. Nada foi convertido.")
                    .arg(codigo, *c);
            lida.grupos << g;
        }
    for (const LinhaAnterior &s : base.tabela(QStringLiteral("tbsacado")))
        if (Texto(s, "codcedente").trimmed() == doCedente) {
            auto antigo = LeSacadoAnterior(s);
            if (const QString *recusa = std::get_if<QString>(&antigo))
                return *recusa;
            lida.antigos << std::get<SacadoAnterior>(std::move(antigo));
        }
    return lida;
}

// The groups the working cedente lacks, added (inside the batch).
void GravaGrupos(SeqCedente seq, const QList<LinhaAnterior> &grupos, LoteGravacao &lote, QString &atual)
{
    for (const LinhaAnterior &g : grupos) {
        const QString codigo = Texto(g, "CodGrupo").trimmed();
        atual = QStringLiteral("grupo \"%1\"").arg(codigo);
        lote.abre();
        if (!sacados::LeGrupo(seq, codigo))
            sacados::GravaGrupo(seq, {codigo, Texto(g, "NomeGrupo")});
    }
    lote.confirma();
}

// Each old payer written or passed over, counted and logged; false when the
// clerk stopped the run. `atual` names the payer being written, for a
// failure's message.
bool GravaSacados(SeqCedente seq, const QList<SacadoAnterior> &antigos, const Respostas &respostas,
                  const Progresso &progresso, LoteGravacao &lote, Log &log, ConversaoFeita &feito, QString &atual)
{
    for (qsizetype i = 0; i < antigos.size(); ++i) {
        const SacadoAnterior &a = antigos[i];
        if (progresso && !progresso(Fase::Sacados, i + 1, feito.total))
            return false;
        atual = QStringLiteral("sacado \"%1\"").arg(a.codigo);
        // Looked at again inside the batch, with the answer given before.
        lote.abre();
        const bool existe = sacados::ExisteSacado(seq, a.codigo);
        const DestinoAnterior d =
            DestinoDe(a, existe, existe ? respostas.resposta(PerguntaAlterar(i, a).chave) : std::nullopt);
        if (d.grava)
            sacados::GravaSacado(seq, a.sacado);
        ++(feito.*d.conta);
        log.acrescenta(d.prefixo + a.codigoComoEsta + QStringLiteral("-") + a.nome);
        if (d.grava ? lote.escrita() : lote.pendentes() == 0)
            log.grava();
    }
    lote.confirma();
    log.grava();
    return true;
}

// The end of a complete conversion: the summary in the log, which takes its
// name; the summary and the log's path told, then what could not be logged and
// the activity row (a log that refuses it: said what was kept).
Desfecho<ConversaoFeita, CampoConversao> Conclui(const ConversaoFeita &feito, Log &log)
{
    log.acrescenta(Resumo(feito));
    log.conclui();
    auto d = Desfecho<ConversaoFeita, CampoConversao>::feito(
        feito, {Aviso::informacao(Resumo(feito) + QStringLiteral("\nVerifque o arquivo ") +
                                  QDir::toNativeSeparators(feito.log))});
    const QString gravada = QStringLiteral("A conversão foi concluída e gravada.");
    QStringList avisos;
    if (!log.falha().isEmpty())
        avisos << gravada + QStringLiteral(" ") + log.falha();
    const QString atividade = dados::GravaAtividadesDepois(QStringLiteral("91"), {QStringLiteral(" ")}, gravada);
    if (!atividade.isEmpty())
        avisos << atividade;
    if (!avisos.isEmpty())
        d.avisa(Aviso::informacao(avisos.join(u'\n')));
    return d;
}

} // namespace

QString CaminhoLogConversao(const QDate &dia)
{
    return CaminhoPrograma(QStringLiteral("Seguranc/LOGCONV") + dia.toString(QStringLiteral("ddMMyyyy")) +
                           QStringLiteral(".LOG"));
}

Desfecho<ConversaoFeita, CampoConversao> ConverteBaseAnterior(const PedidoConversao &pedido, const Respostas &respostas,
                                                              const Progresso &progresso)
{
    using D = Desfecho<ConversaoFeita, CampoConversao>;
    const auto recusada = [](const QString &mensagem, CampoConversao campo = CampoConversao::Nenhum) {
        return D::recusado(mensagem, campo, Icone::Informacao);
    };
    if (pedido.arquivo.trimmed().isEmpty())
        return recusada(kMsgInformeArquivo, CampoConversao::Arquivo);
    using V = Veredito<CampoConversao>;
    if (const V v = V::confirma(respostas, 0, kMsgConfirmaConversao, CampoConversao::Nenhum); !v.segue())
        return D::doVeredito(v);
    const SeqCedente seq = pedido.seqCedente;
    ContaAnterior lida;
    try {
        auto conta = LeContaAnterior(pedido.arquivo, pedido.conta);
        if (const QString *recusa = std::get_if<QString>(&conta))
            return recusada(*recusa);
        lida = std::get<ContaAnterior>(std::move(conta));
        // Nothing is written while a question is unanswered.
        const auto perguntas = PerguntasPendentes(seq, lida.antigos, respostas);
        if (!perguntas.isEmpty())
            return D::perguntando(perguntas);
    } catch (const Erro &e) {
        // The file is missing, unreadable, or no database of the earlier client.
        return recusada(e.descricao());
    }

    ConversaoFeita feito;
    feito.log = CaminhoLogConversao(Hoje());
    Log log(feito.log);
    if (!log.abre())
        return D::falhou(Erro(GravacaoArquivo, QStringLiteral("Não foi possível criar o arquivo de log %1. Nada foi "
                                                              "convertido.")
                                                   .arg(QDir::toNativeSeparators(feito.log))));
    feito.total = lida.antigos.size();
    LoteGravacao lote(dados::base());
    QString atual; // the group or payer being written, for a failure's message
    // A stop: the payers before it are kept, the log takes its name, and the
    // notice says so (and what the log could not take).
    const auto parou = [&](QString texto) {
        if (!log.conclui())
            texto += u'\n' + log.falha();
        feito.completa = false;
        return D::feito(feito, {Aviso::informacao(texto)});
    };
    bool completa = false;
    try {
        GravaGrupos(seq, lida.grupos, lote, atual);
        completa = GravaSacados(seq, lida.antigos, respostas, progresso, lote, log, feito, atual);
    } catch (const Erro &e) {
        try {
            lote.confirma();
        } catch (const Erro &) {
            lote.descarta();
            log.descartaPendentes();
        }
        return parou(
            QStringLiteral("Não foi possível gravar o %1: %2\nForam gravados %3 sacados antes dele; o restante "
                           "não foi convertido. Verifique o arquivo %4")
                .arg(atual, e.descricao())
                .arg(lote.confirmadas())
                .arg(QDir::toNativeSeparators(feito.log)));
    }
    if (!completa)
        return parou(QStringLiteral("Conversão cancelada. Foram gravados %1 sacados; o restante não foi convertido.")
                         .arg(lote.confirmadas()));
    return Conclui(feito, log);
}

} // namespace praxo::troca
