#include "frmExportRecibos.h"

#include "ConversorSEPA.h"
#include "FicheiroPS2.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/ImpressaoGrelha.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/ClsAppContexto.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/RegistoJanelas.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

namespace TB = TransferenciasBancarias;

const QString kTitulo = QStringLiteral("Transferências Bancárias");
const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString kNovaTitulo = QStringLiteral("DEFINIÇÃO DE UMA NOVA TRANSFERENCIA BANCÁRIA");
const QString kInfoTitulo = QStringLiteral("INFORMAÇÃO SOBRE TRANSFERENCIA BANCÁRIA");

struct Coluna {
  const char *chave, *legenda, *descricao, *vazio;
  bool mostrada;
  bool dinheiro = false;
};

// The faces' columns, in their order.
const Coluna kTransferencias[] = {
    {"NumExport", "NºTransf.", "Numero de Interna da Transferência", "", true},
    {"PeriodoExport", "Mês", "Período dos Recibos", "(#N/A#)", true},
    {"CodConta", "Conta", "Conta de Transferência", "(#N/A#)", true},
    {"DescConta", "Designação da Conta", "Designação da Conta de Transferência", "(#N/A#)", false},
    {"DescExport", "Cod.Trf.", "Código Interno da Transferência", "", true},
    {"NIBExport", "NIB", "NIB da Conta de Transferência", "(#s/NIB#)", true},
    {"DataExport", "Dt.Transf.", "Data da Transferência", "(#s/Data#)", true},
    {"DataIniExport", "Dt.Inicio", "Data Inicial de Recibos", "(#s/Data#)", false},
    {"DataFimExport", "Dt.Final", "Data Final de Recibos", "(#s/Data#)", false},
    {"TpFileExport", "Tipo Ficheiro", "Tipo Ficheiro para a Tranferência", "N/ Definido", false},
    {"FileExport", "Ficheiro", "Nome do Ficheiro da Transferência", "(#s/File#)", true},
    {"FuncExport", "NºTransf.", "Número Total de Transferências", "(#N/D#)", true},
    {"TotalExport", "Total Transf.", "Valor Total da Transferência", "(#N/D#)", true, true},
    {"InfFuncExport", "Do Func.", "Do Nºde Funcionário ...", "(#s/Num#)", false},
    {"SupFuncExport", "Ao Func.", "...Ao Nºde Funcionário ...", "(#s/Num#)", false},
    {"InfRecExport", "Do Recibo Nº", "Do Recibo Nº ...", "(#s/Num#)", false},
    {"SupRecExport", "ao Recibo Nº.", "...Ao Recibo Nº...", "(#s/Num#)", false},
    {"ContaExport", "", "", "", false},
    {"CRefExport", "Pagamento", "Tipo de Pagamento", "N/D", false},
};
const Coluna kRecibos[] = {
    {"NumRecibo", "NºRecibo", "Nº do Recibo ", "(#N/A#)", true},
    {"Registo", "Emissão", "Data de Emissão do Recibo", "(#s/Data#)", true},
    {"NomePessoa", "Nome", "Nome do Funcionário", "", true},
    {"CodBanco", "Banco", "Código do Banco", "(#N/A#)", true},
    {"NIBConta", "NIB", "NIB da Conta do Funcionário", "(#s/NIB#)", true},
    {"DescBanco", "Nome do Banco", "Nome do Banco do Funcionário", "(#N/A#)", false},
    {"TotalReceber", "Valor a Receber", "Valor a Transferir", "(#s/valor#)", true, true},
    {"TAbonos", "Abonos", "Total de Abonos", "(#s/valor#)", false, true},
    {"TDescontos", "Descontos", "Total de Descontos Oficiais", "(#s/valor#)", false, true},
    {"TotalNaoOficial", "Outros Descontos", "Total de Descontos Não Oficiais", "(#s/valor#)", false, true},
    {"IdPessoa", "", "", "", false},
};
const Coluna kLinhas[] = {
    {"NumExport", "Número Interno", "Número Interno de Identificação da Transferência", "", false},
    {"NIBExport", "NIB", "NIB da Conta do Funcionário", "", false},
    {"NomePessoa", "Nome", "Nome do Funcionário", "(#s/Nome#)", true},
    {"ValorExport", "Valor", "Valor a Transferir", "(#s/valor#)", true, true},
    {"NumRecibo", "NºRecibo", "Número do Recibo Suporte", "(#s/Recibo#)", true},
    {"IdPessoa", "", "", "", false},
    {"IBANExport", "IBAN", "IBAN da Conta do Funcionário", "", true},
    {"SwiftExport", "SWIFT", "Código SWIFT do Banco da Conta do Funcionário", "", true},
    {"TemIBANExport", "C/IBAN", "IBAN exportado no momento da transferência", "(#N/D#)", false},
};

