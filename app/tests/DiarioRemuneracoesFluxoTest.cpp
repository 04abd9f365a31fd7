// The month's pay movements as a clerk enters them, from the staff menu's
// "Diário de Remunerações", on both engines: movements of two employees added
// on the card (overtime hours at a unit value with a meal-allowance day
// removed and a cost centre, days of an allowance), one changed, one deleted,
// the list filtered and printed; the period's slips generated from the pay-run
// dialog of "Gerir R&ecibos" take them as earning lines; once a slip is
// processed from its card the journal's save refuses its employee's movements
// and still takes the other's.
#include "EmpresaFluxo.h"
#include "FluxoApoio.h"
#include "PreviaTeste.h"
#include "RecibosDoMenu.h"
#include "TabelaFluxo.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "employees/MovimentosDiario.h"
#include "employees/frmDiarioRem2006.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "listings/tests/GridToolsFixture.h"
#include "payroll/ClsDefault.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/frmSelPeriodo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace mainteste {
namespace {

constexpr int kPeriodo = 3;

class DiarioRemuneracoesFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    if (!monta({"Movimento"}, frmDiarioRem2006::Classe, frmDiarioRem2006::Regista, {MovimentosDiario::Direito, 69}))
      return;
    if (HasFatalFailure())
      return;
    preparaEmpresa(*ligacao, sessao, 2, kPeriodo, ctx, e);
    if (HasFatalFailure())
      return;
    ASSERT_EQ(e.comRecibo, 2);
    // The journal's movements are the only ones, of two codes marked for movements.
    exec("DELETE FROM Movimento");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET MovCodRem = 1, ProcMovCodRem = 1 WHERE "
                                             "IdCodRem IN (?, ?)"),
                              {e.idCodigo[EmpresaTeste::CodHorasExtra], e.idCodigo[EmpresaTeste::CodAjudasPais]}));
    exec("INSERT INTO CCusto (CodCCusto, DescCCusto, ActivoCCusto) VALUES ('ARM', 'Armazém', 1)");
    // The pay run's windows, for the road from the journal to the slips.
    registadas << QStringLiteral("frmRecibos") << QStringLiteral("frmGeraRecibos");
    frmRecibos::Regista();
    frmGeraRecibos::Regista();
  }
  void TearDown() override { TabelaFluxo::TearDown(); }

  // The window from the menu, the period dialog that comes up at once accepted on March.
  void abre() {
    fluxo::respondeModal("frmSelPeriodo", "botao_0");
    abreDoMenu("mnuOpFunc", 11, "Diário de Remunerações");
    for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i)
      QTest::qWait(10);
    QTest::qWait(100);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the period dialog stays open";
    tabela->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  }
  QString numero(int i) {
    return ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {i})
        .toString()
        .trimmed();
  }
  void escolhe(const char *combo, const QVariant &id) {
    auto *c = controlo<QComboBox>(combo);
    const int i = c->findData(id);
    ASSERT_GE(i, 0) << combo << " " << id.toString().toStdString();
    c->setCurrentIndex(i);
    QApplication::processEvents();
  }
  void clica(const char *nome) {
    auto *b = controlo<QPushButton>(nome);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled())
        << nome << " visible " << b->isVisible() << " enabled " << b->isEnabled();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  QString info() { return controlo<QLabel>("lblInfo")->text(); }
  // The card just opened: the clerk enters the picker, chooses the employee and confirms him.
  void confirmaFuncionario(int idPessoa) {
    QTest::qWait(20);
    tabela->window()->activateWindow();
    controlo<QComboBox>("EcrCodigo")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    escolhe("EcrCodigo", idPessoa);
    clica("btSel_0");
  }
  // A new movement typed on the card: the employee confirmed, then the date.
  void novo(int idPessoa, const QDate &d, int codigo, int unidade, double qt, double valor) {
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    carrega("NOVO");
    ASSERT_TRUE(tabela->FichaVisivel());
    confirmaFuncionario(idPessoa);
    EXPECT_EQ(tabela->Codigo()->text(), numero(idPessoa));
    controlo<QDateEdit>("EcrData_0")->setDate(d);
    QApplication::processEvents();
    clica("btSel_1");
    ASSERT_EQ(info(), QStringLiteral("NOVA")) << "a new movement of the employee";
    ASSERT_EQ(tabela->Modo(), 6);
    escolhe("EcrCombo_0", e.idCodigo[codigo]);
    controlo<QComboBox>("EcrOpt")->setCurrentIndex(unidade);
    QApplication::processEvents();
    if (unidade == 1)
      controlo<QDoubleSpinBox>("EcrValor_0")->setValue(qt);
    controlo<QDoubleSpinBox>("EcrValor_1")->setValue(valor);
  }
  void mostraLinha(int idMov) {
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
      if (tabela->Grelha()->value(r, QStringLiteral("IdMov")).toInt() == idMov)
        tabela->Grelha()->setCurrentRow(r);
    carrega("FICHA");
    // The journal's card starts with the row's employee to confirm; his list then gives the movement.
    if (tabela->findChild<QPushButton *>(QStringLiteral("btSel_0"))) {
      QTest::qWait(20);
      EXPECT_EQ(info(), QStringLiteral("-x-"));
      clica("btSel_0");
      auto *l = controlo<LayoutGrid>("GridEX1");
      ASSERT_NE(l, nullptr);
      for (int r = 0; r < l->rowCount(); ++r)
        if (l->value(r, QStringLiteral("IdMov")).toInt() == idMov)
          l->setCurrentRow(r);
      QApplication::processEvents();
      EXPECT_EQ(info(), QStringLiteral("Consulta"));
    }
    ASSERT_EQ(tabela->IdRegisto().toInt(), idMov);
  }
  int conta(const QString &sql, const QVariantList &p = {}) { return ligacao->scalar(sql, p).toInt(); }
  // The older screen from the window registry: no period is asked for.
  void abreAntigo() {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    tabela =
        qobject_cast<RecordWindow *>(RegistoJanelas::abre(QString::fromLatin1(frmDiarioRem2006::ClasseAntiga), &m));
    ASSERT_NE(tabela, nullptr);
    tabela->show();
    QTest::qWait(100);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    tabela->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  }
  // The older card's switches in its states' order: "&Gravar", "&Anular",
  // "&Eliminar", "&Novo", "&Fechar", "Calendário", "Período", the movement's
  // fields, the tab strip, the employee and the day, the editing picture.
  std::string estadoAntigo() {
    std::string r;
    for (int i = 0; i < 5; ++i)
      r += tabela->Botao(i)->isEnabled() ? '1' : '0';
    for (const char *b : {"botao_6", "botao_7"})
      r += controlo(b)->isEnabled() ? '1' : '0';
    r += controlo("EcrValor_1")->isEnabled() ? '1' : '0';
    r += tabela->Pastas()->isEnabled() ? '1' : '0';
    r += controlo("EcrCodigo")->isEnabled() && controlo("EcrMaskData_0")->isEnabled() ? '1' : '0';
    r += controlo("imgStatus")->isVisibleTo(tabela) ? '1' : '0';
    return r;
  }
  // GRAVAR refused with `texto` in a box of its kind, caption and help topic; nothing is written.
  void gravaRecusado(ScriptedDialogs &d, const QString &texto, int tipo, const QString &legenda, int ajuda = 0) {
    d.acknowledge(texto);
    carrega("GRAVAR");
    ASSERT_EQ(d.pending(), 0) << texto.toStdString();
    const ScriptedDialogs::Shown m = d.messages().last();
    EXPECT_EQ(m.kind, tipo) << texto.toStdString();
    EXPECT_EQ(m.caption, legenda) << texto.toStdString();
    EXPECT_EQ(m.helpId, ajuda) << texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);
  }
  // On the older screen, a new card with the employee chosen and the day typed, each left as a clerk does.
  void novoAntigo(int idPessoa, const char *dia) {
    carrega("NOVO");
    controlo("EcrCodigo")->setFocus(Qt::TabFocusReason);
    escolhe("EcrCodigo", idPessoa);
    auto *caixa = controlo<QLineEdit>("EcrMaskData_0");
    caixa->setFocus(Qt::TabFocusReason);
    caixa->setText(QString::fromLatin1(dia));
    tabela->Botao(4)->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    ASSERT_EQ(tabela->Modo(), 6);
  }
  // The employee's normal slip of the period processed, as another workstation's run leaves it.
  void processaRecibo(int idPessoa) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE IdPessoa = ? AND NumPeriodo "
                                             "= ? AND TipoRecibo = 0"),
                              {idPessoa, kPeriodo}));
    if (conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND NumPeriodo = ? AND TipoRecibo = 0 "
                             "AND EstadoRecibo = 1"),
              {idPessoa, kPeriodo}) == 0) {
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, "
                                               "TipoRecibo, EstadoRecibo) VALUES (900, 900, ?, ?, 0, 1)"),
                                {idPessoa, kPeriodo}));
    }
  }
  int numRecibo(int idPessoa) {
    return conta(
        QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = ? AND NumPeriodo = ? AND TipoRecibo = 0"),
        {idPessoa, kPeriodo});
  }
  // Movements of employees on days of March, as another workstation left them (their notes written).
  void movimentos(std::initializer_list<std::pair<int, const char *>> dias) {
    for (const auto &[pessoa, dia] : dias)
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, IdCodRem, TpUniMov, "
                                               "QtUniMov, ValUniMov, ObsMov) VALUES (?, ?, ?, 0, 0, 5, 'dia')"),
                                {pessoa, QString::fromLatin1(dia), e.idCodigo[EmpresaTeste::CodAjudasPais]}))
          << ligacao->lastError().toStdString();
  }
  // The period list's current row on the movement `id`.
  void naLista(int id) {
    LayoutGrid *g = tabela->Grelha();
    g->fetchAll();
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->value(r, QStringLiteral("IdMov")).toInt() == id)
        g->setCurrentRow(r);
    ASSERT_EQ(g->value(g->currentRow(), QStringLiteral("IdMov")).toInt(), id);
  }
  // F6 on the list: the period dialog accepted on the period it shows, or on March's days as a free range.
  void escolhePeriodoDeNovo(bool livre) {
    tabela->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
    tabela->Grelha()->tableView()->setFocus();
    QApplication::processEvents();
    fluxo::modal([&] { QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_F6); },
                 [livre](QWidget *d) {
                   auto *p = qobject_cast<frmSelPeriodo *>(d);
                   ASSERT_NE(p, nullptr);
                   p->chkDatas->setChecked(livre);
                   if (livre) {
                     p->EsqData->setDate(QDate(2026, 3, 1));
                     p->DirData->setDate(QDate(2026, 3, 31));
                   } else {
                     for (int i = 0; i < p->GridEX1->rowCount(); ++i)
                       if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == kPeriodo)
                         p->GridEX1->setCurrentRow(i);
                   }
                   p->botao[0]->click();
                 });
  }
  int idMov(int idPessoa, const char *data) {
    return conta(QStringLiteral("SELECT IdMov FROM Movimento WHERE IdPessoa = ? AND DataMov = ?"),
                 {idPessoa, QString::fromLatin1(data)});
  }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
};

