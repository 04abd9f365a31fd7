#include "frm08GrafImport.h"

#include "core/RotinasAreas.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/ListaPastas.h"
#include "shell/ContextoSessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString ND = QStringLiteral("#N/D#");
const QString Ilegivel = s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO");

// A count of the summary: nothing for 0.
QString conta(int n) {
  return n ? QString::number(n) : QString();
}

QLineEdit *campo(const QString &nome, QWidget *pai) {
  auto *e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setReadOnly(true);
  return e;
}

} // namespace

QString frm08GrafImport::Legenda() {
  return s("Importar Ficheiros c/ Configuração de Gráficos");
}

frm08GrafImport::Confirmacao &frm08GrafImport::Confirma() {
  static Confirmacao c = [](QWidget *dono, const QString &titulo) {
    return QMessageBox::question(dono, titulo, s("Confirma a importação da gráfico?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  };
  return c;
}

frm08GrafImport::frm08GrafImport(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm08GrafImport"));
  setWindowTitle(Legenda());
  setModal(true);

  auto *principal = new QHBoxLayout(this);
  auto *esquerda = new QVBoxLayout;
  m_drive = new QComboBox(this);
  m_drive->setObjectName(QStringLiteral("ecrDrive"));
  m_dir = new QListWidget(this);
  m_dir->setObjectName(QStringLiteral("EcrDir"));
  m_file = new QListWidget(this);
  m_file->setObjectName(QStringLiteral("EcrFile"));
  m_file->setSelectionMode(QAbstractItemView::ExtendedSelection);
  esquerda->addWidget(m_drive);
  esquerda->addWidget(m_dir, 1);
  esquerda->addWidget(m_file, 1);
  principal->addLayout(esquerda, 2);

  auto *direita = new QVBoxLayout;
  direita->addWidget(constroiMostrador());

  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setVisible(false);
  direita->addWidget(m_barra);

  auto *opcoes = new QGroupBox(this);
  auto *o = new QVBoxLayout(opcoes);
  m_todos = new QRadioButton(QStringLiteral("Importar os  Seleccionados"), opcoes);
  m_todos->setObjectName(QStringLiteral("optImp_0"));
  m_novos = new QRadioButton(s("Importar só os novos gráficos"), opcoes);
  m_novos->setObjectName(QStringLiteral("optImp_1"));
  m_novos->setChecked(true);
  m_confirmar = new QCheckBox(QStringLiteral("Confirmar"), opcoes);
  m_confirmar->setObjectName(QStringLiteral("chkConf"));
  m_confirmar->setChecked(true);
  o->addWidget(m_todos);
  o->addWidget(m_novos);
  o->addWidget(m_confirmar);
  direita->addWidget(opcoes);
  direita->addStretch(1);

  auto *botoes = new QHBoxLayout;
  m_ok = new QPushButton(QStringLiteral("Importar"), this);
  m_ok->setObjectName(QStringLiteral("OKButton"));
  m_ok->setAutoDefault(false);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("CancelButton"));
  m_cancel->setAutoDefault(false);
  botoes->addStretch(1);
  botoes->addWidget(m_ok);
  botoes->addWidget(m_cancel);
  direita->addLayout(botoes);
  principal->addLayout(direita, 3);

  connect(m_ok, &QPushButton::clicked, this, &frm08GrafImport::ImportaGraficos);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_file, &QListWidget::itemClicked, this, [this] { MostraFicheiro(); });
  // Moving in the file list with the keys shows each file as a click does.
  connect(m_file, &QListWidget::currentRowChanged, this, [this](int linha) {
    if (linha >= 0)
      MostraFicheiro();
  });
  connect(m_dir, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
    if (i)
      MudaPasta(i->data(Qt::UserRole).toString());
  });
  // Moving in the folder list with the keys sets the file list to the folder reached.
  connect(m_dir, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *i) {
    if (i)
      mostraFicheirosDe(i->data(Qt::UserRole).toString());
  });

  ListaPastas::CarregaDrives(*m_drive);
  const QString actual = QDir::currentPath();
  ListaPastas::AcertaDrive(*m_drive, actual);
  m_driveLembrado = m_drive->currentIndex();
  connect(m_drive, &QComboBox::currentIndexChanged, this, &frm08GrafImport::mudaDrive);
  CarregaListas();
  MudaPasta(actual);
  mostra(Aspecto::Branco, m_titulo->text());

  // Enter moves on as Tab does.
  installEventFilter(this);
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
  resize(760, 520);
}

