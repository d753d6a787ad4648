#pragma once
// Where the laser boletos go: the standard page through the boleto control of
// the library Quillet, the pages the program draws on the system printer, each
// one print job; with PRAXO_PDF_DIR set, each page is a new PDF file there.
#include "impressao/ImpressaoLaser.h"

namespace praxo::impressao::ui {

class DestinoImpressora final : public impressao::DestinoBoletos {
public:
    // `controle`: the boleto control (nullptr when the library could not be
    // loaded: standard pages are then refused with `erroControle`).
    // `nomeTrabalho`: the name of each print job (and of each PDF file).
    DestinoImpressora(quillet::ImprimeBoleto *controle, QString erroControle,
                      QString nomeTrabalho = QStringLiteral("Boleto"));

    bool imprimePadrao(const quillet::ArgumentosBoleto &argumentos, QString *erro) override;
    bool imprimePagina(const std::function<bool(QPainter &, QString *)> &desenha, QString *erro) override;

private:
    quillet::ImprimeBoleto *m_controle;
    QString m_erroControle;
    QString m_nomeTrabalho;
};

} // namespace praxo::impressao::ui
