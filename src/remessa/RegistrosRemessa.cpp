/*
 * Gives each remittance record layout an accessor that returns the object registro::Unico yields
 * for its type, and picks one of the five consortium layouts by sub-record number. It also defines
 * the remittance file format. MontagemRemessa takes the fields it fills from these accessors, and
 * the format names the file and its dialog filter.
 */
#include "remessa/RegistrosRemessa.h"

namespace praxo::remessa {

// Each accessor only forwards to registro::Unico for its own layout type. Callers such as
// MontaSolicitacao mix fields taken from two of these calls on one Montador.
const layouts::HeaderArquivo &HeaderArquivo() { return registro::Unico<layouts::HeaderArquivo>(); }
const layouts::HeaderLote &HeaderLote() { return registro::Unico<layouts::HeaderLote>(); }
const layouts::TrailerLote &TrailerLote() { return registro::Unico<layouts::TrailerLote>(); }
const layouts::TrailerArquivo &TrailerArquivo() { return registro::Unico<layouts::TrailerArquivo>(); }
const layouts::SegmentoP &SegmentoP() { return registro::Unico<layouts::SegmentoP>(); }
const layouts::SegmentoQ &SegmentoQ() { return registro::Unico<layouts::SegmentoQ>(); }
const layouts::SegmentoR &SegmentoR() { return registro::Unico<layouts::SegmentoR>(); }
const layouts::SegmentoS &SegmentoS() { return registro::Unico<layouts::SegmentoS>(); }
const layouts::InclusaoBanco &InclusaoBanco() { return registro::Unico<layouts::InclusaoBanco>(); }
const layouts::MembroBanco &MembroBanco() { return registro::Unico<layouts::MembroBanco>(); }
const layouts::Y08Retorno &Y08Retorno() { return registro::Unico<layouts::Y08Retorno>(); }
const layouts::Y08PreImpresso &Y08PreImpresso() { return registro::Unico<layouts::Y08PreImpresso>(); }
const layouts::Y08Extrato &Y08Extrato() { return registro::Unico<layouts::Y08Extrato>(); }
const layouts::Y08BancoSacados &Y08BancoSacados() { return registro::Unico<layouts::Y08BancoSacados>(); }
const layouts::YParcela &YParcela() { return registro::Unico<layouts::YParcela>(); }
const layouts::YModeloGenerico &YModeloGenerico() { return registro::Unico<layouts::YModeloGenerico>(); }
const layouts::YCondominio &YCondominio() { return registro::Unico<layouts::YCondominio>(); }
const layouts::YEscola &YEscola() { return registro::Unico<layouts::YEscola>(); }
const layouts::YImobiliaria &YImobiliaria() { return registro::Unico<layouts::YImobiliaria>(); }
const layouts::YNotaFiscal &YNotaFiscal() { return registro::Unico<layouts::YNotaFiscal>(); }
const layouts::YProdutos &YProdutos() { return registro::Unico<layouts::YProdutos>(); }
const layouts::YConsorcio1 &YConsorcio1() { return registro::Unico<layouts::YConsorcio1>(); }
const layouts::YConsorcio2 &YConsorcio2() { return registro::Unico<layouts::YConsorcio2>(); }
const layouts::YConsorcio3 &YConsorcio3() { return registro::Unico<layouts::YConsorcio3>(); }
const layouts::YConsorcio4 &YConsorcio4() { return registro::Unico<layouts::YConsorcio4>(); }
const layouts::YConsorcio5 &YConsorcio5() { return registro::Unico<layouts::YConsorcio5>(); }
const layouts::YSeguro &YSeguro() { return registro::Unico<layouts::YSeguro>(); }
const layouts::YCarencia &YCarencia() { return registro::Unico<layouts::YCarencia>(); }
const layouts::YBeneficiario &YBeneficiario() { return registro::Unico<layouts::YBeneficiario>(); }

// Sub-records 1 to 4 map to their own layouts. Any other number fails the assertion in debug
// builds, and in builds without assertions it gets sub-record 5's layout.
const layouts::RegistroY &YConsorcio(int subRegistro)
{
    switch (subRegistro) {
    case 1: return YConsorcio1();
    case 2: return YConsorcio2();
    case 3: return YConsorcio3();
    case 4: return YConsorcio4();
    default: Q_ASSERT(subRegistro == 5); return YConsorcio5();
    }
}

const registro::Formato &FormatoRemessa()
{
    // A function-local static, built once on the first call and shared by every later caller. The
    // filter text is passed as it stands.
    static const registro::Formato f(QStringLiteral("Arquivo de remessa"),
                                     QStringLiteral("Arquivo de Remessa (*.REM) |*.REM|Diversos (*.*) |*.*|"),
                                     registro::Politica::Banco());
    return f;
}

} // namespace praxo::remessa
