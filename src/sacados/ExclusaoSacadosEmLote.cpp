/*
 * Supports the multiple deletion of payers. It builds the day's log path under kPastaSeguranca,
 * appends one Windows-1252 record per deleted payer, and checks the code and name typed for the
 * search. PesquisaParaExclusao runs PercorreSacadosParaExclusao and turns three cases into
 * refusals for the window: an empty name, a search with no rows, and an Erro from the base, the
 * last worded by AvisoDaFalhaExclusao. GravaLogExclusao runs after the deletions, which is why its
 * failure text says the payers were already deleted.
 */
#include "sacados/ExclusaoSacadosEmLote.h"

#include "sacados/RepositorioSacados.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"

#include <QDir>
#include <QFile>

namespace praxo::sacados {

namespace {
// The folder the login creates beside the program.
const QString kPastaSeguranca = QStringLiteral("Seguranc");
} // namespace

QString CaminhoLog(const QDate &dia)
{
    // The ddMMyy format puts day, month and two-digit year in the name, so all deletions of one
    // day append to the same file.
    return CaminhoPrograma(kPastaSeguranca + QStringLiteral("/LogExcSac") + dia.toString(QStringLiteral("ddMMyy")) +
                           QStringLiteral(".LOG"));
}

void GravaLogExclusao(const QStringList &itens, const QDate &dia)
{
    // An empty list writes nothing and creates neither the folder nor the file.
    if (itens.isEmpty())
        return;
    // mkpath also succeeds when the folder already exists, so only a failure to create it throws.
    if (!QDir().mkpath(CaminhoPrograma(kPastaSeguranca)))
        throw Erro(comum::CaminhoNaoEncontrado, QStringLiteral("Path not found"));
    QByteArray registros;
    const QString data = dia.toString(QStringLiteral("dd/MM/yyyy"));
    // Each item's text, with its own trailing CR, is encoded as a whole, and the raw bytes CR LF
    // are appended after it, so every record ends with CR followed by CR LF.
    for (const QString &item : itens)
        registros += comum::codifica(item + QStringLiteral(" - Sacado excluído em ") + data + u'\r') + "\r\n";
    QFile arquivo(CaminhoLog(dia));
    // Append keeps the records already written that day. A failure to open, write or flush raises
    // GravacaoArquivo with the file's own failure text in front of the note.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append) || !GravaBytes(arquivo, registros) || !arquivo.flush())
        throw Erro(
            comum::GravacaoArquivo,
            FalhaDeGravacao(arquivo) +
                QStringLiteral(" Os sacados foram excluídos, mas a lista desta exclusão não foi gravada no log."));
}

bool CodigoValido(const QString &codigo)
{
    // The loop never runs for an empty code, so it passes. Only ASCII letters and digits pass; a
    // blank, an accented letter or punctuation fails at once.
    for (QChar c : codigo) {
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!letra && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

Aviso AvisoDaFalhaExclusao(const Erro &e)
{
    if (BaseEmUso(e))
        return Aviso::informacao(QStringLiteral("A tabela de sacados está sendo usada com exclusividade por outro "
                                                "usuário.\rNão é possível efetivar a operação enquanto a tabela "
                                                "estiver sendo usada exclusivamente por outro usuário."));
    // Any other error puts its number, formatted by NumeroErro, and its description in the %1 and
    // %2 places.
    return Aviso::critico(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                                         "informando o código e a descrição abaixo\rCódigo:%1-%2")
                              .arg(NumeroErro(e.numero()), e.descricao()));
}

Desfecho<qsizetype, CampoPesquisa> PesquisaParaExclusao(SeqCedente seq, const Selecao &s,
                                                        const std::function<void(const LinhaSacado &)> &linha)
{
    using D = Desfecho<qsizetype, CampoPesquisa>;
    // Only an empty name is refused before the base is touched. The other criteria go on with
    // whatever text they carry.
    if (s.criterio == Criterio::Nome && s.texto.isEmpty())
        return D::recusado(QStringLiteral("Nome deve ser preenchido."), CampoPesquisa::Nome, Icone::Informacao);
    try {
        // Rows reach `linha` while the search runs, so the caller may already hold some rows when
        // a later Erro turns the outcome into a refusal.
        const qsizetype n = PercorreSacadosParaExclusao(seq, s, linha);
        if (n == 0)
            return D::recusado(QStringLiteral("Não foi encontrado nenhum registro para esta pesquisa."),
                               CampoPesquisa::Nenhum, Icone::Informacao);
        return D::feito(n);
    } catch (const Erro &e) {
        // The refusal takes the notice's text and icon, and no field gets the focus.
        const Aviso a = AvisoDaFalhaExclusao(e);
        return D::recusado(a.texto, CampoPesquisa::Nenhum, a.icone);
    }
}

Desfecho<Feito, CampoPesquisa> ConfereCodigoPesquisa(const QString &codigo)
{
    using D = Desfecho<Feito, CampoPesquisa>;
    if (!CodigoValido(codigo))
        return D::recusado(QStringLiteral("Código inválido."), CampoPesquisa::Codigo, Icone::Informacao);
    return D::feito();
}

Desfecho<Feito, CampoPesquisa> ConfereNomePesquisa(const QString &nome)
{
    using D = Desfecho<Feito, CampoPesquisa>;
    if (nome.contains(u'\''))
        return D::recusado(Recusa<CampoPesquisa>{
            0, kMsgApostrofe, CampoPesquisa::Nome, Icone::Exclamacao, {}, QStringLiteral("Aviso")});
    return D::feito();
}

} // namespace praxo::sacados
