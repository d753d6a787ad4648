/*
 * Menu rules: which menus an operator profile may not open, the daily access code check, the check
 * for filedelr.dll, opening the help page, starting a cedente's transmission program, and the exit
 * sequence. Rules that only refuse or allow return Desfecho; AbreAjuda returns an empty text or
 * the message, and IniciaTransmissao throws Erro.
 */
#include "sistema/RegrasMenu.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "dados/Base.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace praxo::sistema {

QString MensagemPerfilOperador(const QString &nomeMenu)
{
    if (nomeMenu == QLatin1String("mnuUser"))
        return QStringLiteral("Perfil OPERADOR! não é permitido a manutenção de usuário.");
    if (nomeMenu == QLatin1String("mnuImpBloq"))
        return QStringLiteral("Perfil OPERADOR! não é permitido a impressão de bloquetos.");
    if (nomeMenu == QLatin1String("mnuRemessa"))
        return QStringLiteral("Perfil OPERADOR! não é permitido a geração de remessas.");
    if (nomeMenu == QLatin1String("mnuMovManual"))
        return QStringLiteral("Perfil OPERADOR! não é permitido a movimentação manual.");
    // Any other menu name gives an empty text, which PermissaoDoPerfil reads as allowed.
    return {};
}

Desfecho<> PermissaoDoPerfil(bool administrador, const QString &nomeMenu)
{
    const QString recusa = administrador ? QString() : MensagemPerfilOperador(nomeMenu);
    if (recusa.isEmpty())
        return Desfecho<>::feito();
    return Desfecho<>::recusado(recusa, SemCampo::Nenhum, Icone::Informacao);
}

qint64 CodigoAcessoDoDia(const QDate &dia)
{
    // DDMM read as a number; 41 and 100000 share no factor, so no two days of
    // the year share a code.
    const qint64 ddmm = dia.day() * 100 + dia.month();
    // For day 25, month 3: ddmm 2503, 2503 × 41 = 102623, plus 7919 is 110542, kept mod 100000 as
    // 10542, so the code has at most five digits.
    return (ddmm * 41 + 7919) % 100000;
}

Desfecho<> ConfereCodigoAcesso(const QString &resposta)
{
    // An empty answer is refused without a message, unlike a wrong one.
    if (resposta.isEmpty())
        return Desfecho<>::recusado(QString());
    const auto invalida = [] {
        return Desfecho<>::recusado(QStringLiteral("Senha inválida."), SemCampo::Nenhum, Icone::Informacao);
    };
    for (QChar c : resposta)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return invalida();
    // The numeric value counts: leading zeros do not matter, and no length overflows.
    QString numero = resposta;
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    // After the zeros are stripped, "010542" matches the code 10542; a lone "0" keeps its zero.
    if (numero != QString::number(CodigoAcessoDoDia(Hoje())))
        return invalida();
    return Desfecho<>::feito();
}

// A folder of that name does not count: isFile needs a file.
bool ExisteClipLimpeza() { return QFileInfo(ArquivoEntregue(QStringLiteral("filedelr.dll"))).isFile(); }

Desfecho<> VerificaClipLimpeza()
{
    if (ExisteClipLimpeza())
        return Desfecho<>::feito();
    return Desfecho<>::recusado(kMsgSemClipLimpeza, SemCampo::Nenhum, Icone::Informacao);
}

QString AbreAjuda()
{
    const QString pagina = QDir::toNativeSeparators(ArquivoEntregue(QStringLiteral("COBPRAXO_HELP.htm")));
    // A missing page is reported before any attempt to open it, so the two messages tell the clerk
    // whether the file is gone or could not be opened.
    if (!QFileInfo(pagina).isFile())
        return QStringLiteral("A página de ajuda não foi encontrada:\r%1\rEla faz parte do pacote de instalação; "
                              "verifique junto ao suporte.")
            .arg(pagina);
    if (!shellSeam().abreDocumento(pagina))
        return QStringLiteral("Não foi possível abrir a página de ajuda no navegador:\r%1\rAbra esse arquivo pelo "
                              "navegador de internet.")
            .arg(pagina);
    return {};
}

void IniciaTransmissao(SeqCedente seqCedente)
{
    // Read again: the register may have changed the program since the choice.
    const auto cedente = cedentes::LeCedente(seqCedente);
    const QString comando = cedente ? cedente->apliVan.trimmed() : QString();
    // A command line: the program, then its arguments, split as a shell would
    // (quotes keep blanks inside one argument).
    const QStringList partes = QProcess::splitCommand(comando);
    // A command of only blanks gives no parts, and an empty first part gives no program; both,
    // like a cedente no longer found, throw Erro 5.
    if (partes.isEmpty() || partes.first().isEmpty())
        throw Erro(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    const QString programa = partes.first();
    if (!shellSeam().iniciaPrograma(programa, partes.mid(1), false))
        throw Erro(comum::ArquivoNaoEncontrado,
                   QStringLiteral("Não foi possível iniciar o programa de transmissão \"%1\".").arg(programa));
}

Desfecho<SaidaEscolhida> RegraSaida(bool parametrosPendentes, const Respostas &respostas)
{
    using D = Desfecho<SaidaEscolhida>;
    // Pending parameters refuse the exit before any question is asked.
    if (parametrosPendentes)
        return D::recusado(kMsgSaidaRecusada, SemCampo::Nenhum, Icone::Informacao);
    const std::optional<bool> copia = respostas.resposta(kPerguntaCopiaSeguranca);
    if (!copia)
        return D::perguntando(Pergunta<SemCampo>{kPerguntaCopiaSeguranca, SemCampo::Nenhum, QString()});
    // Yes to the backup question ends the run at once with true, without asking kPerguntaSair; No
    // leads to that confirmation and, when it goes on, ends with false.
    if (*copia)
        return D::feito({true});
    const Veredito<SemCampo> sair = Veredito<SemCampo>::confirma(respostas, 0, kPerguntaSair, SemCampo::Nenhum);
    if (!sair.segue())
        return D::doVeredito(sair);
    return D::feito({false});
}

} // namespace praxo::sistema
