#pragma once
// The SEPA credit transfer file of a registered transfer (ISO 20022
// pain.001.001.03, the form banks in Portugal take for salary payments): one
// payment information block paid from the company account's IBAN and BIC, one
// transaction per slip with the employee's name and IBAN, the count and the
// control sum, every text in the SEPA character set. The company's identity is
// the row of EmpSEPA, rewritten before each conversion; the file is written
// whole under a temporary name, or not at all.
#include "TransferenciasBancarias.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class DbConnection;

namespace ConversorSEPA {

struct Empresa {
  QString nome, morada, cpostal, nif, pais;
};

// Rewrites the one row of EmpSEPA (texts cut to 50, the country "PT" when
// empty) in one transaction; false with the database's error on a failure.
bool RegistaEmpresa(DbConnection &cn, const Empresa &e, QString &erro);

// The text in the SEPA character set (letters without diacritics, digits and
// / - ? : ( ) . , ' + and the blank), other characters as blanks, cut to the
// length.
QString TextoSEPA(const QString &texto, int maximo);

// The document of the transfer, created at that moment; false with the
// message (a company account without IBAN or BIC, an employee without a valid
// IBAN or NIB, a total or count that is not the transfer's).
bool Documento(DbConnection &cn, int numExport, const QDateTime &momento, QByteArray &xml, QString &erro);

// Checks the right, writes the transfer's file at the path.
bool Converte(const TransferenciasBancarias::Contexto &ctx, int numExport, const QDateTime &momento,
              const QString &caminho, QString &erro);

} // namespace ConversorSEPA
