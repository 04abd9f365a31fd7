// The pay-run windows on both engines, driven as a user would: the pay-run
// dialog (its period list, keys, Generate and Redo options), the deletion of
// a group of slips with its confirmation code and the right it needs, and
// the recalculation of the slips' hours.
#include "JanelaRecibosFixture.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "payslips/frmDelRecibos.h"
#include "payslips/frmFechaPeriodo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmOpIntervencao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

namespace {

template <class T> T *filho(QWidget *w, const QString &nome) {
  T *c = w->findChild<T *>(nome);
  EXPECT_NE(c, nullptr) << nome.toStdString();
  return c;
}

void clica(QAbstractButton *b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  // A radio button or check box answers on its indicator and text only.
  const bool marca = qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b);
  QTest::mouseClick(b, Qt::LeftButton, {}, marca ? QPoint(8, b->height() / 2) : QPoint());
  QApplication::processEvents();
}

// Types into a box as a user would and leaves it.
void escreve(QWidget *caixa, const QString &texto) {
  escreveCaixa(caixa, texto);
  saiCaixa();
}

class JanelaRecibos : public JanelaRecibosTest {
protected:
  void SetUp() override {
    JanelaRecibosTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    frmDelRecibos::Regista();
  }
  void TearDown() override {
    RegistoJanelas::remove(QStringLiteral("frmDelRecibos"));
    JanelaRecibosTest::TearDown();
  }

