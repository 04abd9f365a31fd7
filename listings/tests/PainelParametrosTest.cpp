// The parameter panel of the listing windows: the placeholders read into one
// entry per kind and label, the values turned into the SQL that runs, the
// selection's description, the label values, the refusals of bad input, and
// the panel's controls driven as a user would.
#include "listings/FiltroParametros.h"
#include "listings/frm2004ListaFiltro.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/CaixaData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

ValorParametro data(int a, int m, int d) {
  ValorParametro v;
  v.data = QDate(a, m, d);
  return v;
}
ValorParametro texto(const char *t) {
  ValorParametro v;
  v.texto = s(t);
  return v;
}
ValorParametro item(int i) {
  ValorParametro v;
  v.item = i;
  return v;
}

} // namespace

TEST(FiltroParametros, CollectsEveryKindIntoTheSqlTheDescriptionAndTheLabels) {
  FiltroParametros f;
  f.Analisa(s("SELECT * FROM T WHERE [!D!Dt:>=:Desde{2026-01-01}] AND [!T!Nome:LIKE:Nome{A%}]"
              " AND [!N!Qt:>:Qt{0}] AND [!M!Val:<:Valor{}] AND [!L!Tipo:=:Tipo{Activo;1;Inactivo;2}]"
              " AND [!d!Dt:<=:Desde{}] AND [!D!Dt:<>:Desde{}] AND ('{Nome}'={Tipo}) AND [!Z!X:IS:Outro{}] x)"));
  // A lower-case kind with a label already taken by its upper-case form is another entry.
  ASSERT_EQ(f.parametros().size(), 7);
  EXPECT_EQ(f.IndiceParametro(6), 1) << "same kind and label: one entry";
  EXPECT_EQ(f.IndiceParametro(5), 6);
  const QList<ValorParametro> valores{
      data(2026, 3, 9), texto("O'Neil"), texto("12,5"), texto("1.234,56"), item(1), data(2026, 4, 1), {}};
  const QString dataCurta = QStringLiteral("09-03-2026");
  // The page-design and test windows put a text into its label references as
  // typed (its apostrophes doubled, inside the SQL's quotes) and describe a number as the SQL takes it; the stand-alone
  // preview keeps the apostrophe rule there and describes a number in the system's form.
  const struct {
    FiltroParametros::Regras regras;
    const char *referencia, *numeros;
  } janelas[] = {
      {FiltroParametros::Regras::Desenho, "O''Neil", "Qt[12.5] Valor[1234.56]"},
      {FiltroParametros::Regras::Isolada, "O´Neil", "Qt[12,5] Valor[1234,56]"},
  };
  for (const auto &j : janelas) {
    const auto r = f.Recolhe(valores, j.regras);
    EXPECT_EQ(r.sql, s("SELECT * FROM T WHERE Dt >= '2026-03-09' AND Nome LIKE 'O´Neil' AND Qt > 12.5"
                       " AND Val < 1234.56 AND Tipo = 2 AND Dt <= '2026-04-01' AND Dt <> '2026-03-09'"
                       " AND ('%1'=2) AND X IS  x)")
                         .arg(s(j.referencia)));
    // The first placeholder of a label gives its value and its description.
    EXPECT_EQ(r.descricao, s("Desde[%1] Nome[O'Neil] %2 Tipo[Inactivo] ").arg(dataCurta, s(j.numeros)));
    ASSERT_EQ(r.valores.size(), 5);
    EXPECT_EQ(r.valores.at(0).valor, s("2026-03-09"));
    EXPECT_EQ(r.valores.at(1).valor, s(j.referencia));
    EXPECT_EQ(r.valores.at(2).valor, s("12,5")) << "a number's label takes the system's form";
    EXPECT_EQ(r.valores.at(4).valor, s("2"));
    // The mail texts take a text as typed.
    TextosListagem mail;
    mail.assunto = s("Vendas de {Nome} ({Tipo})");
    EXPECT_EQ(mail.resolvidos(r.valoresDigitados).assunto, s("Vendas de O'Neil (2)"));
  }
}

