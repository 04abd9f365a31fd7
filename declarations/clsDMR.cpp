#include "clsDMR.h"

#include "LeituraLinhas.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A tax number as the declaration holds it: trimmed, without blanks and dots.
QString numeroFiscal(const QString &texto) {
  QString s = texto.trimmed();
  s.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  return s;
}

struct Funcionario {
  int idPessoa = 0;
  QString numero, nome, nif;
  Money sujeito, irs, seguranca, sobretaxa, sindicato;
  QString nipc;
};

struct Grupo {
  int idPessoa = 0;
  int anoOffset = 0;
  QString codigo;
  Money valor;
};

// A line of the declaration as it is written: its key (the holder's tax number, then these), then its amounts.
// An earlier year's income is part of the key: two of one year and type with different values stay two lines.
struct ChaveLinha {
  QString ano, codigo, local;
  Money anoAnterior;
  bool operator<(const ChaveLinha &o) const {
    return std::tie(ano, codigo, local, anoAnterior) < std::tie(o.ano, o.codigo, o.local, o.anoAnterior);
  }
};
struct ValoresLinha {
  Money anoAnterior, rendimento, irs, seguranca, sindicato, sobretaxa;
  QString nipc;
};

// What is still to give of an amount: a share never goes past it, whatever the amount's sign.
Money limita(Money parte, Money resta) {
  if (resta >= Money())
    return parte > resta ? resta : parte;
  return parte < resta ? resta : parte;
}

// A slip line the declaration reads: remuneration lines (TipoRemLinha 0) with their pay code's year and two income
// types, union dues lines (deductions of kind 4) with their code, and absence discounts (kind 3, of no pay code).
// A line takes a row for each pay code of its code, as a join gives it.
struct LinhaRecibo {
  int idPessoa = 0, idRecibo = 0;
  bool resumo = false; // the slip has its summary (and its employee)
  int tipo = 0, desconto = 0;
  Money sujeito, isento, valor;
  qint64 idCodRem = 0; // 0: no pay code
  int ano = 0, valBase = 0;
  bool base = false; // the slip's base pay (Recibos.IdRemUnica)
  int tipos = 0;     // its pay code's two income types: their place in tiposRend
};

// The pairs of income types of the pay codes (subject, exempt), in the order of their texts, each once: a line
// names its pair by its place, so that the lines are grouped by whole numbers in the texts' order. With them,
// the codes as the groups take them: the subject one trimmed and upper-cased, the exempt one trimmed only.
struct TiposRendimento {
  QString cod1, cod2;
  QString sujeito, isento;
  bool operator<(const TiposRendimento &o) const { return std::tie(cod1, cod2) < std::tie(o.cod1, o.cod2); }
};

// The pay codes with their year and two income types, by code (unique): few rows, so that the lines are matched
// to their code here rather than by three more look-ups a line on the server.
struct CodigoRem {
  qint64 id = 0;
  int ano = 0, valBase = 0;
  QString cod1, cod2;
  int tipos = 0;
};

// An absence discount or a negative correction, as it comes off an employee's groups.
struct Falta {
  int ano = 0;
  QString codigo; // empty: no type of its own
  Money valor;    // what comes off, positive
};
using FaltasPorPessoa = QHash<int, QList<Falta>>;

// The generation of one declaration, step by step: each step reads what the ones before it left and leaves its
// own part for the next. A failed step leaves its message in erro() and the run stops there.
class Geracao {
public:
  Geracao(const clsDMR::Contexto &ctx, int idDMR, int periodo)
      : ctx_(ctx), cn_(*ctx.cn), idDMR_(idDMR), periodo_(periodo),
        // The file declares cents: every amount of a line is rounded to them (or to the year's fewer decimals) as
        // it is stored, so that each total is the sum of its lines as the file writes them.
        casas_(std::clamp(ctx.casasDecimais, 0, 2)) {
    const QString nipc = numeroFiscal(ctx.nipcSegSocial);
    nipcDefeito_ = nipc.isEmpty() ? QString::fromLatin1(NipcSegSocialDMRPadrao) : nipc;
  }

  const QString &erro() const { return erro_; }

  bool apagaLinhas();
  bool leFuncionarios();
  bool leLinhasRecibos();
  bool leQuotizacoes();
  void leFaltas();
  bool agrupa();
  bool reparte();
  bool gravaTotais();
  bool gravaLinhas();

private:
  bool falha(const QString &texto) {
    erro_ = texto;
    return false;
  }
  bool erroBase() { return falha(QStringLiteral("Erro na base de dados: ") + cn_.lastError()); }
  bool erroLeitura(const LeituraDireta &q) { return falha(QStringLiteral("Erro na base de dados: ") + q.erro()); }
  // A read of the slips gone whole, or its failure's message.
  bool lidos(LeituraRecibos::Fim fim) {
    return fim == LeituraRecibos::Fim::Lida || falha(QStringLiteral("Erro na base de dados: ") + erro_);
  }

