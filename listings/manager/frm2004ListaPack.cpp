#include "frm2004ListaPack.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString Empresa = QString::fromUtf8("Corvalume - Zeruvido de Informação Lda");

} // namespace

frm2004ListaPack::frm2004ListaPack(DbConnection &cn, bool exportar, QWidget *parent)
    : QDialog(parent), m_cn(cn), m_exportar(exportar) {
  setObjectName(exportar ? QStringLiteral("frm2004ListaPackExp") : QStringLiteral("frm2004ListaPackImp"));
  setWindowTitle(exportar ? QStringLiteral("EXPORTAR COMO PACK DE LISTAGENS")
                          : QStringLiteral("IMPORTAR PACK LISTAGENS"));
  setModal(true);
  auto *l = new QGridLayout(this);
  auto *file = new QPushButton(QStringLiteral("Escolher Ficheiro"), this);
  file->setObjectName(QStringLiteral("btFile"));
  connect(file, &QPushButton::clicked, this, [this] { EscolheFicheiro(); });
  m_lblFile = new QLabel(this);
  m_lblFile->setObjectName(QStringLiteral("lblFile"));
  m_lista = new QListWidget(this);
  m_lista->setObjectName(QStringLiteral("ListaListagens"));
  m_lista->setSelectionMode(QAbstractItemView::MultiSelection);
  m_sel = new QPushButton(QStringLiteral("Seleccionar Todas"), this);
  m_sel->setObjectName(QStringLiteral("btSel"));
  m_sel->setProperty("tag", 1);
  connect(m_sel, &QPushButton::clicked, this, &frm2004ListaPack::SeleccionaTodas);
  m_ok = new QPushButton(exportar ? QStringLiteral("Exportar") : QStringLiteral("Importar"), this);
  m_ok->setObjectName(QStringLiteral("OKButton"));
  connect(m_ok, &QPushButton::clicked, this, &frm2004ListaPack::Executa);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The general help, at its first page: the dialog has no topic of its own.
  auto *ajuda = new QPushButton(QStringLiteral("Ajuda"), this);
  ajuda->setObjectName(QStringLiteral("btHelp"));
  connect(ajuda, &QPushButton::clicked, this, [this] {
    QString ficheiro = Sessao::atual().AjudaGeral;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
  for (QPushButton *b : {file, m_sel, m_ok, cancel, ajuda})
    b->setAutoDefault(false);
  m_tabela = new QLabel(QStringLiteral(" ..."), this);
  m_tabela->setObjectName(QStringLiteral("LBLtAB"));
  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setValue(0);
  l->addWidget(m_tabela, 3, 0, 1, 4);
  l->addWidget(m_barra, 4, 0, 1, 4);
  l->addWidget(file, 0, 0);
  l->addWidget(m_lblFile, 0, 1, 1, 3);
  l->addWidget(m_lista, 1, 0, 1, 4);
  l->addWidget(m_sel, 2, 0);
  l->addWidget(m_ok, 2, 2);
  l->addWidget(cancel, 2, 3);
  l->addWidget(ajuda, 2, 1);
  activa(false);
  if (m_exportar)
    carregaListagens();
  resize(560, 420);
}

bool frm2004ListaPack::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

void frm2004ListaPack::activa(bool lido) {
  m_sel->setEnabled(lido);
  m_ok->setEnabled(lido);
}

bool frm2004ListaPack::carregaListagens() {
  QString erro;
  bool semTabela = false;
  m_lista->clear();
  if (m_exportar) {
    m_pack = GestorListagens::ListagensDaBase(m_cn, erro);
  } else {
    auto lido = GestorListagens::LePack(m_ficheiro, erro, &semTabela);
    m_pack = lido ? *lido : QList<GestorListagens::ListagemPack>();
  }
  if (!erro.isEmpty()) {
    if (m_exportar) {
      QString m = QStringLiteral("FALHA AO LER DADOS DAS LISTAGENS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      // A pack that cannot be read: its parameters, with the Help button on
      // the table copier's help at its topic of the connection.
      if (!semTabela) {
        const QString ajuda = DialogService::currentHelpFile();
        DialogService::setCurrentHelpFile(
            QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("CVImpTab.chm")));
        CV2004RotinasBase::Mensagem(s("PARAMETROS INCOMPLETOS NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1, 5000,
                                    this);
        DialogService::setCurrentHelpFile(ajuda);
      }
    }
    return false;
  }
  for (const GestorListagens::ListagemPack &p : std::as_const(m_pack)) {
    // The number as "#######" writes it: listing 0 as nothing.
    const QString numero = p.numero == 0 ? QString() : QString::number(p.numero);
    auto *item = new QListWidgetItem(
        CV2004RotinasBase::TextoFixoDireita(numero, 7) + QStringLiteral(" - ") + p.descricao, m_lista);
    item->setData(Qt::UserRole, p.numero);
  }
  return true;
}

void frm2004ListaPack::EscolheFicheiro(const QString &caminho) {
  QString nome = caminho;
  if (nome.isEmpty()) {
    QString titulo, filtro = m_exportar ? QStringLiteral("Pack de Listagens(*.qvp)|*.qvp")
                                        : QStringLiteral("Pack de Listagens(*.qvp;*.mdb)|*.qvp;*.mdb");
    int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
    bool soLeitura = false;
    const bool escolhido = m_exportar
                               ? CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                                                QString(), QStringLiteral("qvp"), this, opcoes)
                               : CV2004CommonDlg::DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro,
                                                               indice, QString(), QString(), QString(), this, opcoes);
    if (!escolhido) {
      m_ficheiro.clear();
      m_lblFile->clear();
      m_lista->clear();
      activa(false);
      return;
    }
  }
  m_ficheiro = nome;
  m_lblFile->setText(nome);
  const bool lido = carregaListagens();
  activa(lido);
  if (lido) {
    m_lista->setFocus();
    return;
  }
  // A file without the listings table, or a list that could not be read
  // (after what the read said): what the list lacks.
  m_lista->clear();
  CV2004RotinasBase::Mensagem(s("Base Dados Selecionada sem Tabela de [Listagens] ou sem Listagens"),
                              s("Corvalume - Zeruvido de Informação Lda"), 1, 0, this);
}

void frm2004ListaPack::SeleccionaTodas() {
  if (m_lista->count() == 0)
    return;
  const bool todas = m_sel->property("tag").toInt() != 0;
  m_sel->setText(todas ? s("Anular Selecção") : QStringLiteral("Seleccionar Todas"));
  m_sel->setProperty("tag", todas ? 0 : 1);
  for (int i = 0; i < m_lista->count(); ++i)
    m_lista->item(i)->setSelected(todas);
  m_lista->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void frm2004ListaPack::Executa() {
  QList<int> numeros{0};
  for (int i = 0; i < m_lista->count(); ++i)
    if (m_lista->item(i)->isSelected())
      numeros << m_lista->item(i)->data(Qt::UserRole).toInt();
  if (numeros.size() == 1) {
    CV2004RotinasBase::Mensagem(m_exportar ? s("NÃO FORAM SELECCIONADAS LISTAGENS PARA EXPORTAR")
                                           : s("NÃO FORAM SELECCIONADAS LISTAGENS PARA IMPORTAR"),
                                windowTitle(), 1, 0, this);
    return;
  }
  const QString pergunta = m_exportar ? s("SE A TABELA EXISTIR NO DESTINO É ELIMINADA.\rConfirma a Exportação das "
                                          "Listagens seleccionadas.")
                                      : s("Listagens existentes com o mesmo número serão eliminadas.\rConfirma a "
                                          "importação das Listagens seleccionadas.");
  if (!CV2004RotinasBase::Mensagem(pergunta, windowTitle(), 3, 0, this))
    return;
  // The table being copied and, on the bar, the listings chosen as they are copied.
  m_tabela->setText(QStringLiteral("Listagens"));
  m_tabela->repaint();
  m_barra->setRange(0, int(numeros.size()) - 1);
  m_barra->setValue(0);
  QString erro;
  const bool feito = m_exportar ? GestorListagens::ExportaPack(m_cn, numeros, m_ficheiro, erro)
                                : GestorListagens::ImportaPack(m_cn, m_pack, numeros, erro);
  if (!feito) {
    // What the copy could not do, then the failure (the copy undone).
    CV2004RotinasBase::Mensagem(erro, windowTitle(), 1, 0, this);
    QString m = QStringLiteral("FALHA AO IMPORTAR LISTAGENS SELECIONADAS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  m_barra->setValue(m_barra->maximum());
  CV2004RotinasBase::Mensagem(m_exportar ? QStringLiteral("LISTAGENS EXPORTADAS COM SUCESSO.")
                                         : QStringLiteral("LISTAGENS IMPORTADAS COM SUCESSO."),
                              windowTitle(), 1, 0, this);
}
