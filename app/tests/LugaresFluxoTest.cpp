// The tax offices, identification archives and marital statuses windows as a
// clerk holding their rights uses them, each from its entry of the menu
// "&Tabelas" of the real main window, on both engines: a record created (its
// code cut at the catalogue's width, the clerk and the date stamped), found
// by its code with its employees, changed, its employees previewed from the
// card, refused deletion while an employee uses it (the refusal naming the
// employees), listed and previewed, deleted from the list once free and from
// the card once its employee has left it. Without its right an entry opens
// nothing, and with its year database out of reach no window opens.
#include "CamposExtraQueFalham.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "tables/LugaresSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTab06Associacao.h"
#include "tables/frmTabArqIdent.h"
#include "tables/frmTabBairroFiscal.h"
#include "tables/frmTabEstadoCivil.h"

#include "platform/sys/DialogService.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using namespace mainteste;

namespace {

// One window: its menu entry, right, titles and table.
struct JanelaLugar {
  const char *menu;
  int entrada;
  const char *legenda, *titulo, *tituloLista, *tituloFicha, *classe;
  void (*regista)();
  int direito;
  const char *tabela, *id, *codigo, *nome, *descricaoCodigo;
  int vistasLista, vistasFuncionarios;
};

const JanelaLugar kBairros{"mnuOpTabEstado",
                           4,
                           "Concelhos/Bairros Fiscais",
                           "Repartições/Bairros Fiscais",
                           "Lista das Repartições/Bairros Fiscais",
                           "Ficha da Repartição/Bairro Fiscal",
                           frmTabBairroFiscal::Classe,
                           frmTabBairroFiscal::Regista,
                           frmTabBairroFiscal::DireitoBairrosFiscais,
                           "BairroFiscal",
                           "IdBairroFiscal",
                           "CodBairroFiscal",
                           "DescBairroFiscal",
                           "Código do Concellho/Bairro Fiscal",
                           1615,
                           1616};
const JanelaLugar kArquivos{"mnuOpTabOutras",
                            8,
                            "Arquivos de Identificação",
                            "Arquivos de Identificação",
                            "Lista dos Arquivos de Identificação",
                            "Ficha do Arquivo de Identificação",
                            frmTabArqIdent::Classe,
                            frmTabArqIdent::Regista,
                            frmTabArqIdent::DireitoArquivos,
                            "ZonasPais",
                            "IdZonaPais",
                            "CodZonaPais",
                            "DescZonaPais",
                            "Código do Arquivo de Identificação",
                            1313,
                            1314};
const JanelaLugar kEstadoCivil{"mnuOpTabOutras",
                               2,
                               "Estado Civil",
                               "Estado Civil",
                               "Lista dos Estados Cívis",
                               "Ficha do Estado Civil",
                               frmTabEstadoCivil::Classe,
                               frmTabEstadoCivil::Regista,
                               frmTabEstadoCivil::DireitoEstadoCivil,
                               "EstadoCivil",
                               "IdEstadoCivil",
                               "CodEstadoCivil",
                               "DescEstadoCivil",
                               "Código do Estado Civil",
                               1223,
                               1224};

class LugaresFluxo : public TabelaFluxo {
protected:
  void prepara(const JanelaLugar &j, const QSet<int> &direitos) {
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    LugaresSchema::registerSchema();
    if (!monta({j.tabela, "Funcionario", "Status"}, j.classe, j.regista, direitos))
      return;
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('LX', 'Lisboa')")
                                  .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome))));
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, %1) VALUES ('7', 'Rui Costa', "
                       "(SELECT IdStatus FROM Status), (SELECT %1 FROM %2 WHERE %3 = 'LX'))")
            .arg(QLatin1String(j.id), QLatin1String(j.tabela), QLatin1String(j.codigo))));
  }
  QVariant valor(const JanelaLugar &j, const QString &codigo, const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QLatin1String(coluna), QLatin1String(j.tabela), QLatin1String(j.codigo)),
                           {codigo});
  }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  LayoutGrid *funcionarios() { return controlo<LayoutGrid>("GridEX1"); }
  void ajudaAoActivar(const JanelaLugar &j);
  void falhaDosCamposExtra(const JanelaLugar &j);
  void naLista(const JanelaLugar &j, const QString &codigo) {
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, QLatin1String(j.codigo)) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(QLatin1String(j.codigo)).trimmed(), codigo);
  }

  // The side bar of the window `j` (the employees' tab alone in the card
  // group) and its keys, as these windows name them.
  void barraLateral(const JanelaLugar &j) {
    prepara(j, {j.direito});
    abreDoMenu(j.menu, j.entrada, j.legenda);
    abertaNoTamanho(9660, 6990);
    EXPECT_EQ(itensDoGrupo("FICHA"), std::vector<std::string>{"ANEXO"});
    EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"GRUPO", "ABRIR", "FECHAR"}));
    EXPECT_EQ(tabela->Tecla(QStringLiteral("IMPRIMIR"))->toolTip(), QStringLiteral("Imprimir Lista"));
    EXPECT_EQ(tabela->RotuloCodigo()->toolTip(), QStringLiteral("Clique para alterar código"));
    // "Guardar Vista" keeps each grid's views under its own form: the list's, then the employees' on the card.
    QStringList geridas;
    RecordWindowTools::atual().vistas = [&](LayoutGrid &g, int form, QComboBox &, DbConnection &, QWidget *) {
      geridas << g.objectName() + QLatin1Char(' ') + QString::number(form);
    };
    carrega("LAYOUT");
    mostra(QStringLiteral("LX"));
    carrega("LAYOUT");
    EXPECT_EQ(geridas, (QStringList{QStringLiteral("GridDados %1").arg(j.vistasLista),
                                    QStringLiteral("GridEX1 %1").arg(j.vistasFuncionarios)}));
  }

  // What a clerk does with the window `j`.
  void percorre(const JanelaLugar &j) {
    ScriptedDialogs dialogos;
    prepara(j, {j.direito});
    abreDoMenu(j.menu, j.entrada, j.legenda);
    EXPECT_EQ(tabela->windowTitle(), QString::fromUtf8(j.titulo));
    EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QString::fromUtf8(j.tituloLista));
    EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QString::fromUtf8(j.tituloFicha));
    // It opens on the list: code, designation and creation date shown, the other stamps offered.
    ASSERT_FALSE(tabela->FichaVisivel());
    LayoutGrid *grelha = tabela->Grelha();
    EXPECT_EQ(coluna(grelha, j.codigo), std::vector<std::string>{"LX"});
    for (const char *c : {j.codigo, j.nome, "Registo"})
      EXPECT_TRUE(grelha->column(QLatin1String(c)).visible) << c;
    for (const char *c : {j.id, "ControloUser", "ControloData"})
      EXPECT_FALSE(grelha->column(QLatin1String(c)).visible) << c;
    EXPECT_EQ(grelha->column(QLatin1String(j.codigo)).description, QString::fromUtf8(j.descricaoCodigo));
    EXPECT_EQ(grelha->column(QLatin1String(j.nome)).caption, QStringLiteral("Designação"));

    // Found by its code: the card shows it with its one tab, its employees.
    mostra(QStringLiteral("LX"));
    EXPECT_EQ(designacao()->text(), QStringLiteral("Lisboa"));
    auto *pastas = controlo<QTabWidget>("EcrTab");
    ASSERT_EQ(pastas->count(), 1);
    EXPECT_EQ(pastas->tabText(0), QStringLiteral("Funcionários"));
    EXPECT_EQ(controlo<QGroupBox>("FrDetalhes")->title(), QStringLiteral("Lista de Funcionários"));
    ASSERT_EQ(funcionarios()->rowCount(), 1);
    EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
    EXPECT_EQ(funcionarios()->text(0, QStringLiteral("DescStatus")), QStringLiteral("Activo"));

    // A new one: the code box takes 10 characters, the save stamps the clerk and the day.
    carrega("NOVO");
    EXPECT_EQ(funcionarios()->rowCount(), 0);
    QTest::keyClicks(tabela->Codigo(), QStringLiteral("PORTO00001XY"));
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("PORTO00001"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(designacao(), QStringLiteral("Porto"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(valor(j, QStringLiteral("PORTO00001"), j.nome).toString(), QStringLiteral("Porto"));
    EXPECT_EQ(valor(j, QStringLiteral("PORTO00001"), "ControloUser").toString(), QStringLiteral("RUI"));
    EXPECT_FALSE(valor(j, QStringLiteral("PORTO00001"), "Registo").toString().isEmpty());

    // Changed: the designation.
    mostra(QStringLiteral("LX"));
    escreveCaixa(designacao(), QStringLiteral("Lisboa 1"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(valor(j, QStringLiteral("LX"), j.nome).toString(), QStringLiteral("Lisboa 1"));

    // Its employees printed from the card, under its code and designation.
    carrega("PREVIEW");
    QString papel = textoDaPrevia();
    for (const char *s : {"Rui Costa", "Activo", "LX", "Lisboa 1"})
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

    // In use: refused in the window's words; nothing asked, nothing deleted.
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(valor(j, QStringLiteral("LX"), j.id).isValid());

    // Listed and previewed on paper.
    carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    carrega("REFRESCAR");
    EXPECT_EQ(coluna(tabela->Grelha(), j.codigo), (std::vector<std::string>{"LX", "PORTO00001"}));
    EXPECT_EQ(coluna(tabela->Grelha(), j.nome), (std::vector<std::string>{"Lisboa 1", "Porto"}));
    carrega("PREVIEW");
    papel = textoDaPrevia();
    for (const char *s : {j.titulo, "Código", "Designação", "LX", "Lisboa 1", "PORTO00001", "Porto"})
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

    // Deleted from the list: refused while in use, gone once free after the question.
    naLista(j, QStringLiteral("LX"));
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
    carrega("ELIMINAR");
    naLista(j, QStringLiteral("PORTO00001"));
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(coluna(tabela->Grelha(), j.codigo), std::vector<std::string>{"LX"});
    EXPECT_FALSE(valor(j, QStringLiteral("PORTO00001"), j.id).isValid());

    // Once its employee has left it, it goes too, from its card; the employee stays.
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET %1 = 0").arg(QLatin1String(j.id))));
    mostra(QStringLiteral("LX"));
    EXPECT_EQ(funcionarios()->rowCount(), 0);
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(valor(j, QStringLiteral("LX"), j.id).isValid());
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 1);
  }

  // The card of the window `j` and its employees: the move keys walk them
  // and leave the record (and its pending edit) as it is, the employees'
  // views chooser on; a pick in the search box drops an edit unasked; a
  // supervisor's code change refuses the record's own code; the info
  // frame's label takes the creation box's colours on a new card and the
  // frame's on a stored record.
  void cartaoDosFuncionarios(const JanelaLugar &j) {
    ScriptedDialogs dialogos;
    prepara(j, {j.direito});
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('PT', 'Porto')")
                                  .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome))));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, %1) VALUES "
                                             "('8', 'Ana Reis', (SELECT IdStatus FROM Status), (SELECT %1 FROM %2 "
                                             "WHERE %3 = 'LX'))")
                                  .arg(QLatin1String(j.id), QLatin1String(j.tabela), QLatin1String(j.codigo))));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QStringLiteral("LX"));
    auto *rotulo = controlo<QLabel>("lblInfoReg");
    auto *quadro = controlo<QGroupBox>("FrInfo");
    ASSERT_TRUE(rotulo && quadro);
    EXPECT_TRUE(rotulo->text().isEmpty());
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), quadro->palette().color(QPalette::Window));
    EXPECT_TRUE(controlo<QComboBox>("cbViewsLST")->isEnabled()) << "the employees' views, none saved";

    LayoutGrid *f = funcionarios();
    ASSERT_EQ(f->rowCount(), 2);
    escreveCaixa(designacao(), QStringLiteral("Por gravar"));
    carrega("MOVETOP");
    carrega("MOVENEXT");
    EXPECT_EQ(f->currentRow(), 1);
    QTest::keyClick(designacao(), Qt::Key_PageUp);
    EXPECT_EQ(f->currentRow(), 0);
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("LX")) << "the card stays on its record";
    EXPECT_EQ(designacao()->text(), QStringLiteral("Por gravar"));
    EXPECT_EQ(tabela->Modo(), 1);
    escreveCaixa(tabela->Pesquisa(), QStringLiteral("Porto"));
    saiCaixa();
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("PT")) << "picked, unasked";
    EXPECT_TRUE(dialogos.messages().isEmpty());
    EXPECT_EQ(valor(j, QStringLiteral("LX"), j.nome).toString(), QStringLiteral("Lisboa"));

    designacao()->setFocus();
    QApplication::processEvents();
    estado.Supervisor = true;
    tabela->ClickCodigo();
    ASSERT_EQ(tabela->Modo(), 2);
    tabela->Codigo()->setFocus();
    QApplication::processEvents();
    dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                                CV2004RotinasBase::TituloMensagem(), 0);
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
    estado.Supervisor = false;
    carrega("ANULAR");

    carrega("NOVO");
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), tabela->palette().color(QPalette::Base));
    EXPECT_NE(rotulo->palette().color(QPalette::Window), quadro->palette().color(QPalette::Window));
  }

  // Escape over a typed code in the window `j` runs the card's rule as the key goes down and again as its
  // character arrives: a stored record's code reads it and nothing is then pending (the key goes on, the focus
  // staying in the code box); for a code no record has, the second run finds the new card and puts the focus on
  // "&Anular" ("&Gravar" is off).
  void escapeSobreCodigos(const JanelaLugar &j) {
    ScriptedDialogs dialogos;
    prepara(j, {j.direito});
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('PT', 'Porto')")
                                  .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome))));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QStringLiteral("LX"));
    EXPECT_EQ(escapeSobreCodigo(QStringLiteral("PT")), "EcrCodigo");
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(designacao()->text(), QStringLiteral("Porto"));
    EXPECT_EQ(escapeSobreCodigo(QStringLiteral("ZZ")), "botao_1");
    EXPECT_EQ(tabela->Modo(), 4);
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(dialogos.pending(), 0);
  }

  // The extra fields of the window `j` are the user screen numbered -1 of its
  // table: with one, the card opens on its tab, the first, before the
  // employees' (the side bar's first item reaches it under its caption), and
  // a save keeps what is typed in it.
  void camposDoEcraMenosUm(const JanelaLugar &j) {
    ScriptedDialogs dialogos;
    CustomSchema::registerSchema();
    prepara(j, {j.direito});
    const TableDef *ecran = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
    ASSERT_NE(ecran, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ecran, &erro)) << erro.toStdString();
    Cls06EFObjCampo e;
    e.Tabela = QString::fromLatin1(j.tabela);
    e.ChaveID = QString::fromLatin1(j.id);
    e.Caption[0] = QStringLiteral("Mais");
    CampoEcra nota;
    nota.Objecto = QStringLiteral("TXT");
    nota.Coluna = QStringLiteral("Nota");
    nota.Largura = 1500;
    nota.Altura = 300;
    e.campos << nota;
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TABLE u_%1 (%2 INTEGER, Nota VARCHAR(20))")
                                  .arg(QLatin1String(j.tabela), QLatin1String(j.id))));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                             "ObjEcran) VALUES (-1, 1, 1, ?, ?)"),
                              {e.Tabela, e.Guarda()}));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"GERAL", "ANEXO"}));
    const ButtonBarItem *geral = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"));
    const ButtonBarItem *anexo = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
    ASSERT_TRUE(geral && anexo);
    EXPECT_EQ(geral->caption, QStringLiteral("Mais"));
    EXPECT_EQ(anexo->caption, QStringLiteral("Funcionários"));
    naLista(j, QStringLiteral("LX"));
    carrega("FICHA");
    ASSERT_EQ(tabela->Modo(), 3);
    auto *pastas = controlo<QTabWidget>("EcrTab");
    ASSERT_EQ(pastas->count(), 2);
    EXPECT_EQ(pastas->tabText(0), QStringLiteral("Mais"));
    EXPECT_EQ(pastas->tabText(1), QStringLiteral("Funcionários"));
    EXPECT_EQ(pastas->currentIndex(), 0);
    barra("ANEXO", "FICHA");
    EXPECT_EQ(pastas->currentIndex(), 1);
    barra("GERAL", "FICHA");
    ASSERT_EQ(pastas->currentIndex(), 0);

    auto *caixa = controlo<QLineEdit>("uEcrTxt_1");
    ASSERT_NE(caixa, nullptr);
    escreveCaixa(caixa, QStringLiteral("Casado"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(
        ligacao
            ->scalar(
                QStringLiteral("SELECT Nota FROM u_%1 WHERE %2 = ?").arg(QLatin1String(j.tabela), QLatin1String(j.id)),
                {valor(j, QStringLiteral("LX"), j.id)})
            .toString(),
        QStringLiteral("Casado"));
  }

  // A list left with no row (another workstation emptied the table): the
  // list face's keys stay on all the same.
  void listaVazia(const JanelaLugar &j) {
    prepara(j, {j.direito});
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(tabela->FichaVisivel());
    exec("DELETE FROM Funcionario");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + QLatin1String(j.tabela)));
    carrega("REFRESCAR");
    ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
    for (const char *k : {"PREVIEW", "IMPRIMIR", "ELIMINAR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "NOVO",
                          "FICHA", "REFRESCAR", "FILTRAR", "LAYOUT", "OPGRELHA"})
      EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  }
};

