// The extra fields of a register on its card: the controls of the user
// screen its extra-fields object holds, built on a tab of their own in the
// twips the designer placed them, their values handed to the object before
// a save and taken from it after a read or a reset.
#include "RecordWindow.h"
#include "RecordWindowCampos.h"
#include "RecordWindowEntrada.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/Cls06NovosCampos.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/CaixaData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

namespace {

constexpr int kTwipsPorPixel = 15;

QWidget *criaControlo(const CampoEcra &c, QWidget *pai) {
  const QString &k = c.Objecto;
  if (k == QLatin1String("LBL"))
    return new QLabel(c.texto, pai);
  if (k == QLatin1String("TXT"))
    return new QLineEdit(pai);
  if (k == QLatin1String("LIN"))
    return new QPlainTextEdit(pai);
  if (k == QLatin1String("NUM")) {
    auto *n = new QDoubleSpinBox(pai);
    n->setRange(-1e12, 1e12);
    n->setDecimals(EntradaEcra::Casas(c, 2));
    n->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return n;
  }
  if (k == QLatin1String("DATA")) {
    auto *d = new CaixaData(*Sessao::atual().relogio, pai);
    // Only a date that may be empty shows the minimum as blank.
    if (!c.CheckBox)
      d->setSpecialValueText(QString());
    return d;
  }
  if (k == QLatin1String("FLAG"))
    return new QCheckBox(c.texto, pai);
  if (k == QLatin1String("LIST") || k == QLatin1String("COMBO"))
    return new QComboBox(pai);
  return nullptr; // a designer-only kind
}

// A look-up with a second column: its first column in the box WidthBox1 wide,
// the second in a box of its own beside it, to the control's width, each box
// in the entry's colours.
QWidget *segundaCaixa(const CampoEcra &c, QComboBox *l, QWidget *pagina) {
  const int largura = c.WidthBox1 > 0 ? c.WidthBox1 : 1200;
  QRect primeira = EntradaEcra::Twips(c);
  primeira.setWidth(largura);
  l->setGeometry(PixeisDeTwips(primeira));
  auto *d = new QLineEdit(pagina);
  d->setObjectName(l->objectName() + QStringLiteral("_Desc"));
  d->setReadOnly(true);
  d->setFocusPolicy(Qt::NoFocus);
  d->setGeometry(l->geometry().right() + 1, l->y(), std::max((c.Largura - largura) / kTwipsPorPixel, 16), l->height());
  d->setEnabled(l->isEnabled());
  CampoEcra semTab = c;
  semTab.TabStop = false;
  EntradaEcra::Aplica(semTab, d);
  LigaDescricao(l, d);
  MostraDescricao(l);
  return d;
}

} // namespace

