/*
 * Lets the user pick one of three sources for new contents and reports the choice through public
 * variables. Two stacked pages serve the three sources: page 0 for a file or a scan, page 1 for
 * the list of models. Each source button shows its page, runs its own step and leaves the outcome
 * in TipoResposta, from which the Confirm button is switched on or off. confirma then copies the
 * fields of the page in use into the variables and closes the dialog. The opener sets its values
 * and calls Carregar before exec, and reads the variables only when Resposta is true.
 */
#include "frmArqLoad.h"

#include "ClsPlicEditSys.h"
#include "OrdemCabecalho.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "frmArqTwain.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

} // namespace

// Builds the widgets once; nothing is read from the opener's variables here, since they are set
// after construction and reach the screen in Carregar. In the arrays of two, index 0 belongs to
// the file and scan page and index 1 to the model page.
frmArqLoad::frmArqLoad(QWidget *dono)
    : QDialog(dono), m_borda(new QLabel(this)), m_ficheiro(new QLabel(this)), m_paginas(new QStackedWidget(this)),
      m_modelos(new QTableWidget(this)), m_confirmar(new QPushButton(QStringLiteral("&Confirmar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancelar"), this)) {
  setObjectName(QStringLiteral("frmArqLoad"));
  setWindowTitle(QStringLiteral("Carregar documento"));
  // The order is fixed: index 0, 1 and 2 match the click handlers connected below and the values
  // "0", "1" and "2" that their steps put in TipoResposta.
  const char *fontes[] = {"Carregar ficheiro", "Escolher modelo", "Digitalizador"};
  auto *linhaFontes = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    m_fonte[i] = new QPushButton(QString::fromUtf8(fontes[i]), this);
    m_fonte[i]->setObjectName(QStringLiteral("btFile_%1").arg(i));
    m_fonte[i]->setAutoDefault(false);
    m_fonte[i]->installEventFilter(this);
    linhaFontes->addWidget(m_fonte[i]);
  }
  m_borda->setObjectName(QStringLiteral("lblBorda"));
  m_borda->setFrameShape(QFrame::Box);
  m_borda->hide();
  // The frame is in no layout and is placed by hand in marcaFonte, so it must lie under the
  // buttons or it would cover the one it marks.
  m_borda->lower();
  m_ficheiro->setObjectName(QStringLiteral("lblFile"));
  m_ficheiro->setWordWrap(true);
  for (int p = 0; p < 2; ++p) {
    m_pagina[p] = new QWidget(m_paginas);
    m_pagina[p]->setObjectName(QStringLiteral("Ecrtab_%1").arg(p));
    m_nome[p] = new QLineEdit(m_pagina[p]);
    m_nome[p]->setObjectName(QStringLiteral("DescFile_%1").arg(p));
    m_info[p] = new QLineEdit(m_pagina[p]);
    m_info[p]->setObjectName(QStringLiteral("Info_%1").arg(p));
    m_paginas->addWidget(m_pagina[p]);
  }
  m_flag[0] = new QCheckBox(QStringLiteral("Eliminar o ficheiro de origem"), m_pagina[0]);
  m_flag[1] = new QCheckBox(QStringLiteral("Compactar ao Arquivar o documento"), m_pagina[0]);
  for (int i = 0; i < 2; ++i)
    m_flag[i]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i));
  auto *p0 = new QFormLayout(m_pagina[0]);
  p0->addRow(m_ficheiro);
  p0->addRow(QStringLiteral(" Ficheiro"), m_nome[0]);
  p0->addRow(QStringLiteral(" Descritivo"), m_info[0]);
  p0->addRow(m_flag[0]);
  p0->addRow(m_flag[1]);
  m_modelos->setObjectName(QStringLiteral("GridEX1"));
  m_modelos->setParent(m_pagina[1]);
  m_modelos->setColumnCount(3);
  m_modelos->setHorizontalHeaderLabels({QStringLiteral("Designação"), QStringLiteral("Tipo/Versão"), QString()});
  // The hidden column carries IdModelo, so the id travels with its row and confirma can read it
  // from the current row whatever the order of the list.
  m_modelos->setColumnHidden(2, true);
  m_modelos->setColumnWidth(0, 267);
  m_modelos->horizontalHeader()->setStretchLastSection(true);
  m_modelos->verticalHeader()->hide();
  m_modelos->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_modelos->setSelectionMode(QAbstractItemView::SingleSelection);
  m_modelos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ordenaPeloCabecalho(m_modelos);
  m_modelos->installEventFilter(this);
  // Has to run before the form layout of page 1 is filled, because m_navegador is null until this
  // call creates it.
  constroiNavegador();
  auto *p1 = new QFormLayout(m_pagina[1]);
  p1->addRow(m_modelos);
  p1->addRow(m_navegador);
  p1->addRow(m_nome[1]);
  p1->addRow(QStringLiteral(" Descritivo"), m_info[1]);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_confirmar);
  botoes->addWidget(m_cancelar);
  m_confirmar->setObjectName(QStringLiteral("botao_0"));
  m_cancelar->setObjectName(QStringLiteral("botao_1"));
  m_confirmar->setAutoDefault(false);
  m_cancelar->setAutoDefault(false);
  auto *l = new QVBoxLayout(this);
  l->addLayout(linhaFontes);
  l->addWidget(m_paginas, 1);
  l->addLayout(botoes);

  // escolheFicheiro sets TipoResposta, so actualizaConfirmar comes last. The tick for deleting the
  // source file goes back to the opener's Eliminar, as the other two sources force it on and lock
  // it.
  connect(m_fonte[0], &QPushButton::clicked, this, [this] {
    marcaFonte(m_fonte[0]);
    mostraPagina(0);
    m_flag[0]->setEnabled(true);
    m_flag[0]->setChecked(Eliminar);
    escolheFicheiro();
    actualizaConfirmar();
  });
  connect(m_fonte[1], &QPushButton::clicked, this, [this] {
    marcaFonte(m_fonte[1]);
    m_flag[0]->setEnabled(false);
    m_flag[0]->setChecked(true);
    carregaModelos();
    actualizaConfirmar();
  });
  connect(m_fonte[2], &QPushButton::clicked, this, [this] {
    marcaFonte(m_fonte[2]);
    mostraPagina(0);
    m_flag[0]->setEnabled(false);
    m_flag[0]->setChecked(true);
    digitaliza();
    actualizaConfirmar();
  });
  // Both description boxes hold the same text.
  for (int i = 0; i < 2; ++i) {
    m_info[i]->installEventFilter(this);
    connect(m_info[i], &QLineEdit::textChanged, this, [this, i](const QString &t) {
      if (m_copia)
        return;
      // m_copia is up while the other box is written. Without it that box would write back into
      // the one being typed in, and setText would throw its cursor to the end.
      m_copia = true;
      m_info[1 - i]->setText(t);
      m_copia = false;
    });
  }
  for (QLineEdit *e : {m_nome[0], m_nome[1]})
    e->installEventFilter(this);
  for (QCheckBox *c : m_flag)
    c->installEventFilter(this);
  // Enter moves on from the two buttons too; on a source button it presses it.
  for (QPushButton *b : {m_confirmar, m_cancelar})
    b->installEventFilter(this);
  connect(m_confirmar, &QPushButton::clicked, this, &frmArqLoad::confirma);
  connect(m_cancelar, &QPushButton::clicked, this, [this] {
    Resposta = false;
    reject();
  });
  resize(560, 400);
}

