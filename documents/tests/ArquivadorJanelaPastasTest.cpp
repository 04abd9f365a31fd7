// The archive card's tabs as the clerk sees them, on both engines: the versions and attachments tab's and the
// permission panel's pictures, the lists read under the hourglass and a failed read told, the alert unticked.
#include "ArquivadorJanela.h"

#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <gtest/gtest.h>
#include <tuple>

using namespace arquivadorjanela;

namespace {

// The versions tab and the permission panel show pictures: "Adicionar" the
// version's or the attachment's, each attachment's action its own (new and
// changed alike), the panel's button the open or the closed one. The lists
// are read under the hourglass, and a failed read is told with its step.
// Unticking " Alerta" leaves the alert without a date.
TEST_P(ArquivadorJanela, TheTabsPicturesTheListsReadAndTheAlertsUntick) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec("INSERT INTO PlicAnexo (IdPlic, ObsAnexo, NomeAnexo, TipoObjAnexo, BD) VALUES "
                         "(?, 'Um', 'um', 'txt', ?), (?, 'Dois', 'dois', 'txt', ?)",
                         {contrato, arquivo, contrato, arquivo}));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *lista = c<LayoutGrid>(*w, "GridLista_1");
  ASSERT_NE(lista, nullptr);
  QList<bool> ampulhetas;
  QObject::connect(lista->tableView()->model(), &QAbstractItemModel::modelReset, w, [&ampulhetas] {
    ampulhetas << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
  });
  escolheLinha(contrato);
  w->MudaEcra();
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  ASSERT_FALSE(ampulhetas.isEmpty());
  EXPECT_TRUE(ampulhetas.constLast());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // "Adicionar" by the list chosen.
  auto *adicionar = c<QPushButton>(*w, "btFile_6");
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  EXPECT_EQ(adicionar->icon().cacheKey(), IconesTeclas::Icone("DOCVERSAO").cacheKey());
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  EXPECT_EQ(adicionar->icon().cacheKey(), IconesTeclas::Icone("DOCANEXO").cacheKey());

  // The action column: a picture and no text, one for stored, one for new or changed, one for marked.
  QAbstractItemModel *m = lista->tableView()->model();
  int coluna = -1;
  for (int i = 0; i < m->columnCount(); ++i)
    if (m->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Acção"))
      coluna = i;
  ASSERT_GE(coluna, 0);
  ASSERT_EQ(m->rowCount(), 2);
  const auto imagem = [&](int linha) {
    EXPECT_EQ(m->index(linha, coluna).data(Qt::DisplayRole).toString(), QString()) << linha;
    const QIcon i = m->index(linha, coluna).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(i.isNull()) << linha;
    return i.pixmap(16, 16).toImage();
  };
  const QImage guardado = imagem(0);
  lista->setCurrentRow(0);
  c<QPushButton>(*w, "btFile_11")->click();
  const QImage marcado = imagem(0);
  EXPECT_NE(marcado, guardado);
  EXPECT_EQ(imagem(1), guardado);
  w->AnularAlteracoes();

  // The permission panel's button, closed and open.
  auto *painel = c<QPushButton>(*w, "btUser");
  EXPECT_TRUE(painel->text().isEmpty());
  EXPECT_EQ(painel->icon().cacheKey(), IconesTeclas::Icone("MAIS").cacheKey());
  painel->click();
  EXPECT_EQ(painel->icon().cacheKey(), IconesTeclas::Icone("MENOS").cacheKey());
  painel->click();
  EXPECT_EQ(painel->icon().cacheKey(), IconesTeclas::Icone("MAIS").cacheKey());

  // " Alerta" ticked, a date given, unticked by the clerk: no date, and none is saved.
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(0);
  auto *alerta = c<QCheckBox>(*w, "EcrFlag_2");
  auto *data = c<CaixaData>(*w, "EcrData_2");
  ASSERT_TRUE(alerta && data);
  ASSERT_FALSE(alerta->isChecked());
  alerta->click();
  ASSERT_TRUE(data->isEnabled());
  data->setDate(QDate(2026, 12, 20));
  alerta->click();
  EXPECT_TRUE(data->vazia());
  EXPECT_FALSE(data->isEnabled());
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND (DtMsgPlic IS NULL OR DtMsgPlic = '')", {contrato}),
            1);

  // A read that fails: its step told, the pointer normal again. The table goes from the archive database too,
  // where the embedded engine would find one of that name once the document database has none.
  QString erro;
  auto doArquivo = DbConnection::open(testdb::connectionString(engine(), arquivo), {}, &erro, true);
  ASSERT_TRUE(doArquivo) << erro.toStdString();
  const auto renomeia = [&](const char *de, const char *para) {
    for (DbConnection *b : {conn.get(), doArquivo.get()})
      ASSERT_TRUE(b->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(de), QLatin1String(para))));
  };
  for (const auto &[tabela, fora, passo] :
       {std::tuple{"PlicVersao", "PlicVersao_Fora", "(1)"}, std::tuple{"PlicAnexo", "PlicAnexo_Fora", "(3)"}}) {
    renomeia(tabela, fora);
    dialogos.answerError(false,
                         QString::fromLatin1(passo) + QStringLiteral(" FALHA - PREPARAR LISTA DE ANEXOS/VERSÕES"));
    c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(0);
    QTest::keyClick(c<QLineEdit>(*w, "EcrTxt_0"), Qt::Key_PageDown);
    QTest::keyClick(c<QLineEdit>(*w, "EcrTxt_0"), Qt::Key_PageUp);
    c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
    EXPECT_EQ(dialogos.pending(), 0) << tabela;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << tabela;
    renomeia(fora, tabela);
  }
}

