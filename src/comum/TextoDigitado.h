#pragma once
// The checks every register runs on what it is about to save. The key filters
// keep control characters out of what is typed, but not out of what is pasted
// (a TAB, a line break, 0x01 copied from another program); such a text is
// refused on save, naming the field, whatever the keys let through. What goes
// to the bank is checked against the bank's file as well: a text the bank's
// character set (Windows-1252) cannot hold, a number with letters or an amount
// below zero or too long for its field is refused on save, naming the field,
// instead of stopping the next remittance of every cedente.
#include "comum/Dinheiro.h"
#include "comum/Recusa.h"

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <utility>

namespace praxo::inline comum {

// The first control character of a text (C0 and C1 controls, DEL), or nullopt.
std::optional<QChar> CaractereDeControle(QStringView texto);

// The refusal of a field holding a control character, or nullopt when the text
// holds none: "O campo Nome contém um caractere de controle (tabulação), que
// não pode ser gravado. Apague-o e grave novamente."
std::optional<QString> RecusaControle(const QString &campo, QStringView texto);

// The first character of a text that the bank's character set, Windows-1252,
// does not have ("Ł", "Ź", an emoji given whole), or nullopt.
std::optional<QString> CaractereForaDoBanco(QStringView texto);

// The refusal of a field holding such a character: "O campo Condomínio contém
// o caractere "Ł", que não existe no conjunto de caracteres do banco. Apague-o
// ou troque-o e grave novamente."
std::optional<QString> RecusaForaDoBanco(const QString &campo, QStringView texto);

// The check of a text a register saves: a control character (RecusaControle),
// then a character the bank's character set lacks (RecusaForaDoBanco).
std::optional<QString> RecusaTexto(const QString &campo, QStringView texto);

// A number for a bank field of `algarismos` digits, as typed (blanks around it
// passed over; an empty box is the caller's to judge): "O campo Fone aceita
// apenas números." when it holds anything but digits, "O campo Fone aceita no
// máximo 10 algarismos." when they do not fit.
std::optional<QString> RecusaNumero(const QString &campo, QStringView texto, int algarismos);

// An amount for a bank field of `algarismos` digits (its cents): "O campo
// Valor não aceita valor negativo." below zero, "O campo Valor aceita no máximo
// 9.999.999.999.999,99." when it does not fit.
std::optional<QString> RecusaValor(const QString &campo, Centavos valor, int algarismos = 15);
// The same as the motive of a refusal that names its field and row itself
// ("não aceita valor negativo", "aceita no máximo 9.999.999.999.999,99"; no
// closing period), for the imports.
std::optional<QString> MotivoValor(Centavos valor, int algarismos = 15);

// A number the bank receives (a CPF/CNPJ, a CEP, a phone) as a file another
// program wrote holds it, for a bank field of `algarismos` digits. Blanks
// around it are passed over; all blanks is no number (""). The writer's usual
// punctuation between the digits is dropped, as `pontuacao` says: a phone's
// blanks, parentheses, hyphens and dots ("(81) 3333-4444" is 8133334444), a
// CPF/CNPJ's or CEP's blanks, dots, hyphens and slashes ("529.982.247-25" is
// 52998224725, "50030-230" is 50030230), never the zeros the bank would read
// in the text as written. Anything else, a letter above all, and more digits
// than the field takes are refused: `motivo` says why, naming the character,
// as the imports tell it after the line and the field ("contém a letra "A";
// aceita apenas números", "contém o caractere "+"; aceita apenas números",
// "tem 14 algarismos; aceita no máximo 13"; no closing period). A CEP written
// with punctuation must hold its 8 digits: fewer are a CEP cut short by a
// narrower field ("50030-23"), which nothing else would tell ("está
// incompleto: tem 7 algarismos e um CEP tem 8"); one of digits alone may have
// lost its leading zero, which the bank's zeros on the left give back. A
// CPF/CNPJ of punctuation alone ("...") is no number either, not a blank one
// ("tem apenas pontuação, nenhum algarismo"): stored, it would read as a
// payer without CPF/CNPJ. A phone of punctuation alone ("( ) -") is a phone
// left blank, as a mask leaves it: "".
enum class Pontuacao {
    Telefone,  // blanks, parentheses, hyphens, dots
    Documento, // blanks, dots, hyphens, slashes: a CPF, a CNPJ
    Cep,       // the same, and all its digits
};
struct NumeroDoArquivo {
    // As it is stored: its digits when punctuation stood between them, else
    // the text as given (the register's own forms, blanks around included).
    QString valor;
    std::optional<QString> motivo; // why it is refused; nullopt: taken
};
NumeroDoArquivo LeNumeroDoArquivo(QStringView texto, int algarismos, Pontuacao pontuacao);

// One typed text of a register: the field as the window labels it, its text
// and where the window puts the focus when it is refused.
template <typename Foco>
struct CampoDigitado {
    const char *campo;
    QStringView texto;
    Foco foco{};
};

namespace detalhe {
template <typename Foco>
std::optional<std::pair<QString, Foco>> PrimeiraRecusa(std::initializer_list<CampoDigitado<Foco>> campos,
                                                       std::optional<QString> (*verifica)(const QString &, QStringView))
{
    for (const CampoDigitado<Foco> &c : campos)
        if (auto mensagem = verifica(QString::fromUtf8(c.campo), c.texto))
            return std::pair{*mensagem, c.foco};
    return std::nullopt;
}
} // namespace detalhe

// The first field of `campos` (in their order) holding a control character:
// the message naming it and its focus; nullopt when every text may be saved.
template <typename Foco>
std::optional<std::pair<QString, Foco>> RecusaControle(std::initializer_list<CampoDigitado<Foco>> campos)
{
    return detalhe::PrimeiraRecusa<Foco>(campos, &comum::RecusaControle);
}

// The first field of `campos` that RecusaTexto refuses.
template <typename Foco>
std::optional<std::pair<QString, Foco>> RecusaTexto(std::initializer_list<CampoDigitado<Foco>> campos)
{
    return detalhe::PrimeiraRecusa<Foco>(campos, &comum::RecusaTexto);
}

// The same as a register's refusal: rule `regra`, shown with `icone`.
template <typename Foco>
std::optional<Recusa<Foco>> RecusaControle(int regra, std::initializer_list<CampoDigitado<Foco>> campos,
                                           Icone icone = Icone::Informacao)
{
    if (const auto r = comum::RecusaControle<Foco>(campos))
        return Recusa<Foco>{regra, r->first, r->second, icone, QString()};
    return std::nullopt;
}

template <typename Foco>
std::optional<Recusa<Foco>> RecusaTexto(int regra, std::initializer_list<CampoDigitado<Foco>> campos,
                                        Icone icone = Icone::Informacao)
{
    if (const auto r = comum::RecusaTexto<Foco>(campos))
        return Recusa<Foco>{regra, r->first, r->second, icone, QString()};
    return std::nullopt;
}

} // namespace praxo::inline comum
