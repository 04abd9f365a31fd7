#pragma once
// The users window (frmGestUsers): the register of the people who may log in,
// with their six access flags and their permissions per company, built as a
// configuration of the record window.
#include "forms/RecordWindowConfig.h"

namespace frmGestUsers {

// The window's class name in the registry of windows (the menu's name).
inline constexpr const char *Classe = "frmGestUsers";

// The register's configuration (table Users, code CodUsr, name NomeUsr).
RecordWindowConfig Configuracao();
// Registers the window under its class name "frmGestUsers".
void Regista();

// The refusal of a save whose code box is empty.
QString TextoCodigoVazio();

// Captions of the six flag boxes EcrFlag_0..EcrFlag_5 (positions 1 to 6 of the level string).
QString LegendaFlag(int i);

} // namespace frmGestUsers
