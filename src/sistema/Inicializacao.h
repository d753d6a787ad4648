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

// The window step a refusal of the start leads to before the program ends.
enum class PassoInicio {
    Nenhum,       // none: the refusal's message is all
    Configuracao, // the database is chosen (PreparaBaseNova, DialogoConfiguracao, GravaBancoBin)
    CopiaValida,  // the last good copy replaces a damaged database (DialogoCopiaValida, SubstituiBanco)
};

class Inicializacao {
public:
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
    //  - a connection fails: failed with its error;
    //  - the upgrade fails: refused with its text (TextoFalhaAtualizacao), critical icon;
    //    another workstation's write kept the base past the wait: the lock's message, exclamation.
    Desfecho<Feito, PassoInicio> executa(const Respostas &respostas = {});

    // Opens the principal database (bdprincipal.mdb beside the main one) and the
    // main database, and reads the whole main file. Throws Erro; a damaged file
    // is told by dados::ArquivoDanificado. The session's reset opens them the same way.
    static void AbreConexoes(const QString &caminhoBanco);

    // Banco.bin goes (the database it names is not there).
    static bool EsqueceBancoBin();
    // Configuracao: BDPRAXO.MDB made from the delivered BASE.MDB (ArquivoEntregue) when
    // the program folder has none, and bdprincipal.mdb copied there from the
    // delivered one when it has none. Failed when a copy failed.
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

    // CopiaValida: `escolhido` replaces the damaged database `atual`, which is
    // kept as bdpraxoYYYYMMDD.mdb in the program folder (TrocaArquivoBase), a
    // run: refused (exclamation) for a file not ending in MDB
    // (kMsgExtensaoInvalida), for the current database (kMsgBancoAtual) and for
    // a copy that is no sound database of this program (kMsgCopiaInvalida);
    // failed when a file could not be copied or written. Done: the notice
    // kMsgReiniciar (exclamation).
    static Desfecho<> SubstituiBanco(const QString &atual, const QString &escolhido);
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
    bool m_instanciaUnica = false; // this start holds the lock
};

} // namespace praxo::sistema
