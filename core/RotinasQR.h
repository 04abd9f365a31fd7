#pragma once
// The text encoded in the QR code printed on an invoicing document, in the
// field layout of the tax authority (Autoridade Tributária e Aduaneira):
// fields "A:" to "S:" separated by "*". The document is read from the
// invoicing program's tables through the caller's connection.
#include "platform/sys/Money.h"

#include <QString>

class DbConnection;

namespace CV2004RotinasBase {

// The QR text of the document. The issuer is the working company: its tax
// number (AppEmpNCtr of the application context) comes from the caller, since
// that context lives above this library. Never fails: a failure gives a text
// beginning "QR CODE :" with its description, printed in the code's place.
QString TextoQRDocumento(qint32 idDocumento, DbConnection &ligacao, const QString &nifEmitente);

// The two-letter code of a document type (SaftTipoDoc 1 to 36); "??" outside.
QString CodigoTipoDocumento(qint16 tipoDocumento);
// True for the types that are signed (their QR text carries fields G, H and Q).
bool TipoDocAssinado(qint16 tipoDocumento);
// The amount with two decimals (an exact half away from zero), "." as the
// decimal point, no thousands separator and "-" before a negative amount.
QString ValorComPonto(const Money &valor);

// The software certificate number the tax authority gave the invoicing
// program (field R). A setting of the installation, empty until it is set;
// false, with the reason in erro, when it cannot be stored.
QString CertificadoFacturacao();
bool DefineCertificadoFacturacao(const QString &numero, QString *erro = nullptr);

} // namespace CV2004RotinasBase
