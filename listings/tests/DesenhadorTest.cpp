// The page designer driven as a supervisor would: a page drawn with two
// groups, a total, a picture, a barcode and a QR code, objects dragged on
// the canvas and given their properties, saved back to the listing and run
// by the report (the PDF's text); a design file saved and opened again; a
// design that cannot be read whole, and a save that asks no right of its own.
#include "DesenhadorJanela.h"
#include "core/RotinasMensagem.h"

#include <QTemporaryDir>

using namespace desenhador;

namespace {

// What the supervisor drew of the detail and of the page.
struct Desenhados {
  int nome = 0, valor = 0, imagem = 0;
};

// The group bands and their fields, the detail's name and value.
Desenhados desenhaGruposEDetalhe(frm2004ListaEditNew *d, const QStringList &campos) {
  Desenhados r;
  seccao(d, DesenhoListagem::GH1, 300, campos.at(0));
  campo(d, campos.at(0).toUtf8(), 0);
  seccao(d, DesenhoListagem::GH2, 300, campos.at(1));
  campo(d, campos.at(1).toUtf8(), 300);
  seccao(d, DesenhoListagem::Detail, 1500);
  r.nome = campo(d, campos.at(2).toUtf8(), 600, 2000);
  r.valor = campo(d, campos.at(3).toUtf8(), 2700, 1400);
  propriedades(d, [&] {
    w<QLineEdit>(d, "EcrTxt_1")->setText(s("#,##0.00"));
    w<QComboBox>(d, "ListHoriz")->setCurrentIndex(1);
  });
  return r;
}

// A picture, from a file.
int juntaImagem(frm2004ListaEditNew *d, QStringList &ficheiros, const QString &logotipo) {
  QTest::mouseClick(w<QPushButton>(d, "btAdd"), Qt::LeftButton);
  const int imagem = d->ElementoActual();
  ficheiros << logotipo;
  propriedades(d, [&] {
    QTest::mouseClick(w<QPushButton>(d, "btPicture"), Qt::LeftButton);
    w<QSpinBox>(d, "valor_0")->setValue(8000);
    w<QSpinBox>(d, "valor_2")->setValue(600);
  });
  EXPECT_TRUE(d->Modelo().elemento(imagem).o.temImagem);
  return imagem;
}

// A barcode and a QR code of the code column.
void juntaCodigos(frm2004ListaEditNew *d, const QString &codigoCol) {
  d->Comando(s("CODBARRAS"))->trigger();
  const int barras = d->ElementoActual();
  propriedades(d, [&] {
    w<QComboBox>(d, "ListCampo")->setCurrentText(codigoCol);
    w<QSpinBox>(d, "valor_0")->setValue(600);
    w<QSpinBox>(d, "valor_1")->setValue(300);
    w<QSpinBox>(d, "valor_2")->setValue(3000);
    w<QComboBox>(d, "TipoBAR")->setCurrentIndex(1);
  });
  d->Comando(s("QRCODE"))->trigger();
  const int qr = d->ElementoActual();
  propriedades(d, [&] {
    w<QComboBox>(d, "ListCampo")->setCurrentText(codigoCol);
    w<QSpinBox>(d, "valor_0")->setValue(4500);
    w<QSpinBox>(d, "valor_1")->setValue(300);
    w<QSpinBox>(d, "valor_2")->setValue(1000);
    w<QSpinBox>(d, "valor_3")->setValue(1000);
  });
  EXPECT_EQ(d->Modelo().elemento(barras).tipo, ElementoDesenho::CodigoBarras);
  EXPECT_EQ(d->Modelo().elemento(qr).tipo, ElementoDesenho::CodigoQR);
}

// The name field dragged 20 pixels (300 twips) right, and then onto the barcode, where it stays;
// a drag off the page taken as it falls, and a band height typed below nothing held at nothing.
void arrastaERecusaForaDaPagina(frm2004ListaEditNew *d, ScriptedDialogs &, const Desenhados &o) {
  arrasta(d, o.nome, QPoint(20, 0));
  EXPECT_EQ(d->Modelo().elemento(o.nome).o.esquerda, 900);
  EXPECT_EQ(d->Modelo().elemento(o.nome).o.topo, 0);
  EXPECT_EQ(d->Modelo().elemento(o.nome).o.seccao, int(DesenhoListagem::Detail));
  // Dropped with the pointer on another object (the barcode under it): it stays.
  arrasta(d, o.nome, QPoint(20, 10));
  EXPECT_EQ(d->Modelo().elemento(o.nome).o.esquerda, 900);
  EXPECT_EQ(d->Modelo().elemento(o.nome).o.topo, 0);
  // Dragged off the left of the page: the field goes where it was dropped, and back.
  arrasta(d, o.valor, QPoint(-200, 0));
  EXPECT_EQ(d->Modelo().elemento(o.valor).o.esquerda, 2700 - 200 * 15);
  arrasta(d, o.valor, QPoint(200, 0));
  EXPECT_EQ(d->Modelo().elemento(o.valor).o.esquerda, 2700);
  // A band height typed below nothing: the box holds nothing.
  seccao(d, DesenhoListagem::GF2, -100);
  EXPECT_EQ(d->Modelo().seccoes[DesenhoListagem::GF2].altura, 0);
  seccao(d, DesenhoListagem::GF2, 500);
}

// The totals: by category, by section and the grand total.
void juntaTotais(frm2004ListaEditNew *d, const QString &valorCol) {
  for (const auto &[banda, grupo, tipo, texto] : {std::tuple{int(DesenhoListagem::GF2), 2, 3, "Total categoria"},
                                                  std::tuple{int(DesenhoListagem::GF1), 1, 3, "Total secção"},
                                                  std::tuple{int(DesenhoListagem::RF), 0, 1, "Total geral"}}) {
    seccao(d, banda, 300);
    QTest::mouseClick(w<QPushButton>(d, "btAdd"), Qt::LeftButton);
    propriedades(d, [&, texto = texto] {
      w<QLineEdit>(d, "EcrTxt_2")->setText(s(texto));
      w<QSpinBox>(d, "valor_0")->setValue(600);
      w<QSpinBox>(d, "valor_1")->setValue(0);
      w<QSpinBox>(d, "valor_2")->setValue(2000);
    });
    d->Comando(s("TOTAL"))->trigger();
    propriedades(d, [&, grupo = grupo, tipo = tipo] {
      w<QComboBox>(d, "ListCampo")->setCurrentText(valorCol);
      w<QComboBox>(d, "TotalGrupo")->setCurrentIndex(grupo);
      w<QComboBox>(d, "FazResumo")->setCurrentIndex(0);
      w<QComboBox>(d, "TipoResumo")->setCurrentIndex(tipo);
      w<QSpinBox>(d, "valor_0")->setValue(2700);
      w<QSpinBox>(d, "valor_1")->setValue(0);
    });
  }
  EXPECT_TRUE(d->Alterado());
}

// The test preview shows the design as it stands and saves nothing.
void previsualizaSemGuardar(frm2004ListaEditNew *d) {
  QTest::mouseClick(w<QPushButton>(d, "cmdVer"), Qt::LeftButton);
  QPointer<frm2004ArPreview> previa = qobject_cast<frm2004ArPreview *>(QApplication::activeModalWidget());
  ASSERT_TRUE(previa);
  EXPECT_EQ(previa->windowModality(), Qt::ApplicationModal);
  // The designer's test window: its parameters as written, then Visualizar.
  auto *teste = qobject_cast<frm2004ListaModPrev *>(previa->paginaFiltro());
  ASSERT_TRUE(teste);
  EXPECT_EQ(teste->modo(), frm2004ListaModPrev::Modo::Teste);
  teste->botao(0)->click();
  if (!previa->arv()->isLoaded()) {
    QSignalSpy carregada(previa->arv(), &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(carregada.wait(30000));
  }
  // The picture is drawn, and the barcodes and QR codes as filled rectangles.
  int imagens = 0, simbolos = 0;
  for (const ReportPrimitive &p : previa->arv()->document().pages.first().primitives) {
    imagens += p.kind == ReportPrimitive::Kind::Image;
    simbolos += p.kind == ReportPrimitive::Kind::Rect && p.fill.isValid() && p.control.startsWith(QLatin1Char('~'));
  }
  EXPECT_EQ(imagens, 4) << "one picture a detail row";
  EXPECT_GT(simbolos, 4 * 40);
  previa->close();
  EXPECT_TRUE(d->Alterado());
  EXPECT_FALSE(d->TemListagem);
  // A number below 1: the test window opens and says the listing is not recognised.
  auto *numero = w<QSpinBox>(d, "EcrNum");
  const int antes = numero->value();
  numero->setValue(0);
  QTest::mouseClick(w<QPushButton>(d, "cmdVer"), Qt::LeftButton);
  previa = qobject_cast<frm2004ArPreview *>(QApplication::activeModalWidget());
  ASSERT_TRUE(previa);
  teste = qobject_cast<frm2004ListaModPrev *>(previa->paginaFiltro());
  ASSERT_TRUE(teste);
  EXPECT_EQ(teste->lblMsg()->text(), s("LISTAGEM INVÁLIDA/NÃO RECONHECIDA"));
  previa->close();
  numero->setValue(antes);
}

// Saved back to the listing: the shared container holds exactly the model.
void guardaNaListagem(frm2004ListaEditNew *d, DefinitionContainer &guardado) {
  d->Comando(s("SAVE"))->trigger();
  EXPECT_TRUE(d->TemListagem);
  EXPECT_FALSE(d->isVisible());
  guardado = frm2004ListaEditNew::Partilhado();
  EXPECT_EQ(DesenhoListagem::le(guardado), d->Modelo().Desenho(false));
  cls2004ListaProp prop;
  DefinitionContainer copia = guardado;
  ASSERT_TRUE(prop.LoadDadosListagem(copia));
  EXPECT_EQ(prop.TipoListagem(), 1);
  EXPECT_TRUE(prop.UsaQRCode());
  EXPECT_EQ(prop.cmdSQL(), s(kSql));
  EXPECT_EQ(prop.Titulo(), s("Vendas por secção"));
}

// The report's text: the title, every name, the totals to the cent.
void confereTextoDoRelatorio(const QString &t) {
  for (const char *esperado : {"Vendas por secção", "Ana", "Rui", "Eva", "Zé", "Total categoria", "Total secção",
                               "Total geral", "Pag. 1", "de 1"})
    EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
  for (const char *total : {"Total categoria +1.350,50", "Total categoria +49,50", "Total secção +1.400,00",
                            "Total secção +10,00", "Total geral +1.410,00"})
    EXPECT_TRUE(QRegularExpression(s(total)).match(t).hasMatch()) << total << "\n" << t.toStdString();
}

TEST_P(Desenhador, ASupervisorDrawsAPageSavesItAndTheReportRunsWhatWasDrawn) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  // A new design: the standard header and footer, nothing changed yet.
  EXPECT_FALSE(d->Alterado());
  EXPECT_EQ(d->Modelo().ultimo(), 9);
  EXPECT_FALSE(d->Comando(s("SAIRGUARDAR"))->isVisible());
  w<QLineEdit>(d.get(), "NomeMapa")->setText(s("Vendas por secção"));

  // The SQL, tested: its columns fill the field lists.
  QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
  EXPECT_EQ(d->Campos().join(QLatin1Char(',')).toLower(), s("seccao,categoria,nome,valor,codigo"));
  const QStringList campos = d->Campos();

  Desenhados o = desenhaGruposEDetalhe(d.get(), campos);
  o.imagem = juntaImagem(d.get(), ficheiros, logotipo);
  juntaCodigos(d.get(), campos.at(4));
  arrastaERecusaForaDaPagina(d.get(), dialogos, o);
  juntaTotais(d.get(), campos.at(3));
  ASSERT_NO_FATAL_FAILURE(previsualizaSemGuardar(d.get()));
  DefinitionContainer guardado;
  ASSERT_NO_FATAL_FAILURE(guardaNaListagem(d.get(), guardado));

  // The report runs it.
  confereTextoDoRelatorio(corre(guardado.toBlock()));

  // Opened again on the listing: the same design, unchanged.
  auto outra = abre(true);
  EXPECT_TRUE(outra->DesenhoCarregado());
  EXPECT_TRUE(outra->Comando(s("SAIRGUARDAR"))->isVisible());
  EXPECT_FALSE(outra->Alterado());
  EXPECT_EQ(outra->Modelo().Desenho(false), d->Modelo().Desenho(false));
  EXPECT_EQ(w<QListWidget>(outra.get(), "ListObj")->item(o.imagem)->text(), s("Campo%1(Img)5").arg(o.imagem));
  outra->Comando(s("SAIR"))->trigger();
  EXPECT_FALSE(outra->TemListagem);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, ADesignFileIsSavedAndOpenedAgainAndABadOneChangesNothing) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
  seccao(d.get(), DesenhoListagem::Detail, 800);
  const int n = campo(d.get(), "Nome", 100);
  const DesenhoListagem desenho = d->Modelo().Desenho(true);
  // "Guardar" without a name asks for one; the extension is always ".CFS".
  ficheiros << pasta.filePath(s("Vendas.cfs"));
  d->Comando(s("GUARDAR"))->trigger();
  EXPECT_EQ(d->FicheiroMapa(), pasta.filePath(s("Vendas.CFS")));
  EXPECT_TRUE(QFile::exists(pasta.filePath(s("Vendas.CFS"))));
  EXPECT_FALSE(d->Alterado());

