#include "frm2004Procurar.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The list's own order, and the grid condition each entry stands for.
const char *const kOperadores[] = {"Maior ou Iqual a ", "Maior do que ", "Menor ou Iqual a ", "Menor do que ",
                                   "Iqual a ",          "Diferente de ", "No Intervalo ",     "Fora do Intervalo ",
                                   "Contem ",           "Não Contem "};
const int kCodigos[] = {4, 2, 5, 3, 0, 1, 6, 7, 8, 9};
constexpr int kContem = 8;
} // namespace

int frm2004Procurar::CodigoCondicao(int posicao) {
  return posicao >= 0 && posicao < 10 ? kCodigos[posicao] : 0;
}

frm2004Procurar::frm2004Procurar(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004Procurar"));
  setWindowTitle(QStringLiteral(" Pesquisa"));
  setModal(true);
  auto *caixa = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral(" Pesquisa de valores na lista de dados"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  caixa->addWidget(titulo);

  auto *g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral(" Coluna"), this), 0, 0);
  cbfield = new QComboBox(this);
  cbfield->setObjectName(QStringLiteral("cbfield"));
  g->addWidget(cbfield, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral(" Operador"), this), 1, 0);
  Operador = new QComboBox(this);
  Operador->setObjectName(QStringLiteral("Operador"));
  g->addWidget(Operador, 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral(" Valor(es)"), this), 2, 0);
  auto *valores = new QHBoxLayout;
  txtValor = new QLineEdit(this);
  txtValor->setObjectName(QStringLiteral("txtValor"));
  ListaValor = new QComboBox(this);
  ListaValor->setObjectName(QStringLiteral("ListaValor"));
  lblLimite = new QLabel(QStringLiteral("a"), this);
  lblLimite->setObjectName(QStringLiteral("lblLimite"));
  txtLimite = new QLineEdit(this);
  txtLimite->setObjectName(QStringLiteral("txtLimite"));
  ListaLimite = new QComboBox(this);
  ListaLimite->setObjectName(QStringLiteral("ListaLimite"));
  for (QWidget *w :
       {static_cast<QWidget *>(txtValor), static_cast<QWidget *>(ListaValor), static_cast<QWidget *>(lblLimite),
        static_cast<QWidget *>(txtLimite), static_cast<QWidget *>(ListaLimite)})
    valores->addWidget(w, w == lblLimite ? 0 : 1);
  g->addLayout(valores, 2, 1, 1, 3);
  caixa->addLayout(g);

  MSG = new QLabel(QStringLiteral("  MANTEVE POSIÇÃO NA LISTA"), this);
  MSG->setObjectName(QStringLiteral("MSG"));
  MSG->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  caixa->addWidget(MSG);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  const QString textos[3] = {QStringLiteral("&Seguinte"), QStringLiteral("&Anterior"), QStringLiteral("&Fechar")};
  for (int k = 0; k < 3; ++k) {
    botao[k] = new QPushButton(textos[k], this);
    botao[k]->setObjectName(QStringLiteral("botao_%1").arg(k));
    botao[k]->setAutoDefault(true);
    botoes->addWidget(botao[k]);
  }
  caixa->addLayout(botoes);
  setTabOrder(cbfield, Operador);
  setTabOrder(Operador, txtValor);
  setTabOrder(txtValor, ListaValor);
  setTabOrder(ListaValor, ListaLimite);
  setTabOrder(ListaLimite, botao[0]);
  setTabOrder(botao[0], botao[1]);
  setTabOrder(botao[1], botao[2]);
  setTabOrder(botao[2], txtLimite);

  connect(botao[0], &QPushButton::clicked, this, [this] { procura(1); });
  connect(botao[1], &QPushButton::clicked, this, [this] { procura(-1); });
  connect(botao[2], &QPushButton::clicked, this, &QDialog::reject);
  connect(ListaValor, &QComboBox::currentIndexChanged, this,
          [this] { txtValor->setText(ListaValor->currentText().trimmed()); });
  connect(ListaLimite, &QComboBox::currentIndexChanged, this,
          [this] { txtLimite->setText(ListaLimite->currentText().trimmed()); });
  for (QWidget *w : {static_cast<QWidget *>(cbfield), static_cast<QWidget *>(Operador),
                     static_cast<QWidget *>(ListaValor), static_cast<QWidget *>(ListaLimite)})
    w->installEventFilter(this);
  cls2004Keyboard::EnterComoTab(this);
}

