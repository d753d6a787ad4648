/*
 * Reads and writes what a remittance run needs in the database: pending titles with their payers,
 * payer banks and their members, pending requests, and the generated lines stored in the
 * remittance table. SQL texts are built once from the column maps at static initialization, and
 * statements are prepared lazily and kept by the repository for reuse. Titles are read a page at a
 * time by a key on cedente, carteira and seu número. Title marks and stored lines are queued and
 * written in groups of 100, so a run must end with concluiMarcas and concluiLinhas to write what
 * is left. The stored remittances can then be listed by date, time and number, and deleted.
 */
#include "remessa/RepositorioRemessa.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/CondicaoSelecao.h"
#include "dados/LigaEmLugar.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "solicitacoes/RepositorioSolicitacoes.h"

#include <cmath>

namespace praxo::remessa {

namespace {

QSqlDatabase banco() { return dados::base(); }

// The due-date interval of the title selection: both ends set, or none (NULLs).
QVariantList intervalo(const QDate &inicial, const QDate &final)
{
    // Either end invalid sends three NULLs, so the first placeholder's IS NULL test admits every
    // due date; otherwise the values fill "? IS NULL" and BETWEEN's two bounds, which is why
    // inicial appears twice.
    if (!inicial.isValid() || !final.isValid())
        return {QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)),
                QVariant(QMetaType(QMetaType::QString))};
    return {dados::dataIso(inicial), dados::dataIso(inicial), dados::dataIso(final)};
}

using sacados::ColunasSacado;
using titulos::ColunasTitulo;

// A piece of the statements on the titles (t) and their payers (s).
QString comando(QStringView modelo) { return dados::Sql(modelo, ColunasTitulo(), ColunasSacado()); }

// The titles waiting for a remittance (alias t), within the bound interval.
const QString kPendentes = titulos::RepositorioTitulos::condicaoRemessa(QStringLiteral("t")) +
                           comando(u" AND (? IS NULL OR t.{ttituDtVcto} BETWEEN ? AND ?)");

// The payer's code is renamed: the rows it joins carry a code of their own.
const QString kColunasSacado =
    comando(u"s.{bsacaTpPessoa}, s.{ssacaCPFCNPJ}, s.{ssacaNome}, s.{ssacaEnd}, s.{ssacaBairro}, s.{ssacaCEP}, "
            u"s.{ssacaCidade}, "
            u"s.{ssacaUF}, s.{ssacaEmail}, s.{ssacaFone}, s.{ssacaCodSacado} AS sacadoCodigo");
const QString kTipo = ColunasSacado().nome(u"bsacaTpPessoa"), kCpfCnpj = ColunasSacado().nome(u"ssacaCPFCNPJ"),
              kNome = ColunasSacado().nome(u"ssacaNome"), kEndereco = ColunasSacado().nome(u"ssacaEnd"),
              kBairro = ColunasSacado().nome(u"ssacaBairro"), kCep = ColunasSacado().nome(u"ssacaCEP"),
              kCidade = ColunasSacado().nome(u"ssacaCidade"), kUf = ColunasSacado().nome(u"ssacaUF"),
              kEmail = ColunasSacado().nome(u"ssacaEmail"), kFone = ColunasSacado().nome(u"ssacaFone");

// Where a result gives the payer columns (kColunasSacado), found by name once
// per statement.
struct PosicoesSacado {
    int tipo, cpfcnpj, nome, endereco, bairro, cep, cidade, uf, email, fone, codigo;

    template <class Posicao>
    static PosicoesSacado de(Posicao posicao)
    {
        return {posicao(kTipo),
                posicao(kCpfCnpj),
                posicao(kNome),
                posicao(kEndereco),
                posicao(kBairro),
                posicao(kCep),
                posicao(kCidade),
                posicao(kUf),
                posicao(kEmail),
                posicao(kFone),
                posicao(QStringLiteral("sacadoCodigo"))};
    }
    static PosicoesSacado de(const dados::Comando &c)
    {
        return de([&c](const QString &nome) { return c.coluna(nome); });
    }
    static PosicoesSacado de(const QSqlQuery &q)
    {
        const QSqlRecord r = q.record();
        // Throws ArgumentoInvalido naming the first payer column the result lacks, so a statement
        // without kColunasSacado fails before any row is read.
        return de([&r](const QString &nome) {
            const int i = r.indexOf(nome);
            if (i < 0)
                throw Erro(comum::ArgumentoInvalido, QStringLiteral("A consulta não devolve a coluna %1.").arg(nome));
            return i;
        });
    }
};

