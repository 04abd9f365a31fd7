// The IRS tables from July 2023 as a clerk holding their right opens them,
// from "&Tabelas" > "Estado/IRS" > "Tabelas de IRS" of the real main window,
// on both engines and in both working years that open them (2023's second
// half and the years after): a table's designation of 120 characters, the
// longest the official editions give, is held whole in the card's box,
// which takes typing as the card's fields do.
#include "TabelaFluxo.h"
#include "platform/testsupport/AspectoJanela.h"

#include "forms/JanelaPrincipal.h"
#include "payroll/TabelasIRSSchema.h"
#include "payroll/frmImportarIRS2S.h"
#include "payroll/frmTabIRS2023.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace mainteste;

namespace {

const QString kDesignacao = QStringLiteral("Trabalho dependente - Casado, único titular, com um ou mais dependentes, "
                                           "deficiente, e pensionista das Forças Armadas RA");

class TabelasIRSFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TabelasIRSSchema::registerSchema();
    if (!monta({"IRSMaster", "IRSDetail", "Proc2023"}, frmTabIRS2023::Classe, frmTabIRS2023::Regista, {35}))
      return;
    registadas << QString::fromLatin1(frmTabIRS2023::Classe2023);
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO IRSMaster (CodTab, DescTab, NTab, Casado, Titulares, "
                                             "Dependentes, Pensionista, Deficiente, FArmadas) "
                                             "VALUES ('IV', ?, 4, 1, 1, 1, 1, 1, 1)"),
                              {kDesignacao}))
        << ligacao->lastError().toStdString();
  }
};

TEST_P(TabelasIRSFluxo, ADesignationOf120CharactersIsReadOnTheCardAndHeldWhole) {
  ASSERT_EQ(kDesignacao.size(), 120);
  for (const auto &[ano, classe] : {std::pair{"2026", frmTabIRS2023::Classe}, {"2023", frmTabIRS2023::Classe2023}}) {
    SCOPED_TRACE(classe);
    estado.Ano = QString::fromLatin1(ano);
    ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabEstado", 0, "Tabelas de IRS"));
    EXPECT_EQ(tabela->objectName(), QLatin1String(classe));
    mostra(QStringLiteral("IV"));
    EXPECT_EQ(aspecto::verifica(tabela, QLatin1String(classe)), QStringList());
    auto *caixa = controlo<QLineEdit>("EcrTxt_0");
    ASSERT_NE(caixa, nullptr);
    // The box takes typing, as the card's fields do, and holds the text whole.
    EXPECT_TRUE(caixa->isEnabled());
    EXPECT_EQ(caixa->text(), kDesignacao);
    EXPECT_EQ(tabela->ValorCampo(0).toString(), kDesignacao);
    EXPECT_EQ(tabela->Modo(), 3) << "shortening it changed nothing";
  }
}

// Enter anywhere on the card moves the focus on: on its buttons, and with Shift or Ctrl held.
TEST_P(TabelasIRSFluxo, EnterOnTheCardsButtonsMovesTheFocusOn) {
  for (const auto &[ano, classe] : {std::pair{"2026", frmTabIRS2023::Classe}, {"2023", frmTabIRS2023::Classe2023}}) {
    SCOPED_TRACE(classe);
    estado.Ano = QString::fromLatin1(ano);
    ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabEstado", 0, "Tabelas de IRS"));
    mostra(QStringLiteral("IV"));
    ASSERT_EQ(tabela->Modo(), 3);
    // Each button the card offers in this mode, plain, with Shift and with Ctrl.
    int vistos = 0;
    for (const char *nome : {"botao_0", "botao_1", "botao_2", "botao_3", "botao_4", "botao_5"}) {
      auto *botao = tabela->findChild<QPushButton *>(QLatin1String(nome));
      if (!botao || !botao->isVisible() || !botao->isEnabled())
        continue;
      ++vistos;
      for (const Qt::KeyboardModifiers teclas :
           {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
            Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Return, teclas);
        QApplication::processEvents();
        ASSERT_FALSE(tabela.isNull());
        EXPECT_NE(QApplication::focusWidget(), botao) << nome << " " << int(teclas);
        EXPECT_EQ(tabela->Modo(), 3) << "nothing of the button's runs";
      }
    }
    EXPECT_GE(vistos, 2);
    tabela->close();
    QApplication::processEvents();
  }
}

// A "Situação" stored as -1 (nothing chosen) is a value no item has: the card tells it under the maker's
// name and shows the list with nothing chosen.
TEST_P(TabelasIRSFluxo, ASituationStoredAsNothingChosenIsToldAsInvalid) {
  estado.Ano = QStringLiteral("2026");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE IRSMaster SET Casado = -1 WHERE CodTab = 'IV'")));
  ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabEstado", 0, "Tabelas de IRS"));
  ScriptedDialogs dialogos;
  // Told at each reading: the card face takes the list's first row, then the code typed reads it again.
  for (int i = 0; i < 2; ++i)
    dialogos.acknowledgeExactly(QString::fromUtf8("Valor -1 no campo Casado é inválido!"),
                                QString::fromUtf8("Corvalume - Zeruvido de Informação Lda"), 1);
  mostra(QStringLiteral("IV"));
  EXPECT_EQ(dialogos.pending(), 0);
  auto *situacao = controlo<QComboBox>("EcrList_1");
  ASSERT_NE(situacao, nullptr);
  EXPECT_EQ(situacao->currentIndex(), -1);
  EXPECT_EQ(tabela->Modo(), 3);
}

// "Importar Tabelas de IRS" shows its dialog modally over the main window.
TEST_P(TabelasIRSFluxo, TheImportIsShownOverTheMainWindow) {
  estado.Ano = QStringLiteral("2026");
  ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabEstado", 0, "Tabelas de IRS"));
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Carregar as tabelas oficiais"));
  QPointer<QWidget> dono;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    if (QWidget *d = QApplication::activeModalWidget(); dynamic_cast<frmImportarIRS2S *>(d)) {
      visto = true;
      dono = d->parentWidget();
      d->close();
    }
  });
  ASSERT_NO_FATAL_FAILURE(barra("IMPORTAR"));
  ASSERT_TRUE(visto);
  EXPECT_EQ(dono.data(), static_cast<QWidget *>(JanelaPrincipal::atual()));
  EXPECT_NE(JanelaPrincipal::atual(), nullptr);
}

QV_INSTANTIATE_DB_TEST(TabelasIRSFluxo);

} // namespace
