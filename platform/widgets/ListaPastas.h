#pragma once
// The drive list and folder list of the import dialogs: the drives of the
// machine in a combo (its data the drive's root), a folder's subfolders in a
// list (".." first when it has a parent; each item's data the folder's whole
// path), and the combo kept on the drive the folder shown lies on.
class QComboBox;
class QListWidget;
class QString;

namespace ListaPastas {

void CarregaDrives(QComboBox &drives);
// Puts the combo on the drive of `pasta` without telling its signals.
void AcertaDrive(QComboBox &drives, const QString &pasta);
// Fills `lista` with the subfolders of `pasta` (an existing folder).
void MostraSubpastas(QListWidget &lista, const QString &pasta);

} // namespace ListaPastas
