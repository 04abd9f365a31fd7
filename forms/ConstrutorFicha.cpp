#include "ConstrutorFicha.h"

#include "RecordStore.h"
#include "RecordWindowCampos.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSqlQuery>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QGridLayout *grelhaCampos(QWidget *w) {
  auto *g = new QGridLayout(w);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnMinimumWidth(1, 150);
  g->setHorizontalSpacing(8);
  return g;
}

QWidget *controlo(const CampoFicha &c, const TipoCampo &tipo, QWidget *pai, const RecordStoreConfig &loja) {
  QWidget *w = tipo.cria(c, pai, loja);
  w->setObjectName(c.nome);
  if (c.oculto)
    w->setVisible(false);
  return w;
}

QString nomePagina(const FichaDeclarada &f, int n) {
  return QStringLiteral("Fr%1_%2").arg(f.nomePastas).arg(n);
}

// A box and its "..." button sharing one cell.
QWidget *caixaComBotao(QWidget *w, const QString &botao, QWidget *dono) {
  auto *caixa = new QWidget(dono);
  auto *h = new QHBoxLayout(caixa);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(w, 1);
  auto *b = new QPushButton(QStringLiteral("..."), caixa);
  b->setObjectName(botao);
  b->setFixedWidth(32);
  b->setAutoDefault(false);
  h->addWidget(b);
  return caixa;
}

// The rows of a list drawn as a code box, in its drop-down: the code and the description.
class CodigoEDescricao : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    const QString d = i.data(PapelDescricao).toString();
    if (!d.isEmpty())
      o->text += QStringLiteral("  ") + d;
  }
};

// A list's code box of its width in twips and, beside it, the read-only box of
// the description of its entry (the older data combo's two boxes, no space between).
QWidget *caixaComDescricao(QComboBox *l, int twips, const QString &nome, QWidget *dono) {
  auto *caixa = new QWidget(dono);
  auto *h = new QHBoxLayout(caixa);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  l->setParent(caixa);
  l->setFixedWidth(std::max(twips / 15, 1));
  l->setItemDelegate(new CodigoEDescricao(l));
  h->addWidget(l);
  auto *d = new QLineEdit(caixa);
  d->setObjectName(nome + QStringLiteral("_Desc"));
  d->setReadOnly(true);
  d->setFocusPolicy(Qt::NoFocus);
  h->addWidget(d, 1);
  LigaDescricao(l, d);
  return caixa;
}

// A page of the card's tabs, in a scroll area when the card's pages scroll:
// the area takes its page while the page is still empty, so that it measures
// no fields there (the page is measured once, complete, when first shown).
// The area stays apart from the card until its tab is added, as a page
// without one does, so that the fields' tab order is the same either way.
QWidget *novaPagina(const QString &nome, bool comScroll, QScrollArea *&area) {
  auto *p = new QWidget;
  p->setObjectName(nome);
  area = nullptr;
  if (comScroll) {
    area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(p);
  }
  return p;
}

} // namespace

