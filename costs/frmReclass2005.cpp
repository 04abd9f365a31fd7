#include "frmReclass2005.h"
#include "frmReclass2005Estado.h"

#include "ReciboReclass.h"
#include "ReclassSchema.h"
#include "clsDadosReclassificacao.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/ListaCodigo.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TeclasBarra.h"
#include "frmPeriodoReclass.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/frm2004Preview.h"
#include "payroll/ConfigBase.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payslips/FrmAltFuncRec.h"
#include "payslips/ImagemEstadoRecibo.h"
#include "payslips/frmRecibos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <memory>

namespace frmReclass2005 {

QString Chave(Coluna c) {
  return QString::number(int(c));
}

namespace {

using namespace detalhe;

// --- Employee's data -----------------------------------------------------------

void poeValor(RecordWindow &w, const Controlo<QDoubleSpinBox> &c, Money v) {
  if (QDoubleSpinBox *b = c.em(w))
    b->setValue(v.toDouble());
}

void poeChave(RecordWindow &w, const Controlo<QComboBox> &c, int id) {
  if (QComboBox *b = c.em(w))
    b->setCurrentIndex(b->findData(id));
}

int idPessoaDe(DbConnection &cn, const QString &numPessoa) {
  if (numPessoa.trimmed().isEmpty())
    return 0;
  return cn.scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {numPessoa.trimmed()})
      .toInt();
}

QString descricaoTaxaIRS(int opcao) {
  switch (opcao) {
  case 0:
    return QStringLiteral("S/ Taxa Adicional de I.R.S.");
  case 1:
    return QStringLiteral("Taxa de I.R.S. Fixa");
  case 2:
    return QStringLiteral("Acréscimo na Taxa de I.R.S.");
  default:
    return QStringLiteral("N/ Definida");
  }
}

// The employee's current parameters on the card (and, for a new slip, the
// number it would take now).
void carregarDadosFuncionario(RecordWindow &w, Estado &e, int idPessoa, bool mostrarNumero) {
  if (idPessoa <= 0 || !w.Ligacao())
    return;
  clsDadosReclassificacao d;
  d.setAdoCn(w.Ligacao());
  if (!d.ObterNumeroRecibo(idPessoa, e.periodo ? e.periodo->Numero() : 0))
    return;
  if (mostrarNumero)
    if (QSpinBox *n = e.numero.em(w))
      n->setValue(d.NumRec());
  poeChave(w, e.categoria, d.IdCat());
  poeChave(w, e.analitico, d.IdCentroAnalitico());
  poeChave(w, e.segSocial, d.TabSS());
  poeChave(w, e.tabelaIRS, d.TabIRS());
  poeValor(w, e.taxaSSPessoa, d.TxSSPessoa());
  poeValor(w, e.taxaSSEmpresa, d.TxSSEmp());
  poeValor(w, e.valTxIRS, d.ValTxAdicionalIRS());
  if (QSpinBox *b = e.titulaIRS.em(w))
    b->setValue(d.TitulaIRS());
  if (QSpinBox *b = e.filhosIRS.em(w))
    b->setValue(d.FilhosIRS());
  if (QLabel *l = e.opcaoIRS.em(w))
    l->setText(descricaoTaxaIRS(d.TxAdicionalIRS()));
  poeValor(w, e.diasSemana, d.DiaSem());
  poeValor(w, e.horasDia, d.HorasDia());
  poeValor(w, e.horasSemana, d.HorasSem());
}

// The pay-data panel and the line formula's context of the employee.
bool carregarDadosPessoa(RecordWindow &w, Estado &e, int idPessoa) {
  e.idPessoa = idPessoa;
  if (idPessoa <= 0 || !w.Ligacao() || !e.periodo)
    return false;
  if (!e.contexto)
    e.contexto = std::make_unique<PayrollContext>(ContextoSessao::Payroll(*w.Ligacao()));
  e.pessoa = std::make_unique<clsDadosPessoa>(*e.contexto);
  if (!e.pessoa->CarregaDadosPessoa(idPessoa))
    return false;
  poeValor(w, e.painel.value(VencimentoBase), e.pessoa->VencimentoBase());
  e.diasHoras = std::make_unique<clsProcessaDiasHoras>(*e.contexto);
  e.diasHoras->setPessoaID(idPessoa);
  if (!e.diasHoras->CarregaHorasDias(*e.pessoa, e.periodo->DataInicial(), e.periodo->DataFinal())) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Falha ao carregar os dados da Pessoa."), Titulo, 1, 0, &w);
    return false;
  }
  const clsProcessaDiasHoras &dh = *e.diasHoras;
  poeValor(w, e.diasSemana, e.pessoa->DiaSemana());
  poeValor(w, e.painel.value(DiasPeriodo), Money::fromInt(dh.DiasUteisPeriodo()));
  poeValor(w, e.painel.value(DiasFerias), dh.DiasFerias());
  poeValor(w, e.painel.value(DiasFaltas), dh.DiasFaltasJust() + dh.DiasFaltasInJust());
  poeValor(w, e.painel.value(DiasSemFaltas), dh.DiasUteisSemfaltas());
  poeValor(w, e.horasDia, e.pessoa->HorasDia());
  poeValor(w, e.horasSemana, e.pessoa->HorasSemana());
  poeValor(w, e.painel.value(HorasPeriodo), dh.HorasUteisPeriodo());
  poeValor(w, e.painel.value(HorasFerias), dh.HorasFerias());
  poeValor(w, e.painel.value(HorasFaltas), dh.HorasFaltasInJust() + dh.HorasFaltasJust());
  e.calculo = clsCalculo();
  e.calculo.CarregaGerarRecibo(*e.pessoa, dh);
  return true;
}

