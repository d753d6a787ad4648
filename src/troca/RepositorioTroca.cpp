/*
 * Declares the exchange file's tables as typed column lists and builds new exchange files from
 * them. GravadorTroca writes a file into a ".parcial" sibling under one transaction and renames it
 * onto the destination only in conclui; until then, its destructor deletes the partial file.
 * LeitorTroca::abre checks the file's size, integrity and version before handing out a reader.
 * conta counts a table's rows, and sacados/titulos walk the rows in rowid order. Each row is
 * turned into a SacadoTroca or TituloTroca by LeituraLinha, which records the first field it
 * refuses. Failures of reading the file become RecusaArquivo values, while errors thrown by the
 * caller's visitor pass through unchanged.
 */
#include "troca/RepositorioTroca.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "esquema/ConsultasEsquema.h"
#include "esquema/Esquema.h"
#include "titulos/NossoNumero.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <filesystem>

namespace praxo::troca {

namespace {

// A text as the exchange file carries it when the register has none.
QString OuBranco(const QString &texto, const QString &vazio = QStringLiteral(" "))
{
    // An empty or null text becomes `vazio`, a single blank by default. For example, an empty
    // bairro is written as " ", and the columns given `dois` are written as two blanks.
    return texto.isEmpty() ? vazio : texto;
}

// These are placeholder guarantor documents: eleven zeros go in the payer table and fourteen in
// the title table.
const QString kOnzeZeros = QStringLiteral("00000000000");
const QString kCatorzeZeros = QStringLiteral("00000000000000");

// The values as the exchange file carries them: a text ("" for none), Yes/No
// (1/0), an integer (Null for none), an amount (REAL), a date (ISO text,
// Null for none).
QVariant Texto(const QString &v) { return v.isNull() ? QStringLiteral("") : v; }
// Yes/No is stored as INTEGER 1 or 0, matching the "INTEGER DEFAULT 0" columns.
QVariant Sim(bool v) { return v ? 1 : 0; }
QVariant Inteiro(int v) { return v; }
// An empty optional becomes a null QVariant, which is bound as SQL NULL. tpFEnt is instead turned
// into 0 before it gets here.
QVariant Inteiro(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }
QVariant Dinheiro(Centavos v) { return dados::reais(v); }
// A null or invalid QDate is stored as NULL. Any other date is stored as ISO text "YYYY-MM-DD",
// which LeituraLinha::data reads back through its first ten characters.
QVariant Data(const QDate &d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }

// A column of an exchange table: its SQL definition and the value the file
// takes from the row. The rows are read back field by field, each field
// checked and named as the clerk knows it (SacadoDaLinha, TituloDaLinha), not
// through the declaration.
template <typename Linha>
dados::Coluna<Linha> Escrita(const char *nome, const char *sql, std::function<QVariant(const Linha &)> valor)
{
    // The reading half of the conversion does nothing: rows are read back field by field by
    // LeituraLinha, so Colunas only uses the writer. The third member is the column's SQL
    // definition for CriaTabela.
    return {QString::fromLatin1(nome),
            typename dados::Coluna<Linha>::Conversao{std::move(valor), [](Linha &, const QVariant &) {}},
            QString::fromLatin1(sql)};
}

} // namespace

// The exchange database's tables, declared once: a row names its cedente by the
// 6-digit code (CodCedente), and each table is keyed by cedente and code, so
// that two cedentes' payers or seu números never meet. A new file is made from
// them (CriaArquivoTroca); each column gives the value the file
// takes from a typed row (SacadoTroca, TituloTroca) and a row is written by
// binding them all; the rows are read by the declared column names.
const dados::Colunas<VersaoTroca> &ColunasVersaoTroca()
{
    // A function-local static is built once, on the first call, and the same object is returned
    // after that. The tables' creation, inserts and reads therefore share one declaration.
    static const dados::Colunas<VersaoTroca> c(
        QStringLiteral("TbVersao"), {{QStringLiteral("VERSAO"), &VersaoTroca::versao, QStringLiteral("TEXT")}});
    return c;
}

const dados::Colunas<SacadoTroca> &ColunasSacadoTroca()
{
    using S = SacadoTroca;
    // `c` aliases Escrita for this row type, so that each entry below reads as name, SQL type and
    // writer.
    const auto c = Escrita<S>;
    // With COLLATE RTRIM on both key columns, codes that differ only by trailing blanks are the
    // same key. Because Insercao uses INSERT OR REPLACE, a later row of the same cedente and payer
    // code replaces the earlier one instead of failing.
    static const dados::Colunas<S> t(
        QStringLiteral("tabSacado"),
        {
            c("CodCedente", "TEXT COLLATE RTRIM NOT NULL", [](const S &s) { return Texto(s.codCedente); }),
            c("ssacaCodSacado", "TEXT COLLATE RTRIM NOT NULL", [](const S &s) { return Texto(s.sacado.codigo); }),
            c("ssacaCodGrupo", "TEXT", [](const S &s) { return Texto(sacados::Codigo(s.sacado.grupo)); }),
            c("bsacaTpPessoa", "INTEGER DEFAULT 0", [](const S &s) { return Sim(s.sacado.fisica); }),
            c("ssacaCPFCNPJ", "TEXT", [](const S &s) { return Texto(s.sacado.cpfCnpj); }),
            c("ssacaNome", "TEXT", [](const S &s) { return Texto(s.sacado.nome); }),
            c("ssacaNomFant", "TEXT", [](const S &s) { return Texto(s.sacado.nomeFantasia); }),
            c("ssacaEnd", "TEXT", [](const S &s) { return Texto(s.sacado.endereco); }),
            c("ssacaBairro", "TEXT", [](const S &s) { return Texto(OuBranco(s.sacado.bairro)); }),
            c("ssacaCidade", "TEXT", [](const S &s) { return Texto(OuBranco(s.sacado.cidade)); }),
            c("ssacaUF", "TEXT", [](const S &s) { return Texto(OuBranco(s.sacado.uf)); }),
            c("ssacaCEP", "TEXT", [](const S &s) { return Texto(OuBranco(s.sacado.cep)); }),
            c("ssacaFone", "TEXT", [](const S &s) { return Texto(OuBranco(s.sacado.fone)); }),
            c("ssacaEmail", "TEXT", [](const S &s) { return Texto(OuBranco(s.sacado.email)); }),
            c("dsacaValor", "REAL", [](const S &s) { return Dinheiro(s.sacado.valor); }),
            c("ysacaDIa", "INTEGER", [](const S &s) { return Inteiro(s.sacado.dia); }),
            c("isacaCodSerie", "INTEGER", [](const S &s) { return Inteiro(s.sacado.codSerie); }),
            // The guarantor does not travel: fixed placeholders stand in its columns.
            c("ssacaNomeAval", "TEXT", [](const S &) { return Texto(QStringLiteral("      ")); }),
            c("bsacaTpAval", "INTEGER DEFAULT 0", [](const S &) { return Sim(true); }),
            c("ssacaCPFCNPJAval", "TEXT", [](const S &) { return Texto(kOnzeZeros); }),
        },
        QStringLiteral("PRIMARY KEY (CodCedente, ssacaCodSacado)"));
    return t;
}

const dados::Colunas<TituloTroca> &ColunasTituloTroca()
{
    using T = TituloTroca;
    const auto c = Escrita<T>;
    // `dois` is captured by copy into the Modelo, CanalPgto, FormaPgto and FloatPgto writers, so
    // that these fields travel as two blanks when empty. Only the first call's copy is used, since
    // the static is built once.
    const QString dois = QStringLiteral("  ");
    // Some columns ignore the row entirely: stituMoeda is always "09", dtituQtdMoeda is always
    // 0.0, and stituCodRem is always kCodRemEntrada. tpCart and opcVcto go as NULL when empty.
    static const dados::Colunas<T> t(
        QStringLiteral("tabTitulos"),
        {
            c("CodCedente", "TEXT COLLATE RTRIM NOT NULL", [](const T &t) { return Texto(t.codCedente); }),
            c("stituNumDoc", "TEXT COLLATE RTRIM NOT NULL", [](const T &t) { return Texto(t.titulo.seuNumero); }),
            c("ssacaCodSacado", "TEXT", [](const T &t) { return Texto(t.titulo.codSacado); }),
            c("ttituDtVcto", "TEXT", [](const T &t) { return Data(t.titulo.dtVcto); }),
            c("ttituDtDoc", "TEXT", [](const T &t) { return Data(t.titulo.dtDoc); }),
            c("stituEspecie", "TEXT", [](const T &t) { return Texto(t.titulo.especie); }),
            c("btituAceite", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.aceite); }),
            c("ttituDtProc", "TEXT", [](const T &t) { return Data(t.titulo.dtProc); }),
            c("stituNossoNum", "TEXT", [](const T &t) { return Texto(t.titulo.nossoNumero); }),
            c("ytituTpCart", "INTEGER", [](const T &t) { return Inteiro(t.titulo.tpCart); }),
            c("stituMoeda", "TEXT", [](const T &) { return Texto(QStringLiteral("09")); }),
            c("dtituQtdMoeda", "REAL", [](const T &) { return QVariant(0.0); }),
            c("dtituValDoc", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorDoc); }),
            c("dtituValDesc", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorDesc[0]); }),
            c("ttituDtDesc", "TEXT", [](const T &t) { return Data(t.titulo.dtDesc[0]); }),
            c("dtituValMulta", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorMulta); }),
            c("ttituDtMulta", "TEXT", [](const T &t) { return Data(t.titulo.dtMulta); }),
            c("dtituValJuros", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorJuros); }),
            c("dtituValAbat", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorAbat); }),
            c("dtituAcres", "REAL", [](const T &t) { return Dinheiro(t.titulo.acrescimos); }),
            c("btituProtDev", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.protesto); }),
            c("ytituPzProtDev", "INTEGER", [](const T &t) { return Inteiro(t.titulo.pzProtDev); }),
            c("stituMensRec1", "TEXT", [](const T &t) { return Texto(OuBranco(t.titulo.mensRec[0])); }),
            c("stituMensRec2", "TEXT", [](const T &t) { return Texto(OuBranco(t.titulo.mensRec[1])); }),
            c("stituMensRec3", "TEXT", [](const T &t) { return Texto(OuBranco(t.titulo.mensRec[2])); }),
            c("stituMensRec4", "TEXT", [](const T &t) { return Texto(OuBranco(t.titulo.mensRec[3])); }),
            c("stituFicComp1", "TEXT", [](const T &t) { return Texto(OuBranco(t.titulo.fichaComp[0])); }),
            c("stituFicComp2", "TEXT", [](const T &t) { return Texto(OuBranco(t.titulo.fichaComp[1])); }),
            // The guarantor stays behind; the title goes as an entry for the next remittance.
            c("stituNomeAval", "TEXT", [](const T &) { return Texto(QStringLiteral(" ")); }),
            c("btituTpAval", "INTEGER DEFAULT 0", [](const T &) { return Sim(false); }),
            c("stituCPFCNPJAval", "TEXT", [](const T &) { return Texto(kCatorzeZeros); }),
            c("btituTpBloq", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.boletoUnico); }),
            c("itituTotParc", "INTEGER", [](const T &t) { return Inteiro(t.titulo.totParcelas); }),
            c("stituCodRem", "TEXT", [](const T &) { return Texto(titulos::kCodRemEntrada); }),
            c("stituCodRet", "TEXT", [](const T &t) { return Texto(t.titulo.codRet); }),
            c("itituOpcVcto", "INTEGER", [](const T &t) { return Inteiro(t.titulo.opcVcto); }),
            c("btituFlagRem", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.flagRem); }),
            c("btituFlagRet", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.flagRet); }),
            c("btituFlagImp", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.flagImp); }),
            c("ttituDtOco", "TEXT", [](const T &t) { return Data(t.titulo.dtOco); }),
            c("ttituDtPgto", "TEXT", [](const T &t) { return Data(t.titulo.dtPgto); }),
            c("dtituValPgto", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorPgto); }),
            c("Modelo", "TEXT", [dois](const T &t) { return Texto(OuBranco(t.titulo.modelo, dois)); }),
            c("DtCredEf", "TEXT", [](const T &t) { return Data(t.titulo.dtCredEf); }),
            c("DtTariEf", "TEXT", [](const T &t) { return Data(t.titulo.dtTariEf); }),
            c("CanalPgto", "TEXT", [dois](const T &t) { return Texto(OuBranco(t.titulo.canalPgto, dois)); }),
            c("FormaPgto", "TEXT", [dois](const T &t) { return Texto(OuBranco(t.titulo.formaPgto, dois)); }),
            c("btituMovimenta", "INTEGER DEFAULT 0", [](const T &t) { return Sim(t.titulo.movimenta); }),
            c("FloatPgto", "TEXT", [dois](const T &t) { return Texto(OuBranco(t.titulo.floatPgto, dois)); }),
            c("ytituImpressao", "INTEGER", [](const T &t) { return Inteiro(t.titulo.impressao); }),
            c("yTituTpFEnt", "INTEGER", [](const T &t) { return Inteiro(t.titulo.tpFEnt.value_or(0)); }),
            c("ttituDtDesc2", "TEXT", [](const T &t) { return Data(t.titulo.dtDesc[1]); }),
            c("ttituDtDesc3", "TEXT", [](const T &t) { return Data(t.titulo.dtDesc[2]); }),
            c("dtituValDesc2", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorDesc[1]); }),
            c("dtituValDesc3", "REAL", [](const T &t) { return Dinheiro(t.titulo.valorDesc[2]); }),
        },
        QStringLiteral("PRIMARY KEY (CodCedente, stituNumDoc)"));
    return t;
}

