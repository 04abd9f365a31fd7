// What each control of a user screen takes from its entry, on both engines:
// "Pode Editar", the tab stop, the length, the font, the colours and the
// alignment, a number's format; how empty dates and table lists are shown and
// saved; the record labels' stamps as stored; and a screen whose definition
// gives no table, or one the year lacks, opened over it as it names it.
#include "EcrasUtilizadorFluxo.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>

using namespace mainteste;

namespace {

// Each control takes what its entry gives it: a control the designer left
// not editable ("Pode Editar" no) stays off in every mode and its column is
// saved as it was read; Tab passes over one without a tab stop; a text takes
// no more than its length, a number its format's decimals and grouping and
// no more digits; fonts, colours and alignment as designed; an unbound
// control is on the card, never read nor written.
TEST_P(EcrasUtilizadorFluxo, EachControlTakesItsEntrysEditingTabStopLengthFontColoursAndAlignment) {
  ScriptedDialogs dialogos;
  const bool sqlite = ligacao->dialect().isSQLite();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE Viaturas (%1, Matricula VARCHAR(8), Modelo VARCHAR(40), "
                                           "Notas VARCHAR(40), Cor VARCHAR(20), Kms NUMERIC(19,4), Registo "
                                           "VARCHAR(10), ControloUser VARCHAR(10), ControloData VARCHAR(10))")
                                .arg(sqlite ? QStringLiteral("IdViatura INTEGER PRIMARY KEY AUTOINCREMENT")
                                            : QStringLiteral("IdViatura SERIAL PRIMARY KEY"))))
      << ligacao->lastError().toStdString();
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Viaturas (Matricula, Modelo, Notas) VALUES ('AA-00-01', 'Carrinha', 'Revista')")));
  Cls06EFObjCampo d = seccoes();
  d.Tabela = QStringLiteral("Viaturas");
  d.ChaveID = QStringLiteral("IdViatura");
  d.campos[1].Coluna = QStringLiteral("Matricula");
  d.campos[3].Coluna = QStringLiteral("Modelo");
  d.campos.removeLast();
  const auto campo = [&d](const char *k, const char *coluna, int esquerda) -> CampoEcra & {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.Coluna = QString::fromLatin1(coluna);
    c.Topo = 600;
    c.Esquerda = esquerda;
    c.Largura = 1500;
    c.Altura = 300;
    d.campos << c;
    return d.campos.last();
  };
  campo("TXT", "Notas", 100).Editavel = false;
  CampoEcra &cor = campo("TXT", "Cor", 1700);
  cor.TabStop = false;
  cor.MaxLength = 6;
  cor.LetraBold = cor.LetraItalic = true;
  cor.Cor = 0x0000FF;      // red
  cor.CorFundo = 0x00C800; // green
  cor.Alignment = 1;
  CampoEcra &kms = campo("NUM", "Kms", 3300);
  kms.Formato = QStringLiteral("#,##0.00");
  kms.MaxLength = 5;
  campo("TXT", "", 4900).Editavel = true; // unbound
  campo("TXT", "", 6500).Editavel = false;
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("AA-00-01")));
  auto *notas = controlo<QLineEdit>("uEcrTxt_1");
  auto *caixaCor = controlo<QLineEdit>("uEcrTxt_2");
  auto *solta = controlo<QLineEdit>("uEcrTxt_3");
  auto *soltaFechada = controlo<QLineEdit>("uEcrTxt_4");
  auto *numero = controlo<QDoubleSpinBox>("uEcrNum_1");
  ASSERT_TRUE(notas && caixaCor && solta && soltaFechada && numero);
  EXPECT_EQ(notas->text(), QStringLiteral("Revista"));
  EXPECT_FALSE(notas->isEnabled()) << "not editable in mode 3";
  EXPECT_TRUE(caixaCor->isEnabled());
  EXPECT_TRUE(solta->isEnabled()) << "an unbound control is editable as its entry says";
  EXPECT_FALSE(soltaFechada->isEnabled());
  EXPECT_EQ(caixaCor->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(caixaCor->maxLength(), 6);
  EXPECT_TRUE(caixaCor->font().bold() && caixaCor->font().italic());
  EXPECT_EQ(caixaCor->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(caixaCor->palette().color(QPalette::Base), QColor(0, 200, 0));
  EXPECT_TRUE(caixaCor->alignment() & Qt::AlignRight);
  EXPECT_EQ(numero->decimals(), 2);
  EXPECT_TRUE(numero->isGroupSeparatorShown());
  EXPECT_LT(numero->maximum(), 100000.0);
  EXPECT_LT(numero->minimum(), -99999.0) << "a number may be negative";
  escreveCaixa(caixaCor, QStringLiteral("Vermelho escuro"));
  saiCaixa();
  EXPECT_EQ(caixaCor->text(), QStringLiteral("Vermel"));
  escreveCaixa(solta, QStringLiteral("nada"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT Cor FROM Viaturas WHERE Matricula = 'AA-00-01'")).toString(),
            QStringLiteral("Vermel"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT Notas FROM Viaturas WHERE Matricula = 'AA-00-01'")).toString(),
            QStringLiteral("Revista"));
  carrega("NOVO");
  EXPECT_FALSE(notas->isEnabled()) << "nor on a new card";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The three record labels show the stamps as the row stores them; a new card
// shows the working day in the system's short form and the user who will save it.
TEST_P(EcrasUtilizadorFluxo, TheRecordLabelsShowTheStampsAsStoredAndANewCardTheWorkingDay) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes()));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao, Registo, ControloData, "
                                           "ControloUser) VALUES ('ADM', 'ADM', '2026-03-05', '2026-04-01', 'ANA ')")));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  EXPECT_EQ(controlo<QLabel>("VerReg_0")->text(), QStringLiteral("2026-03-05"));
  EXPECT_EQ(controlo<QLabel>("VerReg_1")->text(), QStringLiteral("2026-04-01"));
  EXPECT_EQ(controlo<QLabel>("VerReg_2")->text(), QStringLiteral("ANA"));
  carrega("NOVO");
  const QString hoje = QLocale::system().toString(Sessao::atual().DataTrabalho, QLocale::ShortFormat);
  EXPECT_EQ(controlo<QLabel>("VerReg_0")->text(), hoje);
  EXPECT_EQ(controlo<QLabel>("VerReg_1")->text(), hoje);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A date the screen gives no check box shows the working day when its column
