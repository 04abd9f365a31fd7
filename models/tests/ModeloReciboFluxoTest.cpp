// A supervisor's print model from the editor to the printed slip, on both
// engines: a page slip laid out in the editor (a label, six data fields of the
// slip's data, a picture, a line, a Code 128 barcode of the employee's number
// and a QR code of the slip's number, the name hidden on the second copy),
// saved to a model file, imported into the register and set as the company's
// slip model; two processed slips printed to PDF hold their amounts to the
// cent, and their barcode and QR code read back from the page images to their
// data. Exported, deleted and imported again, the model prints the same.
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/ServicosFicha.h"
#include "models/ArmazemModelos.h"
#include "models/FicheiroModelo.h"
#include "models/Frm2004EditPagina.h"
#include "models/JanelasModelos.h"
#include "models/frm2004EditRegisto.h"
#include "payslips/RelatorioRecibos.h"
#include "payslips/tests/ImpressaoFixture.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <zbar.h>

namespace {

// The codes zbar finds on a page image, as "CODE-128:data" and "QR-Code:data".
QStringList codigos(const QImage &imagem) {
  using namespace zbar;
  const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
  QByteArray dados;
  for (int y = 0; y < g.height(); ++y)
    dados.append(reinterpret_cast<const char *>(g.constScanLine(y)), g.width());
  zbar_image_scanner_t *leitor = zbar_image_scanner_create();
  zbar_image_scanner_set_config(leitor, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  zbar_image_t *z = zbar_image_create();
  zbar_image_set_format(z, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(z, unsigned(g.width()), unsigned(g.height()));
  zbar_image_set_data(z, dados.constData(), unsigned(dados.size()), nullptr);
  zbar_scan_image(leitor, z);
  QStringList r;
  for (const zbar_symbol_t *s = zbar_image_first_symbol(z); s; s = zbar_symbol_next(s))
    r << QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))) + QLatin1Char(':') +
             QString::fromUtf8(zbar_symbol_get_data(s));
  zbar_image_destroy(z);
  zbar_image_scanner_destroy(leitor);
  r.sort();
  return r;
}

class ModeloReciboFluxoTest : public ImpressaoTest {
protected:
  void SetUp() override {
    ImpressaoTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    JanelasModelos::Regista();
    // The supervisor holds the register's right; the store's stamps take the working date.
    ServicosFicha::Servicos servicos;
    servicos.contexto = [] {
      ContextoRegisto c;
      c.utilizador = QStringLiteral("ANA");
      c.factos.supervisor = true;
      c.factos.ligado = true;
      c.factos.direitos = [](int) { return true; };
      c.dataTrabalho = QDate(2026, 3, 20);
      return c;
    };
    servicos.factos = [] {
      Direitos::Factos f;
      f.supervisor = f.ligado = true;
      f.direitos = [](int) { return true; };
      return f;
    };
    servicos.utilizador = [] { return QStringLiteral("ANA"); };
    ServicosFicha::instala(std::move(servicos));
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro({});
    ServicosFicha::instala({});
    ImpressaoTest::TearDown();
  }

