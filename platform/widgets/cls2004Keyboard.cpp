#include "cls2004Keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QWidget>

namespace {
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_ESCAPE = 27;

struct Tecla {
  int vk;
  Qt::Key key;
  quint32 scan; // set-1 scan code
  const char *texto;
};

// The keys the program sends, and their neighbours.
constexpr Tecla kTeclas[] = {
    {VK_BACK, Qt::Key_Backspace, 0x0E, "\b"},
    {VK_TAB, Qt::Key_Tab, 0x0F, "\t"},
    {VK_RETURN, Qt::Key_Return, 0x1C, "\r"},
    {VK_SHIFT, Qt::Key_Shift, 0x2A, nullptr},
    {VK_CONTROL, Qt::Key_Control, 0x1D, nullptr},
    {VK_MENU, Qt::Key_Alt, 0x38, nullptr},
    {VK_ESCAPE, Qt::Key_Escape, 0x01, "\x1b"},
    {32, Qt::Key_Space, 0x39, " "},
    {33, Qt::Key_PageUp, 0x49, nullptr},
    {34, Qt::Key_PageDown, 0x51, nullptr},
    {35, Qt::Key_End, 0x4F, nullptr},
    {36, Qt::Key_Home, 0x47, nullptr},
    {37, Qt::Key_Left, 0x4B, nullptr},
    {38, Qt::Key_Up, 0x48, nullptr},
    {39, Qt::Key_Right, 0x4D, nullptr},
    {40, Qt::Key_Down, 0x50, nullptr},
    {45, Qt::Key_Insert, 0x52, nullptr},
    {46, Qt::Key_Delete, 0x53, nullptr},
};

// Keys of the navigation block; sent without the extended flag they are the
// keypad's own.
bool navegacao(Qt::Key k) {
  switch (k) {
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_End:
  case Qt::Key_Home:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
  case Qt::Key_Insert:
  case Qt::Key_Delete:
    return true;
  default:
    return false;
  }
}

const Tecla *procura(int vk) {
  for (const Tecla &t : kTeclas)
    if (t.vk == vk)
      return &t;
  return nullptr;
}

Qt::KeyboardModifier modificador(Qt::Key k) {
  switch (k) {
  case Qt::Key_Shift:
    return Qt::ShiftModifier;
  case Qt::Key_Control:
    return Qt::ControlModifier;
  case Qt::Key_Alt:
    return Qt::AltModifier;
  default:
    return Qt::NoModifier;
  }
}

// Delivers at the moment the event loop gets to it, to whoever has the focus then.
void entrega(QEvent::Type tipo, Qt::Key tecla, Qt::KeyboardModifiers mods, quint32 scan, int vk, quint32 nativos,
             const QString &texto) {
  QMetaObject::invokeMethod(
      qApp,
      [=] {
        QWidget *alvo = QApplication::focusWidget();
        if (!alvo)
          alvo = QApplication::activeWindow();
        if (!alvo)
          return;
        QKeyEvent ev(tipo, tecla, mods, scan, quint32(vk), nativos, texto);
        QApplication::sendEvent(alvo, &ev);
      },
      Qt::QueuedConnection);
}

class FiltroEnter : public QObject {
public:
  FiltroEnter(QWidget *janela, bool emTudo) : QObject(janela), m_janela(janela), m_emTudo(emTudo) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || !m_janela)
      return false;
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
      return false;
    if (!m_emTudo && (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
      return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w == m_janela || !m_janela->isAncestorOf(w))
      return false;
    for (QWidget *p = w; p && p != m_janela; p = p->parentWidget()) {
      // A field (or a grid round it) that takes Enter itself says so by its property "enterProprio".
      if (p->property("enterProprio").toBool())
        return false;
      if (!m_emTudo && (qobject_cast<QPlainTextEdit *>(p) || qobject_cast<QTextEdit *>(p) ||
                        qobject_cast<QAbstractItemView *>(p) || qobject_cast<QPushButton *>(p)))
        return false;
    }
    // Tab inside a date or number box moves between its own sections (day,
    // month, year), so Enter there would go round the same box: it leaves
    // for the next field of the window instead.
    for (QWidget *p = w; p && p != m_janela; p = p->parentWidget()) {
      if (auto *caixa = qobject_cast<QAbstractSpinBox *>(p)) {
        for (QWidget *n = caixa->nextInFocusChain(); n && n != caixa; n = n->nextInFocusChain()) {
          if (!caixa->isAncestorOf(n) && m_janela->isAncestorOf(n) && (n->focusPolicy() & Qt::TabFocus) &&
              n->isVisibleTo(m_janela) && n->isEnabled()) {
            n->setFocus(Qt::TabFocusReason);
            return true;
          }
        }
        return true;
      }
    }
    cls2004Keyboard::instancia().PressKeyVK(VK_TAB);
    return true;
  }

private:
  QPointer<QWidget> m_janela;
  bool m_emTudo = false;
};
} // namespace

cls2004Keyboard &cls2004Keyboard::instancia() {
  static cls2004Keyboard teclado;
  return teclado;
}

Qt::Key cls2004Keyboard::teclaQt(int vk) {
  if (const Tecla *t = procura(vk))
    return t->key;
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
    return Qt::Key(vk);
  if (vk >= 112 && vk <= 135)
    return Qt::Key(Qt::Key_F1 + (vk - 112));
  return Qt::Key_unknown;
}