void mostrarEstadoRecibo(RecordWindow &w, Estado &e, int estado) {
  e.estadoRecibo = estado;
  static const QString textos[] = {QStringLiteral("Recibo Aberto"), QStringLiteral("Recibo Processado"),
                                   QStringLiteral("Recibo Encerrado")};
  if (QLabel *l = e.estado.em(w))
    l->setText(estado >= 0 && estado <= 2 ? textos[estado] : QString());
  if (QLabel *l = e.imagem.em(w)) {
    const QIcon i = ImagemEstado(estado);
    l->setPixmap(i.isNull() ? QPixmap() : i.pixmap(16, 16));
  }
  // The lines in their two colours, odd and even; a closed slip's, both, on the information background.
  if (LayoutGrid *g = grelha(w)) {
    QPalette p = g->tableView()->palette();
    p.setColor(QPalette::Base,
               estado == 2 ? QApplication::palette().color(QPalette::ToolTipBase) : QColor(255, 255, 191));
    p.setColor(QPalette::AlternateBase,
               estado == 2 ? QApplication::palette().color(QPalette::ToolTipBase) : QColor(176, 215, 193));
    g->tableView()->setPalette(p);
  }
}

// --- The period ---------------------------------------------------------------------------

QString tituloPeriodo(const clsPeriodo &p, const QString &antes) {
  return antes + QStringLiteral("%1 - %2\r\nDesde o Dia %3 a %4")
                     .arg(p.Numero())
                     .arg(p.DESCRICAO(), p.DataInicial().toString(QStringLiteral("dd-MM-yyyy")),
                          p.DataFinal().toString(QStringLiteral("dd-MM-yyyy")));
}

void aplicarPeriodo(RecordWindow &w, Estado &e) {
  if (!e.periodo)
    return;
  w.MudaCondicao({e.periodo->Numero()});
  w.DefineTitulos(tituloPeriodo(*e.periodo, QStringLiteral("Lista de Recibos do Período: ")),
                  tituloPeriodo(*e.periodo, QStringLiteral("Período: ")));
}

std::shared_ptr<Estado> estadoDe(const RecordWindow &w);

struct ParteEstado : QObject {
  explicit ParteEstado(QObject *pai, std::shared_ptr<Estado> e) : QObject(pai), estado(std::move(e)) {}
  std::shared_ptr<Estado> estado;
};

std::shared_ptr<Estado> estadoDe(const RecordWindow &w) {
  for (QObject *o : w.children())
    if (auto *p = dynamic_cast<ParteEstado *>(o))
      return p->estado;
  return nullptr;
}

// A further slip of the employee on the card, in the same period: the card
// prepared as a new slip of that employee (its own number when saved).
void criarReciboAdicional(RecordWindow &w) {
  const QString codigo = w.CodigoMostrado().trimmed();
  if (!w.FichaVisivel() || w.IdRegisto().toInt() <= 0 || !w.Ligacao() || idPessoaDe(*w.Ligacao(), codigo) < 1)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Criação de um Recibo Addicional"), Titulo, 3, 0, &w))
    return;
  w.PrepararNovoRegisto(codigo);
  w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
}

// The list's current slip handed to another employee (the change-employee
// dialog writes it in one transaction and refuses a slip no longer open); the
// list then shows the slip where it now stands.
void mudarFuncionario(RecordWindow &w) {
  const int numero = w.ValorColunaLista(QStringLiteral("NumRecibo")).toInt();
  if (numero < 1 || !w.Ligacao())
    return;
  FrmAltFuncRec d(&w);
  d.AdoCn = w.Ligacao();
  d.myNumRecibo = numero;
  d.myIdPessoa = w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  d.myEstado = short(w.ValorColunaLista(QStringLiteral("EstadoRecibo")).toInt());
  d.Mostra(w.ValorColunaLista(QStringLiteral("NumPessoa")).trimmed(),
           w.ValorColunaLista(QStringLiteral("NomePessoa")).trimmed());
  d.exec();
  if (!d.bMudou)
    return;
  w.CarregaLista(false);
  LayoutGrid *lista = w.Grelha();
  for (int r = 0; r < lista->rowCount(); ++r)
    if (lista->value(r, QStringLiteral("NumRecibo")).toInt() == numero) {
      lista->setCurrentRow(r);
      break;
    }
  if (w.FichaVisivel())
    w.RelerRegistoActual();
}

