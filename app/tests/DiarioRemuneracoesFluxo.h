#pragma once
// What the flow tests of the pay movements' journal share: a company of two
// employees with their slips of March, the journal's movements the only ones
// (of two pay codes marked for movements) and a cost centre; the journal
// opened from the staff menu on March or the older screen from the window
// registry; its card's controls, the movements written as another workstation
// leaves them, and the slips' windows registered for the road to the pay run.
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
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace mainteste {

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
    auto *b = controlo<QAbstractButton>(nome);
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
    // The unit's two options.
    clica(unidade == 1 ? "EcrOpt_1" : "EcrOpt_0");
    EXPECT_EQ(controlo<QComboBox>("EcrOpt")->currentIndex(), unidade);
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

  // The steps of the journal's road to the slips.
  void confirmaPeriodoOferecidoDeNovo();
  void escreveMovimentosDosDois(ScriptedDialogs &dialogos);
  void alteraUmDiaEApagaOutro(ScriptedDialogs &dialogos);
  void filtraEImprimeOsDoPrimeiro();
  void geraRecibosComAlteracaoPorGravar(ScriptedDialogs &dialogos, QPointer<RecordWindow> &recibos);
  void confirmaLinhasDosRecibos(RecordWindow *recibos);
  void processaReciboDoPrimeiro(ScriptedDialogs &dialogos, RecordWindow *recibos);
  void recusaAlteracaoDoProcessado(ScriptedDialogs &dialogos);
  void gravaSoOsDoReciboAberto(ScriptedDialogs &dialogos);

  // The steps of the older screen's walk through its card's states.
  void confirmaListaDoEcraAntigo(ScriptedDialogs &dialogos);
  void confirmaComandosDoEcraAntigo(ScriptedDialogs &dialogos);
  void percorreEstadosDoNovoAntigo(QLineEdit *dia, QComboBox *pessoa);
  void gravaMovimentoAntigo(ScriptedDialogs &dialogos);
  void voltaAoMovimentoGuardado(QLineEdit *dia, QComboBox *pessoa);
  void alteraEDeixaOMovimentoAntigo(QLineEdit *dia, QComboBox *pessoa);
  void confirmaDiasDeixados(ScriptedDialogs &dialogos, QLineEdit *dia);
  void confirmaListasDoEcraAntigo();

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
};

} // namespace mainteste
