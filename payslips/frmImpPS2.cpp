/*
 * Collects a period, employee limits, slip dates, the paying account and a transfer date, and
 * hands them to FicheiroPS2 to write the bank file. The preview and print keys and the first two
 * buttons lead to the same GeraFicheiroPS2, since a file is the one result this window has.
 * Choosing a period also proposes the first slip date, through the event filter and AplicaPeriodo.
 * The connection and the common window behaviour come from DialogoMapa.
 */
#include "frmImpPS2.h"
#include "platform/widgets/CaixaData.h"

#include "FicheiroPS2.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "frmImpProc.h"
#include "platform/db/DbConnection.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Used for the window title and for the heading of each message box.
const QString kTitulo = QStringLiteral("Ficheiro p/ Transferências Bancárias");
}

// Creates the widgets, then fills them from the database: the periods first, the company's NIB
// after. The event filter is installed once EcrCombo exists, because eventFilter compares against
// that pointer.
frmImpPS2::frmImpPS2(QWidget *parent) : QWidget(parent) {
  DialogoMapa::Coloca(this);
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  const Sessao &s = Sessao::atual();
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  const std::pair<const char *, const char *> teclas[] = {
      {"PREVIEW", "Pré-Visualizar Impressão"}, {"IMPRIMIR", "Imprimir"}, {"AJUDA", "Ajuda"}, {"SAIR", "Sair"}};
  for (const auto &[chave, dica] : teclas) {
    QAction *a = barra->addAction(QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    const QString k = QString::fromLatin1(chave);
    // PREVIEW and IMPRIMIR both fall into the last branch and write the file.
    connect(a, &QAction::triggered, this, [this, k] {
      if (k == QLatin1String("SAIR"))
        close();
      else if (k != QLatin1String("AJUDA"))
        GeraFicheiroPS2();
    });
  }
  // The pictures come from the window's own image list.
  DialogoMapa::PoeImagens(barra, false);
  raiz->addWidget(barra);
  Moldura = new QWidget(this);
  Moldura->setObjectName(QStringLiteral("Moldura"));
  auto *dentro = new QVBoxLayout(Moldura);
  dentro->setContentsMargins(0, 0, 0, 0);
  // With true the frame stays centred whatever the window state, so no helper object has to follow
  // the window.
  DialogoMapa::PoeMoldura(this, raiz, Moldura, true);
  dentro->addWidget(new QLabel(QStringLiteral("Transferências Bancárias"), Moldura));
  auto *g = new QGroupBox(Moldura);
  auto *l = new QGridLayout(g);
  l->addWidget(new QLabel(QStringLiteral("Período "), g), 0, 0);
  EcrCombo = new QComboBox(g);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo_0"));
  EcrCombo->setMinimumWidth(180);
  l->addWidget(EcrCombo, 0, 1, 1, 4);
  l->addWidget(new QLabel(QStringLiteral("Funcionário "), g), 1, 0);
  l->addWidget(new QLabel(QStringLiteral("De :"), g), 1, 1);
  // The single space is trimmed away in GeraFicheiroPS2, so the default lower limit reaches the
  // order as an empty text.
  ContaInf = new QLineEdit(QStringLiteral(" "), g);
  ContaInf->setObjectName(QStringLiteral("ContaInf"));
  ContaSup = new QLineEdit(QStringLiteral("zzzzzzzzzz"), g);
  ContaSup->setObjectName(QStringLiteral("ContaSup"));
  l->addWidget(ContaInf, 1, 2);
  l->addWidget(new QLabel(QStringLiteral(" a"), g), 1, 3);
  l->addWidget(ContaSup, 1, 4);
  l->addWidget(new QLabel(QStringLiteral("Data do Recibo"), g), 2, 0);
  l->addWidget(new QLabel(QStringLiteral("De :"), g), 2, 1);
  // The two dates go to columns 2 and 4 (2 + 2 * i), with the "a" label between them in column 3.
  // Both start on the working date; the first may be replaced by AplicaPeriodo.
  for (int i = 0; i < 2; ++i) {
    EcrData[i] = new CaixaData(*s.relogio, g);
    EcrData[i]->setDate(s.DataTrabalho);
    EcrData[i]->setObjectName(QStringLiteral("EcrData_%1").arg(i));
    EcrData[i]->setDisplayFormat(CaixaData::Formato());
    l->addWidget(EcrData[i], 2, 2 + 2 * i);
  }
  l->addWidget(new QLabel(QStringLiteral("a"), g), 2, 3);
  l->addWidget(new QLabel(QStringLiteral("NIB :"), g), 3, 0);
  txtNIB = new QLineEdit(g);
  txtNIB->setObjectName(QStringLiteral("txtNIB"));
  l->addWidget(txtNIB, 3, 1, 1, 4);
  l->addWidget(new QLabel(QStringLiteral("Data :"), g), 4, 0);
  DtTransf = new CaixaData(*s.relogio, g);
  DtTransf->setDate(s.DataTrabalho);
  DtTransf->setObjectName(QStringLiteral("DtTransf"));
  DtTransf->setDisplayFormat(CaixaData::Formato());
  l->addWidget(DtTransf, 4, 1);
  dentro->addWidget(g);
  QHBoxLayout *bl = DialogoMapa::Botoes(Moldura, botao, QStringLiteral("&Exportar Ficheiro p/ Banco"));
  connect(botao[0], &QPushButton::clicked, this, &frmImpPS2::GeraFicheiroPS2);
  connect(botao[1], &QPushButton::clicked, this, &frmImpPS2::GeraFicheiroPS2);
  connect(botao[2], &QPushButton::clicked, this, &QWidget::close);
  dentro->addLayout(bl);
  EcrCombo->setCurrentIndex(-1);
  // Unlike DialogoMapa::SqlPeriodos, this query also lists periods that have no slips. The column
  // order (number, description, first day) must stay, as CarregaPeriodos reads by position; the
  // final false leaves the number out of the visible text.
  const auto carrega = [this] {
    DialogoMapa::CarregaPeriodos(
        EcrCombo, ligacao(),
        QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo FROM Periodo ORDER BY NumPeriodo"), false);
  };
  carrega();
  DialogoMapa::AoActivar(this, carrega);
  // The stored NIB is only a proposal that can be retyped. If the row or the value is absent the
  // box stays empty, and the length test in GeraFicheiroPS2 then stops the export.
  if (DbConnection *cn = ligacao())
    txtNIB->setText(cn->scalar(QStringLiteral("SELECT NIBEmpresa FROM ConfigBase WHERE IdConf = 1")).toString());
  EcrCombo->installEventFilter(this);
  // The employee limits are retyped whole.
  DialogoMapa::SelecionaAoEntrar(ContaInf);
  DialogoMapa::SelecionaAoEntrar(ContaSup);
}

// Kept in this file because the unique_ptr member needs the complete DbConnection to destroy it.
frmImpPS2::~frmImpPS2() = default;

void frmImpPS2::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmImpPS2(pai); });
}

