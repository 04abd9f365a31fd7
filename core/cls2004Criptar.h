#pragma once
// Text cipher of the permission controls, listings, charts and mail
// passwords: the text travels between two copies of its nine-digit checksum,
// with swaps that depend on the key word. A failed decipher leaves an empty
// text. The shared machinery is in Cls2001Criptar.h (CriptarComum).
#include <QString>
#include <QtGlobal>

class cls2004Criptar {
public:
  // The checksum text read as a number (0 when it is empty).
  qint64 CodigoInterno() const;
  QString CodigoSeguranca() const;
  QString Cripta() const { return m_texto; }
  // The message of the current error number.
  QString MsgErro() const;
  qint16 NumErro() const { return m_erro; }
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
