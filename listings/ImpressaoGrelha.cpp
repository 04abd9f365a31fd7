#include "ImpressaoGrelha.h"

#include "ContextoImpressao.h"
#include "ar2004Mapas.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"

#include <QApplication>
#include <QPrinter>

namespace ImpressaoGrelha {

namespace {

// The busy pointer from the moment the SQL is taken until the report is handed over.
struct Ocupado {
  Ocupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ocupado() { QApplication::restoreOverrideCursor(); }
};

std::shared_ptr<ar2004Mapas> cria(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                                  const QString &ligacao) {
  ContextoImpressao::atual().SqlGrelha = sql;
  ContextoImpressao::atual().SqlGrelhaParametros = parametros;
  ContextoImpressao::atual().SqlGrelhaLigacao = ligacao;
  return std::make_shared<ar2004Mapas>(grelha);
}

} // namespace

frm2004ArPreview *PreVisualiza(const LayoutGrid &grelha, const QString &sql, QWidget *pai,
                               const QVariantList &parametros, const QString &ligacao) {
  Ocupado ocupado;
  auto *w = new frm2004ArPreview(pai);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->RunReport(cria(grelha, sql, parametros, ligacao));
  w->show();
  return w;
}

bool Imprime(const LayoutGrid &grelha, const QString &sql, QString *erro, const QVariantList &parametros,
             const QString &ligacao) {
  Ocupado ocupado;
  auto rpt = cria(grelha, sql, parametros, ligacao);
  const ReportDocument doc = rpt->run();
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  return ReportPrinter::print(doc, printer, erro);
}

} // namespace ImpressaoGrelha
