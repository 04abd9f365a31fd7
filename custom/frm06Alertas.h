#pragma once
// "Alertas": the raised alerts of a check, one at a time, with their message,
// and the listing of an alert of the listing kind. Shown without waiting; it
// keeps the checker that raised them.
#include <QWidget>
#include <memory>

class Cls06Alertas;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QFrame;

class frm06Alertas : public QWidget {
  Q_OBJECT

public:
  frm06Alertas(std::shared_ptr<Cls06Alertas> alertas, QWidget *dono = nullptr);
  ~frm06Alertas() override;

  QComboBox *EcrList() const { return m_lista; }
  QPlainTextEdit *EcrTxt() const { return m_texto; }
  QPushButton *Botao(int i) const { return m_botoes[i]; }
  // Opens the chosen alert's listing through the listings' entry.
  void AbreListagem();

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void escolhe(int k);

  std::shared_ptr<Cls06Alertas> m_alertas;
  QFrame *m_base = nullptr;
  QComboBox *m_lista = nullptr;
  QPlainTextEdit *m_texto = nullptr;
  QPushButton *m_botoes[4] = {};
};
