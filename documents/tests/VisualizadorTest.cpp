// A filed PDF shown in the document viewer, driven through its toolbar keys
// as the user does, on both engines; the viewer comes back where the user
// left it.
#include "app/tests/AspectoJanela.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/ClsPlicTabelas.h"
#include "documents/clsPlicGere.h"
#include "documents/frmVerDocPDF.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class Visualizador : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ASSERT_TRUE(tmp.isValid());
    pdf = tmp.filePath("tres.pdf");
    {
      QPdfWriter w(pdf);
      QPainter p(&w);
      for (int i = 0; i < 3; ++i) {
        if (i)
          w.newPage();
        p.drawText(100, 100, QStringLiteral("Página %1").arg(i + 1));
      }
    }
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.Inicializa(dbName, dbName, 1, 0, 1, 1, tmp.path());
    ASSERT_TRUE(g.Inserir(7, 0, "Contrato", pdf, "PDF", true)) << g.Mensagem().toStdString();
    id = g.IdDocumento();
    VisualizadorPdf::Instala();
  }
  static frmVerDocPDF *janela() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *v = qobject_cast<frmVerDocPDF *>(w); v && v->isVisible())
        return v;
    return nullptr;
  }
  static void carrega(frmVerDocPDF *v, const QString &chave) {
    QAction *a = v->findChild<QAction *>(chave);
    ASSERT_TRUE(a) << chave.toStdString();
    a->trigger();
    QApplication::processEvents();
  }
  QTemporaryDir tmp;
  QString pdf;
  qint32 id = 0;
};

TEST_P(Visualizador, TheFiledPdfIsShownPagedZoomedAndComesBackWhereItWasLeft) {
  ClsPlicEditSys s;
  ClsPlicTabelas t;
  s.setTPlic(&t);
  s.setBDDocumentos(dbName);
  s.setDirTmp(tmp.path());
  bool visto = false;
  QTimer::singleShot(0, [&] {
    frmVerDocPDF *v = janela();
    ASSERT_TRUE(v);
    visto = true;
    EXPECT_EQ(v->windowTitle(), "Contrato de Ana");
    EXPECT_EQ(v->Paginas(), 3);
    carrega(v, "DOWN");
    EXPECT_EQ(v->PaginaActual(), 1);
    carrega(v, "BOTTOM");
    EXPECT_EQ(v->PaginaActual(), 2);
    carrega(v, "DOWN");
    EXPECT_EQ(v->PaginaActual(), 2);
    carrega(v, "TOP");
    EXPECT_EQ(v->PaginaActual(), 0);
    carrega(v, "Z100");
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.0);
    carrega(v, "Z+");
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.25);
    EXPECT_EQ(v->findChild<QAction *>("PRINT")->toolTip(), "Imprimir documento");
    EXPECT_EQ(aspecto::verifica(v, "frmVerDocPDF"), QStringList());
    v->setGeometry(40, 50, 600, 700);
    QApplication::processEvents();
    carrega(v, "EXIT");
  });
  ASSERT_TRUE(s.MostraAnexoPDF(*conn, id, dbName, "Contrato de Ana")) << s.Mensagem().toStdString();
  EXPECT_TRUE(visto);
  QRect segunda;
  QTimer::singleShot(0, [&] {
    frmVerDocPDF *v = janela();
    ASSERT_TRUE(v);
    segunda = v->geometry();
    carrega(v, "EXIT");
  });
  ASSERT_TRUE(s.MostraAnexoPDF(*conn, id, dbName, "Contrato de Ana"));
  EXPECT_EQ(segunda.size(), QSize(600, 700));
  EXPECT_EQ(segunda.topLeft(), QPoint(40, 50));
  EXPECT_FALSE(s.MostraAnexoPDF(*conn, id + 100, dbName, "x"));
  EXPECT_EQ(s.Mensagem(), "Documento/Anexo não encontrado");
}

TEST(VisualizadorPdf, ThePlainViewerFitsTheScreenInPortuguese) {
  frmVerDocPDF v(nullptr, false);
  v.MyFile = QStringLiteral("nao_existe.pdf");
  v.Carregar();
  v.show();
  QApplication::processEvents();
  EXPECT_EQ(v.windowTitle(), "Visualizar PDF");
  EXPECT_EQ(v.Paginas(), 0);
  v.Tecla("DOWN"); // nothing to page through
  EXPECT_EQ(aspecto::verifica(&v, "frmVerPDF"), QStringList());
  EXPECT_TRUE(v.findChild<QAction *>("PRINT")->toolTip().isEmpty() ||
              v.findChild<QAction *>("PRINT")->toolTip() == v.findChild<QAction *>("PRINT")->text());
}

QV_INSTANTIATE_DB_TEST(Visualizador);

} // namespace
