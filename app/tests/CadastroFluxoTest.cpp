// The personnel register as a clerk keeps it, from "Funcionários > Cadastro",
// on both engines: an entry added, changed and deleted on the card; every base
// salary at or below 900 raised to 920 with its entries; and a clerk without
// the register's maintenance right refused every write.
#include "TabelaFluxo.h"

#include "employees/CadastroPessoal.h"
#include "employees/EmployeesSchema.h"
#include "employees/frmCadastro.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/GridFilterSql.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "tables/ClassificacoesSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <tuple>

using namespace mainteste;

namespace {

class CadastroFluxo : public TabelaFluxo {
protected:
  void abre(const QSet<int> &direitos) {
    EmployeesSchema::registerSchema();
    ClassificacoesSchema::registerSchema();
    if (!monta({"Cadastro", "Funcionario", "CategoriaProf"}, frmCadastro::Classe, frmCadastro::Regista, direitos))
      return;
    if (HasFatalFailure())
      return;
    exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('01', 'Padeiro')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, IdCategoria) VALUES "
         "('1', 'Ana Lopes', 880, (SELECT IdCategoria FROM CategoriaProf))");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa) VALUES ('2', 'Rui Costa', 900)");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa) VALUES ('3', 'Eva Dias', 1200)");
    abreDoMenu("mnuOpFunc", 6, "&Cadastro");
  }
  QVariant valor(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)); }
  // The employee chosen in the card's data combo, by his number.
  void escolhePessoa(const char *numero) {
    auto *p = controlo<QComboBox>("EcrPessoa");
    ASSERT_NE(p, nullptr);
    const int i = p->findText(QString::fromLatin1(numero) + QStringLiteral(" - "), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << numero;
    p->setFocus();
    p->setCurrentIndex(i);
  }
  // "Alterar": the shown entry opened for changes.
  void alterar() {
    auto *b = controlo<QPushButton>("btAlterar");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // A click on a row of the list under the card.
  void clicaLinha(int linha) {
    QTreeView *v = tabela->Grelha()->tableView();
    const QModelIndex ix = v->model()->index(linha, tabela->Grelha()->columnIndex(QStringLiteral("DescCadastro")));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(ix).center());
  }
  // Runs `passos` on the modal dialog the next step opens.
  // The salary panel, once it shows: a frame laid over the window, whose
  // toolbar, button bar and data frame are disabled meanwhile.
  void noPainel(std::function<void(QWidget &)> passos) {
    QTimer::singleShot(0, [this, passos] {
      auto *p = tabela->findChild<QFrame *>(QStringLiteral("frActSal"));
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(p->isVisible());
      EXPECT_FALSE(p->isWindow());
      EXPECT_FALSE(tabela->BarraTeclas()->isEnabled());
      EXPECT_FALSE(tabela->Barra()->isEnabled());
      EXPECT_FALSE(tabela->Codigo()->parentWidget()->isEnabled());
      passos(*p);
    });
  }
  static void noDialogo(std::function<void(QDialog &)> passos) {
    QTimer::singleShot(0, [passos] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      passos(*d);
    });
  }
};

