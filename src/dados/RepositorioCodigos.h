#pragma once
// Every statement on the code tables of the main database: the fixed tables
// (read whole; dados/TabelasCodigo.h serves them from memory), the
// payment-place line and the boleto messages the clerks keep. Their tables are
// declared here (dados/Colunas.h).
#include "dados/Colunas.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::dados {

// A row of a code table as stored (the code with its blanks, if any).
struct Codigo {
    QString codigo;
    QString descricao;
    bool operator==(const Codigo &) const = default;
};

// The fixed code tables, written only by the schema and its upgrade.
enum class TabelaFixa {
    Especie,    // tabEspTitulo
    Moeda,      // tabMoeda
    Entrega,    // tabEntregaBloqueto
    FormaData,  // tabFormaData
    OcoRemessa, // TabOcoRemessa
    OcoRetorno, // TabOcoRetorno
    RejRetorno, // TabRejRetorno
};
constexpr int kTabelasFixas = int(TabelaFixa::RejRetorno) + 1;

// The columns of a fixed table, declared once: the code, then its description.
const Colunas<Codigo> &ColunasTabela(TabelaFixa tabela);

// A line of the boleto messages (TbMensagens).
struct Mensagem {
    QString texto; // Mensagem
    QString tipo;  // Tipo
};
const Colunas<Mensagem> &ColunasMensagens();

// The payment-place line (tabLocalPgto).
struct LocalPagamento {
    QString linha; // locPagemamento
};
const Colunas<LocalPagamento> &ColunasLocalPagamento();

// Every row of a fixed table, in stored order.
QList<Codigo> LeTabela(TabelaFixa tabela);

// The payment-place line as stored (nullopt when there is none).
std::optional<QString> LinhaLocalPagamento();
// Replaces the payment-place line by `texto`, in one transaction (inside the
// caller's, if any).
void TrocaLocalPagamento(const QString &texto);

// The message lines of a type, in the order they were written.
QStringList Mensagens(const QString &tipo);
// Every message line, by type (without blanks, in capitals), in written order.
QHash<QString, QStringList> TodasMensagens();
// Replaces the lines of a type, in one transaction (inside the caller's, if
// any): on failure the type keeps its earlier lines.
void TrocaMensagens(const QString &tipo, const QStringList &linhas);

} // namespace praxo::dados
