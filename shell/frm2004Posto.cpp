/*
 * Builds the workstation settings window, fills it from the stored settings and, on OK, writes
 * them back and updates the running program. The constructor creates the controls block by block,
 * connects their signals and then has carregar read the store. Theme changes go through
 * escolheTema into Sessao at once as a preview, so reject has to restore the theme found on
 * opening. The other edits stay in the controls until gravar stores them, copies part of them to
 * Sessao and ValoresPosto and closes the window.
 */
#include "frm2004Posto.h"

#include "ClsAppContexto.h"
#include "ClsAppSettings.h"
#include "Qvt2004PrincipalRotinas.h"
#include "ValoresPosto.h"
#include "cls2004UserGab.h"
#include "forms/JanelaPrincipal.h"
#include "frmLogo.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/DialogService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Titulo = QStringLiteral("Posto de Trabalho");

// Reads and writes both take the application name from here, so they address the same group of
// settings.
QString aplicacao() {
  return Qvt2004Principal::AplicacaoDefinicoes();
}

QString le(const char *seccao, const char *chave, const QString &omissao) {
  return AppSettings::GetSetting(aplicacao(), QLatin1String(seccao), QLatin1String(chave), omissao);
}

void grava(const char *seccao, const char *chave, const QString &valor) {
  AppSettings::SaveSetting(aplicacao(), QLatin1String(seccao), QLatin1String(chave), valor);
}

// The number a stored text starts with (blanks skipped, "." as the decimal
// point); a text without one reads 0.
double valor(const QString &texto) {
  QString t = texto;
  t.remove(QLatin1Char(' '));
  int i = 0;
  if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
    ++i;
  bool ponto = false;
  // Only ASCII digits and the first point are taken, so "12.5cm" gives 12.5, "12,5" gives 12 and
  // "1.2.3" gives 1.2. Blanks are already gone, so "1 500" reads as 1500.
  while (i < t.size() && ((t.at(i).isDigit() && t.at(i).unicode() < 128) || (t.at(i) == QLatin1Char('.') && !ponto))) {
    if (t.at(i) == QLatin1Char('.'))
      ponto = true;
    ++i;
  }
  // An empty text or a lone sign leaves nothing to convert; ok stays false and the result is 0.
  bool ok = false;
  const double v = t.left(i).toDouble(&ok);
  return ok ? v : 0;
}

// Rounds a stored number to an int; in the default rounding mode halves go to the even neighbour,
// so "2.5" gives 2 and "3.5" gives 4. Text that does not start with a number gives 0, not omissao.
int inteiro(const char *seccao, const char *chave, const QString &omissao) {
  const double v = std::nearbyint(valor(le(seccao, chave, omissao)));
  // The range is checked while the value is still a double, because converting one that does not
  // fit an int is undefined in C++.
  return v > 2147483647.0 || v < -2147483648.0 ? 0 : int(v);
}

// The range also limits what carregar sets: QSpinBox pulls an outside value to the nearest end, so
// a stored 120 appears as 99 in a box with maximum 99, and gravar then writes 99.
QSpinBox *caixaNumero(const QString &nome, int maximo, QWidget *pai) {
  auto *s = new QSpinBox(pai);
  s->setObjectName(nome);
  s->setRange(0, maximo);
  return s;
}

} // namespace

// The order is part of the stored data: the settings keep row + 1, so "Vermelho/Cinza" is 1 and
// "2026 STD" is 17. New themes belong at the end; inserting or moving one would change the theme
// of workstations already configured.
QStringList frm2004Posto::Temas() {
  return {QStringLiteral("Vermelho/Cinza"), QStringLiteral("Laranja/Cinza"), QStringLiteral("Azul/Cinza"),
          QStringLiteral("Verde/Cinza"),    QStringLiteral("Branco/Cinza"),  QStringLiteral("2017 Azul"),
          QStringLiteral("2017 Violeta"),   QStringLiteral("2018 Azul"),     QStringLiteral("2019 Mundo"),
          QStringLiteral("2019 Azul"),      QStringLiteral("2020 STD"),      QStringLiteral("2021 STD"),
          QStringLiteral("2022 STD"),       QStringLiteral("2023 STD"),      QStringLiteral("2024 STD"),
          QStringLiteral("2025 STD"),       QStringLiteral("2026 STD")};
}

