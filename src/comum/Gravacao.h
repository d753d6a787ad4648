#pragma once
// Writing the program's own files (bank files, logs, the printer file): one way
// to write a block and one way to tell why a file could not be written, so that
// a full disk is said as such, in Portuguese, naming the file and its folder.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::inline comum {

// Writes the bytes to the open device; false when it took less (a full disk,
// the simulated one of the tests included). MotivoFalhaGravacao then says why.
bool GravaBytes(QFileDevice &arquivo, const QByteArray &bytes);

// Why the last write, flush or commit of `arquivo` failed, as a clause:
// "o disco está cheio", "não há permissão de gravação na pasta" (the reasons
// of MotivoFalhaGravacao(int, pasta) below, also when the system's reason ends
// Qt's own sentence, "Cannot create … for output: Permission denied"), or
// else the system's own words; never an empty or "unknown" reason. The
// folder's are read of the file's folder: a QTemporaryFile that could not be
// made (it has no name yet), of the folder of its template.
QString MotivoFalhaGravacao(const QFileDevice &arquivo);

// The same reasons for the system's error number `codigo` (errno) of a failed
// write, as libzip reports it: "o disco está cheio", "não há permissão de
// gravação na pasta", "o disco só permite leitura", "houve um erro de gravação
// no disco", "a pasta não existe", "há um arquivo no lugar da pasta" (and
// kPastaSemNomeExclusivo's reason); any other number is given as such, never
// in the system's words.
QString MotivoFalhaGravacao(int codigo);
// The same of a write in the folder `pasta`: a full disk (ENOSPC) whose file
// system still has bytes free but no room for one more file (every entry for a
// file taken) says "o disco não comporta mais arquivos, embora ainda tenha
// espaço livre", which the free room shown to the clerk does not contradict.
QString MotivoFalhaGravacao(int codigo, const QString &pasta);

// Why the system could not read a file (its errno), as a clause: "não há
// permissão de leitura", "o arquivo não existe", "houve um erro de leitura no
// disco"; any other number is given as such.
QString MotivoFalhaLeitura(int codigo);

// "Não foi possível gravar o arquivo E0700042.REM (pasta /dados/Remessa): o
// disco está cheio." The caller adds what was kept or undone.
QString FalhaDeGravacao(const QString &caminho, const QString &motivo);
QString FalhaDeGravacao(const QFileDevice &arquivo);

// Why copying `origem` (a QFile whose copy() failed) into the folder
// `pastaDestino` failed: a full disk when that disk has less room than the
// file, else as MotivoFalhaGravacao.
QString MotivoFalhaCopia(const QFileDevice &origem, const QString &pastaDestino);

// A copy that failed: the system's error number, and whether it came from
// reading the file copied (else from making, writing, syncing or naming the copy).
struct FalhaDeCopia {
    int codigo = 0;
    bool naLeitura = false;
};
// Copies the file `origem` into a new file `destino`, with the permissions of
// `origem` (a copy of a base is no more open than the base), never written
// over: a file of that name refuses it (EEXIST). The copy is written under a
// hidden temporary name in the folder of `destino` (".BDPRAXO.MDB.copia-"
// and a random part), made durable, and only then given its name, as
// DaNomeSemSobrescrever gives it: a copy stopped at any moment (the program
// killed, the power lost) leaves no file under `destino`, at most its hidden
// temporary one. nullopt when done; else the system's own error, read as it
// happened (QFile::copy says neither: it tells "Cannot create … for output" in
// English, and a folder that cannot take the file as a failure to move it from
// the system's temporary folder), the temporary file removed.
// `permissoes` (a mode, 0600), when given, are the copy's instead, from its
// first byte.
std::optional<FalhaDeCopia> CopiaArquivoNovo(const QString &origem, const QString &destino, int permissoes = -1);
// The same into the new file `temporario`, a name the caller noted for its
// run (Temporarios.h) and gives the file later: written there, and made
// durable. A copy stopped midway leaves it partial under that name, which the
// note removes.
std::optional<FalhaDeCopia> CopiaParaTemporario(const QString &origem, const QString &temporario);
// A move (MoveArquivoNovo) that failed.
struct FalhaDeMudanca {
    // Whether the copy was made: whole under its name and synced, `origem`
    // still there (`remocao`: the system's error number of its removal). Else
    // `copia` tells why the copy failed: nothing moved, `origem` as it was.
    bool copiado = false;
    FalhaDeCopia copia;
    int remocao = 0;
};
// Moves the file `origem` to the new name `destino`, never over an existing
// file. On the same disk the file itself takes the name (synced first; a
// second link or the rename that refuses an existing name, as
// DaNomeSemSobrescrever gives it); on another disk it is copied
// (CopiaArquivoNovo). The name `origem` goes only once the copy has its
// name and the copy's folder is synced, and then its folder is synced, so
// that a power cut at any moment leaves the file whole under one of its names
// at least. nullopt when moved.
std::optional<FalhaDeMudanca> MoveArquivoNovo(const QString &origem, const QString &destino);
// Why the move of `origem` to `destino` failed, as a clause: the copy's reason
// (MotivoFalhaCopia, of the folder of `destino`), or the removal's
// (MotivoFalhaGravacao, of the folder of `origem`).
QString MotivoFalhaMudanca(const FalhaDeMudanca &falha, const QString &origem, const QString &destino);
// Why such a copy into the folder `pastaDestino` failed, as a clause: the
// file copied that could not be read (MotivoFalhaLeitura), else the write's
// reason (MotivoFalhaGravacao of that folder).
QString MotivoFalhaCopia(const FalhaDeCopia &falha, const QString &pastaDestino);

