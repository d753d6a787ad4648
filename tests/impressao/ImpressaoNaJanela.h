#pragma once
// The start and the end of the tests that print through the printing window:
// a fresh program folder with both databases open and the printing clip as the
// build delivers it, cedente 123456 the working one (an administrator logged
// in) with its payer S1, Josefina; at the end the window is closed and
// everything is back as it was. A test class derives from it and calls
// iniciaImpressao() from init() and encerraImpressao() from cleanup().
#include "comum/ui/Janelas.h"
#include "impressao/BaseImpressao.h"
#include "impressao/ui/frmImpBloq.h"
#include "support/Ambiente.h"

#include <memory>

namespace praxo::teste {

class ImpressaoNaJanela {
protected:
    void iniciaImpressao()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        amb->copiaEntregue(QStringLiteral("printer.dll"));
        ced = preparaCedenteTrabalho();
        insereSacadoJosefina(ced);
    }
    void encerraImpressao()
    {
        if (auto *j = FilhaAberta<impressao::ui::frmImpBloq>())
            delete j;
        amb.reset();
    }

    std::unique_ptr<Ambiente> amb;
    SeqCedente ced;
};

} // namespace praxo::teste
