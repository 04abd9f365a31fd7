#pragma once
// The import of single-listing files: a folder's files listed, one looked at
// (what it holds and whether it can be imported), the chosen ones imported in
// one run that ends with a summary. Each listing is written in a transaction
// of its own, so a failure leaves the row it would replace as it was.
#include <QDialog>

class DbConnection;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frm2004ListaImport : public QDialog {
  Q_OBJECT
public:
  frm2004ListaImport(DbConnection &cn, QWidget *parent = nullptr);

  // The folder whose files are listed.
  void MostraPasta(const QString &pasta);
  // The preview of the listed file at that row.
  void MostraFicheiro(int linha);
  // "Importar": the selected files.
  void ImportarSeleccionadas();
  QString Estado() const;
  QString TituloMostrado() const;

protected:
  bool event(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void mudaDrive(int indice);
  // The folder list at that folder (its parent as "..", then its folders) and
  // the file list at its listing files; false when it cannot be read.
  bool abrePasta(const QString &pasta);
  void mostraFicheiros(const QString &pasta);
  void limpaPainel(bool ilegivel);
  void importaLista();

  DbConnection &m_cn;
  QString m_pasta;
  QComboBox *m_drive = nullptr;
  int m_driveLembrado = 0;
  QListWidget *m_dir = nullptr, *m_ficheiros = nullptr;
  QLabel *m_titulo = nullptr, *m_num = nullptr, *m_data = nullptr, *m_status = nullptr;
  QLineEdit *m_textos[4] = {};
  QComboBox *m_menu = nullptr, *m_form = nullptr;
  QRadioButton *m_todas = nullptr, *m_soNovas = nullptr;
  QCheckBox *m_confirmar = nullptr;
  QProgressBar *m_barra = nullptr; // shown only while a file or a run is read
  QPushButton *m_ok = nullptr, *m_cancel = nullptr;
};
