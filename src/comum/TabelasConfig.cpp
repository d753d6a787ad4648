/*
 * Reads the clerk's small text tables from the program folder, writing their default lines first
 * when a file is missing. TabelaDePara turns the DePara lines into ordered substitutions, and
 * aplica runs them over a text. DescricaoCanal and DescricaoForma look a two-character code up in
 * the channel and form files. NomesCanalForma remembers each name it finds and collects each
 * distinct read error. CamposDelimitados splits a file's text into comma-separated fields, and the
 * code lookup uses it.
 */
#include "comum/TabelasConfig.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>

namespace praxo::inline comum {

namespace {

constexpr double kArgumentoInvalidoDePara = 5; // invalid procedure call or argument

// Writes a table's default lines; throws Erro when the file cannot be written.
void gravaPadrao(const QString &caminho, const QStringList &linhas)
{
    if (QString falha; !comum::gravaLinhas(caminho, linhas, &falha))
        throw Erro(comum::GravacaoArquivo, falha);
}

QStringList leArquivo(const QString &caminho)
{
    QStringList linhas;
    if (!comum::leLinhas(caminho, linhas))
        throw Erro(comum::PermissaoNegada, QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    return linhas;
}

// Errors are returned inside the result, not thrown. A code that no field starts with gives an
// empty name and no error.
NomeDeCodigo descricao(const QString &arquivo, const QStringList &padrao, const QString &codigo)
{
    try {
        const QString caminho = CaminhoPrograma(arquivo);
        if (!QFileInfo::exists(caminho))
            gravaPadrao(caminho, padrao);
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(comum::PermissaoNegada, QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
        const QStringList entradas = CamposDelimitados(comum::decodifica(f.readAll()));
        for (const QString &entrada : entradas)
            if (entrada.left(2) == codigo)
                return {entrada.mid(3, 50), std::nullopt};
        return {};
    } catch (const Erro &e) {
        return {QString(), e};
    }
}

} // namespace

QStringList LinhasPadraoDePara()
{
    QStringList linhas = {
        QStringLiteral("á;a"), QStringLiteral("Á;A"), QStringLiteral("à;a"), QStringLiteral("À;A"),
        QStringLiteral("ã;a"), QStringLiteral("Ã;A"), QStringLiteral("â;a"), QStringLiteral("Â;A"),
        QStringLiteral("ä;a"), QStringLiteral("Ä;A"), QStringLiteral("ª;a"), QStringLiteral("ê;e"),
        QStringLiteral("Ê;E"), QStringLiteral("è;e"), QStringLiteral("È;E"), QStringLiteral("é;e"),
        QStringLiteral("É;E"), QStringLiteral("ë;e"), QStringLiteral("Ë;E"), QStringLiteral("ì;i"),
        QStringLiteral("Ì;I"), QStringLiteral("í;i"), QStringLiteral("Í;I"), QStringLiteral("ï;i"),
        QStringLiteral("Ï;I"), QStringLiteral("ö;o"), QStringLiteral("Ö;O"), QStringLiteral("õ;o"),
        QStringLiteral("Õ;O"), QStringLiteral("ô;o"), QStringLiteral("Ô;O"), QStringLiteral("ò;o"),
        QStringLiteral("Ò;O"), QStringLiteral("ó;o"), QStringLiteral("Ó;O"), QStringLiteral("º;o"),
        QStringLiteral("Ü;U"), QStringLiteral("ü;u"), QStringLiteral("Ù;U"), QStringLiteral("ù;u"),
        QStringLiteral("ú;u"), QStringLiteral("Ú;U"), QStringLiteral("ç;c"), QStringLiteral("Ç;C"),
    };
    // Signs that become one blank each.
    const QString sinais = QStringLiteral("³²§£¢>=<+\"'´¨~}{`_^]\\[?;:/)&%$#!-*(@,.¹¬°");
    // Each sign gets its own line, "c; ", so it is replaced by one blank.
    for (QChar c : sinais)
        linhas << QString(c) + QStringLiteral("; ");
    return linhas;
}

QStringList LinhasPadraoCanal()
{
    return {QStringLiteral("02-Lotéricos"),        QStringLiteral("03-TALVO"),
            QStringLiteral("04-Comp. Eletrônica"), QStringLiteral("05-Comp.Convencional"),
            QStringLiteral("06-Outros Canais"),    QStringLiteral("07-Corr. Bancários"),
            QStringLiteral("08-Em Cartório")};
}

QStringList LinhasPadraoForma() { return {QStringLiteral("01-Dinheiro"), QStringLiteral("02-Cheque")}; }

TabelaDePara TabelaDePara::deLinhas(const QStringList &linhas)
{
    TabelaDePara tabela;
    // Empty lines are skipped but still counted, so the error names the line's real place in the
    // file.
    int numero = 0;
    for (const QString &linha : linhas) {
        ++numero;
        if (linha.isEmpty())
            continue;
        // The search starts at index 1, so the first character may be ';' itself. For ";; " the
        // separator is at 1, giving from ";" to " ".
        const qsizetype separador = linha.indexOf(u';', 1);
        if (separador < 0)
            throw Erro(kArgumentoInvalidoDePara,
                       QStringLiteral("A linha %1 do arquivo %2 não tem \";\" após o primeiro caractere: \"%3\".")
                           .arg(numero)
                           .arg(kArquivoDePara, linha));
        tabela.m_entradas.append({linha.left(separador), linha.mid(separador + 1)});
    }
    if (tabela.m_entradas.isEmpty())
        throw Erro(kArgumentoInvalidoDePara,
                   QStringLiteral("O arquivo %1 não contém nenhuma substituição.").arg(kArquivoDePara));
    // One flag for every UTF-16 code unit, set for the first character of each entry's "from"
    // text. aplica uses these flags to skip characters that start no substitution.
    tabela.m_primeiros.assign(0x10000, false);
    for (const auto &entrada : std::as_const(tabela.m_entradas))
        tabela.m_primeiros[entrada.first.at(0).unicode()] = true;
    return tabela;
}

TabelaDePara TabelaDePara::carrega()
{
    const QString caminho = CaminhoPrograma(kArquivoDePara);
    if (!QFileInfo::exists(caminho)) {
        gravaPadrao(caminho, LinhasPadraoDePara());
        // A newly written default file is left readable by everyone and writable by no one.
        QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
    }
    // The file is read and parsed again on every call. Read or parse failures throw Erro.
    return deLinhas(leArquivo(caminho));
}

QString TabelaDePara::aplica(const QString &texto) const
{
    // Most texts hold nothing the table replaces: they come back as they are.
    if (m_primeiros.empty())
        return texto;
    // The characters of the text that begin some substitution: an entry can
    // apply only when its first character is among them (a replacement brings
    // the characters it writes), so the text is not searched once per entry.
    QVarLengthArray<char16_t, 16> presentes;
    // Records each distinct character of `t` that starts some entry.
    const auto anota = [&](QStringView t) {
        for (QChar c : t)
            if (m_primeiros[c.unicode()] && !std::count(presentes.cbegin(), presentes.cend(), c.unicode()))
                presentes.append(c.unicode());
    };
    anota(texto);
    if (presentes.isEmpty())
        return texto;
    QString resultado = texto;
    // Entries run in file order. Characters brought in by a replacement are noted, so later
    // entries can still act on them, but earlier entries are not run again.
    for (const auto &[de, para] : m_entradas)
        if (std::count(presentes.cbegin(), presentes.cend(), de.at(0).unicode())) {
            resultado.replace(de, para, Qt::CaseSensitive);
            anota(para);
        }
    return resultado;
}

// Loads DePara from disk on every call, and throws when the table cannot be read or parsed.
QString TrataCaracteres(const QString &texto) { return TabelaDePara::carrega().aplica(texto); }

NomeDeCodigo DescricaoCanal(const QString &codigo) { return descricao(kArquivoCanal, LinhasPadraoCanal(), codigo); }

NomeDeCodigo DescricaoForma(const QString &codigo) { return descricao(kArquivoForma, LinhasPadraoForma(), codigo); }

QString NomesCanalForma::busca(QHash<QString, QString> &cache, const QString &codigo,
                               NomeDeCodigo (*le)(const QString &))
{
    auto it = cache.constFind(codigo);
    if (it != cache.cend())
        return *it;
    NomeDeCodigo lido = le(codigo);
    // Errors are compared by number and description, so the same failure from many codes is kept
    // once.
    if (lido.erro && std::none_of(m_erros.cbegin(), m_erros.cend(), [&](const Erro &e) {
            return e.numero() == lido.erro->numero() && e.descricao() == lido.erro->descricao();
        }))
        m_erros.append(*lido.erro);
    // The name is cached even when it is empty after an error, so each code is read at most once
    // per cache.
    return *cache.insert(codigo, lido.nome);
}

QStringList CamposDelimitados(const QString &texto)
{
    QStringList campos;
    // Removing '\r' makes CRLF files split the same way as LF files.
    const QStringList linhas = QString(texto).remove(u'\r').split(u'\n');
    for (const QString &linha : linhas) {
        qsizetype i = 0;
        const qsizetype n = linha.size();
        // An empty line gives no field, and a trailing comma adds none. An empty field between two
        // commas is kept.
        while (i < n) {
            while (i < n && (linha.at(i) == u' ' || linha.at(i) == u'\t'))
                ++i;
            QString campo;
            // A quoted field is taken verbatim up to the next quote, commas included. For `"a,b"
            // x, c` the fields are "a,b" and "c". An unclosed quote takes the rest of the line.
            if (i < n && linha.at(i) == u'"') {
                const qsizetype fim = linha.indexOf(u'"', i + 1);
                campo = fim < 0 ? linha.mid(i + 1) : linha.mid(i + 1, fim - i - 1);
                i = fim < 0 ? n : fim + 1;
                // Anything between the closing quote and the comma is dropped.
                const qsizetype virgula = linha.indexOf(u',', i);
                i = virgula < 0 ? n : virgula + 1;
            } else {
                const qsizetype virgula = linha.indexOf(u',', i);
                // An unquoted field is trimmed of blanks on both sides.
                campo = (virgula < 0 ? linha.mid(i) : linha.mid(i, virgula - i)).trimmed();
                i = virgula < 0 ? n : virgula + 1;
            }
            campos << campo;
        }
    }
    return campos;
}

} // namespace praxo::inline comum