// The list grid prints itself, with its page on every page's footer.
void imprimeLista(RecordWindow &w) {
  w.Grelha()->fetchAll();
  QString erro;
  if (!ImpressaoGrelha::ImprimeLinhasSemDialogo(*w.Grelha(), &erro, frm2004Preview::RodapePaginas()) && !erro.isEmpty())
    CV2004RotinasBase::Mensagem(erro, w.windowTitle(), 2, 0, &w);
}

// PREVIEW: the period's list, or on the card the slip's lines titled with
// its number and employee, in the window's one preview; IMPRIMIR prints the
// list (the card's lines print from their preview).
void imprime(RecordWindow &w, Estado &e, bool directo) {
  if (directo) {
    if (!w.FichaVisivel() && w.Grelha()->rowCount() > 0)
      imprimeLista(w);
    return;
  }
  LayoutGrid *g = w.FichaVisivel() ? grelha(w) : w.Grelha();
  if (!g)
    return;
  QString legenda = QStringLiteral("Pré-Visualizar Lista de Recibos");
  if (w.FichaVisivel()) {
    const QString codigo = w.CodigoMostrado().trimmed();
    const QString nome =
        w.Ligacao() && !codigo.isEmpty()
            ? w.Ligacao()
                  ->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = ?"), {codigo})
                  .toString()
                  .trimmed()
            : QString();
    const QSpinBox *numero = e.numero.em(w);
    g->setTag(
        QStringLiteral("Recibo Nº %1 do Funcionário %2 - %3").arg(numero ? numero->value() : 0).arg(codigo, nome));
    g->printSettings().header1 = QStringLiteral("\rReclassificações");
    g->printSettings().header3 = QStringLiteral("RECLASSIFICAÇÕES DE RECIBOS");
    legenda = QStringLiteral("Pré-Visualizar Reclassificações");
  }
  // The window's one preview, made on first use and handed each grid in turn: the grid it showed gets its
  // settings back, the one handed is read afresh.
  frm2004Preview *p = e.preVisualizacao;
  if (!p) {
    p = new frm2004Preview(g, &w, frm2004Preview::RodapePaginas());
    e.preVisualizacao = p;
  } else {
    p->close();
    p->setObj(g);
  }
  p->setWindowTitle(legenda);
  p->show();
  p->raise();
}

} // namespace

QIcon ImagemEstado(int estado) {
  return frmRecibos::ImagemEstado(estado);
}

bool ColunaDeTexto(Coluna c) {
  return c == Codigo || c == Remuneracao || c == CodCC || c == DescCC;
}

QFont FonteTexto() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(7);
  return f;
}

const clsPeriodo *Periodo(const RecordWindow &w) {
  const std::shared_ptr<Estado> e = estadoDe(w);
  return e ? e->periodo.get() : nullptr;
}

void SeleccionarPeriodo(RecordWindow &w) {
  const std::shared_ptr<Estado> e = estadoDe(w);
  if (!e || !e->periodo || !w.Ligacao())
    return;
  w.setEnabled(false);
  {
    frmPeriodoReclass p(QApplication::activeWindow() ? QApplication::activeWindow() : &w);
    p.AdoCn = w.Ligacao();
    p.Periodo = e->periodo.get();
    p.exec();
  }
  aplicarPeriodo(w, *e);
  if (w.FichaVisivel())
    w.MostraLista();
  w.CarregaLista(false);
  w.setEnabled(true);
}

