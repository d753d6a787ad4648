// Benchmarks of the bank batches. Not a test: run it by hand (see README).
//
//     praxo_bench                every task at its own size, each in a process of its own
//     praxo_bench N              every task at size N
//     praxo_bench N TASK         one task (what the first forms run; N 0: its own size)
//
// Each task prints one line: task, N, seconds (and the CPU seconds of its
// process, which a busy machine does not inflate), rows per second, peak
// resident memory (MB) of its process, the syncs of the run, and for a task
// that prints, the PDF size per page (KB).
//
// The tasks "remessa", "retorno", "titulos", "fluxo", "resumo", "estados",
// "guardados", "acervo", "historico", "historico_meio", "listas" and "partida" are
// measured side by side with their reference: the floor of the batch (bench/pisos.c), the engine's
// statements alone, the same batch without the history, the start-up on an
// empty base. Their folder is made once; each side then runs in a process of its
// own on a fresh copy, the sides taking turns for PRAXO_BENCH_RODADAS rounds
// (5), and the task prints the medians of each side and the ratios. The database is built before the clock starts, in
// one transaction: 3 cedentes, N/20 payers each, N printed titles; so is the file a task reads (the return: N pairs of
// T and U lines, one per title). Run with every task, the program first names the machine (processor, cores it may
// use).
//
// The task "serie" generates a series of N titles (10000 when no N is given)
// for N payers of cedente 1 sharing a series code, as Cadastros > Títulos >
// Série does: payers selected by the code, titles written, activities logged.
//
// The task "relatorio" lists N activity-log rows of one period (six columns)
// as the clerk does from Consultas/Relatórios > Registro de Atividades, then
// prints them to PDF; a line before its figure line gives the time to fill
// the report window (query and lines, then shown and painted), the resident
// memory the program grew by, and the milliseconds per printed page.
//
// The tasks "fluxo" and "resumo" build the cash flow and the portfolio summary
// of one cedente holding the N titles, open and due over one year, as
// Consultas/Relatórios > Fluxo de Caixa and Resumo Carteira do, and show
// them in the report window.
//
// The task "cedentes" imports a bank's cedente file of N cedentes (20000 when
// no N is given), as the login window's Importar does.
//
// The task "troca" exports N payers (100000 when no N is given) of the 3
// cedentes into a new exchange database, as Exportar Dados > Sacados/Títulos
// (mdb) does with "Todos"; the task "trocaimp" imports such a file of N
// payers, as Importar Dados > Cobrança Talvo does with "Todos".
//
// The tasks "impsacados", "expsacados" and "imptitulos" import N payers
// (100000 when no N is given) from a text file, export N payers of the 3
// cedentes to a text file, and import N titles from a text file, as
// Importar Dados > Arquivo Texto > Sacado, Exportar Dados > Sacados (txt) with
// "Todos" and Importar Dados > Arquivo Texto > Título do.
//
// The task "laser" prints N single boletos (1000 when no N is given) on blank
// paper into PDF files, as the printing window's laser run does: titles without
// a nosso número, the models 02 (through the library Quillet), 10 and 11 in
// turn, each written back as printed. A line before its figure line gives the
// milliseconds per boleto and the PDF size per page, in all and by model.
//
// The task "carne" prints N carnê boletos (1000 when no N is given), three to a
// page, into PDF files, as the printing window's carnê run does: parcels of
// twelve without a nosso número, each page's titles written back as printed.
// A line before its figure line gives the milliseconds per page and per boleto
// and the PDF size per page.
//
// The task "titulos" builds the title report (Consultas/Relatórios > Títulos,
// every title of one cedente by payer name) over N titles (100000 when no N is
// given), all moved to cedente 1, and shows it in the report window; then the
// title lookup lists them all by seu número. A line before its figure line
// gives the milliseconds of each.
//
// The tasks "estados" and "guardados" run the readers that find titles by
// state and occurrence date (over N titles of cedente 1 in every state, the
// occurrences spread over 2026) and the readers of the stored lines of a
// return of N pairs (applied before the clock starts), and give the
// milliseconds of each reader on each side: the indexes the return rewrites
// are chosen on these and the return together. The task "acervo" runs the
// readers of the stored lines on a history of 50 returns of N pairs (20000
// when no N is given: 2,000,000 lines), one a day from 1 November 2026.
//
// The task "historico" applies a return of N pairs (20000 when no N is given)
// on a base that holds those 50 earlier returns' lines, beside the same return
// on the same base without them; both sides must write the same. Its number is
// cedente 1's next (51); "historico_meio" does the same with a return 1 of
// cedente 2's own numbering, whose lines go among each cedente's stored ones.
//
// The task "sacados" searches the payer lookup (Consultas/Relatórios >
// Sacados) of a cedente holding N payers (100000 when no N is given), through
// the window's own code, three times: every payer by code (the code box
// empty), every payer by name (the name box empty) and the names that begin
// with "alv"; then the guarantor lookup lists every one of N guarantors; each
// search shown and painted. A line before its figure line gives the
// milliseconds of each, beside the statement's alone.
//
// The task "listas" fills each grid that can hold thousands of rows through its
// window's own code, N rows each (100000 when no N is given), as the clerk
// fills it: the group lookup, the payer banks' lookup (999 at most), a payer
// bank's members, the stored requests, the printing window's preview, the
// remittance's preview, the remittance and return mirrors' lists and a payer's
// position; beside it the statements each grid's filling gave the engine (the
// windows run once on a copy of the model folder, each statement written down
// with its values), run alone. A line before its figure line gives the
// milliseconds of each grid on each side.
//
// The task "backup" zips the database of N titles (1000000 when no N is
// given) as Utilitários > Cópia de Segurança does: a snapshot of the file,
// then the archive. A line before its figure line gives the database's size
// and the megabytes per second.
#include "app/Aplicacao.h"
#include "app/frmAcesso.h"
#include "cedentes/ArquivoCedente.h"
#include "cedentes/ImportacaoCedentes.h"
#include "comum/Cp1252.h"
#include "comum/Sistema.h"
#include "comum/TextoDoDesfecho.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "copia/CopiaSeguranca.h"
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "esquema/Esquema.h"
#include "impressao/ConsultasImpressao.h"
#include "impressao/ImpressaoCarne.h"
#include "impressao/ImpressaoLaser.h"
#include "impressao/ui/DestinoImpressora.h"
#include "impressao/ui/frmImpBloq.h"
#include "manutencao/ConsultasTitulos.h"
#include "manutencao/RelatorioTitulos.h"
#include "manutencao/RelatoriosCarteira.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "quillet/CarregaQuillet.h"
#include "quillet/ImprimeBoleto.h"
#include "registro/Registro.h"
#include "remessa/GeracaoRemessa.h"
#include "remessa/ui/frmEspRemessa.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "retorno/ConsultasRetorno.h"
#include "retorno/RegistrosRetorno.h"
#include "retorno/RepositorioRetorno.h"
#include "retorno/TratamentoRetorno.h"
#include "retorno/ui/frmEspRetorno.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sistema/RegistroAtividades.h"
#include "sistema/Sessao.h"
#include "solicitacoes/ui/frmBcoSacados.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"
#include "solicitacoes/ui/frmSolicitacoes.h"
#include "titulos/RepositorioTitulos.h"
#include "titulos/Serie.h"
#include "troca/ExportacaoSacados.h"
#include "troca/ExportacaoTroca.h"
#include "troca/ImportacaoSacados.h"
#include "troca/ImportacaoTitulos.h"
#include "troca/ImportacaoTroca.h"

#include "pisos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <optional>
#include <sched.h>
#include <sqlite3.h>

using namespace praxo;

namespace {

// A memory figure of this process from /proc/self/status, in MB.
double memoriaMB(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(int(qstrlen(campo))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double picoMB() { return memoriaMB("VmHWM:"); }
double residenteMB() { return memoriaMB("VmRSS:"); }

// The PDF files a task printed: their size in KB per page (0 when none).
double kbPorPaginaPdf()
{
    const QFileInfoList pdfs =
        QDir(qEnvironmentVariable("PRAXO_PDF_DIR")).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    double bytes = 0;
    qint64 paginas = 0;
    for (const QFileInfo &i : pdfs) {
        QFile f(i.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray conteudo = f.readAll();
        bytes += double(conteudo.size());
        paginas += conteudo.count("/Type /Page\n"); // each page object; the page tree is "/Type /Pages"
    }
    return paginas > 0 ? bytes / double(paginas) / 1024.0 : 0.0;
}

// The processor and the cores this process may run on (taskset narrows them).
QString maquina()
{
    QString modelo;
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith("model name")) {
                modelo = QString::fromUtf8(l.mid(l.indexOf(':') + 1).trimmed());
                break;
            }
    cpu_set_t cpus;
    const int livres = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : QThread::idealThreadCount();
    double carga[3] = {0, 0, 0};
    QFile l(QStringLiteral("/proc/loadavg"));
    if (l.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> c = l.readAll().split(' ');
        for (int i = 0; i < 3 && i < c.size(); ++i)
            carga[i] = c.at(i).toDouble();
    }
    return QStringLiteral("%1; %2 de %3 núcleos; carga %4 %5 %6")
        .arg(modelo.isEmpty() ? QStringLiteral("processador desconhecido") : modelo)
        .arg(livres)
        .arg(QThread::idealThreadCount())
        .arg(carga[0], 0, 'f', 1)
        .arg(carga[1], 0, 'f', 1)
        .arg(carga[2], 0, 'f', 1);
}

// 3 cedentes (the first the centralizer), N/20 payers, N printed titles spread over them.
void montaBase(const QString &pasta, qint64 n)
{
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("BDPRAXO.MDB"));
    esquema::criaArquivo(esquema::Base::Banco, arquivo);
    esquema::criaArquivo(esquema::Base::Principal, QDir(pasta).filePath(QStringLiteral("bdprincipal.mdb")));
    dados::abre(dados::kBase, arquivo);
    dados::abre(dados::kPrincipal, QDir(pasta).filePath(QStringLiteral("bdprincipal.mdb")));
    dados::Transacao t(dados::base());
    for (int c = 1; c <= 3; ++c) {
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeCodPV, "
                                   "scedeCPFCNPJ, bcedeTipoPessoa, scedeNome, bcedeCentralizador, scedeEnd) "
                                   "VALUES (?, ?, '12345', '11222333000181', 0, ?, ?, 'Rua A')"),
                    {c, QStringLiteral("%1").arg(100000 + c), QStringLiteral("Cedente %1").arg(c), c == 1 ? 1 : 0});
        dados::exec(
            dados::base(),
            QStringLiteral("INSERT INTO tabParCedente (lcedeSeqCedente, lpaceUltNumRem, lpaceUltNumRet, "
                           "spaceUltNossoNum, bpaceTpEmi, logotipo) VALUES (?, 0, 0, '000000000000000', 1, '')"),
            {c});
    }
    const qint64 sacados = qMax<qint64>(1, n / 20);
    dados::Preparada sac(
        dados::base(),
        QStringLiteral(
            "INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaNome, bsacaTpPessoa, ssacaCPFCNPJ, ssacaEnd, "
            "ssacaBairro, ssacaCEP, ssacaCidade, ssacaUF, ssacaEmail, ssacaFone) VALUES (?, ?, ?, 1, '12345678909', "
            "'Rua das Flores, 100', 'Centro', '01310100', 'Sao Paulo', 'SP', 'a@b.com', '1133334444')"));
    for (int c = 1; c <= 3; ++c)
        for (qint64 s = 0; s < sacados; ++s)
            sac.executa({c, QStringLiteral("S%1").arg(s), QStringLiteral("Sacado numero %1").arg(s)});
    dados::Preparada tit(
        dados::base(),
        QStringLiteral(
            "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, stituNossoNum, stituEspecie, "
            "ttituDtDoc, "
            "ttituDtVcto, itituOpcVcto, dtituValDoc, dtituValJuros, dtituValDesc, dtituValAbat, btituAceite, "
            "btituProtDev, "
            "ytituPzProtDev, btituTpBloq, stituCPFCNPJAval, btituFlagImp, btituFlagRem, btituFlagRet, stituCodRem, "
            "ytituTpCart, yTituTpFEnt, modelo, ytituImpressao, itituTotParc) VALUES (?, ?, ?, ?, '02', '2026-12-01', "
            "'2027-01-10', 1, ?, 0.5, 0, 0, 0, 0, 30, 1, ' ', 1, 0, 0, '01', 2, 0, '02', 4, 1)"));
    for (qint64 i = 0; i < n; ++i) {
        const int c = int(i % 3) + 1;
        tit.executa({c, QStringLiteral("D%1").arg(i, 10, 10, QLatin1Char('0')),
                     QStringLiteral("S%1").arg((i / 3) % sacados),
                     QStringLiteral("%1").arg(i + 1, 15, 10, QLatin1Char('0')), 100.0 + double(i % 1000) / 100.0});
    }
    t.commit();
}

