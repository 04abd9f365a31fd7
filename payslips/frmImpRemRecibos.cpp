/*
 * Builds the limits window, fills its period picker from the database and turns the limits on
 * screen into a report. The toolbar actions and the buttons lead to the same two slots, and both
 * get their report from cria(), which reads the limits and the lines afresh at each call.
 * Connection, preview, printing and keys are left to the DialogoMapa functions. The database is
 * reached through ligacao() alone, from the constructor's first load onwards.
 */
#include "frmImpRemRecibos.h"
#include "platform/widgets/CaixaData.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "frmImpProc.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Lista de Remunerações por Recibo");
}

frmImpRemRecibos::frmImpRemRecibos(QWidget *parent) : QWidget(parent) {
  DialogoMapa::Coloca(this);
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo + QStringLiteral(" (Nº 19000)"));
  // Closing destroys the window along with its widgets and m_cn, so a pointer to it must not be
  // used after close().
  setAttribute(Qt::WA_DeleteOnClose);
  const Sessao &s = Sessao::atual();
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  QAction *ver = barra->addAction(QStringLiteral("Pré-Visualizar Impressão"));
  ver->setObjectName(QStringLiteral("VISUALIZAR"));
  connect(ver, &QAction::triggered, this, &frmImpRemRecibos::Visualizar);
  QAction *imprimir = barra->addAction(QStringLiteral("Imprimir"));
  imprimir->setObjectName(QStringLiteral("IMPRIMIR"));
  connect(imprimir, &QAction::triggered, this, &frmImpRemRecibos::Imprimir);
  QAction *ajuda = barra->addAction(QStringLiteral("Ajuda"));
  ajuda->setObjectName(QStringLiteral("HELP"));
  connect(ajuda, &QAction::triggered, this, [this] { DialogoMapa::Ajuda(this); });
  QAction *sair = barra->addAction(QStringLiteral("Fechar"));
  sair->setObjectName(QStringLiteral("SAIR"));
  connect(sair, &QAction::triggered, this, &QWidget::close);
  // The pictures come from the window's own image list, VISUALIZAR's under PREVIEW.
  DialogoMapa::PoeImagens(barra, false, {{QStringLiteral("VISUALIZAR"), QStringLiteral("PREVIEW")}});
  raiz->addWidget(barra);
  Moldura = new QWidget(this);
  Moldura->setObjectName(QStringLiteral("Moldura"));
  auto *dentro = new QVBoxLayout(Moldura);
  dentro->setContentsMargins(0, 0, 0, 0);
  DialogoMapa::PoeMoldura(this, raiz, Moldura, false);
  dentro->addWidget(new QLabel(QStringLiteral("Remunerações em recibos"), Moldura));
  auto *g = new QGroupBox(Moldura);
  auto *l = new QGridLayout(g);
  l->addWidget(new QLabel(QStringLiteral("Período "), g), 0, 0);
  EcrCombo = new QComboBox(g);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo"));
  EcrCombo->setMinimumWidth(180);
  l->addWidget(EcrCombo, 0, 1, 1, 4);
  l->addWidget(new QLabel(QStringLiteral("Recibos"), g), 1, 0);
  l->addWidget(new QLabel(QStringLiteral("De :"), g), 1, 1);
  for (int k = 0; k < 2; ++k) {
    Recibo[k] = new QSpinBox(g);
    Recibo[k]->setObjectName(QStringLiteral("Recibo_%1").arg(k));
    Recibo[k]->setRange(0, 999999);
    // The boxes land in columns 2 and 4 (2 + 2 * 0 and 2 + 2 * 1), which leaves column 3 free for
    // the "a" between them.
    l->addWidget(Recibo[k], 1, 2 + 2 * k);
  }
  Recibo[1]->setValue(99999);
  l->addWidget(new QLabel(QStringLiteral("a"), g), 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Data Emissão"), g), 2, 0);
  DataEmi = new CaixaData(*s.relogio, g);
  DataEmi->setDate(s.DataTrabalho);
  DataEmi->setObjectName(QStringLiteral("DataEmi"));
  DataEmi->setDisplayFormat(CaixaData::Formato());
  l->addWidget(DataEmi, 2, 1);
  SaltoPag = new QCheckBox(QStringLiteral("Salto de Página no fim de Cada Resumo"), g);
  SaltoPag->setObjectName(QStringLiteral("SaltoPag"));
  l->addWidget(SaltoPag, 3, 0, 1, 5);
  dentro->addWidget(g);
  // Botoes() fills the botao array, so it has to run before the connects below and before
  // keyPressEvent() hands on botao[2].
  QHBoxLayout *bl = DialogoMapa::Botoes(Moldura, botao);
  connect(botao[0], &QPushButton::clicked, this, &frmImpRemRecibos::Visualizar);
  connect(botao[1], &QPushButton::clicked, this, &frmImpRemRecibos::Imprimir);
  connect(botao[2], &QPushButton::clicked, this, &QWidget::close);
  dentro->addLayout(bl);
  EcrCombo->setCurrentIndex(-1);
  // The connection is asked for at each load and not once, so one put in AdoCn after construction
  // is passed on from the next activation. Loading again on activation also brings in periods
  // added elsewhere while the window stayed open.
  const auto carrega = [this] { DialogoMapa::CarregaPeriodos(EcrCombo, ligacao(), DialogoMapa::SqlPeriodos()); };
  carrega();
  DialogoMapa::AoActivar(this, carrega);
}

