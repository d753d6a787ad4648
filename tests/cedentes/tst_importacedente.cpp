// Import of the bank's cedente file: the check pass, the date rule, the
// trailer counts, the centralizer question and the write pass, as the login
// window tells them; damaged files; what follows a good commit.
#include "app/frmAcesso.h"
#include "cedentes/ImportacaoCedentes.h"
#include "cedentes/RepositorioCedentes.h"
#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "registro/Registro.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/BancoDeUsuariosRecusado.h"
#include "support/Construtores.h"
#include "support/Linhas.h"
#include "support/ValoresGuardados.h"

#include <QFile>
#include <QSettings>
#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The closing notice that ends every refusal told through the login window; inconsistencias and
// estrutura expect it as the last text, after the message that names the rule broken.
const QString kNaoEfetuada = QStringLiteral("Importação não efetuada.");

// A 240-column record: blanks with fields put at their columns (counted from 1).
struct Registro {
    // Starts as 240 blanks, so any column no call to em fills stays blank and the record has the
    // length the checks demand; the "241" rows add one blank to such a text.
    QString texto = QString(240, u' ');
    // Writes valor over the text from the 1-based coluna, replacing exactly valor.size()
    // characters, so the length stays 240 while the value ends by column 240; em(8, "0") writes
    // index 7. Returning *this lets calls chain, with .texto read at the end.
    Registro &em(int coluna, const QString &valor)
    {
        texto.replace(coluna - 1, valor.size(), valor);
        return *this;
    }
};

// One cedente as its lot spells it, each field kept as the raw text put into the file, so a test
// can set blanks, lower case or bad digits. The defaults form a valid centralizer ("SIM") with
// tipo "2" and a 14-character inscricao; importaNovos shows remessa and retorno stored as the
// numbers 12 and 34, and telefone split into DDD "011" and phone "0033445566".
struct Cedente {
    QString codigo = QStringLiteral("000001");
    QString tipo = QStringLiteral("2");
    QString inscricao = QStringLiteral("11222333000181");
    QString pv = QStringLiteral("12343");
    QString nome = QStringLiteral("PADARIA SÃO JOSÉ LTDA");
    QString fantasia = QStringLiteral("PADARIA SÃO JOSÉ");
    QString email = QStringLiteral("contato@padaria.com.br");
    QString telefone = QStringLiteral("110033445566");
    QString centralizador = QStringLiteral("SIM");
    QString endereco = QStringLiteral("RUA DAS FLORES 10");
    QString bairro = QStringLiteral("CENTRO");
    QString cidade = QStringLiteral("SAO PAULO");
    QString uf = QStringLiteral("SP");
    QString cep = QStringLiteral("01310100");
    QString ambiente = QStringLiteral("T");
    QString remessa = QStringLiteral("000012");
    QString retorno = QStringLiteral("000034");
    QString moeda = QStringLiteral("09");
};

// Builds the file header: record type "0" at column 8, the code the lots must repeat at column 33
// (arquivo passes its centralizador), and the date as DDMMYYYY at column 144. Column 53 gets a
// zero before the five-character PV, so the header's PV field begins at column 54, where row
// "08.0" writes.
QString header(const QString &codigo, const QString &data)
{
    return Registro()
        .em(1, "9070000")
        .em(8, "0")
        .em(18, "2")
        .em(19, "11222333000181")
        .em(33, codigo)
        .em(53, "012343")
        .em(73, "PADARIA SÃO JOSÉ LTDA")
        .em(144, data)
        .texto;
}

// Builds the three records of one lot, each led by "907" and the four-digit lot number (lot 2
// gives "9070002"): the lot header of record type 1, the segment W of type 3 with "W" at column
// 14, and the lot trailer of type 5. The lot header's date at column 192 is fixed; hojeDado's
// "vinte anos depois" row refuses it.
QStringList grupo(const Cedente &c, int lote)
{
    // rightJustified pads without cutting, so 1 gives "0001"; a number past 9999 would not fit the
    // four columns before the record type, and progresso stays at 1000 lots.
    const QString l = QString::number(lote).rightJustified(4, u'0');
    return {
        Registro()
            .em(1, "907" + l)
            .em(8, "1")
            .em(18, c.tipo)
            .em(20, c.inscricao)
            .em(34, c.codigo)
            .em(54, "0" + c.pv)
            .em(74, c.nome)
            .em(104, c.fantasia)
            .em(192, "01122026")
            .texto,
        Registro()
            .em(1, "907" + l)
            .em(8, "3")
            .em(14, "W")
            .em(20, c.email)
            .em(60, c.telefone)
            .em(72, c.centralizador)
            .em(75, c.endereco)
            .em(115, c.bairro)
            .em(130, c.cidade)
            .em(145, c.uf)
            .em(147, c.cep)
            .em(155, c.ambiente)
            .em(156, c.remessa)
            .em(162, c.retorno)
            .em(168, c.moeda)
            .texto,
        Registro().em(1, "907" + l).em(8, "5").texto,
    };
}

// The file trailer: record type 9 at column 8, the lot count at columns 18 to 23 and the record
// count at 24 to 29, each zero-padded to six digits, so trailer(1, 5) writes "000001" and
// "000005".
QString trailer(int lotes, int registros)
{
    return Registro()
        .em(1, "9079999")
        .em(8, "9")
        .em(18, QString::number(lotes).rightJustified(6, u'0'))
        .em(24, QString::number(registros).rightJustified(6, u'0'))
        .texto;
}

// A whole file: header, one group per cedente, trailer with the right counts.
QStringList arquivo(const QList<Cedente> &cedentes, const QString &data = QStringLiteral("10122026"),
                    const QString &centralizador = QStringLiteral("000001"))
{
    // The header counts as a record but not as a lot, so lote starts at 1 for the first group.
    QStringList linhas{header(centralizador, data)};
    int lote = 1;
    for (const Cedente &c : cedentes)
        linhas << grupo(c, lote++);
    // Records are the lines so far plus the trailer itself: one cedente gives 1 + 3 = 4 lines, so
    // the trailer says 1 lot and 5 records; two cedentes say 2 and 8; progresso's 1000 say 1000
    // and 3002.
    linhas << trailer(static_cast<int>(cedentes.size()), static_cast<int>(linhas.size()) + 1);
    return linhas;
}

