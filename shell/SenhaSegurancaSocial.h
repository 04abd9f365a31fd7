#pragma once
// The Segurança Social Direta password of the companies card (frame frSenha):
// "Senha" (chkSenha) opens the two boxes EcrSenha_0 and EcrSenha_1, which
// turn red while their texts differ. A stored password is never put back on
// the card; a save with "Senha" ticked stores the typed one (empty: none),
// ciphered under the company's Segurança Social number.
#include <QObject>

class RecordWindow;

class SenhaSegurancaSocial : public QObject {
  Q_OBJECT
public:
  // Takes over the declared controls of the window's card.
  explicit SenhaSegurancaSocial(RecordWindow &w);
  static SenhaSegurancaSocial *De(const RecordWindow &w);

  bool Marcada() const;
  bool Iguais() const;
  // Unticks "Senha" and empties both boxes.
  void Limpa();
  // The typed password ciphered under the number (blanks removed); empty when none was typed.
  QString Cifrada(QString numeroSS) const;

private:
  void cores();

  RecordWindow &m_janela;
};
