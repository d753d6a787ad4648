#include "titulos/CadTitulos.h"

#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sacados/CadSacado.h"
#include "titulos/DatasCarne.h"
#include "titulos/NossoNumero.h"

#include <QFile>
#include <QSaveFile>

namespace praxo::titulos {

using titulos::kDataVazia;

namespace {

constexpr double kErroSemRegistro = 3021; // no current record

// A date box with nothing typed.
bool DataVazia(const QString &t) { return !TemAlgarismo(t); }

titulos::DataDigitada LeDataDigitada(const QString &texto) { return {LeData(texto), DataVazia(texto)}; }

QString TextoDaData(const titulos::DataDigitada &data) { return data.vazia ? kDataVazia : FormataData(data.data); }

QString Zeros(qint64 n, int largura) { return QString::number(n).rightJustified(largura, u'0'); }

// The model number of a model item ("12-Condomínios" -> 12), 0 for none.
int NumeroModelo(const QString &item) { return item.left(2).toInt(); }

// The numeric value of a text as the boxes' numbers are read ("12x" -> 12).
qint64 Numero(const QString &t) { return static_cast<qint64>(ValorNumerico(t)); }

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

QString SeuNumeroLongo(const QString &seuNumero)
{
    return QStringLiteral("O seu número %1 passaria de 11 caracteres. Use uma base mais curta.").arg(seuNumero);
}

// A refusal of the checks before a run.
Preparo RecusaPreparo(const QString &mensagem, CampoTitulo campo = CampoTitulo::Nenhum)
{
    return Preparo::recusado(Recusa<CampoTitulo>{kRegraPreparo, mensagem, campo, Icone::Informacao, QString()});
}

// Checks of the carnê runs on their parcels and interval; nullopt when they pass.
std::optional<Preparo> RecusaParcelas(const DadosTitulo &d)
{
    if (!SoAlgarismos(d.nParc.trimmed()))
        return RecusaPreparo(QStringLiteral("Número de parcelas deve ser numérico!"));
    if (d.nParc.trimmed().toLongLong() < 2)
        return RecusaPreparo(QStringLiteral("Número de parcelas deve ser maior que 2!"));
    if (!d.diaFixo && Numero(d.intervalo) == 0)
        return RecusaPreparo(QStringLiteral("O intervalo deve ser preenchido."), CampoTitulo::Intervalo);
    return std::nullopt;
}

const QString kRecusaCarneRegistrado =
    QStringLiteral("Não é permitido carnê modalidade Registrada quando Emissão/Entrega = TALVO via Correio/Agência.");

} // namespace

// ============================================================================== defaults

Padroes CarregaPadroes(SeqCedente seq)
{
    Padroes p;
    p.localPgto = titulos::LocalPagamento();
    const auto cedente = titulos::LeCedenteTitulo(seq);
    if (!cedente)
        throw Erro(kErroSemRegistro, QStringLiteral("Cedente %1 não encontrado.").arg(seq.valor()));
    p.cedente = *cedente;
    const auto parametros = titulos::LeParametrosTitulo(seq);
    if (!parametros)
        throw Erro(kErroSemRegistro, QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
    p.parametros = *parametros;
    const titulos::ParametrosTitulo &par = p.parametros;
    if (par.tpSeuNum == 1)
        p.numDoc = QString::number(ValorNumerico(par.ultSeuNum) + 1).rightJustified(11, u'0');
    p.mensFicha = {par.mensFicha[0].trimmed(), par.mensFicha[1].trimmed()};
    p.percJuros = par.jurosBanco ? Percentual() : par.percJuros;
    p.diasProt = par.pzProt.value_or(5);
    const auto digito = CalculaModulo11(p.cedente.codigo);
    p.agCodCed =
        p.cedente.pv.left(4) + u'/' + p.cedente.codigo + u'-' + (digito ? QString::number(*digito) : QString());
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

Leitura LeFichaTitulo(const DadosTitulo &d)
{
    Leitura l;
    titulos::FichaTitulo &f = l.ficha;
    // What is read whatever the checks below say (a refused carnê still shows
    // its first parcel's dates and nosso número).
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

    auto recusa = [&l](int regra, const QString &mensagem, CampoTitulo campo) {
        l.recusa = Recusa<CampoTitulo>{regra, mensagem, campo, Icone::Informacao, QString()};
        return l;
    };
    // No control character (pasted) in a typed text.
    if (const auto r = RecusaTexto<CampoTitulo>(
            {{"Número do Documento", d.numDoc, CampoTitulo::NumDoc},
             {"Nosso Número", d.nossoNumero, CampoTitulo::NossoNumero},
             {"Responsável", d.avalista, CampoTitulo::Nenhum},
             {"Não receber após", d.dias, CampoTitulo::Dias},
             {"Nº Parc.", d.nParc, CampoTitulo::NParc},
             {"Intervalo", d.intervalo, CampoTitulo::Intervalo},
             {"Mensagens Recibo do Sacado (1ª linha)", d.mensRec[0], CampoTitulo::Mens1},
             {"Mensagens Recibo do Sacado (2ª linha)", d.mensRec[1], CampoTitulo::Mens2},
             {"Mensagens Recibo do Sacado (3ª linha)", d.mensRec[2], CampoTitulo::Mens3},
             {"Mensagens Recibo do Sacado (4ª linha)", d.mensRec[3], CampoTitulo::Mens4},
             {"Texto de responsabilidade do Cedente (1ª linha)", d.mensFicha[0], CampoTitulo::Mens5},
             {"Texto de responsabilidade do Cedente (2ª linha)", d.mensFicha[1], CampoTitulo::Mens6}}))
        return recusa(kRegraControleTitulo, r->first, r->second);

    // The amount boxes: blank is none, else an amount; one the bank receives
    // (all but the other additions) is not below zero.
    struct Quantia {
        const QString &texto;
        std::optional<Centavos> &valor;
        CampoTitulo campo;
        const char *rotulo; // nullptr: not sent to the bank
    };
    const Quantia quantias[] = {{d.valorDoc, f.valorDoc, CampoTitulo::ValDoc, "Valor do documento"},
                                {d.valorDesc[0], f.valorDesc[0], CampoTitulo::ValDesc1, "Desconto 1"},
                                {d.valorDesc[1], f.valorDesc[1], CampoTitulo::ValDesc2, "Desconto 2"},
                                {d.valorDesc[2], f.valorDesc[2], CampoTitulo::ValDesc3, "Desconto 3"},
                                {d.valorMulta, f.valorMulta, CampoTitulo::ValMulta, "Valor da multa"},
                                {d.juros, f.juros, CampoTitulo::Juros, "Juros"},
                                {d.abatimento, f.abatimento, CampoTitulo::Abatimento, "Abatimentos"},
                                {d.outros, f.outros, CampoTitulo::Nenhum, nullptr}};
    for (const Quantia &q : quantias) {
        if (EmBranco(q.texto))
            continue;
        q.valor = LeValorDigitado(q.texto);
        if (!q.valor)
            return recusa(kRegraLeituraTitulo, MsgValorIlegivel(q.texto), q.campo);
        if (q.rotulo)
            if (const auto m = RecusaValor(QString::fromUtf8(q.rotulo), *q.valor))
                return recusa(kRegraLeituraTitulo, *m, q.campo);
    }
    return l;
}

CaixasPreenchidas<CampoTitulo> CaixasDoTitulo(const DadosTitulo &d)
{
    using C = CampoTitulo;
    // A date box shows a date or nothing.
    const auto data = [](const QString &texto) { return LeData(texto).isValid() ? texto : QString(); };
    return {{C::NumDoc, d.numDoc},
            {C::NossoNumero, d.nossoNumero},
            {C::DtVcto, data(d.vencimento)},
            {C::ValDesc1, d.valorDesc[0]},
            {C::ValDesc2, d.valorDesc[1]},
            {C::ValDesc3, d.valorDesc[2]},
            {C::DtDesc1, data(d.dataDesc[0])},
            {C::DtDesc2, data(d.dataDesc[1])},
            {C::DtDesc3, data(d.dataDesc[2])},
            {C::ValMulta, d.valorMulta},
            {C::DtMulta, data(d.dataMulta)},
            {C::Juros, d.juros},
            {C::Abatimento, d.abatimento},
            {C::Dias, d.dias},
            {C::Mens1, d.mensRec[0]},
            {C::Mens2, d.mensRec[1]},
            {C::Mens3, d.mensRec[2]},
            {C::Mens4, d.mensRec[3]},
            {C::Mens5, d.mensFicha[0]},
            {C::Mens6, d.mensFicha[1]},
            {C::UltSeuNum, d.ultSeuNum},
            {C::DiasDesc1, QString::number(d.diasDesconto[0])},
            {C::DiasDesc2, QString::number(d.diasDesconto[1])},
            {C::DiasDesc3, QString::number(d.diasDesconto[2])}};
}

DadosTitulo DadosComFicha(DadosTitulo d, const titulos::FichaTitulo &lida, const titulos::FichaTitulo &completa)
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
    return d;
}

// ============================================================================== validation

namespace {

// The nossos números of a run that judges all its titles before it writes any:
// those it gave to the titles judged so far, and those of stored titles it
// writes over (free once it is done). A title judged later sees them as the
// base will hold them when its turn to be written comes.
struct NumerosDaExecucao {
    QSet<QString> dados;
    QSet<QString> liberados;

    void anota(const titulos::Titulo &t, const std::optional<titulos::Titulo> &existente)
    {
        dados.insert(t.nossoNumero);
        if (existente)
            liberados.insert(existente->nossoNumero);
    }
};

// What the rules need from the base for a title of payer `codSacado` (or
// `doGrupo`, the group's payer being judged).
titulos::FatosTitulo LeFatos(SeqCedente seq, const QString &codSacado, const titulos::FichaTitulo &f,
                             const QString &seuNumero, const sacados::Sacado *doGrupo, const NumerosDaExecucao &numeros)
{
    titulos::FatosTitulo fatos;
    fatos.hoje = Hoje();
    std::optional<sacados::Sacado> lido;
    if (!doGrupo)
        lido = sacados::LeSacado(seq, codSacado.trimmed());
    const sacados::Sacado *sacado = doGrupo ? doGrupo : (lido ? &*lido : nullptr);
    fatos.sacadoEncontrado = sacado != nullptr;
    if (sacado) {
        fatos.sacadoSemEmail = EmBranco(sacado->email);
        fatos.sacadoSemCpfCnpj = titulos::SemCpfCnpj(sacado->cpfCnpj);
        const auto armazenado = titulos::NossoNumeroAConsultar(f.nossoNumero);
        fatos.nossoNumeroEmUso =
            armazenado && !armazenado->isEmpty() &&
            (numeros.dados.contains(*armazenado) ||
             (!numeros.liberados.contains(*armazenado) &&
              titulos::RepositorioTitulos().nossoNumeroEmUso(seq, *armazenado, seuNumero.trimmed())));
    }
    return fatos;
}

// Judges a title read into typed values: what the rules need from the base,
// then the rules with the answers given so far.
titulos::DesfechoTitulo Julga(SeqCedente seq, const titulos::FichaTitulo &f, const QString &codSacado,
                              const QString &seuNumero, const sacados::Sacado *doGrupo, const Respostas &respostas,
                              const NumerosDaExecucao &numeros)
{
    return titulos::RegrasTitulo(f, LeFatos(seq, codSacado, f, seuNumero, doGrupo, numeros), respostas);
}

using Validacao = Desfecho<TituloValidado, CampoTitulo>;

// The save check's outcome of what the rules decided.
Validacao Validado(const titulos::DesfechoTitulo &desfecho)
{
    if (desfecho.veredito.pergunta)
        return Validacao::perguntando(*desfecho.veredito.pergunta);
    if (desfecho.veredito.recusa)
        return Validacao::recusado(*desfecho.veredito.recusa);
    // Discounts 2 and 3 do not reach pre-printed dot-matrix boletos.
    return Validacao::feito({desfecho.ficha, desfecho.avisaDescontos});
}

// The check on the window's fields `d`, which take what the rules completed
// (also when a later rule refused; not with a question).
Validacao Valida(SeqCedente seq, DadosTitulo &d, const QString &seuNumero, const sacados::Sacado *doGrupo,
                 const Respostas &respostas)
{
    const Leitura lida = LeFichaTitulo(d);
    if (lida.recusa)
        return Validacao::recusado(*lida.recusa);
    const titulos::DesfechoTitulo desfecho =
        Julga(seq, lida.ficha, CodigoSacado(d), seuNumero, doGrupo, respostas, NumerosDaExecucao());
    if (!desfecho.veredito.pergunta)
        d = DadosComFicha(d, lida.ficha, desfecho.ficha);
    return Validado(desfecho);
}

QString ArquivoAlerta() { return CaminhoPrograma(QStringLiteral("Alerta.dat")); }

} // namespace

Desfecho<TituloValidado, CampoTitulo> ValidaTitulo(SeqCedente seq, const DadosTitulo &d, const QString &seuNumero,
                                                   const sacados::Sacado *doGrupo, const Respostas &respostas)
{
    DadosTitulo campos = d;
    Validacao v = Valida(seq, campos, seuNumero, doGrupo, respostas);
    if (v.perguntas().isEmpty())
        v.preenche(CaixasDoTitulo(campos));
    return v;
}

bool AvisoDescontosLigado()
{
    QFile f(ArquivoAlerta());
    if (!f.open(QIODevice::ReadOnly))
        return true;
    bool ok = false;
    const qlonglong n = QString::fromLatin1(f.readLine()).trimmed().toLongLong(&ok);
    return !ok || n == 0;
}

void GravaAvisoDescontos(bool naoExibir)
{
    QSaveFile f(ArquivoAlerta());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(naoExibir ? "1\r\n" : "0\r\n");
    f.commit();
}

// ============================================================================== the writer

titulos::Titulo TituloDaFicha(SeqCedente seq, const titulos::FichaTitulo &f, const QString &codSacado,
                              const QString &seuNumero)
{
    std::optional<std::pair<bool, QString>> avalista;
    if (const auto aval = sacados::LeAvalista(seq, f.avalista))
        avalista = std::pair{aval->fisica, aval->cpfCnpj};
    return titulos::MontaTitulo(f, seq, codSacado, seuNumero, avalista);
}

namespace {

Recusa<CampoTitulo> RecusaGravacao(const QString &mensagem, CampoTitulo campo = CampoTitulo::Nenhum)
{
    return {kRegraGravacao, mensagem, campo, Icone::Informacao, QString()};
}

// What the writer decides on seu número `chave` (trimmed) and the title stored
// under it: go on and write, the refusal or the question.
Veredito<CampoTitulo> JulgaGravacao(const QString &chave, const std::optional<titulos::Titulo> &existente,
                                    const Respostas &respostas)
{
    const auto recusada = [](const QString &mensagem) { return Veredito<CampoTitulo>{RecusaGravacao(mensagem), {}}; };
    if (chave.size() > 11)
        return recusada(QStringLiteral("Não é permitida a gravação de títulos antigos."));
    if (!existente)
        return Veredito<CampoTitulo>::ok();
    const QString impresso = QStringLiteral("O título já foi impresso/remetido. Não pode ser alterado.\r"
                                            "Verifique a posição do título em consulta títulos!");
    if (existente->quitado())
        return recusada(QStringLiteral("O título já foi pago. Não será possível alterá-lo."));
    if (existente->flagImp && existente->tpFEnt == titulos::kEntregaCedente)
        return recusada(impresso);
    if (existente->flagImp && existente->flagRem)
        return recusada(impresso);
    if (!existente->flagRem && existente->flagRet)
        return recusada(QStringLiteral("O título está ABERTO. Não será possível alterá-lo."));
    return Veredito<CampoTitulo>::confirma(respostas, kRegraGravacao, kPerguntaAltera, CampoTitulo::Nenhum);
}

// The stored title of that seu número (none for one too long to be stored).
std::optional<titulos::Titulo> Existente(SeqCedente seq, const QString &chave)
{
    return chave.size() > 11 ? std::nullopt : titulos::RepositorioTitulos().le(seq, chave);
}

// Writes a judged title inside the caller's transaction, judged again on what
// the base holds now (another station may have changed it since): goes on when
// written, else why not.
Veredito<CampoTitulo> GravaJulgado(SeqCedente seq, const titulos::Titulo &t, const Respostas &respostas)
{
    titulos::RepositorioTitulos repo;
    const auto existente = repo.le(seq, t.seuNumero);
    if (auto v = JulgaGravacao(t.seuNumero, existente, respostas); !v.segue())
        return v;
    if (existente)
        repo.regrava(t);
    else
        repo.insere(t);
    return Veredito<CampoTitulo>::ok();
}

} // namespace

Desfecho<Feito, CampoTitulo> GravaDados(SeqCedente seq, const titulos::FichaTitulo &f,
                                        const SequenciaSeuNumero &sequencia, const QString &codSacado,
                                        const QString &seuNumero, const Respostas &respostas)
{
    using D = Desfecho<Feito, CampoTitulo>;
    const QString chave = seuNumero.trimmed();
    // Settled before the transaction opens: no question is asked while it is.
    if (auto v = JulgaGravacao(chave, Existente(seq, chave), respostas); !v.segue())
        return D::doVeredito(v);
    const titulos::Titulo t = TituloDaFicha(seq, f, codSacado, chave);
    dados::Transacao transacao(dados::base());
    if (auto v = GravaJulgado(seq, t, respostas); !v.segue())
        return D::doVeredito(v);
    const QString numero = f.numDoc.trimmed();
    if (sequencia.tpSeuNum == 1 && f.modo == Modo::Individual && SoAlgarismos(numero) &&
        !titulos::GravaUltimoSeuNumero(seq, sequencia.ultSeuNum, numero)) {
        // Another save moved the sequence since the window read it: the title is not
        // written either (the transaction is undone), and the user sees the new number.
        const auto atual = titulos::LeParametrosTitulo(seq);
        const QString ultimo = atual ? atual->ultSeuNum : QString();
        return D::recusado(RecusaGravacao(SeuNumeroAlterado(ultimo), CampoTitulo::NumDoc))
            .preenche({{CampoTitulo::UltSeuNum, ultimo}});
    }
    transacao.commit();
    return D::feito();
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

namespace {

// A run as it goes: the window's fields as the run leaves them and as they
// were (none for a run on a checked title), what it did and its notices, and
// the titles judged, written together at the end.
class Corrida {
public:
    explicit Corrida(const DadosTitulo &d) : d(d), m_original(d), m_daJanela(true) {}
    Corrida() = default;

    DadosTitulo d;
    TitulosGravados feito;

    void mostra(const QString &texto)
    {
        if (!texto.isEmpty())
            m_avisos.append(Aviso::informacao(texto));
    }
    void mostra(const Recusa<CampoTitulo> &r)
    {
        mostra(r.aviso);
        mostra(r.mensagem);
    }
    // A title passed the rules: the discount notice, when due.
    void passou(const TituloValidado &v)
    {
        if (v.avisaDescontos)
            m_avisos.append(Aviso{kAvisoDescontos, Icone::Informacao, kTipoAvisoDescontos});
    }
    // A question to ask: nothing was written and the fields stay as they were.
    ExecucaoTitulos pergunta(const QList<Pergunta<CampoTitulo>> &p)
    {
        return ExecucaoTitulos::perguntando(p, m_avisos);
    }
    // A refusal that ends the run before anything is written: its boxes, the
    // focus on its field; the fields keep what the rules completed.
    ExecucaoTitulos recusa(const Recusa<CampoTitulo> &r) { return fim(ExecucaoTitulos::recusado(r, m_avisos)); }
    // The stop of a run: nothing is written, the refusal's texts and the
    // message that names the title are notices, the focus goes to the
    // refusal's field, and the fields go back as they were.
    ExecucaoTitulos falha(const QString &seuNumero, const std::optional<Recusa<CampoTitulo>> &r = std::nullopt)
    {
        if (r)
            mostra(*r);
        mostra(MensagemFalha(seuNumero));
        d = m_original;
        return fim(ExecucaoTitulos::recusado(Recusa<CampoTitulo>{r ? r->regra : kRegraGravacao, QString(),
                                                                 r ? r->campo : CampoTitulo::Nenhum, Icone::Informacao,
                                                                 QString()},
                                             m_avisos));
    }
    ExecucaoTitulos erro(const Erro &erro, const QString &seuNumero)
    {
        m_avisos.append(AvisoDoErro(erro));
        return falha(seuNumero);
    }
    // The writer refused or asks.
    ExecucaoTitulos para(const Veredito<CampoTitulo> &v, const QString &seuNumero)
    {
        if (v.pergunta)
            return pergunta({*v.pergunta});
        return falha(seuNumero, *v.recusa);
    }
    // Done: what was written, and `mensagem` when there is one.
    ExecucaoTitulos conclui(const QString &mensagem = QString())
    {
        mostra(mensagem);
        return fim(ExecucaoTitulos::feito(feito, m_avisos));
    }

    // Judges the writing of title `f` (checked by the rules) for that payer and
    // seu número; nullopt when it is to be written (kept for escreve()).
    std::optional<ExecucaoTitulos> julga(SeqCedente seq, const titulos::FichaTitulo &f, const QString &codSacado,
                                         const QString &seuNumero, const Respostas &respostas)
    {
        const QString chave = seuNumero.trimmed();
        const auto existente = Existente(seq, chave);
        if (auto v = JulgaGravacao(chave, existente, respostas); !v.segue())
            return para(v, seuNumero);
        m_titulos.append(TituloDaFicha(seq, f, codSacado, chave));
        m_seusNumeros.append(seuNumero);
        numeros.anota(m_titulos.last(), existente);
        return std::nullopt;
    }
    qsizetype julgados() const { return m_titulos.size(); }

    // Writes the judged titles in one transaction; nullopt when they were written.
    std::optional<ExecucaoTitulos> escreve(SeqCedente seq, const Respostas &respostas)
    {
        qsizetype i = 0;
        try {
            dados::Transacao transacao(dados::base());
            for (; i < m_titulos.size(); ++i)
                if (auto v = GravaJulgado(seq, m_titulos[i], respostas); !v.segue())
                    return para(v, m_seusNumeros[i]);
            transacao.commit();
        } catch (const Erro &x) {
            // The title being written, or the last one when the commit failed.
            return erro(x, m_seusNumeros.value(std::min(i, m_seusNumeros.size() - 1)));
        }
        return std::nullopt;
    }

    NumerosDaExecucao numeros;

private:
    // The end of the run, with the window's fields as it leaves them.
    ExecucaoTitulos fim(ExecucaoTitulos e) const
    {
        if (m_daJanela)
            e.preenche(CaixasDoTitulo(d));
        return e;
    }

    DadosTitulo m_original;
    bool m_daJanela = false;
    QList<Aviso> m_avisos;
    QList<titulos::Titulo> m_titulos;
    QStringList m_seusNumeros;
};

} // namespace

ExecucaoTitulos ExecutaIndividual(SeqCedente seq, const DadosTitulo &d, const Respostas &respostas)
{
    Corrida c(d);
    const Validacao v = Valida(seq, c.d, d.numDoc, nullptr, respostas);
    if (!v.perguntas().isEmpty())
        return c.pergunta(v.perguntas());
    if (v.recusa())
        return c.recusa(*v.recusa());
    c.passou(*v.resultado());
    const auto g = GravaDados(seq, v.resultado()->ficha, d.sequencia(), CodigoSacado(d), d.numDoc, respostas);
    if (!g.perguntas().isEmpty())
        return c.pergunta(g.perguntas());
    if (g.recusa()) {
        // The window now knows the stored number: saving again (after a look
        // at the seu número) writes over it.
        for (const auto &[campo, texto] : g.padroes())
            if (campo == CampoTitulo::UltSeuNum)
                c.d.ultSeuNum = texto;
        return c.recusa(*g.recusa());
    }
    c.feito.titulos = 1;
    return c.conclui(QStringLiteral("Título gravado com sucesso!"));
}

Preparo PreparaGrupo(SeqCedente seq, const DadosTitulo &d)
{
    if (EmBranco(d.numDoc))
        return RecusaPreparo(QStringLiteral("O seu número deve ser preenchido."), CampoTitulo::NumDoc);
    const QString grupo = CodigoGrupo(d);
    if (grupo.isEmpty())
        return RecusaPreparo(QStringLiteral("Um grupo deve ser selecionado!"), CampoTitulo::PesqSacado);
    const QList<sacados::Sacado> sacados = sacados::SacadosCompletosDoGrupo(seq, grupo);
    if (sacados.isEmpty())
        return RecusaPreparo(QStringLiteral("Não existem sacados para este grupo!"));
    const QString ultimo = d.numDoc.left(7) + Zeros(sacados.size() - 1, 4);
    if (ultimo.trimmed().size() > 11)
        return RecusaPreparo(SeuNumeroLongo(ultimo), CampoTitulo::NumDoc);
    return Preparo::feito(sacados);
}

Preparo PreparaCarne(const DadosTitulo &d)
{
    if (d.modalidade == 1 && d.entrega != titulos::kEntregaEmail && d.entrega != titulos::kEntregaCedente)
        return RecusaPreparo(kRecusaCarneRegistrado);
    if (auto recusa = RecusaParcelas(d))
        return *recusa;
    return Preparo::feito();
}

Preparo PreparaCarneGrupo(SeqCedente seq, const DadosTitulo &d)
{
    if (d.modalidade == 1 && d.entrega != titulos::kEntregaEmail && d.entrega != titulos::kEntregaCedente)
        return RecusaPreparo(kRecusaCarneRegistrado);
    const QString grupo = CodigoGrupo(d);
    if (grupo.isEmpty())
        return RecusaPreparo(QStringLiteral("Grupo não informado"));
    const QList<sacados::Sacado> sacados = sacados::SacadosCompletosDoGrupo(seq, grupo);
    if (sacados.isEmpty())
        return RecusaPreparo(QStringLiteral("Não existem sacados para este grupo!"));
    if (auto recusa = RecusaParcelas(d))
        return *recusa;
    const QString ultimo =
        d.numDoc.left(4) + u'G' + QString::number(sacados.size()) + u'/' + Zeros(d.nParc.trimmed().toLongLong(), 3);
    if (ultimo.trimmed().size() > 11)
        return RecusaPreparo(SeuNumeroLongo(ultimo), CampoTitulo::NumDoc);
    return Preparo::feito(sacados);
}

namespace {

// The long runs' opening question; nullopt once it was answered Yes.
std::optional<ExecucaoTitulos> PerguntaDemora(const Respostas &respostas)
{
    const auto v = Veredito<CampoTitulo>::confirma(respostas, 0, kPerguntaDemora, CampoTitulo::Nenhum);
    if (v.segue())
        return std::nullopt;
    return ExecucaoTitulos::doVeredito(v);
}

} // namespace

ExecucaoTitulos ExecutaGrupo(SeqCedente seq, const DadosTitulo &d, const QList<sacados::Sacado> &sacados,
                             const Respostas &respostas)
{
    if (auto pergunta = PerguntaDemora(respostas))
        return *pergunta;
    Corrida c(d);
    const bool protesto = d.protesto > 0;
    const QString base = d.numDoc.left(7);
    // The window's fields read once; each payer's title is judged as the rules
    // left it for the payer before, and the window shows it as they left it.
    const Leitura lida = LeFichaTitulo(d);
    titulos::FichaTitulo titulo = lida.ficha;
    const auto mostraNaJanela = [&] { c.d = DadosComFicha(c.d, lida.ficha, titulo); };
    for (const sacados::Sacado &s : sacados) {
        const QString seuNumero = base + Zeros(c.feito.titulos, 4);
        try {
            Validacao v = lida.recusa ? Validacao::recusado(*lida.recusa) : Validacao::feito();
            if (!lida.recusa) {
                const titulos::DesfechoTitulo desfecho =
                    Julga(seq, titulo, QString(), seuNumero, &s, respostas, c.numeros);
                if (!desfecho.veredito.pergunta)
                    titulo = desfecho.ficha;
                v = Validado(desfecho);
            }
            if (!v.perguntas().isEmpty())
                return c.pergunta(v.perguntas());
            if (const auto *recusa = v.recusa()) {
                // A question answered No holds for every payer: the save stops there.
                if (recusa->mensagem.isEmpty()) {
                    mostraNaJanela();
                    return c.recusa(*recusa);
                }
                c.mostra(*recusa); // this payer is skipped
                continue;
            }
            const TituloValidado &validado = *v.resultado();
            c.passou(validado);
            if (protesto) {
                c.feito.revisao.append({s.nome, s.codigo, seuNumero, s.cpfCnpj, titulos::SemCpfCnpj(s.cpfCnpj)});
                c.feito.aRever = validado.ficha;
                // The payers after this one see its nosso número taken, as in
                // the run without review.
                const QString chave = seuNumero.trimmed();
                c.numeros.anota(TituloDaFicha(seq, validado.ficha, s.codigo, chave), Existente(seq, chave));
            } else if (auto parou = c.julga(seq, validado.ficha, s.codigo, seuNumero, respostas))
                return *parou;
        } catch (const Erro &erro) {
            return c.erro(erro, seuNumero);
        }
        ++c.feito.titulos;
    }
    mostraNaJanela();
    if (protesto)
        return c.conclui(); // nothing is written until the review list is confirmed
    if (auto parou = c.escreve(seq, respostas))
        return *parou;
    return c.conclui(QStringLiteral("Foram gravados %1 titulos para este grupo!").arg(Zeros(c.feito.titulos, 4)));
}

namespace {

// The parcels of a carnê run, computed on typed values from the window's
// fields read once, judged one after the other, then written together.
class ParcelasDoCarne {
    const Leitura m_lida; // the window's fields, read once

public:
    ParcelasDoCarne(SeqCedente seq, const DadosTitulo &d, const Respostas &respostas)
        : m_lida(LeFichaTitulo(d)), parcela(m_lida.ficha), serie(Serie(d, parcela)), m_seq(seq), m_respostas(respostas),
          m_corrida(d)
    {
    }

    titulos::FichaTitulo parcela; // the parcel to judge
    const titulos::SerieCarne serie;

    // Parcel `i` under that seu número, of payer `codigo` (`doGrupo`: the group's
    // payer); `primeira`: the run's first parcel, whose refusal is an ordinary
    // one. nullopt when it is to be written.
    std::optional<ExecucaoTitulos> julga(qint64 i, const QString &seuNumero, const QString &codigo,
                                         const sacados::Sacado *doGrupo, bool primeira, bool &rolou)
    {
        Corrida &c = m_corrida;
        try {
            parcela.nossoNumero = PassoNossoNumero(m_seq, parcela.nossoNumero, c.numeros.dados, c.numeros.liberados);
            parcela.prestacao = int(i);
            if (m_lida.recusa)
                return recusa(*m_lida.recusa, primeira, seuNumero, parcela);
            const titulos::DesfechoTitulo desfecho =
                Julga(m_seq, parcela, codigo, seuNumero, doGrupo, m_respostas, c.numeros);
            const Validacao v = Validado(desfecho);
            if (!v.perguntas().isEmpty())
                return c.pergunta(v.perguntas());
            if (v.recusa())
                return recusa(*v.recusa(), primeira, seuNumero, desfecho.ficha);
            c.passou(*v.resultado());
            if (auto parou = c.julga(m_seq, v.resultado()->ficha, codigo, seuNumero, m_respostas))
                return parou;
            parcela = v.resultado()->ficha;
            titulos::ProximaParcela(parcela, serie, rolou);
        } catch (const Erro &erro) {
            return c.erro(erro, seuNumero);
        }
        return std::nullopt;
    }

    // Writes the parcels judged; done, with `mensagem` (%1: how many).
    ExecucaoTitulos conclui(const QString &mensagem)
    {
        Corrida &c = m_corrida;
        if (auto parou = c.escreve(m_seq, m_respostas))
            return *parou;
        c.feito.titulos = int(c.julgados());
        return c.conclui(mensagem.arg(c.feito.titulos));
    }

private:
    // A refused parcel: the first one's refusal is an ordinary one, and the
    // window's fields show that parcel as the rules left it (`completa`): its
    // nosso número and dates as the run gave them, then what the rules
    // completed. A later one stops the run.
    ExecucaoTitulos recusa(const Recusa<CampoTitulo> &r, bool primeira, const QString &seuNumero,
                           const titulos::FichaTitulo &completa)
    {
        if (!primeira)
            return m_corrida.falha(seuNumero, r);
        DadosTitulo &d = m_corrida.d;
        d = DadosComFicha(d, m_lida.ficha, parcela);
        d.diasDesconto = parcela.diasDesconto;
        d.prestacao = parcela.prestacao;
        d = DadosComFicha(d, parcela, completa);
        return m_corrida.recusa(r);
    }

    SeqCedente m_seq;
    const Respostas &m_respostas;
    Corrida m_corrida;
};

} // namespace

ExecucaoTitulos ExecutaCarne(SeqCedente seq, const DadosTitulo &d, const Respostas &respostas)
{
    if (auto pergunta = PerguntaDemora(respostas))
        return *pergunta;
    ParcelasDoCarne carne(seq, d, respostas);
    const QString base = d.numDoc.left(7);
    const QString codigo = CodigoSacado(d);
    const qint64 parcelas = d.nParc.trimmed().toLongLong();
    bool rolou = false;
    for (qint64 i = 1; i <= parcelas; ++i)
        if (auto parou = carne.julga(i, base + u'/' + Zeros(i, 3), codigo, nullptr, i == 1, rolou))
            return *parou;
    return carne.conclui(QStringLiteral("Foram gerados %1 títulos para este carnê!"));
}

ExecucaoTitulos ExecutaCarneGrupo(SeqCedente seq, const DadosTitulo &d, const QList<sacados::Sacado> &sacados,
                                  const Respostas &respostas)
{
    if (auto pergunta = PerguntaDemora(respostas))
        return *pergunta;
    ParcelasDoCarne carne(seq, d, respostas);
    carne.parcela.diasDesconto = titulos::DiasDeDesconto(carne.serie.deslocamentos);
    const titulos::DataDigitada primeiro = carne.parcela.vencimento;
    const QString base = d.numDoc.left(4);
    const qint64 parcelas = d.nParc.trimmed().toLongLong();
    int ordinal = 0;
    for (const sacados::Sacado &s : sacados) {
        // Every payer starts again from the first due date.
        titulos::MoveParaVencimento(carne.parcela, primeiro, carne.serie.deslocamentos);
        ++ordinal;
        bool rolou = false;
        for (qint64 i = 1; i <= parcelas; ++i) {
            const QString seuNumero = base + u'G' + QString::number(ordinal) + u'/' + Zeros(i, 3);
            if (auto parou = carne.julga(i, seuNumero, s.codigo, &s, ordinal == 1 && i == 1, rolou))
                return *parou;
        }
    }
    return carne.conclui(QStringLiteral("Foram gerados %1 títulos para esta solicitação."));
}

ExecucaoTitulos ConfirmaRevisaoGrupo(SeqCedente seq, const titulos::FichaTitulo &f,
                                     const QList<titulos::LinhaRevisao> &linhas, const Respostas &respostas)
{
    Corrida c;
    for (const titulos::LinhaRevisao &l : linhas) {
        if (titulos::SemCpfCnpj(l.cpfCnpj))
            continue;
        try {
            if (auto parou = c.julga(seq, f, l.codigo, l.seuNumero, respostas))
                return *parou;
        } catch (const Erro &erro) {
            return c.erro(erro, l.seuNumero);
        }
    }
    if (auto parou = c.escreve(seq, respostas))
        return *parou;
    c.feito.titulos = int(c.julgados());
    return c.conclui(QStringLiteral("Foram gravados %1 titulos para este grupo!").arg(Zeros(c.feito.titulos, 4)));
}

QString PassoNossoNumero(SeqCedente seq, const QString &nossoNumero, const QSet<QString> &daExecucao,
                         const QSet<QString> &liberados)
{
    // Not a number (the title's check refuses it), none given, or at the last one.
    QString n = NossoNumeroArmazenado(nossoNumero);
    if (n.size() != 15 || SoZeros(n))
        return nossoNumero;
    titulos::RepositorioTitulos repo;
    const auto emUso = [&](const QString &numero) {
        return daExecucao.contains(numero) || (!liberados.contains(numero) && repo.nossoNumeroEmUso(seq, numero));
    };
    while (emUso(n) && n.toLongLong() < kMaiorNossoNumero)
        n = NossoNumeroArmazenado(QString::number(n.toLongLong() + 1));
    return n;
}

std::optional<QString> SeuNumeroDoSacado(int tpSeuNum, const QString &codSacado, const QDate &hoje)
{
    if (tpSeuNum == 2)
        return codSacado;
    if (tpSeuNum == 3)
        return codSacado.left(10) + hoje.toString(QStringLiteral("MM/yy"));
    return std::nullopt;
}

// ============================================================================== deletion

Desfecho<Feito, CampoTitulo> ExcluiCadastroTitulo(SeqCedente seq, const QString &seuNumero, const Respostas &respostas)
{
    using D = Desfecho<Feito, CampoTitulo>;
    const auto recusada = [](const QString &mensagem) {
        return D::recusado(mensagem, CampoTitulo::Nenhum, Icone::Informacao);
    };
    try {
        titulos::RepositorioTitulos repo;
        const auto t = repo.le(seq, seuNumero);
        if (!t)
            return recusada(QStringLiteral("Título não encontrado na base de dados!"));
        if (t->flagImp && (t->flagRem || t->flagRet) && !t->quitado())
            return recusada(QStringLiteral("Exclusão não permitida para títulos em ABERTO ou REMETIDO."));
        const auto sim = Veredito<CampoTitulo>::confirma(
            respostas, 0, QStringLiteral("Confirma exclusão do título selecionado?"), CampoTitulo::Nenhum);
        if (!sim.segue())
            return D::doVeredito(sim);
        repo.exclui(seq, seuNumero);
    } catch (const Erro &e) {
        if (MensagemPropria(e.numero(), e.descricao()))
            return D::recusado(e.descricao(), CampoTitulo::Nenhum, Icone::Exclamacao);
        return D::recusado(QStringLiteral("O sistema apresentou uma condição inesperada!\rErro: %1 - %2\r"
                                          "Caso o sistema continue apresentando esta situação\r"
                                          "entre em contato com a área de suporte do sistema.")
                               .arg(NumeroErro(e.numero()), e.descricao()),
                           CampoTitulo::Nenhum, Icone::Critico);
    }
    D d = D::feito({}, {Aviso::informacao(QStringLiteral("Título excluído com sucesso."))});
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("84"), {QStringLiteral("Exclusão de Título: ") + seuNumero},
                                         QStringLiteral("O título %1 foi excluído.").arg(seuNumero.trimmed()));
        !aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
    return d;
}

} // namespace praxo::titulos

namespace praxo::titulos {
bool SemCpfCnpj(const QString &cpfCnpj) { return ValorNumerico(cpfCnpj) == 0; }
} // namespace praxo::titulos
