#include "frmReclass2005.h"

#include "ReciboReclass.h"
#include "ReclassSchema.h"
#include "clsDadosReclassificacao.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "frmPeriodoReclass.h"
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
#include "shell/ContextoSessao.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>
#include <memory>

namespace frmReclass2005 {

QString Chave(Coluna c) {
  return QString::number(int(c));
}

namespace {

const QString Titulo = QStringLiteral("Reclassificação de Recibos");
constexpr int NumColunas = 30;
constexpr int LinhasMinimas = 12;

struct CodigoRem {
  int id = 0;
  QString codigo, descricao;
  int valBase = 0, valUnit = 0, valRef = 0, flag1 = 0;
  Money coeficiente, divisor, valor;
};

struct Centro {
  int id = 0;
  QString codigo, descricao;
};

// What the window keeps between cards: its period, the look-up lists of the
// line editors, the employee's pay data and line formula, and the slip's state.
struct Estado {
  std::unique_ptr<clsPeriodo> periodo;
  QVector<CodigoRem> codigos;
  QVector<Centro> centros, analiticos;
  std::unique_ptr<PayrollContext> contexto;
  std::unique_ptr<clsDadosPessoa> pessoa;
  std::unique_ptr<clsProcessaDiasHoras> diasHoras;
  clsCalculo calculo;
  int estadoRecibo = 0;
  int idPessoa = 0;
  QPointer<RecordWindow> janela;
  // The window's print preview of its list or of the card's lines.
  QPointer<frm2004Preview> preVisualizacao;
  // The card's fields this window fills itself.
  Controlo<QSpinBox> numero;
  Controlo<QComboBox> tipo;
  Controlo<QDateEdit> registo;
  Controlo<QLabel> estado;
  Controlo<QLabel> imagem; // the state's picture
  Controlo<QLabel> opcaoIRS;
  QVector<Controlo<QDoubleSpinBox>> painel; // the employee's pay data, in the order of Painel below
  Controlo<QDoubleSpinBox> diasSemana, horasDia, horasSemana, taxaSSPessoa, taxaSSEmpresa, valTxIRS;
  Controlo<QSpinBox> titulaIRS, filhosIRS;
  Controlo<QComboBox> categoria, segSocial, tabelaIRS, analitico;
  QPointer<QLabel> detalhes; // the current line's registration, under the lines
};

enum Painel {
  VencimentoBase,
  DiasPeriodo,
  DiasFerias,
  DiasFaltas,
  DiasSemFaltas,
  HorasPeriodo,
  HorasFerias,
  HorasFaltas
};

LayoutGrid *grelha(const RecordWindow &w) {
  GrelhaDetalhe *g = w.Detalhe(0);
  return g ? g->Grelha() : nullptr;
}

GrelhaLinhas *linhasDe(const RecordWindow &w) {
  return w.Parte<GrelhaLinhas>();
}

Money quantia(const LinhaGrelha &l, Coluna c) {
  return l.quantia(Chave(c));
}

int inteiro(const LinhaGrelha &l, Coluna c) {
  return l.inteiro(Chave(c));
}

// An amount as a line keeps it: nothing for zero, shown blank.
QVariant numero(Money m) {
  return m.isZero() ? QVariant() : QVariant::fromValue(m);
}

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
  if (LayoutGrid *g = grelha(w)) {
    QPalette p = g->tableView()->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(estado == 2 ? QPalette::ToolTipBase : QPalette::Base));
    g->tableView()->setPalette(p);
  }
}

// The current line's registration under the lines: its creation date, the
// user and date of its last change; nothing for a line without a code.
void mostrarRegistoLinha(RecordWindow &w, Estado &e) {
  const GrelhaLinhas *g = linhasDe(w);
  if (!e.detalhes || !g)
    return;
  const int linha = g->Actual();
  if (linha < 0 || linha >= g->Quantas() || g->Linha(linha).texto(Chave(Codigo)).isEmpty()) {
    e.detalhes->clear();
    return;
  }
  const LinhaGrelha &l = g->Linha(linha);
  const auto dia = [&l](Coluna c) {
    const QDate d = l.dia(Chave(c));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
  };
  e.detalhes->setText(QStringLiteral("Registo : %1 [%2, %3]").arg(dia(Registo), l.texto(Chave(Utilizador)), dia(Data)));
}

