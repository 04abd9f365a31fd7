// The print job's choices and the stored models' rules: ranges, copies and
// order of a filtered job; the lines a model hides (a slip without lines
// stays); an employee number that is not a whole number; models that are
// missing, damaged or of an unknown type; the special elements (operators,
// "$" codes, statements that may only read, with their placeholders bound).
#include "ImpressaoFixture.h"
#include "payslips/Cls07EditObj.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/arCfgRecibo.h"

#include <QBuffer>

namespace {

class ModelosImpressaoTest : public ImpressaoTest {
protected:
  QStringList imprime(const PedidoImpressao &p, const QString &modelo, QString *erro = nullptr) {
    clsImpRec job(*conn, contexto);
    job.setPedido(p);
    const QString pdf = pasta.filePath(QStringLiteral("job.pdf"));
    QFile::remove(pdf);
    if (!job.GravaPdf(modelo, pdf)) {
      if (erro)
        *erro = job.Mensagem();
      else
        ADD_FAILURE() << job.Mensagem().toStdString();
      return {};
    }
    return paginas(pdf);
  }
  void modelo(const QString &codigo, int tipo, const QByteArray &conf) {
    exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo, MInfModelo, MEsqModelo, "
                        "MDirModelo, ConfModelo) VALUES (?, ?, ?, '560', '560', '560', '0', ?)"),
         {codigo, codigo, tipo, ModelosRecibo::BlocoGuardado(QString::fromUtf8(conf))});
  }
};

TEST_P(ModelosImpressaoTest, RangesCopiesAndOrderOfAFilteredJob) {
  const QList<Esperado> todos = esperados();
  PedidoImpressao p;
  p.Periodo = 3;
  p.RecInf = todos.at(2).numero;
  p.RecSup = todos.at(5).numero;
  p.Copias = Via::Duplicados;
  p.Ordem = 2;
  p.Inversa = true;
  const QStringList paginas = imprime(p, QStringLiteral("RECIBO"));
  ASSERT_EQ(paginas.size(), 4);
  QStringList nomes;
  for (int i = 2; i <= 5; ++i)
    nomes << todos.at(i).nome;
  std::sort(nomes.begin(), nomes.end(), std::greater<QString>());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(paginas.at(i).contains(nomes.at(i))) << i;
    EXPECT_TRUE(paginas.at(i).contains(QStringLiteral("DUPLICADO")));
    EXPECT_FALSE(paginas.at(i).contains(QStringLiteral("ORIGINAL")));
  }

  // An employee number that is not a whole number: read as its leading
  // digits (0 for none), the job still prints, by number.
  exec(QStringLiteral("UPDATE Funcionario SET NumPessoa = 'A7' WHERE IdPessoa = (SELECT IdPessoa FROM Recibos WHERE "
                      "IdRecibo = ?)"),
       {todos.at(4).id});
  exec(QStringLiteral("UPDATE Funcionario SET NumPessoa = '3B' WHERE IdPessoa = (SELECT IdPessoa FROM Recibos WHERE "
                      "IdRecibo = ?)"),
       {todos.at(5).id});
  p = PedidoImpressao();
  p.Periodo = 3;
  p.Ordem = 1;
  p.Copias = Via::Originais;
  p.NumInf = 0;
  p.NumSup = 3;
  const QStringList porNumero = imprime(p, QStringLiteral("RECCURTO"));
  ASSERT_GE(porNumero.size(), 3);
  EXPECT_TRUE(porNumero.at(0).contains(todos.at(4).nome));  // "A7" reads 0
  EXPECT_TRUE(porNumero.last().contains(todos.at(5).nome)); // "3B" reads 3, after 1 and 2

  // The employees without an address only.
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'x@exemplo.pt'"));
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = '   ' WHERE IdPessoa = (SELECT IdPessoa FROM Recibos WHERE "
                      "IdRecibo = ?)"),
       {todos.at(1).id});
  // An employee with no address at all is one of them too: the mail passes him by as well.
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = NULL WHERE IdPessoa = (SELECT IdPessoa FROM Recibos WHERE "
                      "IdRecibo = ?)"),
       {todos.at(2).id});
  p = PedidoImpressao();
  p.Periodo = 3;
  p.FiltraEmail = true;
  const QStringList semEmail = imprime(p, QStringLiteral("RECIBO"));
  ASSERT_EQ(semEmail.size(), 4);
  EXPECT_TRUE(semEmail.join(u'|').contains(todos.at(1).nome));
  EXPECT_TRUE(semEmail.join(u'|').contains(todos.at(2).nome));

  // The single-slip path ignores the ranges and keeps the copies asked for.
  p.FiltraID = true;
  p.Recibo = todos.at(0).id;
  p.Copias = Via::Ambas;
  EXPECT_EQ(imprime(p, QStringLiteral("ESPECIAL")).size(), 2);
}