  bool leCodigosRem();
  void leFaltas(bool exento, bool maiusculas, FaltasPorPessoa &faltas) const;
  void somaGrupo(int id, int ano, const TiposRendimento &t, Money sujeito, Money isento, Money negativo);
  void fechaGrupos();
  bool descontaFaltas(int pessoa);
  bool excedeFaltas(int pessoa);
  bool reparteSujeitos(const Funcionario &f, qsizetype &s);
  bool acrescenta(const Funcionario &f, const Grupo &g, Money irs, Money ss, Money sind, Money taxa);

  const clsDMR::Contexto &ctx_;
  DbConnection &cn_;
  const int idDMR_, periodo_, casas_;
  QString nipcDefeito_;
  QString erro_;

  // The employees with summarised slips in the month, by their id, and the slips read with their summary.
  QList<Funcionario> funcionarios_;
  QHash<int, int> indice_;
  QSet<int> resumidos_;
  // The month's slip lines, the pay codes by code and the pairs of income types they name.
  QList<LinhaRecibo> linhasRecibos_;
  std::unordered_map<std::string, CodigoRem> codigosRem_;
  CodigoRem semCodigo_{0, 0, 0, QStringLiteral("Z"), QStringLiteral("ZZ")};
  std::vector<TiposRendimento> tiposRend_;
  // The absences of each employee, off his subject and his exempt groups.
  FaltasPorPessoa faltas_, faltasIsentas_;
  // The groups of the remuneration lines, subject and exempt; the current employee's begin at desde*_.
  QList<Grupo> sujeitos_, isentos_;
  QList<Falta> correcoes_; // the current employee's
  qsizetype desdeSujeitos_ = 0, desdeIsentos_ = 0;
  bool comCorrecoes_ = false, comFaltas_ = false; // what the employee's discounts are, for the refusal
  // The summary's totals by group and row, and the lines by holder, then by the rest of their key.
  std::array<std::array<Money, 5>, 3> totais_{};
  using LinhasTitular = std::map<ChaveLinha, ValoresLinha>;
  std::map<QString, LinhasTitular> linhas_;
  std::map<QString, LinhasTitular>::iterator titular_ = linhas_.end();
  // The groups' income types and years are few: each type's classification and each year's text made once.
  std::vector<std::pair<QString, GrupoDMR>> classificados_;
  std::vector<std::pair<int, QString>> anos_{{0, QStringLiteral("0")}};
};

bool Geracao::apagaLinhas() {
  return cn_.exec(QStringLiteral("DELETE FROM DMRLinha WHERE IdDMR = ?"), {idDMR_}) || erroBase();
}

// The employees with summarised slips in the month: each slip's summary with its employee's columns, summed by
// employee here (the server's grouping of amounts costs more than the rows), in the order of their ids.
bool Geracao::leFuncionarios() {
  LeituraRecibos leitura;
  leitura.colunas = QStringLiteral("R.IdPessoa, F.NumPessoa, F.NomePessoa, F.CTRPessoa, RR.TSujIRS, RR.TotalIRS, "
                                   "RR.TotIRSSobreTaxa, RR.TotalSSPessoa, C.NifCRSS, R.IdRecibo");
  leitura.resumo = leitura.funcionario = true;
  leitura.juncoes = QStringLiteral("LEFT JOIN CRSS C ON C.IdCRSS = F.IdCRSS ");
  // The withholding is summed with its surtax, which comes off it once the employee's slips are summed.
  struct Somado {
    Funcionario f;
    Money irs;
  };
  SomasPorGrupo<int, Somado> somas;
  const auto slip = [&](LeituraDireta &q) {
    resumidos_.insert(inteiro(q, 9));
    Somado &s = somas.de(inteiro(q, 0), [&](int id, Somado &novo) {
      Funcionario &f = novo.f;
      f.idPessoa = id;
      f.numero = texto(q, 1).trimmed();
      f.nome = texto(q, 2).trimmed();
      f.nif = numeroFiscal(texto(q, 3));
      const QString nipc = numeroFiscal(texto(q, 8));
      f.nipc = nipc.isEmpty() ? nipcDefeito_ : nipc;
    });
    s.f.sujeito += dinheiro(q, 4);
    s.irs += dinheiro(q, 5);
    s.f.sobretaxa += dinheiro(q, 6);
    s.f.seguranca += dinheiro(q, 7);
  };
  if (!lidos(leitura.le(cn_, periodo_, {}, slip, erro_)))
    return false;
  for (auto &[id, s] : somas) {
    s.f.irs = s.irs - s.f.sobretaxa;
    indice_.insert(id, int(funcionarios_.size()));
    funcionarios_ << std::move(s.f);
  }
  if (funcionarios_.isEmpty())
    return falha(QStringLiteral("Não existem recibos/funcionários para gerar a declaração"));
  return true;
}

