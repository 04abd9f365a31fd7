// The absences and holidays windows' card: its fields, its controls beside
// the frame's (the period's status, the day's row, its own buttons), its keys,
// and its part in the day card's flow.
#include "frmFaltas2006Estado.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTextos.h"
#include "forms/TeclasBarra.h"
#include "payroll/frmRegistoPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaHora.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace frmFaltas2006::janela {

// The hours and start the schedule gives the card's date (a whole day; a
// whole holiday shows no hours, as it is written), or the hours kept for an
// entry by hours.
void ajustaDuracao(RecordWindow &w, Estado &e) {
  const QDate d = e.data.data(w);
  const bool todoDia = e.duracao.valor(w).toInt() == 0;
  if (todoDia && d.isValid()) {
    const bool seguia = w.SeguirAlteracoes();
    w.setSeguirAlteracoes(false);
    const Money horas = e.falta.Activo() && e.faltas() ? e.falta.HorasNaData(d) : Money();
    e.horas.poeQuantia(w, horas);
    const QString inicio = e.falta.Activo() ? e.falta.InicioData(d) : QString();
    if (e.hora.valido())
      e.hora.poe(w, inicio == QLatin1String("00:00") ? QString() : inicio);
    w.setSeguirAlteracoes(seguia);
  }
  if (e.diaSemana)
    e.diaSemana->setText(d.isValid() ? e.falta.AbrevDiaSemanaData(d) : QString());
}

// The stored day `id` on the card (the period list read again first with
// releLista); false when the period list does not hold it.
bool mostraDia(RecordWindow &w, qint64 id, bool releLista) {
  const QString coluna = w.Config().colunaId;
  if (releLista)
    w.CarregaLista(false);
  const int r = w.Grelha()->findRow(coluna, [id](const QVariant &v) { return v.toLongLong() == id; });
  if (r < 0)
    return false;
  w.Grelha()->setCurrentRow(r);
  w.RelerRegistoActual();
  w.DefineModo(EstadoFicha::Modo::Consulta);
  return true;
}

// The card from the day list's current row: its day shown ("Consulta"), or,
// with no row, the card emptied keeping its date ("-x-").
void diaEscolhido(RecordWindow &w, Estado &e) {
  if (!e.detalheActivo || !w.FichaVisivel())
    return;
  LayoutGrid *g = w.Detalhe(0)->Grelha();
  const int r = g->currentRow();
  const qint64 id = r >= 0 ? g->value(r, e.def.colunaId).toLongLong() : 0;
  if (id > 0) {
    if (w.EmInsercao() || w.IdRegisto().toLongLong() != id)
      if (!mostraDia(w, id, false))
        mostraDia(w, id, true);
    e.poeInfo(QStringLiteral("Consulta"));
    e.mudaEcra(w, 1);
    return;
  }
  e.poeInfo(QStringLiteral("-x-"));
  if (!w.EmInsercao() || e.ecra != 3) {
    e.novo(w, e.dia(w));
    e.mudaEcra(w, 3);
  }
}

// A moment after each read of the day list: on the card's day (or its first
// row), settled, and its row put on the card while the list is open.
void diasLidos(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel())
    return;
  LayoutGrid *g = w.Detalhe(0)->Grelha();
  const qint64 id = w.EmInsercao() ? 0 : w.IdRegisto().toLongLong();
  if (g->rowCount() > 0)
    g->setCurrentRow(0);
  const int r = id > 0 ? g->findRow(e.def.colunaId, [id](const QVariant &v) { return v.toLongLong() == id; }) : -1;
  if (r >= 0)
    g->setCurrentRow(r);
  e.detalheActivo = true;
  if (g->isEnabled() && e.falta.Activo())
    diaEscolhido(w, e);
  if (e.focarData)
    e.data.em(w)->setFocus();
  e.focarData = false;
}

