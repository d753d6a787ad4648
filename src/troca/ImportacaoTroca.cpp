#include "troca/ImportacaoTroca.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"
#include "troca/LoteGravacao.h"
#include "troca/RepositorioTroca.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <functional>
#include <variant>

namespace praxo::troca {

namespace {

const QString kSeisBrancos = QStringLiteral("      ");
const QString kNada = QStringLiteral("Nada foi importado.");

// "Cedente não encontrado!" and the row of the file that names the cedente.
QString Recusado(const QString &linha, const QString &codCedente)
{
    return kMsgCedenteNaoEncontrado +
           QStringLiteral("\nO %1 é do cedente %2, que não está cadastrado.").arg(linha, codCedente);
}

// Where each row of the file goes in the main database, judged the same way in
// the check pass and in the write pass (the file may change in between): the
// local cedente of the code the row carries, and for a payer a group that
// cedente has. A row that cannot go refuses the file. Cedentes and groups are
// looked up once each.
class Destinos {
public:
    // The cedente of the row, or the refusal of the file.
    using Destino = std::variant<SeqCedente, RecusaArquivo>;

    Destino doSacado(const SacadoTroca &s)
    {
        const auto seq = cedente(s.codCedente);
        if (!seq)
            return RecusaArquivo{Recusado(QStringLiteral("sacado \"%1\"").arg(s.sacado.codigo.trimmed()), s.codCedente),
                                 kNada};
        const QString grupo = s.sacado.grupo.trimmed();
        if (!grupo.isEmpty() && !grupos(*seq).contains(grupo))
            return RecusaArquivo{QStringLiteral("Arquivo recusado: sacado \"%1\" do cedente %2, campo Grupo: o grupo "
                                                "%3 não está cadastrado para este cedente.")
                                     .arg(s.sacado.codigo.trimmed(), s.codCedente, grupo),
                                 kNada};
        return *seq;
    }
    Destino doTitulo(const TituloTroca &t)
    {
        const auto seq = cedente(t.codCedente);
        if (!seq)
            return RecusaArquivo{
                Recusado(QStringLiteral("título \"%1\"").arg(t.titulo.seuNumero.trimmed()), t.codCedente), kNada};
        return *seq;
    }

private:
    std::optional<SeqCedente> cedente(const QString &codigo)
    {
        auto i = m_cedentes.constFind(codigo);
        if (i == m_cedentes.constEnd())
            i = m_cedentes.insert(codigo, cedentes::NumeroDoCodigo(codigo));
        return *i;
    }
    const QSet<QString> &grupos(SeqCedente seq)
    {
        auto i = m_grupos.find(seq);
        if (i == m_grupos.end()) {
            QSet<QString> codigos;
            for (const sacados::GrupoSacado &g : sacados::Grupos(seq, false))
                codigos.insert(g.codigo.trimmed());
            i = m_grupos.insert(seq, codigos);
        }
        return *i;
    }
    QHash<QString, std::optional<SeqCedente>> m_cedentes;
    QHash<SeqCedente, QSet<QString>> m_grupos;
};

// The payer as the import writes it: the guarantor cleared, a blank state
// taken as "DF".
sacados::Sacado SacadoImportado(const sacados::Sacado &s)
{
    sacados::Sacado r = s;
    if (r.uf.trimmed().isEmpty())
        r.uf = QStringLiteral("DF");
    r.nomeAval = kSeisBrancos;
    r.avalFisica = true;
    r.cpfCnpjAval = QStringLiteral("00000000000");
    return r;
}

// The file's title over `t` (the stored title, or a new one): the columns the
// file carries, the guarantor cleared, and an entry for the next remittance.
// The remittance number and the amounts of a return keep their values.
void PoeTitulo(titulos::Titulo &t, const titulos::Titulo &f)
{
    auto ouBrancos = [](const QString &texto) { return texto.isEmpty() ? QStringLiteral("  ") : texto; };
    t.codSacado = f.codSacado;
    t.dtVcto = f.dtVcto;
    t.dtDoc = f.dtDoc;
    t.especie = f.especie;
    t.aceite = f.aceite;
    t.dtProc = f.dtProc;
    t.nossoNumero = f.nossoNumero;
    t.tpCart = f.tpCart;
    t.moeda = QStringLiteral("09");
    t.qtdMoeda = 0;
    t.valorDoc = f.valorDoc;
    t.valorDesc = f.valorDesc;
    t.dtDesc = f.dtDesc;
    t.valorMulta = f.valorMulta;
    t.dtMulta = f.dtMulta;
    t.valorJuros = f.valorJuros;
    t.valorAbat = f.valorAbat;
    t.acrescimos = f.acrescimos;
    t.protesto = f.protesto;
    t.pzProtDev = f.pzProtDev;
    t.mensRec = f.mensRec;
    t.fichaComp = f.fichaComp;
    t.nomeAval = QStringLiteral(" ");
    t.tpAval = false;
    t.cpfCnpjAval = QStringLiteral("00000000000000");
    t.boletoUnico = f.boletoUnico;
    t.totParcelas = f.totParcelas;
    t.codRem = titulos::kCodRemEntrada;
    t.codRet = f.codRet;
    t.opcVcto = f.opcVcto;
    t.flagRem = f.flagRem;
    t.flagRet = f.flagRet;
    t.flagImp = f.flagImp;
    t.dtOco = f.dtOco;
    t.dtPgto = f.dtPgto;
    t.valorPgto = f.valorPgto;
    t.modelo = ouBrancos(f.modelo);
    t.dtCredEf = f.dtCredEf;
    t.dtTariEf = f.dtTariEf;
    t.canalPgto = ouBrancos(f.canalPgto);
    t.formaPgto = ouBrancos(f.formaPgto);
    t.floatPgto = ouBrancos(f.floatPgto);
    t.movimenta = f.movimenta;
    t.impressao = f.impressao;
    t.tpFEnt = f.tpFEnt.value_or(0);
}

// The check pass: every row of the scope goes somewhere. The refusal of the
// file, or nullopt.
std::optional<RecusaArquivo> ConfereArquivo(LeitorTroca &leitor, const QString &escopo, Destinos &destinos)
{
    std::optional<RecusaArquivo> recusa;
    const auto confere = [&recusa](const Destinos::Destino &d) {
        if (const auto *r = std::get_if<RecusaArquivo>(&d))
            recusa = *r;
        return !recusa;
    };
    if (auto r = leitor.sacados(escopo, [&](const SacadoTroca &s) { return confere(destinos.doSacado(s)); }))
        return r;
    if (recusa)
        return recusa;
    if (auto r = leitor.titulos(escopo, [&](const TituloTroca &t) { return confere(destinos.doTitulo(t)); }))
        return r;
    return recusa;
}

// A title of the file written over the stored title of its code, or as a new one.
void GravaTitulo(titulos::RepositorioTitulos &repo, SeqCedente seq, const titulos::Titulo &doArquivo)
{
    if (auto atual = repo.le(seq, doArquivo.seuNumero)) {
        PoeTitulo(*atual, doArquivo);
        repo.regrava(*atual, titulos::Colunas::Todas);
    } else {
        titulos::Titulo novo;
        novo.seqCedente = seq;
        novo.seuNumero = doArquivo.seuNumero;
        PoeTitulo(novo, doArquivo);
        repo.insere(novo, titulos::Colunas::Todas);
    }
}

// How one pass of the write stopped (nothing of it: it went to its end).
struct Parada {
    bool cancelada = false;
    std::optional<RecusaArquivo> recusa;
};

// One pass of the write: each row of the file, checked again, written whole
// by `grava` in short batches, its cedente counted in `porCedente`. `linha`
// names the row being written, for a failure's message. The rows committed
// are in `lote` (also after an Erro thrown by a write).
template <typename Linha>
Parada GravaFase(Fase fase, qint64 total, const Progresso &progresso, LoteGravacao &lote, QString &linha,
                 const std::function<std::optional<RecusaArquivo>(const std::function<bool(const Linha &)> &)> &passa,
                 const std::function<Destinos::Destino(const Linha &)> &destino,
                 const std::function<QString(const Linha &)> &nome,
                 const std::function<void(SeqCedente seq, const Linha &)> &grava)
{
    Parada parada;
    qint64 pos = 0;
    const std::optional<RecusaArquivo> leitura = passa([&](const Linha &l) {
        if (progresso && !progresso(fase, ++pos, total)) {
            parada.cancelada = true;
            return false;
        }
        const Destinos::Destino d = destino(l);
        if (const auto *r = std::get_if<RecusaArquivo>(&d)) {
            parada.recusa = *r;
            return false;
        }
        linha = nome(l);
        lote.abre();
        grava(std::get<SeqCedente>(d), l);
        lote.escrita();
        linha.clear();
        return true;
    });
    // The file refused a row (its values, or it could no longer be read).
    if (leitura)
        parada.recusa = leitura;
    if (!parada.recusa)
        lote.confirma();
    return parada;
}

// "Foram gravados 2 sacados e 1 título".
QString Gravados(const TrocaImportada &t)
{
    return QStringLiteral("Foram gravados ") + SacadosETitulos(t.sacados, t.titulos);
}

// The summary of a complete import: what was written, where, and to which cedentes.
QString Resumo(const TrocaImportada &t, const QMap<QString, std::pair<qint64, qint64>> &porCedente)
{
    QString resumo =
        QStringLiteral("%1 no banco de dados %2").arg(Gravados(t), NomeEPasta(dados::base().databaseName()));
    if (porCedente.size() == 1)
        return resumo + QStringLiteral(", no cedente %1.").arg(porCedente.firstKey());
    if (porCedente.isEmpty())
        return resumo + u'.';
    resumo += u':';
    for (auto i = porCedente.cbegin(); i != porCedente.cend(); ++i)
        resumo += QStringLiteral("\nCedente %1: %2").arg(i.key(), SacadosETitulos(i->first, i->second));
    return resumo;
}

using DesfechoTroca = Desfecho<TrocaImportada, CampoImportacaoTroca>;

DesfechoTroca Recusada(const QString &mensagem, CampoImportacaoTroca campo = CampoImportacaoTroca::Nenhum)
{
    return DesfechoTroca::recusado(mensagem, campo, Icone::Informacao);
}

// The write passes of an accepted file: the payers, then the titles, each row
// checked again and written whole, in short batches. Counts what was kept, and
// what each cedente received.
class Gravacao {
public:
    Gravacao(LeitorTroca &leitor, const QString &escopo, Destinos &destinos, const Progresso &progresso)
        : m_leitor(leitor), m_escopo(escopo), m_destinos(destinos), m_progresso(progresso)
    {
    }