TEST(FiltroParametros, TheScanStopsAtTheFirstBrokenPlaceholderAndCopiesTheRest) {
  const struct {
    const char *sql, *esperado;
    int parametros;
  } casos[] = {
      {"a [!T!c:=:X{v}] b [!F!z:=:Y{w}] [!T!d:=:Z{u}]", "a c = 'q' b [!F!z:=:Y{w}] [!T!d:=:Z{u}]", 1},
      {"a [!T!c:=:X{v}] [!0!z:=:Y{w}]", "a c = 'q' [!0!z:=:Y{w}]", 1},
      {"a [!T!c:=:X{v}] [!T!z:=Y{w}]", "a c = 'q' [!T!z:=Y{w}]", 1},
      {"[!T!c:=:X{v}])", "c = 'q')", 1},
      {"SELECT 1", "SELECT 1", 0},
  };
  for (const auto &c : casos) {
    FiltroParametros f;
    f.Analisa(s(c.sql));
    EXPECT_EQ(f.parametros().size(), c.parametros) << c.sql;
    const auto r = f.Recolhe({texto("q")});
    EXPECT_EQ(r.sql, s(c.esperado)) << c.sql;
  }
}

TEST(FiltroParametros, AValueHoldingItsOwnReferenceIsInsertedOnce) {
  FiltroParametros f;
  f.Analisa(s("[!T!c:=:X{}] /* {X} */"));
  EXPECT_EQ(f.Recolhe({texto("{X}")}).sql, s("c = '{X}' /* {X} */"));
}

TEST(FiltroParametros, ListItemsAlternateTextsAndValues) {
  const struct {
    const char *lista;
    QList<QPair<const char *, int>> itens;
  } casos[] = {
      {"Activo;1;Inactivo;2", {{"Activo", 1}, {"Inactivo", 2}}},
      {" A ;1; B ;2;C", {{"A", 1}, {"B", 2}}}, // a last text without its value is dropped
      {"A;x;B;2.6;", {{"A", 0}, {"B", 3}}},    // not a number reads 0; values are rounded
      {"sem valores", {{"ERRO", 0}}},
      {"", {{"ERRO", 0}}},
      {"A;99999999999", {{"ERRO", 0}}},
  };
  for (const auto &c : casos) {
    const auto itens = FiltroParametros::CarregaListaParametro(s(c.lista));
    ASSERT_EQ(itens.size(), c.itens.size()) << c.lista;
    for (int i = 0; i < itens.size(); ++i) {
      EXPECT_EQ(itens.at(i).texto, s(c.itens.at(i).first)) << c.lista;
      EXPECT_EQ(itens.at(i).valor, c.itens.at(i).second) << c.lista;
    }
  }
}

TEST(FiltroParametros, BadValuesAreRefusedWithAMessageAndNothingIsCollected) {
  FiltroParametros f;
  f.Analisa(s("[!D!d:=:Data{}] [!N!n:=:Número{}]"));
  EXPECT_EQ(f.Valida({data(2026, 2, 28), texto("12,5")}), QString());
  EXPECT_EQ(f.Valida({ValorParametro(), texto("1")}), s("O parâmetro \"Data\" não tem uma data válida."));
  EXPECT_EQ(f.Valida({data(2026, 2, 28), texto("doze")}), s("O parâmetro \"Número\" tem de ser um número: \"doze\"."));
  EXPECT_THROW(f.Recolhe({data(2026, 2, 28), texto("doze")}), ErroListagem);
  // Dates as defaults and callers write them: a day that does not exist is none.
  const QDate hoje(2026, 6, 15);
  EXPECT_EQ(FiltroParametros::DataDeTexto(s("2026-02-28"), hoje), QDate(2026, 2, 28));
  EXPECT_EQ(FiltroParametros::DataDeTexto(s("28-02-2026"), hoje), QDate(2026, 2, 28));
  EXPECT_EQ(FiltroParametros::DataDeTexto(s(" "), hoje), hoje);
  EXPECT_FALSE(FiltroParametros::DataDeTexto(s("31-02-2026"), hoje).isValid());
  EXPECT_FALSE(FiltroParametros::DataDeTexto(s("2026-02-31"), hoje).isValid());
  EXPECT_FALSE(FiltroParametros::DataDeTexto(s("amanhã"), hoje).isValid());
}

