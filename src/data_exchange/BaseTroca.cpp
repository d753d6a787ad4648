/*
 * Decides whether a path may receive the exchange file, and builds the reader's version messages
 * from the schema's exchange version.
 */
#include "data_exchange/BaseTroca.h"

#include "shared/Banco.h"
#include "shell/Esquema.h"
#include "shell/TrocaBanco.h"

#include <QFileInfo>
#include <QSqlDatabase>

namespace praxo::troca {

std::optional<QString> RecusaDestino(const QString &destino)
{
    // A destination is refused when EBancoVivo holds for it, or when it names the same file as the
    // kBanco or kPrincipal connection. Connections are looked up without being opened, and an
    // empty database name never matches.
    bool vivo = EBancoVivo(destino);
    for (const QString &conexao : {db::kBanco, db::kPrincipal})
        if (!vivo && QSqlDatabase::contains(conexao)) {
            const QString nome = QSqlDatabase::database(conexao, false).databaseName();
            vivo = !nome.isEmpty() && MesmoArquivo(nome, destino);
        }
    if (vivo)
        return QStringLiteral("O arquivo %1 é um banco de dados em uso pelo sistema e não pode ser o destino da "
                              "exportação. Escolha outro nome.")
            .arg(QFileInfo(destino).fileName());
    return std::nullopt;
}

QString MsgVersaoAnterior()
{
    return QStringLiteral("Arquivo de versão anterior a versão esperada ") + esquema::VersaoBaseTroca() +
           QStringLiteral(".");
}

QString MsgVersaoDiferente(const QString &versaoArquivo)
{
    return QStringLiteral("Versão da importação diferente da versão da esperada.\nVersão Esperada  :") +
           esquema::VersaoBaseTroca() + QStringLiteral("\nVersão do arquivo:") + versaoArquivo;
}

} // namespace praxo::troca
