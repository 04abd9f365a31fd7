#pragma once
// The bank accounts window (frmTabConta): the reference-table layer on the
// working year's Conta, with the account's bank, NIB, IBAN (both refused with
// a wrong check digit), SWIFT code, transfer-file format and operation code;
// the employees paid by transfer from it on their tab; a delete refused while
// an employee, a slip or a transfer batch names the account.
#include "forms/RecordWindowConfig.h"

namespace frmTabConta {

inline constexpr const char *Classe = "frmTabConta";
// The right "Contas Bancárias" of the tables: opening the window and writing the accounts need it.
inline constexpr int DireitoContas = 29;

QStringList Ficheiros();
RecordWindowConfig Configuracao();
void Regista();

} // namespace frmTabConta
