/*
 * Builds test fixture rows by filling a struct with defaults, passing it through an optional
 * adjustment and writing it at once with the program's own repository and register functions. Base
 * carries the current cedente number and the last payer code between calls. So cedente or
 * noCedente comes before the calls that write a cedente's rows, and sacado comes before titulo
 * when the title should belong to that payer. The read-change-write helpers stop the test with
 * qFatal when the row to change is absent. The free functions wrap Base for whole-table rewrites,
 * imported cedente and parameter rows, one-transaction batches and consortium page texts.
 */
#include "support/Construtores.h"

#include "dados/Base.h"
#include "remessa/RepositorioRemessa.h"

#include <QList>
#include <QSqlQuery>
#include <QtGlobal>

namespace praxo::teste {

Ajuste<titulos::Titulo> remetido(const QString &nossoNumero, const QString &numRem, const Ajuste<titulos::Titulo> &mais)
{
    // The lambda captures the arguments by value, so the returned adjustment outlives the caller's
    // strings; `mais` runs last and can override any field set here.
    return [=](titulos::Titulo &t) {
        t.nossoNumero = nossoNumero;
        t.numRem = numRem;
        t.impressao = 4;
        t.tpCart = titulos::kRegistrada;
        t.flagImp = true;
        t.flagRem = true;
        t.flagRet = false;
        t.codRem = titulos::kCodRemEntrada;
        t.codRet = QStringLiteral("  ");
        if (mais)
            mais(t);
    };
}

// Each builder owns its own titles repository; m_seq starts at SeqCedente's default value and
// m_sacado empty until cedente, noCedente or sacado sets them.
Base::Base() : m_titulos(std::make_unique<titulos::RepositorioTitulos>()) {}

Base::~Base() = default;

Base &Base::cedente(const Ajuste<cedentes::Cedente> &ajusta)
{
    cedentes::Cedente c;
    c.pv = QStringLiteral("12345");
    c.cpfCnpj = QStringLiteral("11222333000181");
    c.endereco = QStringLiteral("RUA A");
    c.bairro = QStringLiteral("CENTRO");
    c.cidade = QStringLiteral("RECIFE");
    c.uf = QStringLiteral("PE");
    c.cep = QStringLiteral("50000000");
    if (ajusta)
        ajusta(c);
    // Emptiness is checked after the adjustment, so only a code or name it left empty gets the
    // derived default. These defaults need the number the insert returns, hence the second write
    // through AlteraCadastro. Example: number 7 gives code "100007" and name "CEDENTE 7".
    const bool semCodigo = c.codigo.isEmpty(), semNome = c.nome.isEmpty();
    m_seq = cedentes::InsereCedente(c);
    if (semCodigo || semNome) {
        c.seq = m_seq;
        if (semCodigo)
            c.codigo = QString::number(100000 + m_seq.valor());
        if (semNome)
            c.nome = QStringLiteral("CEDENTE %1").arg(m_seq.valor());
        cedentes::AlteraCadastro(c);
    }
    // A new cedente has no payers yet, so the last payer code is dropped and later titles get an
    // empty payer code until sacado is called.
    m_sacado.clear();
    return *this;
}

Base &Base::cedente(SeqCedente seq, const Ajuste<cedentes::Cedente> &ajusta)
{
    // The inserts and the deletes of the gaps run in one transaction, committed before the number
    // is checked.
    dados::Transacao t(dados::base());
    QList<SeqCedente> lacunas;
    // Inserts cedentes until the database hands out a number at or above `seq`; each lower number
    // is collected for deletion. Example: asking for 3 on a table that numbers from 1 inserts 1, 2
    // and 3, then deletes 1 and 2.
    for (;;) {
        cedente(ajusta);
        if (m_seq >= seq)
            break;
        lacunas << m_seq;
    }
    for (SeqCedente n : lacunas)
        cedentes::ApagaCedente(n);
    t.commit();
    // When the first number given is already above `seq`, the loop stops at once and the test
    // stops here, after the commit.
    if (m_seq != seq)
        qFatal("the database numbered the cedente %lld, the test expects %lld", m_seq.valor(), seq.valor());
    return *this;
}

Base &Base::noCedente(SeqCedente seq)
{
    // Writes and checks nothing; a missing cedente shows only when a later call reads it.
    m_seq = seq;
    m_sacado.clear();
    return *this;
}

Base &Base::comParametros(const Ajuste<cedentes::ParametrosCedente> &ajusta)
{
    cedentes::ParametrosCedente p;
    // The row is bound to the current cedente before the adjustment runs, so the adjustment can
    // still change its seq.
    p.seq = m_seq;
    p.tpCobranca = QStringLiteral("1");
    p.especie = QStringLiteral("02");
    p.moeda = QStringLiteral("09");
    p.tpSeuNumero = 1;
    p.cidade = QStringLiteral("RECIFE");
    p.uf = QStringLiteral("PE");
    p.modalidade = titulos::kRegistrada;
    p.entrega = titulos::kEntregaCedente;
    if (ajusta)
        ajusta(p);
    cedentes::InsereParametros(p);
    return *this;
}

Base &Base::sacado(const QString &codigo, const Ajuste<sacados::Sacado> &ajusta)
{
    sacados::Sacado s;
    s.codigo = codigo;
    s.cpfCnpj = QStringLiteral("52998224725");
    // The name uses the trimmed code, so a padded code "  S1" gives "SACADO S1", while codigo
    // itself is stored as given.
    s.nome = QStringLiteral("SACADO %1").arg(codigo.trimmed());
    s.nomeFantasia = s.nome;
    s.endereco = QStringLiteral("RUA DAS FLORES 10");
    s.bairro = QStringLiteral("CENTRO");
    s.cidade = QStringLiteral("RECIFE");
    s.uf = QStringLiteral("PE");
    s.cep = QStringLiteral("50030230");
    s.fone = QStringLiteral("  ");
    s.cpfCnpjAval = QStringLiteral("00000000000");
    if (ajusta)
        ajusta(s);
    sacados::GravaSacado(m_seq, s);
    // The code is taken after the adjustment, so a code the adjustment changed is the one later
    // titles use.
    m_sacado = s.codigo;
    return *this;
}

Base &Base::sacado(const QString &codigo, const QString &nome, const Ajuste<sacados::Sacado> &ajusta)
{
    // The lambda captures by reference, which holds because sacado calls it before returning; the
    // name is set first, so `ajusta` can still override it.
    return sacado(codigo, [&](sacados::Sacado &s) {
        s.nome = s.nomeFantasia = nome;
        if (ajusta)
            ajusta(s);
    });
}

Base &Base::alteraTitulo(const QString &seuNumero, const Ajuste<titulos::Titulo> &ajusta)
{
    // `ajusta` must be non-empty here and in the other alter methods: it is called without a
    // check.
    std::optional<titulos::Titulo> t = m_titulos->le(m_seq, seuNumero);
    if (!t)
        qFatal("the cedente %lld has no title %s", m_seq.valor(), qPrintable(seuNumero));
    ajusta(*t);
    // Only the Cadastro column set is written back, unlike alteraTituloInteiro, which writes
    // Todas.
    m_titulos->regrava(*t, titulos::Colunas::Cadastro);
    return *this;
}

Base &Base::sacadoDoRetorno(const QString &codigo, const QString &nome, const QString &cpfCnpj, bool fisica)
{
    sacados::IncluiSacadoDoBanco(m_seq, codigo, fisica, cpfCnpj, nome);
    // No adjustment is offered; the code becomes the payer of later titles, as with sacado.
    m_sacado = codigo;
    return *this;
}

Base &Base::alteraSacado(const QString &codigo, const Ajuste<sacados::Sacado> &ajusta)
{
    std::optional<sacados::Sacado> s = sacados::LeSacado(m_seq, codigo);
    if (!s)
        qFatal("the cedente %lld has no payer %s", m_seq.valor(), qPrintable(codigo));
    ajusta(*s);
    sacados::GravaSacado(m_seq, *s);
    return *this;
}

Base &Base::alteraTituloInteiro(const QString &seuNumero, const Ajuste<titulos::Titulo> &ajusta)
{
    std::optional<titulos::Titulo> t = m_titulos->le(m_seq, seuNumero);
    if (!t)
        qFatal("the cedente %lld has no title %s", m_seq.valor(), qPrintable(seuNumero));
    ajusta(*t);
    m_titulos->regrava(*t, titulos::Colunas::Todas);
    return *this;
}

void alteraTodosOsTitulos(const Ajuste<titulos::Titulo> &ajusta)
{
    // All keys are collected first, ordered by cedente and then seu número, and the rewrites
    // follow once the query has been read through.
    QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT lcedeSeqCedente AS seq, stituNumDoc AS seu "
                                                            "FROM tabTitulos ORDER BY lcedeSeqCedente, stituNumDoc"));
    QList<std::pair<SeqCedente, QString>> chaves;
    while (q.next())
        chaves.append({dados::seqCedente(q.value(QStringLiteral("seq"))), q.value(QStringLiteral("seu")).toString()});
    for (const auto &[seq, seu] : chaves)
        Base().noCedente(seq).alteraTituloInteiro(seu, ajusta);
}

