#pragma once
// Start-up, run while the login window loads: single instance, Banco.bin, both
// connections, the schema upgrade and DISQUE0800.DAT. It asks and shows
// nothing: executa() is a run (comum/Desfecho.h) whose end says whether the
// login follows (done) or the program ends; the window layer (app/Arranque.h)
// runs it through Conduz, and a refusal's field names the window step that
// runs before the end (the choice of the database, of a good copy).
//
//     Inicializacao inicio;
//     if (Conduz([&](const Respostas &r) { return inicio.executa(r); }, passo)) ... the login follows ...
#include "comum/Desfecho.h"
#include "comum/DialogoArquivo.h"
#include "comum/Erro.h"
#include "quillet/ImprimeBoleto.h"

#include <QDir>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::sistema {

// Defaults of the three texts printed on boletos: those of the boleto control.
inline const QString &kFoneCentralPadrao = quillet::kDisque0800Padrao;
inline const QString &kFoneOuvidoriaPadrao = quillet::kDisqueOuvidoriaPadrao;
inline const QString &kSiteBancoPadrao = quillet::kSitePadrao;

// The texts of the roads, shown by the window layer.
inline const QString kMsgOutraInstancia = QStringLiteral("Aplicativo já está sendo executado.");
inline const QString kMsgSeraFinalizado = QStringLiteral("O sistema será finalizado.");
inline const QString kMsgConfiguracaoConcluida = QStringLiteral("Configuração concluída. O sistema será finalizado.");
inline const QString kMsgBancoCorrompido =
    QStringLiteral("O banco de dados do sistema está corrompido, favor selecionar o último backup válido.");
inline const QString kMsgExtensaoInvalida = QStringLiteral("Extensão do arquivo inválida.");
inline const QString kMsgBancoAtual = QStringLiteral("O banco de dados não pode ser o atual.");
inline const QString kMsgCopiaInvalida =
    QStringLiteral("O arquivo escolhido não é um banco de dados válido do sistema.");
inline const QString kMsgReiniciar = QStringLiteral("O sistema deve ser reiniciado.");
// A workstation that answers the damaged-base box after another one replaced the base.
inline const QString kMsgBancoJaSubstituido = QStringLiteral(
    "O banco de dados já foi restaurado por outra estação e está em uso: nada foi gravado sobre ele. Inicie o "
    "sistema novamente.");
// The users' database (bdprincipal.mdb beside the main one) cannot be read: the
// main database is not touched.
inline QString MsgPrincipalDanificado(const QString &principal, const QString &banco)
{
    return QStringLiteral("O banco de dados de usuários e do registro de atividades está danificado e não pode ser "
                          "lido:\r\n%1\r\n\r\nO banco de dados principal (%2) não foi alterado. Substitua o arquivo "
                          "danificado por uma cópia em bom estado (ou pelo bdprincipal.mdb entregue com o sistema, que "
                          "traz apenas o usuário ADMIN) e inicie o sistema novamente.")
        .arg(QDir::toNativeSeparators(principal), QDir::toNativeSeparators(banco));
}
// The users' database is not beside the main one: the main database is not touched.
inline QString MsgPrincipalAusente(const QString &principal, const QString &banco)
{
    return QStringLiteral(
               "O banco de dados de usuários e do registro de atividades não foi encontrado:\r\n%1\r\n\r\n"
               "O banco de dados principal (%2) não foi alterado. Coloque nessa pasta uma cópia em bom estado "
               "desse arquivo (ou o bdprincipal.mdb entregue com o sistema, que traz apenas o usuário ADMIN) "
               "e inicie o sistema novamente.")
        .arg(QDir::toNativeSeparators(principal), QDir::toNativeSeparators(banco));
}
// Shown while the start waits for another workstation to let a database go.
inline QString MsgAguardandoOutraEstacao(const QString &arquivo)
{
    return QStringLiteral("Aguardando que outra estação libere o banco de dados %1...")
        .arg(QDir::toNativeSeparators(arquivo));
}
// The damaged base, kept as `datado`, was emptied to receive the copy, which
// could not be written over it (`porque`, a sentence).
inline QString MsgEsvaziadoSemCopia(const QString &datado, const QString &porque)
{
    return QStringLiteral(
               "Não foi possível substituir o banco de dados. O banco de dados danificado foi esvaziado para "
               "receber a cópia escolhida, mas a cópia não pôde ser gravada sobre ele. %1 Antes de esvaziado, "
               "o banco de dados danificado foi guardado como %2. Corrija o que impediu a gravação, inicie o "
               "sistema novamente e escolha a cópia outra vez.")
        .arg(porque, QDir::toNativeSeparators(datado));
}
inline const QString kMsgCopiaAlterada =
    QStringLiteral("A cópia escolhida foi alterada por outro programa durante a substituição.");
