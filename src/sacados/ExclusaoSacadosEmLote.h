#pragma once
// The multiple deletion of payers: the day's deletion log (LogExcSacDDMMYY.LOG in the Seguranc folder, one
// Windows-1252 record per deleted payer, appended).
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "sacados/RepositorioSacados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace praxo::sacados {

// The log of a day, in the program folder.
QString CaminhoLog(const QDate &dia);
// Appends one record per item text (code filled to 15, "-", name):
// item + " - Sacado excluído em " + dd/MM/yyyy + CR, ended by CR LF. Creates
// the folder when missing. Throws Erro when the file cannot be written.
void GravaLogExclusao(const QStringList &itens, const QDate &dia);

// Whether a code typed for the search holds only letters and digits.
bool CodigoValido(const QString &codigo);

// What the multiple deletion's window tells of a run whose base failed (nothing
// changed): another workstation holding the base past the wait
// (comum::BaseEmUso), the exclusive use of the table (information icon); any
// other failure (the program's own errors numbered 5 or 6 too), the call
// centre's text with the error's code and description (critical).
Aviso AvisoDaFalhaExclusao(const Erro &e);

// The field of a refusal of the search: the name box, the code box.
enum class CampoPesquisa { Nenhum, Nome, Codigo };
// The code box as it is left: a code that CodigoValido refuses is refused
// "Código inválido." (information icon, the focus back on the box).
Desfecho<Feito, CampoPesquisa> ConfereCodigoPesquisa(const QString &codigo);
// What the name box refuses, a key typed into it or a text pasted (the search
// is built on the name): "Não é permitida a digitação do caracter apóstrofe.".
inline const QString kMsgApostrofe = QStringLiteral("Não é permitida a digitação do caracter apóstrofe.");
// The name box as it is left: a name holding an apostrophe is refused with
// kMsgApostrofe (exclamation icon, title "Aviso", the focus back on the box).
Desfecho<Feito, CampoPesquisa> ConfereNomePesquisa(const QString &nome);
// The search of the payers to delete, a run: by name with a blank name is
// refused with "Nome deve ser preenchido." (CampoPesquisa::Nome); a search
// that finds none with "Não foi encontrado nenhum registro para esta
// pesquisa." (both information icon); a failure of the base as
// AvisoDaFalhaExclusao says. The payers found are handed one at a time to
// `linha` as they are read (PercorreSacadosParaExclusao); done: how many.
Desfecho<qsizetype, CampoPesquisa> PesquisaParaExclusao(SeqCedente seq, const Selecao &s,
                                                        const std::function<void(const LinhaSacado &)> &linha);

} // namespace praxo::sacados