bool frm2004Procurar::eventFilter(QObject *obj, QEvent *event) {
  // A choice takes effect when its list loses the focus, as the user leaves it.
  if (event->type() == QEvent::FocusOut) {
    if (obj == cbfield) {
      CarregaValoresColuna();
    } else if (obj == Operador) {
      modoIntervalo_ = Operador->currentIndex() == 6 || Operador->currentIndex() == 7;
      ArrumaValores();
    } else if (obj == ListaValor) {
      txtValor->setText(ListaValor->currentText().trimmed());
    } else if (obj == ListaLimite) {
      txtLimite->setText(ListaLimite->currentText().trimmed());
    }
  }
  return QDialog::eventFilter(obj, event);
}

void frm2004Procurar::Carrega() {
  carregado_ = true;
  cbfield->blockSignals(true);
  cbfield->clear();
  QString actual;
  if (grid) {
    const int col = grid->currentColumn();
    for (int i = 0; i < grid->columnCount(); ++i) {
      const GridColumn c = grid->column(i);
      if (!c.visible)
        continue;
      cbfield->addItem(c.caption);
      if (i == col)
        actual = c.caption;
    }
  }
  const int e = actual.isEmpty() ? -1 : cbfield->findText(actual, Qt::MatchExactly);
  cbfield->setCurrentIndex(e >= 0 ? e : (cbfield->count() > 0 ? 0 : -1));
  focoNoValor_ = e >= 0;
  cbfield->blockSignals(false);
  Operador->blockSignals(true);
  Operador->clear();
  for (const char *o : kOperadores)
    Operador->addItem(QString::fromUtf8(o));
  Operador->setCurrentIndex(kContem);
  Operador->blockSignals(false);
  txtValor->clear();
  txtLimite->clear();
  modoLista_ = false;
  modoIntervalo_ = false;
  ArrumaValores();
  MSG->hide();
}

void frm2004Procurar::ArrumaValores() {
  txtValor->setVisible(!modoLista_);
  ListaValor->setVisible(modoLista_);
  lblLimite->setVisible(modoIntervalo_);
  txtLimite->setVisible(modoIntervalo_ && !modoLista_);
  ListaLimite->setVisible(modoIntervalo_ && modoLista_);
}

int frm2004Procurar::colunaEscolhida() const {
  if (!grid || cbfield->currentIndex() < 0)
    return -1;
  const QString legenda = cbfield->currentText();
  for (int i = 0; i < grid->columnCount(); ++i)
    if (grid->column(i).caption == legenda)
      return i;
  return -1;
}

void frm2004Procurar::CarregaValoresColuna() {
  const int i = colunaEscolhida();
  const bool lista = i >= 0 && !grid->column(i).valueList.isEmpty();
  if (lista) {
    ListaValor->blockSignals(true);
    ListaLimite->blockSignals(true);
    ListaValor->clear();
    ListaLimite->clear();
    const GridColumn col = grid->column(i);
    for (const auto &entrada : col.valueList.entries()) {
      ListaValor->addItem(entrada.caption);
      ListaLimite->addItem(entrada.caption);
    }
    ListaValor->setCurrentIndex(0);
    ListaLimite->setCurrentIndex(0);
    ListaValor->blockSignals(false);
    ListaLimite->blockSignals(false);
  }
  modoLista_ = lista;
  ArrumaValores();
}

void frm2004Procurar::procura(int direccao) {
  const int i = colunaEscolhida();
  if (i < 0)
    return;
  const int codigo = CodigoCondicao(Operador->currentIndex());
  const QString valor = modoLista_ ? ListaValor->currentText() : txtValor->text();
  const QString limite = modoLista_ ? ListaLimite->currentText() : txtLimite->text();
  const int antes = grid->currentRow();
  grid->find(i + 1, static_cast<GridFindCode>(codigo), valor, limite, antes, direccao);
  MSG->setVisible(grid->currentRow() == antes);
}

void frm2004Procurar::showEvent(QShowEvent *event) {
  if (!carregado_)
    Carrega();
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  // With the current column chosen the user goes straight to the value,
  // past the column and operator lists as two Tabs would take him: leaving
  // the column list brings its value list.
  if (focoNoValor_)
    QTimer::singleShot(0, this, [this] {
      CarregaValoresColuna();
      modoIntervalo_ = Operador->currentIndex() == 6 || Operador->currentIndex() == 7;
      ArrumaValores();
      if (modoLista_)
        ListaValor->setFocus(Qt::OtherFocusReason);
      else
        txtValor->setFocus(Qt::OtherFocusReason);
    });
  else
    cbfield->setFocus(Qt::OtherFocusReason);
}

void frm2004Procurar::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