TEST_P(LugaresFluxo, AClerkKeepsTheTaxOfficesFromTheMenu) {
  percorre(kBairros);
}

TEST_P(LugaresFluxo, AClerkKeepsTheIdentificationArchivesFromTheMenu) {
  percorre(kArquivos);
}

TEST_P(LugaresFluxo, AClerkKeepsTheMaritalStatusesFromTheMenu) {
  percorre(kEstadoCivil);
}

TEST_P(LugaresFluxo, TheTaxOfficesSideBarAndKeysAreTheirWindows) {
  barraLateral(kBairros);
}

TEST_P(LugaresFluxo, TheArchivesSideBarAndKeysAreTheirWindows) {
  barraLateral(kArquivos);
}

TEST_P(LugaresFluxo, TheMaritalStatusesSideBarAndKeysAreTheirWindows) {
  barraLateral(kEstadoCivil);
  // "Operações na Grelha" opens its menu from its arrow; a click on the key itself does nothing.
  auto *opgrelha = tabela->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(opgrelha, nullptr);
  EXPECT_EQ(opgrelha->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_P(LugaresFluxo, TheTaxOfficesEscapeOverACodeReadsItAndThenMovesOnFromTheCardAsRead) {
  escapeSobreCodigos(kBairros);
}

TEST_P(LugaresFluxo, TheArchivesEscapeOverACodeReadsItAndThenMovesOnFromTheCardAsRead) {
  escapeSobreCodigos(kArquivos);
}

TEST_P(LugaresFluxo, TheMaritalStatusesEscapeOverACodeReadsItAndThenMovesOnFromTheCardAsRead) {
  escapeSobreCodigos(kEstadoCivil);
}

TEST_P(LugaresFluxo, TheTaxOfficesCardWalksItsEmployeesAndColoursItsInfo) {
  cartaoDosFuncionarios(kBairros);
}

TEST_P(LugaresFluxo, TheArchivesCardWalksItsEmployeesAndColoursItsInfo) {
  cartaoDosFuncionarios(kArquivos);
}

TEST_P(LugaresFluxo, AnEmptyTaxOfficesListKeepsItsKeysOn) {
  listaVazia(kBairros);
}

// Delete on the marital statuses' list is the card's "&Eliminar": it asks
// while the card left that button on (as the window opens, a record shown),
// and does nothing after a new card left it off; the toolbar's key still asks.
TEST_P(LugaresFluxo, TheMaritalStatusesDeleteKeyIsTheCardsButton) {
  ScriptedDialogs dialogos;
  prepara(kEstadoCivil, {kEstadoCivil.direito});
  exec("INSERT INTO EstadoCivil (CodEstadoCivil, DescEstadoCivil) VALUES ('PT', 'Porto')");
  abreDoMenu(kEstadoCivil.menu, kEstadoCivil.entrada, kEstadoCivil.legenda);
  ASSERT_FALSE(tabela->FichaVisivel());
  naLista(kEstadoCivil, QStringLiteral("PT"));
  QTreeView *v = tabela->Grelha()->tableView();
  const auto apaga = [&] {
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Delete);
    QApplication::processEvents();
  };
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  apaga();
  EXPECT_EQ(dialogos.pending(), 0) << "asked as the window opens";
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  naLista(kEstadoCivil, QStringLiteral("PT"));
  dialogos.clear();
  apaga();
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "the card left its button off";
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // A stored record shown on the card turns the button, and the key, on again.
  naLista(kEstadoCivil, QStringLiteral("PT"));
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  carrega("LISTAR");
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  apaga();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(valor(kEstadoCivil, QStringLiteral("PT"), "IdEstadoCivil").isValid());
}

// Each activation of the window `j` makes the program's help file the
// current one, whichever window set another in between.
void LugaresFluxo::ajudaAoActivar(const JanelaLugar &j) {
  prepara(j, {j.direito});
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  abreDoMenu(j.menu, j.entrada, j.legenda);
  auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(sub, nullptr);
  auto *outra = sub->mdiArea()->addSubWindow(new QWidget);
  outra->show();
  sub->mdiArea()->setActiveSubWindow(outra);
  QApplication::processEvents();
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm"));
}

TEST_P(LugaresFluxo, EachActivationOfTheMaritalStatusesMakesTheProgramsHelpCurrent) {
  ajudaAoActivar(kEstadoCivil);
}

TEST_P(LugaresFluxo, EachActivationOfTheTaxOfficesMakesTheProgramsHelpCurrent) {
  ajudaAoActivar(kBairros);
}

TEST_P(LugaresFluxo, EachActivationOfTheArchivesMakesTheProgramsHelpCurrent) {
  ajudaAoActivar(kArquivos);
}

TEST_P(LugaresFluxo, TheMaritalStatusesExtraFieldsAreTheScreenNumberedMinusOne) {
  camposDoEcraMenosUm(kEstadoCivil);
}

// On the marital statuses' card the move keys (with the extra fields' tab in view, where they walk the list) and a
// pick in the search box show the other record and drop the card's pending edits without a question.
TEST_P(LugaresFluxo, TheMaritalStatusesMovesAndSearchDropAnEditUnasked) {
  ScriptedDialogs dialogos;
  CustomSchema::registerSchema();
  prepara(kEstadoCivil, {kEstadoCivil.direito});
  exec("INSERT INTO EstadoCivil (CodEstadoCivil, DescEstadoCivil) VALUES ('PT', 'Porto')");
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  const QString t = QString::fromLatin1(kEstadoCivil.tabela), id = QString::fromLatin1(kEstadoCivil.id);
  ASSERT_TRUE(ligacao->exec(TabelaCamposQueFalham(t, id)));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (-1, 1, 1, ?, ?)"),
                            {t, EcraCamposQueFalham(QStringLiteral("Mais"), t, id).Guarda()}));
  abreDoMenu(kEstadoCivil.menu, kEstadoCivil.entrada, kEstadoCivil.legenda);
  mostra(QStringLiteral("LX"));
  ASSERT_EQ(controlo<QTabWidget>("EcrTab")->currentIndex(), 0);
  const struct {
    const char *passo, *mostrado;
    std::function<void()> faz;
  } casos[] = {
      {"Page Down", "PT", [&] { QTest::keyClick(designacao(), Qt::Key_PageDown); }},
      {"MOVEPREV", "LX", [&] { carrega("MOVEPREV"); }},
      {"search box", "PT",
       [&] {
         escreveCaixa(tabela->Pesquisa(), QStringLiteral("Porto"));
         saiCaixa();
       }},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.passo);
    escreveCaixa(designacao(), QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
    c.faz();
    EXPECT_EQ(tabela->Codigo()->text(), QLatin1String(c.mostrado));
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_NE(designacao()->text(), QStringLiteral("Por gravar"));
  }
  // A move leaves the search box's text as it stands.
  QTest::keyClick(designacao(), Qt::Key_PageUp);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("LX"));
  EXPECT_EQ(tabela->Pesquisa()->currentText(), QStringLiteral("Porto"));
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(valor(kEstadoCivil, QStringLiteral("LX"), kEstadoCivil.nome).toString(), QStringLiteral("Lisboa"));
  EXPECT_EQ(valor(kEstadoCivil, QStringLiteral("PT"), kEstadoCivil.nome).toString(), QStringLiteral("Porto"));
}

