// The staff-census reference lists of 2003 (text files) and 2006 (an Access
// file read through a stand-in for mdb-export on PATH) merged on both engines:
// new codes added with their stamps, existing ones kept or refreshed as each
// list says, texts cut to the columns, a second run adding nothing. A damaged
// list, an Access file no reader opens, or a year without the 2006 columns,
// is told and changes nothing; a 2003 merge the year refuses keeps what ran
// before it.
#include "dbupdate/ReferenciasQP.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ReferenciasQPTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ASSERT_TRUE(pasta.isValid());
  }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString();
  }
  std::string valor(const QString &sql) {
    const QVariant v = conn->scalar(sql);
    EXPECT_TRUE(v.isValid()) << sql.toStdString() << conn->lastError().toStdString();
    return v.isNull() ? std::string("NULL") : v.toString().toStdString();
  }
  void escreve(const QString &nome, const QByteArray &texto) {
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  // The six 2003 lists; the parishes' list as given.
  void listas2003(const QByteArray &freguesias) {
    escreve(QStringLiteral("QP2003_PROFISSOES.csv"),
            "Codigo;Descricao\r\n1111;Legisladores\r\n2221;\"M\xc3\xa9\x64icos; especialistas\"\r\n");
    escreve(QStringLiteral("QP2003_PATRONATO.csv"),
            "\xef\xbb\xbf\x43odigo;Descricao\n001;Associa\xc3\xa7\xc3\xa3o A\n");
    escreve(QStringLiteral("QP2003_PAISES.csv"), "Codigo;Descricao\n000;Portugal\n204;Angola\n");
    escreve(QStringLiteral("QP2003_JURIDICA.csv"), "Codigo;Descricao\n11;Sociedade An\xc3\xb3nima\n");
    escreve(QStringLiteral("QP2003_FREQUESIAS.csv"), freguesias);
    escreve(QStringLiteral("QP2003_CAE.csv"),
            "Codigo;Descricao\n01110;Cereais e leguminosas\n47190;" + QByteArray(60, 'x') + "\n");
  }
  int linhas(const char *tabela) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
  }
  QTemporaryDir pasta;
};

TEST_P(ReferenciasQPTest, The2003ListsAddTheMissingCodesOnceAndRefreshTheParishes) {
  exec(QStringLiteral("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('1111', 'Dirigentes')"));
  exec(QStringLiteral("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('010101', 'Antiga')"));
  exec(QStringLiteral("DELETE FROM TipoFuncionario WHERE CodTipoFunc = '0'"));
  listas2003("Codigo;Descricao;Concelho;Distrito\n010101;Agueda;Agueda;Aveiro\n010102;Aguada;Agueda;Aveiro\n");
  QString msg;
  ASSERT_TRUE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg)) << msg.toStdString();
  EXPECT_EQ(msg, QStringLiteral("FIM DE IMPORTAÇÃO DE DADOS PARA TABELAS NOVAS"));
  EXPECT_EQ(valor(QStringLiteral(
                "SELECT ActCAE || ' ' || CAST(Registo AS VARCHAR(10)) || ' ' || ControloUser FROM TabCAE WHERE CodCAE "
                "= '01110'")),
            std::string("1 2003-11-01 SYS"));
  EXPECT_EQ(valor(QStringLiteral("SELECT LENGTH(DescCAE) FROM TabCAE WHERE CodCAE = '47190'")), std::string("50"));
  // A profession already there keeps its text; a new one is added whole.
  EXPECT_EQ(valor(QStringLiteral("SELECT GrupoProfissao FROM Profissoes WHERE CodProfissao = '1111'")),
            std::string("Dirigentes"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescProfissao FROM Profissoes WHERE CodProfissao = '2221'")),
            std::string("Médicos; especialistas"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescFreg || ' ' || DistritoFreg FROM Freguesia WHERE CodFreg = '010101'")),
            std::string("Agueda Aveiro"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescTipoFunc FROM TipoFuncionario WHERE CodTipoFunc = '0'")),
            std::string("Não Aplicável"));
  const int antes = linhas("TabCAE") + linhas("Profissoes") + linhas("Freguesia") + linhas("TipoFuncionario") +
                    linhas("Contrato") + linhas("Paises");
  ASSERT_TRUE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg)) << msg.toStdString();
  EXPECT_EQ(linhas("TabCAE") + linhas("Profissoes") + linhas("Freguesia") + linhas("TipoFuncionario") +
                linhas("Contrato") + linhas("Paises"),
            antes);

  // The codes the 2003 update step kept from the year's earlier table (never
  // stamped) that the list holds come in force with the list's stamps and keep
  // their designation; a code a card wrote, and a kept one the list lacks, stay.
  exec(QStringLiteral("DELETE FROM TabCAE"));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais'), ('99999', 'Antiga')"));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE, Registo, ControloUser, ControloData) VALUES ('47190', "
                      "'Comércio', '2024-02-01', 'ANA', '2024-02-03')"));
  ASSERT_TRUE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg)) << msg.toStdString();
  const struct {
    const char *codigo, *linha;
  } cae[] = {{"01110", "1 Cereais 2003-11-01 SYS 2003-11-01"},
             {"47190", "0 Comércio 2024-02-01 ANA 2024-02-03"},
             {"99999", "0 Antiga - - -"}};
  for (const auto &c : cae)
    EXPECT_EQ(valor(QStringLiteral("SELECT ActCAE || ' ' || DescCAE || ' ' || COALESCE(Registo, '-') || ' ' || "
                                   "COALESCE(ControloUser, '-') || ' ' || COALESCE(ControloData, '-') FROM TabCAE "
                                   "WHERE CodCAE = '%1'")
                        .arg(QLatin1String(c.codigo))),
              std::string(c.linha))
        << c.codigo;
  EXPECT_EQ(linhas("TabCAE"), 3);
}