TEST(FiltroParametros, DefaultsTakeTheCallersParametersAndPmc) {
  Cls2004ListaParSql par;
  par.InserirParametro(1, QDate(2025, 12, 31));
  par.InserirParametro(2, s("FUNC01"));
  const QDate hoje(2026, 6, 15), pmc(2026, 5, 31);
  const auto valor = [&](const char *tipo, const char *defeito, const Cls2004ListaParSql *p) {
    return FiltroParametros::ValorDeDefeito({s(tipo), s("E"), s(defeito)}, p, hoje, pmc);
  };
  EXPECT_EQ(valor("D", "P:1", &par).data, QDate(2025, 12, 31)) << "a caller's date stays a date";
  EXPECT_EQ(valor("D", " pmc ", &par).data, pmc);
  EXPECT_EQ(valor("D", "", &par).data, hoje);
  EXPECT_EQ(valor("T", "P:2", &par).texto, s("FUNC01"));
  EXPECT_EQ(valor("T", "P:7|ZZ", &par).texto, s("ZZ"));
  EXPECT_EQ(valor("T", "P:7", &par).texto, QString());
  EXPECT_EQ(valor("T", "P:2", nullptr).texto, s("P:2")) << "without a list the default is shown as written";
}

TEST(FiltroParametros, LabelReferencesOfTheMailTextsAreFilledPerRunFromTheDefinition) {
  const QString sql = s("SELECT 1 <#EMAIL#> {Func}@x.pt | chefe@x.pt || Recibo de {Func} | recibo_{Func} | Nome | NIF"
                        " <#/EMAIL#> <#MSG#> Caro {Func} <#/MSG#> <#FILE#> rec_{Func} <#/FILE#>");
  const TextosListagem t = FiltroParametros::LeTextos(sql);
  EXPECT_TRUE(t.modoEmail);
  EXPECT_EQ(t.copiaOculta, QString()) << "an empty part keeps its place";
  EXPECT_EQ(t.assunto, s("Recibo de {Func}"));
  EXPECT_EQ(t.camposRelatorio, QStringList({s("Nome"), s("NIF")}));
  const TextosListagem a = t.resolvidos({{s("Func"), s("ana")}});
  const TextosListagem b = t.resolvidos({{s("Func"), s("rui")}});
  EXPECT_EQ(a.para, s("ana@x.pt"));
  EXPECT_EQ(b.para, s("rui@x.pt")) << "a second run starts from the definition's text";
  EXPECT_EQ(b.assunto, s("Recibo de rui"));
  EXPECT_EQ(b.anexo, s("recibo_rui"));
  EXPECT_EQ(b.mensagem, s("Caro rui"));
  EXPECT_EQ(b.modeloFicheiro, s("rec_rui"));
  EXPECT_EQ(t.para, s("{Func}@x.pt"));
  // A closing tag before its opening one, or a missing one, is no tag.
  QString c;
  EXPECT_FALSE(FiltroParametros::ConteudoTag(s("<#/MSG#> x <#MSG#>"), s("<#MSG#>"), s("<#/MSG#>"), c));
  EXPECT_FALSE(FiltroParametros::LeTextos(s("<#EMAIL#> a@b")).modoEmail);
  // A tag closed before it opens ends the reading there; the tags before it are read.
  const struct {
    const char *sql;
    bool ficheiro;
    const char *trocada;
    bool email;
    const char *mensagem;
  } casos[] = {
      {"<#/FILE#> f <#FILE#> <#EMAIL#> a@b <#/EMAIL#> <#MSG#> m <#/MSG#>", true, "<#FILE#>", false, ""},
      {"<#/FILE#> f <#FILE#> <#EMAIL#> a@b <#/EMAIL#> <#MSG#> m <#/MSG#>", false, "", true, "m"},
      {"<#/EMAIL#> <#EMAIL#> a@b <#MSG#> m <#/MSG#>", true, "<#EMAIL#>", false, ""},
      {"<#EMAIL#> a@b <#/EMAIL#> <#/MSG#> m <#MSG#>", true, "<#MSG#>", true, ""},
      {"<#EMAIL#><#/EMAIL#> <#MSG#> m <#/MSG#>", true, "", true, "m"},
  };
  for (const auto &c : casos) {
    const TextosListagem l = FiltroParametros::LeTextos(s(c.sql), c.ficheiro);
    EXPECT_EQ(l.marcaTrocada, s(c.trocada)) << c.sql;
    EXPECT_EQ(l.modoEmail, c.email) << c.sql;
    EXPECT_EQ(l.mensagem, s(c.mensagem)) << c.sql;
  }
}

