#pragma once
// Start-up, run while the login window loads: single instance, Banco.bin, both
// connections, the schema upgrade and DISQUE0800.DAT. It asks and shows
// nothing: executa() returns the road the start takes, and the window layer
// (app/Arranque.h) asks, shows, runs the steps of that road below
// and ends the program when the road says so.
//
//     const Inicializacao::Resultado r = Inicializacao().executa();
//     if (r.rota == Inicializacao::Rota::Pronta) ... the login follows ...
#include "comum/DialogoArquivo.h"
#include "comum/Erro.h"
#include "quillet/ImprimeBoleto.h"

#include <QString>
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
inline QString PerguntaBancoNaoEncontrado(const QString &caminho)
{
    return QStringLiteral("O banco de dados não foi encontrado no caminho especificado:\r\n%1\r\n\r\n"
                          "Deseja definir outro arquivo de banco de dados?")
        .arg(caminho);
}

class Inicializacao {
public:
    enum class Rota {
        Pronta,             // connections open, base upgraded, texts read: the login follows
        OutraInstancia,     // another instance of this installation runs: it stops at once
        Configurar,         // no Banco.bin: the database is chosen (PreparaBaseNova, DialogoConfiguracao)
        BancoNaoEncontrado, // Banco.bin names a file that is not there (the session's database path)
        BancoDanificado,    // the main database is damaged: the last good copy replaces it (SubstituiBanco)
        Recusada,           // the start failed (its error, or the upgrade's message): the program ends
    };
    struct Resultado {
        Rota rota = Rota::Pronta;
        std::optional<Erro> erro; // Recusada: the error to show (none: `mensagem`)
        QString mensagem;         // Recusada without an error: the critical text
        QStringList avisos;       // Pronta: the upgrade's notices, to show before the login
    };

    // Takes the single-instance lock, removes the files that a run killed
    // midway left under temporary names (comum/Temporarios.h), reads Banco.bin (its path becomes the
    // session's database), opens and checks both connections, upgrades the
    // schema and reads DISQUE0800.DAT, stopping at the first step that takes
    // another road. Every road but Pronta ends the program once its window steps
    // have run.
    Resultado executa();

    // Opens the principal database (bdprincipal.mdb beside the main one) and the
    // main database, and reads the whole main file. Throws Erro; a damaged file
    // is told by dados::ArquivoDanificado. The session's reset opens them the same way.
    static void AbreConexoes(const QString &caminhoBanco);

    // BancoNaoEncontrado answered Yes: Banco.bin goes, and the road is Configurar.
    static bool EsqueceBancoBin();
    // Configurar: BDPRAXO.MDB made from the delivered BASE.MDB (ArquivoEntregue) when
    // the program folder has none, and bdprincipal.mdb copied there from the
    // delivered one when it has none. False when a copy failed.
    static bool PreparaBaseNova();
    // Configurar: the dialog that chooses the database.
    static DialogoArquivo DialogoConfiguracao();
    // BancoDanificado: the dialog that chooses the copy to put in its place.
    static DialogoArquivo DialogoCopiaValida();

    // BancoDanificado: `escolhido` replaces the damaged database `atual`, which
    // is kept as bdpraxoYYYYMMDD.mdb in the program folder (TrocaArquivoBase).
    // A copy that is no sound database of this program is refused (CopiaInvalida).
    enum class Substituicao { Feita, ExtensaoInvalida, BancoAtual, CopiaInvalida, Falhou };
    static Substituicao SubstituiBanco(const QString &atual, const QString &escolhido);

    // Banco.bin: one line, the full path of the main database, in UTF-8 with CR LF
    // (a Windows-1252 file of an older installation is read too). Reading gives
    // nullopt when the file cannot be opened.
    static std::optional<QString> LeBancoBin();
    // False when it could not be written: *falha then says why (a full disk included).
    static bool GravaBancoBin(const QString &caminhoBanco, QString *falha = nullptr);

    // Holds the single-instance lock for the life of the program.
    static bool adquireInstanciaUnica();
    static void liberaInstanciaUnica();
};

} // namespace praxo::sistema
