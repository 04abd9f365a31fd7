#pragma once
// The model editor's page window, shown offscreen, with a folder for the
// model files it opens: shared by the model editor's tests.
#include "core/DialogosFicheiro.h"
#include "listings/frm2004EditTexto.h"
#include "models/FicheiroModelo.h"
#include "models/Frm2004EditPagina.h"
#include "models/frm07Imprimir.h"
#include "models/frm2004EditModDoc.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace editor_modelos {

class EditorModelosTest : public ::testing::Test {
protected:
  void SetUp() override {
    w = new Frm2004EditPagina;
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->PedeFicheiroAbrir = [this](QString &f, QWidget *) {
      ++pedidos;
      f = aAbrir;
      return true;
    };
  }
  void TearDown() override {
    if (!w)
      return;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    delete w;
  }
  QString grava(const ModeloImpressao &m, const QString &nome) {
    const QString f = pasta.filePath(nome);
    QString erro;
    EXPECT_TRUE(FicheiroModelo::Grava(m, f, erro)) << erro.toStdString();
    return f;
  }

  ScriptedDialogs dialogs;
  QTemporaryDir pasta;
  Frm2004EditPagina *w = nullptr;
  QString aAbrir;
  int pedidos = 0;
};

} // namespace editor_modelos