// The day card's texts and the window's own steps in its flow.
void passosDaFicha(Estado &e) {
  const bool faltas = e.faltas();
  FichaDia::Definicao &c = e.conf;
  c.tabela = e.def.tabelaSql;
  c.colunaId = e.def.colunaId;
  c.colunaData = e.def.colunaData;
  c.legendaDia = legendaMarcar(e);
  c.tituloSemPessoa = faltas ? QStringLiteral("Registo de Faltas") : QStringLiteral("Registo de Férias");
  c.textoRecibo = faltas ? QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de faltas.")
                         : QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de Férias.");
  c.tituloRecibo = faltas ? QStringLiteral("Marcação de Faltas") : QStringLiteral("Marcação de Férias");
  Estado *p = &e;
  FichaDia::Passos &s = e.passos;
  s.pessoa = [p]() -> qint64 { return p->falta.Activo() ? p->falta.PessoaID() : 0; };
  s.carrega = [p](RecordWindow &, qint64 id) {
    p->falta.Iniciar();
    p->falta.LoadDados(int(id));
  };
  s.situacao = [p](RecordWindow &) { return FichaDia::Situacao{editavel(*p), p->falta.ReciboProcessado()}; };
  s.aplicado = [p](RecordWindow &, const FichaDia::Situacao &) {
    const bool pessoa = p->falta.Activo();
    // The holidays' calendar follows the employee in every mode but 4.
    if (!p->faltas())
      p->calendario->setEnabled(p->ecra != 4 && pessoa);
    if (p->recibo) {
      p->recibo->setChecked(pessoa && p->falta.ReciboProcessado());
      p->recibo->setEnabled(pessoa);
      p->recibo->setVisible(p->periodo.Numero() > 0);
    }
  };
  s.mostra = [](RecordWindow &w, qint64 id) { return mostraDia(w, id, false) || mostraDia(w, id, true); };
  s.diaPosto = [p](RecordWindow &w, const QDate &) { ajustaDuracao(w, *p); };
  // The absences the new day already has, for the save's check.
  s.novo = [p](RecordWindow &w, const QDate &d) {
    p->conhecidos = -1;
    p->diaConhecido = d;
    p->pessoaConhecida = p->falta.PessoaID();
    if (p->faltas() && w.Ligacao() && p->falta.PessoaID() > 0) {
      const QVariant n = w.Ligacao()->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND "
                                                            "DataFalta = ?"),
                                             {p->falta.PessoaID(), iso(d)});
      if (n.isValid())
        p->conhecidos = n.toInt();
    }
  };
  s.antesDoDia = [p](RecordWindow &w) {
    carregaFuncionario(w, *p);
    return p->falta.Activo();
  };
  s.perguntas = [p](RecordWindow &w, const QDate &d) { return perguntasDoDia(w, *p, d); };
  // A mode change leaves the hours and start as they stand (a stored day keeps its own); only the weekday
  // label follows the date.
  s.modo = [p](RecordWindow &w, EstadoFicha::Modo) {
    if (p->diaSemana) {
      const QDate d = p->data.data(w);
      p->diaSemana->setText(d.isValid() ? p->falta.AbrevDiaSemanaData(d) : QString());
    }
  };
  s.entrada = [p](RecordWindow &w) { poeTitulos(w, *p); };
}