TEST_P(CadastroFluxo, AnEntryIsAddedChangedAndDeletedOnTheCard) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Cadastro de Pessoal"));
  carrega("NOVO");
  escolhePessoa("1");
  auto *tipo = controlo<QComboBox>("EcrTipo");
  ASSERT_EQ(tipo->count(), 4);
  tipo->setCurrentIndex(1);
  controlo<QDateEdit>("EcrData")->setDate(QDate(2026, 2, 10));
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("Louvor pelo Natal"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  EXPECT_EQ(valor("SELECT DescCadastro FROM Cadastro").toString(), QStringLiteral("Louvor pelo Natal"));
  EXPECT_EQ(valor("SELECT DataCadastro FROM Cadastro").toString(), QStringLiteral("2026-02-10"));
  EXPECT_EQ(valor("SELECT LimDataCadastro FROM Cadastro").toString(), QStringLiteral("2026-02-10"));
  EXPECT_EQ(valor("SELECT TipoCadastro FROM Cadastro").toInt(), 1);
  EXPECT_EQ(valor("SELECT F.NumPessoa FROM Cadastro C JOIN Funcionario F ON F.IdPessoa = C.IdPessoa").toString(),
            QStringLiteral("1"));

  // Shown, the entry cannot be typed over; "Alterar" opens it, with no new
  // entry nor delete until it is saved or cancelled.
  auto *desc = controlo<QLineEdit>("EcrTxt_1");
  auto *pessoa = controlo<QComboBox>("EcrPessoa");
  EXPECT_FALSE(desc->isEnabled());
  EXPECT_FALSE(pessoa->isEnabled());
  QTest::keyClicks(desc, QStringLiteral("x"));
  EXPECT_EQ(desc->text(), QStringLiteral("Louvor pelo Natal"));
  EXPECT_FALSE(tabela->DadosAlterados());
  alterar();
  EXPECT_TRUE(desc->isEnabled());
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(pessoa->hasFocus());
  EXPECT_FALSE(controlo<QPushButton>("btAlterar")->isEnabled());
  for (const auto &[chave, on] : {std::pair{"NOVO", false}, std::pair{"ELIMINAR", false}, std::pair{"ANULAR", true}})
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(chave))->isEnabled(), on) << chave;
  // "Anular" closes it again as shown.
  carrega("ANULAR");
  EXPECT_FALSE(desc->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("NOVO"))->isEnabled());
  EXPECT_TRUE(controlo<QPushButton>("btAlterar")->isEnabled());

  // Changed on the card.
  alterar();
  desc->selectAll();
  QTest::keyClicks(desc, QStringLiteral("Louvor da gerencia"));
  carrega("GRAVAR");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  EXPECT_EQ(valor("SELECT DescCadastro FROM Cadastro").toString(), QStringLiteral("Louvor da gerencia"));
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("TipoCadastro")), QStringLiteral("Louvor"));

  dialogos.answer(true);
  carrega("ELIMINAR");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  // The last entry gone, the card shows none until "Novo".
  EXPECT_FALSE(pessoa->isEnabled());
}

