#include "frmVerDocPDF.h"

#include "ClsPlicEditSys.h"
#include "platform/sys/ProcessRunner.h"

#include <QAction>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace {

struct Chave {
  const char *chave;
  const char *dica;
  const char *legenda;
};

} // namespace

std::function<bool(const QString &, bool)> &frmVerDocPDF::Impressao() {
  static std::function<bool(const QString &, bool)> f = [](const QString &ficheiro, bool) {
    const ProcessRunner::Result r = ProcessRunner::run(QStringLiteral("lp"), {QStringLiteral("--"), ficheiro}, 60000);
    return r.started && r.finished && r.exitCode == 0;
  };
  return f;
}

frmVerDocPDF::frmVerDocPDF(QWidget *dono, bool documento)
    : QDialog(dono), m_doc(new QPdfDocument(this)), m_vista(new QPdfView(this)), m_barra1(new QToolBar(this)),
      m_barra2(new QToolBar(this)), m_documento(documento) {
  setObjectName(documento ? QStringLiteral("frmVerDocPDF") : QStringLiteral("frmVerPDF"));
  setWindowTitle(documento ? QStringLiteral("Visualizar Documento PDF") : QStringLiteral("Visualizar PDF"));
  m_vista->setObjectName(QStringLiteral("GdViewer1"));
  // Qt's PDF view draws its pages on a thread of its own that it never frees
  // when the view goes: one document's pages are drawn on the window's thread.
  if (auto *pintor = m_vista->findChild<QPdfPageRenderer *>())
    pintor->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
  m_vista->setDocument(m_doc);
  m_vista->setPageMode(QPdfView::PageMode::MultiPage);
  m_barra1->setObjectName(QStringLiteral("TBar1"));
  m_barra2->setObjectName(QStringLiteral("TBar2"));
  static const Chave chaves1[] = {{"REFRESH", "Redesenhar o documento", "Redesenhar"},
                                  {"PRINT", "Imprimir documento", "Imprimir"},
                                  {"ZWIDTH", "Ajustar largura ", "Largura"},
                                  {"ZFIT", "Visualizar toda a página", "Página"},
                                  {"Z100", "Visualizar o documento a 100%", "100%"},
                                  {"Z+", "", "+"},
                                  {"Z-", "", "-"},
                                  {"TOP", "1ª página do documento", "1ª"},
                                  {"UP", "Página anterior", "Anterior"},
                                  {"DOWN", "Página seguinte", "Seguinte"},
                                  {"BOTTOM", "Última página", "Última"},
                                  {"EXIT", "Fechar visualizador", "Fechar"}};
  static const Chave chaves2[] = {{"MTOP", "Topo da página", "Topo"},
                                  {"MUP", "Visualizar mais a cima", "Subir"},
                                  {"MDOWN", "Visualizar mais a baixo", "Descer"},
                                  {"MBOTTOM", "Visualizar o fundo da página", "Fundo"},
                                  {"MLEFT", "", "Esquerda"},
                                  {"MRIGHT", "", "Direita"}};
  auto junta = [this](QToolBar *barra, const Chave &c) {
    const QString chave = QString::fromLatin1(c.chave);
    QAction *a = barra->addAction(QString::fromUtf8(c.legenda));
    a->setObjectName(chave);
    if (m_documento && *c.dica)
      a->setToolTip(QString::fromUtf8(c.dica));
    connect(a, &QAction::triggered, this, [this, chave] { Tecla(chave); });
  };
  for (const Chave &c : chaves1)
    junta(m_barra1, c);
  for (const Chave &c : chaves2)
    junta(m_barra2, c);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(m_barra1);
  l->addWidget(m_vista, 1);
  l->addWidget(m_barra2);
  resize(900, 700);
}

