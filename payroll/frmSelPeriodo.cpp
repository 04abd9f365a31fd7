/*
 * Offers the rows of the Periodo table and an optional free date range, and puts the choice into
 * the caller's clsPeriodo. AdoCn, Periodo, Titulo and DatasOFF must be set before the first show,
 * which runs Iniciar and reads them. Moving along the grid copies the row's dates into the date
 * boxes, while ticking chkDatas replaces them with the limits held by Periodo. Buttons and toolbar
 * both end in AceitaSeleccao or Cancela, which set OkResult and close the dialog.
 */
#include "frmSelPeriodo.h"
#include "platform/widgets/CaixaData.h"

#include "clsPeriodo.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/IconesTeclas.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The key equals the SELECT's field name, which is what lets the rest of the class read cells by
// names such as NumPeriodo. Captions are decoded as UTF-8 because they carry accents.
GridColumn coluna(const char *campo, const char *legenda, int largura, GridValueType tipo,
                  const QString &formato = QString()) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(campo);
  c.caption = QString::fromUtf8(legenda);
  c.width = largura;
  c.valueType = tipo;
  c.format = formato;
  if (tipo == GridValueType::Boolean)
    c.editKind = GridEditKind::CheckBox;
  return c;
}

// Accepts ISO order only: "2024-03-15" gives a date, "15-03-2024" an invalid one, which MudaLinha
// then skips.
QDate dataDeTexto(const QString &texto) {
  return QDate::fromString(texto.trimmed(), Qt::ISODate);
}

} // namespace

