// The payer text export: its lines compared with lines composed by hand from
// the layout's table, the payers left out, every cedente or one, a live
// database refused as destination, a cancelled export, a disk that fills up, a
// series code the file cannot hold, the layout sheet, and the round trip
// through the payer import compared column by column, and byte for byte for a
// name with a closing sign after an accented capital.
#include "comum/Cp1252.h"
#include "comum/Sistema.h"
#include "comum/TextoDoDesfecho.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/DiscoPequeno.h"
#include "support/Montagem.h"
#include "troca/ExportacaoSacados.h"
#include "troca/FimImportacaoTexto.h"
#include "troca/ImportacaoSacados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSet>
#include <QTranslator>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::troca;

// The payer import line's start columns, in the layout's order, copied by hand
// from its table (never read from the program's own layout).
const QList<int> kIniciosSacado = {8, 23, 38, 39, 54, 94, 134, 174, 189, 204, 206, 214, 234, 279, 284, 286};

namespace {

// The export's line of payer S1 of cedente 1 (100001) as init() writes it,
// field by field from the export layout's table.
QString linhaS1()
{
    return Montagem(299)
        .t(1, 7, QStringLiteral("100001"))
        .t(8, 15, QStringLiteral("S1"))
        .t(23, 15, QStringLiteral("G1"))
        .t(38, 1, QStringLiteral("F"))
        .t(39, 15, QStringLiteral("52998224725"))
        .t(54, 40, QStringLiteral("NOME COM MAIS DE QUARENTA CARACTERES PAR"))
        .t(94, 40, QStringLiteral("SACADO S1"))
        .t(134, 40, QStringLiteral("RUA DAS FLORES 10"))
        .t(174, 15, QStringLiteral("CENTRO"))
        .t(189, 15, QStringLiteral("RECIFE"))
        .t(204, 2, QStringLiteral("PE"))
        .t(206, 8, QStringLiteral("50030"))
        .t(214, 20, QStringLiteral(" "))
        .t(234, 45, QStringLiteral("s1@exemplo.com.br"))
        .n(279, 4, QStringLiteral("0007"))
        .n(283, 2, QStringLiteral("05"))
        .n(285, 15, QStringLiteral("000000000001250"));
}

} // namespace

class TstExportacaoSacados : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteNucleo> m_amb;
    QString m_destino;

