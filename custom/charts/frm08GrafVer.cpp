#include "frm08GrafVer.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/CaixaData.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
QString s(const char *t) {
  return QString::fromUtf8(t);
}
} // namespace

frm08GrafVer *frm08GrafVer::MostrarGrafico(const Contexto &ctx, int numero, Cls2004ListaParSql *parametros,
                                           QString &erro, QWidget *pai) {
  QString falha;
  std::unique_ptr<DbConnection> cn = DbConnection::open(ctx.cadeiaLigacao, ctx.tempos, &falha);
  if (!cn) {
    erro = s("FALHA AO CARREGAR DEFINIÇÕES DO GRÁFICO\n%1").arg(falha);
    return nullptr;
  }
  RegistoGraficos::Linha linha;
  // The user's right is checked here, where the chart opens, whoever asks.
  if (RegistoGraficos::Abre(*cn, numero, ctx.utilizador, linha, erro) != RegistoGraficos::Acesso::Permitido)
    return nullptr;
  auto *w = new frm08GrafVer(ctx, std::move(linha), parametros, pai);
  w->setAttribute(Qt::WA_DeleteOnClose);
  return w;
}

frm08GrafVer::frm08GrafVer(const Contexto &ctx, RegistoGraficos::Linha linha, Cls2004ListaParSql *parametros,
                           QWidget *pai)
    : QWidget(pai), m_ctx(ctx), m_linha(std::move(linha)), m_parametros(parametros ? parametros : &m_semParametros) {
  setObjectName(QStringLiteral("frm08GrafVer"));
  setWindowTitle(s("Gráfico Nº %1 - %2").arg(m_linha.def.Numero()).arg(m_linha.def.Titulo()));
  auto *topo = new QVBoxLayout(this);
  m_filtro = new QWidget(this);
  m_filtro->setObjectName(QStringLiteral("frFiltro"));
  m_grelhaFiltro = new QGridLayout(m_filtro);
  topo->addWidget(m_filtro);

  auto *barra = new QHBoxLayout;
  auto *desenhar = new QPushButton(s("Desenhar"), this);
  desenhar->setObjectName(QStringLiteral("btDesenhar"));
  auto *sobre = new QPushButton(s("Sobre ..."), this);
  sobre->setObjectName(QStringLiteral("btSobre"));
  sobre->setToolTip(m_linha.def.AutorCopyright());
  auto *imprimir = new QPushButton(s("Imprimir"), this);
  imprimir->setObjectName(QStringLiteral("btImprimir"));
  auto *guardar = new QPushButton(s("Guardar Aspecto"), this);
  guardar->setObjectName(QStringLiteral("btAspecto"));
  m_tema = new QComboBox(this);
  m_tema->setObjectName(QStringLiteral("cbTema"));
  m_tema->addItems(
      {s("Claro"), s("Azul"), s("Escuro"), s("Areia"), s("Natural"), s("Contraste"), s("Gelo"), s("Azul Escuro")});
  m_legenda = new QCheckBox(s("Legenda"), this);
  m_legenda->setObjectName(QStringLiteral("chkLegenda"));
  m_rotulos = new QCheckBox(s("Valores"), this);
  m_rotulos->setObjectName(QStringLiteral("chkRotulos"));
  m_linhas = new QCheckBox(s("Linhas"), this);
  m_linhas->setObjectName(QStringLiteral("chkLinhas"));
  m_linhas->setVisible(m_linha.def.TipoGrafico() == 0);
  barra->addWidget(desenhar);
  barra->addWidget(new QLabel(s("Tema:"), this));
  barra->addWidget(m_tema);
  barra->addWidget(m_legenda);
  barra->addWidget(m_rotulos);
  barra->addWidget(m_linhas);
  barra->addStretch();
  barra->addWidget(sobre);
  barra->addWidget(imprimir);
  barra->addWidget(guardar);
  topo->addLayout(barra);

  m_vista = new QChartView(new QChart, this);
  m_vista->setObjectName(QStringLiteral("Grafico"));
  m_vista->setRenderHint(QPainter::Antialiasing);
  m_vista->setMinimumSize(480, 320);
  topo->addWidget(m_vista, 1);

  QString aviso;
  if (!m_linha.aspecto.isEmpty() && !AspectoGrafico::Le(m_linha.aspecto, m_aspecto, aviso))
    mostra(aviso);
  setAspecto(m_aspecto);

  connect(desenhar, &QPushButton::clicked, this, [this] { Desenha(); });
  connect(sobre, &QPushButton::clicked, this, [this] {
    MessageRequest r;
    r.text = s("%1\nVersão %2\nAutor: %3\n%4\n%5")
                 .arg(m_linha.def.Titulo(), m_linha.def.Versao(), m_linha.def.AutorNome(), m_linha.def.AutorCopyright(),
                      m_linha.def.Observacoes())
                 .trimmed();
    r.caption = s("Visualizar Gráficos");
    r.kind = 1;
    r.owner = this;
    DialogService::current().message(r);
  });
  // Printed to a PDF file the user names.
  connect(imprimir, &QPushButton::clicked, this, [this] {
    const QString nome = QFileDialog::getSaveFileName(
        this, s("Imprimir"), QStringLiteral("Grafico%1.pdf").arg(m_linha.def.Numero()), s("Ficheiros PDF (*.pdf)"));
    QString e;
    if (!nome.isEmpty() && !ImprimePdf(nome, e))
      mostra(e);
  });
  connect(guardar, &QPushButton::clicked, this, [this] {
    QString e;
    if (!GuardaAspecto(e))
      mostra(e);
  });
  auto muda = [this] {
    m_aspecto.tema = m_tema->currentIndex();
    m_aspecto.legenda = m_legenda->isChecked();
    m_aspecto.rotulos = m_rotulos->isChecked();
    m_aspecto.linhas = m_linhas->isChecked();
    Desenha();
  };
  connect(m_tema, &QComboBox::currentIndexChanged, this, muda);
  connect(m_legenda, &QCheckBox::toggled, this, muda);
  connect(m_rotulos, &QCheckBox::toggled, this, muda);
  connect(m_linhas, &QCheckBox::toggled, this, muda);

  ConstruirParametros();
  if (!m_param.TemParametros())
    QTimer::singleShot(10, this, [this] { Desenha(); });
}

