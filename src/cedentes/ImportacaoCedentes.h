#pragma once
// The import of the bank's cedente file (cedentes/ArquivoCedente.h) into
// tabCedente and tabParCedente: a run (comum/Desfecho.h) that opens no window.
#include "cedentes/ArquivoCedente.h"
#include "comum/Desfecho.h"

#include <QDate>
#include <QString>
#include <functional>

namespace praxo::cedentes {

// Where a refusal of the import stands: the line (from 1) and field (the
// layout's name) of a refused record, 0 and "" when it concerns the file as a
// whole; `conteudo`: the file's content was refused (the window then says
// the import was not done), as against a file not found or not later than the
// last one imported.
struct RegistroRecusado {
    qint64 linha = 0;
    QString campo;
    bool conteudo = false;
};

// What the import wrote.
struct CedentesImportados {
    int incluidos = 0;
    int alterados = 0;
};

// Asked when the file's centralizer differs from the database's: Yes imports the
// file, No leaves everything as it was.
inline const QString kPerguntaCentralizador = QStringLiteral(
    "Cedente Centralizador do arquivo é diferente do Cedente Centralizador do sistema, deseja continuar?");

enum class EtapaImportacao { Conferencia, Gravacao };
// Told every few hundred cedentes: the pass and how much of the file it has read (0-100).
using ProgressoImportacao = std::function<void(EtapaImportacao etapa, int percentual)>;

// The CEP ranges of the states, read from tabUF.
FaixasCep FaixasDosEstados();

// Date (DDMMYYYY) of the last file imported completely, read from the user's
// settings at each call; "01011900" when none was ever imported.
QString DtUltimoArquivo();

// Imports one cedente file: a check pass that reads the file a line at a time
// and stops at the first refused record, the date rules (`hoje` is today), the
// centralizer question, then the write pass in one transaction, and last the
// date of the file and the activity row.
//  - refused (the exclamation icon), nothing written: "Arquivo não
//    encontrado.", a file not later than the last one imported, a refused
//    record or file (after the notices of the e-mail and date checks, with the
//    information icon; `conteudo` set);
//  - asks kPerguntaCentralizador (the exclamation icon) with nothing written
//    and no transaction open; in the write transaction the centralizer is
//    read again, and a question the change makes due comes back the same way;
//    No: nothing is written, nothing said;
//  - done: the counts (no icon), then what could not be recorded once the
//    cedentes were stored (the date of the file; the activity row, told by
//    dados::AvisoSemAtividade: "Os 2 cedentes do arquivo foram importados. Não
//    repita a operação.\rO registro de atividades ficou sem a linha desta
//    operação: …").
// Database and file errors other than a missing file are thrown (Erro);
// nothing is kept of a write pass that fails.
Desfecho<CedentesImportados, RegistroRecusado> ImportaArquivoCedentes(const QString &arquivo, const QDate &hoje,
                                                                      const Respostas &respostas,
                                                                      const ProgressoImportacao &progresso = {});

} // namespace praxo::cedentes
