// The model editor's property panel: the kind and the barcode marks shown,
// the edits reaching the element when applied, the zone and its height, the
// command tester, a picture chosen, the panel laid out by the element's kind,
// the close and company buttons, the font sample and a QR code's width.
#include "EditorModelosFixture.h"

#include <QFile>
#include <QFormLayout>
#include <QListWidget>

using namespace editor_modelos;

namespace {

// The kind and the barcode and QR marks are shown for each kind of element and
// never edited: the kind follows from the field and the picture flag.
TEST_F(EditorModelosTest, ThePanelShowsTheKindAndTheBarcodeMarks) {
  struct Caso {
    cls2004EditElemento::Especie especie;
    const char *campo;
    int tipo;
    bool barras, qr;
  };
  const Caso casos[] = {
      {cls2004EditElemento::Especie::Etiqueta, "", 0, false, false},
      {cls2004EditElemento::Especie::Etiqueta, "NumPessoa", 2, false, false},
      {cls2004EditElemento::Especie::Imagem, "", 1, false, false},
      {cls2004EditElemento::Especie::CodBarras, "NumPessoa", 2, true, false},
      {cls2004EditElemento::Especie::QRCode, "NumPessoa", 2, false, true},
  };
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  for (const Caso &c : casos) {
    const int id = w->NovoElemento(c.especie);
    ASSERT_NE(id, 0);
    w->Elemento(id)->setCampoNome(QLatin1String(c.campo));
    w->Tela()->Selecciona({outro});
    w->Tela()->Selecciona({id});
    auto *lista = qobject_cast<QComboBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("ListTipo")));
    auto *barras = qobject_cast<QCheckBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("chkBar")));
    auto *qr = qobject_cast<QCheckBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("chkQR")));
    ASSERT_TRUE(lista && barras && qr);
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Imagem"));
    EXPECT_EQ(lista->currentIndex(), c.tipo) << int(c.especie) << c.campo;
    EXPECT_EQ(barras->isChecked(), c.barras) << int(c.especie);
    EXPECT_EQ(qr->isChecked(), c.qr) << int(c.especie);
    EXPECT_FALSE(lista->isEnabled() || barras->isEnabled() || qr->isEnabled());
    // The element list stands on the entry of the element in hand.
    auto *elementos = w->findChild<QListWidget *>(QStringLiteral("ListObj"));
    ASSERT_TRUE(elementos && elementos->currentItem());
    EXPECT_EQ(elementos->currentItem()->data(Qt::UserRole).toInt(), id);
  }
}