  // A property of the element in hand, set in its panel editor as a user does.
  static void poe(Frm2004EditPagina &w, const QString &chave, const QVariant &v) {
    QWidget *ed = w.Painel()->Editor(chave);
    ASSERT_NE(ed, nullptr) << chave.toStdString();
    if (auto *l = qobject_cast<QLineEdit *>(ed)) {
      l->setFocus();
      l->selectAll();
      QTest::keyClicks(l, v.toString());
      QTest::keyClick(l, Qt::Key_Return);
    } else if (auto *s = qobject_cast<QSpinBox *>(ed)) {
      s->setFocus();
      s->selectAll();
      QTest::keyClicks(s, QString::number(v.toInt()));
      QTest::keyClick(s, Qt::Key_Return);
    } else if (auto *c = qobject_cast<QComboBox *>(ed)) {
      const int i = v.typeId() == QMetaType::QString ? c->findText(v.toString()) : v.toInt();
      ASSERT_GE(i, 0) << chave.toStdString() << " " << v.toString().toStdString();
      c->setFocus();
      c->setCurrentIndex(i);
      emit c->activated(i);
    } else if (auto *k = qobject_cast<QCheckBox *>(ed)) {
      if (k->isChecked() != v.toBool())
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(4, k->height() / 2));
    } else if (auto *b = ed->findChild<QToolButton *>()) {
      QTest::mouseClick(b, Qt::LeftButton);
    }
    // The element takes the panel at "Aplicar Prop. Campo (F10)".
    auto *aplicar = w.findChild<QPushButton *>(QStringLiteral("btProp"));
    ASSERT_NE(aplicar, nullptr);
    aplicar->click();
  }
  static void caixa(Frm2004EditPagina &w, int esq, int topo, int larg, int alt) {
    poe(w, QStringLiteral("Largura"), larg);
    poe(w, QStringLiteral("Altura"), alt);
    poe(w, QStringLiteral("Esquerda"), esq);
    poe(w, QStringLiteral("Topo"), topo);
  }

  // The model the supervisor lays out, saved to `ficheiro`.
  void desenha(const QString &ficheiro) {
    QWidget *janela = RegistoJanelas::abre(QStringLiteral("Frm2004EditPagina"), nullptr);
    ASSERT_NE(janela, nullptr);
    auto *w = qobject_cast<Frm2004EditPagina *>(janela);
    ASSERT_NE(w, nullptr);
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->Comando(QStringLiteral("mnuPagina"))->trigger();
    ASSERT_EQ(w->TipoDoc(), 11);
    // The window fills its field list from the year's slip data by itself.
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->Campos().isEmpty(); }, 5000));
    for (const char *c : {"CTR", "NumeroVia", "NomePessoa", "ValorReceber", "TotalIVA", "VencHoraFicha"})
      ASSERT_TRUE(w->Campos().contains(QString::fromLatin1(c))) << c << " among the slip data's columns";
    // A header high enough for the QR code, at "Aplicar Largura/Altura (F11)".
    {
      auto *altura = qobject_cast<QSpinBox *>(w->Painel()->Editor(QStringLiteral("AltZona")));
      ASSERT_NE(altura, nullptr);
      altura->setFocus();
      altura->selectAll();
      QTest::keyClicks(altura, QStringLiteral("2300"));
      auto *seccao = w->findChild<QPushButton *>(QStringLiteral("btSeccao"));
      ASSERT_NE(seccao, nullptr);
      seccao->click();
      ASSERT_EQ(w->Modelo().AltZona[0], 2300);
    }

    w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
    poe(*w, QStringLiteral("texto"), QStringLiteral("Recibo de Vencimento"));
    caixa(*w, 0, 0, 4000, 300);
    struct Campo {
      const char *nome;
      const char *formato;
    } const campos[] = {{"NomePessoa", ""},           {"NumPessoa", ""},
                        {"NumeroRecibo", ""},         {"TotalAbonos", "#,##0.00"},
                        {"DescontosIRS", "#,##0.00"}, {"ValorReceber", "#,##0.00"}};
    int topo = 400;
    for (const Campo &c : campos) {
      w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
      poe(*w, QStringLiteral("CampoNome"), QString::fromLatin1(c.nome));
      poe(*w, QStringLiteral("texto"), QString::fromLatin1(c.nome));
      if (*c.formato)
        poe(*w, QStringLiteral("Formato"), QString::fromLatin1(c.formato));
      caixa(*w, 0, topo, 4000, 220);
      topo += 260;
    }
    // The name only on the original.
    const int nome = w->ElementoActual() - 5;
    w->Tela()->Selecciona({nome});
    poe(*w, QStringLiteral("Totais"), QStringLiteral("No Original"));

    w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    const QString png = pasta.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(png));
    w->PedeImagem = [png](QString &f, QWidget *) {
      f = png;
      return true;
    };
    poe(*w, QStringLiteral("ImageFile"), png);
    caixa(*w, 4500, 0, 1500, 750);

    w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
    poe(*w, QStringLiteral("Linha"), true);
    caixa(*w, 0, 2250, 10000, 15);

    w->Comando(QStringLiteral("mnuCodBarras"))->trigger();
    poe(*w, QStringLiteral("BarType"), QStringLiteral("Code 128"));
    poe(*w, QStringLiteral("CampoNome"), QStringLiteral("NumPessoa"));
    caixa(*w, 4500, 1000, 3000, 900);

    w->Comando(QStringLiteral("mnuQRCode"))->trigger();
    poe(*w, QStringLiteral("CampoNome"), QStringLiteral("NumeroRecibo"));
    poe(*w, QStringLiteral("Esquerda"), 8000);
    poe(*w, QStringLiteral("Topo"), 0);

    const ModeloImpressao m = w->Modelo();
    ASSERT_EQ(m.Elementos.size(), 11);
    EXPECT_EQ(m.Elementos[1].Totais, 1);
    EXPECT_TRUE(m.Elementos[7].TemImagem());
    EXPECT_EQ(m.Elementos[9].especie(), cls2004EditElemento::Especie::CodBarras);
    EXPECT_EQ(m.Elementos[10].Altura(), 2180);
    EXPECT_EQ(m.Valida(), QString());

    w->PedeFicheiroGravar = [ficheiro](QString &f, QWidget *) {
      f = ficheiro;
      return true;
    };
    w->Comando(QStringLiteral("mnuGuardar"))->trigger();
    EXPECT_FALSE(w->Alterado());
    EXPECT_EQ(w->FicheiroModelo(), ficheiro + QStringLiteral(".CFS"));
    // Asked even right after the save: the window keeps no mark of unsaved changes.
    {
      ScriptedDialogs fecho;
      fecho.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
      w->close();
      EXPECT_EQ(fecho.pending(), 0);
    }
  }

  // The register as the supervisor opens it, shown.
  RecordWindow *abreRegisto() {
    auto *r = qobject_cast<RecordWindow *>(RegistoJanelas::abre(QStringLiteral("frm2004EditRegisto"), nullptr));
    EXPECT_NE(r, nullptr);
    if (!r)
      return nullptr;
    r->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(r));
    return r;
  }
  // Typed into a box as a user does: focus, select all, type.
  static void escreve(QWidget *caixa, const QString &texto) {
    caixa->setFocus();
    QApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caixa, texto);
  }
  static void sai() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  // The model of that code on the card, looked up by its code.
  static void mostra(RecordWindow &r, const QString &codigo) {
    if (!r.FichaVisivel())
      r.Accao(QStringLiteral("FICHA"));
    escreve(r.Codigo(), codigo);
    sai();
    ASSERT_EQ(r.Modo(), 3) << codigo.toStdString();
  }
  static void clica(RecordWindow &r, const char *nome) {
    auto *b = r.findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  static void barra(RecordWindow &r, const char *grupo, const char *chave) {
    const ButtonBarItem *item = r.Barra()->item(QString::fromLatin1(grupo), QString::fromLatin1(chave));
    ASSERT_NE(item, nullptr) << chave;
    emit r.Barra()->itemClicked(QString::fromLatin1(grupo), *item);
    QApplication::processEvents();
  }
  // The file dialogs answered with this path.
  static void escolheFicheiro(const QString &caminho) {
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
  }
  QVariant coluna(const QString &codigo, const char *col) {
    return conn->scalar(QStringLiteral("SELECT %1 FROM Modelos WHERE CodModelo = ?").arg(QLatin1String(col)), {codigo});
  }

  // The register's card of `codigo`, with the model file imported and saved.
  void regista(const QString &codigo, const QString &ficheiro) {
    RecordWindow *r = abreRegisto();
    ASSERT_NE(r, nullptr);
    QStringList colunas;
    for (int p = 1; p < r->Grelha()->columnCount(); ++p) {
      const int i = r->Grelha()->columnAtPosition(p);
      colunas << (i < 0 ? QStringLiteral("?") : r->Grelha()->column(i).dataField);
    }
    EXPECT_EQ(colunas.join(QLatin1Char(' ')), QStringLiteral("CodModelo DescModelo TipoModelo MTopModelo MEsqModelo "
                                                             "MDirModelo MInfModelo ObsModelo Registo ControloUser "
                                                             "ControloData"));
    r->Accao(QStringLiteral("NOVO"));
    ASSERT_EQ(r->Modo(), 4);
    auto *nome = r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"));
    ASSERT_NE(nome, nullptr);
    EXPECT_FALSE(nome->isEnabled()) << "only the code box opens on a new card";
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(r->findChild<QSpinBox *>(QStringLiteral("EcrValor_%1").arg(i))->value(), 0) << i;
    EXPECT_EQ(r->findChild<QComboBox *>(QStringLiteral("TipoDoc"))->currentIndex(), 0) << "Integrado";
    escreve(r->Codigo(), codigo);
    sai();
    ASSERT_EQ(r->Modo(), 6) << "a code no model has opens a new card";
    EXPECT_TRUE(nome->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), nome) << "the name box takes the focus";
    auto *importa = r->findChild<QPushButton *>(QStringLiteral("ImportFile"));
    ASSERT_NE(importa, nullptr);
    EXPECT_FALSE(importa->isEnabled()) << "a model not saved yet cannot take a file";
    escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")), QStringLiteral("Recibo da oficina"));
    escreve(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_1")), QStringLiteral("Para a oficina d'Aveiro"));
    clica(*r, "botao_0");
    ASSERT_EQ(r->Modo(), 3);
    ASSERT_GT(r->IdRegisto().toInt(), 0);
    EXPECT_EQ(coluna(codigo, "TipoModelo").toInt(), 0) << "a new model is an integrated one until a file comes";
    escolheFicheiro(ficheiro);
    clica(*r, "ImportFile");
    EXPECT_EQ(r->findChild<QComboBox *>(QStringLiteral("TipoDoc"))->currentIndex(), 2);
    EXPECT_EQ(r->Modo(), 1) << "the import changes the card";
    EXPECT_EQ(r->findChild<QSpinBox *>(QStringLiteral("EcrValor_2"))->value(), 0) << "no right margin";
    for (const char *margem : {"EcrValor_0", "EcrValor_1", "EcrValor_3"})
      EXPECT_EQ(r->findChild<QSpinBox *>(QLatin1String(margem))->value(), 566) << margem << ", the model's own";
    EXPECT_TRUE(coluna(codigo, "ConfModelo").toString().isEmpty()) << "nothing written before the save";
    clica(*r, "botao_0");
    EXPECT_EQ(r->Modo(), 3);
    EXPECT_EQ(coluna(codigo, "TipoModelo").toInt(), 2);
    EXPECT_EQ(coluna(codigo, "ObsModelo").toString(), QString::fromUtf8("Para a oficina d´Aveiro"));
    CV2004CommonDlg::definirDialogoFicheiro({});
    r->close();
    delete r;
  }

  struct Impresso {
    QStringList paginas, codigos;
  };
  Impresso imprime(const QString &nome) {
    Impresso r;
    const QList<Esperado> todos = esperados();
    clsImpRec job(*conn, contexto);
    job.Pedido().Periodo = 3;
    job.Pedido().RecInf = todos.at(0).numero;
    job.Pedido().RecSup = todos.at(1).numero;
    const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
    EXPECT_TRUE(job.GravaPdf(QString(), pdf)) << job.Mensagem().toStdString();
    r.paginas = paginas(pdf);
    QProcess p;
    const QString prefixo = pasta.filePath(nome);
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf, prefixo});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList imagens = QDir(pasta.path()).entryList({nome + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QString &i : imagens)
      r.codigos << codigos(QImage(pasta.filePath(i))).join(QLatin1Char('|'));
    return r;
  }
};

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
      EXPECT_EQ(antes.codigos.at(2 * i + via), QStringLiteral("CODE-128:%1|QR-Code:%2").arg(numPessoa).arg(x.numero));
    }
  }

  // Exported, deleted (not while it is the company's model) and imported again.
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
  dialogs.acknowledge(QStringLiteral("modelo de recibo configurado"));
  EXPECT_FALSE(r->EliminarFicha()) << "refused before any question";
  EXPECT_TRUE(coluna(QStringLiteral("OFICINA"), "IdModelo").isValid());
  ctx.Configuracao.setModeloRecibo(QStringLiteral("RECIBO"));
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
                         {QString::fromUtf8(m.Definicao().toBlock())}));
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
  } const casos[] = {{semCampo, "SalarioSecreto"}, {estragado, "danificado ou incompleto"}};
  for (const Caso &c : casos) {
    escolheFicheiro(c.ficheiro);
    dialogs.acknowledge(QString::fromUtf8(c.mensagem));
    ASSERT_NO_FATAL_FAILURE(clica(*r, "ImportFile"));
    EXPECT_EQ(r->Modo(), 3) << "the card unchanged";
    EXPECT_EQ(topo->value(), topoAntes);
    EXPECT_EQ(r->findChild<QComboBox *>(QStringLiteral("TipoDoc"))->currentIndex(), 1);
  }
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
                         {QString::fromUtf8(outro.Definicao().toBlock())}));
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
  EXPECT_EQ(dialogs.pending(), 0);
  dialogs.answer(true, QStringLiteral("Confirma a saída ?"));
  r->close();
  delete r;
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(*ArmazemModelos(*conn).Le(QStringLiteral("RECCURTO"), erro), *antes) << "nothing written";
}

