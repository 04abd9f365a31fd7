// A data-grid listing run from a record window's side bar on both engines:
// the employers' associations window, its "Listagem" item, the grid listing
// of the association on the card with a date and a pick-list parameter; its
// editable date column edited and saved; the drill-down to a page-design
// listing; the rows exported as CSV (read back with a CSV reader) and as
// ZIP; one row e-mailed to a local SMTP stand-in; and the bad inputs.
#include "GrelhaListagemFluxo.h"
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "core/RotinasFicheiros.h"
#include "core/RotinasFormato.h"
#include "core/Sessao.h"
#include "core/frm07MudaData.h"
#include "custom/CustomSchema.h"
#include "custom/frm06Regras.h"
#include "employees/EmployeesSchema.h"
#include "listings/ListingsSchema.h"
#include "listings/frm06VerListagem.h"
#include "listings/frm07Export.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/frm99EnviaEmail.h"
#include "listings/frmExportCSV.h"
#include "listings/tests/DesenhoExemplo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/report/ReportPage.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/widgets/CaixaData.h"
#include "tables/ContratosSchema.h"
#include "tables/InstituicoesSchema.h"
#include "tables/frmTab06Associacao.h"
#include "tables/frmTabHorario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <cstring>
#include <tuple>

using namespace mainteste;
using namespace grelhalistagem;

namespace {

// What a Python script prints about a file (read by the language's own
// readers, not ours).
QString python(const char *script, const QString &caminho) {
  QProcess p;
  p.start(s("python3"), {s("-c"), s(script), caminho});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A CSV file read by Python's csv module (Windows-1252, ";"): one line per
// row, its fields joined by "|".
QString leCsv(const QString &caminho) {
  return python("import csv,sys\n"
                "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                "  for r in csv.reader(f, delimiter=';'): print('|'.join(r).replace('\\n', '\\\\n'))",
                caminho);
}

// The number of files of a ZIP archive, then its first file as text.
QString leZip(const QString &caminho) {
  return python("import zipfile,sys\n"
                "z = zipfile.ZipFile(sys.argv[1])\n"
                "print(len(z.namelist())); print(z.read(z.namelist()[0]).decode('cp1252'))",
                caminho);
}

// A folder that cannot be written: told, the window stays for another try.
void exportaParaUmaPastaQueNaoSeEscreve(frm06VerListagem *w, ScriptedDialogs &dialogos) {
  dialogos.answerError(false, s("FALHA AO GERAR FICHEIRO CVS/TXT"));
  bool ficou = false;
  naJanelaCsv([&](frmExportCSV *d) {
    EXPECT_EQ(d->FicheiroCSV, s("Quotas_A01.CSV")) << "a bare name, written in the current folder";
    EXPECT_EQ(d->lblFile->text(), d->FicheiroCSV);
    d->FicheiroCSV = s("/proc/nao-existe/quotas.csv");
    d->Confirmar->click();
    ficou = d->isVisible();
  });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_TRUE(ficou);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The save dialog: a name typed without an extension takes ".csv"; a dialog
// left without a name leaves no file and "Confirmar" off.
void escolheOFicheiroNoDialogo(frm06VerListagem *w, const QTemporaryDir &pasta) {
  QString escolhido, depoisDeDesistir;
  bool confirmaComNome = false, confirmaSemNome = true;
  naJanelaCsv([&](frmExportCSV *d) {
    fluxo::modal([&] { d->BtFile->click(); },
                 [&](QWidget *j) {
                   auto *f = qobject_cast<QFileDialog *>(j);
                   ASSERT_TRUE(f) << "the save dialog opens";
                   EXPECT_EQ(f->windowTitle(), s("Exportar para CSV/TXT"));
                   f->selectFile(pasta.filePath(s("escolhido")));
                   static_cast<QDialog *>(f)->accept(); // the dialog's own accept, as its Save button
                 });
    escolhido = d->FicheiroCSV;
    confirmaComNome = d->Confirmar->isEnabled();
    fluxo::modal([&] { d->BtFile->click(); }, [&](QWidget *j) { qobject_cast<QDialog *>(j)->reject(); });
    depoisDeDesistir = d->FicheiroCSV;
    confirmaSemNome = d->Confirmar->isEnabled();
  });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_EQ(escolhido, pasta.filePath(s("escolhido.csv")));
  EXPECT_TRUE(confirmaComNome);
  EXPECT_TRUE(depoisDeDesistir.isEmpty());
  EXPECT_FALSE(confirmaSemNome);
}

// The values as they stand, a "(T)" column's between quotes and nothing
// escaped (a separator or a quote in a value stays as it is); the hidden Id
// is left out.
void exportaComAspasESeparadores(frm06VerListagem *w, const QString &csv) {
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    d->Confirmar->click();
  });
  w->ComandoBarra(s("EXPCSV"));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(f.readAll()), s("CodAsso;Socio;Valor (T);EDT_DT_Pago;EmailDestino\r\n"
                                                "A01;Ana; Lda;\"1250,50\";;ana@exemplo.pt\r\n"
                                                "A01;Rui \"o Velho\";\"100\";2026-02-11;rui@exemplo.pt\r\n"));
}

// "No Máximo" past the end stops at the last row; "Os últimos" takes the last ones.
void exportaOsPrimeirosEOsUltimos(frm06VerListagem *w, const QString &csv) {
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    d->opMaximo->setChecked(true);
    d->PagInf->setValue(50);
    d->chkNoCab->setChecked(true);
    d->Confirmar->click();
  });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_EQ(leCsv(csv).count(QLatin1Char('\n')), 2);
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    d->opUltimos->setChecked(true);
    d->PagSup->setValue(1);
    d->chkNoCab->setChecked(true);
    d->Confirmar->click();
  });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_EQ(leCsv(csv), s("A01|Rui \"o Velho\"|100|2026-02-11|rui@exemplo.pt\n"));
}

void exportaEmZip(frm06VerListagem *w, const QString &csv, const QTemporaryDir &pasta, ScriptedDialogs &dialogos) {
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    d->ChkZIP->setChecked(true);
    d->Confirmar->click();
  });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_FALSE(QFileInfo::exists(csv)) << "the archive replaces the file";
  const QString zip = leZip(pasta.filePath(s("quotas.zip")));
  EXPECT_TRUE(zip.startsWith(s("1\n"))) << zip.toStdString();
  EXPECT_TRUE(zip.contains(s("Ana; Lda;\"1250,50\""))) << zip.toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The desktop's mail client, stood in by a script that writes the arguments
