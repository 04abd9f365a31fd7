#include "ConversaoEuro.h"

#include "MotorActualizacao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <cfenv>
#include <cmath>

namespace ConversaoEuro {

namespace {
constexpr double kTaxa = 200.482;
const QString kMarca = QStringLiteral("ConversaoEuro");

// The IRS tables' limits, converted with a run or on their own, once.
const QString kMarcaIRS = QStringLiteral("ConversaoEuroIRS");

struct Tabela {
  const char *nome;
  QStringList chave;
  QStringList valores;
  const char *falha;        // what the run says when this table fails
  const char *legenda;      // the caption of its progress
  int barra = 1;            // 2: the lines of one slip
  bool passo = true;        // one of the eight steps of a run
  bool linhas = false;      // each row's slip lines converted after it (the slips)
  bool semLinhaPara = true; // an update that changes no row ends the walk with failure
};

QStringList l(std::initializer_list<const char *> v) {
  QStringList r;
  for (const char *s : v)
    r << QString::fromLatin1(s);
  return r;
}

Tabela linhasIRS() {
  return {"LinhasTabIRS",
          l({"IdLinhaTabIRS"}),
          l({"LimiteRemunIRS"}),
          "Falha Conversão Linhas Tabela IRS!",
          "LINHAS TABELA IRS",
          1,
          false};
}

// The lines of one slip, converted with it under their own bar.
Tabela linhasRecibo() {
  return {"LinhasRecibos",
          l({"IdLinhaRecibo"}),
          l({"ValorRem", "ValSujIRS", "ValIsentoIRS", "ValSujSS", "ValIsentoSS", "ValIRS", "ValSSPessoa",
             "ValSSEmpresa", "ValDiaREm", "DescFaltasRem"}),
          "Falha Conversão Recibos!",
          "LINHAS RECIBO",
          2,
          false,
          false,
          false};
}

QList<Tabela> tabelas(bool irs) {
  QList<Tabela> t = {
      {"CodRemuneracoes", l({"IdCodRem"}), l({"LimIsentoIRSRem", "ValorRem"}), "Falha Conversão Códigos Remuneração!",
       "CÓDIGOS REMUNERAÇÃO"},
      // An employee's standing lines by their own key: two lines of one
      // code each keep their amount.
      {"Descontos", l({"IdDesconto"}), l({"ValorDesconto"}), "Falha Conversão Descontos!", "DESCONTOS"},
      {"Funcionario", l({"IdPessoa"}),
       l({"VencBasePessoa", "SubsTurnoPessoa", "ValorRefeicaoPessoa", "ValorDiuturPessoa", "ValorAjuCustoPais",
          "ValorAjuCustoEstrang", "DescontoHoraPessoa", "ValorApolicePessoa"}),
       "Falha Conversão Funcionários!", "FUNCIONÁRIOS"},
      {"Recibos", l({"IdRecibo"}),
       l({"VencBase", "VencDiario", "VencHora", "SbTurno", "SbRefeicao", "ValDiutur", "IHT", "AJCP", "AJCE",
          "DescontoHora"}),
       "Falha Conversão Recibos!", "RECIBOS", 1, true, true},
      {"Reclassificado", l({"IdRecl"}), l({"VUniRecl", "VTotalRecl", "ValSSEmpresa", "ValSSFunc"}),
       "Falha Conversão Reclassificado!", "RECLASSIFICADO"},
      {"RemReciboRecl", l({"IdRemRecRecl"}), l({"ValorUnit", "ValorEfectivo"}),
       "Falha Conversão Remunerações Recibos Reclasificados!", "REMUNERAÇÃO RECIBOS RECLASSIFICADOS"},
      {"Remuneracoes", l({"IdRem"}), l({"ValorRem", "ValorFixo", "ValorEfectivo"}), "Falha Conversão Remunerações!",
       "REMUNERAÇÃO RECIBOS"},
      {"ResumoRecibo", l({"IdRecibo"}),
       l({"TSujSS", "TSujIRS", "TNaoSujSS", "TNaoSujIRS", "TNaoSujNada", "TAbonos", "TDescontos", "TotalSSPessoa",
          "TotalSSEmpresa", "TotalIRS", "TotalCol7SS", "TotalCol8SS", "TotalNaoOficial"}),
       "Falha Conversão Resumo recibos!", "RECIBOS", 1, true, false, false},
  };
  if (irs)
    t.append(linhasIRS());
  return t;
}

Money aoCentimo(double v) {
  // To the cent, a value lying half-way going to the even cent.
  const int antes = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double c = std::nearbyint(v * 100.0);
  std::fesetround(antes);
  return Money::fromDouble(c / 100.0);
}

// The columns of the table that the database has, in the order given.
bool presentes(DbConnection &c, const QString &tabela, const QStringList &quer, QStringList &tem, QString &erro) {
  QStringList cols;
  if (!MotorActualizacao::colunasDe(c, tabela, cols)) {
    erro = c.lastError();
    return false;
  }
  tem.clear();
  for (const QString &q : quer)
    for (const QString &h : cols)
      if (h.compare(q, Qt::CaseInsensitive) == 0)
        tem << q;
  return true;
}

// The rows of the table (with `filtro`, those whose column of that name holds
// `valor`), each written by its key.
bool converteTabela(DbConnection &c, const Tabela &t, const Progresso &progresso, QString &erro,
                    const QString &filtro = QString(), const QVariant &valor = QVariant()) {
  const QString nome = QString::fromLatin1(t.nome);
  bool existe = false;
  if (!MotorActualizacao::tabelaExiste(c, nome, existe)) {
    erro = c.lastError();
    return false;
  }
  if (!existe)
    return true;
  QStringList valores, chave;
  if (!presentes(c, nome, t.valores, valores, erro) || !presentes(c, nome, t.chave, chave, erro))
    return false;
  if (chave.size() != t.chave.size()) {
    erro = QStringLiteral("a tabela %1 não tem a chave %2").arg(nome, t.chave.join(QStringLiteral(", ")));
    return false;
  }
  const bool func = nome == QLatin1String("Funcionario");
  QStringList extra;
  if (func &&
      !presentes(c, nome, l({"HoraDiaPessoa", "HorasSemanaPessoa", "VencHoraPessoa", "VencDiarioPessoa"}), extra, erro))
    return false;
  const bool recalcula = func && extra.size() == 4 && valores.contains(QStringLiteral("VencBasePessoa"));
  if (valores.isEmpty())
    return true;
  QStringList sel = chave + valores;
  if (recalcula)
    sel << QStringLiteral("HoraDiaPessoa") << QStringLiteral("HorasSemanaPessoa");
  QStringList sets;
  for (const QString &v : valores)
    sets << v + QStringLiteral(" = ?");
  if (recalcula)
    sets << QStringLiteral("VencHoraPessoa = ?") << QStringLiteral("VencDiarioPessoa = ?");
  QStringList onde;
  for (const QString &k : chave)
    onde << k + QStringLiteral(" = ?");
  const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(nome, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND ")));
  // The rows are read whole first, then written: no statement reads what another writes.
  QList<QVariantList> linhas;
  {
    QSqlQuery q;
    const QString consulta = QStringLiteral("SELECT %1 FROM %2").arg(sel.join(QStringLiteral(", ")), nome);
    if (filtro.isEmpty() ? !c.query(q, consulta)
                         : !c.query(q, consulta + QStringLiteral(" WHERE %1 = ?").arg(filtro), {valor})) {
      erro = c.lastError();
      return false;
    }
    while (q.next()) {
      QVariantList r;
      for (int i = 0; i < sel.size(); ++i)
        r << q.value(i);
      linhas << r;
    }
  }
  if (!linhas.isEmpty() && progresso.inicia)
    progresso.inicia(t.barra, QString::fromUtf8(t.legenda), int(linhas.size()));
  const auto fecha = qScopeGuard([&] {
    if (!linhas.isEmpty() && progresso.termina)
      progresso.termina(t.barra);
  });
  for (const QVariantList &r : linhas) {
    if (progresso.avanca)
      progresso.avanca(t.barra);
    QVariantList p;
    Money base;
    for (int i = 0; i < valores.size(); ++i) {
      const Money m = converte(Money::fromVariant(r.at(chave.size() + i)));
      if (valores.at(i) == QLatin1String("VencBasePessoa"))
        base = m;
      p << m.toString(2);
    }
    if (recalcula) {
      const double dia = r.at(sel.size() - 2).toDouble();
      const double semana = r.at(sel.size() - 1).toDouble();
      Money hora, diario;
      if (semana > 0) {
        hora = aoCentimo(base.toDouble() * 12.0 / (semana * 52.0));
        diario = aoCentimo(hora.toDouble() * dia);
      }
      p << hora.toString(2) << diario.toString(2);
    }
    for (int i = 0; i < chave.size(); ++i)
      p << r.at(i);
    QSqlQuery u;
    if (!c.query(u, update, p)) {
      erro = c.lastError();
      return false;
    }
    // A row gone since the rows were read: the walk stops there (a slip's
    // lines are not converted).
    if (t.semLinhaPara && u.numRowsAffected() < 1) {
      QStringList k;
      for (int i = 0; i < chave.size(); ++i)
        k << QStringLiteral("%1 %2").arg(chave.at(i), r.at(i).toString());
      erro = QStringLiteral("nenhum registo de %1 com %2").arg(nome, k.join(QStringLiteral(", ")));
      return false;
    }
    // The slip's lines, once the slip is converted: a line whose slip is
    // gone is left as it is.
    if (t.linhas && !converteTabela(c, linhasRecibo(), progresso, erro, chave.first(), r.at(0)))
      return false;
  }
  return true;
}
} // namespace

Money converte(const Money &escudos) {
  return aoCentimo(Money::fromDouble(escudos.toDouble()).toDouble() / kTaxa);
}

bool convertida(DbConnection &c, bool &sim, QString &erro) {
  if (!MotorActualizacao::tabelaExiste(c, kMarca, sim)) {
    erro = c.lastError();
    return false;
  }
  return true;
}

namespace {
// A marker table, made inside the conversion's transaction.
bool marca(DbConnection &c, const QString &tabela) {
  return c.exec(
             QStringLiteral("CREATE TABLE %1 (Taxa %2)").arg(tabela, c.dialect().typeName(ColumnType::Text, 20, 0))) &&
         c.exec(QStringLiteral("INSERT INTO %1 (Taxa) VALUES ('200.482')").arg(tabela));
}

// The tables of one conversion under the database's lock, in one transaction,
// the markers read under the lock. The IRS tables' limits go along unless a
// conversion of their own did them before.
bool converte(DbConnection &c, bool principais, bool irs, const Progresso &progresso, QString &erro) {
  DbTransaction tx(c);
  if (!tx.isOpen()) {
    erro = c.lastError();
    return false;
  }
  if (!MotorActualizacao::bloqueia(c, QStringLiteral("conversaoeuro:") + c.databaseName().toLower(), erro))
    return false;
  bool feita = false;
  bool feitaIRS = false;
  if (!convertida(c, feita, erro) || !MotorActualizacao::tabelaExiste(c, kMarcaIRS, feitaIRS)) {
    if (erro.isEmpty())
      erro = c.lastError();
    return false;
  }
  if ((principais && feita) || (!principais && feitaIRS)) {
    erro = QStringLiteral("A BASE DE DADOS %1 JÁ FOI CONVERTIDA PARA EUROS: NADA FOI ALTERADO.").arg(c.databaseName());
    return false;
  }
  QList<Tabela> lista = principais ? tabelas(false) : QList<Tabela>{};
  if (irs && !feitaIRS)
    lista << linhasIRS();
  for (const Tabela &t : lista) {
    if (!converteTabela(c, t, progresso, erro)) {
      // The table's own text, then why; the transaction takes back every table.
      erro = QString::fromUtf8(t.falha) + QLatin1Char('\r') + erro + QStringLiteral(". NADA FOI CONVERTIDO.");
      return false;
    }
    if (t.passo && progresso.tabelaFeita)
      progresso.tabelaFeita();
  }
  if ((principais && !marca(c, kMarca)) || (irs && !feitaIRS && !marca(c, kMarcaIRS)) || !tx.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}
} // namespace

bool executa(DbConnection &c, bool tabelasIRS, QString &erro, const Progresso &progresso) {
  return converte(c, true, tabelasIRS, progresso, erro);
}

bool executaIRS(DbConnection &c, QString &erro, const Progresso &progresso) {
  return converte(c, false, true, progresso, erro);
}

} // namespace ConversaoEuro
