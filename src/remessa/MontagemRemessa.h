#pragma once
// The remittance's records built from what the run gathered: each function
// fills the fields of one kind of detail record (its frame, lot, sequence and
// movement, already set by ArquivoRemessa::detalhe) from the typed rows. They
// read nothing and write nothing: a value that does not fit its field is the
// record's fault (Montador::falha), found when the record is written.
#include "modelos/ModelosBoleto.h"
#include "modelos/RepositorioModelos.h"
#include "registro/Registro.h"
#include "remessa/RegistrosRemessa.h"
#include "remessa/RegistrosYModelo.h"
#include "remessa/RepositorioRemessa.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace praxo::remessa {

using registro::Montador;

// The title's nosso número of 17 digits in its segment P: the portfolio's
// digit, the issuer's and the 15 of the number (all zeros when it has none).
QString NossoNumero17(const titulos::Titulo &t, const QString &nosso15, int emissor);

void MontaSegmentoP(Montador &m, const CedenteLote &c, const titulos::Titulo &t, const QString &nosso17);
void MontaSegmentoQ(Montador &m, const titulos::Titulo &t, const SacadoRemessa &s);
// Whether the title needs a segment R (fine, second and third discounts, the
// compensation slip's lines, delivery by e-mail) or S (its messages).
bool PedeSegmentoR(const titulos::Titulo &t);
bool PedeSegmentoS(const titulos::Titulo &t);
void MontaSegmentoR(Montador &m, const TituloRemessa &tr);
void MontaSegmentoS(Montador &m, const titulos::Titulo &t);
// The Y record of a carnê's instalment ("001" of the seu número's last three digits).
void MontaParcela(Montador &m, const QString &parcela, const titulos::Titulo &t);

// A value of a model table into its Y record's field, by the model's
// conversion (modelos::Conversao; not those of the payer). A number field
// receives the stored text without its outer blanks and zeros in front, and
// an amount or a percentage is read whatever its size: what the field cannot
// carry (letters, a value wider than the field) is its fault, naming it.
void PoeValorGuardado(Montador &m, const registro::Campo &campo, modelos::Conversao conversao, const QVariant &valor);

// A model's Y record from the title's row of its table (the columns of `y`).
void MontaRegistroY(Montador &m, const RegistroYModelo &y, const QVariantList &linha, const TituloRemessa &tr,
                    const QString &codigoY);
// The columns of an invoice's product line (quantity, description, unit and
// total price) and of an insurance's beneficiary (name, percentage) that their
// records carry, in this order.
const QStringList &ColunasProdutoY();
const QStringList &ColunasBeneficiarioY();
// The products of a title (the values of ColunasProdutoY, a row each), two a
// record: the pair from `primeiro`.
void MontaProdutos(Montador &m, const QString &codigoY, const QList<QVariantList> &produtos, qsizetype primeiro);
void MontaCarencias(Montador &m, const QString &codigoY, const QStringList &carencias); // at most four
// At most four beneficiaries (the values of ColunasBeneficiarioY, a row each).
void MontaBeneficiarios(Montador &m, const QString &codigoY, const QList<QVariantList> &beneficiarios);
void MontaGenerico(Montador &m, const QString &codigoY, const CedenteLote &c, const TituloRemessa &tr);

void MontaInclusaoBanco(Montador &m, const BancoSacadosRemessa &b);
void MontaMembro(Montador &m, const MembroRemessa &mb, const SacadoRemessa &s, const QString &descricaoBanco);

// The Y-08 layout of a request's kind; nullptr for a kind the file does not know.
const layouts::SolicitacaoY08 *LayoutSolicitacao(int tipo);
// A request: `registrado` tells the modality of pre-printed boletos without a
// first number; `banco`, the payer bank's data of kinds 6 and 7.
void MontaSolicitacao(Montador &m, const SolicitacaoRemessa &s, const QString &cedente, bool registrado,
                      const QDate &hoje, const std::optional<SolicitacaoBanco> &banco);

} // namespace praxo::remessa
