// The overtime window of the employee menu, on the real main window and both
// engines: its keys as its modes allow, the employees it offers, a company
// calendar it cannot read, its grid's line keys and fixed columns, Up and
// Down in the hours editor and the toolbar's Gravar taking the hours left
// open in it.
#include "PlanosTrabalhoFluxo.h"

using namespace mainteste;
using namespace mainteste::planostrabalho;

namespace mainteste::planostrabalho {
namespace {

// The overtime window's keys enabled, in the order PROCURAR, ANULAR, GRAVAR, SAIR.
QString teclasLigadas(frmRHextras *h) {
  QString r;
  for (const char *k : {"PROCURAR", "ANULAR", "GRAVAR", "SAIR"})
    r += h->Tecla(QString::fromLatin1(k))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  return r;
}

} // namespace

void PlanosTrabalhoFluxo::confirmaTitulosEDicas(frmRHextras *h) {
  // The main toolbar is hidden while the window is open.
  QApplication::processEvents();
  EXPECT_FALSE(janela->ToolbarVisible());
  EXPECT_EQ(fluxo::controlo<QLabel>(h, QStringLiteral("lblTitulo"))->text(),
            QStringLiteral(" Registo de Horas Extras por Centro de Custo"));
  const QList<QLabel *> legendas = h->findChildren<QLabel *>();
  EXPECT_TRUE(std::any_of(legendas.begin(), legendas.end(), [](QLabel *l) {
    return l->text() == QStringLiteral(" Adiccionar Trabalhador p/ Registo de Horas Extras");
  }));
  const std::pair<const char *, const char *> dicas[] = {{"PROCURAR", "Registar Horas Extras"},
                                                         {"ANULAR", "Anular Alterações"},
                                                         {"GRAVAR", "Gravar Horas Extras"},
                                                         {"SAIR", "Sair"}};
  for (const auto &[chave, dica] : dicas) {
    ASSERT_NE(h->Tecla(QString::fromLatin1(chave)), nullptr) << chave;
    EXPECT_EQ(h->Tecla(QString::fromLatin1(chave))->toolTip(), QString::fromUtf8(dica));
  }
  EXPECT_EQ(fluxo::controlo<QPushButton>(h, QStringLiteral("btCancelar"))->text(), QStringLiteral("Anular"));
  EXPECT_EQ(fluxo::controlo<QPushButton>(h, QStringLiteral("btExit"))->text(), QStringLiteral("Terminar"));
}

void PlanosTrabalhoFluxo::pesquisaSemCalendario(frmRHextras *h, const QList<QDate> &uteis, QCheckBox *activos,
                                                QComboBox *pessoas) {
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE CalendarioEmpresa")));
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA AO PESQUISAR DIAS DE PARAGEM"));
    escolhe(h, "EcrCCusto", kPROD);
    fluxo::controlo<QDateEdit>(h, QStringLiteral("EcrDataIni"))->setDate(uteis.at(0));
    h->Tecla(QStringLiteral("PROCURAR"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(h->Modo(), 1);
    ASSERT_EQ(h->Grelha()->rowCount(), HorasExtra::LinhasIniciais);
    // Weekends still shade.
    EXPECT_EQ(h->Registo().paragem()[0], uteis.at(0).dayOfWeek() >= 6);
    // A stop day's hours are painted on the colour of menus, a working day's are not.
    QTreeView *v = h->Grelha()->tableView();
    const auto fundo = [&](int dia) {
      const QModelIndex i = v->model()->index(0, h->Grelha()->columnIndex(QStringLiteral("HE_D%1").arg(dia)));
      QStyleOptionViewItem o;
      o.initFrom(v);
      o.state &= ~QStyle::State_Selected;
      o.rect = QRect(0, 0, 40, 20);
      QImage imagem(o.rect.size(), QImage::Format_ARGB32);
      imagem.fill(Qt::transparent);
      QPainter p(&imagem);
      v->itemDelegateForIndex(i)->paint(&p, o, i);
      p.end();
      return imagem.pixel(1, 1);
    };
    const QRgb menus = QApplication::palette("QMenu").color(QPalette::Window).rgba();
    for (int dia = 1; dia <= 14; ++dia)
      EXPECT_EQ(fundo(dia) == menus, h->Registo().paragem()[size_t(dia - 1)]) << dia;
  }
  EXPECT_EQ(teclasLigadas(h), QStringLiteral("0101"));
  EXPECT_FALSE(fluxo::controlo<QWidget>(h, QStringLiteral("EcrCCusto"))->isEnabled());
  ASSERT_TRUE(activos->isEnabled());
  activos->setChecked(false);
  EXPECT_GE(pessoas->findText(QStringLiteral("9876 - Saído da Empresa")), 0);
  activos->setChecked(true);
  EXPECT_LT(pessoas->findText(QStringLiteral("9876 - Saído da Empresa")), 0);
}

void PlanosTrabalhoFluxo::confirmaTeclasDasLinhasEColunasFixas(frmRHextras *h) {
  // The grid's line keys, the mode kept: Insert puts a blank line in place of
  // the current one, Ctrl+Insert does nothing, Delete takes the current line
  // out and leaves a blank last line, Insert on the last line and
  // Shift+Insert append one.
  {
    QWidget *g = h->Grelha()->tableView();
    const QString idp = QStringLiteral("IDP");
    const QString pessoa = QString::number(kPessoa);
    const int n = h->Grelha()->rowCount();
    int linha = 0;
    while (linha < n && h->Grelha()->text(linha, idp) != pessoa)
      ++linha;
    ASSERT_LT(linha, n);
    h->Grelha()->setCurrentRow(linha);
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(h->Grelha()->rowCount(), n + 1);
    EXPECT_TRUE(h->Grelha()->text(linha, idp).isEmpty());
    EXPECT_EQ(h->Grelha()->text(linha + 1, idp), pessoa);
    QTest::keyClick(g, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(h->Grelha()->rowCount(), n + 1);
    h->Grelha()->setCurrentRow(linha);
    QTest::keyClick(g, Qt::Key_Delete);
    ASSERT_EQ(h->Grelha()->rowCount(), n + 1);
    EXPECT_EQ(h->Grelha()->text(linha, idp), pessoa);
    EXPECT_TRUE(h->Grelha()->text(n, idp).isEmpty());
    h->Grelha()->setCurrentRow(n);
    QTest::keyClick(g, Qt::Key_Insert);
    EXPECT_EQ(h->Grelha()->rowCount(), n + 2);
    EXPECT_EQ(h->Grelha()->currentRow(), n + 1);
    QTest::keyClick(g, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(h->Grelha()->rowCount(), n + 3);
    EXPECT_EQ(h->Modo(), 1);
    // Every line, blank ones too, holds its number as lines come and go.
    for (int r = 0; r < h->Grelha()->rowCount(); ++r)
      EXPECT_EQ(h->Grelha()->text(r, QStringLiteral("LINHA")), QString::number(r + 1)) << r;
  }
  // The line's number and state (hidden), "E", the employee's id (hidden),
  // number and name stay in place when the days scroll sideways.
  {
    LayoutGrid *g = h->Grelha();
    ASSERT_EQ(g->frozenColumns(), 6);
    QStringList fixas;
    for (int c = 0; c < g->frozenColumns(); ++c)
      fixas << g->column(c).key + (g->column(c).visible ? QString() : QStringLiteral("*"));
    EXPECT_EQ(fixas.join(QLatin1Char(' ')), QStringLiteral("LINHA* STATUS* EDIT IDP* CODP NOMEP"));
    EXPECT_EQ(g->column(6).key, QStringLiteral("ST_D1"));
    EXPECT_EQ(g->column(6).caption, QStringLiteral("St.D1"));
  }
}

void PlanosTrabalhoFluxo::anulaAsHorasEscritas(frmRHextras *h, int linha) {
  // The day's cost-centre cell on cyan, a blocked day's hours on red.
  {
    auto *l = h->findChild<GrelhaLinhas *>();
    ASSERT_NE(l, nullptr);
    const GrelhaLinhas::Declaracao &d = l->Definicao();
    EXPECT_EQ(d.estiloCelula(*l, linha, QStringLiteral("CC_D1")), QStringLiteral("EDIT"));
    EXPECT_EQ(d.estilos.value(QStringLiteral("EDIT")).backColour, QColor(0, 255, 255));
    EXPECT_EQ(d.estilos.value(QStringLiteral("ERRO")).backColour, QColor(255, 0, 0));
  }
  const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1"));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("Ignora as alterações efectuadas?"));
    clica(h, "btCancelar");
    EXPECT_EQ(h->Modo(), 2);
    dialogos.answer(true, QStringLiteral("Ignora as alterações efectuadas?"));
    h->Tecla(QStringLiteral("ANULAR"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(h->Modo(), 0);
  EXPECT_EQ(teclasLigadas(h), QStringLiteral("1001"));
  // The lines stay shown, but take no typing.
  EXPECT_EQ(reclassificacao::editaCelula(h->Grelha(), linha, frmRHextras::ChaveHoras(1)), nullptr);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1")), antes);
  // Another cost centre empties the grid until the next search.
  escolhe(h, "EcrCCusto", kADM);
  EXPECT_EQ(h->Grelha()->rowCount(), 0);
}

} // namespace mainteste::planostrabalho

namespace {

// The overtime window's keys follow its modes: Pesquisar only while choosing,
// Anular after a search (asking first when hours were typed), Gravar once
// something changed, and Terminar always; "Activos" limits the employees
// offered for adding. A company calendar that cannot be read does not stop
// the search.
TEST_P(PlanosTrabalhoFluxo, TheOvertimeWindowsKeysFollowItsModes) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_FALSE(uteis.isEmpty());
  const int saiu = ligacao
                       ->insertReturningId(QStringLiteral("INSERT INTO Status (CodStatus, DescStatus, ProcessaStatus) "
                                                          "VALUES ('SAI', 'Saiu', '1')"),
                                           {}, QStringLiteral("IdStatus"))
                       .toInt();
  ASSERT_GT(saiu, 0) << ligacao->lastError().toStdString();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) VALUES "
                                           "('9876', 'Saído da Empresa', ?)"),
                            {saiu}))
      << ligacao->lastError().toStdString();
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 2);
  frmRHextras *h = aberta<frmRHextras>();
  ASSERT_NE(h, nullptr);
  ASSERT_NO_FATAL_FAILURE(confirmaTitulosEDicas(h));
  auto *activos = fluxo::controlo<QCheckBox>(h, QStringLiteral("ChkActivo"));
  auto *pessoas = fluxo::controlo<QComboBox>(h, QStringLiteral("ComboFunc"));
  EXPECT_EQ(teclasLigadas(h), QStringLiteral("1001"));
  EXPECT_TRUE(activos->isChecked());
  EXPECT_FALSE(activos->isEnabled());
  EXPECT_LT(pessoas->findText(QStringLiteral("9876 - Saído da Empresa")), 0);
  ASSERT_NO_FATAL_FAILURE(pesquisaSemCalendario(h, uteis, activos, pessoas));
  // Adding with no employee chosen, or one already listed: the notice, the
  // list unchanged, and the focus back on the employee picker either way.
  {
    const int antes = h->Grelha()->rowCount();
    for (const int pessoa : {-1, kPessoa, kPessoa}) {
      ScriptedDialogs dialogos;
      if (pessoa < 0) {
        pessoas->setCurrentIndex(-1);
        dialogos.acknowledgeExactly(QStringLiteral("Funcionário não seleccionado ou código inválido."));
      } else {
        escolhe(h, "ComboFunc", pessoa);
        if (linhaDe(h->Grelha(), pessoa) >= 0)
          dialogos.acknowledgeExactly(QStringLiteral("Trabalhador já está na Lista."));
      }
      h->Grelha()->tableView()->setFocus();
      QApplication::processEvents();
      ASSERT_TRUE(h->Grelha()->tableView()->hasFocus());
      clica(h, "btAdd");
      EXPECT_EQ(dialogos.pending(), 0) << pessoa;
      EXPECT_TRUE(pessoas->hasFocus()) << pessoa;
    }
    EXPECT_EQ(h->Grelha()->rowCount(), antes);
    EXPECT_GE(linhaDe(h->Grelha(), kPessoa), 0);
  }

