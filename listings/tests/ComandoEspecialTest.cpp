// The special-field checker's evaluation of a command on a test value: the
// field operators on text and numbers, the label constants, and a label
// query on both engines with its tokens, its empty and failing results, and
// a write that never stays; the checker's help of the listing codes and the
// engine's number beside a failing query.
#include "listings/ComandoEspecial.h"
#include "listings/frm2004EditCmd.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

TEST(ComandoEspecial, FieldOperatorsReworkTheValueAndNeverFail) {
  CV2004RotinasBase::DadosEmpresa empresa;
  empresa.AppEmpresa = s("Padaria Central");
  struct Caso {
    const char *comando, *valor, *texto, *esperado;
  } casos[] = {
      {"*1,5", "10", "10", "15"},
      {"/0", "10", "10", "10"},
      {"/4", "10", "10", "2,5"},
      {"-2,25", "10", "10", "7,75"},
      {"+1", "10", "10", "11"},
      {">", "0", "abc", "ABC"},
      {"<", "0", "ABC", "abc"},
      {"S 3,2", "0", "ABCDEF", "CD"},
      {"S 3", "0", "ABCDEF", "CDEF"},
      {"S 2,1", "0", "ABCDEF", "B"},
      {"s 0", "7", "ABCDEF", "7"},
      {"E 8", "0", "ABC", "ABC     "},
      {"D 10", "0", "ABC", "ABC"},
      {"D 2", "0", "ABC", "BC"},
      {"I Nº {} .", "7", "7", "Nº 7 ."},
      {"I Ref. ", "7", "7", "Ref.7"},
      {"C{neg,zero,one}", "1", "1", "one"},
      {"C{neg,zero,one}", "-3", "-3", "neg"},
      {"C{neg,zero,one}", "5", "5", "#N/D#"},
      {"X", "12", "12", "12"},
      {"V ##0.00", "3", "3", "3"},
      {"Z@Empresa $E", "1", "1", "Empresa Padaria Central"},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(ComandoEspecial::AvaliaCampo(s(c.comando), m(c.valor), s(c.texto), empresa), s(c.esperado))
        << c.comando << " on " << c.texto;
}

TEST(ComandoEspecial, LabelConstantsAreMatchedInUpperCase) {
  ComandoEspecial::Contexto ctx;
  ctx.empresa.AppEmpresa = s(" Padaria Central ");
  ctx.empresa.EmpresaNCtr = s("500100200");
  ctx.utilizador = s("ANA");
  ctx.nomeUtilizador = s("Ana Lopes");
  ctx.hoje = QDate(2026, 3, 5);
  ctx.dataEmissao = QDate(2026, 3, 31);
  struct Caso {
    const char *comando, *esperado;
  } casos[] = {{"$e", "Padaria Central"},
               {"$NC", "500100200"},
               {"$D", "05-03-2026"},
               {"$DE", "31-03-2026"},
               {"$nu", "Ana Lopes"},
               {"$U", "ANA"},
               {"$NS", ""},
               {"$NL", "Nome da Listagem"},
               {"$XL", ""},
               {"$EX", ""},
               {"$@Empresa: $E", "Empresa: Padaria Central"}};
  for (const Caso &c : casos) {
    const auto r = ComandoEspecial::AvaliaEtiqueta(s(c.comando), 0, ctx, nullptr);
    EXPECT_FALSE(r.erro) << c.comando;
    EXPECT_EQ(r.texto, s(c.esperado)) << c.comando;
  }
}

TEST(ComandoEspecial, TheTestValueIsRoundedHalfToEvenForTheTokens) {
  EXPECT_EQ(ComandoEspecial::ValorTeste(s("2.5")), 2);
  EXPECT_EQ(ComandoEspecial::ValorTeste(s("3.5")), 4);
  EXPECT_EQ(ComandoEspecial::ValorTeste(s(" 12abc")), 12);
  EXPECT_EQ(ComandoEspecial::ValorTeste(s("abc")), 0);
}

// The second page of the label constants lists the listing's codes, its
// rights notice among them.
TEST(ComandoEspecial, TheHelpsSecondPageListsEveryListingCode) {
  frm2004EditCmd d;
  auto *constantes = d.findChild<QTabWidget *>(s("TabConstantes"));
  ASSERT_TRUE(constantes);
  ASSERT_EQ(constantes->tabText(1), s("Pagina 2"));
  QStringList linhas;
  for (QLabel *l : constantes->widget(1)->findChildren<QLabel *>())
    linhas << l->text().split(QLatin1Char('\n'));
  QStringList codigos;
  for (const QString &l : linhas)
    codigos << l.section(QLatin1Char(' '), 0, 0);
  EXPECT_EQ(codigos.join(QLatin1Char(',')), s("$NL,$DL,$VL,$OL,$PL,$AL,$XL,$RL"));
}

class ComandoEspecialDb : public DbTest {};

// A label query that fails shows "COMANDO INCORRECTO" with the engine's own
// number and words: SQLite's result code, PostgreSQL's state.
TEST_P(ComandoEspecialDb, AFailingLabelQueryShowsTheEnginesNumber) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Pessoas (IdPessoa INTEGER, Nome VARCHAR(30))")));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, s("COMANDO INCORRECTO"));
  frm2004EditCmd d;
  d.Tipo = 1;
  d.adoRS = conn.get();
  d.txtCmd->setPlainText(s("SELECT Nomx FROM Pessoas"));
  d.brLetra[2]->click();
  EXPECT_EQ(d.txtResultado->text(), s("#Erro#"));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  const int esperado = engine() == DbEngine::PostgreSQL ? 42703 : 1; // an unknown column
  EXPECT_EQ(dialogos.errors().at(0).errorNumber, esperado);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(s("Nomx"), Qt::CaseInsensitive))
      << dialogos.errors().at(0).errorDescription.toStdString();
}