// A damaged list (a line short of a field, an open quote, a missing list) is
// refused naming the file and the line, before anything is written.
TEST_P(ReferenciasQPTest, ADamagedListIsToldAndNothingIsWritten) {
  struct Caso {
    QByteArray freguesias;
    const char *diz;
  };
  const QList<Caso> casos = {
      {"Codigo;Descricao;Concelho;Distrito\n010101;Agueda;Agueda\n", "QP2003_FREQUESIAS.csv, linha 2"},
      {"Codigo;Descricao;Concelho;Distrito\n010101;\"Agueda;Agueda;Aveiro\n", "linha 2: aspas por fechar"},
      {"Codigo;Descricao;Concelho\n010101;Agueda;Agueda\n", "falta a coluna Distrito"},
      {"Codigo;Descricao;Concelho;Distrito\n;Agueda;Agueda;Aveiro\n", "falta o código"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.diz);
    listas2003(c.freguesias);
    QString msg;
    EXPECT_FALSE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("ERROS NA IMPORTAÇÃO\n"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QString::fromUtf8(c.diz))) << msg.toStdString();
    EXPECT_EQ(linhas("TabCAE"), 0);
  }
  listas2003("Codigo;Descricao;Concelho;Distrito\n010101;Agueda;Agueda;Aveiro\n");
  QFile::remove(pasta.filePath(QStringLiteral("QP2003_CAE.csv")));
  QString msg;
  EXPECT_FALSE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg));
  EXPECT_TRUE(msg.contains(QStringLiteral("QP2003_CAE"))) << msg.toStdString();
  EXPECT_EQ(linhas("Profissoes"), 0);
}