// The payer of a row (`valor` reads a column as a QVariant, `texto` as text);
// nullopt when the payer row is missing.
template <class Valor, class Texto>
std::optional<SacadoRemessa> sacado(const PosicoesSacado &c, Valor valor, Texto texto)
{
    // Payers come through a LEFT JOIN, so a row without a payer row brings a NULL payer code; that
    // is the test for absence.
    if (valor(c.codigo).isNull())
        return std::nullopt;
    SacadoRemessa s;
    s.pessoaFisica = dados::sim(valor(c.tipo));
    s.cpfcnpj = texto(c.cpfcnpj);
    s.nome = texto(c.nome);
    s.endereco = texto(c.endereco);
    s.bairro = texto(c.bairro);
    s.cep = texto(c.cep);
    s.cidade = texto(c.cidade);
    s.uf = texto(c.uf);
    s.email = texto(c.email);
    s.fone = texto(c.fone);
    return s;
}

std::optional<SacadoRemessa> sacado(const QSqlQuery &q, const PosicoesSacado &c)
{
    return sacado(
        c, [&q](int i) { return q.value(i); }, [&q](int i) { return dados::texto(q.value(i)); });
}

std::optional<SacadoRemessa> sacado(const dados::Comando &l, const PosicoesSacado &c)
{
    return sacado(
        c, [&l](int i) { return l.valor(i); }, [&l](int i) { return l.texto(i); });
}

// The titles with their payers (colunasSelect("t") and kColunasSacado), both read by name.
const QString kTitulosESacados = comando(u" FROM {tabTitulos} t LEFT JOIN {tabSacado} s ON s.{lcedeSeqCedente} = "
                                         u"t.{lcedeSeqCedente} AND s.{ssacaCodSacado} = t.{ssacaCodSacado} WHERE ");
QString selectTitulos()
{
    return QStringLiteral("SELECT ") + titulos::RepositorioTitulos::colunasSelect(QStringLiteral("t")) +
           QStringLiteral(", ") + kColunasSacado + kTitulosESacados;
}
// The pending titles: some, how many, a page after a key, all in order.
const QString kTemTitulos = comando(u"SELECT 1 FROM {tabTitulos} t WHERE ") + kPendentes + QStringLiteral(" LIMIT 1");
const QString kContaTitulos = comando(u"SELECT COUNT(*) AS linhas FROM {tabTitulos} t WHERE ") + kPendentes;
// Keyset paging: the row-value comparison returns only rows strictly after the previous page's
// last key, in the same order, so no OFFSET scan is needed. IFNULL maps a NULL carteira to 0 in
// both key and order, so such titles are neither lost nor repeated; after a page ending at (3, 0,
// "0042") the next starts at the row following that key.
const QString kPagina = comando(u" AND (t.{lcedeSeqCedente}, IFNULL(t.{ytituTpCart}, 0), t.{stituNumDoc}) > (?, ?, ?) "
                                u"ORDER BY t.{lcedeSeqCedente}, IFNULL(t.{ytituTpCart}, 0), t.{stituNumDoc} LIMIT ?");
const QString kEmOrdem = comando(u" ORDER BY t.{lcedeSeqCedente}, t.{stituNumDoc}, t.{stituNossoNum}");
// What the pending-items preview shows of a title and its payer.
const QString kPrevia =
    comando(u"SELECT t.{lcedeSeqCedente}, t.{stituNumDoc}, t.{stituNossoNum}, t.{ytituTpCart}, "
            u"t.{yTituTpFEnt}, t.{dtituValDoc}, t.{itituOpcVcto}, t.{ttituDtVcto}, t.{stituCodRem}, "
            u"s.{ssacaNome}, s.{ssacaCodSacado} AS sacadoCodigo") +
    kTitulosESacados;

// A statement on the payer banks (b) and their members (m), with the members' payers (s).
QString bancos(QStringView modelo)
{
    return dados::Sql(modelo, solicitacoes::ColunasBanco(), solicitacoes::ColunasMembro(), ColunasSacado());
}

const QString kBancosPendentes = bancos(u"SELECT 1 FROM {tabBcoSacados} WHERE {bbasaManutencao} <> 0 AND "
                                        u"{bbasaRemetido} = 0 LIMIT 1");
const QString kMembrosPendentes = bancos(u"SELECT 1 FROM {tabCompBcoSacados} WHERE {bcompFlagRem} = 0 LIMIT 1");
const QString kEmManutencao = bancos(u"SELECT {lcedeSeqCedente}, {ibasaCodBanco}, {sbasaDescBanco}, {bbasaRemetido} "
                                     u"FROM {tabBcoSacados} WHERE {bbasaManutencao} <> 0 "
                                     u"ORDER BY {lcedeSeqCedente}, {ibasaCodBanco}");
