// The screen designer reached from the rules' window, on both engines: its
// properties, size and screen picker, the code frame's columns, its control
// list and first tab's caption, its toolbar's keys, its delete and its screen
// files, and the drawing of an employee screen and of a free one.
#include "RegrasFluxo.h"
#include "custom/frm06EditTexto.h"
#include "forms/RecordWindow.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace mainteste;
using namespace mainteste::regras;

namespace mainteste::regras {

void RegrasFluxo::confirmaTeclasDoDesenhador(frm06EditForm &d) {
  for (const char *k : {"GRAVAR", "IMPORT", "EXPORT", "ELIMINAR", "TEXTBOX"})
    EXPECT_FALSE(d.Tecla(QString::fromLatin1(k))->isEnabled()) << k << " with nothing chosen";
  EXPECT_TRUE(d.ListaEcras()->isEnabled());
  // The detail list's settings open with the design.
  const auto detalhesAbertos = [&d] {
    return d.findChild<QLineEdit *>(QStringLiteral("RecTxt_9"))->isEnabled() &&
           d.findChild<QCheckBox *>(QStringLiteral("RecFlag_1"))->isEnabled();
  };
  EXPECT_FALSE(detalhesAbertos());
  d.EscolheTipo(2); // "Estabelecimentos"
  EXPECT_FALSE(d.ListaEcras()->isEnabled()) << "the type stays until the editing is cancelled";
  EXPECT_TRUE(detalhesAbertos());
  for (const char *k : {"ANULAR", "IMPORT", "EXPORT", "GOFRONT", "GOBACK", "ELIMINAR"})
    EXPECT_TRUE(d.Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  // "Gravar" waits for a change of the design read: a control added opens it.
  EXPECT_FALSE(d.Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "the screen as read";
  const struct {
    const char *tecla, *tipo;
    int largura, altura;
  } teclas[] = {{"CHECKBOX", "FLAG", 1200, 315}, {"LABEL", "LBL", 1500, 315},    {"TEXTBOX", "TXT", 2500, 315},
                {"LINHAS", "LIN", 3000, 1260},   {"VALOR", "NUM", 900, 315},     {"COMBOBOX", "LIST", 1500, 315},
                {"DATA", "DATA", 1200, 315},     {"COMBOCV", "COMBO", 4500, 315}};
  for (const auto &t : teclas) {
    d.Tecla(QString::fromLatin1(t.tecla))->trigger();
    EXPECT_TRUE(d.Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << t.tecla;
    const CampoEcra &c = d.Definicao().campos.last();
    EXPECT_EQ(c.Objecto, QString::fromLatin1(t.tipo)) << t.tecla;
    EXPECT_EQ(QRect(c.Esquerda, c.Topo, c.Largura, c.Altura), QRect(0, 0, t.largura, t.altura)) << t.tecla;
  }
}

void RegrasFluxo::eliminaCampoPerguntando(ScriptedDialogs &dialogos, frm06EditForm &d, int &n) {
  // The look-up, the last one added, reads the sections.
  d.MudaPropriedade(QStringLiteral("TABELA"), QStringLiteral("Seccao"));
  d.MudaPropriedade(QStringLiteral("COLUNA ID"), QStringLiteral("IdSeccao"));
  d.MudaPropriedade(QStringLiteral("COLUNA 1"), QStringLiteral("DescSeccao"));
  n = int(d.Definicao().campos.size());
  d.Tela()->LimpaSeleccao();
  dialogos.acknowledgeExactly(QStringLiteral("Nenhum campo está seleccionado."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  d.Tecla(QStringLiteral("ELIMINAR"))->trigger();
  d.Tela()->Selecciona({3});
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste campo?"));
  d.Tecla(QStringLiteral("ELIMINAR"))->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(d.Definicao().campos.size(), n) << "No keeps the control";
  ASSERT_EQ(dialogos.messages().last().kind, 5) << "asked with No first";
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste campo?"));
  d.Tecla(QStringLiteral("ELIMINAR"))->trigger();
  EXPECT_EQ(d.Definicao().campos.size(), n - 1);
  EXPECT_EQ(d.Definicao().campos.at(2).Objecto, QStringLiteral("LIN")) << "the text box went";
  // None is current afterwards: no row of the one deleted is left to edit.
  EXPECT_EQ(d.Tela()->Principal(), 0);
  EXPECT_TRUE(d.Painel()->Chaves().isEmpty());
  EXPECT_EQ(d.ListaCampos()->currentIndex(), -1);
  d.Tela()->Selecciona({3});
  EXPECT_EQ(d.Painel()->Valor(QStringLiteral("TIPO")).toString(), QStringLiteral("Texto/Linhas"));
}

void RegrasFluxo::exportaEImportaEcra(ScriptedDialogs &dialogos, frm06EditForm &d, QTemporaryDir &pasta, int n) {
  QStringList titulos;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    titulos << p.titulo;
    p.nomeFicheiro = pasta.filePath(QStringLiteral("estab"));
    return true;
  });
  d.Tecla(QStringLiteral("EXPORT"))->trigger();
  ASSERT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("estab.CFE"))));
  // In to a free screen of code 8: its code frame kept, its code unchanged.
  d.AnularEdicao();
  EXPECT_TRUE(d.ListaEcras()->isEnabled());
  d.EscolheTipo(5);
  d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(8);
  EXPECT_FALSE(d.PesquisaEcra());
  // Its code frame is the screen's own and is not deleted.
  d.Tela()->Selecciona({2});
  dialogos.acknowledge(QStringLiteral("fazem parte do ecrã"));
  d.Tecla(QStringLiteral("ELIMINAR"))->trigger();
  EXPECT_EQ(d.Definicao().campos.size(), 4);
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    titulos << p.titulo;
    EXPECT_FALSE(p.gravar);
    p.nomeFicheiro = pasta.filePath(QStringLiteral("estab.CFE"));
    return true;
  });
  d.Tecla(QStringLiteral("IMPORT"))->trigger();
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Exportar Ecrã para Ficheiro CFE "),
                                  QStringLiteral("Ler Ficheiro de Configuração de Ecrã")}));
  EXPECT_EQ(d.TipoEcran(), 1);
  EXPECT_EQ(d.NumEcran(), 10008);
  EXPECT_EQ(d.Definicao().campos.size(), n - 1) << "the file's controls";
}

