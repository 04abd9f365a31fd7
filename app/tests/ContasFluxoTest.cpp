// The bank accounts as a clerk holding their right keeps them, from
// "&Tabelas" > "Empresa" > "Contas Bancárias" of the real main window, on
// both engines: an account created with its bank, NIB, IBAN and file format,
// its numbers stored as typed (the transfers check them, not the window),
// found, changed, listed, previewed, refused deletion while an employee or a
// slip names it (an employee paid by transfer, a slip paid or a transfer batch
// made from it each refused in its own words) and deleted once free.
#include "LarguraDeclarada.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "payroll/PayrollSchema.h"
#include "payslips/TransferenciasSchema.h"
#include "tables/BancosSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabConta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using namespace mainteste;

namespace {

class ContasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    BancosSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    TransferenciasSchema::registerSchema();
    if (!monta({"Banco", "Conta", "Funcionario", "Status", "Recibos", "RecibosReclass", "ExportMaster"},
               frmTabConta::Classe, frmTabConta::Regista, {frmTabConta::DireitoContas}))
      return;
    if (HasFatalFailure())
      return;
    exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('CGD', 'Caixa Geral de Depositos')");
  }
  QVariant conta(const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Conta WHERE CodConta = 'ORD'").arg(QLatin1String(coluna)));
  }
};

TEST_P(ContasFluxo, AClerkKeepsTheAccountsAndTheirNumbersAreStoredAsTyped) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabEmp", 17, "Contas Bancárias");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Contas Bancárias"));
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("ORD"));
  saiCaixa();
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Ordenados"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("Standard PS2"));
  auto *banco = controlo<QComboBox>("EcrCombo_1");
  // The bank's code in a part of its own, 1500 twips wide, before its designation.
  auto *codigoBanco = controlo<QLineEdit>("EcrCombo_1_Codigo");
  EXPECT_TRUE(codigoBanco->text().isEmpty());
  EXPECT_EQ(codigoBanco->maximumWidth(), 1500 / 15);
  banco->setCurrentIndex(banco->findData(ligacao->scalar(QStringLiteral("SELECT IdBanco FROM Banco"))));
  EXPECT_EQ(codigoBanco->text(), QStringLiteral("CGD"));
  EXPECT_EQ(banco->currentText(), QStringLiteral("Caixa Geral de Depositos"));
  auto *nib = controlo<QLineEdit>("EcrTxt_3");
  auto *iban = controlo<QLineEdit>("EcrTxt_4");

  // A NIB with a wrong check digit and no IBAN nor SWIFT: saved as typed,
  // nothing told; the empty boxes store empty texts.
  escreveCaixa(nib, QStringLiteral("000201231234567890155"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().constFirst().text.toStdString();
  EXPECT_EQ(conta("NIBConta").toString(), QStringLiteral("000201231234567890155"));
  for (const char *c : {"IBANConta", "SwiftConta"}) {
    EXPECT_FALSE(conta(c).isNull()) << c;
    EXPECT_EQ(conta(c).toString(), QString()) << c;
  }
  // A wrong IBAN as well.
  escreveCaixa(iban, QStringLiteral("PT51000201231234567890154"));
  carrega("GRAVAR");
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(conta("IBANConta").toString(), QStringLiteral("PT51000201231234567890154"));
  // Both right: saved as typed. The IBAN box takes 30 characters, as its column.
  escreveCaixa(nib, QStringLiteral("000201231234567890154"));
  EXPECT_EQ(iban->maxLength(), 30);
  escreveCaixa(iban, QStringLiteral("PT50 0002 0123 1234 5678 9015"));
  controlo<QComboBox>("EcrList_1")->setCurrentIndex(3);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(conta("IBANConta").toString(), QStringLiteral("PT50 0002 0123 1234 5678 9015"));
  EXPECT_EQ(conta("TpFileConta").toInt(), 3);
  EXPECT_EQ(conta("IdBancoConta"), ligacao->scalar(QStringLiteral("SELECT IdBanco FROM Banco")));

  // Changed: the operation code.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("08"));
  carrega("GRAVAR");
  EXPECT_EQ(conta("CodMovConta").toString(), QStringLiteral("08"));

  // Listed with its bank, and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("DescBanco")), QStringLiteral("Caixa Geral de Depositos"));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  tabela->window()->activateWindow();
  for (const char *s : {"ORD", "Ordenados"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Held only as a meal-card account, by a reclassified slip or by an employee
  // not paid by transfer, it may be deleted: the question is asked (answered No).
  exec("INSERT INTO Recibos (IdContaRef) VALUES ((SELECT IdConta FROM Conta))");
  exec("INSERT INTO RecibosReclass (IdContaB) VALUES ((SELECT IdConta FROM Conta))");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContaB, IdContaRef) VALUES ('7', 'Rui Costa', "
       "(SELECT IdConta FROM Conta), (SELECT IdConta FROM Conta))");
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().text, QStringLiteral("Confirma eliminação deste registo."));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Conta")).toInt(), 1);
  exec("DELETE FROM Recibos");
  // Its employees' tab lists those paid from it by transfer (a flag of -1 is not listed).
  exec("UPDATE Funcionario SET TransfBancoPessoa = 1");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContaB, TransfBancoPessoa) VALUES ('8', 'Ana Dias', "
       "(SELECT IdConta FROM Conta), -1)");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContaB, TransfBancoPessoa) VALUES ('9', 'Jose Lima', "
       "(SELECT IdConta FROM Conta), 0)");
  mostra(QStringLiteral("ORD"));
  std::vector<std::string> pagos = coluna(controlo<LayoutGrid>("GridEX1"), "NomePessoa");
  std::sort(pagos.begin(), pagos.end());
  EXPECT_EQ(pagos, (std::vector<std::string>{"Rui Costa"}));
  // Paid from it by transfer (-1 counts as set here), a slip paid from it, a
  // transfer batch made from it: each refused in its own words, in that order.
  exec("UPDATE Funcionario SET IdContaB = 0 WHERE NumPessoa <> '8'");
  dialogos.acknowledgeExactly(QStringLiteral("Existem funcionários c/ Pag. associado a esta conta."),
                              QStringLiteral("Contas Bancárias"), 1);
  carrega("ELIMINAR");
  exec("UPDATE Funcionario SET IdContaB = 0");
  exec("INSERT INTO Recibos (IdContaB) VALUES ((SELECT IdConta FROM Conta))");
  exec("INSERT INTO ExportMaster (NumExport, ContaExport) VALUES (12, (SELECT IdConta FROM Conta))");
  dialogos.acknowledgeExactly(QStringLiteral("Existem Recibos c/ Pag. associado a esta conta."),
                              QStringLiteral("Contas Bancárias"), 1);
  carrega("ELIMINAR");
  exec("DELETE FROM Recibos");
  dialogos.acknowledgeExactly(QStringLiteral("Existem Ficheiros c/ Pag. associado a esta conta."),
                              QStringLiteral("Contas Bancárias"), 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  for (const ScriptedDialogs::Shown &m : dialogos.messages().mid(dialogos.messages().size() - 3)) {
    EXPECT_EQ(m.kind, 1) << m.text.toStdString(); // information notices under the window's caption
    EXPECT_EQ(m.caption, QStringLiteral("Contas Bancárias"));
  }
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Conta")).toInt(), 1);
  exec("DELETE FROM ExportMaster");
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Conta")).toInt(), 0);
}

