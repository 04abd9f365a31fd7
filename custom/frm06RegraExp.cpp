#include "frm06RegraExp.h"

#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString kFiltro = QStringLiteral("Ficheiro de regras (*.qvr)");

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  return b;
}

} // namespace

frm06RegraLista::frm06RegraLista(DbConnection *cn, const QString &titulo, const QString &rotuloFicheiro,
                                 const QString &rotuloLista, const QString &accao, QWidget *pai)
    : QDialog(pai), m_cn(cn) {
  setWindowTitle(titulo);
  auto *g = new QGridLayout(this);
  auto *l1 = new QLabel(rotuloFicheiro, this);
  l1->setObjectName(QStringLiteral("Label1"));
  m_ficheiro = new QLabel(this);
  m_ficheiro->setObjectName(QStringLiteral("lblFile"));
  m_ficheiro->setFrameShape(QFrame::StyledPanel);
  m_btFile = botao(QStringLiteral("btFile"), QStringLiteral("..."), this);
  auto *l2 = new QLabel(rotuloLista, this);
  l2->setObjectName(QStringLiteral("Label2"));
  m_lista = new QListWidget(this);
  m_lista->setObjectName(QStringLiteral("ListaRegras"));
  l2->setBuddy(m_lista);
  m_sel[0] = botao(QStringLiteral("btSel_0"), QStringLiteral("Selecccionar Todos"), this);
  m_sel[1] = botao(QStringLiteral("btSel_1"), QStringLiteral("Anular Seleccção"), this);
  m_ok = botao(QStringLiteral("OKButton"), accao, this);
  auto *fechar = botao(QStringLiteral("CancelButton"), QStringLiteral("Fechar"), this);
  auto *ajuda = botao(QStringLiteral("btHelp"), QStringLiteral("&Ajuda"), this);
  g->addWidget(l1, 0, 0, 1, 3);
  g->addWidget(m_ficheiro, 1, 0, 1, 2);
  g->addWidget(m_btFile, 1, 2);
  g->addWidget(l2, 2, 0, 1, 3);
  g->addWidget(m_lista, 3, 0, 1, 3);
  auto *teclas = new QHBoxLayout;
  teclas->addWidget(m_sel[0]);
  teclas->addWidget(m_sel[1]);
  teclas->addStretch();
  teclas->addWidget(m_ok);
  teclas->addWidget(fechar);
  teclas->addWidget(ajuda);
  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setVisible(false);
  g->addWidget(m_barra, 4, 0, 1, 3);
  g->addLayout(teclas, 5, 0, 1, 3);
  m_ok->setEnabled(false);
  for (int i = 0; i < 2; ++i)
    connect(m_sel[i], &QPushButton::clicked, this, [this, i] {
      for (int k = 0; k < m_lista->count(); ++k)
        m_lista->item(k)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
      ActivaOK();
    });
  connect(m_lista, &QListWidget::itemChanged, this, [this] { ActivaOK(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { Executa(); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
  // The program's help, at the window's topic.
  connect(ajuda, &QPushButton::clicked, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
  resize(480, 420);
}

QString frm06RegraLista::Ficheiro() const {
  return m_ficheiro->text();
}

void frm06RegraLista::Preenche(const QVector<TrocaRegras::Regra> &regras) {
  const QSignalBlocker b(m_lista);
  m_lista->clear();
  m_regras = regras;
  for (const TrocaRegras::Regra &r : regras) {
    auto *item = new QListWidgetItem(TrocaRegras::Linha(r), m_lista);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  ActivaOK();
}

QVector<TrocaRegras::Regra> frm06RegraLista::Marcadas() const {
  QVector<TrocaRegras::Regra> r;
  for (int k = 0; k < m_lista->count() && k < m_regras.size(); ++k)
    if (m_lista->item(k)->checkState() == Qt::Checked)
      r << m_regras.at(k);
  return r;
}

void frm06RegraLista::DefineFicheiro(const QString &caminho, bool pronto) {
  m_ficheiro->setText(caminho);
  m_pronto = pronto;
  ActivaOK();
  if (pronto)
    m_lista->setFocus();
}

TrocaRegras::Progresso frm06RegraLista::Progresso() {
  return [this](int linhas, int feitas, bool emCurso) {
    m_barra->setRange(0, linhas);
    m_barra->setValue(feitas);
    m_barra->setVisible(emCurso);
    if (emCurso)
      m_barra->repaint();
  };
}

void frm06RegraLista::ActivaOK() {
  m_ok->setEnabled(m_pronto && !Marcadas().isEmpty());
}

frm06RegraExp::frm06RegraExp(DbConnection *cn, QWidget *pai)
    : frm06RegraLista(cn, QStringLiteral("Exportar Regras"), QStringLiteral(" Ficheiro Destino"),
                      QStringLiteral("Lista de Regras a Exportar"), QStringLiteral("Exportar"), pai) {
  setObjectName(QStringLiteral("frm06RegraExp"));
  auto *novo = new QPushButton(QStringLiteral("Novo"), this);
  novo->setObjectName(QStringLiteral("btNewFile"));
  static_cast<QGridLayout *>(layout())->addWidget(novo, 1, 3);
  // The program's own file is written whole at the run, replacing what an existing one held.
  connect(m_btFile, &QPushButton::clicked, this,
          [this] { EscolheDestino(QFileDialog::getOpenFileName(this, windowTitle(), QString(), kFiltro)); });
  connect(novo, &QPushButton::clicked, this, [this] {
    const QString caminho =
        QFileDialog::getSaveFileName(this, QStringLiteral("Criar Ficheiro de Regras"), QString(), kFiltro);
    if (caminho.isEmpty())
      EscolheDestino(QString());
    else
      CriaDestino(caminho);
  });
  QVector<TrocaRegras::Regra> regras;
  QString erro;
  if (m_cn && !TrocaRegras::LeBase(*m_cn, regras, erro)) {
    QString m = QStringLiteral("FALHA AO CARREGAR LISTA DE REGRAS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  Preenche(regras);
}

void frm06RegraExp::EscolheDestino(const QString &caminho) {
  DefineFicheiro(caminho, !caminho.isEmpty());
}

bool frm06RegraExp::CriaDestino(const QString &caminho) {
  QString erro;
  if (!TrocaRegras::CriaFicheiro(caminho, erro)) {
    QString m = QStringLiteral("FALHA AO CRIAR FICHEIRO DE ACCESS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    EscolheDestino(QString());
    return false;
  }
  EscolheDestino(caminho);
  return true;
}

void frm06RegraExp::Executa() {
  const QVector<TrocaRegras::Regra> regras = Marcadas();
  if (regras.isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("NÃO FORAM SELECCIONADAS REGRAS PARA EXPORTAR"), windowTitle(), 1, 0,
                                this);
    return;
  }
  // The destination is written whole: what it held before is gone.
  if (!CV2004RotinasBase::Mensagem(
          QStringLiteral("Todas as regras no destino são eliminadas.\r\nConfirma esta operação?"), windowTitle(), 3, 0,
          this))
    return;
  QString erro;
  bool semDestino = false;
  if (!TrocaRegras::Exporta(Ficheiro(), regras, erro, Progresso(), &semDestino)) {
    if (semDestino) {
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("Copia de Regras"), 4, 0, this);
    } else {
      CV2004RotinasBase::Mensagem(erro, windowTitle(), 1, 0, this);
      QString m = QStringLiteral("FALHA AO EXPORTAR REGRA SELECCIONADA");
      CV2004RotinasBase::MostraErro(m, 0, 0, QString());
    }
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Exportação de regras concluída com sucesso."), kEmpresa, 1, 0, this);
}

frm06RegraImp::frm06RegraImp(DbConnection *cn, QWidget *pai)
    : frm06RegraLista(cn, QStringLiteral("Importar Regras"), QStringLiteral(" Ficheiro a Impor&tar "),
                      QStringLiteral("Lista de Regras a Importar"), QStringLiteral("Importar"), pai) {
  setObjectName(QStringLiteral("frm06RegraImp"));
  for (QPushButton *b : m_sel)
    b->setEnabled(false);
  connect(m_btFile, &QPushButton::clicked, this, [this] {
    m_btFile->setEnabled(false);
    const QString caminho = QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                         kFiltro + QStringLiteral(";;Ficheiro de Access (*.mdb)"));
    if (caminho.isEmpty()) {
      Preenche({});
      for (QPushButton *b : m_sel)
        b->setEnabled(false);
    } else {
      AbreFicheiro(caminho);
    }
    m_btFile->setEnabled(true);
  });
}

bool frm06RegraImp::AbreFicheiro(const QString &caminho) {
  QVector<TrocaRegras::Regra> regras;
  QString erro;
  bool semTabela = false;
  const bool ok = TrocaRegras::LeFicheiro(caminho, regras, erro, &semTabela);
  // Listed by location, then order, whatever order the file keeps.
  std::stable_sort(regras.begin(), regras.end(), [](const TrocaRegras::Regra &a, const TrocaRegras::Regra &b) {
    return std::pair(a.local(), a.ordem()) < std::pair(b.local(), b.ordem());
  });
  Preenche(ok ? regras : QVector<TrocaRegras::Regra>());
  for (QPushButton *b : m_sel)
    b->setEnabled(ok);
  DefineFicheiro(caminho, ok);
  if (!ok) {
    // A file that could not be listed is told first as a failed connection.
    if (!semTabela)
      CV2004RotinasBase::Mensagem(QStringLiteral("PARAMETROS INCOMPLETOS NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1,
                                  5000, this);
    CV2004RotinasBase::Mensagem(QStringLiteral("Ficheiro selecionado sem tabela de arquivo de regras"), kEmpresa, 1, 0,
                                this);
  }
  return ok;
}

void frm06RegraImp::Executa() {
  // The file is read again: the run copies what it holds now.
  QVector<TrocaRegras::Regra> ficheiro;
  QString erro;
  if (!TrocaRegras::LeFicheiro(Ficheiro(), ficheiro, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("PARAMETROS INCOMPLETOS NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1,
                                5000, this);
    return;
  }
  const QVector<TrocaRegras::Regra> regras = Marcadas();
  if (regras.isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("NÃO FORAM SELECCIONADAS REGRAS PARA IMPORTAR"), windowTitle(), 1, 0,
                                this);
    return;
  }
  if (!m_cn ||
      !CV2004RotinasBase::Mensagem(QStringLiteral("Regras existentes com o mesmo número e ordem serão eliminadas.\r"
                                                  "Confirma a importação das regras seleccionadas."),
                                   windowTitle(), 3, 0, this))
    return;
  int feitas = 0;
  const bool ok = TrocaRegras::Importa(*m_cn, ficheiro, regras, feitas, erro, Progresso());
  m_feitas += feitas;
  if (!ok) {
    CV2004RotinasBase::Mensagem(erro, windowTitle(), 1, 0, this);
    QString m = QStringLiteral("FALHA AO IMPORTAR REGRA SELECCIONADA");
    CV2004RotinasBase::MostraErro(m, 0, 0, QString());
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Importação de regras concluída com sucesso."), kEmpresa, 1, 0, this);
}
