#pragma once
// "Carregar documento": where new contents come from, for the document on the
// archive's card or for a new attachment: a file on disk, an active model of
// the document database, or a PDF of scanned pages. The dialog stores no
// contents: the opener sets the variables, shows it modally and reads the
// choice (TipoResposta: -1 none, 0 file, 1 model, 2 scanned PDF) once it hides.
#include <QDialog>

class ClsPlicEditSys;
class DbConnection;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class frmArqLoad : public QDialog {
  Q_OBJECT
public:
  explicit frmArqLoad(QWidget *dono = nullptr);

  DbConnection *AdoCn = nullptr;
  ClsPlicEditSys *ObEditar = nullptr;
  QString Descritivo;
  QString NomeBase;
  QString Ficheiro;
  qint32 ModeloID = 0;
  QString TipoResposta = QStringLiteral("-1");
  bool Eliminar = false;
  bool Compactar = false;
  bool Resposta = false;

  // Shows the opener's values (before exec).
  void Carregar();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void marcaFonte(QPushButton *b);
  void escolheFicheiro();
  void digitaliza();
  void carregaModelos();
  // "Linha: n de m" under the model list.
  void constroiNavegador();
  void actualizaNavegador();
  void mostraPagina(int p);
  void confirma();
  void actualizaConfirmar();

  QPushButton *m_fonte[3];
  QLabel *m_borda, *m_ficheiro;
  QStackedWidget *m_paginas;
  QWidget *m_pagina[2];
  QLineEdit *m_nome[2], *m_info[2];
  QCheckBox *m_flag[2];
  QTableWidget *m_modelos;
  QLabel *m_navegador = nullptr;
  QPushButton *m_confirmar, *m_cancelar;
  bool m_copia = false;
};
