#include "frm06VerListagem.h"
#include "platform/widgets/CaixaData.h"

#include "FerramentasRegisto.h"
#include "ImpressaoGrelha.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "core/frm07MudaData.h"
#include "frm2004ListaFiltro.h"
#include "frm2004ListaSobre.h"
#include "frm99EnviaEmail.h"
#include "frmEnviaEmail.h"
#include "frmExportCSV.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/GridValues.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

QPointer<frm06VerListagem> g_ultima;

// The kind a column of a run's result shows as, the same on both engines:
// numbers as whole numbers, or with two decimals (amounts, hours) when a
// value read has a fraction; dates in the program's date form. The embedded
// engine names no kind for a computed column, keeps a whole amount as a
// whole number and gives a date as the text it stores ("yyyy-MM-dd", with or
// without the time): the kind is read off the values, numbers when every
// value is a number, dates when every value is such a date text.
GridValueType TipoDosValores(const ExecucaoListagem::Linhas &l, int coluna) {
  const auto numerico = [](int id) {
    return id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong || id == QMetaType::ULongLong ||
           id == QMetaType::Double;
  };
  const int tipo = l.tipos.value(coluna).id();
  if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
    return GridValueType::Date;
  const bool semTipo = tipo == QMetaType::UnknownType || tipo == QMetaType::QString;
  if (!semTipo && !numerico(tipo))
    return GridValueType::Text;
  bool numeros = true, fraccao = false, datas = semTipo, algum = false;
  for (const QVariantList &linha : l.valores) {
    const QVariant v = linha.value(coluna);
    if (v.isNull())
      continue;
    const int id = v.typeId();
    if (id == QMetaType::QString && v.toString().isEmpty())
      continue;
    algum = true;
    numeros = numeros && numerico(id);
    if (numeros && id == QMetaType::Double && !fraccao) {
      const double d = v.toDouble();
      fraccao = d != std::floor(d);
    }
    datas = datas && id == QMetaType::QString && GridValues::isStoredDate(v.toString());
    if (!numeros && !datas)
      return numerico(tipo) ? GridValueType::Number : GridValueType::Text;
  }
  if (numerico(tipo) || (algum && numeros))
    return fraccao ? GridValueType::Money : GridValueType::Number;
  return algum && datas ? GridValueType::Date : GridValueType::Text;
}

// The rows of a run of the listings' road: the first block read with the
// run, the rest as the grid asks for them (when the program is idle, once
// the first screen has painted); the road's transaction is rolled back as
// soon as the last row is read.
class FonteEstrada : public GridRowSource {
public:
  explicit FonteEstrada(std::unique_ptr<ExecucaoListagem::Leitura> l) : m_l(std::move(l)) {}
  QStringList fieldNames() const override { return m_l->linhas().colunas; }
  int rowCount() const override { return int(m_l->linhas().valores.size()); }
  bool canFetchMore() const override { return m_l->Aberta(); }
  int fetchMore(int max) override { return m_l->Le(max); }
  bool nextRowsRead() const override { return true; }
  QVariant value(int row, int field) const override { return m_l->linhas().valores.value(row).value(field); }
  const QVariant *cells(int row) const override {
    const ExecucaoListagem::Linhas &l = m_l->linhas();
    return row >= 0 && row < l.valores.size() && l.valores.at(row).size() == l.colunas.size()
               ? l.valores.at(row).constData()
               : nullptr;
  }
  bool replaceRow(int row, const QVariantList &values) override {
    QList<QVariantList> &v = m_l->linhas().valores;
    if (row < 0 || row >= v.size())
      return false;
    v[row] = values;
    return true;
  }
  QString takeReadError() override { return m_l->TomaErro(); }

private:
  std::unique_ptr<ExecucaoListagem::Leitura> m_l;
};

// The rows of the grid's query, with the edits of "EDT_" columns written
// through the window to their table before the grid shows them.
class FonteEditavel : public GridRowSource {
public:
  FonteEditavel(std::unique_ptr<GridRowSource> f, frm06VerListagem *w) : m_f(std::move(f)), m_w(w) {}
  QStringList fieldNames() const override { return m_f->fieldNames(); }
  int rowCount() const override { return m_f->rowCount(); }
  bool canFetchMore() const override { return m_f->canFetchMore(); }
  int fetchMore(int max) override { return m_f->fetchMore(max); }
  bool nextRowsRead() const override { return m_f->nextRowsRead(); }
  QVariant value(int row, int field) const override {
    const auto it = m_editados.find(qMakePair(row, field));
    return it != m_editados.end() ? it.value() : m_f->value(row, field);
  }
  bool isEditable() const override { return true; }
  bool setValue(int row, int field, const QVariant &valor) override {
    QString erro;
    QVariant v = valor;
    if (!m_w->GravaCelula(row, m_f->fieldNames().value(field), v, erro)) {
      DialogService::current().message({erro, QStringLiteral("ACTUALIZAÇÃO DE REGISTO"), 4});
      return false;
    }
    m_editados.insert(qMakePair(row, field), v);
    // The row shows the value as stored once the grid has taken the edit.
    QTimer::singleShot(0, m_w, [w = m_w, row, nome = m_f->fieldNames().value(field), v] {
      w->grelha()->dataModel()->refreshRow(row, {{nome, v}});
      w->RegrasAposCelula(row);
    });
    return true;
  }
  bool replaceRow(int row, const QVariantList &values) override { return m_f->replaceRow(row, values); }
  QString takeReadError() override { return m_f->takeReadError(); }

private:
  std::unique_ptr<GridRowSource> m_f;
  frm06VerListagem *m_w;
  QHash<QPair<int, int>, QVariant> m_editados;
};

bool ehNome(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(t).hasMatch();
}

} // namespace

void frm06VerListagem::Instala(FonteContexto contexto) {
  cls2023ListaVer::servidores().grelha = [contexto](PedidoServico &p, QString &erro) {
    auto *w = new frm06VerListagem(p.isolada ? Variante::Isolada : Variante::Principal, p,
                                   contexto ? contexto() : ContextoSqlListagem{}, qobject_cast<QWidget *>(p.dono));
    if (!w->ligacao()) {
      erro = QStringLiteral("Não foi possível ligar à base de dados da listagem Nº %1.").arg(p.numero);
      delete w;
      return false;
    }
    if (p.modal)
      w->setWindowModality(Qt::ApplicationModal);
    w->show();
    p.janela = w;
    return true;
  };
}

