#pragma once
// The title text import: one title per line of a positional text file of the
// cedente's own system, each added as a new title of the working cedente (an
// existing title is never changed). The clerk may move the start column of
// every field before the run. Each line is checked field by field in a fixed
// order; a refused line leaves one line in the day's log LogConvTitDDMM.LOG of
// the Seguranc folder.
#include "comum/SeqCedente.h"
#include "registro/Registro.h"
#include "titulos/RepositorioTitulos.h"
#include "troca/ImportacaoTexto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace praxo::inline comum {
class TabelaDePara;
}

namespace praxo::troca {

namespace layouts {
using namespace registro;
using registro::Campo;

// The title import line, in the order the fields are cut (the discount dates
// come after the three discount values, though their columns interleave).
// Every field is taken as text: the checks read the dates and amounts.
struct ImportacaoTitulo : registro::Layout {
    ImportacaoTitulo();
    const Campo &NumDoc = campo({"txtNumDoc", "seu número", 1, 11});
    const Campo &CodSacado = campo({"txtCodSacado", "código do sacado", 16, 15});
    const Campo &DtVcto = campo({"txtDtVcto", "data de vencimento", 31, 8});
    const Campo &DtDoc = campo({"txtDTDoc", "data do documento", 39, 8});
    const Campo &Especie = campo({"txtEspecie", "espécie", 47, 2});
    const Campo &Aceite = campo({"txtAceite", "aceite", 49, 1});
    const Campo &DtProc = campo({"txtDtProc", "data de processamento", 50, 8});
    const Campo &TpFEnt = campo({"TxtTpFent", "forma de entrega", 58, 1});
    const Campo &NossoNum = campo({"txtNossoNum", "nosso número", 59, 15});
    const Campo &ValDoc = campo({"txtValDoc", "valor do documento", 76, 15});
    const Campo &Cart = campo({"txtCart", "carteira", 91, 1});
    const Campo &ValDesc = campo({"txtValDesc", "valor do desconto 1", 92, 14});
    const Campo &ValDesc2 = campo({"txtValDesc2", "valor do desconto 2", 114, 14});
    const Campo &ValDesc3 = campo({"txtValDesc3", "valor do desconto 3", 136, 14});
    const Campo &DtDesc = campo({"txtDtDesc", "data do desconto 1", 106, 8});
    const Campo &DtDesc2 = campo({"txtDtDesc2", "data do desconto 2", 128, 8});
    const Campo &DtDesc3 = campo({"txtDtDesc3", "data do desconto 3", 150, 8});
    const Campo &ValMulta = campo({"txtValMulta", "valor da multa", 158, 15});
    const Campo &DtMulta = campo({"txtDtMulta", "data da multa", 173, 8});
    const Campo &ValJuros = campo({"txtValJuros", "valor dos juros", 181, 15});
    const Campo &ValAbat = campo({"txtvalAbat", "valor do abatimento", 196, 15});
    const Campo &PzProtDev = campo({"txtPzProtDev", "prazo de devolução", 211, 2});
    const Campo &MensRec1 = campo({"txtMensRec1", "mensagem do recibo 1", 213, 40});
    const Campo &MensRec2 = campo({"txtMensRec2", "mensagem do recibo 2", 253, 40});
    const Campo &MensRec3 = campo({"txtMensRec3", "mensagem do recibo 3", 293, 40});
    const Campo &MensRec4 = campo({"txtMensRec4", "mensagem do recibo 4", 333, 40});
    const Campo &FicComp1 = campo({"txtFicComp1", "mensagem da ficha 1", 373, 40});
    const Campo &FicComp2 = campo({"txtFicComp2", "mensagem da ficha 2", 413, 40});
    const Campo &NomeAval = campo({"txtNomeAval", "avalista", 453, 30});
    const Campo &TpAval = campo({"txtTPAval", "tipo de pessoa do avalista", 483, 1});
    const Campo &CPFCNPJAval = campo({"txtCPFCNPJAval", "inscrição do avalista", 484, 14});
    const Campo &TpBloq = campo({"txtTpBloq", "tipo de bloqueto", 498, 1});
    const Campo &TotParc = campo({"txtTotParc", "total de parcelas", 499, 3});
    const Campo &FlagImp = campo({"txtFlagImp", "impresso", 502, 1});
};
} // namespace layouts

const layouts::ImportacaoTitulo &LayoutImportacaoTitulos();
// "Arquivo de Conversão (*.TXT)", Windows-1252 lines of up to 502 columns read.
const registro::Formato &FormatoImportacaoTitulos();

// The 34 values of one line as cut, in layout order (the checks read them).
struct CamposTitulo {
    QString numDoc, codSacado, dtVcto, dtDoc, especie, aceite, dtProc, tpFEnt, nossoNum, valDoc, cart, valDesc;
    QString valDesc2, valDesc3, dtDesc, dtDesc2, dtDesc3, valMulta, dtMulta, valJuros, valAbat, pzProtDev, mensRec1,
        mensRec2;
    QString mensRec3, mensRec4, ficComp1, ficComp2, nomeAval, tpAval, cpfCnpjAval, tpBloq, totParc, flagImp;
};

// The title text file: its format, its layout at the clerk's start columns,
// and each line as a typed record. Knows nothing of the database.
class ArquivoTitulosTexto {
public:
    // `inicios`: one start per field, in layout order (empty: the layout's own).
    explicit ArquivoTitulosTexto(const QList<int> &inicios);
    static const registro::Formato &formato() { return FormatoImportacaoTitulos(); }
    // The layout the lines are cut by; nullptr when a start was refused (recusa() says why).
    const registro::Layout *layout() const { return m_layout.layout; }
    const QString &recusa() const { return m_layout.recusa; }
    CamposTitulo le(const registro::Registro &linha) const;

private:
    LayoutDaImportacao m_layout;
};

// "LogConvTit" + DDMM + ".LOG" of `hoje`, in the Seguranc folder.
QString CaminhoLogImportacaoTitulos(const QDate &hoje);

// What the checks ask of the base.
struct ConsultasTitulo {
    std::function<bool(const QString &codSacado)> sacadoExiste;
    std::function<bool(const QString &seuNumero)> seuNumeroExiste;
    std::function<bool(const QString &especie)> especieExiste;
    // The nosso número in its stored form.
    std::function<bool(const QString &nossoNumero)> nossoNumeroEmUso;
    QDate hoje;
};

// The checks of one line, in their order: the title to insert, or the value
// and message of its log line ("Linha 07: " + valor + mensagem).
struct JulgamentoTitulo {
    std::optional<titulos::Titulo> titulo;
    QString valor;
    QString mensagem;
};
JulgamentoTitulo JulgaTitulo(const CamposTitulo &linha, bool emBranco, SeqCedente seq, const ConsultasTitulo &consultas,
                             const TabelaDePara &depara);

// "Linha 07: ", "Linha 123: ".
QString PrefixoLinha(qint64 numero);

// The whole run under the working cedente `seq`, with the fields at `inicios`
// (one per field, in layout order; empty: the defaults). Writes the log, not
// the activity row.
DesfechoTexto ImportaTitulos(SeqCedente seq, const QString &caminho, const QList<int> &inicios,
                             const ProgressoTexto &progresso = {});

// The summary box's text of a completed run.
QString ResumoImportacaoTitulos(const ImportacaoTextoFeita &r, const QString &caminhoLog);

} // namespace praxo::troca
