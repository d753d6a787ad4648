#pragma once
// The number of a cedente (lcedeSeqCedente): the key every table of a cedente's
// rows carries, given by the database when the cedente is entered and never
// reused. A value of its own, so that it is never mixed up with a count, a code
// or another table's key: it is built from an integer only explicitly, and its
// integer comes back only through valor() (the stored form, a record field, a
// text to show).
//
//     const SeqCedente seq = sessao().seqCedente();
//     if (seq.nenhum()) ... no working cedente ...
//     repositorio.le(seq, seuNumero);
//     SeqCedente(3)                        // cedente number 3 (tests, a number read from a file)
//
// A repository binds and reads it through dados (dados/Base.h: dados::grava,
// dados::seqCedente, Comando::liga, Comando::seqCedente; a dados::Colunas member
// of this type is a whole-number column).

#include <QHashFunctions>
#include <QtGlobal>
#include <compare>

class QDebug;

namespace praxo::inline comum {

class SeqCedente {
public:
    // No cedente (0): the working cedente before a choice, a row of no cedente.
    constexpr SeqCedente() = default;
    constexpr explicit SeqCedente(qint64 numero) : m_numero(numero) {}

    // The number as stored.
    constexpr qint64 valor() const { return m_numero; }
    // Whether this is "no cedente" (0).
    constexpr bool nenhum() const { return m_numero == 0; }

    friend constexpr bool operator==(SeqCedente, SeqCedente) = default;
    friend constexpr std::strong_ordering operator<=>(SeqCedente, SeqCedente) = default;

private:
    qint64 m_numero = 0;
};

// "No cedente", named.
inline constexpr SeqCedente kSemCedente{};

inline size_t qHash(SeqCedente seq, size_t semente = 0) noexcept { return ::qHash(seq.valor(), semente); }

// How qDebug() and QCOMPARE show it: "cedente 3".
QDebug operator<<(QDebug d, SeqCedente seq);
char *toString(SeqCedente seq);

} // namespace praxo::inline comum