// it is given, one a line; `argumentos()` reads them once and forgets them.
class ClienteEmail {
public:
  ClienteEmail() : antes_(Cls07Email::Programa()) {
    QFile f(programa_);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(s("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n").arg(lidos_).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Cls07Email::Programa() = programa_;
  }
  ~ClienteEmail() { Cls07Email::Programa() = antes_; }
  QStringList argumentos() {
    QFile f(lidos_);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    const QStringList a = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.remove();
    return a;
  }

private:
  QTemporaryDir pasta_;
  const QString programa_ = pasta_.filePath(s("cliente.sh")), lidos_ = pasta_.filePath(s("argumentos.txt"));
  const QString antes_;
};

// The archive handed to the mail client with the recipient picked, without
// subject or text; with none picked, with none. A client that cannot be
// started is told and the export counts as done (the window closes, the
// file written).
void enviaOZipPorMail(frm06VerListagem *w, const QString &csv, ClienteEmail &cliente, ScriptedDialogs &dialogos) {
  const QString zip = QFileInfo(csv).path() + s("/quotas.zip");
  QFile::remove(zip);
  const QString programa = Cls07Email::Programa();
  Cls07Email::Programa() = QFileInfo(csv).path() + s("/sem-programa");
  dialogos.acknowledge(s("(M-001)ENVIO MAIL:"));
  bool ficouMail = true;
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    d->ChkZIP->setChecked(true);
    d->chkMail->setChecked(true);
    desenho_exemplo::escolheEndereco(*d, s("arquivo@exemplo.pt"));
    d->Confirmar->click();
    ficouMail = d->isVisible();
  });
  w->ComandoBarra(s("EXPCSV"));
  Cls07Email::Programa() = programa;
  EXPECT_FALSE(ficouMail);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(QFileInfo::exists(zip));
  for (const bool comEndereco : {true, false}) {
    naJanelaCsv([&](frmExportCSV *d) {
      d->FicheiroCSV = csv;
      d->ChkZIP->setChecked(true);
      d->chkMail->setChecked(true);
      if (comEndereco)
        desenho_exemplo::escolheEndereco(*d, s("arquivo@exemplo.pt"));
      d->Confirmar->click();
    });
    w->ComandoBarra(s("EXPCSV"));
    const QStringList para = comEndereco ? QStringList{s("--to"), s("arquivo@exemplo.pt")} : QStringList{};
    EXPECT_EQ(cliente.argumentos(), (QStringList{s("--utf8")} + para + QStringList{s("--attach"), zip}));
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The recipients picked in the address book are listed as To, Cc and Bcc
// lines and the file goes to all of them; the book answers only while the
// mail is ticked, and the bar is gone once the file is written.
void enviaAosDoLivroDeEnderecos(frm06VerListagem *w, const QString &csv, ClienteEmail &cliente,
                                ScriptedDialogs &dialogos) {
  int livro = 0;
  auto &escolhe = frm07Export::EscolheEnderecos();
  const auto antesLivro = escolhe;
  const bool confirma = true;
  escolhe = desenho_exemplo::livroEnderecos(livro, confirma);
  QStringList lista;
  bool barraVista = true;
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    EXPECT_FALSE(d->btAdress->isEnabled());
    d->chkMail->setChecked(true);
    QTest::mouseClick(d->btAdress, Qt::LeftButton);
    for (int i = 0; i < d->ListAdress->count(); ++i)
      lista << d->ListAdress->item(i)->text();
    d->Confirmar->click();
    barraVista = d->Barra->isVisible();
  });
  w->ComandoBarra(s("EXPCSV"));
  escolhe = antesLivro;
  EXPECT_EQ(livro, 1);
  EXPECT_EQ(lista, (QStringList{s("Para:ana@exemplo.pt"), s("Cc:rui@exemplo.pt"), s("Bcc:arquivo@exemplo.pt")}));
  EXPECT_FALSE(barraVista);
  EXPECT_EQ(cliente.argumentos(),
            (QStringList{s("--utf8"), s("--to"), s("ana@exemplo.pt"), s("--cc"), s("rui@exemplo.pt"), s("--bcc"),
                         s("arquivo@exemplo.pt"), s("--attach"), csv}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// An archive that cannot be made (a folder stands where it goes) is passed over
// without a word: the file written stays and is mailed in its place.
void enviaOFicheiroDeUmZipQueNaoSeFaz(frm06VerListagem *w, const QString &csv, const QTemporaryDir &pasta,
                                      ClienteEmail &cliente, ScriptedDialogs &dialogos) {
  QFile::remove(pasta.filePath(s("quotas.zip")));
  ASSERT_TRUE(QDir(pasta.path()).mkdir(s("quotas.zip")));
  bool ficouZip = true;
  naJanelaCsv([&](frmExportCSV *d) {
    d->FicheiroCSV = csv;
    d->ChkZIP->setChecked(true);
    d->chkMail->setChecked(true);
    desenho_exemplo::escolheEndereco(*d, s("arquivo@exemplo.pt"));
    d->Confirmar->click();
    ficouZip = d->isVisible();
  });
  w->ComandoBarra(s("EXPCSV"));
  EXPECT_FALSE(ficouZip);
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "nothing is said";
  EXPECT_EQ(cliente.argumentos(), (QStringList{s("--utf8"), s("--to"), s("arquivo@exemplo.pt"), s("--attach"), csv}))
      << "the file goes in place of the archive";
  EXPECT_TRUE(QFileInfo::exists(csv));
  EXPECT_TRUE(QFileInfo(pasta.filePath(s("quotas.zip"))).isDir());
}

} // namespace

TEST_P(GrelhaListagemFluxo, TheGridListingRunsFromTheSideBarWithItsParameters) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w) << "the grid listing opens in its viewer";
  EXPECT_TRUE(w->valida());
  EXPECT_EQ(w->windowTitle(), s("Quotas em grelha"));
  ASSERT_EQ(w->numeroParametros(), 3);
  EXPECT_TRUE(w->TemPaginaParametros());
  EXPECT_EQ(w->PaginaActual(), 0);
  EXPECT_EQ(qobject_cast<QLineEdit *>(w->controloParametro(0))->text(), s("A01")) << "as the clerk typed it";
  auto *ate = qobject_cast<QDateEdit *>(w->controloParametro(1));
  ASSERT_TRUE(ate);
  EXPECT_EQ(ate->date(), QDate(2026, 6, 30)) << "the fallback of X:9";
  auto *tipo = qobject_cast<QComboBox *>(w->controloParametro(2));
  ASSERT_TRUE(tipo);
  EXPECT_EQ(tipo->count(), 2);

  // Enter moves on to the next parameter.
  w->activateWindow();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->controloParametro(0)->setFocus();
  QTest::keyClick(w->controloParametro(0), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), w->controloParametro(0));
  EXPECT_EQ(w->PaginaActual(), 0) << "Enter does not run the listing";

  corre(w);
  EXPECT_EQ(w->PaginaActual(), 1);
  EXPECT_EQ(socios(w), (QStringList{s("Ana; Lda"), s("Rui \"o Velho\"")})) << "A01, Anual, up to 30-06";
  EXPECT_FALSE(w->SQLGrelha().contains(s("ORDER BY"), Qt::CaseInsensitive));
  EXPECT_FALSE(w->grelha()->column(s("Id")).visible) << "the OFF tag hides Id";
  EXPECT_TRUE(w->accaoLateral(s("IMPVER"))->isVisible());
  EXPECT_EQ(w->accaoLateral(s("IMPVER"))->text(), s("Ver sócio"));
  EXPECT_EQ(w->accaoLateral(s("IMPRIMIR"))->toolTip(), s("Impirmir Listagem"));
  EXPECT_FALSE(w->accaoLateral(s("DATA"))->isVisible()) << "no date tag";
  EXPECT_FALSE(w->accaoLateral(s("PREVER"))->isVisible());
  // The side bar's two groups: the document's actions open, the list's closed; either header opens its own.
  EXPECT_EQ(std::tuple(w->accaoLateral(s("GRELHA"))->text(), w->accaoLateral(s("GRELHA"))->toolTip(),
                       w->accaoLateral(s("ACCOES"))->text()),
            std::tuple(s("Lista "), s("Configurar Colunas"), s("Operações")));
  EXPECT_EQ(w->GrupoLateral(), s("ACCOES"));
  EXPECT_FALSE(w->accaoLateral(s("GRUPO"))->isVisible());
  w->accaoLateral(s("GRELHA"))->trigger();
  EXPECT_EQ(std::tuple(w->accaoLateral(s("GRUPO"))->isVisible(), w->accaoLateral(s("IMPVER"))->isVisible(),
                       w->accaoLateral(s("DATA"))->isVisible()),
            std::tuple(true, false, false))
      << "an item the tags took away stays away";
  w->accaoLateral(s("ACCOES"))->trigger();
  EXPECT_EQ(std::tuple(w->accaoLateral(s("GRUPO"))->isVisible(), w->accaoLateral(s("IMPVER"))->isVisible()),
            std::tuple(false, true));

  // A column filter of the grid reaches the statement's own WHERE, beside the parameters' conditions.
  w->grelha()->setColumnFilterText(
      s("Socio"), GridFilterCondition{1, GridFilterCondition::Contains, s("Rui"), QString(), 0}.toText());
  w->ComandoBarra(s("REFRESCAR"));
  EXPECT_EQ(socios(w), QStringList{s("Rui \"o Velho\"")});
  EXPECT_TRUE(w->QueryGrelha().contains(s("WHERE (")) && !w->QueryGrelha().contains(s("ORDER BY")))
      << w->QueryGrelha().toStdString();
  w->grelha()->clearFilterTexts();
  w->ComandoBarra(s("REFRESCAR"));
  EXPECT_EQ(socios(w).size(), 2);

  // F12 goes back to the parameters and runs again from there.
  QTest::keyClick(w, Qt::Key_F12);
  EXPECT_EQ(w->PaginaActual(), 0);
  QTest::keyClick(w, Qt::Key_F12);
  EXPECT_EQ(w->PaginaActual(), 1);

  // Back to the parameters: the other type, a later date.
  w->ComandoBarra(s("ANTERIOR"));
  EXPECT_EQ(w->PaginaActual(), 0);
  tipo->setCurrentIndex(1);
  ate->setDate(QDate(2026, 12, 31));
  corre(w);
  (void)QTest::qWaitFor([&] { return socios(w) == QStringList{s("Eva")}; }, 5000);
  EXPECT_EQ(socios(w), QStringList{s("Eva")});
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The card's listing of the side bar hands the listing no parameters: it
// opens on its own parameters, not on the card's code and designation.
TEST_P(GrelhaListagemFluxo, TheCardsListingIsHandedNoParameters) {
  ScriptedDialogs dialogos;
  sessao.DataTrabalho = QDate(2026, 5, 15);
  ASSERT_TRUE(ligacao->exec(
      s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, ConfListagem) "
        "VALUES (20527, 'Associação', 0, 0, ?)"),
      {definicaoGrelha(20527, s("Ficha da associação"),
                       s("SELECT Id AS \"Id\", Socio AS \"Socio\" FROM QuotasG WHERE [!T!CodAsso:=:Asso{P:1}] "
                         "AND [!T!Socio:<>:Nome{P:2}] AND [!D!DataDoc:>=:De{P:3}] AND [!D!DataDoc:<=:Ate{P:4}]"))}))
      << ligacao->lastError().toStdString();
  exec("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('RUI', 20527)");
  abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
  ASSERT_TRUE(tabela);
  mostra(s("A01"));
  barra("LISTAFICHA");
  frm06VerListagem *w = frm06VerListagem::UltimaJanela();
  ASSERT_TRUE(w) << "the card's listing opens in its viewer";
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(w->numeroParametros(), 4);
  EXPECT_TRUE(qobject_cast<QLineEdit *>(w->controloParametro(0))->text().isEmpty()) << "not the card's code";
  EXPECT_TRUE(qobject_cast<QLineEdit *>(w->controloParametro(1))->text().isEmpty()) << "not the card's designation";
}