template <size_t N> QVector<GridColumn> colunas(const Coluna (&c)[N]) {
  QVector<GridColumn> v;
  for (const Coluna &x : c) {
    GridColumn g;
    g.key = g.dataField = QString::fromLatin1(x.chave);
    g.caption = QString::fromUtf8(x.legenda);
    g.description = QString::fromUtf8(x.descricao);
    g.noValueText = QString::fromUtf8(x.vazio);
    g.visible = x.mostrada;
    if (!*x.legenda)
      g.width = 0;
    if (x.dinheiro) {
      g.valueType = GridValueType::Money;
      // Zero and negative amounts show blank.
      g.format = QStringLiteral("#,##0.00; ; ");
      g.textAlignment = g.headerAlignment = GridAlignment::Right;
    }
    v << g;
  }
  return v;
}

template <size_t N> QStringList chaves(const Coluna (&c)[N]) {
  QStringList l;
  for (const Coluna &x : c)
    l << QString::fromLatin1(x.chave);
  return l;
}

GridValueList lista(const QStringList &textos) {
  GridValueList l;
  for (int i = 0; i < textos.size(); ++i)
    l.add(i, textos.at(i));
  return l;
}

QDate dataDeTexto(const QString &t, const QDate &hoje) {
  QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  if (!d.isValid())
    d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
  return d.isValid() ? d : hoje;
}

} // namespace

