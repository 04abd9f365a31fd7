#include "frm06Regras.h"

#include "cls06Regra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/ListaCodigo.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/ServicosFicha.h"
#include "forms/TabelaReferencia.h"
#include "forms/TeclasBarra.h"
#include "frm06RegraExp.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include "listings/cls2023ListaVer.h"
#include "listings/frm06VerListagem.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QTreeView>

namespace frm06Regras {

namespace {

const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

QString expressaoCodigo(const QString &prefixo = QString()) {
  return QStringLiteral("(CAST(%1LocalRegra AS VARCHAR(10)) || '/' || CAST(%1OrdemRegra AS VARCHAR(10)))").arg(prefixo);
}

// The card's row written: the declared columns, the code's two columns and the stamps.
bool grava(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  int local = 0, ordem = 0;
  if (!PartesCodigo(r.codigo, local, ordem)) {
    erro = QStringLiteral("Tipo/Número da regra é inválido.");
    return false;
  }
  // The server's day, read in the save's own transaction.
  const QString hoje = TabelaReferencia::DiaCarimbo(cn, ctx, false).toString(QStringLiteral("yyyy-MM-dd"));
  QStringList colunas{QStringLiteral("LocalRegra"), QStringLiteral("OrdemRegra")};
  QVariantList valores{local, ordem};
  colunas += r.colunas;
  valores += r.valores;
  // A list left with no entry (a stored value none of its entries has) is
  // written as -1, which names no operation, comparison or step: the rule
  // keeps doing nothing rather than becoming the list's first entry.
  for (const char *lista : {"TipoResRegra", "OkRegra", "ErrRegra", "UsoRegra", "SNRegra", "FalhaRegra"})
    if (const qsizetype i = colunas.indexOf(QLatin1String(lista)); i >= 0 && valores.at(i).isNull())
      valores[i] = -1;
  colunas << QStringLiteral("ControloUser") << QStringLiteral("ControloData");
  valores << ctx.utilizador << hoje;
  if (r.novo) {
    colunas << QStringLiteral("Registo");
    valores << hoje;
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
      marcas << QStringLiteral("?");
    // The new rule's id is the one its insert gave, never looked up again by its code.
    const QVariant id =
        cn.insertReturningId(QStringLiteral("INSERT INTO Regra (") + colunas.join(QStringLiteral(", ")) +
                                 QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                             valores, QStringLiteral("IdRegra"));
    if (!id.isValid() || id.toLongLong() <= 0) {
      erro = cn.lastError();
      r.falhaInesperada = true;
      return false;
    }
    r.id = id;
    return true;
  }
  QStringList sets;
  for (const QString &c : colunas)
    sets << c + QStringLiteral(" = ?");
  valores << r.id;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("UPDATE Regra SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE IdRegra = ?"),
                valores)) {
    erro = cn.lastError();
    r.falhaInesperada = true;
    return false;
  }
  if (q.numRowsAffected() != 1) {
    erro = RecordStore::TextoRegistoDesaparecido();
    return false;
  }
  return true;
}

QString textoRegras(RecordWindow &w) {
  auto *t = w.findChild<QPlainTextEdit *>(QStringLiteral("EcrTxt_1"));
  return t ? t->toPlainText() : QString();
}

} // namespace

bool PartesCodigo(const QString &codigo, int &local, int &ordem) {
  static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,5})\\s*/\\s*(\\d{1,3})\\s*$"));
  const auto m = forma.match(codigo);
  if (!m.hasMatch())
    return false;
  local = m.captured(1).toInt();
  ordem = m.captured(2).toInt();
  return true;
}

QString ValidaNumeracao(int entrada, int numero, int ordem) {
  const int livre = int(cls06Regra::PreencherReservados().size()) - 1;
  if (entrada == livre) {
    if (numero < cls06Regra::PrimeiraLivre || numero > cls06Regra::UltimaLivre)
      return QStringLiteral("O número de uma regra livre tem de ser superior a 500 e inferior a 32000.");
  } else if (entrada < 0 || numero != entrada) {
    return QStringLiteral("Tipo/Número da regra é inválido.");
  }
  if (ordem <= 0)
    return QStringLiteral("Número de ordem na regra tem de ser superior a zero.");
  return QString();
}

QString ValidaNumeracao(int local, int ordem) {
  const int livre = int(cls06Regra::PreencherReservados().size()) - 1;
  return ValidaNumeracao(local < 0 ? -1 : local < livre ? local : livre, local, ordem);
}

bool TestaTSQL(DbConnection &cn, const QString &sql, QString &erro) {
  // The box's text as it stands: the test runs what the clerk sees.
  const cls06Regra::Preparada p = cls06Regra::PreparaSQL(sql, 0, QString(), QString());
  // Whatever the command writes is undone: the test changes nothing.
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  QSqlQuery q;
  const bool ok = cn.query(q, p.sql, p.valores);
  if (!ok)
    erro = cn.lastError();
  q.finish();
  t.rollback();
  return ok;
}

