#pragma once
// The requests of a cedente: every statement on tabSolicita and on the detail
// rows of the payer-bank requests (TbSolBanco).
//
//     RepositorioSolicitacoes repo(seqCedente);
//     const QString chave = repo.grava(ficha);   // a ficha the rules passed
//     for (const SolicitacaoGravada &s : repo.lista()) ...
#include "solicitacoes/Solicitacoes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo {

class RepositorioSolicitacoes {
public:
    // The requests of cedente `cedente` (a window gives the working cedente's).
    explicit RepositorioSolicitacoes(int cedente);

    // Stores the request (and for 06/07 its detail row) in one transaction and
    // returns its CodSeqCed. Throws Erro on a value that cannot be stored (a
    // ficha the rules did not pass).
    QString grava(const FichaSolicitacao &f);
    // The cedente's requests, by request code.
    QList<SolicitacaoGravada> lista() const;
    // Deletes the request and its detail row; false when no request had that key.
    bool exclui(const QString &codSeqCed);

    // tabParCedente.SpaceTpCart of the cedente: nullopt without a parameter row,
    // 0 for a row without value.
    std::optional<int> tipoCarteira() const;
    // "code - description" of tabFormaData and tabEspTitulo, as stored.
    QStringList formasData() const;
    QStringList especies() const;

    // The key of a payer-bank detail row: "DDMMYYYY.HHMMSS" of the moment, the
    // next free second when that one is taken.
    static QString proximoCodSeq(const QDateTime &momento);

private:
    int m_cedente;
};

} // namespace praxo
