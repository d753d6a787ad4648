// The payer register: its checks, the save of every column, the load of a
// payer over another one, the deletion guard and the pick buttons.
#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/ui/Janelas.h"
#include "sacados/BaseSacados.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "support/Ambiente.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/OutraEstacao.h"
#include "support/Teclado.h"
#include "support/ValoresGuardados.h"
#include "titulos/ExclusaoCadastroSacado.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using Campo = sacados::CampoSacado;
using sacados::DadosSacado;

namespace {

// A payer the checks accept: a person of Recife with a series.
DadosSacado valido()
{
    // Each field holds a value that VerificaSacado accepts, as the "valido" row of validacao_data
    // confirms with no changes applied. The tests change copies of it field by field through
    // aplica.
    DadosSacado d;
    d.codigo = "S1";
    d.grupo = "G1";
    d.fisica = true;
    d.cpf = "52998224725";
    d.nome = "MARIA DA SILVA";
    d.nomeFantasia = "MARIA";
    d.endereco = "RUA DAS FLORES 10";
    d.bairro = "BOA VISTA";
    d.cidade = "RECIFE";
    d.uf = "PE";
    d.cep = "50030230";
    d.ddd = "81";
    d.fone = "33445566";
    d.email = "maria@exemplo.com";
    d.serie = true;
    d.codSerie = "12";
    d.dia = "10";
    d.valor = "150,00";
    return d;
}

// "campo=valor;campo=valor" applied to the fields.
void aplica(DadosSacado &d, const QString &alteracoes)
{
    // Empty pieces are skipped, so a trailing ';' or an empty string leaves d unchanged, which is
    // what the passing "valido" row relies on.
    for (const QString &par : alteracoes.split(u';', Qt::SkipEmptyParts)) {
        // The name runs up to the first '=', and the value is everything after it, blanks
        // included. "codigo=   " therefore sets three blanks, not an empty code. A pair with no
        // '=' gives an empty value.
        const QString campo = par.section(u'=', 0, 0);
        const QString valor = par.section(u'=', 1);
        // Maps a name to its text member. The two flags, fisica and serie, have no text member, so
        // they get nullptr here and are handled by name below.
        QString *alvo = campo == "codigo"         ? &d.codigo
                        : campo == "grupo"        ? &d.grupo
                        : campo == "cpf"          ? &d.cpf
                        : campo == "cnpj"         ? &d.cnpj
                        : campo == "nome"         ? &d.nome
                        : campo == "nomeFantasia" ? &d.nomeFantasia
                        : campo == "endereco"     ? &d.endereco
                        : campo == "bairro"       ? &d.bairro
                        : campo == "cidade"       ? &d.cidade
                        : campo == "uf"           ? &d.uf
                        : campo == "cep"          ? &d.cep
                        : campo == "email"        ? &d.email
                        : campo == "ddd"          ? &d.ddd
                        : campo == "fone"         ? &d.fone
                        : campo == "codSerie"     ? &d.codSerie
                        : campo == "dia"          ? &d.dia
                        : campo == "valor"        ? &d.valor
                                                  : nullptr;
        // The flags read "1" as true and anything else as false. An unknown name stops the run
        // with qFatal, so a misspelled field in a data row fails at once instead of quietly
        // testing the unchanged valid payer.
        if (campo == "fisica")
            d.fisica = valor == "1";
        else if (campo == "serie")
            d.serie = valor == "1";
        else if (alvo)
            *alvo = valor;
        else
            qFatal("unknown field %s", qPrintable(campo));
    }
}

// Processes the posted DeferredDelete events of every object. A lookup window that scheduled its
// own deletion is then destroyed before FilhaAberta is asked whether one is still open.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Types a new payer S1 (a person of Recife with a series) in the window, then
// "caixa=valor;..." over it: line edits by their text, the series code by the
// combo's text, check boxes and option buttons by 1 or 0.
void preenche(sacados::ui::frmCadSacado *j, const QString &caixas)
{
    // The defaults come first and caixas is appended after them, so a later pair for the same box
    // overrides its default. For example, "mskValor=0,5" replaces "150,00", and "chkCadSerie=0"
    // unticks the series after its boxes were filled.
    const QString padrao = QStringLiteral("txtCodigo=S1;mskCPF=529.982.247-25;txtNomeRS=MARIA DA SILVA;"
                                          "txtEnd=RUA DAS FLORES 10;txtBairro=BOA VISTA;mskCEP=50030-230;"
                                          "txtDDTelSacado=81;txtFone=33445566;txtemail=m@x.com;chkCadSerie=1;"
                                          "cmbCodSerie=12;txtVcto=10;mskValor=150,00;");
    // Pairs are applied in order. Unticking the series empties its boxes, so "chkCadSerie=0"
    // coming after the series defaults leaves code, day and value empty, and they are stored as
    // zero.
    for (const QString &par : (padrao + caixas).split(u';', Qt::SkipEmptyParts)) {
        const QString nome = par.section(u'=', 0, 0);
        const QString valor = par.section(u'=', 1);
        // Object names are passed to controle as Latin-1 bytes, which is enough for the ASCII box
        // names used here.
        const QByteArray n = nome.toLatin1();
        // The editable series combo takes its text. Names starting with "chk" or "opt" are ticked
        // by "1" and cleared by anything else. Every other name is treated as a line edit.
        if (nome == u"cmbCodSerie")
            controle<QComboBox>(j, n.constData())->setEditText(valor);
        else if (nome.startsWith(u"chk"))
            controle<QCheckBox>(j, n.constData())->setChecked(valor == u"1");
        else if (nome.startsWith(u"opt"))
            controle<QRadioButton>(j, n.constData())->setChecked(valor == u"1");
        else
            controle<QLineEdit>(j, n.constData())->setText(valor);
    }
}

} // namespace

