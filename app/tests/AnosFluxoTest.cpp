// From an empty installation to a company with two processing years, as a
// supervisor does it through the main window's menus, on the program's own
// wiring: the first start creates the main database, the supervisor logs in,
// sets the application and workstation settings, creates a company, opens its
// first year with the assistant, records in it, opens the next year from the
// first one, works in the years register and reads the year information with
// and without a backup of the year's database.
#include "app/Aplicacao.h"

#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/FluxoApoio.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/Frm2004Entrada.h"
#include "shell/Utilizadores.h"
#include "shell/frmLogin.h"
#include "shell/frmPrimeiroArranque.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace fluxo;

class AnosFluxo : public ArranqueComAnos {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }

  std::unique_ptr<DbConnection> principal() {
    QString erro;
    auto c = DbConnection::open(Sessao::atual().LigacaoPrincipal, {}, &erro);
    EXPECT_TRUE(c) << erro.toStdString();
    return c;
  }

  // A year database name of this test's own, dropped afterwards.
  QString novaBase() {
    const QString b = testdb::uniqueName(QStringLiteral("ano"));
    basesCriadas << b;
    return b;
  }
  int idEmpresa = 0;
  // The year databases the first walk opens, 2026's and 2027's.
  QString base1, base2;

  void gravaConfiguracoes(frmMain &m) {
    // --- Application settings: the company of the installation and the
    // pattern of year database names.
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 16); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QStringLiteral("frm2004GabCfgApp"));
            escreve(controlo<QLineEdit>(w, QStringLiteral("TxtEcr_1")), QStringLiteral("Rua do Gabinete, 5"));
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btGravar")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btSair")), Qt::LeftButton);
          });
    {
      auto c = principal();
      ASSERT_TRUE(c);
      EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 0);
    }
    // --- Workstation settings.
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 15); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QStringLiteral("frm2004Posto"));
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
          });
  }

  void criaEmpresaEPrimeiroAno(frmMain &m, ScriptedDialogs &dialogos) {
    // --- The company, typed on the companies register's card.
    QPointer<RecordWindow> empresas = abreRegisto(m, QStringLiteral("mnuCFGGeral"), 19, QStringLiteral("Empresas"));
    ASSERT_NE(empresas, nullptr);
    empresas->Tecla(QStringLiteral("NOVO"))->trigger();
    ASSERT_TRUE(empresas->FichaVisivel());
    escreve(empresas->Codigo(), QStringLiteral("PAD1"), true);
    ASSERT_EQ(empresas->Modo(), 6);
    escreve(controlo(empresas, QStringLiteral("EcrTxt_0")), QStringLiteral("Padaria Central, Lda."));
    escreve(controlo(empresas, QStringLiteral("EcrTxt_8")), QStringLiteral("501964843"));
    escreve(controlo(empresas, QStringLiteral("EcrTxt_1")), QStringLiteral("Rua Direita, 10"));
    QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("botao_0")), Qt::LeftButton);
    ASSERT_EQ(empresas->Modo(), 3);
    idEmpresa = principal()->scalar(QStringLiteral("SELECT IdEmp FROM Empresas WHERE CodEmp = 'PAD1'")).toInt();
    ASSERT_GT(idEmpresa, 0);

    // --- Its first year, empty, from the card's years tab.
    auto *pastas = controlo<QTabWidget>(empresas, QStringLiteral("SSTab1"));
    for (int i = 0; i < pastas->count(); ++i)
      if (pastas->tabText(i).remove(QLatin1Char('&')) == QStringLiteral("Anos"))
        pastas->setCurrentIndex(i);
    base1 = novaBase();
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    modal([&] { QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("btGerarBD")), Qt::LeftButton); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->property("EmpresaUsoID").toLongLong(), idEmpresa);
            abreAno(w, QStringLiteral("2026"), base1);
            EXPECT_FALSE(controlo<QCheckBox>(w, QStringLiteral("ChkAno"))->isChecked()) << "nothing to copy from";
            executa(w);
          });
    EXPECT_EQ(controlo<LayoutGrid>(empresas, QStringLiteral("GridEX1"))->rowCount(), 1) << "the card lists the year";
    empresas->close();
    ASSERT_TRUE(espera([&] { return empresas.isNull() || !empresas->isVisible(); }));
  }

  void entraERegistaNoAno(frmMain &m) {
    // --- Into the company and its year.
    entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
    ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
    ASSERT_EQ(ClsAppContexto::atual().EmpresaID(), idEmpresa);

    // --- Records in it: two employees and a pay slip.
    {
      auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(ano);
      ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa) VALUES (7), (9)")))
          << ano->lastError().toStdString();
      ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO Recibos (VencBase) VALUES (920)")))
          << ano->lastError().toStdString();
      // The year's twelve monthly pay periods.
      periodosMensais(*ano, 2026);
    }

    // The office's Segurança Social ceiling, on the 2026 configuration.
    {
      auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(ano && ano->exec(QStringLiteral("UPDATE ConfigBase SET NumEmpSS = '5000' WHERE IdConf = 1")));
    }
  }

  void abreAnoSeguinte(frmMain &m, ScriptedDialogs &dialogos) {
    // --- The next year from this one: the assistant of the special operations.
    // 2027 has no published values of its own: it takes those of 2026 without a word.
    base2 = novaBase();
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    modal([&] { m.clicaMenu(QStringLiteral("mnuOpEspeciais"), 6); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            abreAno(w, QStringLiteral("2027"), base2);
            EXPECT_TRUE(controlo<QCheckBox>(w, QStringLiteral("ChkAno"))->isChecked());
            EXPECT_EQ(controlo<QComboBox>(w, QStringLiteral("ListaAnos"))->currentText(), QStringLiteral("2026"));
            executa(w);
          });
    {
      QString erro;
      auto ano2 =
          DbConnection::open(CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, base2), {}, &erro);
      ASSERT_TRUE(ano2) << erro.toStdString();
      EXPECT_EQ(ano2->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 2) << "the staff go on";
      EXPECT_EQ(ano2->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos")).toInt(), 0) << "slips are the year's own";
      EXPECT_EQ(ano2->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario || '/' || FormatoBaseQuantidade FROM "
                                            "ConfigBase WHERE IdConf = 1"))
                    .toString(),
                QStringLiteral("2027/%1").arg(idEmpresa));
    }
  }

  void trabalhaNoRegistoDosAnos(frmMain &m, ScriptedDialogs &dialogos) {
    // --- The years register: its list, the working year's card, and the
    // registration of the new year's database.
    QPointer<RecordWindow> anos = abreRegisto(m, QStringLiteral("mnuCFGGeral"), 18, QStringLiteral("AnosInfo"));
    ASSERT_NE(anos, nullptr);
    EXPECT_FALSE(anos->FichaVisivel());
    ASSERT_EQ(anos->Grelha()->rowCount(), 2);
    EXPECT_EQ(anos->ValorColunaLista(QStringLiteral("AnoEmpCTB")), QStringLiteral("2026"));
    anos->Tecla(QStringLiteral("FICHA"))->trigger();
    ASSERT_TRUE(anos->FichaVisivel());
    EXPECT_EQ(anos->Codigo()->text(), QStringLiteral("2026"));
    EXPECT_TRUE(controlo(anos, QStringLiteral("FrRecibo"))->isVisible()) << "the working year shows its pay values";
    anos->Tecla(QStringLiteral("MOVENEXT"))->trigger();
    EXPECT_EQ(anos->Codigo()->text(), QStringLiteral("2027"));
    EXPECT_FALSE(controlo(anos, QStringLiteral("FrRecibo"))->isVisible());
    EXPECT_EQ(controlo<QLineEdit>(anos, QStringLiteral("EcrTxt_1"))->text(), base2);
    // A copy restored from elsewhere carries another registration; the
    // register puts this year's back.
    const auto registo = [&] {
      auto y = DbConnection::open(CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, base2));
      return y ? y->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario || '/' || FormatoBaseQuantidade FROM "
                                          "ConfigBase WHERE IdConf = 1"))
                     .toString()
               : QString();
    };
    {
      auto y = DbConnection::open(CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, base2));
      ASSERT_TRUE(y && y->exec(QStringLiteral("UPDATE ConfigBase SET FormatoBasePrecoUnitario = '1999'")));
    }
    dialogos.acknowledge(QStringLiteral("Base de Dados Registada com Sucesso."));
    QTest::mouseClick(
        controlo<QAbstractButton>(anos, ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("REGISTAR"))),
        Qt::LeftButton);
    EXPECT_EQ(registo(), QStringLiteral("2027/%1").arg(idEmpresa));
    anos->close();
    ASSERT_TRUE(espera([&] { return anos.isNull() || !anos->isVisible(); }));
  }

  void leInformacaoDoAno(frmMain &m) {
    // --- The year information: a new database has no last backup...
    const auto info = [&](const std::function<void(QWidget *)> &le) {
      modal([&] { m.clicaMenu(QStringLiteral("mnuGeralOp"), 1); },
            [&](QWidget *w) {
              ASSERT_NE(w, nullptr);
              EXPECT_EQ(w->objectName(), QStringLiteral("frm2004GabInfoAno"));
              le(w);
              QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btNao")), Qt::LeftButton);
            });
    };
    info([&](QWidget *w) {
      // Never backed up: no last backup shown.
      EXPECT_EQ(controlo<QLabel>(w, QStringLiteral("lbInfo_4"))->text(), QStringLiteral(": "));
    });
    // ... and, once the office's backup routine has copied it, from the copy.
    QDir(pasta.path()).mkdir(QStringLiteral("copias"));
    const QString copias = QDir(pasta.path()).filePath(QStringLiteral("copias"));
    {
      QFile f(QDir(pasta.path()).filePath(QStringLiteral("BackupCV.txt")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(copias.toUtf8() + "\r\n");
      QFile c(QDir(copias).filePath(base1 + QStringLiteral("_copia.bak")));
      ASSERT_TRUE(c.open(QIODevice::WriteOnly));
      c.write("copia");
      c.flush();
      ASSERT_TRUE(
          c.setFileTime(QDateTime(QDate::currentDate().addDays(-3), QTime(21, 30)), QFileDevice::FileModificationTime));
    }
    info([&](QWidget *w) {
      const QString ultimo = controlo<QLabel>(w, QStringLiteral("lbInfo_4"))->text();
      EXPECT_EQ(ultimo, QStringLiteral(": ") + QDateTime(QDate::currentDate().addDays(-3), QTime(21, 30))
                                                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
          << ultimo.toStdString();
    });
  }

  void entraNoAnoSeguinte(frmMain &m) {
    // --- Into 2027 through the year chooser: the working date stays the one
    // of the log-in, and the new year's card shows its legal values.
    const QDate dataTrabalho = Sessao::atual().DataTrabalho;
    modal([&] { m.clicaMenu(QStringLiteral("mnuGeralOp"), 4); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            auto *lista = controlo<QComboBox>(w, QStringLiteral("ComboAno"));
            lista->setCurrentIndex(lista->findText(QStringLiteral("2027"), Qt::MatchStartsWith));
            ASSERT_GE(lista->currentIndex(), 0);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("cmdOK")), Qt::LeftButton);
          });
    ASSERT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2027"));
    EXPECT_EQ(Sessao::atual().DataTrabalho, dataTrabalho);
    QPointer<RecordWindow> anos = abreRegisto(m, QStringLiteral("mnuCFGGeral"), 18, QStringLiteral("AnosInfo"));
    ASSERT_NE(anos, nullptr);
    anos->Tecla(QStringLiteral("FICHA"))->trigger();
    while (anos->Codigo()->text() != QStringLiteral("2027") && anos->Tecla(QStringLiteral("MOVENEXT"))->isEnabled())
      anos->Tecla(QStringLiteral("MOVENEXT"))->trigger();
    ASSERT_EQ(anos->Codigo()->text(), QStringLiteral("2027"));
    ASSERT_TRUE(controlo(anos, QStringLiteral("FrRecibo"))->isVisible());
    const auto caixa = [&](const char *nome) { return controlo<QDoubleSpinBox>(anos, QString::fromLatin1(nome)); };
    EXPECT_DOUBLE_EQ(caixa("SalMinimo")->value(), 920.0);
    EXPECT_DOUBLE_EQ(caixa("vIAS")->value(), 537.13);
    EXPECT_DOUBLE_EQ(caixa("txIrs")->value(), 0.0);
    EXPECT_DOUBLE_EQ(caixa("LimiteSS")->value(), 5000.0) << "the ceiling goes on from 2026";
    EXPECT_FALSE(caixa("SalMinimo")->isReadOnly());
    // The supervisor puts in the 2027 decree's wage; it is the year's from the next log-in on.
    caixa("SalMinimo")->setValue(975.0);
    anos->Tecla(QStringLiteral("GRAVAR"))->trigger();
    {
      auto y = DbConnection::open(CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, base2));
      ASSERT_TRUE(y);
      EXPECT_EQ(Money::fromVariant(y->scalar(QStringLiteral("SELECT RemBaseMinima FROM ConfigBase"))),
                Money::fromInt(975));
    }
    anos->close();
    ASSERT_TRUE(espera([&] { return anos.isNull() || !anos->isVisible(); }));
    ConfigBase::daSessao().setSalarioMinimo(Money());
    ASSERT_TRUE(ConfigBase::daSessao().LoadConfig(true));
    EXPECT_EQ(ConfigBase::daSessao().SalarioMinimo(), Money::fromInt(975));
    EXPECT_EQ(ConfigBase::daSessao().IAS(), *Money::parse(QStringLiteral("537.13")));
  }
};

