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

namespace praxo::troca {

namespace {

const QString kSeisBrancos = QStringLiteral("      ");

// "Cedente não encontrado!" and the row of the file that names the cedente.
QString Recusado(const QString &linha, const QString &codCedente)
{
    return kMsgCedenteNaoEncontrado +
           QStringLiteral("\nO %1 é do cedente %2, que não está cadastrado.").arg(linha, codCedente);
}

// Where each row of the file goes in the main database, judged the same way in
// the check pass and in the write pass (the file may change in between): the
// local cedente of the code the row carries, and for a payer a group that
// cedente has. A row that cannot go refuses the file (ArquivoRecusado).
// Cedentes and groups are looked up once each.
class Destinos {
public:
    qint64 doSacado(const SacadoTroca &s)
    {
        const auto seq = cedente(s.codCedente);
        if (!seq)
            throw ArquivoRecusado(
                Recusado(QStringLiteral("sacado \"%1\"").arg(s.sacado.codigo.trimmed()), s.codCedente),
                QStringLiteral("Nada foi importado."));
        const QString grupo = s.sacado.grupo.trimmed();
        if (!grupo.isEmpty() && !grupos(*seq).contains(grupo))
            throw ArquivoRecusado(QStringLiteral("Arquivo recusado: sacado \"%1\" do cedente %2, campo Grupo: o grupo "
                                                 "%3 não está cadastrado para este cedente.")
                                      .arg(s.sacado.codigo.trimmed(), s.codCedente, grupo),
                                  QStringLiteral("Nada foi importado."));
        return *seq;
    }
    qint64 doTitulo(const TituloTroca &t)
    {
        const auto seq = cedente(t.codCedente);
        if (!seq)
            throw ArquivoRecusado(
                Recusado(QStringLiteral("título \"%1\"").arg(t.titulo.seuNumero.trimmed()), t.codCedente),
                QStringLiteral("Nada foi importado."));
        return *seq;
    }

private:
    std::optional<qint64> cedente(const QString &codigo)
    {
        auto i = m_cedentes.constFind(codigo);
        if (i == m_cedentes.constEnd())
            i = m_cedentes.insert(codigo, cedentes::NumeroDoCodigo(codigo));
        return *i;
    }
    const QSet<QString> &grupos(qint64 seq)
    {
        auto i = m_grupos.find(seq);
        if (i == m_grupos.end()) {
            QSet<QString> codigos;
            for (const sacados::GrupoSacado &g : sacados::Grupos(int(seq), false))
                codigos.insert(g.codigo.trimmed());
            i = m_grupos.insert(seq, codigos);
        }
        return *i;
    }
    QHash<QString, std::optional<qint64>> m_cedentes;
    QHash<qint64, QSet<QString>> m_grupos;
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

} // namespace

ResultadoImportacao ImportaTroca(const PedidoImportacao &pedido, const Progresso &progresso)
{
    ResultadoImportacao r;
    if (pedido.arquivo.trimmed().isEmpty()) {
        r.mensagem = kMsgNomeArquivo;
        return r;
    }
    const QString escopo = pedido.codCedente.trimmed();
    Destinos destinos;
    QString linha; // the row being written, for a failure's message
    std::unique_ptr<LoteGravacao> lote;
    bool naFaseTitulos = false;
    // After a stop: commits the whole rows written since the last batch (when
    // the database still takes them) and counts what was kept; true when
    // something was.
    const auto guarda = [&] {
        if (lote) {
            try {
                lote->confirma();
            } catch (const Erro &) {
                lote->descarta();
            }
            (naFaseTitulos ? r.titulos : r.sacados) = lote->confirmadas();
            lote.reset();
        }
        return r.sacados + r.titulos > 0;
    };
    const auto gravados = [&r] { return QStringLiteral("Foram gravados ") + SacadosETitulos(r.sacados, r.titulos); };
    // What each cedente received, by code, for the summary of a complete run.
    QMap<QString, std::pair<qint64, qint64>> porCedente;
    const auto mantidos = [&] {
        return QStringLiteral("\n%1 antes da falha; o restante não foi importado.").arg(gravados());
    };
    try {
        LeitorTroca leitor(pedido.arquivo);

        // The whole scope is checked before anything is written.
        leitor.sacados(escopo, [&](const SacadoTroca &s) {
            destinos.doSacado(s);
            return true;
        });
        leitor.titulos(escopo, [&](const TituloTroca &t) {
            destinos.doTitulo(t);
            return true;
        });

        bool parou = false;
        lote = std::make_unique<LoteGravacao>(dados::base());
        sacados::GravacaoSacados gravacao;
        const qint64 totalSacados = leitor.contaSacados(escopo);
        qint64 pos = 0;
        leitor.sacados(escopo, [&](const SacadoTroca &s) {
            if (progresso && !progresso(Fase::Sacados, ++pos, totalSacados)) {
                parou = true;
                return false;
            }
            const qint64 seq = destinos.doSacado(s);
            linha = QStringLiteral("sacado \"%1\" do cedente %2").arg(s.sacado.codigo.trimmed(), s.codCedente);
            lote->abre();
            gravacao.grava(int(seq), SacadoImportado(s.sacado));
            lote->escrita();
            ++porCedente[s.codCedente].first;
            linha.clear();
            return true;
        });
        lote->confirma();
        r.sacados = lote->confirmadas();

        if (!parou) {
            titulos::RepositorioTitulos repo;
            const qint64 totalTitulos = leitor.contaTitulos(escopo);
            pos = 0;
            naFaseTitulos = true;
            lote = std::make_unique<LoteGravacao>(dados::base());
            leitor.titulos(escopo, [&](const TituloTroca &tt) {
                if (progresso && !progresso(Fase::Titulos, ++pos, totalTitulos)) {
                    parou = true;
                    return false;
                }
                const qint64 seq = destinos.doTitulo(tt);
                linha = QStringLiteral("título \"%1\" do cedente %2").arg(tt.titulo.seuNumero.trimmed(), tt.codCedente);
                lote->abre();
                if (auto atual = repo.le(seq, tt.titulo.seuNumero)) {
                    PoeTitulo(*atual, tt.titulo);
                    repo.regrava(*atual, titulos::Colunas::Todas);
                } else {
                    titulos::Titulo novo;
                    novo.seqCedente = seq;
                    novo.seuNumero = tt.titulo.seuNumero;
                    PoeTitulo(novo, tt.titulo);
                    repo.insere(novo, titulos::Colunas::Todas);
                }
                lote->escrita();
                ++porCedente[tt.codCedente].second;
                linha.clear();
                return true;
            });
            lote->confirma();
            r.titulos = lote->confirmadas();
        }
        lote.reset();
        if (parou) {
            r.cancelado = true;
            r.mensagem = QStringLiteral("Importação cancelada. %1; o restante não foi importado.").arg(gravados());
            return r;
        }
    } catch (const ArquivoRecusado &e) {
        // Refused in the check pass: nothing was written. Refused while the rows
        // were being written (the file changed or could no longer be read): the
        // rows before are kept, and said.
        r.mensagem = guarda() ? e.motivo() + mantidos() : e.mensagem();
        return r;
    } catch (const Erro &e) {
        // The rows before the failing one are kept.
        const bool guardou = guarda();
        if (!linha.isEmpty())
            r.mensagem =
                QStringLiteral("Não foi possível gravar o %1: %2\n%3 antes dele; o restante não foi importado.")
                    .arg(linha, e.descricao(), gravados());
        else
            r.mensagem = QStringLiteral("Não foi possível importar o arquivo: %1").arg(e.descricao()) +
                         (guardou ? mantidos() : QStringLiteral("\nNada foi importado."));
        return r;
    }
    r.ok = true;
    r.resumo = QStringLiteral("%1 no banco de dados %2").arg(gravados(), NomeEPasta(dados::base().databaseName()));
    if (porCedente.size() == 1)
        r.resumo += QStringLiteral(", no cedente %1.").arg(porCedente.firstKey());
    else if (porCedente.isEmpty())
        r.resumo += u'.';
    else {
        r.resumo += u':';
        for (auto i = porCedente.cbegin(); i != porCedente.cend(); ++i)
            r.resumo += QStringLiteral("\nCedente %1: %2").arg(i.key(), SacadosETitulos(i->first, i->second));
    }
    QStringList avisos;
    if (r.titulos == 0)
        avisos << kMsgSemTitulosNoArquivo;
    const QString atividade = dados::GravaAtividadesDepois(QStringLiteral("92"), {QStringLiteral(" ")},
                                                           QStringLiteral("A importação foi concluída e gravada."));
    if (!atividade.isEmpty())
        avisos << atividade;
    r.aviso = avisos.join(u'\n');
    return r;
}

} // namespace praxo::troca
