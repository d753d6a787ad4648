/*
 * Saves and deletes one page's consortium rows for each marked title, and checks the clerk's
 * choice beforehand. GravaPagina and ExcluiPagina run each title through PorTitulo, which gives it
 * its own transaction in a LotePorItem batch after confirming the title is still eligible. A
 * failed title is counted as kept and logged, and the rest carry on. Conclui appends the batch's
 * lock notice.
 */
#include "consorcio/GravacaoConsorcio.h"

#include "consorcio/RepositorioConsorcio.h"
#include "dados/TransacaoPorItem.h"

namespace praxo::consorcio {

namespace {

QString MensagemSemLinha(int pagina)
{
    // This is the log text for a title whose first deleted table had no row. Pages 2 to 4 name
    // their own data; page 1 and any other value name the title.
    switch (pagina) {
    case kDadosGerais: return QStringLiteral("Erro: Dados Gerais não cadastrados");
    case kDemonstrativos: return QStringLiteral("Erro: Demonstrativos não cadastrados");
    case kDemonstrativos2: return QStringLiteral("Erro: Demonstrativos 2 não cadastrados");
    default: return QStringLiteral("Erro: Título não cadastrado");
    }
}

// A title another workstation remitted, changed or deleted since the list was read.
const QString kNaoDisponivel = QStringLiteral("Erro: Título não está mais disponível (remetido, alterado ou excluído "
                                              "em outra estação); nada foi gravado.");

using D = Desfecho<PaginaGravada>;

void Registra(D &d, const TituloMarcado &titulo, const QString &texto)
{
    d.avisa(Aviso{LinhaLog(titulo, texto), Icone::Informacao, kAvisoLinhaLog});
}

// Runs one title's work in its own transaction of the batch `lote`, once the
// title is seen still one of the list; a failure is logged and rolled back.
template <typename F>
bool PorTitulo(D &d, dados::LotePorItem &lote, SeqCedente seq, const TituloMarcado &titulo, F &&trabalho)
{
    const std::optional<QString> falha = lote.executa(titulo.seuNumero, [&]() -> std::optional<QString> {
        // Eligibility is checked inside the title's transaction, before its work, so a title taken
        // elsewhere gets nothing written.
        if (!RepositorioConsorcio().elegivel(seq, titulo.seuNumero))
            return kNaoDisponivel;
        trabalho();
        return std::nullopt;
    });
    if (!falha)
        return true;
    // A failed title counts as kept and gets one log line. The caller's loop moves on to the next
    // title.
    ++d.resultado()->mantidos;
    Registra(d, titulo, *falha);
    return false;
}

// The batch's end: when another workstation's lock stopped it, the notice
// naming the titles done and those not done.
void Conclui(D &d, const dados::LotePorItem &lote)
{
    if (const QString aviso = lote.aviso(); !aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
}

} // namespace

QString LinhaLog(const TituloMarcado &titulo, const QString &texto)
{
    // Builds a fixed-width line: the key, then the payer's name cut or padded to 17 characters,
    // then the text. A 20-character name keeps only its first 17.
    return ChaveSeuNumero(titulo.seuNumero) + u' ' + titulo.nomeSacado.leftJustified(17, u' ', true) + u' ' + texto;
}

Desfecho<PaginaGravada> GravaPagina(SeqCedente seq, const QList<TituloMarcado> &titulos,
                                    const QList<LinhaTabela> &linhas)
{
    D r = D::feito();
    const RepositorioConsorcio repo;
    dados::LotePorItem lote(dados::LotePorItem::Acao::Gravacao);
    for (const TituloMarcado &titulo : titulos)
        PorTitulo(r, lote, seq, titulo, [&] {
            // All of a page's rows for one title run in that title's one transaction.
            for (const LinhaTabela &linha : linhas)
                repo.grava(seq, titulo.seuNumero, linha);
        });
    Conclui(r, lote);
    return r;
}

QList<int> TabelasExcluidas(int pagina)
{
    // Deleting from page 1, or page 0, clears all five tables; pages 2 to 4 clear only their own
    // table.
    if (pagina <= kBemCotas)
        return {1, 2, 3, 4, 5};
    return TabelasDaPagina(pagina);
}

Desfecho<PaginaGravada> ExcluiPagina(SeqCedente seq, int pagina, const QList<TituloMarcado> &titulos)
{
    D r = D::feito();
    const RepositorioConsorcio repo;
    const QList<int> tabelas = TabelasExcluidas(pagina);
    dados::LotePorItem lote(dados::LotePorItem::Acao::Exclusao);
    for (const TituloMarcado &titulo : titulos) {
        bool excluiu = false;
        bool temPrimeira = true;
        const bool feito = PorTitulo(r, lote, seq, titulo, [&] {
            for (const int tabela : tabelas) {
                const bool havia = repo.exclui(tabela, seq, titulo.seuNumero);
                excluiu = excluiu || havia;
                // Only the first table's result sets temPrimeira. On page 1, a missing table-1 row
                // is logged even if tables 3 to 5 had rows, while excluiu turns true if any table
                // had a row.
                if (tabela == tabelas.first())
                    temPrimeira = havia;
            }
        });
        if (!feito)
            continue;
        if (!temPrimeira)
            Registra(r, titulo, MensagemSemLinha(pagina));
        // The flag accumulates across titles, so it reports a deletion if any title lost a row.
        r.resultado()->excluiu = r.resultado()->excluiu || excluiu;
    }
    Conclui(r, lote);
    return r;
}

Desfecho<Feito, Caixa> ConfereGravacaoPagina(const QList<TituloMarcado> &titulos, int pagina)
{
    using D = Desfecho<Feito, Caixa>;
    if (titulos.isEmpty())
        return D::recusado(QStringLiteral("Título deve ser selecionado."), Caixa::Nenhuma, Icone::Informacao);
    // Saving from the title list is refused, and focus goes to txtGrupo.
    if (pagina == kTitulos)
        return D::recusado(QStringLiteral("Cadastre os dados de Bem e Cotas ."), Caixa::txtGrupo, Icone::Informacao);
    return D::feito();
}

Desfecho<Feito, Caixa> ConfereExclusaoPagina(const QList<TituloMarcado> &titulos)
{
    using D = Desfecho<Feito, Caixa>;
    if (titulos.isEmpty())
        return D::recusado(QStringLiteral("O Título deve ser selecionado."), Caixa::Nenhuma, Icone::Informacao);
    return D::feito();
}

} // namespace praxo::consorcio