void VerificaTSQL(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  const QString sql = textoRegras(w);
  if (!sql.toUpper().contains(QLatin1String("![I]")) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Não tem parametro para pesquisa pelo ID. Continua?"),
                                   QStringLiteral("Validar Regra"), 3, 0, &w))
    return;
  QString erro;
  if (TestaTSQL(*w.Ligacao(), sql, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Comando verificado com sucesso."), kEmpresa, 1, 0, &w);
  } else {
    QString m = QStringLiteral("Comando Inválido. Verifique informações do Sistema.");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

void ExportarRegras(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  // Modal over the main window, as the rule listings are.
  frm06RegraExp d(w.Ligacao(), w.window());
  d.exec();
}

void ImportarRegras(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  // The list is not read again: the rules brought in show at the next refresh.
  frm06RegraImp d(w.Ligacao(), w.window());
  d.exec();
}

namespace {

bool emEdicao(RecordWindow &w) {
  QAction *gravar = w.Tecla(QStringLiteral("GRAVAR"));
  if (w.FichaVisivel() && gravar && gravar->isEnabled()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Registo está em edição."), kEmpresa, 1, 0, &w);
    return true;
  }
  return false;
}

void mostraListagem(RecordWindow &w, int numero, int idRegra) {
  const Sessao &s = Sessao::atual();
  ContextoListagem ctx;
  ctx.utilizador = ServicosFicha::contexto().utilizador;
  ctx.ligacaoAno = s.LigacaoAno;
  ctx.tempos = {s.TempoLigacao, s.TempoComando};
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql *parametros = nullptr;
  std::unique_ptr<Cls2004ListaParSql> meus;
  if (idRegra > 0) {
    meus = std::make_unique<Cls2004ListaParSql>();
    meus->InserirParametro(1, idRegra);
    parametros = meus.get();
  }
  if (!entrada.MostrarListagem(w.window(), numero, parametros, true, w.Ligacao()))
    CV2004RotinasBase::Mensagem(entrada.MsgErro(), kEmpresa, 1, 0, &w);
}

} // namespace

void PreVisualizaRegra(RecordWindow &w) {
  if (emEdicao(w))
    return;
  const int id = w.FichaVisivel() ? w.IdRegisto().toInt() : w.ValorColunaLista(QStringLiteral("IdRegra")).toInt();
  if (id > 0)
    mostraListagem(w, 99010, id);
}

void ListaDeRegras(RecordWindow &w) {
  if (!emEdicao(w))
    mostraListagem(w, 99020, 0);
}

namespace {

// The location number: four digits.
class CaixaNumeroRegra : public QSpinBox {
public:
  using QSpinBox::QSpinBox;

protected:
  QString textFromValue(int v) const override { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); }
};

} // namespace

// The code area of the card: the location list, the number, the order and the
// search button. The frame's code box stays hidden behind them, holding the
// code "local/ordem" the frame looks up and the store writes.
class ChaveRegra : public QFrame {
  Q_OBJECT
public:
  explicit ChaveRegra(RecordWindow &w) : QFrame(&w), m_w(w) {
    setObjectName(QStringLiteral("FrEcrCodigo"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("EcrTipoRegra"));
    m_tipo->addItems(cls06Regra::PreencherReservados());
    m_numero = new CaixaNumeroRegra(this);
    m_numero->setObjectName(QStringLiteral("EcrNumRegra"));
    m_numero->setRange(0, 999999);
    m_ordem = new QSpinBox(this);
    m_ordem->setObjectName(QStringLiteral("EcrOrdRegra"));
    m_ordem->setRange(0, 999);
    m_pesquisa = new QPushButton(QStringLiteral("..."), this);
    m_pesquisa->setObjectName(QStringLiteral("btPesquisa"));
    m_pesquisa->setAutoDefault(false);
    const QString dica = QStringLiteral("Clique para alterar código");
    auto *nNum = new QLabel(QStringLiteral("Nº"), this);
    auto *nOrd = new QLabel(QStringLiteral("Ord."), this);
    auto *barra = new QLabel(QStringLiteral("/"), this);
    nNum->setToolTip(dica);
    nOrd->setToolTip(dica);
    l->addWidget(m_tipo);
    l->addWidget(nNum);
    l->addWidget(m_numero);
    l->addWidget(barra);
    l->addWidget(nOrd);
    l->addWidget(m_ordem);
    l->addWidget(m_pesquisa);
    w.RotuloCodigo()->setToolTip(dica);
    w.RotuloCodigo()->setBuddy(m_tipo);
    if (QBoxLayout *linha = ListaCodigo::LinhaDoCodigo(w))
      linha->insertWidget(linha->indexOf(w.Codigo()) + 1, this);
    w.Codigo()->hide();
    // Where the frame puts the focus on its code box (a new rule, a save, a cancel), the location list takes it.
    w.Codigo()->setFocusProxy(m_tipo);

    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int i) { escolheLocal(i); });
    // An entry chosen again ("Livre" over a number typed below 500) applies its number once more.
    connect(m_tipo, &QComboBox::activated, this, [this](int i) { escolheLocal(i); });
    connect(m_numero, &QSpinBox::valueChanged, this, [this] { escreveCodigo(); });
    connect(m_ordem, &QSpinBox::valueChanged, this, [this] { escreveCodigo(); });
    connect(m_pesquisa, &QPushButton::clicked, this, [this] { Pesquisa(); });
  }

  QComboBox *Tipo() const { return m_tipo; }
  int LerNumero() const { return m_numero->value(); }
  int LerOrdem() const { return m_ordem->value(); }

  // The number put and its location chosen: a number above the fixed ones is
  // a free rule's, typed in the box; a fixed location's is its position.
  void DefineNumero(int n) {
    const QSignalBlocker b(m_numero);
    const QSignalBlocker t(m_tipo);
    m_numero->setValue(n);
    const int livre = m_tipo->count() - 1;
    if (n > livre - 1 || n < 0) {
      m_tipo->setCurrentIndex(livre);
      activaNumero(true);
    } else {
      m_tipo->setCurrentIndex(n);
      activaNumero(false);
    }
  }
  void DefineOrdem(int n) {
    const QSignalBlocker b(m_ordem);
    m_ordem->setValue(n);
  }
  // The order put as typed: with change tracking on the code counts as typed (mode 5).
  void EscreveOrdem(int n) { m_ordem->setValue(n); }
  // The controls from the frame's code box, where the frame put a code.
  void DoCodigo() {
    if (m_aEscrever)
      return;
    int local = 0, ordem = 0;
    if (PartesCodigo(m_w.Codigo()->text(), local, ordem)) {
      DefineNumero(local);
      DefineOrdem(ordem);
    } else if (m_w.Codigo()->text().trimmed().isEmpty()) {
      // An emptied code (a new card): the order 0, the location kept.
      DefineOrdem(0);
      const QSignalBlocker b(m_w.Codigo());
      m_w.Codigo()->setText(codigo());
    }
  }
  // The area open or closed with the card's mode.
  void ActivaCodigo(bool on) {
    setEnabled(on);
    if (on)
      DefineNumero(m_numero->value());
  }

  // The search button: the number's checks, then the look-up of the code.
  void Pesquisa() {
    const QString erro = ValidaNumeracao(m_tipo->currentIndex(), LerNumero(), LerOrdem());
    if (!erro.isEmpty()) {
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("Validação do Código da Regra."), 4, 0, &m_w);
      return;
    }
    VerificaCodigo();
  }

