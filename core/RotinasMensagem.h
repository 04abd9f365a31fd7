#pragma once
// Questions, notices and unexpected failures: every one reaches the user
// through these routines (and the dialog service behind them, which tests
// replace with a scripted answerer).
#include <QString>

class QWidget;

namespace CV2004RotinasBase {

// Kinds: 1 information, 2 warning, 3 question, 4 stop, 5 question answered No by default.
// True only when the user answered Yes.
bool Mensagem(const QString &texto, const QString &titulo, int tipo, int ajuda = 0, QWidget *dono = nullptr,
              int tempoNao = -1, int tempoSim = -1);
// Shows the error dialog and appends the entry to the error log. Mode 1 offers
// "TERMINAR"; the result is true only when the user chose it.
bool MostraErro(QString &mensagem, int modo = 0, int numeroErro = 0, const QString &descricaoErro = QString());
// Opens the help at a topic; an empty file means the current help file, written back.
void MostraAjuda(QWidget *janela, int topico, QString &ficheiro);

} // namespace CV2004RotinasBase
