#pragma once
// The fixture of the portfolio tests: a fresh program folder with its
// databases, cedente 1 (with parameters) as the working cedente, and the
// builder on it. A test class derives from it and calls abre() in init() and
// fecha() in cleanup().
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"

#include <memory>

namespace praxo::teste {

inline const QDate kHojeCarteira(2026, 12, 12); // the fixture's clock

// A title printed and open at the bank (state "02"), due on `vencimento`
// (an invalid date: none); `mais` changes what the test is about.
inline Ajuste<titulos::Titulo> aberto(const QDate &vencimento, const Ajuste<titulos::Titulo> &mais = {})
{
    return [=](titulos::Titulo &t) {
        t.flagImp = true;
        t.flagRet = true;
        t.flagRem = false;
        t.codRet = titulos::kCodRetEntradaConfirmada;
        t.dtVcto = vencimento;
        if (mais)
            mais(t);
    };
}

class BaseCarteira {
protected:
    void abre()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        base = std::make_unique<Base>();
        base->cedente(SeqCedente(1)).comParametros();
        sistema::sessao().cedente().defineSeq(SeqCedente(1));
    }
    void fecha()
    {
        base.reset();
        amb.reset();
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Base> base;
};

} // namespace praxo::teste