// A table window's listings group (the schedules', listing form 6) runs a
// listing for the list's current row: its code, its designation and the
// working date twice, as parameters 1 to 4.
TEST_P(GrelhaListagemFluxo, TheSchedulesListingTakesTheRowsCodeItsDesignationAndTheWorkingDate) {
  ScriptedDialogs dialogos;
  EmployeesSchema::registerSchema();
  ContratosSchema::registerSchema();
  for (const char *t : {"Horario", "HorarioDia", "Funcionario"}) {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QLatin1String(t)), &erro))
        << erro.toStdString();
  }
  registadas << QString::fromLatin1(frmTabHorario::Classe);
  frmTabHorario::Regista();
  sessao.DataTrabalho = QDate(2026, 5, 15);
  exec("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('H1', 'Horário geral'), ('H2', 'Turnos')");
  ASSERT_TRUE(ligacao->exec(
      s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, FormListagem, "
        "ConfListagem) VALUES (20600, 'Horário', 1, 0, 6, ?)"),
      {definicaoGrelha(20600, s("Horário escolhido"),
                       s("SELECT Id AS \"Id\", Socio AS \"Socio\" FROM QuotasG WHERE [!T!CodAsso:=:Horario{P:1}] "
                         "AND [!T!Socio:<>:Nome{P:2}] AND [!D!DataDoc:>=:De{P:3}] AND [!D!DataDoc:<=:Ate{P:4}]"))}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpTabEmp", 11, "&Horários");
  ASSERT_TRUE(tabela);
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
    if (tabela->Grelha()->text(i, s("CodHorario")) == s("H2"))
      tabela->Grelha()->setCurrentRow(i);
  ASSERT_EQ(tabela->ValorColunaLista(s("CodHorario")).trimmed(), s("H2"));
  barra("CFG1", "CFGMAPA");
  frm06VerListagem *w = frm06VerListagem::UltimaJanela();
  ASSERT_TRUE(w) << "the schedule's listing opens in its viewer";
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(w->numeroParametros(), 4);
  EXPECT_EQ(qobject_cast<QLineEdit *>(w->controloParametro(0))->text(), s("H2")) << "the row's code";
  EXPECT_EQ(qobject_cast<QLineEdit *>(w->controloParametro(1))->text(), s("Turnos")) << "the row's designation";
  for (int i : {2, 3}) {
    auto *data = qobject_cast<QDateEdit *>(w->controloParametro(i));
    ASSERT_TRUE(data) << i;
    EXPECT_EQ(data->date(), QDate(2026, 5, 15)) << "the working date, parameter " << i + 1;
  }
}