// What is typed in the panel reaches the element only at "Aplicar Prop. Campo
// (F10)": every box at once, the position's boxes together; an element shown
// again before that drops the edits. A field chosen becomes the text box's text.
TEST_F(EditorModelosTest, PanelEditsReachTheElementWhenApplied) {
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Campo);
  ASSERT_TRUE(outro && id);
  w->Elemento(id)->setCampoNome(QStringLiteral("NumPessoa"));
  w->Elemento(id)->texto = QStringLiteral("NumPessoa");
  const cls2004EditElemento antes = *w->Elemento(id);
  const auto caixa = [this](const char *chave) { return w->Painel()->Editor(QLatin1String(chave)); };
  const auto edita = [&] {
    w->Tela()->Selecciona({outro});
    w->Tela()->Selecciona({id});
    w->Painel()->Pastas()->setCurrentIndex(2);
    for (const auto &[chave, v] :
         {std::pair{"Esquerda", 700.25}, std::pair{"Topo", 45.0}, std::pair{"Largura", 1900.5}}) {
      auto *n = qobject_cast<QDoubleSpinBox *>(caixa(chave));
      ASSERT_TRUE(n) << chave;
      n->setValue(v);
    }
    auto *nome = qobject_cast<QLineEdit *>(caixa("nome"));
    ASSERT_TRUE(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Valor"));
    emit nome->editingFinished();
    // The empty field: the element becomes a label whose text is empty.
    auto *campo = qobject_cast<QComboBox *>(caixa("CampoNome"));
    ASSERT_TRUE(campo);
    ASSERT_EQ(campo->itemText(0), QString());
    campo->setCurrentIndex(0);
    emit campo->activated(0);
    EXPECT_EQ(w->Painel()->Valor(QStringLiteral("texto")).toString(), QString()) << "the field as the text";
  };
  edita();
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_EQ(e->Esquerda, antes.Esquerda);
  EXPECT_EQ(e->Topo, antes.Topo);
  EXPECT_EQ(e->Largura, antes.Largura);
  EXPECT_EQ(e->nome, antes.nome);
  EXPECT_EQ(e->CampoNome(), antes.CampoNome());
  EXPECT_EQ(e->texto, antes.texto);

  // Shown again before it was applied: the element as it was.
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("nome")).toString(), antes.nome);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Esquerda")).toInt(), qRound(antes.Esquerda));

  edita();
  caixa("Esquerda")->setFocus();
  QApplication::processEvents();
  QTest::keyClick(caixa("Esquerda"), Qt::Key_F10);
  e = w->Elemento(id);
  EXPECT_FLOAT_EQ(e->Esquerda, 700.25f) << "a place in twips with its fraction";
  EXPECT_FLOAT_EQ(e->Topo, 45.0f);
  EXPECT_FLOAT_EQ(e->Largura, 1900.5f);
  EXPECT_EQ(e->nome, QStringLiteral("Valor"));
  EXPECT_EQ(e->CampoNome(), QString());
  EXPECT_EQ(e->texto, QString());
  EXPECT_EQ(e->Tipo(), 0) << "without a field: a label";
  EXPECT_EQ(w->Tela()->Geometria(id).left(), 700) << "the box on the page follows";
  // A fraction the element holds is shown and kept through an F10 that changed nothing.
  w->Elemento(id)->Topo = 123.5f;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  EXPECT_DOUBLE_EQ(w->Painel()->Valor(QStringLiteral("Topo")).toDouble(), 123.5);
  EXPECT_DOUBLE_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toDouble(), 1900.5);
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_FLOAT_EQ(w->Elemento(id)->Topo, 123.5f);
  EXPECT_FLOAT_EQ(w->Elemento(id)->Largura, 1900.5f);
  EXPECT_FLOAT_EQ(w->Elemento(id)->Esquerda, 700.25f);

  // Its entry in the element list is named by the kind it now has.
  const auto entrada = [this](int n) {
    for (int i = 0; i < w->ListaObjectos()->count(); ++i)
      if (w->ListaObjectos()->item(i)->data(Qt::UserRole).toInt() == n)
        return w->ListaObjectos()->item(i)->text();
    return QString();
  };
  EXPECT_EQ(entrada(id), QStringLiteral("Valor(Etiqueta)"));
  w->Elemento(id)->setCampoNome(QStringLiteral("NumPessoa"));
  w->Elemento(id)->campo = 7;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(entrada(id), QStringLiteral("(7)")) << "a data field by its catalogue number";
}

