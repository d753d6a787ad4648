#pragma once
// The readings of the stored return lines (tabRetorno) and of what they lead
// to, for the return mirror and the statement, and the statement's work table
// (tabTmpExtrato): every statement of those reports lives here.
#include "comum/Desfecho.h"
#include "comum/Dinheiro.h"
#include "dados/Colunas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::retorno {

struct RetornoTratado {
    QDate data;     // of the run
    QString hora;   // "HH:MM:SS"
    QString numero; // six digits
};

// One entry per processing date, time and number among the cedente's stored
// lines, in the order of the processing.
QList<RetornoTratado> RetornosTratados(SeqCedente seqCedente);

// The returns the mirror window lists: refused, with the information icon,
// when the cedente has none.
Desfecho<QList<RetornoTratado>> RetornosParaEspelho(SeqCedente seqCedente);

// A stored line of a return file.
struct LinhaDoRetorno {
    QString detalhe;           // sretoDetalhe: the 240 columns
    qint64 ordem = 0;          // lretoOrdem
    std::optional<qint64> par; // lretoPar: the ordem of the T line of its pair (none on older rows)
};

// The stored lines of return `r` of the cedente, in stored order, to `f`; how many there were.
qint64 PercorreLinhasDoRetorno(SeqCedente seqCedente, const RetornoTratado &r,
                               const std::function<void(const LinhaDoRetorno &)> &f);
// The cedente's stored lines of the return files of movement dates within the
// period, in stored order, to `f`.
void PercorreLinhasDoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final,
                             const std::function<void(const LinhaDoRetorno &)> &f);

// The title a return line names by its nosso número: its seu número and its
// payer's trade name (the first such title). The statement is prepared once.
class TitulosPorNossoNumero {
public:
    TitulosPorNossoNumero();
    ~TitulosPorNossoNumero();
    TitulosPorNossoNumero(const TitulosPorNossoNumero &) = delete;
    TitulosPorNossoNumero &operator=(const TitulosPorNossoNumero &) = delete;

    struct Titulo {
        QString seuNumero;    // stituNumDoc
        QString nomeFantasia; // ssacaNomFant ("" without payer)
    };
    std::optional<Titulo> busca(SeqCedente seqCedente, const QString &nossoNumero);

private:
    struct Estado;
    Estado *m_estado;
};

// A title marked paid or written off by hand (btituMovimenta), on its occurrence date.
struct BaixaManual {
    QDate ocorrencia;    // ttituDtOco
    QString nossoNumero; // stituNossoNum, without blanks
    int carteira = 0;    // ytituTpCart
    int impressao = 0;   // ytituImpressao
    Centavos valorPago;  // dtituValPgto
    QString codRet;      // stituCodRet, without blanks
};
// The cedente's titles moved by hand with occurrence dates within the period, in stored order.
QList<BaixaManual> BaixasManuais(SeqCedente seqCedente, const QDate &inicial, const QDate &final);
// Whether the period has stored return lines or titles moved by hand.
bool HaMovimentoNoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final);

// A row of the statement's work table.
struct EntradaExtrato {
    QDate efetiva;       // textrDataEfetiva
    QString bcoAgen;     // sextrBcoAgen (12)
    QString nossoNumero; // sextrNossoNumero (20)
    Centavos valor;      // cextrValor
    QString debCred;     // sextrDebCred: "C" or "D"
    QString canalForma;  // sextrCanalForma (25)
    QString forma;       // sextrForma (2)
    QString flot;        // sextrFloat (2)
    QDate ocorrencia;    // textrDataOcorrencia
    QString historico;   // sextrHistorico (20)
};
// The columns of the work table (tabTmpExtrato), declared once (dados/Colunas.h).
const dados::Colunas<EntradaExtrato> &ColunasExtrato();

// Writes the work table: emptied (or created) when made, then one row per
// inclui, texts filled with blanks to their widths. Inside the caller's transaction.
class GravacaoExtrato {
public:
    GravacaoExtrato();
    ~GravacaoExtrato();
    GravacaoExtrato(const GravacaoExtrato &) = delete;
    GravacaoExtrato &operator=(const GravacaoExtrato &) = delete;
    void inclui(const EntradaExtrato &e);

private:
    struct Estado;
    Estado *m_estado = nullptr;
};

// The rows of the work table by effective date, nosso número, debit or credit.
QList<EntradaExtrato> EntradasExtrato();

} // namespace praxo::retorno
