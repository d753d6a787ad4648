#include "cedentes/clsCedente.h"

#include "cedentes/ArquivoCedente.h"
#include "cedentes/CadCedente.h"
#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Icone.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "dados/RepositorioUF.h"

#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QSqlError>

namespace praxo::cedentes {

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

using cedentes::Regra;
using cedentes::Verificacao;

namespace {

const QString kSecaoChave = QStringLiteral("ArquivoCedente/DataArquivo");
const QString kDataInicial = QStringLiteral("01011900");
// Every how many groups the import tells its progress.
constexpr int kGruposPorAviso = 500;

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

// DDMMYYYY through the numeric mask 00/00/0000.
QString DataMascarada(const QString &ddmmyyyy)
{
    const QString s = QString::number(ValorNumerico(ddmmyyyy)).rightJustified(8, u'0');
    return s.left(s.size() - 6) + u'/' + s.mid(s.size() - 6, 2) + u'/' + s.right(4);
}

// YYYYMMDD of a DDMMYYYY text, for comparing two dates as text.
QString AnoMesDia(const QString &ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }

QString registroN(qint64 numero, const QString &mensagem)
{
    return QStringLiteral("Registro: %1\r\n%2").arg(numero).arg(mensagem);
}

} // namespace

// ---------------------------------------------------------------------------- statements

// Counters of one pass over the file.
struct clsCedente::Percurso {
    int grupos = 0;
    qint64 registros = 0;
    int incluidos = 0;
    int alterados = 0;
};

clsCedente::clsCedente()
    : m_header(cedentes::HeaderArquivo(), QString()), m_lote(cedentes::HeaderLote(), QString()),
      m_segW(cedentes::SegmentoW(), QString()), m_tLote(cedentes::TraillerLote(), QString()),
      m_trailer(cedentes::TraillerArquivo(), QString())
{
}

clsCedente::~clsCedente() = default;

cedentes::GravacaoArquivo &clsCedente::consultas()
{
    if (!m_consultas)
        m_consultas = std::make_unique<cedentes::GravacaoArquivo>();
    return *m_consultas;
}

// ---------------------------------------------------------------------------- registry

QString clsCedente::DtUltimoArquivo() const
{
    QSettings s(kTituloAplicacao, kTituloAplicacao);
    return s.value(kSecaoChave, kDataInicial).toString();
}

bool clsCedente::setDtUltimoArquivo(const QString &data)
{
    QSettings s(kTituloAplicacao, kTituloAplicacao);
    s.setValue(kSecaoChave, data);
    s.sync();
    return s.status() == QSettings::NoError;
}

// ---------------------------------------------------------------------------- field checks

bool clsCedente::ValidaPV(const QString &pv)
{
    const QChar quinto = pv.size() >= 5 ? pv.at(4) : QChar(u'0');
    const int digito = (quinto >= u'0' && quinto <= u'9') ? quinto.unicode() - u'0' : 0;
    return CalculaModulo11(pv.left(4)).value_or(0) == digito;
}

bool clsCedente::ValidaUF(const QString &uf)
{
    if (!m_faixasUF) {
        m_faixasUF.emplace();
        for (const dados::FaixaUF &f : dados::Faixas())
            (*m_faixasUF)[f.sigla].append({ValorNumerico(f.cepInicial), ValorNumerico(f.cepFinal)});
    }
    return m_faixasUF->contains(uf);
}

bool clsCedente::ValidaCEPUF(const QString &uf, const QString &cep)
{
    if (!ValidaUF(uf) || cep.trimmed().size() != 8)
        return false;
    const qulonglong valor = ValorNumerico(cep);
    // A state may have several ranges; the CEP passes when one of them covers it.
    for (const auto &[inicial, final_] : m_faixasUF->value(uf))
        if (valor >= inicial && valor <= final_)
            return true;
    return false;
}

// ---------------------------------------------------------------------------- record checks

QString clsCedente::confere(registro::Registro &destino, const QString &linha, const std::vector<Verificacao> &regras,
                            const QDate &hoje)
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
            const bool valida = data && ValidaData(*data, hoje, &aviso);
            if (!aviso.isEmpty())
                m_avisos << aviso;
            if (!valida)
                return recusa(campo() + QStringLiteral(" não é uma data válida"));
            if (v.regra == Regra::DataArquivo && *data > hoje)
                return recusa(campo() + QStringLiteral(" é posterior à data de hoje (%1)")
                                            .arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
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

QString clsCedente::ValidaHeader(const QString &regHeaderArq, const QDate &hoje)
{
    return confere(m_header, regHeaderArq, regrasHeader(), hoje);
}

QString clsCedente::ValidaHLote(const QString &regHeaderLote, const QDate &hoje)
{
    if (regHeaderLote.size() == registro::kTamanho)
        m_Registro = regHeaderLote.mid(7, 1);
    return confere(m_lote, regHeaderLote, regrasHLote(), hoje);
}

QString clsCedente::ValidaSegW(const QString &regSegW)
{
    if (regSegW.size() == registro::kTamanho)
        m_Registro = regSegW.mid(7, 1);
    return confere(m_segW, regSegW, regrasSegW(), QDate());
}

QString clsCedente::ValidaTLote(const QString &regTraillerLote)
{
    if (regTraillerLote.size() == registro::kTamanho)
        m_Registro = regTraillerLote.mid(7, 1);
    return confere(m_tLote, regTraillerLote, regrasTLote(), QDate());
}

QString clsCedente::ValidaTrailler(const QString &regTrailler)
{
    if (regTrailler.size() == registro::kTamanho)
        m_Registro = regTrailler.mid(7, 1);
    return confere(m_trailer, regTrailler, regrasTrailler(), QDate());
}

// ---------------------------------------------------------------------------- database

CedenteDoArquivo clsCedente::LeGrupo() const
{
    CedenteDoArquivo g;
    cedentes::Cedente &c = g.cedente;
    const bool cpf = TipoInscricao() == u"1";
    const QString telefone = Telefone();
    c.codigo = codigo();
    c.pv = Agencia();
    c.pessoaFisica = cpf;
    // The CPF is the 11 characters that its check covered; a CNPJ fills its field.
    c.cpfCnpj = cpf ? QString::number(ValorNumerico(NumInscricao().left(11))).rightJustified(11, u'0')
                    : QString::number(ValorNumerico(NumInscricao())).rightJustified(14, u'0');
    c.nome = Nome();
    c.nomeFantasia = NomeFantasia();
    c.endereco = Endereco();
    c.bairro = Bairro();
    c.cidade = Cidade();
    c.uf = UF();
    c.cep = CEP();
    c.email = Email();
    c.centralizador = Centralizador().toUpper() == u"SIM";
    c.tipoAcesso = false; // a new cedente transmits over the Internet
    c.apliVan = QStringLiteral(" ");
    c.ddd = QStringLiteral("0") + telefone.left(2);
    c.fone = telefone.right(10);
    g.ultRemessa = static_cast<qint64>(ValorNumerico(Remessa()));
    g.ultRetorno = static_cast<qint64>(ValorNumerico(Retorno()));
    g.producao = Ambiente() == u"P";
    g.moeda = Moeda();
    return g;
}

bool clsCedente::Grava(const CedenteDoArquivo &g)
{
    cedentes::GravacaoArquivo &c = consultas();
    const cedentes::Cedente &cedente = g.cedente;
    if (cedente.centralizador)
        c.zeraCentralizador();
    std::optional<qint64> seq = c.numero(cedente.codigo);
    const bool existia = seq.has_value();
    if (!seq)
        seq = c.insere(cedente);
    else
        c.altera(*seq, cedente);
    c.gravaParametros(*seq, g.ultRemessa, g.ultRetorno, cedente.cidade, cedente.uf.value_or(QString()), g.producao,
                      g.moeda);
    return existia;
}

// ---------------------------------------------------------------------------- import

std::optional<ResultadoImportacao> clsCedente::percorre(const QString &arquivo, bool grava, const QDate &hoje,
                                                        const Progresso &progresso, Percurso &p)
{
    using registro::LeitorArquivo;
    registro::LeitorArquivo leitor(arquivo);
    if (!leitor.abre())
        throw Erro(comum::PermissaoNegada, QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));

    const Etapa etapa = grava ? Etapa::Gravacao : Etapa::Conferencia;
    auto recusa = [&](const QString &mensagem, qint64 linha = 0, const QString &campo = QString()) {
        ResultadoImportacao r;
        r.situacao = ResultadoImportacao::Situacao::Recusado;
        r.mensagem = mensagem;
        r.linha = linha;
        r.campo = campo;
        r.avisos = m_avisos;
        return r;
    };
    // The next line; false at the end of the file or at a fault of its format.
    auto proxima = [&]() { return leitor.proxima() == LeitorArquivo::Lido::Linha; };
    auto foraDoFormato = [&]() {
        return recusa(registroN(leitor.falha().linha, registro::kForaDoFormato), leitor.falha().linha);
    };
    auto fim = [&](const QString &deveria) {
        if (leitor.situacao() == LeitorArquivo::Lido::Falha)
            return foraDoFormato();
        return recusa(QStringLiteral("Fim do arquivo encontrado, deveria ser %1.").arg(deveria));
    };
    // A refused record: its line and field.
    auto inconsistente = [&](const QString &registro, const QString &mensagem, bool comNumero = true) {
        const QString texto = QStringLiteral("%1 inconsistente: %2").arg(registro, mensagem);
        return recusa(comNumero ? registroN(leitor.numero(), texto) : texto, leitor.numero(), m_campoRecusado);
    };

    // ---- file header
    if (!proxima())
        return fim(QStringLiteral("Header de Arquivo"));
    if (const QString msg = ValidaHeader(leitor.linha(), hoje); !msg.isEmpty())
        return inconsistente(QStringLiteral("Header de Arquivo"), msg, false);

    // ---- files come in date order
    if (!grava) {
        const QString ultimo = DtUltimoArquivo();
        if (AnoMesDia(HDataGravacao()) <= AnoMesDia(ultimo)) {
            ResultadoImportacao r;
            r.situacao = ResultadoImportacao::Situacao::Desatualizado;
            r.mensagem = QStringLiteral("Arquivo desatualizado, importação não efetuada.\r\n\r\n"
                                        "Data do último arquivo importado: %1\r\nData do arquivo atual: %2")
                             .arg(DataMascarada(ultimo), DataMascarada(HDataGravacao()));
            return r;
        }
    }

    // ---- every group, the file trailer and its counts
    QSet<QString> codigos;
    for (;;) {
        if (!proxima())
            return fim(QStringLiteral("Header de Lote"));
        if (const QString msg = ValidaHLote(leitor.linha(), hoje); !msg.isEmpty())
            return inconsistente(QStringLiteral("Header de Lote"), msg);
        const QString cod = codigo();
        if (codigos.contains(cod)) {
            m_campoRecusado = QStringLiteral("codigo");
            return inconsistente(QStringLiteral("Header de Lote"),
                                 QStringLiteral("Campo 11.1 (%1) repetido no arquivo").arg(cod));
        }
        codigos.insert(cod);
        if (!proxima())
            return fim(QStringLiteral("Segmento W"));
        if (const QString msg = ValidaSegW(leitor.linha()); !msg.isEmpty())
            return inconsistente(QStringLiteral("Segmento W"), msg);
        if (!proxima())
            return fim(QStringLiteral("Trailler de Lote"));
        if (const QString msg = ValidaTLote(leitor.linha()); !msg.isEmpty())
            return inconsistente(QStringLiteral("Trailler de Lote"), msg);
        ++p.grupos;
        if (Centralizador().toUpper() == u"SIM" && cod != HCodigo())
            return recusa(
                QStringLiteral("Lote: %1\r\nCedente Centralizador diferente do informado no Header do Arquivo.")
                    .arg(p.grupos));
        if (grava)
            ++(Grava(LeGrupo()) ? p.alterados : p.incluidos);
        if (progresso && p.grupos % kGruposPorAviso == 0 && leitor.tamanho() > 0)
            progresso(etapa, static_cast<int>(leitor.lidos() * 100 / leitor.tamanho()));

        if (!proxima())
            return fim(QStringLiteral("Trailler de Arquivo"));
        if (leitor.tipoRegistro() != u'9') {
            leitor.devolve(); // not a file trailer: the line begins a further group
            continue;
        }
        if (const QString msg = ValidaTrailler(leitor.linha()); !msg.isEmpty())
            return inconsistente(QStringLiteral("Trailler de Arquivo"), msg);
        p.registros = leitor.numero();
        if (proxima()) {
            // The file goes on after its trailer: such a file is refused. A line
            // that is not even a lot header is named by its own fault.
            if (const QString msg = ValidaHLote(leitor.linha(), hoje); !msg.isEmpty())
                return inconsistente(QStringLiteral("Header de Lote"), msg);
            return recusa(
                registroN(p.registros, QStringLiteral("Trailler de Arquivo encontrado antes do fim do arquivo.")),
                p.registros);
        }
        if (leitor.situacao() == LeitorArquivo::Lido::Falha)
            return foraDoFormato();
        break;
    }

    const qulonglong lotes = ValorNumerico(TQtdLotes());
    if (lotes != static_cast<qulonglong>(p.grupos))
        return recusa(
            QStringLiteral("Quantidade de lotes tratados (%1) divergente da quantidade informada no arquivo (%2).")
                .arg(p.grupos)
                .arg(lotes));
    const qulonglong qtdRegistros = ValorNumerico(TQtdRegistros());
    if (qtdRegistros != static_cast<qulonglong>(p.registros))
        return recusa(
            QStringLiteral("Quantidade de registros tratados (%1) divergente da quantidade informada no arquivo (%2).")
                .arg(p.registros)
                .arg(qtdRegistros));
    return std::nullopt;
}

std::optional<ResultadoImportacao> clsCedente::confirmaCentralizador(const Respostas &respostas)
{
    const QString centralizador = cedentes::CodigoCentralizador();
    if (EmBranco(centralizador) || centralizador == HCodigo())
        return std::nullopt;
    const Veredito<QString> v = Veredito<QString>::confirma(respostas, 0, kPerguntaCentralizador, QString());
    if (v.segue())
        return std::nullopt;
    ResultadoImportacao r;
    r.situacao = v.pergunta ? ResultadoImportacao::Situacao::Pergunta : ResultadoImportacao::Situacao::Desistiu;
    r.pergunta = v.pergunta;
    return r;
}

ResultadoImportacao clsCedente::Importa(const QString &strArqCedente, const QDate &hoje, const Respostas &respostas,
                                        const Progresso &progresso)
{
    using Situacao = ResultadoImportacao::Situacao;
    ResultadoImportacao r;
    if (!QFileInfo(strArqCedente).isFile()) {
        r.situacao = Situacao::NaoEncontrado;
        r.mensagem = QStringLiteral("Arquivo não encontrado.");
        return r;
    }
    m_avisos.clear();

    // ---- check pass: nothing is written
    Percurso conferencia;
    if (auto recusa = percorre(strArqCedente, false, hoje, progresso, conferencia))
        return *recusa;
    const QString dataArquivo = HDataGravacao();

    // ---- the centralizer of the file against the database's, asked before
    // anything is written
    if (auto pergunta = confirmaCentralizador(respostas))
        return *pergunta;

    // ---- write pass, all or nothing. The file is read and checked again: a
    // file changed since the check pass is refused and nothing is kept.
    Percurso gravacao;
    {
        dados::Transacao t(dados::base());
        // Another workstation may have changed the centralizer since.
        if (auto pergunta = confirmaCentralizador(respostas))
            return *pergunta;
        if (auto recusa = percorre(strArqCedente, true, hoje, progresso, gravacao))
            return *recusa;
        m_consultas.reset();
        cedentes::ImportacaoConcluida();
        t.commit();
    }

    r.situacao = Situacao::Importado;
    r.incluidos = gravacao.incluidos;
    r.alterados = gravacao.alterados;
    r.mensagem = QStringLiteral("Quantidade de cedentes incluídos: %1\r\nQuandidade de cedentes alterados: %2")
                     .arg(gravacao.incluidos)
                     .arg(gravacao.alterados);
    if (!setDtUltimoArquivo(dataArquivo))
        r.alertas << QStringLiteral("Os cedentes foram importados, mas não foi possível gravar a data do arquivo (%1) "
                                    "nas configurações do usuário.")
                         .arg(DataMascarada(dataArquivo));
    try {
        dados::GravaAtividade(QStringLiteral("92"), QString());
    } catch (const Erro &e) {
        r.alertas << QStringLiteral(
                         "Os cedentes foram importados, mas não foi possível gravar o registro de atividade: %1")
                         .arg(e.descricao());
    }
    return r;
}

} // namespace praxo::cedentes
