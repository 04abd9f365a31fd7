// The new-year assistant driven as a user would, on both engines: the year
// typed and accepted, the steps walked, the copy chosen and the run started;
// bad input and failures of the server or of a copy leave nothing behind and
// the opening can be run again.
#include "AnoNovoFixture.h"
#include "LoginTestFixture.h"
#include "frm09GabIniAno.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// Drives the year-opening window with simulated clicks and keys over a real database, then
// compares the widgets, the AnosInfo rows and the new database with what is expected. The usual
// path is abreJanela, aceitaAno, ateFinal, executa, and each step relies on the state the one
// before it left. Dialog texts are queued in ScriptedDialogs before the click that raises them,
// and pending() at zero afterwards shows that they all came. The connection, the two companies and
// the window pointer are shared by the helpers; opening a window replaces the previous one.
class AssistenteAnoTest : public AnoNovoBase {
protected:
  void SetUp() override {
    AnoNovoBase::SetUp();
    // A fatal assertion or a skip in the base SetUp leaves that function alone, so this test of
    // conn is what stops the set-up from going on without a connection.
    if (!conn)
      return;
    // The order counts: 0001 is created first so that it can take id 1, which the assertion below
    // demands.
    emp1 = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
    emp2 = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
    ASSERT_EQ(emp1, 1) << "the earlier year of the fixture belongs to company 1";
    ClsAppContexto &ctx = ClsAppContexto::atual();
    // abreJanela() without an argument names no company, so the window works from this context.
    // The code 0001 turns up in the proposed name QVT_0001_2026, and the user code ANA in the
    // ControloUser column of the new year's row.
    ctx.setEmpresaID(qint32(emp1));
    ctx.setEmpresaCOD(QStringLiteral("0001"));
    ctx.setAppEmpNCtr(QStringLiteral("123 456 789"));
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
  }
  void TearDown() override {
    // The window goes before the base fixture is taken down. A test that opened none leaves the
    // pointer null, and deleting null does nothing.
    delete janela;
    AnoNovoBase::TearDown();
  }

  // The default of -1 means that the property is left alone; 0 and above are written to it. The
  // assertions leave only this helper, not the test that called it.
  void abreJanela(qint64 empresaUso = -1) {
    delete janela;
    janela = new frm09GabIniAno(nullptr);
    if (empresaUso >= 0) { // as the companies window does, through the property
      // setProperty() answers true only for a property the class declares. A misspelt name would
      // become a dynamic property and answer false, so the assertion catches it.
      ASSERT_TRUE(janela->setProperty("EmpresaUsoID", empresaUso));
    }
    janela->show();
    janela->activateWindow();
    // Focus depends on an active window: until then QApplication::focusWidget() cannot give the
    // year box, which one of the tests compares.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
  }
  // The child must match both the object name and the type T. Fatal assertions need a function
  // returning void, so a name that is not found records a failure carrying that name and null goes
  // back to the caller.
  template <class T = QWidget> T *c(const QString &nome) {
    T *w = janela->findChild<T *>(nome);
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
  }
  QLineEdit *txt(int i) { return c<QLineEdit>(QStringLiteral("EcrTxt_%1").arg(i)); }
  QComboBox *combo(int i) { return c<QComboBox>(QStringLiteral("EcrCombo_%1").arg(i)); }
  QPushButton *botao(int i) { return c<QPushButton>(QStringLiteral("Botao_%1").arg(i)); }
  QString titulo() { return c<QLabel>(QStringLiteral("LblTitulo"))->text(); }
  // A point near the corner is used instead of the default centre, because a check box wider than
  // its caption reacts only on its indicator and text, and the centre may fall outside both.
  void clica(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }
  // Real keys are sent rather than setText(), so the box's own input handling takes part.
  // Select-all and Delete come first so that the text replaces what was there; an empty texto
  // therefore leaves the box empty, which the blank-year case uses.
  void escreve(QLineEdit *caixa, const QString &texto) {
    clica(caixa);
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, texto);
  }
  // The year typed and ">>" clicked.
  void aceitaAno(const QString &ano) {
    // Clicking into NumAno also resets the parameters, so whatever a test types into them has to
    // come after this call.
    escreve(c<QLineEdit>(QStringLiteral("NumAno")), ano);
    clica(c<QPushButton>(QStringLiteral("btIniciar")));
  }
  // From an accepted year to the last step, with the database name typed.
  void ateFinal(const QString &base) {
    // Has to start on the first step with a year accepted. PassoActual() counts from 0 while the
    // titles count from 1, so two clicks lead from 0 to 2, the step titled 3/3.
    escreve(txt(3), base);
    clica(botao(1));
    clica(botao(1));
    ASSERT_EQ(janela->PassoActual(), 2);
  }
  // The run takes place inside the click, so its outcome can be read as soon as this returns, and
  // the answers to its dialogs must already be queued.
  void executa() { clica(botao(4)); }
  QStringList itens(QComboBox *cb) {
    QStringList r;
    for (int i = 0; i < cb->count(); ++i)
      r << cb->itemText(i);
    return r;
  }
  // Counts the years of all companies together; the failure tests compare it with the count before
  // the run to show that no year was registered.
  int anosInfo() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo")).toInt(); }

  qint64 emp1 = 0, emp2 = 0;
  QPointer<frm09GabIniAno> janela;
};

