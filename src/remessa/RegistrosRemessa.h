#pragma once
// The records of the remittance file, each one a field table of the bank
// record engine (shared/Registro240.h). Columns count from 1. Texts are
// left-aligned and blank-filled, numbers zero-filled, amounts in cents.
//
// Every detail record starts with the same frame: bank "907" (1-3), lot
// "Lote" (4-7), type "3" (8), "Sequencia" within the lot (9-13), the segment
// letter (14), a blank and the movement code "Movimento" (16-17). The Y
// records add their Y code "CodigoY" (18-19) and sub-record "SubRegistro" (20),
// except the request record Y-08, whose 20-21 hold the request kind.
#include "shared/Registro240.h"

#include <initializer_list>
#include <vector>

namespace praxo::remessa {

// The frame of a detail record (bank, lot, type "3", sequence, segment letter,
// movement code), then the fields of its kind. The return file's segments
// share it.
std::vector<registro::Campo> QuadroDetalhe(const char *segmento, std::initializer_list<registro::Campo> resto);

const registro::Layout &HeaderArquivo();
const registro::Layout &HeaderLote();
const registro::Layout &TrailerLote();
const registro::Layout &TrailerArquivo();

const registro::Layout &SegmentoP();
const registro::Layout &SegmentoQ();
const registro::Layout &SegmentoR();
const registro::Layout &SegmentoS();

// Payer bank: its own inclusion (movement 36, kind "1") and a member's
// movement (36, 37 or 38, kind "2").
const registro::Layout &InclusaoBanco();
const registro::Layout &MembroBanco();

// Request record Y-08 by request kind.
const registro::Layout &Y08Retorno();      // 02
const registro::Layout &Y08PreImpresso();  // 03 and 11
const registro::Layout &Y08Extrato();      // 05 and 09
const registro::Layout &Y08BancoSacados(); // 06 and 07

// Y records of a title.
const registro::Layout &YParcela();      // Y-30
const registro::Layout &YModeloGenerico(); // models 10 and 11
const registro::Layout &YCondominio();   // 12
const registro::Layout &YEscola();       // 21
const registro::Layout &YImobiliaria();  // 22
const registro::Layout &YNotaFiscal();   // 13 and 18, sub-record 1
const registro::Layout &YProdutos();     // 13 and 18, sub-record 2: two products a line
const registro::Layout &YConsorcio(int subRegistro); // 14, 1 to 5
const registro::Layout &YSeguro();       // 19, sub-record 1
const registro::Layout &YCarencia();     // 19, sub-record 2
const registro::Layout &YBeneficiario(); // 19, sub-record 3

} // namespace praxo::remessa