TEST_P(DiarioRemuneracoesFluxo, MovementsEnteredInTheJournalGoIntoTheSlipsUntilTheSlipIsProcessed) {
  ScriptedDialogs dialogos;
  abre();
  if (HasFatalFailure())
    return;
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Diário de Remunerações"));
  EXPECT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), kPeriodo);
  // F6 offers the period again; cancelled, nothing changes.
  fluxo::modal([&] { QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_F6); },
               [](QWidget *d) {
                 EXPECT_EQ(d->objectName(), QStringLiteral("frmSelPeriodo"));
                 d->findChild<QPushButton *>(QStringLiteral("botao_1"))->click();
               });
  EXPECT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), kPeriodo);

  // Employee 1: 3 hours of overtime at 12.50 on the 10th, without that day's
  // meal allowance, charged to the warehouse; 2 hours more on the 11th.
  novo(1, QDate(2026, 3, 10), EmpresaTeste::CodHorasExtra, 1, 3, 12.5);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_2")->isChecked()) << "the code proposes Envia p/ Recibo";
  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  escolhe("EcrCombo_1", conta(QStringLiteral("SELECT IdCCusto FROM CCusto WHERE CodCCusto = 'ARM'")));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 1);
  novo(1, QDate(2026, 3, 11), EmpresaTeste::CodHorasExtra, 1, 2, 12.5);
  carrega("GRAVAR");
  // Employee 2: two days of the allowance at 40.00, and one day on the 12th to be deleted.
  novo(2, QDate(2026, 3, 5), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  novo(2, QDate(2026, 3, 6), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  novo(2, QDate(2026, 3, 12), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 5);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdCCusto > 0")), 1) << "no centre taken over";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1 AND TpUniMov = 1 AND "
                                 "SRDelMov = 1 AND IdCCusto > 0 AND ProcMov = 1 AND DataMov = '2026-03-10'")),
            1);

  // The 11th becomes 1 hour; the 12th is deleted from the list.
  mostraLinha(idMov(1, "2026-03-11"));
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(1);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT QtUniMov FROM Movimento WHERE IdMov = ?"),
                                               {idMov(1, "2026-03-11")}))
                .toString(2),
            QStringLiteral("1.00"));
  carrega("LISTAR");
  const int apagar = idMov(2, "2026-03-12");
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->value(r, QStringLiteral("IdMov")).toInt() == apagar)
      tabela->Grelha()->setCurrentRow(r);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 4);
  ASSERT_EQ(tabela->Grelha()->rowCount(), 4);

  // Filtered on the employee's name, then the filter cleared.
  const QString nome1 =
      ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed();
  fluxo::modal([&] { carrega("FILTRAR"); },
               [&](QWidget *d) {
                 gridtools::pick(d, QStringLiteral("cbfield_0"), QStringLiteral("Nome"));
                 gridtools::pick(d, QStringLiteral("Operador_0"), QStringLiteral("Contem "));
                 auto *caixa = gridtools::child<QLineEdit>(d, QStringLiteral("txtValor_0"));
                 ASSERT_NE(caixa, nullptr);
                 caixa->setFocus();
                 caixa->clear();
                 gridtools::typeText(caixa, nome1);
                 gridtools::click(d, QStringLiteral("botao_0"));
               });
  ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("NomePessoa")).trimmed(), nome1);

  // The list on paper.
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  for (const char *s : {"10-03-2026", "ARM", "11-03-2026"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  EXPECT_FALSE(papel.contains(QStringLiteral("05-03-2026"))) << "the other employee is filtered out";
  fluxo::modal([&] { carrega("FILTRAR"); }, [&](QWidget *d) { gridtools::click(d, QStringLiteral("botao_1")); });
  ASSERT_EQ(tabela->Grelha()->rowCount(), 4);

  // A change of employee 1's unit value of the 10th typed on the card and left
  // unsaved while the pay run goes on in the slips window.
  mostraLinha(idMov(1, "2026-03-10"));
  ASSERT_TRUE(controlo<QDoubleSpinBox>("EcrValor_1")->isEnabled());
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(15);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);

  // The period's slips generated from the pay-run dialog of "Gerir R&ecibos".
  QPointer<RecordWindow> recibos = fluxo::abreRecibos(*janela);
  ASSERT_NE(recibos, nullptr);
  ASSERT_TRUE(fluxo::geraRecibos(recibos, dialogos, kPeriodo, false));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 0")), 2);
  // Each employee's slip on its card: the movements as one earning line per
  // code. Employee 2's allowance: the two days left at 40.00 each (the deleted
  // one gone). Employee 1's overtime: 3 + 1 hours, valued by the code's own
  // rule at 125 % of his hourly pay (4 439.01 x 12 / (52 x 40) x 1.25 =
  // 32.0121), so 4 x 32.0121; his meal allowance takes the 22 working days of
  // March less the day his movement removed, at 6.00.
  frmRecibos::PainelRecibos *slip = fluxo::mostraRecibo(recibos, numRecibo(2));
  ASSERT_NE(slip, nullptr);
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("AJCP")), "2.00d 0.00h x 0.00 = 80.00");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("SR")), "22.00d 0.00h x 6.00 = 132.00");
  slip = fluxo::mostraRecibo(recibos, numRecibo(1));
  ASSERT_NE(slip, nullptr);
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("HE")), "0.00d 4.00h x 32.01 = 128.05");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("SR")), "21.00d 0.00h x 6.00 = 126.00");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("AJCP")), "sem linha de AJCP");
  QSqlQuery h;
  ASSERT_TRUE(ligacao->query(h,
                             QStringLiteral("SELECT H.DiasSubRefeicao, H.DiasPeriodoUtil FROM HorasRecibo H JOIN "
                                            "Recibos R ON R.IdRecibo = H.IdRecibo WHERE R.IdPessoa = ? AND "
                                            "R.TipoRecibo = 0"),
                             {1}));
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.value(0).toInt(), 21) << "the meal-allowance days netted";
  EXPECT_EQ(h.value(1).toInt(), 22);

  // Employee 1's slip processed from its card.
  fluxo::processaReciboDaFicha(recibos);
  EXPECT_EQ(fluxo::controlo<QLabel>(recibos, QStringLiteral("lblEstadoRecibo"))->text(), QStringLiteral("Processado"));
  ASSERT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdPessoa = 1 AND TipoRecibo = 0")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdPessoa = 2 AND TipoRecibo = 0")), 0);
  EXPECT_EQ(dialogos.pending(), 0);

  // Back in the journal, the save of the change left on employee 1's card is refused by the save itself.
  fluxo::activa(tabela);
  dialogos.acknowledgeExactly(MovimentosDiario::TextoReciboProcessado(), QStringLiteral("Diário de Remunerações"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT ValUniMov FROM Movimento WHERE IdMov = ?"),
                                               {idMov(1, "2026-03-10")}))
                .toString(2),
            QStringLiteral("12.50"))
      << "nothing written";
  carrega("ANULAR");

  // Shown again, his movements open read-only.
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  mostraLinha(idMov(1, "2026-03-10"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(controlo<QDoubleSpinBox>("EcrValor_1")->isEnabled()) << "shown, not opened for change";
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  // Nor can a new one of his be typed.
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("NOVO"))->isEnabled());
  EXPECT_FALSE(controlo<QPushButton>("btNova")->isEnabled());
  EXPECT_FALSE(controlo<QDateEdit>("EcrData_0")->isEnabled());
  // Employee 2's, whose slip is still open, are taken.
  mostraLinha(idMov(2, "2026-03-05"));
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(45);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT ValUniMov FROM Movimento WHERE IdMov = ?"),
                                               {idMov(2, "2026-03-05")}))
                .toString(2),
            QStringLiteral("45.00"));
}

