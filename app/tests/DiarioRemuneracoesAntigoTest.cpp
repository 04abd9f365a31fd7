// The pay movements' older screen, which no menu opens, on both engines:
// opened from the window registry in the working date's period, its card
// keyed by the employee chosen and the day typed, its states, its field
// rules, its delete, its refusals, its moves through the employee's list and
// a year without a marking period.
#include "DiarioRemuneracoesFluxo.h"

#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "shell/ContextoSessao.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyleOptionComboBox>
#include <QTabBar>

namespace mainteste {

// The older screen's list: Escape does nothing, its toolbar tips, both faces titled with the marking period.
void DiarioRemuneracoesFluxo::confirmaListaDoEcraAntigo(ScriptedDialogs &dialogos) {
  // Its normal and least size: 10 545 x 7 525 twips.
  EXPECT_EQ(tabela->minimumSize(), QSize(10545 / 15, 7525 / 15));
  EXPECT_EQ(controlo<QComboBox>("EcrOpt")->itemText(0), QStringLiteral("Todo Dia"));
  // Escape on the list does nothing.
  ASSERT_FALSE(tabela->FichaVisivel());
  const QPointer<RecordWindow> aberta(tabela);
  tabela->Grelha()->tableView()->setFocus();
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Escape);
  QApplication::processEvents();
  QTest::qWait(0);
  ASSERT_TRUE(aberta && aberta->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
  // The newer screen's toolbar tips.
  const char *const dicas[][2] = {{"REFRESCAR", "Refrescar"}, {"MOVETOP", "Primeiro"}, {"SAIR", "Fechar"}};
  for (const auto &d : dicas)
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(d[0]))->toolTip(), QString::fromUtf8(d[1])) << d[0];
  // Both faces titled with the marking period, its days in the system's short date form.
  const QString titulo =
      QStringLiteral("Remuneraçoes \rPeríodo 3 - %1 de %2 a %3")
          .arg(ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3"))
                   .toString()
                   .trimmed(),
               QStringLiteral("01/03/26"), QStringLiteral("31/03/26"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), titulo);
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), titulo);
}