TEST_P(CadastroFluxo, SalariesAtOrBelowAreRaisedWithTheirEntries) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  // A value of 0 first: the notice, and the panel stays open with nothing written.
  dialogos.acknowledge(QStringLiteral("Verifique o valores indicados"));
  dialogos.acknowledge(QStringLiteral("Operação concluída com sucesso"));
  noPainel([](QWidget &d) {
    d.findChild<QComboBox *>(QStringLiteral("tpOper"))->setCurrentIndex(1);
    d.findChild<QDoubleSpinBox *>(QStringLiteral("EcrNewSal"))->setValue(920);
    d.findChild<QPushButton *>(QStringLiteral("btDoAct"))->click();
    EXPECT_TRUE(d.isVisible());
    d.findChild<QDoubleSpinBox *>(QStringLiteral("EcrOldSal"))->setValue(900);
    // The date picker shows every date it holds, its earliest too: it is never an empty box.
    auto *data = d.findChild<QDateEdit *>(QStringLiteral("EcrDtOper"));
    data->setDate(data->minimumDate());
    EXPECT_EQ(data->text(), data->minimumDate().toString(QStringLiteral("dd-MM-yyyy")));
    data->setDate(QDate(2026, 3, 1));
    auto *progresso = d.findChild<QProgressBar *>(QStringLiteral("Barra"));
    ASSERT_NE(progresso, nullptr);
    EXPECT_TRUE(progresso->isHidden());
    d.findChild<QPushButton *>(QStringLiteral("btDoAct"))->click();
    // The run went through both employees, the bar hidden again.
    EXPECT_EQ(progresso->maximum(), 2);
    EXPECT_EQ(progresso->value(), 2);
    EXPECT_TRUE(progresso->isHidden());
  });
  barra("ACTUALIZAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // The run over, the panel hidden and the window whole again.
  EXPECT_TRUE(tabela->BarraTeclas()->isEnabled());
  EXPECT_TRUE(tabela->Barra()->isEnabled());
  EXPECT_EQ(Money::fromVariant(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '1'")).toString(2),
            QStringLiteral("920.00"));
  EXPECT_EQ(Money::fromVariant(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '2'")).toString(2),
            QStringLiteral("920.00"));
  EXPECT_EQ(Money::fromVariant(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '3'")).toString(2),
            QStringLiteral("1200.00"));
  // The list shows the two entries at once.
  ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro WHERE DataCadastro = '2026-03-01' AND ValorCadastro = 920 "
                  "AND ControloUser = 'RUI'")
                .toInt(),
            2);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro WHERE DescCadastro = 'Padeiro'").toInt(), 1);
}

TEST_P(CadastroFluxo, LastYearsSalaryChangesAreImportedOnce) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  // Last year's database, named in AnosInfo for the working company.
  QString nome;
  std::unique_ptr<DbConnection> anterior = testdb::openFresh(GetParam(), &nome);
  ASSERT_TRUE(anterior);
  QString erro;
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  PayrollSchema::registerSchema();
  for (const char *t : {"Funcionario", "CategoriaProf", "Recibos"}) {
    ASSERT_NE(cat.table(QLatin1String(t)), nullptr) << t;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*anterior, *cat.table(QLatin1String(t)), &erro)) << erro.toStdString();
  }
  const int ana = ligacao->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'")).toInt();
  ASSERT_TRUE(anterior->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa) VALUES (?, '1')"), {ana}));
  for (const auto &[periodo, fim, venc] : {std::tuple{2, "2025-02-28", "850"}, std::tuple{3, "2025-03-31", "880"}})
    ASSERT_TRUE(anterior->exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, DataFimPeriodo, VencBase) "
                                              "VALUES (?, ?, ?, ?)"),
                               {ana, periodo, QString::fromLatin1(fim), QString::fromLatin1(venc)}))
        << anterior->lastError().toStdString();
  exec("CREATE TABLE AnosInfo (IdEmpCTB INTEGER, AnoEmpCTB INTEGER, LigacaoCTB VARCHAR(255), MoedaCTB SMALLINT)");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO AnosInfo VALUES (?, 2025, ?, 1)"),
                            {ClsAppContexto::atual().EmpresaID(), nome}));
  ScriptedDialogs dialogos;
  const auto importa = [&](const char *ano) {
    noDialogo([ano](QDialog &d) {
      d.findChild<QLineEdit *>(QStringLiteral("EcrAno"))->setText(QString::fromLatin1(ano));
      d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    barra("IMPORTAR");
  };
  importa("2025");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  EXPECT_EQ(valor("SELECT DataCadastro FROM Cadastro").toString(), QStringLiteral("2025-03-31"));
  EXPECT_EQ(Money::fromVariant(valor("SELECT ValorCadastro FROM Cadastro")).toString(2), QStringLiteral("880.00"));
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1);
  // Twice: nothing more.
  importa("2025");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  // A year the company does not have: the notice, nothing written.
  dialogos.acknowledge(CadastroPessoal::TextoAnoNaoEncontrado());
  importa("2019");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  anterior.reset();
  testdb::dropDatabase(GetParam(), nome);
}