void RegrasFluxo::importaEcrasLivresERecusaOutroTipo(ScriptedDialogs &dialogos, frm06EditForm &d,
                                                     QTemporaryDir &pasta) {
  // A free screen's file read into a host card's extra fields passes over its code frame.
  const QString livre = pasta.filePath(QStringLiteral("livre.CFE"));
  Cls06EFObjCampo comCodigo;
  comCodigo.campos = frm06EditForm::CamposCodigo();
  CampoEcra texto;
  texto.Objecto = QStringLiteral("TXT");
  texto.Largura = 1000;
  texto.Altura = 300;
  comCodigo.campos << texto;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Exporta(livre, 1, 10009, comCodigo, erro)) << erro.toStdString();
  d.AnularEdicao();
  EXPECT_EQ(d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->value(), 0) << "the code goes with the screen";
  d.EscolheTipo(3); // "Remunerações"
  ASSERT_TRUE(d.Importar(livre));
  // "Anular" opens, "Gravar" waits for a change of the design.
  EXPECT_TRUE(d.Tecla(QStringLiteral("ANULAR"))->isEnabled());
  EXPECT_FALSE(d.Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  EXPECT_EQ(d.NumEcran(), 3);
  ASSERT_EQ(d.Definicao().campos.size(), 1);
  EXPECT_EQ(d.Definicao().campos.at(0).Objecto, QStringLiteral("TXT"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran")).toInt(), 0) << "only a save writes";
  // A menu number the menu list lacks leaves no menu chosen, and a save keeps
  // it as it was: the pay codes' extra fields are row 3 of type 0.
  Cls06EFObjCampo menu9;
  menu9.Menu = 9;
  menu9.campos << texto;
  ASSERT_TRUE(ArquivoEcran::Exporta(livre, 0, 3, menu9, erro)) << erro.toStdString();
  ASSERT_TRUE(d.Importar(livre));
  EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("RecList"))->currentIndex(), -1);
  ASSERT_TRUE(d.GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT MenuEcran FROM Ecran WHERE NumEcran = 3 AND TipoEcran = 0")).toInt(),
            9);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Ecran")));

  // A number stored under another type is not opened.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (4, 1, 1, ?)"),
                            {comCodigo.Guarda()}))
      << ligacao->lastError().toStdString();
  d.AnularEdicao();
  dialogos.acknowledgeExactly(QStringLiteral("Tipo de Ecrã Inválido."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  d.EscolheTipo(4); // "C.Custo"
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(d.Definicao().campos.isEmpty());
  EXPECT_TRUE(d.Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "the refusal changes no key";
}

} // namespace mainteste::regras

namespace {

// The toolbar's keys in their order, none for the T-SQL: the T-SQL row is
// edited in the long-text editor from its own button.
TEST_P(RegrasFluxo, TheTSqlRowIsEditedFromItsOwnButton) {
  ScriptedDialogs dialogos;
  frm06EditForm d;
  d.show();
  d.EscolheTipo(1);
  ASSERT_GT(d.AdicionaControlo(QStringLiteral("TXT"), QRect(120, 120, 1500, 315)), 0);
  QStringList chaves;
  for (QAction *a : d.findChild<QToolBar *>(QStringLiteral("TBar"))->actions())
    if (!a->objectName().isEmpty())
      chaves << a->objectName();
  EXPECT_EQ(chaves.join(QLatin1Char(' ')), QStringLiteral("GRAVAR ANULAR IMPORT EXPORT EXECUTA GOFRONT GOBACK ELIMINAR "
                                                          "CHECKBOX LABEL TEXTBOX LINHAS VALOR COMBOBOX DATA COMBOCV "
                                                          "HELP SAIR"));
  auto *sql = d.Painel()->findChild<QToolButton *>(QStringLiteral("FIELDSQL_Escolhe"));
  ASSERT_NE(sql, nullptr);
  QString titulo;
  QTimer::singleShot(0, &d, [&titulo] {
    auto *e = qobject_cast<frm06EditTexto *>(QApplication::activeModalWidget());
    ASSERT_NE(e, nullptr);
    titulo = e->windowTitle();
    e->Editor()->setPlainText(QStringLiteral("SELECT 1"));
    e->Botao(0)->click();
  });
  sql->click();
  EXPECT_EQ(titulo, QStringLiteral(" T-SQL para obter valor"));
  EXPECT_EQ(d.Definicao().campos.last().FieldSQL, QStringLiteral("SELECT 1"));
  EXPECT_EQ(d.Painel()->Valor(QStringLiteral("FIELDSQL")).toString(), QStringLiteral("SELECT 1"));
}

// The arrows: Shift alone sizes and Ctrl alone moves the control in hand by
// 15 twips, with no lower bound; nothing else, and nothing on text boxes and lists.
TEST_P(RegrasFluxo, TheDesignersArrowsSizeWithShiftAndMoveWithCtrl) {
  ScriptedDialogs dialogos;
  frm06EditForm d;
  d.show();
  d.EscolheTipo(1);
  const struct {
    const char *tipo;
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
    QRect depois;
  } casos[] = {
      {"LBL", Qt::Key_Right, Qt::ShiftModifier, QRect(600, 0, 1515, 315)},
      {"LBL", Qt::Key_Up, Qt::ShiftModifier, QRect(600, 0, 1500, 300)},
      {"NUM", Qt::Key_Up, Qt::ControlModifier, QRect(600, -15, 1500, 315)},
      {"FLAG", Qt::Key_Left, Qt::ControlModifier, QRect(585, 0, 1500, 315)},
      {"LBL", Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, QRect(600, 0, 1500, 315)},
      {"LBL", Qt::Key_Right, Qt::NoModifier, QRect(600, 0, 1500, 315)},
      {"TXT", Qt::Key_Right, Qt::ShiftModifier, QRect(600, 0, 1500, 315)},
      {"LIST", Qt::Key_Down, Qt::ControlModifier, QRect(600, 0, 1500, 315)},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(int(c.tecla)) + " " + std::to_string(int(c.mod)));
    const int id = d.AdicionaControlo(QString::fromLatin1(c.tipo), QRect(600, 0, 1500, 315));
    ASSERT_GT(id, 0);
    d.Tela()->setFocus();
    QTest::keyClick(d.Tela(), c.tecla, c.mod);
    EXPECT_EQ(d.Tela()->Geometria(id), c.depois);
    const CampoEcra &k = d.Definicao().campos.at(id - 1);
    EXPECT_EQ(QRect(k.Esquerda, k.Topo, k.Largura, k.Altura), c.depois);
  }
}

// A control is dragged by its frame, 30 twips around it, to the place dropped
// on the page, off the grid; a press on the control itself only makes it current.
TEST_P(RegrasFluxo, TheDesignersControlIsDraggedByItsFrame) {
  ScriptedDialogs dialogos;
  frm06EditForm d;
  d.resize(1200, 800);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.EscolheTipo(1);
  const int outro = d.AdicionaControlo(QStringLiteral("TXT"), QRect(3000, 1500, 1500, 315));
  const int id = d.AdicionaControlo(QStringLiteral("LBL"), QRect(600, 405, 1500, 315));
  ASSERT_GT(outro, 0);
  TelaDesenho *t = d.Tela();
  const auto arrasta = [t](QPoint de, QPoint para) {
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(de));
    QTest::mouseMove(t->viewport(), t->ParaVista((de + para) / 2));
    QTest::mouseMove(t->viewport(), t->ParaVista(para));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(para));
  };
  // Grabbed on the control itself: nothing moves.
  arrasta(QPoint(900, 510), QPoint(1500, 900));
  EXPECT_EQ(t->Geometria(id), QRect(600, 405, 1500, 315));
  EXPECT_EQ(t->Principal(), id);
  // Grabbed on the frame above it (the frame at 570, 375) and dropped over the label itself: it follows the frame.
  arrasta(QPoint(615, 390), QPoint(1050, 510));
  EXPECT_EQ(t->Geometria(id), QRect(1035, 525, 1500, 315));
  const CampoEcra &k = d.Definicao().campos.at(id - 1);
  EXPECT_EQ(QPoint(k.Esquerda, k.Topo), QPoint(1035, 525));
  // Dropped on another control that is no label, or within where its frame stood: nothing moves.
  arrasta(QPoint(1050, 510), QPoint(3600, 1650));
  arrasta(QPoint(1050, 510), QPoint(1200, 510));
  EXPECT_EQ(t->Geometria(id), QRect(1035, 525, 1500, 315));
  // A control that is no label dropped over where it stood: nothing moves.
  const int numero = d.AdicionaControlo(QStringLiteral("NUM"), QRect(600, 2400, 900, 315));
  arrasta(QPoint(615, 2385), QPoint(900, 2505));
  EXPECT_EQ(t->Geometria(numero), QRect(600, 2400, 900, 315));
  // A press on another control makes it current.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(3600, 1650)));
  EXPECT_EQ(t->Principal(), outro);
  EXPECT_EQ(t->Geometria(outro), QRect(3000, 1500, 1500, 315));
}

