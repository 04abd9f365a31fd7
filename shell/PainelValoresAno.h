#pragma once
// The processing-year card's panel of the working year's slip and legal
// values (FrRecibo): the user's last slip number, the slip's print model and
// the system's last number on "RECIBOS", the Segurança Social ceiling, the
// minimum wage, the IRS surcharge and the IAS (shown only) on "IRS/S.SOCIAL".
// Its edits mark the card changed; the save takes its values with the row.
#include "ServicosAno.h"

#include <QGroupBox>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class RecordWindow;
struct RegistoDados;

class PainelValoresAno : public QGroupBox {
  Q_OBJECT
public:
  // Placed at the right of the fields of the card's first tab.
  explicit PainelValoresAno(RecordWindow &w);
  // The panel of a processing-year window's card.
  static PainelValoresAno *De(const RecordWindow &w);

  // The panel exists only where the payroll module handed in its reading and writing.
  static bool Disponivel();
  // Shows the working year's stored values (the year 2016 kept its legal values fixed).
  void MostraAnoDeTrabalho();
  // The stored values with the panel's edits, into the record's extras ("ValoresRecibo").
  void Dados(RegistoDados &r) const;

private:
  QSpinBox *m_ultimo = nullptr;
  QLineEdit *m_modelo = nullptr, *m_sistema = nullptr;
  QDoubleSpinBox *m_limiteSS = nullptr, *m_salMinimo = nullptr, *m_txIrs = nullptr, *m_ias = nullptr;
};