void DiarioRemuneracoesFluxo::confirmaComandosDoEcraAntigo(ScriptedDialogs &dialogos) {
  EXPECT_EQ(tabela->findChild<QPushButton *>(QStringLiteral("btNova")), nullptr);
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("NOVAMESMA")), nullptr);
  EXPECT_NE(tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("CARTAO")), nullptr);
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("DATA")), nullptr) << "no period choice";
  // The card's group: its tab, the groups of the employee's list, his extract.
  QStringList itens;
  for (const ButtonBarItem &i : tabela->Barra()->group(QStringLiteral("FICHA"))->items)
    itens << i.key + QLatin1Char('=') + i.caption;
  EXPECT_EQ(itens, (QStringList{QStringLiteral("GERAL=Geral"), QStringLiteral("GRUPO=Grupos"),
                                QStringLiteral("ABRIR=Abrir Grupos"), QStringLiteral("FECHAR=Fechar Grupos"),
                                QStringLiteral("MAPAMOV=Mapa de Remunerações")}));
  EXPECT_EQ(tabela->Pastas()->tabText(0), QStringLiteral("Dados Remuneração"));
  EXPECT_FALSE(tabela->Pastas()->isTabVisible(1));
  // Its movement listing, from the list: every employee of the period.
  EXPECT_EQ(
      frmDiarioRem2006::ParametrosListagem(*tabela, frmDiarioRem2006::ListagemMovimentosAntiga),
      (QVariantList{QString(), QStringLiteral("ZZZZ"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM 20710"));
  barra("LISTAGEM");
  EXPECT_EQ(dialogos.pending(), 0);
}

void DiarioRemuneracoesFluxo::percorreEstadosDoNovoAntigo(QLineEdit *dia, QComboBox *pessoa) {
  // "&Novo": state 4, the key open, the movement's fields closed.
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_EQ(estadoAntigo(), "01001010010");
  // The employee chosen: state 7, the key left open, the rest closed until he is checked.
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 1);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Modificar Código"));
  EXPECT_EQ(estadoAntigo(), "00001000011");
  EXPECT_EQ(tabela->Codigo()->text(), numero(1));
  // Left with no day: a new movement of his (4), the focus on to the day.
  dia->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(estadoAntigo(), "01001010010");
  EXPECT_EQ(pessoa->currentData().toInt(), 1);
  EXPECT_EQ(QApplication::focusWidget(), dia);
  // The day typed: state 5; left, no movement stored on it: state 6 keeps "Inserir Ficha", the pay code next.
  dia->setText(QStringLiteral("10-03-2026"));
  QApplication::processEvents();
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Modificar Código"));
  EXPECT_EQ(estadoAntigo(), "00001001111");
  // State 5 applies no unit rule: the quantity and the start hour open on a whole day too.
  EXPECT_EQ(controlo<QComboBox>("EcrOpt")->currentIndex(), 0);
  EXPECT_TRUE(controlo("EcrValor_0")->isEnabled());
  EXPECT_TRUE(controlo("EcrHoraMarca")->isEnabled());
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  EXPECT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_EQ(estadoAntigo(), "11001001110");
  EXPECT_EQ(controlo<QLabel>("lblWeekDay")->text(), QStringLiteral("Ter")) << "10-03-2026, a Tuesday";
  EXPECT_EQ(QApplication::focusWidget(), controlo("EcrCombo_0"));
  EXPECT_EQ(dia->text(), QStringLiteral("10-03-2026"));
}

void DiarioRemuneracoesFluxo::gravaMovimentoAntigo(ScriptedDialogs &dialogos) {
  // The movement typed (state 1 closes the key), refused without its hours, then saved (state 3).
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodHorasExtra]);
  EXPECT_EQ(estadoAntigo(), "11001101101");
  controlo("EcrOpt_0")->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty()) << "the code's description in the notes";
  // The unit's options "Todo Dia" and "Nº Horas =".
  EXPECT_EQ(controlo<QRadioButton>("EcrOpt_0")->text(), QStringLiteral("Todo Dia"));
  clica("EcrOpt_1");
  EXPECT_EQ(controlo<QComboBox>("EcrOpt")->currentIndex(), 1);
  // Enter on the fields that take it themselves: the notes pass over the field after them, Ctrl+Enter
  // there goes to the pay code; "Todo Dia" goes to "&Gravar"; Ctrl+Enter on "Nº Horas =" does nothing.
  QWidget *notas = controlo("EcrTxt_0");
  notas->setFocus(Qt::TabFocusReason);
  QTest::keyClick(notas, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget *duasAdiante = QApplication::focusWidget();
  notas->setFocus(Qt::TabFocusReason);
  QTest::keyClick(notas, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), duasAdiante);
  notas->setFocus(Qt::TabFocusReason);
  QTest::keyClick(notas, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), controlo("EcrCombo_0"));
  controlo("EcrOpt_0")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(controlo("EcrOpt_0"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(0));
  controlo("EcrOpt_1")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(controlo("EcrOpt_1"), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), controlo("EcrOpt_1"));
  EXPECT_EQ(controlo<QComboBox>("EcrOpt")->currentIndex(), 1) << "the unit as chosen";
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(12.5);
  dialogos.acknowledge(MovimentosDiario::TextoSemHoras());
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(2);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE DataMov = '2026-03-10' AND TpUniMov = 1")), 1);
  EXPECT_EQ(QDate::fromString(ligacao->scalar(QStringLiteral("SELECT Registo FROM Movimento")).toString().left(10),
                              Qt::ISODate),
            ContextoSessao::Registo().dataTrabalho)
      << "the registration date the card showed, the working date";
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  EXPECT_EQ(estadoAntigo(), "00111111110");
  EXPECT_EQ(frmDiarioRem2006::ParametrosListagem(*tabela, frmDiarioRem2006::ListagemMovimentosAntiga),
            (QVariantList{numero(1), numero(1), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
  EXPECT_FALSE(controlo("EcrData_1")->isEnabled()) << "the registration date is never typed over";
}

void DiarioRemuneracoesFluxo::voltaAoMovimentoGuardado(QLineEdit *dia, QComboBox *pessoa) {
  // F11 on the card: into the employee's list.
  controlo("EcrTxt_0")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(controlo("EcrTxt_0"), Qt::Key_F11);
  EXPECT_EQ(QApplication::focusWidget(), controlo<LayoutGrid>("GridEX1")->tableView());
  // F11 in the list: back to the employee.
  QTreeView *lista = controlo<LayoutGrid>("GridEX1")->tableView();
  QTest::keyClick(lista, Qt::Key_F11);
  EXPECT_EQ(QApplication::focusWidget(), pessoa);
  // Another movement of his on that day: the key typed again shows the stored one.
  carrega("NOVO");
  EXPECT_EQ(dia->text(), QStringLiteral("10-03-2026")) << "the day typed stays";
  EXPECT_EQ(pessoa->currentIndex(), -1);
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 1);
  EXPECT_EQ(dia->displayText(), QStringLiteral("  -  -    ")) << "another employee empties the day";
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("10-03-2026"));
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 1);
}

