/*
 * Forwards to the shared window with its own object name and verificaAnexo false; linhas and
 * produtor are moved on, not copied.
 */
#include "frmEnviaEmail.h"

frmEnviaEmail::frmEnviaEmail(const EnvioListagensEmail::Definicao &d, QList<EnvioListagensEmail::Linha> linhas,
                             int actual, EnvioListagensEmail::Produtor produtor, DbConnection *cn, QWidget *parent)
    : frm99EnviaEmail(QStringLiteral("frmEnviaEmail"), false, d, std::move(linhas), actual, std::move(produtor), cn,
                      parent) {}
