#pragma once
// Positional records: text lines of fixed columns, Windows-1252, each ended by
// CR LF. The bank's files are the first kind: lines of exactly 240 columns.
// The text files a cedente exchanges with its own system (payers, titles) are
// positional too, of other lengths, and read under a looser policy (Politica:
// short lines as read, columns past the record not read).
//
// In the bank's records, column 8 holds the record type ("0" file header, "1" lot header,
// "3" detail, "5" lot trailer, "9" file trailer), column 14 the segment letter
// of a detail.
//
// A kind of record is declared once, as a class whose members are its fields
// (Layout). A member is the field's handle, fixed when the layout is built: a
// misspelt field does not compile, and reading or writing a field costs no
// lookup. The same table splits a line read from a file (Registro), checks it
// field by field and builds a line to write (Montador). Files are read a line
// at a time and never whole (LeitorArquivo); they are written to a temporary
// name that replaces the file only when everything was written (ArquivoSaida).
//
// Each field carries the name the program gives it (the column of a table that
// fills it, where one does) and the name a clerk knows it by, which every
// message uses ("Linha 3, data de vencimento: não é uma data válida.").
//
// Example: one detail kind, written and read back.
//
//     using namespace praxo::registro;
//     using namespace praxo::registro::tipos;
//     struct SegmentoX : Layout {
//         SegmentoX() : Layout(QStringLiteral("Segmento X")) {}
//         const Campo &Registro = campo({"Registro", "tipo de registro", 8, 1, F, "3"});
//         const Campo &Segmento = campo({"Segmento", "segmento", 14, 1, F, "X"});
//         const Campo &Nome = campo({"Nome", "nome", 20, 30, A});
//         const Campo &Valor = campo({"Valor", "valor", 50, 15, N});           // cents, zero-filled
//         const Campo &Vencimento = campo({"Vencimento", "vencimento", 65, 8, D}); // DDMMYYYY
//     };
//     static const SegmentoX kX;
//
//     ArquivoSaida saida(caminho);
//     if (!saida.abre()) ... saida.falha()
//     Montador m(kX);
//     m.poe(kX.Nome, nome).poe(kX.Valor, centavos).poe(kX.Vencimento, vencimento);
//     if (!saida.grava(m)) ... saida.falha()   // e.g. a name longer than 30
//     if (!saida.conclui()) ... saida.falha()  // renamed over `caminho` here
//
//     LeitorArquivo leitor(caminho);
//     if (!leitor.abre()) ... leitor.falha()
//     while (leitor.proxima() == LeitorArquivo::Lido::Linha) {
//         if (!kX.reconhece(leitor.linha())) ... another kind: dispatch on
//                                            leitor.tipoRegistro()/segmento()
//         const Registro r(kX, leitor.linha(), leitor.numero());
//         if (auto f = r.confere()) ... f->texto() names line and field
//         const qint64 centavos = r.numero(kX.Valor);
//     }
//     if (leitor.situacao() == LeitorArquivo::Lido::Falha) ... leitor.falha()
#include "comum/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <deque>
#include <memory>
#include <optional>

namespace praxo::registro {

// Columns of a bank record.
constexpr int kTamanho = 240;

// Told when a file is not single-byte text with CR LF line ends.
inline const QString kForaDoFormato =
    QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF).");
// The same for the text files exchanged with the cedente's own system.
inline const QString kTextoForaDoFormato =
    QStringLiteral("O arquivo não está no formato esperado (texto Windows-1252, uma linha por registro).");
// Told of a file in the wrong text encoding, at the line where it shows, %1
// a stretch of that line read as UTF-8 and %2 the same as Windows-1252: a
// UTF-8 file; a line in UTF-8 in a file that is not; a file whose bytes read
// as text both ways and neither reading can be preferred (a capital and a
// no-break space); a line of a file that is not UTF-8 whose bytes read so (a
// capital and a sign); a line that is not valid UTF-8 holding a character of
// UTF-8 amid its Windows-1252 text. The text imports add that nothing was
// imported.
inline const QString kEmUtf8 =
    QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF): "
                   "está gravado em UTF-8 (\"%1\" em UTF-8, \"%2\" em Windows-1252).");
