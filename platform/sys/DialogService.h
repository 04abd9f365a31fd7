#pragma once
// Every question, notice, error report and help request of the program goes
// through the one current DialogService, so that engine code can ask and report
// without a screen. The program installs the standard one (StandardDialogs in
// platform/widgets: frm2004Info, frm2004Msg, modal) at start; tests install a
// scripted answerer, so that no test ever waits on a modal loop. With none
// installed, questions are answered No, notices and errors OK, and the text
// goes to the log.
#include <QString>

class QWidget;

// A question or notice: kinds 1 information, 2 warning, 3 question, 4 stop,
// 5 question answered No by default, 6 stop question answered OK (the
// default, true) or Cancel, 7 question (Yes, No) under the information sign,
// 8 question answered Yes, No or Cancel (true only for Yes), 9 question answered
// OK (the default, true) or Cancel under the exclamation sign, 10 the same under
// the information sign, 11 the same under the question sign.
struct MessageRequest {
  QString text;
  QString caption;
  int kind = 1;
  int helpId = 0;            // 1 or more shows the help button
  QWidget *owner = nullptr;  // none: the main window
  int secondsNo = -1;        // countdown on the No/OK button; below 1 means none
  int secondsYes = -1;       // countdown on the Yes button; below 1 means none
  bool *cancelled = nullptr; // kind 8: when given, set to whether the answer was Cancel
};

// An unexpected failure: the caller's message and the error being handled.
struct ErrorRequest {
  QString message;
  int mode = 0; // 1 offers "TERMINAR"
  int number = 0;
  QString description;
  QWidget *owner = nullptr; // not used: an error report always goes over the main window
  // When given, set false when the dialog was closed other than by its buttons
  // (Escape, the window's close box): such a report is not logged.
  bool *closedByButton = nullptr;
};

class DialogService {
public:
  virtual ~DialogService();

  // True only when the user answered Yes (or OK).
  virtual bool message(const MessageRequest &request) = 0;
  // True when the user left through "TERMINAR" (only offered in mode 1).
  virtual bool error(const ErrorRequest &request) = 0;
  // Opens the help page of a topic of a help file (see helpPage); returns at once.
  virtual void help(QWidget *window, int topic, const QString &helpFile) = 0;

  static DialogService &current();
  // Makes service the current one and returns the one it replaces; nullptr
  // goes back to answering without a screen. The caller keeps ownership.
  static DialogService *install(DialogService *service);

  // The application's current help file: the product's at start, the general
  // one while a shared tool window is active.
  static QString currentHelpFile();
  static void setCurrentHelpFile(const QString &helpFile);

  // A help file is a folder of HTML pages named <topic>.html. An absolute
  // path names the folder itself; a bare name is looked for under
  // resources/help beside the executable, then in the source tree
  // ($QV_SOURCE_DIR/resources/help). A ".chm" ending is dropped, so the
  // program's historic file names keep working. Empty when there is no page.
  static QString helpPage(const QString &helpFile, int topic);
};
