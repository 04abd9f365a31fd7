#pragma once
// The official lists of professions, education levels and countries, loaded
// through ListaOficial into their tables: a UTF-8 text file
// `Codigo;Descricao` or the Access table of the staff-census lists (Codigo,
// Descritivo) read through mdb-export. The text goes whole into the long
// column (the profession's and the level's description, the country's
// designation) and, where the table has a short designation beside it (the
// profession's group, the level's course), its first characters go there
// too, as many as the column holds. The whole list is checked before
// anything is written; one transaction.
#include "ListaOficial.h"

namespace ListasClassificacoes {

struct Lista {
  ListaOficial::Destino destino;
  ListaOficial::OrigemMdb origem;
  QString colunaCurta; // empty: none
};

Lista Profissoes();
Lista Habilitacoes();
Lista Paises();

// Reads and checks the file at `caminho` (an Access file by its suffix .mdb
// or .accdb, text otherwise), then writes it in one transaction: codes in
// the table updated, new ones added, the others kept. False with the message
// (the line and the field of a fault) and nothing written.
bool Importa(DbConnection &cn, const Lista &l, const QString &caminho, const ListaOficial::Carimbo &carimbo,
             ListaOficial::Resumo &resumo, QString &erro);

} // namespace ListasClassificacoes
