// The record store without any window, on both engines: what every register
// gets from it (the apostrophe rule, the catalogue's widths, the row
// condition, the right to write, one transaction for rules and steps), and
// the three registers' own rules run as plain functions. The user, his rights,
// the company and the date are the store's context, made here: no session.
#include "forms/RecordStore.h"
#include "shell/frm2004GabAnos.h"
#include "shell/frm2004GabEmpresas.h"
#include "shell/frmGestUsers.h"
#include "shell/tests/LoginTestFixture.h"

#include <QThread>
#include <thread>

namespace {

using R = RecordStore::Resultado;

class RecordStoreTest : public LoginBase {
protected:
  // The companies' table with nothing of the register's own: the store alone.
  static RecordStoreConfig simples() {
    RecordStoreConfig c;
    c.tabela = QStringLiteral("Empresas");
    c.colunaCodigo = QStringLiteral("CodEmp");
    c.colunaId = QStringLiteral("IdEmp");
    return c;
  }
  // A date column of the companies' table (their stamps are texts): the store's checks of dates.
  void colunaData() {
    SchemaCatalogue::of(DatabaseKind::Main)
        .extend(QStringLiteral("Empresas"),
                {ColumnDef{QStringLiteral("DataTeste"), ColumnType::Date, 0, 0, false, {}, {}, {}, {}}});
    ASSERT_TRUE(conn->exec(
        QStringLiteral("ALTER TABLE Empresas ADD COLUMN DataTeste %1").arg(conn->dialect().typeName(ColumnType::Date))))
        << conn->lastError().toStdString();
  }
  static RegistoDados empresa(const QString &codigo, const QString &nome) {
    RegistoDados r;
    r.codigo = codigo;
    r.poe(QStringLiteral("NomeEmp"), nome);
    r.poe(QStringLiteral("ActivaEmp"), 1);
    return r;
  }
  QVariant coluna(const QString &codigo, const char *col) {
    return conn->scalar(QStringLiteral("SELECT %1 FROM Empresas WHERE CodEmp = ?").arg(QLatin1String(col)), {codigo});
  }
  int conta(const char *tabela) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
  }
  // The user at work, by his level string (supervisor, active, all companies,
  // companies, years, documents; a supervisor holds every flag), working for
  // a company on a date of his own.
  static ContextoRegisto utilizador(int id, const QString &codigo, const QString &nivel, const QVariant &empresa = {}) {
    const QString n = nivel + QStringLiteral("000000");
    const auto flag = [&](int i) { return n.at(0) == QLatin1Char('1') || n.at(i) == QLatin1Char('1'); };
    ContextoRegisto c;
    c.utilizador = codigo;
    c.idUtilizador = id;
    c.factos.supervisor = flag(0);
    c.activo = flag(1);
    c.todasEmpresas = flag(2);
    c.factos.cfgEmp = flag(3);
    c.factos.cfgAno = flag(4);
    c.gereDocumentos = flag(5);
    c.dataTrabalho = QDate(2025, 3, 14);
    c.empresa = empresa;
    return c;
  }
};

TEST_P(RecordStoreTest, WritesTextsWithTheApostropheRuleAndFindsThemSo) {
  const RecordStore loja(*conn, simples(), {});
  RegistoDados r = empresa(QStringLiteral("E'1"), QStringLiteral("O'Neill & Filhos"));
  QString erro;
  ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  EXPECT_GT(r.id.toLongLong(), 0) << "the new row's id is read back";
  EXPECT_EQ(coluna(QString::fromUtf8("E´1"), "NomeEmp").toString(), QString::fromUtf8("O´Neill & Filhos"));
  QSqlRecord linha;
  ASSERT_TRUE(loja.Procura(QStringLiteral("E'1"), &linha, &erro));
  EXPECT_EQ(linha.value(QStringLiteral("IdEmp")).toLongLong(), r.id.toLongLong());
  EXPECT_FALSE(loja.Procura(QStringLiteral("E1"), &linha, &erro));
  EXPECT_TRUE(erro.isEmpty()) << "not found is no failure";

  // An update finds the row by its id, so the code itself can change.
  r.novo = false;
  r.codigo = QStringLiteral("E2");
  r.poe(QStringLiteral("NomeEmp"), QStringLiteral("Outro"));
  ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("E2"), "NomeEmp").toString(), QStringLiteral("Outro"));
  EXPECT_EQ(conta("Empresas"), 1);
  // A row deleted meanwhile by another workstation: nothing saved, and said so.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Empresas")));
  EXPECT_EQ(loja.Grava(r, erro), R::Falhou);
  EXPECT_EQ(erro, RecordStore::TextoRegistoDesaparecido());
  EXPECT_EQ(conta("Empresas"), 0);
}