// The page tab holds the zone list and one height box, for the zone chosen
// there; the height and the page's width reach the model by "Aplicar
// Largura/Altura (F11)", and only the chosen zone's height changes.
TEST_F(EditorModelosTest, TheZoneChosenOnThePageTabTakesItsHeightAtF11) {
  auto *zonas = qobject_cast<QComboBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("ListLocal")));
  ASSERT_TRUE(zonas);
  ASSERT_EQ(zonas->count(), 3);
  EXPECT_EQ(zonas->itemText(2), QStringLiteral("Roda-Pé"));
  EXPECT_EQ(zonas->currentIndex(), w->ZonaActual());
  EXPECT_FALSE(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrAltSec_0")));
  const ModeloImpressao antes = w->Modelo();
  zonas->setCurrentIndex(2);
  emit zonas->activated(2);
  QApplication::processEvents();
  EXPECT_EQ(w->ZonaActual(), 2);
  auto *altura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrAltSec")));
  auto *largura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrLargPag")));
  ASSERT_TRUE(altura && largura);
  EXPECT_EQ(altura->value(), antes.AltZona[2]);
  altura->setValue(antes.AltZona[2] + 450);
  largura->setValue(antes.LargPagina - 600);
  EXPECT_EQ(w->Modelo().AltZona, antes.AltZona) << "nothing reaches the model before F11";
  EXPECT_EQ(w->Modelo().LargPagina, antes.LargPagina);
  w->Painel()->Pastas()->setCurrentIndex(0);
  altura->setFocus();
  QApplication::processEvents();
  QTest::keyClick(altura, Qt::Key_F11);
  const ModeloImpressao depois = w->Modelo();
  EXPECT_EQ(depois.AltZona[0], antes.AltZona[0]);
  EXPECT_EQ(depois.AltZona[1], antes.AltZona[1]);
  EXPECT_EQ(depois.AltZona[2], antes.AltZona[2] + 450);
  EXPECT_EQ(depois.LargPagina, antes.LargPagina - 600);
}

} // namespace

namespace {

// A double click on the command box opens the command tester with the box's
// command, as a field's operator while the panel holds a field; "OK" fills the
// box, and the element takes it only when the panel is applied.
TEST_F(EditorModelosTest, TheCommandTesterFillsTheBoxAndTheElementTakesItWhenApplied) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  ASSERT_NE(id, 0);
  w->Elemento(id)->TextoSQL = QStringLiteral("$EMPRESA");
  w->Elemento(id)->setCampoNome(QStringLiteral("NumPessoa"));
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Tela()->Selecciona({id});
  QString visto;
  int tipoVisto = -1;
  bool confirma = false;
  w->EditorComando = [&](QString &comando, int tipo, QWidget *) {
    visto = comando;
    tipoVisto = tipo;
    comando = QStringLiteral("*100");
    return confirma;
  };
  w->Painel()->Pastas()->setCurrentIndex(2);
  QWidget *caixa = w->Painel()->Editor(QStringLiteral("TextoSQL"));
  ASSERT_TRUE(caixa);
  EXPECT_EQ(caixa->toolTip(), QStringLiteral("Duplo Click -> Editor de comandos"));
  QTest::mouseDClick(caixa, Qt::LeftButton);
  EXPECT_EQ(visto, QStringLiteral("$EMPRESA"));
  EXPECT_EQ(tipoVisto, 0) << "a field in the panel: an operator on its value";
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("TextoSQL")).toString(), QStringLiteral("$EMPRESA")) << "cancelled";

  confirma = true;
  QTest::mouseDClick(w->Painel()->Editor(QStringLiteral("TextoSQL")), Qt::LeftButton);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("TextoSQL")).toString(), QStringLiteral("*100"));
  EXPECT_EQ(w->Elemento(id)->TextoSQL, QStringLiteral("$EMPRESA")) << "the panel is not applied";
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(w->Elemento(id)->TextoSQL, QStringLiteral("*100"));

  // Without a field in the panel the command is a label's.
  w->Tela()->Selecciona({outro});
  QTest::mouseDClick(w->Painel()->Editor(QStringLiteral("TextoSQL")), Qt::LeftButton);
  EXPECT_EQ(tipoVisto, 1);
}

} // namespace

