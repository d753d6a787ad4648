#pragma once
// Backup and restore of the main database.
//
// The backup copies the database as it stands at one moment (other
// workstations may be writing meanwhile) and zips that copy, under the
// database's file name, into an archive written under a temporary name and
// renamed when complete. The restore takes from an archive only the entry
// named as the database file, extracts it beside the database, checks it and
// brings it up to this version of the program while it is still a copy, and
// only then, holding the live base for itself, writes it over the database in
// place (sistema/TrocaBase.h), keeping a copy of the current base as <name>.OLD. Both
// tell their steps as status lines (copia/StatusZip.h) and show nothing; the
// files they write under temporary names are noted (comum/Temporarios.h), so
// that a run killed midway leaves nothing once the program starts again.
//
//     Conduz([&](const Respostas &) {
//         return copia::GeraCopia(sessao().caminhoBanco(), pasta + "/Cob05030907.zip", relato);
//     });
#include "comum/Desfecho.h"
#include "copia/StatusZip.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace praxo::copia {

inline const QString kMsgNomeObrigatorio =
    QStringLiteral("Obrigatório definir o nome do arquivo para cópia de segurança.");
inline const QString kMsgBackupGerado = QStringLiteral("Arquivo de backup gerado com sucesso.");
inline const QString kMsgErroBackup = QStringLiteral("Erro ao gerar o Backup.");
inline const QString kMsgSelecioneArquivo = QStringLiteral("Arquivo deve ser selecionado.");
inline const QString kMsgRestaurado = QStringLiteral("Arquivo restaurado com sucesso.");
inline const QString kMsgErroRestauracao = QStringLiteral("Houve erro ao restaurar o Backup.");
// The first line of a restore done whose base could not be opened afterwards.
inline const QString kMsgRestauradoSemReabrir = QStringLiteral("O Backup foi restaurado.");
inline const QString kTituloRestauracao = QStringLiteral("CobTALVO");
// The `tipo` of the notice of a restore done (its box titled kTituloRestauracao).
inline const QString kAvisoRestaurado = QStringLiteral("restaurado");
// The restore window's choice of a copy: none is refused with
// kMsgSelecioneArquivo (information icon, title kTituloRestauracao).
Desfecho<> ConfereCopiaEscolhida(const QString &arquivo);
// The activity of a restore, written after a failed one too.
inline const QString kAtividadeRestauracao = QStringLiteral("61");
inline const QString kTextoAtividadeRestauracao = QStringLiteral("Resturação de cópia");
// A restore while another workstation is in the middle of its work on the base.
inline const QString kMsgBancoEmUso = QStringLiteral(
    "O banco de dados está em uso por outra estação. Para restaurar a cópia, feche o sistema nas outras estações "
    "e tente novamente.");
// How long a restore waits for the other workstations' work on the base to end.
constexpr int kEsperaExclusividadeMs = 2000;

// The room a restore keeps free on the database's disk for the other
// workstations' work (their journals, their rows): before a byte is extracted
// the disk must hold, beside this, what the run takes at its peak (the copy and
// its upgrade, with its journal; then the base kept as it was, the live base's
// journal and growth); the extraction, the copy's upgrade and the swap stop, as
// on a full disk, when less than this would stay.
constexpr qint64 kFolgaRestauracao = 64LL * 1024 * 1024;
// Why the archive `arquivoZip` could not be read, a sentence naming it, from
// libzip's error `codigoZip` and, for a failed read, the system's `codigoSistema`
// (errno): protected by a password, packed by a method the program does not
// read, damaged (its CRC, its compressed data, its structure), not a zip...
QString TextoFalhaLeituraZip(const QString &arquivoZip, int codigoZip, int codigoSistema = 0);
// Why the archive `arquivoZip` could not be written: comum::FalhaDeGravacao
// with the reason (a full disk, no permission, a disk fault...).
QString TextoFalhaGravacaoZip(const QString &arquivoZip, int codigoZip, int codigoSistema = 0);

// "Cob" + day, month, hour and minute of `momento` + ".zip": Cob05030907.zip.
QString NomeProposto(const QDateTime &momento);

// The field of a backup's refusal: the archive's name.
enum class CampoCopia { Nenhum, Nome };

// A backup done: the archive's full path and its size in bytes.
struct CopiaGerada {
    QString arquivo;
    qint64 tamanho = 0;
};

// "51,2 MB", "740 KB", "1,3 GB", "95 bytes".
QString DescreveTamanho(qint64 bytes);
// The message of a backup done: the success text, the archive and its size.
QString TextoCopiaGerada(const CopiaGerada &c);

// Zips the database `caminhoBanco` into `arquivoZip`, a run (comum/Desfecho.h).
// A destination that is a live database (EBaseViva) is refused, and so is a
// folder without room for a copy of the database. An archive of that name is
// replaced only once the new one is complete. Done: the notice
// TextoCopiaGerada. A backup that could not be made is refused with
// kMsgErroBackup and, on the next line, why (information icon; why is also in
// the last status line).
Desfecho<CopiaGerada, CampoCopia> GeraCopia(const QString &caminhoBanco, const QString &arquivoZip,
                                            const RelatoZip &relato = {});
// The backup window's run: a blank `nome` is refused with kMsgNomeObrigatorio
// (information icon, CampoCopia::Nome); else GeraCopia of `nome` in `pasta`.
Desfecho<CopiaGerada, CampoCopia> GeraCopiaNaPasta(const QString &caminhoBanco, const QString &pasta,
                                                   const QString &nome, const RelatoZip &relato = {});

// Restores `arquivoZip` over the session's database `caminhoBanco` and starts
// the session afresh on it. Only the entry named as the database is read. Before
// a byte is written it is refused when its first page is no SQLite database,
// when the size the archive declares differs from the size the database's own
// header gives, or when the disk lacks the room of the run with
// kFolgaRestauracao; the extraction stops as soon as its bytes exceed the
// declared size or the disk's free room falls below kFolgaRestauracao. The copy
// is then checked, brought up to this version and checked again in the read
// the swap takes it from (sistema::TrocaArquivoBase), which writes it over the
// live base in place, the current base kept as sistema::NomeGuardado; refused when
// another workstation reads or writes the base (kMsgBancoEmUso). Every reason
// is told in Portuguese. A restore that could not be made is refused with
// kMsgErroRestauracao and, on the next line, why (information icon; why is
// also in the last status line): the database is untouched and open, and the
// windows stay. Done: the notice kMsgRestaurado (tipo kAvisoRestaurado), then
// what the swap (a kept copy that could not take its name) and the upgrade of
// an older copy tell the clerk (exclamation). Restored, but the base could not
// be opened afterwards: refused with kMsgRestauradoSemReabrir and, on the next
// line, why, with the swap's and the upgrade's notices all the same. Activity
// kAtividadeRestauracao is written after any end.
Desfecho<> RestauraCopia(const QString &caminhoBanco, const QString &arquivoZip, const RelatoZip &relato = {});

} // namespace praxo::copia
