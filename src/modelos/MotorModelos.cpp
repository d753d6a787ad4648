/*
 * Saves, deletes and loads a title's model data from the boxes of the special-models window, using
 * the CamposModelos table to know which box feeds which column and row. GravaModelo and
 * ExcluiModelo work on the table of the shown tab, either one title row (linha 0) or up to four
 * lines (linha 1 to 4), and run each chosen title in its own transaction of a LotePorItem batch,
 * checking again that the title is still eligible; refusals become log lines built by LinhaLog.
 * CarregaModelo goes the other way, turning stored values back into box texts through
 * textoDoValor. The product functions open one transaction per call, and the Confere and Prossegue
 * functions only check the window's choices and answers.
 */
#include "modelos/MotorModelos.h"

#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "dados/TransacaoPorItem.h"

namespace praxo::modelos {

namespace {

// Matches the table name exactly against the box's table and the row exactly: 0 the title's row, 1
// to 4 a line, -1 the boxes repeated on every row.
QList<const CampoModelo *> camposDaTabela(Pagina pagina, const QString &tabela, int linha)
{
    QList<const CampoModelo *> l;
    for (const CampoModelo *c : CamposDaPagina(pagina))
        if (tabela == QLatin1String(c->tabela) && c->linha == linha)
            l << c;
    return l;
}

// A table is kept in lines when at least one of its boxes on this page has linha 1.
bool guardadaEmLinhas(Pagina pagina, const QString &tabela) { return !camposDaTabela(pagina, tabela, 1).isEmpty(); }

// Valor goes through LeValorDigitado to dados::reais; an unreadable percentage becomes a
// default-constructed Percentual; Contagem takes ValorNumerico as a 64-bit integer; Documento
// keeps only the digits; Texto and Nenhum return the text untouched, blanks included.
QVariant valorDoTexto(const CampoModelo &c, const FichaModelo &f)
{
    const QString texto = f.texto(c.caixa);
    switch (c.conteudo) {
    case Conteudo::Valor: return dados::reais(LeValorDigitado(texto.trimmed()));
    // Typed with at most two decimals (the box takes no more): stored as typed, nothing rounds.
    case Conteudo::Percentual: return LePercentualDigitado(texto.trimmed()).value_or(Percentual()).real();
    case Conteudo::Contagem: return qint64(ValorNumerico(texto));
    case Conteudo::Data: return dados::dataIso(LeData(texto));
    case Conteudo::Documento: return f.digitos(c.caixa);
    case Conteudo::Texto:
    case Conteudo::Nenhum: break;
    }
    return texto;
}

// A null column gives an empty box for amounts, percentages and counts rather than a zero. A
// document with more than 11 digits takes the CNPJ pattern, else the CPF one: 14 digits format as
// CNPJ, 11 as CPF.
QString textoDoValor(const CampoModelo &c, const QVariant &v)
{
    switch (c.conteudo) {
    case Conteudo::Valor: return v.isNull() ? QString() : FormataValor(dados::centavos(v), EstiloValor::SemMilhares);
    case Conteudo::Percentual: return v.isNull() ? QString() : FormataPercentual(dados::percentual(v));
    case Conteudo::Contagem: return v.isNull() ? QString() : QString::number(v.toLongLong());
    case Conteudo::Data: return FormataData(dados::data(v));
    case Conteudo::Documento: {
        const QString d = dados::texto(v).trimmed();
        return FormataArroba(d, d.size() > 11 ? kPadraoCNPJ : kPadraoCPF);
    }
    case Conteudo::Texto:
    case Conteudo::Nenhum: break;
    }
    return dados::texto(v);
}

// The line's values, or nothing when every box of the line is empty.
std::optional<QVariantMap> valoresDaLinha(const FichaModelo &f, Pagina pagina, const QString &tabela, int linha)
{
    // One non-blank box is enough for the whole line to be written, e.g. a share typed without its
    // beneficiary's name.
    bool preenchida = false;
    for (const CampoModelo *c : camposDaTabela(pagina, tabela, linha))
        preenchida = preenchida || !f.vazia(c->caixa);
    if (!preenchida)
        return std::nullopt;
    QVariantMap v = ValoresDaFicha(f, pagina, tabela, linha);
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->typeId() == QMetaType::QString && it->toString().isEmpty())
            *it = QStringLiteral(" "); // a name left empty beside its share
    // Adds the values every row repeats; for a column already present the -1 box's value replaces
    // the line's.
    v.insert(ValoresDaFicha(f, pagina, tabela, -1));
    return v;
}

// "Cadastre ..." when a tab kept in lines has none.
QString semLinhas(const QString &tabela)
{
    // The case-insensitive match sends any table other than tabCarencia to the beneficiary
    // message.
    return tabela.compare(QLatin1String("tabCarencia"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Cadastre uma carência.")
               : QStringLiteral("Cadastre um beneficiário.");
}

QString naoCadastrado(const Modelo &modelo, const QString &tabela, bool soLinhas)
{
    // Lines tabs name what is missing; otherwise the invoice page's text carries five leading
    // blanks and every other page's three.
    if (soLinhas)
        return tabela.compare(QLatin1String("tabCarencia"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("   Carências não cadastradas")
                   : QStringLiteral("   Beneficiários não cadastrados");
    return modelo.pagina == Pagina::NotaFiscal ? QStringLiteral("     Título não cadastrado")
                                               : QStringLiteral("   Título não cadastrado");
}

// A title another workstation remitted, changed or deleted since the list was read.
QString naoDisponivel(const QString &nada)
{
    return QStringLiteral("Erro: Título não está mais disponível (remetido, alterado ou excluído em outra estação); ") +
           nada;
}
const QString kNadaGravado = QStringLiteral("nada foi gravado.");
const QString kNadaExcluido = QStringLiteral("nada foi excluído.");

using D = Desfecho<ModeloGravado>;

void registra(D &d, const TituloEscolhido &t, const QString &texto)
{
    // Every log line is an information notice carrying kAvisoLinhaLog.
    d.avisa(Aviso{LinhaLog(t, texto), Icone::Informacao, kAvisoLinhaLog});
}

// Runs one title's work in its own transaction of the batch `lote`, once the
// title is seen there still one of the list; a refusal or a failure is logged
// and undone.
template <typename F>
bool porTitulo(const Modelo &modelo, SeqCedente cedente, const TituloEscolhido &t, const Elegibilidade &elegivel,
               const QString &nada, D &d, dados::LotePorItem &lote, F &&trabalho)
{
    // The eligibility check runs inside the title's transaction, before the work, so a title
    // remitted elsewhere is refused there rather than written. The returned text, if any, is the
    // title's failure.
    const std::optional<QString> falha = lote.executa(t.seuNumero, [&]() -> std::optional<QString> {
        if (!elegivel(cedente, modelo, t.seuNumero))
            return naoDisponivel(nada);
        trabalho();
        return std::nullopt;
    });
    if (!falha)
        return true;
    // A failed title is counted as kept and logged under three blanks; false lets the caller skip
    // its own reporting for that title.
    ++d.resultado()->mantidos;
    registra(d, t, QStringLiteral("   ") + *falha);
    return false;
}

// The batch's end: when another workstation's lock stopped it, the notice
// naming the titles done and those not done.
void conclui(D &d, const dados::LotePorItem &lote)
{
    // An empty notice means the batch ran without being stopped.
    if (const QString aviso = lote.aviso(); !aviso.isEmpty())
        d.avisa(Aviso::exclamacao(aviso));
}

} // namespace

QString LinhaLog(const TituloEscolhido &t, const QString &texto)
{
    // Fixed columns: seu número cut or padded to 15, two blanks, the payer's name cut to 14,
    // trimmed and padded back to 14, then the text; seu número "123" is followed by 14 blanks
    // before the name.
    return t.seuNumero.left(15).leftJustified(15) + QStringLiteral("  ") +
           t.nomeSacado.left(14).trimmed().leftJustified(14) + texto;
}

QVariantMap ValoresDaFicha(const FichaModelo &f, Pagina pagina, const QString &tabela, int linha)
{
    QVariantMap v;
    // A box whose option is not in force writes nothing; two counting boxes with the same column
    // leave the later one's value.
    for (const CampoModelo *c : camposDaTabela(pagina, tabela, linha))
        if (f.conta(*c))
            v.insert(QString::fromLatin1(c->coluna), valorDoTexto(*c, f));
    return v;
}

const TabelaModelo *TabelaDaAba(const Modelo &modelo, int aba)
{
    // The first box of the tab that sits on a line (linha 1 or more) names the table; a tab with
    // only title-row boxes falls back to the model's first table.
    for (const CampoModelo *c : CamposDaPagina(modelo.pagina, aba))
        if (c->linha >= 1)
            return TabelaDoNome(QString::fromLatin1(c->tabela));
    return modelo.tabelas.isEmpty() ? nullptr : modelo.tabelas.first();
}

Desfecho<ModeloGravado> GravaModelo(const Modelo &modelo, const FichaModelo &f, SeqCedente cedente,
                                    const QList<TituloEscolhido> &titulos, RepositorioModelos &repo,
                                    const Elegibilidade &elegivel)
{
    const TabelaModelo *alvo = TabelaDaAba(modelo, f.aba);
    // No table or no chosen title: a refusal with no message.
    if (!alvo || titulos.isEmpty())
        return D::recusado(QString());
    const Pagina pagina = modelo.pagina;
    D r = D::feito();
    if (guardadaEmLinhas(pagina, alvo->tabela())) {
        QList<QVariantMap> linhas;
        for (int i = 1; i <= 4; ++i)
            if (const auto v = valoresDaLinha(f, pagina, alvo->tabela(), i))
                linhas << *v;
        // Refused before the batch starts, so no title is touched.
        if (linhas.isEmpty())
            return D::recusado(semLinhas(alvo->tabela()), SemCampo::Nenhum, Icone::Informacao);
        dados::LotePorItem lote(dados::LotePorItem::Acao::Gravacao);
        for (const TituloEscolhido &t : titulos)
            porTitulo(modelo, cedente, t, elegivel, kNadaGravado, r, lote, [&] {
                // The title's rows are deleted before the lines are inserted, so saving replaces
                // the set rather than adding to it.
                repo.exclui(*alvo, cedente, t.seuNumero);
                for (const QVariantMap &v : linhas)
                    repo.insere(*alvo, cedente, t.seuNumero, v);
            });
        conclui(r, lote);
        return r;
    }
    QVariantMap valores = ValoresDaFicha(f, pagina, alvo->tabela(), 0);
    // Only tables with a TipoReg column get the model's code.
    if (alvo->nomes().contains(QStringLiteral("TipoReg")))
        valores.insert(QStringLiteral("TipoReg"), modelo.codigo); // the model's code: the shared table says which
    dados::LotePorItem lote(dados::LotePorItem::Acao::Gravacao);
    for (const TituloEscolhido &t : titulos)
        porTitulo(modelo, cedente, t, elegivel, kNadaGravado, r, lote, [&] {
            // After the title's row, each other table of the model receives the -1 boxes' values
            // through atualiza, one column at a time.
            repo.grava(*alvo, cedente, t.seuNumero, valores);
            // What the other tables repeat of this row (the contract, the invoice number).
            for (const TabelaModelo *outra : modelo.tabelas)
                if (outra != alvo)
                    for (const CampoModelo *c : camposDaTabela(pagina, outra->tabela(), -1))
                        repo.atualiza(*outra, cedente, t.seuNumero, QString::fromLatin1(c->coluna),
                                      valorDoTexto(*c, f));
        });
    conclui(r, lote);
    return r;
}

Desfecho<ModeloGravado> ExcluiModelo(const Modelo &modelo, int aba, SeqCedente cedente,
                                     const QList<TituloEscolhido> &titulos, RepositorioModelos &repo,
                                     const Elegibilidade &elegivel)
{
    const TabelaModelo *alvo = TabelaDaAba(modelo, aba);
    if (!alvo)
        return D::recusado(QString());
    D r = D::feito();
    // A lines tab deletes only its own table; a title-row tab deletes the title from every table
    // of the model.
    const bool soLinhas = guardadaEmLinhas(modelo.pagina, alvo->tabela());
    const QList<const TabelaModelo *> tabelas = soLinhas ? QList<const TabelaModelo *>{alvo} : modelo.tabelas;
    bool excluiu = false;
    dados::LotePorItem lote(dados::LotePorItem::Acao::Exclusao);
    for (const TituloEscolhido &t : titulos) {
        bool tinha = false;
        if (!porTitulo(modelo, cedente, t, elegivel, kNadaExcluido, r, lote, [&] {
                // Existence is checked on the tab's table only; nothing is deleted when that table
                // has no row.
                tinha = repo.existe(*alvo, cedente, t.seuNumero);
                if (tinha)
                    for (const TabelaModelo *tabela : tabelas)
                        repo.exclui(*tabela, cedente, t.seuNumero);
            }))
            continue; // its refusal or error is the title's one line; nothing of it was deleted
        // A title with nothing stored is logged as not registered but does not stop the others.
        if (!tinha)
            registra(r, t, naoCadastrado(modelo, alvo->tabela(), soLinhas));
        excluiu |= tinha;
    }
    // True when at least one title had data deleted.
    r.resultado()->excluiu = excluiu;
    conclui(r, lote);
    return r;
}

namespace {

// The product window's words for a title another workstation remitted, changed or deleted.
QString indisponivel(const QString &nada)
{
    return QStringLiteral("O título não está mais disponível (remetido, alterado ou excluído em outra estação); ") +
           nada;
}

Desfecho<> RecusaProduto(int regra, const QString &mensagem)
{
    return Desfecho<>::recusado(Recusa<SemCampo>{regra, mensagem, SemCampo::Nenhum, Icone::Informacao, QString()});
}

} // namespace

Desfecho<> GravaProduto(const Modelo &modelo, SeqCedente cedente, const QString &seuNumero, const QString &numFatura,
                        const ProdutoModelo &p, RepositorioModelos &repo, const Elegibilidade &elegivel)
{
    dados::Transacao tr(dados::base());
    if (!elegivel(cedente, modelo, seuNumero))
        return RecusaProduto(kRegraTituloIndisponivel, indisponivel(kNadaGravado));
    // rowid 0 marks a new product; any other rowid must still exist, or nothing is altered and the
    // refusal says so.
    if (p.rowid == 0)
        repo.insereProduto(cedente, seuNumero, numFatura, p);
    else if (!repo.alteraProduto(cedente, seuNumero, p))
        return RecusaProduto(kRegraLinhaAusente,
                             QStringLiteral("O produto não está mais cadastrado; nada foi alterado."));
    tr.commit();
    return Desfecho<>::feito();
}

Desfecho<> ExcluiProduto(const Modelo &modelo, SeqCedente cedente, const QString &seuNumero, qint64 rowid,
                         RepositorioModelos &repo, const Elegibilidade &elegivel)
{
    dados::Transacao tr(dados::base());
    if (!elegivel(cedente, modelo, seuNumero))
        return RecusaProduto(kRegraTituloIndisponivel, indisponivel(kNadaExcluido));
    // Commits only when a row was deleted; done is returned either way.
    if (repo.excluiProduto(cedente, seuNumero, rowid))
        tr.commit();
    return Desfecho<>::feito();
}

std::optional<FichaModelo> CarregaModelo(const Modelo &modelo, SeqCedente cedente, const QString &seuNumero,
                                         RepositorioModelos &repo)
{
    // Without tables or without the title's main row there is nothing to load.
    if (modelo.tabelas.isEmpty())
        return std::nullopt;
    const auto principal = repo.linha(*modelo.tabelas.first(), cedente, seuNumero);
    if (!principal)
        return std::nullopt;
    FichaModelo f;
    // Every box with a column gets an entry, empty until a stored value fills it.
    for (const CampoModelo *c : CamposDaPagina(modelo.pagina))
        if (c->conteudo != Conteudo::Nenhum)
            f.textos.insert(c->caixa, QString());
    for (const TabelaModelo *tabela : modelo.tabelas) {
        if (guardadaEmLinhas(modelo.pagina, tabela->tabela())) {
            const QList<LinhaModelo> linhas = repo.linhas(*tabela, cedente, seuNumero);
            for (int i = 1; i <= 4 && i <= linhas.size(); ++i)
                for (const CampoModelo *c : camposDaTabela(modelo.pagina, tabela->tabela(), i))
                    f.textos.insert(c->caixa, textoDoValor(*c, linhas[i - 1].valor(QString::fromLatin1(c->coluna))));
            continue;
        }
        // The main row already read is reused instead of read again.
        const auto linha = tabela == modelo.tabelas.first() ? principal : repo.linha(*tabela, cedente, seuNumero);
        if (!linha)
            continue;
        for (const CampoModelo *c : camposDaTabela(modelo.pagina, tabela->tabela(), 0)) {
            const QVariant v = linha->valor(QString::fromLatin1(c->coluna));
            if (c->opcao.caixa != Caixa::Nenhuma) {
                // The landlord's document: a CNPJ when longer than a CPF.
                const bool cnpj = dados::texto(v).trimmed().size() > 11;
                // The option box follows the stored document's length: 14 digits set it to "1", 11
                // leave it empty; then the box is skipped if it does not count under that option.
                f.textos.insert(c->opcao.caixa, cnpj ? QStringLiteral("1") : QString());
                if (!f.conta(*c))
                    continue;
            }
            f.textos.insert(c->caixa, textoDoValor(*c, v));
        }
    }
    return f;
}

Desfecho<ProsseguimentoNF> ProssegueSemProduto(Pagina pagina, const QString &situacaoNF, const QString &situacaoProduto,
                                               const Respostas &respostas)
{
    using D = Desfecho<ProsseguimentoNF>;
    // Only the invoice page asks, and only when the invoice's situation is "OK" and the products'
    // is "NÃO"; every other case goes on.
    if (pagina != Pagina::NotaFiscal || situacaoProduto != QStringLiteral("NÃO") || situacaoNF != QLatin1String("OK"))
        return D::feito();
    // Until the question is answered yes, the verdict is returned as it stands.
    if (const auto v = Veredito<SemCampo>::confirma(respostas, 1, kPerguntaNFSemProduto, SemCampo::Nenhum); !v.segue())
        return D::doVeredito(v);
    return D::feito({.semProdutoAceito = true});
}

Desfecho<Feito, CampoEscolha> ConfereEscolha(const QList<TituloEscolhido> &titulos, bool umSo)
{
    using D = Desfecho<Feito, CampoEscolha>;
    // Several titles are refused first for a one-title option, naming the list; then an empty
    // selection is refused.
    if (umSo && titulos.size() > 1)
        return D::recusado(QStringLiteral("Opção disponível para apenas um título"), CampoEscolha::Lista,
                           Icone::Critico);
    if (titulos.isEmpty())
        return D::recusado(QStringLiteral("O título deve ser selecionado."), CampoEscolha::Nenhum, Icone::Informacao);
    return D::feito();
}

Desfecho<> ConfereProdutoEscolhido(qsizetype quantos, int linha)
{
    // An empty product list is refused before the selection, which must be a row from 0 to quantos
    // - 1 (-1 for none is refused).
    if (quantos == 0)
        return Desfecho<>::recusado(QStringLiteral("Não existem itens para serem excluídos."), SemCampo::Nenhum,
                                    Icone::Informacao);
    if (linha < 0 || linha >= quantos)
        return Desfecho<>::recusado(QStringLiteral("Selecione um produto."), SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<>::feito();
}

} // namespace praxo::modelos
