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

// A date box with nothing typed.
bool DataVazia(const QString &t) { return !TemAlgarismo(t); }

titulos::DataDigitada LeDataDigitada(const QString &texto) { return {LeData(texto), DataVazia(texto)}; }

QString TextoDaData(const titulos::DataDigitada &data) { return data.vazia ? kDataVazia : FormataData(data.data); }

QString Zeros(qint64 n, int largura) { return QString::number(n).rightJustified(largura, u'0'); }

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

// The dates of a carnê parcel as the window holds them, as typed values.
titulos::FichaTitulo DatasDaParcela(const DadosTitulo &d)
{
    titulos::FichaTitulo f;
    f.vencimento = LeDataDigitada(d.vencimento);
    for (size_t i = 0; i < 3; ++i)
        f.dataDesc[i] = LeDataDigitada(d.dataDesc[i]);
    f.dataMulta = LeDataDigitada(d.dataMulta);
    f.diasDesconto = d.diasDesconto;
    f.diasMulta = d.diasMulta;
    return f;
}

// The dates of a carnê run's parcel: computed on `datas` (what the window
// holds) and written into the window's boxes, only those that changed.
struct DatasDaExecucao {
    titulos::FichaTitulo datas;

    void muda(DadosTitulo &d, const titulos::FichaTitulo &depois)
    {
        auto data = [](QString &texto, const titulos::DataDigitada &a, const titulos::DataDigitada &b) {
            if (b != a)
                texto = TextoDaData(b);
        };
        data(d.vencimento, datas.vencimento, depois.vencimento);
        for (size_t i = 0; i < 3; ++i)
            data(d.dataDesc[i], datas.dataDesc[i], depois.dataDesc[i]);
        data(d.dataMulta, datas.dataMulta, depois.dataMulta);
        d.diasDesconto = depois.diasDesconto;
        datas = depois;
    }
    // The parcel after the one the rules passed (`validada`: as they completed it).
    void proxima(DadosTitulo &d, const titulos::FichaTitulo &validada, const titulos::SerieCarne &serie,
                 bool &rolou)
    {
        datas = validada;
        titulos::FichaTitulo f = validada;
        titulos::ProximaParcela(f, serie, rolou);
        muda(d, f);
    }
};

// How the parcels of a carnê follow each other, from its first parcel.
titulos::SerieCarne Serie(const DadosTitulo &d, const titulos::FichaTitulo &primeira)
{
    titulos::SerieCarne s;
    s.diaFixo = d.diaFixo;
    s.dia = primeira.vencimento.data.day();
    s.proximo = d.proximoDia;
    s.intervalo = Numero(d.intervalo);
    s.deslocamentos = titulos::Deslocamentos(primeira);
    return s;
}

