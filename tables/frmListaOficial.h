#pragma once
// The command of a reference-table window that loads its official list
// (ListaOficial): the side-bar item "Importar Lista Oficial" of the list
// group. It asks for the file (a text list Codigo;Descricao[;...] in UTF-8, or
// an Access file read through mdb-export), checks the register's right,
// imports the whole list in one transaction or says why nothing was written,
// and reads the list again.
#include "ListaOficial.h"
#include "forms/RecordWindowConfig.h"

namespace frmListaOficial {

RecordWindowConfig::ComandoBarra Comando(const ListaOficial::Destino &d, const ListaOficial::OrigemMdb &o);
void Importa(RecordWindow &w, const ListaOficial::Destino &d, const ListaOficial::OrigemMdb &o);

} // namespace frmListaOficial