// The card: the employee and the day, the duration and hours, the absence's marks or the holiday's years, and
// who wrote it last.
void ficha(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const Definicao &def = e->def;
  const bool faltas = e->faltas();
  FichaDeclarada &f = c.ficha;
  f.pastas = faltas ? QStringList{PastaGeral, PastaOutros} : QStringList{PastaGeral};
  e->pessoa = f.pesquisa(QStringLiteral("IdPessoa"), QStringLiteral(" Funcionário :"),
                         {QStringLiteral("Funcionario"), QStringLiteral("IdPessoa"), QStringLiteral("NumPessoa"),
                          QStringLiteral("NomePessoa")},
                         acima(0, 0, 3))
                  .nome(QStringLiteral("EcrCodigo"))
                  .proprio();
  auto data =
      f.data(def.colunaData, faltas ? QStringLiteral(" Data Falta ") : QStringLiteral(" Data Férias"), acima(1, 0))
          .nome(QStringLiteral("EcrData_0"))
          .proprio()
          .aoMudar([e](RecordWindow &w) {
            ajustaDuracao(w, *e);
            e->dataMudou(w);
          });
  // The holidays' list shows the date after the code; the absences' declare it after the type (the list).
  if (!faltas) {
    GridColumn &colData =
        data.naLista(QStringLiteral("Data"), 930, QStringLiteral("Data de Férias"), QStringLiteral("Data: "))
            .colunaLista();
    colData.format = QStringLiteral("dd-MM-yyyy");
    centrada(colData);
  }
  e->data = Controlo<QDateEdit>{int(f.campos.size()) - 1};
  e->registo =
      f.data(QStringLiteral("Registo"), QStringLiteral(" Registo "), acima(1, 1)).nome(QStringLiteral("EcrData_1"));
  if (faltas)
    e->tipo = f.pesquisa(QStringLiteral("IdTipoFalta"), QStringLiteral(" Tipo "),
                         {QStringLiteral("TipoFalta"), QStringLiteral("IdTipoFalta"), QStringLiteral("CodTipoFalta"),
                          QStringLiteral("DescTipoFalta")},
                         em(PastaGeral, 0, 0, 3))
                  .nome(QStringLiteral("EcrCombo_0"))
                  .semEscolha(0);
  // The absence opened on its checked day (or a second one on it) puts the focus on its type.
  if (faltas)
    e->primeiro = e->tipo;
  e->duracao = f.lista(def.colunaDur, QStringLiteral(" Duração"),
                       {QStringLiteral("Todo Dia"), QStringLiteral("Nº Horas :")}, em(PastaGeral, 1, 0))
                   .nome(QStringLiteral("EcrOpt"))
                   .valorNovo(0)
                   .aoMudar([e](RecordWindow &w) { ajustaDuracao(w, *e); });
  const Controlo<QComboBox> duracao = e->duracao;
  e->horas = f.valor(def.colunaHoras, QStringLiteral(" Nº Horas"), 3, em(PastaGeral, 1, 1))
                 .nome(QStringLiteral("EcrValor_0"))
                 .activoSe([duracao](const RecordWindow &w) { return duracao.valor(w).toInt() == 1; });
  if (faltas) {
    e->hora = f.texto(def.colunaHora, QStringLiteral("Inicio"), em(PastaGeral, 1, 2))
                  .nome(QStringLiteral("EcrHora_0"))
                  .largura(5);
    e->flag[0] = f.caixa(QStringLiteral("DescontaFalta"), QStringLiteral("Desconta"), em(PastaGeral, 2, 0))
                     .nome(QStringLiteral("EcrFlag_0"));
    e->flag[1] = f.caixa(QStringLiteral("PerdeRefeicao"), QStringLiteral("Perde Sub. Refeição"), em(PastaGeral, 2, 1))
                     .nome(QStringLiteral("EcrFlag_1"));
    e->flag[2] = f.caixa(QStringLiteral("JustificadaFalta"), QStringLiteral("Justificada"), em(PastaGeral, 2, 2))
                     .nome(QStringLiteral("EcrFlag_2"));
    e->obs = f.texto(QStringLiteral("ObsFalta"), QStringLiteral(" Observações :"), em(PastaOutros, 0, 0, 3))
                 .nome(QStringLiteral("EcrTxt_0"))
                 .largura(250);
    e->balanco = f.pesquisa(QStringLiteral("IdBalancoSocial"), QStringLiteral("Classificação Balanço Social :"),
                            {QStringLiteral("BalancoSocial"), QStringLiteral("IdBalancoSocial"),
                             QStringLiteral("CodBalancoSocial"), QStringLiteral("DescBalancoSocial")},
                            em(PastaOutros, 1, 0, 3))
                     .nome(QStringLiteral("EcrCombo_1"))
                     .semEscolha(0);
  } else {
    // The two years in their own frame.
    f.quadro(QStringLiteral("FrInformacao"), PastaGeral, 2, QStringLiteral("+ Informação "));
    e->ano[0] = f.inteiro(QStringLiteral("AnoReferente"), QStringLiteral(" Ref. ao Ano ........>"),
                          noQuadro(QStringLiteral("FrInformacao"), 0, 0))
                    .nome(QStringLiteral("EcrValor_1"))
                    .limites(0, 9999);
    e->ano[1] = f.inteiro(QStringLiteral("AnoProcessamento"), QStringLiteral(" Proc. no Ano ......>"),
                          noQuadro(QStringLiteral("FrInformacao"), 0, 1))
                    .nome(QStringLiteral("EcrValor_2"))
                    .limites(0, 9999);
  }
  const QString pastaControlo = faltas ? PastaOutros : PastaGeral;
  e->controloUser = f.rotulo(QStringLiteral("ControloUser"), QStringLiteral("Utilizador :"), em(pastaControlo, 3, 0))
                        .nome(QStringLiteral("lblUser_0"))
                        .soLeitura();
  e->controloData =
      f.rotulo(QStringLiteral("ControloData"), QStringLiteral("Última Alteração :"), em(pastaControlo, 3, 1))
          .nome(QStringLiteral("lblUser_1"))
          .soLeitura();
}

