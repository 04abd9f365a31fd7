// The print models' register on both engines: a delete shows the neighbouring
// model, on the card and on the list; a supervisor renames a model and its
// block goes with it; the register's keys follow the card and the list.
#include "ModeloReciboFluxo.h"

#include "payslips/ModelosRecibo.h"

#include <QFile>

using namespace modelo_recibo;

namespace {

// The models' codes in the list's order, every row fetched.
QStringList codigosDaLista(LayoutGrid *g) {
  g->fetchAll();
  QStringList c;
  for (int i = 0; i < g->rowCount(); ++i)
    c << g->value(i, QStringLiteral("CodModelo")).toString().trimmed();
  return c;
}

QString codigoActual(LayoutGrid *g) {
  return g->value(g->currentRow(), QStringLiteral("CodModelo")).toString().trimmed();
}

// The list shows a margin of zero or below as "N/D", and one never given as its empty text.
void confereMargensNaLista(LayoutGrid *g, const QStringList &lista) {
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
  // A margin never given takes its default 0, "N/D"; one left empty shows the list's empty text.
  EXPECT_EQ(g->text(int(lista.indexOf(QStringLiteral("Z9"))), QStringLiteral("MEsqModelo")).trimmed(),
            QStringLiteral("N/D"));
  EXPECT_EQ(g->text(int(lista.indexOf(QStringLiteral("Z8"))), QStringLiteral("MEsqModelo")).trimmed(),
            QStringLiteral("N/ Definida"));
}

// The card's own captions, and the side bar: the card's group and the list's,
// each with its items in order.
void confereLegendasEBarraLateral(RecordWindow &r) {
  ASSERT_NO_FATAL_FAILURE(mostra(r, QStringLiteral("A2")));
  ASSERT_NE(r.Pastas(), nullptr);
  EXPECT_EQ(r.Pastas()->tabText(0), QStringLiteral("Modelo"));
  bool data = false;
  for (const QLabel *l : r.findChildren<QLabel *>())
    data = data || (l->text() == QStringLiteral(" Data :") && l->buddy() &&
                    l->buddy()->objectName() == QStringLiteral("EcrData_0"));
  EXPECT_TRUE(data) << "the registration date under \" Data :\"";
  ASSERT_NE(r.Tecla(QStringLiteral("COLUNAS")), nullptr);
  EXPECT_EQ(r.Tecla(QStringLiteral("COLUNAS"))->text(), QStringLiteral("Vistas/Colunas"));
  QStringList lateral;
  for (const ButtonBarGroup &grupo : r.Barra()->groups()) {
    QStringList itens;
    for (const ButtonBarItem &i : grupo.items)
      itens << i.key + QLatin1Char('=') + i.caption;
    lateral << grupo.key + QLatin1Char(':') + grupo.caption + QLatin1Char('[') + itens.join(QLatin1Char(',')) +
                   QLatin1Char(']');
  }
  EXPECT_EQ(lateral.join(QStringLiteral(" | ")),
            QStringLiteral("FICHA:Ficha[GERAL=Alterar Código,EXPORTAR=Exportar Modelo] | "
                           "LISTA:Consulta[CARTAO=Cartão/Lista,GRUPO=Grupos,VISUALIZAR=Listagem Modelos]"));
}

// The toolbar's keys in order with their tips, and the grid menu's entries.
void confereTeclasEMenuDaGrelha(RecordWindow &r) {
  QStringList teclas, menu;
  QToolButton *ferramentas = nullptr;
  for (QAction *a : r.BarraTeclas()->actions()) {
    if (a->isSeparator() || a->objectName().isEmpty())
      continue;
    // A key that is a widget of the bar (the views combo, the drop-down key) carries the tip itself.
    QWidget *w = r.BarraTeclas()->widgetForAction(a);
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
}

// "Listagem Modelos" without its listing says so, in the register's words, and
// the toolbar's help key opens nothing in the register.
void pedeListagemEAjuda(RecordWindow &r, ScriptedDialogs &dialogs) {
  dialogs.acknowledgeExactly(QStringLiteral("Tem de Importar/Configurar a Listagem Nº21500"),
                             frm2004EditRegisto::Titulo, 1);
  ASSERT_NO_FATAL_FAILURE(barra(r, "LISTA", "VISUALIZAR"));
  EXPECT_EQ(dialogs.pending(), 0);
  ASSERT_NE(r.Tecla(QStringLiteral("HELP")), nullptr);
  r.Tecla(QStringLiteral("HELP"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.helps().isEmpty());
}

// The kind of the last message shown whose text begins with the given one; -1: none.
int tipoDa(const ScriptedDialogs &dialogs, const QString &inicio) {
  const QList<ScriptedDialogs::Shown> m = dialogs.messages();
  for (qsizetype i = m.size() - 1; i >= 0; --i)
    if (m.at(i).text.startsWith(inicio))
      return m.at(i).kind;
  return -1;
}

// On the list: Z8 goes and Z9, in its place, is current; then the last, Z9,
// goes and the new last row is current.
void eliminaNaLista(RecordWindow &r, LayoutGrid *g, ScriptedDialogs &dialogs) {
  r.Accao(QStringLiteral("LISTAR"));
  ASSERT_FALSE(r.FichaVisivel());
  struct NaLista {
    const char *eliminado, *actual;
  } const naLista[] = {{"Z8", "Z9"}, {"Z9", nullptr}};
  for (const NaLista &c : naLista) {
    const QStringList lista = codigosDaLista(g);
    const int i = int(lista.indexOf(QString::fromLatin1(c.eliminado)));
    ASSERT_GE(i, 1) << c.eliminado;
    g->setCurrentRow(i);
    ASSERT_EQ(codigoActual(g), QString::fromLatin1(c.eliminado));
    dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    r.Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tipoDa(dialogs, QStringLiteral("Confirma a eliminação deste registo?")),
              CV2004RotinasBase::PerguntaOkCancelarAviso)
        << "OK and Cancel under the warning sign";
    EXPECT_FALSE(r.FichaVisivel());
    EXPECT_EQ(codigoActual(g), c.actual ? QString::fromLatin1(c.actual) : lista.at(lista.size() - 2)) << c.eliminado;
  }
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
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Modelos SET MEsqModelo = NULL WHERE CodModelo = 'Z8'")));
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_FALSE(r->FichaVisivel()) << "models exist: the window opens on the list";
  LayoutGrid *g = r->Grelha();
  QStringList lista = codigosDaLista(g);
  ASSERT_NO_FATAL_FAILURE(confereMargensNaLista(g, lista));
  ASSERT_NO_FATAL_FAILURE(confereLegendasEBarraLateral(*r));
  ASSERT_NO_FATAL_FAILURE(confereTeclasEMenuDaGrelha(*r));
  ASSERT_NO_FATAL_FAILURE(pedeListagemEAjuda(*r, dialogs));

  // On the card: A2 goes and the row before it shows; then the first, A1,
  // goes and the second row's model shows.
  struct NaFicha {
    const char *eliminado, *mostrado;
  } const naFicha[] = {{"A2", "A1"}, {"A1", nullptr}};
  for (const NaFicha &c : naFicha) {
    ASSERT_NO_FATAL_FAILURE(mostra(*r, QString::fromLatin1(c.eliminado)));
    lista = codigosDaLista(g);
    const int i = int(lista.indexOf(QString::fromLatin1(c.eliminado)));
    const QString esperado = c.mostrado ? QString::fromLatin1(c.mostrado) : lista.at(1);
    dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_2"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(coluna(QString::fromLatin1(c.eliminado), "IdModelo").isValid()) << c.eliminado;
    EXPECT_EQ(r->Modo(), 3) << c.eliminado;
    EXPECT_EQ(r->Codigo()->text().trimmed(), esperado) << "after " << c.eliminado << " (row " << i << ")";
    EXPECT_EQ(codigoActual(g), esperado) << "the list on the model shown";
  }
  ASSERT_NO_FATAL_FAILURE(eliminaNaLista(*r, g, dialogs));

  // The only model left, deleted on the list: a new card.
  lista = codigosDaLista(g);
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Modelos WHERE CodModelo <> ?"), {lista.first()}));
  r->Accao(QStringLiteral("REFRESCAR"));
  QApplication::processEvents();
  ASSERT_EQ(codigosDaLista(g), QStringList{lista.first()});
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

// The register's save, as the clerk makes it on the card: an apostrophe typed in the name is stored as "´" and
// shown back as typed; a save over a name another workstation changed since the card read it is refused,
// nothing written and the card kept; a save whose block cannot be written is told in the error dialog with the
// register's failure text and the engine's reason, logged, and leaves the row as it was, the card keeping what
// was typed; a clerk whose right to the menu entry went while the window stood open still saves and deletes.
TEST_P(ModeloReciboFluxoTest, TheRegistersSaveBindsItsTextsAndWritesTheRowWithItsBlockOrNothing) {
  ScriptedDialogs dialogs;
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  auto *nome = r->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"));
  ASSERT_NE(nome, nullptr);
  escreve(nome, QStringLiteral("Recibo d'oficina"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  ASSERT_EQ(r->Modo(), 3);
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "DescModelo").toString(), QStringLiteral("Recibo d´oficina"));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECIBO")));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  EXPECT_EQ(nome->text(), QStringLiteral("Recibo d'oficina"));

  // Another workstation's name is not overwritten.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Modelos SET DescModelo = 'Do outro posto' WHERE CodModelo = "
                                        "'RECCURTO'")));
  escreve(nome, QStringLiteral("Mudado aqui"));
  dialogs.acknowledge(QStringLiteral("O registo foi alterado noutro posto de trabalho depois de ser lido"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(r->Modo(), 1) << "the card keeps what was typed";
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "DescModelo").toString(), QStringLiteral("Do outro posto"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_1"));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));

  // The block's write refused by the database: the row's own write goes back with it.
  const QVariant bloco = coluna(QStringLiteral("RECCURTO"), "ConfModelo");
  if (engine() == DbEngine::SQLite) {
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TRIGGER RecusaBloco BEFORE UPDATE OF ConfModelo ON Modelos BEGIN "
                                          "SELECT RAISE(ABORT, 'bloco recusado'); END")));
  } else {
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE OR REPLACE FUNCTION RecusaBloco() RETURNS trigger AS $$ BEGIN "
                                          "RAISE EXCEPTION 'bloco recusado'; END $$ LANGUAGE plpgsql")));
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TRIGGER RecusaBloco BEFORE UPDATE OF ConfModelo ON Modelos FOR "
                                          "EACH ROW EXECUTE FUNCTION RecusaBloco()")));
  }
  escreve(nome, QStringLiteral("Sem bloco"));
  QFile::remove(CV2004RotinasBase::FicheiroLogErros());
  dialogs.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR/INSERIR MODELO"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(dialogs.pending(), 0);
  ASSERT_EQ(dialogs.errors().size(), 1) << "told in the error dialog";
  EXPECT_EQ(dialogs.errors().constLast().text, QStringLiteral("FALHA AO ACTUALIZAR/INSERIR MODELO"));
  EXPECT_TRUE(dialogs.errors().constLast().errorDescription.contains(QStringLiteral("bloco recusado")));
  {
    QFile log(CV2004RotinasBase::FicheiroLogErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "and written to the error log";
    const QByteArray entrada = log.readAll();
    EXPECT_TRUE(entrada.contains("FALHA AO ACTUALIZAR/INSERIR MODELO"));
    EXPECT_TRUE(entrada.contains("bloco recusado"));
  }
  EXPECT_EQ(r->Modo(), 1);
  EXPECT_EQ(nome->text(), QStringLiteral("Sem bloco"));
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "DescModelo").toString(), QStringLiteral("Do outro posto"));
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "ConfModelo"), bloco);
  ASSERT_TRUE(conn->exec(engine() == DbEngine::SQLite ? QStringLiteral("DROP TRIGGER RecusaBloco")
                                                      : QStringLiteral("DROP TRIGGER RecusaBloco ON Modelos")));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_1"));

  // The right is the menu entry's: a clerk whose rights changed while the
  // window stood open still saves and deletes.
  const auto semDireito6 = [] {
    Direitos::Factos f;
    f.supervisor = false;
    f.ligado = true;
    f.direitos = [](int d) { return d != 6; };
    return f;
  };
  ServicosFicha::Servicos servicos;
  servicos.contexto = [semDireito6] {
    ContextoRegisto c;
    c.utilizador = QStringLiteral("RUI");
    c.factos = semDireito6();
    c.dataTrabalho = QDate(2026, 3, 20);
    return c;
  };
  servicos.factos = semDireito6;
  servicos.utilizador = [] { return QStringLiteral("RUI"); };
  ServicosFicha::instala(std::move(servicos));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  escreve(nome, QStringLiteral("Sem o direito"));
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(r->Modo(), 3) << "saved";
  EXPECT_EQ(coluna(QStringLiteral("RECCURTO"), "DescModelo").toString(), QStringLiteral("Sem o direito"));
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("ESPECIAL")));
  dialogs.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  r->Accao(QStringLiteral("ELIMINAR"));
  QApplication::processEvents();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_FALSE(coluna(QStringLiteral("ESPECIAL"), "IdModelo").isValid()) << "deleted";
  for (const ScriptedDialogs::Shown &m : dialogs.messages())
    EXPECT_FALSE(m.text.contains(QStringLiteral("permissão"))) << m.text.toStdString();
  r->close();
  delete r;
}

