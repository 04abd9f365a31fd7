#include "frmDiarioRem2006.h"
#include "platform/sys/FormaData.h"

#include "MovimentosDiario.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaEstados.h"
#include "forms/TabelaReferencia.h"
#include "frmRegistoPeriodo.h"
#include "payroll/ClsDefault.h"
#include "payroll/clsFalta.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmFaltas2006.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <optional>
#include <utility>

namespace frmDiarioRem2006 {

namespace {

const QString PastaMovimento = QStringLiteral("Dados do Movimento");
const QString PastaOutros = QStringLiteral("Outros Dados");
// The help topic the processed-slip lock names.
constexpr int AjudaRecibos = 200001;

QString titulo() {
  return QString::fromUtf8(Titulo);
}

// The older screen's period list draws each row's date on the tooltip background.
class DelegadoData : public GridEditDelegate {
public:
  using GridEditDelegate::GridEditDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override {
    GridEditDelegate::initStyleOption(o, i);
    if (!i.model() || !i.model()->hasChildren(i.siblingAtColumn(0)))
      o->backgroundBrush = o->palette.brush(QPalette::ToolTipBase);
  }
};

// What the window and its store's hooks share: the period on show.
struct Estado : frmFaltas2006::FichaDia {
  bool antigo = false; // the older screen
  clsPeriodo periodo{*Sessao::atual().relogio};
  Controlo<QComboBox> codigo;
  Controlo<QCheckBox> envia, adiciona, retira;
  Controlo<QDoubleSpinBox> quantidade;
  Controlo<QLineEdit> notas;
  Controlo<QComboBox> ccusto, analitico;
  Controlo<QComboBox> unidade;
  Controlo<QLineEdit> hora;
  Controlo<QCheckBox> comRecibo, aberto, activo;
  int avisado = 0; // the employee last told his movements are locked
  // The employee's list follows the card only once it was read and put on the card's movement.
  bool detalhesActivos = false;
  // The card's own flow (not the older screen's; the rest in FichaDia): the employee confirmed in the
  // picker, then the date.
  QPushButton *extracto = nullptr;
  int carregado = 0; // the confirmed employee
  QDate dataFixa;    // the card's date as the window last set or read it
  // The older screen's card: its employee and day typed and checked on
  // leaving them, its state (EstadoEcran, -1: the next applies whole).
  int estadoAntigo = -1;
  bool chaveAlterada = false; // the employee or the day changed since the card was set
  int chaveDe = 0;            // which: 0 the employee, 1 the day
  QString diaTexto;           // the day typed, kept when the card is emptied for a new movement
  bool aValidar = false;
  QPushButton *calendario = nullptr, *botaoPeriodo = nullptr; // botao_6, botao_7: nothing to run here
  // A save refused by its checks, told in its own box once the save's transaction is over.
  struct Recusa {
    QString texto, titulo;
    int tipo = 1, ajuda = 0;
  };
  std::optional<Recusa> recusa;
};

void executaListagem(RecordWindow &w, int numero);

std::shared_ptr<Estado> estadoDe(RecordWindow &w) {
  return frmRegistoPeriodo::EstadoDe<Estado>(w);
}

MovimentosDiario::Contexto contexto(const ContextoRegisto &r, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  MovimentosDiario::Contexto c;
  c.ecraAntigo = e.antigo;
  c.utilizador = r.utilizador;
  c.autorizado = r.factos.Autoriza(MovimentosDiario::Direito);
  c.dataTrabalho = r.dataTrabalho;
  c.relogio = r.relogio;
  c.numPeriodo = p.Numero();
  return c;
}

QDate dataDe(const QVariant &v) {
  return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The card's record as a movement: the employee by the number in the code
// box, and for a day the employee's hours on that weekday (the older screen
// writes 0: a day counts as one unit whatever its quantity). The older
// screen's date is typed as "dd-MM-yyyy".
MovimentosDiario::Movimento movimentoDe(DbConnection &cn, const Estado &e, const RegistoDados &r) {
  const clsPeriodo &periodo = e.periodo;
  MovimentosDiario::Movimento m;
  m.id = r.novo ? QVariant() : r.id;
  m.idPessoa =
      cn.scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {r.codigo.trimmed()}).toInt();
  m.idCodRem = r.valor(QStringLiteral("IdCodRem")).toInt();
  m.data = e.antigo ? MovimentosDiario::DataDoTexto(r.texto(QStringLiteral("DataMov")))
                    : dataDe(r.valor(QStringLiteral("DataMov")));
  m.obs = r.texto(QStringLiteral("ObsMov"));
  m.idCCusto = r.valor(QStringLiteral("IdCCusto")).toInt();
  m.idCAnalitico = r.valor(QStringLiteral("IdCAnalitico")).toInt();
  m.adicionaRefeicao = r.valor(QStringLiteral("SRAddMov")).toInt() != 0;
  m.retiraRefeicao = r.valor(QStringLiteral("SRDelMov")).toInt() != 0;
  m.enviaRecibo = r.valor(QStringLiteral("ProcMov")).toInt() != 0;
  m.unidade = r.valor(QStringLiteral("TpUniMov")).toInt();
  m.quantidade = Money::fromVariant(r.valor(QStringLiteral("QtUniMov")));
  m.valorUnitario = Money::fromVariant(r.valor(QStringLiteral("ValUniMov")));
  m.hora = r.texto(QStringLiteral("HoraMov")).trimmed();
  // The older screen writes the registration date its card shows.
  if (e.antigo)
    m.registo = r.extra.value(QStringLiteral("Registo")).toDate();
  if (m.unidade == MovimentosDiario::Dia && e.antigo) {
    m.quantidade = Money();
  } else if (m.unidade == MovimentosDiario::Dia && m.idPessoa > 0 && m.data.isValid()) {
    clsPeriodo p = periodo;
    p.setAdoCn(&cn);
    clsFalta f;
    f.setPeriodo(&p);
    m.quantidade = f.LoadDados(m.idPessoa) ? f.HorasNaData(m.data) : Money();
  }
  return m;
}

// The list's title: the period (or none chosen, for a free range) over its
// days. The older screen titles both faces with its marking period.
void poeTitulos(RecordWindow &w, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  if (e.antigo) {
    const QString t = p.Numero() < 1
                          ? QStringLiteral("Remunerações \rSem Período de Marcação de Faltas Definido ...")
                          : QStringLiteral("Remuneraçoes \rPeríodo %1 - %2 de %3 a %4")
                                .arg(p.Numero())
                                .arg(p.DESCRICAO(), FormaData::texto(p.DataInicial()), FormaData::texto(p.DataFinal()));
    w.DefineTitulos(t, t);
    return;
  }
  const QString periodo =
      QStringLiteral(" Período: %1 - %2").arg(p.Numero()).arg(p.DESCRICAO().isEmpty() ? QString() : p.DESCRICAO());
  const QString escolhido = p.Numero() < 1 ? QStringLiteral("Período não seleccionado")
                                           : QStringLiteral("Período seleccionado: ") + p.DESCRICAO();
  w.DefineTitulos(escolhido + QStringLiteral("\r\n Movimentos do Dia %1 a %2")
                                  .arg(p.DataInicial().toString(QStringLiteral("dd-MM-yyyy")),
                                       p.DataFinal().toString(QStringLiteral("dd-MM-yyyy"))),
                  periodo);
}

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

// The window's period lets movements be deleted; otherwise the clerk is told why.
bool periodoPermiteEliminar(RecordWindow &w, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  const QString motivo =
      MovimentosDiario::TextoPeriodoRecusado(QStringLiteral("eliminar"), p.Numero() >= 1, p.Activo(), !p.Encerrado());
  if (motivo.isEmpty())
    return true;
  CV2004RotinasBase::Mensagem(motivo, QStringLiteral("Eliminar Movimento"), 1, 0, &w);
  return false;
}

// PosicionaLista: the period list on the employee's first row (else on its first row).
void posicionaLista(RecordWindow &w, qint64 idPessoa) {
  LayoutGrid *l = w.Grelha();
  if (!l || l->columnCount() == 0)
    return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  l->moveFirst();
  const int r =
      l->findRow(QStringLiteral("IdPessoa"), [idPessoa](const QVariant &v) { return v.toLongLong() == idPessoa; });
  if (r >= 0)
    l->setCurrentRow(r);
  QGuiApplication::restoreOverrideCursor();
}

void mostraDaListaDoFuncionario(RecordWindow &w, Estado &e);
void releChave(RecordWindow &w, Estado &e, bool chaveNova);
void poeDia(RecordWindow &w, Estado &e, const QString &texto);

// "&Eliminar": the card's movement, or the period list's current row. The
// journal tells a period where nothing may be deleted first; the slip lock is
// told before the question (the delete reads it again in its transaction).
// Then the employee's list and the period list are read again and the card
// shows what his list gives it; the older screen puts its card on the
// employee's first remaining day.
void elimina(RecordWindow &w, Estado &e) {
  if (!w.Ligacao())
    return;
  const bool ficha = w.FichaVisivel();
  // The employee stays while the routine runs (the journal's picker), whichever way it ends.
  QComboBox *pessoa = e.antigo ? nullptr : e.pessoa.em(w);
  if (pessoa)
    pessoa->setEnabled(false);
  const auto repoe = qScopeGuard([pessoa] {
    if (pessoa)
      pessoa->setEnabled(true);
  });
  if (!e.antigo && !periodoPermiteEliminar(w, e))
    return;
  const int id =
      ficha ? (w.EmInsercao() ? 0 : w.IdRegisto().toInt()) : w.ValorColunaLista(QStringLiteral("IdMov")).toInt();
  const qint64 idPessoa =
      ficha ? (e.antigo ? e.pessoa.id(w) : e.carregado) : w.ValorColunaLista(QStringLiteral("IdPessoa")).toLongLong();
  if (id <= 0)
    return;
  // After a refusal or a Cancel the older screen puts the focus back (or, on an empty list, shows the card).
  const auto recusado = [&w, &e, ficha] {
    if (!e.antigo)
      return;
    if (ficha)
      e.pessoa.em(w)->setFocus(Qt::OtherFocusReason);
    else if (w.Grelha()->rowCount() == 0)
      w.MudaEcra();
    else
      w.Grelha()->tableView()->setFocus();
  };
  bool processado = false;
  QString lido;
  if (MovimentosDiario::ReciboProcessado(*w.Ligacao(), int(idPessoa), e.periodo.Numero(), processado, lido, e.antigo) &&
      processado) {
    CV2004RotinasBase::Mensagem(MovimentosDiario::TextoReciboProcessadoApagar(), titulo(), 4, 0, &w);
    recusado();
    return;
  }
  // The older screen asks under its own caption.
  const QString legenda = QStringLiteral("Eliminar Movimento");
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"),
                                   e.antigo ? titulo() : legenda, e.antigo ? 3 : 5, 0, &w)) {
    recusado();
    if (!e.antigo && !ficha)
      w.Grelha()->tableView()->setFocus();
    return;
  }
  QString erro;
  const auto r = MovimentosDiario::Elimina(*w.Ligacao(), contexto(ContextoSessao::Registo(), e), id, erro);
  if (r == MovimentosDiario::Resultado::Falhou) {
    QString texto = QStringLiteral("FALHA AO ELIMINAR MOVIMENTO") + QLatin1Char('\n') + erro;
    CV2004RotinasBase::MostraErro(texto);
    recusado();
    return;
  }
  if (r == MovimentosDiario::Resultado::Recusado) {
    const bool recibo = erro == MovimentosDiario::TextoReciboProcessadoApagar();
    CV2004RotinasBase::Mensagem(erro, recibo ? titulo() : legenda, recibo ? 4 : 1, 0, &w);
    recusado();
    return;
  }
  if (e.antigo) {
    w.CarregaLista(false);
    posicionaLista(w, e.pessoa.id(w));
    if (!ficha) {
      w.Grelha()->tableView()->setFocus();
      return;
    }
    // The card on the employee's first remaining day (his list's current row), else on an empty day.
    if (QTabWidget *p = w.Pastas())
      p->setCurrentIndex(0);
    w.CarregaDetalhe(0, false);
    GrelhaDetalhe *g = w.Detalhe(0);
    LayoutGrid *l = g ? g->Grelha() : nullptr;
    const int linha = l && l->rowCount() > 0 ? std::max(0, l->currentRow()) : -1;
    poeDia(w, e,
           linha < 0 ? QString()
                     : dataDe(l->value(linha, QStringLiteral("DataMov"))).toString(QStringLiteral("dd-MM-yyyy")));
    releChave(w, e, false);
    return;
  }
  w.CarregaDetalhe(0, false);
  w.CarregaLista(false);
  if (ficha)
    mostraDaListaDoFuncionario(w, e);
  else
    w.Grelha()->tableView()->setFocus();
}

