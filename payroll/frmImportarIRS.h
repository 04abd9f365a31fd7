#pragma once
// "IMPORTAÇÃO DE TABELAS DE IRS": the older IRS tables of the working year
// loaded from the yearly file in the program folder (TabelasIRSAnuais) into
// the year database the opener hands in. The year is the working year and
// cannot be changed; for 2023 the half-year chooses the file. The file is read
// and checked whole before the one transaction that writes it; the start
// button needs the tables right.
#include <QDialog>
#include <memory>

class DbConnection;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmImportarIRS : public QDialog {
  Q_OBJECT
public:
  explicit frmImportarIRS(QWidget *pai = nullptr);
  ~frmImportarIRS() override;

  // The year connection to import into, then the opening steps (year lists,
  // Proc2018 created when missing, the file connected).
  void setAdoCn(DbConnection *cn);
  DbConnection *AdoCn() const { return m_cn; }
  // The program folder the yearly files are read from (default: the session's).
  void setPasta(const QString &pasta) { m_pasta = pasta; }
  // Connects to the working year's file: true when an import may start.
  bool LigarFicheiroAnual();
  // The start button: the whole import, or a message of why not.
  void Iniciar();

  // The dialog opened modally over `pai` on `cn`.
  static void Abre(DbConnection &cn, QWidget *pai);
  // Password n (TabelasIRSAnuais::Ficheiro::senha, 1 or 2) of the yearly
  // files: the installation key, by default the value the files were made with.
  static QString Senha(int n);

private:
  void estado(const QString &mensagem, bool pronto, const QString &erro);
  bool segundoSemestre() const;

  DbConnection *m_cn = nullptr;
  QString m_pasta;
  int m_ano = 0;
  std::unique_ptr<DbConnection> m_ficheiro;
  QComboBox *m_ListAno;
  QComboBox *m_ListSem;
  QLabel *m_lblMsg;
  QLabel *m_lblErro;
  QProgressBar *m_barra;
  QProgressBar *m_Bar;
  QPushButton *m_OKButton;
  QPushButton *m_CancelButton;
};