namespace {

// Key, code and description, by code; the stored value is the row's key.
QString sqlPesquisa(const PesquisaCampo &p, const QString &condicao) {
  if (!p.linhas.isEmpty())
    return condicao.isEmpty() ? p.linhas : QStringLiteral("SELECT * FROM (%1) AS L WHERE %2").arg(p.linhas, condicao);
  const QString codigo = p.codigo.isEmpty() ? QStringLiteral("NULL") : p.codigo;
  QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(p.chave, codigo, p.descricao, p.tabela);
  if (!condicao.isEmpty())
    sql += QStringLiteral(" WHERE ") + condicao;
  return sql + QStringLiteral(" ORDER BY ") + (p.codigo.isEmpty() ? p.descricao : p.codigo);
}

// A control's rows: a look-up's in place of what it held, a list's after its items.
void poeLinhas(QComboBox *l, const CampoFicha &c, const QList<QVariantList> &linhas) {
  const bool pesquisa = c.tipo == CampoFicha::Tipo::Pesquisa;
  if (pesquisa)
    l->clear();
  const bool duasCaixas = c.larguraCodigo > 0;
  for (const QVariantList &v : linhas) {
    if (v.size() < (pesquisa ? 3 : 2))
      continue;
    if (duasCaixas && v.size() >= 3) {
      l->addItem(v.at(1).toString().trimmed(), v.at(0));
      l->setItemData(l->count() - 1, v.at(2).toString().trimmed(), PapelDescricao);
    } else if (pesquisa) {
      l->addItem(c.pesquisa.TextoLinha(v.at(1), v.at(2)), v.at(0));
      l->setItemData(l->count() - 1, v.at(1), PesquisaCampo::PapelCodigo);
    } else {
      l->addItem(v.at(1).toString().trimmed(), v.at(0));
    }
  }
  MostraDescricao(l);
}

// Every look-up's and read list's rows, in one round trip; when one of the
// reads fails, each is read apart so that the others still get theirs, and
// the failures' texts go to `falhas` in the card's order.
void carregaLinhas(const FichaDeclarada &f, const QVector<QWidget *> &controlos, DbConnection *cn,
                   FalhasPesquisa *falhas) {
  if (!cn) { // no rows to offer
    for (const CampoFicha &c : f.campos)
      if (auto *l =
              c.tipo == CampoFicha::Tipo::Pesquisa ? qobject_cast<QComboBox *>(controlos.value(c.indice)) : nullptr)
        l->clear();
    return;
  }
  QList<const CampoFicha *> campos;
  QStringList sqls;
  for (const CampoFicha &c : f.campos) {
    if (c.tipo == CampoFicha::Tipo::Pesquisa)
      sqls << sqlPesquisa(c.pesquisa, QString());
    else if (c.tipo == CampoFicha::Tipo::Lista && !c.consulta.isEmpty())
      sqls << c.consulta;
    else
      continue;
    campos << &c;
  }
  if (campos.isEmpty())
    return;
  QList<QList<QVariantList>> linhas;
  const bool juntas = cn->consultas(sqls, linhas);
  for (qsizetype i = 0; i < campos.size(); ++i) {
    const CampoFicha &c = *campos.at(i);
    auto *l = qobject_cast<QComboBox *>(controlos.value(c.indice));
    if (!l)
      continue;
    QList<QList<QVariantList>> uma;
    if (juntas)
      poeLinhas(l, c, linhas.at(i));
    else if (cn->consultas({sqls.at(i)}, uma))
      poeLinhas(l, c, uma.first());
    else {
      if (c.tipo == CampoFicha::Tipo::Pesquisa)
        l->clear(); // a look-up that cannot be read offers no row
      if (falhas)
        *falhas << QPair<QString, QString>{c.nome, cn->lastError()};
    }
    if (f.pesquisaLida)
      f.pesquisaLida(int(i) + 1);
  }
}

// The width an amount box of seven whole digits needs, with the box's
// decimals, suffix, buttons and read-only state, in the application's font,
// style and style sheet: measured once per kind of box, on a box of its own.
int larguraValorCompacto(const QDoubleSpinBox &v) {
  static QHash<QString, int> medidas;
  const QString tipo =
      QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
          .arg(v.decimals())
          .arg(int(v.buttonSymbols()))
          .arg(v.isReadOnly() ? 1 : 0)
          .arg(QApplication::font(&v).key(), QApplication::style()->name(), qApp->styleSheet(), v.suffix());
  const auto feita = medidas.constFind(tipo);
  if (feita != medidas.constEnd())
    return feita.value();
  QDoubleSpinBox medida;
  medida.setDecimals(v.decimals());
  medida.setRange(-9999999.99, 9999999.99);
  medida.setSuffix(v.suffix());
  medida.setButtonSymbols(v.buttonSymbols());
  medida.setReadOnly(v.isReadOnly());
  const int largura = medida.minimumSizeHint().width();
  medidas.insert(tipo, largura);
  return largura;
}

} // namespace

