#include "RetencaoIRS.h"

#include "Fracao.h"
#include "LinhasTabIRSFolha.h"
#include "clsDadosPessoa.h"
#include "platform/db/DbConnection.h"

#include <QMap>
#include <QSet>
#include <algorithm>

SituacaoIRS SituacaoIRS::de(const clsDadosPessoa &p) {
  SituacaoIRS s;
  s.funcionario = p.Identificacao();
  s.casado = p.Casado();
  s.titulares = p.TitularesIRS();
  s.dependentes = p.FilhosIRS();
  s.dependentesDeficientes = p.FilhosDeficientes();
  s.deficiente = p.Deficiente();
  s.pensionista = p.Pensionista();
  s.fArmadas = p.FArmadas();
  s.conjugeDeficiente = p.ConjugeDeficiente();
  s.idTabelaAntiga = p.TabelaIRS();
  return s;
}

namespace {

QDate data(const QVariant &v) {
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool emVigor(const QDate &ini, const QDate &fim, const QDate &mesIni, const QDate &mesFim) {
  return (!ini.isValid() || ini <= mesFim) && (!fim.isValid() || fim >= mesIni);
}

Money M(int64_t centimos) {
  return Money::fromRaw(centimos * 100);
}

// What the slip processing adds to the published tables, edition by edition
// of the model in force since July 2023 (n.º 5 of each Despacho): the
// employment tables take an amount off the parcela per dependant with a
// disability of 60 % or more (in the Despachos' numbering since 2024 tables
// II, III, V and VII at the full amount, I and VI, those of married couples
// with two holders, at half; never a pension table) and for the disabled
// spouse of a married single holder, and lower the marginal rate by one point
// from three dependants; the disabled pensioners of the armed forces (tables X
// and XI) take their own amount. An amount the edition does not give is zero.
struct AjustesEdicao {
  QDate desde;                                 // the edition's first day
  const char *despacho;                        // where the amounts are read
  int64_t depDeficiente, depDeficienteDoisTit; // cents, per disabled dependant
  int64_t conjugeDeficiente;                   // cents, married single holder
  int64_t fArmadas, fArmadasUmTit;             // cents: table X (not married, two holders) / XI
  // Cents per dependant of a pensioner (not married, two holders, single
  // holder), for pension tables that give none of their own.
  int64_t pensaoDep, pensaoDepDoisTit, pensaoDepUmTit;
  bool confirmado; // false: the expected amounts, until the Despacho's text confirms them
};

// Latest first. The 2025 amounts are those expected (the yearly 1 187,50,
// 593,75 and 1 900 divided by 14, unchanged since 2023), not yet read in the
// Despachos; the spouse's amount of January 2024 likewise.
const AjustesEdicao kAjustes[] = {
    {QDate(2026, 1, 1), "Despacho 233-A/2026", 8482, 4241, 13571, 1819, 3638, 3429, 2143, 4286, true},
    {QDate(2025, 10, 1), "Despacho 8464-A/2025, rectificado", 8482, 4241, 13571, 1819, 3638, 0, 0, 0, false},
    {QDate(2025, 8, 1), "Despacho 8464-A/2025", 8482, 4241, 13571, 1819, 3638, 0, 0, 0, false},
    {QDate(2025, 1, 1), "Despacho 236-A/2025", 8482, 4241, 13571, 1819, 3638, 0, 0, 0, false},
    {QDate(2024, 11, 1), "Despacho 9971-A/2024", 8482, 4241, 13571, 1819, 3638, 0, 0, 0, true},
    {QDate(2024, 9, 1), "Despacho 9971-A/2024", 8482, 4241, 13571, 1819, 3638, 0, 0, 0, true},
    {QDate(2024, 1, 1), "Despacho 13288-E/2023", 8482, 4241, 13571, 1718, 3435, 0, 0, 0, false},
    {QDate(2023, 7, 1), "Despacho 14043-B/2022 (Despacho 4930/2023)", 8482, 4241, 13571, 0, 0, 0, 0, 0, true},
};

// The adjustments of the edition a table belongs to (its first day), or none
// before the July 2023 model.
const AjustesEdicao *ajustesDe(const QDate &inicioTabela) {
  if (!inicioTabela.isValid())
    return nullptr;
  for (const AjustesEdicao &a : kAjustes)
    if (a.desde <= inicioTabela)
      return &a;
  return nullptr;
}

} // namespace

bool RetencaoIRS::Carrega(DbConnection &c, int ano, QString &erro) {
  return carrega(c, ano, true, erro);
}

bool RetencaoIRS::CarregaCabecalhos(DbConnection &c, QString &erro) {
  return carrega(c, 0, false, erro);
}

namespace {

bool falhaLeitura(DbConnection &c, QString &erro) {
  erro = c.lastError();
  return false;
}

} // namespace

bool RetencaoIRS::carregaLinhas(DbConnection &c, const QHash<int, QVector<int>> &porNTab, QString &erro) {
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT P.Id1, L.RemMes, L.TxMM, L.PAbater, L.Factor, L.Limite, L.PDependente "
                                 "FROM Proc2023 AS P INNER JOIN IRSDetail AS L ON L.IdTab = P.Id2")))
    return falhaLeitura(c, erro);
  while (q.next()) {
    Linha l;
    l.limite = Money::fromVariant(q.value(1));
    l.taxa = Money::fromVariant(q.value(2));
    l.abater = Money::fromVariant(q.value(3));
    l.factor = Money::fromVariant(q.value(4));
    l.limiteFactor = Money::fromVariant(q.value(5));
    l.porDependente = Money::fromVariant(q.value(6));
    l.temPorDependente = !q.value(6).isNull();
    for (const int i : porNTab.value(q.value(0).toInt()))
      tabelas_[i].linhas << l;
  }
  return true;
}

