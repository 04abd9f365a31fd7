// A reference table of twenty fields declared as a new one is meant to be:
// the company's vehicles, with texts, whole numbers, a rate, an amount, dates,
// a flag, a fixed list and a look-up of the section, on two tabs, and their
// refuelling lines on a third; no hook. Driven on both engines: a vehicle
// created, saved, read back field by field, listed with its section's
// designation and its fuel's name, and deleted.
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "platform/testsupport/AspectoJanela.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/cls2004UserGab.h"
#include "tables/TablesSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

// --- The register: all of its configuration ---------------------------------------

RecordWindowConfig viaturas(const QString &ligacao) {
  DefinicaoTabelaReferencia d;
  d.tabela = "Viatura";
  d.colunaId = "IdViatura";
  d.colunaCodigo = "CodViatura";
  d.colunaNome = "DescViatura";
  d.titulo = "Viaturas";
  d.tituloLista = "Lista das Viaturas";
  d.formVistas = 9101;
  d.ligacao = ligacao;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral(), seguro = "&Seguro e Inspecção";
  f.pastas << seguro << "Abastecimentos";
  f.texto("MatriculaViat", "Matrícula :", em(geral, 0)).naLista("Matrícula", 1000);
  f.texto("MarcaViat", "Marca :", em(geral, 0, 1));
  f.texto("ModeloViat", "Modelo :", em(geral, 1));
  f.texto("CorViat", "Cor :", em(geral, 1, 1));
  f.pesquisa("IdSeccao", "Secção :", {"Seccao", "IdSeccao", "CodSeccao", "DescSeccao"}, em(geral, 2))
      .naLista("Secção", 2000);
  f.lista("CombustivelViat", "Combustível :", {"Gasolina", "Gasóleo", "GPL", "Eléctrico", "Híbrido"}, em(geral, 2, 1))
      .naLista("Combustível", 1100);
  f.inteiro("LugaresViat", "Lugares :", em(geral, 3));
  f.inteiro("CilindradaViat", "Cilindrada :", em(geral, 3, 1));
  f.inteiro("QuilometrosViat", "Quilómetros :", em(geral, 4));
  f.valor("ConsumoViat", "Consumo (l/100 km) :", 1, em(geral, 4, 1));
  f.valor("ValorAquisViat", "Valor de Aquisição :", 2, em(geral, 5)).naLista("Valor", 1300);
  f.data("DataAquisViat", "Data de Aquisição :", em(geral, 5, 1));
  f.caixa("ActivaViat", "Em serviço", em(geral, 6)).naLista("Activa", 700);
  f.texto("SeguradoraViat", "Seguradora :", em(seguro, 0, 0, 3));
  f.texto("ApoliceViat", "Apólice :", em(seguro, 1));
  f.data("ValidadeSeguroViat", "Validade :", em(seguro, 1, 1));
  f.data("InspeccaoViat", "Próxima Inspecção :", em(seguro, 2));
  f.inteiro("RevisaoViat", "Revisão aos (km) :", em(seguro, 2, 1));
  f.texto("CondutorViat", "Condutor :", em(seguro, 3, 0, 3));
  f.texto("ObsViat", "Observações :", em(seguro, 4, 0, 3));
  DetalheFicha a;
  a.pasta = "Abastecimentos";
  a.nome = "GridAbast";
  a.formVistas = 9102;
  a.sql = "SELECT DataAbast, LitrosAbast, ValorAbast FROM AbastViatura";
  a.condicao = "IdViatura = ?";
  a.colunas = {colunaGrelha("DataAbast", "Data", 1100), colunaGrelha("LitrosAbast", "Litros", 900),
               colunaGrelha("ValorAbast", "Valor", 1100)};
  a.ordem = "DataAbast";
  c.detalhes << a;
  return c;
}

// --- Its tables, as the tables module would declare them ---------------------------

