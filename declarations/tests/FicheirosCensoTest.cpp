// The files of the staff census on both engines: the Quadro de Pessoal file
// (golden file, record lengths, the error list and the refusal of a file with
// errors) and the annex A worker pool under both rule sets (golden files).
#include "AnoCensoTest.h"
#include "CensoTeste.h"

#include "declarations/BolsaTrabalhadores.h"
#include "declarations/CensoCalculo.h"
#include "declarations/CensoEmpresa.h"
#include "declarations/FicheiroQPessoal.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/CodePageText.h"
#include "platform/testsupport/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

namespace {

using Censo::Regras;
namespace QP = FicheiroQPessoal;

QByteArray golden(const char *nome) {
  QFile f(QStringLiteral(QV_CENSO_GOLDEN "/%1").arg(QLatin1String(nome)));
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  return f.readAll();
}

// Writes the file next to the golden ones when QV_REGRAVA_GOLDEN is set, so a
// deliberate change of layout is one run and a review of the difference.
void confere(const char *nome, const QByteArray &obtido) {
  if (qEnvironmentVariableIsSet("QV_REGRAVA_GOLDEN")) {
    QFile f(QStringLiteral(QV_CENSO_GOLDEN "/%1").arg(QLatin1String(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obtido);
  }
  EXPECT_EQ(obtido, golden(nome)) << nome;
}

class FicheirosCensoTest : public AnoCensoTest {
protected:
  void SetUp() override {
    AnoCensoTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    QString erro;
    ASSERT_TRUE(CensoTeste::preenche(*conn, empresa, erro)) << erro.toStdString();
    CensoEmpresa::Identidade id{
        QStringLiteral("Exemplo de Software, Lda"), QStringLiteral("Rua Augusta 10"), QStringLiteral("Lisboa"),
        QStringLiteral("1100-048 LISBOA"),          QStringLiteral("62010"),          QStringLiteral("503 456 789")};
    ASSERT_TRUE(CensoEmpresa::garanteLinha(*conn, id, QDate(2009, 4, 2), erro)) << erro.toStdString();
    ASSERT_TRUE(CensoEmpresa::grava(*conn,
                                    {{QStringLiteral("TeleEmp"), QStringLiteral("213456789")},
                                     {QStringLiteral("EmailEmp"), QStringLiteral("geral@exemplo.pt")},
                                     {QStringLiteral("CodFregEmp"), QStringLiteral("110601")},
                                     {QStringLiteral("NatJEmp"), QStringLiteral("12")},
                                     {QStringLiteral("AssP1Emp"), QStringLiteral("A01")},
                                     {QStringLiteral("AnoEmp"), 1998},
                                     {QStringLiteral("CSocialEmp"), Money::fromInt(5000).toVariant()},
                                     {QStringLiteral("PPrivemp"), Money::fromInt(50).toVariant()},
                                     {QStringLiteral("PEstrEmp"), Money::fromInt(30).toVariant()},
                                     {QStringLiteral("PPublEmp"), Money::fromInt(20).toVariant()},
                                     {QStringLiteral("VolumeEmp"), QStringLiteral("1234567.89")},
                                     {QStringLiteral("ContactoNomeEmp"), QStringLiteral("Maria Contabilista")},
                                     {QStringLiteral("ContactoTel1Emp"), QStringLiteral("912345678")},
                                     {QStringLiteral("ContactoEmailEmp"), QStringLiteral("maria@exemplo.pt")}},
                                    erro))
        << erro.toStdString();
    ctx.nif = QStringLiteral("503 456 789");
    ctx.niss = QStringLiteral("20012345678");
    ctx.cae = QStringLiteral("62010");
    ctx.ano = 2009;
    ctx.organizacao = QStringLiteral("Quorvent");
    ctx.titulo = QStringLiteral("Quorvent Salários");
    ctx.versao = QStringLiteral("1.0.0");
  }
  void calcula(Regras r) {
    Censo::Contexto c;
    c.periodo = CensoTeste::kPeriodo;
    c.utilizador = QStringLiteral("ANA");
    c.hoje = QDate(2009, 4, 2);
    c.idRuEmpresa = 4321;
    Censo::Resultado res;
    QString erro;
    ASSERT_TRUE(Censo::calcular(*conn, c, r, res, erro)) << erro.toStdString();
  }
  QStringList erros() {
    QStringList l;
    QSqlQuery q = conn->query(QStringLiteral("SELECT Ficheiro, DescErro FROM QPessoal_Erros ORDER BY IdErro"));
    while (q.next())
      l << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString());
    return l;
  }
  QString controlo() { return conn->scalar(QStringLiteral("SELECT ControloUser FROM QPessoal")).toString(); }
  CensoTeste::Empresa empresa;
  QP::Contexto ctx;
  QTemporaryDir pasta;
};

TEST_P(FicheirosCensoTest, TheQuadroDePessoalFileIsTheGoldenOneWithItsRecordLengths) {
  calcula(Regras::QuadroPessoal);
  const QString caminho = pasta.filePath(QP::nomeSugerido(ctx));
  EXPECT_EQ(QP::nomeSugerido(ctx), QStringLiteral("503456789_2009.txt"));
  QString msg;
  ASSERT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"), [&] { return caminho; }, msg),
            QP::Desfecho::Criado)
      << msg.toStdString() << erros().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(msg, QStringLiteral("FICHEIROS CRIADOS COM SUCESSO."));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  confere("qpessoal_2009.txt", bytes);
  const QList<QByteArray> linhas = bytes.split('\n');
  const QHash<QByteArray, int> comprimentos{{"00", 309}, {"10", 307}, {"20", 258}, {"30", 32}, {"40", 146}};
  QHash<QByteArray, int> contagem;
  for (const QByteArray &l : linhas) {
    if (l.isEmpty())
      continue;
    ASSERT_TRUE(l.endsWith('\r'));
    ++contagem[l.left(2)];
    EXPECT_EQ(l.size() - 1, comprimentos.value(l.left(2))) << l.constData();
  }
  EXPECT_EQ(contagem, (QHash<QByteArray, int>{{"00", 1}, {"10", 1}, {"20", 2}, {"30", 3}, {"40", 11}}));
  EXPECT_TRUE(erros().isEmpty());
  EXPECT_EQ(controlo(), QStringLiteral("ANA"));
}

// The progress the window shows: the calculation's tasks and each worker it
// writes (twice on the pool's bar), the file's five record kinds and each
// record of the establishments, their agreements and the workers.
TEST_P(FicheirosCensoTest, TheProgressCountsTheTasksAndEachRecord) {
  QStringList marcas;
  const Censo::Progresso p{[&](int f, int m) { marcas << QStringLiteral("T%1/%2").arg(f).arg(m); },
                           [&](int f, int m) { marcas << QStringLiteral("R%1/%2").arg(f).arg(m); }};
  const auto so = [&](QChar barra, int maximo = -1) {
    QStringList l;
    for (const QString &m : std::as_const(marcas))
      if (m.at(0) == barra && (maximo < 0 || m.endsWith(QStringLiteral("/%1").arg(maximo))))
        l << m;
    return l.join(QLatin1Char(' '));
  };
  const auto serie = [](int de, int ate, int maximo) {
    QStringList l;
    for (int i = de; i <= ate; ++i)
      l << QStringLiteral("R%1/%2").arg(i).arg(maximo);
    return l.join(QLatin1Char(' '));
  };
  // Emptying, each worker written, each establishment and agreement group
  // (three), each establishment (two) and, in the pool, each worker's own columns.
  const QString grupos = serie(0, 3, 3) + QStringLiteral(" ") + serie(0, 2, 2);
  const std::tuple<Regras, const char *, QString> casos[] = {
      {Regras::QuadroPessoal, "T1/5 T2/5 T3/5 T4/5", serie(0, 11, 11) + QStringLiteral(" ") + grupos},
      {Regras::Bolsa2012, "T1/5 T2/5 T3/5 T4/5 T5/5",
       serie(0, 11, 22) + QStringLiteral(" ") + grupos + QStringLiteral(" ") + serie(0, 11, 11)}};
  for (const auto &[r, tarefas, registos] : casos) {
    marcas.clear();
    Censo::Contexto c;
    c.periodo = CensoTeste::kPeriodo;
    c.hoje = QDate(2009, 4, 2);
    Censo::Resultado res;
    QString erro;
    ASSERT_TRUE(Censo::calcular(*conn, c, r, res, erro, p)) << erro.toStdString();
    EXPECT_EQ(so(QLatin1Char('T')), QString::fromLatin1(tarefas));
    EXPECT_EQ(so(QLatin1Char('R')), serie(0, 2, 2) + QStringLiteral(" R0/2 ") + registos)
        << marcas.join(' ').toStdString();
  }
  calcula(Regras::QuadroPessoal);
  marcas.clear();
  QString msg;
  ASSERT_EQ(
      QP::cria(
          *conn, ctx, QStringLiteral("ANA"), [&] { return pasta.filePath(QStringLiteral("qp.txt")); }, msg, nullptr, p),
      QP::Desfecho::Criado)
      << msg.toStdString();
  EXPECT_EQ(marcas.join(QLatin1Char(' ')), QStringLiteral("T0/5 R0/1 T1/5 T2/5 T3/5 %1 T4/5 %2 T5/5 %3")
                                               .arg(serie(0, 2, 2), serie(0, 3, 3), serie(0, 11, 11)));
}

// Failed checks never stop the writing: the file is written with their fills, the error list holds them and the
// census row is marked "ERRO-SYS".
TEST_P(FicheirosCensoTest, FailedChecksFillTheErrorListAndTheFileIsWrittenWithItsFills) {
  calcula(Regras::QuadroPessoal);
  // A contact telephone that is not of nine characters, and shares that do not add up.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET ContactoTel1Emp = '91 234', PEstrEmp = 10")));
  const QString caminho = pasta.filePath(QStringLiteral("qp.txt"));
  bool perguntou = false;
  QString msg;
  EXPECT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"),
                [&] {
                  perguntou = true;
                  return caminho;
                },
                msg),
            QP::Desfecho::CriadoComErros);
  EXPECT_TRUE(perguntou);
  EXPECT_EQ(msg, QStringLiteral("FORAM DETECTADOS 2 ERROS. \rVerifique situação através da listagem."));
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // The contact's telephone as its fill of nine "?".
    EXPECT_TRUE(linhas.at(0).contains("?????????")) << linhas.at(0).constData();
  }
  QFile::remove(caminho);
  EXPECT_EQ(erros(),
            (QStringList{QStringLiteral("4 CONTACTO:Contacto Telefónico 1 inválido ou mal preenchido."),
                         QStringLiteral("1 EMPRESA: Percentagem de Distribuição de Capital Social Inválida")}));
  EXPECT_EQ(controlo(), QStringLiteral("ERRO-SYS"));

  // A run whose dialog is cancelled has emptied the list already, and leaves the census row as it was; mended, the
  // next run writes the file and leaves the list empty.
  EXPECT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"), [] { return QString(); }, msg),
            QP::Desfecho::Cancelado);
  EXPECT_TRUE(msg.isEmpty());
  EXPECT_TRUE(erros().isEmpty());
  EXPECT_EQ(controlo(), QStringLiteral("ERRO-SYS"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET ContactoTel1Emp = '912345678', PEstrEmp = 30")));
  EXPECT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"), [&] { return caminho; }, msg),
            QP::Desfecho::Criado)
      << msg.toStdString();
  EXPECT_TRUE(erros().isEmpty());
  EXPECT_EQ(controlo(), QStringLiteral("ANA"));

  // A year of constitution of five digits makes the company record 308 characters long: it is written so, marked
  // ":Erro Tamanho", and its length message is listed and counted.
  ASSERT_TRUE(QFile::remove(caminho));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET AnoEmp = 12005")));
  perguntou = false;
  EXPECT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"),
                [&] {
                  perguntou = true;
                  return caminho;
                },
                msg),
            QP::Desfecho::CriadoComErros);
  EXPECT_TRUE(perguntou);
  EXPECT_EQ(msg, QStringLiteral("FORAM DETECTADOS 1 ERROS. \rVerifique situação através da listagem."));
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_GE(linhas.size(), 2);
    const QByteArray empresa = linhas.at(1).chopped(1);
    EXPECT_EQ(empresa.size(), 308 + 13) << empresa.constData();
    EXPECT_EQ(empresa.mid(262, 5), "12005");
    EXPECT_TRUE(empresa.endsWith(":Erro Tamanho")) << empresa.constData();
    EXPECT_EQ(linhas.size(), 1 + 1 + 1 + 2 + 3 + 11) << "the whole file, every record after it too";
  }
  EXPECT_EQ(erros(), QStringList{QStringLiteral("1 EMPRESA:Tamanho de Registo Inválido")});
  EXPECT_EQ(controlo(), QStringLiteral("ERRO-SYS"));

  // An establishment's head count of six digits is not cut to five: its record is written whole, marked
  // ":Erro Tamanho", its length message listed, and the file is still written with every record.
  ASSERT_TRUE(QFile::remove(caminho));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET AnoEmp = 1998")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal_Est SET NTrabEstab = 123456")));
  EXPECT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"), [&] { return caminho; }, msg),
            QP::Desfecho::CriadoComErros)
      << msg.toStdString();
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 1 + 1 + 1 + 2 + 3 + 11) << "the whole file";
    const QByteArray estabelecimento = linhas.at(2).chopped(1);
    EXPECT_EQ(estabelecimento.size(), 259 + 13) << estabelecimento.constData();
    EXPECT_EQ(estabelecimento.mid(253, 6), "123456");
    EXPECT_TRUE(estabelecimento.endsWith(":Erro Tamanho")) << estabelecimento.constData();
  }
  EXPECT_FALSE(erros().isEmpty());
  EXPECT_TRUE(erros().contains(QStringLiteral("2 ESTABELECIMENTO:Tamanho de Registo Inválido")))
      << erros().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(controlo(), QStringLiteral("ERRO-SYS"));
}