void Mostra(const Interacao &ui, const Recusa<Campo> &r)
{
    if (!r.aviso.isEmpty())
        ui.aviso(r.aviso);
    if (!r.mensagem.isEmpty())
        ui.aviso(r.mensagem);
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

// A refusal of the checks before a run.
std::optional<Recusa<Campo>> RecusaPreparo(const QString &mensagem, Campo campo = Campo::Nenhum)
{
    return Recusa<Campo>{kRegraPreparo, mensagem, campo, Icone::Informacao, QString()};
}

// Checks of the carnê runs on their parcels and interval.
std::optional<Recusa<Campo>> RecusaParcelas(const DadosTitulo &d)
{
    if (!SoAlgarismos(d.nParc.trimmed()))
        return RecusaPreparo(QStringLiteral("Número de parcelas deve ser numérico!"));
    if (d.nParc.trimmed().toLongLong() < 2)
        return RecusaPreparo(QStringLiteral("Número de parcelas deve ser maior que 2!"));
    if (!d.diaFixo && Numero(d.intervalo) == 0)
        return RecusaPreparo(QStringLiteral("O intervalo deve ser preenchido."), Campo::Intervalo);
    return std::nullopt;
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
    const titulos::DatasMoveis m = titulos::DatasDoVencimento(vcto, d.diasDesconto, d.diasMulta);
    for (size_t i = 0; i < 3; ++i)
        d.dataDesc[i] = TextoDaData(m.desconto[i]);
    d.dataMulta = TextoDaData(m.multa);
}

// ============================================================================== reading

Leitura LeFicha(const DadosTitulo &d)
{
    Leitura l;
    auto recusa = [&l](int regra, const QString &mensagem, Campo campo) {
        l.recusa = Recusa<Campo>{regra, mensagem, campo, Icone::Exclamacao, QString()};
        return l;
    };
    // No control character (pasted) in a typed text.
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

    // The amount boxes: blank is none, else an amount.
    struct Quantia {
        const QString &texto;
        std::optional<Centavos> &valor;
        Campo campo;
    };
    titulos::FichaTitulo &f = l.ficha;
    const Quantia quantias[] = {{d.valorDoc, f.valorDoc, Campo::ValDoc},
                                {d.valorDesc[0], f.valorDesc[0], Campo::ValDesc1},
                                {d.valorDesc[1], f.valorDesc[1], Campo::ValDesc2},
                                {d.valorDesc[2], f.valorDesc[2], Campo::ValDesc3},
                                {d.valorMulta, f.valorMulta, Campo::ValMulta},
                                {d.juros, f.juros, Campo::Juros},
                                {d.abatimento, f.abatimento, Campo::Abatimento},
                                {d.outros, f.outros, Campo::Nenhum}};
    for (const Quantia &q : quantias) {
        if (EmBranco(q.texto))
            continue;
        q.valor = LeValorDigitado(q.texto);
        if (!q.valor)
            return recusa(kRegraLeitura, QStringLiteral("Valor inválido: \"%1\".").arg(q.texto), q.campo);
    }

    f.modo = d.modo;
    f.avalista = d.avalista;
    f.numDoc = d.numDoc;
    f.nossoNumero = d.nossoNumero;
    f.dataDoc = LeDataDigitada(d.dataDoc);
    f.dataProc = LeDataDigitada(d.dataProc);
    f.vencimento = LeDataDigitada(d.vencimento);
    f.aVista = d.aVista;
    f.cApres = d.cApres;
    f.especie = d.especie.left(2);
    f.aceite = d.aceite;
    f.modalidade = d.modalidade == 0   ? titulos::Modalidade::SemRegistro
                   : d.modalidade == 1 ? titulos::Modalidade::Registrada
                                       : titulos::Modalidade::Nenhuma;
    f.entrega = d.entrega;
    f.protesto = d.protesto == 0   ? titulos::Instrucao::Devolucao
                 : d.protesto == 1 ? titulos::Instrucao::Protesto
                                   : titulos::Instrucao::Nenhuma;
    f.dias = Numero(d.dias);
    f.modelo = NumeroModelo(d.modelo);
    for (size_t i = 0; i < 3; ++i)
        f.dataDesc[i] = LeDataDigitada(d.dataDesc[i]);
    f.dataMulta = LeDataDigitada(d.dataMulta);
    f.mensRec = d.mensRec;
    f.mensFicha = d.mensFicha;
    f.nParc = int(Numero(d.nParc));
    f.diasDesconto = d.diasDesconto;
    f.diasMulta = d.diasMulta;
    f.prestacao = d.prestacao;
    return l;
}

void EscreveFicha(DadosTitulo &d, const titulos::FichaTitulo &lida, const titulos::FichaTitulo &completa)
{
    auto data = [](QString &texto, const titulos::DataDigitada &antes, const titulos::DataDigitada &depois) {
        if (depois != antes)
            texto = TextoDaData(depois);
    };
    auto quantia = [](QString &texto, const std::optional<Centavos> &antes, const std::optional<Centavos> &depois) {
        if (depois != antes)
            texto = depois ? FormataValor(*depois) : QString();
    };
    if (completa.nossoNumero != lida.nossoNumero)
        d.nossoNumero = completa.nossoNumero;
    data(d.vencimento, lida.vencimento, completa.vencimento);
    for (size_t i = 0; i < 3; ++i) {
        data(d.dataDesc[i], lida.dataDesc[i], completa.dataDesc[i]);
        quantia(d.valorDesc[i], lida.valorDesc[i], completa.valorDesc[i]);
    }
    data(d.dataMulta, lida.dataMulta, completa.dataMulta);
    quantia(d.valorMulta, lida.valorMulta, completa.valorMulta);
    quantia(d.juros, lida.juros, completa.juros);
    quantia(d.abatimento, lida.abatimento, completa.abatimento);
    if (completa.dias != lida.dias)
        d.dias = QString::number(completa.dias);
    d.mensRec = completa.mensRec;
    d.mensFicha = completa.mensFicha;
}

// ============================================================================== validation

namespace {

// What the rules need from the base for this title.
titulos::FatosTitulo LeFatos(int seq, const DadosTitulo &d, const titulos::FichaTitulo &f, const QString &seuNumero,
                             const sacados::Sacado *doGrupo)
{
    titulos::FatosTitulo fatos;
    fatos.hoje = Hoje();
    std::optional<sacados::Sacado> lido;
    if (!doGrupo)
        lido = sacados::LeSacado(seq, CodigoSacado(d).trimmed());
    const sacados::Sacado *sacado = doGrupo ? doGrupo : (lido ? &*lido : nullptr);
    fatos.sacadoEncontrado = sacado != nullptr;
    if (sacado) {
        fatos.sacadoSemEmail = EmBranco(sacado->email);
        fatos.sacadoSemCpfCnpj = titulos::SemCpfCnpj(sacado->cpfCnpj);
        const auto armazenado = titulos::NossoNumeroAConsultar(f.nossoNumero);
        fatos.nossoNumeroEmUso = armazenado && !armazenado->isEmpty() &&
                                 titulos::RepositorioTitulos().nossoNumeroEmUso(seq, *armazenado, seuNumero.trimmed());
    }
    return fatos;
}

} // namespace

Validacao ValidaTitulo(int seq, DadosTitulo &d, const QString &seuNumero, const sacados::Sacado *doGrupo,
                       const Interacao &ui)
{
    const Leitura lida = LeFicha(d);
    if (lida.recusa)
        return {lida.recusa, {}};
    const titulos::FatosTitulo fatos = LeFatos(seq, d, lida.ficha, seuNumero, doGrupo);
    Respostas respostas;
    titulos::DesfechoTitulo desfecho;
    for (;;) {
        desfecho = titulos::RegrasTitulo(lida.ficha, fatos, respostas);
        if (!desfecho.veredito.pergunta)
            break;
        respostas.responde(*desfecho.veredito.pergunta, ui.pergunta(desfecho.veredito.pergunta->texto));
    }
    EscreveFicha(d, lida.ficha, desfecho.ficha);
    if (desfecho.veredito.recusa)
        return {desfecho.veredito.recusa, {}};
    // Discounts 2 and 3 do not reach pre-printed dot-matrix boletos: say so
    // until the user asks not to see it again.
    if (desfecho.avisaDescontos && !AlertaDesligado())
        GravaAlerta(ui.alerta(kAvisoDescontos));
    Validacao v;
    v.ficha = desfecho.ficha;
    return v;
}

// ============================================================================== the writer

titulos::Titulo TituloDaJanela(int seq, const DadosTitulo &d, const QString &codSacado, const QString &seuNumero)
{
    const Leitura l = LeFicha(d);
    if (l.recusa)
        throw Erro(kTipoIncompativel, l.recusa->mensagem);
    std::optional<std::pair<bool, QString>> avalista;
    if (const auto aval = sacados::LeAvalista(seq, d.avalista))
        avalista = std::pair{aval->fisica, aval->cpfCnpj};
    return titulos::MontaTitulo(l.ficha, seq, codSacado, seuNumero, avalista);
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
        Mostra(ui, *v.recusa);
        e.foco = v.recusa->campo;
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
        p.recusa = RecusaPreparo(QStringLiteral("O seu número deve ser preenchido."), Campo::NumDoc);
        return p;
    }
    const QString grupo = CodigoGrupo(d);
    if (grupo.isEmpty()) {
        p.recusa = RecusaPreparo(QStringLiteral("Um grupo deve ser selecionado!"), Campo::PesqSacado);
        return p;
    }
    p.sacados = sacados::SacadosCompletosDoGrupo(seq, grupo);
    if (p.sacados.isEmpty()) {
        p.recusa = RecusaPreparo(QStringLiteral("Não existem sacados para este grupo!"));
        return p;
    }
    const QString ultimo = d.numDoc.left(7) + Zeros(p.sacados.size() - 1, 4);
    if (ultimo.trimmed().size() > 11) {
        p.recusa = RecusaPreparo(SeuNumeroLongo(ultimo), Campo::NumDoc);
        p.sacados.clear();
    }
    return p;
}