// Extra fields given to the marital statuses, the tax offices and the identification archives whose write fails
// (the companion table refuses an empty second field): the stop under the extra fields' own caption, and the
// record saved without them.
void LugaresFluxo::falhaDosCamposExtra(const JanelaLugar &j) {
  ScriptedDialogs dialogos;
  CustomSchema::registerSchema();
  prepara(j, {j.direito});
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  const QString tabelaJ = QString::fromLatin1(j.tabela), id = QString::fromLatin1(j.id);
  ASSERT_TRUE(ligacao->exec(TabelaCamposQueFalham(tabelaJ, id)));
  const Cls06EFObjCampo d = EcraCamposQueFalham(QStringLiteral("Mais"), tabelaJ, id);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (-1, 1, 1, ?, ?)"),
                            {tabelaJ, d.Guarda()}));
  abreDoMenu(j.menu, j.entrada, j.legenda);
  mostra(QStringLiteral("LX"));
  escreveCaixa(designacao(), QStringLiteral("Lisboa e Vale"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_1"), QStringLiteral("Nota"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1) << "the save tells nothing of its own";
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(valor(j, QStringLiteral("LX"), j.nome).toString(), QStringLiteral("Lisboa e Vale"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM u_") + tabelaJ).toInt(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
}

TEST_P(LugaresFluxo, AFailedWriteOfTheMaritalStatusesExtraFieldsIsToldAndTheRecordIsSaved) {
  falhaDosCamposExtra(kEstadoCivil);
}

TEST_P(LugaresFluxo, AFailedWriteOfTheTaxOfficesExtraFieldsIsToldAndTheRecordIsSaved) {
  falhaDosCamposExtra(kBairros);
}

TEST_P(LugaresFluxo, AFailedWriteOfTheArchivesExtraFieldsIsToldAndTheRecordIsSaved) {
  falhaDosCamposExtra(kArquivos);
}

TEST_P(LugaresFluxo, TheTaxOfficesExtraFieldsAreTheScreenNumberedMinusOne) {
  camposDoEcraMenosUm(kBairros);
}

TEST_P(LugaresFluxo, TheArchivesExtraFieldsAreTheScreenNumberedMinusOne) {
  camposDoEcraMenosUm(kArquivos);
}

// On the marital statuses' card, its employees' tab showing, the move keys
// walk the employees and the card stays on its record and its edit; a record
// without employees stays as it is.
TEST_P(LugaresFluxo, TheMaritalStatusesCardWalksItsEmployees) {
  prepara(kEstadoCivil, {kEstadoCivil.direito});
  exec("INSERT INTO EstadoCivil (CodEstadoCivil, DescEstadoCivil) VALUES ('PT', 'Porto')");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, IdEstadoCivil) VALUES ('8', 'Ana Reis', "
       "(SELECT IdStatus FROM Status), (SELECT IdEstadoCivil FROM EstadoCivil WHERE CodEstadoCivil = 'LX'))");
  abreDoMenu(kEstadoCivil.menu, kEstadoCivil.entrada, kEstadoCivil.legenda);
  mostra(QStringLiteral("LX"));
  LayoutGrid *f = funcionarios();
  ASSERT_EQ(f->rowCount(), 2);
  escreveCaixa(designacao(), QStringLiteral("Por gravar"));
  carrega("MOVETOP");
  carrega("MOVENEXT");
  EXPECT_EQ(f->currentRow(), 1);
  carrega("MOVEPREV");
  EXPECT_EQ(f->currentRow(), 0);
  carrega("MOVEBOTTOM");
  EXPECT_EQ(f->currentRow(), 1);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("LX")) << "the card stays on its record";
  EXPECT_EQ(designacao()->text(), QStringLiteral("Por gravar"));
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("ANULAR");
  mostra(QStringLiteral("PT"));
  ASSERT_EQ(funcionarios()->rowCount(), 0);
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("PT"));
  EXPECT_EQ(tabela->Modo(), 3);
}