private slots:
    void init()
    {
        m_amb = std::make_unique<AmbienteNucleo>();
        m_amb->abreBases();
        m_destino = m_amb->arquivo(QStringLiteral("SACADOS.TXT"));
        Base base;
        base.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
            s.nome = QStringLiteral("NOME COM MAIS DE QUARENTA CARACTERES PARA CORTAR");
            s.grupo = QStringLiteral("G1");
            s.codSerie = 7;
            s.dia = 5;
            s.valor = Centavos(1250);
            s.cep = QStringLiteral("50030");
            s.email = QStringLiteral("s1@exemplo.com.br");
        });
        base.sacado(QStringLiteral("SEMEND"), [](sacados::Sacado &s) { s.endereco = QStringLiteral("   "); });
        // The same payer code under another cedente.
        base.cedente(SeqCedente(2)).comParametros().sacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
            s.fisica = false;
            s.cpfCnpj = QStringLiteral("11222333000181");
            s.nome = QStringLiteral("EMPRESA DOIS");
            s.valor = Centavos(1999);
            s.codSerie = 1;
            s.dia = 31;
            s.cep = QString(); // Null
        });
    }
    void cleanup() { m_amb.reset(); }

    // Every cedente: each payer under its own cedente's code, in cedente order.
    void todos()
    {
        const auto r = ExportaSacadosTexto(m_destino, std::nullopt);
        QVERIFY2(r.foiFeito(), qPrintable(TextoDoDesfecho(r)));
        QCOMPARE(r.resultado()->escritos, qint64(2));
        QCOMPARE(r.resultado()->pulados, qint64(1));
        QCOMPARE(TextoDoDesfecho(r),
                 QStringLiteral("Arquivo gerado com sucesso!\nExistem sacados que não foram gerados pois "
                                "seus dados estão incompletos."));
        const QString um = linhaS1();
        const QString dois = Montagem(299)
                                 .t(1, 7, QStringLiteral("100002"))
                                 .t(8, 15, QStringLiteral("S1"))
                                 .t(23, 15, QStringLiteral(" "))
                                 .t(38, 1, QStringLiteral("J"))
                                 .t(39, 15, QStringLiteral("11222333000181"))
                                 .t(54, 40, QStringLiteral("EMPRESA DOIS"))
                                 .t(94, 40, QStringLiteral("SACADO S1"))
                                 .t(134, 40, QStringLiteral("RUA DAS FLORES 10"))
                                 .t(174, 15, QStringLiteral("CENTRO"))
                                 .t(189, 15, QStringLiteral("RECIFE"))
                                 .t(204, 2, QStringLiteral("PE"))
                                 .n(206, 8, QStringLiteral("00000000"))
                                 .t(214, 20, QStringLiteral(" "))
                                 .t(234, 45, QStringLiteral(" "))
                                 .n(279, 4, QStringLiteral("0001"))
                                 .n(283, 2, QStringLiteral("31"))
                                 .n(285, 15, QStringLiteral("000000000001999"));
        QCOMPARE(ConteudoDoArquivo(m_destino), ArquivoDeLinhas({um, dois}));
    }

    // One cedente: only its payers.
    void umCedente()
    {
        const auto r = ExportaSacadosTexto(m_destino, SeqCedente(2));
        QVERIFY(r.foiFeito());
        QCOMPARE(TextoDoDesfecho(r), QStringLiteral("Arquivo gerado com sucesso!"));
        const QByteArray bytes = ConteudoDoArquivo(m_destino);
        QCOMPARE(bytes.size(), 301);
        QVERIFY(bytes.startsWith("100002 S1 "));
    }

    // No payer: an empty file and the message; a cedente without payers.
    void semSacados()
    {
        const auto r = ExportaSacadosTexto(m_destino, SeqCedente(9));
        QVERIFY(r.foiFeito());
        QCOMPARE(TextoDoDesfecho(r), QStringLiteral("Não há sacados cadastrados para o cedente escolhido!"));
        QCOMPARE(ConteudoDoArquivo(m_destino), QByteArray());
    }

    // A live database is never a destination; a cancelled export leaves the
    // destination as it was.
    void destinoRecusadoECancelado()
    {
        const QString vivo = dados::base().databaseName();
        const QByteArray antes = ConteudoDoArquivo(vivo);
        const auto r = ExportaSacadosTexto(vivo, std::nullopt);
        QVERIFY(r.recusa());
        QVERIFY(r.recusa()->mensagem.contains(QStringLiteral("em uso pelo sistema")));
        QCOMPARE(ConteudoDoArquivo(vivo), antes);

        QVERIFY(EscreveArquivo(m_destino, "ANTIGO\r\n"));
        const auto c = ExportaSacadosTexto(m_destino, std::nullopt, [](qint64 feitas, qint64) { return feitas < 1; });
        QVERIFY(c.recusa());
        QCOMPARE(
            c.recusa()->mensagem,
            QStringLiteral("Exportação cancelada; o arquivo %1 não foi gravado.").arg(QFileInfo(m_destino).fileName()));
        QCOMPARE(ConteudoDoArquivo(m_destino), QByteArray("ANTIGO\r\n"));
        QCOMPARE(TextoDoDesfecho(ExportaSacadosTexto(QStringLiteral("  "), SeqCedente(1))),
                 QStringLiteral("O nome do arquivo de geração é obrigatório!"));
    }

    // The sheet gives the same positions as the file.
    void folhaDoLayout()
    {
        const QList<LinhaLayout> f = FolhaLayoutExportacao();
        QCOMPARE(f.size(), 17);
        QCOMPARE(f.first().campo, QStringLiteral("Código do cedente"));
        QCOMPARE(f.first().inicial + u'-' + f.first().final_, QStringLiteral("1-7"));
        QCOMPARE(f.at(3).inicial + u'-' + f.at(3).final_, QStringLiteral("38-38"));
        QCOMPARE(f.last().campo + u'|' + f.last().inicial + u'-' + f.last().final_ + u'|' + f.last().decimais + u'|' +
                     f.last().tipo,
                 QStringLiteral("Valor (série)|285-299|2|Numérico"));
        QCOMPARE(f.at(14).decimais + f.at(14).tipo, QStringLiteral("0Numérico"));
        QCOMPARE(f.at(5).decimais + f.at(5).tipo, QStringLiteral("Alfanumérico"));
    }

    // Exported from cedente 1 (the file compared with its lines composed by
    // hand) and those hand-composed lines imported under cedente 2 with the
    // series columns moved to where the export writes them: the same payer, compared
    // column by column (the import keeps a field's trailing blanks), every
    // column holding a value of its own and the series code as long as the
    // file takes it; the guarantor, which the file does not carry, as the
    // import's placeholder.
    void idaEVolta()
    {
        Base().noCedente(SeqCedente(1)).sacado(QStringLiteral("S9"), [](sacados::Sacado &s) {
            s.grupo = QStringLiteral("G7");
            s.fisica = false;
            s.cpfCnpj = QStringLiteral("11222333000181");
            s.nome = QStringLiteral("NOME DO SACADO NOVE");
            s.nomeFantasia = QStringLiteral("FANTASIA DO NOVE");
            s.endereco = QStringLiteral("RUA DA IDA 100");
            s.bairro = QStringLiteral("BAIRRO DA IDA");
            s.cidade = QStringLiteral("MANAUS");
            s.uf = QStringLiteral("AM");
            s.cep = QStringLiteral("69005070");
            s.fone = QStringLiteral("09233334444");
            s.email = QStringLiteral("ida@volta.com.br");
            s.codSerie = 9876;
            s.dia = 28;
            s.valor = Centavos(123456);
            s.nomeAval = QStringLiteral("AVALISTA");
            s.avalFisica = false;
            s.cpfCnpjAval = QStringLiteral("11444777000161");
        });
        const auto colunas = [](SeqCedente seq) {
            QStringList r;
            const auto linha = dados::registro(
                dados::base(),
                QStringLiteral("SELECT * FROM tabSacado WHERE lcedeSeqCedente = ? AND ssacaCodSacado = 'S9'"),
                {dados::grava(seq)});
            if (!linha)
                return QStringList{QStringLiteral("<sem o sacado>")};
            for (int i = 0; i < linha->count(); ++i) {
                QString v = linha->value(i).isNull() ? QStringLiteral("<nulo>") : linha->value(i).toString();
                while (v.size() > 1 && v.endsWith(u' '))
                    v.chop(1);
                r << linha->fieldName(i) + u'=' + v;
            }
            return r;
        };
        const QStringList ida = colunas(SeqCedente(1));
        QVERIFY(ExportaSacadosTexto(m_destino, SeqCedente(1)).foiFeito());
        const QString s9 = Montagem(299)
                               .t(1, 7, QStringLiteral("100001"))
                               .t(8, 15, QStringLiteral("S9"))
                               .t(23, 15, QStringLiteral("G7"))
                               .t(38, 1, QStringLiteral("J"))
                               .t(39, 15, QStringLiteral("11222333000181"))
                               .t(54, 40, QStringLiteral("NOME DO SACADO NOVE"))
                               .t(94, 40, QStringLiteral("FANTASIA DO NOVE"))
                               .t(134, 40, QStringLiteral("RUA DA IDA 100"))
                               .t(174, 15, QStringLiteral("BAIRRO DA IDA"))
                               .t(189, 15, QStringLiteral("MANAUS"))
                               .t(204, 2, QStringLiteral("AM"))
                               .t(206, 8, QStringLiteral("69005070"))
                               .t(214, 20, QStringLiteral("09233334444"))
                               .t(234, 45, QStringLiteral("ida@volta.com.br"))
                               .n(279, 4, QStringLiteral("9876"))
                               .n(283, 2, QStringLiteral("28"))
                               .n(285, 15, QStringLiteral("000000000123456"));
        const QByteArray volta = ArquivoDeLinhas({linhaS1(), s9});
        QCOMPARE(ConteudoDoArquivo(m_destino), volta);
        QVERIFY(EscreveArquivo(m_destino, volta)); // the import reads the test's own bytes
        QList<int> inicios = kIniciosSacado;
        inicios[13] = 278; // series: the export's 4 digits after the e-mail's last column
        inicios[14] = 283; // day
        inicios[15] = 290; // the last 10 of the value's 15 digits
        sacados::GravaGrupo(SeqCedente(2), {QStringLiteral("G1"), QStringLiteral("GRUPO UM")});
        sacados::GravaGrupo(SeqCedente(2), {QStringLiteral("G7"), QStringLiteral("GRUPO SETE")});
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(2), m_destino, inicios));
        QCOMPARE(r.incluidos, qint64(2)); // S1 and S9
        QStringList esperado = ida;
        for (QString &c : esperado) {
            const QString nome = c.section(u'=', 0, 0);
            if (nome == QLatin1String("lcedeSeqCedente"))
                c = nome + QStringLiteral("=2");
            else if (nome == QLatin1String("ssacaNomeAval"))
                c = nome + QStringLiteral("= ");
            else if (nome == QLatin1String("bsacaTpAval"))
                c = nome + QStringLiteral("=1");
            else if (nome == QLatin1String("ssacaCPFCNPJAval"))
                c = nome + QStringLiteral("=00000000000");
        }
        QCOMPARE(colunas(SeqCedente(2)), esperado);
        // Each value of its own, once (the yes/no columns aside).
        QStringList valores;
        for (const QString &c : ida)
            if (!c.startsWith(u'b'))
                valores << c.section(u'=', 1);
        QCOMPARE(QSet<QString>(valores.begin(), valores.end()).size(), valores.size());
    }

    // A payer whose name holds an accented capital before a closing sign
    // ("“ZÉ”": the curly quotes of Windows-1252 around "ZÉ") goes out as the
    // bytes of Windows-1252 text, composed here by hand, and comes back
    // through the payer import as it went out: stored as written (under a
    // DePara.ini that touches none of its characters) and exported again
    // byte for byte.
    void idaEVoltaComSinais_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes"); // the name in the file
        QTest::newRow("aspas curvas em volta de ZÉ") << QStringLiteral("“ZÉ”") << QByteArray("\x93Z\xC9\x94");
        QTest::newRow("aspas curvas em volta de BAR DO ZÉ") << QStringLiteral("“BAR DO ZÉ”")
                                                            << QByteArray("\x93"
                                                                          "BAR DO Z\xC9\x94");
        QTest::newRow("aspas angulares em volta de JOSÉ") << QStringLiteral("«JOSÉ» CONCEIÇÃO")
                                                          << QByteArray("\xAB"
                                                                        "JOS\xC9\xBB CONCEI\xC7\xC3O");
        QTest::newRow("PAGÁVEL ATÉ e reticências")
            << QStringLiteral("PAGÁVEL ATÉ…") << QByteArray("PAG\xC1VEL AT\xC9\x85");
    }
    void idaEVoltaComSinais()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        QVERIFY(EscreveArquivo(CaminhoPrograma(QStringLiteral("DePara.ini")), "#; \r\n"));
        Base().noCedente(SeqCedente(1)).sacado(QStringLiteral("S9"), nome, [](sacados::Sacado &s) {
            s.grupo = QStringLiteral("G1");
        });
        // The 40 bytes of the name (columns 54 to 93) in payer S9's line.
        const auto nomeNoArquivo = [](const QString &arquivo) -> QByteArray {
            for (const QByteArray &l : ConteudoDoArquivo(arquivo).split('\n'))
                if (l.mid(7, 15) == QByteArray("S9").leftJustified(15, ' '))
                    return l.mid(53, 40);
            return "<sem o sacado S9>";
        };
        QVERIFY(ExportaSacadosTexto(m_destino, SeqCedente(1)).foiFeito());
        QCOMPARE(nomeNoArquivo(m_destino), bytes.leftJustified(40, ' '));

        QList<int> inicios = kIniciosSacado;
        inicios[13] = 278; // series: the export's 4 digits after the e-mail's last column
        inicios[14] = 283; // day
        inicios[15] = 290; // the last 10 of the value's 15 digits
        sacados::GravaGrupo(SeqCedente(2), {QStringLiteral("G1"), QStringLiteral("GRUPO UM")});
        const FimImportacaoTexto r = FimDe(ImportaSacados(SeqCedente(2), m_destino, inicios));
        QVERIFY2(r.recusa.isEmpty() && r.falha.isEmpty(), qPrintable(r.recusa + r.falha));
        const auto s9 = sacados::LeSacado(SeqCedente(2), QStringLiteral("S9"));
        QVERIFY(s9);
        QCOMPARE(s9->nome, nome.leftJustified(40));

        const QString volta = m_amb->arquivo(QStringLiteral("VOLTA.TXT"));
        QVERIFY(ExportaSacadosTexto(volta, SeqCedente(2)).foiFeito());
        QCOMPARE(nomeNoArquivo(volta), bytes.leftJustified(40, ' '));
    }

    // The disk fills up while the file is written (a write cut short, then no
    // room at all): told as a full disk, with the file's name and folder, also
    // where Qt's own texts are in Portuguese ("Erro desconhecido" is no
    // reason); nothing of the run is left on the disk.
    void discoCheio()
    {
        DiscoPequeno disco(m_amb->arquivo(QStringLiteral("pequeno")), 256 * 1024);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        for (int i = 0; i < 200; ++i)
            Base().noCedente(SeqCedente(1)).sacado(QStringLiteral("C%1").arg(i));
        QVERIFY(disco.deixaLivres(20 * 1024));
        QTranslator traducao;
        const bool traduz = traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                            QCoreApplication::installTranslator(&traducao);
        const QString destino = disco.arquivo(QStringLiteral("SACADOS.TXT"));
        const auto r = ExportaSacadosTexto(destino, SeqCedente(1));
        if (traduz)
            QCoreApplication::removeTranslator(&traducao);
        QVERIFY(r.falha());
        QCOMPARE(r.falha()->descricao(),
                 QStringLiteral("Não foi possível gravar o arquivo SACADOS.TXT (pasta %1): o disco está "
                                "cheio.\nO arquivo não foi gravado.")
                     .arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath())));
        QCOMPARE(disco.arquivos(), QStringList());
    }

    // A series code of five digits does not fit the file's four: the export
    // stops naming the payer, and the destination stays as it was (its first
    // four digits would be another series).
    void serieQueNaoCabe()
    {
        Base().noCedente(SeqCedente(1)).sacado(QStringLiteral("S5"), [](sacados::Sacado &s) {
            s.codSerie = 12345;
            s.dia = 10;
            s.valor = Centavos(100);
        });
        QVERIFY(EscreveArquivo(m_destino, "ANTIGO\r\n"));
        const auto r = ExportaSacadosTexto(m_destino, SeqCedente(1));
        QVERIFY(r.recusa());
        QCOMPARE(r.recusa()->mensagem,
                 QStringLiteral("Sacado S5 do cedente 100001, Código de série: \"12345\" tem 5 caracteres; "
                                "o campo tem 4.\nO arquivo não foi gravado."));
        QCOMPARE(ConteudoDoArquivo(m_destino), QByteArray("ANTIGO\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstExportacaoSacados)
#include "tst_exportacaosacados.moc"
