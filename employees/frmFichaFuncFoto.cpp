/*
 * Shows an employee's picture beside the text box that holds its file name, with one button to
 * choose a file and one to empty the box. The box is the single source of the name: both buttons
 * only change its text, and its textChanged signal then loads the picture through MostraFoto. The
 * loaded picture is kept at full size, and each resize derives the displayed copy from it again.
 */
#include "frmFichaFuncFoto.h"

#include "RotinasFicha.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "shell/ClsAppContexto.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// With a null caixa the widget has no parent and joins no grid, and both buttons do nothing. The
// window is held by reference, so it must outlive this widget.
frmFichaFuncFoto::frmFichaFuncFoto(RecordWindow &w, QLineEdit *caixa, const QString &pastaImagens)
    : QWidget(caixa ? caixa->parentWidget() : nullptr), m_w(w), m_caixa(caixa), m_pasta(pastaImagens) {
  setObjectName(QStringLiteral("lblImg"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  m_imagem = new QLabel(this);
  m_imagem->setObjectName(QStringLiteral("imgPessoa"));
  m_imagem->setAlignment(Qt::AlignCenter);
  m_imagem->setFrameShape(QFrame::StyledPanel);
  m_imagem->setMinimumSize(120, 140);
  v->addWidget(m_imagem, 1);
  auto *botoes = new QHBoxLayout;
  const char *const legendas[] = {"Inserir Fotografia", "Eliminar Fotografia"};
  for (int i = 0; i < 2; ++i) {
    m_botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
    m_botao[i]->setObjectName(QStringLiteral("CmdFoto_%1").arg(i));
    botoes->addWidget(m_botao[i]);
  }
  v->addLayout(botoes);
  connect(m_botao[0], &QPushButton::clicked, this, &frmFichaFuncFoto::InserirFoto);
  connect(m_botao[1], &QPushButton::clicked, this, &frmFichaFuncFoto::EliminarFoto);
  if (m_caixa) {
    // Beside the photo box, on the box's own row of its page's grid.
    if (auto *g = qobject_cast<QGridLayout *>(m_caixa->parentWidget() ? m_caixa->parentWidget()->layout() : nullptr)) {
      // These zeros stand when the box is not a direct item of the grid: the widget then goes to
      // row 0. columnCount() is one past the last column, so no existing cell is covered.
      int linha = 0, coluna = 0, linhas = 0, colunas = 0;
      const int i = g->indexOf(m_caixa);
      if (i >= 0)
        g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
      g->addWidget(this, linha, g->columnCount(), 3, 1);
    }
    // Connecting does not replay text already in the box; that needs a later change or a direct
    // call to MostraFoto.
    connect(m_caixa, &QLineEdit::textChanged, this, [this](const QString &t) { MostraFoto(t); });
  }
}

QString frmFichaFuncFoto::caminho(const QString &nome) const {
  // filePath returns an absolute name unchanged; a relative one is joined to the images folder.
  return nome.trimmed().isEmpty() ? QString() : QDir(m_pasta).filePath(nome.trimmed());
}

void frmFichaFuncFoto::MostraFoto(const QString &nome) {
  const QString c = caminho(nome);
  // A file that cannot be loaded also gives a null pixmap, so ajusta clears the frame just as for
  // an empty name.
  m_original = c.isEmpty() ? QPixmap() : QPixmap(c);
  ajusta();
}

void frmFichaFuncFoto::ajusta() {
  if (m_original.isNull()) {
    m_imagem->setPixmap(QPixmap());
    return;
  }
  const QRect area = RotinasFicha::AreaFoto(m_imagem->contentsRect().size(), m_original.size());
  // Scaling starts from m_original, not from the pixmap on display, so repeated resizes do not add
  // up blur.
  m_imagem->setPixmap(area.size() == m_original.size()
                          ? m_original
                          : m_original.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmFichaFuncFoto::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  ajusta();
}

void frmFichaFuncFoto::InserirFoto() {
  if (!m_caixa)
    return;
  QString nome =
      RotinasFicha::NomeFotoProposto(m_caixa->text(), ClsAppContexto::atual().AppCod(), m_w.Codigo()->text());
  QString titulo;
  QString filtro =
      QStringLiteral("Imagens do tipo *.Gif)|*.GIF|Imagens do Tipo *.JPG)|*.jpg|Todos os Ficheiros (*.*)|*.*");
  int indice = 1, opcoes = 0;
  bool soLeitura = false;
  // nome goes in as the proposed name and comes back as the chosen one; a false return leaves the
  // box untouched.
  if (!CV2004CommonDlg::DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro, indice, m_pasta,
                                     QStringLiteral("Fotografia"), QString(), &m_w, opcoes))
    return;
  // Whatever file is chosen goes into the box; one that is no picture shows none.
  const QString escolhido = QFileInfo(nome).isAbsolute() ? nome : QDir(m_pasta).filePath(nome);
  m_caixa->setText(QFileInfo(escolhido).fileName());
}

void frmFichaFuncFoto::EliminarFoto() {
  if (m_caixa)
    m_caixa->clear();
}

void frmFichaFuncFoto::Activa(bool activo) {
  for (QPushButton *b : m_botao)
    b->setEnabled(activo);
}
