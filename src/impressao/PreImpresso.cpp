/*
 * Fills the bank's pre-printed boleto forms and stores the numbers of the forms that went out. The
 * number range is worked out from the first typed number by NumerosPreImpresso, then checked free
 * against the titles by ConfereFaixaPreImpresso, which FaixaPreImpresso chains together.
 * ImprimePreImpresso then asks its question, reads the cedente's base and takes that range. It
 * builds every title's form before any output, then hands them over either as one dot-matrix file
 * sent raw through lp or as one inkjet sheet per job. Only afterwards does numera store, in one
 * transaction, the numbers of the forms handed over, and the run ends with its notices.
 */
#include "impressao/PreImpresso.h"

#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "impressao/ArquivoMatricial.h"
#include "impressao/Pagina.h"
#include "titulos/NossoNumero.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <exception>

namespace praxo::impressao {

namespace {

// The activity code written, by GravaAtividadesDepois, with one row for each title numbered.
const QString kCodigoAtividade = QStringLiteral("43");

// lp spools the file and ends; a queue that does not answer for this long is given up.
constexpr int kEsperaLp = 120000;

// The old 19-character standard is the prefix whose numeric value is 9, as " 9".
bool antigo(const QString &prefixo) { return ValorNumerico(prefixo) == 9; }

// The counter of a number: +1 with 15 digits, or "" past the last.
QString maisUm(const QString &contador)
{
    // Adds one to the 15-digit counter, e.g. "000000000000041" gives 42 and so "000000000000042";
    // a counter past titulos::kMaiorNossoNumero gives "", which ends the range.
    const qulonglong n = contador.toULongLong() + 1;
    if (n > qulonglong(titulos::kMaiorNossoNumero))
        return {};
    return QStringLiteral("%1").arg(n, 15, 10, QLatin1Char('0'));
}

} // namespace

Desfecho<PadraoPreImpresso, CampoPreImpresso> PadraoNossoNumero(bool registrada, const Respostas &respostas)
{
    using D = Desfecho<PadraoPreImpresso, CampoPreImpresso>;
    // A registered modality always uses "14" and asks nothing.
    if (registrada)
        return D::feito({QStringLiteral("14"), false});
    // The question is put only while it has no answer; Yes picks the old standard " 9", No picks
    // "24".
    const std::optional<bool> antigo = respostas.resposta(kPerguntaPadraoAntigo);
    if (!antigo)
        return D::perguntando(Pergunta<CampoPreImpresso>{kPerguntaPadraoAntigo, CampoPreImpresso::Nenhum, QString(),
                                                         Icone::Informacao, BotaoPadrao::Nao});
    return D::feito(*antigo ? PadraoPreImpresso{QStringLiteral(" 9"), true}
                            : PadraoPreImpresso{QStringLiteral("24"), false});
}

Desfecho<Feito, CampoPreImpresso> ConfereNossoNumeroPreImpresso(const QString &prefixo, const QString &digitos)
{
    using D = Desfecho<Feito, CampoPreImpresso>;
    // Every refusal here points at the Nosso Número box.
    const auto recusa = [](const QString &texto) {
        return D::recusado(texto, CampoPreImpresso::NossoNumero, Icone::Informacao);
    };
    if (digitos.isEmpty() || ValorNumerico(digitos) == 0)
        return recusa(QStringLiteral("O Nosso Número deve ser preenchido."));
    QString base;
    // In the new standard 16 digits are typed, 15 plus the check digit; the modulo-11 base is the
    // trimmed prefix and those 15 digits, e.g. "24" and 15 digits make 17 characters.
    if (!antigo(prefixo)) {
        if (digitos.size() != 16)
            return recusa(QStringLiteral("O Nosso Número deve ter 16 dígitos (15 dígitos + DV)."));
        base = prefixo.trimmed() + digitos.left(15);
    } else {
        // In the old standard 18 are typed, 17 plus the check digit; the message counts 19 because
        // the leading "9" is added to the base here.
        if (digitos.size() != 18)
            return recusa(QStringLiteral("O Nosso Número deve ter 19 dígitos (18 dígitos + DV)."));
        base = QStringLiteral("9") + digitos.left(17);
    }
    // value_or(-1) makes a failed modulo-11 computation never equal to any typed digit.
    if (CalculaModulo11(base).value_or(-1) != digitos.right(1).toInt())
        return recusa(QStringLiteral("Nosso Número inválido!"));
    return D::feito();
}

Desfecho<QStringList, CampoPreImpresso> NumerosPreImpresso(const QString &prefixo, const QString &digitos,
                                                           int quantidade)
{
    using D = Desfecho<QStringList, CampoPreImpresso>;
    QStringList numeros;
    // A quantity of zero or less gives an empty list and no refusal.
    if (quantidade <= 0)
        return D::feito(numeros);
    // The old standard keeps "9", the typed digits and their check digit (19 characters); the new
    // one drops the check digit and keeps 15.
    QString n = antigo(prefixo) ? QStringLiteral("9") + digitos.rightJustified(18, u'0')
                                : digitos.left(15).rightJustified(15, u'0');
    numeros.reserve(quantidade);
    numeros << n;
    while (numeros.size() < quantidade) {
        // The length tells the standards apart: 19 is the old one, whose first three characters
        // stay, whose 15-digit counter moves on, and whose check digit is worked out again over
        // the 18 characters, e.g. "912" and "000000000000041" give "912000000000000042" and its
        // digit.
        if (n.size() == 19) {
            const QString cabeca = n.left(3);
            const QString contador = maisUm(n.mid(3, 15));
            // When the counter passes its last value the loop stops short, and the shorter list is
            // refused below.
            if (contador.isEmpty())
                break;
            n = cabeca + contador + QString::number(CalculaModulo11(cabeca + contador).value_or(0));
        } else {
            n = maisUm(n);
            if (n.isEmpty())
                break;
        }
        numeros << n;
    }
    // The refusal names the quantity asked and the first number of the range.
    if (numeros.size() < quantidade)
        return D::recusado(QStringLiteral("Impressão cancelada. Os %1 formulários a partir do Nosso Número %2 passam "
                                          "do último número possível.")
                               .arg(quantidade)
                               .arg(numeros.first()),
                           CampoPreImpresso::Nenhum, Icone::Informacao);
    return D::feito(std::move(numeros));
}

Desfecho<Feito, CampoPreImpresso> ConfereFaixaPreImpresso(SeqCedente seqCedente, const QStringList &numeros)
{
    // Each number is looked up on its own, and the first one in use refuses the whole range.
    titulos::RepositorioTitulos repositorio;
    for (const QString &n : numeros)
        if (repositorio.nossoNumeroEmUso(seqCedente, n))
            return Desfecho<Feito, CampoPreImpresso>::recusado(
                QStringLiteral("Impressão cancelada. Nosso número %1 já existe na base de dados!").arg(n),
                CampoPreImpresso::Nenhum, Icone::Informacao);
    return Desfecho<Feito, CampoPreImpresso>::feito();
}

Desfecho<QStringList, CampoPreImpresso> FaixaPreImpresso(SeqCedente seqCedente, const QString &prefixo,
                                                         const QString &digitos, int quantidade)
{
    // A refusal of the range itself (past the last number) is returned as it stands; otherwise the
    // check of each number decides, and on success transforma hands back the same list.
    const auto faixa = NumerosPreImpresso(prefixo, digitos, quantidade);
    const QStringList *numeros = faixa.resultado();
    if (!numeros)
        return faixa;
    return ConfereFaixaPreImpresso(seqCedente, *numeros).transforma([&](const Feito &) { return *numeros; });
}

QString EnviaArquivoRaw(const QString &arquivo, const QString &fila)
{
    // The -d option goes in only when a queue is named, so lp uses its default queue otherwise.
    QStringList argumentos;
    if (!fila.trimmed().isEmpty())
        argumentos << QStringLiteral("-d") << fila.trimmed();
    argumentos << QStringLiteral("-o") << QStringLiteral("raw") << QDir::toNativeSeparators(arquivo);
    // The command is only shown in the messages; its arguments are joined by spaces, unquoted.
    const QString comando = QStringLiteral("lp ") + argumentos.join(u' ');
    QProcess lp;
    // Merged channels let readAll below carry lp's error text with its ordinary output.
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"), argumentos);
    if (!lp.waitForStarted())
        return QStringLiteral("O comando \"%1\" não pôde ser executado: %2.").arg(comando, lp.errorString());
    // A queue that does not answer within kEsperaLp is killed, then waited for so that lp has
    // ended before the QProcess goes.
    if (!lp.waitForFinished(kEsperaLp)) {
        lp.kill();
        lp.waitForFinished();
        return QStringLiteral("O comando \"%1\" não terminou em %2 segundos e foi interrompido.")
            .arg(comando)
            .arg(kEsperaLp / 1000);
    }
    const QString saida = QString::fromLocal8Bit(lp.readAll()).trimmed();
    // A crash is reported before the exit code, since the exit code means nothing after an
    // abnormal exit.
    if (lp.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("O comando \"%1\" terminou de forma anormal.").arg(comando);
    if (lp.exitCode() != 0)
        return QStringLiteral("O comando \"%1\" terminou com o código %2%3")
            .arg(comando)
            .arg(lp.exitCode())
            .arg(saida.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + saida);
    // The empty string means lp took the file.
    return {};
}

ValoresJatoTinta ValoresDeJatoTinta(const TituloImpressao &ti, const CamposBoleto &c)
{
    const titulos::Titulo &t = ti.titulo;
    const SacadoImpressao &s = ti.sacado;
    ValoresJatoTinta v;
    v.numDoc = t.seuNumero;
    v.especie = c.especie;
    v.vencimento = t.dtVcto;
    v.valor = t.valorDoc;
    // The aceite prints as "S" or "N".
    v.aceite = t.aceite ? QStringLiteral("S") : QStringLiteral("N");
    v.dataDoc = t.dtDoc;
    v.sacadoNome = s.nomeImpresso();
    v.sacadoDocumento = c.sacadoDocumento;
    v.enderecoBairro = s.endereco + QStringLiteral(" - ") + s.bairro;
    v.cidadeUF = s.cidade + u'-' + s.uf;
    v.cep = c.sacadoCep;
    v.avalistaNome = c.avalistaNome;
    v.avalistaDocumento = c.avalistaDocumento;
    v.textoRecibo = ListaDeLinhas(c.linhasRecibo);
    v.textoFicha = ListaDeLinhas(c.linhasFicha);
    return v;
}

void DesenhaJatoTinta(QPainter &painter, const ValoresJatoTinta &v)
{
    // Pagina restores the painter's state when the function returns.
    Pagina pg(painter);
    pg.fonte(kFonteArialNarrow, true);
    pg.tamanho(8);
    // A twip is 1/1440 inch, so 2722 twips are about 48.0 mm.
    constexpr double kTwip = 25.4 / 1440;
    const auto texto = [&](const QString &s, int x, int y) { pg.texto(s, x * kTwip, y * kTwip); };
    // Each part of a "|"-separated list goes 170 twips lower (about 3.0 mm); an empty part, such
    // as the one after a trailing "|", draws nothing because Pagina::texto skips empty text.
    const auto linhas = [&](const QString &lista, int x, int y) {
        const QStringList partes = lista.split(u'|');
        for (int i = 0; i < partes.size(); ++i)
            texto(partes.at(i), x, y + 170 * i);
    };
    // The document number is padded with zeros to at least 12 digits, e.g. 123 gives
    // "000000000123"; a longer number is not cut.
    const QString numDoc = QStringLiteral("%1").arg(ValorNumerico(v.numDoc), 12, 10, QLatin1Char('0'));
    const QString vencimento = FormataData(v.vencimento);
    const QString dataDoc = FormataData(v.dataDoc);
    const QString valor = FormataValor(v.valor);

    // The payer's receipt.
    texto(numDoc, 2722, 1986);
    texto(v.especie, 2722, 2213);
    texto(dataDoc, 2722, 2439);
    texto(vencimento, 9441, 1276);
    texto(valor, 9441, 1503);
    texto(v.aceite, 9441, 1986);
    texto(v.sacadoNome, 2722, 2723);
    texto(v.enderecoBairro, 2722, 2921);
    texto(v.cidadeUF, 2722, 3120);
    texto(v.avalistaNome, 2722, 3262);
    texto(v.sacadoDocumento, 9441, 2751);
    texto(v.cep, 9441, 2978);
    texto(v.avalistaDocumento, 9441, 3205);
    linhas(v.textoRecibo, 1163, 3885);

    // The ficha de compensação.
    texto(vencimento, 10320, 11341);
    texto(dataDoc, 1134, 12050);
    texto(numDoc, 2835, 12050);
    texto(v.especie, 4706, 12050);
    texto(v.aceite, 6010, 12050);
    texto(valor, 10320, 12362);
    linhas(v.textoFicha, 1163, 12940);
    texto(v.sacadoNome, 2552, 14743);
    texto(v.enderecoBairro, 2552, 14913);
    texto(v.cidadeUF, 2552, 15083);
    texto(v.avalistaNome, 2552, 15254);
    texto(v.sacadoDocumento, 9299, 14743);
    texto(v.cep, 9299, 14970);
    texto(v.avalistaDocumento, 9299, 15254);
}

namespace {

using DesfechoPreImpresso = Desfecho<FormulariosImpressos, CampoPreImpresso>;

// A refusal of the run before anything printed.
DesfechoPreImpresso recusado(const QString &texto)
{
    return DesfechoPreImpresso::recusado(texto, CampoPreImpresso::Nenhum, Icone::Informacao);
}

// Gives the message of a title's refusal, in which the trimmed seu número names the title.
QString recusaTitulo(const TituloImpressao &t, const QString &motivo)
{
    return QStringLiteral("Impressão cancelada. Título %1: %2 Nada foi impresso.")
        .arg(t.titulo.seuNumero.trimmed(), motivo);
}

// How the forms went out.
struct Saida {
    // Only the first `entregues` titles are numbered by numera.
    int entregues = 0;    // forms handed over, the first ones of the pile
    QString falha;        // the output was not wholly handed over: why
    bool enviados = true; // false: the dot-matrix file did not reach the printer
    // Set when progresso answered false before a sheet.
    bool cancelado = false;
};

// Every title's dot-matrix form, then the file, then lp. "" and the output, or
// the refusal (nothing printed).
QString saidaMatricial(const QList<TituloImpressao> &titulos, const TabelasBoleto &tabelas,
                       const CedenteImpressao &cedente, const OpcoesPreImpresso &opcoes, Saida &saida)
{
    // All forms go into the file before it is written, so a refused title leaves nothing printed.
    ArquivoMatricial arquivo;
    for (const TituloImpressao &t : titulos) {
        const QString codigo = t.titulo.especie.trimmed();
        const auto especie = tabelas.especies.constFind(codigo);
        if (especie == tabelas.especies.constEnd())
            return recusaTitulo(t, QStringLiteral("a espécie \"%1\" não está cadastrada.").arg(codigo));
        // A seu número longer than 16 characters is refused.
        if (t.titulo.seuNumero.size() > 16)
            return recusaTitulo(t, QStringLiteral("o seu número tem mais de 16 caracteres."));
        arquivo.acrescenta(FormularioMatricial(t, *especie, cedente.jurosBancarios));
    }
    if (QString falha; !arquivo.grava(opcoes.arquivo, &falha))
        return QStringLiteral("Impressão cancelada. ") + falha +
               QStringLiteral(" Nada foi impresso e nenhum título foi alterado.");
    // entregues counts every title even when lp failed, so their numbers are still stored;
    // enviados false then turns the closing notice into the "not sent" one.
    saida.falha = EnviaArquivoRaw(opcoes.arquivo, opcoes.fila);
    saida.enviados = saida.falha.isEmpty();
    saida.entregues = int(titulos.size());
    return {};
}

// Every title's inkjet sheet, then one job each. "" and the output, or the
// refusal (nothing printed).
QString saidaJatoTinta(const QList<TituloImpressao> &titulos, const QStringList &numeros, const TabelasBoleto &tabelas,
                       const CedenteImpressao &cedente, const OpcoesPreImpresso &opcoes, DestinoBoletos &destino,
                       const ProgressoLaser &progresso, Saida &saida)
{
    const int total = int(titulos.size());
    QList<ValoresJatoTinta> folhas;
    folhas.reserve(total);
    // Every sheet is built before the first job, so an Erro from MontaCampos refuses the run with
    // nothing printed; each title gets the number at its own position in the range.
    for (int i = 0; i < total; ++i) {
        const TituloImpressao &t = titulos.at(i);
        try {
            folhas << ValoresDeJatoTinta(t, MontaCampos(t, cedente, tabelas, numeros.at(i), opcoes.hoje));
        } catch (const Erro &e) {
            // The "Título X: " that the error may already carry is cut, so that recusaTitulo does
            // not name the title twice.
            const QString prefixo = QStringLiteral("Título %1: ").arg(t.titulo.seuNumero.trimmed());
            return recusaTitulo(t,
                                e.descricao().startsWith(prefixo) ? e.descricao().mid(prefixo.size()) : e.descricao());
        }
    }
    for (int i = 0; i < total; ++i) {
        // progresso gets the 1-based sheet and the total; false stops before that sheet, and the
        // sheets already sent stay counted.
        if (progresso && !progresso(i + 1, total)) {
            saida.cancelado = true;
            break;
        }
        QString erro;
        if (!destino.imprimePagina(
                [&](QPainter &p, QString *) {
                    // The drawing itself cannot fail; only imprimePagina can refuse the page.
                    DesenhaJatoTinta(p, folhas.at(i));
                    return true;
                },
                &erro)) {
            // A failed sheet stops the run; entregues keeps only the sheets before it.
            saida.falha = QStringLiteral("Título %1: %2").arg(titulos.at(i).titulo.seuNumero.trimmed(), erro);
            break;
        }
        ++saida.entregues;
    }
    // Once the sheets are built the result is always "", and how the output went is left in
    // `saida`.
    return {};
}

// The numbers of the forms that went out, all in one transaction. The forms
// printed while the other workstations kept working: a title is numbered only
// over the title as selected, and only while no other title took its form's
// number meanwhile; one that cannot be is listed, and left out of the
// correction that follows.
void numera(SeqCedente seqCedente, const QList<TituloImpressao> &titulos, const QStringList &numeros, int entregues,
            FormulariosImpressos &r)
{
    titulos::RepositorioTitulos repositorio;
    dados::Transacao transacao(dados::base());
    for (int i = 0; i < entregues; ++i) {
        const titulos::Titulo &t = titulos.at(i).titulo;
        QString motivo;
        // A number now taken by another title, or a title that trocaNossoNumero cannot change, is
        // listed in naoNumerados instead of numerados.
        if (repositorio.nossoNumeroEmUso(seqCedente, numeros.at(i), t.seuNumero))
            motivo = QStringLiteral("outro título recebeu o nosso número %1 durante a impressão").arg(numeros.at(i));
        else if (!repositorio.trocaNossoNumero(t, numeros.at(i)))
            motivo = QStringLiteral("o título foi alterado ou excluído por outra estação durante a impressão");
        if (motivo.isEmpty())
            r.numerados << t.seuNumero;
        else
            r.naoNumerados
                << QStringLiteral("Título %1: %2; seu formulário não vale.").arg(t.seuNumero.trimmed(), motivo);
    }
    // Nothing is stored unless the loop ends without an exception, since the commit is its last
    // step.
    transacao.commit();
}

} // namespace

DesfechoPreImpresso ImprimePreImpresso(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                       const OpcoesPreImpresso &opcoes, DestinoBoletos &destino,
                                       const Respostas &respostas, const ProgressoLaser &progresso)
{
    const int total = int(titulos.size());
    // With no titles the run ends at once, before the question.
    if (total == 0)
        return DesfechoPreImpresso::feito();
    // The question must be answered Yes to go on; any other verdict ends the run here.
    if (const auto v =
            Veredito<CampoPreImpresso>::confirma(respostas, 1, kPerguntaPreImpresso, CampoPreImpresso::Nenhum);
        !v.segue())
        return DesfechoPreImpresso::doVeredito(v);
    const Desfecho<BaseImpressao> base = LeBaseImpressao(seqCedente);
    if (const Erro *e = base.falha())
        return DesfechoPreImpresso::falhou(*e);
    const CedenteImpressao &cedente = base.resultado()->cedente;
    // The tables are copied so that their messages can be cleared for this run alone.
    TabelasBoleto tabelas = base.resultado()->tabelas;
    tabelas.mensagens.clear(); // the forms' receipts carry the title's own lines, never the REC messages

    // The whole range first: nothing prints when a number is taken.
    const auto faixa = FaixaPreImpresso(seqCedente, opcoes.prefixo, opcoes.digitos, total);
    if (faixa.recusa())
        return DesfechoPreImpresso::recusado(*faixa.recusa());
    const QStringList &numeros = *faixa.resultado();

    // Every title's form before the first one prints, then the output.
    Saida saida;
    // The chosen printer decides the output; only a non-empty string is a refusal.
    const QString recusa = opcoes.impressora == ImpressoraPreImpresso::Matricial
                               ? saidaMatricial(titulos, tabelas, cedente, opcoes, saida)
                               : saidaJatoTinta(titulos, numeros, tabelas, cedente, opcoes, destino, progresso, saida);
    if (!recusa.isEmpty())
        return recusado(recusa);

    FormulariosImpressos r;
    r.enviados = saida.enviados;
    // An Erro while storing comes after forms may already have printed, and it fails the run.
    if (saida.entregues > 0) {
        try {
            numera(seqCedente, titulos, numeros, saida.entregues, r);
        } catch (const Erro &e) {
            return DesfechoPreImpresso::falhou(e);
        }
    }

    QList<Aviso> avisos;
    // Only one output notice is given, in this order: file not sent, sheet failed, stopped by the
    // clerk, otherwise done.
    if (!saida.enviados)
        avisos << Aviso::exclamacao(QStringLiteral("O arquivo IMPRIME.TXT não foi enviado à impressora.\r%1\rOs "
                                                   "títulos aparecem como NÃO IMPRESSO na verificação a seguir.")
                                        .arg(saida.falha));
    else if (!saida.falha.isEmpty())
        avisos << Aviso::exclamacao(QStringLiteral("Impressão interrompida: %1 formulário(s) impresso(s).\r%2\r"
                                                   "Confira os formulários impressos na verificação a seguir.")
                                        .arg(r.numerados.size())
                                        .arg(saida.falha));
    else if (saida.cancelado)
        avisos << Aviso::informacao(QStringLiteral("Impressão interrompida: %1 formulário(s) impresso(s). Os "
                                                   "títulos que faltavam não foram alterados.")
                                        .arg(r.numerados.size()));
    else
        avisos << Aviso::informacao(QStringLiteral("Final de impressão!"));
    // The titles not numbered are listed one per line.
    if (!r.naoNumerados.isEmpty())
        avisos << Aviso::exclamacao(QStringLiteral("Nosso número não gravado:\r") + r.naoNumerados.join(u'\r'));
    // One empty activity entry is passed for each title numbered; a non-empty return is the
    // failure to warn about.
    if (!r.numerados.isEmpty())
        if (const QString aviso = dados::GravaAtividadesDepois(
                kCodigoAtividade, QStringList(r.numerados.size(), QString()),
                QStringLiteral("Os nossos números de %1 formulário(s) foram gravados.").arg(r.numerados.size()));
            !aviso.isEmpty())
            avisos << Aviso::exclamacao(aviso);
    return DesfechoPreImpresso::feito(r, avisos);
}

} // namespace praxo::impressao