int idPessoaDe(RecordWindow &w) {
  return w.Ligacao() ? w.Ligacao()
                           ->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"),
                                    {w.Codigo()->text().trimmed()})
                           .toInt()
                     : 0;
}

// The card's movements may change: the period active and open, and the
// employee's normal slip of it not processed or closed.
bool editavel(RecordWindow &w, const Estado &e, int &idPessoa, bool *comRecibo = nullptr) {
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
}

QString diaDaSemana(const QDate &d) {
  return d.isValid() ? QLocale(QLocale::Portuguese, QLocale::Portugal).dayName(d.dayOfWeek()) : QString();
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

// The employee's list put on the card's movement (else its first row); from
// then on a row chosen there is shown on the card.
void seguePosicao(RecordWindow &w, Estado &e, GrelhaDetalhe &g) {
  LayoutGrid *l = g.Grelha();
  e.detalhesActivos = false;
  l->fetchAll();
  if (l->rowCount() > 0)
    l->setCurrentRow(0);
  for (int r = 0; r < l->rowCount(); ++r)
    if (!w.EmInsercao() && l->value(r, QStringLiteral("IdMov")).toInt() == w.IdRegisto().toInt())
      l->setCurrentRow(r);
  if (!l->property("segue").toBool()) {
    l->setProperty("segue", true);
    // F11 in the list: back to the employee, a new movement not yet saved only when the clerk says so
    // (the older screen's F11 goes the other way, into the list).
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), l, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    f11->setEnabled(!e.antigo);
    QObject::connect(f11, &QShortcut::activated, &w, [&w, &e, l] {
      if ((w.DadosAlterados() && !w.EmInsercao()) || l->rowCount() == 0)
        return;
      if (w.EmInsercao() && !CV2004RotinasBase::Mensagem(RecordWindow::TextoAlteracaoF12(), titulo(),
                                                         CV2004RotinasBase::PerguntaOkCancelar, 0, &w))
        return;
      // The journal's picker entered starts another choice of employee.
      if (QComboBox *pessoa = e.pessoa.em(w))
        pessoa->setFocus(Qt::ShortcutFocusReason);
      else
        w.Codigo()->setFocus();
    });
    QObject::connect(l, &LayoutGrid::currentRowChanged, &w, [&w, &e, l](int r) {
      if (!e.detalhesActivos || r < 0 || !w.Ligacao() || w.DadosAlterados())
        return;
      const int id = l->value(r, QStringLiteral("IdMov")).toInt();
      if (id <= 0 || (!w.EmInsercao() && id == w.IdRegisto().toInt()))
        return;
      QSqlQuery q;
      if (!w.Ligacao()->query(q, QStringLiteral("SELECT * FROM Movimento WHERE IdMov = ?"), {id}) || !q.next())
        return;
      const QSqlRecord linha = q.record();
      w.MostraRegisto(&linha, false, QString());
    });
  }
  e.detalhesActivos = true;
}

// --- The card's flow: the employee confirmed, then the date -----------------

void poeInfo(RecordWindow &w, const QString &texto) {
  if (auto *info = w.findChild<QLabel *>(QStringLiteral("lblInfo")))
    info->setText(texto);
}

// The controls of the card as its screen mode says (the absences' modes).
void aplicaEcra(RecordWindow &w, Estado &e) {
  if (e.antigo || !w.FichaVisivel() || e.ecra < 0)
    return;
  const frmFaltas2006::ControlosEcra c = e.Controlos(w);
  int idPessoa = 0;
  bool comRecibo = false;
  const bool livre = editavel(w, e, idPessoa, &comRecibo);
  frmFaltas2006::AplicaModoEcra(w, e.ecra, c, e.carregado > 0, livre);
  poeEstadoFicha(w, e, comRecibo);
}

void mudaEcra(RecordWindow &w, Estado &e, int modo) {
  e.ecra = modo;
  aplicaEcra(w, e);
}

void mostraPessoa(RecordWindow &w, Estado &e, qint64 id) {
  frmFaltas2006::MostraPessoa(w, e.pessoa, id);
}

// The card's date set by the window, not by the clerk.
void poeData(RecordWindow &w, Estado &e, const QDate &d) {
  const bool seguia = w.SeguirAlteracoes();
  w.setSeguirAlteracoes(false);
  e.aPreparar = true;
  e.data.em(w)->setDate(d);
  e.aPreparar = false;
  w.setSeguirAlteracoes(seguia);
  e.dataFixa = d;
  poeDiaDaSemana(w, e);
}

// A new movement of the confirmed employee on the date given (or the period's first day).
void novoMovimento(RecordWindow &w, Estado &e, const QDate &data) {
  const QString numero = w.Codigo()->text().trimmed();
  e.mostrado = e.pessoa.id(w);
  e.aPreparar = true;
  w.PrepararNovoRegisto(numero);
  w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
  e.aPreparar = false;
  mostraPessoa(w, e, e.mostrado);
  e.mostrado = 0;
  poeData(w, e, data.isValid() ? data : e.periodo.DataInicial());
  horaDoHorario(w, e);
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

// The employee's first movement of a day; 0 when none.
int movimentoDoDia(RecordWindow &w, qint64 idPessoa, const QDate &d) {
  return w.Ligacao()
             ? int(frmFaltas2006::PrimeiroDoDia(*w.Ligacao(), QStringLiteral("Movimento"), QStringLiteral("IdMov"),
                                                QStringLiteral("DataMov"), idPessoa, d))
             : 0;
}

// Entering the picker: the card and the employee's list emptied for another
// choice; the picker keeps what it shows.
void iniciaFuncionario(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel())
    return;
  e.carregado = 0;
  e.mostrado = e.pessoa.id(w);
  e.aPreparar = true;
  w.PrepararNovoRegisto(QString());
  e.aPreparar = false;
  mostraPessoa(w, e, e.mostrado);
  e.mostrado = 0;
  poeData(w, e, e.periodo.DataInicial());
  poeInfo(w, QStringLiteral("-x-"));
  e.ecra = -1;
  mudaEcra(w, e, 3);
}

