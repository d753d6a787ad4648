#pragma once
// The remittance run: every pending title, payer-bank movement and request to
// the bank of every cedente goes into one numbered file of bank records.
//
//     auto ctx = remessa::PreparaRemessa(sessao().seqCedente()); // when the window opens; a Desfecho
//     auto intervalo = remessa::ValidaIntervalo(ini, fim, Hoje()); // the typed due dates
//     auto sim = remessa::ConfirmaAguardandoImpressao(seq, titulos, respostas); // a question; No: nothing
//     auto pend = remessa::VerificaPendencias(opcoes);       // nothing written yet; a Desfecho
//     if (pend.foiFeito()) { auto d = remessa::GeraRemessa(*ctx, *pend.resultado(), progresso); ... }
//
// GeraRemessa is all or nothing: the remittance number, the marks on titles,
// payer banks, members and requests, and the stored lines (tabRemessa) are
// written in one transaction. The file is written whole into Remessa/Pendente
// (a folder no transmission reads), under its name behind the cedente's
// sequence ("3_E0700042.REM"); once the transaction is committed, every file
// of Remessa moves to Seguranc (never over another: "_2", "_3") and the new
// file takes its name in Remessa. A run that stopped between the commit and
// that last step is finished by the next opening of the window or run; a file
// of a run that was never committed is deleted then. On any failure nothing is
// kept and the message names the item that could not be sent. A run that
// would write no detail record (every pending item of it refused, an orphan
// payer-bank movement alone) spends no number and writes no file.
#include "comum/Desfecho.h"
#include "comum/Intervalo.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace praxo::remessa {

// What the window fixes when it opens.
struct ContextoRemessa {
    SeqCedente seqCedente; // the working cedente (the centralizer)
    qint64 numero = 0;     // its last remittance number + 1
    QDateTime momento;     // date and time of the opening
    QString arquivo;       // full path: Remessa/E<dd><numero, 5 digits or more>.REM
};

// Finishes the runs of the cedente that left their file in Remessa/Pendente:
// a committed one (its number at most the cedente's last) takes its place in
// Remessa, older files going to Seguranc first; one never committed is deleted.
// Returns what it did, to tell the clerk.
QStringList ConcluiRemessasPendentes(SeqCedente seqCedente);

// What the window fixes when it opens on the working cedente, once the earlier
// runs that left their file pending are finished (ConcluiRemessasPendentes):
// done with the context and a notice (exclamation) for each such run finished
// or dropped; refused (information icon) with "Não existem parâmetros para o
// cedente cadastrado!" when the cedente has no parameter row.
Desfecho<ContextoRemessa> PreparaRemessa(SeqCedente seqCedente);

// The due-date interval typed in the window, the dates checked against `hoje`.
// Both boxes must hold a digit for an interval to apply; a refused interval
// names the box to focus, and its notice (a date older than 240 months) is
// shown before its message. The run refuses a first date after the last; the
// preview does not compare them (such an interval simply selects no title).
struct Intervalo {
    std::optional<Recusa<CampoPeriodo>> recusa;
    QDate inicial; // null: no interval
    QDate final;
};
Intervalo ValidaIntervalo(const QString &inicial, const QString &final, const QDate &hoje, bool comparaDatas = true);

struct OpcoesRemessa {
    bool titulos = true;
    bool bancoSacados = true;
    bool solicitacoes = true;
    QDate vencimentoInicial; // both set: only titles due in the interval
    QDate vencimentoFinal;
};

// The window's choice as typed: the kinds checked and the due-date boxes.
struct EscolhaRemessa {
    bool titulos = true;
    bool bancoSacados = true;
    bool solicitacoes = true;
    QString vencimentoInicial;
    QString vencimentoFinal;
};
// The options of a choice: refused as ValidaIntervalo refuses the interval,
// when titles are checked (the boxes are not read otherwise).
Desfecho<OpcoesRemessa, CampoPeriodo> LeOpcoes(const EscolhaRemessa &e, const QDate &hoje, bool comparaDatas = true);

// Before a run with titles: while registered single boletos of the working
// cedente, delivered by the cedente, are not printed yet, asks whether to
// generate the remittance without them (No: refused without a message, and
// the window closes). Done otherwise. Nothing written.
Desfecho<> ConfirmaAguardandoImpressao(SeqCedente seqCedente, bool titulos, const Respostas &respostas);

// What the kinds checked have pending: done with the options narrowed to the
// kinds that have something; refused, with nothing to show of its own, when
// none has. A notice (information) for each kind with nothing pending, in
// order: the run tells only of titles and requests; the preview (espelho) of
// the payer bank too. Nothing written.
Desfecho<OpcoesRemessa> VerificaPendencias(const OpcoesRemessa &opcoes, bool espelho = false);

// What a run that was done wrote.
struct RemessaGerada {
    qint64 registros = 0; // records of the file
    qint64 titulos = 0;
    qint64 bancoSacados = 0;
    qint64 solicitacoes = 0;
    QString arquivo; // where the file lies: its place in Remessa, or in Remessa/Pendente
                     // while it could not take that place yet
    // "Foram gerados N registros para esta remessa." and the counts.
    QString resumo() const;
    // The line that names the file, for the run's last box: "Arquivo gravado: <path>".
    QString linhaArquivo() const;
};

// Whether the cedente transmits through its own program (bcedeTipoAcesso).
bool TransmissaoPropria(SeqCedente seqCedente);

// The run (comum/Desfecho.h). Done: what it wrote, with a notice (exclamation)
// for each item left pending and each file not archived. Refused, nothing
// written: with the critical icon when an item could not be sent (the message
// names it) or the disk failed; with the information icon, and the notices of
// the items left pending, when it would write no detail record. Failed: the
// database failed. progresso(percent, label) is called as the run goes.
Desfecho<RemessaGerada> GeraRemessa(const ContextoRemessa &contexto, const OpcoesRemessa &opcoes,
                                    const std::function<void(int, const QString &)> &progresso = {});

} // namespace praxo::remessa