TEST_P(ModelosImpressaoTest, AModelHidesLinesButNeverASlipWithoutThem) {
  DefinitionContainer d = ModelosRecibo::Definicao(1);
  Cls07EditObj o(&d);
  ASSERT_TRUE(o.SetColumn(1));
  o.setAtributo(12, QStringLiteral("1")); // no SS and IRS lines
  o.setAtributo(13, QStringLiteral("1")); // no holiday lines
  modelo(QStringLiteral("SEMIRS"), 1, d.toBlock());
  criaRecibo({.numero = 900, .periodo = 3, .estado = 1, .horas = false, .linhas = false});
  const QList<Esperado> todos = esperados();
  PedidoImpressao p;
  p.Periodo = 3;
  p.Copias = Via::Originais;
  const QStringList paginas = imprime(p, QStringLiteral("SEMIRS"));
  ASSERT_EQ(paginas.size(), todos.size() + 1); // slip 900 has no lines and still prints
  EXPECT_TRUE(paginas.last().contains(QStringLiteral("900")));
  for (const QString &t : paginas) {
    EXPECT_FALSE(t.contains(QStringLiteral("I.R.S."))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Segurança Social\n-"))) << t.toStdString();
  }
}

// A model's text turned by its angle is drawn turned; a data field never turns.
TEST_P(ModelosImpressaoTest, AModelsTextTurnsByItsAngle) {
  DefinitionContainer d = ModelosRecibo::Definicao(2);
  Cls07EditObj o(&d);
  QString texto, campo;
  for (int i = 4; i <= o.Colunas(); ++i) {
    ASSERT_TRUE(o.SetColumn(i));
    if (o.texto() == QStringLiteral("Recebi :") && texto.isEmpty()) {
      texto = QStringLiteral("E%1").arg(i);
      o.setAtributo(7, QStringLiteral("0090"));
    } else if (o.CampoNome() == QStringLiteral("ValorReceber") && campo.isEmpty()) {
      campo = QStringLiteral("E%1").arg(i);
      o.setAtributo(7, QStringLiteral("0090"));
    }
  }
  ASSERT_FALSE(texto.isEmpty());
  ASSERT_FALSE(campo.isEmpty());
  modelo(QStringLiteral("VIRADO"), 2, d.toBlock());
  clsImpRec job(*conn, contexto);
  job.Pedido().Periodo = 3;
  job.Pedido().Copias = Via::Originais;
  const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QStringLiteral("VIRADO"));
  ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
  const ReportDocument doc = r->run();
  ASSERT_FALSE(doc.isEmpty());
  const auto rotulos = doc.pages.first().ofControl(texto);
  ASSERT_EQ(rotulos.size(), 1);
  EXPECT_EQ(rotulos.first()->angle, 900);
  EXPECT_EQ(rotulos.first()->text, QStringLiteral("Recebi :"));
  const auto valores = doc.pages.first().ofControl(campo);
  ASSERT_FALSE(valores.isEmpty());
  for (const ReportPrimitive *v : valores)
    EXPECT_EQ(v->angle, 0);
  const QStringList paginas = imprime(job.Pedido(), QStringLiteral("VIRADO"));
  ASSERT_FALSE(paginas.isEmpty());
  EXPECT_TRUE(paginas.first().contains(QStringLiteral("Recebi"))) << paginas.first().toStdString();
}