void ConstrutorFicha::CarregaLinhas(const FichaDeclarada &f, const QVector<QWidget *> &controlos, DbConnection *cn,
                                    FalhasPesquisa *falhas) {
  carregaLinhas(f, controlos, cn, falhas);
}

bool ConstrutorFicha::CarregaPesquisa(QComboBox *l, const PesquisaCampo &p, DbConnection *cn, const QString &condicao,
                                      const QVariantList &valores) {
  if (!l)
    return false;
  l->clear();
  if (!cn)
    return false;
  QSqlQuery q;
  if (!cn->query(q, sqlPesquisa(p, condicao), valores))
    return false;
  while (q.next())
    l->addItem(p.TextoLinha(q.value(1), q.value(2)), q.value(0));
  return true;
}

QWidget *ConstrutorFicha::Pagina(QWidget *ficha, const FichaDeclarada &f, int n) {
  if (!ficha)
    return nullptr;
  const QString nome = nomePagina(f, n);
  // The built card's tab widget holds page n at n (in its scroll area when the pages scroll).
  if (auto *pastas = ficha->findChild<QTabWidget *>(f.nomePastas, Qt::FindDirectChildrenOnly)) {
    QWidget *p = pastas->widget(n);
    if (auto *area = qobject_cast<QScrollArea *>(p))
      p = area->widget();
    if (p && p->objectName() == nome)
      return p;
  }
  return ficha->findChild<QWidget *>(nome);
}

