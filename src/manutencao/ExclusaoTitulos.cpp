/*
 * Checks the choice of the multiple deletion, finds its titles, deletes the ticked ones and
 * records what was deleted. ConfereSelecao wraps ValidaSelecaoTitulos. ProcuraParaExclusao hands
 * the lines found to the window through PercorreTitulosParaExclusao. ExcluiMarcados asks for
 * confirmation, then calls ExcluiTitulos. ExcluiTitulos deletes inside one transaction and only
 * after the commit appends the day's log file, whose lines LinhaDoLog cuts from the list lines,
 * and the activity rows. An Erro from the base becomes a refusal through RecusaDaFalha in both the
 * search and the deletion.
 */
#include "manutencao/ExclusaoTitulos.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "manutencao/ConsultasTitulos.h"
#include "titulos/RepositorioTitulos.h"

#include <QDir>
#include <QFile>

namespace praxo::manutencao {

namespace {

// The folder the login creates beside the program.
const QString kPastaSeguranca = QStringLiteral("Seguranc");

// A box counts as empty when it holds no digit, so the mask "__/__/____" or blanks are empty while
// a partly typed date is not.
bool vazia(const QString &caixa) { return !TemAlgarismo(caixa); }

// A date box as the search reads it: 10 characters, day 1 to 31, month 1 to
// 12, year 1900 on (the calendar is checked by the caller).
bool dataTextoValida(const QString &t)
{
    // Only positions 0–1, 3–4 and 6–9 are read, and the separators are not checked. A part such as
    // "1_" fails toInt and refuses the date. Day 31 of month 02 passes here and is left for LeData
    // to refuse.
    if (t.size() != 10)
        return false;
    bool d = false, m = false, a = false;
    const int dia = t.mid(0, 2).toInt(&d);
    const int mes = t.mid(3, 2).toInt(&m);
    const int ano = t.mid(6, 4).toInt(&a);
    return d && m && a && dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 && ano >= 1900;
}

} // namespace

// The first rule that fails is returned, always with the information icon. A second refusal
// numbered 7 can only come after the initial date passed.
std::optional<Recusa<CampoExclusao>> ValidaSelecaoTitulos(const SelecaoExclusao &s)
{
    using C = CampoExclusao;
    const auto recusa = [](int regra, const QString &mensagem, C campo) {
        return std::optional<Recusa<C>>(Recusa<C>{regra, mensagem, campo, Icone::Informacao, {}});
    };
    // A date box counts as typed as soon as it holds a digit, before any check of its form.
    const bool dIni = !vazia(s.dataInicial), dFin = !vazia(s.dataFinal);
    const QString nIni = s.numeroInicial.trimmed(), nFin = s.numeroFinal.trimmed();
    if (s.estado == EstadoExclusao::Nenhum)
        return recusa(1, QStringLiteral("Selecione alguma opção para pesquisa."), C::Nenhum);
    if (!dIni && !dFin && nIni.isEmpty() && nFin.isEmpty())
        return recusa(2, QStringLiteral("Campos Data e/ou Nosso Número devem ser preenchidos."), C::DataInicial);
    if (dIni && !dFin)
        return recusa(3, QStringLiteral("Data Final deve ser preenchida."), C::DataFinal);
    if (!dIni && dFin)
        return recusa(4, QStringLiteral("Data Inicial deve ser preenchida."), C::DataInicial);
    if (!nIni.isEmpty() && nFin.isEmpty())
        return recusa(5, QStringLiteral("Número Final deve ser preenchido."), C::NumeroFinal);
    if (nIni.isEmpty() && !nFin.isEmpty())
        return recusa(6, QStringLiteral("Número Inicial deve ser preenchido."), C::NumeroInicial);
    // Reached only with both dates typed, since the rules above refuse a period with one side
    // missing.
    if (dIni && dFin) {
        // The calendar too: 31/02 is no date of a title.
        if (!dataTextoValida(s.dataInicial) || !LeData(s.dataInicial).isValid())
            return recusa(7, QStringLiteral("Data inválida."), C::DataInicial);
        if (!dataTextoValida(s.dataFinal) || !LeData(s.dataFinal).isValid())
            return recusa(7, QStringLiteral("Data inválida."), C::DataFinal);
        if (LeData(s.dataInicial) > LeData(s.dataFinal))
            return recusa(8, QStringLiteral("Data Final deve ser igual ou maior que Data Inicial."), C::DataFinal);
    }
    // A period alone is enough; the number rules apply only when the numbers were typed.
    if (nIni.isEmpty() && nFin.isEmpty())
        return std::nullopt;
    // Digits only (the boxes take no other key; a pasted text may hold one).
    if (!SoAlgarismos(nIni))
        return recusa(11, QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições."),
                      C::NumeroInicial);
    if (!SoAlgarismos(nFin))
        return recusa(12, QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições."),
                      C::NumeroFinal);
    // Compared as numbers, not texts. Eighteen digits stay below the 64-bit limit, so the largest
    // accepted entry does not overflow.
    if (nFin.toULongLong() < nIni.toULongLong())
        return recusa(10, QStringLiteral("Nosso Número Final deve ser igual ou maior ao Nosso Número Inicial."),
                      C::NumeroFinal);
    if (nIni.size() != 17 && nIni.size() != 18)
        return recusa(11, QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições."),
                      C::NumeroInicial);
    if (nFin.size() != 17 && nFin.size() != 18)
        return recusa(12, QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições."),
                      C::NumeroFinal);
    if (nIni.size() != nFin.size())
        return recusa(13, QStringLiteral("Os dois campos de nosso número devem possuir o mesmo tamanho."),
                      C::NumeroFinal);
    return std::nullopt;
}

QString LinhaDoLog(const QString &linha, SeqCedente seqCedente, const QString &codSacado, const QString &usuario,
                   const QDateTime &quando)
{
    // Fields are cut at fixed places of the list line: seu número in its first 15 characters, the
    // value in the last 14, and 12 characters starting 23 after the first "|" for the date. A line
    // without "|" logs an empty date.
    const QString seuNumero = linha.left(15);
    const int barra = int(linha.indexOf(u'|'));
    const QString data = barra >= 0 ? linha.mid(barra + 23, 12) : QString();
    const QString valor = linha.right(14);
    // The cedente is padded to three digits (7 gives "007"). The user is upper-cased and padded to
    // 6 characters, never cut.
    return QStringLiteral("Titulo excluído em ") + quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
           QStringLiteral(" - Cedente:") + QStringLiteral("%1").arg(seqCedente.valor(), 3, 10, QLatin1Char('0')) +
           QStringLiteral("| Seu Número:") + seuNumero + QString(15 - seuNumero.trimmed().size(), u' ') +
           QStringLiteral("| Código do Sacado:") + codSacado + QStringLiteral(" | Data de Vencimento:") + data +
           QStringLiteral("| Valor:") + valor + QStringLiteral("| Usuário:") + usuario.toUpper().leftJustified(6);
}

QString CaminhoLogExclusaoTitulos(const QDate &dia)
{
    // One file per day under the program's folder, named from the day as ddMMyy, so every run of
    // that day appends to the same file.
    return CaminhoPrograma(kPastaSeguranca + QStringLiteral("/TIT") + dia.toString(QStringLiteral("ddMMyy")) +
                           QStringLiteral(".log"));
}

QString MensagemExclusao(const TitulosExcluidos &t)
{
    return QStringLiteral("Total de Títulos Excluídos: ") + QString::number(t.excluidos.size()) +
           QStringLiteral("\rLog de exclusão de registros: ") + QDir::toNativeSeparators(t.caminhoLog);
}

// Each title is read before its deletion so its payer code can be logged. `excluidos` keeps the
// positions in `marcadas`, not the seu números.
Desfecho<TitulosExcluidos, CampoExclusao> ExcluiTitulos(SeqCedente seqCedente, const QList<LinhaExclusao> &marcadas,
                                                        const QString &usuario)
{
    TitulosExcluidos r;
    const QDateTime quando = Agora();
    r.caminhoLog = CaminhoLogExclusaoTitulos(quando.date());
    QStringList registros;
    QStringList atividades;
    {
        dados::Transacao transacao(dados::base());
        titulos::RepositorioTitulos repositorio;
        for (int i = 0; i < marcadas.size(); ++i) {
            const LinhaExclusao &l = marcadas[i];
            const auto titulo = repositorio.le(seqCedente, l.seuNumero);
            // When `le` finds nothing, `exclui` is not called. A false from either only skips that
            // line.
            if (!titulo || !repositorio.exclui(seqCedente, l.seuNumero))
                continue; // gone meanwhile
            r.excluidos << i;
            registros << LinhaDoLog(l.texto, seqCedente, titulo->codSacado, usuario, quando);
            atividades << QStringLiteral("Exclusão de Título: ") + l.texto.left(15);
        }
        transacao.commit();
    }
    using D = Desfecho<TitulosExcluidos, CampoExclusao>;
    // The notice exists before the log is tried. With no title deleted it returns alone, "Total de
    // Títulos Excluídos: 0", and no file is touched.
    D d = D::feito(r, {Aviso::informacao(MensagemExclusao(r))});
    if (r.excluidos.isEmpty())
        return d;

    QString aviso;
    const QString feito = QStringLiteral("%1 título(s) excluído(s).").arg(r.excluidos.size());
    QByteArray bytes;
    for (const QString &linha : std::as_const(registros))
        bytes += comum::codifica(linha) + "\r\n";
    QFile arquivo(r.caminhoLog);
    // The folder is made first; its failure is reported with the log's path, and then the file is
    // not opened.
    if (!QDir().mkpath(CaminhoPrograma(kPastaSeguranca)))
        aviso = FalhaDeGravacao(r.caminhoLog, QStringLiteral("a pasta não pôde ser criada"));
    else if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append) || !GravaBytes(arquivo, bytes) || !arquivo.flush())
        aviso = FalhaDeGravacao(arquivo);
    // A log failure message ends with the count deleted, so the clerk learns the titles are gone
    // even though they are not logged.
    if (!aviso.isEmpty())
        aviso += u' ' + feito + QStringLiteral(" A lista desta exclusão não foi gravada no log.");
    // A non-empty text back from the activity rows joins the warning, on a new line after any log
    // message.
    const QString atividade = dados::GravaAtividadesDepois(QStringLiteral("84"), atividades, feito);
    if (!atividade.isEmpty())
        aviso += (aviso.isEmpty() ? QString() : QStringLiteral("\r")) + atividade;
    // Both told in one box, as one warning.
    if (!aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
    return d;
}