// The label placed under the line grid, the whole width.
void criarRegistoLinha(RecordWindow &w, Estado &e) {
  LayoutGrid *g = grelha(w);
  QWidget *pai = g ? g->parentWidget() : nullptr;
  if (!pai)
    return;
  auto *l = new QLabel(pai);
  l->setObjectName(QStringLiteral("lblDetalhes"));
  if (auto *caixa = qobject_cast<QBoxLayout *>(pai->layout()))
    caixa->insertWidget(caixa->indexOf(g) + 1, l);
  else if (auto *quadro = qobject_cast<QGridLayout *>(pai->layout()))
    quadro->addWidget(l, quadro->rowCount(), 0, 1, qMax(1, quadro->columnCount()));
  e.detalhes = l;
  QPointer<RecordWindow> janela(&w);
  Estado *estado = &e;
  const auto mostra = [janela, estado] {
    if (janela)
      mostrarRegistoLinha(*janela, *estado);
  };
  QObject::connect(g->tableView()->selectionModel(), &QItemSelectionModel::currentChanged, l, mostra);
  QObject::connect(g->dataModel(), &QAbstractItemModel::modelReset, l, mostra);
  QObject::connect(g->dataModel(), &QAbstractItemModel::dataChanged, l, mostra);
}

// --- Look-up lists of the line editors -------------------------------------------

void carregarTabelasLinhas(DbConnection &cn, Estado &e) {
  e.codigos.clear();
  e.centros.clear();
  e.analiticos.clear();
  QSqlQuery q;
  if (cn.query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem, VALBASE, ValorRem, VALUNIT, VALREF, FLAG1, "
                                 "Coeficiente, DivisorRem FROM CodRemuneracoes WHERE TipoCodRem = 0 ORDER BY CodRem")))
    while (q.next()) {
      CodigoRem r;
      r.id = q.value(0).toInt();
      r.codigo = q.value(1).toString().trimmed();
      r.descricao = q.value(2).toString().trimmed();
      r.valBase = q.value(3).toInt();
      r.valor = CV2004RotinasBase::ValorDeTexto(q.value(4).toString());
      r.valUnit = q.value(5).toInt();
      r.valRef = q.value(6).toInt();
      r.flag1 = q.value(7).toInt();
      r.coeficiente = CV2004RotinasBase::ValorDeTexto(q.value(8).toString());
      r.divisor = CV2004RotinasBase::ValorDeTexto(q.value(9).toString());
      e.codigos << r;
    }
  const auto centros = [&cn](const QString &sql, QVector<Centro> &lista) {
    QSqlQuery c;
    if (cn.query(c, sql))
      while (c.next())
        lista << Centro{c.value(0).toInt(), c.value(1).toString().trimmed(), c.value(2).toString().trimmed()};
  };
  centros(QStringLiteral("SELECT IdCCusto, CodCCusto, DescCCusto FROM CCusto ORDER BY CodCCusto"), e.centros);
  centros(QStringLiteral("SELECT IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico FROM CentroAnalitico "
                         "ORDER BY CodCentroAnalitico"),
          e.analiticos);
}

// --- The lines ------------------------------------------------------------------------

