#pragma once
// The import of the IRS withholding tables from July 2023 (frmImportarIRS2S):
// a modal dialog that reads and checks a table file (the tables shipped with
// the program, or a user's file of the same form) when it opens, and on
// "Iniciar a Importação" replaces, in one transaction, the editions of the
// working year that the file holds. A file with a fault is refused whole with
// its line and column, and the stored tables stay as they were.
#include <QDialog>
#include <QList>

#include "LinhaTabelaIRS.h"

class DbConnection;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmImportarIRS2S : public QDialog {
public:
  // `ficheiro` empty: the tables shipped with the program.
  frmImportarIRS2S(DbConnection *AdoCn, int ano, const QString &ficheiro, QWidget *pai = nullptr);

  static QString TextoPodeIniciar();
  static QString TextoPodeImportar();
  static QString TextoFalhaLigacao();
  static QString TextoConcluida();
  static QString TextoErroImportacao();
  static QString TextoSoDesde2023();

  // Reads and checks the table file; true when it can be imported.
  bool LigaFicheiroTabelas();
  // "Iniciar a Importação": true when the editions were replaced.
  bool ImportaTabelas();
  int Edicoes() const { return m_edicoes; }

private:
  DbConnection *m_cn;
  int m_ano;
  QString m_ficheiro;
  QList<LinhaTabelaIRS> m_linhas;
  int m_edicoes = 0;
  QComboBox *m_ListSem;
  QComboBox *m_ListAno;
  QLabel *m_lblMsg;
  QLabel *m_lblErro;
  QProgressBar *m_barra;
  QPushButton *m_OKButton;
  QPushButton *m_CancelButton;
};