// A control's colours are the eleven named system colours, offered in their
// list; one that is none of them (a new control's black) reads "N/Definida"
// with no entry chosen, a colour of no name is not taken, and the entry
// chosen by the keys is stored as its system colour.
TEST_P(RegrasFluxo, TheDesignersColoursAreTheNamedSystemColours) {
  frm06EditForm d;
  d.show();
  d.EscolheTipo(1);
  ASSERT_GT(d.AdicionaControlo(QStringLiteral("TXT"), QRect(120, 120, 1500, 315)), 0);
  auto *cor = d.Painel()->findChild<QComboBox *>(QStringLiteral("COR"));
  auto *fundo = d.Painel()->findChild<QComboBox *>(QStringLiteral("CORFUNDO"));
  ASSERT_TRUE(cor && fundo);
  QStringList nomes;
  for (int i = 0; i < cor->count(); ++i)
    nomes << cor->itemText(i);
  EXPECT_EQ(nomes.join(QLatin1Char(',')),
            QStringLiteral("Barra Activa,Texto Barra Activa,Face Botao,Texto Botao,Fundo,Texto,DeskTop,Barra "
                           "Inactiva,Texto Barra Inactiva,Barra Menu,Texto Menu"));
  EXPECT_EQ(cor->currentIndex(), -1);
  EXPECT_EQ(cor->placeholderText(), QStringLiteral("N/Definida"));
  cor->setFocus();
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(cor, Qt::Key_Down);
  fundo->setFocus();
  for (int i = 0; i < 5; ++i)
    QTest::keyClick(fundo, Qt::Key_Down);
  d.MudaPropriedade(QStringLiteral("COR"), QColor(255, 0, 0));
  d.MudaPropriedade(QStringLiteral("CORFUNDO"), 0x00FF00);
  const CampoEcra &k = d.Definicao().campos.last();
  EXPECT_EQ(k.Cor, 0x80000012u) << "Texto Botao, a colour of no name not taken";
  EXPECT_EQ(k.CorFundo, 0x80000005u) << "Fundo, a colour of no name not taken";
  EXPECT_EQ(d.Painel()->Valor(QStringLiteral("COR")).toLongLong(), 0x80000012);
}

