#include "titulos/DatasCarne.h"
#include "shared/Texto.h"

namespace praxo::titulos {

namespace {
QString DoisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }
} // namespace

QString FormataData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString ProximoVencimentoDiaFixo(const QString &atual, const QString &diaFixo, bool proximo, bool &rolou)
{
    int mes = atual.mid(3, 2).toInt();
    int ano = atual.mid(6, 4).toInt();
    if (mes == 12) {
        mes = 1;
        ++ano;
        rolou = false;
    } else {
        ++mes;
    }
    if (rolou) {
        // After a roll into the 1st of a month, the next parcel falls in that month.
        --mes;
        rolou = false;
    }
    QString candidato = diaFixo + u'/' + DoisDigitos(mes) + u'/' + QString::number(ano);
    const int dia = diaFixo.toInt();
    if (!LeData(candidato).isValid() && dia >= 29 && dia <= 31) {
        if (proximo) {
            candidato = QStringLiteral("01/") + DoisDigitos(mes + 1) + u'/' + QString::number(ano);
            rolou = true;
        } else if (mes != 2) {
            candidato = DoisDigitos(dia - 1) + u'/' + DoisDigitos(mes) + u'/' + QString::number(ano);
        } else {
            candidato = (ano % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28")) + QStringLiteral("/02/") +
                        QString::number(ano);
        }
    }
    return candidato;
}

QDate VencimentoSerie(int dia, int mes, int ano, bool proximo)
{
    const QDate d(ano, mes, dia);
    if (d.isValid() || dia < 29 || dia > 31)
        return d;
    if (proximo)
        return QDate(ano, mes + 1, 1);
    if (mes == 2)
        return QDate(ano, 2, ano % 4 == 0 ? 29 : 28);
    return QDate(ano, mes, dia - 1);
}

} // namespace praxo::titulos