std::function<QDate()> &frm06VerListagem::dataTrabalho() {
  static std::function<QDate()> f;
  return f;
}

frm06VerListagem::FabricaRegras &frm06VerListagem::regras() {
  static FabricaRegras f;
  return f;
}

std::function<void(QWidget *)> &frm06VerListagem::aoAbrir() {
  static std::function<void(QWidget *)> f;
  return f;
}

frm06VerListagem *frm06VerListagem::UltimaJanela() {
  return g_ultima.data();
}

frm06VerListagem::frm06VerListagem(Variante v, const PedidoServico &pedido, const ContextoSqlListagem &ctx,
                                   QWidget *pai)
    : QWidget(pai, Qt::Window), m_variante(v), m_pedido(pedido), m_ctx(ctx) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(v == Variante::Isolada   ? QStringLiteral("frm06VerModLista")
                : v == Variante::Antiga  ? QStringLiteral("frm06VerListagemOld")
                : v == Variante::Inicial ? QStringLiteral("frm2004VerListagem")
                                         : QStringLiteral("frm06VerListagem"));
  g_ultima = this;
  if (aoAbrir())
    aoAbrir()(this);
  m_pedido.parametros = nullptr; // the caller's list is read here, not kept
  setWindowTitle(QStringLiteral("Visualizar Listagem"));
  // The window's own connection, on the database the caller reads: the
  // command blocks' TEMPORARY tables live and end with it.
  const QString cadeia = pedido.ligacao ? pedido.ligacao->info().toString() : pedido.cadeiaLigacao;
  m_cn = DbConnection::open(cadeia, ctx.tempos);
  if (v == Variante::Isolada)
    m_sql = std::make_unique<cls2022ListarFazSQL>(ctx);
  else
    m_sql = std::make_unique<cls2004ListaFazSQL>(ctx);
  m_sql->MeuNome = QStringLiteral("Listagem Nº %1").arg(pedido.numero);
  m_sql->setUso(1);
  m_sql->InicializaSequencia();
  // The caller's values, kept: the caller's list may end before the window.
  if (pedido.parametros)
    m_parametros = *pedido.parametros;
  m_sql->ListaParametros = &m_parametros;
  constroiPaginas();
  // Enter moves on to the next control, as Tab does.
  cls2004Keyboard::EnterComoTab(this);

  // The definition.
  if (auto d = DefinitionContainer::fromBlock(pedido.layout)) {
    m_definicao = *d;
    m_prop.setNumero(pedido.numero);
    m_prop.relogio = m_ctx.relogio;
    if (m_prop.LoadDadosListagem(*d) && m_prop.Numero() >= 1) {
      m_valida = true;
      m_comando = m_prop.cmdSQL();
      setWindowTitle(m_prop.Titulo());
      m_titulo->setText(m_prop.Titulo());
      m_num->setText(QString::number(m_prop.Numero()));
      m_ver->setText(m_prop.Versao());
      m_data->setText(m_prop.DATA().toString(QStringLiteral("dd-MM-yyyy")));
    }
  }
  if (v == Variante::Inicial) {
    // The stored query, the number not checked; straight to the rows.
    setWindowTitle(m_prop.Titulo().isEmpty() ? QStringLiteral("Ver Listagem") : m_prop.Titulo());
    m_valida = m_cn != nullptr;
    m_comando = m_prop.cmdSQL();
    MostraPagina(1);
    if (m_valida)
      QTimer::singleShot(0, this, [this] { ExecutaListagem(); });
    return;
  }
  if (!m_valida || !m_cn) {
    m_valida = false;
    m_painel->lblMsg()->setText(QStringLiteral("LISTAGEM INVÁLIDA OU NÃO AUTORIZADA"));
    m_painel->lblMsg()->show();
    m_botaoListar->setEnabled(false);
    return;
  }
  m_sql->SubstituirConfiguracoes(m_comando);
  if (v != Variante::Isolada)
    m_tags = ComandoGrelha::LeEtiquetas(m_comando);
  if (v == Variante::Antiga) {
    m_tags.modeloFicheiro.clear();
    m_tags.comSit = false;
    m_tags.comDocumento = false;
    m_tags.numeroRegra = 0;
  }
  // The rule block's rules, loaded once for the viewer's life.
  if (m_tags.numeroRegra > 0 && !semAccoes() && regras())
    m_regras = regras()(*m_cn, m_tags.numeroRegra);
  const QDate hoje = ctx.dia();
  if (m_tags.comPeriodo) {
    const QDate trabalho = dataTrabalho() && dataTrabalho()().isValid() ? dataTrabalho()() : hoje;
    m_dataInf = trabalho.addDays(-m_tags.diasAntes);
    m_dataSup = trabalho.addDays(m_tags.diasDepois);
  }
  // The side bar keeps the actions the tags ask for.
  const auto tira = [this](const QString &k, bool fica, const QString &legenda = QString(), bool muda = false) {
    if (QAction *a = accaoLateral(k)) {
      a->setVisible(fica);
      if (muda)
        a->setText(legenda);
    }
  };
  tira(QStringLiteral("DATA"), m_tags.comPeriodo, m_tags.legendaData, true);
  tira(QStringLiteral("IMPVER"), m_tags.comVer, m_tags.legendaVer, true);
  tira(QStringLiteral("EMAIL"), m_tags.comEmail, m_tags.tituloEnvio, true);
  tira(QStringLiteral("PREVER"), m_tags.comImp, m_tags.legendaImp, m_tags.legendaImpDada);
  tira(QStringLiteral("DOCUMENTO"), m_tags.comDoc, m_tags.legendaDoc, m_tags.legendaDocDada);
  tira(QStringLiteral("SITUACAO"), m_tags.comSit, m_tags.legendaSit, m_tags.legendaSitDada);
  tira(QStringLiteral("ACCOES"), m_tags.accoes() > 0);

  frm2004ListaFiltro::Opcoes opcoes;
  opcoes.hoje = hoje;
  opcoes.pmcData = ctx.pmcData;
  opcoes.reduzido = v == Variante::Antiga || v == Variante::Isolada;
  m_painel->setLigacao(m_cn.get());
  m_painel->carrega(m_comando, &m_parametros, opcoes);
  if (m_painel->semParametros())
    m_painel->lblMsg()->setText(v == Variante::Principal ? QStringLiteral("Não tem definidos parametros de seleção")
                                                         : QStringLiteral("LISTAGEM SEM PARÂMETROS"));
  const bool jaJa = m_prop.AutoVer() == 1 || (pedido.ver && m_prop.AutoVerDisable() == 0);
  if (!jaJa && !m_painel->semParametros()) {
    m_temPaginaParametros = true;
    if (QAction *a = accaoBarra(QStringLiteral("ANTERIOR")))
      a->setVisible(true);
  } else {
    QTimer::singleShot(10, this, [this] { ExecutaListagem(); });
  }
}