// No lists in the folder: a failed import that writes nothing. A year that
// refuses the merge half way (the worker types' table away): a failed
// import; the merges before the refusal stay, each committed as it ran, and
// a run once the table is back finishes the import.
TEST_P(ReferenciasQPTest, NoListsOrAMergeTheYearRefusesIsAFailedImportThatARerunFinishes) {
  QString msg;
  EXPECT_FALSE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg));
  EXPECT_TRUE(msg.startsWith(QStringLiteral("FALHA NA IMPORTAÇÃO\n"))) << msg.toStdString();
  EXPECT_TRUE(msg.contains(QStringLiteral("TabQP2003.mdb"))) << msg.toStdString();
  EXPECT_EQ(linhas("TabCAE") + linhas("Profissoes"), 0);
  listas2003("Codigo;Descricao;Concelho;Distrito\n010101;Agueda;Agueda;Aveiro\n");
  const int contratos = linhas("Contrato");
  exec(QStringLiteral("ALTER TABLE TipoFuncionario RENAME TO TipoFuncionarioFora"));
  EXPECT_FALSE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg));
  EXPECT_TRUE(msg.startsWith(QStringLiteral("FALHA NA IMPORTAÇÃO\n"))) << msg.toStdString();
  EXPECT_EQ(linhas("TabCAE"), 2);
  EXPECT_EQ(linhas("Profissoes"), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT DescFreg FROM Freguesia WHERE CodFreg = '010101'")), "Agueda");
  EXPECT_EQ(linhas("Contrato"), contratos);
  exec(QStringLiteral("ALTER TABLE TipoFuncionarioFora RENAME TO TipoFuncionario"));
  EXPECT_TRUE(ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg)) << msg.toStdString();
  EXPECT_EQ(linhas("TabCAE"), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT DescTipoFunc FROM TipoFuncionario WHERE CodTipoFunc = '0'")), "Não Aplicável");
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE CodContrato = '0'")), "1");
}

// The Access file in the folder with no reader that opens it (mdb-export
// missing, or a stand-in that cannot start) is a failed import; a reader
// that opens the file and refuses a table is a list in error. Nothing is
// written either way.
TEST_P(ReferenciasQPTest, AnAccessFileNoReaderOpensIsAFailedImportAndATableItRefusesAnError) {
  struct Caso {
    const char *leitor; // the stand-in's text; none: no mdb-export on PATH
    const char *titulo;
    const char *diz;
  };
  const QList<Caso> casos = {
      {nullptr, "FALHA NA IMPORTAÇÃO\n", "falta o programa mdb-export"},
      {"#!/nao/existe/interpretador\n", "FALHA NA IMPORTAÇÃO\n", "não arrancou"},
      {"#!/bin/sh\necho \"Error: Table $4 does not exist in this database.\" >&2\nexit 1\n", "ERROS NA IMPORTAÇÃO\n",
       "does not exist"},
  };
  escreve(QStringLiteral("TabQP2003.mdb"), "Standard Jet DB");
  const QString bin = pasta.filePath(QStringLiteral("bin"));
  const QString script = bin + QStringLiteral("/mdb-export");
  const QByteArray caminho = qgetenv("PATH");
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.diz);
    QDir(bin).removeRecursively();
    QDir(pasta.path()).mkpath(QStringLiteral("bin"));
    if (c.leitor) {
      QFile f(script);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.leitor);
      f.close();
      QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.toLocal8Bit());
    QString msg;
    const bool ok = ReferenciasQP::ImportaQP2003(*conn, pasta.path(), msg);
    qputenv("PATH", caminho);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.titulo))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QString::fromUtf8(c.diz))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("TabQP2003.mdb"))) << msg.toStdString();
    EXPECT_EQ(linhas("TabCAE") + linhas("Profissoes"), 0);
  }
}