TableDef tabelaViatura() {
  TableDef t;
  t.name = QStringLiteral("Viatura");
  t.identity(QStringLiteral("IdViatura"))
      .col(QStringLiteral("CodViatura"), ColumnType::Text, 10)
      .col(QStringLiteral("DescViatura"), ColumnType::Text, 50)
      .col(QStringLiteral("MatriculaViat"), ColumnType::Text, 8)
      .col(QStringLiteral("MarcaViat"), ColumnType::Text, 30)
      .col(QStringLiteral("ModeloViat"), ColumnType::Text, 30)
      .col(QStringLiteral("CorViat"), ColumnType::Text, 20)
      .col(QStringLiteral("IdSeccao"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("CombustivelViat"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  for (const char *n : {"LugaresViat", "CilindradaViat", "QuilometrosViat", "RevisaoViat"})
    t.col(QString::fromLatin1(n), ColumnType::Integer, 0, QStringLiteral("0"));
  t.money(QStringLiteral("ConsumoViat")).money(QStringLiteral("ValorAquisViat"));
  for (const char *n : {"DataAquisViat", "ValidadeSeguroViat", "InspeccaoViat"})
    t.col(QString::fromLatin1(n), ColumnType::Date);
  t.col(QStringLiteral("ActivaViat"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("SeguradoraViat"), ColumnType::Text, 50)
      .col(QStringLiteral("ApoliceViat"), ColumnType::Text, 20)
      .col(QStringLiteral("CondutorViat"), ColumnType::Text, 100)
      .col(QStringLiteral("ObsViat"), ColumnType::Text, 250)
      .control()
      .index(QStringLiteral("IX_Viatura_Cod"), {QStringLiteral("CodViatura")}, true);
  return t;
}

TableDef tabelaAbastecimentos() {
  TableDef t;
  t.name = QStringLiteral("AbastViatura");
  t.identity(QStringLiteral("IdAbast"))
      .col(QStringLiteral("IdViatura"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataAbast"), ColumnType::Date)
      .money(QStringLiteral("LitrosAbast"))
      .money(QStringLiteral("ValorAbast"));
  return t;
}

class FichaVinteCamposTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    TablesSchema::registerSchema();
    SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    ano.add(tabelaViatura());
    ano.add(tabelaAbastecimentos());
    for (const TableDef &t :
         {*ano.table(QStringLiteral("Seccao")), tabelaViatura(), tabelaAbastecimentos(), tabelaLayout()}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    }
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
    for (const char *s : {"ADM|Administração", "FAB|Produção"}) {
      const QStringList p = QString::fromUtf8(s).split(QLatin1Char('|'));
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"), {p[0], p[1]}));
    }
  }
  void TearDown() override {
    fecha();
    SchemaCatalogue::of(DatabaseKind::CompanyYear).remove(QStringLiteral("Viatura"));
    SchemaCatalogue::of(DatabaseKind::CompanyYear).remove(QStringLiteral("AbastViatura"));
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }

  // A value of each kind, different for each field (n, its position on the card).
  static QVariant valorDe(const CampoFicha &c, int n) {
    switch (c.tipo) {
    case CampoFicha::Tipo::Texto:
      return c.coluna == QLatin1String("MatriculaViat") ? QStringLiteral("AA-12-BC")
                                                        : QStringLiteral("Texto %1 d'ali").arg(n);
    case CampoFicha::Tipo::Inteiro:
      return 1000 + n;
    case CampoFicha::Tipo::Valor:
      return c.casas == 2 ? 23456.78 : 6.4;
    case CampoFicha::Tipo::Data:
      return QDate(2025, 1 + n % 12, 1 + n);
    case CampoFicha::Tipo::Caixa:
      return true;
    case CampoFicha::Tipo::Lista:
      return 1; // "Gasóleo"
    default:
      return QVariant();
    }
  }
  // Puts the value on the field's control; a look-up takes the production section.
  void poe(QWidget *w, const CampoFicha &c, const QVariant &v) {
    if (auto *e = qobject_cast<QLineEdit *>(w))
      escreve(e, v.toString());
    else if (auto *e = qobject_cast<QSpinBox *>(w))
      e->setValue(v.toInt());
    else if (auto *e = qobject_cast<QDoubleSpinBox *>(w))
      e->setValue(v.toDouble());
    else if (auto *e = qobject_cast<QDateEdit *>(w))
      e->setDate(v.toDate());
    else if (auto *e = qobject_cast<QCheckBox *>(w))
      e->setChecked(v.toBool());
    else if (auto *e = qobject_cast<QComboBox *>(w))
      e->setCurrentIndex(c.tipo == CampoFicha::Tipo::Pesquisa ? e->findText(QStringLiteral("FAB - Produção"))
                                                              : v.toInt());
  }
  int indice(const char *coluna) const {
    for (const CampoFicha &f : janela->Config().ficha.campos)
      if (f.coluna == QLatin1String(coluna))
        return f.indice;
    return -1;
  }
  // What the control shows, in the value's own type.
  static QVariant mostrado(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w))
      return e->text();
    if (auto *e = qobject_cast<QSpinBox *>(w))
      return e->value();
    if (auto *e = qobject_cast<QDoubleSpinBox *>(w))
      return e->value();
    if (auto *e = qobject_cast<QDateEdit *>(w))
      return e->date();
    if (auto *e = qobject_cast<QCheckBox *>(w))
      return e->isChecked();
    if (auto *e = qobject_cast<QComboBox *>(w))
      return e->currentText();
    return QVariant();
  }

  Sessao sessao;
};

TEST_P(FichaVinteCamposTest, AVehicleIsCreatedReadBackFieldByFieldListedAndDeleted) {
  ScriptedDialogs dialogos;
  RecordWindowConfig config = viaturas(testdb::connectionString(engine(), dbName));
  abreCom(config, {1100, 760});
  ASSERT_NE(janela->Ligacao(), nullptr);
  const RecordWindowConfig &c = janela->Config();
  // Twenty fields of the vehicle's own besides its code and designation.
  int proprios = 0;
  for (const CampoFicha &f : c.ficha.campos)
    proprios += f.gravado() && f.coluna != c.colunaNome;
  EXPECT_EQ(proprios, 20);
  EXPECT_EQ(controlo<QTabWidget>(QStringLiteral("EcrTab"))->count(), 3);

  // Created: the code, the designation, and every field of the card.
  novaFicha(QStringLiteral("V01"));
  escreve(txt(0), QStringLiteral("Carrinha de entregas"));
  QHash<int, QVariant> esperado;
  for (const CampoFicha &f : c.ficha.campos) {
    if (!f.gravado() || f.coluna == c.colunaNome)
      continue;
    QWidget *w = janela->ControloFicha(f.indice);
    ASSERT_NE(w, nullptr) << f.coluna.toStdString();
    poe(w, f, valorDe(f, f.indice));
    esperado.insert(f.indice, mostrado(w));
  }
  ASSERT_EQ(esperado.size(), 20);
  grava();
  ASSERT_EQ(janela->Modo(), 3);
  ASSERT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Viatura")).toInt(), 1);

  // Read back: from the list to another card and back, each field as it was typed.
  tecla("LISTAR")->trigger();
  novaFicha(QStringLiteral("V02"));
  for (const CampoFicha &f : c.ficha.campos) {
    if (esperado.contains(f.indice)) {
      EXPECT_NE(mostrado(janela->ControloFicha(f.indice)), esperado.value(f.indice))
          << f.coluna.toStdString() << ": a new card is empty";
    }
  }
  tecla("ANULAR")->trigger();
  mostra(QStringLiteral("V01"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Carrinha de entregas"));
  for (const CampoFicha &f : c.ficha.campos) {
    if (esperado.contains(f.indice)) {
      EXPECT_EQ(mostrado(janela->ControloFicha(f.indice)), esperado.value(f.indice)) << f.coluna.toStdString();
    }
  }
  // As stored: the amount exact, the date as a date, the look-up's key, the list's position.
  QSqlQuery q = conn->query(QStringLiteral("SELECT ValorAquisViat, DataAquisViat, IdSeccao, CombustivelViat, ObsViat, "
                                           "ControloUser FROM Viatura WHERE CodViatura = 'V01'"));
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(Money::fromVariant(q.value(0)) == Money::fromVariant(QStringLiteral("23456.78")))
      << q.value(0).toString().toStdString();
  EXPECT_EQ(q.value(1).toDate(), esperado.value(indice("DataAquisViat")).toDate());
  EXPECT_EQ(q.value(2).toInt(),
            conn->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'FAB'")).toInt());
  EXPECT_EQ(q.value(3).toInt(), 1);
  EXPECT_TRUE(q.value(4).toString().endsWith(QStringLiteral("d´ali")));
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("ANA"));
  q.finish();

  // Its refuelling lines on their tab.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AbastViatura (IdViatura, DataAbast, LitrosAbast, ValorAbast) "
                                        "VALUES (?, '2026-03-02', 52.3, 86.81)"),
                         {janela->IdRegisto()}));
  janela->RelerRegistoActual();
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridAbast"))->rowCount(), 1);

  // Listed: the section's designation through the join, the fuel by its name.
  tecla("LISTAR")->trigger();
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->text(0, QStringLiteral("IdSeccao")), QStringLiteral("Produção"));
  EXPECT_EQ(g->text(0, QStringLiteral("CombustivelViat")), QStringLiteral("Gasóleo"));
  EXPECT_EQ(g->text(0, QStringLiteral("MatriculaViat")), QStringLiteral("AA-12-BC"));
  EXPECT_EQ(g->column(QStringLiteral("IdSeccao")).caption, QStringLiteral("Secção"));

  // A date left empty on a new card is stored as none, not as the box's first date.
  tecla("NOVO")->trigger();
  escreve(janela->Codigo(), QStringLiteral("V03"));
  saiCaixa();
  escreve(txt(0), QStringLiteral("Reboque"));
  grava();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT DataAquisViat FROM Viatura WHERE CodViatura = 'V03'")).isNull());
  EXPECT_TRUE(controlo<QDateEdit>(QStringLiteral("EcrData_0"))->text().trimmed().isEmpty())
      << "shown empty when read back";
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Viatura WHERE CodViatura = 'V03'")));
  tecla("LISTAR")->trigger();
  janela->CarregaLista(false);

  // Deleted after the question.
  dialogos.answer(true, QStringLiteral("Confirma"));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Viatura")).toInt(), 0);
  EXPECT_EQ(g->rowCount(), 0);
}