TEST_P(GrelhaListagemFluxo, TheEditableDateColumnIsSavedToItsTable) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  LayoutGrid *g = w->grelha();
  g->fetchAll();
  const int ana = g->findRow(s("Socio"), [](const QVariant &v) { return v.toString() == s("Ana; Lda"); });
  ASSERT_GE(ana, 0);
  GridDataModel *m = g->dataModel();
  const int col = m->columnIndex(s("EDT_DT_Pago"));
  ASSERT_GE(col, 0);
  const int linha = g->dataRow(ana);
  EXPECT_TRUE(m->flags(m->index(linha, col)) & Qt::ItemIsEditable);
  // Typed day first: stored year first.
  ASSERT_TRUE(m->setData(m->index(linha, col), s("15-03-2026")));
  EXPECT_EQ(ligacao->scalar(s("SELECT Pago FROM QuotasG WHERE Id = 1")).toString(), s("2026-03-15"));
  (void)QTest::qWaitFor([&] { return g->text(ana, s("EDT_DT_Pago")) == s("2026-03-15"); }, 2000);
  EXPECT_EQ(g->text(ana, s("EDT_DT_Pago")), s("2026-03-15"));
  EXPECT_EQ(ligacao->scalar(s("SELECT COUNT(*) FROM QuotasG WHERE Pago IS NOT NULL")).toInt(), 2)
      << "only the row by its key";

  // A day that does not exist is refused, not rolled on; nothing is written.
  dialogos.acknowledge(s("A data 31-02-2026 não é válida."));
  EXPECT_FALSE(m->setData(m->index(linha, col), s("31-02-2026")));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(s("SELECT Pago FROM QuotasG WHERE Id = 1")).toString(), s("2026-03-15"));
  // A row removed meanwhile by another workstation: told, nothing written.
  exec("DELETE FROM QuotasG WHERE Id = 2");
  const int rui = g->findRow(s("Socio"), [](const QVariant &v) { return v.toString().startsWith(s("Rui")); });
  dialogos.acknowledge(s("O registo já não existe"));
  EXPECT_FALSE(m->setData(m->index(g->dataRow(rui), col), s("2026-04-01")));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The older viewer stores an "EDT_DT_" cell as it was typed: its edits
// trigger nothing, no date normalisation either.
TEST_P(GrelhaListagemFluxo, TheOlderViewerStoresTheDateAsTyped) {
  ScriptedDialogs dialogos;
  PedidoServico p;
  p.numero = 20045;
  p.layout = definicaoGrelha(20045, s("Antiga"),
                             s("SELECT Id AS \"Id\", Socio AS \"Socio\", Pago AS \"EDT_DT_Pago\" FROM QuotasG"));
  p.ligacao = ligacao.get();
  QPointer<frm06VerListagem> w = new frm06VerListagem(frm06VerListagem::Variante::Antiga, p, {});
  w->show();
  LayoutGrid *g = w->grelha();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->rowCount() == 5; }, 5000));
  const int ana = g->findRow(s("Id"), [](const QVariant &v) { return v.toInt() == 1; });
  ASSERT_GE(ana, 0);
  GridDataModel *m = g->dataModel();
  ASSERT_TRUE(m->setData(m->index(g->dataRow(ana), m->columnIndex(s("EDT_DT_Pago"))), s("15-03-2026")));
  EXPECT_EQ(ligacao->scalar(s("SELECT Pago FROM QuotasG WHERE Id = 1")).toString(), s("15-03-2026"));
  EXPECT_TRUE(dialogos.shown().isEmpty());
  delete w.data();
}

// An "EDT_DT_" cell is edited in a date box: the day chosen there is what is
// stored, year first.
TEST_P(GrelhaListagemFluxo, TheEditableDateColumnIsEditedInADateBox) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  LayoutGrid *g = w->grelha();
  g->fetchAll();
  const int rui = g->findRow(s("Socio"), [](const QVariant &v) { return v.toString().startsWith(s("Rui")); });
  ASSERT_GE(rui, 0);
  QTreeView *v = g->tableView();
  const QModelIndex pago = v->model()->index(rui, g->columnIndex(s("EDT_DT_Pago")));
  v->setFocus();
  v->setCurrentIndex(pago);
  v->edit(pago);
  QPointer<CaixaData> caixa = v->viewport()->findChild<CaixaData *>(s("EditorData"));
  ASSERT_NE(caixa, nullptr) << "a date box, not a text box";
  EXPECT_EQ(caixa->date(), QDate(2026, 2, 11)) << "on the cell's day";
  caixa->setDate(QDate(2026, 4, 2));
  QTest::keyClick(caixa, Qt::Key_Return);
  (void)QTest::qWaitFor(
      [&] { return ligacao->scalar(s("SELECT Pago FROM QuotasG WHERE Id = 2")).toString() == s("2026-04-02"); }, 2000);
  EXPECT_EQ(ligacao->scalar(s("SELECT Pago FROM QuotasG WHERE Id = 2")).toString(), s("2026-04-02"));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The free rules a listing names run after each changed cell, in a