// Creates the three tables and inserts the version row inside one transaction that is committed
// only at the end, so an exception before t.commit() never reaches that commit.
void CriaArquivoTroca(const QString &arquivo)
{
    esquema::criaArquivo(arquivo, [](const QString &conexao) {
        // The false argument asks Qt not to open the connection; it is used as the callback
        // receives it.
        const QSqlDatabase base = QSqlDatabase::database(conexao, false);
        dados::Transacao t(base);
        for (const dados::Declaracao *tabela : std::initializer_list<const dados::Declaracao *>{
                 &ColunasVersaoTroca(), &ColunasSacadoTroca(), &ColunasTituloTroca()})
            dados::CriaTabela(base, *tabela);
        // Exactly one version row is written. LeitorTroca::abre compares its trimmed text with
        // VersaoBaseTroca().
        dados::exec(base, ColunasVersaoTroca().insere(), ColunasVersaoTroca().valores({VersaoBaseTroca()}));
        t.commit();
    });
}

namespace {

// The declaration of the exchange table of that name; throws Erro for any other.
const dados::Declaracao &Declarada(const QString &tabela)
{
    // Only the payer and title tables are listed, so even TbVersao throws here. conta, and Filtro
    // with a cedente code, can reach only these two tables.
    const std::initializer_list<const dados::Declaracao *> tabelas = {&ColunasSacadoTroca(), &ColunasTituloTroca()};
    for (const dados::Declaracao *d : tabelas)
        if (d->tabela() == tabela)
            return *d;
    throw Erro(comum::ArgumentoInvalido, QStringLiteral("%1 não é tabela do arquivo de troca.").arg(tabela));
}

// The statement that writes a row of an exchange table, every declared column
// bound (Colunas::valores).
template <typename Linha>
QString Insercao(const dados::Colunas<Linha> &tabela)
{
    // For columns A and B of table t, this gives "INSERT OR REPLACE INTO t (A, B) VALUES (?,?)".
    // The placeholders follow nomes() order, so the bound values must come in that same order.
    const QStringList colunas = tabela.nomes();
    return QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
        .arg(tabela.tabela(), colunas.join(QStringLiteral(", ")),
             QStringList(colunas.size(), QStringLiteral("?")).join(u','));
}

} // namespace

