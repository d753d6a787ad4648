#pragma once
// The requests of a cedente: every statement on tabSolicita and on the detail
// rows of the payer-bank requests (TbSolBanco).
//
//     RepositorioSolicitacoes repo(seqCedente);
//     const QString chave = repo.grava(ficha);   // a ficha the rules passed
//     repo.percorre([&](const SolicitacaoGravada &s) { ... });
#include "comum/Dinheiro.h"
#include "dados/Colunas.h"
#include "solicitacoes/Solicitacoes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace praxo::solicitacoes {

// A row of tabSolicita: what the list shows and what each type stores.
struct LinhaSolicita {
    SolicitacaoGravada gravada;
    SeqCedente cedente;
    int numLote = 0;
    QDate dataIni, dataFin;
    std::optional<QString> nossoNum; // the return's number, the first nosso número, a detail row's key
    bool entregaRelatorio = false;   // pre-printed forms and statements: to the cedente
    std::optional<int> qtdBloq = 0;  // pre-printed forms: Null when no quantity was typed
};

// The detail row of a payer-bank request (TbSolBanco).
struct LinhaSolBanco {
    QString codSeq;
    int codBanco = 0;
    bool registro = false;
    Centavos valor;
    bool aceite = false;
    QDate vencimento;
    QString ajuste;
    int diaEmissao = 0;
    QString especie;
    bool endosso = false;
    bool devolver = false; // Instrucao: 1 return after the term, 0 protest after it
    int prazo = 0;
    Centavos juros;
    std::array<Centavos, 3> valDesc, percDesc; // percentages in hundredths, stored as amounts
    std::array<int, 3> prazoDesc{};
    Centavos valMulta;
    int prazoMulta = 0;
    Centavos percMulta;
    bool flagRem = false;
    QString entrega; // "1" post, "2" branch, "3" e-mail
};

// The columns of tabSolicita and TbSolBanco, declared once (dados/Colunas.h).
const dados::Colunas<LinhaSolicita> &ColunasSolicita();
const dados::Colunas<LinhaSolBanco> &ColunasSolBanco();

class RepositorioSolicitacoes {
public:
    // The requests of cedente `cedente` (a window gives the working cedente's).
    explicit RepositorioSolicitacoes(SeqCedente cedente);

    // Stores the request (and for 06/07 its detail row) in one transaction and
    // returns its CodSeqCed. Throws Erro on a value that cannot be stored (a
    // ficha the rules did not pass).
    QString grava(const FichaSolicitacao &f);
    // The cedente's requests, by request code, each handed to `solicitacao` as
    // it is read, on the engine itself (a list can be long); `solicitacao`
    // opens no window. The requests handed.
    qsizetype percorre(const std::function<void(const SolicitacaoGravada &)> &solicitacao) const;
    // Deletes the request and its detail row; false when no request had that key.
    bool exclui(const QString &codSeqCed);

    // tabParCedente.SpaceTpCart of the cedente: nullopt without a parameter row,
    // 0 for a row without value.
    std::optional<int> tipoCarteira() const;
    // "code - description" of tabFormaData and tabEspTitulo, as stored.
    QStringList formasData() const;
    QStringList especies() const;

    // The key of a payer-bank detail row: "DDMMYYYY.HHMMSS" of the moment, the
    // next free second when that one is taken.
    static QString proximoCodSeq(const QDateTime &momento);

private:
    SeqCedente m_cedente;
};

} // namespace praxo::solicitacoes
