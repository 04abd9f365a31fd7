// The employees' situations as a clerk keeps them, from "Tabelas > Empresa >
// Situação dos Funcionários", on both engines: a situation that pays one
// complement line takes its pay code and percentage, another processing mode
// empties and locks them; the situation is listed with its mode's caption,
// lists its employees, and cannot be deleted while an employee holds it.
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabStatus.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace mainteste;

namespace {

class SituacoesFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    EmployeesSchema::registerSchema();
    if (!monta({"Status", "Funcionario", "CodRemuneracoes"}, frmTabStatus::Classe, frmTabStatus::Regista,
               {frmTabStatus::Direito}))
      return;
    if (HasFatalFailure())
      return;
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('CBX', 'Complemento de baixa')");
  }
  QVariant valor(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)); }
  void escolhe(const char *nome, const QString &texto) {
    auto *c = controlo<QComboBox>(nome);
    const int i = c->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setFocus();
    c->setCurrentIndex(i);
    QApplication::processEvents();
  }
};

TEST_P(SituacoesFluxo, AComplementSituationTakesItsPayCodeAndOneInUseIsKept) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabEmp", 0, "Situação dos Funcionários");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Situação dos Funcionários"));
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BAIXA12345X"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("BAIXA12345")) << "ten characters at most";
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Baixa com complemento"));
  auto *modo = controlo<QComboBox>("EcrList_0");
  ASSERT_EQ(modo->count(), 5);
  auto *codigo = controlo<QComboBox>("EcrCombo_0");
  auto *percentagem = controlo<QDoubleSpinBox>("EcrValor_0");
  EXPECT_FALSE(codigo->isEnabled());
  EXPECT_FALSE(percentagem->isEnabled());
  // The complement mode opens the pay code and its percentage.
  escolhe("EcrList_0", QStringLiteral("Não processa remunerações da ficha"));
  EXPECT_TRUE(codigo->isEnabled());
  EXPECT_TRUE(percentagem->isEnabled());
  escolhe("EcrCombo_0", QStringLiteral("CBX"));
  percentagem->setValue(35);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT ProcessaStatus FROM Status WHERE CodStatus = 'BAIXA12345'").toString().trimmed(),
            QString::fromLatin1(frmTabStatus::ProcessaComplemento));
  EXPECT_EQ(valor("SELECT IdCodRem FROM Status WHERE CodStatus = 'BAIXA12345'"),
            valor("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'CBX'"));
  EXPECT_EQ(Money::fromVariant(valor("SELECT PercComplemento FROM Status WHERE CodStatus = 'BAIXA12345'")).toString(2),
            QStringLiteral("35.00"));
  // Read back as stored.
  mostra(QStringLiteral("BAIXA12345"));
  EXPECT_EQ(modo->currentIndex(), 4);
  EXPECT_TRUE(codigo->currentText().startsWith(QStringLiteral("CBX"))) << codigo->currentText().toStdString();
  EXPECT_TRUE(codigo->isEnabled());

  // Another mode: the code and percentage go with it, and are locked.
  escolhe("EcrList_0", QStringLiteral("Processa Recibos c/ Valores Zero"));
  EXPECT_EQ(codigo->currentIndex(), -1);
  EXPECT_EQ(percentagem->value(), 0.0);
  EXPECT_FALSE(codigo->isEnabled());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT ProcessaStatus FROM Status WHERE CodStatus = 'BAIXA12345'").toString().trimmed(),
            QStringLiteral("2"));
  EXPECT_EQ(valor("SELECT IdCodRem FROM Status WHERE CodStatus = 'BAIXA12345'").toInt(), 0);

  // Its employees on their tab; in use, it stays.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) VALUES ('7', 'Rui Costa', (SELECT IdStatus FROM "
       "Status WHERE CodStatus = 'BAIXA12345'))");
  mostra(QStringLiteral("BAIXA12345"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  pastas->setCurrentIndex(pastas->count() - 1);
  QApplication::processEvents();
  EXPECT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Funcionários"));
  auto *funcionarios = controlo<LayoutGrid>("GridEX1");
  ASSERT_EQ(funcionarios->rowCount(), 1);
  EXPECT_EQ(funcionarios->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Status").toInt(), 1);
  // The list names the processing mode by its caption.
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("ProcessaStatus")),
            QStringLiteral("Processa Recibos c/ Valores Zero, Ignora toda e qualquer remuneração"));
  // Free again, it goes.
  exec("DELETE FROM Funcionario");
  mostra(QStringLiteral("BAIXA12345"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Status").toInt(), 0);
}

// A situation stored with a pay code under another mode shows and keeps it
// through a save of another field; the clerk's choice of a mode empties it.
TEST_P(SituacoesFluxo, AStoredPayCodeOutsideTheComplementModeStaysUntilTheClerkChangesTheMode) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Status (CodStatus, DescStatus, ProcessaStatus, IdCodRem, PercComplemento) VALUES ('ANTIGA', "
       "'Antiga', '2', (SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'CBX'), 20)");
  const QVariant cbx = valor("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'CBX'");
  abreDoMenu("mnuOpTabEmp", 0, "Situação dos Funcionários");
  mostra(QStringLiteral("ANTIGA"));
  auto *codigo = controlo<QComboBox>("EcrCombo_0");
  auto *percentagem = controlo<QDoubleSpinBox>("EcrValor_0");
  EXPECT_EQ(codigo->currentData(), cbx);
  EXPECT_FALSE(codigo->isEnabled());
  EXPECT_EQ(percentagem->value(), 20.0);
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("Mapa"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT IdCodRem FROM Status WHERE CodStatus = 'ANTIGA'"), cbx);
  EXPECT_EQ(Money::fromVariant(valor("SELECT PercComplemento FROM Status WHERE CodStatus = 'ANTIGA'")).toString(2),
            QStringLiteral("20.00"));

  escolhe("EcrList_0", QStringLiteral("Processa Recibos s/ qualquer"));
  EXPECT_EQ(codigo->currentIndex(), -1);
  EXPECT_EQ(percentagem->value(), 0.0);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT IdCodRem FROM Status WHERE CodStatus = 'ANTIGA'").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(valor("SELECT PercComplemento FROM Status WHERE CodStatus = 'ANTIGA'")), Money());
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(SituacoesFluxo);

} // namespace
