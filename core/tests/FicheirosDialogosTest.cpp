#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"

#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CV2004CommonDlg;

namespace {

QString nul(const char *s) {
  QString t = QString::fromUtf8(s);
  t.replace(QLatin1Char('~'), QChar(0));
  return t;
}

// Answers the file dialogs as a user would: records the request and chooses
// the given path (or cancels when it is empty).
class FicheirosDialogosTest : public ::testing::Test {
protected:
  void SetUp() override {
    definirDialogoFicheiro([this](PedidoFicheiro &p) {
      pedido = p;
      ++vezes;
      if (escolha.isEmpty())
        return false;
      p.nomeFicheiro = escolha;
      p.tituloFicheiro = QFileInfo(escolha).fileName();
      p.indiceFiltro = indiceEscolhido;
      p.opcoes |= opcoesDevolvidas;
      return true;
    });
  }
  void TearDown() override {
    definirDialogoFicheiro(nullptr);
    Sessao::definir(nullptr);
  }
  PedidoFicheiro pedido;
  int vezes = 0;
  QString escolha;
  int indiceEscolhido = 1;
  int opcoesDevolvidas = 0;
};

TEST_F(FicheirosDialogosTest, OpenDialogGivesBackTheChosenPair) {
  escolha = "/dados/Empresa.mdb";
  QString nome = "/dados", titulo, filtro = "Ficheiro de Access(*.mdb)|*.mdb";
  bool soLeitura = false;
  int indice = 1, opcoes = OpcoesHabituais;
  ASSERT_TRUE(DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro, indice, "/inicio", "Abrir", "mdb",
                           nullptr, opcoes));
  EXPECT_EQ(pedido.filtro, nul("Ficheiro de Access(*.mdb)~*.mdb~~"));
  EXPECT_EQ(pedido.nomeFicheiro, "/dados");
  EXPECT_EQ(pedido.pastaInicial, "/inicio");
  EXPECT_FALSE(pedido.gravar);
  EXPECT_EQ(nome, "/dados/Empresa.mdb");
  EXPECT_EQ(titulo, "Empresa.mdb");
  EXPECT_EQ(filtro, nul("Ficheiro de Access(*.mdb)~*.mdb"));
  EXPECT_EQ(indice, 1);
  EXPECT_EQ(opcoes, OpcoesHabituais | FicheiroTemDeExistir);
  EXPECT_FALSE(soLeitura);

  // The user ticked the read-only box: the returned option bit says so.
  opcoesDevolvidas = SoLeitura;
  escolha = "/dados/b.mdb";
  filtro = "A (*.a)|*.a|B (*.b)|*.b";
  indiceEscolhido = 2;
  ASSERT_TRUE(DialogoAbrir(nome, titulo, true, false, soLeitura, false, filtro, indice, "", "", "", nullptr, opcoes));
  EXPECT_TRUE(soLeitura);
  EXPECT_EQ(filtro, nul("B (*.b)~*.b"));
  EXPECT_EQ(indice, 2);
}

TEST_F(FicheirosDialogosTest, OptionBitsOfTheRequest) {
  struct Abrir {
    bool existe, multipla, soLeitura, esconde;
    int opcoes, esperado;
  } abrir[] = {
      {false, false, false, false, 0, 0},
      {true, true, true, true, 0, 4096 + 512 + 1 + 4},
      {true, false, false, false, OpcoesHabituais, OpcoesHabituais + 4096},
      {false, false, false, false, 32 + 64 + 8, 8}, // hook and template bits are never passed on
  };
  for (const Abrir &c : abrir) {
    QString n, t, f = "X|*.x";
    bool ro = c.soLeitura;
    int i = 1, o = c.opcoes;
    DialogoAbrir(n, t, c.existe, c.multipla, ro, c.esconde, f, i, "", "", "", nullptr, o);
    EXPECT_EQ(pedido.opcoes, c.esperado) << c.opcoes;
  }
  struct Gravar {
    bool confirma;
    int opcoes, esperado;
  } gravar[] = {
      {false, 0, 4},
      {true, 0, 6},
      {true, OpcoesHabituais, OpcoesHabituais + 2},
      {false, 32 + 64 + 1, 5},
  };
  for (const Gravar &c : gravar) {
    QString n, t, f = "X|*.x";
    int i = 1, o = c.opcoes;
    DialogoGravar(n, t, c.confirma, f, i, "", "", "", nullptr, o);
    EXPECT_TRUE(pedido.gravar);
    EXPECT_EQ(pedido.opcoes, c.esperado) << c.opcoes;
  }
}

