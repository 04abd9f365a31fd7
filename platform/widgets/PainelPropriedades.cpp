/*
 * Builds a form of labelled editors from property descriptions and reports the values the user
 * changes. Adiciona makes the editor, places it in the right form, stores the entry by key and
 * shows its value. From then on a user's change goes from the editor's signal to muda, which
 * stores it and emits PropriedadeMudou, while a value set by the program goes through mostra,
 * which raises m_aPreencher so that muda ignores the signals this causes. The editor slots hold
 * the key and look the entry up when they run, since entries can move as the hash grows. Limpa
 * drops the rows and pages but remembers which tab was in front.
 */
#include "PainelPropriedades.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Escape in a row that the user has changed and not yet applied brings back
// the row's value and applies nothing; with nothing changed the key goes on
// to the window.
class DesfazComEscape : public QObject {
public:
  // The filter is a child of the widget it watches, so it is deleted with it and needs no owner
  // elsewhere. Both callbacks may use that widget for the same reason.
  DesfazComEscape(QWidget *alvo, std::function<bool()> alterado, std::function<void()> repoe)
      : QObject(alvo), m_alvo(alvo), m_alterado(std::move(alterado)), m_repoe(std::move(repoe)) {
    alvo->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    // The question whether something changed is asked last, so it runs only for Escape. Returning
    // true keeps the key from the window, where Escape would commonly close a dialog.
    if (o == m_alvo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape &&
        m_alterado()) {
      m_repoe();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

private:
  QWidget *m_alvo;
  std::function<bool()> m_alterado;
  std::function<void()> m_repoe;
};

// A text box that selects its whole text however the focus comes to it (a click too).
class TudoAoEntrar : public QObject {
public:
  explicit TudoAoEntrar(QLineEdit *caixa) : QObject(caixa) { caixa->installEventFilter(this); }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (auto *l = qobject_cast<QLineEdit *>(o); l && e->type() == QEvent::FocusIn)
      QMetaObject::invokeMethod(l, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QObject::eventFilter(o, e);
  }
};

// A double click on a list, closed or open, takes its next entry, the first
// after the last; the release that ends the double click is the gesture's.
class SegueComDuploClique : public QObject {
public:
  SegueComDuploClique(QComboBox *lista, std::function<void(int)> escolhe)
      : QObject(lista), m_lista(lista), m_escolhe(std::move(escolhe)) {
    lista->installEventFilter(this);
    // The open list is a separate view whose viewport gets the mouse events, so watching the combo
    // alone would miss double clicks there.
    lista->view()->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    // A new press starts a new gesture, so a mark left by a release that did not arrive cannot
    // swallow a later one.
    if (e->type() == QEvent::MouseButtonPress)
      m_engole = false;
    if (e->type() == QEvent::MouseButtonRelease && m_engole) {
      m_engole = false;
      return true;
    }
    if (e->type() != QEvent::MouseButtonDblClick || static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton ||
        !m_lista->isEnabled() || m_lista->count() == 0)
      return QObject::eventFilter(o, e);
    m_lista->hidePopup();
    // With three entries, index 2 gives (2 + 1) % 3 = 0, the first again; with none chosen, -1 + 1
    // = 0 is also the first. The count was checked above, so this does not divide by zero.
    const int i = (m_lista->currentIndex() + 1) % m_lista->count();
    m_lista->setCurrentIndex(i);
    // Set before the callback, so that a release delivered while it runs is already swallowed. The
    // callback itself is needed because setCurrentIndex does not emit activated, the signal that a
    // normal choice sends.
    m_engole = true;
    m_escolhe(i);
    return true;
  }

private:
  QComboBox *m_lista;
  std::function<void(int)> m_escolhe;
  bool m_engole = false;
};

} // namespace

namespace {
QString textoLetra(const QFont &f) {
  QString t = f.family() + QStringLiteral(", ") + QString::number(f.pointSizeF(), 'g', 3);
  if (f.bold())
    t += QStringLiteral(", negrito");
  if (f.italic())
    t += QStringLiteral(", itálico");
  return t;
}
} // namespace

PainelPropriedades::PainelPropriedades(QWidget *parent)
    : QWidget(parent), m_form(new QFormLayout), m_pastas(new QTabWidget(this)) {
  setObjectName(QStringLiteral("PainelPropriedades"));
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  raiz->addLayout(m_form);
  m_pastas->setObjectName(QStringLiteral("SSTab1"));
  m_pastas->hide();
  raiz->addWidget(m_pastas, 1);
  // Remembers the tab by caption, not by index, since the pages are rebuilt at each filling. Limpa
  // empties m_formPasta before it deletes the pages, so the changes of tab caused by the deletion
  // are not taken for the user's choice.
  connect(m_pastas, &QTabWidget::currentChanged, this, [this](int i) {
    if (i >= 0 && !m_formPasta.isEmpty())
      m_pastaMostrada = m_pastas->tabText(i);
  });
}

// Empties the panel without emitting PropriedadeMudou itself. Removing a row deletes its widgets,
// frames included, and deleting a page deletes its forms, so the maps that point to them are
// cleared here too; a form pointer kept past this would dangle.
void PainelPropriedades::Limpa() {
  // The columns' captions stay.
  while (m_form->rowCount() > (m_colunas ? 1 : 0))
    m_form->removeRow(m_form->rowCount() - 1);
  const QString mostrada = m_pastaMostrada;
  m_formPasta.clear();
  m_formGrupo.clear();
  while (m_pastas->count() > 0)
    delete m_pastas->widget(0);
  m_pastas->hide();
  m_pastaMostrada = mostrada;
  m_props.clear();
  m_ordem.clear();
}

// The editor of a property of its kind, connected to change its value.
void PainelPropriedades::criaEditor(const Propriedade &p, Entrada &e) {
  // Copied for the slots below, which outlive the description passed in.
  const QString chave = p.chave;
  switch (p.tipo) {
  case Tipo::Texto: {
    auto *l = new QLineEdit(this);
    connect(l, &QLineEdit::editingFinished, this, [this, l, chave] {
      // editingFinished comes both on Enter and when the focus leaves, so the modified mark is
      // what stops an untouched text from being reported. It is cleared before muda, so a slot
      // that moves the focus does not cause a second report.
      if (l->isModified()) {
        l->setModified(false);
        muda(chave, l->text());
      }
    });
    desfazComEscape(l, chave);
    if (m_emGrelha)
      new TudoAoEntrar(l);
    e.editor = l;
    break;
  }
  case Tipo::Inteiro: {
    auto *s = new QSpinBox(this);
    s->setRange(int(p.minimo), int(p.maximo));
    // Without keyboard tracking, typing 125 reports once with 125 and not also with 1 and 12.
    s->setKeyboardTracking(false);
    if (m_emGrelha)
      numeroAoConfirmar(s, chave);
    else
      connect(s, &QSpinBox::valueChanged, this, [this, chave](int v) { muda(chave, v); });
    e.editor = s;
    break;
  }
  case Tipo::Decimal: {
    auto *s = new QDoubleSpinBox(this);
    s->setDecimals(p.decimais);
    s->setRange(p.minimo, p.maximo);
    s->setKeyboardTracking(false);
    if (m_emGrelha)
      numeroAoConfirmar(s, chave);
    else
      connect(s, &QDoubleSpinBox::valueChanged, this, [this, chave](double v) { muda(chave, v); });
    e.editor = s;
    break;
  }
  case Tipo::Booleano: {
    auto *c = new QCheckBox(this);
    connect(c, &QCheckBox::toggled, this, [this, chave](bool v) { muda(chave, v); });
    e.editor = c;
    break;
  }
  case Tipo::Lista:
    e.editor = caixaLista(p);
    break;
  case Tipo::Letra:
    // With a button name given, the row shows a container while the editor is the sample label
    // inside it. Without one, a font shares the colour's button, and the click handler tells the
    // two apart by the property's type.
    if (!p.botaoLetra.isEmpty()) {
      QLabel *amostra = nullptr;
      e.linha = amostraLetra(p, amostra);
      e.editor = amostra;
      break;
    }
    [[fallthrough]];
  case Tipo::Cor:
    e.editor = botaoEscolha(chave);
    break;
  case Tipo::Ficheiro:
    e.editor = caixaFicheiro(chave, e.caminho);
    if (p.soBotao)
      e.caminho->hide();
    break;
  }
}

// A list of options; one open to typing takes the text typed in.
QComboBox *PainelPropriedades::caixaLista(const Propriedade &p) {
  const QString chave = p.chave;
  auto *c = new QComboBox(this);
  c->addItems(p.opcoes);
  c->setPlaceholderText(p.semEscolha);
  // Turns the position chosen into the value: with `valores` 10, 20, 30, index 1 gives 20; with
  // `valores` empty it gives the index, 1.
  const auto escolhe = [this, chave](int i) {
    const Entrada &en = m_props[chave];
    muda(chave, i >= 0 && i < en.p.valores.size() ? en.p.valores.at(i) : QVariant(i));
  };
  // activated is sent for the user's choices only, so the setCurrentIndex in mostra does not come
  // through here.
  connect(c, &QComboBox::activated, this, escolhe);
  if (p.duploCliqueSegue)
    new SegueComDuploClique(c, escolhe);
  if (p.editavel) {
    c->setEditable(true);
    // A text typed in is the value once the box is left (or Enter pressed).
    c->setInsertPolicy(QComboBox::NoInsert);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, chave, c] {
      const Entrada &en = m_props[chave];
      if (c->currentText() != en.p.valor.toString())
        muda(chave, c->currentText());
    });
    desfazComEscape(c->lineEdit(), chave);
  }
  return c;
}

