#pragma once
// The payer text export: one line of 299 columns per payer, of every cedente
// or of one, written under a temporary name that takes the file's name once
// every line is in it. Payers without an address are left out and told.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "registro/Registro.h"
#include "sacados/RepositorioSacados.h" // SacadoExportado
#include "troca/ImportacaoTexto.h"      // Progresso

#include <QString>
#include <memory>
#include <optional>

namespace praxo::troca {

namespace layouts {
using namespace registro;
using registro::Campo;

struct ExportacaoSacado : registro::Layout {
    ExportacaoSacado();
    const Campo &CodCedente = campo({"scedeCodCedente", "Código do cedente", 1, 7});
    const Campo &CodSacado = campo({"ssacaCodSacado", "Código do sacado", 8, 15});
    const Campo &CodGrupo = campo({"ssacaCodGrupo", "Código do grupo", 23, 15});
    const Campo &TpPessoa = campo({"bsacaTpPessoa", "Tipo de pessoa", 38, 1});
    const Campo &CpfCnpj = campo({"ssacaCPFCNPJ", "CPF/CNPJ", 39, 15});
    const Campo &Nome = campo({"ssacaNome", "Nome do sacado", 54, 40});
    const Campo &Fantasia = campo({"ssacaNomFant", "Nome fantasia", 94, 40});
    const Campo &Endereco = campo({"ssacaEnd", "Endereço do sacado", 134, 40});
    const Campo &Bairro = campo({"ssacaBairro", "Bairro do sacado", 174, 15});
    const Campo &Cidade = campo({"ssacaCidade", "Cidade do sacado", 189, 15});
    const Campo &UF = campo({"ssacaUF", "UF do sacado", 204, 2});
    const Campo &Cep = campo({"ssacaCEP", "CEP do sacado", 206, 8});
    const Campo &Fone = campo({"ssacaFone", "Telefone do sacado", 214, 20});
    const Campo &Email = campo({"ssacaEmail", "Email do sacado", 234, 45});
    const Campo &Serie = campo({"isacaCodSerie", "Código de série", 279, 4, N});
    const Campo &Dia = campo({"ysacaDIa", "Dt.vencimento(série)", 283, 2, N});
    const Campo &Valor = campo({"dsacaValor", "Valor (série)", 285, 15, N});
};
} // namespace layouts

const layouts::ExportacaoSacado &LayoutExportacaoSacados();
// "Arquivo Texto (*.TXT)", lines of 299 columns.
const registro::Formato &FormatoExportacaoSacados();

// The payer export file: each payer written as its line (299 columns), under a
// temporary name that takes the file's name at conclui(). Knows nothing of
// the database.
class ArquivoSacadosExportados {
public:
    explicit ArquivoSacadosExportados(const QString &caminho);
    ~ArquivoSacadosExportados();
    static const registro::Formato &formato() { return FormatoExportacaoSacados(); }
    // False (and falha()) when the file could not be opened, a payer's value
    // does not fit its field, the disk failed, or the file could not take its name.
    bool abre();
    bool grava(const sacados::SacadoExportado &sacado);
    bool conclui();
    const std::optional<registro::Falha> &falha() const;
    // The failure is the disk's, not a value's.
    bool falhaDeGravacao() const;

private:
    std::unique_ptr<registro::ArquivoSaida> m_saida;
};

inline const QString kMsgNomeArquivoGeracao = QStringLiteral("O nome do arquivo de geração é obrigatório!");
inline const QString kMsgSemSacados = QStringLiteral("Não há sacados cadastrados para o cedente escolhido!");

// The box a refusal of the export points at.
enum class CampoExportacaoSacados { Nenhum, Arquivo };

// What the export wrote.
struct SacadosExportados {
    qint64 escritos = 0;
    qint64 pulados = 0; // payers without an address, left out
};

// The export of the payers of `seq` (nullopt: every cedente) into `destino`.
// Refused, the destination as it was: no name (the information icon, the focus
// on the name), a live database, the clerk's cancel (the information icon), a
// payer whose value does not fit its field (named with the field). Failed: the
// disk (the file named with its folder). Done: the file written (empty when
// there was no payer) and its notice, with the payers left out told.
Desfecho<SacadosExportados, CampoExportacaoSacados>
ExportaSacadosTexto(const QString &destino, std::optional<SeqCedente> seq, const ProgressoTexto &progresso = {});

// One row of the layout sheet: the field, its first and last column, its
// decimals ("" for text) and its kind, as the sheet shows them.
struct LinhaLayout {
    QString campo, inicial, final_, decimais, tipo;
};
QList<LinhaLayout> FolhaLayoutExportacao();

} // namespace praxo::troca