  dialogos.answer(true, s("Ignora as alterações"));
  d->Modelo().alterado = true;
  d->Comando(s("NOVO"))->trigger();
  EXPECT_EQ(d->Modelo().ultimo(), 9);
  // A damaged file, then one of another kind: a message, the design kept.
  for (const auto &[f, conteudo] : {std::pair{"Mau.CFS", "{\"tipo\": \"qv-desenho-listagem\", "},
                                    std::pair{"Grelha.CFS", R"({"Columns": [], "Version": 1})"}}) {
    QFile mau(pasta.filePath(s(f)));
    ASSERT_TRUE(mau.open(QIODevice::WriteOnly));
    mau.write(conteudo);
    mau.close();
    ficheiros << pasta.filePath(s(f));
    dialogos.answer(false, s("ficou como estava"));
    d->Comando(s("OPEN"))->trigger();
    EXPECT_EQ(d->Modelo().ultimo(), 9) << f;
  }
  // The saved file, chosen with the extension in another case.
  ficheiros << pasta.filePath(s("Vendas.cFs"));
  d->Comando(s("ABRIR"))->trigger();
  EXPECT_EQ(d->Modelo().Desenho(true), desenho);
  EXPECT_EQ(d->FicheiroMapa(), pasta.filePath(s("Vendas.CFS")));
  auto *lista = w<QListWidget>(d.get(), "ListObj");
  EXPECT_EQ(lista->item(n)->text(), s("(Nome)"));
  EXPECT_FALSE(d->Alterado());
  // Saved again to the opened file, it takes the listing's pictures from the
  // shared container, not the ones the file brought in.
  frm2004ListaEditNew::Partilhado().removeStyle(s("LOGO"));
  frm2004ListaEditNew::Partilhado().addStyle(s("LOGO")).picture = QByteArray("logotipo da listagem");
  d->Comando(s("GUARDAR"))->trigger();
  {
    QString erro;
    const std::optional<DefinitionContainer> gravado = FicheiroDesenho::Le(d->FicheiroMapa(), erro);
    ASSERT_TRUE(gravado) << erro.toStdString();
    ASSERT_TRUE(gravado->style(s("LOGO")));
    EXPECT_EQ(gravado->style(s("LOGO"))->picture, QByteArray("logotipo da listagem"));
  }
  // Unticked in the list, or removed with "Eliminar": left out of what is saved.
  const qsizetype objectos = d->Modelo().Desenho(false).objectos.size();
  lista->item(n)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(d->Modelo().Desenho(false).objectos.size(), objectos - 1);
  lista->item(n)->setCheckState(Qt::Checked);
  d->SeleccionaObjecto(1);
  dialogos.answer(true, s("Eliminar o Empresa"));
  QTest::mouseClick(w<QPushButton>(d.get(), "btEliminar"), Qt::LeftButton);
  EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(d->Modelo().Desenho(false).objectos.size(), objectos - 1);
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, ADesignThatCannotBeReadWholeIsNotWrittenBackAndAnyUserSaves) {
  ScriptedDialogs dialogos;
  ModeloDesenho m;
  m.seccaoActual = DesenhoListagem::Detail;
  QString erro;
  for (int i = 0; i < 3; ++i)
    m.Adiciona(ElementoDesenho::Simples, erro);
  DefinitionContainer d;
  m.Desenho(false).escreve(d);
  cls2004ListaProp p;
  p.SaveDadosListagem(d, s("Listagens"));
  d.setText(s("E13"), s("Seccao"), s("11"));
  frm2004ListaEditNew::Partilhado() = d;
  dialogos.answerError(false, s("Erro ao ler definições"));
  auto ed = abre(true);
  EXPECT_FALSE(ed->DesenhoCarregado());
  EXPECT_EQ(ed->Modelo().ultimo(), 0) << "nothing of a cut design on the canvas";
  EXPECT_FALSE(ed->Alterado());
  EXPECT_FALSE(ed->Comando(s("SAIRGUARDAR"))->isVisible());
  dialogos.answer(false, s("não é gravado na listagem"));
  ed->SairGuardar();
  EXPECT_EQ(frm2004ListaEditNew::Partilhado(), d) << "the listing's design is untouched";
  ed->Comando(s("SAIR"))->trigger();
  EXPECT_FALSE(ed->TemListagem);

  // The window asks no right of its own: whoever opened it writes the design back.
  frm2004ListaEditNew::Partilhado().clear();
  auto escrita = abre(false);
  escrita->NovoCampo(0);
  const qsizetype vistos = dialogos.shown().size();
  escrita->SairGuardar();
  EXPECT_TRUE(escrita->TemListagem);
  EXPECT_FALSE(frm2004ListaEditNew::Partilhado().isEmpty());
  EXPECT_FALSE(escrita->isVisible());
  EXPECT_EQ(dialogos.shown().size(), vistos) << "nothing refused, nothing asked";
  // Unsaved changes: "&Novo" and closing ask, and No (Cancel) keeps everything;
  // the closing question is OK or Cancel under the information sign.
  auto outro = abre(false);
  outro->NovoCampo(0);
  dialogos.answer(false, s("Ignora as alterações efectuadas no Mapa."));
  outro->Comando(s("NOVO"))->trigger();
  EXPECT_EQ(outro->Modelo().ultimo(), 10);
  dialogos.answer(false, s("Configuração do Mapa não gravada"));
  outro->close();
  EXPECT_TRUE(outro->isVisible());
  EXPECT_TRUE(outro->Alterado());
  dialogos.answer(true, s("Configuração do Mapa não gravada"));
  outro->close();
  EXPECT_FALSE(outro->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
  const auto vistas = dialogos.messages();
  ASSERT_GE(vistas.size(), 2);
  EXPECT_EQ(vistas.last().kind, CV2004RotinasBase::PerguntaOkCancelarInformacao);
  EXPECT_EQ(vistas.at(vistas.size() - 2).kind, CV2004RotinasBase::PerguntaOkCancelarInformacao);
}

TEST_P(Desenhador, ThePanelAppliesEachPropertyToTheObjectAndShowsItBack) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::Detail, 1500);
  d->Comando(s("CODBARRAS"))->trigger();
  const int n = d->ElementoActual();
  d->EscolheCor = [](QColor &c, QWidget *) {
    c = QColor(10, 20, 30);
    return true;
  };
  propriedades(d.get(), [&] {
    w<QComboBox>(d.get(), "ListVisivel")->setCurrentIndex(3);
    w<QCheckBox>(d.get(), "chkPag")->setChecked(true);
    w<QDoubleSpinBox>(d.get(), "valor_4")->setValue(450); // a rotation of four digits, as the record keeps it
    w<QComboBox>(d.get(), "ListVert")->setCurrentIndex(2);
    w<QComboBox>(d.get(), "ListRotBar")->setCurrentIndex(3);
    w<QCheckBox>(d.get(), "chkTransp")->setChecked(true);
    w<QCheckBox>(d.get(), "ecrFlag_0")->setChecked(true);
    w<QCheckBox>(d.get(), "ecrFlag_4")->setChecked(true);
    w<QCheckBox>(d.get(), "ecrFlag_2")->setChecked(false);
    w<QDoubleSpinBox>(d.get(), "valor_5")->setValue(12.5);
    w<QDoubleSpinBox>(d.get(), "valor_6")->setValue(0.381);
    QTest::mouseClick(w<QPushButton>(d.get(), "btCor_0"), Qt::LeftButton);
    EXPECT_EQ(w<QLabel>(d.get(), "LblCor_0")->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(d->Modelo().elemento(n).o.corFundo, QColor(Qt::white)) << "not before the apply";
  });
  const ObjectoListagem &o = d->Modelo().elemento(n).o;
  EXPECT_EQ(std::tuple(o.visivel, o.saltoPagina, o.rotacao, o.alinhV, o.barRotacao, o.transparente),
            std::tuple(3, 1, 450, 2, 3, true));
  EXPECT_EQ(std::tuple(o.c128User, o.showDesc, o.checkDigit, o.barHeightMilesimas, o.dimXMilesimas),
            std::tuple(true, true, false, 12500, 381));
  EXPECT_EQ(o.corFundo, QColor(10, 20, 30));
  // The template shown, then the object again: the panel shows what it holds.
  d->SeleccionaObjecto(0);
  EXPECT_EQ(w<QComboBox>(d.get(), "ListVisivel")->currentIndex(), 0);
  d->SeleccionaObjecto(n);
  EXPECT_EQ(w<QComboBox>(d.get(), "ListVisivel")->currentIndex(), 3);
  EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>(d.get(), "valor_5")->value(), 12.5);
  EXPECT_TRUE(w<QCheckBox>(d.get(), "chkPag")->isChecked());
  // Written and read back, the same.
  DefinitionContainer c;
  d->Modelo().Desenho(false).escreve(c);
  QString erro;
  const auto lido = ModeloDesenho::Le(c, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->elemento(n).o.barHeightMilesimas, 12500);
  EXPECT_EQ(lido->elemento(n).o.visivel, 3);

  // The panel's texts as the clerk reads them.
  QStringList rotulos;
  for (const QLabel *l : d->findChildren<QLabel *>())
    rotulos << l->text();
  for (const char *t : {" Propriedades do Campo", " Fonte Letra", " Cor Letra", " Cor Fundo", " Dim X (milimetros)"})
    EXPECT_TRUE(rotulos.contains(s(t))) << t;
  EXPECT_EQ(w<QPushButton>(d.get(), "btProp")->text(), s("Aplicar Propriedades do Campo [F10]"));
  EXPECT_EQ(w<QLineEdit>(d.get(), "EcrTxt_1")->toolTip(), s("FM, FV, FQT, FPV, FPE, FPF, F%, F%% (+ 0, N OU T)"));
  EXPECT_EQ(w<QGroupBox>(d.get(), "frMargens")->title(), s(" Margens Impressão"));
  // The picture dialog: JPG first, then GIF; a cancelled one chooses nothing.
  CV2004CommonDlg::PedidoFicheiro pedido;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    pedido = p;
    return false;
  });
  QString imagem = s("antes");
  EXPECT_FALSE(d->EscolheImagem(imagem));
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(imagem, s("antes"));
  EXPECT_EQ(std::tuple(pedido.titulo, pedido.filtro.replace(QChar(0), QLatin1Char('|')).chopped(2), pedido.indiceFiltro,
                       pedido.extensaoDefeito),
            std::tuple(s("Abrir/Importar Imagens"), s("Imagens (*.JPG)|*.jpg|Imagens (*.Gif)|*.gif"), 1, s("*.jpg")));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// An apply gives the object back the font the panel shows, whole: moving a
