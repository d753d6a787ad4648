#pragma once
// Requests to the bank: re-delivery of a return file, pre-printed forms, copies
// of statements, and the issue or scheduling of titles for a payer bank. A
// request is stored in tabSolicita (the payer-bank ones with their detail row in
// TbSolBanco) and waits there for the next remittance.
//
// The window runs the save through Conduz (comum/ui/Conduz.h):
//     if (Conduz([&](const Respostas &) { return solicitacoes::GravaSolicitacao(janela.dados(), seq, acao); }, foca))
//         ...clear the window
// which reads the typed texts once (LeFicha), checks them (ValidaSolicitacao)
// and stores both rows or none (solicitacoes/RepositorioSolicitacoes.h).
#include "comum/CaixaLida.h"
#include "comum/Desfecho.h"
#include "comum/Dinheiro.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

namespace praxo::solicitacoes {

// The request types in the order of the window's list; the position is the type.
enum class TipoSolicitacao {
    Existentes = 0,       // "00 - Solicitações Existentes": the list, nothing to store
    Retorno = 1,          // 02
    PreMatricial = 2,     // 03
    ExtratoCobranca = 3,  // 05
    EmissaoBanco = 4,     // 06
    AgendamentoBanco = 5, // 07
    ExtratoRateio = 6,    // 09
    PreLaser = 7,         // 11
};

// The eight items of the type list, in order.
const QStringList &ItensTipo();
// The request code stored for a type (2, 3, 5, 6, 7, 9, 11; 0 for the list).
int CodigoTipo(TipoSolicitacao tipo);
bool EhBancoSacados(TipoSolicitacao tipo);
bool EhPreImpresso(TipoSolicitacao tipo);
bool EhExtrato(TipoSolicitacao tipo);

// The request window's fields as it holds them: boxes by their text (masked
// date boxes as shown, "__/__/____" when empty), lists by their position.
struct DadosSolicitacao {
    TipoSolicitacao tipo = TipoSolicitacao::Existentes;

    // return file
    QString numeroRetorno; // txtNumeroRetorno
    QString dataRetorno;   // mskRetData

    // pre-printed forms
    QString quantidade;                          // txtPreQuant
    QString modalidade;                          // txtC1
    QString segundoDigito = QStringLiteral("4"); // txtC2
    QString nossoNumero;                         // mskPreNosNum as shown ("_" prompts)
    bool preCedente = false;                     // optPreCedente

    // statement
    QString periodoInicial;  // mskExtPerIni
    QString periodoFinal;    // mskExtPerFinal
    bool extCedente = false; // optExtCedente

    // payer bank
    QString banco;                    // txtBanco19
    int registro = 0;                 // cmbRegistro: 0 "Sim", 1 "Não", -1 nothing
    QString valor;                    // mskValBanco
    int aceite = 0;                   // cmbAceite: 0 "Não", 1 "Sim"
    QString vencimento;               // mskVencimento
    QString ajuste;                   // cmbAjuste item ("3 - Não ajustar")
    QString diaEmissao;               // txtDiaEmissao
    QString especie;                  // cmbEspecie item ("02 - DM ...")
    int entrega = 0;                  // cmbEntrega: 0 Correio, 1 Agência, 2 e-mail
    int endosso = 0;                  // cmbEndosso: 0 "Não", 1 "Sim"
    int protDev = 1;                  // cmbProtDev: 0 "Protestar após", 1 "Devolver após"
    QString prazo;                    // txtPrazo
    QString juros;                    // mskPerJuros
    bool descontoValor = false;       // LSTTPDESC at "VALOR" (else "PERCENTUAL")
    std::array<QString, 3> valDesc;   // mskValDesc1..3
    std::array<QString, 3> percDesc;  // mskPerDesc1..3
    std::array<QString, 3> prazoDesc; // txtPrazoDesc1..3
    QString valMulta;                 // mskValMulta
    QString percMulta;                // mskPerMulta
    QString prazoMulta;               // txtPrazoMulta
};

// The payer-bank request's instruction (cmbProtDev), Nenhuma while none is chosen.
enum class InstrucaoBanco { Nenhuma, Protestar, Devolver };
// How the payer bank's boletos are delivered (cmbEntrega).
enum class EntregaBanco { Correio, Agencia, Email };

// A request as typed values, read once from the window's texts: amounts in
// cents (the request boxes' reading, LeValorArredondado), dates, whole numbers
// and lists by their meaning. A box is blank, unreadable or read
// (comum/CaixaLida.h); the rules say what is refused.
struct FichaSolicitacao {
    TipoSolicitacao tipo = TipoSolicitacao::Existentes;

    // return file
    bool numeroRetornoEmBranco = true;
    qulonglong numeroRetorno = 0; // the number its digits make
    CaixaLida<QDate> dataRetorno;

    // pre-printed forms
    CaixaLida<int> quantidade;
    QString modalidade;    // trimmed
    QString segundoDigito; // trimmed
    QString nossoNumero;   // the characters typed in the mask
    bool preCedente = false;

    // statement
    CaixaLida<QDate> periodoInicial, periodoFinal;
    bool extCedente = false;

