#pragma once
// The titles that the printing window selects, with their payers: the window's
// choices read and judged into a selection; the query home
// (impressao/ConsultasImpressao.h) runs it.
//
//     CriteriosImpressao c{...};                     // what the window shows
//     const ConsultaImpressao q = MontaQuery(c, Hoje()); // refusal: q.recusa()
//     const QList<TituloImpressao> t = SelecionaTitulos(q);
//     ... print the page of t[i], then write it back (titulos::RepositorioTitulos::marcaImpresso)
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::impressao {
// What a printing run kept, said before the activity rows it could not write.
inline const QString kBoletosMarcados = QStringLiteral("%1 boleto(s) impresso(s) e gravado(s) como impresso(s).");
} // namespace praxo::impressao

namespace praxo::impressao {

// What the printing window has chosen.
struct CriteriosImpressao {
    SeqCedente seqCedente;
    bool reimpressao = false; // "Reimpressão": open titles, neither paid nor written off
    bool unico = true;        // "Único" (btituTpBloq true) or "Carnê" (false)
    int carteira = 1;         // ytituTpCart: 1 "Sem Registro", 2 "Registrada"

    enum class Criterio { Todos, Nome, Grupo, Codigo, SeuNumero, Data };
    Criterio criterio = Criterio::Todos;
    QString texto;      // the name, payer code or seu número typed (Nome, Codigo, SeuNumero)
    bool inicio = true; // the text at the start ("Início"), else in any part
    QString grupo;      // group code (Grupo); "" = no group chosen

    enum class TipoData { Nenhum, Vencimento, Emissao, Documento };
    TipoData tipoData = TipoData::Nenhum;
    QString dataInicial; // the date boxes' texts, "dd/mm/yyyy" with unfilled positions
    QString dataFinal;
};

// The window's choices as the selection applies them.
struct SelecaoImpressao {
    SeqCedente seqCedente;
    bool reimpressao = false;
    bool unico = true;
    int carteira = 1;
    CriteriosImpressao::Criterio criterio = CriteriosImpressao::Criterio::Todos;
    QString texto; // trimmed; "" matches every title
    bool inicio = true;
    QString grupo; // "" (or blanks) for no group
    // Data: the date column of the period, Nenhum when no period applies (no
    // date column chosen, or no initial date); `final` invalid when none was typed.
    CriteriosImpressao::TipoData periodo = CriteriosImpressao::TipoData::Nenhum;
    QDate inicial, final;
};

// The selection of the window's choices, or why the period was refused (its
// notice, then its message; the date box to focus; Nenhum leaves the focus
// where it is).
enum class CampoImpressao { DataInicial, DataFinal, Nenhum };
using ConsultaImpressao = Desfecho<SelecaoImpressao, CampoImpressao>;

// Judges the window's choices into a selection: the titles of the cedente not yet
// printed (or, for a reprint, open and neither paid nor written off) of the boleto
// type and carteira chosen, narrowed by one criterion, ordered by seu número or by
// the criterion's column. Texts are matched literally (no wildcards of their own).
// Only the period can be refused: a date that is not a date ("A data inicial é
// inválida!", "A data final é inválida!", after the notice of a date too old
// for `hoje`), or an initial date after the final one ("A data inicial deve ser
// inferior a data final!"). A period needs an initial date; a final one alone
// is ignored.
ConsultaImpressao MontaQuery(const CriteriosImpressao &criterios, const QDate &hoje);

// The payer of a selected title, as the boletos print it.
struct SacadoImpressao {
    QString nome;         // ssacaNome
    QString nomeFantasia; // ssacaNomFant
    bool fisica = false;  // bsacaTpPessoa
    QString cpfCnpj;      // ssacaCPFCNPJ, trimmed
    QString fone;         // ssacaFone
    QString endereco, bairro, cidade, uf;
    QString cep; // trimmed

    // The name the boletos print as the payer's: the trade name, or the name when
    // the payer has no trade name.
    QString nomeImpresso() const { return nomeFantasia.trimmed().isEmpty() ? nome : nomeFantasia; }
};

// One selected title with its payer.
struct TituloImpressao {
    titulos::Titulo titulo;
    SacadoImpressao sacado;
};

} // namespace praxo::impressao
