#pragma once
// The command of a reference-table window that loads its official list
// (ListaOficial): the side-bar item "Importar Lista Oficial" of the list
// group. It asks for the file (a text list Codigo;Descricao[;...] in UTF-8, or
// an Access file read through mdb-export), checks the register's right,
// imports the whole list in one transaction or says why nothing was written,
// and reads the list again.
#include "ListaOficial.h"
#include "RegistoEmUso.h"
#include "forms/RecordWindowConfig.h"

struct DefinicaoTabelaReferencia;

namespace frmListaOficial {

RecordWindowConfig::ComandoBarra Comando(const ListaOficial::Destino &d, const ListaOficial::OrigemMdb &o);
void Importa(RecordWindow &w, const ListaOficial::Destino &d, const ListaOficial::OrigemMdb &o);

// A table of official codes that other tables hold as text (the code, not the id): a delete is refused while one
// of them holds it, a changed code is carried to them when the card is saved, and the side bar imports the
// official list (Codigo;Descricao, or the table of that name of an Access file) into the table's code, name and
// flag of the codes in force.
// The code tables' two numbered listings, items "Listagem" (VISUALIZAR) and "Ficha" (LISTAFICHA) of the list
// group, put before the group's other commands, each run by the main window with the record's code and
// designation and the working date twice; one the company has not installed is told by an information notice
// under the window's caption: "Tem de Importar/Configurar a Listagem nº" and the number, or the text given.
void Listagens(RecordWindowConfig &c, int lista, int ficha, const QString &semFicha = QString());

void CodigosOficiais(RecordWindowConfig &c, const DefinicaoTabelaReferencia &d,
                     const QList<ReferenciaRegisto> &referencias);

} // namespace frmListaOficial