// A worker's beneficiary number is eleven zeros followed by it, its last eleven characters: an empty one is eleven
// zeros and no error. A worker's amount, hours or period its zero pattern cannot hold widens the record, which is
// written so, marked ":Erro Tamanho", with its length message counted: the run tells the errors and the file is
// written.
TEST_P(FicheirosCensoTest, AWorkersRecordIsWrittenWithAnEmptyNissAndWhenLongerThanItsLayout) {
  calcula(Regras::QuadroPessoal);
  const QString caminho = pasta.filePath(QStringLiteral("qp.txt"));
  const auto eva = [&](QString &msg) {
    QFile::remove(caminho);
    const QP::Desfecho d = QP::cria(
        *conn, ctx, QStringLiteral("ANA"), [&] { return caminho; }, msg);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
      return std::pair{d, QByteArray()};
    for (const QByteArray &l : f.readAll().split('\n'))
      if (l.startsWith("40") && l.contains("Eva Martins"))
        return std::pair{d, l.chopped(1)};
    return std::pair{d, QByteArray()};
  };
  const QString estaEva = QStringLiteral("(SELECT IdPessoa FROM Funcionario WHERE NomePessoa = 'Eva Martins')");
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NumBenefPessoa = '' WHERE IdPessoa = ") + estaEva));
  QString msg;
  const auto [semNiss, antes] = eva(msg);
  EXPECT_EQ(semNiss, QP::Desfecho::Criado) << msg.toStdString() << erros().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(msg, QStringLiteral("FICHEIROS CRIADOS COM SUCESSO."));
  ASSERT_EQ(antes.size(), 146) << antes.constData();
  EXPECT_EQ(antes.mid(135), "00000000000");
  EXPECT_TRUE(erros().isEmpty());
  EXPECT_EQ(controlo(), QStringLiteral("ANA"));

  const struct {
    const char *valor;
    int inicio, largura; // the field's place in the record
    QByteArray escrito;
  } casos[] = {{"RemBase = -5", 72, 8, "-00000500"},
               {"RemPremio = 1234567.89", 80, 8, "123456789"},
               {"HorasNormais = 1234", 104, 3, "1234"},
               {"PTN = 100", 110, 3, "1000"}};
  for (const auto &c : casos) {
    ASSERT_TRUE(conn->exec(
        QStringLiteral("UPDATE QPessoal_Trab SET %1 WHERE IdTrab = %2").arg(QLatin1String(c.valor), estaEva)));
    const auto [desfecho, linha] = eva(msg);
    EXPECT_EQ(desfecho, QP::Desfecho::CriadoComErros) << c.valor;
    EXPECT_EQ(msg, QStringLiteral("FORAM DETECTADOS 1 ERROS. \rVerifique situação através da listagem.")) << c.valor;
    EXPECT_EQ(linha, antes.left(c.inicio - 1) + c.escrito + antes.mid(c.inicio - 1 + c.largura) + ":Erro Tamanho")
        << c.valor;
    EXPECT_EQ(erros(), QStringList{QStringLiteral("3 TRABALHADOR[5]Tamanho de Registo de Eva Martins Inválido")})
        << c.valor;
    EXPECT_EQ(controlo(), QStringLiteral("ERRO-SYS")) << c.valor;
    calcula(Regras::QuadroPessoal);
  }
}

