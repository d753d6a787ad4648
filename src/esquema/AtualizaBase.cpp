#include "esquema/AtualizaBase.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "dados/RepositorioAtividade.h"
#include "dados/RepositorioCodigos.h"
#include "dados/RepositorioUF.h"
#include "dados/TabelasCodigo.h"
#include "esquema/ConsultasEsquema.h"
#include "esquema/Esquema.h"
#include "modelos/RepositorioModelos.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "titulos/RepositorioTitulos.h"
#include "titulos/RepositorioTitulosModelo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <vector>

namespace praxo::esquema {

const std::vector<CampoAdicionado> &camposAdicionados()
{
    static const std::vector<CampoAdicionado> c = [] {
        std::vector<CampoAdicionado> v;
        for (const esquema::ColunaAcrescentada &a : esquema::colunasAcrescentadas())
            v.push_back({a.tabela, a.coluna, esquema::DefinicaoColuna(a.tabela, a.coluna), a.preenche});
        return v;
    }();
    return c;
}

namespace {

// The cedente as a message names it: its code, or its number when it has none.
QString codigoCedente(const QSqlDatabase &b, SeqCedente seq)
{
    const QString c = cedentes::CodigoDoCedente(b, seq).trimmed();
    return c.isEmpty() ? QString::number(seq.valor()) : c;
}

// The codes of one kind lose the blanks around them, as the registers now
// store them.
void apara(const QSqlDatabase &b, TipoCodigo tipo, QStringList &colisoes)
{
    const QLatin1String nome(tipo == TipoCodigo::Grupo ? "grupo" : "sacado");
    for (const CodigoComBranco &l : CodigosComBranco(b, tipo)) {
        const QString aparado = l.codigo.trimmed();
        QString novo = aparado;
        for (int n = 2; ExisteCodigo(b, tipo, l.seq, novo); ++n) {
            const QString sufixo = QStringLiteral("-%1").arg(n);
            novo = aparado.left(15 - sufixo.size()) + sufixo;
        }
        if (novo != aparado)
            colisoes << QStringLiteral("Cedente %1: o %2 \"%3\" passou a ser \"%4\", pois já existe o %2 \"%5\".")
                            .arg(codigoCedente(b, l.seq), nome, l.codigo, novo, aparado);
        TrocaCodigo(b, tipo, l, novo);
    }
}

// Every payer and group code stored with a leading blank takes its trimmed
// form, in every table that names it (payers, their groups, titles and
// payer-bank members). A code whose trimmed form another payer (group) of the
// same cedente already holds takes the first free "<code>-2", "<code>-3"...
// instead; each such collision is one line of the result, naming both codes.
// Runs inside the caller's transaction; throws Erro when the database fails.
QStringList AparaCodigosSacados(const QSqlDatabase &b)
{
    QStringList colisoes;
    apara(b, TipoCodigo::Grupo, colisoes);
    // A payer's group code with a leading blank whose group row is gone.
    AparaGruposDosSacados(b);
    apara(b, TipoCodigo::Sacado, colisoes);
    return colisoes;
}

} // namespace

const QStringList &linhasEntregaBloqueto()
{
    static const QStringList l = {QStringLiteral("0Cedente"), QStringLiteral("1TALVO via correio"),
                                  QStringLiteral("2TALVO via agência"), QStringLiteral("3TALVO via e-mail")};
    return l;
}

const QStringList &linhasOcoRetorno()
{
    static const QStringList l = {QStringLiteral("04Cobrança para Desconto"),
                                  QStringLiteral("05Desconto para Cobranca"),
                                  QStringLiteral("07Conf. Receb. de Desconto"),
                                  QStringLiteral("08Conf. Cancel. do Desconto"),
                                  QStringLiteral("23Remessa a Cartório"),
                                  QStringLiteral("24Retirada de Cartório"),
                                  QStringLiteral("35Conf. Inclusão Bco de Sacado"),
                                  QStringLiteral("39Manut. de Sacado Rejeitada"),
                                  QStringLiteral("40Título via Bco de Sacado Rej."),
                                  QStringLiteral("41Manut. de Bco de Sacado Rej."),
                                  QStringLiteral("51DDA reconhecido pelo sacado"),
                                  QStringLiteral("52DDA não reconhecido pelo sac."),
                                  QStringLiteral("53Emitido em papel Recusado DDA"),
                                  QStringLiteral("29Sacado DDA")};
    return l;
}

const QStringList &linhasOcoRemessa()
{
    static const QStringList l = {QStringLiteral("36Inclusão no Banco de Sacados"),
                                  QStringLiteral("37Alteração no Banco de Sacados"),
                                  QStringLiteral("38Exclusão no Banco Sacados"), QStringLiteral("40Serviços")};
    return l;
}

const QStringList &linhasDescrAtiv()
{
    static const QStringList l = [] {
        QStringList v;
        for (const dados::CodigoAtividade &c : dados::CodigosAtividade())
            v << QString::fromUtf8(c.codigo) + QString::fromUtf8(c.descricao);
        return v;
    }();
    return l;
}

const QStringList &linhasRejRetorno()
{
    static const QStringList l = {QStringLiteral("AACOD DESCONTO PREENCHIDO, OBRIG. DATA E VALOR/PERC."),
                                  QStringLiteral("ABCOD DESCONTO OBRIGATORIO P/ COD MOV = 7"),
                                  QStringLiteral("ACFORMA DE CADASTRAMENTO INVALIDA"),
                                  QStringLiteral("ADDATA DE DESCONTO DEVE ESTAR EM ORDEM CRESCENTE"),
                                  QStringLiteral("AEDATA DE DESCONTO É POSTERIOR A DATA DE VENCIMENTO"),
                                  QStringLiteral("AFTÍTULO NÃO ESTÁ COM SITUAÇÃO \"EM ABERTO\""),
                                  QStringLiteral("AGTÍTULO JA ESTÁ VENCIDO / VENCENDO"),
                                  QStringLiteral("AHNÃO EXISTE DESCONTO A SER CANCELADO"),
                                  QStringLiteral("AIDATA SOLICITADA P/ PROT/DEVOL É ANT. A DATA ATUAL"),
                                  QStringLiteral("AJCODIGO DO SACADO INVALIDO"),
                                  QStringLiteral("AKNÚMERO DA PARCELA INVALIDA OU FORA DE SEQUENCIA"),
                                  QStringLiteral("ALESTORNO DE ENVIO NÃO PERMITIDO"),
                                  QStringLiteral("VNFORMA DE EMISSÃO DE BLOQUETO INVALIDA"),
                                  QStringLiteral("VOFORMA ENTR. BLOQ. INVALIDA P/ EMISSÃO VIA BANCO"),
                                  QStringLiteral("VPFORMA ENTR. BLOQ. INVALIDA P/ EMISSÃO VIA CEDENTE"),
                                  QStringLiteral("VQOPÇÃO PARA ENDOSSO INVALIDA"),
                                  QStringLiteral("VRTIPO DE JUROS AO MÊS INVALIDO"),
                                  QStringLiteral("VSPERCENTUAL DE JUROS AO MÊS INVALIDO"),
                                  QStringLiteral("VTPERCENTUAL / VALOR DE DECONTO INVALIDO"),
                                  QStringLiteral("VUPRAZO DE DESCONTO INVALIDO"),
                                  QStringLiteral("VVPREENCHER SOMENTE PERCENTUAL OU VALOR"),
                                  QStringLiteral("VWPRAZO MULTA INVALIDO"),
                                  QStringLiteral("VXPERC. DESCONTO TEM QUE ESTAR EM ORDEM DECRESCENTE"),
                                  QStringLiteral("VYVALOR DESCONTO TEM QUE ESTAR EM ORDEM DECRESCENTE"),
                                  QStringLiteral("VZDIAS/DATA DESC. TEM QUE ESTAR EM ORDEM DECRESCENTE"),
                                  QStringLiteral("WWCODIGO DO BANCO DE SACADOS INVALIDO"),
                                  QStringLiteral("WYQTDE DIAS PARA PROTESTO TEM QUE ESTAR ENTRE 2 E 90"),
                                  QStringLiteral("XWNUMERO PARCELA INVALIDA OU FORA DE SEQUENCIA"),
                                  QStringLiteral("XYPRZ DESC/MULTA PREENCHIDO, OBRIGAT. PERC. OU VALOR"),
                                  QStringLiteral("YWINDICADOR DE REGISTRO DE TITULO INVALIDO"),
                                  QStringLiteral("YYQTDE DIAS PARA DEVOL. TEM QUE ESTAR ENTRE 5 E 120"),
                                  QStringLiteral("ZWDATA/VALOR PREENCHIDOS, OBRIGATORIO COD. DESCONTO"),
                                  QStringLiteral("ZYDESCONTO C/ VALOR FIXO, OBRIGATORIO VAL. DO TITULO")};
    return l;
}

namespace {

QString nomeBak(const QString &arquivo)
{
    if (arquivo.size() >= 4 && arquivo.at(arquivo.size() - 4) == QLatin1Char('.'))
        return arquivo.left(arquivo.size() - 3) + QStringLiteral("BAK");
    return arquivo + QStringLiteral("BAK");
}

// What the clerk must look at after the nosso números took their stored form
// ("" when nothing).
QString avisoNossosNumeros(const titulos::NormalizacaoNossoNumero &n)
{
    QStringList linhas;
    for (const titulos::NossoNumeroAchado &a : n.repetidos)
        linhas << QStringLiteral("O nosso número %1 do cedente %2 está em mais de um título: %3.")
                      .arg(a.nossoNumero, a.cedente, a.seusNumeros.join(QStringLiteral(", ")));
    for (const titulos::NossoNumeroAchado &a : n.invalidos)
        linhas << QStringLiteral("O título %1 do cedente %2 tem o nosso número \"%3\", que não é um número.")
                      .arg(a.seusNumeros.join(QStringLiteral(", ")), a.cedente, a.nossoNumero);
    if (linhas.isEmpty())
        return {};
    constexpr int kMaximo = 20;
    const qsizetype total = linhas.size();
    if (total > kMaximo) {
        linhas = linhas.mid(0, kMaximo);
        linhas << QStringLiteral("... e mais %1.").arg(total - kMaximo);
    }
    return QStringLiteral("Os nossos números abaixo precisam ser corrigidos no cadastro de títulos, para que o banco "
                          "não receba dois títulos com o mesmo número:\r\n\r\n") +
           linhas.join(QStringLiteral("\r\n"));
}

// The upgrades that mend rows an older program left and that this program
// never leaves again: each runs once on a base, which records in its header
// (user_version) how many of them it has had, so that a start does not read
// every title again to find nothing. In the order they were added; a new one
// takes the next number and kUnicas becomes it.
enum class Unica {
    NossosNumeros = 1,    // nosso números in their stored form
    ModelosSemTitulo = 2, // special-model rows whose title is gone
    CodigosAparados = 3,  // payer and group codes without leading blanks
};
constexpr int kUnicas = 3;

} // namespace

int CarregaCep(const QString &arquivo)
{
    QStringList linhas;
    if (!comum::leLinhas(arquivo, linhas))
        throw Erro(comum::ArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
    QList<dados::FaixaUF> faixas;
    for (const QString &linha : linhas) {
        // The file is read as comma-delimited text: a record also ends at a comma,
        // and the leading blanks of each record are dropped.
        for (const QString &parte : linha.split(QLatin1Char(','))) {
            QString reg = parte;
            qsizetype i = 0;
            while (i < reg.size() && reg.at(i) == QLatin1Char(' '))
                ++i;
            reg = reg.mid(i);
            const QString ini = reg.mid(32, 8);
            const QString fim = reg.mid(40, 8);
            if (!SoAlgarismos(ini) || !SoAlgarismos(fim))
                continue;
            faixas.append({reg.left(2), reg.mid(2, 30).trimmed(), ini, fim});
        }
    }
    if (!faixas.isEmpty())
        dados::Substitui(faixas);
    return static_cast<int>(faixas.size());
}

namespace {

// What the upgrade of a main base tells the clerk.
struct AvisosAtualizacao {
    QString nossosNumeros;
    QStringList codigosRenomeados;

    QList<Aviso> avisos() const
    {
        QList<Aviso> r;
        if (!nossosNumeros.isEmpty())
            r << Aviso::exclamacao(nossosNumeros);
        if (!codigosRenomeados.isEmpty())
            r << Aviso::exclamacao(
                QStringLiteral("Os códigos de sacados e grupos passaram a ser gravados sem brancos no início "
                               "e no fim. Alguns já existiam sem os brancos e receberam outro código:\r\n\r\n") +
                codigosRenomeados.join(QStringLiteral("\r\n")));
        return r;
    }
};

// The upgrade runs in two passes on each base. The first reads only, in a
// reading transaction that never takes the write lock, and ends at the first
// change the base needs: a base already as this version wants it is read and
// left as it was, whatever another workstation is writing meanwhile (SQLite
// refuses at once, without waiting, a transaction that has read and then meets
// another workstation's write). A base that needs a change has the whole
// upgrade run again in a transaction that takes the write lock first (as
// every dados::Transacao that may write does), waiting for the other
// workstations' writes as every write does.
class Passada {
public:
    explicit Passada(bool grava) : m_grava(grava) {}
    // Asked before each change the base needs: whether this pass makes it. The
    // reading pass makes none and ends there, its step giving back nothing.
    bool grava() const { return m_grava; }
    // The same as the hook of a statement home (asked before its first write).
    std::function<bool()> antes() const
    {
        return [this] { return grava(); };
    }

private:
    bool m_grava;
};

// Runs `atualiza(passada)` on `db` in the passes above; `atualiza` gives back
// nullopt where the reading pass meets a change to make, and what it found
// otherwise. What the pass that ran to its end gave back (the reading pass,
// when it found nothing to change). Throws Erro.
template <typename Atualiza>
auto EmDuasPassadas(const QSqlDatabase &db, const Atualiza &atualiza)
{
    {
        dados::Transacao leitura(db, dados::Transacao::Inicio::Leitura);
        if (auto resultado = atualiza(Passada(false))) {
            leitura.commit();
            return std::move(*resultado);
        }
    }
    dados::Transacao t(db);
    auto resultado = atualiza(Passada(true));
    if (!resultado) // the writing pass makes every change and always ends
        throw Erro(ArgumentoInvalido, QStringLiteral("A atualização do banco de dados parou antes do fim."));
    t.commit();
    return std::move(*resultado);
}

// The main base's part of the upgrade, on the connection `b`, inside the
// caller's transaction: the tables and columns added since, the fixed code
// rows, the indexes, and the upgrades that run once (the nosso números, the
// model rows without their title, the payer codes). Each is written only where
// the base differs, once `passada` agrees to it; nullopt when it did not (the
// reading pass met a change to make). Throws Erro.
std::optional<AvisosAtualizacao> atualizaBancoEm(const QSqlDatabase &b, const Passada &passada)
{
    // The tables added after the first version, as declared (with every column).
    for (const esquema::Tabela &tabela : esquema::tabelas())
        if (tabela.base == esquema::Base::Banco && tabela.versao > 0 && !ExisteTabela(b, tabela.nome)) {
            if (!passada.grava())
                return std::nullopt;
            dados::CriaTabela(b, *tabela.declaracao);
        }
    for (const CampoAdicionado &c : camposAdicionados()) {
        if (ExisteCampo(b, c.coluna, c.tabela))
            continue;
        if (!passada.grava())
            return std::nullopt;
        AcrescentaColuna(b, c.tabela, c.definicao);
        if (!c.preenche.isEmpty())
            dados::exec(b, c.preenche);
    }
    using dados::ColunasTabela;
    using dados::TabelaFixa;
    // The delivery forms are the program's, in its order: written anew when
    // they differ; the other code tables completed.
    const auto &entrega = ColunasTabela(TabelaFixa::Entrega);
    QList<dados::Codigo> formas;
    for (const QString &linha : linhasEntregaBloqueto())
        formas.append({linha.left(1), linha.mid(1)});
    if (LinhasDaTabela(b, entrega) != formas) {
        if (!passada.grava())
            return std::nullopt;
        EsvaziaTabela(b, entrega.tabela());
        std::vector<QVariantList> valores;
        for (const dados::Codigo &forma : std::as_const(formas))
            valores.push_back(entrega.valores(forma));
        InsereLinhas(b, entrega.tabela(), entrega.nomes(), valores);
    }
    if (!CompletaCodigos(b, ColunasTabela(TabelaFixa::OcoRetorno), u"soretCodRet", u"soretDescRet", linhasOcoRetorno(),
                         passada.antes()) ||
        !CompletaCodigos(b, ColunasTabela(TabelaFixa::OcoRemessa), u"soremCodOcor", u"soremDescRem", linhasOcoRemessa(),
                         passada.antes()) ||
        !CompletaCodigos(b, ColunasTabela(TabelaFixa::RejRetorno), u"srejeTipRejRetCodigo", u"srejeRetDescricao",
                         linhasRejRetorno(), passada.antes()) ||
        !esquema::criaIndices(esquema::Base::Banco, b.connectionName(), kVersaoEsquema, passada.antes()))
        return std::nullopt;
    AvisosAtualizacao avisos;
    const int unicas = UnicasFeitas(b);
    if (unicas >= kUnicas)
        return avisos;
    if (!passada.grava())
        return std::nullopt;
    if (unicas < int(Unica::NossosNumeros))
        avisos.nossosNumeros = avisoNossosNumeros(titulos::NormalizaNossosNumeros(b));
    // Every writer stores codes trimmed (sacados::Codigo): once trimmed, a base
    // is not read through again at each start.
    if (unicas < int(Unica::CodigosAparados))
        avisos.codigosRenomeados = AparaCodigosSacados(b);
    // Model data left behind by a deleted title would be taken by the next title of its seu número.
    if (unicas < int(Unica::ModelosSemTitulo))
        titulos::ExcluiModelosSemTitulo(b);
    GravaUnicasFeitas(b, kUnicas);
    return avisos;
}

} // namespace

QString TextoFalhaAtualizacao(const Erro &e)
{
    // Another workstation kept the base past the wait: no fault to report. The
    // program's own error 5 or 6 (a transaction guard's refusal) is one.
    if (BaseEmUso(e))
        return kMsgBaseEmUso;
    return QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r\n"
                          "informando o código e a descrição abaixo.\r\n\r\n"
                          "Obs.: Não foi possível atualizar o banco de dados\r\n\r\n"
                          "Código:%1-%2")
        .arg(NumeroErro(e.numero()), e.descricao());
}

Desfecho<> AtualizaArquivoBanco(const QSqlDatabase &banco)
{
    try {
        const AvisosAtualizacao avisos =
            EmDuasPassadas(banco, [&banco](const Passada &passada) { return atualizaBancoEm(banco, passada); });
        return Desfecho<>::feito({}, avisos.avisos());
    } catch (const Erro &e) {
        return Desfecho<>::falhou(e);
    }
}

Desfecho<> AtualizaBase()
{
    try {
        const QString cep = ArquivoNaPastaPrograma(QStringLiteral("CEP.DLL"));
        const bool temCep = !cep.isEmpty() && QFileInfo(cep).isFile();
        const AvisosAtualizacao avisos =
            EmDuasPassadas(dados::base(), [&](const Passada &passada) -> std::optional<AvisosAtualizacao> {
                std::optional<AvisosAtualizacao> a = atualizaBancoEm(dados::base(), passada);
                if (!a)
                    return std::nullopt;
                // The UF table is reloaded from a delivered file: a change to make.
                if (temCep) {
                    if (!passada.grava())
                        return std::nullopt;
                    CarregaCep(cep);
                }
                // The code tables may have been written: what was read of them is read again once this is over.
                if (passada.grava())
                    dados::aoFimDaTransacao(dados::base(), dados::Esquece);
                return a;
            });
        EmDuasPassadas(dados::principal(), [](const Passada &passada) -> std::optional<bool> {
            if (!esquema::criaIndices(esquema::Base::Principal, dados::kPrincipal, kVersaoEsquema, passada.antes()) ||
                !CompletaCodigos(dados::principal(), dados::ColunasDescricaoAtividade(), u"NUATIVIDADE", u"DEATIVIDADE",
                                 linhasDescrAtiv(), passada.antes()))
                return std::nullopt;
            return true;
        });
        if (temCep) {
            // Loaded once: the file becomes CEP.BAK, or the system's reason is told.
            const QString bak = nomeBak(cep);
            QFile::remove(bak);
            if (const std::optional<FalhaDeMudanca> falha = MoveArquivoNovo(cep, bak))
                throw Erro(comum::GravacaoArquivo, QStringLiteral("Não foi possível mover %1 para %2: %3")
                                                       .arg(cep, bak, MotivoFalhaMudanca(*falha, cep, bak)));
        }
        return Desfecho<>::feito({}, avisos.avisos());
    } catch (const Erro &e) {
        return Desfecho<>::falhou(e);
    }
}

} // namespace praxo::esquema