// The card's states as the clerk walks them: the employee confirmed, the
// date confirmed (inside the period, both ends included), a new movement on
// the date of a stored one, a date changed, and what each state leaves on.
TEST_P(DiarioRemuneracoesFluxo, TheCardOpensItsFieldsOnlyForAConfirmedEmployeeAndDate) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET ProcMovCodRem = 0 WHERE IdCodRem = ?"),
                            {e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  abre();
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  QTest::qWait(20);
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  auto *data = controlo<QDateEdit>("EcrData_0");
  auto *verData = controlo<QLineEdit>("VerData");
  auto *valor = controlo<QDoubleSpinBox>("EcrValor_1");
  auto *nova = controlo<QPushButton>("btNova");
  const auto ligado = [&](const char *tecla) { return tabela->Tecla(QString::fromLatin1(tecla))->isEnabled(); };
  // Opened: only the employee to choose; the date shows as text.
  EXPECT_EQ(info(), QStringLiteral("-x-"));
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(controlo<QPushButton>("btSel_0")->isEnabled());
  EXPECT_FALSE(controlo<QPushButton>("btSel_1")->isEnabled());
  EXPECT_TRUE(verData->isVisible());
  EXPECT_FALSE(data->isVisible());
  EXPECT_FALSE(valor->isEnabled());
  for (const char *k : {"GRAVAR", "NOVO", "ELIMINAR", "ANULAR"})
    EXPECT_FALSE(ligado(k)) << k;
  EXPECT_TRUE(controlo<QPushButton>("btImp")->isVisible()) << "the extract on the card";

  // No employee chosen: told, nothing changes.
  dialogos.acknowledge(QStringLiteral("Funcionário não seleccionado."));
  clica("btSel_0");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(controlo<QPushButton>("btSel_1")->isEnabled());

  // Employee 2 confirmed, no movements: the date opens, the fields stay closed.
  confirmaFuncionario(2);
  EXPECT_TRUE(data->isVisible() && data->isEnabled());
  EXPECT_FALSE(valor->isEnabled());
  EXPECT_FALSE(ligado("NOVO"));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Unchecked);

  // A day outside the period is refused and the date goes back to its first day.
  data->setDate(QDate(2026, 4, 1));
  dialogos.answer(false, QStringLiteral("Data indicada não pertence ao período seleccionado."));
  clica("btSel_1");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(data->date(), QDate(2026, 3, 1));
  EXPECT_FALSE(valor->isEnabled());
  data->setDate(QDate(2026, 2, 28));
  dialogos.answer(false, QStringLiteral("Data indicada não pertence ao período seleccionado."));
  clica("btSel_1");
  EXPECT_EQ(dialogos.pending(), 0);

  // The period's last day: a new movement, its fields open, the employee and the date closed.
  data->setDate(QDate(2026, 3, 31));
  clica("btSel_1");
  EXPECT_EQ(info(), QStringLiteral("NOVA"));
  EXPECT_TRUE(valor->isEnabled());
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_FALSE(data->isVisible());
  EXPECT_EQ(verData->text(), QStringLiteral("31-03-2026"));
  EXPECT_TRUE(ligado("GRAVAR") && ligado("ANULAR"));
  EXPECT_FALSE(ligado("NOVO") || ligado("ELIMINAR") || nova->isEnabled());
  // The pay code proposes its "Envia p/ Recibo", either way.
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodHorasExtra]);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_2")->isChecked());
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_2")->isChecked());
  valor->setValue(40);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  const int id = idMov(2, "2026-03-31");
  ASSERT_GT(id, 0);
  // Saved: shown, the employee open again, another movement on its date offered.
  EXPECT_EQ(info(), QStringLiteral("Consulta"));
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(ligado("NOVO") && ligado("ELIMINAR") && nova->isEnabled());
  EXPECT_FALSE(ligado("GRAVAR"));

  // "Movimento na Mesma data": a new one on the 31st; "&Anular" goes back to the stored one.
  clica("btNova");
  EXPECT_EQ(info(), QStringLiteral("NOVA"));
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(data->date(), QDate(2026, 3, 31));
  EXPECT_TRUE(valor->isEnabled());
  carrega("ANULAR");
  EXPECT_EQ(tabela->IdRegisto().toInt(), id);
  EXPECT_EQ(info(), QStringLiteral("Consulta"));

  // Another date typed: only "&Anular" left until it is confirmed.
  data->setDate(QDate(2026, 3, 20));
  QApplication::processEvents();
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_TRUE(ligado("ANULAR"));
  EXPECT_FALSE(ligado("GRAVAR") || ligado("NOVO") || ligado("ELIMINAR"));
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_FALSE(valor->isEnabled());
  // Back on the stored movement's day: confirmed, it opens for change.
  data->setDate(QDate(2026, 3, 31));
  clica("btSel_1");
  EXPECT_EQ(info(), QStringLiteral("EDIÇÃO"));
  EXPECT_EQ(tabela->IdRegisto().toInt(), id);
  EXPECT_TRUE(valor->isEnabled());
  EXPECT_EQ(valor->value(), 40.0);
  // A change: saved or dropped, the employee and the date stay closed.
  valor->setValue(41);
  QApplication::processEvents();
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_TRUE(ligado("GRAVAR") && nova->isEnabled());
  carrega("ANULAR");
  EXPECT_EQ(valor->value(), 40.0);
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's days: an employee confirmed, again too, starts on the period's
// first day, whatever day the card showed; the picker entered by the clerk
// empties the card onto that day; a checked day holding two movements opens
// the first of them.
TEST_P(DiarioRemuneracoesFluxo, TheCardStartsOnThePeriodsFirstDayAndOpensADaysFirstMovement) {
  ScriptedDialogs dialogos;
  movimentos({{2, "2026-03-10"}, {2, "2026-03-10"}});
  const int primeiro =
      conta(QStringLiteral("SELECT MIN(IdMov) FROM Movimento WHERE IdPessoa = 2 AND DataMov = '2026-03-10'"));
  ASSERT_GT(primeiro, 0);
  abre();
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  auto *data = controlo<QDateEdit>("EcrData_0");
  const auto outroDia = [&] {
    data->setDate(QDate(2026, 3, 20));
    QApplication::processEvents();
    carrega("ANULAR");
    ASSERT_EQ(data->date(), QDate(2026, 3, 20)) << "the emptied card keeps its day";
    ASSERT_EQ(info(), QStringLiteral("-x-"));
  };
  confirmaFuncionario(1);
  EXPECT_EQ(data->date(), QDate(2026, 3, 1));
  outroDia();
  clica("btSel_0");
  EXPECT_EQ(data->date(), QDate(2026, 3, 1)) << "confirmed again";
  outroDia();
  controlo<QComboBox>("EcrCodigo")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(data->date(), QDate(2026, 3, 1)) << "the picker entered";
  EXPECT_TRUE(tabela->EmInsercao());

  // Employee 2: his first movement shown; another day typed, then the 10th checked.
  confirmaFuncionario(2);
  EXPECT_EQ(info(), QStringLiteral("Consulta"));
  data->setDate(QDate(2026, 3, 15));
  QApplication::processEvents();
  ASSERT_TRUE(tabela->EmInsercao());
  data->setDate(QDate(2026, 3, 10));
  clica("btSel_1");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->EmInsercao());
  EXPECT_EQ(tabela->IdRegisto().toInt(), primeiro);
  EXPECT_EQ(info(), QStringLiteral("EDIÇÃO"));
}