// styled label keeps its style; the font dialog starts from that font. A
// rotation typed with a fraction is kept to the whole degree, a half to the
// even neighbour.
TEST_P(Desenhador, AnApplyKeepsTheObjectsWholeFontAndRoundsTheRotationHalfToEven) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::Detail, 1500);
  QTest::mouseClick(w<QPushButton>(d.get(), "btAdd"), Qt::LeftButton);
  const int n = d->ElementoActual();
  {
    ObjectoListagem &o = d->Modelo().elemento(n).o;
    o.letra = s("Courier New");
    o.tamanhoDezMilesimos = 85000;
    o.negrito = o.italico = o.sublinhado = o.riscado = true;
  }
  d->SeleccionaObjecto(0);
  d->SeleccionaObjecto(n);
  const QFont amostra = w<QLabel>(d.get(), "LblLetra")->font();
  EXPECT_EQ(std::tuple(w<QLabel>(d.get(), "LblLetra")->text(), amostra.family(), amostra.italic(), amostra.underline(),
                       amostra.strikeOut(), amostra.bold()),
            std::tuple(s("Courier New"), s("Courier New"), true, true, true, true));
  propriedades(d.get(), [&] { w<QSpinBox>(d.get(), "valor_0")->setValue(1200); });
  const ObjectoListagem &o = d->Modelo().elemento(n).o;
  EXPECT_EQ(std::tuple(o.esquerda, o.letra, o.tamanhoDezMilesimos, o.negrito, o.italico, o.sublinhado, o.riscado),
            std::tuple(1200, s("Courier New"), 85000, true, true, true, true));
  // The dialog opens on the sample's font; cancelled, it changes nothing.
  QFont visto;
  d->EscolheLetra = [&](QFont &f, QWidget *) {
    visto = f;
    return false;
  };
  QTest::mouseClick(w<QPushButton>(d.get(), "btLetra"), Qt::LeftButton);
  EXPECT_EQ(std::tuple(visto.family(), visto.pointSizeF(), visto.bold(), visto.italic(), visto.underline(),
                       visto.strikeOut()),
            std::tuple(s("Courier New"), 8.5, true, true, true, true));
  propriedades(d.get(), [] {});
  EXPECT_EQ(std::tuple(o.italico, o.sublinhado, o.riscado), std::tuple(true, true, true));

  for (const auto &[typed, kept] : {std::pair{44.5, 44}, {45.5, 46}, {10.4, 10}, {10.6, 11}, {0.0, 0}}) {
    propriedades(d.get(), [&, typed = typed] { w<QDoubleSpinBox>(d.get(), "valor_4")->setValue(typed); });
    EXPECT_EQ(o.rotacao, kept) << typed;
  }
  EXPECT_EQ(w<QPushButton>(d.get(), "btPicture")->text(), s("..."));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, TheListingsPropertiesDialogOpensFromTheMenuAndItsPicturesReachTheListing) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto *v = qobject_cast<frm2004ListaValidar *>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    visto = true;
    w<QLineEdit>(v, "EcrTxt_1")->setText(s("Rui"));
    v->EscolheGaleria(frm2004ListaValidar::Icone, 2);
    QTest::mouseClick(w<QPushButton>(v, "btOk"), Qt::LeftButton);
  });
  d->Comando(s("PROPRIEDADES"))->trigger();
  ASSERT_TRUE(visto);
  EXPECT_EQ(d->PropListagem().AutorNome(), s("Rui"));
  EXPECT_TRUE(d->PropListagem().TemIcon());
  const DefinitionContainer::Style *icone = frm2004ListaEditNew::Partilhado().style(s("ICON"));
  ASSERT_NE(icone, nullptr);
  EXPECT_FALSE(icone->picture.isEmpty());
  EXPECT_FALSE(d->Alterado()) << "confirming the dialog is no change of the design";
  // Saved with the design: the author and the icon go with it.
  d->Comando(s("SAVE"))->trigger();
  ASSERT_TRUE(d->TemListagem);
  cls2004ListaProp lido;
  DefinitionContainer guardado = frm2004ListaEditNew::Partilhado();
  ASSERT_TRUE(lido.LoadDadosListagem(guardado));
  EXPECT_EQ(lido.AutorNome(), s("Rui"));
  EXPECT_TRUE(lido.TemIcon());
  EXPECT_FALSE(guardado.style(s("ICON"))->picture.isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, TheStandardFooterPrintsPageXOfYOnEveryPage) {
  ModeloDesenho m;
  m.NovoCabecalhoPadrao();
  m.seccaoActual = DesenhoListagem::Detail;
  QString erro;
  m.elemento(m.Adiciona(ElementoDesenho::Simples, erro)).o.campo = s("Nome");
  m.seccoes[DesenhoListagem::Detail].saltoPagina = 2; // a page after each row
  DefinitionContainer d;
  m.Desenho(false).escreve(d);
  cls2004ListaProp p;
  p.setNumero(5200);
  p.setTipoListagem(1);
  p.setTitulo(s("Por página"));
  p.setcmdSQL(s("SELECT Nome FROM Vendas ORDER BY Nome"));
  p.SaveDadosListagem(d, s("Listagens"));
  const QString t = corre(d.toBlock());
  for (int pagina = 1; pagina <= 4; ++pagina)
    EXPECT_TRUE(QRegularExpression(s("Pag\\. %1 +de 4").arg(pagina)).match(t).hasMatch()) << pagina << "\n"
                                                                                          << t.toStdString();
}