TEST_P(ReferenciasQPTest, The2006ListsFromTheAccessFileUpdateInsertAndRecode) {
  // A stand-in for mdb-export: prints the table's file, as mdb-export prints a table.
  QDir(pasta.path()).mkpath(QStringLiteral("bin"));
  QDir(pasta.path()).mkpath(QStringLiteral("tabelas"));
  const QString script = pasta.filePath(QStringLiteral("bin/mdb-export"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n[ \"$1\" = \"-d\" ] && [ \"$2\" = \";\" ] || exit 2\n"
                           "exec cat \"%1/$4.txt\"\n")
                .arg(pasta.filePath(QStringLiteral("tabelas")))
                .toUtf8());
  }
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  escreve(QStringLiteral("DadosQP2006.mdb"), "Standard Jet DB");
  escreve(QStringLiteral("tabelas/Z_TABCAE.txt"), "\"Codigo\";\"Descritivo\"\n\"01110\";\"Cereais\"\n");
  escreve(QStringLiteral("tabelas/Z_NATJURIDICA.txt"), "Codigo;Descritivo\n11;Sociedade\n");
  escreve(QStringLiteral("tabelas/Z_ASSOCIACAO.txt"), "Codigo;Descritivo\n001;Assoc\n");
  escreve(QStringLiteral("tabelas/Z_HABILLITERARIAS.txt"),
          "Codigo;Descritivo;OldCod\n31;Licenciatura;7\n32;Mestrado;31\n");
  escreve(QStringLiteral("tabelas/Z_PAISES.txt"), "Codigo;Descritivo;BS;ForaCEE\n000;Portugal;1;0\n");
  escreve(QStringLiteral("tabelas/Z_PROFISSOES.txt"), "Codigo;Descritivo\n1111;Legisladores\n");
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('99999', 'Antiga', 1)"));
  exec(QStringLiteral("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('7', 'Curso'), ('8', "
                      "'Sem uso')"));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdHablLiter) SELECT '1', 'Ana', IdHablLiter "
                      "FROM HabilLiterarias WHERE CodHablLiter = '7'"));
  const QString usado =
      QString::fromStdString(valor(QStringLiteral("SELECT IdHablLiter FROM HabilLiterarias WHERE CodHablLiter = '7'")));
  const QByteArray caminho = qgetenv("PATH");
  qputenv("PATH", pasta.filePath(QStringLiteral("bin")).toLocal8Bit() + ':' + caminho);
  EXPECT_EQ(ReferenciasQP::PaisesActualizados2006(*conn), 0);
  QStringList log;
  QString msg;
  const bool ok = ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg);
  qputenv("PATH", caminho);
  ASSERT_TRUE(ok) << msg.toStdString() << log.join('\n').toStdString();
  EXPECT_EQ(msg, QStringLiteral("Fim de actualização de dados"));
  EXPECT_TRUE(log.contains(QStringLiteral("-> Países... Ok!")));
  EXPECT_EQ(valor(QStringLiteral("SELECT ActCAE FROM TabCAE WHERE CodCAE = '99999'")), std::string("0"));
  EXPECT_EQ(valor(QStringLiteral(
                "SELECT ActCAE || ' ' || AnoActCAE || ' ' || ControloUser || ' ' || CAST(Registo AS VARCHAR(10)) FROM "
                "TabCAE WHERE CodCAE = '01110'")),
            std::string("1 2006 SYS06 2031-02-28"));
  // The used level takes its 2006 code once (7 to 31, not on to 32) and keeps its row.
  EXPECT_EQ(valor(QStringLiteral("SELECT CodHablLiter || ' ' || CursoHablLiter FROM HabilLiterarias WHERE "
                                 "IdHablLiter = %1")
                      .arg(usado)),
            std::string("31 Licenciatura"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HabilLiterarias WHERE CodHablLiter = '8'")), std::string("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT BSPais || ' ' || AnoActPais FROM Paises WHERE CodPais = '000'")),
            std::string("1 2006"));
  EXPECT_EQ(valor(QStringLiteral("SELECT AnoActNatJ || ' ' || ControloUser FROM NatJuridica WHERE CodNatJ = '11'")),
            std::string("2006 SYS06"));
  EXPECT_EQ(ReferenciasQP::PaisesActualizados2006(*conn), 1);
}

