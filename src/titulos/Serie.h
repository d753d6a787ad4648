#pragma once
// Series generation: one single-boleto title for every payer of the working
// cedente whose series data match a filter, due in a typed month on each
// payer's own day, valued at the payer's series value raised by a percentage,
// with the cedente's parameters. The window (titulos/ui/frmseriada) holds the
// fields in a DadosSerie and shows what these functions return.
#include "sacados/RepositorioSacados.h"
#include "shared/Erro.h"
#include "titulos/CedenteTitulos.h"
#include "titulos/Revisao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::serie {

struct DadosSerie {
    QString codSerie;     // txtCodSerie: series code, blank for none
    QString dia;          // txtDia: due-day filter
    QString valor;        // txtValor: series value filter ("150,00")
    QString seuNumero;    // txtSeuNumero: the base (up to 4 characters)
    QString atualizacao;  // txtAtu: update percentage
    QString mesAno;       // txtMesAno: "mm/yyyy" ("__/____" when empty)
    bool proximo = true;  // optProx (else OptAnt)
};

enum class Campo { Nenhum, CodSerie, SeuNumero, MesAno };

struct Verificacao {
    QString aviso;     // shown first (a date too far in the past)
    QString mensagem;  // the refusal ("" when the question was answered No)
    Campo foco = Campo::Nenhum;
    bool ok = true;
};
// The checks of a run, in their order. The base is trimmed and an update
// percentage that is empty or not a number becomes "0" in `d`. A past
// month/year with a day asks `pergunta`.
Verificacao VerificaSerie(DadosSerie &d, const std::function<bool(const QString &)> &pergunta);

// The payers that the filled filters select, in the order they were entered.
QList<sacados::Sacado> SelecionaSacados(int seq, const DadosSerie &d);

// A series seu número: base, "S", the counter with at least three digits.
QString SeuNumeroSerie(const QString &base, int contador);
// The seu número the review list shows for the n-th payer: base and n.
QString PreviaRevisao(const QString &base, int n);

struct TituloGerado {
    QString seuNumero;
    QString codSacado;
    Centavos valor;
    QDate vencimento;
};

// A run that stopped: nothing of it was written. The error is the one that
// stopped it.
struct FalhaSerie : Erro {
    FalhaSerie(const Erro &e, const QString &seu, const QString &codigo)
        : Erro(e), seuNumero(seu), codSacado(codigo) {}
    QString seuNumero; // the title it stopped at ("" when its number was not yet chosen)
    QString codSacado;
};

// Writes the titles of these payers, numbered 1, 2, 3 … in that order, in one
// transaction; activity "60" for each after the commit. A title that cannot
// be written (payer missing, impossible due date, database refusal) rolls the
// whole run back and throws FalhaSerie. The cedente must have parameters
// (Erro otherwise). `progresso(i, n)` is called before the i-th payer.
// Once the titles are committed the run is done: an activity log that cannot
// take its rows leaves in `*aviso` the warning that says so and what was kept
// ("" when the rows were written).
QList<TituloGerado> GeraTitulos(int seq, const QStringList &codSacados, const DadosSerie &d,
                                const std::function<void(int, int)> &progresso = {}, QString *aviso = nullptr);

// The review rows of a run whose parameters ask for protest: every payer with
// the seu-número preview and the mark of a missing CPF/CNPJ.
QList<titulos::LinhaRevisao> LinhasRevisao(const QList<sacados::Sacado> &sacados, const DadosSerie &d);
// The payers with a CPF/CNPJ among the confirmed rows, in order.
QStringList ConfirmadosDaRevisao(const QList<titulos::LinhaRevisao> &linhas);

} // namespace praxo::serie
