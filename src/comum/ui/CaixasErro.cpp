/*
 * Every error box goes through MostraFalha with its own text builder. The icon the failure calls
 * for chooses between the exclamation box and the critical box. AtividadeDepois writes the
 * activity row after a committed save and warns only when the log answers with a message.
 */
#include "comum/ui/CaixasErro.h"

#include "comum/ui/MsgBox.h"
#include "dados/Atividade.h"

namespace praxo::inline comum::inline ui {

namespace {
// A failure in the box of `texto`: a message of its own alone, with the
// exclamation icon (comum::MensagemPropria).
void MostraFalha(double numero, const QString &descricao, QString (*texto)(double, const QString &))
{
    // Any icon other than exclamation falls to the critical box.
    if (IconeDaFalha(numero, descricao) == Icone::Exclamacao)
        MsgExclamacao(texto(numero, descricao));
    else
        MsgCritico(texto(numero, descricao));
}
} // namespace

void TrataErro(double numero, const QString &descricao) { MostraFalha(numero, descricao, TextoTrataErro); }

void AtividadeDepois(const QString &codigo, const QString &texto, const QString &feito)
{
    // An empty answer means the row was written.
    const QString aviso = dados::GravaAtividadesDepois(codigo, {texto}, feito);
    if (!aviso.isEmpty())
        MsgExclamacao(aviso);
}

void TrataErro(const Erro &erro) { ui::TrataErro(erro.numero(), erro.descricao()); }

void ErroNaoPrevisto(double numero, const QString &descricao) { MostraFalha(numero, descricao, TextoErroNaoPrevisto); }

void ErroCentralAtendimento(double numero, const QString &descricao)
{
    MostraFalha(numero, descricao, TextoErroCentralAtendimento);
}

void ErroCentralAtendimento(const Erro &erro) { ui::ErroCentralAtendimento(erro.numero(), erro.descricao()); }

} // namespace praxo::inline comum::inline ui
