#pragma once
// What the period registers (the payroll's day windows: absences, holidays;
// the staff's pay movements journal and prizes) share on the record-window
// framework: the window's own state kept beside it, the period of the working
// date, and the code box showing the number of the employee a stored row
// names by id. It stands with the payroll's windows, which the staff's
// windows stand over.
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaEstados.h"
#include "payroll/clsPeriodo.h"
#include "platform/db/DbConnection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <vector>

namespace frmRegistoPeriodo {

// The state a window's hooks share, kept as a child of the window.
template <class E> class Estado : public QObject {
public:
  Estado(QObject *pai, std::shared_ptr<E> e) : QObject(pai), estado(std::move(e)) {}
  std::shared_ptr<E> estado;
};
// The window's state (null when it keeps none of that kind). The holder has
// no meta-object of its own: found by its C++ type.
template <class E> std::shared_ptr<E> EstadoDe(QObject &janela) {
  for (QObject *o : janela.children())
    if (auto *p = dynamic_cast<Estado<E> *>(o))
      return p->estado;
  return nullptr;
}

// The period of the working date on the connection (the one of the highest
// number when none holds it; none when there are no periods).
inline void PeriodoDoDia(clsPeriodo &p, DbConnection *cn) {
  p.setAdoCn(cn);
  const QDate hoje =
      Sessao::atual().DataTrabalho.isValid() ? Sessao::atual().DataTrabalho : Sessao::atual().relogio->hoje();
  p.Limpa(hoje);
  p.CarregaPeriodo(hoje);
}
// "Seleccionar Período" (frmSelPeriodo) under `titulo` over the window on
// its connection, the free range of days offered when `datas`: true when
// the clerk accepted, `p` then holding his choice.
bool EscolhePeriodo(RecordWindow &w, clsPeriodo &p, bool datas, const QString &titulo);
// The code box takes the number of the row's employee (IdPessoa).
inline void NumeroDoFuncionario(RecordWindow &w, const QSqlRecord &linha) {
  if (w.Ligacao())
    w.Codigo()->setText(w.Ligacao()
                            ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"),
                                     {linha.value(QStringLiteral("IdPessoa"))})
                            .toString()
                            .trimmed());
}

// A card's field moved into a row of its own in its grid cell, so that labels
// go beside it: the row (null when the field is in no grid).
inline QHBoxLayout *EmLinha(QWidget *campo) {
  auto *g = campo ? qobject_cast<QGridLayout *>(campo->parentWidget()->layout()) : nullptr;
  if (!g)
    return nullptr;
  int linha = 0, coluna = 0, linhas = 1, colunas = 1;
  g->getItemPosition(g->indexOf(campo), &linha, &coluna, &linhas, &colunas);
  auto *junto = new QWidget(campo->parentWidget());
  auto *h = new QHBoxLayout(junto);
  h->setContentsMargins(0, 0, 0, 0);
  g->removeWidget(campo);
  campo->setParent(junto);
  h->addWidget(campo);
  g->addWidget(junto, linha, coluna, linhas, colunas);
  return h;
}

// The card's buttons "&Gravar", "&Anular", "&Eliminar", "&Novo" and "&Fechar"
// with their toolbar keys: the first five switches of a card's states table.
std::vector<TabelaEstados::Interruptor> BotoesFicha(RecordWindow &w);

} // namespace frmRegistoPeriodo
