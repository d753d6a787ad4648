/*
 * Runs the start-up check and turns its route into dialogs. Only the Pronta route makes
 * IniciaPrograma return true, after showing each warning. The other routes end with false after
 * one of three things: configuring a database, offering to replace a damaged one, or showing the
 * refusal. configura and substituiDanificado stop at the first failure or at an empty file choice,
 * and report through TrataErro or a message box.
 */
#include "shell/principal/Arranque.h"

#include "shared/ui/CaixasErro.h"
#include "shared/ui/FileDialog.h"
#include "shared/ui/MsgBox.h"
#include "shared/Sistema.h"
#include "shell/Inicializacao.h"
#include "shell/Sessao.h"

namespace praxo {

namespace {

// No Banco.bin: the database is chosen, Banco.bin written, and the program ends.
void configura()
{
    // The blank base is prepared before the file dialog opens, so a failed copy ends the
    // configuration before the user chooses anything.
    if (!Inicializacao::PreparaBaseNova()) {
        TrataErro(erros::PermissaoNegada, QStringLiteral("Não foi possível copiar BASE.MDB."));
        return;
    }
    const QString escolhido = EscolheArquivo(Inicializacao::DialogoConfiguracao());
    // A cancelled dialog, or a path of blanks only, ends without any message.
    if (escolhido.trimmed().isEmpty())
        return;
    // GravaBancoBin fills falha with its reason, and that reason is shown with the note that the
    // configuration did not finish.
    if (QString falha; !Inicializacao::GravaBancoBin(escolhido, &falha)) {
        TrataErro(erros::GravacaoArquivo, falha + QStringLiteral(" A configuração não foi concluída."));
        return;
    }
    MsgInfo(kMsgConfiguracaoConcluida);
}

// A damaged database: the last good copy takes its place, and the program ends.
void substituiDanificado()
{
    MsgExclamacao(kMsgBancoCorrompido);
    const QString escolhido = EscolheArquivo(Inicializacao::DialogoCopiaValida());
    if (escolhido.trimmed().isEmpty())
        return;
    // Each outcome of the replacement has its own message; only Falhou goes through TrataErro, as
    // a permission error.
    switch (Inicializacao::SubstituiBanco(sessao().caminhoBanco(), escolhido)) {
    case Inicializacao::Substituicao::ExtensaoInvalida:
        MsgExclamacao(kMsgExtensaoInvalida);
        return;
    case Inicializacao::Substituicao::BancoAtual:
        MsgExclamacao(kMsgBancoAtual);
        return;
    case Inicializacao::Substituicao::CopiaInvalida:
        MsgExclamacao(kMsgCopiaInvalida);
        return;
    case Inicializacao::Substituicao::Falhou:
        TrataErro(erros::PermissaoNegada, QStringLiteral("Não foi possível substituir o banco de dados."));
        return;
    case Inicializacao::Substituicao::Feita:
        MsgExclamacao(kMsgReiniciar);
        return;
    }
}

} // namespace

bool IniciaPrograma()
{
    const Inicializacao::Resultado r = Inicializacao().executa();
    switch (r.rota) {
    case Inicializacao::Rota::Pronta:
        for (const QString &aviso : r.avisos)
            MsgExclamacao(aviso);
        return true;
    case Inicializacao::Rota::OutraInstancia:
        MsgExclamacao(kMsgOutraInstancia);
        FinalizaPrograma();
    case Inicializacao::Rota::BancoNaoEncontrado:
        if (!MsgSimNao(PerguntaBancoNaoEncontrado(sessao().caminhoBanco()))) {
            MsgExclamacao(kMsgSeraFinalizado);
            return false;
        }
        // Banco.bin is forgotten before configura runs, so a yes answer leads to the same choice
        // of database as on a first start.
        Inicializacao::EsqueceBancoBin();
        configura();
        return false;
    case Inicializacao::Rota::Configurar:
        configura();
        return false;
    case Inicializacao::Rota::BancoDanificado:
        substituiDanificado();
        return false;
    case Inicializacao::Rota::Recusada:
        // A refusal that carries an error code goes to TrataErro; otherwise its text is shown as a
        // critical message.
        if (r.erro)
            TrataErro(*r.erro);
        else
            MsgCritico(r.mensagem);
        return false;
    }
    return false;
}

} // namespace praxo
