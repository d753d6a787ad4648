#pragma once
// The bank's cedente file: one file header, per cedente a lot header, a
// segment W and a lot trailer, then the file trailer. Read only; the program
// never writes it. Its reader (LeitorArquivoCedente, below) turns its lines
// into typed groups, checking every record, and knows nothing of the database:
// the CEP ranges of the states are given to it.
#include "cedentes/RepositorioCedentes.h" // Cedente
#include "registro/Registro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace praxo::cedentes {

namespace layouts {

using namespace registro;
using registro::Campo;
using registro::Layout;

struct HeaderArquivo : Layout {
    HeaderArquivo() : Layout(QStringLiteral("Header de Arquivo")) {}
    const Campo &HRegistro = campo({"HRegistro", "tipo de registro", 8, 1, F, "0"});
    const Campo &HTipoInscricao = campo({"HTipoInscricao", "tipo de inscrição", 18, 1});
    // A CPF stands in its first 11 columns.
    const Campo &HNumInscricao = campo({"HNumInscricao", "CPF/CNPJ", 19, 14});
    const Campo &HCodigo = campo({"HCodigo", "código do cedente", 33, 6, N});
    // PV and its check digit.
    const Campo &HAgencia = campo({"HAgencia", "PV", 54, 5, N});
    const Campo &HNome = campo({"HNome", "nome", 73, 30});
    const Campo &HDataGravacao = campo({"HDataGravacao", "data de gravação", 144, 8, D});
};

struct HeaderLote : Layout {
    HeaderLote() : Layout(QStringLiteral("Header de Lote")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "1"});
    const Campo &TipoInscricao = campo({"TipoInscricao", "tipo de inscrição", 18, 1});
    const Campo &NumInscricao = campo({"NumInscricao", "CPF/CNPJ", 20, 14});
    const Campo &codigo = campo({"codigo", "código do cedente", 34, 6, N});
    const Campo &Agencia = campo({"Agencia", "PV", 55, 5, N});
    const Campo &Nome = campo({"Nome", "nome", 74, 30});
    const Campo &NomeFantasia = campo({"NomeFantasia", "nome fantasia", 104, 40});
    const Campo &DataGravacao = campo({"DataGravacao", "data de gravação", 192, 8, D});
};

struct SegmentoW : Layout {
    SegmentoW() : Layout(QStringLiteral("Segmento W")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "3"});
    const Campo &Email = campo({"Email", "e-mail", 20, 40});
    // DDD (2) and number (10).
    const Campo &Telefone = campo({"Telefone", "telefone", 60, 12, N});
    const Campo &Centralizador = campo({"Centralizador", "centralizador", 72, 3});
    const Campo &Endereco = campo({"Endereco", "endereço", 75, 40});
    const Campo &Bairro = campo({"Bairro", "bairro", 115, 15});
    const Campo &Cidade = campo({"Cidade", "cidade", 130, 15});
    const Campo &UF = campo({"UF", "UF", 145, 2});
    const Campo &CEP = campo({"CEP", "CEP", 147, 8, N});
    const Campo &Ambiente = campo({"Ambiente", "ambiente", 155, 1});
    const Campo &Remessa = campo({"Remessa", "número da remessa", 156, 6, N});
    const Campo &Retorno = campo({"Retorno", "número do retorno", 162, 6, N});
    const Campo &Moeda = campo({"Moeda", "moeda", 168, 2, F, "09"});
};

struct TraillerLote : Layout {
    TraillerLote() : Layout(QStringLiteral("Trailler de Lote")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "5"});
};

struct TraillerArquivo : Layout {
    TraillerArquivo() : Layout(QStringLiteral("Trailler de Arquivo")) {}
    const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "9"});
    const Campo &TQtdLotes = campo({"TQtdLotes", "quantidade de lotes", 18, 6, N});
    const Campo &TQtdRegistros = campo({"TQtdRegistros", "quantidade de registros", 24, 6, N});
};

} // namespace layouts

const layouts::HeaderArquivo &HeaderArquivo();
const layouts::HeaderLote &HeaderLote();
const layouts::SegmentoW &SegmentoW();
const layouts::TraillerLote &TraillerLote();
const layouts::TraillerArquivo &TraillerArquivo();

// "Arquivo Cedente(*.ret)", in the bank's format.
const registro::Formato &FormatoArquivoCedente();

// The CEP ranges of each state (tabUF), as the checks of segment W take them.
using FaixasCep = QHash<QString, QList<QPair<qulonglong, qulonglong>>>;

