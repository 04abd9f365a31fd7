#pragma once
// The access lock of a listing's editors: the listing's password (checked
// against its stored hash) or, where the editor allows it, the installation's
// master password, with three attempts for the opening; and the password
// change, the new text typed twice. The editor that holds it shows it in
// place of its own page and hears how it ended.
#include <QFrame>
#include <functional>

class cls2004ListaProp;
class QLabel;
class QLineEdit;

class frm2004ListaBloqueio : public QFrame {
  Q_OBJECT
public:
  frm2004ListaBloqueio(cls2004ListaProp *lista, bool aceitaMestra, QWidget *parent = nullptr);

  // The master password of listing SQL (an installation setting; empty: none).
  static QString SenhaMestra();
  static const QString ChaveSenhaMestra;

  // Entry mode (the password asked for) or change mode (the new one typed twice).
  void Mostra(bool alteracao);
  bool EmAlteracao() const;
  int nTentativas = 0;
  QString titulo;

  // The right password (entry) or the end of a change: back to the editor.
  std::function<void()> aberto;
  // "Abandonar" at the entry, or a confirmation after three failures: the editor closes.
  std::function<void()> desistiu;
  // An editor whose record keeps its password elsewhere (a chart's): the
  // check of a typed password, which alone then opens the lock, and the
  // password changed; unset, the listing's.
  std::function<bool(const QString &)> confere;
  std::function<void(const QString &)> altera;

  void Confirmar();
  void Abandonar();

protected:
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  cls2004ListaProp *m_lista;
  bool m_aceitaMestra;
  QLineEdit *m_txtSenha = nullptr, *m_txtConf = nullptr;
  QLabel *m_lblConf = nullptr;
};