// Escape in a text the user has typed in brings back the row's value.
void PainelPropriedades::desfazComEscape(QLineEdit *caixa, const QString &chave) {
  new DesfazComEscape(
      caixa, [caixa] { return caixa->isModified(); },
      [this, caixa, chave] {
        if (auto i = m_props.find(chave); i != m_props.end())
          mostra(*i);
        caixa->setModified(false);
      });
}

// A number row edited as a grid's cell: the number typed or stepped is applied
// when Enter is pressed or the row is left, if it differs from the row's; Escape
// before that brings the row's value back and applies nothing.
void PainelPropriedades::numeroAoConfirmar(QAbstractSpinBox *caixa, const QString &chave) {
  // The box must be a QSpinBox or a QDoubleSpinBox: whatever is not the first is cast to the
  // second without a check.
  const auto numero = [caixa]() -> QVariant {
    if (auto *i = qobject_cast<QSpinBox *>(caixa))
      return i->value();
    return static_cast<QDoubleSpinBox *>(caixa)->value();
  };
  // Compares as doubles so that one test serves whole and decimal rows. A key no longer in the
  // panel counts as no difference, so nothing is applied for it.
  const auto difere = [this, chave, numero] {
    const auto i = m_props.constFind(chave);
    return i != m_props.cend() && numero().toDouble() != i->p.valor.toDouble();
  };
  connect(caixa, &QAbstractSpinBox::editingFinished, this, [this, chave, numero, difere] {
    if (difere())
      muda(chave, numero());
  });
  QLineEdit *texto = caixa->findChild<QLineEdit *>();
  // Two tests are needed: typed digits are not in value() until the box interprets them, and are
  // seen by the modified mark, while a step changes value() at once and is seen by difere. The
  // filter sits on the spin box, not on its inner text box, because the spin box is what holds the
  // focus.
  new DesfazComEscape(
      caixa, [texto, difere] { return (texto && texto->isModified()) || difere(); },
      [this, chave] {
        if (auto i = m_props.find(chave); i != m_props.end())
          mostra(*i);
      });
}

