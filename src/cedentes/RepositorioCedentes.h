#pragma once
// The cedente tables of the main database: tabCedente (one row per cedente)
// and tabParCedente (its collection parameters, at most one row per cedente).
// Every statement on them lives here; the windows and rules read and write
// typed structs. Values are bound; a failing statement throws Erro. Every
// write sends the notice of AvisaGravacao, so that the working cedente reads
// its rows again once the enclosing transaction ends (cedentes/CedenteTrabalho.h).
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace praxo::dados {
template <typename Linha>
class Colunas;
}

namespace praxo::cedentes {

// The notice that the rows of cedente `seq` (kSemCedente: of any or every cedente) were
// written: sent by every write of this repository and by the routines that
// write these rows elsewhere (the nosso-número sequence, the return run).
// Whoever keeps the rows in memory listens to gravou().
class AvisoGravacao : public QObject {
    Q_OBJECT
signals:
    void gravou(praxo::SeqCedente seq);
};
AvisoGravacao &avisoGravacao();
void AvisaGravacao(SeqCedente seq = kSemCedente);

// A tabCedente row.
struct Cedente {
    SeqCedente seq;              // lcedeSeqCedente (never reused)
    QString codigo;              // scedeCodCedente: 6 digits
    QString pv;                  // scedeCodPV: agency (PV) with its check digit
    bool pessoaFisica = false;   // bcedeTipoPessoa
    QString cpfCnpj;             // scedeCPFCNPJ: 11 or 14 digits
    QString nome;                // scedeNome
    QString nomeFantasia;        // scedeNomeFantasia
    QString email;               // scedeEmail
    bool centralizador = false;  // bcedeCentralizador
    bool tipoAcesso = false;     // bcedeTipoAcesso: true = conventional (own transmission program)
    QString apliVan;             // scedeApliVan: the transmission program's command line
    std::optional<QString> ddd;  // ICEDEDDD: "0" and two digits ("000": none); nullopt: Null
    std::optional<QString> fone; // ICEDEFONE: ten digits; nullopt: Null
    QString endereco;            // scedeEnd ("" for Null)
    QString bairro;              // scedeBairro
    QString cidade;              // scedeCidade
    std::optional<QString> uf;   // scedeUF; nullopt: Null
    std::optional<QString> cep;  // scedeCEP: eight digits; nullopt: Null

    // "code - name", as the working-cedente list and status-bar panel 1 show it.
    QString item() const { return codigo + QStringLiteral(" - ") + nome; }
};

// A tabParCedente row. Columns added by a schema upgrade hold Null on older
// rows: they are optional here.
struct ParametrosCedente {
    SeqCedente seq;                                    // lcedeSeqCedente
    bool producao = false;                             // bpaceStatus (false: test)
    qint64 ultRemessa = 0;                             // lpaceUltNumRem: last remittance number
    qint64 ultRetorno = 0;                             // lpaceUltNumRet: last return number
    QString ultNossoNumero;                            // spaceUltNossoNum: 15 digits ("" for Null)
    QString tpCobranca;                                // spaceTpCob: always "1"
    QString especie;                                   // spaceEspTit: default species of new titles
    bool emissaoCedente = false;                       // bpaceTpEmi: the cedente prints its boletos
    std::optional<int> tpSeuNumero;                    // ypaceTpSeuNum: 1 sequential, 4 free (2, 3 retired)
    QString ultSeuNumero;                              // spaceUltSeuNum: last sequential seu número
    QString cidade;                                    // spaceCidade: default city of new payers
    QString uf;                                        // spaceUF
    QString moeda;                                     // spaceTpMoeda
    QString logotipo;                                  // logotipo: "Código Personalizado"
    std::array<std::optional<Percentual>, 3> desconto; // fpaceDesconto, fpaceDesconto2, fpaceDesconto3
    std::array<std::optional<int>, 3> diasDesconto;    // ypaceNDiasDesc, ypaceNDiasDesc2, ypaceNDiasDesc3
    Percentual juros;                                  // fpacePorcJuros: a day
    bool jurosBanco = false;                           // bpaceTPJuros: the bank charges its own interest
    Percentual multa;                                  // fpaceMulta
    int diasMulta = 0;                                 // ypaceNDiasMulta
    int prazoDevolucao = 0;                            // ypacePzRec: days until an unpaid title is returned
    std::optional<int> prazoProtesto;                  // SpacePzProt: days until an unpaid title is protested
    bool protesto = false;                             // BpaceProtDev: instruction of new titles (false: return)
    std::array<QString, 4> mensRecibo;                 // spaceMensRecSac1..4
    std::array<QString, 2> mensFicha;                  // spaceMensFicComp1..2
    bool mensVerso = false;                            // bpaceMensVerso
    bool bcoSacados = false;                           // bpaceBcoSacados: uses the payer bank
    std::optional<int> modalidade;                     // SpaceTpCart: 1 Sem Registro, 2 Registrada
    std::optional<int> entrega;                        // SpaceTpFEnt: tabEntregaBloqueto code
};

// The columns of tabCedente and tabParCedente, declared once (dados/Colunas.h):
// the repository's statements and readings of these rows come from them.
const dados::Colunas<Cedente> &ColunasCedente();
const dados::Colunas<ParametrosCedente> &ColunasParametros();

// ---- cedentes ------------------------------------------------------------------------------
std::optional<Cedente> LeCedente(SeqCedente seq);
// The cedente of a code as stored (6 digits; the lowest number when a code repeats).
std::optional<Cedente> CedentePorCodigo(const QString &codigo);
// Its number, the same way.
std::optional<SeqCedente> NumeroDoCodigo(const QString &codigo);
// Every cedente: the centralizer first, then the others by code.
QList<Cedente> Cedentes();
// Every cedente in the order they were entered.
QList<Cedente> CedentesPorNumero();
// The code of the centralizer ("" when there is none).
QString CodigoCentralizador();
// The code of cedente `seq` as stored ("" when there is none), read on `base`
// (the main database's connection, or the upgrade's own for a base not yet in use).
QString CodigoDoCedente(const QSqlDatabase &base, SeqCedente seq);
// Some cedente is not the centralizer.
bool ExisteNaoCentralizador();

// A new cedente, every column as given (its number is given by the database
// and returned).
SeqCedente InsereCedente(const Cedente &c);
// What the cedente register changes of cedente `c.seq`: every column but the
// number and the centralizer mark.
void AlteraCadastro(const Cedente &c);
// Rows of other tables that hold the cedente. Those tables belong to the
// families above this one, which answer (solicitacoes::DependentesDoCedente).
struct Dependentes {
    bool sacados = false;      // tabSacado
    bool bancoSacados = false; // tabBcoSacados
};
// The cedente and its parameters, in one transaction.
void ApagaCedente(SeqCedente seq);
// The centralizer role moves to cedente `seq` with the former centralizer's
// transmission program; every other cedente gets one blank as program. One
// transaction. False, with nothing changed, when `seq` names no cedente.
bool AlteraCentralizador(SeqCedente seq);

// The statements of the cedente-file import, prepared once per import, with the
// codes and parameter rows of the database read once: the write pass then runs
// two statements per cedente. The caller runs them inside its transaction.
class GravacaoArquivo {
public:
    GravacaoArquivo();
    ~GravacaoArquivo();
    GravacaoArquivo(const GravacaoArquivo &) = delete;
    GravacaoArquivo &operator=(const GravacaoArquivo &) = delete;