    // Both passes; how they stopped (nothing: they went to the end). Throws
    // Erro when a row cannot be written (linha() names it).
    Parada grava()
    {
        Parada parada = sacados();
        if (!parada.recusa && !parada.cancelada)
            parada = titulos();
        return parada;
    }

    // After a stop: commits the whole rows written since the last batch (when
    // the database still takes them) and counts what was kept.
    void guarda()
    {
        if (!m_lote)
            return;
        try {
            m_lote->confirma();
        } catch (const Erro &) {
            m_lote->descarta();
        }
        m_feito.*m_fase = m_lote->confirmadas();
        m_lote.reset();
    }

    const TrocaImportada &feito() const { return m_feito; }
    const QMap<QString, std::pair<qint64, qint64>> &porCedente() const { return m_porCedente; }
    // The row being written ("" between rows), for a failure's message.
    const QString &linha() const { return m_linha; }

private:
    Parada sacados()
    {
        m_lote = std::make_unique<LoteGravacao>(dados::base());
        const auto contadas = m_leitor.contaSacados(m_escopo);
        if (const auto *recusa = std::get_if<RecusaArquivo>(&contadas))
            return {false, *recusa};
        const qint64 *total = std::get_if<qint64>(&contadas);
        sacados::GravacaoSacados gravacao;
        const Parada parada = GravaFase<SacadoTroca>(
            Fase::Sacados, *total, m_progresso, *m_lote, m_linha,
            [&](const auto &visita) { return m_leitor.sacados(m_escopo, visita); },
            [&](const SacadoTroca &s) { return m_destinos.doSacado(s); },
            [](const SacadoTroca &s) {
                return QStringLiteral("sacado \"%1\" do cedente %2").arg(s.sacado.codigo.trimmed(), s.codCedente);
            },
            [&](SeqCedente seq, const SacadoTroca &s) {
                gravacao.grava(seq, SacadoImportado(s.sacado));
                ++m_porCedente[s.codCedente].first;
            });
        if (!parada.recusa)
            m_feito.sacados = m_lote->confirmadas();
        return parada;
    }

