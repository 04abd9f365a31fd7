#include "frmFaltas2006.h"
#include "platform/sys/FormaData.h"

#include "clsFalta.h"
#include "clsPeriodo.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "employees/frmRegistoPeriodo.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaEstados.h"
#include "forms/TabelaReferencia.h"
#include "frmMarcaDiasCal.h"
#include "frmMarcaFerias.h"
#include "frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"
#include "shell/frmNovidades.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace {

using Tabela = RegistoDias::Tabela;

// What differs between the two tables' windows.
struct Definicao {
  Tabela tabela;
  const char *classe;
  QString titulo;      // caption, question and notice title
  QString tabelaSql;   // Faltas, Ferias
  QString colunaId;    // IdFalta, IdFerias
  QString colunaData;  // DataFalta, sData
  QString colunaDur;   // DuracaoFalta, DuracaoFeria
  QString colunaHoras; // NumHorasFalta, NumHorasFeria
  QString colunaHora;  // HrIniFalta, HrIniFeria
  int direito;
  int vistaLista, vistaDias;
  int noticia; // the notice's reference (frmNovidades)
  int listagemMapa;
  int formListagens;
  int ajuda;             // the window's help topic
  QString textoMapa;     // the card's map button
  QString semMapa;       // the notice of a missing map listing
  QString tituloPeriodo; // the card's periods-only dialog
};

const Definicao &definicao(Tabela t) {
  static const Definicao faltas{Tabela::Faltas,
                                frmFaltas2006::Classe,
                                QStringLiteral("Faltas de Funcionários"),
                                QStringLiteral("Faltas"),
                                QStringLiteral("IdFalta"),
                                QStringLiteral("DataFalta"),
                                QStringLiteral("DuracaoFalta"),
                                QStringLiteral("NumHorasFalta"),
                                QStringLiteral("HrIniFalta"),
                                frmMarcaDiasCal::Direito,
                                frmFaltas2006::VistaLista,
                                frmFaltas2006::VistaDias,
                                1,
                                frmFaltas2006::ListagemMapa,
                                frmFaltas2006::FormListagens,
                                10041,
                                QStringLiteral("Visualizar Mapa de Faltas"),
                                QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM 20210"),
                                QStringLiteral("Seleccionar Período para Faltas ")};
  static const Definicao ferias{Tabela::Ferias,
                                frmFerias2006::Classe,
                                QStringLiteral("Férias de Funcionários"),
                                QStringLiteral("Ferias"),
                                QStringLiteral("IdFerias"),
                                QStringLiteral("sData"),
                                QStringLiteral("DuracaoFeria"),
                                QStringLiteral("NumHorasFeria"),
                                QStringLiteral("HrIniFeria"),
                                65,
                                frmFerias2006::VistaLista,
                                frmFerias2006::VistaDias,
                                2,
                                frmFerias2006::ListagemMapa,
                                frmFerias2006::FormListagens,
                                10060,
                                QStringLiteral("Visualizar Mapa de Férias"),
                                QStringLiteral("Tem de produzir/Importar a listagem nº 16250"),
                                QString()};
  return t == Tabela::Faltas ? faltas : ferias;
}

const QString PastaGeral = QStringLiteral("Geral");
const QString PastaOutros = QStringLiteral("Outros Dados");

// What the window and its hooks share.
struct Estado : frmFaltas2006::FichaDia {
  explicit Estado(Tabela t) : def(definicao(t)) { falta.setPeriodo(&periodo); }
  const Definicao &def;
  clsPeriodo periodo{*Sessao::atual().relogio};
  clsFalta falta; // the card's employee (schedule, hours per day, slip lock)
  Controlo<QComboBox> duracao, tipo, balanco;
  Controlo<QDoubleSpinBox> horas;
  Controlo<QLineEdit> hora;
  Controlo<QCheckBox> flag[3];
  Controlo<QSpinBox> ano[2];
  Controlo<QLineEdit> controloUser, controloData, obs;
  Controlo<QDateEdit> registo; // EcrData_1: the day the record was written
  QCheckBox *aberto = nullptr, *activo = nullptr, *recibo = nullptr, *ignora = nullptr;
  QLabel *diaSemana = nullptr, *info = nullptr;
  QFrame *status = nullptr; // "Aberto" and "Activo", at the right end of the card's title
  QPushButton *calendario = nullptr, *mapa = nullptr;
  QTimer *timerDet = nullptr;
  bool detalheActivo = false; // the day list settled: choosing one of its rows fills the card
  bool focarData = false;     // the date takes the focus once the day list is settled
  // The absences of the employee's day as the new card found them when it was
  // prepared: the save refuses a day another workstation added to since.
  int conhecidos = -1;
  QDate diaConhecido;
  qint32 pessoaConhecida = 0;
  bool faltas() const { return def.tabela == Tabela::Faltas; }
};

std::shared_ptr<Estado> estadoDe(RecordWindow &w) {
  return frmRegistoPeriodo::EstadoDe<Estado>(w);
}

QString iso(const QDate &d) {
  return d.toString(Qt::ISODate);
}

int idDoNumero(RecordWindow &w, const QString &numero) {
  if (!w.Ligacao() || numero.trimmed().isEmpty())
    return 0;
  return w.Ligacao()
      ->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {numero.trimmed()})
      .toInt();
}

// The employee of the code box loaded in the employee day object (cleared
// for none); his slip lock of the period read afresh.
void carregaFuncionario(RecordWindow &w, Estado &e) {
  const int id = idDoNumero(w, w.Codigo()->text());
  if (id <= 0) {
    e.falta.Iniciar();
    return;
  }
  e.falta.LoadDados(id);
}

bool editavel(const Estado &e) {
  return e.periodo.Activo() && !e.periodo.Encerrado() && !e.falta.ReciboProcessado();
}

void poeTitulos(RecordWindow &w, Estado &e) {
  const clsPeriodo &p = e.periodo;
  const QString datas = QStringLiteral("%1 a %2").arg(p.DataInicial().toString(QStringLiteral("dd-MM-yyyy")),
                                                      p.DataFinal().toString(QStringLiteral("dd-MM-yyyy")));
  QString ficha;
  if (p.Numero() > 0)
    ficha = QStringLiteral(" Período: %1 - %2").arg(p.Numero()).arg(p.DESCRICAO());
  else
    ficha = (e.faltas() ? QStringLiteral("Faltas de ") : QStringLiteral("Férias de ")) + datas;
  // The list: the period chosen (none for a free range) over its days, in the program's date form.
  const QString lista = (p.Numero() < 1 ? QStringLiteral("Período não seleccionado")
                                        : QStringLiteral("Período seleccionado: ") + p.DESCRICAO()) +
                        (e.faltas() ? QStringLiteral("\r\n Faltas do Dia ") : QStringLiteral("\r\n Férias do Dia ")) +
                        FormaData::texto(p.DataInicial()) + QStringLiteral(" a ") + FormaData::texto(p.DataFinal());
  w.DefineTitulos(lista, ficha);
  if (e.aberto) {
    e.aberto->setChecked(!p.Encerrado());
    e.activo->setChecked(p.Activo());
    for (QCheckBox *c : {e.aberto, e.activo})
      c->setVisible(p.Numero() > 0);
  }
}

// The dates the lists read: the period's, or the free range.
void aplicaPeriodo(RecordWindow &w, Estado &e) {
  w.MudaCondicao({iso(e.periodo.DataInicial()), iso(e.periodo.DataFinal())});
  poeTitulos(w, e);
}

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

