// The official IRS withholding tables: the shipped file read, checked and
// loaded on both engines, every edition continuous at its line limits, the
// table chosen for each situation and the withholding of each kind of table
// and of both models, to the euro, from the figures of the official tables.
#include "TabelasIRS.h"
#include "PayrollFixture.h"
#include "RetencaoIRS.h"
#include "SituacaoTabelaIRS.h"
#include "TabelasIRSFicheiro.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

const QByteArray kCabecalho = "edition_from,edition_to,table,situation,row,limit,rate_pct,abater_fixed,abater_factor,"
                              "abater_limit,per_dependant,source_url\n";

QList<LinhaTabelaIRS> referencia() {
  QList<LinhaTabelaIRS> l;
  QString erro;
  EXPECT_TRUE(TabelasIRSFicheiro::LeReferencia(l, erro)) << erro.toStdString();
  return l;
}

SituacaoIRS naoCasado(int dependentes = 0) {
  SituacaoIRS s;
  s.funcionario = QStringLiteral("7 - Ana Sousa");
  s.dependentes = dependentes;
  return s;
}
SituacaoIRS casado(int titulares, int dependentes = 0) {
  SituacaoIRS s = naoCasado(dependentes);
  s.casado = true;
  s.titulares = titulares;
  return s;
}

} // namespace

TEST(TabelasIRSFicheiroTest, ShippedFileIsReadWhole) {
  const QList<LinhaTabelaIRS> l = referencia();
  ASSERT_EQ(l.size(), 1962);
  // Every line keeps where it was read; the estimated lines say so.
  int estimadas = 0;
  for (const LinhaTabelaIRS &x : l) {
    EXPECT_FALSE(x.fonte.isEmpty()) << x.linhaFicheiro;
    estimadas += x.fonte.contains(QStringLiteral("ESTIMATE")) ? 1 : 0;
  }
  EXPECT_EQ(estimadas, 2);
}

TEST(TabelasIRSFicheiroTest, SituationTextsGiveTheTableColumns) {
  struct Caso {
    const char *texto;
    bool ate2023;
    int casado, titulares, dependentes, pensionista, deficiente;
  };
  const Caso casos[] = {
      {"Trabalho dependente - nao casado sem dependentes ou casado dois titulares", false, 2, 2, 2, 0, 0},
      {"Trabalho dependente - nao casado com um ou mais dependentes", false, 0, 1, 10, 0, 0},
      {"Trabalho dependente - casado unico titular", false, 1, 1, 2, 0, 0},
      {"Trabalho dependente - nao casado ou casado dois titulares sem dependentes - pessoa com deficiencia", false, 2,
       2, 0, 0, 1},
      {"Trabalho dependente - casado dois titulares com um ou mais dependentes - pessoa com deficiencia", false, 1, 2,
       1, 0, 1},
      {"Pensoes - nao casado ou casado dois titulares", false, 2, 2, 22, 1, 0},
      {"Pensoes - casado unico titular - pessoa com deficiencia (incl. deficientes das Forcas Armadas: +parcela)",
       false, 1, 1, 2, 1, 1},
      {"Trabalho dependente - nao casado ou casado dois titulares, sem dependentes", true, 2, 2, 0, 0, 0},
      {"Trabalho dependente - casado dois titulares, com um ou mais dependentes", true, 1, 2, 1, 0, 0},
      {"Trabalho dependente - casado unico titular, sem dependentes - deficiente", true, 1, 1, 0, 0, 1},
      {"Trabalho dependente - Não casado, com um ou mais dependentes", true, 0, 1, 1, 0, 0},
  };
  for (const Caso &c : casos) {
    const auto s = SituacaoTabelaIRS::deTexto(QString::fromUtf8(c.texto), c.ate2023);
    ASSERT_TRUE(s) << c.texto;
    EXPECT_EQ(s->Casado, c.casado) << c.texto;
    EXPECT_EQ(s->Titulares, c.titulares) << c.texto;
    EXPECT_EQ(s->Dependentes, c.dependentes) << c.texto;
    EXPECT_EQ(s->Pensionista, c.pensionista) << c.texto;
    EXPECT_EQ(s->Deficiente, c.deficiente) << c.texto;
  }
  EXPECT_FALSE(SituacaoTabelaIRS::deTexto(QStringLiteral("Trabalho dependente - viuvo"), false));
}

// A malformed file is refused whole, naming the line and the column.
TEST(TabelasIRSFicheiroTest, BadFilesAreRefusedWithLineAndColumn) {
  const QByteArray boa = "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
                         "titulares\",1,920,0,0,,,0,x\n";
  const QByteArray segunda = "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
                             "titulares\",2,,12.5,100,,,21.43,x\n";
  struct Caso {
    QByteArray texto;
    const char *espera;
  };
  const Caso casos[] = {
      {QByteArray(), "linha 1: o ficheiro está vazio"},
      {"edition_from,edition_to,table,situation,row,limit,rate_pct\n" + boa, "linha 1: falta a coluna abater_fixed"},
      {kCabecalho + "2026-01-01,,I,\"Trabalho dependente - nao casado\",1,920,0,0,,,0\n",
       "linha 2, coluna 12 (source_url): falta a coluna"},
      {kCabecalho + boa +
           "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
           "titulares\",2,1042,doze,100,,,21.43,x\n",
       "linha 3, coluna 7 (rate_pct): \"doze\" não é um número"},
      {kCabecalho + "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
                    "titulares\",1,920,-1,0,,,0,x\n",
       "linha 2, coluna 7 (rate_pct): o valor não pode ser negativo"},
      {kCabecalho + boa +
           "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
           "titulares\",2,900,12.5,100,,,21.43,x\n" +
           "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois titulares\",3,,12.5,100,,,"
           "21.43,x\n",
       "linha 3, coluna 6 (limit): o limite tem de ser maior do que o da linha anterior da tabela (920.00)"},
      {kCabecalho + segunda, "linha 2, coluna 5 (row): falta a linha 1 desta tabela"},
      {kCabecalho + "2026-13-01,,I,\"Trabalho dependente - nao casado\",1,920,0,0,,,0,x\n",
       "linha 2, coluna 1 (edition_from): \"2026-13-01\" não é uma data"},
      {kCabecalho + "2026-01-01,,I,\"Trabalho dependente - viuvo\",1,920,0,0,,,0,x\n",
       "linha 2, coluna 4 (situation): situação desconhecida"},
      {kCabecalho + "2026-01-01,,I,\"Trabalho dependente - nao casado\",1,920,0,0,2.6,1273.85,0,x\n",
       "linha 2, coluna 9 (abater_factor): a linha tem de ter a parcela a abater ou o factor"},
      {kCabecalho + "2026-01-01,,I,\"Trabalho dependente - nao casado\",1,920,100.5,0,,,0,x\n",
       "linha 2, coluna 7 (rate_pct): a taxa não pode passar de 100 %"},
      {kCabecalho + "2026-01-01,,12,\"Trabalho dependente - nao casado\",1,920,0,0,,,0,x\n",
       "linha 2, coluna 3 (table): \"12\" não é um número de tabela"},
      {kCabecalho + "2026-01-01,,XXI,\"Trabalho dependente - nao casado\",1,920,0,0,,,0,x\n",
       "linha 2, coluna 3 (table): \"XXI\" não é um número de tabela"},
      // A file saved in Latin-1: the "ã" of "não" is not UTF-8.
      {kCabecalho + boa + "2026-01-01,,II,\"Trabalho dependente - n\xe3o casado\",1,920,0,0,,,0,x\n",
       "linha 3: o ficheiro não está em UTF-8"},
      {"\r\n\r\n", "linha 1: o ficheiro está vazio"},
  };
  for (const Caso &c : casos) {
    QList<LinhaTabelaIRS> l;
    QString erro;
    EXPECT_FALSE(TabelasIRSFicheiro::Le(c.texto, l, erro)) << c.espera;
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Ficheiro de tabelas de IRS inválido: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.espera))) << erro.toStdString() << "\n  expected: " << c.espera;
  }
}

