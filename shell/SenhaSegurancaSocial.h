#pragma once
// The Segurança Social Direta password of the companies card (frame frSenha):
// "Senha" (chkSenha) opens the two boxes EcrSenha_0 and EcrSenha_1, which
// turn red while their texts differ. A stored password is never put back on
// the card; a save with "Senha" ticked stores the typed one (empty: none),
// sealed under the installation key (Segredos).
#include "forms/CampoFicha.h"

#include <QObject>

class RecordWindow;

class SenhaSegurancaSocial : public QObject {
  Q_OBJECT
public:
  // Takes over the declared controls of the window's card: the tick and the two boxes.
  SenhaSegurancaSocial(RecordWindow &w, Controlo<QCheckBox> marca, Controlo<QLineEdit> senha0,
                       Controlo<QLineEdit> senha1);
  static SenhaSegurancaSocial *De(const RecordWindow &w);

  bool Marcada() const;
  bool Iguais() const;
  // Unticks "Senha" and empties both boxes.
  void Limpa();
  // The typed password sealed under the installation key; empty when none was typed.
  QString Selada() const;

private:
  void cores();

  RecordWindow &m_janela;
  QCheckBox *m_marca;
  QLineEdit *m_caixa[2];
};
