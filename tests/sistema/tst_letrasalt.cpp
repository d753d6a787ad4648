// One meaning for each Alt letter of a window. Every form (.ui) of the program is
// read as written: every control whose caption carries an Alt letter (a button, an
// option, a tab, a group's title; a label's letter goes to its buddy), on whatever
// page of a tab widget or frame it stands, since they are all one window to the
// keyboard. A letter may stand on two controls only when they are the same command
// shown in turn: the same caption on different pages of one tab widget or stack, or
// on panels the window shows one at a time (kAlternados). An accented letter counts
// as the key the clerk presses ("&Único" is Alt+U).
// The main window's menus follow the same rule: one letter per entry of a menu.
#include "app/mdiPraxoCliente.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Panels of a window that it never shows together (the criterion frames of the
// printing window, the two command bars of the payer-bank window): the same
// caption may keep its letter on each of them.
const QHash<QString, QStringList> kAlternados{
    {QStringLiteral("frmImpBloq"),
     {QStringLiteral("fraNome"), QStringLiteral("fraGrupo"), QStringLiteral("fraCodigo"), QStringLiteral("fraSeuNum"),
      QStringLiteral("fraData")}},
    {QStringLiteral("frmBcoSacados"), {QStringLiteral("fraComandos"), QStringLiteral("fraComandosSac")}},
};

// The key of a caption's Alt letter, upper case and without its accent; null without one.
QChar letra(const QString &texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != u'&')
            continue;
        if (texto.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return texto.mid(i + 1, 1).normalized(QString::NormalizationForm_D).at(0).toUpper();
    }
    return {};
}

// A caption as the clerk reads it: without its "&", its accents, blanks around and case.
QString leitura(const QString &texto)
{
    QString r;
    for (QChar c : QString(texto).remove(u'&').normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toLower();
    return r.trimmed();
}

// A widget (or action) of a form, with its caption.
struct No {
    QString classe;
    QString nome;
    QString texto; // text, a group's title or a page's tab title
    QString amigo; // a label's buddy
    No *pai = nullptr;
    std::vector<std::unique_ptr<No>> filhos;
};

// The text of the <string>/<cstring> inside the element just opened.
QString valor(QXmlStreamReader &xml)
{
    QString r;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"string" || xml.name() == u"cstring")
            r = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return r;
}

std::unique_ptr<No> leForm(const QString &caminho, QString &erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return nullptr;
    }
    QXmlStreamReader xml(&f);
    auto raiz = std::make_unique<No>();
    No *atual = raiz.get();
    QStringList elementos; // the open elements
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == u"widget" || xml.name() == u"action")
                atual = atual->pai;
            elementos.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString nome = xml.name().toString();
        const bool doWidget = !elementos.isEmpty() && (elementos.last() == u"widget" || elementos.last() == u"action");
        const QString atributo = xml.attributes().value(QStringLiteral("name")).toString();
        if (nome == u"widget" || nome == u"action") {
            auto no = std::make_unique<No>();
            no->classe = nome == u"action" ? QStringLiteral("QAction")
                                           : xml.attributes().value(QStringLiteral("class")).toString();
            no->nome = atributo;
            no->pai = atual;
            atual->filhos.push_back(std::move(no));
            atual = atual->filhos.back().get();
        } else if (doWidget && (nome == u"property" || nome == u"attribute") &&
                   (atributo == u"text" || atributo == u"title" || atributo == u"buddy")) {
            const QString v = valor(xml); // consumes the element and its end
            if (atributo == u"buddy")
                atual->amigo = v;
            else
                atual->texto = v;
            continue;
        }
        elementos << nome;
    }
    if (xml.hasError())
        erro = xml.errorString();
    return raiz;
}

// A control of the window whose caption has an Alt letter.
struct ComLetra {
    const No *no;
    QChar letra;
};

void colhe(const No *no, QList<ComLetra> &r)
{
    static const QStringList comLetra{QStringLiteral("QPushButton"),        QStringLiteral("QRadioButton"),
                                      QStringLiteral("QCheckBox"),          QStringLiteral("QToolButton"),
                                      QStringLiteral("QCommandLinkButton"), QStringLiteral("QLabel"),
                                      QStringLiteral("QGroupBox"),          QStringLiteral("QAction")};
    const bool pagina = no->pai && (no->pai->classe == u"QTabWidget" || no->pai->classe == u"QToolBox");
    const QChar l = letra(no->texto);
    if (!l.isNull() && (pagina || comLetra.contains(no->classe)))
        r << ComLetra{no, l};
    for (const auto &f : no->filhos)
        colhe(f.get(), r);
}