// The older screen, which no menu opens: from the window registry, in the
// working date's period with no period asked for, its card keyed by the
// employee chosen and the day typed, each checked on leaving it, and each of
// the card's states opening what it opens.
TEST_P(DiarioRemuneracoesFluxo, TheOlderScreenTakesOneMovementOfTheTypedDay) {
  ScriptedDialogs dialogos;
  abreAntigo();
  ASSERT_FALSE(HasFatalFailure());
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
  // Both faces titled with the marking period.
  const QString titulo =
      QStringLiteral("Remuneraçoes \rPeríodo 3 - %1 de %2 a %3")
          .arg(ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3"))
                   .toString()
                   .trimmed(),
               QStringLiteral("01-03-2026"), QStringLiteral("31-03-2026"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), titulo);
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), titulo);
  auto *dia = controlo<QLineEdit>("EcrMaskData_0");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  ASSERT_TRUE(dia && pessoa);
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
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  EXPECT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_EQ(estadoAntigo(), "11001001110");
  EXPECT_EQ(controlo<QLabel>("lblWeekDay")->text(), QStringLiteral("Ter")) << "10-03-2026, a Tuesday";
  EXPECT_EQ(QApplication::focusWidget(), controlo("EcrCombo_0"));
  EXPECT_EQ(dia->text(), QStringLiteral("10-03-2026"));
  // The movement typed (state 1 closes the key), refused without its hours, then saved (state 3).
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodHorasExtra]);
  EXPECT_EQ(estadoAntigo(), "11001101101");
  controlo("EcrOpt")->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty()) << "the code's description in the notes";
  controlo<QComboBox>("EcrOpt")->setCurrentIndex(1);
  QApplication::processEvents();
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
  EXPECT_TRUE(dia->text().isEmpty()) << "another employee empties the day";
  dia->setFocus(Qt::TabFocusReason);
  dia->setText(QStringLiteral("10-03-2026"));
  tabela->Botao(4)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 1);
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
  // The day left: both ends of the marking period open a new movement on it
  // (6) with its weekday; a day outside it is told and keeps the focus; a day
  // the calendar lacks keeps it silently; an incomplete one is emptied and keeps it.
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
        Dia{"12-03-2", 4, "", false, true, ""}}) {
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
    EXPECT_EQ(dia->text(), QString::fromLatin1(d.fica)) << d.texto;
  }
  tabela->Codigo()->setText(numero(1));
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