// Starts from no choice: TipoResposta is "-1" and Confirm stays off until a source succeeds. Of
// the opener's values only Descritivo, Eliminar and Compactar are shown; NomeBase, Ficheiro and
// ModeloID are filled by the dialog.
void frmArqLoad::Carregar() {
  TipoResposta = QStringLiteral("-1");
  mostraPagina(0);
  m_confirmar->setEnabled(false);
  for (QLineEdit *e : m_info)
    e->setText(Descritivo);
  m_flag[0]->setChecked(Eliminar);
  m_flag[1]->setChecked(Compactar);
  Resposta = false;
  m_fonte[0]->setFocus();
}

// p must be 0 or 1, as 1 - p names the other page. That page is disabled so that its controls
// cannot take the focus or keys.
void frmArqLoad::mostraPagina(int p) {
  m_paginas->setCurrentIndex(p);
  m_pagina[p]->setEnabled(true);
  m_pagina[1 - p]->setEnabled(false);
}

void frmArqLoad::marcaFonte(QPushButton *b) {
  // Grows the button's rectangle by one pixel on each side: a button of 80 by 24 at (10, 10) gets
  // a frame of 82 by 26 at (9, 9).
  m_borda->setGeometry(b->geometry().adjusted(-1, -1, 1, 1));
  m_borda->show();
  m_borda->lower();
}