// The lines of the card's grids reach the save's steps with "´" for "'", as
// the card's own texts reach the row; the columns kept as typed (a folder, an
// SQL command) keep theirs, on the card and on its lines.
TEST_P(RecordStoreTest, TheLinesTextsFollowTheApostropheRuleButTextsKeptAsTypedDoNot) {
  RecordStoreConfig c = simples();
  c.comoEscritos = {QStringLiteral("DirFilesEmp"), QStringLiteral("Comando")};
  QVector<QVariantMap> recebidas;
  c.passosGravacao << [&recebidas](DbConnection &, RegistoDados &r, QString &) {
    const LinhasGrelha linhas = r.linhas.value(QStringLiteral("Linhas"));
    for (const LinhaGrelha &l : linhas.Linhas())
      recebidas << l.valores;
    return true;
  };
  const RecordStore loja(*conn, c, {});
  RegistoDados r = empresa(QStringLiteral("E'3"), QStringLiteral("Irmãos d'Ávila"));
  r.poe(QStringLiteral("DirFilesEmp"), QStringLiteral("/dados/O'Brien"));
  LinhasGrelha linhas;
  linhas.colunas = {QStringLiteral("Nome"), QStringLiteral("Comando"), QStringLiteral("Qt")};
  linhas.Carrega({{{QStringLiteral("Nome"), QStringLiteral("Balcão d'Ouro")},
                   {QStringLiteral("Comando"), QStringLiteral("SELECT 1 WHERE 'a' = 'a'")},
                   {QStringLiteral("Qt"), QVariant::fromValue(Money::fromInt(2))}},
                  {{QStringLiteral("Nome"), QStringLiteral("Sem apóstrofo")}, {QStringLiteral("Qt"), 7}}});
  r.linhas.insert(QStringLiteral("Linhas"), linhas);
  QString erro;
  ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();

  const QString guardado = QString::fromUtf8("E´3");
  EXPECT_EQ(coluna(guardado, "NomeEmp").toString(), QString::fromUtf8("Irmãos d´Ávila"));
  EXPECT_EQ(coluna(guardado, "DirFilesEmp").toString(), QStringLiteral("/dados/O'Brien"));
  ASSERT_EQ(recebidas.size(), 2);
  EXPECT_EQ(recebidas[0].value(QStringLiteral("Nome")).toString(), QString::fromUtf8("Balcão d´Ouro"));
  EXPECT_EQ(recebidas[0].value(QStringLiteral("Comando")).toString(), QStringLiteral("SELECT 1 WHERE 'a' = 'a'"));
  EXPECT_EQ(recebidas[0].value(QStringLiteral("Qt")).value<Money>(), Money::fromInt(2));
  EXPECT_EQ(recebidas[1].value(QStringLiteral("Nome")).toString(), QString::fromUtf8("Sem apóstrofo"));
  EXPECT_EQ(recebidas[1].value(QStringLiteral("Qt")), QVariant(7));
  // The record handed back holds what was stored: the card reads it so.
  EXPECT_EQ(r.linhas.value(QStringLiteral("Linhas")).Linha(0).texto(QStringLiteral("Nome")),
            QString::fromUtf8("Balcão d´Ouro"));
}