void RecordWindow::constroiCamposExtra() {
  if (!m_campos || !m_campos->CamposActivos() || !m_pastas)
    return;
  // The session's working date as it stands at each reset and read (the change-of-date window may move it).
  m_campos->setDataTrabalho([] { return Sessao::atual().DataTrabalho; });
  const Cls06EFObjCampo &def = m_campos->InfoEcra();
  auto *pagina = new QFrame;
  pagina->setObjectName(QStringLiteral("frCampos"));
  // Captioned by the screen's first tab, as the screen gives it.
  const QString legenda = def.TabCaption(0);
  if (m_cfg.pastaCamposExtra >= 0 && m_cfg.pastaCamposExtra < m_pastas->count())
    m_pastas->insertTab(m_cfg.pastaCamposExtra, pagina, legenda);
  else
    m_pastas->addTab(pagina, legenda);
  // Put first, it is the tab the card opens on.
  if (m_cfg.pastaCamposExtra == 0)
    m_pastas->setCurrentIndex(0);
  m_controlosExtra.assign(size_t(def.campos.size()), QPointer<QWidget>());
  QString falhas;
  for (int i = 0; i < def.campos.size(); ++i) {
    const CampoEcra &c = def.campos.at(i);
    QWidget *w = criaControlo(c, pagina);
    if (!w)
      continue;
    QWidget *segunda = nullptr; // a look-up's second box
    w->setObjectName(QStringLiteral("uEcr%1_%2").arg(c.Objecto.at(0) + c.Objecto.mid(1).toLower()).arg(i + 1));
    w->setGeometry(PixeisDeTwips(EntradaEcra::Twips(c)));
    // A bound control can be typed into as its entry says; an unbound one (its value is never stored) is
    // read-only and disabled. A label keeps what its entry says.
    if (c.Objecto != QLatin1String("LBL")) {
      const bool ligado = !c.Coluna.trimmed().isEmpty();
      if (!ligado) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
          e->setReadOnly(true);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
          p->setReadOnly(true);
        else if (auto *n = qobject_cast<QAbstractSpinBox *>(w))
          n->setReadOnly(true);
      }
      w->setEnabled(ligado && c.Editavel);
    }
    if (auto *l = qobject_cast<QComboBox *>(w)) {
      if (c.Objecto == QLatin1String("LIST")) {
        for (const auto &[texto, numero] : c.Itens())
          l->addItem(texto, numero);
      } else {
        QVector<Cls06NovosCampos::LinhaCombo> linhas;
        QString erro;
        if (!m_campos->LinhasCombo(c, linhas, erro)) {
          // The build stops here: the controls made so far stay, and no value is read or saved.
          falhas = QStringLiteral("%1: %2").arg(c.Coluna, erro);
          EntradaEcra::Aplica(c, w);
          m_controlosExtra[size_t(i)] = w;
          m_campos->RegistaControlo(i, w);
          break;
        }
        for (const Cls06NovosCampos::LinhaCombo &r : linhas) {
          l->addItem(r.coluna1, r.chave);
          l->setItemData(l->count() - 1, r.coluna2, PapelDescricao);
        }
        if (!c.ListFieldBox2.trimmed().isEmpty())
          segunda = segundaCaixa(c, l, pagina);
      }
      connect(l, &QComboBox::currentIndexChanged, this, [this] {
        if (m_SeguirAlteracoes && m_cfg.camposExtraMarcamFicha)
          MarcarFichaAlterada();
      });
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
      connect(e, &QLineEdit::textEdited, this, [this] {
        if (m_cfg.camposExtraMarcamFicha)
          MarcarFichaAlterada();
      });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
      connect(p, &QPlainTextEdit::textChanged, this, [this] {
        if (m_SeguirAlteracoes && m_cfg.camposExtraMarcamFicha)
          MarcarFichaAlterada();
      });
    } else if (auto *n = qobject_cast<QDoubleSpinBox *>(w)) {
      connect(n, &QDoubleSpinBox::valueChanged, this, [this] {
        if (m_SeguirAlteracoes && m_cfg.camposExtraMarcamFicha)
          MarcarFichaAlterada();
      });
    } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
      connect(d, &QDateEdit::dateChanged, this, [this] {
        if (m_SeguirAlteracoes && m_cfg.camposExtraMarcamFicha)
          MarcarFichaAlterada();
      });
    } else if (auto *f = qobject_cast<QCheckBox *>(w)) {
      connect(f, &QCheckBox::stateChanged, this, [this] {
        if (m_SeguirAlteracoes && m_cfg.camposExtraMarcamFicha)
          MarcarFichaAlterada();
      });
      // A box greyed by a stored value other than 0 or 1 becomes a plain one at the clerk's first click.
      connect(f, &QCheckBox::clicked, f, [f] { f->setTristate(false); });
    }
    EntradaEcra::Aplica(c, w);
    m_controlosExtra[size_t(i)] = w;
    m_campos->RegistaControlo(i, w, segunda);
  }
  // The tab order the screen stores, controls of equal order in the screen's order.
  QWidget *antes = nullptr;
  for (int i : Cls06EFObjCampo::OrdemTabulacao(def.campos)) {
    QWidget *w = m_controlosExtra[size_t(i)];
    if (!w)
      continue;
    if (antes)
      QWidget::setTabOrder(antes, w);
    antes = w;
  }
  pagina->setMinimumSize(def.FormLargura / kTwipsPorPixel, def.FormAltura / kTwipsPorPixel);
  if (!falhas.isEmpty()) {
    QString m = QStringLiteral("FALHA AO POSICIONAR NOVOS CAMPOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, falhas.trimmed());
    // Nothing is read or saved through a build that stopped; its page is hidden unless it is the card's first.
    m_campos->FalhaAoConstruir();
    if (const int pasta = m_pastas->indexOf(pagina); pasta > 0)
      m_pastas->setTabVisible(pasta, false);
  }
}

