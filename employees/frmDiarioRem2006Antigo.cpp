// The journal's older screen: its card keyed by the employee and the day
// typed, checked on leaving them; its own states, its moves through the
// employee's list, and the field rules only it has.
#include "frmDiarioRem2006Estado.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaEstados.h"
#include "payroll/ClsDefault.h"
#include "payroll/frmRegistoPeriodo.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/CaixaData.h"
#include "shell/ContextoSessao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace frmDiarioRem2006::janela {

namespace {

// ConfirmaHoras, on leaving the quantity: none makes the movement a whole
// day's; more than a working day's hours is asked about, and "No" makes it a
// whole day's too.
void confirmaHoras(RecordWindow &w, Estado &e) {
  const Money q = e.quantidade.quantia(w);
  if (q <= Money()) {
    e.unidade.poe(w, MovimentosDiario::Dia);
    return;
  }
  const Money h = CV2004RotinasBase::ValorDeTexto(ClsDefault::daSessao().HorasWorkDia());
  if (q <= h || CV2004RotinasBase::Mensagem(QStringLiteral("Nº DE HORAS DE FALTA SUPERIOR AO Nº HORAS DIA. CONFIRMA?"),
                                            titulo(), 3, 0, &w))
    return;
  e.quantidade.poeQuantia(w, h);
  e.unidade.poe(w, MovimentosDiario::Dia);
}

// The pay code left with the notes empty: the code's description in them.
void notasDoCodigo(RecordWindow &w, Estado &e) {
  if (!w.Ligacao() || e.codigo.id(w) <= 0 || !e.notas.valor(w).toString().trimmed().isEmpty())
    return;
  e.notas.poe(
      w, w.Ligacao()
             ->scalar(QStringLiteral("SELECT DescCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {e.codigo.id(w)})
             .toString()
             .trimmed());
}

// A field's own Enter (the key and its character dropped): `ctrl` with Ctrl alone, `outra` otherwise.
class EnterProprio : public QObject {
public:
  EnterProprio(QWidget *campo, std::function<void()> ctrl, std::function<void()> outra)
      : QObject(campo), m_ctrl(std::move(ctrl)), m_outra(std::move(outra)) {
    // The window's Enter (a Tab) leaves the field alone.
    campo->setProperty("enterProprio", true);
    campo->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride)
      return false;
    auto *k = static_cast<QKeyEvent *>(ev);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
      return false;
    if (ev->type() == QEvent::ShortcutOverride) {
      ev->accept();
      return false;
    }
    const auto mods = k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (const auto &passo = mods == Qt::ControlModifier ? m_ctrl : m_outra)
      passo();
    return true;
  }

private:
  std::function<void()> m_ctrl, m_outra;
};

// A Tab key pressed on the focused field.
void carregaTab() {
  if (QWidget *f = QApplication::focusWidget()) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(f, &tab);
  }
}

// Enter in the notes passes over the field after them (Ctrl+Enter: the first tab, on the pay code); on
// "Todo Dia" it goes to "&Gravar" (else "&Novo"), with Ctrl to the second tab while it shows; on
// "Nº Horas =" it goes on, with Ctrl nowhere.
void enterDosCampos(RecordWindow &w, Estado &e) {
  const auto pasta = [&w](int i, QWidget *foco) {
    QTabWidget *p = w.Pastas();
    if (!p || !p->isTabEnabled(i) || !p->isTabVisible(i))
      return;
    p->setCurrentIndex(i);
    if (foco)
      foco->setFocus(Qt::TabFocusReason);
  };
  if (QLineEdit *notas = e.notas.em(w))
    new EnterProprio(
        notas, [pasta, &w, &e] { pasta(0, e.codigo.em(w)); },
        [] {
          carregaTab();
          carregaTab();
        });
  if (auto *dia = w.findChild<QWidget *>(QStringLiteral("EcrOpt_0")))
    new EnterProprio(
        dia, [pasta, &w, &e] { pasta(1, e.ccusto.em(w)); },
        [&w] {
          QPushButton *destino = w.Botao(0)->isEnabled() ? w.Botao(0) : w.Botao(3);
          if (destino->isEnabled())
            destino->setFocus(Qt::TabFocusReason);
        });
  if (auto *horas = w.findChild<QWidget *>(QStringLiteral("EcrOpt_1")))
    new EnterProprio(
        horas, [] {}, [] { carregaTab(); });
}

// A field's own step when the clerk leaves it (not for a message or a list over the window).
class AoSair : public QObject {
public:
  AoSair(QWidget *campo, std::function<void()> passo) : QObject(campo), m_passo(std::move(passo)) {
    campo->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::FocusOut && frmFichaDia::FocoDoUtilizador(ev))
      m_passo();
    return false;
  }

private:
  std::function<void()> m_passo;
};

