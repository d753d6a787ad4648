/*
 * Keeps the standard boleto's header texts in one function-local static, starting from the boleto
 * control's defaults. CarregaDisque0800 overwrites them with up to the first three lines of
 * DISQUE0800.DAT; Disque0800 returns them.
 */
#include "impressao/Disque0800.h"

#include "comum/Cp1252.h"
#include "comum/Sistema.h"

namespace praxo::impressao {

namespace {

CabecalhoBoleto padrao() { return {quillet::kDisque0800Padrao, quillet::kDisqueOuvidoriaPadrao, quillet::kSitePadrao}; }

CabecalhoBoleto &lido()
{
    static CabecalhoBoleto textos = padrao();
    return textos;
}

} // namespace

void CarregaDisque0800()
{
    CabecalhoBoleto &c = lido();
    // Resetting first means a shorter or missing file on a later load does not keep lines from an
    // earlier read.
    c = padrao();
    const QString arquivo = ArquivoNaPastaPrograma(QStringLiteral("DISQUE0800.DAT"));
    QStringList linhas;
    if (arquivo.isEmpty() || !comum::leLinhas(arquivo, linhas))
        return;
    if (linhas.size() > 0)
        c.disque0800 = linhas[0];
    if (linhas.size() > 1)
        c.ouvidoria = linhas[1];
    if (linhas.size() > 2)
        c.site = linhas[2];
}

const CabecalhoBoleto &Disque0800() { return lido(); }

} // namespace praxo::impressao
