#pragma once
// A title as typed values, and the register's rules on them.
//
// The title window (and anything else that enters titles) reads its boxes
// into a FichaTitulo; RegrasTitulo judges it without a database or a window:
// what the rules need from the base (the payer found, a nosso número taken,
// today) comes in FatosTitulo, read by the caller beforehand. The rules give
// the first refusal or a question (comum/Recusa.h), and the title completed as
// it is written (nosso número "0", due date of à vista titles, discount and
// fine dates, blank message lines). MontaTitulo turns the completed title into
// the row the repository writes.
#include "comum/Dinheiro.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace praxo::titulos {

enum class ModoEntrada { Individual, Grupo, Carne, CarneGrupo };
inline bool EhCarne(ModoEntrada m) { return m == ModoEntrada::Carne || m == ModoEntrada::CarneGrupo; }
inline bool EhGrupo(ModoEntrada m) { return m == ModoEntrada::Grupo || m == ModoEntrada::CarneGrupo; }

// The fields of a title that a rule puts the focus on.
enum class CampoTitulo {
    Nenhum,
    PesqSacado,
    NumDoc,
    NossoNumero,
    DataDoc,
    DtVcto,
    ValDoc,
    ValDesc1,
    ValDesc2,
    ValDesc3,
    DtDesc1,
    DtDesc2,
    DtDesc3,
    ValMulta,
    DtMulta,
    Abatimento,
    Juros,
    Dias,
    Modalidade,
    Entrega,
    Protesto,
    Intervalo,
    NParc,
    Mens1,
    Mens2,
    Mens3,
    Mens4,
    Mens5,
    Mens6,
    // Window variables that a save run sets, without a box of their own: the
    // cedente's last seu número as the window knows it, and the days before
    // the due date of each discount.
    UltSeuNum,
    DiasDesc1,
    DiasDesc2,
    DiasDesc3
};

enum class Modalidade { Nenhuma = -1, SemRegistro = 0, Registrada = 1 };
enum class Instrucao { Nenhuma = -1, Devolucao = 0, Protesto = 1 };

// A date box: empty (nothing typed), a date, or something that is not one
// (`vazia` false and `data` invalid).
struct DataDigitada {
    QDate data;
    bool vazia = true;
    static DataDigitada de(const QDate &d) { return {d, !d.isValid()}; }
    bool operator==(const DataDigitada &) const = default;
};

// A title as entered. Amounts: nullopt for a blank box (a blank box counts as 0).
struct FichaTitulo {
    ModoEntrada modo = ModoEntrada::Individual;
    QString avalista;
    QString numDoc;      // seu número, or its base in the other modes
    QString nossoNumero; // as typed; the rules give it in its stored form
    DataDigitada dataDoc, dataProc, vencimento;
    bool aVista = false;
    bool cApres = false;
    QString especie; // the species code ("02"), "" when none is chosen
    bool aceite = false;
    Modalidade modalidade = Modalidade::Nenhuma;
    int entrega = -1; // the delivery code, -1 none
    Instrucao protesto = Instrucao::Nenhuma;
    qint64 dias = 0; // days of the devolução or the protest
    int modelo = 0;  // boleto model number (2, 10 … 22), 0 none
    std::optional<Centavos> valorDoc;
    std::array<std::optional<Centavos>, 3> valorDesc;
    std::array<DataDigitada, 3> dataDesc;
    std::optional<Centavos> valorMulta;
    DataDigitada dataMulta;
    std::optional<Centavos> juros, abatimento, outros;
    std::array<QString, 4> mensRec;
    std::array<QString, 2> mensFicha;
    int nParc = 0;
    // The cedente's defaults the dates derive from: days before the due date of
    // each discount, days after it of the fine; and the parcel being judged.
    std::array<int, 3> diasDesconto{};
    int diasMulta = 0;
    int prestacao = 1;

    bool operator==(const FichaTitulo &) const = default;
};

// What the rules need from the base, read by the caller.
struct FatosTitulo {
    bool sacadoEncontrado = false;
    bool sacadoSemEmail = false;
    bool sacadoSemCpfCnpj = false;
    bool nossoNumeroEmUso = false; // the stored form (NossoNumeroAConsultar) belongs to another title
    QDate hoje;
};

struct DesfechoTitulo {
    Veredito<CampoTitulo> veredito;
    FichaTitulo ficha;           // completed as far as the rules went
    bool avisaDescontos = false; // passed with a second discount: the notice for pre-printed boletos
};

// The rules in their order (1 to 22; the control characters are the reading's); a
// refusal carries the information icon.
DesfechoTitulo RegrasTitulo(FichaTitulo ficha, const FatosTitulo &fatos, const Respostas &respostas);

// The stored form of the typed nosso número that the caller looks up for
// FatosTitulo::nossoNumeroEmUso; nullopt when none is to be looked up.
std::optional<QString> NossoNumeroAConsultar(const QString &digitado);

// ---- sub-rules shared by the registers that carry amounts and dates ---------------------------
// An amount of more than 10 digits of cents (above 99.999.999,99).
bool MaisDeDezDigitos(Centavos valor);
// A typed date that is a date after the oldest accepted; else the refusal,
// with the notice of a date too far in the past.
Veredito<CampoTitulo> RegraData(const DataDigitada &data, const QDate &hoje, int regra, const QString &mensagem,
                                CampoTitulo campo);
// The discount dates (before the due date by each discount's days; a date
// equal to the one before it is none) and the fine date (after it by its days).
struct DatasMoveis {
    std::array<DataDigitada, 3> desconto;
    DataDigitada multa;
};
DatasMoveis DatasDoVencimento(const QDate &vcto, const std::array<int, 3> &diasDesconto, int diasMulta);

// The row the repository writes for the completed title, with its payer,
// seu número and guarantor (nullopt: none registered under that name). Throws
// Erro for a date that is needed and is not a date.
Titulo MontaTitulo(const FichaTitulo &f, SeqCedente seq, const QString &codSacado, const QString &seuNumero,
                   const std::optional<std::pair<bool, QString>> &avalista);

} // namespace praxo::titulos