inline const QString kLinhaEmUtf8 =
    QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF): "
                   "esta linha está gravada em UTF-8 e o resto do arquivo não (\"%1\" em UTF-8, \"%2\" em "
                   "Windows-1252).");
inline const QString kEmDuasLeituras =
    QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF): "
                   "pode estar gravado em UTF-8, que o lê de outra forma (\"%1\" em UTF-8, \"%2\" em Windows-1252).");
inline const QString kLinhaEmDuasLeituras =
    QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF): "
                   "esta linha pode estar gravada em UTF-8, que a lê de outra forma (\"%1\" em UTF-8, \"%2\" em "
                   "Windows-1252); se é texto Windows-1252, ponha um espaço entre a letra maiúscula acentuada e o "
                   "sinal logo depois dela.");
inline const QString kLinhaMisturada =
    QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com linhas terminadas por CR LF): "
                   "esta linha mistura texto em UTF-8 e em Windows-1252 (\"%1\" em UTF-8, \"%2\" em Windows-1252).");
inline const QString kTextoEmUtf8 =
    QStringLiteral("O arquivo está gravado em UTF-8 (\"%1\" em UTF-8, \"%2\" em Windows-1252). Salve-o como texto "
                   "Windows-1252 (ANSI) e tente novamente.");
inline const QString kTextoLinhaEmUtf8 =
    QStringLiteral("Esta linha está gravada em UTF-8 e o resto do arquivo não (\"%1\" em UTF-8, \"%2\" em "
                   "Windows-1252). Grave-a como texto Windows-1252 (ANSI), como o resto, e tente novamente.");
inline const QString kTextoEmDuasLeituras =
    QStringLiteral("O arquivo pode estar gravado em UTF-8 ou em Windows-1252, que o leem de formas diferentes: "
                   "\"%1\" em UTF-8, \"%2\" em Windows-1252. Se o texto é o de UTF-8, salve o arquivo como texto "
                   "Windows-1252 (ANSI); se é o de Windows-1252, troque por um espaço comum o espaço rígido que segue "
                   "a letra acentuada. Depois tente novamente.");
inline const QString kTextoLinhaEmDuasLeituras =
    QStringLiteral("Esta linha pode estar gravada em UTF-8 ou em Windows-1252, que a leem de formas diferentes: "
                   "\"%1\" em UTF-8, \"%2\" em Windows-1252. Se o texto é o de UTF-8, grave-a como texto Windows-1252 "
                   "(ANSI), como o resto do arquivo; se é o de Windows-1252, ponha um espaço entre a letra maiúscula "
                   "acentuada e o sinal logo depois dela. Depois tente novamente.");
inline const QString kTextoLinhaMisturada =
    QStringLiteral("Esta linha mistura texto em UTF-8 e em Windows-1252 (\"%1\" em UTF-8, \"%2\" em Windows-1252). "
                   "Grave-a toda como texto Windows-1252 (ANSI) e tente novamente.");

// How the lines of a kind of file are read and written.
struct Politica {
    // Columns of a record: the longest line written, the last column read.
    int tamanho = kTamanho;
    // A line shorter than a record: padded with blanks to `tamanho` (the
    // bank's files), or given as read, its last fields shorter or empty.
    enum class Curtas { Preenchidas, Mantidas };
    Curtas curtas = Curtas::Preenchidas;
    // A line longer than a record: refused by the record's check (the bank's
    // files), or read, the columns after the record not read.
    bool longasAceitas = false;
    // A line may end with LF alone, not only CR LF.
    bool aceitaLf = false;
    // Longest line read in one piece: a line without a line end within it
    // stops the reading.
    qint64 limiteLinha = 1024;
    // Told when the line ends or the bytes are not of the format, when the
    // file is UTF-8 text, when a line is UTF-8 in a file that is not, when it
    // may be UTF-8 or Windows-1252 (a capital and a no-break space), when
    // a line of a file that is not UTF-8 may be either (a capital and a
    // sign), and when a line that is not valid UTF-8 holds UTF-8 amid its
    // Windows-1252 text; the two readings of a stretch of the line given as
    // %1 and %2.
    QString foraDoFormato = kForaDoFormato;
    QString emUtf8 = kEmUtf8;
    QString linhaEmUtf8 = kLinhaEmUtf8;
    QString duasLeituras = kEmDuasLeituras;
    QString linhaEmDuasLeituras = kLinhaEmDuasLeituras;
    QString linhaMisturada = kLinhaMisturada;