frm2004Posto::frm2004Posto(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004Posto"));
  setWindowTitle(Titulo);

  frFundo = new QFrame(this);
  frFundo->setObjectName(QStringLiteral("frFundo"));
  frFundo->setAutoFillBackground(true);
  auto *fundo = new QGridLayout(frFundo);
  // The control pointers have no value until these four calls create them, so connections and
  // reads must come after.
  constroiTema(fundo);
  constroiLimites(fundo);
  constroiUtilizadores(fundo);
  constroiLigacao(fundo);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // With autoDefault off here and on Command1, pressing Enter in a field does not press a button
  // and so cannot save or close the window by accident.
  OKButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(OKButton);
  botoes->addWidget(CancelButton);
  auto *geral = new QVBoxLayout(this);
  geral->addWidget(frFundo, 0, Qt::AlignCenter);
  geral->addLayout(botoes);

  connect(ListFundo, &QListWidget::currentRowChanged, this, &frm2004Posto::escolheTema);
  // A zero limit is corrected when editing ends, not on each keystroke, so the user can clear the
  // box and type a new number. NumEcras gets its minimum of 1 in gravar.
  connect(NumJanelas, &QSpinBox::editingFinished, this, [this] {
    if (NumJanelas->value() <= 0)
      NumJanelas->setValue(1);
  });
  connect(ChkUsr, &QCheckBox::toggled, EcrUsr, &QWidget::setEnabled);
  connect(ChkPos, &QCheckBox::toggled, Command1, &QWidget::setEnabled);
  connect(Command1, &QPushButton::clicked, this, &frm2004Posto::limparPosicoes);
  connect(OKButton, &QPushButton::clicked, this, &frm2004Posto::gravar);
  connect(CancelButton, &QPushButton::clicked, this, &frm2004Posto::reject);

  // Must follow the connections: selecting the stored theme relies on currentRowChanged reaching
  // escolheTema to show the preview.
  carregar();
}

// The theme and picture scale, the window positions and the office versions.
void frm2004Posto::constroiTema(QGridLayout *fundo) {
  auto *colTema = new QVBoxLayout;
  colTema->addWidget(new QLabel(QStringLiteral("Fundo de Ecrã Trabalho"), frFundo));
  ListFundo = new QListWidget(frFundo);
  ListFundo->setObjectName(QStringLiteral("ListFundo"));
  colTema->addWidget(ListFundo);
  colTema->addWidget(new QLabel(QStringLiteral("Escala do ecrã de trabalho"), frFundo));
  ecrVer = caixaNumero(QStringLiteral("ecrVer"), 1000, frFundo);
  colTema->addWidget(ecrVer);
  ChkPos = new QCheckBox(QStringLiteral("Não arquivar a posição dos ecrãs"), frFundo);
  ChkPos->setObjectName(QStringLiteral("ChkPos"));
  colTema->addWidget(ChkPos);
  Command1 = new QPushButton(QStringLiteral("Limpar posições"), frFundo);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  colTema->addWidget(Command1);
  auto *office = new QHBoxLayout;
  office->addWidget(new QLabel(QStringLiteral("Excel v"), frFundo));
  EcrExcel = caixaNumero(QStringLiteral("EcrExcel"), 99, frFundo);
  office->addWidget(EcrExcel);
  office->addWidget(new QLabel(QStringLiteral("Outlook v"), frFundo));
  EcrOutlook = new QLineEdit(frFundo);
  EcrOutlook->setObjectName(QStringLiteral("EcrOutlook"));
  office->addWidget(EcrOutlook);
  colTema->addLayout(office);
  // The theme column spans three rows on the left; the other blocks take rows 0 to 2 of the right
  // column.
  fundo->addLayout(colTema, 0, 0, 3, 1);
}

