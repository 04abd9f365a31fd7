#pragma once
// Another user takes over the workstation in the company and year in use,
// without going back to the log-in. The user is checked as the log-in checks
// it (code, password, level flags, active, permissions in the company, right
// to the working year); a refusal leaves the previous user, permissions and
// year rights exactly as they were. An accepted switch writes the previous
// user's log-off record and the new user's log-in record and has the main
// window adjust its menus to the new user.
//
// Every showing is a fresh load (the main window may keep one instance and
// show it again): the copies of user and year are taken when it shows.
#include <QDialog>
#include <memory>

class DbConnection;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

class frm2004GabSelUser : public QDialog {
  Q_OBJECT
public:
  explicit frm2004GabSelUser(QWidget *parent = nullptr);
  ~frm2004GabSelUser() override;

  // True once a switch was accepted in this showing.
  bool Aceite() const { return m_aceite; }
  // The refusal shown for every way of failing.
  static QString TextoRecusa();

  // Cancel: the user and the working year go back as they were.
  void reject() override;

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *obj, QEvent *event) override;

private:
  enum class Resultado { Aceite, Recusado, Falhou };
  void carregar();
  void confirmar();
  Resultado verifica();
  void recusa();
  void aceita();
  void repoe();

  std::unique_ptr<DbConnection> m_cn;
  QString m_codigoAnterior;
  int m_idAnterior = 0;
  bool m_aceite = false;
  bool m_carregado = false;

  QStackedLayout *m_frames;
  QFrame *Frame_0;
  QFrame *Frame_1;
  QLineEdit *Texto_0;
  QLineEdit *Texto_1;
  QPushButton *cmdOK;
  QPushButton *cmdCancel;
  QLabel *lblMsg;
  QPushButton *btOk;
};
