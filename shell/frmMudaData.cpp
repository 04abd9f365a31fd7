/*
 * Changes the session's working date through a modal dialog that holds the date twice, as masked
 * text and in a date picker. The text decides: leaving the box validates it and pushes its date
 * into the picker, while a date picked there is written back as text. m_aCopiar marks the dialog's
 * own writes to the picker so that they don't echo into the text. The session is written only on
 * confirmation, from the text.
 */
#include "frmMudaData.h"

#include "core/RotinasFormato.h"
#include "core/Sessao.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Must agree with the input mask and with the fixed offsets DataDoTexto cuts at: day at 0, month
// at 3, year at 6.
const QString FormatoData = QStringLiteral("dd-MM-yyyy");
}

frmMudaData::frmMudaData(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMudaData"));
  setWindowTitle(QStringLiteral("Mudar de Data"));
  setModal(true);

  m_mensagem = new QLabel(QStringLiteral("Mudar Data de Trabalho"), this);
  m_mensagem->setObjectName(QStringLiteral("Mensagem"));
  QFont f = m_mensagem->font();
  f.setBold(true);
  m_mensagem->setFont(f);
  auto *rotulo = new QLabel(QStringLiteral("Nova Data Trabalho :"), this);
  rotulo->setObjectName(QStringLiteral("Label1_0"));
  m_texto = new QLineEdit(this);
  m_texto->setObjectName(QStringLiteral("EcrDataLanc"));
  m_texto->setInputMask(QStringLiteral("99-99-9999"));
  // The session's relogio is dereferenced here, so it must be set before the dialog is built.
  m_data = new CaixaData(*Sessao::atual().relogio, this);
  m_data->setObjectName(QStringLiteral("EcrData"));
  m_ok = new QPushButton(QStringLiteral("&Confirmar"), this);
  m_ok->setObjectName(QStringLiteral("cmdOK"));
  m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_cancelar->setObjectName(QStringLiteral("cmdCancel"));
  // Enter in the text box must not press a button.
  m_ok->setAutoDefault(false);
  m_cancelar->setAutoDefault(false);

  auto *grelha = new QGridLayout;
  grelha->addWidget(rotulo, 0, 0);
  grelha->addWidget(m_texto, 0, 1);
  grelha->addWidget(m_data, 0, 2);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_ok);
  botoes->addWidget(m_cancelar);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_mensagem);
  layout->addLayout(grelha);
  layout->addLayout(botoes);
  setTabOrder(m_texto, m_data);
  setTabOrder(m_data, m_ok);
  setTabOrder(m_ok, m_cancelar);

  // Runs before the filter and signals are attached, so this first fill triggers none of the
  // handlers below.
  carrega();

  m_texto->installEventFilter(this);
  m_data->installEventFilter(this);
  connect(m_data, &QDateEdit::userDateChanged, this, &frmMudaData::dataEscolhida);
  // A click on the date already shown changes nothing in the picker and so emits no
  // userDateChanged; this connection still copies it to the text.
  connect(m_data->calendarWidget(), &QCalendarWidget::clicked, this, [this](const QDate &d) {
    dataEscolhida(d);
    QTimer::singleShot(0, m_texto, [this] { m_texto->setFocus(); });
  });
  connect(m_ok, &QPushButton::clicked, this, &frmMudaData::confirmar);
  connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
  m_texto->setFocus();
}

void frmMudaData::carrega() {
  const QDate hoje = Sessao::atual().DataTrabalho;
  m_aCopiar = true;
  m_texto->setText(hoje.toString(FormatoData));
  m_data->setDate(hoje);
  m_aCopiar = false;
  // An earlier opening may have ended with a rejected text and the button disabled.
  m_ok->setEnabled(true);
}

void frmMudaData::showEvent(QShowEvent *evento) {
  // A window kept between openings starts again from the current working date.
  if (!evento->spontaneous())
    carrega();
  QDialog::showEvent(evento);
}

QDate frmMudaData::DataDoTexto(const QString &texto) {
  bool okAno = false, okMes = false, okDia = false;
  const int ano = texto.mid(6, 4).trimmed().toInt(&okAno);
  const int mes = texto.mid(3, 2).trimmed().toInt(&okMes);
  const int dia = texto.mid(0, 2).trimmed().toInt(&okDia);
  if (!okAno || !okMes || !okDia || ano < 1)
    return QDate();
  // Counting on from 1 January carries overflow instead of failing: 31-04-2026 goes to 1 April,
  // then 30 days on to 1 May. Zero steps back: 00-03-2026 gives 28 February.
  return QDate(ano, 1, 1).addMonths(mes - 1).addDays(dia - 1);
}

bool frmMudaData::ValidaTexto() {
  QString copia = m_texto->text();
  const bool ok = CV2004RotinasBase::ValidaData(copia, Sessao::atual().relogio->hoje());
  m_ok->setEnabled(ok);
  // Checked or not, the picker takes the date the text reads as (overflow
  // carried): 31-04-2026 shows 1 May while the box keeps the focus.
  const QDate lida = DataDoTexto(m_texto->text());
  if (lida.isValid()) {
    // setDate emits userDateChanged; without the flag dataEscolhida would replace a rejected
    // 31-04-2026 with 01-05-2026 and enable the button again.
    m_aCopiar = true;
    m_data->setDate(lida);
    m_aCopiar = false;
  }
  return ok;
}

void frmMudaData::dataEscolhida(const QDate &data) {
  if (m_aCopiar || !data.isValid())
    return;
  m_texto->setText(data.toString(FormatoData));
  m_ok->setEnabled(true);
}

bool frmMudaData::eventFilter(QObject *objeto, QEvent *evento) {
  if (objeto == m_texto) {
    switch (evento->type()) {
    case QEvent::KeyPress: {
      auto *k = static_cast<QKeyEvent *>(evento);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        cls2004Keyboard::instancia().PressKeyVK(9);
        return true;
      }
      // Each typed character replaces the one under the caret.
      if (!k->text().isEmpty() && k->text().at(0).isPrint() && !m_texto->hasSelectedText())
        m_texto->setSelection(m_texto->cursorPosition(), 1);
      break;
    }
    case QEvent::FocusIn:
      // The filter runs before the box handles the event itself, so the caret move is queued to
      // come last.
      QTimer::singleShot(0, m_texto, [this] { m_texto->setCursorPosition(0); });
      break;
    case QEvent::FocusOut:
      // A text that is no date keeps the focus in the box.
      if (!ValidaTexto())
        QTimer::singleShot(0, m_texto, [this] { m_texto->setFocus(); });
      break;
    default:
      break;
    }
  } else if (objeto == m_data && evento->type() == QEvent::FocusIn) {
    const QDate d = DataDoTexto(m_texto->text());
    if (d.isValid()) {
      m_aCopiar = true;
      m_data->setDate(d);
      m_aCopiar = false;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void frmMudaData::confirmar() {
  // The button may be pressed before the box was left: check again.
  if (!ValidaTexto()) {
    m_texto->setFocus();
    return;
  }
  // Stored before accept(), so whoever opened the dialog finds the new date once it closes.
  Sessao::atual().DataTrabalho = DataDoTexto(m_texto->text());
  accept();
}
