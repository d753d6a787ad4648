/*
 * Each FormularioMatricial is built from one title and its payer as a fixed list of text lines.
 * ArquivoMatricial keeps the forms in the order they were added. bytes() joins all their lines,
 * each ended by CR LF, in that order; grava hands the same lines to comum::gravaLinhas. le
 * reverses bytes(): it checks the line ends and the line count, then groups each run of kLinhas
 * lines into one form.
 */
#include "impressao/ArquivoMatricial.h"

#include "comum/Cp1252.h"
#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "impressao/CamposBoleto.h"

namespace praxo::impressao {

namespace {

// A CPF when the value has exactly 11 characters, else a CNPJ.
QString documentoPorTamanho(const QString &numero)
{
    // Only the length decides: "12345678901" (11 characters) takes the CPF pattern; any other
    // length, 14 or empty included, takes the CNPJ one.
    return FormataArroba(numero, numero.size() == 11 ? kPadraoCPF : kPadraoCNPJ);
}

// Cut to n and padded with blanks to n.
QString campo(const QString &texto, int n) { return texto.left(n).leftJustified(n, u' '); }

} // namespace

// Each append is one printed line, so a line's place in m_linhas is its line on the form; adding
// or dropping an append moves every line below it.
FormularioMatricial::FormularioMatricial(const TituloImpressao &ti, const QString &especie, bool jurosBancarios)
{
    const titulos::Titulo &t = ti.titulo;
    const SacadoImpressao &s = ti.sacado;
    const QString branco = QStringLiteral(" ");
    QStringList &l = m_linhas;
    l.reserve(kLinhas);
    l << branco;

    // Due date, from column 48.
    QString vencimento;
    // An absent option is read as 0, and any option other than the two named ones prints
    // "C/APRESENT.".
    switch (t.opcVcto.value_or(0)) {
    case titulos::kVencimento: vencimento = FormataData(t.dtVcto); break;
    case titulos::kAVista: vencimento = QStringLiteral("A VISTA"); break;
    default: vencimento = QStringLiteral("C/APRESENT."); break;
    }
    // 47 blanks put the date at column 48; the two blank lines that follow keep the next line at
    // the fifth line of the form.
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
    // When the bank charges its own interest, that line replaces the title's interest value
    // whatever it is.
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
    // Both 0 and 99 mean no return term, so neither prints a line.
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
    // With no guarantor this is an empty line rather than a blank one.
    l << (aval.trimmed().isEmpty()
              ? QString()
              : QString(6, u' ') + aval.left(30) + u' ' + documentoPorTamanho(t.cpfCnpjAval.trimmed()));
    // The appends above make 18 lines, so 6 empty lines bring the form to its 24.
    while (l.size() < kLinhas)
        l << QString();
}

QByteArray ArquivoMatricial::bytes() const
{
    QByteArray b;
    for (const FormularioMatricial &f : m_formularios)
        for (const QString &linha : f.linhas())
            b += codifica(linha) + "\r\n";
    return b;
}

bool ArquivoMatricial::grava(const QString &caminho, QString *falha) const
{
    QStringList linhas;
    linhas.reserve(m_formularios.size() * FormularioMatricial::kLinhas);
    for (const FormularioMatricial &f : m_formularios)
        linhas += f.linhas();
    return comum::gravaLinhas(caminho, linhas, falha);
}

std::optional<ArquivoMatricial> ArquivoMatricial::le(const QByteArray &bytes, QString *erro)
{
    const auto recusa = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    QList<QByteArray> partes = bytes.split('\n');
    // A file that ends in CR LF leaves an empty last piece: "a\r\nb\r\n" splits into "a\r", "b\r"
    // and "". Any other last piece means the final line has no line end.
    if (partes.takeLast() != QByteArray())
        return recusa(QStringLiteral("A última linha do arquivo não termina em CR LF."));
    // The whole count is checked before any line is read: 48 lines make two forms, while 30 are
    // refused.
    if (partes.size() % FormularioMatricial::kLinhas != 0)
        return recusa(QStringLiteral("O arquivo tem %1 linhas: não são formulários inteiros de %2 linhas.")
                          .arg(partes.size())
                          .arg(FormularioMatricial::kLinhas));
    ArquivoMatricial arquivo;
    QStringList linhas;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (!partes.at(i).endsWith('\r'))
            return recusa(QStringLiteral("Linha %1: não termina em CR LF.").arg(i + 1));
        // The CR left by the split on '\n' is dropped before decoding.
        linhas << decodifica(partes.at(i).chopped(1));
        // std::exchange hands the 24 lines to the form and leaves linhas empty for the next one.
        if (linhas.size() == FormularioMatricial::kLinhas)
            arquivo.acrescenta(FormularioMatricial(std::exchange(linhas, {})));
    }
    return arquivo;
}

} // namespace praxo::impressao
