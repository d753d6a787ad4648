/*
 * Applies each T/U segment pair of a return file to the titles of one cedente. aplica finds the
 * title by nosso número, then by seu número, builds the T and U updates, adds a grid row, and
 * writes the title once through RepositorioRetorno. A pair that carries a payer code but has no
 * title to update goes to inclusaoBancoSacados, which finds or registers the payer and inserts a
 * new title. Log entries end with a line of 118 dashes. m_invalidos counts the pairs logged as not
 * found, ambiguous, or already registered.
 */
#include "retorno/AplicacaoTitulos.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "registro/Registro.h"
#include "retorno/LinhasResultado.h"
#include "retorno/LogRetorno.h"
#include "retorno/RepositorioRetorno.h"

namespace praxo::retorno {

namespace {

const QString kTracos(118, u'-');

// Strips leading zeros but keeps at least one digit: "000123" gives "123", "0000" gives "0", and
// "" stays "".
QString semZerosAEsquerda(const QString &digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() - 1 && digitos.at(i) == u'0')
        ++i;
    return digitos.mid(i);
}

} // namespace

AplicacaoTitulos::AplicacaoTitulos(RepositorioRetorno &repo, LogRetorno &log, LinhasResultado &grade, const QDate &hoje)
    : m_repo(repo), m_log(log), m_grade(grade), m_hoje(hoje)
{
}

void AplicacaoTitulos::linhaGrade(Centavos valor, const QString &codigo, const QString &nosso,
                                  const QString &vencimento, const QString &seuNumero)
{
    // The seu número is trimmed here, so callers can pass it padded.
    m_grade.push_back({seuNumero.trimmed(), nosso, valor, vencimento, codigo});
}

void AplicacaoTitulos::naoEncontrado(const SegmentoTRetorno &t, const QString &ocorrencia, const QString &pago)
{
    m_log.linha(QStringLiteral("Nosso número:    ") + t.nossoLog);
    m_log.linha(QStringLiteral("Data Vencimento: ") + DataComBarras(t.vencimentoBruto) +
                QStringLiteral("    Data Ocorrência: ") + ocorrencia);
    m_log.linha(QStringLiteral("Valor Título:    ") + FormataValor(t.valor, EstiloValor::SemMilhares) +
                QStringLiteral("    Valor Pago:      ") + pago);
    m_log.linha(QStringLiteral("Título não encontrado na Base de Dados"));
    m_log.linha(kTracos);
    ++m_invalidos;
}