// The stored lines of the slip on the card, in the order of their codes.
QVector<QVariantMap> carregarLinhas(RecordWindow &w, Estado &e) {
  QVector<QVariantMap> linhas;
  const int idRecibo = w.IdRegisto().toInt();
  QSqlQuery q;
  if (!w.Ligacao() || idRecibo <= 0 ||
      !w.Ligacao()->query(
          q,
          QStringLiteral(
              "SELECT BASER.IdReclassificado, BASER.IdReciboReclass, BASER.NumRecibo, BASER.IdPessoa, "
              "BASER.CodPessoa, BASER.IdCodRem, BASEREM.VALBASE, BASEREM.VALUNIT, BASEREM.VALREF, "
              "BASEREM.DivisorRem, BASEREM.Coeficiente, BASEREM.ValorRem, BASEREM.FLAG1, BASEREM.CodRem, "
              "BASEREM.DescCodRem, BASER.IdCCusto, BASECC.CodCCusto, BASECC.DescCCusto, BASER.IdCategoria, "
              "BASECAT.CodCentroAnalitico, BASER.NDiasRecl, BASER.NHorasRecl, BASER.VUniRecl, BASER.VTotalRecl, "
              "BASER.Registo, BASER.ControloUser, BASER.ControloData "
              "FROM Reclassificado AS BASER "
              "LEFT JOIN CodRemuneracoes AS BASEREM ON BASEREM.IdCodRem = BASER.IdCodRem "
              "LEFT JOIN CCusto AS BASECC ON BASECC.IdCCusto = BASER.IdCCusto "
              "LEFT JOIN CentroAnalitico AS BASECAT ON BASECAT.IdCentroAnalitico = BASER.IdCategoria "
              "WHERE BASER.IdReciboReclass = ? AND BASER.NumPeriodo = ? ORDER BY BASER.CodRem, BASER.IdReclassificado"),
          {idRecibo, e.periodo ? e.periodo->Numero() : 0}))
    return linhas;
  // The query's columns in the order of the line's, up to the code's units; then from the code on.
  static const Coluna antes[] = {IdRecl,  IdRec,  NumRec, IdP,     CodP,     IdRem,  ValBase,
                                 ValUnit, ValRef, DivRem, CoefRem, ValorRem, EditUni};
  static const Coluna depois[] = {Codigo, Remuneracao, IdCC,     CodCC,  DescCC,  IdCat,      CodCat,
                                  Dias,   Horas,       Unitario, Global, Registo, Utilizador, Data};
  static const QList<Coluna> textos{CodP, Codigo, Remuneracao, CodCC, DescCC, CodCat, Utilizador};
  static const QList<Coluna> quantias{DivRem, CoefRem, ValorRem, Dias, Horas, Unitario, Global};
  while (q.next()) {
    QVariantMap l;
    const auto poe = [&](Coluna c, int i) {
      const QVariant v = q.value(i);
      if (textos.contains(c))
        l.insert(Chave(c), v.toString().trimmed());
      else if (quantias.contains(c))
        l.insert(Chave(c), numero(Money::fromVariant(v)));
      else if (c == Registo || c == Data)
        l.insert(Chave(c),
                 v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate));
      else
        l.insert(Chave(c), v.toInt());
    };
    int i = 0;
    for (Coluna c : antes)
      poe(c, i++);
    for (Coluna c : depois)
      poe(c, i++);
    // Whether the code counts its quantity in hours, by its formula.
    clsCalculo c = e.calculo;
    c.setCoeficiente(Money::fromVariant(q.value(10)));
    c.setUnidadeBase(q.value(6).toInt());
    c.setUnidadeDivisor(q.value(7).toInt());
    c.setUnidadeFactor(q.value(8).toInt());
    c.setNumeroHoras(Money::fromVariant(q.value(9)));
    c.setNumeroDias(Money::fromVariant(q.value(9)));
    c.setValorFixo(Money::fromVariant(q.value(11)));
    c.setQuantidade(Money::fromInt(1));
    c.CalculaRemuneracao();
    l.insert(Chave(EditHoras), c.UnidadeHoras() ? 1 : 0);
    l.insert(Chave(EditDias), c.UnidadeHoras() ? 0 : 1);
    linhas << l;
  }
  return linhas;
}

bool editavel(const RecordWindow &w, const Estado &e) {
  // Lines of a processed or closed slip stay as they are, and a card needs its employee.
  return e.estadoRecibo == 0 && !w.CodigoMostrado().trimmed().isEmpty() && w.Modo() != int(EstadoFicha::Modo::Insercao);
}

// The line's value: unit value times its hours (counted in hours) or its days, to four decimals.
Money calcularValorLinha(const LinhaGrelha &l, const Estado &e) {
  const Money quantidade = e.calculo.UnidadeHoras() ? quantia(l, Horas) : quantia(l, Dias);
  return ReciboReclass::ValorLinha(quantia(l, Unitario), quantidade);
}

void carregaCodigoNoCalculo(Estado &e, const LinhaGrelha &l) {
  e.calculo.setCoeficiente(quantia(l, CoefRem));
  e.calculo.setUnidadeBase(inteiro(l, ValBase));
  e.calculo.setUnidadeDivisor(inteiro(l, ValUnit));
  e.calculo.setUnidadeFactor(inteiro(l, ValRef));
  e.calculo.setNumeroHoras(quantia(l, DivRem));
  e.calculo.setNumeroDias(quantia(l, DivRem));
  e.calculo.setValorFixo(quantia(l, ValorRem));
  e.calculo.setQuantidade(Money::fromInt(1));
  e.calculo.CalculaRemuneracao();
}