bool RetencaoIRS::carregaLinhasAntigas(DbConnection &c, int ano, const QHash<int, int> &antigaPorId, QString &erro) {
  QSqlQuery q;
  // With Proc2018 rows an older table takes the lines of the table the
  // mapping names, moved by the working year's offset; tables that no
  // Proc2018 row names (those loaded from the tables file) keep their own lines.
  QHash<int, QVector<int>> linhasDe; // LinhasTabIRS.IdTabIRS -> tables
  QSet<int> mapeadas;
  if (c.tableExists(QStringLiteral("Proc2018"))) {
    if (!c.query(q, QStringLiteral("SELECT Id1, Id2 FROM Proc2018 WHERE Id1 IS NOT NULL AND Id2 IS NOT NULL")))
      return falhaLeitura(c, erro);
    const int desvio = LinhasTabIRSFolha::DesvioProc2018(ano);
    while (q.next()) {
      const auto it = antigaPorId.constFind(q.value(0).toInt());
      if (it == antigaPorId.cend())
        continue;
      linhasDe[q.value(1).toInt() + desvio] << it.value();
      mapeadas.insert(it.key());
    }
  }
  for (auto it = antigaPorId.cbegin(); it != antigaPorId.cend(); ++it)
    if (!mapeadas.contains(it.key()))
      linhasDe[it.key()] << it.value();
  if (!c.query(q, QStringLiteral("SELECT IdTabIRS, LimiteRemunIRS, Dep0IRS, Dep1IRS, Dep2IRS, Dep3IRS, Dep4IRS, "
                                 "Dep5IRS FROM LinhasTabIRS")))
    return falhaLeitura(c, erro);
  while (q.next()) {
    Linha l;
    l.limite = Money::fromVariant(q.value(1));
    for (int k = 0; k < 6; ++k)
      l.taxas[k] = Money::fromVariant(q.value(2 + k));
    for (const int i : linhasDe.value(q.value(0).toInt()))
      tabelas_[i].linhas << l;
  }
  return true;
}

void RetencaoIRS::ordenaEdicoes() {
  // Editions, latest first; inside one, the order in which a table is chosen
  // when several fit: the table number (NTab, or the code of an older table).
  QMap<QDate, QVector<int>> porEdicao;
  for (int i = 0; i < tabelas_.size(); ++i)
    porEdicao[tabelas_.at(i).ini] << i;
  for (auto it = porEdicao.cend(); it != porEdicao.cbegin();) {
    --it;
    Edicao e{it.key(), it.value()};
    std::stable_sort(e.tabelas.begin(), e.tabelas.end(), [this](int a, int b) {
      const Tabela &x = tabelas_.at(a), &y = tabelas_.at(b);
      return std::tie(x.antiga, x.nTab, x.cod) < std::tie(y.antiga, y.nTab, y.cod);
    });
    edicoes_ << e;
  }
}

