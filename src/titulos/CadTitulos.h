#pragma once
// The title window's rules without the window: its defaults, the values and
// dates it derives, the validation of a title, the title writer, the four
// save runs (individual, group, carnê, carnê for a group) and the deletion.
//
// The window (titulos/ui/frmCadTitulos) holds its fields in a DadosTitulo,
// hands it to these functions and shows what they return. A save run is a run
// (comum/Desfecho.h): it opens no window and asks nothing, and gives back its
// notices, in order, the boxes it filled in (`padroes`: the window's fields as
// the run leaves them; none with a question), and what it wrote, a refusal, or
// a question. The window runs it through Conduz (comum/ui/Conduz.h), puts the
// boxes into its fields (MostraPadroes) and shows the discount notice for
// pre-printed boletos (kTipoAvisoDescontos) its own way:
//     const auto feito = Conduz([&](const Respostas &r) {
//         auto e = titulos::ExecutaCarne(seq, d, r);
//         mostraPadroes(e.padroes());
//         return e;
//     }, foca, mostra);
// Every question of a run comes before its first write: a run judges all its
// titles first, then writes them in one transaction.
#include "comum/Desfecho.h"
#include "comum/Erro.h"
#include "comum/SeqCedente.h"
#include "modelos/ModelosBoleto.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/CedenteTitulos.h"
#include "titulos/RegrasTitulo.h"
#include "titulos/RepositorioTitulos.h"
#include "titulos/Revisao.h"

#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace praxo::titulos {

using Modo = titulos::ModoEntrada;
using titulos::EhCarne;
using titulos::EhGrupo;

// The cedente's seu-número mode and its last number, as the window read them
// with the defaults: a sequential save checks the number is still the last one.
struct SequenciaSeuNumero {
    int tpSeuNum = 0;
    QString ultSeuNum;
};

// The window's fields as it holds them. Date boxes as shown ("dd/mm/yyyy",
// "__/__/____" when empty), amount boxes as typed ("1.000,00", "1000", "").
struct DadosTitulo {
    Modo modo = Modo::Individual;     // optIndividual, optGrupo, optCarne, optCarneGrupo
    QString sacado;                   // txtSacado: code padded to 15, " - ", name (or the group)
    QString avalista;                 // txtAvalista
    QString numDoc;                   // txtNumDoc: seu número, or its base in the other modes
    QString nossoNumero;              // txtNossoNumero
    QString dataDoc;                  // mskDataDoc
    QString dataProc;                 // mskDataProc
    QString vencimento;               // mskDtVcto
    bool aVista = false;              // optAVIsta
    bool cApres = false;              // optCApres
    QString especie;                  // cmbEspecie item ("02-DM "), "" when none is chosen
    bool aceite = false;              // chkAceite
    int modalidade = -1;              // CmbTitulos(0): 0 "Sem Registro", 1 "Registrada", -1 none
    int entrega = -1;                 // CmbTitulos(1): the chosen delivery code, -1 none
    int protesto = -1;                // CmbTitulos(2): 0 "Devolução", 1 "Protesto", -1 none
    QString dias;                     // txtDias
    QString modelo;                   // cmbtipoBloqueto item ("02-Padrão TALVO"), "" none
    QString valorDoc;                 // mskValDoc
    std::array<QString, 3> valorDesc; // mskValDesc, mskValDesc2, mskValDesc3
    std::array<QString, 3> dataDesc;  // mskDtDesc, mskDtDesc2, mskDtDesc3
    QString valorMulta;               // mskValMulta
    QString dataMulta;                // mskDtMulta
    QString juros;                    // mskJuros
    QString abatimento;               // mskAbatimento
    QString outros;                   // mskOutros (hidden, always empty)
    std::array<QString, 4> mensRec;   // txtMens1..4: payer's receipt
    std::array<QString, 2> mensFicha; // txtMens5, txtMens6: Ficha de Compensação
    QString nParc;                    // txtNParc
    QString intervalo;                // txtIntervalo
    bool diaFixo = false;             // chkParc
    bool proximoDia = true;           // optProximoDia (else OptAnteriorDia)