  // The pay-run dialog as the menu opens it, on a period.
  std::unique_ptr<frmGeraRecibos> abreDialogo(int periodo) {
    auto d = std::make_unique<frmGeraRecibos>();
    d->myCaption = QStringLiteral("Período de Processamento");
    d->myPeriodo = periodo;
    d->setCustos(false);
    d->resize(d->sizeHint().expandedTo(QSize(980, 560)));
    d->show();
    QApplication::processEvents();
    return d;
  }
  QPushButton *botao(QWidget *d, int i) { return filho<QPushButton>(d, QStringLiteral("botao_%1").arg(i)); }
  // Moves the list's cursor as a user would click on a row.
  void linha(frmGeraRecibos &d, int numPeriodo) {
    for (int r = 0; r < d.Grelha()->rowCount(); ++r)
      if (d.Grelha()->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == numPeriodo) {
        d.Grelha()->setCurrentRow(r);
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "no period " << numPeriodo;
  }
  QString contagem(frmGeraRecibos &d, int numPeriodo) {
    linha(d, numPeriodo);
    const int r = d.Grelha()->currentRow();
    QStringList t;
    for (const char *c : {"TOTA", "ABERTO", "PROCESSADO", "ENCERRADO"})
      t << d.Grelha()->text(r, QString::fromLatin1(c)).trimmed();
    return t.join(QLatin1Char(' '));
  }
  // The keys Editar, Gerar, Refazer on the current row.
  QString teclas(frmGeraRecibos &d) {
    QString t;
    for (int i : {2, 3, 4})
      t += botao(&d, i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return t;
  }

  // Slips in periods 2 (closed, every slip closed) and 3 (open: two open,
  // one processed).
  void recibosDeDoisPeriodos() {
    criaRecibo({.numero = 1, .periodo = 2, .estado = 2});
    criaRecibo({.numero = 2, .periodo = 2, .estado = 2});
    exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2"));
    criaRecibo({.numero = 3, .estado = 0});
    criaRecibo({.numero = 4, .estado = 0});
    criaRecibo({.numero = 10, .estado = 1});
  }
};

TEST_P(JanelaRecibos, TheListCountsSlipsByStateAndItsKeysFollowTheRow) {
  recibosDeDoisPeriodos();
  // A period not in the list puts the cursor on the first period.
  auto d = abreDialogo(-1);
  EXPECT_EQ(d->windowTitle(), "Período de Processamento");
  EXPECT_EQ(filho<QLabel>(d.get(), QStringLiteral("lblTitulo"))->text(), "Período de Processamento");
  ASSERT_EQ(d->Grelha()->rowCount(), 12);
  EXPECT_EQ(d->Grelha()->currentRow(), 0);
  // The columns at their widths in twips; the grid widens one only as far as
  // its caption or values need.
  const std::pair<const char *, int> larguras[] = {{"NumPeriodo", 650},   {"DescPeriodo", 2000}, {"AbertoPeriodo", 500},
                                                   {"DtIniPeriodo", 900}, {"DtFimPeriodo", 900}, {"TOTA", 950},
                                                   {"ABERTO", 500},       {"PROCESSADO", 500},   {"ENCERRADO", 500}};
  ASSERT_EQ(d->Grelha()->columnCount(), 9);
  for (int c = 0; c < 9; ++c) {
    const GridColumn k = d->Grelha()->column(c);
    EXPECT_EQ(k.key, QLatin1String(larguras[c].first));
    EXPECT_GE(k.width, larguras[c].second) << larguras[c].first;
  }
  EXPECT_EQ(d->Grelha()->column(QStringLiteral("DescPeriodo")).width, 2000);
  EXPECT_EQ(d->MolduraVisivel(), 0);
  // No slips: "S/ Recibos"; Editar and Refazer off, Gerar on.
  EXPECT_EQ(teclas(*d), "010");
  EXPECT_EQ(contagem(*d, 1).section(QLatin1Char(' '), 0, 1), "S/ Recibos");
  // A closed period: only Editar.
  EXPECT_EQ(contagem(*d, 2), "2 0 0 2");
  EXPECT_EQ(teclas(*d), "100");
  EXPECT_EQ(contagem(*d, 3), "3 2 1 0");
  EXPECT_EQ(teclas(*d), "111");
  // Refazer on a period whose slips are all closed says so and stays.
  linha(*d, 2);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Todos os Recibos estão Encerrados no Período."));
    EXPECT_FALSE(d->PodeRefazer());
  }
  EXPECT_EQ(d->MolduraVisivel(), 0);

  // Editar chooses the period of the row and hides the dialog.
  linha(*d, 3);
  clica(botao(d.get(), 2));
  EXPECT_TRUE(d->ok);
  EXPECT_FALSE(d->Todos);
  EXPECT_EQ(d->myPeriodo, 3);
  EXPECT_FALSE(d->isVisible());

  // Opened on a period, the cursor is on it; Editar Todos chooses the year.
  auto d2 = abreDialogo(3);
  EXPECT_EQ(d2->Grelha()->text(d2->Grelha()->currentRow(), QStringLiteral("NumPeriodo")).trimmed(), "3");
  clica(botao(d2.get(), 9));
  EXPECT_TRUE(d2->ok);
  EXPECT_TRUE(d2->Todos);
}

// A year without periods opens on an empty list, with no notice.
TEST_P(JanelaRecibos, AYearWithoutPeriodsOpensOnAnEmptyList) {
  exec(QStringLiteral("DELETE FROM Periodo"));
  ScriptedDialogs dialogos;
  auto d = abreDialogo(3);
  EXPECT_EQ(d->Grelha()->rowCount(), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(teclas(*d), "000");
}

// A year database that cannot be opened is told, and the dialog stays with
// its keys off.
TEST_P(JanelaRecibos, AYearThatCannotBeOpenedIsToldAndItsKeysStayOff) {
  const QString antes = Sessao::atual().LigacaoAno;
  const auto repoe = qScopeGuard([antes] { Sessao::atual().LigacaoAno = antes; });
  Sessao::atual().LigacaoAno = QStringLiteral("Provider=SQLite;Data Source=/sem/pasta/ano.db");
  ScriptedDialogs dialogos;
  dialogos.acknowledge();
  auto d = abreDialogo(3);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(teclas(*d), "000");
  EXPECT_FALSE(botao(d.get(), 9)->isEnabled());
}

TEST_P(JanelaRecibos, GenerateOptionsAreReadAsTheUserChoseThem) {
  auto d = abreDialogo(3);
  clica(botao(d.get(), 3));
  ASSERT_EQ(d->MolduraVisivel(), 1);
  // The employees' options stand in a frame of no caption.
  QStringList molduras;
  for (const QGroupBox *g : d->findChildren<QGroupBox *>())
    if (g->isVisibleTo(d.get()) && g->isVisible())
      molduras << QStringLiteral("[%1]").arg(g->title());
  molduras.sort();
  EXPECT_EQ(molduras.join(QLatin1Char(' ')), "[Data do Recibo] [Tipo de Recibo ] []");
  // The period's days in the workstation's short date form.
  const QLocale sistema = QLocale::system();
  EXPECT_EQ(filho<QLabel>(d.get(), QStringLiteral("lblGera"))->text(),
            QStringLiteral("Período 3 - MARÇO\n [ De %1 a %2 ]")
                .arg(sistema.toString(QDate(2026, 3, 1), QLocale::ShortFormat),
                     sistema.toString(QDate(2026, 3, 31), QLocale::ShortFormat)));
  auto *todos = filho<QRadioButton>(d.get(), QStringLiteral("EcrOptPessoa_0"));
  auto *doNumero = filho<QRadioButton>(d.get(), QStringLiteral("EcrOptPessoa_1"));
  auto *de = filho<QLineEdit>(d.get(), QStringLiteral("EcrPessoa_0"));
  auto *ate = filho<QLineEdit>(d.get(), QStringLiteral("EcrPessoa_1"));
  EXPECT_TRUE(todos->isChecked());
  EXPECT_FALSE(de->isEnabled());
  EXPECT_EQ(filho<QDateEdit>(d.get(), QStringLiteral("EcrDataGera"))->date(), QDate(2026, 3, 31));
  // Without the cost-centre option the reclassification date cannot be chosen.
  EXPECT_FALSE(filho<QRadioButton>(d.get(), QStringLiteral("EcrOptData_1"))->isEnabled());

  // Employee numbers compare as numbers: 2 to 10 stays, 10 to 2 goes back to "Todos".
  clica(doNumero);
  ASSERT_TRUE(de->isEnabled());
  escreve(de, QStringLiteral("10"));
  escreve(ate, QStringLiteral("2"));
  EXPECT_TRUE(todos->isChecked());
  EXPECT_TRUE(de->text().isEmpty() && ate->text().isEmpty());
  clica(doNumero);
  escreve(de, QStringLiteral("2"));
  escreve(ate, QStringLiteral("10"));
  EXPECT_TRUE(doNumero->isChecked());

  // Additional slips: a description and codes; back to normal slips clears them.
  auto *adicionais = filho<QRadioButton>(d.get(), QStringLiteral("OptTipoRec_1"));
  auto *texto = filho<QLineEdit>(d.get(), QStringLiteral("TxtRecibo"));
  auto *base = filho<QComboBox>(d.get(), QStringLiteral("ComboRem"));
  auto *extra = filho<QComboBox>(d.get(), QStringLiteral("ComboExtra_1"));
  EXPECT_FALSE(base->isEnabled());
  clica(adicionais);
  ASSERT_TRUE(base->isEnabled());
  ASSERT_GT(base->count(), 2);
  escreve(texto, QStringLiteral("Premio de Marco"));
  base->setCurrentIndex(1);
  extra->setCurrentIndex(2);
  clica(filho<QRadioButton>(d.get(), QStringLiteral("OptTipoRec_0")));
  EXPECT_TRUE(texto->text().isEmpty());
  EXPECT_EQ(base->currentData().toInt(), 0);
  EXPECT_EQ(extra->currentData().toInt(), 0);
  clica(adicionais);
  // The description takes what a slip's description holds.
  escreve(texto, QString(160, QLatin1Char('x')));
  EXPECT_EQ(texto->text().size(), 150);
  texto->clear();
  escreve(texto, QStringLiteral("  Premio de Marco "));
  base->setCurrentIndex(1);
  extra->setCurrentIndex(2);
  clica(filho<QCheckBox>(d.get(), QStringLiteral("FlagGera_0")));
  guardaImagem(d.get(), QStringLiteral("recibos-gerar.png"), engine());

  // The confirmation refused: the frame stays.
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"));
    clica(botao(d.get(), 5));
    // Asked with the OK and Cancelar keys under the question sign.
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages()[0].kind, CV2004RotinasBase::PerguntaOkCancelarQuestao);
    EXPECT_EQ(dialogos.messages()[0].caption, "Período de Processamento");
  }
  EXPECT_EQ(d->MolduraVisivel(), 1);
  d->LerOpcoesGerar();
  const clsDadosGerarRecibos &o = d->DadosGerar();
  EXPECT_TRUE(o.bSelPessoa);
  EXPECT_EQ(o.sPessoaMin, "2");
  EXPECT_EQ(o.sPessoaMax, "10");
  EXPECT_TRUE(o.bSelData);
  EXPECT_FALSE(o.bDataReclassificacao);
  EXPECT_EQ(o.DataRecibo, QDate(2026, 3, 31));
  EXPECT_EQ(o.iTipoRecibo, 1);
  EXPECT_TRUE(o.bIgnoraDescontos);
  EXPECT_EQ(o.DescRecibo, "Premio de Marco");
  EXPECT_EQ(o.RemID, base->itemData(1).toInt());
  EXPECT_EQ(o.RemExtraID(0), 0);
  EXPECT_EQ(o.RemExtraID(1), extra->itemData(2).toInt());
  // Enter moves on as Tab does; Escape puts the focus on the frame's Cancelar.
  d->activateWindow();
  de->setFocus();
  QApplication::processEvents();
  QTest::keyClick(de, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), ate);
  QTest::keyClick(ate, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), botao(d.get(), 6));
  EXPECT_EQ(d->MolduraVisivel(), 1);
  // Cancelar goes back to the list on the same row.
  clica(botao(d.get(), 6));
  EXPECT_EQ(d->MolduraVisivel(), 0);
  EXPECT_EQ(d->Grelha()->text(d->Grelha()->currentRow(), QStringLiteral("NumPeriodo")).trimmed(), "3");
}

