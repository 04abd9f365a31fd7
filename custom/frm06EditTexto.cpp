#include "frm06EditTexto.h"

#include "platform/widgets/IconesTeclas.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kTwips = 15;
constexpr int kLargura = 50;
} // namespace

frm06EditTexto::frm06EditTexto(QWidget *pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frm06EditTexto"));
  setWindowTitle(QStringLiteral("Editar texto "));
  QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixa.setPointSizeF(9.75);
  m_moldura = new QLabel(this);
  m_moldura->setObjectName(QStringLiteral("lblTexto"));
  m_moldura->setFrameShape(QFrame::Box);
  m_editor = new QPlainTextEdit(this);
  m_editor->setObjectName(QStringLiteral("Editor"));
  m_editor->setFont(fixa);
  m_editor->installEventFilter(this);
  m_regua = new QLabel(QStringLiteral("123456789012345678901234567890123456789012345678901"), this);
  m_regua->setObjectName(QStringLiteral("Label1"));
  m_regua->setFont(fixa);
  m_botoes[0] = new QPushButton(QStringLiteral("Confirmar [F9]"), this);
  m_botoes[1] = new QPushButton(QStringLiteral("Abandonar [Esc]"), this);
  // The pictures of the toolbars' save and exit keys.
  m_botoes[0]->setIcon(IconesTeclas::Icone(QStringLiteral("GRAVAR")));
  m_botoes[1]->setIcon(IconesTeclas::Icone(QStringLiteral("SAIR")));
  for (int i = 0; i < 2; ++i) {
    m_botoes[i]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    m_botoes[i]->setAutoDefault(false);
  }
  m_botoes[0]->resize(1845 / kTwips, 690 / kTwips);
  m_botoes[1]->resize(1725 / kTwips, 690 / kTwips);
  connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
    if (m_maximo > 0 && m_editor->toPlainText().size() > m_maximo) {
      QString t = m_editor->toPlainText().left(m_maximo);
      const QSignalBlocker b(m_editor);
      m_editor->setPlainText(t);
      m_editor->moveCursor(QTextCursor::End);
    }
    if (!m_editor->isReadOnly())
      m_botoes[0]->setEnabled(true);
  });
  connect(m_botoes[0], &QPushButton::clicked, this, &frm06EditTexto::confirma);
  connect(m_botoes[1], &QPushButton::clicked, this, [this] {
    m_resposta = false;
    hide();
  });
  resize(8130 / kTwips, 6570 / kTwips);
}

void frm06EditTexto::confirma() {
  m_resposta = true;
  hide();
}

void frm06EditTexto::abre(QWidget *dono) {
  m_resposta = false;
  if (dono && parentWidget() != dono)
    setParent(dono, windowFlags());
  setModal(true);
  exec();
}

void frm06EditTexto::VerEdicao(QWidget *dono, const QString &texto, bool bLargo, bool bEditor, const QString &titulo,
                               int iMaxLen) {
  // A title given becomes the caption after a blank; none leaves the caption as it was.
  if (!titulo.isEmpty())
    setWindowTitle(QLatin1Char(' ') + titulo);
  if (bLargo)
    resize(11700 / kTwips, height());
  m_maximo = iMaxLen;
  m_editor->setPlainText(texto);
  m_editor->setReadOnly(!bEditor);
  m_botoes[0]->setEnabled(bEditor);
  m_linhasNumero = 0;
  abre(dono);
}

void frm06EditTexto::MostraEditor(QWidget *dono, const QStringList &linhas) {
  m_linhasNumero = int(linhas.size());
  QString t;
  for (const QString &l : linhas)
    t += l + QLatin1Char('\n');
  m_maximo = 0;
  m_editor->setPlainText(t);
  m_editor->setReadOnly(false);
  m_botoes[0]->setEnabled(true);
  abre(dono);
}

QString frm06EditTexto::GetTextoEditado() const {
  return m_editor->toPlainText();
}

QStringList frm06EditTexto::GetDadosParaArray(int &conta) const {
  // The editor keeps its line breaks as "\n": the cut reads them as CR LF.
  return CortaLinhas(m_editor->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")), conta);
}

QStringList frm06EditTexto::CortaLinhas(const QString &texto, int &conta) {
  QStringList linhas{QString()};
  QString resto = texto;
  bool aposQuebra = false;
  while (!resto.isEmpty()) {
    QString peca;
    const qsizetype p = resto.indexOf(QStringLiteral("\r\n"));
    if (p < 0) {
      peca = resto;
      resto.clear();
    } else if (p == 0) {
      resto.remove(0, 2);
      aposQuebra = true;
      continue;
    } else {
      peca = resto.left(p);
      resto = resto.mid(p);
      aposQuebra = true;
    }
    QString linha = peca, sobra;
    bool temSobra = false;
    if (peca.size() > kLargura) {
      const bool semEspacos = peca.at(kLargura - 1) != QLatin1Char(' ') && peca.at(kLargura) != QLatin1Char(' ');
      if (semEspacos) {
        qsizetype s = -1;
        for (qsizetype i = kLargura - 2; i >= 0; --i)
          if (peca.at(i) == QLatin1Char(' ')) {
            s = i + 1; // 1-based position of the space
            break;
          }
        if (s > 0) {
          temSobra = true;
          if (aposQuebra) {
            linha = peca.left(s);
            sobra = peca.mid(s);
          } else {
            linha = peca.left(s).trimmed();
            sobra = peca.mid(s - 1);
            while (!sobra.isEmpty() && sobra.at(0) == QLatin1Char(' '))
              sobra.remove(0, 1);
          }
        }
      } else {
        temSobra = true;
        if (aposQuebra) {
          linha = peca.left(kLargura);
          sobra = peca.mid(peca.at(kLargura) == QLatin1Char(' ') ? kLargura + 1 : kLargura);
        } else {
          linha = peca.left(kLargura).trimmed();
          sobra = peca.mid(kLargura);
          while (!sobra.isEmpty() && sobra.at(0) == QLatin1Char(' '))
            sobra.remove(0, 1);
        }
      }
    }
    if (temSobra) {
      resto = sobra + resto;
      aposQuebra = false;
    }
    linhas << linha;
  }
  conta = int(linhas.size()) - 1;
  while (conta >= 2 && linhas.at(conta).trimmed().isEmpty())
    --conta;
  return linhas;
}

void frm06EditTexto::keyPressEvent(QKeyEvent *e) {
  // F9 confirms as the button's own command does, also over a text that cannot be edited.
  if (e->key() == Qt::Key_F9) {
    confirma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    m_botoes[1]->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frm06EditTexto::eventFilter(QObject *o, QEvent *e) {
  if (o == m_editor && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F9) {
    confirma();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void frm06EditTexto::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  const int m = 120 / kTwips, d = 60 / kTwips;
  const int alturaBotao = m_botoes[0]->height();
  m_regua->move(m, 0);
  m_editor->setGeometry(m, m, width() - 2 * m, height() - 2 * m - alturaBotao);
  m_moldura->setGeometry(m_editor->geometry().adjusted(-2, -2, 2, 2));
  m_moldura->lower();
  const int y = m_editor->geometry().bottom() + d;
  m_botoes[1]->move(m_editor->geometry().right() - m_botoes[1]->width(), y);
  m_botoes[0]->move(m_botoes[1]->x() - d - m_botoes[0]->width(), y);
}
