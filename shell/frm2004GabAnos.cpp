#include "frm2004GabAnos.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "JanelaPrincipal.h"
#include "MainSchema.h"
#include "RecordWindow.h"
#include "RegistoBaseDados.h"
#include "RegistoJanelas.h"
#include "ServicosAno.h"
#include "cls2004GabViews.h"
#include "cls2004UserGab.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frm2004SelBD.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace frm2004GabAnos {

namespace {

const char *const kTabela = "AnosInfo";
const char *const kTitulo = "Gestão de Anos de Processamento";
const char *const kInvalido = "(#Inválidos#)";
const char *const kSemTipo = "S/Tipo";

// Columns of the text boxes EcrTxt_n, in the order of the array.
const char *const kTextos[] = {"ObsCTB", "LigacaoCTB", "AnoAnterior", "FormatoMoedaCTB", "FormatoValoresCTB"};
constexpr int kNumTextos = int(sizeof(kTextos) / sizeof(kTextos[0]));
constexpr int kTxtBase = 1;
constexpr int kTxtContabilidade = 2;

// Stored texts never hold an apostrophe: "´" takes its place, as everywhere else.
QString guardado(QString t) {
  return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

const ColumnDef *colunaAnos(const QString &nome) {
  registerMainSchema();
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::Main).table(QString::fromLatin1(kTabela));
  return t ? t->column(nome) : nullptr;
}

GridColumn coluna(const char *chave, const char *legenda, const char *descricao, int largura, bool visivel,
                  GridValueType tipo = GridValueType::Text) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(chave);
  c.caption = QString::fromUtf8(legenda);
  c.description = QString::fromUtf8(descricao);
  c.width = largura;
  c.visible = visivel;
  c.valueType = tipo;
  // A cell without a value says so (an empty text is a value).
  if (visivel) {
    c.noValueText = QString::fromUtf8(kInvalido);
    c.noValueForEmpty = false;
  }
  return c;
}

GridColumn colunaLista(const char *chave, const char *legenda, const char *descricao, const QStringList &itens) {
  GridColumn c = coluna(chave, legenda, descricao, 1200, true, GridValueType::Integer);
  c.editKind = GridEditKind::DropDownList;
  c.noValueText = QString::fromUtf8(kSemTipo);
  for (int i = 0; i < itens.size(); ++i)
    c.valueList.add(i, itens.at(i));
  return c;
}

QVector<GridColumn> colunasLista() {
  return {coluna("IdAnoCTB", "", "", 0, false),
          coluna("TipoLigCTB", "", "", 0, false),
          coluna("IdEmpCTB", "", "", 0, false),
          coluna("AnoEmpCTB", "ANO", "Ano Contabilístico", 900, true),
          colunaLista("MoedaCTB", "Moeda", "", {QStringLiteral("Escudos"), QStringLiteral("Euros")}),
          colunaLista("EstadoCTB", "Estado", "Estado da Contabilidade",
                      {QStringLiteral("Aberta"), QStringLiteral("Pendente"), QStringLiteral("Encerrada"),
                       QStringLiteral("Bloqueada")}),
          coluna("FormatoMoedaCTB", "Formato Moeda", "Formato p/ Moeda", 1500, true),
          coluna("FormatoValoresCTB", "Formato Valores", "Formato p/ Outros Valores", 1500, true),
          coluna("LigacaoCTB", "Base de Dados", "", 4000, true),
          coluna("ControloUser", "Utilizador", "Utilizador que Alterou/Criou", 900, true),
          coluna("ControloData", "Alterado", "Data da Última Alteração", 900, true, GridValueType::Date),
          coluna("Registo", "Criado", "Data da Criação", 900, true, GridValueType::Date)};
}

template <class T> T *campo(const RecordWindow &w, const QString &nome) {
  return w.findChild<T *>(nome);
}
QLineEdit *texto(const RecordWindow &w, int i) {
  return campo<QLineEdit>(w, QStringLiteral("EcrTxt_%1").arg(i));
}
QComboBox *lista(const RecordWindow &w, int i) {
  return campo<QComboBox>(w, QStringLiteral("EcrCombo_%1").arg(i));
}
QDateEdit *dataControlo(const RecordWindow &w) {
  return campo<QDateEdit>(w, QStringLiteral("EcrData_0"));
}
QPushButton *seletor(const RecordWindow &w, int i) {
  return campo<QPushButton>(w, QStringLiteral("btSelBD_%1").arg(i));
}
QGroupBox *painelRecibo(const RecordWindow &w) {
  return campo<QGroupBox>(w, QStringLiteral("FrRecibo"));
}
QDoubleSpinBox *valor(const RecordWindow &w, const char *nome) {
  return campo<QDoubleSpinBox>(w, QString::fromLatin1(nome));
}