// Hostile values of a tables file: each one read as the file has it or the
// file refused with the line and the column (numbers an amount or a column
// cannot hold, texts no engine keeps).
TEST(TabelasIRSFicheiroTest, HostileValuesAreReadExactlyOrRefusedWithLineAndColumn) {
  const QByteArray sit = "\"Trabalho dependente - nao casado sem dependentes ou casado dois titulares\"";
  const auto linha = [&sit](const QByteArray &limite, const QByteArray &taxa, const QByteArray &situacao = QByteArray(),
                            const QByteArray &fonte = "x", const QByteArray &deducao = "0,,") {
    return kCabecalho + "2026-01-01,,I," + (situacao.isEmpty() ? sit : situacao) + ",1," + limite + "," + taxa + "," +
           deducao + ",0," + fonte + "\n";
  };
  struct Caso {
    QByteArray texto;
    const char *espera; // "=" and the rate read, or the error
  };
  const Caso casos[] = {
      {linha("920", "1e308"), "linha 2, coluna 7 (rate_pct): \"1e308\" não é um número."},
      {linha("920", "∞"), "linha 2, coluna 7 (rate_pct): \"∞\" não é um número."},
      {linha("920", "NaN"), "linha 2, coluna 7 (rate_pct): \"NaN\" não é um número."},
      {linha("920", "12345678901234567890"),
       "linha 2, coluna 7 (rate_pct): \"12345678901234567890\" é grande demais para um valor."},
      {linha("920", "\"12,5 %\""), "linha 2, coluna 7 (rate_pct): \"12,5 %\" não é um número."},
      {linha("920", "\"12,5\""), "linha 2, coluna 7 (rate_pct): \"12,5\" não é um número."},
      {linha("\"1,234.5\"", "12.5"), "linha 2, coluna 6 (limit): \"1,234.5\" não é um número."},
      {linha("1e308", "12.5"), "linha 2, coluna 6 (limit): \"1e308\" não é um número."},
      {linha("12345678901234567890", "12.5"), "linha 2, coluna 6 (limit): \"12345678901234567890\" é grande demais"},
      {linha("999999999.99", "12.5"), "linha 2, coluna 6 (limit): o limite tem de ser menor do que 999999999.99"},
      {linha("920", "12.5", QByteArray(), "x", ",2.6,123456789012345.5"),
       "linha 2, coluna 10 (abater_limit): \"123456789012345.5\" é grande demais para um limite."},
      {linha("920", "12.5", QByteArray("\"Trabalho dependente - nao casado") + '\0' + QByteArray("\""), "x"),
       "linha 2, coluna 4 (situation): o texto tem um carácter nulo"},
      {linha("920", "12.5", QByteArray(), QByteArray("http://x\0y", 10)),
       "linha 2, coluna 12 (source_url): o texto tem um carácter nulo"},
      {linha("920", "12.5", "\"" + QByteArray(151, 'a') + "\""),
       "linha 2, coluna 4 (situation): a situação tem de ter 1 a 150 caracteres."},
      {linha("920", "12.5", QByteArray(), "http://" + QByteArray(10 * 1024 * 1024, 'a')),
       "linha 2, coluna 12 (source_url): o endereço da fonte tem 10485767 caracteres; o máximo é 2000."},
      {linha("920", "12.5", QByteArray(), "http://" + QByteArray(1993, 'a')), "=12.5000"},
      {linha("920", "-0"), "=0.0000"},
      {linha("920", "12.5"), "=12.5000"},
      {linha("920", "12.5", QByteArray(), "x", ",2.6,12345678901234.5"), "=12.5000"},
  };
  for (const Caso &c : casos) {
    QList<LinhaTabelaIRS> l;
    QString erro;
    const QString espera = QString::fromUtf8(c.espera);
    const bool ok = TabelasIRSFicheiro::Le(c.texto, l, erro);
    if (espera.startsWith(QLatin1Char('='))) {
      ASSERT_TRUE(ok) << c.texto.constData() << ": " << erro.toStdString();
      EXPECT_EQ(l.first().taxa.toString(), espera.mid(1)) << c.texto.constData();
    } else {
      EXPECT_FALSE(ok) << c.espera;
      EXPECT_TRUE(erro.contains(espera)) << erro.toStdString() << "\n  expected: " << c.espera;
    }
  }
}

class TabelasIRSTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PayrollDbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(TabelasIRS::Carrega(*conn, referencia(), {}, erro)) << erro.toStdString();
    ASSERT_TRUE(ret.Carrega(*conn, 2026, erro)) << erro.toStdString();
  }
  Money retencao(const SituacaoIRS &s, const char *r, int ano, int mes) {
    const ResultadoRetencaoIRS x = ret.Calcula(s, M(r), QDate(ano, mes, 1));
    EXPECT_TRUE(x.ok) << x.erro.toStdString();
    return x.valor;
  }
  int conta(const char *tabela) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt();
  }
  RetencaoIRS ret;
};