// A write that touched another number of rows than one is told in the
// register's own words (the count in it), and rolls back whole; without
// such words, a row gone meanwhile keeps the store's text.
TEST_P(RecordStoreTest, AWriteTouchingNoRowOrSeveralIsToldInTheRegistersWords) {
  RecordStoreConfig c = simples();
  c.textosContagem.insercao = QStringLiteral("Falha ao Inserir novo Registo.");
  c.textosContagem.nenhumActualizado = QStringLiteral("Falha ao actualizar %1 registo(s).");
  c.textosContagem.variosActualizados = QStringLiteral("Foram encontrados %1 registos para actualizar");
  int passos = 0;
  c.passosGravacao << [&passos](DbConnection &, RegistoDados &, QString &) { return ++passos > 0; };
  const RecordStore loja(*conn, c, {});
  QString erro;

  // An insert the database drops without an error (a trigger ignoring the row).
  if (conn->dialect().isSQLite()) {
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TRIGGER Ignora BEFORE INSERT ON Empresas WHEN NEW.CodEmp = 'NADA' "
                                          "BEGIN SELECT RAISE(IGNORE); END")));
  } else {
    ASSERT_TRUE(conn->exec(
        QStringLiteral("CREATE FUNCTION ignora() RETURNS trigger AS $$ BEGIN RETURN NULL; END $$ LANGUAGE plpgsql")));
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TRIGGER Ignora BEFORE INSERT ON Empresas FOR EACH ROW "
                                          "WHEN (NEW.CodEmp = 'NADA') EXECUTE FUNCTION ignora()")));
  }
  RegistoDados nada = empresa(QStringLiteral("NADA"), QStringLiteral("Nada"));
  EXPECT_EQ(loja.Grava(nada, erro), R::Contagem);
  EXPECT_EQ(erro, QStringLiteral("Falha ao Inserir novo Registo."));
  EXPECT_FALSE(nada.id.isValid());

  // An update of a row deleted meanwhile: the count, 0, in the text; the steps never ran.
  RegistoDados r = empresa(QStringLiteral("E1"), QStringLiteral("Um"));
  ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  passos = 0;
  r.novo = false;
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Empresas")));
  EXPECT_EQ(loja.Grava(r, erro), R::Contagem);
  EXPECT_EQ(erro, QStringLiteral("Falha ao actualizar 0 registo(s)."));
  EXPECT_EQ(passos, 0);

  // Found by its code (no id), two rows share it: neither is changed.
  RecordStoreConfig porCodigo = c;
  porCodigo.colunaId.clear();
  const RecordStore loja2(*conn, porCodigo, {});
  for (const char *nome : {"A", "B"})
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Empresas (CodEmp, NomeEmp) VALUES ('E2', ?)"),
                           {QString::fromLatin1(nome)}));
  RegistoDados dois = empresa(QStringLiteral("E2"), QStringLiteral("Outro"));
  dois.novo = false;
  dois.codigoAntes = QStringLiteral("E2");
  EXPECT_EQ(loja2.Grava(dois, erro), R::Contagem);
  EXPECT_EQ(erro, QStringLiteral("Foram encontrados 2 registos para actualizar"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE NomeEmp = 'Outro'")).toInt(), 0);

  // Without the register's words a row gone is the store's text, a failure.
  const RecordStore semTextos(*conn, simples(), {});
  EXPECT_EQ(semTextos.Grava(r, erro), R::Falhou);
  EXPECT_EQ(erro, RecordStore::TextoRegistoDesaparecido());
}

TEST_P(RecordStoreTest, ANewRowsIdReadBackByItsCodeTellsARowNotFoundOrALookUpFailed) {
  RecordStoreConfig c = simples();
  c.textosContagem.insercao = QStringLiteral("Falha ao Inserir novo Registo.");
  c.idPeloCodigo.lido = true;
  c.idPeloCodigo.semLinha = QStringLiteral("Falha ao Obter ID do Registo actual");
  c.idPeloCodigo.falhaLeitura = QStringLiteral("Falha ao pesquisar ID do Registo.\n(%1)");
  QVariant idVisto;
  c.passosGravacao << [&idVisto](DbConnection &, RegistoDados &r, QString &) {
    idVisto = r.id;
    return true;
  };
  // A row whose code the database changes as it is inserted: not found again by the code saved.
  if (conn->dialect().isSQLite()) {
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TRIGGER Muda AFTER INSERT ON Empresas WHEN NEW.CodEmp = 'MUDA' "
                                          "BEGIN UPDATE Empresas SET CodEmp = 'ZZ' WHERE IdEmp = NEW.IdEmp; END")));
  } else {
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE FUNCTION muda() RETURNS trigger AS $$ BEGIN UPDATE Empresas SET "
                                          "CodEmp = 'ZZ' WHERE IdEmp = NEW.IdEmp; RETURN NULL; END $$ "
                                          "LANGUAGE plpgsql")));
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TRIGGER Muda AFTER INSERT ON Empresas FOR EACH ROW "
                                          "WHEN (NEW.CodEmp = 'MUDA') EXECUTE FUNCTION muda()")));
  }
  const int antes = conta("Empresas");
  QString erro;
  {
    const RecordStore loja(*conn, c, {});
    RegistoDados r = empresa(QStringLiteral("E'1"), QStringLiteral("Um"));
    ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
    EXPECT_EQ(r.id.toLongLong(), coluna(QString::fromUtf8("E´1"), "IdEmp").toLongLong())
        << "the key of the row holding the code as stored";
    EXPECT_EQ(idVisto.toLongLong(), r.id.toLongLong()) << "the steps of the save see it";

    RegistoDados muda = empresa(QStringLiteral("MUDA"), QStringLiteral("Muda"));
    idVisto = QVariant();
    EXPECT_EQ(loja.Grava(muda, erro), R::Contagem);
    EXPECT_EQ(erro, QStringLiteral("Falha ao Obter ID do Registo actual"));
    EXPECT_FALSE(muda.id.isValid());
    EXPECT_FALSE(idVisto.isValid()) << "no step after a key not read back";
    EXPECT_EQ(conta("Empresas"), antes + 1) << "the insert rolled back";
  }
  // The look-up itself fails (its key column is not in the table): the engine's text in brackets.
  c.colunaId = QStringLiteral("IdSemColuna");
  const RecordStore falha(*conn, c, {});
  RegistoDados r = empresa(QStringLiteral("E2"), QStringLiteral("Dois"));
  EXPECT_EQ(falha.Grava(r, erro), R::Contagem);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha ao pesquisar ID do Registo.\n("))) << erro.toStdString();
  EXPECT_TRUE(erro.endsWith(QLatin1Char(')')) && erro.size() > 36) << erro.toStdString();
  EXPECT_EQ(conta("Empresas"), antes + 1);
}

TEST_P(RecordStoreTest, TextsLongerThanTheirCatalogueColumnAreRefusedOnBothEngines) {
  RecordStoreConfig c = simples();
  const RecordStore loja(*conn, c, {});
  struct Caso {
    const char *codigo;
    int tamanhoNome;
    bool aceite;
    const char *mensagem;
  };
  const Caso casos[] = {{"E1", 50, true, ""},
                        {"E2", 51, false, "O campo \"NomeEmp\" tem 51 caracteres; o máximo é 50."},
                        {"E333", 1, true, ""},
                        {"E4444", 1, false, "O campo \"CodEmp\" tem 5 caracteres; o máximo é 4."}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.codigo);
    RegistoDados r = empresa(QString::fromLatin1(k.codigo), QString(k.tamanhoNome, QLatin1Char('n')));
    QString erro;
    EXPECT_EQ(loja.Grava(r, erro), k.aceite ? R::Feito : R::Recusado);
    EXPECT_EQ(erro, QString::fromUtf8(k.mensagem));
    EXPECT_EQ(coluna(QString::fromLatin1(k.codigo), "IdEmp").isValid(), k.aceite);
  }
  // "´" counts as one character, as stored.
  RegistoDados r = empresa(QStringLiteral("E5"), QString(49, QLatin1Char('n')) + QLatin1Char('\''));
  QString erro;
  EXPECT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  // A column the register cuts at its width is cut, not refused.
  c.cortarNaLargura = {QStringLiteral("NomeEmp")};
  r = empresa(QStringLiteral("E6"), QString(60, QLatin1Char('x')));
  EXPECT_EQ(RecordStore(*conn, c, {}).Grava(r, erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("E6"), "NomeEmp").toString(), QString(50, QLatin1Char('x')));
}