QPushButton *ConstrutorFicha::Botao(QWidget *controlo) {
  QWidget *caixa = controlo ? controlo->parentWidget() : nullptr;
  return caixa ? caixa->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QLabel *ConstrutorFicha::Legenda(QWidget *controlo) {
  QWidget *dono = controlo ? controlo->parentWidget() : nullptr;
  // With a "..." button or a description box the control sits in a cell of its own, inside the grid's widget.
  if (dono && (Botao(controlo) || controlo->property("qv_descricao").isValid()))
    dono = dono->parentWidget();
  if (!dono)
    return nullptr;
  for (QLabel *l : dono->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
    if (l->buddy() == controlo)
      return l;
  return nullptr;
}

void ConstrutorFicha::ValoresCompactos(QWidget *dono) {
  if (!dono)
    return;
  if (auto *g = qobject_cast<QGridLayout *>(dono->layout()))
    g->setColumnMinimumWidth(1, 0);
  for (QDoubleSpinBox *v : dono->findChildren<QDoubleSpinBox *>()) {
    const int largura = larguraValorCompacto(*v);
    if (v->minimumSizeHint().width() > largura)
      v->setMinimumWidth(largura);
  }
}

namespace {

// The card's tabs and their pages; a page scrolls when it holds fields or
// frames (the first tab of a caption given twice takes them).
QTabWidget *criaPastas(QWidget *ficha, const FichaDeclarada &f, QVector<QWidget *> &paginas,
                       QVector<QScrollArea *> &areas) {
  if (f.pastas.isEmpty())
    return nullptr;
  auto *pastas = new QTabWidget(ficha);
  pastas->setObjectName(f.nomePastas);
  QSet<QString> comCampos;
  if (f.paginasComScroll) {
    for (const QuadroFicha &q : f.quadros)
      comCampos.insert(q.pasta);
    for (const CampoFicha &c : f.campos)
      if (c.lugar.quadro.isEmpty() && !c.lugar.pasta.isEmpty())
        comCampos.insert(c.lugar.pasta);
  }
  for (int i = 0; i < f.pastas.size(); ++i) {
    const QString &titulo = f.pastas.at(i);
    QScrollArea *area = nullptr;
    paginas << novaPagina(nomePagina(f, i), comCampos.contains(titulo) && f.pastas.indexOf(titulo) == i, area);
    areas << area;
  }
  return pastas;
}

// Grids of the pages and frames, made when their first field arrives.
class Grelhas {
public:
  QGridLayout *de(QWidget *w) {
    QGridLayout *&g = grelhas_[w];
    if (!g)
      g = grelhaCampos(w);
    return g;
  }
  // The designed area on row `linha` of w's grid, over its whole width: the
  // fields placed in twips stand in it at their geometry, and it is as large
  // as they reach.
  QWidget *desenho(QWidget *w, int linha) {
    QWidget *&a = desenhos_[{w, linha}];
    if (!a) {
      a = new QWidget(w);
      a->setObjectName(QStringLiteral("%1_Desenho%2").arg(w->objectName()).arg(linha));
      de(w)->addWidget(a, linha, 0, 1, -1, Qt::AlignLeft | Qt::AlignTop);
    }
    return a;
  }
  // Every page's rows pushed up: the frames, the body and the top keep theirs.
  void estica(const QWidget *corpo, const QWidget *topo) {
    for (auto it = grelhas_.begin(); it != grelhas_.end(); ++it)
      if (!qobject_cast<QGroupBox *>(it.key()) && it.key() != corpo && it.key() != topo)
        it.value()->setRowStretch(it.value()->rowCount(), 1);
  }

private:
  QHash<QWidget *, QGridLayout *> grelhas_;
  QHash<QPair<QWidget *, int>, QWidget *> desenhos_;
};

// A frame's title as a bar across its top, in the colours of the active window's title (emCores), else as a
// plain heading: the frame's rows stand under it, and it follows the frame's width.
class BarraDoQuadro : public QObject {
public:
  BarraDoQuadro(QWidget *quadro, const QString &titulo, bool emCores = true) : QObject(quadro), m_quadro(quadro) {
    m_barra = new QLabel(titulo, quadro);
    m_barra->setObjectName(quadro->objectName() + (emCores ? QStringLiteral("_Barra") : QStringLiteral("_Titulo")));
    if (emCores) {
      QPalette cores = m_barra->palette();
      cores.setColor(QPalette::Window, cores.color(QPalette::Active, QPalette::Highlight));
      cores.setColor(QPalette::WindowText, cores.color(QPalette::Active, QPalette::HighlightedText));
      m_barra->setPalette(cores);
      m_barra->setAutoFillBackground(true);
    }
    quadro->installEventFilter(this);
    ajusta();
  }
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
      ajusta();
    return false;
  }
  // The rows' grid leaves the bar's height free at its top.
  void abreEspaco(QGridLayout *grelha) {
    QMargins m = grelha->contentsMargins();
    m.setTop(m.top() + m_barra->sizeHint().height());
    grelha->setContentsMargins(m);
  }

private:
  void ajusta() {
    const QRect r = m_quadro->contentsRect();
    m_barra->setGeometry(r.left(), r.top(), r.width(), m_barra->sizeHint().height());
  }
  QWidget *m_quadro;
  QLabel *m_barra;
};

// The frames on their pages.
QHash<QString, QWidget *> criaQuadros(const FichaDeclarada &f, const QHash<QString, QWidget *> &paginaDe,
                                      Grelhas &grelhas) {
  QHash<QString, QWidget *> quadros;
  for (const QuadroFicha &q : f.quadros) {
    QWidget *pagina = paginaDe.value(q.pasta);
    if (q.semMoldura) {
      // Its rows close under the heading, at the top of its place and at the page's own margins.
      auto *a = new QWidget(pagina);
      a->setObjectName(q.nome);
      a->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
      grelhas.de(pagina)->addWidget(a, q.linha, q.coluna, q.linhas, q.colunas);
      grelhas.de(a)->setContentsMargins(0, 0, 0, 0);
      (new BarraDoQuadro(a, q.titulo, false))->abreEspaco(grelhas.de(a));
      quadros.insert(q.nome, a);
      continue;
    }
    auto *g = new QGroupBox(q.tituloEmBarra ? QString() : q.titulo, pagina);
    g->setObjectName(q.nome);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    grelhas.de(pagina)->addWidget(g, q.linha, q.coluna, q.linhas, q.colunas);
    // On pages that would otherwise scroll a frame's rows sit close: its
    // caption already sets it apart.
    if (f.paginasComScroll) {
      QGridLayout *dentro = grelhas.de(g);
      dentro->setVerticalSpacing(2);
      dentro->setContentsMargins(6, 2, 6, 2);
    }
    if (q.tituloEmBarra)
      (new BarraDoQuadro(g, q.titulo))->abreEspaco(grelhas.de(g));
    quadros.insert(q.nome, g);
  }
  return quadros;
}

// A control of a designed area at its twips; the area grows to hold it.
void poeEmTwips(QWidget *w, const QRect &twips) {
  w->setGeometry(PixeisDeTwips(twips));
  QWidget *area = w->parentWidget();
  area->setMinimumSize(area->minimumSize().expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1)));
}