void frmArqLoad::actualizaConfirmar() {
  // "-1" gives off, "0" to "2" give on. toInt yields 0 for text that is no number, so "no choice"
  // must be written as "-1" and not as an empty string.
  m_confirmar->setEnabled(TipoResposta.toInt() >= 0);
}

void frmArqLoad::escolheFicheiro() {
  QString nome = m_ficheiro->text(), titulo, filtro = QStringLiteral("All (*.*)| *.*");
  int indice = 1, opcoes = 0;
  bool soLeitura = false;
  if (!CV2004CommonDlg::DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro, indice, QString(), QString(),
                                     QString(), this, opcoes)) {
    // A cancelled dialog withdraws the choice, even if a file had been picked before; its path
    // stays in the label.
    TipoResposta = QStringLiteral("-1");
    return;
  }
  m_ficheiro->setText(nome);
  const QFileInfo f(nome);
  // Drops only the last suffix and its dot: "acta.final.pdf" becomes "acta.final", and a name
  // without a suffix stays whole.
  m_nome[0]->setText(f.suffix().isEmpty() ? f.fileName() : f.fileName().chopped(f.suffix().size() + 1));
  TipoResposta = QStringLiteral("0");
}

void frmArqLoad::digitaliza() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  frmArqTwain t(ObEditar ? ObEditar->DirTmp() : QString(), parentWidget());
  t.Descritivo = m_info[0]->text();
  t.Carregar();
  // Restored before exec, or the scan window would run under the wait cursor.
  QApplication::restoreOverrideCursor();
  t.exec();
  if (t.Resposta) {
    Ficheiro = t.FicheiroPDF;
    if (ObEditar)
      ObEditar->AddToDelete(Ficheiro);
    m_ficheiro->setText(Ficheiro);
    if (t.Visto)
      for (QLineEdit *e : m_info)
        e->setText(t.Descritivo);
    TipoResposta = QStringLiteral("2");
  } else {
    TipoResposta = QStringLiteral("-1");
  }
}