TEST_P(FicheirosCensoTest, FieldChecksOfTheRecords) {
  calcula(Regras::QuadroPessoal);
  // An agreement without publication date is refused, never dated today; a
  // bulletin number outside 0 to 99; a profession and an education code of the wrong
  // length; a sex that is neither 1 nor 2; a year of constitution too long;
  // an establishment without its parish.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE IRC SET PublicacaoBTE = NULL, NumBTE = '-1' WHERE CodIRC = '00202'")));
  ASSERT_TRUE(
      conn->exec(QStringLiteral("UPDATE Profissoes SET CodProfissao = '4.1.1' WHERE CodProfissao = '4.1.1.0.0.0'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE HabilLiterarias SET CodHablLiter = '6' WHERE CodHablLiter = '600'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET SexoPessoa = 3 WHERE NomePessoa = 'Ana Sousa'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET AnoEmp = 12005")));
  // A contract type saved with no staff-census classification (-1).
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Contrato SET QPContrato = -1 WHERE CodContrato = '10'")));
  // An establishment without its parish code.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Estabelecimento SET IdFreg = NULL")));
  FicheiroFixo f;
  QList<QP::Erro> lista;
  QString paragem;
  ASSERT_TRUE(QP::prepara(*conn, ctx, f, lista, paragem)) << paragem.toStdString();
  QStringList textos;
  for (const QP::Erro &e : lista)
    textos << QString::number(e.ficheiro) + QLatin1Char(' ') + e.texto.section(QStringLiteral(" - "), 0, 0);
  for (const char *esperado :
       {"1 EMPRESA:Tamanho de Registo Inválido", "2 ESTABELECIMENTO:Código de Freguesia Inválido ou Mal preenchido.",
        "5 ESTABELECIMENTO/IRCT: Código Noº do Bolhetim do IRCT [-1]Inválido ou Mal preenchido.",
        "5 ESTABELECIMENTO/IRCT: Data de Publicação do IRCT [00202] não preenchida.",
        "3 TRABALHADOR[1]Habilitações de Ana Sousa inválida.", "3 TRABALHADOR[1]Sexo de Ana Sousa inválido.",
        "3 TRABALHADOR[2]Profissão de Bruno Costa inválida.",
        "3 TRABALHADOR[1]Tipo de Contrato de Ana Sousa inválida."})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                              << textos.join(QLatin1Char('\n')).toStdString();
  // A worker's messages come in the order of his record's fields: the sex after the education and the contract.
  const auto onde = [&](const char *texto) { return textos.indexOf(QString::fromUtf8(texto)); };
  EXPECT_LT(onde("3 TRABALHADOR[1]Habilitações de Ana Sousa inválida."),
            onde("3 TRABALHADOR[1]Sexo de Ana Sousa inválido."));
  EXPECT_LT(onde("3 TRABALHADOR[1]Tipo de Contrato de Ana Sousa inválida."),
            onde("3 TRABALHADOR[1]Sexo de Ana Sousa inválido."));
}