// The display of the chart file chosen: its title, number, version, date, screen and menu, and its state.
QGroupBox *frm08GrafImport::constroiMostrador() {
  auto *mostrador = new QGroupBox(this);
  mostrador->setObjectName(QStringLiteral("frmMostra"));
  auto *g = new QGridLayout(mostrador);
  m_titulo = new QLabel(s("nome da gráfico a Importar"), mostrador);
  m_titulo->setObjectName(QStringLiteral("lblTitulo"));
  m_titulo->setWordWrap(true);
  QFont negrito = m_titulo->font();
  negrito.setBold(true);
  m_titulo->setFont(negrito);
  g->addWidget(m_titulo, 0, 0, 1, 4);
  m_num = campo(QStringLiteral("EcrNum"), mostrador);
  m_versao = campo(QStringLiteral("text1_0"), mostrador);
  m_data = new CaixaData(*Sessao::atual().relogio, mostrador);
  m_data->setObjectName(QStringLiteral("EcrData"));
  m_data->setReadOnly(true);
  m_form = new QComboBox(mostrador);
  m_form->setObjectName(QStringLiteral("EcrForm"));
  m_menu = new QComboBox(mostrador);
  m_menu->setObjectName(QStringLiteral("EcrMenu"));
  m_nomeMenu = campo(QStringLiteral("text1_3"), mostrador);
  g->addWidget(new QLabel(s(" Nº"), mostrador), 1, 0);
  g->addWidget(m_num, 1, 1);
  g->addWidget(new QLabel(s(" Versão "), mostrador), 1, 2);
  g->addWidget(m_versao, 1, 3);
  g->addWidget(new QLabel(s(" De"), mostrador), 2, 0);
  g->addWidget(m_data, 2, 1);
  g->addWidget(new QLabel(s("   Ecrã de "), mostrador), 3, 0);
  g->addWidget(m_form, 3, 1, 1, 3);
  g->addWidget(new QLabel(s("   Menu de "), mostrador), 4, 0);
  g->addWidget(m_menu, 4, 1, 1, 3);
  g->addWidget(new QLabel(s("Nome Menu  "), mostrador), 5, 0);
  g->addWidget(m_nomeMenu, 5, 1, 1, 3);
  m_status = new QLabel(mostrador);
  m_status->setObjectName(QStringLiteral("lblStatus"));
  m_status->setAlignment(Qt::AlignCenter);
  m_status->setAutoFillBackground(true);
  g->addWidget(m_status, 6, 0, 1, 4);
  // Only the program fills the display.
  for (QWidget *w : {static_cast<QWidget *>(m_form), static_cast<QWidget *>(m_menu)})
    w->setEnabled(false);
  return mostrador;
}

void frm08GrafImport::CarregaListas() {
  CV2004RotinasBase::CarregaMenus(*m_menu);
  CV2004RotinasBase::CarregaAreas(*m_form);
}

bool frm08GrafImport::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

bool frm08GrafImport::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusIn && o == m_drive)
    m_driveLembrado = m_drive->currentIndex();
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frm08GrafImport::mudaDrive(int indice) {
  const QString raiz = m_drive->itemData(indice).toString();
  if (indice < 0 || !QDir(raiz).exists() || !QDir(raiz).isReadable()) {
    CV2004RotinasBase::Mensagem(s("DRIVE SELECCIONADO É INVÁLIDO."), Legenda(), 4, 0, this);
    const QSignalBlocker b(m_drive);
    m_drive->setCurrentIndex(m_driveLembrado);
    return;
  }
  MudaPasta(raiz);
}

void frm08GrafImport::MudaPasta(const QString &pasta) {
  const QDir d(pasta);
  if (!d.exists())
    return; // a folder that cannot be entered leaves the lists as they are
  {
    const QSignalBlocker calado(m_dir);
    ListaPastas::MostraSubpastas(*m_dir, d.absolutePath());
  }
  mostraFicheirosDe(d.absolutePath());
}