void DiarioRemuneracoesFluxo::alteraEDeixaOMovimentoAntigo(QLineEdit *dia, QComboBox *pessoa) {
  // A change of the stored movement closes its key until it is dropped.
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(20);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_FALSE(dia->isEnabled());
  carrega("ANULAR");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor_1")->value(), 12.5);
  EXPECT_TRUE(dia->isEnabled());
  // Another employee chosen closes the movement's fields; Escape drops it, his empty day opening a new card.
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 2);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Modificar Código"));
  EXPECT_FALSE(controlo<QDoubleSpinBox>("EcrValor_1")->isEnabled());
  QTest::keyClick(pessoa, Qt::Key_Escape);
  EXPECT_EQ(tabela->Modo(), 4);
  // Escape's rule seen again on the new card: with "&Gravar" off, the focus waits on "&Anular".
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(1))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
}

void DiarioRemuneracoesFluxo::confirmaDiasDeixados(ScriptedDialogs &dialogos, QLineEdit *dia) {
  // The day left: both ends of the marking period open a new movement on it
  // (6) with its weekday; a day outside it is told and keeps the focus; a day
  // the calendar lacks (or one with a blank inside it) keeps it silently; an incomplete one is emptied and keeps it.
  escolhe("EcrCodigo", 1);
  struct Dia {
    const char *texto;
    int modo;
    const char *semana;
    bool fora, ficaFoco;
    const char *fica;
  };
  for (const Dia &d :
       {Dia{"01-03-2026", 6, "Dom", false, false, "01-03-2026"},
        Dia{"31-03-2026", 6, "Ter", false, false, "31-03-2026"}, Dia{"28-02-2026", 4, "", true, true, "28-02-2026"},
        Dia{"01-04-2026", 4, "", true, true, "01-04-2026"}, Dia{"31-02-2026", 4, "", false, true, "31-02-2026"},
        Dia{"1 -03-2026", 4, "", false, true, "1 -03-2026"}, Dia{"12-03-2", 4, "", false, true, "  -  -    "}}) {
    dia->setFocus(Qt::TabFocusReason);
    dia->setText(QString::fromLatin1(d.texto));
    if (d.fora)
      dialogos.acknowledge(MovimentosDiario::TextoForaDaMarcacao());
    tabela->Botao(4)->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(dialogos.pending(), 0) << d.texto;
    EXPECT_EQ(tabela->Modo(), d.modo) << d.texto;
    EXPECT_EQ(controlo<QLabel>("lblWeekDay")->text(), QString::fromLatin1(d.semana)) << d.texto;
    EXPECT_EQ(QApplication::focusWidget() == dia, d.ficaFoco) << d.texto;
    EXPECT_EQ(dia->displayText(), QString::fromLatin1(d.fica)) << d.texto;
  }
  tabela->Codigo()->setText(numero(1));
}