// The accounts' list in its places: code, designation, NIB and operation code
// shown, the file type (by its name), the bank's code and designation, the
// stamps and IBAN and SWIFT offered; the card's code takes ten characters and
// the SWIFT eight.
TEST_P(ContasFluxo, TheAccountsListAndCardAreTheWindowsOwn) {
  exec("INSERT INTO Conta (CodConta, DescConta, TpFileConta, IdBancoConta) VALUES ('S', 'Sepa', 3, 0)");
  exec("INSERT INTO Conta (CodConta, DescConta) VALUES ('T', 'Sem tipo')");
  exec("UPDATE Conta SET TpFileConta = NULL WHERE CodConta = 'T'");
  abreDoMenu("mnuOpTabEmp", 17, "Contas Bancárias");
  const struct {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    const char *descricao;
  } colunas[] = {{"CodConta", "Código", 1000, true, "Código da Conta"},
                 {"DescConta", "Designação", 4600, true, "Designação da Conta"},
                 {"NIBConta", "NIB", 4600, true, "NIB da Conta"},
                 {"CodMovConta", "Cód.Mov.", 4600, true, "Código Movimento para Ficheiro"},
                 {"TpFileConta", "Tipo Exportação", 2000, false, "Tipo Ficheiro para Trf.Bancárias"},
                 {"CodBanco", "Banco", 1000, false, "Código da Banco"},
                 {"DescBanco", "Designação do banco", 4600, false, "Designação da Banco"},
                 {"Registo", "Registo", 950, true, "Data de Registo"},
                 {"ControloUser", "Utilizador", 950, false, "Utilizador que realizou a última alteração"},
                 {"ControloData", "Última Alteração", 1300, false, "Data da última alteração"},
                 {"IBANConta", "IBAN", 1300, false, "IBAN da Conta"},
                 {"SwiftConta", "SIC SWIFT", 1300, false, "SIC SWIFT da Conta"}};
  LayoutGrid *g = tabela->Grelha();
  for (int p = 0; p < int(std::size(colunas)); ++p) {
    SCOPED_TRACE(colunas[p].chave);
    const GridColumn c = g->column(g->columnAtPosition(p + 1));
    EXPECT_EQ(c.key, QLatin1String(colunas[p].chave));
    EXPECT_EQ(c.caption, QString::fromUtf8(colunas[p].legenda));
    EXPECT_EQ(LarguraDeclarada(*tabela, c.key), colunas[p].largura);
    EXPECT_EQ(c.visible, colunas[p].visivel);
    EXPECT_EQ(c.description, QString::fromUtf8(colunas[p].descricao));
  }
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(coluna(g, "TpFileConta"), (std::vector<std::string>{"SEPA - txt", "N/ Definido"}));
  EXPECT_EQ(coluna(g, "DescBanco"), (std::vector<std::string>{"N/ Definida", "N/ Definida"}));
  mostra(QStringLiteral("S"));
  EXPECT_EQ(tabela->Codigo()->maxLength(), 10);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_5")->maxLength(), 8);
}

