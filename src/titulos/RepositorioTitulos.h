#pragma once
// The titles (tabTitulos), the one home of their statements for the whole
// program: the entry window, the series, printing, remittance, return and
// maintenance read and write titles here.
//
// A title is the typed struct Titulo: amounts in exact cents, dates as QDate
// (invalid = no date, stored Null), the seu número and nosso número as stored.
// Every function binds its values and throws Erro when the database fails.
//
// Keys: a title is (lcedeSeqCedente, stituNumDoc). The seu número compares
// without its trailing blanks (the column is declared COLLATE RTRIM); leading
// blanks count. Look-ups by cedente + nosso número and cedente + payer are
// indexed (esquema/Esquema.cpp).
//
//     titulos::RepositorioTitulos repo;
//     if (auto t = repo.le(seq, QStringLiteral("ABC0001"))) { ... t->valorDoc ... }
//
// A RepositorioTitulos prepares each statement once, on first use, so a loop
// that reads or writes many titles keeps one instance for the whole loop.
#include "comum/Dinheiro.h"
#include "dados/Base.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace praxo::dados {
template <typename Linha>
class Colunas;
}

namespace praxo::modelos {
class RepositorioModelos;
}

namespace praxo::titulos {

// Instruction for the next remittance (stituCodRem).
inline const QString kCodRemEntrada = QStringLiteral("01");
// State of a title as the bank last reported it (stituCodRet).
inline const QString kCodRetEntradaConfirmada = QStringLiteral("02");
inline const QString kCodRetRejeitado = QStringLiteral("03");
inline const QString kCodRetLiquidado = QStringLiteral("06");
inline const QString kCodRetBaixado = QStringLiteral("09");
inline const QString kCodRetProtestado = QStringLiteral("25");

// Due option (itituOpcVcto).
enum OpcaoVencimento { kVencimento = 1, kAVista = 2, kContraApresentacao = 3 };
// Modality (ytituTpCart).
enum Carteira { kSemRegistro = 1, kRegistrada = 2 };
// Emission and delivery form (yTituTpFEnt), the codes of tabEntregaBloqueto.
enum Entrega { kEntregaCedente = 0, kEntregaCorreio = 1, kEntregaAgencia = 2, kEntregaEmail = 3 };

// One row of tabTitulos. Text columns read Null as ""; amounts Null as 0;
// dates Null as an invalid QDate; the few numeric columns whose Null the
// program tells apart are optional.
struct Titulo {
    // Identity, payer and guarantor
    SeqCedente seqCedente; // lcedeSeqCedente
    QString seuNumero;     // stituNumDoc, as stored
    QString codSacado;     // ssacaCodSacado, as stored (the entry keeps it padded to 15)
    QString nomeAval;      // stituNomeAval: one blank = none
    bool tpAval = false;   // btituTpAval: copy of the guarantor's bavalTpPessoa
    QString cpfCnpjAval;   // stituCPFCNPJAval

    // Document
    QDate dtDoc;                // ttituDtDoc
    QDate dtProc;               // ttituDtProc
    QDate dtVcto;               // ttituDtVcto: invalid when the title has no due date
    std::optional<int> opcVcto; // itituOpcVcto: OpcaoVencimento
    QString especie;            // stituEspecie: code of tabEspTitulo
    bool aceite = false;        // btituAceite
    QString moeda;              // stituMoeda: "09"
    double qtdMoeda = 0;        // dtituQtdMoeda
    QString modelo;             // modelo: "02", "10" ... "22"

    // Amounts (cents) and their dates
    Centavos valorDoc;                   // dtituValDoc
    std::array<Centavos, 3> valorDesc{}; // dtituValDesc, dtituValDesc2, dtituValDesc3
    std::array<QDate, 3> dtDesc;         // ttituDtDesc, ttituDtDesc2, ttituDtDesc3
    Centavos valorMulta;                 // dtituValMulta
    QDate dtMulta;                       // ttituDtMulta
    Centavos valorJuros;                 // dtituValJuros: per day
    Centavos valorAbat;                  // dtituValAbat
    Centavos acrescimos;                 // dtituAcres

    // Instructions, carnê and messages
    bool protesto = false;            // btituProtDev: true protest, false devolução
    int pzProtDev = 0;                // ytituPzProtDev: days; 99 = no instruction
    bool boletoUnico = true;          // btituTpBloq: false for a parcel of a carnê
    int totParcelas = 0;              // itituTotParc
    std::array<QString, 4> mensRec;   // stituMensRec1..4: payer's receipt
    std::array<QString, 2> fichaComp; // stituFicComp1..2: Ficha de Compensação