// The pay codes by code and the pairs of income types they name, each pair in its place.
bool Geracao::leCodigosRem() {
  LeituraDireta c(cn_, QStringLiteral("SELECT C.IdCodRem, C.CodRem, COALESCE(C.AnoRRem, 0), COALESCE(C.VALBASE, 0), "
                                      "COALESCE(T1.CodRend, 'Z'), COALESCE(T2.CodRend, 'ZZ') FROM CodRemuneracoes C "
                                      "LEFT JOIN TipoRendimento T1 ON T1.IdRend = C.IdTR1Rem "
                                      "LEFT JOIN TipoRendimento T2 ON T2.IdRend = C.IdTR2Rem"));
  if (!lido(cn_, c))
    return erroBase();
  while (c.next()) {
    if (c.value(1).isNull())
      continue;
    const QByteArrayView chave = c.bytesTexto(1);
    CodigoRem &k = codigosRem_[std::string(chave.data(), size_t(chave.size()))];
    qint64 n = 0;
    k.id = c.inteiro(0, n) ? n : c.value(0).toLongLong();
    k.ano = inteiro(c, 2);
    k.valBase = inteiro(c, 3);
    k.cod1 = texto(c, 4);
    k.cod2 = texto(c, 5);
  }
  if (!c.ok())
    return erroLeitura(c);
  const auto tipos = [](const CodigoRem &k) {
    return TiposRendimento{k.cod1, k.cod2, k.cod1.trimmed().toUpper(), k.cod2.trimmed()};
  };
  tiposRend_.push_back(tipos(semCodigo_));
  for (const auto &[chave, k] : codigosRem_)
    tiposRend_.push_back(tipos(k));
  std::sort(tiposRend_.begin(), tiposRend_.end());
  tiposRend_.erase(std::unique(tiposRend_.begin(), tiposRend_.end(),
                               [](const TiposRendimento &a, const TiposRendimento &b) { return !(a < b || b < a); }),
                   tiposRend_.end());
  const auto lugar = [this, &tipos](const CodigoRem &k) {
    return int(std::lower_bound(tiposRend_.begin(), tiposRend_.end(), tipos(k)) - tiposRend_.begin());
  };
  semCodigo_.tipos = lugar(semCodigo_);
  for (auto &[chave, k] : codigosRem_)
    k.tipos = lugar(k);
  return true;
}

// The slip lines the declaration reads, in one pass, each with its pay code.
bool Geracao::leLinhasRecibos() {
  if (!leCodigosRem())
    return false;
  LeituraRecibos leitura;
  leitura.colunas = QStringLiteral("R.IdPessoa, R.IdRecibo, LR.TipoRemLinha, LR.TipoDescontoLinha, LR.ValSujIRS, "
                                   "LR.ValIsentoIRS, LR.ValorRem, LR.CodRemRealLinha, R.IdRemUnica");
  leitura.linhas = true;
  leitura.condicao =
      QStringLiteral("(LR.TipoRemLinha = 0 OR (LR.TipoRemLinha = 1 AND LR.TipoDescontoLinha IN (3, 4)))");
  std::string chave;
  const auto linha = [&](LeituraDireta &q) {
    LinhaRecibo l;
    l.idPessoa = inteiro(q, 0);
    l.idRecibo = inteiro(q, 1);
    l.resumo = resumidos_.contains(l.idRecibo);
    l.tipo = inteiro(q, 2);
    l.desconto = inteiro(q, 3);
    l.sujeito = dinheiro(q, 4);
    l.isento = dinheiro(q, 5);
    l.valor = dinheiro(q, 6);
    // Remuneration and union dues lines take their pay code (a null code none).
    const CodigoRem *k = &semCodigo_;
    if (l.tipo == 0 || l.desconto == 4) {
      const QByteArrayView b = q.bytesTexto(7);
      chave.assign(b.data(), size_t(b.size()));
      if (const auto i = codigosRem_.find(chave); i != codigosRem_.end() && (!b.isEmpty() || !q.value(7).isNull()))
        k = &i->second;
    }
    l.idCodRem = k->id;
    l.ano = k->ano;
    l.valBase = k->valBase;
    if (k != &semCodigo_) {
      qint64 unica = 0;
      if (q.inteiro(8, unica))
        l.base = unica == k->id;
      else if (const QVariant v = q.value(8); !v.isNull())
        l.base = v.toDouble() == double(k->id);
    }
    l.tipos = k->tipos;
    linhasRecibos_ << l;
  };
  return lidos(leitura.le(cn_, periodo_, {}, linha, erro_));
}

