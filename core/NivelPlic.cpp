#include "NivelPlic.h"

#include <cmath>

NivelPlic NivelPlic::Le(const QString &nivel) {
  bool ok = false;
  const double v = nivel.trimmed().toDouble(&ok);
  // std::nearbyint rounds a half to the even neighbour (the default mode).
  const double r = ok ? std::nearbyint(v) : 0.0;
  const int n = r >= -32768.0 && r <= 32767.0 ? static_cast<int>(r) : 0;
  NivelPlic p;
  p.supervisor = n / 100 == 1;
  p.gestor = (n % 100) / 10 == 1;
  p.anula = n % 10 == 1;
  return p;
}
