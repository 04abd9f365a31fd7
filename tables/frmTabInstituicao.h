#pragma once
// The institution table window, shared by the trade unions (frmTabSindicato)
// and the insurance policies (frmTabSeguradora): a reference table of the
// working year whose columns are named after the table (CodSindicato,
// DescSeguradora ...), with the address, telephones and contacts on "Ge&ral",
// the employees of the record on "Funcionários", and a delete refused while
// any employee refers to the record.
#include "forms/TabelaReferencia.h"

namespace frmTabInstituicao {

// The layer's configuration of `d` (its table named, its columns named after
// it); doRegisto ("do Sindicato", "da Seguradora") completes the list's
// descriptions; apolice puts the policy's insurer code and number on a row
// of their own above the address.
RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d, const QString &doRegisto, bool apolice = false);

} // namespace frmTabInstituicao