// Union dues: the computed deduction lines of the union codes (a percentage of the pay or a fixed value) entered
// on the same slip, once for each time the code is entered on it.
bool Geracao::leQuotizacoes() {
  QHash<std::pair<int, qint64>, int> entradas;
  LeituraRecibos leitura;
  leitura.colunas = QStringLiteral("E.IdRecibo, E.IdCodRem");
  leitura.juncoes = QStringLiteral("INNER JOIN RemReciboRecl E ON E.IdRecibo = R.IdRecibo "
                                   "INNER JOIN CodRemuneracoes C ON C.IdCodRem = E.IdCodRem ");
  leitura.condicao = QStringLiteral("E.TipoRem = 1 AND C.VALBASE IN (3, 4)");
  const auto entrada = [&entradas](LeituraDireta &q) {
    qint64 cod = 0;
    if (!q.inteiro(1, cod))
      cod = q.value(1).toLongLong();
    ++entradas[{inteiro(q, 0), cod}];
  };
  if (!lidos(leitura.le(cn_, periodo_, {}, entrada, erro_)))
    return false;
  if (!entradas.isEmpty())
    for (const LinhaRecibo &l : std::as_const(linhasRecibos_))
      if (l.tipo == 1 && l.desconto == 4 && l.idCodRem != 0 && (l.valBase == 3 || l.valBase == 4))
        if (const int vezes = entradas.value({l.idRecibo, l.idCodRem}); vezes > 0)
          if (const auto i = indice_.constFind(l.idPessoa); i != indice_.constEnd())
            funcionarios_[*i].sindicato += Money::fromRaw(l.valor.raw() * vezes);
  return true;
}

// The absence discounts: the slip's lines of code "F" (TipoDescontoLinha 3, of no pay code) are liable as the pay
// they reduce: a negative subject value, which the withholding was computed without, and a negative exempt value
// for what they took off pay exempt from IRS. Each comes off the income the slip declares in its own pass: it
// goes to the year and income type (of that pass) of the slip's base pay (the line of its code Recibos.IdRemUnica);
// on a slip without that line, to the type of most of its value of this year in that pass (the absences are of the
// month worked), of an earlier year when it has none, the first in order on a tie; on a slip without such lines,
// to none. What its group cannot take comes off the employee's other groups of the pass in their order; no
// income line goes below nothing, so what none can take (absences of pay that was not declared) is not declared.
// Absences that leave no subject income to carry the employee's withholding, contributions or union dues refuse
// the declaration, as those would be lost.
void Geracao::leFaltas() {
  leFaltas(false, true, faltas_);
  leFaltas(true, false, faltasIsentas_);
}