// A model's picture is stretched to its box when the element says so ("Preencher/Ajustar"), and
// otherwise printed at its own size, cut at the box.
TEST_P(ModelosImpressaoTest, AModelsPictureIsStretchedOrClippedAsItsElementSays) {
  DefinitionContainer d = ModelosRecibo::Definicao(2);
  Cls07EditObj o(&d);
  QImage foto(8, 4, QImage::Format_RGB32);
  foto.fill(Qt::black);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  ASSERT_TRUE(foto.save(&buf, "PNG"));
  QStringList fotos;
  for (int i = 4; i <= o.Colunas() && fotos.size() < 2; ++i) {
    ASSERT_TRUE(o.SetColumn(i));
    if (o.CampoNome().isEmpty() && !o.Linha() && !o.texto().trimmed().isEmpty()) {
      o.setTemImagem(true);
      o.setImagem(png);
      o.setAjustaImagem(fotos.isEmpty());
      fotos << QStringLiteral("E%1").arg(i);
    }
  }
  ASSERT_EQ(fotos.size(), 2);
  modelo(QStringLiteral("FOTOS"), 2, d.toBlock());
  clsImpRec job(*conn, contexto);
  job.Pedido().Periodo = 3;
  job.Pedido().Copias = Via::Originais;
  const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QStringLiteral("FOTOS"));
  ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
  const ReportDocument doc = r->run();
  ASSERT_FALSE(doc.isEmpty());
  const ReportPrimitive::ImageSizing esperado[] = {ReportPrimitive::ImageSizing::Stretch,
                                                   ReportPrimitive::ImageSizing::Clip};
  for (int k = 0; k < 2; ++k) {
    QList<const ReportPrimitive *> p;
    for (const ReportPrimitive &x : doc.pages.first().primitives)
      if (x.control == fotos[k])
        p << &x;
    ASSERT_EQ(p.size(), 1) << k;
    EXPECT_EQ(p.first()->kind, ReportPrimitive::Kind::Image) << k;
    EXPECT_EQ(p.first()->imageSizing, esperado[k]) << k;
    EXPECT_FALSE(p.first()->image.isNull()) << k;
  }
}

// A line element is horizontal when at least as wide as high, and its weight
// is its thickness less 15 twips (at least 1); a line that is not see-through
// takes its back colour. An element that cannot be read stops the building:
// the header says "ERRO DE CONFIGURACÇÃO" and what was built before it prints.
TEST_P(ModelosImpressaoTest, LineElementsTakeTheirDirectionAndWeightAndABrokenElementIsShown) {
  struct Caso {
    int largura, altura;
    QLine linha; // from the element's (1300, 1250)
    int peso;
  } const casos[] = {
      {5000, 15, QLine(1300, 1250, 6300, 1250), 1},  {5000, 16, QLine(1300, 1250, 6300, 1250), 1},
      {5000, 30, QLine(1300, 1250, 6300, 1250), 15}, {300, 300, QLine(1300, 1250, 1600, 1250), 285},
      {30, 2000, QLine(1300, 1250, 1300, 3250), 15},
  };
  int k = 0;
  for (const Caso &c : casos) {
    const QString chamado = QStringLiteral("LINHAS%1").arg(++k);
    DefinitionContainer d = ModelosRecibo::Definicao(2);
    Cls07EditObj o(&d);
    QString nome;
    for (int i = 4; i <= o.Colunas(); ++i) {
      ASSERT_TRUE(o.SetColumn(i));
      if (o.Linha() && o.CampoNome().isEmpty()) {
        nome = QStringLiteral("E%1").arg(i);
        o.setDimensoes(1250, 1300, c.largura, c.altura);
        o.setTexto(QStringLiteral("Transparente"), QStringLiteral("0"));
        o.setEstilo(QStringLiteral("CorFundo"), QStringLiteral("255"));
      }
    }
    ASSERT_FALSE(nome.isEmpty());
    modelo(chamado, 2, d.toBlock());
    clsImpRec job(*conn, contexto);
    job.Pedido().Periodo = 3;
    job.Pedido().Copias = Via::Originais;
    const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(chamado);
    ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.isEmpty());
    const ReportPrimitive *l = nullptr;
    for (const ReportPrimitive &x : doc.pages.first().primitives)
      if (x.control == nome && x.kind == ReportPrimitive::Kind::Line)
        l = &x;
    ASSERT_NE(l, nullptr) << c.largura << "x" << c.altura;
    const QPoint desvio = l->line.p1() - c.linha.p1();
    EXPECT_EQ(l->line.translated(-desvio), c.linha) << c.largura << "x" << c.altura;
    EXPECT_EQ(l->penWidth, c.peso) << c.largura << "x" << c.altura;
    EXPECT_EQ(l->color, QColor(255, 0, 0)) << "a line that is not see-through takes its back colour";
  }
  // An element without its format record: the building stops there.
  DefinitionContainer d = ModelosRecibo::Definicao(2);
  ASSERT_TRUE(d.removeStyle(QStringLiteral("F10")));
  modelo(QStringLiteral("PARTIDO"), 2, d.toBlock());
  clsImpRec job(*conn, contexto);
  job.Pedido().Periodo = 3;
  job.Pedido().Copias = Via::Originais;
  const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QStringLiteral("PARTIDO"));
  ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
  const ReportDocument doc = r->run();
  ASSERT_FALSE(doc.isEmpty());
  const auto erro = doc.pages.first().ofControl(QStringLiteral("lblErro"));
  ASSERT_EQ(erro.size(), 1);
  EXPECT_EQ(erro.first()->text, QStringLiteral("ERRO DE CONFIGURACÇÃO"));
  EXPECT_EQ(erro.first()->font.family(), QStringLiteral("Arial"));
  EXPECT_DOUBLE_EQ(erro.first()->font.pointSizeF(), 14.5);
  EXPECT_TRUE(erro.first()->font.bold());
  EXPECT_FALSE(doc.pages.first().ofControl(QStringLiteral("E9")).isEmpty() &&
               doc.pages.first().ofControl(QStringLiteral("E8")).isEmpty())
      << "what was built before the broken element prints";
  for (const ReportPrimitive &x : doc.pages.first().primitives)
    EXPECT_NE(x.control, QStringLiteral("E11")) << "nothing after it is built";
}