// Constructor, reloads and export all share the connection this returns, so it is opened once at
// most successfully.
DbConnection *frmImpPS2::ligacao() {
  return DialogoMapa::Ligacao(this, AdoCn, m_cn, kTitulo);
}

// Copies the chosen period's first day into the lower slip date and leaves the upper one alone.
// The day is stored under Qt::UserRole + 1 as text; the first ten characters are its date part, so
// "2024-03-01T00:00:00" gives 1 March 2024. With no choice or an unreadable day the typed date
// stays.
void frmImpPS2::AplicaPeriodo() {
  if (EcrCombo->currentIndex() < 0)
    return;
  const QDate d = QDate::fromString(EcrCombo->currentData(Qt::UserRole + 1).toString().left(10), Qt::ISODate);
  if (d.isValid())
    EcrData[0]->setDate(d);
}

// Runs in a fixed order: connection, order from the widgets, NIB length, file name, writing.
// Nothing is written before the user has confirmed a name, and each early return leaves the window
// open for another try.
void frmImpPS2::GeraFicheiroPS2() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  FicheiroPS2::OrdemEscudo o;
  // No period chosen is passed on as 0.
  o.periodo = EcrCombo->currentIndex() < 0 ? 0 : EcrCombo->currentData().toInt();
  o.funcionarioDe = ContaInf->text().trimmed();
  o.funcionarioAte = ContaSup->text().trimmed();
  o.recibosDe = EcrData[0]->date();
  o.recibosAte = EcrData[1]->date();
  o.nib = txtNIB->text();
  o.data = DtTransf->date();
  QString erro;
  TransferenciasBancarias::Contexto ctx;
  ctx.cn = cn;
  ctx.utilizador = RegistoJanelas::factos();
  // The company's NIB is checked before the file is asked for.
  if (o.nib.trimmed().size() != 21) {
    // Reached when the text without surrounding spaces is not exactly 21 characters long, an empty
    // box included.
    CV2004RotinasBase::Mensagem(QStringLiteral("NIB da Empresa inválido."), kTitulo, 1, 0, this);
    return;
  }
  // DialogoGravar receives nome empty and, when it answers true, nome is what the writer gets. A
  // false answer ends the export without a message.
  QString nome, titulo, filtro = QStringLiteral("Formato PS2 (*.PS2)| *.PS2");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para PS2 "), QStringLiteral("*.PS"), this, opcoes))
    return;
  // Each slip left out for its NIB is told as it is gone through.
  if (!FicheiroPS2::EscreveEscudo(ctx, o, nome, erro,
                                  [this](const QString &m) { CV2004RotinasBase::Mensagem(m, kTitulo, 1, 0, this); })) {
    // Here erro holds the writer's reason; the closing "Ficheiro Gerado" appears only when
    // EscreveEscudo answered true.
    CV2004RotinasBase::Mensagem(erro, kTitulo, 1, 0, this);
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Ficheiro Gerado"), kTitulo, 1, 0, this);
}

// Leaving the picker applies its period. The event is passed on to QWidget, so the picker still
// gets its own focus handling.
bool frmImpPS2::eventFilter(QObject *o, QEvent *e) {
  if (o == EcrCombo && e->type() == QEvent::FocusOut)
    AplicaPeriodo();
  return QWidget::eventFilter(o, e);
}

// Enter walks through the fields and Escape goes to the close button, both through Tecla.
void frmImpPS2::keyPressEvent(QKeyEvent *e) {
  if (!DialogoMapa::Tecla(this, e, botao[2]))
    QWidget::keyPressEvent(e);
}
