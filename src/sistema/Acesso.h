#pragma once
// What the login window checks and does, apart from the window: the date
// format, the working folders, the maintenance of the payment-place line and
// the login itself.
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "sistema/RepositorioUsuarios.h"

#include <QDir>
#include <QString>
#include <optional>

namespace praxo::sistema {

// The short date format the program uses. It is the program's own
// ("dd/MM/yyyy" unless set otherwise), never the system's.
QString FormatoDataPrograma();
// Sets the program's date format ("" gives back dd/MM/yyyy).
void DefineFormatoDataPrograma(const QString &formato);

inline const QString kMsgFormatoData = QStringLiteral("A configuração regional da data está fora do padrão.\r"
                                                      "Utilize o formato de data dd/mm/aaaa.\r"
                                                      "Se necessário entre em contato com o Administrador do Sistema.");
// Before the login goes on: today's date in the program's format must read
// dd/mm/yyyy; otherwise refused with kMsgFormatoData (critical icon), and the
// window ends the program.
Desfecho<> ConfereFormatoData();

// Creates Remessa, Retorno and Seguranc under the program folder when the
// folder has no entry of that name.
void CriaPastasTrabalho();

// The maintenance user and access code (exact texts).
inline const QString kUsuarioManutencao = QStringLiteral("QUERN");
inline const QString kSenhaManutencao = QStringLiteral("583KADE");

// Replaces the payment-place line (tabLocalPgto) by `texto` in capitals, the
// delete and the insert in one transaction.
void GravaLocalPagamento(const QString &texto);

// The login's look-up of the user (id and password as typed; capitals do not
// matter): the user, or the refusal the window shows, with the focus on the
// user box: kRegraLoginInvalido for a pair that matches no user (the window
// also hides its waiting line), kRegraLoginBloqueado for a blocked user.
enum class CampoLogin { Nenhum, Usuario };
constexpr int kRegraLoginInvalido = 1;
constexpr int kRegraLoginBloqueado = 2;
struct LoginConferido {
    std::optional<sistema::Usuario> usuario;  // accepted
    std::optional<Recusa<CampoLogin>> recusa; // else why not
};
LoginConferido ConfereUsuario(const QString &usuario, const QString &senha);
// The maintenance login: id and password are the maintenance credentials.
bool EhManutencao(const QString &usuario, const QString &senha);
// The users' database `principal` cannot take the login's activity row: this
// user may only read it or its folder.
inline QString MsgPrincipalSoLeitura(const QString &principal)
{
    return QStringLiteral("O banco de dados de usuários e do registro de atividades não pode ser gravado:\r\n%1\r\n\r\n"
                          "O arquivo ou a sua pasta só permitem leitura, e o acesso ao sistema não pôde ser "
                          "registrado. Peça ao administrador do sistema que permita a gravação nesse arquivo e na "
                          "sua pasta, e entre novamente.")
        .arg(QDir::toNativeSeparators(principal));
}
// The session of an accepted user: its id in capitals and its profile in the
// session (sistema/Sessao.h), and activity "00". The main window is the window's part.
// Throws Erro when the row cannot be written: a users' database this user may
// only read as comum::GravacaoArquivo with MsgPrincipalSoLeitura (a message of
// its own, exclamation icon), any other failure as it came (a lock past the
// wait in its own words).
void IniciaSessao(const sistema::Usuario &usuario);

} // namespace praxo::sistema