// "Grupos" of the marital statuses' side bar opens its dialog on an empty list too.
TEST_P(LugaresFluxo, TheMaritalStatusesGroupsOpenOnAnEmptyList) {
  prepara(kEstadoCivil, {kEstadoCivil.direito});
  int vezes = 0;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    EXPECT_EQ(g.objectName(), QStringLiteral("GridDados"));
    ++vezes;
    return false;
  };
  abreDoMenu(kEstadoCivil.menu, kEstadoCivil.entrada, kEstadoCivil.legenda);
  exec("DELETE FROM Funcionario");
  exec("DELETE FROM EstadoCivil");
  carrega("REFRESCAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  barra("GRUPO", "LISTA");
  EXPECT_EQ(vezes, 1);
}

TEST_P(LugaresFluxo, AnEmptyMaritalStatusesListKeepsItsKeysOn) {
  listaVazia(kEstadoCivil);
}

// A year database out of reach when a window opens: the opening fails with
// its reason and no window shows.
TEST_P(LugaresFluxo, AYearDatabaseOutOfReachOpensNoWindow) {
  for (const JanelaLugar *j : {&kBairros, &kArquivos, &kEstadoCivil}) {
    SCOPED_TRACE(j->classe);
    prepara(*j, {j->direito});
    ScriptedDialogs dialogos;
    frmMain &m = cria();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    const QString ano = sessao.LigacaoAno;
    sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
    dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
    m.item(QLatin1String(j->menu), j->entrada)->trigger();
    QApplication::processEvents();
    sessao.LigacaoAno = ano;
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty()) << "the reason told";
    EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  }
}

