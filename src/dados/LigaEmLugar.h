#pragma once
// The rows a batch inserts many at a time, bound straight into the statement,
// column after column, without a list of variants in between: the column
// names of the statement and the binding come from one list, so that they
// cannot part.
//
//     const dados::LigaEmLugar<Linha> kLinha{{u"lcedeSeqCedente", &Linha::seq}, {u"sNome", &Linha::nome}};
//     dados::Comando c(base, ColunasX().insere(kLinha.nomes(), 100));
//     kLinha.liga(c, 1 + k * kLinha.tamanho(), linhas[k]); // row k of the statement
#include "dados/Base.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace praxo::dados {

template <typename Linha>
class LigaEmLugar {
public:
    struct Campo {
        // `membro`: a member of the row; an optional member binds Null when empty.
        template <typename M>
        Campo(const char16_t *nome_, M Linha::*membro)
            : nome(QString::fromUtf16(nome_)),
              liga([membro](Comando &c, int posicao, const Linha &l) { ligaValor(c, posicao, l.*membro); })
        {
        }
        QString nome;
        std::function<void(Comando &, int, const Linha &)> liga;
    };

    LigaEmLugar(std::initializer_list<Campo> campos) : m_campos(campos)
    {
        for (const Campo &c : m_campos)
            m_nomes << c.nome;
    }

    // The columns, in the order they are bound.
    const QStringList &nomes() const { return m_nomes; }
    int tamanho() const { return int(m_campos.size()); }
    // Row `l` bound from parameter `primeira` on.
    void liga(Comando &c, int primeira, const Linha &l) const
    {
        for (int i = 0; i < tamanho(); ++i)
            m_campos[size_t(i)].liga(c, primeira + i, l);
    }

private:
    template <typename V>
    static void ligaValor(Comando &c, int posicao, const V &v)
    {
        c.liga(posicao, v);
    }
    template <typename V>
    static void ligaValor(Comando &c, int posicao, const std::optional<V> &v)
    {
        if (v)
            c.liga(posicao, *v);
        else
            c.ligaNulo(posicao);
    }

    std::vector<Campo> m_campos;
    QStringList m_nomes;
};

} // namespace praxo::dados