// A pay code chosen brings its formula's data and its unit value.
void poeCodigo(RecordWindow &w, Estado &e, GrelhaLinhas &g, int linha, const CodigoRem &r) {
  Money valor = r.valor;
  if (valor.isZero() && w.Ligacao())
    valor = Money::fromVariant(w.Ligacao()->scalar(
        QStringLiteral("SELECT ValorRem FROM Remuneracoes WHERE IdCodRem = ? AND IdPessoa = ?"), {r.id, e.idPessoa}));
  e.calculo.setCoeficiente(r.coeficiente);
  e.calculo.setUnidadeBase(r.valBase);
  e.calculo.setUnidadeDivisor(r.valUnit);
  e.calculo.setUnidadeFactor(r.valRef);
  e.calculo.setNumeroHoras(r.divisor);
  e.calculo.setNumeroDias(r.divisor);
  e.calculo.setValorFixo(valor);
  e.calculo.setQuantidade(Money::fromInt(1));
  e.calculo.CalculaRemuneracao();
  const auto poe = [&](Coluna c, const QVariant &v) { g.Poe(linha, Chave(c), v); };
  poe(IdRem, r.id);
  poe(EditHoras, e.calculo.UnidadeHoras() ? 1 : 0);
  poe(EditDias, e.calculo.UnidadeHoras() ? 0 : 1);
  poe(EditUni, r.flag1);
  poe(Codigo, r.codigo);
  poe(Remuneracao, r.descricao);
  poe(ValBase, r.valBase);
  poe(ValUnit, r.valUnit);
  poe(ValRef, r.valRef);
  poe(CoefRem, numero(r.coeficiente));
  poe(DivRem, numero(r.divisor));
  poe(ValorRem, numero(valor));
  poe(Unitario, numero(e.calculo.ValorUnitario()));
}

// A centre chosen by its code or designation (none for an empty choice): its id and texts.
bool poeCentro(GrelhaLinhas &g, int linha, const QVector<Centro> &lista, bool porCodigo, const QString &texto,
               Coluna id, Coluna codigo, std::optional<Coluna> descricao) {
  const Centro *achado = nullptr;
  for (const Centro &c : lista)
    if ((porCodigo ? c.codigo : c.descricao).compare(texto, Qt::CaseInsensitive) == 0)
      achado = &c;
  if (!achado && !texto.isEmpty())
    return false;
  g.Poe(linha, Chave(id), achado ? QVariant(achado->id) : QVariant());
  g.Poe(linha, Chave(codigo), achado ? achado->codigo : QString());
  if (descricao)
    g.Poe(linha, Chave(*descricao), achado ? achado->descricao : QString());
  return true;
}

// Whether the line's pay code lets its unit value be typed (its FLAG1 as the
// line took it with the code; a code no longer listed does).
bool unitarioEditavel(const LinhaGrelha &l) {
  return inteiro(l, IdRem) > 0 && inteiro(l, EditUni) == 0;
}

// A value chosen or typed in a line: the rest of the line follows it (a code
// its data, a centre its texts, new days their hours, new hours their days,
// and the line's value), and Enter goes on to the cell that comes next for
// it; a choice not in its list is refused with its message.
bool aceitaValor(RecordWindow &w, Estado &e, GrelhaLinhas &g, int linha, Coluna c, QVariant &valor, QString &erro) {
  const QString texto = valor.toString().trimmed();
  const LinhaGrelha antes = g.Linha(linha);
  const auto segue = [&](Coluna k) { g.Segue(linha, Chave(k)); };
  switch (c) {
  case Codigo:
  case Remuneracao: {
    if (texto.isEmpty()) {
      g.Limpa(linha); // no pay code: nothing of the line is kept
      valor = QString();
      segue(c == Codigo ? Remuneracao : Codigo);
      return true;
    }
    for (const CodigoRem &r : e.codigos)
      if ((c == Codigo ? r.codigo : r.descricao).compare(texto, Qt::CaseInsensitive) == 0) {
        // The code the line already has brings nothing anew: a unit value typed by hand stays.
        if (r.id != inteiro(antes, IdRem))
          poeCodigo(w, e, g, linha, r);
        valor = c == Codigo ? r.codigo : r.descricao;
        segue(CodCC);
        return true;
      }
    erro = c == Codigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido.");
    return false;
  }
  case CodCC:
  case DescCC:
    if (texto.isEmpty()) {
      // Nothing chosen: the line keeps the centre it had.
      valor = antes.valor(Chave(c));
      segue(c == CodCC ? DescCC : CodCC);
      return true;
    }
    if (!poeCentro(g, linha, e.centros, c == CodCC, texto, IdCC, CodCC, DescCC)) {
      erro = c == CodCC ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido.");
      return false;
    }
    valor = g.Linha(linha).valor(Chave(c)); // as the list writes it
    segue(CodCat);
    return true;
  case CodCat:
    if (texto.isEmpty())
      valor = antes.valor(Chave(c));
    else if (!poeCentro(g, linha, e.analiticos, true, texto, IdCat, CodCat, std::nullopt)) {
      erro = QStringLiteral("Registo Inválido.");
      return false;
    } else
      valor = g.Linha(linha).valor(Chave(c));
    segue(inteiro(antes, EditHoras) == 1 ? Horas : Dias);
    return true;
  default:
    break;
  }
  const Money m = CV2004RotinasBase::ValorDeTexto(texto);
  valor = numero(m);
  // A number confirmed as the line holds it (to four decimals) changes nothing else.
  const bool mudou = m != quantia(antes, c);
  // The line as it will be, for what follows from the value.
  LinhaGrelha l = antes;
  l.valores.insert(Chave(c), valor);
  const auto poe = [&](Coluna k, const QVariant &v) {
    l.valores.insert(Chave(k), v);
    g.Poe(linha, Chave(k), v);
  };
  const Coluna unitario = unitarioEditavel(antes) ? Unitario : Global;
  if (c == Dias) {
    if (mudou && !m.isZero()) {
      carregaCodigoNoCalculo(e, l);
      poe(Horas, numero(m.multiply(e.calculo.HorasDia())));
      poe(Global, numero(calcularValorLinha(l, e)));
    }
    segue(m.isZero() ? Horas : unitario);
  } else if (c == Horas) {
    if (mudou) {
      carregaCodigoNoCalculo(e, l);
      poe(Global, numero(calcularValorLinha(l, e)));
      poe(Dias, inteiro(l, EditHoras) != 1 ? numero(m.divide(e.calculo.HorasDia()).value_or(Money())) : QVariant());
    }
    segue(unitario);
  } else if (c == Unitario) {
    if (mudou) {
      carregaCodigoNoCalculo(e, l);
      poe(Global, numero(calcularValorLinha(l, e)));
    }
    segue(Global);
  } else if (c == Global) {
    // On to the next line's code; after the last line, a new one.
    if (linha + 1 >= g.Quantas()) {
      QPointer<GrelhaLinhas> grelhaLinhas(&g);
      // Queued before the grid opens the next cell, so that the line is there.
      QTimer::singleShot(0, &g, [grelhaLinhas] {
        if (grelhaLinhas)
          grelhaLinhas->InsereLinha(true);
      });
    }
    g.Segue(linha + 1, Chave(Codigo));
  }
  return true;
}

