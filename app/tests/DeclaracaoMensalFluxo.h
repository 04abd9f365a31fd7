/*
 * Builds a company-year database with two employees and their January slips, then gives the tests
 * short calls to open the declaration's window, process a declaration and read the results. The
 * rows come before the window: each test calls abre() itself, and may first change the user, the
 * year or the data. What processa() produces is checked on the holders' grid and in the database,
 * so the amounts inserted here are the source of the totals the tests expect.
 */
#pragma once
// The monthly remuneration declaration as a supervisor keeps it, from the real main window, on both engines: the
// fixture of its road tests (January's slips, the income types, the company's table of the main database).
#include "TabelaFluxo.h"

#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/CabecalhosLinhas.h"

#include "app/Aplicacao.h"
#include "core/ActualizacoesJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "declarations/FicheiroDMR.h"
#include "declarations/frmDMR.h"
#include "forms/GrelhaDetalhe.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/CaixaData.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace mainteste {

class DeclaracaoMensalFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!monta({"DMR", "DMRLinha", "Recibos", "ResumoRecibo", "LinhasRecibos", "RemReciboRecl", "CodRemuneracoes",
                "TipoRendimento", "Funcionario", "CRSS"},
               frmDMR::Classe, frmDMR::Regista, {}))
      return;
    // A fatal assertion leaves only the function it is in, so one raised inside a helper has to be
    // looked for here.
    if (HasFatalFailure())
      return;
    estado = supervisor();
    ClsAppContexto::atual().setAppEmpNCtr(QStringLiteral("501234560"));
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    Cls2004Ano::atual().setCasasDecimais(2);
    // Emptied first, so that the fixed ids inserted below are the only ones the pay codes can
    // point to.
    for (const char *t : {"TipoRendimento", "CodRemuneracoes", "CRSS"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    exec("INSERT INTO TipoRendimento (IdRend, CodRend) VALUES (1, 'A')");
    exec("INSERT INTO TipoRendimento (IdRend, CodRend) VALUES (2, 'A11')");
    exec(
        "INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem, AnoRRem) VALUES ('VB', 'Venc', 1, 0, 0)");
    // The one code with two income types: its taxable part goes under 'A' and its exempt part
    // under 'A11', which gives Bruno two lines from one slip.
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem, AnoRRem) VALUES ('SR', 'Ref', 1, 2, 0)");
    // AnoRRem = 1 marks pay of the year before: with 2026 as the working year, its line carries
    // 2025.
    exec(
        "INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem, AnoRRem) VALUES ('RAA', 'Ant', 1, 0, 1)");
    exec("INSERT INTO CRSS (IdCRSS, CodCRSS, NifCRSS) VALUES (1, 'LX', '505305500')");
    // The main database's company table, from which a new declaration takes its declarant's data.
    exec("CREATE TABLE Empresas (CodEmp VARCHAR(10), CodRepFinEmp VARCHAR(50), NifGerenteEmp VARCHAR(50), "
         "CodTecEmp VARCHAR(10))");
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, CTRPessoa, IdCRSS) VALUES "
         "(1, '1', 'Ana', '123456789', 1)");
    // IdCRSS 0 matches no row of CRSS, so Bruno's lines show the fixed number used when the
    // employee's body has none.
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, CTRPessoa, IdCRSS) VALUES "
         "(2, '2', 'Bruno', '234567899', 0)");
    // January processed: Ana with pay of the year before, Bruno with a meal allowance partly exempt.
    exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo) VALUES (1, 1, 1, 1, 1)");
    // States 1 and 2 both enter the declaration; a slip in state 0 is left out of it.
    exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo) VALUES (2, 2, 2, 1, 2)");
    // Each summary agrees with its slip's lines: 1200 = 1000 + 200 for Ana, 820 = 800 + 20 for
    // Bruno, whose exempt 100 stays outside TSujIRS. The card therefore totals 2020 taxable, and
    // 2120 with the exempt part.
    exec("INSERT INTO ResumoRecibo (IdRecibo, TSujIRS, TotalIRS, TotIRSSobreTaxa, TotalSSPessoa) VALUES "
         "(1, 1200, 150, 0, 132)");
    exec("INSERT INTO ResumoRecibo (IdRecibo, TSujIRS, TotalIRS, TotIRSSobreTaxa, TotalSSPessoa) VALUES "
         "(2, 820, 80, 0, 90.20)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, TipoRemLinha, ValSujIRS, ValIsentoIRS) VALUES "
         "(1, 'VB', 0, 1000, 0)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, TipoRemLinha, ValSujIRS, ValIsentoIRS) VALUES "
         "(1, 'RAA', 0, 200, 0)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, TipoRemLinha, ValSujIRS, ValIsentoIRS) VALUES "
         "(2, 'VB', 0, 800, 0)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, TipoRemLinha, ValSujIRS, ValIsentoIRS) VALUES "
         "(2, 'SR', 0, 20, 100)");
  }
  void TearDown() override {
    // A test's file dialog may hold references to its local variables, gone by now; left
    // installed, it would reach the next test.
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  void abre() { abreDoMenu("mnuOpMapas", 2, "Declaração Mensal de Remunerações"); }
  // Needs an open window, and belongs to it: ask again after closing and reopening.
  LayoutGrid *titulares() { return tabela->Detalhe(0)->Grelha(); }
  int conta(const char *sql) { return ligacao->scalar(QString::fromLatin1(sql)).toInt(); }
  // A trigger on each row of `quando`, its body in SQLite's words or in PostgreSQL's plpgsql.
  void gatilho(const char *nome, const char *quando, const char *tabelaBd, const char *corpo, const char *corpoPg) {
    // PostgreSQL triggers can only call a function, so one of the same name is made first. Both
    // bodies must end with their own semicolon, as END follows directly.
    if (ligacao->engine() == DbEngine::PostgreSQL) {
      exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $$ BEGIN %2 END $$ LANGUAGE plpgsql")
               .arg(QLatin1String(nome), QLatin1String(corpoPg))
               .toUtf8()
               .constData());
      exec(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
               .arg(QLatin1String(nome), QLatin1String(quando), QLatin1String(tabelaBd))
               .toUtf8()
               .constData());
    } else {
      // SQLite triggers run once per row without being told. For example, "SemDMR", "BEFORE
      // INSERT", "DMR" gives CREATE TRIGGER SemDMR BEFORE INSERT ON DMR BEGIN ... END.
      exec(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 BEGIN %4 END")
               .arg(QLatin1String(nome), QLatin1String(quando), QLatin1String(tabelaBd), QLatin1String(corpo))
               .toUtf8()
               .constData());
    }
  }
  // The declaration on the card processed from January's slips.
  void processa() {
    // For a saved declaration not yet processed: an unsaved one gets a refusal instead of the
    // question.
    ScriptedDialogs dialogos;
    dialogos.answer(true).acknowledge(QStringLiteral("Processo concluido com sucesso"));
    botaoDaPasta(frmDMR::BotaoProcessar);
    // Nothing pending means that both the question and the success notice did appear.
    EXPECT_EQ(dialogos.pending(), 0);
  }
};

} // namespace mainteste
