// The declared columns of tabSacado, tabGrupoSacado and tabAvalista: the same
// as the schema's, and every column a save writes read back as stored and as a row.
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "support/AmbienteNucleo.h"
#include "support/Linhas.h"
#include "support/ValoresGuardados.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using sacados::Sacado;

class TstColunasSacado : public QObject {
    Q_OBJECT
private slots:
    // Each declaration holds the table's columns, the cedente's number (the key, given apart) aside.
    void declaradasComoNoEsquema()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The cedente's number is the key and is passed apart, because each declaration lists only
        // the other columns; the comparison with the table's full column list holds only once the
        // key is counted in.
        const QStringList chave{QStringLiteral("lcedeSeqCedente")};
        QCOMPARE(colunasDeclaradas(sacados::ColunasSacado(), chave), colunasDaTabela(QStringLiteral("tabSacado")));
        QCOMPARE(colunasDeclaradas(sacados::ColunasGrupo(), chave), colunasDaTabela(QStringLiteral("tabGrupoSacado")));
        QCOMPARE(colunasDeclaradas(sacados::ColunasAvalista(), chave), colunasDaTabela(QStringLiteral("tabAvalista")));
    }

    // Saves one payer with every field set, then checks the stored row column by column and the
    // payer read back through LeSacado.
    void gravadoELido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Sacado s;
        // The code and group carry blanks around them, and the row must hold "S1" and "G1"
        // trimmed. nomeAval's trailing blanks, by contrast, are stored as given.
        s.codigo = QStringLiteral("  S1 ");
        s.grupo = QStringLiteral(" G1");
        // fisica false is stored as bsacaTpPessoa 0; avalFisica true, further down, is stored as
        // bsacaTpAval 1.
        s.fisica = false;
        s.cpfCnpj = QStringLiteral("11222333000181");
        s.nome = QStringLiteral("Padaria d'Ávila");
        s.nomeFantasia = QStringLiteral("Ávila");
        s.endereco = QStringLiteral("Rua B, 2");
        s.bairro = QStringLiteral("Centro");
        s.cidade = QStringLiteral("Olinda");
        s.uf = QStringLiteral("PE");
        s.cep = QStringLiteral("53000000");
        s.fone = QStringLiteral("0810033445566");
        s.email = QStringLiteral("a@b.com.br");
        // 12345 centavos, checked through ValoresDiferentes rather than as text with the other
        // columns.
        s.valor = Centavos(12345);
        s.dia = 15;
        s.codSerie = 3;
        s.nomeAval = QStringLiteral("MARIA  ");
        s.avalFisica = true;
        s.cpfCnpjAval = QStringLiteral("12345678909");
        sacados::GravaSacado(SeqCedente(7), s);

        // SELECT * has no WHERE clause: the slot's bases hold only this payer, so the one record
        // is the row just saved.
        const auto r = dados::registro(dados::base(), QStringLiteral("SELECT * FROM tabSacado"));
        QVERIFY(r);
        const QVariantMap esperada{{"lcedeSeqCedente", 7},
                                   {"ssacaCodSacado", "S1"},
                                   {"ssacaCodGrupo", "G1"},
                                   {"bsacaTpPessoa", 0},
                                   {"ssacaCPFCNPJ", "11222333000181"},
                                   {"ssacaNome", "Padaria d'Ávila"},
                                   {"ssacaNomFant", "Ávila"},
                                   {"ssacaEnd", "Rua B, 2"},
                                   {"ssacaBairro", "Centro"},
                                   {"ssacaCidade", "Olinda"},
                                   {"ssacaUF", "PE"},
                                   {"ssacaCEP", "53000000"},
                                   {"ssacaFone", "0810033445566"},
                                   {"ssacaEmail", "a@b.com.br"},
                                   {"ysacaDIa", 15},
                                   {"isacaCodSerie", 3},
                                   {"ssacaNomeAval", "MARIA  "},
                                   {"bsacaTpAval", 1},
                                   {"ssacaCPFCNPJAval", "12345678909"}};
        // The money column is kept out of esperada, so its stored form is not pinned to one text
        // form.
        const QMap<QString, Centavos> valores{{"dsacaValor", Centavos(12345)}};
        // 19 plain columns plus 1 money column make 20. A table column that neither map names
        // makes the count differ and fails here.
        QCOMPARE(r->count(), esperada.size() + valores.size());
        for (auto it = esperada.cbegin(); it != esperada.cend(); ++it)
            QCOMPARE(r->value(it.key()).toString(), it->toString());
        QCOMPARE(ValoresDiferentes(*r, valores), QStringList());

        // Looked up with the trimmed code. The result is dereferenced without a check, so the
        // lookup must find the row.
        const Sacado l = *sacados::LeSacado(SeqCedente(7), QStringLiteral("S1"));
        QCOMPARE(l.codigo, QStringLiteral("S1"));
        QCOMPARE(l.grupo, QStringLiteral("G1"));
        QCOMPARE(l.fisica, false);
        QCOMPARE(l.cpfCnpj, s.cpfCnpj);
        QCOMPARE(l.nome, s.nome);
        QCOMPARE(l.nomeFantasia, s.nomeFantasia);
        QCOMPARE(l.endereco, s.endereco);
        QCOMPARE(l.bairro, s.bairro);
        QCOMPARE(l.cidade, s.cidade);
        QCOMPARE(l.uf, s.uf);
        QCOMPARE(l.cep, s.cep);
        QCOMPARE(l.fone, s.fone);
        QCOMPARE(l.email, s.email);
        QVERIFY(l.valor == s.valor);
        QCOMPARE(l.dia, 15);
        QCOMPARE(l.codSerie, 3);
        QCOMPARE(l.nomeAval, QStringLiteral("MARIA")); // read without its blanks
        QCOMPARE(l.avalFisica, true);
        QCOMPARE(l.cpfCnpjAval, s.cpfCnpjAval);
        // With the series code set, the payer read back is not flagged incomplete.
        QVERIFY(!l.incompleto);

        // A row the return processing wrote (no series code): unfinished.
        dados::exec(dados::base(), QStringLiteral("UPDATE tabSacado SET isacaCodSerie = NULL"));
        // Only the series code was cleared, every other column keeps its value, and LeSacado still
        // flags the payer incomplete.
        QVERIFY(sacados::LeSacado(SeqCedente(7), QStringLiteral("S1"))->incompleto);
    }

    // A payer of a payer bank's title: what the bank tells, the address one
    // blank, every other column Null; renamed, its name and trade name change.
    void incluidoPeloBancoERenomeado()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The code has blanks on both sides and is stored as "BcoSac000000001". false is stored as
        // bsacaTpPessoa 0, and the one name fills both ssacaNome and ssacaNomFant.
        sacados::IncluiSacadoDoBanco(SeqCedente(7), QStringLiteral(" BcoSac000000001 "), false,
                                     QStringLiteral("11222333000181"), QStringLiteral("PADARIA AVILA"));
        const auto r = dados::registro(dados::base(), QStringLiteral("SELECT * FROM tabSacado"));
        QVERIFY(r);
        // Only the columns the bank inclusion writes; ssacaEnd is a single blank, not empty.
        const QVariantMap escritas{{"lcedeSeqCedente", 7},
                                   {"ssacaCodSacado", "BcoSac000000001"},
                                   {"bsacaTpPessoa", 0},
                                   {"ssacaCPFCNPJ", "11222333000181"},
                                   {"ssacaNome", "PADARIA AVILA"},
                                   {"ssacaNomFant", "PADARIA AVILA"},
                                   {"ssacaEnd", " "}};
        // Walks every column of the stored row, so any column absent from escritas must be Null,
        // and a column added to the table is covered without editing the list.
        for (int i = 0; i < r->count(); ++i) {
            const QString coluna = r->fieldName(i);
            if (coluna == QLatin1String("bsacaTpAval")) { // the schema's default
                QCOMPARE(r->value(i).toInt(), 0);
                continue;
            }
            if (escritas.contains(coluna))
                QCOMPARE(r->value(i).toString(), escritas.value(coluna).toString());
            else
                QVERIFY2(r->value(i).isNull(), qPrintable(coluna));
        }
        // The series code is Null after a bank inclusion, so the payer reads as incomplete.
        QVERIFY(sacados::LeSacado(SeqCedente(7), QStringLiteral("BcoSac000000001"))->incompleto);

        // The code is given with a trailing blank; the rename still reaches the row stored under
        // the trimmed code.
        sacados::RenomeiaSacado(SeqCedente(7), QStringLiteral("BcoSac000000001 "), QStringLiteral("PADARIA D'AVILA"));
        const Sacado l = *sacados::LeSacado(SeqCedente(7), QStringLiteral("BcoSac000000001"));
        QCOMPARE(l.nome, QStringLiteral("PADARIA D'AVILA"));
        QCOMPARE(l.nomeFantasia, QStringLiteral("PADARIA D'AVILA"));
        // The rename leaves the CPF/CNPJ and the one-blank address as the inclusion wrote them.
        QCOMPARE(l.cpfCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(l.endereco, QStringLiteral(" "));
    }

    // A group: its code stored without blanks, its name; saved again, the name changes in its one row.
    void grupoGravadoELido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The group code has blanks on both sides; the name, with an apostrophe and an accent, is
        // stored as given.
        sacados::GravaGrupo(SeqCedente(7), {QStringLiteral(" G1 "), QStringLiteral("Clientes d'Ávila")});
        QCOMPARE(
            linhasComoTexto(QStringLiteral("SELECT lcedeSeqCedente, ssacaCodGrupo, sgrsaNome FROM tabGrupoSacado")),
            QStringList{QStringLiteral("7|G1|Clientes d'Ávila")});
        // The table has three columns, and all three are in the SELECT above, so the row text
        // covers the whole table.
        QCOMPARE(colunasDaTabela(QStringLiteral("tabGrupoSacado")).size(), 3); // every column checked
        const auto g = sacados::LeGrupo(SeqCedente(7), QStringLiteral("G1"));
        QVERIFY(g);
        QCOMPARE(g->codigo, QStringLiteral("G1"));
        QCOMPARE(g->nome, QStringLiteral("Clientes d'Ávila"));

        // Saving the same code again leaves one row carrying the new name, not a second row.
        sacados::GravaGrupo(SeqCedente(7), {QStringLiteral("G1"), QStringLiteral("VIP")});
        QCOMPARE(
            linhasComoTexto(QStringLiteral("SELECT lcedeSeqCedente, ssacaCodGrupo, sgrsaNome FROM tabGrupoSacado")),
            QStringList{QStringLiteral("7|G1|VIP")});
        // The same code under cedente 8 is not found: the lookup is keyed by cedente and code
        // together.
        QVERIFY(!sacados::LeGrupo(SeqCedente(8), QStringLiteral("G1")));
    }

    // A guarantor: every column written, its name without the blanks around it;
    // saved again under the same name, the other columns change in its one row.
    void avalistaGravadoELido()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        sacados::Avalista a;
        // The name has blanks around it; the row must hold "MARIA D'ÁVILA".
        a.nome = QStringLiteral(" MARIA D'ÁVILA ");
        a.endereco = QStringLiteral("Rua B, 2");
        a.cidade = QStringLiteral("Olinda");
        a.bairro = QStringLiteral("Carmo");
        a.uf = QStringLiteral("PE");
        a.cep = QStringLiteral("53000000");
        a.fisica = false;
        a.cpfCnpj = QStringLiteral("11222333000181");
        sacados::GravaAvalista(SeqCedente(7), a);
        const QString colunas = QStringLiteral("lcedeSeqCedente, savalNome, savalEndereco, savalCidade, savalBairro, "
                                               "savalUF, savalCEP, bavalTpPessoa, savalCPFCNPJ");
        // The table has nine columns, the same nine listed in colunas.
        QCOMPARE(colunasDaTabela(QStringLiteral("tabAvalista")).size(), 9); // every column checked
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT %1 FROM tabAvalista").arg(colunas)),
                 QStringList{QStringLiteral("7|MARIA D'ÁVILA|Rua B, 2|Olinda|Carmo|PE|53000000|0|11222333000181")});
        // Looked up with two trailing blanks and still found under the trimmed stored name.
        const auto l = sacados::LeAvalista(SeqCedente(7), QStringLiteral("MARIA D'ÁVILA  "));
        QVERIFY(l);
        QCOMPARE(l->nome, QStringLiteral("MARIA D'ÁVILA"));
        QCOMPARE(l->endereco, a.endereco);
        QCOMPARE(l->cidade, a.cidade);
        QCOMPARE(l->bairro, a.bairro);
        QCOMPARE(l->uf, a.uf);
        QCOMPARE(l->cep, a.cep);
        QCOMPARE(l->fisica, false);
        QCOMPARE(l->cpfCnpj, a.cpfCnpj);

        // The same, trimmed name, so the second save changes the one row: bavalTpPessoa becomes 1,
        // and the CPF and address are new.
        a.nome = QStringLiteral("MARIA D'ÁVILA");
        a.fisica = true;
        a.cpfCnpj = QStringLiteral("12345678909");
        a.endereco = QStringLiteral("Rua C, 3");
        sacados::GravaAvalista(SeqCedente(7), a);
        QCOMPARE(linhasComoTexto(QStringLiteral("SELECT %1 FROM tabAvalista").arg(colunas)),
                 QStringList{QStringLiteral("7|MARIA D'ÁVILA|Rua C, 3|Olinda|Carmo|PE|53000000|1|12345678909")});
    }
};

// Runs under a QCoreApplication only; this test opens no window.
QTEST_GUILESS_MAIN(TstColunasSacado)
#include "tst_colunassacado.moc"
