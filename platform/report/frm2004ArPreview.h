#pragma once
// "Pré-Visualização de Documentos": the window in which every report is shown,
// paged, zoomed, printed and exported. An opener creates one per report, hands
// it the report with RunReport and shows it without an owner; the window then
// lives until the user closes it.
#include "Report.h"
#include "ReportPreviewWidget.h"

#include <QMainWindow>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;

class frm2004ArPreview : public QMainWindow {
  Q_OBJECT
public:
  // What the export dialog receives, in the order the window sets it.
  struct ExportRequest {
    ReportPreviewWidget *Folhas = nullptr; // the viewer whose pages are exported
    bool Directo = false;
    QString MailAdress;
    QString NomeFicheiro;
    qint32 DocID = 0;
    qint16 DocPEmail = 0;
    qint16 DocTipo = 0;
    int PagActual = 1;
    QString TipoExport;
    QWidget *owner = nullptr;
  };
  using ExportHandler = std::function<void(const ExportRequest &)>;
  // The export dialog and the help are installed by the application; without
  // an export dialog the window asks for a file name and exports every page.
  static void setExportHandler(ExportHandler handler);
  static void setHelpHandler(std::function<void(QWidget *owner)> handler);
  // The program's own help file: the application's help file while a preview
  // is active, and the one its help opens when no handler is installed.
  static void setProgramHelpFile(const QString &helpFile);
  static QString currentProgramHelpFile();

  static constexpr int MinWidthTwips = 10200;
  static constexpr int MinHeightTwips = 6000;
  // A window of its own size (a listing's preview): its minimum, and the
  // size it opens at when not maximised, in twips.
  void setMinimoTwips(int largura, int altura);
  // Placed at the halves of what the main window's inner area leaves around
  // the window's least size, counted from the screen's corner, in place of
  // centred over that area (a window with no main window: over the screen).
  void setPosicaoPelaArea(bool v) { posicaoPelaArea_ = v; }

  explicit frm2004ArPreview(QWidget *parent = nullptr);
  ~frm2004ArPreview() override;

  // Data for the export dialog and the automatic e-mail.
  bool UsoMail() const { return usoMail_; }
  void setUsoMail(bool v) { usoMail_ = v; }
  QString MailAdress() const { return mailAdress_; }
  void setMailAdress(const QString &v) { mailAdress_ = v; }
  QString Ficheiro() const { return ficheiro_; }
  void setFicheiro(const QString &v) { ficheiro_ = v; }
  qint32 DocID() const { return docId_; }
  void setDocID(qint32 v) { docId_ = v; }
  qint16 DocTipo() const { return docTipo_; }
  void setDocTipo(qint16 v) { docTipo_ = v; }
  qint16 DocPEmail() const { return docPEmail_; }
  void setDocPEmail(qint16 v) { docPEmail_ = v; }
  // Kept for the callers that set them; the window does not act on them.
  bool WritePDF() const { return writePdf_; }
  void setWritePDF(bool v) { writePdf_ = v; }
  QString FilePDF() const { return filePdf_; }
  void setFilePDF(const QString &v) { filePdf_ = v; }

  // Hands the report to the viewer, which runs and pages it; the window is not shown.
  void RunReport(std::shared_ptr<Report> rpt);

  ReportPreviewWidget *arv() const { return arv_; }
  QComboBox *ListZoom() const { return listZoom_; }
  QLineEdit *NumPag() const { return numPag_; }
  QLineEdit *PagDe() const { return pagDe_; }
  QLineEdit *MaxPag() const { return maxPag_; }
  QToolBar *Toolbar1() const { return toolbar_; }
  QStatusBar *StBarView() const { return statusBar(); }

  // A listing's preview: the "ABOUT" button, before "HELP", opens its about box.
  void setSobre(std::function<void()> sobre);
  // The report page of a window of its own (a grid listing's viewer): the
  // page stops being a window, its "ESCONDE" button (after "EXPORT") and F12
  // go back to the window's other page, and its keys act on that window.
  // Escape then closes the window only when `escapeFecha` is set.
  void setPaginaDe(QWidget *janela, std::function<void()> esconde, bool escapeFecha);

  // Runs a toolbar button or an export menu item by its key.
  void toolbarClick(const QString &key);
  // A window that prepares its report first (a listing with its parameters)
  // puts its page in front of the viewer: the window then switches between
  // that page and the report's pages. Its owner answers the keys it takes
  // ("FILTRAR", "EMAIL", "SAIR", "F12") first.
  void setPaginaFiltro(QWidget *pagina);
  QWidget *paginaFiltro() const { return paginaFiltro_; }
  void mostraPagina(bool filtro);
  bool mostraFiltro() const;
  void setTratadorTecla(std::function<bool(const QString &key)> tratador) { tratador_ = std::move(tratador); }
  // Keys the window does not take (a window without the 200 % or help key): they pass on untouched.
  void setTeclasDeixadas(const QList<int> &teclas) { teclasDeixadas_ = teclas; }
  // Whether the status bar of key hints shows with the pages (it does by default).
  void setBarraEstado(bool mostra);
  // A window with its own exports (the designer's test window) answers the
  // export menu itself instead of the export window.
  void setExportaPropria(ExportHandler exporta) { exportaPropria_ = std::move(exporta); }
  // The width the status bar's key hints need, each whole.
  int larguraPistas() const;
  // A toolbar button by its key (the hidden ones included).
  QAction *botao(const QString &key) const;

signals:
  // The report handed over has its pages in the viewer.
  void relatorioCarregado();

public:
  // The zoom list's handling of its text.
  void applyZoomList();
  // The page box's handling of its text.
  void applyPageBox();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QWidget *pageNumberBox();
  QMenu *makeExportMenu();
  bool handleKey(QKeyEvent *event);
  void onLoaded();
  void callExport(const QString &format, bool direct);
  void showPageNumber();
  void setZoomListIndex(int index);
  void sizeAndPlace(bool centre);
  QSize twipsToPixels(int w, int h) const;

  ReportPreviewWidget *arv_;
  QToolBar *toolbar_;
  std::function<void()> sobre_;
  QComboBox *listZoom_;
  QLineEdit *numPag_;
  QLineEdit *pagDe_;
  QLineEdit *maxPag_;
  QHash<QString, QIcon> ImageList1;
  bool usoMail_ = false;
  QString mailAdress_;
  QString ficheiro_;
  qint32 docId_ = 0;
  qint16 docTipo_ = 0;
  qint16 docPEmail_ = 0;
  bool writePdf_ = false;
  QString filePdf_;
  bool placed_ = false;
  bool posicaoPelaArea_ = false;
  int minWidthTwips_ = MinWidthTwips, minHeightTwips_ = MinHeightTwips;
  QStackedWidget *paginas_ = nullptr;
  QWidget *paginaFiltro_ = nullptr;
  std::function<bool(const QString &key)> tratador_;
  ExportHandler exportaPropria_;
  std::function<void()> esconde_;
  bool escapeFecha_ = true;
  QList<int> teclasDeixadas_;
  bool barraEstado_ = true;
};
