#include "CaixaData.h"

#include "platform/sys/FormaData.h"
#include "platform/sys/Relogio.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kFormato = FormaData::padrao();

} // namespace

CaixaData::CaixaData(const Relogio &relogio, QWidget *parent) : QDateEdit(parent), m_relogio(&relogio) {
  setCalendarPopup(true);
  setDisplayFormat(kFormato);
  // Its first date is no date: an empty box, stored as none.
  setSpecialValueText(QStringLiteral(" "));
  limpa();
  // A day picked in the calendar is a whole date, whatever was typed before.
  if (QCalendarWidget *c = calendarWidget())
    for (auto sinal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
      connect(c, sinal, this, [this] { m_comecada = false; });
}

void CaixaData::setSempreData(bool sempre) {
  m_sempreData = sempre;
  setSpecialValueText(sempre ? QString() : QStringLiteral(" "));
}

QString CaixaData::Formato() {
  return kFormato;
}

void CaixaData::setNomeCampo(const QString &nome) {
  m_nome = nome.trimmed();
  while (m_nome.endsWith(QLatin1Char(':')))
    m_nome = m_nome.chopped(1).trimmed();
}

QDate CaixaData::dataTrabalho() const {
  const QDate d = m_dataTrabalho ? m_dataTrabalho() : QDate();
  return d.isValid() ? d : m_relogio->hoje();
}

bool CaixaData::impossivel(const QString &texto) const {
  static const QRegularExpression dia(QStringLiteral("^\\s*(\\d{2})-(\\d{2})-(\\d{4})\\s*$"));
  const QRegularExpressionMatch m = dia.match(texto);
  return m.hasMatch() && !QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

bool CaixaData::Verifica(QString &erro) const {
  const QString texto = lineEdit()->text();
  if (m_menda || !impossivel(texto))
    return true;
  erro = QStringLiteral("A data %1 do campo «%2» não existe.").arg(texto.trimmed(), m_nome);
  return false;
}

QValidator::State CaixaData::validate(QString &input, int &pos) const {
  // A day past the end of its month is never taken as the month's last day:
  // it stays unfinished, so the box keeps its date until it is corrected.
  // The base box still reads the text (it moves to the next section as the
  // digits come), but the day it would make of it is not taken.
  QString lido = input;
  int posicao = pos;
  const QValidator::State estado = QDateEdit::validate(lido, posicao);
  if (impossivel(input))
    return QValidator::Intermediate;
  input = lido;
  pos = posicao;
  return estado;
}

void CaixaData::fixup(QString &input) const {
  if (!impossivel(input))
    QDateEdit::fixup(input);
}

void CaixaData::keyPressEvent(QKeyEvent *e) {
  // A digit typed into an empty box starts a date: the working date, its day
  // section taken by what is typed, then the month and year as typed.
  const bool digito = !isReadOnly() && !e->text().isEmpty() && e->text().at(0).isDigit() &&
                      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (vazia() && digito) {
    setDate(dataTrabalho());
    setCurrentSection(QDateTimeEdit::DaySection);
    setSelectedSection(QDateTimeEdit::DaySection);
    m_comecada = true;
    m_digitos[0] = m_digitos[1] = m_digitos[2] = 0;
  }
  if (m_comecada && digito) {
    // The part the digit goes into is the one the caret stands in now.
    switch (currentSection()) {
    case QDateTimeEdit::DaySection:
      ++m_digitos[0];
      break;
    case QDateTimeEdit::MonthSection:
      ++m_digitos[1];
      break;
    case QDateTimeEdit::YearSection:
      ++m_digitos[2];
      break;
    default:
      break;
    }
  }
  QDateEdit::keyPressEvent(e);
  // A day the month has not (yet) got, 29-02 before the year is typed: the
  // typing goes on to the next section as with any other day.
  if (impossivel(lineEdit()->text())) {
    const int p = lineEdit()->cursorPosition();
    if (p == 2 || p == 3)
      lineEdit()->setSelection(3, 2);
    else if (p == 5 || p == 6)
      lineEdit()->setSelection(6, 4);
  }
}

void CaixaData::mousePressEvent(QMouseEvent *e) {
  const bool estavaVazia = vazia();
  QDateEdit::mousePressEvent(e);
  if (estavaVazia)
    abreNaDataTrabalho();
}

void CaixaData::abreNaDataTrabalho() {
  // The calendar of an empty box shows the working date's month, not the
  // box's first date; nothing is chosen until the user picks a day.
  if (!calendarPopup())
    return;
  QCalendarWidget *c = calendarWidget();
  if (c && c->isVisible()) {
    const QDate d = dataTrabalho();
    c->setCurrentPage(d.year(), d.month());
  }
}

bool CaixaData::Menda() {
  if (!m_menda)
    return true;
  const QString lido = lineEdit()->text();
  QString texto =
      vazia() || lido.trimmed().remove(QLatin1Char('-')).trimmed().isEmpty() ? QStringLiteral("  -  -    ") : lido;
  if (m_menda(texto) && !vazia())
    return true;
  const QDate d = QDate::fromString(texto, kFormato);
  if (d.isValid())
    setDate(d);
  else
    lineEdit()->setText(texto);
  return false;
}

void CaixaData::focusOutEvent(QFocusEvent *e) {
  if (e->reason() != Qt::PopupFocusReason) {
    const bool parcial = m_comecada && (m_digitos[0] < 1 || m_digitos[1] < 1 || m_digitos[2] < 4);
    m_comecada = false;
    if (m_parcialVazia && parcial && !vazia()) {
      QDateEdit::focusOutEvent(e);
      limpa();
      return;
    }
  }
  if (m_menda && e->reason() != Qt::PopupFocusReason && !Menda()) {
    // Mended in place: the box keeps the focus on the mended text.
    QDateEdit::focusOutEvent(e);
    QTimer::singleShot(0, this, [this] { setFocus(); });
    return;
  }
  // A day that does not exist stays as typed, without a message, and the box
  // keeps the focus until it is corrected or emptied. The base box would put
  // its last date back over the text as it lets the focus go, and again as it
  // takes it by the keyboard or the program; so it is not told of the leaving,
  // and the focus comes back as by the mouse.
  if (e->reason() != Qt::PopupFocusReason && !m_menda && impossivel(lineEdit()->text())) {
    QWidget::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason)
      QTimer::singleShot(0, this, [this] { setFocus(Qt::MouseFocusReason); });
    return;
  }
  QDateEdit::focusOutEvent(e);
}