Base &Base::alteraCedente(const Ajuste<cedentes::Cedente> &ajusta)
{
    std::optional<cedentes::Cedente> c = cedentes::LeCedente(m_seq);
    if (!c)
        qFatal("there is no cedente %lld", m_seq.valor());
    ajusta(*c);
    cedentes::AlteraCadastro(*c);
    return *this;
}

Base &Base::alteraParametros(const Ajuste<cedentes::ParametrosCedente> &ajusta)
{
    // The row before the change is kept to decide which counters changed and to pass their old
    // values.
    const std::optional<cedentes::ParametrosCedente> antes = cedentes::LeParametros(m_seq);
    if (!antes)
        qFatal("the cedente %lld has no parameters", m_seq.valor());
    cedentes::ParametrosCedente p = *antes;
    ajusta(p);
    cedentes::AlteraParametros(p);
    // Each counter that differs is written by its Troca call with its old and new value, and a
    // false result stops the test. An unchanged counter issues no statement. Example: only
    // ultRetorno changed from 6 to 7 calls TrocaUltimoRetorno(seq, 6, 7) alone.
    if (p.ultRemessa != antes->ultRemessa && !cedentes::TrocaUltimaRemessa(m_seq, antes->ultRemessa, p.ultRemessa))
        qFatal("the last remittance number of cedente %lld was not written", m_seq.valor());
    if (p.ultRetorno != antes->ultRetorno && !cedentes::TrocaUltimoRetorno(m_seq, antes->ultRetorno, p.ultRetorno))
        qFatal("the last return number of cedente %lld was not written", m_seq.valor());
    if (p.ultNossoNumero != antes->ultNossoNumero &&
        !cedentes::TrocaUltimoNossoNumero(m_seq, antes->ultNossoNumero, p.ultNossoNumero))
        qFatal("the last nosso número of cedente %lld was not written", m_seq.valor());
    if (p.ultSeuNumero != antes->ultSeuNumero &&
        !cedentes::TrocaUltimoSeuNumero(m_seq, antes->ultSeuNumero, p.ultSeuNumero))
        qFatal("the last seu número of cedente %lld was not written", m_seq.valor());
    return *this;
}