namespace {

// The status frame stands at the right end of the card's title, centred on its height.
class PosicaoStatus : public QObject {
public:
  PosicaoStatus(QLabel *titulo, QFrame *status) : QObject(titulo), m_titulo(titulo), m_status(status) {
    titulo->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::Resize || ev->type() == QEvent::Move || ev->type() == QEvent::Show)
      poe();
    return false;
  }
  void poe() {
    m_status->adjustSize();
    const QRect r = m_titulo->geometry();
    m_status->move(r.x() + r.width() - m_status->width() - 4, r.y() + (r.height() - m_status->height()) / 2);
    m_status->raise();
  }

private:
  QLabel *m_titulo;
  QFrame *m_status;
};

// The focus on the field after `de` in the tab order; that field.
QWidget *avanca(QWidget *de) {
  QWidget *n = de->nextInFocusChain();
  while (n && n != de && !(n->isVisible() && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)))
    n = n->nextInFocusChain();
  if (!n)
    return de;
  n->setFocus(Qt::TabFocusReason);
  return n;
}

// The duration option a control of the window is (0 "Todo Dia", 1 "Nº Horas :"); -1 for any other.
constexpr char kOpcaoDuracao[] = "qv_opcaoDuracao";
int opcaoDuracao(const RecordWindow &w, QObject *o) {
  auto *c = qobject_cast<QWidget *>(o);
  const QVariant v = c && w.isAncestorOf(c) ? c->property(kOpcaoDuracao) : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

// The card's own keys: Enter on the duration goes to "&Gravar" (or "&Novo")
// for a whole day and to the next field for hours; Enter on the
// observations two fields on; Ctrl+Enter moves between the two tabs. The
// observations select their text when they take the focus.
class TeclasFicha : public QObject {
public:
  TeclasFicha(RecordWindow &w, Estado &e) : QObject(&w), m_w(w), m_e(e) {}
  bool eventFilter(QObject *o, QEvent *ev) override {
    // The observations taking the focus: their whole text selected.
    if (ev->type() == QEvent::FocusIn && o == m_e.obs.em(m_w)) {
      QLineEdit *obs = m_e.obs.em(m_w);
      QTimer::singleShot(0, obs, [obs] { obs->selectAll(); });
      return false;
    }
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F11 && diasDaFicha(o)) {
      outroFuncionario();
      return true;
    }
    const int opcao = ev->type() == QEvent::KeyPress ? opcaoDuracao(m_w, o) : -1;
    if (ev->type() != QEvent::KeyPress || (opcao < 0 && o != m_e.obs.em(m_w)))
      return false;
    auto *k = static_cast<QKeyEvent *>(ev);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
      return false;
    const bool ctrl =
        (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    QTabWidget *pastas = m_w.Pastas();
    const auto pasta = [&](int i, QWidget *foco) {
      if (pastas && i < pastas->count() && pastas->isTabEnabled(i) && pastas->isEnabled()) {
        pastas->setCurrentIndex(i);
        if (foco)
          foco->setFocus();
      }
    };
    if (opcao >= 0) {
      if (opcao == 0) {
        if (ctrl)
          pasta(1, m_e.balanco.em(m_w));
        else
          (m_w.Botao(0)->isEnabled() ? m_w.Botao(0) : m_w.Botao(3))->setFocus();
      } else if (!ctrl) {
        avanca(static_cast<QWidget *>(o));
      }
      return true;
    }
    if (o == m_e.obs.em(m_w)) {
      if (ctrl) {
        pasta(0, m_e.tipo.em(m_w));
      } else {
        avanca(avanca(static_cast<QWidget *>(o)));
      }
      return true;
    }
    return false;
  }

private:
  // The employee's day list under the card (or its viewport).
  bool diasDaFicha(QObject *o) const {
    GrelhaDetalhe *d = m_w.FichaVisivel() ? m_w.Detalhe(0) : nullptr;
    QTreeView *v = d ? d->Grelha()->tableView() : nullptr;
    return v && (o == v || o == v->viewport());
  }
  // F11 on the day list: the employee picker taken again for another
  // employee, unless the card holds changes; a new day not yet saved is asked about.
  void outroFuncionario() {
    LayoutGrid *g = m_w.Detalhe(0)->Grelha();
    if (m_w.DadosAlterados() || g->rowCount() == 0)
      return;
    if (m_e.ecra == 5 && m_w.EmInsercao() &&
        !CV2004RotinasBase::Mensagem(RecordWindow::TextoAlteracaoF12(), m_e.def.titulo,
                                     CV2004RotinasBase::PerguntaOkCancelar, 0, &m_w))
      return;
    m_e.pessoa.em(m_w)->setFocus(Qt::OtherFocusReason);
  }

  RecordWindow &m_w;
  Estado &m_e;
};

// The status of the period at the right end of the card's title.
void statusDoPeriodo(RecordWindow &w, Estado &e) {
  auto *titulo = w.findChild<QLabel *>(QStringLiteral("LblTitulo_1"));
  if (!titulo || !titulo->parentWidget())
    return;
  e.status = new QFrame(titulo->parentWidget());
  e.status->setObjectName(QStringLiteral("frStatus"));
  auto *l = new QHBoxLayout(e.status);
  l->setContentsMargins(2, 0, 2, 0);
  e.aberto = new QCheckBox(QStringLiteral("Aberto"), e.status);
  e.aberto->setObjectName(QStringLiteral("EcrAberto"));
  e.activo = new QCheckBox(QStringLiteral("Activo"), e.status);
  e.activo->setObjectName(QStringLiteral("EcrActivo"));
  for (QCheckBox *c : {e.aberto, e.activo}) {
    c->setEnabled(false);
    l->addWidget(c);
  }
  new PosicaoStatus(titulo, e.status);
}

// The duration as its two options ("Todo Dia", "Nº Horas :") in
// the place of its list, which stays behind them as the field the card reads
// and writes: a click chooses the list's item, the list's item checks its
// option, and the options are enabled as the list is.
class OpcoesDuracao : public QObject {
public:
  explicit OpcoesDuracao(QComboBox *lista) : QObject(lista), m_lista(lista) {
    auto *g = qobject_cast<QGridLayout *>(lista->parentWidget()->layout());
    if (!g)
      return;
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(lista), &linha, &coluna, &linhas, &colunas);
    m_caixa = new QWidget(lista->parentWidget());
    m_caixa->setObjectName(QStringLiteral("FrDuracao"));
    auto *l = new QHBoxLayout(m_caixa);
    l->setContentsMargins(0, 0, 0, 0);
    m_grupo = new QButtonGroup(m_caixa);
    QWidget *antes = lista;
    for (int i = 0; i < lista->count(); ++i) {
      auto *o = new QRadioButton(lista->itemText(i), m_caixa);
      o->setObjectName(QStringLiteral("EcrOpt_%1").arg(i));
      o->setProperty(kOpcaoDuracao, i);
      m_grupo->addButton(o, i);
      l->addWidget(o);
      QWidget::setTabOrder(antes, o);
      antes = o;
    }
    l->addStretch(1);
    g->addWidget(m_caixa, linha, coluna, linhas, colunas);
    lista->hide();
    connect(lista, &QComboBox::currentIndexChanged, this, &OpcoesDuracao::mostra);
    connect(m_grupo, &QButtonGroup::idClicked, lista, [lista](int i) { lista->setCurrentIndex(i); });
    lista->installEventFilter(this);
    mostra();
  }
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (o == m_lista && ev->type() == QEvent::EnabledChange)
      m_caixa->setEnabled(m_lista->isEnabled());
    if (o == m_lista && ev->type() == QEvent::Show)
      m_lista->hide();
    return false;
  }