namespace {

// The picture button asks through the open dialog; a picture chosen is the
// element's at once, with the element made see-through and both boxes ticked;
// cancelled, the element stays as it was.
TEST_F(EditorModelosTest, APictureChosenIsTheElementsAtOnce) {
  const QString imagem = pasta.filePath(QStringLiteral("logo.png"));
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(imagem));
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Elemento(id)->Transparente = false;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  CV2004CommonDlg::PedidoFicheiro pedido;
  bool escolhe = false;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    pedido = p;
    p.nomeFicheiro = imagem;
    return escolhe;
  });
  w->Painel()->Pastas()->setCurrentIndex(3);
  const auto carrega = [this] {
    QWidget *ed = w->Painel()->Editor(QStringLiteral("ImageFile"));
    ASSERT_TRUE(ed);
    auto *b = ed->findChild<QToolButton *>();
    ASSERT_TRUE(b);
    b->click();
  };
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(pedido.titulo, QStringLiteral("Abrir/Importar Imagem"));
  // The dialog keeps its pairs apart with NULs, and ends them with two.
  EXPECT_EQ(QString(pedido.filtro).replace(QChar(0), QLatin1Char('|')).toStdString(),
            "Imagens (*.JPG)|*.jpg|Imagens (*.GIF)|*.Gif||");
  EXPECT_FALSE(pedido.gravar);
  EXPECT_FALSE(w->Elemento(id)->TemImagem()) << "cancelled";
  EXPECT_FALSE(w->Elemento(id)->Transparente);

  escolhe = true;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = imagem;
    return escolhe;
  });
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_TRUE(e->TemImagem());
  EXPECT_EQ(e->ImageFile, imagem);
  EXPECT_TRUE(e->Transparente);
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("TemImagem")).toBool());
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("Transparente")).toBool());

  // A file that is no picture is told; another element takes no picture, nor
  // its ticks.
  const QString falsa = pasta.filePath(QStringLiteral("falsa.png"));
  {
    QFile f(falsa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nada de imagem");
  }
  const int terceiro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Elemento(terceiro)->Transparente = false;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({terceiro});
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = falsa;
    return true;
  });
  dialogs.acknowledgeExactly(QStringLiteral("O ficheiro escolhido não é uma imagem que se possa ler."));
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_FALSE(w->Elemento(terceiro)->TemImagem());
  EXPECT_FALSE(w->Elemento(terceiro)->Transparente);
  EXPECT_FALSE(w->Painel()->Valor(QStringLiteral("TemImagem")).toBool());
  EXPECT_FALSE(w->Painel()->Valor(QStringLiteral("Transparente")).toBool());

  // Chosen for an element that has a picture, it leaves the picture, its file
  // and both ticks as they were, and the element stays a picture.
  w->Elemento(id)->Transparente = false;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  ASSERT_TRUE(w->Painel()->Valor(QStringLiteral("TemImagem")).toBool());
  const QByteArray figura0 = w->Elemento(id)->Figura;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = falsa;
    return true;
  });
  dialogs.acknowledgeExactly(QStringLiteral("O ficheiro escolhido não é uma imagem que se possa ler."));
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_TRUE(w->Elemento(id)->TemImagem());
  EXPECT_EQ(w->Elemento(id)->especie(), cls2004EditElemento::Especie::Imagem);
  EXPECT_EQ(w->Elemento(id)->ImageFile, imagem);
  EXPECT_EQ(w->Elemento(id)->Figura, figura0);
  EXPECT_FALSE(w->Elemento(id)->Transparente);
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("TemImagem")).toBool());
  EXPECT_FALSE(w->Painel()->Valor(QStringLiteral("Transparente")).toBool());
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("ImageFile")).toString(), imagem);

  // The Base element shown takes the picture and both ticks alike, and F10
  // keeps them: an element made afterwards is a see-through picture.
  QListWidget *lista = w->ListaObjectos();
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
  ASSERT_EQ(w->ElementoActual(), 0);
  w->Painel()->setValor(QStringLiteral("Transparente"), false);
  QTest::keyClick(lista, Qt::Key_F10);
  w->Painel()->Pastas()->setCurrentIndex(3);
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = imagem;
    return true;
  });
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("TemImagem")).toBool());
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("Transparente")).toBool());
  QTest::keyClick(lista, Qt::Key_F10);
  const int figura = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  EXPECT_TRUE(w->Elemento(figura)->TemImagem()) << "the picture kept through F10";
  EXPECT_TRUE(w->Elemento(figura)->Transparente);
}

} // namespace

