#pragma once
// The hook of the document viewer for a personalised e-mail of a document:
// the installation's own subject, message and addresses for it. This
// installation has none: the answer is false and nothing is changed, so the
// viewer keeps its default texts.
#include <QString>
#include <QVariant>

class DbConnection;

namespace Qvt2004RotinasBase {

bool MensagemPersonalizada(DbConnection &cn, QVariant &valor1, QVariant &valor2, QString &assunto, QString &mensagem,
                           QString &copia, QString &copiaOculta, QString &outro);

} // namespace Qvt2004RotinasBase