// A double click on the text or format box opens the text editor (several
// lines, the object's font); on the special-field box, the checker titled by
// the object's kind. OK applies what was edited; Cancel changes nothing.
TEST_P(Desenhador, TheTextAndCommandBoxesOpenTheirEditorsOnADoubleClick) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::Detail, 1500);
  QTest::mouseClick(w<QPushButton>(d.get(), "btAdd"), Qt::LeftButton);
  const int n = d->ElementoActual();
  if (!d->Comando(s("VERPROP"))->isChecked())
    d->Comando(s("VERPROP"))->trigger();
  const auto duploClique = [&](const char *caixa, const std::function<void(QDialog *)> &faz) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialogo, nullptr);
      visto = true;
      faz(dialogo);
    });
    QTest::mouseDClick(w<QLineEdit>(d.get(), caixa), Qt::LeftButton);
    EXPECT_TRUE(visto) << caixa;
  };

  // The font, bold, from the sample's "..." dialog: the only way to change it.
  EXPECT_FALSE(w<QCheckBox>(d.get(), "chkNegrito")->isVisibleTo(d.get()));
  EXPECT_FALSE(w<QSpinBox>(d.get(), "EcrTamanho")->isVisibleTo(d.get()));
  d->EscolheLetra = [](QFont &f, QWidget *) {
    f.setBold(true);
    return true;
  };
  QTest::mouseClick(w<QPushButton>(d.get(), "btLetra"), Qt::LeftButton);
  duploClique("EcrTxt_2", [&](QDialog *e) {
    EXPECT_EQ(e->objectName(), s("frm2004EditTexto"));
    EXPECT_EQ(e->windowTitle(), s("Editor de Texto "));
    auto *texto = w<QPlainTextEdit>(e, "EditText");
    EXPECT_TRUE(texto->font().bold()) << "the object's font";
    texto->selectAll();
    QTest::keyClicks(texto, s("Total"));
    QTest::keyClick(texto, Qt::Key_Return);
    QTest::keyClicks(texto, s("geral"));
    EXPECT_TRUE(e->isVisible()) << "Enter is a new line";
    QTest::mouseClick(w<QPushButton>(e, "OKButton"), Qt::LeftButton);
  });
  EXPECT_EQ(d->Modelo().elemento(n).o.texto, s("Total\ngeral")) << "applied at once";
  duploClique("EcrTxt_1", [&](QDialog *e) {
    QTest::keyClicks(w<QPlainTextEdit>(e, "EditText"), s("#,##0.00"));
    QTest::mouseClick(w<QPushButton>(e, "CancelButton"), Qt::LeftButton);
  });
  EXPECT_EQ(w<QLineEdit>(d.get(), "EcrTxt_1")->text(), QString());
  EXPECT_EQ(d->Modelo().elemento(n).o.formato, QString());

  // The code box is open only on a special field: a double click on it before opens nothing.
  bool abriu = false;
  QTimer::singleShot(0, [&] {
    if (QWidget *m = QApplication::activeModalWidget(); m && m != d.get()) {
      abriu = true;
      m->close();
    }
  });
  QTest::mouseDClick(w<QLineEdit>(d.get(), "TxtSQL"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(abriu);
  EXPECT_TRUE(w<QLineEdit>(d.get(), "TxtSQL")->isReadOnly());
  w<QCheckBox>(d.get(), "chkEspecial")->setChecked(true);
  EXPECT_FALSE(w<QLineEdit>(d.get(), "TxtSQL")->isReadOnly());

  // A label: its checker tries a constant; OK puts the command on the object.
  duploClique("TxtSQL", [&](QDialog *e) {
    EXPECT_EQ(e->windowTitle(), s("VERIFICAR OPERADORES/COMANDOS SQL (Etiqueta)"));
    auto *sep = w<QTabWidget>(e, "SSTab1");
    EXPECT_EQ(sep->currentIndex(), 0);
    EXPECT_EQ((QList<bool>{sep->isTabVisible(2), sep->isTabVisible(3), sep->isTabVisible(4), sep->isTabVisible(5)}),
              (QList<bool>{false, false, true, true}));
    w<QPlainTextEdit>(e, "txtCmd")->setPlainText(s("$nl"));
    QTest::mouseClick(w<QPushButton>(e, "brLetra_2"), Qt::LeftButton);
    EXPECT_EQ(w<QLineEdit>(e, "txtResultado")->text(), s("Nome da Listagem"));
    QTest::mouseClick(w<QPushButton>(e, "OKButton"), Qt::LeftButton);
  });
  EXPECT_EQ(d->Modelo().elemento(n).o.expressao, s("$nl"));

  // A data field: an operator tried on a test value; Cancel keeps the command.
  w<QComboBox>(d.get(), "ListCampo")->setCurrentText(s("Valor"));
  duploClique("TxtSQL", [&](QDialog *e) {
    EXPECT_EQ(e->windowTitle(), s("VERIFICAR OPERADORES/COMANDOS SQL (Campo)"));
    auto *cmd = w<QPlainTextEdit>(e, "txtCmd");
    EXPECT_EQ(cmd->toPlainText(), s("$nl"));
    cmd->setPlainText(s("*1,5"));
    w<QLineEdit>(e, "txtValor")->setText(s("10"));
    QTest::mouseClick(w<QPushButton>(e, "brLetra_2"), Qt::LeftButton);
    EXPECT_EQ(w<QLineEdit>(e, "txtResultado")->text(), s("15"));
    QFont f = cmd->font();
    f.setPointSize(8);
    cmd->setFont(f);
    QList<int> tamanhos;
    for (int i = 0; i < 5; ++i) {
      QTest::mouseClick(w<QPushButton>(e, "brLetra_0"), Qt::LeftButton);
      tamanhos << cmd->font().pointSize();
    }
    for (int i = 0; i < 5; ++i) {
      QTest::mouseClick(w<QPushButton>(e, "brLetra_1"), Qt::LeftButton);
      tamanhos << cmd->font().pointSize();
    }
    EXPECT_EQ(tamanhos, (QList<int>{10, 12, 14, 16, 16, 14, 12, 10, 8, 8}));
    QTest::mouseClick(w<QPushButton>(e, "CancelButton"), Qt::LeftButton);
  });
  EXPECT_EQ(w<QLineEdit>(d.get(), "TxtSQL")->text(), s("$nl"));

  // The about box from the menu.
  QTimer::singleShot(0, [&] {
    auto *sobre = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(sobre, nullptr);
    EXPECT_EQ(sobre->objectName(), s("frm2004ListaAbout"));
    EXPECT_EQ(w<QLabel>(sobre, "lblTitle")->text(), s("Corvalume - Editor de Listagens"));
    QTest::mouseClick(w<QPushButton>(sobre, "cmdOK"), Qt::LeftButton);
  });
  d->Comando(s("ACERCA"))->trigger();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  d->Modelo().alterado = false;
  d->close();
}

TEST_P(Desenhador, ThePanelShowsWhatEachKindHasAndTakesAPictureAtOnce) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::Detail, 3000);
  auto *tabs = w<QTabWidget>(d.get(), "TabProp");
  const auto mostra = [&](const char *nome) { return !w<QWidget>(d.get(), nome)->isHidden(); };
  // A QR code: no format or barcode tab, its error correction where the alignment is, a width that follows the height.
  d->Comando(s("QRCODE"))->trigger();
  EXPECT_EQ((QList<bool>{tabs->isTabVisible(2), tabs->isTabVisible(4), mostra("frQRCode"), mostra("frAlinhamento")}),
            (QList<bool>{false, false, true, false}));
  EXPECT_FALSE(w<QSpinBox>(d.get(), "valor_2")->isEnabled());
  EXPECT_EQ(tabs->tabText(3), s("Avançadas"));
  // A barcode: its symbology in place of the format, quarter turns in place of degrees, the advanced tab "+".
  d->Comando(s("CODBARRAS"))->trigger();
  EXPECT_EQ((QList<bool>{tabs->isTabVisible(2), tabs->isTabVisible(4), mostra("TipoBAR"), mostra("EcrTxt_1"),
                         mostra("ListRotBar"), mostra("valor_4"), mostra("frAlinhamento")}),
            (QList<bool>{true, true, true, false, true, false, true}));
  EXPECT_EQ(tabs->tabText(3), s("+"));
  EXPECT_EQ(w<QLabel>(d.get(), "lblTipo")->text(), s(" Tipo"));
  // Applied, a barcode without a data field is listed by its name as a label, and stays so as objects are added.
  const int barras = d->ElementoActual();
  auto *lista = w<QListWidget>(d.get(), "ListObj");
  EXPECT_EQ(lista->item(barras)->text(), d->Modelo().elemento(barras).o.nome + s("(Cod.Barra)"));
  propriedades(d.get(), [] {});
  // A plain object brings the format tab and the width back.
  QTest::mouseClick(w<QPushButton>(d.get(), "btAdd"), Qt::LeftButton);
  const int n = d->ElementoActual();
  EXPECT_EQ(lista->item(barras)->text(), d->Modelo().elemento(barras).o.nome + s("(Etiqueta)"));
  EXPECT_TRUE(lista->hasFocus()) << "the object list takes the keys after a selection";
  EXPECT_EQ((QList<bool>{tabs->isTabVisible(2), tabs->isTabVisible(4), mostra("EcrTxt_1"), mostra("TipoBAR")}),
            (QList<bool>{true, false, true, false}));
  EXPECT_EQ(tabs->tabText(3), s("Avançadas"));
  EXPECT_EQ(w<QLabel>(d.get(), "lblTipo")->text(), s(" Formato "));
  EXPECT_TRUE(w<QSpinBox>(d.get(), "valor_2")->isEnabled());

  // The picture is the object's as soon as it is chosen, on a see-through background; no change is counted.
  d->Modelo().alterado = false;
  ficheiros << logotipo;
  QTest::mouseClick(w<QPushButton>(d.get(), "btPicture"), Qt::LeftButton);
  const ObjectoListagem &o = d->Modelo().elemento(n).o;
  EXPECT_EQ(std::tuple(o.temImagem, o.transparente, o.imagem.isEmpty(), d->Alterado()),
            std::tuple(true, true, false, false));
  EXPECT_TRUE(w<QCheckBox>(d.get(), "chkImagem")->isChecked());
  EXPECT_TRUE(w<QCheckBox>(d.get(), "chkTransp")->isChecked());
  // A file that is no picture: nothing said, the object's picture gone and
  // its flag cleared, both boxes ticked as for a picture.
  QTemporaryDir pasta;
  QFile falso(pasta.filePath(s("falso.jpg")));
  ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
  falso.write("texto");
  falso.close();
  ficheiros << falso.fileName();
  QTest::mouseClick(w<QPushButton>(d.get(), "btPicture"), Qt::LeftButton);
  EXPECT_EQ(std::tuple(o.temImagem, o.transparente, o.imagem.isEmpty()), std::tuple(false, true, true));
  EXPECT_TRUE(w<QCheckBox>(d.get(), "chkImagem")->isChecked());
  EXPECT_TRUE(w<QCheckBox>(d.get(), "chkTransp")->isChecked());
  EXPECT_TRUE(dialogos.shown().isEmpty());
  // Applied with the picture box cleared: a label again.
  propriedades(d.get(), [&] { w<QCheckBox>(d.get(), "chkImagem")->setChecked(false); });
  EXPECT_FALSE(o.temImagem);
  EXPECT_EQ(lista->item(n)->text(), o.nome + s("(Etiqueta)"));

  // A line alone is for an object without a data field.
  propriedades(d.get(), [&] {
    w<QComboBox>(d.get(), "ListCampo")->setCurrentText(s("Valor"));
    w<QCheckBox>(d.get(), "chkLinha")->setChecked(true);
  });
  EXPECT_FALSE(o.linha);
  d->SeleccionaObjecto(n);
  EXPECT_FALSE(w<QCheckBox>(d.get(), "chkLinha")->isChecked());

  // The font dialog sets the font the next apply gives; looking at it counts as a change, chosen or not.
  bool escolhe = false;
  d->EscolheLetra = [&](QFont &f, QWidget *) {
    f = QFont(s("Courier New"), 14);
    f.setItalic(true);
    return escolhe;
  };
  d->Modelo().alterado = false;
  QTest::mouseClick(w<QPushButton>(d.get(), "btLetra"), Qt::LeftButton);
  EXPECT_TRUE(d->Alterado());
  EXPECT_EQ(o.letra, s("Arial"));
  escolhe = true;
  QTest::mouseClick(w<QPushButton>(d.get(), "btLetra"), Qt::LeftButton);
  EXPECT_EQ(w<QLabel>(d.get(), "LblLetra")->text(), s("Courier New"));
  EXPECT_EQ(o.letra, s("Arial")) << "not before the apply";
  QTest::mouseClick(w<QPushButton>(d.get(), "btProp"), Qt::LeftButton);
  EXPECT_EQ(std::tuple(o.letra, o.tamanhoDezMilesimos, o.italico), std::tuple(s("Courier New"), 140000, true));
  // " (Local)": its band's entry while the list has one; a band past them keeps the entry before.
  seccao(d.get(), DesenhoListagem::PH, 800);
  QTest::mouseClick(w<QPushButton>(d.get(), "btAdd"), Qt::LeftButton);
  EXPECT_EQ(w<QComboBox>(d.get(), "ListLocal")->currentText(), s("Linha"));
  d->SeleccionaObjecto(n); // an object of the detail, band 5
  EXPECT_EQ(w<QComboBox>(d.get(), "ListLocal")->currentText(), s("Linha"));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, PageSettingsNeedNoApplyingAndTheJustificationKeysShowOnThePanel) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  // The margins and the orientation as they stand on the panel go into the saved design, unapplied.
  w<QSpinBox>(d.get(), "EcrMargSup")->setValue(1000);
  w<QSpinBox>(d.get(), "EcrMargInf")->setValue(300);
  w<QRadioButton>(d.get(), "optImp_1")->setChecked(true);
  auto *lista = w<QComboBox>(d.get(), "ListSeccao");
  lista->setCurrentIndex(5);
  emit lista->activated(5);
  EXPECT_EQ(w<QSpinBox>(d.get(), "EcrMargSup")->value(), 1000) << "another band shown keeps them";
  d->SaveDesenho();
  const DesenhoListagem gravado = DesenhoListagem::le(frm2004ListaEditNew::Partilhado());
  for (const SeccaoListagem &b : gravado.seccoes)
    EXPECT_EQ(std::tuple(b.topo, b.esquerda, b.inferior, b.orientacao), std::tuple(1000, 566, 300, 1));
  // Running at once and always showing the filter screen exclude each other.
  auto *ignorar = w<QCheckBox>(d.get(), "chkAutoVer");
  auto *forca = w<QCheckBox>(d.get(), "chkAutoVerDisable");
  ignorar->setChecked(true);
  forca->setChecked(true);
  EXPECT_EQ(std::pair(ignorar->isChecked(), forca->isChecked()), std::pair(false, true));
  ignorar->setChecked(true);
  EXPECT_EQ(std::pair(ignorar->isChecked(), forca->isChecked()), std::pair(true, false));
  ignorar->setChecked(false);
  EXPECT_EQ(std::pair(ignorar->isChecked(), forca->isChecked()), std::pair(false, false));

  // Justifying sets the panel's list; with only the template current no object changes, the template neither.
  QTest::mouseClick(w<QPushButton>(d.get(), "btAdd"), Qt::LeftButton);
  const int n = d->ElementoActual();
  d->Comando(s("JUSTC"))->trigger();
  EXPECT_EQ(d->Modelo().elemento(n).o.alinhH, 2);
  EXPECT_EQ(w<QComboBox>(d.get(), "ListHoriz")->currentIndex(), 2);
  d->Comando(s("VBOTTOM"))->trigger();
  d->Comando(s("YESC"))->trigger();
  EXPECT_EQ(std::pair(d->Modelo().elemento(n).o.alinhV, d->Modelo().elemento(n).o.bordas), std::pair(2, true));
  EXPECT_EQ(w<QComboBox>(d.get(), "ListVert")->currentIndex(), 2);
  EXPECT_TRUE(w<QCheckBox>(d.get(), "chkBorder")->isChecked());
  d->SeleccionaObjecto(0);
  d->Comando(s("JUSTR"))->trigger();
  EXPECT_EQ(d->Modelo().base.o.alinhH, 0);
  EXPECT_EQ(d->Modelo().elemento(n).o.alinhH, 2);

  // A new design shows the new listing's title.
  dialogos.answer(true, s("Ignora as alterações efectuadas no Mapa."));
  d->NovoMapa();
  EXPECT_EQ(w<QLabel>(d.get(), "Titulo")->text(), s("Nova Listagem"));
  EXPECT_EQ(std::pair(d->ElementoMarcado(), d->NumSeleccionados()), std::pair(0, 0));
  EXPECT_EQ(std::pair(d->Modelo().seccaoActual, w<QComboBox>(d.get(), "ListSeccao")->currentIndex()),
            std::pair(int(DesenhoListagem::PF), int(DesenhoListagem::PF)));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, ChangesAreNeverDroppedWithoutAQuestionAndThePanelsFollowTheirMenu) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  const int antes = d->Modelo().ultimo();
  // The standard footer was laid out last: the new design opens on it, and so does "Novo".
  const auto naBanda = [&d] {
    return std::pair(d->Modelo().seccaoActual, w<QComboBox>(d.get(), "ListSeccao")->currentIndex());
  };
  EXPECT_EQ(naBanda(), std::pair(int(DesenhoListagem::PF), int(DesenhoListagem::PF)));
  // A company field from the tool bar's menu: its code and its width.
  d->Comando(s("ESP_NC"))->trigger();
  const ObjectoListagem &nc = d->Modelo().elemento(d->ElementoActual()).o;
  EXPECT_EQ(std::tuple(nc.expressao, nc.especial, nc.largura, nc.texto),
            std::tuple(s("$NC"), true, 2000, s("Nº Contribuinte")));
  ASSERT_TRUE(d->Alterado());
  // "Novo" answered No keeps the design and its title.
  const QString titulo = w<QLabel>(d.get(), "Titulo")->text();
  dialogos.answer(false, s("Ignora as alterações efectuadas no Mapa."));
  d->Comando(s("NEW"))->trigger();
  EXPECT_EQ(d->Modelo().ultimo(), antes + 1);
  EXPECT_EQ(w<QLabel>(d.get(), "Titulo")->text(), titulo);
  EXPECT_TRUE(d->Alterado());

  // Enter types nothing and moves on, as Tab does.
  auto *nome = w<QLineEdit>(d.get(), "NomeMapa");
  nome->setFocus();
  const QString textoNome = nome->text();
  QTest::keyClick(nome, Qt::Key_Return);
  EXPECT_EQ(nome->text(), textoNome);
  EXPECT_FALSE(nome->hasFocus());

  // The properties panel and its check mark, by the tool bar, the menu and its close button.
  auto *prop = d->Comando(s("VERPROP"));
  d->Comando(s("PROP"))->trigger();
  EXPECT_EQ(std::pair(w(d.get(), "FrProp")->isVisible(), prop->isChecked()), std::pair(true, true));
  d->Comando(s("PROP"))->trigger();
  EXPECT_EQ(std::pair(w(d.get(), "FrProp")->isVisible(), prop->isChecked()), std::pair(false, false));
  prop->trigger();
  QTest::mouseClick(w<QPushButton>(d.get(), "btFechar"), Qt::LeftButton);
  EXPECT_EQ(std::pair(w(d.get(), "FrProp")->isVisible(), prop->isChecked()), std::pair(false, false));
  // "Ir para..." only while the field list is shown.
  d->Comando(s("VERCAMPOS"))->trigger();
  EXPECT_FALSE(w(d.get(), "frCampos")->isVisible());
  EXPECT_FALSE(d->Comando(s("IRPARA"))->isEnabled());
  d->Comando(s("VERCAMPOS"))->trigger();
  EXPECT_TRUE(d->Comando(s("IRPARA"))->isEnabled());

  // F11 applies the band panel from wherever the focus is.
  w<QSpinBox>(d.get(), "EcrAltSec")->setValue(1400);
  QTest::keyClick(nome, Qt::Key_F11);
  EXPECT_EQ(d->Modelo().seccoes[d->Modelo().seccaoActual].altura, 1400);

  // Help: the editor's topic and each panel's own.
  d->Comando(s("HELP"))->trigger();
  QTest::mouseClick(w<QToolButton>(d.get(), "Imghelp_10039"), Qt::LeftButton);
  QTest::mouseClick(w<QToolButton>(d.get(), "Imghelp_10041"), Qt::LeftButton);
  QList<int> topicos;
  for (const auto &h : dialogos.helps())
    topicos << h.helpId;
  EXPECT_EQ(topicos, (QList<int>{10010, 10039, 10041}));

  // Opening a file over a changed design asks first: Cancel there keeps the design as changed; OK and then
  // no file chosen keeps the design but clears its mark, the changes being given up already.
  dialogos.answer(false, s("Tem um mapa em edição que não está guardado."));
  d->Comando(s("OPEN"))->trigger();
  EXPECT_TRUE(d->Alterado());
  dialogos.answer(true, s("Tem um mapa em edição que não está guardado."));
  d->Comando(s("ABRIR"))->trigger();
  EXPECT_EQ(d->Modelo().ultimo(), antes + 1);
  EXPECT_FALSE(d->Alterado());
  d->Comando(s("ESP_NC"))->trigger();
  ASSERT_TRUE(d->Alterado());

  // Closing a changed design asks; No keeps the window open, Yes closes it with nothing handed back.
  dialogos.answer(false, s("Configuração do Mapa não gravada."));
  d->close();
  EXPECT_TRUE(d->isVisible());
  dialogos.answer(true, s("Configuração do Mapa não gravada."));
  d->Comando(s("SAIR"))->trigger();
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(d->TemListagem);
  // "Novo" asks Yes or No under the information sign; opening a file asks OK or
  // Cancel under the question sign, closing OK or Cancel under the information sign.
  QList<int> tipos;
  for (const auto &m : dialogos.messages())
    tipos << m.kind;
  EXPECT_EQ(
      tipos,
      (QList<int>{7, CV2004RotinasBase::PerguntaOkCancelarQuestao, CV2004RotinasBase::PerguntaOkCancelarQuestao,
                  CV2004RotinasBase::PerguntaOkCancelarInformacao, CV2004RotinasBase::PerguntaOkCancelarInformacao}));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, TheListingsOwnPropertiesOfANewAndOfALoadedDesignGoWithIt) {
  ScriptedDialogs dialogos;
  {
    // A new listing: its version, today's date, the opener's number and name, the company and the user.
    auto d = abre(false);
    EXPECT_EQ(w<QLineEdit>(d.get(), "EcrProp_3")->text(), s("1.01.0001"));
    EXPECT_EQ(w<QDateEdit>(d.get(), "DtProp")->date(), d->ContextoSql.relogio->hoje());
    EXPECT_EQ(w<QSpinBox>(d.get(), "EcrNum")->value(), 5200);
    EXPECT_EQ(w<QLineEdit>(d.get(), "NomeMapa")->text(), s("Vendas"));
    d->SaveDesenho();
    cls2004ListaProp p;
    ASSERT_TRUE(p.LoadDadosListagem(frm2004ListaEditNew::Partilhado()));
    EXPECT_EQ(std::tuple(p.TipoListagem(), p.VerListagem(), p.Versao(), p.Numero(), p.Titulo(), p.AutorCopyright(),
                         p.AutorNome()),
              std::tuple(1, 4, s("1.01.0001"), 5200, s("Vendas"), s("Vendas do Norte, Lda"), s("Ana Sousa")));
    d->close();
  }
  // A listing with its own properties but no page design yet: the new design starts from its SQL, name and
  // pictures, and writing it back keeps them.
  {
    DefinitionContainer c;
    cls2004ListaProp p;
    p.Iniciar();
    p.setcmdSQL(s(kSql));
    p.setTitulo(s("Vendas mensais"));
    p.SaveDadosListagem(c, p.Tabela());
    c.addStyle(s("LOGO")).picture = QByteArray("logotipo");
    frm2004ListaEditNew::Partilhado() = c;
    auto d = abre(false);
    EXPECT_EQ(d->Modelo().ultimo(), 9) << "the standard header and footer";
    EXPECT_FALSE(d->Comando(s("SAIRGUARDAR"))->isVisible());
    EXPECT_EQ(w<QLineEdit>(d.get(), "NomeMapa")->text(), s("Vendas mensais"));
    EXPECT_EQ(d->Campos().size(), 5);
    d->Comando(s("SAVE"))->trigger();
    EXPECT_TRUE(d->TemListagem);
    cls2004ListaProp gravado;
    ASSERT_TRUE(gravado.LoadDadosListagem(frm2004ListaEditNew::Partilhado()));
    EXPECT_EQ(gravado.cmdSQL(), s(kSql));
    ASSERT_NE(frm2004ListaEditNew::Partilhado().style(s("LOGO")), nullptr);
    EXPECT_EQ(frm2004ListaEditNew::Partilhado().style(s("LOGO"))->picture, QByteArray("logotipo"));
  }
  // A listing's record with alert settings and another number and kind: the alert is kept, the number box is the
  // opener's, and what is stored is a page design of the current format.
  {
    ModeloDesenho m;
    QString erro;
    m.seccaoActual = DesenhoListagem::Detail;
    m.Adiciona(ElementoDesenho::Simples, erro);
    DefinitionContainer c;
    m.Desenho(false).escreve(c);
    cls2004ListaProp p;
    p.Iniciar();
    p.setNumero(77);
    p.setTipoListagem(0);
    p.setAlerta(true);
    p.setSQLAlerta(s("SELECT COUNT(*) FROM Vendas"));
    p.setcmdSQL(s(kSql));
    p.setTitulo(s("Vendas com alerta"));
    p.SaveDadosListagem(c, p.Tabela());
    frm2004ListaEditNew::Partilhado() = c;
  }
  auto d = abre(true);
  EXPECT_EQ(w<QSpinBox>(d.get(), "EcrNum")->value(), 5200);
  EXPECT_EQ(w<QLineEdit>(d.get(), "NomeMapa")->text(), s("Vendas com alerta"));
  EXPECT_EQ(d->Campos().size(), 5) << "the listing's SQL tried on loading";
  d->SaveDesenho();
  cls2004ListaProp gravado;
  ASSERT_TRUE(gravado.LoadDadosListagem(frm2004ListaEditNew::Partilhado()));
  EXPECT_EQ(std::tuple(gravado.Alerta(), gravado.SQLAlerta(), gravado.TipoListagem(), gravado.VerListagem(),
                       gravado.Numero()),
            std::tuple(true, s("SELECT COUNT(*) FROM Vendas"), 1, 4, 5200));
  d->close();

  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(Desenhador);

} // namespace