// The designer's property rows follow the control's kind; font and
// alignment are kept in the definition; a size box left below its minimum is
// told and corrected; a free screen's search without a code picks one.
TEST_P(RegrasFluxo, TheDesignersPropertiesSizeAndScreenPicker) {
  ScriptedDialogs dialogos;
  frm06EditForm d;
  d.show();
  auto *gravar = d.findChild<QPushButton *>(QStringLiteral("btSave"));
  auto *procura = d.findChild<QPushButton *>(QStringLiteral("btPesquisa"));
  ASSERT_TRUE(gravar && procura);
  EXPECT_EQ(d.Estado(), -1);
  EXPECT_FALSE(gravar->isEnabled());
  EXPECT_FALSE(d.Tela()->isEnabled());
  d.EscolheTipo(1); // "Funcionarios": its extra fields, loaded at once, no rule number
  EXPECT_EQ(d.Estado(), 0);
  EXPECT_TRUE(gravar->isEnabled());
  EXPECT_FALSE(procura->isEnabled());
  ASSERT_NO_FATAL_FAILURE(clicaPasta(d, 1));
  EXPECT_FALSE(d.findChild<QSpinBox *>(QStringLiteral("RecNum_2"))->isVisible());
  d.EscolheTipo(5); // "Livre": its number is chosen first
  EXPECT_EQ(d.Estado(), 2);
  EXPECT_TRUE(procura->isEnabled());
  EXPECT_FALSE(gravar->isEnabled());
  EXPECT_FALSE(d.Tela()->isEnabled());
  struct Linhas {
    const char *tipo;
    int linhas;
  } casos[] = {{"LBL", 12},  {"ETQ", 12}, {"TXT", 15}, {"NUM", 15},  {"DATA", 13}, {"FLAG", 15},
               {"LIST", 14}, {"LIN", 14}, {"COD", 14}, {"DESC", 14}, {"COMBO", 18}};
  for (const Linhas &c : casos) {
    ASSERT_GT(d.AdicionaControlo(QString::fromLatin1(c.tipo), QRect(120, 120, 1500, 315)), 0);
    EXPECT_EQ(d.Painel()->Chaves().size(), c.linhas) << c.tipo;
    EXPECT_EQ(d.Painel()->Chaves().last(), QStringLiteral("FIELDSQL")) << c.tipo;
  }
  EXPECT_EQ(d.Painel()->Valor(QStringLiteral("TIPO")).toString(), QStringLiteral("Lista/Tabela"));
  d.MudaPropriedade(QStringLiteral("ALINHAMENTO"), 2);
  QFont letra(QStringLiteral("Sans"));
  letra.setPointSize(12);
  letra.setBold(true);
  d.MudaPropriedade(QStringLiteral("LETRA"), letra);
  const CampoEcra &k = d.Definicao().campos.last();
  EXPECT_EQ(k.Alignment, 2);
  EXPECT_TRUE(k.LetraBold);
  EXPECT_EQ(k.LetraSize, 12.0);

  // No code: the stored free screens are offered and the one picked is loaded.
  Cls06EFObjCampo sete;
  sete.Tabela = QStringLiteral("Seccao");
  sete.FormNome = QStringLiteral("Sete");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "TituloEcran, ObjEcran) VALUES (10007, 1, 1, 'Seccao', 'Sete', ?)"),
                            {sete.Guarda()}))
      << ligacao->lastError().toStdString();
  d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(0);
  bool mostrado = false;
  QTimer::singleShot(0, [&mostrado] {
    auto *p = qobject_cast<SelEcra *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr) << "the picker shows";
    mostrado = true;
    p->Selecionar();
  });
  EXPECT_TRUE(d.PesquisaEcra());
  EXPECT_TRUE(mostrado);
  EXPECT_EQ(d.Estado(), 1) << "open for editing";
  EXPECT_TRUE(gravar->isEnabled());
  EXPECT_TRUE(d.Tela()->isEnabled());
  EXPECT_FALSE(procura->isEnabled());
  ASSERT_NO_FATAL_FAILURE(clicaPasta(d, 1));
  EXPECT_TRUE(d.findChild<QSpinBox *>(QStringLiteral("RecNum_2"))->isVisible());

  // A width left below 8000 (for the first tab's caption, the window active) is told and set to 8000; btDim
  // applies a size as it stands.
  auto *largura = d.findChild<QSpinBox *>(QStringLiteral("RecNum_0"));
  auto *dim = d.findChild<QPushButton *>(QStringLiteral("btDim"));
  ASSERT_TRUE(largura && dim);
  EXPECT_FALSE(dim->isEnabled());
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  dialogos.acknowledge(QStringLiteral("Largura do ecrã tem de ser >= 8000."));
  escreveCaixa(largura, QStringLiteral("7000"));
  EXPECT_TRUE(dim->isEnabled());
  d.TextoPasta()->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(largura->value(), 8000);
  EXPECT_EQ(d.Tela()->Papel().width(), 8000);
  EXPECT_FALSE(dim->isEnabled());
  auto *altura = d.findChild<QSpinBox *>(QStringLiteral("RecNum_1"));
  altura->setValue(3000);
  dim->click();
  EXPECT_EQ(d.Tela()->Papel().height(), 3000) << "btDim checks no minimum";

  EXPECT_EQ(d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->value(), 7);
  EXPECT_EQ(d.Definicao().FormNome, QStringLiteral("Sete"));
  EXPECT_EQ(dialogos.pending(), 0);

  // A number no screen has starts a new one with the code frame: the two captions, the code and the description.
  d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(12);
  EXPECT_FALSE(d.PesquisaEcra());
  EXPECT_EQ(d.Estado(), 1);
  QStringList novos;
  for (const CampoEcra &c : d.Definicao().campos)
    novos << c.Objecto + QString::number(c.IndexObj) + QLatin1Char(':') + c.texto;
  EXPECT_EQ(novos, (QStringList{QStringLiteral("ETQ0:Código"), QStringLiteral("COD0:"),
                                QStringLiteral("ETQ1:Descrição"), QStringLiteral("DESC0:")}));

  // Cancelling drops the working copy: nothing chosen, nothing drawn, nothing written.
  QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton);
  EXPECT_EQ(d.Estado(), -1);
  EXPECT_EQ(d.ListaEcras()->currentIndex(), 0);
  EXPECT_TRUE(d.Definicao().campos.isEmpty());
  EXPECT_FALSE(gravar->isEnabled());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran WHERE NumEcran = 10012")).toInt(), 0);
}

TEST(EcrasDesenho, TheCodeFramesColumnsAreAFreeScreensOnly) {
  QVector<CampoEcra> lidas;
  for (const char *k : {"ETQ", "COD", "ETQ", "DESC", "ETQ", "COD", "TXT", "OLE", "DESC"}) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.IndexObj = 7;
    lidas << c;
  }
  const auto tipos = [](const QVector<CampoEcra> &campos) {
    QStringList r;
    for (const CampoEcra &c : campos)
      r << c.Objecto + (c.Objecto == QLatin1String("ETQ") ? QString::number(c.IndexObj) : QString());
    return r;
  };
  EXPECT_EQ(tipos(frm06EditForm::CamposDoTipo(lidas, true)),
            (QStringList{QStringLiteral("ETQ0"), QStringLiteral("COD"), QStringLiteral("ETQ1"), QStringLiteral("DESC"),
                         QStringLiteral("TXT")}));
  EXPECT_EQ(tipos(frm06EditForm::CamposDoTipo(lidas, false)), QStringList{QStringLiteral("TXT")});
}

