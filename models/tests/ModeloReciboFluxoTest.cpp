// A supervisor's print model from the editor to the printed slip, on both
// engines: a page slip laid out in the editor (a label, six data fields of the
// slip's data, a picture, a line, a Code 128 barcode of the employee's number
// and a QR code of the slip's number, the name hidden on the second copy),
// saved to a model file, imported into the register and set as the company's
// slip model; two processed slips printed to PDF hold their amounts to the
// cent, and the barcode and QR code elements print as the data fields they
// hold: their data as text, no symbol on the page. Exported, deleted and
// imported again, the model prints the same.
#include "ModeloReciboFluxo.h"

#include "payslips/Cls07EditObj.h"
#include "payslips/ModelosRecibo.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace modelo_recibo;

namespace {

TEST_P(ModeloReciboFluxoTest, AModelFromTheEditorPrintsTheSlipsToTheCentWithTheirCodes) {
  ScriptedDialogs dialogs;
  const QString ficheiro = pasta.filePath(QStringLiteral("oficina"));
  ASSERT_NO_FATAL_FAILURE(desenha(ficheiro));
  ASSERT_TRUE(QFile::exists(ficheiro + QStringLiteral(".CFS")));
  ASSERT_NO_FATAL_FAILURE(regista(QStringLiteral("OFICINA"), ficheiro + QStringLiteral(".CFS")));
  // The company's slip model.
  contexto.ModeloRecibo = QStringLiteral("OFICINA");
  ctx.Configuracao.setModeloRecibo(QStringLiteral("OFICINA"));

  const Impresso antes = imprime(QStringLiteral("antes"));
  const QList<Esperado> todos = esperados();
  ASSERT_EQ(antes.paginas.size(), 4) << "two slips, each on an original and a duplicate";
  ASSERT_EQ(antes.codigos.size(), 4);
  for (int i = 0; i < 2; ++i) {
    const Esperado &x = todos.at(i);
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q,
                            QStringLiteral("SELECT F.NumPessoa FROM Recibos R JOIN Funcionario F ON F.IdPessoa = "
                                           "R.IdPessoa WHERE R.IdRecibo = ?"),
                            {x.id}));
    ASSERT_TRUE(q.next());
    const QString numPessoa = q.value(0).toString().trimmed();
    for (int via = 0; via < 2; ++via) {
      SCOPED_TRACE(QStringLiteral("recibo %1 via %2").arg(x.numero).arg(via + 1).toStdString());
      const QString &t = antes.paginas.at(2 * i + via);
      EXPECT_TRUE(t.contains(QStringLiteral("Recibo de Vencimento")));
      EXPECT_EQ(t.contains(x.nome), via == 0) << "the name only on the original";
      EXPECT_TRUE(t.contains(euros(x.abonos))) << euros(x.abonos).toStdString();
      EXPECT_TRUE(t.contains(euros(x.irs))) << euros(x.irs).toStdString();
      EXPECT_TRUE(t.contains(euros(x.liquido))) << euros(x.liquido).toStdString();
      EXPECT_EQ(antes.codigos.at(2 * i + via), QString()) << "no symbol is drawn";
      EXPECT_TRUE(t.contains(numPessoa)) << numPessoa.toStdString();
      EXPECT_TRUE(t.contains(QString::number(x.numero)));
    }
  }

  // Exported, deleted and imported again.
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("OFICINA")));
  const QString exportado = pasta.filePath(QStringLiteral("exportado.cfs"));
  escolheFicheiro(exportado);
  ASSERT_NO_FATAL_FAILURE(barra(*r, "FICHA", "EXPORTAR"));
  ASSERT_TRUE(QFile::exists(exportado)) << "one name, as chosen";
  EXPECT_FALSE(QFile::exists(exportado + QStringLiteral(".CFS")));
  // An integrated model has nothing to export.
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECIBO")));
  escolheFicheiro(pasta.filePath(QStringLiteral("integrado.cfs")));
  dialogs.acknowledgeExactly(QStringLiteral("Operação só possivel em Modelos não integrados"),
                             frm2004EditRegisto::Titulo, 1);
  ASSERT_NO_FATAL_FAILURE(barra(*r, "FICHA", "EXPORTAR"));
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("integrado.cfs"))));
  CV2004CommonDlg::definirDialogoFicheiro({});
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("OFICINA")));
  // The company's own model is deleted like any other, once confirmed.
  dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  ASSERT_TRUE(r->EliminarFicha());
  QString erro;
  EXPECT_FALSE(ArmazemModelos(*conn).Le(QStringLiteral("OFICINA"), erro));
  r->close();
  delete r;
  ASSERT_NO_FATAL_FAILURE(regista(QStringLiteral("OFICINA"), exportado));
  const Impresso depois = imprime(QStringLiteral("depois"));
  EXPECT_EQ(depois.paginas, antes.paginas);
  EXPECT_EQ(depois.codigos, antes.codigos);
  EXPECT_EQ(dialogs.pending(), 0);

  // The document writer answers failure for a blank name (nothing written)
  // and for a report without pages.
  const QStringList ficheirosAntes = QDir(pasta.path()).entryList(QDir::Files);
  clsImpRec semNome(*conn, contexto);
  semNome.Pedido().Periodo = 3;
  EXPECT_FALSE(semNome.GravaPdf(QString(), QStringLiteral("  ")));
  EXPECT_TRUE(semNome.Mensagem().startsWith(QStringLiteral("ExportPDF:"))) << semNome.Mensagem().toStdString();
  clsImpRec semPaginas(*conn, contexto);
  semPaginas.Pedido().Periodo = 5;
  EXPECT_FALSE(semPaginas.GravaPdf(QString(), pasta.filePath(QStringLiteral("vazio.pdf"))));
  EXPECT_EQ(semPaginas.Mensagem(), QStringLiteral("Relatório para exportação vazio."));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), ficheirosAntes);
}

