#pragma once
// A pick list beside a record window's code box: the rows of a query (code,
// name) shown as "code - name". Choosing one puts its code in the code box
// and leaves the box as a code typed there would; the list follows the code
// box (its code, its enabled state) whatever puts it there.
#include <QString>

class QBoxLayout;
class QComboBox;
class RecordWindow;

namespace ListaCodigo {

// The row of the card that holds the code box; none when it stands in no box layout.
QBoxLayout *LinhaDoCodigo(RecordWindow &w);
// The list made beside the code box (named `nome`) and read from `sql` on
// the window's connection; the code box keeps the code the saves read.
QComboBox *Cria(RecordWindow &w, const QString &nome, const QString &sql);
// The rows read again; the code box's code chosen in them.
void Le(RecordWindow &w, QComboBox &lista, const QString &sql);

// The employees the pay run processes: those whose situation is neither off
// the staff (processing mode "1") nor without slips ("3"), by number.
QString SqlFuncionariosProcessados(RecordWindow &w);

} // namespace ListaCodigo
