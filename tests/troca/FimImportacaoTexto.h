#pragma once
// How a text import ended, as the checks of the text imports read it.
#include "troca/ImportacaoTexto.h"

#include <QStringList>

namespace praxo::teste {

struct FimImportacaoTexto : troca::ImportacaoTextoFeita {
    bool iniciada = false;              // the file was accepted and the rows began
    bool cancelada = false;             // stopped by the clerk
    QString recusa;                     // the file refused: why
    QString falha;                      // stopped at a row that could not be written: which, why, what was kept
    Icone iconeDaFalha = Icone::Nenhum; // its box's icon
    QString aviso;                      // what the log file or the activity log could not take
    QString resumo;                     // the summary of a complete run
};

inline FimImportacaoTexto FimDe(const troca::DesfechoTexto &d)
{
    FimImportacaoTexto f;
    if (const auto *r = d.recusa())
        f.recusa = r->mensagem;
    QStringList avisos;
    for (const Aviso &a : d.avisos()) {
        if (a.tipo == troca::kAvisoResumoTexto)
            f.resumo = a.texto;
        else if (a.tipo == troca::kAvisoFalhaTexto) {
            f.falha = a.texto;
            f.iconeDaFalha = a.icone;
        } else if (a.icone == Icone::Exclamacao)
            avisos << a.texto;
    }
    f.aviso = avisos.join(u'\n');
    if (const troca::ImportacaoTextoFeita *r = d.resultado()) {
        static_cast<troca::ImportacaoTextoFeita &>(f) = *r;
        f.iniciada = true;
        f.cancelada = !r->completa && f.falha.isEmpty();
    }
    return f;
}

} // namespace praxo::teste