void frmVerDocPDF::Carregar() {
  if (PosLeft + PosTop + PosWidth + PosHeight == 0) {
    if (QWidget *p = parentWidget()) {
      const QRect g = p->frameGeometry();
      move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
  } else {
    setGeometry(qRound(PosLeft), qRound(PosTop), qRound(PosWidth), qRound(PosHeight));
  }
  m_doc->close();
  if (MyFile.isEmpty())
    MyFile = QStringLiteral("./File.PDF");
  m_doc->load(MyFile);
  m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  vaiPara(0);
  if (m_documento)
    setWindowTitle(EmailOFF ? MyTitulo : MyFile);
}

int frmVerDocPDF::Paginas() const {
  return m_doc->pageCount();
}

int frmVerDocPDF::PaginaActual() const {
  return m_vista->pageNavigator()->currentPage();
}

qreal frmVerDocPDF::Zoom() const {
  return m_vista->zoomMode() == QPdfView::ZoomMode::Custom ? m_vista->zoomFactor() : 0;
}

void frmVerDocPDF::vaiPara(int pagina) {
  if (m_doc->pageCount() <= 0)
    return;
  m_vista->pageNavigator()->jump(qBound(0, pagina, m_doc->pageCount() - 1), QPointF(0, 0));
  m_vista->horizontalScrollBar()->setValue(0);
}

void frmVerDocPDF::Tecla(const QString &chave) {
  QScrollBar *v = m_vista->verticalScrollBar(), *h = m_vista->horizontalScrollBar();
  const int pagina = PaginaActual();
  if (chave == QLatin1String("REFRESH")) {
    m_vista->viewport()->update();
  } else if (chave == QLatin1String("PRINT")) {
    Impressao()(MyFile, PDFPrintSetup);
  } else if (chave == QLatin1String("ZWIDTH")) {
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  } else if (chave == QLatin1String("ZFIT")) {
    m_vista->setZoomMode(QPdfView::ZoomMode::FitInView);
  } else if (chave == QLatin1String("Z100")) {
    m_vista->setZoomMode(QPdfView::ZoomMode::Custom);
    m_vista->setZoomFactor(1.0);
  } else if (chave == QLatin1String("Z+") || chave == QLatin1String("Z-")) {
    const qreal z = m_vista->zoomFactor();
    m_vista->setZoomMode(QPdfView::ZoomMode::Custom);
    m_vista->setZoomFactor(chave == QLatin1String("Z+") ? z * 1.25 : qMax(0.1, z / 1.25));
  } else if (chave == QLatin1String("TOP")) {
    vaiPara(0);
  } else if (chave == QLatin1String("UP")) {
    vaiPara(pagina - 1);
  } else if (chave == QLatin1String("DOWN")) {
    vaiPara(pagina + 1);
  } else if (chave == QLatin1String("BOTTOM")) {
    vaiPara(m_doc->pageCount() - 1);
  } else if (chave == QLatin1String("EXIT")) {
    close();
  } else if (chave == QLatin1String("MTOP")) {
    v->triggerAction(QAbstractSlider::SliderPageStepSub);
  } else if (chave == QLatin1String("MUP")) {
    v->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (chave == QLatin1String("MDOWN")) {
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  } else if (chave == QLatin1String("MBOTTOM")) {
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  } else if (chave == QLatin1String("MLEFT")) {
    h->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (chave == QLatin1String("MRIGHT")) {
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
}

void frmVerDocPDF::guardaPosicao() {
  if (!m_documento || isMinimized() || isMaximized())
    return;
  const QRect g = geometry();
  PosLeft = g.left();
  PosTop = g.top();
  PosWidth = g.width();
  PosHeight = g.height();
}

void frmVerDocPDF::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  if (isVisible())
    guardaPosicao();
}

void frmVerDocPDF::done(int r) {
  guardaPosicao();
  m_doc->close();
  QDialog::done(r);
}

namespace VisualizadorPdf {

void Instala() {
  ClsPlicEditSys::Visualizador() = [](const QString &ficheiro, const QString &titulo, QRectF &posicao) {
    frmVerDocPDF v(nullptr, true);
    v.MyFile = ficheiro;
    v.EmailOFF = true;
    v.MyTitulo = titulo;
    v.PosLeft = posicao.left();
    v.PosTop = posicao.top();
    v.PosWidth = posicao.width();
    v.PosHeight = posicao.height();
    v.Carregar();
    v.exec();
    posicao = QRectF(v.PosLeft, v.PosTop, v.PosWidth, v.PosHeight);
  };
}

} // namespace VisualizadorPdf
