#include "frmImpResumoFaltas.h"
#include "platform/sys/FormaData.h"
#include "platform/widgets/CaixaData.h"

#include "AnaliseAbsentismo.h"
#include "clsAbsentismo.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Análise Mensal de Absentismo");
}

frmImpResumoFaltas::frmImpResumoFaltas(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  const std::pair<const char *, const char *> teclas[] = {
      {"VISUALIZAR", "Visualizar"}, {"IMPRIMIR", "Imprimir"}, {"ZOOM", "Zoom"}, {"SAIR", "Sair"}};
  for (const auto &[chave, legenda] : teclas) {
    QAction *a = TBar->addAction(QString::fromUtf8(legenda));
    a->setObjectName(QString::fromLatin1(chave));
  }
  raiz->addWidget(TBar);
  // Every control in one frame, at the window's top left, or centred while the window is maximised.
  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto *quadro = new QVBoxLayout(Frame1);
  raiz->addWidget(Frame1, 1, Qt::AlignLeft | Qt::AlignTop);
  quadro->addWidget(new QLabel(kTitulo, Frame1));
  auto *g = new QGridLayout;
  DataEmi = new CaixaData(*Sessao::atual().relogio, this);
  DataEmi->setObjectName(QStringLiteral("DataEmi"));
  DataEmi->setCalendarPopup(true);
  DataEmi->setDisplayFormat(CaixaData::Formato());
  g->addWidget(new QLabel(QStringLiteral("Emissão "), this), 0, 0);
  g->addWidget(DataEmi, 0, 1);
  EcrCombo = new QComboBox(this);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo"));
  g->addWidget(new QLabel(QStringLiteral("Período "), this), 1, 0);
  g->addWidget(EcrCombo, 1, 1, 1, 3);
  dtinf = new QLineEdit(this);
  dtinf->setObjectName(QStringLiteral("dtinf"));
  dtsup = new QLineEdit(this);
  dtsup->setObjectName(QStringLiteral("dtsup"));
  for (QLineEdit *e : {dtinf, dtsup})
    e->setReadOnly(true);
  g->addWidget(new QLabel(QStringLiteral("De :"), this), 2, 0);
  g->addWidget(dtinf, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("a"), this), 2, 2);
  g->addWidget(dtsup, 2, 3);
  quadro->addLayout(g);
  auto *b = new QHBoxLayout;
  const char *legendas[] = {"&Visualizar", "&Imprimir", "&Fechar"};
  for (int i = 0; i < 3; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    b->addWidget(botao[i]);
  }
  quadro->addLayout(b);
  connect(botao[0], &QPushButton::clicked, this, [this] { EmiteMapa(false); });
  connect(botao[1], &QPushButton::clicked, this, [this] { EmiteMapa(true); });
  connect(botao[2], &QPushButton::clicked, this, &QWidget::close);
  connect(TBar, &QToolBar::actionTriggered, this, [this](QAction *a) {
    const QString chave = a->objectName();
    if (chave == QLatin1String("VISUALIZAR") || chave == QLatin1String("IMPRIMIR"))
      EmiteMapa(chave == QLatin1String("IMPRIMIR"));
    else if (chave == QLatin1String("SAIR"))
      close();
    else // ZOOM
      Centrar();
  });
  connect(EcrCombo, &QComboBox::currentIndexChanged, this, &frmImpResumoFaltas::escolhePeriodo);

  DataEmi->setDate(Sessao::atual().DataTrabalho);
  QString erro;
  cn_ = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  if (!cn_) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return;
  }
  // Only periods with at least one slip.
  QSqlQuery q;
  if (cn_->query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo FROM Periodo WHERE "
                                   "NumPeriodo IN (SELECT NumPeriodo FROM Recibos WHERE NumPeriodo >= 0) ORDER BY "
                                   "NumPeriodo"))) {
    QSignalBlocker bloqueio(EcrCombo);
    while (q.next())
      EcrCombo->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                        QVariantList{q.value(0), q.value(1).toString().trimmed(), q.value(2).toString().left(10),
                                     q.value(3).toString().left(10)});
    EcrCombo->setCurrentIndex(-1);
  }
  dtinf->clear();
  dtsup->clear();
}

frmImpResumoFaltas::~frmImpResumoFaltas() = default;

void frmImpResumoFaltas::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (centrado_)
    return;
  centrado_ = true;
  // The natural size: the toolbar and the frame with its margins.
  tamanho_ = sizeHint();
  Centrar();
}