frm06VerListagem::~frm06VerListagem() {
  // The TEMPORARY tables of the command blocks go with the window.
  if (m_cn) {
    m_grelha->dataModel()->setSource(nullptr);
    m_sql->DropTables(*m_cn);
  }
}

QStringList frm06VerListagem::tabelasTemporarias() const {
  QStringList l;
  for (int i = 1; i <= m_sql->NumeroTabelas(); ++i)
    l << m_sql->NomeTabela(i);
  return l;
}

void frm06VerListagem::mensagem(const QString &texto, int tipo, const QString &titulo) {
  DialogService::current().message({texto, titulo.isEmpty() ? kTitulo : titulo, tipo, 0, this});
}

// ---------------------------------------------------------------- pages

void frm06VerListagem::constroiPaginas() {
  auto *raiz = new QVBoxLayout(this);
  m_paginas = new QStackedWidget(this);
  raiz->addWidget(m_paginas);

  // Page 0: the parameters.
  auto *p0 = new QWidget;
  auto *l0 = new QVBoxLayout(p0);
  m_tbarPar = new QToolBar(p0);
  m_tbarPar->setObjectName(QStringLiteral("TbarPar"));
  const auto botaoPar = [this](const QString &k, const QString &t) {
    QAction *a = m_tbarPar->addAction(t);
    a->setObjectName(k);
    connect(a, &QAction::triggered, this, [this, k] {
      if (k == QLatin1String("LISTAR") && m_botaoListar->isEnabled())
        ExecutaListagem();
      else if (k == QLatin1String("SAIR"))
        close();
    });
  };
  botaoPar(QStringLiteral("LISTAR"), QStringLiteral("Lista de Campos"));
  botaoPar(QStringLiteral("HELP"), QStringLiteral("Ajuda"));
  botaoPar(QStringLiteral("SAIR"), QStringLiteral("Fechar"));
  l0->addWidget(m_tbarPar);
  m_titulo = new QLabel(QStringLiteral("« LISTAGEM NÃO IDENTIFICADA »"), p0);
  m_titulo->setObjectName(QStringLiteral("lblTitulo1"));
  QFont f = m_titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  m_titulo->setFont(f);
  l0->addWidget(m_titulo);
  auto *id = new QHBoxLayout;
  m_num = new QLabel(QStringLiteral("#N/D#"));
  m_ver = new QLabel(QStringLiteral("#N/D#"));
  m_data = new QLabel(QStringLiteral("#N/D#"));
  id->addWidget(new QLabel(QStringLiteral("Nº ")));
  id->addWidget(m_num);
  id->addWidget(new QLabel(QStringLiteral("Versão")));
  id->addWidget(m_ver);
  id->addWidget(new QLabel(QStringLiteral("de")));
  id->addWidget(m_data);
  id->addStretch();
  l0->addLayout(id);
  // The one parameter panel of the listing windows.
  m_painel = new frm2004ListaFiltro(*Sessao::atual().relogio, p0);
  l0->addWidget(m_painel);
  l0->addStretch();
  auto *botoes = new QHBoxLayout;
  m_botaoListar = new QPushButton(QStringLiteral("&Lista de Dados (F12)"), p0);
  m_botaoFechar = new QPushButton(QStringLiteral("&Fechar"), p0);
  m_botaoSobre = new QPushButton(QStringLiteral("Sobre ..."), p0);
  m_botaoSobre->setObjectName(QStringLiteral("btAbout"));
  botoes->addWidget(m_botaoSobre);
  botoes->addStretch();
  botoes->addWidget(m_botaoListar);
  botoes->addWidget(m_botaoFechar);
  l0->addLayout(botoes);
  connect(m_botaoListar, &QPushButton::clicked, this, [this] { ExecutaListagem(); });
  connect(m_botaoFechar, &QPushButton::clicked, this, &QWidget::close);
  // The older and the stand-alone viewers keep the button without an action.
  if (m_variante == Variante::Principal)
    connect(m_botaoSobre, &QPushButton::clicked, this, &frm06VerListagem::MostraSobre);
  m_paginas->addWidget(p0);

  // Page 1: the rows.
  auto *p1 = new QWidget;
  auto *l1 = new QVBoxLayout(p1);
  m_tbar = new QToolBar(p1);
  m_tbar->setObjectName(QStringLiteral("TBar"));
  const QList<QPair<QString, QString>> chaves = {
      {QStringLiteral("REFRESCAR"), QStringLiteral("Refrescar")},
      {QStringLiteral("COLUNAS"), QStringLiteral("Colunas")},
      {QStringLiteral("AGRUPAR"), QStringLiteral("Grupos Sim/Não")},
      {QStringLiteral("FILTRAR"), QStringLiteral("Filtrar")},
      {QStringLiteral("PROCURAR"), QStringLiteral("Procurar")},
      {QStringLiteral("ORDENAR"), QStringLiteral("Ordenar")},
      {QStringLiteral("PREVIEW"), QStringLiteral("Pré-Visualizar")},
      {QStringLiteral("IMPRIMIR"), QStringLiteral("Imprimir")},
      {QStringLiteral("COMBO"), QString()},
      {QStringLiteral("LAYOUT"), QStringLiteral("Guardar Vista")},
      {QStringLiteral("MOVETOP"), QStringLiteral("Primeiro")},
      {QStringLiteral("MOVEPREV"), QStringLiteral("Anterior")},
      {QStringLiteral("MOVENEXT"), QStringLiteral("Seguinte")},
      {QStringLiteral("MOVEBOTTOM"), QStringLiteral("Último")},
      {QStringLiteral("ANTERIOR"), QStringLiteral("Volta a ecrã de parâmetros")},
      {QStringLiteral("EXPCSV"), QStringLiteral("Exportar CSV")},
      {QStringLiteral("ABOUT"), QStringLiteral("Informações sobre a Listagem")},
      {QStringLiteral("HELP"), QStringLiteral("Ajuda")},
      {QStringLiteral("SAIR"), QStringLiteral("Sair")},
  };
  for (const auto &[k, t] : chaves) {
    if (semAccoes() && (k == QLatin1String("EXPCSV") || k == QLatin1String("ABOUT")))
      continue;
    if (m_variante == Variante::Inicial && k == QLatin1String("ANTERIOR"))
      continue;
    if (k == QLatin1String("COMBO")) {
      m_vistas = new QComboBox(m_tbar);
      m_vistas->setObjectName(QStringLiteral("cbViews"));
      m_vistas->setMinimumWidth(130);
      m_tbar->addWidget(m_vistas);
      continue;
    }
    QAction *a = m_tbar->addAction(t);
    a->setObjectName(k);
    a->setToolTip(t);
    if (k == QLatin1String("ANTERIOR"))
      a->setVisible(false);
    if (k == QLatin1String("AGRUPAR"))
      a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, k] { ComandoBarra(k); });
  }
  l1->addWidget(m_tbar);
  auto *corpo = new QHBoxLayout;
  m_btbar = new QToolBar(p1);
  m_btbar->setObjectName(QStringLiteral("BTBar"));
  m_btbar->setOrientation(Qt::Vertical);
  m_btbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto item = [this](const QString &k, const QString &t) {
    QAction *a = m_btbar->addAction(t);
    a->setObjectName(k);
    connect(a, &QAction::triggered, this, [this, k] { ComandoLateral(k); });
  };
  if (!semAccoes())
    item(QStringLiteral("DATA"), QStringLiteral("Período Consulta"));
  for (const auto &[k, t] :
       QList<QPair<QString, QString>>{{QStringLiteral("GRUPO"), QStringLiteral("Criar Grupos")},
                                      {QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos")},
                                      {QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos")},
                                      {QStringLiteral("VISUALIZAR"), QStringLiteral("Pré-Visualizar Listagem")},
                                      {QStringLiteral("IMPRIMIR"), QStringLiteral("Imprimir Listagem")}})
    item(k, t);
  // The print item's tooltip is spelled as the users know it.
  accaoLateral(QStringLiteral("IMPRIMIR"))->setToolTip(QStringLiteral("Impirmir Listagem"));
  if (!semAccoes()) {
    QAction *g = m_btbar->addSeparator();
    g->setObjectName(QStringLiteral("ACCOES"));
    item(QStringLiteral("PREVER"), QStringLiteral("Visualizar Documento"));
    item(QStringLiteral("DOCUMENTO"), QStringLiteral("Alterar Dados Documento"));
    item(QStringLiteral("IMPVER"), QStringLiteral("New Button"));
    if (m_variante == Variante::Principal)
      item(QStringLiteral("SITUACAO"), QStringLiteral("Alterar Situacao Documento"));
    item(QStringLiteral("EMAIL"), QStringLiteral("New Button"));
  }
  corpo->addWidget(m_btbar);
  auto *dados = new QVBoxLayout;
  auto *lista = new QLabel(QStringLiteral("LISTA DE DADOS"), p1);
  lista->setObjectName(QStringLiteral("lblTitulo0"));
  dados->addWidget(lista);
  m_grelha = new LayoutGrid(p1);
  m_grelha->setObjectName(QStringLiteral("GridEX1"));
  dados->addWidget(m_grelha, 1);
  corpo->addLayout(dados, 1);
  l1->addLayout(corpo, 1);
  m_paginas->addWidget(p1);
  // The rows read after the first screen stopped before their end: the rows
  // read stay, the reason is told as a query refused at its start is.
  connect(m_grelha, &LayoutGrid::readFailed, this, [this](const QString &erro) {
    DialogService::current().message(
        {QStringLiteral("Comando SQL inválido.\n") + m_query + QStringLiteral("\n\n") + erro,
         m_variante == Variante::Inicial ? windowTitle() : kTitulo, 4, 0, this});
  });
  // The document of the current row, to come back to it after a reload.
  connect(m_grelha, &LayoutGrid::currentRowChanged, this, [this](int r) {
    if (!m_tags.comDocumento || r < 0 || m_voltaDocumento)
      return;
    bool ok = false;
    const QString k = chaveColuna(QStringLiteral("IdDocumento"));
    const int id = k.isEmpty() ? 0 : m_grelha->value(r, k).toInt(&ok);
    if (ok)
      m_idDocumentoActual = id;
  });
  connect(m_vistas, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_vistas->signalsBlocked() && m_vistas->isEnabled() && m_vista && i >= 0) {
      if (m_vista->SetLayout(m_vistas->itemData(i)) && m_vista->Activa())
        InicializaGrelha(true);
    }
  });
  resize(900, 600);
}

