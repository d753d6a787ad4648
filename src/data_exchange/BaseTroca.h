#pragma once
// The exchange database: a SQLite file, made from the schema's Troca tables,
// that carries payers and titles from one installation's main database to the
// main database of the same or another one. TbVersao holds the version of the
// program that wrote it ("232"); a reader refuses a file of another version
// before it reads anything else.
//
// A row names its cedente by the 6-digit cedente code (CodCedente), never by
// the local sequence number, and the tables are keyed by cedente and code:
// payers or seu números of two cedentes never overwrite each other.
//
// Every statement on the exchange file lives here.
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace praxo::troca {

// A payer as the exchange file carries it.
struct SacadoTroca {
    QString codCedente; // scedeCodCedente of its cedente
    sacados::Sacado sacado;
};

// A title as the exchange file carries it (seqCedente unused).
struct TituloTroca {
    QString codCedente;
    titulos::Titulo titulo;
};

// The exchange file may not be written over a live database: the main or the
// principal database of this session, or the empty base delivered beside the
// program. The refusal to show, or nullopt when `destino` is none of them.
std::optional<QString> RecusaDestino(const QString &destino);

// Writes a new exchange file: the file is made under `arquivo` (which the
// caller names, a temporary name beside the destination), its rows written in
// one transaction, and only conclui() commits them and gives the file its
// final name. Destroyed before that, it removes what it made.
class GravadorTroca {
public:
    explicit GravadorTroca(const QString &arquivo);
    ~GravadorTroca();
    GravadorTroca(const GravadorTroca &) = delete;
    GravadorTroca &operator=(const GravadorTroca &) = delete;

    // One INSERT of every column; a second row of the same cedente and code
    // replaces the first.
    void grava(const SacadoTroca &s);
    void grava(const TituloTroca &t);
    // Commits, closes and renames the file to `destino` (replacing a file of that name).
    void conclui(const QString &destino);

private:
    // Closes the file, and removes it unless it was concluded.
    void descarta();
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

// How a file refused by the reader is told: the message, whole.
class ArquivoRecusado : public std::runtime_error {
public:
    explicit ArquivoRecusado(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Messages of the reader.
inline const QString kMsgNaoAbriu = QStringLiteral("Não foi possível abrir o arquivo solicitado.");
// "Arquivo de versão anterior a versão esperada 232."
QString MsgVersaoAnterior();
// The three lines: the expected version, then the file's.
QString MsgVersaoDiferente(const QString &versaoArquivo);

// Reads an exchange file, opened read only. The constructor checks that the
// file is an exchange database of this version and throws ArquivoRecusado
// with the message to show when it is not (nothing else read).
//
// The rows of one cedente code (the text as given) or, with an empty code, of
// every cedente, in the order written. Each row is checked as it is read; a
// row that cannot be taken throws ArquivoRecusado naming it and its field.
// `visita` returns false to stop the pass.
class LeitorTroca {
public:
    explicit LeitorTroca(const QString &arquivo);
    ~LeitorTroca();
    LeitorTroca(const LeitorTroca &) = delete;
    LeitorTroca &operator=(const LeitorTroca &) = delete;

    qint64 contaSacados(const QString &codCedente);
    qint64 contaTitulos(const QString &codCedente);
    void sacados(const QString &codCedente, const std::function<bool(const SacadoTroca &)> &visita);
    void titulos(const QString &codCedente, const std::function<bool(const TituloTroca &)> &visita);

private:
    qint64 conta(const QString &tabela, const QString &codCedente);
    // The rows of the scope, with the key and `colunas` read by name.
    void percorre(const QString &tabela, const QString &chave, const QStringList &colunas, const QString &codCedente,
                  const std::function<bool(const db::Comando &, const QHash<QString, int> &)> &linha);
    void abre(const QString &arquivo);
    void fecha();
    QString m_conexao;
};

} // namespace praxo::troca