void frm08GrafImport::mostraFicheirosDe(const QString &pasta) {
  const QDir d(pasta);
  if (!d.exists())
    return;
  m_pasta = d.absolutePath();
  m_file->clear();
  // The pattern matches whatever the letter case of the extension.
  m_file->addItems(d.entryList({QStringLiteral("*.GRF")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString frm08GrafImport::caminho(int linha) const {
  return QDir(m_pasta).filePath(m_file->item(linha)->text());
}

bool frm08GrafImport::cabeNasListas(const RegistoGraficos::Linha &l) const {
  return l.def.Menu() >= 0 && l.def.Menu() < m_menu->count() && l.formGraf >= 0 && l.formGraf < m_form->count();
}

bool frm08GrafImport::existe(int numero) const {
  return AdoCn && RegistoGraficos::Existe(*AdoCn, numero);
}

void frm08GrafImport::mostra(Aspecto a, const QString &titulo) {
  QPalette p = m_status->palette();
  QFont f = m_status->font();
  if (a == Aspecto::Grafico) {
    const cls08GrafProp &d = m_linha.def;
    m_titulo->setText(d.Titulo());
    m_num->setText(QString::number(d.Numero()));
    m_data->setDate(d.DATA());
    m_versao->setText(d.Versao());
    m_nomeMenu->setText(d.NomeMenu());
    m_menu->setCurrentIndex(d.Menu());
    m_form->setCurrentIndex(m_linha.formGraf);
    m_status->setText(m_textoStatus);
    p.setColor(QPalette::Window, Qt::green);
    p.setColor(QPalette::WindowText, Qt::black);
    f.setBold(true);
  } else {
    m_titulo->setText(titulo);
    m_num->setText(QStringLiteral("0"));
    m_data->setDate(Sessao::atual().relogio->hoje());
    m_versao->setText(ND);
    m_nomeMenu->setText(ND);
    m_menu->setCurrentIndex(m_menu->count() ? 0 : -1);
    m_form->setCurrentIndex(m_form->count() ? 0 : -1);
    m_status->setText(ND);
    p.setColor(QPalette::Window, a == Aspecto::Falha ? QColor(Qt::red) : palette().color(QPalette::Button));
    p.setColor(QPalette::WindowText, Qt::white);
    f.setBold(a == Aspecto::Branco);
  }
  m_status->setPalette(p);
  m_status->setFont(f);
}

void frm08GrafImport::MostraFicheiro() {
  if (m_file->count() == 0)
    return;
  m_barra->setRange(0, 3);
  m_barra->setValue(0);
  m_barra->setVisible(true);
  const int linha = m_file->currentRow();
  if (linha < 0) {
    mostra(Aspecto::Falha, Ilegivel);
    m_barra->setVisible(false);
    return;
  }
  m_barra->setValue(1);
  m_titulo->setText(QStringLiteral("-x-"));
  m_barra->setValue(2);
  RegistoGraficos::Linha l;
  QString erro;
  // Only the definition is shown: a missing look file does not matter here.
  const RegistoGraficos::Leitura r = RegistoGraficos::LeFicheiro(caminho(linha), l, erro);
  m_barra->setValue(3);
  if (r == RegistoGraficos::Leitura::Ilegivel) {
    mostra(Aspecto::Falha, Ilegivel);
  } else if (r == RegistoGraficos::Leitura::Desconhecido) {
    mostra(Aspecto::Branco, s("GRÁFICO COM FORMATO NÃO CONHECIDO"));
  } else if (l.def.Numero() < 1) {
    mostra(Aspecto::Branco, s("GRÁFICO INVÁLIDO"));
  } else if (!cabeNasListas(l)) {
    mostra(Aspecto::Falha, Ilegivel);
  } else {
    m_textoStatus =
        existe(l.def.Numero()) ? s("JÁ EXISTE UM GRÁFICO COM ESTE NÚMERO") : s("Gráfico é válido pode importar.");
    m_linha = l;
    mostra(Aspecto::Grafico);
  }
  m_barra->setVisible(false);
}

void frm08GrafImport::ImportaGraficos() {
  if (m_file->count() == 0) {
    CV2004RotinasBase::Mensagem(s("Não seleccionou nenhum gráfico."), Legenda(), 1, 0, this);
    return;
  }
  m_ok->setEnabled(false);
  m_cancel->setEnabled(false);
  int selecionados = 0, cancelados = 0, invalidos = 0, jaFeitos = 0, importados = 0;
  m_barra->setRange(0, m_file->count());
  m_barra->setValue(0);
  m_barra->setVisible(true);
  for (int i = 0; i < m_file->count(); ++i) {
    m_barra->setValue(i + 1);
    if (!m_file->item(i)->isSelected())
      continue;
    ++selecionados;
    RegistoGraficos::Linha l;
    QString erro;
    const RegistoGraficos::Leitura r = RegistoGraficos::LeFicheiro(caminho(i), l, erro);
    if (r == RegistoGraficos::Leitura::SemAspecto) {
      // The verdict stands in the title line; the stop box only waits for OK.
      mostra(Aspecto::Falha, s("Ficheiro associado (*.G0F) do gráfico não foi encontrado."));
      CV2004RotinasBase::Mensagem(QString(), Legenda(), 4, 0, this);
      continue;
    }
    if (r != RegistoGraficos::Leitura::Lido || (l.def.Numero() >= 1 && !cabeNasListas(l))) {
      mostra(Aspecto::Falha, Ilegivel);
      if (!CV2004RotinasBase::Mensagem(Ilegivel + QStringLiteral(". Continua"), Legenda(), 7, 0, this))
        break;
      continue;
    }
    if (l.def.Numero() < 1) {
      ++invalidos;
      mostra(Aspecto::Branco, s("GRAFICO COM VERSÃO NÃO IDENTIFICADA"));
      if (!CV2004RotinasBase::Mensagem(s("FICHEIRO NÃO IDENTIFICADO. Continua"), Legenda(), 7, 0, this))
        break;
      continue;
    }
    const bool haJa = existe(l.def.Numero());
    m_textoStatus = haJa ? s("GRÁFICO JÁ EXISTE") : s("GRÁFICO NOVO");
    if (haJa && !m_todos->isChecked()) {
      ++jaFeitos;
      continue;
    }
    m_linha = l;
    mostra(Aspecto::Grafico);
    if (m_confirmar->isChecked()) {
      const QMessageBox::StandardButton b = Confirma()(this, l.def.Titulo());
      if (b == QMessageBox::Cancel)
        break;
      if (b != QMessageBox::Yes) {
        ++cancelados;
        continue;
      }
    }
    // Each chart is written on its own: a later failure or a stop leaves the charts written before it.
    // An imported chart is stamped with the day of the import, not the session's working date.
    const ContextoRegisto ctx = ContextoSessao::Registo();
    if (!AdoCn || !RegistoGraficos::GravaImportado(*AdoCn, l, ctx.utilizador, Sessao::atual().relogio->hoje(), erro)) {
      mostra(Aspecto::Falha, Ilegivel);
      if (!CV2004RotinasBase::Mensagem(Ilegivel + QStringLiteral(". Continua"), Legenda(), 7, 0, this))
        break;
      continue;
    }
    ++importados;
  }

  const QChar cr(13);
  QString resumo = s("RESUMO DE IMPORTAÇÃO") + cr + s("   Gráficos Selecionados........:") + conta(selecionados) + cr;
  if (cancelados > 0)
    resumo += s("   Gráficos cancelados........:") + conta(cancelados) + cr;
  if (invalidos > 0)
    resumo += s("   Gráficos Inválidos.........:") + conta(invalidos) + cr;
  if (jaFeitos > 0)
    resumo += s("   Importações Já Efectuadas.....:") + conta(jaFeitos) + cr;
  resumo += s("   Gráficos Importados..........:") + conta(importados);
  CV2004RotinasBase::Mensagem(resumo, s("RESUMO FINAL DE IMPORTAÇÃO"), 1, 0, this);
  m_barra->setVisible(false);
  m_ok->setEnabled(true);
  m_cancel->setEnabled(true);
}