    // Nosso número, modality and emission
    QString nossoNumero;       // stituNossoNum, as stored ("0" or "": not given yet)
    std::optional<int> tpCart; // ytituTpCart: Carteira (3 and 4 only from the bank)
    std::optional<int> tpFEnt; // yTituTpFEnt: Entrega
    int impressao = 0;         // ytituImpressao: 0 not printed by the cedente, 4 printed

    // State
    QString codRem;         // stituCodRem
    QString codRet;         // stituCodRet ("" for Null)
    bool flagImp = false;   // btituFlagImp
    bool flagRem = false;   // btituFlagRem
    bool flagRet = false;   // btituFlagRet
    QString numRem;         // stituNumRem
    bool movimenta = false; // btituMovimenta

    // Payment data (return processing and manual movements)
    QDate dtOco;           // ttituDtOco
    QDate dtPgto;          // ttituDtPgto
    Centavos valorPgto;    // dtituValPgto
    Centavos valorTarifa;  // dtituValTarifa
    Centavos valorDescEf;  // dtituValDescEf
    Centavos valorAcrEf;   // dtituValAcrEf
    Centavos valorAbatEf;  // dtituValAbaEf
    Centavos valorJurosEf; // dtituValJurEf
    Centavos valorMultaEf; // dtituValMulEf
    Centavos valorCredEf;  // dtituValCredEf
    Centavos valorIof;     // dTituValIof
    QString canalPgto;     // CanalPgto
    QString formaPgto;     // FormaPgto
    QString floatPgto;     // FloatPgto
    QDate dtCredEf;        // DtCredEf: credit date of a liquidation
    QDate dtTariEf;        // DtTariEf: tariff debit date of a liquidation

    // Paid or written off (state "06" or "09").
    bool quitado() const;
    // The nosso número has been given (its numeric value is not 0).
    bool temNossoNumero() const;
    // An old-standard nosso número (more than 15 characters).
    bool nossoNumeroAntigo() const;

    bool operator==(const Titulo &) const = default;
};

// The columns of tabTitulos, declared once (dados/Colunas.h): every list,
// statement and reading of a title row comes from them; a SELECT joined with
// other tables reads its titles with ColunasTitulo().leitor(...), by name.
const dados::Colunas<Titulo> &ColunasTitulo();

// Which columns a write carries.
enum class Colunas {
    // The columns that the entry writers own (title window, series, imports of
    // new titles): identity, document, amounts, instructions, messages, nosso
    // número, modality, emission, stituCodRem, stituCodRet, btituFlagImp and
    // ytituImpressao. Never btituFlagRem, btituFlagRet, stituNumRem,
    // btituMovimenta or the payment data.
    Cadastro,
    // Every column (the exchange-database import copies whole titles).
    Todas,
};

class RepositorioTitulos {
public:
    RepositorioTitulos();
    ~RepositorioTitulos();
    RepositorioTitulos(const RepositorioTitulos &) = delete;
    RepositorioTitulos &operator=(const RepositorioTitulos &) = delete;

    // ---- reading ---------------------------------------------------------------
    std::optional<Titulo> le(SeqCedente seq, const QString &seuNumero);
    bool existe(SeqCedente seq, const QString &seuNumero);
    // Some title of the cedente carries exactly this nosso número.
    bool existeNossoNumero(SeqCedente seq, const QString &nossoNumero);
    // Some title of the cedente other than `exceto` (a seu número; "" leaves
    // none out) carries this nosso número, in its stored form
    // (NossoNumeroArmazenado, titulos/NossoNumero.h).
    bool nossoNumeroEmUso(SeqCedente seq, const QString &nossoNumero, const QString &exceto = QString());

    // The titles of a payer, in whatever state.
    bool sacadoTemTitulos(SeqCedente seq, const QString &codSacado);
    // The titles of one cedente, or of every cedente (nullopt), as stored: how
    // many, and each in turn until `visita` returns false.
    qint64 conta(std::optional<SeqCedente> seq);
    void percorre(std::optional<SeqCedente> seq, const std::function<bool(const Titulo &)> &visita);