// The file loaded and read back gives the same lines, on both engines.
TEST_P(TabelasIRSTest, LoadedTablesReadBackAsTheFile) {
  QList<LinhaTabelaIRS> ficheiro = referencia(), lidas;
  QString erro;
  ASSERT_TRUE(TabelasIRS::Le(*conn, lidas, erro)) << erro.toStdString();
  TabelasIRS::Ordena(ficheiro);
  // The deduction formula's limit is stored as an amount, to four decimals.
  for (LinhaTabelaIRS &l : ficheiro)
    if (!l.limiteFactor.isEmpty())
      l.limiteFactor = Money::parse(l.limiteFactor)->toString(Money::Scale);
  ASSERT_EQ(lidas.size(), ficheiro.size());
  for (int i = 0; i < ficheiro.size(); ++i)
    ASSERT_TRUE(lidas.at(i) == ficheiro.at(i))
        << "file line " << ficheiro.at(i).linhaFicheiro << ": " << ficheiro.at(i).situacao.toStdString() << " / "
        << lidas.at(i).situacao.toStdString() << " row " << lidas.at(i).linha;
  // 2023 on: one table per situation; older: one per table with six rates.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE DataIniTab = '2026-01-01'")).toInt(), 11);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE DataIniTab = '2022-01-01'")).toInt(), 12);
}

// Each edition evaluated at every line limit: the next line's formula gives
// the same withholding there, within 0.02 €, except the jumps the published
// tables carry themselves. The older model's single rate jumps by design; its
// withholding must only never fall at a limit.
TEST_P(TabelasIRSTest, EveryEditionIsContinuousAtItsLineLimits) {
  struct Excecao {
    QDate edicao;
    Money tolerancia;
    QList<Money> limites; // empty: every limit
  };
  const QList<Excecao> excecoes = {
      {QDate(2023, 7, 1), M("1.05"), {}},
      {QDate(2024, 9, 1), M("1.05"), {}},
      {QDate(2024, 11, 1), M("1.05"), {}},
      {QDate(2025, 1, 1), M("1.00"), {M("957"), M("992")}},
      {QDate(2025, 10, 1), M("1.00"), {M("957"), M("992")}},
  };
  const Money passo = Money::fromRaw(1); // 0.0001 €: the first remuneration of the next line
  // Every table first: PostgreSQL reads one statement at a time on a connection.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodTab, DescTab, DataIniTab, Casado, Titulares, Dependentes, "
                                            "Pensionista, Deficiente, FArmadas, IdTab FROM IRSMaster")));
  QList<QSqlRecord> mestres;
  while (q.next())
    mestres << q.record();
  q.finish();
  int limites = 0;
  for (const QSqlRecord &m : mestres) {
    const auto valor = [&m](int i) { return m.value(i); };
    const QDate ini = QDate::fromString(valor(2).toString(), Qt::ISODate);
    SituacaoIRS s;
    s.funcionario = valor(0).toString();
    const int casadoCol = valor(3).toInt(), dep = valor(5).toInt();
    s.casado = casadoCol == 1;
    s.titulares = valor(4).toInt();
    s.pensionista = valor(6).toInt() == 1;
    s.deficiente = valor(7).toInt() == 1;
    s.fArmadas = valor(8).toInt() == 1;
    const int digito = ini.year() < 2024 ? dep : (s.casado ? dep % 10 : dep / 10);
    s.dependentes = digito == 1 ? 1 : 0; // one where the table only exists with dependants
    Money tolerancia = M("0.02");
    QList<Money> comExcecao;
    for (const Excecao &e : excecoes)
      if (e.edicao == ini) {
        tolerancia = e.tolerancia;
        comExcecao = e.limites;
      }
    QSqlQuery l;
    ASSERT_TRUE(conn->query(l,
                            QStringLiteral("SELECT L.RemMes FROM Proc2023 AS P INNER JOIN IRSMaster AS M ON M.NTab = "
                                           "P.Id1 INNER JOIN IRSDetail AS L ON L.IdTab = P.Id2 WHERE M.IdTab = ? "
                                           "ORDER BY L.RemMes"),
                            {valor(9)}));
    QList<Money> lim;
    while (l.next())
      lim << Money::fromVariant(l.value(0));
    lim.removeLast(); // the open line
    for (int i = 0; i < lim.size(); ++i) {
      const ResultadoRetencaoIRS a = ret.Calcula(s, lim.at(i), ini);
      const ResultadoRetencaoIRS b = ret.Calcula(s, lim.at(i) + passo, ini);
      ASSERT_TRUE(a.ok && b.ok) << a.erro.toStdString() << b.erro.toStdString();
      ASSERT_EQ(a.codTabela, s.funcionario) << "situation chose another table in " << ini.toString().toStdString();
      ASSERT_EQ(b.linha, a.linha + 1);
      const Money salto = (b.bruto - a.bruto).abs();
      const Money tol = comExcecao.isEmpty() || comExcecao.contains(lim.at(i)) ? tolerancia : M("0.02");
      EXPECT_LE(salto, tol) << ini.toString(Qt::ISODate).toStdString() << " table " << a.codTabela.toStdString()
                            << " limit " << lim.at(i).toString(2).toStdString() << " jump "
                            << salto.toString().toStdString();
      ++limites;
    }
  }
  EXPECT_EQ(limites, 548); // every limit of every table since July 2023

  // The older tables: a higher line never withholds less at the limit.
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT T.IdTabIRS, L.LimiteRemunIRS, T.DataIniTab FROM TabelaIRS AS T "
                                            "INNER JOIN LinhasTabIRS AS L ON L.IdTabIRS = T.IdTabIRS "
                                            "ORDER BY T.IdTabIRS, L.LimiteRemunIRS")));
  int antigos = 0;
  while (q.next()) {
    const Money lim = Money::fromVariant(q.value(1));
    if (lim >= TabelasIRS::LimiteSuperior())
      continue;
    for (int k = 0; k <= 6; ++k) {
      SituacaoIRS s = naoCasado(k);
      s.idTabelaAntiga = q.value(0).toInt();
      const QDate mes = QDate::fromString(q.value(2).toString(), Qt::ISODate);
      const ResultadoRetencaoIRS a = ret.Calcula(s, lim, mes), b = ret.Calcula(s, lim + passo, mes);
      ASSERT_TRUE(a.ok && b.ok) << a.erro.toStdString() << b.erro.toStdString();
      EXPECT_GE(b.bruto, a.bruto) << "older table " << a.codTabela.toStdString() << " limit "
                                  << lim.toString(2).toStdString() << " dependants " << k;
      ++antigos;
    }
  }
  EXPECT_GT(antigos, 1000);
}