// N activity-log rows dated within December 2026: codes with and without a
// description, five users, comments of 20 to 80 characters.
void montaAtividades(qint64 n)
{
    static const char *const codigos[] = {"00", "01", "10", "11", "41", "42", "51", "80", "81", "84"};
    static const char *const usuarios[] = {"MARIA", "JOSE", "ANA.PAULA", "ADMIN", "CARLOS"};
    dados::Transacao t(dados::principal());
    dados::Preparada ins(dados::principal(), QStringLiteral("INSERT INTO tbatividades (DTATIVIDADE, HRATIVIDADE, "
                                                            "NUATIVIDADE, IDUSUARIO, OBATIVIDADE) VALUES (?,?,?,?,?)"));
    for (qint64 i = 0; i < n; ++i) {
        const QDate dia = QDate(2026, 12, 1).addDays(i * 31 / qMax<qint64>(1, n));
        const QString hora =
            QStringLiteral("%1:%2").arg(8 + i % 10, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        const QString texto = (QStringLiteral("Exclusão de Título: %1 ").arg(i, 10, 10, QLatin1Char('0')) +
                               QString(int(i % 61), QLatin1Char('x')))
                                  .left(80);
        ins.executa({dia.toString(Qt::ISODate), hora, QString::fromLatin1(codigos[i % 10]),
                     QString::fromLatin1(usuarios[i % 5]), texto});
    }
    t.commit();
}

// The activity log of N rows listed in the report window, then printed to PDF.
qint64 relatorioAtividades(qint64 n)
{
    const double antes = residenteMB();
    QElapsedTimer relogio;
    relogio.start();
    auto relatorio =
        sistema::MontaRelatorioAtividades(QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("01/12/2026"),
                                          QStringLiteral("31/12/2026"), QStringLiteral("000001 - Cedente 1"));
    const double montagem = relogio.nsecsElapsed() / 1e6;
    if (!relatorio)
        return 0;
    frmVisualizaRelatorio *janela = MostraRelatorio(std::move(*relatorio));
    relatorio.reset();
    QCoreApplication::processEvents(); // shown and painted
    const double preenchimento = relogio.nsecsElapsed() / 1e6;
    const double depois = residenteMB();
    const qint64 linhas = janela->RelatorioAtual().linhas.size();
    const long long paginas = janela->Configuracao().gTotalPaginas;

    relogio.restart();
    janela->cmdExcluir_Click();
    const double impressao = relogio.nsecsElapsed() / 1e6;
    std::printf("relatorio  %lld linhas, 6 colunas: janela preenchida em %.0f ms (%.0f ms a consulta e as linhas), "
                "memória +%.1f MB (pico %.1f MB, antes %.1f MB); %lld páginas em %.2f s, %.2f ms por página\n",
                static_cast<long long>(n), preenchimento, montagem, depois - antes, picoMB(), antes, paginas,
                impressao / 1000.0, paginas > 0 ? impressao / double(paginas) : 0.0);
    return linhas;
}

// The bank's cedente file of n cedentes (codes 000001 on, the first the
// centralizer), dated today, in the program folder as CEDENTES.ret.
void montaArquivoCedentes(qint64 n)
{
    using registro::Montador;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString cnpj = QStringLiteral("11222333000181");
    registro::ArquivoSaida saida(CaminhoPrograma(QStringLiteral("CEDENTES.ret")));
    bool ok = saida.abre();
    auto grava = [&](const Montador &m) { ok = ok && saida.grava(m); };
    const auto &ha = cedentes::HeaderArquivo();
    const auto &hl = cedentes::HeaderLote();
    const auto &w = cedentes::SegmentoW();
    const auto &tl = cedentes::TraillerLote();
    const auto &ta = cedentes::TraillerArquivo();
    grava(Montador(ha)
              .poe(ha.HTipoInscricao, "2")
              .poe(ha.HNumInscricao, cnpj)
              .poe(ha.HCodigo, "000001")
              .poe(ha.HAgencia, "12343")
              .poe(ha.HNome, "CEDENTE CENTRALIZADOR")
              .poe(ha.HDataGravacao, hoje));
    for (qint64 i = 1; i <= n; ++i) {
        const QString codigo = QString::number(i).rightJustified(6, u'0');
        grava(Montador(hl)
                  .poe(hl.TipoInscricao, "2")
                  .poe(hl.NumInscricao, cnpj)
                  .poe(hl.codigo, codigo)
                  .poe(hl.Agencia, "12343")
                  .poe(hl.Nome, QStringLiteral("CEDENTE %1").arg(codigo))
                  .poe(hl.NomeFantasia, QStringLiteral("LOJA %1").arg(codigo))
                  .poe(hl.DataGravacao, hoje));
        grava(Montador(w)
                  .poe(w.Email, "contato@loja.com.br")
                  .poe(w.Telefone, "110033445566")
                  .poe(w.Centralizador, i == 1 ? "SIM" : "NAO")
                  .poe(w.Endereco, "RUA DAS FLORES 10")
                  .poe(w.Bairro, "CENTRO")
                  .poe(w.Cidade, "SAO PAULO")
                  .poe(w.UF, "SP")
                  .poe(w.CEP, "01310100")
                  .poe(w.Ambiente, "T")
                  .poe(w.Remessa, "000012")
                  .poe(w.Retorno, "000034"));
        grava(Montador(tl));
    }
    grava(Montador(ta).poe(ta.TQtdLotes, n).poe(ta.TQtdRegistros, 3 * n + 2));
    if (!ok || !saida.conclui())
        std::fprintf(stderr, "arquivo de cedentes: %s\n",
                     qPrintable(saida.falha() ? saida.falha()->texto() : QString()));
}

// The file of montaArquivoCedentes imported; the cedentes included.
qint64 importaCedentes(qint64 n)
{
    Respostas sim;
    sim.responde(Pergunta<cedentes::RegistroRecusado>{cedentes::kPerguntaCentralizador, {}, {}}, true);
    const auto r = cedentes::ImportaArquivoCedentes(CaminhoPrograma(QStringLiteral("CEDENTES.ret")), Hoje(), sim);
    if (!r.foiFeito() || r.resultado()->incluidos != n) {
        std::fprintf(stderr, "cedentes: %s\n", qPrintable(TextoDoDesfecho(r)));
        return 0;
    }
    return r.resultado()->incluidos;
}

// The bank's return of the N titles: a lot per cedente, each title paid (a
// segment T "06" and its U), with a file header (the return `numero` of `data`
// of cedente `cedenteArquivo`, 1 the centralizer) and trailer.
void montaRetorno(const QString &caminho, qint64 n, int numero = 1, const QDate &data = QDate(2026, 12, 11),
                  int cedenteArquivo = 1)
{
    using registro::Montador;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("%s", qPrintable(f.errorString()));
    const auto grava = [&f](const Montador &m) {
        if (m.falha())
            qFatal("%s", qPrintable(m.falha()->texto()));
        f.write(comum::codifica(m.linha()) + "\r\n");
    };
    const auto &lh = retorno::HeaderArquivo();
    Montador h(lh);
    h.poe(lh.Lote, 0)
        .poe(lh.Agencia, "12345")
        .poe(lh.Cedente, QString::number(100000 + cedenteArquivo))
        .poe(lh.TipoArquivo, "2")
        .poe(lh.DataArquivo, data)
        .poe(lh.HoraArquivo, "080000")
        .poe(lh.NumeroRetorno, numero);
    grava(h);
    for (int c = 1; c <= 3; ++c) {
        const auto &ll = retorno::HeaderLote();
        Montador l(ll);
        l.poe(ll.Lote, c).poe(ll.Cedente, QString::number(100000 + c));
        grava(l);
        int seq = 0;
        for (qint64 i = c - 1; i < n; i += 3) {
            const auto &lt = retorno::SegmentoT();
            Montador t(lt);
            t.poe(lt.Lote, c)
                .poe(lt.Sequencia, ++seq % 100000)
                .poe(lt.Movimento, "06")
                .poe(lt.Carteira, "1")
                .poe(lt.Emissor, "4")
                .poe(lt.NossoNumero, QStringLiteral("%1").arg(i + 1, 15, 10, QLatin1Char('0')))
                .poe(lt.SeuNumero, QStringLiteral("D%1").arg(i, 10, 10, QLatin1Char('0')))
                .poe(lt.Vencimento, "10012027")
                .poe(lt.Valor, 10000 + i % 1000)
                .poe(lt.BancoAgencia, "907123450")
                .poe(lt.TipoInscricao, "1")
                .poe(lt.Inscricao, "12345678909")
                .poe(lt.NomeSacado, "SACADO")
                .poe(lt.Tarifa, 150)
                .poe(lt.Canal, "03")
                .poe(lt.Forma, "01")
                .poe(lt.Float, "01");
            grava(t);
            const auto &lu = retorno::SegmentoU();
            Montador u(lu);
            u.poe(lu.Lote, c)
                .poe(lu.Sequencia, ++seq % 100000)
                .poe(lu.Movimento, "06")
                .poe(lu.ValorPago, 10000 + i % 1000)
                .poe(lu.ValorCreditado, 9850 + i % 1000)
                .poe(lu.DataOcorrencia, QDate(2026, 12, 10))
                .poe(lu.DataCredito, QDate(2026, 12, 11))
                .poe(lu.DataTarifa, QDate(2026, 12, 11));
            grava(u);
        }
        Montador tl(retorno::TrailerLote());
        tl.poe(retorno::TrailerLote().Lote, c);
        grava(tl);
    }
    Montador ta(retorno::TrailerArquivo());
    ta.poe(retorno::TrailerArquivo().Lote, 9999);
    grava(ta);
}

QString arquivoRetorno() { return CaminhoPrograma(QStringLiteral("Retorno/RET00001.RET")); }

// N single boletos of cedente 1 not yet printed, without a nosso número,
// models 02, 10 and 11 in turn; the library Quillet of the build beside them.
void montaLaser(qint64 n)
{
    QFile::link(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins")),
                CaminhoPrograma(QStringLiteral("plugins")));
    dados::exec(dados::base(),
                QStringLiteral("UPDATE tabCedente SET scedeNomeFantasia = 'LOJA DO CEDENTE', scedeBairro = "
                               "'Centro', scedeCidade = 'Recife', scedeUF = 'PE', scedeCEP = '50050000', "
                               "ICEDEFONE = '8134561234' WHERE lcedeSeqCedente = 1"));
    static const char *const modelos[] = {"02", "10", "11"};
    dados::Transacao t(dados::base());
    dados::Preparada tit(
        dados::base(),
        QStringLiteral(
            "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, stituNossoNum, stituEspecie, "
            "ttituDtDoc, "
            "ttituDtProc, ttituDtVcto, itituOpcVcto, dtituValDoc, dtituValJuros, dtituValDesc, ttituDtDesc, "
            "dtituValMulta, "
            "ttituDtMulta, dtituValAbat, btituAceite, btituProtDev, ytituPzProtDev, btituTpBloq, stituNomeAval, "
            "stituCPFCNPJAval, stituFicComp1, btituFlagImp, btituFlagRem, btituFlagRet, stituCodRem, stituCodRet, "
            "ytituTpCart, yTituTpFEnt, modelo, ytituImpressao, itituTotParc) VALUES (1, ?, 'S0', '0', '02', "
            "'2026-12-01', "
            "'2026-12-01', '2027-01-10', 1, ?, 0.5, 5, '2027-01-05', 2, '2027-01-11', 0, 0, 1, 5, 1, ' ', ' ', "
            "'Pague em qualquer banco', 0, 0, 0, '01', '02', 2, 0, ?, 0, 1)"));
    for (qint64 i = 0; i < n; ++i)
        tit.executa({QStringLiteral("L%1").arg(i, 10, 10, QLatin1Char('0')), 100.0 + double(i % 1000) / 100.0,
                     QString::fromLatin1(modelos[i % 3])});
    t.commit();
}

// The laser run over the titles of montaLaser (the window's Imprimir, without its questions).
qint64 imprimeLaser(qint64 n)
{
    QString erro;
    auto *controle = qobject_cast<quillet::ImprimeBoleto *>(quillet::CarregaQuillet(&erro));
    if (!controle) {
        std::fprintf(stderr, "laser: %s\n", qPrintable(erro));
        return 0;
    }
    QElapsedTimer relogio;
    relogio.start();
    impressao::CriteriosImpressao c;
    c.seqCedente = SeqCedente(1);
    c.carteira = 2;
    const QDate hoje(2026, 12, 12);
    const QList<impressao::TituloImpressao> titulos = impressao::SelecionaTitulos(impressao::MontaQuery(c, hoje));
    impressao::OpcoesLaser opcoes;
    opcoes.hoje = hoje;
    opcoes.cabecalho = {quillet::kDisque0800Padrao, quillet::kDisqueOuvidoriaPadrao, quillet::kSitePadrao};
    impressao::ui::DestinoImpressora destino(controle, erro);
    Respostas sim;
    sim.responde(Pergunta<SemCampo>{impressao::kPerguntaImpressao}, true);
    const auto d = impressao::ImprimeLaser(SeqCedente(1), titulos, opcoes, destino, sim);
    const double ms = relogio.nsecsElapsed() / 1e6;
    for (const Aviso &a : d.avisos())
        std::fprintf(stderr, "laser: %s\n", qPrintable(a.texto));
    if (d.falha())
        std::fprintf(stderr, "laser: %s\n", qPrintable(d.falha()->descricao()));
    const impressao::BoletosImpressos r = d.resultado() ? *d.resultado() : impressao::BoletosImpressos{};

    // Files Boleto-001.pdf ... in the order of the titles: models 02, 10, 11 in turn.
    const QFileInfoList pdfs =
        QDir(qEnvironmentVariable("PRAXO_PDF_DIR")).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    double bytes[3] = {0, 0, 0};
    int paginas[3] = {0, 0, 0};
    for (const QFileInfo &f : pdfs) {
        const int i = f.completeBaseName().section(u'-', 1).toInt() - 1; // Boleto-NNN: the NNN-th title
        bytes[i % 3] += double(f.size());
        ++paginas[i % 3];
    }
    const auto kb = [&](int m) { return paginas[m] ? bytes[m] / paginas[m] / 1024.0 : 0.0; };
    std::printf("laser      %lld boletos (%lld impressos, %lld falhas): %.1f ms por boleto; PDF %.1f KB por página "
                "(modelo 02 %.1f KB, 10 %.1f KB, 11 %.1f KB), %lld arquivos\n",
                static_cast<long long>(n), static_cast<long long>(r.impressos), static_cast<long long>(r.falhas.size()),
                n > 0 ? ms / double(n) : 0.0,
                pdfs.isEmpty() ? 0.0 : (bytes[0] + bytes[1] + bytes[2]) / double(pdfs.size()) / 1024.0, kb(0), kb(1),
                kb(2), static_cast<long long>(pdfs.size()));
    return r.impressos;
}

// N carnê parcels of cedente 1 not yet printed, without a nosso número: carnês
// of twelve parcels due monthly, each seu número ending in its parcel number.
void montaCarne(qint64 n)
{
    dados::exec(dados::base(),
                QStringLiteral("UPDATE tabCedente SET scedeNomeFantasia = 'LOJA DO CEDENTE', scedeBairro = "
                               "'Centro', scedeCidade = 'Recife', scedeUF = 'PE', scedeCEP = '50050000' "
                               "WHERE lcedeSeqCedente = 1"));
    dados::Transacao t(dados::base());
    dados::Preparada tit(
        dados::base(),
        QStringLiteral(
            "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, stituNossoNum, stituEspecie, "
            "ttituDtDoc, "
            "ttituDtProc, ttituDtVcto, itituOpcVcto, dtituValDoc, dtituValJuros, dtituValDesc, ttituDtDesc, "
            "dtituValMulta, "
            "ttituDtMulta, dtituValAbat, btituAceite, btituProtDev, ytituPzProtDev, btituTpBloq, stituNomeAval, "
            "stituCPFCNPJAval, stituFicComp1, btituFlagImp, btituFlagRem, btituFlagRet, stituCodRem, stituCodRet, "
            "ytituTpCart, yTituTpFEnt, modelo, ytituImpressao, itituTotParc) VALUES (1, ?, 'S0', '0', '02', "
            "'2026-12-01', "
            "'2026-12-01', ?, 1, ?, 0.5, 5, ?, 2, ?, 0, 0, 1, 5, 0, ' ', ' ', 'Pague em qualquer banco', 0, 0, 0, "
            "'01', "
            "'02', 1, 0, '02', 0, 12)"));
    for (qint64 i = 0; i < n; ++i) {
        const QDate vencimento = QDate(2027, 1, 10).addMonths(int(i % 12));
        tit.executa(
            {QStringLiteral("C%1%2").arg(i / 12, 8, 10, QLatin1Char('0')).arg(i % 12 + 1, 3, 10, QLatin1Char('0')),
             vencimento.toString(Qt::ISODate), 100.0 + double(i % 1000) / 100.0,
             vencimento.addDays(-5).toString(Qt::ISODate), vencimento.addDays(1).toString(Qt::ISODate)});
    }
    t.commit();
}

// The carnê run over the titles of montaCarne (the window's Imprimir, without its questions).
qint64 imprimeCarne(qint64 n)
{
    QElapsedTimer relogio;
    relogio.start();
    impressao::CriteriosImpressao c;
    c.seqCedente = SeqCedente(1);
    c.unico = false;
    c.carteira = 1;
    const QDate hoje(2026, 12, 12);
    const QList<impressao::TituloImpressao> titulos = impressao::SelecionaTitulos(impressao::MontaQuery(c, hoje));
    impressao::OpcoesCarne opcoes;
    opcoes.hoje = hoje;
    impressao::ui::DestinoImpressora destino(nullptr, QString(), QStringLiteral("Carne"));
    Respostas sim;
    sim.responde(Pergunta<SemCampo>{impressao::kPerguntaImpressao}, true);
    const auto d = impressao::ImprimeCarne(SeqCedente(1), titulos, opcoes, destino, sim);
    const double ms = relogio.nsecsElapsed() / 1e6;
    for (const Aviso &a : d.avisos())
        std::fprintf(stderr, "carne: %s\n", qPrintable(a.texto));
    if (d.falha())
        std::fprintf(stderr, "carne: %s\n", qPrintable(d.falha()->descricao()));
    const impressao::BoletosImpressos r = d.resultado() ? *d.resultado() : impressao::BoletosImpressos{};

    const QFileInfoList pdfs =
        QDir(qEnvironmentVariable("PRAXO_PDF_DIR")).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    double bytes = 0;
    for (const QFileInfo &f : pdfs)
        bytes += double(f.size());
    std::printf("carne      %lld boletos (%lld impressos, %lld falhas) em %lld páginas: %.1f ms por página, %.1f ms "
                "por boleto; PDF %.1f KB por página, %lld arquivos\n",
                static_cast<long long>(n), static_cast<long long>(r.impressos), static_cast<long long>(r.falhas.size()),
                static_cast<long long>(r.paginas), r.paginas > 0 ? ms / r.paginas : 0.0, n > 0 ? ms / double(n) : 0.0,
                pdfs.isEmpty() ? 0.0 : bytes / double(pdfs.size()) / 1024.0, static_cast<long long>(pdfs.size()));
    return r.impressos;
}

// N payers of cedente 1 in series 7, due on the 10th, R$ 150,00 each.
void montaSerie(qint64 n)
{
    dados::Transacao t(dados::base());
    dados::Preparada sac(
        dados::base(),
        QStringLiteral(
            "INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaNome, bsacaTpPessoa, ssacaCPFCNPJ, ssacaEnd, "
            "ssacaBairro, ssacaCEP, ssacaCidade, ssacaUF, dsacaValor, ysacaDIa, isacaCodSerie) VALUES (1, ?, ?, 1, "
            "'12345678909', 'Rua das Flores, 100', 'Centro', '01310100', 'Sao Paulo', 'SP', 150, 10, 7)"));
    for (qint64 s = 0; s < n; ++s)
        sac.executa(
            {QStringLiteral("SER%1").arg(s, 7, 10, QLatin1Char('0')), QStringLiteral("Sacado da serie %1").arg(s)});
    t.commit();
}

// The series window's Gravar over the payers of montaSerie: checks, payers
// selected by their series code, the titles written.
qint64 geraSerie(qint64 n)
{
    titulos::DadosSerie d;
    d.codSerie = QStringLiteral("7");
    d.seuNumero = QStringLiteral("SER");
    d.atualizacao = QStringLiteral("5");
    d.mesAno = QStringLiteral("02/2027");
    const auto v = titulos::Verifica(d, Respostas(), Hoje());
    if (!v.foiFeito()) {
        std::fprintf(stderr, "serie: %s\n", qPrintable(v.recusa() ? v.recusa()->mensagem : v.perguntas()[0].texto));
        return 0;
    }
    QStringList codigos;
    for (const sacados::Sacado &s : titulos::SelecionaSacados(SeqCedente(1), *v.resultado()))
        codigos << s.codigo;
    const auto gerada = titulos::GeraTitulos(SeqCedente(1), codigos, *v.resultado());
    const qint64 gerados = gerada.resultado() ? gerada.resultado()->size() : 0;
    if (gerados != n)
        std::fprintf(stderr, "serie: %lld títulos de %lld\n", static_cast<long long>(gerados),
                     static_cast<long long>(n));
    return gerados;
}

// Zips the database of the run's folder; the titles it holds.
qint64 fazBackup(qint64 n)
{
    const QString banco = CaminhoPrograma(QStringLiteral("BDPRAXO.MDB"));
    // Every connection of the program closed, as when the clerk is alone.
    dados::fecha(dados::kBase);
    QElapsedTimer relogio;
    relogio.start();
    const auto r = copia::GeraCopia(banco, CaminhoPrograma(QStringLiteral("Cob.zip")));
    const double s = relogio.nsecsElapsed() / 1e9;
    if (!r.foiFeito()) {
        std::fprintf(stderr, "backup: %s\n", qPrintable(r.recusa() ? r.recusa()->mensagem : r.falha()->descricao()));
        return 0;
    }
    const double mb = QFileInfo(banco).size() / 1e6;
    std::fprintf(stderr, "backup: banco %.1f MB, arquivo %.1f MB, %.1f MB/s\n", mb,
                 QFileInfo(CaminhoPrograma(QStringLiteral("Cob.zip"))).size() / 1e6, s > 0 ? mb / s : 0.0);
    return n;
}

// The N titles of the base made the open titles of cedente 1, due day after
// day over 2026.
void abreCarteira(qint64)
{
    dados::Transacao t(dados::base());
    dados::exec(dados::base(),
                QStringLiteral("UPDATE tabTitulos SET lcedeSeqCedente = 1, btituFlagRet = 1, stituCodRet = '02', "
                               "ttituDtVcto = date('2026-01-01', '+' || (rowid % 365) || ' days')"));
    t.commit();
}

// A portfolio report of 2026 shown in the report window.
qint64 mostraCarteira(qint64 n, bool resumo)
{
    const QDate de(2026, 1, 1), ate(2026, 12, 31);
    const QString painel = QStringLiteral("100001 - Cedente 1");
    std::optional<Relatorio> r = resumo
                                     ? manutencao::ResumoCarteira(SeqCedente(1), de, ate, QDate(2026, 7, 1), painel)
                                     : std::optional<Relatorio>(manutencao::FluxoCaixa(SeqCedente(1), de, ate, painel));
    if (!r)
        return 0;
    MostraRelatorio(std::move(*r));
    QCoreApplication::processEvents(); // shown and painted
    return n;
}

// N payers more, spread over the 3 cedentes, for the exchange export.
void montaSacadosTroca(qint64 n)
{
    dados::Transacao t(dados::base());
    dados::Preparada sac(
        dados::base(),
        QStringLiteral(
            "INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaCodGrupo, ssacaNome, ssacaNomFant, "
            "bsacaTpPessoa, "
            "ssacaCPFCNPJ, ssacaEnd, ssacaBairro, ssacaCEP, ssacaCidade, ssacaUF, ssacaEmail, ssacaFone, dsacaValor, "
            "ysacaDIa, isacaCodSerie, ssacaNomeAval, ssacaCPFCNPJAval, bsacaTpAval) VALUES (?, ?, ' ', ?, 'Fantasia', "
            "1, "
            "'12345678909', 'Rua das Flores, 100', 'Centro', '01310100', 'Sao Paulo', 'SP', 'a@b.com', '1133334444', "
            "150.5, 10, 7, ' ', '00000000000', 1)"));
    for (qint64 s = 0; s < n; ++s)
        sac.executa({int(s % 3) + 1, QStringLiteral("TRC%1").arg(s, 8, 10, QLatin1Char('0')),
                     QStringLiteral("Sacado d'Avila %1").arg(s)});
    t.commit();
}

// The exchange export of every cedente (Utilitários > Exportar Dados >
// Sacados/Títulos (mdb), "Todos"): the payers of montaSacadosTroca written
// into a new exchange database. The payers written.
qint64 exportaTroca(qint64 n)
{
    const auto r = troca::ExportaTroca({CaminhoPrograma(QStringLiteral("Remessa/auximp.mdb")), std::nullopt});
    if (!r.foiFeito())
        std::fprintf(stderr, "troca: %s\n", qPrintable(TextoDoDesfecho(r)));
    return r.foiFeito() ? qMin(n, r.resultado()->sacados) : 0;
}

// The payers of montaSacadosTroca exported, then gone from the main database.
void montaArquivoTroca(qint64 n)
{
    montaSacadosTroca(n);
    exportaTroca(n);
    dados::exec(dados::base(), QStringLiteral("DELETE FROM tabSacado"));
}

// The exchange import of every cedente (Utilitários > Importar Dados > Cobrança
// Talvo, "Todos") of the file of montaArquivoTroca. The payers written.
qint64 importaTroca(qint64 n)
{
    const auto r = troca::ImportaTroca({CaminhoPrograma(QStringLiteral("Remessa/auximp.mdb")), QString()});
    const bool completa = r.foiFeito() && r.resultado()->completa;
    if (!completa)
        std::fprintf(stderr, "trocaimp: %s\n", qPrintable(TextoDoDesfecho(r)));
    return completa ? qMin(n, r.resultado()->sacados) : 0;
}

// Every title of the base given to cedente 1 (its payers' codes exist there too).
void titulosNoCedente1(qint64)
{
    dados::exec(dados::base(), QStringLiteral("UPDATE tabTitulos SET lcedeSeqCedente = 1"));
}

// The title report of cedente 1, shown, and the lookup of all its titles.
qint64 relatorioTitulos(qint64 n)
{
    QElapsedTimer relogio;
    relogio.start();
    auto relatorio = manutencao::RelatorioTitulos(SeqCedente(1), manutencao::CriteriosRelatorio{},
                                                  QStringLiteral("000001 - Cedente 1"));
    if (!relatorio)
        return 0;
    frmVisualizaRelatorio *janela = MostraRelatorio(std::move(*relatorio));
    QCoreApplication::processEvents(); // shown and painted
    const double relatorioMs = relogio.nsecsElapsed() / 1e6;
    const qint64 linhas = janela->RelatorioAtual().linhas.size() - 2;
    relogio.restart();
    const auto lista = manutencao::ConsultaTitulosLista(SeqCedente(1), manutencao::ConsultaTitulos{});
    const double consultaMs = relogio.nsecsElapsed() / 1e6;
    std::printf("titulos    %lld títulos: relatório aberto em %.0f ms; consulta de títulos (todos) em %.0f ms\n",
                static_cast<long long>(n), relatorioMs, consultaMs);
    return lista.size() == linhas ? linhas : 0;
}

// The text file of N payer lines for cedente 1 (the payer import's default
// columns), distinct codes, half of them with a series.
QString arquivoSacadosTexto() { return CaminhoPrograma(QStringLiteral("SACADOS.TXT")); }
void montaSacadosTexto(qint64 n)
{
    QFile f(arquivoSacadosTexto());
    f.open(QIODevice::WriteOnly);
    QByteArray bloco;
    for (qint64 i = 0; i < n; ++i) {
        QByteArray l = QByteArray(7, ' ') + QByteArray("TXT") + QByteArray::number(i).rightJustified(10, '0');
        l = l.leftJustified(37) + "F" + QByteArray("52998224725").leftJustified(15) +
            QByteArray("SACADO D'AVILA ").append(QByteArray::number(i)).leftJustified(40) +
            QByteArray("FANTASIA").leftJustified(40) + QByteArray("RUA DAS FLORES 100").leftJustified(40) +
            QByteArray("CENTRO").leftJustified(15) + QByteArray("SAO PAULO").leftJustified(15) + "SP" + "01310100" +
            QByteArray("1133334444").leftJustified(20) + QByteArray("a@b.com").leftJustified(45) +
            (i % 2 ? QByteArray("00007") + "10" + "0000015050" : QByteArray("00000") + "00" + "0000000000");
        bloco += l + "\r\n";
        if (bloco.size() > (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    }
    f.write(bloco);
}

// The payer text import (Utilitários > Importar Dados > Arquivo Texto > Sacado)
// of that file under cedente 1. The payers written.
qint64 importaSacadosTexto(qint64)
{
    const troca::DesfechoTexto r = troca::ImportaSacados(SeqCedente(1), arquivoSacadosTexto(), {});
    const troca::ImportacaoTextoFeita *feito = r.resultado();
    if (!feito || !feito->completa || feito->rejeitados)
        std::fprintf(stderr, "impsacados: %s (%lld rejeitados)\n", qPrintable(TextoDoDesfecho(r)),
                     static_cast<long long>(feito ? feito->rejeitados : 0));
    return feito ? feito->incluidos : 0;
}

// The payer text export of every cedente (Exportar Dados > Sacados (txt),
// "Todos") of the payers of montaSacadosTroca. The payers written.
qint64 exportaSacadosTexto(qint64)
{
    const auto r = troca::ExportaSacadosTexto(CaminhoPrograma(QStringLiteral("SACADOS.TXT")), std::nullopt);
    if (!r.foiFeito())
        std::fprintf(stderr, "expsacados: %s\n", qPrintable(TextoDoDesfecho(r)));
    return r.foiFeito() ? r.resultado()->escritos : 0;
}

// The text file of N title lines for payer S0 of cedente 1 (the title
// import's default columns), dates around today.
QString arquivoTitulosTexto() { return CaminhoPrograma(QStringLiteral("TITULOS.TXT")); }
void montaTitulosTexto(qint64 n)
{
    const QByteArray doc = Hoje().addDays(-10).toString(QStringLiteral("ddMMyyyy")).toLatin1();
    const QByteArray vcto = Hoje().addDays(30).toString(QStringLiteral("ddMMyyyy")).toLatin1();
    const QByteArray desc = Hoje().addDays(20).toString(QStringLiteral("ddMMyyyy")).toLatin1();
    QFile f(arquivoTitulosTexto());
    f.open(QIODevice::WriteOnly);
    QByteArray bloco;
    for (qint64 i = 0; i < n; ++i) {
        QByteArray l = ("I" + QByteArray::number(i).rightJustified(10, '0')) + "    " +
                       QByteArray("S0").leftJustified(15) + vcto + doc + "02" + "N" + doc + "0" + QByteArray(15, '0') +
                       "  " + QByteArray::number(10000 + i % 1000).rightJustified(15, '0') + "2" +
                       QByteArray("100").rightJustified(14, '0') + desc + QByteArray(14, '0') + QByteArray(8, '0') +
                       QByteArray(14, '0') + QByteArray(8, '0') + QByteArray("200").rightJustified(15, '0') + vcto +
                       QByteArray("10").rightJustified(15, '0') + QByteArray(15, '0') + "30" +
                       QByteArray("NAO RECEBER APOS O VENCIMENTO").leftJustified(160) +
                       QByteArray("PAGAVEL EM QUALQUER BANCO").leftJustified(80) + QByteArray(30, ' ') + " " +
                       QByteArray(14, ' ') + "U" + "000" + "N";
        bloco += l + "\r\n";
        if (bloco.size() > (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    }
    f.write(bloco);
}

// The title text import (Utilitários > Importar Dados > Arquivo Texto >
// Título) of that file under cedente 1. The titles written.
qint64 importaTitulosTexto(qint64)
{
    const troca::DesfechoTexto r = troca::ImportaTitulos(SeqCedente(1), arquivoTitulosTexto(), {});
    const troca::ImportacaoTextoFeita *feito = r.resultado();
    if (!feito || !feito->completa || feito->rejeitados)
        std::fprintf(stderr, "imptitulos: %s (%lld rejeitados)\n", qPrintable(TextoDoDesfecho(r)),
                     static_cast<long long>(feito ? feito->rejeitados : 0));
    return feito ? feito->incluidos : 0;
}

// ---- the engine's statements alone ---------------------------------------------------------

// Runs `sql` on the program's connection, reading every column of every row as
// its engine gives it (text or number), and nothing else: what the statements
// of a report cost, without the program's rows. The rows read.
qint64 comandoNu(const QString &sql, const QVariantList &valores)
{
    const QVariant h = dados::base().driver()->handle();
    sqlite3 *base = *static_cast<sqlite3 *const *>(h.constData());
    sqlite3_stmt *c = nullptr;
    if (sqlite3_prepare_v2(base, sql.toUtf8().constData(), -1, &c, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "comando: %s\n", sqlite3_errmsg(base));
        return 0;
    }
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text(c, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(c, i + 1, v.toLongLong());
    }
    qint64 linhas = 0;
    const int colunas = sqlite3_column_count(c);
    while (sqlite3_step(c) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < colunas; ++i) {
            if (sqlite3_column_type(c, i) == SQLITE_TEXT)
                sqlite3_column_text(c, i);
            else
                sqlite3_column_int64(c, i);
        }
    }
    sqlite3_finalize(c);
    return linhas;
}

// The statements of the title report (every title of cedente 1 by payer name)
// and of the title lookup (all of them by seu número), as the program writes them.
qint64 comandosTitulos(qint64)
{
    const qint64 relatorio = comandoNu(
        QStringLiteral(
            "SELECT s.ssacaNome, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.yTituTpFEnt, t.dtituValDoc, "
            "t.dtituValPgto, t.itituOpcVcto, t.ttituDtVcto, t.stituCodRet, t.btituFlagRem, t.btituFlagImp, "
            "t.ytituImpressao, t.ttituDtOco FROM tabSacado s INNER JOIN tabTitulos t ON s.ssacaCodSacado = "
            "t.ssacaCodSacado AND s.lcedeSeqCedente = t.lcedeSeqCedente WHERE t.lcedeSeqCedente = ? "
            "ORDER BY s.ssacaNome COLLATE ALFABETICA ASC, t.stituNumDoc"),
        {1});
    const qint64 consulta = comandoNu(
        QStringLiteral(
            "SELECT s.ssacaNome, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.yTituTpFEnt, t.dtituValDoc, "
            "t.itituOpcVcto, t.ttituDtVcto, t.stituCodRet, t.btituFlagRem, t.btituFlagImp, t.ytituImpressao, "
            "t.stituNomeAval FROM tabSacado s INNER JOIN tabTitulos t ON s.ssacaCodSacado = t.ssacaCodSacado "
            "AND s.lcedeSeqCedente = t.lcedeSeqCedente WHERE t.lcedeSeqCedente = ? ORDER BY t.stituNumDoc"),
        {1});
    return relatorio == consulta ? relatorio : 0;
}

// The statements of the cash flow or of the portfolio summary of 2026.
qint64 comandosCarteira(qint64 n, bool resumo)
{
    const QString abertos =
        QStringLiteral("btituFlagImp <> 0 AND btituFlagRet <> 0 AND stituCodRet NOT IN ('06', '09', '25')");
    const QString periodo = QStringLiteral("SELECT ttituDtVcto, stituCodRet, dtituValDoc FROM tabTitulos "
                                           "WHERE lcedeSeqCedente = ? AND ttituDtVcto BETWEEN ? AND ? AND ");
    const QString ordem = QStringLiteral(" ORDER BY ttituDtVcto, stituCodRet");
    const QVariantList ano{1, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};
    if (resumo) {
        comandoNu(periodo + abertos + ordem, ano);
        comandoNu(QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? AND (ttituDtVcto IS "
                                 "NULL OR ttituDtVcto = '') AND btituFlagImp <> 0 AND stituCodRet NOT IN ('06', '09', "
                                 "'25')"),
                  {1});
    } else {
        comandoNu(QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? AND ttituDtVcto > '' "
                                 "AND ttituDtVcto < ? AND ") +
                      abertos + QStringLiteral(" AND btituFlagRem = 0"),
                  {1, QStringLiteral("2026-01-01")});
        comandoNu(periodo + abertos + QStringLiteral(" AND btituFlagRem = 0") + ordem, ano);
    }
    return n;
}

// ---- the readers of the titles' states and of the stored returns -------------------------------

// The time of each part of a side's run ("#partes name ms ..."), printed after its result.
std::vector<std::pair<QString, double>> g_partes;

// Runs `f` (the rows it read), adding its milliseconds to the parts of the run.
qint64 parte(const char *nome, const std::function<qint64()> &f)
{
    QElapsedTimer relogio;
    relogio.start();
    const qint64 linhas = f();
    g_partes.emplace_back(QString::fromUtf8(nome), relogio.nsecsElapsed() / 1e6);
    return linhas;
}

// The N titles of cedente 1 in every state, the occurrence dates over 2026: six
// in ten paid, one written off, one rejected, one in protest, one open
// (entry confirmed); one paid title in fifty written off by hand.
void espalhaEstados(qint64 n)
{
    titulosNoCedente1(n);
    dados::Transacao t(dados::base());
    dados::exec(dados::base(),
                QStringLiteral("UPDATE tabTitulos SET btituFlagRet = 1, ttituDtOco = date('2026-01-01', '+' || "
                               "(rowid % 365) || ' days'), stituCodRet = CASE rowid % 10 WHEN 6 THEN '09' WHEN 7 "
                               "THEN '03' WHEN 8 THEN '25' WHEN 9 THEN '02' ELSE '06' END, btituMovimenta = "
                               "CASE WHEN rowid % 50 = 0 THEN 1 ELSE 0 END"));
    t.commit();
}

const QString kDezembroDe = QStringLiteral("01/12/2026");
const QString kDezembroAte = QStringLiteral("31/12/2026");

// The readers that find cedente 1's titles by state and occurrence date: the
// title report of the paid titles of December and of the rejected ones, the
// lookup of the open titles, the deletion's list of the paid titles of
// December, the statement's manual write-offs of December and the purge's
// count of the titles settled by June. The rows read.
qint64 leEstados(qint64)
{
    using namespace manutencao;
    const auto relatorio = [](EstadoRelatorio estado, const QString &de, const QString &ate) {
        CriteriosRelatorio c;
        c.estado = estado;
        c.dataInicial = de;
        c.dataFinal = ate;
        return LeTitulosRelatorio(SeqCedente(1), c, [](const LinhaRelatorioTitulo &) {});
    };
    qint64 linhas =
        parte("relatório pagos", [&] { return relatorio(EstadoRelatorio::Pagos, kDezembroDe, kDezembroAte); });
    linhas += parte("relatório rejeitados", [&] { return relatorio(EstadoRelatorio::Rejeitado, {}, {}); });
    linhas += parte("consulta abertos", [] {
        ConsultaTitulos c;
        c.criterio = CriterioConsulta::Situacao;
        c.situacao = SituacaoConsulta::Aberto;
        return qint64(ConsultaTitulosLista(SeqCedente(1), c).size());
    });
    linhas += parte("exclusão pagos", [] {
        SelecaoExclusao s;
        s.estado = EstadoExclusao::Pago;
        s.dataInicial = kDezembroDe;
        s.dataFinal = kDezembroAte;
        return qint64(TitulosParaExclusao(SeqCedente(1), s).size());
    });
    linhas += parte("baixas manuais", [] {
        return qint64(retorno::BaixasManuais(SeqCedente(1), QDate(2026, 12, 1), QDate(2026, 12, 31)).size());
    });
    linhas += parte("expurgo", [] {
        titulos::RepositorioTitulos repo;
        return repo.contaQuitadosAte(SeqCedente(1), QDate(2026, 6, 30)) > 0 ? qint64(1) : qint64(0);
    });
    return linhas;
}

// The same readers' statements, as the program writes them.
qint64 comandosEstados(qint64)
{
    const QString relatorio = QStringLiteral(
        "SELECT s.ssacaNome, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.yTituTpFEnt, t.dtituValDoc, "
        "t.dtituValPgto, t.itituOpcVcto, t.ttituDtVcto, t.stituCodRet, t.btituFlagRem, t.btituFlagImp, "
        "t.ytituImpressao, t.ttituDtOco FROM tabSacado s INNER JOIN tabTitulos t ON s.ssacaCodSacado = "
        "t.ssacaCodSacado AND s.lcedeSeqCedente = t.lcedeSeqCedente WHERE t.lcedeSeqCedente = ? AND "
        "t.stituCodRet = ?%1 ORDER BY s.ssacaNome COLLATE ALFABETICA ASC, t.stituNumDoc");
    const QString de = QStringLiteral("2026-12-01"), ate = QStringLiteral("2026-12-31");
    qint64 linhas = parte("relatório pagos", [&] {
        return comandoNu(relatorio.arg(QStringLiteral(" AND t.ttituDtOco >= ? AND t.ttituDtOco <= ?")),
                         {1, QStringLiteral("06"), de, ate});
    });
    linhas += parte("relatório rejeitados", [&] {
        return comandoNu(relatorio.arg(QString()), {1, QStringLiteral("03")});
    });
    linhas += parte("consulta abertos", [] {
        return comandoNu(
            QStringLiteral(
                "SELECT s.ssacaNome, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.yTituTpFEnt, t.dtituValDoc, "
                "t.itituOpcVcto, t.ttituDtVcto, t.stituCodRet, t.btituFlagRem, t.btituFlagImp, t.ytituImpressao, "
                "t.stituNomeAval FROM tabSacado s INNER JOIN tabTitulos t ON s.ssacaCodSacado = t.ssacaCodSacado "
                "AND s.lcedeSeqCedente = t.lcedeSeqCedente WHERE t.lcedeSeqCedente = ? AND IFNULL(t.btituFlagRem, "
                "0) = 0 AND IFNULL(t.btituFlagImp, 0) <> 0 AND t.stituCodRet = ? ORDER BY s.ssacaNome COLLATE "
                "ALFABETICA, t.stituNumDoc"),
            {1, QStringLiteral("02")});
    });
    linhas += parte("exclusão pagos", [&] {
        return comandoNu(QStringLiteral("SELECT stituNumDoc, stituNossoNum, ytituTpCart, yTituTpFEnt, ttituDtVcto, "
                                        "ttituDtOco, dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                        "stituCodRet IN (?, ?) AND ttituDtOco >= ? AND ttituDtOco <= ? ORDER BY rowid"),
                         {1, QStringLiteral("06"), QStringLiteral("09"), de, ate});
    });
    linhas += parte("baixas manuais", [&] {
        return comandoNu(QStringLiteral("SELECT ttituDtOco, stituNossoNum, ytituTpCart, ytituImpressao, dtituValPgto, "
                                        "stituCodRet FROM tabTitulos WHERE lcedeSeqCedente = ? AND ttituDtOco BETWEEN "
                                        "? AND ? AND btituMovimenta <> 0 ORDER BY rowid"),
                         {1, de, ate});
    });
    linhas += parte("expurgo", [] {
        return comandoNu(QStringLiteral("SELECT COUNT(*) AS linhas FROM tabTitulos WHERE lcedeSeqCedente = ? AND "
                                        "stituCodRet IN ('06', '09') AND ttituDtOco > '' AND ttituDtOco <= ?"),
                         {1, QStringLiteral("2026-06-30")});
    });
    return linhas;
}

// The return of the N titles applied, its lines stored.
void trataRetornoNoModelo(qint64 n)
{
    QDir().mkpath(CaminhoPrograma(QStringLiteral("Retorno")));
    montaRetorno(arquivoRetorno(), n);
    const auto r = retorno::TrataRetorno(arquivoRetorno());
    if (!r.resultado() || !r.resultado()->aplicado)
        qFatal("o retorno do modelo não foi tratado");
}

// What the readers of the stored lines read: the stored returns of cedente 1
// (`retornos`), the one whose mirror and deletion's list are read (`numero`,
// the last of them), the statement's period.
struct Guardados {
    int retornos = 1;
    int numero = 1;
    QDate de = QDate(2026, 12, 1), ate = QDate(2026, 12, 31);
};

// The readers of cedente 1's stored return lines: the mirror's list of returns
// and the mirror of one return, the statement's lines of a period, the
// deletion's list of the returns of one number. The rows read.
qint64 leGuardados(const Guardados &g)
{
    QList<retorno::RetornoTratado> tratados;
    qint64 linhas = parte("espelho: lista", [&] {
        tratados = retorno::RetornosTratados(SeqCedente(1));
        return qint64(tratados.size());
    });
    if (tratados.size() != g.retornos || tratados.last().numero.toInt() != g.numero)
        return 0;
    linhas += parte("espelho: linhas", [&] {
        return retorno::PercorreLinhasDoRetorno(SeqCedente(1), tratados.last(), [](const retorno::LinhaDoRetorno &) {});
    });
    linhas += parte("extrato: linhas", [&g] {
        qint64 n = 0;
        retorno::PercorreLinhasDoPeriodo(SeqCedente(1), g.de, g.ate, [&n](const retorno::LinhaDoRetorno &) { ++n; });
        return n;
    });
    linhas += parte("exclusão: lista", [&g] {
        SelecaoArquivos s;
        s.numeros = std::pair<qint64, qint64>(g.numero, g.numero);
        return qint64(retorno::RetornosGuardados(SeqCedente(1), s).size());
    });
    return linhas;
}

// The same readers' statements, as the program writes them: the cedente's
// stored returns found through the program's own WITH clause.
qint64 comandosGuardados(const Guardados &g)
{
    const QString com = retorno::ComRetornosGuardados();
    const QString linhasDoRetorno = retorno::LinhasDoRetornoGuardado();
    qint64 linhas = parte("espelho: lista", [&] {
        return comandoNu(com + QStringLiteral("SELECT tretoDataRet, tretoHoraRet, sretoNumRetorno FROM "
                                              "retornosGuardados g GROUP BY tretoDataRet, tretoHoraRet, "
                                              "sretoNumRetorno ORDER BY tretoDataRet, tretoHoraRet, "
                                              "MIN((SELECT min(t.lretoOrdem) FROM tabRetorno t WHERE %1))")
                                   .arg(linhasDoRetorno),
                         {1});
    });
    // The run's date and time, as the mirror's list gives them.
    const QString numero = QString::number(g.numero).rightJustified(6, u'0');
    const std::optional<QSqlRecord> r = dados::registro(
        dados::base(),
        com + QStringLiteral("SELECT tretoDataRet, tretoHoraRet FROM retornosGuardados WHERE sretoNumRetorno = ? "
                             "LIMIT 1"),
        {1, numero});
    if (!r)
        return 0;
    linhas += parte("espelho: linhas", [&] {
        return comandoNu(QStringLiteral("SELECT sretoDetalhe, lretoOrdem, lretoPar FROM tabRetorno WHERE "
                                        "lcedeSeqCedente = ? AND sretoNumRetorno = ? AND tretoDataRet = ? AND "
                                        "tretoHoraRet = ? ORDER BY lretoOrdem"),
                         {1, numero, r->value(0).toString(), r->value(1).toString()});
    });
    linhas += parte("extrato: linhas", [&] {
        return comandoNu(com + QStringLiteral("SELECT t.sretoDetalhe, t.lretoOrdem, t.lretoPar FROM "
                                              "retornosGuardados g JOIN tabRetorno t ON %1 WHERE g.tretoDtMov "
                                              "BETWEEN ? AND ? ORDER BY t.lretoOrdem")
                                   .arg(linhasDoRetorno),
                         {1, g.de.toString(Qt::ISODate), g.ate.toString(Qt::ISODate)});
    });
    linhas += parte("exclusão: lista", [&] {
        return comandoNu(com + QStringLiteral("SELECT DISTINCT tretoDataRet, tretoHoraRet, CAST(sretoNumRetorno AS "
                                              "INTEGER) AS numero FROM retornosGuardados WHERE lcedeSeqCedente = ? "
                                              "AND (CAST(sretoNumRetorno AS INTEGER) BETWEEN ? AND ?) ORDER BY "
                                              "numero, tretoDataRet, tretoHoraRet"),
                         {1, 1, g.numero, g.numero});
    });
    return linhas;
}

// ---- the payer lookup ---------------------------------------------------------------------------

// N more payers of cedente 1: names of seventeen first names in turn (one in
// seventeen begins with "Álv"), persons and companies, an address each.
void montaSacadosConsulta(qint64 n)
{
    static const char *const nomes[] = {"Ana",      "Bruno", "Carla",  "Diego", "Elisa",  "Fábio",
                                        "Gabriela", "Hugo",  "Íris",   "João",  "Karina", "Luís",
                                        "Marta",    "Nuno",  "Otávio", "Paula", "Álvaro"};
    static const char *const sobrenomes[] = {"Souza", "Lima", "Pereira", "Costa", "Ribeiro", "Almeida", "Nunes"};
    dados::Transacao t(dados::base());
    dados::Preparada sac(
        dados::base(),
        QStringLiteral("INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaCodGrupo, ssacaNome, "
                       "bsacaTpPessoa, ssacaCPFCNPJ, ssacaEnd, ssacaBairro, ssacaCEP, ssacaCidade, ssacaUF) "
                       "VALUES (1, ?, ' ', ?, ?, ?, ?, 'Centro', '01310100', 'Sao Paulo', 'SP')"));
    for (qint64 i = 0; i < n; ++i) {
        const bool fisica = i % 4 != 0;
        // Codes and names in an order of their own, not the order they are stored in.
        const qint64 k = (i * 7919) % n;
        sac.executa({QStringLiteral("P%1").arg(k, 8, 10, QLatin1Char('0')),
                     QStringLiteral("%1 %2 %3")
                         .arg(QString::fromUtf8(nomes[k % 17]), QString::fromUtf8(sobrenomes[k % 7]))
                         .arg(k),
                     fisica ? 1 : 0,
                     fisica ? QStringLiteral("%1").arg(52998224725 + k, 11, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(11222333000181 + k, 14, 10, QLatin1Char('0')),
                     QStringLiteral("Rua das Flores, %1").arg(k % 1000)});
    }
    // As many guarantors, for the guarantor lookup.
    dados::Preparada aval(dados::base(),
                          QStringLiteral("INSERT INTO tabAvalista (lcedeSeqCedente, savalNome, bavalTpPessoa, "
                                         "savalCPFCNPJ, savalEndereco, savalBairro, savalCidade, savalUF, savalCEP) "
                                         "VALUES (1, ?, ?, ?, 'Rua do Sol, 5', 'Centro', 'Recife', 'PE', '50030230')"));
    for (qint64 i = 0; i < n; ++i) {
        const bool fisica = i % 4 != 0;
        aval.executa({QStringLiteral("Responsável %1").arg(i), fisica ? 1 : 0,
                      fisica ? QStringLiteral("%1").arg(11144477735 + i, 11, 10, QLatin1Char('0'))
                             : QStringLiteral("%1").arg(11222333000181 + i, 14, 10, QLatin1Char('0'))});
    }
    t.commit();
}

// The searches of the payer lookup, each named as its part of the run.
struct BuscaSacados {
    const char *parte;
    const char *opcao; // the criterion's option
    const char *caixa; // its box
    const char *texto;
};
const BuscaSacados kBuscasSacados[] = {{"código vazio", "optCodigo", "txtCodInicial", ""},
                                       {"nome vazio", "optNome", "txtNome", ""},
                                       {"nome alv", "optNome", "txtNome", "alv"}};

// The payer lookup of cedente 1 opened as Consultas/Relatórios > Sacados opens
// it, each search typed, run by "Consultar" and painted. The rows shown.
qint64 consultaSacados(qint64)
{
    sistema::sessao().cedente().defineSeq(SeqCedente(1));
    auto *janela = Filha<sacados::ui::frmConsSacado>();
    QCoreApplication::processEvents();
    auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdConsulta"));
    qint64 linhas = 0;
    for (const BuscaSacados &b : kBuscasSacados)
        linhas += parte(b.parte, [&] {
            janela->findChild<QRadioButton *>(QString::fromLatin1(b.opcao))->click();
            janela->findChild<QLineEdit *>(QString::fromLatin1(b.caixa))->setText(QString::fromUtf8(b.texto));
            janela->Consultar();
            QCoreApplication::processEvents(); // shown and painted
            return qint64(grade->model()->rowCount());
        });
    // The guarantor lookup of the same cedente: every guarantor (no option chosen).
    auto *avalistas = Filha<sacados::ui::frmConsSacAval>();
    QCoreApplication::processEvents();
    linhas += parte("responsáveis", [&] {
        avalistas->Consultar();
        QCoreApplication::processEvents(); // shown and painted
        return qint64(avalistas->findChild<QTableView *>(QStringLiteral("grdConsulta"))->model()->rowCount());
    });
    return linhas;
}

// The same searches' statements, as the program writes them.
qint64 comandosSacados(qint64)
{
    const QString colunas = QStringLiteral("SELECT ssacaCodSacado, ssacaNome, ssacaEnd, bsacaTpPessoa, ssacaCPFCNPJ, "
                                           "ssacaCidade, ssacaCEP, ssacaCodGrupo FROM tabSacado WHERE "
                                           "lcedeSeqCedente = ?");
    qint64 linhas = 0;
    for (const BuscaSacados &b : kBuscasSacados) {
        const QString texto = QString::fromUtf8(b.texto);
        linhas += parte(b.parte, [&] {
            if (QLatin1String(b.opcao) == QLatin1String("optCodigo"))
                return comandoNu(colunas + QStringLiteral(" AND ssacaCodSacado LIKE ? ESCAPE '\\' ORDER BY "
                                                          "ssacaCodSacado"),
                                 {1, texto + u'%'});
            return comandoNu(colunas + QStringLiteral(" AND ACHA_ALFABETICA(ssacaNome, ?, ?) ORDER BY ssacaNome "
                                                      "COLLATE ALFABETICA"),
                             {1, texto, 0});
        });
    }
    linhas += parte("responsáveis", [] {
        return comandoNu(QStringLiteral("SELECT savalNome, bavalTpPessoa, savalCPFCNPJ FROM tabAvalista WHERE "
                                        "lcedeSeqCedente = ? ORDER BY rowid"),
                         {1});
    });
    return linhas;
}

// ---- files and folders of a run ------------------------------------------------------------

QString arquivoNaPasta(const QString &pasta, const QString &nome) { return QDir(pasta).filePath(nome); }

// Every file under `de` copied into `para` (folders made as needed).
bool copiaPasta(const QString &de, const QString &para)
{
    QDirIterator it(de, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString destino = QDir(para).filePath(QDir(de).relativeFilePath(arquivo));
        QDir().mkpath(QFileInfo(destino).absolutePath());
        if (!QFile::copy(arquivo, destino))
            return false;
    }
    return true;
}

// The program's folder for a run: PRAXO_HOME, the PDF folder, the settings.
void ambiente(const QString &pasta)
{
    qputenv("PRAXO_HOME", pasta.toUtf8());
    qputenv("PRAXO_PDF_DIR", QDir(pasta).filePath(QStringLiteral("pdf")).toUtf8());
    QDir(pasta).mkpath(QStringLiteral("pdf"));
    // The user's own settings are never touched.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir(pasta).filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir(pasta).filePath(QStringLiteral("settings")));
}

// The two databases of a folder opened as the program opens them.
void abreBases(const QString &pasta)
{
    dados::abre(dados::kBase, arquivoNaPasta(pasta, QStringLiteral("BDPRAXO.MDB")));
    dados::abre(dados::kPrincipal, arquivoNaPasta(pasta, QStringLiteral("bdprincipal.mdb")));
}

void fechaBases()
{
    dados::fecha(dados::kBase);
    dados::fecha(dados::kPrincipal);
}

QString hexa(quint64 v) { return QString::number(v, 16); }

// What a remittance wrote, in the base `base` of `pasta`: the file (its moment
// left out), the titles, the stored lines (their moment left out), the parameters.
QString resumoRemessa(const QString &pasta, const QString &base)
{
    const QFileInfoList arquivos =
        QDir(arquivoNaPasta(pasta, QStringLiteral("Remessa"))).entryInfoList({QStringLiteral("*.REM")}, QDir::Files);
    const QByteArray b = arquivoNaPasta(pasta, base).toUtf8();
    const char *const momento[] = {"tremeDataRem", "tremeHoraRem", nullptr};
    return QStringLiteral("arquivo %1 títulos %2 linhas %3 parâmetros %4")
        .arg(arquivos.size() == 1
                 ? hexa(piso_resumo_arquivo(arquivos.first().filePath().toUtf8().constData(), 1, 144, 157))
                 : QStringLiteral("?"),
             hexa(piso_resumo_tabela(b.constData(), "tabTitulos", nullptr)),
             hexa(piso_resumo_tabela(b.constData(), "tabRemessa", momento)),
             hexa(piso_resumo_tabela(b.constData(), "tabParCedente", nullptr)));
}

// What a return wrote: the titles, the stored lines (their moment left out), the
// parameters, the log (its first line's moment left out), the archived file.
QString resumoRetorno(const QString &pasta, const QString &base)
{
    const QByteArray b = arquivoNaPasta(pasta, base).toUtf8();
    const char *const momento[] = {"tretoDataRet", "tretoHoraRet", nullptr};
    const QString seguranca = arquivoNaPasta(pasta, QStringLiteral("Seguranc"));
    return QStringLiteral("títulos %1 linhas %2 parâmetros %3 log %4 arquivo %5")
        .arg(hexa(piso_resumo_tabela(b.constData(), "tabTitulos", nullptr)),
             hexa(piso_resumo_tabela(b.constData(), "tabRetorno", momento)),
             hexa(piso_resumo_tabela(b.constData(), "tabParCedente", nullptr)),
             hexa(piso_resumo_arquivo(QDir(seguranca).filePath(QStringLiteral("LogRet000001.txt")).toUtf8().constData(),
                                      1, 1, 16)),
             hexa(piso_resumo_arquivo(QDir(seguranca).filePath(QStringLiteral("ret000001.ret")).toUtf8().constData(), 0,
                                      0, 0)));
}

// ---- the syncs of a run ----------------------------------------------------------------------

std::atomic<long long> g_sincronizacoes{0};
std::atomic<long long> g_nsSincronizando{0}; // wall time spent in them

// Runs one sync, counted and timed.
int sincroniza(int (*real)(int), int fd)
{
    timespec antes{};
    timespec depois{};
    clock_gettime(CLOCK_MONOTONIC, &antes);
    const int r = real(fd);
    clock_gettime(CLOCK_MONOTONIC, &depois);
    ++g_sincronizacoes;
    g_nsSincronizando += (depois.tv_sec - antes.tv_sec) * 1000000000LL + (depois.tv_nsec - antes.tv_nsec);
    return r;
}

} // namespace

// Every fsync and fdatasync of the process (the databases' journals and files,
// the files the program writes) is counted on its way to the system.
extern "C" int fsync(int fd)
{
    using F = int (*)(int);
    static const F real = reinterpret_cast<F>(dlsym(RTLD_NEXT, "fsync"));
    return sincroniza(real, fd);
}

extern "C" int fdatasync(int fd)
{
    using F = int (*)(int);
    static const F real = reinterpret_cast<F>(dlsym(RTLD_NEXT, "fdatasync"));
    return sincroniza(real, fd);
}

namespace {

// ---- tasks -----------------------------------------------------------------------------------

struct Tarefa {
    QString nome;
    std::function<qint64(qint64 n)> executa;    // the rows it handled
    bool baseTitulos = true;                    // the database of titles is built first
    std::function<void(qint64 n)> prepara = {}; // more data, before the clock starts
    qint64 tamanho = 100000;                    // N when none is given
};

const std::map<QString, Tarefa> &tarefas()
{
    static const std::map<QString, Tarefa> t = {
        {QStringLiteral("relatorio"), {QStringLiteral("relatorio"), relatorioAtividades, false, montaAtividades}},
        {QStringLiteral("cedentes"), {QStringLiteral("cedentes"), importaCedentes, false, montaArquivoCedentes, 20000}},
        {QStringLiteral("laser"), {QStringLiteral("laser"), imprimeLaser, false, montaLaser, 1000}},
        {QStringLiteral("carne"), {QStringLiteral("carne"), imprimeCarne, false, montaCarne, 1000}},
        {QStringLiteral("serie"), {QStringLiteral("serie"), geraSerie, true, montaSerie, 10000}},
        {QStringLiteral("backup"), {QStringLiteral("backup"), fazBackup, true, {}, 1000000}},
        {QStringLiteral("troca"), {QStringLiteral("troca"), exportaTroca, false, montaSacadosTroca}},
        {QStringLiteral("trocaimp"), {QStringLiteral("trocaimp"), importaTroca, false, montaArquivoTroca}},
        {QStringLiteral("impsacados"), {QStringLiteral("impsacados"), importaSacadosTexto, false, montaSacadosTexto}},
        {QStringLiteral("expsacados"), {QStringLiteral("expsacados"), exportaSacadosTexto, false, montaSacadosTroca}},
        {QStringLiteral("imptitulos"), {QStringLiteral("imptitulos"), importaTitulosTexto, false, montaTitulosTexto}},
    };
    return t;
}

// One side of a comparison: the program, or what it is measured against (its
// floor, the engine's statements alone, the start-up on an empty base).
struct Lado {
    QString nome;
    QString subpasta; // the part of the model folder this side runs on ("": all of it)
    std::function<qint64(qint64 n, const QString &pasta)> executa; // the items it handled
    std::function<QString(const QString &pasta)> resumo = {};      // what it wrote, read after the clock
};

// A task measured side by side: the program (first side) and its references.
// Each run is a process of its own on a fresh copy of the model folder, the
// sides taking turns; the figures are medians of the runs.
struct Comparacao {
    QString nome;
    std::function<void(qint64 n, const QString &modelo)> prepara; // the model folder
    std::vector<Lado> lados;
    qint64 tamanho = 100000;
};

// The model folder of the batches: the database of N titles (and what `mais`
// adds to it), the connections closed; `piso`: the floor's own base beside it.
void modeloBase(qint64 n, const QString &modelo, const std::function<void(qint64)> &mais = {},
                const char *const *indicesPiso = nullptr)
{
    montaBase(modelo, n);
    if (mais)
        mais(n);
    fechaBases();
    if (indicesPiso) {
        char erro[512] = {0};
        if (piso_base(arquivoNaPasta(modelo, QStringLiteral("BDPRAXO.MDB")).toUtf8().constData(),
                      arquivoNaPasta(modelo, QStringLiteral("PISO.MDB")).toUtf8().constData(), indicesPiso, erro,
                      sizeof erro))
            qFatal("base do piso: %s", erro);
    }
}

// The return file of the folder (Retorno/RET00001.RET) applied as Conexão > Retorno does; N when done.
qint64 aplicaRetorno(qint64 n, const QString &pasta)
{
    abreBases(pasta);
    const auto r = retorno::TrataRetorno(arquivoRetorno());
    const retorno::TratamentoFeito *f = r.resultado();
    const bool tratado = f && f->aplicado && f->invalidos == 0;
    if (!tratado) {
        QStringList textos;
        for (const Aviso &a : r.avisos())
            textos << a.texto;
        if (r.recusa())
            textos << r.recusa()->mensagem;
        if (r.falha())
            textos << r.falha()->descricao();
        std::fprintf(stderr, "retorno: %s\n", qPrintable(textos.join(u' ')));
    }
    fechaBases();
    return tratado ? n : 0;
}

// The history of the tasks "historico" and "acervo": 50 returns of cedente 1,
// one a day from 1 November 2026 (numbers 1 to 50, 20 December the last),
// each of N pairs, stored as the return stores its lines.
constexpr int kAnteriores = 50;
const QDate kPrimeiroDia(2026, 11, 1);
const Guardados kAcervo{kAnteriores, kAnteriores, QDate(2026, 12, 14), QDate(2026, 12, 20)};

// The base of N titles of `pasta`, cedente 1's last return number `ultimo`,
// and, when `historico` names a folder, the stored lines of the 50 returns:
// those of that folder's base (one return of N pairs applied by the program)
// written again for each number, their line numbers, run and file dates moved
// on; the lines' indexes made again after them, as the upgrade would make them.
void baseComHistorico(qint64 n, const QString &pasta, int ultimo, const QString &historico)
{
    montaBase(pasta, n);
    dados::exec(dados::base(), QStringLiteral("UPDATE tabParCedente SET lpaceUltNumRet = ? WHERE lcedeSeqCedente = 1"),
                {ultimo});
    if (!historico.isEmpty()) {
        QStringList nomes, indices;
        {
            QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = "
                                                                    "'index' AND tbl_name = 'tabRetorno' AND sql "
                                                                    "NOT NULL"));
            while (q.next()) {
                nomes << q.value(QStringLiteral("name")).toString();
                indices << q.value(QStringLiteral("sql")).toString();
            }
        }
        for (const QString &nome : std::as_const(nomes))
            dados::exec(dados::base(), QStringLiteral("DROP INDEX %1").arg(nome));
        dados::exec(dados::base(), QStringLiteral("ATTACH ? AS historico"),
                    {arquivoNaPasta(historico, QStringLiteral("BDPRAXO.MDB"))});
        const qint64 linhas =
            dados::valor(dados::base(), QStringLiteral("SELECT count(*) AS linhas FROM historico.tabRetorno"),
                         QStringLiteral("linhas"))
                .toLongLong();
        dados::Transacao t(dados::base());
        dados::exec(
            dados::base(),
            QStringLiteral(
                "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) "
                "INSERT INTO tabRetorno (lcedeSeqCedente, sretoNumRetorno, lretoOrdem, lretoPar, sretoDetalhe, "
                "tretoDataRet, tretoHoraRet, tretoDtMov, lretoCedenteArquivo) SELECT r.lcedeSeqCedente, "
                "printf('%06d', k.i + 1), r.lretoOrdem + k.i * ?, r.lretoPar + k.i * ?, r.sretoDetalhe, "
                "date(?, '+' || k.i || ' days'), r.tretoHoraRet, date(?, '+' || k.i || ' days'), "
                "r.lretoCedenteArquivo FROM k JOIN historico.tabRetorno r ORDER BY k.i, r.rowid"),
            {kAnteriores, linhas, linhas, kPrimeiroDia.toString(Qt::ISODate), kPrimeiroDia.toString(Qt::ISODate)});
        t.commit();
        dados::exec(dados::base(), QStringLiteral("DETACH historico"));
        for (const QString &sql : std::as_const(indices))
            dados::exec(dados::base(), sql);
    }
    fechaBases();
}

// One return of N pairs applied by the program in a folder of its own: the lines
// the history is made of.
QString retornoAplicado(qint64 n, const QString &modelo)
{
    const QString aplicado = arquivoNaPasta(modelo, QStringLiteral("aplicado"));
    ambiente(aplicado);
    modeloBase(n, aplicado, trataRetornoNoModelo);
    ambiente(modelo);
    return aplicado;
}

// The history alone, in the model folder (the readers of "acervo").
void montaAcervo(qint64 n, const QString &modelo)
{
    const QString aplicado = retornoAplicado(n, modelo);
    baseComHistorico(n, modelo, kAnteriores, aplicado);
    QDir(aplicado).removeRecursively();
}

// A return of N pairs on the history, in two folders: "com" on the base holding
// it, "sem" on the same base without it; the titles are those of montaBase in
// both. The return is `numero` of cedente `cedenteArquivo`'s own numbering.
struct RetornoNoHistorico {
    int numero;
    int cedenteArquivo;
};

// Return 51 of cedente 1, the centralizer: the highest number, whose lines
// follow each cedente's stored ones.
constexpr RetornoNoHistorico kRetornoSeguinte{kAnteriores + 1, 1};
// Return 1 of cedente 2, whose own numbering begins when it becomes the
// centralizer after the 50 returns of cedente 1 (or a cedente whose numbers
// were set back): every cedente's lines go among its stored ones, after those
// of number 1.
constexpr RetornoNoHistorico kRetornoProprio{1, 2};

void montaHistorico(qint64 n, const QString &modelo, RetornoNoHistorico r)
{
    const QString aplicado = retornoAplicado(n, modelo);
    for (const auto &[nome, historico] : {std::pair{"com", aplicado}, std::pair{"sem", QString()}}) {
        const QString pasta = arquivoNaPasta(modelo, QString::fromLatin1(nome));
        baseComHistorico(n, pasta, kAnteriores, historico);
        QDir(pasta).mkpath(QStringLiteral("Retorno"));
        montaRetorno(arquivoNaPasta(pasta, QStringLiteral("Retorno/RET00001.RET")), n, r.numero,
                     kPrimeiroDia.addDays(kAnteriores), r.cedenteArquivo);
    }
    QDir(aplicado).removeRecursively();
}

// What that return wrote: the titles, its own stored lines (their moment left
// out, their line numbers counted from its first), the parameters, the log (its
// first line's moment left out), the archived file.
QString resumoRetornoDoHistorico(const QString &pasta, RetornoNoHistorico r)
{
    const QByteArray b = arquivoNaPasta(pasta, QStringLiteral("BDPRAXO.MDB")).toUtf8();
    const QString seguranca = arquivoNaPasta(pasta, QStringLiteral("Seguranc"));
    const QString numero = QStringLiteral("%1").arg(r.numero, 6, 10, QLatin1Char('0'));
    const QString proprias =
        QStringLiteral("sretoNumRetorno = '%1' AND lretoCedenteArquivo = %2").arg(numero).arg(r.cedenteArquivo);
    const QByteArray linhas =
        QStringLiteral("SELECT lcedeSeqCedente, sretoNumRetorno, lretoOrdem - p.primeira, lretoPar - p.primeira, "
                       "sretoDetalhe, tretoDtMov, lretoCedenteArquivo FROM tabRetorno, (SELECT min(lretoOrdem) AS "
                       "primeira FROM tabRetorno WHERE %1) p WHERE %1 ORDER BY tabRetorno.rowid")
            .arg(proprias)
            .toUtf8();
    return QStringLiteral("títulos %1 linhas %2 parâmetros %3 log %4 arquivo %5")
        .arg(hexa(piso_resumo_tabela(b.constData(), "tabTitulos", nullptr)),
             hexa(piso_resumo_consulta(b.constData(), linhas.constData(), nullptr)),
             hexa(piso_resumo_tabela(b.constData(), "tabParCedente", nullptr)),
             hexa(piso_resumo_arquivo(
                 QDir(seguranca).filePath(QStringLiteral("LogRet%1.txt").arg(numero)).toUtf8().constData(), 1, 1, 16)),
             hexa(piso_resumo_arquivo(
                 QDir(seguranca).filePath(QStringLiteral("ret%1.ret").arg(numero)).toUtf8().constData(), 0, 0, 0)));
}

// The comparison of such a return with and without the history, applied the
// day after the last stored run, as a return follows the ones before it.
std::pair<const QString, Comparacao> retornoNoHistorico(const QString &nome, RetornoNoHistorico r)
{
    const auto resumo = [r](const QString &pasta) { return resumoRetornoDoHistorico(pasta, r); };
    const auto aplica = [](qint64 n, const QString &pasta) {
        setRelogio(QDateTime(kPrimeiroDia.addDays(kAnteriores), QTime(10, 30)));
        return aplicaRetorno(n, pasta);
    };
    return {nome, Comparacao{nome,
                             [r](qint64 n, const QString &modelo) { montaHistorico(n, modelo, r); },
                             {{QStringLiteral("com histórico"), QStringLiteral("com"), aplica, resumo},
                              {QStringLiteral("sem histórico"), QStringLiteral("sem"), aplica, resumo}},
                             20000}};
}

const QString kVersao =
    QString::number(VersaoMaior()) + QString::number(VersaoMenor()) + QString::number(VersaoRevisao());

qint64 pisoRemessa(const QString &pasta, const QString &base)
{
    PisoResultado r;
    if (piso_remessa(pasta.toUtf8().constData(), arquivoNaPasta(pasta, base).toUtf8().constData(), 1,
                     kVersao.toUtf8().constData(), &r)) {
        std::fprintf(stderr, "piso: %s\n", r.erro);
        return 0;
    }
    return r.itens;
}

qint64 pisoRetorno(const QString &pasta, const QString &base)
{
    PisoResultado r;
    if (piso_retorno(pasta.toUtf8().constData(), arquivoNaPasta(pasta, base).toUtf8().constData(),
                     arquivoNaPasta(pasta, QStringLiteral("bdprincipal.mdb")).toUtf8().constData(),
                     arquivoNaPasta(pasta, QStringLiteral("Retorno/RET00001.RET")).toUtf8().constData(), &r)) {
        std::fprintf(stderr, "piso: %s\n", r.erro);
        return 0;
    }
    return r.itens;
}

// The program's start-up on the base of its folder, to the login window shown.
qint64 partida(qint64 n, const QString &pasta)
{
    QFile bin(arquivoNaPasta(pasta, QStringLiteral("Banco.bin")));
    bin.open(QIODevice::WriteOnly);
    bin.write(arquivoNaPasta(pasta, QStringLiteral("BDPRAXO.MDB")).toUtf8() + "\r\n");
    bin.close();
    auto *acesso = new app::frmAcesso;
    if (!acesso->carrega()) {
        std::fprintf(stderr, "partida: o programa não chegou à janela de acesso\n");
        return 0;
    }
    acesso->show();
    QCoreApplication::processEvents(); // shown and painted
    return qMax<qint64>(n, 1);
}

// A reader measured beside the engine's statements alone: both sides on the
// base of N titles that `mais` completes, each given N.
std::pair<const QString, Comparacao> contraComandos(const QString &nome, const std::function<void(qint64)> &mais,
                                                    const std::function<qint64(qint64)> &programa,
                                                    const std::function<qint64(qint64)> &comandos)
{
    const auto lado = [](const QString &qual, const std::function<qint64(qint64)> &le) {
        return Lado{qual, QString(), [le](qint64 n, const QString &pasta) {
                        abreBases(pasta);
                        return le(n);
                    }};
    };
    return {nome, Comparacao{nome,
                             [mais](qint64 n, const QString &modelo) { modeloBase(n, modelo, mais); },
                             {lado(QStringLiteral("programa"), programa), lado(QStringLiteral("comandos"), comandos)}}};
}

// The same on a model folder that `prepara` makes whole (its base included).
std::pair<const QString, Comparacao> contraComandosNaPasta(const QString &nome,
                                                           const std::function<void(qint64, const QString &)> &prepara,
                                                           const std::function<qint64(qint64)> &programa,
                                                           const std::function<qint64(qint64)> &comandos,
                                                           qint64 tamanho)
{
    auto c = contraComandos(nome, {}, programa, comandos);
    c.second.prepara = prepara;
    c.second.tamanho = tamanho;
    return c;
}

// ---- the lists that can hold thousands of rows ------------------------------------------------------

// What each grid of "listas" lists, N rows of each: cedente 1's groups, payer
// banks (999 at most: their code has three digits), the members of its bank 1
// (each a payer of its own), requests, stored remittances and returns (one line
// each, numbers 1 to N); cedente 1's titles printed and waiting for a remittance;
// cedente 2's titles waiting for printing (single boletos, portfolio 2); cedente
// 3's titles of one payer in its portfolio (entry confirmed).
void montaListas(qint64 n)
{
    dados::Transacao t(dados::base());
    // k: 1 to the count bound first; p: the other values bound (the size, a cedente, a mark, a code).
    const QString serie =
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?), p(n, c, f, r) AS "
                       "(SELECT ?, ?, ?, ?) ");
    const auto insere = [&](const QString &sql, qint64 linhas, int cedente = 1, int marca = 0,
                            const QString &codigo = QString()) {
        dados::exec(dados::base(), serie + sql, {linhas, n, cedente, marca, codigo});
    };
    insere(QStringLiteral("INSERT INTO tabGrupoSacado (lcedeSeqCedente, ssacaCodGrupo, sgrsaNome) SELECT 1, "
                          "printf('G%08d', (i * 7919) % p.n), 'Grupo ' || i FROM k, p"),
           n);
    insere(QStringLiteral("INSERT INTO tabBcoSacados (lcedeSeqCedente, ibasaCodBanco, sbasaDescBanco) SELECT 1, i, "
                          "'Banco de sacados ' || i FROM k"),
           qMin<qint64>(n, 999));
    insere(QStringLiteral("INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaCodGrupo, ssacaNome, "
                          "bsacaTpPessoa, ssacaCPFCNPJ, ssacaEnd, ssacaBairro, ssacaCEP, ssacaCidade, ssacaUF) SELECT "
                          "1, printf('P%08d', i), ' ', 'Sacado ' || i, 1, '52998224725', 'Rua A, 1', 'Centro', "
                          "'01310100', 'Sao Paulo', 'SP' FROM k"),
           n);
    insere(QStringLiteral("INSERT INTO tabCompBcoSacados (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado, "
                          "scompTipoMvto, dcompValorSacado, tcompVencSacado) SELECT 1, 1, printf('P%08d', i), '01', "
                          "10 + (i % 1000) / 100.0, '2027-01-10' FROM k"),
           n);
    insere(QStringLiteral("INSERT INTO tabSolicita (lcedeSeqCedente, CodSeqCed, ysoliCodSolicita, tsoliDataIni, "
                          "tsoliDataFin, isoliBancoSacados) SELECT 1, printf('%08d', i), CASE i % 3 WHEN 0 THEN 2 "
                          "WHEN 1 THEN 6 ELSE 11 END, '2026-12-01', '2026-12-31', CASE i % 3 WHEN 1 THEN 1 ELSE 0 "
                          "END FROM k"),
           n);
    insere(QStringLiteral("INSERT INTO tabRemessa (lcedeSeqCedente, sremeNumRemessa, lremeNOrdem, sremeDetalhe, "
                          "tremeDataRem, tremeHoraRem) SELECT 1, printf('%06d', i), i, '1', date('2020-01-01', '+' "
                          "|| (i / 100) || ' days'), printf('%02d:%02d:%02d', i % 24, i % 60, i % 59) FROM k"),
           n);
    insere(QStringLiteral("INSERT INTO tabRetorno (lcedeSeqCedente, sretoNumRetorno, lretoOrdem, lretoPar, "
                          "sretoDetalhe, tretoDataRet, tretoHoraRet, tretoDtMov, lretoCedenteArquivo) SELECT 1, "
                          "printf('%06d', i), i, i, '1', date('2020-01-01', '+' || (i / 100) || ' days'), "
                          "printf('%02d:%02d:%02d', i % 24, i % 60, i % 59), date('2020-01-01', '+' || (i / 100) || "
                          "' days'), 1 FROM k"),
           n);
    // Cedente c's titles of its payer S0: printed (f) or not, their return's code (r).
    const QString titulos = QStringLiteral(
        "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, stituNossoNum, stituEspecie, "
        "ttituDtDoc, ttituDtVcto, itituOpcVcto, dtituValDoc, dtituValJuros, dtituValDesc, dtituValAbat, btituAceite, "
        "btituProtDev, ytituPzProtDev, btituTpBloq, stituCPFCNPJAval, btituFlagImp, btituFlagRem, btituFlagRet, "
        "stituCodRem, stituCodRet, ytituTpCart, yTituTpFEnt, modelo, ytituImpressao, itituTotParc) SELECT p.c, "
        "printf('D%010d', (i * 7919) % p.n), 'S0', printf('%015d', p.c * p.n + i), '02', '2026-12-01', "
        "date('2026-01-01', '+' || (i % 730) || ' days'), 1, 100 + (i % 1000) / 100.0, 0.5, 0, 0, 0, 0, 30, 1, ' ', "
        "p.f, 0, 0, '01', p.r, 2, 0, '02', 4, 1 FROM k, p");
    insere(titulos, n, 1, 1);
    insere(titulos, n, 2, 0);
    insere(titulos, n, 3, 1, QStringLiteral("02"));
    t.commit();
}

// A grid of "listas": the working cedente, the window opened before the clock
// (none: opening it fills the grid), and the grid filled as the clerk fills it.
struct GradeLista {
    const char *parte;
    int cedente;
    std::function<QWidget *()> abre;
    std::function<QAbstractItemView *(QWidget *janela)> preenche;
};

template <typename T>
T *em(QWidget *janela, const char *nome)
{
    return janela->findChild<T *>(QString::fromLatin1(nome));
}

template <typename J>
QWidget *abreFilha()
{
    QWidget *janela = Filha<J>();
    QCoreApplication::processEvents(); // shown, painted, activated (the lists read on activation, read)
    QCoreApplication::processEvents();
    return janela;
}

const std::vector<GradeLista> &gradesListas()
{
    using namespace solicitacoes::ui;
    static const std::vector<GradeLista> g = {
        {"grupos", 1, {}, [](QWidget *) { return em<QTableView>(Filha<sacados::ui::frmPesqGrupo>(), "GridGrupos"); }},
        {"bancos de sacados",
         1,
         {},
         [](QWidget *) -> QAbstractItemView * {
             frmPesqBcoSac *janela = frmPesqBcoSac::Escolhe(nullptr, [](int) {});
             return janela ? em<QTableView>(janela, "grdBanco") : nullptr;
         }},
        {"membros do banco", 1, abreFilha<frmBcoSacados>,
         [](QWidget *janela) {
             em<QLineEdit>(janela, "mskCodBanco")->setText(QStringLiteral("001"));
             static_cast<frmBcoSacados *>(janela)->SaiCodigo();
             return em<QTableView>(janela, "grdSacBco");
         }},
        {"solicitações", 1, {}, [](QWidget *) { return em<QTableView>(Filha<frmSolicitacoes>(), "grdPendencias"); }},
        {"impressão", 2, abreFilha<impressao::ui::frmImpBloq>,
         [](QWidget *janela) {
             em<QRadioButton>(janela, "optUnico")->setChecked(true);
             em<QComboBox>(janela, "cmbModalidade")->setCurrentIndex(1);
             em<QRadioButton>(janela, "optTodos")->click();
             static_cast<impressao::ui::frmImpBloq *>(janela)->cmdVisualizar_Click();
             return em<QTableView>(janela, "grdTitulos");
         }},
        {"remessa: espelho", 1, abreFilha<remessa::ui::frmGeraRemessa>,
         [](QWidget *janela) {
             em<QCheckBox>(janela, "chkTitulos")->setChecked(true);
             em<QCheckBox>(janela, "chkBcoSacados")->setChecked(false);
             em<QCheckBox>(janela, "chkSolicita")->setChecked(false);
             static_cast<remessa::ui::frmGeraRemessa *>(janela)->cmdVisualizar_Click();
             return em<QTableView>(janela, "grdEspelho");
         }},
        {"remessas", 1, abreFilha<remessa::ui::frmEspRemessa>,
         [](QWidget *janela) {
             static_cast<remessa::ui::frmEspRemessa *>(janela)->ListaRemessas();
             return em<QTableView>(janela, "grdRemessa");
         }},
        {"retornos", 1, abreFilha<retorno::ui::frmEspRetorno>,
         [](QWidget *janela) {
             static_cast<retorno::ui::frmEspRetorno *>(janela)->CarregaRetornos();
             return em<QTableView>(janela, "grdRetornos");
         }},
        {"posição do sacado", 3, abreFilha<manutencao::ui::frmPosCarteira>,
         [](QWidget *janela) {
             sacados::DadosSacado d;
             d.codigo = QStringLiteral("S0");
             d.nomeFantasia = QStringLiteral("Sacado numero 0");
             d.cpf = QStringLiteral("12345678909");
             static_cast<manutencao::ui::frmPosCarteira *>(janela)->CarregaPosCarteira(d);
             return em<QTableView>(janela, "grdTitulosCobr");
         }},
    };
    return g;
}

// Each grid of "listas" filled, shown and painted, `cada` told just before its
// filling (rows -1) and of the rows it shows after; the windows closed. The rows shown.
qint64 preencheListas(const std::function<void(const GradeLista &, qint64 linhas)> &cada = {})
{
    qint64 total = 0;
    for (const GradeLista &g : gradesListas()) {
        sistema::sessao().cedente().defineSeq(SeqCedente(g.cedente));
        QWidget *aberta = g.abre ? g.abre() : nullptr;
        QAbstractItemView *grade = nullptr;
        if (cada)
            cada(g, -1);
        const qint64 linhas = parte(g.parte, [&] {
            grade = g.preenche(aberta);
            QCoreApplication::processEvents(); // shown and painted
            return grade ? qint64(grade->model()->rowCount()) : 0;
        });
        if (cada)
            cada(g, linhas);
        total += linhas;
        if (grade)
            grade->window()->close();
        QCoreApplication::processEvents();
    }
    return total;
}

// The statements a part of the program's run gave the main base, their values in place.
struct ComandosDaParte {
    QString parte;
    qint64 linhas = 0; // the rows its grid showed
    QStringList comandos;
};

QString arquivoComandosListas() { return CaminhoPrograma(QStringLiteral("LISTAS.SQL")); }

// Each statement the main base begins (triggers' own left out), kept with its values.
int anotaComando(unsigned, void *lista, void *comando, void *texto)
{
    if (qstrncmp(static_cast<const char *>(texto), "--", 2) == 0)
        return 0;
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(comando));
    static_cast<QStringList *>(lista)->append(QString::fromUtf8(sql));
    sqlite3_free(sql);
    return 0;
}