// One pass's (its value column the exempt one or not), and whether codes are upper-cased as the pass's groups are.
void Geracao::leFaltas(bool exento, bool maiusculas, FaltasPorPessoa &faltas) const {
  // By slip (in order): its employee, its absences' sum and the candidates, by year and income type.
  struct Candidato {
    Money valor;
    bool base = false;
  };
  struct Recibo {
    int pessoa = 0;
    Money faltas;
    std::map<std::pair<int, QString>, Candidato> candidatos;
  };
  std::map<int, Recibo> recibos;
  const auto valor = [exento](const LinhaRecibo &l) { return exento ? l.isento : l.sujeito; };
  for (const LinhaRecibo &l : std::as_const(linhasRecibos_))
    if (l.resumo && l.tipo == 1 && l.desconto == 3) {
      Recibo &r = recibos[l.idRecibo];
      r.pessoa = l.idPessoa;
      r.faltas += valor(l);
    }
  for (auto i = recibos.begin(); i != recibos.end();)
    i = i->second.faltas < Money() ? std::next(i) : recibos.erase(i);
  if (recibos.empty())
    return;
  for (const LinhaRecibo &l : std::as_const(linhasRecibos_))
    if (l.tipo == 0 && valor(l) > Money())
      if (const auto r = recibos.find(l.idRecibo); r != recibos.end()) {
        Candidato &c =
            r->second.candidatos[{l.ano, exento ? tiposRend_[size_t(l.tipos)].cod2 : tiposRend_[size_t(l.tipos)].cod1}];
        c.valor += valor(l);
        c.base = c.base || l.base;
      }
  // The employees' slips in order; a slip's candidates rank by: the base pay's, then this year's, then the
  // larger value, the first in order of year and type on a tie.
  std::vector<std::pair<int, const Recibo *>> ordem;
  for (const auto &[id, r] : recibos)
    ordem.emplace_back(r.pessoa, &r);
  std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  for (const auto &[pessoa, r] : ordem) {
    Falta f{0, QString(), -r->faltas};
    std::pair<int, Money> melhor{0, Money()};
    for (const auto &[chave, c] : r->candidatos) {
      const std::pair<int, Money> este{(c.base ? 2 : 0) + (chave.first == 0 ? 1 : 0), c.valor};
      if (c.valor > Money() && este > melhor) {
        f.ano = chave.first;
        f.codigo = maiusculas ? chave.second.trimmed().toUpper() : chave.second.trimmed();
        melhor = este;
      }
    }
    faltas[pessoa] << f;
  }
}

namespace grupos {

// A group declares whole cents: its value is rounded once, when it is whole, so that the totals are the sums
// of the lines as the file writes them.
void fecha(QList<Grupo> &l, qsizetype desde, int casas) {
  for (qsizetype i = desde; i < l.size(); ++i)
    l[i].valor = l.at(i).valor.rounded(casas, Money::Rounding::HalfUp);
}

// Discounts off an employee's groups of one pass (from `desde`), each off its own group first, then off the
// others in their order; the groups they empty are no lines.
void desconta(QList<Grupo> &l, qsizetype desde, const QList<Falta> &dele) {
  for (const Falta &f : dele) {
    Money resta = f.valor;
    const auto tira = [&resta](Grupo &g) {
      const Money parte = g.valor < resta ? g.valor : resta;
      g.valor -= parte;
      resta -= parte;
    };
    for (qsizetype i = desde; i < l.size(); ++i)
      if (l.at(i).anoOffset == f.ano && l.at(i).codigo == f.codigo)
        tira(l[i]);
    for (qsizetype i = desde; i < l.size() && resta > Money(); ++i)
      tira(l[i]);
  }
  l.erase(std::remove_if(l.begin() + desde, l.end(), [](const Grupo &g) { return g.valor == Money(); }), l.end());
}

} // namespace grupos

// The employee's negative corrections and absence discounts, off his subject and exempt groups. False when they
// empty all of his subject groups while he has amounts to spread over them.
bool Geracao::descontaFaltas(int pessoa) {
  grupos::desconta(isentos_, desdeIsentos_, faltasIsentas_.take(pessoa));
  comCorrecoes_ = !correcoes_.isEmpty();
  comFaltas_ = faltas_.contains(pessoa);
  const QList<Falta> dele = std::exchange(correcoes_, {}) + faltas_.take(pessoa);
  if (dele.isEmpty() || sujeitos_.size() == desdeSujeitos_)
    return true;
  grupos::desconta(sujeitos_, desdeSujeitos_, dele);
  const Funcionario &f = funcionarios_.at(indice_.value(pessoa));
  return sujeitos_.size() > desdeSujeitos_ ||
         (f.irs == Money() && f.seguranca == Money() && f.sobretaxa == Money() && f.sindicato == Money());
}

bool Geracao::excedeFaltas(int pessoa) {
  const Funcionario &f = funcionarios_.at(indice_.value(pessoa));
  const QString causa = !comCorrecoes_ ? QStringLiteral("O desconto de faltas do funcionário %1 %2 anula")
                        : comFaltas_   ? QStringLiteral("As correções negativas e o desconto de faltas do "
                                                          "funcionário %1 %2 anulam")
                                       : QStringLiteral("As correções negativas do funcionário %1 %2 anulam");
  return falha(causa.arg(f.numero, f.nome) +
               QStringLiteral(" o seu rendimento sujeito a IRS do período, com o qual se declaram a retenção e "
                              "as contribuições: reveja os seus recibos."));
}

// The current employee's groups are whole: rounded, and the next employee's begin after them.
void Geracao::fechaGrupos() {
  grupos::fecha(sujeitos_, desdeSujeitos_, casas_);
  grupos::fecha(isentos_, desdeIsentos_, casas_);
  desdeSujeitos_ = sujeitos_.size();
  desdeIsentos_ = isentos_.size();
}