Recusa<CampoExclusao> RecusaDaFalha(const Erro &e)
{
    // Another workstation holding the base past the wait gets kMsgUsoExclusivo with the
    // information icon; any other Erro gets the support text with its code, critical icon.
    if (BaseEmUso(e))
        return {0, kMsgUsoExclusivo, CampoExclusao::Nenhum, Icone::Informacao, {}};
    return {0,
            QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                           "informando o código e a descrição abaixo\rCódigo:%1-%2")
                .arg(NumeroErro(e.numero()), e.descricao()),
            CampoExclusao::Nenhum,
            Icone::Critico,
            {}};
}

Desfecho<Feito, CampoExclusao> ConfereDataDeixada(const QString &texto, CampoExclusao campo)
{
    using D = Desfecho<Feito, CampoExclusao>;
    // A box without digits passes as nothing typed; any digit means LeData must give a valid date.
    if (!TemAlgarismo(texto) || LeData(texto).isValid())
        return D::feito();
    return D::recusado(campo == CampoExclusao::DataInicial ? QStringLiteral("Data Inicial inválida.")
                                                           : QStringLiteral("Data Final inválida."),
                       campo, Icone::Informacao);
}

Desfecho<Feito, CampoExclusao> ConfereSelecao(const SelecaoExclusao &s)
{
    using D = Desfecho<Feito, CampoExclusao>;
    if (const auto recusa = ValidaSelecaoTitulos(s))
        return D::recusado(*recusa);
    return D::feito();
}

