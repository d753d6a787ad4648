#pragma once
// Run-time errors and the texts of the standard error boxes (the window
// layer shows them: comum/ui/CaixasErro.h).
#include "comum/Icone.h"

#include <QString>
#include <exception>
#include <stdexcept>

namespace praxo::inline comum {

// A run-time error with its number and description, as the error boxes show it.
class Erro : public std::runtime_error {
public:
    Erro(double numero, const QString &descricao);
    double numero() const { return m_numero; }
    const QString &descricao() const { return m_descricao; }

private:
    double m_numero;
    QString m_descricao;
};

// Well-known error numbers.
constexpr double ArquivoNaoEncontrado = 53;
constexpr double EntradaAposFimDoArquivo = 62;
constexpr double Overflow = 6;
// A call the program made wrongly (a column a statement does not give back).
constexpr double ArgumentoInvalido = 5;
constexpr double CaminhoNaoEncontrado = 76;
constexpr double PermissaoNegada = 70;
// A file of the program could not be written (a full disk): the description is
// the whole message for the clerk (comum/Gravacao.h), shown without the
// call-centre lines.
constexpr double GravacaoArquivo = 75;

// A database lock that outlasted the whole wait (another workstation kept
// writing) fails with SQLite's busy or locked code (extended codes keep it in
// their low byte) and this description, whatever SQLite's own text: an
// ordinary moment of shared work, not a fault to report.
inline const QString kMsgBaseEmUso = QStringLiteral(
    "O banco de dados está em uso por outra estação e não foi liberado a tempo. Aguarde alguns instantes e "
    "tente novamente.");
// Whether an error is that lock: SQLite's busy or locked code AND that
// description. The number alone never says so: the program's own errors use 5
// and 6 too (ArgumentoInvalido, Overflow: a call made wrongly, a transaction
// guard's refusal), and such a fault told as another workstation's work would
// hide it. The one test of a lock for every error the program tells.
bool BaseEmUso(double numero, const QString &descricao);
inline bool BaseEmUso(const Erro &e) { return BaseEmUso(e.numero(), e.descricao()); }
// Whether the description is the whole message for the clerk, shown alone with
// the exclamation icon instead of in a box that asks to call support: a file
// that could not be written (GravacaoArquivo), a database lock past its wait.
bool MensagemPropria(double numero, const QString &descricao);
// The icon of the box that shows a failure: the exclamation for a message of
// its own (above), the critical icon otherwise.
Icone IconeDaFalha(double numero, const QString &descricao);
inline Icone IconeDaFalha(const Erro &e) { return IconeDaFalha(e.numero(), e.descricao()); }

// The number written in its plain decimal form ("53", "-2147217900").
QString NumeroErro(double numero);

// The texts of the error boxes below give a message of its own
// (MensagemPropria) alone.
// Text of the standard error box (three lines joined by CR).
QString TextoTrataErro(double numero, const QString &descricao);
// Text of the "Erro não previsto! ..." box of the validations.
QString TextoErroNaoPrevisto(double numero, const QString &descricao);
// Text of the "Erro! Favor contactar..." box of the key filters and the
// channel/form look-ups.
QString TextoErroCentralAtendimento(double numero, const QString &descricao);

} // namespace praxo::inline comum
