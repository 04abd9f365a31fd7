#pragma once
// "Mudar de Data": replaces the working date (Sessao::DataTrabalho) while the
// program runs. Any valid calendar date is accepted; nothing else changes.
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMudaData : public QDialog {
  Q_OBJECT
public:
  explicit frmMudaData(QWidget *parent = nullptr);

  // The date of a "dd-MM-yyyy" text, day and month overflow carried forward
  // (32-01-2026 is 1 February); an invalid date when the parts are not numbers.
  static QDate DataDoTexto(const QString &texto);

  QLineEdit *EcrDataLanc() const { return m_texto; }
  QDateEdit *EcrData() const { return m_data; }
  QPushButton *cmdOK() const { return m_ok; }
  QPushButton *cmdCancel() const { return m_cancelar; }

  // The text box's validation, as leaving it runs it: false keeps the focus there.
  bool ValidaTexto();

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;
  void showEvent(QShowEvent *evento) override;

private:
  void carrega();
  void confirmar();
  void dataEscolhida(const QDate &data);

  QLabel *m_mensagem;
  QLineEdit *m_texto;
  QDateEdit *m_data;
  QPushButton *m_ok;
  QPushButton *m_cancelar;
  bool m_aCopiar = false;
};