// An establishment without a CAE of its own takes the company's, without its blanks, and not the census row's
// copy; a company CAE that is not five characters either is written "?????" with the establishment's message.
TEST_P(FicheirosCensoTest, AnEstablishmentWithoutItsCaeTakesTheCompanysOne) {
  calcula(Regras::QuadroPessoal);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Estabelecimento SET CAEEstabelecimento = '  ' WHERE "
                                        "CodEstabelecimento = '0001'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET CAEEmp = '62010'")));
  const std::tuple<const char *, const char *, int> casos[] = {{"47 111", "47111", 0}, {"4711", "?????", 1}};
  for (const auto &[cae, escrito, erro] : casos) {
    QP::Contexto c = ctx;
    c.cae = QString::fromLatin1(cae);
    FicheiroFixo f;
    QList<QP::Erro> lista;
    QString paragem;
    ASSERT_TRUE(QP::prepara(*conn, c, f, lista, paragem)) << paragem.toStdString();
    QStringList estabelecimentos;
    for (const QString &l : f.textoLinhas())
      if (l.startsWith(QLatin1String("20")))
        estabelecimentos << l.mid(2, 4) + QLatin1Char(' ') + l.mid(248, 5);
    EXPECT_EQ(estabelecimentos,
              (QStringList{QStringLiteral("0000 62010"), QStringLiteral("0001 ") + QString::fromLatin1(escrito)}))
        << cae;
    QStringList textos;
    for (const QP::Erro &e : lista)
      textos << e.texto;
    EXPECT_EQ(textos.count(QStringLiteral("ESTABELECIMENTO: Código CAE inválido ou mal preenchido.")), erro) << cae;
  }
}

