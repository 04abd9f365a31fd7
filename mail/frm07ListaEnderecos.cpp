#include "frm07ListaEnderecos.h"

#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

frm07ListaEnderecos::frm07ListaEnderecos(Cls07Email &mail, DbConnection &cn, QString cadeia, ContextoSqlListagem ctx,
                                         QWidget *parent)
    : QDialog(parent), mail_(mail), escolha_(mail), cn_(cn), cadeia_(std::move(cadeia)), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("frm07ListaEnderecos"));
  setWindowTitle(QStringLiteral("Lista de Endereços"));
  auto *v = new QVBoxLayout(this);
  auto *topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral(" Lista de mail's"), this));
  Listas = new QComboBox(this);
  Listas->setObjectName(QStringLiteral("Listas"));
  Listas->setMinimumWidth(320);
  topo->addWidget(Listas, 1);
  Command1 = new QPushButton(QStringLiteral("Abrir lista"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  topo->addWidget(Command1);
  v->addLayout(topo);

  auto *g = new QGridLayout;
  GridDados = new QTableWidget(this);
  GridDados->setObjectName(QStringLiteral("GridDados"));
  GridDados->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridDados->setSelectionMode(QAbstractItemView::SingleSelection);
  GridDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridDados->verticalHeader()->hide();
  GridDados->setMinimumSize(420, 300);
  g->addWidget(GridDados, 0, 0, 3, 1);
  static const char *const botoes[3] = {"&Para >>", "&Cc >>", "&Bcc >>"};
  for (int k = 0; k < 3; ++k) {
    btEnviar[k] = new QPushButton(QString::fromUtf8(botoes[k]), this);
    btEnviar[k]->setObjectName(QStringLiteral("btEnviar_%1").arg(k));
    ListaEnviar[k] = new QListWidget(this);
    ListaEnviar[k]->setObjectName(QStringLiteral("ListaEnviar_%1").arg(k));
    ListaEnviar[k]->setMinimumWidth(240);
    ListaEnviar[k]->installEventFilter(this);
    g->addWidget(btEnviar[k], k, 1, Qt::AlignTop);
    g->addWidget(ListaEnviar[k], k, 2);
    connect(btEnviar[k], &QPushButton::clicked, this, [this, k] { EnviarSeleccao(k); });
  }
  v->addLayout(g);
  ChkTodos = new QCheckBox(QStringLiteral("Seleccionar todos os endereços"), this);
  ChkTodos->setObjectName(QStringLiteral("ChkTodos"));
  v->addWidget(ChkTodos);
  auto *fundo = new QHBoxLayout;
  fundo->addStretch();
  auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  confirmar->setObjectName(QStringLiteral("Botao_0"));
  auto *abandonar = new QPushButton(QStringLiteral("Abandonar"), this);
  abandonar->setObjectName(QStringLiteral("Botao_1"));
  fundo->addWidget(confirmar);
  fundo->addWidget(abandonar);
  v->addLayout(fundo);

  connect(Command1, &QPushButton::clicked, this, &frm07ListaEnderecos::AbrirLista);
  connect(GridDados, &QTableWidget::cellDoubleClicked, this, [this] { EnviarSeleccao(0); });
  connect(confirmar, &QPushButton::clicked, this, [this] {
    escolha_.Confirma();
    accept();
  });
  connect(abandonar, &QPushButton::clicked, this, [this] {
    escolha_.Abandona();
    reject();
  });

  QString erro;
  ListasEmail::Todas(cn_, listas_, erro);
  for (const ListasEmail::Lista &l : std::as_const(listas_))
    Listas->addItem(l.DescLista, l.IdLista);
  Listas->setCurrentIndex(-1);
  for (QPushButton *b : btEnviar)
    b->setEnabled(false);
  mostraListas();
}

void frm07ListaEnderecos::mostraListas() {
  for (int k = 0; k < 3; ++k) {
    ListaEnviar[k]->clear();
    ListaEnviar[k]->addItems(escolha_.Lista(k));
  }
}

void frm07ListaEnderecos::AbrirLista() {
  const int i = Listas->currentIndex();
  if (i < 0 || i >= listas_.size()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Nenhuma lista de endereços está seleccionada."), kTitulo, 1);
    return;
  }
  QList<QVariantMap> linhas;
  QStringList colunas;
  QString erro;
  GridDados->clear();
  GridDados->setRowCount(0);
  colunaEmail_.clear();
  if (!ListasEmail::Linhas(cadeia_, ctx_, listas_.at(i).SQLLista, linhas, colunas, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4);
    for (QPushButton *b : btEnviar)
      b->setEnabled(false);
    return;
  }
  colunaEmail_ = ListasEmail::ColunaEmail(colunas);
  GridDados->setColumnCount(int(colunas.size()));
  GridDados->setHorizontalHeaderLabels(colunas);
  GridDados->setRowCount(int(linhas.size()));
  for (int r = 0; r < linhas.size(); ++r)
    for (int c = 0; c < colunas.size(); ++c)
      GridDados->setItem(r, c, new QTableWidgetItem(linhas.at(r).value(colunas.at(c)).toString().trimmed()));
  GridDados->resizeColumnsToContents();
  if (!linhas.isEmpty())
    GridDados->selectRow(0);
  for (QPushButton *b : btEnviar)
    b->setEnabled(true);
  GridDados->setFocus();
}

bool frm07ListaEnderecos::enviarEndereco(int destino, int linha) {
  int col = -1;
  for (int c = 0; c < GridDados->columnCount() && !colunaEmail_.isEmpty(); ++c)
    if (GridDados->horizontalHeaderItem(c) && GridDados->horizontalHeaderItem(c)->text() == colunaEmail_)
      col = c;
  QString erro;
  const QTableWidgetItem *it = col >= 0 ? GridDados->item(linha, col) : nullptr;
  if (col < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Lista de endereços sem a coluna [EMail] definida."), kTitulo, 4);
    return false;
  }
  if (!escolha_.JuntaEndereco(it ? it->text() : QString(), destino, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4);
    return false;
  }
  return true;
}

void frm07ListaEnderecos::EnviarSeleccao(int destino) {
  if (GridDados->rowCount() == 0)
    return;
  if (ChkTodos->isChecked()) {
    for (int r = 0; r < GridDados->rowCount(); ++r)
      if (!enviarEndereco(destino, r) && colunaEmail_.isEmpty())
        break;
  } else {
    enviarEndereco(destino, qMax(0, GridDados->currentRow()));
  }
  mostraListas();
}

bool frm07ListaEnderecos::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete)
    for (int k = 0; k < 3; ++k)
      if (o == ListaEnviar[k]) {
        if (ListaEnviar[k]->currentRow() >= 0 && ListaEnviar[k]->currentItem()->isSelected()) {
          escolha_.Remove(k, ListaEnviar[k]->currentRow());
          mostraListas();
        }
        return true;
      }
  return QDialog::eventFilter(o, e);
}
