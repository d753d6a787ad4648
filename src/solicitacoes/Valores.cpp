#include "solicitacoes/Valores.h"

#include "shared/Sistema.h"
#include "shared/Texto.h"

#include <cmath>

namespace praxo::solicitacoes {

namespace {

// The integer part with its optional thousands points: "1.234.567" or "1234567".
std::optional<qint64> ParteInteira(const QString &t)
{
    if (t.isEmpty())
        return qint64(0);
    const QStringList grupos = t.split(u'.');
    if (grupos.size() > 1) {
        if (grupos.first().isEmpty() || grupos.first().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (grupos.at(i).size() != 3)
                return std::nullopt;
    }
    const QString digitos = QString(t).remove(u'.');
    if (!SoAlgarismos(digitos) || digitos.size() > 15)
        return std::nullopt;
    return digitos.toLongLong();
}

} // namespace

std::optional<qint64> LeCentavos(const QString &texto)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    } else if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(u'+')) {
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype virgula = t.indexOf(u',');
    const QString inteira = virgula < 0 ? t : t.left(virgula);
    const QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    if (virgula >= 0 && (decimais.isEmpty() ? inteira.isEmpty() : !SoAlgarismos(decimais)))
        return std::nullopt;
    if (virgula >= 0 && decimais.contains(u','))
        return std::nullopt;
    const std::optional<qint64> parte = ParteInteira(inteira);
    if (!parte)
        return std::nullopt;
    qint64 centavos = *parte * 100;
    const QString d = decimais.leftJustified(3, u'0');
    centavos += (d.at(0).unicode() - u'0') * 10 + (d.at(1).unicode() - u'0');
    if (d.at(2) >= u'5')
        centavos += 1;
    return negativo ? -centavos : centavos;
}

std::optional<qint64> LeCentavosOuZero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return qint64(0);
    return LeCentavos(texto);
}

double CentavosParaReal(qint64 centavos) { return double(centavos) / 100.0; }

qint64 RealParaCentavos(double valor) { return qint64(std::llround(valor * 100.0)); }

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

bool DataAceita(const QString &textoMascara, QString *aviso)
{
    const QDate d = LeData(textoMascara);
    if (!d.isValid())
        return false;
    const QDate piso = Hoje().addMonths(-240);
    if (d <= piso) {
        if (aviso)
            *aviso = QStringLiteral("A data deve ser superior a %1!").arg(piso.toString(QStringLiteral("dd/MM/yyyy")));
        return false;
    }
    return true;
}

} // namespace praxo::solicitacoes