TEST_P(ComandoEspecialDb, ALabelQueryTakesTheTestValueAndLeavesTheDatabaseAsItWas) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Pessoas (IdPessoa INTEGER, Nome VARCHAR(30))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Pessoas VALUES (12, 'Ana'), (4, 'Rui')")));
  const ComandoEspecial::Contexto ctx;
  auto r = ComandoEspecial::AvaliaEtiqueta(s("SELECT Nome FROM Pessoas WHERE IdPessoa = ![f]"), 12, ctx, conn.get());
  EXPECT_FALSE(r.erro) << r.mensagem.toStdString();
  EXPECT_EQ(r.texto, s("Ana"));
  r = ComandoEspecial::AvaliaEtiqueta(s("SELECT Nome FROM Pessoas WHERE IdPessoa = ![P] + ![x]"), 2, ctx, conn.get());
  EXPECT_EQ(r.texto, s("Rui"));
  r = ComandoEspecial::AvaliaEtiqueta(s("SELECT Nome FROM Pessoas WHERE IdPessoa = 99"), 0, ctx, conn.get());
  EXPECT_EQ(r.texto, s("OK sem Valor"));
  r = ComandoEspecial::AvaliaEtiqueta(s("SELECT Nome FROM Pesoas"), 0, ctx, conn.get());
  EXPECT_TRUE(r.erro);
  EXPECT_EQ(r.texto, s("#Erro#"));
  EXPECT_FALSE(r.mensagem.isEmpty());
  // A token the tester does not fill is an error of the query, not a value.
  r = ComandoEspecial::AvaliaEtiqueta(s("SELECT Nome FROM Pessoas WHERE IdPessoa = ![C]"), 12, ctx, conn.get());
  EXPECT_EQ(r.texto, s("#Erro#"));
  // A write is tried and undone; ending the transaction is refused.
  r = ComandoEspecial::AvaliaEtiqueta(s("DELETE FROM Pessoas"), 0, ctx, conn.get());
  EXPECT_FALSE(r.erro) << r.mensagem.toStdString();
  r = ComandoEspecial::AvaliaEtiqueta(s("DELETE FROM Pessoas; COMMIT"), 0, ctx, conn.get());
  EXPECT_TRUE(r.erro);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Pessoas")).toInt(), 2);
}

QV_INSTANTIATE_DB_TEST(ComandoEspecialDb);

} // namespace
