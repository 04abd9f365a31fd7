#include "frm2004ListaValidar.h"

#include "cls2004ListaProp.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/DialogService.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kEstilos[3] = {"ICON", "IMAGEM", "LOGO"};
const char *const kChaves[8] = {"UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO"};

QByteArray png(const QPixmap &p) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  p.save(&buf, "PNG");
  return b;
}

// The built-in pictures: numbered tiles of the gallery's size.
QPixmap tile(QSize tamanho, int n, const QColor &cor) {
  QPixmap p(tamanho);
  p.fill(cor);
  QPainter g(&p);
  g.setPen(Qt::white);
  g.drawRect(QRect(QPoint(0, 0), tamanho - QSize(1, 1)));
  if (n > 0)
    g.drawText(p.rect(), Qt::AlignCenter, QString::number(n));
  return p;
}

QPixmap galeria(frm2004ListaValidar::Figura f, int n) {
  static const QColor cores[8] = {0x1f4e79, 0x2e7d32, 0x8e2424, 0x6a1b9a, 0xef6c00, 0x00695c, 0x455a64, 0x795548};
  return tile(f == frm2004ListaValidar::Icone ? QSize(16, 16) : QSize(57, 75), n + 1, cores[n % 8]);
}

} // namespace

frm2004ListaValidar::frm2004ListaValidar(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ListaValidar"));
  setWindowTitle(QStringLiteral("Propriedades da Listagem v3 r1.0"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  LblTitulo = new QLabel(this);
  LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
  raiz->addWidget(LblTitulo);
  auto *grelha = new QGridLayout;
  const char *rotulos[2] = {" Copyright", " Autor "};
  for (int i = 0; i < 2; ++i) {
    EcrTxt[i] = new QLineEdit(this);
    EcrTxt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    grelha->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), this), i, 0);
    grelha->addWidget(EcrTxt[i], i, 1);
  }
  EcrNotas = new QPlainTextEdit(this);
  EcrNotas->setObjectName(QStringLiteral("EcrTxt_2"));
  EcrNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  EcrNotas->setFixedHeight(80);
  grelha->addWidget(new QLabel(QStringLiteral(" Notas "), this), 2, 0, Qt::AlignTop);
  grelha->addWidget(EcrNotas, 2, 1);
  raiz->addLayout(grelha);

  auto *filtros = new QHBoxLayout;
  ChkAutoVer = new QCheckBox(QStringLiteral("Ignora Filtro"), this);
  ChkAutoVer->setObjectName(QStringLiteral("ChkAutoVer"));
  ChkAutoVerDisable = new QCheckBox(QStringLiteral("Força Filtro"), this);
  ChkAutoVerDisable->setObjectName(QStringLiteral("ChkAutoVerDisable"));
  ListVersao = new QComboBox(this);
  ListVersao->setObjectName(QStringLiteral("ListVersao"));
  ListVersao->addItems({QStringLiteral("<= 2003"), QStringLiteral(">= 2004")});
  filtros->addWidget(ChkAutoVer);
  filtros->addWidget(ChkAutoVerDisable);
  filtros->addStretch();
  filtros->addWidget(new QLabel(QStringLiteral("Versão"), this));
  filtros->addWidget(ListVersao);
  raiz->addLayout(filtros);

  constroiFiguras(raiz);

  auto *fundo = new QHBoxLayout;
  btOk = new QPushButton(QStringLiteral("OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btFechar = new QPushButton(QStringLiteral("Fechar"), this);
  btFechar->setObjectName(QStringLiteral("btFechar"));
  fundo->addStretch();
  fundo->addWidget(btOk);
  fundo->addWidget(btFechar);
  raiz->addLayout(fundo);
  connect(btOk, &QPushButton::clicked, this, &frm2004ListaValidar::ok);
  connect(btFechar, &QPushButton::clicked, this, [this] {
    bOk = false;
    reject();
  });
}

// The icon, the image and the author's logo, each with its mark, its frame and
// its button, and the galleries to choose them from.
void frm2004ListaValidar::constroiFiguras(QVBoxLayout *raiz) {
  auto *figuras = new QHBoxLayout;
  const char *marcas[3] = {"chkIcon", "chkImg", "ChkLogo"};
  const char *textos[3] = {"Ícone", "Imagem", "Logotipo de Autor"};
  const char *molduras[3] = {"LblFundoIcon", "lblFundoImg", "lblFundoLogo"};
  const char *imagens[3] = {"ImgIcon", "ImgLis", "ImgLogo"};
  const char *botoes[3] = {"btIcon", "btImg", "btLogo"};
  for (int i = 0; i < 3; ++i) {
    Caixa &c = m_caixas[i];
    auto *col = new QVBoxLayout;
    c.marca = new QCheckBox(QString::fromUtf8(textos[i]), this);
    c.marca->setObjectName(QLatin1String(marcas[i]));
    c.moldura = new QLabel(this);
    c.moldura->setObjectName(QLatin1String(molduras[i]));
    c.moldura->setFrameShape(QFrame::Box);
    c.moldura->setFixedSize(i == Icone ? QSize(40, 40) : QSize(80, 96));
    c.imagem = new QLabel(c.moldura);
    c.imagem->setObjectName(QLatin1String(imagens[i]));
    c.imagem->setScaledContents(true);
    c.defeito = tile(i == Icone ? QSize(16, 16) : QSize(57, 75), 0, QColor(0x9e9e9e));
    c.imagem->setPixmap(c.defeito);
    auto *bt = new QPushButton(QStringLiteral("..."), this);
    bt->setObjectName(QLatin1String(botoes[i]));
    const Figura f = Figura(i);
    connect(bt, &QPushButton::clicked, this, [this, f] { procura(f); });
    connect(c.marca, &QCheckBox::toggled, this, [this, f] { marcaMudou(f); });
    col->addWidget(c.marca);
    col->addWidget(c.moldura);
    col->addWidget(bt);
    figuras->addLayout(col);
  }
  constroiGalerias(figuras);
  raiz->addLayout(figuras);
}

// The galleries: the icons' list and the images' list that the button shows.
void frm2004ListaValidar::constroiGalerias(QHBoxLayout *figuras) {
  ListaIcons = new QComboBox(this);
  ListaIcons->setObjectName(QStringLiteral("ListaIcons"));
  for (int n = 0; n < TamanhoGaleria(Icone); ++n)
    ListaIcons->addItem(QIcon(galeria(Icone, n)), QString(), QLatin1String(kChaves[n]));
  connect(ListaIcons, &QComboBox::activated, this, [this](int n) { EscolheGaleria(Icone, n); });
  btList = new QPushButton(QStringLiteral("Lista"), this);
  btList->setObjectName(QStringLiteral("btList"));
  ListaImagens = new QListWidget(this);
  ListaImagens->setObjectName(QStringLiteral("ListaImagens"));
  ListaImagens->setViewMode(QListView::IconMode);
  ListaImagens->setIconSize(QSize(57, 75));
  ListaImagens->setWindowFlags(Qt::Popup);
  for (int n = 0; n < TamanhoGaleria(Imagem); ++n) {
    auto *item = new QListWidgetItem(QIcon(galeria(Imagem, n)), QString(), ListaImagens);
    item->setData(Qt::UserRole, QLatin1String(kChaves[n]));
  }
  ListaImagens->setCurrentRow(0);
  ListaImagens->hide();
  ListaImagens->installEventFilter(this);
  connect(btList, &QPushButton::clicked, this, [this] {
    if (ListaImagens->isVisible()) {
      ListaImagens->hide();
      return;
    }
    // Beside the image frame, 60 twips (4 px) to its right.
    const QWidget *m = m_caixas[Imagem].moldura;
    ListaImagens->move(m->mapToGlobal(QPoint(m->width() + 4, 0)));
    ListaImagens->resize(300, 200);
    ListaImagens->show();
  });
  connect(ListaImagens, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *it) { EscolheGaleria(Imagem, ListaImagens->row(it)); });
  auto *galerias = new QVBoxLayout;
  galerias->addWidget(ListaIcons);
  galerias->addWidget(btList);
  galerias->addStretch();
  figuras->addLayout(galerias);
}

