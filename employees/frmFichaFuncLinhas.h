#pragma once
// The standing pay lines on the employee card's "Remunerações" tab: the grid
// of standing remunerations (GridEX1) and the grid of standing deductions not
// subject to the official deductions (GridEX2), each typed on the card by its
// pay code, with a key to insert a line before the current one and one to
// remove it. The lines go to the save in the record it writes
// (DadosFicha) and are written by PassoGravacao inside the employee save's
// transaction, after the employee's row, so that a refused save keeps none.
#include "LinhasFixas.h"
#include "shell/RecordWindowConfig.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

class frmFichaFuncLinhas : public QWidget {
  Q_OBJECT
public:
  frmFichaFuncLinhas(RecordWindow &w, QWidget *pagina);

  // The employee's lines (none for 0: a new card).
  void Carrega(int idPessoa);
  // The grids and their keys follow the card's inputs.
  void Activa(bool activo);
  // The lines and whether they changed, for the save.
  void DadosFicha(RegistoDados &r) const;
  // The save's step that writes them.
  static RecordStoreConfig::Regra PassoGravacao();

  QTableWidget *GrelhaDe(LinhasFixas::Grelha g) const { return m_grelha[indice(g)]; }
  const QVector<LinhasFixas::Linha> &Linhas(LinhasFixas::Grelha g) const { return m_linhas[indice(g)]; }
  // A line before the current one of the grid (at the end when none is current).
  void InsereLinha(LinhasFixas::Grelha g);
  // Removes the current line of the grid.
  void RemoveLinha(LinhasFixas::Grelha g);

  static QString TextoCodigoInexistente(const QString &codigo);

private:
  static int indice(LinhasFixas::Grelha g) { return g == LinhasFixas::Grelha::Remuneracoes ? 0 : 1; }
  void mostra(LinhasFixas::Grelha g);
  void celulaAlterada(LinhasFixas::Grelha g, int linha, int coluna);
  void alterada(LinhasFixas::Grelha g);

  RecordWindow &m_w;
  QTableWidget *m_grelha[2] = {nullptr, nullptr};
  QPushButton *m_botoes[4] = {nullptr, nullptr, nullptr, nullptr};
  QVector<LinhasFixas::Linha> m_linhas[2];
  QVector<LinhasFixas::CodigoPagamento> m_codigos[2];
  bool m_alterada[2] = {false, false};
  bool m_aMostrar = false;
  bool m_codigosLidos = false;
};