QList<const No *> ancestrais(const No *no)
{
    QList<const No *> r;
    for (; no; no = no->pai)
        r.prepend(no);
    return r;
}

// Two controls shown in turn: pages of one tab widget or stack, or panels of the
// window that it shows one at a time.
bool emAlternancia(const QString &janela, const No *a, const No *b)
{
    const QList<const No *> ca = ancestrais(a);
    const QList<const No *> cb = ancestrais(b);
    qsizetype i = 0;
    while (i < ca.size() && i < cb.size() && ca.at(i) == cb.at(i))
        ++i;
    if (i == 0 || i >= ca.size() || i >= cb.size())
        return false;
    const No *comum = ca.at(i - 1);
    if (comum->classe == u"QTabWidget" || comum->classe == u"QStackedWidget" || comum->classe == u"QToolBox")
        return true;
    const QStringList paineis = kAlternados.value(janela);
    for (qsizetype k = i; k < ca.size(); ++k)
        for (qsizetype m = i; m < cb.size(); ++m)
            if (ca.at(k) != cb.at(m) && paineis.contains(ca.at(k)->nome) && paineis.contains(cb.at(m)->nome))
                return true;
    return false;
}

// "window: Alt+X on a "..." and b "..."" for every letter that means two things.
QStringList letrasDobradas(const QString &janela, const No &raiz)
{
    QList<ComLetra> controles;
    colhe(&raiz, controles);
    QStringList faltas;
    for (qsizetype i = 0; i < controles.size(); ++i)
        for (qsizetype j = i + 1; j < controles.size(); ++j) {
            const ComLetra &a = controles.at(i);
            const ComLetra &b = controles.at(j);
            if (a.letra != b.letra)
                continue;
            const bool mesmoComando = a.no->classe == b.no->classe && leitura(a.no->texto) == leitura(b.no->texto) &&
                                      emAlternancia(janela, a.no, b.no);
            if (!mesmoComando)
                faltas << QStringLiteral("%1: Alt+%2 em %3 \"%4\" e em %5 \"%6\"")
                              .arg(janela, QString(a.letra), a.no->amigo.isEmpty() ? a.no->nome : a.no->amigo,
                                   a.no->texto, b.no->amigo.isEmpty() ? b.no->nome : b.no->amigo, b.no->texto);
        }
    return faltas;
}

QStringList letrasDobradasDoMenu(const QString &nome, const QList<QAction *> &acoes)
{
    QStringList faltas;
    QHash<QChar, QString> vistas;
    for (QAction *a : acoes) {
        const QChar l = letra(a->text());
        if (l.isNull())
            continue;
        if (vistas.contains(l))
            faltas
                << QStringLiteral("%1: Alt+%2 em \"%3\" e em \"%4\"").arg(nome, QString(l), vistas.value(l), a->text());
        else
            vistas.insert(l, a->text());
    }
    return faltas;
}

void menus(const QMenu *menu, QStringList &faltas)
{
    faltas << letrasDobradasDoMenu(menu->title(), menu->actions());
    for (QAction *a : menu->actions())
        if (a->menu())
            menus(a->menu(), faltas);
}

} // namespace