TEST_P(FicheirosCensoTest, WorkersAreNumberedWithinEstablishmentAndAgreementUpTo99) {
  calcula(Regras::QuadroPessoal);
  // 100 more census rows of one worker in the head office under its first agreement.
  const int quem =
      conn->scalar(QStringLiteral("SELECT MIN(IdTrab) FROM QPessoal_Trab WHERE IdIRCTTrab = ?"), {empresa.irct[0]})
          .toInt();
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO QPessoal_Trab (IdEmp, IdEstabTrab, IdIRCTTrab, IdTrab, NLinhaTrab) "
                                  "VALUES (1, ?, ?, ?, ?)"),
                   {empresa.estab[0], empresa.irct[0], quem, 100 + i}));
  FicheiroFixo f;
  QList<QP::Erro> lista;
  QString paragem;
  ASSERT_TRUE(QP::prepara(*conn, ctx, f, lista, paragem)) << paragem.toStdString();
  QStringList ordem;
  for (const QString &l : f.textoLinhas())
    if (l.startsWith(QLatin1String("40")))
      ordem << l.mid(2, 11);
  ASSERT_EQ(ordem.size(), 111);
  // Head office, first agreement: 6 workers and the 100 rows: 01 to 99, then 01 again.
  EXPECT_EQ(ordem.at(0), QStringLiteral("00000010101"));
  EXPECT_EQ(ordem.at(98), QStringLiteral("00000010199"));
  EXPECT_EQ(ordem.at(99), QStringLiteral("00000010101"));
  EXPECT_EQ(ordem.at(105), QStringLiteral("00000010107"));
  // The head office's second agreement starts again, and so does the other establishment.
  EXPECT_EQ(ordem.at(106), QStringLiteral("00000020201"));
  EXPECT_EQ(ordem.at(107), QStringLiteral("00010020201"));
  EXPECT_EQ(ordem.at(110), QStringLiteral("00010020204"));
}

TEST_P(FicheirosCensoTest, TheRunStopsOnACompanyNumberOrAnEmptyPart) {
  calcula(Regras::QuadroPessoal);
  QString msg;
  QP::Contexto c = ctx;
  c.nif = QStringLiteral("50345678");
  EXPECT_EQ(QP::cria(
                *conn, c, QStringLiteral("ANA"), [] { return QStringLiteral("x"); }, msg),
            QP::Desfecho::Parado);
  EXPECT_EQ(msg, QStringLiteral("Nº DE CONTRIBUINTE [50345678] É INVÁLIDO."));
  c = ctx;
  c.niss = QStringLiteral("123");
  EXPECT_EQ(QP::cria(
                *conn, c, QStringLiteral("ANA"), [] { return QStringLiteral("x"); }, msg),
            QP::Desfecho::Parado);
  EXPECT_EQ(msg, QStringLiteral("Nº DA SEG. SOCIAL [123] É INVÁLIDO."));
  // A year with no census worker, after a run whose errors are listed: the list is emptied as the run starts and
  // holds the errors of the records written before it stopped; the file holds those records; the census row keeps
  // the stamp of the run before.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO QPessoal_Erros (Ficheiro, DescErro) VALUES (3, 'anterior')")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET ControloUser = 'RUI', ContactoTel1Emp = '91 234'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM QPessoal_Trab")));
  const QString caminho = pasta.filePath(QStringLiteral("qp.txt"));
  EXPECT_EQ(QP::cria(
                *conn, ctx, QStringLiteral("ANA"), [&] { return caminho; }, msg),
            QP::Desfecho::Parado);
  EXPECT_EQ(msg, QStringLiteral("DADOS DE TRABALHADORES NÃO PREENCHIDOS."));
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray tipos;
    for (const QByteArray &l : f.readAll().split('\n'))
      if (!l.isEmpty())
        tipos += l.left(2) + ' ';
    EXPECT_EQ(tipos, "00 10 20 20 30 30 30 ");
  }
  EXPECT_EQ(erros(), QStringList{QStringLiteral("4 CONTACTO:Contacto Telefónico 1 inválido ou mal preenchido.")});
  EXPECT_EQ(controlo(), QStringLiteral("RUI"));
  // A company number that is not sound stops the run before anything: the list stays as it was.
  c = ctx;
  c.nif = QStringLiteral("50345678");
  EXPECT_EQ(QP::cria(
                *conn, c, QStringLiteral("ANA"), [] { return QStringLiteral("x"); }, msg),
            QP::Desfecho::Parado);
  EXPECT_EQ(erros().size(), 1);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal SET ContactoTel1Emp = '912345678'")));
  // A folder that cannot be written.
  calcula(Regras::QuadroPessoal);
  EXPECT_EQ(
      QP::cria(
          *conn, ctx, QStringLiteral("ANA"), [&] { return pasta.filePath(QStringLiteral("nao/existe/qp.txt")); }, msg),
      QP::Desfecho::Falhou);
  EXPECT_TRUE(msg.startsWith(QStringLiteral("O FICHEIRO NÃO FOI CRIADO"))) << msg.toStdString();
}