    // Titles of a payer still in the portfolio: a state set and none of paid,
    // written off, rejected, protested or two blanks.
    bool sacadoTemTitulosEmCarteira(SeqCedente seq, const QString &codSacado);
    // Those titles, by due date (those without one last), then seu número.
    QList<Titulo> titulosEmCarteira(SeqCedente seq, const QString &codSacado);
    // The same titles handed to `titulo` one at a time as they are read, on the
    // engine itself, with only what the payer's position shows (seu and nosso
    // número, portfolio, delivery, value, due date; the other members
    // keep their defaults); `titulo` opens no window. The titles handed.
    qsizetype percorrePosicaoEmCarteira(SeqCedente seq, const QString &codSacado,
                                        const std::function<void(const Titulo &)> &titulo);

    // ---- writing -------------------------------------------------------------------
    // One INSERT of the key and the chosen columns; the others keep their
    // defaults (Yes/No columns false, the rest Null). Every road that creates a
    // title comes here. A new title takes no special-model or consortium data:
    // rows already under its cedente and seu número belong to no title (left
    // by another tool or an older program after their title was deleted) and
    // are deleted in the same transaction as the title is written.
    void insere(const Titulo &t, Colunas colunas = Colunas::Cadastro);
    // One UPDATE of the chosen columns of the title (t.seqCedente, t.seuNumero).
    // False when there is no such title.
    bool regrava(const Titulo &t, Colunas colunas = Colunas::Cadastro);
    // Deletes the title and the rows that the special-model and consortium
    // tables keep under the same cedente and seu número, in one transaction.
    // False (nothing deleted) when there is no such title.
    bool exclui(SeqCedente seq, const QString &seuNumero);
    // The purge of old titles: the cedente's titles paid or written off (state
    // "06" or "09") whose occurrence date is on or before `limite` (a title
    // without one is never purged). contaQuitadosAte counts them;
    // excluiQuitadosAte deletes them with their special-model and consortium
    // rows, as exclui does, in one transaction (the caller's, when one is open),
    // and gives the number of titles deleted.
    qint64 contaQuitadosAte(SeqCedente seq, const QDate &limite);
    qint64 excluiQuitadosAte(SeqCedente seq, const QDate &limite);

    // A boleto of the title printed by the cedente on blank paper: the title
    // becomes printed with `nossoNumero` (the one printed), in one statement:
    //  - an old-standard number: printed and the number stored, nothing else;
    //  - registered (carteira other than 1): also issuer digit 4;
    //  - without registration (carteira 1): also open and not remitted, so that
    //    it never goes to the bank.
    // Written only over the title as `t` holds it (its nosso número and printed
    // state, as read): false when there is no such title, or when another
    // workstation changed either meanwhile (nothing is written then).
    bool marcaImpresso(const Titulo &t, const QString &nossoNumero);
    // The nosso número becomes `novo` (Null: none), nothing else of the title,
    // and only over the title as `t` holds it (nosso número and printed state):
    // false, nothing written, when it is gone or was changed meanwhile.
    bool trocaNossoNumero(const Titulo &t, const QString &novo);

    // The nosso número of the pre-printed form that the title was given, and
    // nothing else of it. False when there is no such title.
    bool gravaNossoNumero(SeqCedente seq, const QString &seuNumero, const QString &nossoNumero);
    // After a run on pre-printed forms, the form of the title came out: printed
    // by the cedente (issuer digit 4); without registration (carteira 1): also
    // open and not remitted, so that it never goes to the bank.
    // Written only over the title as `lido` holds it (its nosso número, printed
    // and remittance flags, issuer digit, remittance number, state and whether
    // it has registration, as read): false, nothing written, when it is gone or
    // another workstation changed any of these meanwhile. The title keeps, or
    // takes back, the number `nossoNumero` (the one its form carries).
    bool confirmaImpressao(const Titulo &lido, const QString &nossoNumero);
    // ... or it did not: the title gives its number back (one blank) and stays
    // to be printed; its issuer digit and other flags stay as they are. Written
    // only over the title as `lido` holds it, as confirmaImpressao.
    bool desfazImpressao(const Titulo &lido);

    // ---- remittance release (every cedente) -------------------------------------------
    // `chave`: the remittance number without blanks and leading zeros ("5").
    // Some title of the remittance is paid or written off.
    bool remessaTemQuitados(const QString &chave);
    // Some title of the remittance is open at the bank.
    bool remessaTemAbertos(const QString &chave);
    // The remittance's titles become printed, not remitted, remittance number " ".
    // The number of titles released.
    int liberaTitulosDaRemessa(const QString &chave);

