#pragma once
// Text cipher that carries its key word inside the ciphertext: deciphering
// under another key word is told apart (error 3), and the check code depends
// on the key word as well as on the text. Used for the connection-string
// passwords that the newer cipher does not read, the texts of print-model
// elements and confirmation codes. The shared machinery is in
// Cls2001Criptar.h (CriptarComum).
#include <QString>
#include <QtGlobal>

class cls0000Criptar {
public:
  QString CodigoSeguranca() const;
  QString Cripta() const { return m_texto; }
  // The message of the current error number.
  QString MsgErro() const;
  qint16 NumErro() const { return m_erro; }
  // The check code in capital letters and digits.
  QString Seguranca() const;
  QString texto() const { return m_texto; }
  bool Valido() const { return m_erro == 0; }
  void DoDescrypta(const QString &texto, const QString &chave);
  void DoEncrypta(const QString &texto, const QString &chave);

private:
  QString m_chave;
  QString m_texto;
  qint16 m_erro = 3;
  QString m_controlo;
};
