// A register with a line grid driven as a clerk types, on both engines: Enter
// along the declared order, a refused value kept in its open editor, Insert
// and Delete, and the lines handed to the save inside its transaction,
// stamped from the window's context (its working date, not the clock).
#include "forms/GrelhaLinhas.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

TableDef tabelaRota() {
  TableDef t;
  t.name = QStringLiteral("RotaTeste");
  t.identity(QStringLiteral("IdRota"))
      .col(QStringLiteral("CodRota"), ColumnType::Text, 10)
      .col(QStringLiteral("DescRota"), ColumnType::Text, 50)
      .control();
  return t;
}

TableDef tabelaParagens() {
  TableDef t;
  t.name = QStringLiteral("ParagemRota");
  t.identity(QStringLiteral("IdParagem"))
      .col(QStringLiteral("IdRota"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("NLinha"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("CodParagem"), ColumnType::Text, 4)
      .money(QStringLiteral("KmParagem"))
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Date);
  return t;
}

const QString kParagens = QStringLiteral("Paragens");

// The stops of a route: a code of up to four letters, its distance (a
// number above zero, typed once there is a code); a blank line last.
GrelhaLinhas::Declaracao paragens() {
  GrelhaLinhas::Declaracao d;
  d.nome = kParagens;
  ColunaLinha codigo = ColunaLinha::De("CodParagem", "Paragem", 900).editada(GridEditKind::TextBox, "EditParagem");
  codigo.tamanho = 4;
  ColunaLinha km = ColunaLinha::De("KmParagem", "Km", 900)
                       .tipada(GridValueType::Money, "#,##0.00")
                       .editada(GridEditKind::TextBox, "EditKm");
  km.editavelQuando = [](const LinhaGrelha &l) { return !l.texto("CodParagem").isEmpty(); };
  const ColunaLinha id = ColunaLinha::De("IdParagem"), numero = ColunaLinha::De("NLinha"),
                    user = ColunaLinha::De("ControloUser", "Utilizador", 900),
                    data = ColunaLinha::De("ControloData").tipada(GridValueType::Date);
  d.colunas = {id, numero, codigo, km, user, data};
  d.chave = "CodParagem";
  d.numero = "NLinha";
  d.colunaUtilizador = "ControloUser";
  d.colunaData = "ControloData";
  d.linhaEmBranco = true;
  d.ordemEnter = {"CodParagem", "KmParagem"};
  d.aceita = [](GrelhaLinhas &, int, const QString &c, QVariant &valor, QString &erro) {
    if (c != QLatin1String("KmParagem"))
      return true;
    const std::optional<Money> m = Money::parse(valor.toString());
    if (!m || *m <= Money()) {
      erro = QStringLiteral("Distância inválida");
      return false;
    }
    valor = QVariant::fromValue(*m);
    return true;
  };
  return d;
}

// The save's step: the stops of the route replaced by the grid's, in the save's transaction.
bool gravaParagens(DbConnection &cn, RegistoDados &r, QString &erro) {
  const LinhasGrelha l = r.linhas.value(kParagens);
  for (const LinhaGrelha &p : l.Removidas())
    if (!cn.exec(QStringLiteral("DELETE FROM ParagemRota WHERE IdParagem = ?"), {p.inteiro("IdParagem")}))
      return erro = cn.lastError(), false;
  for (const LinhaGrelha &p : l.Linhas()) {
    if (p.texto("CodParagem").isEmpty() || !p.alterada)
      continue;
    const QVariantList v{p.inteiro("NLinha"), p.texto("CodParagem"), p.quantia("KmParagem").toVariant(),
                         p.texto("ControloUser"), p.dia("ControloData")};
    const bool ok = p.lida ? cn.exec(QStringLiteral("UPDATE ParagemRota SET NLinha = ?, CodParagem = ?, KmParagem = ?, "
                                                    "ControloUser = ?, ControloData = ? WHERE IdParagem = ?"),
                                     v + QVariantList{p.inteiro("IdParagem")})
                           : cn.exec(QStringLiteral("INSERT INTO ParagemRota (NLinha, CodParagem, KmParagem, "
                                                    "ControloUser, ControloData, IdRota) VALUES (?, ?, ?, ?, ?, ?)"),
                                     v + QVariantList{r.id});
    if (!ok)
      return erro = cn.lastError(), false;
  }
  return true;
}

class GrelhaLinhasTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    ano.add(tabelaRota());
    ano.add(tabelaParagens());
    for (const TableDef &t : {tabelaRota(), tabelaParagens(), tabelaLayout()}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    }
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
  }
  void TearDown() override {
    fecha();
    SchemaCatalogue::of(DatabaseKind::CompanyYear).remove(QStringLiteral("RotaTeste"));
    SchemaCatalogue::of(DatabaseKind::CompanyYear).remove(QStringLiteral("ParagemRota"));
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }

  RecordWindowConfig rotas(const GrelhaLinhas::Declaracao &linhasRota = paragens()) {
    DefinicaoTabelaReferencia d;
    d.tabela = "RotaTeste";
    d.colunaId = "IdRota";
    d.colunaCodigo = "CodRota";
    d.colunaNome = "DescRota";
    d.titulo = "Rotas";
    d.tituloLista = "Lista das Rotas";
    d.formVistas = 9103;
    d.ligacao = testdb::connectionString(engine(), dbName);
    d.linhas.nome = "GridParagens";
    d.linhas.sql = "SELECT IdParagem, NLinha, CodParagem, KmParagem, ControloUser, ControloData FROM ParagemRota";
    d.linhas.condicao = "IdRota = ?";
    d.linhas.ordem = "NLinha";
    d.linhas.soEmConsulta = false;
    RecordWindowConfig c = TabelaReferencia::Configuracao(d);
    linhas = GrelhaLinhas::NaFicha(c, 0, linhasRota);
    c.passosGravacao << RecordStoreConfig::Regra(gravaParagens);
    // A later step of the same save, refused on demand.
    c.passosGravacao << RecordStoreConfig::Regra([this](DbConnection &, RegistoDados &, QString &erro) {
      if (recusa)
        erro = QStringLiteral("Recusado pelo teste");
      return !recusa;
    });
    return c;
  }

  LayoutGrid *grelha() { return (*linhas)->Grelha(); }
  QWidget *editorAberto() {
    QWidget *f = QApplication::focusWidget();
    QTreeView *v = grelha()->tableView();
    return f && f != v && v->isAncestorOf(f) ? f : nullptr;
  }
  static void assenta() {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
  // Goes to the cell (unless an editor is open on it) and opens it with F2.
  QLineEdit *abre(int linha, const char *coluna) {
    QTreeView *v = grelha()->tableView();
    const QModelIndex alvo = v->model()->index(linha, grelha()->columnIndex(QString::fromLatin1(coluna)));
    if (QWidget *e = editorAberto(); e && v->currentIndex() == alvo)
      return qobject_cast<QLineEdit *>(e);
    if (QWidget *e = editorAberto()) {
      QTest::keyClick(e, Qt::Key_Escape);
      assenta();
    }
    v->setFocus();
    v->setCurrentIndex(alvo);
    QApplication::processEvents();
    QTest::keyClick(v, Qt::Key_F2);
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
  }
  // Types into the open editor of that cell and presses Enter.
  void escreve(int linha, const char *coluna, const QString &texto) {
    QLineEdit *e = abre(linha, coluna);
    ASSERT_NE(e, nullptr) << coluna << " of line " << linha;
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    assenta();
  }
  void tecla(int linha, Qt::Key k) {
    QTreeView *v = grelha()->tableView();
    if (QWidget *e = editorAberto()) {
      QTest::keyClick(e, Qt::Key_Escape);
      assenta();
    }
    v->setFocus();
    grelha()->setCurrentRow(linha);
    QTest::keyClick(v, k);
    assenta();
  }
  std::vector<std::string> naGrelha() {
    std::vector<std::string> r;
    for (int i = 0; i < grelha()->rowCount(); ++i)
      r.push_back((grelha()->text(i, "CodParagem") + QLatin1Char(' ') + grelha()->text(i, "KmParagem"))
                      .trimmed()
                      .toStdString());
    return r;
  }
  std::vector<std::string> guardadas() {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT NLinha, CodParagem, KmParagem, ControloUser, ControloData FROM "
                                              "ParagemRota ORDER BY NLinha")));
    std::vector<std::string> r;
    while (q.next())
      r.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2)).toString(1),
                           q.value(3).toString(), q.value(4).toDate().toString(Qt::ISODate))
                      .toStdString());
    return r;
  }

  Sessao sessao;
  GrelhaLinhas::NaJanela linhas;
  bool recusa = false;
};

