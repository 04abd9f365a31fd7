/*
 * Runs a modal dialog that shows the rows of an address list's SQL command in a grid and copies
 * addresses from them to the three recipient lists of a message. Opening a list fills linhas_ and
 * colunas_, and later redraws read these again, so a new filter or view does not run the command a
 * second time. Addresses go into escolha_, the working selection, and the list widgets are redrawn
 * from it after each change. The grid's enabled state doubles as the mode: disabled while a list
 * is being chosen, enabled once one is open. ActivaSeleccao therefore has to run before
 * MostraEnderecos, which reads that state.
 */
#include "frm07ListaEnderecos.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindowTools.h"
#include "forms/TeclasBarra.h"
#include "listings/frm2004Layout.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
// The keys that work the grid, enabled with the selection part.
const QStringList kChavesGrelha{QStringLiteral("COLUNAS"), QStringLiteral("AGRUPAR"),  QStringLiteral("PROCURAR"),
                                QStringLiteral("FILTRAR"), QStringLiteral("ORDENAR"),  QStringLiteral("LAYOUT"),
                                QStringLiteral("MOVETOP"), QStringLiteral("MOVENEXT"), QStringLiteral("MOVEBOTTOM"),
                                QStringLiteral("MOVEPREV")};
const int kTopicoAjuda = 30010;
} // namespace

bool frm07ListaEnderecos::Escolhe(Cls07Email &mail, const QString &cadeia, const ContextoSqlListagem &ctx,
                                  QWidget *dono, QString &erro) {
  erro.clear();
  // The dialog holds this connection by reference for the lists and the saved views. It is
  // declared before the picker, so it is destroyed after it.
  auto ano = DbConnection::open(cadeia, ctx.tempos, &erro);
  if (!ano)
    return false;
  // Closed without "Confirmar" or "Abandonar", the message keeps what it had, its ok too.
  frm07ListaEnderecos picker(mail, *ano, cadeia, ctx, dono);
  picker.exec();
  return mail.ok();
}