// The label that captions a check box beside it: three-dimensional, and flat
// on the button face while the box has the focus.
class RotuloDaCaixa : public QObject {
public:
  RotuloDaCaixa(QLabel *rotulo, QWidget *caixa) : QObject(rotulo), m_rotulo(rotulo) {
    rotulo->setFrameShape(QFrame::Panel);
    mostra(caixa->hasFocus());
    caixa->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
      mostra(e->type() == QEvent::FocusIn);
    return false;
  }

private:
  void mostra(bool foco) {
    m_rotulo->setFrameShadow(foco ? QFrame::Plain : QFrame::Raised);
    m_rotulo->setBackgroundRole(foco ? QPalette::Button : QPalette::Window);
    m_rotulo->setAutoFillBackground(foco);
  }
  QLabel *m_rotulo;
};

// A field in its place, after its caption when the caption goes to its left.
void colocaCampo(const CampoFicha &c, QWidget *dono, const RecordStoreConfig &loja, Grelhas &grelhas,
                 QVector<QWidget *> &controlos) {
  const Lugar &l = c.lugar;
  const TipoCampo &tipo = TipoCampo::De(c.tipo);
  if (l.twips)
    dono = grelhas.desenho(dono, l.linha);
  QWidget *w = controlo(c, tipo, dono, loja);
  controlos[c.indice] = w;
  auto *lista = qobject_cast<QComboBox *>(w);
  QWidget *caixa = lista && c.larguraCodigo > 0 ? caixaComDescricao(lista, c.larguraCodigo, c.nome, dono)
                   : c.botao.isEmpty()          ? w
                                                : caixaComBotao(w, c.botao, dono);
  if (l.twips) {
    // At its designed geometry, alone.
    poeEmTwips(caixa, *l.twips);
    return;
  }
  const bool rotuloCaixa = c.tipo == CampoFicha::Tipo::Caixa && !c.rotuloCaixa.isEmpty();
  const bool comLegenda = !c.legenda.isEmpty() && c.rotuloNaFicha && (tipo.legendaAEsquerda() || rotuloCaixa);
  if (c.larguraTwips > 0)
    caixa->setFixedWidth(std::max(c.larguraTwips / 15, 1));
  const Qt::Alignment junto = c.larguraTwips > 0 ? Qt::AlignLeft : Qt::Alignment();
  QGridLayout *g = grelhas.de(dono);
  if (c.tipo == CampoFicha::Tipo::Titulo) {
    // From its pair to the row's end: the whole row from the first pair, the right column from the second.
    g->addWidget(caixa, l.linha, 2 * l.par, 1, 4 - 2 * l.par);
    return;
  }
  const int col = 2 * l.par;
  if (comLegenda) {
    auto *rotulo = new QLabel(c.legenda, dono);
    rotulo->setBuddy(w);
    if (c.oculto)
      rotulo->setVisible(false);
    if (rotuloCaixa) {
      rotulo->setObjectName(c.rotuloCaixa);
      new RotuloDaCaixa(rotulo, w);
    }
    g->addWidget(rotulo, l.linha, col, 1, c.colunasLegenda);
    // A check box keeps its own width: a click beside it is no click on it.
    g->addWidget(caixa, l.linha, col + c.colunasLegenda, 1, l.colunas, rotuloCaixa ? Qt::AlignLeft : junto);
  } else {
    // A check box keeps its own width: a click beside its caption is no click on it.
    g->addWidget(caixa, l.linha, col, 1, l.colunas + 1, c.tipo == CampoFicha::Tipo::Caixa ? Qt::AlignLeft : junto);
  }
  if (!c.legendaDepois.isEmpty()) {
    auto *depois = new QLabel(c.legendaDepois, dono);
    depois->setVisible(!c.oculto);
    g->addWidget(depois, l.linha, col + (comLegenda ? c.colunasLegenda : 1) + l.colunas);
  }
}

} // namespace

