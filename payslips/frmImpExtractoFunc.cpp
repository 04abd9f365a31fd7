/*
 * Gathers the limits typed in the window and turns them into a report that is previewed or
 * printed. Visualizar and Imprimir both go through cria, which takes the limits from Limites,
 * checks them if asked, reads the rows and builds the report. When a step fails, cria has already
 * shown a message and answers null, and the DialogoMapa helpers then do nothing. Placement, period
 * loading, keys and the connection are shared with the sibling dialogs through DialogoMapa.
 */
#include "frmImpExtractoFunc.h"
#include "platform/widgets/CaixaData.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "frmImpProc.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Heads the message boxes and, with the number added, the window itself.
const QString kTitulo = QStringLiteral("Extracto de Funcionários");
}

// Builds from top to bottom and loads the periods last, because carrega needs both pickers to
// exist.
frmImpExtractoFunc::frmImpExtractoFunc(QWidget *parent) : QWidget(parent) {
  DialogoMapa::Coloca(this);
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo + QStringLiteral(" (Nº 18000)"));
  // Closing destroys the window, and with it the connection held in m_cn; one handed in through
  // AdoCn is not owned here and survives.
  setAttribute(Qt::WA_DeleteOnClose);
  const Sessao &s = Sessao::atual();
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  const std::pair<const char *, const char *> teclas[] = {
      {"PREVIEW", "Pré-Visualizar Impressão"}, {"IMPRIMIR", "Imprimir"}, {"HELP", "Ajuda"}, {"SAIR", "Fechar"}};
  for (const auto &[chave, dica] : teclas) {
    QAction *a = barra->addAction(QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    const QString k = QString::fromLatin1(chave);
    // The lambda keeps its own copy of k, which ends with each pass of the loop. The false passed
    // on skips the Validos test in cria.
    connect(a, &QAction::triggered, this, [this, k] {
      if (k == QLatin1String("PREVIEW"))
        Visualizar(false);
      else if (k == QLatin1String("IMPRIMIR"))
        Imprimir(false);
      else if (k == QLatin1String("HELP"))
        DialogoMapa::Ajuda(this);
      else
        close();
    });
  }
  // The pictures come from the main window's image list.
  DialogoMapa::PoeImagens(barra, true);
  raiz->addWidget(barra);
  Moldura = new QWidget(this);
  Moldura->setObjectName(QStringLiteral("Moldura"));
  auto *dentro = new QVBoxLayout(Moldura);
  dentro->setContentsMargins(0, 0, 0, 0);
  DialogoMapa::PoeMoldura(this, raiz, Moldura, false);
  auto *g = new QGroupBox(Moldura);
  auto *l = new QGridLayout(g);
  const char *rotulos[] = {"Funcionário ", "Período ", "Recibos"};
  for (int i = 0; i < 3; ++i) {
    l->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), g), i, 0);
    l->addWidget(new QLabel(QStringLiteral("De :"), g), i, 1);
    l->addWidget(new QLabel(QStringLiteral("a"), g), i, 3);
  }
  // The column 2 + 2 * k gives 2 for the lower limits and 4 for the upper ones, which leaves
  // columns 1 and 3 to the "De :" and "a" labels placed above.
  for (int k = 0; k < 2; ++k) {
    Func[k] = new QLineEdit(k ? QStringLiteral("zzzzz") : QString(), g);
    Func[k]->setObjectName(QStringLiteral("Func_%1").arg(k));
    EcrCombo[k] = new QComboBox(g);
    EcrCombo[k]->setObjectName(QStringLiteral("EcrCombo_%1").arg(k));
    EcrCombo[k]->setMinimumWidth(160);
    Recibo[k] = new QSpinBox(g);
    Recibo[k]->setObjectName(QStringLiteral("Recibo_%1").arg(k));
    // The range has to be set before any value: a new QSpinBox stops at 99, so the 99999 given
    // below would be cut down to 99.
    Recibo[k]->setRange(0, 999999);
    l->addWidget(Func[k], 0, 2 + 2 * k);
    l->addWidget(EcrCombo[k], 1, 2 + 2 * k);
    l->addWidget(Recibo[k], 2, 2 + 2 * k);
  }
  Recibo[1]->setValue(99999);
  l->addWidget(new QLabel(QStringLiteral("Data Emissão"), g), 3, 0);
  DataEmi = new CaixaData(*s.relogio, g);
  DataEmi->setDate(s.DataTrabalho);
  DataEmi->setObjectName(QStringLiteral("DataEmi"));
  DataEmi->setDisplayFormat(CaixaData::Formato());
  l->addWidget(DataEmi, 3, 2);
  SaltoPag = new QCheckBox(QStringLiteral("Salto de Página por Funcionário"), g);
  SaltoPag->setObjectName(QStringLiteral("SaltoPag"));
  l->addWidget(SaltoPag, 4, 0, 1, 5);
  dentro->addWidget(g);
  QHBoxLayout *bl = DialogoMapa::Botoes(Moldura, botao);
  connect(botao[0], &QPushButton::clicked, this, [this] { Visualizar(); });
  connect(botao[1], &QPushButton::clicked, this, [this] { Imprimir(); });
  connect(botao[2], &QPushButton::clicked, this, &QWidget::close);
  dentro->addLayout(bl);

  for (QComboBox *c : EcrCombo)
    c->setCurrentIndex(-1);
  // Both pickers show the same list. CarregaPeriodos puts back each one's own choice by period
  // number, so the reload on every activation does not undo what the user picked as long as the
  // period is still listed.
  const auto carrega = [this] {
    for (QComboBox *c : EcrCombo)
      DialogoMapa::CarregaPeriodos(c, ligacao(), DialogoMapa::SqlPeriodos());
  };
  carrega();
  DialogoMapa::AoActivar(this, carrega);
}

