#pragma once
// Backup and restore of the main database.
//
// The backup copies the database as it stands at one moment (other
// workstations may be writing meanwhile) and zips that copy, under the
// database's file name, into an archive written under a temporary name and
// renamed when complete. The restore takes from an archive only the entry
// named as the database file, extracts it beside the database, checks it and
// only then puts it in place of the database (shell/TrocaBanco.h), keeping the
// current file as <name>.OLD. Both tell their steps as status lines
// (backup/StatusZip.h) and show nothing.
//
//     const auto r = backup::GeraCopia(sessao().caminhoBanco(), pasta + "/Cob05030907.zip", relato);
//     if (!r.ok) ... r.erro ...
#include "backup/StatusZip.h"

#include <QDateTime>
#include <QString>

namespace praxo::backup {

inline const QString kMsgNomeObrigatorio =
    QStringLiteral("Obrigatório definir o nome do arquivo para cópia de segurança.");
inline const QString kMsgBackupGerado = QStringLiteral("Arquivo de backup gerado com sucesso.");
inline const QString kMsgErroBackup = QStringLiteral("Erro ao gerar o Backup.");
inline const QString kMsgSelecioneArquivo = QStringLiteral("Arquivo deve ser selecionado.");
inline const QString kMsgRestaurado = QStringLiteral("Arquivo restaurado com sucesso.");
inline const QString kMsgErroRestauracao = QStringLiteral("Houve erro ao restaurar o Backup.");
inline const QString kTituloRestauracao = QStringLiteral("CobTALVO");
// The activity of a restore, written after a failed one too.
inline const QString kAtividadeRestauracao = QStringLiteral("61");
inline const QString kTextoAtividadeRestauracao = QStringLiteral("Resturação de cópia");

// "Cob" + day, month, hour and minute of `momento` + ".zip": Cob05030907.zip.
QString NomeProposto(const QDateTime &momento);

struct Resultado {
    bool ok = false;
    QString erro; // what went wrong, in Portuguese (also in the last status line)
};

// Zips the database `caminhoBanco` into `arquivoZip`. A destination that is a
// live database (EBancoVivo) is refused. An archive of that name is replaced
// only once the new one is complete.
Resultado GeraCopia(const QString &caminhoBanco, const QString &arquivoZip, const RelatoZip &relato = {});

// The set-aside name of a database: its last three characters replaced by "OLD".
QString NomeGuardado(const QString &caminhoBanco);

// Restores `arquivoZip` over the session's database `caminhoBanco` and starts
// the session afresh on it. On failure the database is untouched and open.
Resultado RestauraCopia(const QString &caminhoBanco, const QString &arquivoZip, const RelatoZip &relato = {});

} // namespace praxo::backup