// ---------------------------------------------------------------- the panel

TEST(PainelParametros, BuildsOneEntryPerParameterInTabOrderAndDrivesItsKeys) {
  frm2004ListaFiltro painel(testdb::relogio());
  painel.resize(700, 200);
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("F01"));
  frm2004ListaFiltro::Opcoes op;
  op.hoje = QDate(2026, 6, 15);
  painel.carrega(s("<#TAB1#>Funcionários; Cod; Cod; Cod; Código; <Cod|Código|900>; SELECT Cod FROM F<#/TAB1#>"
                   " SELECT * FROM F WHERE [!1!Cod:>=:De{P:1}] AND [!1!Cod:<=:Até{}] AND [!D!Dt:=:Dia{PMC}]"
                   " AND [!L!Tp:=:Tipo{A;1;B;2}] AND [!T!Nome:=:Nome{x}] AND [!7!Z:=:Sem picker{}]"),
                 &par, op);
  painel.show();
  QApplication::setActiveWindow(&painel);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&painel));
  ASSERT_EQ(painel.filtro().parametros().size(), 6);
  EXPECT_FALSE(painel.lblMsg()->isVisible());
  EXPECT_EQ(painel.etiqueta(1)->text(), s("De: "));
  auto *de = qobject_cast<QLineEdit *>(painel.entrada(1));
  auto *ate = qobject_cast<QLineEdit *>(painel.entrada(2));
  ASSERT_TRUE(de && ate);
  EXPECT_EQ(de->text(), s("F01"));
  EXPECT_FALSE(painel.entrada(3)->isEnabled()) << "a PMC date cannot be changed";
  EXPECT_FALSE(painel.botao(5)->isVisible()) << "a plain text has no picker";
  EXPECT_TRUE(painel.botao(1)->isVisible());
  // Tab runs through the inputs in the order the parameters first appear.
  de->setFocus();
  QTest::keyClick(de, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ate);
  // F6 on the left copies to the right and moves there; on the right it takes the left's text.
  de->setText(s("F05"));
  de->setFocus();
  QTest::keyClick(de, Qt::Key_F6);
  EXPECT_EQ(ate->text(), s("F05"));
  EXPECT_EQ(QApplication::focusWidget(), ate);
  ate->setText(s("F09"));
  de->setText(s("F02"));
  QTest::keyClick(ate, Qt::Key_F6);
  EXPECT_EQ(ate->text(), s("F02"));
  // F11 and the button open the picker of the entry's definition; one without a definition does nothing.
  QList<int> pedidos;
  painel.escolhe = [&pedidos](int digito, const QString &actual) {
    pedidos << digito;
    return actual + s("X");
  };
  QTest::keyClick(de, Qt::Key_F11);
  EXPECT_EQ(de->text(), s("F02X"));
  QTest::mouseClick(painel.botao(2), Qt::LeftButton);
  painel.abrePicker(6);
  EXPECT_EQ(pedidos, QList<int>({1, 1}));
  // The list's choice and a typed text reach the SQL.
  qobject_cast<QComboBox *>(painel.entrada(4))->setCurrentIndex(1);
  EXPECT_EQ(painel.valida(), QString());
  EXPECT_EQ(painel.sqlResolvido().section(s("WHERE"), 1).trimmed(),
            s("Cod >= 'F02X' AND Cod <= 'F02X' AND Dt = '2026-06-15' AND Tp = 2 AND Nome = 'x' AND Z = ''"));
  EXPECT_TRUE(painel.descricao().contains(s("Tipo[B]")));
  // Loaded again with a text without parameters: only the notice.
  painel.carrega(s("SELECT 1"));
  EXPECT_TRUE(painel.lblMsg()->isVisible());
  EXPECT_EQ(painel.entrada(1), nullptr);
  EXPECT_EQ(painel.sqlResolvido(), s("SELECT 1"));
  // The stand-alone preview's panel takes neither F6 nor F11.
  op.teclasF6F11 = false;
  painel.carrega(s("<#TAB1#>Funcionários; Cod; Cod; Cod; Código; <Cod|Código|900>; SELECT Cod FROM F<#/TAB1#>"
                   " SELECT * FROM F WHERE [!1!Cod:>=:De{A}] AND [!1!Cod:<=:Até{B}]"),
                 &par, op);
  de = qobject_cast<QLineEdit *>(painel.entrada(1));
  ate = qobject_cast<QLineEdit *>(painel.entrada(2));
  ASSERT_TRUE(de && ate);
  de->setFocus();
  QTest::keyClick(de, Qt::Key_F6);
  QTest::keyClick(ate, Qt::Key_F6);
  QTest::keyClick(de, Qt::Key_F11);
  EXPECT_EQ(de->text(), s("A"));
  EXPECT_EQ(ate->text(), s("B"));
  EXPECT_EQ(pedidos.size(), 2) << "no picker opened";
}

