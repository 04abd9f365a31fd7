// The field list of a pay-slip model: the columns of the slip data, read from
// the year database on both engines, the same for both pay-slip types.
#include "models/Frm2004EditPagina.h"
#include "payslips/tests/ImpressaoFixture.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CamposModeloTest : public ImpressaoTest {};

TEST_P(CamposModeloTest, BothSlipTypesOfferTheSlipDataColumnsInOrder) {
  if (IsSkipped() || !conn)
    return;
  const QStringList esperados =
      QStringLiteral(
          "CTR NumeroVia NumeroPeriodo NomePeriodo DataInicioPeriodo DataFimPeriodo NumeroRecibo DataRecibo NumPessoa "
          "NomePessoa VencHoraPessoa VencBasePessoa NCtrPessoa NumSSocialPessoa DescricaoRemLinha CodigoRemLinha "
          "ValorRemLinhaSujIRS ValorRemLinhaSujSS TipoRemLinha DiasRemLinha HorasRemLinha ValorUnitarioRemLinha "
          "ValorTotalRemLinha TotalSujeitoSS TotalSujeitoIRS TotalNaoSujeitoSS TotalNaoSujeitoIRS TotalNaoSujeitoNada "
          "TotalAbonos DescontosOficiais DescontosNaoOficiais DescontosTotais DescontosPorFaltas DescontosIRS "
          "DescontosSSocial TaxaIRS TaxaSSocial ValorIliquidoReceber ValorReceber Externo TotalIVA TaxaIVA "
          "CategoriaProfissional NumInternoPessoa NumInternoLinha NumInternoRecibo VencBaseFicha VencHoraFicha")
          .split(QLatin1Char(' '));
  ASSERT_EQ(esperados.size(), 48);
  ScriptedDialogs dialogs;
  Frm2004EditPagina w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.CarregaCampos();
  EXPECT_EQ(w.Campos().join(QLatin1Char(' ')).toStdString(), esperados.join(QLatin1Char(' ')).toStdString());
  w.Comando(QStringLiteral("mnuPagina"))->trigger();
  w.CarregaCampos();
  EXPECT_EQ(w.Campos().join(QLatin1Char(' ')).toStdString(), esperados.join(QLatin1Char(' ')).toStdString());
  EXPECT_EQ(dialogs.errors().size(), 0);
  // The toolbar's bar followed the columns and is hidden again.
  auto *fazer = w.findChild<QProgressBar *>(QStringLiteral("Fazer"));
  ASSERT_TRUE(fazer);
  EXPECT_EQ(fazer->maximum(), 48);
  EXPECT_FALSE(fazer->isVisible());

  // A field the slip data lacks does not keep the model from being saved.
  const int id = w.NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w.Elemento(id)->setCampoNome(QStringLiteral("CampoQueNaoHa"));
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("modelo.CFS"));
  w.PedeFicheiroGravar = [&ficheiro](QString &f, QWidget *) {
    f = ficheiro;
    return true;
  };
  EXPECT_TRUE(w.GuardarModelo(false));
  EXPECT_TRUE(QFile::exists(ficheiro));
  EXPECT_EQ(dialogs.messages().size(), 0);
}

// A year database the slip data cannot be read from: the failure is shown and
// the field list stays empty.
TEST(CamposModelo, AYearWithoutTheSlipDataShowsTheFailureAndOffersNoField) {
  QTemporaryDir pasta;
  ScriptedDialogs dialogs;
  dialogs.answerError(false, QStringLiteral("COMANDO SQL INVÁLIDO"));
  Frm2004EditPagina w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const QString ficheiro = pasta.filePath(QStringLiteral("vazio.db"));
  QFile vazio(ficheiro);
  ASSERT_TRUE(vazio.open(QIODevice::WriteOnly)); // a database without tables
  vazio.close();
  w.CadeiaLigacao = QStringLiteral("Provider=SQLite;Data Source=%1").arg(ficheiro);
  w.CarregaCampos();
  EXPECT_TRUE(w.Campos().isEmpty());
  EXPECT_EQ(dialogs.pending(), 0);
  ASSERT_EQ(dialogs.errors().size(), 1);
  // The database's own code and words: SQLite's 1, a table it has not.
  EXPECT_EQ(dialogs.errors().at(0).text, QStringLiteral("COMANDO SQL INVÁLIDO"));
  EXPECT_EQ(dialogs.errors().at(0).errorNumber, 1);
  EXPECT_TRUE(dialogs.errors().at(0).errorDescription.contains(QStringLiteral("no such table")))
      << dialogs.errors().at(0).errorDescription.toStdString();
}

QV_INSTANTIATE_DB_TEST(CamposModeloTest);

} // namespace
