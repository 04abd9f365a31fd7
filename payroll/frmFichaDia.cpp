// The day card both day windows configure (the absences and holidays, the pay movements journal): its screen
// modes, its row of own buttons, the employee picker and its confirm button, the day checked against the period,
// the day's first record, and what the card keeps of its flow (FichaDia).
#include "frmFaltas2006.h"

#include "core/RotinasMensagem.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaEstados.h"
#include "payroll/clsPeriodo.h"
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

namespace frmFaltas2006 {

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

// A row of the day windows' own buttons, under the frame's six.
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

bool DiaNoPeriodo(RecordWindow &w, QDateEdit *data, const clsPeriodo &p, const QString &legenda) {
  const QDate d = data->date();
  if (d >= p.DataInicial() && d <= p.DataFinal())
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("Data indicada não pertence ao período seleccionado."), legenda, 2, 0, &w);
  data->setDate(p.DataInicial());
  data->setFocus();
  return false;
}

qint64 PrimeiroDoDia(DbConnection &cn, const QString &tabela, const QString &colunaId, const QString &colunaData,
                     qint64 idPessoa, const QDate &dia) {
  if (idPessoa <= 0 || !dia.isValid())
    return 0;
  return cn
      .scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE IdPessoa = ? AND %3 = ?").arg(colunaId, tabela, colunaData),
              {idPessoa, dia.toString(Qt::ISODate)})
      .toLongLong();
}

QString AbreNoDia(RecordWindow &w, QWidget *primeiro) {
  if (QTabWidget *p = w.Pastas())
    p->setCurrentIndex(0);
  if (primeiro)
    primeiro->setFocus();
  return w.EmInsercao() ? QStringLiteral("NOVA") : QStringLiteral("EDIÇÃO");
}

void MostraPessoa(RecordWindow &w, const Controlo<QComboBox> &pessoa, qint64 id) {
  QComboBox *p = pessoa.em(w);
  if (!p)
    return;
  const QSignalBlocker b(p);
  pessoa.poe(w, id > 0 ? QVariant(id) : QVariant());
  if (id <= 0)
    p->setCurrentIndex(-1);
}

QPushButton *BotaoPessoa(RecordWindow &w, QComboBox *pessoa) {
  w.Codigo()->setObjectName(QStringLiteral("EcrNumPessoa"));
  for (QWidget *c : {static_cast<QWidget *>(w.Codigo()), static_cast<QWidget *>(w.RotuloCodigo())})
    c->hide();
  QWidget *pai = pessoa->parentWidget();
  auto *b = new QPushButton(QStringLiteral("..."), pai);
  if (auto *g = qobject_cast<QGridLayout *>(pai->layout())) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(pessoa), &linha, &coluna, &linhas, &colunas);
    g->addWidget(b, linha, coluna + colunas);
  }
  b->setObjectName(QStringLiteral("btSel_0"));
  b->setToolTip(QStringLiteral("Seleccionar o funcionário"));
  b->setAutoDefault(false);
  return b;
}

bool FocoDoUtilizador(const QEvent *ev) {
  const Qt::FocusReason r = static_cast<const QFocusEvent *>(ev)->reason();
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

QPushButton *BotaoNaLinha(RecordWindow &w, QBoxLayout *linha, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, &w);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  if (linha)
    linha->insertWidget(1, b);
  return b;
}

ControlosEcra FichaDia::Controlos(const RecordWindow &w) const {
  ControlosEcra c;
  c.pessoa = pessoa.em(w);
  c.escolhe = escolhe;
  c.data = data.em(w);
  c.verifica = verifica;
  c.verData = verData;
  c.mudaPeriodo = mudaPeriodo;
  c.nova = nova;
  return c;
}

void AplicaModoEcra(RecordWindow &w, int modo, const ControlosEcra &c, bool pessoa, bool livre) {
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
  std::vector<Interruptor> s(11);
  if (c.pessoa)
    s[0] = {[&c] { return c.pessoa->isEnabled(); },
            [&c](bool on) {
              c.pessoa->setEnabled(on);
              if (c.escolhe)
                c.escolhe->setEnabled(on);
            }};
  if (c.data && c.verifica)
    // The date changes only while the period and the slip allow it; its check button follows the mode alone.
    // Closed, the date shows as text in its place.
    s[1] = {[&c] { return c.verifica->isEnabled(); },
            [&c, livre](bool on) {
              c.data->setEnabled(on && livre);
              c.verifica->setEnabled(on);
              if (c.verData) {
                c.verData->setText(c.data->date().toString(QStringLiteral("dd-MM-yyyy")));
                c.verData->setVisible(!on);
                c.data->setVisible(on);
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
  s[8] = opcional(c.calendario, false);
  s[9] = opcional(c.mudaPeriodo, true);
  s[10] = opcional(c.nova, false);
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

} // namespace frmFaltas2006
