/*
 * Computes the due dates of successive carnê parcels and series titles, and moves a title's
 * discount and fine dates along with its due date. ProximaParcela handles one parcel at a time. On
 * a fixed day, it gets the date from ProximoVencimentoDiaFixo, and MoveParaVencimento derives the
 * dates from the cedente's days and then restores each date's distance. By interval, it shifts
 * every dated box by the same number of days. The caller keeps `rolou` across calls, and it starts
 * false.
 */
#include "titulos/DatasCarne.h"

namespace praxo::titulos {

QDate ProximoVencimentoDiaFixo(const QDate &atual, int diaFixo, bool proximo, bool &rolou)
{
    if (!atual.isValid())
        return QDate();
    int mes = atual.month();
    int ano = atual.year();
    // December wraps to January of the next year and drops any pending roll, so the roll step
    // below never pulls January back.
    if (mes == 12) {
        mes = 1;
        ++ano;
        rolou = false;
    } else {
        ++mes;
    }
    // Example: from 01/03/2025 after a roll, mes goes to 4 and back to 3, so the fixed day 31
    // gives 31/03/2025.
    if (rolou) {
        // After a roll into the 1st of a month, the next parcel falls in that month.
        --mes;
        rolou = false;
    }
    const QDate candidato(ano, mes, diaFixo);
    // A day the month has, or a fixed day outside 29 to 31, is returned as built, so such an
    // impossible day yields an invalid date.
    if (candidato.isValid() || diaFixo < 29 || diaFixo > 31)
        return candidato;
    if (proximo) {
        rolou = true;
        return QDate(ano, mes + 1, 1);
    }
    if (mes != 2)
        return QDate(ano, mes, diaFixo - 1);
    return QDate(ano, 2, ano % 4 == 0 ? 29 : 28);
}

namespace {
// The four dates that follow the due date: discounts 1 to 3 and the fine.
std::array<DataDigitada *, 4> DatasQueSeguem(FichaTitulo &f)
{
    return {&f.dataDesc[0], &f.dataDesc[1], &f.dataDesc[2], &f.dataMulta};
}

// The discount and fine dates from the cedente's days, for a due date that is a date.
void AoMudarVencimentoFicha(FichaTitulo &f)
{
    // Without a valid due date, the discount and fine dates are left as they are.
    if (!f.vencimento.data.isValid())
        return;
    const DatasMoveis m = DatasDoVencimento(f.vencimento.data, f.diasDesconto, f.diasMulta);
    f.dataDesc = m.desconto;
    f.dataMulta = m.multa;
}
} // namespace

// Only the size of each distance is kept, so -5 and 5 both give 5. The fourth entry, the fine, is
// not used.
std::array<int, 3> DiasDeDesconto(const std::array<qint64, 4> &deslocamentos)
{
    std::array<int, 3> dias{};
    for (size_t i = 0; i < 3; ++i)
        dias[i] = int(deslocamentos[i] < 0 ? -deslocamentos[i] : deslocamentos[i]);
    return dias;
}

std::array<qint64, 4> Deslocamentos(const FichaTitulo &f)
{
    // A box without a valid date, or a ficha without a valid due date, keeps 0.
    const std::array<const DataDigitada *, 4> datas{&f.dataDesc[0], &f.dataDesc[1], &f.dataDesc[2], &f.dataMulta};
    std::array<qint64, 4> o{};
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i]->data.isValid() && f.vencimento.data.isValid())
            o[i] = f.vencimento.data.daysTo(datas[i]->data);
    return o;
}

void MoveParaVencimento(FichaTitulo &f, const DataDigitada &vencimento, const std::array<qint64, 4> &deslocamentos)
{
    f.vencimento = vencimento;
    // The cedente's days are applied first. Then each box that holds a date is set to the new due
    // date plus its stored distance.
    AoMudarVencimentoFicha(f);
    const QDate novo = vencimento.data;
    if (!novo.isValid())
        return;
    const auto datas = DatasQueSeguem(f);
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i]->data.isValid())
            *datas[i] = DataDigitada::de(novo.addDays(deslocamentos[i]));
}

void ProximaParcela(FichaTitulo &f, const SerieCarne &serie, bool &rolou)
{
    if (serie.diaFixo) {
        const QDate candidato = ProximoVencimentoDiaFixo(f.vencimento.data, serie.dia, serie.proximo, rolou);
        // The days are set before the move, so AoMudarVencimentoFicha works from the first
        // parcel's distances.
        f.diasDesconto = DiasDeDesconto(serie.deslocamentos);
        MoveParaVencimento(f, DataDigitada::de(candidato), serie.deslocamentos);
        return;
    }
    const auto datas = DatasQueSeguem(f);
    // The old dates are saved because AoMudarVencimentoFicha overwrites them. Each date that was
    // valid is then shifted by the interval: a discount on 10/05 with an interval of 30 becomes
    // 09/06.
    std::array<DataDigitada, 4> antes;
    for (size_t i = 0; i < datas.size(); ++i)
        antes[i] = *datas[i];
    f.vencimento = DataDigitada::de(f.vencimento.data.addDays(serie.intervalo));
    AoMudarVencimentoFicha(f);
    for (size_t i = 0; i < datas.size(); ++i)
        if (antes[i].data.isValid())
            *datas[i] = DataDigitada::de(antes[i].data.addDays(serie.intervalo));
}

QDate VencimentoSerie(int dia, int mes, int ano, bool proximo)
{
    const QDate d(ano, mes, dia);
    // Example: day 31 in April gives 01/05 with `proximo`, and 30/04 without it.
    if (d.isValid() || dia < 29 || dia > 31)
        return d;
    if (proximo)
        return QDate(ano, mes + 1, 1);
    if (mes == 2)
        return QDate(ano, 2, ano % 4 == 0 ? 29 : 28);
    return QDate(ano, mes, dia - 1);
}

} // namespace praxo::titulos
