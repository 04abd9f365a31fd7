#include "SelEcra.h"

#include "RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

SelEcra::SelEcra(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelEcra"));
  setWindowTitle(QStringLiteral("Selecção de Ecrã do Utilizador"));
  resize(520, 400);
  frFundo = new QFrame(this);
  frFundo->setObjectName(QStringLiteral("frFundo"));
  frFundo->resize(500, 380);
  lblFundo = new QLabel(frFundo);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  lblFundo->lower();
  auto *g = new QGridLayout(frFundo);
  auto *rotulo = new QLabel(QStringLiteral("&Descrição"), frFundo);
  EditDescricao = new QLineEdit(frFundo);
  EditDescricao->setObjectName(QStringLiteral("EditDescricao"));
  rotulo->setBuddy(EditDescricao);
  g->addWidget(rotulo, 0, 0);
  g->addWidget(EditDescricao, 0, 1);
  GridEX1 = new LayoutGrid(frFundo);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setGroupedHeaderClickReverses(false); // a grouped column's header sorts nothing
  g->addWidget(GridEX1, 1, 0, 1, 3);
  const char *titulos[3] = {"Selecionar", "Abandonar", "&Filtrar [F5]"};
  auto *botoes = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    Botao[i] = new QPushButton(QString::fromUtf8(titulos[i]), frFundo);
    Botao[i]->setObjectName(QStringLiteral("Botao_") + QString::number(i));
    Botao[i]->setAutoDefault(false);
    botoes->addWidget(Botao[i]);
  }
  g->addLayout(botoes, 2, 0, 1, 3);
  connect(Botao[0], &QPushButton::clicked, this, &SelEcra::Selecionar);
  connect(Botao[1], &QPushButton::clicked, this, &SelEcra::Abandonar);
  connect(Botao[2], &QPushButton::clicked, this, &SelEcra::Filtrar);
  connect(GridEX1->tableView(), &QTreeView::doubleClicked, this, &SelEcra::Selecionar);
  const auto filhos = findChildren<QWidget *>();
  for (QWidget *w : filhos)
    w->installEventFilter(this);
}

void SelEcra::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!aberto_)
    Abrir();
}

void SelEcra::Abrir() {
  aberto_ = true;
  EditDescricao->clear();
  bSel = false;
  EcraID = 0;
  if (CarregaLista() == 0)
    focusNextChild();
}

int SelEcra::CarregaLista() {
  if (!AdoCn)
    return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto fim = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QString texto = EditDescricao->text().trimmed();
  if (texto.isEmpty())
    texto = QStringLiteral("%");
  texto.replace(QLatin1Char('\''), QChar(0x00B4));
  const QString sql = QStringLiteral(" SELECT  IdEcran, ( NumEcran - ? * 10000 ) as Numero, TituloEcran as Descricao "
                                     " FROM Ecran FP  WHERE TipoEcran = ? AND ") +
                      AdoCn->dialect().nullReplace(QStringLiteral("FichaEcran"), QStringLiteral("''")) +
                      QStringLiteral(" LIKE ?  ORDER BY NumEcran ");
  GridColumn numero, descricao, id;
  numero.key = numero.dataField = QStringLiteral("Numero");
  numero.caption = QStringLiteral("NºEcrã");
  numero.width = 1500;
  numero.position = 0;
  numero.valueType = GridValueType::Integer;
  descricao.key = descricao.dataField = QStringLiteral("Descricao");
  descricao.caption = QStringLiteral("Descrição do Ecrã");
  descricao.width = 4000;
  descricao.position = 1;
  id.key = id.dataField = QStringLiteral("IdEcran");
  id.width = 0;
  id.position = 2;
  id.visible = false;
  GridEX1->setColumns({numero, descricao, id});
  QString erro;
  if (!GridEX1->setQuery(*AdoCn, sql, {int(Tipo), int(Tipo), texto}, &erro)) {
    QString m = QStringLiteral("FALHA AO CARREGAR A LISTA DE ECRÃS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return 0;
  }
  GridEX1->fetchAll();
  if (GridEX1->rowCount() > 0)
    GridEX1->setCurrentRow(0);
  return GridEX1->rowCount();
}

void SelEcra::Selecionar() {
  const int linha = GridEX1->currentRow();
  const int n = linha < 0 ? 0 : GridEX1->value(linha, QStringLiteral("Numero")).toInt();
  if (n <= 0)
    return;
  EcraID = n;
  bSel = true;
  hide();
  done(QDialog::Accepted);
}

void SelEcra::Abandonar() {
  bSel = false;
  EcraID = 0;
  hide();
  done(QDialog::Rejected);
}

void SelEcra::Filtrar() {
  if (CarregaLista() == 0)
    EditDescricao->setFocus();
  else
    GridEX1->setFocus();
}

bool SelEcra::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::FocusIn && obj == EditDescricao)
    QTimer::singleShot(0, EditDescricao, &QLineEdit::selectAll);
  if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_F5) {
      Filtrar();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      auto *w = qobject_cast<QWidget *>(obj);
      if (w && (w == GridEX1 || GridEX1->isAncestorOf(w))) {
        Abandonar();
        return true;
      }
    }
  }
  return QDialog::eventFilter(obj, e);
}

void SelEcra::keyPressEvent(QKeyEvent *e) {
  if (e->matches(QKeySequence::Cancel)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void SelEcra::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  frFundo->move(qMax(0, (width() - frFundo->width()) / 2), qMax(0, (height() - frFundo->height()) / 2));
  lblFundo->setGeometry(0, 0, frFundo->width(), frFundo->height());
}
