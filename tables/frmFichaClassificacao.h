#pragma once
// What the windows of the official classifications the employee record
// points to (professions, education levels, countries) share on the
// reference-table layer: the code and designation above a "Ge&ral" tab, a
// "Funcionários" tab listing the employees that use the record (read when
// it is shown), the year of the official table the row was last brought up
// to date from, and a delete refused while any row of the referring tables
// holds the record's key.
#include "Classificacoes.h"
#include "ListasClassificacoes.h"
#include "forms/TabelaReferencia.h"

#include <QList>

namespace FichaClassificacao {

// The layer's configuration of `d` over the working year, its employees'
// tab (d.vistasFuncionarios) read when shown, its delete refused while a row
// of `referencias` holds the record's key.
RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d, const QList<Classificacoes::Referencia> &referencias);

// The year of update on the "Ge&ral" tab (EcrValor_1), shown with four
// digits ("0000" for none), bound to `coluna`, on the row `linha`.
void AnoActualizacao(RecordWindowConfig &c, const QString &coluna, const QString &legenda, int linha);

// The record's class of the Balanço Social (EcrList_1): the position of the
// chosen text of `classes` is stored. A new record starts with the first
// class; a row without one shows the first class; a stored number that is no
// position of the list shows no choice and tells the user (the frame's reading).
void ClasseBS(RecordWindowConfig &c, const QString &coluna, const QString &legenda, const QStringList &classes,
              const Lugar &lugar, const QString &descricao);

// The list's side-bar item "Importar Lista Oficial": the file asked for
// (a text list Codigo;Descricao in UTF-8, or an Access file), the register's
// right checked, the whole list loaded in one transaction or the reason
// nothing was written shown, and the list read again.
RecordWindowConfig::ComandoBarra ImportarLista(const ListasClassificacoes::Lista &lista);

} // namespace FichaClassificacao
