#include "app/Arranque.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Inicializacao.h"
#include "sistema/Sessao.h"

namespace praxo::app {

namespace {

// No Banco.bin: the database is chosen, Banco.bin written, and the program ends.
void configura()
{
    if (!sistema::Inicializacao::PreparaBaseNova()) {
        TrataErro(comum::PermissaoNegada, QStringLiteral("Não foi possível copiar BASE.MDB."));
        return;
    }
    const QString escolhido = EscolheArquivo(sistema::Inicializacao::DialogoConfiguracao());
    if (escolhido.trimmed().isEmpty())
        return;
    if (QString falha; !sistema::Inicializacao::GravaBancoBin(escolhido, &falha)) {
        TrataErro(comum::GravacaoArquivo, falha + QStringLiteral(" A configuração não foi concluída."));
        return;
    }
    MsgInfo(sistema::kMsgConfiguracaoConcluida);
}

// A damaged database: the last good copy takes its place, and the program ends.
void substituiDanificado()
{
    MsgExclamacao(sistema::kMsgBancoCorrompido);
    const QString escolhido = EscolheArquivo(sistema::Inicializacao::DialogoCopiaValida());
    if (escolhido.trimmed().isEmpty())
        return;
    switch (sistema::Inicializacao::SubstituiBanco(sistema::sessao().caminhoBanco(), escolhido)) {
    case sistema::Inicializacao::Substituicao::ExtensaoInvalida: MsgExclamacao(sistema::kMsgExtensaoInvalida); return;
    case sistema::Inicializacao::Substituicao::BancoAtual: MsgExclamacao(sistema::kMsgBancoAtual); return;
    case sistema::Inicializacao::Substituicao::CopiaInvalida: MsgExclamacao(sistema::kMsgCopiaInvalida); return;
    case sistema::Inicializacao::Substituicao::Falhou:
        TrataErro(comum::PermissaoNegada, QStringLiteral("Não foi possível substituir o banco de dados."));
        return;
    case sistema::Inicializacao::Substituicao::Feita: MsgExclamacao(sistema::kMsgReiniciar); return;
    }
}

} // namespace

bool IniciaPrograma()
{
    const sistema::Inicializacao::Resultado r = sistema::Inicializacao().executa();
    switch (r.rota) {
    case sistema::Inicializacao::Rota::Pronta:
        for (const QString &aviso : r.avisos)
            MsgExclamacao(aviso);
        return true;
    case sistema::Inicializacao::Rota::OutraInstancia: MsgExclamacao(sistema::kMsgOutraInstancia); FinalizaPrograma();
    case sistema::Inicializacao::Rota::BancoNaoEncontrado:
        if (!MsgSimNao(sistema::PerguntaBancoNaoEncontrado(sistema::sessao().caminhoBanco()))) {
            MsgExclamacao(sistema::kMsgSeraFinalizado);
            return false;
        }
        sistema::Inicializacao::EsqueceBancoBin();
        configura();
        return false;
    case sistema::Inicializacao::Rota::Configurar: configura(); return false;
    case sistema::Inicializacao::Rota::BancoDanificado: substituiDanificado(); return false;
    case sistema::Inicializacao::Rota::Recusada:
        if (r.erro)
            TrataErro(*r.erro);
        else
            MsgCritico(r.mensagem);
        return false;
    }
    return false;
}

} // namespace praxo::app