// With no earlier year there is nothing to copy: the list of years is empty, the copy box stays
// clear and the summary ends with the database name instead of a source line.
TEST_P(AssistenteAnoTest, EmptyFirstYearIsOpenedWithTheChosenParameters) {
  ScriptedDialogs dialogos;
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Assistente para Abertura de Ano"));
  EXPECT_EQ(titulo(), QStringLiteral("Passo 1/3 - Parametros do Novo Ano"));
  EXPECT_EQ(txt(3)->text(), QStringLiteral("QVT_[$C]_[$A]")) << "the pattern until a year is accepted";
  EXPECT_FALSE(txt(1)->isEnabled());
  EXPECT_FALSE(botao(1)->isEnabled());
  EXPECT_FALSE(botao(2)->isEnabled());
  EXPECT_EQ(c<QComboBox>(QStringLiteral("ListaAnos"))->count(), 0);
  EXPECT_FALSE(c<QCheckBox>(QStringLiteral("ChkAno"))->isChecked());

  aceitaAno(QStringLiteral("2026"));
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(txt(0)->text(), QStringLiteral("DADOS DO ANO DE 2026"));
  // The pattern QVT_[$C]_[$A] is filled in here: 0001 for [$C] and 2026 for [$A].
  EXPECT_EQ(txt(3)->text(), QStringLiteral("QVT_0001_2026"));
  EXPECT_EQ(txt(1)->text(), QStringLiteral("#,##0.00:2"));
  EXPECT_EQ(combo(0)->currentText(), QStringLiteral("Aberta"));
  EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Euros"));
  EXPECT_TRUE(txt(1)->isEnabled());
  EXPECT_TRUE(botao(1)->isEnabled());

  // Back into the year box: the parameters are reset and wait for ">>" again.
  escreve(txt(1), QStringLiteral("0.00"));
  clica(c<QLineEdit>(QStringLiteral("NumAno")));
  EXPECT_EQ(txt(1)->text(), QStringLiteral("#,##0.00:2"));
  EXPECT_FALSE(botao(1)->isEnabled());
  // The year box still holds 2026, so the button alone accepts it again; the parameters can be
  // changed only from here on.
  clica(c<QPushButton>(QStringLiteral("btIniciar")));

  // The proposed QVT_0001_2026 gives way to a name from the fixture, which later finds both the
  // AnosInfo row and the new database.
  const QString base = novaBase();
  // Index 1 is also the value expected in EstadoCTB once the row is written.
  combo(0)->setCurrentIndex(1); // "Pendente"
  escreve(txt(2), QStringLiteral("#,##0.00"));
  escreve(txt(3), base);
  clica(botao(1));
  EXPECT_EQ(titulo(), QStringLiteral("Passo 2/3 - Origem para Copia de dados"));
  EXPECT_TRUE(botao(2)->isEnabled());
  clica(botao(1));
  EXPECT_EQ(titulo(), QStringLiteral("Passo 3/3 - Finalizar Tarefa"));
  EXPECT_FALSE(botao(1)->isEnabled());
  const QStringList resumo = c<QLabel>(QStringLiteral("lblFinal"))->text().split('\n');
  // Nine blanks indent each detail of the summary, and its second line is two blanks rather than
  // empty. The comparison is exact, line by line, so a change in spacing fails it.
  const QString m(9, ' ');
  EXPECT_EQ(
      resumo,
      (QStringList{QStringLiteral("ABERTURA DO ANO [2026]"), QStringLiteral("  "), m + QStringLiteral("Moeda : Euros"),
                   m + QStringLiteral("Estado : Pendente"), m + QStringLiteral("Formato Moeda : #,##0.00:2"),
                   m + QStringLiteral("Formato Valores : #,##0.00"), m + QStringLiteral("Base de Dados : ") + base}));

  dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(janela->isVisible());
  EXPECT_EQ(janela->result(), QDialog::Accepted);
  // Closing only hides the window; its children still exist, so the final progress value and the
  // last operation's caption can be read after the run.
  EXPECT_EQ(c<QProgressBar>(QStringLiteral("Barra"))->value(), 6);
  EXPECT_EQ(c<QLabel>(QStringLiteral("lblOp"))->text(), QStringLiteral("Registar base de dados no sistema..."));

  ASSERT_TRUE(conn->databaseExists(base));
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT IdEmpCTB, AnoEmpCtb, EstadoCTB, MoedaCTB, FormatoMoedaCTB, "
                                         "FormatoValoresCTB, ObsCTB, ControloUser FROM AnosInfo WHERE LigacaoCTB = ?"),
                          {base}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toLongLong(), emp1);
  EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("2026"));
  EXPECT_EQ(q.value(2).toInt(), 1);
  EXPECT_EQ(q.value(3).toInt(), 1);
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("#,##0.00:2"));
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("#,##0.00"));
  EXPECT_EQ(q.value(6).toString(), QStringLiteral("DADOS DO ANO DE 2026"));
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("ANA"));
  // Ends the read while q is still in scope. On SQLite a statement left active can keep its lock
  // on the main database during the checks that follow.
  q.finish();
  auto nova = abre(base);
  ASSERT_TRUE(nova);
  EXPECT_TRUE(nova->tableExists(QStringLiteral("Funcionario")));
  // Whatever their names suggest, these two columns carry the year and the company id: for company
  // 1 the joined text is 2026/1.
  EXPECT_EQ(nova->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario || '/' || FormatoBaseQuantidade FROM "
                                        "ConfigBase WHERE IdConf = 1"))
                .toString(),
            QStringLiteral("2026/%1").arg(emp1));
}

