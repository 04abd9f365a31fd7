#pragma once
// The institution table window, shared by the trade unions (frmTabSindicato)
// and the insurance policies (frmTabSeguradora): a reference table of the
// working year whose columns are named after the table (CodSindicato,
// DescSeguradora ...), with the address, telephones and contacts on "Ge&ral",
// the employees of the record on "Funcionários", and a delete refused while
// any employee refers to the record.
#include "RegistoEmUso.h"
#include "shell/RecordWindowConfig.h"

namespace frmTabInstituicao {

struct Janela {
  QString tabela; // "Sindicato", "Seguradora": every column name ends in it
  QString titulo, tituloFicha, tituloLista;
  QString doRegisto;        // "do Sindicato", "da Seguradora": the list's descriptions
  QString descricaoRegisto; // description of the list's creation-date column
  int vistasLista = 0, vistasDetalhe = 0;
  int direito = -1;
  // The policy's insurer code and number, on a row of their own above the address.
  bool apolice = false;
};

RecordWindowConfig Configuracao(const Janela &j);

} // namespace frmTabInstituicao
