// The lines of a report: every cell reads back exactly as it was written,
// whatever its characters (kept at one byte a character while they have a
// Windows-1252 code, in UTF-16 once one has none).
#include "comum/Relatorio.h"
#include "support/TabelaDeCasos.h"

#include <QtTest>
#include <algorithm>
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
        {"espaço inseparável e latinos de A0 a FF",
         {{u(u"\u00a0"), u(u"ANA\u00a0SOUZA\u00a0"), u(u"¡¿ªº°±²³µ¶·¸¹»¼½¾")},
          {u(u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß")},
          {u(u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"), u(u"a\u00a0é")}}},
        {"fora do windows-1252 e misturas no mesmo bloco",
         {{u(u"ASCII"), u(u"SÃO"), QString()},
          {u(u"\u0080\u009f"), u(u"€ e \u0081"), u(u"açaí")},
          {u(u"中文 ✓"), u(u"😀 fim"), u(u"é\u00a0Ł")},
          {QString(), u(u"depois"), u(u"ÇÃO")}}},
        {"muitas linhas", muitas(30000, -1)},
        {"muitas linhas, uma sem código", muitas(30000, 20000)},
        {"célula maior que um bloco", {{u(u"a")}, {QString(70000, u'é'), u(u"b")}, {QString(65536, u'x')}, {u(u"c")}}},
        {"célula maior que um bloco, sem código",
         {{u(u"a")}, {QString(140000, u'é') + u(u"Ł")}, {u(u"b"), QString(65535, u'y')}, {u(u"c")}}},
    };
    return c;
}

// A line written as the lists' readers hand their texts: the engine's UTF-8,
// Latin-1 bytes (for a text that has no other character) and text, in turn.
void incluiEmBytes(LinhasRelatorio &l, const QStringList &linha)
{
    std::vector<QByteArray> bytes(size_t(linha.size()));
    std::vector<QAnyStringView> celulas;
    for (qsizetype k = 0; k < linha.size(); ++k) {
        const QString &t = linha[k];
        QByteArray &b = bytes[size_t(k)];
        const bool latino = std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x100; });
        if (k % 3 == 2) {
            celulas.emplace_back(t);
        } else if (k % 3 == 1 && latino) {
            b = t.toLatin1();
            celulas.emplace_back(QLatin1StringView(b));
        } else {
            b = t.toUtf8();
            celulas.emplace_back(QUtf8StringView(b));
        }
    }
    switch (celulas.size()) {
    case 0: l.inclui(std::initializer_list<QAnyStringView>{}); break;
    case 1: l.inclui({celulas[0]}); break;
    case 2: l.inclui({celulas[0], celulas[1]}); break;
    case 3: l.inclui({celulas[0], celulas[1], celulas[2]}); break;
    default: l.inclui({celulas[0], celulas[1], celulas[2], celulas[3]}); break;
    }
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

    // The same texts handed as the engine's bytes, as the lists' readers hand them.
    void celulasEmBytes_data() { LinhasDosCasos(casos()); }
    void celulasEmBytes()
    {
        QFETCH(int, i);
        const Caso &c = casos()[i];
        LinhasRelatorio l;
        for (const QStringList &linha : c.linhas) {
            QVERIFY(linha.size() <= 4);
            incluiEmBytes(l, linha);
        }
        QCOMPARE(l.emListas(), c.linhas);
    }

    // Bytes the engine holds that are not UTF-8 (a row another program wrote)
    // read back as the text QString::fromUtf8 makes of them.
    void bytesQueNaoSaoUtf8()
    {
        const QByteArray celulas[] = {"A\xC3", "\xC3(", "\xC2\x41", "ok\xFF", "\xC2\xA0", "\xE9t\xE9"};
        LinhasRelatorio l;
        QStringList esperada;
        for (const QByteArray &b : celulas) {
            l.inclui({QUtf8StringView(b), QUtf8StringView("JOS\xC3\x89")});
            esperada = {QString::fromUtf8(b), u(u"JOSÉ")};
            QCOMPARE(l.linha(l.size() - 1), esperada);
        }
        QCOMPARE(l.size(), qsizetype(std::size(celulas)));
        QCOMPARE(l.linha(0), (QStringList{QString::fromUtf8("A\xC3"), u(u"JOSÉ")}));
    }
};

QTEST_APPLESS_MAIN(TstLinhasRelatorio)
#include "tst_linhasrelatorio.moc"
