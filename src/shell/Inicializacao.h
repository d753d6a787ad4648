#pragma once
// Start-up, run while the login window loads: single instance, Banco.bin,
// both connections, the schema upgrade and DISQUE0800.DAT. Every road that
// ends the program goes through FinalizaPrograma.
#include <QString>
#include <memory>

class QLockFile;

namespace praxo {

// Defaults of the three texts printed on boletos.
inline const QString kFoneCentralPadrao = QStringLiteral("0800 907 0907");
inline const QString kFoneOuvidoriaPadrao = QStringLiteral("0800 907 0900");
inline const QString kSiteBancoPadrao = QStringLiteral("www.talvo.com.br");

class Inicializacao {
public:
    // Runs the whole start-up; returns normally only when the login may follow.
    void executa();

    // Holds the single-instance lock for the life of the program.
    static bool adquireInstanciaUnica();
    static void liberaInstanciaUnica();

private:
    void rotaConfiguracao();
    void rotaBancoCorrompido();
    void abreConexoes();
    void leDisque0800();
};

} // namespace praxo
