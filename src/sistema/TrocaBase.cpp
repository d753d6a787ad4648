#include "sistema/TrocaBase.h"

#include "dados/Base.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Temporarios.h"
#include "esquema/Esquema.h"
#include "sistema/Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

// What comes before the day in the name of a kept copy set aside:
// "/pasta/BDPRAXO-" of "/pasta/BDPRAXO.OLD".
QString antesDoDia(const QString &guarda)
{
    const QFileInfo info(guarda);
    return info.dir().filePath(info.completeBaseName() + u'-');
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

Desfecho<> ConfereTabelasBase(const QSqlDatabase &db)
{
    const auto recusado = [](const QString &motivo) { return Desfecho<>::recusado(motivo); };
    const std::optional<QStringList> presentes = dados::tabelas(db);
    if (!presentes)
        return recusado(QStringLiteral("O arquivo não é um banco de dados íntegro."));
    for (const esquema::Tabela &tab : esquema::tabelas()) {
        if (tab.base != esquema::Base::Banco || tab.versao != 0)
            continue;
        if (!presentes->contains(tab.nome, Qt::CaseInsensitive))
            return recusado(
                QStringLiteral("O arquivo não é um banco de dados deste sistema (falta a tabela %1).").arg(tab.nome));
        // The upgrade adds the columns of later versions; those of the first must be there.
        const QStringList colunas = dados::colunas(db, tab.nome).value_or(QStringList());
        for (const QString &coluna : esquema::ColunasNaVersao(tab, 0))
            if (!colunas.contains(coluna, Qt::CaseInsensitive))
                return recusado(
                    QStringLiteral("O arquivo não é um banco de dados deste sistema (falta a coluna %1 da tabela %2).")
                        .arg(coluna, tab.nome));
    }
    return Desfecho<>::feito();
}

Desfecho<> ConfereArquivoBase(const QSqlDatabase &db, const std::function<void()> &passo)
{
    if (dados::confereIntegridadePorPartes(db, passo))
        return Desfecho<>::recusado(QStringLiteral("O arquivo não é um banco de dados íntegro."));
    return ConfereTabelasBase(db);
}

Desfecho<> ConfereArquivoBase(const QString &arquivo, const std::function<void()> &passo)
{
    std::optional<dados::BaseAvulsa> aberta;
    try {
        aberta.emplace(arquivo, dados::BaseAvulsa::Modo::Leitura);
    } catch (const Erro &e) {
        // A file that opens but does not read as a database is a damaged one.
        if (dados::ArquivoDanificado(e.numero()))
            return Desfecho<>::recusado(QStringLiteral("O arquivo não é um banco de dados íntegro."));
        return Desfecho<>::recusado(QStringLiteral("O arquivo não pôde ser aberto como banco de dados."));
    }
    return ConfereArquivoBase(aberta->base(), passo);
}

Desfecho<> TrocaArquivoBase(const QString &atual, const dados::LeituraFixa &novo, dados::Exclusivo &exclusivo,
                            const QString &guarda, const dados::PassoCopia &passo, bool *escrito)
{
    if (escrito)
        *escrito = false;
    const auto falhou = [](const QString &texto) { return Desfecho<>::falhou(Erro(GravacaoArquivo, texto)); };
    const QString alterado =
        QStringLiteral("O banco de dados a restaurar foi alterado por outro programa depois de conferido: nada foi "
                       "substituído, e o banco de dados continua como estava.");
    // `passo` hears the bytes of the whole run (the kept copy, then the new
    // base); its reason to stop is told as it is.
    const qint64 guardar = guarda.isEmpty() ? 0 : exclusivo.tamanho();
    const qint64 todos = guardar + novo.tamanho();
    std::optional<QString> parada;
    const auto passoDesde = [&](qint64 antes) {
        return [&, antes](qint64 feitos, qint64) -> std::optional<QString> {
            if (passo)
                parada = passo(antes + feitos, todos);
            return parada;
        };
    };
    // The current base is kept under a temporary name, which takes the name
    // `guarda` once the run is done: a failed run leaves any earlier kept copy.
    const QString pastaGuarda = QFileInfo(guarda.isEmpty() ? atual : guarda).absolutePath();
    const ArquivoTemporario guardado = ArquivoTemporario::novo(pastaGuarda, QStringLiteral(".praxo-guarda-XXXXXX.tmp"));
    // The kept copy takes its name, its bytes on the disk first: a power cut
    // after the rename never leaves a name on a copy that is not whole. A kept
    // copy is never written over: an earlier one first steps aside under the
    // day it was kept ("BDPRAXO-20261130.OLD", "-2"...).
    const auto daNomeAoGuardado = [&]() -> bool {
        if (const QFileInfo anterior(guarda); anterior.isFile()) {
            QString nome;
            if (DaPrimeiroNomeLivre(
                    guarda,
                    [&](int n) {
                        return NomeDoDia(antesDoDia(guarda), anterior.lastModified().date(), n,
                                         u'.' + anterior.suffix());
                    },
                    &nome))
                return false;
        }
        return !DaNomeSemSobrescrever(guardado.caminho(), guarda);
    };
    if (!guarda.isEmpty()) {
        const QString naoGuardou =
            QStringLiteral("Não foi possível guardar o banco de dados atual como %1").arg(guarda);
        QFile vazio(guardado.caminho());
        if (!vazio.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return falhou(naoGuardou + QStringLiteral(": ") + MotivoFalhaGravacao(vazio) + u'.');
        vazio.close();
        bool cheio = false;
        if (const auto falha = exclusivo.copiaPara(guardado.caminho(), passoDesde(0), &cheio))
            return falhou(parada  ? *parada
                          : cheio ? naoGuardou + QStringLiteral(": o disco está cheio.")
                                  : naoGuardou + QStringLiteral(". ") + *falha);
    }
    // Read while it changes, the new base would be a mix: it is checked before
    // each step and once it has been read whole.
    if (!novo.intacta())
        return falhou(alterado);
    const auto passoNovo = passoDesde(guardar);
    bool cheio = false;
    const auto falha = exclusivo.recebe(
        novo,
        [&](qint64 feitos, qint64 total) -> std::optional<QString> {
            if (!novo.intacta())
                return alterado;
            return passoNovo(feitos, total);
        },
        &cheio);
    if (falha)
        return falhou(parada ? *parada : cheio ? FalhaDeGravacao(atual, QStringLiteral("o disco está cheio")) : *falha);
    if (!novo.intacta()) {
        // Changed during the last step, which wrote it: the kept base goes
        // back, under the same hold, and what that did is told.
        if (guarda.isEmpty()) {
            if (escrito)
                *escrito = true;
            return falhou(QStringLiteral("O banco de dados foi substituído, mas o arquivo copiado foi alterado por "
                                         "outro programa durante a cópia: o banco de dados pode ter ficado com partes "
                                         "de duas versões. Escolha a cópia novamente."));
        }
        // The kept copy goes back only as it was kept: of the size copied, and
        // unchanged while it is read.
        std::optional<QString> naoReposto;
        bool guardadoInteiro = false;
        try {
            dados::BaseAvulsa anterior(guardado.caminho(), dados::BaseAvulsa::Modo::Leitura);
            const dados::LeituraFixa fixa(anterior.base());
            guardadoInteiro = fixa.tamanho() == guardar && fixa.intacta();
            if (!guardadoInteiro) {
                naoReposto = QStringLiteral("a cópia guardada dele também foi alterada.");
            } else {
                naoReposto = exclusivo.recebe(fixa, {});
                if (!naoReposto && !fixa.intacta())
                    naoReposto = QStringLiteral("a cópia guardada dele foi alterada durante a reposição.");
            }
        } catch (const Erro &e) {
            naoReposto = motivo(e) + u'.';
        }
        if (!naoReposto)
            return falhou(QStringLiteral("O banco de dados a restaurar foi alterado por outro programa durante a "
                                         "cópia: o banco de dados anterior foi reposto, e nada foi substituído."));
        // The base holds what was copied: a kept base that is whole stays
        // under its name, never removed with the run's temporary files.
        if (escrito)
            *escrito = true;
        const QString onde =
            !guardadoInteiro ? QString()
            : daNomeAoGuardado()
                ? QStringLiteral("O banco de dados anterior está guardado como %1.").arg(guarda)
                : QStringLiteral("Nem o banco de dados anterior pôde ser guardado como %1.").arg(guarda);
        return falhou(QStringLiteral("O banco de dados a restaurar foi alterado por outro programa durante a cópia, "
                                     "e o banco de dados anterior não pôde ser reposto: %1 O banco de dados pode ter "
                                     "ficado com partes de duas versões.%2 Feche o sistema e restaure a cópia "
                                     "novamente.")
                          .arg(*naoReposto, onde.isEmpty() ? onde : u' ' + onde));
    }
    if (escrito)
        *escrito = true;
    exclusivo.solta();
    QList<Aviso> avisos;
    if (!guarda.isEmpty() && !daNomeAoGuardado())
        avisos << Aviso::exclamacao(
            QStringLiteral("O banco de dados anterior não pôde ser guardado como %1.").arg(guarda));
    return Desfecho<>::feito({}, avisos);
}

Desfecho<> ReabreSessaoNaBaseTrocada()
{
    QString naoAberto;
    try {
        sessao().reinicia({}, &naoAberto);
    } catch (const Erro &e) {
        // The users' database fails on its own: it is named, so that the
        // base just restored is not taken for the damaged file.
        if (!naoAberto.isEmpty() && !MesmoArquivo(naoAberto, sessao().caminhoBanco()))
            return Desfecho<>::falhou(Erro(
                GravacaoArquivo, QStringLiteral("O banco de dados foi substituído, mas o banco de dados de usuários e "
                                                "do registro de atividades %1 não pôde ser aberto em seguida: %2. "
                                                "Feche o sistema e inicie-o novamente.")
                                     .arg(QDir::toNativeSeparators(naoAberto), motivo(e))));
        return Desfecho<>::falhou(
            Erro(GravacaoArquivo, QStringLiteral("O banco de dados foi substituído, mas não pôde ser aberto em "
                                                 "seguida: %1. Feche o sistema e inicie-o novamente.")
                                      .arg(motivo(e))));
    }
    return Desfecho<>::feito();
}

bool MesmoArquivo(const QString &a, const QString &b)
{
    return canonico(a).compare(canonico(b), Qt::CaseInsensitive) == 0;
}

QString NomeDoDia(const QString &antes, const QDate &dia, int n, const QString &depois)
{
    return antes + dia.toString(QStringLiteral("yyyyMMdd")) + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) +
           depois;
}

bool EDoDia(const QString &caminho, const QString &antes, const QString &depois)
{
    const QFileInfo info(caminho);
    const QFileInfo prefixo(antes);
    const QString nome = info.fileName();
    const QString inicio = prefixo.fileName();
    static const QRegularExpression dia(QStringLiteral("^\\d{8}(-\\d+)?$"));
    return MesmoArquivo(info.absolutePath(), prefixo.absolutePath()) && nome.size() > inicio.size() + depois.size() &&
           nome.startsWith(inicio, Qt::CaseInsensitive) && nome.endsWith(depois, Qt::CaseInsensitive) &&
           dia.match(nome.mid(inicio.size(), nome.size() - inicio.size() - depois.size())).hasMatch();
}

QString NomeGuardado(const QString &caminhoBanco)
{
    return caminhoBanco.left(caminhoBanco.size() - 3) + QStringLiteral("OLD");
}

bool EBaseViva(const QString &caminho)
{
    const QString banco = sessao().caminhoBanco();
    QStringList vivos{CaminhoPrograma(QStringLiteral("BASE.MDB")), ArquivoEntregue(QStringLiteral("BASE.MDB"))};
    if (!banco.isEmpty())
        vivos << banco << QDir(QFileInfo(banco).absolutePath()).filePath(QStringLiteral("bdprincipal.mdb"))
              << NomeGuardado(banco);
    for (const QString &v : std::as_const(vivos))
        if (MesmoArquivo(v, caminho) || MesmoArquivo(v + QStringLiteral("-journal"), caminho))
            return true;
    // The copies kept under a day: an earlier kept base set aside, a damaged base.
    return (!banco.isEmpty() && EDoDia(caminho, antesDoDia(NomeGuardado(banco)), QStringLiteral(".OLD"))) ||
           EDoDia(caminho, CaminhoPrograma(QStringLiteral("bdpraxo")), QStringLiteral(".mdb"));
}

} // namespace praxo::sistema
