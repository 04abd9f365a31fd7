#include "ImpressaoGrelha.h"

#include "ContextoImpressao.h"
#include "ar2004Mapas.h"
#include "frm2004Preview.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"

#include <QApplication>
#include <QPrintDialog>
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

frm2004ArPreview *PreVisualizaLida(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                                   const ar2004Mapas::Leitor &leitor, QWidget *pai, const QString &ficheiro) {
  Ocupado ocupado;
  auto rpt = cria(grelha, sql, parametros, QString());
  rpt->LeitorLinhas(leitor);
  auto *w = new frm2004ArPreview(pai);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setFicheiro(ficheiro);
  w->RunReport(rpt);
  w->show();
  return w;
}

void MostraLida(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                const ar2004Mapas::Leitor &leitor, frm2004ArPreview &pagina) {
  Ocupado ocupado;
  auto rpt = cria(grelha, sql, parametros, QString());
  rpt->LeitorLinhas(leitor);
  pagina.RunReport(rpt);
}

bool ImprimeLidaSemDialogo(const LayoutGrid &grelha, const QString &sql, const QVariantList &parametros,
                           const ar2004Mapas::Leitor &leitor, QString *erro) {
  Ocupado ocupado;
  auto rpt = cria(grelha, sql, parametros, QString());
  rpt->LeitorLinhas(leitor);
  const ReportDocument doc = rpt->run();
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  return ReportPrinter::print(doc, printer, erro);
}

QList<QVariantMap> LinhasDaGrelha(const LayoutGrid &grelha) {
  QList<QVariantMap> linhas;
  const QVector<GridColumn> colunas = grelha.columns();
  for (int r = 0; r < grelha.rowCount(); ++r) {
    QVariantMap m;
    for (const GridColumn &c : colunas) {
      const QVariant v = grelha.value(r, c.key);
      m.insert(c.key, v);
      if (!c.dataField.isEmpty())
        m.insert(c.dataField, v);
    }
    linhas << m;
  }
  return linhas;
}

frm2004ArPreview *PreVisualizaLinhas(const LayoutGrid &grelha, QWidget *pai, const QString &ficheiro) {
  Ocupado ocupado;
  auto rpt = std::make_shared<ar2004Mapas>(grelha);
  rpt->LinhasEmMemoria(LinhasDaGrelha(grelha));
  auto *w = new frm2004ArPreview(pai);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setFicheiro(ficheiro);
  w->RunReport(rpt);
  w->show();
  return w;
}

void MostraLinhas(const LayoutGrid &grelha, frm2004ArPreview &pagina) {
  Ocupado ocupado;
  auto rpt = std::make_shared<ar2004Mapas>(grelha);
  rpt->LinhasEmMemoria(LinhasDaGrelha(grelha));
  pagina.RunReport(rpt);
}

bool ImprimeLinhasSemDialogo(const LayoutGrid &grelha, QString *erro, const QString &rodapePagina) {
  Ocupado ocupado;
  auto rpt = std::make_shared<ar2004Mapas>(grelha);
  rpt->LinhasEmMemoria(LinhasDaGrelha(grelha));
  rpt->RodapePagina(rodapePagina);
  const ReportDocument doc = rpt->run();
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  return ReportPrinter::print(doc, printer, erro);
}

bool ImprimeLinhas(const LayoutGrid &grelha, QWidget *pai, QString *erro) {
  auto rpt = std::make_shared<ar2004Mapas>(grelha);
  rpt->LinhasEmMemoria(LinhasDaGrelha(grelha));
  // The windows that have a grid print itself write its page on every page.
  rpt->RodapePagina(frm2004Preview::RodapePaginas());
  ReportDocument doc;
  {
    Ocupado ocupado;
    doc = rpt->run();
  }
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  QPrintDialog dialogo(&printer, pai);
  dialogo.setMinMax(1, int(doc.pages.size()));
  dialogo.setFromTo(1, int(doc.pages.size()));
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialogo.exec() != QDialog::Accepted) {
    if (erro)
      erro->clear();
    return false;
  }
  int de = 1, ate = -1;
  if (printer.printRange() == QPrinter::PageRange) {
    de = printer.fromPage();
    ate = printer.toPage();
  }
  return ReportPrinter::print(doc, printer, erro, de, ate);
}

} // namespace ImpressaoGrelha
