#pragma once
// The keys of the small password dialogs: Enter and "&" move on as Tab does,
// Escape goes to the Cancel button, a box selects its text when it takes the
// focus, and any typed key makes the confirm button usable.
class QEvent;
class QLineEdit;
class QPushButton;

namespace TeclasDialogo {

// True when the event was used and the dialog's filter must stop it.
bool trata(QLineEdit *caixa, QEvent *event, QPushButton *confirmar, QPushButton *cancelar);

} // namespace TeclasDialogo
