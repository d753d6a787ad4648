#pragma once
// One cedente record of the bank's cedente file, with the file's header and
// trailer values, and the import of a whole file into tabCedente and
// tabParCedente. The import shows nothing: it hands its outcome back to the
// window that started it, a question included (the window asks it and runs the
// import again with the answer).
#include "cedentes/ArquivoCedente.h"
#include "cedentes/RepositorioCedentes.h"
#include "comum/Recusa.h"
#include "registro/Registro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace praxo::cedentes {

struct Verificacao; // one rule of a record check
class GravacaoArquivo;

// How an import ended.
struct ResultadoImportacao {
    enum class Situacao {
        Importado,     // mensagem: the counts of included and altered cedentes
        Recusado,      // mensagem: the refusal; nothing was stored
        Desatualizado, // mensagem: the file is not later than the last one imported
        NaoEncontrado, // mensagem: "Arquivo não encontrado."
        Pergunta,      // pergunta: to ask before anything is written; run again with its answer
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
    // Situacao::Pergunta: the question (kPerguntaCentralizador); a file has no
    // field to put the focus on.
    std::optional<Pergunta<QString>> pergunta;
    // Told after the summary: what could not be recorded once the cedentes
    // were stored (the date of the file, the activity row).
    QStringList alertas;
};

// Asked when the file's centralizer differs from the database's: Yes imports the
// file, No leaves everything as it was.
inline const QString kPerguntaCentralizador = QStringLiteral(
    "Cedente Centralizador do arquivo é diferente do Cedente Centralizador do sistema, deseja continuar?");

// One group of the file as the checks accepted it: the cedente's columns and
// what its parameters take from the file.
struct CedenteDoArquivo {
    cedentes::Cedente cedente;
    qint64 ultRemessa = 0;
    qint64 ultRetorno = 0;
    bool producao = false; // environment "P"
    QString moeda;
};

class clsCedente {
public:
    clsCedente();
    ~clsCedente();
    clsCedente(const clsCedente &) = delete;
    clsCedente &operator=(const clsCedente &) = delete;

    enum class Etapa { Conferencia, Gravacao };
    // Told every few hundred cedentes: the pass and how much of the file it has read (0-100).
    using Progresso = std::function<void(Etapa etapa, int percentual)>;

    // Imports one cedente file: a check pass that reads the file a line at a
    // time and stops at the first refused record, the date rules (`hoje` is
    // today), the centralizer question, then the write pass in one
    // transaction, and last the date of the file and the activity row. The
    // question comes back unanswered (Situacao::Pergunta) with nothing written
    // and no transaction open; the caller asks it and runs the import again with
    // `respostas`. In the write transaction the centralizer is read again: a
    // question the change makes due comes back the same way. Database and file
    // errors other than a missing file are thrown (Erro); nothing is kept of a
    // write pass that fails.
    ResultadoImportacao Importa(const QString &strArqCedente, const QDate &hoje, const Respostas &respostas,
                                const Progresso &progresso = {});

    // Record checks: "" when the line is valid, else the message of the first
    // rule that fails. A line of 240 characters loads its fields first. A date
    // may not be 240 months before `hoje`; the file's own date not after it.
    QString ValidaHeader(const QString &regHeaderArq, const QDate &hoje);
    QString ValidaHLote(const QString &regHeaderLote, const QDate &hoje);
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

    // The group read last (lot header and segment W) as typed values.
    CedenteDoArquivo LeGrupo() const;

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
    QString confere(registro::Registro &destino, const QString &linha, const std::vector<cedentes::Verificacao> &regras,
                    const QDate &hoje);
    // One pass over the file; a refusal (or the outdated date) when it stops.
    std::optional<ResultadoImportacao> percorre(const QString &arquivo, bool grava, const QDate &hoje,
                                                const Progresso &progresso, Percurso &percurso);
    // The centralizer question: nullopt when it is not due or was answered Yes,
    // else the question to ask or, answered No, the outcome Desistiu.
    std::optional<ResultadoImportacao> confirmaCentralizador(const Respostas &respostas);
    // Writes one group into tabCedente and tabParCedente (inside the caller's
    // transaction); true when the cedente was there already.
    bool Grava(const CedenteDoArquivo &grupo);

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

} // namespace praxo::cedentes