// The bank's code is aliased bancoCadastrado so that ibasaCodBanco read by name is the member's
// own code; the alias is NULL when the member names no registered bank. Ordering by m.rowid keeps
// a bank's members in insertion order, and %1 inserts the payer columns PosicoesSacado looks for.
const QString kMembros =
    bancos(
        u"SELECT m.{lcedeSeqCedente}, m.{ibasaCodBanco}, m.{ssacaCodSacado}, m.{scompTipoMvto}, m.{dcompValorSacado}, "
        u"b.{sbasaDescBanco}, b.{ibasaCodBanco} AS bancoCadastrado, %1"
        u" FROM {tabCompBcoSacados} m LEFT JOIN {tabSacado} s ON s.{lcedeSeqCedente} = m.{lcedeSeqCedente} "
        u"AND s.{ssacaCodSacado} = m.{ssacaCodSacado} LEFT JOIN {tabBcoSacados} b ON b.{lcedeSeqCedente} = "
        u"m.{lcedeSeqCedente} "
        u"AND b.{ibasaCodBanco} = m.{ibasaCodBanco} WHERE m.{bcompFlagRem} = 0 "
        u"ORDER BY m.{lcedeSeqCedente}, m.{ibasaCodBanco}, m.rowid")
        .arg(kColunasSacado);
const QString kMarcaBanco =
    bancos(u"UPDATE {tabBcoSacados} SET {bbasaRemetido} = 1 WHERE {lcedeSeqCedente} = ? AND {ibasaCodBanco} = ?");
const QString kMarcaMembro =
    bancos(u"UPDATE {tabCompBcoSacados} SET {bcompFlagRem} = 1 WHERE {lcedeSeqCedente} = ? AND "
           u"{ibasaCodBanco} = ? AND {ssacaCodSacado} = ? AND {scompTipoMvto} = ?");
const QString kSeqBanco = solicitacoes::ColunasBanco().nome(u"lcedeSeqCedente");
const QString kCodBanco = solicitacoes::ColunasBanco().nome(u"ibasaCodBanco");
const QString kDescBanco = solicitacoes::ColunasBanco().nome(u"sbasaDescBanco");
const QString kRemetido = solicitacoes::ColunasBanco().nome(u"bbasaRemetido");
const QString kCodSacadoMembro = solicitacoes::ColunasMembro().nome(u"ssacaCodSacado");
const QString kTipoMvto = solicitacoes::ColunasMembro().nome(u"scompTipoMvto");
const QString kValorMembro = solicitacoes::ColunasMembro().nome(u"dcompValorSacado");

// The requests waiting for a remittance, and a payer-bank request's detail row.
QString solicita(QStringView modelo) { return dados::Sql(modelo, solicitacoes::ColunasSolicita()); }
// A request waits while it has no batch number (NULL or 0) and neither its remittance nor its
// return flag is set; marcaSolicitacao sets the flag and the batch, taking it out of this set.
const QString kAguardando = solicita(u"IFNULL({isoliNumLote}, 0) = 0 AND {bsoliFlagRem} = 0 AND {bsoliFlagRet} = 0");
const QString kHaSolicitacoes =
    solicita(u"SELECT 1 FROM {tabSolicita} WHERE ") + kAguardando + QStringLiteral(" LIMIT 1");
const QString kSolicitacoes =
    solicita(
        u"SELECT rowid AS linha, {lcedeSeqCedente}, {CodSeqCed}, {ysoliCodSolicita}, {tsoliDataIni}, {tsoliDataFin}, "
        u"{ssoliNossoNum}, {isoliQtdBloq}, {isoliBancoSacados} FROM {tabSolicita} WHERE ") +
    kAguardando + solicita(u" ORDER BY {lcedeSeqCedente}, {ysoliCodSolicita}, {isoliBancoSacados}, rowid");
// The columns a pending request is read by.
struct NomesSolicitacao {
    QString cedente = solicitacoes::ColunasSolicita().nome(u"lcedeSeqCedente"),
            codigo = solicitacoes::ColunasSolicita().nome(u"CodSeqCed"),
            tipo = solicitacoes::ColunasSolicita().nome(u"ysoliCodSolicita"),
            dataIni = solicitacoes::ColunasSolicita().nome(u"tsoliDataIni"),
            dataFin = solicitacoes::ColunasSolicita().nome(u"tsoliDataFin"),
            nossoNum = solicitacoes::ColunasSolicita().nome(u"ssoliNossoNum"),
            qtdBloq = solicitacoes::ColunasSolicita().nome(u"isoliQtdBloq"),
            bancoSacados = solicitacoes::ColunasSolicita().nome(u"isoliBancoSacados");
};
const NomesSolicitacao kNomesSolicitacao;
const QString kMarcaSolicitacao =
    solicita(u"UPDATE {tabSolicita} SET {bsoliFlagRem} = 1, {isoliNumLote} = ? WHERE rowid = ?");