// Refills the list from the active models at each click of its button and selects the first row,
// so Confirm has a model to take unless the list is empty.
void frmArqLoad::carregaModelos() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  esqueceOrdem(m_modelos);
  m_modelos->setRowCount(0);
  QSqlQuery q;
  if (AdoCn && AdoCn->query(q, QStringLiteral("SELECT IdModelo, DescModelo, TipoModelo, VersaoModelo FROM PlicModelo "
                                              "WHERE ActivoModelo = 1 ORDER BY DescModelo"))) {
    while (q.next()) {
      const int r = m_modelos->rowCount();
      m_modelos->insertRow(r);
      m_modelos->setItem(r, 0, new QTableWidgetItem(q.value(1).toString()));
      // Either part missing leaves the cell empty.
      const QString tipo = q.value(2).isNull() || q.value(3).isNull()
                               ? QString()
                               : QLatin1Char('(') + q.value(2).toString() + QLatin1Char(')') + q.value(3).toString();
      m_modelos->setItem(r, 1, new QTableWidgetItem(tipo));
      m_modelos->setItem(r, 2, new QTableWidgetItem(q.value(0).toString()));
    }
  } else if (AdoCn) {
    // Override cursors stack: the wait cursor comes off for the message and goes on again so that
    // the restore further down finds its pair.
    QApplication::restoreOverrideCursor();
    CV2004RotinasBase::Mensagem(AdoCn->lastError(), kTitulo, 4, 0, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  if (m_modelos->rowCount() > 0)
    m_modelos->setCurrentCell(0, 0);
  QApplication::restoreOverrideCursor();
  // An empty list moves the focus on, as a Tab key would.
  if (m_modelos->rowCount() == 0)
    focusNextChild();
  mostraPagina(1);
  // Set for an empty list or a failed query too; confirma is what refuses a choice without a
  // model.
  TipoResposta = QStringLiteral("1");
}

void frmArqLoad::constroiNavegador() {
  // The record navigator under the list: "Linha:" the current row, "de" the count of rows.
  m_navegador = new QLabel(m_pagina[1]);
  m_navegador->setObjectName(QStringLiteral("RecordNavigator"));
  m_navegador->setContentsMargins(4, 2, 4, 2);
  // The current cell alone is not enough: rows coming, going or changing order alter the count or
  // position without it.
  connect(m_modelos, &QTableWidget::currentCellChanged, this, &frmArqLoad::actualizaNavegador);
  connect(m_modelos->model(), &QAbstractItemModel::modelReset, this, &frmArqLoad::actualizaNavegador);
  connect(m_modelos->model(), &QAbstractItemModel::layoutChanged, this, &frmArqLoad::actualizaNavegador);
  connect(m_modelos->model(), &QAbstractItemModel::rowsInserted, this, &frmArqLoad::actualizaNavegador);
  connect(m_modelos->model(), &QAbstractItemModel::rowsRemoved, this, &frmArqLoad::actualizaNavegador);
  actualizaNavegador();
}

void frmArqLoad::actualizaNavegador() {
  const int actual = m_modelos->currentRow();
  // Rows count from 0 and the text from 1: row 0 of 12 reads "Linha: 1 de 12", and no current row
  // reads 0.
  m_navegador->setText(QStringLiteral("Linha: %1 de %2").arg(actual < 0 ? 0 : actual + 1).arg(m_modelos->rowCount()));
}

void frmArqLoad::confirma() {
  if (TipoResposta.toInt() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Operação escolhida não identificada."), kTitulo, 1, 0, this);
    Resposta = false;
    return;
  }
  Resposta = true;
  const int tipo = TipoResposta.toInt();
  if (tipo == 0 || tipo == 2) {
    Descritivo = m_info[0]->text();
    NomeBase = m_nome[0]->text();
    Compactar = m_flag[1]->isChecked();
    Ficheiro = m_ficheiro->text();
  } else {
    Descritivo = m_info[1]->text();
    NomeBase = m_nome[1]->text();
    const int r = m_modelos->currentRow();
    QTableWidgetItem *id = r >= 0 ? m_modelos->item(r, 2) : nullptr;
    ModeloID = id ? id->text().toInt() : 0;
    // Ids start at 1 here: no current row or an unreadable id gives 0. The dialog then stays open
    // and Resposta falls back to false.
    if (ModeloID <= 0) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Modelo não está seleccionado..."), kTitulo, 2, 0, this);
      Resposta = false;
      return;
    }
  }
  Eliminar = m_flag[0]->isChecked();
  accept();
}

// Receives the keys of the list, boxes, ticks and buttons before they do. Returning true ends the
// event there, so Enter in the list confirms once and Esc there also clears Resposta.
bool frmArqLoad::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto *l = qobject_cast<QLineEdit *>(o))
      l->selectAll();
  } else if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == m_modelos && enter) {
      confirma();
      return true;
    }
    if (o == m_modelos && k->key() == Qt::Key_Escape) {
      Resposta = false;
      reject();
      return true;
    }
    // On a source button Enter presses it, as a click would.
    for (QPushButton *b : m_fonte)
      if (o == b && enter) {
        b->click();
        return true;
      }
    if (enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