void DiarioRemuneracoesFluxo::confirmaListasDoEcraAntigo() {
  // Its lists: the stored quantity itself; on the card the designation and the hour before the unit value.
  const auto mostradas = [](LayoutGrid *g) {
    QStringList l;
    for (const GridColumn &c : g->columns())
      if (c.visible)
        l << c.caption;
    return l;
  };
  LayoutGrid *doFuncionario = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  ASSERT_NE(doFuncionario, nullptr);
  EXPECT_EQ(mostradas(doFuncionario), (QStringList{"Data", "Rem.", "Designação da Rem.", "+SR", "-SR", "Tipo", "Qt.",
                                                   "Hora", "Valor Unit.", "C.Custo", "C.Analitico", "Registo"}));
  EXPECT_EQ(doFuncionario->printSettings().header1, QStringLiteral("\rMAPA DIÁRIO DE REMUNERAÇÕES"));
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(Money::fromVariant(tabela->Grelha()->value(0, QStringLiteral("QtUniMov"))).toString(2),
            QStringLiteral("2.00"));
  EXPECT_EQ(tabela->Grelha()->columnIndex(QStringLiteral("QtUnidades")), -1);
  // The list draws each movement's date on the tooltip background, its other cells and its group rows as they are.
  QTreeView *v = tabela->Grelha()->tableView();
  v->expandAll();
  const QModelIndex grupo = v->model()->index(0, 0);
  const bool agrupada = v->model()->hasChildren(grupo);
  const auto fundo = [&](const char *coluna, bool doGrupo) {
    const int c = tabela->Grelha()->columnIndex(QString::fromLatin1(coluna));
    const QModelIndex i = doGrupo || !agrupada ? v->model()->index(0, c) : v->model()->index(0, c, grupo);
    QStyleOptionViewItem o;
    o.initFrom(v);
    o.rect = QRect(0, 0, 80, 20);
    o.state &= ~QStyle::State_Selected;
    QImage img(80, 20, QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    v->itemDelegateForIndex(i)->paint(&p, o, i);
    p.end();
    return img.pixelColor(1, 1);
  };
  const QColor dica = v->palette().color(QPalette::ToolTipBase);
  EXPECT_EQ(fundo("DataMov", false), dica);
  EXPECT_NE(fundo("CodRem", false), dica);
  if (agrupada) {
    EXPECT_NE(fundo("DataMov", true), dica);
  }
}

namespace {

// The older screen, which no menu opens: from the window registry, in the
// working date's period with no period asked for, its card keyed by the
// employee chosen and the day typed, each checked on leaving it, and each of
// the card's states opening what it opens.
TEST_P(DiarioRemuneracoesFluxo, TheOlderScreenTakesOneMovementOfTheTypedDay) {
  ScriptedDialogs dialogos;
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(confirmaListaDoEcraAntigo(dialogos));
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  ASSERT_TRUE(dia && pessoa);
  confirmaComandosDoEcraAntigo(dialogos);
  ASSERT_NO_FATAL_FAILURE(percorreEstadosDoNovoAntigo(dia, pessoa));
  ASSERT_NO_FATAL_FAILURE(gravaMovimentoAntigo(dialogos));
  voltaAoMovimentoGuardado(dia, pessoa);
  alteraEDeixaOMovimentoAntigo(dia, pessoa);
  confirmaDiasDeixados(dialogos, dia);
  ASSERT_NO_FATAL_FAILURE(confirmaListasDoEcraAntigo());
}

// The older card's field rules: the pay code's "Envia p/ Recibo" and
// description, a whole day not sent to the slip carrying both meal-allowance
// marks, and the hours checked against a working day's.
// The day box laid over its calendar, which leaves its button showing: given the focus it takes the box's
// day (the working date when the box holds none, a day past its month carried
// into the next); a date chosen and the calendar closed writes it into the box
// as "dd-MM-yyyy" and checks it; Escape empties the box and gives it the focus.
TEST_P(DiarioRemuneracoesFluxo, TheOlderDaysCalendarFillsTheDayBox) {
  ScriptedDialogs dialogos;
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  controlo("EcrCodigo")->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 1);
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  auto *cal = controlo<QDateEdit>("EcrData_0");
  ASSERT_TRUE(dia && cal);
  // The box laid inside the picker, 40 and 30 twips in, 325 and 60 narrower and lower, clear of its button.
  // (this style's button is wider: the box stops short of it).
  ASSERT_EQ(dia->parentWidget(), cal);
  QStyleOptionComboBox opcao;
  opcao.initFrom(cal);
  opcao.editable = true;
  opcao.subControls = QStyle::SC_All;
  const int botao = cal->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, cal).left();
  const QRect dentro(QPoint(3, 2), QPoint(std::min(3 + cal->width() - 22, botao) - 1, 2 + cal->height() - 4 - 1));
  EXPECT_EQ(dia->geometry(), dentro);
  EXPECT_LT(dia->geometry().right(), botao) << "the picker's button showing";
  // The key open: the picker shown, the box without a border in a regular font. The movement's fields
  // closed until the key is: the button face under the button shadow, their labels in the shadow too.
  EXPECT_TRUE(cal->isVisible());
  EXPECT_FALSE(dia->hasFrame() || dia->font().bold());
  auto *notas = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_FALSE(notas->isEnabled());
  const QPalette sistema = QApplication::palette();
  EXPECT_EQ(notas->palette().color(QPalette::Disabled, QPalette::Base), sistema.color(QPalette::Button));
  EXPECT_EQ(notas->palette().color(QPalette::Disabled, QPalette::Text), sistema.color(QPalette::Dark));
  ASSERT_NE(ConstrutorFicha::Legenda(notas), nullptr);
  EXPECT_EQ(ConstrutorFicha::Legenda(notas)->palette().color(QPalette::WindowText), sistema.color(QPalette::Dark));
  cal->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(cal->date(), ContextoSessao::Registo().dataTrabalho) << "an empty box: the working date";
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("32-02-2026"));
  cal->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(cal->date(), QDate(2026, 3, 4)) << "day 32 of February carried into March";
  // A day of the period chosen in the calendar, and the calendar closed.
  QWidget *calendario = cal->calendarWidget()->window();
  calendario->show();
  cal->setDate(QDate(2026, 3, 11));
  calendario->hide();
  QTest::qWait(20);
  EXPECT_EQ(dia->text(), QStringLiteral("11-03-2026"));
  EXPECT_EQ(tabela->Modo(), 6) << "the day checked: a new movement of the employee on it";
  EXPECT_EQ(ConstrutorFicha::Legenda(notas)->palette().color(QPalette::WindowText),
            sistema.color(QPalette::ButtonText));
  // A field changed closes the key: the box alone, bold, with its border.
  tabela->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  QTest::qWait(20);
  QTest::keyClicks(notas, QStringLiteral("Nota"));
  QApplication::processEvents();
  ASSERT_FALSE(dia->isEnabled());
  EXPECT_EQ(dia->geometry(), cal->rect()) << "the box over the whole picker, nothing of the picker showing";
  EXPECT_FALSE(cal->isEnabled());
  EXPECT_TRUE(dia->hasFrame() && dia->font().bold());
  carrega("ANULAR");
  QApplication::processEvents();
  ASSERT_TRUE(dia->isEnabled());
  EXPECT_TRUE(cal->isVisible());
  EXPECT_EQ(dia->geometry(), dentro);
  // The keys the box leaves do not reach the picker under it: Up there changes no date.
  const QDate antes = cal->date();
  dia->setFocus(Qt::TabFocusReason);
  QTest::keyClick(dia, Qt::Key_Up);
  EXPECT_EQ(cal->date(), antes);
  EXPECT_EQ(dia->text(), QStringLiteral("11-03-2026"));
  // Escape empties the box.
  tabela->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  QTest::qWait(20);
  cal->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), cal);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(dia->displayText(), QStringLiteral("  -  -    "));
  EXPECT_EQ(QApplication::focusWidget(), dia)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  // The box's mask: the cursor on its first character, the digits typed over its blanks.
  QApplication::processEvents();
  EXPECT_EQ(dia->cursorPosition(), 0);
  QTest::keyClicks(dia, QStringLiteral("11032026"));
  EXPECT_EQ(dia->text(), QStringLiteral("11-03-2026"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(DiarioRemuneracoesFluxo, TheOlderCardsFieldsFollowTheirRules) {
  ScriptedDialogs dialogos;
  const int naoEnvia = e.idCodigo[EmpresaTeste::CodAjudasPais];
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET ProcMovCodRem = 0 WHERE IdCodRem = ?"), {naoEnvia}));
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  novoAntigo(1, "11-03-2026");
  ASSERT_FALSE(HasFatalFailure());
  auto *envia = controlo<QCheckBox>("EcrFlag_2");
  auto *adiciona = controlo<QCheckBox>("EcrFlag_0");
  auto *retira = controlo<QCheckBox>("EcrFlag_1");
  auto *notas = controlo<QLineEdit>("EcrTxt_0");
  auto *codigo = controlo<QComboBox>("EcrCombo_0");
  // A code sent to the slip ticks the box; one that is not, on a whole day, unticks it and ticks both marks.
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodHorasExtra]);
  EXPECT_TRUE(envia->isChecked());
  EXPECT_FALSE(adiciona->isChecked() || retira->isChecked());
  escolhe("EcrCombo_0", naoEnvia);
  EXPECT_FALSE(envia->isChecked());
  EXPECT_TRUE(adiciona->isChecked() && retira->isChecked());
  // Leaving the code: empty notes take its description, notes typed stay.
  codigo->setFocus(Qt::TabFocusReason);
  notas->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(notas->text(),
            ligacao->scalar(QStringLiteral("SELECT DescCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {naoEnvia})
                .toString()
                .trimmed());
  notas->setText(QStringLiteral("trabalho ao domingo"));
  codigo->setFocus(Qt::TabFocusReason);
  notas->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(notas->text(), QStringLiteral("trabalho ao domingo"));
  // An hours movement unticked keeps its marks as they are.
  adiciona->setChecked(false);
  retira->setChecked(false);
  auto *unidade = controlo<QComboBox>("EcrOpt");
  unidade->setCurrentIndex(1);
  QApplication::processEvents();
  envia->setChecked(true);
  envia->setChecked(false);
  EXPECT_FALSE(adiciona->isChecked() || retira->isChecked());
  // The hours left: up to a working day's taken, more asked about, none a whole day.
  auto *qt = controlo<QDoubleSpinBox>("EcrValor_0");
  const double h = CV2004RotinasBase::ValorDeTexto(ClsDefault::daSessao(sessao).HorasWorkDia()).toDouble();
  const QString pergunta = QStringLiteral("Nº DE HORAS DE FALTA SUPERIOR AO Nº HORAS DIA. CONFIRMA?");
  struct Caso {
    double horas;
    int resposta; // -1 no question, 0 No, 1 Yes
    int unidade;
    double fica;
  };
  for (const Caso &c : {Caso{h, -1, 1, h}, Caso{h + 2, 1, 1, h + 2}, Caso{h + 2, 0, 0, 0}, Caso{0, -1, 0, 0}}) {
    unidade->setCurrentIndex(1);
    QApplication::processEvents();
    qt->setFocus(Qt::TabFocusReason);
    qt->setValue(c.horas);
    if (c.resposta >= 0)
      dialogos.answer(c.resposta == 1, pergunta);
    notas->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << c.horas;
    EXPECT_EQ(unidade->currentIndex(), c.unidade) << c.horas << " " << c.resposta;
    EXPECT_EQ(qt->value(), c.fica) << c.horas << " " << c.resposta;
  }
}

// The older screen's delete on the card: the period list on the card's
// employee, the card on his first remaining day, or with none left on an
// empty day keeping him; "Cancel" and a refusal give the picker the focus.
TEST_P(DiarioRemuneracoesFluxo, TheOlderScreensDeleteOnTheCardGoesToTheEmployeesFirstRemainingDay) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-02"}, {2, "2026-03-05"}, {2, "2026-03-06"}});
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 2);
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("06-03-2026"));
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  ASSERT_EQ(tabela->IdRegisto().toInt(), idMov(2, "2026-03-06"));
  // Cancel: nothing deleted, the picker focused.
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelarAviso)
      << "OK and Cancel under the exclamation sign";
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Diário de Remunerações"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 3);
  EXPECT_EQ(QApplication::focusWidget(), pessoa);

  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 2")), 1);
  ASSERT_TRUE(tabela->FichaVisivel()) << "the card stays";
  EXPECT_EQ(dia->text(), QStringLiteral("05-03-2026"));
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(2, "2026-03-05"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->Pastas()->currentIndex(), 0);
  LayoutGrid *periodo = tabela->Grelha();
  EXPECT_EQ(periodo->value(periodo->currentRow(), QStringLiteral("IdPessoa")).toInt(), 2)
      << "the period list on the card's employee";

  // His last one: an empty day, the employee kept, ready for a new movement.
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 2")), 0);
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_TRUE(dia->text().remove(QLatin1Char('-')).trimmed().isEmpty()) << dia->text().toStdString();
  EXPECT_EQ(pessoa->currentData().toInt(), 2);
  EXPECT_EQ(tabela->Codigo()->text(), numero(2));
  EXPECT_EQ(tabela->Modo(), 4) << "a new movement";
  EXPECT_EQ(periodo->rowCount(), 1);
}