QLineEdit *caixaDia(RecordWindow &w) {
  return w.findChild<QLineEdit *>(QStringLiteral("EcrMaskData_0"));
}

// The day box's mask: its empty box reads "  -  -    ".
bool diaVazio(const QLineEdit *caixa) {
  return caixa->text().remove(QLatin1Char('-')).trimmed().isEmpty();
}

// The day box given the focus: the cursor on its first character.
class CursorNoInicio : public QObject {
public:
  explicit CursorNoInicio(QLineEdit *dia) : QObject(dia), m_dia(dia) { dia->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::FocusIn)
      QTimer::singleShot(0, m_dia, [d = m_dia] { d->setCursorPosition(0); });
    return false;
  }

private:
  QLineEdit *m_dia;
};

// The states of the older card, one row each (no state 2): "&Gravar",
// "&Anular", "&Eliminar", "&Novo", "&Fechar", "Calendário", "Período", the
// movement's fields with the employee's list, the tab strip, the employee and
// the day, the editing picture. 'C': a pay code chosen.
constexpr const char *EstadosAntigos[8] = {"00001C10000", "11001C0-101", nullptr,       "00111C11110",
                                           "01001C10010", "00001C011-1", "11001C01110", "000010000-1"};
constexpr const char *TextosAntigos[8] = {"Período Inválido", "Alterar Ficha",    nullptr, "Consulta Ficha",
                                          "Inserir Ficha",    "Modificar Código", nullptr, "Modificar Código"};

// ActivaChave and CorLista without a marking period: the employee picker, the
// day box and its picker with their labels in the button shadow on the button
// face, the period list on the button face; with one, as the desktop draws them.
void coresDoPeriodo(RecordWindow &w, Estado &e, bool semPeriodo) {
  const QPalette sistema = QApplication::palette();
  const auto pinta = [&](QWidget *c, std::initializer_list<QPalette::ColorRole> textos, bool fundo) {
    if (!c)
      return;
    QPalette p = c->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      if (fundo)
        p.setColor(g, QPalette::Base,
                   sistema.color(semPeriodo ? QPalette::Active : g, semPeriodo ? QPalette::Button : QPalette::Base));
      for (QPalette::ColorRole r : textos)
        p.setColor(g, r, sistema.color(semPeriodo ? QPalette::Active : g, semPeriodo ? QPalette::Dark : r));
    }
    c->setPalette(p);
  };
  QLineEdit *dia = caixaDia(w);
  for (QWidget *c : {static_cast<QWidget *>(e.pessoa.em(w)), static_cast<QWidget *>(dia),
                     w.findChild<QWidget *>(QStringLiteral("EcrData_0"))}) {
    pinta(c, {QPalette::Text, QPalette::ButtonText}, true);
    if (c)
      pinta(ConstrutorFicha::Legenda(c), {QPalette::WindowText}, false);
  }
  if (LayoutGrid *l = w.Grelha())
    pinta(l->tableView(), {}, true);
}

