/*
 * Works out the unit value of a pay code for the employee and period set beforehand through
 * setPessoa and setHoras. FazCalculo reads the code's row, feeds its selectors to calculo_, runs
 * the formula, and runs it again with the employee's own fixed value when Remuneracoes has a line
 * for the code. Quantity and percentage are applied last, and valorUnidade_ is written only when
 * every step succeeded.
 */
#include "clsValoresRemuneracao.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "PayrollContext.h"
#include "clsDadosPessoa.h"
#include "clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"

using namespace LeituraValores;

namespace {
// Positions in the list of names given to colunas_ in the constructor; the two must keep the same
// order.
enum Coluna { VALBASE, VALUNIT, VALREF, Coeficiente, DivisorRem, CodRem };
} // namespace

clsValoresRemuneracao::clsValoresRemuneracao(const PayrollContext &ctx)
    : ctx_(&ctx), cn_(ctx.AdoCn),
      colunas_({QStringLiteral("VALBASE"), QStringLiteral("VALUNIT"), QStringLiteral("VALREF"),
                QStringLiteral("Coeficiente"), QStringLiteral("DivisorRem"), QStringLiteral("CodRem")}) {}

bool clsValoresRemuneracao::FazCalculo(int idCodRem, QString *erro) {
  const auto falha = [erro](const QString &motivo) {
    if (erro)
      *erro = motivo;
    return false;
  };
  if (!cn_ || !pessoa_ || !horas_) {
    return falha(QStringLiteral("Dados do funcionário ou do período não carregados."));
  }
  const int idPessoa = pessoa_->myPessoa();
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT * FROM CodRemuneracoes WHERE IdCodRem = ?"), {idCodRem})) {
    return falha(cn_->lastError());
  }
  colunas_.resolve(q);
  if (!q.next()) {
    valorUnidade_ = Money();
    return true;
  }
  const int base = inteiro(colunas_.valor(q, VALBASE));
  const int divisor = inteiro(colunas_.valor(q, VALUNIT));
  const int factor = inteiro(colunas_.valor(q, VALREF));
  const Money coeficiente = decimal(colunas_.valor(q, Coeficiente));
  const Money divisorRem = decimal(colunas_.valor(q, DivisorRem));
  const QString codigo = colunas_.valor(q, CodRem).toString().trimmed();
  // The values needed are copied out by now, so q is released before it serves the second query.
  q.finish();
  calculo_.CarregaGerarRecibo(*pessoa_, *horas_);
  calculo_.setUnidadeBase(base);
  calculo_.setUnidadeDivisor(divisor);
  calculo_.setUnidadeFactor(factor);
  calculo_.setValorFixo(Money());
  calculo_.setCoeficiente(coeficiente);
  calculo_.setQuantidade(Money::fromInt(1));
  calculo_.setNumeroDias(divisorRem);
  calculo_.setNumeroHoras(divisorRem);
  // First pass, with no fixed value: its result stands when the employee has no line for the code.
  calculo_.CalculaRemuneracao();
  if (calculo_.ErroCalculo()) {
    return falha(calculo_.MsgErro());
  }
  if (!cn_->query(q,
                  QStringLiteral("SELECT ValorRem, QtRem, PercRem FROM Remuneracoes WHERE IdCodRem = ? AND "
                                 "IdPessoa = ?"),
                  {idCodRem, idPessoa})) {
    return falha(cn_->lastError());
  }
  Money qt = Money::fromInt(1);
  Money perc = Money::fromInt(100);
  if (q.next()) {
    calculo_.setValorFixo(decimal(q.value(0))); // ValorRem, QtRem, PercRem as selected
    calculo_.CalculaRemuneracao();
    if (calculo_.ErroCalculo()) {
      return falha(calculo_.MsgErro());
    }
    qt = decimal(q.value(1));
    perc = decimal(q.value(2));
  }
  // Zero or negative figures fall back to the neutral ones, quantity 1 here and 100 percent below.
  if (qt.isZero() || qt.isNegative())
    qt = Money::fromInt(1);
  if (perc.isZero() || perc.isNegative())
    perc = Money::fromInt(100);
  // Kept as a fraction up to the end, so that it rounds only once: a unit value of 10 with QtRem 2
  // and PercRem 50 gives 10 * 2 * 50 / 100 = 10.
  const Fracao valor = Fracao(calculo_.ValorUnitario()) * Fracao(qt) * Fracao(perc) / Fracao::deInteiro(100);
  const std::optional<Money> unidade = valor.arredondado(ctx_->QtDecimais(), Money::Rounding::HalfEven);
  if (!unidade) {
    return falha(QStringLiteral("Não é possível calcular o valor do código %1 do funcionário %2: %3.")
                     .arg(codigo, pessoa_->Identificacao(), valor.motivo()));
  }
  valorUnidade_ = *unidade;
  return true;
}
