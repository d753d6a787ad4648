#pragma once
// A cedente's collection parameters (its one tabParCedente row): the values the
// parameters window shows, their validation, saving and deletion. The window
// (frmCadParCedente) only moves these values in and out of its controls.
#include "cedentes/RepositorioCedentes.h"
#include "comum/CaixaLida.h"
#include "comum/Desfecho.h"
#include "comum/Dinheiro.h"
#include "comum/Recusa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace praxo::cedentes {

// The window's contents, as its boxes hold them. Lists are kept by their code.
struct DadosParametros {
    bool producao = false;                       // optProducao (else optTeste)
    QString nRemessa = QStringLiteral("000000"); // txtNRemessa
    QString retorno = QStringLiteral("000000");  // txtRetorno
    QString nossoNumero;                         // NossoNumero
    bool seuNumSequencial = true;                // optSeq (else optSeuNumeroLivre)
    QString seuNum;                              // txtSeuNum
    QString especie;                             // cmbEspTitulo: species code (first 2 characters of the item)
    QString cidade;                              // txtCidade
    QString uf;                                  // cmbUF: the UF that begins the item
    QString moeda;                               // cmbMoeda: shown, never saved
    int modalidade = 0;                          // CmbParCed(0): 0 "Sem Registro", 1 "Registrada"
    QString entrega;                             // CmbParCed(1): delivery code, "" when none is chosen
    QString logotipo;                            // txtlogotipo
    bool emissaoCedente = false;                 // optCedente (else optTALVO)
    bool bcoSacados = false;                     // optSim (else optNao)
    bool mensVerso = false;                      // optVersoSim (else optVersoNao)
    std::array<QString, 3> percDesconto;         // mskPercentVD, mskPercentVD2, mskPercentVD3
    std::array<QString, 3> diasDesconto;         // txtNDiasVD, txtNDiasVD2, txtNDiasVD3
    bool jurosBanco = false;                     // chkBanco
    QString percJuros;                           // mskPercentJuros
    QString percMulta;                           // mskPercentMulta
    QString diasMulta;                           // txtNDiasMulta
    int protDev = 0;                             // cmbProtDev: -1 none, 0 "Devolução", 1 "Protesto"
    QString pzRec;                               // txtPzRec
    QString pzProtesto;                          // txtProtesto
    std::array<QString, 4> mensRecSac;           // txtMensRecSac1..4
    std::array<QString, 2> mensFicComp;          // txtMensFicComp1..2
};

// ---- reading the boxes -------------------------------------------------------------
// The leading digits of a text as a number, 0 when there are none.
int Dias(const QString &texto);

// ---- loading a row into the window's values ------------------------------------------
// Puts a parameters row into `d`, keeping what the row does not decide (an unknown
// seu-número mode). While `pendentes` the nosso número is left as it is. Gives
// back the load's notices, in order (information icon; the window shows them):
// kMsgModoRetirado for a seu-número mode no longer offered (2 or 3:
// "Se&quencial" selected instead), kMsgSeuNumLongo for a last seu número longer
// than 11 characters (the box is emptied).
QList<Aviso> LeRegistro(const cedentes::ParametrosCedente &r, DadosParametros &d, bool pendentes);

inline const QString kMsgModoRetirado =
    QStringLiteral("Não existe mais a opção de Seu Número por código do sacado\nFavor selecionar novo modo.");
inline const QString kMsgSeuNumLongo =
    QStringLiteral("Alterado o tamanho do campo Seu Número, favor informar novamente.");

// ---- read, rules, effects ----------------------------------------------------------------
// The fields a refusal points at (the window maps each to its box).
enum class CampoParametros {
    Nenhum,
    NRemessa,
    Retorno,
    NossoNumero,
    SeuNum,
    Cidade,
    Logotipo,
    PercDesconto1,
    PercDesconto2,
    PercDesconto3,
    DiasDesconto1,
    DiasDesconto2,
    DiasDesconto3,
    PercJuros,
    PercMulta,
    DiasMulta,
    Instrucao,
    PrazoDevolucao,
    PrazoProtesto,
    Entrega,
    MensRecSac1,
    MensRecSac2,
    MensRecSac3,
    MensRecSac4,
    MensFicComp1,
    MensFicComp2
};

enum class Modalidade { SemRegistro, Registrada };
// The instruction for an unpaid title; Nenhuma while none is selected.
enum class Instrucao { Nenhuma, Devolucao, Protesto };

// A percentage box as read (four decimals, half away from zero).
using PercentualLido = CaixaLida<praxo::Percentual>;

// The parameters as typed values. The counters and the seu número stay the
// texts typed (the rules judge their length and digits); a days box left blank
// is nullopt, one holding no leading digits 0.
struct FichaParametros {
    bool producao = false;
    QString nRemessa, retorno, nossoNumero;
    bool seuNumSequencial = true;
    QString seuNum;
    QString especie, cidade, uf, moeda; // codes
    Modalidade modalidade = Modalidade::SemRegistro;
    std::optional<int> entrega; // the delivery code, nullopt when none is chosen
    QString logotipo;
    bool emissaoCedente = false;
    bool bcoSacados = false;
    bool mensVerso = false;
    std::array<PercentualLido, 3> percDesconto;
    std::array<std::optional<int>, 3> diasDesconto;
    bool jurosBanco = false;
    PercentualLido percJuros; // EmBranco only when the box is empty
    PercentualLido percMulta;
    std::optional<int> diasMulta;
    Instrucao instrucao = Instrucao::Devolucao;
    int prazoDevolucao = 0;
    int prazoProtesto = 0;
    std::array<QString, 4> mensRecSac;
    std::array<QString, 2> mensFicComp;
    // The defaults the rules gave blank boxes, in their order: the field and the
    // text its box shows from then on.
    CaixasPreenchidas<CampoParametros> padroes;
};