void frm2004ListaValidar::showEvent(QShowEvent *e) {
  if (!m_carregado)
    Carrega();
  QDialog::showEvent(e);
}

void frm2004ListaValidar::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_F1) {
    QString ficheiro = Sessao::atual().AjudaGeral;
    CV2004RotinasBase::MostraAjuda(this, 10044, ficheiro);
    return;
  }
  QDialog::keyPressEvent(e);
}

// While the dialog is active the application's help is the general one.
bool frm2004ListaValidar::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

bool frm2004ListaValidar::eventFilter(QObject *o, QEvent *e) {
  if (o == ListaImagens && e->type() == QEvent::FocusOut)
    ListaImagens->hide();
  return QDialog::eventFilter(o, e);
}

void frm2004ListaValidar::Carrega() {
  m_carregado = true;
  ListaIcons->setCurrentIndex(0);
  ListaImagens->setCurrentRow(0);
  if (!m_Lista)
    return;
  LblTitulo->setText(m_Lista->Titulo());
  EcrTxt[0]->setText(m_Lista->AutorCopyright());
  EcrTxt[1]->setText(m_Lista->AutorNome());
  EcrNotas->setPlainText(m_Lista->Observacoes());
  ChkAutoVer->setChecked(m_Lista->AutoVer() != 0);
  ChkAutoVerDisable->setChecked(m_Lista->AutoVerDisable() != 0);
  const bool tem[3] = {m_Lista->TemIcon(), m_Lista->TemImagem(), m_Lista->TemLogotipo()};
  for (int i = 0; i < 3; ++i) {
    Caixa &c = m_caixas[i];
    const DefinitionContainer::Style *st = m_Grid ? m_Grid->style(QLatin1String(kEstilos[i])) : nullptr;
    if (tem[i] && st)
      mostra(Figura(i), st->picture);
    const QSignalBlocker b(c.marca);
    c.marca->setChecked(tem[i]);
    if (!tem[i]) {
      c.dados.clear();
      c.imagem->setPixmap(c.defeito);
    }
    ajusta(Figura(i));
  }
  ListVersao->setCurrentIndex(m_Lista->VerListagem() < 4 ? 0 : 1);
}