// Defined here because m_cn needs the complete DbConnection type to delete it, and the header only
// declares that class.
frmImpRemRecibos::~frmImpRemRecibos() = default;

void frmImpRemRecibos::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmImpRemRecibos(pai); });
}

ListagensSalarios::LimitesRemRecibos frmImpRemRecibos::Limites() const {
  ListagensSalarios::LimitesRemRecibos l;
  // With nothing chosen the index is -1 and the period goes out as 0; otherwise it is the number
  // kept as the item's data, not its text.
  l.periodo = EcrCombo->currentIndex() < 0 ? 0 : EcrCombo->currentData().toInt();
  l.reciboDe = Recibo[0]->value();
  l.reciboAte = Recibo[1]->value();
  // The date leaves as text in the system's short format, whatever display format the box was
  // given.
  l.dataEmissao = QLocale::system().toString(DataEmi->date(), QLocale::ShortFormat);
  l.saltoPagina = SaltoPag->isChecked();
  return l;
}

// Returns null when there is no connection or when the lines cannot be read; only the second case
// shows its message here. A successful read without lines still goes on to the report.
std::shared_ptr<Report> frmImpRemRecibos::cria() {
  DbConnection *cn = ligacao();
  if (!cn)
    return nullptr;
  const ListagensSalarios::LimitesRemRecibos l = Limites();
  QList<QVariantMap> linhas;
  QString erro;
  if (!ListagensSalarios::LinhasRemRecibos(*cn, RegistoJanelas::factos(), l, linhas, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 1, 0, this);
    return nullptr;
  }
  // The limits taken above are used again, so the lines and the report come from one reading of
  // the screen.
  return ListagensSalarios::CriaRemRecibos(l, linhas, ClsAppContexto::atual().AppEmpresa(),
                                           ClsAppContexto::atual().AppNome(), Cls2004Ano::atual().Ano().toInt(),
                                           DialogoMapa::Moeda(), ConfigBase::daSessao().PercentagemFormato());
}

DbConnection *frmImpRemRecibos::ligacao() {
  // m_cn goes by reference, so a connection opened by the helper can be kept by the window and
  // live as long as it does.
  return DialogoMapa::Ligacao(this, AdoCn, m_cn, kTitulo);
}

void frmImpRemRecibos::Visualizar() {
  DialogoMapa::Visualiza(cria());
}

void frmImpRemRecibos::Imprimir() {
  DialogoMapa::Imprime(cria(), kTitulo, this);
}

void frmImpRemRecibos::keyPressEvent(QKeyEvent *e) {
  if (!DialogoMapa::Tecla(this, e, botao[2]))
    QWidget::keyPressEvent(e);
}
