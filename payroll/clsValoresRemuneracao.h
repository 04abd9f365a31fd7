#pragma once
// What one pay code is worth for one employee in the current period: the
// code's selectors, the employee's pay data, the period's figures and the
// employee's standing line for the code, through the line-value formula.
#include "LeituraColunas.h"
#include "clsCalculo.h"
#include "platform/sys/Money.h"

#include <QString>

class DbConnection;
class clsDadosPessoa;
class clsProcessaDiasHoras;
struct PayrollContext;

class clsValoresRemuneracao {
public:
  explicit clsValoresRemuneracao(const PayrollContext &ctx);

  Money ValorUnidade() const { return valorUnidade_; }
  void setValorUnidade(Money v) { valorUnidade_ = v; }
  clsCalculo &Calculo() { return calculo_; }
  const clsProcessaDiasHoras *Horas() const { return horas_; }
  void setHoras(const clsProcessaDiasHoras *h) { horas_ = h; }
  const clsDadosPessoa *Pessoa() const { return pessoa_; }
  void setPessoa(const clsDadosPessoa *p) { pessoa_ = p; }
  QString MsgErro() const { return msgErro_; }
  void setMsgErro(const QString &v) { msgErro_ = v; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  // Values the code and leaves the result in ValorUnidade (0 when the code
  // does not exist). False when the database or the formula fails, with the
  // reason in `erro` for the caller to report; ValorUnidade then keeps its
  // previous value. MsgErro keeps what it was given: the call never writes it.
  bool FazCalculo(int idCodRem, QString *erro = nullptr);

private:
  Money valorUnidade_;
  clsCalculo calculo_;
  const clsProcessaDiasHoras *horas_ = nullptr;
  const clsDadosPessoa *pessoa_ = nullptr;
  QString msgErro_ = QStringLiteral("0");
  const PayrollContext *ctx_;
  DbConnection *cn_;
  // Where the code's columns are, found once for every code valued.
  LeituraColunas colunas_;
};
