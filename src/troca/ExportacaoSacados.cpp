/*
 * Writes the payer text export, one fixed-column line per payer, built field by field from the
 * ExportacaoSacado layout and handed to the format's output file. ExportaSacadosTexto refuses a
 * blank or refused destination, counts the payers for progress, opens the file and walks the
 * payers. It skips those without an address and stops at the clerk's cancel, at a value that does
 * not fit, or at a disk failure. conclui() is reached only when the walk ends with none of these.
 * FolhaLayoutExportacao turns the same layout into the rows of the layout sheet.
 */
#include "troca/ExportacaoSacados.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "sacados/RepositorioSacados.h"
#include "troca/BaseTroca.h" // RecusaDestino

#include <QFileInfo>

namespace praxo::troca {

namespace layouts {
// Lines are 299 columns: the last field, Valor, starts at column 285 and takes 15 columns, ending
// at 299.
ExportacaoSacado::ExportacaoSacado() : Layout(QStringLiteral("Linha de sacado"), registro::Politica::Texto(299)) {}
} // namespace layouts

const layouts::ExportacaoSacado &LayoutExportacaoSacados() { return registro::Unico<layouts::ExportacaoSacado>(); }

const registro::Formato &FormatoExportacaoSacados()
{
    // Built once, on the first call, with the layout's own policy, so the file format and the
    // lines written into it agree on the line width.
    static const registro::Formato f(QStringLiteral("Exportação de sacados"),
                                     QStringLiteral("Arquivo Texto (*.TXT) |*.TXT|Diversos (*.*) |*.*|"),
                                     LayoutExportacaoSacados().politica());
    return f;
}

namespace {

// The first n characters of a text field (the builder pads it).
QString Corta(const registro::Campo &c, const QString &texto) { return texto.left(c.tamanho); }

// Text fields are cut to their width, so a 50-character name keeps its first 40 (Nome has 40
// columns). A payer flagged semCep gets eight zeros whatever CEP it holds, and TpPessoa is "F" for
// a person and "J" otherwise.
registro::Montador Linha(const sacados::SacadoExportado &e)
{
    const auto &l = LayoutExportacaoSacados();
    const sacados::Sacado &s = e.sacado;
    registro::Montador m(l);
    m.poe(l.CodCedente, Corta(l.CodCedente, e.codCedente))
        .poe(l.CodSacado, Corta(l.CodSacado, s.codigo))
        .poe(l.CodGrupo, Corta(l.CodGrupo, s.grupo))
        .poe(l.TpPessoa, s.fisica ? "F" : "J")
        .poe(l.CpfCnpj, Corta(l.CpfCnpj, s.cpfCnpj))
        .poe(l.Nome, Corta(l.Nome, s.nome))
        .poe(l.Fantasia, Corta(l.Fantasia, s.nomeFantasia))
        .poe(l.Endereco, Corta(l.Endereco, s.endereco))
        .poe(l.Bairro, Corta(l.Bairro, s.bairro))
        .poe(l.Cidade, Corta(l.Cidade, s.cidade))
        .poe(l.UF, Corta(l.UF, s.uf))
        .poe(l.Cep, e.semCep ? QStringLiteral("00000000") : Corta(l.Cep, s.cep))
        .poe(l.Fone, Corta(l.Fone, s.fone))
        .poe(l.Email, Corta(l.Email, s.email))
        // A number longer than its field refuses the payer: its first digits
        // alone would be another series.
        .poe(l.Serie, qint64(s.codSerie))
        .poe(l.Dia, qint64(s.dia))
        .poe(l.Valor, s.valor);
    return m;
}

} // namespace

// Only the output object is made here; nothing is opened until abre().
ArquivoSacadosExportados::ArquivoSacadosExportados(const QString &caminho) : m_saida(formato().saida(caminho)) {}
ArquivoSacadosExportados::~ArquivoSacadosExportados() = default;
bool ArquivoSacadosExportados::abre() { return m_saida->abre(); }
bool ArquivoSacadosExportados::grava(const sacados::SacadoExportado &sacado) { return m_saida->grava(Linha(sacado)); }
bool ArquivoSacadosExportados::conclui() { return m_saida->conclui(); }
const std::optional<registro::Falha> &ArquivoSacadosExportados::falha() const { return m_saida->falha(); }
bool ArquivoSacadosExportados::falhaDeGravacao() const { return m_saida->falhaDeGravacao(); }

Desfecho<SacadosExportados, CampoExportacaoSacados>
ExportaSacadosTexto(const QString &destino, std::optional<SeqCedente> seq, const ProgressoTexto &progresso)
{
    using D = Desfecho<SacadosExportados, CampoExportacaoSacados>;
    // A name of spaces alone counts as no name, and the refusal points at the file box.
    if (destino.trimmed().isEmpty())
        return D::recusado(kMsgNomeArquivoGeracao, CampoExportacaoSacados::Arquivo, Icone::Informacao);
    if (const auto destinoVivo = troca::RecusaDestino(destino); const auto *recusa = destinoVivo.recusa())
        return D::recusado(recusa->mensagem);
    // The count comes before the walk, so that progress can report the payers done out of this
    // total.
    const qint64 total = sacados::ContaSacadosExportacao(seq);
    auto saida = std::make_unique<ArquivoSacadosExportados>(destino);
    // The file could not be opened, written or renamed: the disk failed, or
    // the engine told why.
    auto falhaDoArquivo = [&](const QString &depois = QString()) {
        const registro::Falha &f = *saida->falha();
        return D::falhou(
            Erro(GravacaoArquivo, (saida->falhaDeGravacao() ? FalhaDeGravacao(destino, f.motivo) : f.motivo) + depois));
    };
    if (!saida->abre())
        return falhaDoArquivo();
    SacadosExportados feito;
    qint64 feitas = 0;
    bool cancelada = false;
    std::optional<QString> recusado;
    sacados::PercorreSacadosExportacao(seq, [&](const sacados::SacadoExportado &e) {
        // Progress is asked before the payer is counted, so the first call reports 0 of the total,
        // and a false answer stops the walk as a cancel.
        if (progresso && !progresso(feitas, total)) {
            cancelada = true;
            return false;
        }
        ++feitas;
        // The test uses the first 40 characters, the Endereco width: an address whose first 40
        // characters are spaces is skipped even when text follows them, and is counted in pulados
        // and in feitas.
        if (e.sacado.endereco.left(40).trimmed().isEmpty()) {
            ++feito.pulados;
            return true;
        }
        // A value that does not fit is named with the payer, the cedente, the field and the
        // reason. A disk failure leaves recusado empty and is reported after the walk through
        // falha(). Either way the walk stops at this payer.
        if (!saida->grava(e)) {
            if (!saida->falhaDeGravacao()) {
                const registro::Falha &f = *saida->falha();
                recusado = QStringLiteral("Sacado %1 do cedente %2, %3: %4")
                               .arg(e.sacado.codigo.trimmed(), e.codCedente.trimmed(), f.campo, f.motivo);
            }
            return false;
        }
        ++feito.escritos;
        return true;
    });
    const QString naoGravado = QStringLiteral("\nO arquivo não foi gravado.");
    // The cancel is checked first and returns before conclui(), with the file named without its
    // folder.
    if (cancelada)
        return D::recusado(
            QStringLiteral("Exportação cancelada; o arquivo %1 não foi gravado.").arg(QFileInfo(destino).fileName()),
            CampoExportacaoSacados::Nenhum, Icone::Informacao);
    if (recusado)
        return D::recusado(*recusado + naoGravado);
    if (saida->falha())
        return falhaDoArquivo(naoGravado);
    // conclui() can still fail after every line was written, and is then reported as the file's
    // failure.
    if (!saida->conclui())
        return falhaDoArquivo();
    QString mensagem;
    // feitas counts skipped payers too, so a walk where every payer lacked an address reports
    // success with the incomplete-data note, not kMsgSemSacados.
    if (feitas == 0)
        mensagem = kMsgSemSacados;
    else if (feito.pulados == 0)
        mensagem = QStringLiteral("Arquivo gerado com sucesso!");
    else
        mensagem = QStringLiteral("Arquivo gerado com sucesso!\nExistem sacados que não foram gerados pois seus "
                                  "dados estão incompletos.");
    return D::feito(feito, {Aviso::informacao(mensagem)});
}

// Each row's last column is inicio + tamanho - 1, for example 285 + 15 - 1 = 299 for Valor. Only
// the field starting where Valor starts gets "2" decimals. Other numeric fields get "0", and text
// fields get "".
QList<LinhaLayout> FolhaLayoutExportacao()
{
    QList<LinhaLayout> r;
    for (const registro::Campo &c : LayoutExportacaoSacados().campos()) {
        const bool numero = c.tipo == registro::Tipo::Numerico;
        QString decimais;
        if (numero)
            decimais = c.inicio == LayoutExportacaoSacados().Valor.inicio ? QStringLiteral("2") : QStringLiteral("0");
        r << LinhaLayout{c.texto(), QString::number(c.inicio), QString::number(c.inicio + c.tamanho - 1), decimais,
                         numero ? QStringLiteral("Numérico") : QStringLiteral("Alfanumérico")};
    }
    return r;
}

} // namespace praxo::troca