// The panel of the working year's values exists only where the payroll
// module handed in its reading and writing.
bool comValoresRecibo() {
  return ServicosAno::leValoresRecibo() && ServicosAno::gravaValoresRecibo();
}

bool anoDeTrabalho(const RecordWindow &w) {
  const QString ano = Cls2004Ano::atual().Ano().trimmed();
  return !ano.isEmpty() && CodigoAno(w.Codigo()->text()) == CodigoAno(ano);
}

Money dinheiro(const QDoubleSpinBox *c) {
  const auto m = Money::parse(QString::number(c->value(), 'f', c->decimals()));
  return m ? *m : Money::fromDouble(c->value());
}

// A database box is typed into only where the card allows it; the other one
// is read-only and changed by nobody.
void poeCaixaBase(RecordWindow &w, int caixa, bool editavel) {
  texto(w, caixa)->setReadOnly(!editavel);
  texto(w, caixa)->setEnabled(editavel);
  seletor(w, caixa - 1)->setVisible(editavel);
}

void somenteLeitura(QDoubleSpinBox *c, bool so) {
  c->setReadOnly(so);
  QPalette p = c->palette();
  if (so)
    p.setColor(QPalette::Base, QColor(Qt::yellow));
  c->setPalette(so ? p : QPalette());
}

// The working year's card: its payroll values and database boxes.
void mostraAnoDeTrabalho(RecordWindow &w) {
  QGroupBox *painel = painelRecibo(w);
  painel->setVisible(comValoresRecibo());
  if (comValoresRecibo()) {
    const ServicosAno::ValoresRecibo v = ServicosAno::leValoresRecibo()();
    campo<QSpinBox>(w, QStringLiteral("EcrNumRec_0"))->setValue(v.UltimoRecibo);
    campo<QLineEdit>(w, QStringLiteral("EcrNumRec_1"))
        ->setText(QString::number(RegistoBaseDados::UltimoReciboSistema()));
    campo<QLineEdit>(w, QStringLiteral("ModRecibo"))->setText(v.ModeloRecibo);
    valor(w, "LimiteSS")->setValue(v.LimiteMaxSSocial.toDouble());
    valor(w, "txIrs")->setValue(v.SobreTaxaIRS.toDouble());
    valor(w, "SalMinimo")->setValue(v.SalarioMinimo.toDouble());
    valor(w, "vIAS")->setValue(v.IAS.toDouble());
    // 2016 kept the legal values of that year fixed.
    const bool fixos = Cls2004Ano::atual().Ano().trimmed().toInt() == 2016;
    somenteLeitura(valor(w, "SalMinimo"), fixos);
    somenteLeitura(valor(w, "txIrs"), fixos);
  }
  // The working year's own database is not swapped under the running program.
  poeCaixaBase(w, kTxtBase, false);
  poeCaixaBase(w, kTxtContabilidade, true);
}

// The "..." button beside a database box: a database of the main connection's server.
void escolheBaseDados(RecordWindow &w, int indice) {
  DbConnection *cn = w.Ligacao();
  QLineEdit *alvo = texto(w, indice + 1);
  if (!cn || !alvo || alvo->isReadOnly() || !alvo->isEnabled())
    return;
  frm2004SelBD::EscolheParaCaixa(*cn, alvo, &w); // a watched box: the card becomes changed
}

// "Registar Base Dados": only a saved card registers its database.
void registaBaseDados(RecordWindow &w) {
  if (QPushButton *gravar = campo<QPushButton>(w, QStringLiteral("botao_0")); gravar && gravar->isEnabled()) {
    CV2004RotinasBase::Mensagem(TextoGravarPrimeiro(), CV2004RotinasBase::TituloMensagem(), 1, 0, &w);
    return;
  }
  QString mensagem;
  const bool ok = RegistoBaseDados::RegistaBaseDados(texto(w, kTxtBase)->text().trimmed(), w.Codigo()->text(),
                                                     ClsAppContexto::atual().EmpresaID(), mensagem);
  CV2004RotinasBase::Mensagem(mensagem, CV2004RotinasBase::TituloMensagem(), ok ? 1 : 2, 0, &w);
}

