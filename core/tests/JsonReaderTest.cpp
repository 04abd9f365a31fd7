#include "core/JSON.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

using JSON::EObjectoJSON;
using JSON::LerJSON;
using JSON::Valor;

namespace {

// A value written out with its kind, so that one expected text checks the
// shape, the order and the types of a whole reply: i16:/i32:/d: numbers,
// 'text', true/false, null, {key=value,...} and [value,...].
std::string descreve(const Valor &v) {
  switch (v.tipo()) {
  case Valor::Tipo::Nulo:
    return "null";
  case Valor::Tipo::Inteiro16:
    return "i16:" + std::to_string(v.comoInteiro());
  case Valor::Tipo::Inteiro32:
    return "i32:" + std::to_string(v.comoInteiro());
  case Valor::Tipo::Duplo:
    return "d:" + QString::number(v.comoDuplo(), 'g', 17).toStdString();
  case Valor::Tipo::Texto:
    return "'" + v.comoTexto().toStdString() + "'";
  case Valor::Tipo::Booleano:
    return v.comoBooleano() ? "true" : "false";
  case Valor::Tipo::Dicionario: {
    std::string r = "{";
    for (const auto &e : v.comoDicionario()->Entradas())
      r += (r.size() > 1 ? "," : "") + e.first.toStdString() + "=" + descreve(e.second);
    return r + "}";
  }
  case Valor::Tipo::Coleccao: {
    std::string r = "[";
    for (const auto &e : v.comoColeccao()->Itens())
      r += (r.size() > 1 ? "," : "") + descreve(e);
    return r + "]";
  }
  }
  return "?";
}

struct Caso {
  const char *texto;
  const char *esperado;
};

void verifica(const Caso *casos, size_t n) {
  for (size_t k = 0; k < n; ++k)
    EXPECT_EQ(descreve(LerJSON(QString::fromUtf8(casos[k].texto))), casos[k].esperado) << casos[k].texto;
}

} // namespace

TEST(JsonReader, ReadsWellFormedRepliesWithTheirTypes) {
  const Caso casos[] = {
      {R"({"nif":503123456,"nome":"Empresa, Lda","activa":true,"saldo":12.5,"obs":null})",
       "{nif=i32:503123456,nome='Empresa, Lda',activa=true,saldo=d:12.5,obs=null}"},
      {"ok {'a':1}", "{a=i32:1}"},
      {" \t\r\n[ 1 , 'x' , false , [ ] , { } ] trailing {'z':9}", "[i32:1,'x',false,[],{}]"},
      {"{'b':{'c':[1,{'d':'e'}]},'a':2}", "{b={c=[i32:1,{d='e'}]},a=i32:2}"},
      // Words are recognised by their first letter only, in either case.
      {"[TRUE,False,NULL,tx,fy,nz]", "[true,false,null,true,false,null]"},
      {"[]", "[]"},
      {"{}", "{}"},
  };
  verifica(casos, std::size(casos));
}

TEST(JsonReader, NumbersBecomeInt32DoubleOrTheInt16ZeroWhenNotANumber) {
  const Caso casos[] = {
      {"{'n':-5}", "{n=i32:-5}"},
      {"{'n':2147483647}", "{n=i32:2147483647}"},
      {"{'n':-2147483648}", "{n=i32:-2147483648}"},
      {"{'n':2147483648}", "{n=d:2147483648}"},
      {"{'n':12345678901}", "{n=d:12345678901}"},
      {"{'n':123456789012345678901234}", "{n=d:1.2345678901234569e+23}"},
      {"{'n':2.5e3}", "{n=d:2500}"},
      {"{'n':2E-2}", "{n=d:0.02}"},
      {"{'n':+7}", "{n=i32:7}"},
      {"{'n':.5}", "{n=d:0.5}"},
      {"{'n':5.}", "{n=d:5}"},
      {"{'n':1.0}", "{n=d:1}"},
      {"{'n':1-2}", "{n=i16:0}"},
      {"{'n':1.2.3}", "{n=i16:0}"},
      {"{'n':-}", "{n=i16:0}"},
      {"{'n':1e}", "{n=i16:0}"},
      // Beyond the range of a double: not a number the reply can mean.
      {"{'n':1e999}", "{n=i16:0}"},
  };
  verifica(casos, std::size(casos));
}