private:
  // The number box on or off: on it takes the system's window background, off the window's own back colour
  // (in every colour group, so the locked box shows it too).
  void activaNumero(bool on) {
    m_numero->setEnabled(on);
    QPalette p = m_numero->palette();
    p.setColor(QPalette::Base, on ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                                  : m_w.palette().color(QPalette::Active, QPalette::Window));
    m_numero->setPalette(p);
  }
  QString codigo() const { return QStringLiteral("%1/%2").arg(LerNumero()).arg(LerOrdem()); }
  // The frame's code box takes the code; with change tracking on it marks the code typed.
  void escreveCodigo() {
    const QScopedValueRollback<bool> g(m_aEscrever, true);
    m_w.Codigo()->setText(codigo());
  }
  void escolheLocal(int i) {
    const bool livre = i == m_tipo->count() - 1;
    activaNumero(livre);
    const QSignalBlocker b(m_numero);
    if (livre && m_numero->value() < cls06Regra::PrimeiraLivre)
      m_numero->setValue(cls06Regra::PrimeiraLivre);
    else if (!livre)
      m_numero->setValue(i);
    escreveCodigo();
  }
  void VerificaCodigo() {
    if (m_w.MudarCodigo()) {
      // A supervisor's new code: told when a rule has it (the rule's own included).
      if (m_w.PesquisaRegisto(false))
        CV2004RotinasBase::Mensagem(QStringLiteral("Novo código ja está afecto a outro registo."),
                                    CV2004RotinasBase::TituloMensagem(), 1, 0, &m_w);
      return;
    }
    if (m_w.CodigoAlterado())
      m_w.ValidaSaidaCodigo();
  }

  RecordWindow &m_w;
  QComboBox *m_tipo = nullptr;
  QSpinBox *m_numero = nullptr;
  QSpinBox *m_ordem = nullptr;
  QPushButton *m_pesquisa = nullptr;
  bool m_aEscrever = false; // the area is writing the frame's code box
};

