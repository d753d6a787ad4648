#pragma once
// The statements on the special models' tables (and the titles they may be
// attached to). Table and column names come from the registry, never from input.
#include "comum/Dinheiro.h"
#include "dados/Base.h"
#include "modelos/ModelosBoleto.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QVariantMap>
#include <optional>

namespace praxo::modelos {

// A title that may receive a model's data: printed, neither remitted nor open at the bank.
struct TituloModelo {
    QString seuNumero;
    QString nomeSacado;
    QDate vencimento;
    Centavos valor;
    bool temDados = false; // it has a row in the model's first table
};

// One product line of an invoice, named by its row.
struct ProdutoModelo {
    qint64 rowid = 0;
    qint64 quantidade = 0;
    QString descricao;
    Centavos unitario;
    Centavos total;
};

class RepositorioModelos {
public:
    // The working cedente's titles of that model, by seu número (the payer
    // joined on cedente and payer code).
    QList<TituloModelo> titulos(qint64 cedente, const Modelo &modelo);
    // Whether the title is still one of that list: another workstation may
    // have remitted, printed again, changed or deleted it since the list was
    // read. Asked inside the transaction that writes the title's data.
    bool elegivel(qint64 cedente, const Modelo &modelo, const QString &seuNumero);
    // Deletes the rows of every model table whose title is gone (left by a
    // deletion of an older version, or by a save that raced one), so that no
    // new title of the same seu número takes them; gives how many went.
    // `base`: the main database's connection (another one for a base upgraded
    // before it is put in use, a restored copy).
    qint64 excluiSemTitulo(const QSqlDatabase &base = dados::base());

    bool existe(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero);
    std::optional<QSqlRecord> linha(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero);
    QList<QSqlRecord> linhas(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero);

    // Inserts the title's row or changes the columns given.
    void grava(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero, const QVariantMap &valores);
    void insere(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero, const QVariantMap &valores);
    // Sets one column in every row of the title.
    void atualiza(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero, const QString &coluna,
                  const QVariant &valor);
    void exclui(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero);

    // The invoice's product lines, in the order stored.
    QList<ProdutoModelo> produtos(qint64 cedente, const QString &seuNumero, const QString &numFatura);
    void insereProduto(qint64 cedente, const QString &seuNumero, const QString &numFatura, const ProdutoModelo &p);
    // Changes and deletes the one line of that row of that invoice; false when it is no longer there.
    bool alteraProduto(qint64 cedente, const QString &seuNumero, const ProdutoModelo &p);
    bool excluiProduto(qint64 cedente, const QString &seuNumero, qint64 rowid);
};

} // namespace praxo::modelos
