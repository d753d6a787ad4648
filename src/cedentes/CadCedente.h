#pragma once
// The cedente register's rules without the window: the checks run before a
// save, the save itself, the deletion of a cedente with its parameters and the
// look-up behind the "Parâmetros" button. The window (frmCadCedente) moves the
// values in and out of its controls.
#include "shared/MsgBox.h"

#include <QString>

namespace praxo::cadcedente {

// The register's fields as the window holds them; masked boxes by their digits.
struct DadosCedente {
    QString codigo;           // txtCodCedente
    QString pv;               // mskCodPV digits
    bool fisica = true;       // optPFisica (else optPJuridica)
    QString cpf;              // mskCPF digits
    QString cnpj;             // mskCNPJ digits
    QString nome;             // txtNomeRS
    QString nomeFantasia;     // txtNomeFan
    QString endereco;         // txtEnd
    QString bairro;           // txtBairro
    QString cidade;           // txtCidade
    QString uf;               // cmbUF, "" when no state is selected
    QString cep;              // mskCEP digits
    QString email;            // txtEmail
    bool centralizador = true; // optSim (else optNao)
    bool convencional = true;  // optConvencional (else optInternet)
    QString van;              // txtVAN
    QString ddd;              // txtDDD
    QString telefone;         // txtTelefone
};

// The fields a refusal points at.
enum class Campo {
    Nenhum, Codigo, PV, CPF, CNPJ, Nome, NomeFantasia, Endereco, Bairro, Cidade, UF, CEP, VAN, DDD, Telefone
};

// Outcome of the checks.
struct ValidacaoCedente {
    // The check that failed, 1 to 21 in their order; kOutroCentralizador for a
    // second centralizer; 0 when every check passed.
    int regra = 0;
    QString mensagem;
    Icone icone = Icone::Informacao;
    Campo foco = Campo::Nenhum;  // the field that gets the focus (when enabled)
    bool limpaFoco = false;      // that field is emptied too
    bool emailEmBranco = false;  // the e-mail box was blank: it receives one blank
    bool passaParaNao = false;   // Não is selected in place of Sim
    bool ok() const { return regra == 0; }
};
constexpr int kOutroCentralizador = 100;

// The checks in their order; reads tabUF and tabCedente, shows nothing.
ValidacaoCedente ValidaCedente(const DadosCedente &d);

// "000045": a code as stored. A text that is not all digits stays as it is.
QString FormataCodigo(const QString &codigo);

// Inserts the cedente, or asks whether the existing row of its code is to be
// changed and updates it (never its centralizer mark). True when written.
// `d.email` must already hold what the checks left there.
bool GravaCedente(const DadosCedente &d);

// Deletes the cedente of `codigo` with its parameters, under the centralizer,
// payer and payer-bank rules, after the question; in one transaction, then
// activity "03". Shows its messages. True when deleted.
enum class Exclusao { Excluido, SemCodigo, CodigoInvalido, Recusado };
Exclusao ExcluiCedente(const QString &codigo);

// The cedente number behind "Parâmetros", 0 (after the message) when the code
// names no cedente.
long long CedenteDoCodigo(const QString &codigo);

// The code of the centralizer cedente, "" when there is none.
QString CodigoCentralizador();
// True when the cedente of `codigo` is marked as the centralizer.
bool EhCentralizador(const QString &codigo);
// The state codes of tabUF, for the UF list.
QStringList SiglasUF();

// Area code or phone that cannot be a number ("Campo aceita somente NÚMEROS."
// when the box loses the focus).
bool SoDigitos(const QString &texto);

} // namespace praxo::cadcedente