void frm06VerListagem::MostraPagina(int pagina) {
  m_paginas->setCurrentIndex(pagina == 1 ? 1 : 0);
  m_pagina = pagina;
}

QAction *frm06VerListagem::accaoLateral(const QString &chave) const {
  return m_btbar->findChild<QAction *>(chave, Qt::FindDirectChildrenOnly);
}

QAction *frm06VerListagem::accaoBarra(const QString &chave) const {
  return m_tbar->findChild<QAction *>(chave, Qt::FindDirectChildrenOnly);
}

QString frm06VerListagem::mensagemPainel() const {
  QLabel *m = m_painel->lblMsg();
  return m->isVisibleTo(m_paginas->widget(0)) ? m->text() : QString();
}

int frm06VerListagem::numeroParametros() const {
  return int(m_painel->filtro().parametros().size());
}

QWidget *frm06VerListagem::controloParametro(int i) const {
  return m_painel->entrada(i + 1);
}

// ------------------------------------------------------------- parameters

bool frm06VerListagem::AplicaParametros(QString &sql, QString &erro) {
  erro = m_painel->valida();
  if (!erro.isEmpty())
    return false;
  const FiltroParametros::Recolha r = m_painel->recolhe();
  sql = r.sql;
  m_ficheiroExportar = m_variante == Variante::Principal ? m_tags.modeloFicheiro : QString();
  for (const ValorFiltro &v : r.valores)
    cls2022ListarFazSQL::InsereValorCmdSQL(m_ficheiroExportar, v.etiqueta, v.valor);
  return true;
}

QString frm06VerListagem::FicheiroExportar() const {
  const QString nome = m_ficheiroExportar.trimmed().isEmpty() ? m_pedido.ficheiro : m_ficheiroExportar;
  return CV2004RotinasBase::LimpaNomeFicheiro(nome);
}

// --------------------------------------------------------------------- run