void frm08GrafVer::mostra(const QString &texto) {
  MessageRequest r;
  r.text = texto;
  r.caption = s("Visualizar Gráficos");
  r.kind = 4;
  r.owner = this;
  DialogService::current().message(r);
}

void frm08GrafVer::setAspecto(const AspectoGrafico &a) {
  m_aspecto = a;
  const QSignalBlocker b1(m_tema), b2(m_legenda), b3(m_rotulos), b4(m_linhas);
  m_tema->setCurrentIndex(a.tema);
  m_legenda->setChecked(a.legenda);
  m_rotulos->setChecked(a.rotulos);
  m_linhas->setChecked(a.linhas);
  aplicaAspecto();
}

QChart *frm08GrafVer::grafico() const {
  return m_vista->chart();
}

void frm08GrafVer::aplicaAspecto() {
  QChart *c = m_vista->chart();
  c->setTheme(QChart::ChartTheme(m_aspecto.tema));
  c->legend()->setVisible(m_aspecto.legenda);
  static const Qt::Alignment lados[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignRight, Qt::AlignLeft};
  c->legend()->setAlignment(lados[qBound(0, m_aspecto.posicaoLegenda, 3)]);
  c->setAnimationOptions(m_aspecto.animacao ? QChart::SeriesAnimations : QChart::NoAnimation);
  c->setTitle(m_linha.def.Titulo());
}

void frm08GrafVer::ConstruirParametros() {
  ContextoSqlListagem ctx = m_ctx.sql;
  cls2022ListarFazSQL processador(ctx);
  QString sql = m_linha.def.cmdSQL();
  processador.SubstituirConfiguracoes(sql);
  m_param.Constroi(sql, m_parametros, m_ctx.hoje);
  const auto &ps = m_param.parametros();
  for (int i = 0; i < ps.size(); ++i) {
    const auto &p = ps.at(i);
    const int n = i + 1;
    const int linha = i / 2, coluna = (i % 2) * 2;
    auto *rotulo = new QLabel(p.etiqueta + QStringLiteral(": "), m_filtro);
    rotulo->setObjectName(QStringLiteral("pEtiq_%1").arg(n));
    m_grelhaFiltro->addWidget(rotulo, linha, coluna);
    QWidget *e = nullptr;
    if (p.tipo == QLatin1Char('D')) {
      auto *d = new CaixaData(*Sessao::atual().relogio, m_filtro);
      d->setDate(p.data);
      d->setObjectName(QStringLiteral("pData_%1").arg(n));
      d->setEnabled(!p.bloqueado);
      e = d;
    } else if (p.tipo == QLatin1Char('T') || p.tipo == QLatin1Char('N')) {
      auto *t = new QLineEdit(p.texto, m_filtro);
      t->setObjectName(QStringLiteral("%1_%2").arg(p.tipo == QLatin1Char('T') ? s("ptext") : s("pNum")).arg(n));
      e = t;
    } else if (p.tipo == QLatin1Char('L')) {
      auto *l = new QComboBox(m_filtro);
      l->setObjectName(QStringLiteral("PLista_%1").arg(n));
      for (const auto &[texto, valor] : p.lista)
        l->addItem(texto, valor);
      e = l;
    }
    m_entradas << e;
    if (e) {
      m_grelhaFiltro->addWidget(e, linha, coluna + 1);
      rotulo->setBuddy(e);
    }
  }
  m_filtro->setVisible(!ps.isEmpty());
}