namespace {

// The frame of the employee's days and hours.
constexpr const char *QuadroPessoa = "FrPessoa";

// The days-and-hours table's captions: its columns over the boxes' pairs, its two rows before them.
void poeTabelaPessoa(RecordWindow &w) {
  auto *quadro = w.Ficha()->findChild<QWidget *>(QString::fromLatin1(QuadroPessoa));
  auto *grelha = quadro ? qobject_cast<QGridLayout *>(quadro->layout()) : nullptr;
  if (!grelha)
    return;
  const char *colunas[] = {" Dia", " Semana", " Mês", "Férias", "Faltas", "Período"};
  for (int i = 0; i < 6; ++i) {
    auto *l = new QLabel(QString::fromUtf8(colunas[i]), quadro);
    l->setObjectName(QStringLiteral("lblColunaPessoa_%1").arg(i));
    grelha->addWidget(l, 0, 2 * (i + 1), 1, 2);
  }
  const char *linhas[] = {"Dias(s)", "Horas(s)"};
  for (int i = 0; i < 2; ++i) {
    auto *l = new QLabel(QString::fromUtf8(linhas[i]), quadro);
    l->setObjectName(QStringLiteral("lblLinhaPessoa_%1").arg(i));
    l->setMinimumWidth(l->sizeHint().width()); // whole, however narrow the strips above leave the card
    grelha->addWidget(l, i + 1, 0);
  }
}

// The reclassified slips' table, its period, the right to change them, the window's titles and the list's rows.
void declaraJanela(RecordWindowConfig &c) {
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("RecibosReclass");
  c.colunaId = QStringLiteral("IdReciboReclass");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.colunaNome = QStringLiteral("NomePessoa");
  c.condicao = QStringLiteral("NumPeriodo = ?");
  c.valoresCondicao = {-1};
  c.exigeEscrita.direito = DireitoReclassificacao;
  c.titulo = c.legenda = Titulo;
  c.tituloLista = c.tituloFicha = QStringLiteral("Lista de Recibos");
  // Wide enough for the card's days-and-hours table to show each figure whole.
  c.larguraMinima = 12705;
  c.alturaMinima = 8200;
  c.formVistas = 9909;
  c.comp.abreSempreNaLista = true;
  // The questions before unsaved changes are lost: OK or Cancel under a stop.
  c.comp.perdaOkCancelar = true;
  // F12 in the lines asks while "&Gravar" is on, an employee's new slip with nothing typed too.
  c.comp.f12LinhasPerguntaComGravar = true;
  // An employee may have several slips in the period: the card opened from the list shows the row's own;
  // the move keys, an employee chosen and the undo show his first slip, by its number, found by his id.
  c.comp.codigoPartilhado = true;
  c.comp.partilhadoSoAoAbrir = true;
  c.expressaoCodigo =
      QStringLiteral("(SELECT F.NumPessoa FROM Funcionario F WHERE F.IdPessoa = RecibosReclass.IdPessoa)");
  c.ordemProcura = QStringLiteral("NumRecibo");
  // Home and End alone walk the list from either face; Escape anywhere on the list face closes the window.
  c.comp.homeEndSemCtrl = true;
  c.comp.escapeFechaNaLista = true;
  // Escape after a change of the lines alone: the focus on "&Fechar", as with nothing changed.
  c.comp.escapeLinhasNaoPendentes = true;
  // The list's views box comes on with the list, saved views or none.
  c.comp.vistasListaActivas = true;
  c.textos.falhaLista = QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS");
  c.cabecalho1Lista = QStringLiteral("\rLista de Recibos");
  c.cabecalho3Lista = QStringLiteral("RECIBOS");
  // The list: the period's slips with their employee as the employee file names him.
  c.sqlLista = QStringLiteral(
      "SELECT * FROM (SELECT RECL.IdReciboReclass, RECL.NumRecibo, RECL.IdPessoa, FUNC.NumPessoa, FUNC.NomePessoa, "
      "RECL.IdCategoria, RECL.EstadoRecibo, RECL.TipoRecibo, RECL.NumPeriodo FROM RecibosReclass AS RECL "
      "LEFT JOIN Funcionario AS FUNC ON RECL.IdPessoa = FUNC.IdPessoa) AS LISTA");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("N.º Funcionário"), 1200,
                               QStringLiteral("Número do Funcionário"), QStringLiteral("N.º Funcionário : "));
  c.codigoLista.position = 4;
  c.colunaOrdemLista = QStringLiteral("NumRecibo");
}

