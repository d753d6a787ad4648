/*
 * Builds the report data of three lists, and the menu handlers that show them through
 * MostraRelatorio. A list sets its title and columns first (MontaCabecalho, which also empties the
 * rows), then adds one row of already formatted texts per record. It finishes by giving each
 * column its tamanho and, where needed, a formato. The bank-of-sacados list fills its columns
 * directly instead.
 */
#include "comum/ui/ListasPrincipal.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MolduraRelatorio.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sistema/RepositorioUsuarios.h"
#include "sistema/Sessao.h"
#include "solicitacoes/RepositorioBancoSacados.h"

#include <QRegularExpression>

namespace praxo::inline comum::inline ui {

namespace {

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

// A number shown with the mask "0000-0": zeros in front up to five digits and a
// hyphen before the last one. A text that is not a number stays as it is.
QString FormataAgencia(const QString &texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    // A text that is not all digits (empty included) comes back untrimmed, exactly as given.
    if (!digitos.match(t).hasMatch())
        return texto;
    // Leading zeros go before padding: "0123" becomes "123", then "00123", then "0012-3". A lone
    // "0" is kept, so it becomes "0000-0". Longer numbers are not cut: "1234567" gives "123456-7".
    QString n = t;
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    n = n.rightJustified(5, QLatin1Char('0'));
    return n.left(n.size() - 1) + QLatin1Char('-') + n.right(1);
}

QString SimNao(bool v) { return v ? kSim : kNao; }

} // namespace

void MontaCabecalho(Relatorio &r, const std::vector<std::pair<QString, int>> &colunas)
{
    // Alignments by position: the first five columns take these, any further column keeps
    // ColunaRelatorio's own.
    static const Qt::Alignment titulos[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignTop,
                                            Qt::AlignCenter, Qt::AlignRight | Qt::AlignTop,
                                            Qt::AlignHCenter | Qt::AlignTop};
    static const Qt::Alignment celulas[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                            Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignBottom,
                                            Qt::AlignHCenter | Qt::AlignTop};
    r.colunas.clear();
    // The rows are cleared as well, so MontaCabecalho must run before any IncluiLinha.
    r.linhas.clear();
    r.larguraColuna0 = 0;
    r.corTexto = CorTextoRelatorio();
    for (size_t i = 0; i < colunas.size(); ++i) {
        ColunaRelatorio c;
        c.titulo = colunas[i].first;
        c.larguraTela = colunas[i].second;
        if (i < std::size(titulos)) {
            c.alinhamentoTitulo = titulos[i];
            c.alinhamento = celulas[i];
        }
        r.colunas << c;
    }
}

// The values go in column order, one text per column.
void IncluiLinha(Relatorio &r, const QStringList &valores) { r.linhas << valores; }

Relatorio MovimentosBancoSacados(SeqCedente seqCedente, const QString &painelCedente)
{
    Relatorio r;
    r.titulo = QStringLiteral("Movimentação do Banco de Sacados");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = painelCedente;
    r.corTexto = CorTextoRelatorio();
    r.larguraColuna0 = 300;
    r.numeraLinhas = true;
    r.colunas = {{QStringLiteral("Banco"), 1500, 15, {}},
                 {QStringLiteral("CPF/CNPJ"), 2000, 26, {}},
                 {QStringLiteral("Sacado"), 4000, 27, {}},
                 {QStringLiteral("Situação"), 2000, 19, QString(19, QLatin1Char('@'))}};

    // Starts empty, so the first row shows its bank; a bank repeated on rows that follow one
    // another shows only on the first of them.
    QString bancoAnterior;
    for (const auto &m : solicitacoes::RepositorioBancoSacados(seqCedente).movimentos()) {
        const QString &banco = m.descricaoBanco;
        const QString &cpfCnpj = m.cpfCnpj;
        const QString tipo = m.tipoMvto.trimmed();
        QString situacao;
        // The three situation texts are each nine characters long; any other movement type leaves
        // Situação empty.
        if (tipo == QLatin1String("38"))
            situacao = tipo + QStringLiteral(" - Exclusão ");
        else if (tipo == QLatin1String("36"))
            situacao = tipo + QStringLiteral(" - Inclusão ");
        else if (tipo == QLatin1String("37"))
            situacao = tipo + QStringLiteral(" - Alteração");
        r.linhas << QStringList{banco != bancoAnterior ? banco : QString(),
                                FormataCPFCNPJ(cpfCnpj, cpfCnpj.size() == 11), m.nomeSacado, situacao};
        bancoAnterior = banco;
    }
    return r;
}

Relatorio RelacaoCedentes()
{
    Relatorio r;
    r.titulo = QStringLiteral("Relação de Cedentes");
    MontaCabecalho(r, {{QStringLiteral("Agência"), 800},
                       {QStringLiteral("Código"), 800},
                       {QStringLiteral("Nome do Cedente"), 3500},
                       {QStringLiteral("CPF/CNPJ"), 1700},
                       {QStringLiteral("Centralizador"), 1200}});
    for (const cedentes::Cedente &c : cedentes::CedentesPorNumero())
        IncluiLinha(r, {FormataAgencia(c.pv), c.codigo, c.nome, FormataCPFCNPJ(c.cpfCnpj, c.pessoaFisica),
                        SimNao(c.centralizador)});
    // Set after the rows are in; the five indices exist because MontaCabecalho made exactly five
    // columns.
    const int tamanhos[] = {7, 6, 34, 19, 13};
    for (int i = 0; i < 5; ++i)
        r.colunas[i].tamanho = tamanhos[i];
    // Agência and CPF/CNPJ get "@" formats as wide as their sizes, six and nineteen.
    r.colunas[0].formato = QStringLiteral("@@@@@@");
    r.colunas[3].formato = QString(19, QLatin1Char('@'));
    return r;
}

Relatorio RelacaoUsuarios()
{
    Relatorio r;
    r.titulo = QStringLiteral("Relação de Usuários");
    MontaCabecalho(r, {{QStringLiteral("Chave de Acesso"), 1800},
                       {QStringLiteral("Administrador"), 1500},
                       {QStringLiteral("Acesso Bloqueado"), 1500},
                       {QString(), 0}});
    for (const sistema::Usuario &u : sistema::Usuarios())
        IncluiLinha(r, {u.id, SimNao(u.administrador), SimNao(u.bloqueado), QString()});
    const int tamanhos[] = {20, 18, 17, 0};
    for (int i = 0; i < 4; ++i)
        r.colunas[i].tamanho = tamanhos[i];
    return r;
}

void mnuConsBcoSacados_Click()
{
    // The session's cedente chooses the movements; panel 1 of the main window becomes the subtitle
    // ("" without a main window).
    MostraRelatorio(MovimentosBancoSacados(sistema::sessao().seqCedente(), PainelCedente()));
}
void mnuConsCedentes_Click() { MostraRelatorio(RelacaoCedentes()); }
void mnuConsUsuar_Click() { MostraRelatorio(RelacaoUsuarios()); }

} // namespace praxo::inline comum::inline ui