// One row of an employee, year and pair of income types into his groups.
void Geracao::somaGrupo(int id, int ano, const TiposRendimento &t, Money sujeito, Money isento, Money negativo) {
  if (negativo < Money())
    correcoes_ << Falta{ano, t.sujeito, -negativo};
  if (sujeito != Money()) {
    const QString &codigo = t.sujeito;
    // The rows of one year and subject type are consecutive.
    if (sujeitos_.size() > desdeSujeitos_ && sujeitos_.last().anoOffset == ano && sujeitos_.last().codigo == codigo)
      sujeitos_.last().valor += sujeito;
    else
      sujeitos_ << Grupo{id, ano, codigo, sujeito};
  }
  if (isento != Money()) {
    // The exempt code as the income type holds it (trimmed only): one in lower case is no code of the
    // classification and stops the run.
    const QString &codigo = t.isento;
    qsizetype i = desdeIsentos_;
    while (i < isentos_.size() && (isentos_.at(i).anoOffset != ano || isentos_.at(i).codigo != codigo))
      ++i;
    if (i < isentos_.size())
      isentos_[i].valor += isento;
    else
      isentos_ << Grupo{id, ano, codigo, isento};
  }
}

// The groups of the remuneration lines, subject (IdTR1Rem) and exempt (IdTR2Rem), read in one pass: a row per
// employee, year and the two income types, the subject groups in the order of their year and type. A negative
// subject line (a correction) is, like an absence, subject income the slips took back: it comes off the
// employee's groups by the same rule, its own year and type first, and is no line of its own.
bool Geracao::agrupa() {
  struct Soma {
    Money sujeito, isento, negativo;
  };
  SomasPorGrupo<std::tuple<int, int, int>, Soma> somas; // by employee, year and pair of income types
  for (const LinhaRecibo &l : std::as_const(linhasRecibos_))
    if (l.resumo && l.tipo == 0 && (l.sujeito != Money() || l.isento > Money())) {
      Soma &g = somas.de({l.idPessoa, l.ano, l.tipos});
      if (l.sujeito > Money())
        g.sujeito += l.sujeito;
      else
        g.negativo += l.sujeito;
      if (l.isento > Money())
        g.isento += l.isento;
    }
  int pessoa = 0;
  for (const auto &[chave, soma] : somas) {
    const int id = std::get<0>(chave);
    if (id != pessoa) {
      if (!descontaFaltas(pessoa))
        return excedeFaltas(pessoa);
      fechaGrupos();
      pessoa = id;
    }
    somaGrupo(id, std::get<1>(chave), tiposRend_[size_t(std::get<2>(chave))], soma.sujeito, soma.isento, soma.negativo);
  }
  if (!descontaFaltas(pessoa))
    return excedeFaltas(pessoa);
  fechaGrupos();
  return true;
}

// A group into its holder's line (its key the year's text, the type and the place) and its group's totals.
bool Geracao::acrescenta(const Funcionario &f, const Grupo &g, Money irs, Money ss, Money sind, Money taxa) {
  auto c = std::find_if(classificados_.begin(), classificados_.end(),
                        [&g](const std::pair<QString, GrupoDMR> &x) { return x.first == g.codigo; });
  if (c == classificados_.end())
    c = classificados_.insert(c, {g.codigo, classificaRendimentoDMR(g.codigo)});
  const GrupoDMR grupo = c->second;
  if (grupo == GrupoDMR::Nenhum) {
    // Told at once; the run then ends without a reason of its own.
    CV2004RotinasBase::Mensagem(
        QStringLiteral(" - Classificação desconhecida do tipo de rendimento \"%1\" (funcionário "
                       "%2 %3): indique o tipo de rendimento dos seus códigos de remuneração.")
            .arg(g.codigo, f.numero, f.nome),
        QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, nullptr);
    return false;
  }
  auto a = std::find_if(anos_.begin(), anos_.end(),
                        [&g](const std::pair<int, QString> &x) { return x.first == g.anoOffset; });
  if (a == anos_.end())
    a = anos_.insert(a, {g.anoOffset, QString::number(ctx_.ano - std::abs(g.anoOffset))});
  if (titular_ == linhas_.end() || titular_->first != f.nif)
    titular_ = linhas_.try_emplace(f.nif).first;
  static const QString local = QStringLiteral("C");
  ValoresLinha &v = titular_->second[ChaveLinha{a->second, g.codigo, local, g.anoOffset == 0 ? Money() : g.valor}];
  (g.anoOffset == 0 ? v.rendimento : v.anoAnterior) += g.valor;
  v.irs += irs;
  v.seguranca += ss;
  v.sindicato += sind;
  v.sobretaxa += taxa;
  if (ss > Money() && f.nipc > v.nipc)
    v.nipc = f.nipc;
  auto &t = totais_[int(grupo)];
  t[0] += g.valor;
  t[1] += irs;
  t[2] += ss;
  t[3] += sind;
  t[4] += taxa;
  return true;
}