// Another table's right opens none of them: each entry is hidden, and
// reached all the same it opens nothing.
TEST_P(LugaresFluxo, WithoutItsRightNoEntryOpens) {
  ScriptedDialogs dialogos;
  prepara(kBairros, {kArquivos.direito, kEstadoCivil.direito});
  registadas << QString::fromLatin1(kArquivos.classe) << QString::fromLatin1(kEstadoCivil.classe);
  kArquivos.regista();
  kEstadoCivil.regista();
  frmMain &m = cria();
  const struct {
    const JanelaLugar &j;
    QSet<int> direitos;
  } casos[] = {{kBairros, {kArquivos.direito, kEstadoCivil.direito}},
               {kArquivos, {kBairros.direito, kEstadoCivil.direito}},
               {kEstadoCivil, {kBairros.direito, kArquivos.direito}}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.j.classe);
    estado = utilizador(c.direitos);
    m.AjustaMenus(false);
    QAction *entrada = m.item(QLatin1String(c.j.menu), c.j.entrada);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QString::fromUtf8(c.j.legenda));
    EXPECT_FALSE(entrada->isVisible());
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  }
}

// Each grid keeps its saved views under a number of its own: a view saved in
// one window is never offered in another (the marital statuses' employees
// and the employers' associations once shared one).
TEST(LugaresVistas, EachGridHasItsOwnViewNumber) {
  const std::pair<const char *, RecordWindowConfig> janelas[] = {
      {"frmTabBairroFiscal", frmTabBairroFiscal::Configuracao()},
      {"frmTabArqIdent", frmTabArqIdent::Configuracao()},
      {"frmTabEstadoCivil", frmTabEstadoCivil::Configuracao()}};
  QMap<int, QString> donos;
  for (const auto &[nome, c] : janelas) {
    ASSERT_EQ(c.detalhes.size(), 1) << nome;
    for (int n : {c.formVistas, c.detalhes.at(0).formVistas}) {
      EXPECT_FALSE(donos.contains(n)) << nome << " " << n << " " << donos.value(n).toStdString();
      donos.insert(n, QString::fromLatin1(nome));
    }
  }
  EXPECT_EQ(donos.key(QStringLiteral("frmTabBairroFiscal")), 1615);
  EXPECT_TRUE(donos.contains(1616) && donos.contains(1313) && donos.contains(1314) && donos.contains(1223));
  EXPECT_EQ(donos.value(1224), QStringLiteral("frmTabEstadoCivil"));
  EXPECT_FALSE(donos.contains(frmTab06Associacao::FormVistas));
}

// Eliminar on the card a delete left blank goes on as the delete of the key 0, in the tax offices' and the
// identification archives' windows: refused while an employee holds that key, else asked and the row stored
// under it deleted.
TEST_P(LugaresFluxo, EliminarOnABlankCardDeletesTheKey0) {
  prepara(kBairros, {kBairros.direito, kArquivos.direito});
  if (HasFatalFailure())
    return;
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QLatin1String(kArquivos.tabela)), &erro))
      << erro.toStdString();
  registadas << QString::fromLatin1(kArquivos.classe);
  kArquivos.regista();
  for (const JanelaLugar *j : {&kBairros, &kArquivos}) {
    SCOPED_TRACE(j->classe);
    eliminarNaFichaLimpaEliminaAChave0(
        j->tabela, j->id, j->codigo, j->nome,
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', 0)")
            .arg(QLatin1String(j->id)),
        "Funcionario", [this, j] { abreDoMenu(j->menu, j->entrada, j->legenda); });
  }
}

QV_INSTANTIATE_DB_TEST(LugaresFluxo);

} // namespace
