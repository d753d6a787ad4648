#pragma once
// The engines of the special-models window: saving, loading and deleting a
// title's model data and the invoice's product lines. Each title is saved or
// deleted in one transaction of its own, and only while the title is, inside
// that transaction, still one of the window's list (another workstation may
// have remitted or deleted it since the list was read): a title refused or
// whose work fails keeps what it had and its line goes to the log: a notice
// of type kAvisoLinhaLog, which the window gathers into its message window. A
// title refused because another workstation held the base past the whole wait
// stops the run there (dados::LotePorItem): its line is the lock's message,
// each title after it is logged as not written (not tried), and a last notice
// with the exclamation icon gives the lock's message and the titles written and
// not written.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "modelos/CamposModelos.h"
#include "modelos/RepositorioModelos.h"

#include <QStringList>
#include <functional>

namespace praxo::modelos {

// Whether a title is still one of the model's list (printed, neither remitted
// nor open at the bank): asked by each run below inside the transaction that
// writes the title's data, for another workstation may have remitted,
// printed again, changed or deleted it since the list was read. It reads the
// titles, whose family sits above this one: the caller gives it
// (titulos::ElegivelAoModelo).
using Elegibilidade = std::function<bool(SeqCedente cedente, const Modelo &modelo, const QString &seuNumero)>;

// A title picked in the window's list: its seu número and payer name, for the log.
struct TituloEscolhido {
    QString seuNumero;
    QString nomeSacado;
};

// The titles picked as a save or a deletion finds them: none is refused "O
// título deve ser selecionado." (information icon); more than one for a page
// that takes one title (the invoice) "Opção disponível para apenas um título"
// (critical icon, the focus on the list).
enum class CampoEscolha { Nenhum, Lista };
Desfecho<Feito, CampoEscolha> ConfereEscolha(const QList<TituloEscolhido> &titulos, bool umSo);

// The invoice's product line to delete, line `linha` of the `quantos` listed:
// none listed is refused "Não existem itens para serem excluídos.", no line
// chosen "Selecione um produto." (information icon).
Desfecho<> ConfereProdutoEscolhido(qsizetype quantos, int linha);

// What a save or a delete did for the titles picked.
struct ModeloGravado {
    int mantidos = 0;     // titles not done (failed, or not tried): they keep what they had (each one a log line)
    bool excluiu = false; // delete: some title had data, now deleted
};

// The log line of a title: its seu número in 15, two blanks, 14 characters of the payer's name, then `texto`.
QString LinhaLog(const TituloEscolhido &t, const QString &texto);

// The values the boxes of one tab give to `tabela`'s columns (0: the title's
// row; 1 to 4: that line). Only boxes of that table and line are read.
QVariantMap ValoresDaFicha(const FichaModelo &f, Pagina pagina, const QString &tabela, int linha);

// Saves the tab shown in the ficha for every title: the title's row of the tab's
// table (inserted or changed, and its shared columns copied into the model's
// other tables), or the lines of a table kept in lines (waiting periods,
// beneficiaries), replaced as a whole. The ficha has passed the page's validator.
// Refused, with nothing written, when the tab kept in lines has none ("Cadastre
// uma carência.", "Cadastre um beneficiário."), and without a message when
// there is no title or the tab saves no table.
Desfecho<ModeloGravado> GravaModelo(const Modelo &modelo, const FichaModelo &f, SeqCedente cedente,
                                    const QList<TituloEscolhido> &titulos, RepositorioModelos &repo,
                                    const Elegibilidade &elegivel);

// Deletes the data the tab shown holds for every title: on the first tab every
// table of the model, on a tab of lines that table only. A title without data is
// logged. Refused without a message when the tab deletes no table.
Desfecho<ModeloGravado> ExcluiModelo(const Modelo &modelo, int aba, SeqCedente cedente,
                                     const QList<TituloEscolhido> &titulos, RepositorioModelos &repo,
                                     const Elegibilidade &elegivel);

// A product line's write or deletion refused, nothing written: the title was
// remitted, changed or deleted meanwhile ("O título não está mais disponível
// (remetido, alterado ou excluído em outra estação); nada foi gravado." or
// "... nada foi excluído."), or the line changed is no longer there ("O
// produto não está mais cadastrado; nada foi alterado.").
constexpr int kRegraTituloIndisponivel = 1;
constexpr int kRegraLinhaAusente = 2;

// Writes a product line of the title's invoice (a new one when p.rowid is 0,
// else changes that line), or deletes one, in one transaction, only while the
// title is still one of the model's list; refusals with the information icon.
// A line to delete that is no longer there is done: nothing is left to delete.
// A failing statement throws Erro.
Desfecho<> GravaProduto(const Modelo &modelo, SeqCedente cedente, const QString &seuNumero, const QString &numFatura,
                        const ProdutoModelo &p, RepositorioModelos &repo, const Elegibilidade &elegivel);
Desfecho<> ExcluiProduto(const Modelo &modelo, SeqCedente cedente, const QString &seuNumero, qint64 rowid,
                         RepositorioModelos &repo, const Elegibilidade &elegivel);

// An invoice saved without a product line (the invoice page, its data "OK",
// its products "NÃO") when the window moves on: asks kPerguntaNFSemProduto;
// answered No, refused without a message (the window goes back to the
// products). Done: whether it was asked and answered Yes (the window then
// takes both as "OK").
inline const QString kPerguntaNFSemProduto =
    QStringLiteral("Foi incluída uma NF e não foi incluído nenhum produto para NF. Deseja prosseguir sem cadastrar "
                   "nenhum produto?");
struct ProsseguimentoNF {
    bool semProdutoAceito = false;
};
Desfecho<ProsseguimentoNF> ProssegueSemProduto(Pagina pagina, const QString &situacaoNF, const QString &situacaoProduto,
                                               const Respostas &respostas);

// The boxes of the model's page for a title that has data (every tab), or nullopt.
std::optional<FichaModelo> CarregaModelo(const Modelo &modelo, SeqCedente cedente, const QString &seuNumero,
                                         RepositorioModelos &repo);

// The table each tab of a page saves: the first table of the model, or the table of the tab's lines.
const TabelaModelo *TabelaDaAba(const Modelo &modelo, int aba);

} // namespace praxo::modelos