TEST_P(GrelhaLinhasTest, LinesTypedAlongTheEnterOrderAreSavedWithTheCardStampedByItsContext) {
  ScriptedDialogs dialogos;
  abreCom(rotas(), {1000, 700});
  ASSERT_TRUE(*linhas);
  novaFicha(QStringLiteral("R1"));
  escreveCaixa(txt(0), QStringLiteral("Linha norte"));
  EXPECT_EQ(naGrelha(), std::vector<std::string>{""});

  // The distance cannot be typed before the code; the code is cut at its width.
  EXPECT_EQ(abre(0, "KmParagem"), nullptr);
  escreve(0, "CodParagem", QStringLiteral("PORTO"));
  // Enter led to the distance: a refused one keeps its editor open on what was typed.
  dialogos.acknowledge(QStringLiteral("Distância inválida"));
  auto *km = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(km, nullptr);
  EXPECT_EQ(km->objectName(), QStringLiteral("EditKm"));
  QTest::keyClicks(km, QStringLiteral("-3"));
  QTest::keyClick(km, Qt::Key_Return);
  assenta();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(QApplication::focusWidget(), km) << "the editor stays open";
  EXPECT_EQ(km->text(), QStringLiteral("-3"));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"PORT", ""}));
  km->selectAll();
  QTest::keyClicks(km, QStringLiteral("12,5"));
  QTest::keyClick(km, Qt::Key_Return);
  assenta();
  // ... and on to the next line's code.
  auto *proximo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(proximo, nullptr);
  EXPECT_EQ(proximo->objectName(), QStringLiteral("EditParagem"));
  EXPECT_EQ(grelha()->currentRow(), 1);
  escreve(1, "CodParagem", QStringLiteral("BRAG"));
  escreve(1, "KmParagem", QStringLiteral("40"));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"PORT 12,50", "BRAG 40,00", ""}));
  EXPECT_EQ((*linhas)->EstiloLinha(0), QStringLiteral("INSERTLIN"));
  EXPECT_EQ((*linhas)->EstiloLinha(2), QStringLiteral("Default"));

  // Insert puts a blank line before the current one, the lines numbered again.
  tecla(1, Qt::Key_Insert);
  escreve(1, "CodParagem", QStringLiteral("AVE"));
  escreve(1, "KmParagem", QStringLiteral("20"));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"PORT 12,50", "AVE 20,00", "BRAG 40,00", ""}));

  // Saved with the card, in its transaction, stamped with the working date.
  grava();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(guardadas(), (std::vector<std::string>{"1 PORT 12.5 ANA 2026-03-15", "2 AVE 20.0 ANA 2026-03-15",
                                                   "3 BRAG 40.0 ANA 2026-03-15"}));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"PORT 12,50", "AVE 20,00", "BRAG 40,00", ""}));
  EXPECT_EQ((*linhas)->EstiloLinha(0), QStringLiteral("Default")) << "read back: nothing changed";
}