// The designer's list of controls names each by its column, else by its
// kind and index; choosing an entry makes its control current, and a deleted
// control's entry goes with it. The first tab's caption is typed over the
// design, starts as the screen's type, and is saved with the screen.
TEST_P(RegrasFluxo, TheDesignersControlListAndFirstTabCaption) {
  ScriptedDialogs dialogos;
  frm06EditForm d;
  d.show();
  d.ListaEcras()->setCurrentIndex(1); // "Funcionarios", not stored yet
  d.Tecla(QStringLiteral("EXECUTA"))->trigger();
  QLineEdit *pasta = d.TextoPasta();
  EXPECT_EQ(pasta->text(), QStringLiteral("Funcionarios"));
  QComboBox *lista = d.ListaCampos();
  for (const char *tipo : {"TXT", "TXT", "FLAG"})
    ASSERT_GT(d.AdicionaControlo(QString::fromLatin1(tipo), QRect(120, 120 + 420 * lista->count(), 1500, 315)), 0);
  auto entradas = [lista] {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
      r << QStringLiteral("%1=%2").arg(lista->itemText(i)).arg(lista->itemData(i).toInt());
    return r;
  };
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("ECRTXT(01)=1"), QStringLiteral("ECRTXT(02)=2"),
                                     QStringLiteral("ECRFLAG(01)=3")}));
  EXPECT_EQ(lista->currentText(), QStringLiteral("ECRFLAG(01)")) << "the current control's entry";
  d.MudaPropriedade(QStringLiteral("CAMPO/COLUNA"), QStringLiteral("Carta"));
  EXPECT_EQ(lista->itemText(2), QStringLiteral("Carta"));
  // Chosen from the list by the keyboard: the first control becomes current, then is deleted.
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Home);
  QApplication::processEvents();
  EXPECT_EQ(d.Tela()->Principal(), 1);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste campo?"));
  d.EliminaControlo();
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("ECRTXT(02)=1"), QStringLiteral("Carta=2")}));
  // The caption typed: the box grows with it, and it is saved as the first tab's.
  const int antes = pasta->width();
  pasta->selectAll();
  QTest::keyClicks(pasta, QStringLiteral("Dados Pessoais"));
  EXPECT_GT(pasta->width(), antes);
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Home);
  ASSERT_EQ(d.Tela()->Principal(), 1);
  d.MudaPropriedade(QStringLiteral("CAMPO/COLUNA"), QStringLiteral("Apelido"));
  ASSERT_TRUE(d.GravarEcran());
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 1, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(lida.TabCaption(0), QStringLiteral("Dados Pessoais"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM Ecran WHERE NumEcran = 1")).toString(),
            QStringLiteral("RUI"))
      << "the row stamped with the user saving it";
  d.AnularEdicao();
  EXPECT_TRUE(pasta->text().isEmpty());
  EXPECT_EQ(lista->count(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The designer's toolbar by its keys: each kind's key adds its control at the
// top left in the kind's own size; ELIMINAR with nothing chosen says so and
// asks before it deletes; a number stored under another type is refused; a
// screen file goes out and comes in through the file dialogs, into the screen
// being designed (its type and code kept, the code frame a free screen's only).
TEST_P(RegrasFluxo, TheDesignersToolbarKeysDeleteAndScreenFiles) {
  ScriptedDialogs dialogos;
  frm06EditForm d;
  d.show();
  confirmaTeclasDoDesenhador(d);
  int n = 0;
  ASSERT_NO_FATAL_FAILURE(eliminaCampoPerguntando(dialogos, d, n));

  // Out through the save dialog: a name without extension gets ".CFE".
  QTemporaryDir pasta;
  ASSERT_NO_FATAL_FAILURE(exportaEImportaEcra(dialogos, d, pasta, n));
  ASSERT_NO_FATAL_FAILURE(importaEcrasLivresERecusaOutroTipo(dialogos, d, pasta));
}

// Read into the design, a screen's controls are numbered again: the tab
// order from 1 without gaps by the stored positions (equal ones in the
// screen's order), each kind's index from 1 in reading order, the code
// frame's boxes keeping theirs; a column of a kind the designer has no
// control for is passed over; saved at once, the screen keeps those numbers.
TEST_P(RegrasFluxo, AScreenReadIntoTheDesignIsNumberedAgain) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo def;
  def.Tabela = QStringLiteral("Seccao");
  def.ChaveID = QStringLiteral("IdSeccao");
  def.campos = frm06EditForm::CamposCodigo();
  def.campos[1].Coluna = QStringLiteral("CodSeccao");
  def.campos[3].Coluna = QStringLiteral("DescSeccao");
  // Boxes of the code frame stored under other indexes load as index 0.
  def.campos[1].IndexObj = 7;
  def.campos[3].IndexObj = 3;
  const struct {
    const char *tipo, *coluna;
    int indice, ordem;
  } extra[] = {
      {"TXT", "CTB1Seccao", 7, 9}, {"OLE", "CTB3Seccao", 1, 1}, {"LBL", "", 4, 2}, {"TXT", "CTB2Seccao", 3, 2}};
  for (const auto &e : extra) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(e.tipo);
    c.Coluna = QString::fromLatin1(e.coluna);
    c.IndexObj = e.indice;
    c.TabIndex = e.ordem;
    c.Largura = 1000;
    c.Altura = 300;
    def.campos << c;
  }
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (10005, 1, 1, 'Seccao', ?)"),
                            {def.Guarda()}))
      << ligacao->lastError().toStdString();
  frm06EditForm d;
  d.show();
  d.EscolheTipo(5);
  d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(5);
  ASSERT_TRUE(d.PesquisaEcra());
  const auto numeros = [](const Cls06EFObjCampo &e) {
    std::vector<std::pair<int, int>> r;
    for (const CampoEcra &c : e.campos)
      r.emplace_back(c.TabIndex, c.IndexObj);
    return r;
  };
  const std::vector<std::pair<int, int>> esperados{{1, 0}, {2, 0}, {3, 1}, {6, 0}, {7, 1}, {4, 1}, {5, 2}};
  EXPECT_EQ(numeros(d.Definicao()), esperados);
  ASSERT_TRUE(d.GravarEcran());
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 10005, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(numeros(lida), esperados);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The year's database out of reach, at the first opening or at one after a
// closing: the main window's "FALHA AO TENTAR CARREGAR NOVO ECRÃ" with the
// reason, and no designer shown.
TEST_P(RegrasFluxo, TheDesignerDoesNotOpenWithoutTheYearsDatabase) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  QAction *entrada = m.item(QStringLiteral("mnuCFGGeral"), 8);
  ASSERT_NE(entrada, nullptr);
  // The entry used while the year's database is out of reach: told with the reason, nothing shown.
  const auto semBase = [&] {
    const QString ano = sessao.LigacaoAno;
    sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
    const int erros = int(dialogos.errors().size());
    dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
    entrada->trigger();
    QApplication::processEvents();
    sessao.LigacaoAno = ano;
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), erros + 1);
    EXPECT_FALSE(dialogos.errors().constLast().errorDescription.isEmpty()) << "the reason told";
    auto *d = m.findChild<frm06EditForm *>();
    EXPECT_TRUE(!d || !d->isVisible());
    EXPECT_TRUE(m.ToolbarVisible());
  };
  ASSERT_NO_FATAL_FAILURE(semBase());
  EXPECT_EQ(m.findChild<frm06EditForm *>(), nullptr) << "the first opening";

  // Opened, closed, and used again with the database out of reach: the same.
  entrada->trigger();
  QApplication::processEvents();
  auto *d = m.findChild<frm06EditForm *>();
  ASSERT_TRUE(d && d->isVisible());
  d->Tecla(QStringLiteral("SAIR"))->trigger();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(semBase());
  EXPECT_FALSE(d->parentWidget()->isVisible()) << "its frame stays closed";

  // Reached again: it opens with its connection and reads a stored screen.
  Cls06EFObjCampo guardado;
  guardado.campos = frm06EditForm::CamposCodigo();
  guardado.FormNome = QStringLiteral("Frota");
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TituloEcran, ObjEcran) "
                                   "VALUES (10007, 1, 1, 'Frota', ?)"),
                    {guardado.Guarda()}))
      << ligacao->lastError().toStdString();
  entrada->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(d->isVisible());
  EXPECT_FALSE(m.ToolbarVisible());
  d->ListaEcras()->setCurrentIndex(5);
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(7);
  d->findChild<QPushButton *>(QStringLiteral("btPesquisa"))->click();
  EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"))->text(), QStringLiteral("Frota"));
  EXPECT_EQ(dialogos.pending(), 0);
  d->close();
  QApplication::processEvents();
}

