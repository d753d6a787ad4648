/*
 * Chooses the working cedente from a list item and routes the picked row either to a registered
 * receptor or to the cedente register. Receptors live in a function-local static map keyed by
 * Chamador, which DefineReceptor fills and entrega reads. EscolheCedente tests the selection flags
 * on app() in a fixed order and clears the flag it serves. Only on the Completa road does it write
 * the sequence number, both rows, the menus and the status panel.
 */
#include "shell/ui/CedenteTrabalho.h"

#include "cedentes/ParCedente.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "shared/AppState.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/MsgBox.h"
#include "shell/ui/Janelas.h"
#include "shell/ui/Janelas.h"

#include <map>

namespace praxo::trabalho {

namespace {

std::map<Chamador, Receptor> &receptores()
{
    // The map is built on the first call, so DefineReceptor and entrega always share the same
    // instance.
    static std::map<Chamador, Receptor> r;
    return r;
}

// The cedente register's hand-over.
void entregaAoCadastro(const QSqlRecord &cedente);

void entrega(Chamador chamador, const QSqlRecord &cedente)
{
    const auto it = receptores().find(chamador);
    // An empty std::function counts as absent. Only CadCedente then falls back to the built-in
    // hand-over; any other caller without a receptor gets nothing.
    if (it != receptores().end() && it->second)
        it->second(cedente);
    else if (chamador == Chamador::CadCedente)
        entregaAoCadastro(cedente);
}

void abreCadastro();

} // namespace


void DefineReceptor(Chamador chamador, Receptor receptor) { receptores()[chamador] = std::move(receptor); }

// ---- the choice -----------------------------------------------------------------------------
Escolha EscolheCedente(const QString &item)
{
    AppState &a = app();
    // Only the first 6 characters form the code, so the item "000123 - X" looks up "000123".
    const auto cedente = db::registro(db::banco(), QStringLiteral("SELECT * FROM tabCedente WHERE scedeCodCedente = ?"),
                                      {item.left(6)});
    if (!cedente)
        return Escolha::Nenhuma;

    // The number must fit the working cedente's byte before anything changes.
    AppState verifica;
    // A scratch AppState takes the number first, so a value it rejects throws before app() is
    // touched.
    verifica.defineSeqCedente(cedente->value(QStringLiteral("lcedeSeqCedente")).toLongLong());
    const int seq = verifica.gSeqCedente;

    // The register's pick returns before the address and parameter checks, so it never changes the
    // working cedente.
    if (a.gSelCedCadCedente) {
        entrega(Chamador::CadCedente, *cedente);
        a.gSelCedCadCedente = false;
        return Escolha::Cadastro;
    }
    bool escolhaDeJanela = false;
    // The flags are tested in this order, and only the first one set is served and cleared.
    for (auto [flag, chamador] : {std::pair{&a.gSelCedExpSacados, Chamador::ExpSacados},
                                  std::pair{&a.gSelCedExpTitulos, Chamador::ExpTitulos},
                                  std::pair{&a.gSelCedImpTitulos, Chamador::ImpTitulos}}) {
        if (*flag) {
            entrega(chamador, *cedente);
            *flag = false;
            escolhaDeJanela = true;
            break;
        }
    }
    // A pick made for a window skips the address check. A blank address opens the register and
    // returns before any state changes.
    if (!escolhaDeJanela && db::texto(cedente->value(QStringLiteral("scedeEnd"))).trimmed().isEmpty()) {
        MsgInfo(QStringLiteral("O Endereço do Cedente deve ser preenchido!"));
        abreCadastro();
        return Escolha::SemEndereco;
    }

    const auto parametros = parcedente::LeParametros(seq);
    if (!parametros) {
        MsgInfo(QStringLiteral("Não existe parâmetros cadastrados para o cedente!"));
        return Escolha::SemParametros;
    }

    // The whole working cedente at once.
    a.defineSeqCedente(seq);
    // These writes come only after both rows were found, so every earlier return leaves the
    // previous cedente whole.
    a.rsCedente = *cedente;
    a.rsParCedente = *parametros;
    if (JanelaPrincipal *principal = JanelaPrincipal::atual()) {
        principal->habilitaMenusCedente({db::sim(parametros->value(QStringLiteral("bpaceBcoSacados"))),
                                         db::sim(cedente->value(QStringLiteral("bcedeCentralizador"))),
                                         db::sim(cedente->value(QStringLiteral("bcedeTipoAcesso"))),
                                         a.gAdministrador});
        principal->definePainel(1, item);
    }

    // The length is taken after trimming, so 12 digits followed by 3 spaces counts as short and
    // marks the parameters as pending.
    if (db::texto(parametros->value(QStringLiteral("spaceUltNossoNum"))).trimmed().size() != 15) {
        a.gParametrosPendentes = true;
        // The forced window runs inside Protegido after the state is set, and Completa is returned
        // in either case.
        Protegido([seq] { frmCadParCedente::abreForcado(seq); });
    }
    return Escolha::Completa;
}

namespace {

void entregaAoCadastro(const QSqlRecord &cedente)
{
    frmCadCedente *cadastro = Filha<frmCadCedente>();
    // The register is cleared before it is filled, so no field of a previous cedente remains.
    cadastro->LimpaCampos();
    cadastro->preenchecampos(cedente);
    cadastro->HabilitaParametros();
}

void abreCadastro() { Filha<frmCadCedente>(); }

} // namespace

QStringList ListaCedentes()
{
    QStringList itens;
    // bcedeCentralizador sorts descending, so centralizers come first, then every cedente by code.
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT scedeCodCedente, scedeNome FROM tabCedente "
                                                       "ORDER BY bcedeCentralizador DESC, scedeCodCedente"));
    while (q.next())
        itens << db::texto(q.value(0)) + QStringLiteral(" - ") + db::texto(q.value(1));
    return itens;
}

} // namespace praxo::trabalho