bool RetencaoIRS::carrega(DbConnection &c, int ano, bool comLinhas, QString &erro) {
  tabelas_.clear();
  edicoes_.clear();
  codigoAntigo_.clear();
  soCabecalhos_ = !comLinhas;
  const auto falha = [&](const QString &e) {
    erro = QStringLiteral("FALHA AO LER AS TABELAS DE IRS") + QLatin1Char('\n') + e;
    tabelas_.clear();
    edicoes_.clear();
    return false;
  };

  // Tables from July 2023 (their lines come through their bracket sets), then the older tables.
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IdTab, CodTab, DescTab, NTab, Casado, Titulares, Dependentes, Pensionista, "
                                 "Deficiente, FArmadas, COALESCE(DataIniTab, Registo), DataFimTab FROM IRSMaster")))
    return falha(c.lastError());
  QHash<int, QVector<int>> porNTab;
  while (q.next()) {
    Tabela t;
    t.id = q.value(0).toInt();
    t.cod = q.value(1).toString().trimmed();
    t.desc = q.value(2).toString().trimmed();
    t.nTab = q.value(3).toInt();
    t.casado = q.value(4).toInt();
    t.titulares = q.value(5).toInt();
    t.dependentes = q.value(6).toInt();
    t.pensionista = qAbs(q.value(7).toInt());
    t.deficiente = qAbs(q.value(8).toInt());
    t.fArmadas = qAbs(q.value(9).toInt());
    t.ini = data(q.value(10));
    t.fim = data(q.value(11));
    if (!q.value(3).isNull())
      porNTab[t.nTab] << int(tabelas_.size());
    tabelas_ << t;
  }
  if (!c.query(q, QStringLiteral("SELECT IdTabIRS, CodTabIRS, DescTabIRS, COALESCE(DataIniTab, Registo), DataFimTab "
                                 "FROM TabelaIRS")))
    return falha(c.lastError());
  QHash<int, int> antigaPorId;
  while (q.next()) {
    Tabela t;
    t.antiga = true;
    t.id = q.value(0).toInt();
    t.cod = q.value(1).toString().trimmed();
    t.desc = q.value(2).toString().trimmed();
    t.ini = data(q.value(3));
    t.fim = data(q.value(4));
    codigoAntigo_.insert(t.id, t.cod);
    antigaPorId.insert(t.id, int(tabelas_.size()));
    tabelas_ << t;
  }

  if (comLinhas) {
    QString e;
    if (!carregaLinhas(c, porNTab, e) || !carregaLinhasAntigas(c, ano, antigaPorId, e))
      return falha(e);
    for (Tabela &t : tabelas_)
      std::sort(t.linhas.begin(), t.linhas.end(), [](const Linha &a, const Linha &b) { return a.limite < b.limite; });
  }
  ordenaEdicoes();
  return true;
}

const RetencaoIRS::Edicao *RetencaoIRS::edicaoDoMes(const QDate &inicio, const QDate &fim) const {
  for (const Edicao &e : edicoes_)
    for (const int i : e.tabelas)
      if (emVigor(tabelas_.at(i).ini, tabelas_.at(i).fim, inicio, fim))
        return &e;
  return nullptr;
}