// A database another workstation kept for itself past the whole wait.
inline QString MsgBancoEmUsoNaPartida(const QString &arquivo)
{
    return QStringLiteral("O banco de dados %1 está em uso por outra estação e não foi liberado a tempo. Aguarde "
                          "alguns instantes e inicie o sistema novamente.")
        .arg(QDir::toNativeSeparators(arquivo));
}
inline QString PerguntaBancoNaoEncontrado(const QString &caminho)
{
    return QStringLiteral("O banco de dados não foi encontrado no caminho especificado:\r\n%1\r\n\r\n"
                          "Deseja definir outro arquivo de banco de dados?")
        .arg(caminho);
}

// The window step a refusal of the start leads to before the program ends.
enum class PassoInicio {
    Nenhum,       // none: the refusal's message is all
    Configuracao, // the database is chosen (PreparaBaseNova, DialogoConfiguracao, GravaBancoBin)
    CopiaValida,  // the last good copy replaces a damaged database (DialogoCopiaValida, SubstituiBanco)
};

class Inicializacao {
public:
    // Told while the start waits for another workstation to let a database go:
    // the file, before each pause of the wait (the window says so and lets its
    // events run), then an empty text once the step that waited is over.
    using AoEsperar = std::function<void(const QString &arquivo)>;
    explicit Inicializacao(AoEsperar aoEsperar = {});

    // Takes the single-instance lock (kept for the runs that follow on this
    // object), removes the files that a run killed midway left under temporary
    // names (comum/Temporarios.h), reads Banco.bin (its path becomes the
    // session's database), opens and checks both connections, upgrades the
    // schema and reads DISQUE0800.DAT. Done: the login follows, the upgrade's
    // notices first. Otherwise the program ends:
    //  - another instance of this installation runs: refused, kMsgOutraInstancia;
    //  - no Banco.bin: refused without a message, PassoInicio::Configuracao;
    //  - Banco.bin names a file that is not there: asks PerguntaBancoNaoEncontrado;
    //    No: refused, kMsgSeraFinalizado; Yes: Banco.bin goes, and as without it;
    //  - the main database is damaged: refused, kMsgBancoCorrompido, PassoInicio::CopiaValida;
    //  - the principal database is damaged: refused, MsgPrincipalDanificado (critical), nothing written;
    //  - the principal database is not there: refused, MsgPrincipalAusente (critical), nothing written;
    //  - a database held by another workstation past the wait: refused, MsgBancoEmUsoNaPartida;
    //  - a connection fails otherwise: failed with its error;
    //  - the upgrade fails: refused with its text (TextoFalhaAtualizacao), critical icon;
    //    another workstation's write kept the base past the wait: the lock's message, exclamation.
    // The waits for another workstation's lock (opening and checking each
    // database, the upgrade) are told to the AoEsperar given.
    Desfecho<Feito, PassoInicio> executa(const Respostas &respostas = {});

    // Opens the principal database (bdprincipal.mdb beside the main one) and the
    // main database, each checked by ConfereLegivel. Throws Erro; a damaged file
    // is told by dados::ArquivoDanificado, and *naoAberto, when given, names the
    // file that could not be opened. The session's reset opens them the same way.
    static void AbreConexoes(const QString &caminhoBanco, QString *naoAberto = nullptr);
    // Each of the two alone.
    static void AbrePrincipal(const QString &caminhoBanco);
    static void AbreBase(const QString &caminhoBanco);
    // The start's end when the principal database, or the main database
    // `caminhoBanco`, could not be opened with `e` (the roads of executa
    // above): damaged or missing, held by another workstation past the wait
    // (comum::BaseEmUso: SQLite's busy or locked code with the lock's
    // message), otherwise failed with `e`. The program's own errors numbered
    // 5 and 6 (a transaction guard's refusal, an overflow) are such failures,
    // never another workstation's lock.
    static Desfecho<Feito, PassoInicio> PrincipalNaoAberto(const Erro &e, const QString &caminhoBanco);
    static Desfecho<Feito, PassoInicio> BaseNaoAberta(const Erro &e, const QString &caminhoBanco);
    // The principal database of the main database `caminhoBanco`.
    static QString CaminhoPrincipal(const QString &caminhoBanco);
    // Whether the open database can be used: its structure reads
    // (dados::confereEstrutura) and it holds tables. Throws Erro otherwise, a
    // database of no table as kArquivoNaoEBase.
    static void ConfereLegivel(const QSqlDatabase &db);

