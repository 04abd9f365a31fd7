#pragma once
// The viewer of a PDF: "Visualizar Documento PDF" (an archived document
// shown by its contents object, with the position and size its opener keeps
// from one showing to the next, an e-mail panel that sends the file shown,
// and a signature mark) and "Visualizar PDF" (any file). Two toolbars:
// redraw, print, turn by 90 degrees, zoom to the width, the page or 100 %,
// zoom in and out, first, previous, next and last page, close; and scrolling
// by the page's top, up, down, bottom, left and right. A turned page is shown
// as an image of the page drawn turned (the PDF view cannot turn it).
#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <functional>

class DbConnection;
class QFrame;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class VistaPagina;

class frmVerDocPDF : public QDialog {
  Q_OBJECT
public:
  explicit frmVerDocPDF(QWidget *dono = nullptr, bool documento = true);

  QString MyFile;
  QString MyTitulo;
  bool EmailOFF = true;
  bool PDFPrintSetup = false;
  double PosLeft = 0, PosTop = 0, PosWidth = 0, PosHeight = 0;
  // The e-mail panel's first addresses, the document the direct send records,
  // the personalised texts asked for, and the company connection of both.
  QString MsgTO, MsgCC, MsgBCC;
  int MsgTab = 0;
  int MsgIdDoc = 0;
  bool MsgPersonalizada = false;
  DbConnection *AdoCn = nullptr;
  bool Signed = false;
  // The configuration's direct sending; off, "Email directo" stays disabled.
  bool EmailDirectSMTP = false;

  // Opens MyFile and places the window (the four positions, or centred on
  // its owner when they add up to 0).
  void Carregar();
  int Paginas() const;
  int PaginaActual() const;
  qreal Zoom() const;
  // A toolbar key as the user presses it.
  void Tecla(const QString &chave);
  // How the key PRINT prints the file; the print queue by default, after the
  // printer set-up when `configurar`.
  static std::function<bool(const QString &ficheiro, bool configurar)> &Impressao();
  // The printer set-up before a print: false when the user left it; else the
  // print queue's options for the printer and copies chosen.
  static std::function<bool(QStringList &opcoes)> &ConfiguraImpressora();
  // The print queue (lp) with its arguments.
  static std::function<bool(const QStringList &argumentos)> &FilaImpressao();
  // The zoom box's text for a zoom factor: its hundredfold, cut to a whole number, and "%".
  static QString TextoZoom(qreal factor);
  // The signature mark's fixed picture.
  static QPixmap ImagemAssinatura();
  // The turn of the pages shown, in degrees (0, 90, 180, 270).
  int Rotacao() const { return m_rotacao; }
  // Shows the e-mail panel when hidden, hides it when shown.
  void AlternaPainelEmail();
  bool PainelEmailVisivel() const;
  // The file to the desktop's mail client with the panel's addresses and texts;
  // false when the client failed (told, unless the user cancelled).
  bool EnviaPorCliente(const QString &anexo);
  void FechaVisualizador() { close(); }
  // The personalised subject, message, copy and blind copy of a document; the
  // program has none: false with the reason.
  using Personalizacao = std::function<bool(DbConnection *cn, int tab, int id, QString &assunto, QString &mensagem,
                                            QString &cc, QString &bcc, QString &erro)>;
  static Personalizacao &MensagemPersonalizada();

protected:
  void done(int r) override;
  void resizeEvent(QResizeEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void constroiPainelEmail();
  void guardaPosicao();
  void vaiPara(int pagina);
  void mostraRodada();
  void enviaDirecto();
  bool teclaDeslocamento(QKeyEvent *e);
  void mostraEstado();
  qreal zoomVisto() const;
  QPdfDocument *m_doc;
  QPdfView *m_vista;
  VistaPagina *m_rodada;
  QStackedWidget *m_vistas;
  QToolBar *m_barra1, *m_barra2;
  QFrame *m_frEmail, *m_frSign;
  QLineEdit *m_txtrMail[4];
  QLineEdit *m_txtPages, *m_txtZoom;
  QPlainTextEdit *m_msgEmail, *m_writeMsg;
  QList<QObject *> m_caixasEmail; // the mail panel's boxes, whose scroll keys move the page
  QPushButton *m_btSendMail[2];
  bool m_documento;
  int m_rotacao = 0;
  int m_paginaRodada = 0;
  qreal m_zoomRodada = 1.0;
};

// Shows the document viewer for the contents object (installed by this
// library at start: the engines open no window).
namespace VisualizadorPdf {
void Instala();
}
