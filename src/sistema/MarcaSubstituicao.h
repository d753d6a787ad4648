#pragma once
// The replacement's mark: the file .praxo-substituicao.lock beside a damaged
// base, through which workstations replace it one at a time
// (Inicializacao::SubstituiBanco). A workstation takes it as Qt's QLockFile
// takes a lock file: made anew, its lines (the process, its program file's
// name, the computer's name, its id and the id of its start) written, and the
// file locked while its program lives; this program adds a sixth line, the
// process's start. Another workstation judges from the lock, the lines and the
// file's time whether the mark is at work or was left by a workstation that
// stopped.
//
//     MarcaSubstituicao vez(atual);
//     if (const std::optional<QString> recusa = vez.toma(aoEsperar)) ... refused, nothing written ...
//     ... the base is replaced; the mark goes with `vez` ...
#include <QDir>
#include <QLockFile>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::sistema {

// Another workstation replaces the base past the whole wait.
inline const QString kMsgSubstituicaoEmCurso = QStringLiteral(
    "Outra estação está substituindo o banco de dados danificado neste momento: nada foi gravado. Aguarde alguns "
    "instantes e inicie o sistema novamente.");
// The replacement's mark could not be made for a reason other than another
// workstation's replacement (`motivo`, a clause): nothing was written.
inline QString MsgMarcaNaoCriada(const QString &marca, const QString &motivo)
{
    return QStringLiteral("Não foi possível substituir o banco de dados: a marca %1, que impede duas estações de "
                          "substituí-lo ao mesmo tempo, não pôde ser criada: %2. Nada foi gravado. Corrija isso e "
                          "inicie o sistema novamente.")
        .arg(QDir::toNativeSeparators(marca), motivo);
}
// The replacement's mark was left by a workstation that stopped (`como`, a
// clause: how that is known) and this user (`usuario`, "o usuário joao") may
// not remove it: nothing was written, and who can remove it is named
// (`quem`, "pelo usuário maria, que a criou,").
inline QString MsgMarcaDeixada(const QString &marca, const QString &como, const QString &usuario, const QString &quem)
{
    return QStringLiteral("Não foi possível substituir o banco de dados: a marca %1, que impede duas estações de "
                          "substituí-lo ao mesmo tempo, foi deixada por uma estação que parou (%2), e %3 não tem "
                          "permissão para removê-la. Ela pode ser removida %4 ou por um administrador dessa pasta. "
                          "Nada foi gravado. Depois que a marca for removida, inicie o sistema novamente.")
        .arg(QDir::toNativeSeparators(marca), como, usuario, quem);
}

class MarcaSubstituicao {
public:
    // The mark of the damaged base `atual`, in its folder; not taken yet. The
    // mark taken goes with this object.
    explicit MarcaSubstituicao(const QString &atual);
    MarcaSubstituicao(const MarcaSubstituicao &) = delete;
    MarcaSubstituicao &operator=(const MarcaSubstituicao &) = delete;

    // Takes the mark, waiting kEsperaVezMs for another workstation's
    // replacement, each pause told to `aoEsperar` with the base, and the end of
    // the wait with an empty text; the mark taken gets this process's start as
    // its sixth line and stays locked, as QLockFile locks it, until this object
    // goes. nullopt when taken; else the refusal's message:
    //  - a mark known to be left by a workstation that stopped (FoiDeixada) is
    //    taken over at once where this user may remove it (a folder this user
    //    writes in: the mark's own mode does not count); one this user may not
    //    remove (another account's, in a folder where each user removes only
    //    their own files, as /tmp) never goes by itself: MsgMarcaDeixada at
    //    once, naming how it is known, this user and its owner;
    //  - a name that is no file (a folder, a named pipe, a link, a device):
    //    MsgMarcaNaoCriada saying what it is, at once, never opened;
    //  - a mark that cannot be made for another reason (no permission, a full
    //    disk, a disk with no room for one more file): MsgMarcaNaoCriada, the
    //    reason the system gave;
    //  - another workstation's mark still there after the wait:
    //    kMsgSubstituicaoEmCurso.
    std::optional<QString> toma(const std::function<void(const QString &arquivo)> &aoEsperar = {});

    // How a mark is known to be left by a workstation that stopped.
    enum class Deixada {
        ProgramaEncerrado, // made on this computer, by a program that no longer runs on it
        Antiga,            // older than kVezEsquecidaMs
    };
    // Whether the mark `marca` was left by a workstation that stopped, and how
    // that is known; nullopt: it may be a workstation at work. A mark another
    // process holds locked is at work, whatever its lines and its age. Else,
    // made on this computer (its id, else its name), it was left when the
    // computer started again since, or when its process is gone or is another
    // one now: the process of its number that began at the start the mark
    // records is its own, whatever its name (a program started through a link
    // of another name has that name); a mark without that line counts the
    // process of its number that runs its program and began before the mark
    // was written. Every account may read the name and the start of every
    // process; a process the system hides counts as running. Any mark, also
    // another computer's, is left once it is kVezEsquecidaMs old: that
    // workstation may still be at work, but the hold on the base keeps a
    // second replacement out while the first one writes.
    static std::optional<Deixada> FoiDeixada(const QString &marca);

    // How long toma waits for another workstation's replacement.
    static constexpr int kEsperaVezMs = 30000;
    static constexpr int kVezEsquecidaMs = 10 * 60 * 1000;

private:
    QString m_atual;
    QLockFile m_vez;
};

} // namespace praxo::sistema