// MudaEstado: the card put into state n (its controls only when it changes), its text shown.
void mudaEstado(RecordWindow &w, Estado &e, int n) {
  if (n < 0 || n > 7 || !EstadosAntigos[n])
    return;
  if (n != e.estadoAntigo && (n == 0 || e.estadoAntigo == 0))
    coresDoPeriodo(w, e, n == 0);
  if (n != e.estadoAntigo) {
    using TabelaEstados::Interruptor;
    std::vector<Interruptor> s = frmRegistoPeriodo::BotoesFicha(w);
    for (QPushButton *b : {e.calendario, e.botaoPeriodo})
      s.push_back({nullptr, [b](bool on) {
                     if (b)
                       b->setEnabled(on);
                   }});
    s.push_back({nullptr, [&w, n](bool on) {
                   w.ActivaCamposFicha(on);
                   if (GrelhaDetalhe *g = w.Detalhe(0))
                     g->Grelha()->setEnabled(on);
                   // A stored movement shows its registration date, never typed over.
                   if (QWidget *r = w.findChild<QWidget *>(QStringLiteral("EcrData_1")); r && on && n == 3)
                     r->setEnabled(false);
                 }});
    s.push_back({nullptr, [&w, n](bool on) {
                   if (QTabWidget *p = w.Pastas()) {
                     p->setEnabled(on);
                     if (n == 4)
                       p->setCurrentIndex(0);
                   }
                 }});
    s.push_back({nullptr, [&w, &e](bool on) {
                   if (QWidget *p = e.pessoa.em(w))
                     p->setEnabled(on);
                   // The box lies inside the picker: opened after it, closed before it (so that the focus
                   // in the box moves on, as from any field closed).
                   QWidget *cal = w.findChild<QDateEdit *>(QStringLiteral("EcrData_0"));
                   QLineEdit *d = caixaDia(w);
                   QWidget *ordem[] = {on ? cal : d, on ? static_cast<QWidget *>(d) : cal};
                   for (QWidget *c : ordem)
                     if (c)
                       c->setEnabled(on);
                 }});
    s.push_back({nullptr, [&w](bool on) {
                   if (QWidget *i = w.findChild<QWidget *>(QStringLiteral("imgStatus")))
                     i->setVisible(on);
                 }});
    TabelaEstados::Aplica(EstadosAntigos[n], s, {{'C', e.codigo.id(w) > 0}});
  }
  // State 6 keeps the text of the state before it.
  w.DefineTextoOperacao(TextosAntigos[n] ? QString::fromUtf8(TextosAntigos[n]) : w.TextoOperacao());
  e.estadoAntigo = n;
}

// The older card's state for a mode of the frame: the period missing closes it all.
void estadoDoModo(RecordWindow &w, Estado &e, EstadoFicha::Modo m) {
  using M = EstadoFicha::Modo;
  if (e.periodo.Numero() < 1) {
    mudaEstado(w, e, 0);
    return;
  }
  switch (m) {
  case M::Alterada:
    mudaEstado(w, e, 1);
    break;
  case M::Consulta:
    e.chaveAlterada = false;
    mudaEstado(w, e, 3);
    break;
  case M::Insercao:
    e.chaveAlterada = false;
    mudaEstado(w, e, 4);
    break;
  case M::CodigoEscrito:
    mudaEstado(w, e, e.chaveDe == 0 ? 7 : 5);
    break;
  case M::NovoComCodigo:
    mudaEstado(w, e, 6);
    break;
  default:
    break;
  }
}

// PreparaNovo: an empty card for a new movement of the employee chosen, the day kept ("Inserir Ficha").
void preparaNovo(RecordWindow &w, Estado &e) {
  e.chaveAlterada = false;
  w.PrepararNovoRegisto(w.Codigo()->text().trimmed());
}

// ValidaChave: the employee or the day left after a change. A valid key
// shows its movement or opens a new one on it, the pay code focused; a day
// outside the marking period is told; an incomplete day is emptied. Otherwise
// the card is emptied for a new movement and the focus stays, except for an
// employee just chosen, whose day is typed next.
bool validaChave(RecordWindow &w, Estado &e, int origem) {
  if (!e.chaveAlterada)
    return true;
  QLineEdit *caixa = caixaDia(w);
  const QString t = caixa ? caixa->displayText().trimmed() : QString(); // the blanks of the mask in place
  const bool funcionario = e.pessoa.id(w) > 0;
  bool dia = false;
  if (t.size() == 10) {
    const QDate d = MovimentosDiario::DataDoTexto(t);
    dia = d.isValid() && d >= e.periodo.DataInicial() && d <= e.periodo.DataFinal();
    poeDiaDaSemana(w, e);
    if (d.isValid() && !dia) {
      CV2004RotinasBase::Mensagem(MovimentosDiario::TextoForaDaMarcacao(), titulo(), 1, 0, &w);
      caixa->setFocus();
    }
  } else {
    poeDia(w, e, QString());
  }
  if (funcionario && dia) {
    releChave(w, e, true);
    if (QWidget *codigo = e.codigo.em(w))
      QTimer::singleShot(0, codigo, [codigo] { codigo->setFocus(); });
    return true;
  }
  preparaNovo(w, e);
  return origem == 0 && funcionario && caixa && diaVazio(caixa);
}

