#pragma once
// The schema upgrade run at every start on the open databases.
#include <QString>
#include <QStringList>
#include <vector>

namespace praxo {

struct CampoAdicionado {
    QString tabela;
    QString coluna;
    QString tipo;      // SQLite column type
    QString preenche;  // statement run right after the column is added ("" for none)
};
// The 27 columns that older databases may lack, in the order they are added.
const std::vector<CampoAdicionado> &camposAdicionados();

bool ExisteTabela(const QString &tabela);
bool ExisteCampo(const QString &coluna, const QString &tabela);
// Creates TbSolBanco, TbMensagens or tabTmpExtrato; false for any other name.
bool CriaTabela(const QString &tabela);

// Code rows guaranteed at every start ("code" + "text" as one string).
const QStringList &linhasEntregaBloqueto();
const QStringList &linhasOcoRetorno();
const QStringList &linhasOcoRemessa();
const QStringList &linhasDescrAtiv();
const QStringList &linhasRejRetorno();

// Reloads tabUF from a CEP.DLL file; returns the number of valid records.
// tabUF changes only when at least one valid record was read.
int CarregaCep(const QString &arquivo);

// The whole upgrade; false after its error message was shown.
bool AtualizaBanco();

} // namespace praxo
