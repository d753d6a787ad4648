// The forms below are the ones the check must read as written.
// clang-format off
// What a folder may write about another's namespace: forward declarations, and
// calls of its functions; its own names qualified.
namespace praxo::dados {
class BaseAvulsa;
template <typename Linha>
class Colunas;
} // namespace praxo::dados
namespace praxo::cedentes { struct Cedente; }
namespace praxo::inline comum {
class TabelaDePara;
}

namespace praxo::troca {

const QString kVersao = esquema::VersaoBaseTroca();
QString Versao();

} // namespace praxo::troca

QString praxo::troca::Versao() { return esquema::VersaoBaseTroca(); }
