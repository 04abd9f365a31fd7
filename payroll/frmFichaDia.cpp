// The day card both day windows configure: its screen modes, its row of own
// buttons, the employee picker and its confirm button, the day checked against
// the period, the day's first record, and the clerk's steps through them.
#include "frmFichaDia.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaEstados.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace {

// Per mode, in this order: employee picker, date, record fields, the
// record list with its grid keys, "&Novo", "&Gravar", "&Anular",
// "&Eliminar", "Calendário", "Mudar o Período", the second record on the
// same day. '1' on, '0' off, '-' left as it was, 'L' while the period and the
// employee's slip allow changes, 'P' while an employee is loaded.
constexpr const char *ModosEcra[6] = {"10000000010", "1P11L00L11L", "00-00L1010L",
                                      "1P010000010", "0-000010000", "00P00L10L-0"};

const char *const TeclasGrelha[] = {"REFRESCAR", "COLUNAS",  "AGRUPAR",  "PROCURAR", "FILTRAR",
                                    "ORDENAR",   "MOVETOP",  "MOVEPREV", "MOVENEXT", "MOVEBOTTOM",
                                    "PREVIEW",   "IMPRIMIR", "LAYOUT",   "OPGRELHA"};

// The card's screen mode `modo` (0 opened with no employee, 1 a stored record
// shown, 2 edited, 3 an employee chosen with no record on the card, 4 a new
// record waiting for its date to be checked, 5 a record opened for a checked
// date) on its controls. `pessoa`: an employee is loaded; `livre`: the period
// and his slip allow changes.
void aplicaModo(RecordWindow &w, int modo, const FichaDia &f, bool pessoa, bool livre) {
  if (!w.FichaVisivel() || modo < 0 || modo > 5)
    return;
  using TabelaEstados::Interruptor;
  const auto botao = [&w](int i) { return Interruptor{nullptr, [b = w.Botao(i)](bool on) { b->setEnabled(on); }}; };
  const auto opcional = [](QPushButton *b, bool comAntes) {
    if (!b)
      return Interruptor{};
    return Interruptor{comAntes ? std::function<bool()>([b] { return b->isEnabled(); }) : nullptr,
                       [b](bool on) { b->setEnabled(on); }};
  };
  QComboBox *escolha = f.pessoa.em(w);
  QDateEdit *data = f.data.em(w);
  std::vector<Interruptor> s(11);
  if (escolha)
    s[0] = {[escolha] { return escolha->isEnabled(); },
            [escolha, b = f.escolhe](bool on) {
              escolha->setEnabled(on);
              if (b)
                b->setEnabled(on);
            }};
  if (data && f.verifica)
    // The date changes only while the period and the slip allow it; its check button follows the mode alone.
    // Closed, the date shows as text in its place.
    s[1] = {[b = f.verifica] { return b->isEnabled(); },
            [data, b = f.verifica, texto = f.verData, livre](bool on) {
              data->setEnabled(on && livre);
              b->setEnabled(on);
              if (texto) {
                texto->setText(data->date().toString(QStringLiteral("dd-MM-yyyy")));
                texto->setVisible(!on);
                data->setVisible(on);
              }
            }};
  s[3] = {nullptr, [&w](bool on) {
            if (GrelhaDetalhe *g = w.Detalhe(0))
              g->Grelha()->setEnabled(on);
            for (const char *k : TeclasGrelha)
              if (QAction *a = w.Tecla(QString::fromLatin1(k)))
                a->setEnabled(on);
          }};
  s[4] = botao(3);
  s[5] = botao(0);
  s[6] = botao(1);
  s[7] = botao(2);
  s[8] = opcional(f.calendario, false);
  s[9] = opcional(f.mudaPeriodo, true);
  s[10] = opcional(f.nova, false);
  const QHash<char, bool> letras{{'L', livre}, {'P', pessoa}};
  // The frame's fields first (they may hold the date): the picker and the date are the card's own.
  if (const char campos = ModosEcra[modo][2]; campos != '-')
    w.ActivaCamposFicha(TabelaEstados::Valor(campos, false, letras) && livre);
  TabelaEstados::Aplica(ModosEcra[modo], s, letras);
  const int botoes[] = {3, 0, 1, 2};
  const char *chaves[] = {"NOVO", "GRAVAR", "ANULAR", "ELIMINAR"};
  for (int i = 0; i < 4; ++i)
    if (QAction *a = w.Tecla(QString::fromLatin1(chaves[i])))
      a->setEnabled(w.Botao(botoes[i])->isEnabled());
}

