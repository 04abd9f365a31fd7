#pragma once
// The SQL command editor of a chart: the listing SQL editor (the command with
// its templates and insertions, the test page run inside a transaction that
// is always rolled back, the export as "#SL:" lines) over the chart's
// definition. A chart whose author did not allow free editing, or that has a
// password, opens on the lock, where the chart checks the password; a new
// password set there goes to the definition at once. Only a
// supervisor opens it. OK copies the command into the definition.
#include "cls08GrafProp.h"
#include "listings/manager/frm2004ListaEscSQL.h"

#include <memory>

class frm08GrafSQL : public frm2004ListaEscSQL {
  Q_OBJECT
public:
  frm08GrafSQL(cls08GrafProp *grafico, const QString &ligacaoAno, QWidget *parent = nullptr);
  ~frm08GrafSQL() override;

  // The chart's definition the window edits (the caller's).
  cls08GrafProp *myGrafico = nullptr;

  // Refuses a user who is no supervisor (the notice shown, false); otherwise
  // shows the editor modally over `dono` and answers its bOk.
  static bool Edita(cls08GrafProp &grafico, const QString &ligacaoAno, QWidget *dono);

protected:
  // Each activation makes the general help file the application's.
  bool event(QEvent *e) override;

private:
  std::unique_ptr<cls2004ListaProp> m_comando; // what the listing editor reads and writes
};
