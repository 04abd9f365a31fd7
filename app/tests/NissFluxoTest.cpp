// The NISS converter as a clerk uses it, from the menu "Operações Especiais" >
// "Converter NISS de 9 para 11" of the real main window, on both engines: the
// employees whose number still has nine digits are listed with their new
// number, the ticked ones converted after the question, the list read again;
// a clerk without the right to maintain employees converts nothing.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "employees/frmCvNISS.h"

#include <QTableWidget>

using namespace mainteste;

namespace {

class NissFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    EmployeesSchema::registerSchema();
    if (!monta({"Funcionario"}, "frmCvNISS", frmCvNISS::Regista, {direito}))
      return;
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, NumBenefPessoa) VALUES ('1', 'Ana Lopes', '123456789'), "
         "('2', 'Rui Costa', '987654321'), ('3', 'Eva Reis', '11234567892')");
  }
  // The converter opened from its menu entry and driven while it waits.
  void converte(const std::function<void(QWidget *)> &condutor) {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpEspeciais"), 7);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("Converter NISS de 9 para 11"));
    fluxo::modal([&] { entrada->trigger(); }, condutor);
  }
  QString niss(const char *codigo) {
    return ligacao
        ->scalar(QStringLiteral("SELECT NumBenefPessoa FROM Funcionario WHERE NumPessoa = ?"),
                 {QString::fromLatin1(codigo)})
        .toString();
  }
  int direito = 58;
};

TEST_P(NissFluxo, TheTickedEmployeesGetTheirElevenDigitNumber) {
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Converter o NISS de 1 funcionário(s) para 11 dígitos?"));
  dialogos.acknowledge(QStringLiteral("NISS convertidos: 1."));
  converte([&](QWidget *w) {
    ASSERT_EQ(w->objectName(), QStringLiteral("frmCvNISS"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Converter NISS de 9 para 11"));
    auto *grelha = fluxo::controlo<QTableWidget>(w, QStringLiteral("GridNISS"));
    ASSERT_EQ(grelha->rowCount(), 2);
    EXPECT_EQ(grelha->item(0, 1)->text(), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(grelha->item(0, 3)->text(), QStringLiteral("11234567892"));
    grelha->item(1, 0)->setCheckState(Qt::Unchecked);
    fluxo::controlo<QPushButton>(w, QStringLiteral("cmdConverter"))->click();
    ASSERT_EQ(grelha->rowCount(), 1);
    EXPECT_EQ(grelha->item(0, 1)->text(), QStringLiteral("Rui Costa"));
    fluxo::controlo<QPushButton>(w, QStringLiteral("cmdFechar"))->click();
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(niss("1"), QStringLiteral("11234567892"));
  EXPECT_EQ(niss("2"), QStringLiteral("987654321"));
  EXPECT_EQ(niss("3"), QStringLiteral("11234567892"));
}

TEST_P(NissFluxo, WithoutTheRightNothingIsConverted) {
  direito = 59;
  estado = utilizador({direito});
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  converte([&](QWidget *w) {
    fluxo::controlo<QPushButton>(w, QStringLiteral("cmdConverter"))->click();
    fluxo::controlo<QPushButton>(w, QStringLiteral("cmdFechar"))->click();
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(niss("1"), QStringLiteral("123456789"));
}

QV_INSTANTIATE_DB_TEST(NissFluxo);

} // namespace
