#pragma once
// The payer, group and guarantor tables of the main database (tabSacado,
// tabGrupoSacado, tabAvalista) and the few neighbouring reads their windows
// need. Every function works on one cedente (its lcedeSeqCedente), binds its
// values and throws Erro when the database fails. A row is always written
// whole: one INSERT with every column, or an UPDATE of every column, inside
// one transaction.
//
// Blanks around a payer or group code are not part of it: every function here
// stores and looks codes up through Codigo(), so " G1", "G1 " and "G1" name one
// group (the key columns are also declared COLLATE RTRIM, for codes that other
// writers pad with blanks).
#include "comum/Dinheiro.h"
#include "dados/Colunas.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace praxo::dados {
class Comando;
class Preparada;
} // namespace praxo::dados

namespace praxo::sacados {

// A payer as stored (absent values in their stored form: group " ", phone
// and e-mail " ", CPF/CNPJ of zeros, series 0).
struct Sacado {
    QString codigo;                         // ssacaCodSacado (stored through Codigo())
    QString grupo = QStringLiteral(" ");    // ssacaCodGrupo
    bool fisica = true;                     // bsacaTpPessoa
    QString cpfCnpj;                        // ssacaCPFCNPJ: 11 or 14 digits
    QString nome;                           // ssacaNome
    QString nomeFantasia;                   // ssacaNomFant
    QString endereco;                       // ssacaEnd
    QString bairro;                         // ssacaBairro
    QString cidade;                         // ssacaCidade
    QString uf;                             // ssacaUF
    QString cep;                            // ssacaCEP: 8 digits
    QString fone;                           // ssacaFone: area code (3) + number (10)
    QString email = QStringLiteral(" ");    // ssacaEmail
    Centavos valor;                         // dsacaValor
    int dia = 0;                            // ysacaDIa
    int codSerie = 0;                       // isacaCodSerie
    QString nomeAval = QStringLiteral(" "); // ssacaNomeAval, trimmed (" " without guarantor)
    bool avalFisica = true;                 // bsacaTpAval
    QString cpfCnpjAval;                    // ssacaCPFCNPJAval
    // Read back only: the row came from the return processing (no series code
    // stored, Null) or misses a name, the address or the series' day or value.
    bool incompleto = false;
};

struct GrupoSacado {
    QString codigo; // ssacaCodGrupo (stored through Codigo())
    QString nome;   // sgrsaNome
};

struct Avalista {
    QString nome;       // savalNome, trimmed
    QString endereco;   // savalEndereco
    QString cidade;     // savalCidade
    QString bairro;     // savalBairro
    QString uf;         // savalUF
    QString cep;        // savalCEP: 8 digits
    bool fisica = true; // bavalTpPessoa
    QString cpfCnpj;    // savalCPFCNPJ: 11 or 14 digits
};

// One line of the guarantor lookup and of the guarantor register's list, as
// it is read: its texts are valid while the reader hands the line on.
struct LinhaAvalista {
    QAnyStringView nome; // trimmed
    bool fisica = true;
    QAnyStringView cpfCnpj;
};

// One line of the payer lookup and of the payer lists.
struct LinhaSacado {
    QString codigo;
    QString nome;
    QString endereco;
    bool fisica = true;
    QString cpfCnpj;
    QString cidade; // " " when Null
    QString cep;    // "" when Null
    QString grupo;
};

// A payer or group code as stored and looked up: without the blanks around it.
// A code of blanks only is the group column's "no group", one blank.
inline QString Codigo(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// The columns of tabSacado, declared once (dados/Colunas.h); a row reads and
// writes those after the cedente's number, which is given apart.
const dados::Colunas<Sacado> &ColunasSacado();
// The columns of tabGrupoSacado and of tabAvalista after the cedente's number.
const dados::Colunas<GrupoSacado> &ColunasGrupo();
const dados::Colunas<Avalista> &ColunasAvalista();

// ---- payers -------------------------------------------------------------------------
std::optional<Sacado> LeSacado(SeqCedente seq, const QString &codigo);
// LeSacado for a batch loop: one statement, prepared once, for every payer it reads.
class LeituraSacados {
public:
    LeituraSacados();
    ~LeituraSacados();
    std::optional<Sacado> le(SeqCedente seq, const QString &codigo);

private:
    std::unique_ptr<dados::Preparada> m_consulta;
    std::unique_ptr<dados::Colunas<Sacado>::Leitor> m_leitor; // made on the first row
};
bool ExisteSacado(SeqCedente seq, const QString &codigo);
// Some payer of cedente `seq`.
bool TemSacados(SeqCedente seq);
// The payers of one cedente, or of every cedente (nullopt), as stored: how
// many, and each in turn with its cedente's number, until `visita` returns false.
qint64 ContaSacados(std::optional<SeqCedente> seq);
void PercorreSacados(std::optional<SeqCedente> seq, const std::function<bool(SeqCedente seq, const Sacado &)> &visita);
// Writes the payer: updates its row when there is one, else inserts it, every
// column at once, in one transaction.
void GravaSacado(SeqCedente seq, const Sacado &s);
// Inserts the payer when the cedente has none of that code, in one statement;
// false, with nothing written, when one is stored (another workstation's, say).
bool IncluiSacadoNovo(SeqCedente seq, const Sacado &s);
// GravaSacado for a batch loop: its statements prepared once, each payer one
// complete write (the UPDATE of every column, or the INSERT of the whole row
// when there is none), inside the caller's transaction.
// True when the payer had a row (updated), false when it was inserted.
class GravacaoSacados {
public:
    GravacaoSacados();
    ~GravacaoSacados();
    bool grava(SeqCedente seq, const Sacado &s);

private:
    std::unique_ptr<dados::Comando> m_altera, m_insere;
};
// A payer as the text export writes it, with its cedente's code.
struct SacadoExportado {
    QString codCedente; // scedeCodCedente
    Sacado sacado;
    bool semCep = false; // ssacaCEP is Null
};
// The payers of the cedente `seq` (nullopt: of every cedente), those of a
// cedente missing from tabCedente left out, by cedente number. How many, and
// each in turn (false from `f` stops).
qint64 ContaSacadosExportacao(std::optional<SeqCedente> seq);
void PercorreSacadosExportacao(std::optional<SeqCedente> seq, const std::function<bool(const SacadoExportado &)> &f);
// Deletes the payer's row, whatever refers to it: the deletion a clerk asks
// for, refused while the payer has titles, is titulos::ExcluiCadastroSacado.
void ApagaSacado(SeqCedente seq, const QString &codigo);

// ---- payers of a payer bank's titles, as the return file tells them ------------------
// The first payer entered of that CPF/CNPJ (with or without its leading zeros)
// and person type whose name (trailing blanks aside) is `nome` (`mesmoNome`)
// or is not.
std::optional<Sacado> SacadoDaInscricao(SeqCedente seq, const QString &cpfCnpj, bool fisica, const QString &nome,
                                        bool mesmoNome);
// Inserts a payer of what the bank tells: its code, person type, CPF/CNPJ and
// name (also its trade name); the address one blank, the other columns Null
// (a register the clerk finishes: read back as incompleto).
void IncluiSacadoDoBanco(SeqCedente seq, const QString &codigo, bool fisica, const QString &cpfCnpj,
                         const QString &nome);
// Gives the payer a new name, also as its trade name.
void RenomeiaSacado(SeqCedente seq, const QString &codigo, const QString &nome);
// The next free "BcoSac" code of the cedente: "BcoSac" and nine digits, one
// above the greatest such code (BcoSac000000001 for the first).
QString ProximoCodigoBcoSac(SeqCedente seq);

// The series codes above zero in use among the cedente's payers, ascending.
QList<int> SeriesEmUso(SeqCedente seq);

// Selection of payers. Texts are matched literally (no wildcards of their own).
enum class Criterio { Todos, Codigo, Grupo, Nome, Serie };
struct Selecao {
    Criterio criterio = Criterio::Todos;
    QString texto;              // code or name (trimmed by the caller); group code; series code
    bool qualquerParte = false; // the text anywhere, else at the start
};
// Ordered by code (Código, Grupo), name (Nome), series code (a chosen series)
// or as stored (every payer).
QList<LinhaSacado> ConsultaSacados(SeqCedente seq, const Selecao &s);
// The same payers handed one at a time to `linha` as they are read, so that a
// list of a hundred thousand is never held twice: `linha` keeps what it needs
// and opens no window (the statement is finished when this returns). The
// payers handed.
qsizetype PercorreSacados(SeqCedente seq, const Selecao &s, const std::function<void(const LinhaSacado &)> &linha);
// The payers listed for the multiple deletion (Todos, Codigo or Nome), by name,
// handed one at a time to `linha` as PercorreSacados hands them. The payers handed.
qsizetype PercorreSacadosParaExclusao(SeqCedente seq, const Selecao &s,
                                      const std::function<void(const LinhaSacado &)> &linha);
// The same payers, every one.
QList<LinhaSacado> SacadosParaExclusao(SeqCedente seq, const Selecao &s);
// The payers whose group column is exactly `grupo` (" ": no group), by code,
// handed one at a time to `linha` as PercorreSacados hands them. The payers handed.
qsizetype PercorreSacadosDoGrupo(SeqCedente seq, const QString &grupo,
                                 const std::function<void(const LinhaSacado &)> &linha);
// The same payers, every one.
QList<LinhaSacado> SacadosDoGrupo(SeqCedente seq, const QString &grupo);
// The whole payers of a group (trailing blanks not significant), by code.
QList<Sacado> SacadosCompletosDoGrupo(SeqCedente seq, const QString &grupo);
// The whole payers whose series code, due day and series value (in cents) are
// the given ones; a filter left out selects on nothing. In the order entered.
QList<Sacado> SacadosDaSerie(SeqCedente seq, std::optional<int> codSerie, std::optional<int> dia,
                             std::optional<Centavos> valor);

// Gives each payer its group; one transaction, in the given order.
void TransfereSacados(SeqCedente seq, const QList<std::pair<QString, QString>> &codigoGrupo);

// ---- groups ---------------------------------------------------------------------------
std::optional<GrupoSacado> LeGrupo(SeqCedente seq, const QString &codigo);
// Every group of the cedente: by code, or in the order they were entered.
QList<GrupoSacado> Grupos(SeqCedente seq, bool porCodigo);
// The same groups handed to `grupo` one at a time as they are read, on the
// engine itself (a cedente may hold thousands); `grupo` opens no window. The groups handed.
qsizetype PercorreGrupos(SeqCedente seq, bool porCodigo, const std::function<void(const GrupoSacado &)> &grupo);
// Updates the group's name or inserts the group, in one transaction.
void GravaGrupo(SeqCedente seq, const GrupoSacado &g);
// Some payer of the cedente holds this group code.
bool GrupoEmUso(SeqCedente seq, const QString &codigo);
// Deletes the group unless some payer of the cedente holds it (false then).
bool ExcluiGrupo(SeqCedente seq, const QString &codigo);

// ---- guarantors -----------------------------------------------------------------------
std::optional<Avalista> LeAvalista(SeqCedente seq, const QString &nome);
// Updates the guarantor of that name or inserts it, in one transaction.
void GravaAvalista(SeqCedente seq, const Avalista &a);
// Deletes the guarantor unless some payer of the cedente names it (false then).
bool ExcluiAvalista(SeqCedente seq, const QString &nome);
// The payers (code, name) that name this guarantor.
QList<std::pair<QString, QString>> SacadosDoAvalista(SeqCedente seq, const QString &nome);

enum class CriterioAvalista { Todos, Nome, CPF, CNPJ };
// Nome: names starting with the text, by name; CPF/CNPJ: that whole number of
// that person type, by number; Todos: every guarantor, as entered.
QList<Avalista> ConsultaAvalistas(SeqCedente seq, CriterioAvalista c, const QString &texto);
// The same guarantors as the lists show them, handed one at a time to `linha`
// as they are read (a list of thousands is never held twice): `linha` keeps
// what it needs and opens no window. The guarantors handed.
qsizetype PercorreAvalistas(SeqCedente seq, CriterioAvalista c, const QString &texto,
                            const std::function<void(const LinhaAvalista &)> &linha);

// ---- neighbours -------------------------------------------------------------------------
// The cedente's default city and state (its parameters); nullopt without a row.
struct PadraoCedente {
    QString cidade;
    QString uf;
};
std::optional<PadraoCedente> PadraoDoCedente(SeqCedente seq);

} // namespace praxo::sacados
