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
#include "sistema/MarcaSubstituicao.h"
#include "sistema/Sessao.h"
#include "sistema/TrocaBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <utility>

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

// The start's waits for another workstation, told to the window side: each
// pause as it comes, and once a step that waited is over, that the wait is.
class EsperasDaPartida {
public:
    explicit EsperasDaPartida(const Inicializacao::AoEsperar &aoEsperar) : m_aoEsperar(aoEsperar)
    {
        if (m_aoEsperar)
            m_aviso.emplace([this](const QString &arquivo) {
                m_esperando = true;
                m_aoEsperar(arquivo);
            });
    }
    ~EsperasDaPartida()
    {
        m_aviso.reset();
        passoConcluido();
    }
    EsperasDaPartida(const EsperasDaPartida &) = delete;
    EsperasDaPartida &operator=(const EsperasDaPartida &) = delete;

    void passoConcluido()
    {
        if (std::exchange(m_esperando, false))
            m_aoEsperar(QString());
    }

private:
    const Inicializacao::AoEsperar &m_aoEsperar;
    std::optional<dados::AvisoDeEspera> m_aviso;
    bool m_esperando = false;
};

} // namespace

Inicializacao::Inicializacao(AoEsperar aoEsperar) : m_aoEsperar(std::move(aoEsperar)) {}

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
    // The users' database first: its own damage is told as such, and only the
    // main database's (the file Banco.bin names) leads to a copy written over it.
    // Opening and reading a database may wait for another workstation's lock:
    // the window says so meanwhile.
    EsperasDaPartida esperas(m_aoEsperar);
    try {
        AbrePrincipal(*caminho);
    } catch (const Erro &e) {
        dados::fecha(dados::kPrincipal);
        return PrincipalNaoAberto(e, *caminho);
    }
    esperas.passoConcluido();
    try {
        AbreBase(*caminho);
    } catch (const Erro &e) {
        dados::fecha(dados::kBase);
        return BaseNaoAberta(e, *caminho);
    }
    esperas.passoConcluido();
    const Desfecho<> atualizacao = esquema::AtualizaBase();
    esperas.passoConcluido();
    // A base another workstation kept past the wait is no fault: it is told as any lock is.
    if (const Erro *falha = atualizacao.falha())
        return D::recusado(esquema::TextoFalhaAtualizacao(*falha), PassoInicio::Nenhum,
                           BaseEmUso(*falha) ? Icone::Exclamacao : Icone::Critico);

    impressao::CarregaDisque0800();
    sessao().defineParametrosPendentes(false);
    return D::feito({}, atualizacao.avisos());
}

Desfecho<Feito, PassoInicio> Inicializacao::PrincipalNaoAberto(const Erro &e, const QString &caminhoBanco)
{
    const QString principal = CaminhoPrincipal(caminhoBanco);
    if (dados::ArquivoDanificado(e.numero()))
        return D::recusado(MsgPrincipalDanificado(principal, caminhoBanco), PassoInicio::Nenhum, Icone::Critico);
    if (e.numero() == comum::ArquivoNaoEncontrado)
        return D::recusado(MsgPrincipalAusente(principal, caminhoBanco), PassoInicio::Nenhum, Icone::Critico);
    if (BaseEmUso(e))
        return D::recusado(MsgBancoEmUsoNaPartida(principal), PassoInicio::Nenhum, Icone::Exclamacao);
    return D::falhou(e);
}

Desfecho<Feito, PassoInicio> Inicializacao::BaseNaoAberta(const Erro &e, const QString &caminhoBanco)
{
    if (dados::ArquivoDanificado(e.numero()))
        return D::recusado(kMsgBancoCorrompido, PassoInicio::CopiaValida, Icone::Exclamacao);
    // A base another workstation holds (one replacing a damaged base holds it
    // whole) is no fault: the clerk starts again later.
    if (BaseEmUso(e))
        return D::recusado(MsgBancoEmUsoNaPartida(caminhoBanco), PassoInicio::Nenhum, Icone::Exclamacao);
    return D::falhou(e);
}

QString Inicializacao::CaminhoPrincipal(const QString &caminhoBanco)
{
    return QDir(QFileInfo(caminhoBanco).absolutePath()).filePath(QStringLiteral("bdprincipal.mdb"));
}

void Inicializacao::ConfereLegivel(const QSqlDatabase &db)
{
    // A file damaged past its first page opens and fails only when a damaged
    // page is read: its structure is checked before any use (a check whose
    // cost does not grow with the base).
    dados::confereEstrutura(db);
    // A database of no table at all is no base of the program: a file cut to
    // nothing, or one emptied to take a good copy that never came.
    const std::optional<QStringList> tabelas = dados::tabelas(db);
    if (!tabelas || tabelas->isEmpty())
        throw Erro(
            dados::kArquivoNaoEBase,
            QStringLiteral("O arquivo %1 não contém tabela alguma.").arg(QDir::toNativeSeparators(db.databaseName())));
}