TEST_P(ModelosImpressaoTest, MissingDamagedAndUnknownModelsAreNamed) {
  modelo(QStringLiteral("ESTRAGADO"), 2, "{isto não é um modelo");
  modelo(QStringLiteral("TIPO7"), 7, "");
  modelo(QStringLiteral("SEMZONAS"), 1, DefinitionContainer().toBlock());
  PedidoImpressao p;
  p.Periodo = 3;
  struct Caso {
    const char *modelo, *mensagem;
  } const casos[] = {
      {"NAOHA", "O modelo [NAOHA] não existe ou não está registado."},
      {"ESTRAGADO", "A definição do modelo [ESTRAGADO] está danificada"},
      {"TIPO7", "O modelo [TIPO7] é de um tipo desconhecido (7)."},
  };
  for (const Caso &c : casos) {
    QString erro;
    EXPECT_TRUE(imprime(p, QString::fromLatin1(c.modelo), &erro).isEmpty());
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.mensagem))) << erro.toStdString();
  }
  // A model without the slip's three zones still prints, each slip marked as wrongly configured.
  p.RecSup = esperados().first().numero;
  {
    QString erro;
    const QStringList semZonas = imprime(p, QStringLiteral("SEMZONAS"), &erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(semZonas.size(), 2);
    for (const QString &pagina : semZonas)
      EXPECT_TRUE(pagina.contains(QStringLiteral("ERRO DE CONFIGURACÇÃO"))) << pagina.toStdString();
  }
  // A blank model is the configured one; with none configured, a model that is not registered.
  EXPECT_EQ(imprime(p, QStringLiteral("  ")).size(), 2);
  contexto.ModeloRecibo = QStringLiteral("  ");
  {
    QString erro;
    EXPECT_TRUE(imprime(p, QStringLiteral("  "), &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("O modelo [] não existe ou não está registado.")) << erro.toStdString();
  }
  // A period without slips has nothing to print.
  p.Periodo = 5;
  QString erro;
  EXPECT_TRUE(imprime(p, QStringLiteral("RECIBO"), &erro).isEmpty());
  EXPECT_EQ(erro, QStringLiteral("Relatório para exportação vazio."));
}

// The settings of a model as a job loads them: the variant "code_option"
// before the plain row, the margins each in its place (an empty one 0), an
// apostrophe in a code, and a load that finds nothing keeping the last model's settings.
TEST_P(ModelosImpressaoTest, ModelSettingsVariantsMarginsAndAFailedLoad) {
  modelo(QStringLiteral("RECPROVA"), 0, "");
  exec(QStringLiteral("UPDATE Modelos SET MTopModelo = 15, MInfModelo = 1440, MEsqModelo = 720, "
                      "MDirModelo = NULL, ImpressoraModelo = ' Laser Sala ' WHERE CodModelo = 'RECPROVA'"));
  cls2004ConfigMapa m;
  ASSERT_TRUE(m.LoadMapa(QStringLiteral(" RECPROVA "), *conn, QStringLiteral("2")));
  EXPECT_FLOAT_EQ(m.TopMargin, 15.f);
  EXPECT_FLOAT_EQ(m.BottomMargin, 1440.f);
  EXPECT_FLOAT_EQ(m.LeftMargin, 720.f);
  EXPECT_FLOAT_EQ(m.RightMargin, 0.f);
  EXPECT_EQ(m.TipoMapa, 0);
  EXPECT_EQ(m.Impressora, QStringLiteral("Laser Sala"));
  EXPECT_EQ(m.DeviceName({QStringLiteral("Jacto"), QStringLiteral("Laser Sala")}), QStringLiteral("Laser Sala"));
  EXPECT_EQ(m.DeviceName({QStringLiteral("LASER SALA")}), QString()) << "the name must match exactly";

  modelo(QStringLiteral("RECPROVA_2"), 1, ModelosRecibo::Definicao(1).toBlock());
  ASSERT_TRUE(m.LoadMapa(QStringLiteral("RECPROVA"), *conn, QStringLiteral("2")));
  EXPECT_EQ(m.TipoMapa, 1) << "the variant wins";
  ASSERT_TRUE(m.LoadMapa(QStringLiteral("RECPROVA"), *conn, QStringLiteral("3")));
  EXPECT_EQ(m.TipoMapa, 0) << "no variant 3: the plain row";

  modelo(QStringLiteral("D'AVILA"), 2, ModelosRecibo::Definicao(2).toBlock());
  ASSERT_TRUE(m.LoadMapa(QStringLiteral("D'AVILA"), *conn));
  EXPECT_EQ(m.TipoMapa, 2);
  for (const char *codigo : {"   ", "NAOHA"}) {
    EXPECT_FALSE(m.LoadMapa(QString::fromLatin1(codigo), *conn));
    EXPECT_TRUE(m.Inexistente());
    EXPECT_EQ(m.TipoMapa, 2) << "a load that finds nothing changes nothing";
    EXPECT_FLOAT_EQ(m.LeftMargin, 560.f);
  }
}

TEST_P(ModelosImpressaoTest, SpecialStatementsOnlyReadWithTheirPlaceholdersBound) {
  DefinitionContainer d = ModelosRecibo::Definicao(1);
  Cls07EditObj o(&d);
  const int n = o.Colunas();
  struct Especial {
    int seccao;
    const char *cmd;
  } const especiais[] = {
      {0, "SELECT 'Func:' || NomePessoa FROM Funcionario WHERE IdPessoa = ![f] AND NomePessoa <> ![C]"},
      {1, "SELECT 'Linha:' || CodRemLinha FROM LinhasRecibos WHERE IdLinhaRecibo = ![L] AND CodRemLinha = ![c]"},
      {2, "UPDATE Funcionario SET NomePessoa = 'X' WHERE IdPessoa = ![F]"},
      {2, "DELETE FROM Recibos"},
      // A read that is not one SELECT: a second statement, a catalogue pragma.
      {2, "SELECT 'Um' FROM Recibos WHERE IdRecibo = ![I]; SELECT 'Dois'"},
      {2, "PRAGMA table_info(Recibos)"},
  };
  int i = n;
  for (const Especial &e : especiais) {
    ASSERT_TRUE(o.AddColumn(++i));
    o.setTexto(QStringLiteral("Seccao"), QString::number(e.seccao));
    o.setTexto(QStringLiteral("cmdSQL"), QString::fromUtf8(e.cmd));
    o.setDimensoes(300 * (i - n), 0, 10000, 240);
    o.setAtributo(12, QStringLiteral("1"));
  }
  modelo(QStringLiteral("ESPECIAIS"), 1, d.toBlock());
  const QList<Esperado> todos = esperados();
  PedidoImpressao p;
  p.FiltraID = true;
  p.Recibo = todos.first().id;
  p.Copias = Via::Originais;
  const QStringList paginas = imprime(p, QStringLiteral("ESPECIAIS"));
  ASSERT_EQ(paginas.size(), 1);
  EXPECT_TRUE(paginas.first().contains(QStringLiteral("Func:") + todos.first().nome)) << paginas.first().toStdString();
  EXPECT_TRUE(paginas.first().contains(QStringLiteral("Linha:"))) << paginas.first().toStdString();
  EXPECT_EQ(paginas.first().count(QStringLiteral("#Erro#")), 4);
  EXPECT_FALSE(paginas.first().contains(QStringLiteral("Um"))) << paginas.first().toStdString();
  // Nothing was changed.
  EXPECT_EQ(JanelaRecibosTest::conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE NomePessoa = 'X'")), 0);
  EXPECT_EQ(JanelaRecibosTest::conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), todos.size());
  // The connection is usable for writing afterwards.
  exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'a@b.pt' WHERE IdPessoa = 1"));
}

// "$D" is the day of the job's clock, "$DE" the shared issue date, on every copy.
TEST_P(ModelosImpressaoTest, TheSystemDateCodeIsTheDayOfTheJobsClock) {
  DefinitionContainer d = ModelosRecibo::Definicao(1);
  Cls07EditObj o(&d);
  const int n = o.Colunas();
  int i = n;
  for (const char *cmd : {"$D", "$de"}) {
    ASSERT_TRUE(o.AddColumn(++i));
    o.setTexto(QStringLiteral("Seccao"), QStringLiteral("0"));
    o.setTexto(QStringLiteral("cmdSQL"), QString::fromLatin1(cmd));
    o.setDimensoes(300 * (i - n), 0, 3000, 240);
    o.setAtributo(12, QStringLiteral("1"));
  }
  modelo(QStringLiteral("DATAS"), 1, d.toBlock());
  const RelogioFixo relogio(QDateTime(QDate(2031, 7, 9), QTime(23, 59)));
  contexto.relogio = &relogio;
  contexto.DataEmissao = QDate(2030, 1, 31);
  PedidoImpressao p;
  p.FiltraID = true;
  p.Recibo = esperados().first().id;
  const QStringList paginas = imprime(p, QStringLiteral("DATAS"));
  ASSERT_EQ(paginas.size(), 2); // the original and the duplicate
  for (const QString &t : paginas) {
    EXPECT_EQ(t.count(QStringLiteral("09-07-2031")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("31-01-2030")), 1) << t.toStdString();
  }
}

// The special fixed slip shows what a zero-valued remuneration line would pay
// ((days + hours) x unit value) and its sum per copy; the standard one, 0.
TEST_P(ModelosImpressaoTest, TheSpecialSlipForecastsZeroValuedLines) {
  const int id = criaRecibo({.numero = 901, .periodo = 3, .estado = 1, .horas = false, .linhas = false});
  for (const char *dias : {"2", "1.5"})
    exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, DescRemLinha, DiasRem, HorasRem, ValDiaRem, ValorRem, "
                        "TipoRemLinha, TipoDescontoLinha, CodRemLinha) VALUES (?, 'Prevista', ?, 0, 50.25, 0, 0, 0, "
                        "'PV')"),
         {id, QString::fromLatin1(dias)});
  exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TAbonos, TDescontos, TotalNaoOficial, TotalIVA) VALUES (?, "
                      "10, 2.5, 0.25, 1.5)"),
       {id});
  PedidoImpressao p;
  p.FiltraID = true;
  p.Recibo = id;
  p.Copias = Via::Originais;
  const QStringList especial = imprime(p, QStringLiteral("ESPECIAL"));
  ASSERT_EQ(especial.size(), 1);
  EXPECT_TRUE(especial.first().contains(QStringLiteral("(100,50)"))) << especial.first().toStdString();
  EXPECT_TRUE(especial.first().contains(QStringLiteral("(75,38)")));
  EXPECT_TRUE(especial.first().contains(QStringLiteral("(175,88)"))); // 100.50 + 75.375
  EXPECT_TRUE(especial.first().contains(QStringLiteral("7,25")));     // 10 - (2.5 + 0.25)
  {
    // The totals' captions in 8 pt; the forecast sum between "A Receber" and the net amount.
    clsImpRec job(*conn, contexto);
    job.setPedido(p);
    const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QStringLiteral("ESPECIAL"));
    ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.isEmpty());
    const ReportPage &pg = doc.pages.first();
    for (const char *c : {"lblTSujSS", "lblTotalNaoOficial"}) {
      ASSERT_FALSE(pg.ofControl(QString::fromLatin1(c)).isEmpty()) << c;
      EXPECT_DOUBLE_EQ(pg.ofControl(QString::fromLatin1(c)).first()->font.pointSizeF(), 8.0) << c;
    }
    const auto topo = [&pg](const char *c) {
      const auto t = pg.ofControl(QString::fromLatin1(c));
      return t.isEmpty() ? -1 : t.first()->rect.top();
    };
    EXPECT_LT(topo("lblReceber"), topo("Previsao"));
    EXPECT_LT(topo("Previsao"), topo("Liquido"));
  }
  const QStringList normal = imprime(p, QStringLiteral("RECIBO"));
  ASSERT_EQ(normal.size(), 1);
  EXPECT_FALSE(normal.first().contains(QStringLiteral("(100,50)")));
  EXPECT_TRUE(normal.first().contains(QStringLiteral("2,000 Dia(s)")));
  // A stored model's net amount adds the VAT, in figures and in words with the currency's words.
  const QStringList curto = imprime(p, QStringLiteral("RECCURTO"));
  ASSERT_EQ(curto.size(), 1);
  EXPECT_TRUE(curto.first().contains(QStringLiteral("8,75")));
  EXPECT_TRUE(curto.first().contains(QStringLiteral("oito euros e setenta e cinco cêntimos")))
      << curto.first().toStdString();
}