    // ---- remittance (every cedente) ---------------------------------------------------
    // The titles a remittance sends: printed (or printed by the bank), neither
    // remitted nor open at the bank, never carteira 4, never paid or written off
    // (a liquidation answered before the entry's confirmation leaves a title
    // neither remitted nor open). A WHERE condition on the columns of tabTitulos
    // under `alias` ("t" -> "t.btituFlagRem = 0 AND ..."); the partial index
    // ixTituRemessa holds these titles and a few more.
    static QString condicaoRemessa(const QString &alias = QString());
    // Some registered single boleto of the cedente, delivered by the cedente
    // itself, waits to be printed (and so stays out of a remittance).
    bool registradosAguardandoImpressao(SeqCedente seq);
    // The title has been sent: remitted and printed, with the issuer digit, the
    // nosso número (nullopt: the one stored stays) and the remittance number
    // written. False when there is no such title.
    bool marcaRemetido(SeqCedente seq, const QString &seuNumero, int impressao,
                       const std::optional<QString> &nossoNumero, const QString &numRem);
    // The same for titles of one cedente whose nosso número stays, in one
    // statement (a remittance marks them a hundred at a time). The number of
    // titles marked.
    int marcaRemetidos(SeqCedente seq, const QStringList &seuNumeros, int impressao, const QString &numRem);

    // ---- columns ---------------------------------------------------------------------
    // The column list of a SELECT that reads whole titles, each prefixed with
    // `alias` + "." when an alias is given ("t" -> "t.lcedeSeqCedente, ...").
    static QString colunasSelect(const QString &alias = QString());
    // A title from a row that holds its columns by name (SELECT * or
    // colunasSelect, joined with other tables or not). Missing columns keep
    // their empty value. A loop over many rows reads them with one
    // ColunasTitulo().leitor(...) instead.
    static Titulo deRegistro(const QSqlRecord &r);

private:
    dados::Preparada &preparada(int id, const QString &sql);
    std::map<int, std::unique_ptr<dados::Preparada>> m_preparadas;
    std::unique_ptr<dados::Comando> m_marcaRemetido, m_marcaRemetidoNumerado;
    std::map<qsizetype, std::unique_ptr<dados::Comando>> m_marcaRemetidos; // by number of titles
    std::unique_ptr<dados::Comando> m_insereTodas, m_insereCadastro;
    std::unique_ptr<modelos::RepositorioModelos> m_modelos; // the model rows a new title must not take
};

// The special-model and consortium tables keyed by cedente (CodCedente) and
// seu número (SeuNumero).
const QStringList &TabelasModeloEspecial();

// ---- the upgrade of an older base ---------------------------------------------------------
// A nosso número the upgrade names: held by more than one title of a cedente,
// or no number at all.
struct NossoNumeroAchado {
    QString cedente;         // scedeCodCedente (the sequence when the cedente is gone)
    QString nossoNumero;     // its stored form, or the text as found when it is no number
    QStringList seusNumeros; // the titles that hold it
};
struct NormalizacaoNossoNumero {
    int alterados = 0;                  // titles whose number took its stored form
    QList<NossoNumeroAchado> repetidos; // numbers held by more than one title of a cedente
    QList<NossoNumeroAchado> invalidos; // texts that are no nosso número ("1,5"), left as found
};
// Writes every title's nosso número in its one stored form ("501" and " 501"
// become 000000000000501; NossoNumeroArmazenado, titulos/NossoNumero.h), inside
// the caller's transaction. A number not yet given ("0", blanks) stays as it is.
// Names the numbers that then belong to more than one title of a cedente (both
// keep it: which one the bank knows is the clerk's call) and the texts that are
// no number. `base`: the main database's connection (another one for a base
// upgraded before it is put in use, a restored copy).
NormalizacaoNossoNumero NormalizaNossosNumeros(const QSqlDatabase &base = dados::base());

// The multiple deletion of payers: deletes each payer of `codigos` (exact
// stored codes) that holds no title and no payer-bank movement waiting for a
// remittance; one transaction, which any failure rolls back whole (throws
// Erro). The positions in `codigos` of the payers deleted.
QList<int> ExcluiSacadosLivres(SeqCedente seq, const QStringList &codigos);

} // namespace praxo::titulos
