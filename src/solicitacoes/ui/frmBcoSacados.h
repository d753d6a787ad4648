#pragma once
// "Cadastro de Banco de Sacados": the working cedente's payer banks and, in the
// member view opened by "Movimentar", the payers included in, altered in and
// excluded from the loaded bank. Each member change waits as a movement for the
// next remittance.
//
// The bank pick list hands a code back through CargaBanco, the payer lookup a
// payer code through CargaSacado.
#include "solicitacoes/BancoSacados.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class frmBcoSacados;
}

namespace praxo::inline comum::inline ui {
class ModeloLista;
}

namespace praxo::solicitacoes::ui {

class frmBcoSacados : public QWidget {
    Q_OBJECT
public:
    explicit frmBcoSacados(QWidget *parent = nullptr);
    ~frmBcoSacados() override;

    // The bank of this code (excluded or not) loaded as if typed and left.
    void CargaBanco(const QString &vlsCodBco);
    // The payer of this code loaded into the member fields, with its current value.
    void CargaSacado(const QString &vlsCodSacado);

    // Buttons and the leaving of the code box (public so that flows can be driven).
    void Gravar();
    void Limpar();
    void PesquisaBanco();
    void Movimentar();
    void PesquisaSacado();
    void GravarSacado();
    void ExcluirSacados();
    void FecharSacados();
    void SaiCodigo();

    // The payer codes of the member list, line by line.
    const QStringList &codigosLista() const { return m_codigos; }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    int codigoBanco() const;
    void LimpaBanco();
    void LimpaSacado();
    void CarregaGridSacados();
    void CarregaListaSacados();
    void marcacaoMudou();
    void mostraVisaoMembros(bool membros);
    void instalaFiltros();
    QWidget *campo(solicitacoes::CampoBancoSacados c) const;
    void foca(solicitacoes::CampoBancoSacados c);

    std::unique_ptr<Ui::frmBcoSacados> m_ui;
    ModeloLista *m_membros = nullptr; // the member list's lines and ticks
    QStringList m_codigos;
    bool m_saindoCodigo = false;
};

} // namespace praxo::solicitacoes::ui
