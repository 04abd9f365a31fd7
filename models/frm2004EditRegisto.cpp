#include "frm2004EditRegisto.h"

#include "CatalogoModelos.h"
#include "FicheiroModelo.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/PrinterList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList kTipos = {QStringLiteral("Integrado"), QStringLiteral("Recibo"), QStringLiteral("Recibo c/Colunas")};
const QString kDefeito = QStringLiteral("(Impressora por Defeito)");
} // namespace

frm2004EditRegisto::frm2004EditRegisto(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frm2004EditRegisto"));
  setWindowTitle(Titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  auto *raiz = new QHBoxLayout(this);
  m_lista = new QTableWidget(0, 3, this);
  m_lista->setObjectName(QStringLiteral("GridDados"));
  m_lista->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Designação"), QStringLiteral("Tipo")});
  m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_lista->horizontalHeader()->setStretchLastSection(true);
  m_lista->verticalHeader()->hide();
  raiz->addWidget(m_lista, 1);

  auto *ficha = new QGroupBox(QStringLiteral("Modelos de Impressão"), this);
  auto *f = new QFormLayout(ficha);
  EcrCodigo = new QLineEdit(ficha);
  EcrCodigo->setObjectName(QStringLiteral("EcrCodigo"));
  EcrCodigo->setMaxLength(ArmazemModelos::TamanhoCodigo);
  f->addRow(QStringLiteral("Código :"), EcrCodigo);
  EcrTxt_0 = new QLineEdit(ficha);
  EcrTxt_0->setObjectName(QStringLiteral("EcrTxt_0"));
  EcrTxt_0->setMaxLength(ArmazemModelos::TamanhoDescricao);
  f->addRow(QStringLiteral("Designação do Modelo"), EcrTxt_0);
  TipoDoc = new QComboBox(ficha);
  TipoDoc->setObjectName(QStringLiteral("TipoDoc"));
  TipoDoc->addItems(kTipos);
  f->addRow(QStringLiteral(" Tipo de Modelo"), TipoDoc);
  auto *margens = new QGroupBox(QStringLiteral("Margens"), ficha);
  auto *g = new QGridLayout(margens);
  const char *rotulos[] = {" Sup.:", " Esq.:", " Dir.:", " Inf.:"};
  for (int i = 0; i < 4; ++i) {
    EcrValor[i] = new QSpinBox(margens);
    EcrValor[i]->setObjectName(QStringLiteral("EcrValor_%1").arg(i));
    EcrValor[i]->setRange(0, 32767);
    auto *l = new QLabel(QString::fromLatin1(rotulos[i]), margens);
    l->setBuddy(EcrValor[i]);
    g->addWidget(l, i / 2, (i % 2) * 2);
    g->addWidget(EcrValor[i], i / 2, (i % 2) * 2 + 1);
  }
  f->addRow(margens);
  ChkImp = new QCheckBox(QStringLiteral("Alterar Impressora"), ficha);
  ChkImp->setObjectName(QStringLiteral("ChkImp"));
  ListPrinter = new QComboBox(ficha);
  ListPrinter->setObjectName(QStringLiteral("ListPrinter"));
  ListPrinter->addItem(kDefeito);
  ListPrinter->addItems(PrinterList::names());
  f->addRow(ChkImp, ListPrinter);
  lblUser_0 = new QLabel(ficha);
  lblUser_0->setObjectName(QStringLiteral("lblUser_0"));
  lblUser_1 = new QLabel(ficha);
  lblUser_1->setObjectName(QStringLiteral("lblUser_1"));
  f->addRow(QStringLiteral("Utilizador :"), lblUser_0);
  f->addRow(QStringLiteral("Última Alteração :"), lblUser_1);
  ImportFile = new QPushButton(QStringLiteral("Importar Modelo"), ficha);
  ImportFile->setObjectName(QStringLiteral("ImportFile"));
  ExportFile = new QPushButton(QStringLiteral("Exportar Modelo"), ficha);
  ExportFile->setObjectName(QStringLiteral("ExportFile"));
  auto *ie = new QHBoxLayout;
  ie->addWidget(ImportFile);
  ie->addWidget(ExportFile);
  f->addRow(ie);
  auto *botoes = new QGridLayout;
  const char *textos[] = {"&Gravar", "&Anular", "&Eliminar", "&Novo", "&Fechar", "L&ista"};
  for (int i = 0; i < 6; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(textos[i]), ficha);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botoes->addWidget(botao[i], i / 3, i % 3);
  }
  f->addRow(botoes);
  raiz->addWidget(ficha, 1);

  for (QLineEdit *l : {EcrCodigo, EcrTxt_0})
    connect(l, &QLineEdit::textEdited, this, &frm2004EditRegisto::alterada);
  for (QSpinBox *s : EcrValor)
    connect(s, &QSpinBox::valueChanged, this, &frm2004EditRegisto::alterada);
  connect(TipoDoc, &QComboBox::activated, this, &frm2004EditRegisto::alterada);
  connect(ListPrinter, &QComboBox::activated, this, &frm2004EditRegisto::alterada);
  connect(EcrCodigo, &QLineEdit::editingFinished, this, [this] {
    // A code typed on a new card that names a stored model shows that model.
    if (m_ficha.IdModelo == 0 && !EcrCodigo->text().trimmed().isEmpty() && ligado()) {
      QString erro;
      if (ArmazemModelos(*m_cn).Le(EcrCodigo->text(), erro) && !m_alterada)
        Mostra(EcrCodigo->text());
    }
  });
  connect(botao[0], &QPushButton::clicked, this, &frm2004EditRegisto::Gravar);
  connect(botao[1], &QPushButton::clicked, this, &frm2004EditRegisto::Anular);
  connect(botao[2], &QPushButton::clicked, this, &frm2004EditRegisto::Eliminar);
  connect(botao[3], &QPushButton::clicked, this, &frm2004EditRegisto::Novo);
  connect(botao[4], &QPushButton::clicked, this, &QWidget::close);
  connect(botao[5], &QPushButton::clicked, this, &frm2004EditRegisto::Recarrega);
  connect(ImportFile, &QPushButton::clicked, this, &frm2004EditRegisto::Importar);
  connect(ExportFile, &QPushButton::clicked, this, &frm2004EditRegisto::Exportar);
  connect(m_lista, &QTableWidget::cellClicked, this, [this](int linha, int) {
    if (QTableWidgetItem *i = m_lista->item(linha, 0))
      Mostra(i->text());
  });
  Recarrega();
  Novo();
}

