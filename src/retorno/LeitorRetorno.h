#pragma once
// The bank's return file read into typed records (retorno/RegistrosRetorno.h):
// its file header, then, lot by lot, the lot's cedente, the pairs of segments
// T and U of its titles and the lot's end, and last the end of the file. Each
// line is checked as it is read; the first fault stops the reading with a
// refusal that names the line and the field ("O arquivo não foi tratado e nada
// foi atualizado.\rLinha 3, valor pago: …"). Knows nothing of the database.
//
//     LeitorRetorno leitor(caminho);
//     const auto h = leitor.abre();                 // nullopt: leitor.recusa() says why
//     for (;;) {
//         const auto passo = leitor.proximo();      // nullopt: leitor.recusa()
//         if (!passo || std::holds_alternative<FimRetorno>(*passo)) break;
//         if (const auto *par = std::get_if<ParRetorno>(&*passo)) ... par->t, par->u
//     }
#include "comum/Dinheiro.h"
#include "registro/Registro.h"

#include <QDate>
#include <QString>
#include <optional>
#include <variant>

namespace praxo::retorno {

// The file header.
struct CabecalhoRetorno {
    QString agencia;
    QString cedente;
    QString tipoArquivo; // column 143: "5" a remittance the bank rejected; of a pre-check answer "3" processed
    QString dataBruta;   // DDMMYYYY as read
    QDate data;
    QString hora;   // HHMMSS as read
    QString numero; // the return number, six digits as read
    qint64 valorNumero = 0;
    bool preCritica = false; // "RET PRE": a pre-check answer
};

// A lot header: the lot's cedente.
struct LoteRetorno {
    QString cedente; // six digits as read
};

// A segment T, in either nosso-número layout.
struct SegmentoTRetorno {
    QString movimento;
    bool antigo = false;              // the earlier nosso-número layout
    QString nossoNumero;              // as titles keep it: 15 digits, or 18 and their check digit ("" when none)
    QString nossoNumeroBruto;         // as the payer-bank inclusion stores it
    QString nossoGrade;               // as the grid and the payer-bank log show it
    QString nossoLog;                 // as the log of a title not found shows it
    std::optional<int> carteiraBusca; // after the exchange 1 <-> 2; none: ignored in the search
    std::optional<int> emissor;
    int carteiraTitulo = 2; // carteira of a title included from the payer bank
    QString seuNumero;      // trimmed
    Centavos valor;
    Centavos tarifa;
    QString vencimentoBruto; // DDMMYYYY as read
    QString canal, forma, flot;
    qint64 bancoSacados = 0;
    bool fisica = true;
    QString inscricao; // digits without leading zeros
    QString nome;      // as read, 40 columns
    QString linha;     // the line as read
};

// A segment U.
struct SegmentoURetorno {
    Centavos pago, desconto, acrescimos, abatimento, creditado, iof;
    QDate ocorrencia, credito, debitoTarifa;
    QString codigoSacado; // the payer bank's code of the payer, trimmed ("" when it has none, or zeros)
    QString linha;        // the line as read

    // The occurrence date DDMMYYYY as read.
    QString ocorrenciaBruta() const;
};

// A title's pair: its segment T and the U that follows it (none when the next
// record is no U).
struct ParRetorno {
    SegmentoTRetorno t;
    std::optional<SegmentoURetorno> u;
};

// A lot trailer.
struct FimLoteRetorno {};
// The end of the file, its trailer read.
struct FimRetorno {};

using PassoRetorno = std::variant<LoteRetorno, ParRetorno, FimLoteRetorno, FimRetorno>;

class LeitorRetorno {
public:
    explicit LeitorRetorno(const QString &caminho);

    // Opens the file and reads its header; nullopt when refused.
    std::optional<CabecalhoRetorno> abre();
    // The next step of a normal return; nullopt when refused. Records that the
    // return does not read (other segments, other record types) are passed
    // over, a pair still waiting for its U.
    std::optional<PassoRetorno> proximo();
    // Of a pre-check answer, after the header: the first rejection code, on
    // the third line (a segment W; nullopt when there is none); false when refused.
    bool rejeicao(std::optional<QString> &codigo);

    // Why the file was refused, as the clerk reads it.
    const QString &recusa() const { return m_recusa; }
    // Progress: bytes consumed and the size of the file.
    qint64 lidos() const { return m_leitor.lidos(); }
    qint64 tamanho() const { return m_leitor.tamanho(); }
    // The line number of the last line read.
    qint64 numero() const { return m_leitor.numero(); }

private:
    bool recusa(const QString &mensagem);
    bool recusa(const registro::Falha &f);
    // The next line, checked for its length and its place; false at the end
    // of the file (m_fim) or when refused.
    bool linha();
    // The current line split by `layout` and checked.
    std::optional<registro::Registro> registro(const registro::Layout &layout);
    std::optional<SegmentoTRetorno> segmentoT();
    std::optional<SegmentoURetorno> segmentoU();

    registro::LeitorArquivo m_leitor;
    QString m_recusa;
    bool m_lote = false;       // a lot is open
    bool m_fimArquivo = false; // the file trailer was read
    bool m_fim = false;        // the end of the file was reached
};

} // namespace praxo::retorno