// The order of the parts matters: widgets first, then the lists' combo, then vista_, and the first
// draw last, since MostraEnderecos uses the grid and the combo and may call vista_. cadeia and ctx
// are kept as members because a list's command runs later, from AbrirLista.
frm07ListaEnderecos::frm07ListaEnderecos(Cls07Email &mail, DbConnection &cn, QString cadeia, ContextoSqlListagem ctx,
                                         QWidget *parent)
    : QDialog(parent), mail_(mail), escolha_(mail), cn_(cn), cadeia_(std::move(cadeia)), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("frm07ListaEnderecos"));
  setWindowTitle(QStringLiteral("Lista de Endereços"));
  auto *v = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  const std::vector<TeclasBarra::Tecla> chaves =
      TeclasBarra::Escolha({"SELECCIONAR", "ELIMINAR", "COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR", "COMBO",
                            "LAYOUT", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "HELP", "SAIR"},
                           TeclasBarra::ComDicasLista({{"SELECCIONAR", "Confirmar"},
                                                       {"ELIMINAR", "Limpar endereços de email"},
                                                       {"COLUNAS", "Configurar Colunas"}}));
  for (const TeclasBarra::Tecla &tecla : chaves) {
    const QString k = QString::fromLatin1(tecla.chave), t = QString::fromUtf8(tecla.dica);
    // COMBO is a place in the bar, not a key: the saved views' drop-down goes there and no action
    // is made for it.
    if (k == QLatin1String("COMBO")) {
      cbViews = new QComboBox(TBar);
      cbViews->setObjectName(QStringLiteral("cbViews"));
      cbViews->setMinimumWidth(130);
      TBar->addWidget(cbViews);
      continue;
    }
    QAction *a = TBar->addAction(t);
    // The key is also the action's object name, by which accao finds it again.
    a->setObjectName(k);
    a->setToolTip(t);
    a->setCheckable(k == QLatin1String("AGRUPAR"));
    connect(a, &QAction::triggered, this, [this, k] { ComandoBarra(k); });
  }
  CV2004RotinasBase::ConfiguraBotoesBarra(TBar);
  v->addWidget(TBar);
  auto *topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral(" Lista de mail's"), this));
  Listas = new QComboBox(this);
  Listas->setObjectName(QStringLiteral("Listas"));
  Listas->setMinimumWidth(320);
  // Watched so that eventFilter hears the focus coming back to the combo.
  Listas->installEventFilter(this);
  topo->addWidget(Listas, 1);
  // A picture, no caption.
  Command1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QString(), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  topo->addWidget(Command1);
  v->addLayout(topo);

  auto *g = new QGridLayout;
  GridDados = new LayoutGrid(this);
  GridDados->setObjectName(QStringLiteral("GridDados"));
  GridDados->setMinimumSize(420, 300);
  g->addWidget(GridDados, 0, 0, 3, 1);
  static const char *const botoes[3] = {"&Para >>", "&Cc >>", "&Bcc >>"};
  for (int k = 0; k < 3; ++k) {
    btEnviar[k] = new QPushButton(QString::fromUtf8(botoes[k]), this);
    btEnviar[k]->setObjectName(QStringLiteral("btEnviar_%1").arg(k));
    ListaEnviar[k] = new QListWidget(this);
    ListaEnviar[k]->setObjectName(QStringLiteral("ListaEnviar_%1").arg(k));
    ListaEnviar[k]->setMinimumWidth(240);
    // Watched for the focus, which moves the destination here, and for Delete, which takes an
    // address out.
    ListaEnviar[k]->installEventFilter(this);
    g->addWidget(btEnviar[k], k, 1, Qt::AlignTop);
    g->addWidget(ListaEnviar[k], k, 2);
    connect(btEnviar[k], &QPushButton::clicked, this, [this, k] {
      // The destination moves before the sending, so a later double-click on the grid goes to the
      // same list.
      marcaDestino(k);
      EnviarSeleccao(k);
    });
  }
  // The frames that mark the current destination and its button, 30 twips outside each.
  lblLista = new QFrame(this);
  lblLista->setObjectName(QStringLiteral("lblLista"));
  lblBt = new QFrame(this);
  lblBt->setObjectName(QStringLiteral("lblBt"));
  for (QFrame *q : {lblLista, lblBt}) {
    q->setFrameShape(QFrame::Box);
    // The frames overlap the widgets they mark, so they let the mouse through.
    q->setAttribute(Qt::WA_TransparentForMouseEvents);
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
  // destino_ is read at each double-click, not when the signal is connected.
  connect(GridDados->tableView(), &QAbstractItemView::doubleClicked, this, [this] { EnviarSeleccao(destino_); });
  connect(confirmar, &QPushButton::clicked, this, [this] {
    // The selection is settled before the dialog closes, since Escolhe reads the message's ok as
    // soon as exec returns.
    escolha_.Confirma();
    accept();
  });
  connect(abandonar, &QPushButton::clicked, this, [this] {
    escolha_.Abandona();
    reject();
  });

  QString erro;
  ListasEmail::Todas(cn_, listas_, erro);
  // The items go in the order of listas_, so the combo's index is also the index in listas_.
  // AbrirLista, GuardaVista and MostraEnderecos depend on it: a sorted combo would open the wrong
  // list.
  for (const ListasEmail::Lista &l : std::as_const(listas_))
    Listas->addItem(QString::number(l.IdLista) + QStringLiteral(" - ") + l.DescLista, l.IdLista);
  // The first item added to an empty combo becomes the current one. With -1 nothing is chosen, and
  // AbrirLista then asks for a list instead of running the first one's command.
  Listas->setCurrentIndex(-1);
  vista_ = std::make_unique<cls2004ViewGrelha>();
  vista_->setDono(this);
  vista_->setIdForm(FormVistas);
  vista_->setUso(1);
  vista_->setLocalUser(DonoVistas());
  vista_->setGrelha(GridDados);
  vista_->setAdoCn(&cn_);
  vista_->setCombo(cbViews);
  // An index of -1, set when no view applies, is passed over, and so is a change made while the
  // combo is disabled. Activa is asked only after SetLayout has accepted the chosen item.
  connect(cbViews, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!cbViews->signalsBlocked() && cbViews->isEnabled() && i >= 0 && vista_->SetLayout(cbViews->itemData(i)) &&
        vista_->Activa())
      MostraEnderecos(true);
  });
  // The dialog starts with no list open: the grid is disabled first, so the draw that follows
  // makes only the placeholder columns. mostraListas then shows what escolha_ already holds.
  ActivaSeleccao(false);
  MostraEnderecos(false);
  mostraListas();
}