frmExportRecibos::frmExportRecibos(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(800, 520);
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  auto accao = [&](const char *chave, const char *dica, auto f) {
    QAction *a = barra->addAction(QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(QString::fromUtf8(dica));
    connect(a, &QAction::triggered, this, f);
  };
  accao("REFRESCAR", "Refrescar", [this] { InicializaGrelha(); });
  accao("MOVETOP", "Primeiro", [this] { m_grelha[m_face]->moveFirst(); });
  accao("MOVEPREV", "Anterior", [this] { m_grelha[m_face]->movePrevious(); });
  accao("MOVENEXT", "Seguinte", [this] { m_grelha[m_face]->moveNext(); });
  accao("MOVEBOTTOM", "Último", [this] { m_grelha[m_face]->moveLast(); });
  accao("PREVIEW", "Pré-Visualizar", [this] { ImprimeGrelha(false); });
  accao("IMPRIMIR", "Imprimir", [this] { ImprimeGrelha(true); });
  accao("SAIR", "Sair", [this] { close(); });
  raiz->addWidget(barra);

  auto *corpo = new QHBoxLayout;
  raiz->addLayout(corpo, 1);

  // The button bar: one group per face, and the grid's group.
  auto *botoes = new QVBoxLayout;
  auto item = [&](const char *chave, const char *texto, auto f) {
    auto *b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(chave));
    connect(b, &QPushButton::clicked, this, f);
    botoes->addWidget(b);
  };
  item("FILTRO", "Parâmetros", [this] { MudaFace(0); });
  item("LISTAGEM", "Listagem de Transferências Efectuadas", [this] { ExecutaListagem(0); });
  item("CARTA2", "Carta de Transferência", [this] { ExecutaListagem(1); });
  item("RECIBO2", "Listagem de Conferência de Recibos", [this] { ExecutaListagem(2); });
  item("DOCUMENTOS", "Recibos", [this] { MudaFace(1); });
  item("RECIBO", "Listagem de Conferência de Recibos", [this] { ExecutaListagem(2); });
  item("MOVIMENTOS", "Transferidos", [this] { MudaFace(2); });
  item("EXPORTAR", "Criar Ficheiro de Transferência", [this] { CriaFicheiroTransferencia(); });
  item("CARTA", "Carta de Transferência", [this] { ExecutaListagem(1); });
  item("SEPA", "Criar Transferência SEPA", [this] { ExportaSEPA(); });
  item("LISTA", "Grelha", [] {});
  item("ABRIR", "Abrir Grupos", [this] { m_grelha[m_face]->expandAll(); });
  item("FECHAR", "Fechar Grupos", [this] { m_grelha[m_face]->collapseAll(); });
  botoes->addStretch();
  corpo->addLayout(botoes);

  m_faces = new QStackedWidget(this);
  m_faces->setObjectName(QStringLiteral("Faces"));
  corpo->addWidget(m_faces, 1);
  const QVector<GridColumn> defs[3] = {colunas(kTransferencias), colunas(kRecibos), colunas(kLinhas)};
  for (int f = 0; f < 3; ++f) {
    auto *pagina = new QWidget(m_faces);
    pagina->setObjectName(QStringLiteral("Frame_%1").arg(f));
    auto *pl = new QVBoxLayout(pagina);
    m_titulo[f] = new QLabel(kTitulo, pagina);
    m_titulo[f]->setObjectName(QStringLiteral("lblFace_%1").arg(f));
    pl->addWidget(m_titulo[f]);
    if (f == 0) {
      // The transfer panel.
      frDados = new QWidget(pagina);
      frDados->setObjectName(QStringLiteral("frDados"));
      auto *g = new QGridLayout(frDados);
      lblTitulo = new QLabel(QStringLiteral("DADOS DA TRANSFERÊNCIA BANCÁRIA"), pagina);
      lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
      imgEstado = new QLabel(QStringLiteral("●"), pagina);
      imgEstado->setObjectName(QStringLiteral("imgEstado"));
      auto *cab = new QHBoxLayout;
      cab->addWidget(lblTitulo);
      cab->addWidget(imgEstado);
      cab->addStretch();
      pl->addLayout(cab);
      auto rotulo = [&](const QString &t, int l, int c) { g->addWidget(new QLabel(t, frDados), l, c); };
      for (int i = 0; i < 2; ++i) {
        EcrCombo[i] = new QComboBox(frDados);
        EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
        EcrCombo[i]->setMinimumWidth(200);
      }
      rotulo(QStringLiteral("Período "), 0, 0);
      g->addWidget(EcrCombo[0], 0, 1);
      rotulo(QStringLiteral(" Conta Origem"), 0, 2);
      g->addWidget(EcrCombo[1], 0, 3);
      ListFile = new QComboBox(frDados);
      ListFile->setObjectName(QStringLiteral("ListFile"));
      ListPag = new QComboBox(frDados);
      ListPag->setObjectName(QStringLiteral("ListPag"));
      rotulo(QStringLiteral(" Ficheiro"), 1, 0);
      g->addWidget(ListFile, 1, 1);
      rotulo(QStringLiteral(" Pagamento"), 1, 2);
      g->addWidget(ListPag, 1, 3);
      txtCod = new QLineEdit(QStringLiteral("08"), frDados);
      txtCod->setObjectName(QStringLiteral("txtCod"));
      txtData = new QDateEdit(frDados);
      txtData->setObjectName(QStringLiteral("txtData"));
      rotulo(QStringLiteral(" Código"), 2, 0);
      g->addWidget(txtCod, 2, 1);
      rotulo(QStringLiteral(" Data "), 2, 2);
      g->addWidget(txtData, 2, 3);
      auto *linhaLimites = new QHBoxLayout;
      linhaLimites->addWidget(new QLabel(QStringLiteral("Data dos Recibos"), frDados));
      for (int i = 0; i < 2; ++i) {
        txtDataRec[i] = new QDateEdit(frDados);
        txtDataRec[i]->setObjectName(QStringLiteral("txtDataRec_%1").arg(i));
        linhaLimites->addWidget(new QLabel(i ? QStringLiteral("até ") : QStringLiteral("De :"), frDados));
        linhaLimites->addWidget(txtDataRec[i]);
      }
      g->addLayout(linhaLimites, 3, 0, 1, 4);
      auto *linhaNumeros = new QHBoxLayout;
      for (int k = 0; k < 2; ++k) {
        linhaNumeros->addWidget(
            new QLabel(k ? QStringLiteral("Nº de Recibos") : QStringLiteral("Funcionário "), frDados));
        for (int i = 0; i < 2; ++i) {
          QLineEdit *&e = k ? txtRec[i] : txtFunc[i];
          e = new QLineEdit(frDados);
          e->setObjectName(
              QStringLiteral("%1_%2").arg(k ? QStringLiteral("txtRec") : QStringLiteral("txtFunc")).arg(i));
          linhaNumeros->addWidget(new QLabel(i ? QStringLiteral(" a") : QStringLiteral(" De "), frDados));
          linhaNumeros->addWidget(e);
        }
      }
      g->addLayout(linhaNumeros, 4, 0, 1, 4);
      pl->addWidget(frDados);
      auto *bl = new QHBoxLayout;
      auto botao = [&](QPushButton *&b, const char *nome, const char *texto, void (frmExportRecibos::*f)()) {
        b = new QPushButton(QString::fromUtf8(texto), pagina);
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, f);
        bl->addWidget(b);
      };
      botao(cmdNova, "cmdNova", "&Nova", &frmExportRecibos::NovaTransferencia);
      botao(cmdExecutar, "cmdExecutar", "&Executar", &frmExportRecibos::RegistaTransferencia);
      botao(cmdAnular, "cmdAnular", "&Anular", &frmExportRecibos::AnulaTransferencia);
      cmdSimular = new QPushButton(QStringLiteral("&Simular"), pagina);
      cmdSimular->setObjectName(QStringLiteral("cmdSimular"));
      connect(cmdSimular, &QPushButton::clicked, this, [this] { MudaFace(1); });
      bl->addWidget(cmdSimular);
      cmdFechar = new QPushButton(QStringLiteral("&Fechar"), pagina);
      cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
      connect(cmdFechar, &QPushButton::clicked, this, &QWidget::close);
      bl->addWidget(cmdFechar);
      Progresso = new QProgressBar(pagina);
      Progresso->setObjectName(QStringLiteral("Progresso"));
      Progresso->setVisible(false);
      bl->addWidget(Progresso, 1);
      pl->addLayout(bl);
    }
    m_grelha[f] = new LayoutGrid(pagina);
    m_grelha[f]->setObjectName(QStringLiteral("Grid_%1").arg(f));
    m_grelha[f]->setColumns(defs[f]);
    m_grelha[f]->setIdleFetch(false);
    m_grelha[f]->setGroupByBoxVisible(false);
    pl->addWidget(m_grelha[f], 1);
    m_faces->addWidget(pagina);
  }
  m_grelha[0]->setColumnValueList(QStringLiteral("TpFileExport"), lista(TB::TiposFicheiro()));
  m_grelha[0]->setColumnValueList(QStringLiteral("CRefExport"), lista(TB::TiposPagamento()));
  m_grelha[1]->setUnbound(chaves(kRecibos));
  connect(m_grelha[0], &LayoutGrid::currentRowChanged, this, [this] { MostraTransferencia(); });
  connect(EcrCombo[0], &QComboBox::currentIndexChanged, this, [this] { DatasPeriodo(); });
  connect(EcrCombo[0], &QComboBox::activated, this, [this] { DatasPeriodo(); });
  EcrCombo[0]->installEventFilter(this);
  connect(EcrCombo[1], &QComboBox::currentIndexChanged, this, [this] { AplicaDadosConta(); });

  LimpaDados();
  InicializaGrelha();
  if (numeroDaLinha(0) > 0)
    MostraTransferencia();
}

