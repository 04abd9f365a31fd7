/*
 * Drives the designer through its real widgets, looked up by object name, so a test goes through
 * the same clicks and signals as a user. The fixture fills the sales table, and `abre` builds a
 * window whose SQL editor answers with a fixed query. The free functions then work that window: a
 * band is applied first, then fields are added to it and dragged. `corre` takes the other path,
 * storing a definition in the database, printing it to PDF and returning the text. State shared by
 * the whole process is reset in `TearDown`, so one test's design or dialog answers do not reach
 * the next.
 */
#pragma once
// The page designer over a small sales table, opened as the listing's window
// opens it, and the hands that work its band panel, its object panel and its
// canvas: shared by the designer's tests.
#include "DesenhoExemplo.h"
#include "core/DialogosFicheiro.h"
#include "listings/frm2004ListaEditNew.h"
#include "listings/frm2004ListaModPrev.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/frm2004ListaValidar.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGraphicsItemGroup>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace desenhador {

inline QString s(const char *t) {
  return QString::fromUtf8(t);
}

// A name or type that matches no child records a failure but does not stop the test, and the null
// pointer is still returned.
template <class T = QWidget> inline T *w(QWidget *d, const char *nome) {
  T *x = d->findChild<T *>(QString::fromLatin1(nome));
  EXPECT_NE(x, nullptr) << nome;
  return x;
}

const char *const kSql = "SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas ORDER BY Seccao, Categoria, Nome";

// The band panel: a band shown, made visible, grouped by a column.
inline void seccao(frm2004ListaEditNew *d, int banda, int altura, const QString &campo = QString()) {
  auto *lista = w<QComboBox>(d, "ListSeccao");
  lista->setCurrentIndex(banda);
  // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the user, so
  // it is emitted by hand.
  emit lista->activated(banda);
  w<QCheckBox>(d, "SecVisivel")->setChecked(true);
  // The spin box clamps to its own range: a height of -40 is applied as 0.
  w<QSpinBox>(d, "EcrAltSec")->setValue(altura);
  // An empty `campo` leaves the group column as the panel shows it; it does not clear it.
  if (!campo.isEmpty())
    w<QComboBox>(d, "SecListaCampos")->setCurrentText(campo);
  QTest::mouseClick(w<QPushButton>(d, "btAplicarSeccao"), Qt::LeftButton);
  QApplication::processEvents();
}
// The object panel applied to the current object.
inline void propriedades(frm2004ListaEditNew *d, const std::function<void()> &preenche) {
  // The command is a toggle: triggered while checked, it would switch the panel off.
  if (!d->Comando(s("VERPROP"))->isChecked())
    d->Comando(s("VERPROP"))->trigger();
  preenche();
  QTest::mouseClick(w<QPushButton>(d, "btProp"), Qt::LeftButton);
  QApplication::processEvents();
}
// Adds an object to the current band, so `seccao` comes first. With left 100 and width 1000 the
// field spans 100 to 1100 at the band's top. The number returned is the object's index in the
// model.
inline int campo(frm2004ListaEditNew *d, const char *coluna, int esquerda, int largura = 1500) {
  QTest::mouseClick(w<QPushButton>(d, "btAdd"), Qt::LeftButton);
  const int n = d->ElementoActual();
  propriedades(d, [&] {
    w<QComboBox>(d, "ListCampo")->setCurrentText(s(coluna));
    w<QSpinBox>(d, "valor_0")->setValue(esquerda);
    w<QSpinBox>(d, "valor_1")->setValue(0);
    w<QSpinBox>(d, "valor_2")->setValue(largura);
  });
  return n;
}
// Drags an object on the canvas by (dx, dy) pixels, as the mouse does.
inline void arrasta(frm2004ListaEditNew *d, int n, QPoint desvio) {
  // Pending redraws are handled first, so that the object's rectangle and the view's mapping agree
  // when the start point is taken.
  QApplication::processEvents();
  QGraphicsView *v = d->Canvas();
  const QPoint de = v->mapFromScene(d->RectObjecto(n).center());
  QWidget *vp = v->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, de);
  // Moves in two steps: from (100, 50) by (40, 10) the pointer passes (120, 55) and is released at
  // (140, 60).
  QTest::mouseMove(vp, de + desvio / 2);
  QTest::mouseMove(vp, de + desvio);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, de + desvio);
  QApplication::processEvents();
}