// The controls of the card as its screen mode says.
void aplicaEcra(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel() || e.ecra < 0 || e.ecra > 5)
    return;
  frmFaltas2006::ControlosEcra c = e.Controlos(w);
  c.calendario = e.calendario;
  const bool pessoa = e.falta.Activo();
  frmFaltas2006::AplicaModoEcra(w, e.ecra, c, pessoa, editavel(e));
  // The holidays' calendar follows the employee in every mode but 4.
  if (!e.faltas())
    e.calendario->setEnabled(e.ecra != 4 && pessoa);
  if (e.recibo) {
    e.recibo->setChecked(pessoa && e.falta.ReciboProcessado());
    e.recibo->setEnabled(pessoa);
    e.recibo->setVisible(e.periodo.Numero() > 0);
  }
}

void mudaEcra(RecordWindow &w, Estado &e, int modo) {
  e.ecra = modo;
  aplicaEcra(w, e);
}

void poeInfo(Estado &e, const QString &texto) {
  if (e.info)
    e.info->setText(texto);
}

void mostraPessoa(RecordWindow &w, Estado &e, qint64 id) {
  frmFaltas2006::MostraPessoa(w, e.pessoa, id);
}

// A new day of the card's employee on the given date (or the period's first day).
void novoDia(RecordWindow &w, Estado &e, const QDate &data) {
  const QString numero = w.Codigo()->text().trimmed();
  e.mostrado = e.pessoa.id(w);
  // The frame's modes on the way leave the card's controls to the mode its caller asks for next.
  e.aPreparar = true;
  w.PrepararNovoRegisto(numero);
  w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
  e.aPreparar = false;
  const QDate d = data.isValid() ? data : e.periodo.DataInicial();
  {
    const bool seguia = w.SeguirAlteracoes();
    w.setSeguirAlteracoes(false);
    e.data.em(w)->setDate(d);
    w.setSeguirAlteracoes(seguia);
  }
  ajustaDuracao(w, e);
  e.conhecidos = -1;
  e.diaConhecido = d;
  e.pessoaConhecida = e.falta.PessoaID();
  if (e.faltas() && w.Ligacao() && e.falta.PessoaID() > 0) {
    const QVariant n = w.Ligacao()->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND "
                                                          "DataFalta = ?"),
                                           {e.falta.PessoaID(), iso(d)});
    if (n.isValid())
      e.conhecidos = n.toInt();
  }
}

// The card as the day the engine checks and writes.
RegistoDias::Dia diaDaFicha(RecordWindow &w, const Estado &e) {
  RegistoDias::Dia d;
  d.id = w.EmInsercao() ? 0 : w.IdRegisto().toLongLong();
  d.idPessoa = e.falta.PessoaID();
  d.data = e.data.data(w);
  d.todoDia = e.duracao.valor(w).toInt() == 0;
  d.horas = e.horas.quantia(w);
  if (e.faltas()) {
    d.idTipo = int(e.tipo.id(w));
    d.desconta = e.flag[0].marcada(w);
    d.perdeRefeicao = e.flag[1].marcada(w);
    d.justificada = e.flag[2].marcada(w);
    d.idBalanco = int(e.balanco.id(w));
    d.obs = w.findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->text();
    d.horaInicio = e.hora.valor(w).toString().trimmed();
  } else {
    d.anoReferente = e.ano[0].valor(w).toInt();
    d.anoProcessamento = e.ano[1].valor(w).toInt();
  }
  const bool novo = d.id <= 0;
  if (novo && d.data == e.diaConhecido && d.idPessoa == e.pessoaConhecida)
    d.conhecidos = e.conhecidos;
  d.controloUser = novo ? cls2004UserGab::atual().Codigo() : e.controloUser.valor(w).toString();
  d.controloData =
      novo ? Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")) : e.controloData.valor(w).toString();
  return d;
}

bool autorizado(RecordWindow &w, const Estado &e) {
  if (ContextoSessao::Registo().factos.Autoriza(e.def.direito))
    return true;
  CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), e.def.titulo, 4, 0, &w);
  return false;
}

void mostraResultado(RecordWindow &w, const RegistoDias::Resultado &r) {
  if (r.estado == RegistoDias::Resultado::Falhou) {
    QString texto = r.texto;
    CV2004RotinasBase::MostraErro(texto);
  } else if (!r.texto.isEmpty()) {
    CV2004RotinasBase::Mensagem(r.texto, r.titulo, r.estado == RegistoDias::Resultado::Recusado ? 4 : 1, r.ajuda, &w);
  }
}

// The period list and the card's employee's days read again.
void recarrega(RecordWindow &w) {
  w.CarregaLista(false);
  if (w.FichaVisivel())
    w.CarregaDetalhe(0, false);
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
    poeInfo(e, QStringLiteral("Consulta"));
    mudaEcra(w, e, 1);
    return;
  }
  poeInfo(e, QStringLiteral("-x-"));
  if (!w.EmInsercao() || e.ecra != 3) {
    novoDia(w, e, e.data.data(w));
    mudaEcra(w, e, 3);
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

QString legendaMarcar(const Estado &e) {
  return e.faltas() ? QStringLiteral("Marcar Falta") : QStringLiteral("Marcar Férias");
}

// The employee's days in another table on the day: a question; false: "&Não".
// A day of the company calendar is asked about for an absence and refused for a holiday.
bool perguntasDoDia(RecordWindow &w, Estado &e, const QDate &d) {
  const QString marcar = legendaMarcar(e);
  if (e.periodo.DiaParagem(d)) {
    if (!e.faltas()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Data indicada está como dia de paragem no calendário da empresa."),
                                  marcar, 2, 0, &w);
      return false;
    }
    if (!CV2004RotinasBase::Mensagem(
            QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!\r\nPretende continuar?"), marcar,
            5, 0, &w))
      return false;
  }
  if (e.faltas() && e.falta.FeriasMarcadas(d) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("O funcionário tem férias marcadas no dia %1.\r\nPretende "
                                                  "continuar?")
                                       .arg(d.toString(QStringLiteral("dd-MM-yyyy"))),
                                   marcar, 5, 0, &w))
    return false;
  if (!e.faltas() && e.falta.FaltaMarcada(d) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Tem faltas marcadas nesta data.\r\nPretende continuar?"), marcar, 5,
                                   0, &w))
    return false;
  return true;
}

// The day opened for change ("EDIÇÃO") or for a new record ("NOVA"): the first tab, the type.
void abreDia(RecordWindow &w, Estado &e) {
  mudaEcra(w, e, 5);
  poeInfo(e, frmFaltas2006::AbreNoDia(w, e.tipo.em(w)));
}

// The button beside the date: the date checked against the period, the
// company calendar and the employee's other days, then the card opened on
// that day's first record, or new on that day. Only a checked day opens the
// card's fields, so the save asks nothing more about the day.
void verificaDia(RecordWindow &w, Estado &e) {
  QDateEdit *data = e.data.em(w);
  const QDate d = data->date();
  carregaFuncionario(w, e);
  if (!e.falta.Activo())
    return;
  if (!frmFaltas2006::DiaNoPeriodo(w, data, e.periodo, legendaMarcar(e)))
    return;
  if (!perguntasDoDia(w, e, d)) {
    data->setFocus();
    return;
  }
  // A stored day whose date was not changed stays on the card.
  if (w.EmInsercao() || w.IdRegisto().toLongLong() <= 0) {
    const qint64 id = frmFaltas2006::PrimeiroDoDia(*w.Ligacao(), e.def.tabelaSql, e.def.colunaId, e.def.colunaData,
                                                   e.falta.PessoaID(), d);
    if (id <= 0 || !(mostraDia(w, id, false) || mostraDia(w, id, true)))
      novoDia(w, e, d);
  }
  abreDia(w, e);
}