TEST_P(CadastroFluxo, WithoutTheMaintenanceRightNothingIsWritten) {
  abre({CadastroPessoal::DireitoAcesso});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  dialogos.acknowledge(CadastroPessoal::TextoSemDireito());
  barra("ACTUALIZAR");
  dialogos.acknowledge(CadastroPessoal::TextoSemDireito());
  barra("IMPORTAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '2'")).toString(2),
            QStringLiteral("900.00"));

  // On the card: "Novo", a change saved and a delete are each refused by the
  // stop notice under the window's caption, before anything else is asked.
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'), 1, '2026-01-02', 'Louvor', 0)");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Modo(), 3);
  dialogos.clear();
  dialogos.acknowledge(CadastroPessoal::TextoSemDireito());
  carrega("NOVO");
  EXPECT_EQ(tabela->Modo(), 3);
  // "Alterar" needs no right; the save asks for it.
  alterar();
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral(" alterado"));
  dialogos.acknowledge(CadastroPessoal::TextoSemDireito());
  carrega("GRAVAR");
  dialogos.acknowledge(CadastroPessoal::TextoSemDireito());
  carrega("ANULAR");
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 3);
  for (const auto &m : dialogos.messages()) {
    EXPECT_EQ(m.kind, 4);
    EXPECT_EQ(m.caption, QStringLiteral("Cadastro de Pessoal"));
  }
  EXPECT_EQ(valor("SELECT DescCadastro FROM Cadastro").toString(), QStringLiteral("Louvor"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
}

// An entry without a salary (a praise, a punishment) shows "N/A" in both
// salary columns; a salary shows in euros and in escudos.
TEST_P(CadastroFluxo, EntriesWithoutASalaryReadNotApplicableInTheList) {
  // The year's money format the list shows euros in, the test's own session's.
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.00:2"));
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'), 0, '2026-01-02', 'Aumento', 1000)");
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '2'), 1, '2026-01-03', 'Louvor', 0)");
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '3'), 2, '2026-01-04', 'Castigo', -5)");
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '3'), 1, '2026-01-05', 'Sem valor', NULL)");
  tabela->CarregaLista(false);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 4);
  QHash<QString, QStringList> porDescricao;
  for (int r = 0; r < g->rowCount(); ++r)
    porDescricao[g->value(r, QStringLiteral("DescCadastro")).toString()] = {g->text(r, QStringLiteral("ValorCadastro")),
                                                                            g->text(r, QStringLiteral("ValorEsc"))};
  EXPECT_EQ(porDescricao.value(QStringLiteral("Aumento")),
            QStringList({QStringLiteral("1.000,00"), QStringLiteral("200.482")}));
  for (const char *d : {"Louvor", "Castigo"})
    EXPECT_EQ(porDescricao.value(QString::fromLatin1(d)), QStringList({QStringLiteral("N/A"), QStringLiteral("N/A")}))
        << d;
  // No value at all: "(N/A)" in both, each column described as the base salary.
  EXPECT_EQ(porDescricao.value(QStringLiteral("Sem valor")),
            QStringList({QStringLiteral("(N/A)"), QStringLiteral("(N/A)")}));
  for (const char *c : {"ValorCadastro", "ValorEsc"})
    EXPECT_EQ(g->column(QString::fromLatin1(c)).description, QStringLiteral("Vencimento Base")) << c;
}