Base &Base::grupo(const QString &codigo, const QString &nome)
{
    sacados::GravaGrupo(m_seq, {codigo, nome});
    return *this;
}

Base &Base::avalista(const QString &nome, const QString &cpfCnpj, const Ajuste<sacados::Avalista> &ajusta)
{
    sacados::Avalista a;
    a.nome = nome;
    a.cpfCnpj = cpfCnpj;
    // Exactly 11 characters marks a natural person; any other length, an empty string included, a
    // company.
    a.fisica = cpfCnpj.size() == 11;
    a.endereco = QStringLiteral("AV BOA VIAGEM 100");
    a.bairro = QStringLiteral("PINA");
    a.cidade = QStringLiteral("RECIFE");
    a.uf = QStringLiteral("PE");
    a.cep = QStringLiteral("51011000");
    if (ajusta)
        ajusta(a);
    sacados::GravaAvalista(m_seq, a);
    return *this;
}

Base &Base::tituloNu(const QString &seuNumero, const QString &codSacado, const QString &codRet,
                     const Ajuste<titulos::Titulo> &ajusta)
{
    titulos::Titulo t;
    t.seqCedente = m_seq;
    t.seuNumero = seuNumero;
    t.codSacado = codSacado;
    t.codRet = codRet;
    // Beyond the key, payer code and state code, only boletoUnico is set; every other field keeps
    // Titulo's default.
    t.boletoUnico = false;
    if (ajusta)
        ajusta(t);
    m_titulos->insere(t, titulos::Colunas::Todas);
    return *this;
}

Base &Base::bancoSacados(int codigo, const QString &descricao, const Ajuste<solicitacoes::BancoSacado> &ajusta)
{
    // With no adjustment the bank keeps the marks insereBanco gives it.
    solicitacoes::RepositorioBancoSacados(m_seq).insereBanco(codigo, descricao);
    if (ajusta)
        marcasBancoSacados(codigo, ajusta);
    return *this;
}