    // The bank's files: 240 columns, CR LF.
    static const Politica &Banco();
    // A text file of records of `tamanho` columns at most.
    static Politica Texto(int tamanho);
};

enum class Tipo {
    Alfa,     // text, left-aligned and blank-filled; no control characters
    Numerico, // digits only, right-aligned and zero-filled
    Data,     // DDMMYYYY, a real calendar date
    Fixo,     // a constant of the layout, blank-filled
};

// The short names of the kinds in the field tables: {"Nome", "nome", 20, 30, A}.
constexpr Tipo A = Tipo::Alfa;
constexpr Tipo N = Tipo::Numerico;
constexpr Tipo D = Tipo::Data;
constexpr Tipo F = Tipo::Fixo;

// Columns `de` to `ate` (counted from 1) of a record's text, as far as the line
// reaches: what the mirrors and statements read from a stored line.
inline QString Colunas(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

enum class Preenche {
    Padrao, // by the kind: blanks on the right for Alfa and Fixo, zeros on the left for Numerico and Data
    Brancos,
    Zeros,
};

class Layout;

// One field of a record. Columns count from 1.
struct Campo {
    const char *nome;   // the program's name: the column of a table that fills it
    const char *rotulo; // UTF-8: the field as a clerk knows it ("data do arquivo")
    int inicio;
    int tamanho;
    Tipo tipo = Tipo::Alfa;
    const char *fixo = nullptr; // the constant of a Fixo field
    Preenche preenche = Preenche::Padrao;
    bool zerosPermitidos = false; // a Data field may hold zeros: no date
    // A Data field may hold one of these codes instead of a date (eight
    // characters each, separated by blanks): the bank's "à vista" and
    // "contra apresentação" of a due date.
    const char *codigosSemData = nullptr;
    bool brancosPermitidos = false; // a Numerico or Data field may be all blanks: no value
    const Layout *layout = nullptr; // the layout that declared it (set by Layout::campo)
    int indice = 0;                 // its place in the layout's table (set by Layout::campo)

    // The clerk's name of the field.
    QString texto() const { return QString::fromUtf8(rotulo); }
};

// A fault found in a record or a file: the line (from 1; 0 when not tied to a
// line), the field as a clerk knows it (empty when the fault is the whole
// line) and what is wrong.
struct Falha {
    qint64 linha = 0;
    QString campo;
    QString motivo;
    // "Linha 3, nome do sacado: contém caractere de controle."
    QString texto() const;
};

// A character that no text field may hold: C0 controls (NUL included), DEL,
// and the five codes Windows-1252 leaves unassigned (0x81 0x8D 0x8F 0x90 0x9D).
bool CaractereDeControle(QChar c);
// Whether `texto` is one of the codes the field takes instead of a date.
bool CodigoSemData(const Campo &c, QStringView texto);
// A real calendar date written DDMMYYYY (8 digits), or nullopt.
std::optional<QDate> DataDDMMAAAA(QStringView texto);

// The field table of one kind of record. A kind is a class derived from
// Layout whose members declare its fields in table order (see the example
// above); a layout lives as long as the program (a static) and is neither
// copied nor moved, for its members are the handles of its fields.
//
// A layout may have shifted copies (LayoutDeslocado): the same fields at other
// start columns. The base's handles read and build the copy's records.
class Layout {
public:
    explicit Layout(QString nome, Politica politica = Politica::Banco());
    virtual ~Layout() = default;
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;

    const QString &nome() const { return m_nome; }
    const Politica &politica() const { return m_politica; }
    int tamanho() const { return m_politica.tamanho; }
    const std::deque<Campo> &campos() const { return m_campos; }
    // Whether a line is of this kind: every Fixo field at column 8 (record
    // type) or 14 (segment) holds its constant.
    bool reconhece(const QString &linha) const;
    // This layout's field for a handle of it or of the layout it was copied
    // from (asserted).
    const Campo &proprio(const Campo &campo) const;
    // The layout this one was copied from; itself when it is no copy.
    const Layout &base() const { return m_base ? *m_base : *this; }

protected:
    // Declares the next field; the reference is its handle. A field outside
    // the record or a constant longer than its field stops the program when
    // the layout is built (its first use).
    const Campo &campo(Campo c);

private:
    friend class LayoutDeslocado;
    QString m_nome;
    Politica m_politica;
    std::deque<Campo> m_campos; // a deque: the handles stay valid as fields are added
    QString m_modelo;           // a line with nothing set: the constants, zeros and blanks
    const Layout *m_base = nullptr;
    friend class Montador;
};

// A copy of a layout whose fields start at other columns (the start columns a
// clerk sets before an import); their lengths and kinds stay. The record
// grows to the farthest field's last column when a field moves past it. The
// copy lives while its records are read; the base must outlive it.
class LayoutDeslocado : public Layout {
public:
    // One start column per field of `base`, in table order. A start below 1,
    // or a count that is not the base's, is refused: nullptr, and *falha names
    // the field.
    static std::unique_ptr<LayoutDeslocado> cria(const Layout &base, const QList<int> &inicios, Falha *falha = nullptr);

private:
    LayoutDeslocado(const Layout &base, const QList<int> &inicios);
};

// The one instance of a layout kind, built at its first use.
template <class L>
const L &Unico()
{
    static const L l;
    return l;
}

// One line read, split by its layout. Fields are taken exactly as they stand,
// blanks included. A line shorter than the record gives shorter or empty text
// for the fields it does not reach; confere() refuses it unless the layout's
// policy keeps short lines, and a longer one unless it accepts them.
class Registro {
public:
    Registro(const Layout &layout, QString linha, qint64 numeroLinha = 0);

    const Layout &layout() const { return *m_layout; }
    const QString &linha() const { return m_linha; }
    qint64 numeroLinha() const { return m_numeroLinha; }
    // The length that the layout's policy accepts.
    bool tamanhoCorreto() const;

    // Every field given is one of this record's layout or of the layout it was
    // copied from (asserted).
    // The field's text as read.
    QString valor(const Campo &campo) const { return trecho(campo).toString(); }
    // The same without a copy; valid while the record lives.
    QStringView trecho(const Campo &campo) const;
    // A Numerico field's value; 0 when it is not all digits.
    qint64 numero(const Campo &campo) const;
    // A money field's amount: its digits are the cents.
    Centavos centavos(const Campo &campo) const { return Centavos(numero(campo)); }
    // A Data field's date; a null date when zeros or not a date.
    QDate data(const Campo &campo) const;

    // The check of one field by its kind: digits for Numerico, a real date for
    // Data, no control characters for Alfa, the constant for Fixo.
    std::optional<Falha> confere(const Campo &campo) const;
    // The length, then every field in table order: the first fault.
    std::optional<Falha> confere() const;

private:
    const Layout *m_layout;
    QString m_linha;
    qint64 m_numeroLinha;
};

// Builds one line. Unset columns are blanks, unset zero-filled fields zeros;
// Fixo fields carry their constant. A field that allows blanks takes a text of
// blanks as "no value" and is left all blanks.
// The first value that does not fit (longer than its field, non-digits in a
// Numerico field, a control character or a character without a Windows-1252
// code in text) is kept as falha() and later values are ignored.
class Montador {
public:
    explicit Montador(const Layout &layout);

    // Every field given is one of this builder's layout (asserted).
    Montador &poe(const Campo &campo, const QString &texto);
    Montador &poe(const Campo &campo, const char *texto) { return poe(campo, QString::fromUtf8(texto)); }
    Montador &poe(const Campo &campo, qint64 numero); // Numerico; negative refused
    Montador &poe(const Campo &campo, int numero) { return poe(campo, static_cast<qint64>(numero)); }
    // A money field: its digits are the cents. A negative amount is refused in
    // reais ("-1,50 é negativo."), an amount wider than the field in reais
    // ("100.000.000.000.000,00 não cabe no campo (até 9.999.999.999.999,99)."),
    // one held at kCentavosNoLimite as "mais de 92.233.720.368.547.758,06".
    Montador &poe(const Campo &campo, Centavos valor);
    Montador &poe(const Campo &campo, const QDate &data); // Data; a null date writes zeros

    const std::optional<Falha> &falha() const { return m_falha; }
    const Layout &layout() const { return *m_layout; }
    // The record's columns.
    const QString &linha() const { return m_linha; }

private:
    void recusa(const Campo &c, const QString &motivo);
    void escreve(const Campo &c, QStringView valor);

    const Layout *m_layout;
    QString m_linha;
    std::optional<Falha> m_falha;
};

// Writes a file of records: Windows-1252, the layout's columns and CR LF a
// line, to a temporary name renamed over the file by conclui(). A file dropped
// without conclui() (or after a refused record) leaves the old file as it was.
class ArquivoSaida {
public:
    explicit ArquivoSaida(const QString &caminho);
    bool abre();
    // Writes one record; false (and falha()) when it was refused (a fault of
    // the Montador, or a field the reader would refuse, such as an unset
    // date) or the disk failed.
    bool grava(const Montador &registro);
    bool conclui();
    const std::optional<Falha> &falha() const { return m_falha; }
    // The fault is the disk's (the file could not be created, written or
    // renamed: falha()->motivo says why), not a record's.
    bool falhaDeGravacao() const { return m_falhaDeGravacao; }

    // Counts for the bank's trailers: records written in all, lots begun (lot
    // headers of a bank layout, record type "1") and records of the current
    // lot, its header included. A lot trailer carries registrosLote() + 1, the file trailer
    // registros() + 1.
    qint64 registros() const { return m_registros; }
    qint64 lotes() const { return m_lotes; }
    qint64 registrosLote() const { return m_registrosLote; }

private:
    QSaveFile m_arquivo;
    std::optional<Falha> m_falha;
    bool m_falhaDeGravacao = false;
    qint64 m_registros = 0;
    qint64 m_lotes = 0;
    qint64 m_registrosLote = 0;
};

// Reads a file one line at a time, by a reading policy (the bank's unless
// another is given). Lines end with CR LF (or LF alone, when the policy takes
// it) and are single-byte text: a lone CR (or LF) stops the reading with a
// fault whose motive is the policy's. Text in UTF-8 is refused, never read as
// Windows-1252: abre() looks at the whole file, block after block. A file that
// is valid UTF-8 from end to end and holds a character that says UTF-8 (any of
// three or four bytes; any of two but a letter "Â".."ß" followed by a
// no-break space, or an accented capital followed by a sign where UTF-8 reads
// the pair as no text holds, "É—", "ɗ": the pairs Windows-1252 text makes) is
// refused at the line of its first multi-byte character but a pair taken for
// Windows-1252. A file valid as UTF-8 whose characters are all such pairs is
// Windows-1252 ("TAUBATÉ—SP"). Any other file is judged line by line. A
// line valid as UTF-8 is Windows-1252 when each of its multi-byte
// characters is an accented capital followed by a sign of 0x80..0xBF or a
// no-break space that UTF-8 reads as no text holds, a C1 control or a letter
// of phonetic notation ("É”", "ɔ"; "É—", "ɗ"; "Â€", U+0080; "É" and a
// no-break space, "ɠ"). Otherwise it is refused: as either reading when it
// holds a pair that may be either (a capital and a closing sign UTF-8 reads
// as text, "ATÉ…", "ATɅ"; a capital and a no-break space, "à"), or when it
// holds a capital and a sign taken for Windows-1252 beside a character that
// says UTF-8; as UTF-8 otherwise. A line that is not valid UTF-8 is
// Windows-1252, read byte for byte ("\x93BAR DO Z\xC9\x94": "“BAR DO ZÉ”"),
// unless a character of two bytes in it is UTF-8 amid its text: one UTF-8
// reads as text and Windows-1252 as neither a letter and a closing sign nor a
// letter and a no-break space ("JOS\xC3\x89", "JOSÃ‰"); it is refused there.
// Every such refusal shows a stretch of the line as each reads it. The bytes
// and sets are told in Registro.cpp, where a line is judged. A byte order mark before
// text that is not so taken as UTF-8 is out of the format. How a valid file may end is
// passed over: the last line without a line end, empty lines and an
// end-of-file byte (0x1A) after it. A line shorter than a record
// (its trailing blanks stripped on the way) is given padded with blanks to the
// record's length, or as read, by the policy; an empty line within the file
// is given empty. A longer line is the caller's check (its layout's); a line
// longer than the policy's limit (its line end not counted, CR LF or LF) is
// given as read up to the limit and the reading stops after it.
class LeitorArquivo {
public:
    enum class Lido {
        Linha, // linha() holds the next line
        Fim,   // the end of the file
        Falha, // falha() tells why; nothing more is read
    };

    explicit LeitorArquivo(const QString &caminho, const Politica &politica = Politica::Banco());
    bool abre();

    Lido proxima();
    // The next proxima() gives the last line again, with the same number.
    void devolve();

    Lido situacao() const { return m_situacao; }
    const QString &linha() const { return m_linha; }
    qint64 numero() const { return m_numero; }
    const Falha &falha() const { return m_falha; }
    // The failure is the file's format (its line ends, its bytes, UTF-8 text):
    // falha() says it in the policy's words.
    bool foraDoFormato() const { return m_foraDoFormato; }
    // Column 8 and column 14 of the line read ('\0' when the line is shorter).
    QChar tipoRegistro() const;
    QChar segmento() const;

    // Progress: bytes consumed and the size of the file.
    qint64 lidos() const { return m_lidos; }
    qint64 tamanho() const { return m_tamanho; }

private:
    Lido recusaFormato(const QString &motivo);

    QFile m_arquivo;
    Politica m_politica;
    qint64 m_fim = 0; // where the file's lines end: before its closing CR, LF and 0x1A bytes
    Lido m_situacao = Lido::Fim;
    QString m_linha;
    qint64 m_numero = 0;
    Falha m_falha;
    qint64 m_lidos = 0;
    qint64 m_tamanho = 0;
    bool m_devolvida = false;
    bool m_parado = false;
    bool m_excedida = false;
    bool m_foraDoFormato = false;
    qint64 m_utf8 = -1;         // a UTF-8 file: its first multi-byte character not taken for Windows-1252
    bool m_julgaLinhas = false; // no UTF-8 file, but maybe a line is: each line judged
    bool m_bom = false;         // the file begins with a UTF-8 byte order mark
};

} // namespace praxo::registro

namespace praxo::registro {

// A kind of file the program reads or writes: the name a clerk knows it by,
// the filter of the file dialog that chooses it, and the policy its lines are
// read and written by. A window that reads or writes such a file takes these
// from here; its records are the layouts of the format's policy.
class Formato {
public:
    Formato(QString nome, QString filtro, Politica politica);

    const QString &nome() const { return m_nome; }
    // In the dialog's classic form: "Descrição (*.X) |*.X".
    const QString &filtro() const { return m_filtro; }
    const Politica &politica() const { return m_politica; }

    // A reader and a writer of a file of this format (still to be opened).
    std::unique_ptr<LeitorArquivo> leitor(const QString &caminho) const;
    std::unique_ptr<ArquivoSaida> saida(const QString &caminho) const;
    // A fault of a file of this format as told to the clerk:
    // "Arquivo de sacados: Linha 3, nome do sacado: contém caractere de controle."
    QString descreve(const Falha &falha) const;

private:
    QString m_nome;
    QString m_filtro;
    Politica m_politica;
};

} // namespace praxo::registro