TEST_P(FicheirosCensoTest, TheWorkerPoolFilesOfBothRuleSetsAreTheGoldenOnes) {
  const std::pair<Regras, const char *> casos[] = {{Regras::Bolsa2010, "bolsa_2010.csv"},
                                                   {Regras::Bolsa2012, "bolsa_2012.csv"}};
  for (const auto &[r, nome] : casos) {
    calcula(r);
    const QString caminho = pasta.filePath(BolsaTrabalhadores::nomeFicheiro(ctx.nif));
    QString erro;
    ASSERT_TRUE(BolsaTrabalhadores::escreve(*conn, r, ctx.nif, caminho, erro)) << erro.toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    confere(nome, bytes);
    EXPECT_TRUE(bytes.startsWith(BolsaTrabalhadores::cabecalho().join(QLatin1Char(';')).toLatin1() + "\r\n"));
  }
  EXPECT_EQ(BolsaTrabalhadores::nomeFicheiro(QStringLiteral(" 503 456 789")),
            QStringLiteral("RU_Bolsa_Trab_503456789.csv"));
}

// The amounts take the decimal separator of the locale in force (the
// program's locale setting): a comma under the Portuguese one, a point under
// the English one; never a thousands separator.
TEST_P(FicheirosCensoTest, TheWorkerPoolsAmountsTakeTheRegionalDecimalSeparator) {
  calcula(Regras::Bolsa2010);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal_Trab SET sub_turn_Out = 1234.5 WHERE nome = 'Ana Sousa'")));
  const struct {
    QLocale local;
    const char *pago, *extra, *turno;
  } casos[] = {{QLocale(QLocale::Portuguese, QLocale::Portugal), "850,5", "62,4", "1234,5"},
               {QLocale(QLocale::English, QLocale::UnitedKingdom), "850.5", "62.4", "1234.5"}};
  const QLocale antes;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.local.name().toStdString());
    QLocale::setDefault(c.local);
    QString texto, erro;
    ASSERT_TRUE(BolsaTrabalhadores::texto(*conn, Regras::Bolsa2010, ctx.nif, texto, erro)) << erro.toStdString();
    QMap<QString, QStringList> linhas;
    for (const QString &l : texto.split(QStringLiteral("\r\n")))
      if (l.section(QLatin1Char(';'), 1, 1).contains(QLatin1Char(' ')))
        linhas.insert(l.section(QLatin1Char(';'), 1, 1), l.split(QLatin1Char(';')));
    const QStringList ana = linhas.value(QStringLiteral("Ana Sousa")),
                      bruno = linhas.value(QStringLiteral("Bruno Costa"));
    ASSERT_EQ(ana.size(), 33);
    ASSERT_EQ(bruno.size(), 33);
    EXPECT_EQ(ana.at(19), QString::fromLatin1(c.pago));
    EXPECT_EQ(ana.at(23), QString::fromLatin1(c.turno));
    EXPECT_EQ(bruno.at(26), QString::fromLatin1(c.extra));
    EXPECT_EQ(ana.at(21), QStringLiteral("173")) << "a whole amount keeps no decimals";
  }
  QLocale::setDefault(antes);
}

// The exporter started as the census windows and the main window start it
// (the one routine): it takes the command line it is given, the password
// through its pipe, and writes the worker pool of the year.
TEST_P(FicheirosCensoTest, TheExporterStartedAsTheWindowsStartItWritesTheWorkerPool) {
  calcula(Regras::Bolsa2012);
  const QString programa = pasta.filePath(BolsaTrabalhadores::programaExportador());
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_RU_QVT), programa));
  BolsaTrabalhadores::Arranque a;
  a.pasta = pasta.path();
  a.ligacaoAno = a.ligacaoPrincipal = testdb::connectionString(engine(), dbName);
  a.ligado = true;
  a.tempoComando = 45;
  a.idEmpresa = 7;
  a.ano = 2012;
  QObject dono;
  ASSERT_TRUE(BolsaTrabalhadores::executaExportador(a, &dono, nullptr, QStringLiteral("Censo")));
  const QString csv = pasta.filePath(BolsaTrabalhadores::nomeFicheiro(ctx.nif));
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(csv) && t.elapsed() < 30000) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the exporter wrote nothing";
  QString esperado, erro;
  ASSERT_TRUE(BolsaTrabalhadores::texto(*conn, Regras::Bolsa2012, ctx.nif, esperado, erro)) << erro.toStdString();
  EXPECT_EQ(f.readAll(), CodePageText::encode(esperado, CodePageText::CodePage::Windows1252));
}