TEST(JsonReader, StringsTakeBothQuotesAndTheirEscapes) {
  EXPECT_EQ(LerJSON(R"(["caf\u00e9"])").comoColeccao()->Item(1).comoTexto(), QStringLiteral("café"));
  EXPECT_EQ(LerJSON(R"(["a\u00e9ff"])").comoColeccao()->Item(1).comoTexto(), QStringLiteral("aéff"));
  const Caso casos[] = {
      {R"(["it's", 'say "hi"'])", R"(['it's','say "hi"'])"},
      {R"(['a\'b\"c\/d\\e'])", R"(['a'b"c/d\e'])"},
      {R"(["\q stays"])", R"(['\q stays'])"},
      // One to three hex digits still make a code unit; none leaves the escape as it is.
      {R"(["\u41z"])", "['Az']"},
      {R"(["\uZZ"])", R"(['\uZZ'])"},
      {R"(["\u004142"])", "['A42']"},
  };
  verifica(casos, std::size(casos));
  EXPECT_EQ(LerJSON(R"(["\b\f\n\r\t"])").comoColeccao()->Item(1).comoTexto(), QString::fromUtf8("\b\f\n\r\t"));
  // A pair of escapes forms one character outside the basic plane.
  EXPECT_EQ(LerJSON(R"(["\ud83d\ude00"])").comoColeccao()->Item(1).comoTexto(), QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST(JsonReader, ObjectsKeepInsertionOrderAndTheLastValueOfAKey) {
  const Caso casos[] = {
      {"{'a':1,'a':2}", "{a=i32:2}"},
      {"{'a':1,'b':2,'a':3}", "{b=i32:2,a=i32:3}"},
      {"{'A':1,'a':2}", "{A=i32:1,a=i32:2}"},
      {"{'z':1,'m':2,'b':3}", "{z=i32:1,m=i32:2,b=i32:3}"},
  };
  verifica(casos, std::size(casos));
  const auto d = LerJSON("{'b':1,'a':2,'b':3}").comoDicionario();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Keys(), QStringList({"a", "b"}));
  EXPECT_TRUE(d->Exists("a"));
  EXPECT_FALSE(d->Exists("A"));
  EXPECT_EQ(d->Item("b").comoInteiro(), 3);
  EXPECT_EQ(d->Item("a").comoInteiro(), 2);
  EXPECT_TRUE(d->Item("missing").eNulo());
  EXPECT_EQ(d->Count(), 2);
}

TEST(JsonReader, MalformedTextsGiveWhatCanBeRead) {
  const Caso casos[] = {
      {"{'a':'x','b'}", "{a='x',b=null}"},
      {"[1,,2]", "[i32:1,null,i32:2]"},
      {"[1,2,]", "[i32:1,i32:2]"},
      {"{'a':1,}", "{a=i32:1}"},
      {"{a:1}", "{=i32:1}"},
      {"{'a':1,b:2,c:3}", "{a=i32:1,=i32:3}"},
      {"{'a':}", "{a=null}"},
      {"{'a':1]", "{a=i32:1}"},
      {"[1}", "[i32:1]"},
      {"{'a' 'b':1}", "{a=i32:1}"},
      {"{'a':@,'b':2}", "{a=null,b=i32:2}"},
      // Cut short: null for the missing value, and in an object an entry with the empty key.
      {"{'a':[1,2,", "{a=[i32:1,i32:2,null]}"},
      {"{'a':1,", "{a=i32:1,=null}"},
      {"{", "{=null}"},
      {"[", "[null]"},
      {"{'a", "{a=null}"},
      {"{'a':'open", "{a='open'}"},
      {"['x\\", R"(['x\'])"},
      {"{'a':tru", "{a=true}"},
      // An embedded NUL is a character like any other, not the end of the text.
      {"[1,\x01,2]", "[i32:1,null,i32:2]"},
  };
  verifica(casos, std::size(casos));
  const QString comNulo = QStringLiteral("['a") + QChar(0) + QStringLiteral("b',2]");
  EXPECT_EQ(descreve(LerJSON(comNulo)), std::string("['a") + '\0' + "b',i32:2]");
}

TEST(JsonReader, DeepNestingStopsInsteadOfExhaustingTheStack) {
  const QString fundo = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
  const Valor v = LerJSON(fundo);
  ASSERT_EQ(v.tipo(), Valor::Tipo::Coleccao);
  int niveis = 0;
  for (auto c = v.comoColeccao(); c; c = c->Item(1).comoColeccao())
    ++niveis;
  EXPECT_EQ(niveis, 256);
  // Replies of ordinary depth are read whole.
  const QString normal = QString(50, QLatin1Char('[')) + QStringLiteral("7") + QString(50, QLatin1Char(']'));
  auto c = LerJSON(normal).comoColeccao();
  for (int k = 1; k < 50; ++k)
    c = c->Item(1).comoColeccao();
  EXPECT_EQ(c->Item(1).comoInteiro(), 7);
}

TEST(JsonReader, OnlyAnObjectIsAnObjectReply) {
  EXPECT_TRUE(LerJSON("no brackets at all").eNulo());
  EXPECT_TRUE(LerJSON("").eNulo());
  EXPECT_FALSE(EObjectoJSON(LerJSON("no brackets at all")));
  EXPECT_TRUE(EObjectoJSON(LerJSON("{'x':1}")));
  EXPECT_TRUE(EObjectoJSON(LerJSON("{}")));
  EXPECT_FALSE(EObjectoJSON(LerJSON("[1]")));
  EXPECT_FALSE(EObjectoJSON(Valor::texto("{}")));
  EXPECT_FALSE(EObjectoJSON(Valor::inteiro32(1)));
  EXPECT_FALSE(EObjectoJSON(Valor::dicionario(nullptr)));
}

TEST(JsonReader, CollectionsCountFromOne) {
  const auto c = LerJSON("[10,20,30]").comoColeccao();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Count(), 3);
  EXPECT_EQ(c->Item(1).comoInteiro(), 10);
  EXPECT_EQ(c->Item(3).comoInteiro(), 30);
  EXPECT_TRUE(c->Item(0).eNulo());
  EXPECT_TRUE(c->Item(4).eNulo());
}

