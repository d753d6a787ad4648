#pragma once
// The session: who works (user, administrator), on which database and on which
// cedente. One object for the whole run, reached through sessao(): start-up
// names the database, the login names the user, the menu's choice of a cedente
// makes the working cedente; the windows read it.
//
//     const Sessao &s = sessao();
//     if (s.administrador()) ...
//     const SeqCedente seq = s.seqCedente();     // kSemCedente: no cedente chosen
//     if (const auto &p = s.cedente().parametros()) ... p->ultSeuNumero ...
//
// Rules and repositories never read it: a window hands them the cedente's
// number (and whatever else they need). The activity log signs its rows with
// the session's user, through the reader the session installs (dados/Atividade.h).
//
// reinicia() takes the session back to a fresh start on its database (a
// restore needs it): the connections are closed and opened again, the working
// cedente is cleared, and reiniciada() asks the window layer to close every
// window that holds data of the base as it was.
#include "cedentes/CedenteTrabalho.h"

#include <QObject>
#include <QString>
#include <functional>

namespace praxo::sistema {

class Sessao : public QObject {
    Q_OBJECT
public:
    Sessao();
    ~Sessao() override;

    // Logged-in user id, in capitals ("" before the login).
    const QString &usuario() const { return m_usuario; }
    bool administrador() const { return m_administrador; }
    // The login accepted `usuario` (stored in capitals).
    void entra(const QString &usuario, bool administrador);

    // Full path of the main database (Banco.bin's line).
    const QString &caminhoBanco() const { return m_caminhoBanco; }
    void defineCaminhoBanco(const QString &caminho) { m_caminhoBanco = caminho; }

    // The working cedente: its number, its rows and the signals of its choice.
    cedentes::CedenteTrabalho &cedente() { return m_cedente; }
    const cedentes::CedenteTrabalho &cedente() const { return m_cedente; }
    SeqCedente seqCedente() const { return m_cedente.seq(); }

    // The working cedente was chosen with a last nosso número that is not 15
    // characters long: its parameters must be saved (in the window opened in
    // forced mode) before the program may close. Choosing another cedente does
    // not clear it; the forced save does.
    bool parametrosPendentes() const { return m_parametrosPendentes; }
    void defineParametrosPendentes(bool pendentes) { m_parametrosPendentes = pendentes; }

    // Back to a fresh start on the same database and user: no working cedente,
    // nothing pending, reiniciada() (the windows close while the connections
    // still answer), then both connections closed, `fechadas` run (the database
    // file replaced, see sistema/TrocaBase.h) and both opened again. A database
    // that cannot be opened throws Erro, with the rest already done, and
    // *naoAberto, when given, names its file.
    void reinicia(const std::function<void()> &fechadas = {}, QString *naoAberto = nullptr);

    // The empty start state: no user, database or cedente (tests).
    void limpa();

signals:
    void reiniciada();

private:
    QString m_usuario;
    bool m_administrador = false;
    QString m_caminhoBanco;
    cedentes::CedenteTrabalho m_cedente;
    bool m_parametrosPendentes = false;
};

Sessao &sessao();

} // namespace praxo::sistema