// A type picked in the list waits for EXECUTA, which applies it and locks the list.
void escolheComExecuta(frm06EditForm &d, int posicao, int estado) {
  const int antes = d.Estado();
  d.ListaEcras()->setCurrentIndex(posicao);
  EXPECT_EQ(d.Estado(), antes) << "picked, not applied";
  d.Tecla(QStringLiteral("EXECUTA"))->trigger();
  ASSERT_EQ(d.Estado(), estado);
  EXPECT_FALSE(d.ListaEcras()->isEnabled());
}

// A free screen's negative code is told and searched for no further.
void codigoNegativoEPasta(frm06EditForm &d, ScriptedDialogs &dialogos) {
  auto *codigo = d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"));
  codigo->setValue(-4);
  ASSERT_EQ(codigo->value(), -4);
  dialogos.acknowledge(QStringLiteral("Nº do ecrã tem de ser superior ou igual a zero..."));
  d.findChild<QPushButton *>(QStringLiteral("btPesquisa"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(d.Estado(), 2);
  codigo->setValue(0);
}

// A header text box reached by a click selects its whole text.
void textoTodoAoEntrar(frm06EditForm &d) {
  auto *titulo = d.findChild<QLineEdit *>(QStringLiteral("RecTxt_5"));
  d.findChild<QLineEdit *>(QStringLiteral("RecTxt_0"))->setFocus(Qt::TabFocusReason);
  titulo->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(titulo->selectedText(), QStringLiteral("Secções"));
}

// The design's tabs: the detail list's hidden while nothing is chosen; a
// tab clicked shows its page and hides the other.
void pastasDoDesenho(frm06EditForm &d, const std::function<void(int)> &clicaPasta) {
  QTabWidget *pastas = d.Pastas();
  QWidget *paginaLista = d.findChild<QLineEdit *>(QStringLiteral("RecTxt_9"))->parentWidget();
  EXPECT_FALSE(pastas->tabBar()->isTabVisible(1)) << "nothing chosen";
  EXPECT_TRUE(d.Tela()->isVisible());
  escolheComExecuta(d, 1, 0); // "Funcionarios"
  ASSERT_TRUE(pastas->tabBar()->isTabVisible(1));
  ASSERT_NO_FATAL_FAILURE(clicaPasta(1));
  EXPECT_TRUE(paginaLista->isVisible());
  EXPECT_TRUE(d.findChild<QLineEdit *>(QStringLiteral("RecTxt_7"))->isVisible());
  EXPECT_TRUE(d.findChild<QCheckBox *>(QStringLiteral("RecFlag_1"))->isVisible());
  EXPECT_FALSE(d.Tela()->isVisible());
  ASSERT_NO_FATAL_FAILURE(clicaPasta(0));
  EXPECT_TRUE(d.Tela()->isVisible());
  EXPECT_FALSE(paginaLista->isVisible());
}

// A stored screen smaller than the least size: each size box, tabbed
// through untouched, is told, corrected and applied.
void tamanhoMinimoAoSair(frm06EditForm &d, ScriptedDialogs &dialogos, DbConnection &ligacao) {
  Cls06EFObjCampo pequeno;
  pequeno.Tabela = QStringLiteral("Seccao");
  pequeno.FormLargura = 7000;
  pequeno.FormAltura = 3500;
  ASSERT_TRUE(ligacao.exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                          "ObjEcran) VALUES (10004, 1, 1, 'Seccao', ?)"),
                           {pequeno.Guarda()}))
      << ligacao.lastError().toStdString();
  d.findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(4);
  EXPECT_TRUE(d.PesquisaEcra());
  ASSERT_EQ(d.Estado(), 1);
  const struct {
    const char *caixa, *aviso;
    int lido, minimo;
  } caixas[] = {{"RecNum_0", "Largura do ecrã tem de ser >= 8000.", 7000, 8000},
                {"RecNum_1", "Altura do ecrã tem de ser >= 4000.", 3500, 4000}};
  for (const auto &c : caixas) {
    auto *caixa = d.findChild<QSpinBox *>(QString::fromLatin1(c.caixa));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->value(), c.lido) << c.caixa;
    caixa->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    dialogos.acknowledge(QString::fromUtf8(c.aviso));
    QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << c.caixa;
    EXPECT_EQ(caixa->value(), c.minimo) << c.caixa;
  }
  EXPECT_EQ(d.Tela()->Papel(), QSize(8000, 4000)) << "applied";
  // At the least size, left again: nothing told.
  const int avisos = int(dialogos.messages().size());
  for (const auto &c : caixas) {
    auto *caixa = d.findChild<QSpinBox *>(QString::fromLatin1(c.caixa));
    caixa->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
  }
  EXPECT_EQ(int(dialogos.messages().size()), avisos);
}