// The card's notices in the register's own words, and the list's operations
// in its side bar's group "Operações".
TEST_P(CadastroFluxo, TheCardAsksForAnEmployeeAndConfirmsADelete) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  const ButtonBarGroup *operacoes = tabela->Barra()->group(QStringLiteral("LISTA"));
  ASSERT_NE(operacoes, nullptr);
  EXPECT_EQ(operacoes->caption, QStringLiteral("Operações"));
  EXPECT_EQ(operacoes->tip, QStringLiteral("Configurar Colunas"));
  for (const char *item : {"ACTUALIZAR", "IMPORTAR"})
    EXPECT_NE(tabela->Barra()->item(QStringLiteral("LISTA"), QString::fromLatin1(item)), nullptr) << item;
  QStringList itens;
  for (const ButtonBarItem &i : operacoes->items)
    itens << i.key + QLatin1Char('=') + i.caption;
  EXPECT_EQ(itens, QStringList({QStringLiteral("GRUPO=Criar Grupos"), QStringLiteral("ABRIR=Abrir Grupos"),
                                QStringLiteral("FECHAR=Fechar Grupos"), QStringLiteral("ACTUALIZAR=Actualizar Salário"),
                                QStringLiteral("IMPORTAR=Importar Cadastro")}));
  // The toolbar's tips are the register's own short ones.
  const char *const dicas[][2] = {{"REFRESCAR", "Refrescar"},    {"COLUNAS", "Colunas"},
                                  {"AGRUPAR", "Grupos Sim/Não"}, {"PREVIEW", "Pré-Visualizar"},
                                  {"MOVETOP", "Primeiro"},       {"MOVEPREV", "Anterior"},
                                  {"MOVENEXT", "Seguinte"},      {"MOVEBOTTOM", "Último"},
                                  {"LAYOUT", "Guardar Vista"},   {"SAIR", "Sair"}};
  for (const auto &d : dicas)
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(d[0]))->toolTip(), QString::fromUtf8(d[1])) << d[0];

  ScriptedDialogs dialogos;
  // No entry yet: the card takes an employee only after "Novo".
  EXPECT_FALSE(controlo<QComboBox>("EcrPessoa")->isEnabled());
  carrega("NOVO");
  EXPECT_TRUE(controlo<QComboBox>("EcrPessoa")->isEnabled());
  dialogos.acknowledge(QStringLiteral("OBRIGATÓRIO INDICAR FUNCIONÁRIO."));
  EXPECT_FALSE(tabela->GravarFicha());
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).text, QStringLiteral("OBRIGATÓRIO INDICAR FUNCIONÁRIO."));
  EXPECT_EQ(dialogos.messages().at(0).kind, 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Cadastro de Pessoal"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 0);

  escolhePessoa("1");
  controlo<QComboBox>("EcrTipo")->setCurrentIndex(1);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("Louvor"));
  carrega("GRAVAR");
  ASSERT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  dialogos.clear();
  dialogos.answer(false, QStringLiteral("CONFIRMA A ELIMINAÇÃO DESTE REGISTO"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
}

// A category/salary entry: choosing the employee puts his category and base
// salary on the first tab; F7 turns the category into free text and back; a
// shown entry's kind changed to a punishment keeps its text and drops the
// amount. Only the tab of the entry's kind shows.
TEST_P(CadastroFluxo, ACategoryEntryStartsFromTheEmployeesCategoryAndSalary) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  auto *tipo = controlo<QComboBox>("EcrTipo");
  ASSERT_EQ(tipo->count(), 4);
  EXPECT_EQ(QStringList({tipo->itemText(0), tipo->itemText(1), tipo->itemText(2), tipo->itemText(3)}),
            QStringList({QStringLiteral("Vencimento/Categoria"), QStringLiteral("Louvores"), QStringLiteral("Castigos"),
                         QStringLiteral("Férias Remuneradas")}));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 4);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Categoria/Vencimento"));
  EXPECT_EQ(pastas->tabText(3), QStringLiteral("Férias"));
  const auto visiveis = [pastas] {
    QString r;
    for (int i = 0; i < pastas->count(); ++i)
      r += pastas->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
    return r;
  };
  carrega("NOVO");
  auto *cat = controlo<QComboBox>("EcrCat");
  auto *txt = controlo<QLineEdit>("EcrTxt_0");
  EXPECT_EQ(visiveis(), QStringLiteral("1000"));
  EXPECT_FALSE(cat->isHidden());
  EXPECT_TRUE(txt->isHidden());
  escolhePessoa("1");
  EXPECT_EQ(cat->currentText(), QStringLiteral("Padeiro"));
  EXPECT_DOUBLE_EQ(controlo<QDoubleSpinBox>("EcrValor")->value(), 880.0);
  // F7: the category as free text, in the picker's place.
  cat->setFocus();
  QTest::keyClick(cat, Qt::Key_F7);
  EXPECT_TRUE(cat->isHidden());
  EXPECT_FALSE(txt->isHidden());
  EXPECT_EQ(txt->text(), QStringLiteral("Padeiro"));
  txt->end(false);
  QTest::keyClicks(txt, QStringLiteral(" Chefe"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(valor("SELECT COUNT(*) FROM Cadastro").toInt(), 1);
  EXPECT_EQ(valor("SELECT DescCadastro FROM Cadastro").toString(), QStringLiteral("Padeiro Chefe"));
  EXPECT_EQ(valor("SELECT TipoCadastro FROM Cadastro").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(valor("SELECT ValorCadastro FROM Cadastro")).toString(2), QStringLiteral("880.00"));

  // Shown: the text, not the picker; then turned into a punishment.
  EXPECT_TRUE(cat->isHidden());
  EXPECT_FALSE(txt->isHidden());
  alterar();
  tipo->setCurrentIndex(2);
  EXPECT_EQ(visiveis(), QStringLiteral("0010"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Padeiro Chefe"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT TipoCadastro FROM Cadastro").toInt(), 2);
  EXPECT_EQ(valor("SELECT DescCadastro FROM Cadastro").toString(), QStringLiteral("Padeiro Chefe"));
  EXPECT_EQ(Money::fromVariant(valor("SELECT ValorCadastro FROM Cadastro")).toString(2), QStringLiteral("0.00"));
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("TipoCadastro")), QStringLiteral("Castigo"));
}