// The older screen's refusals: information boxes under its caption, its own lock text.
TEST_P(DiarioRemuneracoesFluxo, TheOlderScreenTellsItsRefusalsUnderItsCaption) {
  ScriptedDialogs dialogos;
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  novoAntigo(1, "12-03-2026");
  ASSERT_FALSE(HasFatalFailure());
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(10);
  gravaRecusado(dialogos, MovimentosDiario::TextoSemCodigoAntigo(), 1, QStringLiteral("Diário de Remunerações"));
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  processaRecibo(1);
  gravaRecusado(dialogos, MovimentosDiario::TextoReciboProcessadoAntigo(), 4, QStringLiteral("Diário de Remunerações"),
                200001);
  // A delete under the processed slip is refused before any question; another employee's is asked under the caption.
  carrega("ANULAR");
  for (int pessoa : {1, 2})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, IdCodRem, TpUniMov, QtUniMov, "
                                             "ValUniMov) VALUES (?, '2026-03-13', ?, 0, 0, 5)"),
                              {pessoa, e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  carrega("LISTAR");
  carrega("REFRESCAR");
  for (int pessoa : {1, 2}) {
    LayoutGrid *g = tabela->Grelha();
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->value(r, QStringLiteral("IdPessoa")).toInt() == pessoa)
        g->setCurrentRow(r);
    if (pessoa == 1)
      dialogos.acknowledge(MovimentosDiario::TextoReciboProcessadoApagar());
    else
      dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    carrega("ELIMINAR");
    ASSERT_EQ(dialogos.pending(), 0) << pessoa;
    EXPECT_EQ(dialogos.messages().last().kind, pessoa == 1 ? 4 : CV2004RotinasBase::PerguntaOkCancelarAviso);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Diário de Remunerações"));
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 2")), 0);
}

