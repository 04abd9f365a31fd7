#include "Relogio.h"

namespace {
class RelogioSistema : public Relogio {
public:
  QDateTime agora() const override { return QDateTime::currentDateTime(); }
};
} // namespace

const Relogio &Relogio::sistema() {
  static const RelogioSistema relogio;
  return relogio;
}