// Only a tax number not of nine characters and a census without workers keep the file from being written: a
// worker whose profession or education the calculation left empty, or whose code no code table holds, is written
// with his fields as they stand.
TEST_P(FicheirosCensoTest, TheWorkerPoolIsRefusedOnlyForItsTaxNumberOrAnEmptyCensus) {
  QString erro, texto;
  EXPECT_FALSE(BolsaTrabalhadores::texto(*conn, Regras::Bolsa2012, ctx.nif, texto, erro));
  EXPECT_EQ(erro, QStringLiteral("Não existem trabalhadores para exportar."));
  calcula(Regras::Bolsa2012);
  EXPECT_FALSE(BolsaTrabalhadores::texto(*conn, Regras::Bolsa2012, QStringLiteral("50345678"), texto, erro));
  EXPECT_EQ(erro, QStringLiteral("Nº DE Contribuinte [50345678] É INVÁLIDO."));

  struct Caso {
    const char *sql, *nome;
    int campo; // the field of the line, from niss as 0
    const char *valor;
  };
  const Caso casos[] = {
      {"UPDATE QPessoal_Trab SET profissao = '' WHERE nome = 'Eva Martins'", "Eva Martins", 11, ""},
      {"UPDATE QPessoal_Trab SET habil_lit = NULL WHERE nome = 'Eva Martins'", "Eva Martins", 9, ""},
      {"UPDATE QPessoal_Trab SET profissao = '999999' WHERE nome = 'Ana Sousa'", "Ana Sousa", 11, "999999"},
      {"UPDATE QPessoal_Trab SET tipo_contr = '30' WHERE nome = 'Ana Sousa'", "Ana Sousa", 7, "30"},
  };
  const QString caminho = pasta.filePath(QStringLiteral("b.csv"));
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.sql);
    calcula(Regras::Bolsa2012);
    ASSERT_TRUE(conn->exec(QString::fromUtf8(c.sql)));
    QFile::remove(caminho);
    ASSERT_TRUE(BolsaTrabalhadores::escreve(*conn, Regras::Bolsa2012, ctx.nif, caminho, erro)) << erro.toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    int achadas = 0;
    for (const QByteArray &l : linhas) {
      const QList<QByteArray> campos = l.split(';');
      if (campos.size() > 1 && campos.at(1) == c.nome) {
        ++achadas;
        EXPECT_EQ(campos.at(c.campo), QByteArray(c.valor));
      }
    }
    EXPECT_EQ(achadas, 1);
    EXPECT_EQ(linhas.size() - 2, conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt())
        << "the header and every worker";
  }
}

QV_INSTANTIATE_DB_TEST(FicheirosCensoTest);

TEST(RegistosQPessoal, EveryDeclarationIsSoundAndOfItsLength) {
  const std::pair<const RegistoFixo::Definicao *, int> defs[] = {{&QP::registoContacto(), 309},
                                                                 {&QP::registoEmpresa(), 307},
                                                                 {&QP::registoEstabelecimento(), 258},
                                                                 {&QP::registoIRCT(), 32},
                                                                 {&QP::registoTrabalhador(), 146}};
  for (const auto &[d, n] : defs) {
    EXPECT_TRUE(d->defeito().isEmpty()) << d->nome().toStdString() << ": " << d->defeito().toStdString();
    EXPECT_EQ(d->comprimento(), n) << d->nome().toStdString();
  }
}

TEST(ExportadorRU, TheCommandLineCarriesNoPassword) {
  BolsaTrabalhadores::Exportador e;
  e.servidor = QStringLiteral("srv");
  e.baseAno = QStringLiteral("E01_2011");
  e.utilizador = QStringLiteral("qv");
  e.tempoComando = 45;
  e.basePrincipal = QStringLiteral("quorvent_main");
  e.idEmpresa = 7;
  e.ano = 2011;
  EXPECT_EQ(BolsaTrabalhadores::argumentos(e),
            (QStringList{"v2.XML.RU", "srv", "E01_2011", "qv", "[CV]", "45", "quorvent_main", "7", "2011"}));
  e.baseAno.clear();
  EXPECT_EQ(BolsaTrabalhadores::argumentos(e).at(2), QString());
}