// The model folder of "listas": its base, and the statements each grid's filling
// gives the engine, written down by one run of the windows on a copy of it.
void montaModeloListas(qint64 n, const QString &modelo)
{
    modeloBase(0, modelo, [n](qint64) { montaListas(n); });
    QTemporaryDir copia;
    if (!copiaPasta(modelo, copia.path()))
        qFatal("listas: a pasta modelo não pôde ser copiada");
    ambiente(copia.path());
    abreBases(copia.path());
    sqlite3 *base = *static_cast<sqlite3 *const *>(dados::base().driver()->handle().constData());
    QStringList comandos;
    sqlite3_trace_v2(base, SQLITE_TRACE_STMT, anotaComando, &comandos);
    QList<ComandosDaParte> partes;
    preencheListas([&](const GradeLista &g, qint64 linhas) {
        if (linhas >= 0)
            partes.append({QString::fromUtf8(g.parte), linhas, comandos});
        comandos.clear();
    });
    comandos.clear();
    sqlite3_trace_v2(base, 0, nullptr, nullptr);
    fechaBases();
    g_partes.clear();
    ambiente(modelo);
    QFile f(arquivoComandosListas());
    if (!f.open(QIODevice::WriteOnly))
        qFatal("listas: %s", qPrintable(f.errorString()));
    QDataStream s(&f);
    for (const ComandosDaParte &p : std::as_const(partes))
        s << p.parte << p.linhas << p.comandos;
}

