#pragma once
// The dot-matrix file of the pre-printed forms (IMPRIME.TXT of the program
// folder): for each form, in the order of the pile, its 24 lines, each ended by
// CR LF, in Windows-1252, sent raw to the printer. It knows nothing of the
// database: it is made from the titles' values and turned into bytes, and
// bytes are read back into its forms.
//
//     ArquivoMatricial arquivo;
//     for (...) arquivo.acrescenta(FormularioMatricial(titulo, especie, jurosBancarios));
//     if (QString falha; !arquivo.grava(caminho, &falha)) ... nothing was written
#include "impressao/TitulosImpressao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::impressao {

// One form: the 24 lines of one title (without their line ends), each at its
// line and column: due date, document date, seu número, species (`especie`:
// its description), acceptance, value, fine, interest (`jurosBancarios`: the
// bank charges its own), abatement, first discount, the return term, the two
// ficha messages, the payer and the guarantor.
class FormularioMatricial {
public:
    static constexpr int kLinhas = 24;

    FormularioMatricial(const TituloImpressao &titulo, const QString &especie, bool jurosBancarios);
    // A form as read from a file (exactly kLinhas lines).
    explicit FormularioMatricial(QStringList linhas) : m_linhas(std::move(linhas)) {}

    const QStringList &linhas() const { return m_linhas; }
    bool operator==(const FormularioMatricial &) const = default;

private:
    QStringList m_linhas;
};

class ArquivoMatricial {
public:
    void acrescenta(FormularioMatricial formulario) { m_formularios.append(std::move(formulario)); }
    const QList<FormularioMatricial> &formularios() const { return m_formularios; }

    // The file's bytes: every line of every form in Windows-1252, each ended by CR LF.
    QByteArray bytes() const;
    // Written under a temporary name that takes `caminho` only when whole.
    // False, with *falha, when it could not be (the file as it was).
    bool grava(const QString &caminho, QString *falha) const;
    // The forms of a file's bytes; nullopt, with *erro, when they are not
    // lines ended by CR LF in forms of 24 lines.
    static std::optional<ArquivoMatricial> le(const QByteArray &bytes, QString *erro);

private:
    QList<FormularioMatricial> m_formularios;
};

} // namespace praxo::impressao