    // The number of the cedente of `codigo` (trailing blanks do not count, as
    // the column compares codes; the lowest number when a code repeats), or nullopt.
    std::optional<SeqCedente> numero(const QString &codigo);
    // No cedente is the centralizer any more.
    void zeraCentralizador();
    // A new cedente, every column as given; returns its number.
    SeqCedente insere(const Cedente &c);
    // The file's columns of cedente `seq` (the register's transmission settings,
    // bcedeTipoAcesso and scedeApliVan, stay).
    void altera(SeqCedente seq, const Cedente &c);
    // The cedente's parameters as a file leaves them: a cedente without a row gets
    // one with the import's defaults, the file's numbers, city and state; every
    // cedente gets the file's environment and currency.
    void gravaParametros(SeqCedente seq, qint64 ultRemessa, qint64 ultRetorno, const QString &cidade, const QString &uf,
                         bool producao, const QString &moeda);

private:
    struct Comandos;
    Comandos &comandos();
    std::unique_ptr<Comandos> m_comandos;
};
// After an import: the working cedente reads its rows again.
void ImportacaoConcluida();

// ---- parameters ----------------------------------------------------------------------------
std::optional<ParametrosCedente> LeParametros(SeqCedente seq);
bool ExistemParametros(SeqCedente seq);
// Some cedente is in production.
bool AlgumEmProducao();

// A new parameter row, every column as given.
void InsereParametros(const ParametrosCedente &p);
// The settings of an existing row: every column but the key and the four
// counters (last remittance, return, nosso número and seu número), which only
// their own compare-and-set statements below change.
void AlteraParametros(const ParametrosCedente &p);
void ApagaParametros(SeqCedente seq);

// The counters, each written only when it still holds `esperado` (a Null column
// reads as 0 or ""). False, with nothing written, when it was changed meanwhile.
bool TrocaUltimaRemessa(SeqCedente seq, qint64 esperado, qint64 novo);
bool TrocaUltimoRetorno(SeqCedente seq, qint64 esperado, qint64 novo);
bool TrocaUltimoNossoNumero(SeqCedente seq, const QString &esperado, const QString &novo);
bool TrocaUltimoSeuNumero(SeqCedente seq, const QString &esperado, const QString &novo);

// The switch to production: every parameter row in production with remittance
// and return numbers 0.
void PassaTodosParaProducao();

} // namespace praxo::cedentes