// The table as the tables from July 2023 are read: pensioner and disability
// equal; married with h holders: Casado 1 with Titulares h, then Casado 2 when
// h is 2; not married: Casado 0, then Casado 2 with Titulares 2; the
// dependants code as the edition writes it. Of two tables that fit, the first
// condition wins, then the lower table number: the choice never depends on the
// order the database returns rows in.
int RetencaoIRS::escolheTabela(const Edicao &e, const SituacaoIRS &s, const QDate &inicio, const QDate &fim,
                               QString &erro, int *quantas) const {
  if (quantas)
    *quantas = 0;
  const auto mes = [&inicio] { return inicio.toString(QStringLiteral("MM/yyyy")); };
  bool temNovas = false;
  for (const int i : e.tabelas)
    temNovas = temNovas || (!tabelas_.at(i).antiga && emVigor(tabelas_.at(i).ini, tabelas_.at(i).fim, inicio, fim));

  if (!temNovas) {
    // Older tables: the employee's own table, found in the edition in force
    // by its code.
    const auto cod = codigoAntigo_.constFind(s.idTabelaAntiga);
    if (s.idTabelaAntiga <= 0 || cod == codigoAntigo_.cend()) {
      erro = QStringLiteral("O funcionário %1 não tem tabela de IRS atribuída.").arg(s.funcionario);
      return -1;
    }
    for (const int i : e.tabelas) {
      const Tabela &t = tabelas_.at(i);
      if (t.antiga && t.cod == cod.value() && emVigor(t.ini, t.fim, inicio, fim)) {
        if (quantas)
          *quantas = 1;
        return i;
      }
    }
    erro = QStringLiteral("Não existe a tabela de IRS %1 em vigor em %2 para o funcionário %3.")
               .arg(cod.value(), mes(), s.funcionario);
    return -1;
  }

  const bool forma2023 = e.ini.isValid() && e.ini.year() < 2024;
  const int h = s.titulares;
  int melhor = -1, prioridadeMelhor = 3;
  for (const int i : e.tabelas) {
    const Tabela &t = tabelas_.at(i);
    if (t.antiga || !emVigor(t.ini, t.fim, inicio, fim))
      continue;
    if (t.pensionista != int(s.pensionista) || t.deficiente != int(s.deficiente))
      continue;
    if (forma2023 && t.fArmadas != int(s.fArmadas))
      continue;
    int prioridade;
    if (s.casado)
      prioridade = (t.casado == 1 && t.titulares == h) ? 0 : (t.casado == 2 && h == 2) ? 1 : 3;
    else
      prioridade = t.casado == 0 ? 0 : (t.casado == 2 && t.titulares == 2) ? 1 : 3;
    if (prioridade > 2)
      continue;
    bool dependentes;
    if (forma2023) {
      dependentes = s.pensionista || t.dependentes == (s.dependentes > 0 ? 1 : 0);
    } else {
      const int digito = s.casado ? t.dependentes % 10 : t.dependentes / 10;
      dependentes = digito == 2 || digito == (s.dependentes > 0 ? 1 : 0);
    }
    if (dependentes && quantas)
      ++*quantas;
    if (dependentes && prioridade < prioridadeMelhor) {
      melhor = i;
      prioridadeMelhor = prioridade;
    }
  }
  if (melhor < 0) {
    const QString estado = s.casado ? QStringLiteral("casado, %1 titular(es)").arg(h) : QStringLiteral("não casado");
    erro = QStringLiteral("Não existe tabela de IRS em vigor em %1 para o funcionário %2 (%3, %4 dependente(s)%5%6).")
               .arg(mes(), s.funcionario, estado)
               .arg(s.dependentes)
               .arg(s.deficiente ? QStringLiteral(", deficiente") : QString(),
                    s.pensionista ? QStringLiteral(", pensionista") : QString());
  }
  return melhor;
}

int RetencaoIRS::tabelaDoMes(const SituacaoIRS &s, const QDate &mes, QString &erro, int *quantas) const {
  const QDate inicio(mes.year(), mes.month(), 1);
  const QDate fim = inicio.addMonths(1).addDays(-1);
  const Edicao *e = mes.isValid() ? edicaoDoMes(inicio, fim) : nullptr;
  if (!e) {
    erro = QStringLiteral("Não existem tabelas de IRS em vigor em %1 (funcionário %2).")
               .arg(inicio.toString(QStringLiteral("MM/yyyy")), s.funcionario);
    return -1;
  }
  return escolheTabela(*e, s, inicio, fim, erro, quantas);
}

ResultadoRetencaoIRS RetencaoIRS::TabelaDe(const SituacaoIRS &s, const QDate &mes, int *quantas) const {
  ResultadoRetencaoIRS res;
  const int i = tabelaDoMes(s, mes, res.erro, quantas);
  if (i >= 0) {
    res.ok = true;
    res.codTabela = tabelas_.at(i).cod;
    res.descTabela = tabelas_.at(i).desc;
  }
  return res;
}