// The source differs from the catalogue in both directions, and neither difference may stop the
// copy or raise a notice: the extra column is passed over and the missing table exists in the new
// year without rows.
TEST_P(AssistenteAnoTest, NextYearCopiesThePreviousAndRollsItOn) {
  const QString origem = preparaAnoOrigem();
  // An origin of an older schema: a column the catalogue no longer has, a table it lacks.
  {
    // The braces let go of this connection to the source before the assistant has to read the same
    // database.
    auto o = abre(origem);
    ASSERT_TRUE(o->exec(QStringLiteral("ALTER TABLE Funcionario ADD COLUMN CampoAntigo VARCHAR(10)")));
    ASSERT_TRUE(o->exec(QStringLiteral("DROP TABLE CodRemuneracoes")));
  }
  ScriptedDialogs dialogos;
  abreJanela();
  EXPECT_EQ(itens(c<QComboBox>(QStringLiteral("ListaAnos"))), QStringList{QStringLiteral("2025")});
  aceitaAno(QStringLiteral("2026"));
  // Nothing was clicked to get this: accepting the year proposes the existing 2025 as the source
  // by itself.
  EXPECT_TRUE(c<QCheckBox>(QStringLiteral("ChkAno"))->isChecked());
  EXPECT_EQ(c<QComboBox>(QStringLiteral("ListaAnos"))->currentText(), QStringLiteral("2025"));
  const QString base = novaBase();
  ateFinal(base);
  EXPECT_TRUE(c<QLabel>(QStringLiteral("lblFinal"))->text().endsWith(QStringLiteral("Cópia de dados de : 2025")));
  // Two clicks back lead to the first step, where ateFinal() expects to begin. The year stays
  // accepted meanwhile, so ">>" is not needed again.
  clica(botao(2));
  guardaImagem(janela, QStringLiteral("assistente-ano-passo2.png"), engine());
  clica(botao(2));
  guardaImagem(janela, QStringLiteral("assistente-ano-passo1.png"), engine());
  ateFinal(base);

  // The table bar follows the roll-over's sixteen steps.
  auto *barra = c<QProgressBar>(QStringLiteral("TabBar"));
  QList<int> passos;
  // Only values seen while the maximum is 16 are kept, and the return to 0 is dropped, so other
  // uses of the bar stay out of the list. The signal comes only when the value changes.
  QObject::connect(barra, &QProgressBar::valueChanged, janela, [&](int v) {
    if (barra->maximum() == 16 && v > 0)
      passos << v;
  });
  dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), 1) << "no notice but the success";
  // Comparing with 1, 2, ... 16 demands every step once and in order; a skipped step or a jump to
  // the end would show.
  QList<int> umAUm;
  for (int i = 1; i <= 16; ++i)
    umAUm << i;
  EXPECT_EQ(passos, umAUm);
  EXPECT_EQ(janela->result(), QDialog::Accepted);

  auto c2 = abre(base);
  ASSERT_TRUE(c2);
  EXPECT_EQ(c2->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 1) << "the leaver is gone";
  EXPECT_EQ(c2->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario")).toInt(), 7);
  EXPECT_EQ(c2->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos")).toInt(), 0);
  // The first period of 2026 begins in December of the year before, so the rolled date still lies
  // in 2025.
  EXPECT_EQ(c2->scalar(QStringLiteral("SELECT DtIniPeriodo FROM Periodo WHERE NumPeriodo = 1")).toString(),
            QStringLiteral("2025-12-21"));
  // The receipt counter starts again at 0, in keeping with the emptied Recibos table.
  EXPECT_EQ(c2->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 0);
  EXPECT_EQ(c2->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario FROM ConfigBase WHERE IdConf = 1")).toString(),
            QStringLiteral("2026"));
  EXPECT_TRUE(c2->tableExists(QStringLiteral("CodRemuneracoes"))) << "made by the catalogue, left empty";
  // The two rows are the source year 2025 and the new 2026.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ?"), {emp1}).toInt(), 2);
}

// Three company roles are kept apart: the working company gives the code in the name, EmpresaUsoID
// owns the new year, and the company picked in step 2 supplies the data. Here they are 1, 2 and 1.
TEST_P(AssistenteAnoTest, OpenedForAnotherCompanyCopiesFromTheChosenOne) {
  preparaAnoOrigem(); // company 1's 2025
  ScriptedDialogs dialogos;
  abreJanela(emp2);
  EXPECT_EQ(janela->EmpresaUsoID(), emp2);
  // Before ">>" the list is the working company's.
  EXPECT_EQ(itens(c<QComboBox>(QStringLiteral("ListaAnos"))), QStringList{QStringLiteral("2025")});
  aceitaAno(QStringLiteral("2025")); // company 2 has no 2025 yet
  // Company 1 already has a 2025, yet no refusal comes: a year counts as taken only within the
  // company it is opened for.
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(txt(3)->text(), QStringLiteral("QVT_0001_2025")) << "the name carries the working company's code";
  EXPECT_EQ(c<QComboBox>(QStringLiteral("ListaAnos"))->count(), 0) << "refilled for company 2";
  clica(botao(1));
  auto *chkEmp = c<QCheckBox>(QStringLiteral("ChkEmp"));
  auto *empresas = c<QComboBox>(QStringLiteral("ListaEmpresas"));
  EXPECT_FALSE(empresas->isEnabled());
  clica(chkEmp);
  ASSERT_TRUE(chkEmp->isChecked());
  EXPECT_TRUE(empresas->isEnabled());
  // Each entry carries the company id as its data; ticking the box first offers the company the
  // year is opened for.
  EXPECT_EQ(empresas->currentData().toLongLong(), emp2);
  // Changing the index in code still emits the combo's signal, so the window refills the years and
  // ticks the copy box as it would for a user.
  empresas->setCurrentIndex(empresas->findData(emp1));
  EXPECT_EQ(itens(c<QComboBox>(QStringLiteral("ListaAnos"))), QStringList{QStringLiteral("2025")});
  EXPECT_TRUE(c<QCheckBox>(QStringLiteral("ChkAno"))->isChecked());
  // Back to the first step for ateFinal(), which walks through step 2 again without touching the
  // source chosen there.
  clica(botao(2));
  const QString base = novaBase();
  ateFinal(base);
  EXPECT_TRUE(c<QLabel>(QStringLiteral("lblFinal"))->text().contains(QStringLiteral("Empresa Origem : 0001 - Alfa")));
  guardaImagem(janela, QStringLiteral("assistente-ano-passo3.png"), engine());

  dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  // The data came from company 1, but the year must be registered for company 2, and its
  // ConfigBase must say so too.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdEmpCTB FROM AnosInfo WHERE LigacaoCTB = ?"), {base}).toLongLong(),
            emp2);
  auto n = abre(base);
  EXPECT_EQ(n->scalar(QStringLiteral("SELECT FormatoBaseQuantidade FROM ConfigBase WHERE IdConf = 1")).toString(),
            QString::number(emp2));
  EXPECT_EQ(n->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 1);
}