// The employee confirmed (btSel_0): his movements of the period under the
// card, the first of them shown; told when his slip of the period is
// processed, so that nothing of his can change.
void seleccionaFuncionario(RecordWindow &w, Estado &e) {
  const qint64 id = e.pessoa.id(w);
  if (id <= 0 || !w.Ligacao()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."),
                                QStringLiteral("Registo de Movimentos"), 1, 0, &w);
    e.pessoa.em(w)->setFocus();
    return;
  }
  {
    const QSignalBlocker b(w.Codigo());
    w.Codigo()->setText(w.Ligacao()
                            ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {id})
                            .toString()
                            .trimmed());
  }
  e.carregado = int(id);
  novoMovimento(w, e, QDate());
  poeInfo(w, QStringLiteral("-x-"));
  e.ecra = -1;
  mudaEcra(w, e, 3);
  int idPessoa = 0;
  bool comRecibo = false;
  const bool livre = editavel(w, e, idPessoa, &comRecibo);
  if (comRecibo)
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar movimentos."),
                                QStringLiteral("Registo Movimentos"), 1, 0, &w);
  GrelhaDetalhe *g = w.Detalhe(0);
  LayoutGrid *l = g ? g->Grelha() : nullptr;
  if (l && l->rowCount() > 0) {
    mostraMovimento(w, l->value(0, QStringLiteral("IdMov")).toInt());
    l->tableView()->setFocus();
  } else if (livre) {
    e.data.em(w)->setFocus();
  }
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
  novoMovimento(w, e, QDate());
  poeInfo(w, QStringLiteral("-x-"));
  e.ecra = -1;
  mudaEcra(w, e, 3);
}

// The movement opened for change ("EDIÇÃO") or for a new one ("NOVA"): the first tab, the pay code.
void abreMovimento(RecordWindow &w, Estado &e) {
  mudaEcra(w, e, 5);
  poeInfo(w, frmFaltas2006::AbreNoDia(w, e.codigo.em(w)));
}

// The date confirmed (btSel_1): a day of the period opens its first stored
// movement, or a new one on it; a stored movement whose date was not changed
// is opened as it is.
void seleccionaData(RecordWindow &w, Estado &e) {
  QDateEdit *data = e.data.em(w);
  const QDate d = data->date();
  if (!frmFaltas2006::DiaNoPeriodo(w, data, e.periodo, QStringLiteral("Registar Movimentos")))
    return;
  if (w.EmInsercao() || w.IdRegisto().toInt() <= 0) {
    const int id = movimentoDoDia(w, e.carregado, d);
    if (id <= 0 || !mostraMovimento(w, id))
      novoMovimento(w, e, d);
    poeData(w, e, d);
  }
  abreMovimento(w, e);
}

// The date changed by the clerk: the card no longer shows a stored movement, and waits for the date's confirmation.
void dataMudou(RecordWindow &w, Estado &e) {
  if (e.antigo || e.aPreparar || !w.FichaVisivel() || (e.ecra != 1 && e.ecra != 3))
    return;
  if (!w.EmInsercao())
    novoMovimento(w, e, e.data.em(w)->date());
  poeInfo(w, QString());
  mudaEcra(w, e, 4);
}

// "&Anular": the employee's list's current movement shown again, or the card emptied keeping its date.
void anula(RecordWindow &w, Estado &e) {
  GrelhaDetalhe *g = w.Detalhe(0);
  LayoutGrid *l = g ? g->Grelha() : nullptr;
  int id = l && l->currentRow() >= 0 ? l->value(l->currentRow(), QStringLiteral("IdMov")).toInt() : 0;
  if (id <= 0 && !w.EmInsercao())
    id = w.IdRegisto().toInt();
  if (id > 0 && mostraMovimento(w, id)) {
    poeInfo(w, QStringLiteral("Consulta"));
    mudaEcra(w, e, 1);
  } else if (e.carregado > 0) {
    novoMovimento(w, e, e.data.em(w)->date());
    poeInfo(w, QStringLiteral("-x-"));
    mudaEcra(w, e, 3);
  } else {
    mudaEcra(w, e, 0);
  }
  e.data.em(w)->setFocus();
}

// The frame's modes give the card's screen mode; the flow's own steps then ask for 3, 4 and 5.
void modoDaFicha(RecordWindow &w, const std::shared_ptr<Estado> &e, EstadoFicha::Modo m) {
  using M = EstadoFicha::Modo;
  if (e->aPreparar)
    return;
  switch (m) {
  case M::Insercao:
    e->ecra = 0;
    poeInfo(w, QStringLiteral("-x-"));
    break;
  case M::Consulta:
    e->ecra = 1;
    poeInfo(w, QStringLiteral("Consulta"));
    break;
  case M::Alterada:
    // The date is what changed (the only field open in states 3 and 4): waiting for its confirmation.
    if (e->ecra == 3 || e->ecra == 4 || (e->ecra == 1 && e->data.em(w)->date() != e->dataFixa)) {
      e->ecra = 1;
      dataMudou(w, *e);
      return;
    }
    e->ecra = 2;
    break;
  case M::NovoComCodigo:
    if (e->ecra < 3)
      e->ecra = 4;
    break;
  default:
    break;
  }
  if (m == M::Insercao || m == M::NovoComCodigo)
    horaDoHorario(w, *e);
  // The card just entered (from a list row, or new) starts with its employee to confirm.
  if (!e->naFicha && w.FichaVisivel()) {
    e->naFicha = true;
    QTimer::singleShot(0, &w, [&w, e] {
      if (!w.FichaVisivel())
        return;
      const int id = idPessoaDe(w);
      mostraPessoa(w, *e, id);
      iniciaFuncionario(w, *e);
      e->pessoa.em(w)->setFocus();
    });
  }
  aplicaEcra(w, *e);
}

// The picker taking the focus from the clerk (not back from its own list or
// another window) empties the card for a new choice.
class FocoPessoa : public QObject {
public:
  FocoPessoa(RecordWindow &w, Estado &e) : QObject(&w), m_w(w), m_e(e) {}
  bool eventFilter(QObject *, QEvent *ev) override {
    // The window's own moves of the focus start nothing.
    if (ev->type() == QEvent::FocusIn && frmFaltas2006::FocoDoUtilizador(ev) &&
        static_cast<QFocusEvent *>(ev)->reason() != Qt::OtherFocusReason)
      iniciaFuncionario(m_w, m_e);
    return false;
  }

private:
  RecordWindow &m_w;
  Estado &m_e;
};

// --- The older screen's field rules ----------------------------------------

// A whole-day movement not sent to the slip carries both meal-allowance marks, which cancel out.
void acertaSubRefeicao(RecordWindow &w, Estado &e) {
  if (!e.antigo || e.unidade.valor(w).toInt() != MovimentosDiario::Dia)
    return;
  e.retira.poe(w, 1);
  e.adiciona.poe(w, 1);
}

// ConfirmaHoras, on leaving the quantity: none makes the movement a whole
// day's; more than a working day's hours is asked about, and "No" makes it a
// whole day's too.
void confirmaHoras(RecordWindow &w, Estado &e) {
  const Money q = e.quantidade.quantia(w);
  if (q <= Money()) {
    e.unidade.poe(w, MovimentosDiario::Dia);
    return;
  }
  const Money h = CV2004RotinasBase::ValorDeTexto(ClsDefault::instancia().HorasWorkDia());
  if (q <= h || CV2004RotinasBase::Mensagem(QStringLiteral("Nº DE HORAS DE FALTA SUPERIOR AO Nº HORAS DIA. CONFIRMA?"),
                                            titulo(), 3, 0, &w))
    return;
  e.quantidade.poeQuantia(w, h);
  e.unidade.poe(w, MovimentosDiario::Dia);
}