// The employee and the day are checked when the clerk leaves them; Escape
// there drops a changed key (the day box keeps every key to itself).
class ChaveAntiga : public QObject {
public:
  ChaveAntiga(RecordWindow &w, Estado &e, int origem) : QObject(&w), m_w(w), m_e(e), m_origem(origem) {}
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Escape) {
      if (m_origem == 1)
        return true;
      if (!m_e.chaveAlterada)
        return false;
      releChave(m_w, m_e, false);
      return true;
    }
    if (ev->type() != QEvent::FocusOut || m_e.aValidar || !m_w.FichaVisivel() || !frmFichaDia::FocoDoUtilizador(ev))
      return false;
    m_e.aValidar = true;
    const bool sai = validaChave(m_w, m_e, m_origem);
    m_e.aValidar = false;
    if (!sai)
      if (auto *c = qobject_cast<QWidget *>(o))
        QTimer::singleShot(0, c, [c] { c->setFocus(); });
    return false;
  }

private:
  RecordWindow &m_w;
  Estado &m_e;
  int m_origem;
};

// The day's calendar: a date picker under the day box, showing its border
// and its button while the key is open. Given the focus it takes the
// box's day (a day of ten characters, its month and day carried over their
// range; else the working date); a change of its date while the card follows
// its changes marks the key changed; its calendar closed after such a change
// writes the date into the box, and the focus goes back to the box in every
// case; Escape empties the box; leaving it checks the key as the box does.
class CalendarioDia : public QObject {
public:
  CalendarioDia(RecordWindow &w, Estado &e, QLineEdit *dia, QDateEdit *cal)
      : QObject(cal), m_w(w), m_e(e), m_dia(dia), m_cal(cal) {
    cal->installEventFilter(this);
    cal->calendarWidget()->window()->installEventFilter(this);
    connect(cal, &QDateEdit::dateChanged, this, [this] {
      m_escolhida = m_w.SeguirAlteracoes();
      if (m_escolhida)
        marcaChaveAlterada(m_w, m_e, 1);
    });
  }
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (o == m_cal && ev->type() == QEvent::FocusIn) {
      m_cal->setDate(diaDaCaixa());
    } else if (o == m_cal && (ev->type() == QEvent::KeyPress || ev->type() == QEvent::ShortcutOverride) &&
               static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Escape) {
      // The picker's own Escape, before any of the window's keys: the day
      // emptied, a change of the key while the card follows its changes.
      ev->accept();
      if (!diaVazio(m_dia) || ev->type() == QEvent::ShortcutOverride) {
        poeDia(m_w, m_e, QString());
        if (m_w.SeguirAlteracoes())
          marcaChaveAlterada(m_w, m_e, 1);
      }
      // Into the box, which checks the day when it is left.
      const bool validava = m_e.aValidar;
      m_e.aValidar = true;
      m_dia->setFocus(Qt::OtherFocusReason);
      m_e.aValidar = validava;
      return true;
    } else if (o != m_cal && ev->type() == QEvent::Hide) {
      if (m_escolhida)
        m_dia->setText(m_cal->date().toString(QStringLiteral("dd-MM-yyyy")));
      m_escolhida = false;
      QTimer::singleShot(0, m_dia, [d = m_dia] { d->setFocus(Qt::OtherFocusReason); });
    }
    return false;
  }

private:
  QDate diaDaCaixa() const {
    const QString t = m_dia->displayText().trimmed();
    if (t.size() == 10) {
      // Each part read as a number, its blanks left out.
      const auto n = [&t](int de, int quantos) { return QString(t.mid(de, quantos)).remove(QLatin1Char(' ')).toInt(); };
      const QDate d = QDate(n(6, 4), 1, 1).addMonths(n(3, 2) - 1).addDays(n(0, 2) - 1);
      if (d.isValid() && d >= m_cal->minimumDate() && d <= m_cal->maximumDate())
        return d;
    }
    return ContextoSessao::Registo().dataTrabalho;
  }

  RecordWindow &m_w;
  Estado &m_e;
  QLineEdit *m_dia;
  QDateEdit *m_cal;
  bool m_escolhida = false;
};

