/*
 * Drives the model windows through keys, clicks and commands, then reads back the stored row, the
 * PDF's text and its page images. `desenha` writes a model file, `regista` imports that file into
 * a new row, and `imprime` prints two slips; the test names the company's model between the last
 * two. These steps share the inherited connection, temporary folder and print context. A failed
 * ASSERT leaves just the helper it stands in, so a caller that must stop too wraps the call in
 * ASSERT_NO_FATAL_FAILURE. Window services and the file dialog's answer are global state, set
 * during a test and cleared in `TearDown`.
 */
#pragma once
// A company's slips processed for printing, with the model editor and the
// print models' register at hand, and the hands that draw a model, import it
// into the register and print the slips with it: shared by the slip model's
// tests from the editor to the page.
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
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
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
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <zbar.h>

namespace modelo_recibo {

// The codes zbar finds on a page image, as "CODE-128:data" and "QR-Code:data".
inline QStringList codigos(const QImage &imagem) {
  using namespace zbar;
  // One byte per pixel, the layout that the Y800 format named below promises to zbar.
  const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
  QByteArray dados;
  // Copied row by row because QImage pads its scan lines to four bytes: a page 1241 pixels wide
  // has rows of 1244, and the three spare bytes would shift each following row.
  for (int y = 0; y < g.height(); ++y)
    dados.append(reinterpret_cast<const char *>(g.constScanLine(y)), g.width());
  zbar_image_scanner_t *leitor = zbar_image_scanner_create();
  // ZBAR_NONE applies the setting to all the symbologies, so no kind of code is missed for not
  // being enabled.
  zbar_image_scanner_set_config(leitor, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  zbar_image_t *z = zbar_image_create();
  zbar_image_set_format(z, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(z, unsigned(g.width()), unsigned(g.height()));
  // zbar keeps this pointer without copying, and the null handler leaves the memory to `dados`,
  // which must stay alive and unchanged until the image is destroyed.
  zbar_image_set_data(z, dados.constData(), unsigned(dados.size()), nullptr);
  zbar_scan_image(leitor, z);
  QStringList r;
  for (const zbar_symbol_t *s = zbar_image_first_symbol(z); s; s = zbar_symbol_next(s))
    r << QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))) + QLatin1Char(':') +
             QString::fromUtf8(zbar_symbol_get_data(s));
  // The symbols belong to the image, so their text is copied into `r` before this point.
  zbar_image_destroy(z);
  zbar_image_scanner_destroy(leitor);
  // Sorted so that two prints of a page compare equal whatever order the scanner meets the codes
  // in.
  r.sort();
  return r;
}

// Typed into a box as a user does: focus, select all, type.
inline void escreve(QWidget *caixa, const QString &texto) {
  caixa->setFocus();
  QApplication::processEvents();
  // The selection makes the typing replace the old text. An empty `texto` sends no keys, so it
  // leaves the box as it was.
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caixa, texto);
}
// Tab goes to whichever widget has the focus, so call this straight after `escreve`; leaving the
// code box is what makes the card look the code up.
inline void sai() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
}
// The model of that code on the card, looked up by its code.
inline void mostra(RecordWindow &r, const QString &codigo) {
  if (!r.FichaVisivel())
    r.Accao(QStringLiteral("FICHA"));
  escreve(r.Codigo(), codigo);
  sai();
  // A code that is found gives mode 3, while an unknown one gives 6 (see `regista`), so a missing
  // model stops here and not in a later step.
  ASSERT_EQ(r.Modo(), 3) << codigo.toStdString();
}
inline void clica(RecordWindow &r, const char *nome) {
  auto *b = r.findChild<QPushButton *>(QString::fromLatin1(nome));
  ASSERT_NE(b, nullptr) << nome;
  // Checked first because a click on a disabled button does nothing, and the failure would then
  // show up far from its cause.
  ASSERT_TRUE(b->isEnabled()) << nome;
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}
inline void barra(RecordWindow &r, const char *grupo, const char *chave) {
  const ButtonBarItem *item = r.Barra()->item(QString::fromLatin1(grupo), QString::fromLatin1(chave));
  ASSERT_NE(item, nullptr) << chave;
  // The bar's signal is emitted directly, so the item's position on screen plays no part.
  emit r.Barra()->itemClicked(QString::fromLatin1(grupo), *item);
  QApplication::processEvents();
}