// One window goes through four refused years and three refused names and must then still open a
// year, so no refusal may leave it in a state that hinders the next attempt.
TEST_P(AssistenteAnoTest, BadInputIsRefusedAndTheWindowStaysForAnotherTry) {
  ASSERT_TRUE(abreAno(emp1, 2025, novaBase()));
  ScriptedDialogs dialogos;
  abreJanela();
  // The year, checked by ">>".
  const struct {
    // 1899 and 10000 lie just outside the two limits, and an empty box gets the same message. 2025
    // is within range but was opened above for this company, so it meets the second check.
    const char *ano, *mensagem;
  } anos[] = {{"1899", "Ano tem de estar entre 1900 e 9999."},
              {"10000", "Ano tem de estar entre 1900 e 9999."},
              {"", "Ano tem de estar entre 1900 e 9999."},
              {"2025", "Ano já existente. Operação só disponível para novos anos."}};
  for (const auto &k : anos) {
    SCOPED_TRACE(k.ano);
    dialogos.acknowledge(QString::fromUtf8(k.mensagem));
    aceitaAno(QString::fromUtf8(k.ano));
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(botao(1)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(QStringLiteral("NumAno")));
  }
  // The name, checked when the run starts: nothing is made and the window stays on the last step.
  aceitaAno(QStringLiteral("9999"));
  // 9999 is the upper limit itself and has to pass.
  ASSERT_TRUE(botao(1)->isEnabled());
  // The company has 2025, so copying it is proposed; this year starts empty.
  clica(botao(1));
  auto *chkAno = c<QCheckBox>(QStringLiteral("ChkAno"));
  ASSERT_TRUE(chkAno->isChecked());
  clica(chkAno);
  EXPECT_FALSE(c<QComboBox>(QStringLiteral("ListaAnos"))->isEnabled());
  clica(botao(2));
  const struct {
    // The first two are malformed, one by a blank and one by a semicolon and more. "public" is
    // well formed but reserved, being PostgreSQL's default schema; it is refused on SQLite as
    // well.
    const char *nome, *mensagem;
  } nomes[] = {{"ano 2026", "Nome inválido para a Base de Dados"},
               {"x;DROP TABLE AnosInfo", "Nome inválido para a Base de Dados"},
               {"public", "está reservado"}};
  for (const auto &k : nomes) {
    SCOPED_TRACE(k.nome);
    ateFinal(QString::fromUtf8(k.nome));
    dialogos.acknowledge(QString::fromUtf8(k.mensagem));
    executa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(janela->isVisible());
    // A child of a hidden window counts as not visible whatever its own state, so this says
    // something only because the window was found visible just before.
    EXPECT_FALSE(c<QFrame>(QStringLiteral("frFinal"))->isVisible());
    EXPECT_EQ(anosInfo(), 1);
    // Two steps back, because the next ateFinal() types its name on the first step.
    clica(botao(2));
    clica(botao(2));
  }
  // Corrected, the same window opens the year.
  const QString base = novaBase();
  ateFinal(base);
  dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(conn->databaseExists(base));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoEmpCtb FROM AnosInfo WHERE LigacaoCTB = ?"), {base}).toString(),
            QStringLiteral("9999"));
  // Every notice of the assistant, the refusals and the success alike, is an information notice under the
  // maker's name.
  ASSERT_FALSE(dialogos.messages().isEmpty());
  for (const auto &m : dialogos.messages()) {
    EXPECT_EQ(m.caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda")) << m.text.toStdString();
    EXPECT_EQ(m.kind, 1) << m.text.toStdString();
  }
}

