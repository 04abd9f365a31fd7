#pragma once
// "Criar Ficheiro p/ Seguradora": the monthly remuneration file of one period
// for a work-accident insurer's policy. One command checks the choices,
// gathers the policy's remuneration (FicheiroSeguradora::prepara) and writes
// the file where the clerk chooses, under the name made of the insurer's code,
// the policy, the month and the year.
#include <QVariant>
#include <QWidget>
#include <memory>

class DbConnection;
class QComboBox;
class QKeyEvent;
class QAction;
class QProgressBar;
class QPushButton;
class QToolBar;

class frmMapaSeguro : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmMapaSeguro";
  explicit frmMapaSeguro(QWidget *parent = nullptr);
  ~frmMapaSeguro() override;
  static void Regista();

  // "Preparar e Gravar Ficheiro em Suporte Magnético"; true when the file was written.
  bool PrepararEGravar();

  QAction *Tecla(const QString &chave) const;

  QToolBar *TBar = nullptr;
  QComboBox *EcrCombo[2] = {};
  QPushButton *botao[2] = {};
  QWidget *FrForm = nullptr;
  QProgressBar *BarraCria = nullptr;
  QProgressBar *BarraExport = nullptr;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void changeEvent(QEvent *e) override;

private:
  // The periods with slips and the policies, read again each time the window comes to the front.
  void carregaEscolhas();
  std::unique_ptr<DbConnection> m_cn;
  // The id of the clerk's policy (IdSeguradora), kept across the reloads.
  QVariant m_apolice;
};