// A handle reaches its control as the kind it names (a date box is the
// program's own kind of QDateEdit); a handle of another kind stops the program
// naming the control rather than handing a wrong pointer on.
TEST_P(FichaVinteCamposTest, AHandleOfAnotherKindThanItsControlStopsTheProgram) {
  abreCom(viaturas(testdb::connectionString(engine(), dbName)), {1100, 760});
  const int marca = indice("MarcaViat"), data = indice("DataAquisViat");
  EXPECT_EQ(Controlo<QLineEdit>{marca}.em(*janela), janela->ControloFicha(marca));
  EXPECT_EQ(Controlo<QDateEdit>{data}.em(*janela), janela->ControloFicha(data));
  EXPECT_EQ(Controlo<QLineEdit>{}.em(*janela), nullptr) << "no such control";
  const std::string nome = janela->ControloFicha(marca)->objectName().toStdString();
  EXPECT_DEATH(Controlo<QSpinBox>{marca}.em(*janela), nome + ".*QLineEdit.*QSpinBox");
  EXPECT_DEATH(Controlo<QComboBox>{data}.em(*janela), "CaixaData.*QComboBox");
}

// A box shortened while it cannot be typed into (a designation the card has
// not the room for, kept disabled here while the card is edited): the value
// reads within the box with "…" and whole in its tip, the card holds it whole,
// showing it marks nothing changed, a save of another field writes it whole,
// and with room enough it shows whole with no tip.
TEST_P(FichaVinteCamposTest, AShortenedBoxShowsWithinItsRoomHoldsItsWholeValueAndSavesIt) {
  ScriptedDialogs dialogos;
  const QString inteira = QStringLiteral("Carrinha frigorífica de entregas da loja do Porto");
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Viatura (CodViatura, DescViatura) VALUES ('V01', ?)"), {inteira}));
  RecordWindowConfig config = viaturas(testdb::connectionString(engine(), dbName));
  CampoFicha &designacao = config.ficha.campos[0];
  designacao.encurta = true;
  designacao.activoSe = [](const RecordWindow &) { return false; };
  abreCom(config, {1100, 760});
  QLineEdit *caixa = txt(0);
  caixa->setFixedWidth(140);
  mostra(QStringLiteral("V01"));
  EXPECT_EQ(janela->Modo(), 3) << "showing it shortened changed nothing";
  EXPECT_TRUE(caixa->displayText().endsWith(QStringLiteral("…"))) << caixa->displayText().toStdString();
  EXPECT_TRUE(inteira.startsWith(caixa->displayText().chopped(1)));
  EXPECT_EQ(caixa->toolTip(), inteira);
  EXPECT_EQ(janela->ValorCampo(0).toString(), inteira);
  for (const QString &f : aspecto::Verificacao(janela, QStringLiteral("viaturas")).faltas())
    EXPECT_FALSE(f.contains(QStringLiteral("EcrTxt_0"))) << f.toStdString();

  escreve(janela->ControloFicha(indice("MarcaViat")), QStringLiteral("Renault"));
  ASSERT_NE(janela->Modo(), 3);
  grava();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescViatura FROM Viatura WHERE CodViatura = 'V01'")).toString(),
            inteira);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT MarcaViat FROM Viatura WHERE CodViatura = 'V01'")).toString(),
            QStringLiteral("Renault"));

  caixa->setFixedWidth(caixa->fontMetrics().horizontalAdvance(inteira) + 40);
  QApplication::processEvents();
  EXPECT_EQ(caixa->displayText(), inteira);
  EXPECT_TRUE(caixa->toolTip().isEmpty());
}

