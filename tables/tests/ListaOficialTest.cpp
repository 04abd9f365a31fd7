// The import of official lists on both engines: a text list (titles, a byte
// order mark, CR LF, quoted fields, an apostrophe) loads the CAE codes with
// their stamps and marks in force only the codes it names; loaded again it
// updates them and keeps the codes it leaves out. A damaged list (every fault
// the import knows) is refused naming the line and the field, and the table
// stays as it was. An Access table is read through a stand-in for mdb-export
// on PATH, and a missing program is named.
#include "tables/ListaOficial.h"
#include "platform/sys/Relogio.h"
#include "tables/OficiaisSchema.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using namespace ListaOficial;

Destino cae() {
  Destino d;
  d.tabela = QStringLiteral("TabCAE");
  d.colunaCodigo = QStringLiteral("CodCAE");
  d.colunaNome = QStringLiteral("DescCAE");
  d.colunaActivo = QStringLiteral("ActCAE");
  return d;
}

class ListaOficialTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    OficiaisSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    carimbo.utilizador = QStringLiteral("RUI");
    carimbo.relogio = &relogio; // no date given: the stamps are the clock's day
  }
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }
  QString ficheiro(const QByteArray &dados, const char *nome = "lista.csv") {
    const QString caminho = pasta.filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    return caminho;
  }
  // Every row of the CAE table: code, designation, in force, user.
  QStringList linhas() {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT CodCAE, DescCAE, ActCAE, ControloUser FROM TabCAE ORDER BY "
                                              "CodCAE")));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1|%2|%3|%4")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return r;
  }
  bool importa(const QByteArray &dados, QString &erro, const Destino &d = cae()) {
    Resumo r;
    const bool ok = ImportaCsv(*conn, d, ficheiro(dados), carimbo, r, erro);
    resumo = r;
    return ok;
  }

  QTemporaryDir pasta;
  RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(8, 0))};
  Carimbo carimbo;
  Resumo resumo;
};

TEST_P(ListaOficialTest, ATextListLoadsAndLoadedAgainUpdatesKeepingTheCodesItLeavesOut) {
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('99999', 'Criado pelo utilizador', 1)");
  QString erro;
  ASSERT_TRUE(importa("\xEF\xBB\xBF"
                      "Codigo;Descricao\r\n"
                      "01110;Cereais e leguminosas\r\n"
                      " 10711 ;\"Panificação; pastelaria\"\r\n"
                      "\r\n"
                      "47111;Comércio a retalho d'hipermercados\r\n",
                      erro))
      << erro.toStdString();
  EXPECT_EQ(resumo.inseridos, 3);
  EXPECT_EQ(resumo.actualizados, 0);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("01110|Cereais e leguminosas|1|RUI"),
                                   QStringLiteral("10711|Panificação; pastelaria|1|RUI"),
                                   QStringLiteral("47111|Comércio a retalho d´hipermercados|1|RUI"),
                                   QStringLiteral("99999|Criado pelo utilizador|0|")}));
  EXPECT_EQ(QDate::fromString(
                conn->scalar(QStringLiteral("SELECT Registo FROM TabCAE WHERE CodCAE = '01110'")).toString().left(10),
                Qt::ISODate),
            QDate(2026, 3, 2));

  // Again, without titles: one designation changed, one code gone from the list (kept, no longer in force).
  carimbo.utilizador = QStringLiteral("ANA");
  ASSERT_TRUE(importa("01110;Cereais, leguminosas e oleaginosas\n10711;\"Panificação; pastelaria\"\n", erro))
      << erro.toStdString();
  EXPECT_EQ(resumo.inseridos, 0);
  EXPECT_EQ(resumo.actualizados, 2);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("01110|Cereais, leguminosas e oleaginosas|1|ANA"),
                                   QStringLiteral("10711|Panificação; pastelaria|1|ANA"),
                                   QStringLiteral("47111|Comércio a retalho d´hipermercados|0|RUI"),
                                   QStringLiteral("99999|Criado pelo utilizador|0|")}));
}

