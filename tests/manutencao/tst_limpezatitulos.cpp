// The purge of paid and written-off titles: the limit date (one after today
// taken as written), which titles go (with their special-model rows, in one
// transaction), the count shown in the question being the count deleted, and
// the window's questions and messages.
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "manutencao/BaseCarteira.h"
#include "manutencao/LimpezaTitulos.h"
#include "manutencao/ui/frmExcluir.h"
#include "sistema/RegrasMenu.h"
#include "support/Controles.h"
#include "support/TabelaDeCasos.h"
#include "support/Teclado.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QDate kHoje = kHojeCarteira;
const QDate kLimite(2026, 12, 10);

Ajuste<titulos::Titulo> estado(const QString &codRet, const QDate &ocorrencia)
{
    return [=](titulos::Titulo &t) {
        t.flagImp = true;
        t.codRet = codRet;
        t.dtOco = ocorrencia;
    };
}

QStringList titulosDe(SeqCedente seq)
{
    QStringList r;
    QSqlQuery q = dados::exec(dados::base(),
                              QStringLiteral("SELECT stituNumDoc FROM tabTitulos WHERE lcedeSeqCedente = ? "
                                             "ORDER BY stituNumDoc"),
                              {dados::grava(seq)});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList condominios()
{
    QStringList r;
    QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT CodCedente || '/' || SeuNumero FROM tabCondominio "
                                                            "ORDER BY 1"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

struct CasoLimite {
    const char *nome;
    const char *texto;
    const char *mensagem; // "" = accepted
    const char *aviso;
};
const std::vector<CasoLimite> kLimites = {
    {"vazia", "__/__/____", "Data limite para exclusão inválida!", ""},
    {"incompleta", "10/12/20__", "Data limite para exclusão inválida!", ""},
    {"inexistente", "31/02/2026", "Data limite para exclusão inválida!", ""},
    {"antiga", "01/01/1990", "Data limite para exclusão inválida!", "A data deve ser superior a 12/12/2006!"},
    {"amanhã", "13/12/2026", "", ""},
    {"daqui a um ano", "12/12/2027", "", ""},
    {"hoje", "12/12/2026", "", ""},
};

// Another workstation's return processing pays PAGO-DEPOIS of cedente 1 on
// 01/12/2026, within the limit.
void pagoAntes()
{
    Base().noCedente(SeqCedente(1)).alteraTituloInteiro(QStringLiteral("PAGO-DEPOIS"), [](titulos::Titulo &t) {
        t.dtOco = QDate(2026, 12, 1);
    });
}

} // namespace

class TstLimpezaTitulos : public QObject, BaseCarteira {
    Q_OBJECT

private slots:
    void init()
    {
        abre();
        amb->copiaEntregue(QStringLiteral("filedelr.dll"));
        base->sacado(QStringLiteral("S1"));
        base->titulo(QStringLiteral("PAGO-LIMITE"), Centavos(100), estado("06", kLimite))
            .titulo(QStringLiteral("BAIXADO"), Centavos(100), estado("09", QDate(2026, 11, 1)))
            .titulo(QStringLiteral("PAGO-DEPOIS"), Centavos(100), estado("06", kLimite.addDays(1)))
            .titulo(QStringLiteral("ABERTO"), Centavos(100), estado("02", QDate(2026, 1, 1)))
            .titulo(QStringLiteral("PROTESTADO"), Centavos(100), estado("25", QDate(2026, 1, 1)))
            .titulo(QStringLiteral("PAGO-SEM-DATA"), Centavos(100), estado("06", QDate()));
        base->cedente(SeqCedente(2)).comParametros().sacado(QStringLiteral("S1"));
        base->titulo(QStringLiteral("PAGO-OUTRO"), Centavos(100), estado("06", QDate(2026, 1, 1)));
        for (const auto &[seq, seu] : {std::pair{1, "PAGO-LIMITE"}, {1, "ABERTO"}, {2, "PAGO-OUTRO"}})
            dados::exec(dados::base(),
                        QStringLiteral("INSERT INTO tabCondominio (CodCedente, SeuNumero) VALUES (?, ?)"),
                        {seq, QString::fromLatin1(seu)});
    }
    void cleanup() { fecha(); }

    void limite_data() { LinhasDosCasos(kLimites); }
    void limite()
    {
        QFETCH(int, i);
        const CasoLimite &c = kLimites[i];
        const auto r = manutencao::ValidaLimite(QString::fromUtf8(c.texto), kHoje);
        QCOMPARE(r ? r->mensagem : QString(), QString::fromUtf8(c.mensagem));
        QCOMPARE(r ? r->aviso : QString(), QString::fromUtf8(c.aviso));
        QCOMPARE(!r, *c.mensagem == 0);
    }

    // Paid or written off on or before the limit, of this cedente, with their
    // special-model rows; nothing else.
    void excluiOsQuitadosAteOLimite()
    {
        QCOMPARE(manutencao::ContaLimpeza(SeqCedente(1), kLimite), 2);
        const auto r = manutencao::ExecutaLimpeza(SeqCedente(1), kLimite, 2);
        QVERIFY(r.resultado());
        QCOMPARE(*r.resultado(), 2);
        QCOMPARE(r.avisos(), QList<Aviso>{Aviso::informacao(QStringLiteral(
                                 "Exclusão efetuada com sucesso!\rForam excluídos 2 títulos para esta solicitação."))});
        QCOMPARE(titulosDe(SeqCedente(1)), (QStringList{"ABERTO", "PAGO-DEPOIS", "PAGO-SEM-DATA", "PROTESTADO"}));
        QCOMPARE(titulosDe(SeqCedente(2)), QStringList{"PAGO-OUTRO"});
        QCOMPARE(condominios(), (QStringList{"1/ABERTO", "2/PAGO-OUTRO"}));
    }

    // Another workstation changed the titles between the count and the answer:
    // nothing is deleted and the new count is told.
    void contagemMudou()
    {
        const qint64 contados = manutencao::ContaLimpeza(SeqCedente(1), kLimite);
        pagoAntes();
        const auto r = manutencao::ExecutaLimpeza(SeqCedente(1), kLimite, contados);
        QVERIFY(r.recusa());
        QVERIFY2(r.recusa()->mensagem.contains(QStringLiteral("eram 2, agora são 3")),
                 qPrintable(r.recusa()->mensagem));
        QCOMPARE(r.recusa()->icone, Icone::Informacao);
        QCOMPARE(titulosDe(SeqCedente(1)).size(), 6);
        QCOMPARE(condominios().size(), 3);
    }

    // The window: the question names the count; No keeps everything, Yes deletes.
    void janela()
    {
        auto *j = Filha<manutencao::ui::frmExcluir>();
        controle<QLineEdit>(j, "mskDataLimite")->setText(QStringLiteral("10/12/2026"));
        amb->msg->respostas.enqueue(false);
        j->cmdExcluir_Click();
        const QString pergunta =
            QStringLiteral("Foram encontrados 2 títulos pagos ou baixados até 10/12/2026.\r"
                           "Confirma exclusão de todos os títulos pagos ou baixados até 10/12/2026?");
        QCOMPARE(amb->msg->textos(), QStringList{pergunta});
        QCOMPARE(titulosDe(SeqCedente(1)).size(), 6);

        amb->msg->limpa();
        amb->msg->respostas.enqueue(true);
        j->cmdExcluir_Click();
        QCOMPARE(amb->msg->textos(),
                 (QStringList{pergunta,
                              "Exclusão efetuada com sucesso!\rForam excluídos 2 títulos para esta solicitação."}));
        QCOMPARE(titulosDe(SeqCedente(1)).size(), 4);

        // Nothing left up to that day: said at once, no question.
        amb->msg->limpa();
        j->cmdExcluir_Click();
        QCOMPARE(amb->msg->textos(), QStringList{"Não foram encontrados títulos até a data informada."});

        // A limit after today is asked about as any other, and purges only the
        // titles already paid or written off.
        amb->msg->limpa();
        controle<QLineEdit>(j, "mskDataLimite")->setText(QStringLiteral("01/01/2027"));
        amb->msg->respostas.enqueue(true);
        j->cmdExcluir_Click();
        QCOMPARE(amb->msg->textos(),
                 (QStringList{"Foi encontrado 1 título pago ou baixado até 01/01/2027.\r"
                              "Confirma exclusão de todos os títulos pagos ou baixados até 01/01/2027?",
                              "Exclusão efetuada com sucesso!\rForam excluídos 1 títulos para esta solicitação."}));
        QCOMPARE(titulosDe(SeqCedente(1)), (QStringList{"ABERTO", "PAGO-SEM-DATA", "PROTESTADO"}));
        j->close();
    }

    // A limit refused: the date check's notice, then the refusal, each with the
    // information icon, and the focus on the date. A title paid while the
    // clerk read the question: asked again with the new count; only what the
    // clerk confirmed is purged.
    void janelaRecusaEContagemNova()
    {
        auto *j = Filha<manutencao::ui::frmExcluir>();
        auto *data = controle<QLineEdit>(j, "mskDataLimite");
        data->setText(QStringLiteral("01/01/1990"));
        j->cmdExcluir_Click();
        QCOMPARE(amb->msg->textos(),
                 (QStringList{"A data deve ser superior a 12/12/2006!", "Data limite para exclusão inválida!"}));
        QCOMPARE(amb->msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(amb->msg->mostradas[1].icone, Icone::Informacao);
        QCOMPARE(j->focusWidget(), data);

        amb->msg->limpa();
        data->setText(QStringLiteral("10/12/2026"));
        amb->msg->aoPerguntar = [this] {
            amb->msg->aoPerguntar = nullptr;
            pagoAntes(); // while the question shows
        };
        amb->msg->respostas << true << true;
        j->cmdExcluir_Click();
        QCOMPARE(amb->msg->textos(),
                 (QStringList{"Foram encontrados 2 títulos pagos ou baixados até 10/12/2026.\r"
                              "Confirma exclusão de todos os títulos pagos ou baixados até 10/12/2026?",
                              "Foram encontrados 3 títulos pagos ou baixados até 10/12/2026.\r"
                              "Confirma exclusão de todos os títulos pagos ou baixados até 10/12/2026?",
                              "Exclusão efetuada com sucesso!\rForam excluídos 3 títulos para esta solicitação."}));
        QCOMPARE(titulosDe(SeqCedente(1)).size(), 3);
        j->close();
    }

    // Without its clip the window says so when it comes to the front, and closes.
    void semClip()
    {
        QVERIFY(QFile::remove(amb->arquivo(QStringLiteral("filedelr.dll"))));
        QPointer<manutencao::ui::frmExcluir> j = Filha<manutencao::ui::frmExcluir>();
        QEvent ativacao(QEvent::WindowActivate);
        QCoreApplication::sendEvent(j, &ativacao);
        QCOMPARE(amb->msg->textos(),
                 QStringList{"Atenção! Não foi localizado o arquivo filedelr.dll\rque faz parte do pacote de "
                             "instalação\rVerifique junto ao suporte da TALVO."});
        QCOMPARE(amb->msg->mostradas.first().icone, Icone::Informacao);
        QTRY_VERIFY(j.isNull());
    }

    // The limit date takes digits only; Enter goes on to "Excluir".
    void soNumeros()
    {
        auto *j = Filha<manutencao::ui::frmExcluir>();
        auto *data = controle<QLineEdit>(j, "mskDataLimite");
        data->setFocus();
        QTest::keyClick(data, Qt::Key_A);
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
        QVERIFY(amb->msg->mostradas.isEmpty());
        QTest::keyClicks(data, QStringLiteral("01122026"));
        QCOMPARE(data->text(), QStringLiteral("01/12/2026"));
        j->close();
    }
};

QTEST_MAIN(TstLimpezaTitulos)
#include "tst_limpezatitulos.moc"