namespace {

// A QR code's width follows its height: the width box is not editable, a new
// height is copied into it, and a height the element refuses shows its old
// value again once applied. Its settings take the alignment's place.
// The panel is laid out by the element's kind: a barcode takes its type list
// (" Tipo") in place of the format, the bar rotation and the tab "cBar", its
// picture, line and see-through options closed and its border open; a QR code
// its settings in place of the alignment, a width it does not take and no
// picture or outline option; a label the format (" Formato "), the alignment,
// the rotation in degrees and every option.
// The zone list, the copies list and the command box stand without a caption
// of their own (the last two with their tips); the picture is chosen with a
// "..." button alone and each colour shows its swatch beside its "...".
TEST_F(EditorModelosTest, TheListsTheCommandAndThePictureShowNoCaptionsOfTheirOwn) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Tela()->Selecciona({id});
  PainelPropriedades *p = w->Painel();
  const auto legenda = [p](const char *chave) -> QString {
    QWidget *ed = p->Editor(QString::fromLatin1(chave));
    if (!ed)
      return QStringLiteral("<sem editor>");
    auto *form = qobject_cast<QFormLayout *>(ed->parentWidget()->layout());
    QWidget *l = form ? form->labelForField(ed) : nullptr;
    auto *r = qobject_cast<QLabel *>(l);
    return r ? r->text() : QString();
  };
  for (const char *chave : {"Zona", "Totais", "TextoSQL", "ImageFile"})
    EXPECT_EQ(legenda(chave), QString()) << chave;
  EXPECT_EQ(p->Editor(QStringLiteral("Totais"))->toolTip(), QStringLiteral("Definir Visibilidade em função da Via"));
  EXPECT_EQ(p->Editor(QStringLiteral("TextoSQL"))->toolTip(), QStringLiteral("Duplo Click -> Editor de comandos"));
  QWidget *imagem = p->Editor(QStringLiteral("ImageFile"));
  ASSERT_TRUE(imagem);
  for (QLineEdit *l : imagem->findChildren<QLineEdit *>())
    EXPECT_FALSE(l->isVisibleTo(imagem)) << "no path beside the button";
  auto *cor = qobject_cast<QPushButton *>(p->Editor(QStringLiteral("CorFundo")));
  ASSERT_TRUE(cor);
  EXPECT_EQ(cor->text(), QStringLiteral("...")) << "the swatch and its button, no colour name";
  EXPECT_FALSE(cor->icon().isNull());
}