const QString kDetalhe = dados::Sql(
    u"SELECT {CodBanco}, {Registro}, {Valor}, {Aceite}, {Vencimento}, {Ajuste}, {DiaEmissao}, {Especie}, {Endosso}, "
    u"{Instrucao}, {Prazo}, {ValJuros}, {PercDesc1}, {ValDesc1}, {PrazoDesc1}, {PercDesc2}, {ValDesc2}, {PrazoDesc2}, "
    u"{PercDesc3}, {ValDesc3}, {PrazoDesc3}, {PercMulta}, {ValMulta}, {PrazoMulta}, {Entrega} FROM {TbSolBanco} "
    u"WHERE {CodSeq} = ?",
    solicitacoes::ColunasSolBanco());

} // namespace

// Holds the paged title statement together with the payer and title column positions found once,
// so later pages only rebind and re-execute it. Member order matters: comando is declared first,
// so it is built before sacado and titulo read their positions from it.
struct RepositorioRemessa::Pagina {
    explicit Pagina(const QSqlDatabase &banco, const QString &sql)
        : comando(banco, sql), sacado(PosicoesSacado::de(comando)),
          titulo(ColunasTitulo().leitor(comando, dados::Faixa::SemFaixa))
    {
    }
    dados::Comando comando;
    PosicoesSacado sacado;
    dados::Colunas<titulos::Titulo>::Leitor titulo;
};

RepositorioRemessa::RepositorioRemessa() = default;
RepositorioRemessa::~RepositorioRemessa() = default;

dados::Preparada &RepositorioRemessa::preparada(const QString &sql)
{
    // Keyed by SQL text and holding unique_ptr, so the returned reference stays valid as other
    // statements are added.
    auto &p = m_preparadas[sql];
    if (!p)
        p = std::make_unique<dados::Preparada>(banco(), sql);
    return *p;
}

std::optional<qint64> RepositorioRemessa::ultimaRemessa(SeqCedente seqCedente)
{
    const auto p = cedentes::LeParametros(seqCedente);
    if (!p)
        return std::nullopt;
    return p->ultRemessa;
}

bool RepositorioRemessa::gastaNumero(SeqCedente seqCedente, qint64 numero)
{
    // Passes numero - 1 and numero to cedentes::TrocaUltimaRemessa; spending number 42 passes 41
    // and 42, and the result is that call's.
    return cedentes::TrocaUltimaRemessa(seqCedente, numero - 1, numero);
}

bool RepositorioRemessa::temTitulos(const QDate &inicial, const QDate &final)
{
    return dados::existe(banco(), kTemTitulos, intervalo(inicial, final));
}

qint64 RepositorioRemessa::contaTitulos(const QDate &inicial, const QDate &final)
{
    return dados::valor(banco(), kContaTitulos, QStringLiteral("linhas"), intervalo(inicial, final)).toLongLong();
}

bool RepositorioRemessa::temBancoSacados()
{
    // Short-circuits: the member query runs only when no bank is in pending maintenance.
    return dados::existe(banco(), kBancosPendentes) || dados::existe(banco(), kMembrosPendentes);
}

bool RepositorioRemessa::temSolicitacoes() { return dados::existe(banco(), kHaSolicitacoes); }

std::optional<CedenteLote> RepositorioRemessa::cedente(SeqCedente seq)
{
    const auto c = cedentes::LeCedente(seq);
    if (!c)
        return std::nullopt;
    CedenteLote l;
    l.seq = c->seq;
    l.codigo = c->codigo.trimmed();
    l.agencia = c->pv.trimmed();
    l.cpfcnpj = c->cpfCnpj.trimmed();
    l.pessoaFisica = c->pessoaFisica;
    l.nome = c->nome;
    l.ddd = c->ddd.value_or(QString());
    l.fone = c->fone.value_or(QString());
    l.transmissaoPropria = c->tipoAcesso;
    // Without a parameters row, temParametros and the fields below keep CedenteLote's defaults.
    if (const auto p = cedentes::LeParametros(seq)) {
        l.temParametros = true;
        l.producao = p->producao;
        l.emissaoPropria = p->emissaoCedente;
        // True only for modalidade 1; a missing modalidade counts as 0, so false.
        l.semRegistro = p->modalidade.value_or(0) == 1;
        l.logotipo = p->logotipo;
        l.ultimoNossoNumero = p->ultNossoNumero;
    }
    return l;
}

