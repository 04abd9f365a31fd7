// The cover sheet of the Segurança Social month as the clerk previews it, then
// built on his print margins, the configured rate format and the year's money
// format, its month line taking the picker's code text.
#pragma once

#include "core/Sessao.h"
#include "declarations/frmMapaSS.h"
#include "payroll/ConfigBase.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/frm2004ArPreview.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace segsocialteste {

inline void rostoDoMes(frmMapaSS *w, Sessao &sessao) {
  ASSERT_EQ(w->Totais().size(), 2);
  QTest::mouseClick(w->botao[0], Qt::LeftButton);
  frm2004ArPreview *previa = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<frm2004ArPreview *>(t))
      previa = p;
  ASSERT_NE(previa, nullptr);
  previa->close();
  // On the clerk's print margins (none on the right), the configured rate format and the year's money format,
  // all the test's own session's.
  cls2004UserGab &u = cls2004UserGab::atual();
  u.setLeftMargin(900);
  u.setTopMargin(700);
  u.setBottomMargin(500);
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("#0.0"));
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.0"));
  const std::shared_ptr<Report> rosto = w->CriaRosto();
  ASSERT_TRUE(rosto);
  EXPECT_EQ(rosto->definition().page.margins, QMargins(900, 700, 0, 500));
  EXPECT_EQ(rosto->definition().detail.control(QStringLiteral("txtTaxa"))->format, QStringLiteral("#0.0"));
  EXPECT_EQ(rosto->definition().detail.control(QStringLiteral("txtPagar"))->format, QStringLiteral("#,##0.0 EUR"));
  const ReportDocument doc = rosto->run();
  EXPECT_GE(doc.pages.size(), 1);
  // The month line takes the picker's code text: the period's number.
  ASSERT_FALSE(doc.pages.first().ofControl(QStringLiteral("lblMes")).isEmpty());
  EXPECT_TRUE(
      doc.pages.first().ofControl(QStringLiteral("lblMes")).first()->text.startsWith(QStringLiteral("Mês de 1 de ")))
      << doc.pages.first().ofControl(QStringLiteral("lblMes")).first()->text.toStdString();
}

} // namespace segsocialteste