// The bytes free for the program on the disk of the folder `pasta` (the
// simulated disk of the tests, when it has less, counts); -1 when the system
// does not tell.
qint64 EspacoLivre(const QString &pasta);

// Makes what was written to the file `caminho` durable (fsync) before a step
// that relies on it; false when the system refused.
bool SincronizaArquivo(const QString &caminho);
// The same of the entries of the folder that holds `arquivo` (a name just
// given or taken away); false when the system refused (some network file
// systems cannot).
bool SincronizaPasta(const QString &arquivo);

// The reason DaNomeSemSobrescrever gives for a folder whose file system can
// take a name neither as a second link nor by a rename that refuses an
// existing name: a number no errno has. MotivoFalhaGravacao says "a pasta não
// permite dar nome ao arquivo sem o risco de gravar sobre outro de mesmo nome".
inline constexpr int kPastaSemNomeExclusivo = -1;

// The file `temporario` takes the name `nome` only when no file has that name
// (never written over, even by another workstation at the same moment): first
// synced, then named, then its folder synced. The name is taken as a second
// link, which the file's own server refuses when the name exists (a shared
// folder's server included), and the temporary name removed; where the folder
// gives no second link, or refuses one for want of room for one more file (a
// file system that counts each name as a file, as tmpfs does, while a rename
// needs no room), by the system's rename that refuses an existing name; never
// by a rename that writes over. nullopt when done, the name taken; else
// the system's error number (EEXIST: the name is another file's) or
// kPastaSemNomeExclusivo, the file left under its temporary name.
std::optional<int> DaNomeSemSobrescrever(const QString &temporario, const QString &nome);
// The same with the first of the names `nomes(1)`, `nomes(2)`... that no file
// has; *nome: the name taken, or the one the system refused otherwise.
std::optional<int> DaPrimeiroNomeLivre(const QString &temporario, const std::function<QString(int)> &nomes,
                                       QString *nome);

// Tests: writes through GravaBytes fail, as on a full disk, once `bytes` more
// bytes were written; a negative value lifts the limit.
void setEspacoEmDiscoSimulado(qint64 bytes);
// Tests: the folders DaNomeSemSobrescrever meets. `semLigacao`: one without
// hard links (link refused with EPERM, as FAT refuses it). `renomeacao`: the
// rename that refuses an existing name as the system makes it (Real); refused
// with EINVAL, as NFS refuses it (RecusadaComoNfs); or made as the Linux SMB
// client makes it on a name another workstation took at the same moment,
// which the client checks on its side alone and the server writes over
// (EscreveSobreComoSmb). false, Real: the folder as it is.
enum class RenomeacaoSimulada { Real, RecusadaComoNfs, EscreveSobreComoSmb };
void setNomeacaoSimulada(bool semLigacao, RenomeacaoSimulada renomeacao);

} // namespace praxo::inline comum