TEST_F(FicheirosDialogosTest, CancelEmptiesTheOutputs) {
  QString nome = "/dados/a.txt", titulo = "a.txt", filtro = "T|*.txt";
  bool ro = true;
  int indice = 1, opcoes = OpcoesHabituais;
  EXPECT_FALSE(DialogoAbrir(nome, titulo, true, false, ro, true, filtro, indice, "", "", "", nullptr, opcoes));
  EXPECT_TRUE(nome.isEmpty());
  EXPECT_TRUE(titulo.isEmpty());
  EXPECT_TRUE(filtro.isEmpty());
  EXPECT_EQ(opcoes, 0);
  EXPECT_EQ(indice, -1);

  nome = "/dados/a.txt", titulo = "a.txt", filtro = "T|*.txt", indice = 1, opcoes = OpcoesHabituais;
  EXPECT_FALSE(DialogoGravar(nome, titulo, true, filtro, indice, "", "", "", nullptr, opcoes));
  EXPECT_TRUE(nome.isEmpty());
  EXPECT_TRUE(titulo.isEmpty());
  EXPECT_TRUE(filtro.isEmpty());
  EXPECT_EQ(opcoes, 0);
  EXPECT_EQ(indice, 0);
}

TEST_F(FicheirosDialogosTest, ImportCfsStartsInTheProgramFolder) {
  Sessao s;
  s.PastaInstalacao = "/opt/quorvent";
  Sessao::definir(&s);
  escolha = "/Dados/Recibo.cfs";
  QString caminho = "  ";
  ASSERT_TRUE(CV2004RotinasBase::DialogoImportarCFS(caminho));
  EXPECT_EQ(caminho, "/Dados/Recibo");
  EXPECT_EQ(pedido.nomeFicheiro, "/opt/quorvent");
  EXPECT_EQ(pedido.titulo, "Importar Configuracao ");
  EXPECT_EQ(pedido.filtro, nul("Configuracao (*.CFS)~*.CFS~~"));
  EXPECT_EQ(pedido.extensaoDefeito, "*.CFS");
  EXPECT_EQ(pedido.indiceFiltro, 1);
  EXPECT_EQ(pedido.opcoes, OpcoesHabituais | FicheiroTemDeExistir);

  // A path given is where the dialog starts.
  caminho = "/Modelos/antigo";
  CV2004RotinasBase::DialogoImportarCFS(caminho);
  EXPECT_EQ(pedido.nomeFicheiro, "/Modelos/antigo");
}

TEST_F(FicheirosDialogosTest, DefinitionFileDialogsNeedTheExtension) {
  struct Case {
    int dialogo; // 0 import CFS, 1 export CFS, 2 export GRF
    QString escolha;
    bool resultado;
    QString caminho;
  } cases[] = {
      {1, "/x/Mapa.CFS", true, "/x/Mapa"},
      {1, "/x/Mapa.cfs", true, "/x/Mapa"},
      {1, "/x/Mapa", false, "/x/Mapa"},        // typed without the extension
      {1, "/x/Mapa.cfs.bak", true, "/x/Mapa"}, // cut at the first ".CFS", wherever it stands
      {0, "/x.cfs/Mapa.CFS", true, "/x"},      // even in a folder's name
      {0, "/x/Mapa.txt", false, "/x/Mapa.txt"},
      {2, "/x/Grafico.grf", true, "/x/Grafico"},
      {2, "/x/Grafico.GRF.bak", true, "/x/Grafico"}, // a chart pair is cut at the first ".GRF"
      {2, "/x.grf/Grafico.GRF", true, "/x"},         // even in a folder's name
      {2, "/x/Grafico.CFS", false, "/x/Grafico.CFS"},
      {2, "/x.grf/Grafico.GRF", true, "/x"}, // a chart's path is cut at its first ".GRF"
      {2, "/x/Grafico.GRF.bak", true, "/x/Grafico"},
      {2, "", false, ""}, // cancelled
  };
  for (const Case &c : cases) {
    escolha = c.escolha;
    QString caminho = "/inicio/a";
    const bool r = c.dialogo == 0   ? CV2004RotinasBase::DialogoImportarCFS(caminho)
                   : c.dialogo == 1 ? CV2004RotinasBase::DialogoExportarCFS(caminho)
                                    : CV2004RotinasBase::DialogoExportarGRF(caminho);
    EXPECT_EQ(r, c.resultado) << c.escolha.toStdString();
    EXPECT_EQ(caminho, c.caminho) << c.escolha.toStdString();
  }
  escolha = "/x/a.GRF";
  QString caminho;
  CV2004RotinasBase::DialogoExportarGRF(caminho);
  EXPECT_TRUE(pedido.gravar);
  EXPECT_EQ(pedido.titulo, "Exportar para GRF ");
  EXPECT_EQ(pedido.filtro, nul("Formato GRF (*.GRF)~ *.GRF~~"));
  EXPECT_EQ(pedido.opcoes, OpcoesHabituais | ConfirmaSubstituir);
  CV2004RotinasBase::DialogoExportarCFS(caminho);
  EXPECT_EQ(pedido.titulo, "Exportar para CFS ");
  EXPECT_EQ(pedido.filtro, nul("Formato CFS (*.cfs)~ *.CFS~~"));
  EXPECT_EQ(pedido.extensaoDefeito, "*.CFS");
}

