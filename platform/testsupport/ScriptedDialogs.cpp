#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs() {
  m_previous = DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
  DialogService::install(m_previous);
  for (const Answer &a : m_answers)
    ADD_FAILURE() << "Resposta preparada e não usada: " << (a.error ? "erro" : "mensagem") << " \""
                  << a.contains.toStdString() << "\"";
}

ScriptedDialogs &ScriptedDialogs::answer(bool yes, const QString &textContains) {
  m_answers.push_back({false, yes, textContains, false, QString(), 0});
  return *this;
}

ScriptedDialogs &ScriptedDialogs::answerCancel(const QString &textContains) {
  Answer a{false, false, textContains, false, QString(), 0};
  a.cancel = true;
  m_answers.push_back(a);
  return *this;
}

ScriptedDialogs &ScriptedDialogs::acknowledgeExactly(const QString &text, const QString &caption, int kind) {
  m_answers.push_back({false, false, text, true, caption, kind});
  return *this;
}

ScriptedDialogs &ScriptedDialogs::answerError(bool terminate, const QString &textContains) {
  m_answers.push_back({true, terminate, textContains, false, QString(), 0});
  return *this;
}

ScriptedDialogs &ScriptedDialogs::closeError(const QString &textContains) {
  m_answers.push_back({true, false, textContains, false, QString(), 0, true});
  return *this;
}

void ScriptedDialogs::clear() {
  m_answers.clear();
  m_shown.clear();
}

QList<ScriptedDialogs::Shown> ScriptedDialogs::only(Shown::What what) const {
  QList<Shown> r;
  for (const Shown &s : m_shown)
    if (s.what == what)
      r << s;
  return r;
}

bool ScriptedDialogs::take(bool error, const QString &text, bool &yes, const QString &caption, int messageKind,
                           bool *cancel) {
  const char *kind = error ? "erro" : "mensagem";
  yes = false;
  if (m_answers.empty()) {
    ADD_FAILURE() << "Diálogo inesperado (" << kind << "): " << text.toStdString();
    return false;
  }
  const Answer a = m_answers.front();
  m_answers.pop_front();
  if (a.error != error) {
    ADD_FAILURE() << "Esperava-se um diálogo de " << (a.error ? "erro" : "mensagem") << " e apareceu um de " << kind
                  << ": " << text.toStdString();
    return false;
  }
  if (a.exact && (text != a.contains || (!a.caption.isEmpty() && caption != a.caption) ||
                  (a.kind != 0 && messageKind != a.kind))) {
    ADD_FAILURE() << "Esperava-se a mensagem \"" << a.contains.toStdString() << "\""
                  << (a.caption.isEmpty() ? std::string() : " (" + a.caption.toStdString() + ")")
                  << (a.kind != 0 ? " de tipo " + std::to_string(a.kind) : std::string()) << " e apareceu \""
                  << text.toStdString() << "\" (" << caption.toStdString() << ") de tipo " << messageKind;
    return false;
  }
  if (!a.exact && !a.contains.isEmpty() && !text.contains(a.contains)) {
    ADD_FAILURE() << "O diálogo (" << kind << ") não contém \"" << a.contains.toStdString()
                  << "\": " << text.toStdString();
    return false;
  }
  if (a.cancel && !error && messageKind != 8) {
    ADD_FAILURE() << "Esperava-se uma pergunta com Cancelar e apareceu uma de tipo " << messageKind << ": "
                  << text.toStdString();
    return false;
  }
  yes = a.yes;
  if (cancel)
    *cancel = a.cancel;
  return true;
}

bool ScriptedDialogs::message(const MessageRequest &request) {
  Shown s;
  s.what = Shown::Message;
  s.kind = request.kind;
  s.caption = request.caption;
  s.text = request.text;
  s.helpId = request.helpId;
  s.secondsNo = request.secondsNo;
  s.secondsYes = request.secondsYes;
  s.owner = request.owner;
  bool yes = false;
  bool cancel = false;
  take(false, request.text, yes, request.caption, request.kind, &cancel);
  if (request.cancelled)
    *request.cancelled = cancel;
  s.answer = yes;
  m_shown << s;
  return yes;
}

bool ScriptedDialogs::error(const ErrorRequest &request) {
  Shown s;
  s.what = Shown::Error;
  s.kind = request.mode;
  s.caption = QStringLiteral("Ocorrência/Anomalia");
  s.text = request.message;
  s.errorNumber = request.number;
  s.errorDescription = request.description;
  bool terminate = false;
  bool closed = false;
  take(true, request.message, terminate, QString(), 0, &closed);
  if (request.closedByButton)
    *request.closedByButton = !closed;
  s.answer = terminate;
  m_shown << s;
  // Like the real dialog: "TERMINAR" is only offered in mode 1.
  return request.mode == 1 && terminate;
}

void ScriptedDialogs::help(QWidget *, int topic, const QString &helpFile) {
  Shown s;
  s.what = Shown::Help;
  s.text = helpFile;
  s.helpId = topic;
  m_shown << s;
}
