#include "frm2004Filtrar.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/GridValues.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// In code order: the position in the list is the operator code.
const char *const kOperadores[] = {"No Intervalo ",      "Contem ",       "Iqual a ",      "Maior ou Iqual a ",
                                   "Menor ou Iqual a ",  "Maior do que ", "Menor do que ", "Diferente de ",
                                   "Fora do Intervalo ", "Não Contem "};

bool intervalo(int op) {
  return op == GridFilterCondition::InRange || op == GridFilterCondition::OutsideRange;
}
} // namespace

frm2004Filtrar::frm2004Filtrar(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004Filtrar"));
  setWindowTitle(QStringLiteral("Definição do filtro"));
  setModal(true);
  auto *caixa = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("Definir filtro a aplicar na grelha"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  caixa->addWidget(titulo);

  QWidget *anterior = nullptr;
  auto ordem = [&](QWidget *w) {
    if (anterior)
      setTabOrder(anterior, w);
    anterior = w;
  };
  for (int i = 0; i < 4; ++i) {
    Linha &l = linhas_[i];
    l.FrmFiltro = new QGroupBox(this);
    l.FrmFiltro->setObjectName(QStringLiteral("FrmFiltro_%1").arg(i));
    auto *h = new QHBoxLayout(l.FrmFiltro);
    if (i == 0) {
      h->addWidget(new QLabel(QStringLiteral(" Começar por"), l.FrmFiltro));
    } else {
      // The "Activo" box stays usable while its row is disabled.
      l.Check1 = new QCheckBox(QStringLiteral("Activo"), this);
      l.Check1->setObjectName(QStringLiteral("Check1_%1").arg(i));
      ordem(l.Check1);
      auto *par = new QButtonGroup(l.FrmFiltro);
      l.OptE = new QRadioButton(QStringLiteral("E"), l.FrmFiltro);
      l.OptE->setObjectName(QStringLiteral("Option1_%1").arg(2 * i - 2));
      l.OptOu = new QRadioButton(QStringLiteral("Ou"), l.FrmFiltro);
      l.OptOu->setObjectName(QStringLiteral("Option1_%1").arg(2 * i - 1));
      par->addButton(l.OptE);
      par->addButton(l.OptOu);
      l.OptE->setChecked(true);
      ordem(l.OptE);
      ordem(l.OptOu);
      h->addWidget(l.OptE);
      h->addWidget(l.OptOu);
    }
    l.cbfield = new QComboBox(l.FrmFiltro);
    l.cbfield->setObjectName(QStringLiteral("cbfield_%1").arg(i));
    l.cbfield->setMinimumWidth(180);
    l.Operador = new QComboBox(l.FrmFiltro);
    l.Operador->setObjectName(QStringLiteral("Operador_%1").arg(i));
    l.txtValor = new QLineEdit(l.FrmFiltro);
    l.txtValor->setObjectName(QStringLiteral("txtValor_%1").arg(i));
    l.ListaValor = new QComboBox(l.FrmFiltro);
    l.ListaValor->setObjectName(QStringLiteral("ListaValor_%1").arg(i));
    l.lblLimite = new QLabel(QStringLiteral("a"), l.FrmFiltro);
    l.lblLimite->setObjectName(QStringLiteral("lblLimite_%1").arg(i));
    l.txtLimite = new QLineEdit(l.FrmFiltro);
    l.txtLimite->setObjectName(QStringLiteral("txtLimite_%1").arg(i));
    l.ListaLimite = new QComboBox(l.FrmFiltro);
    l.ListaLimite->setObjectName(QStringLiteral("ListaLimite_%1").arg(i));
    for (QWidget *w :
         {static_cast<QWidget *>(l.cbfield), static_cast<QWidget *>(l.Operador), static_cast<QWidget *>(l.txtValor),
          static_cast<QWidget *>(l.ListaValor), static_cast<QWidget *>(l.lblLimite),
          static_cast<QWidget *>(l.txtLimite), static_cast<QWidget *>(l.ListaLimite)}) {
      h->addWidget(w, w == l.lblLimite ? 0 : 1);
      if (w != l.lblLimite)
        ordem(w);
    }
    for (const char *o : kOperadores)
      l.Operador->addItem(QString::fromUtf8(o));
    if (l.Check1) {
      auto *fila = new QHBoxLayout;
      fila->addWidget(l.Check1);
      fila->addWidget(l.FrmFiltro, 1);
      caixa->addLayout(fila);
      connect(l.Check1, &QCheckBox::toggled, this, [this, i](bool on) {
        if (on)
          ActivaLinha(i);
        else
          DesactivaLinha(i);
      });
    } else {
      caixa->addWidget(l.FrmFiltro);
    }

    connect(l.cbfield, &QComboBox::currentIndexChanged, this, [this, i] { CarregaValoresColuna(i); });
    connect(l.Operador, &QComboBox::currentIndexChanged, this, [this, i] { ArrumaLinha(i); });
    connect(l.ListaValor, &QComboBox::currentIndexChanged, this,
            [this, i] { linhas_[i].txtValor->setText(linhas_[i].ListaValor->currentData().toString().trimmed()); });
    connect(l.ListaLimite, &QComboBox::currentIndexChanged, this,
            [this, i] { linhas_[i].txtLimite->setText(linhas_[i].ListaLimite->currentData().toString().trimmed()); });
    l.cbfield->installEventFilter(this);
    l.Operador->installEventFilter(this);
  }

  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  const QString textos[3] = {QStringLiteral("&Aplicar"), QStringLiteral("&Limpar"), QStringLiteral("Cancelar")};
  for (int k = 0; k < 3; ++k) {
    botao[k] = new QPushButton(textos[k], this);
    botao[k]->setObjectName(QStringLiteral("botao_%1").arg(k));
    botao[k]->setAutoDefault(true);
    botoes->addWidget(botao[k]);
    ordem(botao[k]);
  }
  caixa->addLayout(botoes);
  connect(botao[0], &QPushButton::clicked, this, &frm2004Filtrar::aplicar);
  connect(botao[1], &QPushButton::clicked, this, &frm2004Filtrar::limpar);
  connect(botao[2], &QPushButton::clicked, this, &QDialog::reject);
  cls2004Keyboard::EnterComoTab(this);
}

bool frm2004Filtrar::eventFilter(QObject *obj, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 4; ++i) {
      if (obj == linhas_[i].cbfield)
        CarregaValoresColuna(i);
      else if (obj == linhas_[i].Operador)
        ArrumaLinha(i);
    }
  }
  return QDialog::eventFilter(obj, event);
}

