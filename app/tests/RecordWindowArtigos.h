#pragma once
// What the record window's tests share: a small register (Artigos) over a
// database of the engine under test, its card of a code, a name and an
// "active" flag, a history row written in the save's transaction, a required
// name and an article with movements that cannot be deleted.
#include "app/tests/MainTestApoio.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <utility>

namespace artigosteste {

inline GridColumn coluna(const QString &chave, const QString &legenda, bool visivel = true) {
  GridColumn c;
  c.key = chave;
  c.dataField = chave;
  c.caption = legenda;
  c.visible = visivel;
  return c;
}

class RecordWindowTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    if (!conn)
      return;
    TableDef artigos;
    artigos.name = QStringLiteral("Artigos");
    artigos.identity(QStringLiteral("IdArt"))
        .col(QStringLiteral("CodArt"), ColumnType::Text, 10, QString(), true)
        .col(QStringLiteral("NomeArt"), ColumnType::Text, 60)
        .col(QStringLiteral("Activo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
        .col(QStringLiteral("Nota"), ColumnType::Text, 30)
        .col(QStringLiteral("Preco"), ColumnType::Money)
        .col(QStringLiteral("Dobro"), ColumnType::Money)
        .col(QStringLiteral("Tipo"), ColumnType::SmallInt)
        .index(QStringLiteral("IdxArtigosCod"), {QStringLiteral("CodArt")}, true);
    TableDef historico;
    historico.name = QStringLiteral("Historico");
    historico.identity(QStringLiteral("IdHist"))
        .col(QStringLiteral("IdArt"), ColumnType::Integer)
        .col(QStringLiteral("Nota"), ColumnType::Text, 60);
    TableDef movimentos;
    movimentos.name = QStringLiteral("Movimentos");
    movimentos.identity(QStringLiteral("IdMov")).col(QStringLiteral("CodArt"), ColumnType::Text, 10);
    for (const TableDef &t : {artigos, historico, movimentos, tabelaLayout()}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    }
    // The card's declarations are checked against the catalogue.
    SchemaCatalogue::of(DatabaseKind::Main).add(artigos);
    SchemaCatalogue::of(DatabaseKind::Main).add(movimentos);
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    sessao.CodUtilizador = QStringLiteral("TESTE");
    Sessao::definir(&sessao);
    RecordWindowTools::atual() = RecordWindowTools{}; // each case hands in the tools it drives
  }

  void TearDown() override {
    fecha();
    SchemaCatalogue::of(DatabaseKind::Main).remove(QStringLiteral("Artigos"));
    SchemaCatalogue::of(DatabaseKind::Main).remove(QStringLiteral("Movimentos"));
    RecordWindowTools::atual() = RecordWindowTools{};
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }

  void artigo(const QString &codigo, const QString &nome) {
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) VALUES (?, ?, 1)"), {codigo, nome}))
        << conn->lastError().toStdString();
  }
  QVariant nomeGravado(const QString &codigo) {
    return conn->scalar(QStringLiteral("SELECT NomeArt FROM Artigos WHERE CodArt = ?"), {codigo});
  }
  int conta(const QString &tabela) { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

  // The register: code, name and an "active" flag on the card; a history row
  // written in the save's transaction (which fails for the name "FALHA"); the
  // name is required; an article with movements cannot be deleted.
  RecordWindowConfig config() {
    RecordWindowConfig c;
    c.titulo = QStringLiteral("ARTIGOS");
    c.legenda = QStringLiteral("Artigos");
    c.tituloFicha = QStringLiteral("FICHA DE ARTIGOS");
    c.tituloLista = QStringLiteral("LISTA DE ARTIGOS");
    c.tabela = QStringLiteral("Artigos");
    c.colunaCodigo = QStringLiteral("CodArt");
    c.colunaNome = QStringLiteral("NomeArt");
    c.colunaId = QStringLiteral("IdArt");
    c.formVistas = 900;
    c.codigoLista.width = 1500;
    c.ficha.texto(QStringLiteral("NomeArt"), QStringLiteral("Nome"), acima(0)).naLista(QStringLiteral("Nome"), 1500);
    c.ficha.caixa(QStringLiteral("Activo"), QStringLiteral("Activo"), acima(1)).naLista(QStringLiteral("Activo"), 1500);
    c.regras = [](DbConnection &, RegistoDados &r, QString &erro) {
      if (r.texto(QStringLiteral("NomeArt")).trimmed().isEmpty()) {
        erro = QStringLiteral("O nome é obrigatório.");
        return false;
      }
      return true;
    };
    c.passosGravacao = {[](DbConnection &cn, RegistoDados &r, QString &erro) {
      const QString nome = r.texto(QStringLiteral("NomeArt"));
      // A failing statement: on PostgreSQL it aborts the transaction, which must still roll back whole.
      const QString tabela =
          nome == QLatin1String("FALHA") ? QStringLiteral("TabelaInexistente") : QStringLiteral("Historico");
      if (!cn.exec(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (IdArt, Nota) VALUES (?, ?)"),
                   {r.id, r.novo ? QStringLiteral("novo") : QStringLiteral("alterado")})) {
        erro = cn.lastError();
        return false;
      }
      return true;
    }};
    c.podeEliminar = [](DbConnection &cn, const QString &codigo, QString &motivo) {
      if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimentos WHERE CodArt = ?"), {codigo}).toInt() > 0) {
        motivo = QStringLiteral("O artigo tem movimentos e não pode ser eliminado.");
        return false;
      }
      return true;
    };
    return c;
  }

  RecordWindow *abre(const RecordWindowConfig &c) { return abreCom(c, {900, 600}); }

  QLineEdit *codigo() { return janela->Codigo(); }
  QLineEdit *nome() { return controlo<QLineEdit>("EcrTxt_0"); }
  using RegistoJanela::tecla;
  void tecla(Qt::Key k) {
    QWidget *f = QApplication::focusWidget();
    QTest::keyClick(f ? f : janela.data(), k);
    QApplication::processEvents();
  }
  // To the card face with the list's current row.
  void paraFicha() {
    if (!janela->FichaVisivel())
      tecla("FICHA")->trigger();
    ASSERT_TRUE(janela->FichaVisivel());
  }

  Sessao sessao;
};

} // namespace artigosteste
