/*
 * Deletes the payers of a cedente that nothing still refers to, and appends the deleted ones to a
 * daily log file in a folder beside the program. It also offers a code-character check and a test
 * for a busy database error. ExcluiSacadosSemTitulos reports which of the given codes were
 * actually deleted. GravaLogExclusao's failure message says the payers were already deleted, so it
 * belongs after the deletion.
 */
#include "sacados/ExclusaoSacados.h"

#include "shared/Banco.h"
#include "shared/Cp1252.h"
#include "shared/Erro.h"
#include "shared/Gravacao.h"
#include "shared/Sistema.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace praxo::exclusao {

namespace {
// The folder the login creates beside the program.
const QString kPastaSeguranca = QStringLiteral("Seguranc");
} // namespace

QList<int> ExcluiSacadosSemTitulos(int seq, const QStringList &codigos)
{
    const QSqlDatabase b = db::banco();
    db::Transacao t(b);
    QSqlQuery q(b);
    // A row is deleted only when no title names the payer and no bank-composition row with a zero
    // or null remittance flag names it. That last match trims blanks on both sides.
    if (!q.prepare(QStringLiteral("DELETE FROM tabSacado WHERE lcedeSeqCedente = ? AND ssacaCodSacado = ? "
                                  "AND NOT EXISTS (SELECT 1 FROM tabTitulos WHERE tabTitulos.lcedeSeqCedente = ? "
                                  "AND tabTitulos.ssacaCodSacado = ?) "
                                  "AND NOT EXISTS (SELECT 1 FROM tabCompBcoSacados c WHERE c.lcedeSeqCedente = ? "
                                  "AND trim(c.ssacaCodSacado) = trim(?) AND coalesce(c.bcompFlagRem, 0) = 0)")))
        db::lancaErro(q.lastError());
    QList<int> excluidos;
    // Example: for codes ["A","B","C"] where B has a title, the result is [0,2], the positions in
    // `codigos` of the rows that went.
    for (int i = 0; i < codigos.size(); ++i) {
        q.bindValue(0, seq);
        q.bindValue(1, codigos.at(i));
        q.bindValue(2, seq);
        q.bindValue(3, codigos.at(i));
        q.bindValue(4, seq);
        q.bindValue(5, codigos.at(i));
        if (!q.exec())
            db::lancaErro(q.lastError());
        if (q.numRowsAffected() > 0)
            excluidos << i;
    }
    // The commit comes after the loop, so all the deletions land together.
    t.commit();
    return excluidos;
}

QString CaminhoLog(const QDate &dia)
{
    // One file per day: the date is written as ddMMyy, so runs on the same day share a file.
    return CaminhoPrograma(kPastaSeguranca + QStringLiteral("/LogExcSac") + dia.toString(QStringLiteral("ddMMyy")) +
                           QStringLiteral(".LOG"));
}

void GravaLogExclusao(const QStringList &itens, const QDate &dia)
{
    // An empty list writes nothing and does not even create the folder.
    if (itens.isEmpty())
        return;
    if (!QDir().mkpath(CaminhoPrograma(kPastaSeguranca)))
        throw Erro(erros::CaminhoNaoEncontrado, QStringLiteral("Path not found"));
    QByteArray registros;
    const QString data = dia.toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString &item : itens)
        registros += cp1252::codifica(item + QStringLiteral(" - Sacado excluído em ") + data + u'\r') + "\r\n";
    QFile arquivo(CaminhoLog(dia));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append) || !GravaBytes(arquivo, registros) || !arquivo.flush())
        throw Erro(erros::GravacaoArquivo,
                   FalhaDeGravacao(arquivo) +
                       QStringLiteral(" Os sacados foram excluídos, mas a lista desta exclusão não foi gravada no log."));
}

bool CodigoValido(const QString &codigo)
{
    // Only ASCII letters and digits pass; accented letters and blanks fail. An empty code passes,
    // because the loop never runs.
    for (QChar c : codigo) {
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!letra && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

bool ErroDeUsoExclusivo(double numero)
{
    // SQLite: the database is busy or a table is locked by another connection.
    return numero == 5 || numero == 6;
}

} // namespace praxo::exclusao