// The pay code left with the notes empty: the code's description in them.
void notasDoCodigo(RecordWindow &w, Estado &e) {
  if (!w.Ligacao() || e.codigo.id(w) <= 0 || !e.notas.valor(w).toString().trimmed().isEmpty())
    return;
  e.notas.poe(
      w, w.Ligacao()
             ->scalar(QStringLiteral("SELECT DescCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {e.codigo.id(w)})
             .toString()
             .trimmed());
}

// A field's own step when the clerk leaves it (not for a message or a list over the window).
class AoSair : public QObject {
public:
  AoSair(QWidget *campo, std::function<void()> passo) : QObject(campo), m_passo(std::move(passo)) {
    campo->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::FocusOut && frmFaltas2006::FocoDoUtilizador(ev))
      m_passo();
    return false;
  }

private:
  std::function<void()> m_passo;
};

// --- The older screen's card: the employee and the day typed -------------

QLineEdit *caixaDia(RecordWindow &w) {
  return w.findChild<QLineEdit *>(QStringLiteral("EcrMaskData_0"));
}

void poeDia(RecordWindow &w, Estado &e, const QString &texto) {
  if (QLineEdit *d = caixaDia(w)) {
    const QSignalBlocker b(d);
    d->setText(texto);
  }
  e.diaTexto = texto;
  poeDiaDaSemana(w, e);
}

// The states of the older card, one row each (no state 2): "&Gravar",
// "&Anular", "&Eliminar", "&Novo", "&Fechar", "Calendário", "Período", the
// movement's fields with the employee's list, the tab strip, the employee and
// the day, the editing picture. 'C': a pay code chosen.
constexpr const char *EstadosAntigos[8] = {"00001C10000", "11001C0-101", nullptr,       "00111C11110",
                                           "01001C10010", "00001C011-1", "11001C01110", "000010000-1"};
constexpr const char *TextosAntigos[8] = {"Período Inválido", "Alterar Ficha",    nullptr, "Consulta Ficha",
                                          "Inserir Ficha",    "Modificar Código", nullptr, "Modificar Código"};

// MudaEstado: the card put into state n (its controls only when it changes), its text shown.
void mudaEstado(RecordWindow &w, Estado &e, int n) {
  if (n < 0 || n > 7 || !EstadosAntigos[n])
    return;
  if (n != e.estadoAntigo) {
    using TabelaEstados::Interruptor;
    std::vector<Interruptor> s = frmRegistoPeriodo::BotoesFicha(w);
    for (QPushButton *b : {e.calendario, e.botaoPeriodo})
      s.push_back({nullptr, [b](bool on) {
                     if (b)
                       b->setEnabled(on);
                   }});
    s.push_back({nullptr, [&w, n](bool on) {
                   w.ActivaCamposFicha(on);
                   if (GrelhaDetalhe *g = w.Detalhe(0))
                     g->Grelha()->setEnabled(on);
                   // A stored movement shows its registration date, never typed over.
                   if (QWidget *r = w.findChild<QWidget *>(QStringLiteral("EcrData_1")); r && on && n == 3)
                     r->setEnabled(false);
                 }});
    s.push_back({nullptr, [&w, n](bool on) {
                   if (QTabWidget *p = w.Pastas()) {
                     p->setEnabled(on);
                     if (n == 4)
                       p->setCurrentIndex(0);
                   }
                 }});
    s.push_back({nullptr, [&w, &e](bool on) {
                   if (QWidget *p = e.pessoa.em(w))
                     p->setEnabled(on);
                   if (QLineEdit *d = caixaDia(w))
                     d->setEnabled(on);
                 }});
    s.push_back({nullptr, [&w](bool on) {
                   if (QWidget *i = w.findChild<QWidget *>(QStringLiteral("imgStatus")))
                     i->setVisible(on);
                 }});
    TabelaEstados::Aplica(EstadosAntigos[n], s, {{'C', e.codigo.id(w) > 0}});
  }
  // State 6 keeps the text of the state before it.
  w.DefineTextoOperacao(TextosAntigos[n] ? QString::fromUtf8(TextosAntigos[n]) : w.TextoOperacao());
  e.estadoAntigo = n;
}

// The older card's state for a mode of the frame: the period missing closes it all.
void estadoDoModo(RecordWindow &w, Estado &e, EstadoFicha::Modo m) {
  using M = EstadoFicha::Modo;
  if (e.periodo.Numero() < 1) {
    mudaEstado(w, e, 0);
    return;
  }
  switch (m) {
  case M::Alterada:
    mudaEstado(w, e, 1);
    break;
  case M::Consulta:
    e.chaveAlterada = false;
    mudaEstado(w, e, 3);
    break;
  case M::Insercao:
    e.chaveAlterada = false;
    mudaEstado(w, e, 4);
    break;
  case M::CodigoEscrito:
    mudaEstado(w, e, e.chaveDe == 0 ? 7 : 5);
    break;
  case M::NovoComCodigo:
    mudaEstado(w, e, 6);
    break;
  default:
    break;
  }
}

// MarcaChaveAlterada: the first change of the employee (0) or the day (1)
// closes what hangs on the key until it is checked; another employee empties the day.
void marcaChaveAlterada(RecordWindow &w, Estado &e, int n) {
  if (e.antigo && e.estadoAntigo > 0 && !e.chaveAlterada) {
    e.chaveAlterada = true;
    e.chaveDe = n;
    w.DefineModo(EstadoFicha::Modo::CodigoEscrito);
    mudaEstado(w, e, n == 0 ? 7 : 5);
  }
  if (n == 0)
    poeDia(w, e, QString());
  else if (QLineEdit *d = caixaDia(w))
    e.diaTexto = d->text();
}

// PreparaNovo: an empty card for a new movement of the employee chosen, the day kept ("Inserir Ficha").
void preparaNovo(RecordWindow &w, Estado &e) {
  e.chaveAlterada = false;
  w.PrepararNovoRegisto(w.Codigo()->text().trimmed());
}

// The card's employee and day: their stored movement shown (the first of
// them), else a new one on them, or with a new key state 6.
void releChave(RecordWindow &w, Estado &e, bool chaveNova) {
  QLineEdit *d = caixaDia(w);
  const int id = movimentoDoDia(w, e.pessoa.id(w), MovimentosDiario::DataDoTexto(d ? d->text().trimmed() : QString()));
  e.chaveAlterada = false;
  if (id > 0 && mostraMovimento(w, id))
    return;
  preparaNovo(w, e);
  if (chaveNova)
    w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
}

// ValidaChave: the employee or the day left after a change. A valid key
// shows its movement or opens a new one on it, the pay code focused; a day
// outside the marking period is told; an incomplete day is emptied. Otherwise
// the card is emptied for a new movement and the focus stays, except for an
// employee just chosen, whose day is typed next.
bool validaChave(RecordWindow &w, Estado &e, int origem) {
  if (!e.chaveAlterada)
    return true;
  QLineEdit *caixa = caixaDia(w);
  const QString t = caixa ? caixa->text().trimmed() : QString();
  const bool funcionario = e.pessoa.id(w) > 0;
  bool dia = false;
  if (t.size() == 10) {
    const QDate d = MovimentosDiario::DataDoTexto(t);
    dia = d.isValid() && d >= e.periodo.DataInicial() && d <= e.periodo.DataFinal();
    poeDiaDaSemana(w, e);
    if (d.isValid() && !dia) {
      CV2004RotinasBase::Mensagem(MovimentosDiario::TextoForaDaMarcacao(), titulo(), 1, 0, &w);
      caixa->setFocus();
    }
  } else {
    poeDia(w, e, QString());
  }
  if (funcionario && dia) {
    releChave(w, e, true);
    if (QWidget *codigo = e.codigo.em(w))
      QTimer::singleShot(0, codigo, [codigo] { codigo->setFocus(); });
    return true;
  }
  preparaNovo(w, e);
  return origem == 0 && funcionario && caixa && caixa->text().trimmed().isEmpty();
}

// The employee and the day are checked when the clerk leaves them; Escape
// there drops a changed key (the day box keeps every key to itself).
class ChaveAntiga : public QObject {
public:
  ChaveAntiga(RecordWindow &w, Estado &e, int origem) : QObject(&w), m_w(w), m_e(e), m_origem(origem) {}
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Escape) {
      if (m_origem == 1)
        return true;
      if (!m_e.chaveAlterada)
        return false;
      releChave(m_w, m_e, false);
      return true;
    }
    if (ev->type() != QEvent::FocusOut || m_e.aValidar || !m_w.FichaVisivel() || !frmFaltas2006::FocoDoUtilizador(ev))
      return false;
    m_e.aValidar = true;
    const bool sai = validaChave(m_w, m_e, m_origem);
    m_e.aValidar = false;
    if (!sai)
      if (auto *c = qobject_cast<QWidget *>(o))
        QTimer::singleShot(0, c, [c] { c->setFocus(); });
    return false;
  }

private:
  RecordWindow &m_w;
  Estado &m_e;
  int m_origem;
};

// The list's current row to its first (0), previous (1), next (2) or last (3) row.
void moveLista(LayoutGrid &l, int posicao) {
  switch (posicao) {
  case 0:
    l.moveFirst();
    break;
  case 1:
    l.movePrevious();
    break;
  case 2:
    l.moveNext();
    break;
  case 3:
    l.moveLast();
    break;
  default:
    break;
  }
}

