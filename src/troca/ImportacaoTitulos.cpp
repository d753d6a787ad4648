#include "troca/ImportacaoTitulos.h"

#include "comum/Sistema.h"
#include "comum/TabelasConfig.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/TabelasCodigo.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RegrasTitulo.h"
#include "troca/Leituras.h"

#include <QDir>
#include <QSet>
#include <memory>

namespace praxo::troca {

namespace layouts {
ImportacaoTitulo::ImportacaoTitulo() : Layout(QStringLiteral("Linha de título"), registro::Politica::Texto(502)) {}
} // namespace layouts

const layouts::ImportacaoTitulo &LayoutImportacaoTitulos() { return registro::Unico<layouts::ImportacaoTitulo>(); }

const registro::Formato &FormatoImportacaoTitulos()
{
    static const registro::Formato f(QStringLiteral("Arquivo de títulos"),
                                     QStringLiteral("Arquivo de Conversão (*.TXT) |*.TXT"),
                                     LayoutImportacaoTitulos().politica());
    return f;
}

QString CaminhoLogImportacaoTitulos(const QDate &hoje)
{
    return CaminhoPrograma(QStringLiteral("Seguranc")) + QStringLiteral("/LogConvTit") +
           hoje.toString(QStringLiteral("ddMM")) + QStringLiteral(".LOG");
}

QString PrefixoLinha(qint64 numero) { return QStringLiteral("Linha %1: ").arg(numero, 2, 10, QLatin1Char('0')); }

namespace {

using titulos::CampoTitulo;
using titulos::DataDigitada;

const QString kTipoInvalido = QStringLiteral(" - Tipo de dado inválido para o campo de destino");

// A refusal: its log line's value and message.
struct Rejeicao {
    QString valor;
    QString mensagem;
};

// The ladder's value readers: a refusal thrown stops the line.
QDate DataDoCampo(const QString &ddmmaaaa)
{
    if (auto d = registro::DataDDMMAAAA(ddmmaaaa))
        return *d;
    throw Rejeicao{ddmmaaaa, kTipoInvalido};
}

Centavos ValorDoCampo(const QString &campo)
{
    if (auto v = LeValorEmCentavos(campo))
        return *v;
    throw Rejeicao{campo, kTipoInvalido};
}

// A date of the title: a date, after the oldest one the system accepts.
bool DataAceita(const QDate &d, const QDate &hoje, const QString &mensagem)
{
    return titulos::RegraData(DataDigitada::de(d), hoje, 0, mensagem, CampoTitulo::Nenhum).segue();
}

titulos::Titulo Julga(const registro::Registro &r, int seq, const ConsultasTitulo &q, const TabelaDePara &depara)
{
    const auto &l = LayoutImportacaoTitulos();
    auto v = [&](const registro::Campo &c) { return r.valor(c); };
    auto recusa = [](const QString &valor, const QString &mensagem) { throw Rejeicao{valor, mensagem}; };

    // 1, 2: the payer exists; the seu número is new.
    const QString codSacado = v(l.CodSacado);
    if (!q.sacadoExiste(codSacado.trimmed()))
        recusa(codSacado, QStringLiteral(" - Sacado não existe na base de dados "));
    const QString numDoc = v(l.NumDoc);
    if (EmBranco(numDoc))
        recusa(numDoc, QStringLiteral(" - Número Documento (Seu Número) deve ser preenchido"));
    if (q.seuNumeroExiste(numDoc.trimmed()))
        recusa(numDoc, QStringLiteral(" - Número Documento (Seu Número) já existe na base de dados"));

    // 3: due date.
    const QString vctoCampo = v(l.DtVcto);
    const auto vcto = registro::DataDDMMAAAA(vctoCampo);
    const QString msgVcto = QStringLiteral(" - Data de Vencimento não é uma Data válida");
    if (!vcto)
        recusa(DataComBarras(vctoCampo), msgVcto);
    if (!DataAceita(*vcto, q.hoje, msgVcto))
        recusa(FormataData(*vcto), msgVcto);
    if (vcto->year() < 1980)
        recusa(FormataData(*vcto), QStringLiteral(" - Data de Vencimento deve ser maior que 1980"));

    // 4: document date.
    const QString docCampo = v(l.DtDoc);
    const auto doc = registro::DataDDMMAAAA(docCampo);
    const QString msgDoc = QStringLiteral(" - Data do Documento não é uma data válida");
    if (!doc)
        recusa(DataComBarras(docCampo), msgDoc);
    if (!DataAceita(*doc, q.hoje, msgDoc))
        recusa(FormataData(*doc), msgDoc);
    if (*doc > q.hoje)
        recusa(FormataData(*doc), QStringLiteral(" - Data do Documento deve ser menor ou igual a data do Sistema"));

    // 5, 6: species and aceite.
    const QString especie = v(l.Especie);
    if (!q.especieExiste(especie))
        recusa(especie, QStringLiteral(" - Espécie do Documento não existe na tabela de Espécies"));
    const QString aceite = v(l.Aceite);
    if (aceite != u"S" && aceite != u"N")
        recusa(aceite, QStringLiteral(" - Aceite deve ser 'S'(sim) ou 'N'(não)"));

    // 7: processing date, today when blank.
    const QString procCampo = v(l.DtProc);
    const QString msgProc = QStringLiteral(" - Data de Processamento não é uma data válida");
    std::optional<QDate> proc = EmBranco(procCampo) ? std::optional<QDate>(q.hoje) : registro::DataDDMMAAAA(procCampo);
    if (!proc)
        recusa(DataComBarras(procCampo), msgProc);
    if (!DataAceita(*proc, q.hoje, msgProc))
        recusa(FormataData(*proc), msgProc);
    if (*proc > *doc)
        recusa(FormataData(*proc),
               QStringLiteral(" - Data de Processamento deve ser menor ou igual a Data do Documento"));

    // 8: nosso número, "0" when none.
    const QString nossoCampo = v(l.NossoNum);
    QString nosso = QStringLiteral("0");
    if (!EmBranco(nossoCampo) && LeituraSimples(nossoCampo) != 0) {
        const std::optional<QString> armazenado = titulos::NossoNumeroAConsultar(nossoCampo);
        if (!armazenado || armazenado->isEmpty())
            recusa(nossoCampo, kTipoInvalido);
        if (q.nossoNumeroEmUso(*armazenado))
            recusa(nossoCampo, QStringLiteral(" - Nosso número já se encontra na tabela para este cedente."));
        nosso = *armazenado;
    }

    // 9: delivery against the printed flag.
    const QString entregaCampo = v(l.TpFEnt);
    if (!SoAlgarismos(entregaCampo))
        recusa(entregaCampo, kTipoInvalido);
    const int entrega = entregaCampo.toInt();
    const QString impresso = v(l.FlagImp).trimmed().toUpper();
    if (impresso == u"S" && (entrega < 1 || entrega > 3))
        recusa(QString::number(entrega), QStringLiteral(" - Forma de Entrega deve ser 1, 2 ou 3"));
    if (impresso == u"N" && entrega != 0)
        recusa(QString::number(entrega), QStringLiteral(" - Forma de Entrega deve ser 0."));

    // 10, 11: title value and carteira.
    const QString valorCampo = v(l.ValDoc);
    if (LeituraSimples(valorCampo) < 0)
        recusa(valorCampo, QStringLiteral(" - Campo deve ser maior ou igual a ZERO"));
    const Centavos valor = ValorDoCampo(valorCampo);
    const QString cartCampo = v(l.Cart);
    const qint64 carteira = LeituraSimples(cartCampo);
    if (carteira != 1 && carteira != 2)
        recusa(cartCampo, QStringLiteral(" - Tipo de carteira deve ser 1 ou 2"));

    // 12, 13: first discount and its date.
    const QString desc1Campo = v(l.ValDesc);
    if (valor.positivo() && LeituraSimples(desc1Campo) < 0)
        recusa(desc1Campo, QStringLiteral(" - Valor de Desconto deve ser maior ou igual a ZERO"));
    const Centavos desc1 = ValorDoCampo(desc1Campo);
    if (valor.positivo() && desc1 > valor)
        recusa(desc1Campo, QStringLiteral(" - Valor de Desconto não pode ser superior ao valor do Título"));
    const QDate dtDesc1 = DataDoCampo(v(l.DtDesc));
    const QString msgDesc1 = QStringLiteral(" - Data de Desconto 1 não é uma data válida");
    if (!DataAceita(dtDesc1, q.hoje, msgDesc1))
        recusa(FormataData(dtDesc1), msgDesc1);
    if (dtDesc1 > *vcto)
        recusa(FormataData(dtDesc1),
               QStringLiteral(" - Data de Desconto 1 deve ser menor ou igual a Data de Vencimento"));

    // 14: the second and third discounts, only after a first one.
    std::array<Centavos, 3> descontos{desc1, Centavos(), Centavos()};
    std::array<QDate, 3> datas{dtDesc1, QDate(), QDate()};
    if (valor.positivo() && desc1.positivo()) {
        const QString desc2Campo = v(l.ValDesc2), desc3Campo = v(l.ValDesc3);
        descontos[1] = ValorDoCampo(desc2Campo);
        descontos[2] = ValorDoCampo(desc3Campo);
        if (!descontos[1].zero() && descontos[1] >= descontos[0])
            recusa(desc2Campo, QStringLiteral(" - Valor de Desconto 2 deve ser menor que o desconto 1"));
        if (!descontos[2].zero() && descontos[2] >= descontos[1])
            recusa(desc3Campo, QStringLiteral(" - Valor de Desconto 3 deve ser menor que o desconto 2"));
        const std::array<QString, 3> campos{QString(), v(l.DtDesc2), v(l.DtDesc3)};
        for (size_t i = 1; i < 3; ++i) {
            if (!descontos[i].positivo())
                continue;
            datas[i] = DataDoCampo(campos[i]);
            if (datas[i] <= datas[i - 1])
                recusa(DataComBarras(campos[i]), QStringLiteral(" - Data de Desconto %1 deve ser maior que a Data de "
                                                                "Desconto %2")
                                                     .arg(i + 1)
                                                     .arg(i));
        }
    }

    // 15, 16: fine and its date.
    const QString multaCampo = v(l.ValMulta);
    if (LeituraSimples(multaCampo) < 0)
        recusa(multaCampo, QStringLiteral(" - Valor de multa deve ser maior ou igual a ZERO"));
    const Centavos multa = ValorDoCampo(multaCampo);
    if (multa > valor)
        recusa(multaCampo, QStringLiteral(" - Valor de multa não pode ser superior ao valor do Título"));
    const QDate dtMulta = DataDoCampo(v(l.DtMulta));
    const QString msgMulta = QStringLiteral(" - Data de Multa não é uma data válida");
    if (!DataAceita(dtMulta, q.hoje, msgMulta))
        recusa(FormataData(dtMulta), msgMulta);
    if (dtMulta < *vcto)
        recusa(FormataData(dtMulta),
               QStringLiteral(" - Data de Multa deve ser Igual ou Superior a Data de Vencimento"));

    // 17, 18: interest and abatement, below the title value.
    const QString jurosCampo = v(l.ValJuros), abatCampo = v(l.ValAbat);
    if (valor.positivo() && LeituraSimples(jurosCampo) < 0)
        recusa(jurosCampo, QStringLiteral(" - Valor dos Juros deve ser maior ou igual a ZERO"));
    const Centavos juros = ValorDoCampo(jurosCampo);
    if (valor.positivo() && juros >= valor)
        recusa(jurosCampo, QStringLiteral(" - Valor dos Juros deve ser inferior ao valor do Título"));
    if (valor.positivo() && LeituraSimples(abatCampo) < 0)
        recusa(abatCampo, QStringLiteral(" - Valor do Abatimento deve ser maior ou igual a ZERO"));
    const Centavos abatimento = ValorDoCampo(abatCampo);
    if (valor.positivo() && abatimento >= valor)
        recusa(abatCampo, QStringLiteral(" - Valor do Abatimento deve ser inferior ao valor do Título"));

    // 19: days of the devolução.
    const qint64 dias = LeituraSimples(v(l.PzProtDev));
    if (dias < 2 || dias > 90)
        recusa(QString::number(dias), QStringLiteral(" - Prazo para Devolução deve ser valor entre 2 e 90 "));

    // 20, 21: messages and guarantor.
    titulos::FichaTitulo f;
    f.mensRec = {depara.aplica(v(l.MensRec1)), depara.aplica(v(l.MensRec2)), depara.aplica(v(l.MensRec3)),
                 depara.aplica(v(l.MensRec4))};
    f.mensFicha = {depara.aplica(v(l.FicComp1)), depara.aplica(v(l.FicComp2))};
    f.avalista = depara.aplica(v(l.NomeAval));
    std::optional<std::pair<bool, QString>> avalista;
    if (!EmBranco(f.avalista)) {
        const QString tpAval = v(l.TpAval);
        const QString tp = tpAval.toUpper();
        if (tp != u"F" && tp != u"J")
            recusa(tpAval, QStringLiteral(" - Tipo de Inscrição do avalista deve ser 'F' ou 'f' e 'J' ou 'j'"));
        const QString cpfCampo = v(l.CPFCNPJAval).trimmed();
        QString numero = QStringLiteral("00000000000000");
        if (!cpfCampo.isEmpty()) {
            if (tp == u"F") {
                // An 11-digit CPF, also when the column is zero-filled to 14.
                numero = cpfCampo.size() > 11 && SoZeros(cpfCampo.left(cpfCampo.size() - 11)) ? cpfCampo.right(11)
                                                                                              : cpfCampo;
                if (!ValidaCPF(numero))
                    recusa(numero, QStringLiteral(" - Dígito do CPF do Avalista"));
            } else {
                numero = cpfCampo.rightJustified(14, u'0');
                if (!ValidaCNPJ(numero))
                    recusa(numero, QStringLiteral(" - Dígito do CNPJ do Avalista"));
            }
        }
        avalista = std::make_pair(tp == u"F", numero);
    }

    // 22, 23: single or carnê, printed.
    const QString bloqCampo = v(l.TpBloq);
    const QString bloq = bloqCampo.trimmed().toUpper();
    if (bloq != u"U" && bloq != u"C")
        recusa(bloqCampo, QStringLiteral(" - Tipo de bloqueto deve conter 'U'(bloqueto único) ou  'C'(carnê)"));
    const qint64 parcelas = qMax<qint64>(0, LeituraSimples(v(l.TotParc)));
    if (bloq == u"C" && (parcelas < 2 || parcelas > 999))
        recusa(bloqCampo, QStringLiteral(" - Tipo de bloqueto 'C'(carnê) deve ser entre 2 e 999"));
    if (impresso != u"S" && impresso != u"N")
        recusa(v(l.FlagImp), QStringLiteral(" - Informação se Título impresso deve ser 'S' ou 'N'"));

    f.modo = bloq == u"C" ? titulos::ModoEntrada::Carne : titulos::ModoEntrada::Individual;
    f.numDoc = numDoc.trimmed();
    f.nossoNumero = nosso;
    f.dataDoc = DataDigitada::de(*doc);
    f.dataProc = DataDigitada::de(*proc);
    f.vencimento = DataDigitada::de(*vcto);
    f.especie = especie;
    f.aceite = aceite == u"S";
    f.modalidade = carteira == 1 ? titulos::Modalidade::SemRegistro : titulos::Modalidade::Registrada;
    f.entrega = entrega;
    f.dias = dias;
    f.modelo = 2;
    f.valorDoc = valor;
    for (size_t i = 0; i < 3; ++i) {
        f.valorDesc[i] = descontos[i];
        f.dataDesc[i] = DataDigitada::de(datas[i]);
    }
    f.valorMulta = multa;
    f.dataMulta = DataDigitada::de(dtMulta);
    f.juros = juros;
    f.abatimento = abatimento;
    f.nParc = int(parcelas);

    titulos::Titulo t = titulos::MontaTitulo(f, seq, codSacado.trimmed(), f.numDoc, avalista);
    // A title marked as printed is printed and open at once: no remittance collects it.
    t.flagImp = impresso == u"S";
    t.flagRet = t.flagImp;
    t.flagRem = false;
    t.numRem = QStringLiteral("000000");
    return t;
}

} // namespace

JulgamentoTitulo JulgaTitulo(const registro::Registro &linha, bool emBranco, int seq, const ConsultasTitulo &consultas,
                             const TabelaDePara &depara)
{
    if (emBranco)
        return {std::nullopt, QString(), QStringLiteral(" - Linha em branco")};
    try {
        return {Julga(linha, seq, consultas, depara), QString(), QString()};
    } catch (const Rejeicao &r) {
        return {std::nullopt, r.valor, r.mensagem};
    }
}

ResultadoImportacaoTexto ImportaTitulos(int seq, const QString &caminho, const QList<int> &inicios,
                                        const ProgressoTexto &progresso)
{
    const LayoutDaImportacao layout = ComInicios(LayoutImportacaoTitulos(), FormatoImportacaoTitulos(), inicios);
    if (!layout.layout) {
        ResultadoImportacaoTexto r;
        r.recusa = layout.recusa;
        return r;
    }
    const TabelaDePara depara = TabelaDePara::carrega();
    QSet<QString> especies;
    for (const dados::Codigo &e : dados::Especies())
        especies.insert(e.codigo);
    sacados::LeituraSacados leitura;
    titulos::RepositorioTitulos repositorio;
    ConsultasTitulo consultas;
    consultas.hoje = Hoje();
    // The cedente's payers, read once; a payer added meanwhile by another
    // workstation is looked up in the base.
    QSet<QString> sacadosDoCedente;
    for (const sacados::LinhaSacado &s : sacados::ConsultaSacados(seq, {}))
        sacadosDoCedente.insert(s.codigo.trimmed());
    consultas.sacadoExiste = [&](const QString &codigo) {
        return sacadosDoCedente.contains(codigo) || leitura.le(seq, codigo).has_value();
    };
    consultas.seuNumeroExiste = [&](const QString &numero) { return repositorio.existe(seq, numero); };
    consultas.especieExiste = [&](const QString &especie) { return especies.contains(especie); };
    consultas.nossoNumeroEmUso = [&](const QString &nosso) { return repositorio.nossoNumeroEmUso(seq, nosso); };

    QDir().mkpath(CaminhoPrograma(QStringLiteral("Seguranc")));
    Importacao imp;
    imp.formato = &FormatoImportacaoTitulos();
    imp.layout = layout.layout;
    imp.caminho = caminho;
    imp.caminhoLog = CaminhoLogImportacaoTitulos(consultas.hoje);
    imp.itens = QStringLiteral("títulos");
    imp.trata = [&](const LinhaImportada &linha, QStringList &log) {
        const JulgamentoTitulo j = JulgaTitulo(linha.registro, linha.emBranco, seq, consultas, depara);
        if (!j.titulo) {
            log << PrefixoLinha(linha.numero) + j.valor + j.mensagem;
            return Destino::Rejeitada;
        }
        repositorio.insere(*j.titulo, titulos::Colunas::Todas);
        return Destino::Gravada;
    };
    return Importa(imp, progresso);
}

QString ResumoImportacaoTitulos(const ResultadoImportacaoTexto &r, const QString &caminhoLog)
{
    return QStringLiteral("     Conversão de arquivo de títulos finalizada com sucesso.    \n"
                          "=================================================\n"
                          "             Foram incluídos %1 títulos no sistema\n"
                          "             Foram rejeitados %2 títulos\n"
                          "\n"
                          "   Verifique o arquivo %3 para detalhamento")
        .arg(r.incluidos)
        .arg(r.rejeitados)
        .arg(QDir::toNativeSeparators(caminhoLog));
}

} // namespace praxo::troca