  int linha = -1;
  for (int r = 0; r < h->Grelha()->rowCount(); ++r)
    if (h->Grelha()->text(r, QStringLiteral("IDP")).toInt() == kPessoa)
      linha = r;
  if (linha < 0) {
    escolhe(h, "ComboFunc", kPessoa);
    clica(h, "btAdd");
    linha = 0;
  }
  ASSERT_NO_FATAL_FAILURE(confirmaTeclasDasLinhasEColunasFixas(h));
  escreveHoras(h, linha, 1, QStringLiteral("2"));
  if (HasFatalFailure())
    return;
  ASSERT_EQ(h->Modo(), 2);
  EXPECT_EQ(teclasLigadas(h), QStringLiteral("0111"));
  ASSERT_NO_FATAL_FAILURE(anulaAsHorasEscritas(h, linha));
  // Nothing changed: Terminar closes without a question.
  QPointer<frmRHextras> aberto(h);
  {
    ScriptedDialogs dialogos;
    clica(h, "btExit");
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return aberto.isNull(); }, 2000));
  EXPECT_TRUE(janela->ToolbarVisible());
}

// Up and Down in the hours editor take the value as Enter does and go on
// editing the same day on the line below or above; a refused value keeps the
// editor where it is.
TEST_P(PlanosTrabalhoFluxo, UpAndDownInTheHoursEditorGoOnEditingTheSameDay) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_FALSE(uteis.isEmpty());
  const int outra = ligacao
                        ->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) "
                                                           "SELECT '7001', 'Rui Mota', IdStatus FROM Funcionario "
                                                           "WHERE IdPessoa = ?"),
                                            {kPessoa}, QStringLiteral("IdPessoa"))
                        .toInt();
  ASSERT_GT(outra, 0) << ligacao->lastError().toStdString();
  ScriptedDialogs dialogos;
  frmRHextras *h = nullptr;
  pesquisaHoras(h, kPROD, uteis.at(0));
  if (HasFatalFailure())
    return;
  for (int pessoa : {kPessoa, outra}) {
    escolhe(h, "ComboFunc", pessoa);
    clica(h, "btAdd");
  }
  LayoutGrid *g = h->Grelha();
  const auto linhaDe = [&](int pessoa) {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("IDP")).toInt() == pessoa)
        return r;
    return -1;
  };
  const int ana = linhaDe(kPessoa), rui = linhaDe(outra);
  ASSERT_GE(ana, 0);
  ASSERT_EQ(rui, ana + 1);
  const auto editor = [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
  auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(g, ana, frmRHextras::ChaveHoras(1)));
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  QTest::keyClicks(ed, QStringLiteral("2"));
  QTest::keyClick(ed, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(h->Registo().linhas().at(ana).dias[0].horas, Money::fromInt(2));
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(g->currentRow(), rui);
  EXPECT_EQ(g->columns().at(g->currentColumn()).key, frmRHextras::ChaveHoras(1));
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("4"));
  QTest::keyClick(editor(), Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_EQ(h->Registo().linhas().at(rui).dias[0].horas, Money::fromInt(4));
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(g->currentRow(), ana);
  // More than 24 hours: refused, the editor stays on the line.
  dialogos.acknowledge(HorasExtra::TextoMaximo());
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("25"));
  QTest::keyClick(editor(), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(g->currentRow(), ana);
  EXPECT_EQ(h->Registo().linhas().at(ana).dias[0].horas, Money::fromInt(2));
  if (QLineEdit *f = editor())
    QTest::keyClick(f, Qt::Key_Escape);
  dialogos.answer(true, QStringLiteral("Ignora as alterações efectuadas?"));
  h->close();
  QApplication::processEvents();
}