// What one engine would keep and the other refuse, or both keep wrong, is
// refused by the store alike on both, naming the column: a NUL in a text, a
// day the calendar has not. An IBAN typed in groups of four is measured and
// stored without its blanks.
TEST_P(RecordStoreTest, NulsImpossibleDatesAndBlanksAreHandledAlikeOnBothEngines) {
  colunaData();
  RecordStoreConfig c = simples();
  c.semEspacos = {QStringLiteral("NCtrEmp")};
  const RecordStore loja(*conn, c, {});
  struct Caso {
    const char *codigo;
    const char *coluna;
    QVariant valor;
    const char *mensagem; // empty: saved
  };
  const Caso casos[] = {
      {"N1", "NomeEmp", QStringLiteral("Ana") + QChar(0) + QStringLiteral("Sá"),
       "O campo \"NomeEmp\" contém um carácter nulo, que não pode ser gravado."},
      {"D1", "DataTeste", QStringLiteral("2026-02-30"), "O campo \"DataTeste\" tem uma data impossível: 2026-02-30."},
      {"D2", "DataTeste", QStringLiteral("9999-99-99"), "O campo \"DataTeste\" tem uma data impossível: 9999-99-99."},
      {"D3", "DataTeste", QStringLiteral("31-02-2026"), "O campo \"DataTeste\" tem uma data impossível: 31-02-2026."},
      {"D4", "DataTeste", QStringLiteral("2026-02-28 25:00:00"),
       "O campo \"DataTeste\" tem uma data impossível: 2026-02-28 25:00:00."},
      {"D5", "DataTeste", QStringLiteral("amanhã"), "O campo \"DataTeste\" tem uma data impossível: amanhã."},
      {"D6", "DataTeste", QStringLiteral("2028-02-29"), ""},
      {"D7", "DataTeste", QStringLiteral("2026-02-28 23:59:59"), ""},
      {"D8", "DataTeste", QDate(2026, 2, 28), ""},
      // 11 digits in a column of 11, typed with its blanks.
      {"B1", "NCtrEmp", QStringLiteral(" 501 234 567 89 "), ""},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.codigo);
    RegistoDados r = empresa(QString::fromLatin1(k.codigo), QStringLiteral("Empresa"));
    r.poe(QString::fromLatin1(k.coluna), k.valor);
    QString erro;
    const QString espera = QString::fromUtf8(k.mensagem);
    EXPECT_EQ(loja.Grava(r, erro), espera.isEmpty() ? R::Feito : R::Recusado) << erro.toStdString();
    EXPECT_EQ(erro, espera);
    EXPECT_EQ(coluna(QString::fromLatin1(k.codigo), "IdEmp").isValid(), espera.isEmpty());
  }
  EXPECT_EQ(coluna(QStringLiteral("B1"), "NCtrEmp").toString(), QStringLiteral("50123456789"));
  EXPECT_TRUE(coluna(QStringLiteral("D6"), "DataTeste").toString().startsWith(QStringLiteral("2028-02-29")));
}

