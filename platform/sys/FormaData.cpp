#include "FormaData.h"

namespace FormaData {

QString padrao() {
  return QStringLiteral("dd-MM-yyyy");
}

QString texto(const QDate &data) {
  return data.isValid() ? data.toString(padrao()) : QString();
}

} // namespace FormaData
