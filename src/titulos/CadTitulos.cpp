#include "titulos/CadTitulos.h"

#include "sacados/CadSacado.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "titulos/NossoNumero.h"
#include "shared/Sistema.h"
#include "shared/Texto.h"
#include "shared/TextoDigitado.h"
#include "shared/Validacao.h"
#include "shared/Dinheiro.h"
#include "titulos/DatasCarne.h"

#include <QFile>
#include <QSaveFile>

namespace praxo::cadtitulos {

using titulos::FormataData;
using titulos::kDataVazia;

namespace {

constexpr double kTipoIncompativel = 13;
constexpr double kSemRegistro = 3021; // no current record
constexpr Centavos kLimiteDezDigitos(10000000000LL); // 10 digits of cents: up to 99.999.999,99

// A date box with nothing typed.
bool DataVazia(const QString &t) { return !TemAlgarismo(t); }

QString Zeros(qint64 n, int largura) { return QString::number(n).rightJustified(largura, u'0'); }

// An amount box that must hold an amount.
Centavos Valor(const QString &texto)
{
    const auto v = LeValor(texto);
    if (!v)
        throw Erro(kTipoIncompativel, QStringLiteral("Valor inválido: \"%1\".").arg(texto));
    return *v;
}

bool MaisDeDezDigitos(Centavos valor) { return valor.absoluto() >= kLimiteDezDigitos; }

// The model number of a model item ("12-Condomínios" -> 12), 0 for none.
int NumeroModelo(const QString &item) { return item.left(2).toInt(); }

// The numeric value of a text as the boxes' numbers are read ("12x" -> 12).
qint64 Numero(const QString &t) { return static_cast<qint64>(ValorNumerico(t)); }

// ---- Alerta.dat: whether the discount notice is still shown ----------------------------------
QString ArquivoAlerta() { return CaminhoPrograma(QStringLiteral("Alerta.dat")); }

bool AlertaDesligado()
{
    QFile f(ArquivoAlerta());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qlonglong n = QString::fromLatin1(f.readLine()).trimmed().toLongLong(&ok);
    return ok && n != 0;
}

void GravaAlerta(bool naoExibir)
{
    // A file that cannot be written only means the notice comes back.
    QSaveFile f(ArquivoAlerta());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(naoExibir ? "1\r\n" : "0\r\n");
    f.commit();
}

// The four dates that follow the due date of a carnê: discounts 1 to 3 and the fine.
std::array<QString *, 4> DatasMoveis(DadosTitulo &d)
{
    return {&d.dataDesc[0], &d.dataDesc[1], &d.dataDesc[2], &d.dataMulta};
}

// Days from the due date to each of the four dates (0 for a box without a date).
std::array<qint64, 4> Deslocamentos(DadosTitulo &d)
{
    std::array<qint64, 4> o{};
    const QDate vcto = LeData(d.vencimento);
    const auto datas = DatasMoveis(d);
    for (size_t i = 0; i < datas.size(); ++i) {
        const QDate x = LeData(*datas[i]);
        if (x.isValid() && vcto.isValid())
            o[i] = vcto.daysTo(x);
    }
    return o;
}

void DiasAbsolutos(DadosTitulo &d, const std::array<qint64, 4> &o)
{
    for (size_t i = 0; i < 3; ++i)
        d.diasDesconto[i] = int(o[i] < 0 ? -o[i] : o[i]);
}

// The due date, discount dates and fine date of the next parcel.
void ProximaParcela(DadosTitulo &d, const QString &diaFixo, const std::array<qint64, 4> &o, bool &rolou)
{
    const auto datas = DatasMoveis(d);
    if (d.diaFixo) {
        const QString candidato = titulos::ProximoVencimentoDiaFixo(d.vencimento, diaFixo, d.proximoDia, rolou);
        DiasAbsolutos(d, o);
        d.vencimento = candidato;
        AoMudarVencimento(d);
        const QDate novo = LeData(candidato);
        if (novo.isValid())
            for (size_t i = 0; i < datas.size(); ++i)
                if (LeData(*datas[i]).isValid())
                    *datas[i] = FormataData(novo.addDays(o[i]));
        return;
    }
    std::array<QString, 4> antes;
    for (size_t i = 0; i < datas.size(); ++i)
        antes[i] = *datas[i];
    const qint64 intervalo = Numero(d.intervalo);
    d.vencimento = FormataData(LeData(d.vencimento).addDays(intervalo));
    AoMudarVencimento(d);
    for (size_t i = 0; i < datas.size(); ++i)
        if (const QDate x = LeData(antes[i]); x.isValid())
            *datas[i] = FormataData(x.addDays(intervalo));
}

void Mostra(const Interacao &ui, const Validacao &v)
{
    if (!v.aviso.isEmpty())
        ui.aviso(v.aviso);
    if (!v.mensagem.isEmpty())
        ui.aviso(v.mensagem);
}

// The stop of a run: what was written goes back, the message names the title.
struct Parada {
    const DadosTitulo original;
    const Interacao &ui;
    Execucao falha(DadosTitulo &d, const QString &seuNumero, Campo foco = Campo::Nenhum) const
    {
        ui.aviso(MensagemFalha(seuNumero));
        d = original;
        Execucao e;
        e.foco = foco;
        return e;
    }
};

QString SeuNumeroLongo(const QString &seuNumero)
{
    return QStringLiteral("O seu número %1 passaria de 11 caracteres. Use uma base mais curta.").arg(seuNumero);
}

// Checks of the carnê runs on their parcels and interval.
QString RecusaParcelas(const DadosTitulo &d, Campo &foco)
{
    if (!SoAlgarismos(d.nParc.trimmed()))
        return QStringLiteral("Número de parcelas deve ser numérico!");
    if (d.nParc.trimmed().toLongLong() < 2)
        return QStringLiteral("Número de parcelas deve ser maior que 2!");
    if (!d.diaFixo && Numero(d.intervalo) == 0) {
        foco = Campo::Intervalo;
        return QStringLiteral("O intervalo deve ser preenchido.");
    }
    return QString();
}

const QString kRecusaCarneRegistrado = QStringLiteral(
    "Não é permitido carnê modalidade Registrada quando Emissão/Entrega = TALVO via Correio/Agência.");

} // namespace

// ============================================================================== defaults

Padroes CarregaPadroes(int seq)
{
    Padroes p;
    p.localPgto = titulos::LocalPagamento();
    const auto cedente = titulos::LeCedenteTitulo(seq);
    if (!cedente)
        throw Erro(kSemRegistro, QStringLiteral("Cedente %1 não encontrado.").arg(seq));
    p.cedente = *cedente;
    const auto parametros = titulos::LeParametrosTitulo(seq);
    if (!parametros)
        throw Erro(kSemRegistro, QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
    p.parametros = *parametros;
    const titulos::ParametrosTitulo &par = p.parametros;
    if (par.tpSeuNum == 1)
        p.numDoc = QString::number(ValorNumerico(par.ultSeuNum) + 1).rightJustified(11, u'0');
    p.mensFicha = {par.mensFicha[0].trimmed(), par.mensFicha[1].trimmed()};
    p.percJuros = par.jurosBanco ? Percentual() : par.percJuros;
    p.diasProt = par.pzProt.value_or(5);
    const auto digito = CalculaModulo11(p.cedente.codigo);
    p.agCodCed = p.cedente.pv.left(4) + u'/' + p.cedente.codigo + u'-' + (digito ? QString::number(*digito) : QString());
    p.especies = titulos::Especies();
    p.entregas = titulos::FormasEntrega();
    return p;
}

QString PrefixoNossoNumero(int modalidade, int entrega)
{
    return QString(modalidade == 0 ? u'2' : u'1') + QString(entrega == 0 ? u'4' : u'1');
}

// ============================================================================== derived values

std::optional<Centavos> LeValor(const QString &texto)
{
    if (EmBranco(texto))
        return Centavos();
    return LeValorDigitado(texto);
}

void AoMudarValor(DadosTitulo &d, const std::array<Percentual, 3> &percDesconto, Percentual percMulta,
                  Percentual percJuros)
{
    if (EmBranco(d.valorDoc))
        return;
    const auto valor = LeValorDigitado(d.valorDoc);
    if (!valor)
        return;
    for (QString &v : d.valorDesc)
        v.clear();
    d.valorMulta.clear();
    d.juros.clear();
    for (size_t i = 0; i < 3; ++i)
        if (percDesconto[i] > Percentual())
            d.valorDesc[i] = FormataValor(percDesconto[i].aplicaArredondando(*valor));
    d.valorMulta = FormataValor(percMulta.aplicaArredondando(*valor));
    d.juros = FormataValor(percJuros.aplicaArredondando(*valor));
}

void AoMudarVencimento(DadosTitulo &d)
{
    const QDate vcto = LeData(d.vencimento);
    if (!vcto.isValid())
        return;
    for (size_t i = 0; i < 3; ++i)
        d.dataDesc[i] = FormataData(vcto.addDays(-d.diasDesconto[i]));
    if (d.dataDesc[2] == d.dataDesc[1])
        d.dataDesc[2] = kDataVazia;
    if (d.dataDesc[1] == d.dataDesc[0])
        d.dataDesc[1] = kDataVazia;
    d.dataMulta = FormataData(vcto.addDays(d.diasMulta));
}

// ============================================================================== validation

Validacao ValidaTitulo(int seq, DadosTitulo &d, const QString &seuNumero, const sacados::Sacado *doGrupo,
                       const Interacao &ui)
{
    auto recusa = [](int regra, const QString &mensagem, Campo foco = Campo::Nenhum) {
        Validacao v;
        v.regra = regra;
        v.mensagem = mensagem;
        v.foco = foco;
        return v;
    };
    // A date through ValidaData: its own notice for a date too far in the past comes first.
    auto dataRecusada = [](const QString &texto, int regra, const QString &mensagem, Campo foco) {
        QString aviso;
        if (ValidaData(texto, &aviso))
            return std::optional<Validacao>();
        Validacao v;
        v.regra = regra;
        v.aviso = aviso;
        v.mensagem = mensagem;
        v.foco = foco;
        return std::optional<Validacao>(v);
    };
    const bool carne = EhCarne(d.modo);

    // 0. No control character (pasted) in a typed text.
    if (const auto r = RecusaControle<Campo>({{"Número do Documento", d.numDoc, Campo::NumDoc},
                                              {"Nosso Número", d.nossoNumero, Campo::NossoNumero},
                                              {"Responsável", d.avalista, Campo::Nenhum},
                                              {"Não receber após", d.dias, Campo::Dias},
                                              {"Nº Parc.", d.nParc, Campo::NParc},
                                              {"Intervalo", d.intervalo, Campo::Intervalo},
                                              {"Mensagens Recibo do Sacado (1ª linha)", d.mensRec[0], Campo::Mens1},
                                              {"Mensagens Recibo do Sacado (2ª linha)", d.mensRec[1], Campo::Mens2},
                                              {"Mensagens Recibo do Sacado (3ª linha)", d.mensRec[2], Campo::Mens3},
                                              {"Mensagens Recibo do Sacado (4ª linha)", d.mensRec[3], Campo::Mens4},
                                              {"Texto de responsabilidade do Cedente (1ª linha)", d.mensFicha[0],
                                               Campo::Mens5},
                                              {"Texto de responsabilidade do Cedente (2ª linha)", d.mensFicha[1],
                                               Campo::Mens6}}))
        return recusa(kRegraControle, r->first, r->second);

    // 1. The payer: the group payer the run is at, else the window's.
    std::optional<sacados::Sacado> lido;
    if (!doGrupo)
        lido = sacados::LeSacado(seq, CodigoSacado(d).trimmed());
    const sacados::Sacado *sacado = doGrupo ? doGrupo : (lido ? &*lido : nullptr);
    if (!sacado)
        return recusa(1, QStringLiteral("O sacado não foi encontrado na base do sistema!"), Campo::PesqSacado);
    const bool semEmail = EmBranco(sacado->email);
    const bool semCpfCnpj = titulos::SemCpfCnpj(sacado->cpfCnpj);

    // 2 to 4. Delivery, modality and model against the payer.
    if (d.entrega == titulos::kEntregaEmail && semEmail)
        return recusa(2, QStringLiteral("O Sacado não possui e-mail cadastrado, a opção de entrega via e-mail exige "
                                        "essa informação!"));
    if (d.modalidade == 1 && semCpfCnpj)
        return recusa(3, QStringLiteral("O Sacado não possui CPF/CNPJ cadastrado, a modalidade Registrada exige "
                                        "essa informação!"));
    const int modelo = NumeroModelo(d.modelo);
    if (modelo >= 12 && d.entrega != titulos::kEntregaCorreio && d.entrega != titulos::kEntregaAgencia)
        return recusa(4, QStringLiteral("Para cadastrar um modelo de bloqueto diferente do PADRÃO TALVO, o campo "
                                        "emissão/entrega deve estar selecionado na opção TALVO VIA CORREIO OU TALVO "
                                        "VIA AGÊNCIA."));

    // 5 and 6. The nosso número.
    // A number is kept in its one stored form, so that "501" and "0501" are
    // the number another title holds as 000000000000501.
    if (d.nossoNumero.trimmed().size() > 15)
        return recusa(5, QStringLiteral("Não é permitido a alteração para o registro com nosso número antigo !"));
    if (EmBranco(d.nossoNumero) || SoZeros(d.nossoNumero.trimmed())) {
        d.nossoNumero = QStringLiteral("0");
    } else {
        const QString armazenado = NossoNumeroArmazenado(d.nossoNumero);
        if (armazenado.isEmpty())
            return recusa(6, kAvisoNossoNumeroInvalido, Campo::NossoNumero);
        if (titulos::RepositorioTitulos().nossoNumeroEmUso(seq, armazenado, seuNumero.trimmed()))
            return recusa(6, QStringLiteral("Já existe este nosso número cadastrado para este cedente!"),
                          Campo::NossoNumero);
        d.nossoNumero = armazenado;
    }

    // 7. The seu número.
    if (EmBranco(d.numDoc))
        return recusa(7, QStringLiteral("Número do documento deve ser preenchido."), Campo::NumDoc);

    // 8 and 9. Document date, and due date against it.
    if (DataVazia(d.dataDoc))
        return recusa(8, QStringLiteral("Data do Documento deve ser preenchida."), Campo::DataDoc);
    if (auto r = dataRecusada(d.dataDoc, 8, QStringLiteral("Data do Documento inválida!"), Campo::DataDoc))
        return *r;
    if (!DataVazia(d.vencimento)) {
        if (auto r = dataRecusada(d.vencimento, 9, QStringLiteral("Data do Vencimento inválida!"), Campo::DtVcto))
            return *r;
        if (LeData(d.vencimento) < LeData(d.dataDoc))
            return recusa(9, QStringLiteral("Data do Documento deve ser menor ou igual a Data de Vencimento."),
                          Campo::DataDoc);
    }

    // 10. Due-date option, value and due date.
    const Centavos valor = Valor(d.valorDoc);
    auto negada = [&](const QString &pergunta, Campo foco) {
        if (ui.pergunta(pergunta))
            return std::optional<Validacao>();
        return std::optional<Validacao>(recusa(10, QString(), foco));
    };
    if (d.aVista || d.cApres) {
        // The new due date moves the discount and fine dates, as typing it would.
        d.vencimento = FormataData(Hoje().addDays(15));
        AoMudarVencimento(d);
    } else {
        if (carne) {
            if (d.prestacao == 1) {
                if (DataVazia(d.vencimento))
                    return recusa(10, QStringLiteral("Data de Vencimento inválida."));
                if (valor.zero())
                    if (auto r = negada(QStringLiteral("Deseja realmente gerar título sem valor?"), Campo::ValDoc))
                        return *r;
            }
        } else if (valor.zero() || DataVazia(d.vencimento)) {
            const bool semData = DataVazia(d.vencimento);
            const QString pergunta =
                valor.zero() && semData ? QStringLiteral("Deseja realmente gerar título sem valor e sem data de vencimento?")
                : semData             ? QStringLiteral("Deseja realmente gerar título sem data de vencimento?")
                                      : QStringLiteral("Deseja realmente gerar título sem valor?");
            if (auto r = negada(pergunta, semData ? Campo::DtVcto : Campo::ValDoc))
                return *r;
        }
        // 10d.
        if (d.modalidade == 1 && (valor.zero() || DataVazia(d.vencimento)))
            return recusa(10, QStringLiteral("Não é permitida a geração de títulos sem data de vencimento \n"
                                             "ou valor para modalidade registrada."));
        if (!DataVazia(d.vencimento)) {
            // 10e.
            if (auto r = dataRecusada(d.vencimento, 10, QStringLiteral("Data de vencimento inválida!"), Campo::DtVcto))
                return *r;
            const QDate vcto = LeData(d.vencimento);
            const QDate hoje = Hoje();
            const int meses = (vcto.year() * 12 + vcto.month()) - (hoje.year() * 12 + hoje.month());
            if (vcto < hoje) {
                if (auto r = negada(QStringLiteral("Data já vencida. Confirma geração do título?"), Campo::DtVcto))
                    return *r;
            } else if (meses >= 24 && !carne) {
                if (auto r = negada(QStringLiteral("Confirma data de vencimento superior a 24 meses."), Campo::DtVcto))
                    return *r;
            }
        } else {
            // 10f. A title without due date has no discounts, fine, interest or abatement.
            for (QString &v : d.valorDesc)
                v.clear();
            d.valorMulta.clear();
            d.juros.clear();
            d.abatimento.clear();
            for (QString &x : d.dataDesc)
                x = kDataVazia;
            d.dataMulta = kDataVazia;
            d.dias = QStringLiteral("99");
        }
    }

    // 11. A carnê needs a due date.
    if (carne && DataVazia(d.vencimento))
        return recusa(11, QStringLiteral("O campo data de vencimento deve ser numérico!"), Campo::DtVcto);

    // 12. The document value.
    if (MaisDeDezDigitos(valor))
        return recusa(12, QStringLiteral("O valor do documento não pode ser superior a 10 dígitos (##.###.###,##)."),
                      Campo::ValDoc);

    const QDate vcto = LeData(d.vencimento);
    // 13. Discounts (every discount above zero, however small).
    const std::array<Centavos, 3> desc = {Valor(d.valorDesc[0]), Valor(d.valorDesc[1]), Valor(d.valorDesc[2])};
    if (desc[0].positivo() || desc[1].positivo() || desc[2].positivo()) {
        if (MaisDeDezDigitos(desc[0]) || MaisDeDezDigitos(desc[1]) || MaisDeDezDigitos(desc[2]))
            return recusa(13, QStringLiteral("O valor do(s) desconto(s) não pode ser superior a 10 dígitos "
                                             "(##.###.###,##)."),
                          Campo::ValDesc1);
        if (EmBranco(d.valorDesc[0]))
            return recusa(13, QStringLiteral("Informe o valor do primeiro desconto."), Campo::ValDesc1);
        if (desc[0] >= valor && !(desc[0].zero() && valor.zero()))
            return recusa(13, QStringLiteral("O valor do desconto deve ser menor ao valor do título!"), Campo::ValDesc1);
        if (!DataVazia(d.dataDesc[0])) {
            if (auto r = dataRecusada(d.dataDesc[0], 13, QStringLiteral("A data de desconto é inválida!"),
                                      Campo::DtDesc1))
                return *r;
            const QDate dt1 = LeData(d.dataDesc[0]);
            if (vcto.isValid() && dt1 > vcto)
                return recusa(13, QStringLiteral("A data de desconto não deve ser superior ao vencimento!"),
                              Campo::DtDesc1);
            // The second and the third discount: each below the one before it, on a later
            // date that is not after the due date; without one, its date is cleared.
            struct Seguinte {
                Campo valor, data;
                const char *abaixo, *invalida, *depois;
            };
            static constexpr Seguinte seguintes[] = {
                {Campo::ValDesc2, Campo::DtDesc2, "O valor do segundo desconto deve ser inferior ao valor do primeiro.",
                 "A segunda data de desconto é inválida.", "A segunda data de desconto deve ser superior a primeira."},
                {Campo::ValDesc3, Campo::DtDesc3, "O valor do terceiro desconto deve ser inferior ao valor do segundo.",
                 "A terceira data de desconto é inválida.", "A terceira data de desconto deve ser superior a segunda."},
            };
            for (int n = 1; n <= 2; ++n) {
                const Seguinte &s = seguintes[n - 1];
                if (!desc[n].positivo()) {
                    d.dataDesc[n] = kDataVazia;
                    continue;
                }
                if (n == 2 && EmBranco(d.valorDesc[1]))
                    return recusa(13, QStringLiteral("É necessário o preenchimento do segundo valor de desconto."),
                                  Campo::ValDesc2);
                if (desc[n] >= desc[n - 1])
                    return recusa(13, QString::fromUtf8(s.abaixo), s.valor);
                if (auto r = dataRecusada(d.dataDesc[n], 13, QString::fromUtf8(s.invalida), s.data))
                    return *r;
                const QDate dt = LeData(d.dataDesc[n]);
                if (dt <= LeData(d.dataDesc[n - 1]))
                    return recusa(13, QString::fromUtf8(s.depois), s.data);
                if (vcto.isValid() && dt > vcto)
                    return recusa(13, QStringLiteral("A data de desconto não deve ser superior ao vencimento!"), s.data);
            }
        }
    } else {
        d.dataDesc[0] = d.vencimento;
    }

    // 14. The fine.
    const Centavos multa = Valor(d.valorMulta);
    if (!multa.positivo()) {
        d.dataMulta = d.vencimento;
    } else {
        if (MaisDeDezDigitos(multa))
            return recusa(14, QStringLiteral("O valor da multa não pode ser superior a 10 dígitos (##.###.###,##)."),
                          Campo::ValMulta);
        if (multa > valor)
            return recusa(14, QStringLiteral("O valor da multa deve ser menor ao valor do título!"), Campo::ValMulta);
        if (!DataVazia(d.vencimento)) {
            if (auto r = dataRecusada(d.dataMulta, 14, QStringLiteral("A data da multa deve ser válida!"),
                                      Campo::DtMulta))
                return *r;
            if (LeData(d.dataMulta) < vcto)
                return recusa(14, QStringLiteral("A data da multa deve ser maior que o vencimento!"), Campo::DtMulta);
        }
    }

    // 15. The abatement.
    const Centavos abatimento = Valor(d.abatimento);
    if (abatimento.positivo()) {
        if (MaisDeDezDigitos(abatimento))
            return recusa(15, QStringLiteral("O valor do abatimento não pode ser superior a 10 dígitos "
                                             "(##.###.###,##)."),
                          Campo::Abatimento);
        if (abatimento >= valor)
            return recusa(15, QStringLiteral("O abatimento deve ser menor que o valor do título!"), Campo::Abatimento);
    }

    // 16. The interest.
    const Centavos juros = Valor(d.juros);
    if (juros.positivo()) {
        if (MaisDeDezDigitos(juros))
            return recusa(16, QStringLiteral("O valor do juros não pode ser superior a 10 dígitos (##.###.###,##)."),
                          Campo::Juros);
        if (juros > valor)
            return recusa(16, QStringLiteral("O valor dos juros deve ser menor que o valor do título!"), Campo::Juros);
    }

    // 17. Days of the devolução or the protest.
    const qint64 dias = Numero(d.dias);
    if (d.protesto == 0) {
        if ((dias < 5 || dias > 120) && d.dias != QLatin1String("99"))
            return recusa(17, QStringLiteral("O número de dias é inválido."), Campo::Dias);
    } else {
        if (d.modo == Modo::Individual && semCpfCnpj)
            return recusa(17, QStringLiteral("Para opção de protesto é necessário que o sacado possua CPF/CNPJ."));
        if (dias < 2 || dias > 90)
            return recusa(17, QStringLiteral("O número de dias é inválido."), Campo::Dias);
    }

    // 18. Empty message lines are stored as one blank.
    for (QString &m : d.mensRec)
        if (EmBranco(m))
            m = QStringLiteral(" ");
    for (QString &m : d.mensFicha)
        if (EmBranco(m))
            m = QStringLiteral(" ");

    // 19 to 22. The lists.
    if (d.modalidade < 0)
        return recusa(19, QStringLiteral("Informar Modalidade."), Campo::Modalidade);
    if (d.entrega < 0)
        return recusa(19, QStringLiteral("Informar Forma de Entrega."), Campo::Entrega);
    if (d.modalidade == 0 && d.entrega == titulos::kEntregaEmail)
        return recusa(20, QStringLiteral("Não é permitido a criação de Sem Registro via email."));
    if (modelo >= 12 && (d.entrega < 1 || d.entrega > 2))
        return recusa(21, QStringLiteral("Não é permitida esta forma de entrega para este modelo."), Campo::Entrega);
    if (d.protesto < 0)
        return recusa(22, QStringLiteral("Informar Tipo de solicitação."), Campo::Protesto);

    // 23. Discounts 2 and 3 do not reach pre-printed dot-matrix boletos: say so
    // until the user asks not to see it again.
    if (desc[1].positivo() && !AlertaDesligado()) {
        GravaAlerta(ui.alerta(kAvisoDescontos));
    }
    return Validacao();
}

// ============================================================================== the writer

titulos::Titulo TituloDaJanela(int seq, const DadosTitulo &d, const QString &codSacado, const QString &seuNumero)
{
    auto data = [](const QString &texto, const char *nome) {
        const QDate x = LeData(texto);
        if (!x.isValid())
            throw Erro(kTipoIncompativel, QStringLiteral("%1 inválida: \"%2\".").arg(QString::fromUtf8(nome), texto));
        return x;
    };
    // An amount and its date: both when the amount is above zero and a date is typed.
    auto par = [&data](const QString &valor, const QString &texto, Centavos &v, QDate &dt, const char *nome) {
        const Centavos x = Valor(valor);
        if (x.positivo() && texto != kDataVazia) {
            v = x;
            dt = data(texto, nome);
        } else {
            v = Centavos();
            dt = QDate();
        }
    };

    titulos::Titulo t;
    t.seqCedente = seq;
    t.seuNumero = seuNumero.trimmed();
    t.codSacado = codSacado;
    t.dtVcto = DataVazia(d.vencimento) ? QDate() : data(d.vencimento, "Data de vencimento");
    t.dtDoc = data(d.dataDoc, "Data do documento");
    t.especie = d.especie.left(2);
    t.aceite = d.aceite;
    t.dtProc = data(d.dataProc, "Data de processamento");
    t.nossoNumero = d.nossoNumero;
    t.tpCart = d.modalidade + 1;
    t.moeda = QStringLiteral("09");
    t.qtdMoeda = 0;
    t.valorDoc = Valor(d.valorDoc);
    par(d.valorMulta, d.dataMulta, t.valorMulta, t.dtMulta, "Data da multa");
    for (size_t i = 0; i < 3; ++i)
        par(d.valorDesc[i], d.dataDesc[i], t.valorDesc[i], t.dtDesc[i], "Data de desconto");
    t.valorJuros = Valor(d.juros);
    t.valorAbat = Valor(d.abatimento);
    t.acrescimos = Valor(d.outros);
    t.protesto = d.protesto == 1;
    t.pzProtDev = int(Numero(d.dias));
    t.mensRec = d.mensRec;
    t.fichaComp = d.mensFicha;
    t.flagImp = d.entrega != titulos::kEntregaCedente;
    t.nomeAval = EmBranco(d.avalista) ? QStringLiteral(" ") : d.avalista.left(30);
    if (const auto aval = sacados::LeAvalista(seq, d.avalista)) {
        t.tpAval = aval->fisica;
        t.cpfCnpjAval = aval->cpfCnpj;
    } else {
        t.tpAval = false;
        t.cpfCnpjAval = QStringLiteral(" ");
    }
    t.boletoUnico = !EhCarne(d.modo);
    t.totParcelas = int(Numero(d.nParc));
    t.codRem = titulos::kCodRemEntrada;
    t.impressao = 0;
    t.opcVcto = d.aVista ? titulos::kAVista : d.cApres ? titulos::kContraApresentacao : titulos::kVencimento;
    t.codRet = titulos::kCodRetEntradaConfirmada;
    t.modelo = d.modelo.left(2);
    t.tpFEnt = d.entrega;
    return t;
}

Gravacao GravaDados(int seq, const DadosTitulo &d, const QString &codSacado, const QString &seuNumero,
                    const std::function<bool(const QString &)> &pergunta)
{
    const QString chave = seuNumero.trimmed();
    if (chave.size() > 11)
        return {false, QStringLiteral("Não é permitida a gravação de títulos antigos.")};

    titulos::RepositorioTitulos repo;
    db::Transacao transacao(db::banco());
    const auto existente = repo.le(seq, chave);
    if (existente) {
        const QString impresso = QStringLiteral("O título já foi impresso/remetido. Não pode ser alterado.\r"
                                                "Verifique a posição do título em consulta títulos!");
        if (existente->quitado())
            return {false, QStringLiteral("O título já foi pago. Não será possível alterá-lo.")};
        if (existente->flagImp && existente->tpFEnt == titulos::kEntregaCedente)
            return {false, impresso};
        if (existente->flagImp && existente->flagRem)
            return {false, impresso};
        if (!existente->flagRem && existente->flagRet)
            return {false, QStringLiteral("O título está ABERTO. Não será possível alterá-lo.")};
        if (!pergunta(QStringLiteral("Título com mesmo Seu Número para este Cedente. Deseja alterá-lo?")))
            return {false, QString()};
    }
    const titulos::Titulo t = TituloDaJanela(seq, d, codSacado, chave);
    if (existente)
        repo.regrava(t);
    else
        repo.insere(t);
    const QString numero = d.numDoc.trimmed();
    if (d.tpSeuNum == 1 && d.modo == Modo::Individual && SoAlgarismos(numero) &&
        !titulos::GravaUltimoSeuNumero(seq, d.ultSeuNum, numero)) {
        // Another save moved the sequence since the window read it: the title is not
        // written either (the transaction is undone), and the user sees the new number.
        const auto atual = titulos::LeParametrosTitulo(seq);
        const QString ultimo = atual ? atual->ultSeuNum : QString();
        return {false, SeuNumeroAlterado(ultimo), ultimo};
    }
    transacao.commit();
    return {true, QString()};
}

// ============================================================================== runs

QString CodigoSacado(const DadosTitulo &d) { return d.sacado.left(15); }
QString CodigoGrupo(const DadosTitulo &d) { return d.sacado.left(15).trimmed(); }

QString SeuNumeroAlterado(const QString &atual)
{
    return QStringLiteral("O último Seu Número do cedente foi alterado enquanto a janela estava aberta: agora é %1.\r"
                          "Nenhum título foi gravado. Confira o Seu Número e grave novamente.")
        .arg(atual.trimmed());
}

QString MensagemFalha(const QString &seuNumero)
{
    return QStringLiteral("Houve erro ao gravar o título: %1!\rNenhum título foi gravado.").arg(seuNumero);
}

Execucao ExecutaIndividual(int seq, DadosTitulo &d, const Interacao &ui)
{
    Execucao e;
    const QString codigo = CodigoSacado(d);
    const Validacao v = ValidaTitulo(seq, d, d.numDoc, nullptr, ui);
    if (!v.ok()) {
        Mostra(ui, v);
        e.foco = v.foco;
        return e;
    }
    const Gravacao g = GravaDados(seq, d, codigo, d.numDoc, ui.pergunta);
    if (!g.ok) {
        if (g.ultSeuNumAtual) {
            // The window now knows the stored number: saving again (after a look
            // at the seu número) writes over it.
            d.ultSeuNum = *g.ultSeuNumAtual;
            e.foco = Campo::NumDoc;
        }
        if (!g.mensagem.isEmpty())
            ui.aviso(g.mensagem);
        return e;
    }
    ui.aviso(QStringLiteral("Título gravado com sucesso!"));
    e.ok = true;
    e.titulos = 1;
    return e;
}

Preparo PreparaGrupo(int seq, const DadosTitulo &d)
{
    Preparo p;
    if (EmBranco(d.numDoc)) {
        p.mensagem = QStringLiteral("O seu número deve ser preenchido.");
        p.foco = Campo::NumDoc;
        return p;
    }
    const QString grupo = CodigoGrupo(d);
    if (grupo.isEmpty()) {
        p.mensagem = QStringLiteral("Um grupo deve ser selecionado!");
        p.foco = Campo::PesqSacado;
        return p;
    }
    p.sacados = sacados::SacadosCompletosDoGrupo(seq, grupo);
    if (p.sacados.isEmpty()) {
        p.mensagem = QStringLiteral("Não existem sacados para este grupo!");
        return p;
    }
    const QString ultimo = d.numDoc.left(7) + Zeros(p.sacados.size() - 1, 4);
    if (ultimo.trimmed().size() > 11) {
        p.mensagem = SeuNumeroLongo(ultimo);
        p.foco = Campo::NumDoc;
        p.sacados.clear();
    }
    return p;
}

Preparo PreparaCarne(const DadosTitulo &d)
{
    Preparo p;
    if (d.modalidade == 1 && d.entrega != titulos::kEntregaEmail && d.entrega != titulos::kEntregaCedente) {
        p.mensagem = kRecusaCarneRegistrado;
        return p;
    }
    p.mensagem = RecusaParcelas(d, p.foco);
    return p;
}

Preparo PreparaCarneGrupo(int seq, const DadosTitulo &d)
{
    Preparo p;
    if (d.modalidade == 1 && d.entrega != titulos::kEntregaEmail && d.entrega != titulos::kEntregaCedente) {
        p.mensagem = kRecusaCarneRegistrado;
        return p;
    }
    const QString grupo = CodigoGrupo(d);
    if (grupo.isEmpty()) {
        p.mensagem = QStringLiteral("Grupo não informado");
        return p;
    }
    p.sacados = sacados::SacadosCompletosDoGrupo(seq, grupo);
    if (p.sacados.isEmpty()) {
        p.mensagem = QStringLiteral("Não existem sacados para este grupo!");
        return p;
    }
    p.mensagem = RecusaParcelas(d, p.foco);
    if (p.ok()) {
        const QString ultimo = d.numDoc.left(4) + u'G' + QString::number(p.sacados.size()) + u'/' +
                               Zeros(d.nParc.trimmed().toLongLong(), 3);
        if (ultimo.trimmed().size() > 11) {
            p.mensagem = SeuNumeroLongo(ultimo);
            p.foco = Campo::NumDoc;
        }
    }
    if (!p.ok())
        p.sacados.clear();
    return p;
}

Execucao ExecutaGrupo(int seq, DadosTitulo &d, const QList<sacados::Sacado> &sacados, const Interacao &ui)
{
    const Parada parada{d, ui};
    const bool protesto = d.protesto > 0;
    const QString base = d.numDoc.left(7);
    Execucao e;
    db::Transacao transacao(db::banco());
    for (const sacados::Sacado &s : sacados) {
        const QString seuNumero = base + Zeros(e.titulos, 4);
        try {
            const Validacao v = ValidaTitulo(seq, d, seuNumero, &s, ui);
            if (!v.ok()) {
                Mostra(ui, v); // this payer is skipped
                continue;
            }
            if (protesto) {
                e.revisao.append({s.nome, s.codigo, seuNumero, s.cpfCnpj, titulos::SemCpfCnpj(s.cpfCnpj)});
                ++e.titulos;
                continue;
            }
            const Gravacao g = GravaDados(seq, d, s.codigo, seuNumero, ui.pergunta);
            if (!g.ok) {
                if (!g.mensagem.isEmpty())
                    ui.aviso(g.mensagem);
                return parada.falha(d, seuNumero);
            }
        } catch (const Erro &erro) {
            ui.erro(erro);
            return parada.falha(d, seuNumero);
        }
        ++e.titulos;
    }
    e.ok = true;
    if (protesto)
        return e; // nothing is written until the review list is confirmed
    transacao.commit();
    ui.aviso(QStringLiteral("Foram gravados %1 titulos para este grupo!").arg(Zeros(e.titulos, 4)));
    return e;
}

Execucao ExecutaCarne(int seq, DadosTitulo &d, const Interacao &ui)
{
    const Parada parada{d, ui};
    const QString diaFixo = d.vencimento.left(2);
    const auto deslocamentos = Deslocamentos(d);
    const QString base = d.numDoc.left(7);
    const QString codigo = CodigoSacado(d);
    const qint64 parcelas = d.nParc.trimmed().toLongLong();
    bool rolou = false;
    int contador = 1;
    Execucao e;
    db::Transacao transacao(db::banco());
    for (qint64 i = 1; i <= parcelas; ++i) {
        const QString seuNumero = base + u'/' + Zeros(contador, 3);
        try {
            PassoNossoNumero(seq, d);
            d.prestacao = int(i);
            const Validacao v = ValidaTitulo(seq, d, seuNumero, nullptr, ui);
            if (!v.ok()) {
                Mostra(ui, v);
                if (i == 1) { // nothing written yet: an ordinary refusal
                    e.foco = v.foco;
                    return e;
                }
                return parada.falha(d, seuNumero, v.foco);
            }
            const Gravacao g = GravaDados(seq, d, codigo, seuNumero, ui.pergunta);
            if (!g.ok) {
                if (!g.mensagem.isEmpty())
                    ui.aviso(g.mensagem);
                return parada.falha(d, seuNumero);
            }
            ++contador;
            ProximaParcela(d, diaFixo, deslocamentos, rolou);
        } catch (const Erro &erro) {
            ui.erro(erro);
            return parada.falha(d, seuNumero);
        }
    }
    transacao.commit();
    e.ok = true;
    e.titulos = contador - 1;
    ui.aviso(QStringLiteral("Foram gerados %1 títulos para este carnê!").arg(e.titulos));
    return e;
}

Execucao ExecutaCarneGrupo(int seq, DadosTitulo &d, const QList<sacados::Sacado> &sacados, const Interacao &ui)
{
    const Parada parada{d, ui};
    const auto deslocamentos = Deslocamentos(d);
    DiasAbsolutos(d, deslocamentos);
    const QString diaFixo = d.vencimento.left(2);
    const QString numDoc = d.numDoc;
    const QString primeiro = d.vencimento;
    const QDate primeiraData = LeData(primeiro);
    const QString base = numDoc.left(4);
    const qint64 parcelas = d.nParc.trimmed().toLongLong();
    int ordinal = 0;
    Execucao e;
    db::Transacao transacao(db::banco());
    for (const sacados::Sacado &s : sacados) {
        d.numDoc = numDoc;
        d.vencimento = primeiro;
        AoMudarVencimento(d);
        const auto datas = DatasMoveis(d);
        if (primeiraData.isValid())
            for (size_t k = 0; k < datas.size(); ++k)
                if (LeData(*datas[k]).isValid())
                    *datas[k] = FormataData(primeiraData.addDays(deslocamentos[k]));
        ++ordinal;
        bool rolou = false;
        for (qint64 i = 1; i <= parcelas; ++i) {
            const QString seuNumero = base + u'G' + QString::number(ordinal) + u'/' + Zeros(i, 3);
            try {
                PassoNossoNumero(seq, d);
                d.prestacao = int(i);
                const Validacao v = ValidaTitulo(seq, d, seuNumero, &s, ui);
                if (!v.ok()) {
                    Mostra(ui, v);
                    if (e.titulos == 0 && ordinal == 1 && i == 1) {
                        e.foco = v.foco;
                        return e;
                    }
                    return parada.falha(d, seuNumero, v.foco);
                }
                const Gravacao g = GravaDados(seq, d, s.codigo, seuNumero, ui.pergunta);
                if (!g.ok) {
                    if (!g.mensagem.isEmpty())
                        ui.aviso(g.mensagem);
                    return parada.falha(d, seuNumero);
                }
                ++e.titulos;
                ProximaParcela(d, diaFixo, deslocamentos, rolou);
            } catch (const Erro &erro) {
                ui.erro(erro);
                return parada.falha(d, seuNumero);
            }
        }
    }
    transacao.commit();
    e.ok = true;
    ui.aviso(QStringLiteral("Foram gerados %1 títulos para esta solicitação.").arg(e.titulos));
    return e;
}

bool ConfirmaRevisaoGrupo(int seq, const DadosTitulo &d, const QList<titulos::LinhaRevisao> &linhas,
                          const Interacao &ui)
{
    int contador = 0;
    db::Transacao transacao(db::banco());
    for (const titulos::LinhaRevisao &l : linhas) {
        if (titulos::SemCpfCnpj(l.cpfCnpj))
            continue;
        ++contador;
        try {
            const Gravacao g = GravaDados(seq, d, l.codigo, l.seuNumero, ui.pergunta);
            if (!g.ok) {
                if (!g.mensagem.isEmpty())
                    ui.aviso(g.mensagem);
                ui.aviso(MensagemFalha(l.seuNumero));
                return false;
            }
        } catch (const Erro &erro) {
            ui.erro(erro);
            ui.aviso(MensagemFalha(l.seuNumero));
            return false;
        }
    }
    transacao.commit();
    ui.aviso(QStringLiteral("Foram gravados %1 titulos para este grupo!").arg(Zeros(contador, 4)));
    return true;
}

void PassoNossoNumero(int seq, DadosTitulo &d)
{
    // Not a number (the title's check refuses it), none given, or at the last one.
    QString n = NossoNumeroArmazenado(d.nossoNumero);
    if (n.size() != 15 || SoZeros(n))
        return;
    titulos::RepositorioTitulos repo;
    while (repo.nossoNumeroEmUso(seq, n) && n.toLongLong() < kMaiorNossoNumero)
        n = NossoNumeroArmazenado(QString::number(n.toLongLong() + 1));
    d.nossoNumero = n;
}

std::optional<QString> SeuNumeroDoSacado(int tpSeuNum, const QString &codSacado)
{
    if (tpSeuNum == 2)
        return codSacado;
    if (tpSeuNum == 3)
        return codSacado.left(10) + Hoje().toString(QStringLiteral("MM/yy"));
    return std::nullopt;
}

// ============================================================================== deletion

Exclusao PodeExcluir(int seq, const QString &seuNumero)
{
    const auto t = titulos::RepositorioTitulos().le(seq, seuNumero);
    if (!t)
        return Exclusao::NaoEncontrado;
    if (t->flagImp && (t->flagRem || t->flagRet) && !t->quitado())
        return Exclusao::NaoPermitida;
    return Exclusao::Permitida;
}

QString ExcluiTitulo(int seq, const QString &seuNumero)
{
    titulos::RepositorioTitulos().exclui(seq, seuNumero);
    return GravaAtividadesDepois(QStringLiteral("84"), {QStringLiteral("Exclusão de Título: ") + seuNumero},
                                 QStringLiteral("O título %1 foi excluído.").arg(seuNumero.trimmed()));
}

} // namespace praxo::cadtitulos

namespace praxo::titulos {
bool SemCpfCnpj(const QString &cpfCnpj) { return ValorNumerico(cpfCnpj) == 0; }
} // namespace praxo::titulos