bool frm06VerListagem::ExecutaListagem() {
  if (!m_valida || !m_botaoListar->isEnabled())
    return false;
  m_botaoListar->setEnabled(false);
  QString sql, erro;
  bool ok = [&] {
    if (m_variante == Variante::Inicial) {
      // Only the line breaks become blanks: the stored query runs as it stands.
      sql = m_comando;
      for (QChar &c : sql)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
          c = QLatin1Char(' ');
      return true;
    }
    if (!AplicaParametros(sql, erro)) {
      mensagem(erro, 2);
      return false;
    }
    return true;
  }();
  // The first run of the road: the command blocks, then the query as it
  // stands. A query the database refuses once the blocks ran is told with
  // the grid, as any later load of it.
  m_textoListagem = sql;
  m_sqlGrelha.clear();
  if (ok && !LeLinhas([](const QString &q) { return q; }, {}, erro) && m_sqlGrelha.isEmpty()) {
    mensagem(erro, 4);
    ok = false;
  }
  m_botaoListar->setEnabled(true);
  if (!ok)
    return false;
  MostraPagina(1);
  QTimer::singleShot(300, this, [this] {
    m_vista = std::make_unique<cls2004ViewGrelha>();
    if (m_variante == Variante::Inicial && m_pedido.numero > 32767)
      DialogService::current().error(
          {QStringLiteral("NUMERO DE LISTAGEM NÃO PODE SER SUPERIOR A 2000"), 0, 0, QString(), this});
    m_vista->setIdForm(formularioVistas());
    m_vista->setUso(1);
    m_vista->setGrelha(m_grelha);
    m_vista->setAdoCn(m_cn.get());
    {
      const QSignalBlocker b(m_vistas);
      m_vista->setCombo(m_vistas);
      m_vista->OpenLayoutForm();
    }
    InicializaGrelha(true);
    m_grelha->setFocus();
  });
  return true;
}

bool frm06VerListagem::LeLinhas(const std::function<QString(const QString &)> &consulta, const QVariantList &valores,
                                QString &erro) {
  const bool inicial = m_variante == Variante::Inicial;
  // A first reading, so that no command block runs before the refusal; the
  // road's guard refuses whatever it misses.
  if (const QString fim = ExecucaoListagem::TerminaTransaccao(m_textoListagem); !fim.isEmpty()) {
    erro = QStringLiteral("%1: %2").arg(m_sql->MeuNome, DbConnection::mensagemRecusa(fim));
    return false;
  }
  const QString cadeia = m_cn ? m_cn->info().toString() : QString();
  // A reading still open ends before the next run starts.
  m_leitura.reset();
  m_temLidas = false;
  QString feita;
  std::unique_ptr<ExecucaoListagem::Leitura> lidas = ExecucaoListagem::EstradaAberta(
      cadeia, m_ctx.tempos, m_sql->MeuNome,
      [&](DbConnection &cn) {
        QString sql = m_textoListagem;
        if (!inicial) {
          m_sql->ProcessarComandos(sql, cn);
          sql = m_sql->RetiraComandosSQL(sql);
        }
        m_sqlGrelha = inicial ? sql.trimmed() : ComandoGrelha::LimpaComandoSQL(sql).trimmed();
        m_alias = ComandoGrelha::ConstroiAlias(m_sqlGrelha, true, !inicial);
        feita = consulta(m_sqlGrelha);
        return feita;
      },
      valores, m_grelha->dataModel()->blockSize(), erro,
      [&](DbConnection &cn) {
        if (!inicial)
          m_sql->LigaBases(m_textoListagem, cn);
      });
  if (!lidas)
    return false;
  m_leitura = std::move(lidas);
  m_consultaLida = feita;
  m_valoresLidos = valores;
  m_temLidas = true;
  return true;
}

void frm06VerListagem::setPeriodo(const QDate &inf, const QDate &sup) {
  m_dataInf = inf;
  m_dataSup = sup;
}

