#pragma once
// What title registration reads of the working cedente and of the fixed code
// tables: the cedente's identity, its collection parameters, the payment-place
// line, the species and the delivery forms. Every reading of the cedente and
// its parameters by the title windows and the series goes through the
// functions of this header.
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace praxo::titulos {

struct CedenteTitulo {
    QString codigo; // scedeCodCedente (6 digits)
    QString pv;     // scedeCodPV: its first four characters are the agency
    QString nome;   // scedeNome
};
std::optional<CedenteTitulo> LeCedenteTitulo(SeqCedente seq);

// The collection parameters that title registration uses (tabParCedente).
struct ParametrosTitulo {
    int tpSeuNum = 0;                         // ypaceTpSeuNum: 1 sequential, 2 payer code, 3 code + month, 4 free
    QString ultSeuNum;                        // spaceUltSeuNum
    std::array<Percentual, 3> percDesconto{}; // fpaceDesconto, 2, 3 (2 and 3: 0 when empty)
    std::array<int, 3> diasDesconto{};        // ypaceNDiasDesc, 2, 3 (2 and 3: 0 when empty)
    Percentual percMulta;                     // fpaceMulta
    int diasMulta = 0;                        // ypaceNDiasMulta
    bool jurosBanco = true;                   // bpaceTPJuros (empty counts as true)
    Percentual percJuros;                     // fpacePorcJuros
    std::array<QString, 2> mensFicha;         // spaceMensFicComp1, 2 (as stored)
    std::array<QString, 4> mensRec;           // spaceMensRecSac1..4 (as stored)
    QString especie;                          // spaceEspTit
    int pzRec = 0;                            // ypacePzRec: devolução days
    std::optional<int> pzProt;                // spacePzProt: protest days
    bool protesto = false;                    // BpaceProtDev
    std::optional<int> tpCart;                // SpaceTpCart: 1 or 2
    std::optional<int> tpFEnt;                // SpaceTpFEnt: 0 to 3
};
std::optional<ParametrosTitulo> LeParametrosTitulo(SeqCedente seq);
// Stores `numero` as the cedente's last seu número (sequential mode) when the
// parameters still hold `carregado`, the value the caller read them with; false,
// with nothing written, when it was changed meanwhile (another save, another
// station, the parameters window). Inside the caller's transaction if any.
bool GravaUltimoSeuNumero(SeqCedente seq, const QString &carregado, const QString &numero);

// The payment-place line of tabLocalPgto, or the standard line when it is empty.
QString LocalPagamento();
// The payment-place line as stored ("" when there is none).
QString LinhaLocalPagamento();
// Replaces the payment-place line by `texto` in capitals, in one transaction.
void TrocaLocalPagamento(const QString &texto);
inline const QString kLocalPagamentoPadrao = QStringLiteral("PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE");

struct Especie {
    QString codigo;    // sestiCodEspecie
    QString descricao; // sestiDescricao
    // The item of the species list: code, "-", the first three characters of the description.
    QString item() const { return codigo + u'-' + descricao.left(3); }
    // The line of the species legend: code, "-", the whole description.
    QString legenda() const { return codigo + u'-' + descricao; }
};
QList<Especie> Especies();

struct FormaEntrega {
    int codigo = 0;    // sentrCodigo
    QString descricao; // sentrDescr
    // The item of the delivery list: the description padded to 30 characters, then the code.
    QString item() const { return descricao.leftJustified(30, u' ', true) + QString::number(codigo); }
};
QList<FormaEntrega> FormasEntrega();
// The delivery code that a delivery item carries (its character 31); -1 for none.
int CodigoEntrega(const QString &item);

} // namespace praxo::titulos