// The older card's field rules: the pay code's "Envia p/ Recibo" and
// description, a whole day not sent to the slip carrying both meal-allowance
// marks, and the hours checked against a working day's.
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

// A save refused by its checks is told in the box each refusal has: the
// missing pay code as information, the slip processed meanwhile (another
// workstation's run) as a stop with its help topic; nothing is written.
TEST_P(DiarioRemuneracoesFluxo, ASaveRefusedByItsChecksIsToldInItsOwnBox) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  confirmaFuncionario(1);
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 3, 12));
  QApplication::processEvents();
  clica("btSel_1");
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(10);
  gravaRecusado(dialogos, MovimentosDiario::TextoSemCodigo(), 1,
                QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  // Hours at a unit value whose product no amount holds, though each box takes its number.
  controlo<QComboBox>("EcrOpt")->setCurrentIndex(1);
  QApplication::processEvents();
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(99999999);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(99999999);
  gravaRecusado(dialogos, MovimentosDiario::TextoValorExcessivo(), 2, QStringLiteral("Diário de Remunerações"));
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor_0")->value(), 99999999) << "the card as typed";
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(2);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(10);
  processaRecibo(1);
  gravaRecusado(dialogos, MovimentosDiario::TextoReciboProcessado(), 4, QStringLiteral("Diário de Remunerações"),
                200001);
  EXPECT_EQ(tabela->Modo(), 1) << "the card keeps what was typed";
}

// "&Eliminar" on the card asks under "Eliminar Movimento" ("&Não" deletes
// nothing); a movement deleted, the employee's list and the period list are
// read again and the card stays, on what his list gives it: his remaining
// movement, or with none left the card emptied keeping him. From the list it
// deletes the list's current row, whatever the card showed last.
TEST_P(DiarioRemuneracoesFluxo, ADeleteOnTheCardLeavesTheCardOnWhatTheEmployeesListGivesIt) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}, {1, "2026-03-06"}, {2, "2026-03-07"}, {2, "2026-03-09"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  mostraLinha(idMov(1, "2026-03-06"));
  ASSERT_FALSE(HasFatalFailure());
  const int fica = idMov(1, "2026-03-05");
  auto *lista = controlo<LayoutGrid>("GridEX1");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  EXPECT_EQ(tabela->Botao(2)->text(), QStringLiteral("&Eliminar"));
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().kind, 5) << "a question answered No by default";
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Eliminar Movimento"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 4);

  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  EXPECT_EQ(dialogos.pending(), 0) << "nothing more is asked";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1")), 1);
  ASSERT_TRUE(tabela->FichaVisivel()) << "the card stays";
  EXPECT_EQ(tabela->IdRegisto().toInt(), fica);
  EXPECT_EQ(info(), QStringLiteral("Consulta"));
  EXPECT_EQ(lista->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3) << "the period list read again";
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_EQ(pessoa->currentData().toInt(), 1);

  // His last movement: the card emptied, the employee kept, another date to choose.
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1")), 0);
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(info(), QStringLiteral("-x-"));
  EXPECT_EQ(lista->rowCount(), 0);
  EXPECT_LE(tabela->IdRegisto().toInt(), 0);
  EXPECT_EQ(pessoa->currentData().toInt(), 1);
  EXPECT_EQ(tabela->Codigo()->text(), numero(1));
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(controlo<QDateEdit>("EcrData_0")->isEnabled()) << "a date of his to choose";
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2);

  // From the list: the list's row, not the movement the card showed.
  mostraLinha(idMov(2, "2026-03-09"));
  ASSERT_FALSE(HasFatalFailure());
  carrega("LISTAR");
  const int apagar = idMov(2, "2026-03-07"), mostrado = idMov(2, "2026-03-09");
  naLista(apagar);
  ASSERT_FALSE(HasFatalFailure());
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdMov = ?"), {apagar}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdMov = ?"), {mostrado}), 1);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Grelha()->tableView());
}