// ActivaCodigoData: the day box lies inside its picker. Open, it leaves the
// picker's border and drop-down button showing (40 and 30 twips in from its
// left and top, 325 and 60 twips narrower and lower, at 15 twips to the
// pixel), with no border and a regular font; closed, it covers the whole
// picker, which then shows nothing of its own, with its border and a bold
// font. The picker, closed, is disabled with the box.
class DiaAbertoFechado : public QObject {
public:
  DiaAbertoFechado(QLineEdit *dia, QDateEdit *cal) : QObject(cal), m_dia(dia), m_cal(cal) {
    cal->installEventFilter(this);
    aplica();
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    switch (ev->type()) {
    case QEvent::EnabledChange:
      aplica();
      break;
    case QEvent::Resize:
      poe();
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      // The keys the box leaves go on past the picker, which would take them for its own date. (The box keeps
      // Escape; one the picker gets is its own, though it moved the focus into the box on the way.)
      if (QApplication::focusWidget() == m_dia &&
          (ev->type() == QEvent::ShortcutOverride || static_cast<QKeyEvent *>(ev)->key() != Qt::Key_Escape)) {
        ev->ignore();
        return true;
      }
      break;
    case QEvent::Wheel:
      if (m_dia->underMouse()) {
        ev->ignore();
        return true;
      }
      break;
    default:
      break;
    }
    return false;
  }

private:
  void aplica() {
    const bool aberto = m_cal->isEnabled();
    m_dia->setFrame(!aberto);
    QFont f = m_dia->font();
    f.setBold(!aberto);
    m_dia->setFont(f);
    poe();
  }
  void poe() {
    const QRect r = m_cal->rect();
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    QRect aberto(r.left() + px(40), r.top() + px(30), r.width() - px(325), r.height() - px(60));
    // This style's button may be wider than the older one's: the box stops short of it.
    QStyleOptionComboBox o;
    o.initFrom(m_cal);
    o.editable = true;
    o.subControls = QStyle::SC_All;
    const QRect botao = m_cal->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, m_cal);
    if (botao.isValid() && aberto.right() >= botao.left())
      aberto.setRight(botao.left() - 1);
    m_dia->setGeometry(m_cal->isEnabled() ? aberto : r);
    m_dia->raise();
  }
  QLineEdit *m_dia;
  QDateEdit *m_cal;
};

// CoresCampos: a closed field of the movement in the button face with its
// text in the button shadow, its label's text too; open, as the desktop draws it.
class CoresDoCampo : public QObject {
public:
  explicit CoresDoCampo(QWidget *c) : QObject(c), m_c(c), m_legenda(ConstrutorFicha::Legenda(c)) {
    QPalette p = c->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Button));
    for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, QPalette::Dark));
    c->setPalette(p);
    c->installEventFilter(this);
    aplica();
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::EnabledChange)
      aplica();
    return false;
  }

private:
  void aplica() {
    if (!m_legenda)
      return;
    QPalette p = m_legenda->palette();
    p.setColor(QPalette::WindowText, QApplication::palette().color(
                                         QPalette::Active, m_c->isEnabled() ? QPalette::ButtonText : QPalette::Dark));
    m_legenda->setPalette(p);
  }
  QWidget *m_c;
  QLabel *m_legenda;
};

// The layout that holds `w`, looked for from `l` down.
QLayout *layoutCom(QLayout *l, QWidget *w) {
  if (!l)
    return nullptr;
  if (l->indexOf(w) >= 0)
    return l;
  for (int i = 0; i < l->count(); ++i)
    if (QLayout *f = layoutCom(l->itemAt(i)->layout(), w))
      return f;
  return nullptr;
}

