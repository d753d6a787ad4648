#pragma once
// Series generation: one single-boleto title for every payer of the working
// cedente whose series data match a filter, due in a typed month on each
// payer's own day, valued at the payer's series value raised by a percentage,
// with the cedente's parameters. The window (titulos/ui/frmseriada) holds the
// fields in a DadosSerie, reads them into a FichaSerie, and shows what these
// functions return.
#include "comum/CaixaLida.h"
#include "comum/Desfecho.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/CedenteTitulos.h"
#include "titulos/Revisao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::titulos {

struct DadosSerie {
    QString codSerie;    // txtCodSerie: series code, blank for none
    QString dia;         // txtDia: due-day filter
    QString valor;       // txtValor: series value filter ("150,00")
    QString seuNumero;   // txtSeuNumero: the base (up to 4 characters)
    QString atualizacao; // txtAtu: update percentage
    QString mesAno;      // txtMesAno: "mm/yyyy" ("__/____" when empty)
    bool proximo = true; // optProx (else OptAnt)
};

// The fields a refusal points at, or whose box the rules rewrite (the window
// maps each to its box).
enum class CampoSerie { Nenhum, CodSerie, Valor, SeuNumero, MesAno, Atualizacao };

// A run as typed values. A filter left blank selects every payer.
struct FichaSerie {
    std::optional<int> codSerie; // nullopt when blank; a text that is no number reads 0
    CaixaLida<int> dia;          // due-day filter
    CaixaLida<Centavos> valor;   // series-value filter
    QString valorDigitado;       // its text, named when it cannot be read
    QString seuNumero;           // the base; the rules take the blanks around it away
    CaixaLida<Percentual> atualizacao;
    CaixaLida<std::pair<int, int>> mesAno; // month and year; blank while no digit is typed
    bool proximo = true;
    // The boxes the rules rewrote, in their order: the field and the text its
    // box shows from then on.
    QList<std::pair<CampoSerie, QString>> padroes;
};

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleSerie = 100;
// A value filter that cannot be read ("1,2,3"): checked next.
constexpr int kRegraLeituraSerie = 101;
// Refused: a typed text holding a control character, or a value filter that
// cannot be read (the ficha holds what was read).
using LeituraSerie = comum::Leitura<FichaSerie, CampoSerie>;
LeituraSerie LeFichaSerie(const DadosSerie &d);

// The rules of a run in their order, 1 to 6; refusals are shown with the
// information icon. Past rule 1 the base loses the blanks around it; past
// rule 3 an update percentage left blank or unreadable becomes 0; both are
// listed in `padroes`.
// A day in a month before `hoje` asks kPerguntaMesPassado (rule 6): No
// refuses without a message.
Veredito<CampoSerie> RegrasSerie(FichaSerie &f, const Respostas &respostas, const QDate &hoje);
inline const QString kPerguntaMesPassado = QStringLiteral("Confirma mês\\ano inferior a data de hoje?");

// What a run checks first: the read, then the rules. Done: the run as typed
// values. Its `padroes` are the boxes the rules filled in (the ficha's), also
// when they refused; none with a question.
Desfecho<FichaSerie, CampoSerie> Verifica(const DadosSerie &d, const Respostas &respostas, const QDate &hoje);

// The payers that the filled filters select, in the order they were entered.
// A series value that cannot be read (a ficha the read refused) throws Erro.
QList<sacados::Sacado> SelecionaSacados(SeqCedente seq, const FichaSerie &f);

// What a checked run goes on with: the payers it selects and the cedente's
// parameters.
struct SeriePreparada {
    QList<sacados::Sacado> sacados;
    ParametrosTitulo parametros;
};
// The payers of a checked run (SelecionaSacados) and the cedente's parameters.
// Refused, with the information icon: no payer selected, "Não exitem sacados
// para a pesquisa realizada!" (the focus on the series code); no parameters,
// "Parâmetro do cedente não encontrado!" (the focus left where it is).
Desfecho<SeriePreparada, CampoSerie> PreparaSerie(SeqCedente seq, const FichaSerie &f);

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

// The box of a run that stopped at an error (its number and description),
// "Erro não previsto! Rotina: Grava_dados frmseriada …"; a message of its own
// (a lock past its wait: comum::MensagemPropria) alone, as every error box
// gives it (comum::AvisoDoErro then gives it the exclamation icon).
QString TextoFalhaSerie(double numero, const QString &descricao);

// Writes the titles of these payers, numbered 1, 2, 3 … in that order, in one
// transaction; activity "60" for each after the commit. Done: the titles
// written. A title that cannot be written (payer missing, impossible due date,
// database refusal) rolls the whole run back: the error's box (TextoFalhaSerie)
// is a notice with the critical icon (a lock past its wait: its message alone,
// exclamation), and the run is refused with
// "Houve erro ao gravar o título: X!" (X its seu número, or the payer's code
// when its number was not yet chosen). Failed without the cedente's
// parameters. `progresso(i, n)` is called before the i-th payer. Once the
// titles are committed the run is done: an activity log that cannot take its
// rows is a notice with the exclamation icon that says so and what was kept.
Desfecho<QList<TituloGerado>> GeraTitulos(SeqCedente seq, const QStringList &codSacados, const FichaSerie &f,
                                          const std::function<void(int, int)> &progresso = {});

// The review rows of a run whose parameters ask for protest: every payer with
// the seu-número preview and the mark of a missing CPF/CNPJ.
QList<titulos::LinhaRevisao> LinhasRevisao(const QList<sacados::Sacado> &sacados, const FichaSerie &f);
// The payers with a CPF/CNPJ among the confirmed rows, in order.
QStringList ConfirmadosDaRevisao(const QList<titulos::LinhaRevisao> &linhas);

} // namespace praxo::titulos
