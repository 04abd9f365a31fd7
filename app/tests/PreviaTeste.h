#pragma once
// The texts of the pages of the grid-printing preview a record window opened,
// once it has finished loading; the preview is then closed.
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// The document of that preview (empty when none opened).
inline ReportDocument documentoDaPrevia(QWidget *janela) {
  frm2004ArPreview *previa = nullptr;
  for (int i = 0; i < 300 && !(previa = janela->findChild<frm2004ArPreview *>()); ++i)
    QTest::qWait(10);
  EXPECT_NE(previa, nullptr) << "no preview";
  if (!previa)
    return ReportDocument();
  ReportPreviewWidget *arv = previa->arv();
  if (!arv->isLoaded()) {
    QSignalSpy pronto(arv, &ReportPreviewWidget::loadFinished);
    EXPECT_TRUE(pronto.wait(30000));
  }
  ReportDocument doc = arv->document();
  previa->close();
  delete previa;
  QApplication::processEvents();
  return doc;
}

inline QString textoDaPrevia(QWidget *janela) {
  QStringList textos;
  for (const ReportPage &p : documentoDaPrevia(janela).pages)
    textos << p.texts();
  return textos.join(QLatin1Char('|'));
}