TEST_P(AssistenteAnoTest, ServerRefusingTheDatabaseLeavesNothingAndARepeatSucceeds) {
  const QString base = novaBase();
  // Each engine needs its own way of making the creation fail, and for this one name only, so that
  // the rest of the installation keeps working.
  if (engine() == DbEngine::SQLite) {
    // The name's file cannot be made: its place points into a folder that does not exist.
    ASSERT_TRUE(QFile::link(QStringLiteral("/nao/existe/qv_pasta/x.db"), conn->info().sqliteFileFor(base)));
  } else {
    // On PostgreSQL a database of the installation is a schema. The function raises its exception
    // only when the schema just created has this name, compared in lower case, and the exception
    // undoes the CREATE SCHEMA.
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE FUNCTION qv_recusa_esquema() RETURNS event_trigger LANGUAGE plpgsql "
                                          "AS $$ BEGIN IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() "
                                          "WHERE object_identity = '%1') THEN RAISE EXCEPTION 'sem espaço para "
                                          "esquemas'; END IF; END $$")
                               .arg(base.toLower())))
        << conn->lastError().toStdString();
    // An event trigger belongs to the whole PostgreSQL database, not to a schema, so the test
    // drops it by name before the repeat.
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE EVENT TRIGGER qv_recusa ON ddl_command_end WHEN TAG IN ('CREATE "
                                          "SCHEMA') EXECUTE FUNCTION %1.qv_recusa_esquema()")
                               .arg(dbName.toLower())))
        << conn->lastError().toStdString();
  }
  ScriptedDialogs dialogos;
  abreJanela();
  aceitaAno(QStringLiteral("2026"));
  ateFinal(base);
  dialogos.answerError(false, QStringLiteral("FALHA A CRIAR NOVA BASE DE DADOS"));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(QStringLiteral("Pode repetir a operação")));
  // A failure of the server closes the window, whereas a refused name leaves it open.
  EXPECT_FALSE(janela->isVisible());
  EXPECT_FALSE(conn->databaseExists(base));
  EXPECT_EQ(anosInfo(), 0);

  // The obstacle is taken away before the repeat. On SQLite this removes the link itself, which
  // never had a target.
  if (engine() == DbEngine::SQLite) {
    QFile::remove(conn->info().sqliteFileFor(base));
  } else {
    ASSERT_TRUE(conn->exec(QStringLiteral("DROP EVENT TRIGGER qv_recusa")));
  }
  // Forgets the first run's error, so that only dialogs of the repeat are counted.
  dialogos.clear();
  abreJanela();
  aceitaAno(QStringLiteral("2026"));
  // The same name is used again on purpose: anything the failed run had left under it would get in
  // the way now.
  ateFinal(base);
  dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(conn->databaseExists(base));
  EXPECT_EQ(anosInfo(), 1);
}

