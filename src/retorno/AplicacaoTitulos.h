#pragma once
// What the pairs of a return do to the titles of their lot's cedente: the
// title a pair names is found by its nosso número (else by its seu número) and
// updated by its T and its U; a title the bank issued through a payer bank is
// included with its payer; a title not found, or named by several, is logged.
// Each pair met gives its row of the result grid. Writes within the run's
// transaction; reads no file.
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"
#include "retorno/LeitorRetorno.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>

namespace praxo::retorno {

class LinhasResultado;
class LogRetorno;
class RepositorioRetorno;

class AplicacaoTitulos {
public:
    // `hoje`: the day of the run (a title included gets it as its dates).
    AplicacaoTitulos(RepositorioRetorno &repo, LogRetorno &log, LinhasResultado &grade, const QDate &hoje);

    // Applies a pair of a lot of cedente `seq`.
    void aplica(SeqCedente seq, const ParRetorno &par);

    // Pairs that failed: titles not found, named by several, not included.
    qint64 invalidos() const { return m_invalidos; }

private:
    void naoEncontrado(const SegmentoTRetorno &t, const QString &ocorrencia, const QString &pago);
    void inclusaoBancoSacados(SeqCedente seq, const SegmentoTRetorno &t, const SegmentoURetorno &u);
    void linhaGrade(Centavos valor, const QString &codigo, const QString &nosso, const QString &vencimento,
                    const QString &seuNumero);

    RepositorioRetorno &m_repo;
    LogRetorno &m_log;
    LinhasResultado &m_grade;
    QDate m_hoje;
    titulos::RepositorioTitulos m_titulos;
    qint64 m_invalidos = 0;
};

// A CPF or CNPJ (digits without leading zeros) in its pattern, filled from the
// right: "999.999.999-99" or "99.999.999/9999-99"; places left over at the left
// are blanks, digits beyond the pattern stand in front of it.
QString FormataInscricao(const QString &digitos, bool fisica);

} // namespace praxo::retorno