// A period without its end date offers the session clock's day for the slips.
TEST_P(JanelaRecibos, APeriodWithoutAnEndDateOffersTheSessionClocksDay) {
  RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  const Relogio *antes = Sessao::atual().relogio;
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([antes] { Sessao::atual().relogio = antes; });
  exec(QStringLiteral("UPDATE Periodo SET DtFimPeriodo = '' WHERE NumPeriodo = 3"));
  auto d = abreDialogo(3);
  clica(botao(d.get(), 3));
  ASSERT_EQ(d->MolduraVisivel(), 1);
  EXPECT_EQ(filho<QDateEdit>(d.get(), QStringLiteral("EcrDataGera"))->date(), QDate(2031, 2, 28));
}

TEST_P(JanelaRecibos, RedoOptionsCompareSlipNumbersAsNumbers) {
  recibosDeDoisPeriodos();
  auto d = abreDialogo(3);
  clica(botao(d.get(), 4));
  ASSERT_EQ(d->MolduraVisivel(), 2);
  auto *todos = filho<QRadioButton>(d.get(), QStringLiteral("OptRecibo_0"));
  auto *seleccionar = filho<QRadioButton>(d.get(), QStringLiteral("OptRecibo_1"));
  auto *de = filho<QLineEdit>(d.get(), QStringLiteral("EcrTxtRec_0"));
  auto *ate = filho<QLineEdit>(d.get(), QStringLiteral("EcrTxtRec_1"));
  EXPECT_TRUE(filho<QRadioButton>(d.get(), QStringLiteral("EcrOptDataR_1"))->isChecked());
  EXPECT_FALSE(filho<QDateEdit>(d.get(), QStringLiteral("EcrdataRefaz"))->isEnabled());
  clica(seleccionar);
  escreve(de, QStringLiteral("10"));
  escreve(ate, QStringLiteral("2"));
  EXPECT_TRUE(todos->isChecked());
  clica(seleccionar);
  escreve(de, QStringLiteral("2"));
  escreve(ate, QStringLiteral("10"));
  EXPECT_TRUE(seleccionar->isChecked());
  auto *pessoas = filho<QRadioButton>(d.get(), QStringLiteral("OptPessoa_1"));
  clica(pessoas);
  escreve(filho<QLineEdit>(d.get(), QStringLiteral("EcrTxtPessoa_0")), QStringLiteral("2"));
  escreve(filho<QLineEdit>(d.get(), QStringLiteral("EcrTxtPessoa_1")), QStringLiteral("10"));
  EXPECT_TRUE(pessoas->isChecked());
  clica(filho<QRadioButton>(d.get(), QStringLiteral("EcrOptDataR_0")));
  EXPECT_TRUE(filho<QDateEdit>(d.get(), QStringLiteral("EcrdataRefaz"))->isEnabled());
  guardaImagem(d.get(), QStringLiteral("recibos-refazer.png"), engine());
  d->LerOpcoesRefazer();
  const clsDadosRefazerRecibos &o = d->DadosRefazer();
  EXPECT_FALSE(o.bPessoaAll);
  EXPECT_EQ(o.sPessoaMin, "2");
  EXPECT_EQ(o.sPessoaMax, "10");
  EXPECT_FALSE(o.bRecibosAll);
  EXPECT_EQ(o.nReciboMin, 2);
  EXPECT_EQ(o.nReciboMax, 10);
  EXPECT_TRUE(o.bSelData);
  EXPECT_EQ(o.DataRecibo, QDate(2026, 3, 31));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("Confirma a Operação de Refazer Recibos?"));
    clica(botao(d.get(), 7));
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages()[0].kind, CV2004RotinasBase::PerguntaOkCancelarQuestao);
  }
  EXPECT_EQ(d->MolduraVisivel(), 2);
  clica(botao(d.get(), 8));
  EXPECT_EQ(d->MolduraVisivel(), 0);
}

