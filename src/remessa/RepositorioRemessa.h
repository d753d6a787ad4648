#pragma once
// What the remittance run reads and marks: the pending titles, payer banks,
// members and requests of every cedente, and the stored lines of generated
// remittances (tabRemessa). The special boletos' model tables are read through
// the models' repository (modelos/RepositorioModelos.h). The statements of the run's loops are prepared once per
// repository. What the records send is read whatever the size of its amounts
// and percentages (dados::Faixa::SemFaixa): a field that cannot carry one
// refuses it, and the run names the item and the field.
#include "comum/SelecaoArquivos.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace praxo::remessa {

struct CedenteLote {
    SeqCedente seq;
    QString codigo;  // scedeCodCedente
    QString agencia; // scedeCodPV
    QString cpfcnpj;
    bool pessoaFisica = false;
    QString nome;
    QString ddd;
    QString fone;
    bool transmissaoPropria = false; // bcedeTipoAcesso
    // From its parameter row.
    bool temParametros = false;
    bool producao = false;       // bpaceStatus
    bool emissaoPropria = false; // bpaceTpEmi
    bool semRegistro = false;    // SpaceTpCart = 1
    QString logotipo;
    QString ultimoNossoNumero;
};

struct SacadoRemessa {
    bool pessoaFisica = false;
    QString cpfcnpj, nome, endereco, bairro, cep, cidade, uf, email, fone;
};

// A title to send with its payer (nullopt when the payer row is missing).
struct TituloRemessa {
    titulos::Titulo titulo;
    std::optional<SacadoRemessa> sacado;
};

// A title waiting for a remittance as the pending-items preview reads it.
struct TituloPendente {
    SeqCedente seqCedente;
    QString seuNumero;
    QString nossoNumero; // as stored
    int carteira = 0;    // ytituTpCart, 0 when not stored
    int entrega = 0;     // yTituTpFEnt, 0 when not stored
    Centavos valor;
    int opcaoVencimento = 0; // itituOpcVcto, 0 when not stored
    QDate vencimento;
    QString ocorrencia;            // the occurrence code, as stored
    std::optional<QString> sacado; // its payer's name; nullopt when the payer row is missing
};

// Where a page of titles ends: the order of the file is cedente, carteira
// (0 when not stored), seu número.
struct ChaveTitulo {
    SeqCedente seqCedente{-1}; // before every cedente
    int carteira = -1;
    QString seuNumero;
};

struct BancoSacadosRemessa {
    SeqCedente seqCedente;
    int codigo = 0;
    QString descricao;
    bool remetido = false;
};

struct MembroRemessa {
    SeqCedente seqCedente;
    int banco = 0;
    QString codSacado;
    QString movimento; // "36", "37", "38"
    Centavos valor;
    std::optional<SacadoRemessa> sacado;
    std::optional<QString> descricaoBanco;
};

struct SolicitacaoRemessa {
    qint64 rowid = 0;
    SeqCedente seqCedente;
    QString codigo; // CodSeqCed
    int tipo = 0;
    QDate dataInicial, dataFinal;
    QString nossoNumero;
    qint64 quantidade = 0;
    int bancoSacados = 0;
};

struct SolicitacaoBanco {
    int codBanco = 0;
    bool registro = false, aceite = false, endosso = false, devolver = false;
    Centavos valor, juros, valMulta;
    QDate vencimento;
    QString ajuste, especie, entrega;
    int diaEmissao = 0, prazo = 0, prazoMulta = 0;
    qint64 percMulta = 0;                 // hundredths of a percent, as the file carries them
    std::array<qint64, 3> percDesconto{}; // hundredths of a percent
    std::array<Centavos, 3> valDesconto{};
    std::array<int, 3> prazoDesconto{};
};

// A stored remittance as the release lists it.
struct RemessaGravada {
    QDate data;
    QString hora;
    qint64 numero = 0;
};

// A stored line of a generated remittance (tabRemessa).
struct LinhaRemessa {
    SeqCedente seqCedente;            // lcedeSeqCedente
    QString numero;                   // sremeNumRemessa
    qint64 ordem = 0;                 // lremeNOrdem: numbers every stored line in turn
    QString linha;                    // sremeDetalhe
    QString data;                     // tremeDataRem: the run's date, ISO
    QString hora;                     // tremeHoraRem: the run's time, "HH:mm:ss"
    std::optional<QString> seuNumero; // stituNumDoc: the title's; Null on the lines of no title
};
// The columns of tabRemessa, declared once (dados/Colunas.h).
const dados::Colunas<LinhaRemessa> &ColunasRemessa();