frm2004EditRegisto::~frm2004EditRegisto() = default;

bool frm2004EditRegisto::ligado() {
  if (m_cn)
    return true;
  const Sessao &s = Sessao::atual();
  m_cn = s.LigacaoAno.isEmpty() ? nullptr : DbConnection::open(s.LigacaoAno);
  return m_cn != nullptr;
}

void frm2004EditRegisto::aviso(const QString &texto, int tipo) {
  m_erro = texto;
  CV2004RotinasBase::Mensagem(texto, Titulo, tipo, 0, this);
}

void frm2004EditRegisto::Recarrega() {
  if (!ligado())
    return;
  QString erro;
  const QList<RegistoModelo> l = ArmazemModelos(*m_cn).Lista(erro);
  if (!erro.isEmpty()) {
    aviso(erro);
    return;
  }
  m_lista->setRowCount(int(l.size()));
  for (int i = 0; i < l.size(); ++i) {
    m_lista->setItem(i, 0, new QTableWidgetItem(l[i].CodModelo));
    m_lista->setItem(i, 1, new QTableWidgetItem(l[i].DescModelo));
    m_lista->setItem(i, 2, new QTableWidgetItem(kTipos.value(l[i].TipoModelo, QStringLiteral("N/ Definido"))));
  }
  m_lista->resizeColumnsToContents();
}

void frm2004EditRegisto::preenche(const RegistoModelo &r) {
  m_aPreencher = true;
  m_ficha = r;
  EcrCodigo->setText(r.CodModelo);
  EcrTxt_0->setText(r.DescModelo);
  TipoDoc->setCurrentIndex(std::clamp(r.TipoModelo, 0, 2));
  EcrValor[0]->setValue(r.MTopModelo);
  EcrValor[1]->setValue(r.MEsqModelo);
  EcrValor[2]->setValue(r.MDirModelo);
  EcrValor[3]->setValue(r.MInfModelo);
  const int p = ListPrinter->findText(r.ImpressoraModelo, Qt::MatchFixedString);
  ListPrinter->setCurrentIndex(r.ImpressoraModelo.isEmpty() || p < 0 ? 0 : p);
  ChkImp->setChecked(false);
  lblUser_0->setText(r.ControloUser);
  lblUser_1->setText(r.ControloData.toString(QStringLiteral("dd-MM-yyyy")));
  ImportFile->setEnabled(r.IdModelo != 0);
  ExportFile->setEnabled(r.IdModelo != 0);
  botao[2]->setEnabled(r.IdModelo != 0);
  m_alterada = false;
  m_aPreencher = false;
}

void frm2004EditRegisto::recolhe() {
  m_ficha.CodModelo = EcrCodigo->text().trimmed();
  m_ficha.DescModelo = EcrTxt_0->text();
  m_ficha.TipoModelo = TipoDoc->currentIndex();
  m_ficha.MTopModelo = EcrValor[0]->value();
  m_ficha.MEsqModelo = EcrValor[1]->value();
  m_ficha.MDirModelo = EcrValor[2]->value();
  m_ficha.MInfModelo = EcrValor[3]->value();
  // A new model takes the printer chosen; a stored one only while "Alterar Impressora" is ticked.
  if (m_ficha.IdModelo == 0 || ChkImp->isChecked())
    m_ficha.ImpressoraModelo = ListPrinter->currentIndex() <= 0 ? QString() : ListPrinter->currentText();
}

