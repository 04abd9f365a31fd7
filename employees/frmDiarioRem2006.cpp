// The pay movements journal and its older screen: the window's hooks into
// the frame, its keys and side bar, its listings, and what other windows ask
// of it (its period, the period dialog, the listings' parameters).
#include "frmDiarioRem2006Estado.h"
#include "platform/sys/FormaData.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTextos.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "payroll/frmRegistoPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <optional>
#include <utility>

namespace frmDiarioRem2006 {

namespace janela {

const QString PastaMovimento = QStringLiteral("Dados do Movimento");
const QString PastaOutros = QStringLiteral("Outros Dados");

QString titulo() {
  return QString::fromUtf8(Titulo);
}

std::shared_ptr<Estado> estadoDe(RecordWindow &w) {
  return frmRegistoPeriodo::EstadoDe<Estado>(w);
}

QDate dataDe(const QVariant &v) {
  return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

int idPessoaDe(RecordWindow &w) {
  return w.Ligacao() ? w.Ligacao()
                           ->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"),
                                    {w.Codigo()->text().trimmed()})
                           .toInt()
                     : 0;
}

// The list's title: the period (or none chosen, for a free range) over its
// days. The older screen titles both faces with its marking period.
void poeTitulos(RecordWindow &w, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  // The days in the system's short date form.
  const QLocale sistema = QLocale::system();
  if (e.antigo) {
    const QString t = p.Numero() < 1 ? QStringLiteral("Remunerações \rSem Período de Marcação de Faltas Definido ...")
                                     : QStringLiteral("Remuneraçoes \rPeríodo %1 - %2 de %3 a %4")
                                           .arg(p.Numero())
                                           .arg(p.DESCRICAO(), sistema.toString(p.DataInicial(), QLocale::ShortFormat),
                                                sistema.toString(p.DataFinal(), QLocale::ShortFormat));
    w.DefineTitulos(t, t);
    return;
  }
  const QString periodo =
      QStringLiteral(" Período: %1 - %2").arg(p.Numero()).arg(p.DESCRICAO().isEmpty() ? QString() : p.DESCRICAO());
  const QString escolhido = p.Numero() < 1 ? QStringLiteral("Período não seleccionado")
                                           : QStringLiteral("Período seleccionado: ") + p.DESCRICAO();
  w.DefineTitulos(escolhido + QStringLiteral("\r\n Movimentos do Dia %1 a %2")
                                  .arg(sistema.toString(p.DataInicial(), QLocale::ShortFormat),
                                       sistema.toString(p.DataFinal(), QLocale::ShortFormat)),
                  periodo);
}

namespace {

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

// "Geral" and "Outros Dados": the card's tab, once an employee is chosen in
// the picker and his list is built; the tabs take the focus while the
// movement's fields may change (the older screen's always).
void mostraPasta(RecordWindow &w, int pasta) {
  auto e = estadoDe(w);
  QTabWidget *p = w.Pastas();
  GrelhaDetalhe *lista = w.Detalhe(0);
  if (!e || !w.FichaVisivel() || !p || e->pessoa.id(w) <= 0 || !lista || lista->Grelha()->columnCount() == 0 ||
      pasta >= p->count() || !p->isTabEnabled(pasta))
    return;
  p->setCurrentIndex(pasta);
  if (e->antigo || (p->isEnabled() && p->widget(pasta) && p->widget(pasta)->isEnabled()))
    p->setFocus();
}

} // namespace

void executaListagem(RecordWindow &w, int numero) {
  const bool fixa = numero == ListagemMovimentos || numero == ListagemMovimentosAntiga || numero == ExtractoMovimentos;
  TabelaReferencia::ActivaListagem(numero, &w,
                                   fixa ? titulo() : QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                   fixa ? QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM %1").arg(numero)
                                        : QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero),
                                   ParametrosListagem(w, numero));
}

} // namespace janela

