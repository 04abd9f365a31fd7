#pragma once
// "Pré-Visualizar Grelha de Dados": the print preview of one grid as it
// shows its rows, with a header of two title lines and the company's name, a
// footer with the issue date, the current printer's page and the user's
// margins. The options strip changes titles, issue date, grid lines, column
// titles on every page and fitting the columns to the page; closing the window
// gives the grid back the settings of its own look that the window changed.
//
// Of the grid's print settings the window writes the title (header part 1),
// the footer, the page and the margins. The grid keeps its print flags where
// the title's neighbour lies, so the company's name (header part 2) stays a
// setting of the preview and never overwrites them. Column titles on every
// page, fitting the columns and the subtitle are the grid's dynamic properties
// "RepeatHeaders", "FitColumns" and "Tag".
#include "platform/grid/LayoutGrid.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class ReportPreviewWidget;

class frm2004Preview : public QWidget {
  Q_OBJECT
public:
  // The measurement-unit code of twips.
  static constexpr int UnidadeTwips = 1;
  // Space kept above and below the page for the header and footer parts.
  static constexpr int EspacoCabecalho = 800;

  // The right part of the page footer that the windows' page event writes on
  // every page they print: "Pag. " page "/" pages.
  static QString RodapePaginas();
  // Loads the window over a grid: its settings are saved and the preview
  // drawn. rodapePagina is what the opener writes in the right part of every
  // page's footer (its page event); empty when it writes nothing there.
  explicit frm2004Preview(LayoutGrid *obj, QWidget *parent = nullptr, const QString &rodapePagina = QString());
  ~frm2004Preview() override;

  LayoutGrid *Obj() const { return obj_; }
  // Changes the grid of an open window; the preview waits for "Rever". A
  // window closed earlier loads again over the grid, as at its first opening.
  void setObj(LayoutGrid *obj);

  void AplicaImpressao();
  void AplicaOpcoes();
  void ActivaRever();

  ReportPreviewWidget *grPrev() const { return grPrev_; }
  // What the window last wrote that the grid does not keep.
  QString CabecalhoEmpresa() const { return empresa_; }
  int Unidades() const { return unidades_; }

protected:
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void carrega();
  void PrintPreview();
  void descarrega();

  QPointer<LayoutGrid> obj_;
  ReportPreviewWidget *grPrev_;
  QFrame *frForm;
  QLineEdit *TxtTitulo[2];
  QDateEdit *DTEmi;
  QCheckBox *GridLines;
  QCheckBox *RepeatHeaders;
  QCheckBox *FitPag;
  QPushButton *btRever;

  // Saved at load, given back at unload.
  int linhasGuardadas_ = -1;
  QString tagGuardada_;
  bool repeteGuardado_ = true;
  bool ajustaGuardado_ = false;
  QString cabecalhoGuardado_;
  bool descarregado_ = false;

  QString empresa_;
  QString rodapePagina_;
  int unidades_ = UnidadeTwips;
};