private:
  void mostra() {
    m_caixa->setEnabled(m_lista->isEnabled());
    QAbstractButton *b = m_grupo->button(m_lista->currentIndex());
    m_grupo->setExclusive(b != nullptr);
    for (QAbstractButton *o : m_grupo->buttons())
      o->setChecked(o == b);
  }
  QComboBox *m_lista;
  QWidget *m_caixa = nullptr;
  QButtonGroup *m_grupo = nullptr;
};

// The date as text in the date's place while the date is closed; the day's
// check, the weekday, what the card shows and the employee's slip beside it.
void linhaDoDia(RecordWindow &w, Estado &e) {
  if (QDateEdit *d = e.data.em(w); auto *g = qobject_cast<QGridLayout *>(d->parentWidget()->layout())) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(d), &linha, &coluna, &linhas, &colunas);
    g->addWidget(e.criaVerData(d->parentWidget()), linha, coluna, linhas, colunas);
  }
  QWidget *pai = e.data.em(w)->parentWidget();
  if (!pai || !pai->layout())
    return;
  auto *linha = new QHBoxLayout;
  linha->addWidget(e.criaVerifica(w, pai, QStringLiteral("Verificar o dia")));
  e.diaSemana = new QLabel(pai);
  e.diaSemana->setObjectName(QStringLiteral("lblDiaSemana"));
  e.info = new QLabel(pai);
  e.info->setObjectName(QStringLiteral("lblInfo"));
  e.recibo = new QCheckBox(QStringLiteral("Com Recibo"), pai);
  e.recibo->setObjectName(QStringLiteral("EcrRecibo"));
  e.recibo->setAttribute(Qt::WA_TransparentForMouseEvents);
  e.recibo->setFocusPolicy(Qt::NoFocus);
  linha->addWidget(e.diaSemana);
  linha->addStretch(1);
  linha->addWidget(e.info);
  linha->addStretch(1);
  linha->addWidget(e.recibo);
  if (!e.faltas()) {
    e.ignora = new QCheckBox(QStringLiteral("&Ignora Controlo de Recibos"), pai);
    e.ignora->setObjectName(QStringLiteral("FlagCtrRecibos"));
    e.ignora->setVisible(cls2004UserGab::atual().Supervisor());
    linha->addWidget(e.ignora);
  }
  if (auto *g = qobject_cast<QGridLayout *>(pai->layout()))
    g->addLayout(linha, g->rowCount(), 0, 1, g->columnCount());
  else if (auto *b = qobject_cast<QBoxLayout *>(pai->layout()))
    b->addLayout(linha);
}