QTabWidget *ConstrutorFicha::Constroi(QWidget *ficha, const FichaDeclarada &f, const RecordStoreConfig &loja,
                                      DbConnection *cn, QVector<QWidget *> &controlos, FalhasPesquisa *falhas,
                                      const QVector<QPair<QWidget *, QRect>> &acima) {
  controlos = QVector<QWidget *>(f.campos.size(), nullptr);
  auto *raiz = new QVBoxLayout(ficha);
  raiz->setContentsMargins(0, 0, 0, 0);
  QVector<QWidget *> paginas;
  QVector<QScrollArea *> areas;
  QTabWidget *pastas = criaPastas(ficha, f, paginas, areas);
  Grelhas grelhas;
  // Each tab's page by the tab's caption (the first of a caption given twice).
  QHash<QString, QWidget *> paginaDe;
  for (int i = int(paginas.size()) - 1; i >= 0; --i)
    paginaDe.insert(f.pastas.at(i), paginas.at(i));
  // Fields above the tabs: a grid of their own at the card's top (a frame of
  // no tab sits there too).
  QWidget *topo = nullptr;
  const auto fazTopo = [&topo, ficha] {
    if (!topo) {
      topo = new QWidget(ficha);
      topo->setObjectName(QStringLiteral("FrTopo"));
    }
    return topo;
  };
  if (pastas &&
      std::any_of(f.quadros.cbegin(), f.quadros.cend(), [](const QuadroFicha &q) { return q.pasta.isEmpty(); }))
    paginaDe.insert(QString(), fazTopo());
  const QHash<QString, QWidget *> quadros = criaQuadros(f, paginaDe, grelhas);

  // Without tabs the fields sit in one body under the card's top; with tabs
  // the fields of no tab make a row above them.
  QWidget *corpo = nullptr;
  if (!pastas) {
    corpo = new QWidget(ficha);
    corpo->setObjectName(QStringLiteral("FrCampos"));
  }
  for (const auto &[w, twips] : acima) {
    w->setParent(grelhas.desenho(fazTopo(), 0));
    poeEmTwips(w, twips);
  }
  for (const CampoFicha &c : f.campos) {
    const Lugar &l = c.lugar;
    QWidget *dono = nullptr;
    if (!l.quadro.isEmpty())
      dono = quadros.value(l.quadro);
    else if (!l.pasta.isEmpty())
      dono = paginaDe.value(l.pasta);
    else if (corpo)
      dono = corpo;
    else
      dono = fazTopo();
    colocaCampo(c, dono, loja, grelhas, controlos);
  }
  if (topo) {
    grelhas.de(topo)->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(topo);
  }
  if (corpo)
    raiz->addWidget(corpo);
  grelhas.estica(corpo, topo);
  carregaLinhas(f, controlos, cn, falhas);
  if (pastas) {
    for (int i = 0; i < paginas.size(); ++i)
      pastas->addTab(areas.at(i) ? static_cast<QWidget *>(areas.at(i)) : paginas.at(i), f.pastas.at(i));
    pastas->setCurrentIndex(0);
    raiz->addWidget(pastas, 1);
  }
  return pastas;
}