TEST_P(GrelhaLinhasTest, ARemovedOrChangedLineIsWrittenOnlyByASaveThatSucceedsWhole) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO RotaTeste (CodRota, DescRota) VALUES ('R1', 'Norte')")));
  for (const char *p : {"1|PORT|10", "2|BRAG|50"}) {
    const QStringList v = QString::fromLatin1(p).split(QLatin1Char('|'));
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO ParagemRota (IdRota, NLinha, CodParagem, KmParagem, ControloUser) "
                                  "VALUES ((SELECT IdRota FROM RotaTeste), ?, ?, ?, 'RUI')"),
                   {v[0].toInt(), v[1], v[2]}));
  }
  abreCom(rotas(), {1000, 700});
  mostra(QStringLiteral("R1"));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"PORT 10,00", "BRAG 50,00", ""}));

  // Delete on the blank line last does nothing; on a stored line removes it from the grid only.
  tecla(2, Qt::Key_Delete);
  EXPECT_EQ(grelha()->rowCount(), 3);
  EXPECT_EQ(janela->Modo(), 3) << "nothing changed";
  tecla(0, Qt::Key_Delete);
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"BRAG 50,00", ""}));
  EXPECT_EQ(janela->Modo(), 1);
  escreve(0, "KmParagem", QStringLiteral("55"));
  EXPECT_EQ((*linhas)->EstiloLinha(0), QStringLiteral("UPDATELIN"));
  EXPECT_EQ(guardadas().size(), 2u) << "written only by Gravar";

  // A later step refuses the save: neither line is touched.
  recusa = true;
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR"));
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_EQ(guardadas(), (std::vector<std::string>{"1 PORT 10.0 RUI ", "2 BRAG 50.0 RUI "}));

  // Saved whole: the removed line gone, the changed one renumbered and stamped.
  recusa = false;
  grava();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(guardadas(), std::vector<std::string>{"1 BRAG 55.0 ANA 2026-03-15"});
}