int frm2004Filtrar::colunaDaLegenda(const QString &legenda) const {
  for (int c = 0; c < grid->columnCount(); ++c)
    if (grid->column(c).caption == legenda)
      return c;
  return -1;
}

void frm2004Filtrar::Carrega() {
  carregado_ = true;
  ok = false;
  for (int i = 0; i < 4; ++i) {
    Linha &l = linhas_[i];
    l.cbfield->clear();
    if (grid) {
      for (int c = 0; c < grid->columnCount(); ++c) {
        const GridColumn col = grid->column(c);
        if (!col.caption.trimmed().isEmpty() && col.width > 0 && col.sqlSource.trimmed() != QLatin1String("-"))
          l.cbfield->addItem(col.caption);
      }
    }
    l.cbfield->setCurrentIndex(l.cbfield->count() > 0 ? 0 : -1);
    l.Operador->setCurrentIndex(0);
    l.txtValor->clear();
    l.txtLimite->clear();
    l.modoLista = false;
    ArrumaLinha(i);
    if (i > 0) {
      l.Check1->blockSignals(true);
      l.Check1->setChecked(false);
      l.Check1->blockSignals(false);
      DesactivaLinha(i);
    }
  }
  MostraFiltroActual();
}

void frm2004Filtrar::ArrumaLinha(int i) {
  Linha &l = linhas_[i];
  const bool range = intervalo(l.Operador->currentIndex());
  l.txtValor->setVisible(!l.modoLista);
  l.ListaValor->setVisible(l.modoLista);
  l.lblLimite->setVisible(range);
  l.txtLimite->setVisible(range && !l.modoLista);
  l.ListaLimite->setVisible(range && l.modoLista);
}

void frm2004Filtrar::CarregaValoresColuna(int i) {
  Linha &l = linhas_[i];
  const int c = grid && l.cbfield->currentIndex() >= 0 ? colunaDaLegenda(l.cbfield->currentText()) : -1;
  l.modoLista = c >= 0 && !grid->column(c).valueList.isEmpty();
  if (l.modoLista) {
    l.ListaValor->clear();
    l.ListaLimite->clear();
    const GridColumn col = grid->column(c);
    for (const auto &e : col.valueList.entries()) {
      l.ListaValor->addItem(e.caption, e.value);
      l.ListaLimite->addItem(e.caption, e.value);
    }
    l.ListaValor->setCurrentIndex(0);
    l.ListaLimite->setCurrentIndex(0);
  }
  ArrumaLinha(i);
}

void frm2004Filtrar::activaControlos(int i, bool on) {
  Linha &l = linhas_[i];
  l.FrmFiltro->setEnabled(on);
}

void frm2004Filtrar::ActivaLinha(int i) {
  activaControlos(i, true);
}

void frm2004Filtrar::DesactivaLinha(int i) {
  activaControlos(i, false);
}