// Null for a key that got no action in the bar, which ActivaSeleccao tests for.
QAction *frm07ListaEnderecos::accao(const QString &chave) const {
  return TBar->findChild<QAction *>(chave);
}

// Command1 takes the opposite state of the grid: with a list open, the user goes back to the combo
// before opening another.
void frm07ListaEnderecos::ActivaSeleccao(bool on) {
  Command1->setEnabled(!on);
  GridDados->setEnabled(on);
  for (QPushButton *b : btEnviar)
    b->setEnabled(on);
  for (const QString &k : kChavesGrelha)
    if (QAction *a = accao(k))
      a->setEnabled(on);
}

void frm07ListaEnderecos::changeEvent(QEvent *e) {
  QDialog::changeEvent(e);
  // The first activation offers the lists at once.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !activada_) {
    // Set once and not cleared, so that later activations, such as the return from a message box,
    // do not drop the list down again.
    activada_ = true;
    Listas->setFocus();
    // Queued because the activation is still being handled here; the drop-down opens once control
    // is back in the event loop.
    QMetaObject::invokeMethod(
        this, [this] { Listas->showPopup(); }, Qt::QueuedConnection);
  }
}

// A number out of range is brought to the nearest list, so 5 becomes 2. The frames copy the
// widgets' present geometry and belong to no layout, which is why resizeEvent and showEvent call
// this again.
void frm07ListaEnderecos::marcaDestino(int destino) {
  destino_ = qBound(0, destino, 2);
  constexpr int fora = 2; // 30 twips
  // A list at 300,40 of 240 x 100 gets a frame at 298,38 of 244 x 104.
  lblLista->setGeometry(ListaEnviar[destino_]->geometry().adjusted(-fora, -fora, fora, fora));
  lblBt->setGeometry(btEnviar[destino_]->geometry().adjusted(-fora, -fora, fora, fora));
  // Placed under their siblings, so that only the rim shows around the list and the button.
  lblLista->lower();
  lblBt->lower();
}

void frm07ListaEnderecos::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  marcaDestino(destino_);
}

void frm07ListaEnderecos::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  marcaDestino(destino_);
}

// 0 is the first row, 1 the previous, 2 the next and any other number the last, as ComandoBarra
// passes them.
void frm07ListaEnderecos::MoveRegisto(int n) {
  if (GridDados->rowCount() == 0)
    return;
  switch (n) {
  case 0:
    GridDados->moveFirst();
    break;
  case 1:
    GridDados->movePrevious();
    break;
  case 2:
    GridDados->moveNext();
    break;
  default:
    GridDados->moveLast();
  }
}