// Qt Test cases for the payer register: the VerificaSacado checks and their stored forms, the
// frmCadSacado window's save, load, delete, portfolio and lookup buttons, and its key filters.
// Each slot creates its own Ambiente and calls abreBases before it touches any data.
class TstCadSacado : public QObject {
    Q_OBJECT
private slots:
    // Rows name the field change, the expected rule number, message and focus field. Rule 0 with
    // an empty message and Campo::Nenhum means the payer is accepted.
    void validacao_data()
    {
        QTest::addColumn<QString>("alteracoes");
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        // The focus enum is cast to int so the value matches the int column declared above. QFETCH
        // needs the same type on both sides.
        const auto caso = [](const char *nome, const char *alt, int regra, const char *msg, Campo foco) {
            QTest::newRow(nome) << QString::fromUtf8(alt) << regra << QString::fromUtf8(msg) << int(foco);
        };
        // A code of blanks only counts as empty.
        caso("codigo em branco", "codigo=   ", 1, "Código do sacado deve ser preenchido!", Campo::Codigo);
        // G9 is never created, and G4 exists only under cedente 4. Both therefore fail the group
        // lookup in the working cedente with the same message.
        caso("grupo desconhecido", "grupo=G9", 2, "Código do grupo não encontrado na tabela de grupos.", Campo::Grupo);
        caso("grupo de outro cedente", "grupo=G4", 2, "Código do grupo não encontrado na tabela de grupos.",
             Campo::Grupo);
        // Same first nine digits as the valid CPF but different check digits. The short "529"
        // below fails the same rule 3.
        caso("cpf", "cpf=52998224700", 3, "O CPF não é válido!", Campo::CPF);
        caso("cpf incompleto", "cpf=529", 3, "O CPF não é válido!", Campo::CPF);
        // fisica=0 makes the check look at the CNPJ, so the valid CPF left in d plays no part.
        caso("cnpj", "fisica=0;cnpj=11222333000100", 3, "O CNPJ não é válido!", Campo::CNPJ);
        caso("nome", "nome= ", 4, "Nome/Razão Social deve ser preenchido!", Campo::Nome);
        caso("fantasia", "nomeFantasia=", 5, "Nome fantasia deve ser preenchido!", Campo::NomeFantasia);
        caso("endereco", "endereco=", 6, "Endereço deve ser preenchido!", Campo::Endereco);
        caso("bairro", "bairro=", 7, "Bairro deve ser preenchido!", Campo::Bairro);
        caso("cidade", "cidade=", 8, "Cidade deve ser preenchido!", Campo::Cidade);
        caso("uf", "uf=", 9, "UF deve ser preenchido!", Campo::UF);
        // Rule 10 focuses no field. An empty CEP fails it, and so does the valid Recife CEP once
        // the UF becomes SP, so the CEP range is judged against the UF.
        caso("cep vazio", "cep=", 10, "UF digitada incorretamente ou CEP fora da faixa do estado!", Campo::Nenhum);
        caso("cep de outro estado", "uf=SP", 10, "UF digitada incorretamente ou CEP fora da faixa do estado!",
             Campo::Nenhum);
        // "5003" has the right start for PE and passes rule 10, then fails the CEP format rule 12.
        // No row here reaches rule 11.
        caso("cep curto na faixa", "cep=5003", 12, "CEP inválido!", Campo::CEP);
        caso("email", "email=maria.exemplo.com", 13, "E-mail inválido!", Campo::Email);
        // A blank code is empty (rule 14). Six digits exceed the five positions (rule 15). A comma
        // or a letter fails the numeric rule 16.
        caso("serie vazia", "codSerie= ", 14, "Código da série deve ser preenchido!", Campo::CodSerie);
        caso("serie longa", "codSerie=123456", 15, "O campo deve conter apenas 5 posições.", Campo::CodSerie);
        caso("serie com virgula", "codSerie=1,5", 16, "Código de série deve ser numérico!", Campo::CodSerie);
        caso("serie com letra", "codSerie=A1", 16, "Código de série deve ser numérico!", Campo::CodSerie);
        // The day must read as a whole number from 1 to 31 inclusive. 0, 32, empty and "1," all
        // fail the same rule 17.
        caso("dia zero", "dia=0", 17, "Dia de vencimento deve estar entre 1 e 31!", Campo::Dia);
        caso("dia 32", "dia=32", 17, "Dia de vencimento deve estar entre 1 e 31!", Campo::Dia);
        caso("dia vazio", "dia=", 17, "Dia de vencimento deve estar entre 1 e 31!", Campo::Dia);
        caso("dia com virgula", "dia=1,", 17, "Dia de vencimento deve estar entre 1 e 31!", Campo::Dia);
        // Zero, empty and "12x" all give rule 18, so the message does not tell an unreadable value
        // from a zero one.
        caso("valor zero", "valor=0,00", 18, "Valor deve ser maior que zero!", Campo::Valor);
        caso("valor vazio", "valor=", 18, "Valor deve ser maior que zero!", Campo::Valor);
        caso("valor com letras", "valor=12x", 18, "Valor deve ser maior que zero!", Campo::Valor);
        // An empty CPF and eleven zeros are both accepted: a person's CPF is optional, and the
        // zeros are the stored form of none.
        caso("valido", "", 0, "", Campo::Nenhum);
        caso("cpf vazio", "cpf=", 0, "", Campo::Nenhum);
        caso("cpf de zeros", "cpf=00000000000", 0, "", Campo::Nenhum);
        // For a company the CPF is not checked even when it is malformed, and a CNPJ of fourteen
        // zeros is accepted.
        caso("cpf oculto de empresa", "fisica=0;cpf=123;cnpj=00000000000000", 0, "", Campo::Nenhum);
        // With the series off, the code and day are not checked, so "abc" and 99 pass.
        caso("sem serie com dados", "serie=0;codSerie=abc;dia=99", 0, "", Campo::Nenhum);
    }

    // Builds the payer from valido plus the row's changes, runs the checks against the working
    // cedente and compares the refusal's rule, message and focus field.
    void validacao()
    {
        QFETCH(QString, alteracoes);
        QFETCH(int, regra);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // G1 is created under the working cedente and G4 under cedente 4, which the "grupo de
        // outro cedente" row relies on.
        Base().noCedente(seq).grupo("G1", "GRUPO UM");
        Base().noCedente(SeqCedente(4)).grupo("G4", "DE OUTRO CEDENTE");
        DadosSacado d = valido();
        aplica(d, alteracoes);
        // When nothing is refused, recusa is empty and a default Recusa stands in. The passing
        // rows expect it to hold rule 0, an empty message and Campo::Nenhum.
        const auto v = sacados::VerificaSacado(seq, d).recusa.value_or(Recusa<sacados::CampoSacado>{});
        QCOMPARE(v.regra, regra);
        QCOMPARE(v.mensagem, mensagem);
        QCOMPARE(int(v.campo), foco);
    }

