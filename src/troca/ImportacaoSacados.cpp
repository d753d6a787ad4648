/*
 * Imports payer lines from a positional text file as payers of one cedente. ImportaSacados builds
 * one Importacao run. ArquivoSacadosTexto supplies the layout at the clerk's start columns and the
 * number check, which runs on every line in both readings. For each line, the handler cuts the
 * fields with le (DePara substitutions), judges them with JulgaSacado against the cedente's group
 * codes, and writes the payer through one GravacaoSacados. Refusals and updates become "Registro:
 * n" log lines, and ResumoImportacaoSacados words the closing summary.
 */
#include "troca/ImportacaoSacados.h"

#include "comum/Sistema.h"
#include "comum/TabelasConfig.h"
#include "comum/Texto.h"
#include "comum/TextoDigitado.h"
#include "comum/Validacao.h"
#include "troca/Leituras.h"

#include <memory>

namespace praxo::troca {

namespace layouts {
// 295 is the last column read: the final field, Valor, starts at 286 and is 10 long, so it ends at
// 286 + 10 - 1 = 295.
ImportacaoSacado::ImportacaoSacado() : Layout(QStringLiteral("Linha de sacado"), registro::Politica::Texto(295)) {}
} // namespace layouts

const layouts::ImportacaoSacado &LayoutImportacaoSacados() { return registro::Unico<layouts::ImportacaoSacado>(); }

const registro::Formato &FormatoImportacaoSacados()
{
    // Built once, on the first call, from the layout's policy; every later call returns the same
    // object.
    static const registro::Formato f(QStringLiteral("Arquivo de sacados"),
                                     QStringLiteral("Arquivo de Conversão (*.TXT) |*.TXT"),
                                     LayoutImportacaoSacados().politica());
    return f;
}

// Empty `inicios` keeps the base layout; otherwise a shifted copy, or a refusal that leaves
// layout() null.
ArquivoSacadosTexto::ArquivoSacadosTexto(const QList<int> &inicios)
    : m_layout(ComInicios(LayoutImportacaoSacados(), FormatoImportacaoSacados(), inicios))
{
}

CamposSacado ArquivoSacadosTexto::le(const registro::Registro &r, const TabelaDePara &depara) const
{
    const auto &l = LayoutImportacaoSacados();
    // Only the fields passed through `sub` get the DePara substitutions; the numbers, e-mail, day
    // and amount are taken as the file writes them.
    auto sub = [&](const registro::Campo &c) { return depara.aplica(r.valor(c)); };
    CamposSacado c;
    c.codigo = sub(l.CodSacado);
    c.grupo = sub(l.CodGrupo);
    c.tpPessoa = sub(l.TpPessoa);
    c.cpfCnpj = r.valor(l.CpfCnpj); // a number: its punctuation is read as such, not replaced
    c.nome = sub(l.Nome);
    c.fantasia = sub(l.Fantasia);
    c.endereco = sub(l.Endereco);
    c.bairro = sub(l.Bairro);
    c.cidade = sub(l.Cidade);
    c.uf = sub(l.UF);
    c.cep = r.valor(l.Cep);
    c.fone = r.valor(l.Fone);
    c.email = r.valor(l.Email);
    c.serie = sub(l.Serie);
    c.dia = r.valor(l.Dia);
    c.valor = r.valor(l.Valor);
    return c;
}

std::optional<registro::Falha> ArquivoSacadosTexto::confere(const registro::Registro &r) const
{
    const auto &l = LayoutImportacaoSacados();
    struct Numero {
        const registro::Campo &campo;
        int algarismos; // of the bank's field
        Pontuacao pontuacao;
    };
    // Widths are the bank's: 15 digits for CPF/CNPJ, 8 for CEP, 13 for the phone. The first faulty
    // number returns, so a line with two bad numbers names only the earlier one.
    for (const Numero &n : {Numero{l.CpfCnpj, 15, Pontuacao::Documento}, Numero{l.Cep, 8, Pontuacao::Cep},
                            Numero{l.Fone, 13, Pontuacao::Telefone}})
        if (const auto motivo = LeNumeroDoArquivo(r.trecho(n.campo), n.algarismos, n.pontuacao).motivo)
            return registro::Falha{r.numeroLinha(), n.campo.texto(), *motivo + u'.'};
    return std::nullopt;
}

// Checks run in a fixed order and the first failure is the log text, so reordering them changes
// which reason a line with several faults reports.
JulgamentoSacado JulgaSacado(const CamposSacado &c, const QSet<QString> &grupos)
{
    auto recusa = [](const QString &texto) { return JulgamentoSacado{std::nullopt, texto}; };
    // A blank group is accepted; a filled one must match a trimmed code of the cedente.
    if (!EmBranco(c.grupo) && !grupos.contains(c.grupo.trimmed()))
        return recusa(QStringLiteral(" - Grupo não encontado na tabela de grupos: ") + c.grupo);
    if (c.tpPessoa != u"F" && c.tpPessoa != u"J")
        return recusa(QStringLiteral(" - Tipo de pessoa deve ser F ou J : ") + c.tpPessoa);
    // The numbers as the bank receives them: their digits, whatever punctuation the file wrote.
    const QString numero = LeNumeroDoArquivo(c.cpfCnpj, 15, Pontuacao::Documento).valor.trimmed();
    // A number that reads as zero is refused here, before the CPF or CNPJ digit check.
    if (LeituraSimples(numero) == 0)
        return recusa(QStringLiteral(" - CPF/CNPJ inválido : ") + c.cpfCnpj);
    const bool fisica = c.tpPessoa == u"F";
    if (fisica && !ValidaCPF(numero))
        return recusa(QStringLiteral(" - CPF inválido : ") + c.cpfCnpj);
    if (!fisica && !ValidaCNPJ(numero))
        return recusa(QStringLiteral(" - CNPJ inválido : ") + c.cpfCnpj);
    if (EmBranco(c.nome))
        return recusa(QStringLiteral(" - Nome deve ser preenchido."));
    if (EmBranco(c.bairro))
        return recusa(QStringLiteral(" - Bairro deve ser preenchido."));
    if (EmBranco(c.endereco))
        return recusa(QStringLiteral(" - Endereco deve ser preenchido."));
    if (EmBranco(c.cidade))
        return recusa(QStringLiteral(" - Cidade deve ser preenchida."));
    if (EmBranco(c.uf))
        return recusa(QStringLiteral(" - UF deve ser válida."));
    if (EmBranco(c.cep))
        return recusa(QStringLiteral(" - CEP deve ser válido"));

    sacados::Sacado s;
    s.codigo = c.codigo;
    s.grupo = c.grupo;
    s.fisica = fisica;
    s.cpfCnpj = numero;
    s.nome = c.nome;
    // Blank optional fields are stored as fixed fillers: 40 blanks for the fantasy name, two
    // blanks for phone and e-mail.
    s.nomeFantasia = EmBranco(c.fantasia) ? QString(40, u' ') : c.fantasia;
    s.endereco = c.endereco;
    s.bairro = c.bairro;
    s.cidade = c.cidade;
    s.uf = c.uf;
    s.cep = LeNumeroDoArquivo(c.cep, 8, Pontuacao::Cep).valor;
    s.fone = EmBranco(c.fone) ? QStringLiteral("  ") : LeNumeroDoArquivo(c.fone, 13, Pontuacao::Telefone).valor;
    s.email = EmBranco(c.email) ? QStringLiteral("  ") : c.email;
    // Without a guarantor.
    s.nomeAval = QStringLiteral(" ");
    s.avalFisica = true;
    s.cpfCnpjAval = QStringLiteral("00000000000");
    // The series block runs only when the series code reads as nonzero; otherwise value, day and
    // series code are not set here.
    if (LeituraSimples(c.serie) != 0) {
        if (LeituraSimples(c.valor) == 0)
            return recusa(QStringLiteral(" - Valor para série deve ser diferente de 0"));
        const qint64 dia = LeituraSimples(c.dia);
        if (dia < 1 || dia > 31)
            return recusa(QStringLiteral(" - Dia deve estar entre 1 e 31"));
        // The whole field is the amount: digits with a sign the register drops.
        const std::optional<Centavos> valor = LeValorEmCentavos(c.valor);
        if (!valor)
            return recusa(QStringLiteral(" - Valor para série deve ser numérico: ") + c.valor);
        // The amount's sign is dropped, so a negative amount is stored as its magnitude.
        s.valor = valor->absoluto();
        s.dia = int(dia);
        // The series code is clamped to 0..99999.
        s.codSerie = int(qBound(qint64(0), LeituraSimples(c.serie), qint64(99999)));
    }
    return {s, QString()};
}

DesfechoTexto ImportaSacados(SeqCedente seq, const QString &caminho, const QList<int> &inicios,
                             const ProgressoTexto &progresso)
{
    const ArquivoSacadosTexto arquivo(inicios);
    // A refused start column ends the run before DePara or the groups are loaded and before the
    // file is opened.
    if (!arquivo.layout())
        return RecusaInicios(arquivo.recusa());
    const TabelaDePara depara = TabelaDePara::carrega();
    QSet<QString> grupos;
    // Codes are trimmed here as the line's group is at its check, so padding on either side never
    // causes a mismatch.
    for (const sacados::GrupoSacado &g : sacados::Grupos(seq, false))
        grupos.insert(g.codigo.trimmed());
    // One writer serves the whole run. When grava returns true the payer already existed: it is
    // logged as updated and still counts as written.
    sacados::GravacaoSacados gravacao;

    Importacao imp;
    imp.formato = &ArquivoSacadosTexto::formato();
    imp.layout = arquivo.layout();
    imp.caminho = caminho;
    imp.caminhoLog = CaminhoPrograma(kLogImportacaoSacados);
    imp.itens = QStringLiteral("sacados");
    // The lambdas capture locals by reference. That holds because Importa runs and returns before
    // this function does.
    imp.confere = [&arquivo](const registro::Registro &r) { return arquivo.confere(r); };
    imp.trata = [&](const LinhaImportada &linha, QStringList &log) {
        const QString registro = QStringLiteral("Registro: %1").arg(linha.numero);
        const CamposSacado campos = arquivo.le(linha.registro, depara);
        const JulgamentoSacado j = JulgaSacado(campos, grupos);
        if (!j.sacado) {
            log << registro + j.rejeicao;
            return Destino::Rejeitada;
        }
        if (gravacao.grava(seq, *j.sacado))
            log << registro + QStringLiteral(" - Sacado já existe, dados atualizados na base: ") + campos.codigo;
        return Destino::Gravada;
    };
    imp.resumo = &ResumoImportacaoSacados;
    return Importa(imp, progresso);
}

// The three counts are the lines handled, the payers committed and the lines refused.
QString ResumoImportacaoSacados(const ImportacaoTextoFeita &r)
{
    return QStringLiteral("Foram tratados %1 sacados deste arquivo.\n"
                          "Foram incluídos %2 no banco de sacados.\n"
                          "Foram rejeitados %3 registros deste arquivo.\n"
                          "\n"
                          "Verifique o arquivo LogConvSac.TXT para mairores informações.")
        .arg(r.linhas)
        .arg(r.incluidos)
        .arg(r.rejeitados);
}

} // namespace praxo::troca
