/*
 * Imports a bank file of fixed-width 240-character cedente records into tabCedente and
 * tabParCedente. The Carrega methods copy columns of one record into member fields, and each
 * Valida method loads its record first and then checks those fields, so the members always hold
 * the record read last. Importa first validates the file header and checks its date against the
 * date of the last import. A check pass then walks lot-header, segment W and lot-trailer groups up
 * to the file trailer and compares the trailer's counts. After the centralizer question, a write
 * pass reloads each group by its remembered line and calls Grava inside one transaction.
 */
#include "cedentes/clsCedente.h"

#include "cedentes/ArquivoCedente.h"
#include "cedentes/CadCedente.h"
#include "shared/Texto.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/MsgBox.h"
#include "shared/Validacao.h"

#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QStringList>

namespace praxo {

using cedentes::Campo;
using cedentes::Coluna;

namespace {

// Settings key under which the DDMMYYYY date of the last imported file is kept.
const QString kSecaoChave = QStringLiteral("ArquivoCedente/DataArquivo");
// Returned when nothing was ever imported; any real file date compares later than it.
const QString kDataInicial = QStringLiteral("01011900");
const QString kNaoEfetuada = QStringLiteral("Importação não efetuada.");

// A field of a record and the property it goes to.
struct CampoRegistro {
    // Pointer to a QString member, so one loop can fill any record's fields from a table.
    QString clsCedente::*propriedade;
    // Start and width in the record as Campo reads them: {19, 14} ends where {33, 6} begins.
    Coluna coluna;
};

// DDMMYYYY through the numeric mask 00/00/0000.
QString DataMascarada(const QString &ddmmyyyy)
{
    // Goes through a number and pads back to 8 digits, so a lost leading zero comes back:
    // "05032024" gives 5032024, then "05032024", then "05/03/2024". With more than 8 digits, the
    // extra ones go to the day part.
    const QString s = QString::number(ValorNumerico(ddmmyyyy)).rightJustified(8, u'0');
    return s.left(s.size() - 6) + u'/' + s.mid(s.size() - 6, 2) + u'/' + s.right(4);
}

// YYYYMMDD of a DDMMYYYY text, for comparing two dates as text.
QString AnoMesDia(const QString &ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }

// DDMMYYYY laid out as the date fields type it.
QString DataDigitada(const QString &ddmmyyyy)
{
    // Unlike DataMascarada, it slices the text as it stands: "05032024" becomes "05/03/2024".
    return ddmmyyyy.left(2) + u'/' + ddmmyyyy.mid(2, 2) + u'/' + ddmmyyyy.mid(4, 4);
}

// A field of only spaces counts as blank, which is how fixed-width records leave a field empty.
bool EmBranco(const QString &texto) { return texto.trimmed().isEmpty(); }

// Person type and number of a header: "" or the message of the rule that fails.
QString ValidaInscricao(const QString &tipo, const QString &numero, const QString &campoTipo,
                        const QString &campoNumero)
{
    // Only "1" (CPF) and "2" (CNPJ) are accepted. Any other type stops here, before the number is
    // looked at.
    if (tipo != u"1" && tipo != u"2")
        return QStringLiteral("Campo %1 (%2) não é um tipo válido").arg(campoTipo, tipo);
    // A CPF stands in the first 11 columns of its 14-column field.
    if (tipo == u"1" && !ValidaCPF(numero.left(11)))
        return QStringLiteral("Campo %1 (%2) não é um CPF válido").arg(campoNumero, numero);
    // A CNPJ is checked on the whole 14-column field.
    if (tipo == u"2" && !ValidaCNPJ(numero))
        return QStringLiteral("Campo %1 (%2) não é um CNPJ válido").arg(campoNumero, numero);
    // An empty string means both rules passed, matching the convention of the Valida methods.
    return {};
}

} // namespace

// ---------------------------------------------------------------------------- registry

QString clsCedente::DtUltimoArquivo() const
{
    // The organisation and application names are the same title, so the value is kept per user
    // under that one key.
    QSettings s(kTituloAplicacao, kTituloAplicacao);
    // Falls back to kDataInicial when the key is absent.
    return s.value(kSecaoChave, kDataInicial).toString();
}

void clsCedente::setDtUltimoArquivo(const QString &data)
{
    QSettings s(kTituloAplicacao, kTituloAplicacao);
    s.setValue(kSecaoChave, data);
    // Flushes at once, so the date is on disk as soon as the import that wrote it ends.
    s.sync();
}

// ---------------------------------------------------------------------------- fields

void clsCedente::CarregaHeader(const QString &registro)
{
    // Static table, built on first use. The lot header below uses the same kinds of fields one
    // column further on (19 here, 20 there).
    static const CampoRegistro campos[] = {
        {&clsCedente::m_HRegistro, {8, 1}},       {&clsCedente::m_HTipoInscricao, {18, 1}},
        {&clsCedente::m_HNumInscricao, {19, 14}}, {&clsCedente::m_HCodigo, {33, 6}},
        {&clsCedente::m_HAgencia, {54, 5}},       {&clsCedente::m_HNome, {73, 30}},
        {&clsCedente::m_HDataGravacao, {144, 8}},
    };
    // Each entry writes its column slice into the member it names.
    for (const CampoRegistro &c : campos)
        this->*c.propriedade = Campo(registro, c.coluna);
}

// Writes the lot fields, including m_Registro, which segment W, lot trailer and file trailer also
// overwrite.
void clsCedente::CarregaHLote(const QString &registro)
{
    static const CampoRegistro campos[] = {
        {&clsCedente::m_Registro, {8, 1}},      {&clsCedente::m_TipoInscricao, {18, 1}},
        {&clsCedente::m_NumInscricao, {20, 14}}, {&clsCedente::m_codigo, {34, 6}},
        {&clsCedente::m_Agencia, {55, 5}},      {&clsCedente::m_Nome, {74, 30}},
        {&clsCedente::m_NomeFantasia, {104, 40}}, {&clsCedente::m_DataGravacao, {192, 8}},
    };
    for (const CampoRegistro &c : campos)
        this->*c.propriedade = Campo(registro, c.coluna);
}

void clsCedente::CarregaSegW(const QString &registro)
{
    static const CampoRegistro campos[] = {
        {&clsCedente::m_Registro, {8, 1}},       {&clsCedente::m_Email, {20, 40}},
        {&clsCedente::m_Telefone, {60, 12}},     {&clsCedente::m_Centralizador, {72, 3}},
        {&clsCedente::m_Endereco, {75, 40}},     {&clsCedente::m_Bairro, {115, 15}},
        {&clsCedente::m_Cidade, {130, 15}},      {&clsCedente::m_UF, {145, 2}},
        {&clsCedente::m_CEP, {147, 8}},          {&clsCedente::m_Ambiente, {155, 1}},
        {&clsCedente::m_Remessa, {156, 6}},      {&clsCedente::m_Retorno, {162, 6}},
        {&clsCedente::m_Moeda, {168, 2}},
    };
    for (const CampoRegistro &c : campos)
        this->*c.propriedade = Campo(registro, c.coluna);
}

// Only the record type is read; a lot trailer has nothing else the import uses.
void clsCedente::CarregaTLote(const QString &registro) { m_Registro = Campo(registro, {8, 1}); }

void clsCedente::CarregaTrailler(const QString &registro)
{
    // Overwrites the record type left by the lot records, which is what lets Importa test whether
    // a line is a file trailer.
    m_Registro = Campo(registro, {8, 1});
    m_TQtdLotes = Campo(registro, {18, 6});
    m_TQtdRegistros = Campo(registro, {24, 6});
}

// ---------------------------------------------------------------------------- field checks

bool clsCedente::ValidaNumerico(const QString &texto)
{
    // Blank fails, so an empty or space-filled field is never numeric.
    if (EmBranco(texto))
        return false;
    // Only ASCII digits pass. A padding space anywhere in the field fails it.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The first four characters are the PV and the fifth its check digit.
bool clsCedente::ValidaPV(const QString &pv)
{
    // A line shorter than five characters is treated as having check digit 0.
    const QChar quinto = pv.size() >= 5 ? pv.at(4) : QChar(u'0');
    // A non-digit in the fifth place is also taken as 0.
    const int digito = (quinto >= u'0' && quinto <= u'9') ? quinto.unicode() - u'0' : 0;
    // A PV for which CalculaModulo11 gives no value is compared as 0.
    return CalculaModulo11(pv.left(4)).value_or(0) == digito;
}

bool clsCedente::ValidaUF(const QString &uf)
{
    // Exact match on the two characters as read, so lowercase or padded values fail.
    return db::existe(db::banco(), QStringLiteral("SELECT 1 FROM tabUF WHERE sufUFSigla = ?"), {uf});
}

bool clsCedente::ValidaCEPUF(const QString &uf, const QString &cep)
{
    // Fetches every CEP range listed for the state before the CEP length is checked.
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT sufUFCEPInicial, sufUFCEPFinal FROM tabUF WHERE sufUFSigla = ?"),
                           {uf});
    // The CEP must be 8 characters once trimmed; anything else fails whatever the ranges say.
    if (cep.trimmed().size() != 8)
        return false;
    const qulonglong valor = ValorNumerico(cep);
    // A state may have several ranges; the CEP passes when one of them covers it.
    while (q.next())
        if (valor >= ValorNumerico(db::texto(q.value(0))) && valor <= ValorNumerico(db::texto(q.value(1))))
            return true;
    return false;
}

// ---------------------------------------------------------------------------- record checks

QString clsCedente::ValidaHeader(const QString &regHeaderArq)
{
    // The length check comes before loading, so a line of the wrong size leaves the fields of the
    // previous record in place.
    if (regHeaderArq.size() != cedentes::kTamanhoRegistro)
        return QStringLiteral("Header de Arquivo diferente de 240 bytes");
    CarregaHeader(regHeaderArq);
    // Checks run in order and the first failure is the message; later fields are not checked.
    if (m_HRegistro != u"0")
        return QStringLiteral("Campo 03.0 (%1) diferente de \"0\"").arg(m_HRegistro);
    if (QString m = ValidaInscricao(m_HTipoInscricao, m_HNumInscricao, QStringLiteral("05.0"),
                                    QStringLiteral("06.0"));
        !m.isEmpty())
        return m;
    if (!ValidaNumerico(m_HCodigo))
        return QStringLiteral("Campo 07.0 (%1) não é numérico").arg(m_HCodigo);
    if (!ValidaPV(m_HAgencia))
        return QStringLiteral("Campo 08.0 (%1) não é um PV válido").arg(m_HAgencia);
    if (EmBranco(m_HNome))
        return QStringLiteral("Campo 13.0 em branco");
    // ValidaData takes the date in DD/MM/YYYY form, so the raw DDMMYYYY is reshaped first.
    if (!ValidaData(DataDigitada(m_HDataGravacao)))
        return QStringLiteral("Campo 17.0 (%1) não é uma data válida").arg(m_HDataGravacao);
    return {};
}

QString clsCedente::ValidaHLote(const QString &regHeaderLote)
{
    // Same sequence as ValidaHeader, against the lot header's shifted columns.
    if (regHeaderLote.size() != cedentes::kTamanhoRegistro)
        return QStringLiteral("Header de Lote diferente de 240 bytes");
    CarregaHLote(regHeaderLote);
    if (m_Registro != u"1")
        return QStringLiteral("Campo 03.1 (%1) diferente de \"1\"").arg(m_Registro);
    // These field labels appear as written in the refusal message.
    if (QString m = ValidaInscricao(m_TipoInscricao, m_NumInscricao, QStringLiteral("9.1"), QStringLiteral("10.1"));
        !m.isEmpty())
        return m;
    if (!ValidaNumerico(m_codigo))
        return QStringLiteral("Campo 11.1 (%1) não é numérico").arg(m_codigo);
    if (!ValidaPV(m_Agencia))
        return QStringLiteral("Campo 12.1 (%1) não é um PV válido").arg(m_Agencia);
    if (EmBranco(m_Nome))
        return QStringLiteral("Campo 17.1 em branco");
    if (EmBranco(m_NomeFantasia))
        return QStringLiteral("Campo 18.1 em branco");
    if (!ValidaData(DataDigitada(m_DataGravacao)))
        return QStringLiteral("Campo 21.1 (%1) não é uma data válida").arg(m_DataGravacao);
    return {};
}

QString clsCedente::ValidaSegW(const QString &regSegW)
{
    if (regSegW.size() != cedentes::kTamanhoRegistro)
        return QStringLiteral("Segmento W diferente de 240 bytes");
    CarregaSegW(regSegW);
    // Segment W must carry record type "3" where the lot header carries "1".
    if (m_Registro != u"3")
        return QStringLiteral("Campo 03.3W diferente de \"3\"");
    // The e-mail is optional: a blank one passes, a filled one must be valid once trimmed.
    if (!EmBranco(m_Email) && !ValidaEmail(m_Email.trimmed()))
        return QStringLiteral("Campo 09.3W não é um e-mail válido");
    // The 12-character phone must be all digits; Grava later splits it into area code and number.
    if (!ValidaNumerico(m_Telefone))
        return QStringLiteral("Campo 10.3W/11.3W não é numérico");
    // Case-sensitive here, although Grava and Importa compare it in uppercase.
    if (m_Centralizador != u"NAO" && m_Centralizador != u"SIM")
        return QStringLiteral("Campo 12.3W (%1) não é esperado").arg(m_Centralizador);
    if (EmBranco(m_Endereco))
        return QStringLiteral("Campo 13.3W em branco");
    if (EmBranco(m_Bairro))
        return QStringLiteral("Campo 14.3W em branco");
    if (EmBranco(m_Cidade))
        return QStringLiteral("Campo 15.3W em branco");
    // The state is checked before the CEP because the CEP ranges are looked up by state.
    if (!ValidaUF(m_UF))
        return QStringLiteral("Campo 16.3W (%1) não é uma UF válida").arg(m_UF);
    if (!ValidaCEPUF(m_UF, m_CEP))
        return QStringLiteral("Campo 17.3W (%1) CEP não pertence ao estado %2").arg(m_CEP, m_UF);
    // Grava stores "P" as status 1 and "T" as 0.
    if (m_Ambiente != u"P" && m_Ambiente != u"T")
        return QStringLiteral("Campo 19.3W (%1) não é esperado").arg(m_Ambiente);
    if (!ValidaNumerico(m_Remessa))
        return QStringLiteral("Campo 20.3W (%1) não é numérico").arg(m_Remessa);
    if (!ValidaNumerico(m_Retorno))
        return QStringLiteral("Campo 21.3W (%1) não é numérico").arg(m_Retorno);
    // Only currency "09" is accepted.
    if (m_Moeda != u"09")
        return QStringLiteral("Campo 22.3W (%1) diferente de \"09\"").arg(m_Moeda);
    return {};
}

QString clsCedente::ValidaTLote(const QString &regTraillerLote)
{
    if (regTraillerLote.size() != cedentes::kTamanhoRegistro)
        return QStringLiteral("Trailler de Lote diferente de 240 bytes");
    // Loads only the record type, which must be "5".
    CarregaTLote(regTraillerLote);
    if (m_Registro != u"5")
        return QStringLiteral("Campo 03.5 diferente de \"5\"");
    return {};
}

QString clsCedente::ValidaTrailler(const QString &regTrailler)
{
    if (regTrailler.size() != cedentes::kTamanhoRegistro)
        return QStringLiteral("Trailler de Arquivo diferente de 240 bytes");
    CarregaTrailler(regTrailler);
    // Importa looks for "03.9" in this message to tell a further group's lot header from a real
    // file trailer. Changing this text changes how files are read.
    if (m_Registro != u"9")
        return QStringLiteral("Campo 03.9 diferente de \"9\"");
    // The counts are checked for digits here; Importa compares their values later.
    if (!ValidaNumerico(m_TQtdLotes))
        return QStringLiteral("Campo 05.9 (%1) não é numérico").arg(m_TQtdLotes);
    if (!ValidaNumerico(m_TQtdRegistros))
        return QStringLiteral("Campo 06.9 (%1) não é numérico").arg(m_TQtdRegistros);
    return {};
}

// ---------------------------------------------------------------------------- database

QString clsCedente::BuscaCentralizador()
{
    // Delegated entirely; an empty result means the database has no centralizer.
    return cadcedente::CodigoCentralizador();
}

bool clsCedente::BuscaCedente(QString &strCodigo)
{
    // The caller's string is overwritten, so after the call it holds the code that was searched.
    if (EmBranco(strCodigo))
        strCodigo = m_codigo;
    return db::existe(db::banco(), QStringLiteral("SELECT 1 FROM tabCedente WHERE scedeCodCedente = ?"), {strCodigo});
}

bool clsCedente::Grava()
{
    const QSqlDatabase b = db::banco();
    // Case-insensitive here, unlike the stricter check in ValidaSegW.
    const bool centralizador = m_Centralizador.toUpper() == u"SIM";
    // Only one cedente keeps the centralizer flag: every row is cleared before this one is written
    // with 1.
    if (centralizador)
        db::exec(b, QStringLiteral("UPDATE tabCedente SET bcedeCentralizador = 0"));

    // Type "1" is stored as a CPF, and any other type (only "2" passes validation) as a CNPJ.
    const bool cpf = m_TipoInscricao == u"1";
    // The CPF is the 11 characters that its check covered; a CNPJ fills its field.
    const QString inscricao = cpf ? QString::number(ValorNumerico(m_NumInscricao.left(11))).rightJustified(11, u'0')
                                  : QString::number(ValorNumerico(m_NumInscricao)).rightJustified(14, u'0');
    // The order must follow colunas and the placeholders of both statements. The phone
    // "119876543210" yields area code "011" and number "9876543210".
    const QVariantList valores = {
        m_codigo,   m_Agencia, cpf ? 1 : 0,  inscricao, m_Nome,         m_NomeFantasia,
        m_Endereco, m_Bairro,  m_Cidade,     m_UF,      m_CEP,          m_Email,
        centralizador ? 1 : 0, QStringLiteral("0") + m_Telefone.left(2), m_Telefone.right(10),
    };
    static const QString colunas = QStringLiteral(
        "scedeCodCedente, scedeCodPV, bcedeTipoPessoa, scedeCPFCNPJ, scedeNome, scedeNomeFantasia, scedeEnd, "
        "scedeBairro, scedeCidade, scedeUF, scedeCEP, scedeEmail, bcedeCentralizador, ICEDEDDD, ICEDEFONE");

    // The result is invalid when the code is new. If several rows share the code, ORDER BY makes
    // the lowest sequence the one updated.
    QVariant seq = db::escalar(
        b, QStringLiteral("SELECT lcedeSeqCedente FROM tabCedente WHERE scedeCodCedente = ? ORDER BY lcedeSeqCedente"),
        {m_codigo});
    if (!seq.isValid()) {
        // New rows also get the fixed values 0 and ' ' for the two columns that the UPDATE leaves
        // alone.
        db::exec(b,
                 QStringLiteral("INSERT INTO tabCedente (bcedeTipoAcesso, scedeApliVan, %1) "
                                "VALUES (0, ' ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(colunas),
                 valores);
        // last_insert_rowid() is SQLite's, and reports the row inserted just before on the same
        // connection.
        seq = db::escalar(b, QStringLiteral("SELECT last_insert_rowid()"));
    } else {
        // The sequence goes last, to fill the WHERE placeholder after the fifteen SET values.
        QVariantList v = valores;
        v << seq;
        db::exec(b,
                 QStringLiteral("UPDATE tabCedente SET scedeCodCedente = ?, scedeCodPV = ?, bcedeTipoPessoa = ?, "
                                "scedeCPFCNPJ = ?, scedeNome = ?, scedeNomeFantasia = ?, scedeEnd = ?, "
                                "scedeBairro = ?, scedeCidade = ?, scedeUF = ?, scedeCEP = ?, scedeEmail = ?, "
                                "bcedeCentralizador = ?, ICEDEDDD = ?, ICEDEFONE = ? WHERE lcedeSeqCedente = ?"),
                 v);
    }

    // The parameter row and its defaults are created only once per cedente. Later imports do not
    // change the remessa and retorno numbers written here.
    if (!db::existe(b, QStringLiteral("SELECT 1 FROM tabParCedente WHERE lcedeSeqCedente = ?"), {seq})) {
        db::exec(b,
                 QStringLiteral(
                     "INSERT INTO tabParCedente (lcedeSeqCedente, lpaceUltNumRem, lpaceUltNumRet, spaceUltNossoNum, "
                     "spaceTpCob, spaceEspTit, bpaceTpEmi, ypaceTpSeuNum, spaceUltSeuNum, spaceCidade, spaceUF, "
                     "logotipo, fpaceDesconto, ypaceNDiasDesc, fpacePorcJuros, bpaceTPJuros, fpaceMulta, "
                     "ypaceNDiasMulta, ypacePzRec, spaceMensRecSac1, spaceMensRecSac2, spaceMensRecSac3, "
                     "spaceMensRecSac4, spaceMensFicComp1, spaceMensFicComp2, BpaceProtDev, bpaceMensVerso, "
                     "bpaceBcoSacados, SpaceTpCart, SpaceTpFEnt, spacePzProt, ypaceNDiasDesc2, ypaceNDiasDesc3, "
                     "fpaceDesconto2, fpaceDesconto3) "
                     "VALUES (?, ?, ?, '100000000000000', '1', '02', 0, 1, '00000000000', ?, ?, "
                     "'', 0, 0, 5, 0, 0, 0, 5, ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 1, 0, 2, 0, 0, 0, 0)"),
                 {seq, static_cast<qlonglong>(ValorNumerico(m_Remessa)),
                  static_cast<qlonglong>(ValorNumerico(m_Retorno)), m_Cidade, m_UF});
    }
    // Status and currency are refreshed on every import, whether the parameter row is new or old.
    db::exec(b, QStringLiteral("UPDATE tabParCedente SET bpaceStatus = ?, spaceTpMoeda = ? WHERE lcedeSeqCedente = ?"),
             {m_Ambiente == u"P" ? 1 : 0, m_Moeda, seq});
    // The result is true whenever the method returns at all; failures come as exceptions from the
    // db calls.
    return true;
}

// ---------------------------------------------------------------------------- import

void clsCedente::Importa(const QString &strArqCedente)
{
    // A missing file is reported and ends the import without an exception.
    if (!QFileInfo(strArqCedente).isFile()) {
        MsgExclamacao(QStringLiteral("Arquivo não encontrado."));
        return;
    }
    QStringList linhas;
    // Any other reading failure is thrown rather than shown.
    if (!cedentes::LeRegistros(strArqCedente, linhas))
        throw Erro(erros::PermissaoNegada, QStringLiteral("Não foi possível abrir o arquivo %1").arg(strArqCedente));

    // Every refusal shows its reason and then the fixed "not imported" notice.
    auto interrompe = [](const QString &mensagem) {
        MsgExclamacao(mensagem);
        MsgExclamacao(kNaoEfetuada);
    };
    // Prefixes a message with the 1-based number of the record it concerns.
    auto registro = [](int numero, const QString &mensagem) {
        return QStringLiteral("Registro: %1\r\n%2").arg(numero).arg(mensagem);
    };

    // ---- file header
    if (linhas.isEmpty()) {
        interrompe(QStringLiteral("Fim do arquivo encontrado, deveria ser Header de Arquivo."));
        return;
    }
    // Counts every record read, starting with the header, to compare with the trailer's total.
    int registros = 1;
    QString msg = ValidaHeader(linhas.at(0));
    if (!msg.isEmpty()) {
        interrompe(QStringLiteral("Header de Arquivo inconsistente: ") + msg);
        return;
    }

    // ---- files come in date order
    const QString ultimo = DtUltimoArquivo();
    // A file dated the same day as the last import is refused too, because the test is less than
    // or equal.
    if (AnoMesDia(m_HDataGravacao) <= AnoMesDia(ultimo)) {
        MsgExclamacao(QStringLiteral("Arquivo desatualizado, importação não efetuada.\r\n\r\n"
                                     "Data do último arquivo importado: %1\r\nData do arquivo atual: %2")
                          .arg(DataMascarada(ultimo), DataMascarada(m_HDataGravacao)));
        return;
    }

    // ---- check pass: every group, the file trailer and its counts
    QList<int> grupos; // line of each group's batch header
    const int total = static_cast<int>(linhas.size());
    // Groups start on the line after the file header.
    int pos = 1;
    for (;;) {
        if (pos >= total) {
            interrompe(QStringLiteral("Fim do arquivo encontrado, deveria ser Header de Lote."));
            return;
        }
        ++registros;
        if (msg = ValidaHLote(linhas.at(pos)); !msg.isEmpty()) {
            interrompe(registro(registros, QStringLiteral("Header de Lote inconsistente: ") + msg));
            return;
        }
        // Stores the lot header's line; the write pass finds segment W and the lot trailer at the
        // next two lines.
        grupos << pos++;
        if (pos >= total) {
            interrompe(QStringLiteral("Fim do arquivo encontrado, deveria ser Segmento W."));
            return;
        }
        ++registros;
        if (msg = ValidaSegW(linhas.at(pos++)); !msg.isEmpty()) {
            interrompe(registro(registros, QStringLiteral("Segmento W inconsistente: ") + msg));
            return;
        }
        if (pos >= total) {
            interrompe(QStringLiteral("Fim do arquivo encontrado, deveria ser Trailler de Lote."));
            return;
        }
        ++registros;
        if (msg = ValidaTLote(linhas.at(pos++)); !msg.isEmpty()) {
            interrompe(registro(registros, QStringLiteral("Trailler de Lote inconsistente: ") + msg));
            return;
        }
        // A group flagged as centralizer must carry the header's cedente code. The lot named is
        // 1-based, since the group was already appended.
        if (m_Centralizador.toUpper() == u"SIM" && m_codigo != m_HCodigo) {
            interrompe(QStringLiteral("Lote: %1\r\nCedente Centralizador diferente do informado no Header do Arquivo.")
                           .arg(grupos.size()));
            return;
        }
        if (pos >= total) {
            interrompe(QStringLiteral("Fim do arquivo encontrado, deveria ser Trailler de Arquivo."));
            return;
        }
        // A line that fails only its record type is taken as the lot header of another group. The
        // loop goes round without advancing pos, so the same line is checked again as a lot
        // header.
        msg = ValidaTrailler(linhas.at(pos));
        if (msg.contains(QStringLiteral("03.9")))
            continue; // not a file trailer: the line begins a further group
        // Any other trailer failure still counts the line as the file trailer and refuses the
        // file.
        ++registros;
        ++pos;
        if (!msg.isEmpty()) {
            interrompe(registro(registros, QStringLiteral("Trailler de Arquivo inconsistente: ") + msg));
            return;
        }
        if (pos < total) {
            // The file goes on after its trailer: such a file is refused. A line
            // that is not even a batch header is named by its own fault.
            const QString linhaSeguinte = ValidaHLote(linhas.at(pos));
            // The record number names the line after the trailer, hence the +1.
            if (!linhaSeguinte.isEmpty())
                interrompe(registro(registros + 1, QStringLiteral("Header de Lote inconsistente: ") + linhaSeguinte));
            else
                interrompe(registro(registros, QStringLiteral("Trailler de Arquivo encontrado antes do fim do arquivo.")));
            return;
        }
        break;
    }

    // The trailer's lot count must equal the groups read: two groups need 2.
    const qulonglong lotes = ValorNumerico(m_TQtdLotes);
    if (lotes != static_cast<qulonglong>(grupos.size())) {
        interrompe(QStringLiteral("Quantidade de lotes tratados (%1) divergente da quantidade informada no arquivo (%2).")
                       .arg(grupos.size())
                       .arg(lotes));
        return;
    }
    // The total counts the header, three records per group and the trailer: two groups give 1 + 6
    // + 1 = 8.
    const qulonglong qtdRegistros = ValorNumerico(m_TQtdRegistros);
    if (qtdRegistros != static_cast<qulonglong>(registros)) {
        interrompe(
            QStringLiteral("Quantidade de registros tratados (%1) divergente da quantidade informada no arquivo (%2).")
                .arg(registros)
                .arg(qtdRegistros));
        return;
    }

    // ---- the centralizer of the file against the database's
    const QString centralizador = BuscaCentralizador();
    // With no centralizer in the database the question is skipped. Answering No ends the import
    // with no message.
    if (!EmBranco(centralizador) && centralizador != m_HCodigo &&
        !MsgSimNaoAviso(QStringLiteral("Cedente Centralizador do arquivo é diferente do Cedente Centralizador do sistema, "
                                  "deseja continuar?")))
        return;

    // ---- write pass, all or nothing
    const QString dataArquivo = m_HDataGravacao;
    int incluidos = 0;
    int alterados = 0;
    {
        // t.commit() is reached only after every group is written; an exception from Grava leaves
        // the block before it.
        db::Transacao t(db::banco());
        for (int g : grupos) {
            // The fields now hold only the last group checked, so each group is reloaded from its
            // lines. The load does not check them again, as the check pass already did.
            CarregaHLote(linhas.at(g));
            CarregaSegW(linhas.at(g + 1));
            CarregaTLote(linhas.at(g + 2));
            // Left empty so that BuscaCedente searches the code of the group just loaded.
            QString codigoGrupo;
            // Asked before Grava, because afterwards the cedente would always exist.
            const bool existia = BuscaCedente(codigoGrupo);
            if (Grava())
                ++(existia ? alterados : incluidos);
        }
        t.commit();
    }

    MsgSemIcone(QStringLiteral("Quantidade de cedentes incluídos: %1\r\nQuandidade de cedentes alterados: %2")
                .arg(incluidos)
                .arg(alterados));
    // Reached only after the commit, so a write pass that throws leaves the previous date in
    // place.
    setDtUltimoArquivo(dataArquivo);
    GravaAtividade(QStringLiteral("92"), QString());
}

} // namespace praxo