void frm06VerListagem::InicializaGrelha(bool inicial) {
  if (m_sqlGrelha.isEmpty())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The rows the reload moves through are not the user's choice of document.
  const QScopedValueRollback<bool> guarda(m_voltaDocumento, true);
  QString filtro;
  QVariantList valores;
  if (m_vista && m_vista->Activa()) {
    if (!inicial)
      m_vista->setStringLayout(m_grelha->layoutString());
    filtro = m_vista->SQLFiltro().trimmed();
    valores = m_vista->SQLFiltroParametros();
  }
  QString q = ComandoGrelha::JuntaCondicao(m_sqlGrelha, filtro);
  if (m_tags.comPeriodo && !semAccoes() && ehNome(m_tags.colunaData))
    q = ComandoGrelha::JuntaCondicao(
        q, QStringLiteral(" ( %1 >= %2 AND %1 <= %3 ) ")
               .arg(m_tags.colunaData, ComandoGrelha::LiteralData(m_dataInf), ComandoGrelha::LiteralData(m_dataSup)));
  m_query = q;
  QString erro;
  // The rows, read on the listings' road (the run that prepared the query
  // gave them, when it read this query: a reload reads again); the
  // columns: one per field of the result.
  const bool lidas = m_temLidas && m_leitura && q == m_consultaLida && valores == m_valoresLidos;
  m_temLidas = false;
  const bool ok = lidas || LeLinhas([q](const QString &) { return q; }, valores, erro);
  if (ok) {
    const ExecucaoListagem::Linhas &linhas = m_leitura->linhas();
    const QString layout = m_grelha->layoutString();
    QVector<GridColumn> cols;
    m_editavel = false;
    for (int i = 0; i < linhas.colunas.size(); ++i) {
      GridColumn c;
      c.key = c.dataField = c.caption = linhas.colunas.at(i);
      c.sqlSource = ComandoGrelha::ExpressaoAlias(m_alias, c.key);
      const QString pref = c.key.left(7).toUpper();
      const bool edita = !semAccoes();
      if (edita && pref == QLatin1String("EDT_TX_"))
        c.editKind = GridEditKind::TextBox;
      else if (edita && pref == QLatin1String("EDT_CK_"))
        c.editKind = GridEditKind::CheckBox;
      else if (edita && pref == QLatin1String("EDT_DT_")) {
        c.editKind = GridEditKind::TextBox;
        if (m_variante == Variante::Principal)
          c.format = QStringLiteral("yyyy-MM-dd");
      }
      m_editavel = m_editavel || c.editKind != GridEditKind::None;
      // Edited columns keep the engine's text or number: their edits are
      // written back as typed.
      if (c.editKind == GridEditKind::None)
        c.valueType = TipoDosValores(linhas, i);
      else if (const int t = linhas.tipos.value(i).id();
               t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double)
        c.valueType = GridValueType::Number;
      cols << c;
    }
    m_grelha->setColumns(cols);
    auto fonte = std::make_unique<FonteEstrada>(std::move(m_leitura));
    if (m_editavel)
      m_grelha->dataModel()->setSource(std::make_unique<FonteEditavel>(std::move(fonte), this));
    else
      m_grelha->dataModel()->setSource(std::move(fonte));
    if (ok) {
      if (m_vista && m_vista->Activa()) {
        if (!inicial)
          m_vista->setStringLayout(layout);
        m_vista->ConfiguraGrelha();
      } else {
        m_grelha->printSettings().header3 = m_prop.Referente();
        m_grelha->printSettings().header1 = QStringLiteral("\n") + m_prop.Titulo();
        m_grelha->setFrozenColumns(2);
        // Each column as wide as its caption and the first rows need.
        const QFontMetrics fc(m_grelha->headerFont()), fl(m_grelha->rowFont());
        const int amostra = qMin(m_grelha->rowCount(), 50);
        for (int i = 0; i < m_grelha->columnCount(); ++i) {
          const GridColumn c = m_grelha->column(i);
          int px = fc.horizontalAdvance(c.caption) + 24;
          for (int r = 0; r < amostra; ++r)
            px = qMax(px, fl.horizontalAdvance(m_grelha->text(r, c.key)) + 24);
          m_grelha->setColumnWidth(c.key, qMax(c.width, px * 15));
        }
        if (m_vista)
          m_vista->setStringLayout(m_grelha->layoutString());
      }
      if (!semAccoes())
        for (const QString &c : m_tags.colunasOcultas)
          if (!chaveColuna(c).isEmpty()) {
            GridColumn g = m_grelha->column(chaveColuna(c));
            g.caption.clear();
            g.visible = false;
            g.width = 0;
            m_grelha->setColumn(g);
          }
      m_grelha->moveFirst();
      // Back on the document that was current, once the rows show.
      if (m_tags.comDocumento && m_variante == Variante::Principal)
        QTimer::singleShot(50, this, [this] {
          const QString k = chaveColuna(QStringLiteral("IdDocumento"));
          if (k.isEmpty())
            return;
          const QScopedValueRollback<bool> guarda(m_voltaDocumento, true);
          m_grelha->moveFirst();
          const int r = m_grelha->findRow(k, [this](const QVariant &v) {
            bool ok = false;
            return v.toInt(&ok) == m_idDocumentoActual && ok;
          });
          if (r >= 0)
            m_grelha->setCurrentRow(r);
        });
    }
  }
  QApplication::restoreOverrideCursor();
  if (!ok)
    DialogService::current().message({QStringLiteral("Comando SQL inválido.\n") + q + QStringLiteral("\n\n") + erro,
                                      m_variante == Variante::Inicial ? windowTitle() : kTitulo, 4, 0, this});
}

QString frm06VerListagem::chaveColuna(const QString &nome) const {
  for (int i = 0; i < m_grelha->columnCount(); ++i)
    if (m_grelha->column(i).key.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
      return m_grelha->column(i).key;
  return QString();
}

QString frm06VerListagem::ValorColuna(const QString &nome) const {
  const int r = m_grelha->currentRow();
  const QString k = chaveColuna(nome);
  if (r < 0 || k.isEmpty())
    return QString();
  const QVariant v = m_grelha->value(r, k);
  return v.isNull() ? QString() : v.toString();
}

// ------------------------------------------------------------------- edits

bool frm06VerListagem::GravaCelula(int linhaDados, const QString &campo, QVariant &valor, QString &erro) {
  QVariant &v = valor;
  if (campo.left(7).compare(QLatin1String("EDT_DT_"), Qt::CaseInsensitive) == 0) {
    const QString t = valor.toString().trimmed();
    if (t.isEmpty()) {
      v = QVariant();
    } else {
      const QDate d = ComandoGrelha::DataEstrita(t);
      if (!d.isValid()) {
        erro = QStringLiteral("A data %1 não é válida.").arg(t);
        return false;
      }
      v = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
  } else if (campo.left(7).compare(QLatin1String("EDT_CK_"), Qt::CaseInsensitive) == 0) {
    v = valor.toInt() != 0 ? 1 : 0;
  }
  // The listing's rows are all read first: on SQLite the road's reading
  // would keep this write from being committed.
  m_grelha->fetchAll();
  const QString tabela = ComandoGrelha::TabelaBase(m_sqlGrelha);
  if (tabela.isEmpty() || !m_cn->tableExists(tabela)) {
    erro = QStringLiteral("A coluna %1 não pode ser alterada: a listagem não lê uma tabela.").arg(campo);
    return false;
  }
  const QStringList colunasTabela = m_cn->columns(tabela);
  const auto daTabela = [&](const QString &nome) {
    for (const QString &c : colunasTabela)
      if (c.compare(nome, Qt::CaseInsensitive) == 0)
        return c;
    return QString();
  };
  // The table's column the field shows: its alias's plain column, or itself.
  const auto colunaDe = [&](const QString &f) {
    QString e = ComandoGrelha::ExpressaoAlias(m_alias, f);
    if (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')')))
      e = e.mid(1, e.size() - 2).trimmed();
    if (const qsizetype p = e.lastIndexOf(QLatin1Char('.')); p >= 0)
      e = e.mid(p + 1);
    return daTabela(ehNome(e) ? e : f);
  };
  const QString coluna = colunaDe(campo);
  if (coluna.isEmpty()) {
    erro = QStringLiteral("A coluna %1 não é uma coluna da tabela %2.").arg(campo, tabela);
    return false;
  }
  // The table's key, which the listing must show.
  QStringList chave;
  if (m_cn->dialect().isPostgres()) {
    QSqlQuery q;
    if (m_cn->query(q,
                    QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                   "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(?) AND i.indisprimary"),
                    {tabela.toLower()}))
      while (q.next())
        chave << daTabela(q.value(0).toString());
  } else {
    QSqlQuery q;
    if (m_cn->query(q, QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {tabela}))
      while (q.next())
        chave << daTabela(q.value(0).toString());
  }
  const QStringList campos = m_grelha->dataModel()->source()->fieldNames();
  QStringList condicoes;
  QVariantList valores{v};
  for (const QString &k : chave) {
    int f = -1;
    for (int i = 0; i < campos.size() && f < 0; ++i)
      if (colunaDe(campos.at(i)).compare(k, Qt::CaseInsensitive) == 0)
        f = i;
    if (k.isEmpty() || f < 0) {
      erro = QStringLiteral("A coluna %1 não pode ser alterada: a listagem não mostra a chave da tabela %2.")
                 .arg(campo, tabela);
      return false;
    }
    condicoes << k + QStringLiteral(" = ?");
    valores << m_grelha->dataModel()->source()->value(linhaDados, f);
  }
  if (condicoes.isEmpty()) {
    erro = QStringLiteral("A coluna %1 não pode ser alterada: a tabela %2 não tem chave.").arg(campo, tabela);
    return false;
  }
  if (!m_cn->begin()) {
    erro = m_cn->lastError();
    return false;
  }
  QSqlQuery q;
  const bool ok =
      m_cn->query(q, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(tabela, coluna, condicoes.join(" AND ")),
                  valores) &&
      q.numRowsAffected() == 1;
  if (!ok) {
    erro = q.numRowsAffected() == 0 ? QStringLiteral("O registo já não existe na tabela %1.").arg(tabela)
                                    : m_cn->lastError();
    m_cn->rollback();
    return false;
  }
  return m_cn->commit() || (erro = m_cn->lastError(), false);
}

