#pragma once
// The bulk e-mail window of the older listing viewer: the same window as
// frm99EnviaEmail, save that an automatic run sends a row whose listing was
// reported produced even when its file is missing, so that the sender refuses
// that row, naming the file, and the run goes on with the next one.
#include "frm99EnviaEmail.h"

class frmEnviaEmail : public frm99EnviaEmail {
  Q_OBJECT

public:
  frmEnviaEmail(const EnvioListagensEmail::Definicao &d, QList<EnvioListagensEmail::Linha> linhas, int actual,
                EnvioListagensEmail::Produtor produtor, DbConnection *cn, QWidget *parent = nullptr);
};
