#pragma once
// The windows of the contract and working-time tables on the reference-table
// layer of the record-window frame, over the working year's tables:
// contract types (frmTabContrato, with their staff-census and social-balance
// classifications, Segurança Social modality and holiday cost centre),
// professional situations (frmTabSitProf), working-time duration types
// (frmTabDurTempo) and regimes (frmTabRegDuracao). Each lists the employees
// that use the record, refuses to delete a record an employee or a pay slip
// still points to. The professional situations and the duration regimes open
// and write only for a user holding their right; the contract types and the
// duration types are open to every user, their saves too.
#include "forms/RecordWindowConfig.h"

namespace frmTabContrato {
inline constexpr const char *Classe = "frmTabContrato";
inline constexpr int Direito = 21; // "Tipos de Contrato": the right no entry nor save asks
RecordWindowConfig Configuracao();
void Regista();
} // namespace frmTabContrato

namespace frmTabSitProf {
inline constexpr const char *Classe = "frmTabSitProf";
inline constexpr int Direito = 23; // "Situação Profissional"
RecordWindowConfig Configuracao();
void Regista();
} // namespace frmTabSitProf

namespace frmTabDurTempo {
inline constexpr const char *Classe = "frmTabDurTempo";
inline constexpr int Direito = 22; // "Reg.Duração Trab.": the working time's right, not asked here
RecordWindowConfig Configuracao();
void Regista();
} // namespace frmTabDurTempo

namespace frmTabRegDuracao {
inline constexpr const char *Classe = "frmTabRegDuracao";
inline constexpr int Direito = 22; // "Reg.Duração Trab."
RecordWindowConfig Configuracao();
void Regista();
} // namespace frmTabRegDuracao
