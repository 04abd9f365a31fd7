// A clerk's first month in a new year, on the program's own wiring and both
// engines: the supervisor creates the company and opens its year, types the
// employees' situation in "Tabelas > Empresa > Situação dos Funcionários",
// registers an employee whose card is complete (no warning after the save,
// the record marked ready), and the pay run of the month (the reclassification
// produced, then the slips generated) gives him his slip.
// Without a situation the same employee is saved incomplete, told what he
// lacks, and the pay run leaves him out.
#include "app/Aplicacao.h"

#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/FluxoApoio.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace fluxo;

class MesFluxo : public ArranqueComAnos {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }
  // The clerk works in the year he opens, whatever the machine's day: the
  // production picks the working date's month, the slips' window the period
  // that holds the working date.
  void SetUp() override {
    ArranqueComAnos::SetUp();
    sessao.relogio = &dia;
    sessao.DataTrabalho = dia.hoje();
  }
  RelogioFixo dia{QDateTime(QDate(2026, 3, 16), QTime(9, 30))};

  std::unique_ptr<DbConnection> ano() {
    QString erro;
    auto c = DbConnection::open(Sessao::atual().LigacaoAno, {}, &erro);
    EXPECT_TRUE(c) << erro.toStdString();
    return c;
  }
  int conta(const QString &sql) {
    auto c = ano();
    return c ? c->scalar(sql).toInt() : -1;
  }

  // The company and its first year, opened from the companies register, then entered.
  void empresaEAno(frmMain &m, ScriptedDialogs &dialogos) {
    const QString base = testdb::uniqueName(QStringLiteral("mes"));
    basesCriadas << base;
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    empresaComAno(m, base);
    if (::testing::Test::HasFatalFailure())
      return;
    entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
    ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
    // What other windows of the year give the card and the pay run: the
    // periods, an establishment, a Segurança Social regime, a cost centre
    // (the pay is reclassified by cost centre) and the base salary's code.
    auto c = ano();
    ASSERT_TRUE(c);
    periodosMensais(*c, 2026);
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento) "
                                       "VALUES ('SEDE', 'Sede')")))
        << c->lastError().toStdString();
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO SegSocial (CodSegSocial, DescSegSocial, TxFuncSegSocial, "
                                       "TxEmpresaSegSocial) VALUES ('TCO', 'Trabalhadores por conta de outrem', 11, "
                                       "23.75)")))
        << c->lastError().toStdString();
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto, ActivoCCusto) VALUES ('PAO', "
                                       "'Fabrico', 1)")))
        << c->lastError().toStdString();
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, RVB) VALUES "
                                       "('VB', 'Vencimento Base', 0, 1)")))
        << c->lastError().toStdString();
  }
  QString registo; // what the production wrote in its window

  // "Produzir Reclassificação" for the working month, the base salary's code chosen.
  void produz(frmMain &m) {
    modal([&] { m.clicaMenu(QStringLiteral("mnuOpProcessamento"), 5); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->objectName(), QStringLiteral("frmFazReclass"));
            auto *base = controlo<QComboBox>(w, QStringLiteral("EcrCombo_2"));
            base->setCurrentIndex(base->findText(QStringLiteral("VB - "), Qt::MatchStartsWith));
            ASSERT_GE(base->currentIndex(), 0);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
            registo = controlo<QPlainTextEdit>(w, QStringLiteral("InfoTxt"))->toPlainText();
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("CancelButton")), Qt::LeftButton);
          });
  }

  // "Situação dos Funcionários" from the menu: a situation typed and saved.
  void situacao(frmMain &m, const QString &codigo, const QString &nome) {
    QPointer<RecordWindow> st = abreRegisto(m, QStringLiteral("mnuOpTabEmp"), 0, QStringLiteral("Status"));
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->windowTitle(), QStringLiteral("Situação dos Funcionários"));
    st->Tecla(QStringLiteral("NOVO"))->trigger();
    ASSERT_TRUE(st->FichaVisivel());
    escreve(st->Codigo(), codigo, true);
    ASSERT_EQ(st->Modo(), 6);
    escreve(controlo(st, QStringLiteral("EcrTxt_0")), nome, true);
    auto *modo = controlo<QComboBox>(st, QStringLiteral("EcrList_0"));
    EXPECT_EQ(modo->currentText(), QStringLiteral("Processa Recibos s/ qualquer tipo de restrição"));
    EXPECT_FALSE(controlo(st, QStringLiteral("EcrCombo_0"))->isEnabled()) << "a pay code only for a complement";
    escreve(controlo(st, QStringLiteral("EcrTxt_1")), QStringLiteral("Normal"), true);
    QTest::mouseClick(st->Botao(0), Qt::LeftButton);
    ASSERT_EQ(st->Modo(), 3);
    st->close();
    ASSERT_TRUE(espera([&] { return st.isNull() || !st->isVisible(); }));
  }

  // "Fichas de Funcionários": a new employee, his situation chosen when one is given.
  void funcionario(frmMain &m, const QString &numero, const QString &situacao) {
    QPointer<RecordWindow> f = abreRegisto(m, QStringLiteral("mnuOpFunc"), 2, QStringLiteral("Funcionario"));
    ASSERT_NE(f, nullptr);
    f->Tecla(QStringLiteral("NOVO"))->trigger();
    escreve(f->Codigo(), numero, true);
    escreve(controlo(f, QStringLiteral("EcrTxt_0")), QStringLiteral("Marta Sousa"), true);
    const auto escolhe = [&](const char *nome, const QString &texto) {
      auto *c = controlo<QComboBox>(f, QString::fromLatin1(nome));
      const int i = c->findText(texto, Qt::MatchContains);
      ASSERT_GE(i, 0) << nome << " " << texto.toStdString();
      c->setFocus();
      c->setCurrentIndex(i);
    };
    if (!situacao.isEmpty())
      escolhe("EcrCombo_0", situacao);
    escolhe("EcrCombo_1", QStringLiteral("Sede"));
    escolhe("EcrCombo_19", QStringLiteral("TCO"));
    escolhe("EcrCombo_26", QStringLiteral("PAO"));
    QTest::mouseClick(f->Botao(0), Qt::LeftButton);
    if (QWidget *d = QApplication::activeModalWidget()) // the register entry of his first salary: none
      d->close();
    ASSERT_EQ(f->Modo(), 3);
    f->close();
    ASSERT_TRUE(espera([&] { return f.isNull() || !f->isVisible(); }));
  }

  // "Gerir Recibos" > period > Gerar, for the working date's month.
  void geraMes(frmMain &m) {
    m.clicaMenu(QStringLiteral("mnuOpProcessamento"), 1);
    QApplication::processEvents();
    QPointer<RecordWindow> recibos = janelaRegisto(QStringLiteral("Recibos"));
    ASSERT_NE(recibos, nullptr);
    const ButtonBarItem *periodo = recibos->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("PERIODO"));
    ASSERT_NE(periodo, nullptr);
    modal([&] { emit recibos->Barra()->itemClicked(QStringLiteral("LISTA"), *periodo); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            for (const char *b : {"botao_3", "botao_5", "botao_1"}) {
              auto *k = controlo<QPushButton>(w, QString::fromLatin1(b));
              ASSERT_TRUE(k && k->isEnabled()) << b;
              QTest::mouseClick(k, Qt::LeftButton);
              QApplication::processEvents();
            }
          });
    recibos->close();
    QApplication::processEvents();
  }
};

