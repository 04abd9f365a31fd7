#pragma once
// The listing manager: the listings of the working year on a list and on a
// card (name, subject, menu and screen, version, date, kind, alert, printer,
// the users it is granted to), on the record-window frame. The card keeps
// the listing's stored definition (its property record, SQL and page design);
// the save writes row, definition and rights in one transaction. From here a
// listing is edited (its SQL in the SQL editor), run, exported as a
// single-listing file and imported from one.
#include <QString>

class DefinitionContainer;
class RecordWindow;
struct RecordWindowConfig;

namespace frm2004ListaGestor {

inline constexpr char Classe[] = "frm2004ListaGestor";
// The right of its menu entry: GestorListagens::DireitoGestao.

RecordWindowConfig Configuracao();
void Regista();

// The definition of the listing on the card (what the save stores in ConfListagem).
DefinitionContainer &Definicao(RecordWindow &w);
// The card's fields copied into the definition's property record.
void GuardaPropriedades(RecordWindow &w);
// "Editar/Configurar": the editor of the listing's kind; what it confirms is saved.
void EditarListagem(RecordWindow &w);
// "Prop. Avançadas": the listing's authorship, notes and pictures, kept on the card until it is saved.
void PropriedadesAvancadas(RecordWindow &w);
// Runs the listing of the list's current row (the card's when the card shows).
void VerListagem(RecordWindow &w);
// Writes the listing on the card as a single-listing file (an empty path: the save dialog).
bool ExportarListagem(RecordWindow &w, const QString &caminho = QString());
// Opens the single-listing import dialog on the window's connection.
void AbrirImportarListagem(RecordWindow &w);
// "Configurar Menu": the main window's menus of listings read again, and said so.
void ConfigurarMenu(RecordWindow &w);
// Opens the pack export (true) or import dialog.
void AbrirPack(RecordWindow &w, bool exportar);

} // namespace frm2004ListaGestor