// ------------------------------------------------------------------------------------ writing

namespace {

// A failure of SQLite on the file being written: a failure of the file or its
// disk is told as a file the program could not write, naming the destination;
// any other (a lock, another workstation's restore) goes on as it came.
[[noreturn]] void LancaFalhaDoArquivo(const Erro &e, const QString &destino)
{
    // An empty reason means MotivoDoBanco does not treat this error number as a file or disk
    // failure. In that case the original Erro is rethrown as it came.
    const QString motivo = dados::MotivoDoBanco(e.numero(), QString());
    if (motivo.isEmpty())
        throw e;
    throw Erro(comum::GravacaoArquivo, FalhaDeGravacao(destino, motivo));
}

} // namespace

// The writer's state: `destino` is the final name and `arquivo` is the partial file that receives
// the writes. The base, transaction and commands live until conclui or descarta. concluido becomes
// true only after the rename succeeds, and it tells descarta whether the file must be deleted.
struct GravadorTroca::Estado {
    QString destino;
    QString arquivo;
    std::unique_ptr<dados::BaseAvulsa> base;
    std::unique_ptr<dados::Transacao> transacao;
    std::unique_ptr<dados::Comando> sacado, titulo;
    bool concluido = false;
};

// The order matters: create the file with its tables and version, open it for writing, start one
// transaction for every row, then prepare both inserts. A throwing constructor never runs the
// destructor, so each catch calls descarta itself before rethrowing.
GravadorTroca::GravadorTroca(const QString &destino) : m_estado(std::make_unique<Estado>())
{
    m_estado->destino = destino;
    // For example, a destination of "/tmp/x.mdb" is written as "/tmp/x.mdb.parcial". Nothing at
    // the destination is touched before conclui.
    m_estado->arquivo = destino + QStringLiteral(".parcial");
    try {
        CriaArquivoTroca(m_estado->arquivo);
        m_estado->base = std::make_unique<dados::BaseAvulsa>(m_estado->arquivo, dados::BaseAvulsa::Modo::Escrita);
        const QSqlDatabase base = m_estado->base->base();
        m_estado->transacao = std::make_unique<dados::Transacao>(base);
        m_estado->sacado = std::make_unique<dados::Comando>(base, Insercao(ColunasSacadoTroca()));
        m_estado->titulo = std::make_unique<dados::Comando>(base, Insercao(ColunasTituloTroca()));
    } catch (const Erro &e) {
        descarta();
        LancaFalhaDoArquivo(e, destino);
    } catch (...) {
        descarta();
        throw;
    }
}