void Inicializacao::AbrePrincipal(const QString &caminhoBanco)
{
    dados::abre(dados::kPrincipal, CaminhoPrincipal(caminhoBanco));
    ConfereLegivel(dados::principal());
}

void Inicializacao::AbreBase(const QString &caminhoBanco)
{
    dados::abre(dados::kBase, caminhoBanco);
    ConfereLegivel(dados::base());
}

void Inicializacao::AbreConexoes(const QString &caminhoBanco, QString *naoAberto)
{
    if (naoAberto)
        *naoAberto = CaminhoPrincipal(caminhoBanco);
    AbrePrincipal(caminhoBanco);
    if (naoAberto)
        *naoAberto = caminhoBanco;
    AbreBase(caminhoBanco);
    if (naoAberto)
        naoAberto->clear();
}

bool Inicializacao::EsqueceBancoBin() { return QFile::remove(CaminhoPrograma(QStringLiteral("Banco.bin"))); }

namespace {

// A delivered database copied into the program folder under `nome`, readable by
// its owner only; nothing when the folder has one or nothing was delivered.
// nullopt when done; else why not: the file, where it was to go and the
// system's reason, as the copy met it.
std::optional<QString> copiaBaseEntregue(const QString &entregue, const QString &nome)
{
    const QString destino = CaminhoPrograma(nome);
    if (QFileInfo::exists(destino))
        return std::nullopt;
    const QString origem = ArquivoEntregue(entregue);
    if (!QFileInfo(origem).isFile())
        return std::nullopt;
    if (const std::optional<FalhaDeCopia> falha = CopiaArquivoNovo(origem, destino, 0600))
        return QStringLiteral("Não foi possível copiar o arquivo %1 para %2: %3.")
            .arg(QDir::toNativeSeparators(origem), QDir::toNativeSeparators(destino),
                 MotivoFalhaCopia(*falha, PastaPrograma()));
    return std::nullopt;
}

} // namespace