TEST_P(ReferenciasQPTest, The2006UpdateWithoutItsColumnsOrItsFileChangesNothing) {
  QStringList log;
  QString msg;
  EXPECT_FALSE(ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg));
  EXPECT_TRUE(msg.startsWith(QStringLiteral("FALHA AO IMPORTAR DADOS\n VERIFIQUE A EXISTENCIA DO FICHEIRO DE DADOS")))
      << msg.toStdString();
  EXPECT_EQ(linhas("TabCAE"), 0);
  // No lists to read: the copy's headings and the closing line, nothing of the import between them.
  const QString barra = QStringLiteral("========================================");
  EXPECT_EQ(log, (QStringList{barra, QStringLiteral("         Copiar Tabelas"), barra, barra}))
      << log.join(QLatin1Char('\n')).toStdString();
  // The lists there but one: that list's own failure, after the ones read.
  for (const char *t : {"Z_TABCAE", "Z_NATJURIDICA", "Z_ASSOCIACAO", "Z_HABILLITERARIAS", "Z_PAISES"})
    escreve(QLatin1String(t) + QStringLiteral(".csv"), "Codigo;Descritivo;OldCod;BS;ForaCEE\n01;Um;1;0;0\n");
  log.clear();
  QString titulo;
  EXPECT_FALSE(ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg, &titulo));
  EXPECT_EQ(titulo, QStringLiteral("Falha a Importar os dados"));
  EXPECT_TRUE(msg.contains(QStringLiteral("Z_PROFISSOES"))) << msg.toStdString();
  ASSERT_EQ(log.size(), 12) << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(log.at(3), QStringLiteral("IMPORTAR DADOS:"));
  EXPECT_EQ(log.at(8), QStringLiteral("PAISES...Ok!"));
  EXPECT_EQ(log.at(9), QStringLiteral("PROFISSÕES...Falha!"));
  EXPECT_EQ(log.at(10), msg);
  EXPECT_EQ(log.at(11), barra);
  EXPECT_EQ(linhas("TabCAE"), 0);
  exec(QStringLiteral("ALTER TABLE Paises DROP COLUMN AnoActPais"));
  EXPECT_EQ(ReferenciasQP::PaisesActualizados2006(*conn), -1);
  EXPECT_FALSE(ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg));
  EXPECT_TRUE(msg.startsWith(QStringLiteral("FALHA AO ACTUALIZAR DADOS Q.P.2006"))) << msg.toStdString();
}

