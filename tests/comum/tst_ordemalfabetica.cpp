// Names in the order a clerk reads them: the comparison itself, the collation
// ALFABETICA on every connection the program opens, and every list that is
// sorted by a name (payers, guarantors, the payers of titles); names found by
// the same rule, in memory and with the function ACHA_ALFABETICA.
#include "comum/Erro.h"
#include "comum/OrdemAlfabetica.h"
#include "consorcio/CamposConsorcio.h"
#include "consorcio/RepositorioConsorcio.h"
#include "dados/Base.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/TitulosImpressao.h"
#include "manutencao/ConsultasTitulos.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/Escalar.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <algorithm>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The names as a clerk orders them; by the characters' codes they would read
// BRUNO, Carlos, Sacado Maria, ana, eduardo, Álvaro, Élida.
const QStringList kEmOrdem = {QStringLiteral("Álvaro"),      QStringLiteral("ana"),     QStringLiteral("BRUNO"),
                              QStringLiteral("Carlos"),      QStringLiteral("eduardo"), QStringLiteral("Élida"),
                              QStringLiteral("Sacado Maria")};
// The order they are written in.
const QStringList kGravados = {QStringLiteral("BRUNO"),        QStringLiteral("Élida"), QStringLiteral("Carlos"),
                               QStringLiteral("Sacado Maria"), QStringLiteral("ana"),   QStringLiteral("Álvaro"),
                               QStringLiteral("eduardo")};

struct CasoComparacao {
    const char *nome;
    const char *a;
    const char *b;
    int sinal; // of ComparaAlfabetica(a, b)
};
const std::vector<CasoComparacao> kComparacoes = {
    {"maiúsculas e minúsculas", "ana", "BRUNO", -1},
    {"acento no começo", "Álvaro", "ana", -1},
    {"acento no meio", "JOSÉ CARLOS", "JOSE CARLOZ", -1},
    {"cedilha como c", "GONÇALO", "GONDIM", -1},
    {"til como a", "JOÃO", "JOAQUIM", -1},
    {"trema como u", "MÜLLER", "MULLER Z", -1},
    {"acento decomposto", "Jose\u0301", "Josef", -1},
    {"só caixa e acento diferem: pelo código", "JOSE", "José", -1},
    {"iguais", "Maria", "Maria", 0},
    {"prefixo antes", "ANA", "ANA MARIA", -1},
    {"espaço antes de letra", "DA SILVA", "DAS NEVES", -1},
    {"algarismo antes de letra", "3M DO BRASIL", "ABC", -1},
    {"eszett como ss", "STRAßE", "STRASSF", -1},
};