TEST_F(EditorModelosTest, ThePanelIsLaidOutByTheElementsKind) {
  using E = cls2004EditElemento::Especie;
  const QStringList opcoes{QStringLiteral("valor_2"),  QStringLiteral("chkBorder"), QStringLiteral("chkTransp"),
                           QStringLiteral("chkLinha"), QStringLiteral("chkImagem"), QStringLiteral("chkAjusta"),
                           QStringLiteral("btPicture")};
  struct Caso {
    E especie;
    const char *nome, *formato;
    QStringList tem, naoTem, abertas;
    bool cBar;
  };
  const Caso casos[] = {
      {E::CodBarras,
       "barcode",
       " Tipo",
       {QStringLiteral("TipoBAR"), QStringLiteral("ListRotBar"), QStringLiteral("ListHoriz")},
       {QStringLiteral("EcrTxt_1"), QStringLiteral("valor_4"), QStringLiteral("EcrAltura")},
       {QStringLiteral("valor_2"), QStringLiteral("chkBorder")},
       true},
      {E::QRCode,
       "QR",
       " Formato ",
       {QStringLiteral("EcrTxt_1"), QStringLiteral("EcrAltura"), QStringLiteral("ListECL"), QStringLiteral("chkATCUD")},
       {QStringLiteral("TipoBAR"), QStringLiteral("ListRotBar"), QStringLiteral("valor_4"),
        QStringLiteral("ListHoriz")},
       {},
       false},
      {E::Etiqueta,
       "label",
       " Formato ",
       {QStringLiteral("EcrTxt_1"), QStringLiteral("valor_4"), QStringLiteral("ListHoriz")},
       {QStringLiteral("TipoBAR"), QStringLiteral("ListRotBar"), QStringLiteral("EcrAltura")},
       opcoes,
       false}};
  const auto rotulo = [this](QWidget *editor) {
    for (const QLabel *l : w->Painel()->findChildren<QLabel *>())
      if (l->buddy() == editor)
        return l->text();
    return QString();
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    w->Painel()->Editor(QStringLiteral("MargSup"))->setFocus();
    ASSERT_NE(w->NovoElemento(c.especie), 0);
    EXPECT_EQ(w->focusWidget(), w->ListaObjectos()) << "the element shown takes the list's keys";
    const auto controlo = [this](const QString &nome) { return w->Painel()->findChild<QWidget *>(nome); };
    for (const QString &nome : c.tem)
      EXPECT_TRUE(controlo(nome)) << nome.toStdString();
    for (const QString &nome : c.naoTem)
      EXPECT_FALSE(controlo(nome)) << nome.toStdString();
    for (const QString &nome : opcoes) {
      QWidget *o = controlo(nome);
      ASSERT_TRUE(o) << nome.toStdString();
      EXPECT_EQ(o->isEnabled(), c.abertas.contains(nome)) << nome.toStdString();
    }
    QWidget *formato = controlo(c.especie == E::CodBarras ? QStringLiteral("TipoBAR") : QStringLiteral("EcrTxt_1"));
    ASSERT_TRUE(formato);
    EXPECT_EQ(rotulo(formato), QString::fromUtf8(c.formato));
    bool cBar = false;
    for (int i = 0; i < w->Painel()->Pastas()->count(); ++i)
      cBar = cBar || w->Painel()->Pastas()->tabText(i) == u"cBar";
    EXPECT_EQ(cBar, c.cBar);
  }
  EXPECT_EQ(rotulo(w->Painel()->findChild<QWidget *>(QStringLiteral("ListVisivel"))),
            QStringLiteral(" Condições de Visibilidade"));
}

// The panels' close buttons do what their menu items do; the EMPRESA button's
// face places nothing (only its items do); HELP opens the window's topic.
TEST_F(EditorModelosTest, TheCloseButtonsTheCompanyButtonsFaceAndHelp) {
  struct Caso {
    const char *botao, *menu, *painel;
  };
  for (const Caso &c :
       {Caso{"btFechar_1", "mnuListaCampos", "frCampos"}, Caso{"btFechar_0", "mnuPropriedades", "frProp"}}) {
    SCOPED_TRACE(c.botao);
    QWidget *painel = w->findChild<QWidget *>(QLatin1String(c.painel));
    auto *fecha = w->findChild<QToolButton *>(QLatin1String(c.botao));
    ASSERT_TRUE(painel && fecha);
    ASSERT_TRUE(painel->isVisible());
    QTest::mouseClick(fecha, Qt::LeftButton);
    EXPECT_FALSE(painel->isVisible());
    EXPECT_FALSE(w->Comando(QLatin1String(c.menu))->isChecked());
  }
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuIrPara"))->isEnabled());

  auto *empresa = w->findChild<QToolButton *>(QStringLiteral("EMPRESA"));
  ASSERT_TRUE(empresa);
  const qsizetype antes = w->Modelo().Elementos.size();
  empresa->click();
  EXPECT_EQ(w->Modelo().Elementos.size(), antes);

  w->Comando(QStringLiteral("HELP"))->trigger();
  ASSERT_EQ(dialogs.helps().size(), 1);
  EXPECT_EQ(dialogs.helps().first().helpId, 90000);
}