GravadorTroca::~GravadorTroca() { descarta(); }

// The commands and the transaction, both made on the base, are released before the base itself.
// Calling this twice only resets null pointers and removes files that are already gone.
void GravadorTroca::descarta()
{
    m_estado->sacado.reset();
    m_estado->titulo.reset();
    m_estado->transacao.reset();
    m_estado->base.reset();
    if (m_estado->concluido)
        return;
    // A failed write (a full disk) leaves SQLite's journal beside the file, to
    // undo it at the next opening: nothing of this file is wanted.
    for (const char *resto : {"", "-journal", "-wal", "-shm"})
        QFile::remove(m_estado->arquivo + QLatin1String(resto));
}

// Binds every declared column of the payer through the prepared insert. A payer with the same
// cedente and code as an earlier one replaces it, and nothing reaches the destination until
// conclui.
void GravadorTroca::grava(const SacadoTroca &st) { executa(*m_estado->sacado, ColunasSacadoTroca().valores(st)); }

void GravadorTroca::grava(const TituloTroca &tt) { executa(*m_estado->titulo, ColunasTituloTroca().valores(tt)); }

// Only an Erro from the database is reworded through LancaFalhaDoArquivo; any other exception
// passes untouched.
void GravadorTroca::executa(dados::Comando &c, const QVariantList &valores)
{
    try {
        c.executa(valores);
    } catch (const Erro &e) {
        LancaFalhaDoArquivo(e, m_estado->destino);
    }
}

// The commands are released before the commit, and the base is closed after it, so the file is
// complete and closed before the rename. If the commit fails, concluido stays false and the
// destructor deletes the partial file.
void GravadorTroca::conclui()
{
    try {
        m_estado->sacado.reset();
        m_estado->titulo.reset();
        m_estado->transacao->commit();
        m_estado->transacao.reset();
        m_estado->base.reset();
    } catch (const Erro &e) {
        LancaFalhaDoArquivo(e, m_estado->destino);
    }
    // The error_code overload of rename reports failure here instead of throwing. An existing
    // regular file at the destination is replaced.
    std::error_code erro;
    // encodeName gives the path in the local 8-bit encoding that std::filesystem takes here.
    std::filesystem::rename(QFile::encodeName(m_estado->arquivo).toStdString(),
                            QFile::encodeName(m_estado->destino).toStdString(), erro);
    if (erro)
        throw Erro(
            comum::GravacaoArquivo,
            FalhaDeGravacao(m_estado->destino,
                            QStringLiteral("o sistema informou \"%1\"").arg(QString::fromLocal8Bit(erro.message()))));
    // This is set only after a successful rename. If the rename fails, the throw above leaves it
    // false, so descarta removes the partial file.
    m_estado->concluido = true;
}

// ------------------------------------------------------------------------------------ reading

namespace {

// The values of one row read by column name, each checked as it is taken; a
// value that cannot be taken refuses the file, naming the row and the field.
// What the bank receives is checked as the registers check it: a number
// holding a letter, an amount below zero.
// The position of each column of a pass's rows, by name (read once per pass).
using Posicoes = QHash<QString, int>;

// Maps each column name to its index in the SELECT list. For example, {"A", "B"} gives A:0 and
// B:1; a repeated name keeps its last index, because QHash::insert replaces.
Posicoes PosicoesDe(const QStringList &colunas)
{
    Posicoes p;
    for (int i = 0; i < colunas.size(); ++i)
        p.insert(colunas[i], i);
    return p;
}

// Reads one row: it holds references to the command and the positions, which must outlive it. Each
// accessor converts one field and records only the first refusal, and the read goes on, so the
// caller still gets a whole row. m_recusa is mutable so that const accessors can record it.
class LeituraLinha {
public:
    LeituraLinha(const dados::Comando &c, const Posicoes &posicoes) : m_c(c), m_posicoes(posicoes) {}
    void nomeia(QString linha) { m_linha = std::move(linha); }