    // Absent values take their stored form, which their boxes show; a value
    // below one is kept as it is.
    void formasArmazenadas()
    {
        using P = CaixasPreenchidas<Campo>;
        // The single blank that an absent text field takes, both in its box and in ficha.padroes.
        const QString branco = QStringLiteral(" ");
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        DadosSacado d = valido();
        // No group exists yet in this case, so a group of two blanks must be accepted as absent
        // without any lookup. The series code and day carry blanks that the save trims.
        aplica(d, "grupo=  ;ddd=;email= ;cpf=;valor=0,5;codSerie= 7 ;dia= 5");
        // Both phone parts are empty, so Fone and DDD both appear in padroes below.
        d.ddd.clear();
        d.fone.clear();
        const sacados::VerificacaoSacado v = sacados::VerificaSacado(seq, d);
        QVERIFY(!v.recusa);
        // padroes lists the fields whose boxes receive a stored form. NomeAval appears because
        // valido has no guarantor.
        QCOMPARE(v.ficha.padroes, (P{{Campo::Grupo, branco},
                                     {Campo::Fone, branco},
                                     {Campo::DDD, branco},
                                     {Campo::Email, branco},
                                     {Campo::NomeAval, branco}}));
        // ParaGravarSacado turns the accepted ficha into the row values that the save writes.
        const sacados::Sacado s = sacados::ParaGravarSacado(v.ficha);
        QCOMPARE(s.grupo, QStringLiteral(" "));
        // A person's empty CPF is stored as eleven zeros.
        QCOMPARE(s.cpfCnpj, QStringLiteral("00000000000"));
        // Both phone parts empty are stored as two blanks, one per part, while each box shows a
        // single blank.
        QCOMPARE(s.fone, QStringLiteral("  "));
        // "0,5" is 50 cents: a single decimal means tenths, and a value below one is kept rather
        // than refused.
        QCOMPARE(s.valor, Centavos(50));
        // " 7 " and " 5" are trimmed and read as 7 and 5.
        QCOMPARE(s.codSerie, 7);
        QCOMPARE(s.dia, 5);
        QCOMPARE(s.nomeAval, QStringLiteral(" "));

        // A blank left in a box by a failed check stays there.
        DadosSacado e = valido();
        // The name rule (4) refuses this payer. The group, checked earlier by rule 2, has already
        // received its blank, which stays in padroes. The later NomeAval does not.
        aplica(e, "grupo=;nome=");
        const sacados::VerificacaoSacado recusada = sacados::VerificaSacado(seq, e);
        QCOMPARE(recusada.recusa->regra, 4);
        QCOMPARE(recusada.ficha.padroes, (P{{Campo::Grupo, branco}}));

        // f keeps valido's group G1, so the group must now exist for f to pass.
        Base().noCedente(seq).grupo("G1", "GRUPO UM");
        DadosSacado f = valido();
        // With the series off and a company with no CNPJ, the series fields get zero forms and the
        // document is stored as fourteen zeros.
        aplica(f, "serie=0;codSerie=;dia=;valor=;fisica=0;cnpj=");
        f.ddd.clear();
        // A number with no DDD. Each phone part is zero-padded when present, the DDD to three
        // digits and the number to ten, and an absent part becomes one blank. That gives "
        // 0000000123" below.
        f.fone = "123";
        const sacados::VerificacaoSacado w = sacados::VerificaSacado(seq, f);
        QVERIFY(!w.recusa);
        // Fone is absent from padroes because it holds "123". DDD still takes its blank, and the
        // series boxes show "0", "0" and "0,00".
        QCOMPARE(w.ficha.padroes, (P{{Campo::DDD, branco},
                                     {Campo::NomeAval, branco},
                                     {Campo::CodSerie, QStringLiteral("0")},
                                     {Campo::Dia, QStringLiteral("0")},
                                     {Campo::Valor, QStringLiteral("0,00")}}));
        const sacados::Sacado g = sacados::ParaGravarSacado(w.ficha);
        QCOMPARE(g.cpfCnpj, QStringLiteral("00000000000000"));
        QCOMPARE(g.fone, QStringLiteral(" 0000000123"));
        QCOMPARE(g.codSerie, 0);
        QCOMPARE(g.valor, Centavos(0));
    }

    void valores()
    {
        // The series value box: the register boxes' reading and display format.
        QCOMPARE(LeValorDigitado(u"1.234,56"), std::optional(Centavos(123456)));
        // The dot groups thousands and the comma marks decimals: "1.234,56" is 123456 cents. A
        // single decimal means tenths, so "1234,5" is 123450.
        QCOMPARE(LeValorDigitado(u"1234,5"), std::optional(Centavos(123450)));
        // A value with no whole part, or with three decimals, is not read at all.
        QCOMPARE(LeValorDigitado(u",5"), std::nullopt);
        QCOMPARE(LeValorDigitado(u"0,505"), std::nullopt);
        // The Parenteses style prints a positive amount with thousands dots and two decimals, so 5
        // cents shows as "0,05".
        QCOMPARE(FormataValor(Centavos(123456), EstiloValor::Parenteses), QStringLiteral("1.234,56"));
        QCOMPARE(FormataValor(Centavos(5), EstiloValor::Parenteses), QStringLiteral("0,05"));
    }

    // Everything the window holds reaches its column; loading it back and saving
    // again changes nothing (the guarantor name gains no blank).
    void gravaTodasAsColunas()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // The guarantor EMPRESA FIADORA, with a fourteen-digit document, is what CargaAval finds
        // below.
        Base().noCedente(seq).grupo("G1", "GRUPO UM").avalista("EMPRESA FIADORA", "11222333000181");
        // The city as the bank's cedente file leaves it, filled with blanks: the box gets the name alone.
        Base().noCedente(seq).alteraParametros(
            [](cedentes::ParametrosCedente &p) { p.cidade = QStringLiteral("RECIFE         "); });
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        // A new window shows the cedente's city without its trailing blanks, and shows PE in the
        // UF combo.
        QCOMPARE(controle<QLineEdit>(j, "txtCidade")->text(), QStringLiteral("RECIFE"));
        QCOMPARE(controle<QComboBox>(j, "cmbUF")->currentText(), QStringLiteral("PE"));

        controle<QLineEdit>(j, "txtCodigo")->setText(" S1 "); // blanks around a code are not part of it
        controle<QLineEdit>(j, "txtGrupo")->setText("G1");
        controle<QRadioButton>(j, "optPJuridica")->setChecked(true);
        controle<QLineEdit>(j, "mskCNPJ")->setText("12.345.678/0001-95");
        controle<QLineEdit>(j, "txtNomeRS")->setText("COMERCIAL BETA LTDA");
        // Typing the name fills an empty fantasy name with it. The box is then overwritten with
        // BETA.
        QCOMPARE(controle<QLineEdit>(j, "txtNomeFan")->text(), QStringLiteral("COMERCIAL BETA LTDA"));
        controle<QLineEdit>(j, "txtNomeFan")->setText("BETA");
        controle<QLineEdit>(j, "txtEnd")->setText("AV CONDE DA BOA VISTA 50");
        controle<QLineEdit>(j, "txtBairro")->setText("BOA VISTA");
        controle<QLineEdit>(j, "txtCidade")->setText("OLINDA");
        controle<QLineEdit>(j, "mskCEP")->setText("53010-000");
        controle<QLineEdit>(j, "txtDDTelSacado")->setText("81");
        controle<QLineEdit>(j, "txtFone")->setText("34567890");
        controle<QLineEdit>(j, "txtemail")->setText("beta@exemplo.com");
        // The blanks around the name do not stop CargaAval from finding the guarantor. Its
        // fourteen-digit document ticks the company option and disables the person one.
        j->CargaAval(" EMPRESA FIADORA ");
        QVERIFY(controle<QRadioButton>(j, "optAvalPJuridica")->isChecked());
        QVERIFY(!controle<QRadioButton>(j, "optAvalPFisica")->isEnabled());
        controle<QCheckBox>(j, "chkCadSerie")->setChecked(true);
        // 42 is typed into the editable combo and is not yet in its list.
        controle<QComboBox>(j, "cmbCodSerie")->setEditText("42");
        controle<QLineEdit>(j, "txtVcto")->setText("15");
        controle<QLineEdit>(j, "mskValor")->setText("1.234,56");