void preparaCartao(RecordWindow &w) {
  QWidget *ficha = w.Ficha();
  auto *raiz = new QVBoxLayout(ficha);
  QLineEdit *txt[kNumTextos];
  for (int i = 0; i < kNumTextos; ++i) {
    txt[i] = new QLineEdit(ficha);
    txt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    txt[i]->setProperty("Tag", QString::fromLatin1(kTextos[i]));
    if (const ColumnDef *c = colunaAnos(QString::fromLatin1(kTextos[i])); c && c->size > 0)
      txt[i]->setMaxLength(c->size);
  }
  auto *obs = new QHBoxLayout;
  auto *lblObs = new QLabel(QStringLiteral("Observações "), ficha);
  lblObs->setObjectName(QStringLiteral("label1_0"));
  obs->addWidget(lblObs);
  obs->addWidget(txt[0], 1);
  raiz->addLayout(obs);

  auto *pastas = new QTabWidget(ficha);
  pastas->setObjectName(QStringLiteral("EcrTab"));
  raiz->addWidget(pastas, 1);
  auto *geral = new QWidget;
  geral->setObjectName(QStringLiteral("FrEcrTab_0"));
  auto *corpo = new QHBoxLayout(geral);
  auto *g = new QGridLayout;
  corpo->addLayout(g, 1);
  int r = 0;
  const auto linha = [&](const char *legenda, QWidget *c, QWidget *extra = nullptr) {
    g->addWidget(new QLabel(QString::fromUtf8(legenda), geral), r, 0);
    g->addWidget(c, r, 1);
    if (extra)
      g->addWidget(extra, r, 2);
    ++r;
  };
  for (int i = 0; i < 2; ++i) {
    auto *b = new QPushButton(QStringLiteral("..."), geral);
    b->setObjectName(QStringLiteral("btSelBD_%1").arg(i));
    b->setFixedWidth(30);
    QObject::connect(b, &QPushButton::clicked, &w, [&w, i] { escolheBaseDados(w, i); });
    linha(i == 0 ? " Base Dados" : "Contabilidade", txt[i + 1], b);
  }
  const QStringList itens[2] = {
      {QStringLiteral("Aberta"), QStringLiteral("Pendente"), QStringLiteral("Encerrada"), QStringLiteral("Bloquedada")},
      {QStringLiteral("Escudos"), QStringLiteral("Euros")}};
  const char *const listas[] = {"EstadoCTB", "MoedaCTB"};
  for (int i = 0; i < 2; ++i) {
    auto *l = new QComboBox(geral);
    l->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
    l->setProperty("Tag", QString::fromLatin1(listas[i]));
    for (int n = 0; n < itens[i].size(); ++n)
      l->addItem(itens[i].at(n), n); // the stored value is the item's position
    linha(i == 0 ? " Estado " : " Moeda ", l);
  }
  linha(" Formato Moeda", txt[3]);
  linha(" Outros Valores", txt[4]);
  auto *data = new QDateEdit(geral);
  data->setObjectName(QStringLiteral("EcrData_0"));
  data->setProperty("Tag", QStringLiteral("DataRegisto"));
  data->setCalendarPopup(true);
  data->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  linha(" Data Controlo", data);
  // Bound to no column.
  auto *valor0 = new QDoubleSpinBox(geral);
  valor0->setObjectName(QStringLiteral("EcrValor_0"));
  valor0->setVisible(false);
  auto *flag0 = new QCheckBox(QStringLiteral("MOEDA: Euros"), geral);
  flag0->setObjectName(QStringLiteral("EcrFlag_0"));
  flag0->setVisible(false);
  g->setRowStretch(r, 1);

  // The working year's slip and legal values.
  auto *painel = new QGroupBox(geral);
  painel->setObjectName(QStringLiteral("FrRecibo"));
  painel->setVisible(false);
  auto *lp = new QVBoxLayout(painel);
  auto *sal = new QTabWidget(painel);
  sal->setObjectName(QStringLiteral("EcrSalTab"));
  lp->addWidget(sal);
  auto *recibos = new QWidget;
  recibos->setObjectName(QStringLiteral("frTabSal_0"));
  auto *gr = new QGridLayout(recibos);
  auto *ultimo = new QSpinBox(recibos);
  ultimo->setObjectName(QStringLiteral("EcrNumRec_0"));
  ultimo->setRange(0, 999999999);
  auto *modelo = new QLineEdit(recibos);
  modelo->setObjectName(QStringLiteral("ModRecibo"));
  modelo->setMaxLength(50); // the width of the configuration's column
  auto *sistema = new QLineEdit(recibos);
  sistema->setObjectName(QStringLiteral("EcrNumRec_1"));
  sistema->setReadOnly(true);
  gr->addWidget(new QLabel(QStringLiteral(" Nº do Ult. Recibo do Utilizador")), 0, 0);
  gr->addWidget(ultimo, 0, 1);
  gr->addWidget(new QLabel(QStringLiteral(" Modelo de Impressão Recibo")), 1, 0);
  gr->addWidget(modelo, 1, 1);
  gr->addWidget(new QLabel(QStringLiteral(" Últ.Nº no Sistema")), 2, 0);
  gr->addWidget(sistema, 2, 1);
  gr->setRowStretch(3, 1);
  sal->addTab(recibos, QStringLiteral("RECIBOS"));
  auto *irs = new QWidget;
  irs->setObjectName(QStringLiteral("frTabSal_1"));
  auto *gi = new QGridLayout(irs);
  const Cls2004Ano &ano = Cls2004Ano::atual();
  const struct {
    const char *nome, *legenda, *unidade;
    int decimais;
  } valores[] = {
      {"LimiteSS", " Limite Máximo Rem. Mensal Suj. a S.Social", "", ano.CasasDecimais() > 0 ? ano.CasasDecimais() : 2},
      {"SalMinimo", " Remuneração mínima garantida", "", 2},
      {"txIrs", " Sobretaxa de IRS", " %", 2},
      {"vIAS", " IAS", "", 2}};
  int n = 0;
  for (const auto &v : valores) {
    auto *c = new QDoubleSpinBox(irs);
    c->setObjectName(QString::fromLatin1(v.nome));
    c->setDecimals(v.decimais);
    c->setRange(0, 999999999.0);
    c->setGroupSeparatorShown(true);
    gi->addWidget(new QLabel(QString::fromUtf8(v.legenda)), n, 0);
    gi->addWidget(c, n, 1);
    if (*v.unidade)
      gi->addWidget(new QLabel(QString::fromUtf8(v.unidade)), n, 2);
    ++n;
    if (qstrcmp(v.nome, "vIAS") == 0)
      c->setReadOnly(true); // shown only
    else
      QObject::connect(c, &QDoubleSpinBox::valueChanged, &w, [&w] {
        if (w.SeguirAlteracoes())
          w.MarcarFichaAlterada();
      });
  }
  gi->setRowStretch(n, 1);
  sal->addTab(irs, QStringLiteral("IRS/S.SOCIAL"));
  corpo->addWidget(painel);
  const auto alterado = [&w] {
    if (w.SeguirAlteracoes())
      w.MarcarFichaAlterada();
  };
  QObject::connect(ultimo, &QSpinBox::valueChanged, &w, alterado);
  QObject::connect(modelo, &QLineEdit::textChanged, &w, alterado);

  pastas->addTab(geral, QStringLiteral("Ge&ral"));
}