    QVariant bruto(const QString &coluna) const
    {
        // A column missing from the positions reads as a null QVariant, which each accessor treats
        // as "not given": sim gives false, inteiro gives nullopt and data gives an invalid date.
        const int i = m_posicoes.value(coluna, -1);
        return i < 0 ? QVariant() : m_c.valor(i);
    }
    // The first value refused names the row; the row is not taken.
    void recusa(const char *campo, const QString &motivo) const
    {
        if (!m_recusa)
            m_recusa = RecusaArquivo{
                QStringLiteral("Arquivo recusado: %1, campo %2: %3.").arg(m_linha, QString::fromUtf8(campo), motivo),
                QStringLiteral("Nada foi importado.")};
    }
    const std::optional<RecusaArquivo> &recusada() const { return m_recusa; }
    // The two checks are independent, but only the first refusal is kept, so a text holding both
    // kinds of character is refused for the control character. The text is returned even when it
    // is refused.
    QString texto(const QString &coluna, const char *campo) const
    {
        const QString t = dados::texto(bruto(coluna));
        if (CaractereDeControle(t))
            recusa(campo, QStringLiteral("contém um caractere de controle"));
        if (const auto c = CaractereForaDoBanco(t))
            recusa(campo, QStringLiteral("contém o caractere \"%1\", que não existe no conjunto de caracteres do "
                                         "banco")
                              .arg(*c));
        return t;
    }
    // A number the bank receives (LeNumeroDoArquivo): a letter refuses the
    // row. As the file holds it, but one written with punctuation, which is
    // its digits.
    QString numero(const QString &coluna, const char *campo, int algarismos, Pontuacao pontuacao) const
    {
        // Goes through texto first, so the character checks run before LeNumeroDoArquivo's own
        // reason. n.valor is returned whether or not the field was refused.
        const NumeroDoArquivo n = LeNumeroDoArquivo(texto(coluna, campo), algarismos, pontuacao);
        if (n.motivo)
            recusa(campo, *n.motivo);
        return n.valor;
    }
    // An amount the bank receives: below zero, or longer than its field, refuses the row.
    Centavos quantia(const QString &coluna, const char *campo) const
    {
        // The amount is read through dinheiro, so an unreadable value is refused as "não é um
        // valor" before MotivoValor is consulted.
        const Centavos v = dinheiro(coluna, campo);
        if (const auto m = MotivoValor(v))
            recusa(campo, *m);
        return v;
    }
    // A null value gives false without refusal. For example, 1 gives true, 0 gives false, 2 gives
    // true, and "S" is refused and gives false, because toInt then yields 0.
    bool sim(const QString &coluna, const char *campo) const
    {
        const QVariant v = bruto(coluna);
        if (v.isNull())
            return false;
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok)
            recusa(campo, QStringLiteral("\"%1\" não é Sim nem Não").arg(v.toString()));
        return n != 0;
    }
    // A null or blank value gives nullopt. Other values are trimmed before parsing, so " 12 "
    // gives 12, while "1.5" is refused and gives 0, the value toInt returns on failure.
    std::optional<int> inteiro(const QString &coluna, const char *campo) const
    {
        const QVariant v = bruto(coluna);
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return std::nullopt;
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok)
            recusa(campo, QStringLiteral("\"%1\" não é um número inteiro").arg(v.toString()));
        return n;
    }
    // dados::centavos throws Erro for a value it cannot read; that is turned into a refusal and a
    // default Centavos.
    Centavos dinheiro(const QString &coluna, const char *campo) const
    {
        const QVariant v = bruto(coluna);
        try {
            return dados::centavos(v);
        } catch (const Erro &) {
            recusa(campo, QStringLiteral("\"%1\" não é um valor").arg(v.toString()));
            return {};
        }
    }
    // A blank field gives an invalid QDate with no refusal, meaning a date not given. Only the
    // first ten characters are parsed, so an ISO date followed by a time reads as its date part.
    QDate data(const QString &coluna, const char *campo) const
    {
        const QString t = dados::texto(bruto(coluna)).trimmed();
        if (t.isEmpty())
            return {};
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (!d.isValid())
            recusa(campo, QStringLiteral("\"%1\" não é uma data").arg(t));
        return d;
    }

private:
    const dados::Comando &m_c;
    const Posicoes &m_posicoes;
    QString m_linha;
    mutable std::optional<RecusaArquivo> m_recusa;
};