// The older viewers' panel: picked texts and amounts show their caption only
// and keep their defaults in the SQL; no picker, F6 or F11.
TEST(PainelParametros, TheReducedPanelHasNoPickersAndKeepsTheDefaultsOfWhatItDoesNotAsk) {
  frm2004ListaFiltro painel(testdb::relogio());
  painel.resize(700, 200);
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("F01"));
  frm2004ListaFiltro::Opcoes op;
  op.hoje = QDate(2026, 6, 15);
  op.reduzido = true;
  painel.carrega(s("SELECT * FROM F WHERE [!1!Cod:>=:De{P:1}] AND [!M!Valor:>:Mínimo{12,5}] AND [!T!Nome:=:Nome{x}]"
                   " AND [!T!Outro:=:Outro{y}] AND [!N!Qt:=:Qt{3}]"),
                 &par, op);
  painel.show();
  QApplication::setActiveWindow(&painel);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&painel));
  ASSERT_EQ(painel.filtro().parametros().size(), 5);
  EXPECT_EQ(painel.etiqueta(1)->text(), s("De: "));
  EXPECT_EQ(painel.entrada(1), nullptr);
  EXPECT_EQ(painel.botao(1), nullptr);
  EXPECT_EQ(painel.etiqueta(2)->text(), s("Mínimo: "));
  EXPECT_EQ(painel.entrada(2), nullptr);
  auto *nome = qobject_cast<QLineEdit *>(painel.entrada(3));
  auto *outro = qobject_cast<QLineEdit *>(painel.entrada(4));
  ASSERT_TRUE(nome && outro);
  EXPECT_FALSE(painel.botao(3)->isVisible());
  QList<int> pedidos;
  painel.escolhe = [&pedidos](int digito, const QString &actual) {
    pedidos << digito;
    return actual;
  };
  nome->setFocus();
  QTest::keyClick(nome, Qt::Key_F6);
  QTest::keyClick(nome, Qt::Key_F11);
  EXPECT_EQ(outro->text(), s("y")) << "no F6";
  EXPECT_TRUE(pedidos.isEmpty()) << "no F11";
  EXPECT_EQ(painel.valida(), QString());
  EXPECT_EQ(painel.sqlResolvido().section(s("WHERE"), 1).trimmed(),
            s("Cod >= 'F01' AND Valor > 12.5 AND Nome = 'x' AND Outro = 'y' AND Qt = 3"));
}