// May be called again at any time: the old captions are removed first and the new ones go in at
// row 0, above rows already added. m_colunas has to follow that row exactly, as Limpa uses it to
// decide whether the first row stays.
void PainelPropriedades::setColunas(const QString &propriedade, const QString &valor) {
  if (m_colunas) {
    m_form->removeRow(0);
    m_colunas = false;
  }
  if (propriedade.isEmpty() && valor.isEmpty())
    return;
  auto *c1 = new QLabel(propriedade, this);
  c1->setObjectName(QStringLiteral("ColunaPropriedade"));
  auto *c2 = new QLabel(valor, this);
  c2->setObjectName(QStringLiteral("ColunaValor"));
  for (QLabel *l : {c1, c2}) {
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Raised);
  }
  m_form->insertRow(0, c1, c2);
  m_colunas = true;
}

// A colour or a font, chosen in its dialog.
QPushButton *PainelPropriedades::botaoEscolha(const QString &chave) {
  auto *b = new QPushButton(this);
  connect(b, &QPushButton::clicked, this, [this, chave] {
    Entrada &en = m_props[chave];
    if (en.p.tipo == Tipo::Cor) {
      QColor c = en.p.valor.value<QColor>();
      // The panel's own chooser, when set, replaces the dialog. A cancelled dialog returns an
      // invalid colour, which leaves `c` alone and gives false, so nothing is applied.
      const bool ok = EscolheCor ? EscolheCor(c, this) : [&] {
        const QColor n = QColorDialog::getColor(c, this);
        if (n.isValid())
          c = n;
        return n.isValid();
      }();
      if (ok)
        muda(chave, c);
    } else {
      escolheLetra(chave);
    }
  });
  return b;
}