void frm2004EditRegisto::alterada() {
  if (!m_aPreencher)
    m_alterada = true;
}

bool frm2004EditRegisto::podeDeixar() {
  return !m_alterada ||
         CV2004RotinasBase::Mensagem(QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"),
                                     Titulo, CV2004RotinasBase::PerguntaOkCancelar, 0, this);
}

bool frm2004EditRegisto::Mostra(const QString &codigo) {
  if (!ligado() || !podeDeixar())
    return false;
  QString erro;
  const auto r = ArmazemModelos(*m_cn).Le(codigo, erro);
  if (!r) {
    if (!erro.isEmpty())
      aviso(erro);
    return false;
  }
  m_lido = r;
  preenche(*r);
  return true;
}

void frm2004EditRegisto::Novo() {
  if (!podeDeixar())
    return;
  RegistoModelo r;
  r.ControloUser = Sessao::atual().CodUtilizador;
  r.ControloData = r.Registo = Sessao::atual().DataTrabalho;
  m_lido.reset();
  preenche(r);
}

void frm2004EditRegisto::Anular() {
  m_alterada = false;
  if (m_ficha.IdModelo != 0)
    Mostra(m_ficha.CodModelo);
  else
    Novo();
}

bool frm2004EditRegisto::Gravar() {
  if (!ligado())
    return false;
  recolhe();
  RegistoModelo r = m_ficha;
  QString erro;
  if (!ArmazemModelos(*m_cn).Grava(r, m_lido, Sessao::atual().CodUtilizador, Sessao::atual().DataTrabalho, erro)) {
    // The card keeps what the user typed.
    aviso(erro);
    return false;
  }
  m_lido = r;
  preenche(r);
  Recarrega();
  return true;
}

bool frm2004EditRegisto::Eliminar() {
  if (!ligado() || m_ficha.IdModelo == 0)
    return false;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Eliminar o modelo %1 ?").arg(m_ficha.CodModelo), Titulo, 3, 0, this))
    return false;
  QString erro;
  if (!ArmazemModelos(*m_cn).Elimina(m_ficha, ConfigBase::instancia().ModeloRecibo(), erro)) {
    aviso(erro);
    return false;
  }
  Recarrega();
  m_alterada = false;
  Novo();
  return true;
}

bool frm2004EditRegisto::Importar() {
  if (m_ficha.IdModelo == 0)
    return false;
  QString caminho;
  bool ok = false;
  if (PedeFicheiroImportar)
    ok = PedeFicheiroImportar(caminho, this);
  else {
    caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Importar Configuracao "), QString(),
                                           QStringLiteral("Configuracao (*.CFS *.cfs)"));
    ok = !caminho.isEmpty();
  }
  if (!ok || !FicheiroModelo::EModelo(caminho))
    return false;
  QString erro;
  const auto m = FicheiroModelo::Le(caminho, erro);
  if (!m) {
    // The card and the register stay as they were.
    aviso(erro);
    return false;
  }
  // Every field the model prints must be one of the slip's data.
  if (ligado()) {
    const QStringList campos = CatalogoModelos::Campos(*m_cn, m->TipoDoc, erro);
    const QString falta = campos.isEmpty() ? QString() : CatalogoModelos::CampoEmFalta(*m, campos);
    if (!falta.isEmpty()) {
      aviso(falta);
      return false;
    }
  }
  recolhe();
  ArmazemModelos::Importa(m_ficha, *m);
  const RegistoModelo r = m_ficha;
  preenche(r);
  m_alterada = true;
  return true;
}

bool frm2004EditRegisto::Exportar() {
  if (m_ficha.IdModelo == 0 || m_ficha.TipoModelo == 0) {
    aviso(QStringLiteral("O modelo %1 não tem definição para exportar.").arg(m_ficha.CodModelo), 1);
    return false;
  }
  QString erro;
  const auto m = ArmazemModelos::Modelo(m_ficha, erro);
  if (!m) {
    aviso(erro);
    return false;
  }
  QString caminho = m_ficha.CodModelo;
  bool ok = false;
  if (PedeFicheiroExportar)
    ok = PedeFicheiroExportar(caminho, this);
  else {
    caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para CFS "), caminho,
                                           QStringLiteral("Formato CFS (*.cfs)"));
    ok = !caminho.isEmpty();
  }
  if (!ok || caminho.trimmed().isEmpty())
    return false;
  if (!FicheiroModelo::Grava(*m, FicheiroModelo::Caminho(caminho), erro)) {
    aviso(erro);
    return false;
  }
  return true;
}

void frm2004EditRegisto::closeEvent(QCloseEvent *e) {
  if (!m_alterada ||
      CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas.\rConfirma a saída ?"), Titulo,
                                  CV2004RotinasBase::PerguntaOkCancelar, 0, this))
    e->accept();
  else
    e->ignore();
}