// A delete on the card shows the model beside the deleted one (the row
// before it, the second when the first went, a new card when none is left);
// one on the list makes the row that takes its place current, and the list
// left empty gives a new card. The card carries its own captions and the list
// shows a margin of zero or below as "N/D".
TEST_P(ModeloReciboFluxoTest, ADeleteShowsTheNeighbouringModel) {
  ScriptedDialogs dialogs;
  struct Linha {
    const char *codigo;
    int topo;
  } const linhas[] = {{"A1", -5}, {"A2", 0}, {"Z8", 300}, {"Z9", 240}};
  for (const Linha &l : linhas)
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo) "
                                  "VALUES (?, ?, 0, ?)"),
                   {QString::fromLatin1(l.codigo), QStringLiteral("Modelo ") + QLatin1String(l.codigo), l.topo}));
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_FALSE(r->FichaVisivel()) << "models exist: the window opens on the list";
  LayoutGrid *g = r->Grelha();
  const auto codigos = [g] {
    g->fetchAll();
    QStringList c;
    for (int i = 0; i < g->rowCount(); ++i)
      c << g->value(i, QStringLiteral("CodModelo")).toString().trimmed();
    return c;
  };
  const auto actual = [g] { return g->value(g->currentRow(), QStringLiteral("CodModelo")).toString().trimmed(); };
  QStringList lista = codigos();
  ASSERT_GE(lista.size(), 6);
  ASSERT_EQ(lista.first(), QStringLiteral("A1"));
  ASSERT_EQ(lista.at(1), QStringLiteral("A2"));
  ASSERT_EQ(lista.last(), QStringLiteral("Z9"));
  for (const char *c : {"A1", "A2", "Z8"}) {
    const int i = int(lista.indexOf(QString::fromLatin1(c)));
    const QString esperado =
        QString::fromLatin1(c) == QLatin1String("Z8") ? QStringLiteral("300") : QStringLiteral("N/D");
    EXPECT_EQ(g->text(i, QStringLiteral("MTopModelo")).trimmed(), esperado) << c;
  }
  // A margin never given shows the list's empty text.
  EXPECT_EQ(g->text(int(lista.indexOf(QStringLiteral("Z8"))), QStringLiteral("MEsqModelo")).trimmed(),
            QStringLiteral("N/ Definida"));

  // The card's own captions.
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("A2")));
  ASSERT_NE(r->Pastas(), nullptr);
  EXPECT_EQ(r->Pastas()->tabText(0), QStringLiteral("Modelo"));
  bool data = false;
  for (const QLabel *l : r->findChildren<QLabel *>())
    data = data || (l->text() == QStringLiteral(" Data :") && l->buddy() &&
                    l->buddy()->objectName() == QStringLiteral("EcrData_0"));
  EXPECT_TRUE(data) << "the registration date under \" Data :\"";
  ASSERT_NE(r->Tecla(QStringLiteral("COLUNAS")), nullptr);
  EXPECT_EQ(r->Tecla(QStringLiteral("COLUNAS"))->text(), QStringLiteral("Vistas/Colunas"));
  // The side bar: the card's group and the list's, each with its items in order.
  QStringList lateral;
  for (const ButtonBarGroup &grupo : r->Barra()->groups()) {
    QStringList itens;
    for (const ButtonBarItem &i : grupo.items)
      itens << i.key + QLatin1Char('=') + i.caption;
    lateral << grupo.key + QLatin1Char(':') + grupo.caption + QLatin1Char('[') + itens.join(QLatin1Char(',')) +
                   QLatin1Char(']');
  }
  EXPECT_EQ(lateral.join(QStringLiteral(" | ")),
            QStringLiteral("FICHA:Ficha[GERAL=Alterar Código,EXPORTAR=Exportar Modelo] | "
                           "LISTA:Consulta[CARTAO=Cartão/Lista,GRUPO=Grupos,VISUALIZAR=Listagem Modelos]"));
  // The toolbar's keys in order with their tips, and the grid menu's entries.
  QStringList teclas, menu;
  QToolButton *ferramentas = nullptr;
  for (QAction *a : r->BarraTeclas()->actions()) {
    if (a->isSeparator() || a->objectName().isEmpty())
      continue;
    // A key that is a widget of the bar (the views combo, the drop-down key) carries the tip itself.
    QWidget *w = r->BarraTeclas()->widgetForAction(a);
    const bool propria =
        w && w->objectName() != QStringLiteral("qt_toolbar_ext_button") &&
        (qobject_cast<QComboBox *>(w) || (qobject_cast<QToolButton *>(w) && qobject_cast<QToolButton *>(w)->menu()));
    teclas << a->objectName() + QLatin1Char('=') + (propria ? w->toolTip() : a->toolTip());
    if (a->objectName() == QStringLiteral("OPGRELHA"))
      ferramentas = qobject_cast<QToolButton *>(w);
  }
  EXPECT_EQ(teclas.join(QLatin1Char(',')).toStdString(),
            std::string("GRAVAR=Gravar,ANULAR=Anular,NOVO=Novo,ELIMINAR=Eliminar,FICHA=Ficha,LISTAR=Lista,"
                        "REFRESCAR=Actualizar Dados,OPGRELHA=Operações na Grelha,PREVIEW=Pré-Visualizar Impressão,"
                        "IMPRIMIR=Imprimir,COMBO=Vistas Definidas,LAYOUT=Guardar Vista,MOVETOP=Primeiro Registo,"
                        "MOVEPREV=Registo Anterior,MOVENEXT=Registo Seguinte,MOVEBOTTOM=Último Registo,HELP=Ajuda,"
                        "SAIR=Fechar"));
  ASSERT_TRUE(ferramentas && ferramentas->menu());
  for (QAction *a : ferramentas->menu()->actions())
    if (!a->isSeparator())
      menu << a->objectName() + QLatin1Char('=') + a->text();
  EXPECT_EQ(menu.join(QLatin1Char(',')).toStdString(),
            std::string("COLUNAS=Vistas/Colunas,AGRUPAR=Grupos (Sim/Não),PROCURAR=Procurar,ORDENAR=Ordenar,"
                        "FILTRAR=Filtrar"));
  // "Listagem Modelos" without its listing says so, in the register's words.
  dialogs.acknowledgeExactly(QStringLiteral("Tem de Importar/Configurar a Listagem Nº21500"),
                             frm2004EditRegisto::Titulo, 1);
  ASSERT_NO_FATAL_FAILURE(barra(*r, "LISTA", "VISUALIZAR"));
  EXPECT_EQ(dialogs.pending(), 0);
  // The toolbar's help key opens nothing in the register.
  ASSERT_NE(r->Tecla(QStringLiteral("HELP")), nullptr);
  r->Tecla(QStringLiteral("HELP"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.helps().isEmpty());

  // On the card: A2 goes and the row before it shows; then the first, A1,
  // goes and the second row's model shows.
  struct NaFicha {
    const char *eliminado, *mostrado;
  } const naFicha[] = {{"A2", "A1"}, {"A1", nullptr}};
  for (const NaFicha &c : naFicha) {
    ASSERT_NO_FATAL_FAILURE(mostra(*r, QString::fromLatin1(c.eliminado)));
    lista = codigos();
    const int i = int(lista.indexOf(QString::fromLatin1(c.eliminado)));
    const QString esperado = c.mostrado ? QString::fromLatin1(c.mostrado) : lista.at(1);
    dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_2"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(coluna(QString::fromLatin1(c.eliminado), "IdModelo").isValid()) << c.eliminado;
    EXPECT_EQ(r->Modo(), 3) << c.eliminado;
    EXPECT_EQ(r->Codigo()->text().trimmed(), esperado) << "after " << c.eliminado << " (row " << i << ")";
    EXPECT_EQ(actual(), esperado) << "the list on the model shown";
  }

  // On the list: Z8 goes and Z9, in its place, is current; then the last, Z9,
  // goes and the new last row is current.
  r->Accao(QStringLiteral("LISTAR"));
  ASSERT_FALSE(r->FichaVisivel());
  struct NaLista {
    const char *eliminado, *actual;
  } const naLista[] = {{"Z8", "Z9"}, {"Z9", nullptr}};
  for (const NaLista &c : naLista) {
    lista = codigos();
    const int i = int(lista.indexOf(QString::fromLatin1(c.eliminado)));
    ASSERT_GE(i, 1) << c.eliminado;
    g->setCurrentRow(i);
    ASSERT_EQ(actual(), QString::fromLatin1(c.eliminado));
    dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    r->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(r->FichaVisivel());
    EXPECT_EQ(actual(), c.actual ? QString::fromLatin1(c.actual) : lista.at(lista.size() - 2)) << c.eliminado;
  }

  // The only model left, deleted on the list: a new card.
  lista = codigos();
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Modelos WHERE CodModelo <> ?"), {lista.first()}));
  r->Accao(QStringLiteral("REFRESCAR"));
  QApplication::processEvents();
  ASSERT_EQ(codigos(), QStringList{lista.first()});
  g->setCurrentRow(0);
  dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  r->Accao(QStringLiteral("ELIMINAR"));
  QApplication::processEvents();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_TRUE(r->FichaVisivel());
  EXPECT_EQ(r->Modo(), 4);
  EXPECT_TRUE(r->Codigo()->text().trimmed().isEmpty());
  r->close();
  delete r;
  // With no model at all the register opens on an empty new card.
  r = abreRegisto();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->FichaVisivel());
  EXPECT_EQ(r->Modo(), 4);
  r->close();
  delete r;
}