void frmImpResumoFaltas::Centrar() {
  auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
  QWidget *janela = sub ? static_cast<QWidget *>(sub) : this;
  QWidget *area = janela->parentWidget();
  if (!tamanho_.isValid())
    tamanho_ = sizeHint();
  // The frame's own size around the dialog's (a sub-window's title and borders).
  const QSize moldura = sub ? sub->size() - size() : QSize(0, 0);
  const QSize total = tamanho_ + (moldura.isValid() ? moldura : QSize(0, 0));
  if (area && total.height() < area->height() && total.width() < area->width()) {
    janela->showNormal();
    janela->resize(total);
    janela->move((area->width() - total.width()) / 2, (area->height() - total.height()) / 2);
  } else {
    janela->showMaximized();
  }
}

void frmImpResumoFaltas::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  QWidget *janela = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  if (auto *raiz = qobject_cast<QBoxLayout *>(layout()))
    raiz->setAlignment(Frame1, janela->isMaximized() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

void frmImpResumoFaltas::keyPressEvent(QKeyEvent *e) {
  switch (e->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    focusNextChild();
    return;
  case Qt::Key_Escape:
    botao[2]->setFocus();
    return;
  default:
    QWidget::keyPressEvent(e);
  }
}

void frmImpResumoFaltas::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmImpResumoFaltas(pai); });
}

void frmImpResumoFaltas::escolhePeriodo() {
  const QVariantList v = EcrCombo->currentData().toList();
  if (v.size() < 4)
    return;
  dtinf->setText(v.at(2).toString());
  dtsup->setText(v.at(3).toString());
}

std::shared_ptr<Report> frmImpResumoFaltas::CriaMapa() {
  const QVariantList v = EcrCombo->currentData().toList();
  if (!cn_ || v.size() < 4) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Limites incorrectos ou não seleccionados."), kTitulo, 1, 0, this);
    return nullptr;
  }
  const int periodo = v.at(0).toInt();
  PayrollContext ctx = ContextoSessao::Payroll(*cn_);
  clsAbsentismo a(ctx);
  a.setPeriodo(periodo);
  QList<AnaliseAbsentismo::LinhaTipo> linhas;
  QString erro;
  if (!a.CalcularResumo() || !AnaliseAbsentismo::Linhas(*cn_, periodo, QDate::fromString(dtinf->text(), Qt::ISODate),
                                                        QDate::fromString(dtsup->text(), Qt::ISODate), linhas, erro)) {
    QString m = QStringLiteral("FALHA AO PREPARAR O MAPA DE ABSENTISMO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro.isEmpty() ? a.Mensagem() : erro);
    return nullptr;
  }
  AnaliseAbsentismo::Parametros p;
  p.periodo = periodo;
  p.descricaoPeriodo = v.at(1).toString();
  p.dataEmissao = FormaData::texto(DataEmi->date());
  p.empresa = ClsAppContexto::atual().AppEmpresa();
  p.ano = Cls2004Ano::atual().Ano().toInt();
  if (p.ano <= 0)
    p.ano = ctx.Ano();
  if (p.ano <= 0) // no year entered: the year of the period's days
    p.ano = QDate::fromString(v.at(3).toString(), Qt::ISODate).year();
  p.formatoPercentagem = ctx.Configuracao.PercentagemFormato();
  const cls2004UserGab &u = cls2004UserGab::atual();
  p.margemEsquerda = qRound(u.LeftMargin());
  p.margemTopo = qRound(u.TopMargin());
  p.margemBaixo = qRound(u.BottomMargin());
  return AnaliseAbsentismo::Cria(a, linhas, p);
}

void frmImpResumoFaltas::EmiteMapa(bool directo) {
  std::shared_ptr<Report> r = CriaMapa();
  if (!r)
    return;
  if (!directo) {
    // A window of its own, which outlives the dialog.
    auto *w = new frm2004ArPreview;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->RunReport(r);
    w->show();
    return;
  }
  // On the default printer, without the printer dialog.
  QPrinter impressora(QPrinter::HighResolution);
  imprime(*r, impressora);
}

bool frmImpResumoFaltas::Imprime(QPrinter &impressora) {
  const std::shared_ptr<Report> r = CriaMapa();
  return r && imprime(*r, impressora);
}

bool frmImpResumoFaltas::imprime(Report &r, QPrinter &impressora) {
  const ReportDocument doc = r.run();
  ReportPrinter::setUp(impressora, doc);
  QString erro;
  if (ReportPrinter::print(doc, impressora, &erro))
    return true;
  QString m = QStringLiteral("FALHA AO IMPRIMIR O MAPA");
  CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  return false;
}