frmExportRecibos::~frmExportRecibos() = default;

void frmExportRecibos::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmExportRecibos(pai); });
}

void frmExportRecibos::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, kTitulo, tipo, 0, this);
}

DbConnection *frmExportRecibos::ligacao() {
  if (AdoCn)
    return AdoCn;
  if (!m_cn) {
    QString erro;
    m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
    if (!m_cn)
      CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
  }
  return m_cn.get();
}

TB::Contexto frmExportRecibos::contexto() {
  TB::Contexto c;
  c.cn = ligacao();
  c.utilizador = RegistoJanelas::factos();
  c.codUtilizador = cls2004UserGab::atual().Codigo();
  if (c.codUtilizador.isEmpty())
    c.codUtilizador = Sessao::atual().CodUtilizador;
  c.hoje = Sessao::atual().relogio->hoje();
  return c;
}

void frmExportRecibos::carregaEscolhas() {
  DbConnection *cn = ligacao();
  for (QComboBox *c : EcrCombo) {
    const QSignalBlocker b(c);
    c->clear();
  }
  if (!cn)
    return;
  const QSignalBlocker b0(EcrCombo[0]), b1(EcrCombo[1]);
  QSqlQuery q;
  if (cn->query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo FROM Periodo "
                                  "ORDER BY NumPeriodo")))
    while (q.next()) {
      EcrCombo[0]->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                           q.value(0).toInt());
      EcrCombo[0]->setItemData(EcrCombo[0]->count() - 1, QStringList{q.value(2).toString(), q.value(3).toString()},
                               Qt::UserRole + 1);
    }
  if (cn->query(q, QStringLiteral("SELECT IdConta, CodConta, DescConta, NIBConta, CodMovConta, TpFileConta FROM Conta "
                                  "ORDER BY CodConta")))
    while (q.next()) {
      EcrCombo[1]->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
      EcrCombo[1]->setItemData(EcrCombo[1]->count() - 1,
                               QStringList{q.value(3).toString(), q.value(4).toString(), q.value(5).toString()},
                               Qt::UserRole + 1);
    }
  EcrCombo[0]->setCurrentIndex(-1);
  EcrCombo[1]->setCurrentIndex(-1);
}

