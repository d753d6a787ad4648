/*
 * Sets up and reads the maturity-period window shared by the report screens. PreparaJanelaPeriodo
 * is called once from a constructor and fixes the window's size and key handling.
 * LePeriodoVencimento checks the two typed dates against today when printing.
 */
#include "title_maintenance/ui/PeriodoVencimento.h"

#include "shared/ui/MsgBox.h"
#include "shared/Sistema.h"
#include "shared/Texto.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/ui/Twips.h"
#include "title_maintenance/RelatoriosCarteira.h"

#include <QComboBox>
#include <QLineEdit>

namespace praxo {

void PreparaJanelaPeriodo(QWidget *janela, QComboBox *moeda, QLineEdit *inicial, QLineEdit *final)
{
    // The window has only a title and a close button, and it cannot be resized.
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
    // The check works on the raw texts. On a refusal it shows the message and puts focus on the
    // field at fault; Nenhum leaves the focus where it is.
    if (const auto falha = manutencao::ValidaPeriodoVencimento(inicial->text(), final->text(), Hoje())) {
        MsgRecusa(*falha);
        switch (falha->campo) {
        case CampoPeriodo::Inicial:
            inicial->setFocus();
            break;
        case CampoPeriodo::Final:
            final->setFocus();
            break;
        case CampoPeriodo::Nenhum:
            break;
        }
        return std::nullopt;
    }
    // The dates are parsed only after the check passed, so both texts are known to be valid dates
    // here.
    return std::pair{LeData(inicial->text()), LeData(final->text())};
}

} // namespace praxo
