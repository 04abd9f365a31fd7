#pragma once
// "Digitalizar Documentos para PDF": pages scanned from a chosen source,
// listed and deleted one by one, then made into one PDF that the opener
// files ("Inserir documento"). The opener shows the dialog, reads Resposta
// and, when true, FicheiroPDF (its own from then on), Visto and Descritivo.
#include <QDialog>

class DigitalizacaoSane;
class ClsPlicEditSys;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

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

private:
  void adquirir();
  void eliminar();
  void inserir();
  void abandonar();
  void mostraPaginas();

  QString m_pastaTmp;
  ClsPlicEditSys *m_apagar;
  DigitalizacaoSane *m_sane;
  QListWidget *m_origens, *m_paginas;
  QCheckBox *m_notasFlag;
  QLineEdit *m_notas;
  QPushButton *m_obter, *m_inserir, *m_abandonar, *m_eliminar;
  QStatusBar *m_estado;
};
