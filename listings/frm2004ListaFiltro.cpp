#include "frm2004ListaFiltro.h"

#include "core/EscolhaParametro.h"
#include "core/RotinasFormato.h"
#include "platform/widgets/CaixaData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

namespace {

// A number box's characters: what can begin a number, nothing else.
class ValidaNumero : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &texto, int &) const override {
    if (FiltroParametros::NumeroValido(texto))
      return Acceptable;
    return parte(texto) ? Intermediate : Invalid;
  }
  // A number begun and left unfinished (a sign, a separator) is emptied.
  void fixup(QString &texto) const override {
    if (!FiltroParametros::NumeroValido(texto) && parte(texto))
      texto.clear();
  }

private:
  static bool parte(const QString &texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9., ]*\\s*$"));
    return re.match(texto).hasMatch();
  }
};

} // namespace

frm2004ListaFiltro::frm2004ListaFiltro(const Relogio &relogio, QWidget *parent) : QFrame(parent), m_relogio(&relogio) {
  setObjectName(QStringLiteral("frFiltro"));
  m_grelha = new QGridLayout(this);
  m_grelha->setContentsMargins(6, 6, 6, 6);
  m_grelha->setHorizontalSpacing(6);
  m_lblMsg = new QLabel(QStringLiteral("Esta listagem não tem parâmetros."), this);
  m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
  m_lblMsg->setAlignment(Qt::AlignCenter);
  m_lblMsg->hide();
  m_grelha->addWidget(m_lblMsg, 0, 0, 1, 6);
}

void frm2004ListaFiltro::limpa() {
  for (Linha &l : m_linhas)
    for (QWidget *w : std::initializer_list<QWidget *>{l.etiqueta, l.data, l.texto, l.numero, l.lista, l.botao})
      delete w;
  m_linhas.clear();
}

