#pragma once
// Sends keystrokes as if the user had typed them: record windows turn Enter
// into Tab with it, grid editors send arrows and F2, multi-line boxes get
// typed line breaks. Keys are the virtual-key codes the program has always
// used (9 Tab, 13 Enter, 36 Home, 37-40 arrows, 112-123 F1-F12, 16 Shift,
// 17 Ctrl, 18 Alt...). A keystroke is delivered, after the current handler
// returns, to the widget that has the focus at that moment.
#include <QString>
#include <Qt>

class QWidget;

class cls2004Keyboard {
public:
  // The one instance of the program, created on first use.
  static cls2004Keyboard &instancia();

  // The platform gives no lock-key state here: all report off.
  void GetLockStatus(bool &bCapsLock, bool &bNumLock, bool &bScrollLock);
  bool IsLockStatus();

  void PressAltkey(int KeyPress);
  void PressAltTecla(const QString &sKey);
  // Types the first character of sKey; a line feed is typed as the key that
  // breaks a line in a multi-line box.
  void PressKey(const QString &sKey, bool bHold = false, bool bRelease = false);
  // Presses and/or releases one virtual key: bHold leaves it down, bRelease
  // only releases it. Keys that type no character go out flagged extended
  // (the navigation block, not the keypad) unless bCompatible.
  void PressKeyVK(int KeyPress, bool bHold = false, bool bRelease = false, bool bCompatible = false);
  void PressShiftkey(int KeyPress);
  // Types the text one character at a time, 20 ms apart; with bDoEvents the
  // keystrokes are delivered as they are typed.
  void PressString(const QString &sString, bool bDoEvents = false);

  // Enter in a record window moves to the next field: every Enter that reaches
  // a control of janela (other than a multi-line box, a list or a push button,
  // which keep their own Enter, and other than an Enter with Shift, Ctrl or
  // Alt held) is swallowed and a Tab is sent instead. With emTudo the window
  // sees every Enter first: in any of its controls, buttons, lists and boxes
  // of several lines included, and whatever Shift, Ctrl or Alt, the focus
  // moves on. A control whose property "enterProprio" is set (on it or on a
  // widget round it) keeps its Enter.
  static void EnterComoTab(QWidget *janela, bool emTudo = false);

  // Native flag of an extended key, as the key events of the platform carry it.
  static constexpr quint32 kExtendida = 0x01000000;
  // The Qt key of a virtual-key code (Qt::Key_unknown when there is none).
  static Qt::Key teclaQt(int vk);

private:
  cls2004Keyboard() = default;
  void envia(bool premir, int vk, Qt::Key tecla, const QString &texto, bool extendida, bool teclado);
  Qt::KeyboardModifiers m_premidas; // modifier keys sent down and not yet released
};
