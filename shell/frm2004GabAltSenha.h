#pragma once
// The logged-in user replaces his or her own password: the present password
// proves who is asking, the new one is typed twice and stored as a hash in
// the user's row (which also clears the mark of a password set by someone
// else). The user is found by id, so a code changed in the register since the
// log-in does not keep the user from changing the password. Nothing of the
// current user object changes.
#include <QDialog>
#include <memory>

class DbConnection;
class QLineEdit;
class QPushButton;

class frm2004GabAltSenha : public QDialog {
  Q_OBJECT
public:
  explicit frm2004GabAltSenha(QWidget *parent = nullptr);
  ~frm2004GabAltSenha() override;

  // True once the new password was stored.
  bool Alterada() const { return m_alterada; }

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *obj, QEvent *event) override;

private:
  void validar();

  std::unique_ptr<DbConnection> m_cn;
  bool m_carregado = false;
  bool m_alterada = false;
  QLineEdit *Texto_0;
  QLineEdit *Texto_1;
  QLineEdit *Texto_2;
  QPushButton *cmdOK;
  QPushButton *cmdCancel;
};