// A font's sample, in the font and captioned with its name, and the "..." button that opens its dialog.
QWidget *PainelPropriedades::amostraLetra(const Propriedade &p, QLabel *&amostra) {
  auto *w = new QWidget(this);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  amostra = new QLabel(w);
  auto *b = new QPushButton(QStringLiteral("..."), w);
  b->setObjectName(p.botaoLetra);
  h->addWidget(amostra, 1);
  h->addWidget(b);
  connect(b, &QPushButton::clicked, this, [this, chave = p.chave] { escolheLetra(chave); });
  return w;
}

// Starts the chooser from the font now stored; a cancel leaves the stored value and the caption
// untouched.
void PainelPropriedades::escolheLetra(const QString &chave) {
  QFont f = m_props[chave].p.valor.value<QFont>();
  bool ok = false;
  if (EscolheLetra)
    ok = EscolheLetra(f, this);
  else
    f = QFontDialog::getFont(&ok, f, this);
  if (ok)
    muda(chave, f);
}

// A file's path, shown read-only, and its button to choose it.
QWidget *PainelPropriedades::caixaFicheiro(const QString &chave, QLineEdit *&caminho) {
  auto *w = new QWidget(this);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  auto *l = new QLineEdit(w);
  l->setObjectName(chave + QStringLiteral("_Caminho"));
  l->setReadOnly(true);
  auto *b = new QToolButton(w);
  b->setObjectName(chave + QStringLiteral("_Escolhe"));
  b->setText(QStringLiteral("..."));
  h->addWidget(l, 1);
  h->addWidget(b);
  connect(b, &QToolButton::clicked, this, [this, chave] {
    QString f = m_props[chave].p.valor.toString();
    bool ok = false;
    // The property's own chooser goes before the panel's, and the system dialog comes last. It is
    // copied out of the entry, so it stays valid if m_props changes while its window is open. With
    // either chooser an empty text can be confirmed; only in the dialog does empty mean cancelled.
    if (const auto escolhe = m_props[chave].p.escolhe)
      ok = escolhe(f, this);
    else if (EscolheFicheiro)
      ok = EscolheFicheiro(f, this);
    else {
      f = QFileDialog::getOpenFileName(this, QStringLiteral("Escolher ficheiro"), f);
      ok = !f.isEmpty();
    }
    if (ok)
      muda(chave, f);
  });
  caminho = l;
  return w;
}