// Inside the save's transaction: another workstation may have stored the
// same year for the company since the code was looked up.
bool regrasAno(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const QString ano = CodigoAno(w.Codigo()->text());
  const qint64 id = novo ? 0 : w.IdRegisto().toLongLong();
  const QVariant outros =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ? AND AnoEmpCTB = ? AND IdAnoCTB <> ?"),
                {ClsAppContexto::atual().EmpresaID(), ano, id});
  if (!outros.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (outros.toInt() > 0) {
    erro = TextoAnoRepetido(ano);
    return false;
  }
  return true;
}

// After the row: its company (a new row) and the stamps of the change.
bool passoControlo(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const qint64 id = w.IdRegisto().toLongLong();
  if (id <= 0) {
    erro = QStringLiteral("IDENTIFICAÇÃO INTERNA IGUAL A ZERO");
    return false;
  }
  const QDate hoje = Sessao::atual().DataTrabalho;
  QStringList sets{QStringLiteral("ControloUser = ?"), QStringLiteral("ControloData = ?")};
  QVariantList valores{guardado(cls2004UserGab::atual().Codigo()), hoje};
  if (novo) {
    sets << QStringLiteral("IdEmpCTB = ?") << QStringLiteral("Registo = ?");
    valores << ClsAppContexto::atual().EmpresaID() << hoje;
  }
  valores << id;
  if (!cn.exec(QStringLiteral("UPDATE AnosInfo SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IdAnoCTB = ?"),
               valores)) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// The working year's payroll values, stored last: when they fail, the row
// is not stored either.
bool passoValoresRecibo(RecordWindow &w, DbConnection &, bool novo, QString &erro) {
  if (novo || !anoDeTrabalho(w) || !comValoresRecibo() || painelRecibo(w)->isHidden())
    return true;
  ServicosAno::ValoresRecibo v = ServicosAno::leValoresRecibo()();
  v.UltimoRecibo = campo<QSpinBox>(w, QStringLiteral("EcrNumRec_0"))->value();
  v.ModeloRecibo = campo<QLineEdit>(w, QStringLiteral("ModRecibo"))->text().trimmed();
  v.LimiteMaxSSocial = dinheiro(valor(w, "LimiteSS"));
  v.SalarioMinimo = dinheiro(valor(w, "SalMinimo"));
  v.SobreTaxaIRS = dinheiro(valor(w, "txIrs"));
  return ServicosAno::gravaValoresRecibo()(v, erro);
}

// After the working year was saved: the working year follows the card's
// accounting database and control date, and the views step runs.
void aposGravar(RecordWindow &w, bool novo) {
  if (novo || !anoDeTrabalho(w))
    return;
  Cls2004Ano &ano = Cls2004Ano::atual();
  ano.setBDAnoAnterior(guardado(texto(w, kTxtContabilidade)->text()));
  ano.setDataRegisto(dataControlo(w)->date());
  cls2004GabViews vistas;
  if (vistas.OpenViews(Sessao::atual().LigacaoAno)) {
    if (!vistas.CriarViews(ClsAppContexto::atual().AppID())) {
      QString m = vistas.MsgErro();
      CV2004RotinasBase::MostraErro(m);
    }
  } else {
    CV2004RotinasBase::Mensagem(vistas.MsgErro(), QString::fromUtf8(kTitulo), 4, 0, &w);
  }
}

} // namespace