    // The window's own variables.
    int tpSeuNum = 0;                  // vlsTpSeuNum: the cedente's seu-número mode
    QString ultSeuNum;                 // the last seu número the defaults were read with (sequential mode)
    std::array<int, 3> diasDesconto{}; // vlyDiasDesconto, 2, 3: days before the due date
    int diasMulta = 0;                 // vlyDiasMulta: days after the due date
    int prestacao = 1;                 // vlbPrestacao: the parcel being validated

    SequenciaSeuNumero sequencia() const { return {tpSeuNum, ultSeuNum}; }
};

// The `tipo` of the notice for pre-printed boletos (kAvisoDescontos): the
// window shows it in the alert window, while AvisoDescontosLigado(); the
// user's choice goes to GravaAvisoDescontos.
inline const QString kTipoAvisoDescontos = QStringLiteral("descontos");

// Whether the discount notice is still shown: until the user asks not to see it
// again (Alerta.dat in the program folder; missing or unreadable: shown).
bool AvisoDescontosLigado();
// Keeps the user's choice on the discount notice (a file that cannot be written
// only means the notice comes back).
void GravaAvisoDescontos(bool naoExibir);

// ---- defaults ------------------------------------------------------------------------
inline const QStringList &ModelosBoleto()
{
    static const QStringList m = modelos::NomesModelos();
    return m;
}

// What the defaults loader fills the window with.
struct Padroes {
    QString localPgto;              // lblLocalPgto
    titulos::CedenteTitulo cedente; // vlsCodigo, vlsPV, vlsNome
    QString numDoc;                 // vlsNumDoc: next sequential seu número (mode 1), else ""
    QString agCodCed;               // txtAgCodCed: agency "/" code "-" check digit
    titulos::ParametrosTitulo parametros;
    std::array<QString, 2> mensFicha; // vlsMens1, vlsMens2: trimmed
    Percentual percJuros;             // vliJuros: 0 when the bank charges its own interest
    int diasProt = 5;                 // vlsDiasProt
    QList<titulos::Especie> especies;
    QList<titulos::FormaEntrega> entregas;
};
// Reads the working cedente's defaults. Throws Erro without a cedente or parameter row.
Padroes CarregaPadroes(SeqCedente seq);

// The two prefix digits of the nosso número: modality ("1" unless "Sem
// Registro", "2" for it) and delivery ("4" by the cedente, else "1").
QString PrefixoNossoNumero(int modalidade, int entrega);

// ---- derived values and dates --------------------------------------------------------------
// An amount box of the title: an empty or blank box is 0, else the register
// boxes' reading (LeValorDigitado); nullopt when it is not an amount. The boxes
// show an amount with FormataValor.
std::optional<Centavos> LeValor(const QString &texto);
// Discounts (those with a percentage above 0), fine and interest from the
// document value, when that is an amount; otherwise nothing changes.
void AoMudarValor(DadosTitulo &d, const std::array<Percentual, 3> &percDesconto, Percentual percMulta,
                  Percentual percJuros);
// Discount dates (due date minus each discount's days, a date equal to the
// one before emptied) and fine date (plus the fine days), when the due date is a date.
void AoMudarVencimento(DadosTitulo &d);

// ---- reading the window -----------------------------------------------------------------
// The window's fields as typed values, or the refusal of the first field that
// cannot be read: a typed text holding a control character (pasted) or a
// character the bank's character set lacks, an
// amount box that holds no amount ("Valor inválido: \"x\"."). With a refusal
// the ficha still holds every field but the amounts.
using Leitura = comum::Leitura<titulos::FichaTitulo, CampoTitulo>;
Leitura LeFichaTitulo(const DadosTitulo &d);
// The window's fields `d` with what the rules completed written back
// (`completa` against `lida`, the title as read): only the fields they changed.
DadosTitulo DadosComFicha(DadosTitulo d, const titulos::FichaTitulo &lida, const titulos::FichaTitulo &completa);

// The window's fields as the box texts a run leaves them in (date boxes "" when
// they hold no date), with the window variables UltSeuNum and DiasDesc1 to 3:
// a run's `padroes`.
CaixasPreenchidas<CampoTitulo> CaixasDoTitulo(const DadosTitulo &d);

