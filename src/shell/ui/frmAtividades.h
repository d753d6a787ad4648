#pragma once
// "Consulta Registro de Atividades": asks for a period and lists the activity
// log of that period in the report window.
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace praxo {

class frmAtividades : public QWidget {
    Q_OBJECT
public:
    explicit frmAtividades(QWidget *parent = nullptr);

    void cmdImprimir_Click(); // "&Visualizar"
    void cmdFechar_Click();

    QLineEdit *mskPerInicial = nullptr;
    QLineEdit *mskPerFinal = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *cmdFechar = nullptr;
};

} // namespace praxo