// The older card's moves walk the employee's list and ask first when the
// card holds changes: Cancel keeps them with the list on its new row.
TEST_P(DiarioRemuneracoesFluxo, TheOlderCardMovesThroughTheEmployeesListAndAsksFirst) {
  ScriptedDialogs dialogos;
  for (const char *d : {"2026-03-05", "2026-03-06"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, IdCodRem, TpUniMov, QtUniMov, "
                                             "ValUniMov, ObsMov) VALUES (2, ?, ?, 0, 0, 5, 'dia')"),
                              {QString::fromLatin1(d), e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  controlo("EcrCodigo")->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 2);
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("05-03-2026"));
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  ASSERT_EQ(tabela->Modo(), 3);
  ASSERT_EQ(tabela->IdRegisto().toInt(), idMov(2, "2026-03-05"));
  auto *l = controlo<LayoutGrid>("GridEX1");
  ASSERT_EQ(l->rowCount(), 2);
  auto *valor = controlo<QDoubleSpinBox>("EcrValor_1");
  valor->setValue(7);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 1);
  dialogos.answer(false, QStringLiteral("Deseja Continuar ?"));
  QTest::keyClick(valor, Qt::Key_PageDown);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelar);
  EXPECT_EQ(l->currentRow(), 1) << "the list on its new row";
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(valor->value(), 7) << "the card keeps its change";
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  QTest::keyClick(valor, Qt::Key_PageDown);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(2, "2026-03-06"));
  EXPECT_EQ(dia->text(), QStringLiteral("06-03-2026"));
  EXPECT_EQ(QApplication::focusWidget(), controlo("EcrCodigo"));
  // Nothing pending: the move asks nothing.
  QTest::keyClick(controlo("EcrCodigo"), Qt::Key_PageUp);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(2, "2026-03-05"));
  EXPECT_EQ(dialogos.pending(), 0);
  // A row chosen in the employee's list shows its movement, a change pending or not.
  valor->setFocus(Qt::TabFocusReason);
  valor->setValue(8);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 1);
  l->tableView()->setFocus(Qt::MouseFocusReason);
  l->setCurrentRow(1);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(2, "2026-03-06"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor->value(), 5);
}