QString frm2004ListaFiltro::carrega(const QString &sql, const Cls2004ListaParSql *parametros, const Opcoes &opcoes) {
  limpa();
  m_opcoes = opcoes;
  m_filtro.Analisa(sql, !opcoes.semProcura);
  const Cls2004ListaParSql *chamador = opcoes.resolveReferencias ? parametros : nullptr;
  QWidget *anterior = nullptr;
  const auto ordem = [&anterior, this](QWidget *w) {
    if (anterior)
      setTabOrder(anterior, w);
    anterior = w;
  };
  QString semOpcoes;
  for (int i = 0; i < m_filtro.parametros().size(); ++i) {
    const ParametroFiltro &p = m_filtro.parametros().at(i);
    const int n = i + 1;
    const int linha = i / 2 + 1, coluna = (i % 2) * 3;
    Linha l;
    l.etiqueta = new QLabel(p.etiqueta + QStringLiteral(": "), this);
    l.etiqueta->setObjectName(QStringLiteral("pEtiq%1").arg(n));
    m_grelha->addWidget(l.etiqueta, linha, coluna);
    ValorParametro v;
    try {
      v = FiltroParametros::ValorDeDefeito(p, chamador, opcoes.hoje, opcoes.pmcData);
    } catch (const ErroListagem &) {
      // A caller reference that cannot be read starts empty.
    }
    QWidget *entrada = nullptr;
    if (opcoes.reduzido && (p.digitoPicker() > 0 || p.tipoMaiusculo() == QLatin1String("M"))) {
      l.defeito = v;
    } else if (p.eData()) {
      l.data = new CaixaData(*m_relogio, this);
      l.data->setObjectName(QStringLiteral("pData%1").arg(n));
      l.data->setNomeCampo(p.etiqueta);
      l.data->setDataTrabalho([h = opcoes.hoje] { return h; });
      // As a calendar picker, the box holds only days that exist: a wrong
      // part typed is put right when the box is left.
      l.data->setMenda(
          [caixa = l.data](QString &texto) { return CV2004RotinasBase::ValidaData(texto, caixa->dataTrabalho()); });
      if (v.data.isValid())
        l.data->setDate(v.data);
      else
        l.dataInexistente = FiltroParametros::ValorInicial(p, chamador);
      if (p.defeito.trimmed().compare(QLatin1String("PMC"), Qt::CaseInsensitive) == 0)
        l.data->setEnabled(false);
      const int indice = i;
      connect(l.data, &QDateEdit::dateChanged, this, [this, indice] {
        if (indice < m_linhas.size())
          m_linhas[indice].dataInexistente.clear();
        emit alterado();
      });
      entrada = l.data;
    } else if (p.eTexto()) {
      l.texto = new QLineEdit(v.texto, this);
      l.texto->setObjectName(QStringLiteral("ptext%1").arg(n));
      l.texto->setProperty("Tag", p.tipo);
      connect(l.texto, &QLineEdit::textEdited, this, &frm2004ListaFiltro::alterado);
      entrada = l.texto;
      l.botao = new QToolButton(this);
      l.botao->setObjectName(QStringLiteral("pBT%1").arg(n));
      l.botao->setText(QStringLiteral("..."));
      l.botao->setFocusPolicy(Qt::NoFocus);
      l.botao->setVisible(p.digitoPicker() > 0 && !opcoes.reduzido);
      connect(l.botao, &QToolButton::clicked, this, [this, n] { abrePicker(n); });
    } else if (p.eNumero()) {
      l.numero = new QLineEdit(this);
      l.numero->setObjectName(QStringLiteral("pNum%1").arg(n));
      l.numero->setAlignment(Qt::AlignRight);
      // As a number picker, the box takes only a number's characters and
      // holds only a number once left (what is no number is emptied).
      l.numero->setValidator(new ValidaNumero(l.numero));
      const QString formato = p.tipoMaiusculo() == QLatin1String("M") ? opcoes.formatoMoeda : opcoes.formatoNumero;
      l.numero->setText(CV2004RotinasBase::FormataNumero(CV2004RotinasBase::ValorDeTexto(v.texto), formato));
      connect(l.numero, &QLineEdit::textEdited, this, &frm2004ListaFiltro::alterado);
      entrada = l.numero;
    } else if (p.eLista()) {
      l.lista = new QComboBox(this);
      l.lista->setObjectName(QStringLiteral("PLista%1").arg(n));
      if (opcoes.listaSemOpcoesPara && !p.defeito.contains(QLatin1Char(';')))
        semOpcoes = QStringLiteral("A lista do parâmetro \"%1\" não tem opções: \"%2\".").arg(p.etiqueta, p.defeito);
      else
        for (const ItemLista &item : m_filtro.itens(n))
          l.lista->addItem(item.texto, item.valor);
      l.lista->setCurrentIndex(0);
      connect(l.lista, &QComboBox::currentIndexChanged, this, &frm2004ListaFiltro::alterado);
      entrada = l.lista;
    }
    if (entrada) {
      entrada->installEventFilter(this);
      l.etiqueta->setBuddy(entrada);
      QHBoxLayout *caixa = new QHBoxLayout;
      caixa->setSpacing(0);
      caixa->addWidget(entrada, 1);
      if (l.botao)
        caixa->addWidget(l.botao);
      m_grelha->addLayout(caixa, linha, coluna + 1);
      ordem(entrada);
    }
    m_linhas.append(l);
    if (!semOpcoes.isEmpty())
      break; // its first option cannot be chosen: the panel ends here
  }
  m_grelha->setColumnStretch(1, 1);
  m_grelha->setColumnStretch(4, 1);
  if (semOpcoes.isEmpty())
    m_lblMsg->setVisible(m_linhas.isEmpty() && !opcoes.semProcura);
  return semOpcoes;
}

QList<ValorParametro> frm2004ListaFiltro::valores() const {
  QList<ValorParametro> r;
  for (const Linha &l : m_linhas) {
    ValorParametro v;
    if (l.data) {
      QString erro;
      if (l.dataInexistente.isEmpty() && !l.data->vazia() && l.data->Verifica(erro))
        v.data = l.data->date();
    } else if (l.texto) {
      v.texto = l.texto->text();
    } else if (l.numero) {
      v.texto = l.numero->text();
    } else if (l.lista) {
      v.item = l.lista->currentIndex();
    } else {
      v = l.defeito;
    }
    r.append(v);
  }
  return r;
}

