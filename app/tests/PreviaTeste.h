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

inline QString textoDaPrevia(QWidget *janela) {
  frm2004ArPreview *previa = nullptr;
  for (int i = 0; i < 300 && !(previa = janela->findChild<frm2004ArPreview *>()); ++i)
    QTest::qWait(10);
  EXPECT_NE(previa, nullptr) << "no preview";
  if (!previa)
    return QString();
  ReportPreviewWidget *arv = previa->arv();
  if (!arv->isLoaded()) {
    QSignalSpy pronto(arv, &ReportPreviewWidget::loadFinished);
    EXPECT_TRUE(pronto.wait(30000));
  }
  QStringList textos;
  for (const ReportPage &p : arv->document().pages)
    textos << p.texts();
  previa->close();
  delete previa;
  QApplication::processEvents();
  return textos.join(QLatin1Char('|'));
}