bool grava(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel() || !w.Ligacao() || !autorizado(w, e))
    return false;
  carregaFuncionario(w, e);
  if (!e.falta.Activo()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."), RegistoDias::TituloValidacao(), 1, 0,
                                &w);
    e.pessoa.em(w)->setFocus();
    return false;
  }
  RegistoDias::Dia d = diaDaFicha(w, e);
  // Registo takes the day of the save, by the session's clock.
  const QDate hoje = Sessao::atual().relogio->hoje();
  RegistoDias::Resultado r = RegistoDias::Grava(*w.Ligacao(), e.def.tabela, e.periodo, e.falta, d, false, hoje);
  if (r.estado == RegistoDias::Resultado::Pergunta) {
    if (!CV2004RotinasBase::Mensagem(r.texto, r.titulo, 3, 0, &w))
      return false;
    r = RegistoDias::Grava(*w.Ligacao(), e.def.tabela, e.periodo, e.falta, d, true, hoje);
  }
  if (!r.ok()) {
    mostraResultado(w, r);
    return false;
  }
  e.focarData = true;
  mostraDia(w, d.id, true);
  poeInfo(e, QStringLiteral("Consulta"));
  mudaEcra(w, e, 1);
  return true;
}

void elimina(RecordWindow &w, Estado &e) {
  const QVariant id = w.FichaVisivel() ? w.IdRegisto() : QVariant(w.ValorColunaLista(e.def.colunaId));
  if (!w.Ligacao() || id.toLongLong() <= 0 || (w.FichaVisivel() && w.EmInsercao()))
    return;
  const int pessoa =
      w.FichaVisivel() ? idDoNumero(w, w.Codigo()->text()) : w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  if (!autorizado(w, e))
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"),
                                   e.faltas() ? QStringLiteral("Eliminar Faltas") : QStringLiteral("Eliminar Férias"),
                                   3, 0, &w))
    return;
  const RegistoDias::Resultado r = RegistoDias::Elimina(*w.Ligacao(), e.def.tabela, e.periodo, pessoa, id.toLongLong());
  if (!r.ok()) {
    mostraResultado(w, r);
    return;
  }
  w.CarregaLista(false);
  if (!w.FichaVisivel())
    return;
  // The card goes on with the day list's day (the employee's first left), or empty.
  novoDia(w, e, e.data.data(w));
  mudaEcra(w, e, 3);
}

// "&Anular" on the card: the day list's current day shown again (or the card emptied).
void anula(RecordWindow &w, Estado &e) {
  LayoutGrid *g = w.Detalhe(0)->Grelha();
  qint64 id = g->currentRow() >= 0 ? g->value(g->currentRow(), e.def.colunaId).toLongLong() : 0;
  // The list not yet settled after a read: the card's stored day.
  if (g->currentRow() < 0 && !w.EmInsercao())
    id = w.IdRegisto().toLongLong();
  if (id > 0 && (mostraDia(w, id, false) || mostraDia(w, id, true))) {
    poeInfo(e, QStringLiteral("Consulta"));
    mudaEcra(w, e, 1);
  } else if (e.falta.Activo()) {
    novoDia(w, e, e.data.data(w));
    poeInfo(e, QStringLiteral("-x-"));
    mudaEcra(w, e, 3);
  } else {
    mudaEcra(w, e, 0);
  }
  e.data.em(w)->setFocus();
}

// The employee picker taking the focus: the card and the day list emptied
// for a new choice; the picker keeps what it shows.
void limpaFuncionario(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel())
    return;
  e.mostrado = e.pessoa.id(w);
  w.PrepararNovoRegisto(QString());
  {
    const bool seguia = w.SeguirAlteracoes();
    w.setSeguirAlteracoes(false);
    e.data.em(w)->setDate(e.periodo.DataInicial());
    w.setSeguirAlteracoes(seguia);
  }
  ajustaDuracao(w, e);
  poeInfo(e, QString());
  mudaEcra(w, e, 0);
}

// The employee confirmed in the picker: his days of the period below the
// card, which then shows his first one; told when his slip of the period is
// processed, so that nothing of his can change.
void seleccionaFuncionario(RecordWindow &w, Estado &e) {
  const qint64 id = e.pessoa.id(w);
  if (id <= 0 || !w.Ligacao()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."),
                                e.faltas() ? QStringLiteral("Registo de Faltas") : QStringLiteral("Registo de Férias"),
                                1, 0, &w);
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
  e.falta.Iniciar();
  e.falta.LoadDados(int(id));
  novoDia(w, e, e.data.data(w));
  e.ecra = -1;
  mudaEcra(w, e, 3);
  if (e.falta.ReciboProcessado())
    CV2004RotinasBase::Mensagem(
        e.faltas() ? QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de faltas.")
                   : QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de Férias."),
        e.faltas() ? QStringLiteral("Marcação de Faltas") : QStringLiteral("Marcação de Férias"), 1, 0, &w);
  LayoutGrid *dias = w.Detalhe(0)->Grelha();
  if (dias->rowCount() > 0) {
    dias->tableView()->setFocus();
  } else if (editavel(e)) {
    e.data.em(w)->setFocus();
  }
}

// The card needs a real period for absences: from a free range (or none) an active one is asked for first.
bool periodoParaFicha(RecordWindow &w, Estado &e) {
  if (!e.faltas() || e.periodo.Numero() > 0)
    return true;
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &e.periodo;
  d.DatasOFF = true;
  d.Titulo = e.def.tituloPeriodo;
  d.exec();
  if (!d.OkResult)
    return false;
  aplicaPeriodo(w, e);
  w.CarregaLista(true);
  return e.periodo.Activo();
}

void calendarioFaltas(RecordWindow &w, Estado &e) {
  if (!autorizado(w, e))
    return;
  const QString titulo = QStringLiteral("Marcar Faltas no Calendário.");
  if (e.tipo.id(w) <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar o tipo de Falta."), titulo, 1, 0, &w);
    return;
  }
  carregaFuncionario(w, e);
  if (e.falta.PessoaID() < 1)
    return;
  const qint64 dias = e.periodo.DataInicial().daysTo(e.periodo.DataFinal());
  if (dias < 1 || dias > 45) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Total de Dias do período não permite edição em modo calendário."),
                                e.def.titulo, 1, 0, &w);
    return;
  }
  QComboBox *tipo = e.tipo.em(w);
  const QString texto = tipo->currentText();
  e.falta.setFT_FaltaID(int(e.tipo.id(w)));
  e.falta.setFT_Cod(texto.section(QStringLiteral(" - "), 0, 0).trimmed());
  e.falta.setFT_Desig(texto.section(QStringLiteral(" - "), 1).trimmed());
  e.falta.setFT_Tipo(e.duracao.valor(w).toInt() == 0 ? 0 : 1);
  e.falta.setFT_NHoras(e.horas.quantia(w));
  e.falta.setFT_Desconta(e.flag[0].marcada(w));
  e.falta.setFT_PerdeSRF(e.flag[1].marcada(w));
  e.falta.setFT_Just(e.flag[2].marcada(w));
  e.falta.setFT_BsID(int(e.balanco.id(w)));
  e.falta.setFT_Obs(w.findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"))->text().trimmed());
  frmMarcaDiasCal cal(*w.Ligacao(), e.periodo, e.falta, &w);
  cal.sNomeForm =
      QStringLiteral("Marcação de Faltas no Período %1 - %2").arg(e.periodo.Numero()).arg(e.periodo.DESCRICAO());
  cal.NomePessoa = QStringLiteral("%1 - %2").arg(e.falta.PessoaNum().trimmed(), e.falta.PessoaNome().trimmed());
  cal.exec();
  if (cal.bOk)
    recarrega(w);
}

