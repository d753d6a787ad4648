#pragma once
// What the return run reads and writes: the cedentes named by the file, their
// last return number, the titles a pair of T and U lines names and their
// update, the payers and titles the bank issued through a payer bank, and the
// stored lines of the return (tabRetorno). Every statement of the run's loop
// is prepared once, when the repository is made.
#include "comum/SelecaoArquivos.h"
#include "dados/Base.h"
#include "dados/Colunas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace praxo::retorno {

// A cedente named by a return file, as the run needs it (read through the
// cedente repository).
struct CedenteRetorno {
    SeqCedente seq;
    QString nome; // scedeNome
    bool temParametros = false;
    qint64 ultimoRetorno = 0; // lpaceUltNumRet
};

// The cedente of a file header (its code and agency) or of a lot header (its
// code alone: `agencia` null); nullopt when none is registered.
std::optional<CedenteRetorno> CedentePorCodigo(const QString &codigo, const QString &agencia = QString());

// A title named by a return line.
struct TituloRetorno {
    qint64 rowid = 0;
    QString seuNumero;          // stituNumDoc
    QString codRet;             // stituCodRet
    Centavos valor;             // dtituValDoc
    QDate vencimento;           // ttituDtVcto (null when empty)
    bool semVencimento = false; // ttituDtVcto Null or ""
    // The flags a return sets, as the title holds them already (whole numbers
    // 1 and 0): btituFlagImp 1 and btituFlagRem 0; btituFlagRet 1.
    bool impressoSemRemessa = false;
    bool comRetorno = false;
};

// What segment T sets on a title.
struct AtualizacaoT {
    Centavos valor;
    QString codigo;             // the movement code
    QString nossoNumero;        // "" keeps the title's own
    std::optional<int> emissor; // issuer digit; nullopt keeps the title's own
    bool liquidacao = false;    // "06": the open flag and the issuer digit stay
    // The title holds these flags' values already (TituloRetorno): they are
    // not set again, and the indexes over them are left untouched.
    bool impressoSemRemessa = false;
    bool comRetorno = false;
};

// What segment U sets on a title; the liquidation part only after a "06".
struct AtualizacaoU {
    Centavos pago, desconto, acrescimos, abatimento, creditado, iof;
    QDate ocorrencia;
    bool liquidacao = false;
    Centavos tarifa;
    QString canal, forma, flot;
    QDate credito; // null: the title keeps its own
    QDate debitoTarifa;
    // The title has no due date (Null or ""): a liquidation gives it the credit
    // date. Otherwise the due date is not in the statement at all, so that
    // its index is left alone.
    bool semVencimento = false;
};

// A payer of the payer bank as the return names it.
struct SacadoRetorno {
    QString codigo;
    bool fisica = true;
    QString cpfCnpj; // digits
    QString nome;
};

// A stored line of a processed return (tabRetorno).
struct LinhaGuardada {
    SeqCedente seqCedente;     // lcedeSeqCedente: the lot's cedente
    QString numero;            // sretoNumRetorno: six digits
    qint64 ordem = 0;          // lretoOrdem
    qint64 par = 0;            // lretoPar: the lretoOrdem of the pair's T line
    QString linha;             // sretoDetalhe
    QString dataRet;           // tretoDataRet: the run's date, ISO
    QString horaRet;           // tretoHoraRet: "HH:MM:SS"
    QString dtMov;             // tretoDtMov: the file's date, ISO
    SeqCedente cedenteArquivo; // lretoCedenteArquivo: the cedente of the file header
};
// The columns of tabRetorno, declared once (dados/Colunas.h).
const dados::Colunas<LinhaGuardada> &ColunasRetorno();

// A cedente's stored returns without reading its lines: a WITH clause naming
// {retornosGuardados}, one row per number, run (date and time) and file date of
// the cedente's stored lines, with those columns' names and lcedeSeqCedente,
// the cedente bound first. Each row is found from the one before through
// ixRetoTratamento (a few entries a run that stored lines, however many lines
// it stored); a value of the key that is Null is a stored return of its own, as
// GROUP BY would make it. The declaration names the clause for dados::Sql.
const dados::Colunas<LinhaGuardada> &ColunasRetornosGuardados();
const QString &ComRetornosGuardados();
// The condition that joins a stored line `t` to its stored return `g` (of the
// clause above): the lines a row of it stands for, through ixRetoTratamento.
const QString &LinhasDoRetornoGuardado();

