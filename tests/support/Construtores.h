#pragma once
// A test's fixture built through the program's own repositories, so that its
// rows are the rows the program writes. Every row starts from documented
// defaults; a test changes only the values it is about, through the typed row
// of the repository:
//
//     Base base;
//     base.cedente(SeqCedente(1)).comParametros().sacado("S1").titulo("ABC", Centavos(15000));
//     base.titulo("DEF", Centavos(2000), [](titulos::Titulo &t) { t.codRet = titulos::kCodRetLiquidado; });
//
// The builder writes at once; it holds no row. The main database must be open
// (AmbienteNucleo::abreBases).
#include "cedentes/RepositorioCedentes.h"
#include "comum/Dinheiro.h"
#include "consorcio/RegrasConsorcio.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "support/Escalar.h"
#include "titulos/RepositorioTitulos.h"

#include <QString>
#include <functional>
#include <memory>

namespace praxo::teste {

template <typename T>
using Ajuste = std::function<void(T &)>;

// A title remitted in remittance `numRem` and waiting for the bank's answer:
// printed by the cedente (impression 4), registered modality, nosso número
// `nossoNumero`, printed and remitted flags on, returned flag off, remittance
// code "01", no state code yet (two blanks); then what `mais` sets.
Ajuste<titulos::Titulo> remetido(const QString &nossoNumero, const QString &numRem = QStringLiteral("42"),
                                 const Ajuste<titulos::Titulo> &mais = {});

// A payer in the group `grupo` (a code; " " is no group).
// A full street address in São Paulo with a phone: what a boleto or a
// remittance prints for a payer.
inline void comEnderecoCompleto(sacados::Sacado &s)
{
    s.endereco = QStringLiteral("Rua das Flores, 10");
    s.bairro = QStringLiteral("Centro");
    s.cep = QStringLiteral("01310100");
    s.cidade = QStringLiteral("Sao Paulo");
    s.uf = QStringLiteral("SP");
    s.fone = QStringLiteral("1133334444");
}

inline Ajuste<sacados::Sacado> noGrupo(const QString &grupo)
{
    return [grupo](sacados::Sacado &s) { s.grupo = grupo; };
}

// A payer bank marked for exclusion (Base::bancoSacados).
inline void marcadoParaExclusao(solicitacoes::BancoSacado &b) { b.exclusao = true; }

// A title whose entry the bank confirmed and that is open at the bank: printed
// on laser with nosso número 000000000000123, sent in remittance 000041 and
// answered by the return.
inline void entradaConfirmada(titulos::Titulo &t)
{
    t.nossoNumero = QStringLiteral("000000000000123");
    t.impressao = 4;
    t.codRet = titulos::kCodRetEntradaConfirmada;
    t.flagImp = true;
    t.flagRem = false;
    t.flagRet = true;
    t.numRem = QStringLiteral("000041");
}

class Base {
public:
    Base();
    ~Base();

    // A cedente, numbered by the database, made the one the next rows belong to.
    // Defaults: code 100000 + its number, name "CEDENTE <number>", a legal person
    // with CNPJ 11222333000181, agency 12345, address RUA A / CENTRO / RECIFE / PE
    // / 50000000.
    Base &cedente(const Ajuste<cedentes::Cedente> &ajusta = {});
    // The same, numbered `seq`: when the database would give a lower number, the
    // numbers below are taken by cedentes deleted at once (as in a base whose
    // first cedentes were deleted); the test stops when the database has given
    // `seq` or a higher number already.
    Base &cedente(SeqCedente seq, const Ajuste<cedentes::Cedente> &ajusta = {});
    // Continues on a cedente that exists already (one a test wrote otherwise).
    Base &noCedente(SeqCedente seq);
    // The current cedente's parameters. Defaults: test environment, species "02",
    // currency "09", seu número sequential (1), registered modality (2), delivery
    // by the cedente (0), city RECIFE / PE, return period 0, counters at zero.
    Base &comParametros(const Ajuste<cedentes::ParametrosCedente> &ajusta = {});