// The order of the tests matters: confirm, clear, exit and help work in both modes, then the test
// of the grid stops the remaining keys while no list is open. A key whose tool is not set in
// RecordWindowTools matches no branch and does nothing.
void frm07ListaEnderecos::ComandoBarra(const QString &k) {
  RecordWindowTools &t = RecordWindowTools::atual();
  if (k == QLatin1String("SELECCIONAR")) {
    // Goes through the button, so the key and the button share one way of confirming.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("Botao_0")); b && b->isEnabled())
      b->click();
  } else if (k == QLatin1String("ELIMINAR")) {
    escolha_.Limpa();
    mostraListas();
  } else if (k == QLatin1String("SAIR")) {
    // Calls neither Confirma nor Abandona, so it counts as a plain close of the window.
    reject();
  } else if (k == QLatin1String("HELP")) {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, kTopicoAjuda, ficheiro);
  } else if (!GridDados->isEnabled()) {
    return;
  } else if (k == QLatin1String("MOVETOP")) {
    MoveRegisto(0);
  } else if (k == QLatin1String("MOVEPREV")) {
    MoveRegisto(1);
  } else if (k == QLatin1String("MOVENEXT")) {
    MoveRegisto(2);
  } else if (k == QLatin1String("MOVEBOTTOM")) {
    MoveRegisto(3);
  } else if (k == QLatin1String("AGRUPAR")) {
    GridDados->setGroupByBoxVisible(!GridDados->groupByBoxVisible());
    // Set from the grid and not left to the click's own toggle, so the key agrees with the box
    // even when the command did not come from a click.
    accao(k)->setChecked(GridDados->groupByBoxVisible());
  } else if (k == QLatin1String("COLUNAS") && t.colunas) {
    t.colunas(*GridDados, this);
  } else if (k == QLatin1String("PROCURAR") && t.procurar) {
    t.procurar(*GridDados, this);
  } else if (k == QLatin1String("ORDENAR") && t.ordenar) {
    t.ordenar(*GridDados, this);
  } else if (k == QLatin1String("FILTRAR") && t.filtrar) {
    if (t.filtrar(*GridDados, this)) {
      // The view takes the new layout first; then all the rows in linhas_ are put in again, so a
      // wider filter can bring back rows the former one left out.
      vista_->setStringLayout(GridDados->layoutString());
      MostraEnderecos(false);
    }
  } else if (k == QLatin1String("LAYOUT")) {
    GuardaVista();
  }
}

// The list's own view, named after its code and kept for every user, which
// the list takes each time it is opened.
void frm07ListaEnderecos::GuardaVista() {
  const int i = Listas->currentIndex();
  if (i < 0 || i >= listas_.size())
    return;
  frm2004Layout d(this);
  d.setmyIdForm(FormVistas);
  d.Uso = vista_->Uso();
  d.LocalUser = DonoVistas();
  d.myGrelha = GridDados;
  d.myObj = cbViews;
  d.bFixa = true;
  // Must be the same trimmed code that MostraEnderecos looks for, or the view saved would not be
  // found when the list is opened.
  d.NomeVista = listas_.at(i).CodLista.trimmed();
  if (d.exec() == QDialog::Accepted)
    MostraEnderecos(true);
}

// Redraws the three lists whole, so a row in a widget is the same position in escolha_, which the
// Delete key relies on. The selection in the widgets is lost.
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
  QString erro;
  // Emptied before the command runs, so that after a failure no address is read by the column of
  // the list opened before.
  colunaEmail_.clear();
  if (!ListasEmail::Linhas(cadeia_, ctx_, listas_.at(i).SQLLista, linhas_, colunas_, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4);
    // Nothing of a former list survives a failure: its rows and columns go, and the dialog returns
    // to the choice of a list.
    linhas_.clear();
    colunas_.clear();
    ActivaSeleccao(false);
    MostraEnderecos(false);
    return;
  }
  colunaEmail_ = ListasEmail::ColunaEmail(colunas_);
  ActivaSeleccao(true);
  MostraEnderecos(true);
  // The focus leaves the combo, so that coming back to it is heard by eventFilter as the wish to
  // choose again.
  GridDados->setFocus();
}

