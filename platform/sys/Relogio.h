#pragma once
// Where the engines read the moment and the day from: handed to them in their
// context (the payroll's, the record store's), the system's clock unless the
// caller gives another, so that a test can fix "today" and "now".
#include <QDate>
#include <QDateTime>
#include <QTime>

class Relogio {
public:
  virtual ~Relogio() = default;
  // The moment, in local time.
  virtual QDateTime agora() const = 0;
  QDate hoje() const { return agora().date(); }
  QTime hora() const { return agora().time(); }
  // The system's clock, for the whole program.
  static const Relogio &sistema();
};

// A clock that shows the moment it is given, until told another.
class RelogioFixo : public Relogio {
public:
  explicit RelogioFixo(const QDateTime &momento) : momento_(momento) {}
  QDateTime agora() const override { return momento_; }
  void define(const QDateTime &momento) { momento_ = momento; }

private:
  QDateTime momento_;
};