// Subject pass: the employee's amounts spread by each group's share of his subject pay; `s` moves past his groups.
bool Geracao::reparteSujeitos(const Funcionario &f, qsizetype &s) {
  qsizetype fim = s;
  Money soma;
  while (fim < sujeitos_.size() && sujeitos_.at(fim).idPessoa == f.idPessoa)
    soma += sujeitos_.at(fim++).valor;
  // Withholding, contributions, union dues or surtax are declared on his subject income: with none, they would
  // be lost from the declaration.
  if (fim == s && (f.irs != Money() || f.seguranca != Money() || f.sobretaxa != Money() || f.sindicato != Money()))
    return falha(QStringLiteral("O funcionário %1 %2 tem retenção de IRS, contribuições obrigatórias, quotizações "
                                "sindicais ou sobretaxa no período, mas nenhum rendimento sujeito a IRS com que se "
                                "declaram: reveja os seus recibos e os tipos de rendimento dos seus códigos de "
                                "remuneração.")
                     .arg(f.numero, f.nome));
  // The summary's subject total is the base; with none (0), the groups' own sum.
  const Money base = f.sujeito != Money() ? f.sujeito : soma;
  // What is spread, in whole cents as the lines declare it (a summary's total with a fraction of a cent is
  // declared rounded): every share, the capped ones and the rest among them, is then whole cents too, and the
  // header's totals, summed from the shares, are the lines' sums as written.
  const int casas = casas_;
  const auto declarado = [casas](Money total) { return total.rounded(casas, Money::Rounding::HalfUp); };
  const Money irsTotal = declarado(f.irs), ssTotal = declarado(f.seguranca), taxaTotal = declarado(f.sobretaxa),
              sindTotal = declarado(f.sindicato);
  Money dadoIrs, dadoSS, dadoTaxa, dadoSind;
  for (qsizetype k = s; k < fim; ++k) {
    const Grupo &g = sujeitos_.at(k);
    Money irs, ss, taxa, sind;
    if (k == fim - 1) {
      // The rest, rounded as the shares are (a summary's total with a fraction of a cent is declared rounded).
      const auto resto = [casas](Money total, Money dado) {
        return (total - dado).rounded(casas, Money::Rounding::HalfUp);
      };
      irs = resto(irsTotal, dadoIrs);
      ss = resto(ssTotal, dadoSS);
      taxa = resto(taxaTotal, dadoTaxa);
      sind = resto(sindTotal, dadoSind);
    } else {
      const Money r = g.valor.divide(base).value_or(Money());
      const auto parte = [&](Money total, Money dado) {
        return limita(total.multiply(r).rounded(casas, Money::Rounding::HalfEven), total - dado);
      };
      irs = parte(irsTotal, dadoIrs);
      ss = parte(ssTotal, dadoSS);
      taxa = parte(taxaTotal, dadoTaxa);
      sind = limita(g.valor, sindTotal - dadoSind);
    }
    dadoIrs += irs;
    dadoSS += ss;
    dadoTaxa += taxa;
    dadoSind += sind;
    if (!acrescenta(f, g, irs, ss, sind, taxa))
      return false;
  }
  s = fim;
  return true;
}

// Every employee's groups into the lines: the subject ones with his amounts spread over them, the exempt ones
// with their values only.
bool Geracao::reparte() {
  qsizetype s = 0, e = 0;
  for (const Funcionario &f : std::as_const(funcionarios_)) {
    if (!reparteSujeitos(f, s))
      return false;
    while (e < isentos_.size() && isentos_.at(e).idPessoa == f.idPessoa)
      if (!acrescenta(f, isentos_.at(e++), Money(), Money(), Money(), Money()))
        return false;
  }
  return true;
}