TEST_P(AssistenteAnoTest, FailedTableCopyLeavesNothingAndARepeatSucceeds) {
  const QString origem = preparaAnoOrigem();
  const int antes = anosInfo();
  // Makes the copy of Periodo fail in the middle of the run, when the new database already exists
  // and has to be removed again.
  duplicaTabela(origem, QStringLiteral("Periodo"));
  ScriptedDialogs dialogos;
  abreJanela();
  aceitaAno(QStringLiteral("2026"));
  const QString base = novaBase();
  ateFinal(base);
  // No text is given because the wording is the engine's own. The order of the two answers
  // matters: the notice comes before the error dialog.
  dialogos.acknowledge(); // the copier's own reason, first
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPORTAR TABELA:Periodo"));
  executa();
  // Put back before the assertions, so that a fatal one cannot leave the source altered.
  repoeTabela(origem, QStringLiteral("Periodo"));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().first().kind, 1) << "an information notice";
  EXPECT_EQ(dialogos.shown().first().what, ScriptedDialogs::Shown::Message) << "before the error dialog";
  ASSERT_EQ(dialogos.errors().size(), 1);
  // Case is ignored because PostgreSQL folds unquoted names to lower case.
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(QStringLiteral("periodo"), Qt::CaseInsensitive))
      << "the engine's reason names the table";
  EXPECT_FALSE(janela->isVisible()) << "a failed operation closes the assistant";
  EXPECT_FALSE(conn->databaseExists(base));
  EXPECT_EQ(anosInfo(), antes);

  dialogos.clear();
  abreJanela();
  aceitaAno(QStringLiteral("2026"));
  ateFinal(base);
  dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
  executa();
  EXPECT_EQ(dialogos.pending(), 0);
  auto n = abre(base);
  ASSERT_TRUE(n);
  // All three periods are there, so the table that failed before is now copied whole.
  EXPECT_EQ(n->scalar(QStringLiteral("SELECT COUNT(*) FROM Periodo")).toInt(), 3);
  EXPECT_EQ(anosInfo(), antes + 1);
}