TEST_P(JanelaRecibos, TheDeletionCodeMustBeTypedExactlyAndComesFromTheInstallationsKey) {
  auto *f = new frmDelRecibos;
  std::unique_ptr<frmDelRecibos> dono(f);
  f->AdoCn = conn.get();
  f->show();
  QApplication::processEvents();
  EXPECT_EQ(f->windowTitle(), "Eliminar grupo de recibos");
  const QString codigo = f->Codigo();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{3}-[0-9]{6}$")).match(codigo).hasMatch())
      << codigo.toStdString();
  EXPECT_EQ(filho<QSpinBox>(f, QStringLiteral("DoNumero"))->value(), 0);
  EXPECT_EQ(filho<QSpinBox>(f, QStringLiteral("aoNumero"))->value(), 0);
  auto *ok = filho<QPushButton>(f, QStringLiteral("OKButton"));
  auto *caixa = filho<QLineEdit>(f, QStringLiteral("EcrCodigo"));
  EXPECT_FALSE(ok->isEnabled());
  QString outro = codigo;
  outro[outro.size() - 1] = outro.back() == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
  for (const QString &t :
       {codigo.left(codigo.size() - 1), codigo + QLatin1Char('0'), outro, QLatin1Char(' ') + codigo}) {
    escreveCaixa(caixa, t);
    EXPECT_FALSE(ok->isEnabled()) << t.toStdString();
  }
  escreveCaixa(caixa, codigo);
  EXPECT_TRUE(ok->isEnabled());

  // The code depends on the moment of opening and on the key word, which is
  // a setting of the installation.
  const QDateTime agora(QDate(2026, 3, 20), QTime(10, 15, 0));
  EXPECT_NE(frmDelRecibos::CodigoDe(agora, frmDelRecibos::ChaveCodigo()),
            frmDelRecibos::CodigoDe(agora.addSecs(1), frmDelRecibos::ChaveCodigo()));
  const QString doPrograma = frmDelRecibos::CodigoDe(agora, frmDelRecibos::ChaveCodigo());
  {
    // The moment of opening is the session clock's.
    RelogioFixo relogio(agora);
    const Relogio *antes = Sessao::atual().relogio;
    Sessao::atual().relogio = &relogio;
    const auto repoe = qScopeGuard([antes] { Sessao::atual().relogio = antes; });
    frmDelRecibos fixo;
    fixo.AdoCn = conn.get();
    fixo.show();
    QApplication::processEvents();
    EXPECT_EQ(fixo.Codigo(), doPrograma);
  }
  ASSERT_TRUE(AppSettings::setInstallationKey(QStringLiteral("ChaveEliminarRecibos"), QStringLiteral("zq7w")));
  EXPECT_EQ(frmDelRecibos::ChaveCodigo(), "zq7w");
  EXPECT_NE(frmDelRecibos::CodigoDe(agora, frmDelRecibos::ChaveCodigo()), doPrograma);
  // A blank key is no key: the program's own word again.
  ASSERT_TRUE(AppSettings::setInstallationKey(QStringLiteral("ChaveEliminarRecibos"), QStringLiteral(" ")));
  EXPECT_EQ(frmDelRecibos::CodigoDe(agora, frmDelRecibos::ChaveCodigo()), doPrograma);
  ASSERT_TRUE(AppSettings::DeleteSetting(QLatin1String(AppSettings::InstallationApplication),
                                         QLatin1String(AppSettings::KeysSection),
                                         QStringLiteral("ChaveEliminarRecibos")));
}