// The card's own buttons: the map, another period, the calendar, a second absence on the day shown.
void botoes(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  e->mapa = e->criaBotoes(w, {e->def.textoMapa, QStringLiteral("botao_7"), true,
                              e->faltas() ? QStringLiteral("Adicionar falta no mesmo dia") : QString()});
  QObject::connect(e->calendario, &QPushButton::clicked, &w, [&w] { frmFaltas2006::Calendario(w); });
  if (e->faltas()) {
    e->barra = new QProgressBar(&w);
    e->barra->setObjectName(QStringLiteral("Barra"));
    e->barra->hide();
    if (QBoxLayout *linha = frmFichaDia::LinhaBotoes(w))
      linha->insertWidget(0, e->barra, 1);
  }
  QObject::connect(e->mudaPeriodo, &QPushButton::clicked, &w,
                   [&w, e] { frmFaltas2006::SeleccionaPeriodo(w, !e->faltas()); });
  QObject::connect(e->mapa, &QPushButton::clicked, &w, [&w, e] {
    listagem(w, e->def.listagemMapa, true, frmFaltas2006::ParametrosListagem(w, false, false));
  });
}

// The day list: choosing a row shows its day once the list is settled.
void diasNaFicha(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  e->timerDet = new QTimer(&w);
  e->timerDet->setObjectName(QStringLiteral("TimerDet"));
  e->timerDet->setSingleShot(true);
  e->timerDet->setInterval(5);
  QObject::connect(e->timerDet, &QTimer::timeout, &w, [&w, e] { diasLidos(w, *e); });
  if (GrelhaDetalhe *dias = w.Detalhe(0))
    QObject::connect(dias->Grelha(), &LayoutGrid::currentRowChanged, &w, [&w, e] { diaEscolhido(w, *e); });
}

