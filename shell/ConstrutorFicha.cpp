#include "ConstrutorFicha.h"

#include "RecordStore.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QGridLayout *grelhaCampos(QWidget *w) {
  auto *g = new QGridLayout(w);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnMinimumWidth(1, 150);
  g->setHorizontalSpacing(8);
  return g;
}

QLabel *titulo(const QString &texto, QWidget *pai) {
  auto *l = new QLabel(texto, pai);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QWidget *controlo(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &loja, DbConnection *cn) {
  QWidget *w = nullptr;
  switch (c.tipo) {
  case CampoFicha::Tipo::Texto:
  case CampoFicha::Tipo::Senha: {
    auto *e = new QLineEdit(pai);
    if (c.tipo == CampoFicha::Tipo::Senha)
      e->setEchoMode(QLineEdit::Password);
    if (const ColumnDef *d = c.coluna.isEmpty() ? nullptr : RecordStore::Coluna(loja.catalogo, loja.tabela, c.coluna);
        d && d->type == ColumnType::Text && d->size > 0)
      e->setMaxLength(d->size);
    w = e;
    break;
  }
  case CampoFicha::Tipo::Lista: {
    auto *l = new QComboBox(pai);
    l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    l->setMinimumContentsLength(12);
    for (int n = 0; n < c.itens.size(); ++n)
      l->addItem(c.itens.at(n), n); // the stored value is the item's position
    QSqlQuery q;
    if (!c.consulta.isEmpty() && cn && cn->query(q, c.consulta))
      while (q.next())
        l->addItem(q.value(1).toString().trimmed(), q.value(0));
    w = l;
    break;
  }
  case CampoFicha::Tipo::Caixa:
    w = new QCheckBox(c.legenda, pai);
    break;
  case CampoFicha::Tipo::Valor: {
    auto *v = new QDoubleSpinBox(pai);
    v->setDecimals(c.casas);
    v->setRange(0, c.maximo);
    v->setSuffix(c.sufixo);
    v->setAlignment(Qt::AlignRight);
    w = v;
    break;
  }
  case CampoFicha::Tipo::Inteiro: {
    auto *v = new QSpinBox(pai);
    v->setRange(0, int(c.maximo));
    v->setAlignment(Qt::AlignRight);
    w = v;
    break;
  }
  case CampoFicha::Tipo::Data: {
    auto *d = new QDateEdit(pai);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    w = d;
    break;
  }
  case CampoFicha::Tipo::Titulo:
    w = titulo(c.legenda, pai);
    break;
  }
  w->setObjectName(c.nome);
  if (!c.coluna.isEmpty())
    w->setProperty("Tag", c.coluna);
  if (c.oculto)
    w->setVisible(false);
  return w;
}

QString nomePagina(const FichaDeclarada &f, int n) {
  return QStringLiteral("Fr%1_%2").arg(f.nomePastas).arg(n);
}

} // namespace

QWidget *ConstrutorFicha::Pagina(QWidget *ficha, const FichaDeclarada &f, int n) {
  return ficha->findChild<QWidget *>(nomePagina(f, n));
}

QTabWidget *ConstrutorFicha::Constroi(QWidget *ficha, const FichaDeclarada &f, const RecordStoreConfig &loja,
                                      DbConnection *cn) {
  auto *raiz = new QVBoxLayout(ficha);
  raiz->setContentsMargins(0, 0, 0, 0);
  QTabWidget *pastas = nullptr;
  QVector<QWidget *> paginas;
  if (!f.pastas.isEmpty()) {
    pastas = new QTabWidget(ficha);
    pastas->setObjectName(f.nomePastas);
    for (int i = 0; i < f.pastas.size(); ++i) {
      auto *p = new QWidget;
      p->setObjectName(nomePagina(f, i));
      paginas << p;
    }
  }
  // Grids of the pages and frames, made when their first field arrives.
  QHash<QWidget *, QGridLayout *> grelhas;
  const auto grelhaDe = [&](QWidget *w) {
    QGridLayout *&g = grelhas[w];
    if (!g)
      g = grelhaCampos(w);
    return g;
  };
  QHash<QString, QGroupBox *> quadros;
  for (const QuadroFicha &q : f.quadros) {
    QWidget *pagina = paginas.value(int(f.pastas.indexOf(q.pasta)));
    auto *g = new QGroupBox(q.titulo, pagina);
    g->setObjectName(q.nome);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    grelhaDe(pagina)->addWidget(g, q.linha, 0, 1, 4);
    quadros.insert(q.nome, g);
  }

  // Without tabs the fields sit in one body under the card's top; with tabs
  // the fields of no tab make a row above them.
  QWidget *corpo = nullptr;
  if (!pastas) {
    corpo = new QWidget(ficha);
    corpo->setObjectName(QStringLiteral("FrCampos"));
  }
  auto *cabeca = new QHBoxLayout;
  for (const CampoFicha &c : f.campos) {
    QWidget *dono = !c.quadro.isEmpty() ? static_cast<QWidget *>(quadros.value(c.quadro))
                    : c.pasta.isEmpty() ? (corpo ? corpo : ficha)
                                        : paginas.value(int(f.pastas.indexOf(c.pasta)));
    QWidget *w = controlo(c, dono, loja, cn);
    QWidget *caixa = w;
    if (!c.botao.isEmpty()) {
      // The box and its "..." button share the cell.
      caixa = new QWidget(dono);
      auto *h = new QHBoxLayout(caixa);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(w, 1);
      auto *b = new QPushButton(QStringLiteral("..."), caixa);
      b->setObjectName(c.botao);
      b->setFixedWidth(32);
      b->setAutoDefault(false);
      h->addWidget(b);
    }
    const bool comLegenda =
        !c.legenda.isEmpty() && c.tipo != CampoFicha::Tipo::Caixa && c.tipo != CampoFicha::Tipo::Titulo;
    if (dono == ficha) {
      if (comLegenda)
        cabeca->addWidget(new QLabel(c.legenda, ficha));
      cabeca->addWidget(caixa, 1);
      continue;
    }
    QGridLayout *g = grelhaDe(dono);
    if (c.tipo == CampoFicha::Tipo::Titulo) {
      g->addWidget(caixa, c.linha, 0, 1, 4);
      continue;
    }
    const int col = 2 * c.par;
    if (comLegenda) {
      auto *l = new QLabel(c.legenda, dono);
      l->setBuddy(w);
      g->addWidget(l, c.linha, col);
      g->addWidget(caixa, c.linha, col + 1, 1, c.colunas);
    } else {
      // A check box keeps its own width: a click beside its caption is no click on it.
      g->addWidget(caixa, c.linha, col, 1, c.colunas + 1,
                   c.tipo == CampoFicha::Tipo::Caixa ? Qt::AlignLeft : Qt::Alignment());
    }
  }
  if (cabeca->count() > 0)
    raiz->addLayout(cabeca);
  else
    delete cabeca;
  if (corpo)
    raiz->addWidget(corpo);
  for (auto it = grelhas.begin(); it != grelhas.end(); ++it)
    if (!qobject_cast<QGroupBox *>(it.key()) && it.key() != corpo)
      it.value()->setRowStretch(it.value()->rowCount(), 1);
  if (pastas) {
    for (int i = 0; i < paginas.size(); ++i) {
      QWidget *p = paginas.at(i);
      if (f.paginasComScroll && grelhas.contains(p)) {
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(p);
        pastas->addTab(area, f.pastas.at(i));
      } else {
        pastas->addTab(p, f.pastas.at(i));
      }
    }
    pastas->setCurrentIndex(0);
    raiz->addWidget(pastas, 1);
  }
  return pastas;
}