// The limits on open windows and screens.
void frm2004Posto::constroiLimites(QGridLayout *fundo) {
  Frame1 = new QGroupBox(frFundo);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto *limites = new QGridLayout(Frame1);
  Label1 = new QLabel(QStringLiteral("CONFIGURAR POSTO DE TRABALHO"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  // QLabel has no clicked signal, so the click on the title is caught in eventFilter.
  Label1->installEventFilter(this);
  limites->addWidget(Label1, 0, 0, 1, 3);
  // In both pairs index 1 means limited and 0 means no limit, the same values that are stored
  // under "Activa".
  OptJan[1] = new QRadioButton(QStringLiteral("Limitado a"), Frame1);
  OptJan[0] = new QRadioButton(QStringLiteral("Sem limite "), Frame1);
  NumJanelas = caixaNumero(QStringLiteral("NumJanelas"), 999, Frame1);
  limites->addWidget(OptJan[1], 1, 0);
  limites->addWidget(NumJanelas, 1, 1);
  limites->addWidget(new QLabel(QStringLiteral(" Nº DE JANELAS"), Frame1), 1, 2);
  limites->addWidget(OptJan[0], 2, 0);
  Frame2 = new QGroupBox(Frame1);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto *ecras = new QGridLayout(Frame2);
  OptEcra[1] = new QRadioButton(QStringLiteral("Limitado a "), Frame2);
  OptEcra[0] = new QRadioButton(QStringLiteral("Sem limite"), Frame2);
  NumEcras = caixaNumero(QStringLiteral("NumEcras"), 999, Frame2);
  ecras->addWidget(OptEcra[1], 0, 0);
  ecras->addWidget(NumEcras, 0, 1);
  ecras->addWidget(new QLabel(QStringLiteral(" Nº DE ECRÃS"), Frame2), 0, 2);
  ecras->addWidget(OptEcra[0], 1, 0);
  limites->addWidget(Frame2, 3, 0, 1, 3);
  // Each pair has its own group, so choosing a window limit does not clear the choice made for
  // screens.
  auto *grupoJan = new QButtonGroup(this);
  auto *grupoEcra = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    OptJan[i]->setObjectName(QStringLiteral("OptJan_%1").arg(i));
    OptEcra[i]->setObjectName(QStringLiteral("OptEcra_%1").arg(i));
    grupoJan->addButton(OptJan[i], i);
    grupoEcra->addButton(OptEcra[i], i);
  }
  fundo->addWidget(Frame1, 0, 1);
  // idClicked reports user clicks only; a setChecked from code does not raise it, which is why
  // carregar calls aplicaLimites itself.
  connect(grupoJan, &QButtonGroup::idClicked, this, &frm2004Posto::aplicaLimites);
  connect(grupoEcra, &QButtonGroup::idClicked, this, &frm2004Posto::aplicaLimites);
}

// The user options.
void frm2004Posto::constroiUtilizadores(QGridLayout *fundo) {
  FrUsers = new QGroupBox(frFundo);
  FrUsers->setObjectName(QStringLiteral("FrUsers"));
  auto *users = new QGridLayout(FrUsers);
  ChkImp = new QCheckBox(QStringLiteral("Utiliza a Impressora por defeito"), FrUsers);
  ChkImp->setObjectName(QStringLiteral("ChkImp"));
  Check1 = new QCheckBox(QStringLiteral("Usa o Outlook Express (ou do tipo)  como programa de correio electrónico"),
                         FrUsers);
  Check1->setObjectName(QStringLiteral("Check1"));
  ChkUsr = new QCheckBox(QStringLiteral("Restingido ao utilizador"), FrUsers);
  ChkUsr->setObjectName(QStringLiteral("ChkUsr"));
  EcrUsr = new QLineEdit(FrUsers);
  EcrUsr->setObjectName(QStringLiteral("EcrUsr"));
  users->addWidget(ChkImp, 0, 0, 1, 2);
  users->addWidget(Check1, 1, 0, 1, 2);
  users->addWidget(ChkUsr, 2, 0);
  users->addWidget(EcrUsr, 2, 1);
  fundo->addWidget(FrUsers, 1, 1);
}

// The server connection's timeouts.
void frm2004Posto::constroiLigacao(QGridLayout *fundo) {
  auto *ligacao = new QGroupBox(QStringLiteral("LIGAÇÃO AO SERVIDOR DE SQL"), frFundo);
  auto *lig = new QGridLayout(ligacao);
  TpConn = caixaNumero(QStringLiteral("TpConn"), 99999, ligacao);
  TpCmd = caixaNumero(QStringLiteral("TpCmd"), 99999, ligacao);
  lig->addWidget(new QLabel(QStringLiteral("Tempo maximo de ligação à Base de dados"), ligacao), 0, 0);
  lig->addWidget(TpConn, 0, 1);
  lig->addWidget(new QLabel(QStringLiteral("Tempo maximo de execução de comandos"), ligacao), 1, 0);
  lig->addWidget(TpCmd, 1, 1);
  fundo->addWidget(ligacao, 2, 1);
}

// disconnect(this) finds the lambda on NumJanelas because it was connected with this window as its
// context object.
frm2004Posto::~frm2004Posto() {
  // Destroying the window takes the focus from the number box, which then
  // reports the end of its editing after this object's own part is gone.
  NumJanelas->disconnect(this);
}

void frm2004Posto::carregar() {
  Sessao &s = Sessao::atual();
  // Taken before any row is selected, since escolheTema overwrites TemaFundo and reject needs the
  // earlier value.
  m_temaInicial = s.TemaFundo;
  // Row changes during filling must not reach escolheTema, which would put row + 1 into the
  // session; for row -1 that is theme 0.
  ListFundo->blockSignals(true);
  ListFundo->addItems(Temas());
  ListFundo->setCurrentRow(-1);
  ListFundo->blockSignals(false);

  const int tema = inteiro("FUNDO", "Ecra", QStringLiteral("1"));
  // Only a stored 1 turns the limit on; any other number or unreadable text means no limit, and
  // the box then shows 0.
  if (inteiro("Windows", "Activa", QStringLiteral("0")) != 1) {
    OptJan[0]->setChecked(true);
    NumJanelas->setValue(0);
  } else {
    OptJan[1]->setChecked(true);
    NumJanelas->setValue(inteiro("Windows", "Maximo", QStringLiteral("1")));
  }
  if (inteiro("Ecras", "Activa", QStringLiteral("0")) != 1) {
    OptEcra[0]->setChecked(true);
    NumEcras->setValue(0);
  } else {
    OptEcra[1]->setChecked(true);
    NumEcras->setValue(inteiro("Ecras", "Maximo", QStringLiteral("1")));
  }
  aplicaLimites();

  TpCmd->setValue(inteiro("ADODB", "CommandTimeout", QStringLiteral("30")));
  TpConn->setValue(inteiro("ADODB", "ConnectionTimeout", QStringLiteral("45")));
  Check1->setChecked(inteiro("EMAIL", "TIPO", QStringLiteral("0")) != 0);

  // Disabling a group box disables everything inside it, so only a supervisor can edit the limits
  // and user options. Theme, scale, office versions and time-outs lie outside these two boxes and
  // stay editable for other users.
  const bool supervisor = cls2004UserGab::atual().Supervisor();
  Frame1->setEnabled(supervisor);
  FrUsers->setEnabled(supervisor);
  ChkUsr->setEnabled(supervisor);

  ecrVer->setValue(inteiro("ESCALA", "E", QStringLiteral("100")));
  EcrUsr->setText(le("ACESSO", "USR", QString()).remove(QLatin1Char(' ')));
  ChkUsr->setChecked(inteiro("ACESSO", "CTR", QStringLiteral("0")) != 0);
  // Set explicitly because toggled is emitted only on a change: a box that starts unchecked and
  // stays so would leave EcrUsr enabled. Command1 below needs the same. For a non-supervisor the
  // disabled group still keeps the field closed.
  EcrUsr->setEnabled(ChkUsr->isChecked());
  EcrExcel->setValue(inteiro("EXCEL", "TIPO", QStringLiteral("7")));
  EcrOutlook->setText(le("OUTLOOK", "V", QString()).remove(QLatin1Char(' ')));
  ChkImp->setChecked(inteiro("PRINT", "DPrint", QStringLiteral("0")) == 1);

  // The shared flag is refreshed on opening, so after Cancel it holds the stored value.
  ValoresPosto::PosicoesFixas = inteiro("POSICAO", "Ecra", QStringLiteral("0")) == 1;
  // Selecting the stored theme previews it, as a click would; a theme outside
  // the list leaves nothing selected.
  if (tema >= 1 && tema <= ListFundo->count())
    ListFundo->setCurrentRow(tema - 1);
  ChkPos->setChecked(ValoresPosto::PosicoesFixas);
  Command1->setEnabled(ChkPos->isChecked());
}

void frm2004Posto::aplicaLimites() {
  NumJanelas->setEnabled(OptJan[1]->isChecked());
  NumEcras->setEnabled(OptEcra[1]->isChecked());
}

// Without a main window or its Logo there is nothing to repaint, and only the session value has
// changed.
void frm2004Posto::redesenhaFundo() {
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  if (!principal || !principal->Logo())
    return;
  principal->Logo()->setFundoEcra(Sessao::atual().TemaFundo);
  principal->Logo()->Redesenhar();
}

// Rows count from 0 and themes from 1, so row 5 becomes theme 6; losing the selection (row -1)
// gives 0.
void frm2004Posto::escolheTema(int linha) {
  Sessao::atual().TemaFundo = linha + 1;
  redesenhaFundo();
}

void frm2004Posto::gravar() {
  const auto um = QStringLiteral("1");
  const auto zero = QStringLiteral("0");
  if (OptJan[1]->isChecked()) {
    grava("Windows", "Activa", um);
    // A limit that is switched on is stored as at least 1, even if the box still shows 0.
    grava("Windows", "Maximo", QString::number(NumJanelas->value() > 0 ? NumJanelas->value() : 1));
  } else {
    // The previous "Maximo" stays in the store, but carregar ignores it while "Activa" is not 1.
    grava("Windows", "Activa", zero);
  }
  if (OptEcra[1]->isChecked()) {
    grava("Ecras", "Activa", um);
    grava("Ecras", "Maximo", QString::number(NumEcras->value() > 0 ? NumEcras->value() : 1));
  } else {
    grava("Ecras", "Activa", zero);
  }
  grava("ADODB", "CommandTimeout", QString::number(TpCmd->value()));
  grava("ADODB", "ConnectionTimeout", QString::number(TpConn->value()));
  grava("EMAIL", "TIPO", Check1->isChecked() ? um : zero);
  grava("ACESSO", "USR", EcrUsr->text().remove(QLatin1Char(' ')));
  grava("ACESSO", "CTR", ChkUsr->isChecked() ? um : zero);
  grava("EXCEL", "TIPO", QString::number(EcrExcel->value()));
  grava("OUTLOOK", "V", EcrOutlook->text());
  // The stored scale has a floor of 100: 80 is written as 100, while 150 is written unchanged.
  grava("ESCALA", "E", QString::number(ecrVer->value() < 100 ? 100 : ecrVer->value()));
  grava("PRINT", "DPrint", ChkImp->isChecked() ? um : zero);
  grava("POSICAO", "Ecra", ChkPos->isChecked() ? um : zero);
  // With no current row this is 0, which carregar finds outside the list on the next opening and
  // again selects nothing.
  const int tema = ListFundo->currentRow() + 1;
  grava("FUNDO", "Ecra", QString::number(tema));

  // The running program takes over these values at once. The window and screen limits, the user
  // restriction and the Outlook version are only stored by this method.
  Sessao &s = Sessao::atual();
  s.TemaFundo = tema;
  s.ImpressaoDirecta = ChkImp->isChecked();
  s.TempoComando = TpCmd->value();
  s.TempoLigacao = TpConn->value();
  ValoresPosto::PosicoesFixas = ChkPos->isChecked();
  ValoresPosto::RotaEmail = Check1->isChecked() ? 1 : 0;
  ValoresPosto::VersaoExcel = EcrExcel->value();
  ValoresPosto::EscalaImagens = ecrVer->value();

  // Only a notice: the settings are already written, and the window closes afterwards all the
  // same.
  if (ecrVer->value() > 100 && !Qvt2004Principal::OCXQRCodeInstalado())
    CV2004RotinasBase::Mensagem(QStringLiteral("É necessário instalar o OCX de visualização/exportação do QR Code..."),
                                CV2004RotinasBase::TituloMensagem(), 2, 0, this);

  // It receives no values, so it is called once both the store and the session hold the new
  // time-outs.
  CV2004RotinasBase::AjustaTimeoutLigacao();
  accept();
}

// QDialog also comes here for Esc and the title bar's close button, so these undo the theme
// preview just as Cancel does.
void frm2004Posto::reject() {
  Sessao::atual().TemaFundo = m_temaInicial;
  redesenhaFundo();
  QDialog::reject();
}

// Acts as soon as the user confirms, independently of OK; a later Cancel does not bring the
// deleted settings back.
void frm2004Posto::limparPosicoes() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Pretende limpar todos os posicionamentos dos ecrãs?"), Titulo, 5, 0,
                                   this))
    return;
  ClsAppSettings limpeza;
  qint32 id = ClsAppContexto::atual().AppID();
  limpeza.DeleteALLSetting(id);
  CV2004RotinasBase::Mensagem(QStringLiteral("Operação concluída com sucesso"), Titulo, 1, 0, this);
}

