#include "impressao/ImpressaoCarne.h"

#include "codbarras/CodBarras.h"
#include "comum/CodigoBarras.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "impressao/ModelosGenericos.h"
#include "impressao/Pagina.h"

#include <QPainter>

namespace praxo::impressao {

namespace {

const QString kCodigoAtividade = QStringLiteral("42");
constexpr int kSlotsPorPagina = 3;

// The bar code of each slot: top-left corner in millimetres.
constexpr double kCodigoX = 40;
constexpr double kCodigoY[kSlotsPorPagina] = {77.2, 167.0, 255.2};

// Pens: a thick rule is 7 printer dots, a thin one 1.
constexpr int kGrossa = 7;
constexpr int kFina = 1;

// The frame of one slot, in character cells from the slot's origin, in the
// order it is drawn (the two logos before, the cut line after).
constexpr Regra kRegrasCarne[] = {
    // the bank-code box on the top band
    {31, 1, 31, 3, kGrossa},
    {38, 1, 38, 3, kGrossa},
    // the stub: its left edge and twelve rows
    {1, 4, 1, 20.5, kGrossa},
    {1, 4, 15, 4, kFina},
    {1, 5.5, 15, 5.5, kFina},
    {1, 7, 15, 7, kFina},
    {1, 8.5, 15, 8.5, kFina},
    {1, 10, 15, 10, kFina},
    {1, 11.5, 15, 11.5, kFina},
    {1, 13, 15, 13, kFina},
    {1, 14.5, 15, 14.5, kFina},
    {1, 16, 15, 16, kFina},
    {1, 17.5, 15, 17.5, kFina},
    {1, 19, 15, 19, kFina},
    {1, 20.5, 15, 20.5, kFina},
    // the right-hand column's left edge
    {75, 3, 75, 16.5, kGrossa},
    // separators of the document row and of the "Uso do Banco" row
    {30, 6, 30, 9, kFina},
    {45, 6, 45, 7.5, kFina},
    {55, 6, 55, 7.5, kFina},
    {65, 6, 65, 7.5, kFina},
    {40, 7.5, 40, 9, kFina},
    {48, 7.5, 48, 9, kFina},
    {62, 7.5, 62, 9, kFina},
    // the compensation part: its top, its rows, the right-hand column's rows, its foot
    {17, 3, 90, 3, kGrossa},
    {17, 4.5, 90, 4.5, kFina},
    {17, 6, 90, 6, kFina},
    {17, 7.5, 90, 7.5, kFina},
    {17, 9, 75, 9, kGrossa},
    {75, 9, 90, 9, kFina},
    {75, 10.5, 90, 10.5, kFina},
    {75, 12, 90, 12, kFina},
    {75, 13.5, 90, 13.5, kFina},
    {17, 15, 75, 15, kGrossa},
    {75, 15, 90, 15, kFina},
    {75, 16.5, 90, 16.5, kFina},
    {17, 18, 90, 18, kGrossa},
};

// The labels of one slot, in millimetres from the slot's origin, Arial 6.
// "Ficha de Compensação" and "Autenticação no verso" stand in the free cell at
// the foot of the right-hand column: beside the bar code they would lie on its
// bars (44 digits of 0.34 mm narrow bars reach 178 mm).
constexpr Rotulo kRotulosCarne[] = {
    {3, 13, 6, "RECIBO DO SACADO"},
    {3, 17, 6, "Nº Documento"},
    {3, 24, 6, "Vencimento"},
    {3, 30, 6, "Ag./Cod.Cedente"},
    {3, 37, 6, "Nosso Numero"},
    {3, 43, 6, "Vl. Documento"},
    {3, 49, 6, "Desconto"},
    {3, 56, 6, "Outras Deduc/Abat."},
    {3, 62, 6, "Mora/Multa"},
    {3, 68, 6, "Outros Acres."},
    {3, 75, 6, "Vl. Cobrado"},
    {3, 81, 6, "Sacado"},
    {37, 13, 6, "Local de Pagamento"},
    {160, 13, 6, "Vencimento"},
    {37, 19, 6, "Cedente"},
    {160, 20, 6, "Ag/Cod.Cedente"},
    {37, 26, 6, "Dt. Emissão"},
    {65, 26, 6, "Nº Documento"},
    {97, 26, 6, "Esp. Doc."},
    {117, 26, 6, "Aceite"},
    {139, 26, 6, "Dt. Proc."},
    {160, 26, 6, "Nosso Numero"},
    {37, 32, 6, "Uso do Banco"},
    {64, 32, 6, "Carteira"},
    {85, 32, 6, "Esp.Moeda"},
    {102, 32, 6, "Qtde Moeda"},
    {132, 32, 6, "Valor Moeda"},
    {160, 32, 6, "Valor Doc."},
    {37, 39, 6, "Texto de responsabilidade do cedente"},
    {160, 39, 6, "Desconto"},
    {160, 45, 6, "Outras Deduc/Abat."},
    {160, 51, 6, "Mora/Multa"},
    {160, 58, 6, "Outros Acres."},
    {160, 64, 6, "Vl.Cobrado"},
    {37, 64, 6, "Sacado:"},
    {37, 70, 6, "Avalista:"},
    {160, 70.5, 6, "Ficha de Compensação"},
    {160, 73.2, 6, "Autenticação no verso"},
};

// The dashed cut line under a slot: 191.6 mm of dashes 4 pixels long with
// 3-pixel gaps (at 96 to the inch), on the sixth pixel row of its 10-pixel band.
constexpr double kPixel = 25.4 / 96;
constexpr double kCorteLargura = 724 * kPixel;

int indice(int slot) { return slot >= 1 && slot <= kSlotsPorPagina ? slot - 1 : 0; }

void linhaDeCorte(Pagina &pg, double xMm, double yMm)
{
    QPen pena(Qt::black);
    pena.setWidthF(kPixel * pg.porMmY());
    pena.setCapStyle(Qt::FlatCap);
    pena.setDashPattern({4, 3}); // in pen widths: one pen width is one pixel of the picture
    QPainter &p = pg.painter();
    p.setPen(pena);
    const double y = (yMm + 5.5 * kPixel) * pg.porMmY();
    p.drawLine(QPointF(xMm * pg.porMmX(), y), QPointF((xMm + kCorteLargura) * pg.porMmX(), y));
}

} // namespace

double DeslocamentoCarneMm(int slot) { return 89.0 * indice(slot); }
double DeslocamentoCarneLinhas(int slot) { return 21.0 * indice(slot); }

void DesenhaCarne(QPainter &painter, int slot)
{
    const double y0 = DeslocamentoCarneLinhas(slot);
    DesenhaLogoBanco(painter, 1 * kCelulaX, (y0 + 0.5) * kCelulaY);
    DesenhaLogoBanco(painter, 17 * kCelulaX, (y0 + 0.5) * kCelulaY);
    Pagina pg(painter);
    for (const Regra &r : kRegrasCarne)
        pg.regra(r, y0);
    linhaDeCorte(pg, 1 * kCelulaX, (y0 + 21) * kCelulaY);
}

void RotulosCarne(QPainter &painter, int slot)
{
    Pagina pg(painter);
    pg.fonte(kFonteArial, false);
    pg.rotulos(std::begin(kRotulosCarne), std::end(kRotulosCarne), DeslocamentoCarneMm(slot));
}

Instrucoes InstrucoesCarne(const titulos::Titulo &t, bool jurosBancarios)
{
    Instrucoes i;
    for (int n = 0; n < 3 && !t.valorDesc[n].zero(); ++n)
        i.desconto[n] = QStringLiteral("DESCONTO DE R$:") + ValorAlinhado(t.valorDesc[n], 12) +
                        QStringLiteral(" ATE : ") + FormataData(t.dtDesc[n]);
    if (!t.valorMulta.zero())
        i.multa = QStringLiteral("MULTA DE      R$:") + ValorAlinhado(t.valorMulta, 13) + QStringLiteral(" APOS : ") +
                  FormataData(t.dtMulta);
    if (jurosBancarios)
        i.juros = QStringLiteral("COBRAR JUROS BANCÁRIOS");
    else if (t.valorJuros.positivo())
        i.juros = QStringLiteral("JUROS DE    R$:") + ValorAlinhado(t.valorJuros, 13) + QStringLiteral(" AO DIA");
    if (!t.valorAbat.zero())
        i.abatimento = QStringLiteral("ABATIMENTO DE   R$:") + ValorAlinhado(t.valorAbat, 13);
    if (t.pzProtDev != 99)
        i.prazo = (t.protesto ? QStringLiteral("  PROTESTAR APOS ") : QStringLiteral("NÃO RECEBER APOS ")) +
                  QString::number(t.pzProtDev) + QStringLiteral(" DIAS DO VENCIMENTO");
    return i;
}

bool DadosCarne(QPainter &painter, int slot, const CamposBoleto &c, const TituloImpressao &ti, bool jurosBancarios,
                QString *erro)
{
    const titulos::Titulo &t = ti.titulo;
    const double dy = DeslocamentoCarneMm(slot);
    Pagina pg(painter);
    pg.fonte(kFonteCourier, true);
    const auto texto = [&](const QString &s, double x, double y) { pg.texto(s, x, y + dy); };

    pg.tamanho(12);
    texto(QStringLiteral("907-0"), 67, 7);
    pg.tamanho(9);
    texto(c.linhaDigitavel, 84, 7);
    pg.tamanho(6);
    texto(c.localPagamento, 37, 16);

    // The stub.
    texto(c.numDoc, 3, 20);
    texto(c.opcVcto == titulos::kAVista ? QStringLiteral("À Vista") : c.vencimento, 3, 27);
    texto(c.agenciaCodigo, 3, 33);
    texto(c.nossoNumeroTexto, 3, 40);
    if (c.valorCentavos.positivo())
        texto(Valor17(c.valorCentavos), 3, 46);
    texto(c.sacadoNomeFantasia.left(20), 3, 83);

    // The compensation part.
    texto(c.opcVcto == titulos::kVencimento ? FormataArroba(c.vencimento, QString(17, u'@')) : c.vencimento, 168, 16);
    texto(c.cedenteNome, 37, 22);
    texto(c.agenciaCodigo, 166, 23);
    texto(c.dataDoc, 37, 29);
    texto(c.numDoc, 65, 29);
    // A carnê's seu número ends in its parcel number, written with three digits.
    texto(QStringLiteral("PARCELA %1/%2 ").arg(ValorNumerico(t.seuNumero.trimmed().right(3))).arg(t.totParcelas), 37,
          60);
    texto(c.especie, 97, 29);
    texto(c.aceite, 117, 29);
    texto(c.dataProc, 139, 29);
    texto(c.nossoNumeroTexto, 165, 29);
    if (c.valorCentavos.positivo())
        texto(Valor17(c.valorCentavos), 168, 35);
    texto(c.carteira, 64, 35);
    texto(c.moeda, 85, 35);

    const Instrucoes i = InstrucoesCarne(t, jurosBancarios);
    for (int n = 0; n < 3; ++n)
        texto(i.desconto[n], 102, 42 + 3 * n);
    texto(i.multa, 37, 42);
    texto(i.juros, 37, 45);
    texto(i.abatimento, 37, 48);
    texto(i.prazo, 37, 51);
    for (int n = 0; n < 4; ++n)
        texto(t.mensRec[n], 102, 51 + 3 * n);
    texto(t.fichaComp[0], 37, 54);
    texto(t.fichaComp[1], 37, 57);

    texto(c.sacadoNome + QStringLiteral(" - ") + c.sacadoDocumento, 50, 64);
    texto(c.sacadoEndereco.trimmed() + QStringLiteral(" - ") + c.sacadoBairro.trimmed() + u'-' +
              c.sacadoCidade.trimmed() + u'-' + c.sacadoUF + QStringLiteral(" - ") + c.sacadoCep,
          50, 67);
    if (!c.avalistaNome.isEmpty())
        texto(c.avalistaNome + QStringLiteral("   ") + c.avalistaDocumento, 50, 70);

    return codbarras::ImprimeCodBar(painter, c.codigoBarras, QPointF(kCodigoX, kCodigoY[indice(slot)]),
                                    codbarras::kAlturaPrograma, codbarras::kEstreitaPrograma, erro);
}

Desfecho<BoletosImpressos> ImprimeCarne(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                        const OpcoesCarne &opcoes, DestinoBoletos &destino, const Respostas &respostas,
                                        const ProgressoLaser &progresso)
{
    if (const auto v = Veredito<SemCampo>::confirma(respostas, 1, kPerguntaImpressao, SemCampo::Nenhum); !v.segue())
        return Desfecho<BoletosImpressos>::doVeredito(v);
    const Desfecho<BaseImpressao> base = LeBaseImpressao(seqCedente);
    if (const Erro *e = base.falha())
        return Desfecho<BoletosImpressos>::falhou(*e);
    const CedenteImpressao &cedente = base.resultado()->cedente;
    const TabelasBoleto &tabelas = base.resultado()->tabelas;
    RoteiroImpressao roteiro;
    roteiro.porPagina = kSlotsPorPagina;
    roteiro.reimpressao = opcoes.reimpressao;
    roteiro.paraNaFalha = true;
    roteiro.codigoAtividade = kCodigoAtividade;
    roteiro.campos = [&](const TituloImpressao &t) {
        CamposBoleto c =
            MontaCampos(t, cedente, tabelas, NossoNumeroDaImpressao(t.titulo, opcoes.reimpressao), opcoes.hoje);
        // The carnê's narrow band prints the groups one blank apart.
        c.linhaDigitavel = LinhaDigitavel(c.codigoBarras, QStringLiteral(" "));
        return c;
    };
    roteiro.imprime = [&](const PaginaReservada &pagina, QString *erro) {
        return destino.imprimePagina(
            [&](QPainter &p, QString *e) {
                for (int k = 0; k < int(pagina.titulos.size()); ++k) {
                    const TituloImpressao &t = pagina.titulos.at(k).impressao;
                    DesenhaCarne(p, k + 1);
                    RotulosCarne(p, k + 1);
                    if (!DadosCarne(p, k + 1, pagina.campos.at(k), t, cedente.jurosBancarios, e)) {
                        *e = QStringLiteral("Título %1: %2").arg(t.titulo.seuNumero.trimmed(), *e);
                        return false;
                    }
                }
                return true;
            },
            erro);
    };
    return ImprimeReservando(seqCedente, titulos, roteiro, progresso);
}

} // namespace praxo::impressao
