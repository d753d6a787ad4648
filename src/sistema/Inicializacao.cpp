#include "sistema/Inicializacao.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Temporarios.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "dados/CopiaBase.h"
#include "esquema/AtualizaBase.h"
#include "impressao/Disque0800.h"
#include "sistema/Sessao.h"
#include "sistema/TrocaBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace praxo::sistema {

namespace {

std::unique_ptr<QLockFile> &trava()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString caminhoTrava()
{
    // One instance per installation: the lock is named after the program folder.
    const QByteArray chave =
        QCryptographicHash::hash(QDir(PastaPrograma()).absolutePath().toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .left(12);
    return QDir::temp().filePath(QStringLiteral("PRAXOCli-%1.lock").arg(QString::fromLatin1(chave)));
}

using D = Desfecho<Feito, PassoInicio>;

} // namespace

bool Inicializacao::adquireInstanciaUnica()
{
    auto lock = std::make_unique<QLockFile>(caminhoTrava());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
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
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}

bool Inicializacao::GravaBancoBin(const QString &caminhoBanco, QString *falha)
{
    QSaveFile f(CaminhoPrograma(QStringLiteral("Banco.bin")));
    if (f.open(QIODevice::WriteOnly) && GravaBytes(f, caminhoBanco.toUtf8() + "\r\n") && f.commit())
        return true;
    if (falha)
        *falha = FalhaDeGravacao(f);
    return false;
}

Desfecho<Feito, PassoInicio> Inicializacao::executa(const Respostas &respostas)
{
    if (!m_instanciaUnica) {
        if (!adquireInstanciaUnica())
            return D::recusado(kMsgOutraInstancia, PassoInicio::Nenhum, Icone::Exclamacao);
        m_instanciaUnica = true;
    }
    // What a backup or restore killed midway left under temporary names.
    RemoveTemporariosDeixados();
    // Banco.bin: the first line names the main database.
    const std::optional<QString> caminho = LeBancoBin();
    if (!caminho)
        return D::recusado(QString(), PassoInicio::Configuracao);
    sessao().defineCaminhoBanco(*caminho);
    if (!QFileInfo(*caminho).isFile()) {
        const QString pergunta = PerguntaBancoNaoEncontrado(*caminho);
        const std::optional<bool> sim = respostas.resposta(pergunta);
        if (!sim)
            return D::perguntando(Pergunta<PassoInicio>{pergunta, PassoInicio::Nenhum, QString()});
        if (!*sim)
            return D::recusado(kMsgSeraFinalizado, PassoInicio::Nenhum, Icone::Exclamacao);
        EsqueceBancoBin();
        return D::recusado(QString(), PassoInicio::Configuracao);
    }
    try {
        AbreConexoes(*caminho);
    } catch (const Erro &e) {
        if (dados::ArquivoDanificado(e.numero())) {
            dados::fecha(dados::kBase);
            return D::recusado(kMsgBancoCorrompido, PassoInicio::CopiaValida, Icone::Exclamacao);
        }
        return D::falhou(e);
    }
    const Desfecho<> atualizacao = esquema::AtualizaBase();
    // A base another workstation kept past the wait is no fault: it is told as any lock is.
    if (const Erro *falha = atualizacao.falha())
        return D::recusado(esquema::TextoFalhaAtualizacao(*falha), PassoInicio::Nenhum,
                           dados::BaseOcupada(falha->numero()) ? Icone::Exclamacao : Icone::Critico);

    impressao::CarregaDisque0800();
    sessao().defineParametrosPendentes(false);
    return D::feito({}, atualizacao.avisos());
}

void Inicializacao::AbreConexoes(const QString &caminhoBanco)
{
    const QString pastaBanco = QFileInfo(caminhoBanco).absolutePath();
    dados::abre(dados::kPrincipal, QDir(pastaBanco).filePath(QStringLiteral("bdprincipal.mdb")));
    dados::abre(dados::kBase, caminhoBanco);
    // A file damaged past its first page opens and fails only when a damaged
    // page is read: its structure is checked before any use (a check whose
    // cost does not grow with the base).
    dados::confereEstrutura(dados::base());
}

bool Inicializacao::EsqueceBancoBin() { return QFile::remove(CaminhoPrograma(QStringLiteral("Banco.bin"))); }

namespace {

// A delivered database copied into the program folder under `nome`, readable by
// its owner only; nothing when the folder has one or nothing was delivered.
bool copiaBaseEntregue(const QString &entregue, const QString &nome)
{
    const QString destino = CaminhoPrograma(nome);
    if (QFileInfo::exists(destino))
        return true;
    const QString origem = ArquivoEntregue(entregue);
    if (!QFileInfo(origem).isFile())
        return true;
    if (!QFile::copy(origem, destino))
        return false;
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

Desfecho<> Inicializacao::PreparaBaseNova()
{
    // The program folder may be the clerk's own (an installed program): the
    // users' database comes there too, beside the main one.
    if (copiaBaseEntregue(QStringLiteral("BASE.MDB"), QStringLiteral("BDPRAXO.MDB")) &&
        copiaBaseEntregue(QStringLiteral("bdprincipal.mdb"), QStringLiteral("bdprincipal.mdb")))
        return Desfecho<>::feito();
    return Desfecho<>::falhou(Erro(comum::PermissaoNegada, QStringLiteral("Não foi possível copiar BASE.MDB.")));
}

Desfecho<> Inicializacao::ConcluiConfiguracao(const QString &escolhido)
{
    if (QString falha; !GravaBancoBin(escolhido, &falha))
        return Desfecho<>::falhou(
            Erro(comum::GravacaoArquivo, falha + QStringLiteral(" A configuração não foi concluída.")));
    return Desfecho<>::feito({}, {Aviso::informacao(kMsgConfiguracaoConcluida)});
}

DialogoArquivo Inicializacao::DialogoConfiguracao()
{
    DialogoArquivo d;
    d.pastaInicial = PastaPrograma();
    d.filtro = QStringLiteral("Banco de Dados (BDPRAXO.mdb)|BDPRAXO.mdb|Todos os bancos (*.mdb)|*.mdb");
    return d;
}

DialogoArquivo Inicializacao::DialogoCopiaValida()
{
    DialogoArquivo d;
    d.pastaInicial = PastaPrograma();
    d.extensaoPadrao = QStringLiteral("MDB");
    d.filtro = QStringLiteral("Banco de Dados (BDPRAXO.MDB) |*.MDB");
    d.arquivoDeveExistir = true;
    return d;
}

Desfecho<> Inicializacao::SubstituiBanco(const QString &atual, const QString &escolhido)
{
    const auto recusado = [](const QString &mensagem) { return Desfecho<>::recusado(mensagem); };
    if (QFileInfo(escolhido).suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0)
        return recusado(kMsgExtensaoInvalida);
    if (QFileInfo(escolhido).absoluteFilePath().compare(QFileInfo(atual).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return recusado(kMsgBancoAtual);
    const Erro naoSubstituido(comum::PermissaoNegada, QStringLiteral("Não foi possível substituir o banco de dados."));
    // The good copy comes beside the database first and is checked there, in
    // the read its content is then taken from.
    const ArquivoTemporario temporario =
        ArquivoTemporario::novo(QFileInfo(atual).absolutePath(), QStringLiteral(".praxo-substitui-XXXXXX.tmp"));
    if (!QFile::copy(escolhido, temporario.caminho()))
        return Desfecho<>::falhou(naoSubstituido);
    // The damaged file is kept under a dated name, as it is.
    const QString copia =
        CaminhoPrograma(QStringLiteral("bdpraxo%1.mdb").arg(Hoje().toString(QStringLiteral("yyyyMMdd"))));
    try {
        dados::BaseAvulsa nova(temporario.caminho(), dados::BaseAvulsa::Modo::Leitura);
        const dados::LeituraFixa fixa(nova.base());
        if (!ConfereArquivoBase(nova.base()).foiFeito())
            return recusado(kMsgCopiaInvalida);
        QFile::remove(copia);
        if (QFileInfo::exists(atual) && !QFile::copy(atual, copia))
            return Desfecho<>::falhou(naoSubstituido);
        // The damaged file is written over in place, as a restore does: a
        // file that is no database SQLite can lock is first made an empty
        // one in place, so that no workstation is ever left on another file.
        std::optional<dados::Exclusivo> viva(std::in_place, atual, kEsperaSubstituicaoMs);
        if (!viva->tomado()) {
            if (QFileInfo::exists(atual) && !dados::ArquivoDanificado(viva->erro()))
                return Desfecho<>::falhou(naoSubstituido);
            viva.reset();
            if (dados::EsvaziaNoLugar(atual, kEsperaSubstituicaoMs))
                return Desfecho<>::falhou(naoSubstituido);
            viva.emplace(atual, kEsperaSubstituicaoMs);
            if (!viva->tomado())
                return Desfecho<>::falhou(naoSubstituido);
        }
        if (!TrocaArquivoBase(atual, fixa, *viva, QString()).foiFeito())
            return Desfecho<>::falhou(naoSubstituido);
    } catch (const Erro &) {
        return recusado(kMsgCopiaInvalida);
    }
    return Desfecho<>::feito({}, {Aviso::exclamacao(kMsgReiniciar)});
}

} // namespace praxo::sistema