// The server, year database and user are the "SERVER=", "DATABASE=" and
// "UID=" items of the year's connection string as they stand, the main
// database the "DATABASE=" item of the main one; an item the string lacks is
// an empty word. A string without "SERVER=" names its server (or the SQLite
// folder) under "Data Source=", which is taken as it stands.
TEST(ExportadorRU, TheCommandLineTakesTheConnectionStringsItemsAsTheyStand) {
  const struct {
    const char *ano, *principal, *servidor, *base, *utilizador, *basePrincipal;
  } casos[] = {
      {"Provider=PostgreSQL;SERVER=srv01;DATABASE=E01_2011;UID=qv;PWD=x",
       "Provider=PostgreSQL;SERVER=srv01;DATABASE=quorvent_main", "srv01", "E01_2011", "qv", "quorvent_main"},
      {"Provider=PostgreSQL;Data Source=db.local;DATABASE=E01_2011;UID=qv",
       "Provider=PostgreSQL;Data Source=db.local;DATABASE=principal", "db.local", "E01_2011", "qv", "principal"},
      {"Provider=PostgreSQL;Data Source=10.0.0.5:5433/quorvent;UID=qv",
       "Provider=PostgreSQL;Data Source=10.0.0.5:5433/quorvent", "10.0.0.5:5433/quorvent", "", "qv", ""},
      {"Provider=PostgreSQL;Data Source=db.local;Initial Catalog=E01_2011;User ID=qv",
       "Provider=PostgreSQL;Data Source=db.local;Initial Catalog=principal", "db.local", "", "", ""},
      {"Provider=SQLite;Data Source=/srv/quorvent/bases;DATABASE=E01_2011",
       "Provider=SQLite;Data Source=/srv/quorvent/bases;DATABASE=QuorventPrincipal", "/srv/quorvent/bases", "E01_2011",
       "", "QuorventPrincipal"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.ano);
    BolsaTrabalhadores::Arranque a;
    a.ligacaoAno = QString::fromLatin1(c.ano);
    a.ligacaoPrincipal = QString::fromLatin1(c.principal);
    a.tempoComando = 45;
    a.idEmpresa = 7;
    a.ano = 2011;
    const QStringList l = BolsaTrabalhadores::argumentos(BolsaTrabalhadores::exportadorDe(a));
    EXPECT_EQ(l, (QStringList{"v2.XML.RU", QString::fromLatin1(c.servidor), QString::fromLatin1(c.base),
                              QString::fromLatin1(c.utilizador), "[CV]", "45", QString::fromLatin1(c.basePrincipal),
                              "7", "2011"}));
  }
}

} // namespace

namespace {

// The exporter itself, run as the window starts it, on the census of a year.
TEST(ExportadorRU, WritesTheWorkerPoolOfTheYearIntoItsFolder) {
  QString base;
  std::unique_ptr<DbConnection> cn = testdb::openFresh(DbEngine::SQLite, &base);
  ASSERT_TRUE(cn);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*cn, &erro, testdb::relogio()))
      << erro.toStdString();
  CensoTeste::Empresa e;
  ASSERT_TRUE(CensoTeste::preenche(*cn, e, erro)) << erro.toStdString();
  ASSERT_TRUE(CensoEmpresa::garanteLinha(
      *cn, CensoEmpresa::Identidade{QStringLiteral("Exemplo"), {}, {}, {}, {}, QStringLiteral("503456789")},
      QDate(2012, 4, 2), erro));
  Censo::Contexto c;
  c.periodo = CensoTeste::kPeriodo;
  c.hoje = QDate(2012, 4, 2);
  Censo::Resultado res;
  ASSERT_TRUE(Censo::calcular(*cn, c, Regras::Bolsa2012, res, erro)) << erro.toStdString();
  QTemporaryDir pasta;
  QProcess p;
  p.setWorkingDirectory(pasta.path());
  p.start(QStringLiteral(QV_RU_QVT),
          {"v2.XML.RU", testdb::sqliteFolder(), base, "", "[CV]", "45", "quorvent", "7", "2012"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
  QFile f(pasta.filePath(QStringLiteral("RU_Bolsa_Trab_503456789.csv")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QString esperado;
  ASSERT_TRUE(BolsaTrabalhadores::texto(*cn, Regras::Bolsa2012, QStringLiteral("503456789"), esperado, erro));
  EXPECT_EQ(f.readAll(), CodePageText::encode(esperado, CodePageText::CodePage::Windows1252));
  // The main window's first word starts the same export; any other is refused.
  ASSERT_TRUE(f.remove());
  p.start(QStringLiteral(QV_RU_QVT),
          {"v1.XML.RU", testdb::sqliteFolder(), base, "", "[CV]", "45", "quorvent", "7", "2012"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
  EXPECT_TRUE(f.exists());
  p.start(QStringLiteral(QV_RU_QVT),
          {"v3.XML.RU", testdb::sqliteFolder(), base, "", "[CV]", "45", "quorvent", "7", "2012"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 1);
  // A password on the command line is refused; no year database, no start.
  p.start(QStringLiteral(QV_RU_QVT),
          {"v2.XML.RU", testdb::sqliteFolder(), base, "", "[CV]segredo", "45", "q", "7", "2012"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 1);
  p.start(QStringLiteral(QV_RU_QVT), {"v2.XML.RU", testdb::sqliteFolder(), "", "", "[CV]", "45", "q", "7", "2012"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Não Existe ano de trabalho")));
  cn.reset();
  testdb::dropDatabase(DbEngine::SQLite, base);
}

} // namespace