TEST(JsonReader, FortyThousandKeysEachGivenTwiceReadWhole) {
  // Each repeated key used to move every later entry one by one: this reply
  // took seconds. It reads in one pass now, with the same result.
  QString texto = QStringLiteral("{");
  for (int volta = 0; volta < 2; ++volta)
    for (int i = 0; i < 40000; ++i)
      texto += QStringLiteral("\"k%1\":%2,").arg(i).arg(volta * 100000 + i);
  texto += QStringLiteral("\"fim\":true}");
  const auto d = LerJSON(texto).comoDicionario();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->Count(), 40001);
  EXPECT_EQ(d->Entradas().front().first, QStringLiteral("k0"));
  EXPECT_EQ(d->Item(QStringLiteral("k39999")).comoInteiro(), 139999);
  EXPECT_EQ(d->Entradas()[20000].first, QStringLiteral("k20000"));
  // Removing keeps the order of the rest and finds them afterwards.
  for (int i = 0; i < 200; i += 2)
    d->Remove(QStringLiteral("k%1").arg(i));
  ASSERT_EQ(d->Count(), 39901);
  EXPECT_EQ(d->Entradas().front().first, QStringLiteral("k1"));
  EXPECT_EQ(d->Item(QStringLiteral("k39999")).comoInteiro(), 139999);
  EXPECT_EQ(d->Item(QStringLiteral("k201")).comoInteiro(), 100201);
  EXPECT_EQ(d->Entradas()[100].first, QStringLiteral("k200"));
  EXPECT_TRUE(d->Item(QStringLiteral("k2")).eNulo());
  EXPECT_TRUE(d->Item(QStringLiteral("fim")).comoBooleano());
}