void calendarioFerias(RecordWindow &w, Estado &e, bool grupo) {
  if (!w.Ligacao() || !autorizado(w, e))
    return;
  if (grupo) {
    e.falta.Iniciar();
  } else {
    carregaFuncionario(w, e);
    if (!e.falta.Activo())
      return;
  }
  frmMarcaFerias cal(*w.Ligacao(), e.periodo, e.falta, &w);
  cal.ModoUso = CalendarioFerias::Ferias;
  cal.SemControlo = !grupo && e.ignora && e.ignora->isVisible() && e.ignora->isChecked();
  cal.DataEntrada = grupo ? e.periodo.LimiteDataInferior() : e.data.data(w);
  QObject::connect(&cal, &frmMarcaFerias::OnGravar, &w, [&w] { recarrega(w); });
  cal.exec();
  if (!grupo && w.FichaVisivel())
    carregaFuncionario(w, e);
}

void listagem(RecordWindow &w, int numero, bool mapa, const QVariantList &p) {
  auto e = estadoDe(w);
  if (!e)
    return;
  if (mapa)
    TabelaReferencia::ActivaListagem(numero, &w, e->def.titulo, e->def.semMapa, p);
  else
    TabelaReferencia::ActivaListagem(numero, &w, QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                     QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero), p);
}

// The card just opened (from a list row, or new): the row's employee in the
// picker, the card empty until he is confirmed.
void abreFicha(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel())
    return;
  poeTitulos(w, e);
  limpaFuncionario(w, e);
  e.pessoa.em(w)->setFocus();
}

// The date changed by the clerk: the card no longer shows a stored day, and
// waits for the day check.
void dataMudou(RecordWindow &w, Estado &e) {
  ajustaDuracao(w, e);
  if (!w.FichaVisivel() || (e.ecra != 1 && e.ecra != 3))
    return;
  if (!w.EmInsercao())
    novoDia(w, e, e.data.data(w));
  poeInfo(e, QString());
  mudaEcra(w, e, 4);
}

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
    if (ev->type() != QEvent::KeyPress || (o != m_e.duracao.em(m_w) && o != m_e.obs.em(m_w)))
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
    if (o == m_e.duracao.em(m_w)) {
      if (m_e.duracao.valor(m_w).toInt() == 0) {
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
  RecordWindow &m_w;
  Estado &m_e;
};

// The picker taking the focus from the clerk (not back from its own list or
// another window) empties the card for a new choice.
class FocoPessoa : public QObject {
public:
  FocoPessoa(RecordWindow &w, Estado &e) : QObject(&w), m_w(w), m_e(e) {}
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::FocusIn && frmFaltas2006::FocoDoUtilizador(ev))
      limpaFuncionario(m_w, m_e);
    return false;
  }

private:
  RecordWindow &m_w;
  Estado &m_e;
};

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
  QComboBox *pessoa = e->pessoa.em(w);
  pessoa->installEventFilter(new FocoPessoa(w, *e));
  e->escolhe = frmFaltas2006::BotaoPessoa(w, pessoa);
  QObject::connect(e->escolhe, &QPushButton::clicked, &w, [&w, e] { seleccionaFuncionario(w, *e); });
  QObject::connect(pessoa, qOverload<int>(&QComboBox::activated), &w, [&w, e] { seleccionaFuncionario(w, *e); });
  // Ahead of the window's own keys (Enter as Tab), which it sets up after this.
  if (e->faltas())
    QTimer::singleShot(0, &w, [&w, e] { qApp->installEventFilter(new TeclasFicha(w, *e)); });
  // The status of the period at the right end of the card's title.
  if (auto *titulo = w.findChild<QLabel *>(QStringLiteral("LblTitulo_1")); titulo && titulo->parentWidget()) {
    e->status = new QFrame(titulo->parentWidget());
    e->status->setObjectName(QStringLiteral("frStatus"));
    auto *l = new QHBoxLayout(e->status);
    l->setContentsMargins(2, 0, 2, 0);
    e->aberto = new QCheckBox(QStringLiteral("Aberto"), e->status);
    e->aberto->setObjectName(QStringLiteral("EcrAberto"));
    e->activo = new QCheckBox(QStringLiteral("Activo"), e->status);
    e->activo->setObjectName(QStringLiteral("EcrActivo"));
    for (QCheckBox *c : {e->aberto, e->activo}) {
      c->setEnabled(false);
      l->addWidget(c);
    }
    new PosicaoStatus(titulo, e->status);
  }
  // The date as text, in the date's place, while the date is closed.
  if (QDateEdit *d = e->data.em(w); auto *g = qobject_cast<QGridLayout *>(d->parentWidget()->layout())) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(d), &linha, &coluna, &linhas, &colunas);
    e->verData = new QLineEdit(d->parentWidget());
    e->verData->setObjectName(QStringLiteral("VerData"));
    e->verData->setReadOnly(true);
    e->verData->setFocusPolicy(Qt::NoFocus);
    e->verData->hide();
    g->addWidget(e->verData, linha, coluna, linhas, colunas);
  }
  // The day's check, the weekday, what the card shows and the employee's slip, beside the date.
  if (QWidget *pai = e->data.em(w)->parentWidget(); pai && pai->layout()) {
    auto *linha = new QHBoxLayout;
    e->verifica = new QPushButton(QStringLiteral("..."), pai);
    e->verifica->setObjectName(QStringLiteral("btSel_1"));
    e->verifica->setToolTip(QStringLiteral("Verificar o dia"));
    e->verifica->setAutoDefault(false);
    linha->addWidget(e->verifica);
    QObject::connect(e->verifica, &QPushButton::clicked, &w, [&w, e] { verificaDia(w, *e); });
    e->diaSemana = new QLabel(pai);
    e->diaSemana->setObjectName(QStringLiteral("lblDiaSemana"));
    e->info = new QLabel(pai);
    e->info->setObjectName(QStringLiteral("lblInfo"));
    e->recibo = new QCheckBox(QStringLiteral("Com Recibo"), pai);
    e->recibo->setObjectName(QStringLiteral("EcrRecibo"));
    e->recibo->setAttribute(Qt::WA_TransparentForMouseEvents);
    e->recibo->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(e->diaSemana);
    linha->addStretch(1);
    linha->addWidget(e->info);
    linha->addStretch(1);
    linha->addWidget(e->recibo);
    if (!e->faltas()) {
      e->ignora = new QCheckBox(QStringLiteral("&Ignora Controlo de Recibos"), pai);
      e->ignora->setObjectName(QStringLiteral("FlagCtrRecibos"));
      e->ignora->setVisible(cls2004UserGab::atual().Supervisor());
      linha->addWidget(e->ignora);
    }
    if (auto *g = qobject_cast<QGridLayout *>(pai->layout()))
      g->addLayout(linha, g->rowCount(), 0, 1, g->columnCount());
    else if (auto *b = qobject_cast<QBoxLayout *>(pai->layout()))
      b->addLayout(linha);
  }
  QBoxLayout *linha = frmFaltas2006::LinhaBotoes(w);
  e->mapa = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("btImp"), e->def.textoMapa);
  e->mudaPeriodo = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("botao_7"), QStringLiteral("Mudar o Período"));
  e->calendario = frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("botao_6"), QStringLiteral("Calendário"));
  if (e->faltas())
    e->nova =
        frmFaltas2006::BotaoNaLinha(w, linha, QStringLiteral("btNova"), QStringLiteral("Adicionar falta no mesmo dia"));
  QObject::connect(e->calendario, &QPushButton::clicked, &w, [&w] { frmFaltas2006::Calendario(w); });
  QObject::connect(e->mudaPeriodo, &QPushButton::clicked, &w,
                   [&w, e] { frmFaltas2006::SeleccionaPeriodo(w, !e->faltas()); });
  QObject::connect(e->mapa, &QPushButton::clicked, &w, [&w, e] {
    listagem(w, e->def.listagemMapa, true,
             {w.Codigo()->text(), e->falta.PessoaNome(), iso(e->periodo.DataInicial()), iso(e->periodo.DataFinal())});
  });
  // A second absence on the day shown.
  if (e->nova)
    QObject::connect(e->nova, &QPushButton::clicked, &w, [&w, e] {
      if (w.IdRegisto().toLongLong() > 0 && !w.EmInsercao()) {
        novoDia(w, *e, e->data.data(w));
        abreDia(w, *e);
      }
    });
  // The day list: choosing a row shows its day once the list is settled.
  e->timerDet = new QTimer(&w);
  e->timerDet->setObjectName(QStringLiteral("TimerDet"));
  e->timerDet->setSingleShot(true);
  e->timerDet->setInterval(5);
  QObject::connect(e->timerDet, &QTimer::timeout, &w, [&w, e] { diasLidos(w, *e); });
  if (GrelhaDetalhe *dias = w.Detalhe(0))
    QObject::connect(dias->Grelha(), &LayoutGrid::currentRowChanged, &w, [&w, e] { diaEscolhido(w, *e); });
  aplicaPeriodo(w, *e);
  // The listings configured for the window, run with the employee and the period.
  if (DbConnection *cn = w.Ligacao()) {
    CV2004RotinasForms::CarregaListagensForm(&w, e->def.formListagens, *cn);
    if (ButtonBar *barra = w.Barra())
      QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
        if (item.key.left(3).toUpper() == QLatin1String("CFG"))
          listagem(w, item.tag, false, frmFaltas2006::ParametrosListagem(w, true));
      });
  }
  // F6: another period (the card offers the periods only, the holidays' the dates too).
  auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), &w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  QObject::connect(f6, &QShortcut::activated, &w, [&w, e] {
    if (!w.FichaVisivel())
      frmFaltas2006::SeleccionaPeriodo(w, true);
    else if (e->mudaPeriodo->isEnabled())
      frmFaltas2006::SeleccionaPeriodo(w, !e->faltas());
  });
}

