#pragma once
// The payer register's rules without the window: the checks run before a save
// and the stored form of what the window holds. The window (frmCadSacado)
// moves the values in and out of its controls and shows the outcome.
#include "sacados/RepositorioSacados.h"

#include <QString>

namespace praxo::cadsacado {

// The register's fields as the window holds them; masked boxes by their digits.
struct DadosSacado {
    QString codigo;       // txtCodigo, as typed
    QString grupo;        // txtGrupo
    bool fisica = true;   // optPFisica (else optPJuridica)
    QString cpf;          // mskCPF digits
    QString cnpj;         // mskCNPJ digits
    QString nome;         // txtNomeRS
    QString nomeFantasia; // txtNomeFan
    QString endereco;     // txtEnd
    QString bairro;       // txtBairro
    QString cidade;       // txtCidade
    QString uf;           // cmbUF, "" when no state is selected
    QString cep;          // mskCEP digits
    QString ddd;          // txtDDTelSacado
    QString fone;         // txtFone
    QString email;        // txtemail
    QString nomeAval;     // txtAvalNome
    bool avalFisica = true; // optAvalPFisica (else optAvalPJuridica)
    QString avalCpf;      // mskAvalCPF digits
    QString avalCnpj;     // mskAvalCNPJ digits
    bool serie = false;   // chkCadSerie
    QString codSerie;     // cmbCodSerie text
    QString dia;          // txtVcto
    QString valor;        // mskValor text ("1.234,56")
};

enum class Campo { Nenhum, Codigo, Grupo, CPF, CNPJ, Nome, NomeFantasia, Endereco, Bairro, Cidade, UF, CEP, Email,
                   CodSerie, Dia, Valor };

struct ValidacaoSacado {
    int regra = 0;        // the failed check, 1 to 18 or kRegraControle; 0 when all passed
    QString mensagem;
    Campo foco = Campo::Nenhum;
    bool ok() const { return regra == 0; }
};

// A typed text holds a control character (pasted): checked before the others.
constexpr int kRegraControle = 19;

// The checks in their order (reads tabGrupoSacado and tabUF). On the way the
// empty group, area code, phone and e-mail become one blank in `d`, as they
// are stored; when every check passes the empty guarantor name becomes one
// blank and a payer without series gets code "0", day "0" and value "0,00".
ValidacaoSacado ValidaSacado(int seq, DadosSacado &d);

// The payer as it is stored from the checked fields.
sacados::Sacado ParaGravar(const DadosSacado &d);



} // namespace praxo::cadsacado