// 2026 tables, one case per kind of table, by hand from the Despacho figures.
TEST_P(TabelasIRSTest, WithholdingOfEachKindOfTable2026) {
  SituacaoIRS deficiente = naoCasado();
  deficiente.deficiente = true;
  SituacaoIRS pensionista = naoCasado();
  pensionista.pensionista = true;
  SituacaoIRS pensionistaUmTit = casado(1);
  pensionistaUmTit.pensionista = true;
  struct Caso {
    const char *nome;
    SituacaoIRS s;
    const char *r;
    const char *tabela;
    const char *retencao;
  };
  const Caso casos[] = {
      // I line 6: 1500 x 24.1 % - 193.33 = 168.17
      {"single", naoCasado(), "1500", "I", "168"},
      // II line 6: 361.50 - 193.33 - 2 x 34.29 = 99.59
      {"with dependants", naoCasado(2), "1500", "II", "99"},
      // married two holders with dependants stay in table I: 361.50 - 193.33 - 21.43 = 146.74
      {"married two holders", casado(2, 1), "1500", "I", "146"},
      // III line 8: 2500 x 22.77 % - 289.47 - 42.86 = 236.92
      {"married single holder", casado(1, 1), "2500", "III", "236"},
      // IV line 4: 3000 x 34.9 % - 658.07 = 388.93
      {"disabled", deficiente, "3000", "IV", "388"},
      // VIII line 6: 1600 x 24.1 % - 209.96 = 175.64
      {"pension", pensionista, "1600", "VIII", "175"},
      // IX line 2 (factor): 12.5 % x 2.6 x (1381.6923 - 1040) = 111.05; 130 - 111.05 = 18.95
      {"pension, factor with a quotient limit", pensionistaUmTit, "1040", "IX", "18"},
      // a remuneration equal to a limit is in that line: I line 6, 1819 x 24.1 % - 193.33 = 245.05
      {"at a limit", naoCasado(), "1819", "I", "245"},
      // I line 2, factor: the deduction 0.325 x (1273.85 - R) is rounded to the
      // cent before it comes off, and only then is the withholding cut to the euro.
      // 1000: 125 - 0.325 x 273.85 = 125 - 89.00125 -> 125 - 89.00 = 36 (35 with 89.00125)
      {"factor deduction rounded to the cent", naoCasado(), "1000", "I", "36"},
      // 922.23: 115.27875 - 114.2765 -> 115.27875 - 114.28 = 0.99875 -> 0 (1 unrounded)
      {"factor deduction rounded up to the cent", naoCasado(), "922.23", "I", "0"},
      // 928.89: 116.11125 - 112.112 -> 116.11125 - 112.11 = 4.00125 -> 4 (3 unrounded)
      {"factor deduction rounded down to the cent", naoCasado(), "928.89", "I", "4"},
      // line 1 has rate 0; a deduction larger than the tax withholds nothing
      {"first line", naoCasado(), "920", "I", "0"},
      // II line 2: 118.75 - 0.325 x (1273.85 - 950) - 2 x 34.29 = -55.08
      {"never negative", naoCasado(2), "950", "II", "0"},
  };
  for (const Caso &c : casos) {
    const ResultadoRetencaoIRS x = ret.Calcula(c.s, M(c.r), QDate(2026, 3, 1));
    ASSERT_TRUE(x.ok) << c.nome << ": " << x.erro.toStdString();
    EXPECT_EQ(x.codTabela, QString::fromLatin1(c.tabela)) << c.nome;
    EXPECT_EQ(x.valor, M(c.retencao)) << c.nome;
  }
  // A remuneration equal to a limit is in that line, not the next.
  EXPECT_EQ(ret.Calcula(naoCasado(), M("1819"), QDate(2026, 3, 1)).linha, 6);
  EXPECT_EQ(ret.Calcula(naoCasado(), M("1819.01"), QDate(2026, 3, 1)).linha, 7);
}

// A factor line's limit is stored as an amount, to four decimals, and its
// deduction is rounded half-even to the working year's decimal places before
// the withholding is cut to the euro.
TEST_P(TabelasIRSTest, AFactorDeductionIsRoundedToTheYearsDecimalsFromAFourDecimalLimit) {
  LinhaTabelaIRS x;
  for (const LinhaTabelaIRS &l : referencia())
    if (l.tabela == QStringLiteral("I") && !l.modeloAntigo() && (!x.de.isValid() || l.de > x.de))
      x = l;
  ASSERT_TRUE(x.de.isValid());
  x.de = QDate(2030, 1, 1);
  x.ate = QDate();
  x.linha = 1;
  x.limite.reset();
  x.taxa = M("12.5");
  x.abaterFixo.reset();
  x.factor = M("1");
  x.porDependente.reset();
  x.fonte = QStringLiteral("teste");
  struct Caso {
    const char *nome, *limite;
    int casas;
    const char *bruto, *retencao;
  };
  const Caso casos[] = {
      // 200 x 12.5 % = 25; 0.125 x (200.04 - 200) = 0.005 -> 0.00 (half-even) -> 25
      {"a half cent rounds to the even cent", "200.04", 2, "25", "25"},
      // 0.125 x 0.04004 = 0.005005, but the limit holds 200.0400 -> 0.00 -> 25 (24.99 unrounded limit)
      {"the limit keeps four decimals", "200.04004", 2, "25", "25"},
      // 0.125 x 0.0401 = 0.0050125 -> 0.01 -> 24.99 -> 24
      {"past the half cent rounds up", "200.0401", 2, "24.99", "24"},
      // three decimal places: 0.005 stays -> 24.995 -> 24
      {"the year's decimal places", "200.04", 3, "24.995", "24"},
  };
  for (const Caso &c : casos) {
    x.limiteFactor = QString::fromLatin1(c.limite);
    QString erro;
    ASSERT_TRUE(TabelasIRS::Carrega(*conn, {x}, {}, erro)) << c.nome << ": " << erro.toStdString();
    RetencaoIRS r;
    ASSERT_TRUE(r.Carrega(*conn, 2030, erro)) << erro.toStdString();
    const ResultadoRetencaoIRS w = r.Calcula(naoCasado(), M("200"), QDate(2030, 3, 1), c.casas);
    ASSERT_TRUE(w.ok) << c.nome << ": " << w.erro.toStdString();
    EXPECT_EQ(w.codTabela, QStringLiteral("I")) << c.nome;
    EXPECT_EQ(w.bruto, M(c.bruto)) << c.nome;
    EXPECT_EQ(w.valor, M(c.retencao)) << c.nome;
  }
}