// The generic window over no table: the record window's closing closes the
// screen, each deleted in its turn.
void fechaEcraVazio(frmMain &m) {
  auto *vazio = m.findChild<frm06BaseCfg *>();
  ASSERT_NE(vazio, nullptr);
  ASSERT_NE(vazio->Janela(), nullptr);
  EXPECT_EQ(vazio->windowTitle(), QStringLiteral("Ecrã Personalizado"));
  EXPECT_NE(vazio->Janela()->Ligacao(), nullptr);
  vazio->Janela()->close();
  for (int i = 0; i < 2; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(m.findChild<frm06BaseCfg *>(), nullptr);
}

TEST_P(RegrasFluxo, TheDesignerDrawsEmployeeScreenOneAndTriesAFreeScreen) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  QAction *entrada = m.item(QStringLiteral("mnuCFGGeral"), 8);
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(entrada->text(), QStringLiteral("Ecrãs de &Trabalho"));
  entrada->trigger();
  QApplication::processEvents();
  auto *d = m.findChild<frm06EditForm *>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Editor de Ecrãs de Dados"));
  EXPECT_FALSE(m.ToolbarVisible()) << "the main toolbar is hidden while the designer is open";
  ASSERT_NO_FATAL_FAILURE(pastasDoDesenho(*d, [&](int i) { clicaPasta(*d, i); }));
  EXPECT_EQ(d->NumEcran(), 1);
  struct Controlo {
    const char *tipo, *coluna;
  };
  const Controlo controlos[] = {
      {"TXT", "Apelido"}, {"NUM", "Calcado"}, {"DATA", "Exame"}, {"FLAG", "Carta"}, {"COMBO", "Seccao"}};
  for (const Controlo &c : controlos) {
    const int id =
        d->AdicionaControlo(QString::fromLatin1(c.tipo), QRect(1500, 120 + 420 * int(&c - controlos), 2500, 315));
    ASSERT_GT(id, 0);
    // The column typed in the property panel, as the supervisor types it.
    auto *editor = qobject_cast<QLineEdit *>(d->Painel()->Editor(QStringLiteral("CAMPO/COLUNA")));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, QString::fromLatin1(c.coluna));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  d->MudaPropriedade(QStringLiteral("TABELA"), QStringLiteral("Seccao"));
  d->MudaPropriedade(QStringLiteral("COLUNA ID"), QStringLiteral("IdSeccao"));
  d->MudaPropriedade(QStringLiteral("COLUNA 1"), QStringLiteral("DescSeccao"));
  // A control dragged outside the screen is saved where it was left.
  d->MudaPropriedade(QStringLiteral("ESQUERDA"), 9000);
  ASSERT_TRUE(d->GravarEcran());
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 1, lida, tipo, erro)) << erro.toStdString();
  ASSERT_EQ(lida.campos.size(), 5);
  EXPECT_EQ(lida.campos[4].Esquerda, 9000);
  d->MudaPropriedade(QStringLiteral("ESQUERDA"), 1500);
  ASSERT_TRUE(d->GravarEcran());
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 1, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(tipo, 0);
  ASSERT_EQ(lida.campos.size(), 5);
  EXPECT_EQ(lida.campos[0].Coluna, QStringLiteral("Apelido"));
  EXPECT_EQ(lida.campos[4].SQLTable, QStringLiteral("Seccao"));
  dialogos.acknowledge(QStringLiteral("Este tipo de ecrã não pode ser testado neste local"));
  d->TestarEcra();

  // A free screen of the sections, saved and tried.
  ASSERT_NO_FATAL_FAILURE(escolheComExecuta(*d, 5, 2)); // "Livre"
  EXPECT_TRUE(d->Pastas()->tabBar()->isTabVisible(1)) << "Livre";
  ASSERT_NO_FATAL_FAILURE(codigoNegativoEPasta(*d, dialogos));
  // Tried before any code: the generic window on number 10000, which has no screen, opens over no table,
  // whose list cannot be read.
  dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
  dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  d->TestarEcra();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().value(dialogos.errors().size() - 2).errorDescription,
            QStringLiteral("O ecrã 10000 não existe."));
  ASSERT_NO_FATAL_FAILURE(fechaEcraVazio(m));
  ASSERT_NO_FATAL_FAILURE(tamanhoMinimoAoSair(*d, dialogos, *ligacao));
  d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(3);
  // Looked up by its code: a new screen, open for editing with its code frame.
  EXPECT_FALSE(d->PesquisaEcra());
  ASSERT_EQ(d->Estado(), 1);
  d->findChild<QLineEdit *>(QStringLiteral("RecTxt_0"))->setText(QStringLiteral("Seccao"));
  d->findChild<QLineEdit *>(QStringLiteral("RecTxt_1"))->setText(QStringLiteral("IdSeccao"));
  d->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"))->setText(QStringLiteral("Secções"));
  ASSERT_NO_FATAL_FAILURE(textoTodoAoEntrar(*d));
  ASSERT_EQ(d->Definicao().campos.size(), 4);
  d->Tela()->Selecciona({2}); // the code box
  d->MudaPropriedade(QStringLiteral("CAMPO/COLUNA"), QStringLiteral("CodSeccao"));
  d->Tela()->Selecciona({4}); // the description box
  d->MudaPropriedade(QStringLiteral("CAMPO/COLUNA"), QStringLiteral("DescSeccao"));
  ASSERT_TRUE(d->GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TipoEcran FROM Ecran WHERE NumEcran = 10003")).toInt(), 1);
  d->TestarEcra();
  QApplication::processEvents();
  auto *teste = m.findChild<frm06BaseCfg *>();
  ASSERT_NE(teste, nullptr);
  ASSERT_NE(teste->Janela(), nullptr);
  EXPECT_EQ(teste->Janela()->windowTitle(), QStringLiteral("Secções"));
  // A window of its own in the main window's area, as the menus open it, not drawn inside the designer.
  auto *molduraTeste = qobject_cast<QMdiSubWindow *>(teste->parentWidget());
  ASSERT_NE(molduraTeste, nullptr);
  EXPECT_NE(molduraTeste, d->parentWidget());
  EXPECT_EQ(molduraTeste->mdiArea(), qobject_cast<QMdiSubWindow *>(d->parentWidget())->mdiArea());
  // Out to a screen file and back.
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("seccoes.CFE"));
  ASSERT_TRUE(d->Exportar(ficheiro));
  exec("DELETE FROM Ecran");
  ASSERT_TRUE(d->Importar(ficheiro));
  ASSERT_TRUE(d->GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran WHERE NumEcran = 10003")).toInt(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  // The toolbar comes back when the last of the windows closes.
  d->close();
  QApplication::processEvents();
  EXPECT_FALSE(m.ToolbarVisible()) << "the tried screen is still open";
  EXPECT_TRUE(teste->isVisible()) << "it outlives the designer";
  teste->Janela()->close();
  QApplication::processEvents();
  EXPECT_TRUE(m.ToolbarVisible());
}

