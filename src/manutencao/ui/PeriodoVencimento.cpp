/*
 * Sets up the period window shared by the cash-flow and summary windows, and reads its two due
 * dates. PreparaJanelaPeriodo fixes the window's size and the keys of its boxes once.
 * LePeriodoVencimento runs on each request: Conduz applies the period check and moves the focus to
 * the box its refusal names.
 */
#include "manutencao/ui/PeriodoVencimento.h"

#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Twips.h"
#include "manutencao/RelatoriosCarteira.h"

#include <QComboBox>
#include <QLineEdit>

namespace praxo::manutencao::ui {

void PreparaJanelaPeriodo(QWidget *janela, QComboBox *moeda, QLineEdit *inicial, QLineEdit *final)
{
    janela->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    // 4650 x 2850 twips, or what the texts of this screen need.
    janela->setFixedSize(TamanhoTwips(janela, 4650, 2850).expandedTo(janela->sizeHint()));
    moeda->setCurrentIndex(0);
    UsaEnterComoTab(moeda);
    UsaSoNumero(inicial);
    UsaSoNumero(final);
}

std::optional<std::pair<QDate, QDate>> LePeriodoVencimento(QLineEdit *inicial, QLineEdit *final)
{
    // Hoje() is read on each call, so a window left open past midnight checks the dates against
    // the new day.
    return Conduz(
        [&](const Respostas &) { return manutencao::PeriodoDeVencimento(inicial->text(), final->text(), Hoje()); },
        [&](CampoPeriodo campo) {
            switch (campo) {
            case CampoPeriodo::Inicial: inicial->setFocus(); break;
            case CampoPeriodo::Final: final->setFocus(); break;
            case CampoPeriodo::Nenhum: break;
            }
        });
}

} // namespace praxo::manutencao::ui