// A period where nothing may be deleted is told before anything is asked,
// under "Eliminar Movimento", and so is a processed slip's lock; the picker of
// the employee is left enabled.
TEST_P(DiarioRemuneracoesFluxo, ADeleteToldThePeriodOrTheLockAsksNothing) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}, {2, "2026-03-07"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  struct Caso {
    const char *periodo;
    bool livre;
    const char *texto;
  };
  const Caso casos[] = {
      {"UPDATE Periodo SET ActivoPeriodo = 0 WHERE NumPeriodo = 3", false,
       "Não pode eliminar registos. Período não está activo!"},
      {"UPDATE Periodo SET ActivoPeriodo = 1, AbertoPeriodo = 0 WHERE NumPeriodo = 3", false,
       "Não pode eliminar registos. Período está encerrado!"},
      {"UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 3", true,
       "Não pode eliminar registos. Período não seleccionado!"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.texto);
    exec(c.periodo);
    escolhePeriodoDeNovo(c.livre);
    ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
    naLista(idMov(1, "2026-03-05"));
    dialogos.acknowledgeExactly(QString::fromUtf8(c.texto), QStringLiteral("Eliminar Movimento"), 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 2);
    EXPECT_TRUE(controlo<QComboBox>("EcrCodigo")->isEnabled());
  }
  // March again, employee 1's slip processed: the lock, and no question.
  escolhePeriodoDeNovo(false);
  processaRecibo(1);
  naLista(idMov(1, "2026-03-05"));
  dialogos.acknowledgeExactly(MovimentosDiario::TextoReciboProcessadoApagar(), QStringLiteral("Diário de Remunerações"),
                              4);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 2);
}

// The questions that would lose the card's changes are stop questions with OK
// and Cancel under the journal's caption: "L&ista", F12 and closing; Cancel
// keeps the card and its change, OK goes on.
TEST_P(DiarioRemuneracoesFluxo, LeavingTheCardsChangesAsksWithOkAndCancel) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  mostraLinha(idMov(1, "2026-03-05"));
  ASSERT_FALSE(HasFatalFailure());
  auto *valor = controlo<QDoubleSpinBox>("EcrValor_1");
  valor->setValue(99);
  QApplication::processEvents();
  const std::pair<const char *, std::function<void()>> saidas[] = {
      {"Alteração de dados não estão gravadas.\rDeseja Continuar ?", [&] { clica("botao_5"); }},
      {"Alterações de dados não estão gravadas. \rDeseja Continuar ?",
       [&] { QTest::keyClick(controlo("EcrTxt_0"), Qt::Key_F12); }},
      {"Alterações de dados não estão gravadas. \rConfirma a saída ?", [&] { carrega("SAIR"); }},
  };
  for (const auto &[texto, sai] : saidas) {
    SCOPED_TRACE(texto);
    dialogos.answer(false, QString::fromUtf8(texto));
    sai();
    ASSERT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelar);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Diário de Remunerações"));
    ASSERT_FALSE(tabela.isNull());
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(valor->value(), 99);
  }
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  clica("botao_5");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE ValUniMov > 5")), 0) << "nothing saved";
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
  EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelar) << "OK and Cancel";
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
    EXPECT_EQ(dialogos.messages().last().kind, pessoa == 1 ? 4 : CV2004RotinasBase::PerguntaOkCancelar);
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
}

// The card of one employee: his movements of the period listed under it (the
// other employee's left out), a row chosen there shown on the card, the
// card's status and weekday, "Com Recibo" once his slip is processed, and a
// new movement starting at his schedule's hour of that weekday.
TEST_P(DiarioRemuneracoesFluxo, TheCardListsTheEmployeesMovementsAndFollowsTheChosenRow) {
  ScriptedDialogs dialogos;
  // Employee 1's schedule: Tuesdays from 08:30 (the earlier of two spells), nothing on Saturdays.
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, SeqHDia, TipoHDia, IniHDia, FimHDia) VALUES "
       "(77, 3, 1, 0, '14:00', '18:00')");
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, SeqHDia, TipoHDia, IniHDia, FimHDia) VALUES "
       "(77, 3, 2, 0, '08:30', '12:30')");
  exec("UPDATE Funcionario SET IdHorario = 77 WHERE IdPessoa = 1");
  // His movements on the period's first and last day are listed, the next month's not.
  for (const char *dia : {"2026-03-01", "2026-03-31", "2026-04-01"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, TpUniMov, QtUniMov, "
                                             "ValUniMov) VALUES (1, ?, ?, 0, 8, 40)"),
                              {e.idCodigo[EmpresaTeste::CodAjudasPais], QString::fromLatin1(dia)}))
        << ligacao->lastError().toStdString();
  abre();
  if (HasFatalFailure())
    return;
  novo(2, QDate(2026, 3, 5), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  novo(1, QDate(2026, 3, 10), EmpresaTeste::CodHorasExtra, 1, 3, 12.5);
  auto *info = tabela->findChild<QLabel *>(QStringLiteral("lblInfo"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(tabela->findChild<QLabel *>(QStringLiteral("lblWeekDay"))->text(), QStringLiteral("terça-feira"));
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("08:30")) << "the schedule's start";
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Unchecked);
  EXPECT_FALSE(controlo<QCheckBox>("EcrRecibo")->isEnabled());
  EXPECT_TRUE(controlo<QCheckBox>("EcrAberto")->isChecked());
  EXPECT_TRUE(controlo<QCheckBox>("EcrActivo")->isChecked());
  carrega("GRAVAR");
  novo(1, QDate(2026, 3, 14), EmpresaTeste::CodHorasExtra, 1, 2, 12.5);
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QString()) << "a day without a start";
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE HoraMov = '08:30'")), 1);

  // The card on the 14th lists both of employee 1's movements, on the one shown.
  mostraLinha(idMov(1, "2026-03-14"));
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  EXPECT_EQ(tabela->findChild<QLabel *>(QStringLiteral("lblWeekDay"))->text(), QStringLiteral("sábado"));
  LayoutGrid *lista = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->rowCount(), 4);
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("IdMov")).toInt(), idMov(1, "2026-03-14"));
  QStringList dias;
  for (int r = 0; r < lista->rowCount(); ++r)
    dias << lista->text(r, QStringLiteral("DataMov")) + QLatin1Char(' ') + lista->text(r, QStringLiteral("TpUniMov")) +
                QLatin1Char(' ') + Money::fromVariant(lista->value(r, QStringLiteral("QtUnidades"))).toString(2);
  EXPECT_EQ(dias, (QStringList{"01-03-2026 Dia 1.00", "10-03-2026 Hora(s) 3.00", "14-03-2026 Hora(s) 2.00",
                               "31-03-2026 Dia 1.00"}));
  // F11 in his list goes back to the employee, whose choice starts again; confirmed, his list is back.
  lista->tableView()->setFocus();
  QTest::keyClick(lista->tableView(), Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), controlo<QComboBox>("EcrCodigo"));
  EXPECT_EQ(info->text(), QStringLiteral("-x-"));
  EXPECT_EQ(lista->rowCount(), 0);
  clica("btSel_0");
  ASSERT_EQ(lista->rowCount(), 4);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-01")) << "his first movement";
  lista->setCurrentRow(2);
  QApplication::processEvents();
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-14"));
  // The card's moves walk his list, and stay while a change is pending.
  QWidget *notas = controlo<QLineEdit>("EcrTxt_0");
  QTest::keyClick(notas, Qt::Key_PageUp);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  QTest::keyClick(notas, Qt::Key_PageDown);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-14"));
  QTest::keyClick(notas, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-31"));
  QTest::keyClick(notas, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-01"));
  QTest::keyClick(notas, Qt::Key_PageDown);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(99);
  QApplication::processEvents();
  QTest::keyClick(notas, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");
  // The 10th chosen in the list is the card's.
  mostraLinha(idMov(1, "2026-03-14"));
  lista = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  lista->setCurrentRow(1);
  QApplication::processEvents();
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  EXPECT_EQ(Money::fromVariant(controlo<QDoubleSpinBox>("EcrValor_0")->value()).toString(2), QStringLiteral("3.00"));
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("08:30"));
  // A change of it leaves what the card says; only the date's confirmation says "EDIÇÃO".
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(13);
  QApplication::processEvents();
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);

  // His slip processed: "Com Recibo" ticked on his card.
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, TipoRecibo, EstadoRecibo, NumRecibo) VALUES (1, 3, 0, 1, 900)");
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  mostraLinha(idMov(1, "2026-03-10"));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Checked);
  mostraLinha(idMov(2, "2026-03-05"));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Unchecked);
  lista = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  ASSERT_EQ(lista->rowCount(), 1) << "only the card's employee";
}