// Defined here rather than in the header, where DbConnection is only declared: destroying the
// unique_ptr needs the complete type.
frmImpExtractoFunc::~frmImpExtractoFunc() = default;

void frmImpExtractoFunc::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmImpExtractoFunc(pai); });
}

// AdoCn wins when it is set; otherwise the connection is opened on first use, kept in m_cn, and
// null after a failed opening.
DbConnection *frmImpExtractoFunc::ligacao() {
  return DialogoMapa::Ligacao(this, AdoCn, m_cn, kTitulo);
}

// Reads the widgets at the moment of the call and checks nothing. A picker with no choice gives
// period 0, and codes lose their surrounding spaces.
ListagensSalarios::LimitesExtracto frmImpExtractoFunc::Limites() const {
  ListagensSalarios::LimitesExtracto l;
  l.periodoDe = EcrCombo[0]->currentIndex() < 0 ? 0 : EcrCombo[0]->currentData().toInt();
  l.periodoAte = EcrCombo[1]->currentIndex() < 0 ? 0 : EcrCombo[1]->currentData().toInt();
  l.reciboDe = Recibo[0]->value();
  l.reciboAte = Recibo[1]->value();
  l.funcionarioDe = Func[0]->text().trimmed();
  l.funcionarioAte = Func[1]->text().trimmed();
  l.dataEmissao = QLocale::system().toString(DataEmi->date(), QLocale::ShortFormat);
  l.saltoPagina = SaltoPag->isChecked();
  return l;
}

// Null means there is nothing to show and the user has been told why. With verifica false, limits
// that fail Validos go on to the query as they are.
std::shared_ptr<Report> frmImpExtractoFunc::cria(bool verifica) {
  const ListagensSalarios::LimitesExtracto l = Limites();
  if (verifica && !l.Validos()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Limites incorrectos ou não seleccionados."), kTitulo, 1, 0, this);
    return nullptr;
  }
  DbConnection *cn = ligacao();
  if (!cn)
    return nullptr;
  QList<QVariantMap> linhas;
  QString erro;
  // On failure erro carries the text for the user and the rows are not used.
  if (!ListagensSalarios::LinhasExtracto(*cn, RegistoJanelas::factos(), l, linhas, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 1, 0, this);
    return nullptr;
  }
  return ListagensSalarios::CriaExtracto(l, linhas, ClsAppContexto::atual().AppEmpresa(),
                                         ClsAppContexto::atual().AppNome(), DialogoMapa::Moeda());
}

void frmImpExtractoFunc::Visualizar(bool verifica) {
  DialogoMapa::Visualiza(cria(verifica));
}

void frmImpExtractoFunc::Imprimir(bool verifica) {
  DialogoMapa::Imprime(cria(verifica), kTitulo, this);
}

// Tecla takes Escape and Enter, Escape moving the focus to the close button; the remaining keys
// follow the normal widget handling.
void frmImpExtractoFunc::keyPressEvent(QKeyEvent *e) {
  if (!DialogoMapa::Tecla(this, e, botao[2]))
    QWidget::keyPressEvent(e);
}