// A save on the older card, a stored movement's change as a new one's: the
// card shows what it wrote ("Consulta Ficha", the key open) and the employee
// picker takes the focus.
TEST_P(DiarioRemuneracoesFluxo, TheOlderCardsSaveShowsTheMovementAndFocusesTheEmployee) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, IdCodRem, TpUniMov, QtUniMov, "
                                           "ValUniMov, ObsMov) VALUES (2, '2026-03-05', ?, 0, 0, 5, 'dia')"),
                            {e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 2);
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("05-03-2026"));
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  ASSERT_EQ(tabela->Modo(), 3);
  auto *valor = controlo<QDoubleSpinBox>("EcrValor_1");
  for (double v : {7.0, 9.0}) {
    valor->setFocus(Qt::TabFocusReason);
    valor->setValue(v);
    QApplication::processEvents();
    ASSERT_EQ(tabela->Modo(), 1);
    carrega("GRAVAR");
    QTest::qWait(20);
    EXPECT_EQ(dialogos.pending(), 0) << v;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 2 AND ValUniMov = %1").arg(v)), 1)
        << v;
    EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Consulta Ficha")) << v;
    EXPECT_EQ(estadoAntigo(), "00111111110") << v;
    EXPECT_TRUE(pessoa->isEnabled()) << v;
    EXPECT_EQ(QApplication::focusWidget(), pessoa) << v;
  }
}

// The older card's day box: Enter checks the key and goes on to the tab strip
// once the pay code is open; the card cleared for a new movement keeps the start hour it showed.
TEST_P(DiarioRemuneracoesFluxo, TheOlderDayBoxsEnterGoesToTheTabsAndAClearedCardKeepsTheHour) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, IdCodRem, TpUniMov, QtUniMov, "
                                   "ValUniMov, ObsMov, HoraMov) VALUES (2, '2026-03-05', ?, 1, 2, 5, 'h', '08:30')"),
                    {e.idCodigo[EmpresaTeste::CodHorasExtra]}));
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 2);
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("05-03-2026"));
  QTest::keyClick(dia, Qt::Key_Return);
  QTest::qWait(20);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Pastas()->tabBar());
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("08:30"));
  carrega("NOVO");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("08:30")) << "the hour shown kept";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The older screen over a year without periods: its card closed, "Período Inválido".
