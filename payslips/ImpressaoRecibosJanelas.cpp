/*
 * Opens the print filter window or the e-mail window on a period's slips. Both first ask Limites
 * for the slips there are, tell the user and stop if there are none, and otherwise copy the limits
 * into the window before showing it.
 */
#include "ImpressaoRecibosJanelas.h"

#include "ImpressaoRecibos.h"
#include "frmEnviaRecMail.h"
#include "frmFiltraImpressao.h"

#include "core/RotinasMensagem.h"

#include <QApplication>

namespace ImpressaoRecibos {

// Null when no window was opened. The window deletes itself on closing, so a caller must not keep
// the pointer beyond that.
QWidget *abreFiltro(DbConnection &cn, int periodo, const QString &nomePeriodo, QWidget *dono) {
  struct Limites l;
  if (!Limites(cn, periodo, 0, l)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não existem Recibos para Impressão."), QStringLiteral("Recibos"), 1, 0,
                                dono);
    return nullptr;
  }
  // One filter window at a time: an open one gives way to the new one.
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *antiga = qobject_cast<frmFiltraImpressao *>(t))
      antiga->close();
  auto *w = new frmFiltraImpressao(dono);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->NumPeriodo = periodo;
  w->NomePeriodo = nomePeriodo.trimmed();
  w->NumRecProcessados = l.registos;
  w->NumInf = l.NumInf;
  w->NumMax = l.NumMax;
  w->NumPessoaMin = l.NumPessoaMin;
  w->NumPessoaMax = l.NumPessoaMax;
  w->NomeMin = l.NomeMin;
  w->NomeMax = l.NomeMax;
  w->show();
  return w;
}

void abreEmail(DbConnection &cn, int periodo, const QString &nomePeriodo, int numRecibo, QWidget *dono) {
  struct Limites l;
  if (!Limites(cn, periodo, numRecibo, l)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não existem Recibos para enviar."), QStringLiteral("Recibos"), 1, 0,
                                dono);
    return;
  }
  // On the stack, as exec returns only when the window is done; the connection it points to
  // therefore outlives it.
  frmEnviaRecMail w(dono);
  w.AdoCn = &cn;
  w.NumPeriodo = periodo;
  w.NomePeriodo = nomePeriodo.trimmed();
  w.NumRecProcessados = l.registos;
  // For a single slip both ends are the same: slip 12 gives 12 to 12.
  w.NumInf = l.NumInf;
  w.NumMax = l.NumMax;
  w.NumPessoaMin = l.NumPessoaMin;
  w.NumPessoaMax = l.NumPessoaMax;
  w.NomeMin = l.NomeMin;
  w.NomeMax = l.NomeMax;
  w.exec();
}

} // namespace ImpressaoRecibos