// transaction of their own: what they write shows in the grid; a failing
// statement undoes what the rules wrote (the cell stays) and is told; a rule
// that is not met keeps what was written and tells its message.
TEST_P(GrelhaListagemFluxo, TheListingsRulesRunAfterEachChangedCell) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(
      SchemaCatalogue::ensureTable(*ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(s("Regra")), &erro))
      << erro.toStdString();
  frm06Regras::InstalaNasListagens();
  const QString revista = s("UPDATE QuotasG SET Socio = Socio || ' (revisto)' WHERE Id = ![I] AND Socio = ![C]");
  struct Caso {
    const char *nome;
    QString segunda;         // the T-SQL of rule 501/2 (none: only 501/1)
    int esperado;            // the rows 501/2 must touch
    QString socio;           // Ana's name in the table and the grid afterwards
    QString aviso;           // the notice told
    bool falhaGrave = false; // the commit fails: the common error dialog
  };
  // A row the rules' commit refuses: its parent is checked only at the commit.
  exec("CREATE TABLE PaiQuota (Id INTEGER PRIMARY KEY)");
  exec("CREATE TABLE FilhaQuota (Pai INTEGER REFERENCES PaiQuota (Id) DEFERRABLE INITIALLY DEFERRED)");
  const Caso casos[] = {
      {"met", QString(), 0, s("Ana; Lda (revisto)"), QString()},
      {"failing statement", s("UPDATE TabelaQueNaoExiste SET X = 1"), 0, s("Ana; Lda"), s("ERRO GRAVE A VALIDAR")},
      {"not met", s("SELECT * FROM QuotasG WHERE Id = ![I]"), 5, s("Ana; Lda (revisto)"), s("Quota revista")},
      {"commit refused", s("INSERT INTO FilhaQuota (Pai) VALUES (999)"), 1, s("Ana; Lda"), QString(), true},
  };
  int numero = 20040;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    exec("DELETE FROM Regra");
    exec("UPDATE QuotasG SET Socio = 'Ana; Lda', Pago = NULL WHERE Id = 1");
    exec("UPDATE QuotasG SET Socio = 'Eva' WHERE Id = 3");
    ASSERT_TRUE(ligacao->exec(s("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, "
                                "TSQLRegra, TipoResRegra, ResultRegra, OkRegra, ErrRegra, FalhaRegra, MsgRegra) "
                                "VALUES (501, 1, 'Revê', 1, 5, ?, 0, 1, 1, 0, 0, '')"),
                              {revista}))
        << ligacao->lastError().toStdString();
    if (!c.segunda.isEmpty()) {
      ASSERT_TRUE(ligacao->exec(s("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, "
                                  "TSQLRegra, TipoResRegra, ResultRegra, OkRegra, ErrRegra, FalhaRegra, MsgRegra) "
                                  "VALUES (501, 2, 'Confere', 1, 5, ?, 0, ?, 0, 0, 1, 'Quota revista')"),
                                {c.segunda, c.esperado}))
          << ligacao->lastError().toStdString();
    }
    if (frm06VerListagem *antiga = frm06VerListagem::UltimaJanela())
      delete antiga;
    ++numero;
    frm06VerListagem *w = abreListagem(
        numero, definicaoGrelha(numero, s("Quotas com regras"),
                                s("/* <#RUL#>501;Id;Socio<#/RUL#> */ SELECT Id AS \"Id\", Socio AS \"Socio\", "
                                  "Pago AS \"EDT_DT_Pago\" FROM QuotasG ORDER BY Id")));
    ASSERT_TRUE(w);
    LayoutGrid *g = w->grelha();
    // It runs at once: the rows of that one run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->rowCount() == 5; }, 5000));
    g->fetchAll();
    const int ana = g->findRow(s("Id"), [](const QVariant &v) { return v.toInt() == 1; });
    ASSERT_GE(ana, 0);
    GridDataModel *m = g->dataModel();
    g->setCurrentRow(ana);
    // Another workstation changes another row meanwhile.
    exec("UPDATE QuotasG SET Socio = 'Eva (outro posto)' WHERE Id = 3");
    ScriptedDialogs dialogos;
    if (!c.aviso.isEmpty())
      dialogos.acknowledge(c.aviso);
    if (c.falhaGrave)
      dialogos.answerError(false, s("ACTUALIZAÇÃO DE REGISTO"));
    ASSERT_TRUE(m->setData(m->index(g->dataRow(ana), m->columnIndex(s("EDT_DT_Pago"))), s("2026-03-15")));
    (void)QTest::qWaitFor([&] { return dialogos.pending() == 0 && g->text(ana, s("Socio")) == c.socio; }, 3000);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(ligacao->scalar(s("SELECT Socio FROM QuotasG WHERE Id = 1")).toString(), c.socio);
    EXPECT_EQ(ligacao->scalar(s("SELECT Pago FROM QuotasG WHERE Id = 1")).toString(), s("2026-03-15"))
        << "the cell stays written";
    EXPECT_EQ(g->text(ana, s("Socio")), c.socio) << "the grid shows the row as stored";
    // Only the edited record is read again; it stays the current one.
    const int eva = g->findRow(s("Id"), [](const QVariant &v) { return v.toInt() == 3; });
    EXPECT_EQ(g->text(eva, s("Socio")), s("Eva"));
    ASSERT_GE(g->currentRow(), 0);
    EXPECT_EQ(g->value(g->currentRow(), s("Id")).toInt(), 1);
    if (!c.aviso.isEmpty()) {
      ASSERT_FALSE(dialogos.messages().isEmpty());
      EXPECT_EQ(dialogos.messages().last().caption, c.esperado ? s("Confere") : s("Execução de Regras"));
    }
  }
  frm06VerListagem::regras() = {};
}

