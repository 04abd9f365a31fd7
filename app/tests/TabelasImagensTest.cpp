// Pictures of the reference-table windows for docs/screenshots, each opened
// from its menu entry in a main window of 1 024 x 768 and showing a sample
// record: the sections (the plain table) and the work schedules with their
// day lines, the banks with their branches. Saved when QV_SCREENSHOTS names a folder (SQLite run only); the
// windows are checked as they are drawn either way.
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "tables/BancosSchema.h"
#include "tables/ContratosSchema.h"
#include "tables/TablesSchema.h"
#include "tables/frmTab06Banco.h"
#include "tables/frmTabHorario.h"
#include "tables/frmTabSeccao.h"

#include <QDir>
#include <QLineEdit>

using namespace mainteste;

namespace {

// The three tests share one path: register the schemas, let monta prepare the tables and the
// window, insert sample rows, open the window from its menu, show one record, count its grid's
// rows and hand over to guarda. The rows go in before the window opens, so its first reading
// already finds them.
class TabelasImagens : public TabelaFluxo {
protected:
  // Checks the drawn window on each run and writes the picture only on some. The size check comes
  // before the early return, so it also holds on the other engine or with no folder named; being
  // an EXPECT, a wrong size fails the test but still lets the picture be saved.
  void guarda(const char *nome) {
    QApplication::processEvents();
    // window() climbs from the table to its top-level window, so the picture takes in the frame
    // around the card. grab() gives device pixels: a display scale other than 1 would break the
    // 1024 x 768 check.
    const QPixmap imagem = tabela->window()->grab();
    EXPECT_EQ(imagem.size(), QSize(1024, 768));
    const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
    // Both engines would write the same file name, so one of them alone saves.
    if (pasta.isEmpty() || GetParam() != DbEngine::SQLite)
      return;
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(QString::fromLatin1(nome))));
  }
};

TEST_P(TabelasImagens, TheSectionsCard) {
  ScriptedDialogs dialogos;
  TablesSchema::registerSchema();
  EmployeesSchema::registerSchema();
  if (!monta({"Seccao", "Funcionario", "Status"}, frmTabSeccao::Classe, frmTabSeccao::Regista,
             {frmTabSeccao::DireitoSeccoes}))
    return;
  // The employees below take IdStatus and IdSeccao from subselects without a WHERE, which work as
  // single values only while Status and Seccao hold one row each.
  exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  exec("INSERT INTO Seccao (CodSeccao, DescSeccao, Registo, ControloUser, ControloData) VALUES ('ADM', "
       "'Administração', '2026-01-05', 'RUI', '2026-02-10')");
  // Each fragment opens the parenthesis of its VALUES list and the statement's text closes it. The
  // UTF-8 bytes behind constData() live until the full expression ends, so exec must be called
  // within it.
  for (const char *f : {"('7', 'Rui Costa'", "('12', 'Ana Marques'", "('15', 'Joana Pires'"})
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdSeccao, IdStatus) VALUES %1, "
                        "(SELECT IdSeccao FROM Seccao), (SELECT IdStatus FROM Status))")
             .arg(QString::fromUtf8(f))
             .toUtf8()
             .constData());
  abreDoMenu("mnuOpTabEmp", 10, "Secções");
  mostra(QStringLiteral("ADM"));
  EXPECT_EQ(controlo<LayoutGrid>("GridEX1")->rowCount(), 3);
  guarda("seccoes-ficha.png");
}

TEST_P(TabelasImagens, TheSchedulesCardWithItsDayLines) {
  ScriptedDialogs dialogos;
  EmployeesSchema::registerSchema();
  ContratosSchema::registerSchema();
  if (!monta({"Horario", "HorarioDia", "Funcionario", "Status"}, frmTabHorario::Classe, frmTabHorario::Regista,
             {frmTabHorario::Direito}))
    return;
  exec("INSERT INTO Horario (CodHorario, DescHorario, ActivoHorario, ActHorario, TipoHorario, ObsHorario, Registo, "
       "ControloUser, ControloData) VALUES ('NORMAL', 'Horário normal de escritório', 1, 1, 0, 'Segunda a sexta', "
       "'2026-01-05', 'RUI', '2026-01-05')");
  // Five days (2 to 6) with two periods each, numbered 1 and 2 in SeqHDia, make the 5 x 2 = 10
  // rows counted below.
  for (int dia = 2; dia <= 6; ++dia)
    for (const char *p : {"1, '09:00', '13:00'", "2, '14:00', '18:00'"})
      exec(QStringLiteral("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) VALUES "
                          "((SELECT IdHorario FROM Horario), %1, 0, %2)")
               .arg(dia)
               .arg(QLatin1String(p))
               .toUtf8()
               .constData());
  abreDoMenu("mnuOpTabEmp", 11, "&Horários");
  mostra(QStringLiteral("NORMAL"));
  EXPECT_EQ(controlo<LayoutGrid>("GridLinha")->rowCount(), 10);
  guarda("horarios-ficha.png");
}

TEST_P(TabelasImagens, TheBanksCardWithItsBranches) {
  ScriptedDialogs dialogos;
  BancosSchema::registerSchema();
  EmployeesSchema::registerSchema();
  if (!monta({"Banco", "AgenciaBanco", "Conta", "Funcionario", "Status"}, frmTab06Banco::Classe, frmTab06Banco::Regista,
             {frmTab06Banco::DireitoBancos}))
    return;
  exec("INSERT INTO Banco (CodBanco, DescBanco, Registo, ControloUser, ControloData) VALUES ('CGD', 'Caixa Geral "
       "de Depósitos', '2026-01-05', 'RUI', '2026-02-10')");
  // Each fragment fills two columns, the branch's code and its name, through the single %1. With
  // five branches, the check for more than 5 rows passes only if the grid adds at least one blank
  // row.
  for (const char *a : {"'0001', 'Sede - Avenida João XXI'", "'0035', 'Lisboa - Rossio'", "'0120', 'Porto - Aliados'",
                        "'0314', 'Braga - Avenida Central'", "'0502', 'Coimbra - Portagem'"})
    exec(QStringLiteral("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco, Registo, "
                        "ControloUser, ControloData) VALUES ((SELECT IdBanco FROM Banco), %1, '2026-01-05', 'RUI', "
                        "'2026-01-05')")
             .arg(QString::fromUtf8(a))
             .toUtf8()
             .constData());
  abreDoMenu("mnuOpTabInst", 4, "Bancos/ Agências de Bancos");
  mostra(QStringLiteral("CGD"));
  EXPECT_GT(controlo<LayoutGrid>("GridDetalhes")->rowCount(), 5) << "the branches and the blank rows under them";
  guarda("bancos-ficha.png");
}

QV_INSTANTIATE_DB_TEST(TabelasImagens);

} // namespace
