#pragma once
// A cedente's collection parameters (its one tabParCedente row): the values the
// parameters window shows, their validation, saving and deletion. The window
// (frmCadParCedente) only moves these values in and out of its controls.
#include "cedentes/RepositorioCedentes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace praxo::parcedente {

// The window's contents, as its boxes hold them. Lists are kept by their code.
struct DadosParametros {
    bool producao = false;        // optProducao (else optTeste)
    QString nRemessa = QStringLiteral("000000"); // txtNRemessa
    QString retorno = QStringLiteral("000000");  // txtRetorno
    QString nossoNumero;          // NossoNumero
    bool seuNumSequencial = true; // optSeq (else optSeuNumeroLivre)
    QString seuNum;               // txtSeuNum
    QString especie;              // cmbEspTitulo: species code (first 2 characters of the item)
    QString cidade;               // txtCidade
    QString uf;                   // cmbUF: the UF that begins the item
    QString moeda;                // cmbMoeda: shown, never saved
    int modalidade = 0;           // CmbParCed(0): 0 "Sem Registro", 1 "Registrada"
    QString entrega;              // CmbParCed(1): delivery code, "" when none is chosen
    QString logotipo;             // txtlogotipo
    bool emissaoCedente = false;  // optCedente (else optTALVO)
    bool bcoSacados = false;      // optSim (else optNao)
    bool mensVerso = false;       // optVersoSim (else optVersoNao)
    std::array<QString, 3> percDesconto; // mskPercentVD, mskPercentVD2, mskPercentVD3
    std::array<QString, 3> diasDesconto; // txtNDiasVD, txtNDiasVD2, txtNDiasVD3
    bool jurosBanco = false;      // chkBanco
    QString percJuros;            // mskPercentJuros
    QString percMulta;            // mskPercentMulta
    QString diasMulta;            // txtNDiasMulta
    int protDev = 0;              // cmbProtDev: -1 none, 0 "Devolução", 1 "Protesto"
    QString pzRec;                // txtPzRec
    QString pzProtesto;           // txtProtesto
    std::array<QString, 4> mensRecSac;  // txtMensRecSac1..4
    std::array<QString, 2> mensFicComp; // txtMensFicComp1..2
};

// ---- reading the boxes -------------------------------------------------------------
// The leading digits of a text as a number, 0 when there are none.
int Dias(const QString &texto);
// A percentage box read as a decimal number with the comma as separator.
// A text that is not a number throws Erro (type mismatch).
double Percentual(const QString &texto);
// "5,00": two decimals, comma as separator.
QString FormataPercentual(double valor);

// ---- loading a row into the window's values ------------------------------------------
struct AvisosCarga {
    bool modoSeuNumRetirado = false; // ypaceTpSeuNum 2 or 3: "&Sequencial" selected instead
    bool seuNumLongo = false;        // spaceUltSeuNum longer than 11: the box is emptied
};
// Puts a parameters row into `d`, keeping what the row does not decide (an unknown
// seu-número mode). While `pendentes` the nosso número is left as it is. Tells
// which of the two load messages are due (the window shows them).
AvisosCarga LeRegistro(const cedentes::ParametrosCedente &r, DadosParametros &d, bool pendentes);

inline const QString kMsgModoRetirado = QStringLiteral(
    "Não existe mais a opção de Seu Número por código do sacado\nFavor selecionar novo modo.");
inline const QString kMsgSeuNumLongo =
    QStringLiteral("Alterado o tamanho do campo Seu Número, favor informar novamente.");

// ---- validation ------------------------------------------------------------------------
struct Validacao {
    bool ok = false;
    QString mensagem;       // the refusal shown ("" when ok)
    QString campo;          // objectName of the box that gets the focus ("" for none)
    bool avisoDescontos = false; // ok, and the notice on discounts 2 and 3 is due
};
inline const QString kAvisoDescontos = QStringLiteral(
    "Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos bloquetos Pré-Impressos Matriciais.");

// Runs the rules in order, writing the defaults of blank boxes into `d`; the first
// rule that fails shows its message (information box) and is returned. A percentage
// that cannot be read throws Erro.
Validacao ValidaDados(DadosParametros &d);

// ---- database ------------------------------------------------------------------------------
// The environment may be changed only in the centralizer's window while no cedente
// is in production.
bool AmbienteEditavel(int seqCedente);
bool AlgumEmProducao();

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

// Stores `d` as the cedente's row: creates it without asking, or asks
// "Parâmetro já cadastrado. Deseja alterar?" (No: false, nothing written). Key row
// and values are written in one transaction. Errors throw Erro, nothing written.
bool GravaParametros(int seqCedente, const DadosParametros &d);

// "Gravar": validation, the notice (through `aviso`, when due), the save, the success
// message, the end of the forced mode (`forcado`: the window was opened because the
// working cedente lacked its nosso número), activity "02". True when the row was written.
template <typename Aviso>
bool Grava(int seqCedente, bool forcado, DadosParametros &d, Validacao &v, Aviso &&aviso);
// The steps after a save: message, pending flag, the working cedente's row in the
// application state when it is this cedente, activity "02".
bool ConcluiGravacao(int seqCedente, bool forcado);

// "Excluir": "Não existem parâmetros cadastrados para o cedente!" without a row;
// else the question, and on Yes the row goes and activity "04" is written.
// True when the row was deleted.
bool ExcluiParametros(int seqCedente);

// The access code that unlocks the remittance or the return number box: asks
// "Informe a senha para alteração do campo." until the answer is empty (Cancelado)
// or digits; a wrong number shows "Senha inválida.".
enum class Senha { Cancelado, Invalida, Aceita };
Senha PedeSenhaCampo(long long esperado);

// --------------------------------------------------------------------------------------------
template <typename Aviso>
bool Grava(int seqCedente, bool forcado, DadosParametros &d, Validacao &v, Aviso &&aviso)
{
    v = ValidaDados(d);
    if (!v.ok)
        return false;
    if (v.avisoDescontos)
        aviso(kAvisoDescontos);
    if (!GravaParametros(seqCedente, d))
        return false;
    return ConcluiGravacao(seqCedente, forcado);
}

} // namespace praxo::parcedente
