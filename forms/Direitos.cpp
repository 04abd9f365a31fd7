/*
 * Checks a user's facts against demands: each member set in a demand can only refuse, and one
 * passing demand in a list suffices.
 */
#include "Direitos.h"

namespace Direitos {

bool cumpre(const Exigencia &e, const Factos &f) {
  if (e.supervisor && !f.supervisor)
    return false;
  // Right 0 is a real right, so only a negative number skips this test.
  if (e.direito >= 0 && !f.Autoriza(e.direito))
    return false;
  if (e.cfgEmp && !f.CfgEmp())
    return false;
  if (e.cfgAno && !f.CfgAno())
    return false;
  if (e.ano == Ano::Ligado && !f.ligado)
    return false;
  if (e.ano == Ano::Desligado && f.ligado)
    return false;
  return true;
}

bool cumpreAlguma(const QList<Exigencia> &exigencias, const Factos &factos) {
  if (exigencias.isEmpty())
    return true;
  for (const Exigencia &e : exigencias)
    if (cumpre(e, factos))
      return true;
  return false;
}

QString TextoSemPermissao() {
  return QStringLiteral("Não tem permissão para utilizar esta opção.");
}

} // namespace Direitos
