#pragma once
// The working year and its database on one page: the company, the year's
// state, currency and format, the company's folders, the database engine and
// the database's files, newest backup and backup age. The backup check of
// the main window shows it with a message above the facts, as a notice
// (TipoUso 1) or as a question (TipoUso 2) whose answer is Continua.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frm2004GabInfoAno : public QDialog {
  Q_OBJECT
  Q_PROPERTY(int TipoUso READ TipoUso WRITE setTipoUso)
  Q_PROPERTY(QString PerguntaUso READ PerguntaUso WRITE setPerguntaUso)
  Q_PROPERTY(bool Continua READ Continua)
public:
  static constexpr const char *Classe = "frm2004GabInfoAno";

  explicit frm2004GabInfoAno(QWidget *parent = nullptr);
  // The window with its facts read; nullptr (the failure shown) when the
  // year's database cannot be reached.
  static frm2004GabInfoAno *Cria(QWidget *parent);

  // 0 facts only, 1 notice with PerguntaUso, 2 question with PerguntaUso; set before showing.
  int TipoUso() const { return m_TipoUso; }
  void setTipoUso(int v) { m_TipoUso = v; }
  QString PerguntaUso() const { return m_PerguntaUso; }
  void setPerguntaUso(const QString &v) { m_PerguntaUso = v; }
  // True only when the user answered "&Sim".
  bool Continua() const { return m_Continua; }

  // Reads the facts of the working year's database (the main database in
  // configuration mode) into the window. False with the reason in erro when
  // its connection does not open.
  bool Carregar(QString &erro);

protected:
  void showEvent(QShowEvent *evento) override;
  void keyPressEvent(QKeyEvent *evento) override;
  bool eventFilter(QObject *objeto, QEvent *evento) override;
  void reject() override;

private:
  void dispoe();
  bool tecla(int chave);
  void sim();

  int m_TipoUso = 0;
  QString m_PerguntaUso;
  bool m_Continua = false;
  bool m_mostrada = false; // shown before: read the facts again
  bool m_podeSim = false, m_podeNao = false, m_podeFechar = false;

  QLabel *lEmp[4] = {};
  QLabel *imgEstado, *lEstado, *ImgMoeda, *lMoeda, *lFormato, *lblFile, *lblImagem;
  QLabel *lSQL[4] = {};
  QLabel *lbInfo[6] = {};
  QFrame *lblFundoMsg;
  QLabel *lblMsg;
  QPushButton *btSim, *btNao;
};