// The font sample takes the element's font and names it by its family; a
// font chosen on it, or through "&Letra", shows there at once.
TEST_F(EditorModelosTest, TheFontSampleTakesTheFontAndNamesIt) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  QFont letra(QStringLiteral("DejaVu Sans"), 14);
  letra.setBold(true);
  w->Elemento(id)->Letra = letra;
  w->Tela()->Selecciona({});
  w->Tela()->Selecciona({id});
  // The sample is a label; its "..." button beside it opens the font dialog.
  const auto amostra = [this] { return qobject_cast<QLabel *>(w->Painel()->Editor(QStringLiteral("Letra"))); };
  const auto botao = [this] { return w->Painel()->findChild<QPushButton *>(QStringLiteral("btLetra")); };
  ASSERT_TRUE(amostra());
  ASSERT_TRUE(botao());
  EXPECT_EQ(amostra()->objectName(), QStringLiteral("LblLetra"));
  EXPECT_EQ(botao()->text(), QStringLiteral("..."));
  EXPECT_EQ(botao()->parentWidget(), amostra()->parentWidget()) << "the button beside its sample";
  auto *form = qobject_cast<QFormLayout *>(amostra()->parentWidget()->parentWidget()->layout());
  ASSERT_TRUE(form);
  auto *legenda = qobject_cast<QLabel *>(form->labelForField(amostra()->parentWidget()));
  ASSERT_TRUE(legenda);
  EXPECT_EQ(legenda->text(), QStringLiteral(" Fonte Letra"));
  EXPECT_EQ(amostra()->text(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(amostra()->font().bold());
  EXPECT_EQ(amostra()->font().pointSize(), 14);
  // The dialog opens on the sample's font; cancelling it changes nothing.
  QFont aberta;
  w->Painel()->EscolheLetra = [&aberta](QFont &f, QWidget *) {
    aberta = f;
    return false;
  };
  QTest::mouseClick(botao(), Qt::LeftButton);
  EXPECT_EQ(aberta.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(aberta.bold());
  EXPECT_EQ(amostra()->text(), QStringLiteral("DejaVu Sans"));
  w->Painel()->EscolheLetra = [](QFont &f, QWidget *) {
    f = QFont(QStringLiteral("Courier New"), 11);
    return true;
  };
  QTest::mouseClick(botao(), Qt::LeftButton);
  EXPECT_EQ(amostra()->text(), QStringLiteral("Courier New"));
  EXPECT_EQ(amostra()->font().pointSize(), 11);
  EXPECT_EQ(w->Elemento(id)->Letra.pointSize(), 14) << "the element takes it when the panel is applied";
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(w->Elemento(id)->Letra.family(), QStringLiteral("Courier New"));
  EXPECT_EQ(w->Elemento(id)->Letra.pointSize(), 11);
  w->EscolheLetra = [](QFont &f, QWidget *) {
    f = QFont(QStringLiteral("Liberation Serif"), 9);
    return true;
  };
  w->Comando(QStringLiteral("mnuLetra"))->trigger();
  EXPECT_EQ(amostra()->text(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(amostra()->font().pointSize(), 9);
}

TEST_F(EditorModelosTest, AQRCodesWidthFollowsItsHeight) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::QRCode);
  ASSERT_NE(id, 0);
  EXPECT_FALSE(w->Painel()->Editor(QStringLiteral("Largura"))->isEnabled());
  EXPECT_FALSE(w->Painel()->Tem(QStringLiteral("alignHoriz")));
  EXPECT_TRUE(w->Painel()->Tem(QStringLiteral("ErrorCorrectionLevel")));
  auto *altura = qobject_cast<QDoubleSpinBox *>(w->Painel()->Editor(QStringLiteral("Altura")));
  ASSERT_TRUE(altura);
  const int antes = qRound(w->Elemento(id)->Altura());
  altura->setValue(antes + 300);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toInt(), antes + 300) << "copied into the width box";
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Altura")).toInt(), qRound(e->Altura()));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toInt(), qRound(e->Largura));
  EXPECT_NE(qRound(e->Altura()), antes);

  const int aceite = qRound(e->Altura());
  altura = qobject_cast<QDoubleSpinBox *>(w->Painel()->Editor(QStringLiteral("Altura")));
  altura->setValue(100);
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(qRound(w->Elemento(id)->Altura()), aceite) << "below 750 twips: refused";
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Altura")).toInt(), aceite) << "the box shows the old height";
}

} // namespace
