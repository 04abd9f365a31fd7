#pragma once
// The IRS withholding tables of the company-year database: the tables from
// July 2023 on (IRSMaster with the taxpayer situation of each table, IRSDetail
// with the bracket lines, Proc2023 mapping a table to its bracket sets) and the
// older tables with a rate per number of dependants (TabelaIRS, LinhasTabIRS,
// Proc2018).
//
// Besides the historical columns every table row carries the dates of the
// payments its edition applies to (DataIniTab, DataFimTab, "yyyy-MM-dd", an
// empty end while in force), so that a year database keeps every edition of
// its year and the withholding picks the one in force for the month of the pay;
// and every bracket line keeps where its figures were read (Fonte).

namespace TabelasIRSSchema {

void registerSchema();

} // namespace TabelasIRSSchema