// Both fixed slips: the employee's second row has its captions in 8.5 pt bold and
// its values in 8 pt; "A Receber" is 8.5 pt bold and the net amount a plain 8 pt value.
TEST_P(ModelosImpressaoTest, TheFixedSlipsCaptionsAndValuesHaveTheirFonts) {
  const int id = esperados().first().id;
  exec(QStringLiteral("UPDATE Funcionario SET CTRPessoa = '123456789', NumBenefPessoa = '12345678901' WHERE IdPessoa "
                      "= (SELECT IdPessoa FROM Recibos WHERE IdRecibo = ?)"),
       {id});
  contexto.Conservatoria = contexto.InstalacaoConservatoria = QStringLiteral("C.R.C. Lisboa");
  PedidoImpressao p;
  p.FiltraID = true;
  p.Recibo = id;
  p.Copias = Via::Originais;
  struct Letra {
    const char *controlo;
    double pontos;
    bool negrito;
  } const letras[] = {
      {"lblNif", 8.5, true},     {"lblNiss", 8.5, true},       {"lblApolice", 8.5, true}, {"lblVencimento", 8.5, true},
      {"CTRPessoa", 8, false},   {"NumBenefPessoa", 8, false}, {"Apolice", 8, false},     {"VencBasePessoa", 8, false},
      {"lblReceber", 8.5, true}, {"Liquido", 8, false},        {"TAbonos", 8, false},
  };
  for (const char *modelo : {"RECIBO", "ESPECIAL"}) {
    clsImpRec job(*conn, contexto);
    job.setPedido(p);
    const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QString::fromLatin1(modelo));
    ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.isEmpty()) << modelo;
    const ReportPage &pg = doc.pages.first();
    for (const Letra &l : letras) {
      const auto c = pg.ofControl(QString::fromLatin1(l.controlo));
      ASSERT_FALSE(c.isEmpty()) << modelo << " " << l.controlo;
      EXPECT_DOUBLE_EQ(c.first()->font.pointSizeF(), l.pontos) << modelo << " " << l.controlo;
      EXPECT_EQ(c.first()->font.bold(), l.negrito) << modelo << " " << l.controlo;
    }
    const auto liquido = pg.ofControl(QStringLiteral("Liquido"));
    EXPECT_TRUE(liquido.first()->alignment & Qt::AlignRight) << modelo;
  }
}