void frm2004Filtrar::MostraFiltroActual() {
  if (!grid)
    return;
  for (int c = 0; c < grid->columnCount(); ++c) {
    const GridColumn col = grid->column(c);
    // Only the columns the rows offer: a condition of another column would
    // otherwise show, and be written back, under the first column of the list.
    if (col.caption.trimmed().isEmpty() || col.width <= 0 || col.sqlSource.trimmed() == QLatin1String("-"))
      continue;
    GridFilterCondition cond;
    if (GridFilterCondition::parse(col.filterText, cond) != GridFilterCondition::Parse::Ok)
      continue;
    if (cond.row < 1 || cond.row > 4 || cond.op < 0 || cond.op > 9)
      continue;
    const int r = cond.row - 1;
    Linha &l = linhas_[r];
    if (r > 0)
      ActivaLinha(r);
    const int e = l.cbfield->findText(col.caption, Qt::MatchExactly);
    l.cbfield->setCurrentIndex(e >= 0 ? e : (l.cbfield->count() > 0 ? 0 : -1));
    l.Operador->setCurrentIndex(cond.op);
    CarregaValoresColuna(r);
    if (l.modoLista) {
      // Stored values are texts: compare the entries' values as trimmed texts.
      auto procura = [](QComboBox *cb, const QString &t) {
        for (int k = 0; k < cb->count(); ++k)
          if (cb->itemData(k).toString().trimmed() == t.trimmed())
            return k;
        return 0;
      };
      l.ListaValor->setCurrentIndex(procura(l.ListaValor, cond.value));
      l.ListaLimite->setCurrentIndex(procura(l.ListaLimite, cond.limit));
      l.txtValor->setText(l.ListaValor->currentData().toString().trimmed());
      l.txtLimite->setText(l.ListaLimite->currentData().toString().trimmed());
    } else {
      l.txtValor->setText(cond.value);
      l.txtLimite->setText(cond.limit);
    }
    if (r > 0) {
      l.Check1->blockSignals(true);
      l.Check1->setChecked(true);
      l.Check1->blockSignals(false);
      (cond.joinsWithOr() ? l.OptOu : l.OptE)->setChecked(true);
    }
  }
}

bool frm2004Filtrar::valida() {
  // A value the column cannot hold would only fail later, when the window
  // builds its query: say so here, where the user can still correct it.
  for (int i = 0; i < 4; ++i) {
    const Linha &l = linhas_[i];
    if (i > 0 && !l.Check1->isChecked())
      continue;
    const int op = l.Operador->currentIndex();
    if (op == GridFilterCondition::Contains || op == GridFilterCondition::NotContains)
      continue;
    const int c = l.cbfield->currentIndex() >= 0 ? colunaDaLegenda(l.cbfield->currentText()) : -1;
    if (c < 0)
      continue;
    const GridColumn col = grid->column(c);
    const GridValueType tipo = col.editKind == GridEditKind::DropDownList ? GridValueType::Integer : col.valueType;
    if (tipo == GridValueType::Text)
      continue;
    QLineEdit *caixas[2] = {l.txtValor, intervalo(op) ? l.txtLimite : nullptr};
    for (QLineEdit *caixa : caixas) {
      if (!caixa)
        continue;
      const QString texto = caixa->text().trimmed();
      if (texto.isEmpty() || GridValues::parseInput(texto, tipo))
        continue;
      CV2004RotinasBase::Mensagem(QStringLiteral("O valor «%1» não é válido para a coluna «%2»: %3.")
                                      .arg(texto, col.caption.trimmed(), GridValues::expectedText(tipo)),
                                  windowTitle(), 2, 0, this);
      if (caixa->isVisible())
        caixa->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

void frm2004Filtrar::aplicar() {
  if (grid) {
    if (!valida())
      return;
    grid->clearFilterTexts();
    for (int i = 0; i < 4; ++i) {
      const Linha &l = linhas_[i];
      if (i > 0 && !l.Check1->isChecked())
        continue;
      const int c = l.cbfield->currentIndex() >= 0 ? colunaDaLegenda(l.cbfield->currentText()) : -1;
      if (c < 0)
        continue;
      GridFilterCondition cond;
      cond.row = i + 1;
      cond.op = l.Operador->currentIndex();
      cond.value = l.txtValor->text().trimmed();
      cond.limit = l.txtLimite->text();
      cond.join = i == 0 ? -1 : (l.OptE->isChecked() ? 0 : 1);
      grid->setColumnFilterText(grid->column(c).key, cond.toText());
    }
  }
  ok = true;
  accept();
}

void frm2004Filtrar::limpar() {
  if (grid)
    grid->clearFilterTexts();
  ok = true;
  accept();
}

void frm2004Filtrar::showEvent(QShowEvent *event) {
  if (!carregado_)
    Carrega();
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void frm2004Filtrar::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
