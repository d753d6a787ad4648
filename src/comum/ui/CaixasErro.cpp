#include "comum/ui/CaixasErro.h"

#include "comum/ui/MsgBox.h"
#include "dados/Atividade.h"

namespace praxo::inline comum::inline ui {

void TrataErro(double numero, const QString &descricao)
{
    if (numero == comum::GravacaoArquivo)
        MsgExclamacao(descricao);
    else
        MsgCritico(TextoTrataErro(numero, descricao));
}

void AtividadeDepois(const QString &codigo, const QString &texto, const QString &feito)
{
    const QString aviso = dados::GravaAtividadesDepois(codigo, {texto}, feito);
    if (!aviso.isEmpty())
        MsgExclamacao(aviso);
}

void TrataErro(const Erro &erro) { ui::TrataErro(erro.numero(), erro.descricao()); }

void ErroNaoPrevisto(double numero, const QString &descricao) { MsgCritico(TextoErroNaoPrevisto(numero, descricao)); }

void ErroCentralAtendimento(double numero, const QString &descricao)
{
    MsgCritico(TextoErroCentralAtendimento(numero, descricao));
}

void ErroCentralAtendimento(const Erro &erro) { ui::ErroCentralAtendimento(erro.numero(), erro.descricao()); }

} // namespace praxo::inline comum::inline ui