// is empty and on a new card, and is saved so; one with the check box shows
// empty and is saved as no date. A table list with nothing chosen saves 0; a
// new card's value list shows its first item.
TEST_P(EcrasUtilizadorFluxo, EmptyDatesAndListsAreShownAndSavedAsTheScreenSays) {
  ScriptedDialogs dialogos;
  const bool sqlite = ligacao->dialect().isSQLite();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE Viaturas (%1, Matricula VARCHAR(8), Modelo VARCHAR(40), "
                                           "Revisao VARCHAR(10), Inspeccao VARCHAR(10), Dono INTEGER, Registo "
                                           "VARCHAR(10), ControloUser VARCHAR(10), ControloData VARCHAR(10))")
                                .arg(sqlite ? QStringLiteral("IdViatura INTEGER PRIMARY KEY AUTOINCREMENT")
                                            : QStringLiteral("IdViatura SERIAL PRIMARY KEY"))))
      << ligacao->lastError().toStdString();
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Viaturas (Matricula, Modelo) VALUES ('AA-00-01', 'Carrinha')")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'Gerência')")));
  Cls06EFObjCampo d = seccoes();
  d.Tabela = QStringLiteral("Viaturas");
  d.ChaveID = QStringLiteral("IdViatura");
  d.campos[1].Coluna = QStringLiteral("Matricula");
  d.campos[3].Coluna = QStringLiteral("Modelo");
  d.campos.removeLast();
  const auto campo = [&d](const char *k, const char *coluna) -> CampoEcra & {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.Coluna = QString::fromLatin1(coluna);
    c.Largura = 1500;
    c.Altura = 300;
    d.campos << c;
    return d.campos.last();
  };
  campo("DATA", "Revisao");
  campo("DATA", "Inspeccao").CheckBox = true;
  CampoEcra &dono = campo("COMBO", "Dono");
  dono.SQLTable = QStringLiteral("Seccao");
  dono.BoundField = QStringLiteral("IdSeccao");
  dono.ListFieldBox1 = QStringLiteral("DescSeccao");
  campo("LIST", "").Lista = QStringLiteral("Ligeiro;1;Pesado;2;");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("AA-00-01")));
  const QDate hoje = Sessao::atual().DataTrabalho;
  auto *revisao = controlo<QDateEdit>("uEcrData_1");
  auto *inspeccao = controlo<QDateEdit>("uEcrData_2");
  auto *lista = controlo<QComboBox>("uEcrCombo_1");
  ASSERT_TRUE(revisao && inspeccao && lista);
  EXPECT_EQ(revisao->date(), hoje) << "an empty column shows the working day";
  EXPECT_EQ(inspeccao->date(), inspeccao->minimumDate()) << "empty, as its check box allows";
  EXPECT_EQ(tabela->Modo(), 3) << "showing it changed nothing";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Furgoneta"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT Revisao, Inspeccao, Dono FROM Viaturas")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), hoje.toString(Qt::ISODate));
  EXPECT_TRUE(q.value(1).toString().isEmpty());
  EXPECT_EQ(q.value(2).toInt(), 0);
  EXPECT_FALSE(q.value(2).isNull()) << "nothing chosen is saved as 0";
  q.finish();
  carrega("NOVO");
  EXPECT_EQ(revisao->date(), hoje) << "a new card";
  EXPECT_EQ(inspeccao->date(), inspeccao->minimumDate());
  EXPECT_EQ(controlo<QComboBox>("uEcrList_1")->currentText(), QStringLiteral("Ligeiro")) << "its first item";
  EXPECT_EQ(dialogos.pending(), 0);
}

