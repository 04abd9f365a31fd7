#pragma once
// "Digitalizar Documentos para PDF": pages scanned from a chosen source,
// listed and deleted one by one, previewed as the report of scanned pages
// (zoom, page moves), then made into one PDF of that report that the opener
// files ("Inserir documento"). The opener shows the dialog, reads Resposta
// and, when true, FicheiroPDF (its own from then on), Visto and Descritivo.
#include "ar06Twain.h"

#include <functional>

#include <QDialog>

class DigitalizacaoSane;
class ClsPlicEditSys;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QAbstractScrollArea;
class QStatusBar;
class QToolBar;

class frmArqTwain : public QDialog {
  Q_OBJECT
public:
  // `pastaTmp`: the archive's temporary folder, where pages and the PDF go.
  explicit frmArqTwain(const QString &pastaTmp, QWidget *dono = nullptr);
  ~frmArqTwain() override;

  QString Descritivo;
  bool Visto = false;
  QString FicheiroPDF;
  bool Resposta = false;

  // Reads the sources and enables the window when there is one.
  void Carregar();
  QString Estado() const;

  // The report shown (none: the viewer empty), opened at page width.
  void RunReport(const ar06Twain *relatorio);
  const ar06Twain &Relatorio() const { return m_relatorio; }
  // The paper of the printer in use, in twips (empty without a printer);
  // tests put another in its place.
  static std::function<QSizeF()> &PapelImpressora();
  // The zoom the zoom list's text asks for: a percentage from 10 to 800 (the
  // digits among its first three characters), or one of the two fits.
  static constexpr int ZoomInteira = -1, ZoomLargura = -2;
  static int LeZoom(const QString &texto);
  int Zoom() const { return m_zoom; }
  // The page shown, from 0; -1 with none.
  int PaginaActual() const { return m_pagina; }
  void VaiPagina(int i);
  // A key of the page toolbar (ZOOM-, ZOOM+, ELIMINAR, FIRSTPAGE ... LASTPAGE).
  void ComandoPagina(const QString &chave);

protected:
  bool event(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;

private:
  void reconstroi();
  void aplicaZoom(const QString &texto);
  void defineZoom(int zoom);
  double escala() const;
  void mostraPagina();
  void leNumPag();
  void fechar();
  void teclas();
  void constroiFolha();
  void constroiBarra();
  void adquirir();
  void eliminar();
  void inserir();
  void abandonar();

  QString m_pastaTmp;
  ClsPlicEditSys *m_apagar;
  DigitalizacaoSane *m_sane;
  QListWidget *m_origens;
  QCheckBox *m_notasFlag, *m_userFlag;
  QLineEdit *m_notas;
  QPushButton *m_obter, *m_inserir, *m_abandonar, *m_actualizar;
  QCheckBox *m_variasPaginas = nullptr;
  QLabel *m_ultimaImagem = nullptr;
  QStatusBar *m_estado;
  QToolBar *m_barra;
  // The page frame: its toolbar, zoom list, page fields and the viewer.
  QFrame *m_frbase;
  QWidget *m_frScanner = nullptr, *m_frOpcoes = nullptr;
  QToolBar *m_barraPaginas;
  QComboBox *m_listZoom;
  QLineEdit *m_numPag, *m_maxPag;
  QLabel *m_label2;
  QAbstractScrollArea *m_arv;
  ar06Twain m_relatorio;
  bool m_comRelatorio = false;
  int m_zoom = 75;
  int m_pagina = -1;
};

// Scans pages into a PDF for the document shortcuts of a host window (installed
// by this library at start: the engines open no window).
namespace DigitalizacaoPdf {
void Instala();
}