// ---- validation --------------------------------------------------------------------------
// A title every rule passed: as the rules completed it, and whether the notice
// for pre-printed boletos is due (passed with a second discount).
struct TituloValidado {
    titulos::FichaTitulo ficha;
    bool avisaDescontos = false;
};
// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleTitulo = 100;
// An amount box that holds no amount.
constexpr int kRegraLeituraTitulo = 101;
// A check before a group or carnê run (PreparaGrupo and the like).
constexpr int kRegraPreparo = 102;
// The writer's checks: an old-standard seu número, a stored title that may not
// be changed or that the user chose not to change, a sequence moved meanwhile.
constexpr int kRegraGravacao = 103;

// The register's save check: reads the window (LeFicha), reads what the rules
// need from the base, runs the rules (titulos::RegrasTitulo) with the answers
// given so far. Its `padroes` are the window's fields with what the rules
// completed (nosso número "0", due date of à vista titles, discount and fine
// dates, blank message lines), also when a later rule refused; none with a
// question still to answer. Refused: the first refusal, its notice shown first
// (a date too far in the past), its message ("" when a question was answered
// No) and its field. The payer is the window's, or `doGrupo` (the payer of the
// group that a group or carnê-for-a-group run is at). `seuNumero` is the title
// being saved: its own nosso número does not count as taken.
Desfecho<TituloValidado, CampoTitulo> ValidaTitulo(SeqCedente seq, const DadosTitulo &d, const QString &seuNumero,
                                                   const sacados::Sacado *doGrupo, const Respostas &respostas);

// A nosso número with something besides its digits ("1,5", "12-3").
inline const QString kAvisoNossoNumeroInvalido =
    QStringLiteral("Nosso Número inválido! Informe somente os algarismos.");
inline const QString kAvisoDescontos = QStringLiteral(
    "Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos Pré-Impressos Matriciais.");

// ---- the title writer ------------------------------------------------------------------------
inline const QString kPerguntaAltera =
    QStringLiteral("Título com mesmo Seu Número para este Cedente. Deseja alterá-lo?");
// The row of title `f`, as the rules completed it, for a payer and a seu
// número; its guarantor as the cedente's register holds that name. Throws Erro
// for a date that is needed and is not a date.
titulos::Titulo TituloDaFicha(SeqCedente seq, const titulos::FichaTitulo &f, const QString &codSacado,
                              const QString &seuNumero);
// Writes title `f` (as the rules completed it): a new one with one INSERT of
// every column it owns, an existing one (after the state checks and the
// question kPerguntaAltera, settled before the transaction opens and checked
// again in it) with one UPDATE; in sequential mode and individual entry a
// numeric seu número becomes the cedente's last one, provided the parameters
// still hold `sequencia.ultSeuNum` (else nothing is written, the refusal says
// so and its `padroes` give the number stored now as UltSeuNum). All in one
// transaction (inside the caller's, if any). Refused with the message "" when
// the user answered No.
Desfecho<Feito, CampoTitulo> GravaDados(SeqCedente seq, const titulos::FichaTitulo &f,
                                        const SequenciaSeuNumero &sequencia, const QString &codSacado,
                                        const QString &seuNumero, const Respostas &respostas);

// ---- the save runs ---------------------------------------------------------------------------
// What a save run did. Its notices, in order: refusals of skipped payers, the
// discount notices, then what was written. Refused: the refusal that ended it,
// the focus on its field (message "" when a question was answered No). A run
// that stops at a title (nothing written) gives the title's refusal, or the
// database's error in the standard error box's words, as notices, and is
// refused with MensagemFalha. With a question nothing was written; run again
// with its answer.
struct TitulosGravados {
    int titulos = 0;                      // written (or listed for review)
    QList<titulos::LinhaRevisao> revisao; // group with "Protesto": the payers to review, nothing written yet
    titulos::FichaTitulo aRever;          // ... and the title the rules checked for them
};
using ExecucaoTitulos = Desfecho<TitulosGravados, CampoTitulo>;

// The payer code of the window (first 15 characters of the payer line).
QString CodigoSacado(const DadosTitulo &d);
// The group code of the window (the payer line's code, trimmed).
QString CodigoGrupo(const DadosTitulo &d);

// "&Individual": validation and writer; "Título gravado com sucesso!".
ExecucaoTitulos ExecutaIndividual(SeqCedente seq, const DadosTitulo &d, const Respostas &respostas);

