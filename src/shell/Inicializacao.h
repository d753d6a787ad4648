#pragma once
// Start-up, run while the login window loads: single instance, Banco.bin,
// both connections, the schema upgrade and DISQUE0800.DAT. Every road that
// ends the program goes through FinalizaPrograma.
#include "ImprimeBoleto.h"

#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace praxo {

// Defaults of the three texts printed on boletos: those of the boleto control.
inline const QString &kFoneCentralPadrao = quillet::kDisque0800Padrao;
inline const QString &kFoneOuvidoriaPadrao = quillet::kDisqueOuvidoriaPadrao;
inline const QString &kSiteBancoPadrao = quillet::kSitePadrao;

class Inicializacao {
public:
    // Runs the whole start-up; returns normally only when the login may follow.
    void executa();

    // Banco.bin: one line, the full path of the main database, in UTF-8 with CR LF
    // (a Windows-1252 file of an older installation is read too). Reading gives
    // nullopt when the file cannot be opened.
    static std::optional<QString> LeBancoBin();
    static bool GravaBancoBin(const QString &caminhoBanco);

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