// The register's own card: a margin is a change and opens "&Gravar", the kind
// is none; the supervisor's code change refuses a code another model holds
// and the model's own code typed back, and a new code takes the model with its
// block and its id.
TEST_P(ModeloReciboFluxoTest, ASupervisorRenamesAModelAndItsBlockGoesWithIt) {
  ScriptedDialogs dialogs;
  RecordWindow *r = abreRegisto();
  ASSERT_NE(r, nullptr);
  ASSERT_NO_FATAL_FAILURE(mostra(*r, QStringLiteral("RECCURTO")));
  const QString bloco = ModelosRecibo::TextoDoBloco(coluna(QStringLiteral("RECCURTO"), "ConfModelo"));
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
  // Both asked with OK and Cancel under the stop sign.
  EXPECT_EQ(tipoDa(dialogs, QStringLiteral("Alteração de dados não estão gravadas.")),
            CV2004RotinasBase::PerguntaOkCancelar);
  EXPECT_EQ(tipoDa(dialogs, QStringLiteral("Alterações de dados não estão gravadas.")),
            CV2004RotinasBase::PerguntaOkCancelar);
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
  // The look-up finds the model on the card too: its own code, typed back, is refused the same way.
  dialogs.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreve(r->Codigo(), QStringLiteral("RECCURTO"));
  sai();
  EXPECT_EQ(QApplication::focusWidget(), r->Codigo()) << "the model's own code is taken";
  EXPECT_EQ(r->Modo(), 2);
  EXPECT_EQ(dialogs.pending(), 0);
  escreve(r->Codigo(), QStringLiteral("RECOFICINA"));
  sai();
  ASSERT_NO_FATAL_FAILURE(clica(*r, "botao_0"));
  EXPECT_EQ(r->Modo(), 3);
  EXPECT_EQ(coluna(QStringLiteral("RECOFICINA"), "IdModelo").toLongLong(), id);
  EXPECT_EQ(ModelosRecibo::TextoDoBloco(coluna(QStringLiteral("RECOFICINA"), "ConfModelo")), bloco);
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

} // namespace
