#include "frmExportCSV.h"
#include "frm07Export.h"

#include "ComandoGrelha.h"
#include "core/RotinasFicheiros.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

frmExportCSV::frmExportCSV(QWidget *pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmExportCSV"));
  setWindowTitle(QStringLiteral("Exportar dados CSV"));
  auto *l = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("Exportar Dados - format CSV "), this);
  l->addWidget(titulo);
  auto *ficheiro = new QHBoxLayout;
  BtFile = new QPushButton(QStringLiteral("Ficheiro..."), this);
  BtFile->setObjectName(QStringLiteral("BtFile"));
  lblFile = new QLabel(this);
  lblFile->setObjectName(QStringLiteral("lblFile"));
  ficheiro->addWidget(BtFile);
  ficheiro->addWidget(lblFile, 1);
  l->addLayout(ficheiro);
  auto *linhas = new QGroupBox(QStringLiteral("Vamos exportar :"), this);
  auto *g = new QFormLayout(linhas);
  opTodos = new QRadioButton(QStringLiteral("Todos os Registos"));
  opMaximo = new QRadioButton(QStringLiteral("No Máximo"));
  opUltimos = new QRadioButton(QStringLiteral("Os últimos"));
  PagInf = new QSpinBox;
  PagSup = new QSpinBox;
  for (QSpinBox *s : {PagInf, PagSup})
    s->setRange(0, 99999999);
  g->addRow(opTodos);
  g->addRow(opMaximo, PagInf);
  g->addRow(opUltimos, PagSup);
  l->addWidget(linhas);
  auto *f = new QFormLayout;
  ecrChar = new QLineEdit(QStringLiteral(";"), this);
  f->addRow(QStringLiteral("Separador campos"), ecrChar);
  l->addLayout(f);
  chkNoCab = new QCheckBox(QStringLiteral("Excluir Cabeçalhos"), this);
  ChkZIP = new QCheckBox(QStringLiteral("Ficheiro em formato compactado (ZIP)"), this);
  chkMail = new QCheckBox(QStringLiteral("Enviar por E-Mail"), this);
  for (QCheckBox *c : {chkNoCab, ChkZIP, chkMail})
    l->addWidget(c);
  // The recipients, picked in the address book.
  const frm07Export::Destinatarios d = frm07Export::CriaDestinatarios(this, Mail);
  ListAdress = d.lista;
  btAdress = d.botao;
  l->addWidget(d.frame);
  Barra = frm07Export::CriaBarra(this);
  l->addWidget(Barra);
  l->addLayout(frm07Export::Botoes(this, Confirmar, Abandonar));
  opTodos->setChecked(true);
  Confirmar->setEnabled(false);
  for (QRadioButton *r : {opTodos, opMaximo, opUltimos})
    connect(r, &QRadioButton::toggled, this, &frmExportCSV::actualiza);
  connect(chkMail, &QCheckBox::toggled, this, &frmExportCSV::actualiza);
  connect(BtFile, &QPushButton::clicked, this, [this] {
    // A name typed without an extension takes ".csv"; an existing file is asked about.
    QFileDialog dialogo(this, QStringLiteral("Exportar para CSV/TXT"), FicheiroCSV,
                        QStringLiteral("Ficheiro CSV(*.CSV);;Ficheiro Texto(*.Txt)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("csv"));
    const QString c = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()
                          ? dialogo.selectedFiles().constFirst()
                          : QString();
    FicheiroCSV = c;
    lblFile->setText(c);
    Confirmar->setEnabled(!c.isEmpty());
  });
  connect(Confirmar, &QPushButton::clicked, this, [this] {
    if (ExportarDados())
      accept();
  });
  connect(Abandonar, &QPushButton::clicked, this, &QDialog::reject);
  actualiza();
}

void frmExportCSV::actualiza() {
  PagInf->setEnabled(opMaximo->isChecked());
  PagSup->setEnabled(opUltimos->isChecked());
  ListAdress->setEnabled(chkMail->isChecked());
  btAdress->setEnabled(chkMail->isChecked());
}

void frmExportCSV::passo(int percentagem, const QString &legenda) {
  frm07Export::Passo(Barra, percentagem, legenda);
}

void frmExportCSV::Prepara() {
  const QString nome = NomeFicheiro + QStringLiteral(".CSV");
  if (nome.trimmed().size() > 5) {
    // A bare name is written in the current folder, unless another is chosen.
    FicheiroCSV = nome;
    lblFile->setText(FicheiroCSV);
    Confirmar->setEnabled(true);
  }
}

bool frmExportCSV::ExportarDados() {
  Confirmar->setEnabled(false);
  Abandonar->setEnabled(false);
  passo(ChkZIP->isChecked() ? 80 : 100, QStringLiteral(" Gravar Ficheiro ... "));
  bool r = GravaFicheiroCSV();
  if (r) {
    // An archive that cannot be made leaves the file written, and the file goes instead.
    FicheiroAnexo = FicheiroCSV;
    if (ChkZIP->isChecked() && ComprimeFicheiro())
      FicheiroAnexo = QFileInfo(FicheiroCSV).path() + QLatin1Char('/') + QFileInfo(FicheiroCSV).completeBaseName() +
                      QStringLiteral(".zip");
    Barra->hide();
    if (chkMail->isChecked())
      r = EnviaFicheiroMail();
  }
  Barra->hide();
  Confirmar->setEnabled(true);
  Abandonar->setEnabled(true);
  ok = r;
  return r;
}

bool frmExportCSV::GravaFicheiroCSV() {
  LayoutGrid *g = GridDados;
  if (!g || g->rowCount() == 0) {
    DialogService::current().message({QStringLiteral("Não existem registos para exportar."), kTitulo, 2, 0, this});
    return false;
  }
  g->fetchAll();
  const int total = g->rowCount();
  int de = 0, n = total;
  if (opMaximo->isChecked())
    n = qMin(PagInf->value(), total); // never past the last row
  else if (opUltimos->isChecked()) {
    n = qMin(PagSup->value(), total);
    de = total - n;
  }
  // The visible columns, in the order shown, each with the way its cells'
  // values are typed.
  QList<ComandoGrelha::ColunaCsv> colunas;
  QList<int> campos; // each column's field of the source's rows
  std::vector<GridColumn> tipos;
  const GridDataModel *m = g->dataModel();
  for (int p = 0; p < g->columnCount(); ++p) {
    const int i = g->columnAtPosition(p);
    if (i < 0)
      continue;
    const GridColumn c = g->column(i);
    if (!c.visible)
      continue;
    colunas.append({c.caption, ComandoGrelha::ColunaTexto(c.caption)});
    campos << m->sourceField(i);
    tipos.push_back(m->column(i));
  }
  // Each cell's value as plain text (not the column's picture, value list or
  // text for no value), made of the row as read, without keeping the typed
  // row the grid keeps for the rows it paints; the rows' order taken once.
  const QVector<int> linhas = g->dataRows(de, n);
  n = int(linhas.size());
  const GridRowSource *fonte = m->source();
  QString erro;
  const bool ok = ComandoGrelha::EscreveCsv(
      FicheiroCSV, colunas, ecrChar->text().trimmed(), chkNoCab->isChecked(), n,
      [&](int r, QStringList &l) {
        // The share of the rows written so far.
        if (const int feito = r * 100 / n; feito != Barra->value())
          passo(feito, QStringLiteral(" Gravar Ficheiro ... "));
        const int linha = linhas.at(r);
        const QVariant *celulas = fonte ? fonte->cells(linha) : nullptr;
        l.resize(campos.size());
        for (qsizetype k = 0; k < campos.size(); ++k) {
          const int f = campos.at(k);
          const GridColumn &t = tipos[size_t(k)];
          if (f < 0 || !fonte)
            l[k].clear();
          else
            l[k] = ComandoGrelha::TextoValor(t.typedValue(celulas ? celulas[f] : fonte->value(linha, f)));
        }
      },
      erro);
  // The grid stands on the last row written, as after stepping through them.
  if (n > 0)
    g->setCurrentRow(de + n - 1);
  if (!ok)
    DialogService::current().error({QStringLiteral("FALHA AO GERAR FICHEIRO CVS/TXT"), 0, 0, erro, this});
  return ok;
}

bool frmExportCSV::ComprimeFicheiro() {
  const QFileInfo fi(FicheiroCSV);
  const QString zip = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".zip");
  if (!frm07Export::ComprimeFicheiro(FicheiroCSV, zip))
    return false;
  QFile::remove(FicheiroCSV);
  return true;
}

bool frmExportCSV::EnviaFicheiroMail() {
  // The file goes to the user's mail client with the recipients picked (none
  // when none was), no subject and no text, for the user to send from there.
  // A message the client did not take is told; the export counts as done all
  // the same (the file is written).
  Mail.setMapiProfile(QString());
  Mail.setMapiSenha(QString());
  if (!Mail.EnviarDocumentoMail(QString(), QString(), FicheiroAnexo, QString(), -1, -1) && !Mail.UserCancel())
    DialogService::current().message({Mail.Mensagem(), kTitulo, 1, 0, this});
  return true;
}
