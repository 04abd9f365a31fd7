#pragma once
// The import of chart files: the user browses to a folder, clicks a .GRF to
// see what it holds, selects some, chooses whether charts whose number exists
// are replaced and starts the run. Each selected file is read with its .G0F
// and judged in turn (counted as selected, cancelled, invalid, already
// imported or imported); the charts taken are stored at the end of the run in
// one transaction, so a failed write loses no chart that was there. The run
// ends with the summary of the counts.
#include "RegistoGraficos.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>

class DbConnection;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frm08GrafImport : public QDialog {
  Q_OBJECT
public:
  explicit frm08GrafImport(QWidget *parent = nullptr);

  // The opener's open connection; every statement of the window runs on it.
  DbConnection *AdoCn = nullptr;

  // The menu groups and the screens put in their lists.
  void CarregaListas();
  // The folder shown (the folder list and the file list of its *.GRF).
  QString Pasta() const { return m_pasta; }
  void MudaPasta(const QString &pasta);
  // What the clicked file holds, on the display.
  void MostraFicheiro();
  // The run over the selected files, ending with the summary.
  void ImportaGraficos();

  // The question "Confirma a importação da gráfico?" (Yes, No or Cancel),
  // titled with the chart's title; tests put their answerer here.
  using Confirmacao = std::function<QMessageBox::StandardButton(QWidget *dono, const QString &titulo)>;
  static Confirmacao &Confirma();

  static QString Legenda();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  bool event(QEvent *e) override;

private:
  enum class Aspecto { Grafico, Branco, Falha };
  void mostra(Aspecto a, const QString &titulo = QString());
  QGroupBox *constroiMostrador();
  void mudaDrive(int indice);
  QString caminho(int linha) const;
  // The file list set to the "*.GRF" files of `pasta` (the folder list kept).
  void mostraFicheirosDe(const QString &pasta);
  // The chart's menu group and screen have entries in their lists.
  bool cabeNasListas(const RegistoGraficos::Linha &l) const;
  bool existe(int numero) const;

  QComboBox *m_drive = nullptr;
  QListWidget *m_dir = nullptr, *m_file = nullptr;
  QLabel *m_titulo = nullptr, *m_status = nullptr;
  QLineEdit *m_num = nullptr, *m_versao = nullptr, *m_nomeMenu = nullptr;
  QDateEdit *m_data = nullptr;
  QComboBox *m_form = nullptr, *m_menu = nullptr;
  QProgressBar *m_barra = nullptr;
  QRadioButton *m_todos = nullptr, *m_novos = nullptr;
  QCheckBox *m_confirmar = nullptr;
  QPushButton *m_ok = nullptr, *m_cancel = nullptr;

  QString m_pasta;
  int m_driveLembrado = 0;
  QString m_textoStatus;
  RegistoGraficos::Linha m_linha; // the definition of the last file read
};