// The print conditions of a short slip's elements as the slip applies them:
// in the lines zone line by line and copy by copy ("Na Linha de Abono" on the
// allowance lines only, "No Original" on the first copy's lines only, 0 and a
// number past the list on every line); in the header only the copy
// conditions act, an allowance condition there printing on every copy.
TEST_P(ModeloReciboFluxoTest, TheConditionsActLineByLineAndTheHeaderOnlyByCopy) {
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoCurto;
  cls2004EditElemento base;
  base.Largura = 1200;
  base.setAltura(200);
  struct Elemento {
    const char *texto;
    int zona, condicao;
  } const elementos[] = {{"CAB-ABONO", 0, 2},  {"CAB-ORIGINAL", 0, 3}, {"CAB-DUPLICADO", 0, 4},
                         {"LIN-ABONO", 1, 2},  {"LIN-ORIGINAL", 1, 3}, {"LIN-SEMPRE", 1, 0},
                         {"LIN-VINTE", 1, 20}, {"CAB-DESCONTO", 0, 1}, {"ROD-ORIGINAL", 2, 3}};
  int esquerda = 0;
  for (const Elemento &x : elementos) {
    cls2004EditElemento e =
        cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, base, int(m.Elementos.size()) + 1, 0xFFFFFF);
    e.texto = QString::fromLatin1(x.texto);
    e.Posicao = x.zona;
    e.Visivel = x.condicao;
    e.Esquerda = float(esquerda);
    esquerda += 1300;
    m.Elementos << e;
  }
  ASSERT_EQ(m.Valida(), QString());
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo, "
                                        "MInfModelo, MEsqModelo, MDirModelo, ConfModelo) VALUES ('CONDICOES', "
                                        "'Condições', 1, '560', '560', '560', '0', ?)"),
                         {ModelosRecibo::BlocoGuardado(QString::fromUtf8(m.Definicao().toBlock()))}));
  // A slip with allowance lines and other lines.
  const QList<Esperado> todos = esperados();
  const Esperado *x = nullptr;
  int linhas = 0, abonos = 0;
  for (const Esperado &e : todos) {
    abonos = 0;
    for (const Linha &l : e.linhas)
      abonos += l.tipoRem == 0 && l.tipoDesconto != 5;
    if (abonos > 0 && abonos < e.linhas.size()) {
      x = &e;
      linhas = int(e.linhas.size());
      break;
    }
  }
  ASSERT_NE(x, nullptr);
  struct Copia {
    Via via;
    int cabAbono, cabOriginal, cabDuplicado, linAbono, linOriginal, linSempre;
  } const copias[] = {{Via::Originais, 1, 1, 0, abonos, linhas, linhas}, {Via::Duplicados, 1, 0, 1, abonos, 0, linhas}};
  for (const Copia &c : copias) {
    SCOPED_TRACE(c.via == Via::Originais ? "original" : "duplicado");
    clsImpRec job(*conn, contexto);
    job.Pedido().FiltraID = true;
    job.Pedido().Recibo = x->id;
    job.Pedido().Copias = c.via;
    const std::shared_ptr<RelatorioRecibos> r = job.Relatorio(QStringLiteral("CONDICOES"));
    ASSERT_NE(r, nullptr) << job.Mensagem().toStdString();
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.isEmpty());
    const auto conta = [&doc](int elemento) {
      int n = 0;
      for (const ReportPage &p : doc.pages)
        n += int(p.ofControl(QStringLiteral("E%1").arg(elemento + 4)).size());
      return n;
    };
    EXPECT_EQ(conta(0), c.cabAbono) << "an allowance condition in the header prints on every copy";
    EXPECT_EQ(conta(1), c.cabOriginal);
    EXPECT_EQ(conta(2), c.cabDuplicado);
    EXPECT_EQ(conta(3), c.linAbono) << "on the allowance lines only";
    EXPECT_EQ(conta(4), c.linOriginal) << "on the first copy's lines only";
    EXPECT_EQ(conta(5), c.linSempre);
    EXPECT_EQ(conta(6), c.linSempre) << "a number past the list prints always";
    EXPECT_EQ(conta(7), c.cabAbono) << "no line condition acts in the header";
    EXPECT_EQ(conta(8), c.cabOriginal) << "the footer follows the copy as the header does";
  }
}

