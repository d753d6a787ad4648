#pragma once
// The cedente register's rules without the window: the checks run before a
// save, the save itself, the deletion of a cedente with its parameters and the
// look-up behind the "Parâmetros" button. They show nothing: the save and the
// deletion are runs (comum/Desfecho.h) that give back their question and are run
// again with the answer. The window (frmCadCedente) moves the values in and out
// of its controls and runs them through Conduz.
#include "cedentes/RepositorioCedentes.h"
#include "comum/Desfecho.h"
#include "comum/Icone.h"
#include "comum/Recusa.h"

#include <QString>
#include <functional>

namespace praxo::cedentes {

using cedentes::Cedente;

// The register's fields as the window holds them; masked boxes by their digits.
struct DadosCedente {
    QString codigo;            // txtCodCedente
    QString pv;                // mskCodPV digits
    bool fisica = true;        // optPFisica (else optPJuridica)
    QString cpf;               // mskCPF digits
    QString cnpj;              // mskCNPJ digits
    QString nome;              // txtNomeRS
    QString nomeFantasia;      // txtNomeFan
    QString endereco;          // txtEnd
    QString bairro;            // txtBairro
    QString cidade;            // txtCidade
    QString uf;                // cmbUF, "" when no state is selected
    QString cep;               // mskCEP digits
    QString email;             // txtEmail
    bool centralizador = true; // optSim (else optNao)
    bool convencional = true;  // optConvencional (else optInternet)
    QString van;               // txtVAN
    QString ddd;               // txtDDD
    QString telefone;          // txtTelefone
};

// The fields a refusal points at.
enum class CampoCedente {
    Nenhum,
    Codigo,
    PV,
    CPF,
    CNPJ,
    Nome,
    NomeFantasia,
    Endereco,
    Bairro,
    Cidade,
    UF,
    CEP,
    VAN,
    DDD,
    Telefone,
    Email,
    Centralizador // the option "Não" of the centralizer mark
};

// The checks in their order: 1 to 21, kOutroCentralizador between 16 and 17,
// kRegraControle before all.
constexpr int kOutroCentralizador = 100;
// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleCedente = 101;
// The save's question on a stored cedente of that code, answered No.
constexpr int kRegraAltera = 102;

// ---- read, rules, effects -----------------------------------------------------------------
// The cedente as typed values: texts as typed, the document of the chosen kind,
// the e-mail "" when the box is blank. `padroes`: the boxes the rules filled in.
struct FichaCedente {
    QString codigo, pv;
    bool fisica = true;
    QString cpfCnpj;
    QString nome, nomeFantasia, endereco, bairro, cidade, uf, cep, email;
    bool centralizador = true;
    bool convencional = true;
    QString van, ddd, telefone;
    CaixasPreenchidas<CampoCedente> padroes;
    bool operator==(const FichaCedente &) const = default;
};
using LeituraCedente = Leitura<FichaCedente, CampoCedente>; // refused: a typed text holding a control character
LeituraCedente LeFichaCedente(const DadosCedente &d);

// What the rules need from the base, read by the caller.
struct FatosCedente {
    bool cepNaFaixa = false;     // the CEP lies in the range of the state
    QString codigoCentralizador; // the stored centralizer's code, "" when there is none
};

// The rules in their order (1 to 21, kOutroCentralizador between 16 and 17).
// What they complete in the ficha, also when a later rule refuses, each listed
// in `padroes`: from rule 16 on a blank e-mail becomes one blank (as stored); a
// second centralizer turns into a non-centralizer ("Não" selected); a DDD or
// telephone that is not all digits is emptied.
Veredito<CampoCedente> RegrasCedente(FichaCedente &f, const FatosCedente &fatos);

// What a save runs first: the read, the facts (tabUF, tabCedente) and the
// rules. `ficha` holds what the rules completed, also when they refused; the
// window shows those completions (its `padroes`).
struct VerificacaoCedente {
    FichaCedente ficha; // as the rules left it
    std::optional<Recusa<CampoCedente>> recusa;
};
VerificacaoCedente VerificaCedente(const DadosCedente &d);

// "000045": a code as stored. A text that is not all digits stays as it is.
QString FormataCodigo(const QString &codigo);

// ---- saving ---------------------------------------------------------------------------------
// Asked before a stored cedente of the code is changed.
inline const QString kPerguntaAltera = QStringLiteral("Cedente já cadastrado no sistema. Deseja alterar?");
inline const QString kPerguntaAlteraCentralizador =
    QStringLiteral("Cedente já cadastrado no sistema. \rTrata-se de um CEDENTE CENTRALIZADOR. Deseja alterar?");

// The save: the check's refusal, or the checked cedente (`v.ficha` as
// RegrasCedente left it) written: a new code is inserted; a stored cedente of
// that code is changed, never its centralizer mark, after the question
// (kPerguntaAltera, or kPerguntaAlteraCentralizador for the centralizer) is
// answered Yes through `respostas`. The stored cedente is read inside the write
// transaction: a question not answered yet comes back with nothing written and
// no transaction open; a No refuses without a message (rule kRegraAltera).
// Done: the notice "Gravação efetuada com sucesso!", then activity "01" (a log
// that refuses its row: a warning that the cedente was kept).
Desfecho<Feito, CampoCedente> GravaCedente(const VerificacaoCedente &v, const Respostas &respostas);

// ---- deleting --------------------------------------------------------------------------------
// Deletes the cedente of `codigo` with its parameters. Refused with "Digite o
// código do cedente!" without a code, "O Código de cedente informado é
// invalido!" for an unknown code (the focus on the code); then the question
// "Confirma a exclusão do cedente X?", given back with nothing deleted and no
// transaction open until `respostas` holds its answer (No: the refusal without
// a message). After a Yes, in one transaction: the cedente read again, the
// checks (centralizer with other cedentes, payers, payer banks: refusals), the
// cedente and its parameters deleted; then activity "03" (a log that refuses
// its row: a warning that the deletion stands). `dependentesDe` tells what
// holds the cedente in the tables of the families above this one; it is asked
// inside the transaction (solicitacoes::DependentesDoCedente).
Desfecho<Feito, CampoCedente> ExcluiCedente(const QString &codigo, const Respostas &respostas,
                                            const std::function<Dependentes(SeqCedente seq)> &dependentesDe);

// The phone's area code or number as its box is left: a text that is not
// digits only is refused with "Campo aceita somente NÚMEROS." (information
// icon, the focus back on the box).
Desfecho<Feito, CampoCedente> ConfereSoNumeros(const QString &texto);

// The cedente number behind "Parâmetros"; a code that names no cedente is
// refused with kMsgSemCedenteDoCodigo (information icon).
inline const QString kMsgSemCedenteDoCodigo = QStringLiteral("Não existe cedente cadastrado para este código!");
Desfecho<SeqCedente> CedenteDoCodigo(const QString &codigo);

// True when the cedente of `codigo` is marked as the centralizer.
bool EhCentralizador(const QString &codigo);

// The option "Não" (not the centralizer) chosen for the code typed: for a
// cedente stored as the centralizer, asks "O cedente já está cadastrado como
// centralizador.\rConfirma alteração para NÃO ?" (No: refused without a
// message, the option goes back to "Sim"); done otherwise.
Desfecho<> ConfirmaNaoCentralizador(const QString &codigo, const Respostas &respostas);

// The field of a refusal of the change of centralizer: the list of cedentes,
// read again (the one chosen is gone).
enum class CampoCentralizador { Nenhum, Lista };

// The centralizer role moves to cedente `seq` (AlteraCentralizador), a run:
// refused without a cedente chosen (nullopt); asks "Confirma a alteração do
// cedente centralizador ?" (No: refused without a message); refused when the
// cedente is gone meanwhile (CampoCentralizador::Lista). Done: the notice that
// the working cedente is to be chosen again. Refusals with the information icon.
Desfecho<Feito, CampoCentralizador> TrocaCentralizador(std::optional<SeqCedente> seq, const Respostas &respostas);

} // namespace praxo::cedentes
