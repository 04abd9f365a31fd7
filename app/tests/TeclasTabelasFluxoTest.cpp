// The keys of the year's table windows as a clerk presses them, on both
// engines: Enter on the list moves on without opening the card; where the
// window sees every Enter first, Enter on the card's buttons (with Shift or
// Ctrl too), in a box and in the employees' list moves on and runs nothing;
// the cost centre's remarks take no line break from Enter; and on the card
// of the structure windows the move keys walk the employees while their tab
// shows, the records behind the card while another tab does.
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "tables/EstruturaSchema.h"
#include "tables/LugaresSchema.h"
#include "tables/TablesSchema.h"
#include "tables/frmTab06Freguesia.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabEstadoCivil.h"
#include "tables/frmTabHorario.h"
#include "tables/frmTabLocalTrab.h"
#include "tables/frmTabSeccao.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace mainteste;

namespace {

struct JanelaTabela {
  const char *titulo;
  RecordWindowConfig (*configuracao)();
  const char *tabela, *codigo, *nome;
  // The employees' column that names the record (none: the window lists no employees).
  const char *funcionarios;
  // Every Enter of the window moves on: the card's buttons, its lists, with Shift or Ctrl.
  bool emTudo;
};

const JanelaTabela kJanelas[] = {
    {"Secções", frmTabSeccao::Configuracao, "Seccao", "CodSeccao", "DescSeccao", "IdSeccao", true},
    {"Locais de Trabalho", frmTabLocalTrab::Configuracao, "LocalTrabalho", "CodLocalTrabalho", "DescLocalTrabalho",
     "IdLocalTrabalho", true},
    {"Estabelecimentos", frmTabEstabelecimento::Configuracao, "Estabelecimento", "CodEstabelecimento",
     "DescEstabelecimento", "IdEstabelecimento", true},
    {"Centros de Custo", frmTabCCusto::Configuracao, "CCusto", "CodCCusto", "DescCCusto", "IdCCusto", true},
    {"Regimes de Duração", frmTabRegDuracao::Configuracao, "TipoFuncionario", "CodTipoFunc", "DescTipoFunc", nullptr,
     false},
    {"Horários de Trabalho", frmTabHorario::Configuracao, "Horario", "CodHorario", "DescHorario", nullptr, false},
    {"Freguesias", frmTab06Freguesia::Configuracao, "Freguesia", "CodFreg", "DescFreg", nullptr, true},
    {"Estado Civil", frmTabEstadoCivil::Configuracao, "EstadoCivil", "CodEstadoCivil", "DescEstadoCivil",
     "IdEstadoCivil", true},
};

class TeclasTabelasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TabelaFluxo::SetUp();
    if (IsSkipped())
      return;
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    EstruturaSchema::registerSchema();
    LugaresSchema::registerSchema();
    if (!monta(
            {"Seccao", "LocalTrabalho", "Estabelecimento", "CCusto", "TipoFuncionario", "Horario", "HorarioDia",
             "Freguesia", "EstadoCivil", "Funcionario", "Status", "CodRemuneracoes", "TabCAE", "Contrato", "Recibos"},
            frmTabSeccao::Classe, frmTabSeccao::Regista,
            {frmTabSeccao::DireitoSeccoes, frmTabLocalTrab::DireitoLocais,
             frmTabEstabelecimento::DireitoEstabelecimentos, frmTabCCusto::DireitoCentrosCusto,
             frmTabRegDuracao::Direito, frmTab06Freguesia::DireitoFreguesias, frmTabEstadoCivil::DireitoEstadoCivil}))
      return;
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }
  void TearDown() override {
    delete tabela.data();
    TabelaFluxo::TearDown();
  }

  // The records A1 and B2; the employees 7 and 8 on A1.
  void registos(const JanelaTabela &j) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + QLatin1String(j.tabela)));
    for (const char *r : {"A1", "B2"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                    .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)),
                                {QString::fromLatin1(r), QStringLiteral("Registo ") + QLatin1String(r)}))
          << ligacao->lastError().toStdString();
    if (!j.funcionarios)
      return;
    for (const char *f : {"7", "8"})
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, %1) VALUES (?, ?, "
                         "(SELECT IdStatus FROM Status), (SELECT MIN(T.%1) FROM %2 AS T WHERE T.%3 = 'A1'))")
              .arg(QLatin1String(j.funcionarios), QLatin1String(j.tabela), QLatin1String(j.codigo)),
          {QString::fromLatin1(f), QStringLiteral("Pessoa ") + QLatin1String(f)}))
          << ligacao->lastError().toStdString();
  }
  void abre(const JanelaTabela &j) {
    delete tabela.data();
    tabela = RecordWindow::Cria(j.configuracao());
    ASSERT_FALSE(tabela.isNull());
    tabela->resize(1000, 700);
    tabela->show();
    tabela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabela));
    QApplication::processEvents();
  }
  void limpa(const JanelaTabela &j) {
    delete tabela.data();
    exec("DELETE FROM Funcionario");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + QLatin1String(j.tabela)));
  }
  // The employees' list and its tab shown.
  LayoutGrid *funcionarios() {
    auto *g = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
    EXPECT_NE(g, nullptr);
    if (QTabWidget *pastas = tabela->Pastas())
      for (int i = 0; i < pastas->count(); ++i)
        if (g && pastas->widget(i)->isAncestorOf(g))
          pastas->setCurrentIndex(i);
    QApplication::processEvents();
    return g;
  }
  // Enter pressed on `w` (with `teclas` held): whether the focus left it.
  static bool enterSai(QWidget *w, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    w->setFocus();
    QApplication::processEvents();
    QWidget *antes = QApplication::focusWidget();
    QTest::keyClick(antes, Qt::Key_Return, teclas);
    QApplication::processEvents();
    QWidget *depois = QApplication::focusWidget();
    return depois && depois != antes && !w->isAncestorOf(depois);
  }
};