int sinal(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

struct CasoAcha {
    const char *nome;
    const char *nomeGuardado;
    const char *procurado;
    bool qualquerParte;
    bool acha;
};
const std::vector<CasoAcha> kAchados = {
    {"minúsculas acham o acento maiúsculo", "Álvaro Souza", "alv", false, true},
    {"maiúsculas acham minúsculas acentuadas", "joão gonçalves", "JOÃO G", false, true},
    {"cedilha como c", "GONÇALO", "gonc", false, true},
    {"acento procurado acha o nome sem acento", "MULLER DIAS", "Mül", false, true},
    {"acento decomposto", "Jose\u0301 Lima", "josé l", false, true},
    {"eszett como ss", "STRAßE", "strass", false, true},
    {"só no início", "Élida Alvim", "alv", false, false},
    {"em qualquer parte", "Élida Alvim", "ALV", true, true},
    {"qualquer parte atravessa o acento", "Élida Alvim", "dá a", true, true},
    {"texto maior que o nome", "ANA", "ana maria", false, false},
    {"texto vazio acha tudo", "ANA", "", false, true},
    {"porcentagem é literal", "ANA", "%", true, false},
    {"sublinhado é literal", "ANA", "a_a", true, false},
    {"porcentagem guardada", "100% ALGODAO", "100%", false, true},
};

// The names a statement sorted with the collation, on a connection.
QStringList ordenadosPelaBase(const QSqlDatabase &base, const QStringList &nomes)
{
    QStringList valores;
    QVariantList ligados;
    for (const QString &n : nomes) {
        valores << QStringLiteral("(?)");
        ligados << n;
    }
    QStringList r;
    try {
        QSqlQuery q =
            dados::exec(base,
                        QStringLiteral("WITH nomes(n) AS (VALUES %1) SELECT n FROM nomes ORDER BY n COLLATE ALFABETICA")
                            .arg(valores.join(u',')),
                        ligados);
        while (q.next())
            r << q.value(0).toString();
    } catch (const Erro &e) {
        r << QStringLiteral("<%1>").arg(e.descricao());
    }
    return r;
}

// The names that a statement finds with the function ACHA_ALFABETICA, in their order.
QStringList achadosPelaBase(const QSqlDatabase &base, const QStringList &nomes, const QString &procurado,
                            bool qualquerParte)
{
    QStringList valores;
    QVariantList ligados;
    for (const QString &n : nomes) {
        valores << QStringLiteral("(?)");
        ligados << n;
    }
    ligados << procurado << (qualquerParte ? 1 : 0);
    QStringList r;
    try {
        QSqlQuery q = dados::exec(base,
                                  QStringLiteral("WITH nomes(n) AS (VALUES %1) SELECT n FROM nomes "
                                                 "WHERE ACHA_ALFABETICA(n, ?, ?) ORDER BY n COLLATE ALFABETICA")
                                      .arg(valores.join(u',')),
                                  ligados);
        while (q.next())
            r << q.value(0).toString();
    } catch (const Erro &e) {
        r << QStringLiteral("<%1>").arg(e.descricao());
    }
    return r;
}

// Cedente 1: one payer of each name, with a title each of the consortium
// model (`impressos`: printed, as the consortium's list takes them; else not
// yet, as the printing window's does), a guarantor of the same name, and a
// member of payer bank 1 without e-mail.
void monta(bool impressos = true)
{
    Base b;
    b.cedente(SeqCedente(1)).comParametros().bancoSacados(1, QStringLiteral("BANCO UM"));
    int i = 0;
    for (const QString &nome : kGravados) {
        const QString codigo = QStringLiteral("S%1").arg(++i);
        b.sacado(codigo, nome);
        b.titulo(QStringLiteral("T%1").arg(i), Centavos(100 * i), [impressos](titulos::Titulo &t) {
            t.modelo = consorcio::ModeloConsorcio().codigo;
            t.flagImp = impressos;
        });
        b.avalista(nome, QStringLiteral("52998224725"));
        b.membroBanco(1, codigo, Centavos(100));
    }
}

struct CasoLista {
    const char *nome;
    std::function<QStringList()> nomes; // the names of the list, in its order
};

const std::vector<CasoLista> &listas()
{
    static const std::vector<CasoLista> c = {
        {"relatório de títulos por nome",
         [] {
             QStringList r;
             manutencao::LeTitulosRelatorio(SeqCedente(1), {},
                                            [&](const manutencao::LinhaRelatorioTitulo &l) { r << l.nomeSacado; });
             return r;
         }},
        {"relatório de títulos por nome, descendente",
         [] {
             QStringList r;
             manutencao::CriteriosRelatorio c;
             c.descendente = true;
             manutencao::LeTitulosRelatorio(
                 SeqCedente(1), c, [&](const manutencao::LinhaRelatorioTitulo &l) { r.prepend(l.nomeSacado); });
             return r;
         }},
        {"consulta de títulos por sacado",
         [] {
             QStringList r;
             manutencao::ConsultaTitulos c;
             c.criterio = manutencao::CriterioConsulta::Sacado;
             const LinhasRelatorio l = manutencao::ConsultaTitulosLista(SeqCedente(1), c);
             for (qsizetype i = 0; i < l.size(); ++i)
                 r << l.celula(i, int(manutencao::ColunaConsulta::NomeSacado));
             return r;
         }},
        {"títulos do consórcio",
         [] {
             QStringList r;
             for (const auto &t : consorcio::RepositorioConsorcio().titulos(SeqCedente(1)))
                 r << t.nomeSacado;
             return r;
         }},
        {"sacados por nome",
         [] {
             QStringList r;
             for (const auto &s : sacados::ConsultaSacados(SeqCedente(1), {sacados::Criterio::Nome, QString(), false}))
                 r << s.nome;
             return r;
         }},
        {"sacados para exclusão",
         [] {
             QStringList r;
             for (const auto &s :
                  sacados::SacadosParaExclusao(SeqCedente(1), {sacados::Criterio::Todos, QString(), false}))
                 r << s.nome;
             return r;
         }},
        {"avalistas por nome",
         [] {
             QStringList r;
             for (const auto &a : sacados::ConsultaAvalistas(SeqCedente(1), sacados::CriterioAvalista::Nome, QString()))
                 r << a.nome;
             return r;
         }},
        {"banco de sacados: membros sem e-mail",
         [] { return solicitacoes::RepositorioBancoSacados(SeqCedente(1)).membrosSemEmail(1); }},
    };
    return c;
}

} // namespace

