#pragma once
// "PROBLEMA GRAVE": the notice of a component found missing, with its message;
// "Abandonar" closes it and answers false. A ready window of the start check:
// the check itself stops with its own notice.
#include <QDialog>

class QLabel;
class QPushButton;

class frm07OcxMsg : public QDialog {
  Q_OBJECT
public:
  explicit frm07OcxMsg(QWidget *parent = nullptr);

  // Shows the message modally; the second argument changes nothing.
  void ShowMe(const QString &mensagem, bool ModoOFF = false);

  bool ok = false;
  QLabel *lblMsg = nullptr;
  QPushButton *cmdAbandonar = nullptr;
};