// The card: the slip's number, date, kind and state, and the employee's data on the general and the IRS / social
// security tabs.
void declaraFicha(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  FichaDeclarada &f = c.ficha;
  const QString geral = QStringLiteral("Dados Gerais ");
  const QString irs = QStringLiteral("I.R.S. / Seg. Social");
  const QString reclass = QStringLiteral("Reclassificação");
  // Built as one strip, the lines' "Reclassificação" first; the header's two
  // tabs are then moved to a strip of their own above it (separaPastas).
  f.nomePastas = QStringLiteral("EcrTab1");
  f.pastas = {reclass, geral, irs};
  e->numero = f.inteiro(QStringLiteral("NumRecibo"), QStringLiteral("N.º Recibo :"), acima(0, 0))
                  .nome(QStringLiteral("EcrRecibo"))
                  .soLeitura()
                  .naLista(QStringLiteral("N.º Recibo"), 1200, QStringLiteral("Número do Recibo"),
                           QStringLiteral("N.º Recibo : "));
  e->registo =
      f.data(QStringLiteral("Registo"), QStringLiteral("Registo :"), acima(0, 1)).nome(QStringLiteral("EcrData_0"));
  e->tipo = f.lista(QStringLiteral("TipoRecibo"), QStringLiteral("Tipo :"),
                    {QStringLiteral("Recibo Mensal"), QStringLiteral("Recibo Extra (Férias, ...)")}, acima(1, 0))
                .nome(QStringLiteral("EcrTipo"))
                .valorNovo(0);
  // Who changed the slip last, and on which day: shown, never typed.
  e->utilizador =
      f.rotulo(QString(), QStringLiteral("Utilizador :"), acima(0, 2)).nome(QStringLiteral("lblUser_0")).proprio();
  e->alteracao = f.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(1, 2))
                     .nome(QStringLiteral("lblUser_1"))
                     .proprio();
  e->estado = f.titulo(QStringLiteral("Recibo Aberto"), acima(2, 0)).nome(QStringLiteral("lblEstado"));
  e->imagem = f.titulo(QString(), acima(3, 0)).nome(QStringLiteral("Imagem"));
  // The header values: the employee's as they stand, shown and never typed, in the payroll's percentage
  // format; the base salary in the money format.
  const QString percentagem = ConfigBase::daSessao().PercentagemFormato();
  const QString moeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  const auto valor = [&f, percentagem](const char *coluna, const char *legenda, const Lugar &l, const char *nome) {
    return Controlo<QDoubleSpinBox>(f.valor(QString::fromLatin1(coluna), QString::fromUtf8(legenda), 2, l)
                                        .formato(percentagem)
                                        .nome(QString::fromLatin1(nome))
                                        .soLeitura());
  };
  e->categoria = f.pesquisa(QStringLiteral("IdCategoria"), QStringLiteral("Categoria :"),
                            {QStringLiteral("CategoriaProf"), QStringLiteral("IdCategoria"),
                             QStringLiteral("CodCategoria"), QStringLiteral("DescCategoria")},
                            em(geral, 0, 0, 2))
                     .nome(QStringLiteral("EcrCombo_3"))
                     .soLeitura();
  // The employee's analytic centre: shown, never stored with the slip.
  e->analitico = f.pesquisa(QString(), QStringLiteral("Centro Analítico :"),
                            {QStringLiteral("CentroAnalitico"), QStringLiteral("IdCentroAnalitico"),
                             QStringLiteral("CodCentroAnalitico"), QStringLiteral("DescCentroAnalitico")},
                            em(geral, 6, 0, 2))
                     .nome(QStringLiteral("EcrCombo_0"))
                     .proprio()
                     .soLeitura();
  // The days and hours: a table of two rows, "Dias(s)" and "Horas(s)", under
  // the columns " Dia" to "Período" (their captions put in by poeTabelaPessoa),
  // each box from its column's pair on; the base salary beside it.
  const LugarQuadro tabela = f.quadro(QString::fromLatin1(QuadroPessoa), geral, 2, QString());
  e->diasSemana = valor("DiasSemana", "", tabela(1, 2), "EcrValor_3");
  e->horasDia = valor("HorasDia", "", tabela(2, 1), "EcrValor_4");
  e->horasSemana = valor("HorasSemana", "", tabela(2, 2), "EcrValor_5");
  const auto painel = [&f, percentagem](const char *legenda, const Lugar &l, const char *nome,
                                        const QString &formato = QString()) {
    return Controlo<QDoubleSpinBox>(f.valor(QString(), QString::fromUtf8(legenda), 2, l)
                                        .formato(formato.isEmpty() ? percentagem : formato)
                                        .nome(QString::fromLatin1(nome))
                                        .proprio());
  };
  e->painel = {painel(" Vencimento Base ", em(geral, 1, 0), "EcrValor_11", moeda),
               painel("", tabela(1, 3), "EcrValor_9"),
               painel("", tabela(1, 4), "EcrValor_6"),
               painel("", tabela(1, 5), "EcrValor_8"),
               painel("", tabela(1, 6), "EcrValor_7"),
               painel("", tabela(2, 3), "EcrValor_10"),
               painel("", tabela(2, 4), "EcrValor_12"),
               painel("", tabela(2, 5), "EcrValor_13")};
  e->segSocial = f.pesquisa(QStringLiteral("IdSegSocial"), QStringLiteral("Seg. Social :"),
                            {QStringLiteral("SegSocial"), QStringLiteral("IdSegSocial"), QStringLiteral("CodSegSocial"),
                             QStringLiteral("DescSegSocial")},
                            em(irs, 0, 0, 2))
                     .nome(QStringLiteral("EcrCombo_1"))
                     .soLeitura();
  e->taxaSSPessoa = valor("TaxaSSPessoa", "Taxa Funcionário :", em(irs, 1, 0), "EcrValor_0");
  e->taxaSSEmpresa = valor("TaxaSSEmpresa", "Taxa Empresa :", em(irs, 1, 1), "EcrValor_1");
  e->tabelaIRS = f.pesquisa(QStringLiteral("IdTabIRS"), QStringLiteral("Tabela I.R.S. :"),
                            {QStringLiteral("TabelaIRS"), QStringLiteral("IdTabIRS"), QStringLiteral("CodTabIRS"),
                             QStringLiteral("DescTabIRS")},
                            em(irs, 2, 0, 2))
                     .nome(QStringLiteral("EcrCombo_2"))
                     .soLeitura();
  e->titulaIRS = f.inteiro(QStringLiteral("TitulaIRS"), QStringLiteral("Titulares :"), em(irs, 3, 0))
                     .nome(QStringLiteral("EcrNumero_0"))
                     .soLeitura();
  e->filhosIRS = f.inteiro(QStringLiteral("FilhosIRS"), QStringLiteral("Dependentes :"), em(irs, 3, 1))
                     .nome(QStringLiteral("EcrNumero_1"))
                     .soLeitura();
  e->opcaoIRS = f.titulo(descricaoTaxaIRS(0), em(irs, 5, 0)).nome(QStringLiteral("lblIRS_0"));
  e->valTxIRS = valor("ValTxAdicionalIRS", "Taxa :", em(irs, 4, 1), "EcrValor_2");
}