// A table list with a second column shows the chosen row's first column in a
// box as wide as its entry says and the second beside it; the code box, the
// designation box and their labels take their own entries' font, colours,
// alignment, tab stop and length, and a designation not editable stays off.
TEST_P(EcrasUtilizadorFluxo, ATableListShowsBothColumnsAndTheFixedControlsTakeTheirEntries) {
  ScriptedDialogs dialogos;
  const bool sqlite = ligacao->dialect().isSQLite();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE Viaturas (%1, Matricula VARCHAR(8), Modelo VARCHAR(40), "
                                           "Dono INTEGER, Registo VARCHAR(10), ControloUser VARCHAR(10), "
                                           "ControloData VARCHAR(10))")
                                .arg(sqlite ? QStringLiteral("IdViatura INTEGER PRIMARY KEY AUTOINCREMENT")
                                            : QStringLiteral("IdViatura SERIAL PRIMARY KEY"))))
      << ligacao->lastError().toStdString();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'Gerência')")));
  const QVariant adm = ligacao->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'"));
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Viaturas (Matricula, Modelo, Dono) VALUES ('AA-01', 'Carrinha', ?)"), {adm}));
  Cls06EFObjCampo d = seccoes();
  d.Tabela = QStringLiteral("Viaturas");
  d.ChaveID = QStringLiteral("IdViatura");
  CampoEcra &etiqueta = d.campos[0];
  etiqueta.LetraItalic = true;
  etiqueta.Cor = 0x0000FF; // red
  CampoEcra &codigo = d.campos[1];
  codigo.Coluna = QStringLiteral("Matricula");
  codigo.MaxLength = 6;
  codigo.LetraBold = true;
  codigo.Alignment = 1;
  d.campos[2].Objecto = QStringLiteral("ETQ");
  d.campos[2].IndexObj = 1;
  d.campos[2].texto = QStringLiteral("Modelo :");
  d.campos[2].LetraBold = true;
  CampoEcra &nome = d.campos[3];
  nome.Coluna = QStringLiteral("Modelo");
  nome.TabStop = false;
  nome.CorFundo = 0x00C800; // green
  nome.Alignment = 2;
  nome.Editavel = false;
  d.campos.removeLast();
  CampoEcra dono;
  dono.Objecto = QStringLiteral("COMBO");
  dono.Coluna = QStringLiteral("Dono");
  dono.SQLTable = QStringLiteral("Seccao");
  dono.BoundField = QStringLiteral("IdSeccao");
  dono.ListFieldBox1 = QStringLiteral("CodSeccao");
  dono.ListFieldBox2 = QStringLiteral("DescSeccao");
  dono.WidthBox1 = 900;
  dono.Largura = 3000;
  dono.Altura = 300;
  dono.Cor = 0x0000FF;      // red
  dono.CorFundo = 0x00C800; // green
  dono.LetraItalic = true;
  d.campos << dono;
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abre(w));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("AA-01")));
  auto *lista = controlo<QComboBox>("uEcrCombo_1");
  auto *segunda = controlo<QLineEdit>("uEcrCombo_1_Desc");
  ASSERT_TRUE(lista && segunda);
  EXPECT_EQ(lista->currentText(), QStringLiteral("ADM"));
  EXPECT_EQ(segunda->text(), QStringLiteral("Gerência")) << "the second column beside the first";
  EXPECT_EQ(lista->width(), 900 / 15);
  // Both boxes in the entry's colours and font.
  for (QWidget *caixa : {static_cast<QWidget *>(lista), static_cast<QWidget *>(segunda)}) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    EXPECT_EQ(caixa->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(caixa->palette().color(QPalette::Base), QColor(0, 200, 0));
    EXPECT_TRUE(caixa->font().italic());
  }
  EXPECT_EQ(segunda->focusPolicy(), Qt::NoFocus);
  QLineEdit *caixaCodigo = tabela->Codigo();
  ASSERT_TRUE(caixaCodigo);
  EXPECT_EQ(caixaCodigo->maxLength(), 6);
  EXPECT_TRUE(caixaCodigo->font().bold());
  EXPECT_TRUE(caixaCodigo->alignment() & Qt::AlignRight);
  ASSERT_TRUE(tabela->RotuloCodigo());
  EXPECT_TRUE(tabela->RotuloCodigo()->font().italic());
  EXPECT_EQ(tabela->RotuloCodigo()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  auto *designacao = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_TRUE(designacao);
  EXPECT_EQ(designacao->text(), QStringLiteral("Carrinha"));
  EXPECT_EQ(designacao->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(designacao->palette().color(QPalette::Base), QColor(0, 200, 0));
  EXPECT_TRUE(designacao->alignment() & Qt::AlignHCenter);
  EXPECT_FALSE(designacao->isEnabled()) << "not editable in mode 3";
  auto *legenda = controlo<QLabel>("lbldesc");
  ASSERT_TRUE(legenda);
  EXPECT_EQ(legenda->text(), QStringLiteral("Modelo :"));
  EXPECT_TRUE(legenda->font().bold());
  carrega("NOVO");
  EXPECT_FALSE(designacao->isEnabled()) << "nor on a new card";
  EXPECT_EQ(dialogos.pending(), 0);
}

// Every control of a user screen stands at the left, top, width and height
// the designer gave it in twips, 15 to the pixel: above the tabs the code box,
// the designation box and their labels (the designation's "Designação :"
// while the screen gives it none), on the fields' tab the data controls and
// the labels, whatever order the screen lists them in, each label a control
// of its own, also one just before the designation.
TEST_P(EcrasUtilizadorFluxo, EveryControlStandsWhereTheDesignerPlacedItInTwips) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.campos.removeLast(); // the screen's own fields below, in an order of their own
  // The code, its label and the designation where a new free screen puts them; the label
  // "Designação" on the fields' tab.
  const auto poe = [&d](int i, const QRect &twips) {
    d.campos[i].Esquerda = twips.left();
    d.campos[i].Topo = twips.top();
    d.campos[i].Largura = twips.width();
    d.campos[i].Altura = twips.height();
  };
  poe(0, QRect(120, 120, 1200, 255));
  poe(1, QRect(120, 390, 1200, 315));
  poe(2, QRect(1440, 600, 1500, 300));
  poe(3, QRect(1440, 390, 3600, 315));
  const auto campo = [&d](const char *tipo, const char *coluna, const char *texto, const QRect &twips) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(tipo);
    c.Coluna = QString::fromLatin1(coluna);
    c.texto = QString::fromUtf8(texto);
    c.Esquerda = twips.left();
    c.Topo = twips.top();
    c.Largura = twips.width();
    c.Altura = twips.height();
    d.campos << c;
  };
  campo("TXT", "CTB2Seccao", "Conta 2", QRect(3000, 150, 1500, 300));
  campo("TXT", "CTB1Seccao", "Conta 1", QRect(1200, 150, 1500, 315));
  campo("NUM", "", "", QRect(4650, 150, 1200, 300));
  // Labels of their own: one beside the accounts, one with no control after it.
  campo("LBL", "", "Contas", QRect(150, 165, 900, 255));
  campo("LBL", "", "Observações", QRect(150, 900, 2400, 255));
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'Gerência')")));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->text(), QStringLiteral("Gerência"));
  auto *legenda = controlo<QLabel>("lbldesc");
  ASSERT_NE(legenda, nullptr);
  EXPECT_EQ(legenda->text(), QStringLiteral("Designação :")) << "the designation's own label";
  // Above the tabs the code, the designation and their labels at their twips, in one designed area;
  // the designation's label, which no entry places, just above its box.
  struct Fixo {
    QWidget *controlo;
    const char *quem;
    QRect pixeis;
  } fixos[] = {
      {tabela->RotuloCodigo(), "lblCodigo", QRect(8, 8, 80, 17)},
      {tabela->Codigo(), "EcrCodigo", QRect(8, 26, 80, 21)},
      {nome, "EcrTxt_0", QRect(96, 26, 240, 21)},
      {legenda, "lbldesc", QRect(96, 8, 240, 17)},
  };
  for (const Fixo &c : fixos) {
    SCOPED_TRACE(c.quem);
    ASSERT_NE(c.controlo, nullptr);
    EXPECT_EQ(c.controlo->parentWidget(), nome->parentWidget());
    EXPECT_EQ(c.controlo->geometry(), c.pixeis);
    EXPECT_TRUE(c.controlo->isVisibleTo(tabela));
    EXPECT_FALSE(tabela->Pastas()->isAncestorOf(c.controlo));
  }
  const auto rotulo = [this](const QString &texto) -> QWidget * {
    for (QLabel *l : tabela->findChildren<QLabel *>())
      if (l->objectName().startsWith(QLatin1String("uEcrLbl_")) && l->text() == texto)
        return l;
    return nullptr;
  };
  // Each control at its twips, 15 to the pixel, all in one designed area of the fields' tab.
  struct Caso {
    QWidget *controlo;
    const char *quem;
    QRect pixeis;
  } casos[] = {
      {controlo("uEcrTxt_1"), "Conta 2", QRect(200, 10, 100, 20)},
      {controlo("uEcrTxt_2"), "Conta 1", QRect(80, 10, 100, 21)},
      {controlo("uEcrNum_1"), "the number", QRect(310, 10, 80, 20)},
      {rotulo(QStringLiteral("Contas")), "Contas", QRect(10, 11, 60, 17)},
      {rotulo(QStringLiteral("Observações")), "Observações", QRect(10, 60, 160, 17)},
      {rotulo(QStringLiteral("Designação")), "a label before the designation", QRect(96, 40, 100, 20)},
  };
  QWidget *area = casos[0].controlo ? casos[0].controlo->parentWidget() : nullptr;
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(tabela->Pastas()->widget(0)->isAncestorOf(area));
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.quem);
    ASSERT_NE(c.controlo, nullptr);
    EXPECT_EQ(c.controlo->parentWidget(), area);
    EXPECT_EQ(c.controlo->geometry(), c.pixeis);
    EXPECT_TRUE(c.controlo->isVisibleTo(tabela));
  }
  EXPECT_GE(area->width(), 390) << "the area holds its rightmost control";
  EXPECT_GE(area->height(), 77) << "and its lowest";
  escreveCaixa(nome, QStringLiteral("Direcao Geral"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescSeccao FROM Seccao WHERE CodSeccao = 'ADM'")).toString(),
            QStringLiteral("Direcao Geral"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The list's and the detail list's saved views are stored and read under
// usage 100; the detail list is read as the window opens, before any record,
// for the record id 0.
TEST_P(EcrasUtilizadorFluxo, BothListsSaveTheirViewsUnderUsage100) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I] AND ![i] = 0");
  ASSERT_NO_FATAL_FAILURE(ecra(d));
  for (const char *cod : {"ADM", "FIN"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"),
                              {QString::fromLatin1(cod), QString::fromLatin1(cod)}));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  ASSERT_NE(tabela->Detalhe(0), nullptr);
  EXPECT_FALSE(tabela->FichaVisivel());
  LayoutGrid *detalhe = tabela->Detalhe(0)->Grelha();
  detalhe->fetchAll();
  EXPECT_EQ(detalhe->rowCount(), 2) << "read at the opening, for the record id 0";
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(tabela->Lista()->Vista().Uso(), 100);
  EXPECT_EQ(tabela->Detalhe(0)->Vista().Uso(), 100);
  tabela->close();
}

// "Grupos" of the detail list's side bar opens the grouping dialog on a
// record that has no detail rows too.
TEST_P(EcrasUtilizadorFluxo, GroupsOpensOnARecordWithoutDetailRows) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.DetalhesActivos = true;
  d.TituloDetalhes = QStringLiteral("Outras Secções");
  d.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I]");
  frm06BaseCfg w;
  ASSERT_NO_FATAL_FAILURE(abreComAdm(w, d));
  int agrupamentos = 0;
  const auto agruparAntes = RecordWindowTools::atual().agrupar;
  const auto repoe = qScopeGuard([&] { RecordWindowTools::atual().agrupar = agruparAntes; });
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &l, QWidget *) {
    EXPECT_EQ(l.objectName(), QStringLiteral("GridEX1"));
    ++agrupamentos;
    return false;
  };
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("ADM")));
  auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_NE(tabela->Detalhe(0), nullptr);
  ASSERT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), 0);
  auto *barra = tabela->findChild<ButtonBar *>(QStringLiteral("ButtonBar1"));
  ASSERT_TRUE(barra && barra->item(QStringLiteral("DADOS"), QStringLiteral("GRUPO")));
  emit barra->itemClicked(QStringLiteral("DADOS"), *barra->item(QStringLiteral("DADOS"), QStringLiteral("GRUPO")));
  QApplication::processEvents();
  EXPECT_EQ(agrupamentos, 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A new record's id is looked up by its code inside the save: a table that
// rewrites the code as it stores the row leaves no row of the typed code, so
// the save stops without a text and nothing is stored; a code the table keeps
// is found at the next save, and the card takes that row's id.
TEST_P(EcrasUtilizadorFluxo, ANewRecordsIdIsLookedUpByItsCodeAndNoneFoundStoresNothing) {
  ScriptedDialogs dialogos;
  if (ligacao->dialect().isSQLite()) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TRIGGER SeccaoMaiusculas AFTER INSERT ON Seccao BEGIN "
                                             "UPDATE Seccao SET CodSeccao = upper(NEW.CodSeccao) "
                                             "WHERE IdSeccao = NEW.IdSeccao; END")))
        << ligacao->lastError().toStdString();
  } else {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE OR REPLACE FUNCTION seccao_maiusculas() RETURNS trigger AS $$ "
                                             "BEGIN NEW.CodSeccao := upper(NEW.CodSeccao); RETURN NEW; END $$ "
                                             "LANGUAGE plpgsql")))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TRIGGER SeccaoMaiusculas BEFORE INSERT ON Seccao FOR EACH ROW "
                                             "EXECUTE FUNCTION seccao_maiusculas()")))
        << ligacao->lastError().toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes()));
  ASSERT_NO_FATAL_FAILURE(abrePeloMenu());
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  escreveCaixa(tabela->Codigo(), QStringLiteral("adm"));
  saiCaixa();
  auto *conta = controlo<QLineEdit>("uEcrTxt_1");
  ASSERT_NE(conta, nullptr);
  escreveCaixa(conta, QStringLiteral("6221"));
  saiCaixa();
  dialogos.acknowledgeExactly(QString(), QStringLiteral("GRAVAR FICHA DE PRODUTO"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0) << "told as a stop without a text";
  EXPECT_EQ(seccoesGravadas(), 0) << "rolled back with the insert";
  EXPECT_NE(tabela->Modo(), 3) << "the card keeps what was typed";
  // The table keeps codes as written again: the next save inserts it anew.
  ASSERT_TRUE(ligacao->exec(ligacao->dialect().isSQLite() ? QStringLiteral("DROP TRIGGER SeccaoMaiusculas")
                                                          : QStringLiteral("DROP TRIGGER SeccaoMaiusculas ON Seccao")));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(seccoesGravadas(), 1);
  EXPECT_EQ(tabela->IdRegisto().toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'adm'")).toInt());
}

// A definition that gives the window no table, or one the year lacks, opens
// over it as it names it: its connection opened, its controls built, the
// saved views of both its lists read; the list and the keys' statements
// over the table fail as they run, each told. One without a code control
// opens too and lists its rows; what names the code column fails, told.
TEST_P(EcrasUtilizadorFluxo,
       ADefinitionWithoutATableOpensOverItAndItsListAndKeysFailToldAndOneWithoutACodeListsItsRows) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.Tabela = QStringLiteral("TabelaDoEscritorio");
  ASSERT_NO_FATAL_FAILURE(ecra(d, 10002));
  Cls06EFObjCampo semCodigo = seccoes();
  semCodigo.campos.removeAt(1);
  ASSERT_NO_FATAL_FAILURE(ecra(semCodigo, 10003));
  // No table at all, its detail list on over a query of its own.
  Cls06EFObjCampo nenhuma = seccoes();
  nenhuma.Tabela.clear();
  nenhuma.DetalhesActivos = true;
  nenhuma.SQLDetalhes = QStringLiteral("SELECT CodSeccao FROM Seccao WHERE IdSeccao <> ![I]");
  ASSERT_NO_FATAL_FAILURE(ecra(nenhuma, 10004));
  for (const char *cod : {"ADM", "FIN"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES (?, ?)"),
                              {QString::fromLatin1(cod), QString::fromLatin1(cod)}));
  // Saved views of both of its lists.
  for (int form : {9010004, 8010004}) {
    LayoutGrid modelo;
    GridColumn k;
    k.key = k.dataField = k.caption = QStringLiteral("CodSeccao");
    modelo.setColumns({k});
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                       "VALUES (?, 100, ?, 'Todas', ?)"),
        {form, cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}))
        << ligacao->lastError().toStdString();
  }
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // A screen without a code control opens like any other, its rows listed; the statements that name the code
  // column name none and fail as they run, each told, and nothing is written.
  {
    SCOPED_TRACE("E10003, no code control");
    QString t = QStringLiteral("E10003");
    m.ExecutarOpcaoMenu(t);
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.errors().isEmpty()) << "nothing told as it opens";
    EXPECT_TRUE(dialogos.messages().isEmpty());
    auto *w = m.findChild<frm06BaseCfg *>();
    ASSERT_NE(w, nullptr);
    tabela = w->Janela();
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Secções da Empresa"));
    EXPECT_FALSE(tabela->FichaVisivel());
    tabela->Grelha()->fetchAll();
    EXPECT_EQ(tabela->Grelha()->rowCount(), 2) << "its rows listed";
    const int gravadas = seccoesGravadas();
    carrega("NOVO");
    dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
    escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0) << "the typed code's look-up told";
    ASSERT_EQ(tabela->Modo(), 6);
    escreveCaixa(controlo<QLineEdit>("uEcrTxt_1"), QStringLiteral("6221"));
    saiCaixa();
    dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR"));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0) << "the save told";
    ASSERT_FALSE(dialogos.errors().isEmpty());
    EXPECT_FALSE(dialogos.errors().constLast().errorDescription.isEmpty()) << "with the database's reason";
    EXPECT_EQ(seccoesGravadas(), gravadas) << "nothing written";
    EXPECT_EQ(dialogos.pending(), 0);
    fechaJanelas(m);
  }
  {
    SCOPED_TRACE("E10004, no table");
    ASSERT_NO_FATAL_FAILURE(sobreTabelaEmFalta(dialogos, m, 10004, QStringLiteral("Secções da Empresa"),
                                               QStringLiteral("Lista das Secções"), QStringLiteral("Ficha da Secção")));
    EXPECT_NE(controlo<QLineEdit>("uEcrTxt_1"), nullptr) << "its controls built";
    EXPECT_EQ(tabela->Vistas()->currentText(), QStringLiteral("Todas")) << "the list's saved view read";
    auto *vistasDetalhe = tabela->findChild<QComboBox *>(QStringLiteral("cbViewsLST"));
    ASSERT_NE(vistasDetalhe, nullptr);
    EXPECT_EQ(vistasDetalhe->currentText(), QStringLiteral("Todas")) << "the detail list's saved view read";
    fechaJanelas(m);
  }
  // A table the year does not have: the screen's texts and controls, its list failing to be read.
  {
    SCOPED_TRACE("E10002");
    ASSERT_NO_FATAL_FAILURE(sobreTabelaEmFalta(dialogos, m, 10002, QStringLiteral("Secções da Empresa"),
                                               QStringLiteral("Lista das Secções"), QStringLiteral("Ficha da Secção")));
    EXPECT_NE(controlo<QLineEdit>("uEcrTxt_1"), nullptr) << "its controls built";
  }
}