// F6: another period, on the list always; on the card only while "Mudar o Período" is enabled, the key
// otherwise going on to the focused control.
class TeclaF6 : public QObject {
public:
  TeclaF6(RecordWindow &w, std::shared_ptr<Estado> e) : QObject(&w), m_w(w), m_e(std::move(e)) {}
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (ev->type() != QEvent::KeyPress)
      return false;
    auto *k = static_cast<QKeyEvent *>(ev);
    auto *c = qobject_cast<QWidget *>(o);
    if (k->key() != Qt::Key_F6 || (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ||
        !c || (c != &m_w && !m_w.isAncestorOf(c)))
      return false;
    if (!m_w.FichaVisivel()) {
      frmFaltas2006::SeleccionaPeriodo(m_w, true);
      return true;
    }
    if (!m_e->mudaPeriodo->isEnabled())
      return false;
    frmFaltas2006::SeleccionaPeriodo(m_w, !m_e->faltas());
    return true;
  }

private:
  RecordWindow &m_w;
  std::shared_ptr<Estado> m_e;
};

// The listings configured for the window, run with the employee and the period; F6: another period (the card
// offers the periods only, the holidays' the dates too).
void atalhos(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  if (DbConnection *cn = w.Ligacao()) {
    // The listings group alone: no charts group joins it.
    CV2004RotinasForms::CarregaListagensForm(&w, e->def.formListagens, *cn, false);
    if (ButtonBar *barra = w.Barra())
      QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
        if (item.key.left(3).toUpper() == QLatin1String("CFG"))
          listagem(w, item.tag, false, frmFaltas2006::ParametrosListagem(w, true, true));
      });
  }
  qApp->installEventFilter(new TeclaF6(w, e));
}

} // namespace

void preparaJanela(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  new frmRegistoPeriodo::Estado<Estado>(&w, e);
  w.setObjectName(QString::fromLatin1(e->def.classe));
  frmRegistoPeriodo::PeriodoDoDia(e->periodo, w.Ligacao());
  if (!e->faltas())
    e->periodo.LoadLimites();
  // No saved view: the period's days grouped by employee, each group by day,
  // a table with vertical rules and no totals row.
  if (GrelhaDetalhe *lista = w.Lista())
    lista->apresentacao = [base = lista->apresentacao, data = e->def.colunaData](LayoutGrid &g) {
      if (base)
        base(g);
      g.setViewMode(GridViewMode::Table);
      g.setGridLines(GridLines::Vertical);
      g.setTotalsRow(0);
      g.setGroups({GridLayout::Level{QStringLiteral("NumPessoa"), 1, 0}});
      g.setSortKeys({GridLayout::Level{data, 1, 0}});
    };
  // The employee is chosen in the picker; the hidden code box holds his number.
  e->preparaPessoa(w);
  // Ahead of the window's own keys (Enter as Tab), which it sets up after this.
  if (e->faltas())
    QTimer::singleShot(0, &w, [&w, e] { qApp->installEventFilter(new TeclasFicha(w, *e)); });
  statusDoPeriodo(w, *e);
  linhaDoDia(w, *e);
  if (QComboBox *lista = e->duracao.em(w))
    new OpcoesDuracao(lista);
  // The start a time picker with its tick box (cleared: no start) over the "hh:mm" text the card stores.
  if (e->hora.valido())
    if (QLineEdit *inicio = e->hora.em(w))
      e->inicio = CaixaHora::EmVezDe(inicio, QStringLiteral("EcrHoraInicio"), QStringLiteral("EcrHoraMarca"));
  botoes(w, e);
  diasNaFicha(w, e);
  aplicaPeriodo(w, *e);
  atalhos(w, e);
  // The list keys' short tips ("Refrescar", "Grupos Sim/Não", "Primeiro" ...).
  QHash<QString, QString> dicas;
  for (const TeclasBarra::Tecla &t : TeclasBarra::DicasLista())
    dicas.insert(QString::fromLatin1(t.chave), QString::fromUtf8(t.dica));
  RecordWindowTextos::AplicaTextosBarra(w, dicas);
}

} // namespace frmFaltas2006::janela