// The table, its captions and texts, and how the frame treats its list and card.
RecordWindowConfig configuracaoBase(const std::shared_ptr<Estado> &e) {
  const Definicao &def = e->def;
  const bool faltas = def.tabela == Tabela::Faltas;
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = def.tabelaSql;
  c.colunaId = def.colunaId;
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo =
      QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = %1.IdPessoa)").arg(def.tabelaSql);
  c.condicao = QStringLiteral("%1 >= ? AND %1 <= ?").arg(def.colunaData);
  c.valoresCondicao = {QString(), QString()};
  c.exigeEscrita.direito = def.direito;
  c.titulo = c.legenda = def.titulo;
  c.tituloLista = faltas ? QStringLiteral("Lista de Faltas") : QStringLiteral("Lista de Férias");
  c.tituloFicha = faltas ? QStringLiteral("Falta") : QStringLiteral("Férias");
  c.larguraMinima = 10700;
  c.alturaMinima = 7500;
  c.formVistas = def.vistaLista;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.comp.abreSempreNaLista = true;
  c.comp.codigoPartilhado = true;
  c.comp.moveSempreActivos = false;
  // Leaving the card asks about an edited day, or a new one the day check
  // opened though nothing was typed yet; a stored day opened unchanged asks nothing.
  c.pendente = [e](const RecordWindow &w) { return w.DadosAlterados() || (e->ecra == 5 && w.EmInsercao()); };
  c.cabecalho1Lista = faltas ? QStringLiteral("\rLista de Faltas de Funcionários")
                             : QStringLiteral("\rLista de Férias de Funcionários");
  c.cabecalho3Lista = faltas ? QStringLiteral("FALTAS DE FUNCIONÁRIOS") : QStringLiteral("Férias");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.legendaGrupoLista = QStringLiteral("Consulta");
  return c;
}

// The list's expressions its columns show again: the weekday, the whole-day mark and a holiday's hours.
struct ExpressoesLista {
  QString diaSemana, dur, horasFerias;
};

// The list's rows: every day of the range with its employee, its type and its period.
ExpressoesLista sqlLista(RecordWindowConfig &c, const Definicao &def) {
  const bool faltas = def.tabela == Tabela::Faltas;
  // The weekday as the server computes it (1 Sunday to 7 Saturday).
  DbConnectionInfo info;
  DbConnectionInfo::parse(c.ligacao, info);
  const DbDialect dialecto(info.engine == DbEngine::None ? DbEngine::SQLite : info.engine);
  const QString diaSemana = dialecto.datePart(QStringLiteral("weekday"), QStringLiteral("M.") + def.colunaData);
  const QString pessoa = QStringLiteral("F.NumPessoa") + dialecto.concatOperator() + QStringLiteral("' - '") +
                         dialecto.concatOperator() + QStringLiteral("F.NomePessoa");
  const QString dur = QStringLiteral("ABS(M.%1 - 1)").arg(def.colunaDur);
  const QString juncoes =
      faltas ? QStringLiteral(" LEFT JOIN TipoFalta AS T ON T.IdTipoFalta = M.IdTipoFalta"
                              " LEFT JOIN BalancoSocial AS BS ON BS.IdBalancoSocial = M.IdBalancoSocial")
             : QString();
  // A holiday's hours: its own, or the employee's hours per day stored on a whole day's row.
  const QString horasFerias =
      QStringLiteral("CASE WHEN M.NumHorasFeria = 0 THEN M.HoraDiaPessoa ELSE M.NumHorasFeria END");
  const QString colunasTipo =
      faltas ? QStringLiteral(", T.CodTipoFalta, T.DescTipoFalta, BS.CodBalancoSocial, BS.DescBalancoSocial")
             : QStringLiteral(", ") + horasFerias + QStringLiteral(" AS HorasFerias");
  // The day's period looked up for each row listed (the lowest-numbered one
  // holding the day, where periods overlap): a join by the date range would
  // be run for every row of the range before its first screen is known, and
  // would list a day once for every period holding it.
  const auto doPeriodo = [&def](const char *coluna) {
    return QStringLiteral("(SELECT P.%1 FROM Periodo AS P WHERE M.%2 >= P.DtIniPeriodo AND M.%2 <= P.DtFimPeriodo "
                          "ORDER BY P.NumPeriodo LIMIT 1)")
        .arg(QLatin1String(coluna), def.colunaData);
  };
  // PostgreSQL reads the days from their employees: every employee, then
  // each id of a missing employee some day still names (with no code or name;
  // the outer join gives those columns their types). Every day keeps its row
  // as the outer join from the days keeps it, and the list's order by
  // employee code comes from the employees' code index and then the days'
  // (employee, date) index, so that the first screen is read without ordering
  // every day of the range first. SQLite orders the range's rows either way;
  // there the search for missing ids would only add to it.
  const QString deDias =
      dialecto.isPostgres()
          ? QStringLiteral("(SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario UNION ALL SELECT O.IdPessoa, "
                           "E.NumPessoa, E.NomePessoa FROM (SELECT DISTINCT X.IdPessoa FROM %1 AS X WHERE NOT EXISTS "
                           "(SELECT 1 FROM Funcionario AS Y WHERE Y.IdPessoa = X.IdPessoa)) AS O LEFT JOIN "
                           "Funcionario AS E ON E.IdPessoa = O.IdPessoa) AS F JOIN %1 AS M ON M.IdPessoa = F.IdPessoa")
                .arg(def.tabelaSql)
          : QStringLiteral("%1 AS M LEFT JOIN Funcionario AS F ON F.IdPessoa = M.IdPessoa").arg(def.tabelaSql);
  c.sqlLista =
      QStringLiteral("SELECT * FROM (SELECT M.*, %1 AS TodoDia, %2 AS DiaSem, F.NumPessoa, F.NomePessoa, %3 AS "
                     "Pessoa%4, %5 AS NumPeriodo, %6 AS DescPeriodo FROM %7%8) AS LISTA")
          .arg(dur, diaSemana, pessoa, colunasTipo, doPeriodo("NumPeriodo"), doPeriodo("DescPeriodo"), deDias, juncoes);

  return {diaSemana, dur, horasFerias};
}

