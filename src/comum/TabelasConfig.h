#pragma once
// Small tables kept in Windows-1252 text files beside the program, written
// with their defaults the first time they are needed and editable afterwards:
// DePara.ini (character substitutions of imported texts), COB_CANAL.TXT and
// COB_FORMA.TXT (names of the payment channels and forms of the bank's return).
#include "comum/Erro.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace praxo::inline comum {

inline const QString kArquivoDePara = QStringLiteral("DePara.ini");
inline const QString kArquivoCanal = QStringLiteral("COB_CANAL.TXT");
inline const QString kArquivoForma = QStringLiteral("COB_FORMA.TXT");

// The 85 default lines of DePara.ini.
QStringList LinhasPadraoDePara();
QStringList LinhasPadraoCanal();
QStringList LinhasPadraoForma();

// The substitution table of DePara.ini: one "from;to" per line, the from part
// being everything before the first ";" found from the second character on
// (";; " replaces ";" by a blank), the to part everything after it (empty:
// the from part is deleted). Empty lines are skipped; lines apply in order.
class TabelaDePara {
public:
    // Reads DePara.ini from the program folder; when it is missing, writes the
    // default lines first and makes the file read-only. Throws Erro when the
    // file cannot be written or read, when a line has no ";" after its first
    // character, or when it holds no substitution at all.
    static TabelaDePara carrega();
    // Builds a table from lines in the file's form (same rules and errors).
    static TabelaDePara deLinhas(const QStringList &linhas);

    // Every substitution applied in order, each to the result of the previous ones.
    QString aplica(const QString &texto) const;
    const QList<QPair<QString, QString>> &entradas() const { return m_entradas; }

private:
    QList<QPair<QString, QString>> m_entradas;
    std::vector<bool> m_primeiros; // the first characters of the from parts
};

// The text with every substitution of DePara.ini applied. Reads the file at each
// call, so edits count at once; a loop over many texts loads TabelaDePara once.
// Errors reach the caller (see TabelaDePara::carrega).
QString TrataCaracteres(const QString &texto);

// A name read from COB_CANAL.TXT or COB_FORMA.TXT: "" when no entry has the
// code; when the file cannot be written or read, "" and the error met (the
// window shows it in the help-desk error box, TextoErroCentralAtendimento).
struct NomeDeCodigo {
    QString nome;
    std::optional<Erro> erro;
};

// Name of a payment channel (COB_CANAL.TXT) or form (COB_FORMA.TXT): the entry
// whose first two characters are the code gives its characters 4 to 53. The
// file is written with its defaults when missing. Entries are read as
// comma-delimited fields: a comma ends an entry as the end of a line does, and
// a field between double quotes is read without them.
NomeDeCodigo DescricaoCanal(const QString &codigo);
NomeDeCodigo DescricaoForma(const QString &codigo);

// The names of channels and forms one report shows, each code looked up once.
// A look-up that fails gives "" and the report goes on; its error is kept
// (once per distinct text) for the window to show.
class NomesCanalForma {
public:
    QString canal(const QString &codigo) { return busca(m_canais, codigo, DescricaoCanal); }
    QString forma(const QString &codigo) { return busca(m_formas, codigo, DescricaoForma); }
    const QList<Erro> &erros() const { return m_erros; }

private:
    QString busca(QHash<QString, QString> &cache, const QString &codigo, NomeDeCodigo (*le)(const QString &));
    QHash<QString, QString> m_canais, m_formas;
    QList<Erro> m_erros;
};

// The entries of a comma-delimited text, in order.
QStringList CamposDelimitados(const QString &texto);

} // namespace praxo::inline comum
