#pragma once
// A message composed in the desktop's own mail client (through xdg-email),
// where the user sees it, may change it and sends it or gives it up. The
// caller fills the To, Cc and Bcc lists and the attachments, then calls
// EnviarDocumentoMail; it shows Mensagem after a false result unless
// UserCancel is set.
#include <QString>
#include <QStringList>

class Cls07Email {
public:
  Cls07Email() { Iniciar(); }

  // The program that hands the message to the mail client.
  static QString &Programa();

  int AdressCount(int Index) const;
  int FilesCount() const { return int(anexos_.size()); }
  int TipoMail() const { return tipoMail_; }
  void setTipoMail(int t) { tipoMail_ = t; }
  QString MapiProfile() const { return perfil_; }
  void setMapiProfile(const QString &p) { perfil_ = p; }
  QString MapiSenha() const { return senha_; }
  void setMapiSenha(const QString &s) { senha_ = s; }
  QString Mensagem() const { return mensagem_; }
  void setMensagem(const QString &m) { mensagem_ = m; }
  // Set by the address picker: the user confirmed the recipients.
  bool ok() const { return ok_; }
  void setOk(bool v) { ok_ = v; }
  // True when the last compose ended by the user's cancel, as the mail
  // program reports it (xdg-email reports none: the client takes the message
  // and the user sends it or gives it up there).
  bool UserCancel() const { return userCancel_; }

  // Kinds: 0 To, 1 Cc, 2 Bcc; any other kind stores nothing (and answers true).
  bool AddAdress(int Index, const QString &Adress);
  bool AddFileAttach(const QString &sFile);
  // Positions from 1; the empty text outside the list.
  QString GetAdress(int Index, int Item) const;
  QString GetFileAttach(int Item) const;
  // Empties the three address lists only.
  void LimpaEnderecos();
  // Empties the lists, Mensagem and the log-on texts; TipoMail and ok stay.
  void Iniciar();

  // The arguments handed to the mail program: To, Cc and Bcc in list order,
  // the subject, the body, AttachFile and AttachFile1, then every file of the
  // list; an empty address or file, and a blank AttachFile or AttachFile1, are left out.
  QStringList Argumentos(const QString &Assunto, const QString &Notas, const QString &AttachFile,
                         const QString &AttachFile1) const;
  // Opens the message in the mail client. iTab and DocID are not used.
  bool EnviarDocumentoMail(const QString &Assunto, const QString &Notas, const QString &AttachFile = QString(),
                           const QString &AttachFile1 = QString(), int iTab = -1, int DocID = -1);

private:
  QStringList listas_[3];
  QStringList anexos_;
  int tipoMail_ = 0;
  QString perfil_, senha_, mensagem_;
  bool ok_ = false, userCancel_ = false;
};
