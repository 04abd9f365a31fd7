#pragma once
// An e-mail message definition (subject and body) kept by code in the
// company-year table CfgMail: the templates of the messages the program sends.
#include "platform/sys/Relogio.h"
#include <QString>

class DbConnection;

class Cls08GetMail {
public:
  explicit Cls08GetMail(DbConnection *cn = nullptr) : cn_(cn) {}
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  QString Codigo() const { return codigo_; }
  void setCodigo(const QString &c) { codigo_ = c; }
  QString Subject() const { return subject_; }
  void setSubject(const QString &s) { subject_ = s; }
  QString Mensagem() const { return mensagem_; }
  void setMensagem(const QString &m) { mensagem_ = m; }
  bool html() const { return html_; }
  void setHtml(bool h) { html_ = h; }
  bool Erro() const { return erro_; }
  // Whether the last load found the code; a save leaves it as it was.
  bool Existe() const { return existe_; }
  void setExiste(bool e) { existe_ = e; }
  QString MsgErro() const { return msgErro_; }

  // True when the definition of that code exists (its subject and body then
  // loaded); false with MsgErro "Definição de email não existente." or, with
  // Erro(), the database's reason.
  bool CarregarDefinicoes(const QString &codigo);
  // Updates the definition of Codigo() or adds it; `utilizador` is written
  // as the last user to change it, on the server's day (the clock's when it
  // is not the program's own).
  bool GravarDefinicoes(const QString &utilizador, const Relogio &relogio);

private:
  DbConnection *cn_;
  QString codigo_, subject_, mensagem_, msgErro_;
  bool html_ = false, erro_ = false, existe_ = false;
};