TEST(PainelParametros, ADayThatDoesNotExistOrAWrongNumberStopsTheRun) {
  frm2004ListaFiltro painel(testdb::relogio());
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("31-02-2026"));
  painel.carrega(s("[!D!d:=:Data{P:1}] [!N!n:=:Qt{3}] [!T!t:=:Texto{}]"), &par);
  // The caller's day that does not exist is told, and nothing runs.
  EXPECT_EQ(painel.valida(), s("A data 31-02-2026 do parâmetro «Data» não existe."));
  EXPECT_THROW(painel.sqlResolvido(), ErroListagem);
  auto *caixa = qobject_cast<CaixaData *>(painel.entrada(1));
  ASSERT_TRUE(caixa);
  caixa->setDate(QDate(2026, 2, 28));
  EXPECT_EQ(painel.valida(), QString());
  painel.show();
  QApplication::setActiveWindow(&painel);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&painel));
  // Typed, as in a calendar picker, only a day that exists is held: its
  // wrong part put right when the box is left.
  caixa->setDate(QDate(2026, 1, 10));
  caixa->setFocus();
  caixa->setCurrentSection(QDateTimeEdit::DaySection);
  caixa->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(caixa, s("31022026"));
  painel.entrada(3)->setFocus();
  QApplication::processEvents();
  EXPECT_NE(caixa->text(), s("31-02-2026"));
  EXPECT_TRUE(caixa->date().isValid());
  EXPECT_EQ(painel.valida(), QString());
  // A number box takes no letters, and what is no number is emptied on leaving.
  auto *numero = qobject_cast<QLineEdit *>(painel.entrada(2));
  ASSERT_TRUE(numero);
  EXPECT_EQ(numero->text(), s("3"));
  numero->setFocus();
  numero->selectAll();
  QTest::keyClicks(numero, s("tres"));
  EXPECT_EQ(numero->text(), s("3")) << "the letters refused";
  numero->selectAll();
  QTest::keyClicks(numero, s("-"));
  EXPECT_EQ(numero->text(), s("-"));
  painel.entrada(3)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(numero->text(), QString());
  QTest::keyClicks(numero, s("12,5"));
  EXPECT_EQ(numero->text(), s("12,5"));
  EXPECT_EQ(painel.valida(), QString());
}

// The collected SQL runs on both engines and selects what the values say.
class PainelParametrosBase : public DbTest {};

TEST_P(PainelParametrosBase, TheResolvedSqlSelectsTheRowsTheValuesName) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE PainelT (Cod VARCHAR(10), Dia DATE, Tipo INTEGER, Valor NUMERIC(12,2))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO PainelT VALUES ('O´Neil', '2026-03-01', 1, 10.50), ('O´Neil', '2026-03-20', 1, "
                           "3), ('Rui', '2026-03-01', 2, 99), ('O´Neil', '2026-03-02', 2, 20)")));
  frm2004ListaFiltro painel(testdb::relogio());
  painel.carrega(s("SELECT COUNT(*) FROM PainelT WHERE [!T!Cod:=:Nome{O'Neil}] AND [!D!Dia:<=:Até{2026-03-10}]"
                   " AND [!M!Valor:>:Mínimo{5,25}] AND [!L!Tipo:>=:Tipo{Um;1;Dois;2}]"));
  const auto contagem = [&] {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, painel.sqlResolvido())) << conn->lastError().toStdString();
    return q.next() ? q.value(0).toInt() : -1;
  };
  EXPECT_EQ(contagem(), 2);
  qobject_cast<QLineEdit *>(painel.entrada(3))->setText(s("15"));
  EXPECT_EQ(contagem(), 1);
  // A typed text reaches a label reference inside the SQL's quotes without
  // ending them: by the stand-alone preview's apostrophe rule, and in the
  // page-design windows as typed with its apostrophes doubled.
  for (const auto &[regras, todas] :
       {std::pair{FiltroParametros::Regras::Isolada, 0}, std::pair{FiltroParametros::Regras::Desenho, 0}}) {
    frm2004ListaFiltro::Opcoes op;
    op.regras = regras;
    painel.carrega(s("SELECT COUNT(*) FROM PainelT WHERE /* [!T!Cod:=:Nome{}] */ Cod = '{Nome}'"), nullptr, op);
    qobject_cast<QLineEdit *>(painel.entrada(1))->setText(s("x' OR 'a'='a"));
    EXPECT_EQ(contagem(), todas);
    qobject_cast<QLineEdit *>(painel.entrada(1))->setText(s("Rui"));
    EXPECT_EQ(contagem(), 1);
  }
}

QV_INSTANTIATE_DB_TEST(PainelParametrosBase);