// Every call writes the same CEDENTE.ret in the environment's folder, replacing what was there,
// and returns its path; a failed write stops the whole run through qFatal, since no check after it
// would mean anything.
QString grava(const Ambiente &amb, const QByteArray &bytes)
{
    const QString caminho = amb.arquivo(QStringLiteral("CEDENTE.ret"));
    if (!EscreveArquivo(caminho, bytes))
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

// Lines are turned into bytes by ArquivoDeLinhas before writing; tests that need exact bytes, such
// as a damaged encoding or a missing line end, call the byte overload directly.
QString grava(const Ambiente &amb, const QStringList &linhas) { return grava(amb, ArquivoDeLinhas(linhas)); }

// Settings of this test only, in its own folder.
void settingsTemporarios(const Ambiente &amb)
{
    // Points both user-scope formats at a "settings" path inside the environment, so the file date
    // each import records stays within the test and starts absent; setPath touches only QSettings
    // made after it, so each test calls this before importing, and depoisDaGravacao puts a plain
    // file at that path to make saving fail.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, amb.arquivo(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, amb.arquivo(QStringLiteral("settings")));
}

QString dataRegistrada()
{
    // Reads the date the import records, under the same organization, application and key names;
    // when none was written the result is an empty QString, which the tests compare against to
    // prove a refused or failed import recorded nothing.
    return QSettings(QStringLiteral("Cobrança TALVO"), QStringLiteral("Cobrança TALVO"))
        .value(QStringLiteral("ArquivoCedente/DataArquivo"))
        .toString();
}

void registraData(const QString &data)
{
    // Seeds the date of the last imported file as a previous import would leave it; sync() writes
    // it to the settings storage before the import under test reads it.
    QSettings s(QStringLiteral("Cobrança TALVO"), QStringLiteral("Cobrança TALVO"));
    s.setValue(QStringLiteral("ArquivoCedente/DataArquivo"), data);
    s.sync();
}

int atividades92()
{
    // Counts the activity rows of number '92' in the principal database; the tests expect one more
    // after each committed import and none after a refusal, a No or a failed write.
    return dados::escalar(dados::principal(),
                          QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = '92'"))
        .toInt();
}

void insereCedente(const QString &codigo, bool centralizador, const QString &van = QStringLiteral("C:\\VAN\\TX.EXE"))
{
    // Adds a cedente row through the Base builder with the given code and centralizer flag and a
    // name and access settings of its own; it gets no parameters row, which is why
    // perguntaAntesDeGravar's listing shows "<nulo>" for its remessa.
    Base().cedente([&](cedentes::Cedente &c) {
        c.codigo = codigo;
        c.nome = QStringLiteral("ANTIGO");
        c.centralizador = centralizador;
        c.tipoAcesso = true;
        c.apliVan = van;
    });
}

// How an import ended, as the checks below read it.
struct ResultadoImportacao {
    // Importado when the import returned its result, Pergunta when it stopped on a question, and
    // the others are refusals that ResultadoDe sorts by their content; Recusado is also what a
    // Desfecho with none of the three keeps.
    enum class Situacao { Importado, Recusado, Desatualizado, NaoEncontrado, Pergunta, Desistiu };
    Situacao situacao = Situacao::Recusado;
    QString mensagem;   // the refusal, or the counts
    QStringList avisos; // notices told before a refusal
    // The 1-based record the refusal names, matching the "Registro: n" line of its message; 0 when
    // there is no refusal.
    qint64 linha = 0;
    // The reader's name for the field the refusal names ("Nome", "TQtdLotes", "HDataGravacao");
    // empty when the whole line or file is refused.
    QString campo;
    // New cedentes written, taken from the import's result; 0 on any other outcome.
    int incluidos = 0;
    // Only the first pending question; importaRespondendo answers it and runs the import again.
    std::optional<Pergunta<cedentes::RegistroRecusado>> pergunta;
    QStringList alertas; // told after the counts
};
// A result means Importado, its first notice being the counts and any later ones the alerts; a
// refusal whose field content evaluates true is Recusado, one with an empty message is Desistiu
// (No answered), "Arquivo não encontrado." is NaoEncontrado, and any other message is
// Desatualizado, the date rule's. With neither, a pending question gives Pergunta. The order of
// these tests decides, so a refusal naming a field is Recusado whatever its message.
ResultadoImportacao ResultadoDe(const Desfecho<cedentes::CedentesImportados, cedentes::RegistroRecusado> &d)
{
    using S = ResultadoImportacao::Situacao;
    ResultadoImportacao r;
    QStringList avisos;
    for (const Aviso &a : d.avisos())
        avisos << a.texto;
    if (const auto *feito = d.resultado()) {
        r.situacao = S::Importado;
        r.incluidos = feito->incluidos;
        // value(0) yields an empty string when the import gave no notice, and mid(1) an empty
        // list, so neither reads past the end.
        r.mensagem = avisos.value(0);
        r.alertas = avisos.mid(1);
    } else if (const auto *recusa = d.recusa()) {
        r.mensagem = recusa->mensagem;
        r.linha = recusa->campo.linha;
        r.campo = recusa->campo.campo;
        // Notices told before a refusal, such as the date floor's "A data deve ser superior a ..."
        // ahead of a date refusal, kept apart so hojeDado can check them in order.
        r.avisos = avisos;
        r.situacao = recusa->campo.conteudo                                          ? S::Recusado
                     : recusa->mensagem.isEmpty()                                    ? S::Desistiu
                     : recusa->mensagem == QStringLiteral("Arquivo não encontrado.") ? S::NaoEncontrado
                                                                                     : S::Desatualizado;
    } else if (!d.perguntas().isEmpty()) {
        r.situacao = S::Pergunta;
        r.pergunta = d.perguntas().first();
    }
    return r;
}

// Calls the import itself, not the login window's entry point, so no message window is shown
// (tests check amb.msg->mostradas stays empty) and an Erro from the write pass reaches the caller,
// as falhaNaGravacao catches it; hoje is the day the date rules judge against.
ResultadoImportacao Importa(const QString &caminho, const QDate &hoje, const Respostas &respostas,
                            const cedentes::ProgressoImportacao &progresso = {})
{
    return ResultadoDe(cedentes::ImportaArquivoCedentes(caminho, hoje, respostas, progresso));
}

// Imports a file, answering the centralizer question with `sim`; `aoPerguntar`
// runs each time the question is asked.
ResultadoImportacao importaRespondendo(const QString &caminho, bool sim,
                                       const std::function<void(const QString &pergunta)> &aoPerguntar)
{
    // Respostas starts empty, so the first run asks any question it has; each later run reads the
    // file again from the start with the answers given so far.
    Respostas respostas;
    ResultadoImportacao r = Importa(caminho, Hoje(), respostas);
    // Loops while the last run stopped on a question: the answer is stored against that question
    // and the whole import runs again. perguntaAntesDeGravar expects the callback once, so one
    // answer to the centralizer question lets the run reach its end.
    while (r.pergunta) {
        aoPerguntar(r.pergunta->texto);
        respostas.responde(*r.pergunta, sim);
        r = Importa(caminho, Hoje(), respostas);
    }
    return r;
}

// One line of the base file changed: a field put at its column, or the line cut
// or lengthened.
struct Mudanca {
    // Index into the list arquivo builds, from 0: 0 header, 1 lot header, 2 segment W, 3 lot
    // trailer, 4 file trailer.
    int linha;
    // Any other value is 1-based like Registro::em; {2, 72, "sim"} puts lower case in segment W's
    // centralizer field.
    int coluna; // 0: the line is set to `valor` whole
    QString valor;
};

} // namespace

// Registers Mudanca with Qt's meta-type system so QList<Mudanca> can be a QTest data column.
Q_DECLARE_METATYPE(Mudanca)

class TstImportaCedente : public QObject {
    Q_OBJECT
private slots:
    // Through the login window's entry point, a path with no file gives one message, shown with
    // the exclamation icon, and not the usual closing notice.
    void arquivoNaoEncontrado()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        app::ImportaArquivoCedente(amb.arquivo(QStringLiteral("NAOEXISTE.ret")));
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Arquivo não encontrado.")});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Exclamacao);
    }

    // ---- the check pass: one row per rule, the exact message, nothing written
    void inconsistencias_data()
    {
        // Each row changes one or two fields of the valid one-cedente file and lists the messages
        // expected before kNaoEfetuada. Header refusals carry no "Registro:" line, later records
        // do, with their 1-based number: 2 for the lot header, 3 for segment W, 4 for the lot
        // trailer, 5 for the file trailer.
        QTest::addColumn<QList<Mudanca>>("mudancas");
        QTest::addColumn<QStringList>("mensagens"); // before "Importação não efetuada."

        const Cedente c;
        // linha builds a single change and um a single expected message, the common case; rows
        // with two of either spell the lists out.
        auto linha = [](int l, int col, const QString &v) { return QList<Mudanca>{{l, col, v}}; };
        auto um = [](const QString &m) { return QStringList{m}; };
        const QString h = QStringLiteral("Header de Arquivo inconsistente: ");
        const QString hl = QStringLiteral("Registro: 2\r\nHeader de Lote inconsistente: ");
        const QString w = QStringLiteral("Registro: 3\r\nSegmento W inconsistente: ");

        // The whole header is replaced by itself plus a blank, 241 characters; only the length is
        // told, with no field named.
        QTest::newRow("header 241") << linha(0, 0, header("000001", "10122026") + " ")
                                    << um(h + "Header de Arquivo diferente de 240 bytes");
        QTest::newRow("03.0") << linha(0, 8, "5") << um(h + "Campo 03.0 (5) diferente de \"0\"");
        QTest::newRow("05.0") << linha(0, 18, "3") << um(h + "Campo 05.0 (3) não é um tipo válido");
        // Type "1" makes the inscription be judged as a CPF, so both changes are needed; the
        // inscription is 14 characters from column 19 in the header's layout.
        QTest::newRow("06.0 cpf") << QList<Mudanca>{{0, 18, "1"}, {0, 19, "00052998224725"}}
                                  << um(h + "Campo 06.0 (00052998224725) não é um CPF válido");
        QTest::newRow("06.0 cnpj") << linha(0, 19, "11222333000180")
                                   << um(h + "Campo 06.0 (11222333000180) não é um CNPJ válido");
        QTest::newRow("07.0") << linha(0, 33, "00 001") << um(h + "Campo 07.0 (00 001) não é numérico");
        QTest::newRow("08.0") << linha(0, 54, "12340") << um(h + "Campo 08.0 (12340) não é um PV válido");
        QTest::newRow("13.0") << linha(0, 73, QString(30, u' ')) << um(h + "Campo 13.0 em branco");
        QTest::newRow("17.0") << linha(0, 144, "31022026") << um(h + "Campo 17.0 (31022026) não é uma data válida");
        // The date floor gives a notice before the refusal, so two messages precede kNaoEfetuada.
        // hojeDado shows the floor sits 240 months before the day judged, and this row's header
        // date is the floor itself: a date equal to it is refused, only a later one passes.
        QTest::newRow("17.0 piso") << linha(0, 144, "12122006")
                                   << QStringList{"A data deve ser superior a 12/12/2006!",
                                                  h + "Campo 17.0 (12122006) não é uma data válida"};

        // The lot header rows take grupo's own first line, the same one arquivo used, plus one
        // blank.
        QTest::newRow("lote 241") << linha(1, 0, grupo(c, 1).at(0) + " ")
                                  << um(hl + "Header de Lote diferente de 240 bytes");
        QTest::newRow("03.1") << linha(1, 8, "2") << um(hl + "Campo 03.1 (2) diferente de \"1\"");
        QTest::newRow("9.1") << linha(1, 18, " ") << um(hl + "Campo 9.1 ( ) não é um tipo válido");
        // As in the header, type "1" at column 18 switches the check to CPF; the CPF is
        // left-aligned and padded with blanks over the 14 columns from 20.
        QTest::newRow("10.1 cpf") << QList<Mudanca>{{1, 18, "1"}, {1, 20, "52998224726   "}}
                                  << um(hl + "Campo 10.1 (52998224726   ) não é um CPF válido");
        QTest::newRow("10.1 cnpj") << linha(1, 20, "11222333000182")
                                   << um(hl + "Campo 10.1 (11222333000182) não é um CNPJ válido");
        QTest::newRow("11.1") << linha(1, 34, "0000A1") << um(hl + "Campo 11.1 (0000A1) não é numérico");
        QTest::newRow("12.1") << linha(1, 55, "12342") << um(hl + "Campo 12.1 (12342) não é um PV válido");
        QTest::newRow("17.1") << linha(1, 74, QString(30, u' ')) << um(hl + "Campo 17.1 em branco");
        QTest::newRow("18.1") << linha(1, 104, QString(40, u' ')) << um(hl + "Campo 18.1 em branco");
        // A day of "00" is refused as a date.
        QTest::newRow("21.1") << linha(1, 192, "00122026") << um(hl + "Campo 21.1 (00122026) não é uma data válida");

        QTest::newRow("segW 241") << linha(2, 0, grupo(c, 1).at(1) + " ")
                                  << um(w + "Segmento W diferente de 240 bytes");
        QTest::newRow("03.3W") << linha(2, 8, "4") << um(w + "Campo 03.3W diferente de \"3\"");
        // A three-character e-mail padded with 37 blanks to its 40 columns: the blanks are not
        // counted, so the short-address notice comes first, then the refusal.
        QTest::newRow("09.3W") << linha(2, 20, QStringLiteral("a@b") + QString(37, u' '))
                               << QStringList{"O e-mail digitado tem menos de 5 caractereces!",
                                              w + "Campo 09.3W não é um e-mail válido"};
        // Blanking the 12 phone columns yields one message naming both phone fields.
        QTest::newRow("10.3W") << linha(2, 60, QString(12, u' ')) << um(w + "Campo 10.3W/11.3W não é numérico");
        QTest::newRow("12.3W") << linha(2, 72, "sim") << um(w + "Campo 12.3W (sim) não é esperado");
        QTest::newRow("13.3W") << linha(2, 75, QString(40, u' ')) << um(w + "Campo 13.3W em branco");
        QTest::newRow("14.3W") << linha(2, 115, QString(15, u' ')) << um(w + "Campo 14.3W em branco");
        QTest::newRow("15.3W") << linha(2, 130, QString(15, u' ')) << um(w + "Campo 15.3W em branco");
        QTest::newRow("16.3W") << linha(2, 145, "XX") << um(w + "Campo 16.3W (XX) não é uma UF válida");
        // A CEP of seven digits and a blank, and one of eight digits outside its state's range,
        // both get the state message rather than a numeric one; importaNovos accepts that same
        // eight-digit CEP with uf "RJ", so the range follows the UF at column 145.
        QTest::newRow("17.3W curto") << linha(2, 147, "0131010 ")
                                     << um(w + "Campo 17.3W (0131010 ) CEP não pertence ao estado SP");
        QTest::newRow("17.3W fora") << linha(2, 147, "20040002")
                                    << um(w + "Campo 17.3W (20040002) CEP não pertence ao estado SP");
        QTest::newRow("19.3W") << linha(2, 155, "p") << um(w + "Campo 19.3W (p) não é esperado");
        // A trailing blank here, or a leading minus sign in the next row, makes the remessa or
        // retorno non-numeric.
        QTest::newRow("20.3W") << linha(2, 156, "00001 ") << um(w + "Campo 20.3W (00001 ) não é numérico");
        QTest::newRow("21.3W") << linha(2, 162, "-00001") << um(w + "Campo 21.3W (-00001) não é numérico");
        // The currency must be exactly "09"; "9 " is refused.
        QTest::newRow("22.3W") << linha(2, 168, "9 ") << um(w + "Campo 22.3W (9 ) diferente de \"09\"");

        // Besides its length, the lot trailer's rule is its record type at column 8.
        QTest::newRow("lote trailer 241") << linha(3, 0, grupo(c, 1).at(2) + " ")
                                          << um("Registro: 4\r\nTrailler de Lote inconsistente: "
                                                "Trailler de Lote diferente de 240 bytes");
        QTest::newRow("03.5") << linha(3, 8, "9")
                              << um("Registro: 4\r\nTrailler de Lote inconsistente: Campo 03.5 diferente de \"5\"");

        // trailer(1, 5) is the trailer arquivo writes for one cedente.
        QTest::newRow("trailer 241") << linha(4, 0, trailer(1, 5) + " ")
                                     << um("Registro: 5\r\nTrailler de Arquivo inconsistente: "
                                           "Trailler de Arquivo diferente de 240 bytes");
        // A trailing blank in the lot count, or a count of blanks in the next row, is not numeric.
        QTest::newRow("05.9") << linha(4, 18, "00000 ")
                              << um("Registro: 5\r\nTrailler de Arquivo inconsistente: Campo 05.9 (00000 ) não é "
                                    "numérico");
        QTest::newRow("06.9") << linha(4, 24, "      ")
                              << um("Registro: 5\r\nTrailler de Arquivo inconsistente: Campo 06.9 (      ) não é "
                                    "numérico");
        // A line that is not a file trailer is read again as the next batch header.
        QTest::newRow("03.9") << linha(4, 8, "8")
                              << um("Registro: 5\r\nHeader de Lote inconsistente: Campo 03.1 (8) diferente de \"1\"");

        // The lot's code at column 34 must equal the header's code at column 33; this message is
        // told with the lot number rather than a record number.
        QTest::newRow("centralizador do lote") << linha(1, 34, "000002")
                                               << um("Lote: 1\r\nCedente Centralizador diferente do informado no "
                                                     "Header do Arquivo.");
        // One lot read against "000002" in the trailer; the message gives both counts.
        QTest::newRow("lotes no trailer") << linha(4, 18, "000002")
                                          << um("Quantidade de lotes tratados (1) divergente da quantidade informada "
                                                "no arquivo (2).");
        // Five records read (header, three of the lot, trailer) against 6 written.
        QTest::newRow("registros no trailer") << linha(4, 24, "000006")
                                              << um("Quantidade de registros tratados (5) divergente da quantidade "
                                                    "informada no arquivo (6).");
    }

    // Starts from the valid one-cedente file, applies the row's changes in order, writes it and
    // imports through the login window. Every row must end with its messages and then kNaoEfetuada
    // with the exclamation icon, and leave no cedente, no parameters, no recorded date and no
    // activity row.
    void inconsistencias()
    {
        QFETCH(QList<Mudanca>, mudancas);
        QFETCH(QStringList, mensagens);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);

        QStringList linhas = arquivo({Cedente()});
        for (const Mudanca &m : mudancas) {
            // Column 0 replaces the line whole, so length rows can pass a line of 241; otherwise
            // the value overwrites as many characters as it has, keeping the length.
            if (m.coluna == 0)
                linhas[m.linha] = m.valor;
            else
                linhas[m.linha].replace(m.coluna - 1, m.valor.size(), m.valor);
        }
        app::ImportaArquivoCedente(grava(amb, linhas));

        QCOMPARE(amb.msg->textos(), mensagens + QStringList{kNaoEfetuada});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QCOMPARE(conta("tabCedente"), 0);
        QCOMPARE(conta("tabParCedente"), 0);
        QCOMPARE(dataRegistrada(), QString());
        QCOMPARE(atividades92(), 0);
    }

    // ---- structure of the file
    void estrutura_data()
    {
        // Files cut short after each record: every cut is told as the end of file found where the
        // next record was due. The bytes are joined here with comum::codifica and CR LF; the first
        // row is an empty byte array.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");

        const QStringList base = arquivo({Cedente()});
        auto junta = [](const QStringList &l, const QByteArray &fim = "\r\n") {
            QByteArray b;
            for (const QString &s : l)
                b += comum::codifica(s) + fim;
            return b;
        };
        QTest::newRow("vazio") << QByteArray() << "Fim do arquivo encontrado, deveria ser Header de Arquivo.";
        // base.mid(0, n) keeps the first n records: 1 is the header alone, 4 stops before the file
        // trailer.
        QTest::newRow("só header") << junta(base.mid(0, 1)) << "Fim do arquivo encontrado, deveria ser Header de Lote.";
        QTest::newRow("sem segmento W") << junta(base.mid(0, 2))
                                        << "Fim do arquivo encontrado, deveria ser Segmento W.";
        QTest::newRow("sem trailer de lote")
            << junta(base.mid(0, 3)) << "Fim do arquivo encontrado, deveria ser Trailler de Lote.";
        QTest::newRow("sem trailer") << junta(base.mid(0, 4))
                                     << "Fim do arquivo encontrado, deveria ser Trailler de Arquivo.";
        // A second group after the trailer makes the trailer at record 5 one found before the end.
        QTest::newRow("grupo depois do trailer")
            << junta(base + grupo(Cedente(), 2))
            << "Registro: 5\r\nTrailler de Arquivo encontrado antes do fim do arquivo.";
        // The line after a lot trailer is told apart by its record type.
        QTest::newRow("lote longo depois do trailer de lote")
            << junta(QStringList{base.mid(0, 4)} << grupo(Cedente(), 2).at(0) + QStringLiteral(" "))
            << "Registro: 5\r\nHeader de Lote inconsistente: Header de Lote diferente de 240 bytes";
    }

    // Exactly the one message then kNaoEfetuada, with no cedente and no date recorded.
    void estrutura()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        app::ImportaArquivoCedente(grava(amb, conteudo));
        QCOMPARE(amb.msg->textos(), (QStringList{mensagem, kNaoEfetuada}));
        QCOMPARE(conta("tabCedente"), 0);
        QCOMPARE(dataRegistrada(), QString());
    }

    // ---- the date rule against the date of the last imported file
    void dataDoArquivo_data()
    {
        // Each row sets the recorded date (empty: none), the file's header date, and whether the
        // import must go through.
        QTest::addColumn<QString>("registrada");
        QTest::addColumn<QString>("doArquivo");
        QTest::addColumn<bool>("importa");
        QTest::newRow("nunca importado") << QString() << "10122026" << true;
        QTest::newRow("igual") << "10122026"
                               << "10122026" << false;
        QTest::newRow("anterior") << "01112026"
                                  << "31102026" << false;
        // Dates are compared as dates: the file's DDMMYYYY text here sorts after the recorded one,
        // yet its year is earlier, so it is refused. The "igual" row shows the file's date must be
        // strictly later.
        QTest::newRow("ano anterior, dia maior") << "05012026"
                                                 << "28122025" << false;
        QTest::newRow("posterior") << "31102026"
                                   << "01112026" << true;
    }

    // The recorded date is seeded only when the row gives one, so "nunca importado" runs with no
    // key. A refused file gets one message, the date notice alone without kNaoEfetuada, and the
    // recorded date stays as seeded.
    void dataDoArquivo()
    {
        QFETCH(QString, registrada);
        QFETCH(QString, doArquivo);
        QFETCH(bool, importa);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        if (!registrada.isEmpty())
            registraData(registrada);

        app::ImportaArquivoCedente(grava(amb, arquivo({Cedente()}, doArquivo)));

        if (importa) {
            QCOMPARE(conta("tabCedente"), 1);
            QCOMPARE(dataRegistrada(), doArquivo);
        } else {
            // fmt writes DDMMYYYY as DD/MM/YYYY, slashes after the second and fourth characters,
            // the form in which the message shows both dates.
            auto fmt = [](const QString &d) { return d.left(2) + "/" + d.mid(2, 2) + "/" + d.mid(4); };
            QCOMPARE(amb.msg->textos(),
                     QStringList{"Arquivo desatualizado, importação não efetuada.\r\n\r\nData do último arquivo "
                                 "importado: " +
                                 fmt(registrada) + "\r\nData do arquivo atual: " + fmt(doArquivo)});
            QCOMPARE(conta("tabCedente"), 0);
            QCOMPARE(dataRegistrada(), registrada);
            QCOMPARE(atividades92(), 0);
        }
    }

    // ---- a complete import
    void importaNovos()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // Two new cedentes: the default centralizer and a filial with a CPF padded with blanks, an
        // all-blank e-mail, "NAO", an address in another state and ambiente "P".
        Cedente central;
        Cedente filial;
        filial.codigo = "000002";
        filial.tipo = "1";
        filial.inscricao = "52998224725   ";
        filial.pv = "01236";
        filial.nome = "MARIA DA SILVA";
        filial.fantasia = "ATELIE MARIA";
        filial.email = QString(40, u' ');
        filial.telefone = "210012345678";
        filial.centralizador = "NAO";
        filial.cidade = "RIO DE JANEIRO";
        filial.uf = "RJ";
        filial.cep = "20040002";
        filial.ambiente = "P";

        app::ImportaArquivoCedente(grava(amb, arquivo({central, filial})));

        // Through the login window a good file ends with the counts alone, shown with no icon.
        QCOMPARE(amb.msg->textos(),
                 QStringList{"Quantidade de cedentes incluídos: 2\r\nQuandidade de cedentes alterados: 0"});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Nenhum);
        QCOMPARE(dataRegistrada(), QStringLiteral("10122026"));
        // The activity row carries number 92, a single blank as user and an empty observation.
        const auto ativ =
            dados::registro(dados::principal(), "SELECT NUATIVIDADE, IDUSUARIO, OBATIVIDADE FROM tbatividades");
        QVERIFY(ativ);
        QCOMPARE(ativ->value(0).toString(), QStringLiteral("92"));
        QCOMPARE(ativ->value(1).toString(), QStringLiteral(" "));
        QCOMPARE(ativ->value(2).toString(), QString());

        const auto c1 = dados::registro(dados::base(), "SELECT * FROM tabCedente WHERE scedeCodCedente = '000001'");
        QVERIFY(c1);
        // Text fields come back padded with blanks to their widths (30 for the name, 40 for trade
        // name, e-mail and address, 15 for district and city); tipo "2" is stored as
        // bcedeTipoPessoa 0 and "1" as 1, "SIM" as 1, and a new row gets tipoAcesso 0 and a single
        // blank as apliVan.
        QCOMPARE(c1->value("scedeCodPV").toString(), QStringLiteral("12343"));
        QCOMPARE(c1->value("bcedeTipoPessoa").toInt(), 0);
        QCOMPARE(c1->value("scedeCPFCNPJ").toString(), QStringLiteral("11222333000181"));
        QCOMPARE(c1->value("scedeNome").toString(), QStringLiteral("PADARIA SÃO JOSÉ LTDA").leftJustified(30));
        QCOMPARE(c1->value("scedeNomeFantasia").toString(), QStringLiteral("PADARIA SÃO JOSÉ").leftJustified(40));
        QCOMPARE(c1->value("scedeEmail").toString(), QStringLiteral("contato@padaria.com.br").leftJustified(40));
        QCOMPARE(c1->value("scedeEnd").toString(), QStringLiteral("RUA DAS FLORES 10").leftJustified(40));
        QCOMPARE(c1->value("scedeBairro").toString(), QStringLiteral("CENTRO").leftJustified(15));
        QCOMPARE(c1->value("scedeCidade").toString(), QStringLiteral("SAO PAULO").leftJustified(15));
        QCOMPARE(c1->value("scedeUF").toString(), QStringLiteral("SP"));
        QCOMPARE(c1->value("scedeCEP").toString(), QStringLiteral("01310100"));
        QCOMPARE(c1->value("bcedeCentralizador").toInt(), 1);
        QCOMPARE(c1->value("bcedeTipoAcesso").toInt(), 0);
        QCOMPARE(c1->value("scedeApliVan").toString(), QStringLiteral(" "));
        // The 12-digit telefone is split: its first two digits become a three-digit DDD with a
        // leading zero, "11" giving "011", and the other ten the phone.
        QCOMPARE(c1->value("ICEDEDDD").toString(), QStringLiteral("011"));
        QCOMPARE(c1->value("ICEDEFONE").toString(), QStringLiteral("0033445566"));

        const auto c2 = dados::registro(dados::base(), "SELECT * FROM tabCedente WHERE scedeCodCedente = '000002'");
        QVERIFY(c2);
        QCOMPARE(c2->value("bcedeTipoPessoa").toInt(), 1);
        // The CPF's trailing blanks are dropped, while the blank e-mail keeps its 40 blanks.
        QCOMPARE(c2->value("scedeCPFCNPJ").toString(), QStringLiteral("52998224725"));
        QCOMPARE(c2->value("scedeEmail").toString(), QString(40, u' '));
        QCOMPARE(c2->value("bcedeCentralizador").toInt(), 0);
        QCOMPARE(c2->value("ICEDEDDD").toString(), QStringLiteral("021"));

        const auto p1 = dados::registro(dados::base(), "SELECT * FROM tabParCedente WHERE lcedeSeqCedente = ?",
                                        {c1->value("lcedeSeqCedente")});
        QVERIFY(p1);
        // Defaults of a new cedente's parameters; lpaceUltNumRem 12 and lpaceUltNumRet 34 come
        // from remessa and retorno, spaceCidade, spaceUF and spaceTpMoeda from segment W, and
        // bpaceStatus 0 from ambiente "T".
        const QList<QPair<const char *, QVariant>> padroes = {
            {"bpaceStatus", 0},
            {"lpaceUltNumRem", 12},
            {"lpaceUltNumRet", 34},
            {"spaceUltNossoNum", "100000000000000"},
            {"spaceTpCob", "1"},
            {"spaceEspTit", "02"},
            {"bpaceTpEmi", 0},
            {"ypaceTpSeuNum", 1},
            {"spaceUltSeuNum", "00000000000"},
            {"spaceCidade", QStringLiteral("SAO PAULO").leftJustified(15)},
            {"spaceUF", "SP"},
            {"spaceTpMoeda", "09"},
            {"logotipo", ""},
            {"fpaceDesconto", 0},
            {"ypaceNDiasDesc", 0},
            {"fpacePorcJuros", 5},
            {"bpaceTPJuros", 0},
            {"fpaceMulta", 0},
            {"ypaceNDiasMulta", 0},
            {"ypacePzRec", 5},
            {"spaceMensRecSac1", " "},
            {"spaceMensRecSac4", " "},
            {"spaceMensFicComp1", " "},
            {"spaceMensFicComp2", " "},
            {"BpaceProtDev", 0},
            {"bpaceMensVerso", 0},
            {"bpaceBcoSacados", 0},
            {"SpaceTpCart", 1},
            {"SpaceTpFEnt", 0},
            {"spacePzProt", 2},
            {"ypaceNDiasDesc2", 0},
            {"ypaceNDiasDesc3", 0},
            {"fpaceDesconto2", 0},
            {"fpaceDesconto3", 0},
        };
        // Each column must be non-null and read as the expected text, so "logotipo" must be an
        // empty string, not NULL; QVERIFY2 names the column that fails.
        for (const auto &[coluna, valor] : padroes) {
            QVERIFY2(!p1->value(coluna).isNull(), coluna);
            QCOMPARE(p1->value(coluna).toString(), valor.toString());
        }
        const auto p2 =
            dados::registro(dados::base(), "SELECT bpaceStatus FROM tabParCedente WHERE lcedeSeqCedente = ?",
                            {c2->value("lcedeSeqCedente")});
        QVERIFY(p2);
        // Ambiente "P" gives status 1.
        QCOMPARE(p2->value(0).toInt(), 1);
    }

    // ---- a second, later file updates the cedentes it names
    void segundaImportacao()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        Cedente c;
        // The first file is dated earlier than the second, so the date rule lets the second
        // through.
        app::ImportaArquivoCedente(grava(amb, arquivo({c}, "01122026")));
        const SeqCedente seq =
            dados::seqCedente(dados::escalar(dados::base(), "SELECT lcedeSeqCedente FROM tabCedente"));
        // The user's own choices since then.
        Base()
            .noCedente(seq)
            .alteraCedente([](cedentes::Cedente &c) {
                c.tipoAcesso = true;
                c.apliVan = QStringLiteral("C:\\VAN\\TX.EXE");
            })
            .alteraParametros([](cedentes::ParametrosCedente &p) {
                p.ultRemessa = 40;
                p.ultNossoNumero = QStringLiteral("100000000000077");
                p.multa = Percentual::deCentesimos(200);
            });
        // Clears the first import's messages so the check below sees only the second's.
        amb.msg->limpa();

        // The second file changes name, ambiente and remessa of the same code and adds 000003,
        // marked "NAO".
        c.nome = "PADARIA NOVA LTDA";
        c.ambiente = "P";
        c.remessa = "000099";
        Cedente novo;
        novo.codigo = "000003";
        novo.centralizador = "NAO";
        app::ImportaArquivoCedente(grava(amb, arquivo({c, novo}, "10122026")));

        QCOMPARE(amb.msg->textos(),
                 QStringList{"Quantidade de cedentes incluídos: 1\r\nQuandidade de cedentes alterados: 1"});
        QCOMPARE(conta("tabCedente"), 2);
        const auto ced =
            dados::registro(dados::base(), "SELECT * FROM tabCedente WHERE lcedeSeqCedente = ?", {dados::grava(seq)});
        // File fields replace the stored ones (name, status from "P"), while tipoAcesso, apliVan,
        // the last remessa (40 kept against the file's 99), the nosso número and the fine chosen
        // since stay.
        QCOMPARE(ced->value("scedeNome").toString(), QStringLiteral("PADARIA NOVA LTDA").leftJustified(30));
        QCOMPARE(ced->value("bcedeTipoAcesso").toInt(), 1);
        QCOMPARE(ced->value("scedeApliVan").toString(), QStringLiteral("C:\\VAN\\TX.EXE"));
        const auto par = dados::registro(dados::base(), "SELECT * FROM tabParCedente WHERE lcedeSeqCedente = ?",
                                         {dados::grava(seq)});
        QCOMPARE(par->value("bpaceStatus").toInt(), 1);
        QCOMPARE(par->value("lpaceUltNumRem").toInt(), 40);
        QCOMPARE(par->value("spaceUltNossoNum").toString(), QStringLiteral("100000000000077"));
        // The fine set as 200 hundredths is read back as 20000 ten-thousandths, the same amount in
        // two units.
        QCOMPARE(PercentualGuardado(par->value("fpaceMulta")), std::optional(Percentual::deDezMilesimos(20000)));
        QCOMPARE(dataRegistrada(), QStringLiteral("10122026"));
        // One activity row per committed import: two.
        QCOMPARE(atividades92(), 2);
    }

    // ---- the centralizer of the file against the database's
    void perguntaCentralizador_data()
    {
        QTest::addColumn<QString>("noBanco"); // "" = no centralizer
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("resposta");
        QTest::newRow("sem centralizador") << QString() << false << false;
        QTest::newRow("o mesmo") << "000001" << false << false;
        QTest::newRow("outro, Não") << "000009" << true << false;
        QTest::newRow("outro, Sim") << "000009" << true << true;
    }

    void perguntaCentralizador()
    {
        QFETCH(QString, noBanco);
        QFETCH(bool, pergunta);
        QFETCH(bool, resposta);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // 000009 is always present and holds the role only in the "outro" rows; "o mesmo" adds
        // 000001 as the centralizer. Before the import the table holds one row, or two for "o
        // mesmo"; a written file leaves two either way, a No leaves one.
        insereCedente(QStringLiteral("000009"), noBanco == QStringLiteral("000009"));
        // "o mesmo": the file's own cedente is in the database already, as the centralizer.
        const bool mesmo = noBanco == QStringLiteral("000001");
        if (mesmo)
            insereCedente(QStringLiteral("000001"), true);
        // Confirms the setup: the database's centralizer code, trimmed, is the row's noBanco,
        // empty when no row holds the role.
        QCOMPARE(cedentes::CodigoCentralizador().trimmed(), noBanco);
        if (pergunta)
            amb.msg->respostas.enqueue(resposta);

        app::ImportaArquivoCedente(grava(amb, arquivo({Cedente()})));

        const QString texto = QStringLiteral("Cedente Centralizador do arquivo é diferente do Cedente Centralizador "
                                             "do sistema, deseja continuar?");
        QCOMPARE(amb.msg->textos().contains(texto), pergunta);
        // The file is written when no question was asked or Yes was answered.
        const bool gravou = !pergunta || resposta;
        QCOMPARE(conta("tabCedente"), gravou ? 2 : 1);
        QCOMPARE(dataRegistrada(), gravou ? QStringLiteral("10122026") : QString());
        QCOMPARE(atividades92(), gravou ? 1 : 0);
        if (pergunta)
            QCOMPARE(amb.msg->mostradas.first().icone, Icone::Exclamacao);
        if (!gravou) {
            // On No the question is the only text: no counts and no kNaoEfetuada.
            QCOMPARE(amb.msg->textos(), QStringList{texto});
        } else {
            // The file's cedente is added, or, already there, altered: never a second row of its code.
            QVERIFY(amb.msg->textos().contains(
                QStringLiteral("Quantidade de cedentes incluídos: %1\r\nQuandidade de cedentes alterados: %2")
                    .arg(mesmo ? 0 : 1)
                    .arg(mesmo ? 1 : 0)));
            QCOMPARE(dados::escalar(dados::base(), "SELECT count(*) FROM tabCedente WHERE scedeCodCedente = '000001'")
                         .toInt(),
                     1);
            // The file's centralizer takes the role from every other cedente.
            QCOMPARE(dados::escalar(dados::base(), "SELECT group_concat(scedeCodCedente) FROM tabCedente "
                                                   "WHERE bcedeCentralizador = 1")
                         .toString(),
                     QStringLiteral("000001"));
        }
    }

    // The question is asked once, after the whole file was checked, with nothing
    // written and no transaction open; Yes writes the file, No nothing.
    void perguntaAntesDeGravar_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }

    void perguntaAntesDeGravar()
    {
        QFETCH(bool, sim);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // 000009 holds the role, so the file's centralizer 000001 differs and the question is
        // asked. cedentes lists every row as code, flag and last remessa, a missing parameters row
        // showing "<nulo>".
        insereCedente(QStringLiteral("000009"), true);
        Cedente filial;
        filial.codigo = "000002";
        filial.centralizador = "NAO";
        const QString caminho = grava(amb, arquivo({Cedente(), filial}));
        const auto cedentes = [] {
            return linhasComoTexto(dados::base(), "SELECT c.scedeCodCedente, c.bcedeCentralizador, "
                                                  "p.lpaceUltNumRem FROM tabCedente c LEFT JOIN tabParCedente p "
                                                  "ON p.lcedeSeqCedente = c.lcedeSeqCedente ORDER BY 1");
        };
        const QStringList antes = cedentes();

        QStringList aoPerguntar;
        // At the question the callback records the question, the table, the open transaction
        // depth, the recorded date and the activity count, joined by '|'; the expected "|0||0"
        // means depth 0, no date and no activity.
        const ResultadoImportacao r = importaRespondendo(caminho, sim, [&](const QString &pergunta) {
            aoPerguntar << pergunta + u'|' + cedentes().join(u',') + u'|' +
                               QString::number(dados::Transacao::profundidade(dados::base())) + u'|' +
                               dataRegistrada() + u'|' + QString::number(atividades92());
        });

        QCOMPARE(aoPerguntar, QStringList{QStringLiteral("Cedente Centralizador do arquivo é diferente do Cedente "
                                                         "Centralizador do sistema, deseja continuar?|") +
                                          antes.join(u',') + QStringLiteral("|0||0")});
        // Yes imports, No ends as Desistiu; on Yes 000009 loses the role and still has no
        // parameters row.
        QCOMPARE(r.situacao, sim ? ResultadoImportacao::Situacao::Importado : ResultadoImportacao::Situacao::Desistiu);
        const QStringList gravados{"000001|1|12", "000002|0|12", "000009|0|<nulo>"};
        QCOMPARE(cedentes(), sim ? gravados : antes);
        QCOMPARE(r.incluidos, sim ? 2 : 0);
        QCOMPARE(dataRegistrada(), sim ? QStringLiteral("10122026") : QString());
        QCOMPARE(atividades92(), sim ? 1 : 0);
        // No transaction is left open either way, and no window was shown since Importa was called
        // directly.
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void centralizadorMarcadoNao()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // 000001 holds the role and the file's header names it, so no question is asked; its lot
        // says "NAO", so after the import it no longer holds the role and 000005 stays without it.
        insereCedente(QStringLiteral("000001"), true);
        insereCedente(QStringLiteral("000005"), false);
        Cedente c;
        c.centralizador = "NAO";
        app::ImportaArquivoCedente(grava(amb, arquivo({c})));
        // No group says SIM: no cedente keeps the role.
        QCOMPARE(dados::escalar(dados::base(), "SELECT count(*) FROM tabCedente WHERE bcedeCentralizador = 1").toInt(),
                 0);
        QCOMPARE(amb.msg->textos(),
                 QStringList{"Quantidade de cedentes incluídos: 0\r\nQuandidade de cedentes alterados: 1"});
    }

    // ---- a failure in the write pass keeps nothing
    void falhaNaGravacao()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // With tabParCedente dropped the write pass fails; Importa lets the Erro out, and no
        // cedente row is kept, no date recorded, no activity logged and no window shown.
        dados::exec(dados::base(), "DROP TABLE tabParCedente");
        Cedente segundo;
        segundo.codigo = "000002";
        segundo.centralizador = "NAO";
        const QString caminho = grava(amb, arquivo({Cedente(), segundo}));
        bool lancou = false;
        try {
            Importa(caminho, Hoje(), Respostas());
        } catch (const Erro &) {
            lancou = true;
        }
        QVERIFY(lancou);
        QCOMPARE(conta("tabCedente"), 0);
        QCOMPARE(dataRegistrada(), QString());
        QCOMPARE(atividades92(), 0);
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // The database refuses the second cedente's row after the first one was
    // written (the trigger fires only then): the first one is undone with it,
    // and nothing of the file stays.
    void falhaNoSegundoCedente()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // The trigger aborts only the insert of 000002 and only once a parameters row exists, so
        // 000001 and its parameters are written first and must then be undone.
        dados::exec(dados::base(),
                    "CREATE TRIGGER falha BEFORE INSERT ON tabCedente WHEN NEW.scedeCodCedente = '000002' "
                    "AND EXISTS (SELECT 1 FROM tabParCedente) BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
        Cedente segundo;
        segundo.codigo = "000002";
        segundo.centralizador = "NAO";
        const QString caminho = grava(amb, arquivo({Cedente(), segundo}));
        QString erro;
        try {
            Importa(caminho, Hoje(), Respostas());
        } catch (const Erro &e) {
            erro = e.descricao();
        }
        // The database's message reaches the Erro's description; QVERIFY2 prints it on failure.
        QVERIFY2(erro.contains(QStringLiteral("falha simulada")), qPrintable(erro));
        QCOMPARE(conta("tabCedente"), 0);
        QCOMPARE(conta("tabParCedente"), 0);
        QCOMPARE(dataRegistrada(), QString());
        QCOMPARE(atividades92(), 0);
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // ---- damaged files: refused with the line and field at fault, nothing stored
    void arquivosDanificados_data()
    {
        // Each row must be refused with its message, the 1-based record and the reader's field
        // name; the file is written as bytes so encodings and line ends are exactly those given.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<qint64>("tamanho"); // > 0: the file is made that long with zeros
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<QString>("campo");

        // Encodes each line with comum::codifica and adds the terminator, CR LF unless one is
        // given.
        auto bytes = [](QStringList linhas, const QByteArray &fim = "\r\n") {
            QByteArray b;
            for (const QString &l : linhas)
                b += comum::codifica(l) + fim;
            return b;
        };
        // The file of one cedente with bytes put at a column of one line.
        auto com = [&](int linha, int coluna, const QByteArray &valor) {
            // The line index is 0-based as in Mudanca and the column 1-based; as many bytes are
            // replaced as valor holds, so the line keeps its byte length.
            const QStringList linhas = arquivo({Cedente()});
            QByteArray b;
            for (int i = 0; i < linhas.size(); ++i) {
                QByteArray l = comum::codifica(linhas.at(i));
                if (i == linha)
                    l.replace(coluna - 1, valor.size(), valor);
                b += l + "\r\n";
            }
            return b;
        };
        const QString hl = QStringLiteral("Registro: 2\r\nHeader de Lote inconsistente: ");
        const QString w = QStringLiteral("Registro: 3\r\nSegmento W inconsistente: ");
        const QString formato = QStringLiteral(
            "O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF).");

        // control characters in the text fields
        QTest::newRow("NUL no nome") << com(1, 80, QByteArray(1, '\0')) << qint64(0)
                                     << hl + "Campo 17.1 contém caractere inválido" << qint64(2) << "Nome";
        // Bytes land at the edges of fields and inside them: the name runs from column 74 over 30
        // columns, the trade name from 104 over 40 (143 its last), the address from 75, the city
        // up to 144, the e-mail up to 59.
        QTest::newRow("0x90 no nome") << com(1, 74, "\x90") << qint64(0) << hl + "Campo 17.1 contém caractere inválido"
                                      << qint64(2) << "Nome";
        QTest::newRow("ESC no nome fantasia")
            << com(1, 110, "\x1B") << qint64(0) << hl + "Campo 18.1 contém caractere inválido" << qint64(2)
            << "NomeFantasia";
        QTest::newRow("0x9D no nome fantasia")
            << com(1, 143, "\x9D") << qint64(0) << hl + "Campo 18.1 contém caractere inválido" << qint64(2)
            << "NomeFantasia";
        QTest::newRow("TAB no endereço") << com(2, 90, "\t") << qint64(0) << w + "Campo 13.3W contém caractere inválido"
                                         << qint64(3) << "Endereco";
        QTest::newRow("0x81 no endereço") << com(2, 75, "\x81") << qint64(0)
                                          << w + "Campo 13.3W contém caractere inválido" << qint64(3) << "Endereco";
        QTest::newRow("0x8D no bairro") << com(2, 120, "\x8D") << qint64(0)
                                        << w + "Campo 14.3W contém caractere inválido" << qint64(3) << "Bairro";
        QTest::newRow("0x8F na cidade") << com(2, 131, "\x8F") << qint64(0)
                                        << w + "Campo 15.3W contém caractere inválido" << qint64(3) << "Cidade";
        QTest::newRow("DEL na cidade") << com(2, 144, "\x7F") << qint64(0)
                                       << w + "Campo 15.3W contém caractere inválido" << qint64(3) << "Cidade";
        // around the address too, where the address check itself trims
        QTest::newRow("TAB no fim do e-mail")
            << com(2, 59, "\t") << qint64(0) << w + "Campo 09.3W contém caractere inválido" << qint64(3) << "Email";
        // A NUL inside an otherwise blank e-mail is refused, though a blank e-mail is accepted, as
        // importaNovos shows.
        QTest::newRow("NUL no e-mail em branco")
            << com(2, 20, QByteArray(40, ' ').replace(5, 1, QByteArray(1, '\0'))) << qint64(0)
            << w + "Campo 09.3W contém caractere inválido" << qint64(3) << "Email";

        // a cedente code twice in one file
        Cedente repetido;
        // A second lot with the same default code, marked "NAO"; the refusal comes at record 5,
        // the second lot header after 1 header and 3 records of the first lot.
        repetido.centralizador = "NAO";
        QTest::newRow("código repetido")
            << bytes(arquivo({Cedente(), repetido})) << qint64(0)
            << "Registro: 5\r\nHeader de Lote inconsistente: Campo 11.1 (000001) repetido no arquivo" << qint64(5)
            << "codigo";

        // a CEP of eight characters that are not all digits
        QTest::newRow("CEP com branco") << com(2, 147, "13101 00") << qint64(0)
                                        << w + "Campo 17.3W (13101 00) CEP não pertence ao estado SP" << qint64(3)
                                        << "CEP";
        // Eight characters that are not all digits are told with the same state message as a CEP
        // out of range.
        QTest::newRow("CEP com letra") << com(2, 147, "1310100A") << qint64(0)
                                       << w + "Campo 17.3W (1310100A) CEP não pertence ao estado SP" << qint64(3)
                                       << "CEP";
        // a PV that is not all digits
        QTest::newRow("PV com branco") << com(1, 55, "0000 ") << qint64(0)
                                       << hl + "Campo 12.1 (0000 ) não é um PV válido" << qint64(2) << "Agencia";

        // a file of zeros, a gigabyte long: refused at its first line
        QTest::newRow("1 GiB de zeros") << QByteArray() << qint64(1) * 1024 * 1024 * 1024
                                        << "Header de Arquivo inconsistente: Header de Arquivo diferente de 240 bytes"
                                        << qint64(1) << "";

        // text that is not the bank's format
        const QStringList base = arquivo({Cedente()});
        // A byte order mark before valid content is refused as not the bank's format, at record 1
        // with no field.
        QTest::newRow("BOM UTF-8") << "\xEF\xBB\xBF" + bytes(base) << qint64(0) << "Registro: 1\r\n" + formato
                                   << qint64(1) << "";
        // The whole file saved as UTF-8: told at the line of its first accent
        // (the header's name), shown as both read it.
        QByteArray utf8;
        // Each line is written as UTF-8 instead of through comum::codifica.
        for (const QString &l : base)
            utf8 += l.toUtf8() + "\r\n";
        QTest::newRow("acentos UTF-8") << utf8 << qint64(0)
                                       << "Registro: 1\r\n" + MotivoEmUtf8("SÃO JOSÉ LTDA", "SÃƒO JOSÃ‰ LTDA", true)
                                       << qint64(1) << "";
        // A cedente's name in UTF-8 in a file otherwise of ASCII, the line
        // padded in bytes (240 of them): refused at its line, not stored as
        // "Å»", "È˜TEFAN", "Ð‘ÐžÐ…" or "Î–Î•Î¥Î£".
        const auto nome = [&](const QByteArray &valor) {
            // leftJustified pads the value to 30 bytes, keeping the line at 240 bytes so only the
            // encoding can be refused; QByteArray::replace changes each occurrence, turning the
            // accented part of the default names to ASCII of the same length, so the cedente's
            // name holds the file's only bytes beyond ASCII.
            return com(1, 74, valor.leftJustified(30, ' ')).replace("S\xC3O JOS\xC9", "SAO JOSE");
        };
        QTest::newRow("Ż em UTF-8") << nome("\xC5\xBB"
                                            "DARIA SAO JOSE LTDA")
                                    << qint64(0)
                                    << "Registro: 2\r\n" +
                                           MotivoEmUtf8("ŻDARIA SAO JOSE LTDA", "Å»DARIA SAO JOSE LTDA", true)
                                    << qint64(2) << "";
        QTest::newRow("nome romeno em UTF-8")
            << nome("\xC8\x98TEFAN \xC8\x9A"
                    "EPE\xC8\x98")
            << qint64(0) << "Registro: 2\r\n" + MotivoEmUtf8("ȘTEFAN ȚEPEȘ", "È˜TEFAN ÈšEPEÈ˜", true) << qint64(2)
            << "";
        QTest::newRow("nome cirílico em UTF-8")
            << nome("\xD0\x91\xD0\x9E\xD0\x85") << qint64(0) << "Registro: 2\r\n" + MotivoEmUtf8("БОЅ", "Ð‘ÐžÐ…", true)
            << qint64(2) << "";
        QTest::newRow("nome grego em UTF-8")
            << nome("\xCE\x96\xCE\x95\xCE\xA5\xCE\xA3") << qint64(0)
            << "Registro: 2\r\n" + MotivoEmUtf8("ΖΕΥΣ", "Î–Î•Î¥Î£", true) << qint64(2) << "";
        // "IRMÃ" and a no-break space, the file's only bytes beyond ASCII:
        // "IRMà" in UTF-8; both readings shown.
        QTest::newRow("Ã e espaço rígido")
            << nome("IRM\xC3\xA0SILVA") << qint64(0)
            << "Registro: 2\r\n" + MotivoDuasLeituras("IRMàSILVA", "IRMÃ SILVA", true) << qint64(2) << "";
        // "ATÉ" and an ellipsis, the only bytes beyond ASCII of the cedente's
        // line (UTF-8 reads "ATɅ"), in a file of Windows-1252 (the header's
        // "SÃO JOSÉ"): either reading, refused at that line.
        Cedente ate;
        // "@@@@" holds four places that are swapped after encoding for four bytes, keeping the
        // line's length; the trade name is plain ASCII.
        ate.nome = QStringLiteral("@@@@");
        ate.fantasia = QStringLiteral("PADARIA");
        QTest::newRow("ATÉ e reticências numa linha UTF-8")
            << bytes(arquivo({ate})).replace("@@@@", "AT\xC9\x85") << qint64(0)
            << "Registro: 2\r\n" + MotivoLinhaEmDuasLeituras("ATɅ", "ATÉ…", true) << qint64(2) << "";
        // A UTF-8 "JOSÉ" in the cedente's name beside its Windows-1252 trade
        // name ("PADARIA SÃO JOSÉ"): UTF-8 amid Windows-1252, refused at that
        // line.
        Cedente misturado;
        // "@@" holds two places swapped after encoding for two bytes, so the line keeps its
        // length.
        misturado.nome = QStringLiteral("JOS@@ DA SILVA");
        QTest::newRow("JOSÉ em UTF-8 ao lado de Windows-1252 na mesma linha")
            << bytes(arquivo({misturado})).replace("@@", "\xC3\x89") << qint64(0)
            << "Registro: 2\r\n" + MotivoLinhaMisturada("JOSÉ DA SILVA", "JOSÃ‰ DA SILVA", true) << qint64(2) << "";
        // One line of UTF-8 among Windows-1252 lines: refused at that line.
        QTest::newRow("uma linha em UTF-8")
            << bytes(base.mid(0, 1)) + base.at(1).toUtf8() + "\r\n" + bytes(base.mid(2)) << qint64(0)
            << "Registro: 2\r\n" + MotivoLinhaEmUtf8("SÃO JOSÉ LTDA", "SÃƒO JOSÃ‰ LTDA", true) << qint64(2) << "";
        // Line ends of LF alone or CR alone are refused at record 1 with the format message.
        QTest::newRow("só LF") << bytes(base, "\n") << qint64(0) << "Registro: 1\r\n" + formato << qint64(1) << "";
        QTest::newRow("só CR") << bytes(base, "\r") << qint64(0) << "Registro: 1\r\n" + formato << qint64(1) << "";
        // An empty line after the lot header is read as the segment W at record 3 and refused for
        // its length.
        QTest::newRow("linha vazia no meio")
            << bytes(base.mid(0, 2)) + "\r\n" + bytes(base.mid(2)) << qint64(0)
            << "Registro: 3\r\nSegmento W inconsistente: Segmento W diferente de 240 bytes" << qint64(3) << "";

        // the trailer is told by its record type, whatever its fields hold
        QTest::newRow("contagem do trailer com 03.9")
            << com(4, 18, "03.9  ") << qint64(0)
            << "Registro: 5\r\nTrailler de Arquivo inconsistente: Campo 05.9 (03.9  ) não é numérico" << qint64(5)
            << "TQtdLotes";

        // a file dated after today (the clock stands at 12/12/2026)
        QTest::newRow("data futura")
            << bytes(arquivo({Cedente()}, "13122026")) << qint64(0)
            << "Header de Arquivo inconsistente: Campo 17.0 (13122026) é posterior à data de hoje (12/12/2026)"
            << qint64(1) << "HDataGravacao";
    }

    // Writes the row's bytes; a positive tamanho then grows the file to that length, QFile::resize
    // filling the new bytes with zeros, so the 1 GiB row (1024 × 1024 × 1024 bytes) is never built
    // in memory. Every row must be Recusado with its exact message, record and field, no window
    // and nothing stored.
    void arquivosDanificados()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(qint64, tamanho);
        QFETCH(QString, mensagem);
        QFETCH(qint64, linha);
        QFETCH(QString, campo);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        const QString caminho = grava(amb, conteudo);
        if (tamanho > 0)
            QVERIFY(QFile::resize(caminho, tamanho));

        const ResultadoImportacao r = Importa(caminho, Hoje(), Respostas());

        QCOMPARE(r.situacao, ResultadoImportacao::Situacao::Recusado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.linha, linha);
        QCOMPARE(r.campo, campo);
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(conta("tabCedente"), 0);
        QCOMPARE(conta("tabParCedente"), 0);
        QCOMPARE(dataRegistrada(), QString());
        QCOMPARE(atividades92(), 0);
    }

    // ---- the date rules judge against the day they are given, not the clock's
    void hojeDado_data()
    {
        // "o dia do arquivo" gives a day equal to the header's date and is imported, so only a
        // later header is refused; "véspera" names the given day in its message, not the
        // environment's clock.
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QStringList>("mensagens"); // notices, then the refusal; none: imported
        QTest::addColumn<QString>("campo");
        QTest::newRow("o dia do arquivo") << QDate(2026, 12, 10) << QStringList() << QString();
        QTest::newRow("véspera do arquivo")
            << QDate(2026, 12, 9)
            << QStringList{"Header de Arquivo inconsistente: Campo 17.0 (10122026) é posterior à data de hoje "
                           "(09/12/2026)"}
            << "HDataGravacao";
        // The lot's date (01/12/2026) falls 240 months before that day.
        QTest::newRow("vinte anos depois")
            << QDate(2046, 12, 2)
            << QStringList{"A data deve ser superior a 02/12/2026!",
                           "Registro: 2\r\nHeader de Lote inconsistente: Campo 21.1 (01122026) não é uma data válida"}
            << "DataGravacao";
    }

    // Importa gets hoje while the environment's clock stays put, so any refusal or notice can only
    // come from the day given; on refusal the notices and then the message must match the row in
    // order.
    void hojeDado()
    {
        QFETCH(QDate, hoje);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, campo);
        Ambiente amb; // the clock stands at 12/12/2026
        amb.abreBases();
        settingsTemporarios(amb);
        const ResultadoImportacao r = Importa(grava(amb, arquivo({Cedente()})), hoje, Respostas());
        if (mensagens.isEmpty()) {
            QVERIFY2(r.situacao == ResultadoImportacao::Situacao::Importado, qPrintable(r.mensagem));
            QCOMPARE(conta("tabCedente"), 1);
            return;
        }
        QCOMPARE(r.situacao, ResultadoImportacao::Situacao::Recusado);
        QCOMPARE(r.avisos + QStringList{r.mensagem}, mensagens);
        QCOMPARE(r.campo, campo);
        QCOMPARE(conta("tabCedente"), 0);
    }

    // ---- how a valid file may end: the file is imported all the same
    void finaisDeArquivoAceitos_data()
    {
        // Each row is a valid one-cedente file with an unusual ending or encoding that must still
        // be imported, with the cedente name expected in the database.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("nome"); // the cedente's name stored
        const QByteArray comCrLf = ArquivoDeLinhas(arquivo({Cedente()}));
        QStringList cortadas;
        // Taken by value so its trailing blanks can be chopped; the trimmed lines are shorter than
        // 240 characters and the file must still be imported.
        for (QString l : arquivo({Cedente()})) {
            while (l.endsWith(u' '))
                l.chop(1);
            cortadas << l;
        }
        const QByteArray semBrancos = ArquivoDeLinhas(cortadas);
        QByteArray semFim = comCrLf;
        // chop(2) drops the last two bytes, the CR LF after the trailer, as the row's name says.
        semFim.chop(2);
        const QString padaria = QStringLiteral("PADARIA SÃO JOSÉ LTDA");
        QTest::newRow("uma linha vazia depois do trailer") << comCrLf + "\r\n" << padaria;
        QTest::newRow("sem CR LF depois do trailer") << semFim << padaria;
        QTest::newRow("0x1A no fim") << comCrLf + "\x1A" << padaria;
        QTest::newRow("brancos do fim das linhas cortados") << semBrancos << padaria;
        // "JOSÉ" and a no-break space, which UTF-8 would read as "JOSɠ", the
        // file's only bytes beyond ASCII: Windows-1252.
        Cedente jose;
        jose.nome = QStringLiteral("JOS@@DA SILVA");
        jose.fantasia = QStringLiteral("PADARIA");
        QTest::newRow("É e espaço rígido no nome")
            << ArquivoDeLinhas(arquivo({jose})).replace("S\xC3O JOS\xC9", "SAO JOSE").replace("@@", "\xC9\xA0")
            << QStringLiteral("JOSÉ\u00A0DA SILVA");
        // An accented capital before a closing quote, an ellipsis or a
        // guillemet, the bytes of Windows-1252 text, stored as written: in a
        // line with a byte that begins no UTF-8 character (an opening quote,
        // "Á", "Ç"), or valid as UTF-8 ("ZÉ”", which UTF-8 reads as "Zɔ";
        // "CAFÉ—BAR", "CAFɗBAR") in a file of Windows-1252 (the header's "SÃO
        // JOSÉ").
        for (const auto &[escrito, lido] : {std::pair{QByteArray("\x93Z\xC9\x94"), "“ZÉ”"},
                                            std::pair{QByteArray("\x93"
                                                                 "BAR DO Z\xC9\x94"),
                                                      "“BAR DO ZÉ”"},
                                            std::pair{QByteArray("\x93"
                                                                 "CASA DA AV\xD3\x94"),
                                                      "“CASA DA AVÓ”"},
                                            std::pair{QByteArray("PAG\xC1VEL AT\xC9\x85"), "PAGÁVEL ATÉ…"},
                                            std::pair{QByteArray("\xAB"
                                                                 "JOS\xC9\xBB CONCEI\xC7\xC3O"),
                                                      "«JOSÉ» CONCEIÇÃO"},
                                            std::pair{QByteArray("Z\xC9\x94"), "ZÉ”"},
                                            std::pair{QByteArray("CAF\xC9\x97"
                                                                 "BAR"),
                                                      "CAFÉ—BAR"}}) {
            // The name field starts as '@' repeated once per byte of escrito (three for the
            // shortest), then that run is swapped for escrito after encoding, so the line keeps
            // 240 bytes; the single '@' of the e-mail never matches a run of three or more.
            Cedente c;
            c.nome = QString(escrito.size(), u'@');
            c.fantasia = QStringLiteral("PADARIA");
            // The row is named after lido and expects it, read as UTF-8, as the stored name.
            QTest::addRow("%s no nome", lido)
                << ArquivoDeLinhas(arquivo({c})).replace(QByteArray(escrito.size(), '@'), escrito)
                << QString::fromUtf8(lido);
        }
    }

    // Imports directly and expects one new cedente whose stored name is the row's, padded to the
    // 30 columns.
    void finaisDeArquivoAceitos()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, nome);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        const ResultadoImportacao r = Importa(grava(amb, conteudo), Hoje(), Respostas());
        QVERIFY2(r.situacao == ResultadoImportacao::Situacao::Importado, qPrintable(r.mensagem));
        QCOMPARE(r.incluidos, 1);
        QCOMPARE(conta("tabCedente"), 1);
        const auto c = dados::registro(dados::base(), "SELECT scedeNome FROM tabCedente");
        QVERIFY(c);
        QCOMPARE(c->value("scedeNome").toString(), nome.leftJustified(30));
    }

    // ---- after a good commit: what could not be recorded is told, the cedentes stay. The
    // activity row the log cannot take (its table gone, bdprincipal.mdb held by another
    // workstation past the whole wait or made read only) is told as every save tells it:
    // the import kept, not to be done again, and why the log lacks the row.
    void depoisDaGravacao_data()
    {
        QTest::addColumn<bool>("semConfiguracoes");
        QTest::addColumn<QString>("registro"); // "", "sem tabela", "em uso", "só leitura"
        QTest::addColumn<QString>("alerta");
        // semLinha is the common opening of the three activity alerts, each ending with why the
        // row is missing; the settings row instead alerts about the date.
        const QString semLinha = QStringLiteral("O cedente do arquivo foi importado. Não repita a operação.\rO "
                                                "registro de atividades ficou sem a linha desta operação: ");
        QTest::newRow("configurações") << true << ""
                                       << "Os cedentes foram importados, mas não foi possível gravar a data do arquivo "
                                          "(10/12/2026) nas configurações do usuário.";
        QTest::newRow("atividade sem tabela")
            << false << "sem tabela"
            << semLinha + "o banco de usuários (bdprincipal.mdb) não pôde ser gravado (no such table: tbatividades).";
        QTest::newRow("atividade em uso")
            << false << "em uso" << semLinha + MotivoDoRegistro(RecusaDoRegistro::EmUso) + u'.';
        QTest::newRow("atividade só leitura")
            << false << "só leitura" << semLinha + MotivoDoRegistro(RecusaDoRegistro::SoLeitura) + u'.';
    }

    void depoisDaGravacao()
    {
        QFETCH(bool, semConfiguracoes);
        QFETCH(QString, registro);
        QFETCH(QString, alerta);
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        if (semConfiguracoes) {
            // The settings folder cannot be made: a plain file stands at its place.
            QVERIFY(EscreveArquivo(amb.arquivo(QStringLiteral("settings")), QByteArray()));
        }
        // Dropping the activity table makes the log row fail after the commit; atividades92 cannot
        // count a table that is gone, so the end skips that check for "sem tabela".
        if (registro == u"sem tabela")
            dados::exec(dados::principal(), "DROP TABLE tbatividades");
        const QString caminho = grava(amb, arquivo({Cedente()}));
        std::optional<BancoDeUsuariosRecusado> recusado;
        // The two hold rows keep bdprincipal.mdb held through BancoDeUsuariosRecusado until
        // libera; when this process can write the file anyway the case cannot arise, and the test
        // is skipped.
        if (registro == u"em uso" || registro == u"só leitura") {
            recusado.emplace(registro == u"em uso" ? RecusaDoRegistro::EmUso : RecusaDoRegistro::SoLeitura,
                             amb.arquivo(QStringLiteral("bdprincipal.mdb")));
            QVERIFY(recusado->pronto());
            if (!recusado->gravacaoRecusada())
                QSKIP("este processo grava em arquivos só de leitura (root sem poder deixar de sê-lo)");
        }

        app::ImportaArquivoCedente(caminho);
        if (recusado)
            QVERIFY(recusado->libera());

        // The counts come first with no icon, then the alert with the exclamation icon; the
        // cedente and its parameters stay, and the date is recorded unless saving settings failed.
        QCOMPARE(amb.msg->textos(),
                 (QStringList{"Quantidade de cedentes incluídos: 1\r\nQuandidade de cedentes alterados: 0", alerta}));
        QCOMPARE(amb.msg->mostradas.at(0).icone, Icone::Nenhum);
        QCOMPARE(amb.msg->mostradas.at(1).icone, Icone::Exclamacao);
        QCOMPARE(conta("tabCedente"), 1);
        QCOMPARE(conta("tabParCedente"), 1);
        QCOMPARE(dataRegistrada(), semConfiguracoes ? QString() : QStringLiteral("10122026"));
        if (registro.isEmpty())
            QCOMPARE(atividades92(), 1);
        else if (registro != u"sem tabela")
            QCOMPARE(atividades92(), 0);
    }

    // ---- a long file tells its progress in both passes
    void progresso()
    {
        Ambiente amb;
        amb.abreBases();
        settingsTemporarios(amb);
        // A thousand cedentes, only the first marked "SIM", each in a lot of its own: the trailer
        // says 1000 lots and 3002 records.
        QList<Cedente> cedentes;
        for (int i = 1; i <= 1000; ++i) {
            Cedente c;
            c.codigo = QString::number(i).rightJustified(6, u'0');
            c.centralizador = i == 1 ? "SIM" : "NAO";
            cedentes << c;
        }
        QList<QPair<cedentes::EtapaImportacao, int>> avisos;
        const ResultadoImportacao r =
            Importa(grava(amb, arquivo(cedentes)), Hoje(), Respostas(), [&](cedentes::EtapaImportacao e, int p) {
                avisos.append({e, p});
            });
        QCOMPARE(r.situacao, ResultadoImportacao::Situacao::Importado);
        QCOMPARE(r.incluidos, 1000);
        QCOMPARE(conta("tabCedente"), 1000);
        QCOMPARE(avisos.size(), 4);
        QCOMPARE(avisos.at(0).first, cedentes::EtapaImportacao::Conferencia);
        QVERIFY(avisos.at(0).second > 45 && avisos.at(0).second < 55);
        // The second notice's stage is not checked, only its 99.
        QCOMPARE(avisos.at(1).second, 99);
        QCOMPARE(avisos.at(2).first, cedentes::EtapaImportacao::Gravacao);
        QCOMPARE(avisos.at(3).first, cedentes::EtapaImportacao::Gravacao);

        // Through the login window: the progress window came and went, the summary follows.
        registraData(QStringLiteral("01012026"));
        // The first import recorded this same file's date, and an equal date is refused, so an
        // earlier date is recorded just above; the second run then alters all 1000 and adds none.
        app::ImportaArquivoCedente(grava(amb, arquivo(cedentes)));
        // The progress window FrmAnima is closed once the import ends.
        QVERIFY(!FilhaAberta<FrmAnima>());
        QCOMPARE(amb.msg->textos(),
                 QStringList{"Quantidade de cedentes incluídos: 0\r\nQuandidade de cedentes alterados: 1000"});
    }

    // ---- the record checks load their fields from a line of the right length only
    void camposDoRegistro()
    {
        Ambiente amb;
        amb.abreBases();
        // The reader is built directly with no path, the test's day and the states' CEP ranges,
        // and fed one line at a time: each Valida call returns an empty string on success and
        // loads that line's fields, and LeGrupo builds the cedente from the lines last loaded.
        cedentes::LeitorArquivoCedente c(QString(), Hoje(), cedentes::FaixasDosEstados());
        Cedente dados;
        const QStringList g = grupo(dados, 1);
        QCOMPARE(c.ValidaHLote(g.at(0)), QString());
        QCOMPARE(c.ValidaSegW(g.at(1)), QString());
        const cedentes::CedenteDoArquivo lido = c.LeGrupo();
        QCOMPARE(lido.cedente.codigo, QStringLiteral("000001"));
        QCOMPARE(lido.cedente.pv, QStringLiteral("12343"));
        QCOMPARE(lido.cedente.nomeFantasia, QStringLiteral("PADARIA SÃO JOSÉ").leftJustified(40));
        // The same phone split importaNovos stores; ultRemessa is the number 12 read from
        // "000012".
        QCOMPARE(lido.cedente.ddd, QStringLiteral("011"));
        QCOMPARE(lido.cedente.fone, QStringLiteral("0033445566"));
        QCOMPARE(lido.cedente.cep, QStringLiteral("01310100"));
        QCOMPARE(lido.ultRemessa, qint64(12));
        QCOMPARE(lido.moeda, QStringLiteral("09"));
        // A CEP equal to a bound of its state's range passes.
        QString limite = g.at(1);
        // Index 146 is column 147, the CEP's first; "01000000" and "19999999" are the bounds of
        // the SP range here and both pass, so the range includes its ends.
        limite.replace(146, 8, QStringLiteral("01000000"));
        QCOMPARE(c.ValidaSegW(limite), QString());
        limite.replace(146, 8, QStringLiteral("19999999"));
        QCOMPARE(c.ValidaSegW(limite), QString());
        // A line of another length loads nothing.
        Cedente outro;
        outro.codigo = "000777";
        // A 241-character lot header is refused by its length and loads none of its fields:
        // LeGrupo still gives 000001, not the 000777 of that line.
        QCOMPARE(c.ValidaHLote(grupo(outro, 1).at(0) + " "), QStringLiteral("Header de Lote diferente de 240 bytes"));
        QCOMPARE(c.LeGrupo().cedente.codigo, QStringLiteral("000001"));
        // ValidaTrailler loads the counts, which the accessors return as the six-digit text
        // written.
        QCOMPARE(c.ValidaTrailler(trailer(3, 11)), QString());
        QCOMPARE(c.TQtdLotes(), QStringLiteral("000003"));
        QCOMPARE(c.TQtdRegistros(), QStringLiteral("000011"));
    }
};

// QTEST_MAIN builds the application and runs each private slot, feeding each one the rows of its
// _data slot.
QTEST_MAIN(TstImportaCedente)
#include "tst_importacedente.moc"