void frmExportRecibos::bloqueia(bool fechado) {
  frDados->setEnabled(!fechado);
}

void frmExportRecibos::LimpaDados() {
  cmdAnular->setEnabled(false);
  cmdExecutar->setEnabled(false);
  cmdSimular->setEnabled(false);
  cmdNova->setEnabled(true);
  bloqueia(true);
  ListPag->clear();
  ListPag->addItems(TB::TiposPagamento());
  ListFile->clear();
  ListFile->addItems(TB::TiposFicheiro());
  carregaEscolhas();
  const QDate dia = Sessao::atual().DataTrabalho;
  EcrCombo[0]->setCurrentIndex(EcrCombo[0]->findData(dia.month()));
  txtRec[0]->setText(QStringLiteral("0"));
  txtRec[1]->setText(QStringLiteral("999999"));
  txtFunc[0]->clear();
  txtFunc[1]->setText(QStringLiteral("zzzzzzzzzz"));
  txtData->setDate(dia);
  txtDataRec[0]->setDate(dia);
  txtDataRec[1]->setDate(dia);
  ListFile->setCurrentIndex(0);
  ListPag->setCurrentIndex(0);
  m_nova = false;
  imgEstado->setVisible(false);
}

void frmExportRecibos::DatasPeriodo() {
  if (EcrCombo[0]->currentIndex() < 0) {
    txtDataRec[0]->setDate(Sessao::atual().relogio->hoje());
    txtDataRec[1]->setDate(Sessao::atual().relogio->hoje());
    return;
  }
  const QStringList d = EcrCombo[0]->currentData(Qt::UserRole + 1).toStringList();
  const QDate hoje = Sessao::atual().relogio->hoje();
  txtDataRec[0]->setDate(dataDeTexto(d.value(0), hoje));
  txtDataRec[1]->setDate(dataDeTexto(d.value(1), hoje));
}

void frmExportRecibos::AplicaDadosConta() {
  if (EcrCombo[1]->currentIndex() < 0) {
    txtCod->setText(QStringLiteral("08"));
    ListFile->setCurrentIndex(0);
    return;
  }
  const QStringList d = EcrCombo[1]->currentData(Qt::UserRole + 1).toStringList();
  txtCod->setText(d.value(1).trimmed());
  bool ok = false;
  const int tipo = d.value(2).toInt(&ok);
  // A layout the list does not hold (an account of the SEPA kind) leaves it.
  if (ok && tipo >= 0 && tipo < ListFile->count())
    ListFile->setCurrentIndex(tipo);
}

int frmExportRecibos::numeroDaLinha(int face) const {
  LayoutGrid *g = m_grelha[face];
  const int r = g->currentRow();
  if (r < 0)
    return 0;
  return g->value(r, QStringLiteral("NumExport")).toInt();
}

void frmExportRecibos::MostraTransferencia() {
  if (m_nova) {
    lblTitulo->setText(kNovaTitulo);
    imgEstado->setVisible(false);
    cmdSimular->setText(QStringLiteral("Simular"));
    m_mostrada = 0;
    return;
  }
  lblTitulo->setText(kInfoTitulo);
  imgEstado->setVisible(true);
  bloqueia(true);
  LayoutGrid *g = m_grelha[0];
  const int r = g->currentRow();
  auto valor = [&](const char *c) { return r < 0 ? QVariant() : g->value(r, QString::fromLatin1(c)); };
  const QDate hoje = Sessao::atual().relogio->hoje();
  {
    const QSignalBlocker b0(EcrCombo[0]), b1(EcrCombo[1]);
    EcrCombo[0]->setCurrentIndex(EcrCombo[0]->findData(valor("PeriodoExport").toInt()));
    EcrCombo[1]->setCurrentIndex(EcrCombo[1]->findData(valor("ContaExport").toInt()));
  }
  txtData->setDate(dataDeTexto(valor("DataExport").toString(), hoje));
  txtDataRec[0]->setDate(dataDeTexto(valor("DataIniExport").toString(), hoje));
  txtDataRec[1]->setDate(dataDeTexto(valor("DataFimExport").toString(), hoje));
  txtRec[0]->setText(QString::number(valor("InfRecExport").toInt()));
  txtRec[1]->setText(QString::number(valor("SupRecExport").toInt()));
  txtFunc[0]->setText(valor("InfFuncExport").toString().trimmed());
  txtFunc[1]->setText(valor("SupFuncExport").toString().trimmed());
  const QString cod = valor("DescExport").toString().trimmed();
  txtCod->setText(cod.isEmpty() ? QStringLiteral("08") : cod);
  ListFile->setCurrentIndex(qBound(0, valor("TpFileExport").toInt(), ListFile->count() - 1));
  ListPag->setCurrentIndex(qBound(0, valor("CRefExport").toInt(), ListPag->count() - 1));
  cmdAnular->setEnabled(true);
  cmdSimular->setEnabled(true);
  cmdNova->setEnabled(true);
  cmdExecutar->setEnabled(false);
  m_mostrada = valor("NumExport").toInt();
  cmdSimular->setText(QStringLiteral("Consultar"));
}