// The list's own columns.
void declaraColunasLista(RecordWindowConfig &c) {
  // The list's coded columns.
  GridColumn estado =
      colunaGrelha(QStringLiteral("EstadoRecibo"), QStringLiteral("Estado"), 1400, QStringLiteral("Estado do Recibo"),
                   QStringLiteral("Estado: "), QStringLiteral("Estado N/ Definido"));
  estado.valueList.add(0, QStringLiteral("Aberto"), ImagemEstado(0));
  estado.valueList.add(1, QStringLiteral("Processado"), ImagemEstado(1));
  estado.valueList.add(2, QStringLiteral("Encerrado"), ImagemEstado(2));
  GridColumn tipo =
      colunaGrelha(QStringLiteral("TipoRecibo"), QStringLiteral("Tipo"), 1400, QStringLiteral("Tipo do Recibo"),
                   QStringLiteral("Tipo: "), QStringLiteral("Tipo N/ Definido"));
  tipo.valueList.add(0, QStringLiteral("Mensal"));
  tipo.valueList.add(1, QStringLiteral("Extra"));
  GridColumn nome = colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3500,
                                 QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Funcionário: "));
  GridColumn categoria = colunaGrelha(QStringLiteral("IdCategoria"), QStringLiteral("Categoria"), 3500,
                                      QStringLiteral("Categoria Profissional do Funcionário"),
                                      QStringLiteral("Categoria: "), QStringLiteral("N/ Definido"));
  // Their places: the keys, the state, the slip's and the employee's numbers, his name, category and the type.
  GridColumn pessoa = colunaGrelha(QStringLiteral("IdPessoa"));
  pessoa.position = 1;
  estado.position = 2;
  nome.position = 5;
  categoria.position = 6;
  tipo.position = 7;
  for (CampoFicha &campo : c.ficha.campos)
    if (campo.colunaLista && campo.coluna == QLatin1String("NumRecibo"))
      campo.colunaLista->position = 3;
  c.colunasExtra << pessoa << estado << nome << categoria << tipo;

  // The categories as CategoriaProf holds them at every read of the list.
  c.antesDaLista += [](RecordWindow &w) {
    if (!w.Ligacao())
      return;
    QString erro;
    w.Grelha()->setColumnValueList(QStringLiteral("IdCategoria"), frmRecibos::ValoresCategoria(w.Ligacao(), &erro));
    // The categories not read: told as the list's own failure, the list still read with what it has.
    if (!erro.isEmpty()) {
      QString m = QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  };
}

// The card's two tab strips: the header's "Dados Gerais " and "I.R.S. / Seg.
// Social" above the lines' "Reclassificação", which keeps the grid and the
// room left.
void separaPastas(RecordWindow &w, Estado &e) {
  QTabWidget *linhas = w.Pastas();
  auto *raiz = linhas ? qobject_cast<QBoxLayout *>(linhas->parentWidget()->layout()) : nullptr;
  if (!raiz)
    return;
  auto *cabecalho = new QTabWidget(linhas->parentWidget());
  cabecalho->setObjectName(QStringLiteral("EcrTab"));
  while (linhas->count() > 1) {
    const QString legenda = linhas->tabText(1);
    QWidget *pagina = linhas->widget(1);
    linhas->removeTab(1);
    cabecalho->addTab(pagina, legenda);
  }
  cabecalho->setCurrentIndex(0);
  raiz->insertWidget(raiz->indexOf(linhas), cabecalho, 0);
  e.pastasCabecalho = cabecalho;
}

// Both strips follow the card's mode: a card cleared for a new slip has them
// closed on their first tab, every other mode opens them on the tab shown.
void pastasDoModo(RecordWindow &w, const Estado &e, EstadoFicha::Modo m) {
  const bool fechadas = m == EstadoFicha::Modo::Insercao;
  for (QTabWidget *t : {w.Pastas(), static_cast<QTabWidget *>(e.pastasCabecalho.data())}) {
    if (!t)
      continue;
    if (fechadas)
      t->setCurrentIndex(0);
    t->setEnabled(!fechadas);
  }
}

// The list's rows in their two colours, odd and even.
void corLinhasLista(RecordWindow &w) {
  for (QTreeView *v : {w.Grelha()->tableView(), w.Grelha()->frozenView()}) {
    if (!v)
      continue;
    QPalette p = v->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 191));
    p.setColor(QPalette::AlternateBase, QColor(176, 215, 193));
    v->setPalette(p);
  }
}