// The cedente code is read raw and trimmed, without checks, so that the row can be named before
// any field is checked. Every field is then read, and `recusa` receives the first refusal, or
// nullopt when none occurred.
SacadoTroca SacadoDaLinha(const dados::Comando &q, const Posicoes &posicoes, std::optional<RecusaArquivo> &recusa)
{
    SacadoTroca st;
    LeituraLinha l(q, posicoes);
    st.codCedente = dados::texto(l.bruto(QStringLiteral("CodCedente"))).trimmed();
    l.nomeia(QStringLiteral("sacado \"%1\" do cedente %2")
                 .arg(dados::texto(l.bruto(QStringLiteral("ssacaCodSacado"))).trimmed(), st.codCedente));
    sacados::Sacado &s = st.sacado;
    s.codigo = l.texto(QStringLiteral("ssacaCodSacado"), "Código do Sacado");
    if (s.codigo.trimmed().isEmpty())
        l.recusa("Código do Sacado", QStringLiteral("está vazio"));
    s.grupo = sacados::Codigo(l.texto(QStringLiteral("ssacaCodGrupo"), "Grupo"));
    s.fisica = l.sim(QStringLiteral("bsacaTpPessoa"), "Tipo de Pessoa");
    s.cpfCnpj = l.numero(QStringLiteral("ssacaCPFCNPJ"), "CPF/CNPJ", 15, Pontuacao::Documento);
    s.nome = l.texto(QStringLiteral("ssacaNome"), "Nome");
    s.nomeFantasia = l.texto(QStringLiteral("ssacaNomFant"), "Nome Fantasia");
    s.endereco = l.texto(QStringLiteral("ssacaEnd"), "Endereço");
    s.bairro = l.texto(QStringLiteral("ssacaBairro"), "Bairro");
    s.cidade = l.texto(QStringLiteral("ssacaCidade"), "Cidade");
    s.uf = l.texto(QStringLiteral("ssacaUF"), "UF");
    s.cep = l.numero(QStringLiteral("ssacaCEP"), "CEP", 8, Pontuacao::Cep);
    s.fone = l.numero(QStringLiteral("ssacaFone"), "Telefone", 13, Pontuacao::Telefone);
    s.email = l.texto(QStringLiteral("ssacaEmail"), "E-mail");
    // Valor da Série goes through quantia, so a negative value is refused. An empty dia or
    // codSerie becomes 0.
    s.valor = l.quantia(QStringLiteral("dsacaValor"), "Valor da Série");
    s.dia = l.inteiro(QStringLiteral("ysacaDIa"), "Dia da Série").value_or(0);
    s.codSerie = l.inteiro(QStringLiteral("isacaCodSerie"), "Código da Série").value_or(0);
    // The guarantor fields are read and checked, though the writer above always writes
    // placeholders in their columns.
    s.nomeAval = l.texto(QStringLiteral("ssacaNomeAval"), "Avalista");
    s.avalFisica = l.sim(QStringLiteral("bsacaTpAval"), "Tipo de Pessoa do Avalista");
    s.cpfCnpjAval = l.texto(QStringLiteral("ssacaCPFCNPJAval"), "CPF/CNPJ do Avalista");
    recusa = l.recusada();
    return st;
}

// Reads a title the same way: the row is named by its raw, trimmed seu número and cedente first,
// then each field is read and checked, and the first refusal is handed back in `recusa`.
TituloTroca TituloDaLinha(const dados::Comando &q, const Posicoes &posicoes, std::optional<RecusaArquivo> &recusa)
{
    TituloTroca tt;
    LeituraLinha l(q, posicoes);
    tt.codCedente = dados::texto(l.bruto(QStringLiteral("CodCedente"))).trimmed();
    l.nomeia(QStringLiteral("título \"%1\" do cedente %2")
                 .arg(dados::texto(l.bruto(QStringLiteral("stituNumDoc"))).trimmed(), tt.codCedente));
    titulos::Titulo &t = tt.titulo;
    t.seuNumero = l.texto(QStringLiteral("stituNumDoc"), "Seu Número");
    if (t.seuNumero.trimmed().isEmpty())
        l.recusa("Seu Número", QStringLiteral("está vazio"));
    t.codSacado = l.texto(QStringLiteral("ssacaCodSacado"), "Código do Sacado");
    t.dtVcto = l.data(QStringLiteral("ttituDtVcto"), "Vencimento");
    t.dtDoc = l.data(QStringLiteral("ttituDtDoc"), "Data do Documento");
    t.especie = l.texto(QStringLiteral("stituEspecie"), "Espécie");
    t.aceite = l.sim(QStringLiteral("btituAceite"), "Aceite");
    t.dtProc = l.data(QStringLiteral("ttituDtProc"), "Data de Processamento");
    t.nossoNumero = l.texto(QStringLiteral("stituNossoNum"), "Nosso Número");
    // A number given ("501" in the file of an older version) takes its one stored
    // form, as the titles of the base have it; one not given yet ("0", blanks)
    // stays as it is.
    if (!EmBranco(t.nossoNumero) && !SoZeros(t.nossoNumero.trimmed())) {
        // An empty stored form means the text could not be taken as a nosso número. The row is
        // refused, and the field is left empty.
        const QString armazenado = titulos::NossoNumeroArmazenado(t.nossoNumero);
        if (armazenado.isEmpty())
            l.recusa("Nosso Número", QStringLiteral("\"%1\" não é um nosso número").arg(t.nossoNumero));
        t.nossoNumero = armazenado;
    }
    t.tpCart = l.inteiro(QStringLiteral("ytituTpCart"), "Carteira");
    t.moeda = l.texto(QStringLiteral("stituMoeda"), "Moeda");
    // The document value, the discounts, the fine, the interest and the abatement go through
    // quantia. acrescimos and valorPgto are read through dinheiro only, so this reader refuses no
    // negative there.
    t.valorDoc = l.quantia(QStringLiteral("dtituValDoc"), "Valor do Documento");
    t.valorDesc[0] = l.quantia(QStringLiteral("dtituValDesc"), "Valor do Desconto");
    t.dtDesc[0] = l.data(QStringLiteral("ttituDtDesc"), "Data do Desconto");
    t.valorMulta = l.quantia(QStringLiteral("dtituValMulta"), "Valor da Multa");
    t.dtMulta = l.data(QStringLiteral("ttituDtMulta"), "Data da Multa");
    t.valorJuros = l.quantia(QStringLiteral("dtituValJuros"), "Juros");
    t.valorAbat = l.quantia(QStringLiteral("dtituValAbat"), "Abatimento");
    t.acrescimos = l.dinheiro(QStringLiteral("dtituAcres"), "Acréscimos");
    t.protesto = l.sim(QStringLiteral("btituProtDev"), "Protesto/Devolução");
    t.pzProtDev = l.inteiro(QStringLiteral("ytituPzProtDev"), "Prazo de Protesto/Devolução").value_or(0);
    for (int i = 0; i < 4; ++i)
        t.mensRec[i] = l.texto(QStringLiteral("stituMensRec%1").arg(i + 1), "Mensagem do Recibo");
    for (int i = 0; i < 2; ++i)
        t.fichaComp[i] = l.texto(QStringLiteral("stituFicComp%1").arg(i + 1), "Mensagem da Ficha de Compensação");
    t.nomeAval = l.texto(QStringLiteral("stituNomeAval"), "Avalista");
    t.tpAval = l.sim(QStringLiteral("btituTpAval"), "Tipo de Pessoa do Avalista");
    t.cpfCnpjAval = l.texto(QStringLiteral("stituCPFCNPJAval"), "CPF/CNPJ do Avalista");
    t.boletoUnico = l.sim(QStringLiteral("btituTpBloq"), "Tipo de Boleto");
    t.totParcelas = l.inteiro(QStringLiteral("itituTotParc"), "Parcelas").value_or(0);
    t.codRem = l.texto(QStringLiteral("stituCodRem"), "Instrução");
    t.codRet = l.texto(QStringLiteral("stituCodRet"), "Situação");
    // opcVcto and tpFEnt stay optional, so empty stays empty, while pzProtDev, totParcelas and
    // impressao become 0 when empty.
    t.opcVcto = l.inteiro(QStringLiteral("itituOpcVcto"), "Opção de Vencimento");
    t.flagRem = l.sim(QStringLiteral("btituFlagRem"), "Remetido");
    t.flagRet = l.sim(QStringLiteral("btituFlagRet"), "Em Aberto no Banco");
    t.flagImp = l.sim(QStringLiteral("btituFlagImp"), "Impresso");
    t.dtOco = l.data(QStringLiteral("ttituDtOco"), "Data da Ocorrência");
    t.dtPgto = l.data(QStringLiteral("ttituDtPgto"), "Data do Pagamento");
    t.valorPgto = l.dinheiro(QStringLiteral("dtituValPgto"), "Valor Pago");
    t.modelo = l.texto(QStringLiteral("Modelo"), "Modelo");
    t.dtCredEf = l.data(QStringLiteral("DtCredEf"), "Data do Crédito");
    t.dtTariEf = l.data(QStringLiteral("DtTariEf"), "Data da Tarifa");
    t.canalPgto = l.texto(QStringLiteral("CanalPgto"), "Canal de Pagamento");
    t.formaPgto = l.texto(QStringLiteral("FormaPgto"), "Forma de Pagamento");
    t.movimenta = l.sim(QStringLiteral("btituMovimenta"), "Movimentação");
    t.floatPgto = l.texto(QStringLiteral("FloatPgto"), "Float");
    t.impressao = l.inteiro(QStringLiteral("ytituImpressao"), "Emissão").value_or(0);
    t.tpFEnt = l.inteiro(QStringLiteral("yTituTpFEnt"), "Entrega");
    t.dtDesc[1] = l.data(QStringLiteral("ttituDtDesc2"), "Data do Segundo Desconto");
    t.dtDesc[2] = l.data(QStringLiteral("ttituDtDesc3"), "Data do Terceiro Desconto");
    t.valorDesc[1] = l.quantia(QStringLiteral("dtituValDesc2"), "Valor do Segundo Desconto");
    t.valorDesc[2] = l.quantia(QStringLiteral("dtituValDesc3"), "Valor do Terceiro Desconto");
    recusa = l.recusada();
    return tt;
}

