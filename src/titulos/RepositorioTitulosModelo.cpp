#include "titulos/RepositorioTitulosModelo.h"

#include "dados/Colunas.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QSqlQuery>

namespace praxo::titulos {

namespace {

// A statement on one model table, the titles and their payers: "{tabela}"
// stands for the model table's name, every other name in braces is one of the
// three tables or a column it declares.
QString comando(const modelos::TabelaModelo &tabela, QStringView modelo)
{
    return dados::Sql(modelo.toString().replace(QStringLiteral("{tabela}"), u'{' + tabela.tabela() + u'}'), tabela,
                      ColunasTitulo(), sacados::ColunasSacado());
}

// The titles a model's page lists: the cedente's, of that model, printed,
// neither remitted nor open at the bank.
const QString kElegiveis =
    dados::Sql(u"t.{lcedeSeqCedente} = ? AND t.{modelo} = ? AND IFNULL(t.{btituFlagImp}, 0) <> 0 "
               u"AND IFNULL(t.{btituFlagRem}, 0) = 0 AND IFNULL(t.{btituFlagRet}, 0) = 0",
               ColunasTitulo());
// The list, with the model's mark (%1) and kElegiveis (%2) put in.
const QString kTitulosDoModelo =
    dados::Sql(u"SELECT t.{stituNumDoc}, s.{ssacaNome}, t.{ttituDtVcto}, t.{dtituValDoc}, %1 AS temDados "
               u"FROM {tabTitulos} t JOIN {tabSacado} s ON s.{lcedeSeqCedente} = t.{lcedeSeqCedente} "
               u"AND s.{ssacaCodSacado} = t.{ssacaCodSacado} WHERE %2 ORDER BY t.{stituNumDoc}",
               ColunasTitulo(), sacados::ColunasSacado());
const QString kElegivel = dados::Sql(u"SELECT 1 FROM {tabTitulos} t WHERE ", ColunasTitulo()) + kElegiveis +
                          dados::Sql(u" AND t.{stituNumDoc} = ?", ColunasTitulo());
const QString kSeuNumero = ColunasTitulo().nome(u"stituNumDoc"), kDtVencimento = ColunasTitulo().nome(u"ttituDtVcto"),
              kValor = ColunasTitulo().nome(u"dtituValDoc"), kNomeSacado = sacados::ColunasSacado().nome(u"ssacaNome");

} // namespace

QList<modelos::TituloModelo> TitulosDoModelo(SeqCedente cedente, const modelos::Modelo &modelo)
{
    const QString marca =
        modelo.tabelas.isEmpty()
            ? QStringLiteral("0")
            : comando(*modelo.tabelas.first(), u"EXISTS (SELECT 1 FROM {tabela} m WHERE m.{CodCedente} = "
                                               u"t.{lcedeSeqCedente} AND m.{SeuNumero} = t.{stituNumDoc})");
    QSqlQuery q =
        dados::exec(dados::base(), kTitulosDoModelo.arg(marca, kElegiveis), {dados::grava(cedente), modelo.codigo});
    QList<modelos::TituloModelo> l;
    while (q.next()) {
        // As stored but for the trailing blanks, which the keys ignore; leading blanks count.
        QString seu = dados::texto(q.value(kSeuNumero));
        while (seu.endsWith(u' '))
            seu.chop(1);
        l.append({seu, dados::texto(q.value(kNomeSacado)), dados::data(q.value(kDtVencimento)),
                  dados::centavos(q.value(kValor)), q.value(QStringLiteral("temDados")).toInt() != 0});
    }
    return l;
}

bool ElegivelAoModelo(SeqCedente cedente, const modelos::Modelo &modelo, const QString &seuNumero)
{
    return dados::existe(dados::base(), kElegivel, {dados::grava(cedente), modelo.codigo, seuNumero});
}

qint64 ExcluiModelosSemTitulo(const QSqlDatabase &base)
{
    qint64 excluidas = 0;
    // The model's column on the left: its trailing blanks do not count (COLLATE RTRIM).
    for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
        excluidas +=
            dados::exec(base, comando(*tabela, u"DELETE FROM {tabela} WHERE NOT EXISTS (SELECT 1 FROM "
                                               u"{tabTitulos} t WHERE {tabela}.{CodCedente} = "
                                               u"t.{lcedeSeqCedente} AND {tabela}.{SeuNumero} = t.{stituNumDoc})"))
                .numRowsAffected();
    return excluidas;
}

} // namespace praxo::titulos
