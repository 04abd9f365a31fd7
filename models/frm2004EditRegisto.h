#pragma once
// The register of print models ("Registo de Modelos de Recibos"): a record
// window over the company-year's Modelos, on the code tables' card, with the
// name, notes, margins, model type and printer of each model. A model file
// made by the editor is imported into the card of a saved model (its kind,
// margins and block) and written with its next save, in the save's one
// transaction; a stored model is exported back to a model file; the
// company's configured slip model is never deleted.
#include "forms/RecordWindowConfig.h"

namespace frm2004EditRegisto {

inline constexpr const char *Classe = "frm2004EditRegisto";
inline const QString Titulo = QStringLiteral("Registo de Modelos de Recibos");
inline constexpr int FormVistas = 5;
inline constexpr int ListagemModelos = 21500;

RecordWindowConfig Configuracao();
void Regista();

} // namespace frm2004EditRegisto
