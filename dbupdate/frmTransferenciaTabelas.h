#pragma once
// "Exportar Dados" (frm2004TabExp) and "Importar Dados" (frm2004TabImp): the
// tables of the working year copied to a file database and back
// (TransferenciaTabelas). An Access file (*.mdb) can be imported, read through
// mdb-export; exporting writes a file database only, since an Access file
// cannot be written here. Exporting needs right 11, importing right 10,
// checked when they run.
#include "platform/db/DbConnection.h"

#include <QDialog>
#include <memory>

class DbConnection;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QToolButton;

class frmTransferenciaTabelas : public QDialog {
  Q_OBJECT
public:
  enum class Sentido { Exportar, Importar };
  frmTransferenciaTabelas(Sentido sentido, QWidget *parent = nullptr);
  ~frmTransferenciaTabelas() override;

  static void Regista();

  // The connection to use instead of opening one on the working year.
  DbConnection *AdoCn = nullptr;
  // The time-outs (seconds) of the window's connection to the year, set by
  // its opener; below 240 the import takes 240 and the export the program's own.
  int ConnectionTimeConn = 0;
  int ConnectionTimeCmd = 0;
  // The time-outs the connection to the year is opened with.
  DbTimeouts Tempos() const;

  // The file chosen with "Escolher Ficheiro" (as its dialog does): false when
  // it cannot be used. An export's file is only chosen, nothing ticked.
  bool EscolheFicheiro(const QString &caminho);
  // The export's new file: made when missing, empty; the rows of the tables a
  // file there already holds are ticked.
  bool NovoFicheiro(const QString &caminho);
  // Ticks the named rows of the list (every row when empty).
  void Marca(const QStringList &tabelas = {});
  // What "Exportar Tabelas" / "Importar Tabelas" runs; true when every ticked table was copied.
  bool Executa();
  // Replace (the default) or add to the year's rows when importing.
  void setSubstituir(bool s);

  void setVisible(bool visivel) override;

private:
  DbConnection *ligacao();
  // The window's connection to the year closed and opened again (one handed
  // to it is kept); null with the reason when it cannot be opened.
  DbConnection *reabre(QString &erro);
  // The chosen file opened for reading (an Access file read into a file database first).
  std::unique_ptr<DbConnection> abreOrigem(const QString &caminho, QString &erro);
  bool recusaAccess(const QString &caminho);
  void actualizaBotoes();
  QStringList marcadas() const;

  Sentido m_sentido;
  QListWidget *Listtabelas;
  QPushButton *btFile;
  QToolButton *btNewFile = nullptr;
  QPushButton *btSel0, *btSel1;
  // The import's mode: exactly one shown, a click on it shows the other.
  QLabel *ImgDelete = nullptr, *ImgAdd = nullptr;
  QPushButton *OKButton;
  QPushButton *CancelButton;
  QLabel *lblFile;
  QLabel *LBLtAB;
  QProgressBar *Barra;
  QString m_ficheiro;
  bool m_substituir = true;
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<DbConnection> m_origem;
  std::unique_ptr<QTemporaryDir> m_temp;
  bool m_carregado = false;
};