// The picker taking the focus from the clerk (not back from its own list or
// another window) empties the card for a new choice.
class FocoPessoa : public QObject {
public:
  FocoPessoa(RecordWindow &w, FichaDia &f) : QObject(&w), m_w(w), m_f(f) {}
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::FocusIn && frmFichaDia::FocoDoUtilizador(ev) &&
        (m_f.conf.focoDaJanela || static_cast<QFocusEvent *>(ev)->reason() != Qt::OtherFocusReason))
      m_f.limpa(m_w);
    return false;
  }

private:
  RecordWindow &m_w;
  FichaDia &m_f;
};

LayoutGrid *diasDaPessoa(RecordWindow &w) {
  GrelhaDetalhe *g = w.Detalhe(0);
  return g ? g->Grelha() : nullptr;
}

} // namespace

namespace frmFichaDia {

bool FocoDoUtilizador(const QEvent *ev) {
  const Qt::FocusReason r = static_cast<const QFocusEvent *>(ev)->reason();
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

QBoxLayout *LinhaBotoes(RecordWindow &w) {
  QWidget *b = w.Botao(0);
  auto *pai = b && b->parentWidget() ? qobject_cast<QBoxLayout *>(b->parentWidget()->layout()) : nullptr;
  if (!pai)
    return nullptr;
  auto *linha = new QHBoxLayout;
  linha->addStretch(1);
  pai->addLayout(linha);
  return linha;
}

QPushButton *BotaoNaLinha(RecordWindow &w, QBoxLayout *linha, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, &w);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  if (linha)
    linha->insertWidget(1, b);
  return b;
}

} // namespace frmFichaDia

FichaDia::FichaDia() : periodo(*Sessao::atual().relogio) {}

// --- The card's controls -------------------------------------------------------

void FichaDia::preparaPessoa(RecordWindow &w) {
  QComboBox *p = pessoa.em(w);
  p->installEventFilter(new FocoPessoa(w, *this));
  w.Codigo()->setObjectName(QStringLiteral("EcrNumPessoa"));
  for (QWidget *c : {static_cast<QWidget *>(w.Codigo()), static_cast<QWidget *>(w.RotuloCodigo())})
    c->hide();
  QWidget *pai = p->parentWidget();
  escolhe = new QPushButton(QStringLiteral("..."), pai);
  if (auto *g = qobject_cast<QGridLayout *>(pai->layout())) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(p), &linha, &coluna, &linhas, &colunas);
    g->addWidget(escolhe, linha, coluna + colunas);
  }
  escolhe->setObjectName(QStringLiteral("btSel_0"));
  escolhe->setToolTip(QStringLiteral("Seleccionar o funcionário"));
  escolhe->setAutoDefault(false);
  QObject::connect(escolhe, &QPushButton::clicked, &w, [&w, this] { escolhePessoa(w); });
}

QPushButton *FichaDia::criaVerifica(RecordWindow &w, QWidget *pai, const QString &dica) {
  verifica = new QPushButton(QStringLiteral("..."), pai);
  verifica->setObjectName(QStringLiteral("btSel_1"));
  verifica->setToolTip(dica);
  verifica->setAutoDefault(false);
  QObject::connect(verifica, &QPushButton::clicked, &w, [&w, this] { verificaDia(w); });
  return verifica;
}

QLineEdit *FichaDia::criaVerData(QWidget *pai) {
  verData = new QLineEdit(pai);
  verData->setObjectName(QStringLiteral("VerData"));
  verData->setReadOnly(true);
  verData->setFocusPolicy(Qt::NoFocus);
  verData->hide();
  return verData;
}

QPushButton *FichaDia::criaBotoes(RecordWindow &w, const Botoes &b) {
  QBoxLayout *linha = frmFichaDia::LinhaBotoes(w);
  QPushButton *proprio = frmFichaDia::BotaoNaLinha(w, linha, QStringLiteral("btImp"), b.proprio);
  mudaPeriodo = frmFichaDia::BotaoNaLinha(w, linha, b.nomePeriodo, QStringLiteral("Mudar o Período"));
  if (b.calendario)
    calendario = frmFichaDia::BotaoNaLinha(w, linha, QStringLiteral("botao_6"), QStringLiteral("Calendário"));
  if (!b.nova.isEmpty()) {
    nova = frmFichaDia::BotaoNaLinha(w, linha, QStringLiteral("btNova"), b.nova);
    QObject::connect(nova, &QPushButton::clicked, &w, [&w, this] { novoNoMesmoDia(w); });
  }
  return proprio;
}

QDate FichaDia::dia(const RecordWindow &w) const {
  return data.data(w);
}

void FichaDia::poeInfo(const QString &texto) {
  if (info)
    info->setText(texto);
}