// The older card's moves: the employee's list moves first; with changes
// pending the clerk is asked, and on Cancel the card keeps them while the list
// stays on its new row; otherwise the row's movement is shown, the first tab,
// the picker focused.
void moveAntigo(RecordWindow &w, Estado &e, int posicao) {
  GrelhaDetalhe *g = w.Detalhe(0);
  LayoutGrid *l = g ? g->Grelha() : nullptr;
  if (!l || l->rowCount() == 0)
    return;
  const bool seguia = e.detalhesActivos;
  e.detalhesActivos = false;
  moveLista(*l, posicao);
  e.detalhesActivos = seguia;
  if ((w.DadosAlterados() || e.chaveAlterada) &&
      !CV2004RotinasBase::Mensagem(RecordWindow::TextoAlteracaoF12(), titulo(), CV2004RotinasBase::PerguntaOkCancelar,
                                   0, &w))
    return;
  const int id = l->currentRow() >= 0 ? l->value(l->currentRow(), QStringLiteral("IdMov")).toInt() : 0;
  if (id <= 0 || !mostraMovimento(w, id))
    return;
  if (QTabWidget *p = w.Pastas())
    p->setCurrentIndex(0);
  e.pessoa.em(w)->setFocus(Qt::OtherFocusReason);
}

// The older screen's card: the employee picker over the code box (which holds
// his number), the day typed, the second tab hidden, "Calendário" (hidden)
// and "Período" beside the frame's buttons.
void preparaChaveAntiga(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  w.Codigo()->setObjectName(QStringLiteral("EcrNumPessoa"));
  for (QWidget *c : {static_cast<QWidget *>(w.Codigo()), static_cast<QWidget *>(w.RotuloCodigo())})
    c->hide();
  for (const char *so : {"EcrRecibo", "EcrAberto", "EcrActivo"})
    if (QWidget *c = w.findChild<QWidget *>(QString::fromLatin1(so)))
      c->hide();
  e->pessoa.em(w)->installEventFilter(new ChaveAntiga(w, *e, 0));
  Estado *estado = e.get();
  new AoSair(e->quantidade.em(w), [&w, estado] { confirmaHoras(w, *estado); });
  new AoSair(e->codigo.em(w), [&w, estado] { notasDoCodigo(w, *estado); });
  if (QLineEdit *d = caixaDia(w))
    d->installEventFilter(new ChaveAntiga(w, *e, 1));
  if (QTabWidget *p = w.Pastas(); p && p->count() > 1) {
    p->setTabText(0, QStringLiteral("Dados Remuneração"));
    p->setTabVisible(1, false);
  }
  QBoxLayout *linha = frmFaltas2006::LinhaBotoes(w);
  e->botaoPeriodo = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("botao_7"), QStringLiteral("Período"));
  e->calendario = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("botao_6"), QStringLiteral("Calendário"));
  e->calendario->hide();
  // F11 on the card, outside the employee's list: into the list, when it has rows and is open.
  auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), w.Ficha(), nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  QObject::connect(f11, &QShortcut::activated, &w, [&w] {
    GrelhaDetalhe *g = w.Detalhe(0);
    QTreeView *v = g ? g->Grelha()->tableView() : nullptr;
    if (!w.FichaVisivel() || !v || v->hasFocus() || g->Grelha()->rowCount() == 0 || !g->Grelha()->isEnabled())
      return;
    v->setFocus(Qt::ShortcutFocusReason);
  });
}

// The employee picker with its confirm button in place of the code box; the
// date's confirm button and the date as text beside the date; the card's own
// buttons under the frame's.
void preparaFluxo(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  QComboBox *pessoa = e->pessoa.em(w);
  pessoa->installEventFilter(new FocoPessoa(w, *e));
  e->escolhe = frmFaltas2006::BotaoPessoa(w, pessoa);
  QObject::connect(e->escolhe, &QPushButton::clicked, &w, [&w, e] { seleccionaFuncionario(w, *e); });
  QDateEdit *data = e->data.em(w);
  if (auto *h = qobject_cast<QHBoxLayout *>(data->parentWidget()->layout())) {
    e->verData = new QLineEdit(data->parentWidget());
    e->verData->setObjectName(QStringLiteral("VerData"));
    e->verData->setReadOnly(true);
    e->verData->setFocusPolicy(Qt::NoFocus);
    e->verData->setMinimumWidth(e->verData->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 16);
    e->verData->hide();
    h->insertWidget(h->indexOf(data) + 1, e->verData);
    e->verifica = new QPushButton(QStringLiteral("..."), data->parentWidget());
    e->verifica->setObjectName(QStringLiteral("btSel_1"));
    e->verifica->setToolTip(QStringLiteral("Confirmar a data"));
    e->verifica->setAutoDefault(false);
    h->insertWidget(h->indexOf(e->verData) + 1, e->verifica);
    QObject::connect(e->verifica, &QPushButton::clicked, &w, [&w, e] { seleccionaData(w, *e); });
  }
  QBoxLayout *linha = frmFaltas2006::LinhaBotoes(w);
  e->extracto =
      frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("btImp"), QStringLiteral("Extracto de Movimentos"));
  e->mudaPeriodo = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("botao_6"), QStringLiteral("Mudar o Período"));
  e->nova = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("btNova"), QStringLiteral("Movimento na Mesma data"));
  QObject::connect(e->extracto, &QPushButton::clicked, &w, [&w] { executaListagem(w, ExtractoMovimentos); });
  QObject::connect(e->mudaPeriodo, &QPushButton::clicked, &w, [&w] { EscolhePeriodo(w, false); });
  // Another movement on the date of the stored one shown; its changes not saved are dropped.
  QObject::connect(e->nova, &QPushButton::clicked, &w, [&w, e] {
    if (w.EmInsercao() || w.IdRegisto().toInt() <= 0)
      return;
    novoMovimento(w, *e, e->data.em(w)->date());
    abreMovimento(w, *e);
  });
}

// The employee on the card (card face) or on the list's current row (list face): number and name.
std::pair<QString, QString> funcionarioMostrado(RecordWindow &w) {
  if (!w.FichaVisivel())
    return {w.ValorColunaLista(QStringLiteral("NumPessoa")).trimmed(),
            w.ValorColunaLista(QStringLiteral("NomePessoa")).trimmed()};
  const QString numero = w.Codigo()->text().trimmed();
  const QString nome =
      numero.isEmpty() || !w.Ligacao()
          ? QString()
          : w.Ligacao()
                ->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = ?"), {numero})
                .toString()
                .trimmed();
  return {numero, nome};
}

} // namespace

QVariantList ParametrosListagem(RecordWindow &w, int numero) {
  auto e = estadoDe(w);
  if (!e)
    return {};
  const QString inicio = e->periodo.DataInicial().toString(Qt::ISODate);
  const QString fim = e->periodo.DataFinal().toString(Qt::ISODate);
  if (numero == ListagemMovimentos)
    return {QString(), QStringLiteral("ZZZZ"), inicio, fim};
  // The older screen names the employee by the picker's number alone: on the
  // card in both places, on the list after an empty first one (its movement
  // listing: from none to "ZZZZ").
  const QString doCartao = w.Codigo()->text().trimmed();
  if (numero == ListagemMovimentosAntiga)
    return w.FichaVisivel() ? QVariantList{doCartao, doCartao, inicio, fim}
                            : QVariantList{QString(), QStringLiteral("ZZZZ"), inicio, fim};
  if (numero == ExtractoMovimentos) {
    const QString codigo = w.Codigo()->text();
    return {codigo, codigo, inicio, fim};
  }
  auto [codigo, nome] = funcionarioMostrado(w);
  if (e->antigo) {
    codigo = w.FichaVisivel() ? doCartao : QString();
    nome = doCartao;
  }
  // The working year (the working date's while no year is open).
  const int n = Cls2004Ano::atual().Ano().toInt();
  const QString ano = QString::number(n > 0 ? n : Sessao::atual().DataTrabalho.year());
  return {codigo, nome, inicio, fim, ano + QStringLiteral("-01-01"), ano + QStringLiteral("-12-31")};
}

namespace {

void executaListagem(RecordWindow &w, int numero) {
  const bool fixa = numero == ListagemMovimentos || numero == ListagemMovimentosAntiga || numero == ExtractoMovimentos;
  TabelaReferencia::ActivaListagem(numero, &w,
                                   fixa ? titulo() : QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                   fixa ? QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM %1").arg(numero)
                                        : QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero),
                                   ParametrosListagem(w, numero));
}

// "Geral" and "Outros Dados": the card's tab, once an employee is on the card.
void mostraPasta(RecordWindow &w, int pasta) {
  QTabWidget *p = w.Pastas();
  if (!w.FichaVisivel() || !p || w.Codigo()->text().trimmed().isEmpty() || !p->isTabEnabled(pasta))
    return;
  p->setCurrentIndex(pasta);
  p->setFocus();
}

} // namespace

clsPeriodo *Periodo(RecordWindow &w) {
  auto e = estadoDe(w);
  return e ? &e->periodo : nullptr;
}

void MudaPeriodo(RecordWindow &w) {
  auto e = estadoDe(w);
  if (!e)
    return;
  w.MudaCondicao({e->periodo.DataInicial().toString(Qt::ISODate), e->periodo.DataFinal().toString(Qt::ISODate)});
  poeTitulos(w, *e);
  w.CarregaLista(true);
}