// The record information of a new document: the working date in the system's short date form, the same date
// with the time of day, and the user at work; the band behind it in the colours of the creation date's label,
// and on a stored document in the frame's own.
TEST_P(ArquivadorJanela, ANewDocumentsRecordInformationIsInTheSystemsShortDateAndItsBandTellsIt) {
  ScriptedDialogs dialogos;
  const QString curta = QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("15-12-2026")) << "the system's short form is another";
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  auto *banda = c<QLabel>(*w, "lblInfoReg");
  auto *quadro = c<QFrame>(*w, "frInfoReg");
  auto *criado = c<QLabel>(*w, "VerReg_0");
  ASSERT_TRUE(banda && quadro && criado);
  EXPECT_EQ(banda->parentWidget(), quadro);
  EXPECT_TRUE(banda->text().isEmpty());
  const auto cor = [](const QWidget *x, QPalette::ColorRole r) { return x->palette().color(QPalette::Active, r); };
  ASSERT_NE(cor(criado, criado->backgroundRole()), cor(quadro, QPalette::Window));
  EXPECT_EQ(cor(banda, QPalette::Window), cor(quadro, QPalette::Window)) << "a stored document";
  EXPECT_EQ(cor(banda, QPalette::WindowText), cor(quadro, QPalette::WindowText)) << "a stored document";

  QPushButton *novo = nullptr;
  for (int i = 0; i < 6; ++i)
    if (w->Botao(i) && w->Botao(i)->text() == QStringLiteral("&Novo"))
      novo = w->Botao(i);
  ASSERT_NE(novo, nullptr);
  QTest::mouseClick(novo, Qt::LeftButton);
  ASSERT_TRUE(w->EmInsercao());
  EXPECT_EQ(criado->text(), curta);
  EXPECT_EQ(c<QLabel>(*w, "VerReg_1")->text(), curta + QStringLiteral(" / 09:30"));
  EXPECT_EQ(c<QLabel>(*w, "VerReg_2")->text(), QStringLiteral("ANA"));
  EXPECT_EQ(cor(banda, QPalette::Window), cor(criado, criado->backgroundRole())) << "a new document";
  EXPECT_EQ(cor(banda, QPalette::WindowText), cor(criado, criado->foregroundRole())) << "a new document";

  w->MudaEcra();
  escolheLinha(recibo);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), recibo);
  EXPECT_EQ(cor(banda, QPalette::Window), cor(quadro, QPalette::Window)) << "another stored document";
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

} // namespace