// Checks before a group or carnê run (refusals with the information icon);
// done: the group's payers (none for a carnê).
using Preparo = Desfecho<QList<sacados::Sacado>, CampoTitulo>;
Preparo PreparaGrupo(SeqCedente seq, const DadosTitulo &d);
Preparo PreparaCarne(const DadosTitulo &d);
Preparo PreparaCarneGrupo(SeqCedente seq, const DadosTitulo &d);
inline const QString kPerguntaDemora = QStringLiteral("Atenção este processo pode demorar!\rDeseja continuar?");

// The group and carnê runs ask kPerguntaDemora first, before anything is
// judged or written (answered No: refused without a message). Then they judge
// all their titles first (validation, the stored title of each
// seu número, its questions), then write them all or none (one transaction,
// each title checked again in it): a title that cannot be written stops the
// run, nothing is written, and the message names its seu número. On such a
// stop the `padroes` give the window's fields back as they were before the
// run. A question answered once holds for every title of the run.
//  - group: a payer refused by the validation is skipped (a question answered
//    No stops the run: it holds for every payer); with "Protesto" the
//    validated payers are listed for review (TitulosGravados::revisao) and nothing is written;
//  - carnê and carnê for a group: a refusal stops the run.
ExecucaoTitulos ExecutaGrupo(SeqCedente seq, const DadosTitulo &d, const QList<sacados::Sacado> &sacados,
                             const Respostas &respostas);
ExecucaoTitulos ExecutaCarne(SeqCedente seq, const DadosTitulo &d, const Respostas &respostas);
ExecucaoTitulos ExecutaCarneGrupo(SeqCedente seq, const DadosTitulo &d, const QList<sacados::Sacado> &sacados,
                                  const Respostas &respostas);

// The review list's confirmation for a group: writes title `f` (the group
// run's TitulosGravados::aRever) for every listed payer with a CPF/CNPJ, in
// one transaction; "Foram gravados 000N titulos para este grupo!". No
// `padroes`: the window's fields are not the run's.
ExecucaoTitulos ConfirmaRevisaoGrupo(SeqCedente seq, const titulos::FichaTitulo &f,
                                     const QList<titulos::LinhaRevisao> &linhas, const Respostas &respostas);

// "Houve erro ao gravar o título: X!" and that nothing was written.
QString MensagemFalha(const QString &seuNumero);
// The refusal of a sequential save whose last seu número changed meanwhile
// (`atual`: the number stored now).
QString SeuNumeroAlterado(const QString &atual);

// The next free nosso número of a carnê parcel, in its stored form: a typed
// number that a title of the cedente holds, or that the run gave already
// (`daExecucao`), goes up by one until it is free; `liberados`: numbers of
// stored titles the run writes over, free once it is done. Anything but a
// number, and none, come back as they are.
QString PassoNossoNumero(SeqCedente seq, const QString &nossoNumero, const QSet<QString> &daExecucao = {},
                         const QSet<QString> &liberados = {});

// The seu número that a payer pick gives in individual entry (modes 2 and 3:
// the payer's code, or its first ten characters and `hoje`'s "MM/yy"), or
// nullopt when the box stays as it is.
std::optional<QString> SeuNumeroDoSacado(int tpSeuNum, const QString &codSacado, const QDate &hoje);

// ---- deletion ---------------------------------------------------------------------------------
// The deletion of the title of that seu número (refusals with the information
// icon): refused when there is none ("Título não encontrado na base de
// dados!") and for a title printed and sent to the bank and not paid
// ("Exclusão não permitida para títulos em ABERTO ou REMETIDO."); asks
// "Confirma exclusão do título selecionado?" (No: the refusal without a
// message). Done: the title deleted with its special-model rows (one
// transaction), the notice "Título excluído com sucesso.", then activity "84"
// (a log that refuses its row: a warning that says the title is gone). A
// database error is refused with the box "O sistema apresentou uma condição
// inesperada!" that names it, with the critical icon.
Desfecho<Feito, CampoTitulo> ExcluiCadastroTitulo(SeqCedente seq, const QString &seuNumero, const Respostas &respostas);

} // namespace praxo::titulos
