#include "sistema/TrocaBase.h"

#include "dados/Base.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "esquema/Esquema.h"
#include "sistema/Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace praxo::sistema {

namespace {

// The path with its links resolved; for a file not there (yet), its folder's.
QString canonico(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString c = info.canonicalFilePath();
    if (!c.isEmpty())
        return c;
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? info.absoluteFilePath() : QDir(pasta).filePath(info.fileName());
}

// The kept file: a second name of the same file where the folder allows it
// (instant, whatever the size), else a copy.
bool guardaArquivo(const QString &atual, const QString &guarda)
{
    QFile::remove(guarda);
    if (::link(QFile::encodeName(atual).constData(), QFile::encodeName(guarda).constData()) == 0)
        return true;
    return QFile::copy(atual, guarda);
}

// Why a database could not be opened, as a clause of a sentence.
QString motivo(const Erro &e)
{
    QString texto = dados::MotivoDoBanco(e.numero(), e.descricao());
    while (texto.endsWith(u'.'))
        texto.chop(1);
    return texto;
}

} // namespace

Desfecho<> ConfereArquivoBase(const QString &arquivo, const std::function<void()> &passo)
{
    const auto recusado = [](const QString &motivo) { return Desfecho<>::recusado(motivo); };
    std::optional<dados::BaseAvulsa> aberta;
    try {
        aberta.emplace(arquivo, dados::BaseAvulsa::Modo::Leitura);
    } catch (const Erro &e) {
        // A file that opens but does not read as a database is a damaged one.
        if (dados::ArquivoDanificado(e.numero()))
            return recusado(QStringLiteral("O arquivo não é um banco de dados íntegro."));
        return recusado(QStringLiteral("O arquivo não pôde ser aberto como banco de dados."));
    }
    const QSqlDatabase base = aberta->base();
    if (dados::confereIntegridadePorPartes(base, passo))
        return recusado(QStringLiteral("O arquivo não é um banco de dados íntegro."));
    const QStringList presentes = dados::tabelas(base).value_or(QStringList());
    for (const esquema::Tabela &tab : esquema::tabelas()) {
        if (tab.base != esquema::Base::Banco || tab.versao != 0)
            continue;
        if (!presentes.contains(tab.nome, Qt::CaseInsensitive))
            return recusado(
                QStringLiteral("O arquivo não é um banco de dados deste sistema (falta a tabela %1).").arg(tab.nome));
        // The upgrade adds the columns of later versions; those of the first must be there.
        const QStringList colunas = dados::colunas(base, tab.nome).value_or(QStringList());
        for (const QString &coluna : esquema::ColunasNaVersao(tab, 0))
            if (!colunas.contains(coluna, Qt::CaseInsensitive))
                return recusado(
                    QStringLiteral("O arquivo não é um banco de dados deste sistema (falta a coluna %1 da tabela %2).")
                        .arg(coluna, tab.nome));
    }
    return Desfecho<>::feito();
}

Desfecho<> TrocaArquivoBase(const QString &atual, const QString &novo, const QString &guarda,
                            dados::Exclusivo *exclusivo)
{
    const auto falhou = [](const QString &texto) { return Desfecho<>::falhou(Erro(GravacaoArquivo, texto)); };
    const bool havia = QFileInfo::exists(atual);
    if (havia && !guardaArquivo(atual, guarda)) {
        const qint64 livre = EspacoLivre(QFileInfo(guarda).absolutePath());
        return falhou(
            livre >= 0 && livre < QFileInfo(atual).size()
                ? QStringLiteral("Não foi possível guardar o banco de dados atual como %1: o disco está cheio.")
                      .arg(guarda)
                : QStringLiteral("Não foi possível guardar o banco de dados atual como %1.").arg(guarda));
    }
    QString falhaTroca;
    try {
        sessao().reinicia([&] {
            // rename(2) puts the new file in place at once: the path never names
            // a missing or half-written file.
            if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(atual).constData()) != 0)
                falhaTroca = QStringLiteral("Não foi possível substituir o banco de dados %1.").arg(atual);
            else
                QFile::setPermissions(atual, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The path names the new file now: the hold on the old one is no longer needed.
            if (exclusivo)
                exclusivo->solta();
        });
    } catch (const Erro &e) {
        if (!falhaTroca.isEmpty())
            return falhou(falhaTroca);
        const QString naoAbriu = QStringLiteral("O banco de dados novo não pôde ser aberto: %1.").arg(motivo(e));
        if (!havia)
            return falhou(naoAbriu);
        // The new file was in place and does not open: the kept one takes its
        // name back, in one rename (no room on the disk needed), else as a copy.
        const bool devolvido =
            std::rename(QFile::encodeName(guarda).constData(), QFile::encodeName(atual).constData()) == 0 ||
            (QFile::remove(atual) && QFile::copy(guarda, atual));
        if (!devolvido)
            return falhou(naoAbriu +
                          QStringLiteral(" O banco de dados anterior não pôde voltar ao seu lugar: ele está guardado "
                                         "como %1. Feche o sistema e contacte a central de atendimento TALVO.")
                              .arg(QDir::toNativeSeparators(guarda)));
        try {
            sessao().reinicia();
        } catch (const Erro &reaberto) {
            return falhou(naoAbriu + QStringLiteral(" O banco de dados anterior voltou ao seu lugar, mas não pôde ser "
                                                    "aberto: %1. Feche o sistema e inicie-o novamente.")
                                         .arg(motivo(reaberto)));
        }
        return falhou(naoAbriu + QStringLiteral(" O banco de dados anterior voltou ao seu lugar e continua em uso."));
    }
    if (!falhaTroca.isEmpty())
        return falhou(falhaTroca);
    return Desfecho<>::feito();
}

bool MesmoArquivo(const QString &a, const QString &b)
{
    return canonico(a).compare(canonico(b), Qt::CaseInsensitive) == 0;
}

bool EBaseViva(const QString &caminho)
{
    const QString banco = sessao().caminhoBanco();
    QStringList vivos{CaminhoPrograma(QStringLiteral("BASE.MDB")), ArquivoEntregue(QStringLiteral("BASE.MDB"))};
    if (!banco.isEmpty())
        vivos << banco << QDir(QFileInfo(banco).absolutePath()).filePath(QStringLiteral("bdprincipal.mdb"));
    for (const QString &v : vivos)
        if (MesmoArquivo(v, caminho))
            return true;
    return false;
}

} // namespace praxo::sistema
