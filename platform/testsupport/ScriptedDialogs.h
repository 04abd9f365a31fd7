#pragma once
// The dialog service of the tests: answers every question, notice and error
// dialog from a queue the test fills, records what was shown, and fails the
// test on a dialog it did not expect (or on answers left unused). Creating one
// installs it; destroying it puts back the service it replaced.
//
//   ScriptedDialogs dialogs;
//   dialogs.answer(true, "Deseja gravar");   // next message: Yes, its text must hold "Deseja gravar"
//   dialogs.answerError(false);              // next error dialog: OK
//   ... run the code ...
//   EXPECT_EQ(dialogs.messages().size(), 1);
#include "platform/sys/DialogService.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>

class ScriptedDialogs : public DialogService {
public:
  struct Shown {
    enum What { Message, Error, Help };
    What what = Message;
    int kind = 0;    // message kind (1 to 9); error mode; 0 for help
    QString caption; // "Ocorrência/Anomalia" for errors
    QString text;    // message text or error message; help file for help
    int helpId = 0;  // message help topic; help topic
    int secondsNo = -1;
    int secondsYes = -1;
    int errorNumber = 0;
    QString errorDescription;
    bool answer = false;     // Yes, or "TERMINAR"
    QPointer<QWidget> owner; // the window the dialog was shown over (none: the active one)
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs &) = delete;
  ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

  // Answer to the next message dialog: true for Yes (or for a notice, just
  // acknowledged). textContains, when given, must occur in its text.
  ScriptedDialogs &answer(bool yes, const QString &textContains = QString());
  // Acknowledges the next notice (a message answered with its OK button).
  ScriptedDialogs &acknowledge(const QString &textContains = QString()) { return answer(false, textContains); }
  // Answers the next question of kind 8 with its Cancel button.
  ScriptedDialogs &answerCancel(const QString &textContains = QString());
  // Acknowledges the next notice, whose text must be exactly `text` (nothing
  // added before or after it); with a caption or a kind, those too.
  ScriptedDialogs &acknowledgeExactly(const QString &text, const QString &caption = QString(), int kind = 0);
  // Answer to the next error dialog: true for "TERMINAR", false for "OK".
  ScriptedDialogs &answerError(bool terminate, const QString &textContains = QString());
  // Closes the next error dialog with Escape (neither of its buttons).
  ScriptedDialogs &closeError(const QString &textContains = QString());

  const QList<Shown> &shown() const { return m_shown; }
  QList<Shown> messages() const { return only(Shown::Message); }
  QList<Shown> errors() const { return only(Shown::Error); }
  QList<Shown> helps() const { return only(Shown::Help); }
  int pending() const { return int(m_answers.size()); }
  void clear();

  bool message(const MessageRequest &request) override;
  bool error(const ErrorRequest &request) override;
  void help(QWidget *window, int topic, const QString &helpFile) override;

private:
  struct Answer {
    bool error = false;
    bool yes = false;
    QString contains;
    bool exact = false;
    QString caption;
    int kind = 0;
    bool cancel = false;
  };
  QList<Shown> only(Shown::What what) const;
  bool take(bool error, const QString &text, bool &yes, const QString &caption = QString(), int messageKind = 0,
            bool *cancel = nullptr);

  std::deque<Answer> m_answers;
  QList<Shown> m_shown;
  DialogService *m_previous = nullptr;
};

// Watches each notice and each error report as it is shown, then lets the
// scripted dialogs answer it.
class VeOsAvisos : public DialogService {
public:
  std::function<void(const MessageRequest &)> ve;
  std::function<void(const ErrorRequest &)> veErro;
  VeOsAvisos() : m_anterior(DialogService::install(this)) {}
  ~VeOsAvisos() override { DialogService::install(m_anterior); }
  bool message(const MessageRequest &r) override {
    if (ve)
      ve(r);
    return m_anterior->message(r);
  }
  bool error(const ErrorRequest &r) override {
    if (veErro)
      veErro(r);
    return m_anterior->error(r);
  }
  void help(QWidget *w, int topico, const QString &f) override { m_anterior->help(w, topico, f); }

private:
  DialogService *m_anterior;
};