void cls2004Keyboard::GetLockStatus(bool &bCapsLock, bool &bNumLock, bool &bScrollLock) {
  bCapsLock = false;
  bNumLock = false;
  bScrollLock = false;
}

bool cls2004Keyboard::IsLockStatus() {
  bool caps = false, num = false, scroll = false;
  GetLockStatus(caps, num, scroll);
  return caps;
}

void cls2004Keyboard::envia(bool premir, int vk, Qt::Key tecla, const QString &texto, bool extendida, bool teclado) {
  // Key events carry the modifier state from before them; Qt's key events
  // turn a modifier key's own bit over (on in its press, off in its release).
  Qt::KeyboardModifiers mods = m_premidas;
  const Qt::KeyboardModifier mod = modificador(tecla);
  if (premir)
    m_premidas |= mod;
  else
    m_premidas &= ~Qt::KeyboardModifiers(mod);
  if (teclado)
    mods |= Qt::KeypadModifier;
  const Tecla *t = procura(vk);
  const quint32 scan = t ? t->scan : 0;
  // With Ctrl or Alt down no text is typed.
  const QString textoFinal = (mods & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : texto;
  entrega(premir ? QEvent::KeyPress : QEvent::KeyRelease, tecla, mods, scan, vk, extendida ? kExtendida : 0,
          textoFinal);
}

void cls2004Keyboard::PressKeyVK(int KeyPress, bool bHold, bool bRelease, bool bCompatible) {
  const Qt::Key tecla = teclaQt(KeyPress);
  if (tecla == Qt::Key_unknown)
    return;
  const Tecla *t = procura(KeyPress);
  QString texto;
  if (t && t->texto)
    texto = QString::fromLatin1(t->texto);
  else if (KeyPress >= '0' && KeyPress <= '9')
    texto = QString(QChar(KeyPress));
  else if (KeyPress >= 'A' && KeyPress <= 'Z')
    texto = (m_premidas & Qt::ShiftModifier) ? QString(QChar(KeyPress)) : QString(QChar(KeyPress)).toLower();
  // Extended: the key types no character.
  const bool extendida = !bCompatible && texto.isEmpty();
  const bool teclado = !extendida && navegacao(tecla);
  if (!bRelease)
    envia(true, KeyPress, tecla, texto, extendida, teclado);
  if (!bHold)
    envia(false, KeyPress, tecla, texto, extendida, teclado);
}

void cls2004Keyboard::PressKey(const QString &sKey, bool bHold, bool bRelease) {
  if (sKey.isEmpty())
    return;
  const char32_t c = sKey.toUcs4().value(0);
  const QString texto = QString::fromUcs4(&c, 1);
  int vk = 0;
  Qt::Key tecla = Qt::Key_unknown;
  QString enviado = texto;
  bool shift = false;
  if (c == U'\n' || c == U'\r') {
    // The multi-line boxes break a line on Enter.
    vk = VK_RETURN;
    tecla = Qt::Key_Return;
    enviado = QStringLiteral("\r");
  } else if (c == U'\t') {
    vk = VK_TAB;
    tecla = Qt::Key_Tab;
  } else if (c == U'\b') {
    vk = VK_BACK;
    tecla = Qt::Key_Backspace;
  } else if (c == 27) {
    vk = VK_ESCAPE;
    tecla = Qt::Key_Escape;
  } else if (c < 32 || c == 127) {
    return; // no key types it
  } else {
    const QChar ch = c <= 0xFFFF ? QChar(char16_t(c)) : QChar();
    if (c >= 'a' && c <= 'z') {
      vk = int(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      vk = int(c);
      shift = true;
    } else if (c >= '0' && c <= '9') {
      vk = int(c);
    }
    // Qt names a Latin-1 key by its upper-case code.
    tecla = c <= 0xFF ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
    if (!shift && c <= 0xFFFF && ch.isUpper())
      shift = true;
  }

  if (!bRelease) {
    if (shift)
      envia(true, VK_SHIFT, Qt::Key_Shift, QString(), false, false);
    envia(true, vk, tecla, enviado, false, false);
  }
  if (!bHold) {
    envia(false, vk, tecla, enviado, false, false);
    if (shift)
      envia(false, VK_SHIFT, Qt::Key_Shift, QString(), false, false);
  }
}

void cls2004Keyboard::PressShiftkey(int KeyPress) {
  PressKeyVK(VK_SHIFT, true, false, false);
  PressKeyVK(KeyPress, false, false, false);
  PressKeyVK(VK_SHIFT, false, true, false);
}

void cls2004Keyboard::PressAltkey(int KeyPress) {
  PressKeyVK(VK_MENU, true, false, false);
  PressKeyVK(KeyPress, false, false, false);
  PressKeyVK(VK_MENU, false, true, false);
}

void cls2004Keyboard::PressAltTecla(const QString &sKey) {
  PressKeyVK(VK_MENU, true, false, false);
  PressString(sKey, true);
  PressKeyVK(VK_MENU, false, true, false);
}

void cls2004Keyboard::PressString(const QString &sString, bool bDoEvents) {
  for (char32_t c : sString.toUcs4()) {
    PressKey(QString::fromUcs4(&c, 1), false, false);
    QThread::msleep(20);
    if (bDoEvents)
      QCoreApplication::processEvents();
  }
}

void cls2004Keyboard::EnterComoTab(QWidget *janela, bool emTudo) {
  if (!janela)
    return;
  qApp->installEventFilter(new FiltroEnter(janela, emTudo));
}