TEST_P(JanelaRecibos, DeletingAGroupNeedsTheRightAConfirmationAndDeletesEverySlipItCan) {
  for (int n : {9, 10, 100})
    criaRecibo({.numero = n});
  criaRecibo({.numero = 11, .estado = 1});
  const auto abre = [&](int de, int ate) {
    auto f = std::make_unique<frmDelRecibos>();
    f->AdoCn = conn.get();
    f->show();
    QApplication::processEvents();
    escreve(filho<QSpinBox>(f.get(), QStringLiteral("DoNumero")), QString::number(de));
    escreve(filho<QSpinBox>(f.get(), QStringLiteral("aoNumero")), QString::number(ate));
    escreveCaixa(filho<QLineEdit>(f.get(), QStringLiteral("EcrCodigo")), f->Codigo());
    return f;
  };
  const QString titulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  const auto recibos = [&] { return conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")); };

  // Without the right nothing is asked and nothing goes.
  direitoRecibos(false);
  {
    auto f = abre(9, 10);
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    clica(filho<QPushButton>(f.get(), QStringLiteral("OKButton")));
    EXPECT_EQ(recibos(), 4);
  }
  direitoRecibos(true);
  // "Não" leaves the window open and deletes nothing.
  {
    auto f = abre(9, 10);
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("Confirma eliminação dos recibos indicados?"));
    clica(filho<QPushButton>(f.get(), QStringLiteral("OKButton")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(recibos(), 4);
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages()[0].caption, titulo);
    EXPECT_EQ(dialogos.messages()[0].kind, 5);
  }
  // Only processed slips in the range: nothing to delete.
  {
    auto f = abre(11, 11);
    ScriptedDialogs dialogos;
    dialogos.answer(true).acknowledge(QStringLiteral("Não existem recibos para eliminar no intervalo indicado."));
    clica(filho<QPushButton>(f.get(), QStringLiteral("OKButton")));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(recibos(), 4);
  }
  // A slip that cannot be deleted is left whole and named; the others go.
  exec(QStringLiteral("DELETE FROM HorasRecibo WHERE NumRecibo = 10"));
  {
    auto f = abre(9, 10);
    guardaImagem(f.get(), QStringLiteral("recibos-eliminar.png"), engine());
    ScriptedDialogs dialogos;
    dialogos.answer(true).acknowledge(QStringLiteral("Recibo Nº 10: Falha ao Eliminar a entrada na Tabela de Horas"));
    clica(filho<QPushButton>(f.get(), QStringLiteral("OKButton")));
    EXPECT_EQ(dialogos.messages().back().kind, 4);
    EXPECT_TRUE(dialogos.messages().back().text.startsWith(
        QStringLiteral("Falhou a eliminação de 1 recibo(s); os outros 1 recibo(s) do intervalo foram eliminados.")))
        << dialogos.messages().back().text.toStdString();
    EXPECT_EQ(recibos(), 3);
    EXPECT_EQ(rastoDe(9), "0 0 0 0 0 0");
    EXPECT_EQ(rastoDe(10), "1 1 0 1 1 1");
  }
  exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, NumRecibo) VALUES (?, 10)"), {ids.value(10)});
  {
    auto f = abre(9, 10);
    ScriptedDialogs dialogos;
    dialogos.answer(true).acknowledge(QStringLiteral("Recibos no intervalo indicado foram eliminados ."));
    clica(filho<QPushButton>(f.get(), QStringLiteral("OKButton")));
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(filho<QProgressBar>(f.get(), QStringLiteral("Barra"))->isVisible());
  }
  EXPECT_EQ(rastoDe(9), "0 0 0 0 0 0");
  EXPECT_EQ(rastoDe(10), "0 0 0 0 0 0");
  EXPECT_EQ(rastoDe(100), "1 1 1 1 1 1");
  EXPECT_EQ(rastoDe(11), "1 1 1 1 1 1");
}