// Each grid through its window's own code.
qint64 preencheListasNoPrograma(qint64 n)
{
    return preencheListas([n](const GradeLista &g, qint64 linhas) {
        if (linhas >= 0 && linhas < qMin<qint64>(n, 999))
            std::fprintf(stderr, "listas: %s mostrou %lld linhas\n", g.parte, static_cast<long long>(linhas));
    });
}

// The statements of each grid alone, as the windows gave them to the engine;
// the rows their grids showed.
qint64 comandosListas(qint64)
{
    QFile f(arquivoComandosListas());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QDataStream s(&f);
    qint64 total = 0;
    while (!s.atEnd()) {
        ComandosDaParte p;
        s >> p.parte >> p.linhas >> p.comandos;
        total += parte(p.parte.toUtf8().constData(), [&p] {
            for (const QString &c : std::as_const(p.comandos))
                comandoNu(c, {});
            return p.linhas;
        });
    }
    return total;
}

const std::map<QString, Comparacao> &comparacoes()
{
    static const std::map<QString, Comparacao> c = {
        {QStringLiteral("remessa"),
         {QStringLiteral("remessa"),
          [](qint64 n, const QString &modelo) { modeloBase(n, modelo, {}, piso_indices_remessa); },
          {{QStringLiteral("programa"), QString(),
            [](qint64 n, const QString &pasta) -> qint64 {
                abreBases(pasta);
                sistema::sessao().cedente().defineSeq(SeqCedente(1));
                const auto preparada = remessa::PreparaRemessa(SeqCedente(1));
                const remessa::ContextoRemessa *ctx = preparada.resultado();
                const auto r = remessa::GeraRemessa(*ctx, {});
                if (const auto *recusa = r.recusa())
                    std::fprintf(stderr, "remessa: %s\n", qPrintable(recusa->mensagem));
                if (const Erro *falha = r.falha())
                    std::fprintf(stderr, "remessa: %s\n", qPrintable(falha->descricao()));
                fechaBases();
                return r.foiFeito() ? n : 0;
            },
            [](const QString &pasta) { return resumoRemessa(pasta, QStringLiteral("BDPRAXO.MDB")); }},
           {QStringLiteral("piso"), QString(),
            [](qint64, const QString &pasta) { return pisoRemessa(pasta, QStringLiteral("PISO.MDB")); },
            [](const QString &pasta) { return resumoRemessa(pasta, QStringLiteral("PISO.MDB")); }},
           {QStringLiteral("piso na base do programa"), QString(),
            [](qint64, const QString &pasta) { return pisoRemessa(pasta, QStringLiteral("BDPRAXO.MDB")); },
            [](const QString &pasta) { return resumoRemessa(pasta, QStringLiteral("BDPRAXO.MDB")); }}}}},
        {QStringLiteral("retorno"),
         {QStringLiteral("retorno"),
          [](qint64 n, const QString &modelo) {
              modeloBase(
                  n, modelo,
                  [](qint64 n) {
                      QDir().mkpath(CaminhoPrograma(QStringLiteral("Retorno")));
                      montaRetorno(arquivoRetorno(), n);
                  },
                  piso_indices_retorno);
          },
          {{QStringLiteral("programa"), QString(), aplicaRetorno,
            [](const QString &pasta) { return resumoRetorno(pasta, QStringLiteral("BDPRAXO.MDB")); }},
           {QStringLiteral("piso"), QString(),
            [](qint64, const QString &pasta) { return pisoRetorno(pasta, QStringLiteral("PISO.MDB")); },
            [](const QString &pasta) { return resumoRetorno(pasta, QStringLiteral("PISO.MDB")); }},
           {QStringLiteral("piso na base do programa"), QString(),
            [](qint64, const QString &pasta) { return pisoRetorno(pasta, QStringLiteral("BDPRAXO.MDB")); },
            [](const QString &pasta) { return resumoRetorno(pasta, QStringLiteral("BDPRAXO.MDB")); }}}}},
        contraComandos(QStringLiteral("titulos"), titulosNoCedente1, relatorioTitulos, comandosTitulos),
        contraComandos(
            QStringLiteral("fluxo"), abreCarteira, [](qint64 n) { return mostraCarteira(n, false); },
            [](qint64 n) { return comandosCarteira(n, false); }),
        contraComandos(
            QStringLiteral("resumo"), abreCarteira, [](qint64 n) { return mostraCarteira(n, true); },
            [](qint64 n) { return comandosCarteira(n, true); }),
        contraComandos(QStringLiteral("estados"), espalhaEstados, leEstados, comandosEstados),
        contraComandosNaPasta(
            QStringLiteral("sacados"),
            [](qint64 n, const QString &modelo) { modeloBase(0, modelo, [n](qint64) { montaSacadosConsulta(n); }); },
            consultaSacados, comandosSacados, 100000),
        contraComandos(
            QStringLiteral("guardados"), trataRetornoNoModelo, [](qint64) { return leGuardados({}); },
            [](qint64) { return comandosGuardados({}); }),
        contraComandosNaPasta(QStringLiteral("listas"), montaModeloListas, preencheListasNoPrograma, comandosListas,
                              100000),
        contraComandosNaPasta(
            QStringLiteral("acervo"), montaAcervo, [](qint64) { return leGuardados(kAcervo); },
            [](qint64) { return comandosGuardados(kAcervo); }, 20000),
        retornoNoHistorico(QStringLiteral("historico"), kRetornoSeguinte),
        retornoNoHistorico(QStringLiteral("historico_meio"), kRetornoProprio),
        {QStringLiteral("partida"),
         {QStringLiteral("partida"),
          [](qint64 n, const QString &modelo) {
              // The base of N titles, and an empty one with its own folder;
              // each has had its first start (the upgrades that run once).
              for (const auto &[titulos, nome] : {std::pair{n, "cheia"}, std::pair{qint64(0), "vazia"}}) {
                  const QString pasta = arquivoNaPasta(modelo, QString::fromLatin1(nome));
                  modeloBase(titulos, pasta, [](qint64) {
                      const Desfecho<> r = esquema::AtualizaBase();
                      if (const Erro *e = r.falha())
                          qFatal("atualização: %s", qPrintable(e->descricao()));
                  });
              }
          },
          {{QStringLiteral("programa"), QStringLiteral("cheia"), partida},
           {QStringLiteral("base vazia"), QStringLiteral("vazia"), partida}},
          1000000}},
    };
    return c;
}