void RecordWindow::poeCamposExtra(bool reposto) {
  // A reset reaches every control built, the fields on or off; a read only fields that are on.
  if (!m_campos || m_controlosExtra.empty() || (!reposto && !m_campos->CamposActivos()))
    return;
  const bool seguia = m_SeguirAlteracoes;
  m_SeguirAlteracoes = false;
  for (size_t i = 0; i < m_controlosExtra.size(); ++i) {
    QWidget *w = m_controlosExtra[i];
    if (!w)
      continue;
    const QVariant v = m_campos->Valor(int(i));
    if (auto *e = qobject_cast<QLineEdit *>(w))
      e->setText(v.toString());
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
      p->setPlainText(v.toString());
    else if (auto *n = qobject_cast<QDoubleSpinBox *>(w))
      n->setValue(v.toDouble());
    else if (auto *d = qobject_cast<QDateEdit *>(w))
      d->setDate(v.toDate().isValid() ? v.toDate() : d->minimumDate());
    else if (auto *f = qobject_cast<QCheckBox *>(w)) {
      // 0 unticked, 1 ticked; another value read (2, …) greyed, and kept until the clerk clicks the box.
      const int n = v.toInt();
      f->setTristate(n > 1);
      f->setCheckState(n == 0 ? Qt::Unchecked : n == 1 ? Qt::Checked : Qt::PartiallyChecked);
    } else if (auto *l = qobject_cast<QComboBox *>(w)) {
      l->setCurrentIndex(v.isNull() ? -1 : l->findData(v.toLongLong()));
      // A reset opens every fixed list to a choice, whatever its entry says and bound or not.
      if (reposto && m_campos->InfoEcra().campos.value(int(i)).Objecto == QLatin1String("LIST"))
        l->setEnabled(true);
    }
  }
  m_SeguirAlteracoes = seguia;
}

void RecordWindow::tiraCamposExtra() {
  if (!m_campos)
    return;
  for (size_t i = 0; i < m_controlosExtra.size(); ++i) {
    QWidget *w = m_controlosExtra[i];
    if (!w || !w->isEnabled())
      continue;
    const int k = int(i);
    if (auto *e = qobject_cast<QLineEdit *>(w))
      m_campos->setValor(k, e->text());
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
      m_campos->setValor(k, p->toPlainText());
    else if (auto *n = qobject_cast<QDoubleSpinBox *>(w))
      m_campos->setValor(k, n->value());
    else if (auto *d = qobject_cast<QDateEdit *>(w))
      m_campos->setValor(k, d->date() == d->minimumDate() && !d->specialValueText().isEmpty() ? QVariant(QDate())
                                                                                              : QVariant(d->date()));
    else if (auto *f = qobject_cast<QCheckBox *>(w)) {
      // Greyed, it still holds the value read, written back as it was.
      if (f->checkState() != Qt::PartiallyChecked)
        m_campos->setValor(k, f->isChecked() ? 1 : 0);
    } else if (auto *l = qobject_cast<QComboBox *>(w))
      m_campos->setValor(k, l->currentIndex() < 0 ? QVariant() : l->currentData());
  }
}

QVector<GridColumn> RecordWindow::colunasDaConsulta(DbConnection &cn, const QString &sql) {
  // Asked of the engine without a row: the columns as the query names them.
  QVector<GridColumn> r;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") Q WHERE 1 = 0")))
    return r;
  const QSqlRecord campos = q.record();
  for (int i = 0; i < campos.count(); ++i)
    r << colunaGrelha(campos.fieldName(i), campos.fieldName(i), 1400);
  return r;
}

// The detail list the extra-fields screen defines, in the place of one that
// gives way to it: its query, which ends in its own WHERE, the list's filter
// after it, its columns, its title, and its caption on the tab.
void RecordWindow::listaDoEcra(DetalheFicha &d, int pasta) {
  if (!d.doEcra || !m_campos || !m_campos->Activos() || !m_campos->InfoEcra().DetalhesActivos)
    return;
  const Cls06EFObjCampo &e = m_campos->InfoEcra();
  d.sql = e.SQLDetalhes;
  d.sqlDoMotor = {};
  d.condicao.clear();
  d.colunaLigacao.clear();
  d.valorLigacao = {};
  d.valores = {};
  d.colunas.clear();
  d.colunaRetida = {};
  d.ordem.clear();
  d.legenda = e.TituloDetalhes;
  if (m_pastas && pasta >= 0)
    m_pastas->setTabText(pasta, e.TabCaption(1));
}
