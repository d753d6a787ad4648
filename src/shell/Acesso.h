#pragma once
// What the login window checks and does, apart from the window: the date
// format, the working folders, the maintenance of the payment-place line and
// the login itself.
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace praxo {

// The short date format the program uses. It is the program's own
// ("dd/MM/yyyy" unless set otherwise), never the system's.
QString FormatoDataPrograma();
// Sets the program's date format ("" gives back dd/MM/yyyy).
void DefineFormatoDataPrograma(const QString &formato);

// True when today's date in the program's format reads dd/mm/yyyy; otherwise
// shows the critical box about the date configuration and gives false.
bool VerificaFormatoData();

// Creates Remessa, Retorno and Seguranc under the program folder when the
// folder has no entry of that name.
void CriaPastasTrabalho();

// The maintenance user and access code (exact texts).
inline const QString kUsuarioManutencao = QStringLiteral("QUERN");
inline const QString kSenhaManutencao = QStringLiteral("583KADE");

// Replaces the payment-place line (tabLocalPgto) by `texto` in capitals, the
// delete and the insert in one transaction.
void GravaLocalPagamento(const QString &texto);

enum class ResultadoLogin { Aceito, Invalido, Bloqueado };
// Looks the user up (id and password as typed; capitals do not matter).
ResultadoLogin ConfereUsuario(const QString &usuario, const QString &senha, std::optional<QSqlRecord> *linha = nullptr);

} // namespace praxo