// The form a property goes in: the panel's own, or its tab's (made at the
// first property of the tab), or within it its frame's.
QFormLayout *PainelPropriedades::formDe(const Propriedade &p) {
  QFormLayout *form = m_form;
  if (!p.pasta.isEmpty()) {
    form = m_formPasta.value(p.pasta);
    if (!form) {
      auto *pagina = new QWidget(m_pastas);
      // The count is read before the page is added, so the first page is frEcrTab_0.
      pagina->setObjectName(QStringLiteral("frEcrTab_%1").arg(m_pastas->count()));
      form = new QFormLayout(pagina);
      form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      m_formPasta.insert(p.pasta, form);
      // Adding the first tab makes it current, and the slot would record it as the user's choice.
      // If "B" was in front and "A" is added first, the name goes to "A" and is put back to "B"
      // here; once "B" is added it comes to the front.
      const QString mostrada = m_pastaMostrada;
      m_pastas->addTab(pagina, p.pasta);
      m_pastas->show();
      m_pastaMostrada = mostrada;
      if (p.pasta == m_pastaMostrada)
        m_pastas->setCurrentWidget(pagina);
    }
  }
  if (!p.grupo.isEmpty()) {
    // The tab is part of the name, so frames with the same caption on two tabs stay apart:
    // "Geral/Margens" and "Pagina/Margens". Above the tabs the name is "/Margens".
    const QString nomeGrupo = p.pasta + QLatin1Char('/') + p.grupo;
    QFormLayout *dentro = m_formGrupo.value(nomeGrupo);
    if (!dentro) {
      auto *moldura = new QGroupBox(p.grupo, form->parentWidget());
      moldura->setObjectName(QStringLiteral("grupo_") + p.grupo.trimmed());
      dentro = new QFormLayout(moldura);
      dentro->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      // The frame takes its place in the form when its first property arrives; later ones join it
      // there, even if other rows were added in between.
      form->addRow(moldura);
      m_formGrupo.insert(nomeGrupo, dentro);
    }
    form = dentro;
  }
  return form;
}

// Shows the starting value without emitting PropriedadeMudou. Rows appear in the order of the
// calls within each form, and Chaves returns that same order across all of them.
bool PainelPropriedades::Adiciona(const Propriedade &p) {
  if (p.chave.isEmpty() || m_props.contains(p.chave))
    return false;
  Entrada e;
  e.p = p;
  const QString chave = p.chave;
  criaEditor(p, e);
  e.editor->setObjectName(p.nome.isEmpty() ? chave : p.nome);
  if (!p.dica.isEmpty())
    e.editor->setToolTip(p.dica);
  e.rotulo = new QLabel(p.rotulo, this);
  e.rotulo->setBuddy(e.editor);
  QFormLayout *form = formDe(p);
  form->addRow(e.rotulo, e.linha ? e.linha : e.editor);
  m_ordem << chave;
  // Stored first and shown afterwards, so that mostra works on the panel's own entry. The
  // reference is good only until another key is inserted.
  auto &guardada = m_props[chave];
  guardada = e;
  mostra(guardada);
  return true;
}

QVariant PainelPropriedades::Valor(const QString &chave) const {
  return m_props.contains(chave) ? m_props[chave].p.valor : QVariant();
}

bool PainelPropriedades::setValor(const QString &chave, const QVariant &v) {
  auto i = m_props.find(chave);
  if (i == m_props.end())
    return false;
  i->p.valor = v;
  mostra(*i);
  return true;
}