// The lines as the save writes them.
QVector<ReciboReclass::Linha> linhasDaFicha(const RecordWindow &w) {
  QVector<ReciboReclass::Linha> linhas;
  const GrelhaLinhas *g = linhasDe(w);
  if (!g)
    return linhas;
  for (int r = 0; r < g->Quantas(); ++r) {
    const LinhaGrelha &v = g->Linha(r);
    ReciboReclass::Linha l;
    l.numero = r + 1;
    l.idCodRem = inteiro(v, IdRem);
    if (l.idCodRem <= 0)
      continue;
    l.codRem = v.texto(Chave(Codigo));
    l.valRef = inteiro(v, ValRef);
    l.idCCusto = inteiro(v, IdCC);
    l.idCentroAnalitico = inteiro(v, IdCat);
    l.dias = quantia(v, Dias);
    l.horas = quantia(v, Horas);
    l.unitario = quantia(v, Unitario);
    l.global = quantia(v, Global);
    l.registo = v.dia(Chave(Registo));
    l.utilizador = v.texto(Chave(Utilizador));
    l.data = v.dia(Chave(Data));
    linhas << l;
  }
  return linhas;
}

ColunaLinha colunaLinha(Coluna c, const char *legenda, int largura = 0, const char *descricao = "",
                        GridValueType tipo = GridValueType::Text, const QString &formato = QString()) {
  ColunaLinha l = ColunaLinha::De(Chave(c), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao));
  l.tipada(tipo, formato);
  if (largura > 0)
    l.editada(GridEditKind::TextBox);
  if (tipo == GridValueType::Money)
    l.alinhamento = GridAlignment::Right;
  return l;
}

DetalheFicha linhas() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridDetalhes_0");
  d.pasta = QStringLiteral("Reclassificação");
  d.nomeVistas = QStringLiteral("cbViewsRECL");
  d.formVistas = 9910;
  d.sql = QStringLiteral("SELECT IdReclassificado FROM Reclassificado");
  d.condicao = QStringLiteral("IdReciboReclass = ?");
  d.soEmConsulta = false;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE RECLASSIFICAÇÕES");
  // Its rows are the grid's own, not a query the grid printing could read again.
  d.imprimivel = false;
  return d;
}

