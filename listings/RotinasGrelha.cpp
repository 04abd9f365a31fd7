#include "RotinasGrelha.h"

namespace CV2004RotinasGrelha {

namespace {
constexpr int kFlagLength = 40;
constexpr int kLastFlag = 25;
} // namespace

bool LerFlag(const QString &flags, int n) {
  if (n < 1 || n > kLastFlag)
    return false;
  return n <= flags.size() && flags.at(n - 1) == QLatin1Char('1');
}

bool MarcaFlag(QString &flags, int n, bool value) {
  flags = flags.leftJustified(kFlagLength, QLatin1Char('0'), true);
  if (n < 1 || n > kLastFlag)
    return false;
  flags[n - 1] = value ? QLatin1Char('1') : QLatin1Char('0');
  return true;
}

} // namespace CV2004RotinasGrelha