bool frm06VerListagem::RegrasAposCelula(int linhaDados) {
  if (!m_regras || !m_regras->Activa())
    return true;
  m_grelha->fetchAll(); // the road's reading ends before the rules write
  GridRowSource *fonte = m_grelha->dataModel()->source();
  const QStringList campos = fonte->fieldNames();
  const auto valor = [&](const QString &nome) {
    for (int i = 0; i < campos.size(); ++i)
      if (campos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
        return fonte->value(linhaDados, i);
    return QVariant();
  };
  const qint64 id = valor(m_tags.campoIdRegra).toLongLong();
  const QString codigo = valor(m_tags.campoCodRegra).toString().trimmed();
  const QString titulo = QStringLiteral("Execução de Regras");
  if (!m_cn->begin()) {
    mensagem(m_cn->lastError(), 4, QStringLiteral("ACTUALIZAÇÃO DE REGISTO"));
    return false;
  }
  const RegrasCelula::Resposta r = m_regras->Valida(id, codigo, m_ctx.utilizador);
  if (!r.aceite && r.erro) {
    m_cn->rollback();
    mensagem(r.mensagem, 4, titulo);
    return false;
  }
  if (!m_cn->commit()) {
    const QString erro = m_cn->lastError();
    m_cn->rollback();
    mensagem(erro, 4, QStringLiteral("ACTUALIZAÇÃO DE REGISTO"));
    return false;
  }
  if (!r.aceite)
    for (const auto &m : r.mensagens)
      mensagem(m.first, 1, m.second);
  // What the rules wrote shows: the rows read again, the grid back on the row.
  const int actual = m_grelha->currentRow();
  InicializaGrelha(false);
  if (actual >= 0 && actual < m_grelha->rowCount())
    m_grelha->setCurrentRow(actual);
  return r.aceite;
}

// --------------------------------------------------------------- commands

void frm06VerListagem::MostraSobre() {
  frm2004ListaSobre::Mostra(m_prop, &m_definicao, m_num->text(), m_ver->text(), m_data->text(), window());
}

void frm06VerListagem::ComandoBarra(const QString &k) {
  if (k == QLatin1String("ABOUT") && !semAccoes())
    MostraSobre();
  else if (k == QLatin1String("MOVETOP"))
    m_grelha->moveFirst();
  else if (k == QLatin1String("MOVEPREV"))
    m_grelha->movePrevious();
  else if (k == QLatin1String("MOVENEXT"))
    m_grelha->moveNext();
  else if (k == QLatin1String("MOVEBOTTOM"))
    m_grelha->moveLast();
  else if (k == QLatin1String("REFRESCAR"))
    InicializaGrelha(false);
  else if (k == QLatin1String("AGRUPAR")) {
    m_grelha->setGroupByBoxVisible(!m_grelha->groupByBoxVisible());
    accaoBarra(k)->setChecked(m_grelha->groupByBoxVisible());
  } else if (k == QLatin1String("ORDENAR"))
    FerramentasRegisto::ordenar(*m_grelha, this);
  else if (k == QLatin1String("COLUNAS"))
    m_tags.sqlOculto ? FerramentasRegisto::colunasSemSql(*m_grelha, this)
                     : FerramentasRegisto::colunas(*m_grelha, this);
  else if (k == QLatin1String("PROCURAR"))
    FerramentasRegisto::procurar(*m_grelha, this);
  else if (k == QLatin1String("FILTRAR")) {
    if (FerramentasRegisto::filtrar(*m_grelha, this)) {
      if (m_vista)
        m_vista->setStringLayout(m_grelha->layoutString());
      InicializaGrelha(false);
    }
  } else if (k == QLatin1String("LAYOUT")) {
    // The early viewer keeps views only under the numbers above 30000.
    if (m_variante != Variante::Inicial || formularioVistas() > 30000) {
      // The rows are all read first: on SQLite the road's reading would keep
      // a saved view from being committed.
      m_grelha->fetchAll();
      FerramentasRegisto::vistas(*m_grelha, formularioVistas(), *m_vistas, *m_cn, this);
    }
  } else if (k == QLatin1String("PREVIEW"))
    ComandoLateral(QStringLiteral("VISUALIZAR"));
  else if (k == QLatin1String("IMPRIMIR"))
    ComandoLateral(QStringLiteral("IMPRIMIR"));
  else if (k == QLatin1String("SAIR"))
    close();
  else if (k == QLatin1String("ANTERIOR") && m_temPaginaParametros)
    MostraPagina(0);
  else if (k == QLatin1String("EXPCSV") && !semAccoes())
    AbreExportCSV();
}

void frm06VerListagem::ComandoLateral(const QString &k) {
  if (k == QLatin1String("GRUPO")) {
    if (FerramentasRegisto::agrupar(*m_grelha, this))
      m_grelha->groups().isEmpty() ? m_grelha->expandAll() : m_grelha->collapseAll();
  } else if (k == QLatin1String("ABRIR"))
    m_grelha->expandAll();
  else if (k == QLatin1String("FECHAR"))
    m_grelha->collapseAll();
  else if (k == QLatin1String("VISUALIZAR")) {
    m_grelha->fetchAll(); // every row of the listing, not those read so far
    ImpressaoGrelha::PreVisualizaLinhas(*m_grelha, this);
  } else if (k == QLatin1String("IMPRIMIR")) {
    m_grelha->fetchAll();
    QString erro;
    if (!ImpressaoGrelha::ImprimeLinhasSemDialogo(*m_grelha, &erro) && !erro.isEmpty())
      mensagem(erro, 4);
  } else if (semAccoes())
    return;
  else if (k == QLatin1String("DATA") && m_tags.comPeriodo)
    MudaDatas();
  else if (k == QLatin1String("IMPVER") && m_tags.comVer)
    VerListagemLinha();
  else if (k == QLatin1String("EMAIL") && m_tags.comEmail)
    EnviaEmailLinhas();
}

void frm06VerListagem::MudaDatas() {
  frm07MudaData d(*Sessao::atual().relogio, this);
  d.DataInferior = m_dataInf;
  d.DataSuperior = m_dataSup;
  d.exec();
  if (!d.ok)
    return;
  setPeriodo(d.DataInferior, d.DataSuperior);
  InicializaGrelha(false);
}

ContextoListagem frm06VerListagem::contextoEntrada() const {
  ContextoListagem ctx;
  ctx.utilizador = m_ctx.utilizador;
  ctx.ligacaoAno = m_cn->info().toString();
  ctx.tempos = m_ctx.tempos;
  return ctx;
}

void frm06VerListagem::VerListagemLinha() {
  Cls2004ListaParSql par;
  for (int i = 0; i < m_tags.camposVer.size(); ++i)
    par.InserirParametro(i + 1, ValorColuna(m_tags.camposVer.at(i)));
  cls2023ListaVer entrada(contextoEntrada());
  Cls2004ListaParSql *p = &par;
  // Through the one entry, with its check of the user's right to the listing.
  if (!entrada.MostrarListagem(this, m_tags.numListagemVer, p, false, m_cn.get()))
    mensagem(QStringLiteral("Importar/Configurar as Listagem Nº") + QString::number(m_tags.numListagemVer));
}

void frm06VerListagem::EnviaEmailLinhas() {
  EnvioListagensEmail::Definicao d;
  d.NumListagem = m_tags.numListagemEnvio;
  d.TituloEnvio = m_tags.tituloEnvio;
  d.AssuntoEnvio = m_tags.assuntoEnvio;
  d.MsgEnvio = m_tags.msgEnvio;
  d.FileEnvio = m_tags.fileEnvio.isEmpty() ? QStringLiteral("Documento") : m_tags.fileEnvio;
  if (d.FileEnvio.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    d.FileEnvio.chop(4);
  d.FieldFileEnvio = chaveColuna(m_tags.fieldFileEnvio);
  d.FieldSelected = chaveColuna(m_tags.fieldSelected);
  d.TipoEnvio = m_tags.tipoEnvio;
  for (const QString &c : m_tags.camposEnvio)
    d.Campos << chaveColuna(c);
  // Every row of the grid, each by its columns' keys.
  m_grelha->fetchAll();
  QList<EnvioListagensEmail::Linha> dados;
  for (int r = 0; r < m_grelha->rowCount(); ++r) {
    EnvioListagensEmail::Linha l;
    for (const GridColumn &c : m_grelha->columns())
      l.valores << qMakePair(c.key, m_grelha->value(r, c.key));
    dados << l;
  }
  const int numero = d.NumListagem;
  // The older viewer's window sends a row whose file is missing (the sender
  // then refuses it by name); the viewer's own stops the run there.
  const bool antiga = m_variante == Variante::Antiga;
  const EnvioListagensEmail::Produtor produtor = [this, numero, antiga](const QStringList &par, const QString &pdf,
                                                                        QString &erro) {
    Cls2004ListaParSql parametros;
    for (int i = 0; i < par.size(); ++i)
      parametros.InserirParametro(i + 1, par.at(i));
    cls2023ListaVer entrada(contextoEntrada());
    Cls2004ListaParSql *p = &parametros;
    if (entrada.MostrarListagem(this, numero, p, false, m_cn.get(), false, QString(), QString(), false, false, true,
                                pdf) &&
        (antiga || QFileInfo::exists(pdf)))
      return true;
    erro = entrada.MsgErro().isEmpty() ? QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero)
                                       : entrada.MsgErro();
    return false;
  };
  std::unique_ptr<frm99EnviaEmail> janela =
      antiga ? std::make_unique<frmEnviaEmail>(d, dados, qMax(0, m_grelha->currentRow()), produtor, m_cn.get(), this)
             : std::make_unique<frm99EnviaEmail>(d, dados, qMax(0, m_grelha->currentRow()), produtor, m_cn.get(), this);
  frm99EnviaEmail &w = *janela;
  w.exec();
  // The grid stays on the row the window's last move left it.
  if (w.LinhaActual() < m_grelha->rowCount())
    m_grelha->setCurrentRow(w.LinhaActual());
}

void frm06VerListagem::AbreExportCSV() {
  frmExportCSV w(this);
  w.GridDados = m_grelha;
  w.NomeFicheiro = m_variante == Variante::Principal ? FicheiroExportar() : QString();
  w.Prepara();
  w.exec();
}

// --------------------------------------------------------------- keys

int frm06VerListagem::formularioVistas() const {
  // The early viewer's form numbers are 16-bit: a larger one falls back to 30000.
  if (m_variante == Variante::Inicial && m_pedido.numero > 32767)
    return 30000;
  return m_pedido.numero;
}

void frm06VerListagem::keyPressEvent(QKeyEvent *e) {
  if (m_variante == Variante::Inicial) {
    // Escape closes it; no other key of the window.
    if (e->key() == Qt::Key_Escape)
      close();
    else
      QWidget::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
  case Qt::Key_Escape:
    if (m_variante != Variante::Principal)
      close();
    return;
  case Qt::Key_F12:
    if (m_pagina == 0)
      ExecutaListagem();
    else if (m_pagina == 1 && m_temPaginaParametros)
      MostraPagina(0);
    return;
  case Qt::Key_F5:
    InicializaGrelha(false);
    return;
  default:
    QWidget::keyPressEvent(e);
  }
}

void frm06VerListagem::closeEvent(QCloseEvent *e) {
  QWidget::closeEvent(e);
}