// The slip's lines: a pay code, cost centre or analytic centre chosen from
// its list, days, hours, a unit value (unless the code fixes it) and a value
// typed once the line has its code; at least a screenful of lines.
GrelhaLinhas::Declaracao declaracaoLinhas(const std::shared_ptr<Estado> &e) {
  GrelhaLinhas::Declaracao d; // the lines go to the save as the slip's (ReciboReclass::PoeLinhas)
  const QString dias = QStringLiteral("#,##0.00;-#,##0.00;\"\"");
  const char *ocultas[] = {"IDRECL", "IDREC",  "NUMREC",  "IDP",      "CODP",    "IDREM",     "VALBASE", "VALUNIT",
                           "VALREF", "DIVREM", "COEFREM", "VALORREM", "EDITUNI", "EDITHORAS", "EDITDIAS"};
  for (int c = IdRecl; c <= EditDias; ++c)
    d.colunas << colunaLinha(Coluna(c), ocultas[c - 1]);
  const auto dia = [](Coluna c, const char *legenda) {
    return colunaLinha(c, legenda, 0, "", GridValueType::Date, QStringLiteral("dd-MM-yyyy"));
  };
  d.colunas << colunaLinha(Codigo, "Código", 800, "Código da Remuneração")
            << colunaLinha(Remuneracao, "Remuneração", 1800, "Designação da Remuneração") << colunaLinha(IdCC, "IDcc")
            << colunaLinha(CodCC, "C.C.", 630, "Código do Centro de Custo")
            << colunaLinha(DescCC, "Desc. Centro Custo", 1860, "Designação do Centro de Custo")
            << colunaLinha(IdCat, "IDCAT") << colunaLinha(CodCat, "C. Analit.", 800, "Centro Analitico")
            << colunaLinha(Dias, "Dias", 800, "Número de Dias", GridValueType::Money, dias)
            << colunaLinha(Horas, "Horas", 800, "Número de Horas", GridValueType::Money, dias)
            << colunaLinha(Unitario, "Valor Unitário", 1080, "Valor Unitário", GridValueType::Money, dias)
            << colunaLinha(Global, "Valor Global", 1080, "Valor Global", GridValueType::Money, dias)
            << dia(Registo, "REGISTO") << colunaLinha(Utilizador, "USER") << dia(Data, "DATA")
            << colunaLinha(Linha, "Linha");
  static const QHash<int, const char *> editores{
      {Codigo, "EditCodRem"}, {Remuneracao, "EditDescRem"}, {CodCC, "EditCC"},
      {DescCC, "EditDescCC"}, {CodCat, "EditCat"},          {Dias, "EditDias"},
      {Horas, "EditHoras"},   {Unitario, "EditUnit"},       {Global, "EditGlobal"}};
  const auto temCodigo = [](const LinhaGrelha &l) { return inteiro(l, IdRem) > 0; };
  for (ColunaLinha &l : d.colunas) {
    const int c = l.coluna.toInt();
    l.nomeEditor = QString::fromLatin1(editores.value(c, ""));
    if (c != Codigo && c != Remuneracao && l.editor != GridEditKind::None)
      l.editavelQuando = temCodigo;
    if (c == Unitario) // the code's unit value is not changed on a line
      l.editavelQuando = unitarioEditavel;
  }
  d.chave = Chave(IdRem);
  d.numero = Chave(Linha);
  d.colunaUtilizador = Chave(Utilizador);
  d.colunaData = Chave(Data);
  d.colunaRegisto = Chave(Registo);
  d.aberta = [e] { return e->janela && editavel(*e->janela, *e); };
  d.le = [e](RecordWindow &w) { return carregarLinhas(w, *e); };
  d.minimo = [] { return LinhasMinimas; };
  d.encheVista = true;
  // Insert on the last line adds one after it; Delete leaves a blank line last in place of the one removed.
  d.insereAposUltima = true;
  d.removeMantemQuantas = true;
  d.lista = [e](const QString &coluna) -> std::optional<QStringList> {
    QStringList l;
    switch (coluna.toInt()) {
    case Codigo:
    case Remuneracao:
      for (const CodigoRem &r : e->codigos)
        l << (coluna.toInt() == Codigo ? r.codigo : r.descricao);
      return l;
    case CodCC:
    case DescCC:
      for (const Centro &c : e->centros)
        l << (coluna.toInt() == CodCC ? c.codigo : c.descricao);
      return l;
    case CodCat:
      for (const Centro &c : e->analiticos)
        l << c.codigo;
      return l;
    default:
      return std::nullopt;
    }
  };
  // An empty analytic-centre cell opens on the employee's centre of the header.
  d.textoInicial = [e](const GrelhaLinhas &, int, const QString &coluna) {
    const QComboBox *b = e->janela ? e->analitico.em(*e->janela) : nullptr;
    if (coluna.toInt() != CodCat || !b)
      return QString();
    const int id = b->currentData().toInt();
    for (const Centro &c : e->analiticos)
      if (c.id == id && id > 0)
        return c.codigo;
    return QString();
  };
  d.aceita = [e](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &erro) {
    return e->janela && aceitaValor(*e->janela, *e, g, linha, Coluna(c.toInt()), valor, erro);
  };
  // The code, designation and cost-centre cells in the small text style while the slip is not closed.
  d.fonte = [e](const GrelhaLinhas &, int, const QString &c) -> std::optional<QFont> {
    if (e->estadoRecibo != 2 && ColunaDeTexto(Coluna(c.toInt())))
      return FonteTexto();
    return std::nullopt;
  };
  return d;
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

// PREVIEW: the period's list, or on the card the slip's lines titled with
// its number and employee, in the window's one preview; IMPRIMIR prints the
// list (the card's lines print from their preview).
void imprime(RecordWindow &w, Estado &e, bool directo) {
  if (directo) {
    if (!w.FichaVisivel() && w.Grelha()->rowCount() > 0)
      w.Lista()->Ferramenta(QStringLiteral("IMPRIMIR"));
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
    g->setProperty(
        "Tag",
        QStringLiteral("Recibo Nº %1 do Funcionário %2 - %3").arg(numero ? numero->value() : 0).arg(codigo, nome));
    g->printSettings().header1 = QStringLiteral("\rReclassificações");
    g->printSettings().header3 = QStringLiteral("RECLASSIFICAÇÕES DE RECIBOS");
    legenda = QStringLiteral("Pré-Visualizar Reclassificações");
  }
  // One preview at a time: the one open gives its grid back its settings first.
  if (e.preVisualizacao)
    e.preVisualizacao->close();
  auto *p = new frm2004Preview(g, &w);
  p->setAttribute(Qt::WA_DeleteOnClose);
  p->setWindowTitle(legenda);
  e.preVisualizacao = p;
  p->show();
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

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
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
  c.larguraMinima = 12100;
  c.alturaMinima = 8200;
  c.formVistas = 9909;
  c.comp.abreSempreNaLista = true;
  // An employee may have several slips in the period: the card shows the list row's own.
  c.comp.codigoPartilhado = true;
  c.cabecalho1Lista = QStringLiteral("\rLista de Recibos");
  c.cabecalho3Lista = QStringLiteral("RECIBOS");
  // The list: the period's slips with their employee as the employee file names him.
  c.sqlLista = QStringLiteral(
      "SELECT * FROM (SELECT RECL.IdReciboReclass, RECL.NumRecibo, RECL.IdPessoa, FUNC.NumPessoa, FUNC.NomePessoa, "
      "RECL.IdCategoria, RECL.EstadoRecibo, RECL.TipoRecibo, RECL.NumPeriodo FROM RecibosReclass AS RECL "
      "LEFT JOIN Funcionario AS FUNC ON RECL.IdPessoa = FUNC.IdPessoa) AS LISTA");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("N.º Funcionário"), 1200,
                               QStringLiteral("Número do Funcionário"), QStringLiteral("N.º Funcionário : "));

  FichaDeclarada &f = c.ficha;
  const QString geral = QStringLiteral("Dados Gerais ");
  const QString irs = QStringLiteral("I.R.S. / Seg. Social");
  const QString reclass = QStringLiteral("Reclassificação");
  f.pastas = {reclass, geral, irs};
  auto e = std::make_shared<Estado>();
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
  e->estado = f.titulo(QStringLiteral("Recibo Aberto"), acima(2, 0)).nome(QStringLiteral("lblEstado"));
  e->imagem = f.titulo(QString(), acima(3, 0)).nome(QStringLiteral("Imagem"));
  // The header values: the employee's as they stand, shown and never typed.
  const auto valor = [&f](const char *coluna, const char *legenda, const Lugar &l, const char *nome) {
    return Controlo<QDoubleSpinBox>(f.valor(QString::fromLatin1(coluna), QString::fromUtf8(legenda), 2, l)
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
  e->diasSemana = valor("DiasSemana", "Dias/Semana :", em(geral, 1, 0), "EcrValor_3");
  e->horasDia = valor("HorasDia", "Horas/Dia :", em(geral, 1, 1), "EcrValor_4");
  e->horasSemana = valor("HorasSemana", "Horas/Semana :", em(geral, 1, 2), "EcrValor_5");
  const auto painel = [&f](const char *legenda, const Lugar &l, const char *nome) {
    return Controlo<QDoubleSpinBox>(
        f.valor(QString(), QString::fromUtf8(legenda), 2, l).nome(QString::fromLatin1(nome)).proprio());
  };
  e->painel = {painel(" Vencimento Base ", em(geral, 2, 0), "EcrValor_11"),
               painel("Dias do Mês :", em(geral, 3, 0), "EcrValor_9"),
               painel("Dias de Férias :", em(geral, 3, 1), "EcrValor_6"),
               painel("Dias de Faltas :", em(geral, 3, 2), "EcrValor_8"),
               painel("Dias do Período :", em(geral, 4, 0), "EcrValor_7"),
               painel("Horas do Mês :", em(geral, 5, 0), "EcrValor_10"),
               painel("Horas de Férias :", em(geral, 5, 1), "EcrValor_12"),
               painel("Horas de Faltas :", em(geral, 5, 2), "EcrValor_13")};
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
  c.colunasExtra << colunaGrelha(QStringLiteral("IdPessoa")) << estado
                 << colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3500,
                                 QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Funcionário: "))
                 << colunaGrelha(QStringLiteral("IdCategoria"), QStringLiteral("Categoria"), 3500,
                                 QStringLiteral("Categoria Profissional do Funcionário"), QStringLiteral("Categoria: "),
                                 QStringLiteral("N/ Definido"))
                 << tipo;

  // The categories as CategoriaProf holds them at every read of the list.
  c.antesDaLista += [](RecordWindow &w) {
    if (!w.Ligacao())
      return;
    w.Grelha()->setColumnValueList(QStringLiteral("IdCategoria"), frmRecibos::ValoresCategoria(w.Ligacao()));
  };

  c.detalhes << linhas();
  GrelhaLinhas::NaFicha(c, 0, declaracaoLinhas(e));

  c.preparaJanela += [e](RecordWindow &w) {
    new ParteEstado(&w, e);
    e->janela = &w;
    w.RotuloCodigo()->setText(QStringLiteral("Funcionário :"));
    if (QComboBox *b = e->analitico.em(w))
      b->setEnabled(false);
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
  c.limpaFicha += [e](RecordWindow &w, const QString &codigo) {
    const int id = w.Ligacao() ? idPessoaDe(*w.Ligacao(), codigo) : 0;
    if (QSpinBox *n = e->numero.em(w))
      n->setValue(0);
    if (QDateEdit *d = e->registo.em(w))
      d->setDate(Sessao::atual().DataTrabalho);
    carregarDadosFuncionario(w, *e, id, true);
    carregarDadosPessoa(w, *e, id);
    mostrarEstadoRecibo(w, *e, 0);
    if (QComboBox *t = e->tipo.em(w))
      t->setEnabled(true);
  };
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &r) {
    const int id = r.value(QStringLiteral("IdPessoa")).toInt();
    carregarDadosFuncionario(w, *e, id, false);
    carregarDadosPessoa(w, *e, id);
    mostrarEstadoRecibo(w, *e, r.value(QStringLiteral("EstadoRecibo")).toInt());
  };
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo) {
    if (QComboBox *t = e->tipo.em(w))
      t->setEnabled(e->estadoRecibo == 0);
  };
  // Before anything is written: a slip that may no longer change, and the lines' signs.
  c.operacaoPermitida = [e](RecordWindow &w) {
    if (e->estadoRecibo == 1 || e->estadoRecibo == 2) {
      CV2004RotinasBase::Mensagem(
          QStringLiteral("O recibo n.º %1 está %2: as suas linhas não podem ser alteradas.")
              .arg(e->numero.em(w) ? e->numero.em(w)->value() : 0)
              .arg(e->estadoRecibo == 1 ? QStringLiteral("processado") : QStringLiteral("encerrado")),
          Titulo, 2, 0, &w);
      return false;
    }
    const int n = ReciboReclass::LinhaInvalida(linhasDaFicha(w));
    if (n > 0) {
      CV2004RotinasBase::Mensagem(ReciboReclass::TextoLinhaInvalida(n), Titulo, 2, 0, &w);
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
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("PERIODO"),
                                                      QStringLiteral("Seleccionar Período"),
                                                      [](RecordWindow &w) { SeleccionarPeriodo(w); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("MUDA"),
                                                      QStringLiteral("Alterar Funcionário"),
                                                      [](RecordWindow &w) { mudarFuncionario(w); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("ADDRECIBO"),
                                                      QStringLiteral("Adiccionar Novo Recibo"),
                                                      [](RecordWindow &w) { criarReciboAdicional(w); }};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmReclass2005