// The rows read put in the grid; the column filters of the layout shown
// narrow them. With vistaDaLista, the list's own saved view (named after its
// code) is taken when there is one.
void frm07ListaEnderecos::MostraEnderecos(bool vistaDaLista) {
  const bool on = GridDados->isEnabled();
  const QStringList campos =
      on ? colunas_ : QStringList{QStringLiteral("TITULO"), QStringLiteral("EMAIL"), QStringLiteral("NOTAS")};
  // Taken before setColumns replaces the columns it describes, and applied again below when the
  // list's own view is not asked for. Empty on the first draw, when the grid has no columns yet.
  const QString layout = GridDados->columnCount() > 0 ? GridDados->layoutString() : QString();
  QVector<GridColumn> cols;
  for (const QString &c : campos) {
    GridColumn g;
    g.key = c;
    g.dataField = c;
    g.caption = c;
    g.description = c;
    g.width = 2000;
    cols << g;
  }
  GridDados->setColumns(cols);
  GridDados->setUnbound(campos);
  if (on)
    for (const QVariantMap &linha : std::as_const(linhas_)) {
      QVariantList valores;
      // The values follow the order of campos, the same given to setUnbound. A column absent from
      // the row gives an empty text, so the later values keep their places.
      for (const QString &c : campos)
        valores << QVariant(linha.value(c).toString().trimmed());
      GridDados->appendRow(valores);
    }
  const int i = Listas->currentIndex();
  if (on && vistaDaLista && i >= 0 && i < listas_.size()) {
    if (vista_->ActivarVista(listas_.at(i).CodLista.trimmed(), true)) {
      vista_->ConfiguraGrelha();
    } else {
      const QSignalBlocker calado(cbViews);
      cbViews->setCurrentIndex(-1);
    }
    // Done whether or not the list has a view of its own; while the combo stays disabled its
    // handler ignores changes of index.
    cbViews->setEnabled(false);
  } else if (!layout.isEmpty()) {
    GridDados->applyLayoutString(layout);
  }
  QString erro;
  // Comes after the view or the layout is in place, since the filters are taken from it.
  GridDados->applyFiltersInMemory(&erro);
  // Tested after the filters, which can leave no row. The first row becomes current, so an address
  // can be sent without a click on the grid.
  if (GridDados->rowCount() > 0)
    GridDados->setCurrentRow(0);
}

bool frm07ListaEnderecos::enviarEndereco(int destino, int linha) {
  QString erro;
  // The address column can be missing in two ways: none was found among the command's columns, or
  // the grid as now shown does not have it.
  if (colunaEmail_.isEmpty() || GridDados->columnIndex(colunaEmail_) < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Lista de endereços sem a coluna [EMail] definida."), kTitulo, 4);
    return false;
  }
  if (!escolha_.JuntaEndereco(GridDados->text(linha, colunaEmail_).trimmed(), destino, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4);
    return false;
  }
  return true;
}

void frm07ListaEnderecos::EnviarSeleccao(int destino) {
  if (GridDados->rowCount() == 0)
    return;
  // A refused row does not stop the others: of three rows with the second refused, the first and
  // the third still go in.
  if (ChkTodos->isChecked()) {
    for (int r = 0; r < GridDados->rowCount(); ++r)
      enviarEndereco(destino, r);
  } else {
    // currentRow can be negative when no row is current; the first one, which exists after the
    // test above, is sent then.
    enviarEndereco(destino, qMax(0, GridDados->currentRow()));
  }
  mostraListas();
}

bool frm07ListaEnderecos::eventFilter(QObject *o, QEvent *e) {
  // Back on the lists' combo: the selection part waits for a list to be opened.
  if (o == Listas && e->type() == QEvent::FocusIn && GridDados->isEnabled() &&
      static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason &&
      static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason) {
    // Focus regained when a drop-down closes or the window becomes active again does not count;
    // otherwise coming back from another program would empty the grid of an open list.
    ActivaSeleccao(false);
    MostraEnderecos(false);
  }
  if (e->type() == QEvent::FocusIn)
    for (int k = 0; k < 3; ++k)
      if (o == ListaEnviar[k])
        marcaDestino(k);
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete)
    for (int k = 0; k < 3; ++k)
      if (o == ListaEnviar[k]) {
        // A row can be current without being selected; Delete needs both, so it does not take out
        // an address that is not highlighted.
        if (ListaEnviar[k]->currentRow() >= 0 && ListaEnviar[k]->currentItem()->isSelected()) {
          escolha_.Remove(k, ListaEnviar[k]->currentRow());
          mostraListas();
        }
        // The key ends here even when nothing was removed, so neither the list widget nor the
        // dialog handles it.
        return true;
      }
  return QDialog::eventFilter(o, e);
}
