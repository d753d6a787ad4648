#pragma once
// The cedente tables of the main database: tabCedente (one row per cedente)
// and tabParCedente (its collection parameters, at most one row per cedente).
// Every statement on them lives here; the windows and rules read and write
// typed structs. Values are bound; a failing statement throws Erro. A write
// that concerns the working cedente makes it read its rows again once the
// enclosing transaction ends (shared/CedenteTrabalho.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace praxo::cedentes {

// A tabCedente row.
struct Cedente {
    qint64 seq = 0;              // lcedeSeqCedente (never reused)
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
    qint64 seq = 0;                  // lcedeSeqCedente
    bool producao = false;           // bpaceStatus (false: test)
    qint64 ultRemessa = 0;           // lpaceUltNumRem: last remittance number
    qint64 ultRetorno = 0;           // lpaceUltNumRet: last return number
    QString ultNossoNumero;          // spaceUltNossoNum: 15 digits ("" for Null)
    QString tpCobranca;              // spaceTpCob: always "1"
    QString especie;                 // spaceEspTit: default species of new titles
    bool emissaoCedente = false;     // bpaceTpEmi: the cedente prints its boletos
    std::optional<int> tpSeuNumero;  // ypaceTpSeuNum: 1 sequential, 4 free (2, 3 retired)
    QString ultSeuNumero;            // spaceUltSeuNum: last sequential seu número
    QString cidade;                  // spaceCidade: default city of new payers
    QString uf;                      // spaceUF
    QString moeda;                   // spaceTpMoeda
    QString logotipo;                // logotipo: "Código Personalizado"
    std::array<std::optional<double>, 3> desconto;    // fpaceDesconto, fpaceDesconto2, fpaceDesconto3 (%)
    std::array<std::optional<int>, 3> diasDesconto;   // ypaceNDiasDesc, ypaceNDiasDesc2, ypaceNDiasDesc3
    double juros = 0;                // fpacePorcJuros: percent a day
    bool jurosBanco = false;         // bpaceTPJuros: the bank charges its own interest
    double multa = 0;                // fpaceMulta (%)
    int diasMulta = 0;               // ypaceNDiasMulta
    int prazoDevolucao = 0;          // ypacePzRec: days until an unpaid title is returned
    std::optional<int> prazoProtesto; // SpacePzProt: days until an unpaid title is protested
    bool protesto = false;           // BpaceProtDev: instruction of new titles (false: return)
    std::array<QString, 4> mensRecibo;  // spaceMensRecSac1..4
    std::array<QString, 2> mensFicha;   // spaceMensFicComp1..2
    bool mensVerso = false;          // bpaceMensVerso
    bool bcoSacados = false;         // bpaceBcoSacados: uses the payer bank
    std::optional<int> modalidade;   // SpaceTpCart: 1 Sem Registro, 2 Registrada
    std::optional<int> entrega;      // SpaceTpFEnt: tabEntregaBloqueto code
};

// ---- cedentes ------------------------------------------------------------------------------
std::optional<Cedente> LeCedente(qint64 seq);
// The cedente of a code as stored (6 digits; the lowest number when a code repeats).
std::optional<Cedente> CedentePorCodigo(const QString &codigo);
// Every cedente: the centralizer first, then the others by code.
QList<Cedente> Cedentes();

// ---- parameters ----------------------------------------------------------------------------
std::optional<ParametrosCedente> LeParametros(qint64 seq);

} // namespace praxo::cedentes