// The adjustments of the 2026 edition the slip processing applies.
TEST_P(TabelasIRSTest, AdjustmentsOfThe2026Edition) {
  SituacaoIRS depDef = naoCasado(2);
  depDef.dependentesDeficientes = 1;
  SituacaoIRS depDefDoisTit = casado(2, 1);
  depDefDoisTit.dependentesDeficientes = 1;
  SituacaoIRS depDefUmTit = casado(1, 1);
  depDefUmTit.dependentesDeficientes = 1;
  SituacaoIRS conjuge = casado(1, 0);
  conjuge.conjugeDeficiente = true;
  SituacaoIRS pensaoNaoCasado = naoCasado(1);
  pensaoNaoCasado.pensionista = true;
  SituacaoIRS pensaoUmTit = casado(1, 2);
  pensaoUmTit.pensionista = true;
  SituacaoIRS pensaoDoisTit = casado(2, 1);
  pensaoDoisTit.pensionista = true;
  struct Caso {
    const char *nome;
    SituacaoIRS s;
    const char *r, *retencao;
  };
  const Caso casos[] = {
      // 99.59 - 84.82 = 14.77
      {"disabled dependant, not married", depDef, "1500", "14"},
      // 146.74 - 42.41 = 104.33
      {"disabled dependant, married two holders", depDefDoisTit, "1500", "104"},
      // III line 8: 569.25 - 289.47 - 42.86 - 84.82 = 152.10
      {"disabled dependant, married single holder", depDefUmTit, "2500", "152"},
      // 569.25 - 289.47 - 135.71 = 144.07
      {"disabled spouse", conjuge, "2500", "144"},
      // VIII line 6: 175.64 - 34.29 = 141.35
      {"pensioner, not married, one dependant", pensaoNaoCasado, "1600", "141"},
      // IX line 6: 1600 x 19.28 % - 189.24 - 2 x 42.86 = 33.52
      {"pensioner, married single holder, two dependants", pensaoUmTit, "1600", "33"},
      // VIII line 6: 175.64 - 21.43 = 154.21
      {"pensioner, married two holders, one dependant", pensaoDoisTit, "1600", "154"},
      // II line 6 at 23.1 %: 346.50 - 193.33 - 3 x 34.29 = 50.30
      {"three dependants, one point off the rate", naoCasado(3), "1500", "50"},
      // I line 3 at 14.7 %, the factor deduction still at the table's 15.7 %:
      // 1108 x 14.7 % - 0.157 x 1.35 x (1554.83 - 1108) - 3 x 21.43 = 162.876 - 94.71 - 64.29 = 3.876
      {"three dependants on a factor line", casado(2, 3), "1108", "3"},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(retencao(c.s, c.r, 2026, 3), M(c.retencao)) << c.nome;
  // The earlier editions' adjustments: RetencaoIRSAjustesTest.
}

// The edition in force for the month of the pay; the 2023 model; the older model.
TEST_P(TabelasIRSTest, EditionOfTheMonthAndBothModels) {
  // 2025: 1500 on table I line 6. July: 25 % - 188.90 = 186.10; September
  // (August-September edition): 2.44 % - 28.42 = 8.18; November: the
  // October edition again as in July.
  EXPECT_EQ(retencao(naoCasado(), "1500", 2025, 7), M("186"));
  EXPECT_EQ(retencao(naoCasado(), "1500", 2025, 9), M("8"));
  EXPECT_EQ(retencao(naoCasado(), "1500", 2025, 8), M("8"));

  // Second half of 2023: II line 6, 1500 x 28.5 % - 198.37 - 34.29 = 194.84;
  // V line 6, 1500 x 21 % - 144.78 - 2 x 42.86 = 84.50.
  EXPECT_EQ(retencao(naoCasado(1), "1500", 2023, 9), M("194"));
  EXPECT_EQ(retencao(casado(1, 2), "1500", 2023, 9), M("84"));

  // Older tables (January 2022): the employee's table, the rate of his
  // number of dependants, truncated to the euro.
  QHash<QString, int> id;
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodTabIRS, IdTabIRS FROM TabelaIRS")));
  while (q.next())
    id.insert(q.value(0).toString(), q.value(1).toInt());
  const auto antiga = [&](const char *cod, int dependentes) {
    SituacaoIRS s = naoCasado(dependentes);
    s.idTabelaAntiga = id.value(QString::fromLatin1(cod));
    return s;
  };
  SituacaoIRS pensao = antiga("VII-1T", 0);
  pensao.pensionista = true;
  struct Caso {
    const char *nome;
    SituacaoIRS s;
    const char *r, *retencao;
    int mes;
  };
  const Caso casos[] = {
      {"I, two dependants: 1500 x 12.3 %", antiga("I", 2), "1500", "184", 2},
      {"I, seven dependants take the 5+ rate: 1500 x 5 %", antiga("I", 7), "1500", "75", 2},
      {"III at a limit: 1424 x 16.1 % = 229.264", antiga("III", 0), "1424", "229", 2},
      {"IV disabled, one dependant: 2000 x 6.2 %", antiga("IV", 1), "2000", "124", 2},
      {"VII pension, married single holder: 1600 x 13 %", pensao, "1600", "208", 1},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(retencao(c.s, c.r, 2022, c.mes), M(c.retencao)) << c.nome;
}

// An older table named in Proc2018 takes the lines the mapping names, moved
// by the working year's offset (2022: Id2 - 5); the others keep their own.
TEST_P(TabelasIRSTest, OlderTablesFollowTheirMappingWithTheYearOffset) {
  const int idI = conn->scalar(QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'I'")).toInt();
  const int idIII = conn->scalar(QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'III'")).toInt();
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"), {idIII, idI + 5});
  RetencaoIRS r;
  QString erro;
  ASSERT_TRUE(r.Carrega(*conn, 2022, erro)) << erro.toStdString();
  SituacaoIRS s = naoCasado(2);
  s.idTabelaAntiga = idIII;
  // III now reads the lines of I: 1500 x 12.3 % (I, two dependants), not III's rate.
  EXPECT_EQ(r.Calcula(s, M("1500"), QDate(2022, 2, 1)).valor, M("184"));
  s.idTabelaAntiga = idI;
  EXPECT_EQ(r.Calcula(s, M("1500"), QDate(2022, 2, 1)).valor, M("184"));
  // Another year takes no offset: III then reads the lines of the table I + 5.
  ASSERT_TRUE(r.Carrega(*conn, 2021, erro));
  s.idTabelaAntiga = idIII;
  const ResultadoRetencaoIRS x = r.Calcula(s, M("1500"), QDate(2022, 2, 1));
  s.idTabelaAntiga = idI + 5;
  const ResultadoRetencaoIRS y = r.Calcula(s, M("1500"), QDate(2022, 2, 1));
  ASSERT_TRUE(x.ok && y.ok) << x.erro.toStdString() << y.erro.toStdString();
  EXPECT_EQ(x.valor, y.valor);
  EXPECT_NE(x.valor, M("184"));
}

// A situation without a table stops with a message naming the employee.
TEST_P(TabelasIRSTest, NoTableIsAFailureNamingTheEmployee) {
  struct Caso {
    const char *nome;
    SituacaoIRS s;
    QDate mes;
    const char *espera;
  };
  SituacaoIRS semTabelaAntiga = naoCasado();
  SituacaoIRS pensao = naoCasado();
  pensao.pensionista = true;
  const Caso casos[] = {
      // the second half of 2023 has no table for a married single holder without dependants
      {"married single holder 2023", casado(1, 0), QDate(2023, 10, 1), "Não existe tabela de IRS em vigor em 10/2023"},
      {"married without holders", casado(0, 0), QDate(2026, 3, 1), "Não existe tabela de IRS"},
      {"pensioner in the 2023 edition", pensao, QDate(2023, 10, 1), "Não existe tabela de IRS"},
      {"older table not given", semTabelaAntiga, QDate(2022, 2, 1), "não tem tabela de IRS atribuída"},
      {"no edition", naoCasado(), QDate(2021, 6, 1), "Não existem tabelas de IRS em vigor em 06/2021"},
  };
  for (const Caso &c : casos) {
    const ResultadoRetencaoIRS x = ret.Calcula(c.s, M("1500"), c.mes);
    EXPECT_FALSE(x.ok) << c.nome;
    EXPECT_TRUE(x.valor.isZero()) << c.nome;
    EXPECT_TRUE(x.erro.contains(QStringLiteral("7 - Ana Sousa"))) << x.erro.toStdString();
    EXPECT_TRUE(x.erro.contains(QString::fromUtf8(c.espera))) << x.erro.toStdString();
  }
}

// Two tables fitting one situation: the first condition of the reading order
// wins (married: Casado 1 with the holders before Casado 2), then the lower
// table number; never the order the rows come in.
TEST_P(TabelasIRSTest, OverlappingTablesAreChosenTheSameWayWhateverTheirOrder) {
  const QByteArray linhaA = "2027-01-01,,I,\"Trabalho dependente - nao casado ou casado dois titulares\",1,,10,0,,,0,"
                            "u\n";
  const QByteArray linhaB = "2027-01-01,,II,\"Trabalho dependente - casado dois titulares\",1,,20,0,,,0,u\n";
  const QByteArray linhaC = "2027-01-01,,III,\"Trabalho dependente - nao casado ou casado dois titulares\",1,,30,0,,,0,"
                            "u\n";
  for (const QByteArray &ficheiro : {kCabecalho + linhaA + linhaB + linhaC, kCabecalho + linhaC + linhaB + linhaA}) {
    QList<LinhaTabelaIRS> l;
    QString erro;
    ASSERT_TRUE(TabelasIRSFicheiro::Le(ficheiro, l, erro)) << erro.toStdString();
    ASSERT_TRUE(TabelasIRS::Carrega(*conn, l, {}, erro)) << erro.toStdString();
    RetencaoIRS r;
    ASSERT_TRUE(r.Carrega(*conn, 2027, erro)) << erro.toStdString();
    const ResultadoRetencaoIRS casadoDois = r.Calcula(casado(2), M("1000"), QDate(2027, 1, 1));
    EXPECT_EQ(casadoDois.codTabela, QStringLiteral("II"));
    EXPECT_EQ(casadoDois.valor, M("200"));
    // Not married: I and III fit alike; the lower table number, the first loaded.
    const QString primeira = l.first().tabela;
    EXPECT_EQ(r.Calcula(naoCasado(), M("1000"), QDate(2027, 1, 1)).codTabela, primeira);
    // The card names no table where more than one fits, and says so.
    for (const SituacaoIRS &s : {casado(2), naoCasado()}) {
      QString d;
      EXPECT_TRUE(TabelasIRS::DescricaoTabelaIRS(*conn, 2027, QDate(2027, 1, 15), s, d, erro)) << erro.toStdString();
      EXPECT_EQ(d, QStringLiteral("Funcionário associado a mais que uma tabela, verifique situação..."));
    }
  }
}

// Loading an edition replaces that edition whole and only it; the older
// tables keep their keys, which employee records use.
TEST_P(TabelasIRSTest, AnEditionReplacesTheSameEditionOnly) {
  const int antes2025 =
      conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE DataIniTab LIKE '2025%'")).toInt();
  const int idAntiga = conn->scalar(QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'III'")).toInt();
  QList<LinhaTabelaIRS> propria;
  QString erro;
  ASSERT_TRUE(TabelasIRSFicheiro::Le(kCabecalho + "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes "
                                                  "ou casado dois titulares\",1,,10,0,,,0,u\n",
                                     propria, erro))
      << erro.toStdString();
  int edicoes = 0;
  ASSERT_TRUE(TabelasIRS::Carrega(*conn, propria, {}, erro, &edicoes)) << erro.toStdString();
  EXPECT_EQ(edicoes, 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE DataIniTab = '2026-01-01'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE DataIniTab LIKE '2025%'")).toInt(),
            antes2025);
  RetencaoIRS r;
  ASSERT_TRUE(r.Carrega(*conn, 2026, erro));
  // The pensioner's table of the shipped edition is gone with it: no mixing.
  SituacaoIRS pensao = naoCasado();
  pensao.pensionista = true;
  EXPECT_FALSE(r.Calcula(pensao, M("1600"), QDate(2026, 3, 1)).ok);
  EXPECT_EQ(r.Calcula(naoCasado(), M("1500"), QDate(2026, 3, 1)).valor, M("150"));

  // Reloading the shipped file for 2022 keeps the older tables' keys.
  ASSERT_TRUE(TabelasIRS::ImportaFicheiro(*conn, QString(), 2022, QStringLiteral("ADMIN"), erro, &edicoes))
      << erro.toStdString();
  EXPECT_EQ(edicoes, 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'III'")).toInt(), idAntiga);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS")).toInt(), 12);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS")).toInt(), 367);
}

// A file without an edition of the working year imports nothing and says so,
// the user's file as the shipped one, never "0 editions imported".
TEST_P(TabelasIRSTest, AFileWithoutTheYearsEditionIsRefused) {
  const int mestres = conta("IRSMaster"), antigas = conta("TabelaIRS");
  QTemporaryDir dir;
  const QString outro = dir.filePath(QStringLiteral("outro.csv"));
  {
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kCabecalho + "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
                         "titulares\",1,,10,0,,,0,u\n");
  }
  QString erro;
  int edicoes = -1;
  EXPECT_FALSE(TabelasIRS::ImportaFicheiro(*conn, outro, 2025, QStringLiteral("ADMIN"), erro, &edicoes));
  EXPECT_EQ(erro, QStringLiteral("O ficheiro outro.csv não tem tabelas de IRS do ano 2025."));
  EXPECT_EQ(edicoes, 0);
  EXPECT_FALSE(TabelasIRS::ImportaFicheiro(*conn, QString(), 2021, QStringLiteral("ADMIN"), erro, &edicoes));
  EXPECT_EQ(erro, QStringLiteral("O ficheiro de tabelas não tem tabelas de IRS do ano 2021."));
  EXPECT_EQ(conta("IRSMaster"), mestres);
  EXPECT_EQ(conta("TabelaIRS"), antigas);
  // Its own year it imports, with a rate written "-0" and one of "12.5" as they are.
  {
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kCabecalho +
            "2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois titulares\",1,920,-0,0,,,"
            "0,u\n2026-01-01,,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois titulares\",2,,12.5,"
            "100,,,0,u\n");
  }
  ASSERT_TRUE(TabelasIRS::ImportaFicheiro(*conn, outro, 2026, QStringLiteral("ADMIN"), erro, &edicoes))
      << erro.toStdString();
  EXPECT_EQ(edicoes, 1);
  QList<LinhaTabelaIRS> lidas;
  ASSERT_TRUE(TabelasIRS::Le(*conn, lidas, erro)) << erro.toStdString();
  QStringList taxas;
  for (const LinhaTabelaIRS &l : lidas)
    if (l.de == QDate(2026, 1, 1))
      taxas << l.taxa.toString();
  EXPECT_EQ(taxas.join(QLatin1Char(' ')), QStringLiteral("0.0000 12.5000"));
}

// An older table that employees use is not dropped by a file that lacks it.
TEST_P(TabelasIRSTest, AnOlderTableInUseStaysWhenAFileLacksIt) {
  const int idVII = conn->scalar(QStringLiteral("SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'VII'")).toInt();
  exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdTabIRS) VALUES (1, '1', 'A', ?)"),
       {idVII});
  QList<LinhaTabelaIRS> l;
  for (const LinhaTabelaIRS &x : referencia())
    if (x.de == QDate(2022, 1, 1) && x.tabela != QStringLiteral("VII"))
      l << x;
  QString erro;
  EXPECT_FALSE(TabelasIRS::Carrega(*conn, l, {}, erro));
  EXPECT_TRUE(
      erro.contains(QStringLiteral("A tabela de IRS VII da edição de 2022-01-01 está atribuída a funcionários")))
      << erro.toStdString();
  EXPECT_EQ(conta("TabelaIRS"), 12);
  EXPECT_EQ(conta("LinhasTabIRS"), 367);
}

