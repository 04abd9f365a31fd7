#include "ConversaoEuro.h"

#include "MotorActualizacao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"

#include <QSqlQuery>
#include <cfenv>
#include <cmath>

namespace ConversaoEuro {

namespace {
constexpr double kTaxa = 200.482;
const QString kMarca = QStringLiteral("ConversaoEuro");

struct Tabela {
  const char *nome;
  QStringList chave;
  QStringList valores;
};

QStringList l(std::initializer_list<const char *> v) {
  QStringList r;
  for (const char *s : v)
    r << QString::fromLatin1(s);
  return r;
}

QList<Tabela> tabelas(bool irs) {
  QList<Tabela> t = {
      {"CodRemuneracoes", l({"IdCodRem"}), l({"LimIsentoIRSRem", "ValorRem"})},
      {"Descontos", l({"IdCodRem", "IdPessoa"}), l({"ValorDesconto"})},
      {"Funcionario", l({"IdPessoa"}),
       l({"VencBasePessoa", "SubsTurnoPessoa", "ValorRefeicaoPessoa", "ValorDiuturPessoa", "ValorAjuCustoPais",
          "ValorAjuCustoEstrang", "DescontoHoraPessoa", "ValorApolicePessoa"})},
      {"Recibos", l({"IdRecibo"}),
       l({"VencBase", "VencDiario", "VencHora", "SbTurno", "SbRefeicao", "ValDiutur", "IHT", "AJCP", "AJCE",
          "DescontoHora"})},
      {"LinhasRecibos", l({"IdLinhaRecibo"}),
       l({"ValorRem", "ValSujIRS", "ValIsentoIRS", "ValSujSS", "ValIsentoSS", "ValIRS", "ValSSPessoa", "ValSSEmpresa",
          "ValDiaREm", "DescFaltasRem"})},
      {"Reclassificado", l({"IdReclassificado"}), l({"VUniRecl", "VTotalRecl", "ValSSEmpresa", "ValSSFunc"})},
      {"RemReciboRecl", l({"IdRemRecRecl"}), l({"ValorUnit", "ValorEfectivo"})},
      {"Remuneracoes", l({"IdCodRem", "IdPessoa"}), l({"ValorRem", "ValorFixo", "ValorEfectivo"})},
      {"ResumoRecibo", l({"IdRecibo"}),
       l({"TSujSS", "TSujIRS", "TNaoSujSS", "TNaoSujIRS", "TNaoSujNada", "TAbonos", "TDescontos", "TotalSSPessoa",
          "TotalSSEmpresa", "TotalIRS", "TotalCol7SS", "TotalCol8SS", "TotalNaoOficial"})},
  };
  if (irs)
    t.append({"LinhasTabIRS", l({"IdLinhaTabIRS"}), l({"LimiteRemunIRS"})});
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

bool converteTabela(DbConnection &c, const Tabela &t, QString &erro) {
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
    if (!c.query(q, QStringLiteral("SELECT %1 FROM %2").arg(sel.join(QStringLiteral(", ")), nome))) {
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
  for (const QVariantList &r : linhas) {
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
    if (!c.exec(update, p)) {
      erro = c.lastError();
      return false;
    }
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

bool executa(DbConnection &c, bool tabelasIRS, QString &erro) {
  DbTransaction tx(c);
  if (!tx.isOpen()) {
    erro = c.lastError();
    return false;
  }
  // The database's lock first, then the marker read under it.
  if (!MotorActualizacao::bloqueia(c, QStringLiteral("conversaoeuro:") + c.databaseName().toLower(), erro))
    return false;
  bool feita = false;
  if (!convertida(c, feita, erro))
    return false;
  if (feita) {
    erro = QStringLiteral("A BASE DE DADOS %1 JÁ FOI CONVERTIDA PARA EUROS: NADA FOI ALTERADO.").arg(c.databaseName());
    return false;
  }
  for (const Tabela &t : tabelas(tabelasIRS))
    if (!converteTabela(c, t, erro)) {
      erro = QStringLiteral("FALHA NA CONVERSÃO DA TABELA %1: %2. NADA FOI CONVERTIDO.")
                 .arg(QString::fromLatin1(t.nome), erro);
      return false;
    }
  if (!c.exec(
          QStringLiteral("CREATE TABLE ConversaoEuro (Taxa %1)").arg(c.dialect().typeName(ColumnType::Text, 20, 0))) ||
      !c.exec(QStringLiteral("INSERT INTO ConversaoEuro (Taxa) VALUES ('200.482')")) || !tx.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}

} // namespace ConversaoEuro