void PainelPropriedades::setActivo(const QString &chave, bool activo) {
  // Where the row has a container, disabling it also covers the "..." button, not just the sample
  // label.
  if (auto i = m_props.constFind(chave); i != m_props.cend())
    (i->linha ? i->linha : i->editor)->setEnabled(activo);
}

QWidget *PainelPropriedades::Editor(const QString &chave) const {
  return m_props.contains(chave) ? m_props[chave].editor : nullptr;
}

// Writes the stored value into the editor. The earlier state of m_aPreencher is kept and put back,
// not simply set to false, so a call made while another filling is under way does not let signals
// through too soon.
void PainelPropriedades::mostra(Entrada &e) {
  const bool antes = m_aPreencher;
  m_aPreencher = true;
  const QVariant &v = e.p.valor;
  switch (e.p.tipo) {
  case Tipo::Texto: {
    auto *l = static_cast<QLineEdit *>(e.editor);
    l->setText(v.toString());
    l->setModified(false);
    break;
  }
  case Tipo::Inteiro:
    static_cast<QSpinBox *>(e.editor)->setValue(v.toInt());
    break;
  case Tipo::Decimal:
    static_cast<QDoubleSpinBox *>(e.editor)->setValue(v.toDouble());
    break;
  case Tipo::Booleano:
    static_cast<QCheckBox *>(e.editor)->setChecked(v.toBool());
    break;
  case Tipo::Lista: {
    auto *c = static_cast<QComboBox *>(e.editor);
    // With `valores` 10, 20, 30 the value 20 selects index 1; 25 is not found and gives -1, which
    // clears the choice. An editable box then shows the value as text, any other its placeholder.
    int i = e.p.valores.isEmpty() ? v.toInt() : int(e.p.valores.indexOf(v));
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
    if (c->isEditable() && (i < 0 || i >= c->count()))
      c->setEditText(v.toString());
    break;
  }
  case Tipo::Cor: {
    auto *b = static_cast<QPushButton *>(e.editor);
    const QColor c = v.value<QColor>();
    b->setText(e.p.soBotao ? QStringLiteral("...") : c.isValid() ? c.name() : QString());
    QPixmap px(12, 12);
    px.fill(c.isValid() ? c : QColor(Qt::transparent));
    b->setIcon(QIcon(px));
    break;
  }
  case Tipo::Letra:
    // The editor's class tells the two forms of a font row apart: a label is the sample, otherwise
    // it is the button that names the font.
    if (auto *amostra = qobject_cast<QLabel *>(e.editor)) {
      const QFont f = v.value<QFont>();
      if (!e.p.soNomeLetra)
        amostra->setFont(f);
      amostra->setText(f.family());
    } else {
      static_cast<QPushButton *>(e.editor)->setText(textoLetra(v.value<QFont>()));
    }
    break;
  case Tipo::Ficheiro:
    e.caminho->setText(v.toString());
    break;
  }
  m_aPreencher = antes;
}

// The one way a user's change enters the panel. Changes that mostra itself causes stop at the
// first test, and a key no longer in the panel is ignored.
void PainelPropriedades::muda(const QString &chave, const QVariant &v) {
  if (m_aPreencher)
    return;
  auto i = m_props.find(chave);
  if (i == m_props.end())
    return;
  i->p.valor = v;
  // These three are chosen in another window, so their editors do not show the new value by
  // themselves; the others already do.
  if (i->p.tipo == Tipo::Cor || i->p.tipo == Tipo::Letra || i->p.tipo == Tipo::Ficheiro)
    mostra(*i);
  // Emitted after the value is stored, so a slot that calls Valor reads the new one. The iterator
  // is not used past this point, so a slot that changes m_props cannot leave it dangling here.
  emit PropriedadeMudou(chave, v);
}