QV_INSTANTIATE_DB_TEST(FichaVinteCamposTest);

// Fields taken from the row the section look-up holds: the colour box from
// its description on a record shown and on leaving the look-up even unchanged
// (not for its own list, nor for another window), "N/D" without a row, the
// failure to read them told once; the model box from its code as the user
// chooses and on leaving, left as it is without a row. Trimmed, marking nothing.
TEST_P(FichaVinteCamposTest, AFieldTakesItsLookUpsColumnWhenAndAsItIsDeclared) {
  ScriptedDialogs dialogos;
  RecordWindowConfig config = viaturas(testdb::connectionString(engine(), dbName));
  FichaDeclarada &f = config.ficha;
  const auto campo = [&f](const char *coluna) {
    return int(std::find_if(f.campos.cbegin(), f.campos.cend(),
                            [coluna](const CampoFicha &c) { return c.coluna == QLatin1String(coluna); }) -
               f.campos.cbegin());
  };
  const Controlo<QComboBox> seccao{campo("IdSeccao")};
  const Controlo<QLineEdit> cor =
      Declaracao<QLineEdit>(f, campo("CorViat"))
          .calculadoDe(seccao, "DescSeccao",
                       {CalculoPesquisa::AoMostrar | CalculoPesquisa::AoSair, "N/D", "FALHA AO LER A SECÇÃO"});
  const Controlo<QLineEdit> modelo =
      Declaracao<QLineEdit>(f, campo("ModeloViat"))
          .calculadoDe(seccao, "CodSeccao",
                       {CalculoPesquisa::AoMudar | CalculoPesquisa::AoSair, {}, "FALHA AO LER A SECÇÃO"});
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('OFI', '  Oficina ')")));
  for (const char *v : {"V1|(SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'OFI')", "V0|0", "V9|999", "VN|NULL"}) {
    const QStringList p = QString::fromLatin1(v).split(QLatin1Char('|'));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Viatura (CodViatura, DescViatura, CorViat, ModeloViat, "
                                          "IdSeccao) VALUES ('%1', '%1', 'Azul', 'Clio', %2)")
                               .arg(p[0], p[1])));
  }
  abreCom(config, {1100, 760});
  for (const auto &[codigo, esperado] :
       {std::pair{"V1", "Oficina"}, std::pair{"V0", "N/D"}, std::pair{"V9", "N/D"}, std::pair{"VN", "N/D"}}) {
    SCOPED_TRACE(codigo);
    mostra(QString::fromLatin1(codigo));
    EXPECT_EQ(cor.em(*janela)->text(), QString::fromUtf8(esperado));
    EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("Clio")) << "changed only by the user's choice";
    EXPECT_EQ(janela->Modo(), 3) << "showing it changed nothing";
  }

  // Left unchanged without a row: "N/D" where declared, else as it was.
  QComboBox *combo = seccao.em(*janela);
  combo->setFocus();
  sai();
  EXPECT_EQ(cor.em(*janela)->text(), QStringLiteral("N/D"));
  EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("Clio"));
  // Left unchanged: the row read again, the card not marked changed.
  mostra(QStringLiteral("V1"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Seccao SET DescSeccao = 'Garagem ' WHERE CodSeccao = 'OFI'")));
  combo->setFocus();
  combo->showPopup();
  QApplication::processEvents();
  combo->hidePopup();
  QApplication::processEvents();
  QFocusEvent outraJanela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(combo, &outraJanela);
  EXPECT_EQ(cor.em(*janela)->text(), QStringLiteral("Oficina")) << "neither its list nor another window";
  EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("Clio"));
  combo->setFocus();
  sai();
  EXPECT_EQ(cor.em(*janela)->text(), QStringLiteral("Garagem"));
  EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("OFI"));
  EXPECT_EQ(janela->Modo(), 3);

  // Chosen: the code at once, the description once left.
  combo->setFocus();
  combo->setCurrentIndex(combo->findText(QStringLiteral("FAB - Produção")));
  EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("FAB"));
  EXPECT_EQ(cor.em(*janela)->text(), QStringLiteral("Garagem"));
  combo->setCurrentIndex(combo->findText(QStringLiteral("ADM - Administração")));
  sai();
  EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("ADM"));
  EXPECT_EQ(cor.em(*janela)->text(), QStringLiteral("Administração"));

  // The sections unreadable: told once for both boxes, left as they were.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Seccao")));
  dialogos.answerError(false, QStringLiteral("FALHA AO LER A SECÇÃO"));
  combo->setFocus();
  sai();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(cor.em(*janela)->text(), QStringLiteral("Administração"));
  EXPECT_EQ(modelo.em(*janela)->text(), QStringLiteral("ADM"));
}