TEST_P(AnosFluxo, FromAnEmptyInstallationToTwoProcessingYears) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    ASSERT_NO_FATAL_FAILURE(gravaConfiguracoes(m));
    ASSERT_NO_FATAL_FAILURE(criaEmpresaEPrimeiroAno(m, dialogos));
    ASSERT_NO_FATAL_FAILURE(entraERegistaNoAno(m));
    ASSERT_NO_FATAL_FAILURE(abreAnoSeguinte(m, dialogos));
    ASSERT_NO_FATAL_FAILURE(trabalhaNoRegistoDosAnos(m, dialogos));
    ASSERT_NO_FATAL_FAILURE(leInformacaoDoAno(m));
    entraNoAnoSeguinte(m);
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), 3) << "the two openings and the registration";
}

// The backup limits typed in the application settings hold from the next
// log-in: a year whose last copy is 5 days old passes under the default 30
// days, and is stopped with its working menus once the limit is 3 days.
TEST_P(AnosFluxo, TheBackupLimitsOfTheSettingsHoldAtTheNextLogIn) {
  ScriptedDialogs dialogos;
  const QString base = novaBase();
  QList<int> usos;
  frmMain::servicos().infoAno = [&](int uso, const QString &, QWidget *) {
    usos << uso;
    return false;
  };
  const auto menusActivos = [](frmMain &m) {
    bool todos = true;
    for (const char *n : {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas"})
      todos = todos && m.MenuActivo(QString::fromLatin1(n));
    return todos;
  };
  {
    JanelasReais janelas;
    janelas.trabalho = [&](frmMain &m) {
      dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
      empresaComAno(m, base);
      // The office's copy of the year, made 5 days ago.
      QDir(pasta.path()).mkdir(QStringLiteral("copias"));
      const QString copias = QDir(pasta.path()).filePath(QStringLiteral("copias"));
      {
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("BackupCV.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(copias.toUtf8() + "\r\n");
        QFile c(QDir(copias).filePath(base + QStringLiteral("_copia.bak")));
        ASSERT_TRUE(c.open(QIODevice::WriteOnly));
        c.write("copia");
        c.flush();
        ASSERT_TRUE(c.setFileTime(QDateTime(QDate::currentDate().addDays(-5), QTime(21, 30)),
                                  QFileDevice::FileModificationTime));
      }
      entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
      ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
      EXPECT_TRUE(usos.isEmpty()) << "5 days are within the default 30";
      EXPECT_TRUE(menusActivos(m));
      // The settings: 3 days, and an overdue copy stops the work (the validity not ignored).
      modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 16); },
            [&](QWidget *w) {
              ASSERT_NE(w, nullptr);
              controlo<QSpinBox>(w, QStringLiteral("NumDiasBK"))->setValue(3);
              EXPECT_FALSE(controlo<QCheckBox>(w, QStringLiteral("ChkValidade"))->isChecked());
              QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btGravar")), Qt::LeftButton);
              QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btSair")), Qt::LeftButton);
            });
    };
    EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  }
  // The next log-in, into the same company and year, in a program started again.
  Qvt2004Principal::Repor();
  Frm2004Entrada::Repor();
  ConfigBase::daSessao().setBackup(30, true);
  JanelasReais janelas;
  janelas.veLogin = [&](QWidget &f) {
    auto *emp = controlo<QComboBox>(&f, QStringLiteral("ComboEmp"));
    for (int i = 0; i < emp->count(); ++i)
      if (emp->itemText(i).contains(QStringLiteral("PAD1")))
        emp->setCurrentIndex(i);
    auto *anos = controlo<QComboBox>(&f, QStringLiteral("ComboAno"));
    anos->setCurrentIndex(anos->findText(QStringLiteral("2026"), Qt::MatchStartsWith));
    ASSERT_GE(anos->currentIndex(), 0);
  };
  bool trabalhou = false;
  janelas.trabalho = [&](frmMain &m) {
    trabalhou = true;
    ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
    EXPECT_EQ(ConfigBase::daSessao().BackupMaxDias(), 3);
    EXPECT_EQ(usos, QList<int>{1}) << "the overdue copy is told as a stop";
    EXPECT_FALSE(menusActivos(m));
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_TRUE(trabalhou);
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(AnosFluxo);

} // namespace