class RepositorioRetorno {
public:
    RepositorioRetorno();
    ~RepositorioRetorno();

    // Stored lines of return `numero` of the file header's cedente (a number
    // processed again); another cedente's return of the same number keeps its own.
    void apagaLinhas(const QString &numero, SeqCedente cedenteArquivo);
    qint64 ultimaOrdem();
    // Stores a segment T line, or a T line and its U line, in the order given:
    // they wait to be inserted a hundred at a time (the index entries of lines
    // that follow each other are then written together), concluiLinhas()
    // stores the last ones. Nothing reads the table in between.
    void guardaLinhas(const LinhaGuardada &t, const LinhaGuardada *u = nullptr);
    void concluiLinhas();

    // The title by its nosso número within the cedente, with its issuer digit
    // and carteira when given; the first two matches.
    QList<TituloRetorno> titulosPorNossoNumero(SeqCedente seq, const QString &nossoNumero, std::optional<int> emissor,
                                               std::optional<int> carteira);
    std::optional<TituloRetorno> tituloPorSeuNumero(SeqCedente seq, const QString &seuNumero);
    // What a pair sets on its title, in one statement: the T's part, the U's
    // part or both (a liquidation's U only after a liquidation's T).
    void atualiza(qint64 rowid, const std::optional<AtualizacaoT> &t, const std::optional<AtualizacaoU> &u);

    std::optional<SacadoRetorno> sacado(SeqCedente seq, const QString &codigo);
    // A payer of that CPF/CNPJ and person type whose name is not `nome`.
    std::optional<SacadoRetorno> sacadoOutroNome(SeqCedente seq, const QString &cpfCnpj, bool fisica,
                                                 const QString &nome);
    // A payer of that CPF/CNPJ and person type with that very name.
    std::optional<SacadoRetorno> sacadoMesmoNome(SeqCedente seq, const QString &cpfCnpj, bool fisica,
                                                 const QString &nome);
    void incluiSacado(SeqCedente seq, const SacadoRetorno &s);
    void renomeiaSacado(SeqCedente seq, const QString &codigo, const QString &nome);
    // The next free "BcoSac" code of the cedente: "BcoSac" and nine digits, one
    // above the greatest such code (BcoSac000000001 for the first).
    QString proximoCodigoBcoSac(SeqCedente seq);

private:
    QList<TituloRetorno> titulos(dados::Comando &c);

    dados::Comando m_guarda;
    std::unique_ptr<dados::Comando> m_guardaLote;
    QList<LinhaGuardada> m_linhas; // the stored lines waiting
    dados::Comando m_porNossoNumero;
    dados::Comando m_porNossoNumeroCarteira;
    dados::Comando m_porSeuNumero;
    // Where the title queries give each column, found once.
    struct ColunasTitulo {
        int rowid = 0, seuNumero = 0, codRet = 0, valor = 0, vencimento = 0, flagImp = 0, flagRem = 0, flagRet = 0;
    } m_colunasTitulo;
    std::map<int, std::unique_ptr<dados::Comando>> m_atualizacoes; // by what they set
};

// The descriptions of the occurrence codes (tabOcoRetorno), by code.
QHash<QString, QString> DescricoesOcorrencia();
// The description of a pre-check rejection code (TabRejRetorno); nullopt when unknown.
std::optional<QString> DescricaoRejeicao(const QString &codigo);

// The cedente's stored returns that the selection finds, by ascending number,
// then date and time of the run.
QList<ArquivoGuardado> RetornosGuardados(SeqCedente seqCedente, const SelecaoArquivos &s);
// Deletes the stored lines of the cedente's return of that run date and number.
void ExcluiRetornoGuardado(SeqCedente seqCedente, const QDate &data, qint64 numero);

} // namespace praxo::retorno
