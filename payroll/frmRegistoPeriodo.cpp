#include "frmRegistoPeriodo.h"

#include "payroll/frmSelPeriodo.h"

#include <QAction>
#include <QPushButton>

namespace frmRegistoPeriodo {

bool EscolhePeriodo(RecordWindow &w, clsPeriodo &p, bool datas, const QString &titulo) {
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &p;
  d.DatasOFF = !datas;
  d.Titulo = titulo;
  d.exec();
  return d.OkResult;
}

std::vector<TabelaEstados::Interruptor> BotoesFicha(RecordWindow &w) {
  static const char *const teclas[] = {"GRAVAR", "ANULAR", "ELIMINAR", "NOVO", "SAIR"};
  std::vector<TabelaEstados::Interruptor> s;
  for (int i = 0; i < 5; ++i)
    s.push_back({nullptr, [&w, i](bool on) {
                   w.Botao(i)->setEnabled(on);
                   if (QAction *a = w.Tecla(QString::fromLatin1(teclas[i])))
                     a->setEnabled(on);
                 }});
  return s;
}

} // namespace frmRegistoPeriodo