QList<TituloRemessa> RepositorioRemessa::paginaTitulos(const ChaveTitulo &depois, const QDate &inicial,
                                                       const QDate &final, int limite)
{
    // Prepared on the first call and kept; later calls only rebind the interval, the key and the
    // limit.
    if (!m_pagina)
        m_pagina = std::make_unique<Pagina>(banco(), selectTitulos() + kPendentes + kPagina);
    const QVariantList i = intervalo(inicial, final);
    dados::Comando &q = m_pagina->comando;
    // Bound in placeholder order: the three interval values of kPendentes, then the page key of
    // kPagina, then LIMIT.
    q.executa({i[0], i[1], i[2], dados::grava(depois.seqCedente), depois.carteira, depois.seuNumero, limite});
    QList<TituloRemessa> pagina;
    pagina.reserve(limite);
    while (q.proxima())
        pagina.append({m_pagina->titulo.le(q), sacado(q, m_pagina->sacado)});
    return pagina;
}

qsizetype RepositorioRemessa::percorreTitulos(const QDate &inicial, const QDate &final,
                                              const std::function<void(const TituloPendente &)> &faz)
{
    // Read on the engine itself, each column as what it is, found by name once: the list can be long.
    dados::Comando q(banco(), kPrevia + kPendentes + kEmOrdem);
    q.executa(intervalo(inicial, final));
    const auto coluna = [&q](QStringView nome) { return q.coluna(ColunasTitulo().nome(nome)); };
    const int cedente = coluna(u"lcedeSeqCedente"), seu = coluna(u"stituNumDoc"), nosso = coluna(u"stituNossoNum"),
              carteira = coluna(u"ytituTpCart"), entrega = coluna(u"yTituTpFEnt"), valor = coluna(u"dtituValDoc"),
              opcao = coluna(u"itituOpcVcto"), vencimento = coluna(u"ttituDtVcto"), ocorrencia = coluna(u"stituCodRem"),
              nome = q.coluna(kNome), codigo = q.coluna(QStringLiteral("sacadoCodigo"));
    // One TituloPendente is reused: every field is reassigned on each row, and `faz` sees it only
    // for the duration of its call.
    TituloPendente t;
    qsizetype n = 0;
    while (q.proxima()) {
        t.seqCedente = q.seqCedente(cedente);
        t.seuNumero = q.texto(seu);
        t.nossoNumero = q.texto(nosso);
        t.carteira = int(q.inteiroOpcional(carteira).value_or(0));
        t.entrega = int(q.inteiroOpcional(entrega).value_or(0));
        t.valor = q.centavos(valor);
        t.opcaoVencimento = int(q.inteiroOpcional(opcao).value_or(0));
        t.vencimento = q.data(vencimento);
        t.ocorrencia = q.texto(ocorrencia);
        // The payer's name is given only when the joined payer code is not NULL, the same absence
        // test as sacado().
        t.sacado = q.nulo(codigo) ? std::nullopt : std::optional<QString>(q.texto(nome));
        faz(t);
        ++n;
    }
    return n;
}

void RepositorioRemessa::marcaTitulo(const titulos::Titulo &t, int emissor, const QString &nossoNumero15,
                                     qint64 remessa)
{
    const QString numero = QString::number(remessa);
    if (t.nossoNumero != nossoNumero15) {
        // A nosso número to write: this title alone.
        if (!m_titulos.marcaRemetido(t.seqCedente, t.seuNumero, emissor, nossoNumero15, numero))
            throw Erro(3021, QStringLiteral("O título %1 não foi encontrado.").arg(t.seuNumero.trimmed()));
        return;
    }
    // The queued batch is written before adding a title with another cedente, emitter or
    // remittance number, or once 100 are queued, so each marcaRemetidos call covers one of each;
    // 250 titles of one cedente and remittance are written as 100 and 100 while adding, and the
    // last 50 only by concluiMarcas.
    if (!m_marcas.isEmpty() && (t.seqCedente != m_marcasCedente || emissor != m_marcasEmissor ||
                                numero != m_marcasRemessa || m_marcas.size() >= 100))
        concluiMarcas();
    m_marcasCedente = t.seqCedente;
    m_marcasEmissor = emissor;
    m_marcasRemessa = numero;
    m_marcas << t.seuNumero;
}

void RepositorioRemessa::concluiMarcas()
{
    if (m_marcas.isEmpty())
        return;
    // A count other than the queue size is reported as a title not found, naming the batch's first
    // and last seu número; the queue is cleared only when the counts match.
    const int marcados = m_titulos.marcaRemetidos(m_marcasCedente, m_marcas, m_marcasEmissor, m_marcasRemessa);
    if (marcados != m_marcas.size())
        throw Erro(3021, QStringLiteral("Um dos títulos de %1 a %2 não foi encontrado.")
                             .arg(m_marcas.constFirst().trimmed(), m_marcas.constLast().trimmed()));
    m_marcas.clear();
}