class TstOrdemAlfabetica : public QObject {
    Q_OBJECT
private slots:
    void comparacao_data() { LinhasDosCasos(kComparacoes); }
    void comparacao()
    {
        QFETCH(int, i);
        const CasoComparacao &c = kComparacoes[i];
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
        QCOMPARE(sinal(ComparaAlfabetica(a, b)), c.sinal);
        QCOMPARE(sinal(ComparaAlfabetica(b, a)), -c.sinal);
        QCOMPARE(sinal(ComparaAlfabeticaUtf8(a8.constData(), a8.size(), b8.constData(), b8.size())), c.sinal);
        QCOMPARE(sinal(ComparaAlfabeticaUtf8(b8.constData(), b8.size(), a8.constData(), a8.size())), -c.sinal);
    }

    // A name is found as the order reads it, in memory and over UTF-8 alike.
    void acha_data() { LinhasDosCasos(kAchados); }
    void acha()
    {
        QFETCH(int, i);
        const CasoAcha &c = kAchados[i];
        const QString nome = QString::fromUtf8(c.nomeGuardado), procurado = QString::fromUtf8(c.procurado);
        const QByteArray nome8 = nome.toUtf8(), procurado8 = procurado.toUtf8();
        QCOMPARE(AchaAlfabetica(nome, procurado, c.qualquerParte), c.acha);
        QCOMPARE(AchaAlfabeticaUtf8(nome8.constData(), nome8.size(), procurado8.constData(), procurado8.size(),
                                    c.qualquerParte),
                 c.acha);
        // Anywhere finds whatever the start finds.
        if (!c.qualquerParte && c.acha)
            QVERIFY(AchaAlfabetica(nome, procurado, true));
    }

    // Every connection finds names with the function ACHA_ALFABETICA: the names
    // of kGravados that begin with "e" or hold "AR", whatever the case and the
    // accents; a NULL name or text finds nothing.
    void funcaoEmTodaConexao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        dados::BaseAvulsa outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), dados::BaseAvulsa::Modo::Leitura);
        for (const QSqlDatabase &base : {dados::base(), dados::principal(), outra.base()}) {
            QCOMPARE(achadosPelaBase(base, kGravados, QStringLiteral("e"), false),
                     QStringList({QStringLiteral("eduardo"), QStringLiteral("Élida")}));
            QCOMPARE(achadosPelaBase(base, kGravados, QStringLiteral("AR"), true),
                     QStringList({QStringLiteral("Álvaro"), QStringLiteral("Carlos"), QStringLiteral("eduardo"),
                                  QStringLiteral("Sacado Maria")}));
            QVERIFY(dados::escalar(base, QStringLiteral("SELECT ACHA_ALFABETICA(NULL, 'a', 1) AS r")).isNull());
            QVERIFY(dados::escalar(base, QStringLiteral("SELECT ACHA_ALFABETICA('a', NULL, 1) AS r")).isNull());
        }
    }

    void ordenaNaMemoria()
    {
        QStringList l = kGravados;
        std::sort(l.begin(), l.end(), MenorAlfabetica());
        QCOMPARE(l, kEmOrdem);
    }

    // The main and the principal connections, and one opened on another file,
    // all sort by the collation.
    void colacaoEmTodaConexao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QCOMPARE(ordenadosPelaBase(dados::base(), kGravados), kEmOrdem);
        QCOMPARE(ordenadosPelaBase(dados::principal(), kGravados), kEmOrdem);
        dados::BaseAvulsa outra(amb.arquivo(QStringLiteral("BDPRAXO.MDB")), dados::BaseAvulsa::Modo::Leitura);
        QCOMPARE(ordenadosPelaBase(outra.base(), kGravados), kEmOrdem);
        // Reopened, a connection knows it again.
        dados::abre(dados::kBase, amb.arquivo(QStringLiteral("BDPRAXO.MDB")));
        QCOMPARE(ordenadosPelaBase(dados::base(), kGravados), kEmOrdem);
    }

    void listaPorNome_data() { LinhasDosCasos(listas()); }
    void listaPorNome()
    {
        QFETCH(int, i);
        AmbienteNucleo amb;
        amb.abreBases();
        monta();
        QCOMPARE(listas()[i].nomes(), kEmOrdem);
    }

    // The printing window's selection by payer name.
    void impressaoPorNome()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        monta(false);
        impressao::CriteriosImpressao c;
        c.seqCedente = SeqCedente(1);
        c.carteira = titulos::kRegistrada;
        c.criterio = impressao::CriteriosImpressao::Criterio::Nome;
        QStringList r;
        for (const impressao::TituloImpressao &t :
             impressao::SelecionaTitulos(impressao::MontaQuery(c, QDate(2026, 12, 12))))
            r << t.sacado.nome;
        QCOMPARE(r, kEmOrdem);
    }
};

QTEST_GUILESS_MAIN(TstOrdemAlfabetica)
#include "tst_ordemalfabetica.moc"