using namespace janela;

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
  // On the card the employee is chosen again, in the period just chosen.
  if (QComboBox *pessoa = w.FichaVisivel() && !e->antigo ? e->pessoa.em(w) : nullptr) {
    e->limpa(w);
    pessoa->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

namespace {

// The card read and emptied, the window prepared, and the card's screen following the frame's modes.
void comportamento(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  // The stored movement names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &) {
    // The older screen's day is a text box (made so below), not a date box.
    if (QDateEdit *d = e->antigo ? nullptr : e->data.em(w))
      e->dataFixa = d->date();
    poeDiaDaSemana(w, *e);
    mostraHora(w, *e);
  };
  // A new movement charges no centre and takes no code until the clerk chooses them.
  c.limpaFicha += [e](RecordWindow &w, const QString &numero) {
    for (const Controlo<QComboBox> &l : {e->codigo, e->ccusto, e->analitico})
      if (QComboBox *b = l.em(w))
        b->setCurrentIndex(-1);
    e->controloUser.poe(w, cls2004UserGab::atual().Codigo());
    e->controloData.poe(w, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
    // The older card emptied for a new movement keeps its employee and the day typed.
    if (e->antigo) {
      e->chaveAlterada = false;
      e->mostraPessoa(w, numero.trimmed().isEmpty() || !w.Ligacao()
                             ? 0
                             : w.Ligacao()
                                   ->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"),
                                            {numero.trimmed()})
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
        g.setGridLines(GridLines::Vertical);
        g.setGroups({GridLayout::Level{QStringLiteral("Pessoa"), 1, 0}});
        g.setSortKeys({GridLayout::Level{QStringLiteral("DataMov"), 1, 0}});
      };
      // A movement is one row of the list: its first screen is read by its ids.
      lista->Grelha()->setRowKey(QStringLiteral("IdMov"));
      if (const int data = lista->Grelha()->columnIndex(QStringLiteral("DataMov")); e->antigo && data >= 0)
        lista->Grelha()->tableView()->setItemDelegateForColumn(
            data, new DelegadoData(lista->Grelha()->dataModel(), lista->Grelha()->tableView()));
    }
    rotulosDoDia(w, *e);
    opcoesDoCartao(w, *e);
    // The list keys' short tips ("Refrescar", "Colunas", "Grupos Sim/Não", "Primeiro" ...), on both screens.
    RecordWindowTextos::AplicaTextosBarra(w, TeclasBarra::DicasLista());
    frmRegistoPeriodo::PeriodoDoDia(e->periodo, w.Ligacao());
    w.MudaCondicao({e->periodo.DataInicial().toString(Qt::ISODate), e->periodo.DataFinal().toString(Qt::ISODate)});
    poeTitulos(w, *e);
    if (e->antigo)
      preparaChaveAntiga(w, e);
    else
      preparaFluxo(w, e);
  };
  // The frame's modes give the card's screen mode (the older card keys its own states).
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) {
    if (e->antigo)
      modoAntigo(w, *e, m);
    else
      e->modoDefinido(w, m);
  };
  c.botoesDefinidos += [e](RecordWindow &w) {
    mostraHora(w, *e);
    if (e->antigo)
      botoesAntigos(w, *e);
    else
      e->botoesDefinidos(w);
  };
}

// F6's shortcut follows, at each key press in the window, whether it would act.
class F6Activo : public QObject {
public:
  F6Activo(RecordWindow &w, Estado &e, QShortcut &f6) : QObject(&f6), m_w(w), m_e(e), m_f6(f6) {}
  bool eventFilter(QObject *obj, QEvent *ev) override {
    if (ev->type() == QEvent::ShortcutOverride || ev->type() == QEvent::KeyPress) {
      auto *alvo = qobject_cast<QWidget *>(obj);
      if (alvo && (alvo == &m_w || m_w.isAncestorOf(alvo)))
        m_f6.setEnabled(!m_w.FichaVisivel() || (m_e.mudaPeriodo && m_e.mudaPeriodo->isEnabled()));
    }
    return false;
  }

private:
  RecordWindow &m_w;
  Estado &m_e;
  QShortcut &m_f6;
};

// The grid tools of the toolbar on the card work on the employee's list.
void ferramentasNaFicha(RecordWindowConfig &c) {
  c.accaoPropria = [antes = c.accaoPropria](RecordWindow &w, const QString &chave) {
    if (antes && antes(w, chave))
      return true;
    static const QStringList ferramentas{QStringLiteral("AGRUPAR"), QStringLiteral("PROCURAR"),
                                         QStringLiteral("ORDENAR"), QStringLiteral("COLUNAS"),
                                         QStringLiteral("FILTRAR"), QStringLiteral("LAYOUT")};
    if (!w.FichaVisivel() || !ferramentas.contains(chave))
      return false;
    if (GrelhaDetalhe *lista = w.Detalhe(0))
      lista->Ferramenta(chave, w.Tecla(chave));
    return true;
  };
}

