#pragma once
// The remittance file: its records turned into the bank's bytes (240 columns,
// Windows-1252, CR LF a line), written under a temporary name that takes the
// file's name only at conclui(). It keeps the frame the bank counts: the file
// header, the lots (each opened by its header and closed by its trailer with
// the lot's records, titles and amount), the details' sequence within their lot
// and the file trailer. It knows nothing of the database: the run gives it
// the records, each a layout of RegistrosRemessa.h filled in.
//
//     ArquivoRemessa arquivo(caminho, nome);
//     if (!arquivo.abre(cabecalho)) ... arquivo.recusa()
//     if (!arquivo.abreLote(lote, 1)) ...
//     auto m = arquivo.detalhe(SegmentoP(), "01");   // nullopt past the lot's limit
//     m->poe(...);
//     if (!arquivo.grava(*m)) ... arquivo.recusa(item) names the record and the item
//     arquivo.somaTitulo(valor);
//     if (!arquivo.conclui()) ...                   // the last lot's trailer, the file's trailer, the rename
#include "comum/Dinheiro.h"
#include "registro/QuadroDetalhe.h"
#include "registro/Registro.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace praxo::remessa {

// What the file header carries: the working cedente and the run.
struct CabecalhoRemessa {
    bool pessoaFisica = false;
    QString cpfcnpj;
    QString agencia;
    QString cedente; // its code
    QString nome;
    QDate data;
    QTime hora;
    qint64 numero = 0;
    bool producao = false;
    QString versaoPrograma; // three digits: major, minor, revision
};

// What a lot header carries: the lot's cedente.
struct LoteRemessa {
    QString cpfcnpj;
    QString agencia;
    QString cedente; // its code
    QString logotipo;
    QString nome;
};

class ArquivoRemessa {
public:
    // `caminho`: where the file is written (the run's temporary place);
    // `nome`: the file as the clerk knows it, for the message of a disk that fails.
    ArquivoRemessa(const QString &caminho, const QString &nome);

    // Creates the file and writes its header; the lots carry its number and date.
    bool abre(const CabecalhoRemessa &c);
    // Closes the open lot, if any, and begins the next one (`servico`: 1 titles
    // of the simple portfolio, 2 the others, payer banks and requests).
    bool abreLote(const LoteRemessa &l, int servico);
    bool fechaLote();
    // A detail record of the open lot, its frame filled in (lot, the next
    // sequence, movement code); nullopt (and recusa()) past the lot's limit.
    std::optional<registro::Montador> detalhe(const registro::Detalhe &layout, const QString &movimento);
    bool grava(const registro::Montador &m);
    // A title of the open lot: its trailer counts it and its amount.
    void somaTitulo(Centavos valor)
    {
        ++m_titulosLote;
        m_valorLote += valor;
    }
    // Closes the open lot, writes the file trailer and gives the file its name.
    bool conclui();

    qint64 registros() const { return m_saida.registros(); }
    int lotes() const { return m_lote; }
    int loteAberto() const { return m_cedenteLote ? m_lote : 0; }

    // Why the last step failed: the disk, a limit of the file, or a record a
    // field of which does not fit; `item` names what the record carries
    // ("título T1").
    QString recusa(const QString &item) const;

private:
    bool limite(const QString &texto);
    bool grava(const registro::Montador &m, const QString &item);

    QString m_nome;
    registro::ArquivoSaida m_saida;
    qint64 m_numero = 0;
    QDate m_data;
    int m_lote = 0;      // number of the last lot begun (0: none)
    int m_sequencia = 0; // sequence of the last detail of the open lot
    qint64 m_titulosLote = 0;
    Centavos m_valorLote;
    bool m_cedenteLote = false; // a lot is open
    QString m_limite;           // the limit of the file that refused the last step
    QString m_item;             // what the frame's record that failed carries
    QString m_registro;         // the kind of the record that failed
};

} // namespace praxo::remessa