// The side bar's listings: the movement listing and the extract by their
// numbers, the listings attached to the journal as a group of their own (in
// order of number, those of other windows left out), each given the period's
// days and the employee shown; a listing not installed is told.
TEST_P(DiarioRemuneracoesFluxo, TheListingsTakeThePeriodAndTheEmployeeShown) {
  ScriptedDialogs dialogos;
  const char *const listagens[][3] = {
      {"20950", "Mapa de Horas", "6"}, {"20900", "Mapa do Diário", "6"}, {"20800", "Outra Janela", "3"}};
  for (const auto &l : listagens)
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                     "TodosListagem, TemListagem) VALUES (?, ?, ?, 1, 1)"),
                      {QString::fromLatin1(l[0]).toInt(), QString::fromUtf8(l[1]), QString::fromLatin1(l[2]).toInt()}))
        << ligacao->lastError().toStdString();
  abre();
  if (HasFatalFailure())
    return;
  novo(2, QDate(2026, 3, 5), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ButtonBar *barra = tabela->Barra();
  const ButtonBarGroup *grupo = barra->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 2);
  EXPECT_EQ(grupo->items[0].key, QStringLiteral("CFG1"));
  EXPECT_EQ(grupo->items[0].tag, 20900);
  EXPECT_EQ(grupo->items[1].key, QStringLiteral("CFG2"));
  EXPECT_EQ(grupo->items[1].caption, QStringLiteral("Mapa de Horas"));

  const QString nome2 =
      ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 2")).toString().trimmed();
  const int ano =
      Cls2004Ano::atual().Ano().toInt() > 0 ? Cls2004Ano::atual().Ano().toInt() : Sessao::atual().DataTrabalho.year();
  const QStringList anoEPeriodo{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"),
                                QStringLiteral("%1-01-01").arg(ano), QStringLiteral("%1-12-31").arg(ano)};
  const auto textos = [](const QVariantList &l) {
    QStringList t;
    for (const QVariant &v : l)
      t << v.toString();
    return t;
  };
  // On the card: its employee.
  EXPECT_EQ(textos(frmDiarioRem2006::ParametrosListagem(*tabela, 20900)),
            QStringList({numero(2), nome2}) + anoEPeriodo);
  EXPECT_EQ(textos(frmDiarioRem2006::ParametrosListagem(*tabela, frmDiarioRem2006::ExtractoMovimentos)),
            (QStringList{numero(2), numero(2), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
  // "Outros Dados" and "Geral" of the card's group switch its tabs.
  const ButtonBarGroup *ficha = barra->group(QStringLiteral("FICHA"));
  ASSERT_NE(ficha, nullptr);
  const auto itemFicha = [&](const char *chave) {
    for (const ButtonBarItem &i : ficha->items)
      if (i.key == QLatin1String(chave))
        emit barra->itemClicked(QStringLiteral("FICHA"), i);
    QApplication::processEvents();
    return tabela->Pastas()->currentIndex();
  };
  EXPECT_EQ(itemFicha("OUTROS"), 1);
  EXPECT_EQ(itemFicha("GERAL"), 0);
  // On the list: the current row's employee; the movement listing takes every employee.
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(textos(frmDiarioRem2006::ParametrosListagem(*tabela, 20950)),
            QStringList({numero(2), nome2}) + anoEPeriodo);
  EXPECT_EQ(
      textos(frmDiarioRem2006::ParametrosListagem(*tabela, frmDiarioRem2006::ListagemMovimentos)),
      (QStringList{QString(), QStringLiteral("ZZZZ"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));

  // Not installed: told, under the journal's caption for its own listings.
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM 20210"));
  const ButtonBarGroup *lista = barra->group(QStringLiteral("LISTA"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->caption, QStringLiteral("Consulta"));
  const auto item = std::find_if(lista->items.begin(), lista->items.end(),
                                 [](const ButtonBarItem &i) { return i.key == QLatin1String("LISTAGEM"); });
  ASSERT_NE(item, lista->items.end());
  emit barra->itemClicked(QStringLiteral("LISTA"), *item);
  QApplication::processEvents();
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Diário de Remunerações"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = 20950")));
  dialogos.acknowledge(QStringLiteral("Importar/Configurar as Listagem Nº20950"));
  emit barra->itemClicked(QStringLiteral("CFGMAPA"), grupo->items[1]);
  QApplication::processEvents();
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The period list: every employee's movements of the days chosen, grouped by
// employee and in date order while no saved view is in force, under a title
// naming the period; a free range of days, both ends in, reads "Período não
// seleccionado".
TEST_P(DiarioRemuneracoesFluxo, ThePeriodListGroupsByEmployeeAndTakesAFreeRange) {
  ScriptedDialogs dialogos;
  for (const char *linha : {"1|2026-03-20", "2|2026-03-02", "1|2026-03-05", "2|2026-04-02"}) {
    const QStringList p = QString::fromLatin1(linha).split(QLatin1Char('|'));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, TpUniMov, QtUniMov, "
                                             "ValUniMov) VALUES (?, ?, ?, 0, 8, 40)"),
                              {p[0].toInt(), e.idCodigo[EmpresaTeste::CodAjudasPais], p[1]}))
        << ligacao->lastError().toStdString();
  }
  abre();
  if (HasFatalFailure())
    return;
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  ASSERT_EQ(g->groups().size(), 1);
  EXPECT_EQ(g->groups().at(0).key, QStringLiteral("Pessoa"));
  ASSERT_EQ(g->sortKeys().size(), 1);
  EXPECT_EQ(g->sortKeys().at(0).key, QStringLiteral("DataMov"));
  const QString descricao = frmDiarioRem2006::Periodo(*tabela)->DESCRICAO();
  auto *titulo = tabela->findChild<QLabel *>(QStringLiteral("LblTitulo_0"));
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->text(),
            QStringLiteral("Período seleccionado: %1\r\n Movimentos do Dia 01-03-2026 a 31-03-2026").arg(descricao));
  QStringList mostradas;
  for (const GridColumn &c : g->columns())
    if (c.visible)
      mostradas << c.caption;
  EXPECT_EQ(mostradas, (QStringList{"Código", "Data", "Rem.", "+SR", "-SR", "Tipo", "Qt.", "Valor Unit.", "C.Custo",
                                    "C.Analitico", "Registo"}));
  // The toolbar's tips are the journal's own short ones.
  const char *const dicas[][2] = {{"REFRESCAR", "Refrescar"},  {"COLUNAS", "Colunas"},   {"AGRUPAR", "Grupos Sim/Não"},
                                  {"MOVETOP", "Primeiro"},     {"MOVEPREV", "Anterior"}, {"MOVENEXT", "Seguinte"},
                                  {"MOVEBOTTOM", "Último"},    {"LISTAR", "Lista"},      {"FICHA", "Ficha"},
                                  {"LAYOUT", "Guardar Vista"}, {"SAIR", "Fechar"}};
  for (const auto &d : dicas)
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(d[0]))->toolTip(), QString::fromUtf8(d[1])) << d[0];

  // A free range from the 2nd of March to the 2nd of April: both ends in.
  fluxo::modal([&] { QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_F6); },
               [](QWidget *d) {
                 fluxo::controlo<QCheckBox>(d, QStringLiteral("chkDatas"))->setChecked(true);
                 fluxo::controlo<QDateEdit>(d, QStringLiteral("EsqData"))->setDate(QDate(2026, 3, 2));
                 fluxo::controlo<QDateEdit>(d, QStringLiteral("DirData"))->setDate(QDate(2026, 4, 2));
                 d->findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
               });
  EXPECT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), -1);
  EXPECT_EQ(titulo->text(), QStringLiteral("Período não seleccionado\r\n Movimentos do Dia 02-03-2026 a 02-04-2026"));
  EXPECT_EQ(g->rowCount(), 4);
  EXPECT_EQ(dialogos.pending(), 0);
  // A list that cannot be read is told in the journal's words.
  exec("ALTER TABLE Movimento RENAME TO MovimentoFora");
  dialogos.answerError(false, QStringLiteral("FALHA AO CONSTRUIR LISTA DE DADOS"));
  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  exec("ALTER TABLE MovimentoFora RENAME TO Movimento");
}