// A model file the slips cannot print is refused by the import, naming what
// is wrong; the card and the register stay as they were.
TEST_P(ModeloReciboFluxoTest, AnImportThatCannotPrintLeavesTheCardAsItWas) {
  ScriptedDialogs dialogs;
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoCurto;
  cls2004EditElemento base;
  base.Largura = 2000;
  base.setAltura(240);
  auto campo = cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, base, 1, 0xFFFFFF);
  campo.setCampoNome(QStringLiteral("SalarioSecreto"));
  m.Elementos << campo;
  const QString semCampo = pasta.filePath(QStringLiteral("semcampo.cfs"));
  QString erro;
  ASSERT_TRUE(FicheiroModelo::Grava(m, semCampo, erro)) << erro.toStdString();
  const QString estragado = pasta.filePath(QStringLiteral("estragado.CFS"));
  {
    QFile f(estragado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FicheiroModelo::Documento(m).left(120));
  }
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  const auto antes = ArmazemModelos(*conn).Le(QStringLiteral("RECCURTO"), erro);
  ASSERT_TRUE(antes);
  auto *topo = r->findChild<QSpinBox *>(QStringLiteral("EcrValor_0"));
  const int topoAntes = topo->value();
  struct Caso {
    QString ficheiro;
    const char *mensagem;
  } const casos[] = {{estragado, "danificado ou incompleto"}};
  for (const Caso &c : casos) {
    escolheFicheiro(c.ficheiro);
    dialogs.acknowledge(QString::fromUtf8(c.mensagem));
    ASSERT_NO_FATAL_FAILURE(clica(*r, "ImportFile"));
    EXPECT_EQ(r->Modo(), 3) << "the card unchanged";
    EXPECT_EQ(topo->value(), topoAntes);
    EXPECT_EQ(r->findChild<QComboBox *>(QStringLiteral("TipoDoc"))->currentIndex(), 1);
  }
  // A file that prints a field the slip's data lacks is read like any other:
  // its kind and margins reach the card, with no notice.
  escolheFicheiro(semCampo);
  const qsizetype avisos = dialogs.messages().size();
  ASSERT_NO_FATAL_FAILURE(clica(*r, "ImportFile"));
  EXPECT_EQ(dialogs.messages().size(), avisos);
  EXPECT_EQ(r->Modo(), 1) << "Alterar Ficha";
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_1"));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(*ArmazemModelos(*conn).Le(QStringLiteral("RECCURTO"), erro), *antes);

  // A stored printer that is not installed shows the default printer; a save
  // without "Alterar Impressora" keeps it, one with it ticked writes the choice.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Modelos SET ImpressoraModelo = 'Oficina-HP' WHERE CodModelo = "
                                        "'RECCURTO'")));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECIBO")));
  // An integrated model shown after one with a block does not take that block:
  // made a "Recibo" by hand, it has none to save.
  auto *tipo = r->findChild<QComboBox *>(QStringLiteral("TipoDoc"));
  tipo->setCurrentIndex(1);
  emit tipo->activated(1);
  EXPECT_EQ(r->Modo(), 3) << "choosing a kind marks nothing";
  escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), QStringLiteral("Recibo feito a mao"));
  dialogs.acknowledge(QStringLiteral("não tem definição"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(coluna(QStringLiteral("RECIBO"), "TipoModelo").toInt(), 0);
  EXPECT_TRUE(coluna(QStringLiteral("RECIBO"), "ConfModelo").toString().trimmed().isEmpty());
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_1"));
  // A new model takes neither the kind chosen by hand nor a block: it is saved, untold, as an integrated one.
  {
    const qsizetype avisos = dialogs.messages().size();
    escreve(r->Codigo(), QStringLiteral("RECNOVO"));
    sai();
    ASSERT_EQ(r->Modo(), 6);
    tipo->setCurrentIndex(2);
    emit tipo->activated(2);
    escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), QStringLiteral("Novo feito a mao"));
    ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
    EXPECT_EQ(dialogs.messages().size(), avisos);
    EXPECT_EQ(r->Modo(), 3);
    EXPECT_EQ(coluna(QStringLiteral("RECNOVO"), "DescModelo").toString(), QStringLiteral("Novo feito a mao"));
    EXPECT_EQ(coluna(QStringLiteral("RECNOVO"), "TipoModelo").toInt(), 0);
    EXPECT_EQ(coluna(QStringLiteral("RECNOVO"), "TipoModelo").isNull(), engine() == DbEngine::PostgreSQL)
        << "an empty kind on the server, 0 on the file database";
    EXPECT_TRUE(coluna(QStringLiteral("RECNOVO"), "ConfModelo").isNull());
  }
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  auto *impressora = r->findChild<QComboBox *>(QStringLiteral("ListPrinter"));
  auto *alterar = r->findChild<QCheckBox *>(QStringLiteral("ChkImp"));
  ASSERT_TRUE(impressora && alterar);
  EXPECT_EQ(impressora->currentText(), QStringLiteral("(Impressora por Defeito)"));
  EXPECT_FALSE(impressora->isEnabled());
  escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), QStringLiteral("Recibo curto da oficina"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  ASSERT_EQ(r->Modo(), 3);
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "ImpressoraModelo").toString(), QStringLiteral("Oficina-HP"));
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "ControloData").toDate(), QDate(2026, 3, 20)) << "the working date";
  QTest::mouseClick(alterar, Qt::LeftButton, {}, QPoint(4, alterar->height() / 2));
  EXPECT_TRUE(impressora->isEnabled());
  EXPECT_EQ(r->Modo(), 3) << "ticking the box marks nothing";
  escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), QStringLiteral("Recibo curto"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "ImpressoraModelo").toString(), QString());

  // A block another workstation saved since the card was read is not overwritten.
  ModeloImpressao outro;
  outro.TipoDoc = ModeloImpressao::TipoCurto;
  outro.AltZona[0] = 1200;
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Modelos SET ConfModelo = ? WHERE CodModelo = 'RECCURTO'"),
                         {ModelosRecibo::BlocoGuardado(QString::fromUtf8(outro.Definicao().toBlock()))}));
  escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), QStringLiteral("Mudado aqui"));
  ASSERT_EQ(r->Modo(), 1);
  dialogs.acknowledge(QStringLiteral("alterado noutro posto"));
  clica(*r, "botao_0");
  EXPECT_EQ(r->Modo(), 1) << "the card keeps what was typed";
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "DescModelo").toString(), QStringLiteral("Recibo curto"));
  EXPECT_EQ(dialogs.pending(), 0);
  dialogs.answer(true, QStringLiteral("Confirma a saída ?"));
  r->close();
  delete r;
}