// The picker in the day box's place on the card, the box laid inside it.
void poeCalendario(RecordWindow &w, Estado &e, QLineEdit *dia) {
  QWidget *pai = dia->parentWidget();
  QLayout *l = pai ? layoutCom(pai->layout(), dia) : nullptr;
  if (!l)
    return;
  auto *cal = new CaixaData(*Sessao::atual().relogio, pai);
  cal->setObjectName(QStringLiteral("EcrData_0"));
  // Room for the box's day beside the picker's own border and button.
  const int folga = qRound(325 / 15.0) + 2;
  cal->setMinimumWidth(dia->sizeHint().width() + folga);
  if (dia->maximumWidth() < QWIDGETSIZE_MAX)
    cal->setMaximumWidth(dia->maximumWidth() + folga);
  cal->setSizePolicy(dia->sizePolicy().horizontalPolicy(), cal->sizePolicy().verticalPolicy());
  const int i = l->indexOf(dia);
  if (auto *grelha = qobject_cast<QGridLayout *>(l)) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    grelha->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
    grelha->removeWidget(dia);
    grelha->addWidget(cal, linha, coluna, linhas, colunas);
  } else if (auto *caixa = qobject_cast<QBoxLayout *>(l)) {
    const int esticar = caixa->stretch(i);
    caixa->removeWidget(dia);
    caixa->insertWidget(i, cal, esticar);
  }
  // The box keeps its place in the tab order, the picker after it.
  QWidget *antes = dia->previousInFocusChain();
  dia->setParent(cal);
  dia->show();
  if (antes && antes != dia)
    QWidget::setTabOrder(antes, dia);
  // While the box or its picker has the focus the window's keys leave them alone.
  for (QWidget *c : {static_cast<QWidget *>(dia), static_cast<QWidget *>(cal)})
    c->setProperty("teclasProprias", true);
  QWidget::setTabOrder(dia, cal);
  cal->installEventFilter(new ChaveAntiga(w, e, 1));
  new CalendarioDia(w, e, dia, cal);
  // Installed last, so that it sees the picker's events first.
  new DiaAbertoFechado(dia, cal);
}

} // namespace

// A whole-day movement not sent to the slip carries both meal-allowance marks, which cancel out.
void acertaSubRefeicao(RecordWindow &w, Estado &e) {
  if (!e.antigo || e.unidade.valor(w).toInt() != MovimentosDiario::Dia)
    return;
  e.retira.poe(w, 1);
  e.adiciona.poe(w, 1);
}

void poeDia(RecordWindow &w, Estado &e, const QString &texto) {
  if (QLineEdit *d = caixaDia(w)) {
    const QSignalBlocker b(d);
    d->setText(texto);
  }
  e.diaTexto = texto;
  poeDiaDaSemana(w, e);
}

// MarcaChaveAlterada: the first change of the employee (0) or the day (1)
// closes what hangs on the key until it is checked; another employee empties the day.
void marcaChaveAlterada(RecordWindow &w, Estado &e, int n) {
  if (e.antigo && e.estadoAntigo > 0 && !e.chaveAlterada) {
    e.chaveAlterada = true;
    e.chaveDe = n;
    w.DefineModo(EstadoFicha::Modo::CodigoEscrito);
    mudaEstado(w, e, n == 0 ? 7 : 5);
  }
  if (n == 0)
    poeDia(w, e, QString());
  else if (QLineEdit *d = caixaDia(w))
    e.diaTexto = d->displayText();
}

// The card's employee and day: their stored movement shown (the first of
// them), else a new one on them, or with a new key state 6.
void releChave(RecordWindow &w, Estado &e, bool chaveNova) {
  QLineEdit *d = caixaDia(w);
  const qint64 id =
      e.primeiroDoDia(w, e.pessoa.id(w), MovimentosDiario::DataDoTexto(d ? d->text().trimmed() : QString()));
  e.chaveAlterada = false;
  if (id > 0 && mostraMovimento(w, int(id)))
    return;
  preparaNovo(w, e);
  if (chaveNova)
    w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
}

