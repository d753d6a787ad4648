#pragma once
// Boletos on the bank's pre-printed forms. Every form of the pile carries its
// own nosso número, consecutive forms consecutive numbers: the run gives the
// selected titles, in their order, the numbers of the forms they land on,
// counted from the number the user typed for the first form, and fills the
// forms in one of two ways:
//  - dot-matrix: the titles' forms in the file IMPRIME.TXT of the program
//    folder (impressao/ArquivoMatricial.h), sent raw to a print queue with
//    `lp -d QUEUE -o raw` (the default queue when none is chosen);
//  - inkjet: one sheet, one print job, per title, through the printer.
// The run never marks a title printed: the correction window that follows it
// settles which forms really came out.
//
// Before anything prints, the whole range of numbers is checked against the
// cedente's titles and every title's form is made (a title that cannot be
// printed stops the run there, with nothing printed or numbered). Once the
// output has been handed over, the numbers of the titles whose forms went out
// are stored in one transaction, each only over the title as selected and while
// no other title took its number meanwhile (no transaction is open while the
// forms print: the other workstations keep working).
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "impressao/CamposBoleto.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/TitulosImpressao.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QPainter;

namespace praxo::impressao {

// The box a refusal of the pre-printed run points at.
enum class CampoPreImpresso { Nenhum, NossoNumero };

// How the pile's numbers are typed, chosen with the modality: the fixed part
// shown before the box, and whether the box takes the 17 digits of the old
// standard (else 15).
struct PadraoPreImpresso {
    QString prefixo; // "14", "24" or " 9"
    bool antigo = false;
};
inline const QString kPerguntaPadraoAntigo =
    QStringLiteral("Nosso Número no padrão antigo tamanho 19 (18 posições + DV) ?");
// "Registrada": "14". Otherwise asks kPerguntaPadraoAntigo (information icon,
// No by default): Yes, " 9" in the old standard; No, "24".
Desfecho<PadraoPreImpresso, CampoPreImpresso> PadraoNossoNumero(bool registrada, const Respostas &respostas);

// The first nosso número of the pile of pre-printed forms, as typed: `prefixo`
// is the fixed part shown before the box ("14", "24" or " 9"), `digitos` the
// digits typed (check digit last). Refused (information icon, its box) with
// "O Nosso Número deve ser preenchido." (nothing typed, or zeros),
// "O Nosso Número deve ter 16 dígitos (15 dígitos + DV)." (prefix 14 or 24),
// "O Nosso Número deve ter 19 dígitos (18 dígitos + DV)." (prefix 9, the old
// standard, whose 18 digits are 17 typed and the check digit), or
// "Nosso Número inválido!" when the check digit is not the modulo-11 digit of
// the prefix and the number (of "9" and the 17 digits in the old standard).
Desfecho<Feito, CampoPreImpresso> ConfereNossoNumeroPreImpresso(const QString &prefixo, const QString &digitos);

// The numbers of `quantidade` forms from the one typed (checked above), as the
// titles store them:
//  - prefix "14" or "24": the first 15 typed digits (the check digit dropped),
//    then one more each, 15 digits with leading zeros;
//  - prefix " 9" (old standard): "9" and the 18 typed digits (19 characters);
//    the next keeps characters 1-3, adds one to the counter of characters 4-18
//    and closes with the modulo-11 digit of the 18 characters before it.
// Refused (information icon) "Impressão cancelada. Os N formulários a partir
// do Nosso Número X passam do último número possível." when the counter would
// pass its 15 digits.
Desfecho<QStringList, CampoPreImpresso> NumerosPreImpresso(const QString &prefixo, const QString &digitos,
                                                           int quantidade);

// Whether the range is free in the cedente's titles: done when no number of
// it belongs to a title; refused (information icon) with "Impressão
// cancelada. Nosso número N já existe na base de dados!", naming the first
// such number.
Desfecho<Feito, CampoPreImpresso> ConfereFaixaPreImpresso(SeqCedente seqCedente, const QStringList &numeros);

// The numbers of the forms of `quantidade` titles from the one typed, each free
// in the cedente's titles; refused (information icon) when the range passes
// the last number or a number of it is taken.
Desfecho<QStringList, CampoPreImpresso> FaixaPreImpresso(SeqCedente seqCedente, const QString &prefixo,
                                                         const QString &digitos, int quantidade);

// Sends a file raw to a print queue (`fila`; "" = the default queue) with lp
// and waits for lp to end. "" when lp took the file, else what went wrong.
QString EnviaArquivoRaw(const QString &arquivo, const QString &fila);

// What the inkjet form shows of one title.
struct ValoresJatoTinta {
    QString numDoc;   // the seu número
    QString especie;  // first two characters of the species' description
    QDate vencimento; // invalid: none
    Centavos valor;
    QString aceite; // "S" / "N"
    QDate dataDoc;
    QString sacadoNome;      // the payer's trade name
    QString sacadoDocumento; // masked, or ""
    QString enderecoBairro;  // "address - district"
    QString cidadeUF;        // "city-UF"
    QString cep;             // "NNNNN-NNN"
    QString avalistaNome;    // "" when none
    QString avalistaDocumento;
    QString textoRecibo; // instruction lines of the receipt, each followed by "|"
    QString textoFicha;  // instruction lines of the ficha, each followed by "|"
};
ValoresJatoTinta ValoresDeJatoTinta(const TituloImpressao &titulo, const CamposBoleto &campos);

// Places the values on the inkjet form (the payer's receipt on top, the ficha
// below), in Arial Narrow 8 bold; positions are twips from the top-left corner
// of the printable area. The document number prints as the number the seu
// número begins with, in at least 12 digits.
void DesenhaJatoTinta(QPainter &painter, const ValoresJatoTinta &valores);

enum class ImpressoraPreImpresso { Matricial, JatoTinta };

struct OpcoesPreImpresso {
    ImpressoraPreImpresso impressora = ImpressoraPreImpresso::Matricial;
    QString prefixo; // "14", "24" or " 9"
    QString digitos; // the first form's number as typed, check digit last
    QString fila;    // dot-matrix: the print queue ("" = the default one)
    QString arquivo; // dot-matrix: the file written (IMPRIME.TXT of the program folder)
    QDate hoje;
};

// What a pre-printed run did.
struct FormulariosImpressos {
    // The titles whose forms were handed over, in their order: their numbers are stored.
    QStringList numerados;
    // Titles whose forms were handed over but that another workstation changed,
    // deleted or whose number it gave to another title meanwhile: not numbered,
    // one line each, naming the title and why.
    QStringList naoNumerados;
    // False when the dot-matrix file did not reach the printer: no form of the run printed.
    bool enviados = true;
};

// The question the pre-printed run asks before anything prints (answered No:
// the run refused without a message, nothing printed or numbered).
inline const QString kPerguntaPreImpresso =
    QStringLiteral("Atenção!\rInicio da impressão, certifique que o papel esteja \rposicionado corretamente. Este "
                   "processo pode demorar!");

// Runs the pre-printed forms of the titles, once kPerguntaPreImpresso is
// answered Yes (no question for no title). The inkjet sheets go through
// `destino.imprimePagina`, one job each; `progresso` is asked before each sheet
// (false stops the run there). Refused (information icon), with nothing printed
// or numbered, when a number of the range is in use, a title cannot be printed,
// the range passes the last number or the file cannot be written. Its notices,
// in order: how the output went (the file not sent, a sheet that failed, the
// clerk's stop, or "Final de impressão!"), the titles not numbered, the activity
// rows ("43", one for every title numbered) not written. Fails when the run
// cannot start (no cedente or parameters) or the numbers cannot be stored.
Desfecho<FormulariosImpressos, CampoPreImpresso>
ImprimePreImpresso(SeqCedente seqCedente, const QList<TituloImpressao> &titulos, const OpcoesPreImpresso &opcoes,
                   DestinoBoletos &destino, const Respostas &respostas, const ProgressoLaser &progresso = {});

} // namespace praxo::impressao