// F6, the listings attached to the journal, and the period asked for as soon as the window shows.
void atalhos(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  // F6: another period (on the list, or free dates), or on the card another period while "Mudar o Período" is on.
  c.preparaJanela += [e](RecordWindow &w) {
    if (e->antigo)
      return;
    // Enabled only while it acts, so that on the card with "Mudar o Período" off the key reaches the focused
    // control.
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), &w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(f6, &QShortcut::activated, &w, [&w, e] {
      if (!w.FichaVisivel())
        EscolhePeriodo(w, true);
      else if (e->mudaPeriodo && e->mudaPeriodo->isEnabled())
        EscolhePeriodo(w, false);
    });
    auto *vigia = new F6Activo(w, *e, *f6);
    qApp->installEventFilter(vigia);
  };
  c.preparaJanela += [](RecordWindow &w) {
    if (!w.Ligacao() || !w.Barra())
      return;
    CV2004RotinasForms::CarregaListagensForm(&w, FormListagens, *w.Ligacao());
    // The bar's own pictures: the movements' extract and listing that of a listing, every configured listing
    // that of a configured one.
    ButtonBar *b = w.Barra();
    b->addIcon(QStringLiteral("LISTAGEM"), IconesTeclas::Icone(QStringLiteral("LISTAGEM")));
    b->setItemIcon(QStringLiteral("FICHA"), QStringLiteral("MAPAMOV"), QStringLiteral("LISTAGEM"));
    b->setItemIcon(QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"), QStringLiteral("LISTAGEM"));
    if (const ButtonBarGroup *cfg = b->group(QStringLiteral("CFGMAPA")))
      for (const ButtonBarItem &i : QVector<ButtonBarItem>(cfg->items))
        b->setItemIcon(QStringLiteral("CFGMAPA"), i.key, QStringLiteral("VERCFG"));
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

// The window's own actions: delete, save, a new movement, annul.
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
        e->novoNoDia(w);
        return true;
      }
      if (chave == QStringLiteral("ANULAR")) {
        e->anula(w);
        return true;
      }
    }
    return false;
  };
}

// The side bar: "Ficha" (the tabs, the employee's extract) and "Consulta"
// (the period, the groups, the movement listing); the listings attached to
// the journal make a group of their own.
void barraLateral(RecordWindowConfig &c, bool antigo) {
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  // The older screen's list also turns into cards; the journal's starts with its period.
  c.itensLista.prepend(antigo ? QStringLiteral("CARTAO") : QStringLiteral("DATA"));
  using Comando = RecordWindowConfig::ComandoBarra;
  c.comandosBarra << Comando{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"),
                             [](RecordWindow &w) { mostraPasta(w, 0); }};
  // The older screen's card groups its employee's list too.
  if (antigo)
    for (const auto &[chave, legenda] :
         {std::pair{"GRUPO", "Grupos"}, std::pair{"ABRIR", "Abrir Grupos"}, std::pair{"FECHAR", "Fechar Grupos"}}) {
      const QString k = QString::fromLatin1(chave);
      c.comandosBarra << Comando{QStringLiteral("FICHA"), k, QString::fromUtf8(legenda), [k](RecordWindow &w) {
                                   if (GrelhaDetalhe *d = w.Detalhe(0))
                                     d->Ferramenta(k);
                                 }};
    }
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

RecordWindowConfig configura(bool antigo) {
  auto e = std::make_shared<Estado>();
  e->antigo = antigo;
  RecordWindowConfig c = configuracaoBase(e);
  ficha(c, e);
  passosDaFicha(*e);
  movimentosDoFuncionario(c, e);
  comportamento(c, e);
  atalhos(c, e);
  accoes(c, e);
  ferramentasNaFicha(c);
  regrasDoMovimento(c, e);
  barraLateral(c, antigo);
  // "Consulta" clicked on the list: "Ficha" is the bar's current group.
  c.comp.grupoListaVoltaNaLista = true;
  // The journal's "OPERACAO" panel shows "Abertura ..." from its opening on; the older card's states give it theirs.
  c.comp.textoOperacaoDosModos = antigo;
  if (antigo)
    ecraAntigo(c, e);
  // A movement saved: the journal's card goes on from its date.
  // On the older screen the employee picker, the card's key, is next.
  c.focos.gravar = antigo ? e->pessoa.indice : e->data.indice;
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