// Typed hours show in their cell at once; GRAVAR from the toolbar moves no
// focus, and the hours still open in the editor are saved with the others.
TEST_P(PlanosTrabalhoFluxo, GravarFromTheToolbarSavesTheHoursLeftOpenInTheEditor) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_FALSE(uteis.isEmpty());
  ScriptedDialogs dialogos;
  frmRHextras *h = nullptr;
  pesquisaHoras(h, kPROD, uteis.at(0));
  if (HasFatalFailure())
    return;
  LayoutGrid *g = h->Grelha();
  if (linhaDe(g, kPessoa) < 0) {
    escolhe(h, "ComboFunc", kPessoa);
    clica(h, "btAdd");
  }
  const int linha = linhaDe(g, kPessoa);
  ASSERT_GE(linha, 0);
  escreveHoras(h, linha, 1, QStringLiteral("2"));
  ASSERT_EQ(h->Modo(), 2);
  EXPECT_EQ(Money::parse(g->text(linha, frmRHextras::ChaveHoras(1))).value_or(Money()), Money::fromInt(2));
  auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(g, linha, frmRHextras::ChaveHoras(2)));
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  QTest::keyClicks(ed, QStringLiteral("4"));
  h->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(h->Modo(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  const QString horas =
      QStringLiteral("SELECT M.DuracaoDiaMov FROM DiarioMov M INNER JOIN Diario D ON D.IdDiario = M.IdDiario WHERE "
                     "D.IdPessoa = ? AND M.TipoDiaMov = 1 AND M.IdCCusto = ? AND D.DtDiario = ?");
  for (int dia : {1, 2})
    EXPECT_EQ(Money::fromVariant(
                  ligacao->scalar(horas, {kPessoa, kPROD, uteis.at(0).addDays(dia - 1).toString(Qt::ISODate)})),
              Money::fromInt(2 * dia))
        << dia;
  // The line keys act with the grid itself holding the focus.
  const int n = g->rowCount();
  g->tableView()->setFocus();
  g->setCurrentRow(linha);
  QTest::keyClick(g->tableView(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(g->rowCount(), n + 1);
  QTest::keyClick(g->tableView(), Qt::Key_Delete);
  EXPECT_EQ(g->rowCount(), n + 1);
  EXPECT_NE(linhaDe(g, kPessoa), linha) << "the employee's line taken out";
  h->close();
  QApplication::processEvents();
}

} // namespace

namespace {

// A day whose overtime stands in another cost centre shows that centre's code
// and hours, on red and closed to typing; hours are written in the
// workstation's number form ("2,5"), and confirming one unchanged marks nothing.
TEST_P(PlanosTrabalhoFluxo, AnotherCentresOvertimeShowsItsHoursAndHoursTakeTheWorkstationsForm) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_GE(uteis.size(), 2);
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  struct Repoe {
    QLocale l;
    ~Repoe() { QLocale::setDefault(l); }
  } repoe{antes};
  const QString adm =
      ligacao->scalar(QStringLiteral("SELECT CodCCusto FROM CCusto WHERE IdCCusto = ?"), {kADM}).toString().trimmed();
  ASSERT_FALSE(adm.isEmpty());
  // The search starts on the first working day: ADM's hours on it, PROD's on the next working day.
  const int segundo = int(uteis.at(0).daysTo(uteis.at(1))) + 1;
  ASSERT_LT(segundo, 14);
  for (const auto &[data, ccusto] :
       {std::pair{uteis.at(0).toString(Qt::ISODate), kADM}, std::pair{uteis.at(1).toString(Qt::ISODate), kPROD}}) {
    const int id = ligacao
                       ->insertReturningId(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa, HEDiario) VALUES "
                                                          "(?, ?, 1)"),
                                           {data, kPessoa}, QStringLiteral("IdDiario"))
                       .toInt();
    ASSERT_GT(id, 0) << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, "
                                             "DuracaoDiaMov) VALUES (?, ?, 0, 1, ?)"),
                              {id, ccusto, Money::fromDouble(2.5).toVariant()}))
        << ligacao->lastError().toStdString();
  }
  ScriptedDialogs dialogos;
  frmRHextras *h = nullptr;
  pesquisaHoras(h, kPROD, uteis.at(0));
  if (HasFatalFailure())
    return;
  LayoutGrid *g = h->Grelha();
  if (linhaDe(g, kPessoa) < 0) {
    escolhe(h, "ComboFunc", kPessoa);
    clica(h, "btAdd");
  }
  const int linha = linhaDe(g, kPessoa);
  ASSERT_GE(linha, 0);
  // The first day: ADM's 2,5 hours, on red, taking no typing.
  EXPECT_EQ(g->text(linha, QStringLiteral("CC_D1")), adm);
  EXPECT_EQ(g->text(linha, frmRHextras::ChaveHoras(1)), QStringLiteral("2,5"));
  auto *l = h->findChild<GrelhaLinhas *>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Definicao().estiloCelula(*l, linha, frmRHextras::ChaveHoras(1)), QStringLiteral("ERRO"));
  EXPECT_EQ(reclassificacao::editaCelula(g, linha, frmRHextras::ChaveHoras(1)), nullptr);
  // The second day: PROD's own 2,5 hours; confirmed unchanged, nothing is marked.
  EXPECT_EQ(g->text(linha, frmRHextras::ChaveHoras(segundo)), QStringLiteral("2,5"));
  auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(g, linha, frmRHextras::ChaveHoras(segundo)));
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->text(), QStringLiteral("2,5"));
  QTest::keyClick(ed, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(h->Modo(), 1);
  EXPECT_FALSE(h->Registo().linhas().at(linha).editada);
  // Typed hours come back in the same form.
  escreveHoras(h, linha, segundo + 1, QStringLiteral("1,25"));
  EXPECT_EQ(g->text(linha, frmRHextras::ChaveHoras(segundo + 1)), QStringLiteral("1,25"));
  EXPECT_EQ(h->Registo().linhas().at(linha).dias[size_t(segundo)].horas, Money::fromDouble(1.25));
  dialogos.answer(true, QStringLiteral("Ignora as alterações efectuadas?"));
  h->close();
  QApplication::processEvents();
}

} // namespace