void AplicacaoTitulos::aplica(SeqCedente seq, const ParRetorno &par)
{
    const SegmentoTRetorno &t = par.t;

    // The title: by its nosso número within the lot's cedente, else by its seu número.
    std::optional<TituloRetorno> titulo;
    bool ambiguo = false;
    if (!t.nossoNumero.isEmpty()) {
        // The issuer and the carteira filter the search only together: if either one is missing,
        // both are passed as nullopt.
        const QList<TituloRetorno> lista = m_repo.titulosPorNossoNumero(
            seq, t.nossoNumero, t.carteiraBusca ? t.emissor : std::nullopt, t.emissor ? t.carteiraBusca : std::nullopt);
        if (lista.size() == 1) {
            titulo = lista.first();
        } else if (lista.size() > 1) {
            // Among several matches, the one with the same trimmed seu número wins; if more than
            // one has it, the last one wins. If none has it, the nosso número is ambiguous.
            for (const TituloRetorno &candidato : lista)
                if (candidato.seuNumero.trimmed() == t.seuNumero)
                    titulo = candidato;
            ambiguo = !titulo;
        }
    }
    // Found by its nosso número, the title already holds the file's one.
    const bool temONossoNumero = titulo.has_value();
    // An ambiguous nosso número never falls back to the seu número, so no title is touched.
    if (!titulo && !ambiguo && !t.seuNumero.isEmpty())
        titulo = m_repo.tituloPorSeuNumero(seq, t.seuNumero);

    // What the T sets; the title is updated once, with its U's part.
    qint64 rowid = 0;    // the title the pair updates (0: none)
    bool guarda = false; // the title was already paid: nothing changes
    bool liquidacao = false;
    bool semVencimento = false; // the title has no due date
    bool naoAchado = false;
    std::optional<AtualizacaoT> atualizacao;
    if (titulo) {
        if (titulo->codRet.trimmed() == QLatin1String("06")) {
            guarda = true; // a paid title keeps its state
        } else if (t.movimento == QLatin1String("28")) {
            rowid = titulo->rowid; // a tariff debit: only the U's amounts
        } else {
            AtualizacaoT a;
            a.valor = t.valor;
            a.codigo = t.movimento;
            if (!temONossoNumero)
                a.nossoNumero = t.nossoNumero;
            a.emissor = t.emissor;
            a.liquidacao = t.movimento == QLatin1String("06");
            a.impressoSemRemessa = titulo->impressoSemRemessa;
            a.comRetorno = titulo->comRetorno;
            atualizacao = a;
            rowid = titulo->rowid;
            liquidacao = a.liquidacao;
            semVencimento = titulo->semVencimento;
        }
    } else if (ambiguo) {
        m_log.linha(QStringLiteral("Nosso número:    ") + t.nossoLog);
        m_log.linha(QStringLiteral("Nosso número de mais de um título da Base de Dados: nenhum foi atualizado"));
        m_log.linha(kTracos);
        ++m_invalidos;
    } else if (t.bancoSacados == 0) {
        // A title not found is logged only when bancoSacados is 0.
        naoAchado = true;
    }

    // A title kept as paid, or a tariff debit, shows its stored value and code. Any other title
    // found shows the file's value and movement. A title not found shows the file's due date, and
    // for "28" the tariff instead of the value.
    if (titulo && (guarda || t.movimento == QLatin1String("28")))
        linhaGrade(titulo->valor, titulo->codRet.trimmed(), t.nossoGrade, DataDaGrade(titulo->vencimento),
                   titulo->seuNumero);
    else if (titulo)
        linhaGrade(t.valor, t.movimento, t.nossoGrade, DataDaGrade(titulo->vencimento), titulo->seuNumero);
    else
        linhaGrade(t.movimento == QLatin1String("28") ? t.tarifa : t.valor, t.movimento, t.nossoGrade,
                   DataComBarras(t.vencimentoBruto), t.seuNumero);

    // A segment T without its U: its own update; a title not found is logged
    // without the U's values.
    if (!par.u) {
        // Without a U there is no occurrence date or amount paid, so a title not found is logged
        // with a blank date and "0,00".
        if (naoAchado)
            naoEncontrado(t, QStringLiteral("  /  /    "), QStringLiteral("0,00"));
        if (rowid != 0)
            m_repo.atualiza(rowid, atualizacao, std::nullopt);
        return;
    }

    const SegmentoURetorno &u = *par.u;
    // A U with a payer code goes to inclusion whenever no title is to be updated and none was kept
    // as paid. That includes both a not-found and an ambiguous nosso número.
    if (!u.codigoSacado.isEmpty() && rowid == 0 && !guarda)
        return inclusaoBancoSacados(seq, t, u);
    if (naoAchado)
        naoEncontrado(t, DataComBarras(u.ocorrenciaBruta()), FormataValor(u.pago, EstiloValor::SemMilhares));
    if (rowid == 0)
        return;
    std::optional<AtualizacaoU> atualizacaoU;
    // The U amounts apply only when the occurrence date is valid; otherwise only the T part is
    // written.
    if (u.ocorrencia.isValid()) {
        AtualizacaoU &a = atualizacaoU.emplace();
        a.pago = u.pago;
        a.desconto = u.desconto;
        a.acrescimos = u.acrescimos;
        a.abatimento = u.abatimento;
        a.creditado = u.creditado;
        a.iof = u.iof;
        a.ocorrencia = u.ocorrencia;
        a.liquidacao = liquidacao;
        a.tarifa = t.tarifa;
        a.canal = t.canal;
        a.forma = t.forma;
        a.flot = t.flot;
        a.credito = u.credito;
        a.debitoTarifa = u.debitoTarifa;
        a.semVencimento = semVencimento;
    }
    // A single write carries both parts, with either one possibly empty.
    m_repo.atualiza(rowid, atualizacao, atualizacaoU);
}