        // Gravar returns true once the row is written, and the last message is the success notice.
        QVERIFY(j->Gravar());
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Sacado atualizado com sucesso!"));
        const QSqlRecord r = linhaSacado(seq, "S1");
        // The working cedente is stored as sequence 3.
        QCOMPARE(dados::seqCedente(r.value("lcedeSeqCedente")), SeqCedente(3));
        QCOMPARE(r.value("ssacaCodSacado").toString(), QStringLiteral("S1"));
        QCOMPARE(r.value("ssacaCodGrupo").toString(), QStringLiteral("G1"));
        // A company payer stores type 0, and so does the company guarantor below. The person rows
        // in leiturasGravadas store 1.
        QCOMPARE(r.value("bsacaTpPessoa").toInt(), 0);
        QCOMPARE(r.value("ssacaCPFCNPJ").toString(), QStringLiteral("12345678000195"));
        QCOMPARE(r.value("ssacaNome").toString(), QStringLiteral("COMERCIAL BETA LTDA"));
        QCOMPARE(r.value("ssacaNomFant").toString(), QStringLiteral("BETA"));
        QCOMPARE(r.value("ssacaEnd").toString(), QStringLiteral("AV CONDE DA BOA VISTA 50"));
        QCOMPARE(r.value("ssacaBairro").toString(), QStringLiteral("BOA VISTA"));
        QCOMPARE(r.value("ssacaCidade").toString(), QStringLiteral("OLINDA"));
        QCOMPARE(r.value("ssacaUF").toString(), QStringLiteral("PE"));
        QCOMPARE(r.value("ssacaCEP").toString(), QStringLiteral("53010000"));
        // DDD "81" is padded to "081" and the number to ten digits, "0034567890", which together
        // give "0810034567890".
        QCOMPARE(r.value("ssacaFone").toString(), QStringLiteral("0810034567890"));
        QCOMPARE(r.value("ssacaEmail").toString(), QStringLiteral("beta@exemplo.com"));
        QCOMPARE(ValorGuardado(r.value("dsacaValor")), std::optional(Centavos(123456)));
        QCOMPARE(r.value("ysacaDIa").toInt(), 15);
        QCOMPARE(r.value("isacaCodSerie").toInt(), 42);
        QCOMPARE(r.value("ssacaNomeAval").toString(), QStringLiteral("EMPRESA FIADORA"));
        QCOMPARE(r.value("bsacaTpAval").toInt(), 0);
        QCOMPARE(r.value("ssacaCPFCNPJAval").toString(), QStringLiteral("11222333000181"));
        // One activity, "10|S1", is logged for the save.
        QCOMPARE(atividadesComTexto(), QStringList{"10|S1"});
        // Cleared, with the new series in the list.
        QVERIFY(controle<QLineEdit>(j, "txtCodigo")->text().isEmpty());
        // The cleared window refills the city with the cedente's RECIFE.
        QCOMPARE(controle<QLineEdit>(j, "txtCidade")->text(), QStringLiteral("RECIFE"));
        // After the save, the new series 42 appears in the combo list at index 1.
        QCOMPARE(controle<QComboBox>(j, "cmbCodSerie")->itemText(1), QStringLiteral("42"));

        // A leading blank in the code still loads S1, and the masked boxes get their punctuation
        // back.
        j->CargaSacado(" S1");
        QCOMPARE(controle<QLineEdit>(j, "mskCNPJ")->text(), QStringLiteral("12.345.678/0001-95"));
        QCOMPARE(controle<QLineEdit>(j, "txtAvalNome")->text(), QStringLiteral("EMPRESA FIADORA"));
        QCOMPARE(controle<QLineEdit>(j, "mskAvalCNPJ")->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(controle<QLineEdit>(j, "mskValor")->text(), QStringLiteral("1.234,56"));
        QVERIFY(controle<QCheckBox>(j, "chkCadSerie")->isChecked());
        // Yes is queued for the overwrite question that the save asks when the code already
        // exists.
        amb.msg->respostas.enqueue(true);
        QVERIFY(j->Gravar());
        QVERIFY(amb.msg->textos().contains(QStringLiteral("Sacado já cadastrado. Deseja alterar ?")));
        const QSqlRecord s = linhaSacado(seq, "S1");
        // The second save must write every column identically, so loading and saving again adds
        // nothing, such as a blank to the guarantor name.
        for (int i = 0; i < r.count(); ++i)
            QCOMPARE(s.value(i), r.value(i));

        // No to the question: nothing written, the window keeps its contents.
        j->CargaSacado(" S1");
        controle<QLineEdit>(j, "txtNomeFan")->setText("OUTRO");
        amb.msg->respostas.enqueue(false);
        // No makes Gravar return false. The stored fantasy name stays BETA, and the box keeps
        // "OUTRO".
        QVERIFY(!j->Gravar());
        QCOMPARE(linhaSacado(seq, "S1").value("ssacaNomFant").toString(), QStringLiteral("BETA"));
        QCOMPARE(controle<QLineEdit>(j, "txtNomeFan")->text(), QStringLiteral("OUTRO"));
        j->close();
    }

