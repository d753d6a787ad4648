/*
 * The laser run, one title to a page through the shared reserve-print-mark steps of
 * ImprimeReservando. ImprimeLaser asks for confirmation, reads the cedente and boleto tables, and
 * hands the shared steps two callbacks: one builds a title's boleto fields, the other prints its
 * reserved page. imprimeTitulo picks the page from the title's model: models "10" and "11" are
 * drawn by the program with their message tables, and any other model goes to the boleto control's
 * standard page. LeLogoCedente loads the logo file the clerk chose.
 */
#include "impressao/ImpressaoLaser.h"

#include "comum/Erro.h"
#include "impressao/ModelosGenericos.h"
#include "modelos/ModelosBoleto.h"

#include <QFileInfo>

namespace praxo::impressao {

namespace {

// The activity code the shared steps write for each title of this run.
const QString kCodigoAtividade = QStringLiteral("41");

// Prints the page of one title through the destination.
bool imprimeTitulo(const TituloImpressao &t, const CamposBoleto &c, const TabelasBoleto &tabelas,
                   const OpcoesLaser &opcoes, DestinoBoletos &destino, QString *erro)
{
    const modelos::Modelo *modelo = modelos::ModeloDoCodigo(t.titulo.modelo);
    // A model code with no entry in the model table falls back to the standard page.
    const modelos::Impressao rota = modelo ? modelo->impressao : modelos::Impressao::Padrao;
    if (rota == modelos::Impressao::Generico10) {
        const QStringList a10 = tabelas.mensagens.value(QStringLiteral("A10"));
        // The lambda captures the message lists by reference, so it must be run before
        // imprimePagina returns, as a single synchronous print job.
        return destino.imprimePagina(
            [&](QPainter &p, QString *e) {
                // The frame is drawn before the values; if ImprimeModelo10 returns false because
                // the bar code was refused, the job is aborted.
                DesenhaModelo10(p, opcoes.logoCedente);
                return ImprimeModelo10(p, c, a10, e);
            },
            erro);
    }
    if (rota == modelos::Impressao::Generico11) {
        const QStringList a11 = tabelas.mensagens.value(QStringLiteral("A11"));
        const QStringList b11 = tabelas.mensagens.value(QStringLiteral("B11"));
        return destino.imprimePagina(
            [&](QPainter &p, QString *e) {
                DesenhaModelo11(p, opcoes.logoCedente);
                return ImprimeModelo11(p, c, a11, b11, e);
            },
            erro);
    }
    return destino.imprimePadrao(ArgumentosPadrao(c, opcoes), erro);
}

} // namespace

// The cedente name is cut to 38 characters and the sacado trade name to 33. A value of zero or
// below is passed as an empty string, so no amount is printed.
quillet::ArgumentosBoleto ArgumentosPadrao(const CamposBoleto &c, const OpcoesLaser &o)
{
    return {
        .pNomeCedente = c.cedenteNome.left(38),
        .pCodCedente = c.agenciaCodigo,
        .pCNPJCedente = c.cedenteDocumento,
        .pNossoNumero = c.nossoNumeroTexto,
        .pNroDocto = c.numDoc,
        .pEspecieDocto = c.especie,
        .pCodBarraNum = c.linhaDigitavel,
        .pVencimento = c.vencimento,
        .pValorDocto =
            c.valorCentavos.positivo() ? quillet::ValorDocumento(c.valorCentavos) : quillet::ValorDocumento(QString()),
        .pCarteira = c.carteira,
        .pAceite = c.aceite,
        .pDtDocto = c.dataDoc,
        .pDtProdess = c.dataProc,
        .pMoeda = c.moeda,
        .pNomeSacado = c.sacadoNomeFantasia.left(33),
        .pCNPJSacado = c.sacadoDocumento,
        .pEndSacado = c.sacadoEndereco + QStringLiteral(" - ") + c.sacadoBairro,
        .pMunSacado = c.sacadoCidade,
        .pUFSacado = c.sacadoUF,
        .pCEPSacado = c.sacadoCep,
        .pNomeSacador = c.avalistaNome,
        .pCPFSacador = c.avalistaDocumento,
        .pTextoRecibo = ListaDeLinhas(c.linhasRecibo),
        .pTextoFichaCompens = ListaDeLinhas(c.linhasFicha),
        .pLocalPagto = c.localPagamento,
        .pQuantidade = QString(),
        .pCodBarra = c.codigoBarras,
        .pDirImgLogo = o.arquivoLogo,
        .pDisque0800 = o.cabecalho.disque0800,
        .pDisqueOuvidoria = o.cabecalho.ouvidoria,
        .pSite = o.cabecalho.site,
        .pEndCedente = c.cedenteEndereco,
        .pBairroCedente = c.cedenteBairro,
        .pMunCedente = c.cedenteCidade,
        .pUFCedente = c.cedenteUF,
        .pCEPCedente = c.cedenteCep,
    };
}

Desfecho<BoletosImpressos> ImprimeLaser(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                        const OpcoesLaser &opcoes, DestinoBoletos &destino, const Respostas &respostas,
                                        const ProgressoLaser &progresso)
{
    // Question 1 must be answered Yes before anything is read; any other verdict is returned as it
    // stands.
    if (const auto v = Veredito<SemCampo>::confirma(respostas, 1, kPerguntaImpressao, SemCampo::Nenhum); !v.segue())
        return Desfecho<BoletosImpressos>::doVeredito(v);
    const Desfecho<BaseImpressao> base = LeBaseImpressao(seqCedente);
    if (const Erro *e = base.falha())
        return Desfecho<BoletosImpressos>::falhou(*e);
    // These references point into `base`, which outlives ImprimeReservando, so the by-reference
    // captures in the callbacks below stay valid throughout the run.
    const CedenteImpressao &cedente = base.resultado()->cedente;
    const TabelasBoleto &tabelas = base.resultado()->tabelas;
    RoteiroImpressao roteiro;
    // With one title to a page, first() in the print callback is the page's only title and its
    // only set of fields.
    roteiro.porPagina = 1;
    roteiro.reimpressao = opcoes.reimpressao;
    roteiro.codigoAtividade = kCodigoAtividade;
    roteiro.campos = [&](const TituloImpressao &t) {
        // In a reprint the title keeps the number it already has; otherwise the reserved number is
        // used.
        return MontaCampos(t, cedente, tabelas, NossoNumeroDaImpressao(t.titulo, opcoes.reimpressao), opcoes.hoje);
    };
    roteiro.imprime = [&](const PaginaReservada &pagina, QString *erro) {
        return imprimeTitulo(pagina.titulos.first().impressao, pagina.campos.first(), tabelas, opcoes, destino, erro);
    };
    return ImprimeReservando(seqCedente, titulos, roteiro, progresso);
}

Desfecho<QImage> LeLogoCedente(const QString &arquivo)
{
    using D = Desfecho<QImage>;
    // An empty path is refused before the disk is touched.
    if (arquivo.isEmpty())
        return D::recusado(QStringLiteral("O logo não foi escolhido pelo usuário ainda"), SemCampo::Nenhum,
                           Icone::Informacao);
    QImage imagem(arquivo);
    // The path must be a regular file and must decode as an image; a directory, or a file QImage
    // cannot read, gets the same refusal.
    if (!QFileInfo(arquivo).isFile() || imagem.isNull())
        return D::recusado(QStringLiteral("O arquivo selecionado não é um arquivo jpg"), SemCampo::Nenhum,
                           Icone::Informacao);
    return D::feito(std::move(imagem));
}

} // namespace praxo::impressao
