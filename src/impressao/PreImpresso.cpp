#include "impressao/PreImpresso.h"

#include "comum/Cp1252.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "impressao/Pagina.h"
#include "titulos/NossoNumero.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <exception>

namespace praxo::impressao {

namespace {

const QString kCodigoAtividade = QStringLiteral("43");

// lp spools the file and ends; a queue that does not answer for this long is given up.
constexpr int kEsperaLp = 120000;

bool antigo(const QString &prefixo) { return ValorNumerico(prefixo) == 9; }

// A CPF when the value has exactly 11 characters, else a CNPJ.
QString documentoPorTamanho(const QString &numero)
{
    return FormataArroba(numero, numero.size() == 11 ? kPadraoCPF : kPadraoCNPJ);
}

// Cut to n and padded with blanks to n.
QString campo(const QString &texto, int n) { return texto.left(n).leftJustified(n, u' '); }

// The counter of a number: +1 with 15 digits, or "" past the last.
QString maisUm(const QString &contador)
{
    const qulonglong n = contador.toULongLong() + 1;
    if (n > qulonglong(titulos::kMaiorNossoNumero))
        return {};
    return QStringLiteral("%1").arg(n, 15, 10, QLatin1Char('0'));
}

} // namespace

QString ConfereNossoNumeroPreImpresso(const QString &prefixo, const QString &digitos)
{
    if (digitos.isEmpty() || ValorNumerico(digitos) == 0)
        return QStringLiteral("O Nosso Número deve ser preenchido.");
    QString base;
    if (!antigo(prefixo)) {
        if (digitos.size() != 16)
            return QStringLiteral("O Nosso Número deve ter 16 dígitos (15 dígitos + DV).");
        base = prefixo.trimmed() + digitos.left(15);
    } else {
        if (digitos.size() != 18)
            return QStringLiteral("O Nosso Número deve ter 19 dígitos (18 dígitos + DV).");
        base = QStringLiteral("9") + digitos.left(17);
    }
    if (CalculaModulo11(base).value_or(-1) != digitos.right(1).toInt())
        return QStringLiteral("Nosso Número inválido!");
    return {};
}

QStringList NumerosPreImpresso(const QString &prefixo, const QString &digitos, int quantidade, QString *erro)
{
    QStringList numeros;
    if (quantidade <= 0)
        return numeros;
    QString n = antigo(prefixo) ? QStringLiteral("9") + digitos.rightJustified(18, u'0')
                                : digitos.left(15).rightJustified(15, u'0');
    numeros.reserve(quantidade);
    numeros << n;
    while (numeros.size() < quantidade) {
        if (n.size() == 19) {
            const QString cabeca = n.left(3);
            const QString contador = maisUm(n.mid(3, 15));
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
    if (numeros.size() < quantidade) {
        if (erro)
            *erro = QStringLiteral("Impressão cancelada. Os %1 formulários a partir do Nosso Número %2 passam do "
                                   "último número possível.")
                        .arg(quantidade)
                        .arg(numeros.first());
        return {};
    }
    return numeros;
}

QString ConfereFaixaPreImpresso(qint64 seqCedente, const QStringList &numeros)
{
    titulos::RepositorioTitulos repositorio;
    for (const QString &n : numeros)
        if (repositorio.nossoNumeroEmUso(seqCedente, n))
            return QStringLiteral("Impressão cancelada. Nosso número %1 já existe na base de dados!").arg(n);
    return {};
}

QStringList LinhasMatricial(const TituloImpressao &ti, const QString &especie, bool jurosBancarios)
{
    const titulos::Titulo &t = ti.titulo;
    const SacadoImpressao &s = ti.sacado;
    const QString branco = QStringLiteral(" ");
    QStringList l;
    l.reserve(24);
    l << branco;

    // Due date, from column 48.
    QString vencimento;
    switch (t.opcVcto.value_or(0)) {
    case titulos::kVencimento: vencimento = FormataData(t.dtVcto); break;
    case titulos::kAVista: vencimento = QStringLiteral("A VISTA"); break;
    default: vencimento = QStringLiteral("C/APRESENT."); break;
    }
    l << QString(47, u' ') + vencimento << branco << branco;

    // Document date, seu número, species, acceptance; the value.
    const QString dataDoc = t.dtDoc.isValid() ? t.dtDoc.toString(QStringLiteral("dd/MM/yy")) : QString(8, u' ');
    l << dataDoc + u' ' + t.seuNumero.leftJustified(16, u' ') + campo(especie, 2) + QString(5, u' ') +
             (t.aceite ? u'S' : u'N');
    l << QString(16, u' ') + QStringLiteral(" R$ ") + QString(22, u' ') + ValorAlinhado(t.valorDoc, 17);
    l << branco;

    // Fine, interest, abatement, first discount, return term.
    l << (t.valorMulta.zero() ? branco
                              : QStringLiteral("MULTA DE:") + ValorAlinhado(t.valorMulta, 17) +
                                    QStringLiteral(" APOS ") + FormataData(t.dtMulta));
    if (jurosBancarios)
        l << QStringLiteral("COBRAR JUROS BANCARIO");
    else if (t.valorJuros.positivo())
        l << QStringLiteral("JUROS DE:") + ValorAlinhado(t.valorJuros, 17) + QStringLiteral(" AO DIA");
    else
        l << branco;
    l << (t.valorAbat.zero() ? branco : QStringLiteral("ABATIMENTO:") + ValorAlinhado(t.valorAbat, 15));
    l << (t.valorDesc[0].zero() ? branco
                                : QStringLiteral("DESCONTO:") + ValorAlinhado(t.valorDesc[0], 17) +
                                      QStringLiteral(" ATE ") + FormataData(t.dtDesc[0]));
    l << (t.pzProtDev == 99 || t.pzProtDev == 0
              ? branco
              : QStringLiteral("NAO RECEBER APOS %1 DIAS DO VENCIMENTO").arg(t.pzProtDev));

    // The ficha messages.
    l << (t.fichaComp[0].isEmpty() ? branco : t.fichaComp[0]);
    l << (t.fichaComp[1].isEmpty() ? branco : t.fichaComp[1]);
    l << branco;

    // Payer and guarantor.
    l << campo(s.nomeImpresso(), 30) + documentoPorTamanho(s.cpfCnpj) + QStringLiteral(" - CEP:") +
             FormataArroba(s.cep, QStringLiteral("@@@@@-@@@"));
    l << campo(s.endereco, 30) + u'-' + campo(s.bairro, 14) + u' ' + campo(s.cidade, 15) + u'-' + s.uf;
    const QString aval = t.nomeAval;
    l << (aval.trimmed().isEmpty()
              ? QString()
              : QString(6, u' ') + aval.left(30) + u' ' + documentoPorTamanho(t.cpfCnpjAval.trimmed()));
    while (l.size() < 24)
        l << QString();
    return l;
}

QString EnviaArquivoRaw(const QString &arquivo, const QString &fila)
{
    QStringList argumentos;
    if (!fila.trimmed().isEmpty())
        argumentos << QStringLiteral("-d") << fila.trimmed();
    argumentos << QStringLiteral("-o") << QStringLiteral("raw") << QDir::toNativeSeparators(arquivo);
    const QString comando = QStringLiteral("lp ") + argumentos.join(u' ');
    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"), argumentos);
    if (!lp.waitForStarted())
        return QStringLiteral("O comando \"%1\" não pôde ser executado: %2.").arg(comando, lp.errorString());
    if (!lp.waitForFinished(kEsperaLp)) {
        lp.kill();
        lp.waitForFinished();
        return QStringLiteral("O comando \"%1\" não terminou em %2 segundos e foi interrompido.")
            .arg(comando)
            .arg(kEsperaLp / 1000);
    }
    const QString saida = QString::fromLocal8Bit(lp.readAll()).trimmed();
    if (lp.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("O comando \"%1\" terminou de forma anormal.").arg(comando);
    if (lp.exitCode() != 0)
        return QStringLiteral("O comando \"%1\" terminou com o código %2%3")
            .arg(comando)
            .arg(lp.exitCode())
            .arg(saida.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + saida);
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
    Pagina pg(painter);
    pg.fonte(kFonteArialNarrow, true);
    pg.tamanho(8);
    constexpr double kTwip = 25.4 / 1440;
    const auto texto = [&](const QString &s, int x, int y) { pg.texto(s, x * kTwip, y * kTwip); };
    const auto linhas = [&](const QString &lista, int x, int y) {
        const QStringList partes = lista.split(u'|');
        for (int i = 0; i < partes.size(); ++i)
            texto(partes.at(i), x, y + 170 * i);
    };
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

ResultadoPreImpresso ImprimePreImpresso(qint64 seqCedente, const QList<TituloImpressao> &titulos,
                                        const OpcoesPreImpresso &opcoes, DestinoBoletos &destino,
                                        const ProgressoLaser &progresso)
{
    const CedenteImpressao cedente = LeCedenteImpressao(seqCedente);
    TabelasBoleto tabelas = CarregaTabelasBoleto();
    tabelas.mensagens.clear(); // the forms' receipts carry the title's own lines, never the REC messages
    ResultadoPreImpresso r;
    const int total = int(titulos.size());
    if (total == 0)
        return r;

    // The whole range first: nothing prints when a number is taken.
    const QStringList numeros = NumerosPreImpresso(opcoes.prefixo, opcoes.digitos, total, &r.recusa);
    if (numeros.isEmpty())
        return r;
    r.recusa = ConfereFaixaPreImpresso(seqCedente, numeros);
    if (!r.recusa.isEmpty())
        return r;

    // Every title's form, before the first one prints.
    const auto recusaTitulo = [&](const TituloImpressao &t, const QString &motivo) {
        r.recusa = QStringLiteral("Impressão cancelada. Título %1: %2 Nada foi impresso.")
                       .arg(t.titulo.seuNumero.trimmed(), motivo);
    };
    if (opcoes.impressora == ImpressoraPreImpresso::Matricial) {
        QStringList linhas;
        linhas.reserve(24 * total);
        for (const TituloImpressao &t : titulos) {
            const QString codigo = t.titulo.especie.trimmed();
            const auto especie = tabelas.especies.constFind(codigo);
            if (especie == tabelas.especies.constEnd()) {
                recusaTitulo(t, QStringLiteral("a espécie \"%1\" não está cadastrada.").arg(codigo));
                return r;
            }
            if (t.titulo.seuNumero.size() > 16) {
                recusaTitulo(t, QStringLiteral("o seu número tem mais de 16 caracteres."));
                return r;
            }
            linhas << LinhasMatricial(t, *especie, cedente.jurosBancarios);
        }
        if (QString falha; !comum::gravaLinhas(opcoes.arquivo, linhas, &falha)) {
            r.recusa = QStringLiteral("Impressão cancelada. ") + falha +
                       QStringLiteral(" Nada foi impresso e nenhum título foi alterado.");
            return r;
        }
        r.falha = EnviaArquivoRaw(opcoes.arquivo, opcoes.fila);
        r.naoImpressos = !r.falha.isEmpty();
        for (const TituloImpressao &t : titulos)
            r.numerados << t.titulo.seuNumero;
    } else {
        QList<ValoresJatoTinta> folhas;
        folhas.reserve(total);
        for (int i = 0; i < total; ++i) {
            const TituloImpressao &t = titulos.at(i);
            try {
                folhas << ValoresDeJatoTinta(t, MontaCampos(t, cedente, tabelas, numeros.at(i), opcoes.hoje));
            } catch (const Erro &e) {
                const QString prefixo = QStringLiteral("Título %1: ").arg(t.titulo.seuNumero.trimmed());
                recusaTitulo(t, e.descricao().startsWith(prefixo) ? e.descricao().mid(prefixo.size()) : e.descricao());
                return r;
            }
        }
        for (int i = 0; i < total; ++i) {
            if (progresso && !progresso(i + 1, total)) {
                r.cancelado = true;
                break;
            }
            QString erro;
            if (!destino.imprimePagina(
                    [&](QPainter &p, QString *) {
                        DesenhaJatoTinta(p, folhas.at(i));
                        return true;
                    },
                    &erro)) {
                r.falha = QStringLiteral("Título %1: %2").arg(titulos.at(i).titulo.seuNumero.trimmed(), erro);
                break;
            }
            r.numerados << titulos.at(i).titulo.seuNumero;
        }
    }

    // The numbers of the forms that went out, all in one transaction. The
    // forms printed while the other workstations kept working: a title is
    // numbered only over the title as selected, and only while no other title
    // took its form's number meanwhile; one that cannot be is listed, and
    // left out of the correction that follows.
    if (r.numerados.isEmpty())
        return r;
    {
        titulos::RepositorioTitulos repositorio;
        dados::Transacao transacao(dados::base());
        QStringList gravados;
        for (int i = 0; i < r.numerados.size(); ++i) {
            const titulos::Titulo &t = titulos.at(i).titulo;
            QString motivo;
            if (repositorio.nossoNumeroEmUso(seqCedente, numeros.at(i), t.seuNumero))
                motivo =
                    QStringLiteral("outro título recebeu o nosso número %1 durante a impressão").arg(numeros.at(i));
            else if (!repositorio.trocaNossoNumero(t, numeros.at(i)))
                motivo = QStringLiteral("o título foi alterado ou excluído por outra estação durante a impressão");
            if (motivo.isEmpty())
                gravados << t.seuNumero;
            else
                r.naoNumerados
                    << QStringLiteral("Título %1: %2; seu formulário não vale.").arg(t.seuNumero.trimmed(), motivo);
        }
        transacao.commit();
        r.numerados = gravados;
    }
    if (r.numerados.isEmpty())
        return r;
    r.avisoAtividade = dados::GravaAtividadesDepois(
        kCodigoAtividade, QStringList(r.numerados.size(), QString()),
        QStringLiteral("Os nossos números de %1 formulário(s) foram gravados.").arg(r.numerados.size()));
    return r;
}

} // namespace praxo::impressao