void frmExportRecibos::NovaTransferencia() {
  const int periodo = EcrCombo[0]->currentIndex(), conta = EcrCombo[1]->currentIndex();
  LimpaDados();
  cmdNova->setEnabled(false);
  bloqueia(false);
  cmdSimular->setEnabled(true);
  cmdExecutar->setEnabled(true);
  cmdAnular->setEnabled(true);
  m_nova = true;
  imgEstado->setVisible(false);
  lblTitulo->setText(kNovaTitulo);
  cmdSimular->setText(QStringLiteral("Simular"));
  EcrCombo[0]->setCurrentIndex(periodo);
  EcrCombo[1]->setCurrentIndex(conta);
  m_mostrada = 0;
}

bool frmExportRecibos::ValidaDados() {
  if (EcrCombo[0]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não seleccionou o Período de processamento!"),
                                QStringLiteral("validação de Dados"), 4, 0, this);
    EcrCombo[0]->setFocus();
    return false;
  }
  if (EcrCombo[1]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não seleccionou a conta de origem!"),
                                QStringLiteral("validação de Dados"), 4, 0, this);
    EcrCombo[1]->setFocus();
    return false;
  }
  return true;
}

namespace {
TB::Limites limitesDoPainel(QComboBox *const combos[2], QComboBox *listFile, QComboBox *listPag, QLineEdit *cod,
                            QDateEdit *data, QDateEdit *const recData[2], QLineEdit *const func[2],
                            QLineEdit *const rec[2]) {
  TB::Limites l;
  l.periodo = combos[0]->currentIndex() < 0 ? 0 : combos[0]->currentData().toInt();
  l.conta = combos[1]->currentIndex() < 0 ? 0 : combos[1]->currentData().toInt();
  l.formato = qMax(0, listFile->currentIndex());
  l.pagamento = qMax(0, listPag->currentIndex());
  l.codigo = cod->text();
  l.data = data->date();
  l.recibosDe = recData[0]->date();
  l.recibosAte = recData[1]->date();
  l.funcionarioDe = func[0]->text();
  l.funcionarioAte = func[1]->text();
  l.reciboDe = rec[0]->text().trimmed().toInt();
  l.reciboAte = rec[1]->text().trimmed().toInt();
  return l;
}
} // namespace

void frmExportRecibos::RegistaTransferencia() {
  if (!ValidaDados())
    return;
  const TB::Limites l = limitesDoPainel(EcrCombo, ListFile, ListPag, txtCod, txtData, txtDataRec, txtFunc, txtRec);
  TB::Perguntas p;
  p.confirma = [this] {
    return CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Transferência"), kTitulo, 3, 0, this);
  };
  p.numeroNovo = [this] {
    const int n = ConfigBase::instancia().NumSeqMapa();
    if (n <= 0 && !ConfigBase::instancia().MsgErro().isEmpty())
      CV2004RotinasBase::Mensagem(ConfigBase::instancia().MsgErro(), kTitulo, 4, 0, this);
    return n;
  };
  const TB::Contexto c = contexto();
  if (!c.cn)
    return;
  int numero = 0;
  QString erro;
  Progresso->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = TB::Regista(c, l, p, numero, erro);
  QApplication::restoreOverrideCursor();
  Progresso->setVisible(false);
  if (!ok) {
    if (!erro.isEmpty())
      aviso(erro);
    return;
  }
  if (txtCod->text().trimmed().isEmpty())
    txtCod->setText(QStringLiteral("08"));
  m_nova = false;
  InicializaGrelha();
  const int linha =
      m_grelha[0]->findRow(QStringLiteral("NumExport"), [numero](const QVariant &v) { return v.toInt() == numero; });
  if (linha >= 0)
    m_grelha[0]->setCurrentRow(linha);
  MostraTransferencia();
}

