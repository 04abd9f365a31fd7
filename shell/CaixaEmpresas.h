#pragma once
// The company box of the windows that open a year from another company's
// year: every company of the main database, shown as "code - name" and chosen
// by its id.
#include <QtGlobal>

class QCheckBox;
class QComboBox;

namespace CaixaEmpresas {

// Fills the box (its signals held back) and chooses `escolhida`; when the
// main database cannot be read, shows the failure and leaves the box empty.
bool Preenche(QComboBox *caixa, qint64 escolhida);

// The company whose years are offered: the one chosen in the box while
// `outra` ("Seleccionar Outra Empresa") is ticked, else `propria`. False
// when the box is ticked with no company chosen.
bool EmpresaOrigem(const QCheckBox *outra, const QComboBox *caixa, qint64 propria, qint64 &empresa);

} // namespace CaixaEmpresas