// The older card's moves: the employee's list moves first; with changes
// pending the clerk is asked, and on Cancel the card keeps them while the list
// stays on its new row; otherwise the row's movement is shown, the first tab,
// the picker focused.
void moveAntigo(RecordWindow &w, Estado &e, int posicao) {
  GrelhaDetalhe *g = w.Detalhe(0);
  LayoutGrid *l = g ? g->Grelha() : nullptr;
  if (!l || l->rowCount() == 0)
    return;
  const bool seguia = e.detalhesActivos;
  e.detalhesActivos = false;
  moveLista(*l, posicao);
  e.detalhesActivos = seguia;
  if ((w.DadosAlterados() || e.chaveAlterada) &&
      !CV2004RotinasBase::Mensagem(RecordWindow::TextoAlteracaoF12(), titulo(), CV2004RotinasBase::PerguntaOkCancelar,
                                   0, &w))
    return;
  const int id = l->currentRow() >= 0 ? l->value(l->currentRow(), QStringLiteral("IdMov")).toInt() : 0;
  if (id <= 0 || !mostraMovimento(w, id))
    return;
  if (QTabWidget *p = w.Pastas())
    p->setCurrentIndex(0);
  e.pessoa.em(w)->setFocus(Qt::OtherFocusReason);
}

// The older screen's card: the employee picker over the code box (which holds
// his number), the day typed, the second tab hidden, "Calendário" (hidden)
// and "Período" beside the frame's buttons.
void preparaChaveAntiga(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  w.Codigo()->setObjectName(QStringLiteral("EcrNumPessoa"));
  for (QWidget *c : {static_cast<QWidget *>(w.Codigo()), static_cast<QWidget *>(w.RotuloCodigo())})
    c->hide();
  for (const char *so : {"EcrRecibo", "EcrAberto", "EcrActivo"})
    if (QWidget *c = w.findChild<QWidget *>(QString::fromLatin1(so)))
      c->hide();
  e->pessoa.em(w)->installEventFilter(new ChaveAntiga(w, *e, 0));
  Estado *estado = e.get();
  new AoSair(e->quantidade.em(w), [&w, estado] { confirmaHoras(w, *estado); });
  new AoSair(e->codigo.em(w), [&w, estado] { notasDoCodigo(w, *estado); });
  if (QLineEdit *d = caixaDia(w)) {
    d->setInputMask(QStringLiteral("99-99-9999; "));
    new CursorNoInicio(d);
    d->installEventFilter(new ChaveAntiga(w, *e, 1));
    // Enter checks the key there: a valid one goes on to the tab strip when the pay code is open, else one field on.
    const auto enterDia = [&w, estado] {
      estado->aValidar = true;
      const bool sai = validaChave(w, *estado, 1);
      estado->aValidar = false;
      if (!sai)
        return;
      QWidget *codigo = estado->codigo.em(w);
      QTabWidget *pastas = w.Pastas();
      if (codigo && codigo->isEnabled() && pastas)
        QTimer::singleShot(0, pastas, [pastas] { pastas->tabBar()->setFocus(Qt::TabFocusReason); });
      else
        carregaTab();
    };
    new EnterProprio(d, enterDia, enterDia);
    poeCalendario(w, *e, d);
  }
  for (const char *campo :
       {"EcrTxt_0", "EcrCombo_0", "EcrCombo_1", "EcrCombo_2", "EcrValor_0", "EcrValor_1", "EcrData_1", "GridEX1"})
    if (auto *c = w.findChild<QWidget *>(QString::fromLatin1(campo)))
      new CoresDoCampo(c);
  enterDosCampos(w, *e);
  if (QTabWidget *p = w.Pastas(); p && p->count() > 1) {
    p->setTabText(0, QStringLiteral("Dados Remuneração"));
    p->setTabVisible(1, false);
  }
  QBoxLayout *linha = frmFichaDia::LinhaBotoes(w);
  e->botaoPeriodo = frmFichaDia::BotaoNaLinha(w, linha, QStringLiteral("botao_7"), QStringLiteral("Período"));
  e->calendario = frmFichaDia::BotaoNaLinha(w, linha, QStringLiteral("botao_6"), QStringLiteral("Calendário"));
  e->calendario->hide();
  // F11 on the card, outside the employee's list: into the list, when it has rows and is open. In the
  // list, with rows: back to the employee, asking first when a field or the key changed (both: nothing).
  auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), w.Ficha(), nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  QObject::connect(f11, &QShortcut::activated, &w, [&w, estado] {
    GrelhaDetalhe *g = w.Detalhe(0);
    QTreeView *v = g ? g->Grelha()->tableView() : nullptr;
    if (!w.FichaVisivel() || !v || g->Grelha()->rowCount() == 0)
      return;
    if (!v->hasFocus()) {
      if (g->Grelha()->isEnabled())
        v->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    const bool dados = w.DadosAlterados(), chave = estado->chaveAlterada;
    if ((dados && chave) ||
        ((dados || chave) && !CV2004RotinasBase::Mensagem(RecordWindow::TextoAlteracaoF12(), titulo(),
                                                          CV2004RotinasBase::PerguntaOkCancelar, 0, &w)))
      return;
    if (QWidget *p = estado->pessoa.em(w))
      p->setFocus(Qt::ShortcutFocusReason);
  });
}