// The card stands above the list and shows the list's current row; a new
// entry for an employee who already has one is an entry of its own; leaving
// a changed card for another row asks first, and "No" keeps what was typed.
TEST_P(CadastroFluxo, TheCardAboveTheListShowsTheRowTheClerkPicks) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'), 1, '2026-01-02', 'Louvor antigo', 0)");
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '2'), 2, '2026-01-03', 'Castigo', 0)");
  carrega("REFRESCAR");
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  QWidget *ficha = tabela->Ficha();
  ASSERT_TRUE(ficha->isVisible());
  ASSERT_TRUE(g->isVisible());
  EXPECT_LT(ficha->mapTo(tabela, QPoint(0, 0)).y(), g->mapTo(tabela, QPoint(0, 0)).y());
  auto *pessoa = controlo<QComboBox>("EcrPessoa");
  const auto mostrado = [&] {
    const int tipo = controlo<QComboBox>("EcrTipo")->currentIndex();
    return QStringList{pessoa->currentText(),
                       controlo<QLineEdit>(QStringLiteral("EcrTxt_%1").arg(tipo).toLatin1())->text()};
  };
  for (int linha : {1, 0}) {
    clicaLinha(linha);
    EXPECT_EQ(g->currentRow(), linha);
    EXPECT_EQ(mostrado(), (QStringList{g->text(linha, QStringLiteral("NumPessoa")) + QStringLiteral(" - ") +
                                           g->text(linha, QStringLiteral("NomePessoa")),
                                       g->text(linha, QStringLiteral("DescCadastro"))}))
        << linha;
  }

  // Another entry for Ana, who has one already.
  ScriptedDialogs dialogos;
  carrega("NOVO");
  escolhePessoa("1");
  controlo<QComboBox>("EcrTipo")->setCurrentIndex(1);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("Louvor novo"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro WHERE DescCadastro = 'Louvor antigo'").toInt(), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro WHERE DescCadastro = 'Louvor novo'").toInt(), 1);
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->text(g->currentRow(), QStringLiteral("DescCadastro")), QStringLiteral("Louvor novo"));

  // A change typed, then another row: asked; "No" keeps the card and its row.
  const int antes = g->currentRow();
  const int outra = antes == 0 ? 1 : 0;
  QLineEdit *txt = controlo<QLineEdit>("EcrTxt_1");
  alterar();
  txt->end(false);
  QTest::keyClicks(txt, QStringLiteral("!"));
  dialogos.answer(false);
  clicaLinha(outra);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(g->currentRow(), antes);
  EXPECT_EQ(txt->text(), QStringLiteral("Louvor novo!"));
  dialogos.answer(true);
  clicaLinha(outra);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(g->currentRow(), outra);
  EXPECT_EQ(mostrado().at(1), g->text(outra, QStringLiteral("DescCadastro")));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Cadastro WHERE DescCadastro = 'Louvor novo!'").toInt(), 0);

  // No saved view: by employee, kind and date; the name, the year and the
  // stamps offered but hidden.
  QStringList ordem;
  for (const GridLayout::Level &l : g->sortKeys())
    ordem << l.key + QString::number(l.order);
  EXPECT_EQ(ordem, QStringList({QStringLiteral("NumPessoa1"), QStringLiteral("TipoCadastro1"),
                                QStringLiteral("DataCadastro1")}));
  for (const char *c : {"NomePessoa", "AnoCadastro", "ObsCadastro", "NDiasCadastro", "LimDataCadastro", "Registo",
                        "ControloUser", "ControloData"}) {
    ASSERT_GE(g->columnIndex(QString::fromLatin1(c)), 0) << c;
    EXPECT_FALSE(g->columns().at(g->columnIndex(QString::fromLatin1(c))).visible) << c;
  }
  for (const char *c : {"NumPessoa", "TipoCadastro", "DataCadastro", "DescCadastro", "ValorCadastro", "ValorEsc"})
    EXPECT_TRUE(g->columns().at(g->columnIndex(QString::fromLatin1(c))).visible) << c;
  // The columns stand in the register's order, the ids first and hidden.
  QStringList colunas;
  for (int p = 0; p < g->columnCount(); ++p)
    colunas << g->columns().at(g->columnAtPosition(p)).key;
  EXPECT_EQ(colunas.join(QLatin1Char(' ')),
            QStringLiteral("IdCadastro IdPessoa NumPessoa NomePessoa TipoCadastro AnoCadastro DataCadastro "
                           "DescCadastro ValorCadastro ValorEsc ObsCadastro NDiasCadastro LimDataCadastro Registo "
                           "ControloUser ControloData"));
  for (const char *c : {"IdCadastro", "IdPessoa"})
    EXPECT_FALSE(g->columns().at(g->columnIndex(QString::fromLatin1(c))).visible) << c;
}