QList<BancoSacadosRemessa> RepositorioRemessa::bancosEmManutencao()
{
    // Every bank with bbasaManutencao set, in cedente and bank order, whatever its remitted flag,
    // which is returned for each.
    QSqlQuery q = dados::exec(banco(), kEmManutencao);
    QList<BancoSacadosRemessa> lista;
    while (q.next())
        lista.append({dados::seqCedente(q.value(kSeqBanco)), q.value(kCodBanco).toInt(),
                      dados::texto(q.value(kDescBanco)), dados::sim(q.value(kRemetido))});
    return lista;
}

QList<MembroRemessa> RepositorioRemessa::membrosPendentes()
{
    QSqlQuery q = dados::exec(banco(), kMembros);
    QList<MembroRemessa> lista;
    const PosicoesSacado s = PosicoesSacado::de(q);
    while (q.next()) {
        MembroRemessa m;
        m.seqCedente = dados::seqCedente(q.value(kSeqBanco));
        m.banco = q.value(kCodBanco).toInt();
        m.codSacado = dados::texto(q.value(kCodSacadoMembro));
        m.movimento = dados::texto(q.value(kTipoMvto)).trimmed();
        m.valor = dados::centavosSemFaixa(q.value(kValorMembro));
        // bancoCadastrado is NULL only when the LEFT JOIN found no bank row; then descricaoBanco
        // keeps its default.
        if (!q.value(QStringLiteral("bancoCadastrado")).isNull())
            m.descricaoBanco = dados::texto(q.value(kDescBanco));
        m.sacado = sacado(q, s);
        lista.append(m);
    }
    return lista;
}

void RepositorioRemessa::marcaBanco(const BancoSacadosRemessa &b)
{
    preparada(kMarcaBanco).executa({dados::grava(b.seqCedente), b.codigo});
}

void RepositorioRemessa::marcaMembro(const MembroRemessa &m)
{
    preparada(kMarcaMembro).executa({dados::grava(m.seqCedente), m.banco, m.codSacado, m.movimento});
}

QList<SolicitacaoRemessa> RepositorioRemessa::solicitacoesPendentes()
{
    QSqlQuery q = dados::exec(banco(), kSolicitacoes);
    QList<SolicitacaoRemessa> lista;
    while (q.next()) {
        SolicitacaoRemessa s;
        // The rowid is read back so marcaSolicitacao can update exactly this row.
        s.rowid = q.value(QStringLiteral("linha")).toLongLong();
        const NomesSolicitacao &n = kNomesSolicitacao;
        s.seqCedente = dados::seqCedente(q.value(n.cedente));
        s.codigo = dados::texto(q.value(n.codigo)).trimmed();
        s.tipo = q.value(n.tipo).toInt();
        s.dataInicial = dados::data(q.value(n.dataIni));
        s.dataFinal = dados::data(q.value(n.dataFin));
        s.nossoNumero = dados::texto(q.value(n.nossoNum));
        s.quantidade = q.value(n.qtdBloq).toLongLong();
        s.bancoSacados = q.value(n.bancoSacados).toInt();
        lista.append(s);
    }
    return lista;
}

std::optional<SolicitacaoBanco> RepositorioRemessa::solicitacaoBanco(const QString &codSeq)
{
    // Goes through preparada, so the detail statement is prepared once per repository.
    QSqlQuery &q = preparada(kDetalhe).executa({codSeq.trimmed()});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    // The record is copied before finish() releases the result, leaving the cached statement ready
    // for the next call.
    q.finish();
    const solicitacoes::LinhaSolBanco d = solicitacoes::ColunasSolBanco().leitor(r, dados::Faixa::SemFaixa).le(r);
    SolicitacaoBanco b;
    b.codBanco = d.codBanco;
    b.registro = d.registro;
    b.valor = d.valor;
    b.aceite = d.aceite;
    b.vencimento = d.vencimento;
    // ajuste and entrega are cut to 1 character and especie to 2; shorter values pass unchanged.
    b.ajuste = d.ajuste.left(1);
    b.diaEmissao = d.diaEmissao;
    b.especie = d.especie.left(2);
    b.endosso = d.endosso;
    b.devolver = d.devolver;
    b.prazo = d.prazo;
    b.juros = d.juros;
    for (size_t i = 0; i < 3; ++i) {
        b.percDesconto[i] = d.percDesc[i].centavos();
        b.valDesconto[i] = d.valDesc[i];
        b.prazoDesconto[i] = d.prazoDesc[i];
    }
    b.percMulta = d.percMulta.centavos();
    b.valMulta = d.valMulta;
    b.prazoMulta = d.prazoMulta;
    b.entrega = d.entrega.left(1);
    return b;
}

