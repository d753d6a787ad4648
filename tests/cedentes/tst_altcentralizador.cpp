// Change of centralizer: the list, the refusal without a selection, and the
// move of the role and the program path in one transaction.
#include "cedentes/RepositorioCedentes.h"
#include "cedentes/ui/frmAltCentralizador.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Stores one cedente through the builder and returns its sequence number. Every row gets
// tipoAcesso true, and alteracao reads it back as 1 after the change.
SeqCedente insere(const QString &codigo, const QString &nome, bool centralizador, const QString &van)
{
    Base b;
    b.cedente([&](cedentes::Cedente &c) {
        c.codigo = codigo;
        c.nome = nome;
        c.centralizador = centralizador;
        c.tipoAcesso = true;
        c.apliVan = van;
    });
    return b.seq();
}

// code:centralizer:path of every cedente, by code.
QStringList estado()
{
    QStringList l;
    // Rows come ordered by code, so two calls compare equal whatever the insertion order. For
    // example, the centralizer 000009 with its path reads 000009:1:C:\VAN\TX.EXE.
    QSqlQuery q = dados::exec(dados::base(), "SELECT scedeCodCedente, bcedeCentralizador, scedeApliVan FROM tabCedente "
                                             "ORDER BY scedeCodCedente");
    while (q.next())
        l << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
    return l;
}

QListWidget *lista(QWidget *janela) { return janela->findChild<QListWidget *>("lstCedente"); }

} // namespace

class TstAltCentralizador : public QObject {
    Q_OBJECT
private slots:
    void listaComCentralizadorPrimeiro()
    {
        Ambiente amb;
        amb.abreBases();
        // The rows are inserted as 3, 9, 1. The window must put the centralizer first and the rest
        // in code order, and select its first row.
        insere("000003", "TERCEIRO", false, "  ");
        insere("000009", "CENTRAL", true, "C:\\VAN\\TX.EXE");
        insere("000001", "PRIMEIRO", false, "  ");
        cedentes::ui::frmAltCentralizador janela;
        QListWidget *l = lista(&janela);
        QCOMPARE(l->count(), 3);
        QCOMPARE(l->item(0)->text(), QStringLiteral("000009 - CENTRAL"));
        QCOMPARE(l->item(1)->text(), QStringLiteral("000001 - PRIMEIRO"));
        QCOMPARE(l->item(2)->text(), QStringLiteral("000003 - TERCEIRO"));
        QCOMPARE(l->currentRow(), 0);
        QVERIFY(l->item(0)->isSelected());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Alteração de Cedente Centralizador"));
    }

    void semSelecaoRecusa()
    {
        Ambiente amb;
        amb.abreBases();
        insere("000001", "PRIMEIRO", false, "  ");
        insere("000002", "SEGUNDO", false, "C:\\X.EXE");
        // With nothing selected, Gravar returns false after one message, and estado() stays as it
        // was.
        const QStringList antes = estado();
        cedentes::ui::frmAltCentralizador janela;
        QVERIFY(lista(&janela)->selectedItems().isEmpty());
        QVERIFY(!janela.Gravar());
        QCOMPARE(amb.msg->textos(), QStringList{"Selecione na lista o cedente que será o centralizador."});
        QCOMPARE(estado(), antes);
    }

    void alteracao_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("depois");
        // Row 0 of the list is the centralizer 000009 and row 1 is 000001. Accepting moves the
        // flag and the path to the chosen cedente and leaves one blank as the path of every other
        // row, including 000005's own path. Choosing the centralizer itself only blanks the
        // others' paths, and Não changes nothing.
        const QStringList antes{"000001:0:  ", "000005:0:C:\\OUTRO.EXE", "000009:1:C:\\VAN\\TX.EXE"};
        QTest::newRow("Não") << 1 << false << antes;
        QTest::newRow("outro cedente") << 1 << true
                                       << QStringList{"000001:1:C:\\VAN\\TX.EXE", "000005:0: ", "000009:0: "};
        QTest::newRow("o próprio centralizador")
            << 0 << true << QStringList{"000001:0: ", "000005:0: ", "000009:1:C:\\VAN\\TX.EXE"};
    }

    void alteracao()
    {
        QFETCH(int, linha);
        QFETCH(bool, resposta);
        QFETCH(QStringList, depois);
        Ambiente amb;
        amb.abreBases();
        insere("000001", "PRIMEIRO", false, "  ");
        insere("000005", "QUINTO", false, "C:\\OUTRO.EXE");
        insere("000009", "CENTRAL", true, "C:\\VAN\\TX.EXE");
        // Unica opens the window or returns the one already open, so the second call must give the
        // same pointer.
        cedentes::ui::frmAltCentralizador *janela = Unica<cedentes::ui::frmAltCentralizador>();
        AtivaFilha(janela);
        QVERIFY(janela->isVisible());
        QCOMPARE(Unica<cedentes::ui::frmAltCentralizador>(), janela); // one window
        // The guard turns null when the window is deleted, which the QTRY_COMPARE below waits for
        // after a change.
        QPointer<cedentes::ui::frmAltCentralizador> vigia(janela);
        lista(janela)->setCurrentRow(linha);
        // The answer is queued before Gravar, because the confirmation is asked during that call.
        amb.msg->respostas.enqueue(resposta);
        QCOMPARE(janela->Gravar(), resposta);

        QStringList esperadas{"Confirma a alteração do cedente centralizador ?"};
        if (resposta)
            esperadas << "Alteração de centralizador efetuada!\nVerifique os números de remessa e retorno.\n"
                         "Deve ser selecionado novamente o cedente de trabalho!";
        QCOMPARE(amb.msg->textos(), esperadas);
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Pergunta);
        QCOMPARE(estado(), depois);
        QCOMPARE(
            dados::escalar(dados::base(), "SELECT bcedeTipoAcesso FROM tabCedente WHERE scedeCodCedente = '000001'")
                .toInt(),
            1);
        // After a change the working cedente is chosen again; the window closes.
        QTRY_COMPARE(vigia.isNull(), resposta);
        // The cedente selector is open only after a change. Deleting a null pointer does nothing,
        // so both deletes below hold for every row.
        QCOMPARE(FilhaAberta<cedentes::ui::frmSelCedente>() != nullptr, resposta);
        delete FilhaAberta<cedentes::ui::frmSelCedente>();
        delete vigia;
    }

    void cedenteQueSumiu()
    {
        Ambiente amb;
        amb.abreBases();
        insere("000009", "CENTRAL", true, "C:\\VAN\\TX.EXE");
        const QStringList antes = estado();
        // An unknown sequence number makes the change report false and leaves every row as it was.
        QVERIFY(!cedentes::AlteraCentralizador(SeqCedente(777)));
        QCOMPARE(estado(), antes);
    }
};

QTEST_MAIN(TstAltCentralizador)
#include "tst_altcentralizador.moc"
