#pragma once
// The message dialog: one dialog for the eight kinds of question and notice,
// with an optional help topic and an optional countdown that answers by
// itself. Positions and sizes are kept in twips (15 to a pixel) as designed.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class frm2004Info : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Info(QWidget *parent = nullptr);

  QString Mensagem; // the message shown
  // 1 information, 2 warning, 3 question, 4 stop, 5 question answered No by default,
  // 6 stop question answered OK (the default) or Cancel, 7 question (Yes, No) under the
  // information sign, 8 question answered Yes, No or Cancel (no help button: the three
  // answers fill the row), 9 question answered OK (the default) or Cancel under the
  // exclamation sign, 10 the same under the information sign, 11 the same under the question sign
  int EcraTipo = 1;
  bool bContinua = false;  // the answer, read after the dialog closes: true for Yes (or OK)
  bool bCancelado = false; // kind 8: the answer was Cancel

  int helpID() const { return m_helpID; }
  void setHelpID(int id) { m_helpID = id; }
  qint16 TempoNao() const { return m_tempoNao; }
  void setTempoNao(qint16 segundos) { m_tempoNao = segundos; }
  qint16 TempoSim() const { return m_tempoSim; }
  void setTempoSim(qint16 segundos) { m_tempoSim = segundos; }

  // A caller's seconds brought into the range the countdowns hold.
  static qint16 segundos(int s);

  // Lays the dialog out from the members above before it is first shown.
  void setVisible(bool visible) override;

public slots:
  // One second of each countdown (driven by TimerNao and TimerSim).
  void TimerNao_Timer();
  void TimerSim_Timer();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool event(QEvent *event) override;

private:
  void Form_Load();
  void dimensionaMensagem();
  int contaLinhas(const QString &texto) const;
  void arranja();
  void focoInicial();
  void btHelp_Click();
  void btSim_Click();
  void BtNao_Click();

  QLabel *lblFundo;
  QLabel *LblMsg;
  QLabel *lblLinha;
  QLabel *RefL;
  QLabel *RefB;
  QLabel *Image1;
  QLabel *Imghelp;
  QFrame *frBt;
  QPushButton *btHelp;
  QPushButton *btSim;
  QPushButton *BtNao;
  QPushButton *btCancelar;
  QTimer *TimerNao;
  QTimer *TimerSim;

  int m_helpID = 0;
  qint16 m_tempoNao = 0;
  qint16 m_tempoSim = 0;
  qint16 m_restaNao = 0;
  qint16 m_restaSim = 0;
  QString m_baseNao;
  QString m_baseSim;
  bool m_teclaSim = false;
  bool m_teclaNao = false;
  bool m_teclaAjuda = false;
  bool m_carregado = false;
  // Message area in twips, as measured by dimensionaMensagem.
  int m_largura = 0;
  int m_altura = 0;
};
