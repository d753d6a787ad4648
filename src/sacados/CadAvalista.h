#pragma once
// The guarantor register's checks and the stored form of its fields; the
// window (frmCadAvalista) moves the values in and out of its controls.
#include "sacados/RepositorioSacados.h"

#include <QString>

namespace praxo::cadavalista {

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

enum class Campo { Nenhum, Nome, Endereco, Cidade, Bairro, CPF, CNPJ, CEP };

struct ValidacaoAvalista {
    int regra = 0; // the failed check, 1 to 9 or kRegraControle; 0 when all passed
    QString mensagem;
    Campo foco = Campo::Nenhum;
    bool ok() const { return regra == 0; }
};

// A typed text holds a control character (pasted): checked before the others.
constexpr int kRegraControle = 10;

// The checks in their order (reads tabUF).
ValidacaoAvalista ValidaAvalista(const DadosAvalista &d);
// The guarantor as stored: name trimmed, the number of the chosen type.
sacados::Avalista ParaGravar(const DadosAvalista &d);

// The texts shown when payers still name the guarantor ("" when none does).
QString MotivoVinculo(const QList<std::pair<QString, QString>> &sacados);

} // namespace praxo::cadavalista