Base &Base::marcasBancoSacados(int codigo, const Ajuste<solicitacoes::BancoSacado> &ajusta)
{
    const std::optional<solicitacoes::BancoSacado> antes = solicitacoes::RepositorioBancoSacados(m_seq).banco(codigo);
    if (!antes)
        qFatal("the cedente %lld has no payer bank %d", m_seq.valor(), codigo);
    solicitacoes::BancoSacado b = *antes;
    ajusta(b);
    // Maintenance and exclusion go in one UPDATE, as 1 or 0, issued only when either changed.
    if (b.manutencao != antes->manutencao || b.exclusao != antes->exclusao)
        dados::exec(dados::base(),
                    QStringLiteral("UPDATE tabBcoSacados SET bbasaManutencao = ?, bbasaExclusao = ? "
                                   "WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ?"),
                    {b.manutencao ? 1 : 0, b.exclusao ? 1 : 0, dados::grava(m_seq), codigo});
    // The remitted mark may only go from off to on, through marcaBanco with the stored
    // description; turning it off stops the test, and leaving it unchanged writes nothing.
    if (b.remetido && !antes->remetido)
        remessa::RepositorioRemessa().marcaBanco({m_seq, codigo, antes->descricao, false});
    else if (b.remetido != antes->remetido)
        qFatal("no step of the program takes the remitted mark off a payer bank");
    return *this;
}

Base &Base::membroBanco(int banco, const QString &codSacado, Centavos valor, const QString &tipoMvto, bool remetido,
                        const Ajuste<solicitacoes::MembroBanco> &ajusta)
{
    solicitacoes::RepositorioBancoSacados repo(m_seq);
    repo.insereMembro(banco, codSacado, valor);
    // The member is always inserted first as an inclusion; an alteration rewrites it with the same
    // value, an exclusion marks it. Any other kind stops the test after the insert has already
    // been written.
    if (tipoMvto == solicitacoes::kAlteracao)
        repo.alteraMembro(banco, codSacado, valor, solicitacoes::kAlteracao);
    else if (tipoMvto == solicitacoes::kExclusao)
        repo.marcaExclusao(banco, codSacado);
    else if (tipoMvto != solicitacoes::kInclusao)
        qFatal("no step of the program gives a payer-bank member the movement %s", qPrintable(tipoMvto));
    if (remetido) {
        remessa::MembroRemessa m;
        m.seqCedente = m_seq;
        m.banco = banco;
        // The payer code is trimmed for the remittance mark and the UPDATE, but passed as given to
        // insereMembro, alteraMembro, marcaExclusao and membro.
        m.codSacado = codSacado.trimmed();
        m.movimento = tipoMvto;
        remessa::RepositorioRemessa().marcaMembro(m);
    }
    if (ajusta) {
        // The optional is dereferenced without a check, on the strength of the insert above.
        solicitacoes::MembroBanco m = *repo.membro(banco, codSacado);
        ajusta(m);
        dados::exec(
            dados::base(),
            QStringLiteral("UPDATE tabCompBcoSacados SET dcompValorSacado = ?, tcompVencSacado = ? "
                           "WHERE lcedeSeqCedente = ? AND ibasaCodBanco = ? AND ssacaCodSacado = ?"),
            {dados::reais(m.valor), dados::dataIso(m.vencimento), dados::grava(m_seq), banco, codSacado.trimmed()});
    }
    return *this;
}

titulos::Titulo Base::tituloPadrao(const QString &seuNumero, Centavos valor) const
{
    titulos::Titulo t;
    t.seqCedente = m_seq;
    t.seuNumero = seuNumero;
    // The payer is the last one sacado or sacadoDoRetorno set on this builder, empty after cedente
    // or noCedente.
    t.codSacado = m_sacado;
    t.nomeAval = QStringLiteral(" ");
    t.dtDoc = t.dtProc = QDate(2026, 12, 1);
    t.dtVcto = QDate(2026, 12, 31);
    t.opcVcto = titulos::kVencimento;
    t.especie = QStringLiteral("02");
    t.moeda = QStringLiteral("09");
    t.modelo = QStringLiteral("02");
    t.valorDoc = valor;
    t.pzProtDev = 99;
    t.nossoNumero = QStringLiteral("0");
    t.tpCart = titulos::kRegistrada;
    t.tpFEnt = titulos::kEntregaCedente;
    t.codRem = titulos::kCodRemEntrada;
    return t;
}

Base &Base::titulo(const QString &seuNumero, Centavos valor, const Ajuste<titulos::Titulo> &ajusta)
{
    // The adjustment runs over the defaults, and the title is then inserted with every column.
    titulos::Titulo t = tituloPadrao(seuNumero, valor);
    if (ajusta)
        ajusta(t);
    m_titulos->insere(t, titulos::Colunas::Todas);
    return *this;
}

