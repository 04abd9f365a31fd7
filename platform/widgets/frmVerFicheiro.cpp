#include "frmVerFicheiro.h"

#include "platform/sys/CodePageText.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
// The layout is kept in twips, at 15 to the pixel.
constexpr int kTwipsPorPixel = 15;
constexpr int px(int twips) {
  return twips / kTwipsPorPixel;
}
constexpr int kLarguraInterior = 11700;
constexpr int kMargem = 120;
constexpr int kContorno = 30;
constexpr int kEspacoBotao = 60;

QFont letraFixa() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}
} // namespace

frmVerFicheiro::frmVerFicheiro(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVerFicheiro"));
  setWindowTitle(QStringLiteral("Editar texto "));
  // The border is drawn under the text box.
  lblTexto = new QLabel(this);
  lblTexto->setObjectName(QStringLiteral("lblTexto"));
  lblTexto->setFrameShape(QFrame::Box);
  Editor = new QPlainTextEdit(this);
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->setFont(letraFixa());
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  botao0 = new QPushButton(QStringLiteral("Sair [Esc]"), this);
  botao0->setObjectName(QStringLiteral("botao0"));
  botao0->setAutoDefault(false);
  // Esc presses it: the dialog's own cancel key leaves through the same way.
  connect(botao0, &QPushButton::clicked, this, &QDialog::reject);
  resize(px(kLarguraInterior), 600);
}

bool frmVerFicheiro::VerEdicao(QWidget *dono, const QString &caminho, const QString &titulo, bool ausenteVazio) {
  if (!titulo.isEmpty())
    setWindowTitle(QLatin1Char(' ') + titulo);
  resize(px(kLarguraInterior), height());
  QFile f(caminho);
  if (ausenteVazio && !f.exists()) {
    Editor->clear();
  } else {
    if (!f.open(QIODevice::ReadOnly))
      return false;
    // Plain text, as the files the program writes are: never read as rich text.
    Editor->setPlainText(CodePageText::decode(f.readAll(), CodePageText::CodePage::Windows1252));
    f.close();
  }
  if (dono && dono->window() != parentWidget())
    setParent(dono->window(), windowFlags());
  setWindowModality(Qt::ApplicationModal);
  exec();
  return true;
}

QString frmVerFicheiro::GetTextoEdidato() const {
  return Editor->toPlainText();
}

void frmVerFicheiro::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  dispoe();
}

void frmVerFicheiro::dispoe() {
  const int margem = px(kMargem);
  const int bh = botao0->sizeHint().height();
  Editor->setGeometry(margem, margem, qMax(0, width() - 2 * margem), qMax(0, height() - 2 * margem - bh));
  lblTexto->setGeometry(Editor->x() - px(kContorno), Editor->y() - px(kContorno), Editor->width() + 2 * px(kContorno),
                        Editor->height() + 2 * px(kContorno));
  botao0->resize(botao0->sizeHint());
  botao0->move(Editor->x() + Editor->width() - botao0->width(), Editor->y() + Editor->height() + px(kEspacoBotao));
  Editor->setReadOnly(false);
}
