#pragma once
// "Registo de Horas Extras": the overtime of one cost centre over a fortnight,
// one line per employee and two cells per day (the cost centre the day's
// overtime stands in, and its hours), saved in one transaction
// (HorasExtra::Registo). The main window's entry needs right 80; saving checks
// it again, and refuses days whose pay slip is processed or closed.
#include "HorasExtra.h"

#include <QHash>
#include <QWidget>
#include <memory>

class DbConnection;
class LayoutGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QToolBar;
class QDateEdit;
class QPushButton;

class frmRHextras : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmRHextras";
  static constexpr int Direito = 80;
  explicit frmRHextras(QWidget *parent = nullptr);
  ~frmRHextras() override;
  static void Regista();

  DbConnection *AdoCn = nullptr;

  // 0 selection, 1 search result, 2 changed.
  int Modo() const { return m_modo; }
  const HorasExtra::Registo &Registo() const { return m_registo; }
  LayoutGrid *Grelha() const { return GridEX1; }
  // The grid column key of a day's hours (dia 1 to 14).
  static QString ChaveHoras(int dia);

  bool Pesquisar();
  bool Acrescentar();
  bool Gravar();
  // Back to choosing (mode 0); with changes, only when the user ignores them.
  bool Anular();
  // The toolbar's key (PROCURAR, ANULAR, GRAVAR, SAIR).
  QAction *Tecla(const QString &chave) const;
  static QString textoIgnora(); // "Ignora as alterações efectuadas?"

  void setVisible(bool visivel) override;

protected:
  void closeEvent(QCloseEvent *e) override;
  // The grid's line keys (Insert, Shift+Insert, Delete) and Enter in the start day.
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  enum class ComandoLinha { Acrescenta, Insere, Remove };
  // A line command on the grid's current line; the grid is shown again on the same cell.
  void comandoLinha(ComandoLinha c);
  DbConnection *ligacao();
  void prepara();
  void defineModo(int modo);
  void carregaFuncionarios();
  void mostraLinhas();
  bool aceitaHoras(int linha, int coluna, const QVariant &valor);
  void aviso(const QString &texto, int tipo = 1);

  QComboBox *EcrCCusto;
  QDateEdit *EcrDataIni;
  QComboBox *ComboFunc;
  QPushButton *OKButton, *btAdd, *btSave, *btCancelar, *btExit;
  QCheckBox *ChkActivo;
  QWidget *frFunc;
  QToolBar *TBar;
  QHash<QString, QAction *> m_teclas;
  LayoutGrid *GridEX1;
  HorasExtra::Registo m_registo;
  std::unique_ptr<DbConnection> m_cn;
  int m_modo = 0;
  int m_passoVertical = 0; // Up (-1) or Down (+1) pressed in the hours editor
  bool m_preparado = false;
};
