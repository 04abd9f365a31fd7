#pragma once
// The windows that move chosen rules between the database and an exchange
// file: frm06RegraExp ("Exportar Regras") lists the database's rules and
// writes the ticked ones to a file; frm06RegraImp ("Importar Regras") lists a
// file's rules and copies the ticked ones into the database. Both are shown
// modally by the rule window over its own connection (AdoCn).
#include "TrocaRegras.h"

#include <QDialog>

class DbConnection;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// What both windows share: the tick list of rules, the two selection keys and
// the action key, enabled while a line is ticked and the file is ready.
class frm06RegraLista : public QDialog {
  Q_OBJECT

public:
  QListWidget *ListaRegras() const { return m_lista; }
  QPushButton *OKButton() const { return m_ok; }
  // The progress of each rule's copy, shown while it runs.
  QProgressBar *Barra() const { return m_barra; }
  QString Ficheiro() const;
  // The rules ticked, in the list's order.
  QVector<TrocaRegras::Regra> Marcadas() const;

protected:
  frm06RegraLista(DbConnection *cn, const QString &titulo, const QString &rotuloFicheiro, const QString &rotuloLista,
                  const QString &accao, QWidget *pai);
  void Preenche(const QVector<TrocaRegras::Regra> &regras);
  void DefineFicheiro(const QString &caminho, bool pronto);
  void ActivaOK();
  // Every rule listed, ticked or not.
  const QVector<TrocaRegras::Regra> &Todas() const { return m_regras; }
  virtual void Executa() = 0;
  // Shows one rule's copy on the bar.
  TrocaRegras::Progresso Progresso();

  DbConnection *m_cn;
  QPushButton *m_btFile;
  QPushButton *m_sel[2];
  QProgressBar *m_barra;

private:
  QLabel *m_ficheiro;
  QListWidget *m_lista;
  QPushButton *m_ok;
  QVector<TrocaRegras::Regra> m_regras;
  bool m_pronto = false;
};

class frm06RegraExp : public frm06RegraLista {
  Q_OBJECT

public:
  explicit frm06RegraExp(DbConnection *cn, QWidget *pai = nullptr);
  // The destination chosen (btFile): the file is written at the run.
  void EscolheDestino(const QString &caminho);
  // "Novo": a new file made at once there (one of that name deleted first);
  // a file that cannot be made is told by "FALHA AO CRIAR FICHEIRO DE ACCESS"
  // and leaves no destination.
  bool CriaDestino(const QString &caminho);

protected:
  void Executa() override;
};

class frm06RegraImp : public frm06RegraLista {
  Q_OBJECT

public:
  explicit frm06RegraImp(DbConnection *cn, QWidget *pai = nullptr);
  // The file chosen (btFile): its rules listed, or the reason told.
  bool AbreFicheiro(const QString &caminho);
  int Importadas() const { return m_feitas; }

protected:
  void Executa() override;

private:
  int m_feitas = 0;
};