void FichaDia::mostraPessoa(RecordWindow &w, qint64 id) {
  QComboBox *p = pessoa.em(w);
  if (!p)
    return;
  const QSignalBlocker b(p);
  pessoa.poe(w, id > 0 ? QVariant(id) : QVariant());
  if (id <= 0)
    p->setCurrentIndex(-1);
}

qint64 FichaDia::primeiroDoDia(RecordWindow &w, qint64 idPessoa, const QDate &d) const {
  if (!w.Ligacao() || idPessoa <= 0 || !d.isValid())
    return 0;
  return w.Ligacao()
      ->scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE IdPessoa = ? AND %3 = ?")
                   .arg(conf.colunaId, conf.tabela, conf.colunaData),
               {idPessoa, d.toString(Qt::ISODate)})
      .toLongLong();
}

void FichaDia::aplicaEcra(RecordWindow &w) {
  if (!w.FichaVisivel() || ecra < 0 || ecra > 5)
    return;
  const Situacao s = passos.situacao ? passos.situacao(w) : Situacao{};
  aplicaModo(w, ecra, *this, passos.pessoa() > 0, s.livre);
  if (passos.aplicado)
    passos.aplicado(w, s);
}

void FichaDia::mudaEcra(RecordWindow &w, int modo) {
  ecra = modo;
  aplicaEcra(w);
}

void FichaDia::poeDia(RecordWindow &w, const QDate &d) {
  const bool seguia = w.SeguirAlteracoes();
  w.setSeguirAlteracoes(false);
  aPreparar = true;
  data.em(w)->setDate(d);
  aPreparar = false;
  w.setSeguirAlteracoes(seguia);
  if (passos.diaPosto)
    passos.diaPosto(w, d);
}

void FichaDia::novo(RecordWindow &w, const QDate &d) {
  const QString numero = w.Codigo()->text().trimmed();
  const qint64 id = pessoa.id(w);
  mostrado = id;
  // The frame's modes on the way leave the card's controls to the mode its caller asks for next.
  aPreparar = true;
  w.PrepararNovoRegisto(numero);
  w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
  aPreparar = false;
  mostraPessoa(w, id);
  mostrado = 0;
  const QDate dia = d.isValid() ? d : periodo.DataInicial();
  poeDia(w, dia);
  if (passos.novo)
    passos.novo(w, dia);
}

void FichaDia::abre(RecordWindow &w) {
  mudaEcra(w, 5);
  if (QTabWidget *p = w.Pastas())
    p->setCurrentIndex(0);
  if (QWidget *f = primeiro.valido() ? primeiro.em(w) : nullptr)
    f->setFocus();
  poeInfo(w.EmInsercao() ? QStringLiteral("NOVA") : QStringLiteral("EDIÇÃO"));
}

// --- The clerk's steps ---------------------------------------------------------

// The card just opened (from a list row, or new): the card empty until the employee is confirmed.
void FichaDia::entra(RecordWindow &w) {
  if (!w.FichaVisivel())
    return;
  if (passos.entrada)
    passos.entrada(w);
  limpa(w);
  pessoa.em(w)->setFocus();
}

// The employee picker entered: the card and his list emptied for a new
// choice; the picker keeps what it shows.
void FichaDia::limpa(RecordWindow &w) {
  if (!w.FichaVisivel())
    return;
  if (passos.larga)
    passos.larga(w);
  const qint64 id = pessoa.id(w);
  mostrado = id;
  aPreparar = !conf.limpaComModos;
  w.PrepararNovoRegisto(QString());
  aPreparar = false;
  mostraPessoa(w, id);
  mostrado = 0;
  poeDia(w, periodo.DataInicial());
  poeInfo(conf.infoSemPessoa);
  mudaEcra(w, conf.modoSemPessoa);
}

// The employee confirmed in the picker: his records of the period below the
// card; told when his slip of the period is processed, so that nothing of
// his can change.
void FichaDia::escolhePessoa(RecordWindow &w) {
  const qint64 id = pessoa.id(w);
  if (id <= 0 || !w.Ligacao()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."), conf.tituloSemPessoa, 1, 0, &w);
    pessoa.em(w)->setFocus();
    return;
  }
  {
    const QSignalBlocker b(w.Codigo());
    w.Codigo()->setText(w.Ligacao()
                            ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {id})
                            .toString()
                            .trimmed());
  }
  if (passos.carrega)
    passos.carrega(w, id);
  novo(w, conf.mantemDia ? dia(w) : QDate());
  if (conf.infoEscolhido)
    poeInfo(*conf.infoEscolhido);
  mudaEcra(w, 3);
  const Situacao s = passos.situacao ? passos.situacao(w) : Situacao{};
  if (s.processado)
    CV2004RotinasBase::Mensagem(conf.textoRecibo, conf.tituloRecibo, 1, 0, &w);
  LayoutGrid *l = diasDaPessoa(w);
  if (l && l->rowCount() > 0) {
    if (conf.mostraPrimeiro && passos.mostra)
      passos.mostra(w, l->value(0, conf.colunaId).toLongLong());
    l->tableView()->setFocus();
  } else if (s.livre) {
    data.em(w)->setFocus();
  }
}