// The period's list is painted before the card's look-ups are read (the
// employees' picker holds every employee): the first screen does not wait
// for them. Right after, and when the card is entered before the first
// screen was painted, the picker offers every employee and the pay codes
// only those marked for movements.
TEST_P(DiarioRemuneracoesFluxo, TheListIsPaintedBeforeTheCardReadsItsLookUps) {
  ScriptedDialogs dialogos;
  const int funcionarios = conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario"));
  ASSERT_GE(funcionarios, 2);
  // At the list's first paint: how many employees the picker offers.
  struct PrimeiraPintura : QObject {
    int noPicker = -1;
    bool eventFilter(QObject *o, QEvent *ev) override {
      auto *v = ev->type() == QEvent::Paint ? qobject_cast<QWidget *>(o) : nullptr;
      auto *lista = v ? qobject_cast<QTreeView *>(v->parentWidget()) : nullptr;
      RecordWindow *w = nullptr;
      for (QWidget *p = lista; p && !w; p = p->parentWidget())
        w = qobject_cast<RecordWindow *>(p);
      if (w && noPicker < 0 && w->Grelha()->tableView() == lista)
        if (auto *c = w->findChild<QComboBox *>(QStringLiteral("EcrCodigo")))
          noPicker = c->count();
      return false;
    }
  } pintura;
  qApp->installEventFilter(&pintura);
  abre();
  qApp->removeEventFilter(&pintura);
  if (HasFatalFailure())
    return;
  EXPECT_EQ(pintura.noPicker, 0) << "the picker read before the list's first screen";
  const auto codigos = [](QComboBox *c) {
    QList<int> ids;
    for (int i = 0; i < c->count(); ++i)
      ids << c->itemData(i).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  // The pay codes marked for movements, earnings whose quantity the line brings.
  QList<int> doDiario;
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE MovCodRem = 1 AND "
                                               "TipoCodRem = 0 AND ValRef IN (0, 1, 2) ORDER BY IdCodRem")));
  while (q.next())
    doDiario << q.value(0).toInt();
  ASSERT_TRUE(doDiario.contains(e.idCodigo[EmpresaTeste::CodHorasExtra]));
  ASSERT_LT(doDiario.size(), conta(QStringLiteral("SELECT COUNT(*) FROM CodRemuneracoes")));
  EXPECT_EQ(controlo<QComboBox>("EcrCodigo")->count(), funcionarios);
  EXPECT_EQ(codigos(controlo<QComboBox>("EcrCombo_0")), doDiario);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_1")->count(), 1) << "the cost centre";

  // Opened and taken to a new card before any paint.
  std::unique_ptr<QWidget> janela(RegistoJanelas::abre(QString::fromLatin1(frmDiarioRem2006::Classe), nullptr));
  auto *w = qobject_cast<RecordWindow *>(janela.get());
  ASSERT_NE(w, nullptr);
  auto *picker = w->findChild<QComboBox *>(QStringLiteral("EcrCodigo"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->count(), 0);
  w->Tecla(QStringLiteral("NOVO"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(picker->count(), funcionarios);
  EXPECT_GE(picker->findData(2), 0);
  EXPECT_EQ(codigos(w->findChild<QComboBox *>(QStringLiteral("EcrCombo_0"))), doDiario);
  janela.reset();
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(DiarioRemuneracoesFluxo);

} // namespace
} // namespace mainteste
