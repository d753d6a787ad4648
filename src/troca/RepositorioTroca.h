#pragma once
// The writer and the reader of an exchange file (troca/BaseTroca.h):
// every statement on the file lives here, with the mapping of its rows to
// payers and titles and the check of every value read.
#include "comum/Erro.h"
#include "dados/Colunas.h"
#include "troca/BaseTroca.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace praxo::dados {
class BaseAvulsa;
class Comando;
} // namespace praxo::dados

namespace praxo::troca {

// The one row of TbVersao: the version of the program that wrote the file.
struct VersaoTroca {
    QString versao;
};
// The exchange file's tables, declared once (dados/Colunas.h).
const dados::Colunas<VersaoTroca> &ColunasVersaoTroca();
const dados::Colunas<SacadoTroca> &ColunasSacadoTroca();
const dados::Colunas<TituloTroca> &ColunasTituloTroca();

// Makes a new exchange file at `arquivo` (overwrites it), readable by its owner
// only: the tables above, and TbVersao's one row with this version
// (VersaoBaseTroca); no payer and no title.
void CriaArquivoTroca(const QString &arquivo);

// Writes a new exchange file to `destino`: the file is made under a temporary
// name beside it, its rows written in one transaction, and only conclui()
// commits them and gives the file its final name (replacing a file of that
// name). Destroyed before that, it removes everything it made, the database's
// journal included. A failure of the file or its disk (full, read only, no
// permission, an error of the disk) throws Erro numbered comum::GravacaoArquivo
// whose description names the destination, its folder and the reason
// (dados::MotivoDoBanco); any other failure as it came.
class GravadorTroca {
public:
    explicit GravadorTroca(const QString &destino);
    ~GravadorTroca();
    GravadorTroca(const GravadorTroca &) = delete;
    GravadorTroca &operator=(const GravadorTroca &) = delete;

    // One INSERT of every column; a second row of the same cedente and code
    // replaces the first.
    void grava(const SacadoTroca &s);
    void grava(const TituloTroca &t);
    // Commits, closes and renames the file to the destination.
    void conclui();

private:
    // Closes the file, and removes it unless it was concluded.
    void descarta();
    // Writes one row; a failure of the disk is told as a file not written.
    void executa(dados::Comando &c, const QVariantList &valores);
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

// Reads an exchange file, opened read only. abre() checks that the file is an
// exchange database of this version and gives back the refusal to show when
// it is not (nothing else read).
//
// The rows of one cedente code (the text as given) or, with an empty code, of
// every cedente, in the order written. Each row is checked as it is read; a
// row that cannot be taken stops the pass with the refusal naming it and its
// field, as does a file that can no longer be read. `visita` returns false to
// stop the pass.
//
// A file cut short by a copy or a transfer (shorter than its header says), or
// one SQLite finds damaged at its opening or at any row ("database disk image
// is malformed"), is refused with MsgArquivoDanificado, naming it; SQLite's
// own words never reach the clerk.
class LeitorTroca {
public:
    struct Abertura {
        std::unique_ptr<LeitorTroca> leitor;
        std::optional<RecusaArquivo> recusa;
    };
    static Abertura abre(const QString &arquivo);
    ~LeitorTroca();
    LeitorTroca(const LeitorTroca &) = delete;
    LeitorTroca &operator=(const LeitorTroca &) = delete;

    // The rows of the scope, or the refusal of a file that can no longer be read.
    std::variant<qint64, RecusaArquivo> contaSacados(const QString &codCedente);
    std::variant<qint64, RecusaArquivo> contaTitulos(const QString &codCedente);
    // The refusal that stopped the pass, nullopt when it ran (or `visita` stopped it).
    std::optional<RecusaArquivo> sacados(const QString &codCedente,
                                         const std::function<bool(const SacadoTroca &)> &visita);
    std::optional<RecusaArquivo> titulos(const QString &codCedente,
                                         const std::function<bool(const TituloTroca &)> &visita);

private:
    LeitorTroca(QString arquivo, std::unique_ptr<dados::BaseAvulsa> base);
    std::variant<qint64, RecusaArquivo> conta(const QString &tabela, const QString &codCedente);
    // The rows of the scope, with `colunas` (every declared column) read by name.
    std::optional<RecusaArquivo>
    percorre(const QString &tabela, const QStringList &colunas, const QString &codCedente,
             const std::function<bool(const dados::Comando &, const QHash<QString, int> &)> &linha);
    QString m_arquivo;
    std::unique_ptr<dados::BaseAvulsa> m_base;
};

} // namespace praxo::troca