GridColumn &centrada(GridColumn &k) {
  k.headerAlignment = k.textAlignment = GridAlignment::Centre;
  return k;
}

GridColumn &quantidade(GridColumn &k) {
  k.valueType = GridValueType::Number;
  k.format = k.groupFormat = QStringLiteral("#,##0.000");
  k.headerAlignment = GridAlignment::Right;
  k.textAlignment = GridAlignment::Centre;
  return k;
}

// The list's columns in their order; the absences' and the holidays' differ in their type and figures.
void colunasLista(RecordWindowConfig &c, const Definicao &def, const ExpressoesLista &x) {
  const bool faltas = def.tabela == Tabela::Faltas;
  const QString &diaSemana = x.diaSemana, &dur = x.dur, &horasFerias = x.horasFerias;
  GridValueList simNao;
  simNao.add(0, QStringLiteral("Não"));
  simNao.add(1, QStringLiteral("Sim"));
  GridValueList semana;
  const char *const nomes[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
  for (int i = 0; i < 7; ++i)
    semana.add(i < 6 ? i + 2 : 1, QString::fromLatin1(nomes[i]));
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Código"), 800, QStringLiteral("Código do Funcionário"),
                               QStringLiteral("Código do Funcionário: "));
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 2500,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome do Funcionário: "))
      .visible = false;
  c.colunaLista(QStringLiteral("Pessoa"), QStringLiteral("Funcionário"), 2500,
                QStringLiteral("Funcionário (Código e Nome)"), QStringLiteral("Funcionário: "))
      .visible = false;
  c.colunaLista(QStringLiteral("IdPessoa"), QString(), 0);
  if (faltas) {
    c.colunaLista(QStringLiteral("CodTipoFalta"), QStringLiteral("Cod.Falta"), 850,
                  QStringLiteral("Código do Tipo de Falta"), QStringLiteral("Cod.Falta: "));
    c.colunaLista(QStringLiteral("DescTipoFalta"), QStringLiteral("Designação do Tipo de Falta"), 1800,
                  QStringLiteral("Designação do Tipo de Falta"), QStringLiteral("Designação: "))
        .visible = false;
  }
  GridColumn &sem = centrada(c.colunaLista(QStringLiteral("DiaSem"), QStringLiteral("Dia"), 930,
                                           QStringLiteral("Dia da Semana"), QStringLiteral("Dia: ")));
  sem.valueList = semana;
  sem.sqlSource = QStringLiteral("(") + diaSemana + QStringLiteral(")");
  GridColumn &todo = centrada(
      c.colunaLista(QStringLiteral("TodoDia"), QStringLiteral("Todo Dia"), 850,
                    faltas ? QStringLiteral("Falta de Dia Completo") : QStringLiteral("Dia Completo de Ferias"),
                    QStringLiteral("Todo Dia: ")));
  todo.valueList = simNao;
  todo.sqlSource = QStringLiteral("(") + dur + QStringLiteral(")");
  if (faltas) {
    quantidade(c.colunaLista(def.colunaHoras, QStringLiteral("NºHoras"), 900, QStringLiteral("Nº de Horas de Falta"),
                             QStringLiteral("NºHoras: ")));
  } else {
    // The row's own hours stay out of sight; the hours shown are those to process.
    c.colunaLista(def.colunaHoras, QString(), 0).visible = false;
    quantidade(c.colunaLista(QStringLiteral("HorasFerias"), QStringLiteral("NºH.Férias"), 850,
                             QStringLiteral("Nºde Horas de Ferias a Processar"), QStringLiteral("NºH.Férias: ")))
        .sqlSource = QStringLiteral("(") + horasFerias + QStringLiteral(")");
  }
  if (faltas)
    centrada(c.colunaLista(QStringLiteral("HrIniFalta"), QStringLiteral("Hora"), 600,
                           QStringLiteral("Hora de Inicial da Falta"), QStringLiteral("Hora: ")))
        .visible = false;
  if (faltas) {
    const struct {
      const char *col, *leg, *desc, *pref;
      int largura;
    } flags[] = {{"DescontaFalta", "Desconta", "Desconta (Sim/Não)", "Desconta: ", 900},
                 {"PerdeRefeicao", "Perde Refeição", "Perde Refeição (Sim/Não)", "Perde Refeição: ", 1200},
                 {"JustificadaFalta", "Justificada", "Justificada (Sim/Não)", "Justificada: ", 900}};
    for (const auto &f : flags) {
      GridColumn &k = centrada(c.colunaLista(QString::fromLatin1(f.col), QString::fromUtf8(f.leg), f.largura,
                                             QString::fromUtf8(f.desc), QString::fromUtf8(f.pref)));
      k.valueList = simNao;
      k.visible = false;
    }
    c.colunaLista(QStringLiteral("CodBalancoSocial"), QStringLiteral("Cod. BS"), 2000,
                  QStringLiteral("Código do Balanço Social"), QStringLiteral("BS: "))
        .visible = false;
    c.colunaLista(QStringLiteral("DescBalancoSocial"), QStringLiteral("Balanço Social"), 2000,
                  QStringLiteral("Balanço Social"), QStringLiteral("Balanço Social: "))
        .visible = false;
    c.colunaLista(QStringLiteral("ObsFalta"), QStringLiteral("Observações"), 2000, QStringLiteral("Observações"),
                  QStringLiteral("Observações: "))
        .visible = false;
  } else {
    const auto ano = [](GridColumn &k) {
      k.valueType = GridValueType::Number;
      k.format = k.groupFormat = QStringLiteral("##0");
      k.headerAlignment = GridAlignment::Right;
      k.textAlignment = GridAlignment::Centre;
    };
    ano(c.colunaLista(QStringLiteral("AnoReferente"), QStringLiteral("Ref. Ano"), 850,
                      QStringLiteral("Ano de Referência das Férias"), QStringLiteral("Ref.Ano: ")));
    ano(c.colunaLista(QStringLiteral("AnoProcessamento"), QStringLiteral("Proc.Ano"), 850,
                      QStringLiteral("Ano do processamento das Férias"), QStringLiteral("Proc.Ano: ")));
    quantidade(c.colunaLista(QStringLiteral("HoraDiaPessoa"), QStringLiteral("Horas/Dia"), 850,
                             QStringLiteral("Nºde Horas por Dia da Pessoa"), QStringLiteral("Horas/Dia: ")))
        .visible = false;
  }
  centrada(c.colunaLista(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 650,
                         QStringLiteral("Número do Periodo de processamento"), QStringLiteral("Período: ")))
      .visible = false;
  c.colunaLista(QStringLiteral("DescPeriodo"), QStringLiteral("Desig.Período"), 2000,
                QStringLiteral("Designação do Periodo de processamento"), QStringLiteral("Design.Periodo: "))
      .visible = false;
  // The record's own audit columns (the joined tables have theirs too), which
  // the list's filters name through the derived table.
  GridColumn &registo = centrada(c.colunaLista(QStringLiteral("Registo"), QStringLiteral("Registo"), 950,
                                               QStringLiteral("Data de Registo"), QStringLiteral("Registo: ")));
  registo.format = QStringLiteral("dd-MM-yyyy");
  registo.valueType = GridValueType::Date;
  registo.sqlSource = QStringLiteral("LISTA");
  GridColumn &user =
      c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("User"), 950,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  user.headerAlignment = GridAlignment::Centre;
  user.sqlSource = QStringLiteral("LISTA");
  user.visible = false;
  GridColumn &alteracao =
      centrada(c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Última Alteração"), 1300,
                             QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: ")));
  alteracao.format = QStringLiteral("dd-MM-yyyy");
  alteracao.valueType = GridValueType::Date;
  alteracao.sqlSource = QStringLiteral("LISTA");
  alteracao.visible = false;
  if (!faltas)
    for (const auto &[chave, legenda] :
         {std::pair{"MesProcessamentoAuto", "MesProc."}, std::pair{"TipoProcessamento", "Tipo Proc."},
          std::pair{"HrIniFeria", "Hr.Inicio"}})
      c.colunaLista(QString::fromLatin1(chave), QString::fromLatin1(legenda), 100).visible = false;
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
  GridColumn &colData =
      f.data(def.colunaData, faltas ? QStringLiteral(" Data Falta ") : QStringLiteral(" Data Férias"), acima(1, 0))
          .nome(QStringLiteral("EcrData_0"))
          .proprio()
          .aoMudar([e](RecordWindow &w) { dataMudou(w, *e); })
          .naLista(QStringLiteral("Data"), 930,
                   faltas ? QStringLiteral("Data da Falta") : QStringLiteral("Data de Férias"),
                   QStringLiteral("Data: "))
          .colunaLista();
  colData.format = QStringLiteral("dd-MM-yyyy");
  centrada(colData);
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
  e->duracao = f.lista(def.colunaDur, QStringLiteral(" Duração"),
                       {QStringLiteral("Todo Dia"), QStringLiteral("Nº Horas :")}, em(PastaGeral, 1, 0))
                   .nome(QStringLiteral("EcrOpt"))
                   .valorNovo(0)
                   .aoMudar([e](RecordWindow &w) { ajustaDuracao(w, *e); });
  const Controlo<QComboBox> duracao = e->duracao;
  e->horas = f.valor(def.colunaHoras, QStringLiteral(" Nº Horas"), 3, em(PastaGeral, 1, 1))
                 .nome(QStringLiteral("EcrValor_0"))
                 .limites(0, 24)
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
                 .nome(QStringLiteral("EcrTxt_0"));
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
  e->controloUser = f.texto(QStringLiteral("ControloUser"), QStringLiteral(" Utilizador :"), em(pastaControlo, 3, 0))
                        .nome(QStringLiteral("EcrTxt_1"))
                        .soLeitura();
  e->controloData =
      f.texto(QStringLiteral("ControloData"), QStringLiteral(" Última Alteração :"), em(pastaControlo, 3, 1))
          .nome(QStringLiteral("EcrTxt_2"))
          .soLeitura();
}

// The employee's days of the period, under the card, in the list's columns.
void diasDoPeriodo(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const Definicao &def = e->def;
  const bool faltas = e->faltas();
  DetalheFicha dias;
  dias.nome = QStringLiteral("GridEX1");
  dias.pasta = PastaGeral;
  dias.quadro = QStringLiteral("FrDias");
  dias.legenda =
      faltas ? QStringLiteral("Faltas do Funcionário no Período") : QStringLiteral("Férias do Funcionário no Período");
  dias.nomeVistas = QStringLiteral("cbViews_1");
  dias.formVistas = def.vistaDias;
  dias.sql = c.sqlLista;
  dias.condicao = QStringLiteral("IdPessoa = ? AND %1 >= ? AND %1 <= ?").arg(def.colunaData);
  // Unsettled from the start of each read until TimerDet has put it on the card's day.
  dias.valores = [e](RecordWindow &w) {
    e->detalheActivo = false;
    return QVariantList{idDoNumero(w, w.Codigo()->text()), iso(e->periodo.DataInicial()), iso(e->periodo.DataFinal())};
  };
  dias.lido = [e](RecordWindow &, GrelhaDetalhe &) { e->timerDet->start(); };
  dias.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE DIAS");
  dias.ordem = def.colunaData;
  dias.cabecalho1 = faltas ? QStringLiteral("\rFALTA DO FUNCIONÁRIO") : QStringLiteral("\rFÉRIAS DO FUNCIONÁRIO");
  dias.linhasGrelha = GridLines::Vertical;
  dias.soEmConsulta = false;
  const QStringList foraDosDias{QStringLiteral("NomePessoa"), QStringLiteral("Pessoa"), QStringLiteral("NumPeriodo"),
                                QStringLiteral("DescPeriodo"), QStringLiteral("HrIniFalta")};
  const QStringList mostradasNosDias{QStringLiteral("DescontaFalta"), QStringLiteral("PerdeRefeicao"),
                                     QStringLiteral("JustificadaFalta")};
  for (const GridColumn &k : c.ColunasLista()) {
    if (foraDosDias.contains(k.key) || k.key.isEmpty())
      continue;
    GridColumn d = k;
    if (k.key == c.colunaCodigo)
      d.visible = false;
    if (mostradasNosDias.contains(k.key))
      d.visible = true;
    if (!faltas && k.key == def.colunaData)
      d.description = QStringLiteral("Data da Férias");
    dias.colunas << d;
  }
  c.detalhes << dias;
}

// The window prepared, the card read and emptied, its screen following the frame's modes, and the period
// asked for as soon as the window shows.
void comportamento(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  c.preparaJanela += [e](RecordWindow &w) { preparaJanela(w, e); };
  // The stored day names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &) {
    carregaFuncionario(w, *e);
    poeInfo(*e, QStringLiteral("Consulta"));
  };
  c.limpaFicha += [e](RecordWindow &w, const QString &) {
    carregaFuncionario(w, *e);
    mostraPessoa(w, *e, e->mostrado);
    e->mostrado = 0;
    for (const Controlo<QComboBox> &l : {e->tipo, e->balanco})
      if (l.valido())
        l.em(w)->setCurrentIndex(-1);
    e->controloUser.poe(w, cls2004UserGab::atual().Codigo());
    e->controloData.poe(w, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
    e->registo.em(w)->setDate(Sessao::atual().relogio->hoje());
    if (!e->faltas()) {
      e->ano[0].poe(w, Sessao::atual().DataTrabalho.year() - 1);
      e->ano[1].poe(w, Sessao::atual().DataTrabalho.year());
    }
    const QDate d = e->data.data(w);
    if (!d.isValid() || d < e->periodo.DataInicial() || d > e->periodo.DataFinal())
      e->data.em(w)->setDate(e->periodo.DataInicial());
    ajustaDuracao(w, *e);
  };
  // The frame's modes give the card's screen mode; the window's own steps then ask for 3, 4 and 5.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) {
    using M = EstadoFicha::Modo;
    if (e->aPreparar)
      return;
    switch (m) {
    case M::Insercao:
      e->ecra = 0;
      break;
    case M::Consulta:
      e->ecra = 1;
      break;
    case M::Alterada:
      e->ecra = 2;
      break;
    case M::NovoComCodigo:
      if (e->ecra < 3)
        e->ecra = 4;
      break;
    default:
      break;
    }
    // The card just entered starts with its employee to confirm.
    if (!e->naFicha && w.FichaVisivel()) {
      e->naFicha = true;
      QTimer::singleShot(0, &w, [&w, e] { abreFicha(w, *e); });
    }
    if (e->diaSemana)
      ajustaDuracao(w, *e);
    aplicaEcra(w, *e);
  };
  c.botoesDefinidos += [e](RecordWindow &w) {
    if (e->aPreparar)
      return;
    if (w.FichaVisivel())
      aplicaEcra(w, *e);
    else
      e->naFicha = false;
  };
  // As soon as the window shows: the notice not yet dismissed, then the period or free dates to work on.
  c.primeiraActivacao += [e](RecordWindow &w) {
    QTimer::singleShot(50, &w, [&w, e] {
      if (frmNovidades::DeveMostrar(e->def.noticia)) {
        frmNovidades n(&w);
        n.setReferencia(e->def.noticia);
        n.exec();
      }
      frmFaltas2006::SeleccionaPeriodo(w, true);
    });
  };
}