void frm2004Posto::changeEvent(QEvent *event) {
  // ActivationChange arrives both when the window gains and when it loses activation;
  // isActiveWindow keeps only the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(event);
}

// A click on the title writes the demonstration spreadsheet: one sheet
// "Address Book", the header "Name" and "Telephone" and one sample row, in the
// spreadsheet program's XML workbook form under the older file name.
bool frm2004Posto::eventFilter(QObject *watched, QEvent *event) {
  // The type test must come before the cast, since only then is the event known to be a
  // QMouseEvent. The event is not consumed, so the label still receives it.
  if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
    escreveLivroEnderecos();
  return QDialog::eventFilter(watched, event);
}

void frm2004Posto::escreveLivroEnderecos() {
  // Without a style the first placeholder becomes empty. The text goes into the XML as it is, so
  // one containing an ampersand or an angle bracket would have to be passed already escaped.
  const auto celula = [](const char *texto, const char *estilo = nullptr) {
    return QStringLiteral("<Cell%1><Data ss:Type=\"String\">%2</Data></Cell>")
        .arg(estilo ? QStringLiteral(" ss:StyleID=\"%1\"").arg(QLatin1String(estilo)) : QString(),
             QString::fromUtf8(texto));
  };
  // The style name given to the header cells must match the ID declared under Styles.
  const QString livro = QStringLiteral("<?xml version=\"1.0\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n"
                                       "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                       "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\r\n"
                                       "<Styles><Style ss:ID=\"Cabecalho\"><Font ss:Bold=\"1\"/></Style></Styles>\r\n"
                                       "<Worksheet ss:Name=\"Address Book\"><Table>\r\n<Row>") +
                        celula("Name", "Cabecalho") + celula("Telephone", "Cabecalho") +
                        QStringLiteral("</Row>\r\n<Row>") + celula("Maria Silva") + celula("212 345 678") +
                        QStringLiteral("</Row>\r\n</Table></Worksheet>\r\n</Workbook>\r\n");
  // The click reports nothing; a folder that cannot be written keeps no file.
  QString erro;
  // The XML declaration names no encoding, which means UTF-8 to a reader, so the text has to be
  // written as UTF-8.
  AtomicFile::write(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("AddressBook.xls")), livro.toUtf8(),
                    erro, true);
}