TEST_P(MesFluxo, ASituationTypedInANewYearLetsTheEmployeeBeSavedCompleteAndPaid) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    empresaEAno(m, dialogos);
    if (::testing::Test::HasFatalFailure())
      return;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Status")), 0) << "a new year has no situation";
    situacao(m, QStringLiteral("AC"), QStringLiteral("Activo"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Status WHERE CodStatus = 'AC' AND DescStatus = 'Activo' AND "
                                   "ProcessaStatus = '0' AND ObsSegSocial = 'Normal' AND ControloUser = 'ADMIN'")),
              1);
    const int antes = dialogos.messages().size();
    funcionario(m, QStringLiteral("1"), QStringLiteral("Activo"));
    EXPECT_EQ(dialogos.messages().size(), antes)
        << "a complete employee is saved without a notice: " << dialogos.messages().value(antes).text.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT ValidaPessoa FROM Funcionario WHERE NumPessoa = '1'")), 1);
    dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
    produz(m);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 1) << registo.toStdString();
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"));
    geraMes(m);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos AS R INNER JOIN Funcionario AS F ON F.IdPessoa = "
                                   "R.IdPessoa WHERE F.NumPessoa = '1' AND R.NumPeriodo = ") +
                    QString::number(Sessao::atual().DataTrabalho.month())),
              1)
        << "his slip of the month";
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(MesFluxo, WithoutASituationTheEmployeeIsToldWhatHeLacksAndGetsNoSlip) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    empresaEAno(m, dialogos);
    if (::testing::Test::HasFatalFailure())
      return;
    dialogos.acknowledge(QStringLiteral("ATENÇÃO: FICHA VAI SER GRAVADA."));
    funcionario(m, QStringLiteral("1"), QString());
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_TRUE(dialogos.messages().last().text.endsWith(QStringLiteral("Situação ou Nº de Dias Mensais.")))
        << dialogos.messages().last().text.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT ValidaPessoa FROM Funcionario WHERE NumPessoa = '1'")), 0);
    // The pay run leaves him out.
    dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
    dialogos.acknowledge(QStringLiteral("Não existe registos a processar no intervalo indicado."));
    produz(m);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(MesFluxo);

} // namespace