namespace {

// The delete of the rule on the card or of the list's current row, after the
// question. A list row that is no rule (a group's) is asked about and nothing
// is deleted. After a delete on the card its data stays shown and the order
// goes to 0, so that the code counts as typed (mode 5) until it is looked up
// again; on the list the row before the deleted one becomes current.
void Eliminar(RecordWindow &w) {
  if (!w.Ligacao() || !w.Loja())
    return;
  LayoutGrid *g = w.Grelha();
  const bool naFicha = w.FichaVisivel();
  const int posicao = g->currentRow();
  const qint64 id = naFicha ? (w.EmInsercao() ? 0 : w.IdRegisto().toLongLong())
                            : w.ValorColunaLista(QStringLiteral("IdRegra")).toLongLong();
  if (id < 0)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma eliminação deste registo."), QString::fromUtf8(Titulo), 3,
                                   0, &w))
    return;
  if (id > 0) {
    QString erro;
    const QString codigo = naFicha ? w.CodigoMostrado() : w.CodigoDaLinha();
    const RecordStore::Resultado res = w.Loja()->Elimina(codigo, erro, id);
    if (res == RecordStore::Resultado::Recusado) {
      CV2004RotinasBase::Mensagem(erro, QString::fromUtf8(Titulo), 2, 0, &w);
      return;
    }
    if (res != RecordStore::Resultado::Feito) {
      QString m = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return;
    }
  }
  w.CarregaLista(false);
  if (naFicha) {
    if (auto *k = w.Parte<ChaveRegra>()) {
      k->EscreveOrdem(0);
      k->Tipo()->setFocus();
    }
  } else {
    if (posicao > 0 && g->rowCount() > 0)
      g->setCurrentRow(std::min(posicao - 1, g->rowCount() - 1));
    g->tableView()->setFocus();
  }
  w.ActivaBotoesGrelha();
}

// A column of the list: its header and text alignments and its empty-value text.
GridColumn &alinha(GridColumn &g, GridAlignment cabecalho, GridAlignment texto, bool nd = true) {
  g.headerAlignment = cabecalho;
  g.textAlignment = texto;
  if (nd)
    g.noValueText = QStringLiteral("N/D");
  return g;
}

// The position chosen in a list of the card (-1 none).
int posicao(const RecordWindow &w, const Controlo<QComboBox> &lista) {
  const QComboBox *l = lista.em(w);
  return l ? l->currentIndex() : -1;
}

GridValueList passosLista() {
  GridValueList l;
  l.add(0, QStringLiteral("Termina"));
  l.add(1, QStringLiteral("Continua"));
  l.add(2, QStringLiteral("Ir Para Regra Nº"));
  return l;
}

} // namespace

