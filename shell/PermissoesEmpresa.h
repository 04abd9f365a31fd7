#pragma once
// The per-company permission area of the users window (FrPermi): the check
// list of companies ListEmp ("<Geral>" first, for the user's default row), the
// permission boxes chkP_n on the four tabs of EcrTabPermi and "Aplicar a
// Todas" (btPermi_0). Every entry keeps its permission string in memory until
// the card is saved; a parent box enables and sets its children.
#include "Utilizadores.h"

#include <QFrame>
#include <QString>
#include <QVector>
#include <functional>

class DbConnection;
class QAbstractButton;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

class PermissoesEmpresa : public QFrame {
  Q_OBJECT
public:
  static constexpr int kNumPermissoes = Utilizadores::NumPermissoes;
  static constexpr int kTamanho = Utilizadores::TamanhoPermissoes;

  struct Entrada {
    int idEmp = 0;
    QString permissoes;
  };

  explicit PermissoesEmpresa(QWidget *parent = nullptr);

  // Whether edits mark the card changed (the frame's SeguirAlteracoes) and
  // the way to mark it (the frame's MarcarFichaAlterada).
  std::function<bool()> seguirAlteracoes;
  std::function<void()> marcarAlterada;

  // Builds the entries from the companies table; "<Geral>" becomes current.
  bool CarregaEmpresas(DbConnection &cn, QString *erro);
  void ActivaPermissoes(bool activo);
  // Reads the rows of the user (0: none) into the entries.
  bool CarregaPermissoes(DbConnection &cn, int idUsr, QString *erro);

  // Event steps.
  void MostraPermissoes(int entrada);
  void AplicarATodas();
  // "Todas as Permissões": the default entry is shown and, when the box was ticked,
  // gets every permission that has a box.
  void TodasAsPermissoes(bool marcado);

  // State, for the save's rules and for tests.
  const QVector<Entrada> &Entradas() const { return m_entradas; }
  bool Marcada(int entrada) const;
  void setMarcada(int entrada, bool marcada);
  int Actual() const { return m_actual; }
  QCheckBox *Caixa(int n) const { return n >= 0 && n < kNumPermissoes ? m_chkP[n] : nullptr; }
  QListWidget *Lista() const { return m_ListEmp; }

  // The caption of permission n (empty for the reserved number 3).
  static QString Legenda(int n);

private:
  void MarcaPermissao(int n, bool marcada);
  void PropagaPermissao(int n);
  void marca();
  void acertaActivos();

  QListWidget *m_ListEmp = nullptr;
  QTabWidget *m_EcrTabPermi = nullptr;
  QPushButton *m_btPermi = nullptr;
  QCheckBox *m_chkP[kNumPermissoes] = {};
  QVector<QVector<int>> m_filhos;
  QVector<Entrada> m_entradas;
  int m_actual = 0;
  bool m_aMostrar = false;
};