TEST_P(ListaOficialTest, ADamagedListIsRefusedNamingTheLineAndTheFieldAndNothingIsWritten) {
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('01110', 'Cereais', 1)");
  const QStringList antes = linhas();
  const struct {
    QByteArray dados;
    const char *mensagem;
  } casos[] = {
      {"01120;Arroz\n01130;Legumes;a mais\n", "Linha 2: tem 3 campo(s); são esperados 2 (Codigo;Descricao)."},
      {"01120;Arroz\n01130\n", "Linha 2: tem 1 campo(s); são esperados 2 (Codigo;Descricao)."},
      {"Codigo;Descricao\n01120;Arroz\n01130;Legumes\n01120;Arroz outra vez\n",
       "Linha 4: o código 01120 repete-se (já estava em: Linha 2)."},
      {"01120;Arroz\n01130;Legumes\n01140;Cana-de-a\xE7\xFA"
       "car\n",
       "Linha 3: o texto não está em UTF-8 (grave o ficheiro com a codificação UTF-8)."},
      {"01120;Arroz\n  ;Sem código\n", "Linha 2: o campo Codigo está vazio."},
      {"01120;Arroz\n01130123456;Código de onze\n", "Linha 2: o campo Codigo tem 11 caracteres; o máximo é 10."},
      {"01120;Arroz\n01130;\"Legumes\n", "Linha 2: as aspas abertas nesta linha não se fecham."},
      {"Codigo;Descricao\n\n", "A lista não tem linhas para importar (Codigo;Descricao)."},
  };
  for (const auto &c : casos) {
    QString erro;
    EXPECT_FALSE(importa(c.dados, erro)) << c.mensagem;
    EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(linhas(), antes) << c.mensagem;
  }
  // A description wider than its column is named too (the legal natures take 50 characters).
  Destino nat;
  nat.tabela = QStringLiteral("NatJuridica");
  nat.colunaCodigo = QStringLiteral("CodNatJ");
  nat.colunaNome = QStringLiteral("DescNatJ");
  QString erro;
  EXPECT_FALSE(importa("01;Sociedade por quotas\n02;" + QByteArray(51, 'x') + "\n", erro, nat));
  EXPECT_EQ(erro, QStringLiteral("Linha 2: o campo Descricao tem 51 caracteres; o máximo é 50."));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM NatJuridica")).toInt(), 0);
  // A target the catalogue does not declare is refused before the file is read.
  Destino fora = nat;
  fora.colunaNome = QStringLiteral("DescNatJ; DROP TABLE NatJuridica");
  EXPECT_FALSE(importa("01;Sociedade por quotas\n", erro, fora));
  EXPECT_EQ(erro, QStringLiteral("A tabela NatJuridica não está preparada para receber esta lista."));
  EXPECT_TRUE(importa("01;Sociedade por quotas\n", erro, nat)) << erro.toStdString();
}

TEST_P(ListaOficialTest, AnAccessTableIsReadThroughMdbExportAndAMissingProgramIsNamed) {
  const QByteArray caminhoAntes = qgetenv("PATH");
  // A stand-in for mdb-export: the file and the table as separate arguments,
  // the table's columns in its own order and quoted as the real one quotes them.
  QDir programas(pasta.filePath(QStringLiteral("bin")));
  ASSERT_TRUE(programas.mkpath(QStringLiteral(".")));
  const QString script = programas.filePath(QStringLiteral("mdb-export"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "[ $# -eq 2 ] || { echo \"argumentos: $#\" >&2; exit 2; }\n"
            "case \"$1\" in /*) ;; *) echo 'caminho relativo' >&2; exit 2;; esac\n"
            "[ -f \"$1\" ] || { echo 'sem ficheiro' >&2; exit 1; }\n"
            "if [ \"$2\" = 'CAE' ]; then\n"
            "  printf 'Versao,CodCAE,DescCAE\\n1,\"01110\",\"Cereais, leguminosas\"\\n1,\"10711\",\"P\\303\\243o "
            "\"\"fresco\"\"\"\\n'\n"
            "elif [ \"$2\" = 'Repetida' ]; then\n"
            "  printf 'CodCAE,DescCAE\\n01110,Um\\n01110,Dois\\n'\n"
            "else echo \"Table $2 not found\" >&2; exit 1; fi\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  qputenv("PATH", programas.absolutePath().toLocal8Bit() + ':' + caminhoAntes);
  const QString mdb = ficheiro("binario", "TabQP2003.mdb");
  OrigemMdb o{QStringLiteral("CAE"), QStringLiteral("CodCAE"), QStringLiteral("DescCAE"), {}};
  QString erro;
  Resumo r;
  EXPECT_TRUE(Importa(*conn, cae(), mdb, o, carimbo, r, erro)) << erro.toStdString();
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("01110|Cereais, leguminosas|1|RUI"),
                                   QStringLiteral("10711|Pão \"fresco\"|1|RUI")}));
  const QStringList antes = linhas();
  o.tabela = QStringLiteral("Repetida");
  EXPECT_FALSE(Importa(*conn, cae(), mdb, o, carimbo, r, erro));
  EXPECT_EQ(erro, QStringLiteral("Registo 2 da tabela Repetida: o código 01110 repete-se (já estava em: Registo 1 da "
                                 "tabela Repetida)."));
  o.tabela = QStringLiteral("CAE");
  o.colunaNome = QStringLiteral("Designacao");
  EXPECT_FALSE(Importa(*conn, cae(), mdb, o, carimbo, r, erro));
  EXPECT_EQ(erro, QStringLiteral("A tabela CAE do ficheiro %1 não tem a coluna Designacao.").arg(mdb));
  o.tabela = QStringLiteral("Outra");
  EXPECT_FALSE(Importa(*conn, cae(), mdb, o, carimbo, r, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("Table Outra not found"))) << erro.toStdString();
  EXPECT_EQ(linhas(), antes);

  // Without the program: what is missing, and the text form offered instead.
  qputenv("PATH", pasta.filePath(QStringLiteral("vazia")).toLocal8Bit());
  EXPECT_FALSE(Importa(*conn, cae(), mdb, o, carimbo, r, erro));
  qputenv("PATH", caminhoAntes);
  EXPECT_EQ(erro, QStringLiteral("Não é possível ler o ficheiro %1: falta o programa mdb-export (pacote mdbtools). "
                                 "Instale o pacote mdbtools ou importe a lista num ficheiro de texto "
                                 "(Codigo;Descricao).")
                      .arg(mdb));
  EXPECT_EQ(linhas(), antes);
}

QV_INSTANTIATE_DB_TEST(ListaOficialTest);

} // namespace