// The button beside the date: the day checked against the period (and the
// window's questions about it), then the card opened on that day's first
// record, or new on that day. A stored record whose date was not changed
// stays on the card. Only a checked day opens the card's fields, so the save
// asks nothing more about the day.
void FichaDia::verificaDia(RecordWindow &w) {
  QDateEdit *caixa = data.em(w);
  const QDate d = caixa->date();
  if (passos.antesDoDia && !passos.antesDoDia(w))
    return;
  if (d < periodo.DataInicial() || d > periodo.DataFinal()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Data indicada não pertence ao período seleccionado."), conf.legendaDia,
                                2, 0, &w);
    caixa->setDate(periodo.DataInicial());
    caixa->setFocus();
    return;
  }
  if (passos.perguntas && !passos.perguntas(w, d)) {
    caixa->setFocus();
    return;
  }
  if (w.EmInsercao() || w.IdRegisto().toLongLong() <= 0) {
    const qint64 id = primeiroDoDia(w, passos.pessoa(), d);
    if (id <= 0 || !passos.mostra(w, id))
      novo(w, d);
  }
  abre(w);
}

// The date changed by the clerk: the card no longer shows a stored record,
// and waits for the day's check.
void FichaDia::dataMudou(RecordWindow &w) {
  if (aPreparar || !w.FichaVisivel() || (ecra != 1 && ecra != 3))
    return;
  if (!w.EmInsercao())
    novo(w, dia(w));
  poeInfo(QString());
  mudaEcra(w, 4);
}

// "&Anular" on the card: the employee's list's current record shown again,
// or the card emptied keeping its date.
void FichaDia::anula(RecordWindow &w) {
  LayoutGrid *l = diasDaPessoa(w);
  qint64 id = l && l->currentRow() >= 0 ? l->value(l->currentRow(), conf.colunaId).toLongLong() : 0;
  // The list not yet settled after a read: the card's stored record.
  if (id <= 0 && !w.EmInsercao())
    id = w.IdRegisto().toLongLong();
  if (id > 0 && passos.mostra(w, id)) {
    poeInfo(QStringLiteral("Consulta"));
    mudaEcra(w, 1);
  } else if (passos.pessoa() > 0) {
    novo(w, dia(w));
    poeInfo(QStringLiteral("-x-"));
    mudaEcra(w, 3);
  } else {
    mudaEcra(w, 0);
  }
  data.em(w)->setFocus();
}

// "&Novo" on the card: a new record of the card's employee keeps the date, which is then checked.
void FichaDia::novoNoDia(RecordWindow &w) {
  if (passos.pessoa() <= 0)
    return;
  novo(w, dia(w));
  poeInfo(QString());
  mudaEcra(w, 4);
  data.em(w)->setFocus();
}

// Another record on the day of the stored one shown; its changes not saved are dropped.
void FichaDia::novoNoMesmoDia(RecordWindow &w) {
  if (w.EmInsercao() || w.IdRegisto().toLongLong() <= 0)
    return;
  novo(w, dia(w));
  abre(w);
}

// The frame's modes give the card's screen mode; the flow's own steps then ask for 3, 4 and 5.
void FichaDia::modoDefinido(RecordWindow &w, EstadoFicha::Modo m) {
  using M = EstadoFicha::Modo;
  if (aPreparar)
    return;
  switch (m) {
  case M::Insercao:
    ecra = 0;
    break;
  case M::Consulta:
    ecra = 1;
    break;
  case M::Alterada:
    if (passos.diaPorConfirmar && passos.diaPorConfirmar(w)) {
      ecra = 1;
      dataMudou(w);
      return;
    }
    ecra = 2;
    break;
  case M::NovoComCodigo:
    if (ecra < 3)
      ecra = 4;
    break;
  default:
    break;
  }
  if (passos.modo)
    passos.modo(w, m);
  // The card just entered starts with its employee to confirm.
  if (!naFicha && w.FichaVisivel()) {
    naFicha = true;
    QTimer::singleShot(0, &w, [&w, this] { entra(w); });
  }
  aplicaEcra(w);
}

void FichaDia::botoesDefinidos(RecordWindow &w) {
  if (aPreparar)
    return;
  if (w.FichaVisivel())
    aplicaEcra(w);
  else
    naFicha = false;
}