    // payer bank
    CaixaLida<int> banco;
    std::optional<bool> registrada; // "Sim"/"Não", nullopt while nothing is chosen
    CaixaLida<Centavos> valor;
    bool aceite = false;
    CaixaLida<QDate> vencimento;
    QString ajuste; // code (first character of the item)
    CaixaLida<int> diaEmissao;
    QString especie; // code (first two characters of the item)
    EntregaBanco entrega = EntregaBanco::Correio;
    bool endosso = false;
    InstrucaoBanco instrucao = InstrucaoBanco::Devolver;
    CaixaLida<int> prazo;
    CaixaLida<Centavos> juros; // a percentage in hundredths, read as an amount
    bool descontoValor = false;
    std::array<CaixaLida<Centavos>, 3> valDesc, percDesc;
    std::array<CaixaLida<int>, 3> prazoDesc;
    CaixaLida<Centavos> valMulta, percMulta;
    CaixaLida<int> prazoMulta;
};

// A stored request as the list shows it.
struct SolicitacaoGravada {
    QString codSeqCed;
    int codigo = 0;              // ysoliCodSolicita
    int bancoSacados = 0;        // isoliBancoSacados (0: none)
    std::optional<bool> flagRem; // bsoliFlagRem, nullopt when without value
    std::optional<bool> flagRet; // bsoliFlagRet
};

// The fields a refusal points at.
enum class CampoSolicitacao {
    Nenhum,
    NumeroRetorno,
    DataRetorno,
    Quantidade,
    Modalidade,
    PeriodoInicial,
    PeriodoFinal,
    Banco,
    Registro,
    Valor,
    Vencimento,
    DiaEmissao,
    Prazo,
    ValDesc1,
    ValDesc2,
    ValDesc3,
    PercDesc1,
    PercDesc2,
    PercDesc3,
    PrazoDesc1,
    PrazoDesc2,
    PrazoDesc3,
    ValMulta,
    PercMulta,
    PrazoMulta,
    Juros,
};

// A typed text holds a control character (pasted) or a character the bank's
// character set lacks: checked before the others.
constexpr int kRegraControleSolicitacao = 100;
// A discount, interest or fine box holds text that is no amount.
constexpr int kRegraValorIlegivel = 130;
// A payer bank's amount or percentage that its field of the bank's record
// cannot carry (below zero, too long): checked on reading.
constexpr int kRegraValorDoBanco = 140;

// The read: the ficha, or the refusal of a typed text of the chosen type that
// holds a control character or a character the bank's character set lacks, or
// of a payer bank's amount its field cannot carry.
struct LeituraSolicitacao {
    FichaSolicitacao ficha;
    std::optional<Recusa<CampoSolicitacao>> recusa;
};
LeituraSolicitacao LeFicha(const DadosSolicitacao &d);

// What the checks need from outside the form, read by the caller.
struct FatosSolicitacao {
    QDate hoje;                          // the day dates are judged against
    bool bancoComSacadoSemEmail = false; // the payer bank typed has a member without e-mail
};

// The checks of the chosen type, in order; the first that fails wins. Pure:
// no database, no clock. The list (Existentes) is refused without a message:
// nothing to store. A refusal may carry a notice (`aviso`) shown before its
// message: a date older than 240 months.
Veredito<CampoSolicitacao> RegrasSolicitacao(const FichaSolicitacao &f, const FatosSolicitacao &fatos);

// The save check of the window: reads today and, for a payer bank delivered by
// e-mail, whether one of its members (among cedente `seqCedente`'s) lacks one;
// then runs the checks.
Veredito<CampoSolicitacao> ValidaSolicitacao(const FichaSolicitacao &f, SeqCedente seqCedente);
// The read and the save check together.
Veredito<CampoSolicitacao> ValidaSolicitacao(const DadosSolicitacao &d, SeqCedente seqCedente);

// The save of the window: the read's refusal, the checks' refusal, then the
// request stored. Done: the notice "Registro atualizado com sucesso!", then
// activity "70" with `acao` (the type list's text; a log that refuses its row:
// a warning that the request was kept).
Desfecho<Feito, CampoSolicitacao> GravaSolicitacao(const DadosSolicitacao &d, SeqCedente seqCedente,
                                                   const QString &acao);

// The deletion of the request of key `chave` (nullopt: none selected): asks
// "Confirma a exclusão da solicitação ao banco?" (No: nothing), then refuses
// "Selecione o item a ser excluído!" without a selection. Done: the notice
// "Registro excluído com sucesso!" and activity "71" with `acao`; or, when
// another workstation deleted it meanwhile, the notice that nothing was.
Desfecho<Feito, CampoSolicitacao> ExcluiSolicitacao(SeqCedente seqCedente, const std::optional<QString> &chave,
                                                    const QString &acao, const Respostas &respostas);

// The description of the active payer bank typed (three characters), or
// refused "O Código de banco de sacados não existe!" on the bank's box.
Desfecho<QString, CampoSolicitacao> DescricaoDoBanco(SeqCedente seqCedente, const QString &texto);

// The texts of the request list.
QString TextoCodigo(int codigo);
QString TextoSituacao(const SolicitacaoGravada &s);

} // namespace praxo::solicitacoes
