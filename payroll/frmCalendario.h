#pragma once
// The company calendar window (frmCalendario, "Calendário da Empresa"): the
// days the company does not work, listed in a grid whose kind, designation
// and short code are changed in place once "Modificar valores na Grelha" is
// ticked; the month calendar where days are marked and unmarked by a click;
// and the national holidays of the processing year written after a question.
// A day of an inactive or closed period, or of a period with processed slips,
// is refused with a message naming it; a national holiday is changed or
// removed only after a question naming it.
#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>

class DbConnection;
class GrelhaDetalhe;
class LayoutGrid;
class QAction;
class QComboBox;
class QCalendarWidget;
class QCheckBox;
class QPushButton;
class QToolBar;

class frmCalendario : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmCalendario";
  // The listing of holidays and stoppage days, from the side bar.
  static constexpr int NumListagemFeriados = 20215;

  explicit frmCalendario(QWidget *parent = nullptr);
  ~frmCalendario() override;
  static void Regista();

  LayoutGrid *Grelha() const { return GridDados; }
  QCheckBox *Edicao() const { return chkEdit; }
  QPushButton *Botao(int i) const { return botao[i]; }
  DbConnection *Ligacao() const { return m_cn.get(); }
  QAction *Tecla(const QString &chave) const;
  GrelhaDetalhe *Lista() const { return m_lista; }

  // Reads the calendar; with aplicaVista the saved view's arrangement, else
  // the grid keeps the one on screen.
  // ficaNaLinha: the reload after a row written keeps the row.
  void CarregaCalendario(bool aplicaVista = false, bool ficaNaLinha = false);
  void AbreCalendario();
  void GeraFeriadosNacionais();

protected:
  // Enter in the grid starts editing the current cell; in the designation's
  // editor Enter takes the text, Escape drops it, and the Up and Down arrows
  // take it and go on editing the designation of the row above or below.
  bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
  bool teclaEditor(QWidget *editor, int tecla);
  void gravaLinha(int linha);
  void defineEdicao();
  void constroiBarra();
  void tecla(const QString &chave);
  QString sqlCalendario() const;

  std::unique_ptr<DbConnection> m_cn;
  bool m_carregado = false;
  QString m_ajuda;
  GrelhaDetalhe *m_lista = nullptr;
  LayoutGrid *GridDados;
  QToolBar *TBar = nullptr;
  // The toolbar's keys by name, as constroiBarra makes them.
  QHash<QString, QAction *> m_teclas;
  QComboBox *cbViews;
  QCheckBox *chkEdit;
  QPushButton *botao[3] = {};
};