class Desenhador : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    desenho_exemplo::criaVendas(*conn);
    // The values add up to 1400.00 for B (1350.50 in X, 49.50 in Y) and 10 for C, 1410.00 in all.
    ASSERT_TRUE(conn->exec(s("INSERT INTO Vendas VALUES ('B', 'X', 'Ana', '1250.50', '5601234567890'), "
                             "('B', 'X', 'Rui', '100', '5601234567891'), ('B', 'Y', 'Eva', '49.50', '5601234567892'), "
                             "('C', 'X', 'Zé', '10', '5601234567893')")));
    QPixmap p(40, 20);
    p.fill(Qt::darkGreen);
    logotipo = pasta.filePath(s("logo.png"));
    ASSERT_TRUE(p.save(logotipo));
    // Each file request takes the next name queued in `ficheiros`; with the queue empty it gets
    // false and no name.
    CV2004CommonDlg::definirDialogoFicheiro([this](CV2004CommonDlg::PedidoFicheiro &p) {
      if (ficheiros.isEmpty())
        return false;
      p.nomeFicheiro = ficheiros.takeFirst();
      return true;
    });
  }
  void TearDown() override {
    // The handler captured `this`, so it must go before the fixture does.
    CV2004CommonDlg::definirDialogoFicheiro({});
    cls2023ListaVer::servidores() = {};
    frm2004ListaEditNew::Partilhado().clear();
    DbTest::TearDown();
  }

  // Pass true to reopen a design that an earlier window stored with `SaveDesenho`.
  std::unique_ptr<frm2004ListaEditNew> abre(bool temListagem) {
    auto d = std::make_unique<frm2004ListaEditNew>();
    d->CadeiaLigacao = testdb::connectionString(engine(), dbName);
    d->ContextoSql.utilizador = s("ANA");
    d->NumListagem = 5200;
    d->NomeListagem = s("Vendas");
    d->EmpresaNome = s("Vendas do Norte, Lda");
    d->UtilizadorNome = s("Ana Sousa");
    d->TemListagem = temListagem;
    // Returning true stands for an accepted editor, false for a cancelled one; tests replace this
    // to try other queries.
    d->EditorSql = [](cls2004ListaProp &p, QWidget *) {
      p.setcmdSQL(s(kSql));
      return true;
    };
    d->resize(1000, 720);
    d->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return d;
  }

  QString corre(const QByteArray &definicao) {
    // Clears the row of an earlier call, so one test can run several definitions under the same
    // number.
    conn->exec(s("DELETE FROM Listagens WHERE NumListagem = 5200"));
    EXPECT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
                             "ConfListagem) VALUES (5200, 'Vendas', 1, 1, ?)"),
                           {definicao}));
    ContextoListagem c;
    c.utilizador = s("ANA");
    c.ligacaoAno = testdb::connectionString(engine(), dbName);
    cls2023ListaVer v(c);
    Cls2004ListaParSql par;
    Cls2004ListaParSql *p = &par;
    const QString pdf = pasta.filePath(s("desenho.pdf"));
    // Without this, a print that fails could be read as the previous run's text.
    QFile::remove(pdf);
    EXPECT_TRUE(
        v.MostrarListagem(nullptr, 5200, p, false, nullptr, false, QString(), QString(), false, false, true, pdf))
        << v.MsgErro().toStdString();
    return desenho_exemplo::textoPdf(pdf);
  }

  QTemporaryDir pasta;
  QString logotipo;
  QStringList ficheiros;
};

} // namespace desenhador