void frmExportRecibos::AnulaTransferencia() {
  if (m_nova) {
    m_grelha[0]->setFocus();
    m_nova = false;
    MostraTransferencia();
    return;
  }
  const int numero = numeroDaLinha(0);
  if (numero <= 0)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Anulação da Transferência Bancária"), kTitulo, 3, 0,
                                   this))
    return;
  QString erro;
  Progresso->setVisible(true);
  const bool ok = TB::Anula(contexto(), numero, erro);
  Progresso->setVisible(false);
  if (!ok)
    aviso(erro, 4);
  InicializaGrelha();
  MostraTransferencia();
}

void frmExportRecibos::MudaFace(int face) {
  if (face == m_face)
    return;
  m_face = face;
  m_faces->setCurrentIndex(face);
  InicializaGrelha();
}

bool frmExportRecibos::InicializaGrelha() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  const int n = m_face == 0 ? 0 : numeroDaLinha(0);
  const QString nTexto = QStringLiteral("\nTRANSFERÊNCIA Nº %1").arg(n);
  QString erro;
  bool ok = true;
  LayoutGrid *g = m_grelha[m_face];
  QApplication::setOverrideCursor(Qt::WaitCursor);
  switch (m_face) {
  case 0:
    m_titulo[0]->setText(QStringLiteral("LISTA DE TRANSFERÊNCIAS"));
    g->clearSortKeys();
    ok = g->setQuery(*cn,
                     QStringLiteral("SELECT E.*, C.CodConta, C.DescConta FROM ExportMaster E "
                                    "LEFT JOIN Conta C ON C.IdConta = E.ContaExport ORDER BY E.DataExport DESC, "
                                    "E.NumExport DESC"),
                     {}, &erro);
    break;
  case 1: {
    m_titulo[1]->setText(QStringLiteral("LISTA DE RECIBOS SELECIONADOS") + nTexto);
    const TB::Limites l = limitesDoPainel(EcrCombo, ListFile, ListPag, txtCod, txtData, txtDataRec, txtFunc, txtRec);
    QList<TB::Linha> linhas;
    ok = TB::Selecciona(*cn, l, m_nova ? 0 : m_mostrada, linhas, erro);
    g->setUnbound(chaves(kRecibos));
    m_recibos.clear();
    for (const TB::Linha &r : std::as_const(linhas))
      m_recibos << r.numRecibo;
    for (const TB::Linha &r : std::as_const(linhas))
      g->appendRow({r.numRecibo, r.registo, r.nome, r.codBanco, r.nib, r.descBanco, r.valor.toVariant(),
                    r.abonos.toVariant(), r.descontos.toVariant(), r.naoOficial.toVariant(), r.idPessoa});
    break;
  }
  case 2:
    m_titulo[2]->setText(QStringLiteral("MOVIMENTOS ASSOCIADOS ") + nTexto);
    ok = g->setQuery(*cn,
                     QStringLiteral("SELECT E.*, P.NomePessoa FROM ExportDetail E "
                                    "LEFT JOIN Funcionario P ON P.IdPessoa = E.IdPessoa WHERE E.NumExport = ? "
                                    "ORDER BY P.NomePessoa DESC"),
                     {m_mostrada}, &erro);
    break;
  }
  if (ok && g->canFetchMore())
    g->fetchAll();
  // As a recordset opens on its first row.
  if (ok && g->rowCount() > 0 && g->currentRow() < 0)
    g->setCurrentRow(0);
  QApplication::restoreOverrideCursor();
  if (!ok)
    CV2004RotinasBase::Mensagem(QStringLiteral("Comando SQL inválido.\n") + erro, kTitulo, 4, 0, this);
  return ok;
}