// The register's own card: a margin is a change and opens "&Gravar", the kind
// is none; the supervisor's code change refuses a code another model holds,
// lets the model's own code pass, and a new code takes the model with its
// block and its id.
TEST_P(ModeloReciboFluxoTest, ASupervisorRenamesAModelAndItsBlockGoesWithIt) {
  ScriptedDialogs dialogs;
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  const QString bloco = coluna(QStringLiteral("RECCURTO"), "ConfModelo").toString();
  const qint64 id = coluna(QStringLiteral("RECCURTO"), "IdModelo").toLongLong();
  ASSERT_FALSE(bloco.trimmed().isEmpty());
  auto *gravar = r->findChild<QPushButton *>(QStringLiteral("botao_0"));
  auto *tipo = r->findChild<QComboBox *>(QStringLiteral("TipoDoc"));
  auto *margem = r->findChild<QSpinBox *>(QStringLiteral("EcrValor_0"));
  ASSERT_TRUE(gravar && tipo && margem);
  tipo->setCurrentIndex(2);
  emit tipo->activated(2);
  EXPECT_EQ(r->Modo(), 3);
  EXPECT_FALSE(gravar->isEnabled()) << "choosing a kind marks nothing";
  escreve(margem, QStringLiteral("250"));
  EXPECT_EQ(r->Modo(), 1);
  EXPECT_TRUE(gravar->isEnabled());
  // The list asked for with the change unsaved, by the toolbar and by F12,
  // each in its own words: Cancel keeps the card and its change.
  dialogs.answer(false, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  r->Tecla(QStringLiteral("LISTAR"))->trigger();
  QApplication::processEvents();
  dialogs.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_TRUE(r->FichaVisivel());
  EXPECT_EQ(r->Modo(), 1);
  EXPECT_EQ(margem->value(), 250);
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_1"));
  ASSERT_EQ(r->Modo(), 3);
  EXPECT_EQ(tipo->currentIndex(), 1) << "the kind as stored";

  // A clerk who is no supervisor is told so and the card stays as it is.
  bool supervisor = false;
  RegistoJanelas::defineVerificador([&supervisor] {
    Direitos::Factos f;
    f.supervisor = supervisor;
    f.ligado = true;
    f.direitos = [](int) { return true; };
    return f;
  });
  dialogs.acknowledgeExactly(QStringLiteral("Operação reservada para supervisores."),
                             QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  ASSERT_NO_FATAL_FAILURE(barra(*r, "FICHA", "GERAL"));
  EXPECT_EQ(r->Modo(), 3);
  supervisor = true;
  ASSERT_NO_FATAL_FAILURE(barra(*r, "FICHA", "GERAL"));
  RegistoJanelas::defineVerificador({});
  ASSERT_EQ(r->Modo(), 2);
  EXPECT_FALSE(r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->isEnabled());
  dialogs.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreve(r->Codigo(), QStringLiteral("RECIBO"));
  sai();
  EXPECT_EQ(QApplication::focusWidget(), r->Codigo());
  EXPECT_EQ(r->Modo(), 2);
  ASSERT_FALSE(dialogs.messages().isEmpty());
  EXPECT_EQ(dialogs.messages().last().kind, 0) << "a plain notice, without an icon";
  EXPECT_EQ(dialogs.messages().last().caption, CV2004RotinasBase::TituloMensagem());
  escreve(r->Codigo(), QStringLiteral("RECCURTO"));
  sai();
  EXPECT_NE(QApplication::focusWidget(), r->Codigo()) << "the model's own code is no other model's";
  escreve(r->Codigo(), QStringLiteral("RECOFICINA"));
  sai();
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(r->Modo(), 3);
  EXPECT_EQ(coluna(QStringLiteral("RECOFICINA"), "IdModelo").toLongLong(), id);
  EXPECT_EQ(coluna(QStringLiteral("RECOFICINA"), "ConfModelo").toString(), bloco);
  EXPECT_EQ(coluna(QStringLiteral("RECOFICINA"), "TipoModelo").toInt(), 1);
  EXPECT_FALSE(coluna(QStringLiteral("RECCURTO"), "IdModelo").isValid());
  EXPECT_EQ(dialogs.pending(), 0);
  r->close();
  delete r;
}

// The register's keys as a clerk presses them: on the list Enter opens the
// current model and Insert a new card; on the card Page Down and Ctrl+Home
// walk the list, Esc on a clean card goes to "&Fechar", Esc after a code typed
// over the shown one looks that code up, Enter moves on as Tab; Esc on the
// list closes the window.
TEST_P(ModeloReciboFluxoTest, TheRegistersKeysFollowTheCardAndTheList) {
  ScriptedDialogs dialogs;
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_FALSE(r->FichaVisivel());
  LayoutGrid *g = r->Grelha();
  g->fetchAll();
  ASSERT_GE(g->rowCount(), 3);
  const auto codigo = [g](int i) { return g->value(i, QStringLiteral("CodModelo")).toString().trimmed(); };
  g->setCurrentRow(1);
  QWidget *lista = g->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Return);
  ASSERT_TRUE(r->FichaVisivel()) << "Enter on the list opens the current model";
  EXPECT_EQ(r->Codigo()->text().trimmed(), codigo(1));
  EXPECT_EQ(r->Modo(), 3);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(r->Codigo()->text().trimmed(), codigo(2)) << "Page Down: the next model";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(r->Codigo()->text().trimmed(), codigo(0)) << "Ctrl+Home: the first";

  // Enter in the name box moves on as Tab does.
  auto *nome = r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"));
  ASSERT_NE(nome, nullptr);
  nome->setFocus();
  QApplication::processEvents();
  QTest::keyClick(nome, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), nome);
  EXPECT_EQ(r->Modo(), 3) << "moving on changes nothing";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), r->findChild<QPushButton *>(QStringLiteral("botao_4")))
      << "a clean card sends Esc to \"&Fechar\"";
  escreve(r->Codigo(), QStringLiteral("OUTRO"));
  EXPECT_EQ(r->Modo(), 5) << "Modificar Código";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(r->Modo(), 4) << "the code typed is looked up: no model has it, a new card holds it";
  EXPECT_EQ(r->Codigo()->text().trimmed(), QStringLiteral("OUTRO"));

  r->Accao(QStringLiteral("LISTAR"));
  ASSERT_FALSE(r->FichaVisivel());
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Insert);
  ASSERT_TRUE(r->FichaVisivel()) << "Insert on the list: a new card";
  EXPECT_EQ(r->Modo(), 4);
  r->Accao(QStringLiteral("LISTAR"));
  ASSERT_FALSE(r->FichaVisivel());
  QPointer<RecordWindow> janela(r);
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!janela || !janela->isVisible()) << "Esc on the list closes the register";
  EXPECT_EQ(dialogs.pending(), 0);
  delete janela.data();
}

QV_INSTANTIATE_DB_TEST(ModeloReciboFluxoTest);

} // namespace