// The window's own actions (save, delete, help, a new day, annul) and the side bar's commands.
void comandos(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const bool faltas = e->faltas();
  c.accaoPropria = [e](RecordWindow &w, const QString &chave) {
    if (chave == QStringLiteral("GRAVAR")) {
      if (w.FichaVisivel())
        grava(w, *e);
      return true;
    }
    if (chave == QStringLiteral("ELIMINAR")) {
      elimina(w, *e);
      return true;
    }
    if (chave == QStringLiteral("HELP")) {
      QString ficheiro;
      CV2004RotinasBase::MostraAjuda(&w, e->def.ajuda, ficheiro);
      return true;
    }
    if ((chave == QStringLiteral("FICHA") || chave == QStringLiteral("NOVO")) && !w.FichaVisivel())
      return !periodoParaFicha(w, *e);
    if (!w.FichaVisivel())
      return false;
    // A new day of the card's employee keeps the date, which is then checked.
    if (chave == QStringLiteral("NOVO")) {
      if (e->falta.Activo()) {
        novoDia(w, *e, e->data.data(w));
        poeInfo(*e, QString());
        mudaEcra(w, *e, 4);
        e->data.em(w)->setFocus();
      }
      return true;
    }
    if (chave == QStringLiteral("ANULAR")) {
      anula(w, *e);
      return true;
    }
    return false;
  };
  using CB = RecordWindowConfig::ComandoBarra;
  const auto pasta = [](int i) {
    return [i](RecordWindow &w) {
      QTabWidget *p = w.Pastas();
      if (!p || !w.FichaVisivel() || w.Codigo()->text().trimmed().isEmpty() || i >= p->count())
        return;
      p->setCurrentIndex(i);
      p->setFocus();
    };
  };
  c.comandosBarra << CB{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"), pasta(0)};
  if (faltas)
    c.comandosBarra << CB{QStringLiteral("FICHA"), QStringLiteral("OUTROS"), QStringLiteral("Outros Dados"), pasta(1)};
  c.comandosBarra << CB{QStringLiteral("FICHA"), QStringLiteral("CAL"), QStringLiteral("Calendário"),
                        [e](RecordWindow &w) {
                          if (e->calendario && e->calendario->isEnabled())
                            frmFaltas2006::Calendario(w);
                        }};
  c.comandosBarra << CB{QStringLiteral("LISTA"), QStringLiteral("DATA"), QStringLiteral("Período"),
                        [](RecordWindow &w) { frmFaltas2006::SeleccionaPeriodo(w, true); }};
  if (faltas)
    c.comandosBarra << CB{
        QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"), QStringLiteral("Listagem de Faltas"),
        [e](RecordWindow &w) {
          listagem(w, e->def.listagemMapa, true,
                   {QString(), QStringLiteral("ZZZZ"), iso(e->periodo.DataInicial()), iso(e->periodo.DataFinal())});
        }};
  else
    c.comandosBarra << CB{QStringLiteral("LISTA"), QStringLiteral("VARIOS"), QStringLiteral("Marcar Férias a Grupo"),
                          [](RecordWindow &w) { frmFerias2006::MarcaFeriasGrupo(w); }};
}

RecordWindowConfig configura(Tabela t) {
  auto e = std::make_shared<Estado>(t);
  RecordWindowConfig c = configuracaoBase(e);
  colunasLista(c, e->def, sqlLista(c, e->def));
  ficha(c, e);
  diasDoPeriodo(c, e);
  comportamento(c, e);
  comandos(c, e);
  return c;
}

} // namespace