// The window made: its captions, the period and the lines' tables read, and the period asked for.
void ligaPreparacao(RecordWindowConfig &c, std::shared_ptr<Estado> e) {
  c.preparaJanela += [e](RecordWindow &w) {
    new ParteEstado(&w, e);
    e->janela = &w;
    separaPastas(w, *e);
    poeTabelaPessoa(w);
    w.RotuloCodigo()->setText(QStringLiteral("Funcionário :"));
    // The employee picked from those the pay run processes, his number in the code box.
    ListaCodigo::Cria(w, QStringLiteral("EcrFuncionario"), ListaCodigo::SqlFuncionariosProcessados(w));
    if (QComboBox *b = e->analitico.em(w))
      b->setEnabled(false);
    // A slip not yet numbered shows no number.
    if (QSpinBox *n = e->numero.em(w))
      n->setSpecialValueText(QStringLiteral(" "));
    w.Barra()->setItemTip(QStringLiteral("FICHA"), QStringLiteral("ADDRECIBO"),
                          QStringLiteral("Adiccionar um Recibo para este Funcionário"));
    w.Barra()->setItemTip(QStringLiteral("LISTA"), QStringLiteral("MUDA"),
                          QStringLiteral("Mudar o Funcionário no recibo"));
    if (DbConnection *cn = w.Ligacao()) {
      e->periodo = std::make_unique<clsPeriodo>(*Sessao::atual().relogio);
      e->periodo->setAdoCn(cn);
      e->periodo->CarregaPeriodo(Sessao::atual().DataTrabalho);
      if (e->periodo->Numero() <= 0) {
        const int ultimo = cn->scalar(QStringLiteral("SELECT MAX(NumPeriodo) FROM Periodo")).toInt();
        e->periodo->LoadPeriodo(ultimo);
      }
      carregarTabelasLinhas(*cn, *e);
    }
    aplicarPeriodo(w, *e);
    criarRegistoLinha(w, *e);
    corLinhasLista(w);
    if (LayoutGrid *g = grelha(w)) {
      g->printSettings().header1 = QStringLiteral("\rReclassificações");
      g->printSettings().header3 = QStringLiteral("RECLASSIFICAÇÕES DE RECIBOS");
      // The lines keep their order: a click on a column's header sorts nothing.
      QObject::disconnect(g->tableView()->header(), &QHeaderView::sectionClicked, g, nullptr);
    }
    // The period is chosen once the window shows, disabled until then.
    w.setEnabled(false);
    QPointer<RecordWindow> janela(&w);
    QTimer::singleShot(50, &w, [janela] {
      if (janela)
        SeleccionarPeriodo(*janela);
    });
  };
}

// The last change's user and day on the card.
void poeAlteracao(RecordWindow &w, const Estado &e, const QString &utilizador, const QString &dia) {
  if (QLabel *u = e.utilizador.em(w))
    u->setText(utilizador);
  if (QLabel *d = e.alteracao.em(w))
    d->setText(dia);
}

// The card emptied or shown: the employee's data and the slip's state.
void ligaFicha(RecordWindowConfig &c, std::shared_ptr<Estado> e) {
  c.limpaFicha += [e](RecordWindow &w, const QString &codigo) {
    const int id = w.Ligacao() ? idPessoaDe(*w.Ligacao(), codigo) : 0;
    if (QSpinBox *n = e->numero.em(w))
      n->setValue(0);
    if (QDateEdit *d = e->registo.em(w)) {
      d->setDate(Sessao::atual().DataTrabalho);
      e->registoMostrado = d->date();
    }
    poeAlteracao(w, *e, w.Loja() ? w.Loja()->Contexto().utilizador : QString(),
                 Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
    carregarDadosFuncionario(w, *e, id, true);
    carregarDadosPessoa(w, *e, id);
    mostrarEstadoRecibo(w, *e, 0);
    if (QComboBox *t = e->tipo.em(w))
      t->setEnabled(true);
  };
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &r) {
    const int id = r.value(QStringLiteral("IdPessoa")).toInt();
    // The employee as the employee file numbers him now, not the number the slip was stored under (an
    // employee no longer on file keeps that one).
    if (DbConnection *cn = w.Ligacao(); cn && id > 0) {
      const QString numero =
          cn->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {id}).toString().trimmed();
      if (!numero.isEmpty() && numero != w.Codigo()->text().trimmed())
        w.Codigo()->setText(numero);
    }
    // A slip stored without a registration date leaves the date shown before it.
    if (QDateEdit *d = e->registo.em(w)) {
      const QVariant dia = r.value(QStringLiteral("Registo"));
      if (dia.isNull() || dia.toString().trimmed().isEmpty())
        d->setDate(e->registoMostrado);
      else
        e->registoMostrado = d->date();
    }
    poeAlteracao(w, *e, r.value(QStringLiteral("ControloUser")).toString().trimmed(),
                 CV2004RotinasBase::InverteData(r.value(QStringLiteral("ControloData")).toString().trimmed()));
    carregarDadosFuncionario(w, *e, id, false);
    carregarDadosPessoa(w, *e, id);
    mostrarEstadoRecibo(w, *e, r.value(QStringLiteral("EstadoRecibo")).toInt());
  };
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) {
    pastasDoModo(w, *e, m);
    if (QComboBox *t = e->tipo.em(w))
      t->setEnabled(e->estadoRecibo == 0);
  };
}

