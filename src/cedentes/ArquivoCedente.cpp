#include "cedentes/ArquivoCedente.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"

namespace praxo::cedentes {

const layouts::HeaderArquivo &HeaderArquivo() { return registro::Unico<layouts::HeaderArquivo>(); }
const layouts::HeaderLote &HeaderLote() { return registro::Unico<layouts::HeaderLote>(); }
const layouts::SegmentoW &SegmentoW() { return registro::Unico<layouts::SegmentoW>(); }
const layouts::TraillerLote &TraillerLote() { return registro::Unico<layouts::TraillerLote>(); }
const layouts::TraillerArquivo &TraillerArquivo() { return registro::Unico<layouts::TraillerArquivo>(); }

const registro::Formato &FormatoArquivoCedente()
{
    static const registro::Formato f(QStringLiteral("Arquivo de cedentes"),
                                     QStringLiteral("Arquivo Cedente(*.ret)|*.ret"), registro::Politica::Banco());
    return f;
}

// The rules of the record checks. Each field of a record is tested by one
// rule, in the order of its layout; the first that fails gives its message.
enum class Regra {
    Fixo,          // the layout's constant
    TipoInscricao, // "1" CPF or "2" CNPJ
    Inscricao,     // CPF or CNPJ by the type field named in `outro`
    Numerico,      // digits only
    PV,            // digits, the fifth the modulo-11 digit of the first four
    Preenchido,    // not blank, no control character
    Data,          // a date after the day 240 months before today
    DataArquivo,   // the same, and not after today
    Email,         // blank, or a valid e-mail
    Opcao,         // one of the texts in `outro`, separated by '|'
    UF,            // a row of tabUF
    CEPUF,         // 8 digits within the range of the state in `outro`
};

struct Verificacao {
    const registro::Campo &campo;
    Regra regra;
    const char *rotulo;                     // the bank's number of the field
    bool mostraValor = true;                // the message shows the field as read
    const char *opcoes = nullptr;           // Opcao: the texts, separated by '|'
    const registro::Campo *outro = nullptr; // Inscricao: the type; CEPUF: the state
};

namespace {

// The rules of each record, in the order of its layout.
using Regras = std::vector<Verificacao>;

const Regras &regrasHeader()
{
    const auto &l = cedentes::HeaderArquivo();
    static const Regras r{
        {l.HRegistro, Regra::Fixo, "03.0"},
        {l.HTipoInscricao, Regra::TipoInscricao, "05.0"},
        {l.HNumInscricao, Regra::Inscricao, "06.0", true, nullptr, &l.HTipoInscricao},
        {l.HCodigo, Regra::Numerico, "07.0"},
        {l.HAgencia, Regra::PV, "08.0"},
        {l.HNome, Regra::Preenchido, "13.0"},
        {l.HDataGravacao, Regra::DataArquivo, "17.0"},
    };
    return r;
}

const Regras &regrasHLote()
{
    const auto &l = cedentes::HeaderLote();
    static const Regras r{
        {l.Registro, Regra::Fixo, "03.1"},
        {l.TipoInscricao, Regra::TipoInscricao, "9.1"},
        {l.NumInscricao, Regra::Inscricao, "10.1", true, nullptr, &l.TipoInscricao},
        {l.codigo, Regra::Numerico, "11.1"},
        {l.Agencia, Regra::PV, "12.1"},
        {l.Nome, Regra::Preenchido, "17.1"},
        {l.NomeFantasia, Regra::Preenchido, "18.1"},
        {l.DataGravacao, Regra::Data, "21.1"},
    };
    return r;
}

const Regras &regrasSegW()
{
    const auto &l = cedentes::SegmentoW();
    static const Regras r{
        {l.Registro, Regra::Fixo, "03.3W", false},
        {l.Email, Regra::Email, "09.3W", false},
        {l.Telefone, Regra::Numerico, "10.3W/11.3W", false},
        {l.Centralizador, Regra::Opcao, "12.3W", true, "NAO|SIM"},
        {l.Endereco, Regra::Preenchido, "13.3W"},
        {l.Bairro, Regra::Preenchido, "14.3W"},
        {l.Cidade, Regra::Preenchido, "15.3W"},
        {l.UF, Regra::UF, "16.3W"},
        {l.CEP, Regra::CEPUF, "17.3W", true, nullptr, &l.UF},
        {l.Ambiente, Regra::Opcao, "19.3W", true, "P|T"},
        {l.Remessa, Regra::Numerico, "20.3W"},
        {l.Retorno, Regra::Numerico, "21.3W"},
        {l.Moeda, Regra::Fixo, "22.3W"},
    };
    return r;
}

const Regras &regrasTLote()
{
    static const Regras r{
        {cedentes::TraillerLote().Registro, Regra::Fixo, "03.5", false},
    };
    return r;
}

const Regras &regrasTrailler()
{
    const auto &l = cedentes::TraillerArquivo();
    static const Regras r{
        {l.Registro, Regra::Fixo, "03.9", false},
        {l.TQtdLotes, Regra::Numerico, "05.9"},
        {l.TQtdRegistros, Regra::Numerico, "06.9"},
    };
    return r;
}

bool ValidaPV(const QString &pv)
{
    const QChar quinto = pv.size() >= 5 ? pv.at(4) : QChar(u'0');
    const int digito = (quinto >= u'0' && quinto <= u'9') ? quinto.unicode() - u'0' : 0;
    return CalculaModulo11(pv.left(4)).value_or(0) == digito;
}

QString registroN(qint64 numero, const QString &mensagem)
{
    return QStringLiteral("Registro: %1\r\n%2").arg(numero).arg(mensagem);
}

} // namespace

LeitorArquivoCedente::LeitorArquivoCedente(const QString &caminho, const QDate &hoje, FaixasCep faixas)
    : m_leitor(caminho, FormatoArquivoCedente().politica()), m_hoje(hoje), m_faixas(std::move(faixas)),
      m_header(HeaderArquivo(), QString()), m_lote(HeaderLote(), QString()), m_segW(SegmentoW(), QString()),
      m_tLote(TraillerLote(), QString()), m_trailer(TraillerArquivo(), QString())
{
}

LeitorArquivoCedente::~LeitorArquivoCedente() = default;

bool LeitorArquivoCedente::ValidaUF(const QString &uf) const { return m_faixas.contains(uf); }

bool LeitorArquivoCedente::ValidaCEPUF(const QString &uf, const QString &cep) const
{
    if (!ValidaUF(uf) || cep.trimmed().size() != 8)
        return false;
    const qulonglong valor = ValorNumerico(cep);
    // A state may have several ranges; the CEP passes when one of them covers it.
    for (const auto &[inicial, final_] : m_faixas.value(uf))
        if (valor >= inicial && valor <= final_)
            return true;
    return false;
}

QString LeitorArquivoCedente::confere(registro::Registro &destino, const QString &linha,
                                      const std::vector<Verificacao> &regras)
{
    m_campoRecusado.clear();
    if (linha.size() != registro::kTamanho)
        return destino.layout().nome() + QStringLiteral(" diferente de 240 bytes");
    destino = registro::Registro(destino.layout(), linha);

    for (const Verificacao &v : regras) {
        const registro::Campo &c = v.campo;
        const QStringView valor = destino.trecho(c);
        // The field's own check by its kind (digits, a date, no control characters).
        const auto defeituoso = [&] { return destino.confere(c).has_value(); };
        const auto outro = [&] { return destino.trecho(*v.outro); };
        const QLatin1StringView rotulo(v.rotulo);
        // A failed rule: its message, and its field for the caller.
        const auto recusa = [&](const QString &mensagem) {
            m_campoRecusado = QString::fromLatin1(c.nome);
            return mensagem;
        };
        // "Campo 17.1 (value)": the start of most messages, made only for one.
        const auto campo = [&] {
            return v.mostraValor ? QStringLiteral("Campo %1 (%2)").arg(rotulo, valor)
                                 : QStringLiteral("Campo %1").arg(rotulo);
        };
        switch (v.regra) {
        case Regra::Fixo:
            if (defeituoso())
                return recusa(QStringLiteral("%1 diferente de \"%2\"").arg(campo(), QLatin1StringView(c.fixo)));
            break;
        case Regra::TipoInscricao:
            if (valor != u"1" && valor != u"2")
                return recusa(campo() + QStringLiteral(" não é um tipo válido"));
            break;
        case Regra::Inscricao:
            // A CPF stands in the first 11 columns of its 14-column field.
            if (outro() == u"1") {
                if (!ValidaCPF(valor.left(11).toString()))
                    return recusa(campo() + QStringLiteral(" não é um CPF válido"));
            } else if (!ValidaCNPJ(valor.toString())) {
                return recusa(campo() + QStringLiteral(" não é um CNPJ válido"));
            }
            break;
        case Regra::Numerico:
            if (defeituoso())
                return recusa(campo() + QStringLiteral(" não é numérico"));
            break;
        case Regra::PV:
            if (defeituoso() || !ValidaPV(valor.toString()))
                return recusa(campo() + QStringLiteral(" não é um PV válido"));
            break;
        case Regra::Preenchido:
            if (valor.trimmed().isEmpty())
                return recusa(QStringLiteral("Campo %1 em branco").arg(rotulo));
            if (defeituoso())
                return recusa(QStringLiteral("Campo %1 contém caractere inválido").arg(rotulo));
            break;
        case Regra::Data:
        case Regra::DataArquivo: {
            QString aviso;
            const std::optional<QDate> data = registro::DataDDMMAAAA(valor);
            const bool valida = data && ValidaData(*data, m_hoje, &aviso);
            if (!aviso.isEmpty())
                m_avisos << aviso;
            if (!valida)
                return recusa(campo() + QStringLiteral(" não é uma data válida"));
            if (v.regra == Regra::DataArquivo && *data > m_hoje)
                return recusa(campo() + QStringLiteral(" é posterior à data de hoje (%1)")
                                            .arg(m_hoje.toString(QStringLiteral("dd/MM/yyyy"))));
            break;
        }
        case Regra::Email:
            // Blanks around the address are the field's filling; any other
            // control character is refused, even where the address check trims.
            if (defeituoso())
                return recusa(QStringLiteral("Campo %1 contém caractere inválido").arg(rotulo));
            if (!valor.trimmed().isEmpty()) {
                QString aviso;
                const bool valido = ValidaEmail(valor.trimmed().toString(), &aviso);
                if (!aviso.isEmpty())
                    m_avisos << aviso;
                if (!valido)
                    return recusa(campo() + QStringLiteral(" não é um e-mail válido"));
            }
            break;
        case Regra::Opcao: {
            bool prevista = false;
            for (const auto opcao : QLatin1StringView(v.opcoes).tokenize(u'|'))
                prevista = prevista || opcao == valor;
            if (!prevista)
                return recusa(campo() + QStringLiteral(" não é esperado"));
            break;
        }
        case Regra::UF:
            if (!ValidaUF(valor.toString()))
                return recusa(campo() + QStringLiteral(" não é uma UF válida"));
            break;
        case Regra::CEPUF: {
            const QString uf = outro().toString();
            if (defeituoso() || !ValidaCEPUF(uf, valor.toString()))
                return recusa(campo() + QStringLiteral(" CEP não pertence ao estado ") + uf);
            break;
        }
        }
    }
    return {};
}

QString LeitorArquivoCedente::ValidaHeader(const QString &regHeaderArq)
{
    return confere(m_header, regHeaderArq, regrasHeader());
}

QString LeitorArquivoCedente::ValidaHLote(const QString &regHeaderLote)
{
    return confere(m_lote, regHeaderLote, regrasHLote());
}

QString LeitorArquivoCedente::ValidaSegW(const QString &regSegW) { return confere(m_segW, regSegW, regrasSegW()); }

QString LeitorArquivoCedente::ValidaTLote(const QString &regTraillerLote)
{
    return confere(m_tLote, regTraillerLote, regrasTLote());
}

QString LeitorArquivoCedente::ValidaTrailler(const QString &regTrailler)
{
    return confere(m_trailer, regTrailler, regrasTrailler());
}

CedenteDoArquivo LeitorArquivoCedente::LeGrupo() const
{
    CedenteDoArquivo g;
    cedentes::Cedente &c = g.cedente;
    const bool cpf = m_lote.valor(HeaderLote().TipoInscricao) == u"1";
    const QString telefone = m_segW.valor(SegmentoW().Telefone);
    c.codigo = m_lote.valor(HeaderLote().codigo);
    c.pv = m_lote.valor(HeaderLote().Agencia);
    c.pessoaFisica = cpf;
    // The CPF is the 11 characters that its check covered; a CNPJ fills its field.
    c.cpfCnpj =
        cpf ? QString::number(ValorNumerico(m_lote.valor(HeaderLote().NumInscricao).left(11))).rightJustified(11, u'0')
            : QString::number(ValorNumerico(m_lote.valor(HeaderLote().NumInscricao))).rightJustified(14, u'0');
    c.nome = m_lote.valor(HeaderLote().Nome);
    c.nomeFantasia = m_lote.valor(HeaderLote().NomeFantasia);
    c.endereco = m_segW.valor(SegmentoW().Endereco);
    c.bairro = m_segW.valor(SegmentoW().Bairro);
    c.cidade = m_segW.valor(SegmentoW().Cidade);
    c.uf = m_segW.valor(SegmentoW().UF);
    c.cep = m_segW.valor(SegmentoW().CEP);
    c.email = m_segW.valor(SegmentoW().Email);
    c.centralizador = m_segW.valor(SegmentoW().Centralizador).toUpper() == u"SIM";
    c.tipoAcesso = false; // a new cedente transmits over the Internet
    c.apliVan = QStringLiteral(" ");
    c.ddd = QStringLiteral("0") + telefone.left(2);
    c.fone = telefone.right(10);
    g.ultRemessa = static_cast<qint64>(ValorNumerico(m_segW.valor(SegmentoW().Remessa)));
    g.ultRetorno = static_cast<qint64>(ValorNumerico(m_segW.valor(SegmentoW().Retorno)));
    g.producao = m_segW.valor(SegmentoW().Ambiente) == u"P";
    g.moeda = m_segW.valor(SegmentoW().Moeda);
    return g;
}

// ---------------------------------------------------------------------------- the file

bool LeitorArquivoCedente::abre() { return m_leitor.abre(); }

std::optional<int> LeitorArquivoCedente::percentual() const
{
    if (m_leitor.tamanho() <= 0)
        return std::nullopt;
    return static_cast<int>(m_leitor.lidos() * 100 / m_leitor.tamanho());
}

RecusaArquivoCedente LeitorArquivoCedente::recusa(const QString &mensagem, qint64 linha, const QString &campo) const
{
    return {mensagem, linha, campo};
}

// The file ended where a record was due, or a line is not of the format (the
// reader's words: a line that may be UTF-8 is shown as both read it); a fault
// of the reading itself is told as the format's.
RecusaArquivoCedente LeitorArquivoCedente::fim(const QString &deveria) const
{
    using registro::LeitorArquivo;
    if (m_leitor.situacao() == LeitorArquivo::Lido::Falha)
        return recusa(registroN(m_leitor.falha().linha,
                                m_leitor.foraDoFormato() ? m_leitor.falha().motivo : registro::kForaDoFormato),
                      m_leitor.falha().linha);
    return recusa(QStringLiteral("Fim do arquivo encontrado, deveria ser %1.").arg(deveria));
}

// A refused record: its line and field.
RecusaArquivoCedente LeitorArquivoCedente::inconsistente(const QString &registro, const QString &mensagem,
                                                         bool comNumero) const
{
    const QString texto = QStringLiteral("%1 inconsistente: %2").arg(registro, mensagem);
    return recusa(comNumero ? registroN(m_leitor.numero(), texto) : texto, m_leitor.numero(), m_campoRecusado);
}

std::optional<RecusaArquivoCedente> LeitorArquivoCedente::header()
{
    using registro::LeitorArquivo;
    if (m_leitor.proxima() != LeitorArquivo::Lido::Linha)
        return fim(QStringLiteral("Header de Arquivo"));
    if (const QString msg = ValidaHeader(m_leitor.linha()); !msg.isEmpty())
        return inconsistente(QStringLiteral("Header de Arquivo"), msg, false);
    return std::nullopt;
}

std::variant<CedenteDoArquivo, LeitorArquivoCedente::Fim, RecusaArquivoCedente> LeitorArquivoCedente::proximo()
{
    using registro::LeitorArquivo;
    auto proxima = [&]() { return m_leitor.proxima() == LeitorArquivo::Lido::Linha; };
    if (m_grupos > 0) {
        // After a group: a further group or the file trailer.
        if (!proxima())
            return fim(QStringLiteral("Trailler de Arquivo"));
        if (m_leitor.tipoRegistro() == u'9')
            return trailer();
        m_leitor.devolve(); // not a file trailer: the line begins a further group
    }
    if (!proxima())
        return fim(QStringLiteral("Header de Lote"));
    if (const QString msg = ValidaHLote(m_leitor.linha()); !msg.isEmpty())
        return inconsistente(QStringLiteral("Header de Lote"), msg);
    const QString cod = codigo();
    if (m_codigos.contains(cod)) {
        m_campoRecusado = QStringLiteral("codigo");
        return inconsistente(QStringLiteral("Header de Lote"),
                             QStringLiteral("Campo 11.1 (%1) repetido no arquivo").arg(cod));
    }
    m_codigos.insert(cod);
    if (!proxima())
        return fim(QStringLiteral("Segmento W"));
    if (const QString msg = ValidaSegW(m_leitor.linha()); !msg.isEmpty())
        return inconsistente(QStringLiteral("Segmento W"), msg);
    if (!proxima())
        return fim(QStringLiteral("Trailler de Lote"));
    if (const QString msg = ValidaTLote(m_leitor.linha()); !msg.isEmpty())
        return inconsistente(QStringLiteral("Trailler de Lote"), msg);
    ++m_grupos;
    if (Centralizador().toUpper() == u"SIM" && cod != HCodigo())
        return recusa(QStringLiteral("Lote: %1\r\nCedente Centralizador diferente do informado no Header do Arquivo.")
                          .arg(m_grupos));
    return LeGrupo();
}

std::variant<CedenteDoArquivo, LeitorArquivoCedente::Fim, RecusaArquivoCedente> LeitorArquivoCedente::trailer()
{
    using registro::LeitorArquivo;
    if (const QString msg = ValidaTrailler(m_leitor.linha()); !msg.isEmpty())
        return inconsistente(QStringLiteral("Trailler de Arquivo"), msg);
    const qint64 registros = m_leitor.numero();
    if (m_leitor.proxima() == LeitorArquivo::Lido::Linha) {
        // The file goes on after its trailer: such a file is refused. A line
        // that is not even a lot header is named by its own fault.
        if (const QString msg = ValidaHLote(m_leitor.linha()); !msg.isEmpty())
            return inconsistente(QStringLiteral("Header de Lote"), msg);
        return recusa(registroN(registros, QStringLiteral("Trailler de Arquivo encontrado antes do fim do arquivo.")),
                      registros);
    }
    if (m_leitor.situacao() == LeitorArquivo::Lido::Falha)
        return fim(QString());
    const qulonglong lotes = ValorNumerico(TQtdLotes());
    if (lotes != static_cast<qulonglong>(m_grupos))
        return recusa(
            QStringLiteral("Quantidade de lotes tratados (%1) divergente da quantidade informada no arquivo (%2).")
                .arg(m_grupos)
                .arg(lotes));
    const qulonglong qtdRegistros = ValorNumerico(TQtdRegistros());
    if (qtdRegistros != static_cast<qulonglong>(registros))
        return recusa(
            QStringLiteral("Quantidade de registros tratados (%1) divergente da quantidade informada no arquivo (%2).")
                .arg(registros)
                .arg(qtdRegistros));
    return Fim{m_grupos};
}

} // namespace praxo::cedentes