namespace frmFaltas2006 {

RecordWindowConfig Configuracao() {
  return configura(Tabela::Faltas);
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

clsPeriodo *Periodo(RecordWindow &w) {
  auto e = estadoDe(w);
  return e ? &e->periodo : nullptr;
}

clsFalta *Funcionario(RecordWindow &w) {
  auto e = estadoDe(w);
  return e ? &e->falta : nullptr;
}

RegistoDias::Tabela Tabela(RecordWindow &w) {
  auto e = estadoDe(w);
  return e ? e->def.tabela : RegistoDias::Tabela::Faltas;
}

bool SeleccionaPeriodo(RecordWindow &w, bool datas) {
  auto e = estadoDe(w);
  if (!e || !w.Ligacao())
    return false;
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &e->periodo;
  // The holidays' dialog always offers a free range of dates.
  d.DatasOFF = e->faltas() && !datas;
  d.Titulo = QStringLiteral("Seleccionar Período ou Datas");
  d.exec();
  if (!d.OkResult)
    return false;
  aplicaPeriodo(w, *e);
  w.CarregaLista(true);
  if (w.FichaVisivel()) {
    // The employee is confirmed again, for the new period's lock.
    limpaFuncionario(w, *e);
    e->pessoa.em(w)->setFocus();
  }
  return true;
}

bool PeriodoEditavel(RecordWindow &w) {
  auto e = estadoDe(w);
  return e && editavel(*e);
}

void Calendario(RecordWindow &w) {
  auto e = estadoDe(w);
  if (!e || !w.Ligacao())
    return;
  if (e->faltas())
    calendarioFaltas(w, *e);
  else
    calendarioFerias(w, *e, false);
}

QVariantList ParametrosListagem(RecordWindow &w, bool comAno) {
  auto e = estadoDe(w);
  if (!e)
    return {};
  QVariantList p;
  if (w.FichaVisivel())
    p << w.Codigo()->text().trimmed() << e->falta.PessoaNome().trimmed();
  else
    p << w.ValorColunaLista(QStringLiteral("NumPessoa")) << w.ValorColunaLista(QStringLiteral("NomePessoa"));
  p << iso(e->periodo.DataInicial()) << iso(e->periodo.DataFinal());
  if (comAno) {
    int ano = Cls2004Ano::atual().Ano().toInt();
    if (ano <= 0) // no year entered: the working date's
      ano = Sessao::atual().DataTrabalho.year();
    p << iso(QDate(ano, 1, 1)) << iso(QDate(ano, 12, 31));
  }
  return p;
}

} // namespace frmFaltas2006

namespace frmFerias2006 {

RecordWindowConfig Configuracao() {
  return configura(Tabela::Ferias);
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

void MarcaFeriasGrupo(RecordWindow &w) {
  auto e = estadoDe(w);
  if (e && !e->faltas())
    calendarioFerias(w, *e, true);
}

} // namespace frmFerias2006