bool EscolhePeriodo(RecordWindow &w, bool datas) {
  auto e = estadoDe(w);
  if (!e || !w.Ligacao())
    return false;
  if (!frmRegistoPeriodo::EscolhePeriodo(w, e->periodo, datas, QStringLiteral("Seleccionar Período ou Datas")))
    return false;
  MudaPeriodo(w);
  return true;
}

namespace {

// The columns of the journal's lists, in their order: the keys hidden; the
// employee's list also has the stored quantity as a key and hides the
// employee's number (the card shows it). The older screen shows the stored
// quantity itself, names the employee "Funcionário" and, in the employee's
// list, shows the designation and the start hour before the unit value.
QVector<GridColumn> colunasMovimentos(bool doFuncionario, bool antigo) {
  const QString moeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  const QString valores = Cls2004Ano::atual().FormatoValores().trimmed().isEmpty()
                              ? QStringLiteral("#,##0.00")
                              : Cls2004Ano::atual().FormatoValores();
  QVector<GridColumn> l;
  for (const char *chave : {"IdMov", "IdPessoa", "IdCodRem", "IdCCusto", "IdCAnalitico", "QtUniMov"})
    if ((doFuncionario && !antigo) || qstrcmp(chave, "QtUniMov") != 0)
      l << colunaGrelha(QString::fromLatin1(chave));
  struct Coluna {
    const char *campo, *legenda;
    int largura;
    bool mostra;
    GridAlignment titulo, dados;
    GridValueType tipo;
    const char *prefixo, *descricao;
  };
  constexpr auto E = GridAlignment::Left, C = GridAlignment::Centre;
  constexpr auto T = GridValueType::Text;
  const Coluna colunas[] = {
      {"NumPessoa", "Código", 800, !doFuncionario, E, E, T, "Código: ", "Código do Funcionário"},
      {"NomePessoa", antigo ? "Funcionário" : "Nome", 2500, false, E, E, T, "Nome: ", "Nome do Funcionário"},
      {"Pessoa", "Funcionário", 2500, false, E, E, T, "Funcionário: ", "Funcionário (Código e Nome)"},
      {"DataMov", "Data", 930, true, C, C, GridValueType::Date, "Data: ", "Data da Remuneração"},
      {"CodRem", "Rem.", 600, true, E, E, T, "REM: ", "Tipo de Remuneração"},
      {"DescCodRem", "Designação da Rem.", 2500, antigo && doFuncionario, E, E, T,
       antigo && doFuncionario ? "Design.: " : "REM: ", "Designação do Tipo de Remuneração"},
      {"SRAddMov", "+SR", 500, true, C, C, GridValueType::Boolean, "+SR: ", "Adiciona Sub.Refeição"},
      {"SRDelMov", "-SR", 500, true, C, C, GridValueType::Boolean, "-SR: ", "Retira Sub.Refeição"},
      {"TpUniMov", "Tipo", 600, true, C, C, GridValueType::Integer, "Tipo: ", "Tipo de Movimento (Horas/Dias)"},
      {antigo ? "QtUniMov" : "QtUnidades", "Qt.", 600, true, C, C, GridValueType::Number,
       "Qt: ", "Quantidade em  Horas/Dias "},
      {"ValUniMov", "Valor Unit.", 1100, true, C, C, GridValueType::Money, "V.Unit.: ", "Valor Unitário de Horas/Dias"},
      {"CodCCusto", "C.Custo", 800, true, E, E, T, "CC: ", "Centro de Custo da Remuneração"},
      {"CodCentroAnalitico", "C.Analitico", 800, true, E, E, T, "CA: ", "Centro de Analítico da Remuneração"},
      {"Registo", "Registo", 950, true, C, C, GridValueType::Date, "Registo: ", "Data de Registo"},
      {"ControloUser", "User", 950, false, C, E, T, "Utilizador: ", "Utilizador que realizou a última alteração"},
      {"ControloData", "Última Alteração", 1300, false, C, C, T, "Última Alteração: ", "Data da última alteração"},
      {"HoraMov", "Hora", 930, false, C, C, T, "Hora: ", "Hora de inicio da Remuneração"},
  };
  for (const Coluna &k : colunas) {
    GridColumn g = colunaGrelha(QString::fromLatin1(k.campo), QString::fromUtf8(k.legenda), k.largura,
                                QString::fromUtf8(k.descricao), QString::fromUtf8(k.prefixo));
    g.visible = k.mostra;
    g.headerAlignment = k.titulo;
    g.textAlignment = k.dados;
    g.valueType = k.tipo;
    if (k.tipo == GridValueType::Date)
      g.format = QStringLiteral("dd-MM-yyyy");
    l << g;
  }
  for (GridColumn &g : l) {
    if (g.key == QLatin1String("TpUniMov")) {
      g.valueList.add(0, QStringLiteral("Dia"));
      g.valueList.add(1, QStringLiteral("Hora(s)"));
    } else if (g.key == QLatin1String("QtUnidades") || (antigo && g.key == QLatin1String("QtUniMov"))) {
      g.format = g.groupFormat = valores;
    } else if (g.key == QLatin1String("ValUniMov")) {
      g.format = g.groupFormat = moeda;
    }
  }
  // The older employee's list shows its start hour after the quantity.
  if (antigo && doFuncionario) {
    GridColumn hora = l.takeLast();
    hora.width = 800;
    hora.visible = true;
    hora.headerAlignment = hora.textAlignment = GridAlignment::Left;
    hora.description = QStringLiteral("Hora de início");
    for (int i = 0; i < l.size(); ++i)
      if (l[i].key == QLatin1String("QtUniMov") && l[i].visible) {
        l.insert(i + 1, hora);
        break;
      }
  }
  return l;
}

// What both lists read: every movement with its employee, code and centres.
QString sqlMovimentos() {
  return QStringLiteral(
      "SELECT * FROM (SELECT M.IdMov, M.IdPessoa, M.IdCCusto, M.IdCodRem, M.IdCAnalitico, F.NumPessoa, "
      "F.NomePessoa, R.CodRem, R.DescCodRem, M.DataMov, M.SRAddMov, M.SRDelMov, M.ProcMov, M.TpUniMov, "
      "CASE M.TpUniMov WHEN 0 THEN 1 ELSE M.QtUniMov END AS QtUnidades, M.QtUniMov, M.ValUniMov, M.Registo, "
      "M.ControloUser, M.ControloData, (F.NumPessoa || ' - ' || F.NomePessoa) AS Pessoa, M.ObsMov, C.CodCCusto, "
      "C.DescCCusto, A.CodCentroAnalitico, A.DescCentroAnalitico, M.HoraMov FROM Movimento AS M "
      "LEFT JOIN Funcionario AS F ON M.IdPessoa = F.IdPessoa "
      "LEFT JOIN CodRemuneracoes AS R ON M.IdCodRem = R.IdCodRem "
      "LEFT JOIN CCusto AS C ON M.IdCCusto = C.IdCCusto "
      "LEFT JOIN CentroAnalitico AS A ON M.IdCAnalitico = A.IdCentroAnalitico) AS LISTA");
}

// The table, its captions and texts, how the frame treats its list and card, and the list's rows and columns.
RecordWindowConfig configuracaoBase(const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Movimento");
  c.colunaId = QStringLiteral("IdMov");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo =
      QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = Movimento.IdPessoa)");
  c.condicao = QStringLiteral("DataMov >= ? AND DataMov <= ?");
  c.valoresCondicao = {QString(), QString()};
  c.exigeEscrita.direito = MovimentosDiario::Direito;
  c.textoSemDireito = MovimentosDiario::TextoSemDireito();
  c.titulo = c.legenda = titulo();
  c.tituloLista = QStringLiteral("Lista de Movimentos");
  c.tituloFicha = QStringLiteral("Movimento");
  c.larguraMinima = 11500;
  c.alturaMinima = 7000;
  c.formVistas = VistaLista;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.comp.abreSempreNaLista = true;
  // An employee holds many movements: the card shows the list row's own.
  c.comp.codigoPartilhado = true;
  // A question that would lose the card's changes: stop, OK and Cancel.
  c.comp.perdaOkCancelar = true;
  // The employees' picker is read once the list shows the period's movements.
  c.comp.pesquisasAposLista = !antigo;
  c.pesquisasLidas += [e](RecordWindow &w) { carregaCodigos(w, *e); };
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar este movimento");
  c.textos.falhaGravar = QStringLiteral("FALHA AO REGISTAR MOVIMENTO");
  c.textos.falhaLista = QStringLiteral("FALHA AO CONSTRUIR LISTA DE DADOS");
  c.cabecalho1Lista = QStringLiteral("\rDIÁRIO DE REMUNERAÇÕES");
  c.cabecalho3Lista = QStringLiteral("Remunerações");
  // The period's movements of every employee, in the columns of the employee's list.
  c.sqlLista = sqlMovimentos();
  for (const GridColumn &g : colunasMovimentos(false, antigo)) {
    if (g.key == QLatin1String("IdMov"))
      continue;
    if (g.key == QLatin1String("NumPessoa"))
      c.codigoLista = g;
    else
      c.colunasExtra << g;
  }
  return c;
}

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
  auto data = f.data(QStringLiteral("DataMov"), antigo ? QStringLiteral(" Data ") : QStringLiteral(" Data Falta "),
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
    dataMudou(w, *e);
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
  e->quantidade =
      f.valor(QStringLiteral("QtUniMov"), QStringLiteral(" Quantidade"), 3, em(PastaMovimento, 1, 1))
          .nome(QStringLiteral("EcrValor_0"))
          .limites(0, 99999999)
          .activoSe([unidade](const RecordWindow &w) { return unidade.valor(w).toInt() == MovimentosDiario::Horas; },
                    true);
  f.valor(QStringLiteral("ValUniMov"), QStringLiteral(" V.Unitário"), 2, em(PastaMovimento, 1, 2))
      .nome(QStringLiteral("EcrValor_1"))
      .limites(0, 99999999);
  // A day's movement starts at the employee's schedule; only hours take a start of their own.
  e->hora =
      f.texto(QStringLiteral("HoraMov"), QStringLiteral(" Hora Início"), em(PastaMovimento, 2, 0))
          .nome(QStringLiteral("EcrHora_0"))
          .activoSe([unidade](const RecordWindow &w) { return unidade.valor(w).toInt() == MovimentosDiario::Horas; });
  e->adiciona = f.caixa(QStringLiteral("SRAddMov"), QStringLiteral("Adiciona"), em(PastaMovimento, 3, 0))
                    .nome(QStringLiteral("EcrFlag_0"));
  e->retira = f.caixa(QStringLiteral("SRDelMov"), QStringLiteral("Retira"), em(PastaMovimento, 3, 1))
                  .nome(QStringLiteral("EcrFlag_1"));
  e->envia = f.caixa(QStringLiteral("ProcMov"), QStringLiteral("Envia p/ Recibo"), em(PastaMovimento, 3, 2))
                 .nome(QStringLiteral("EcrFlag_2"))
                 .aoMudar([e](RecordWindow &w) {
                   if (!e->envia.marcada(w))
                     acertaSubRefeicao(w, *e);
                 });
  e->notas = f.texto(QStringLiteral("ObsMov"), QStringLiteral(" Notas"), em(PastaMovimento, 4, 0, 3))
                 .nome(QStringLiteral("EcrTxt_0"));
  e->ccusto = f.pesquisa(QStringLiteral("IdCCusto"), QStringLiteral(" C. Custo"),
                         {QStringLiteral("CCusto"), QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"),
                          QStringLiteral("DescCCusto")},
                         em(PastaOutros, 0, 0, 2))
                  .nome(QStringLiteral("EcrCombo_1"))
                  .semEscolha(0);
  e->analitico = f.pesquisa(QStringLiteral("IdCAnalitico"), QStringLiteral(" C. Analítico "),
                            {QStringLiteral("CentroAnalitico"), QStringLiteral("IdCentroAnalitico"),
                             QStringLiteral("CodCentroAnalitico"), QStringLiteral("DescCentroAnalitico")},
                            em(PastaOutros, 1, 0, 2))
                     .nome(QStringLiteral("EcrCombo_2"))
                     .semEscolha(0);
  f.data(QStringLiteral("Registo"), QStringLiteral(" Registo "), em(PastaOutros, 2, 0))
      .nome(QStringLiteral("EcrData_1"))
      .soLeitura();
}

