#pragma once
// The bank's cedente file: one file header, per cedente a lot header, a
// segment W and a lot trailer, then the file trailer. Read only; the program
// never writes it. Field names are those of clsCedente's properties.
#include "registro/Registro.h"

namespace praxo::cedentes {

namespace layouts {

using namespace registro;
using registro::Campo;
using registro::Layout;

struct HeaderArquivo : Layout {
    HeaderArquivo() : Layout(QStringLiteral("Header de Arquivo")) {}
    const Campo &HRegistro = campo({"HRegistro", "tipo de registro", 8, 1, F, "0"});
    const Campo &HTipoInscricao = campo({"HTipoInscricao", "tipo de inscrição", 18, 1});
    // A CPF stands in its first 11 columns.
    const Campo &HNumInscricao = campo({"HNumInscricao", "CPF/CNPJ", 19, 14});
    const Campo &HCodigo = campo({"HCodigo", "código do cedente", 33, 6, N});
    // PV and its check digit.
    const Campo &HAgencia = campo({"HAgencia", "PV", 54, 5, N});
    const Campo &HNome = campo({"HNome", "nome", 73, 30});
    const Campo &HDataGravacao = campo({"HDataGravacao", "data de gravação", 144, 8, D});
};

struct HeaderLote : Layout {
    HeaderLote() : Layout(QStringLiteral("Header de Lote")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "1"});
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição", 18, 1});
    const Campo &NumInscricao = campo({"NumInscricao", "CPF/CNPJ", 20, 14});
    const Campo &codigo = campo({"codigo", "código do cedente", 34, 6, N});
    const Campo &Agencia = campo({"Agencia", "PV", 55, 5, N});
    const Campo &Nome = campo({"Nome", "nome", 74, 30});
    const Campo &NomeFantasia = campo({"NomeFantasia", "nome fantasia", 104, 40});
    const Campo &DataGravacao = campo({"DataGravacao", "data de gravação", 192, 8, D});
};

struct SegmentoW : Layout {
    SegmentoW() : Layout(QStringLiteral("Segmento W")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "3"});
    const Campo &Email = campo({"Email", "e-mail", 20, 40});
    // DDD (2) and number (10).
    const Campo &Telefone = campo({"Telefone", "telefone", 60, 12, N});
    const Campo &Centralizador = campo({"Centralizador", "centralizador", 72, 3});
    const Campo &Endereco = campo({"Endereco", "endereço", 75, 40});
    const Campo &Bairro = campo({"Bairro", "bairro", 115, 15});
    const Campo &Cidade = campo({"Cidade", "cidade", 130, 15});
    const Campo &UF = campo({"UF", "UF", 145, 2});
    const Campo &CEP = campo({"CEP", "CEP", 147, 8, N});
    const Campo &Ambiente = campo({"Ambiente", "ambiente", 155, 1});
    const Campo &Remessa = campo({"Remessa", "número da remessa", 156, 6, N});
    const Campo &Retorno = campo({"Retorno", "número do retorno", 162, 6, N});
    const Campo &Moeda = campo({"Moeda", "moeda", 168, 2, F, "09"});
};

struct TraillerLote : Layout {
    TraillerLote() : Layout(QStringLiteral("Trailler de Lote")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "5"});
};

struct TraillerArquivo : Layout {
    TraillerArquivo() : Layout(QStringLiteral("Trailler de Arquivo")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "9"});
    const Campo &TQtdLotes = campo({"TQtdLotes", "quantidade de lotes", 18, 6, N});
    const Campo &TQtdRegistros = campo({"TQtdRegistros", "quantidade de registros", 24, 6, N});
};

} // namespace layouts

const layouts::HeaderArquivo &HeaderArquivo();
const layouts::HeaderLote &HeaderLote();
const layouts::SegmentoW &SegmentoW();
const layouts::TraillerLote &TraillerLote();
const layouts::TraillerArquivo &TraillerArquivo();

} // namespace praxo::cedentes
