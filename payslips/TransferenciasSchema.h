#pragma once
// The tables of bank transfers: ExportMaster (one row per registered
// transfer), ExportDetail (one line per slip and transfer) and EmpSEPA (the
// company's identity the SEPA file is written with). The slip marks
// Recibos.ExportRec and Recibos.ExportCRef are declared with the slips. The
// year database's numbered schema step makes the two transfer tables; the
// lines' IBAN columns come with the transfer window, which adds them when it
// opens on a year that lacks them, and EmpSEPA with the first SEPA file.
#include <QString>

class DbConnection;

namespace TransferenciasSchema {

// Declares them in the company-year catalogue. Safe to call more than once.
void registerSchema();

// ExportDetail with its IBAN columns (IBANExport, SwiftExport, TemIBANExport):
// true when it has them, or once they are added, the lines there given 0,
// empty and empty, in one transaction on the connection. False with the
// statement that failed (empty when the transaction could not begin) and the
// engine's error; nothing changed then.
bool ActualizaExportDetail(DbConnection &cn, QString &instrucao, QString &erro);

// EmpSEPA dropped, when there, and made anew (Id, Nome, Morada, Cpostal, NIF,
// Pais) in one transaction. False with the engine's error; nothing changed then.
bool CriaTabelaSEPA(DbConnection &cn, QString &erro);

} // namespace TransferenciasSchema