QVariantList frm08GrafVer::entradas() const {
  QVariantList v;
  for (QWidget *e : m_entradas) {
    if (auto *d = qobject_cast<QDateEdit *>(e))
      v << d->date();
    else if (auto *t = qobject_cast<QLineEdit *>(e))
      v << t->text();
    else if (auto *l = qobject_cast<QComboBox *>(e))
      v << QString::number(l->currentData().toInt());
    else
      v << QVariant();
  }
  return v;
}

bool frm08GrafVer::Desenha() {
  QString sql, erro;
  QVariantList valores;
  if (!m_param.ConstroiSQL(entradas(), sql, valores, erro)) {
    mostra(erro);
    return false;
  }
  ExecucaoListagem execucao(m_ctx.cadeiaLigacao, m_ctx.tempos, DadosGrafico::Contexto(m_ctx.sql),
                            s("Gráfico Nº %1").arg(m_linha.def.Numero()));
  DadosGrafico novos;
  if (!DadosGrafico::Carrega(execucao, sql, valores, novos, erro)) {
    mostra(erro);
    return false;
  }
  m_dados = novos;
  auto *c = new QChart;
  if (m_linha.def.TipoGrafico() == 0) {
    if (m_aspecto.linhas) {
      for (int sI = 0; sI < m_dados.series.size(); ++sI) {
        auto *l = new QLineSeries;
        l->setName(m_dados.series.at(sI));
        for (int p = 0; p < m_dados.pontos.size(); ++p)
          l->append(p, m_dados.valores.at(sI).at(p).toDouble());
        l->setPointLabelsVisible(m_aspecto.rotulos);
        c->addSeries(l);
      }
      c->createDefaultAxes();
      for (QAbstractAxis *eixo : c->axes(Qt::Horizontal))
        eixo->setTitleText(m_aspecto.tituloX);
      for (QAbstractAxis *eixo : c->axes(Qt::Vertical))
        eixo->setTitleText(m_aspecto.tituloY);
    } else {
      auto *barras = new QBarSeries;
      for (int sI = 0; sI < m_dados.series.size(); ++sI) {
        auto *b = new QBarSet(m_dados.series.at(sI));
        for (const Money &v : m_dados.valores.at(sI))
          *b << v.toDouble();
        barras->append(b);
      }
      barras->setLabelsVisible(m_aspecto.rotulos);
      c->addSeries(barras);
      auto *eixoX = new QBarCategoryAxis;
      eixoX->append(m_dados.pontos);
      eixoX->setTitleText(m_aspecto.tituloX);
      c->addAxis(eixoX, Qt::AlignBottom);
      barras->attachAxis(eixoX);
      auto *eixoY = new QValueAxis;
      eixoY->setTitleText(m_aspecto.tituloY);
      c->addAxis(eixoY, Qt::AlignLeft);
      barras->attachAxis(eixoY);
    }
  } else {
    auto *tarte = new QPieSeries;
    if (!m_dados.series.isEmpty())
      for (int p = 0; p < m_dados.pontos.size(); ++p)
        tarte->append(m_dados.pontos.at(p), m_dados.valores.at(0).at(p).toDouble());
    tarte->setLabelsVisible(m_aspecto.rotulos);
    c->addSeries(tarte);
  }
  QChart *antigo = m_vista->chart();
  m_vista->setChart(c);
  delete antigo;
  aplicaAspecto();
  return true;
}

bool frm08GrafVer::ImprimePdf(const QString &ficheiro, QString &erro) {
  QPdfWriter pdf(ficheiro);
  pdf.setTitle(m_linha.def.Titulo());
  pdf.setPageOrientation(QPageLayout::Landscape);
  QPainter p;
  if (!p.begin(&pdf)) {
    erro = s("Não foi possível escrever o ficheiro \"%1\".").arg(ficheiro);
    return false;
  }
  m_vista->render(&p, QRectF(0, 0, pdf.width(), pdf.height()));
  p.end();
  return true;
}

bool frm08GrafVer::GuardaAspecto(QString &erro) {
  QString falha;
  std::unique_ptr<DbConnection> cn = DbConnection::open(m_ctx.cadeiaLigacao, m_ctx.tempos, &falha);
  if (!cn) {
    erro = falha;
    return false;
  }
  return RegistoGraficos::GuardaAspecto(*cn, m_linha.def.Numero(), m_aspecto, erro);
}