// An import puts each of the file's margins in its own box, no right margin
// whatever the card held, and the kind its zones name; the card is then
// changed, and closing it without a save keeps the stored row whole.
TEST_P(ModeloReciboFluxoTest, AnImportPutsTheFilesMarginsAndKindOnTheCardUntilItIsSaved) {
  ScriptedDialogs dialogs;
  QString erro;
  struct Ficheiro {
    int tipoDoc, sup, esq, inf, tipo;
  } const ficheiros[] = {{ModeloImpressao::TipoPagina, 710, 620, 530, 2},
                         {ModeloImpressao::TipoCurto, 140, 250, 360, 1}};
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  const auto antes = ArmazemModelos(*conn).Le(QStringLiteral("RECCURTO"), erro);
  ASSERT_TRUE(antes) << erro.toStdString();
  auto margem = [r](int i) { return r->findChild<QSpinBox *>(QStringLiteral("EcrValor_%1").arg(i)); };
  for (int i = 0; i < 4; ++i)
    ASSERT_NE(margem(i), nullptr) << i;
  escreve(margem(2), QStringLiteral("300"));
  sai();
  ASSERT_EQ(margem(2)->value(), 300);
  for (const Ficheiro &f : ficheiros) {
    ModeloImpressao m;
    m.TipoDoc = f.tipoDoc;
    m.MargSup = f.sup;
    m.MargEsq = f.esq;
    m.MargInf = f.inf;
    const QString caminho = pasta.filePath(QStringLiteral("margens%1.CFS").arg(f.tipoDoc));
    ASSERT_TRUE(FicheiroModelo::Grava(m, caminho, erro)) << erro.toStdString();
    {
      // A field no reader of the model keeps, which the export gives back as the file held it.
      QFile ficheiro(caminho);
      ASSERT_TRUE(ficheiro.open(QIODevice::ReadWrite));
      QJsonObject raiz = QJsonDocument::fromJson(ficheiro.readAll()).object();
      auto def = DefinitionContainer::fromBlock(
          QJsonDocument(raiz.value(QStringLiteral("definicao")).toObject()).toJson(QJsonDocument::Compact));
      ASSERT_TRUE(def);
      def->setText(QStringLiteral("E1"), QStringLiteral("Nota"), QStringLiteral("fica %1").arg(f.tipoDoc));
      raiz.insert(QStringLiteral("definicao"), QJsonDocument::fromJson(def->toBlock()).object());
      ficheiro.resize(0);
      ficheiro.write(QJsonDocument(raiz).toJson());
    }
    escolheFicheiro(caminho);
    ASSERT_NO_FATAL_FAILURE(clica(*r, "ImportFile"));
    EXPECT_EQ(margem(0)->value(), f.sup) << f.tipoDoc;
    EXPECT_EQ(margem(1)->value(), f.esq) << f.tipoDoc;
    EXPECT_EQ(margem(2)->value(), 0) << f.tipoDoc;
    EXPECT_EQ(margem(3)->value(), f.inf) << f.tipoDoc;
    EXPECT_EQ(r->findChild<QComboBox *>(QStringLiteral("TipoDoc"))->currentIndex(), f.tipo) << f.tipoDoc;
    EXPECT_EQ(r->Modo(), 1) << "Alterar Ficha";
  }
  // Exported before it is saved, the card gives the block it imported.
  const QString exportado = pasta.filePath(QStringLiteral("importado.CFS"));
  escolheFicheiro(exportado);
  ASSERT_NO_FATAL_FAILURE(barra(*r, "FICHA", "EXPORTAR"));
  CV2004CommonDlg::definirDialogoFicheiro({});
  const auto lido = FicheiroModelo::Le(exportado, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->TipoDoc, ModeloImpressao::TipoCurto);
  EXPECT_EQ(lido->MargSup, 140);
  EXPECT_EQ(lido->MargInf, 360);
  {
    QFile ficheiro(exportado);
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    const QJsonObject raiz = QJsonDocument::fromJson(ficheiro.readAll()).object();
    const auto def = DefinitionContainer::fromBlock(
        QJsonDocument(raiz.value(QStringLiteral("definicao")).toObject()).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->text(QStringLiteral("E1"), QStringLiteral("Nota")),
              QStringLiteral("fica %1").arg(ModeloImpressao::TipoCurto))
        << "the block as it stands";
  }
  EXPECT_EQ(dialogs.pending(), 0);
  dialogs.answer(true, QStringLiteral("Confirma a saída ?"));
  r->close();
  delete r;
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(*ArmazemModelos(*conn).Le(QStringLiteral("RECCURTO"), erro), *antes) << "nothing written";
}