void AplicacaoTitulos::inclusaoBancoSacados(SeqCedente seq, const SegmentoTRetorno &t, const SegmentoURetorno &u)
{
    const QString &codigoBanco = u.codigoSacado;
    QString nome = t.nome;
    // Only the stored name loses its trailing spaces; the log entry uses the name as the file
    // gives it.
    while (nome.endsWith(u' '))
        nome.chop(1);
    // The CPF is padded to 11 digits and the CNPJ to 14: an individual's "123456789" becomes
    // "00123456789".
    const QString cpfCnpj = t.inscricao.rightJustified(t.fisica ? 11 : 14, u'0');
    const QString mostrado = FormataInscricao(t.inscricao, t.fisica);
    const auto entradaInclusao = [&](const QString &codigo) {
        m_log.linha(QStringLiteral("Foi incluído o sacado :") + t.nome + QStringLiteral(" CPF/CNPJ: ") + mostrado +
                    QStringLiteral(" no banco de dados com o código: ") + codigo);
        m_log.linha(kTracos);
    };

    // The payer: the bank's code, or the payer already registered with that CPF/CNPJ
    // and name (a copy of it without its address would be the one the clerk then
    // picks for the next title, and the remittance would go without the address),
    // or a payer of the same CPF/CNPJ renamed, or a new one.
    QString codigo;
    if (const auto s = m_repo.sacado(seq, codigoBanco)) {
        const QString digitos = s->cpfCnpj.trimmed();
        // The bank's code is reused when the payer is of the same kind and its stored digits, all
        // numerals, equal the file's after leading zeros are stripped: stored "00012345678"
        // matches "12345678". Otherwise a new payer is registered under the next code.
        if (s->fisica == t.fisica && SoAlgarismos(digitos) && semZerosAEsquerda(digitos) == t.inscricao) {
            codigo = s->codigo.trimmed();
        } else {
            codigo = m_repo.proximoCodigoBcoSac(seq);
            m_repo.incluiSacado(seq, {codigo, t.fisica, cpfCnpj, nome});
            entradaInclusao(codigo);
        }
    } else if (const auto mesmo = m_repo.sacadoMesmoNome(seq, cpfCnpj, t.fisica, nome)) {
        codigo = mesmo->codigo.trimmed();
    } else if (const auto outro = m_repo.sacadoOutroNome(seq, cpfCnpj, t.fisica, nome)) {
        codigo = outro->codigo.trimmed();
        m_repo.renomeiaSacado(seq, codigo, nome);
        m_log.linha(QStringLiteral("Foi atualizado o sacado      :") + outro->nome + QStringLiteral(" CPF/CNPJ: ") +
                    mostrado + QStringLiteral(" no banco de dados com o código: ") + codigo);
        m_log.linha(QStringLiteral("Com as seguintes informações :") + t.nome + QStringLiteral(" CPF/CNPJ: ") +
                    mostrado + QStringLiteral(" no banco de dados com o código: ") + codigo);
        m_log.linha(kTracos);
    } else {
        // With no match at all, the new payer takes the bank's own code.
        codigo = codigoBanco;
        m_repo.incluiSacado(seq, {codigo, t.fisica, cpfCnpj, nome});
        entradaInclusao(codigo);
    }

    // The title, unless the cedente holds its nosso número or seu número already.
    const QString identificacao =
        QStringLiteral("Nosso Número : ") + t.nossoGrade + QStringLiteral(" Número do Documento : ") + t.seuNumero;
    // Nothing is inserted if the cedente already holds the seu número or the raw nosso número.
    if (m_titulos.existe(seq, t.seuNumero) || m_titulos.existeNossoNumero(seq, t.nossoNumeroBruto)) {
        m_log.linha(
            QStringLiteral("Não foi possível incluir o título abaixo, pois já se encontra cadastrado no sistema."));
        m_log.linha(identificacao);
        m_log.linha(kTracos);
        ++m_invalidos;
        return;
    }
    // An open, printed title in state "02", with the defaults of a title the bank issues.
    titulos::Titulo novo;
    novo.seqCedente = seq;
    novo.seuNumero = t.seuNumero;
    // The bank's codes of a due date that is no date keep their meaning.
    if (t.vencimentoBruto == QLatin1String("99999999")) {
        novo.opcVcto = titulos::kContraApresentacao;
    } else if (t.vencimentoBruto == QLatin1String("11111111") || t.vencimentoBruto == QLatin1String("88888888")) {
        novo.opcVcto = titulos::kAVista;
    } else {
        novo.opcVcto = titulos::kVencimento;
        // A due date that cannot be read falls back to today.
        novo.dtVcto = registro::DataDDMMAAAA(t.vencimentoBruto).value_or(m_hoje);
    }
    novo.nossoNumero = t.nossoNumeroBruto;
    novo.codSacado = codigo;
    novo.valorDoc = t.valor;
    novo.especie = QStringLiteral("02");
    novo.dtProc = novo.dtDoc = m_hoje;
    novo.tpCart = t.carteiraTitulo;
    novo.moeda = QStringLiteral("09");
    // The first discount date and the fine date both take the due date set just above.
    novo.dtDesc[0] = novo.dtMulta = novo.dtVcto;
    novo.pzProtDev = 99;
    novo.cpfCnpjAval = QStringLiteral(" ");
    novo.boletoUnico = true;
    novo.codRem = titulos::kCodRemEntrada;
    novo.codRet = titulos::kCodRetEntradaConfirmada;
    novo.flagRem = false;
    novo.flagRet = true;
    novo.flagImp = true;
    novo.numRem = QStringLiteral("000000");
    novo.impressao = t.emissor.value_or(0);
    novo.modelo = QStringLiteral("02");
    novo.tpFEnt = titulos::kEntregaCorreio;
    m_titulos.insere(novo, titulos::Colunas::Todas);
    m_log.linha(QStringLiteral("O título abaixo foi incluído com sucesso!"));
    m_log.linha(identificacao);
    m_log.linha(kTracos);
    // aplica has already added a grid row for this pair, so an inserted title gets a second row,
    // coded "38".
    linhaGrade(t.valor, QStringLiteral("38"), t.nossoGrade, DataComBarras(t.vencimentoBruto), t.seuNumero);
}

// Fills the CPF or CNPJ mask from the right. Digits beyond its 11 or 14 places go in front
// unformatted; fewer digits are padded on the left with spaces. An individual's "12345678901"
// gives "123.456.789-01", and "123" gives "   .   .  1-23".
QString FormataInscricao(const QString &digitos, bool fisica)
{
    const QString mascara = fisica ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    const qsizetype lugares = mascara.count(u'#');
    QString frente, resto;
    if (digitos.size() > lugares) {
        frente = digitos.left(digitos.size() - lugares);
        resto = digitos.right(lugares);
    } else {
        resto = QString(lugares - digitos.size(), u' ') + digitos;
    }
    QString r = frente;
    qsizetype i = 0;
    for (QChar c : mascara)
        r += c == u'#' ? resto.at(i++) : c;
    return r;
}

} // namespace praxo::retorno