Preparo PreparaCarne(const DadosTitulo &d)
{
    Preparo p;
    if (d.modalidade == 1 && d.entrega != titulos::kEntregaEmail && d.entrega != titulos::kEntregaCedente) {
        p.recusa = RecusaPreparo(kRecusaCarneRegistrado);
        return p;
    }
    p.recusa = RecusaParcelas(d);
    return p;
}

Preparo PreparaCarneGrupo(int seq, const DadosTitulo &d)
{
    Preparo p;
    if (d.modalidade == 1 && d.entrega != titulos::kEntregaEmail && d.entrega != titulos::kEntregaCedente) {
        p.recusa = RecusaPreparo(kRecusaCarneRegistrado);
        return p;
    }
    const QString grupo = CodigoGrupo(d);
    if (grupo.isEmpty()) {
        p.recusa = RecusaPreparo(QStringLiteral("Grupo não informado"));
        return p;
    }
    p.sacados = sacados::SacadosCompletosDoGrupo(seq, grupo);
    if (p.sacados.isEmpty()) {
        p.recusa = RecusaPreparo(QStringLiteral("Não existem sacados para este grupo!"));
        return p;
    }
    p.recusa = RecusaParcelas(d);
    if (p.ok()) {
        const QString ultimo = d.numDoc.left(4) + u'G' + QString::number(p.sacados.size()) + u'/' +
                               Zeros(d.nParc.trimmed().toLongLong(), 3);
        if (ultimo.trimmed().size() > 11)
            p.recusa = RecusaPreparo(SeuNumeroLongo(ultimo), Campo::NumDoc);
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
                Mostra(ui, *v.recusa); // this payer is skipped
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
    DatasDaExecucao parcela{DatasDaParcela(d)};
    const titulos::SerieCarne serie = Serie(d, parcela.datas);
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
                Mostra(ui, *v.recusa);
                if (i == 1) { // nothing written yet: an ordinary refusal
                    e.foco = v.recusa->campo;
                    return e;
                }
                return parada.falha(d, seuNumero, v.recusa->campo);
            }
            const Gravacao g = GravaDados(seq, d, codigo, seuNumero, ui.pergunta);
            if (!g.ok) {
                if (!g.mensagem.isEmpty())
                    ui.aviso(g.mensagem);
                return parada.falha(d, seuNumero);
            }
            ++contador;
            parcela.proxima(d, v.ficha, serie, rolou);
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
    DatasDaExecucao parcela{DatasDaParcela(d)};
    const titulos::SerieCarne serie = Serie(d, parcela.datas);
    d.diasDesconto = titulos::DiasDeDesconto(serie.deslocamentos);
    parcela.datas.diasDesconto = d.diasDesconto;
    const QString numDoc = d.numDoc;
    const titulos::DataDigitada primeiro = parcela.datas.vencimento;
    const QString base = numDoc.left(4);
    const qint64 parcelas = d.nParc.trimmed().toLongLong();
    int ordinal = 0;
    Execucao e;
    db::Transacao transacao(db::banco());
    for (const sacados::Sacado &s : sacados) {
        d.numDoc = numDoc;
        titulos::FichaTitulo f = parcela.datas;
        titulos::MoveParaVencimento(f, primeiro, serie.deslocamentos);
        parcela.muda(d, f);
        ++ordinal;
        bool rolou = false;
        for (qint64 i = 1; i <= parcelas; ++i) {
            const QString seuNumero = base + u'G' + QString::number(ordinal) + u'/' + Zeros(i, 3);
            try {
                PassoNossoNumero(seq, d);
                d.prestacao = int(i);
                const Validacao v = ValidaTitulo(seq, d, seuNumero, &s, ui);
                if (!v.ok()) {
                    Mostra(ui, *v.recusa);
                    if (e.titulos == 0 && ordinal == 1 && i == 1) {
                        e.foco = v.recusa->campo;
                        return e;
                    }
                    return parada.falha(d, seuNumero, v.recusa->campo);
                }
                const Gravacao g = GravaDados(seq, d, s.codigo, seuNumero, ui.pergunta);
                if (!g.ok) {
                    if (!g.mensagem.isEmpty())
                        ui.aviso(g.mensagem);
                    return parada.falha(d, seuNumero);
                }
                ++e.titulos;
                parcela.proxima(d, v.ficha, serie, rolou);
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