TEST(ModelosImpressao, FieldOperators) {
  struct Caso {
    const char *cmd, *texto, *valor;
  } const casos[] = {
      {"*1,5", "2", "3.0000"},     {"*1.5", "2", "3.0000"},    {"/0", "2", "#VALOR#"},
      {"-0,5", "2", "1.5000"},     {"+1", "2,25", "3.2500"},   {"S3,2", "ABCDE", "CD"},
      {"S3", "ABCDE", "CDE"},      {"S0", "ABCDE", "#VALOR#"}, {"D3", "ABCDE", "CDE"},
      {"D9", "ABCDE", "ABCDE"},    {"E3", "ABCDE", "ABC"},     {"E3", "AB", "AB "},
      {"I[{}]", "X", "[X]"},       {"IN.º ", "5", "N.º5"},     {"I", "X", "X"},
      {"C{Sim,Não}", "-1", "Sim"}, {"C{Sim,Não}", "0", "Não"}, {"C{Sim,Não}", "1", "#N/D#"},
      {"CSim,Não", "0", "#DEF#"},  {">", "abc", "ABC"},        {"<", "ABC", "abc"},
      {"X", "12,5", "12.5000"},    {"", "7", "7.0000"},        {"*2", "abc", "0.0000"},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(arCfgRecibo::AplicaOperador(QString::fromUtf8(c.cmd), QString::fromUtf8(c.texto)),
              QString::fromUtf8(c.valor))
        << c.cmd << " " << c.texto;
}

TEST(ModelosImpressao, VisibilityConditions) {
  using L = arCfgRecibo::Linha;
  const L abono{0, 0, 1, 0, 0, 0, 0}, ferias{0, 5, 1, 0, 0, 0, 0}, irs{1, 2, 2, 0, 0, 0, 0},
      faltas{1, 3, 1, 0, 0, 0, 0}, naoOficial{1, 4, 1, 1, 0, 0, 0}, feriasExtra{0, 5, 1, 0, 0, 0, 1};
  struct Caso {
    int condicao;
    L linha;
    bool visivel;
  } const casos[] = {
      {0, irs, true},         {1, irs, true},         {1, abono, false},        {1, ferias, false},
      {2, abono, true},       {2, ferias, false},     {3, abono, true},         {3, irs, false},
      {4, irs, true},         {5, abono, true},       {5, naoOficial, false},   {8, irs, true},
      {8, faltas, false},     {9, faltas, true},      {10, naoOficial, true},   {11, ferias, true},
      {11, abono, false},     {12, ferias, true},     {12, feriasExtra, false}, {13, naoOficial, false},
      {14, naoOficial, true}, {15, naoOficial, true}, {99, irs, true},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(arCfgRecibo::Condicao(c.condicao, c.linha), c.visivel) << c.condicao;

  // Lines whose pay code hides its days, its hours or its unit value; an IRS
  // line; a holiday line of the discount sign. Only the first copy is the
  // original, each hide flag answers for its own condition only, a holiday
  // line is neither an allowance nor a discount, and a number outside 1 to 15
  // always prints.
  const L semDias{0, 0, 1, 1, 0, 0, 0}, semHoras{0, 0, 1, 0, 1, 0, 0}, semVUnit{0, 0, 1, 0, 0, 1, 0},
      irsProprio{1, 1, 1, 0, 0, 0, 0}, naoOfTudo{1, 4, 1, 0, 0, 0, 0}, naoOfSemHoras{1, 4, 1, 0, 1, 0, 0},
      naoOfSemVUnit{1, 4, 1, 0, 0, 1, 0}, feriasDesconto{1, 5, 1, 0, 0, 0, 0};
  const Caso mais[] = {
      {4, abono, false},         {5, semDias, false},        {5, semHoras, true},
      {6, semHoras, false},      {6, semDias, true},         {7, semVUnit, false},
      {7, semHoras, true},       {13, naoOfTudo, true},      {14, naoOfSemHoras, false},
      {14, naoOfSemVUnit, true}, {15, naoOfSemVUnit, false}, {15, naoOfSemHoras, true},
      {8, irsProprio, true},     {8, naoOficial, false},     {9, irs, false},
      {10, faltas, false},       {1, feriasDesconto, false}, {11, feriasDesconto, true},
      {2, irs, false},           {0, ferias, true},          {16, irs, true},
      {20, abono, true},         {-1, faltas, true},
  };
  for (const Caso &c : mais)
    EXPECT_EQ(arCfgRecibo::Condicao(c.condicao, c.linha), c.visivel) << c.condicao;
}

QV_INSTANTIATE_DB_TEST(ModelosImpressaoTest);

} // namespace