ResultadoRetencaoIRS RetencaoIRS::Calcula(const SituacaoIRS &s, Money r, const QDate &mes, int casas) const {
  ResultadoRetencaoIRS res;
  if (soCabecalhos_) { // the lines were never read: no withholding is made of them
    res.erro = QStringLiteral("As tabelas de IRS foram lidas sem os escalões (funcionário %1).").arg(s.funcionario);
    return res;
  }
  const int i = tabelaDoMes(s, mes, res.erro);
  if (i < 0)
    return res;
  return aplica(tabelas_.at(i), s, r, casas);
}

ResultadoRetencaoIRS RetencaoIRS::aplica(const Tabela &t, const SituacaoIRS &s, Money r, int casas) const {
  ResultadoRetencaoIRS res;
  res.codTabela = t.cod;
  res.descTabela = t.desc;
  // The line with the smallest limit not below R.
  const auto it = std::lower_bound(t.linhas.cbegin(), t.linhas.cend(), r,
                                   [](const Linha &l, const Money &v) { return l.limite < v; });
  if (it == t.linhas.cend()) {
    res.erro = t.linhas.isEmpty()
                   ? QStringLiteral("A tabela de IRS %1 não tem escalões (funcionário %2).").arg(t.cod, s.funcionario)
                   : QStringLiteral("A remuneração de %1 do funcionário %2 passa o último escalão da tabela de IRS %3.")
                         .arg(r.toString(2), s.funcionario, t.cod);
    return res;
  }
  const Linha &l = *it;
  res.linha = int(it - t.linhas.cbegin()) + 1;
  const Fracao cem = Fracao::deInteiro(100);

  Fracao w;
  if (t.antiga) {
    w = Fracao(r) * Fracao(l.taxas[qBound(0, s.dependentes, 5)]) / cem;
  } else {
    const AjustesEdicao *aj = ajustesDe(t.ini);
    const int n = qMax(0, s.dependentes);
    const int nDef = qBound(0, s.dependentesDeficientes, n);
    const bool umTitular = s.casado && s.titulares == 1;
    const bool doisTitulares = s.casado && s.titulares == 2;
    const bool trabalho = !t.pensionista;

    Money taxa = l.taxa;
    if (aj && trabalho && n >= 3)
      taxa = qMax(Money(), taxa - Money::fromInt(1));
    // The factor deduction is rounded to the year's decimal places.
    Fracao parcela(l.abater);
    if (l.factor > Money()) {
      const Fracao exacta = Fracao(l.taxa) / cem * Fracao(l.factor) * (Fracao(l.limiteFactor) - Fracao(r));
      const std::optional<Money> deducao =
          exacta.ok() ? exacta.arredondado(casas, Money::Rounding::HalfEven) : std::nullopt;
      if (!deducao) {
        res.erro =
            QStringLiteral("A parcela a abater da tabela de IRS %1 para o funcionário %2 não pode ser "
                           "calculada (%3).")
                .arg(t.cod, s.funcionario, exacta.ok() ? QStringLiteral("valor fora dos limites") : exacta.motivo());
        return res;
      }
      parcela = Fracao(*deducao);
    }
    Money porDependente = l.porDependente;
    if (aj && t.pensionista && (!l.temPorDependente || l.porDependente.isZero()))
      porDependente = M(umTitular ? aj->pensaoDepUmTit : doisTitulares ? aj->pensaoDepDoisTit : aj->pensaoDep);
    Money extra;
    if (aj && trabalho) {
      extra += M(doisTitulares ? aj->depDeficienteDoisTit : aj->depDeficiente) * nDef;
      if (umTitular && s.conjugeDeficiente)
        extra += M(aj->conjugeDeficiente);
    }
    if (aj && t.pensionista && t.deficiente && s.fArmadas)
      extra += M(umTitular ? aj->fArmadasUmTit : aj->fArmadas);
    w = Fracao(r) * Fracao(taxa) / cem - parcela - Fracao(porDependente * n) - Fracao(extra);
  }
  // A withholding that cannot be computed is refused, never taken as 0.
  if (!w.ok()) {
    res.erro = QStringLiteral("A retenção de IRS do funcionário %1 pela tabela %2 não pode ser calculada (%3).")
                   .arg(s.funcionario, t.cod, w.motivo());
    return res;
  }
  res.ok = true;
  if (!w.negativo()) {
    res.bruto = w.arredonda(Money::Scale, Money::Rounding::HalfEven);
    res.valor = w.arredonda(0, Money::Rounding::TowardZero);
  }
  return res;
}