// The lines of a card's grid reach their table through the save's own steps:
// the store checks every value of every line that will be written as it checks
// the card's, against the lines' table, before any step runs, and names the
// line; a blank line is written by no step and goes unchecked.
TEST_P(RecordStoreTest, EveryLineThatReachesItsTableIsCheckedAsTheCardIs) {
  colunaData();
  RecordStoreConfig c = simples();
  int passos = 0;
  c.passosGravacao << [&passos](DbConnection &, RegistoDados &, QString &) {
    ++passos;
    return true;
  };
  const RecordStore loja(*conn, c, {});
  const QString nome = QStringLiteral("NomeEmp"), registo = QStringLiteral("DataTeste");
  struct Caso {
    const char *codigo;
    QVariantMap linha;
    const char *mensagem; // empty: saved
  };
  const Caso casos[] = {
      {"L1",
       {{nome, QStringLiteral("Balcão") + QChar(0) + QStringLiteral("Sul")}},
       "Linha 2: O campo \"NomeEmp\" contém um carácter nulo, que não pode ser gravado."},
      {"L2",
       {{nome, QStringLiteral("Balcão Sul")}, {registo, QStringLiteral("2026-02-30")}},
       "Linha 2: O campo \"DataTeste\" tem uma data impossível: 2026-02-30."},
      {"L3", {{nome, QString(51, QLatin1Char('x'))}}, "Linha 2: O campo \"NomeEmp\" tem 51 caracteres; o máximo é 50."},
      {"L4", {{nome, QStringLiteral("Balcão Sul")}, {registo, QDate(2026, 2, 28)}}, ""},
      {"L5", {{nome, QStringLiteral("Balcão Sul")}, {registo, QDate()}}, ""},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.codigo);
    RegistoDados r = empresa(QString::fromLatin1(k.codigo), QStringLiteral("Empresa"));
    LinhasGrelha linhas;
    linhas.tabela = QStringLiteral("Empresas");
    linhas.chave = nome;
    linhas.colunas = {nome, registo};
    // A blank line (no key) with what no table takes: never written, never refused.
    linhas.Carrega(
        {{{nome, QStringLiteral("Balcão Norte")}}, k.linha, {{nome, QString()}, {registo, QStringLiteral("nunca")}}});
    r.linhas.insert(QStringLiteral("Balcoes"), linhas);
    QString erro;
    passos = 0;
    const QString espera = QString::fromUtf8(k.mensagem);
    EXPECT_EQ(loja.Grava(r, erro), espera.isEmpty() ? R::Feito : R::Recusado) << erro.toStdString();
    EXPECT_EQ(erro, espera);
    EXPECT_EQ(passos, espera.isEmpty() ? 1 : 0) << "the lines' steps run only for lines that can be written";
    EXPECT_EQ(coluna(QString::fromLatin1(k.codigo), "IdEmp").isValid(), espera.isEmpty());
  }
}

// Two workstations have the same company on their cards; one saves a new
// name, then the other saves a change of its own over the row as it read it:
// refused, naming the first one's change, with nothing written and the
// second one's record as typed. Read again, the same save goes through.
TEST_P(RecordStoreTest, ASaveOverARowChangedSinceItWasReadIsRefusedNamingTheChange) {
  const RecordStore loja(*conn, simples(), utilizador(1, QStringLiteral("ANA"), QStringLiteral("1")));
  RegistoDados nova = empresa(QStringLiteral("E1"), QStringLiteral("Oficinas"));
  QString erro;
  ASSERT_EQ(loja.Grava(nova, erro), R::Feito) << erro.toStdString();
  auto outro = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outro) << erro.toStdString();
  const RecordStore lojaB(*outro, simples(), utilizador(2, QStringLiteral("RUI"), QStringLiteral("1")));
  const auto lida = [&erro](const RecordStore &l) {
    QSqlRecord linha;
    EXPECT_TRUE(l.Procura(QStringLiteral("E1"), &linha, &erro)) << erro.toStdString();
    return linha;
  };
  const auto ficha = [&](const QSqlRecord &lido, const QString &nome, int activa) {
    RegistoDados r = empresa(QStringLiteral("E1"), nome);
    r.poe(QStringLiteral("ActivaEmp"), activa);
    r.novo = false;
    r.id = nova.id;
    r.codigoAntes = QStringLiteral("E1");
    r.lido = lido;
    r.legendas.insert(QStringLiteral("nomeemp"), QStringLiteral("Nome"));
    return r;
  };
  RegistoDados a = ficha(lida(loja), QStringLiteral("Oficinas Reunidas"), 1);
  RegistoDados b = ficha(lida(lojaB), QStringLiteral("Oficinas"), 0);
  ASSERT_EQ(loja.Grava(a, erro), R::Feito) << erro.toStdString();

  EXPECT_EQ(lojaB.Grava(b, erro), R::Recusado);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("O registo foi alterado noutro posto de trabalho depois de ser lido")))
      << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("Nome: \"Oficinas\" passou a \"Oficinas Reunidas\""))) << erro.toStdString();
  EXPECT_FALSE(erro.contains(QStringLiteral("ActivaEmp"))) << "only what the other one changed";
  EXPECT_EQ(coluna(QStringLiteral("E1"), "NomeEmp").toString(), QStringLiteral("Oficinas Reunidas"));
  EXPECT_EQ(coluna(QStringLiteral("E1"), "ActivaEmp").toInt(), 1);
  EXPECT_EQ(b.valor(QStringLiteral("ActivaEmp")).toInt(), 0) << "the record stays as typed";
  EXPECT_EQ(b.id, nova.id);

  b = ficha(lida(lojaB), QStringLiteral("Oficinas Reunidas"), 0);
  ASSERT_EQ(lojaB.Grava(b, erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("E1"), "ActivaEmp").toInt(), 0);
  // Work that hands in no row as read (batch work) writes as before.
  RegistoDados semLeitura = ficha(QSqlRecord(), QStringLiteral("Oficinas"), 1);
  EXPECT_EQ(loja.Grava(semLeitura, erro), R::Feito) << erro.toStdString();
}