// A new year takes the shipped editions of its year that it lacks and keeps
// the ones it has.
TEST_P(TabelasIRSTest, NewYearLoadsOnlyMissingEditionsOfItsYear) {
  for (const char *t : {"IRSDetail", "Proc2023", "IRSMaster", "LinhasTabIRS", "TabelaIRS"})
    exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
  QList<LinhaTabelaIRS> propria;
  QString erro;
  ASSERT_TRUE(TabelasIRSFicheiro::Le(kCabecalho + "2025-08-01,2025-09-30,I,\"Trabalho dependente - nao casado sem "
                                                  "dependentes ou casado dois titulares\",1,,10,0,,,0,u\n",
                                     propria, erro));
  ASSERT_TRUE(TabelasIRS::Carrega(*conn, propria, {}, erro)) << erro.toStdString();
  ASSERT_TRUE(TabelasIRS::CarregaReferencia(*conn, 2025, erro)) << erro.toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT DataIniTab, COUNT(*) FROM IRSMaster GROUP BY DataIniTab "
                                            "ORDER BY DataIniTab")));
  QStringList edicoes;
  while (q.next())
    edicoes << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
  EXPECT_EQ(edicoes.join(QLatin1Char(' ')), QStringLiteral("2025-01-01=7 2025-08-01=1 2025-10-01=7"));
  EXPECT_EQ(conta("TabelaIRS"), 0);
}

