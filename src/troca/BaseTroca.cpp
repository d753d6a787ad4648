#include "troca/BaseTroca.h"

#include "comum/Sistema.h"
#include "dados/Base.h"
#include "sistema/TrocaBase.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace praxo::troca {

Desfecho<> RecusaDestino(const QString &destino)
{
    bool vivo = sistema::EBaseViva(destino);
    for (const QString &conexao : {dados::kBase, dados::kPrincipal})
        if (!vivo && QSqlDatabase::contains(conexao)) {
            const QString nome = QSqlDatabase::database(conexao, false).databaseName();
            vivo = !nome.isEmpty() && sistema::MesmoArquivo(nome, destino);
        }
    if (vivo)
        return Desfecho<>::recusado(QStringLiteral("O arquivo %1 é um banco de dados em uso pelo sistema e não pode "
                                                   "ser o destino da exportação. Escolha outro nome.")
                                        .arg(QFileInfo(destino).fileName()),
                                    SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<>::feito();
}

QString SacadosETitulos(qint64 sacados, qint64 titulos)
{
    const auto quantos = [](qint64 n, const char *um, const char *varios) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
    };
    return QStringLiteral("%1 e %2").arg(quantos(sacados, "sacado", "sacados"), quantos(titulos, "título", "títulos"));
}

QString NomeEPasta(const QString &caminho)
{
    const QFileInfo info(caminho);
    return QStringLiteral("%1 (pasta %2)").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

QString VersaoBaseTroca()
{
    return QString::number(VersaoMaior()) + QString::number(VersaoMenor()) + QString::number(VersaoRevisao());
}

QString MsgVersaoAnterior()
{
    return QStringLiteral("Arquivo de versão anterior a versão esperada ") + VersaoBaseTroca() + QStringLiteral(".");
}

QString MsgVersaoDiferente(const QString &versaoArquivo)
{
    return QStringLiteral("Versão da importação diferente da versão da esperada.\nVersão Esperada  :") +
           VersaoBaseTroca() + QStringLiteral("\nVersão do arquivo:") + versaoArquivo;
}

} // namespace praxo::troca