// The employee's movements of the period under the card, and the card's moves through them.
void movimentosDoFuncionario(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  // The employee's movements of the period, under the card; the row chosen is the card's.
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = PastaMovimento;
  d.quadro = QStringLiteral("FrDetalhes");
  d.nomeVistas = QStringLiteral("cbViews_1");
  d.formVistas = VistaFuncionario;
  d.sql = sqlMovimentos();
  d.condicao = QStringLiteral("IdPessoa = ? AND DataMov >= ? AND DataMov <= ?");
  d.ligacaoNaNova = true;
  d.valorLigacao = [e](RecordWindow &w, const QSqlRecord &) -> QVariant {
    return QVariantList{idPessoaDe(w), e->periodo.DataInicial().toString(Qt::ISODate),
                        e->periodo.DataFinal().toString(Qt::ISODate)};
  };
  d.colunas = colunasMovimentos(true, antigo);
  if (antigo) {
    // The older screen's employee list keeps no views: its fixed layout at every read.
    d.formVistas = 0;
  }
  d.ordem = QStringLiteral("DataMov");
  d.falhaLeitura = QStringLiteral("FALHA AO CONSTRUIR LISTA DE DETALHES");
  d.lido = [e](RecordWindow &w, GrelhaDetalhe &g) {
    if (e->antigo) {
      g.Grelha()->printSettings().header1 = QStringLiteral("\rMAPA DIÁRIO DE REMUNERAÇÕES");
      g.Grelha()->printSettings().header3 = QStringLiteral("Funcionário");
    }
    seguePosicao(w, *e, g);
  };
  c.detalhes << d;
  // On the card the moves walk the employee's list, never while a change is pending.
  c.moveNaFicha = [e](RecordWindow &w, int posicao) {
    GrelhaDetalhe *g = w.Detalhe(0);
    if (e->antigo) {
      moveAntigo(w, *e, posicao);
      return;
    }
    if (!g || w.DadosAlterados() || w.EmInsercao() || g->Grelha()->rowCount() == 0)
      return;
    moveLista(*g->Grelha(), posicao);
  };
}

// The card read and emptied, the window prepared, and the card's screen following the frame's modes.
void comportamento(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  // The stored movement names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &) {
    // The older screen's day is a text box (made so below), not a date box.
    if (QDateEdit *d = e->antigo ? nullptr : e->data.em(w))
      e->dataFixa = d->date();
    poeDiaDaSemana(w, *e);
  };
  // A new movement charges no centre and takes no code until the clerk chooses them.
  c.limpaFicha += [e](RecordWindow &w, const QString &numero) {
    for (const Controlo<QComboBox> &l : {e->codigo, e->ccusto, e->analitico})
      if (QComboBox *b = l.em(w))
        b->setCurrentIndex(-1);
    // The older card emptied for a new movement keeps its employee and the day typed.
    if (e->antigo) {
      e->chaveAlterada = false;
      mostraPessoa(
          w, *e,
          numero.trimmed().isEmpty() || !w.Ligacao()
              ? 0
              : w.Ligacao()
                    ->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {numero.trimmed()})
                    .toLongLong());
      poeDia(w, *e, e->diaTexto);
    }
  };
  c.preparaJanela += [e](RecordWindow &w) {
    new frmRegistoPeriodo::Estado<Estado>(&w, e);
    // No saved view: the movements grouped by employee, by date.
    if (GrelhaDetalhe *lista = w.Lista()) {
      const auto base = lista->apresentacao;
      lista->apresentacao = [base](LayoutGrid &g) {
        if (base)
          base(g);
        g.setGroups({GridLayout::Level{QStringLiteral("Pessoa"), 1, 0}});
        g.setSortKeys({GridLayout::Level{QStringLiteral("DataMov"), 1, 0}});
      };
      // A movement is one row of the list: its first screen is read by its ids.
      lista->Grelha()->setRowKey(QStringLiteral("IdMov"));
      if (const int data = lista->Grelha()->columnIndex(QStringLiteral("DataMov")); e->antigo && data >= 0)
        lista->Grelha()->tableView()->setItemDelegateForColumn(
            data, new DelegadoData(lista->Grelha()->dataModel(), lista->Grelha()->tableView()));
    }
    // The weekday of the date and the card's status beside the date.
    if (QHBoxLayout *h = frmRegistoPeriodo::EmLinha(
            w.findChild<QWidget *>(e->antigo ? QStringLiteral("EcrMaskData_0") : QStringLiteral("EcrData_0")))) {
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
      h->addStretch(1);
    }
    frmRegistoPeriodo::PeriodoDoDia(e->periodo, w.Ligacao());
    w.MudaCondicao({e->periodo.DataInicial().toString(Qt::ISODate), e->periodo.DataFinal().toString(Qt::ISODate)});
    poeTitulos(w, *e);
    if (e->antigo)
      preparaChaveAntiga(w, e);
    else
      preparaFluxo(w, e);
  };
  // A movement that cannot change is shown, never opened for change; the
  // clerk is told once per employee why.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) {
    if (!e->antigo) {
      modoDaFicha(w, e, m);
      return;
    }
    int idPessoa = 0;
    bool comRecibo = false;
    const bool podeMudar = editavel(w, *e, idPessoa, &comRecibo);
    poeEstadoFicha(w, *e, comRecibo);
    // The older screen keys its card by employee and day, its states its own.
    estadoDoModo(w, *e, m);
    if (m == EstadoFicha::Modo::Insercao || m == EstadoFicha::Modo::NovoComCodigo)
      horaDoHorario(w, *e);
    if (m != EstadoFicha::Modo::Consulta && m != EstadoFicha::Modo::NovoComCodigo)
      return;
    if (podeMudar)
      return;
    w.ActivaCamposFicha(false);
    if (idPessoa > 0 && idPessoa != e->avisado && e->periodo.Activo() && !e->periodo.Encerrado()) {
      e->avisado = idPessoa;
      CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar movimentos."),
                                  QStringLiteral("Registo Movimentos"), 1, 0, &w);
    }
  };
  c.botoesDefinidos += [e](RecordWindow &w) {
    if (e->antigo) {
      // The older card's state sets its keys again over the frame's.
      const int n = e->estadoAntigo;
      e->estadoAntigo = -1;
      if (w.FichaVisivel())
        mudaEstado(w, *e, n);
      return;
    }
    if (e->aPreparar)
      return;
    if (w.FichaVisivel())
      aplicaEcra(w, *e);
    else
      e->naFicha = false;
  };
}