// Both saves in flight at once: the second one's check waits for the first
// one's write and then sees it, instead of comparing with the row as it was
// and writing over the first one's change once its lock is let go.
TEST_P(RecordStoreTest, TwoSavesAtOnceCannotBothPassTheCheck) {
  RegistoDados nova = empresa(QStringLiteral("E1"), QStringLiteral("Oficinas"));
  QString erro;
  ASSERT_EQ(RecordStore(*conn, simples(), {}).Grava(nova, erro), R::Feito) << erro.toStdString();
  QSqlRecord lido;
  ASSERT_TRUE(RecordStore(*conn, simples(), {}).Procura(QStringLiteral("E1"), &lido, &erro));
  const auto ficha = [&](const QString &nome) {
    RegistoDados r = empresa(QStringLiteral("E1"), nome);
    r.novo = false;
    r.id = nova.id;
    r.codigoAntes = QStringLiteral("E1");
    r.lido = lido;
    return r;
  };
  const QString cs = testdb::connectionString(engine(), dbName);
  R resultadoB = R::Feito;
  QString erroB;
  std::thread segundo;
  RecordStoreConfig c = simples();
  // The first save, inside its transaction and past its check, lets the
  // second one start and gives it time to reach its own check.
  c.regras = [&](DbConnection &, RegistoDados &, QString &) {
    segundo = std::thread([&] {
      auto outro = DbConnection::open(cs, {}, &erroB);
      if (!outro)
        return;
      RegistoDados b = ficha(QStringLiteral("Oficinas do Sul"));
      resultadoB = RecordStore(*outro, simples(), {}).Grava(b, erroB);
    });
    QThread::msleep(400);
    return true;
  };
  RegistoDados a = ficha(QStringLiteral("Oficinas do Norte"));
  EXPECT_EQ(RecordStore(*conn, c, {}).Grava(a, erro), R::Feito) << erro.toStdString();
  segundo.join();
  EXPECT_EQ(resultadoB, R::Recusado) << erroB.toStdString();
  EXPECT_TRUE(erroB.contains(QStringLiteral("\"Oficinas\" passou a \"Oficinas do Norte\""))) << erroB.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("E1"), "NomeEmp").toString(), QStringLiteral("Oficinas do Norte"));
}

TEST_P(RecordStoreTest, RulesAndStepsShareOneTransactionAndARefusalWritesNothing) {
  RecordStoreConfig c = simples();
  QStringList ordem;
  c.regras = [&](DbConnection &, RegistoDados &r, QString &erro) {
    ordem << QStringLiteral("regras");
    if (r.texto(QStringLiteral("NomeEmp")).isEmpty()) {
      erro = QStringLiteral("O nome é obrigatório.");
      return false;
    }
    return true;
  };
  c.passosGravacao = {[&](DbConnection &cn, RegistoDados &r, QString &erro) {
    ordem << QStringLiteral("passo %1").arg(r.id.toLongLong() > 0);
    // A failing statement aborts a PostgreSQL transaction: the row must still go whole.
    if (r.texto(QStringLiteral("NomeEmp")) == QLatin1String("FALHA") &&
        !cn.exec(QStringLiteral("INSERT INTO TabelaInexistente VALUES (1)"))) {
      erro = cn.lastError();
      return false;
    }
    return true;
  }};
  const RecordStore loja(*conn, c, {});
  QString erro;
  RegistoDados r = empresa(QStringLiteral("E1"), QString());
  EXPECT_EQ(loja.Grava(r, erro), R::Recusado);
  EXPECT_EQ(erro, QStringLiteral("O nome é obrigatório."));
  r = empresa(QStringLiteral("E1"), QStringLiteral("FALHA"));
  EXPECT_EQ(loja.Grava(r, erro), R::Falhou);
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(r.id.isValid()) << "no id of a rolled back row";
  EXPECT_EQ(conta("Empresas"), 0);
  r = empresa(QStringLiteral("E1"), QStringLiteral("Alfa"));
  EXPECT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(ordem, (QStringList{"regras", "regras", "passo 1", "regras", "passo 1"}));
}

TEST_P(RecordStoreTest, RowConditionLimitsLookUpUpdateAndDelete) {
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  const int b = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
  criaAno(a, QStringLiteral("2025"), 0, false);
  criaAno(b, QStringLiteral("2025"), 0, false);
  RecordStoreConfig c;
  c.tabela = QStringLiteral("AnosInfo");
  c.colunaCodigo = QStringLiteral("AnoEmpCTB");
  c.condicao = QStringLiteral("IdEmpCTB = ?");
  c.valoresCondicao = {a};
  const RecordStore loja(*conn, c, {});
  QSqlRecord linha;
  ASSERT_TRUE(loja.Procura(QStringLiteral("2025"), &linha));
  EXPECT_EQ(linha.value(QStringLiteral("IdEmpCTB")).toInt(), a);
  RegistoDados r;
  r.novo = false;
  r.codigo = r.codigoAntes = QStringLiteral("2025");
  r.poe(QStringLiteral("ObsCTB"), QStringLiteral("da Alfa"));
  QString erro;
  ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  ASSERT_EQ(loja.Elimina(QStringLiteral("2025"), erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ?"), {a}).toInt(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ObsCTB FROM AnosInfo WHERE IdEmpCTB = ?"), {b}).toString(), QString())
      << "the other company's year is untouched";
}