void RepositorioRemessa::marcaSolicitacao(const SolicitacaoRemessa &s, int lote)
{
    // The batch number and the remitted flag are written together, by the rowid read in
    // solicitacoesPendentes.
    preparada(kMarcaSolicitacao).executa({lote, s.rowid});
}

namespace {
// IFNULL yields 0 when the table has no lines, so numbering then starts after 0.
const QString kUltimaOrdem =
    dados::Sql(u"SELECT IFNULL((SELECT {lremeNOrdem} FROM {tabRemessa} ORDER BY rowid DESC LIMIT 1), 0) AS ordem",
               ColunasRemessa());
} // namespace

qint64 RepositorioRemessa::ultimaOrdem()
{
    // Lines are appended: the line stored last carries the highest number (its
    // row is the last one, found at once, where the highest number of the
    // column would need an index kept at every line stored).
    return dados::valor(banco(), kUltimaOrdem, QStringLiteral("ordem")).toLongLong();
}

// In the order of the table (the schema makes it from them).
const dados::Colunas<LinhaRemessa> &ColunasRemessa()
{
    using L = LinhaRemessa;
    // These strings are built on every call but read only by the first, which builds the static
    // columns.
    const QString texto = QStringLiteral("TEXT"), inteiro = QStringLiteral("INTEGER"),
                  codigo = QStringLiteral("TEXT COLLATE RTRIM");
    static const dados::Colunas<L> c(QStringLiteral("tabRemessa"),
                                     {
                                         {QStringLiteral("lcedeSeqCedente"), &L::seqCedente, inteiro},
                                         {QStringLiteral("sremeNumRemessa"), &L::numero, codigo},
                                         {QStringLiteral("lremeNOrdem"), &L::ordem, inteiro},
                                         {QStringLiteral("sremeDetalhe"), &L::linha, texto},
                                         {QStringLiteral("tremeDataRem"), &L::data, texto},
                                         {QStringLiteral("tremeHoraRem"), &L::hora, texto},
                                         {QStringLiteral("stituNumDoc"), &L::seuNumero, codigo},
                                     });
    return c;
}

namespace {
// The stored lines a statement inserts at once.
constexpr int kLinhasPorComando = 100;

// A stored line's columns, bound in place (the texts through the statement's own room).
const dados::LigaEmLugar<LinhaRemessa> &linhaEmLugar()
{
    using L = LinhaRemessa;
    static const dados::LigaEmLugar<L> l{
        {u"lcedeSeqCedente", &L::seqCedente}, {u"sremeNumRemessa", &L::numero}, {u"lremeNOrdem", &L::ordem},
        {u"sremeDetalhe", &L::linha},         {u"tremeDataRem", &L::data},      {u"tremeHoraRem", &L::hora},
        {u"stituNumDoc", &L::seuNumero},
    };
    return l;
}
} // namespace

void RepositorioRemessa::guardaLinha(SeqCedente seqCedente, qint64 remessa, qint64 ordem, const QString &linha,
                                     const QDateTime &momento, const QString &seuNumero)
{
    // Number, date and time are set only on the first call, while numero is still empty, and then
    // carried by every line this repository stores.
    if (m_linha.numero.isEmpty()) {
        m_linha.numero = QString::number(remessa);
        m_linha.data = momento.date().toString(Qt::ISODate);
        m_linha.hora = momento.time().toString(QStringLiteral("HH:mm:ss"));
        m_linhas.reserve(kLinhasPorComando);
    }
    m_linha.seqCedente = seqCedente;
    m_linha.ordem = ordem;
    m_linha.linha = linha;
    // A null seuNumero becomes nullopt; an empty, non-null one is kept as text.
    m_linha.seuNumero = seuNumero.isNull() ? std::nullopt : std::optional<QString>(seuNumero);
    m_linhas << m_linha;
    // Every 100th line flushes the queue through one multi-row INSERT, prepared on first use and
    // kept.
    if (m_linhas.size() == kLinhasPorComando) {
        if (!m_guardaLote)
            m_guardaLote = std::make_unique<dados::Comando>(
                banco(), ColunasRemessa().insere(linhaEmLugar().nomes(), kLinhasPorComando));
        const int n = linhaEmLugar().tamanho();
        for (int k = 0; k < kLinhasPorComando; ++k)
            linhaEmLugar().liga(*m_guardaLote, 1 + k * n, m_linhas.at(k));
        m_guardaLote->executa();
        m_linhas.clear();
    }
}

