#pragma once
// A fixed-width record composed by hand, field after field, from the table of
// its layout: each field names its first column and its width, so that a table
// copied wrong shows in the test itself and the expected line never comes from
// the program's own field tables.
#include <QString>

namespace praxo::teste {

class Montagem {
public:
    explicit Montagem(int largura = 240) : m_largura(largura) {}

    // A text from `coluna` on, blank-filled on the right to `largura`.
    Montagem &t(int coluna, int largura, const QString &texto)
    {
        if (confere(coluna, largura, texto.size()))
            m_linha += texto.leftJustified(largura);
        return *this;
    }
    // Digits from `coluna` on, zero-filled on the left to `largura`.
    Montagem &n(int coluna, int largura, const QString &digitos)
    {
        if (confere(coluna, largura, digitos.size()))
            m_linha += digitos.rightJustified(largura, u'0');
        return *this;
    }
    Montagem &n(int coluna, int largura, qint64 numero) { return n(coluna, largura, QString::number(numero)); }
    Montagem &b(int coluna, int largura) { return t(coluna, largura, QString()); }
    Montagem &z(int coluna, int largura) { return n(coluna, largura, QString()); }

    // The record; a field out of its place, a value wider than its field or a
    // record short of its width gives a line that says so.
    QString linha() const
    {
        if (!m_erro.isEmpty())
            return QStringLiteral("<%1>").arg(m_erro);
        if (m_linha.size() != m_largura)
            return QStringLiteral("<registro de %1 colunas>").arg(m_linha.size());
        return m_linha;
    }
    operator QString() const { return linha(); }

private:
    bool confere(int coluna, int largura, qsizetype tamanho)
    {
        if (!m_erro.isEmpty())
            return false;
        if (coluna != m_linha.size() + 1)
            m_erro = QStringLiteral("campo na coluna %1, esperado na %2").arg(coluna).arg(m_linha.size() + 1);
        else if (tamanho > largura)
            m_erro = QStringLiteral("valor de %1 caracteres no campo de %2 da coluna %3")
                         .arg(tamanho)
                         .arg(largura)
                         .arg(coluna);
        return m_erro.isEmpty();
    }

    QString m_linha;
    QString m_erro;
    int m_largura;
};

} // namespace praxo::teste
