#pragma once
// The personnel register window (frmCadastro, "Cadastro de Pessoal"): every
// entry of the working year's register in one list (saved views of form 10,
// filters, grouping, printing) and the list row's entry on the card, where
// entries are added, changed and deleted under the register's maintenance
// right. The card's code box holds the employee's number. The side bar adds
// the mass salary update ("Actualizar Salário") and the import of another
// year's changes ("Importar Cadastro"), both under the same right.
#include "forms/RecordWindowConfig.h"

class QWidget;

namespace frmCadastro {

inline constexpr const char *Classe = "frmCadastro";
inline constexpr const char *Titulo = "Cadastro de Pessoal";

RecordWindowConfig Configuracao();
void Regista();

// The salary update panel and the import, over the window (modal); each
// refuses without the maintenance right and reloads the list after a run.
void MostraPainelVencimentos(class RecordWindow &w);
void MostraImportacao(class RecordWindow &w);

} // namespace frmCadastro