void RepositorioRemessa::concluiLinhas()
{
    // What is left, a line at a time.
    if (!m_linhas.isEmpty() && !m_guarda)
        m_guarda = std::make_unique<dados::Comando>(banco(), ColunasRemessa().insere(linhaEmLugar().nomes()));
    for (const LinhaRemessa &l : m_linhas) {
        linhaEmLugar().liga(*m_guarda, 1, l);
        m_guarda->executa();
    }
    m_linhas.clear();
}

namespace {

// The stored remittances, one entry per number, date and time (CAST ... AS
// numero): the release and the deletion list them, the deletion removes one.
const QString kDataRem = ColunasRemessa().nome(u"tremeDataRem");
const QString kNumRemessa = ColunasRemessa().nome(u"sremeNumRemessa");
// The CAST makes the text numbers compare as integers, so "10" sorts after "9" and "0042" equals
// 42; %1 takes the condition built by CondicaoSelecao.
const QString kGuardadas =
    dados::Sql(u"SELECT DISTINCT {tremeDataRem}, {tremeHoraRem}, CAST({sremeNumRemessa} AS "
               u"INTEGER) AS numero FROM {tabRemessa} %1 ORDER BY numero, {tremeDataRem}, {tremeHoraRem}",
               ColunasRemessa());
const QString kGravadas =
    dados::Sql(u"SELECT DISTINCT {tremeDataRem}, {tremeHoraRem}, CAST({sremeNumRemessa} AS INTEGER) "
               u"AS numero FROM {tabRemessa} WHERE {lcedeSeqCedente} = ? AND (%1) "
               u"ORDER BY numero, {tremeDataRem}",
               ColunasRemessa());
const QString kGravadasDatas = dados::Sql(u"{tremeDataRem} BETWEEN ? AND ?", ColunasRemessa());
const QString kGravadasNumeros = dados::Sql(u"CAST({sremeNumRemessa} AS INTEGER) BETWEEN ? AND ?", ColunasRemessa());
// Deletes every line of that cedente, date and number, whatever its time.
const QString kExcluiGuardada =
    dados::Sql(u"DELETE FROM {tabRemessa} WHERE {lcedeSeqCedente} = ? AND {tremeDataRem} = ? "
               u"AND CAST({sremeNumRemessa} AS INTEGER) = ?",
               ColunasRemessa());

// Date and time of each stored remittance of `q` (kGuardadas, kGravadas), with its number.
template <typename Entrada>
QList<Entrada> remessasDe(QSqlQuery &q)
{
    const auto leitor = ColunasRemessa().leitor(q.record());
    QList<Entrada> lista;
    while (q.next()) {
        const LinhaRemessa l = leitor.le(q);
        // The date and time come through the column reader, the number from the numero alias of
        // the CAST.
        lista.append({dados::data(l.data), l.hora, q.value(QStringLiteral("numero")).toLongLong()});
    }
    return lista;
}

} // namespace

QList<ArquivoGuardado> RemessasGuardadas(SeqCedente seqCedente, const SelecaoArquivos &s)
{
    QVariantList v;
    // v starts empty, is filled alongside the condition, and is bound to the statement with it.
    const QString condicao = dados::CondicaoSelecao(s, seqCedente, kDataRem, kNumRemessa, v);
    QSqlQuery q = dados::exec(banco(), kGuardadas.arg(condicao), v);
    return remessasDe<ArquivoGuardado>(q);
}

void ExcluiRemessaGuardada(SeqCedente seqCedente, const QDate &data, qint64 numero)
{
    dados::exec(banco(), kExcluiGuardada, {dados::grava(seqCedente), dados::dataIso(data), numero});
}

QList<RemessaGravada> RepositorioRemessa::remessasGravadas(SeqCedente seqCedente,
                                                           const std::optional<std::pair<QDate, QDate>> &datas,
                                                           const std::optional<std::pair<qint64, qint64>> &numeros)
{
    QStringList condicoes;
    QVariantList valores{dados::grava(seqCedente)};
    // Values are appended in the same order as the conditions, after the cedente, matching the
    // placeholders left to right.
    if (datas) {
        condicoes << kGravadasDatas;
        valores << dados::dataIso(datas->first) << dados::dataIso(datas->second);
    }
    if (numeros) {
        condicoes << kGravadasNumeros;
        valores << numeros->first << numeros->second;
    }
    QList<RemessaGravada> lista;
    // With neither range given, no query runs and the list is empty.
    if (condicoes.isEmpty())
        return lista;
    // The conditions are joined with OR, so a line matching either the date range or the number
    // range is listed.
    QSqlQuery q = dados::exec(dados::base(), kGravadas.arg(condicoes.join(QStringLiteral(" OR "))), valores);
    return remessasDe<RemessaGravada>(q);
}

} // namespace praxo::remessa
