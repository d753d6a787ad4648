/*
 * Shows error and activity messages in message boxes, choosing the kind of box and the text from
 * the error number.
 */
#include "shared/ui/CaixasErro.h"

#include "shared/Atividade.h"
#include "shared/ui/MsgBox.h"

namespace praxo {

void TrataErro(double numero, const QString &descricao)
{
    // A file-writing error shows only its own description, in an exclamation box; every other
    // number gets the critical box with the text TextoTrataErro builds.
    if (numero == erros::GravacaoArquivo)
        MsgExclamacao(descricao);
    else
        MsgCritico(TextoTrataErro(numero, descricao));
}

void AtividadeDepois(const QString &codigo, const QString &texto, const QString &feito)
{
    // A box appears only when GravaAtividadesDepois returns a warning; an empty text means there
    // is nothing to show.
    const QString aviso = GravaAtividadesDepois(codigo, {texto}, feito);
    if (!aviso.isEmpty())
        MsgExclamacao(aviso);
}

void TrataErro(const Erro &erro) { TrataErro(erro.numero(), erro.descricao()); }

void ErroNaoPrevisto(double numero, const QString &descricao)
{
    MsgCritico(TextoErroNaoPrevisto(numero, descricao));
}

void ErroCentralAtendimento(double numero, const QString &descricao)
{
    MsgCritico(TextoErroCentralAtendimento(numero, descricao));
}

void ErroCentralAtendimento(const Erro &erro) { ErroCentralAtendimento(erro.numero(), erro.descricao()); }

} // namespace praxo
