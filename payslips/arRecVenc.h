#pragma once
// The two slip layouts drawn by the program for models of type 0: the
// standard slip and, for the model "ESPECIAL", the slip that shows in
// parentheses what each zero-valued remuneration line would have paid. One
// group per copy of a slip: the company and employee heading, a row per
// computed line, the totals and the net amount.
#include "RelatorioRecibos.h"

#include "platform/sys/Money.h"

class clsImpRec;
struct ContextoRecibos;

class arRecVenc : public RelatorioRecibos {
public:
  arRecVenc(clsImpRec &job, bool ordenado);
  bool Ordenado() const { return ordenado_; }

protected:
  void format(ReportFormatEvent &event) override;

private:
  void constroi(const ContextoRecibos &ctx);

  bool ordenado_;
  QString moeda_, quantidade_;
  Money previsao_; // the forecast of the zero-valued lines of the copy being printed
};