// A failure while writing leaves every table as it was.
TEST_P(TabelasIRSTest, AFailedLoadChangesNothing) {
  // The first edition of the file is deleted before the statement that fails.
  const int mestres = conta("IRSMaster"), linhas = conta("IRSDetail"), antigas = conta("TabelaIRS");
  exec(QStringLiteral("DROP TABLE LinhasTabIRS"));
  QString erro;
  EXPECT_FALSE(TabelasIRS::Carrega(*conn, referencia(), {}, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO CARREGAR AS TABELAS DE IRS"))) << erro.toStdString();
  EXPECT_EQ(conta("IRSMaster"), mestres);
  EXPECT_EQ(conta("IRSDetail"), linhas);
  EXPECT_EQ(conta("TabelaIRS"), antigas);
}

// The withholding reads nothing from the database once the tables are loaded.
TEST_P(TabelasIRSTest, WithholdingNeedsNoDatabaseAfterLoading) {
  for (const char *t : {"IRSDetail", "Proc2023", "IRSMaster", "LinhasTabIRS", "TabelaIRS"})
    exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t)));
  EXPECT_EQ(retencao(naoCasado(), "1500", 2026, 3), M("168"));
}

// The name of the table of each situation, as the withholding chooses it.
TEST_P(TabelasIRSTest, DescriptionNamesTheTableTheWithholdingUses) {
  SituacaoIRS deficiente = casado(2, 2);
  deficiente.deficiente = true;
  SituacaoIRS pensionista = casado(1);
  pensionista.pensionista = true;
  const struct {
    SituacaoIRS s;
    const char *tabela;
  } casos[] = {
      {naoCasado(), "I - Trabalho dependente - não casado sem dependentes ou casado dois titulares"},
      {naoCasado(2), "II - Trabalho dependente - não casado com um ou mais dependentes"},
      {casado(1, 1), "III - Trabalho dependente - casado unico titular"},
      {casado(2, 2), "I - Trabalho dependente - não casado sem dependentes ou casado dois titulares"},
      {deficiente,
       "VI - Trabalho dependente - casado dois titulares com um ou mais dependentes - pessoa com deficiencia"},
      {pensionista, "IX - Pensoes - casado unico titular"},
  };
  const auto descricao = [&](int ano, const QDate &data, const SituacaoIRS &s) {
    QString d, erro;
    EXPECT_TRUE(TabelasIRS::DescricaoTabelaIRS(*conn, ano, data, s, d, erro)) << erro.toStdString();
    return d;
  };
  for (const auto &c : casos) {
    const QString d = descricao(2026, QDate(2026, 3, 15), c.s);
    EXPECT_EQ(d, QString::fromUtf8(c.tabela));
    const ResultadoRetencaoIRS r = ret.Calcula(c.s, M("1500"), QDate(2026, 3, 1));
    EXPECT_EQ(d, r.codTabela + QStringLiteral(" - ") + r.descTabela);
  }
  // Before any table is in force.
  EXPECT_EQ(descricao(2021, QDate(2021, 3, 15), naoCasado()),
            QStringLiteral("Não existe tabela de IRS para este funcionário..."));
  // Every designation of the shipped tables writes "não" with its accent.
  QList<LinhaTabelaIRS> enviadas;
  QString falha;
  ASSERT_TRUE(TabelasIRSFicheiro::LeReferencia(enviadas, falha)) << falha.toStdString();
  for (const LinhaTabelaIRS &l : enviadas)
    EXPECT_FALSE(
        l.situacao.contains(QRegularExpression(QStringLiteral("\\bnao\\b"), QRegularExpression::CaseInsensitiveOption)))
        << l.tabela.toStdString() << " " << l.situacao.toStdString();
  // Tables that cannot be read name nothing: the failure is the caller's to report.
  exec(QStringLiteral("DROP TABLE IRSDetail"));
  QString d = QStringLiteral("antes"), erro;
  EXPECT_FALSE(TabelasIRS::DescricaoTabelaIRS(*conn, 2026, QDate(2026, 3, 15), naoCasado(), d, erro));
  EXPECT_EQ(d, QStringLiteral("antes"));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO LER AS TABELAS DE IRS\n"))) << erro.toStdString();
}

