#pragma once
// The rules of the payer banks and their members: the bank view's and the
// member view's "Gravar", the exclusion of members, and the texts of the lists.
// Every change of a member is kept as its last movement, waiting for the next
// remittance (solicitacoes/RepositorioBancoSacados.h).
//
// A save reads its facts, runs pure rules and writes once they pass; a question
// leaves the base as it was. The window runs it through Conduz (comum/ui/Conduz.h):
//     RepositorioBancoSacados repo(seqCedente);
//     if (Conduz([&](const Respostas &r) { return solicitacoes::SalvaBanco(repo, codigo, descricao, r); }, foca))
//         ...clear the boxes
#include "comum/Desfecho.h"
#include "comum/Dinheiro.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "solicitacoes/RepositorioBancoSacados.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace praxo::solicitacoes {

// The fields a refusal points at.
enum class CampoBancoSacados { Nenhum, CodBanco, DescrBanco, CodSacado, ValSacado };

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleBancoSacados = 100;

// The bank's code as typed: its numeric value (0 when none).
int CodigoBanco(const QString &texto);
// "007".
QString CodigoBancoTexto(int codigo);

// ---- the bank view's "Gravar"

// The checks of code and description as typed: control characters and
// characters the bank's character set lacks, then rules 1 to 3. Pure.
Veredito<CampoBancoSacados> ValidaBanco(const QString &codigo, const QString &descricao);

// What the save of a bank reads from the base.
struct FatosBanco {
    bool existe = false; // a bank of the code is stored (marked for exclusion or not)
};
FatosBanco FatosDoBanco(const RepositorioBancoSacados &repo, const QString &codigo);

// The checks, then rule 4: an existing bank is changed only when the user
// confirms ("Banco de Sacado já cadastrado. Deseja alterar ?"; answered No:
// nothing more is shown). Pure.
Veredito<CampoBancoSacados> RegrasBanco(const QString &codigo, const QString &descricao, const FatosBanco &fatos,
                                        const Respostas &respostas);

// Writes a bank the rules passed: a new one is included, an existing one changed
// (maintenance true, exclusion false, the remitted mark untouched).
void GravaBanco(RepositorioBancoSacados &repo, int codigo, const QString &descricao, const FatosBanco &fatos);

// The whole save: facts, rules with the answers given so far, and the writing.
// Done: the notice "Gravação efetuada com sucesso!", then activity "40" (a log
// that refuses its row: a warning that the bank was kept).
Desfecho<Feito, CampoBancoSacados> SalvaBanco(RepositorioBancoSacados &repo, const QString &codigo,
                                              const QString &descricao, const Respostas &respostas);

// The activity-log text of a saved bank.
QString TextoAtividadeBanco(int codigo, const QString &descricao);

// The member view opens on a bank typed and stored: refused "Informe o código
// do Banco de sacados!" (on the code) or "É necessario incluir o banco de
// sacados primeiro!".
Desfecho<Feito, CampoBancoSacados> AbreMembros(const RepositorioBancoSacados &repo, const QString &codigo);

// The active banks the choice list shows: refused, with the information icon,
// when the cedente has none.
Desfecho<QList<BancoSacado>, CampoBancoSacados> BancosParaEscolha(const RepositorioBancoSacados &repo);

// ---- the member view's "Gravar"

// What the save of a member reads from the base.
struct FatosMembro {
    std::optional<SacadoBanco> sacado; // the payer of the typed code
    std::optional<MembroBanco> atual;  // its row in the bank
};
FatosMembro FatosDoMembro(const RepositorioBancoSacados &repo, int banco, const QString &codSacado);

// What is to be written when the rules pass.
struct GravacaoMembro {
    Centavos valor;      // the value typed (blank: 0)
    bool inclui = false; // a new row, movement "36"; else the row is changed to `movimento`
    QString movimento;
};
// The checks (control characters and characters the bank's character set
// lacks, then rules 1 to 4, the value an amount not below zero), then the
// movement rules:
// a member already in the bank is changed only when the user confirms (rule 5);
// an exclusion already sent waits for the return (rule 6); an exclusion not yet
// sent is undone only when the user confirms again (rule 7). An inclusion not yet
// sent stays an inclusion; anything else becomes an alteration. Pure.
Desfecho<GravacaoMembro, CampoBancoSacados> RegrasMembro(const QString &codSacado, const QString &valor,
                                                         const FatosMembro &fatos, const Respostas &respostas);
// Writes a member the rules passed.
void GravaMembro(RepositorioBancoSacados &repo, int banco, const QString &codSacado, const GravacaoMembro &g);

// The whole save: facts, rules with the answers given so far, and the writing.
// Done: the notice "Sacado atualizado no Banco de Sacados com sucesso!".
Desfecho<Feito, CampoBancoSacados> SalvaMembro(RepositorioBancoSacados &repo, int banco, const QString &codSacado,
                                               const QString &valor, const Respostas &respostas);

// ---- lists and the exclusion of members

// One line of the member list: code (15), "-", name (28), "-", value (14), "-", due date (10).
QString LinhaMembro(const MembroBanco &m);

// The exclusion of the ticked members, all or none: every member that could not
// be excluded is reported and then nothing is written. A member whose payer is
// gone while its movement waits is dropped instead: no remittance could send it.
struct ErroExclusao {
    int indice = 0; // position in the list handed in
    qint64 numero = 0;
    QString descricao;
};
// The members that could not be excluded (none: all were).
QList<ErroExclusao> ExcluiMembros(RepositorioBancoSacados &repo, int banco, const QStringList &codigos);
// The exclusion of the ticked members: refused "Nenhum Sacado foi selecionado."
// without one; asks "Confirma a exclusão do(s) sacado(s) selecionado(s) do
// banco de sacados?" (No: nothing). Done, with what could not be excluded and
// the notice "Exclusão concluída com sucesso." or, when any could not,
// "Nenhum sacado foi excluído.".
Desfecho<QList<ErroExclusao>, CampoBancoSacados>
ExcluiMembrosMarcados(RepositorioBancoSacados &repo, int banco, const QStringList &codigos, const Respostas &respostas);

// Whether payer `codigo` of cedente `seq` may be deleted as far as its payer
// banks go: done when none of its payer-bank movements waits for a remittance;
// refused (information icon) while one waits (the remittance could no longer
// send it), the message naming the bank and the movement.
Desfecho<> VerificaExclusaoSacado(SeqCedente seq, const QString &codigo);

// The description of a database error in the exclusion report: a table held
// by another user (-2147467259, or a lock past the wait: comum::BaseEmUso), a
// syntax error, or any other internal error (the program's own errors numbered
// 5 or 6 too).
QString DescricaoErroExclusao(qint64 numero, const QString &descricao);
// The four lines of one exclusion report entry, from the member's list line.
QStringList EntradaErroExclusao(const QString &linhaLista, qint64 numero, const QString &descricao);

} // namespace praxo::solicitacoes
