#pragma once
// One cedente record of the bank's cedente file, with the file's header and
// trailer values, and the import of a whole file into tabCedente and
// tabParCedente. The import shows nothing: it hands its outcome back to the
// window that started it.
#include "cedentes/ArquivoCedente.h"
#include "shared/Registro240.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace praxo {

namespace cedentes {
struct Verificacao; // one rule of a record check
class GravacaoArquivo;
}

// How an import ended.
struct ResultadoImportacao {
    enum class Situacao {
        Importado,     // mensagem: the counts of included and altered cedentes
        Recusado,      // mensagem: the refusal; nothing was stored
        Desatualizado, // mensagem: the file is not later than the last one imported
        NaoEncontrado, // mensagem: "Arquivo não encontrado."
        Desistiu,      // the user answered No to the centralizer question
    };
    Situacao situacao = Situacao::Recusado;
    QString mensagem;
    // Notices of the e-mail and date checks, told before the refusal.
    QStringList avisos;
    // Where a refused record stands: its line (from 1) and field; 0 and ""
    // when the refusal concerns the file as a whole.
    qint64 linha = 0;
    QString campo;
    int incluidos = 0;
    int alterados = 0;
    // Told after the summary: what could not be recorded once the cedentes
    // were stored (the date of the file, the activity row).
    QStringList alertas;
};

class clsCedente {
public:
    clsCedente();
    ~clsCedente();
    clsCedente(const clsCedente &) = delete;
    clsCedente &operator=(const clsCedente &) = delete;

    // Asked when the file's centralizer differs from the database's; true to go on.
    using Confirmacao = std::function<bool(const QString &pergunta)>;
    enum class Etapa { Conferencia, Gravacao };
    // Told every few hundred cedentes: the pass and how much of the file it has read (0-100).
    using Progresso = std::function<void(Etapa etapa, int percentual)>;

    // Imports one cedente file: a check pass that reads the file a line at a
    // time and stops at the first refused record, the date rules, the
    // centralizer question, then the write pass in one transaction, and last
    // the date of the file and the activity row. Database and file errors
    // other than a missing file are thrown (Erro); nothing is kept of a write
    // pass that fails.
    ResultadoImportacao Importa(const QString &strArqCedente, const Confirmacao &confirma,
                                const Progresso &progresso = {});

    // Code of the database's centralizer, or "" when there is none.
    QString BuscaCentralizador();
    // Whether a cedente code exists. An empty or blank code is first replaced,
    // for the caller too, by the current group's code.
    bool BuscaCedente(QString &strCodigo);
    // Writes the current group into tabCedente and tabParCedente. Runs inside
    // the caller's transaction; errors are thrown.
    bool Grava();

    // Record checks: "" when the line is valid, else the message of the first
    // rule that fails. A line of 240 characters loads its fields first.
    QString ValidaHeader(const QString &regHeaderArq);
    QString ValidaHLote(const QString &regHeaderLote);
    QString ValidaSegW(const QString &regSegW);
    QString ValidaTLote(const QString &regTraillerLote);
    QString ValidaTrailler(const QString &regTrailler);

    // Record type of the lot record or file trailer loaded last.
    const QString &Registro() const { return m_Registro; }
    // Fields of the group read last (lot header, segment W).
    QString TipoInscricao() const { return m_lote.valor(cedentes::HeaderLote().TipoInscricao); }
    QString NumInscricao() const { return m_lote.valor(cedentes::HeaderLote().NumInscricao); }
    QString codigo() const { return m_lote.valor(cedentes::HeaderLote().codigo); }
    QString Agencia() const { return m_lote.valor(cedentes::HeaderLote().Agencia); }
    QString Nome() const { return m_lote.valor(cedentes::HeaderLote().Nome); }
    QString NomeFantasia() const { return m_lote.valor(cedentes::HeaderLote().NomeFantasia); }
    QString DataGravacao() const { return m_lote.valor(cedentes::HeaderLote().DataGravacao); }
    QString Email() const { return m_segW.valor(cedentes::SegmentoW().Email); }
    QString Telefone() const { return m_segW.valor(cedentes::SegmentoW().Telefone); }
    QString Centralizador() const { return m_segW.valor(cedentes::SegmentoW().Centralizador); }
    QString Endereco() const { return m_segW.valor(cedentes::SegmentoW().Endereco); }
    QString Bairro() const { return m_segW.valor(cedentes::SegmentoW().Bairro); }
    QString Cidade() const { return m_segW.valor(cedentes::SegmentoW().Cidade); }
    QString UF() const { return m_segW.valor(cedentes::SegmentoW().UF); }
    QString CEP() const { return m_segW.valor(cedentes::SegmentoW().CEP); }
    QString Ambiente() const { return m_segW.valor(cedentes::SegmentoW().Ambiente); }
    QString Remessa() const { return m_segW.valor(cedentes::SegmentoW().Remessa); }
    QString Retorno() const { return m_segW.valor(cedentes::SegmentoW().Retorno); }
    QString Moeda() const { return m_segW.valor(cedentes::SegmentoW().Moeda); }

    // Fields of the file header.
    QString HRegistro() const { return m_header.valor(cedentes::HeaderArquivo().HRegistro); }
    QString HTipoInscricao() const { return m_header.valor(cedentes::HeaderArquivo().HTipoInscricao); }
    QString HNumInscricao() const { return m_header.valor(cedentes::HeaderArquivo().HNumInscricao); }
    QString HCodigo() const { return m_header.valor(cedentes::HeaderArquivo().HCodigo); }
    QString HAgencia() const { return m_header.valor(cedentes::HeaderArquivo().HAgencia); }
    QString HNome() const { return m_header.valor(cedentes::HeaderArquivo().HNome); }
    QString HDataGravacao() const { return m_header.valor(cedentes::HeaderArquivo().HDataGravacao); }

    // Counts of the file trailer.
    QString TQtdRegistros() const { return m_trailer.valor(cedentes::TraillerArquivo().TQtdRegistros); }
    QString TQtdLotes() const { return m_trailer.valor(cedentes::TraillerArquivo().TQtdLotes); }

    // Date (DDMMYYYY) of the last file imported completely, read from the
    // user's settings at each call; "01011900" when none was ever imported.
    QString DtUltimoArquivo() const;

private:
    struct Percurso;

    // False when the settings could not be written.
    bool setDtUltimoArquivo(const QString &data);

    // Loads a line of the right length into `destino` and runs the rules of
    // its layout in order: "" or the first failure's message (its field in
    // m_campoRecusado, the notice of the e-mail or date check in m_avisos).
    QString confere(registro::Registro &destino, const QString &linha,
                    const std::vector<cedentes::Verificacao> &regras);
    // One pass over the file; a refusal (or the outdated date) when it stops.
    std::optional<ResultadoImportacao> percorre(const QString &arquivo, bool grava, const Progresso &progresso,
                                                Percurso &percurso);

    bool ValidaUF(const QString &uf);
    bool ValidaCEPUF(const QString &uf, const QString &cep);
    bool ValidaPV(const QString &pv);
    cedentes::GravacaoArquivo &consultas();

    registro::Registro m_header;
    registro::Registro m_lote;
    registro::Registro m_segW;
    registro::Registro m_tLote;
    registro::Registro m_trailer;
    QString m_Registro;

    QString m_campoRecusado;
    QStringList m_avisos;
    // tabUF read once: the CEP ranges of each state.
    std::optional<QHash<QString, QList<QPair<qulonglong, qulonglong>>>> m_faixasUF;
    std::unique_ptr<cedentes::GravacaoArquivo> m_consultas;
};

} // namespace praxo