// A reference table names only what its table's name and its own words do
// not give: the key, code and designation columns ("Id", "Cod", "Desc" and
// the table), the list's title ("Lista de " and the title) and the code's and
// designation's descriptions (before doRegisto); whatever it names stands.
TEST(DefinicaoTabelaReferencia, WhatItLeavesEmptyComesFromTheTableNameAndItsOwnWords) {
  const DefinicaoTabelaReferencia minima{.tabela = "Viatura", .titulo = "Viaturas", .doRegisto = "da Viatura"};
  const RecordWindowConfig c = TabelaReferencia::Configuracao(minima);
  EXPECT_EQ(c.colunaId, QStringLiteral("IdViatura"));
  EXPECT_EQ(c.colunaCodigo, QStringLiteral("CodViatura"));
  EXPECT_EQ(c.colunaNome, QStringLiteral("DescViatura"));
  EXPECT_EQ(c.ficha.campos[0].coluna, QStringLiteral("DescViatura"));
  EXPECT_EQ(c.tituloLista, QStringLiteral("Lista de Viaturas"));
  EXPECT_EQ(c.codigoLista.description, QStringLiteral("Código da Viatura"));
  EXPECT_EQ(c.ficha.campos[0].colunaLista->description, QStringLiteral("Designação da Viatura"));

  DefinicaoTabelaReferencia propria = minima;
  propria.colunaId = "NumViatura";
  propria.colunaCodigo = "MatriculaViat";
  propria.colunaNome = "ModeloViat";
  propria.tituloLista = "Lista das Viaturas";
  propria.descricaoCodigo = "Matrícula";
  propria.descricaoNome = "Modelo";
  const RecordWindowConfig p = TabelaReferencia::Configuracao(propria);
  EXPECT_EQ(p.colunaId, QStringLiteral("NumViatura"));
  EXPECT_EQ(p.colunaCodigo, QStringLiteral("MatriculaViat"));
  EXPECT_EQ(p.colunaNome, QStringLiteral("ModeloViat"));
  EXPECT_EQ(p.tituloLista, QStringLiteral("Lista das Viaturas"));
  EXPECT_EQ(p.codigoLista.description, QStringLiteral("Matrícula"));
  EXPECT_EQ(p.ficha.campos[0].colunaLista->description, QStringLiteral("Modelo"));

  // Without its own words the descriptions stay empty, as before.
  const RecordWindowConfig s = TabelaReferencia::Configuracao(DefinicaoTabelaReferencia{.tabela = "Viatura"});
  EXPECT_TRUE(s.codigoLista.description.isEmpty());
  EXPECT_TRUE(s.ficha.campos[0].colunaLista->description.isEmpty());
}