// The card takes the file's definition as the file holds it: a field no window
// of this program shows still goes to the row when the card is saved.
TEST_P(ModeloReciboFluxoTest, AnImportTakesTheFilesDefinitionAsItStands) {
  ScriptedDialogs dialogs;
  QString erro;
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoCurto;
  m.MargSup = 140;
  m.MargEsq = 250;
  DefinitionContainer d = m.Definicao();
  Cls07EditObj o(&d);
  // The footer zone's record gives other margins; the header zone's are the model's.
  ASSERT_TRUE(o.SetColumn(3));
  o.setTopo(900);
  o.setEsquerda(800);
  ASSERT_TRUE(o.SetColumn(1));
  o.setModEmail(true);
  const QJsonObject raiz{{QStringLiteral("formato"), FicheiroModelo::Formato},
                         {QStringLiteral("versao"), FicheiroModelo::Versao},
                         {QStringLiteral("tipo"), m.TipoDoc},
                         {QStringLiteral("definicao"), QJsonDocument::fromJson(d.toBlock()).object()}};
  const QString caminho = pasta.filePath(QStringLiteral("correio.CFS"));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QJsonDocument(raiz).toJson());
  f.close();
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  escolheFicheiro(caminho);
  ASSERT_NO_FATAL_FAILURE(clica(*r, "ImportFile"));
  EXPECT_EQ(r->findChild<QSpinBox *>(QStringLiteral("EcrValor_0"))->value(), 140);
  EXPECT_EQ(r->findChild<QSpinBox *>(QStringLiteral("EcrValor_1"))->value(), 250);
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(dialogs.pending(), 0);
  const auto guardado = DefinitionContainer::fromBlock(
      ModelosRecibo::TextoDoBloco(coluna(QStringLiteral("RECCURTO"), "ConfModelo")).toUtf8());
  ASSERT_TRUE(guardado);
  DefinitionContainer g = *guardado;
  Cls07EditObj lido(&g);
  ASSERT_TRUE(lido.SetColumn(1));
  EXPECT_TRUE(lido.ModEmail()) << "the file's own mark kept";
  r->close();
  delete r;
}

QV_INSTANTIATE_DB_TEST(ModeloReciboFluxoTest);

} // namespace
