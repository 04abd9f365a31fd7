#include "CV2004RotinasGrelha.h"

namespace CV2004RotinasGrelha {

namespace {
constexpr int Tamanho = 40;
constexpr int UltimaPosicao = 25;
} // namespace

bool LerFlag(const QString &flags, int posicao) {
  if (posicao < 1 || posicao > UltimaPosicao)
    return false;
  const QString s = flags + QString(Tamanho, QLatin1Char('0'));
  return s.at(posicao - 1) == QLatin1Char('1');
}

bool MarcaFlag(QString &flags, int posicao, bool ligado) {
  flags = (flags + QString(Tamanho, QLatin1Char('0'))).left(Tamanho);
  if (posicao < 1 || posicao > UltimaPosicao)
    return false;
  flags[posicao - 1] = ligado ? QLatin1Char('1') : QLatin1Char('0');
  return true;
}

} // namespace CV2004RotinasGrelha