// The older card's mode: a movement that cannot change is shown, never
// opened for change; the clerk is told once per employee why.
void modoAntigo(RecordWindow &w, Estado &e, EstadoFicha::Modo m) {
  int idPessoa = 0;
  bool comRecibo = false;
  const bool podeMudar = editavel(w, e, idPessoa, &comRecibo);
  poeEstadoFicha(w, e, comRecibo);
  // The older screen keys its card by employee and day, its states its own.
  estadoDoModo(w, e, m);
  if (m == EstadoFicha::Modo::Insercao || m == EstadoFicha::Modo::NovoComCodigo)
    horaDoHorario(w, e);
  if (m != EstadoFicha::Modo::Consulta && m != EstadoFicha::Modo::NovoComCodigo)
    return;
  if (podeMudar)
    return;
  w.ActivaCamposFicha(false);
  if (idPessoa > 0 && idPessoa != e.avisado && e.periodo.Activo() && !e.periodo.Encerrado()) {
    e.avisado = idPessoa;
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar movimentos."),
                                QStringLiteral("Registo Movimentos"), 1, 0, &w);
  }
}

// The older card's state sets its keys again over the frame's.
void botoesAntigos(RecordWindow &w, Estado &e) {
  const int n = e.estadoAntigo;
  e.estadoAntigo = -1;
  if (w.FichaVisivel())
    mudaEstado(w, e, n);
}

// The older screen: the day typed as "dd-MM-yyyy", a whole day's unit "Todo Dia".
void ecraAntigo(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  // Escape's rules run a second time on what the first left: a changed key read again, the focus goes on to
  // "&Fechar", or to "&Gravar" ("&Anular") when the card then holds a new movement.
  c.comp.escapeDuasVezes = true;
  for (CampoFicha &k : c.ficha.campos) {
    if (k.coluna == QLatin1String("DataMov")) {
      // Part of the card's key: the card's states open and close it, its changes are checked on leaving it.
      k.segueModo = k.vigiado = false;
      k.tipo = CampoFicha::Tipo::Texto;
      k.nome = QStringLiteral("EcrMaskData_0");
      k.largura = 10;
    } else if (k.coluna == QLatin1String("Registo")) {
      // The registration date the card shows is written by the screen's own step (dadosFicha below).
      k.soLeitura = true;
    } else if (k.coluna == QLatin1String("HoraMov")) {
      // The card cleared keeps the start hour it showed.
      k.mantemNoNovo = true;
    } else if (k.coluna == QLatin1String("TpUniMov")) {
      k.itens = QStringList{QStringLiteral("Todo Dia"), QStringLiteral("Nº Horas =")};
    }
  }
  // A new movement's registration date is the working date; a stored one keeps its own.
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    if (auto *r = w.findChild<QDateEdit *>(QStringLiteral("EcrData_1")))
      r->setDate(ContextoSessao::Registo().dataTrabalho);
  };
  c.dadosFicha += [](RecordWindow &w, RegistoDados &r) {
    if (auto *d = w.findChild<QDateEdit *>(QStringLiteral("EcrData_1")))
      r.extra.insert(QStringLiteral("Registo"), d->date());
  };
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &r) {
    e->chaveAlterada = false;
    e->mostraPessoa(w, r.value(QStringLiteral("IdPessoa")).toLongLong());
    poeDia(w, *e, dataDe(r.value(QStringLiteral("DataMov"))).toString(QStringLiteral("dd-MM-yyyy")));
  };
}

} // namespace frmDiarioRem2006::janela
