#include "frm07WriteDoc.h"

#include "core/Sessao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

frm07WriteDoc::frm07WriteDoc(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm07WriteDoc"));
  setWindowTitle(QStringLiteral("Pré-Visualização de Documentos"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2); // the viewer 30 twips inside the window's edges
  arv = new ReportPreviewWidget(this);
  arv->setObjectName(QStringLiteral("arv"));
  v->addWidget(arv);
  TimerAuto = new QTimer(this);
  TimerAuto->setObjectName(QStringLiteral("TimerAuto"));
  TimerAuto->setInterval(10);
  TimerAuto->setSingleShot(true);
  connect(TimerAuto, &QTimer::timeout, this, &frm07WriteDoc::RunReport);
  connect(arv, &ReportPreviewWidget::loadFinished, this, &frm07WriteDoc::carregado);
  resize(800, 600);
}

frm07WriteDoc::~frm07WriteDoc() = default;

QString frm07WriteDoc::Ficheiro() const {
  if (!FilePDF.trimmed().isEmpty())
    return FilePDF;
  return QString(m_ficheiro).remove(QLatin1Char('/')) + QStringLiteral(".PDF");
}

void frm07WriteDoc::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (m_carregada)
    return;
  m_carregada = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_resposta = true;
  m_mensagem.clear();
  setWindowTitle(QStringLiteral("Criar: ") + Ficheiro());
  TimerAuto->start();
  QApplication::restoreOverrideCursor();
}

void frm07WriteDoc::changeEvent(QEvent *e) {
  // While it is active, the help key opens the general help.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(e);
}

void frm07WriteDoc::RunReport() {
  TimerAuto->stop();
  if (!m_rpt) {
    // Nothing to run: the viewer would never tell that it loaded.
    m_resposta = false;
    m_mensagem = QStringLiteral("Relatório para exportação vazio.");
    hide();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  arv->runReport(m_rpt);
  arv->setZoom(75);
}

void frm07WriteDoc::carregado() {
  QApplication::restoreOverrideCursor();
  if (m_resposta)
    exporta();
  hide();
}

void frm07WriteDoc::exporta() {
  // A name of blanks (no caller's file and no base name) would write ".PDF"
  // in whatever folder is current: nothing is written.
  if (FilePDF.trimmed().isEmpty() && QString(m_ficheiro).remove(QLatin1Char('/')).trimmed().isEmpty()) {
    m_resposta = false;
    m_mensagem = QStringLiteral("ExportPDF:Não foi indicado o nome do ficheiro PDF.");
    return;
  }
  // A report without pages writes no file and answers failure.
  if (arv->pageCount() == 0) {
    m_resposta = false;
    m_mensagem = QStringLiteral("Relatório para exportação vazio.");
    return;
  }
  QString erro;
  if (!arv->exportTo(QStringLiteral("PDF"), Ficheiro(), &erro)) {
    m_resposta = false;
    m_mensagem = QStringLiteral("ExportPDF:") + erro;
  }
}
