#pragma once
// The payer banks the working cedente keeps at the bank (tabBcoSacados) and
// their members (tabCompBcoSacados). Every change of a member is kept as its last
// movement, waiting for the next remittance: "36" inclusion, "37" alteration,
// "38" exclusion, with bcompFlagRem false until a remittance sends it.
//
//     RepositorioBancoSacados repo;               // the working cedente
//     auto v = bcosacados::ValidaBanco(codigo, descricao);
//     if (v.ok()) bcosacados::GravaBanco(repo, codigo, descricao, confirma);
#include "solicitacoes/RepositorioBancoSacados.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace praxo {

namespace bcosacados {

// The fields a refusal points at.
enum class Campo { Nenhum, CodBanco, DescrBanco, CodSacado, ValSacado };

struct Recusa {
    int regra = 0;      // the check that failed, in order from 1; 0 when all passed
    QString mensagem;
    Campo campo = Campo::Nenhum;
    bool ok() const { return regra == 0; }
};

// A typed text holds a control character (pasted): checked before the others.
constexpr int kRegraControle = 100;

// A Yes/No question put to the user; true for Yes.
using Confirma = std::function<bool(const QString &pergunta)>;

// The bank's code as typed: its numeric value (0 when none).
int CodigoBanco(const QString &texto);
// "007".
QString CodigoBancoTexto(int codigo);

// Code and description of the bank view.
Recusa ValidaBanco(const QString &codigo, const QString &descricao);

enum class ResultadoBanco { Incluido, Alterado, Desistiu };
// Inserts the bank, or asks whether the existing one is to be changed and updates it.
ResultadoBanco GravaBanco(RepositorioBancoSacados &repo, int codigo, const QString &descricao,
                          const Confirma &confirma);
// The activity-log text of a saved bank.
QString TextoAtividadeBanco(int codigo, const QString &descricao);

// The member view's "Gravar": checks, then the movement rules. A refusal carries
// its message and field (regra 0 with an empty message: the user answered No).
struct ResultadoMembro {
    bool gravado = false;
    Recusa recusa;
};
ResultadoMembro GravaMembro(RepositorioBancoSacados &repo, int banco, const QString &codSacado,
                            const QString &valor, const Confirma &confirma);

// One line of the member list: code (15), "-", name (28), "-", value (14), "-", due date (10).
QString LinhaMembro(const MembroBanco &m);

// The exclusion of the ticked members, all or none: every member that could not
// be excluded is reported and then nothing is written. A member whose payer is
// gone while its movement waits is dropped instead: no remittance could send it.
struct ErroExclusao {
    int indice = 0;       // position in the list handed in
    qint64 numero = 0;
    QString descricao;
};
struct ResultadoExclusao {
    QList<ErroExclusao> erros;
    bool ok() const { return erros.isEmpty(); }
};
ResultadoExclusao ExcluiMembros(RepositorioBancoSacados &repo, int banco, const QStringList &codigos);

// The refusal of deleting payer `codigo` of cedente `seq` while one of its
// payer-bank movements waits for a remittance (which could no longer send it),
// naming the bank and the movement; "" when none waits.
QString RecusaExclusaoSacado(int seq, const QString &codigo);

// The description of a database error number in the exclusion report.
QString DescricaoErroExclusao(qint64 numero);
// The four lines of one exclusion report entry, from the member's list line.
QStringList EntradaErroExclusao(const QString &linhaLista, qint64 numero, const QString &descricao);

} // namespace bcosacados
} // namespace praxo