TEST(FicheirosFiltroTest, ChosenPair) {
  const QString f = nul("A (*.a)~*.a~B (*.b)~*.b;*.c~~");
  EXPECT_EQ(FiltroEscolhido(f, 1), nul("A (*.a)~*.a"));
  EXPECT_EQ(FiltroEscolhido(f, 2), nul("B (*.b)~*.b;*.c"));
  EXPECT_TRUE(FiltroEscolhido(f, 3).isEmpty());
  EXPECT_TRUE(FiltroEscolhido(f, 0).isEmpty());
  EXPECT_TRUE(FiltroEscolhido(QString(), 1).isEmpty());
}

TEST(FicheirosFiltroTest, RequestBecomesQtDialog) {
  QTemporaryDir dir;
  PedidoFicheiro p;
  p.filtro = nul("Configuracao (*.CFS)~*.CFS~Todos~*.*;*.txt~~");
  p.indiceFiltro = 2;
  p.nomeFicheiro = dir.path();
  p.titulo = "Importar Configuracao ";
  p.extensaoDefeito = "*.CFS";
  p.opcoes = OpcoesHabituais | FicheiroTemDeExistir;
  QFileDialog d;
  PreparaDialogo(d, p);
  EXPECT_EQ(d.nameFilters(), (QStringList{"Configuracao (*.CFS *.cfs)", "Todos (*.* *.txt *.TXT)"}));
  EXPECT_EQ(d.selectedNameFilter(), "Todos (*.* *.txt *.TXT)");
  EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(d.defaultSuffix(), "CFS");
  EXPECT_EQ(d.windowTitle(), "Importar Configuracao ");
  EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());

  PedidoFicheiro g;
  g.gravar = true;
  g.filtro = nul("Formato GRF (*.GRF)~ *.GRF~~");
  g.opcoes = OpcoesHabituais;
  QFileDialog d2;
  PreparaDialogo(d2, g);
  EXPECT_EQ(d2.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_TRUE(d2.testOption(QFileDialog::DontConfirmOverwrite));
  g.opcoes |= ConfirmaSubstituir;
  PreparaDialogo(d2, g);
  EXPECT_FALSE(d2.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(d2.nameFilters(), QStringList{"Formato GRF (*.GRF *.grf)"});
}

TEST(FicheirosImagemTest, PictureFitsTheFrame) {
  struct Case {
    QRect moldura;
    QSize imagem;
    QRect esperado;
  } cases[] = {
      {QRect(0, 0, 1060, 1060), QSize(3000, 1500), QRect(60, 310, 1000, 500)},
      {QRect(300, 150, 1060, 1060), QSize(3000, 1500), QRect(360, 460, 1000, 500)},
      {QRect(0, 0, 2000, 1000), QSize(600, 300), QRect(730, 380, 600, 300)}, // never enlarged
      {QRect(0, 0, 1060, 2000), QSize(500, 3880), QRect(435, 60, 250, 1940)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CalculaAjusteImagem(c.moldura, c.imagem), c.esperado);

  QWidget w;
  QLabel moldura(&w), imagem(&w);
  moldura.setGeometry(10, 20, 70, 70); // 1050 x 1050 twips
  QPixmap pm(200, 100);
  pm.fill(Qt::red);
  imagem.setPixmap(pm);
  AjustaImagemLabel(&moldura, &imagem);
  // (1050 - 60) / 3000 = 0.33: 990 x 495 twips = 66 x 33 px.
  EXPECT_EQ(imagem.geometry(), QRect(14, 40, 66, 33));
  EXPECT_TRUE(imagem.hasScaledContents());
}

} // namespace