// The six 2006 lists exported beside the program folder; the merge fails at
// the countries when the year has lost a column they fill, and nothing of the
// run stays: no code, no profession, the unused level still there.
TEST_P(ReferenciasQPTest, A2006RunFailingAtTheCountriesKeepsNothingAndTextsAreCutToTheirColumns) {
  const QByteArray longa(260, 'c');
  escreve(QStringLiteral("Z_TABCAE.csv"), "Codigo;Descritivo\n01110;" + longa + "\n");
  escreve(QStringLiteral("Z_NATJURIDICA.csv"), "Codigo;Descritivo\n11;Sociedade\n");
  escreve(QStringLiteral("Z_ASSOCIACAO.csv"), "Codigo;Descritivo\n001;Assoc\n");
  escreve(QStringLiteral("Z_HABILLITERARIAS.csv"), "Codigo;Descritivo;OldCod\n31;Licenciatura;7\n");
  escreve(QStringLiteral("Z_PAISES.csv"), "Codigo;Descritivo;BS;ForaCEE\n000;Portugal;1;0\n204;" + longa + ";0;1\n");
  escreve(QStringLiteral("Z_PROFISSOES.csv"), "Codigo;Descritivo\n1111;" + longa + "\n");
  exec(QStringLiteral("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('8', 'Sem uso')"));
  exec(QStringLiteral("ALTER TABLE Paises DROP COLUMN ForaCEEPais"));
  QStringList log;
  QString msg, escrito;
  EXPECT_FALSE(ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg, nullptr, nullptr,
                                              nullptr, [&](const QString &t) { escrito += t; }));
  // Written as it went, the failing table's line ended when the run stopped.
  EXPECT_EQ(escrito, log.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  EXPECT_TRUE(msg.startsWith(QStringLiteral("FALHA AO ACTUALIZAR DADOS Q.P.2006\n"))) << msg.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("-> Países... Ok!")));
  // The failing table's text stays in the log, without its " Ok!".
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log.at(log.size() - 2), QStringLiteral("-> Hab.Literarias... Ok!"));
  EXPECT_EQ(log.last(), QStringLiteral("-> Países..."));
  EXPECT_EQ(linhas("TabCAE"), 0);
  EXPECT_EQ(linhas("Profissoes"), 0);
  EXPECT_EQ(linhas("NatJuridica"), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HabilLiterarias WHERE CodHablLiter = '8'")), std::string("1"));

  exec(QStringLiteral("ALTER TABLE Paises ADD COLUMN ForaCEEPais SMALLINT DEFAULT 0"));
  log.clear();
  ASSERT_TRUE(ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg)) << msg.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT LENGTH(DescCAE) || ' ' || LENGTH(OBSCAE) FROM TabCAE")),
            std::string("50 250"));
  EXPECT_EQ(valor(QStringLiteral("SELECT LENGTH(GrupoProfissao) || ' ' || LENGTH(DescProfissao) FROM Profissoes")),
            std::string("50 250"));
  EXPECT_EQ(valor(QStringLiteral("SELECT LENGTH(DescPais) FROM Paises WHERE CodPais = '204'")), std::string("50"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HabilLiterarias WHERE CodHablLiter = '8'")), std::string("0"));
}

// A list's code is taken as it stands: one longer than its table's code
// column fails the whole run, nothing of it kept, the log ending at the text
// of the table that failed.
TEST_P(ReferenciasQPTest, A2006CodeTooLongForItsColumnFailsTheWholeRun) {
  const struct {
    const char *lista, *linha, *texto, *codigo;
  } casos[] = {
      {"Z_NATJURIDICA", "123;Sociedade", "-> Nat.Jurídica...", "123"},
      {"Z_ASSOCIACAO", "0012;Assoc", "-> Associações Patronais...", "0012"},
      {"Z_HABILLITERARIAS", "12345678901;Licenciatura;7", "-> Hab.Literarias...", "12345678901"},
      {"Z_PAISES", " 0000000000;Portugal;1;0", "-> Países...", " 0000000000"},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.lista);
    const QList<std::pair<const char *, QByteArray>> listas = {
        {"Z_TABCAE", "Codigo;Descritivo\n01110;Cereais\n"},
        {"Z_NATJURIDICA", "Codigo;Descritivo\n11;Sociedade\n"},
        {"Z_ASSOCIACAO", "Codigo;Descritivo\n001;Assoc\n"},
        {"Z_HABILLITERARIAS", "Codigo;Descritivo;OldCod\n31;Licenciatura;7\n"},
        {"Z_PAISES", "Codigo;Descritivo;BS;ForaCEE\n000;Portugal;1;0\n"},
        {"Z_PROFISSOES", "Codigo;Descritivo\n1111;Legisladores\n"}};
    for (const auto &[tabela, texto] : listas) {
      QByteArray conteudo = texto;
      if (qstrcmp(tabela, caso.lista) == 0)
        conteudo = conteudo.left(conteudo.indexOf('\n') + 1) + caso.linha + "\n";
      escreve(QLatin1String(tabela) + QStringLiteral(".csv"), conteudo);
    }
    const char *tabelas[] = {"TabCAE", "NatJuridica", "Associacao", "HabilLiterarias", "Paises", "Profissoes"};
    QList<int> antes;
    for (const char *t : tabelas)
      antes << linhas(t);
    QStringList log;
    QString msg;
    EXPECT_FALSE(ReferenciasQP::ActualizaQP2006(*conn, pasta.path(), QDate(2031, 2, 28), log, msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("FALHA AO ACTUALIZAR DADOS Q.P.2006\n"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("«%1»").arg(QLatin1String(caso.codigo)))) << msg.toStdString();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QString::fromUtf8(caso.texto)) << log.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < antes.size(); ++i)
      EXPECT_EQ(linhas(tabelas[i]), antes.at(i)) << tabelas[i];
  }
}

QV_INSTANTIATE_DB_TEST(ReferenciasQPTest);

} // namespace