frmSelPeriodo::frmSelPeriodo(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelPeriodo"));
  setWindowTitle(QStringLiteral("Período de Marcação de Faltas"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  for (const auto &[chave, dica] : {std::pair{"EXECUTA", "Seleccionar"}, {"HELP", "Ajuda"}, {"SAIR", "Sair"}}) {
    QAction *a = barra->addAction(IconesTeclas::Icone(QString::fromLatin1(chave)), QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(QString::fromUtf8(dica));
    const QString k = QString::fromLatin1(chave);
    connect(a, &QAction::triggered, this, [this, k] { Tecla(k); });
  }
  raiz->addWidget(barra);

  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setIdleFetch(false);
  GridEX1->setColumns({coluna("NumPeriodo", "Número", 650, GridValueType::Integer),
                       coluna("DescPeriodo", "Designação", 2000, GridValueType::Text),
                       coluna("DtIniPeriodo", "Inicio", 900, GridValueType::Date, QStringLiteral("dd-MM-yyyy")),
                       coluna("DtFimPeriodo", "Fim", 900, GridValueType::Date, QStringLiteral("dd-MM-yyyy")),
                       coluna("ActivoPeriodo", "Activo", 700, GridValueType::Boolean),
                       coluna("AbertoPeriodo", "Aberto", 700, GridValueType::Boolean)});
  // The minimum width works out at 6000 / 15 + 40 = 440 pixels.
  GridEX1->setMinimumSize(6000 / 15 + 40, 220);
  connect(GridEX1, &LayoutGrid::currentRowChanged, this, &frmSelPeriodo::MudaLinha);
  raiz->addWidget(GridEX1, 1);

  frData = new QFrame(this);
  frData->setObjectName(QStringLiteral("frData"));
  auto *ld = new QHBoxLayout(frData);
  chkDatas = new QCheckBox(QStringLiteral("Do Dia"), frData);
  chkDatas->setObjectName(QStringLiteral("chkDatas"));
  EsqData = new CaixaData(*Sessao::atual().relogio, frData);
  EsqData->setObjectName(QStringLiteral("EsqData"));
  DirData = new CaixaData(*Sessao::atual().relogio, frData);
  DirData->setObjectName(QStringLiteral("DirData"));
  for (QDateEdit *d : {EsqData, DirData}) {
    d->setDisplayFormat(CaixaData::Formato());
    d->setCalendarPopup(true);
  }
  ld->addWidget(chkDatas);
  ld->addWidget(EsqData);
  ld->addWidget(DirData);
  // toggled also fires when code changes the tick, but not while the box keeps its state, so
  // Iniciar calls AplicaDoDia once itself.
  connect(chkDatas, &QCheckBox::toggled, this, [this] { AplicaDoDia(); });
  raiz->addWidget(frData);

  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  const char *legendas[] = {"OK", "Cancelar"};
  for (int i = 0; i < 2; ++i) {
    botao[i] = new QPushButton(QString::fromLatin1(legendas[i]), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    // Keeps Enter from clicking a button; keyPressEvent uses that key to move the focus.
    botao[i]->setAutoDefault(false);
    teclas->addWidget(botao[i]);
  }
  connect(botao[0], &QPushButton::clicked, this, &frmSelPeriodo::AceitaSeleccao);
  connect(botao[1], &QPushButton::clicked, this, &frmSelPeriodo::Cancela);
  raiz->addLayout(teclas);
}

void frmSelPeriodo::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!iniciado_)
    Iniciar();
}

// Sets iniciado_ itself, so a caller may run it before showing the dialog without the list being
// read twice. A further call reads it again.
void frmSelPeriodo::Iniciar() {
  iniciado_ = true;
  frData->setVisible(!DatasOFF);
  // Replaces the constructor's title even when Titulo is empty.
  setWindowTitle(Titulo);
  CarregaPeriodos();
  // Has to come before AplicaDoDia, which reads the limit dates from Periodo.
  if (Periodo)
    Periodo->LoadLimites();
  PosicionaPeriodo();
  // An empty list disables OK, and that rules out accepting a free date range as well.
  botao[0]->setEnabled(GridEX1->rowCount() > 0);
  botao[1]->setEnabled(true);
  AplicaDoDia();
}

void frmSelPeriodo::CarregaPeriodos() {
  if (!AdoCn)
    return;
  QString erro;
  if (!GridEX1->setQuery(*AdoCn,
                         QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                                        "AbertoPeriodo FROM Periodo ORDER BY NumPeriodo"),
                         {}, &erro))
    CV2004RotinasBase::MostraErro(erro);
  // The search in PosicionaPeriodo and the test that enables OK both go by rowCount(), so the rows
  // are fetched in full first.
  GridEX1->fetchAll();
}

void frmSelPeriodo::PosicionaPeriodo() {
  // A period filled from a free range carries -1, the same value used when there is no period.
  // With no row of that number, the list opens on its first row.
  const int numero = Periodo ? Periodo->Numero() : -1;
  for (int i = 0; i < GridEX1->rowCount(); ++i)
    if (GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == numero) {
      GridEX1->setCurrentRow(i);
      // Called directly so that the date boxes are filled whether or not setCurrentRow emits a
      // change.
      MudaLinha(i);
      return;
    }
  if (GridEX1->rowCount() > 0) {
    GridEX1->setCurrentRow(0);
    MudaLinha(0);
  }
}

void frmSelPeriodo::MudaLinha(int linha) {
  if (linha < 0 || linha >= GridEX1->rowCount())
    return;
  const auto dia = [&](const char *coluna) {
    const QVariant v = GridEX1->value(linha, QString::fromLatin1(coluna));
    // The cell may hold a real date or text, so both are handled.
    return v.typeId() == QMetaType::QDate ? v.toDate() : dataDeTexto(v.toString());
  };
  const QDate ini = dia("DtIniPeriodo");
  const QDate fim = dia("DtFimPeriodo");
  // A missing or unreadable date leaves the box as it was, possibly showing the previous row's
  // date.
  if (ini.isValid())
    EsqData->setDate(ini);
  if (fim.isValid())
    DirData->setDate(fim);
}

// Unticking only disables the boxes; the dates in them stay.
void frmSelPeriodo::AplicaDoDia() {
  const bool marcado = chkDatas->isChecked();
  if (marcado && Periodo) {
    EsqData->setDate(Periodo->LimiteDataInferior());
    DirData->setDate(Periodo->LimiteDataSuperior());
  }
  EsqData->setEnabled(marcado);
  DirData->setEnabled(marcado);
}

void frmSelPeriodo::AceitaSeleccao() {
  // The toolbar's EXECUTA arrives here without passing through the button, so its disabled state
  // is checked again.
  if (!botao[0]->isEnabled())
    return;
  const int linha = GridEX1->currentRow();
  const int numero = linha >= 0 ? GridEX1->value(linha, QStringLiteral("NumPeriodo")).toInt() : 0;
  if (Periodo) {
    // DatasOFF only hides the frame, so it is tested here too, in case the hidden box is ticked.
    if (chkDatas->isChecked() && !DatasOFF) {
      // The number -1 marks a range that belongs to no stored period.
      Periodo->setNumero(-1);
      Periodo->setActivo(false);
      Periodo->setEncerrado(true);
      Periodo->setDESCRICAO(QStringLiteral("SELECCÇÃO DO UTILIZADOR"));
      Periodo->setDataInicial(EsqData->date());
      Periodo->setDataFinal(DirData->date());
    } else {
      // The period is loaded by its number alone and the date boxes are ignored; with no current
      // row the number is 0.
      Periodo->LoadPeriodo(numero);
    }
  }
  OkResult = true;
  hide();
  // Sets the dialog's result code as well, so a caller can test either exec() or OkResult.
  done(QDialog::Accepted);
}

void frmSelPeriodo::Cancela() {
  OkResult = false;
  hide();
  done(QDialog::Rejected);
}

// Keys match in any letter case, and an unknown one does nothing.
void frmSelPeriodo::Tecla(const QString &chave) {
  const QString k = chave.toUpper();
  if (k == QLatin1String("EXECUTA")) {
    AceitaSeleccao();
  } else if (k == QLatin1String("SAIR")) {
    Cancela();
  } else if (k == QLatin1String("HELP")) {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  }
}

void frmSelPeriodo::keyPressEvent(QKeyEvent *e) {
  // Escape does not close the window: it moves the focus to OK, or to Cancelar when OK is
  // disabled. Passed on to QDialog, it would reject the dialog.
  if (e->key() == Qt::Key_Escape) {
    (botao[0]->isEnabled() ? botao[0] : botao[1])->setFocus();
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