// Escape closes the window from any control, the list included: on a
// change typed the closing asks first, and "No" keeps the card as typed.
TEST_P(CadastroFluxo, EscapeClosesTheWindowFromAnyControl) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'), 1, '2026-01-02', 'Louvor', 0)");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  clicaLinha(0);
  ScriptedDialogs dialogos;
  alterar();
  QLineEdit *txt = controlo<QLineEdit>("EcrTxt_1");
  txt->end(false);
  QTest::keyClicks(txt, QStringLiteral("!"));
  dialogos.answer(false, RecordWindow::TextoConfirmaSaida());
  QTest::keyClick(txt, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(tabela.isNull());
  EXPECT_TRUE(tabela->isVisible());
  EXPECT_EQ(txt->text(), QStringLiteral("Louvor!"));
  // The change dropped, Escape in the list closes the window without a word.
  carrega("ANULAR");
  dialogos.clear();
  QTreeView *v = tabela->Grelha()->tableView();
  v->setFocus();
  QTest::keyClick(v, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(tabela.isNull() || !tabela->isVisible());
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(valor("SELECT DescCadastro FROM Cadastro").toString(), QStringLiteral("Louvor"));
}

// The card's buttons read "Novo", "Anular", "Eliminar", "Gravar", "Alterar"
// and "Fechar", in that order; "Anular" gives the list the focus.
TEST_P(CadastroFluxo, TheCardsButtonsStandInTheirOrderAndAnularGoesToTheList) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) VALUES "
       "((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'), 1, '2026-01-02', 'Louvor', 0)");
  carrega("REFRESCAR");
  clicaLinha(0);
  QApplication::processEvents();
  QList<QPushButton *> botoes;
  for (QPushButton *b : tabela->findChildren<QPushButton *>())
    if (b->isVisible() && (b->objectName().startsWith(QLatin1String("botao_")) || b->objectName() == "btAlterar"))
      botoes << b;
  std::sort(botoes.begin(), botoes.end(), [this](QPushButton *a, QPushButton *b) {
    return a->mapTo(tabela, QPoint(0, 0)).x() < b->mapTo(tabela, QPoint(0, 0)).x();
  });
  QStringList legendas;
  for (QPushButton *b : botoes)
    legendas << b->text();
  EXPECT_EQ(legendas, (QStringList{QStringLiteral("Novo"), QStringLiteral("Anular"), QStringLiteral("Eliminar"),
                                   QStringLiteral("Gravar"), QStringLiteral("Alterar"), QStringLiteral("Fechar")}));
  // "Anular" after "Alterar", and after "Novo": the list has the focus.
  for (const char *antes : {"btAlterar", "botao_3"}) {
    QTest::mouseClick(controlo<QPushButton>(antes), Qt::LeftButton);
    QApplication::processEvents();
    auto *anular = controlo<QPushButton>("botao_1");
    ASSERT_TRUE(anular->isEnabled()) << antes;
    QTest::mouseClick(anular, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(tabela->Grelha()->tableView()->hasFocus()) << antes;
  }
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
}

