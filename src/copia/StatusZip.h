#pragma once
// The status lines of the zip and unzip work: while an archive is made or read,
// each step is told as one line whose fields are separated by "|" and counted
// from 1. Field 2 is the action code (named by NomeAcao), field 7 the
// percentage done, field 6 the description of a failure; the others are free.
// A run that fails ends with a line of code 22 ("Erro").
//
//     "zip|12|BDPRAXO.MDB|Cob05030907.zip|||57"   compacting, 57 % done
//     "zip|22|BDPRAXO.MDB|Cob05030907.zip||Disco cheio.|0"
#include <QString>
#include <functional>

namespace praxo::copia {

// Action codes used by this program's zip work.
enum AcaoZip : int {
    kCompactando = 12,
    kCompactado = 13,
    kDescompactando = 14,
    kDescompactado = 15,
    kTestando = 16,
    kTestado = 17,
    kErro = 22,
    kCopiando = 25,
};

// Receives every status line of a run, as it is written.
using RelatoZip = std::function<void(const QString &linha)>;

// Field n (from 1) of `texto` split at `separador`; "" when the text has fewer fields.
QString Parte(const QString &texto, const QString &separador, int n);
// Field 2 / field 7 of a status line as a number: the number at the start of
// the field (blanks skipped), rounded half to even, 0 when there is none.
qint16 CodigoAcao(const QString &linha);
qint16 PercentualAcao(const QString &linha);
// The name of an action code: "Procurando" (10) ... "Copiado" (26), "Abortando"
// (255), "-=Desconhecido=-" for any other.
QString NomeAcao(qint32 codigo);

// A status line of this program's zip work.
QString LinhaStatus(int codigo, const QString &arquivo, const QString &archive, int percentual,
                    const QString &descricao = {});
// The failure rule: a run failed when the name of the last line's action
// contains "Erro" (letter case ignored). An empty line is no failure.
bool FalhouPeloStatus(const QString &ultimaLinha);

} // namespace praxo::copia
