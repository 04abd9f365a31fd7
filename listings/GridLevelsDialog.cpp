#include "GridLevelsDialog.h"

#include "core/Sessao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kNenhum = QStringLiteral("(Nenhum)");
}

GridLevelsDialog::GridLevelsDialog(Levels levels, const QString &caption, const QString &heading,
                                   const QString &firstRow, QWidget *parent)
    : QDialog(parent), levels_(levels) {
  setWindowTitle(caption);
  setModal(true);
  auto *caixa = new QVBoxLayout(this);
  auto *titulo = new QLabel(heading, this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  caixa->addWidget(titulo);
  for (int i = 0; i < 4; ++i) {
    FrCampo[i] = new QGroupBox(i == 0 ? firstRow : QStringLiteral("Depois por"), this);
    FrCampo[i]->setObjectName(QStringLiteral("FrCampo_%1").arg(i));
    auto *linha = new QHBoxLayout(FrCampo[i]);
    cbField[i] = new QComboBox(FrCampo[i]);
    cbField[i]->setObjectName(QStringLiteral("cbField_%1").arg(i));
    cbField[i]->setMinimumWidth(220);
    linha->addWidget(cbField[i], 1);
    // Each row's pair is a group of its own, so that the rows do not exclude each other.
    auto *par = new QButtonGroup(FrCampo[i]);
    for (int k = 0; k < 2; ++k) {
      auto *o = new QRadioButton(k == 0 ? QStringLiteral("Ascendente") : QStringLiteral("Descendente"), FrCampo[i]);
      o->setObjectName(QStringLiteral("OptOrd_%1").arg(2 * i + k));
      par->addButton(o);
      linha->addWidget(o);
      OptOrd[2 * i + k] = o;
    }
    caixa->addWidget(FrCampo[i]);
  }
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  const QString textos[3] = {QStringLiteral("&Aplicar"), QStringLiteral("Cancelar"), QStringLiteral("Limpar")};
  for (int k = 0; k < 3; ++k) {
    botao[k] = new QPushButton(textos[k], this);
    botao[k]->setObjectName(QStringLiteral("botao_%1").arg(k));
    botao[k]->setAutoDefault(false);
    botoes->addWidget(botao[k]);
  }
  caixa->addLayout(botoes);
  connect(botao[0], &QPushButton::clicked, this, &GridLevelsDialog::aplicar);
  connect(botao[1], &QPushButton::clicked, this, &QDialog::reject);
  connect(botao[2], &QPushButton::clicked, this, &GridLevelsDialog::limpar);
  cls2004Keyboard::EnterComoTab(this);
}

bool GridLevelsDialog::oferecida(int index) const {
  const GridColumn c = grid->column(index);
  if (levels_ == Levels::Groups)
    return !c.caption.trimmed().isEmpty() && c.width > 0;
  return c.visible;
}

void GridLevelsDialog::Carrega() {
  carregado_ = true;
  for (int i = 0; i < 4; ++i) {
    cbField[i]->clear();
    cbField[i]->addItem(kNenhum);
  }
  if (!grid)
    return;
  // In the order the user sees the columns; equal positions keep the collection order.
  QVector<int> ordem;
  for (int i = 0; i < grid->columnCount(); ++i)
    ordem.append(i);
  std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
    return grid->columnPosition(grid->column(a).key) < grid->columnPosition(grid->column(b).key);
  });
  for (int i : ordem)
    if (oferecida(i))
      for (QComboBox *cb : cbField)
        cb->addItem(grid->column(i).caption);
  for (int i = 0; i < 4; ++i) {
    cbField[i]->setCurrentIndex(0);
    OptOrd[2 * i]->setChecked(true);
  }
  const auto niveis = levels_ == Levels::Groups ? grid->groups() : grid->sortKeys();
  for (int k = 0; k < qMin<int>(niveis.size(), 4); ++k) {
    const int idx = grid->columnIndex(niveis[k].key);
    if (idx < 0 || !oferecida(idx))
      continue;
    const int e = cbField[k]->findText(grid->column(idx).caption, Qt::MatchExactly);
    if (e > 0)
      cbField[k]->setCurrentIndex(e);
    OptOrd[niveis[k].order == 1 ? 2 * k : 2 * k + 1]->setChecked(true);
  }
}

void GridLevelsDialog::aplicar() {
  if (grid) {
    QVector<GridLayout::Level> niveis;
    for (int i = 0; i < 4; ++i) {
      if (cbField[i]->currentIndex() <= 0)
        continue;
      const QString legenda = cbField[i]->currentText();
      for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->column(c).caption == legenda) {
          niveis.append(GridLayout::Level{grid->column(c).key, OptOrd[2 * i]->isChecked() ? 1 : -1, 0});
          break;
        }
      }
    }
    if (levels_ == Levels::Groups)
      grid->setGroups(niveis);
    else
      grid->setSortKeys(niveis);
  }
  aplicado();
  accept();
}

void GridLevelsDialog::limpar() {
  for (QComboBox *cb : cbField)
    cb->setCurrentIndex(0);
}

void GridLevelsDialog::showEvent(QShowEvent *event) {
  if (!carregado_)
    Carrega();
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void GridLevelsDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void GridLevelsDialog::keyPressEvent(QKeyEvent *event) {
  // Esc resets the rows here; it does not close the dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    limpar();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
