#pragma once
// "Registo de Horas Extras": the overtime of one cost centre over a fortnight,
// one line per employee and two cells per day (the cost centre the day's
// overtime stands in, and its hours), saved in one transaction
// (HorasExtra::Registo). The main window's entry needs right 80; the window
// itself checks none, and records overtime on any day whatever its pay slip.
#include "HorasExtra.h"

#include <QHash>
#include <QVector>
#include <QWidget>
#include <memory>

class DbConnection;
class GrelhaLinhas;
class LayoutGrid;
struct ColunaLinha;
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
  // Enter in the start day.
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  QWidget *criaTopo();
  // The register's lines on the grid, as declared rows.
  void declaraLinhas();
  // The grid's columns, the days' captions from the start day.
  QVector<ColunaLinha> colunas(const QDate &inicio);
  void mudaColunas(const QDate &inicio);
  DbConnection *ligacao();
  void prepara();
  void defineModo(int modo);
  void carregaFuncionarios();
  void mostraLinhas();
  bool aceitaHoras(GrelhaLinhas &g, int linha, const QString &coluna, QVariant &valor, QString &erro);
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
  GrelhaLinhas *m_linhas = nullptr;
  HorasExtra::Registo m_registo;
  std::unique_ptr<DbConnection> m_cn;
  int m_modo = 0;
  bool m_preparado = false;
};