Desfecho<qsizetype, CampoExclusao> ProcuraParaExclusao(SeqCedente seqCedente, const SelecaoExclusao &s,
                                                       const std::function<void(const LinhaExclusao &)> &linha)
{
    using D = Desfecho<qsizetype, CampoExclusao>;
    try {
        // Lines reach `linha` as they are read, so an Erro midway is refused after some lines were
        // already handed. A refusal for none found means `linha` got nothing.
        const qsizetype n = PercorreTitulosParaExclusao(seqCedente, s, linha);
        if (n == 0)
            return D::recusado(QStringLiteral("Não foram encontrados registros para esta seleção."),
                               CampoExclusao::Nenhum, Icone::Informacao);
        return D::feito(n);
    } catch (const Erro &e) {
        return D::recusado(RecusaDaFalha(e));
    }
}

Desfecho<TitulosExcluidos, CampoExclusao> ExcluiMarcados(SeqCedente seqCedente, const QList<LinhaExclusao> &marcadas,
                                                         const QString &usuario, const Respostas &respostas)
{
    using D = Desfecho<TitulosExcluidos, CampoExclusao>;
    // Nothing ticked ends before the question, so no box is shown.
    if (marcadas.isEmpty())
        return D::feito();
    const auto v = Veredito<CampoExclusao>::confirma(
        respostas, 1, QStringLiteral("Confirma a exclusão do(s) iten(s) selecionado(s)?"), CampoExclusao::Nenhum);
    if (!v.segue())
        return D::doVeredito(v);
    try {
        // Only Erro is caught; ExcluiTitulos's log and activity failures come back inside a done
        // result as warnings.
        return ExcluiTitulos(seqCedente, marcadas, usuario);
    } catch (const Erro &e) {
        // Nothing was deleted.
        return D::recusado(RecusaDaFalha(e));
    }
}

} // namespace praxo::manutencao