// F6, the listings attached to the journal, and the period asked for as soon as the window shows.
void atalhos(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  // F6: another period (on the list, or free dates), or on the card another period while nothing is pending.
  c.preparaJanela += [e](RecordWindow &w) {
    if (e->antigo)
      return;
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), &w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(f6, &QShortcut::activated, &w, [&w] {
      if (!w.FichaVisivel())
        EscolhePeriodo(w, true);
      else if (!w.DadosAlterados() && !w.EmInsercao())
        EscolhePeriodo(w, false);
    });
  };
  c.preparaJanela += [](RecordWindow &w) {
    if (!w.Ligacao() || !w.Barra())
      return;
    CV2004RotinasForms::CarregaListagensForm(&w, FormListagens, *w.Ligacao());
    QObject::connect(w.Barra(), &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
      if (item.key.left(3).toUpper() == QLatin1String("CFG"))
        executaListagem(w, item.tag);
    });
  };
  // As soon as the window is shown, the period or free dates to work on.
  // The older screen stays in its marking period.
  if (!antigo)
    c.primeiraActivacao += [](RecordWindow &w) { QTimer::singleShot(50, &w, [&w] { EscolhePeriodo(w, true); }); };
}

// The window's own actions (delete, save, a new movement, annul) and the movement's checks and writing.
void accoes(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  c.accaoPropria = [e](RecordWindow &w, const QString &chave) {
    if (chave == QStringLiteral("ELIMINAR")) {
      elimina(w, *e);
      return true;
    }
    if (chave == QStringLiteral("GRAVAR")) {
      e->recusa.reset();
      w.GravarFicha();
      if (const auto r = std::exchange(e->recusa, std::nullopt))
        CV2004RotinasBase::Mensagem(r->texto, r->titulo, r->tipo, r->ajuda, &w);
      return true;
    }
    if (e->antigo && (chave == QStringLiteral("NOVO") || (chave == QStringLiteral("ANULAR") && w.FichaVisivel()))) {
      // "&Novo": an empty card without an employee, the day typed kept; "&Anular": the card's key read again.
      if (!w.FichaVisivel())
        w.MudaEcra();
      if (chave == QStringLiteral("NOVO")) {
        e->chaveAlterada = false;
        w.PrepararNovoRegisto(QString());
      } else {
        releChave(w, *e, false);
      }
      e->pessoa.em(w)->setFocus();
      return true;
    }
    if ((chave == QStringLiteral("FICHA") || chave == QStringLiteral("NOVO")) && !w.FichaVisivel())
      return !periodoParaFicha(w, *e);
    if (!e->antigo && w.FichaVisivel()) {
      // A new movement of the confirmed employee keeps the date, which is then confirmed.
      if (chave == QStringLiteral("NOVO")) {
        if (e->carregado > 0) {
          novoMovimento(w, *e, e->data.em(w)->date());
          poeInfo(w, QString());
          mudaEcra(w, *e, 4);
          e->data.em(w)->setFocus();
        }
        return true;
      }
      if (chave == QStringLiteral("ANULAR")) {
        anula(w, *e);
        return true;
      }
    }
    return false;
  };
  c.regras = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    const MovimentosDiario::Movimento m = movimentoDe(cn, *e, r);
    if (m.idPessoa <= 0 && !r.codigo.trimmed().isEmpty()) {
      erro = QStringLiteral("Funcionário não foi encontrado (Funcionário %1).").arg(r.codigo.trimmed());
      return false;
    }
    const auto feito = MovimentosDiario::Verifica(cn, contexto(ctx, *e), m, erro);
    if (feito == MovimentosDiario::Resultado::Recusado) {
      // The slip lock in a stop box with its help topic; the older screen's other
      // refusals, and the journal's missing pay code, as information.
      if (erro == MovimentosDiario::TextoReciboProcessado() || erro == MovimentosDiario::TextoReciboProcessadoAntigo())
        e->recusa = Estado::Recusa{erro, titulo(), 4, AjudaRecibos};
      else if (erro == MovimentosDiario::TextoSemCodigo())
        e->recusa = Estado::Recusa{erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0};
      else if (e->antigo)
        e->recusa = Estado::Recusa{erro, titulo(), 1, 0};
      if (e->recusa)
        erro.clear();
    }
    return feito == MovimentosDiario::Resultado::Feito;
  };
  c.gravaRegisto = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    MovimentosDiario::Movimento m = movimentoDe(cn, *e, r);
    if (MovimentosDiario::Escreve(cn, contexto(ctx, *e), m, erro) != MovimentosDiario::Resultado::Feito)
      return false;
    r.id = m.id;
    return true;
  };
}
// The side bar: "Ficha" (the tabs, the employee's extract) and "Consulta"
// (the period, the groups, the movement listing); the listings attached to
// the journal make a group of their own.
void barraLateral(RecordWindowConfig &c, bool antigo) {
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  // The older screen's list also turns into cards.
  if (antigo)
    c.itensLista.prepend(QStringLiteral("CARTAO"));
  using Comando = RecordWindowConfig::ComandoBarra;
  c.comandosBarra << Comando{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"),
                             [](RecordWindow &w) { mostraPasta(w, 0); }};
  // The older screen hides its second tab and stays in its marking period.
  if (!antigo)
    c.comandosBarra << Comando{QStringLiteral("FICHA"), QStringLiteral("OUTROS"), QStringLiteral("Outros Dados"),
                               [](RecordWindow &w) { mostraPasta(w, 1); }};
  c.comandosBarra << Comando{QStringLiteral("FICHA"), QStringLiteral("MAPAMOV"),
                             antigo ? QStringLiteral("Mapa de Remunerações") : QStringLiteral("Extracto de Movimentos"),
                             [](RecordWindow &w) { executaListagem(w, ExtractoMovimentos); }};
  if (!antigo)
    c.comandosBarra << Comando{QStringLiteral("LISTA"), QStringLiteral("DATA"), QStringLiteral("Período"),
                               [](RecordWindow &w) { EscolhePeriodo(w, true); }};
  c.comandosBarra << Comando{
      QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"), QStringLiteral("Listagem de Movimentos"),
      [antigo](RecordWindow &w) { executaListagem(w, antigo ? ListagemMovimentosAntiga : ListagemMovimentos); }};
}

// The older screen: the day typed as "dd-MM-yyyy", a whole day's unit "Todo Dia".
void ecraAntigo(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  for (CampoFicha &k : c.ficha.campos) {
    if (k.coluna == QLatin1String("DataMov")) {
      // Part of the card's key: the card's states open and close it, its changes are checked on leaving it.
      k.segueModo = k.vigiado = false;
      k.tipo = CampoFicha::Tipo::Texto;
      k.nome = QStringLiteral("EcrMaskData_0");
      k.largura = 10;
    } else if (k.coluna == QLatin1String("TpUniMov")) {
      k.itens = QStringList{QStringLiteral("Todo Dia"), QStringLiteral("Nº Horas =")};
    }
  }
  // A new movement's registration date is the working date; a stored one keeps its own.
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    if (auto *r = w.findChild<QDateEdit *>(QStringLiteral("EcrData_1")))
      r->setDate(ContextoSessao::Registo().dataTrabalho);
  };
  c.dadosFicha += [](RecordWindow &w, RegistoDados &r) {
    if (auto *d = w.findChild<QDateEdit *>(QStringLiteral("EcrData_1")))
      r.extra.insert(QStringLiteral("Registo"), d->date());
  };
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &r) {
    e->chaveAlterada = false;
    mostraPessoa(w, *e, r.value(QStringLiteral("IdPessoa")).toLongLong());
    poeDia(w, *e, dataDe(r.value(QStringLiteral("DataMov"))).toString(QStringLiteral("dd-MM-yyyy")));
  };
}

RecordWindowConfig configura(bool antigo) {
  auto e = std::make_shared<Estado>();
  e->antigo = antigo;
  RecordWindowConfig c = configuracaoBase(e);
  ficha(c, e);
  movimentosDoFuncionario(c, e);
  comportamento(c, e);
  atalhos(c, e);
  accoes(c, e);
  barraLateral(c, antigo);
  if (antigo)
    ecraAntigo(c, e);
  return c;
}

} // namespace

RecordWindowConfig Configuracao() {
  return configura(false);
}

RecordWindowConfig ConfiguracaoAntiga() {
  return configura(true);
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
  RegistaJanela(ClasseAntiga, ConfiguracaoAntiga);
}

} // namespace frmDiarioRem2006