class TstLetrasAlt : public QObject {
    Q_OBJECT
private slots:
    // The rule itself: it refuses a doubled letter across a tab widget's pages and
    // through a label's buddy, and lets one command shown in turn keep its letter.
    void regraDaJanela_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("dobradas");
        const auto pagina = [](const char *nome, const char *titulo, const QString &conteudo) {
            return QStringLiteral("<widget class=\"QWidget\" name=\"%1\"><attribute name=\"title\"><string>%2</string>"
                                  "</attribute><layout class=\"QVBoxLayout\"><item>%3</item></layout></widget>")
                .arg(QLatin1String(nome), QString::fromUtf8(titulo), conteudo);
        };
        const auto controle = [](const char *classe, const char *nome, const char *texto) {
            return QStringLiteral("<widget class=\"%1\" name=\"%2\"><property name=\"text\"><string>%3</string>"
                                  "</property></widget>")
                .arg(QLatin1String(classe), QLatin1String(nome), QString::fromUtf8(texto));
        };
        const auto form = [](const QString &conteudo) {
            return QStringLiteral("<ui version=\"4.0\"><widget class=\"QWidget\" name=\"frmTeste\"><layout "
                                  "class=\"QVBoxLayout\"><item><widget class=\"QTabWidget\" name=\"abas\">%1</widget>"
                                  "</item></layout></widget></ui>")
                .arg(conteudo);
        };
        QTest::newRow("opção de uma página e botão de outra")
            << form(pagina("p1", "Um", controle("QRadioButton", "optGrupo", "&amp;Grupo")) +
                    pagina("p2", "Dois", controle("QPushButton", "cmdGravar", "&amp;Gravar")))
            << 1;
        QTest::newRow("título de aba e opção")
            << form(pagina("p1", "&amp;Padrões", controle("QRadioButton", "optProducao", "&amp;Produção"))) << 1;
        QTest::newRow("letra acentuada") << form(pagina("p1", "Um",
                                                        controle("QRadioButton", "optInicio", "&amp;Início") +
                                                            controle("QPushButton", "cmdImprimir", "&amp;Imprimir")))
                                         << 1;
        QTest::newRow("rótulo de uma caixa")
            << form(pagina("p1", "Um",
                           QStringLiteral("<widget class=\"QLabel\" name=\"lblNome\"><property name=\"text\"><string>"
                                          "&amp;Nome</string></property><property name=\"buddy\"><cstring>txtNome"
                                          "</cstring></property></widget>") +
                               controle("QRadioButton", "optNao", "&amp;Não")))
            << 1;
        QTest::newRow("o mesmo botão em páginas")
            << form(pagina("p1", "Um", controle("QPushButton", "cmdFechar", "&amp;Fechar")) +
                    pagina("p2", "Dois", controle("QPushButton", "cmdFechar2", "&amp;Fechar")))
            << 0;
        QTest::newRow("o mesmo botão na mesma página")
            << form(pagina("p1", "Um",
                           controle("QPushButton", "cmdGravarProd", "&amp;Gravar") +
                               controle("QPushButton", "cmdGravar", "&amp;Gravar")))
            << 1;
        QTest::newRow("letras distintas") << form(pagina("p1", "&amp;Um",
                                                         controle("QRadioButton", "optGrupo", "G&amp;rupo") +
                                                             controle("QPushButton", "cmdGravar", "&amp;Gravar")))
                                          << 0;
    }
    void regraDaJanela()
    {
        QFETCH(QString, form);
        QFETCH(int, dobradas);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("frmTeste.ui"));
        QVERIFY(EscreveArquivo(caminho, form.toUtf8()));
        QString erro;
        const std::unique_ptr<No> raiz = leForm(caminho, erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        const QStringList faltas = letrasDobradas(QStringLiteral("frmTeste"), *raiz);
        QVERIFY2(faltas.size() == dobradas, qPrintable(faltas.join(u'\n')));
    }

    void umaLetraUmSentidoEmCadaJanela()
    {
        QStringList faltas;
        int forms = 0;
        QDirIterator it(QStringLiteral(PRAXO_FONTES), {QStringLiteral("*.ui")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QString erro;
            const std::unique_ptr<No> raiz = leForm(caminho, erro);
            QVERIFY2(erro.isEmpty(), qPrintable(caminho + QStringLiteral(": ") + erro));
            ++forms;
            faltas << letrasDobradas(QFileInfo(caminho).completeBaseName(), *raiz);
        }
        QVERIFY2(forms >= 50, qPrintable(QString::number(forms)));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

    void umaLetraUmSentidoEmCadaMenu()
    {
        Ambiente amb;
        app::mdiPraxoCliente janela;
        QStringList faltas = letrasDobradasDoMenu(QStringLiteral("barra de menus"), janela.menuBar()->actions());
        for (QAction *a : janela.menuBar()->actions())
            if (a->menu())
                menus(a->menu(), faltas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }
};

QTEST_MAIN(TstLetrasAlt)
#include "tst_letrasalt.moc"
