#include "frmReclass2005Estado.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>

namespace frmReclass2005::detalhe {

LayoutGrid *grelha(const RecordWindow &w) {
  GrelhaDetalhe *g = w.Detalhe(0);
  return g ? g->Grelha() : nullptr;
}

GrelhaLinhas *linhasDe(const RecordWindow &w) {
  return w.Parte<GrelhaLinhas>();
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
              "SELECT BASER.IdRecl, BASER.IdReciboReclass, BASER.NumRecibo, BASER.IdPessoa, "
              "BASER.CodPessoa, BASER.IdCodRem, BASEREM.VALBASE, BASEREM.VALUNIT, BASEREM.VALREF, "
              "BASEREM.DivisorRem, BASEREM.Coeficiente, BASEREM.ValorRem, BASEREM.FLAG1, BASEREM.CodRem, "
              "BASEREM.DescCodRem, BASER.IdCCusto, BASECC.CodCCusto, BASECC.DescCCusto, BASER.IdCategoria, "
              "BASECAT.CodCentroAnalitico, BASER.NDiasRecl, BASER.NHorasRecl, BASER.VUniRecl, BASER.VTotalRecl, "
              "BASER.Registo, BASER.ControloUser, BASER.ControloData "
              "FROM Reclassificado AS BASER "
              "LEFT JOIN CodRemuneracoes AS BASEREM ON BASEREM.IdCodRem = BASER.IdCodRem "
              "LEFT JOIN CCusto AS BASECC ON BASECC.IdCCusto = BASER.IdCCusto "
              "LEFT JOIN CentroAnalitico AS BASECAT ON BASECAT.IdCentroAnalitico = BASER.IdCategoria "
              "WHERE BASER.IdReciboReclass = ? AND BASER.NumPeriodo = ? ORDER BY BASER.CodRem, BASER.IdRecl"),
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
  // Lines of a closed slip stay as they are, and a card needs its employee.
  return e.estadoRecibo != 2 && !w.CodigoMostrado().trimmed().isEmpty() && w.Modo() != int(EstadoFicha::Modo::Insercao);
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
  if (valor.isZero() && w.Ligacao()) {
    DbConnection &cn = *w.Ligacao();
    const QVariant naFicha = cn.scalar(
        QStringLiteral("SELECT ValorRem FROM Remuneracoes WHERE IdCodRem = ? AND IdPessoa = ?"), {r.id, e.idPessoa});
    // A failed read is told, not taken for a code the employee has no value of.
    if (!naFicha.isValid() && !cn.lastError().isEmpty())
      CV2004RotinasBase::Mensagem(cn.lastError(), w.windowTitle(), 2, 0, &w);
    valor = Money::fromVariant(naFicha);
  }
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
  poe(Unitario, numero(e.calculo.ValorUnitario().valor()));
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
    // Whatever the check finds, the line is stamped.
    const auto carimba = qScopeGuard([&] { g.Carimba(linha); });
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
      // Nothing chosen: the line keeps the centre it had, the cell as typed.
      valor = QString();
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
      valor = QString();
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
  d.sql = QStringLiteral("SELECT IdRecl FROM Reclassificado");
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
  // Days and hours in the percentage format, amounts in the year's money
  // format; zero shows blank, a negative number with its minus.
  const QString dias = CV2004RotinasBase::SemZero(ConfigBase::daSessao().PercentagemFormato());
  const QString moeda = CV2004RotinasBase::SemZero(Cls2004Ano::atual().FormatoMoeda());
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
            << colunaLinha(Unitario, "Valor Unitário", 1080, "Valor Unitário", GridValueType::Money, moeda)
            << colunaLinha(Global, "Valor Global", 1080, "Valor Global", GridValueType::Money, moeda)
            << dia(Registo, "REGISTO") << colunaLinha(Utilizador, "USER") << dia(Data, "DATA")
            << colunaLinha(Linha, "Linha");
  static const QHash<int, const char *> editores{
      {Codigo, "EditCodRem"}, {Remuneracao, "EditDescRem"}, {CodCC, "EditCC"},
      {DescCC, "EditDescCC"}, {CodCat, "EditCat"},          {Dias, "EditDias"},
      {Horas, "EditHoras"},   {Unitario, "EditUnit"},       {Global, "EditGlobal"}};
  // Every cell of an open slip takes its editor, a line without a code too;
  // only the unit value asks its code.
  for (ColunaLinha &l : d.colunas) {
    const int c = l.coluna.toInt();
    l.nomeEditor = QString::fromLatin1(editores.value(c, ""));
    if (c == Unitario) // the code's unit value is not changed on a line
      l.editavelQuando = unitarioEditavel;
  }
  d.chave = Chave(IdRem);
  d.numero = Chave(Linha);
  d.colunaUtilizador = Chave(Utilizador);
  d.colunaData = Chave(Data);
  d.colunaRegisto = Chave(Registo);
  // Only a pay code's check stamps a line (and does so whatever it finds): a
  // centre or a number changed leaves the line's stamps as they were.
  d.carimbaEm = {Chave(Codigo), Chave(Remuneracao)};
  // A choice not listed keeps its editor when it is left by a click elsewhere, as at Enter.
  d.recusaRetemFoco = true;
  d.aberta = [e] { return e->janela && editavel(*e->janela, *e); };
  d.le = [e](RecordWindow &w) { return carregarLinhas(w, *e); };
  // The rows that fit (at least LinhasMinimas while the card is not laid out
  // yet), more for a slip with more lines, never fewer afterwards.
  d.minimo = [] { return LinhasMinimas; };
  d.encheVista = d.nuncaEncolhe = true;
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

} // namespace frmReclass2005::detalhe