QString CodigoAno(const QString &texto) {
  bool ok = false;
  const int ano = texto.trimmed().toInt(&ok);
  if (!ok || ano <= 0 || ano > 9999)
    return QString();
  return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
}

QString TextoGravarPrimeiro() {
  return QStringLiteral("Tem de Gravar as alterações efectuadas.");
}

QString TextoAnoRepetido(const QString &ano) {
  return QStringLiteral("O ano %1 já existe nesta empresa.").arg(ano);
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c;
  c.titulo = QString::fromUtf8(kTitulo);
  c.legenda = QString::fromUtf8(kTitulo);
  c.tituloFicha = QStringLiteral("ANO DE PROCESSAMENTO");
  c.tituloLista = QStringLiteral("ANOS DE PROCESSAMENTO");
  c.larguraMinima = 10550;
  c.alturaMinima = 5800;
  c.tabela = QString::fromLatin1(kTabela);
  c.colunaCodigo = QStringLiteral("AnoEmpCTB");
  c.colunaNome = QStringLiteral("ObsCTB");
  c.colunaId = QStringLiteral("IdAnoCTB");
  c.formVistas = 102;
  c.condicao = QStringLiteral("IdEmpCTB = ?");
  c.valoresCondicao = {ClsAppContexto::atual().EmpresaID()};
  c.colunasLista = colunasLista();
  c.abreSempreNaLista = true;
  c.escapeFocaFechar = false;
  c.fechoPerguntaComGravar = true;
  c.f5RefrescaLista = false;
  c.deleteNaJanela = true;
  c.moveSempreActivos = true;
  c.releAposGravar = true;
  c.letraProcuraCodigo = false;
  c.novoAposEliminar = true;

  c.formataCodigo = CodigoAno;
  c.codigoEmFalta = [](RecordWindow &, bool apagado) {
    // An emptied code box means this calendar year; a list row without a year, the working date's.
    const int ano = apagado ? QDate::currentDate().year() : Sessao::atual().DataTrabalho.year();
    return QString::number(ano);
  };
  c.preparaJanela = [](RecordWindow &w) {
    w.setObjectName(QString::fromLatin1(Classe));
    preparaCartao(w);
    w.setProperty("DataMostrada", Sessao::atual().DataTrabalho);
    w.Codigo()->setMaxLength(4);
    w.Codigo()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), w.Codigo()));
    if (auto *l = campo<QLabel>(w, QStringLiteral("lblCodigo"))) {
      l->setText(QStringLiteral("ANO"));
      l->setToolTip(QStringLiteral("Clique para alterar código"));
    }
    w.Grelha()->printSettings().header1 = QStringLiteral("Configuração");
    w.Grelha()->printSettings().header3 = QStringLiteral("\nLISTA DE ANOS CONTABILISTICOS");
  };
  c.modoDefinido = [](RecordWindow &w, int modo) {
    // While a code is given or changed, only the code box is open.
    painelRecibo(w)->setEnabled(modo != 2 && modo != 4);
    for (int caixa : {kTxtBase, kTxtContabilidade})
      if (texto(w, caixa)->isReadOnly())
        texto(w, caixa)->setEnabled(false);
  };
  c.carregaFicha = [](RecordWindow &w, const QSqlRecord &linha) {
    {
      const QString ano = CodigoAno(linha.value(QStringLiteral("AnoEmpCTB")).toString());
      const QSignalBlocker b(w.Codigo());
      w.Codigo()->setText(ano.isEmpty() ? QStringLiteral("0000") : ano);
    }
    for (int i = 0; i < kNumTextos; ++i)
      texto(w, i)->setText(texto(w, i)->text().trimmed());
    // A year without a control date keeps the date the card showed.
    if (linha.value(QStringLiteral("DataRegisto")).toString().trimmed().isEmpty())
      dataControlo(w)->setDate(w.property("DataMostrada").toDate());
    // A state or currency outside its list shows the list's first entry.
    for (int i = 0; i < 2; ++i)
      if (lista(w, i)->currentIndex() < 0)
        lista(w, i)->setCurrentIndex(0);
    if (anoDeTrabalho(w)) {
      mostraAnoDeTrabalho(w);
    } else {
      painelRecibo(w)->setVisible(false);
      poeCaixaBase(w, kTxtBase, true);
      poeCaixaBase(w, kTxtContabilidade, false);
    }
    w.setProperty("DataMostrada", dataControlo(w)->date());
  };
  c.limpaFicha = [](RecordWindow &w, const QString &codigo) {
    {
      const QString ano = CodigoAno(codigo);
      const QSignalBlocker b(w.Codigo());
      w.Codigo()->setText(ano.isEmpty() ? QStringLiteral("0000") : ano);
    }
    dataControlo(w)->setDate(Sessao::atual().DataTrabalho);
    lista(w, 0)->setCurrentIndex(0);
    lista(w, 1)->setCurrentIndex(1); // "Euros"
    texto(w, 3)->setText(QStringLiteral("#,##0.00:2"));
    texto(w, 4)->setText(QStringLiteral("#,##0.000"));
    painelRecibo(w)->setVisible(false);
    texto(w, kTxtBase)->setReadOnly(false);
    texto(w, kTxtBase)->setEnabled(true);
    w.setProperty("DataMostrada", dataControlo(w)->date());
  };
  c.regras = regrasAno;
  c.passosGravacao = {passoControlo, passoValoresRecibo};
  c.aposGravar = aposGravar;
  c.comandosBarra = {
      {QStringLiteral("FICHA"), QStringLiteral("REGISTAR"), QStringLiteral("Registar Base Dados"), registaBaseDados}};
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return new RecordWindow(Configuracao(), pai);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) { return Cria(pai); });
}

} // namespace frm2004GabAnos
