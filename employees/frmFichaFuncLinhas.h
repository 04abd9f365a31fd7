#pragma once
// The standing pay lines on the employee card's "Remunerações" tab: the grid
// of standing remunerations (GridEX1) and the grid of standing deductions not
// subject to the official deductions (GridEX2), each a layout grid whose
// unbound rows are the lines themselves, typed cell by cell (the code picked
// or typed, Enter leading along the line), with the side bar's INSERTLIN to
// insert a line before the current one and REMOVELIN to remove it (also the
// grid's Insert and Delete keys), acting on the grid that last took the
// focus. The grids are declared line grids (GrelhaLinhas); the lines go to
// the save in the record it writes (DadosFicha) and are written by PassoGravacao inside the employee save's
// transaction, after the employee's row, so that a refused save keeps none.
#include "LinhasFixas.h"
#include "forms/RecordWindowConfig.h"

#include <QWidget>
#include <optional>

class LayoutGrid;
class QLabel;

class GrelhaLinhas;

class frmFichaFuncLinhas : public QWidget {
  Q_OBJECT
public:
  // Columns of the remuneration grid, by position (the grid's keys are these numbers as text).
  enum ColunaRemuneracao {
    RId = 1,
    RCodigo,
    RDesignacao,
    RQuantidade,
    RPercentagem,
    RValor,
    RRegisto,
    RUtilizador,
    RData,
    RLinha,
    RColunas = RLinha
  };
  // Columns of the deduction grid.
  enum ColunaDesconto {
    DId = 1,
    DCodigo,
    DDesignacao,
    DQuantidade, // the kind's number, as stored
    DTipo,       // the kind's text
    DPercentagem,
    DValor,
    DRegisto,
    DUtilizador,
    DData,
    DLinha,
    DColunas = DLinha
  };

  // With `comValores` (right 59) the side bar's line commands (GrupoBarra) act on the grids.
  frmFichaFuncLinhas(RecordWindow &w, QWidget *pagina, bool comValores);
  // The side bar's pay group with the line commands, with `comValores`
  // (shown with the list, before the card and its grids are built).
  static void GrupoBarra(RecordWindow &w, bool comValores);

  // The employee's lines (none for 0: a new card), read while the card shows the pay grids' tab or one after it;
  // on a tab before them the grids stand empty until a move to such a tab reads them.
  void Carrega(int idPessoa);
  // The grids follow the card's inputs.
  void Activa(bool activo);
  // The lines, for the save.
  void DadosFicha(RegistoDados &r) const;
  // The save's step that writes them.
  static RecordStoreConfig::Regra PassoGravacao();

  LayoutGrid *GrelhaDe(LinhasFixas::Grelha g) const;
  // The grid's lines as they stand.
  QVector<LinhasFixas::Linha> Linhas(LinhasFixas::Grelha g) const;
  // The grid the side bar's line commands act on: the one that last took the
  // focus, none since the tab last changed.
  std::optional<LinhasFixas::Grelha> GrelhaActiva() const;

  static QString TextoCodigoInexistente(const QString &codigo);

private:
  static int indice(LinhasFixas::Grelha g) { return g == LinhasFixas::Grelha::Remuneracoes ? 0 : 1; }
  bool aceita(LinhasFixas::Grelha g, GrelhaLinhas &l, int linha, int coluna, QVariant &valor, QString &erro) const;
  void escreveEstadoLinha(LinhasFixas::Grelha g);
  void comandoLinha(const QString &chave);
  // The lines of the employee last given to Carrega read into both grids.
  void le();
  // A line of either grid typed, inserted or removed since they were read.
  bool editadas() const;

  RecordWindow &m_w;
  GrelhaLinhas *m_linhas[2] = {nullptr, nullptr};
  QLabel *m_lblDetalhes = nullptr;
  QVector<LinhasFixas::CodigoPagamento> m_codigos[2];
  bool m_codigosLidos = false;
  int m_idPessoa = 0;
  int m_activa = -1;
};