class ModeloReciboFluxoTest : public ImpressaoTest {
protected:
  void SetUp() override {
    ImpressaoTest::SetUp();
    // An ASSERT or a skip in the base returns from the base's `SetUp` alone, so its outcome is
    // checked again before anything here relies on the connection.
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
      // A fixed date: the tests expect it back in ControloData after a save, so change both
      // together.
      c.dataTrabalho = QDate(2026, 3, 20);
      return c;
    };
    // The same rights as in the context above, given through a second service; keep the two in
    // agreement.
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
    // A test that stops at a failed ASSERT may leave its file answer installed, which the next
    // test would otherwise inherit.
    CV2004CommonDlg::definirDialogoFicheiro({});
    ServicosFicha::instala({});
    ImpressaoTest::TearDown();
  }

  // A property of the element in hand, set in its panel editor as a user does.
  static void poe(Frm2004EditPagina &w, const QString &chave, const QVariant &v) {
    // The editor's widget class decides how the value is entered; a key without an editor fails
    // here.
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
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(ed)) {
      d->setFocus();
      d->selectAll();
      // QString::number keeps six significant digits by default, so 12345.67 would be typed as
      // 12345.7.
      QTest::keyClicks(d, QString::number(v.toDouble()));
      QTest::keyClick(d, Qt::Key_Return);
    } else if (auto *c = qobject_cast<QComboBox *>(ed)) {
      // Text is looked up among the entries and any other value is taken as an index; a text not
      // in the list gives -1, which the next check stops.
      const int i = v.typeId() == QMetaType::QString ? c->findText(v.toString()) : v.toInt();
      ASSERT_GE(i, 0) << chave.toStdString() << " " << v.toString().toStdString();
      c->setFocus();
      c->setCurrentIndex(i);
      // setCurrentIndex does not emit `activated`, which Qt keeps for a user's choice, so it is
      // sent by hand.
      emit c->activated(i);
    } else if (auto *k = qobject_cast<QCheckBox *>(ed)) {
      // A click toggles, so it is made only when the state differs. It lands at the left edge, on
      // the box itself, because the middle of a wide check box can fall outside its clickable
      // area.
      if (k->isChecked() != v.toBool())
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(4, k->height() / 2));
    } else if (auto *b = ed->findChild<QToolButton *>()) {
      // An editor made of several widgets is worked by its button. `v` is not used here: the value
      // comes from whatever the button asks, such as `PedeImagem` for the picture.
      QTest::mouseClick(b, Qt::LeftButton);
    }
    // The element takes the panel at "Aplicar Prop. Campo (F10)".
    auto *aplicar = w.findChild<QPushButton *>(QStringLiteral("btProp"));
    ASSERT_NE(aplicar, nullptr);
    aplicar->click();
  }
  // Takes left, top, width and height but enters the size first. Each `poe` applies its own value,
  // so the element passes through mixed states, such as the new width with the old height.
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
    // Focus and key presses need a window that is really on screen.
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
      // All that is placed below ends within 2300: the last field at 1700 + 220 = 1920, the
      // barcode at 1000 + 900 = 1900, the line at 2250 + 15 = 2265 and the QR code at 0 + 2180.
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
    // Tops run 400, 660, 920, 1180, 1440, 1700: a step of 260 under a height of 220 leaves a gap
    // of 40.
    int topo = 400;
    for (const Campo &c : campos) {
      w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
      poe(*w, QStringLiteral("CampoNome"), QString::fromLatin1(c.nome));
      poe(*w, QStringLiteral("texto"), QString::fromLatin1(c.nome));
      // An empty string starts with its terminator, so the name and the two numbers get no format.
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
    // The answer holds its own copy of the path, since the window keeps the function; returning
    // true stands for a file chosen.
    w->PedeImagem = [png](QString &f, QWidget *) {
      f = png;
      return true;
    };
    poe(*w, QStringLiteral("ImageFile"), png);
    // 1500 by 750 keeps the 2:1 shape of the 40 by 20 picture.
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
    // Only the position is given; the size is the editor's own, checked below as a height of 2180.
    poe(*w, QStringLiteral("Esquerda"), 8000);
    poe(*w, QStringLiteral("Topo"), 0);

    const ModeloImpressao m = w->Modelo();
    // One label (0), six fields (1 to 6), picture (7), line (8), barcode (9) and QR code (10); the
    // indices checked next follow this order of creation.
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
    // The window adds the extension itself, so `ficheiro` must come without it.
    EXPECT_EQ(w->FicheiroModelo(), ficheiro + QStringLiteral(".CFS"));
    // Asked even right after the save: the window keeps no mark of unsaved changes.
    {
      ScriptedDialogs fecho;
      // Queued before the close, which asks at once; nothing left pending proves that the question
      // was put.
      fecho.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
      w->close();
      EXPECT_EQ(fecho.pending(), 0);
    }
  }

  // The register as the supervisor opens it, shown.
  RecordWindow *abreRegisto() {
    // The caller closes and deletes the window. A function that returns a value cannot use ASSERT,
    // hence the EXPECT followed by a null check.
    auto *r = qobject_cast<RecordWindow *>(RegistoJanelas::abre(QStringLiteral("frm2004EditRegisto"), nullptr));
    EXPECT_NE(r, nullptr);
    if (!r)
      return nullptr;
    r->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(r));
    return r;
  }
  // The file dialogs answered with this path.
  static void escolheFicheiro(const QString &caminho) {
    // Answers opening and saving alike, and stays in force until replaced or cleared.
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
  }
  QVariant coluna(const QString &codigo, const char *col) {
    // A column name cannot be bound as a parameter, so it goes into the text and must be a plain
    // name written in the code; the model's code is bound.
    return conn->scalar(QStringLiteral("SELECT %1 FROM Modelos WHERE CodModelo = ?").arg(QLatin1String(col)), {codigo});
  }

  // The register's card of `codigo`, with the model file imported and saved.
  void regista(const QString &codigo, const QString &ficheiro) {
    RecordWindow *r = abreRegisto();
    ASSERT_NE(r, nullptr);
    QStringList colunas;
    // Columns are read in the order displayed, starting after position 0; a position with no
    // column shows as "?" in the comparison.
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
    // Set before the click, because the dialog is answered while the click is being handled.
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
    // The straight apostrophe typed in d'Aveiro is stored as an acute accent.
    EXPECT_EQ(coluna(codigo, "ObsModelo").toString(), QString::fromUtf8("Para a oficina d´Aveiro"));
    CV2004CommonDlg::definirDialogoFicheiro({});
    r->close();
    delete r;
  }

  // One entry per page in both lists: the page's text, and its codes joined by "|", or an empty
  // string for a page without any.
  struct Impresso {
    QStringList paginas, codigos;
  };
  Impresso imprime(const QString &nome) {
    Impresso r;
    const QList<Esperado> todos = esperados();
    clsImpRec job(*conn, contexto);
    job.Pedido().Periodo = 3;
    // The first two expected slips bound the range; the test counts on exactly these two, with two
    // copies each, for its four pages.
    job.Pedido().RecInf = todos.at(0).numero;
    job.Pedido().RecSup = todos.at(1).numero;
    const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
    // The file is written through the document window, seen while it runs.
    QString janela;
    // Queued before the blocking call, so it runs once the writer lets events through, while its
    // window is still open. If it never ran, `janela` would stay empty and the title check would
    // fail.
    QTimer::singleShot(0, [&janela] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frm07WriteDoc") && w->isVisible())
          janela = w->windowTitle();
    });
    EXPECT_TRUE(job.GravaPdf(QString(), pdf)) << job.Mensagem().toStdString();
    EXPECT_EQ(janela, QStringLiteral("Criar: ") + pdf);
    r.paginas = paginas(pdf);
    QProcess p;
    const QString prefixo = pasta.filePath(nome);
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf, prefixo});
    // Also false when pdftoppm cannot be started, so the tool has to be installed where the tests
    // run.
    EXPECT_TRUE(p.waitForFinished(60000));
    // pdftoppm pads page numbers to equal width, so name order is page order and `codigos` lines
    // up with `paginas`: slip i, copy via, is at 2 * i + via in both.
    QStringList imagens = QDir(pasta.path()).entryList({nome + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QString &i : imagens)
      r.codigos << codigos(QImage(pasta.filePath(i))).join(QLatin1Char('|'));
    return r;
  }
};

} // namespace modelo_recibo