// A filter on the escudos column compares the whole escudos the column
// shows: 880 euros are 176 424,16 escudos, found as 176 424.
TEST_P(CadastroFluxo, TheEscudosFilterComparesTheWholeEscudos) {
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  for (const char *v : {"880", "1000"})
    exec(QStringLiteral("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DataCadastro, DescCadastro, ValorCadastro) "
                        "VALUES ((SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'), 0, '2026-01-02', 'A', %1)")
             .arg(QString::fromLatin1(v))
             .toUtf8()
             .constData());
  const RecordWindowConfig c = frmCadastro::Configuracao();
  const QVector<GridColumn> colunas = c.ColunasLista();
  const auto filtra = [&](int op, const char *valor) {
    GridLayout l;
    l.columns = colunas;
    for (GridColumn &g : l.columns)
      if (g.key == QLatin1String("ValorEsc"))
        g.filterText = GridFilterCondition{1, op, QString::fromLatin1(valor), QString(), -1}.toText();
    const GridFilterSql::Result r = GridFilterSql::build(l, colunas, ligacao->dialect());
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 WHERE %2) AS F").arg(c.SqlLista(), r.where),
                           r.params);
  };
  EXPECT_EQ(filtra(GridFilterCondition::Equal, "176424").toInt(), 1) << ligacao->lastError().toStdString();
  EXPECT_EQ(filtra(GridFilterCondition::Equal, "200482").toInt(), 1);
  EXPECT_EQ(filtra(GridFilterCondition::Greater, "176424").toInt(), 1);
  EXPECT_EQ(filtra(GridFilterCondition::LessOrEqual, "176424").toInt(), 1);
}

// The salary box works in the year's currency: cents in a year kept in
// euros, whole escudos in one kept in escudos.
TEST_P(CadastroFluxo, TheSalaryBoxWorksInTheYearsCurrency) {
  const qint16 antes = Cls2004Ano::atual().Moeda();
  const auto repoe = qScopeGuard([antes] { Cls2004Ano::atual().setMoeda(antes); });
  abre({CadastroPessoal::DireitoAcesso, CadastroPessoal::DireitoManutencao});
  if (HasFatalFailure())
    return;
  tabela->close();
  QApplication::processEvents();
  Cls2004Ano::atual().setMoeda(1);
  abreDoMenu("mnuOpFunc", 6, "&Cadastro");
  if (HasFatalFailure())
    return;
  ASSERT_NE(controlo<QDoubleSpinBox>("EcrValor"), nullptr);
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor")->decimals(), 2);
  // The salary is taken as typed: a negative one too.
  EXPECT_LT(controlo<QDoubleSpinBox>("EcrValor")->minimum(), 0);
  tabela->close();
  QApplication::processEvents();
  Cls2004Ano::atual().setMoeda(0);
  abreDoMenu("mnuOpFunc", 6, "&Cadastro");
  if (HasFatalFailure())
    return;
  ASSERT_NE(controlo<QDoubleSpinBox>("EcrValor"), nullptr);
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor")->decimals(), 0);
}

QV_INSTANTIATE_DB_TEST(CadastroFluxo);

} // namespace