namespace {

// The card's fields, with the list's columns they give in the list's order.
void declaraFicha(RecordWindowConfig &c) {
  using A = GridAlignment;
  FichaDeclarada &f = c.ficha;
  auto titulo = f.texto(QStringLiteral("DescRegra"), QStringLiteral("Título :"), acima(0, 0, 2))
                    .nome(QStringLiteral("EcrTxt_0"))
                    .naLista(QStringLiteral("Designação/Titulo da Regra"), 3000, QStringLiteral("Título da Regra"),
                             QString(), QStringLiteral("N/D"));
  titulo.colunaLista().position = 4;
  auto activa =
      f.caixa(QStringLiteral("ActivaRegra"), QStringLiteral("Activa"), acima(0, 2))
          .nome(QStringLiteral("EcrFlag_0"))
          .naLista(QStringLiteral("Activa"), 600, QStringLiteral("Regra Activa (S/N)"), QStringLiteral("Activo:"));
  activa.colunaLista().editKind = GridEditKind::CheckBox;
  activa.colunaLista().position = 6;
  f.titulo(QStringLiteral(" Regra (T-SQL) ao realizar a operação ->"), acima(1, 0));
  auto uso = f.lista(QStringLiteral("UsoRegra"), QString(), cls06Regra::NomesUso(), acima(2, 0))
                 .nome(QStringLiteral("EcrList_3"))
                 .naLista(QStringLiteral("Operação"), 1000, QStringLiteral("Operação onde a regra é utilizada"));
  // The list names the operations up to "Após Gravar"; the card's last, "Ao Imprimir", has no name there.
  const QStringList usos = cls06Regra::NomesUso();
  for (int i = 0; i < usos.size() && i <= cls06Regra::AposGravar; ++i)
    uso.colunaLista().valueList.add(i, usos.at(i));
  alinha(uso.colunaLista(), A::Left, A::Left).position = 5;
  // Only a rule run after the save may ask for confirmation; any other operation answers "Não".
  f.lista(QStringLiteral("SNRegra"), QStringLiteral(" Pede Confirmação"),
          {QStringLiteral("Não"), QStringLiteral("Sim")}, acima(2, 2))
      .nome(QStringLiteral("EcrList_4"))
      .activoSe([uso = uso.controlo()](const RecordWindow &w) { return posicao(w, uso) == cls06Regra::AposGravar; })
      .inactivoCom(0);
  auto tsql = f.notas(QStringLiteral("TSQLRegra"), QString(), acima(3, 0, 7))
                  .nome(QStringLiteral("EcrTxt_1"))
                  .largura(3800)
                  .naListaOculta(QStringLiteral("T-SQL"), 950, QStringLiteral("Comando T-SQL da regra"),
                                 QStringLiteral("TSQL: "));
  alinha(tsql.colunaLista(), A::Left, A::Left, false).position = 13;
  auto comparacao = f.lista(QStringLiteral("TipoResRegra"), QStringLiteral(" Resultado esperado"),
                            cls06Regra::NomesComparacao(), acima(4, 0))
                        .nome(QStringLiteral("EcrList_0"))
                        .controlo();
  // "Sempre válida" expects no result.
  const int sempre = int(cls06Regra::NomesComparacao().size()) - 1;
  f.inteiro(QStringLiteral("ResultRegra"), QString(), acima(4, 1))
      .larguraNaFicha(750)
      .nome(QStringLiteral("EcrValor_0"))
      .activoSe([comparacao, sempre](const RecordWindow &w) { return posicao(w, comparacao) != sempre; });
  // A step's rule number only for "Segue para a Regra nº".
  const int segue = int(cls06Regra::NomesPasso().size()) - 1;
  auto ok = f.lista(QStringLiteral("OkRegra"), QStringLiteral(" Se verificar o resultado"), cls06Regra::NomesPasso(),
                    acima(4, 2))
                .nome(QStringLiteral("EcrList_1"))
                .naLista(QStringLiteral("Ok"), 1000, QStringLiteral("Decisão após regra verificada"));
  ok.colunaLista().valueList = passosLista();
  alinha(ok.colunaLista(), A::Left, A::Left).position = 7;
  f.inteiro(QStringLiteral("OkNextRegra"), QString(), acima(4, 3))
      .larguraNaFicha(750)
      .nome(QStringLiteral("EcrValor_1"))
      .activoSe([ok = ok.controlo(), segue](const RecordWindow &w) { return posicao(w, ok) == segue; });
  auto erro = f.lista(QStringLiteral("ErrRegra"), QStringLiteral(" Se falhar o resultado"), cls06Regra::NomesPasso(),
                      acima(5, 2))
                  .nome(QStringLiteral("EcrList_2"))
                  .naLista(QStringLiteral("Erro"), 1000, QStringLiteral("Decisão após falha ao verificar regra"));
  erro.colunaLista().valueList = passosLista();
  alinha(erro.colunaLista(), A::Left, A::Left).position = 9;
  f.inteiro(QStringLiteral("ErrNextRegra"), QString(), acima(5, 3))
      .larguraNaFicha(750)
      .nome(QStringLiteral("EcrValor_2"))
      .activoSe([erro = erro.controlo(), segue](const RecordWindow &w) { return posicao(w, erro) == segue; });
  // The failure's handling, without a label of its own, is a check box in the list ("Ver Msg."), a column of the list's
  // own.
  auto falha = f.lista(QStringLiteral("FalhaRegra"), QString(), cls06Regra::NomesFalha(), acima(5, 0, 3))
                   .nome(QStringLiteral("EcrList_5"));
  auto msg = f.notas(QStringLiteral("MsgRegra"), QString(), acima(6, 0, 3))
                 .nome(QStringLiteral("EcrTxt_3"))
                 .naLista(QStringLiteral("Mensagem"), 950, QStringLiteral("Mensagem se a regra falhar"),
                          QStringLiteral("Mensagem: "));
  alinha(msg.colunaLista(), A::Left, A::Left, false).position = 12;
  // The message is typed only when a failure is told: applied as the failure
  // list is chosen and as a rule is put on the card, not each time a mode
  // opens the card's fields.
  const auto mensagemSegueFalha = [falha = falha.controlo(), m = msg.controlo()](RecordWindow &w) {
    QComboBox *l = falha.em(w);
    if (QPlainTextEdit *t = m.em(w); l && t)
      t->setEnabled(l->isEnabled() && l->currentIndex() != 0);
  };
  falha.aoMudar(mensagemSegueFalha);
  c.carregaFicha += [mensagemSegueFalha](RecordWindow &w, const QSqlRecord &) { mensagemSegueFalha(w); };
  f.notas(QStringLiteral("ObsRegra"), QStringLiteral(" Notas"), acima(6, 2, 3)).nome(QStringLiteral("EcrTxt_2"));
}

// The list's own columns: the location's, the number and the order first, the
// stamps and the row's other columns hidden.
void declaraColunas(RecordWindowConfig &c) {
  using A = GridAlignment;
  GridColumn &local = c.colunaLista(QStringLiteral("LocalFixo"), QStringLiteral("Tabela"), 1000,
                                    QStringLiteral("Tipo de Regra"), QString(), QStringLiteral("N/D"));
  local.valueType = GridValueType::Integer;
  alinha(local, A::Left, A::Left, false).position = 1;
  local.valueList.add(-1, QStringLiteral("Livre"));
  const QStringList nomes = cls06Regra::PreencherReservados();
  for (int i = 0; i < nomes.size() - 1; ++i)
    local.valueList.add(i, nomes.at(i));
  GridColumn &numero = c.colunaLista(QStringLiteral("LocalRegra"), QStringLiteral("Nº Regra"), 800,
                                     QStringLiteral("Nº de Identificação da Regra"), QString(), QStringLiteral("N/D"));
  numero.valueType = GridValueType::Integer;
  alinha(numero, A::Centre, A::Centre).position = 2;
  GridColumn &ordem =
      c.colunaLista(QStringLiteral("OrdemRegra"), QStringLiteral("Nº Ordem"), 800,
                    QStringLiteral("Ordem de Execução dentro da Regra"), QString(), QStringLiteral("N/D"));
  ordem.valueType = GridValueType::Integer;
  alinha(ordem, A::Centre, A::Centre).position = 3;
  // The steps' rule numbers: headers to the left, numbers centred (a number
  // field's own column would put both to the right).
  for (const auto &[chave, legenda, dica, pos] :
       {std::tuple{"OkNextRegra", "Seguinte(Ok)", "Regra seguinte se esta for verificada", 8},
        std::tuple{"ErrNextRegra", "Seguinte(Erro)", "Regra seguinte se esta não for verificada", 10}}) {
    GridColumn &seguinte = c.colunaLista(QString::fromLatin1(chave), QString::fromLatin1(legenda), 850,
                                         QString::fromUtf8(dica), QString(), QStringLiteral("N/D"));
    seguinte.valueType = GridValueType::Integer;
    alinha(seguinte, A::Left, A::Centre).position = pos;
  }
  GridColumn &verMsg = c.colunaLista(QStringLiteral("FalhaRegra"), QStringLiteral("Ver Msg."), 600,
                                     QStringLiteral("Mostra Mensagem de erro (S/N)"), QStringLiteral("Ver Msg."));
  verMsg.valueType = GridValueType::Boolean;
  verMsg.editKind = GridEditKind::CheckBox;
  verMsg.position = 11;
  GridColumn &user =
      c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("User"), 950,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  alinha(user, A::Centre, A::Left, false).position = 14;
  user.visible = false;
  GridColumn &data = c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1200,
                                   QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  data.valueType = GridValueType::Date;
  data.format = QStringLiteral("dd-MM-yyyy");
  alinha(data, A::Centre, A::Centre, false).position = 15;
  data.visible = false;
  // The row's other columns, hidden (the column tools show them again).
  int posicao = 16;
  for (const char *oculta : {"ObsRegra", "TipoResRegra", "ResultRegra", "SNRegra", "Registo"}) {
    GridColumn &o = c.colunaLista(QString::fromLatin1(oculta), QString::fromLatin1(oculta), 950);
    o.visible = false;
    o.position = posicao++;
  }
}

// The toolbar's and side bar's commands: the T-SQL check, the rules'
// listings in a group of their own, the group box key, the export and import.
void declaraBarra(RecordWindowConfig &c) {
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("SQL"),
                                                      QStringLiteral("Verificar T-SQL"), VerificaTSQL};
  // The listings of the rules in a group of their own, "Consultas", between the card's and the list's.
  const QString consultas = QStringLiteral("OUTROS");
  c.comandosBarra << RecordWindowConfig::ComandoBarra{consultas, QStringLiteral("IMPREGRA"),
                                                      QStringLiteral("Pré-Visualizar Regra"), PreVisualizaRegra};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{consultas, QStringLiteral("IMPLISTA"),
                                                      QStringLiteral("Lista de Regras"), ListaDeRegras};
  c.preparaJanela += [](RecordWindow &w) { new ChaveRegra(w); };
  // "Grupos": with a group defined, every group of the list is shown closed.
  c.preparaJanela += [](RecordWindow &w) { w.Lista()->gruposFechadosAposDialogo = true; };
  // The group box key stays pressed while the list's group box shows (a saved view may show it too).
  c.preparaJanela += [](RecordWindow &w) {
    if (QAction *a = w.Tecla(QStringLiteral("AGRUPAR")))
      a->setCheckable(true);
  };
  c.botoesDefinidos += [](RecordWindow &w) {
    QAction *a = w.Tecla(QStringLiteral("AGRUPAR"));
    if (LayoutGrid *g = w.Grelha(); a && g)
      a->setChecked(g->groupByBoxVisible());
  };
  // With no saved view the list is sorted by the number, then the order (as numbers: 2 before 10).
  c.preparaJanela += [](RecordWindow &w) {
    GrelhaDetalhe *l = w.Lista();
    l->apresentacao = [anterior = l->apresentacao](LayoutGrid &g) {
      if (anterior)
        anterior(g);
      g.setSortKeys({GridLayout::Level{QStringLiteral("LocalRegra"), 1, 0},
                     GridLayout::Level{QStringLiteral("OrdemRegra"), 1, 0}});
    };
  };
  // The bar in its groups, with the list's short tips; the views box has none.
  c.barraPropria = TeclasBarra::Todas(TeclasBarra::ComDicasLista({{"COMBO", ""}}), true);
  // "HELP" does nothing here.
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    if (chave == QLatin1String("HELP"))
      return true;
    if (chave != QLatin1String("ELIMINAR"))
      return false;
    Eliminar(w);
    return true;
  };
  c.preparaJanela += [consultas, lista = c.grupoLista](RecordWindow &w) {
    ButtonBar *b = w.Barra();
    const ButtonBarGroup *g = b ? b->group(lista) : nullptr;
    if (!g)
      return;
    const ButtonBarGroup copia = *g;
    b->removeGroup(lista);
    b->addGroup(consultas, QStringLiteral("Consultas"));
    b->addItem(consultas, QStringLiteral("IMPREGRA"), QStringLiteral("Pré-Visualizar Regra"));
    b->addItem(consultas, QStringLiteral("IMPLISTA"), QStringLiteral("Lista de Regras"));
    b->addGroup(copia.key, copia.caption);
    b->setGroupTip(copia.key, copia.tip);
    for (const ButtonBarItem &i : copia.items) {
      b->addItem(copia.key, i.key, i.caption, i.tag, i.iconKey);
      b->setItemTip(copia.key, i.key, i.tip);
    }
  };
  c.comp.pesquisaNaFicha = false; // the card has no search box
  // The list's group: the groups' tools, no card view, then the exchange of rules.
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoLista, QStringLiteral("EXPORTAR"),
                                                      QStringLiteral("Exportar Regras"), ExportarRegras};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoLista, QStringLiteral("IMPORTAR"),
                                                      QStringLiteral("Importar Regras"), ImportarRegras};
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Regra");
  c.colunaId = QStringLiteral("IdRegra");
  c.colunaCodigo = QStringLiteral("CodRegra");
  c.expressaoCodigo = expressaoCodigo();
  c.titulo = c.legenda = QString::fromUtf8(Titulo);
  c.tituloFicha = QStringLiteral("Configurar Regra");
  c.tituloLista = QStringLiteral("Lista de Regras");
  c.larguraMinima = 10590;
  c.alturaMinima = 7300;
  c.formVistas = VistaLista;
  c.comp.abreSempreNaLista = true;
  // The picture beside the list's title switches editing the rules in the list.
  c.comp.edicaoNaLista = true;
  c.comp.repoeApostrofe = true;
  c.comp.fechoPerguntaComGravar = true;
  c.comp.listasNoPrimeiroItem = true;
  // Esc with nothing pending goes on to the focused control; Delete anywhere on the list deletes its row.
  c.comp.escapeFocaFechar = false;
  c.comp.deleteNaJanela = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  // Esc on the list closes the window; a change about to be lost asks OK or Cancel under a stop.
  c.comp.escapeFechaLista = true;
  c.comp.perdaOkCancelar = true;
  // Enter on the list moves the focus on; a double-click opens the row's card.
  c.comp.enterAbreLinha = false;
  // A code confirmed by the search button puts the list on its rule.
  c.comp.codigoMoveLista = true;
  // The code checks run from the search button only: a taken code meets the table's unique index at the save.
  c.comp.codigoNovoVistoAoGravar = false;
  c.textos.avisaValorInvalido = true;
  c.textos.tituloValorInvalido = kEmpresa;
  c.textos.tituloFalhaGravar = QString::fromUtf8(Titulo);
  c.textos.falhaGravar = QStringLiteral("FALHA AO ACTUALIZAR/INSERIR REGISTO DE ARMAZEM");
  c.textos.falhaEliminar = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
  c.textos.falhaLer = QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO");
  // A list that cannot be read offers "TERMINAR"; otherwise it is read again without the view's filter.
  c.textos.falhaLista = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
  c.comp.repeteListaFalhada = true;
  c.comp.repeteListaSemFiltro = true;
  c.textoConfirmaEliminar = QStringLiteral("Confirma eliminação deste registo.");
  c.textoCodigoVazio = QStringLiteral("Tipo/Número da regra é inválido.");
  c.cabecalho1Lista = QStringLiteral("\nLISTAGEM DE REGRAS");
  // The code "local/ordem", as stored and compared.
  c.formataCodigo = [](const QString &t) {
    int local = 0, ordem = 0;
    return PartesCodigo(t, local, ordem) ? QStringLiteral("%1/%2").arg(local).arg(ordem) : t.trimmed();
  };
  // A row's code "local/ordem" is read from its number and order (none for a group's row): the list holds the
  // table's columns and the location alone.
  c.codigoDaLinha = [](const LayoutGrid &g, int linha) {
    const QVariant local = g.value(linha, QStringLiteral("LocalRegra")),
                   ordem = g.value(linha, QStringLiteral("OrdemRegra"));
    if (local.isNull() || ordem.isNull())
      return QString();
    return QStringLiteral("%1/%2").arg(local.toLongLong()).arg(ordem.toLongLong());
  };
  c.sqlLista = QStringLiteral("SELECT * FROM (SELECT B.*, CASE WHEN B.LocalRegra > 3 THEN -1 ELSE "
                              "B.LocalRegra END AS LocalFixo FROM Regra AS B) AS LISTA");
  c.gravaRegisto = grava;
  c.legendaCodigo = QStringLiteral("Regra");
  c.mudancaCodigo = MudancaCodigo::Supervisores;
  c.comp.eliminarPelaColuna = QStringLiteral("IdRegra");
  c.comp.teclasListaFicamNaFicha = true;
  // A rule consulted on the card can be deleted even when the list shows no row.
  c.comp.eliminarFichaSemLinhas = true;
  c.comp.eliminarTeclaFichaSemLinhas = true;
  // The list face's tools, printing and views box, and the MOVE keys, stay on with no row (nothing to act on).
  c.comp.teclasListaVazia = true;
  c.comp.moveSempreActivos = true;
  c.comp.vistasListaActivas = true;
  // PgUp, PgDn and the MOVE keys put the next rule on the card whatever it holds, without a question.
  c.comp.movePerguntaPerda = false;
  // A move onto a group's row (no rule) leaves the card as it was.
  c.comp.moveSemCodigoFica = true;
  // The card's row is the table's: its code is written from the location and the order.
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &linha) {
    const QSignalBlocker b(w.Codigo());
    w.Codigo()->setText(QStringLiteral("%1/%2")
                            .arg(linha.value(QStringLiteral("LocalRegra")).toInt())
                            .arg(linha.value(QStringLiteral("OrdemRegra")).toInt()));
    if (auto *k = w.Parte<ChaveRegra>())
      k->DoCodigo();
  };
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    if (auto *k = w.Parte<ChaveRegra>())
      k->DoCodigo();
  };
  // The code area follows the mode: open to look a code up, closed while the data is edited.
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo m) {
    auto *k = w.Parte<ChaveRegra>();
    if (!k)
      return;
    k->DoCodigo();
    using M = EstadoFicha::Modo;
    if (m == M::Consulta || m == M::Insercao || m == M::NovoComCodigo)
      k->ActivaCodigo(true);
    else if (m == M::Alterada)
      k->ActivaCodigo(false);
    // A code being typed: the rule's data stays closed until the search button confirms the code.
    if (m == M::CodigoEscrito)
      w.ActivaCamposFicha(false);
    // A blank card: the focus on the location list, at once on a card shown (what Escape does next then finds it
    // there), else once the card shows.
    if (m == M::Insercao && k->Tipo()->isVisible())
      k->Tipo()->setFocus();
    else if (m == M::Insercao)
      QTimer::singleShot(0, k->Tipo(), [t = k->Tipo()] { t->setFocus(); });
  };

  declaraFicha(c);
  declaraColunas(c);
  declaraBarra(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

namespace {

// The rule engine behind the viewer's rules: the free number's rules on the
// viewer's connection, run as after a save (operation 5).
class RegrasDaListagem : public frm06VerListagem::RegrasCelula {
public:
  RegrasDaListagem(DbConnection &cn, int numero) {
    m_motor.setAdoCn(&cn);
    m_motor.LoadRegrasLivres(numero);
  }
  bool Activa() const override { return m_motor.Activa(); }
  Resposta Valida(qint64 id, const QString &codigo, const QString &utilizador) override {
    m_motor.PrepararValidacao();
    Resposta r;
    r.aceite = m_motor.ValidarRegras(cls06Regra::AposGravar, int(id), codigo, utilizador);
    r.erro = m_motor.OcorreuErro();
    r.mensagem = m_motor.Mensagem();
    for (int i = 1; i <= m_motor.NumeroMsg(); ++i)
      r.mensagens.append({m_motor.MsgErro(i), m_motor.MsgTitulo(i)});
    return r;
  }

private:
  cls06Regra m_motor;
};

} // namespace

void InstalaNasListagens() {
  frm06VerListagem::regras() = [](DbConnection &cn, int numero) -> std::unique_ptr<frm06VerListagem::RegrasCelula> {
    return std::make_unique<RegrasDaListagem>(cn, numero);
  };
}

} // namespace frm06Regras

#include "frm06Regras.moc"
