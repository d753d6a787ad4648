#pragma once
// The payer register's rules without the window: the checks run before a save
// and the stored form of what the window holds. The window (frmCadSacado)
// moves the values in and out of its controls and shows the outcome.
#include "comum/Desfecho.h"
#include "comum/Dinheiro.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "sacados/RepositorioSacados.h"

#include <QString>
#include <optional>

namespace praxo::sacados {

// The register's fields as the window holds them; masked boxes by their digits.
struct DadosSacado {
    QString codigo;         // txtCodigo, as typed
    QString grupo;          // txtGrupo
    bool fisica = true;     // optPFisica (else optPJuridica)
    QString cpf;            // mskCPF digits
    QString cnpj;           // mskCNPJ digits
    QString nome;           // txtNomeRS
    QString nomeFantasia;   // txtNomeFan
    QString endereco;       // txtEnd
    QString bairro;         // txtBairro
    QString cidade;         // txtCidade
    QString uf;             // cmbUF, "" when no state is selected
    QString cep;            // mskCEP digits
    QString ddd;            // txtDDTelSacado
    QString fone;           // txtFone
    QString email;          // txtemail
    QString nomeAval;       // txtAvalNome
    bool avalFisica = true; // optAvalPFisica (else optAvalPJuridica)
    QString avalCpf;        // mskAvalCPF digits
    QString avalCnpj;       // mskAvalCNPJ digits
    bool serie = false;     // chkCadSerie
    QString codSerie;       // cmbCodSerie text
    QString dia;            // txtVcto
    QString valor;          // mskValor text ("1.234,56")
};

enum class CampoSacado {
    Nenhum,
    Codigo,
    Grupo,
    CPF,
    CNPJ,
    Nome,
    NomeFantasia,
    Endereco,
    Bairro,
    Cidade,
    UF,
    CEP,
    Email,
    CodSerie,
    Dia,
    Valor,
    DDD,
    Fone,
    NomeAval
};

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleSacado = 19;
// The phone's area code or number holds anything but digits (letters pasted
// into its boxes): the bank receives it as a number. Checked next, naming the
// box ("O campo Número do telefone aceita apenas números.").
constexpr int kRegraNumeroSacado = 21;

// ---- read, rules, effects -----------------------------------------------------------------
// How the series code box reads, in the order its rules check it: blank, more
// than five positions (blanks count), not a whole number, or a number.
enum class LeituraSerie { Vazia, Longa, NaoNumerica, Numero };

// The payer as typed values: texts as typed (the register stores them so), the
// documents by their digits, the series code and day as numbers (the day 0 when
// empty, 99 when not a day of two digits) and the series value in cents
// (nullopt when the box is blank, 0 when it cannot be read). `padroes`: the
// boxes the rules filled in with their stored form.
struct FichaSacado {
    QString codigo, grupo;
    bool fisica = true;
    QString cpfCnpj; // digits of the chosen kind (CPF or CNPJ), "" when none was typed
    QString nome, nomeFantasia, endereco, bairro, cidade, uf, cep, ddd, fone, email, nomeAval;
    bool avalFisica = true;
    QString cpfCnpjAval; // the guarantor's digits of its kind, "" when none was typed
    bool serie = false;
    LeituraSerie leituraSerie = LeituraSerie::Vazia;
    int codSerie = 0; // read when leituraSerie is Numero
    int dia = 0;
    std::optional<Centavos> valor;
    CaixasPreenchidas<CampoSacado> padroes;
    bool operator==(const FichaSacado &) const = default;
};
// Refused: a typed text holding a control character, or a phone box holding
// anything but digits (blanks around them passed over).
using LeituraSacado = Leitura<FichaSacado, CampoSacado>;
LeituraSacado LeFichaSacado(const DadosSacado &d);

// What the rules need from the base, read by the caller.
struct FatosSacado {
    bool grupoExiste = false; // the group typed (if any) is registered for the cedente
    bool cepNaFaixa = false;  // the CEP lies in the range of the state
};

// The rules in their order (1 to 18); refusals are shown with the information
// icon. On the way the empty group, area code, phone and e-mail become one
// blank, as they are stored; when every rule passes the empty guarantor name
// becomes one blank and a payer without series gets code 0, day 0 and value 0:
// the ficha holds what is stored. Each box so filled in is listed in `padroes`
// (blank series boxes show "0", "0" and "0,00"), also when a later rule refuses.
Veredito<CampoSacado> RegrasSacado(FichaSacado &f, const FatosSacado &fatos);

// The save check: reads `d`, reads the facts (tabGrupoSacado, tabUF) and runs
// the rules. The ficha as the rules left it, and the first refusal (its rule,
// 1 to 18, kRegraControleSacado or kRegraNumeroSacado), nullopt when every
// check passed.
struct VerificacaoSacado {
    FichaSacado ficha;
    std::optional<Recusa<CampoSacado>> recusa;
};
VerificacaoSacado VerificaSacado(SeqCedente seq, const DadosSacado &d);

// The payer as it is stored, from the ficha that passed the checks.
sacados::Sacado ParaGravarSacado(const FichaSacado &f);

// The question asked before a stored payer is replaced, and its rule.
constexpr int kRegraAlterar = 20;
inline const char *const kPerguntaAlterar = "Sacado já cadastrado. Deseja alterar ?";

// The save of the register: the check's refusal, or the checked payer written
// for the cedente `seq`. A new code is inserted. When a payer of that code is
// stored (also one another workstation entered after the window looked),
// nothing is written until the question kPerguntaAlterar is answered: Yes
// replaces every column, No is the refusal without a message. Done, with the
// notice kMsgGravado, then activity "10"; a log that refuses its row is a
// warning that the payer was kept.
Desfecho<Feito, CampoSacado> GravaCadastroSacado(SeqCedente seq, const VerificacaoSacado &v,
                                                 const Respostas &respostas);
inline const QString kMsgGravado = QStringLiteral("Sacado atualizado com sucesso!");

// The stored payer `codigo` of cedente `seq`, to be shown in the register;
// refused "Sacado não encontrado na base de dados." (information icon, the
// focus left where it is) when it is not stored.
Desfecho<Sacado, CampoSacado> CarregaSacado(SeqCedente seq, const QString &codigo);

// The payer lookup's selection: the payers it finds, handed to `linha` one at
// a time as they are read (PercorreSacados), and how many; none is refused with
// "Não há registros para esta seleção!" (information icon). A group criterion
// without a group chosen (`grupoEscolhido` false) selects nobody.
Desfecho<qsizetype> PesquisaSacados(SeqCedente seq, const Selecao &s, bool grupoEscolhido,
                                    const std::function<void(const LinhaSacado &)> &linha);

// A payer picked in the lookup by a caller that needs the payer's address
// (`exigeEndereco`): a blank address is refused with "Para selecionar esse
// Sacado é necessário atualizar o seu cadastro pois os seus dados estão
// incompletos! " (exclamation icon), whether picked by a double click or by
// "Acessar".
Desfecho<> ConfereSacadoEscolhido(const QString &endereco, bool exigeEndereco);

} // namespace praxo::sacados