// One run of one side, in this process: the model copied, the side run and
// timed, and one line "#resultado wall cpu peak items syncs summary" printed.
int umLado(const Comparacao &comp, int indice, const QString &modelo, qint64 n)
{
    const Lado &lado = comp.lados.at(size_t(indice));
    QTemporaryDir pasta;
    if (!copiaPasta(lado.subpasta.isEmpty() ? modelo : arquivoNaPasta(modelo, lado.subpasta), pasta.path())) {
        std::fprintf(stderr, "%s: a pasta modelo não pôde ser copiada\n", qPrintable(comp.nome));
        return 1;
    }
    ambiente(pasta.path());
    if (comp.nome == QLatin1String("partida"))
        app::PreparaAplicacao();
    g_sincronizacoes = 0;
    QElapsedTimer relogio;
    const std::clock_t cpu = std::clock();
    relogio.start();
    const qint64 itens = lado.executa(n, pasta.path());
    const double s = relogio.nsecsElapsed() / 1e9;
    const double sCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const long long sinc = g_sincronizacoes;
    const QString resumo = lado.resumo ? lado.resumo(pasta.path()) : QString();
    std::printf("#resultado %.6f %.6f %.1f %lld %lld %s\n", s, sCpu, picoMB(), static_cast<long long>(itens), sinc,
                qPrintable(resumo));
    if (!g_partes.empty()) {
        std::printf("#partes");
        for (const auto &[nome, ms] : g_partes)
            std::printf(" %s=%.3f", qPrintable(QString(nome).replace(u' ', u'_')), ms);
        std::printf("\n");
    }
    std::fflush(stdout);
    return itens > 0 ? 0 : 1;
}

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The comparison of a task: the model folder made here, then the runs.
int umaComparacao(const Comparacao &comp, qint64 n)
{
    if (n <= 0)
        n = comp.tamanho;
    QTemporaryDir modelo;
    if (qEnvironmentVariableIntValue("PRAXO_BENCH_MANTEM")) {
        modelo.setAutoRemove(false);
        std::fprintf(stderr, "modelo: %s\n", qPrintable(modelo.path()));
    }
    ambiente(modelo.path());
    comp.prepara(n, modelo.path());
    const int rodadas = qMax(
        1, qEnvironmentVariableIsSet("PRAXO_BENCH_RODADAS") ? qEnvironmentVariableIntValue("PRAXO_BENCH_RODADAS") : 5);
    struct Medidas {
        std::vector<double> wall, cpu, pico;
        long long sinc = 0, itens = 0;
        QStringList resumos;
        std::map<QString, std::vector<double>> partes; // milliseconds of each part
        QStringList ordemPartes;
    };
    std::vector<Medidas> m(comp.lados.size());
    int falhas = 0;
    for (int r = 0; r < rodadas; ++r) {
        // The sides take turns: each round starts with the next one.
        for (size_t k = 0; k < comp.lados.size(); ++k) {
            const int i = int((k + size_t(r)) % comp.lados.size());
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QString::number(n), comp.nome, QStringLiteral("--lado"), QString::number(i),
                     QStringLiteral("--modelo"), modelo.path()});
            p.waitForFinished(-1);
            const QString saida = QString::fromUtf8(p.readAllStandardOutput());
            const qsizetype at = saida.indexOf(QLatin1String("#resultado "));
            if (p.exitCode() != 0 || at < 0) {
                ++falhas;
                std::fprintf(stderr, "%s (%s): a execução falhou\n", qPrintable(comp.nome),
                             qPrintable(comp.lados[size_t(i)].nome));
                continue;
            }
            const QStringList c = saida.mid(at).section(u'\n', 0, 0).split(u' ');
            m[size_t(i)].wall.push_back(c.value(1).toDouble());
            m[size_t(i)].cpu.push_back(c.value(2).toDouble());
            m[size_t(i)].pico.push_back(c.value(3).toDouble());
            m[size_t(i)].itens = c.value(4).toLongLong();
            m[size_t(i)].sinc = c.value(5).toLongLong();
            m[size_t(i)].resumos << c.mid(6).join(u' ');
            const qsizetype ap = saida.indexOf(QLatin1String("#partes "));
            if (ap >= 0)
                for (const QString &par : saida.mid(ap).section(u'\n', 0, 0).split(u' ').mid(1)) {
                    const QString nome = par.section(u'=', 0, 0).replace(u'_', u' ');
                    if (!m[size_t(i)].partes.count(nome))
                        m[size_t(i)].ordemPartes << nome;
                    m[size_t(i)].partes[nome].push_back(par.section(u'=', 1).toDouble());
                }
        }
    }
    std::printf("%-10s N=%-8lld (%d rodadas, medianas)\n", qPrintable(comp.nome), static_cast<long long>(n), rodadas);
    const double refWall = comp.lados.size() > 1 ? mediana(m[1].wall) : 0;
    const double refCpu = comp.lados.size() > 1 ? mediana(m[1].cpu) : 0;
    for (size_t i = 0; i < comp.lados.size(); ++i) {
        const double w = mediana(m[i].wall), c = mediana(m[i].cpu);
        std::printf("  %-26s %8.3f s (CPU %7.3f s) %8.1f MB %8lld sincronizações", qPrintable(comp.lados[i].nome), w, c,
                    m[i].pico.empty() ? 0.0 : *std::max_element(m[i].pico.begin(), m[i].pico.end()), m[i].sinc);
        if (i != 1 && refWall > 0)
            std::printf("  %5.2f× (CPU %5.2f×)", w / refWall, refCpu > 0 ? c / refCpu : 0.0);
        std::printf("\n");
    }
    // The parts of a run (the readers of "estados" and "guardados"), side by side.
    for (const QString &parte : m[0].ordemPartes) {
        const double p = mediana(m[0].partes[parte]);
        const double ref = comp.lados.size() > 1 && m[1].partes.count(parte) ? mediana(m[1].partes[parte]) : 0;
        std::printf("    %-24s %9.1f ms  %9.1f ms  %5.2f×\n", qPrintable(parte), p, ref, ref > 0 ? p / ref : 0.0);
    }
    // Readers read the same rows on each side.
    if (!m[0].partes.empty() && comp.lados.size() > 1 && m[0].itens != m[1].itens)
        std::printf("  ATENÇÃO: os lados não leram as mesmas linhas (%lld, %lld)\n", m[0].itens, m[1].itens);
    else if (!m[0].partes.empty())
        std::printf("  os lados leram as mesmas %lld linhas\n", m[0].itens);
    // The sides that tell what they wrote must have written the same.
    QString primeiro;
    bool iguais = true;
    for (const Medidas &x : m)
        for (const QString &s : x.resumos)
            if (!s.isEmpty()) {
                if (primeiro.isEmpty())
                    primeiro = s;
                iguais = iguais && s == primeiro;
            }
    if (!primeiro.isEmpty())
        std::printf("  %s\n", iguais ? "os lados escreveram os mesmos dados e os mesmos bytes"
                                     : "ATENÇÃO: os lados não escreveram o mesmo");
    if (!iguais)
        for (size_t i = 0; i < comp.lados.size(); ++i)
            std::fprintf(stderr, "  %s: %s\n", qPrintable(comp.lados[i].nome), qPrintable(m[i].resumos.value(0)));
    std::fflush(stdout);
    return falhas || !iguais ? 1 : 0;
}

