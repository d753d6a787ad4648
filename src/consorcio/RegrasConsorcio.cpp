/*
 * Turns the texts of one consortium page's boxes into the column values of its table rows,
 * stopping at the first refusal. LePagina walks the fields CamposDaPagina gives. On Bem e Cotas it
 * first checks each date through ValidaDataConsorcio; on the other pages it refuses when every box
 * is blank. It then converts each box by its Tipo and appends the value to the row of the box's
 * table. AlgarismosDoRegistro limits each amount box to its field in the bank's record, found once
 * per run by the box's index in Campos().
 */
#include "consorcio/RegrasConsorcio.h"

#include "comum/Dinheiro.h"
#include "comum/TextoDigitado.h"
#include "dados/Base.h"
#include "remessa/RegistrosYModelo.h"

#include <QDate>

namespace praxo::consorcio {

namespace {

// The number formed by the leading digits of a part of a date (0 when it starts with the mask's "_").
int Parte(const QString &texto, int inicio, int tamanho)
{
    // Digits are read left to right, and the first non-digit stops the scan. For "1_" the part
    // gives 1 and for "__" it gives 0, so a mask placeholder at the start yields a number the
    // range checks refuse.
    int n = 0;
    for (const QChar c : QStringView(texto).mid(inicio, tamanho)) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// True only for a non-empty text made of ASCII 0 to 9. Unlike QChar::isDigit, it refuses digits of
// other scripts. An empty text gives false, so callers test emptiness first.
bool SoDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return !texto.isEmpty();
}

// The page's message when every box is empty.
QString MensagemPaginaVazia(int pagina)
{
    // Every page other than Dados Gerais and Demonstrativos gets the Demonstrativos 2 message.
    // LePagina calls this only for pages that are not kBemCotas.
    switch (pagina) {
    case kDadosGerais: return QStringLiteral("Cadastre as informações de Dados Gerais.");
    case kDemonstrativos: return QStringLiteral("Cadastre as informações de Demonstrativos.");
    default: return QStringLiteral("Cadastre informações de Demonstrativos 2.");
    }
}

QString Rotulo(const Campo &c) { return QString::fromUtf8(c.rotulo); }

// The digits of the box's field in the bank's record of its table (the
// amount's cents): a box takes up to 13 digits of reais, some of those fields
// hold fewer. Found for every box once, by the box's place in Campos().
int AlgarismosDoRegistro(const Campo &c)
{
    // The lambda runs once, on the first call. A box whose column has no field in its table's
    // record gets 18.
    static const std::vector<int> algarismos = [] {
        std::vector<int> v;
        v.reserve(Campos().size());
        for (const Campo &caixa : Campos()) {
            const registro::Campo *f =
                remessa::CampoDoNome(remessa::YConsorcio(caixa.tabela), QString::fromLatin1(caixa.coluna));
            v.push_back(f ? f->tamanho : 18);
        }
        return v;
    }();
    // The index is the pointer distance into the vector Campos() returns, so c must be an element
    // of that vector, not a copy. An index past the end makes at() throw std::out_of_range.
    return algarismos.at(std::size_t(&c - Campos().data()));
}

} // namespace

Desfecho<QDate> ValidaDataConsorcio(const QString &texto)
{
    const auto recusada = [](const QString &mensagem) {
        return Desfecho<QDate>::recusado(mensagem, SemCampo::Nenhum, Icone::Informacao);
    };
    // The order matters. A partly typed text shorter than ten characters gets "A data deve ser
    // válida." The empty mask "__/__/____" is ten long, so it passes this test and is caught by
    // the next one. An empty string skips both and gets "Data inválida."
    if (!texto.isEmpty() && texto.size() < 10)
        return recusada(QStringLiteral("A data deve ser válida."));
    if (texto == kDataVazia)
        return recusada(QStringLiteral("Preencher a data."));
    if (texto.size() != 10)
        return recusada(QStringLiteral("Data inválida."));
    // The parts are read at positions 0-1, 3-4 and 6-9 of dd/MM/yyyy. For "05/1_/2024" the month
    // reads as 1 and passes the range checks; only the parse below refuses it.
    const int dia = Parte(texto, 0, 2), mes = Parte(texto, 3, 2), ano = Parte(texto, 6, 4);
    if (dia < 1 || dia > 31)
        return recusada(QStringLiteral("Dia inválido."));
    if (mes < 1 || mes > 12)
        return recusada(QStringLiteral("Mês inválido."));
    // Both year bounds exclude their own value: 1984 through 2099 pass.
    if (ano <= 1983)
        return recusada(QStringLiteral("Ano deve ser superior a 1983."));
    if (ano >= 2100)
        return recusada(QStringLiteral("Ano deve ser inferior a 2100."));
    // The parts must be the whole text (a "_" left inside a part) and a day of its month.
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    // For example, "31/04/2024" passes every range check, but fromString gives an invalid date
    // here.
    if (!data.isValid())
        return recusada(QStringLiteral("Data inválida."));
    return Desfecho<QDate>::feito(data);
}

LeituraPagina LePagina(int pagina, const Textos &textos)
{
    LeituraPagina l;
    const QList<const Campo *> campos = CamposDaPagina(pagina);
    // A refusal clears the rows already built, so a refused reading carries only the refusal and,
    // for a date, the esvazia flag.
    const auto recusa = [&](const Campo &c, const QString &mensagem, bool esvazia = false) {
        l.recusa = Recusa<Caixa>{0, mensagem, c.caixa, Icone::Informacao, QString()};
        l.esvazia = esvazia;
        l.linhas.clear();
        return l;
    };
    if (campos.isEmpty())
        return l;

    // Only Bem e Cotas validates its dates here. On the other pages a date box is not checked, and
    // its parsed QDate goes straight to dataIso below.
    if (pagina == kBemCotas) {
        for (const Campo *c : campos)
            if (c->tipo == Tipo::Data)
                if (const auto data = ValidaDataConsorcio(textos.value(c->caixa)); const auto *r = data.recusa())
                    return recusa(*c, r->mensagem, true);
    } else {
        // vazia stays true only while every box trims to empty. The refusal then points at the
        // page's first box.
        bool vazia = true;
        for (const Campo *c : campos)
            vazia = vazia && textos.value(c->caixa).trimmed().isEmpty();
        if (vazia)
            return recusa(*campos.first(), MensagemPaginaVazia(pagina));
    }

    // One row per table of the page is made before any value is read. A table with no box on this
    // page still gets a row with no values.
    for (const int tabela : TabelasDaPagina(pagina))
        l.linhas.append(LinhaTabela{tabela, {}});
    for (const Campo *c : campos) {
        const QString texto = textos.value(c->caixa);
        const QString aparado = texto.trimmed();
        QVariant valor;
        switch (c->tipo) {
        case Tipo::Codigo:
            if (const auto m = RecusaTexto(Rotulo(*c), texto))
                return recusa(*c, *m);
            // An empty code is stored as a single blank, not as an empty string.
            valor = texto.isEmpty() ? QStringLiteral(" ") : texto;
            break;
        case Tipo::Contagem:
        case Tipo::Hora:
            if (!aparado.isEmpty() && !SoDigitos(aparado))
                return recusa(*c, QStringLiteral("O campo %1 deve ser um número inteiro.").arg(Rotulo(*c)));
            // An hour stays text ("0" when blank), while a count becomes a 64-bit number (0 when
            // blank).
            if (c->tipo == Tipo::Hora)
                valor = aparado.isEmpty() ? QStringLiteral("0") : aparado;
            else
                valor = aparado.isEmpty() ? qint64(0) : aparado.toLongLong();
            break;
        case Tipo::Valor: {
            // A blank amount is zero cents. Otherwise, nullopt from LeValorDigitado means the text
            // is not a valid amount.
            const std::optional<Centavos> v = aparado.isEmpty() ? Centavos() : LeValorDigitado(aparado);
            if (!v)
                return recusa(*c, QStringLiteral("O campo %1 deve ser um valor (até 13 dígitos antes da vírgula e "
                                                 "2 depois).")
                                      .arg(Rotulo(*c)));
            if (const auto m = RecusaValor(Rotulo(*c), *v, AlgarismosDoRegistro(*c)))
                return recusa(*c, *m);
            valor = dados::reais(*v);
            break;
        }
        case Tipo::Percentual: {
            // Two decimals as typed: nothing is rounded on the way to the table.
            const std::optional<Percentual> p = aparado.isEmpty() ? Percentual() : LePercentualDigitado(aparado);
            // If dezMilesimos counts ten-thousandths, the bound 1000 * 10000 lets 999,99 through
            // and refuses 1000,00, which matches the message's three digits. A negative percentage
            // is refused too.
            if (!p || p->dezMilesimos() < 0 || p->dezMilesimos() >= 1000 * 10000)
                return recusa(*c, QStringLiteral("O campo %1 deve ser um percentual (até 3 dígitos antes da "
                                                 "vírgula e 2 depois).")
                                      .arg(Rotulo(*c)));
            valor = p->real();
            break;
        }
        case Tipo::Data: valor = dados::dataIso(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"))); break;
        }
        // Each value goes to the row of its box's table in the fields' order, which fixes the
        // order the columns are bound in.
        for (LinhaTabela &linha : l.linhas)
            if (linha.tabela == c->tabela)
                linha.valores.append({QString::fromLatin1(c->coluna), valor});
    }
    return l;
}

} // namespace praxo::consorcio
