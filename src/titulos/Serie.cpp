#include "titulos/Serie.h"

#include "sacados/RepositorioSacados.h"
#include "shared/Dinheiro.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Sistema.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"
#include "titulos/DatasCarne.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::serie {

namespace {

constexpr double kSemRegistro = 3021;
constexpr double kTipoIncompativel = 13;

// The update percentage as a Percentual ("10" -> 10 %, "2,5" -> 2,5 %).
Percentual Atualizacao(const QString &texto)
{
    return LePercentualDigitado(texto).value_or(Percentual());
}

// Month and year of the month/year box; nullopt when they are not numbers.
std::optional<std::pair<int, int>> MesAno(const QString &texto)
{
    bool okMes = false, okAno = false;
    const int mes = texto.left(2).toInt(&okMes);
    const int ano = texto.mid(3, 4).toInt(&okAno);
    if (!okMes || !okAno || texto.mid(3, 4).size() != 4)
        return std::nullopt;
    return std::pair{mes, ano};
}

} // namespace

Verificacao VerificaSerie(DadosSerie &d, const std::function<bool(const QString &)> &pergunta)
{
    auto recusa = [](const QString &mensagem, Campo foco, const QString &aviso = QString()) {
        Verificacao v;
        v.ok = false;
        v.mensagem = mensagem;
        v.foco = foco;
        v.aviso = aviso;
        return v;
    };
    if (const auto r = RecusaControle<Campo>({{"Código", d.codSerie, Campo::CodSerie},
                                              {"Dia", d.dia, Campo::Nenhum},
                                              {"Valor", d.valor, Campo::Nenhum},
                                              {"Seu Número", d.seuNumero, Campo::SeuNumero},
                                              {"Atualização", d.atualizacao, Campo::Nenhum}}))
        return recusa(r->first, r->second);
    if (EmBranco(d.codSerie) && EmBranco(d.dia) && EmBranco(d.valor))
        return recusa(QStringLiteral("Um dos campos código, dia e valor deve ser preenchido!"), Campo::CodSerie);
    d.seuNumero = d.seuNumero.trimmed();
    if (d.seuNumero.isEmpty())
        return recusa(QStringLiteral("Campo seu número deve ser preenchido!"), Campo::SeuNumero);
    if (!TemAlgarismo(d.mesAno))
        return recusa(QStringLiteral("Campo mês/ano deve ser preenchido!"), Campo::MesAno);
    if (EmBranco(d.atualizacao) || !LePercentualDigitado(d.atualizacao))
        d.atualizacao = QStringLiteral("0");

    const QString invalido = QStringLiteral("Campo mês/ano inválido!");
    const auto mesAno = MesAno(d.mesAno);
    const bool comDia = !EmBranco(d.dia);
    bool okDia = true;
    const int dia = comDia ? d.dia.trimmed().toInt(&okDia) : 1;
    const QDate data = mesAno && okDia ? QDate(mesAno->second, mesAno->first, dia) : QDate();
    if (!data.isValid())
        return recusa(invalido, Campo::MesAno);
    QString aviso;
    if (!ValidaData(data, &aviso))
        return recusa(invalido, Campo::MesAno, aviso);
    if (comDia && data < Hoje() && !pergunta(QStringLiteral("Confirma mês\\ano inferior a data de hoje?")))
        return recusa(QString(), Campo::MesAno);
    return Verificacao();
}

QList<sacados::Sacado> SelecionaSacados(int seq, const DadosSerie &d)
{
    std::optional<int> codSerie, dia;
    std::optional<Centavos> valor;
    if (!EmBranco(d.codSerie))
        codSerie = d.codSerie.trimmed().toInt();
    if (!EmBranco(d.dia))
        dia = d.dia.trimmed().toInt();
    if (!EmBranco(d.valor)) {
        const auto v = LeValorDigitado(d.valor);
        if (!v)
            throw Erro(kTipoIncompativel, QStringLiteral("Valor inválido: \"%1\".").arg(d.valor));
        valor = *v;
    }
    return sacados::SacadosDaSerie(seq, codSerie, dia, valor);
}

QString SeuNumeroSerie(const QString &base, int contador)
{
    return base + u'S' + QString::number(contador).rightJustified(3, u'0');
}

QString PreviaRevisao(const QString &base, int n) { return base + QString::number(n); }