// The list's keys are Gerar, Refazer, Editar Todos, Editar and Cancelar: a
// period is closed from the slip window's close-period dialog, not from here.
TEST_P(JanelaRecibos, TheListHasNoKeyToCloseThePeriod) {
  criaRecibo({.numero = 3, .estado = 1});
  auto d = abreDialogo(3);
  QStringList legendas;
  for (const QPushButton *b : d->findChildren<QPushButton *>())
    if (b->objectName().startsWith(QStringLiteral("botao_")))
      legendas << b->objectName() + QLatin1Char(':') + b->text();
  legendas.sort();
  // (5 to 8: OK and Cancelar of the generate and redo frames.)
  EXPECT_EQ(legendas,
            (QStringList{"botao_1:Cancelar", "botao_2:Editar", "botao_3:Gerar ", "botao_4:Refazer", "botao_5:OK",
                         "botao_6:Cancelar", "botao_7:OK", "botao_8:Cancelar", "botao_9:Editar Todos"}))
      << legendas.join(QLatin1Char('|')).toStdString();
}

class JanelaIntervencao : public JanelaRecibos {};

TEST_P(JanelaIntervencao, RecalculationRewritesTheHoursOfEverySlipAndNoMoney) {
  // An open, a processed and a closed slip of real employees, and one whose
  // employee is gone.
  const int primeiro = conn->scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario")).toInt();
  criaRecibo({.numero = 5, .estado = 0, .idPessoa = primeiro});
  criaRecibo({.numero = 6, .estado = 1, .idPessoa = primeiro + 1});
  criaRecibo({.numero = 7, .estado = 0, .idPessoa = 999999});
  criaRecibo({.numero = 8, .estado = 2, .idPessoa = primeiro + 2});
  const auto dias = [&](int numero) {
    return conta(QStringLiteral("SELECT DiasPeriodo FROM HorasRecibo WHERE NumRecibo = ?"), {numero});
  };
  const auto dinheiro = [&] {
    return conn->scalar(QStringLiteral("SELECT SUM(ValorRem) FROM LinhasRecibos")).toString() + "/" +
           conn->scalar(QStringLiteral("SELECT SUM(TAbonos) FROM ResumoRecibo")).toString() + "/" +
           conn->scalar(QStringLiteral("SELECT SUM(VencBase) FROM Recibos")).toString();
  };
  const QString antes = dinheiro();
  frmOpIntervencao f;
  f.show();
  QApplication::processEvents();
  auto *executar = filho<QPushButton>(&f, QStringLiteral("Botao_0"));
  auto *tempo = filho<QSpinBox>(&f, QStringLiteral("tmpCn"));
  // No: nothing at all.
  tempo->setValue(30);
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("CONFIRMA O RECALCULO DE HORAS EM RECIBOS"));
    clica(executar);
  }
  EXPECT_EQ(tempo->value(), 30);
  EXPECT_EQ(dias(5), 99);
  {
    // The button as each notice finds it: the run leaves it as it was.
    struct Vigia : ScriptedDialogs {
      QPushButton *botao = nullptr;
      QList<bool> activo;
      bool message(const MessageRequest &pedido) override {
        activo << botao->isEnabled();
        return ScriptedDialogs::message(pedido);
      }
    } dialogos;
    dialogos.botao = executar;
    dialogos.answer(true)
        .acknowledge(QStringLiteral("FALHA AO RECALCULAR O RECIBO Nº7"))
        .acknowledge(QStringLiteral("FIM DE RECALCULO DE HORAS EM RECIBOS"));
    clica(executar);
    EXPECT_EQ(dialogos.activo, (QList<bool>{true, true, true}));
    ASSERT_EQ(dialogos.messages().size(), 3);
    EXPECT_EQ(dialogos.messages()[1].text, "FALHA AO RECALCULAR O RECIBO Nº7");
    EXPECT_EQ(dialogos.messages()[1].caption, CV2004RotinasBase::TituloMensagem());
    EXPECT_EQ(dialogos.messages()[2].caption, QStringLiteral("INTERVENÇÃO RECALCULOS v1.0"));
  }
  // A short time-out becomes 45 seconds.
  EXPECT_EQ(tempo->value(), 45);
  // March 2026 has 31 days: every slip of a loadable employee, in every
  // state, has its figures again; the failed one keeps its own.
  EXPECT_EQ(dias(5), 31);
  EXPECT_EQ(dias(6), 31);
  EXPECT_EQ(dias(8), 31);
  EXPECT_EQ(dias(7), 99);
  EXPECT_EQ(dinheiro(), antes);
  EXPECT_FALSE(filho<QProgressBar>(&f, QStringLiteral("Barra"))->isVisible());

  // A longer time-out stays; a year without slips ends at once.
  exec(QStringLiteral("DELETE FROM Recibos"));
  tempo->setValue(120);
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true).acknowledge(QStringLiteral("FIM DE RECALCULO DE HORAS EM RECIBOS"));
    clica(executar);
    EXPECT_EQ(dialogos.messages().size(), 2);
  }
  EXPECT_EQ(tempo->value(), 120);
}

QV_INSTANTIATE_DB_TEST(JanelaRecibos);
QV_INSTANTIATE_DB_TEST(JanelaIntervencao);

} // namespace
