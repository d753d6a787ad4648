#include "solicitacoes/Valores.h"

#include "shared/Dinheiro.h"
#include "shared/Sistema.h"
#include "shared/Texto.h"

namespace praxo::solicitacoes {

std::optional<Centavos> LeCentavos(const QString &texto) { return LeValorArredondado(texto); }

std::optional<Centavos> LeCentavosOuZero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Centavos();
    return LeCentavos(texto);
}

std::optional<int> LeInteiro(const QString &texto, int maximo)
{
    const QString t = texto.trimmed();
    if (!SoAlgarismos(t) || t.size() > 9)
        return std::nullopt;
    const int v = t.toInt();
    if (v > maximo)
        return std::nullopt;
    return v;
}

QString TextoDigitado(const QString &textoMascara)
{
    QString t;
    for (QChar c : textoMascara)
        if (c != u'_' && c != u'/')
            t += c;
    return t.trimmed();
}

bool DataVazia(const QString &textoMascara) { return TextoDigitado(textoMascara).isEmpty(); }

bool DataAceita(const QString &textoMascara, QString *aviso) { return DataAceita(textoMascara, Hoje(), aviso); }

bool DataAceita(const QString &textoMascara, const QDate &hoje, QString *aviso)
{
    const QDate d = LeData(textoMascara);
    if (!d.isValid())
        return false;
    const QDate piso = hoje.addMonths(-240);
    if (d <= piso) {
        if (aviso)
            *aviso = QStringLiteral("A data deve ser superior a %1!").arg(piso.toString(QStringLiteral("dd/MM/yyyy")));
        return false;
    }
    return true;
}

} // namespace praxo::solicitacoes