QList<TituloGerado> GeraTitulos(int seq, const QStringList &codSacados, const DadosSerie &d,
                                const std::function<void(int, int)> &progresso, QString *aviso)
{
    const auto lidos = titulos::LeParametrosTitulo(seq);
    if (!lidos)
        throw Erro(kSemRegistro, QStringLiteral("Parâmetro do cedente não encontrado!"));
    const titulos::ParametrosTitulo &p = *lidos;
    const auto mesAno = MesAno(d.mesAno);
    const Percentual atualizacao = Atualizacao(d.atualizacao);

    QList<TituloGerado> gerados;
    titulos::RepositorioTitulos repo;
    sacados::LeituraSacados leitura;
    db::Transacao transacao(db::banco());
    int n = 0;
    for (const QString &codigo : codSacados) {
        ++n;
        if (progresso)
            progresso(n, int(codSacados.size()));
        QString seuNumero;
        try {
            const auto sacado = leitura.le(seq, codigo);
            if (!sacado)
                throw Erro(kSemRegistro, QStringLiteral("Sacado %1 não encontrado.").arg(codigo));
            seuNumero = SeuNumeroSerie(d.seuNumero, n);
            for (int k = 1; repo.existe(seq, seuNumero); ++k)
                seuNumero = SeuNumeroSerie(d.seuNumero, k);
            const QDate vencimento =
                mesAno ? titulos::VencimentoSerie(sacado->dia, mesAno->first, mesAno->second, d.proximo) : QDate();
            if (!vencimento.isValid())
                throw Erro(kTipoIncompativel, QStringLiteral("Data de vencimento inválida: dia %1 de %2.")
                                                  .arg(sacado->dia)
                                                  .arg(d.mesAno));

            const Centavos valor = sacado->valor;
            titulos::Titulo t;
            t.seqCedente = seq;
            t.seuNumero = seuNumero;
            t.codSacado = sacado->codigo;
            t.dtVcto = vencimento;
            t.dtDoc = Hoje();
            t.especie = p.especie;
            t.aceite = true;
            t.dtProc = Hoje();
            t.nossoNumero = QStringLiteral("0");
            t.tpCart = p.tpCart;
            t.moeda = QStringLiteral("09");
            t.valorDoc = valor + atualizacao.aplicaArredondando(valor);
            for (size_t i = 0; i < 3; ++i) {
                t.valorDesc[i] = p.percDesconto[i].aplicaArredondando(valor);
                t.dtDesc[i] = vencimento.addDays(-p.diasDesconto[i]);
            }
            t.valorMulta = p.percMulta.aplicaArredondando(valor);
            t.dtMulta = vencimento.addDays(p.diasMulta);
            t.valorJuros = p.percJuros.aplicaArredondando(valor);
            t.protesto = false; // series titles always carry the devolução instruction
            t.pzProtDev = p.pzRec;
            t.mensRec = p.mensRec;
            t.fichaComp = p.mensFicha;
            t.nomeAval = QStringLiteral(" ");
            t.tpAval = false;
            t.cpfCnpjAval = QStringLiteral(" ");
            t.flagImp = p.tpFEnt.value_or(0) != titulos::kEntregaCedente;
            t.boletoUnico = true;
            t.tpFEnt = p.tpFEnt;
            t.modelo = QStringLiteral("02");
            t.totParcelas = 0;
            t.codRem = titulos::kCodRemEntrada;
            t.opcVcto = titulos::kVencimento;
            t.codRet = titulos::kCodRetEntradaConfirmada;
            t.impressao = 0;
            repo.insere(t);
            gerados.append({seuNumero, sacado->codigo, t.valorDoc, vencimento});
        } catch (const Erro &erro) {
            throw FalhaSerie(erro, seuNumero, codigo);
        }
    }
    transacao.commit();
    QStringList atividades;
    atividades.reserve(gerados.size());
    for (const TituloGerado &g : std::as_const(gerados))
        atividades << QStringLiteral("Geração por série") + g.seuNumero;
    const QString falhou = GravaAtividadesDepois(
        QStringLiteral("60"), atividades,
        QStringLiteral("Os %1 títulos da série foram gravados.").arg(gerados.size()));
    if (aviso)
        *aviso = falhou;
    return gerados;
}

QList<titulos::LinhaRevisao> LinhasRevisao(const QList<sacados::Sacado> &sacados, const DadosSerie &d)
{
    QList<titulos::LinhaRevisao> linhas;
    int n = 0;
    for (const sacados::Sacado &s : sacados)
        linhas.append({s.nome, s.codigo, PreviaRevisao(d.seuNumero, ++n), s.cpfCnpj, titulos::SemCpfCnpj(s.cpfCnpj)});
    return linhas;
}

QStringList ConfirmadosDaRevisao(const QList<titulos::LinhaRevisao> &linhas)
{
    QStringList r;
    for (const titulos::LinhaRevisao &l : linhas)
        if (!titulos::SemCpfCnpj(l.cpfCnpj))
            r << l.codigo;
    return r;
}

} // namespace praxo::serie