void frm2004ListaValidar::mostra(Figura f, const QByteArray &dados) {
  QPixmap p;
  p.loadFromData(dados);
  Caixa &c = m_caixas[f];
  c.dados = dados;
  c.imagem->setPixmap(p.isNull() ? c.defeito : p);
}

// Shrunk in proportion into its frame, never enlarged, over the frame's middle.
void frm2004ListaValidar::ajusta(Figura f) {
  Caixa &c = m_caixas[f];
  const QPixmap p = c.imagem->pixmap();
  QSize s = p.isNull() ? QSize(1, 1) : p.size();
  const QSize caixa = c.moldura->size() - QSize(4, 4);
  if (s.width() > caixa.width() || s.height() > caixa.height())
    s.scale(caixa, Qt::KeepAspectRatio);
  c.imagem->setGeometry(QRect(QPoint((c.moldura->width() - s.width()) / 2, (c.moldura->height() - s.height()) / 2), s));
}

void frm2004ListaValidar::marcaMudou(Figura f) {
  Caixa &c = m_caixas[f];
  if (!c.marca->isChecked()) {
    c.dados.clear();
    c.imagem->setPixmap(c.defeito);
  }
  ajusta(f);
}

bool frm2004ListaValidar::CarregaFicheiro(Figura f, const QString &caminho) {
  QFile ficheiro(caminho);
  QByteArray dados;
  if (ficheiro.open(QIODevice::ReadOnly))
    dados = ficheiro.readAll();
  QImage img;
  if (dados.isEmpty() || !img.loadFromData(dados)) {
    QString m = QStringLiteral("Ficheiro ou Tipo Inválido ");
    CV2004RotinasBase::MostraErro(m, 0);
    return false;
  }
  mostra(f, dados);
  m_caixas[f].marca->setChecked(true);
  ajusta(f);
  return true;
}

void frm2004ListaValidar::procura(Figura f) {
  QString caminho, titulo,
      filtro = f == Icone ? QStringLiteral("Ficheiros Icons|*.ico|Ficheiros GIF|*.gif|Todos os Ficheiros|*.*")
                          : QStringLiteral("Ficheiros GIF|*.gif|Ficheiros JPG|*.jpg|Todos os Ficheiros|*.*");
  bool soLeitura = false;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoAbrir(caminho, titulo, true, false, soLeitura, true, filtro, indice, QString(),
                                     QString(), QString(), this, opcoes))
    return;
  CarregaFicheiro(f, caminho);
}

void frm2004ListaValidar::EscolheGaleria(Figura f, int n) {
  if (f == Logo || n < 0 || n >= TamanhoGaleria(f))
    return;
  Caixa &c = m_caixas[f];
  c.dados = png(galeria(f, n));
  c.imagem->setPixmap(galeria(f, n));
  if (f == Imagem)
    ListaImagens->hide();
  c.marca->setChecked(true);
  ajusta(f);
}

void frm2004ListaValidar::ok() {
  bOk = true;
  if (m_Lista) {
    m_Lista->setAutorCopyright(EcrTxt[0]->text());
    m_Lista->setAutorNome(EcrTxt[1]->text());
    m_Lista->setObservacoes(EcrNotas->toPlainText());
    m_Lista->setAutoVer(ChkAutoVer->isChecked() ? 1 : 0);
    m_Lista->setAutoVerDisable(ChkAutoVerDisable->isChecked() ? 1 : 0);
  }
  bool tem[3];
  for (int i = 0; i < 3; ++i) {
    const Caixa &c = m_caixas[i];
    tem[i] = c.marca->isChecked();
    if (!m_Grid)
      continue;
    const QString chave = QLatin1String(kEstilos[i]);
    m_Grid->removeStyle(chave);
    DefinitionContainer::Style &st = m_Grid->addStyle(chave);
    if (tem[i])
      st.picture = c.dados.isEmpty() ? png(c.imagem->pixmap()) : c.dados;
  }
  if (m_Lista) {
    m_Lista->setTemIcon(tem[Icone]);
    m_Lista->setTemImagem(tem[Imagem]);
    m_Lista->setTemLogotipo(tem[Logo]);
    m_Lista->setVerListagem(ListVersao->currentIndex() + 3);
  }
  accept();
}
