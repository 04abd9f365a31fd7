#pragma once
// Values of the running program that the workstation window sets when the
// user confirms it and that hold until the program ends (the time-outs,
// direct printing and the theme live in Sessao). 0 until the window is
// confirmed for the first time.
namespace ValoresPosto {

// Window positions are not kept.
inline bool PosicoesFixas = false;
// Interactive mail: 0 through the mail program's automation, otherwise through
// the standard messaging interface.
inline int RotaEmail = 0;
// Version of the office programs.
inline int VersaoExcel = 0;
// Picture scale of listings, in percent.
inline int EscalaImagens = 0;

} // namespace ValoresPosto