// A frame declared with its rows of text boxes: each row on the frame's next
// row, each box on its row's next pair, spanning what it states. The list
// columns given as a table: each describes itself by its caption and groups
// under it unless it says otherwise, and sets the empty cell's text it gives
// (a box may carry its own list column in the rows, with the same defaults);
// a box without one is not in the list, and a column of no field fails the
// declaration's check. The frame's place maker puts the fields declared one by
// one after it in the same frame.
TEST(FichaDeclarada, AFramesRowsPlaceEachBoxByItsOrderAndItsListColumnTakesItsCaption) {
  FichaDeclarada f;
  f.pastas << "Geral";
  const LugarQuadro q = f.quadro("FrMorada", "Geral", 2, "Morada",
                                 {{{"RuaViat", "", "EcrTxt_8", 3}},
                                  {{"CPostViat", "", "EcrTxt_3"}, {"LocalViat", " Local", "EcrTxt_4"}},
                                  {{{"EMailViat", " E-Mail", "EcrTxt_9"}, {"E-Mail", 1200, {}, "Sem e-mail"}}}});
  f.inteiro("LugaresViat", " Lugares", q(3, 1)).nome("EcrNum_1");
  f.naLista({
      {"RuaViat", "Rua", 2000},
      {"CPostViat", "Cód.Postal", 900, "Código Postal", "Sem Código"},
      {"localviat", "Local", 1500, "Localidade", {}, "Em: "},
  });
  ASSERT_EQ(f.quadros.size(), 1);
  EXPECT_EQ(f.quadros[0].nome, QStringLiteral("FrMorada"));
  EXPECT_EQ(f.quadros[0].linha, 2);
  EXPECT_EQ(f.quadros[0].titulo, QStringLiteral("Morada"));
  struct Esperado {
    const char *coluna, *nome, *legenda;
    int linha, par, colunas;
    const char *lista, *descricao, *prefixo; // none: not in the list
  };
  const Esperado esperados[] = {
      {"RuaViat", "EcrTxt_8", "", 0, 0, 3, "Rua", "Rua", "Rua: "},
      {"CPostViat", "EcrTxt_3", "", 1, 0, 1, "Cód.Postal", "Código Postal", "Cód.Postal: "},
      {"LocalViat", "EcrTxt_4", " Local", 1, 1, 1, "Local", "Localidade", "Em: "},
      {"EMailViat", "EcrTxt_9", " E-Mail", 2, 0, 1, "E-Mail", "E-Mail", "E-Mail: "},
      {"LugaresViat", "EcrNum_1", " Lugares", 3, 1, 1, nullptr, nullptr, nullptr},
  };
  ASSERT_EQ(f.campos.size(), std::size(esperados));
  for (int i = 0; i < int(std::size(esperados)); ++i) {
    const Esperado &e = esperados[i];
    const CampoFicha &c = f.campos[i];
    SCOPED_TRACE(e.coluna);
    EXPECT_EQ(c.coluna, QLatin1String(e.coluna));
    EXPECT_EQ(c.nome, QLatin1String(e.nome));
    EXPECT_EQ(c.legenda, QString::fromUtf8(e.legenda));
    EXPECT_EQ(c.lugar.quadro, QStringLiteral("FrMorada"));
    EXPECT_EQ(c.lugar.linha, e.linha);
    EXPECT_EQ(c.lugar.par, e.par);
    EXPECT_EQ(c.lugar.colunas, e.colunas);
    ASSERT_EQ(c.colunaLista.has_value(), e.lista != nullptr);
    if (!e.lista)
      continue;
    EXPECT_EQ(c.colunaLista->key, QLatin1String(e.coluna));
    EXPECT_EQ(c.colunaLista->caption, QString::fromUtf8(e.lista));
    EXPECT_EQ(c.colunaLista->description, QString::fromUtf8(e.descricao));
    EXPECT_EQ(c.colunaLista->groupPrefix, QString::fromUtf8(e.prefixo));
  }
  EXPECT_EQ(f.campos[0].colunaLista->width, 2000);
  EXPECT_EQ(f.campos[2].colunaLista->width, 1500);
  EXPECT_EQ(f.campos[1].colunaLista->noValueText, QStringLiteral("Sem Código"));
  EXPECT_EQ(f.campos[3].colunaLista->width, 1200);
  EXPECT_EQ(f.campos[3].colunaLista->noValueText, QStringLiteral("Sem e-mail"));

  QString erro;
  f.naLista({{"PortaViat", "Porta", 600}});
  EXPECT_FALSE(f.Completa(DatabaseKind::CompanyYear, QStringLiteral("Seccao"), erro));
  EXPECT_EQ(erro, QStringLiteral("A coluna «PortaViat» da lista não é de nenhum campo da ficha."));
}

} // namespace
