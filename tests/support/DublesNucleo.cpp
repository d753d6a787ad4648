#include "support/DublesNucleo.h"

namespace praxo::teste {

void MsgBoxRoteiro::mostra(Icone icone, const QString &texto, const QString &titulo)
{
    mostradas.append({icone, texto, titulo});
    if (aoMostrar)
        aoMostrar();
}

bool MsgBoxRoteiro::pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao padrao)
{
    mostradas.append({icone, texto, titulo, padrao});
    if (respostas.isEmpty()) {
        qWarning("unscripted question: %s", qPrintable(texto));
        return false;
    }
    return respostas.dequeue();
}

std::optional<QString> MsgBoxRoteiro::entrada(const QString &prompt, const QString &titulo, const QString &,
                                              bool)
{
    mostradas.append({Icone::Pergunta, prompt, titulo});
    if (entradas.isEmpty()) {
        qWarning("unscripted input box: %s", qPrintable(prompt));
        return std::nullopt;
    }
    return entradas.dequeue();
}

QStringList MsgBoxRoteiro::textos() const
{
    QStringList l;
    for (const Mensagem &m : mostradas)
        l << m.texto;
    return l;
}

QString FileDialogRoteiro::escolhe(const DialogoArquivo &dialogo)
{
    abertos.append(dialogo);
    if (respostas.isEmpty()) {
        qWarning("unscripted file dialog");
        return {};
    }
    return respostas.dequeue();
}

bool ShellRegistro::abreDocumento(const QString &caminho)
{
    documentos << caminho;
    return resultado;
}

bool ShellRegistro::iniciaPrograma(const QString &programa, const QStringList &args, bool)
{
    programas << programa;
    argumentos << args;
    return resultado;
}

} // namespace praxo::teste
