#include "frm2004ListaImport.h"

#include "GestorListagens.h"
#include "core/RotinasAreas.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "listings/cls2004ListaProp.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ListaPastas.h"
#include "shell/ContextoSessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString NaoDisponivel = QStringLiteral("#N/D#");

} // namespace

frm2004ListaImport::frm2004ListaImport(DbConnection &cn, QWidget *parent) : QDialog(parent), m_cn(cn) {
  setObjectName(QStringLiteral("frm2004ListaImport"));
  setWindowTitle(QStringLiteral("Importar Listagens Configuradas"));
  setModal(true);
  auto *l = new QGridLayout(this);
  m_drive = new QComboBox(this);
  m_drive->setObjectName(QStringLiteral("ecrDrive"));
  ListaPastas::CarregaDrives(*m_drive);
  m_dir = new QListWidget(this);
  m_dir->setObjectName(QStringLiteral("EcrDir"));
  // A click shows the folder's files; a double click opens the folder.
  connect(m_dir, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *i) { mostraFicheiros(i->data(Qt::UserRole).toString()); });
  connect(m_dir, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem *i) { abrePasta(i->data(Qt::UserRole).toString()); });
  m_ficheiros = new QListWidget(this);
  m_ficheiros->setObjectName(QStringLiteral("EcrFile"));
  m_ficheiros->setSelectionMode(QAbstractItemView::ExtendedSelection);
  connect(m_ficheiros, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *i) { MostraFicheiro(m_ficheiros->row(i)); });
  l->addWidget(m_drive, 0, 0);
  l->addWidget(m_dir, 1, 0, 4, 1);
  l->addWidget(m_ficheiros, 5, 0, 5, 1);
  m_titulo = new QLabel(QStringLiteral("nome da listagem Importada"), this);
  m_titulo->setObjectName(QStringLiteral("lblTitulo"));
  l->addWidget(m_titulo, 0, 1, 1, 4);
  l->addWidget(new QLabel(s(" Nº"), this), 1, 1);
  m_num = new QLabel(this);
  m_num->setObjectName(QStringLiteral("EcrNum"));
  l->addWidget(m_num, 1, 2);
  l->addWidget(new QLabel(QStringLiteral(" De"), this), 1, 3);
  m_data = new QLabel(this);
  m_data->setObjectName(QStringLiteral("EcrData"));
  l->addWidget(m_data, 1, 4);
  const char *legendas[] = {" Versão ", " Referente a", " Sub Tema :", "Nome Menu  "};
  for (int i = 0; i < 4; ++i) {
    l->addWidget(new QLabel(s(legendas[i]), this), 2 + i, 1);
    m_textos[i] = new QLineEdit(this);
    m_textos[i]->setObjectName(QStringLiteral("text1_%1").arg(i));
    m_textos[i]->setReadOnly(true);
    l->addWidget(m_textos[i], 2 + i, 2, 1, 3);
  }
  m_menu = new QComboBox(this);
  m_menu->setObjectName(QStringLiteral("EcrMenu"));
  CV2004RotinasBase::CarregaMenus(*m_menu);
  m_form = new QComboBox(this);
  m_form->setObjectName(QStringLiteral("EcrForm"));
  CV2004RotinasBase::CarregaAreas(*m_form);
  l->addWidget(new QLabel(QStringLiteral("   Menu de "), this), 6, 1);
  l->addWidget(m_menu, 6, 2, 1, 3);
  l->addWidget(new QLabel(s("   Ecrã de "), this), 7, 1);
  l->addWidget(m_form, 7, 2, 1, 3);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("lblStatus"));
  l->addWidget(m_status, 8, 1, 1, 4);
  m_todas = new QRadioButton(QStringLiteral("Importar as Seleccionadas"), this);
  m_todas->setObjectName(QStringLiteral("optImp_0"));
  m_soNovas = new QRadioButton(s("Importar só as novas das seleccionadas"), this);
  m_soNovas->setObjectName(QStringLiteral("optImp_1"));
  m_soNovas->setChecked(true);
  m_confirmar = new QCheckBox(QStringLiteral("Confirmar"), this);
  m_confirmar->setObjectName(QStringLiteral("chkConf"));
  m_confirmar->setChecked(true);
  l->addWidget(m_todas, 10, 0);
  l->addWidget(m_soNovas, 11, 0);
  l->addWidget(m_confirmar, 10, 1);
  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->hide();
  l->addWidget(m_barra, 9, 1, 1, 4);
  m_ok = new QPushButton(QStringLiteral("Importar"), this);
  m_ok->setObjectName(QStringLiteral("OKButton"));
  m_ok->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, &frm2004ListaImport::ImportarSeleccionadas);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("CancelButton"));
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(m_ok, 11, 3);
  l->addWidget(m_cancel, 11, 4);
  MostraPasta(QDir::currentPath());
  m_driveLembrado = m_drive->currentIndex();
  connect(m_drive, &QComboBox::currentIndexChanged, this, &frm2004ListaImport::mudaDrive);
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
  resize(760, 420);
}

