#include "support/Ambiente.h"

#include "shared/AppState.h"
#include "shared/Banco.h"
#include "shared/Cp1252.h"
#include "shell/Esquema.h"
#include "shell/Inicializacao.h"
#include "shared/ui/Modal.h"

#include <QDir>

namespace praxo::teste {

Ambiente::Ambiente(const QDateTime &agora)
{
    qputenv("PRAXO_HOME", m_dir.path().toUtf8());
    qputenv("PRAXO_PDF_DIR", arquivo(QStringLiteral("pdf")).toUtf8());
    QDir().mkpath(arquivo(QStringLiteral("pdf")));
    setMsgBoxSeam(msg);
    setFileDialogSeam(arquivos);
    setShellSeam(shell);
    DefineTratadorModal([m = modais](QDialog &d) { return m->trata(d); });
    setFinalizacaoSimulada(true);
    setRelogio(agora);
    reiniciaApp();
}

Ambiente::~Ambiente()
{
    fechaBases();
    Inicializacao::liberaInstanciaUnica();
    setMsgBoxSeam(nullptr);
    setFileDialogSeam(nullptr);
    setShellSeam(nullptr);
    DefineTratadorModal({});
    setRelogio({});
    reiniciaApp();
}

QString Ambiente::arquivo(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }

void Ambiente::criaBases()
{
    esquema::criaArquivo(esquema::Base::Banco, arquivo(QStringLiteral("BDPRAXO.MDB")));
    esquema::criaArquivo(esquema::Base::Principal, arquivo(QStringLiteral("bdprincipal.mdb")));
    Inicializacao::GravaBancoBin(arquivo(QStringLiteral("BDPRAXO.MDB")));
}

void Ambiente::abreBases()
{
    criaBases();
    app().gCaminhoBanco = arquivo(QStringLiteral("BDPRAXO.MDB"));
    db::abre(db::kPrincipal, arquivo(QStringLiteral("bdprincipal.mdb")));
    db::abre(db::kBanco, app().gCaminhoBanco);
}

void Ambiente::fechaBases()
{
    db::fecha(db::kBanco);
    db::fecha(db::kPrincipal);
}

} // namespace praxo::teste
