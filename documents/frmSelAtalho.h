#pragma once
// The shortcut picker ("Selecionar Atalho"): a tree of the document
// database's shortcuts, by application and target table; once one is
// confirmed, the records of its target, narrowed by code and description,
// of which the user selects one or more. The caller sets AdoCn and KeyAtalho,
// shows it modally and reads Seleccionou, KeyAtalho, AtalhoID and Lista.
#include "documents/clsPlicAtalhos.h"

#include <QDialog>

class ClsPlicTabelas;
class DbConnection;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class frmSelAtalho : public QDialog {
  Q_OBJECT
public:
  explicit frmSelAtalho(QWidget *dono = nullptr, const ClsPlicTabelas *tabelas = nullptr);

  DbConnection *AdoCn = nullptr;
  QString KeyAtalho;
  qint32 AtalhoID = 0;
  QString Lista;
  bool Seleccionou = false;

  // Fills the tree (opening does it).
  void PreencheArvore();
  void AplicaFiltro();
  QString ListaSeleccionados() const;
  void ExpandeArvore(bool expandida);

  // The tree's node key of a shortcut.
  static QString ChaveAtalho(qint32 id) { return QStringLiteral("A:%1").arg(id, 10, 10, QLatin1Char('0')); }

protected:
  void showEvent(QShowEvent *e) override;

private:
  void clicaNo(QTreeWidgetItem *no);
  void confirma();
  void anterior();
  void cancela();
  void mostraElementos(const QString &codigo, const QString &descricao);

  const ClsPlicTabelas *m_tabelas;
  clsPlicAtalhos m_atalhos;
  QTreeWidget *m_arvore;
  QWidget *m_frGrid, *m_frFiltro;
  QLineEdit *m_filtro[2];
  QTableWidget *m_grelha;
  QCheckBox *m_chkFiltro;
  QPushButton *m_filtrar, *m_anterior, *m_ok, *m_cancelar;
  QToolBar *m_barra;
  QAction *m_executa = nullptr;
  qint32 m_atalhoEscolhido = -1;
  int m_appEscolhida = 0, m_tabEscolhida = 0;
  QString m_bdEscolhida;
  bool m_filtroVivo = false, m_aberto = false;
};