class RepositorioRemessa {
public:
    RepositorioRemessa();
    ~RepositorioRemessa();

    // The cedente's last remittance number (0 when none); nullopt without parameters.
    std::optional<qint64> ultimaRemessa(SeqCedente seqCedente);
    // Stores `numero` as the cedente's last remittance number, provided the
    // stored one is still numero - 1. False when it changed meanwhile.
    bool gastaNumero(SeqCedente seqCedente, qint64 numero);

    // Titles waiting for a remittance (titulos::RepositorioTitulos::condicaoRemessa),
    // due between the two dates when both are valid.
    bool temTitulos(const QDate &inicial, const QDate &final);
    qint64 contaTitulos(const QDate &inicial, const QDate &final);
    bool temBancoSacados();
    bool temSolicitacoes();

    std::optional<CedenteLote> cedente(SeqCedente seq);

    // The next `limite` titles waiting for a remittance after `depois`, in the
    // order of the file. The run reads a page, sends and marks its titles, then
    // asks for the next page: the memory it takes does not grow with the titles.
    QList<TituloRemessa> paginaTitulos(const ChaveTitulo &depois, const QDate &inicial, const QDate &final, int limite);
    // Every title waiting for a remittance, by cedente, seu número and nosso
    // número (the pending-items preview), each handed to `faz` as it is read, on
    // the engine itself, with only what the preview shows. The titles handed.
    qsizetype percorreTitulos(const QDate &inicial, const QDate &final,
                              const std::function<void(const TituloPendente &)> &faz);
    // The title has been sent. A title whose nosso número stays is marked with
    // others of its cedente and issuer digit, a hundred at a time: call
    // concluiMarcas() before anything reads the titles' marks (the commit).
    void marcaTitulo(const titulos::Titulo &t, int emissor, const QString &nossoNumero15, qint64 remessa);
    void concluiMarcas();

    QList<BancoSacadosRemessa> bancosEmManutencao();
    QList<MembroRemessa> membrosPendentes();
    void marcaBanco(const BancoSacadosRemessa &b);
    void marcaMembro(const MembroRemessa &m);

    QList<SolicitacaoRemessa> solicitacoesPendentes();
    std::optional<SolicitacaoBanco> solicitacaoBanco(const QString &codSeq);
    void marcaSolicitacao(const SolicitacaoRemessa &s, int lote);

    // The cedente's stored remittances generated between the dates or numbered
    // between the numbers (a range left out does not select), by number and date;
    // none when both are left out.
    QList<RemessaGravada> remessasGravadas(SeqCedente seqCedente, const std::optional<std::pair<QDate, QDate>> &datas,
                                           const std::optional<std::pair<qint64, qint64>> &numeros);

    qint64 ultimaOrdem();
    // One stored line of remittance `remessa` generated at `momento` (the same
    // remittance for the life of the repository). Lines are stored a hundred at
    // a time: concluiLinhas() stores the last ones.
    void guardaLinha(SeqCedente seqCedente, qint64 remessa, qint64 ordem, const QString &linha,
                     const QDateTime &momento, const QString &seuNumero);
    void concluiLinhas();

private:
    // A statement prepared on first use and kept for the life of the repository.
    dados::Preparada &preparada(const QString &sql);

    titulos::RepositorioTitulos m_titulos;
    std::map<QString, std::unique_ptr<dados::Preparada>> m_preparadas;
    // The stored lines of one run: its number, date and time are the same in every line.
    std::unique_ptr<dados::Comando> m_guarda, m_guardaLote;
    QList<LinhaRemessa> m_linhas; // the stored lines waiting
    // Titles waiting for their mark, of one cedente and issuer digit.
    SeqCedente m_marcasCedente;
    int m_marcasEmissor = 0;
    QString m_marcasRemessa;
    QStringList m_marcas;
    // The statement of the pages of titles and where it gives each column, found once.
    struct Pagina;
    std::unique_ptr<Pagina> m_pagina;
    LinhaRemessa m_linha; // the run's number, date and time, and the last line stored
};

// The cedente's stored remittances that the selection finds, by ascending
// number, then date and time of the run.
QList<ArquivoGuardado> RemessasGuardadas(SeqCedente seqCedente, const SelecaoArquivos &s);
// Deletes the stored lines of the cedente's remittance of that run date and number.
void ExcluiRemessaGuardada(SeqCedente seqCedente, const QDate &data, qint64 numero);

} // namespace praxo::remessa