// Opened from the menu, the designer keeps one control current: the first
// one read, the last one of a new code frame; a press on the empty page or a
// Ctrl+press leaves one current; restacking marks nothing changed; the yes/no
// rows are the list "Não", "Sim". Extra fields are drawn at their host's size,
// a free screen at its own, and "Gravar" is open on a free screen as read.
// The header boxes take no more than the row's columns.
TEST_P(RegrasFluxo, TheDesignersCurrentControlSaveKeyAndSurfaceSize) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1200, 800);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.item(QStringLiteral("mnuCFGGeral"), 8)->trigger();
  QApplication::processEvents();
  auto *d = m.findChild<frm06EditForm *>();
  ASSERT_NE(d, nullptr);
  Cls06EFObjCampo def;
  def.FormLargura = 20000;
  def.FormAltura = 9000;
  for (const char *k : {"TXT", "FLAG"}) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.Esquerda = 600;
    c.Topo = 300 + 900 * int(def.campos.size());
    c.Largura = 1500;
    c.Altura = 315;
    c.Editavel = true;
    c.TabStop = true;
    def.campos << c;
  }
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (2, 0, 1, ?)"),
                            {def.Guarda()}))
      << ligacao->lastError().toStdString();
  ASSERT_NO_FATAL_FAILURE(escolheComExecuta(*d, 2, 0)); // "Estabelecimentos"
  TelaDesenho *t = d->Tela();
  EXPECT_EQ(t->Papel(), QSize(7455, 3255)) << "the host's size, not the definition's";
  EXPECT_EQ(t->Seleccionados(), QList<int>{1}) << "the first control read";
  EXPECT_FALSE(d->Painel()->Chaves().isEmpty());
  EXPECT_FALSE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "as read";
  // A press and a drag on the empty page leave the current control current.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(6000, 3000)));
  EXPECT_EQ(t->Seleccionados(), QList<int>{1});
  QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(6000, 100)));
  QTest::mouseMove(t->viewport(), t->ParaVista(QPoint(3000, 1500)));
  QTest::mouseMove(t->viewport(), t->ParaVista(QPoint(100, 2500)));
  QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(100, 2500)));
  EXPECT_EQ(t->Seleccionados(), QList<int>{1});
  EXPECT_FALSE(d->Painel()->Chaves().isEmpty());
  // Ctrl+press: that control alone is current, one press after the other.
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, t->ParaVista(QPoint(900, 1350)));
  EXPECT_EQ(t->Seleccionados(), QList<int>{2});
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, t->ParaVista(QPoint(900, 450)));
  EXPECT_EQ(t->Seleccionados(), QList<int>{1});
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, t->ParaVista(QPoint(900, 1350)));
  EXPECT_EQ(t->Seleccionados(), QList<int>{2});
  for (const char *k : {"GOFRONT", "GOBACK"}) {
    d->Tecla(QString::fromLatin1(k))->trigger();
    EXPECT_FALSE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << k;
  }
  // The yes/no rows: "Sim" for yes; "Não" chosen is taken and marks the screen changed.
  for (const char *k : {"PODE EDITAR", "TABSTOP"}) {
    auto *sn = qobject_cast<QComboBox *>(d->Painel()->Editor(QString::fromLatin1(k)));
    ASSERT_NE(sn, nullptr) << k;
    ASSERT_EQ(sn->count(), 2) << k;
    EXPECT_EQ(sn->itemText(0), QStringLiteral("Não"));
    EXPECT_EQ(sn->itemText(1), QStringLiteral("Sim"));
    EXPECT_EQ(sn->currentText(), QStringLiteral("Sim")) << k;
  }
  auto *editavel = qobject_cast<QComboBox *>(d->Painel()->Editor(QStringLiteral("PODE EDITAR")));
  editavel->setFocus();
  QTest::keyClick(editavel, Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_FALSE(d->Definicao().campos.at(1).Editavel);
  EXPECT_TRUE(d->Definicao().campos.at(1).TabStop);
  EXPECT_TRUE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled());

  // A free screen as read: drawn at its own size, the first control current, "Gravar" open.
  d->AnularEdicao();
  def.FormLargura = 12000;
  def.FormAltura = 5000;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (10007, 1, 1, ?)"),
                            {def.Guarda()}))
      << ligacao->lastError().toStdString();
  ASSERT_NO_FATAL_FAILURE(escolheComExecuta(*d, 5, 2)); // "Livre"
  d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(7);
  ASSERT_TRUE(d->PesquisaEcra());
  ASSERT_EQ(d->Estado(), 1);
  EXPECT_EQ(t->Papel(), QSize(12000, 5000));
  EXPECT_EQ(t->Seleccionados(), QList<int>{1});
  EXPECT_TRUE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  EXPECT_TRUE(d->findChild<QPushButton *>(QStringLiteral("btSave"))->isEnabled());
  // The table and the version typed beyond their columns stop at them, in the row and the definition alike.
  auto *tabela = d->findChild<QLineEdit *>(QStringLiteral("RecTxt_0"));
  auto *versao = d->findChild<QLineEdit *>(QStringLiteral("RecTxt_6"));
  tabela->setFocus();
  QTest::keyClicks(tabela, QString(60, QLatin1Char('T')));
  versao->setFocus();
  QTest::keyClicks(versao, QString(40, QLatin1Char('V')));
  EXPECT_EQ(tabela->text(), QString(50, QLatin1Char('T')));
  EXPECT_EQ(versao->text(), QString(30, QLatin1Char('V')));
  ASSERT_TRUE(d->GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TabelaEcran FROM Ecran WHERE NumEcran = 10007")).toString(),
            QString(50, QLatin1Char('T')));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT VersaoEcran FROM Ecran WHERE NumEcran = 10007")).toString(),
            QString(30, QLatin1Char('V')));
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 10007, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(lida.Tabela, QString(50, QLatin1Char('T')));
  EXPECT_EQ(lida.FormVersao, QString(30, QLatin1Char('V')));

  // A new free screen: its code frame placed box by box, the description box last and current.
  d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(12);
  EXPECT_FALSE(d->PesquisaEcra());
  ASSERT_EQ(d->Definicao().campos.size(), 4);
  EXPECT_EQ(t->Seleccionados(), QList<int>{4});
  EXPECT_EQ(d->Painel()->Valor(QStringLiteral("TIPO")).toString(), QStringLiteral("Descrição"));
  EXPECT_EQ(dialogos.pending(), 0);
  d->close();
  QApplication::processEvents();
}

} // namespace