int umaTarefa(const QString &nome, qint64 n)
{
    const auto it = tarefas().find(nome);
    if (it == tarefas().end()) {
        std::fprintf(stderr, "tarefa desconhecida: %s\n", qPrintable(nome));
        return 2;
    }
    if (n <= 0)
        n = it->second.tamanho;
    QTemporaryDir pasta;
    // PRAXO_BENCH_MANTEM=1 keeps the folder (database, files, PDFs) and names it.
    if (qEnvironmentVariableIntValue("PRAXO_BENCH_MANTEM")) {
        pasta.setAutoRemove(false);
        std::fprintf(stderr, "pasta: %s\n", qPrintable(pasta.path()));
    }
    ambiente(pasta.path());
    montaBase(pasta.path(), it->second.baseTitulos ? n : 0);
    if (it->second.prepara)
        it->second.prepara(n);
    g_sincronizacoes = 0;
    g_nsSincronizando = 0;
    QElapsedTimer relogio;
    const std::clock_t cpu = std::clock();
    relogio.start();
    const qint64 linhas = it->second.executa(n);
    const double s = relogio.nsecsElapsed() / 1e9;
    const double sCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const long long sinc = g_sincronizacoes;
    const double sSinc = double(g_nsSincronizando) / 1e9;
    const double kb = kbPorPaginaPdf();
    std::printf("%-10s N=%-8lld %8.3f s (CPU %6.3f s) %12.0f linhas/s %8.1f MB %lld sincronizações (%.2f s)%s\n",
                qPrintable(nome), static_cast<long long>(n), s, sCpu, s > 0 ? linhas / s : 0.0, picoMB(), sinc, sSinc,
                kb > 0 ? qPrintable(QStringLiteral(" %1 KB/página").arg(kb, 8, 'f', 1)) : "");
    std::fflush(stdout);
    return linhas > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList args = aplicacao.arguments();
    const qint64 n = args.size() > 1 ? args.at(1).toLongLong() : 0;
    if (args.size() > 2) {
        const auto comp = comparacoes().find(args.at(2));
        if (comp == comparacoes().end())
            return umaTarefa(args.at(2), n);
        // A child run: "N TASK --lado I --modelo DIR".
        const qsizetype lado = args.indexOf(QStringLiteral("--lado"));
        const qsizetype modelo = args.indexOf(QStringLiteral("--modelo"));
        if (lado > 0 && modelo > 0)
            return umLado(comp->second, args.value(lado + 1).toInt(), args.value(modelo + 1), n);
        return umaComparacao(comp->second, n);
    }
    std::printf("máquina: %s\n", qPrintable(maquina()));
    std::fflush(stdout);
    QStringList nomes;
    for (const auto &[nome, tarefa] : tarefas())
        nomes << nome;
    for (const auto &[nome, comp] : comparacoes())
        nomes << nome;
    nomes.sort();
    int falhas = 0;
    for (const QString &nome : nomes) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        const auto t = tarefas().find(nome);
        const qint64 tamanho = t != tarefas().end() ? t->second.tamanho : comparacoes().at(nome).tamanho;
        p.start(aplicacao.applicationFilePath(), {QString::number(n > 0 ? n : tamanho), nome});
        p.waitForFinished(-1);
        falhas += p.exitCode() != 0;
    }
    return falhas ? 1 : 0;
}
