#include "impressao/ImpressaoLaser.h"

#include "comum/Erro.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "impressao/ModelosGenericos.h"
#include "impressao/ReservaImpressao.h"
#include "modelos/ModelosBoleto.h"

namespace praxo::impressao {

namespace {

const QString kCodigoAtividade = QStringLiteral("41");

// Prints one title; false with *motivo when it was not printed (its title as it
// was) or could not be written back as printed.
bool imprimeTitulo(const TituloImpressao &t, const CedenteImpressao &cedente, const TabelasBoleto &tabelas,
                   const OpcoesLaser &opcoes, DestinoBoletos &destino, titulos::RepositorioTitulos &repositorio,
                   QString *motivo)
{
    // Its number reserved in a short transaction of its own.
    TituloReservado reservado;
    CamposBoleto c;
    *motivo = SemFalha([&] {
        dados::Transacao reserva(dados::base());
        reservado = ReservaNossoNumero(t, opcoes.reimpressao, repositorio);
        c = MontaCampos(reservado.impressao, cedente, tabelas,
                        NossoNumeroDaImpressao(reservado.impressao.titulo, opcoes.reimpressao), opcoes.hoje);
        reserva.commit();
    });
    if (!motivo->isEmpty())
        return false;

    // The page, with no transaction open: the other workstations keep writing.
    QString erro;
    bool impresso = false;
    const QString falhaImpressao = SemFalha([&] {
        const modelos::Modelo *modelo = modelos::ModeloDoCodigo(t.titulo.modelo);
        const modelos::Impressao rota = modelo ? modelo->impressao : modelos::Impressao::Padrao;
        if (rota == modelos::Impressao::Generico10) {
            const QStringList a10 = tabelas.mensagens.value(QStringLiteral("A10"));
            impresso = destino.imprimePagina(
                [&](QPainter &p, QString *e) {
                    DesenhaModelo10(p, opcoes.logoCedente);
                    return ImprimeModelo10(p, c, a10, e);
                },
                &erro);
        } else if (rota == modelos::Impressao::Generico11) {
            const QStringList a11 = tabelas.mensagens.value(QStringLiteral("A11"));
            const QStringList b11 = tabelas.mensagens.value(QStringLiteral("B11"));
            impresso = destino.imprimePagina(
                [&](QPainter &p, QString *e) {
                    DesenhaModelo11(p, opcoes.logoCedente);
                    return ImprimeModelo11(p, c, a11, b11, e);
                },
                &erro);
        } else {
            impresso = destino.imprimePadrao(ArgumentosPadrao(c, opcoes), &erro);
        }
    });
    if (!impresso) {
        *motivo =
            (falhaImpressao.isEmpty() ? erro : falhaImpressao) + DevolveReservas(cedente.seq, {reservado}, repositorio);
        return false;
    }
    if (opcoes.reimpressao)
        return true;

    // Written back in a short transaction of its own.
    const QString falhaMarca = SemFalha([&] {
        dados::Transacao marca(dados::base());
        *motivo = MarcaReservadoImpresso(reservado, c.nossoNumero, repositorio);
        marca.commit();
    });
    if (!falhaMarca.isEmpty())
        *motivo =
            QStringLiteral("o boleto foi impresso, mas o título não pôde ser marcado como impresso: ") + falhaMarca;
    return motivo->isEmpty();
}

} // namespace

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
        .pValorDocto = c.valor,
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

ResultadoLaser ImprimeLaser(qint64 seqCedente, const QList<TituloImpressao> &titulos, const OpcoesLaser &opcoes,
                            DestinoBoletos &destino, const ProgressoLaser &progresso)
{
    const CedenteImpressao cedente = LeCedenteImpressao(seqCedente);
    const TabelasBoleto tabelas = CarregaTabelasBoleto();
    titulos::RepositorioTitulos repositorio;
    ResultadoLaser r;
    // Each boleto's activity row is committed as soon as the boleto is done:
    // the log is never held across a print job, so the other workstations
    // keep working while a long run prints.
    dados::AtividadesDoLote atividades(kCodigoAtividade);
    const int total = int(titulos.size());
    for (int i = 0; i < total; ++i) {
        if (progresso && !progresso(i + 1, total)) {
            r.cancelado = true;
            break;
        }
        const TituloImpressao &t = titulos.at(i);
        QString motivo;
        if (imprimeTitulo(t, cedente, tabelas, opcoes, destino, repositorio, &motivo))
            ++r.impressos;
        else
            r.falhas.append({t.titulo.seuNumero.trimmed(), motivo});
        atividades.grava();
    }
    r.avisoAtividade = atividades.aviso(kBoletosMarcados.arg(r.impressos));
    return r;
}

} // namespace praxo::impressao
