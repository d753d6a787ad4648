#pragma once
// The printing runs' pages drawn on a picture, with a hook that runs while a
// page prints (another workstation at work meanwhile), and that other
// workstation's own number drawing.
#include "comum/SeqCedente.h"
#include "impressao/ImpressaoLaser.h"
#include "support/AoConfirmar.h"
#include "support/Desfechos.h"
#include "support/OutraEstacao.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QtTest>
#include <functional>

namespace praxo::teste {

// Pages drawn on an A4 picture at 100 dpi; `durante` runs while page n (from 1)
// prints, and the page numbered `falha` fails.
class DestinoTeste final : public impressao::DestinoBoletos {
public:
    int falha = 0;
    int paginas = 0;
    std::function<void(int)> durante;
    bool imprimePadrao(const quillet::ArgumentosBoleto &, QString *erro) override { return sai(erro); }
    bool imprimePagina(const std::function<bool(QPainter &, QString *)> &desenha, QString *erro) override
    {
        QImage pagina(827, 1169, QImage::Format_RGB32);
        pagina.setDotsPerMeterX(3937);
        pagina.setDotsPerMeterY(3937);
        QPainter p(&pagina);
        if (!desenha(p, erro))
            return false;
        return sai(erro);
    }

private:
    bool sai(QString *erro)
    {
        ++paginas;
        if (durante)
            durante(paginas);
        if (paginas == falha) {
            *erro = QStringLiteral("Erro da impressora.");
            return false;
        }
        return true;
    }
};

// The other workstation draws the cedente's next nosso número after `ultimo`
// (15 digits) and saves its title OUTRA with it, in one transaction of its
// own that never waits for a lock. False when any statement failed. Its rows
// are raw statements on purpose: the builder writes on this workstation's
// connection, and the point is another connection's write.
inline bool outraSorteia(OutraEstacao &outra, SeqCedente ced, qint64 ultimo)
{
    const QString numero = QStringLiteral("%1").arg(ultimo + 1, 15, 10, QLatin1Char('0'));
    if (!outra.executa(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    const bool ok =
        outra.executa(QStringLiteral("UPDATE tabParCedente SET spaceUltNossoNum = '%1' WHERE lcedeSeqCedente = %2 "
                                     "AND spaceUltNossoNum = '%3'")
                          .arg(numero)
                          .arg(ced.valor())
                          .arg(ultimo, 15, 10, QLatin1Char('0'))) &&
        outra.executa(QStringLiteral("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, "
                                     "stituNossoNum, btituTpBloq) VALUES (%1, 'OUTRA%2', 'S1', '%3', 1)")
                          .arg(ced.valor())
                          .arg(ultimo + 1)
                          .arg(numero)) &&
        outra.executa(QStringLiteral("COMMIT"));
    if (!ok)
        outra.executa(QStringLiteral("ROLLBACK"));
    return ok;
}

// A printing run with its commits counted: what it printed, the commits it
// made in the main database and in the activity log, and how many of each had
// been made when each page printed.
template <typename Resultado>
struct CommitsDaTiragem {
    Resultado tiragem;
    int commits = 0;
    int commitsRegistro = 0;
    QList<int> durante;
    QList<int> registroDurante;
};
template <typename Imprime>
auto ContaCommits(Imprime imprime)
{
    CommitsDaTiragem<decltype(imprime(std::declval<DestinoTeste &>()))> c;
    DestinoTeste destino;
    destino.durante = [&](int) {
        c.durante << c.commits;
        c.registroDurante << c.commitsRegistro;
    };
    const AoConfirmar conta([&] {
        ++c.commits;
        return false;
    });
    const AoConfirmar contaRegistro(
        [&] {
            ++c.commitsRegistro;
            return false;
        },
        dados::principal());
    c.tiragem = imprime(destino);
    return c;
}

// A printing run (`imprime` takes the answers) that first asks `pergunta`, with the
// question icon and Yes as the default, and answered No ends with nothing printed
// on `destino`. The caller checks that nothing was written; after a failed check
// here it stops with QTest::currentTestFailed().
template <typename Imprime>
void ConferePerguntaRecusada(Imprime imprime, const DestinoTeste &destino, const QString &pergunta)
{
    const auto perguntando = imprime(Respostas{});
    QCOMPARE(perguntando.perguntas().size(), 1);
    QCOMPARE(perguntando.perguntas()[0].texto, pergunta);
    QCOMPARE(perguntando.perguntas()[0].icone, Icone::Pergunta);
    QCOMPARE(perguntando.perguntas()[0].padrao, BotaoPadrao::Sim);
    const auto nao = Respondendo(imprime, {false});
    QVERIFY(nao.recusa());
    QCOMPARE(nao.recusa()->mensagem, QString());
    QCOMPARE(destino.paginas, 0);
}

} // namespace praxo::teste
