#pragma once
// The viewer of a PDF: "Visualizar Documento PDF" (an archived document
// shown by its contents object, with the position and size its opener keeps
// from one showing to the next) and "Visualizar PDF" (any file). Two
// toolbars: redraw, print, zoom to the width, the page or 100 %, zoom in
// and out, first, previous, next and last page, close; and scrolling by
// the page's top, up, down, bottom, left and right.
#include <QDialog>

class QPdfDocument;
class QPdfView;
class QToolBar;

class frmVerDocPDF : public QDialog {
  Q_OBJECT
public:
  explicit frmVerDocPDF(QWidget *dono = nullptr, bool documento = true);

  QString MyFile;
  QString MyTitulo;
  bool EmailOFF = true;
  bool PDFPrintSetup = false;
  double PosLeft = 0, PosTop = 0, PosWidth = 0, PosHeight = 0;

  // Opens MyFile and places the window (the four positions, or centred on
  // its owner when they add up to 0).
  void Carregar();
  int Paginas() const;
  int PaginaActual() const;
  qreal Zoom() const;
  // A toolbar key as the user presses it.
  void Tecla(const QString &chave);
  // How the key PRINT prints the file; the print queue by default.
  static std::function<bool(const QString &ficheiro, bool configurar)> &Impressao();

protected:
  void done(int r) override;
  void resizeEvent(QResizeEvent *e) override;

private:
  void guardaPosicao();
  void vaiPara(int pagina);
  QPdfDocument *m_doc;
  QPdfView *m_vista;
  QToolBar *m_barra1, *m_barra2;
  bool m_documento;
};

// Shows the document viewer for the contents object (installed by this
// library at start: the engines open no window).
namespace VisualizadorPdf {
void Instala();
}
