#include "frmFaltas2006.h"

#include "clsFalta.h"
#include "clsPeriodo.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "employees/frmRegistoPeriodo.h"
#include "frmMarcaDiasCal.h"
#include "frmMarcaFerias.h"
#include "frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"
#include "shell/GrelhaDetalhe.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
#include "shell/cls2004UserGab.h"
#include "shell/frmNovidades.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>

namespace {

using Tabela = RegistoDias::Tabela;

// What differs between the two tables' windows.
struct Definicao {
  Tabela tabela;
  const char *classe;
  QString titulo;      // caption, question and notice title
  QString tabelaSql;   // Faltas, Ferias
  QString colunaId;    // IdFalta, IdFeria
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
                                64,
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
                                QStringLiteral("IdFeria"),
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
struct Estado {
  explicit Estado(Tabela t) : def(definicao(t)) { falta.setPeriodo(&periodo); }
  const Definicao &def;
  clsPeriodo periodo;
  clsFalta falta; // the card's employee (schedule, hours per day, slip lock)
  Controlo<QDateEdit> data;
  Controlo<QComboBox> duracao, tipo, balanco;
  Controlo<QDoubleSpinBox> horas;
  Controlo<QLineEdit> hora;
  Controlo<QCheckBox> flag[3];
  Controlo<QSpinBox> ano[2];
  Controlo<QLineEdit> controloUser, controloData;
  QCheckBox *aberto = nullptr, *activo = nullptr, *recibo = nullptr, *ignora = nullptr;
  QLabel *diaSemana = nullptr;
  QPushButton *calendario = nullptr, *nova = nullptr, *mudaPeriodo = nullptr, *mapa = nullptr;
  int avisado = 0;     // the employee last told his days are locked
  QDate diaVerificado; // the day the day check last let through
  bool faltas() const { return def.tabela == Tabela::Faltas; }
};

std::shared_ptr<Estado> estadoDe(RecordWindow &w) {
  return frmRegistoPeriodo::EstadoDe<Estado>(w);
}

QString iso(const QDate &d) {
  return d.toString(Qt::ISODate);
}

QDate dataDe(const QVariant &v) {
  return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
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
  w.DefineTitulos((e.faltas() ? QStringLiteral("Faltas de ") : QStringLiteral("Férias de ")) + datas, ficha);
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

// The hours and start the schedule gives the card's date (a whole day), or
// the hours kept for an entry by hours.
void ajustaDuracao(RecordWindow &w, Estado &e) {
  const QDate d = e.data.data(w);
  const bool todoDia = e.duracao.valor(w).toInt() == 0;
  if (todoDia && d.isValid()) {
    const bool seguia = w.SeguirAlteracoes();
    w.setSeguirAlteracoes(false);
    const Money horas = e.falta.Activo() ? (e.faltas() ? e.falta.HorasNaData(d) : e.falta.HorasPorDia()) : Money();
    e.horas.poeQuantia(w, horas);
    const QString inicio = e.falta.Activo() ? e.falta.InicioData(d) : QString();
    if (e.hora.valido())
      e.hora.poe(w, inicio == QLatin1String("00:00") ? QString() : inicio);
    w.setSeguirAlteracoes(seguia);
  }
  if (e.diaSemana)
    e.diaSemana->setText(d.isValid() ? e.falta.AbrevDiaSemanaData(d) : QString());
}

// The buttons of the card that follow the employee, the lock and the record shown.
void botoesFicha(RecordWindow &w, Estado &e) {
  const bool pessoa = e.falta.Activo();
  const bool livre = editavel(e);
  const bool guardado = w.IdRegisto().toLongLong() > 0;
  const bool consulta = w.Modo() == int(EstadoFicha::Modo::Consulta);
  if (e.calendario)
    e.calendario->setEnabled(pessoa);
  if (e.nova)
    e.nova->setEnabled(pessoa && livre && guardado && consulta);
  if (e.mudaPeriodo)
    e.mudaPeriodo->setEnabled(!w.DadosAlterados());
  if (e.recibo) {
    e.recibo->setChecked(e.falta.ReciboProcessado());
    e.recibo->setVisible(e.periodo.Numero() > 0);
  }
  if (!livre) {
    for (const char *k : {"NOVO", "ELIMINAR", "GRAVAR"})
      if (QAction *a = w.Tecla(QString::fromLatin1(k)))
        a->setEnabled(false);
    for (int i : {0, 2, 3})
      if (QPushButton *b = w.Botao(i))
        b->setEnabled(false);
  }
}

// A new day of the card's employee on the given date (or the period's first day).
void novoDia(RecordWindow &w, Estado &e, const QDate &data) {
  const QString numero = w.Codigo()->text().trimmed();
  w.PrepararNovoRegisto(numero);
  w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
  const QDate d = data.isValid() ? data : e.periodo.DataInicial();
  e.data.em(w)->setDate(d);
  ajustaDuracao(w, e);
  botoesFicha(w, e);
  w.CarregaDetalhe(0, false);
  e.data.em(w)->setFocus();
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

// The list and the employee's days read again, the card on the day `id`.
void mostraDia(RecordWindow &w, qint64 id) {
  const QString coluna = w.Config().colunaId;
  w.CarregaLista(false);
  const int r = w.Grelha()->findRow(coluna, [id](const QVariant &v) { return v.toLongLong() == id; });
  if (r >= 0) {
    w.Grelha()->setCurrentRow(r);
    w.RelerRegistoActual();
    w.DefineModo(EstadoFicha::Modo::Consulta);
  }
}

// The questions about a day of the company calendar and a day of the employee's holidays; false: "&Não".
bool perguntasDoDia(RecordWindow &w, Estado &e, const QDate &d) {
  const QString marcar = QStringLiteral("Marcar Falta");
  if (e.periodo.DiaParagem(d) &&
      !CV2004RotinasBase::Mensagem(
          QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!\r\nPretende continuar?"), marcar, 5,
          0, &w))
    return false;
  if (e.falta.FeriasMarcadas(d) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("O funcionário tem férias marcadas no dia %1.\r\nPretende "
                                                  "continuar?")
                                       .arg(d.toString(QStringLiteral("dd-MM-yyyy"))),
                                   marcar, 5, 0, &w))
    return false;
  return true;
}

// The button beside the absence date: the date checked against the period, the company calendar and the
// employee's holidays, then the card opened on that day's first absence, or left new on that day.
void verificaDia(RecordWindow &w, Estado &e) {
  QDateEdit *data = e.data.em(w);
  const QDate d = data->date();
  carregaFuncionario(w, e);
  if (!e.falta.Activo())
    return;
  if (d < e.periodo.DataInicial() || d > e.periodo.DataFinal()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Data indicada não pertence ao período seleccionado."),
                                QStringLiteral("Marcar Falta"), 2, 0, &w);
    data->setDate(e.periodo.DataInicial());
    data->setFocus();
    return;
  }
  if (!perguntasDoDia(w, e, d)) {
    data->setFocus();
    return;
  }
  e.diaVerificado = d;
  QWidget *tipo = e.tipo.em(w);
  // A saved absence whose date was not changed stays on the card.
  if (!w.EmInsercao() && w.IdRegisto().toLongLong() > 0 && dataDe(w.ValorCampo(e.data.indice)) == d) {
    if (QTabWidget *p = w.Pastas())
      p->setCurrentIndex(0);
    tipo->setFocus();
    return;
  }
  const QVariant id =
      w.Ligacao()->scalar(QStringLiteral("SELECT MIN(IdFalta) FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                          {e.falta.PessoaID(), iso(d)});
  if (id.toLongLong() > 0) {
    mostraDia(w, id.toLongLong());
  } else if (!w.EmInsercao()) {
    novoDia(w, e, d);
    e.diaVerificado = d;
  }
  if (QTabWidget *p = w.Pastas())
    p->setCurrentIndex(0);
  tipo->setFocus();
}

bool grava(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel() || !w.Ligacao() || !autorizado(w, e))
    return false;
  carregaFuncionario(w, e);
  if (!e.falta.Activo()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."), RegistoDias::TituloValidacao(), 1, 0,
                                &w);
    w.Codigo()->setFocus();
    return false;
  }
  RegistoDias::Dia d = diaDaFicha(w, e);
  // A new absence on a company day or on a holiday of the employee is asked about first (unless the day check
  // already asked about that day).
  if (e.faltas() && d.id <= 0 && d.data != e.diaVerificado && d.data >= e.periodo.DataInicial() &&
      d.data <= e.periodo.DataFinal() && !perguntasDoDia(w, e, d.data))
    return false;
  const QDate hoje = QDate::currentDate();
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
  mostraDia(w, d.id);
  if (QDateEdit *data = e.data.em(w))
    data->setFocus();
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
  if (!w.FichaVisivel()) {
    w.CarregaLista(false);
    return;
  }
  // The card goes on with the employee's first day left, or a new one.
  w.CarregaLista(false);
  const QString numero = w.Codigo()->text().trimmed();
  const int linha =
      w.Grelha()->findRow(QStringLiteral("IdPessoa"), [pessoa](const QVariant &v) { return v.toInt() == pessoa; });
  if (linha >= 0) {
    w.Grelha()->setCurrentRow(linha);
    w.RelerRegistoActual();
    w.DefineModo(EstadoFicha::Modo::Consulta);
  } else {
    w.Codigo()->setText(numero);
    novoDia(w, e, QDate());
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

// A row of the day windows' own buttons, under the frame's six.
QBoxLayout *linhaBotoes(RecordWindow &w) {
  QWidget *b = w.Botao(0);
  auto *pai = b && b->parentWidget() ? qobject_cast<QBoxLayout *>(b->parentWidget()->layout()) : nullptr;
  if (!pai)
    return nullptr;
  auto *linha = new QHBoxLayout;
  linha->addStretch(1);
  pai->addLayout(linha);
  return linha;
}

QPushButton *botao(RecordWindow &w, QBoxLayout *linha, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, &w);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  if (linha)
    linha->insertWidget(1, b);
  return b;
}

void preparaJanela(RecordWindow &w, const std::shared_ptr<Estado> &e) {
  new frmRegistoPeriodo::Estado<Estado>(&w, e);
  w.setObjectName(QString::fromLatin1(e->def.classe));
  frmRegistoPeriodo::PeriodoDoDia(e->periodo, w.Ligacao());
  if (!e->faltas())
    e->periodo.LoadLimites();
  // The status of the period and of the employee's slip, beside the date.
  if (QWidget *pai = e->data.em(w)->parentWidget(); pai && pai->layout()) {
    auto *linha = new QHBoxLayout;
    e->diaSemana = new QLabel(pai);
    e->diaSemana->setObjectName(QStringLiteral("lblDiaSemana"));
    e->aberto = new QCheckBox(QStringLiteral("Aberto"), pai);
    e->aberto->setObjectName(QStringLiteral("EcrAberto"));
    e->activo = new QCheckBox(QStringLiteral("Activo"), pai);
    e->activo->setObjectName(QStringLiteral("EcrActivo"));
    e->recibo = new QCheckBox(QStringLiteral("Com Recibo"), pai);
    e->recibo->setObjectName(QStringLiteral("EcrRecibo"));
    for (QCheckBox *c : {e->aberto, e->activo, e->recibo})
      c->setEnabled(false);
    if (e->faltas()) {
      auto *verifica = new QPushButton(QStringLiteral("..."), pai);
      verifica->setObjectName(QStringLiteral("btSel_1"));
      verifica->setToolTip(QStringLiteral("Verificar o dia"));
      verifica->setAutoDefault(false);
      linha->addWidget(verifica);
      QObject::connect(verifica, &QPushButton::clicked, &w, [&w, e] { verificaDia(w, *e); });
    }
    linha->addWidget(e->diaSemana);
    linha->addStretch(1);
    linha->addWidget(e->aberto);
    linha->addWidget(e->activo);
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
  QBoxLayout *linha = linhaBotoes(w);
  e->mapa = botao(w, linha, QStringLiteral("btImp"), e->def.textoMapa);
  e->mudaPeriodo = botao(w, linha, QStringLiteral("botao_7"), QStringLiteral("Mudar o Período"));
  e->calendario = botao(w, linha, QStringLiteral("botao_6"), QStringLiteral("Calendário"));
  if (e->faltas())
    e->nova = botao(w, linha, QStringLiteral("btNova"), QStringLiteral("Adicionar falta no mesmo dia"));
  QObject::connect(e->calendario, &QPushButton::clicked, &w, [&w] { frmFaltas2006::Calendario(w); });
  QObject::connect(e->mudaPeriodo, &QPushButton::clicked, &w,
                   [&w, e] { frmFaltas2006::SeleccionaPeriodo(w, !e->faltas()); });
  QObject::connect(e->mapa, &QPushButton::clicked, &w, [&w, e] {
    listagem(w, e->def.listagemMapa, true,
             {w.Codigo()->text(), e->falta.PessoaNome(), iso(e->periodo.DataInicial()), iso(e->periodo.DataFinal())});
  });
  if (e->nova)
    QObject::connect(e->nova, &QPushButton::clicked, &w, [&w, e] {
      if (w.IdRegisto().toLongLong() > 0 && !w.EmInsercao())
        novoDia(w, *e, e->data.data(w));
    });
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

RecordWindowConfig configura(Tabela t) {
  auto e = std::make_shared<Estado>(t);
  const Definicao &def = e->def;
  const bool faltas = t == Tabela::Faltas;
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
  c.cabecalho1Lista = QStringLiteral("\n") + def.titulo;
  c.cabecalho3Lista = faltas ? QStringLiteral("FALTAS") : QStringLiteral("FÉRIAS");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.legendaGrupoLista = QStringLiteral("Consulta");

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
  const QString colunasTipo =
      faltas ? QStringLiteral(", T.CodTipoFalta, T.DescTipoFalta, BS.CodBalancoSocial, BS.DescBalancoSocial")
             : QString();
  c.sqlLista =
      QStringLiteral("SELECT * FROM (SELECT M.*, %1 AS TodoDia, %2 AS DiaSem, F.NumPessoa, F.NomePessoa, %3 AS "
                     "Pessoa%4, P.NumPeriodo, P.DescPeriodo FROM %5 AS M LEFT JOIN Funcionario AS F ON F.IdPessoa = "
                     "M.IdPessoa%6 LEFT JOIN Periodo AS P ON M.%7 >= P.DtIniPeriodo AND M.%7 <= "
                     "P.DtFimPeriodo) AS LISTA")
          .arg(dur, diaSemana, pessoa, colunasTipo, def.tabelaSql, juncoes, def.colunaData);

  // --- List columns ----------------------------------------------------------------
  GridValueList simNao;
  simNao.add(0, QStringLiteral("Não"));
  simNao.add(1, QStringLiteral("Sim"));
  GridValueList semana;
  const char *const nomes[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
  for (int i = 0; i < 7; ++i)
    semana.add(i < 6 ? i + 2 : 1, QString::fromLatin1(nomes[i]));
  const auto centrada = [](GridColumn &k) -> GridColumn & {
    k.headerAlignment = k.textAlignment = GridAlignment::Centre;
    return k;
  };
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
                    faltas ? QStringLiteral("Falta de Dia Completo") : QStringLiteral("Férias de Dia Completo"),
                    QStringLiteral("Todo Dia: ")));
  todo.valueList = simNao;
  todo.sqlSource = QStringLiteral("(") + dur + QStringLiteral(")");
  GridColumn &nh =
      c.colunaLista(def.colunaHoras, QStringLiteral("NºHoras"), 900,
                    faltas ? QStringLiteral("Nº de Horas de Falta") : QStringLiteral("Nº de Horas de Férias"),
                    QStringLiteral("NºHoras: "));
  nh.valueType = GridValueType::Number;
  nh.format = nh.groupFormat = QStringLiteral("#,##0.000");
  nh.headerAlignment = GridAlignment::Right;
  nh.textAlignment = GridAlignment::Centre;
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
    c.colunaLista(QStringLiteral("DescBalancoSocial"), QStringLiteral("Balanço Social"), 2000,
                  QStringLiteral("Balanço Social"), QStringLiteral("Balanço Social: "))
        .visible = false;
  } else {
    c.colunaLista(QStringLiteral("AnoReferente"), QStringLiteral("Ref. Ano"), 800,
                  QStringLiteral("Ano a que se refere"), QStringLiteral("Ref. Ano: "));
    c.colunaLista(QStringLiteral("AnoProcessamento"), QStringLiteral("Proc. Ano"), 800,
                  QStringLiteral("Ano de processamento"), QStringLiteral("Proc. Ano: "));
  }
  centrada(c.colunaLista(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 650,
                         QStringLiteral("Número do Periodo de processamento"), QStringLiteral("Período: ")))
      .visible = false;
  c.colunaLista(QStringLiteral("DescPeriodo"), QStringLiteral("Desig.Período"), 2000,
                QStringLiteral("Designação do Periodo de processamento"), QStringLiteral("Design.Periodo: "))
      .visible = false;

  // --- Card ---------------------------------------------------------------------------
  FichaDeclarada &f = c.ficha;
  f.pastas = faltas ? QStringList{PastaGeral, PastaOutros} : QStringList{PastaGeral};
  GridColumn &colData =
      f.data(def.colunaData, faltas ? QStringLiteral(" Data Falta ") : QStringLiteral(" Data Férias"), acima(0, 0))
          .nome(QStringLiteral("EcrData_0"))
          .aoMudar([e](RecordWindow &w) { ajustaDuracao(w, *e); })
          .naLista(QStringLiteral("Data"), 930,
                   faltas ? QStringLiteral("Data da Falta") : QStringLiteral("Data de Férias"),
                   QStringLiteral("Data: "))
          .colunaLista();
  colData.format = QStringLiteral("dd-MM-yyyy");
  centrada(colData);
  e->data = Controlo<QDateEdit>{int(f.campos.size()) - 1};
  if (faltas)
    e->tipo = f.pesquisa(QStringLiteral("IdTipoFalta"), QStringLiteral(" Tipo Falta"),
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
    e->hora = f.texto(def.colunaHora, QStringLiteral(" Hora Início"), em(PastaGeral, 1, 2))
                  .nome(QStringLiteral("EcrHora_0"))
                  .largura(5);
    e->flag[0] = f.caixa(QStringLiteral("DescontaFalta"), QStringLiteral("Desconta"), em(PastaGeral, 2, 0))
                     .nome(QStringLiteral("EcrFlag_0"));
    e->flag[1] = f.caixa(QStringLiteral("PerdeRefeicao"), QStringLiteral("Perde Sub. Refeição"), em(PastaGeral, 2, 1))
                     .nome(QStringLiteral("EcrFlag_1"));
    e->flag[2] = f.caixa(QStringLiteral("JustificadaFalta"), QStringLiteral("Justificada"), em(PastaGeral, 2, 2))
                     .nome(QStringLiteral("EcrFlag_2"));
    f.texto(QStringLiteral("ObsFalta"), QStringLiteral(" Observações :"), em(PastaOutros, 0, 0, 3))
        .nome(QStringLiteral("EcrTxt_0"));
    e->balanco = f.pesquisa(QStringLiteral("IdBalancoSocial"), QStringLiteral(" B.Social"),
                            {QStringLiteral("BalancoSocial"), QStringLiteral("IdBalancoSocial"),
                             QStringLiteral("CodBalancoSocial"), QStringLiteral("DescBalancoSocial")},
                            em(PastaOutros, 1, 0, 3))
                     .nome(QStringLiteral("EcrCombo_1"))
                     .semEscolha(0);
  } else {
    e->ano[0] =
        f.inteiro(QStringLiteral("AnoReferente"), QStringLiteral(" Ref. ao Ano ........>"), em(PastaGeral, 2, 0))
            .nome(QStringLiteral("EcrValor_1"))
            .limites(0, 9999);
    e->ano[1] =
        f.inteiro(QStringLiteral("AnoProcessamento"), QStringLiteral(" Proc. no Ano ......>"), em(PastaGeral, 2, 1))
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

  // --- The employee's days of the period, under the card --------------------------------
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
  dias.valores = [e](RecordWindow &w) {
    return QVariantList{idDoNumero(w, w.Codigo()->text()), iso(e->periodo.DataInicial()), iso(e->periodo.DataFinal())};
  };
  dias.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE DIAS");
  dias.ordem = def.colunaData;
  dias.soEmConsulta = false;
  for (const GridColumn &k : c.ColunasLista()) {
    if (k.key == QLatin1String("NomePessoa") || k.key == QLatin1String("Pessoa") ||
        k.key == QLatin1String("NumPeriodo") || k.key == QLatin1String("DescPeriodo") || k.key.isEmpty())
      continue;
    GridColumn d = k;
    if (k.key == c.colunaCodigo)
      d.visible = false;
    dias.colunas << d;
  }
  c.detalhes << dias;

  // --- Behaviour ------------------------------------------------------------------------
  c.preparaJanela += [e](RecordWindow &w) { preparaJanela(w, e); };
  // The stored day names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &) { carregaFuncionario(w, *e); };
  c.limpaFicha += [e](RecordWindow &w, const QString &) {
    e->diaVerificado = QDate();
    carregaFuncionario(w, *e);
    for (const Controlo<QComboBox> &l : {e->tipo, e->balanco})
      if (l.valido())
        l.em(w)->setCurrentIndex(-1);
    e->controloUser.poe(w, cls2004UserGab::atual().Codigo());
    e->controloData.poe(w, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
    if (!e->faltas()) {
      e->ano[0].poe(w, Sessao::atual().DataTrabalho.year() - 1);
      e->ano[1].poe(w, Sessao::atual().DataTrabalho.year());
    }
    const QDate d = e->data.data(w);
    if (!d.isValid() || d < e->periodo.DataInicial() || d > e->periodo.DataFinal())
      e->data.em(w)->setDate(e->periodo.DataInicial());
    ajustaDuracao(w, *e);
  };
  // A day that cannot change is shown, never opened for change; the clerk is told once per employee why.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) {
    if (e->diaSemana)
      ajustaDuracao(w, *e);
    if (m == EstadoFicha::Modo::Consulta || m == EstadoFicha::Modo::NovoComCodigo) {
      const int pessoa = e->falta.PessoaID();
      if (!editavel(*e)) {
        w.ActivaCamposFicha(false);
        if (pessoa > 0 && pessoa != e->avisado && e->falta.ReciboProcessado()) {
          e->avisado = pessoa;
          CV2004RotinasBase::Mensagem(
              e->faltas() ? QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de faltas.")
                          : QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de férias."),
              e->faltas() ? QStringLiteral("Marcação de Faltas") : QStringLiteral("Marcação de Férias"), 1, 0, &w);
        }
      }
    }
    botoesFicha(w, *e);
  };
  c.botoesDefinidos += [e](RecordWindow &w) {
    if (w.FichaVisivel())
      botoesFicha(w, *e);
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
    // A new day from a stored one keeps its employee.
    if (chave == QStringLiteral("NOVO") && !w.EmInsercao() && !w.Codigo()->text().trimmed().isEmpty()) {
      novoDia(w, *e, QDate());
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
  return c;
}

} // namespace

namespace frmFaltas2006 {

RecordWindowConfig Configuracao() {
  return configura(Tabela::Faltas);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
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
  // The card's employee keeps his place: his slip lock is the new period's.
  if (w.FichaVisivel())
    carregaFuncionario(w, *e);
  w.CarregaLista(true);
  if (w.FichaVisivel()) {
    // A stored day is read again; a new one keeps what the clerk chose on it.
    if (w.EmInsercao())
      w.CarregaDetalhe(0, false);
    else
      w.RelerRegistoActual();
    botoesFicha(w, *e);
    w.Codigo()->setFocus();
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
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

void MarcaFeriasGrupo(RecordWindow &w) {
  auto e = estadoDe(w);
  if (e && !e->faltas())
    calendarioFerias(w, *e, true);
}

} // namespace frmFerias2006