    // What the clerk types in the boxes and what the save stores of it: the
    // series' code, day and value, the phone, the documents, the group, the
    // e-mail and the guarantor, or the refusal of a reading the rules do not take.
    void leiturasGravadas_data()
    {
        // caixas holds the pairs typed over preenche's defaults. mensagem is the last message
        // expected. colunas holds the stored values joined by '|', or stays empty when the save
        // must be refused.
        QTest::addColumn<QString>("caixas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("colunas");
        const auto caso = [](const char *nome, const char *caixas, const char *mensagem, const char *colunas) {
            QTest::newRow(nome) << QString::fromUtf8(caixas) << QString::fromUtf8(mensagem)
                                << QString::fromUtf8(colunas);
        };
        const char *ok = "Sacado atualizado com sucesso!";
        const char *semValor = "Valor deve ser maior que zero!";
        // Columns: isacaCodSerie|ysacaDIa|dsacaValor (cents)|ssacaFone|ssacaCPFCNPJ|ssacaCodGrupo|ssacaEmail|
        //          ssacaNomeAval|bsacaTpAval|ssacaCPFCNPJAval
        caso("como digitado", "", ok, "12|10|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        // Three decimals, parentheses, a minus sign and a missing whole part are unreadable. They
        // get the zero-value message, and nothing is written.
        caso("valor de três decimais", "mskValor=1,235", semValor, "");
        caso("valor entre parênteses", "mskValor=(1,00)", semValor, "");
        caso("valor negativo", "mskValor=-1,00", semValor, "");
        caso("valor só com vírgula", "mskValor=,5", semValor, "");
        // "1.234,56" is 123456 cents, "0,5" 50, "1," 100 and "7" 700.
        caso("valor com milhar", "mskValor=1.234,56", ok,
             "12|10|123456|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("valor de uma decimal", "mskValor=0,5", ok,
             "12|10|50|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("valor terminado em vírgula", "mskValor=1,", ok,
             "12|10|100|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("valor inteiro", "mskValor=7", ok, "12|10|700|0810033445566|52998224725| |m@x.com| |1|00000000000");
        // The series code is trimmed and read as a number: " 7 " gives 7 and "00042" gives 42.
        caso("série com brancos", "cmbCodSerie= 7 ", ok,
             "7|10|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("série com zeros", "cmbCodSerie=00042", ok,
             "42|10|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        // The length limit counts the untrimmed text. " 1234" has five characters and passes,
        // while " 12345" has six and is refused, though it holds only five digits.
        caso("série de cinco", "cmbCodSerie=99999", ok,
             "99999|10|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("série longa com branco", "cmbCodSerie= 1234", ok,
             "1234|10|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("série de seis com branco", "cmbCodSerie= 12345", "O campo deve conter apenas 5 posições.", "");
        // " 5" and "05" both store day 5.
        caso("dia com branco", "txtVcto= 5", ok, "12|5|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        caso("dia com zero", "txtVcto=05", ok, "12|5|15000|0810033445566|52998224725| |m@x.com| |1|00000000000");
        // Unticking the series empties its boxes, so code, day and value are stored as zero.
        caso("sem série", "chkCadSerie=0", ok, "0|0|0|0810033445566|52998224725| |m@x.com| |1|00000000000");
        // Both phone parts empty store two blanks. A missing part becomes one blank and a present
        // one is zero-padded, as in " 0000000123" and "081 ". The number "  " counts as missing.
        caso("sem telefone", "txtDDTelSacado=;txtFone=", ok, "12|10|15000|  |52998224725| |m@x.com| |1|00000000000");
        caso("só o número", "txtDDTelSacado=;txtFone=123", ok,
             "12|10|15000| 0000000123|52998224725| |m@x.com| |1|00000000000");
        caso("só o DDD", "txtDDTelSacado= 81 ;txtFone=  ", ok,
             "12|10|15000|081 |52998224725| |m@x.com| |1|00000000000");
        // An empty e-mail stores one blank.
        caso("sem e-mail", "txtemail=", ok, "12|10|15000|0810033445566|52998224725| | | |1|00000000000");
        // The group code is trimmed before it is looked up and saved.
        caso("grupo com brancos", "txtGrupo= G1 ", ok,
             "12|10|15000|0810033445566|52998224725|G1|m@x.com| |1|00000000000");
        // An empty CPF stores eleven zeros, and a company's empty CNPJ fourteen.
        caso("sem CPF", "mskCPF=", ok, "12|10|15000|0810033445566|00000000000| |m@x.com| |1|00000000000");
        caso("empresa sem CNPJ", "optPJuridica=1;mskCNPJ=", ok,
             "12|10|15000|0810033445566|00000000000000| |m@x.com| |1|00000000000");
        // The guarantor's name is trimmed. A person guarantor stores type 1 and the CPF digits. A
        // company guarantor stores type 0, with fourteen zeros when no CNPJ is typed.
        caso("responsável pessoa", "txtAvalNome= FIADOR ;mskAvalCPF=111.444.777-35", ok,
             "12|10|15000|0810033445566|52998224725| |m@x.com|FIADOR|1|11144477735");
        caso("responsável empresa", "txtAvalNome=FIADORA;optAvalPJuridica=1;mskAvalCNPJ=11.222.333/0001-81", ok,
             "12|10|15000|0810033445566|52998224725| |m@x.com|FIADORA|0|11222333000181");
        caso("responsável empresa sem CNPJ", "txtAvalNome=FIADORA;optAvalPJuridica=1", ok,
             "12|10|15000|0810033445566|52998224725| |m@x.com|FIADORA|0|00000000000000");
    }

    void leiturasGravadas()
    {
        QFETCH(QString, caixas);
        QFETCH(QString, mensagem);
        QFETCH(QString, colunas);
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base().noCedente(seq).grupo("G1", "GRUPO UM");
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        preenche(j, caixas);
        // Gravar must succeed exactly when the row expects stored columns.
        QCOMPARE(j->Gravar(), colunas.size() > 0);
        QCOMPARE(amb.msg->ultimo(), mensagem);
        // A refused save writes no payer row at all.
        if (colunas.isEmpty()) {
            QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado"), 0);
        } else {
            const QSqlRecord r = linhaSacado(seq, "S1");
            // Reads the columns in the order of the data comment. The value goes through
            // dados::centavos so it compares as a count of cents.
            const QStringList lidas = {r.value("isacaCodSerie").toString(),
                                       r.value("ysacaDIa").toString(),
                                       QString::number(dados::centavos(r.value("dsacaValor")).centavos()),
                                       r.value("ssacaFone").toString(),
                                       r.value("ssacaCPFCNPJ").toString(),
                                       r.value("ssacaCodGrupo").toString(),
                                       r.value("ssacaEmail").toString(),
                                       r.value("ssacaNomeAval").toString(),
                                       r.value("bsacaTpAval").toString(),
                                       r.value("ssacaCPFCNPJAval").toString()};
            QCOMPARE(lidas.join(u'|'), colunas);
        }
        j->close();
    }

    // A payer of that code stored by another workstation after the clerk typed
    // a new one: the save asks before it replaces it. No leaves that payer and
    // the window as they were; Yes saves what the window holds.
    void outraEstacaoGravouAntes()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        preenche(j, QString());
        // Another workstation saves payer S1 meanwhile.
        OutraEstacao outra(dados::base().databaseName());
        // A second connection to the same database file inserts S1 for cedente 3 with only the
        // listed columns, after the window was filled.
        QVERIFY(outra.executa(QStringLiteral(
            "INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, bsacaTpPessoa, ssacaCPFCNPJ, ssacaNome, "
            "ssacaNomFant, ssacaEnd) VALUES (3, 'S1', 1, '11144477735', 'DA OUTRA', 'OUTRA', 'RUA B')")));
        // No to the overwrite question.
        amb.msg->respostas.enqueue(false);
        QVERIFY(!j->Gravar());
        // The question is the only message, so the window neither reports success nor shows an
        // error.
        QCOMPARE(amb.msg->textos(), QStringList{"Sacado já cadastrado. Deseja alterar ?"});
        QCOMPARE(linhaSacado(seq, "S1").value("ssacaNome").toString(), QStringLiteral("DA OUTRA"));
        QCOMPARE(controle<QLineEdit>(j, "txtNomeRS")->text(), QStringLiteral("MARIA DA SILVA"));
        // A declined save logs no activity.
        QVERIFY(atividadesComTexto().isEmpty());

        // While the question shows, no lock is held: the other workstation
        // deletes its payer, and Yes still saves the one typed here.
        amb.msg->limpa();
        // Yes this time, and aoPerguntar runs while the question is shown.
        amb.msg->respostas.enqueue(true);
        bool apagou = false;
        // The other connection's DELETE can only succeed if this window holds no write lock while
        // the question is open.
        amb.msg->aoPerguntar = [&] {
            apagou = outra.executa(QStringLiteral("DELETE FROM tabSacado WHERE ssacaCodSacado = 'S1'"));
        };
        QVERIFY(j->Gravar());
        amb.msg->aoPerguntar = nullptr;
        // Even though the other row vanished during the question, exactly one S1 remains, holding
        // this window's name, and the save is logged.
        QVERIFY(apagou);
        QCOMPARE(amb.msg->textos(),
                 QStringList({"Sacado já cadastrado. Deseja alterar ?", "Sacado atualizado com sucesso!"}));
        QCOMPARE(linhaSacado(seq, "S1").value("ssacaNome").toString(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado"), 1);
        QCOMPARE(atividadesComTexto(), QStringList{"10|S1"});
        j->close();
    }

    // Another workstation writing at the moment of the save: the clerk is told,
    // nothing is reported as saved and the window keeps what was typed.
    void baseOcupadaNaGravacao()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        preenche(j, QString());
        OutraEstacao outra(dados::base().databaseName());
        // BEGIN IMMEDIATE takes SQLite's reserved lock on the file, so writes from this connection
        // must wait for it.
        QVERIFY(outra.executa(QStringLiteral("BEGIN IMMEDIATE")));
        // A 20 ms busy timeout makes the save give up almost at once instead of waiting.
        dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        QVERIFY(!j->Gravar());
        // The other connection releases its lock right after the failed save.
        outra.executa(QStringLiteral("ROLLBACK"));
        QVERIFY(!amb.msg->textos().contains(QStringLiteral("Sacado atualizado com sucesso!")));
        // The last message contains kBancoEmUsoPorOutra. QVERIFY2 prints the actual message if it
        // does not.
        QVERIFY2(amb.msg->ultimo().contains(kBancoEmUsoPorOutra), qPrintable(amb.msg->ultimo()));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado"), 0);
        // A failed save leaves the typed code, so the window was not cleared.
        QCOMPARE(controle<QLineEdit>(j, "txtCodigo")->text(), QStringLiteral("S1"));
        j->close();
    }

    // A refused save points at its field and leaves the stored blanks in the boxes.
    void recusaNaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        // With only a code typed, the blank group passes as absent and the save stops at the name
        // rule.
        controle<QLineEdit>(j, "txtCodigo")->setText("S9");
        QVERIFY(!j->Gravar());
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Nome/Razão Social deve ser preenchido!"));
        // Refusals use the information icon, and the refused box gets the focus.
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(j->focusWidget(), static_cast<QWidget *>(controle<QLineEdit>(j, "txtNomeRS")));
        // The group box now holds the one-blank stored form that was set before the refusal.
        QCOMPARE(controle<QLineEdit>(j, "txtGrupo")->text(), QStringLiteral(" "));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado"), 0);
        j->close();
    }

    // Loading a payer clears what the previous one left; a row that the return
    // processing included loads what it has and asks for the rest.
    void carregaSobreOutro()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // A1 is built with the lambda overriding these fields. Its CPF is the one the builder
        // stores, as the load below shows.
        Base().noCedente(seq).grupo("G1", "GRUPO UM").sacado("A1", "ANA", [](sacados::Sacado &s) {
            s.grupo = QStringLiteral("G1");
            s.codSerie = 5;
            s.dia = 9;
            s.valor = Centavos(8050);
            s.nomeAval = QStringLiteral("FIADOR");
            // The stored phone splits into the DDD "081" and the number "  33445566", whose
            // leading blanks the box keeps.
            s.fone = QStringLiteral("081  33445566");
            s.email = QStringLiteral("ana@x.com");
        });
        // A payer row as the return processing leaves it (no city, series or
        // guarantor: Null), which the register never writes.
        Base().noCedente(seq).sacadoDoRetorno("BcoSac000000001", "BANCO", "00000000000000", false);
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        // Loading A1 fills every box from its row. 8050 cents shows as "80,50", and the combo
        // shows series 5.
        j->CargaSacado("A1");
        QCOMPARE(controle<QLineEdit>(j, "txtGrupo")->text(), QStringLiteral("G1"));
        QCOMPARE(controle<QLineEdit>(j, "mskCPF")->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(controle<QLineEdit>(j, "txtDDTelSacado")->text(), QStringLiteral("081"));
        QCOMPARE(controle<QLineEdit>(j, "txtFone")->text(), QStringLiteral("  33445566"));
        QCOMPARE(controle<QLineEdit>(j, "txtVcto")->text(), QStringLiteral("9"));
        QCOMPARE(controle<QLineEdit>(j, "mskValor")->text(), QStringLiteral("80,50"));
        QCOMPARE(controle<QComboBox>(j, "cmbCodSerie")->currentText(), QStringLiteral("5"));

        // Loading over A1: the row made by the return processing gives the notice, fills code and
        // name, and leaves the rest of A1's values cleared.
        j->CargaSacado("BcoSac000000001");
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Sacado incluído através de retorno. Termine o cadastro !"));
        QCOMPARE(controle<QLineEdit>(j, "txtCodigo")->text(), QStringLiteral("BcoSac000000001"));
        QCOMPARE(controle<QLineEdit>(j, "txtNomeRS")->text(), QStringLiteral("BANCO"));
        // Zeros leave the person type and the boxes as the clearing left them.
        QVERIFY(controle<QRadioButton>(j, "optPFisica")->isChecked());
        // The CPF box holds no digits: the stored zeros are not shown.
        QCOMPARE(Algarismos(controle<QLineEdit>(j, "mskCPF")->text()), QString());
        for (const char *caixa :
             {"txtGrupo", "txtBairro", "txtDDTelSacado", "txtFone", "txtemail", "txtAvalNome", "txtVcto", "mskValor"})
            QVERIFY2(controle<QLineEdit>(j, caixa)->text().trimmed().isEmpty(), caixa);
        // The row has no city, and the box keeps RECIFE, the value of the cleared window.
        QCOMPARE(controle<QLineEdit>(j, "txtCidade")->text(), QStringLiteral("RECIFE"));
        // No series stored: "Cadastro de Séries" ticked, its boxes empty, to be completed.
        QVERIFY(controle<QCheckBox>(j, "chkCadSerie")->isChecked());
        QVERIFY(controle<QComboBox>(j, "cmbCodSerie")->currentText().trimmed().isEmpty());

        // A code that is not stored changes nothing: the load's refusal, with its icon.
        const auto nenhum = sacados::CarregaSacado(seq, "ZZ");
        QVERIFY(nenhum.recusa());
        QCOMPARE(nenhum.recusa()->mensagem, QStringLiteral("Sacado não encontrado na base de dados."));
        QCOMPARE(nenhum.recusa()->icone, Icone::Informacao);
        amb.msg->limpa();
        j->CargaSacado("ZZ");
        QCOMPARE(amb.msg->textos(), QStringList{"Sacado não encontrado na base de dados."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        // After the refused load the window still shows the previous payer's code.
        QCOMPARE(controle<QLineEdit>(j, "txtCodigo")->text(), QStringLiteral("BcoSac000000001"));
        j->close();
    }

    // A payer with any title stays; the title writer's padded code counts.
    void exclusao()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // S2 exists under both cedentes, and deleting it must remove only the working cedente's
        // row.
        Base().noCedente(seq).sacado("S1", "COM TITULO PAGO").sacado("S2", "SEM TITULOS");
        Base().noCedente(SeqCedente(4)).sacado("S2", "DE OUTRO CEDENTE");
        // S1's title stores the code padded to 15 characters with blanks, and it still counts as
        // S1's.
        Base().noCedente(seq).tituloNu("00000000001", QStringLiteral("S1").leftJustified(15, u' '), "06");
        // A title of S2 under cedente 4 does not block the working cedente's S2.
        Base().noCedente(SeqCedente(4)).tituloNu("00000000002", "S2");
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();

        controle<QLineEdit>(j, "txtCodigo")->setText("S1");
        // Yes to the confirmation. The title guard then refuses, both of cedente 3's payers
        // remain, and nothing is logged.
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->textos(),
                 QStringList({"Confirma a exclusão do sacado S1?", "O sacado possui títulos cadastrados!"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3"), 2);
        QVERIFY(atividadesComTexto().isEmpty());

        amb.msg->limpa();
        controle<QLineEdit>(j, "txtCodigo")->setText("S2");
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Sacado excluído com sucesso!"));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE ssacaCodSacado = 'S2'"), 1); // the other cedente's
        // A successful deletion logs "11|Exclusão de Sacado: S2" and clears the code box.
        QCOMPARE(atividadesComTexto(), QStringList{"11|Exclusão de Sacado: S2"});
        QVERIFY(controle<QLineEdit>(j, "txtCodigo")->text().isEmpty());

        // Deleting S2 again finds no row in the working cedente, even though cedente 4's S2 still
        // exists.
        controle<QLineEdit>(j, "txtCodigo")->setText("S2");
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Sacado não encontrado na base de dados."));
        j->close();
    }

    void carteira()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // None of S1's three titles counts for the portfolio check, while S2's single title does.
        Base()
            .noCedente(seq)
            .tituloNu("1", "S1", "06")
            .tituloNu("2", "S1", "  ")
            .tituloNu("3", "S1", QString())
            .tituloNu("4", "S2", "02");
        QStringList abertos;
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        // The window requests a portfolio through carteiraPedida, and the lambda records each
        // requested code.
        connect(j, &sacados::ui::frmCadSacado::carteiraPedida, j,
                [&](const sacados::DadosSacado &d) { abertos << d.codigo; });
        // No code, no title in the portfolio: the check's refusals, with their icon and focus.
        const auto semTitulos = titulos::VerificaCarteiraSacado(seq, "S1");
        QVERIFY(semTitulos.recusa());
        QCOMPARE(semTitulos.recusa()->mensagem, QStringLiteral("Não existem títulos para o sacado!"));
        QCOMPARE(semTitulos.recusa()->icone, Icone::Informacao);
        // The window must be shown and active for the focus checks to hold.
        j->show();
        QVERIFY(QTest::qWaitForWindowActive(j));
        controle<QLineEdit>(j, "txtNomeRS")->setFocus();
        // With no code, the message is shown and the focus moves to txtCodigo.
        j->Carteira();
        QCOMPARE(amb.msg->textos(), QStringList{"Informe o código do sacado!"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(j->focusWidget(), static_cast<QWidget *>(controle<QLineEdit>(j, "txtCodigo")));
        controle<QLineEdit>(j, "txtCodigo")->setText("S1");
        controle<QLineEdit>(j, "txtNomeRS")->setFocus();
        amb.msg->limpa();
        // With S1 and no title counted, the message is shown, the focus stays on txtNomeRS and no
        // portfolio is requested.
        j->Carteira();
        QCOMPARE(amb.msg->textos(), QStringList{"Não existem títulos para o sacado!"});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(j->focusWidget(), static_cast<QWidget *>(controle<QLineEdit>(j, "txtNomeRS")));
        QVERIFY(abertos.isEmpty());
        controle<QLineEdit>(j, "txtCodigo")->setText("S2");
        j->Carteira();
        QCOMPARE(abertos, QStringList{"S2"});
        j->close();
    }

    // The three "..." buttons open their lookups, which hand their choice back here.
    void botoesDePesquisa()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base()
            .noCedente(seq)
            .grupo("G1", "GRUPO UM")
            .grupo("G2", "GRUPO DOIS")
            .sacado("S7", "SETE", noGrupo("G2"))
            .avalista("JOAO FIADOR", "11144477735");
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();

        controle<QPushButton>(j, "cmdPesqGrupo")->click();
        sacados::ui::frmPesqGrupo *g = FilhaAberta<sacados::ui::frmPesqGrupo>();
        QVERIFY(g);
        // Row 0, column 2 becomes the current cell in the group grid, and Acessar hands G1 back to
        // the register.
        FazCorrente(controle<QTableView>(g, "GridGrupos"), 0, 2);
        g->Acessar();
        fechaPendentes();
        QCOMPARE(controle<QLineEdit>(j, "txtGrupo")->text(), QStringLiteral("G1"));
        // After the pending deletions run, no group lookup window remains.
        QVERIFY(!FilhaAberta<sacados::ui::frmPesqGrupo>());

        controle<QPushButton>(j, "cmdPesqSacado")->click();
        sacados::ui::frmConsSacado *c = FilhaAberta<sacados::ui::frmConsSacado>();
        // The payer lookup opened from the register shows its cmdAcessar button.
        QVERIFY(c && controle<QPushButton>(c, "cmdAcessar")->isVisibleTo(c));
        // Consultar fills the list and Acessar hands back S7, whose group G2 comes with it.
        c->Consultar();
        c->Acessar();
        fechaPendentes();
        QCOMPARE(controle<QLineEdit>(j, "txtCodigo")->text(), QStringLiteral("S7"));
        QCOMPARE(controle<QLineEdit>(j, "txtGrupo")->text(), QStringLiteral("G2"));

        controle<QPushButton>(j, "cmdAvalPesq")->click();
        sacados::ui::frmConsSacAval *a = FilhaAberta<sacados::ui::frmConsSacAval>();
        QVERIFY(a);
        a->Consultar();
        a->Acessar();
        fechaPendentes();
        QCOMPARE(controle<QLineEdit>(j, "txtAvalNome")->text(), QStringLiteral("JOAO FIADOR"));
        // The guarantor's eleven-digit document ticks the person option and disables the company
        // one.
        QCOMPARE(controle<QLineEdit>(j, "mskAvalCPF")->text(), QStringLiteral("111.444.777-35"));
        QVERIFY(controle<QRadioButton>(j, "optAvalPFisica")->isEnabled());
        QVERIFY(!controle<QRadioButton>(j, "optAvalPJuridica")->isEnabled());
        // cmdApagar empties the guarantor name and CPF and disables the person option again.
        controle<QPushButton>(j, "cmdApagar")->click();
        QVERIFY(controle<QLineEdit>(j, "txtAvalNome")->text().isEmpty());
        QVERIFY(!controle<QRadioButton>(j, "optAvalPFisica")->isEnabled());
        QCOMPARE(Algarismos(controle<QLineEdit>(j, "mskAvalCPF")->text()), QString());
        j->close();
    }

    // The phone goes to the bank as a number: letters or a hyphen pasted into
    // its boxes (where the keys cannot put them) refuse the save, naming the
    // box and giving it the focus; the stored payer stays as it was.
    void letrasNoTelefone_data()
    {
        // caixa is the box to paste into, colado the clipboard text, and mensagem the single
        // expected refusal.
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("letras no número") << "txtFone"
                                          << "ABCD"
                                          << "O campo Número do telefone aceita apenas números.";
        QTest::newRow("número com hífen") << "txtFone"
                                          << "3333-4444"
                                          << "O campo Número do telefone aceita apenas números.";
        QTest::newRow("letras no DDD") << "txtDDTelSacado"
                                       << "AB"
                                       << "O campo DDD do telefone aceita apenas números.";
    }
    // Pastes into a loaded payer's phone box, then saves through the button and checks the
    // refusal, the focus, the box text and the unchanged stored row.
    void letrasNoTelefone()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, colado);
        QFETCH(QString, mensagem);
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        Base().noCedente(seq).sacado("S1", "MARIA",
                                     [](sacados::Sacado &s) { s.fone = QStringLiteral("0810033445566"); });
        const QSqlRecord antes = linhaSacado(seq, "S1");
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        j->show();
        QVERIFY(QTest::qWaitForWindowActive(j));
        j->CargaSacado("S1");
        // Looks up the box named by the row.
        QLineEdit *box = controle<QLineEdit>(j, caixa.toLatin1().constData());
        QApplication::clipboard()->setText(colado);
        box->setFocus();
        box->selectAll();
        // Ctrl+V with everything selected replaces the box text with the clipboard.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The box accepts the pasted text as it is.
        QCOMPARE(box->text(), colado);

        // The save goes through the button, as a click by the clerk would.
        controle<QPushButton>(j, "cmdGravar")->click();
        QCOMPARE(amb.msg->textos(), QStringList{mensagem});
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        // The refused box gets the focus and keeps the pasted text.
        QCOMPARE(j->focusWidget(), static_cast<QWidget *>(box));
        QCOMPARE(box->text(), colado);
        const QSqlRecord depois = linhaSacado(seq, "S1");
        QCOMPARE(depois.value("ssacaFone").toString(), QStringLiteral("0810033445566"));
        // Every column of the stored row is unchanged, and nothing is logged.
        for (int i = 0; i < antes.count(); ++i)
            QCOMPARE(depois.value(i), antes.value(i));
        QVERIFY(atividadesComTexto().isEmpty());
        j->close();
    }

    void teclas()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteDeTrabalho();
        sacados::ui::frmCadSacado *j = Filha<sacados::ui::frmCadSacado>();
        QLineEdit *ddd = controle<QLineEdit>(j, "txtDDTelSacado");
        ddd->setFocus();
        // The letter is dropped with a notice under the box.
        QTest::keyClicks(ddd, "8a1");
        QCOMPARE(ddd->text(), QStringLiteral("81"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido."));
        QCOMPARE(j->focusWidget(), ddd); // the refusal leaves the focus where it was
        QLineEdit *nome = controle<QLineEdit>(j, "txtNomeRS");
        // The last, non-ASCII letter is dropped.
        QTest::keyClicks(nome, "JOS\xc3\x89");
        QCOMPARE(nome->text(), QStringLiteral("JOS"));
        QLineEdit *vcto = controle<QLineEdit>(j, "txtVcto");
        // The series is ticked before the day is typed. The letter is dropped with the
        // numbers-only notice.
        controle<QCheckBox>(j, "chkCadSerie")->setChecked(true);
        QTest::keyClicks(vcto, "1x");
        QCOMPARE(vcto->text(), QStringLiteral("1"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Este campo aceita apenas NÚMEROS !"));
        QLineEdit *grupo = controle<QLineEdit>(j, "txtGrupo");
        // An apostrophe in the group box is refused with its own notice, and the box stays empty.
        QTest::keyClick(grupo, '\'');
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
        QVERIFY(grupo->text().isEmpty());
        QVERIFY(amb.msg->mostradas.isEmpty()); // notices under the boxes, no message box
        // Enter after a code: the group box, then one field further.
        QLineEdit *codigo = controle<QLineEdit>(j, "txtCodigo");
        QTest::keyClicks(codigo, "S1");
        // Return after the code moves the focus past txtGrupo to cmdPesqGrupo.
        QTest::keyClick(codigo, Qt::Key_Return);
        QCOMPARE(j->focusWidget(), controle<QPushButton>(j, "cmdPesqGrupo"));
        // Unticking the series empties its boxes.
        controle<QCheckBox>(j, "chkCadSerie")->setChecked(false);
        QVERIFY(vcto->text().isEmpty());
        QVERIFY(!controle<QWidget>(j, "fraSerie")->isEnabled());
        j->close();
    }
};

// QTEST_MAIN creates the application object that the window tests need, and the moc include builds
// this file's Q_OBJECT class.
QTEST_MAIN(TstCadSacado)
#include "tst_cadsacado.moc"