// A source year whose database cannot be opened fails the run when the copy
// starts, as any unforeseen failure: the window stays, and nothing is left.
TEST_P(AssistenteAnoTest, AnUnreachableSourceYearFailsTheRunAndLeavesNothing) {
  preparaAnoOrigem();
  const int antes = anosInfo();
  // A database that is not there, and a name that is not a database's own (it is never tried).
  for (const char *origem : {"qv_sem_origem", "../qv_sem_origem"}) {
    SCOPED_TRACE(origem);
    // Only the database name in the row is changed. The year is still listed and proposed as the
    // source, so the fault shows when the run starts and not earlier.
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AnosInfo SET LigacaoCTB = ? WHERE AnoEmpCtb = '2025'"),
                           {QString::fromLatin1(origem)}));
    // Created anew in each pass, so the dialogs of one origin are not counted for the other.
    ScriptedDialogs dialogos;
    abreJanela();
    aceitaAno(QStringLiteral("2026"));
    const QString base = novaBase();
    ateFinal(base);
    dialogos.answerError(false, QStringLiteral("FALHA AO INICIALIZAR NOVO ANO"));
    executa();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(
        QStringLiteral("A Base de Dados de origem %1 não está acessível.").arg(QString::fromLatin1(origem))));
    EXPECT_TRUE(dialogos.messages().isEmpty());
    // Unlike a failed table copy, which closes the window, this failure leaves it open.
    EXPECT_TRUE(janela->isVisible()) << "the window stays with its progress";
    EXPECT_FALSE(conn->databaseExists(base));
    EXPECT_EQ(anosInfo(), antes);
  }
}

QV_INSTANTIATE_DB_TEST(AssistenteAnoTest);

} // namespace
