#pragma once
// The processing periods window (frmPeriodo, "Período"): the twelve periods of
// the working year in a grid of twelve rows, each with its designation, first
// and last day, active and open flags. Opening it writes the periods the table
// lacks with their month defaults, in one transaction, when the user may
// configure processing years; others see the grid read-only and are told why.
// A save checks the dates (a message naming the period, nothing written) and
// asks before reopening a closed period, which it refuses while a later
// period is closed.
#include "PeriodosProcessamento.h"

#include <QHash>
#include <QSize>
#include <QWidget>
#include <memory>

class DbConnection;
class GrelhaLinhas;
class LayoutGrid;
class QAction;
class QLabel;
class QPushButton;

class frmPeriodo : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmPeriodo";
  static constexpr const char *Titulo = "Período";
  // The periods listing, from the "PREVIEW" key.
  static constexpr int NumListagemPeriodos = 25100;

  explicit frmPeriodo(QWidget *parent = nullptr);
  ~frmPeriodo() override;
  static void Regista();

  LayoutGrid *Grelha() const { return GridEX1; }
  QPushButton *Botao(int i) const { return botao[i]; }
  bool PodeAlterar() const { return m_podeAlterar; }
  bool Alterado() const { return m_alterado; }
  // The periods as the grid holds them.
  QVector<PeriodosProcessamento::Linha> Linhas() const;

  QAction *Tecla(const QString &chave) const;

  bool GravaPeriodos();
  void AnulaAlteracoes();
  void MoveRegisto(int onde);
  void ListagemPeriodos();

protected:
  void closeEvent(QCloseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  // Home, Page Up, Page Down and End move to the first, previous, next and last
  // period (true); any other key is left alone.
  bool TeclaDeMover(int tecla);
  bool abre();
  // The first placing over the main window's area: at the design size,
  // centred there, when the area is wider and taller; maximised otherwise.
  void PosicionaJanela();
  void CarregaGrelha(bool primeira);
  void DefineEstado(int estado);
  void MarcaAlterado();
  void constroiBarra(class QVBoxLayout *l);

  std::unique_ptr<DbConnection> m_cn;
  QVector<PeriodosProcessamento::Linha> m_gravadas;
  bool m_podeAlterar = false;
  bool m_carregado = false;
  bool m_alterado = false;
  int m_estado = 0;
  int m_ano = 0;
  // The size the layout gives the window as it opens.
  QSize m_tamanhoDesenho;

  // The toolbar's keys by name, as constroiBarra makes them.
  QHash<QString, QAction *> m_teclas;
  QLabel *lblTitulo;
  LayoutGrid *GridEX1;
  GrelhaLinhas *m_linhas = nullptr;
  QPushButton *botao[5] = {};
};
