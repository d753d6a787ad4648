/*
 * Reads the titles the consortium window lists and writes a title's rows in the five consortium
 * tables through the models' repository. The statements are built once, at static initialisation,
 * by dados::Sql from the columns of titles, payers and tabConsorcio1. The list query and the
 * eligibility check share one WHERE text, so a title checked before a write meets the same
 * conditions as a listed one. Every row access goes through ChaveSeuNumero.
 */
#include "consorcio/RepositorioConsorcio.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "modelos/RepositorioModelos.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QStringList>

namespace praxo::consorcio {

namespace {

QSqlDatabase base() { return dados::base(); }

// Columns a new row receives besides the page's boxes.
QVariantMap SomenteNaInclusao(int tabela)
{
    // Only tabConsorcio1 gets an insert-only column: BensNDistr starts at 0.
    if (tabela == 1)
        return {{modelos::ColunasConsorcio(1).nome(u"BensNDistr"), qint64(0)}};
    return {};
}

} // namespace

// leftJustified with truncate both pads and cuts. "123" becomes "123" followed by 12 blanks, and a
// 20-character number keeps its first 15.
QString ChaveSeuNumero(const QString &seuNumero) { return seuNumero.leftJustified(15, u' ', true); }

QString LinhaDaLista(const TituloConsorcio &t)
{
    // A title without a due date keeps the column's width with ten blanks, so the value and the
    // SIM/NÃO column stay aligned in the fixed-pitch list.
    const QString vencimento =
        t.vencimento.isValid() ? t.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, u' ');
    return ChaveSeuNumero(t.seuNumero) + u' ' + t.nomeSacado.leftJustified(17, u' ', true) + u' ' + vencimento + u' ' +
           FormataValor(t.valor).rightJustified(18) + u' ' +
           (t.temDados ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
}

namespace {

// A statement, or a piece of one, on the titles (t), their payers (s) and the
// consortium's first table (c).
QString comando(QStringView modelo)
{
    return dados::Sql(modelo, titulos::ColunasTitulo(), sacados::ColunasSacado(), modelos::ColunasConsorcio(1));
}

// The titles of the list: of the cedente and the model, printed, neither remitted nor open at the bank.
const QString kTitulosElegiveis =
    comando(u"t.{lcedeSeqCedente} = ? AND t.{modelo} = ? AND coalesce(t.{btituFlagImp}, 0) <> 0 "
            u"AND coalesce(t.{btituFlagRem}, 0) = 0 AND coalesce(t.{btituFlagRet}, 0) = 0");
// The two ? of kTitulosElegiveis come first, then the seu número, which is the order elegivel
// binds them in.
const QString kElegivel =
    comando(u"SELECT 1 FROM {tabTitulos} t WHERE ") + kTitulosElegiveis + comando(u" AND t.{stituNumDoc} = ?");
// Whether the title has its data: a row of the consortium's first table.
const QString kTitulosDaLista =
    comando(u"SELECT DISTINCT t.{stituNumDoc} AS seu, s.{ssacaNome} AS nome, t.{ttituDtVcto} AS vcto, "
            u"t.{dtituValDoc} AS valor, EXISTS (SELECT 1 FROM {tabConsorcio1} c "
            u"WHERE c.{CodCedente} = t.{lcedeSeqCedente} AND c.{SeuNumero} = t.{stituNumDoc}) AS dados "
            u"FROM {tabTitulos} t JOIN {tabSacado} s ON s.{lcedeSeqCedente} = t.{lcedeSeqCedente} "
            u"AND s.{ssacaCodSacado} = t.{ssacaCodSacado} WHERE ") +
    kTitulosElegiveis + comando(u" ORDER BY s.{ssacaNome} COLLATE ALFABETICA, t.{stituNumDoc}");

} // namespace

bool RepositorioConsorcio::elegivel(SeqCedente seq, const QString &seuNumero) const
{
    return dados::existe(base(), kElegivel, {dados::grava(seq), ModeloConsorcio().codigo, seuNumero});
}

QList<TituloConsorcio> RepositorioConsorcio::titulos(SeqCedente seq) const
{
    // The bound values fill the two ? of kTitulosElegiveis: the cedente, then the consortium
    // model's code.
    QSqlQuery q = dados::exec(base(), kTitulosDaLista, {dados::grava(seq), ModeloConsorcio().codigo});
    QList<TituloConsorcio> l;
    while (q.next()) {
        TituloConsorcio t;
        t.seuNumero = dados::texto(q.value(QStringLiteral("seu")));
        t.nomeSacado = dados::texto(q.value(QStringLiteral("nome")));
        t.vencimento = dados::data(q.value(QStringLiteral("vcto")));
        t.valor = dados::centavos(q.value(QStringLiteral("valor")));
        t.temDados = dados::sim(q.value(QStringLiteral("dados")));
        l << t;
    }
    return l;
}

std::optional<modelos::LinhaModelo> RepositorioConsorcio::linha(int tabela, SeqCedente seq,
                                                                const QString &seuNumero) const
{
    // The key is padded here, so a caller may pass the seu número padded or not; an already padded
    // 15-character key stays the same.
    return modelos::RepositorioModelos().linha(modelos::ColunasConsorcio(tabela), seq, ChaveSeuNumero(seuNumero));
}

void RepositorioConsorcio::grava(SeqCedente seq, const QString &seuNumero, const LinhaTabela &linha) const
{
    QVariantMap valores;
    // The pairs become a map keyed by column. A column repeated in the row keeps its last value.
    for (const auto &[coluna, valor] : linha.valores)
        valores.insert(coluna, valor);
    modelos::RepositorioModelos().grava(modelos::ColunasConsorcio(linha.tabela), seq, ChaveSeuNumero(seuNumero),
                                        valores, SomenteNaInclusao(linha.tabela));
}

bool RepositorioConsorcio::exclui(int tabela, SeqCedente seq, const QString &seuNumero) const
{
    return modelos::RepositorioModelos().exclui(modelos::ColunasConsorcio(tabela), seq, ChaveSeuNumero(seuNumero));
}

} // namespace praxo::consorcio
