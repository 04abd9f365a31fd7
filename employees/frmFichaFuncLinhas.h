#pragma once
// The standing pay lines on the employee card's "Remunerações" tab: the grid
// of standing remunerations (GridEX1) and the grid of standing deductions not
// subject to the official deductions (GridEX2), each a layout grid whose
// unbound rows are the lines themselves, typed cell by cell (the code picked
// or typed, Enter leading along the line), with the side bar's INSERTLIN to
// insert a line before the current one and REMOVELIN to remove it (also the
// grid's Insert and Delete keys), acting on the grid that last took the
// focus. The lines go to the save in the record it writes (DadosFicha) and
// are written by PassoGravacao inside the employee save's transaction, after
// the employee's row, so that a refused save keeps none.
#include "LinhasFixas.h"
#include "shell/RecordWindowConfig.h"

#include <QWidget>
#include <optional>

class LayoutGrid;
class QLabel;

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
    REst,
    RAlt,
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
    DEst,
    DAlt,
    DLinha,
    DColunas = DLinha
  };

  // With `comValores` (right 59) the side bar gets the line commands.
  frmFichaFuncLinhas(RecordWindow &w, QWidget *pagina, bool comValores);

  // The employee's lines (none for 0: a new card).
  void Carrega(int idPessoa);
  // The grids follow the card's inputs.
  void Activa(bool activo);
  // The lines and whether they changed, for the save.
  void DadosFicha(RegistoDados &r) const;
  // The save's step that writes them.
  static RecordStoreConfig::Regra PassoGravacao();

  LayoutGrid *GrelhaDe(LinhasFixas::Grelha g) const { return m_grelha[indice(g)]; }
  // The grid's lines as they stand.
  QVector<LinhasFixas::Linha> Linhas(LinhasFixas::Grelha g) const;
  // A line before the current one of the grid (at the end when none is current).
  void InsereLinha(LinhasFixas::Grelha g);
  // Removes the current line of the grid.
  void RemoveLinha(LinhasFixas::Grelha g);
  // The grid the side bar's line commands act on: the one that last took the
  // focus, none since the tab last changed.
  std::optional<LinhasFixas::Grelha> GrelhaActiva() const;

  // A value typed or chosen in a cell: taken into the line, or refused with its message.
  bool AceitaValor(LinhasFixas::Grelha g, int linha, int coluna, const QVariant &valor);
  // How a line is drawn: "Default", "UPDATELIN" (a stored line changed) or
  // "INSERTLIN" (a line typed and not yet stored).
  QString EstiloLinha(LinhasFixas::Grelha g, int linha) const;
  // Value of a cell of the grid's rows.
  QVariant Celula(LinhasFixas::Grelha g, int linha, int coluna) const;

  static QString TextoCodigoInexistente(const QString &codigo);

private:
  static int indice(LinhasFixas::Grelha g) { return g == LinhasFixas::Grelha::Remuneracoes ? 0 : 1; }
  void mostra(LinhasFixas::Grelha g, const QVector<LinhasFixas::Linha> &linhas);
  void poe(LinhasFixas::Grelha g, int linha, int coluna, const QVariant &v);
  void alterada(LinhasFixas::Grelha g);
  void escreveEstadoLinha(LinhasFixas::Grelha g);
  void comandoLinha(const QString &chave);
  void aviso(const QString &texto, int tipo) const;

  RecordWindow &m_w;
  LayoutGrid *m_grelha[2] = {nullptr, nullptr};
  QLabel *m_lblDetalhes = nullptr;
  QVector<LinhasFixas::CodigoPagamento> m_codigos[2];
  bool m_alterada[2] = {false, false};
  bool m_codigosLidos = false;
  int m_activa = -1;
  int m_proxima = -1;
};
