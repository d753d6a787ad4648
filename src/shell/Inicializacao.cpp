/*
 * Drives program start-up. It takes a per-installation lock, reads Banco.bin for the main database
 * path and opens both connections with an integrity check. It then runs the schema upgrade and
 * loads the phone and site texts printed on boletos. A missing configuration is signalled by
 * throwing RotaConfiguracao, which leads to the file chooser. A damaged main database leads to
 * replacing it from a backup. Both of these routes call FinalizaPrograma even when they succeed,
 * so the new setup is used at the next start.
 */
#include "shell/Inicializacao.h"

#include "shared/AppState.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/FileDialog.h"
#include "shared/MsgBox.h"
#include "shared/Sistema.h"
#include "shared/Cp1252.h"
#include "shared/Texto.h"
#include "shell/AtualizaBanco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace praxo {

namespace {

// The function-local static keeps the lock held until liberaInstanciaUnica resets it or the
// program exits.
std::unique_ptr<QLockFile> &trava()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString caminhoTrava()
{
    // One instance per installation: the lock is named after the program folder.
    const QByteArray chave = QCryptographicHash::hash(QDir(PastaPrograma()).absolutePath().toUtf8(),
                                                      QCryptographicHash::Md5).toHex().left(12);
    return QDir::temp().filePath(QStringLiteral("PRAXOCli-%1.lock").arg(QString::fromLatin1(chave)));
}

// An entry of the program folder by name without regard to case ("" when none).
QString arquivoNaPasta(const QString &nome)
{
    const QDir pasta(PastaPrograma());
    // Hidden and system files are listed too, so a hidden DISQUE0800.DAT is still found.
    for (const QString &e : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(e);
    return {};
}

struct RotaConfiguracao {}; // Banco.bin missing, or another database to be chosen

} // namespace

bool Inicializacao::adquireInstanciaUnica()
{
    auto lock = std::make_unique<QLockFile>(caminhoTrava());
    // A stale time of 0 keeps the lock from being judged stale by its age, and tryLock(0) returns
    // at once instead of waiting.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    // Only a lock actually taken replaces the stored one.
    trava() = std::move(lock);
    return true;
}

void Inicializacao::liberaInstanciaUnica() { trava().reset(); }

std::optional<QString> Inicializacao::LeBancoBin()
{
    QFile bin(CaminhoPrograma(QStringLiteral("Banco.bin")));
    if (!bin.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line counts; it is decoded whole, so that a UTF-8
    // character is never cut.
    QString linha = DecodificaUtf8OuCp1252(bin.readLine());
    // Trailing CR and LF are both stripped, so CRLF and LF files give the bare path; an empty file
    // gives an empty string, not nullopt.
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}

bool Inicializacao::GravaBancoBin(const QString &caminhoBanco)
{
    // QSaveFile writes to a temporary file and replaces Banco.bin only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(CaminhoPrograma(QStringLiteral("Banco.bin")));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(caminhoBanco.toUtf8() + "\r\n");
    return f.commit();
}

void Inicializacao::executa()
{
    AppState &a = app();
    if (!adquireInstanciaUnica()) {
        MsgExclamacao(QStringLiteral("Aplicativo já está sendo executado."));
        FinalizaPrograma();
    }
    try {
        // Banco.bin: the first line names the main database.
        const std::optional<QString> caminho = LeBancoBin();
        // A missing or unopenable Banco.bin goes straight to the configuration route.
        if (!caminho)
            throw RotaConfiguracao{};
        a.gCaminhoBanco = *caminho;

        if (!QFileInfo(a.gCaminhoBanco).isFile()) {
            if (!MsgSimNao(QStringLiteral("O banco de dados não foi encontrado no caminho especificado:\r\n%1\r\n\r\n"
                                          "Deseja definir outro arquivo de banco de dados?")
                               .arg(a.gCaminhoBanco))) {
                MsgExclamacao(QStringLiteral("O sistema será finalizado."));
                FinalizaPrograma();
            }
            // Banco.bin is deleted before the chooser opens, so an interrupted choice leads to the
            // configuration route again at the next start.
            QFile::remove(CaminhoPrograma(QStringLiteral("Banco.bin")));
            throw RotaConfiguracao{};
        }
        abreConexoes();
    } catch (const RotaConfiguracao &) {
        // rotaConfiguracao calls FinalizaPrograma on every path, so the upgrade below follows only
        // a successful abreConexoes.
        rotaConfiguracao();
    } catch (const Erro &e) {
        TrataErro(e);
        FinalizaPrograma();
    }

    if (!AtualizaBanco())
        FinalizaPrograma();

    leDisque0800();
    // Cleared only after the upgrade and DISQUE0800.DAT have both been handled.
    a.gParametrosPendentes = false;
}

void Inicializacao::abreConexoes()
{
    // bdprincipal.mdb is taken from the folder that holds the main database named in Banco.bin.
    const QString pastaBanco = QFileInfo(app().gCaminhoBanco).absolutePath();
    db::abre(db::kPrincipal, QDir(pastaBanco).filePath(QStringLiteral("bdprincipal.mdb")));
    try {
        db::abre(db::kBanco, app().gCaminhoBanco);
        // A file damaged past its first page opens and fails only when a
        // damaged page is read: the whole file is checked before any use.
        db::confereIntegridade(db::banco());
    } catch (const Erro &e) {
        // Only damage to the main database file leads to the restore route; the connection is
        // closed first so the file can be copied and replaced. Other errors, and any failure
        // opening bdprincipal.mdb, propagate to executa.
        if (db::ArquivoDanificado(e.numero())) {
            db::fecha(db::kBanco);
            rotaBancoCorrompido();
        }
        throw;
    }
}

void Inicializacao::rotaConfiguracao()
{
    const QString bdpraxo = CaminhoPrograma(QStringLiteral("BDPRAXO.MDB"));
    // A fresh BDPRAXO.MDB is copied from BASE.MDB only when none exists, so an existing database
    // is never overwritten; without BASE.MDB the chooser still opens.
    if (!QFileInfo::exists(bdpraxo)) {
        const QString base = CaminhoPrograma(QStringLiteral("BASE.MDB"));
        if (QFileInfo(base).isFile()) {
            if (!QFile::copy(base, bdpraxo)) {
                TrataErro(erros::PermissaoNegada, QStringLiteral("Não foi possível copiar BASE.MDB."));
                FinalizaPrograma();
            }
            QFile::setPermissions(bdpraxo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    DialogoArquivo d;
    d.pastaInicial = PastaPrograma();
    d.filtro = QStringLiteral("Banco de Dados (BDPRAXO.mdb)|BDPRAXO.mdb|Todos os bancos (*.mdb)|*.mdb");
    const QString escolhido = EscolheArquivo(d);
    // A blank choice, as from a cancelled dialog, ends the program without writing Banco.bin.
    if (escolhido.trimmed().isEmpty())
        FinalizaPrograma();
    if (!GravaBancoBin(escolhido)) {
        TrataErro(erros::PermissaoNegada, QStringLiteral("Não foi possível gravar Banco.bin."));
        FinalizaPrograma();
    }
    MsgInfo(QStringLiteral("Configuração concluída. O sistema será finalizado."));
    FinalizaPrograma();
}

void Inicializacao::rotaBancoCorrompido()
{
    const QString atual = app().gCaminhoBanco;
    MsgExclamacao(QStringLiteral("O banco de dados do sistema está corrompido, favor selecionar o último backup válido."));
    DialogoArquivo d;
    d.pastaInicial = PastaPrograma();
    d.extensaoPadrao = QStringLiteral("MDB");
    d.filtro = QStringLiteral("Banco de Dados (BDPRAXO.MDB) |*.MDB");
    d.arquivoDeveExistir = true;
    const QString escolhido = EscolheArquivo(d);
    if (escolhido.trimmed().isEmpty())
        FinalizaPrograma();
    // The suffix is compared without case, so "backup.mdb" and "BACKUP.MDB" both pass.
    if (QFileInfo(escolhido).suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0) {
        MsgExclamacao(QStringLiteral("Extensão do arquivo inválida."));
        FinalizaPrograma();
    }
    // The damaged file itself cannot be chosen; paths are compared absolute and without case.
    if (QFileInfo(escolhido).absoluteFilePath().compare(QFileInfo(atual).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        MsgExclamacao(QStringLiteral("O banco de dados não pode ser o atual."));
        FinalizaPrograma();
    }
    const QString copia = CaminhoPrograma(QStringLiteral("bdpraxo%1.mdb").arg(Hoje().toString(QStringLiteral("yyyyMMdd"))));
    // An earlier copy made the same day is removed first, because QFile::copy does not overwrite.
    QFile::remove(copia);
    // The damaged file is kept under a dated name before the good one replaces it.
    const QString temporario = atual + QStringLiteral(".novo");
    QFile::remove(temporario);
    // The backup is copied beside the current file as ".novo" and renamed into place only after
    // the current file was removed; the chain stops at the first step that fails.
    if (!QFile::copy(atual, copia) || !QFile::copy(escolhido, temporario)
        || !QFile::remove(atual) || !QFile::rename(temporario, atual)) {
        TrataErro(erros::PermissaoNegada, QStringLiteral("Não foi possível substituir o banco de dados."));
        FinalizaPrograma();
    }
    QFile::setPermissions(atual, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    MsgExclamacao(QStringLiteral("O sistema deve ser reiniciado."));
    FinalizaPrograma();
}

void Inicializacao::leDisque0800()
{
    AppState &a = app();
    // Defaults are set first, so a missing or unreadable file keeps all three, and a file of one
    // line replaces only the central phone.
    a.gFoneCentral = kFoneCentralPadrao;
    a.gFoneOuvidoria = kFoneOuvidoriaPadrao;
    a.gSiteBanco = kSiteBancoPadrao;
    const QString arquivo = arquivoNaPasta(QStringLiteral("DISQUE0800.DAT"));
    QStringList linhas;
    if (arquivo.isEmpty() || !cp1252::leLinhas(arquivo, linhas))
        return;
    if (linhas.size() > 0) a.gFoneCentral = linhas[0];
    if (linhas.size() > 1) a.gFoneOuvidoria = linhas[1];
    if (linhas.size() > 2) a.gSiteBanco = linhas[2];
}

} // namespace praxo
