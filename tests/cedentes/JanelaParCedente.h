#pragma once
// The parameters window loaded for a cedente, as the cedente register's
// "Parâmetros" opens it.
#include "cedentes/ui/frmCadParCedente.h"
#include "comum/SeqCedente.h"
#include "comum/ui/Janelas.h"
#include "support/Controles.h"

#include <QLineEdit>

namespace praxo::teste {

inline cedentes::ui::frmCadParCedente *ParametrosDe(SeqCedente seqCedente)
{
    return FilhaCarregada<cedentes::ui::frmCadParCedente>(
        [seqCedente](cedentes::ui::frmCadParCedente *j) { j->CarregaCedente(seqCedente); });
}

// The parameters window of a cedente, a Desconto 2 typed after its Desconto 1:
// the save warns that pre-printed dot-matrix forms print neither.
inline cedentes::ui::frmCadParCedente *ParametrosComDesconto2(SeqCedente seq)
{
    auto *w = ParametrosDe(seq);
    controle<QLineEdit>(w, "mskPercentVD")->setText(QStringLiteral("5,00"));
    controle<QLineEdit>(w, "txtNDiasVD")->setText(QStringLiteral("10"));
    controle<QLineEdit>(w, "mskPercentVD2")->setText(QStringLiteral("0,50"));
    controle<QLineEdit>(w, "txtNDiasVD2")->setText(QStringLiteral("5"));
    return w;
}

} // namespace praxo::teste