bool frm2004ListaImport::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

bool frm2004ListaImport::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusIn && o == m_drive)
    m_driveLembrado = m_drive->currentIndex();
  if (e->type() == QEvent::KeyPress) {
    // Enter in any control moves on as Tab does.
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frm2004ListaImport::mudaDrive(int indice) {
  if (indice < 0 || !abrePasta(m_drive->itemData(indice).toString())) {
    CV2004RotinasBase::Mensagem(s("DRIVE SELECCIONADO É INVÁLIDO."), windowTitle(), 4, 0, this);
    const QSignalBlocker b(m_drive);
    m_drive->setCurrentIndex(m_driveLembrado);
  }
}

QString frm2004ListaImport::Estado() const {
  return m_status->text();
}

QString frm2004ListaImport::TituloMostrado() const {
  return m_titulo->text();
}

void frm2004ListaImport::MostraPasta(const QString &pasta) {
  // A folder that cannot be read: said, and the one shown before stays.
  if (!abrePasta(pasta))
    CV2004RotinasBase::Mensagem(s("DRIVE SELECCIONADO É INVÁLIDO."), windowTitle(), 4, 0, this);
}

bool frm2004ListaImport::abrePasta(const QString &pasta) {
  const QDir d(pasta);
  if (pasta.isEmpty() || !d.exists() || !QFileInfo(pasta).isReadable())
    return false;
  const QString caminho = d.absolutePath();
  ListaPastas::MostraSubpastas(*m_dir, caminho);
  // The drive list follows the folder.
  ListaPastas::AcertaDrive(*m_drive, caminho);
  mostraFicheiros(caminho);
  return true;
}

void frm2004ListaImport::mostraFicheiros(const QString &pasta) {
  if (!QDir(pasta).exists())
    return; // failures of the folder list are passed over
  m_pasta = QDir(pasta).absolutePath();
  m_ficheiros->clear();
  // Single-listing files, whatever the case of their ending.
  QDir d(m_pasta);
  d.setNameFilters({QStringLiteral("*.cfs")});
  d.setFilter(QDir::Files);
  d.setSorting(QDir::Name | QDir::IgnoreCase);
  m_ficheiros->addItems(d.entryList());
}

void frm2004ListaImport::limpaPainel(bool ilegivel) {
  m_num->setText(QStringLiteral("0"));
  m_data->setText(Sessao::atual().relogio->hoje().toString(QStringLiteral("dd-MM-yyyy")));
  for (QLineEdit *t : m_textos)
    t->setText(NaoDisponivel);
  m_menu->setCurrentIndex(0);
  m_form->setCurrentIndex(0);
  m_status->setText(NaoDisponivel);
  m_status->setStyleSheet(ilegivel ? QStringLiteral("color: white; background: red;")
                                   : QStringLiteral("color: white; background: palette(button); font-weight: bold;"));
}

void frm2004ListaImport::MostraFicheiro(int linha) {
  if (linha < 0 || linha >= m_ficheiros->count())
    return;
  // The bar counts the three steps of the look: the file taken, read, classed.
  const bool naCorrida = m_barra->isVisible();
  if (!naCorrida) {
    m_barra->setRange(0, 3);
    m_barra->setValue(1);
    m_barra->show();
  }
  struct Esconde {
    QProgressBar *b;
    bool fica;
    ~Esconde() {
      if (!fica)
        b->hide();
    }
  } esconde{m_barra, naCorrida};
  QString erro;
  auto f = GestorListagens::LeFicheiro(QDir(m_pasta).filePath(m_ficheiros->item(linha)->text()), erro);
  if (!naCorrida)
    m_barra->setValue(2);
  if (!f) {
    m_titulo->setText(s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
    limpaPainel(true);
    return;
  }
  cls2004ListaProp p;
  p.relogio = Sessao::atual().relogio;
  p.LoadDadosListagem(f->definicao);
  if (p.Numero() < 1) {
    m_titulo->setText(s("LISTAGEM CONFIGURADA EM VERSÃO ANTERIOR"));
    limpaPainel(false);
    return;
  }
  bool existe = false;
  if (!GestorListagens::ExisteListagem(m_cn, p.Numero(), existe, erro)) {
    m_titulo->setText(s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
    limpaPainel(true);
    return;
  }
  m_titulo->setText(p.Titulo());
  m_num->setText(QString::number(p.Numero()));
  m_data->setText(p.DATA().toString(QStringLiteral("dd-MM-yyyy")));
  const QString textos[] = {p.Versao(), p.Referente(), p.SubGrupo(), p.NomeMenu()};
  for (int i = 0; i < 4; ++i)
    m_textos[i]->setText(textos[i]);
  m_menu->setCurrentIndex(p.Menu());
  m_form->setCurrentIndex(p.EcraDestino());
  m_status->setText(existe          ? s("JÁ EXISTE UMA LISTAGEM COM ESTE NÚMERO")
                    : p.OldVersao() ? s("NOVA LISTAGEM - VERSÃO ANTERIOR")
                                    : s("Listagem é válida pode importar."));
  m_status->setStyleSheet(QStringLiteral("color: black; background: lightgreen; font-weight: bold;"));
  if (!naCorrida)
    m_barra->setValue(3);
}

void frm2004ListaImport::ImportarSeleccionadas() {
  m_ok->setEnabled(false);
  m_cancel->setEnabled(false);
  importaLista();
  m_barra->hide();
  m_ok->setEnabled(true);
  m_cancel->setEnabled(true);
}

void frm2004ListaImport::importaLista() {
  if (m_ficheiros->count() == 0) {
    CV2004RotinasBase::Mensagem(s("NENHUMA LISTAGEM ESTÁ SELECCIONADA."), windowTitle(), 1, 0, this);
    return;
  }
  const ContextoRegisto ctx = ContextoSessao::Registo();
  const QDate hoje = Sessao::atual().relogio->hoje();
  int seleccionadas = 0, canceladas = 0, invalidas = 0, feitas = 0, importadas = 0;
  QStringList falhas;
  m_barra->setRange(0, m_ficheiros->count());
  m_barra->setValue(0);
  m_barra->show();
  for (int i = 0; i < m_ficheiros->count(); ++i) {
    m_barra->setValue(i + 1);
    if (!m_ficheiros->item(i)->isSelected())
      continue;
    ++seleccionadas;
    const QString nome = m_ficheiros->item(i)->text();
    QString erro;
    auto f = GestorListagens::LeFicheiro(QDir(m_pasta).filePath(nome), erro);
    if (!f) {
      ++invalidas;
      falhas << nome + QStringLiteral(": ") + erro;
      continue;
    }
    cls2004ListaProp p;
    p.relogio = Sessao::atual().relogio;
    DefinitionContainer copia = f->definicao;
    p.LoadDadosListagem(copia);
    if (p.Numero() < 1) {
      m_titulo->setText(s("LISTAGEM CONFIGURADA EM VERSÃO ANTERIOR"));
      limpaPainel(false);
      ++invalidas;
      if (!CV2004RotinasBase::Mensagem(QStringLiteral("FICHEIRO VERSÃO ANTERIOR. Continua"), windowTitle(), 7, 0, this))
        break;
      continue;
    }
    bool existe = false;
    if (!GestorListagens::ExisteListagem(m_cn, p.Numero(), existe, erro)) {
      ++invalidas;
      falhas << nome + QStringLiteral(": ") + erro;
      continue;
    }
    if (m_soNovas->isChecked() && existe) {
      ++feitas;
      continue;
    }
    MostraFicheiro(i);
    m_status->setText(existe          ? QStringLiteral("LISTAGEM EXISTENTE v3")
                      : p.OldVersao() ? s("NOVA LISTAGEM - VERSÃO ANTERIOR")
                                      : QStringLiteral("NOVA LISTAGEM v3"));
    if (m_confirmar->isChecked()) {
      const auto r = CV2004RotinasBase::PerguntaTres(s("Confirma a importação da listagem"), p.Titulo(), this);
      if (r == CV2004RotinasBase::Resposta::Cancelar)
        break;
      if (r == CV2004RotinasBase::Resposta::Nao) {
        ++canceladas;
        continue;
      }
    }
    GestorListagens::Importacao imp;
    if (!GestorListagens::Importa(m_cn, *f, ctx.utilizador, hoje, imp, erro)) {
      ++invalidas;
      falhas << nome + QStringLiteral(": ") + erro;
      continue;
    }
    ++importadas;
  }
  // The counts' digit placeholders: the digits alone, nothing at all for 0.
  const auto conta = [](int n) { return n == 0 ? QString() : QString::number(n); };
  QString resumo = QStringLiteral("RESUMO DE IMPORTAÇÃO") + QLatin1Char('\r');
  resumo += QStringLiteral("   Listagens Selecionadas........:") + conta(seleccionadas);
  if (canceladas > 0)
    resumo += QStringLiteral("\r   Importações canceladas........:") + conta(canceladas);
  if (invalidas > 0)
    resumo += s("\r   Importações Inválidas.........:") + conta(invalidas);
  if (feitas > 0)
    resumo += s("\r   Importações Já Efectuadas.....:") + conta(feitas);
  resumo += QStringLiteral("\r   Listagens Importadas..........:") + conta(importadas);
  for (const QString &f : falhas)
    resumo += QLatin1Char('\r') + f;
  CV2004RotinasBase::Mensagem(resumo, QStringLiteral("RESUMO FINAL DE IMPORTAÇÃO"), 1, 0, this);
}
