// The extra fields of a register on its card: the controls of the user
// screen its extra-fields object holds, built on a tab of their own in the
// twips the designer placed them, their values handed to the object before
// a save and taken from it after a read or a reset.
#include "RecordWindow.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/Cls06NovosCampos.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/CaixaData.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <cmath>

namespace {

// A stored colour: a system colour (0x80000000 plus its index, as the
// designer offers them) in the platform's colour of that use, any other red
// in its low byte, then green, then blue.
QColor corGuardada(quint32 v, const QPalette &p) {
  if ((v & 0xFF000000u) == 0x80000000u)
    switch (v & 0xFFu) {
    case 0x01: // the desktop
    case 0x04: // a menu's background
      return p.color(QPalette::Window);
    case 0x02: // the active window's caption
      return p.color(QPalette::Active, QPalette::Highlight);
    case 0x03:
      return p.color(QPalette::Inactive, QPalette::Highlight);
    case 0x05: // a window's background
      return p.color(QPalette::Base);
    case 0x07: // a menu's text
      return p.color(QPalette::WindowText);
    case 0x08: // a window's text
      return p.color(QPalette::Text);
    case 0x09: // the active caption's text
      return p.color(QPalette::Active, QPalette::HighlightedText);
    case 0x0F: // a button's face
      return p.color(QPalette::Button);
    case 0x12:
      return p.color(QPalette::ButtonText);
    case 0x13:
      return p.color(QPalette::Inactive, QPalette::HighlightedText);
    default:
      break;
    }
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

constexpr int kTwipsPorPixel = 15;

QWidget *criaControlo(const CampoEcra &c, QWidget *pai) {
  const QString &k = c.Objecto;
  if (k == QLatin1String("LBL"))
    return new QLabel(c.texto, pai);
  if (k == QLatin1String("TXT")) {
    auto *e = new QLineEdit(pai);
    if (c.MaxLength > 0)
      e->setMaxLength(c.MaxLength);
    return e;
  }
  if (k == QLatin1String("LIN"))
    return new QPlainTextEdit(pai);
  if (k == QLatin1String("NUM")) {
    auto *n = new QDoubleSpinBox(pai);
    n->setRange(-1e12, 1e12);
    n->setDecimals(c.Formato.contains(QLatin1Char('.')) ? int(c.Formato.size() - c.Formato.indexOf('.') - 1) : 2);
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

// What the entry gives the control besides its kind and place: the alignment
// of its text, its font, its colours (red in the stored value's low byte) and
// whether Tab stops on it.
void aplicaPropriedades(const CampoEcra &c, QWidget *w) {
  const Qt::Alignment alinhamento = c.Alignment == 1   ? Qt::AlignRight
                                    : c.Alignment == 2 ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
  if (auto *e = qobject_cast<QLineEdit *>(w))
    e->setAlignment(alinhamento | Qt::AlignVCenter);
  else if (auto *n = qobject_cast<QDoubleSpinBox *>(w))
    n->setAlignment(alinhamento | Qt::AlignVCenter);
  else if (auto *l = qobject_cast<QLabel *>(w))
    l->setAlignment(alinhamento | Qt::AlignVCenter);
  QFont f = w->font();
  if (!c.LetraName.trimmed().isEmpty())
    f.setFamily(c.LetraName.trimmed());
  if (c.LetraSize > 0)
    f.setPointSizeF(c.LetraSize);
  f.setBold(c.LetraBold);
  f.setItalic(c.LetraItalic);
  f.setUnderline(c.LetraUnderline);
  f.setStrikeOut(c.LetraStrikethru);
  w->setFont(f);
  QPalette p = w->palette();
  const auto cor = [base = p](quint32 v) { return corGuardada(v, base); };
  // The stored defaults (black on white) leave the platform's own colours.
  if (c.Cor != 0) {
    p.setColor(QPalette::Text, cor(c.Cor));
    p.setColor(QPalette::WindowText, cor(c.Cor));
    p.setColor(QPalette::ButtonText, cor(c.Cor));
  }
  if (c.CorFundo != 0xFFFFFF)
    p.setColor(QPalette::Base, cor(c.CorFundo));
  w->setPalette(p);
  if (!c.TabStop)
    w->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

void RecordWindow::constroiCamposExtra() {
  if (!m_campos || !m_campos->CamposActivos() || !m_pastas)
    return;
  m_campos->setDataTrabalho(Sessao::atual().DataTrabalho);
  const Cls06EFObjCampo &def = m_campos->InfoEcra();
  auto *pagina = new QFrame;
  pagina->setObjectName(QStringLiteral("frCampos"));
  const QString legenda = def.TabCaption(0).trimmed().isEmpty() ? QStringLiteral("Outros Campos") : def.TabCaption(0);
  if (m_cfg.pastaCamposExtra >= 0 && m_cfg.pastaCamposExtra < m_pastas->count())
    m_pastas->insertTab(m_cfg.pastaCamposExtra, pagina, legenda);
  else
    m_pastas->addTab(pagina, legenda);
  m_controlosExtra.assign(size_t(def.campos.size()), nullptr);
  QString falhas;
  for (int i = 0; i < def.campos.size(); ++i) {
    const CampoEcra &c = def.campos.at(i);
    QWidget *w = criaControlo(c, pagina);
    if (!w)
      continue;
    w->setObjectName(QStringLiteral("uEcr%1_%2").arg(c.Objecto.at(0) + c.Objecto.mid(1).toLower()).arg(i + 1));
    w->setGeometry(c.Esquerda / kTwipsPorPixel, c.Topo / kTwipsPorPixel, std::max(c.Largura / kTwipsPorPixel, 16),
                   std::max(c.Altura / kTwipsPorPixel, 16));
    w->setToolTip(c.Coluna);
    const bool ligado = Cls06NovosCampos::TemValor(c);
    if (c.Objecto != QLatin1String("LBL"))
      w->setEnabled(ligado && c.Editavel);
    if (auto *l = qobject_cast<QComboBox *>(w)) {
      if (c.Objecto == QLatin1String("LIST")) {
        for (const auto &[texto, numero] : c.Itens())
          l->addItem(texto, numero);
      } else {
        QVector<QPair<QVariant, QString>> linhas;
        QString erro;
        if (!m_campos->LinhasCombo(c, linhas, erro))
          falhas += QStringLiteral("%1: %2\n").arg(c.Coluna, erro);
        for (const auto &[chave, texto] : linhas)
          l->addItem(texto, chave);
      }
      connect(l, &QComboBox::currentIndexChanged, this, [this] {
        if (m_SeguirAlteracoes)
          MarcarFichaAlterada();
      });
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
      connect(e, &QLineEdit::textEdited, this, [this] { MarcarFichaAlterada(); });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
      connect(p, &QPlainTextEdit::textChanged, this, [this] {
        if (m_SeguirAlteracoes)
          MarcarFichaAlterada();
      });
    } else if (auto *n = qobject_cast<QDoubleSpinBox *>(w)) {
      connect(n, &QDoubleSpinBox::valueChanged, this, [this] {
        if (m_SeguirAlteracoes)
          MarcarFichaAlterada();
      });
    } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
      connect(d, &QDateEdit::dateChanged, this, [this] {
        if (m_SeguirAlteracoes)
          MarcarFichaAlterada();
      });
    } else if (auto *f = qobject_cast<QCheckBox *>(w)) {
      connect(f, &QCheckBox::toggled, this, [this] {
        if (m_SeguirAlteracoes)
          MarcarFichaAlterada();
      });
    }
    aplicaPropriedades(c, w);
    m_controlosExtra[size_t(i)] = w;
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
  }
}

void RecordWindow::poeCamposExtra() {
  if (!m_campos || m_controlosExtra.empty())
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
    else if (auto *f = qobject_cast<QCheckBox *>(w))
      f->setChecked(v.toInt() != 0);
    else if (auto *l = qobject_cast<QComboBox *>(w))
      l->setCurrentIndex(v.isNull() ? -1 : l->findData(v.toLongLong()));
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
    else if (auto *f = qobject_cast<QCheckBox *>(w))
      m_campos->setValor(k, f->isChecked() ? 1 : 0);
    else if (auto *l = qobject_cast<QComboBox *>(w))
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
  d.ordem.clear();
  d.legenda = e.TituloDetalhes;
  if (m_pastas && pasta >= 0 && !e.TabCaption(1).trimmed().isEmpty())
    m_pastas->setTabText(pasta, e.TabCaption(1));
}