QV_INSTANTIATE_DB_TEST(TabelasIRSTest);

// The edition of the shipped tables the check looks for on a working date.
TEST(TabelasIRSVerificacaoTest, EditionInForceOnTheWorkingDate) {
  const struct {
    int ano;
    QDate data, edicao;
    bool antigo;
  } casos[] = {
      {2024, QDate(2024, 10, 15), QDate(2024, 9, 1), false},
      {2024, QDate(2024, 11, 1), QDate(2024, 11, 1), false},
      {2024, QDate(2024, 8, 31), QDate(2024, 1, 1), false},
      {2025, QDate(2025, 9, 30), QDate(2025, 8, 1), false},
      {2025, QDate(2026, 2, 1), QDate(2025, 10, 1), false}, // a date past the year: its last edition
      {2026, QDate(2026, 3, 15), QDate(2026, 1, 1), false},
      {2027, QDate(2027, 5, 1), QDate(2026, 1, 1), false}, // no edition of its own: the one still in force
      {2023, QDate(2023, 3, 1), QDate(2023, 7, 1), false}, // before the year's first edition: that edition
      {2022, QDate(2022, 6, 1), QDate(2022, 1, 1), true},
      {2021, QDate(2021, 6, 1), QDate(), false}, // none shipped: nothing to look for
  };
  for (const auto &c : casos) {
    bool antigo = !c.antigo;
    EXPECT_EQ(TabelasIRS::EdicaoEmVigor(c.ano, c.data, &antigo), c.edicao)
        << c.ano << " " << c.data.toString().toStdString();
    EXPECT_EQ(antigo, c.antigo) << c.ano;
  }
}

class TabelasIRSVerificacaoDbTest : public PayrollDbTest {
protected:
  TabelasIRS::Verificacao verifica(int ano, const QDate &data) {
    TabelasIRS::Verificacao v;
    QString erro;
    EXPECT_TRUE(TabelasIRS::VerificaTabelasIRS(*conn, ano, data, v, erro)) << erro.toStdString();
    return v;
  }
};

// Current, not current and missing tables of a year, on both engines.
TEST_P(TabelasIRSVerificacaoDbTest, TablesOfTheWorkingYearAreCurrent) {
  // No tables at all.
  EXPECT_FALSE(verifica(2025, QDate(2025, 3, 1)).atual);

  QString erro;
  TabelasIRS::Opcoes o;
  o.ano = 2025;
  ASSERT_TRUE(TabelasIRS::Carrega(*conn, referencia(), o, erro)) << erro.toStdString();
  EXPECT_TRUE(verifica(2025, QDate(2025, 3, 1)).atual);
  EXPECT_TRUE(verifica(2025, QDate(2025, 11, 2)).atual);
  // The latest edition of the year missing: current until it begins.
  exec(QStringLiteral("DELETE FROM IRSMaster WHERE DataIniTab = '2025-10-01'"));
  EXPECT_TRUE(verifica(2025, QDate(2025, 9, 30)).atual);
  const TabelasIRS::Verificacao v = verifica(2025, QDate(2025, 10, 1));
  EXPECT_FALSE(v.atual);
  EXPECT_EQ(v.edicao, QDate(2025, 10, 1));
  EXPECT_FALSE(v.modeloAntigo);
  // Other years' editions are not in this database; 2022 is of the older tables.
  EXPECT_FALSE(verifica(2024, QDate(2024, 5, 1)).atual);
  const TabelasIRS::Verificacao antigas = verifica(2022, QDate(2022, 5, 1));
  EXPECT_FALSE(antigas.atual);
  EXPECT_TRUE(antigas.modeloAntigo);
  ASSERT_TRUE(TabelasIRS::CarregaReferencia(*conn, 2022, erro)) << erro.toStdString();
  EXPECT_TRUE(verifica(2022, QDate(2022, 5, 1)).atual);
  // The years before the shipped tables: the older tables are the year's
  // when every one was last changed in it.
  const TabelasIRS::Verificacao v2021 = verifica(2021, QDate(2021, 5, 1));
  EXPECT_FALSE(v2021.atual); // the 2022 tables just loaded
  EXPECT_TRUE(v2021.modeloAntigo);
  EXPECT_FALSE(v2021.edicao.isValid());
  exec(QStringLiteral("UPDATE TabelaIRS SET ControloData = '2021-01-04'"));
  EXPECT_TRUE(verifica(2021, QDate(2021, 5, 1)).atual);
  EXPECT_FALSE(verifica(2001, QDate(2001, 5, 1)).atual);
  exec(QStringLiteral("UPDATE TabelaIRS SET ControloData = '2001-01-04' WHERE IdTabIRS = (SELECT MIN(IdTabIRS) FROM "
                      "TabelaIRS)"));
  EXPECT_FALSE(verifica(2021, QDate(2021, 5, 1)).atual);
  // No tables at all: nothing stamped another year.
  exec(QStringLiteral("DELETE FROM TabelaIRS"));
  EXPECT_TRUE(verifica(2010, QDate(2010, 5, 1)).atual);
}

QV_INSTANTIATE_DB_TEST(TabelasIRSVerificacaoDbTest);
