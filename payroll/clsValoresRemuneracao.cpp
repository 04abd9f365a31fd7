#include "clsValoresRemuneracao.h"

#include "ConfigBase.h"
#include "Fracao.h"
#include "LeituraValores.h"
#include "clsDadosPessoa.h"
#include "clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>

using namespace LeituraValores;

bool clsValoresRemuneracao::FazCalculo(int idCodRem) {
  if (!cn_ || !pessoa_ || !horas_) {
    msgErro_ = QStringLiteral("Dados do funcionário ou do período não carregados.");
    return false;
  }
  const int idPessoa = pessoa_->myPessoa();
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT * FROM CodRemuneracoes WHERE IdCodRem = ?"), {idCodRem})) {
    msgErro_ = cn_->lastError();
    return false;
  }
  if (!q.next()) {
    valorUnidade_ = Money();
    return true;
  }
  const QSqlRecord r = q.record();
  q.finish();
  calculo_.CarregaGerarRecibo(*pessoa_, *horas_);
  calculo_.setUnidadeBase(inteiro(campo(r, QStringLiteral("VALBASE"))));
  calculo_.setUnidadeDivisor(inteiro(campo(r, QStringLiteral("VALUNIT"))));
  calculo_.setUnidadeFactor(inteiro(campo(r, QStringLiteral("VALREF"))));
  calculo_.setValorFixo(Money());
  calculo_.setCoeficiente(decimal(campo(r, QStringLiteral("Coeficiente"))));
  calculo_.setQuantidade(Money::fromInt(1));
  calculo_.setNumeroDias(decimal(campo(r, QStringLiteral("DivisorRem"))));
  calculo_.setNumeroHoras(decimal(campo(r, QStringLiteral("DivisorRem"))));
  calculo_.CalculaRemuneracao();
  if (calculo_.ErroCalculo()) {
    msgErro_ = calculo_.MsgErro();
    return false;
  }
  if (!cn_->query(q,
                  QStringLiteral("SELECT ValorRem, QtRem, PercRem FROM Remuneracoes WHERE IdCodRem = ? AND "
                                 "IdPessoa = ?"),
                  {idCodRem, idPessoa})) {
    msgErro_ = cn_->lastError();
    return false;
  }
  Money qt = Money::fromInt(1);
  Money perc = Money::fromInt(100);
  if (q.next()) {
    const QSqlRecord l = q.record();
    calculo_.setValorFixo(decimal(campo(l, QStringLiteral("ValorRem"))));
    calculo_.CalculaRemuneracao();
    if (calculo_.ErroCalculo()) {
      msgErro_ = calculo_.MsgErro();
      return false;
    }
    qt = decimal(campo(l, QStringLiteral("QtRem")));
    perc = decimal(campo(l, QStringLiteral("PercRem")));
  }
  if (qt.isZero() || qt.isNegative())
    qt = Money::fromInt(1);
  if (perc.isZero() || perc.isNegative())
    perc = Money::fromInt(100);
  valorUnidade_ = (Fracao(calculo_.ValorUnitario()) * Fracao(qt) * Fracao(perc) / Fracao::deInteiro(100))
                      .arredonda(ConfigBase::instancia().QtDecimais(), Money::Rounding::HalfEven);
  return true;
}