TEST_P(GrelhaListagemFluxo, TheDrillDownGoesThroughTheListingEntry) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  w->grelha()->moveFirst();
  w->ComandoLateral(s("IMPVER"));
  frm2004ArPreview *p = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(p) << "the page-design listing opens in the preview";
  p->close();
  EXPECT_TRUE(dialogos.shown().isEmpty());

  // Not granted to the clerk, then not there at all: told, nothing opens.
  exec("DELETE FROM UserLista WHERE NumListagem = 20028");
  dialogos.acknowledge(s("Importar/Configurar as Listagem Nº20028"));
  w->ComandoLateral(s("IMPVER"));
  exec("DELETE FROM Listagens WHERE NumListagem = 20028");
  dialogos.acknowledge(s("Importar/Configurar as Listagem Nº20028"));
  w->ComandoLateral(s("IMPVER"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(GrelhaListagemFluxo, TheRowsAreExportedAsCsvAndAsZip) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  EXPECT_EQ(w->FicheiroExportar(), s("Quotas_A01")) << "the FILE tag with the parameter's value";
  QTemporaryDir pasta;
  const QString csv = pasta.filePath(s("quotas.csv"));
  exportaParaUmaPastaQueNaoSeEscreve(w, dialogos);
  escolheOFicheiroNoDialogo(w, pasta);
  exportaComAspasESeparadores(w, csv);
  exportaOsPrimeirosEOsUltimos(w, csv);
  exportaEmZip(w, csv, pasta, dialogos);
  ClienteEmail cliente;
  ASSERT_NO_FATAL_FAILURE(enviaOZipPorMail(w, csv, cliente, dialogos));
  ASSERT_NO_FATAL_FAILURE(enviaAosDoLivroDeEnderecos(w, csv, cliente, dialogos));
  dialogos.clear();
  enviaOFicheiroDeUmZipQueNaoSeFaz(w, csv, pasta, cliente, dialogos);
}

// The grid toolbar's "PREVIEW" puts the printout on the viewer's report page,
// not in a window of its own; its export menu proposes the listing's own file
// name and the export writes that printout. "ESCONDE" and F12 go back to the
// rows, the page keeping its printout; Escape there leaves the viewer open.
TEST_P(GrelhaListagemFluxo, ThePrintoutOpensOnTheReportPageAndItsExportsProposeTheListingsFileName) {
  ScriptedDialogs dialogos;
  frm07Export::Instala(); // as the program's start-up does
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  // A row of A01 stored since the rows showed: the printout runs the query
  // again, so it is printed.
  exec("INSERT INTO QuotasG VALUES (6, 'A01', 'Nova', 1, '2026-01-05', '1', NULL, '')");
  const qsizetype janelas = QApplication::topLevelWidgets().size();
  w->accaoBarra(s("PREVIEW"))->trigger();
  frm2004ArPreview *p = w->paginaRelatorio();
  ASSERT_TRUE(p);
  EXPECT_EQ(w->PaginaActual(), 2);
  EXPECT_TRUE(p->isVisible());
  EXPECT_FALSE(p->isWindow()) << "the report page is the viewer's own";
  EXPECT_EQ(QApplication::topLevelWidgets().size(), janelas) << "no window of its own";
  ASSERT_TRUE(p->botao(s("ESCONDE")));
  EXPECT_TRUE(p->botao(s("ESCONDE"))->isVisible());
  EXPECT_EQ(p->ListZoom()->currentText(), s("Larg.Página")) << "the page opens at page width";
  // The page's keys in their groups ("|" a separator; the hidden ones in brackets), the
  // keys without a tip of their own showing none.
  auto *barra = p->findChild<QToolBar *>(s("Toolbar1"));
  ASSERT_TRUE(barra);
  QStringList teclas;
  for (QAction *a : barra->actions())
    teclas << (a->isSeparator() ? s("|")
               : a->isVisible() ? a->objectName()
                                : QLatin1Char('(') + a->objectName() + QLatin1Char(')'));
  EXPECT_EQ(teclas.join(QLatin1Char(' ')),
            s("CONTEUDOS | (FILTRAR) IMPRIMIR PRINT SETUP | | ZOOM- ZOOM+ | ZOOM | | FIRSTPAGE PREVIEWPAGE | NUMPAG "
              "| NEXTPAGE LASTPAGE | | EXPORT | ESCONDE | (EMAIL) HELP | SAIR"));
  for (const char *k : {"ZOOM-", "ZOOM+", "ESCONDE", "HELP", "SAIR", "FIRSTPAGE"}) {
    QWidget *b = barra->widgetForAction(p->botao(s(k)));
    ASSERT_TRUE(b) << k;
    QHelpEvent dica(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(b, &dica);
    EXPECT_EQ(QToolTip::isVisible(), std::strcmp(k, "FIRSTPAGE") == 0) << k;
    QToolTip::hideText();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return p->arv()->pageCount() > 0; }, 10000));
  QStringList impressos;
  for (const ReportPage &pg : p->arv()->document().pages)
    impressos << pg.texts();
  EXPECT_TRUE(impressos.contains(s("Nova"))) << impressos.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(socios(w).contains(s("Nova"))) << "the grid keeps the rows it read";
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(s("quotas.pdf"));
  QString proposto;
  bool pronto = false;
  fluxo::modal([&] { p->toolbarClick(s("PDF")); },
               [&](QWidget *janela) {
                 auto *d = qobject_cast<frm07Export *>(janela);
                 ASSERT_TRUE(d) << "the export window opens";
                 proposto = QFileInfo(d->lblFile->text()).fileName();
                 pronto = d->Confirmar->isEnabled();
                 d->Ficheiro = pdf;
                 d->Confirmar->click();
               });
  EXPECT_EQ(proposto, s("Quotas_A01.pdf")) << "the FILE tag with the parameter's value, cleaned";
  EXPECT_TRUE(pronto) << "a proposed name needs no file dialog";
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_TRUE(dialogos.shown().isEmpty());

  const int paginas = p->arv()->pageCount();
  p->botao(s("ESCONDE"))->trigger();
  EXPECT_EQ(w->PaginaActual(), 1) << "ESCONDE goes back to the rows";
  EXPECT_TRUE(w->grelha()->isVisible());
  EXPECT_EQ(p->arv()->pageCount(), paginas) << "the page keeps its printout";
  w->accaoLateral(s("VISUALIZAR"))->trigger();
  EXPECT_EQ(w->PaginaActual(), 2) << "the side bar's preview shows the same page";
  QTest::keyClick(p->arv(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible()) << "Escape closes no main viewer";
  EXPECT_EQ(w->PaginaActual(), 2);
  QTest::keyClick(p->arv(), Qt::Key_F12);
  EXPECT_EQ(w->PaginaActual(), 1) << "F12 goes back to the rows";
  EXPECT_TRUE(w->isVisible());
}

// The viewer's "EMAIL" opens the bulk e-mail window; "Enviar email(s)" sends
// every marked row, through the program's sender, each outcome in its log.
TEST_P(GrelhaListagemFluxo, TheRowMarkedForSendingIsMailedWithItsListingAsPdf) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreViewer();
  ASSERT_TRUE(w);
  corre(w);
  LayoutGrid *g = w->grelha();
  g->fetchAll();
  g->setCurrentRow(g->findRow(s("Socio"), [](const QVariant &v) { return v.toString() == s("Ana; Lda"); }));

  // The window, driven as the clerk does: its send button, then the log read and the window left.
  QString log;
  QString titulo;
  const auto naJanela = [&] {
    QTimer::singleShot(0, [&] {
      auto *d = qobject_cast<frm99EnviaEmail *>(QApplication::activeModalWidget());
      ASSERT_TRUE(d) << "the bulk e-mail window opens";
      titulo = d->windowTitle();
      QTest::mouseClick(d->findChild<QPushButton *>(s("Botao_0")), Qt::LeftButton);
      log = d->findChild<QPlainTextEdit *>(s("EcrInfo"))->toPlainText();
      QTest::mouseClick(d->findChild<QPushButton *>(s("Botao_1")), Qt::LeftButton);
    });
  };
  SmtpStandIn servidor;
  contaEmail(servidor.port());
  dialogos.acknowledge(s("Fim do processamento da lista de email's"));
  naJanela();
  w->ComandoLateral(s("EMAIL"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(titulo, s("Envio automático de e-mail(s)"));
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes[0].recipients, QStringList{s("<rui@exemplo.pt>")}) << "the marked row, not the current one";
  const QByteArray dados = sessoes[0].data;
  EXPECT_TRUE(dados.contains("Quota_Rui o Velho.pdf"))
      << "the name after the row's column" << dados.left(3000).constData();
  EXPECT_TRUE(dados.contains("application/pdf")) << "the listing of the row as PDF";
  EXPECT_TRUE(dados.contains(s("Segue a quota do sócio.").toUtf8().toBase64())) << "the MSG tag's text";
  EXPECT_TRUE(log.startsWith(s("rui@exemplo.pt: Quota da associação"))) << log.toStdString();

  // A server that refuses the recipient: the row's line says why.
  SmtpStandIn::Options o;
  o.rejectRecipients << s("<rui@exemplo.pt>");
  SmtpStandIn recusa(o);
  contaEmail(recusa.port());
  dialogos.acknowledge(s("Fim do processamento da lista de email's"));
  naJanela();
  w->ComandoLateral(s("EMAIL"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(log.startsWith(s("rui@exemplo.pt : "))) << log.toStdString();
  EXPECT_EQ(recusa.sessions().size(), 1u);

  // A listing reported written that left no file: the row's line names the
  // file, the run stops with no other message and nothing goes out.
  const cls2023ListaVer::Servidor escritor = cls2023ListaVer::servidores().ficheiro;
  cls2023ListaVer::servidores().ficheiro = [](PedidoServico &, QString &) { return true; };
  const auto repoe = qScopeGuard([escritor] { cls2023ListaVer::servidores().ficheiro = escritor; });
  SmtpStandIn semFicheiro;
  contaEmail(semFicheiro.port());
  dialogos.acknowledgeExactly(s("Fim do processamento da lista de email's"));
  naJanela();
  w->ComandoLateral(s("EMAIL"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(log.trimmed().endsWith(s("Quota_Rui o Velho.pdf : anexo não existe..."))) << log.toStdString();
  EXPECT_TRUE(semFicheiro.sessions().empty());
}

TEST_P(GrelhaListagemFluxo, AParameterOfTheWrongTypeIsRefusedBeforeAnythingRuns) {
  ScriptedDialogs dialogos;
  // The caller's second parameter is not a date: the date is refused, not rolled on.
  exec("UPDATE Listagens SET TemListagem = 0 WHERE NumListagem = 20027");
  ContextoListagem ctx;
  ctx.utilizador = s("RUI");
  ctx.ligacaoAno = ligacao->info().toString();
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("A01"));
  par.InserirParametro(9, s("31-02-2026"));
  Cls2004ListaParSql *p = &par;
  ASSERT_TRUE(entrada.MostrarListagem(nullptr, 20027, p, false, ligacao.get()));
  frm06VerListagem *w = frm06VerListagem::UltimaJanela();
  ASSERT_TRUE(w);
  dialogos.acknowledge(s("A data 31-02-2026 do parâmetro «Até» não existe."));
  EXPECT_FALSE(w->ExecutaListagem());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(w->PaginaActual(), 0) << "nothing ran";
  // The user picks a real day: it runs.
  qobject_cast<QDateEdit *>(w->controloParametro(1))->setDate(QDate(2026, 1, 31));
  corre(w);
  EXPECT_EQ(socios(w), QStringList{s("Ana; Lda")});
}

TEST_P(GrelhaListagemFluxo, TheWorkTablesOfTheCommandBlocksDoNotOutliveTheRun) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(
      s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, ConfListagem) "
        "VALUES (20029, 'Sócios', 1, 0, ?)"),
      {definicaoGrelha(20029, s("Sócios"),
                       s("#[CREATE TABLE [[F]1]] (Socio VARCHAR(30)) ]# "
                         "#[INSERT INTO [[F]1]] (Socio) SELECT Socio FROM QuotasG WHERE CodAsso = 'A01' ]# "
                         "SELECT Socio AS \"Socio\" FROM [[F]1]] ORDER BY Socio"))}))
      << ligacao->lastError().toStdString();
  ContextoListagem ctx;
  ctx.utilizador = s("RUI");
  ctx.ligacaoAno = ligacao->info().toString();
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql *p = nullptr;
  ASSERT_TRUE(entrada.MostrarListagem(nullptr, 20029, p, false, ligacao.get())) << entrada.MsgErro().toStdString();
  QPointer<frm06VerListagem> w = frm06VerListagem::UltimaJanela();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->TemPaginaParametros()) << "no parameters: it runs at once";
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->rowCount() == 4; }, 5000));
  const QStringList tabelas = w->tabelasTemporarias();
  ASSERT_EQ(tabelas.size(), 1);
  const auto temporarias = [&] {
    return ligacao
        ->scalar(s("SELECT COUNT(*) FROM pg_class WHERE relname = ? AND relpersistence = 't'"), {tabelas[0].toLower()})
        .toInt();
  };
  // The rows were read on the listings' road, whose transaction is rolled
  // back before the grid shows them: the work table is already gone.
  if (GetParam() == DbEngine::PostgreSQL) {
    EXPECT_EQ(temporarias(), 0);
  }
  // Run again: the blocks make their table anew, the rows are not doubled.
  ASSERT_TRUE(w->ExecutaListagem());
  (void)QTest::qWaitFor([&] { return w->grelha()->rowCount() != 4; }, 1000);
  EXPECT_EQ(w->grelha()->rowCount(), 4);
  w->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));
  if (GetParam() == DbEngine::PostgreSQL) {
    EXPECT_EQ(temporarias(), 0) << "dropped with the window";
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// While the command blocks run, the parameter page's bar shows how many are
// done out of how many; it is gone once they ended.
TEST_P(GrelhaListagemFluxo, TheBarFollowsTheCommandBlocksWhileTheyRun) {
  ScriptedDialogs dialogos;
  frm06VerListagem *w = abreListagem(
      20043, definicaoGrelha(20043, s("Sócios por blocos"),
                             s("#[CREATE TABLE [[F]1]] (Socio VARCHAR(30)) ]# "
                               "#[INSERT INTO [[F]1]] (Socio) SELECT Socio FROM QuotasG WHERE CodAsso = 'A01' ]# "
                               "SELECT Socio AS \"Socio\" FROM [[F]1]] WHERE [!T!Socio:<>:Fora{x}] ORDER BY Socio")));
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->TemPaginaParametros());
  auto *barra = w->findChild<QProgressBar *>(s("Barra"));
  ASSERT_TRUE(barra);
  EXPECT_TRUE(barra->isHidden()) << "no bar before the run";
  QStringList vistos;
  QObject::connect(barra, &QProgressBar::valueChanged, barra, [&](int v) {
    vistos << QStringLiteral("%1/%2%3").arg(v).arg(barra->maximum()).arg(barra->isHidden() ? "" : " shown");
  });
  corre(w);
  EXPECT_EQ(vistos.mid(vistos.size() - 2), (QStringList{s("1/2 shown"), s("2/2 shown")}))
      << vistos.join(u',').toStdString();
  EXPECT_TRUE(barra->isHidden()) << "hidden once the blocks ended";
  EXPECT_EQ(w->grelha()->rowCount(), 4);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(GrelhaListagemFluxo, TheDateRangeOfTheTagGoesIntoTheStatementsOwnWhereBeforeItsGroupBy) {
  ScriptedDialogs dialogos;
  const QString texto = s("/* <#DAT#>Período;DataDoc;50;5<#/DAT#> */ SELECT Socio AS \"Socio\", COUNT(*) AS "
                          "\"N\" FROM QuotasG WHERE CodAsso = 'A01' OR CodAsso = 'A01' GROUP BY Socio");
  frm06VerListagem *w = abreListagem(20030, definicaoGrelha(20030, s("Por sócio"), texto));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->accaoLateral(s("DATA"))->isVisible());
  EXPECT_EQ(w->accaoLateral(s("DATA"))->text(), s("Período"));
  EXPECT_FALSE(w->accaoLateral(s("ACCOES"))->isVisible()) << "no row actions";
  EXPECT_EQ(w->GrupoLateral(), s("GRELHA")) << "the list's group stays open";
  EXPECT_EQ(w->DataLimInf(), QDate(2026, 1, 10)) << "the working date less 50 days";
  EXPECT_EQ(w->DataLimSup(), QDate(2026, 3, 6)) << "and 5 days after";
  const QStringList esperados{s("Ana; Lda"), s("Rui \"o Velho\"")};
  (void)QTest::qWaitFor([&] { return socios(w) == esperados; }, 5000);
  EXPECT_EQ(socios(w), esperados);

  // The program's working date, when it has one, is where the range counts from.
  frm06VerListagem::dataTrabalho() = [] { return QDate(2026, 6, 1); };
  frm06VerListagem *outra = abreListagem(
      20036, definicaoGrelha(20036, s("Por sócio"), s("/* <#DAT#>Período;DataDoc;50;5<#/DAT#> */ SELECT 1 AS \"X\"")));
  frm06VerListagem::dataTrabalho() = nullptr;
  ASSERT_TRUE(outra);
  EXPECT_EQ(outra->DataLimInf(), QDate(2026, 4, 12));
  EXPECT_EQ(outra->DataLimSup(), QDate(2026, 6, 6));
  outra->close();

  // Another range through the range dialog (the one the consultations share).
  QTimer::singleShot(0, [] {
    auto *d = qobject_cast<frm07MudaData *>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    d->EcrData[0]->setDate(QDate(2026, 3, 1));
    d->EcrData[1]->setDate(QDate(2026, 12, 31));
    d->botao[0]->click();
  });
  w->ComandoLateral(s("DATA"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(socios(w), (QStringList{s("Eva"), s("Tarde")}));
  EXPECT_TRUE(w->QueryGrelha().contains(s(") AND  ( DataDoc >= '2026-03-01' AND DataDoc <= '2026-12-31' )  GROUP BY")))
      << w->QueryGrelha().toStdString();

  // A column named with its table's alias goes in as the tag writes it.
  frm06VerListagem *comAlias = abreListagem(
      20037, definicaoGrelha(20037, s("Por sócio"),
                             s("/* <#DAT#>Período;Q.DataDoc;50;5<#/DAT#> */ SELECT Q.Socio AS \"Socio\", COUNT(*) AS "
                               "\"N\" FROM QuotasG Q WHERE Q.CodAsso = 'A01' GROUP BY Q.Socio")));
  ASSERT_TRUE(comAlias);
  (void)QTest::qWaitFor([&] { return socios(comAlias) == esperados; }, 5000);
  EXPECT_EQ(socios(comAlias), esperados) << "only the rows inside the dates";
  EXPECT_TRUE(comAlias->QueryGrelha().contains(s("( Q.DataDoc >= '2026-01-10' AND Q.DataDoc <= '2026-03-06' )")))
      << comAlias->QueryGrelha().toStdString();
}

QV_INSTANTIATE_DB_TEST(GrelhaListagemFluxo);