// Companies and years are written by supervisors and by the users who manage
// them; anyone else is refused with the rights message and nothing changes.
TEST_P(RecordStoreTest, CompaniesAndYearsAreWrittenOnlyByTheirManagers) {
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Sem anos"));
  criaAno(a, QStringLiteral("2025"), 0, false);
  // The years window shows the working company's rows.
  ClsAppContexto::atual().setEmpresaID(a);
  const RecordStoreConfig cfgEmpresas = frm2004GabEmpresas::Configuracao();
  const RecordStoreConfig cfgAnos = frm2004GabAnos::Configuracao();
  const auto novaEmpresa = [] {
    RegistoDados r = empresa(QStringLiteral("0003"), QStringLiteral("Gama"));
    r.poe(QStringLiteral("NCtrEmp"), QStringLiteral("501964843"));
    return r;
  };
  const auto novoAno = [] {
    RegistoDados r;
    r.codigo = QStringLiteral("2026");
    r.poe(QStringLiteral("ObsCTB"), QStringLiteral("novo"));
    return r;
  };
  struct Caso {
    const char *nivel;
    bool empresas, anos;
  };
  const Caso casos[] = {
      {"010000", false, false}, {"010100", true, false}, {"010010", false, true}, {"110000", true, true}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nivel);
    const ContextoRegisto rui = utilizador(1, QStringLiteral("RUI"), QString::fromLatin1(k.nivel), a);
    const RecordStore empresas(*conn, cfgEmpresas, rui), anos(*conn, cfgAnos, rui);
    QString erro;
    RegistoDados e = novaEmpresa(), y = novoAno();
    EXPECT_EQ(empresas.Grava(e, erro), k.empresas ? R::Feito : R::Recusado);
    EXPECT_EQ(erro.isEmpty(), k.empresas) << erro.toStdString();
    EXPECT_EQ(empresas.Elimina(QStringLiteral("0002"), erro), k.empresas ? R::Feito : R::Recusado);
    EXPECT_EQ(anos.Grava(y, erro), k.anos ? R::Feito : R::Recusado);
    EXPECT_EQ(anos.Elimina(QStringLiteral("2025"), erro), k.anos ? R::Feito : R::Recusado);
    if (!k.anos) {
      EXPECT_EQ(erro, RecordStore::TextoSemDireito());
    }
    EXPECT_EQ(coluna(QStringLiteral("0003"), "IdEmp").isValid(), k.empresas);
    EXPECT_EQ(coluna(QStringLiteral("0002"), "IdEmp").isValid(), !k.empresas);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE AnoEmpCTB = '2026'")).toInt(),
              k.anos ? 1 : 0);
    // Back as it was for the next case.
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Empresas WHERE CodEmp = '0003'")));
    if (k.empresas)
      criaEmpresa(QStringLiteral("0002"), QStringLiteral("Sem anos"));
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM AnosInfo WHERE AnoEmpCTB = '2026'")));
    if (k.anos)
      criaAno(a, QStringLiteral("2025"), 0, false);
  }
  // The companies' own rules, with no window: a company with years stays; a tax number is stored as given.
  const RecordStore empresas(*conn, cfgEmpresas, utilizador(1, QStringLiteral("RUI"), QStringLiteral("010100"), a));
  QString erro;
  EXPECT_EQ(empresas.Elimina(QStringLiteral("0001"), erro), R::Recusado);
  EXPECT_EQ(erro, frm2004GabEmpresas::TextoEmpresaComAnos());
  RegistoDados e = novaEmpresa();
  e.poe(QStringLiteral("NCtrEmp"), QStringLiteral("123456780"));
  EXPECT_EQ(empresas.Grava(e, erro), R::Feito) << erro.toStdString();
  RegistoDados y = novoAno();
  y.codigo = QStringLiteral("2025");
  const RecordStore anos(*conn, cfgAnos, utilizador(1, QStringLiteral("RUI"), QStringLiteral("010010"), a));
  EXPECT_EQ(anos.Grava(y, erro), R::Recusado);
  EXPECT_EQ(erro, frm2004GabAnos::TextoAnoRepetido(QStringLiteral("2025")));
}