    // A payer of the current cedente. Defaults: a natural person with CPF
    // 52998224725, name "SACADO <code>", address RUA DAS FLORES 10 / CENTRO /
    // RECIFE / PE / 50030230, no group, phone and e-mail blank, no series, no guarantor.
    Base &sacado(const QString &codigo, const Ajuste<sacados::Sacado> &ajusta = {});
    // The same, named `nome` (name and trade name).
    Base &sacado(const QString &codigo, const QString &nome, const Ajuste<sacados::Sacado> &ajusta = {});

    // A title of the current cedente, for the payer written last (or none: ""),
    // through RepositorioTitulos::insere with every column (Colunas::Todas).
    // Defaults: species "02", currency "09", model "02", single boleto, due option
    // 1, document and processing date 2026-12-01, due 2026-12-31, registered
    // modality (2) delivered by the cedente (0), remittance code "01", no nosso
    // número ("0"), no instruction (99 days), no guarantor (" "), every state flag
    // off, no state code ("").
    Base &titulo(const QString &seuNumero, Centavos valor = Centavos(), const Ajuste<titulos::Titulo> &ajusta = {});

    // A payer of the current cedente as the return processing includes one the
    // bank told of (sacados::IncluiSacadoDoBanco): code, person type, CPF/CNPJ
    // and name (also the trade name) as given, the address one blank, every
    // other column Null; the register reads it back as incomplete.
    Base &sacadoDoRetorno(const QString &codigo, const QString &nome, const QString &cpfCnpj, bool fisica);

    // The current cedente's title `seuNumero` read back, changed by `ajusta`
    // and written again as the title register's save writes it
    // (RepositorioTitulos::regrava, Colunas::Cadastro): a title a clerk edited
    // after the fixture was built. The test stops when there is no such title.
    Base &alteraTitulo(const QString &seuNumero, const Ajuste<titulos::Titulo> &ajusta);
    // The same, written whole (RepositorioTitulos::regrava, Colunas::Todas), as
    // the exchange-database import rewrites a title: for the marks the runs
    // write (remitted, returned, the remittance number) and the payment data.
    Base &alteraTituloInteiro(const QString &seuNumero, const Ajuste<titulos::Titulo> &ajusta);
    // The same for the current cedente's payer `codigo` (sacados::GravaSacado).
    Base &alteraSacado(const QString &codigo, const Ajuste<sacados::Sacado> &ajusta);
    // The current cedente read back, changed by `ajusta` and written again as
    // the cedente register's save writes it (cedentes::AlteraCadastro: every
    // column but the number and the centralizer mark).
    Base &alteraCedente(const Ajuste<cedentes::Cedente> &ajusta);
    // The current cedente's parameters read back and changed by `ajusta`: the
    // settings written as the parameter register's save writes them
    // (cedentes::AlteraParametros), each of the four counters that changed by
    // its own statement, as the runs that number write it (TrocaUltima*). The
    // test stops when there is no parameter row.
    Base &alteraParametros(const Ajuste<cedentes::ParametrosCedente> &ajusta);

    // A payer group of the current cedente (its code trimmed, as the register
    // stores it).
    Base &grupo(const QString &codigo, const QString &nome);
    // A guarantor of the current cedente: a natural person when `cpfCnpj` has
    // 11 digits, else a company. Defaults: address AV BOA VIAGEM 100 / PINA /
    // RECIFE / PE / 51011000.
    Base &avalista(const QString &nome, const QString &cpfCnpj, const Ajuste<sacados::Avalista> &ajusta = {});

    // A bare title of the current cedente, as another program leaves it: its
    // key, the payer code as given (stored as is, padded or not) and the state
    // code (a null QString: Null); no dates, due option, species, modality or
    // nosso número (Null), amounts and flags zero; then what `ajusta` sets.
    Base &tituloNu(const QString &seuNumero, const QString &codSacado,
                   const QString &codRet = titulos::kCodRetEntradaConfirmada,
                   const Ajuste<titulos::Titulo> &ajusta = {});

