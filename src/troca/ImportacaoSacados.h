#pragma once
// The payer text import: one payer per line of a positional text file of the
// cedente's own system, inserted or updated in the working cedente's payers.
// The clerk may move the start column of each field before the run (a shifted
// copy of the layout); the lengths are fixed. Lines that fail a check are told
// in LogConvSac.Txt of the program folder, one line each.
#include "comum/SeqCedente.h"
#include "registro/Registro.h"
#include "sacados/RepositorioSacados.h"
#include "troca/ImportacaoTexto.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace praxo::inline comum {
class TabelaDePara;
}

namespace praxo::troca {

namespace layouts {
using namespace registro;
using registro::Campo;

// The payer import line: the fields in the order they are cut; columns
// outside them are not read. Every field is taken as text: the checks below
// read the numbers.
struct ImportacaoSacado : registro::Layout {
    ImportacaoSacado();
    const Campo &CodSacado = campo({"txtCodSac", "código do sacado", 8, 15});
    const Campo &CodGrupo = campo({"txtCodGrupo", "código do grupo", 23, 15});
    const Campo &TpPessoa = campo({"txtTpPessoa", "tipo de pessoa", 38, 1});
    const Campo &CpfCnpj = campo({"txtCpfCNPJ", "CPF/CNPJ", 39, 15});
    const Campo &Nome = campo({"txtNome", "nome", 54, 40});
    const Campo &Fantasia = campo({"txtFantasia", "nome fantasia", 94, 40});
    const Campo &Endereco = campo({"txtEndereco", "endereço", 134, 40});
    const Campo &Bairro = campo({"txtBairro", "bairro", 174, 15});
    const Campo &Cidade = campo({"txtCidade", "cidade", 189, 15});
    const Campo &UF = campo({"txtUF", "UF", 204, 2});
    const Campo &Cep = campo({"txtCep", "CEP", 206, 8});
    const Campo &Fone = campo({"txtFone", "telefone", 214, 20});
    const Campo &Email = campo({"txtEmail", "e-mail", 234, 45});
    const Campo &Serie = campo({"txtSerie", "código de série", 279, 5});
    const Campo &Dia = campo({"txtDia", "dia de vencimento", 284, 2});
    const Campo &Valor = campo({"txtValor", "valor", 286, 10});
};
} // namespace layouts

const layouts::ImportacaoSacado &LayoutImportacaoSacados();
// "Arquivo de Conversão (*.TXT)", Windows-1252 lines of up to 295 columns read.
const registro::Formato &FormatoImportacaoSacados();

inline const QString kLogImportacaoSacados = QStringLiteral("LogConvSac.Txt");

// The sixteen values of one line, cut and cleaned (the substitutions of
// DePara.ini on the fields that take them).
struct CamposSacado {
    QString codigo, grupo, tpPessoa, cpfCnpj, nome, fantasia, endereco, bairro, cidade, uf, cep, fone, email, serie,
        dia, valor;
};

// The payer text file: its format, its layout at the clerk's start columns,
// and each line as a typed record. Knows nothing of the database.
class ArquivoSacadosTexto {
public:
    // `inicios`: one start per field, in layout order (empty: the layout's own).
    explicit ArquivoSacadosTexto(const QList<int> &inicios);
    static const registro::Formato &formato() { return FormatoImportacaoSacados(); }
    // The layout the lines are cut by; nullptr when a start was refused (recusa() says why).
    const registro::Layout *layout() const { return m_layout.layout; }
    const QString &recusa() const { return m_layout.recusa; }
    // A line's values, with the substitutions of `depara`.
    CamposSacado le(const registro::Registro &linha, const TabelaDePara &depara) const;
    // The numbers of a line that the bank receives, as the file writes them:
    // the CPF/CNPJ and the CEP digits alone, the phone digits which blanks,
    // parentheses, hyphens and dots may separate (at most 13 of them). A letter
    // or any other character is the line's fault, naming its field
    // ("Linha 3, telefone: contém a letra "A"; aceita apenas números."): the
    // whole file is refused.
    std::optional<registro::Falha> confere(const registro::Registro &linha) const;

private:
    LayoutDaImportacao m_layout;
};

// The checks of one line: the payer to write, or the log text of its refusal
// (" - Tipo de pessoa deve ser F ou J : X", after "Registro: <n>"). The line's
// numbers passed ArquivoSacadosTexto::confere; a phone written with
// punctuation ("(81) 3333-4444") is stored as its digits (8133334444), one of
// digits alone as the file has it.
struct JulgamentoSacado {
    std::optional<sacados::Sacado> sacado;
    QString rejeicao;
};
// `grupos`: the cedente's group codes (trimmed).
JulgamentoSacado JulgaSacado(const CamposSacado &c, const QSet<QString> &grupos);

// The whole run under the working cedente `seq`, with the fields at `inicios`
// (one per field, in layout order; empty: the defaults). Writes the log, not
// the activity row.
DesfechoTexto ImportaSacados(SeqCedente seq, const QString &caminho, const QList<int> &inicios,
                             const ProgressoTexto &progresso = {});

// The summary box's text of a completed run.
QString ResumoImportacaoSacados(const ImportacaoTextoFeita &r);

} // namespace praxo::troca