void frmExportRecibos::CriaFicheiroTransferencia() {
  const int numero = numeroDaLinha(2);
  if (numero <= 0)
    return;
  const int tipo = ListFile->currentIndex();
  if (tipo < 0 || tipo > 2) {
    CV2004RotinasBase::Mensagem(QStringLiteral("TIPO DE FICHEIRO INVÁLIDO PARA TRANSFERÊNCIAS"), kEmpresa, 1, 0, this);
    return;
  }
  QString nome, titulo, filtro = QStringLiteral("Formato PS2 (*.PS2)| *.PS2");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para PS2 "), QStringLiteral("PS2"), this, opcoes))
    return;
  QString erro;
  if (!FicheiroPS2::EscreveTransferencia(contexto(), numero, FicheiroPS2::Layout(tipo), nome, erro)) {
    aviso(erro);
    return;
  }
  aviso(QStringLiteral("Ficheiro Gerado com Sucesso"));
  const int face = m_face;
  m_face = 0;
  InicializaGrelha();
  m_face = face;
}

void frmExportRecibos::ExportaSEPA() {
  const int numero = numeroDaLinha(2);
  if (numero <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar a uma linha com os dados para a trnsferência..."),
                                kEmpresa, 1, 0, this);
    return;
  }
  const TB::Contexto c = contexto();
  if (!c.cn)
    return;
  if (!c.utilizador.Autoriza(TB::Direito)) {
    aviso(TB::SemDireito());
    return;
  }
  const ClsAppContexto &app = ClsAppContexto::atual();
  QString erro;
  if (!ConversorSEPA::RegistaEmpresa(
          *c.cn,
          {app.AppEmpresa(), app.AppEmpMorada(), app.AppEmpCPostal(), app.AppEmpNCtr(), Sessao::atual().PaisInstalacao},
          erro)) {
    aviso(erro, 4);
    return;
  }
  QString nome, titulo, filtro = QStringLiteral("SEPA XML (*.xml)| *.xml");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para SEPA "), QStringLiteral("xml"), this, opcoes))
    return;
  if (!ConversorSEPA::Converte(c, numero, Sessao::atual().relogio->agora(), nome, erro)) {
    aviso(erro);
    return;
  }
  aviso(QStringLiteral("Ficheiro Gerado com Sucesso"));
}

void frmExportRecibos::ImprimeGrelha(bool imprime) {
  QString sql;
  QVariantList valores;
  switch (m_face) {
  case 0:
    sql = QStringLiteral("SELECT E.*, C.CodConta, C.DescConta FROM ExportMaster E "
                         "LEFT JOIN Conta C ON C.IdConta = E.ContaExport");
    break;
  case 1:
    sql = TB::SqlImpressao(limitesDoPainel(EcrCombo, ListFile, ListPag, txtCod, txtData, txtDataRec, txtFunc, txtRec),
                           m_recibos, valores);
    break;
  default:
    sql = QStringLiteral("SELECT E.*, P.NomePessoa FROM ExportDetail E "
                         "LEFT JOIN Funcionario P ON P.IdPessoa = E.IdPessoa WHERE E.NumExport = ?");
    valores << m_mostrada;
  }
  LayoutGrid *g = m_grelha[m_face];
  static const char *const titulos[] = {"TRANSFERÊNCIAS REALIZADAS", "LISTA DE RECIBOS PREPARADOS",
                                        "LISTAGEM DE MOVIMENTOS DE TRANSFERÊNCIA"};
  g->printSettings().header1 = QString::fromUtf8(titulos[m_face]);
  g->printSettings().header3 = QStringLiteral("Transferências");
  if (!imprime) {
    ImpressaoGrelha::PreVisualiza(*g, sql, this, valores);
    return;
  }
  QString erro;
  if (!ImpressaoGrelha::Imprime(*g, sql, &erro, valores))
    aviso(erro, 4);
}

void frmExportRecibos::ExecutaListagem(int tipo) {
  static const int numeros[] = {28000, 28200, 28400};
  const int numero = numeros[qBound(0, tipo, 2)];
  JanelaPrincipal *m = JanelaPrincipal::atual();
  if (!m || !m->ActivaListagem(numero))
    aviso(QStringLiteral("TEM DE CONFIGURAR/IMPORTAR A LISTAGEM Nº %1").arg(numero));
}

bool frmExportRecibos::eventFilter(QObject *o, QEvent *e) {
  // Leaving the period picker sets the slip dates, as choosing a period does.
  if (o == EcrCombo[0] && e->type() == QEvent::FocusOut)
    DatasPeriodo();
  return QWidget::eventFilter(o, e);
}

void frmExportRecibos::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    if (m_grelha[m_face]->isAncestorOf(focusWidget()))
      close();
    else
      cmdFechar->setFocus();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(e);
}