    // Banco.bin goes (the database it names is not there).
    static bool EsqueceBancoBin();
    // Configuracao: BDPRAXO.MDB made from the delivered BASE.MDB (ArquivoEntregue) when
    // the program folder has none, and bdprincipal.mdb copied there from the
    // delivered one when it has none. Failed when a copy failed
    // (comum::GravacaoArquivo, told as it is: "Não foi possível copiar o arquivo
    // <delivered> para <copy>: <the system's reason>. A configuração não foi
    // concluída."; a copy made in part is removed).
    static Desfecho<> PreparaBaseNova();
    // Configuracao: the database chosen is written to Banco.bin (GravaBancoBin).
    // Done: the notice kMsgConfiguracaoConcluida; failed when Banco.bin could
    // not be written (comum::GravacaoArquivo: why, and that the configuration
    // was not completed).
    static Desfecho<> ConcluiConfiguracao(const QString &escolhido);
    // Configuracao: the dialog that chooses the database.
    static DialogoArquivo DialogoConfiguracao();
    // CopiaValida: the dialog that chooses the copy to put in its place.
    static DialogoArquivo DialogoCopiaValida();

    // CopiaValida: `escolhido` replaces the damaged database `atual`, a run.
    // Refused (exclamation), nothing written or kept: for a file not ending in
    // MDB (kMsgExtensaoInvalida), for the current database (kMsgBancoAtual),
    // for a copy that is no sound database of this program (kMsgCopiaInvalida).
    // The copy is brought beside the base and checked there. Workstations
    // replace the base one at a time through the mark .praxo-substituicao.lock
    // beside it (sistema/MarcaSubstituicao.h): another workstation's mark is
    // waited for, told to `aoEsperar` as the start's waits are; a mark not
    // taken is refused with the mark's message (a mark left by a workstation
    // that stopped which this user may not remove, a name that is no file, a
    // mark that cannot be made, another workstation's replacement past the
    // wait). The base is then held for this connection alone:
    //  - held by another workstation past kEsperaSubstituicaoMs: refused,
    //    MsgBancoEmUsoNaPartida; any other failure but damage: failed,
    //    nothing written;
    //  - a file SQLite can hold: checked under the hold, it must still be one
    //    that cannot be read (else refused, kMsgBancoJaSubstituido: another
    //    workstation replaced it meanwhile; a read error is a failure, not
    //    damage); only then kept under bdpraxoYYYYMMDD.mdb in the program
    //    folder (-2, -3... for a second one the same day; never written over);
    //  - a file SQLite cannot hold at all (junk, a garbled first page, a page
    //    of its schema overwritten): kept first, as it is, then emptied in
    //    place (dados::EsvaziaNoLugar), held and checked as above.
    // Then the copy is written over the base in place (TrocaArquivoBase).
    // Failed when a file could not be copied or written, saying what was done:
    // nothing written ("... Nada foi gravado sobre ele, que continua como
    // estava."), emptied without the copy (MsgEsvaziadoSemCopia, the dated copy
    // named), or the copy written in part. Done: the notice kMsgReiniciar
    // (exclamation).
    static Desfecho<> SubstituiBanco(const QString &atual, const QString &escolhido, const AoEsperar &aoEsperar = {});
    // How long the replacement waits for other workstations' work on the damaged base.
    static constexpr int kEsperaSubstituicaoMs = 2000;

    // Banco.bin: one line, the full path of the main database, in UTF-8 with CR LF
    // (a Windows-1252 file of an older installation is read too). Reading gives
    // nullopt when the file cannot be opened.
    static std::optional<QString> LeBancoBin();
    // False when it could not be written: *falha then says why (a full disk included).
    static bool GravaBancoBin(const QString &caminhoBanco, QString *falha = nullptr);

    // Holds the single-instance lock for the life of the program.
    static bool adquireInstanciaUnica();
    static void liberaInstanciaUnica();

private:
    AoEsperar m_aoEsperar;
    bool m_instanciaUnica = false; // this start holds the lock
};

} // namespace praxo::sistema
