#include "comum/Relatorio.h"

#include "comum/Erro.h"

#include <limits>

namespace praxo::inline comum {

namespace {
constexpr qsizetype kLimite = std::numeric_limits<std::uint32_t>::max();
}

void LinhasRelatorio::fechaCelula()
{
    if (m_texto.size() > kLimite || qsizetype(m_fim.size()) >= kLimite)
        throw Erro(comum::Overflow, QStringLiteral("Estouro de capacidade do relatório"));
    m_fim.push_back(std::uint32_t(m_texto.size()));
}

void LinhasRelatorio::inclui(std::initializer_list<QStringView> celulas)
{
    for (QStringView c : celulas) {
        m_texto.append(c);
        fechaCelula();
    }
    m_primeira.push_back(std::uint32_t(m_fim.size()));
}

void LinhasRelatorio::inclui(const QStringList &celulas)
{
    for (const QString &c : celulas) {
        m_texto.append(c);
        fechaCelula();
    }
    m_primeira.push_back(std::uint32_t(m_fim.size()));
}

void LinhasRelatorio::reserve(qsizetype linhas, qsizetype caracteres)
{
    m_primeira.reserve(size_t(linhas) + 1);
    if (caracteres > 0)
        m_texto.reserve(linhas * caracteres);
}

void LinhasRelatorio::compacta()
{
    m_texto.squeeze();
    m_fim.shrink_to_fit();
    m_primeira.shrink_to_fit();
}

void LinhasRelatorio::clear()
{
    m_texto.clear();
    m_fim.clear();
    m_primeira.assign(1, 0);
}

qsizetype LinhasRelatorio::celulas(qsizetype linha) const
{
    if (linha < 0 || linha >= size())
        return 0;
    return qsizetype(m_primeira[size_t(linha) + 1]) - qsizetype(m_primeira[size_t(linha)]);
}

QStringView LinhasRelatorio::celula(qsizetype linha, qsizetype coluna) const
{
    if (coluna < 0 || coluna >= celulas(linha))
        return {};
    const size_t i = size_t(m_primeira[size_t(linha)]) + size_t(coluna);
    const qsizetype inicio = i == 0 ? 0 : qsizetype(m_fim[i - 1]);
    return QStringView(m_texto).mid(inicio, qsizetype(m_fim[i]) - inicio);
}

QStringList LinhasRelatorio::linha(qsizetype l) const
{
    QStringList r;
    const qsizetype n = celulas(l);
    r.reserve(n);
    for (qsizetype c = 0; c < n; ++c)
        r << celula(l, c).toString();
    return r;
}

QList<QStringList> LinhasRelatorio::emListas() const
{
    QList<QStringList> r;
    r.reserve(size());
    for (qsizetype l = 0; l < size(); ++l)
        r << linha(l);
    return r;
}

QString Relatorio::texto(qsizetype linha, int coluna) const
{
    const QStringView guardado = linhas.celula(linha, coluna);
    if (coluna >= 0 && coluna < colunas.size() && colunas[coluna].exibe)
        return colunas[coluna].exibe(guardado);
    return guardado.toString();
}

QStringList Relatorio::linhaMostrada(qsizetype linha) const
{
    QStringList r;
    r.reserve(colunas.size());
    for (int c = 0; c < colunas.size(); ++c)
        r << texto(linha, c);
    return r;
}

} // namespace praxo::inline comum