// One group of the file as the checks accepted it: the cedente's columns and
// what its parameters take from the file.
struct CedenteDoArquivo {
    cedentes::Cedente cedente;
    qint64 ultRemessa = 0;
    qint64 ultRetorno = 0;
    bool producao = false; // environment "P"
    QString moeda;
};

// A refused file: the message, and where it stands: the line (from 1) and
// the field (the layout's name) of a refused record, 0 and "" when it
// concerns the file as a whole.
struct RecusaArquivoCedente {
    QString mensagem;
    qint64 linha = 0;
    QString campo;
};

struct Verificacao; // one rule of a record check

// Reads a cedente file a line at a time, checking each record by the rules of
// its layout in order (the first that fails gives its message): the header
// (header()), then one group after the other (proximo()) up to the file
// trailer, whose counts must match what was read.
class LeitorArquivoCedente {
public:
    // `hoje`: a date may not be 240 months before it; the file's own date not after it.
    LeitorArquivoCedente(const QString &caminho, const QDate &hoje, FaixasCep faixas);
    ~LeitorArquivoCedente();
    LeitorArquivoCedente(const LeitorArquivoCedente &) = delete;
    LeitorArquivoCedente &operator=(const LeitorArquivoCedente &) = delete;

    // False when the file cannot be opened.
    bool abre();
    // Reads and checks the file header: the refusal, or nullopt.
    std::optional<RecusaArquivoCedente> header();
    // The file's date (DDMMYYYY) and cedente code, from its header.
    QString dataArquivo() const { return HDataGravacao(); }
    QString codigoArquivo() const { return HCodigo(); }

    // The end of the file: its trailer read and its counts matched.
    struct Fim {
        int grupos = 0;
    };
    // The next group, the end, or the refusal of the file.
    std::variant<CedenteDoArquivo, Fim, RecusaArquivoCedente> proximo();
    // How much of the file was read (0-100); nullopt for a file of no size.
    std::optional<int> percentual() const;
    // Notices of the e-mail and date checks, in order, told before a refusal.
    const QStringList &avisos() const { return m_avisos; }

    // Record checks: "" when the line is valid, else the message of the first
    // rule that fails. A line of 240 characters loads its fields first.
    QString ValidaHeader(const QString &regHeaderArq);
    QString ValidaHLote(const QString &regHeaderLote);
    QString ValidaSegW(const QString &regSegW);
    QString ValidaTLote(const QString &regTraillerLote);
    QString ValidaTrailler(const QString &regTrailler);

    // Fields of the group read last (lot header, segment W).
    QString TipoInscricao() const { return m_lote.valor(HeaderLote().TipoInscricao); }
    QString NumInscricao() const { return m_lote.valor(HeaderLote().NumInscricao); }
    QString codigo() const { return m_lote.valor(HeaderLote().codigo); }
    QString Centralizador() const { return m_segW.valor(SegmentoW().Centralizador); }
    // Fields of the file header and counts of the file trailer.
    QString HCodigo() const { return m_header.valor(HeaderArquivo().HCodigo); }
    QString HDataGravacao() const { return m_header.valor(HeaderArquivo().HDataGravacao); }
    QString TQtdRegistros() const { return m_trailer.valor(TraillerArquivo().TQtdRegistros); }
    QString TQtdLotes() const { return m_trailer.valor(TraillerArquivo().TQtdLotes); }

    // The group read last as typed values.
    CedenteDoArquivo LeGrupo() const;

private:
    // Loads a line of the right length into `destino` and runs the rules of
    // its layout in order: "" or the first failure's message (its field in
    // m_campoRecusado, the notice of the e-mail or date check in m_avisos).
    QString confere(registro::Registro &destino, const QString &linha, const std::vector<Verificacao> &regras);
    bool ValidaUF(const QString &uf) const;
    bool ValidaCEPUF(const QString &uf, const QString &cep) const;

    RecusaArquivoCedente recusa(const QString &mensagem, qint64 linha = 0, const QString &campo = QString()) const;
    RecusaArquivoCedente fim(const QString &deveria) const;
    RecusaArquivoCedente inconsistente(const QString &registro, const QString &mensagem, bool comNumero = true) const;
    std::variant<CedenteDoArquivo, Fim, RecusaArquivoCedente> trailer();

    registro::LeitorArquivo m_leitor;
    QDate m_hoje;
    FaixasCep m_faixas;
    registro::Registro m_header;
    registro::Registro m_lote;
    registro::Registro m_segW;
    registro::Registro m_tLote;
    registro::Registro m_trailer;
    QString m_campoRecusado;
    QStringList m_avisos;
    QSet<QString> m_codigos;
    int m_grupos = 0;
};

} // namespace praxo::cedentes
