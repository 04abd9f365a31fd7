// The window of the older IRS tables on both engines, driven as a user would:
// a table added (the tables right, the stamps as the tables file writes
// them), its bracket lines imported from a workbook and shown, and the delete
// refused while an employee uses the table, then taking its mapping and lines.
#include "FolhasTeste.h"
#include "JanelaTabelaFixture.h"
#include "core/DialogosFicheiro.h"
#include "payroll/frmTabIRS.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/RecordStore.h"

#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

class JanelaTabelasIRSAntigasTest : public JanelaTabelaTest {
protected:
  void SetUp() override {
    JanelaTabelaTest::SetUp();
    if (!conn)
      return;
    sessao.DataTrabalho = QDate(2021, 5, 10);
    CV2004CommonDlg::definirDialogoFicheiro([this](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = escolha;
      p.tituloFicheiro = QFileInfo(escolha).fileName();
      return !escolha.isEmpty();
    });
    frmTabIRS::Regista();
    classesRegistadas << QString::fromLatin1(frmTabIRS::Classe);
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    JanelaTabelaTest::TearDown();
  }
  QTemporaryDir dir;
  QString escolha;
};

TEST_P(JanelaTabelasIRSAntigasTest, ATableIsAddedGetsItsLinesFromASheetAndIsDeletedWhenUnused) {
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  novaFicha(QStringLiteral("T01"));
  escreve(txt(0), QStringLiteral("Nao casado"));
  controlo<QSpinBox>(QStringLiteral("EcrValor_1"))->setValue(1);
  sai();
  grava();
  QApplication::processEvents();
  QSqlQuery q = conn->query(QStringLiteral("SELECT IdTabIRS, Registo, ControloUser FROM TabelaIRS WHERE CodTabIRS = "
                                           "'T01'"));
  ASSERT_TRUE(q.next());
  const int id = q.value(0).toInt();
  EXPECT_EQ(q.value(1).toString(), QDate::currentDate().toString(Qt::ISODate));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("ANA"));
  q.finish(); // a read left open would lock a SQLite file against the window's writes

  escolha = dir.filePath(QStringLiteral("linhas.xlsx"));
  ASSERT_TRUE(escreveXlsx(escolha, kBoa));
  // Without the tables right nothing is read.
  podeTabelas(false);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    frmTabIRS::ImportaFolha(*janela);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS")).toInt(), 0);
  podeTabelas(true);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Foram importadas 3 linhas."));
    frmTabIRS::ImportaFolha(*janela);
  }
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridLinha"))->rowCount(), 3);
  guardaImagem(janela, QStringLiteral("tabelas-irs-antigas-ficha.png"), engine());

  // A bad sheet: told with its row and column; the lines stay.
  ASSERT_TRUE(escreveCsv(escolha = dir.filePath(QStringLiteral("ma.csv")), "C;L;0;1;2;3;4;5\nx;800;0;0;-2;0;0;0\n"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Linha 2, coluna E"));
    frmTabIRS::ImportaFolha(*janela);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id}).toInt(), 3);

  // In use by an employee: refused. Unused: gone with its mapping and lines.
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS) VALUES ('1', 'Rui', ?)"), {id});
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, 999)"), {id});
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Existem registos associados"));
    EXPECT_FALSE(janela->EliminarFicha());
  }
  exec(QStringLiteral("DELETE FROM Funcionario"));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma"));
    EXPECT_TRUE(janela->EliminarFicha());
  }
  for (const char *t : {"TabelaIRS", "LinhasTabIRS", "Proc2018"})
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0) << t;
}

QV_INSTANTIATE_DB_TEST(JanelaTabelasIRSAntigasTest);

} // namespace
