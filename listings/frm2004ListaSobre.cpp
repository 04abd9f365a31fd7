#include "frm2004ListaSobre.h"

#include "cls2004ListaProp.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/DialogService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// A style's picture, or a null one.
QPixmap figura(const DefinitionContainer *d, const char *estilo) {
  QPixmap p;
  if (const DefinitionContainer::Style *s = d ? d->style(QString::fromLatin1(estilo)) : nullptr)
    p.loadFromData(s->picture);
  return p;
}

} // namespace

frm2004ListaSobre::frm2004ListaSobre(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ListaSobre"));
  setModal(true);
  auto *l = new QGridLayout(this);
  m_moldura = new QLabel(this);
  m_moldura->setObjectName(QStringLiteral("lblFundoImg"));
  m_moldura->setFixedSize(160, 120);
  m_moldura->setFrameShape(QFrame::Box);
  m_logo = new QLabel(m_moldura);
  m_logo->setObjectName(QStringLiteral("ImgLis"));
  m_logo->move(0, 0);
  l->addWidget(m_moldura, 0, 0, 6, 1, Qt::AlignTop);
  for (int i = 0; i < 3; ++i) {
    m_info[i] = new QLabel(this);
    m_info[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    l->addWidget(m_info[i], i, 1);
  }
  m_copyright = new QLabel(this);
  m_copyright->setObjectName(QStringLiteral("lblCopyright"));
  m_autor = new QLabel(this);
  m_autor->setObjectName(QStringLiteral("lblAutor"));
  m_obs = new QLabel(this);
  m_obs->setObjectName(QStringLiteral("lblObs"));
  m_obs->setWordWrap(true);
  l->addWidget(m_copyright, 3, 1);
  l->addWidget(m_autor, 4, 1);
  l->addWidget(m_obs, 5, 1);
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ok, 6, 1, Qt::AlignRight);
}

void frm2004ListaSobre::showEvent(QShowEvent *e) {
  if (!m_carregado)
    Carrega();
  QDialog::showEvent(e);
}

void frm2004ListaSobre::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    QString ficheiro = Sessao::atual().AjudaGeral;
    CV2004RotinasBase::MostraAjuda(this, 10046, ficheiro);
    return;
  }
  QDialog::keyPressEvent(e);
}

// While the box is active the application's help is the general one.
bool frm2004ListaSobre::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

void frm2004ListaSobre::Mostra(const cls2004ListaProp &p, const DefinitionContainer *grid, const QString &numero,
                               const QString &versao, const QString &data, QWidget *dono) {
  frm2004ListaSobre sobre(dono);
  sobre.myLista.titulo = p.Titulo();
  sobre.myLista.autorCopyright = p.AutorCopyright();
  sobre.myLista.autorNome = p.AutorNome();
  sobre.myLista.observacoes = p.Observacoes();
  sobre.myLista.temIcon = p.TemIcon();
  sobre.myLista.temLogotipo = p.TemLogotipo();
  sobre.myGrid = grid;
  sobre.Info1 = QStringLiteral("Nº ") + numero;
  sobre.Info3 = QStringLiteral("v.") + versao;
  sobre.Info2 = data;
  sobre.exec();
}

void frm2004ListaSobre::Carrega() {
  m_carregado = true;
  // Number, version, date: in that order on the box.
  m_info[0]->setText(Info1);
  m_info[1]->setText(Info3);
  m_info[2]->setText(Info2);
  setWindowTitle(myLista.titulo);
  m_copyright->setText(myLista.autorCopyright);
  m_autor->setText(myLista.autorNome);
  m_obs->setText(myLista.observacoes);
  m_logo->clear();
  if (!myLista.listagem)
    return;
  if (myLista.temIcon)
    if (const QPixmap icone = figura(myGrid, "ICON"); !icone.isNull())
      setWindowIcon(icone);
  if (myLista.temLogotipo) {
    QPixmap logo = figura(myGrid, "LOGO");
    if (!logo.isNull() && (logo.width() > m_moldura->width() || logo.height() > m_moldura->height()))
      logo = logo.scaled(m_moldura->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_logo->setPixmap(logo);
    m_logo->resize(logo.size());
  }
  m_logo->move(0, 0);
}
