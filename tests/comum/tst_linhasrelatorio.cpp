// The lines of a report: every cell reads back exactly as it was written,
// whatever its characters (kept at one byte a character while they have a
// Windows-1252 code, in UTF-16 once one has none).
#include "comum/Relatorio.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

struct Caso {
    const char *nome;
    QList<QStringList> linhas;
};

QString u(const char16_t *texto) { return QString::fromUtf16(texto); }

// `n` lines of texts of several lengths, past several blocks of text; line
// `semCodigo` holds a character without a Windows-1252 code.
QList<QStringList> muitas(int n, int semCodigo)
{
    QList<QStringList> r;
    for (int i = 0; i < n; ++i)
        r << QStringList{QStringLiteral("JOSÉ %1").arg(i), QString(i % 23, u'ç'), i == semCodigo ? u(u"Ł") : QString(),
                         QStringLiteral("%1,00").arg(i * 7)};
    return r;
}

const std::vector<Caso> &casos()
{
    static const std::vector<Caso> c{
        {"acentos", {{u(u"JOSÉ D'ÁVILA"), u(u"São Paulo"), u(u"À VISTA")}, {u(u"ÇÃÕÜ ñ ß ÿ"), QString()}}},
        {"pontuação do windows-1252",
         {{u(u"D’ÁVILA"), u(u"€ 10,00"), u(u"“aspas” — travessão – fim…")}, {u(u"Œœ Šš Žž Ÿ ƒ ˆ ˜ ‰ ‹› • ™ † ‡ ‚ „")}}},
        {"sem código no meio", {{u(u"ANTES"), u(u"Pagé")}, {u(u"Łódź"), u(u"→ seta")}, {u(u"DEPOIS"), u(u"€ e ’")}}},
        {"sem código na primeira célula", {{u(u"✓ conferido"), u(u"São")}, {u(u"b")}}},
        {"controles sem código",
         {{u(u"a"), QString(QChar(0x80)) + QChar(0x81) + QChar(0x9F)}, {QString(QChar(0x8D)) + u(u"é")}}},
        {"linhas curtas e vazias", {{}, {u(u"a")}, {QString(), QString(), u(u"x")}, {}}},
        {"muitas linhas", muitas(30000, -1)},
        {"muitas linhas, uma sem código", muitas(30000, 20000)},
        {"célula maior que um bloco", {{u(u"a")}, {QString(70000, u'é'), u(u"b")}, {QString(65536, u'x')}, {u(u"c")}}},
        {"célula maior que um bloco, sem código",
         {{u(u"a")}, {QString(140000, u'é') + u(u"Ł")}, {u(u"b"), QString(65535, u'y')}, {u(u"c")}}},
    };
    return c;
}

} // namespace

class TstLinhasRelatorio : public QObject {
    Q_OBJECT
private slots:
    void celulasLidasComoEscritas_data() { LinhasDosCasos(casos()); }
    void celulasLidasComoEscritas()
    {
        QFETCH(int, i);
        const Caso &c = casos()[i];
        LinhasRelatorio l;
        for (const QStringList &linha : c.linhas)
            l.inclui(linha);
        QCOMPARE(l.size(), c.linhas.size());
        QCOMPARE(l.emListas(), c.linhas);
        for (qsizetype n = 0; n < l.size(); ++n) {
            QCOMPARE(l.celulas(n), c.linhas[n].size());
            for (qsizetype k = 0; k < c.linhas[n].size(); ++k)
                QCOMPARE(l.celula(n, k), c.linhas[n][k]);
            QCOMPARE(l.celula(n, c.linhas[n].size()), QString()); // beyond its cells
        }
        const LinhasRelatorio copia = l;
        QCOMPARE(copia.emListas(), c.linhas);
        // More lines after the first ones, then read again: nothing before them moves.
        l.inclui({u(u"ÚLTIMA"), u(u"Ω")});
        QCOMPARE(l.linha(l.size() - 1), (QStringList{u(u"ÚLTIMA"), u(u"Ω")}));
        QCOMPARE(l.emListas().mid(0, c.linhas.size()), c.linhas);
    }
};

QTEST_APPLESS_MAIN(TstLinhasRelatorio)
#include "tst_linhasrelatorio.moc"