    // A payer bank of the current cedente, through RepositorioBancoSacados::insereBanco:
    // in maintenance, not marked for exclusion, not remitted; then the marks
    // `ajusta` sets, as marcasBancoSacados writes them.
    Base &bancoSacados(int codigo, const QString &descricao, const Ajuste<solicitacoes::BancoSacado> &ajusta = {});
    // The marks of the current cedente's bank `codigo` changed by `ajusta` (its
    // code and description stay). The remitted mark is written by the statement
    // of the remittance run that sends the bank; maintenance and exclusion,
    // which no step of the program turns that way (a bank left so by an earlier
    // version), by hand.
    Base &marcasBancoSacados(int codigo, const Ajuste<solicitacoes::BancoSacado> &ajusta);
    // A member of the current cedente's bank `banco` as the program's steps
    // leave it: the inclusion ("36") of `valor` through
    // RepositorioBancoSacados::insereMembro; an alteration ("37") through
    // alteraMembro, an exclusion ("38") through marcaExclusao, the value kept;
    // `remetido`: marked sent by the remittance run's statement. Then the value
    // and due date `ajusta` gives, which no save writes so (no value, a due
    // date: a member an earlier version left), are set by hand.
    Base &membroBanco(int banco, const QString &codSacado, Centavos valor,
                      const QString &tipoMvto = solicitacoes::kInclusao, bool remetido = false,
                      const Ajuste<solicitacoes::MembroBanco> &ajusta = {});

    // The title the defaults give (for a test that writes titles itself).
    titulos::Titulo tituloPadrao(const QString &seuNumero, Centavos valor = Centavos()) const;

    SeqCedente seq() const { return m_seq; }

private:
    SeqCedente m_seq;
    QString m_sacado;
    std::unique_ptr<titulos::RepositorioTitulos> m_titulos;
};

// The rows `escreve` writes through a builder, committed at once (a fixture of
// thousands of rows).
void GravaDeUmaVez(const std::function<void(Base &)> &escreve);

// Every title of the database, of every cedente, changed by `ajusta` and
// written whole (Base::alteraTituloInteiro).
void alteraTodosOsTitulos(const Ajuste<titulos::Titulo> &ajusta);

// A cedente as the cedente-file import leaves it, written through the builder:
// code, name, centralizer mark, access kind, address, agency and transmission
// program as given, city Recife / PE, no CPF/CNPJ, district or CEP. Numbered
// by the database, or `seq` when it is above 0 (Base::cedente(seq)).
struct CedenteTeste {
    QString codigo = QStringLiteral("000001");
    QString nome = QStringLiteral("Cedente Um");
    bool centralizador = false;
    bool tipoAcesso = true;
    QString endereco = QStringLiteral("Rua A, 1"); // a null QString: Null
    SeqCedente seq{};
    QString pv{};      // a null QString: Null
    QString apliVan{}; // a null QString: Null
};
// `mais` changes the rest of the row.
SeqCedente insereCedente(const CedenteTeste &c, const Ajuste<cedentes::Cedente> &mais = {});

// The parameter row the cedente-file import gives cedente `seq`, written
// through the builder: the given nosso número (an invalid QVariant: Null),
// payer bank, environment and last remittance and return numbers; collection
// "1", species "02", currency "09", seu número sequential from 00000000000,
// city Recife / PE, interest 5 %, no discount or fine, return after 5 days,
// protest after 2, messages one blank, Sem Registro delivered by the cedente.
void insereParametros(SeqCedente seq, const QVariant &nossoNumero = QStringLiteral("100000000000000"),
                      bool bcoSacados = false, bool producao = false, int ultRem = 5, int ultRet = 6,
                      const Ajuste<cedentes::ParametrosCedente> &mais = {});
// The same row as an adjustment, for Base::comParametros (to change more of it).
Ajuste<cedentes::ParametrosCedente>
parametrosImportados(const QVariant &nossoNumero = QStringLiteral("100000000000000"), bool bcoSacados = false,
                     bool producao = false, int ultRem = 5, int ultRet = 6);

// Every box of the consortium's first page (Bem e Cotas), the four dates
// valid, the rest empty, then the boxes `outros` sets.
consorcio::Textos BemCotas(const consorcio::Textos &outros = {});

} // namespace praxo::teste
