#pragma once
// The records of the bank's return file, each one a field table of the bank
// record engine (shared/Registro240.h). Columns count from 1. Amounts are in
// cents, dates DDMMYYYY. The detail segments share the remittance's frame
// (bank, lot, type "3", sequence, segment letter, movement code).
//
// A normal return: file header, per cedente a lot header, segment T and U of
// each title, lot trailer; a file trailer last. A pre-check answer carries
// "RET PRE" in its file header and a segment W with the first rejection code
// on its third line.
#include "shared/Registro240.h"

namespace praxo::retorno {

const registro::Layout &HeaderArquivo();
const registro::Layout &HeaderLote();
const registro::Layout &TrailerLote();
const registro::Layout &TrailerArquivo();

// Segment T in the current nosso-número layout (columns 38-39 blank: carteira
// digit, issuer digit and 15 digits) and in the earlier one (18 digits from
// column 39, the bank's check digit in column 57).
const registro::Layout &SegmentoT();
const registro::Layout &SegmentoTAntigo();
// The layout of a segment T line, told by its columns 38-39.
const registro::Layout &LayoutSegmentoT(const QString &linha);

const registro::Layout &SegmentoU();

// The segment of a pre-check answer that carries the first rejection code
// (its letter "W" in either case).
const registro::Layout &SegmentoW();

// "RET PRE" in the file header of a pre-check answer.
inline const QString kRetPre = QStringLiteral("RET PRE");

} // namespace praxo::retorno