TEST_P(DiarioRemuneracoesFluxo, TheOlderScreenWithoutAMarkingPeriodClosesItsCard) {
  ScriptedDialogs dialogos;
  exec("DELETE FROM Periodo");
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(),
            QStringLiteral("Remunerações \rSem Período de Marcação de Faltas Definido ..."));
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Período Inválido"));
  EXPECT_EQ(estadoAntigo(), "00001010000");
  EXPECT_EQ(dialogos.pending(), 0);
  // The key and the period list on the button face, the key's texts and labels in the button shadow.
  const QPalette sistema = QApplication::palette();
  const QColor face = sistema.color(QPalette::Active, QPalette::Button);
  const QColor sombra = sistema.color(QPalette::Active, QPalette::Dark);
  for (const char *nome : {"EcrCodigo", "EcrMaskData_0", "EcrData_0"}) {
    QWidget *c = controlo(nome);
    ASSERT_NE(c, nullptr) << nome;
    EXPECT_EQ(c->palette().color(QPalette::Disabled, QPalette::Base), face) << nome;
    EXPECT_EQ(c->palette().color(QPalette::Disabled, QPalette::Text), sombra) << nome;
  }
  for (const char *nome : {"EcrCodigo"}) {
    QLabel *legenda = ConstrutorFicha::Legenda(controlo(nome));
    ASSERT_NE(legenda, nullptr) << nome;
    EXPECT_EQ(legenda->palette().color(QPalette::Disabled, QPalette::WindowText), sombra) << nome;
  }
  EXPECT_EQ(tabela->Grelha()->tableView()->palette().color(QPalette::Active, QPalette::Base), face);
}

// Each screen prints the list it shows under that list's own titles: on the
// newer card the employee's list, "DIÁRIO DE REMUNERAÇÕES" over
// "Remunerações"; on the older card its fixed "MAPA DIÁRIO DE
// REMUNERAÇÕES" over "Funcionário", and its IMPRIMIR prints the grid as it
// prints itself, through the print dialog.
TEST_P(DiarioRemuneracoesFluxo, EachScreenPrintsTheListShownUnderItsOwnTitles) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-02"}, {2, "2026-03-05"}, {2, "2026-03-06"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  mostraLinha(idMov(2, "2026-03-05"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(tabela->FichaVisivel());
  carrega("PREVIEW");
  QString papel = textoDaPrevia(tabela);
  for (const char *s : {"DIÁRIO DE REMUNERAÇÕES", "Remunerações", "05-03-2026", "06-03-2026"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  EXPECT_FALSE(papel.contains(QStringLiteral("02-03-2026"))) << "the other employee's day";
  EXPECT_EQ(tabela->Detalhe(0)->Grelha()->gridLines(), GridLines::Vertical);
  carrega("LISTAR");
  EXPECT_EQ(tabela->Grelha()->gridLines(), GridLines::Vertical);
  carrega("SAIR");
  QApplication::processEvents();

  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
  // Its toolbar follows the grid shown: FICHA and LISTAR stay, enabled or not.
  const auto estados = [&](std::initializer_list<const char *> teclas) {
    std::string r;
    for (const char *k : teclas) {
      QAction *a = tabela->Tecla(QString::fromLatin1(k));
      r += !a || !a->isVisible() ? '-' : a->isEnabled() ? '1' : '0';
    }
    return r;
  };
  const auto teclas = {"GRAVAR",   "ANULAR",  "LISTAR",  "FICHA",   "REFRESCAR", "LAYOUT",  "COLUNAS",   "AGRUPAR",
                       "PROCURAR", "FILTRAR", "ORDENAR", "PREVIEW", "IMPRIMIR",  "MOVETOP", "MOVEBOTTOM"};
  EXPECT_EQ(estados(teclas), "000111111111111");
  carrega("NOVO");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  pessoa->setFocus(Qt::TabFocusReason);
  escolhe("EcrCodigo", 2);
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("06-03-2026"));
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  ASSERT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), 2);
  EXPECT_EQ(estados(teclas).substr(2), "1010000001111");
  carrega("PREVIEW");
  papel = textoDaPrevia(tabela);
  for (const char *s : {"MAPA DIÁRIO DE REMUNERAÇÕES", "Funcionário", "05-03-2026", "06-03-2026"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  EXPECT_FALSE(papel.contains(QStringLiteral("02-03-2026")));
  const QString pdf =
      QDir(QDir::tempPath()).filePath(QStringLiteral("diario-antigo-%1.pdf").arg(QCoreApplication::applicationPid()));
  QFile::remove(pdf);
  bool viuDialogo = false;
  QTimer::singleShot(0, [&] {
    auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    viuDialogo = true;
    d->printer()->setOutputFormat(QPrinter::PdfFormat);
    d->printer()->setOutputFileName(pdf);
    d->done(QDialog::Accepted);
  });
  carrega("IMPRIMIR");
  QApplication::processEvents();
  EXPECT_TRUE(viuDialogo) << "the grid prints itself through the print dialog";
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  QFile::remove(pdf);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
} // namespace mainteste