SeqCedente insereCedente(const CedenteTeste &ct, const Ajuste<cedentes::Cedente> &mais)
{
    // The lambda captures `ct` and `mais` by reference, safe because b.cedente calls it before
    // insereCedente returns. Code and name come from `ct`, so the derived defaults of cedente
    // apply only when they are empty. CPF/CNPJ, district and CEP are cleared over the builder's
    // defaults, and `mais` runs last.
    const auto ajusta = [&](cedentes::Cedente &c) {
        c.codigo = ct.codigo;
        c.nome = ct.nome;
        c.centralizador = ct.centralizador;
        c.tipoAcesso = ct.tipoAcesso;
        c.endereco = ct.endereco;
        c.cidade = QStringLiteral("Recife");
        c.uf = QStringLiteral("PE");
        c.pv = ct.pv;
        c.apliVan = ct.apliVan;
        c.cpfCnpj = c.bairro = QString();
        c.cep.reset();
        if (mais)
            mais(c);
    };
    Base b;
    // A seq above kSemCedente asks for that exact number, through the gap-filling overload;
    // otherwise the database's next number is taken.
    if (ct.seq > kSemCedente)
        b.cedente(ct.seq, ajusta);
    else
        b.cedente(ajusta);
    return b.seq();
}

Ajuste<cedentes::ParametrosCedente> parametrosImportados(const QVariant &nossoNumero, bool bcoSacados, bool producao,
                                                         int ultRem, int ultRet)
{
    // Everything is captured by value; nossoNumero is converted when the adjustment runs, and an
    // invalid QVariant yields a null QString.
    return [=](cedentes::ParametrosCedente &p) {
        p.producao = producao;
        p.ultRemessa = ultRem;
        p.ultRetorno = ultRet;
        p.ultNossoNumero = nossoNumero.toString();
        p.emissaoCedente = false;
        p.tpSeuNumero = 1;
        p.ultSeuNumero = QStringLiteral("00000000000");
        p.cidade = QStringLiteral("Recife");
        p.uf = QStringLiteral("PE");
        p.logotipo = QStringLiteral("");
        p.desconto = {Percentual(), Percentual(), Percentual()};
        p.diasDesconto = {0, 0, 0};
        p.juros = Percentual::deCentesimos(500);
        p.jurosBanco = false;
        p.multa = Percentual();
        p.diasMulta = 0;
        p.prazoDevolucao = 5;
        p.prazoProtesto = 2;
        p.protesto = false;
        p.mensRecibo.fill(QStringLiteral(" "));
        p.mensFicha.fill(QStringLiteral(" "));
        p.mensVerso = false;
        p.bcoSacados = bcoSacados;
        p.modalidade = titulos::kSemRegistro;
        p.entrega = titulos::kEntregaCedente;
    };
}

void insereParametros(SeqCedente seq, const QVariant &nossoNumero, bool bcoSacados, bool producao, int ultRem,
                      int ultRet, const Ajuste<cedentes::ParametrosCedente> &mais)
{
    const auto importados = parametrosImportados(nossoNumero, bcoSacados, producao, ultRem, ultRet);
    // The imported values apply over the comParametros defaults, and `mais` runs after them, so it
    // has the last word on every field.
    Base().noCedente(seq).comParametros([&](cedentes::ParametrosCedente &p) {
        importados(p);
        if (mais)
            mais(p);
    });
}

void GravaDeUmaVez(const std::function<void(Base &)> &escreve)
{
    // The commit runs only after `escreve` returns; everything it writes shares this one
    // transaction.
    dados::Transacao t(dados::base());
    // One builder for the whole batch, so the current cedente and payer carry across the calls
    // `escreve` makes.
    Base base;
    escreve(base);
    t.commit();
}

consorcio::Textos BemCotas(const consorcio::Textos &outros)
{
    using namespace consorcio;
    Textos t;
    // Every box of the page gets an entry: date boxes the empty-date text, the others a null
    // QString. The four fixed dates then replace theirs, and the entries of `outros` are inserted
    // last.
    for (const Campo *c : CamposDaPagina(kBemCotas))
        t.insert(c->caixa, c->tipo == Tipo::Data ? kDataVazia : QString());
    t.insert(Caixa::mskDtUltima, QStringLiteral("10/11/2026"));
    t.insert(Caixa::mskDataProx, QStringLiteral("05/03/2027"));
    t.insert(Caixa::mskVencimento, QStringLiteral("15/01/2027"));
    t.insert(Caixa::mskEmis, QStringLiteral("01/12/2026"));
    for (auto i = outros.cbegin(); i != outros.cend(); ++i)
        t.insert(i.key(), i.value());
    return t;
}

} // namespace praxo::teste