// What a save checks and writes: the slip's header and its lines.
void ligaGravacao(RecordWindowConfig &c, std::shared_ptr<Estado> e) {
  // Before anything is written: a closed slip, which may no longer change, and the lines' signs.
  c.operacaoPermitida = [e](RecordWindow &w) {
    if (e->estadoRecibo == 2) {
      CV2004RotinasBase::Mensagem(
          QStringLiteral("O recibo n.º %1 está encerrado: as suas linhas não podem ser alteradas.")
              .arg(e->numero.em(w) ? e->numero.em(w)->value() : 0),
          Titulo, 2, 0, &w);
      return false;
    }
    const int n = ReciboReclass::LinhaInvalida(linhasDaFicha(w));
    if (n > 0) {
      CV2004RotinasBase::Mensagem(ReciboReclass::TextoLinhaInvalida(n),
                                  QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 2, 0, &w);
      if (LayoutGrid *g = grelha(w)) {
        g->setCurrentRow(n - 1);
        g->tableView()->setFocus();
      }
      return false;
    }
    return true;
  };
  c.dadosFicha += [e](RecordWindow &w, RegistoDados &r) {
    if (e->periodo) {
      r.poe(QStringLiteral("NumPeriodo"), e->periodo->Numero());
      r.poe(QStringLiteral("DataIniPeriodo"), e->periodo->DataInicial());
      r.poe(QStringLiteral("DataFimPeriodo"), e->periodo->DataFinal());
    }
    ReciboReclass::PoeLinhas(r, linhasDaFicha(w));
  };
  c.regras = [](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    return ReciboReclass::Verifica(cn, ctx, r, erro) && ReciboReclass::PreparaCabecalho(cn, ctx, r, erro);
  };
  c.passosGravacao << RecordStoreConfig::Regra(ReciboReclass::GravaLinhas);
  // A reclassified slip header is not deleted from this window.
  c.accaoPropria = [](RecordWindow &, const QString &chave) { return chave == QLatin1String("ELIMINAR"); };
}

// The list's and the card's printing.
void ligaImpressao(RecordWindowConfig &c, std::shared_ptr<Estado> e) {
  c.imprimeLista = [e](RecordWindow &w, bool directo) { imprime(w, *e, directo); };
  // The card previews its lines in any mode; it prints nothing directly.
  c.botoesDefinidos += [](RecordWindow &w) {
    if (!w.FichaVisivel())
      return;
    if (QAction *a = w.Tecla(QStringLiteral("PREVIEW")))
      a->setEnabled(true);
    if (QAction *a = w.Tecla(QStringLiteral("IMPRIMIR")))
      a->setEnabled(false);
  };
}

// The toolbar's keys, the grid's tools in one drop-down, and the side bar's commands.
void declaraBarra(RecordWindowConfig &c) {
  c.barraPropria = TeclasBarra::Escolha(
      {"GRAVAR",  "ANULAR",   "NOVO",     "ELIMINAR",   "",         "FICHA", "LISTAR", "",       "REFRESCAR",
       "",        "OPGRELHA", "",         "PREVIEW",    "IMPRIMIR", "",      "COMBO",  "LAYOUT", "",
       "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "",         "HELP",  "SAIR"});
  c.menuGrelha = {{"COLUNAS", "Configurar Colunas"},
                  {"AGRUPAR", "Grupos(Sim/Não)"},
                  {"PROCURAR", "Procurar"},
                  {"ORDENAR", "Ordenar"},
                  {"FILTRAR", "Filtrar"}};
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("PERIODO"), QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR"),
                  QStringLiteral("MUDA")};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("PERIODO"),
                                                      QStringLiteral("Seleccionar Período"),
                                                      [](RecordWindow &w) { SeleccionarPeriodo(w); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("MUDA"),
                                                      QStringLiteral("Alterar Funcionário"),
                                                      [](RecordWindow &w) { mudarFuncionario(w); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("ADDRECIBO"),
                                                      QStringLiteral("Adiccionar Novo Recibo"),
                                                      [](RecordWindow &w) { criarReciboAdicional(w); }};
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  declaraJanela(c);
  auto e = std::make_shared<Estado>();
  declaraFicha(c, e);
  declaraColunasLista(c);
  c.detalhes << linhas();
  GrelhaLinhas::NaFicha(c, 0, declaracaoLinhas(e));
  ligaPreparacao(c, e);
  ligaFicha(c, e);
  ligaGravacao(c, e);
  ligaImpressao(c, e);
  declaraBarra(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmReclass2005