TEST_P(TeclasTabelasFluxo, EnterMovesOnAndRunsNothingWhereTheWindowSeesItFirst) {
  ScriptedDialogs dialogos;
  for (const JanelaTabela &j : kJanelas) {
    SCOPED_TRACE(j.titulo);
    registos(j);
    abre(j);
    if (HasFatalFailure())
      return;
    // The list: Enter moves on, the card stays hidden.
    ASSERT_FALSE(tabela->FichaVisivel());
    ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
    EXPECT_TRUE(enterSai(tabela->Grelha()->tableView()));
    EXPECT_FALSE(tabela->FichaVisivel());

    mostra(QStringLiteral("A1"));
    const struct {
      const char *botao;
      Qt::KeyboardModifiers teclas;
    } botoes[] = {{"botao_3", Qt::NoModifier}, {"botao_3", Qt::ShiftModifier}, {"botao_3", Qt::ControlModifier},
                  {"botao_4", Qt::NoModifier}, {"botao_4", Qt::ShiftModifier}, {"botao_4", Qt::ControlModifier},
                  {"botao_5", Qt::NoModifier}};
    for (const auto &b : botoes) {
      SCOPED_TRACE(testing::Message() << b.botao << " " << int(b.teclas));
      auto *botao = controlo<QPushButton>(b.botao);
      ASSERT_NE(botao, nullptr);
      const bool saiu = enterSai(botao, b.teclas);
      if (j.emTudo || b.teclas != Qt::NoModifier) {
        EXPECT_EQ(saiu, j.emTudo);
      }
      ASSERT_FALSE(tabela.isNull()) << "the window stays open";
      EXPECT_TRUE(tabela->FichaVisivel());
      EXPECT_EQ(tabela->Modo(), 3) << "no new card";
    }
    auto *nome = controlo<QLineEdit>("EcrTxt_0");
    for (Qt::KeyboardModifiers teclas : {Qt::ShiftModifier, Qt::ControlModifier})
      EXPECT_EQ(enterSai(nome, teclas), j.emTudo) << int(teclas);
    EXPECT_TRUE(enterSai(nome));
    if (j.funcionarios) {
      LayoutGrid *g = funcionarios();
      ASSERT_EQ(g->rowCount(), 2);
      EXPECT_EQ(enterSai(g->tableView()), j.emTudo) << "the employees' list";
    }
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(tabela->Modo(), 3);
    limpa(j);
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The cost centre's remarks: Enter moves on and writes no line break.
TEST_P(TeclasTabelasFluxo, EnterLeavesTheCostCentresRemarksWithoutALineBreak) {
  const JanelaTabela &j = kJanelas[3];
  registos(j);
  abre(j);
  mostra(QStringLiteral("A1"));
  auto *obs = controlo<QPlainTextEdit>("EcrTxt_2");
  ASSERT_NE(obs, nullptr);
  if (QTabWidget *pastas = tabela->Pastas())
    pastas->setCurrentIndex(0);
  obs->setFocus();
  QTest::keyClicks(obs, QStringLiteral("Loja"));
  EXPECT_TRUE(enterSai(obs));
  EXPECT_EQ(obs->toPlainText(), QStringLiteral("Loja"));
}

// On the card of the structure windows the move keys (Page Up/Down, Ctrl+Home/End and the bar's) walk the
// employees while their tab shows and the card keeps its record; a record without employees keeps its
// move keys on and stays; on another tab they walk the records.
TEST_P(TeclasTabelasFluxo, OnTheCardTheMoveKeysWalkTheEmployeesWhileTheirTabShows) {
  ScriptedDialogs dialogos;
  for (int i = 0; i < 4; ++i) {
    const JanelaTabela &j = kJanelas[i];
    SCOPED_TRACE(j.titulo);
    registos(j);
    abre(j);
    if (HasFatalFailure())
      return;
    mostra(QStringLiteral("A1"));
    LayoutGrid *g = funcionarios();
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentRow(0);
    const struct {
      const char *como;
      std::function<void()> faz;
      int linha;
    } passos[] = {
        {"Page Down", [&] { QTest::keyClick(g->tableView(), Qt::Key_PageDown); }, 1},
        {"Page Up", [&] { QTest::keyClick(g->tableView(), Qt::Key_PageUp); }, 0},
        {"Ctrl+End", [&] { QTest::keyClick(g->tableView(), Qt::Key_End, Qt::ControlModifier); }, 1},
        {"MOVETOP", [&] { carrega("MOVETOP"); }, 0},
        {"MOVENEXT", [&] { carrega("MOVENEXT"); }, 1},
    };
    for (const auto &p : passos) {
      SCOPED_TRACE(p.como);
      p.faz();
      QApplication::processEvents();
      EXPECT_EQ(g->currentRow(), p.linha);
      EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("A1"));
    }
    QTabWidget *pastas = tabela->Pastas();
    const bool outraPasta = pastas && pastas->count() > 1 && !pastas->widget(0)->isAncestorOf(g);
    if (outraPasta) {
      // The first tab: the records behind the card.
      pastas->setCurrentIndex(0);
      QApplication::processEvents();
      carrega("MOVENEXT");
      EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("B2"));
    } else {
      mostra(QStringLiteral("B2"));
    }
    // B2 has no employees: the keys stay on, and the card stays.
    g = funcionarios();
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_TRUE(tabela->Tecla(QStringLiteral("MOVEPREV"))->isEnabled());
    carrega("MOVEPREV");
    QTest::keyClick(g->tableView(), Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("B2"));
    limpa(j);
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// Delete on the list of the structure windows is the card's "&Eliminar": it asks as the window opens and after
// the card showed a record, and does nothing after a card left with a change turned that button off; the
// toolbar's "Eliminar" still asks.
TEST_P(TeclasTabelasFluxo, DeleteOnTheListAsksOnlyWhileTheCardLeftEliminarOn) {
  ScriptedDialogs dialogos;
  const QString confirma = QStringLiteral("Confirma eliminação deste registo.");
  for (int i = 0; i < 4; ++i) {
    const JanelaTabela &j = kJanelas[i];
    SCOPED_TRACE(j.titulo);
    registos(j);
    abre(j);
    if (HasFatalFailure())
      return;
    QTreeView *v = tabela->Grelha()->tableView();
    // On B2, which no employee has.
    const auto apaga = [&] {
      ASSERT_FALSE(tabela->FichaVisivel());
      tabela->Grelha()->setCurrentRow(1);
      v->setFocus();
      QTest::keyClick(v, Qt::Key_Delete);
      QApplication::processEvents();
    };
    dialogos.clear();
    dialogos.answer(false, confirma);
    ASSERT_NO_FATAL_FAILURE(apaga());
    EXPECT_EQ(dialogos.pending(), 0) << "asked as the window opens";

    mostra(QStringLiteral("A1"));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
    dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
    carrega("LISTAR");
    ASSERT_EQ(dialogos.pending(), 0);
    dialogos.clear();
    ASSERT_NO_FATAL_FAILURE(apaga());
    EXPECT_TRUE(dialogos.shown().isEmpty()) << "the card left its button off";
    dialogos.answer(false, confirma);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0) << "the toolbar's key asks";

    carrega("FICHA");
    ASSERT_EQ(tabela->Modo(), 3);
    carrega("LISTAR");
    dialogos.clear();
    dialogos.answer(false, confirma);
    ASSERT_NO_FATAL_FAILURE(apaga());
    EXPECT_EQ(dialogos.pending(), 0) << "the card of a record turns it on again";
    EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
    limpa(j);
  }
}

QV_INSTANTIATE_DB_TEST(TeclasTabelasFluxo);

} // namespace