// The fifteen summary totals and the mark "processed". The card's "Utilizador" and "Última Alteração" are a
// save's: processing leaves them as they are.
bool Geracao::gravaTotais() {
  QStringList sets;
  QVariantList valores;
  const char *grupos3[] = {"RS", "RI", "RNS"};
  for (int g = 0; g < 3; ++g)
    for (int r = 0; r < 5; ++r) {
      sets << QStringLiteral("%1%2DMR = ?").arg(QLatin1String(grupos3[g])).arg(r + 1, 2, 10, QLatin1Char('0'));
      valores << totais_[g][r].toVariant();
    }
  valores << idDMR_;
  return cn_.exec(QStringLiteral("UPDATE DMR SET %1, ProcDMR = 1 WHERE IdDMR = ?").arg(sets.join(QStringLiteral(", "))),
                  valores) ||
         erroBase();
}

bool Geracao::gravaLinhas() {
  InsercaoLotes ins(cn_, QStringLiteral("DMRLinha"),
                    {QStringLiteral("IdDMR"), QStringLiteral("NIFLin"), QStringLiteral("RAnoALin"),
                     QStringLiteral("VAnoALin"), QStringLiteral("VRendLin"), QStringLiteral("TRendLin"),
                     QStringLiteral("LRendLin"), QStringLiteral("RetRendLin"), QStringLiteral("VSSRendLin"),
                     QStringLiteral("NIPCSSLin"), QStringLiteral("SindicatoLin"), QStringLiteral("RetSTaxaLin"),
                     QStringLiteral("Registo")},
                    InsercaoLotes::Envio::Continuo);
  // One list of values for every line, each value set in its place (the declaration and the day are the same for
  // all of them).
  QVariantList campos{idDMR_,
                      QString(),
                      QString(),
                      QVariant::fromValue(Money()),
                      QVariant::fromValue(Money()),
                      QString(),
                      QString(),
                      QVariant::fromValue(Money()),
                      QVariant::fromValue(Money()),
                      QString(),
                      QVariant::fromValue(Money()),
                      QVariant::fromValue(Money()),
                      ctx_.hoje.toString(Qt::ISODate)};
  QVariant *linha = campos.data();
  for (const auto &[nif, delas] : linhas_) {
    linha[1].setValue(nif);
    for (const auto &[k, v] : delas) {
      linha[2].setValue(k.ano);
      linha[3].setValue(v.anoAnterior);
      linha[4].setValue(v.rendimento);
      linha[5].setValue(k.codigo);
      linha[6].setValue(k.local);
      linha[7].setValue(v.irs);
      linha[8].setValue(v.seguranca);
      linha[9].setValue(v.nipc);
      linha[10].setValue(v.sindicato);
      linha[11].setValue(v.sobretaxa);
      if (!ins.adiciona(campos))
        return falha(QStringLiteral("Erro na base de dados: ") + ins.erro());
    }
  }
  if (!ins.termina())
    return falha(QStringLiteral("Erro na base de dados: ") + ins.erro());
  return true;
}

} // namespace

GrupoDMR classificaRendimentoDMR(const QString &codigo) {
  static const QStringList sujeitos = {
      QStringLiteral("A"),   QStringLiteral("A2"),  QStringLiteral("A3"),  QStringLiteral("A4"),  QStringLiteral("A5"),
      QStringLiteral("A61"), QStringLiteral("A62"), QStringLiteral("A63"), QStringLiteral("A64"), QStringLiteral("A65"),
      QStringLiteral("A66"), QStringLiteral("A67"), QStringLiteral("A68")};
  const auto entre = [&codigo](const char *de, const char *ate) {
    return codigo.compare(QLatin1String(de)) >= 0 && codigo.compare(QLatin1String(ate)) <= 0;
  };
  if (sujeitos.contains(codigo))
    return GrupoDMR::Sujeito;
  if (codigo == QLatin1String("A81") || codigo == QLatin1String("A82") || entre("A11", "A19"))
    return GrupoDMR::Isento;
  if (entre("A20", "A27") || entre("A30", "A33"))
    return GrupoDMR::NaoSujeito;
  return GrupoDMR::Nenhum;
}

bool clsDMR::falha(const QString &texto) {
  erro_ = true;
  mensagem_ = texto;
  return false;
}

// The steps in their order; the caller's transaction holds them all.
bool clsDMR::GerarDeclaracao(int idDMR, int periodo) {
  erro_ = false;
  mensagem_.clear();
  periodo_ = periodo;
  Geracao g(ctx_, idDMR, periodo);
  if (!g.apagaLinhas() || !g.leFuncionarios() || !g.leLinhasRecibos() || !g.leQuotizacoes())
    return falha(g.erro());
  g.leFaltas();
  if (!g.agrupa() || !g.reparte() || !g.gravaTotais() || !g.gravaLinhas())
    return g.erro().isEmpty() ? false : falha(g.erro());
  return true;
}
