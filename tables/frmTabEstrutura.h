#pragma once
// What the windows of the company-structure tables share (work places,
// analytic centres, cost centres, establishments): a reference table of the
// working year with the code and designation above the tabs, the employees
// of the record on a tab of their own, and a delete refused while any row of
// the tables that refer to the record holds its key.
#include "RegistoEmUso.h"
#include "shell/RecordWindowConfig.h"

#include <QList>

namespace frmTabEstrutura {

struct Janela {
  QString tabela, colunaId, colunaCodigo, colunaNome;
  QString titulo, tituloFicha, tituloLista;
  QString descricaoCodigo, descricaoNome;
  int vistasLista = 0, vistasDetalhe = 0;
  int direito = -1;
  int largura = 0, altura = 0; // minimum size, twips
  // The tables whose column holds the record's key; the employees' column of
  // the record is the same name as the key.
  QList<ReferenciaRegisto> referidoPor;
  // With fields of its own the card has "Ge&ral" first and the employees on a
  // further tab; without, the employees are its one tab.
  bool comGeral = false;
};

RecordWindowConfig Configuracao(const Janela &j);
// Links stored as 0 while nothing is chosen (a look-up left empty names no row).
void ZeroSemEscolha(RecordWindowConfig &c, const QStringList &colunas);

} // namespace frmTabEstrutura
