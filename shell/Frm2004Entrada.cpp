#include "Frm2004Entrada.h"

#include "core/Sessao.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What survives from one showing to the next.
struct EstadoEntrada {
  QString myOBDC;
  qint16 myIndice = 0;
  QString legenda; // text of the last "AP=" line read
  QString rotulo;  // text of the last "EP=" line read
};

EstadoEntrada &estado() {
  static EstadoEntrada e;
  return e;
}

// Group files are UTF-8, or the Windows code page of the older installers.
QString descodifica(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString texto = utf8.decode(bytes);
  if (!utf8.hasError())
    return texto;
  return CodePageText::decode(bytes, CodePageText::CodePage::Windows1252);
}

// 60 twips at 15 twips a pixel.
constexpr int MargemFundo = 4;

} // namespace

Frm2004Entrada::Frm2004Entrada(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm2004Entrada"));
  setModal(true);
  resize(420, 320);

  m_fundo = new QLabel(this);
  m_fundo->setObjectName(QStringLiteral("LblFundo"));
  m_fundo->setFrameShape(QFrame::Box);
  m_imagem = new QLabel(this);
  m_imagem->setObjectName(QStringLiteral("ImgFundo"));
  m_imagem->setScaledContents(true);

  m_rotulo = new QLabel(this);
  m_rotulo->setObjectName(QStringLiteral("LblEntrada"));
  m_rotulo->setWordWrap(true);
  m_lista = new QListWidget(this);
  m_lista->setObjectName(QStringLiteral("LstEntradas"));
  m_seleccionar = new QPushButton(QStringLiteral("Seleccionar"), this);
  m_seleccionar->setObjectName(QStringLiteral("cmdSeleccionar"));
  m_seleccionar->setDefault(true);
  m_abandonar = new QPushButton(QStringLiteral("Abandonar"), this);
  m_abandonar->setObjectName(QStringLiteral("cmdAbandonar"));

  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_seleccionar);
  botoes->addWidget(m_abandonar);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(m_rotulo);
  layout->addWidget(m_lista, 1);
  layout->addLayout(botoes);
  m_imagem->lower();
  m_fundo->lower();

  // The window is painted before the file is read.
  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  m_timer->setInterval(10);
  connect(m_timer, &QTimer::timeout, this, &Frm2004Entrada::Preencher);
  connect(m_seleccionar, &QPushButton::clicked, this, &Frm2004Entrada::Seleccionar);
  connect(m_abandonar, &QPushButton::clicked, this, &Frm2004Entrada::Abandonar);
  connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { Seleccionar(); });
  // Any way of closing other than a choice counts as leaving.
  connect(this, &QDialog::rejected, this, [this] { m_bSaida = true; });
}

QString Frm2004Entrada::myOBDC() {
  return estado().myOBDC;
}
void Frm2004Entrada::setmyOBDC(const QString &v) {
  estado().myOBDC = v;
}
qint16 Frm2004Entrada::myIndice() {
  return estado().myIndice;
}
void Frm2004Entrada::setmyIndice(qint16 v) {
  estado().myIndice = v;
}
void Frm2004Entrada::Repor() {
  estado() = EstadoEntrada();
}

void Frm2004Entrada::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  m_seleccionar->setEnabled(true);
  m_abandonar->setEnabled(true);
  m_timer->start();
}

void Frm2004Entrada::LerFicheiroGrupo() {
  m_entradas.clear();
  QFile f(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("GrupoCV.txt")));
  if (!f.open(QIODevice::ReadOnly))
    return;
  while (!f.atEnd()) {
    QString linha = descodifica(f.readLine());
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
      linha.chop(1);
    const QString tipo = linha.left(3).toUpper();
    const QString resto = linha.mid(3);
    if (tipo == QLatin1String("AP=")) {
      estado().legenda = resto;
    } else if (tipo == QLatin1String("EP=")) {
      estado().rotulo = resto;
    } else if (tipo == QLatin1String("BD=")) {
      // The name has at least three characters: its "=" is looked for from
      // its fourth character on; the connection string keeps its own "=".
      const qsizetype igual = linha.indexOf(QLatin1Char('='), 6);
      if (igual < 0)
        continue;
      m_entradas.append({linha.mid(3, igual - 3), linha.mid(igual + 1)});
    }
    // "LP=" and any other line: nothing to do.
  }
}

void Frm2004Entrada::Preencher() {
  m_timer->stop();
  m_bSaida = true;
  LerFicheiroGrupo();
  m_lista->clear();
  for (const auto &e : m_entradas)
    m_lista->addItem(e.first);
  m_rotulo->setText(estado().rotulo);
  setWindowTitle(estado().legenda);
  if (m_lista->count() > 0)
    m_lista->setCurrentRow(estado().myIndice >= 0 && estado().myIndice < m_lista->count() ? estado().myIndice : 0);
  QPalette p = m_lista->palette();
  p.setColor(QPalette::Base, m_seleccionar->palette().color(QPalette::Button));
  m_lista->setPalette(p);
}

void Frm2004Entrada::Seleccionar() {
  m_seleccionar->setEnabled(false);
  m_abandonar->setEnabled(false);
  const int linha = m_lista->currentRow();
  if (linha >= 0 && linha < m_entradas.size()) {
    estado().myOBDC = m_entradas.at(linha).second;
    estado().myIndice = qint16(linha);
  }
  m_bSaida = false;
  done(QDialog::Accepted);
}

void Frm2004Entrada::Abandonar() {
  m_bSaida = true;
  done(QDialog::Rejected);
}

void Frm2004Entrada::setImagemFundo(const QPixmap &imagem) {
  m_pixmap = imagem;
  m_imagem->setPixmap(imagem);
}

void Frm2004Entrada::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  const QRect r = rect().adjusted(MargemFundo, MargemFundo, -MargemFundo, -MargemFundo);
  m_fundo->setGeometry(r);
  m_imagem->setGeometry(r);
}

void Frm2004Entrada::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
