#pragma once
// The special models' tables, declared once (dados/Colunas.h), and every
// statement on them but those that read the titles: the special-models
// window, the consortium pages, the remittance's Y records and the deletion of
// titles all read and write them here. The titles a model's page lists, their
// eligibility and the cleaning of rows whose title is gone read the titles'
// table, and live with it (titulos/RepositorioTitulosModelo.h). Each table begins with the key
// CodCedente (the cedente's number) and SeuNumero (the title's seu número,
// trailing blanks not significant); a row carries its other columns by name,
// for the boxes and the Y records that fill and read them are declared by
// column name too (modelos/CamposModelos.cpp, modelos/ModelosBoleto.cpp).
#include "comum/Dinheiro.h"
#include "dados/Base.h"
#include "dados/Colunas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>

namespace praxo::dados {
class Comando;
class Preparada;
} // namespace praxo::dados

namespace praxo::modelos {

struct Modelo;

// A row of a model table: its key and the other columns by name. A write
// writes only the columns `valores` holds; a read gives every declared column.
struct LinhaModelo {
    SeqCedente cedente;
    QString seuNumero;
    QVariantMap valores;

    // The value of a column (invalid for a column the row does not hold).
    QVariant valor(const QString &coluna) const { return valores.value(coluna); }
};

// A model table: its name, its columns in the stored order with their SQL
// definitions (the schema makes it from them) and the reading of its rows.
using TabelaModelo = dados::Colunas<LinhaModelo>;

const TabelaModelo &ColunasCondominio();
const TabelaModelo &ColunasNota();     // tabNFSimilar: the invoice and the invoice-like document
const TabelaModelo &ColunasProdutos(); // tabCompNFSimilar: the invoice's product lines
const TabelaModelo &ColunasSeguros();
const TabelaModelo &ColunasCarencias();     // tabCarencia: the insurance's waiting periods
const TabelaModelo &ColunasBeneficiarios(); // tabBebeficiario: the insurance's beneficiaries
const TabelaModelo &ColunasEscolas();
const TabelaModelo &ColunasImobiliaria();
const TabelaModelo &ColunasConsorcio(int tabela); // tabConsorcio1 .. tabConsorcio5

// The table's columns after the key, in the stored order.
QStringList ColunasDeDados(const TabelaModelo &tabela);

// Every model table, once each, in the order declared.
const QList<const TabelaModelo *> &TabelasModelo();
// The table of that name (case ignored); nullptr for none.
const TabelaModelo *TabelaDoNome(QStringView nome);

// A title that may receive a model's data: printed, neither remitted nor open
// at the bank (listed by titulos::TitulosDoModelo).
struct TituloModelo {
    QString seuNumero;
    QString nomeSacado;
    QDate vencimento;
    Centavos valor;
    bool temDados = false; // it has a row in the model's first table
};

// One product line of an invoice, named by its row (0: a line not yet stored).
struct ProdutoModelo {
    qint64 rowid = 0;
    qint64 quantidade = 0;
    QString descricao;
    Centavos unitario;
    Centavos total;
};

class RepositorioModelos {
public:
    RepositorioModelos();
    ~RepositorioModelos();
    RepositorioModelos(const RepositorioModelos &) = delete;
    RepositorioModelos &operator=(const RepositorioModelos &) = delete;

    // Deletes the rows of every model table of the cedente's titles whose seu
    // número `seuNumeros` selects ("= ?", or "IN (SELECT ...)" on the titles):
    // `valores` binds the cedente, then the values of `seuNumeros`.
    void excluiDosTitulos(const QString &seuNumeros, const QVariantList &valores);
    // Whether some model table holds a row under the title's key (one
    // statement on the engine itself, prepared once per repository: every
    // title inserted asks it).
    bool temLinhasDoTitulo(SeqCedente cedente, const QString &seuNumero);

    bool existe(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero);
    // The title's first row (in the order stored), or every row.
    std::optional<LinhaModelo> linha(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero);
    QList<LinhaModelo> linhas(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero);

    // Changes the columns given in the title's row, or inserts the row when it
    // has none, with `naInclusao` besides (columns no box fills). No transaction of its own.
    void grava(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero, const QVariantMap &valores,
               const QVariantMap &naInclusao = {});
    void insere(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero, const QVariantMap &valores);
    // Sets one column in every row of the title.
    void atualiza(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero, const QString &coluna,
                  const QVariant &valor);
    // Deletes the title's rows; true when there was one.
    bool exclui(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero);

    // The invoice's product lines, in the order stored.
    QList<ProdutoModelo> produtos(SeqCedente cedente, const QString &seuNumero, const QString &numFatura);
    void insereProduto(SeqCedente cedente, const QString &seuNumero, const QString &numFatura, const ProdutoModelo &p);
    // Changes and deletes the one line of that row of that invoice; false when it is no longer there.
    bool alteraProduto(SeqCedente cedente, const QString &seuNumero, const ProdutoModelo &p);
    bool excluiProduto(SeqCedente cedente, const QString &seuNumero, qint64 rowid);

    // What the remittance reads of a title, with statements prepared once per
    // repository (the run asks for every title of a model):
    // the first row's values of `colunas`, in their order (nullopt without a row);
    std::optional<QVariantList> valores(const TabelaModelo &tabela, const QStringList &colunas, SeqCedente cedente,
                                        const QString &seuNumero);
    // the values of `colunas` of every row of the title, in the order stored
    // (the invoice's product lines, the insurance's beneficiaries), as stored:
    // the Y record's fields judge them;
    QList<QVariantList> valoresDasLinhas(const TabelaModelo &tabela, const QStringList &colunas, SeqCedente cedente,
                                         const QString &seuNumero);
    // the insurance's waiting periods, in the order stored.
    QStringList carencias(SeqCedente cedente, const QString &seuNumero);

private:
    dados::Preparada &preparada(const QString &sql);

    std::map<QString, std::unique_ptr<dados::Preparada>> m_preparadas;
    std::unique_ptr<dados::Comando> m_temLinhas; // temLinhasDoTitulo: once per title inserted
};

} // namespace praxo::modelos