// A table list whose list cannot be filled (its table missing, or a condition the engine refuses) stops the
// build there: told with "FALHA AO CONFIGURA ECRÃ" and the database's reason, the controls before it and the
// list itself built, none after it, the card 8000 by 4000 twips; a list that fills builds the whole screen.
TEST_P(EcrasUtilizadorFluxo, ATableListThatCannotBeFilledStopsTheBuildThere) {
  const struct {
    const char *tabela, *condicao;
    bool falha;
  } casos[] = {{"Falta", "", true}, {"Seccao", "IdSeccao >", true}, {"Seccao", "IdSeccao > 0", false}};
  int numero = 10020;
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.tabela) + " " + caso.condicao);
    ScriptedDialogs dialogos;
    Cls06EFObjCampo d = seccoes();
    d.FormLargura = 9600;
    d.FormAltura = 4800;
    CampoEcra lista;
    lista.Objecto = QStringLiteral("COMBO");
    lista.Coluna = QStringLiteral("CTB2Seccao");
    lista.SQLTable = QString::fromLatin1(caso.tabela);
    lista.BoundField = QStringLiteral("IdSeccao");
    lista.ListFieldBox1 = QStringLiteral("CodSeccao");
    lista.SqlWHERE = QString::fromLatin1(caso.condicao);
    lista.Topo = 1800;
    lista.Largura = 1500;
    lista.Altura = 300;
    d.campos.insert(4, lista); // before the text box
    ASSERT_NO_FATAL_FAILURE(ecra(d, ++numero));
    if (caso.falha)
      dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
    ASSERT_NO_FATAL_FAILURE(abrePeloMenu(numero));
    EXPECT_EQ(dialogos.pending(), 0);
    if (caso.falha) {
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_FALSE(dialogos.errors().first().errorDescription.isEmpty()) << "with the database's reason";
    } else {
      EXPECT_TRUE(dialogos.errors().isEmpty());
    }
    EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Secções da Empresa"));
    EXPECT_NE(tabela->findChild<QComboBox *>(QStringLiteral("uEcrCombo_1")), nullptr) << "the list itself built";
    EXPECT_EQ(tabela->findChild<QLineEdit *>(QStringLiteral("uEcrTxt_1")) != nullptr, !caso.falha)
        << "the control after it";
    EXPECT_EQ(tabela->minimumSize(), caso.falha ? QSize(8000 / 15, 4000 / 15) : QSize(9600 / 15, 4800 / 15));
    tabela->close();
    QApplication::processEvents();
  }
}

