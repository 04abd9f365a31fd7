#include "Localizacao.h"

#include "platform/sys/AppSettings.h"
#include "platform/widgets/TraducoesQt.h"

#include <QLocale>

namespace Localizacao {

QString Nome() {
  const QString nome =
      AppSettings::GetSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"), QStringLiteral("Localizacao"))
          .trimmed();
  // A name Qt does not know gives the C locale: keep the Portuguese one then.
  if (nome.isEmpty() || QLocale(nome).language() == QLocale::C)
    return QStringLiteral("pt_PT");
  return nome;
}

void Aplica() {
  const QLocale local(Nome());
  QLocale::setDefault(local);
  TraducoesQt::Instala(local);
}

void PreparaAmbiente() {
  TraducoesQt::PreparaAmbiente(Nome());
}

} // namespace Localizacao