    Parada titulos()
    {
        m_fase = &TrocaImportada::titulos;
        m_lote = std::make_unique<LoteGravacao>(dados::base());
        const auto contadas = m_leitor.contaTitulos(m_escopo);
        if (const auto *recusa = std::get_if<RecusaArquivo>(&contadas))
            return {false, *recusa};
        const qint64 *total = std::get_if<qint64>(&contadas);
        titulos::RepositorioTitulos repo;
        const Parada parada = GravaFase<TituloTroca>(
            Fase::Titulos, *total, m_progresso, *m_lote, m_linha,
            [&](const auto &visita) { return m_leitor.titulos(m_escopo, visita); },
            [&](const TituloTroca &t) { return m_destinos.doTitulo(t); },
            [](const TituloTroca &t) {
                return QStringLiteral("título \"%1\" do cedente %2").arg(t.titulo.seuNumero.trimmed(), t.codCedente);
            },
            [&](SeqCedente seq, const TituloTroca &t) {
                GravaTitulo(repo, seq, t.titulo);
                ++m_porCedente[t.codCedente].second;
            });
        if (!parada.recusa)
            m_feito.titulos = m_lote->confirmadas();
        return parada;
    }

    LeitorTroca &m_leitor;
    const QString &m_escopo;
    Destinos &m_destinos;
    const Progresso &m_progresso;
    TrocaImportada m_feito;
    QMap<QString, std::pair<qint64, qint64>> m_porCedente;
    QString m_linha;
    std::unique_ptr<LoteGravacao> m_lote;
    qint64 TrocaImportada::*m_fase = &TrocaImportada::sacados;
};

// A stop after the write passes began: the rows before it are kept (guarda())
// and said; a refusal with nothing kept is the refusal as the check pass gives
// it; a failure with nothing kept or named, a failure.
DesfechoTroca Interrompida(Gravacao &g, const std::optional<Erro> &erro, const Parada &parada)
{
    g.guarda();
    TrocaImportada feito = g.feito();
    feito.completa = false;
    const bool guardou = feito.sacados + feito.titulos > 0;
    const auto parou = [&](const QString &texto) { return DesfechoTroca::feito(feito, {Aviso::informacao(texto)}); };
    const QString mantidos = QStringLiteral("\n%1 antes da falha; o restante não foi importado.").arg(Gravados(feito));
    // A fault of the main database's disk names its file, as the exports name theirs.
    const QString disco = erro ? dados::MotivoDoBanco(erro->numero(), QString()) : QString();
    const QString banco = NomeEPasta(dados::base().databaseName());
    if (erro && !g.linha().isEmpty()) {
        const QString falha =
            !disco.isEmpty()
                ? QStringLiteral("Não foi possível gravar o %1 no banco de dados %2: %3.").arg(g.linha(), banco, disco)
                : QStringLiteral("Não foi possível gravar o %1: %2").arg(g.linha(), erro->descricao());
        return parou(falha + QStringLiteral("\n%1 antes dele; o restante não foi importado.").arg(Gravados(feito)));
    }
    if (erro) {
        const QString texto =
            !disco.isEmpty() ? QStringLiteral("Não foi possível gravar no banco de dados %1: %2.").arg(banco, disco)
                             : QStringLiteral("Não foi possível importar o arquivo: %1").arg(erro->descricao());
        if (guardou)
            return parou(texto + mantidos);
        return DesfechoTroca::falhou(Erro(GravacaoArquivo, texto + QStringLiteral("\nNada foi importado.")));
    }
    if (parada.recusa) {
        // The file changed or could no longer be read.
        if (guardou)
            return parou(parada.recusa->motivo + mantidos);
        return Recusada(parada.recusa->mensagem());
    }
    return parou(QStringLiteral("Importação cancelada. %1; o restante não foi importado.").arg(Gravados(feito)));
}

// A complete import: one box (no title in the scope, what the activity log
// could not take, then what was written).
DesfechoTroca Concluida(const Gravacao &g)
{
    QStringList texto;
    if (g.feito().titulos == 0)
        texto << kMsgSemTitulosNoArquivo;
    const QString atividade = dados::GravaAtividadesDepois(QStringLiteral("92"), {QStringLiteral(" ")},
                                                           QStringLiteral("A importação foi concluída e gravada."));
    if (!atividade.isEmpty())
        texto << atividade;
    texto << Resumo(g.feito(), g.porCedente());
    return DesfechoTroca::feito(g.feito(), {Aviso::informacao(texto.join(u'\n'))});
}

} // namespace

Desfecho<TrocaImportada, CampoImportacaoTroca> ImportaTroca(const PedidoImportacao &pedido, const Progresso &progresso)
{
    if (pedido.arquivo.trimmed().isEmpty())
        return Recusada(kMsgNomeArquivo);
    const QString escopo = pedido.codCedente.trimmed();
    if (pedido.cedenteEscolhido && escopo.isEmpty())
        return Recusada(QStringLiteral("Informe o código do cedente ou marque Todos."), CampoImportacaoTroca::Cedente);
    const LeitorTroca::Abertura aberta = LeitorTroca::abre(pedido.arquivo);
    if (aberta.recusa)
        return Recusada(aberta.recusa->mensagem());

    // The whole scope is checked before anything is written.
    Destinos destinos;
    try {
        if (const auto recusa = ConfereArquivo(*aberta.leitor, escopo, destinos))
            return Recusada(recusa->mensagem());
    } catch (const Erro &e) {
        return DesfechoTroca::falhou(Erro(GravacaoArquivo, QStringLiteral("Não foi possível importar o arquivo: "
                                                                          "%1\nNada foi importado.")
                                                               .arg(e.descricao())));
    }

    Gravacao gravacao(*aberta.leitor, escopo, destinos, progresso);
    Parada parada;
    try {
        parada = gravacao.grava();
    } catch (const Erro &e) {
        return Interrompida(gravacao, e, parada);
    }
    if (parada.recusa || parada.cancelada)
        return Interrompida(gravacao, std::nullopt, parada);
    return Concluida(gravacao);
}

} // namespace praxo::troca
