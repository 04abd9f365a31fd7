#pragma once
// The dialog service of the running program: the real modal dialogs and the
// help pages opened in the desktop's browser.
#include "platform/sys/DialogService.h"

class QUrl;

class StandardDialogs : public DialogService {
public:
  bool message(const MessageRequest &request) override;
  bool error(const ErrorRequest &request) override;
  void help(QWidget *window, int topic, const QString &helpFile) override;

  // The program's main window, set when it is built; the owner of every
  // dialog given none and of every error report.
  static void setMainWindow(QWidget *janela);
  static QWidget *mainWindow();
  // The window a dialog is shown over: the given owner's window, else the
  // main window, else the active window.
  static QWidget *ownerOf(QWidget *owner);

protected:
  // Hands a page to the desktop; false when nothing could show it.
  virtual bool openPage(const QUrl &page);
};
