#pragma once
// The annual declaration windows as a supervisor opens them from the real main window, on both engines: the
// fixture of the declaration's road tests (the company, the year's slips, the file dialog answered).
#include "TabelaFluxo.h"

#include "platform/testsupport/AspectoJanela.h"

#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "declarations/AnualSchema.h"
#include "declarations/FicheiroModelo10.h"
#include "declarations/frmDeclMod10v13.h"
#include "declarations/tests/AnualFixture.h"
#include "employees/EmployeesSchema.h"
#include "forms/RegistoJanelas.h"
#include "payroll/PayrollSchema.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <utility>

namespace mainteste {

class DeclaracaoAnualFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    EmployeesSchema::registerSchema();
    AnualSchema::registerSchema();
    if (!monta({"DAnual", "DAAnexoJ", "DAAnexoJDT", "Funcionario", "Recibos", "ResumoRecibo", "LinhasRecibos",
                "CodRemuneracoes", "Listagens"},
               frmDeclMod10v13::Classe, frmDeclMod10v13::Regista, {}))
      return;
    if (HasFatalFailure())
      return;
    for (const char *c : {frmDeclMod10v13::ClasseV09, frmDeclMod10v13::ClasseV08, frmDeclMod10v13::ClasseV06,
                          frmDeclMod10v13::ClasseV04})
      registadas << QString::fromLatin1(c);
    estado = supervisor();
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
    ClsAppContexto::atual().setAppEmpresa(QStringLiteral("Padaria Central, Lda."));
    // The company's NIF as typed, with spaces: the declaration takes its digits.
    ClsAppContexto::atual().setAppEmpNCtr(QStringLiteral("500 000 000"));
    Cls2004Ano::atual().setAno(QStringLiteral("2025"));
    QString erro;
    ASSERT_TRUE(AnualTeste::InsereRecibos(*ligacao, 12, erro)) << erro.toStdString();
    // The employee's second free text field holds the income category.
    const TableDef *settings = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Settings"));
    if (settings)
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *settings, &erro)) << erro.toStdString();
    else
      exec("CREATE TABLE Settings (IDKey INTEGER, ValueKey VARCHAR(250))");
    exec("INSERT INTO Settings (IDKey, ValueKey) VALUES (102, ' Modelo 10 : ')");
    // The company's tax data, which a new declaration takes.
    const TableDef *empresas = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Empresas"));
    if (empresas)
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *empresas, &erro)) << erro.toStdString();
    else
      exec("CREATE TABLE Empresas (CodEmp VARCHAR(10), CodRepFinEmp VARCHAR(50), CAEEmp VARCHAR(10), CTAEmp "
           "VARCHAR(50), NIFGerenteEmp VARCHAR(50), CodTecEmp VARCHAR(10))");
    exec("INSERT INTO Empresas (CodEmp, CodRepFinEmp, CAEEmp, CTAEmp, NIFGerenteEmp, CodTecEmp) VALUES "
         "('0007', ' 3085 ', '10711', '12', '123456789', '501964843')");
    // The installation's own row, which a window without a current company reads.
    exec("INSERT INTO Empresas (CodEmp, CodRepFinEmp, CAEEmp, CTAEmp, NIFGerenteEmp, CodTecEmp) VALUES "
         "('0000', '1007', '47110', '3', '230000008', '240000004')");
    codigoAntes = ClsAppContexto::atual().EmpresaCOD();
    idAntes = ClsAppContexto::atual().EmpresaID();
    ClsAppContexto::atual().setEmpresaCOD(QStringLiteral("0007"));
    ClsAppContexto::atual().setEmpresaID(7);
    ASSERT_TRUE(pasta.isValid());
    CV2004CommonDlg::definirDialogoFicheiro([this](CV2004CommonDlg::PedidoFicheiro &p) {
      propostos << p.nomeFicheiro;
      p.nomeFicheiro = pasta.filePath(proximo);
      return true;
    });
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro({});
    ClsAppContexto::atual().setAppEmpresa(QString());
    ClsAppContexto::atual().setAppEmpNCtr(QString());
    ClsAppContexto::atual().setEmpresaCOD(codigoAntes);
    ClsAppContexto::atual().setEmpresaID(idAntes);
    TabelaFluxo::TearDown();
  }

  void clica(const char *botao) {
    auto *b = controlo<QPushButton>(botao);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  LayoutGrid *rendimentos() { return controlo<LayoutGrid>("GridRend"); }
  Money quadro(int n) {
    auto *c = tabela->findChild<QDoubleSpinBox *>(QStringLiteral("EcrNum_%1").arg(n));
    EXPECT_NE(c, nullptr) << n;
    return c ? Money::parse(QString::number(c->value(), 'f', 2)).value_or(Money()) : Money();
  }
  void escreveCelula(int linha, const char *coluna, const QString &texto) {
    TabelaFluxo::escreveCelula(rendimentos(), linha, coluna, texto);
  }
  // The window of a file version, from its menu entry; version 06 has none and is opened by its class, as a
  // child of the main window all the same.
  void abreVersao(DeclaracaoAnual::Versao v) {
    using V = DeclaracaoAnual::Versao;
    if (tabela) {
      tabela->close();
      QApplication::processEvents();
    }
    if (v == V::V06) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
      auto *w = qobject_cast<RecordWindow *>(RegistoJanelas::abre(QString::fromLatin1(frmDeclMod10v13::ClasseV06), &m));
      ASSERT_NE(w, nullptr);
      w->setAttribute(Qt::WA_DeleteOnClose);
      m.findChild<QMdiArea *>()->addSubWindow(w)->show();
      QApplication::processEvents();
      tabela = w;
      return;
    }
    const std::pair<int, const char *> entrada = v == V::V09   ? std::pair{18, "Modelo 10 (REF. 2007..2010)"}
                                                 : v == V::V08 ? std::pair{17, "Modelo 10 (REF. 2005/2006)"}
                                                 : v == V::V04 ? std::pair{16, "Anexo J - Anos anteriores a 2004"}
                                                               : std::pair{2, "&Modelo 10 - Entrega 2014"};
    abreDoMenu("mnuOpEspeciais", entrada.first, entrada.second);
  }
  // The declaration on the card shown in the window of another file version.
  void mostraNaVersao(DeclaracaoAnual::Versao v) {
    const QString codigo = tabela->Codigo()->text();
    abreVersao(v);
    ASSERT_EQ(tabela->windowTitle(), frmDeclMod10v13::Titulo(v));
    mostra(codigo);
  }
  // The file written under that name by the card's export button, in the window's own version: the card offers
  // no choice of another (its command row holds the three commands alone).
  QStringList exporta(const char *nome) {
    EXPECT_EQ(tabela->findChildren<QComboBox *>(QStringLiteral("cbVersao")).size(), 0);
    proximo = QString::fromLatin1(nome);
    dialogos.acknowledge(QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL"));
    clica("btExport");
    EXPECT_EQ(dialogos.pending(), 0) << nome;
    QFile f(pasta.filePath(proximo));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.takeLast(), QString()) << nome;
    for (const QString &l : linhas)
      EXPECT_EQ(l.size(), 172) << nome << ": " << l.toStdString();
    return linhas;
  }
  // The frames' titles and the captions of the card, as the older versions number them.
  QStringList titulos() const {
    QStringList t;
    for (const QGroupBox *g : tabela->findChildren<QGroupBox *>())
      t << g->title();
    for (const QLabel *l : tabela->findChildren<QLabel *>())
      t << l->text();
    return t;
  }
  void abreDeclaracaoNovaComOsDadosDaEmpresa();
  void importaCategoriaAEGrava();
  void recalculaQuadro4EEscreveAnosAnteriores();
  void confirmaLinhaImportadaComoAImportacaoAFez();
  void exportaAsVersoesRecentes();
  void escreveAnoAntigoEExportaVersao04();
  void exportaAnoAntigoNasVersoes06E10();
  void listaEEliminaADeclaracaoAntiga();
  void confirmaFerramentasEQuadrosDoRosto(QStringList &rotulos);
  void confirmaTitulosDasColunasDoQuadro4();
  void confirmaRotulosEDicasDosTitulares(const QStringList &rotulos);
  void confirmaSomaDeControloEDataDoFacto();
  void confirmaColunasDaLista();
  void confirmaTextosDaVersao08();
  void confirmaTextosEQuadro4DaVersao04();
  int contagem(const QString &sql) { return ligacao->scalar(sql).toInt(); }

  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  QString proximo;
  QStringList propostos;
  QString codigoAntes;
  qint32 idAntes = -1;
};

} // namespace mainteste