// An empty code gives no WHERE clause, which means every cedente. Any other code gives " WHERE
// <column> = ?", with the column's name taken from the declaration; Declarada throws for an
// undeclared table.
QString Filtro(const QString &tabela, const QString &codCedente)
{
    return codCedente.isEmpty() ? QString()
                                : QStringLiteral(" WHERE %1 = ?").arg(Declarada(tabela).nome(u"CodCedente"));
}

QVariantList Valores(const QString &codCedente)
{
    // Matches Filtro: no value when there is no WHERE, and one value for its single "?".
    return codCedente.isEmpty() ? QVariantList{} : QVariantList{codCedente};
}

} // namespace

namespace {

// The refusal of an exchange file that could not be read (`e`): one that is no
// database at all (SQLite finds no database header) or a damaged one, named and
// told as such, any other with the reader's message; never SQLite's own words.
RecusaArquivo FalhaDeLeitura(const QString &arquivo, const Erro &e)
{
    // An error that ArquivoDanificado does not flag is told with kMsgNaoAbriu and no second line.
    if (!dados::ArquivoDanificado(e.numero()))
        return RecusaArquivo{kMsgNaoAbriu, {}};
    // Masking with 0xFF takes SQLite's primary result code out of an extended one. A file that
    // reports that code but has SQLite's header is told as damaged, not as a non-database.
    const bool naoEBanco = (int(e.numero()) & 0xFF) == dados::kArquivoNaoEBase && !ArquivoSqlite(arquivo);
    return RecusaArquivo{naoEBanco ? MsgNaoEBanco(arquivo) : MsgArquivoDanificado(arquivo),
                         QStringLiteral("Nada foi importado.")};
}

} // namespace

LeitorTroca::LeitorTroca(QString arquivo, std::unique_ptr<dados::BaseAvulsa> base)
    : m_arquivo(std::move(arquivo)), m_base(std::move(base))
{
}

