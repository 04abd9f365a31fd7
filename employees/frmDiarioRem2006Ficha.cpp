// The journal's card: its fields, what it shows of the employee's slip and
// the period, and its part in the day card's flow (the employee confirmed,
// then the date).
#include "frmDiarioRem2006Estado.h"
#include "frmOpcoesFicha.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "payroll/clsFalta.h"
#include "payroll/frmRegistoPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeEdit>

namespace frmDiarioRem2006::janela {

namespace {

QString diaDaSemana(const QDate &d) {
  return d.isValid() ? QLocale(QLocale::Portuguese, QLocale::Portugal).dayName(d.dayOfWeek()) : QString();
}

} // namespace

// Only pay codes marked for movements, earnings whose quantity the line brings.
void carregaCodigos(RecordWindow &w, const Estado &e) {
  if (!w.Ligacao())
    return;
  ConstrutorFicha::CarregaPesquisa(e.codigo.em(w), w.Declaracao(e.codigo.indice).pesquisa, w.Ligacao(),
                                   QStringLiteral("( MovCodRem = 1 ) AND TipoCodRem = 0 AND ValRef IN ( 0,1,2 )"));
}

// The card needs a real period: from a free range (or none) an active one is asked for first.
bool periodoParaFicha(RecordWindow &w, Estado &e) {
  // The older screen works in its marking period alone: without one the card says so.
  if (e.periodo.Numero() > 0 || e.antigo)
    return true;
  if (!frmRegistoPeriodo::EscolhePeriodo(w, e.periodo, false, QStringLiteral("Seleccionar Período para Movimentos ")))
    return false;
  w.MudaCondicao({e.periodo.DataInicial().toString(Qt::ISODate), e.periodo.DataFinal().toString(Qt::ISODate)});
  poeTitulos(w, e);
  return e.periodo.Activo();
}

// The card's movements may change: the period active and open, and the
// employee's normal slip of it not processed or closed.
bool editavel(RecordWindow &w, const Estado &e, int &idPessoa, bool *comRecibo) {
  idPessoa = 0;
  if (!w.Ligacao())
    return false;
  idPessoa = idPessoaDe(w);
  bool processado = false;
  QString erro;
  if (idPessoa > 0 &&
      !MovimentosDiario::ReciboProcessado(*w.Ligacao(), idPessoa, e.periodo.Numero(), processado, erro, e.antigo))
    return false;
  if (comRecibo)
    *comRecibo = processado;
  return e.periodo.Activo() && !e.periodo.Encerrado() && !processado;
}

// The start hour of a new movement: the employee's schedule for the weekday
// of its date ("00:00", a day without a start, leaves it empty).
void horaDoHorario(RecordWindow &w, const Estado &e) {
  if (!w.EmInsercao() || !w.Ligacao() || e.antigo)
    return;
  const int idPessoa = idPessoaDe(w);
  const QDate d = e.data.em(w) ? e.data.em(w)->date() : QDate();
  QString hora;
  if (idPessoa > 0 && d.isValid()) {
    clsPeriodo p = e.periodo;
    p.setAdoCn(w.Ligacao());
    clsFalta f;
    f.setPeriodo(&p);
    if (f.LoadDados(idPessoa))
      hora = f.InicioData(d).trimmed().left(5);
  }
  if (hora == QLatin1String("00:00"))
    hora.clear();
  if (QLineEdit *h = e.hora.em(w)) {
    const QSignalBlocker b(h);
    h->setText(hora);
  }
  mostraHora(w, e);
}

// The weekday beside the card's date; on the older screen the typed day's,
// shortened, while it lies in the marking period.
void poeDiaDaSemana(RecordWindow &w, const Estado &e) {
  auto *dia = w.findChild<QLabel *>(QStringLiteral("lblWeekDay"));
  if (!dia)
    return;
  if (!e.antigo) {
    dia->setText(e.data.em(w) ? diaDaSemana(e.data.em(w)->date()) : QString());
    return;
  }
  static const char *const nomes[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
  const auto *caixa = w.findChild<QLineEdit *>(QStringLiteral("EcrMaskData_0"));
  const QDate d = caixa ? MovimentosDiario::DataDoTexto(caixa->text().trimmed()) : QDate();
  const bool noPeriodo = d.isValid() && d >= e.periodo.DataInicial() && d <= e.periodo.DataFinal();
  dia->setText(noPeriodo ? QString::fromLatin1(nomes[d.dayOfWeek() % 7]) : QString());
}

// The card's status, the weekday of its date, "Com Recibo" and the period's
// "Aberto" and "Activo": display only.
void poeEstadoFicha(RecordWindow &w, const Estado &e, bool comRecibo) {
  const bool semFuncionario = w.Codigo()->text().trimmed().isEmpty();
  // The journal's card says itself what it shows (its flow below).
  if (auto *info = w.findChild<QLabel *>(QStringLiteral("lblInfo")); info && e.antigo) {
    // A new movement of an employee, a stored one being changed, or shown.
    QString t = QStringLiteral("-x-");
    if (w.EmInsercao())
      t = semFuncionario ? t : QStringLiteral("NOVA");
    else if (EstadoFicha::Modo(w.Modo()) == EstadoFicha::Modo::Alterada)
      t = QStringLiteral("EDIÇÃO");
    else if (EstadoFicha::Modo(w.Modo()) == EstadoFicha::Modo::Consulta)
      t = QStringLiteral("Consulta");
    info->setText(t);
  }
  poeDiaDaSemana(w, e);
  if (QCheckBox *r = e.comRecibo.em(w)) {
    r->setEnabled(false);
    r->setCheckState(semFuncionario ? Qt::PartiallyChecked : comRecibo ? Qt::Checked : Qt::Unchecked);
  }
  if (QCheckBox *a = e.aberto.em(w)) {
    a->setEnabled(false);
    a->setChecked(e.periodo.Numero() > 0 && !e.periodo.Encerrado());
  }
  if (QCheckBox *a = e.activo.em(w)) {
    a->setEnabled(false);
    a->setChecked(e.periodo.Activo());
  }
}

// The stored movement `id` on the card ("Consulta"); false when there is none.
bool mostraMovimento(RecordWindow &w, int id) {
  QSqlQuery q;
  if (!w.Ligacao() || !w.Ligacao()->query(q, QStringLiteral("SELECT * FROM Movimento WHERE IdMov = ?"), {id}) ||
      !q.next())
    return false;
  const QSqlRecord linha = q.record();
  w.MostraRegisto(&linha, false, QString());
  if (EstadoFicha::Modo(w.Modo()) != EstadoFicha::Modo::Consulta)
    w.DefineModo(EstadoFicha::Modo::Consulta);
  return true;
}

// The card on what the employee's list, read again, gives it: its current
// row ("Consulta"), or with no movement of his left the card emptied for
// another date of his ("-x-").
void mostraDaListaDoFuncionario(RecordWindow &w, Estado &e) {
  GrelhaDetalhe *g = w.Detalhe(0);
  LayoutGrid *l = g ? g->Grelha() : nullptr;
  const int linha = l && l->rowCount() > 0 ? std::max(0, l->currentRow()) : -1;
  if (linha >= 0 && mostraMovimento(w, l->value(linha, QStringLiteral("IdMov")).toInt()))
    return;
  e.novo(w, QDate());
  e.poeInfo(QStringLiteral("-x-"));
  e.mudaEcra(w, 3);
}

// The day card's texts and the journal's own steps in its flow: the
// employee confirmed, then the date; the card emptied for another choice
// shows "-x-" in mode 3.
void passosDaFicha(Estado &e) {
  FichaDia::Definicao &c = e.conf;
  c.tabela = QStringLiteral("Movimento");
  c.colunaId = QStringLiteral("IdMov");
  c.colunaData = QStringLiteral("DataMov");
  c.legendaDia = QStringLiteral("Registar Movimentos");
  c.tituloSemPessoa = QStringLiteral("Registo de Movimentos");
  c.textoRecibo = QStringLiteral("Funcionário com recibos processados.\nNão pode alterar movimentos.");
  c.tituloRecibo = QStringLiteral("Registo Movimentos");
  c.modoSemPessoa = 3;
  c.infoSemPessoa = QStringLiteral("-x-");
  c.limpaComModos = false;
  c.mantemDia = false;
  c.infoEscolhido = QStringLiteral("-x-");
  c.mostraPrimeiro = true;
  c.focoDaJanela = false;
  e.primeiro = e.codigo;
  Estado *p = &e;
  FichaDia::Passos &s = e.passos;
  s.pessoa = [p]() -> qint64 { return p->carregado; };
  s.carrega = [p](RecordWindow &, qint64 id) { p->carregado = int(id); };
  s.larga = [p](RecordWindow &) { p->carregado = 0; };
  s.situacao = [p](RecordWindow &w) {
    int idPessoa = 0;
    FichaDia::Situacao r;
    r.livre = editavel(w, *p, idPessoa, &r.processado);
    return r;
  };
  s.aplicado = [p](RecordWindow &w, const FichaDia::Situacao &r) { poeEstadoFicha(w, *p, r.processado); };
  s.mostra = [](RecordWindow &w, qint64 id) { return mostraMovimento(w, int(id)); };
  s.diaPosto = [p](RecordWindow &w, const QDate &d) {
    p->dataFixa = d;
    poeDiaDaSemana(w, *p);
  };
  s.novo = [p](RecordWindow &w, const QDate &) { horaDoHorario(w, *p); };
  // The date is what changed (the only field open in states 3 and 4): waiting for its confirmation.
  s.diaPorConfirmar = [p](RecordWindow &w) {
    return p->ecra == 3 || p->ecra == 4 || (p->ecra == 1 && p->data.em(w)->date() != p->dataFixa);
  };
  s.modo = [p](RecordWindow &w, EstadoFicha::Modo m) {
    using M = EstadoFicha::Modo;
    if (m == M::Insercao)
      p->poeInfo(QStringLiteral("-x-"));
    else if (m == M::Consulta)
      p->poeInfo(QStringLiteral("Consulta"));
    if (m == M::Insercao || m == M::NovoComCodigo)
      horaDoHorario(w, *p);
  };
  // The card just entered (from a list row, or new) shows the row's employee until another is confirmed.
  s.entrada = [p](RecordWindow &w) { p->mostraPessoa(w, idPessoaDe(w)); };
}

// The employee picker with its confirm button in place of the code box; the
// date's confirm button and the date as text beside the date; the card's own
// buttons under the frame's.
void preparaFluxo(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  e->preparaPessoa(w);
  QDateEdit *data = e->data.em(w);
  if (auto *h = qobject_cast<QHBoxLayout *>(data->parentWidget()->layout())) {
    QLineEdit *texto = e->criaVerData(data->parentWidget());
    texto->setMinimumWidth(texto->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 16);
    h->insertWidget(h->indexOf(data) + 1, texto);
    h->insertWidget(h->indexOf(texto) + 1,
                    e->criaVerifica(w, data->parentWidget(), QStringLiteral("Confirmar a data")));
  }
  e->extracto = e->criaBotoes(w, {QStringLiteral("Extracto de Movimentos"), QStringLiteral("botao_6"), false,
                                  QStringLiteral("Movimento na Mesma data")});
  QObject::connect(e->extracto, &QPushButton::clicked, &w, [&w] { executaListagem(w, ExtractoMovimentos); });
  QObject::connect(e->mudaPeriodo, &QPushButton::clicked, &w, [&w] { EscolhePeriodo(w, false); });
}

// The weekday of the date and the card's status beside the date.
void rotulosDoDia(RecordWindow &w, Estado &e) {
  if (QHBoxLayout *h = frmRegistoPeriodo::EmLinha(
          w.findChild<QWidget *>(e.antigo ? QStringLiteral("EcrMaskData_0") : QStringLiteral("EcrData_0")))) {
    QWidget *junto = h->parentWidget();
    auto *dia = new QLabel(junto);
    dia->setObjectName(QStringLiteral("lblWeekDay"));
    dia->setMinimumWidth(dia->fontMetrics().horizontalAdvance(QStringLiteral("quarta-feira ")));
    h->addWidget(dia);
    auto *info = new QLabel(QStringLiteral("-x-"), junto);
    info->setObjectName(QStringLiteral("lblInfo"));
    QFont negrito = info->font();
    negrito.setBold(true);
    info->setFont(negrito);
    h->addWidget(info);
    e.info = info;
    h->addStretch(1);
  }
}

// The start hour's picker on the "hh:mm" text stored (the card fills that text without telling).
void mostraHora(RecordWindow &w, const Estado &e) {
  QLineEdit *texto = e.hora.em(w);
  auto *inicio = w.findChild<QTimeEdit *>(QStringLiteral("EcrHoraInicio"));
  auto *marca = w.findChild<QCheckBox *>(QStringLiteral("EcrHoraMarca"));
  if (!texto || !inicio || !marca)
    return;
  const QTime hora = QTime::fromString(texto->text().trimmed(), QStringLiteral("HH:mm"));
  const QSignalBlocker a(inicio), b(marca);
  marca->setChecked(hora.isValid());
  inicio->setTime(hora.isValid() ? hora : QTime(0, 0));
  inicio->setEnabled(hora.isValid());
}

// The unit as its two options over the list that stores it, and the start hour as a time picker with a
// tick box over the "hh:mm" text it stores (unticked: no start hour).
void opcoesDoCartao(RecordWindow &w, Estado &e) {
  if (QComboBox *lista = e.unidade.em(w))
    frmOpcoesFicha::Opcoes(lista, QStringLiteral("EcrOpt"))->setObjectName(QStringLiteral("frUnidade"));
  if (QLineEdit *texto = e.hora.em(w)) {
    auto *inicio = new QTimeEdit(texto->parentWidget());
    inicio->setObjectName(QStringLiteral("EcrHoraInicio"));
    inicio->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *marca = new QCheckBox(inicio);
    marca->setObjectName(QStringLiteral("EcrHoraMarca"));
    auto *caixa = new QWidget(texto->parentWidget());
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(marca);
    h->addWidget(inicio);
    h->addStretch(1);
    QWidget::setTabOrder(texto, marca);
    QWidget::setTabOrder(marca, inicio);
    mostraHora(w, e);
    QObject::connect(texto, &QLineEdit::textChanged, caixa, [&w, &e] { mostraHora(w, e); });
    const auto guarda = [texto, inicio, marca] {
      inicio->setEnabled(marca->isChecked());
      texto->setText(marca->isChecked() ? inicio->time().toString(QStringLiteral("HH:mm")) : QString());
    };
    QObject::connect(marca, &QCheckBox::toggled, texto, guarda);
    QObject::connect(inicio, &QTimeEdit::timeChanged, texto, guarda);
    frmOpcoesFicha::EmVezDe(texto, caixa, false);
  }
}

namespace {

// The second tab: the cost centres and the registration date; under the first tab's notes who last wrote
// the movement, and when (the clerk and the working date on a new one), which both screens show.
void outrosDados(FichaDeclarada &f, Estado &e) {
  e.ccusto = f.pesquisa(QStringLiteral("IdCCusto"), QStringLiteral(" C. Custo"),
                        {QStringLiteral("CCusto"), QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"),
                         QStringLiteral("DescCCusto")},
                        em(PastaOutros, 0, 0, 2))
                 .nome(QStringLiteral("EcrCombo_1"))
                 .semEscolha(0);
  e.analitico = f.pesquisa(QStringLiteral("IdCAnalitico"), QStringLiteral(" C. Analítico "),
                           {QStringLiteral("CentroAnalitico"), QStringLiteral("IdCentroAnalitico"),
                            QStringLiteral("CodCentroAnalitico"), QStringLiteral("DescCentroAnalitico")},
                           em(PastaOutros, 1, 0, 2))
                    .nome(QStringLiteral("EcrCombo_2"))
                    .semEscolha(0);
  f.data(QStringLiteral("Registo"), QStringLiteral(" Registo "), em(PastaOutros, 2, 0))
      .nome(QStringLiteral("EcrData_1"));
  // Who and when in a frame of their own, so that their captions do not widen the fields' columns above.
  f.quadro(QStringLiteral("FrControlo"), PastaMovimento, 6, QString(), 0, 3);
  e.controloUser = f.rotulo(QStringLiteral("ControloUser"), QStringLiteral("Utilizador :"),
                            noQuadro(QStringLiteral("FrControlo"), 0, 0))
                       .nome(QStringLiteral("lblUser_0"))
                       .soLeitura();
  e.controloData = f.rotulo(QStringLiteral("ControloData"), QStringLiteral("Última Alteração :"),
                            noQuadro(QStringLiteral("FrControlo"), 1, 0))
                       .nome(QStringLiteral("lblUser_1"))
                       .soLeitura();
}

} // namespace

// The card: the employee and the day, what the card only shows of his slip and period, the pay code and its
// figures, the marks, the notes and the cost centres.
void ficha(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  FichaDeclarada &f = c.ficha;
  f.pastas = {PastaMovimento, PastaOutros};
  // The journal's card: the employee chosen in the picker and confirmed, the
  // code box hidden holding his number; the older screen types the number.
  const int linha = 1;
  auto pessoa =
      f.pesquisa(QStringLiteral("IdPessoa"), antigo ? QStringLiteral("Funcionário :") : QStringLiteral("Funcionário "),
                 {QStringLiteral("Funcionario"), QStringLiteral("IdPessoa"), QStringLiteral("NumPessoa"),
                  QStringLiteral("NomePessoa")},
                 acima(0, 0, 3))
          .nome(QStringLiteral("EcrCodigo"))
          .proprio();
  // The older screen: another employee chosen is a change of the card's key; the code box holds his number.
  if (antigo)
    pessoa.aoMudar([e](RecordWindow &w) {
      {
        const QSignalBlocker b(w.Codigo());
        w.Codigo()->setText(w.Ligacao() ? w.Ligacao()
                                              ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE "
                                                                      "IdPessoa = ?"),
                                                       {e->pessoa.id(w)})
                                              .toString()
                                              .trimmed()
                                        : QString());
      }
      marcaChaveAlterada(w, *e, 0);
    });
  e->pessoa = pessoa;
  auto data = f.data(QStringLiteral("DataMov"), antigo ? QStringLiteral("Data :") : QStringLiteral(" Data Falta "),
                     acima(linha, 0))
                  .nome(QStringLiteral("EcrData_0"));
  // Another date of a new movement: the employee's start on that weekday.
  data.aoMudar([e](RecordWindow &w) {
    if (e->antigo) {
      marcaChaveAlterada(w, *e, 1);
      return;
    }
    horaDoHorario(w, *e);
    poeDiaDaSemana(w, *e);
    e->dataMudou(w);
  });
  e->data = data;
  // What the card only shows: the employee's slip of the period processed, the period's state.
  e->comRecibo =
      f.caixa(QString(), QStringLiteral("Com Recibo"), acima(linha, 1)).nome(QStringLiteral("EcrRecibo")).proprio();
  e->aberto = f.caixa(QString(), QStringLiteral("Aberto"), acima(linha, 2)).nome(QStringLiteral("EcrAberto")).proprio();
  e->activo = f.caixa(QString(), QStringLiteral("Activo"), acima(linha, 3)).nome(QStringLiteral("EcrActivo")).proprio();
  e->codigo =
      f.pesquisa(QStringLiteral("IdCodRem"), QStringLiteral(" Código"),
                 {QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), QStringLiteral("CodRem"),
                  QStringLiteral("DescCodRem")},
                 em(PastaMovimento, 0, 0, 2))
          .nome(QStringLiteral("EcrCombo_0"))
          .semEscolha(0)
          // Choosing a pay code proposes its "Envia p/ Recibo".
          .aoMudar([e](RecordWindow &w) {
            if (!w.Ligacao() || e->codigo.id(w) <= 0)
              return;
            // Only a code whose ProcMovCodRem is 1 proposes the sending.
            const QVariant v = w.Ligacao()->scalar(
                QStringLiteral("SELECT ProcMovCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {e->codigo.id(w)});
            const bool antes = e->envia.marcada(w);
            e->envia.poe(w, v.toInt() == 1 ? 1 : 0);
            if (antes && !e->envia.marcada(w))
              acertaSubRefeicao(w, *e);
          });
  const Controlo<QComboBox> unidade =
      f.lista(QStringLiteral("TpUniMov"), QStringLiteral(" Unidade"),
              {QStringLiteral("Dia"), QStringLiteral("Nº Horas =")}, em(PastaMovimento, 1, 0))
          .nome(QStringLiteral("EcrOpt"))
          .valorNovo(0);
  e->unidade = unidade;
  // Hours open the quantity and the start hour; so does the older card's change
  // of the day, which applies no unit rule until its next state.
  const auto horas = [unidade, e](const RecordWindow &w) {
    return unidade.valor(w).toInt() == MovimentosDiario::Horas || (e->antigo && e->estadoAntigo == 5);
  };
  e->quantidade = f.valor(QStringLiteral("QtUniMov"), QStringLiteral(" Quantidade"), 3, em(PastaMovimento, 1, 1))
                      .nome(QStringLiteral("EcrValor_0"))
                      .limites(0, 99999999)
                      .activoSe([horas](const RecordWindow &w) { return horas(w); }, true);
  f.valor(QStringLiteral("ValUniMov"), QStringLiteral(" V.Unitário"), 2, em(PastaMovimento, 1, 2))
      .nome(QStringLiteral("EcrValor_1"))
      .limites(0, 99999999);
  // A day's movement starts at the employee's schedule; only hours take a start of their own.
  e->hora = f.texto(QStringLiteral("HoraMov"), QStringLiteral(" Hora Início"), em(PastaMovimento, 2, 0))
                .nome(QStringLiteral("EcrHora_0"))
                .activoSe([horas](const RecordWindow &w) { return horas(w); });
  // The meal allowance added or taken away, under their caption.
  f.titulo(QStringLiteral(" Sub. Refeição :"), em(PastaMovimento, 3, 0)).nome(QStringLiteral("lblFrDados_7"));
  e->adiciona = f.caixa(QStringLiteral("SRAddMov"), QStringLiteral("Adiciona"), em(PastaMovimento, 4, 0))
                    .nome(QStringLiteral("EcrFlag_0"));
  e->retira = f.caixa(QStringLiteral("SRDelMov"), QStringLiteral("Retira"), em(PastaMovimento, 4, 1))
                  .nome(QStringLiteral("EcrFlag_1"));
  e->envia = f.caixa(QStringLiteral("ProcMov"), QStringLiteral("Envia p/ Recibo"), em(PastaMovimento, 4, 2))
                 .nome(QStringLiteral("EcrFlag_2"))
                 .aoMudar([e](RecordWindow &w) {
                   if (!e->envia.marcada(w))
                     acertaSubRefeicao(w, *e);
                 });
  e->notas = f.texto(QStringLiteral("ObsMov"), QStringLiteral(" Notas"), em(PastaMovimento, 5, 0, 3))
                 .nome(QStringLiteral("EcrTxt_0"));
  outrosDados(f, *e);
}

} // namespace frmDiarioRem2006::janela