// A definition that cannot be read (no row of its number, a null definition,
// the year without its screens' table) stops the build before it reads
// anything: told, the window opens with its opening texts, its two tabs (the
// second with its detail list, never read) and both card items, the card 8000
// by 4000 twips, over no table: its list and keys fail, told. One whose names
// are refused opens with its own titles and size, without its controls.
TEST_P(EcrasUtilizadorFluxo, ADefinitionThatCannotBeReadOpensWithTheOpeningTextsOverNoTable) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes(), 10002));
  // Saved views under form 0, usage 100: the view numbers a build that stopped never reached.
  {
    LayoutGrid modelo;
    GridColumn k;
    k.key = k.dataField = k.caption = QStringLiteral("CodSeccao");
    modelo.setColumns({k});
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                       "VALUES (0, 100, ?, 'Sem número', ?)"),
        {cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}))
        << ligacao->lastError().toStdString();
  }
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
  {
    SCOPED_TRACE("E10009");
    ASSERT_NO_FATAL_FAILURE(sobreTabelaEmFalta(dialogos, m, 10009, QStringLiteral("Ecrã Personalizado"),
                                               QStringLiteral("LISTA DE DADOS"), QStringLiteral("FICHA DE DADOS"), 2));
    EXPECT_EQ(dialogos.errors().value(0).errorDescription, QStringLiteral("O ecrã 10009 não existe."));
    EXPECT_EQ(tabela->minimumSize(), QSize(8000 / 15, 4000 / 15));
    EXPECT_EQ(tabela->Vistas()->currentText(), QStringLiteral("Sem número")) << "the list's views under form 0";
    auto *vistasDetalhe = tabela->findChild<QComboBox *>(QStringLiteral("cbViewsLST"));
    ASSERT_NE(vistasDetalhe, nullptr);
    EXPECT_EQ(vistasDetalhe->currentText(), QStringLiteral("Sem número")) << "the detail list's views under form 0";
    ASSERT_NE(tabela->Pastas(), nullptr);
    ASSERT_EQ(tabela->Pastas()->count(), 2);
    EXPECT_EQ(tabela->Pastas()->tabText(0), QStringLiteral("Ge&ral"));
    EXPECT_EQ(tabela->Pastas()->tabText(1), QStringLiteral("&Outros Dados"));
    const ButtonBarItem *geral = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"));
    const ButtonBarItem *outros = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"));
    ASSERT_TRUE(geral && outros);
    EXPECT_EQ(geral->caption, QStringLiteral("Geral"));
    EXPECT_EQ(outros->caption, QStringLiteral("Outros Dados"));
    // The second tab keeps its detail list, its side bar and its opening title, never read.
    QWidget *pagina = tabela->Pastas()->widget(1);
    ASSERT_NE(tabela->Detalhe(0), nullptr);
    LayoutGrid *grelha = tabela->Detalhe(0)->Grelha();
    EXPECT_EQ(grelha->objectName(), QStringLiteral("GridEX1"));
    EXPECT_TRUE(pagina->isAncestorOf(grelha));
    auto *barra1 = tabela->findChild<ButtonBar *>(QStringLiteral("ButtonBar1"));
    ASSERT_NE(barra1, nullptr);
    EXPECT_TRUE(pagina->isAncestorOf(barra1));
    bool titulo = false;
    for (const QLabel *l : pagina->findChildren<QLabel *>())
      titulo = titulo || l->text() == QStringLiteral("LISTA DE DETALHES");
    EXPECT_TRUE(titulo) << "its opening title";
    const qsizetype erros = dialogos.errors().size();
    carrega("FICHA");
    tabela->Pastas()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.errors().size(), erros) << "never read";
    EXPECT_EQ(grelha->rowCount(), 0);
    fechaJanelas(m);
  }
  // A row of the number whose definition is null: told, opened as above.
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes(), 10005));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Ecran SET ObjEcran = NULL WHERE NumEcran = 10005")));
  {
    SCOPED_TRACE("E10005, its definition null");
    const qsizetype antes = dialogos.errors().size();
    dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
    ASSERT_NO_FATAL_FAILURE(sobreTabelaEmFalta(dialogos, m, 10005, QStringLiteral("Ecrã Personalizado"),
                                               QStringLiteral("LISTA DE DADOS"), QStringLiteral("FICHA DE DADOS"), 2));
    EXPECT_EQ(dialogos.errors().value(antes).text, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
    EXPECT_EQ(dialogos.errors().value(antes).errorDescription, QStringLiteral("O ecrã 10005 não tem definição."));
    fechaJanelas(m);
  }
  // A definition whose bound column is no plain name: told, the window opens with what the build reads before
  // the controls (its titles, its size), over no table and without them.
  Cls06EFObjCampo recusada = seccoes();
  recusada.campos[4].Coluna = QStringLiteral("CTB1Seccao) FROM Seccao; --");
  recusada.FormLargura = 9600;
  recusada.FormAltura = 4800;
  ASSERT_NO_FATAL_FAILURE(ecra(recusada, 10006));
  {
    SCOPED_TRACE("E10006, a name refused");
    const qsizetype antes = dialogos.errors().size();
    dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
    ASSERT_NO_FATAL_FAILURE(sobreTabelaEmFalta(dialogos, m, 10006, QStringLiteral("Secções da Empresa"),
                                               QStringLiteral("Lista das Secções"), QStringLiteral("Ficha da Secção"),
                                               2));
    EXPECT_TRUE(dialogos.errors().value(antes).errorDescription.contains(QStringLiteral("não é um nome válido")))
        << dialogos.errors().value(antes).errorDescription.toStdString();
    EXPECT_EQ(tabela->minimumSize(), QSize(9600 / 15, 4800 / 15)) << "the screen's own size";
    EXPECT_EQ(tabela->findChild<QLineEdit *>(QStringLiteral("uEcrTxt_1")), nullptr) << "no control built";
    fechaJanelas(m);
  }
  // The year has lost its screens' table: the definition cannot be read at all.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE Ecran")));
  dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURA ECRÃ"));
  {
    SCOPED_TRACE("E10002 without Ecran");
    ASSERT_NO_FATAL_FAILURE(sobreTabelaEmFalta(dialogos, m, 10002, QStringLiteral("Ecrã Personalizado"),
                                               QStringLiteral("LISTA DE DADOS"), QStringLiteral("FICHA DE DADOS"), 2));
  }
}

} // namespace