Desfecho<> Inicializacao::PreparaBaseNova()
{
    // The program folder may be the clerk's own (an installed program): the
    // users' database comes there too, beside the main one.
    for (const auto &[entregue, nome] :
         {std::pair(QStringLiteral("BASE.MDB"), QStringLiteral("BDPRAXO.MDB")),
          std::pair(QStringLiteral("bdprincipal.mdb"), QStringLiteral("bdprincipal.mdb"))})
        if (const std::optional<QString> falha = copiaBaseEntregue(entregue, nome))
            return Desfecho<>::falhou(
                Erro(comum::GravacaoArquivo, *falha + QStringLiteral(" A configuração não foi concluída.")));
    return Desfecho<>::feito();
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

namespace {

// "O banco de dados não pôde ser lido: <why>.": dados::MotivoDoCodigo of
// SQLite's own code (a hold not taken), dados::MotivoDoErro of an Erro.
QString naoLido(const QString &motivo) { return QStringLiteral("O banco de dados não pôde ser lido: %1.").arg(motivo); }

// The damaged database kept as it is, under bdpraxoYYYYMMDD.mdb in the
// program folder, or bdpraxoYYYYMMDD-2.mdb, -3... when an earlier copy of the
// day has that name: a kept copy is never written over. *nome: the name it
// took. nullopt when kept; else why not.
std::optional<QString> guardaDanificado(const QString &atual, QString *nome)
{
    const QString pasta = PastaPrograma();
    const ArquivoTemporario temporario = ArquivoTemporario::novo(pasta, QStringLiteral(".praxo-danificado-XXXXXX.tmp"));
    if (const auto falha = CopiaParaTemporario(atual, temporario.caminho()))
        return QStringLiteral("O banco de dados danificado não pôde ser guardado na pasta %1: %2.")
            .arg(QDir::toNativeSeparators(pasta), MotivoFalhaCopia(*falha, pasta));
    if (const std::optional<int> erro = DaPrimeiroNomeLivre(
            temporario.caminho(),
            [](int n) {
                return NomeDoDia(CaminhoPrograma(QStringLiteral("bdpraxo")), Hoje(), n, QStringLiteral(".mdb"));
            },
            nome))
        return QStringLiteral("O banco de dados danificado não pôde ser guardado como %1: %2.")
            .arg(QDir::toNativeSeparators(*nome), MotivoFalhaGravacao(*erro));
    return std::nullopt;
}

} // namespace

Desfecho<> Inicializacao::SubstituiBanco(const QString &atual, const QString &escolhido, const AoEsperar &aoEsperar)
{
    const auto recusado = [](const QString &mensagem) { return Desfecho<>::recusado(mensagem); };
    const auto falhou = [](const QString &mensagem) {
        return Desfecho<>::falhou(Erro(comum::GravacaoArquivo, mensagem));
    };
    if (QFileInfo(escolhido).suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0)
        return recusado(kMsgExtensaoInvalida);
    if (QFileInfo(escolhido).absoluteFilePath().compare(QFileInfo(atual).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return recusado(kMsgBancoAtual);
    // Nothing was written over the damaged base.
    const auto naoSubstituido = [&](const QString &porque) {
        return falhou(QStringLiteral("Não foi possível substituir o banco de dados. %1 Nada foi gravado sobre ele, que "
                                     "continua como estava.")
                          .arg(porque));
    };
    const QString pastaBanco = QFileInfo(atual).absolutePath();
    // The good copy comes beside the database first and is checked there, in
    // the read its content is then taken from.
    const ArquivoTemporario temporario =
        ArquivoTemporario::novo(pastaBanco, QStringLiteral(".praxo-substitui-XXXXXX.tmp"));
    if (const auto falha = CopiaParaTemporario(escolhido, temporario.caminho()))
        return naoSubstituido(QStringLiteral("A cópia escolhida não pôde ser trazida para a pasta %1: %2.")
                                  .arg(QDir::toNativeSeparators(pastaBanco), MotivoFalhaCopia(*falha, pastaBanco)));
    // Workstations that found the base damaged replace it one at a time: the
    // second one finds it replaced.
    MarcaSubstituicao vez(atual);
    if (const std::optional<QString> recusa = vez.toma(aoEsperar))
        return recusado(*recusa);
    // The copy is read in one read, checked inside it.
    std::optional<dados::BaseAvulsa> nova;
    std::optional<dados::LeituraFixa> fixa;
    try {
        nova.emplace(temporario.caminho(), dados::BaseAvulsa::Modo::Leitura);
        fixa.emplace(nova->base());
        if (!ConfereArquivoBase(nova->base()).foiFeito())
            return recusado(kMsgCopiaInvalida);
    } catch (const Erro &) {
        return recusado(kMsgCopiaInvalida);
    }
    // The damaged file is written over in place, as a restore does, held
    // for this connection alone; a file that is no database SQLite can
    // lock is first kept, then made an empty one in place, so that no
    // workstation is ever left on another file. From then on every failure
    // says that it was emptied and where it is kept.
    QString datado;
    bool esvaziado = false;
    const auto guardado = [&] {
        return datado.isEmpty() ? QString()
                                : QStringLiteral(" O banco de dados danificado está guardado como %1.")
                                      .arg(QDir::toNativeSeparators(datado));
    };
    // The copy was not written: nothing was, or the base was emptied for it.
    const auto semCopia = [&](const QString &porque) {
        if (esvaziado)
            return falhou(MsgEsvaziadoSemCopia(datado, porque));
        return naoSubstituido(porque + guardado());
    };
    std::optional<dados::Exclusivo> viva(std::in_place, atual, kEsperaSubstituicaoMs);
    if (!viva->tomado()) {
        if (QFileInfo::exists(atual) && !dados::ArquivoDanificado(viva->erro())) {
            // The hold gives SQLite's own code, not an Erro.
            if (dados::CodigoSqliteDeBloqueio(viva->erro()))
                return recusado(MsgBancoEmUsoNaPartida(atual));
            return naoSubstituido(naoLido(dados::MotivoDoCodigo(viva->erro())));
        }
        viva.reset();
        if (QFileInfo::exists(atual))
            if (const auto falha = guardaDanificado(atual, &datado))
                return naoSubstituido(*falha);
        if (const auto falha = dados::EsvaziaNoLugar(atual, kEsperaSubstituicaoMs))
            return semCopia(*falha);
        esvaziado = true;
        viva.emplace(atual, kEsperaSubstituicaoMs);
        if (!viva->tomado())
            return falhou(
                QStringLiteral("O banco de dados danificado foi guardado como %1 e esvaziado, mas não pôde ser "
                               "reservado para receber a cópia: %2. Inicie o sistema novamente e escolha a cópia "
                               "outra vez.")
                    .arg(QDir::toNativeSeparators(datado), dados::MotivoDoCodigo(viva->erro())));
    }
    // Under the hold, before anything is written: the base must still be
    // one that cannot be read (another workstation may have replaced it
    // meanwhile, and its clerks worked on it since).
    try {
        ConfereLegivel(viva->base());
        return recusado(kMsgBancoJaSubstituido);
    } catch (const Erro &e) {
        if (!dados::ArquivoDanificado(e.numero()))
            return semCopia(naoLido(dados::MotivoDoErro(e)));
    }
    if (datado.isEmpty())
        if (const auto falha = guardaDanificado(atual, &datado))
            return naoSubstituido(*falha);
    bool escrito = false;
    const Desfecho<> troca = TrocaArquivoBase(atual, *fixa, *viva, QString(), {}, &escrito);
    if (const Erro *e = troca.falha()) {
        if (escrito)
            return falhou(e->descricao() + guardado());
        // The copy changed before it was written: that is the reason, told
        // in the words of this road.
        return semCopia(fixa->intacta() ? e->descricao() : kMsgCopiaAlterada);
    }
    return Desfecho<>::feito({}, {Aviso::exclamacao(kMsgReiniciar)});
}

} // namespace praxo::sistema
