/*
 * Lists what the next remittance would send, before it is generated, and prints that list as a
 * paged mirror. The title walk reads titles through RepositorioRemessa one at a time. It fills a
 * single reused ItemPendente for each title and hands it to a callback, using two small caches
 * (occurrence texts and cedente names) that live only for that walk. The other kinds are gathered
 * into a list. ItensPendentes joins both lists, titles first, and ImprimeEspelhoPendente prints
 * such a list: the titles grouped by cedente with their totals, then each other item's text.
 */
#include "remessa/EspelhoPendente.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "dados/TabelasCodigo.h"
#include "remessa/RepositorioRemessa.h"

#include <QFont>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

namespace praxo::remessa {

namespace {

// "2/4" then the 15 digits: the carteira digit and the delivery digit; an
// old 19-character number as its 18 characters, a hyphen and the check digit.
QString nossoNumeroTela(const QString &guardado, int carteira, int entrega)
{
    const QString n = guardado.trimmed();
    // A number longer than 15 cannot follow the three-character prefix, so its last character is
    // split off by a hyphen. Nineteen characters become 18 + "-" + 1 = 20 and fill the width
    // exactly. Sixteen characters become 17 and get three leading spaces.
    if (n.size() > 15)
        return (n.left(n.size() - 1) + u'-' + n.right(1)).rightJustified(20);
    // Composed in place: the zeros, then the number at the end.
    QString tela(18, u'0');
    // The two prefix digits are 2 when carteira is 1 (else 1) and 4 when entrega is 0 (else 1).
    // For example, "12345" with carteira 2 and entrega 3 gives "11/000000000012345".
    tela[0] = carteira == 1 ? u'2' : u'1';
    tela[1] = entrega == 0 ? u'4' : u'1';
    tela[2] = u'/';
    // Overwrites the last n.size() zeros, so the number sits right-aligned in the 15 places after
    // the slash. An empty number replaces nothing and leaves the prefix followed by 15 zeros.
    tela.replace(tela.size() - n.size(), n.size(), n.constData(), n.size());
    return tela;
}

// The texts of each occurrence code met, composed once: code " - " description
// in the grid, code " - " the description's first 16 characters on paper; a
// code without a description as stored.
class Ocorrencias {
public:
    // The grid text and the printed text of one occurrence code, built together so that each code
    // is composed only once.
    struct Textos {
        QString tela, impressa;
    };
    // The cache is keyed by the code as stored, but the description is looked up by the trimmed
    // code. So "02" and " 02" become two entries that share one description and each keep their
    // own spacing. An unknown code gives the code itself for both texts.
    Textos de(const QString &codigo)
    {
        auto t = m_textos.constFind(codigo);
        if (t == m_textos.cend()) {
            const auto d = m_descricoes.constFind(codigo.trimmed());
            t = m_textos.insert(codigo, d == m_descricoes.cend()
                                            ? Textos{codigo, codigo}
                                            : Textos{codigo + QStringLiteral(" - ") + *d,
                                                     codigo + QStringLiteral(" - ") + d->left(16)});
        }
        return *t;
    }

private:
    // Read once for each Ocorrencias object, which means once for each title walk.
    const QHash<QString, QString> m_descricoes = dados::PorCodigo(dados::OcorrenciasRemessa());
    QHash<QString, Textos> m_textos;
};

// Each cedente's name read once: its name, or "Cedente não localizado.".
class NomesCedentes {
public:
    explicit NomesCedentes(RepositorioRemessa &repo) : m_repo(repo) {}
    // A cedente that is not found is cached with the fallback text as well, so each sequence
    // reaches the repository only once.
    QString de(SeqCedente seq)
    {
        auto n = m_nomes.constFind(seq);
        if (n == m_nomes.cend()) {
            const auto c = m_repo.cedente(seq);
            n = m_nomes.insert(seq, c ? c->nome : QStringLiteral("Cedente não localizado."));
        }
        return *n;
    }

private:
    RepositorioRemessa &m_repo;
    QHash<SeqCedente, QString> m_nomes;
};

} // namespace

// Only the kinds flagged in pendentes are read. The titles come with their print members filled,
// and the other kinds follow them.
QList<ItemPendente> ItensPendentes(const OpcoesRemessa &pendentes)
{
    QList<ItemPendente> itens;
    PercorreTitulosPendentes(pendentes, true, [&itens](const ItemPendente &i) { itens << i; });
    return itens << OutrosItensPendentes(pendentes);
}

qsizetype PercorreTitulosPendentes(const OpcoesRemessa &pendentes, bool paraImpressao,
                                   const std::function<void(const ItemPendente &)> &titulo)
{
    // When titles were not chosen, the repository is never opened and the count is 0.
    if (!pendentes.titulos)
        return 0;
    RepositorioRemessa repo;
    NomesCedentes nomes(repo);
    Ocorrencias ocorrencias;
    // One item is reused for every title. Each member set in the callback is overwritten on every
    // call, so a callback that keeps an item must keep a copy, as ItensPendentes does by appending
    // it.
    ItemPendente i;
    i.titulo = true;
    return repo.percorreTitulos(pendentes.vencimentoInicial, pendentes.vencimentoFinal, [&](const TituloPendente &t) {
        i.seqCedente = t.seqCedente;
        i.cedente = nomes.de(t.seqCedente);
        i.seuNumero = t.seuNumero;
        i.nossoNumero = nossoNumeroTela(t.nossoNumero, t.carteira, t.entrega);
        i.valor = t.valor;
        // kVencimento shows the formatted due date and kAVista shows "A Vista". Any other option
        // is shown as payable on presentation.
        const bool data = t.opcaoVencimento == titulos::kVencimento, aVista = t.opcaoVencimento == titulos::kAVista;
        i.vencimento = data     ? FormataData(t.vencimento)
                       : aVista ? QStringLiteral("A Vista")
                                : QStringLiteral("Contra Apr.");
        const Ocorrencias::Textos o = ocorrencias.de(t.ocorrencia);
        i.ocorrencia = o.tela;
        // Without paraImpressao, vencimentoImpresso, ocorrenciaImpressa and sacado are never
        // assigned, so they keep the empty values the item was built with.
        if (paraImpressao) {
            i.vencimentoImpresso = data     ? i.vencimento
                                   : aVista ? QStringLiteral("A vista")
                                            : QStringLiteral("Contra Apres.");
            i.ocorrenciaImpressa = o.impressa;
            i.sacado = t.sacado.value_or(QString());
        }
        titulo(i);
    });
}

// Opens its own repository and name cache, apart from the title walk.
QList<ItemPendente> OutrosItensPendentes(const OpcoesRemessa &pendentes)
{
    RepositorioRemessa repo;
    NomesCedentes nomes(repo);
    QList<ItemPendente> itens;
    if (pendentes.bancoSacados) {
        for (const BancoSacadosRemessa &b : repo.bancosEmManutencao()) {
            // Only banks not yet remitted are listed.
            if (b.remetido)
                continue;
            ItemPendente i;
            i.seqCedente = b.seqCedente;
            i.cedente = nomes.de(b.seqCedente);
            i.texto = QStringLiteral("36-Inclusão de Banco - Descrição do Banco:%1-%2").arg(b.codigo).arg(b.descricao);
            itens << i;
        }
        for (const MembroRemessa &m : repo.membrosPendentes()) {
            // Members with no bank description are left out. A member whose sacado is missing is
            // still listed, with a warning text in place of the name.
            if (!m.descricaoBanco)
                continue;
            ItemPendente i;
            i.seqCedente = m.seqCedente;
            i.cedente = nomes.de(m.seqCedente);
            i.texto =
                m.movimento + QStringLiteral(" - ") +
                (m.sacado
                     ? m.sacado->nome
                     : QStringLiteral("NOME NÃO ENCONTRADO! Sacado pode ter sido excluído do cadastro de sistema"));
            itens << i;
        }
    }
    if (pendentes.solicitacoes) {
        for (const SolicitacaoRemessa &s : repo.solicitacoesPendentes()) {
            ItemPendente i;
            i.seqCedente = s.seqCedente;
            i.cedente = nomes.de(s.seqCedente);
            const QString periodo = FormataData(s.dataInicial) + QStringLiteral(" até ") + FormataData(s.dataFinal);
            switch (s.tipo) {
            case 2: i.texto = QStringLiteral("02-Redisponibilização de Retorno"); break;
            case 3:
                i.texto = QStringLiteral("03-Bloqueto Pré-Impresso Matricial Quantidade:%1").arg(s.quantidade);
                break;
            case 5: i.texto = QStringLiteral("05-2ª Via de Extrato de Cobrança ") + periodo; break;
            case 9: i.texto = QStringLiteral("09-2ª Via de Extrato de Rateio de ") + periodo; break;
            case 11: i.texto = QStringLiteral("11-Bloqueto Pré-Impresso Laser Quantidade:%1").arg(s.quantidade); break;
            // Types 6 and 7 need the bank data looked up by the request's nosso número. The tipo
            // is padded to two digits, so 6 becomes "06". Without that data, or for a tipo not
            // listed here, the item is still appended with an empty texto.
            case 6:
            case 7:
                if (const auto b = repo.solicitacaoBanco(s.nossoNumero))
                    i.texto = QStringLiteral("%1-Sol.Banco: Cod.: %2 - %3 - %4")
                                  .arg(s.tipo, 2, 10, QLatin1Char('0'))
                                  .arg(s.bancoSacados)
                                  .arg(FormataValor(b->valor), FormataData(b->vencimento));
                break;
            default: break;
            }
            itens << i;
        }
    }
    return itens;
}

void ImprimeEspelhoPendente(QPagedPaintDevice &dispositivo, const QList<ItemPendente> &itens, qint64 numeroRemessa,
                            const QDate &hoje)
{
    QPainter pintor(&dispositivo);
    QFont normal(QStringLiteral("Liberation Mono"));
    normal.setPointSizeF(10);
    QFont negrito = normal;
    negrito.setBold(true);
    QFont titulos = negrito;
    titulos.setPointSizeF(11);
    // Character cells: 1/12 inch across, 1/6 inch down.
    const double dpiX = dispositivo.logicalDpiX();
    const double dpiY = dispositivo.logicalDpiY();
    const auto texto = [&](int coluna, int linha, const QString &t) {
        pintor.drawText(QPointF(coluna * dpiX / 12.0, linha * dpiY / 6.0), t);
    };
    // Starting at 60 makes the first printed item, whether a title or not, open a page.
    int linha = 60;
    int pagina = 0;
    const auto novaPagina = [&](const QString &cedente) {
        if (pagina > 0)
            dispositivo.newPage();
        ++pagina;
        pintor.setPen(Qt::black);
        pintor.setBrush(QColor(0xF0, 0xF0, 0xF0));
        pintor.drawRect(QRectF(30 * dpiX / 12.0, 1 * dpiY / 6.0 - dpiY / 6.0, 60 * dpiX / 12.0, 4 * dpiY / 6.0));
        pintor.setFont(negrito);
        texto(80, 2, hoje.toString(QStringLiteral("dd/MM/yyyy")));
        texto(40, 2,
              QStringLiteral("ESPELHO DA REMESSA Nº :") + QString::number(numeroRemessa).rightJustified(5, u'0'));
        texto(40, 3, QStringLiteral("CEDENTE : ") + cedente);
        texto(80, 4, QStringLiteral("Pág.:") + QString::number(pagina).rightJustified(4, u'0'));
        texto(40, 4, QStringLiteral("Data Movimento: ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        pintor.setFont(titulos);
        texto(2, 7, QStringLiteral("Ocorrência"));
        texto(25, 7, QStringLiteral("Vencimento"));
        texto(37, 7, QStringLiteral("Seu Número"));
        texto(55, 7, QStringLiteral("Valor"));
        texto(66, 7, QStringLiteral("Nome"));
        pintor.setFont(normal);
        linha = 9;
    };

    qint64 contaCedente = 0, contaRemessa = 0;
    Centavos somaCedente, somaRemessa;
    std::optional<SeqCedente> atual;
    const auto totaisCedente = [&] {
        texto(3, linha + 3, QStringLiteral("Total de registros do cedente: %1").arg(contaCedente));
        texto(3, linha + 4, QStringLiteral("Valor total do cedente     R$: ") + FormataValor(somaCedente));
        contaCedente = 0;
        somaCedente = Centavos();
    };
    bool haTitulos = false;
    for (const ItemPendente &i : itens) {
        if (!i.titulo)
            continue;
        haTitulos = true;
        if (i.seqCedente != atual || linha >= 60) {
            if (atual && i.seqCedente != atual)
                totaisCedente();
            novaPagina(i.cedente);
            atual = i.seqCedente;
        }
        texto(2, linha, i.ocorrenciaImpressa);
        texto(25, linha, i.vencimentoImpresso);
        texto(37, linha, i.seuNumero);
        // Right-justified to 15 characters from column 50, the value ends at column 65, just
        // before the name column.
        texto(50, linha, FormataValor(i.valor).rightJustified(15));
        texto(66, linha, i.sacado.left(20));
        ++contaCedente;
        ++contaRemessa;
        somaCedente += i.valor;
        somaRemessa += i.valor;
        ++linha;
    }
    // After the titles, the last cedente's totals go three and four lines down and the remittance
    // totals seven and eight lines down. linha then moves ten lines on so that the other items
    // start below them. With no titles nothing is printed here and linha stays at 60.
    if (haTitulos) {
        totaisCedente();
        texto(3, linha + 7, QStringLiteral("Total de títulos da remessa  : %1").arg(contaRemessa));
        texto(3, linha + 8, QStringLiteral("Valor total da remessa    R$ : ") + FormataValor(somaRemessa));
        linha += 10;
    }
    for (const ItemPendente &i : itens) {
        if (i.titulo)
            continue;
        if (linha >= 60)
            novaPagina(i.cedente);
        texto(2, linha, i.texto);
        ++linha;
    }
}

} // namespace praxo::remessa
