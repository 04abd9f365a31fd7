#pragma once
// The tables of bank transfers: ExportMaster (one row per registered
// transfer), ExportDetail (one line per slip and transfer) and EmpSEPA (the
// company's identity the SEPA file is written with). The slip marks
// Recibos.ExportRec and Recibos.ExportCRef are declared with the slips. Older
// year databases get the tables, and the IBAN columns of the lines, through
// the numbered schema step.

namespace TransferenciasSchema {

// Declares them in the company-year catalogue. Safe to call more than once.
void registerSchema();

} // namespace TransferenciasSchema