// The card's boxes as wide as the card gives them (twips, 15 to the pixel): NIB, IBAN and SWIFT side by
// side in one row, then the file and the operation code.
TEST_P(ContasFluxo, TheCardsBoxesAreAsWideAsTheCardGivesThem) {
  abreDoMenu("mnuOpTabEmp", 17, "Contas Bancárias");
  carrega("NOVO");
  const struct {
    const char *caixa;
    int twips;
  } caixas[] = {{"EcrTxt_3", 2775}, {"EcrTxt_4", 2775}, {"EcrTxt_5", 1515}, {"EcrList_1", 2925}, {"EcrTxt_2", 1185}};
  for (const auto &c : caixas) {
    SCOPED_TRACE(c.caixa);
    QWidget *w = controlo(c.caixa);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width(), c.twips / 15);
  }
  QWidget *nib = controlo("EcrTxt_3");
  QWidget *iban = controlo("EcrTxt_4");
  QWidget *swift = controlo("EcrTxt_5");
  const auto x = [](QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)); };
  EXPECT_EQ(x(iban).y(), x(nib).y());
  EXPECT_EQ(x(swift).y(), x(nib).y());
  EXPECT_GE(x(iban).x(), x(nib).x() + nib->width());
  EXPECT_GE(x(swift).x(), x(iban).x() + iban->width());
}

// A stored file type outside the list is told and shows no entry; a null one shows the standard file.
TEST_P(ContasFluxo, AFileTypeOutsideTheListIsToldAndANullOneIsTheStandardFile) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Conta (CodConta, DescConta, TpFileConta) VALUES ('ORD', 'Ordenados', 7)");
  exec("INSERT INTO Conta (CodConta, DescConta, TpFileConta) VALUES ('SEM', 'Sem tipo', NULL)");
  abreDoMenu("mnuOpTabEmp", 17, "Contas Bancárias");
  auto *ficheiro = controlo<QComboBox>("EcrList_1");
  // Told at each reading: the card face takes the list's first row, then the code typed reads it again.
  dialogos.acknowledge(QStringLiteral("Valor 7 no campo TpFileConta é inválido!"))
      .acknowledge(QStringLiteral("Valor 7 no campo TpFileConta é inválido!"));
  mostra(QStringLiteral("ORD"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ficheiro->currentIndex(), -1);
  mostra(QStringLiteral("SEM"));
  EXPECT_EQ(ficheiro->currentText(), QStringLiteral("Standard PS2"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// An account deleted from another workstation while its card was edited:
// the table windows' stop, titled as the save; the card keeps what was typed.
TEST_P(ContasFluxo, ASaveOfAnAccountDeletedElsewhereIsTheTableWindowsStop) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Conta (CodConta, DescConta, TpFileConta) VALUES ('ORD', 'Ordenados', 0)");
  abreDoMenu("mnuOpTabEmp", 17, "Contas Bancárias");
  mostra(QStringLiteral("ORD"));
  gravaApagadoNoutroPosto("EcrTxt_2", QStringLiteral("08"), "Conta",
                          QStringLiteral("Registo não encontrado ao actualizar."));
}

// The window left open once the user's right to its menu entry is gone (a
// change of user, say) saves and deletes nothing.
TEST_P(ContasFluxo, AnAccountIsNeitherSavedNorDeletedOnceTheRightIsGone) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Conta (CodConta, DescConta, TpFileConta) VALUES ('ORD', 'Ordenados', 0)");
  abreDoMenu("mnuOpTabEmp", 17, "Contas Bancárias");
  mostra(QStringLiteral("ORD"));
  estado = utilizador({});
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Salarios"));
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("GRAVAR");
  EXPECT_EQ(conta("DescConta").toString(), QStringLiteral("Ordenados"));
  carrega("ANULAR");
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Conta")).toInt(), 1);
}

QV_INSTANTIATE_DB_TEST(ContasFluxo);

} // namespace