// The users register refuses nothing of its own: a user who maintains users
// without being a supervisor takes a supervisor's unrestricted flag away and
// deletes a supervisor, and a supervisor deletes his own user.
TEST_P(RecordStoreTest, AUserMaintainerDemotesAndDeletesAnyUser) {
  const int admin = criaUtilizador(QStringLiteral("ADMIN"), QStringLiteral("x"), QStringLiteral("111110"));
  const int sup2 = criaUtilizador(QStringLiteral("SUP2"), QStringLiteral("x"), QStringLiteral("100000"));
  const int gestor = criaUtilizador(QStringLiteral("GESTOR"), QStringLiteral("x"), QStringLiteral("010000"));
  const RecordStoreConfig cfg = frmGestUsers::Configuracao();
  RegistoDados r;
  r.novo = false;
  r.id = sup2;
  r.codigo = QStringLiteral("SUP2");
  r.poe(QStringLiteral("NomeUsr"), QStringLiteral("Segundo"));
  r.extra.insert(QStringLiteral("Nivel"), QStringLiteral("010000"));
  const auto nivel = [&](int id) {
    return conn->scalar(QStringLiteral("SELECT NivelUsr FROM Users WHERE IdUsr = ?"), {id}).toString();
  };
  const QString antes = nivel(sup2);
  const auto carimbos = [&](int id) {
    return conn
        ->scalar(QStringLiteral("SELECT COALESCE(ControloUser, '-') || '/' || COALESCE(ControloData, '-') "
                                "FROM Users WHERE IdUsr = ?"),
                 {id})
        .toString();
  };
  const QString carimbosAntes = carimbos(sup2);
  const RecordStore doGestor(*conn, cfg, utilizador(gestor, QStringLiteral("GESTOR"), QStringLiteral("010000")));
  QString erro;
  ASSERT_EQ(doGestor.Grava(r, erro), R::Feito) << erro.toStdString();
  EXPECT_NE(nivel(sup2), antes);
  EXPECT_EQ(carimbos(sup2), carimbosAntes) << "the register writes no stamps";
  EXPECT_EQ(doGestor.Elimina(QStringLiteral("SUP2"), erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(conta("Users"), 2);

  const RecordStore doAdmin(*conn, cfg, utilizador(admin, QStringLiteral("ADMIN"), QStringLiteral("111110")));
  EXPECT_EQ(doAdmin.Elimina(QStringLiteral("ADMIN"), erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(conta("Users"), 1);
}

// The rules take the user, the company and the date from the store's
// context, not from the log-in: the stamps of a company and of a year are the
// context's, and the year goes to the context's company.
TEST_P(RecordStoreTest, TheRulesStampTheContextsUserCompanyAndDate) {
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  const int b = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
  // A session that says otherwise in every respect.
  sessao.DataTrabalho = QDate(2024, 1, 2);
  cls2004UserGab::atual().setCodigo(QStringLiteral("OUTRO"));
  cls2004UserGab::atual().RegistarPermissao(QStringLiteral("000000"));
  ClsAppContexto::atual().setEmpresaID(a);
  const ContextoRegisto rui = utilizador(7, QStringLiteral("RUI"), QStringLiteral("010110"), b);
  QString erro;
  RegistoDados e = empresa(QStringLiteral("0003"), QStringLiteral("Gama"));
  ASSERT_EQ(RecordStore(*conn, frm2004GabEmpresas::Configuracao(), rui).Grava(e, erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("0003"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(coluna(QStringLiteral("0003"), "ControloData").toDate(), QDate(2025, 3, 14));
  EXPECT_EQ(coluna(QStringLiteral("0003"), "Registo").toDate(), QDate(2025, 3, 14));

  RecordStoreConfig cfgAnos = frm2004GabAnos::Configuracao();
  cfgAnos.valoresCondicao = {b};
  RegistoDados y;
  y.codigo = QStringLiteral("2026");
  ASSERT_EQ(RecordStore(*conn, cfgAnos, rui).Grava(y, erro), R::Feito) << erro.toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdEmpCTB, ControloUser, ControloData, Registo FROM AnosInfo"), {}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), b);
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("RUI"));
  EXPECT_EQ(q.value(2).toDate(), QDate(2025, 3, 14));
  EXPECT_EQ(q.value(3).toDate(), QDate(2025, 3, 14));
  // The same year again for that company is refused, though the session's company has none.
  y = RegistoDados();
  y.codigo = QStringLiteral("2026");
  EXPECT_EQ(RecordStore(*conn, cfgAnos, rui).Grava(y, erro), R::Recusado);
  EXPECT_EQ(erro, frm2004GabAnos::TextoAnoRepetido(QStringLiteral("2026")));
}

// A hook that needs no context leaves it out (the payroll's rules know none);
// one that does receives the store's.
TEST_P(RecordStoreTest, HooksTakeTheContextOrLeaveItOut) {
  RecordStoreConfig c = simples();
  QStringList vistos;
  c.regras = [&](DbConnection &, const ContextoRegisto &ctx, RegistoDados &, QString &) {
    vistos << QStringLiteral("regras ") + ctx.utilizador;
    return true;
  };
  c.passosGravacao = {[&](DbConnection &, RegistoDados &r, QString &) {
    vistos << QStringLiteral("passo ") + r.codigo;
    return true;
  }};
  c.podeEliminar = [&](DbConnection &, const QString &codigo, QString &) {
    vistos << QStringLiteral("pode ") + codigo;
    return true;
  };
  c.passosEliminacao = {[&](DbConnection &, const ContextoRegisto &ctx, const QString &, QString &) {
    vistos << QStringLiteral("elimina ") + ctx.utilizador;
    return true;
  }};
  // An empty function is no hook.
  c.gravaRegisto = std::function<bool(DbConnection &, RegistoDados &, QString &)>();
  EXPECT_FALSE(c.gravaRegisto);
  const RecordStore loja(*conn, c, utilizador(1, QStringLiteral("RUI"), QStringLiteral("010000")));
  QString erro;
  RegistoDados r = empresa(QStringLiteral("E1"), QStringLiteral("Alfa"));
  ASSERT_EQ(loja.Grava(r, erro), R::Feito) << erro.toStdString();
  ASSERT_EQ(loja.Elimina(QStringLiteral("E1"), erro), R::Feito) << erro.toStdString();
  EXPECT_EQ(vistos, (QStringList{"regras RUI", "passo E1", "pode E1", "elimina RUI"}));
}

QV_INSTANTIATE_DB_TEST(RecordStoreTest);

} // namespace
