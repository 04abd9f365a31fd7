#include "RecordWindowEntrada.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>

namespace EntradaEcra {

QColor Cor(quint32 v, const QPalette &p) {
  if ((v & 0xFF000000u) == 0x80000000u)
    switch (v & 0xFFu) {
    case 0x01: // the desktop
    case 0x04: // a menu's background
      return p.color(QPalette::Window);
    case 0x02: // the active window's caption
      return p.color(QPalette::Active, QPalette::Highlight);
    case 0x03:
      return p.color(QPalette::Inactive, QPalette::Highlight);
    case 0x05: // a window's background
      return p.color(QPalette::Base);
    case 0x07: // a menu's text
      return p.color(QPalette::WindowText);
    case 0x08: // a window's text
      return p.color(QPalette::Text);
    case 0x09: // the active caption's text
      return p.color(QPalette::Active, QPalette::HighlightedText);
    case 0x0F: // a button's face
      return p.color(QPalette::Button);
    case 0x12:
      return p.color(QPalette::ButtonText);
    case 0x13:
      return p.color(QPalette::Inactive, QPalette::HighlightedText);
    default:
      break;
    }
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int Casas(const CampoEcra &c, int semFormato) {
  const QString f = c.Formato.trimmed();
  if (f.isEmpty())
    return semFormato;
  const qsizetype ponto = f.indexOf(QLatin1Char('.'));
  return ponto < 0 ? 0 : int(f.size() - ponto - 1);
}

namespace {

void aplicaAlinhamento(const CampoEcra &c, QWidget *w) {
  const Qt::Alignment a = c.Alignment == 1 ? Qt::AlignRight : c.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  if (auto *e = qobject_cast<QLineEdit *>(w))
    e->setAlignment(a | Qt::AlignVCenter);
  else if (auto *n = qobject_cast<QAbstractSpinBox *>(w))
    n->setAlignment(a | Qt::AlignVCenter);
  else if (auto *l = qobject_cast<QLabel *>(w))
    l->setAlignment(a | Qt::AlignVCenter);
  // A check box stands before its caption (0) or after it (1); it takes no other value.
  else if (auto *b = qobject_cast<QCheckBox *>(w); b && (c.Alignment == 0 || c.Alignment == 1))
    b->setLayoutDirection(c.Alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void aplicaLetra(const CampoEcra &c, QWidget *w) {
  QFont f = w->font();
  if (!c.LetraName.trimmed().isEmpty())
    f.setFamily(c.LetraName.trimmed());
  if (c.LetraSize > 0)
    f.setPointSizeF(c.LetraSize);
  f.setBold(c.LetraBold);
  f.setItalic(c.LetraItalic);
  f.setUnderline(c.LetraUnderline);
  f.setStrikeOut(c.LetraStrikethru);
  w->setFont(f);
}

// The text colour on every role a control paints its text with; the
// background on the box a control is typed or chosen in and, for a label or a
// check box, on the control itself.
void aplicaCores(const CampoEcra &c, QWidget *w) {
  QPalette p = w->palette();
  const QPalette base = p;
  for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    p.setColor(r, Cor(c.Cor, base));
  const QColor fundo = Cor(c.CorFundo, base);
  p.setColor(QPalette::Base, fundo);
  if (qobject_cast<QComboBox *>(w))
    p.setColor(QPalette::Button, fundo);
  if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
    p.setColor(QPalette::Window, fundo);
    w->setAutoFillBackground(true);
  }
  w->setPalette(p);
}

// A text takes no more characters than the entry gives (0: no limit of its
// own); a number no more digits before its decimals.
void aplicaTamanho(const CampoEcra &c, QWidget *w) {
  if (c.MaxLength <= 0)
    return;
  const int maximo = c.MaxLength;
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    if (maximo < e->maxLength())
      e->setMaxLength(maximo);
  } else if (auto *n = qobject_cast<QDoubleSpinBox *>(w)) {
    const double limite = std::pow(10.0, std::min(maximo, 15)) - std::pow(10.0, -n->decimals());
    n->setRange(std::max(n->minimum(), -limite), std::min(n->maximum(), limite));
  } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t, maximo] {
      const QString texto = t->toPlainText();
      if (texto.size() <= maximo)
        return;
      QTextCursor cursor = t->textCursor();
      const int posicao = std::min(cursor.position(), maximo);
      t->setPlainText(texto.left(maximo));
      cursor = t->textCursor();
      cursor.setPosition(posicao);
      t->setTextCursor(cursor);
    });
  }
}

} // namespace

void Aplica(const CampoEcra &c, QWidget *w) {
  if (!w)
    return;
  aplicaAlinhamento(c, w);
  aplicaLetra(c, w);
  aplicaCores(c, w);
  if (!c.TabStop)
    w->setFocusPolicy(Qt::ClickFocus);
  // A number's format: its decimals (set where the control is made) and its thousands' grouping.
  if (auto *n = qobject_cast<QDoubleSpinBox *>(w))
    n->setGroupSeparatorShown(c.Formato.contains(QLatin1Char(',')));
  aplicaTamanho(c, w);
}

} // namespace EntradaEcra