// The first check of a save: a typed text holding a control character or a
// character the bank's character set lacks.
constexpr int kRegraControleParametros = 100;
// Next: a number box the bank receives holds anything but digits.
constexpr int kRegraNumero = 101;
struct LeituraParametros {
    FichaParametros ficha;
    std::optional<Recusa<CampoParametros>> recusa; // kRegraControle or kRegraNumero
};
LeituraParametros LeFichaParametros(const DadosParametros &d);

// The rules in their order; refusals are shown with the information icon. What
// they fill in stays in the ficha also when a later rule refuses: the defaults
// of blank boxes (listed in `padroes`). An unreadable percentage is refused
// where the rules first use it.
Veredito<CampoParametros> RegrasParametros(FichaParametros &f);

// What a save runs first: the read, then the rules on what it read. `ficha`
// holds what the rules filled in also when they refused.
struct VerificacaoParametros {
    FichaParametros ficha;
    std::optional<Recusa<CampoParametros>> recusa;
};
VerificacaoParametros VerificaParametros(const DadosParametros &d);

// After the rules passed: the notice kAvisoDescontos is due (a second discount).
bool AvisaDescontos(const FichaParametros &f);
inline const QString kAvisoDescontos = QStringLiteral(
    "Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos Pré-Impressos Matriciais.");
inline const QString kMsgNossoNumeroNaoNumerico = QStringLiteral("O campo Nosso Número deve ser numérico!");

// ---- database ------------------------------------------------------------------------------
// The environment may be changed only in the centralizer's window while no cedente
// is in production.
bool AmbienteEditavel(SeqCedente seqCedente);

// Items of the window's lists.
struct Listas {
    QStringList especies; // code "-" description
    QStringList moedas;   // code "-" name
    QStringList ufs;      // UF "-" name
    QStringList entregas; // description padded to 35 characters, then the code (character 36)
};
Listas CarregaListas();
// The delivery code that an item of the delivery list carries ("" for none).
QString CodigoEntrega(const QString &item);

// The counters of a row as the window loaded them. A save writes a counter only
// when the window's value differs from the loaded one, and then only while the
// row still holds the loaded value: numbers handed out meanwhile (a remittance,
// a return, a title) are never rewound.
struct Contadores {
    qint64 remessa = 0;
    qint64 retorno = 0;
    QString nossoNumero;
    QString seuNumero;
};
Contadores ContadoresDe(const cedentes::ParametrosCedente &p);

inline const QString kPerguntaAlterar = QStringLiteral("Parâmetro já cadastrado. Deseja alterar?");
// The save's question on a stored row, answered No.
constexpr int kRegraAlterarParametros = 102;
// What kind of notice kAvisoDescontos is: the window shows it in its alert.
inline const QString kTipoAvisoDescontos = QStringLiteral("descontos");
// The save: the check's refusal; the notice kAvisoDescontos (of the kind
// kTipoAvisoDescontos) when a second discount is given; a stored row asks
// kPerguntaAlterar (No: the refusal without a message). Then `v.ficha` (as the
// rules left it) is stored as the cedente's row in one transaction: a new row
// whole; over an existing row its settings and the counters the user changed
// (against `carregados`: nullopt when the window was opened without a row). A
// counter changed meanwhile, or a row created meanwhile, writes nothing and is
// refused with the reason. A value that cannot be stored throws Erro, nothing
// written. Done: the notice kMsgSucesso, then activity "02" (a log that
// refuses its row: a warning that the parameters were kept). (The window ends
// its forced mode in the session itself.)
Desfecho<Feito, CampoParametros> GravaParametros(SeqCedente seqCedente, const VerificacaoParametros &v,
                                                 const std::optional<Contadores> &carregados,
                                                 const Respostas &respostas);
inline const QString kMsgSucesso = QStringLiteral("Parâmetro incluído/alterado com sucesso!");

// "Excluir": refused with kMsgSemParametros without a row; else it asks
// kPerguntaExcluir, and on Yes the row goes and activity "04" is written; the
// deletion stands when the log refuses the row: a warning says so.
inline const QString kMsgSemParametros = QStringLiteral("Não existem parâmetros cadastrados para o cedente!");
inline const QString kPerguntaExcluir = QStringLiteral("Confirma a exclusão dos dados de parâmetros de cedente?");
Desfecho<Feito, CampoParametros> ExcluiParametros(SeqCedente seqCedente, const Respostas &respostas);

// The answer to "Informe a senha para alteração do campo.", which unlocks the
// remittance or the return number box, judged: the code is done (the box
// unlocks); empty (cancelled) is refused without a message; not digits is
// refused with "Digite apenas números." (CampoSenha::Senha: asked again); a
// wrong number with "Senha inválida." (CampoSenha::Bloqueado: the box stays
// locked). Refusals with the information icon.
enum class CampoSenha { Nenhum, Senha, Bloqueado };
Desfecho<Feito, CampoSenha> ConfereSenhaCampo(const QString &resposta, long long esperado);

// The window opened to ask for a new nosso número (`forcado`) closes only once
// one is saved: while the session still waits for it (`pendentes`) the close
// is refused with "Não pode encerrar o formulário é necessário informar novo
// NOSSO NÚMERO !" (information icon).
Desfecho<> ConfereFechamentoParametros(bool forcado, bool pendentes);
inline const QString kPedeSenhaCampo = QStringLiteral("Informe a senha para alteração do campo.");

} // namespace praxo::cedentes
