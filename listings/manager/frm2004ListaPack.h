#pragma once
// The two pack dialogs in one: "EXPORTAR COMO PACK DE LISTAGENS" writes the
// listings chosen from the working database into a pack file;
// "IMPORTAR PACK LISTAGENS" writes the listings chosen from a pack file into
// the working database, each replacing the listing of its number, all in
// one transaction.
#include <QDialog>

#include "GestorListagens.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class frm2004ListaPack : public QDialog {
  Q_OBJECT
public:
  frm2004ListaPack(DbConnection &cn, bool exportar, QWidget *parent = nullptr);

  // The pack file chosen (an empty path: the file dialog).
  void EscolheFicheiro(const QString &caminho = QString());
  void SeleccionaTodas();
  // "Exportar" / "Importar".
  void Executa();
  QListWidget *Lista() const { return m_lista; }

protected:
  bool event(QEvent *e) override;

private:
  bool carregaListagens();
  void activa(bool lido);

  DbConnection &m_cn;
  bool m_exportar;
  QString m_ficheiro;
  QList<GestorListagens::ListagemPack> m_pack;
  QLabel *m_lblFile = nullptr;
  QLabel *m_tabela = nullptr;      // the table being copied
  QProgressBar *m_barra = nullptr; // the listings copied
  QListWidget *m_lista = nullptr;
  QPushButton *m_sel = nullptr, *m_ok = nullptr;
};
