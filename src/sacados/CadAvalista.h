#pragma once
// The guarantor register's checks, the stored form of its fields, and its save
// and deletion as runs (comum/Desfecho.h); the window (frmCadAvalista) moves
// the values in and out of its controls and runs them.
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "sacados/RepositorioSacados.h"

#include <QString>
#include <optional>

namespace praxo::sacados {

struct DadosAvalista {
    QString nome;       // txtNome
    QString endereco;   // txtEndereco
    QString bairro;     // txtBairro
    QString cidade;     // txtCidade
    QString uf;         // cmbUF
    QString cep;        // mskCEP digits
    bool fisica = true; // optFisica (else optJuridica)
    QString cpf;        // mskCPF digits
    QString cnpj;       // mskCNPJ digits
};

// The fields a refusal points at (the window maps each to its control).
enum class CampoAvalista { Nenhum, Nome, Endereco, Cidade, Bairro, CPF, CNPJ, CEP };

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleAvalista = 10;

// The guarantor as read: the texts as typed, the document of the chosen kind.
struct FichaAvalista {
    QString nome, endereco, bairro, cidade, uf, cep;
    bool fisica = true;
    QString cpfCnpj; // digits
};
using LeituraAvalista = Leitura<FichaAvalista, CampoAvalista>; // refused: a typed text holding a control character
LeituraAvalista LeFichaAvalista(const DadosAvalista &d);

// What the rules need from the base, read by the caller.
struct FatosAvalista {
    bool cepNaFaixa = false; // the CEP lies in the range of the state
};
FatosAvalista FatosDe(const FichaAvalista &f); // reads tabUF

// The rules in their order, 1 to 9; refusals are shown with the information icon.
Veredito<CampoAvalista> RegrasAvalista(const FichaAvalista &f, const FatosAvalista &fatos);

// The save check of the window: the read, the facts, the rules. The first
// refusal, nullopt when the guarantor may be saved.
struct VerificacaoAvalista {
    FichaAvalista ficha;
    std::optional<Recusa<CampoAvalista>> recusa;
};
VerificacaoAvalista Verifica(const DadosAvalista &d);

// The guarantor as stored: name trimmed, the number of its type with its zeros.
sacados::Avalista ParaGravarAvalista(const FichaAvalista &f);

// The texts shown when payers still name the guarantor ("" when none does).
QString MotivoVinculo(const QList<std::pair<QString, QString>> &sacados);

// The save's question on a stored guarantor of that name, answered No.
constexpr int kRegraAlterarAvalista = 11;

// The save: the check's refusal; a guarantor of that name stored asks "O
// responsável já existe deseja alterar?" (No: the refusal without a message).
// Done: the guarantor written, the notice "Gravação efetuada com sucesso!",
// then activity "20" (a log that refuses its row: a warning that it was kept).
Desfecho<Feito, CampoAvalista> GravaCadastroAvalista(SeqCedente seq, const VerificacaoAvalista &v,
                                                     const Respostas &respostas);

// The deletion of the guarantor of `nome`: refused without a name or for a
// name not stored (the focus on the name) and while payers name it (also when
// one took it while the question was open); asks "Confirma exclusão do
// responsável atual?". Done: the notice "Responsável excluído com sucesso!",
// then activity "21" (a log that refuses its row: a warning).
Desfecho<Feito, CampoAvalista> ExcluiCadastroAvalista(SeqCedente seq, const QString &nome, const Respostas &respostas);

// The lookup's search (PercorreAvalistas): the guarantors found handed to
// `linha` one at a time, and how many; finding nobody is refused "Não há
// responsáveis para esta seleção!" with the information icon, the focus left
// where it is.
Desfecho<qsizetype> PesquisaAvalistas(SeqCedente seq, CriterioAvalista c, const QString &texto,
                                      const std::function<void(const LinhaAvalista &)> &linha);

} // namespace praxo::sacados
