#pragma once
// The annual declaration window's tables brought up to the columns it uses as it opens.
#include "DeclaracaoAnual.h"
#include "forms/RecordWindowConfig.h"

class RecordWindow;

namespace frmDeclMod10v13 {

// On the window's connection: the groups of the later file versions' columns
// up to the window's file version `versao` that the year's tables lack, added
// by the update installed for them; each group that cannot be added is told in
// the error dialog, and the window goes on.
void ActualizarTabelas(RecordWindow &w, int versao);
// Runs ActualizarTabelas as the window opens, right after its connection
// opened, before anything reads the tables; the list leaves out the later
// columns the header lacks, the holder lines read those the lines lack as empty.
void declaraActualizarTabelas(RecordWindowConfig &c, int versao);
// The Quadro 4 a stored declaration holds, read on the window's connection; a read that fails is told as the
// record's reading failure, the card showing 0 in its boxes.
DeclaracaoAnual::Quadro4 Quadro4Guardado(RecordWindow &w, int idDeclaracao);

} // namespace frmDeclMod10v13