// Deleted while shown, with a cell open (never closed: the main window's end),
// the window takes down its widgets after its own members: the open editor
// hands its text to no rule of a window that is gone.
TEST_P(GrelhaLinhasTest, AWindowDeletedWithACellOpenHandsItToNoRule) {
  bool aDestruir = false;
  int depois = 0;
  GrelhaLinhas::Declaracao d = paragens();
  d.aceita = [&, regra = d.aceita](GrelhaLinhas &g, int linha, const QString &c, QVariant &v, QString &erro) {
    depois += aDestruir;
    return regra(g, linha, c, v, erro);
  };
  abreCom(rotas(d), {1000, 700});
  novaFicha(QStringLiteral("R1"));
  QLineEdit *e = abre(0, "CodParagem");
  ASSERT_NE(e, nullptr);
  QTest::keyClicks(e, QStringLiteral("PORT"));
  aDestruir = true;
  fecha();
  EXPECT_TRUE(janela.isNull());
  EXPECT_EQ(depois, 0);
}

// GRAVAR from the toolbar takes the focus from nothing: the value still open
// in a line's editor is saved with the card, as leaving the cell would take
// it; one the rules refuse is told and not taken.
TEST_P(GrelhaLinhasTest, TheSaveTakesTheValueLeftOpenInALinesEditor) {
  ScriptedDialogs dialogos;
  abreCom(rotas(), {1000, 700});
  novaFicha(QStringLiteral("R1"));
  escreveCaixa(txt(0), QStringLiteral("Linha norte"));
  escreve(0, "CodParagem", QStringLiteral("PORT"));
  const auto gravaComEditor = [&](const char *km) {
    QLineEdit *e = abre(0, "KmParagem");
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(km));
    janela->Tecla(QStringLiteral("GRAVAR"))->trigger();
    assenta();
    EXPECT_EQ(editorAberto(), nullptr) << km;
  };
  dialogos.acknowledge(QStringLiteral("Distância inválida"));
  gravaComEditor("-1");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(guardadas(), std::vector<std::string>{"1 PORT 0.0 ANA 2026-03-15"});
  escreveCaixa(txt(0), QStringLiteral("Linha norte e sul"));
  gravaComEditor("7");
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(guardadas(), std::vector<std::string>{"1 PORT 7.0 ANA 2026-03-15"});
}

QV_INSTANTIATE_DB_TEST(GrelhaLinhasTest);

} // namespace
