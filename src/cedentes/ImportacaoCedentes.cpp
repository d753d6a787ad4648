#include "cedentes/ImportacaoCedentes.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "dados/RepositorioUF.h"

#include <QFileInfo>
#include <QSettings>

namespace praxo::cedentes {

namespace {

const QString kSecaoChave = QStringLiteral("ArquivoCedente/DataArquivo");
const QString kDataInicial = QStringLiteral("01011900");
// Every how many groups the import tells its progress.
constexpr int kGruposPorAviso = 500;

using D = Desfecho<CedentesImportados, RegistroRecusado>;

// DDMMYYYY through the numeric mask 00/00/0000.
QString DataMascarada(const QString &ddmmyyyy)
{
    const QString s = QString::number(ValorNumerico(ddmmyyyy)).rightJustified(8, u'0');
    return s.left(s.size() - 6) + u'/' + s.mid(s.size() - 6, 2) + u'/' + s.right(4);
}

// YYYYMMDD of a DDMMYYYY text, for comparing two dates as text.
QString AnoMesDia(const QString &ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }

// False when the settings could not be written.
bool GravaDtUltimoArquivo(const QString &data)
{
    QSettings s(kTituloAplicacao, kTituloAplicacao);
    s.setValue(kSecaoChave, data);
    s.sync();
    return s.status() == QSettings::NoError;
}

// Writes one group into tabCedente and tabParCedente (inside the caller's
// transaction); true when the cedente was there already.
bool Grava(GravacaoArquivo &c, const CedenteDoArquivo &g)
{
    const Cedente &cedente = g.cedente;
    if (cedente.centralizador)
        c.zeraCentralizador();
    std::optional<SeqCedente> seq = c.numero(cedente.codigo);
    const bool existia = seq.has_value();
    if (!seq)
        seq = c.insere(cedente);
    else
        c.altera(*seq, cedente);
    c.gravaParametros(*seq, g.ultRemessa, g.ultRetorno, cedente.cidade, cedente.uf.value_or(QString()), g.producao,
                      g.moeda);
    return existia;
}

// The refusal of the file's content, after the notices of its checks.
D Recusado(const RecusaArquivoCedente &r, const QStringList &avisos)
{
    QList<Aviso> notas;
    for (const QString &a : avisos)
        notas << Aviso::informacao(a);
    return D::recusado(Recusa<RegistroRecusado>{0, r.mensagem, {r.linha, r.campo, true}, Icone::Exclamacao, {}}, notas);
}

// One pass over the file: each group handed to `grupo` (nothing when it only
// checks); the refusal when it stops. `desatualizado`: the refusal of a file
// not later than the last one, checked after its header.
std::optional<D> Percorre(const QString &arquivo, const QDate &hoje, const FaixasCep &faixas, EtapaImportacao etapa,
                          const ProgressoImportacao &progresso,
                          const std::function<void(const CedenteDoArquivo &)> &grupo, bool desatualizado,
                          QString &dataArquivo, QString &codigoArquivo)
{
    LeitorArquivoCedente leitor(arquivo, hoje, faixas);
    if (!leitor.abre())
        throw Erro(comum::PermissaoNegada, QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
    if (auto r = leitor.header())
        return Recusado(*r, leitor.avisos());
    dataArquivo = leitor.dataArquivo();
    codigoArquivo = leitor.codigoArquivo();
    // Files come in date order.
    if (desatualizado) {
        const QString ultimo = DtUltimoArquivo();
        if (AnoMesDia(dataArquivo) <= AnoMesDia(ultimo))
            return D::recusado(QStringLiteral("Arquivo desatualizado, importação não efetuada.\r\n\r\n"
                                              "Data do último arquivo importado: %1\r\nData do arquivo atual: %2")
                                   .arg(DataMascarada(ultimo), DataMascarada(dataArquivo)));
    }
    for (int grupos = 1;; ++grupos) {
        auto lido = leitor.proximo();
        if (const auto *r = std::get_if<RecusaArquivoCedente>(&lido))
            return Recusado(*r, leitor.avisos());
        if (std::holds_alternative<LeitorArquivoCedente::Fim>(lido))
            return std::nullopt;
        if (grupo)
            grupo(std::get<CedenteDoArquivo>(lido));
        if (progresso && grupos % kGruposPorAviso == 0)
            if (const auto p = leitor.percentual())
                progresso(etapa, *p);
    }
}

// The centralizer question: nullopt when it is not due or was answered Yes,
// else the question to ask or, answered No, the refusal without a message.
std::optional<D> ConfirmaCentralizador(const QString &codigoArquivo, const Respostas &respostas)
{
    const QString centralizador = CodigoCentralizador();
    if (EmBranco(centralizador) || centralizador == codigoArquivo)
        return std::nullopt;
    const std::optional<bool> sim = respostas.resposta(kPerguntaCentralizador);
    if (!sim)
        return D::perguntando(
            Pergunta<RegistroRecusado>{kPerguntaCentralizador, {}, {}, Icone::Exclamacao, BotaoPadrao::Sim});
    if (!*sim)
        return D::recusado(QString());
    return std::nullopt;
}

} // namespace

FaixasCep FaixasDosEstados()
{
    FaixasCep faixas;
    for (const dados::FaixaUF &f : dados::Faixas())
        faixas[f.sigla].append({ValorNumerico(f.cepInicial), ValorNumerico(f.cepFinal)});
    return faixas;
}

QString DtUltimoArquivo()
{
    QSettings s(kTituloAplicacao, kTituloAplicacao);
    return s.value(kSecaoChave, kDataInicial).toString();
}

Desfecho<CedentesImportados, RegistroRecusado> ImportaArquivoCedentes(const QString &arquivo, const QDate &hoje,
                                                                      const Respostas &respostas,
                                                                      const ProgressoImportacao &progresso)
{
    if (!QFileInfo(arquivo).isFile())
        return D::recusado(QStringLiteral("Arquivo não encontrado."));
    const FaixasCep faixas = FaixasDosEstados();

    // ---- check pass: nothing is written
    QString dataArquivo, codigoArquivo;
    if (auto recusa = Percorre(arquivo, hoje, faixas, EtapaImportacao::Conferencia, progresso, {}, true, dataArquivo,
                               codigoArquivo))
        return *recusa;

    // ---- the centralizer of the file against the database's, asked before
    // anything is written
    if (auto pergunta = ConfirmaCentralizador(codigoArquivo, respostas))
        return *pergunta;

    // ---- write pass, all or nothing. The file is read and checked again: a
    // file changed since the check pass is refused and nothing is kept.
    CedentesImportados feito;
    {
        dados::Transacao t(dados::base());
        // Another workstation may have changed the centralizer since.
        if (auto pergunta = ConfirmaCentralizador(codigoArquivo, respostas))
            return *pergunta;
        GravacaoArquivo gravacao;
        const auto grava = [&](const CedenteDoArquivo &g) {
            ++(Grava(gravacao, g) ? feito.alterados : feito.incluidos);
        };
        if (auto recusa = Percorre(arquivo, hoje, faixas, EtapaImportacao::Gravacao, progresso, grava, false,
                                   dataArquivo, codigoArquivo))
            return *recusa;
        ImportacaoConcluida();
        t.commit();
    }

    D d = D::feito(feito, {Aviso{QStringLiteral("Quantidade de cedentes incluídos: %1\r\nQuandidade de cedentes "
                                                "alterados: %2")
                                     .arg(feito.incluidos)
                                     .arg(feito.alterados),
                                 Icone::Nenhum,
                                 {}}});
    if (!GravaDtUltimoArquivo(dataArquivo))
        d.avisa(Aviso::exclamacao(QStringLiteral("Os cedentes foram importados, mas não foi possível gravar a data do "
                                                 "arquivo (%1) nas configurações do usuário.")
                                      .arg(DataMascarada(dataArquivo))));
    const int cedentes = feito.incluidos + feito.alterados;
    const QString aviso = dados::GravaAtividadesDepois(
        QStringLiteral("92"), {QString()},
        cedentes == 1 ? QStringLiteral("O cedente do arquivo foi importado.")
                      : QStringLiteral("Os %1 cedentes do arquivo foram importados.").arg(cedentes));
    if (!aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
    return d;
}

} // namespace praxo::cedentes