QString frm2004ListaFiltro::valida() const {
  for (const Linha &l : m_linhas) {
    if (!l.data)
      continue;
    QString erro;
    if (!l.dataInexistente.isEmpty()) {
      static const QRegularExpression forma(
          QStringLiteral("^\\s*(\\d{4}-\\d{1,2}-\\d{1,2}|\\d{1,2}[-/]\\d{1,2}[-/]\\d{4})\\s*$"));
      if (forma.match(l.dataInexistente).hasMatch())
        return QStringLiteral("A data %1 do parâmetro «%2» não existe.").arg(l.dataInexistente, l.data->nomeCampo());
      return QStringLiteral("O parâmetro «%1» tem de ser uma data: \"%2\".")
          .arg(l.data->nomeCampo(), l.dataInexistente);
    }
    if (!l.data->Verifica(erro))
      return erro;
  }
  return m_filtro.Valida(valores());
}

FiltroParametros::Recolha frm2004ListaFiltro::recolhe() const {
  if (const QString erro = valida(); !erro.isEmpty())
    throw ErroListagem(erro);
  return m_filtro.Recolhe(valores(), m_opcoes.regras);
}

QLabel *frm2004ListaFiltro::etiqueta(int n) const {
  return n >= 1 && n <= m_linhas.size() ? m_linhas.at(n - 1).etiqueta : nullptr;
}

QWidget *frm2004ListaFiltro::entrada(int n) const {
  if (n < 1 || n > m_linhas.size())
    return nullptr;
  const Linha &l = m_linhas.at(n - 1);
  if (l.data)
    return l.data;
  if (l.texto)
    return l.texto;
  if (l.numero)
    return l.numero;
  return l.lista;
}

QToolButton *frm2004ListaFiltro::botao(int n) const {
  return n >= 1 && n <= m_linhas.size() ? m_linhas.at(n - 1).botao : nullptr;
}

void frm2004ListaFiltro::abrePicker(int n) {
  if (n < 1 || n > m_linhas.size() || !m_linhas.at(n - 1).texto)
    return;
  QLineEdit *t = m_linhas.at(n - 1).texto;
  const int digito = m_filtro.parametros().at(n - 1).digitoPicker();
  if (!digito || !m_filtro.temSeleccao(digito))
    return;
  QString escolhido = t->text();
  if (escolhe)
    escolhido = escolhe(digito, t->text());
  else if (m_ligacao)
    escolhido = CV2004RotinasBase::EscolheValorParametro(*m_ligacao, m_filtro.seleccoes(), digito, t->text(), this);
  if (escolhido != t->text()) {
    t->setText(escolhido);
    emit alterado();
  }
}

void frm2004ListaFiltro::copiaVizinho(int n, bool numeros) {
  // Odd entries stand on the left of their row: F6 there gives the value to
  // the right-hand entry; on the right it takes the left-hand one's.
  const bool esquerda = n % 2 == 1;
  const int de = esquerda ? n : n - 1, para = esquerda ? n + 1 : n;
  if (de < 1 || para > m_linhas.size())
    return;
  QLineEdit *origem = numeros ? m_linhas.at(de - 1).numero : m_linhas.at(de - 1).texto;
  QLineEdit *destino = numeros ? m_linhas.at(para - 1).numero : m_linhas.at(para - 1).texto;
  if (!origem || !destino)
    return;
  destino->setText(origem->text());
  if (esquerda)
    destino->setFocus();
  emit alterado();
}

bool frm2004ListaFiltro::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusIn && !m_opcoes.reduzido) {
    if (auto *t = qobject_cast<QLineEdit *>(o))
      QTimer::singleShot(0, t, &QLineEdit::selectAll);
  }
  if (e->type() != QEvent::KeyPress)
    return QFrame::eventFilter(o, e);
  auto *k = static_cast<QKeyEvent *>(e);
  int n = 0;
  bool numero = false;
  for (int i = 0; i < m_linhas.size() && !n; ++i) {
    if (m_linhas.at(i).texto == o)
      n = i + 1;
    else if (m_linhas.at(i).numero == o)
      n = i + 1, numero = true;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    // Enter moves on, as Tab does, in the listing windows.
    focusNextChild();
    return true;
  }
  if (m_opcoes.reduzido || !m_opcoes.teclasF6F11)
    return QFrame::eventFilter(o, e);
  if (n && k->key() == Qt::Key_F6 && (!numero || m_opcoes.f6Numeros)) {
    copiaVizinho(n, numero);
    return true;
  }
  if (n && !numero && k->key() == Qt::Key_F11)
    abrePicker(n);
  return QFrame::eventFilter(o, e);
}
