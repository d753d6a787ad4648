#pragma once
// The checks of a file's lines by columns, written as a table: each row names
// the line (from 0), its first and last column (from 1, as the layout's table
// counts them), the text expected there and what the check means.
//
//     const QString diferencas = TrechosDiferentes(linhas, {
//         {0, 1, 8, QStringLiteral("90700000"), "header: bank, lot, record type"},
//         {2, 63, 77, QStringLiteral("ABC12345678    "), "P: seu número"},
//     });
//     QCOMPARE(diferencas, QString());
//
// Every row is checked; the rows that do not hold come back, one line each,
// naming the line, the columns and the meaning. A row whose expected text is
// not as wide as its columns says so: a table copied wrong shows in the test.
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace praxo::teste {

struct Trecho {
    int linha;
    int primeira;
    int ultima;
    QString esperado;
    const char *sentido;
};

inline QString TrechosDiferentes(const QStringList &linhas, std::initializer_list<Trecho> trechos)
{
    QStringList r;
    for (const Trecho &t : trechos) {
        const QString onde = QStringLiteral("linha %1, colunas %2-%3 (%4)")
                                 .arg(t.linha)
                                 .arg(t.primeira)
                                 .arg(t.ultima)
                                 .arg(QString::fromUtf8(t.sentido));
        const int largura = t.ultima - t.primeira + 1;
        if (t.esperado.size() != largura)
            r << onde + QStringLiteral(": esperado de %1 caracteres").arg(t.esperado.size());
        else if (t.linha < 0 || t.linha >= linhas.size())
            r << onde + QStringLiteral(": o arquivo tem %1 linhas").arg(linhas.size());
        else if (const QString lido = linhas[t.linha].mid(t.primeira - 1, largura); lido != t.esperado)
            r << onde + QStringLiteral(": \"%1\", esperado \"%2\"").arg(lido, t.esperado);
    }
    return r.join(u'\n');
}

} // namespace praxo::teste