// The checks run in order, each returning a refusal: not a regular file, 0 or 1 byte, cut short,
// no TbVersao, no version row, a different version text. An Erro while opening or querying becomes
// FalhaDeLeitura. Only a file that passes every check yields a reader.
LeitorTroca::Abertura LeitorTroca::abre(const QString &arquivo)
{
    const auto recusado = [](RecusaArquivo r) { return Abertura{nullptr, std::move(r)}; };
    if (!QFileInfo(arquivo).isFile())
        return recusado({kMsgNaoAbriu, {}});
    // SQLite opens a file of 0 bytes as a database without tables, and one of a
    // single byte too (its own file layer counts that byte as none, for it writes
    // such a byte into an empty file on some systems): neither is a database.
    if (QFileInfo(arquivo).size() <= 1)
        return recusado({MsgNaoEBanco(arquivo), QStringLiteral("Nada foi importado.")});
    // Cut within its last page, a file may read as rows of zeros rather than as damaged.
    if (ArquivoCortado(arquivo))
        return recusado({MsgArquivoDanificado(arquivo), QStringLiteral("Nada foi importado.")});
    try {
        auto aberta = std::make_unique<dados::BaseAvulsa>(arquivo, dados::BaseAvulsa::Modo::Leitura);
        const QSqlDatabase base = aberta->base();
        if (!esquema::ExisteTabela(base, ColunasVersaoTroca().tabela()))
            return recusado({MsgVersaoAnterior(), {}});
        const QVariant versao =
            dados::valor(base, dados::Sql(u"SELECT {VERSAO} AS versao FROM {TbVersao}", ColunasVersaoTroca()),
                         QStringLiteral("versao"));
        // An invalid QVariant means TbVersao exists but gave no version value. That is treated as
        // an older file, like a missing table.
        if (!versao.isValid())
            return recusado({MsgVersaoAnterior(), {}});
        if (dados::texto(versao).trimmed() != VersaoBaseTroca())
            return recusado({MsgVersaoDiferente(dados::texto(versao).trimmed()), {}});
        return Abertura{std::unique_ptr<LeitorTroca>(new LeitorTroca(arquivo, std::move(aberta))), std::nullopt};
    } catch (const Erro &e) {
        return recusado(FalhaDeLeitura(arquivo, e));
    }
}

LeitorTroca::~LeitorTroca() = default;

// Declarada runs outside the try, so an undeclared table throws Erro to the caller. Only the
// query's own failure becomes a refusal naming the file.
std::variant<qint64, RecusaArquivo> LeitorTroca::conta(const QString &tabela, const QString &codCedente)
{
    const QString sql = QStringLiteral("SELECT count(*) AS linhas FROM %1").arg(Declarada(tabela).tabela()) +
                        Filtro(tabela, codCedente);
    try {
        return dados::valor(m_base->base(), sql, QStringLiteral("linhas"), Valores(codCedente)).toLongLong();
    } catch (const Erro &e) {
        return FalhaDeLeitura(m_arquivo, e);
    }
}

// Rows come in rowid order, so the check pass and the write pass see the same sequence. The tabela
// argument is checked against the declarations only when a cedente code makes Filtro call
// Declarada.
std::optional<RecusaArquivo>
LeitorTroca::percorre(const QString &tabela, const QStringList &colunas, const QString &codCedente,
                      const std::function<bool(const dados::Comando &, const QHash<QString, int> &)> &linha)
{
    const Posicoes posicoes = PosicoesDe(colunas);
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), tabela) +
                        Filtro(tabela, codCedente) + QStringLiteral(" ORDER BY rowid");
    // The optional lets the command be built inside the try and then used in the loop outside it.
    std::optional<dados::Comando> c;
    try {
        c.emplace(m_base->base(), sql);
        c->executa(Valores(codCedente));
    } catch (const Erro &e) {
        return FalhaDeLeitura(m_arquivo, e);
    }
    while (true) {
        // Only the reading of the file is its fault; what `linha` does with a
        // row (the import's writes on the main database) throws as it came.
        bool ha = false;
        try {
            ha = c->proxima();
        } catch (const Erro &e) {
            return FalhaDeLeitura(m_arquivo, e);
        }
        // Both the end of the rows and a false from `linha` return nullopt. sacados and titulos
        // tell a refused row apart through their own `recusa`.
        if (!ha || !linha(*c, posicoes))
            return std::nullopt;
    }
}

std::variant<qint64, RecusaArquivo> LeitorTroca::contaSacados(const QString &codCedente)
{
    return conta(QStringLiteral("tabSacado"), codCedente);
}

std::variant<qint64, RecusaArquivo> LeitorTroca::contaTitulos(const QString &codCedente)
{
    return conta(QStringLiteral("tabTitulos"), codCedente);
}

// A refused payer stops the walk before `visita` sees it, and that refusal is returned. Otherwise
// the result is percorre's: nullopt at the end or on visita's false, or a refusal when reading
// failed.
std::optional<RecusaArquivo> LeitorTroca::sacados(const QString &codCedente,
                                                  const std::function<bool(const SacadoTroca &)> &visita)
{
    std::optional<RecusaArquivo> recusa;
    const auto parada = percorre(ColunasSacadoTroca().tabela(), ColunasSacadoTroca().nomes(), codCedente,
                                 [&](const dados::Comando &c, const Posicoes &p) {
                                     const SacadoTroca s = SacadoDaLinha(c, p, recusa);
                                     return !recusa && visita(s);
                                 });
    return recusa ? recusa : parada;
}

// Behaves like sacados for titles: the first refused title stops the walk and is returned ahead of
// percorre's result.
std::optional<RecusaArquivo> LeitorTroca::titulos(const QString &codCedente,
                                                  const std::function<bool(const TituloTroca &)> &visita)
{
    std::optional<RecusaArquivo> recusa;
    const auto parada = percorre(ColunasTituloTroca().tabela(), ColunasTituloTroca().nomes(), codCedente,
                                 [&](const dados::Comando &c, const Posicoes &p) {
                                     const TituloTroca t = TituloDaLinha(c, p, recusa);
                                     return !recusa && visita(t);
                                 });
    return recusa ? recusa : parada;
}

} // namespace praxo::troca
