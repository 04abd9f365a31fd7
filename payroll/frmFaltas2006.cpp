// The absences and holidays windows: the two tables' definitions, the
// window's hooks into the frame, its side bar, and what other windows ask of
// it (its period, its employee, the period dialog, the calendar, the
// listings' parameters).
#include "frmFaltas2006Estado.h"
#include "platform/sys/FormaData.h"

#include "clsFalta.h"
#include "clsPeriodo.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "frmMarcaDiasCal.h"
#include "frmSelPeriodo.h"
#include "payroll/frmRegistoPeriodo.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"
#include "shell/frmNovidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>

namespace frmFaltas2006::janela {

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

Estado::Estado(Tabela t) : def(definicao(t)) {
  falta.setPeriodo(&periodo);
}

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
  const QString datas =
      QStringLiteral("%1 a %2").arg(FormaData::texto(p.DataInicial()), FormaData::texto(p.DataFinal()));
  QString ficha;
  if (p.Numero() > 0) {
    ficha = QStringLiteral(" Período: %1 - %2").arg(p.Numero()).arg(p.DESCRICAO());
  } else if (e.faltas()) {
    ficha = QStringLiteral("Faltas de ") + datas;
  } else {
    // The holidays' card over a free range: its two days in the workstation's short date form.
    const QLocale sistema = QLocale::system();
    ficha = QStringLiteral("Férias de %1 a %2")
                .arg(sistema.toString(p.DataInicial(), QLocale::ShortFormat),
                     sistema.toString(p.DataFinal(), QLocale::ShortFormat));
  }
  // The list: the period chosen (none for a free range) over its days, in the workstation's short date form.
  const QLocale curta = QLocale::system();
  const QString lista = (p.Numero() < 1 ? QStringLiteral("Período não seleccionado")
                                        : QStringLiteral("Período seleccionado: ") + p.DESCRICAO()) +
                        (e.faltas() ? QStringLiteral("\r\n Faltas do Dia ") : QStringLiteral("\r\n Férias do Dia ")) +
                        curta.toString(p.DataInicial(), QLocale::ShortFormat) + QStringLiteral(" a ") +
                        curta.toString(p.DataFinal(), QLocale::ShortFormat);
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

namespace {

// The working year (that of the working date when no year is entered).
int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

// The window prepared, the card read and emptied, its screen following the frame's modes, and the period
// asked for as soon as the window shows.
void comportamento(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  c.preparaJanela += [e](RecordWindow &w) { preparaJanela(w, e); };
  // The stored day names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &) {
    carregaFuncionario(w, *e);
    e->poeInfo(QStringLiteral("Consulta"));
  };
  c.limpaFicha += [e](RecordWindow &w, const QString &) {
    carregaFuncionario(w, *e);
    e->mostraPessoa(w, e->mostrado);
    e->mostrado = 0;
    for (const Controlo<QComboBox> &l : {e->tipo, e->balanco})
      if (l.valido())
        l.em(w)->setCurrentIndex(-1);
    e->controloUser.poe(w, cls2004UserGab::atual().Codigo());
    e->controloData.poe(w, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
    e->registo.em(w)->setDate(Sessao::atual().relogio->hoje());
    if (!e->faltas()) {
      const int ano = anoDeTrabalho();
      e->ano[0].poe(w, ano - 1);
      e->ano[1].poe(w, ano);
    }
    const QDate d = e->data.data(w);
    if (!d.isValid() || d < e->periodo.DataInicial() || d > e->periodo.DataFinal())
      e->data.em(w)->setDate(e->periodo.DataInicial());
    ajustaDuracao(w, *e);
  };
  // The frame's modes give the card's screen mode; the window's own steps then ask for 3, 4 and 5.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) { e->modoDefinido(w, m); };
  c.botoesDefinidos += [e](RecordWindow &w) { e->botoesDefinidos(w); };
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
      e->novoNoDia(w);
      return true;
    }
    if (chave == QStringLiteral("ANULAR")) {
      e->anula(w);
      return true;
    }
    return false;
  };
  using CB = RecordWindowConfig::ComandoBarra;
  // A tab of the card: only with an employee in the picker, his day list
  // built and the tab enabled; the tabs take the focus while they may change.
  const auto pasta = [e](int i) {
    return [e, i](RecordWindow &w) {
      QTabWidget *p = w.Pastas();
      GrelhaDetalhe *dias = w.Detalhe(0);
      if (!p || !w.FichaVisivel() || e->pessoa.id(w) <= 0 || !dias || dias->Grelha()->columnCount() == 0 ||
          i >= p->count() || !p->isTabEnabled(i))
        return;
      p->setCurrentIndex(i);
      if (p->isEnabled() && p->widget(i) && p->widget(i)->isEnabled())
        p->setFocus();
    };
  };
  // The list's group tools, only while the list shows.
  const auto doGrupo = [](const char *chave) {
    return [chave](RecordWindow &w) {
      if (!w.FichaVisivel())
        w.Accao(QString::fromLatin1(chave));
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
  c.comandosBarra << CB{QStringLiteral("LISTA"), QStringLiteral("GRUPO"), QStringLiteral("Grupos"), doGrupo("GRUPO")}
                  << CB{QStringLiteral("LISTA"), QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos"),
                        doGrupo("ABRIR")}
                  << CB{QStringLiteral("LISTA"), QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos"),
                        doGrupo("FECHAR")};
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
  lista(c, e->def);
  ficha(c, e);
  passosDaFicha(*e);
  diasDoPeriodo(c, e);
  comportamento(c, e);
  comandos(c, e);
  return c;
}

} // namespace

} // namespace frmFaltas2006::janela

namespace frmFaltas2006 {

using namespace frmFaltas2006::janela;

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
    e->limpa(w);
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

QVariantList ParametrosListagem(RecordWindow &w, bool comAno, bool aparados) {
  auto e = estadoDe(w);
  if (!e)
    return {};
  QVariantList p;
  // On the card the employee as the picker shows him ("number - name"), whether or not he is loaded.
  if (QComboBox *pessoa = w.FichaVisivel() ? e->pessoa.em(w) : nullptr) {
    const QString texto = pessoa->currentText();
    const QString numero = texto.section(QStringLiteral(" - "), 0, 0), nome = texto.section(QStringLiteral(" - "), 1);
    p << (aparados ? numero.trimmed() : numero) << (aparados ? nome.trimmed() : nome);
  } else
    p << w.ValorColunaLista(QStringLiteral("NumPessoa")) << w.ValorColunaLista(QStringLiteral("NomePessoa"));
  p << iso(e->periodo.DataInicial()) << iso(e->periodo.DataFinal());
  if (comAno) {
    const int ano = anoDeTrabalho();
    p << iso(QDate(ano, 1, 1)) << iso(QDate(ano, 12, 31));
  }
  return p;
}

} // namespace frmFaltas2006

namespace frmFerias2006 {

using namespace frmFaltas2006::janela;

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
