#include "clsDMR.h"

#include "LeituraLinhas.h"
#include "core/Identificadores.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>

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

// A line of the declaration as it is written: its key, then its amounts.
struct ChaveLinha {
  QString nif, ano, codigo, local;
  bool operator<(const ChaveLinha &o) const {
    return std::tie(nif, ano, codigo, local) < std::tie(o.nif, o.ano, o.codigo, o.local);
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

bool clsDMR::GerarDeclaracao(int idDMR, int periodo) {
  erro_ = false;
  mensagem_.clear();
  periodo_ = periodo;
  DbConnection &cn = *ctx_.cn;
  const QString nipcDefeito = numeroFiscal(ctx_.nipcSegSocial).isEmpty() ? QString::fromLatin1(NipcSegSocialDMRPadrao)
                                                                         : numeroFiscal(ctx_.nipcSegSocial);
  const auto erroBase = [this, &cn] { return falha(QStringLiteral("Erro na base de dados: ") + cn.lastError()); };

  // Slips of the month still open would be left out of the declaration unseen.
  {
    LeituraDireta q(cn,
                    QStringLiteral("SELECT COUNT(*), MIN(CodPessoa) FROM Recibos WHERE NumPeriodo = ? AND "
                                   "COALESCE(EstadoRecibo, 0) = 0"),
                    {periodo});
    if (!lido(cn, q))
      return erroBase();
    if (q.next() && inteiro(q, 0) > 0)
      return falha(QStringLiteral("Há %1 recibo(s) do período por processar (o primeiro do funcionário %2): "
                                  "processe-os antes de gerar a declaração.")
                       .arg(inteiro(q, 0))
                       .arg(q.value(1).toString()));
  }

  if (!cn.exec(QStringLiteral("DELETE FROM DMRLinha WHERE IdDMR = ?"), {idDMR}))
    return erroBase();

  // The employees with summarised slips in the month: their slips' sums, then their own columns.
  QList<Funcionario> funcionarios;
  QHash<int, int> indice;
  {
    LeituraDireta q(
        cn,
        QStringLiteral("SELECT T.IdPessoa, F.NumPessoa, F.NomePessoa, F.CTRPessoa, T.Sujeito, T.IRS, T.Sobretaxa, "
                       "T.SS, C.NifCRSS FROM (SELECT R.IdPessoa, SUM(S.TSujIRS) AS Sujeito, SUM(S.TotalIRS) AS IRS, "
                       "SUM(S.TotIRSSobreTaxa) AS Sobretaxa, SUM(S.TotalSSPessoa) AS SS "
                       "FROM Recibos R INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                       "WHERE R.NumPeriodo = ? GROUP BY R.IdPessoa) T "
                       "INNER JOIN Funcionario F ON F.IdPessoa = T.IdPessoa "
                       "LEFT JOIN CRSS C ON C.IdCRSS = F.IdCRSS ORDER BY T.IdPessoa"),
        {periodo});
    if (!lido(cn, q))
      return erroBase();
    while (q.next()) {
      Funcionario f;
      f.idPessoa = inteiro(q, 0);
      f.numero = texto(q, 1).trimmed();
      f.nome = texto(q, 2).trimmed();
      f.nif = numeroFiscal(texto(q, 3));
      f.sujeito = dinheiro(q, 4);
      const Money total = dinheiro(q, 5);
      f.sobretaxa = dinheiro(q, 6);
      f.irs = total - f.sobretaxa;
      f.seguranca = dinheiro(q, 7);
      const QString nipc = numeroFiscal(texto(q, 8));
      f.nipc = nipc.isEmpty() ? nipcDefeito : nipc;
      indice.insert(f.idPessoa, int(funcionarios.size()));
      funcionarios << f;
    }
  }
  if (funcionarios.isEmpty())
    return falha(QStringLiteral("Não existem recibos/funcionários para gerar a declaração"));

  // Union dues: the computed deduction lines of the union codes (a percentage
  // of the pay or a fixed value) entered on the same slip.
  {
    LeituraDireta q(cn,
                    QStringLiteral("SELECT R.IdPessoa, SUM(L.ValorRem) FROM Recibos R "
                                   "INNER JOIN LinhasRecibos L ON L.IdRecibo = R.IdRecibo "
                                   "INNER JOIN RemReciboRecl E ON E.IdRecibo = R.IdRecibo AND E.TipoRem = 1 "
                                   "INNER JOIN CodRemuneracoes C ON C.IdCodRem = E.IdCodRem "
                                   "WHERE R.NumPeriodo = ? AND L.TipoRemLinha = 1 AND L.TipoDescontoLinha = 4 "
                                   "AND C.CodRem = L.CodRemRealLinha AND C.VALBASE IN (3, 4) GROUP BY R.IdPessoa"),
                    {periodo});
    if (!lido(cn, q))
      return erroBase();
    while (q.next())
      if (const auto i = indice.constFind(inteiro(q, 0)); i != indice.constEnd())
        funcionarios[*i].sindicato = dinheiro(q, 1);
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
  struct Falta {
    int ano = 0;
    QString codigo; // empty: no type of its own
    Money valor;    // what comes off, positive
  };
  // One pass's: its value column, the pay code's income type of it, the code of none, and whether codes are
  // upper-cased as the pass's groups are.
  const auto leFaltas = [&](const char *coluna, const char *tipo, const char *nenhum, bool maiusculas,
                            QHash<int, QList<Falta>> &faltas) {
    LeituraDireta q(cn,
                    QStringLiteral("SELECT R.IdPessoa, R.IdRecibo, MAX(FA.Faltas), COALESCE(C.AnoRRem, 0), "
                                   "COALESCE(T.CodRend, '%3'), SUM(L.%1), "
                                   "MAX(CASE WHEN C.IdCodRem = R.IdRemUnica THEN 1 ELSE 0 END) FROM "
                                   "(SELECT F.IdRecibo, SUM(F.%1) AS Faltas FROM LinhasRecibos F "
                                   "INNER JOIN Recibos RF ON RF.IdRecibo = F.IdRecibo WHERE RF.NumPeriodo = ? AND "
                                   "F.TipoRemLinha = 1 AND F.TipoDescontoLinha = 3 GROUP BY F.IdRecibo) FA "
                                   "INNER JOIN Recibos R ON R.IdRecibo = FA.IdRecibo "
                                   "INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                                   "LEFT JOIN LinhasRecibos L ON L.IdRecibo = R.IdRecibo AND L.TipoRemLinha = 0 AND "
                                   "L.%1 > 0 "
                                   "LEFT JOIN CodRemuneracoes C ON C.CodRem = L.CodRemRealLinha "
                                   "LEFT JOIN TipoRendimento T ON T.IdRend = C.%2 "
                                   "WHERE FA.Faltas < 0 GROUP BY R.IdPessoa, R.IdRecibo, COALESCE(C.AnoRRem, 0), "
                                   "COALESCE(T.CodRend, '%3') ORDER BY R.IdPessoa, R.IdRecibo, 4, 5")
                        .arg(QLatin1String(coluna), QLatin1String(tipo), QLatin1String(nenhum)),
                    {periodo});
    if (!lido(cn, q))
      return false;
    // A slip's candidates rank by: the base pay's, then this year's, then the larger value.
    int recibo = 0;
    std::pair<int, Money> melhor;
    while (q.next()) {
      const int id = inteiro(q, 0);
      const Money valor = dinheiro(q, 5);
      if (inteiro(q, 1) != recibo) {
        recibo = inteiro(q, 1);
        faltas[id] << Falta{0, QString(), -dinheiro(q, 2)};
        melhor = {0, Money()};
      }
      const int ano = inteiro(q, 3);
      const std::pair<int, Money> este{(inteiro(q, 6) != 0 ? 2 : 0) + (ano == 0 ? 1 : 0), valor};
      if (valor > Money() && este > melhor) {
        Falta &f = faltas[id].last();
        f.ano = ano;
        f.codigo = texto(q, 4).trimmed();
        if (maiusculas)
          f.codigo = f.codigo.toUpper();
        melhor = este;
      }
    }
    if (!q.ok())
      cn.setLastError(q.erro());
    return q.ok();
  };
  QHash<int, QList<Falta>> faltas, faltasIsentas;
  if (!leFaltas("ValSujIRS", "IdTR1Rem", "Z", true, faltas) ||
      !leFaltas("ValIsentoIRS", "IdTR2Rem", "ZZ", false, faltasIsentas))
    return erroBase();

  // The groups of the remuneration lines, subject (IdTR1Rem) and exempt (IdTR2Rem), read in one pass: a row per
  // employee, year and the two income types, the subject groups in the order of their year and type. A negative
  // subject line (a correction) is, like an absence, subject income the slips took back: it comes off the
  // employee's groups by the same rule, its own year and type first, and is no line of its own.
  QList<Grupo> sujeitos, isentos;
  QList<Falta> correcoes; // the current employee's
  {
    LeituraDireta q(
        cn,
        QStringLiteral("SELECT R.IdPessoa, COALESCE(C.AnoRRem, 0) AS Ano, COALESCE(T1.CodRend, 'Z') AS Cod1, "
                       "COALESCE(T2.CodRend, 'ZZ') AS Cod2, "
                       "SUM(CASE WHEN L.ValSujIRS > 0 THEN L.ValSujIRS ELSE 0 END), "
                       "SUM(CASE WHEN L.ValIsentoIRS > 0 THEN L.ValIsentoIRS ELSE 0 END), "
                       "SUM(CASE WHEN L.ValSujIRS < 0 THEN L.ValSujIRS ELSE 0 END) FROM Recibos R "
                       "INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                       "INNER JOIN LinhasRecibos L ON L.IdRecibo = R.IdRecibo "
                       "LEFT JOIN CodRemuneracoes C ON C.CodRem = L.CodRemRealLinha "
                       "LEFT JOIN TipoRendimento T1 ON T1.IdRend = C.IdTR1Rem "
                       "LEFT JOIN TipoRendimento T2 ON T2.IdRend = C.IdTR2Rem "
                       "WHERE R.NumPeriodo = ? AND L.TipoRemLinha = 0 AND (L.ValSujIRS <> 0 OR L.ValIsentoIRS > 0) "
                       "GROUP BY R.IdPessoa, COALESCE(C.AnoRRem, 0), COALESCE(T1.CodRend, 'Z'), "
                       "COALESCE(T2.CodRend, 'ZZ') ORDER BY R.IdPessoa, 2, 3, 4"),
        {periodo});
    if (!lido(cn, q))
      return erroBase();
    qsizetype desdeSujeitos = 0, desdeIsentos = 0;
    // A group declares whole cents: its value is rounded once, when it is whole, so that the totals are the sums
    // of the lines as the file writes them.
    const auto fecha = [this](QList<Grupo> &l, qsizetype desde) {
      for (qsizetype i = desde; i < l.size(); ++i)
        l[i].valor = l.at(i).valor.rounded(ctx_.casasDecimais, Money::Rounding::HalfUp);
    };
    // Discounts off an employee's groups of one pass (from `desde`), each off its own group first, then off the
    // others in their order; the groups they empty are no lines.
    const auto desconta = [](QList<Grupo> &l, qsizetype desde, const QList<Falta> &dele) {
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
    };
    // The employee's negative corrections and absence discounts, off his subject and exempt groups. False when
    // they empty all of his subject groups while he has amounts to spread over them.
    bool comCorrecoes = false, comFaltas = false; // what the employee's discounts are, for the refusal
    const auto descontaFaltas = [&](int pessoa) {
      desconta(isentos, desdeIsentos, faltasIsentas.take(pessoa));
      comCorrecoes = !correcoes.isEmpty();
      comFaltas = faltas.contains(pessoa);
      const QList<Falta> dele = std::exchange(correcoes, {}) + faltas.take(pessoa);
      if (dele.isEmpty() || sujeitos.size() == desdeSujeitos)
        return true;
      desconta(sujeitos, desdeSujeitos, dele);
      const Funcionario &f = funcionarios.at(indice.value(pessoa));
      return sujeitos.size() > desdeSujeitos ||
             (f.irs == Money() && f.seguranca == Money() && f.sobretaxa == Money() && f.sindicato == Money());
    };
    const auto excedeFaltas = [&](int pessoa) {
      const Funcionario &f = funcionarios.at(indice.value(pessoa));
      const QString causa = !comCorrecoes ? QStringLiteral("O desconto de faltas do funcionário %1 %2 anula")
                            : comFaltas   ? QStringLiteral("As correções negativas e o desconto de faltas do "
                                                             "funcionário %1 %2 anulam")
                                          : QStringLiteral("As correções negativas do funcionário %1 %2 anulam");
      return falha(causa.arg(f.numero, f.nome) +
                   QStringLiteral(" o seu rendimento sujeito a IRS do período, com o qual se declaram a retenção e "
                                  "as contribuições: reveja os seus recibos."));
    };
    int pessoa = 0;
    while (q.next()) {
      const int id = inteiro(q, 0);
      if (id != pessoa) {
        if (!descontaFaltas(pessoa))
          return excedeFaltas(pessoa);
        fecha(sujeitos, desdeSujeitos);
        fecha(isentos, desdeIsentos);
        desdeSujeitos = sujeitos.size();
        desdeIsentos = isentos.size();
        pessoa = id;
      }
      const int ano = inteiro(q, 1);
      const Money sujeito = dinheiro(q, 4), isento = dinheiro(q, 5), negativo = dinheiro(q, 6);
      if (negativo < Money())
        correcoes << Falta{ano, texto(q, 2).trimmed().toUpper(), -negativo};
      if (sujeito != Money()) {
        const QString codigo = texto(q, 2).trimmed().toUpper();
        // The rows of one year and subject type are consecutive.
        if (sujeitos.size() > desdeSujeitos && sujeitos.last().anoOffset == ano && sujeitos.last().codigo == codigo)
          sujeitos.last().valor += sujeito;
        else
          sujeitos << Grupo{id, ano, codigo, sujeito};
      }
      if (isento != Money()) {
        // The exempt code as the income type holds it (trimmed only): one in lower case is no code of the
        // classification and stops the run.
        const QString codigo = texto(q, 3).trimmed();
        qsizetype i = desdeIsentos;
        while (i < isentos.size() && (isentos.at(i).anoOffset != ano || isentos.at(i).codigo != codigo))
          ++i;
        if (i < isentos.size())
          isentos[i].valor += isento;
        else
          isentos << Grupo{id, ano, codigo, isento};
      }
    }
    if (!q.ok())
      return falha(QStringLiteral("Erro na base de dados: ") + q.erro());
    if (!descontaFaltas(pessoa))
      return excedeFaltas(pessoa);
    fecha(sujeitos, desdeSujeitos);
    fecha(isentos, desdeIsentos);
  }

  std::array<std::array<Money, 5>, 3> totais{};
  std::map<ChaveLinha, ValoresLinha> linhas;
  const auto acrescenta = [&](const Funcionario &f, const Grupo &g, Money irs, Money ss, Money sind, Money taxa) {
    const GrupoDMR grupo = classificaRendimentoDMR(g.codigo);
    if (grupo == GrupoDMR::Nenhum)
      return falha(QStringLiteral(" - Classificação desconhecida do tipo de rendimento \"%1\" (funcionário %2 %3): "
                                  "indique o tipo de rendimento dos seus códigos de remuneração.")
                       .arg(g.codigo, f.numero, f.nome));
    ChaveLinha k{f.nif, g.anoOffset == 0 ? QStringLiteral("0") : QString::number(ctx_.ano - std::abs(g.anoOffset)),
                 g.codigo, QStringLiteral("C")};
    ValoresLinha &v = linhas[k];
    (g.anoOffset == 0 ? v.rendimento : v.anoAnterior) += g.valor;
    v.irs += irs;
    v.seguranca += ss;
    v.sindicato += sind;
    v.sobretaxa += taxa;
    if (ss > Money() && f.nipc > v.nipc)
      v.nipc = f.nipc;
    auto &t = totais[int(grupo)];
    t[0] += g.valor;
    t[1] += irs;
    t[2] += ss;
    t[3] += sind;
    t[4] += taxa;
    return true;
  };

  qsizetype s = 0, e = 0;
  for (const Funcionario &f : funcionarios) {
    if (!Identificadores::NifValido(f.nif)) {
      const auto temLinhas = [&f](const QList<Grupo> &l, qsizetype i) {
        return i < l.size() && l.at(i).idPessoa == f.idPessoa;
      };
      if (temLinhas(sujeitos, s) || temLinhas(isentos, e))
        return falha(
            QStringLiteral("O funcionário %1 %2 não tem um NIF válido (%3): corrija-o na sua ficha.")
                .arg(f.numero, f.nome,
                     Identificadores::Mensagem(Identificadores::VerificaNif(f.nif), QStringLiteral("NIF"), f.nif)));
    }
    // Subject pass: the employee's amounts spread by each group's share of his subject pay.
    qsizetype fim = s;
    Money soma;
    while (fim < sujeitos.size() && sujeitos.at(fim).idPessoa == f.idPessoa)
      soma += sujeitos.at(fim++).valor;
    // The summary's subject total is the base; with none (0), the groups' own sum.
    const Money base = f.sujeito != Money() ? f.sujeito : soma;
    Money dadoIrs, dadoSS, dadoTaxa, dadoSind;
    for (qsizetype k = s; k < fim; ++k) {
      const Grupo &g = sujeitos.at(k);
      Money irs, ss, taxa, sind;
      if (k == fim - 1) {
        irs = f.irs - dadoIrs;
        ss = f.seguranca - dadoSS;
        taxa = f.sobretaxa - dadoTaxa;
        sind = f.sindicato - dadoSind;
      } else {
        const Money r = g.valor.divide(base).value_or(Money());
        const auto parte = [&](Money total, Money dado) {
          return limita(total.multiply(r).rounded(ctx_.casasDecimais, Money::Rounding::HalfEven), total - dado);
        };
        irs = parte(f.irs, dadoIrs);
        ss = parte(f.seguranca, dadoSS);
        taxa = parte(f.sobretaxa, dadoTaxa);
        sind = limita(g.valor, f.sindicato - dadoSind);
      }
      dadoIrs += irs;
      dadoSS += ss;
      dadoTaxa += taxa;
      dadoSind += sind;
      if (!acrescenta(f, g, irs, ss, sind, taxa))
        return false;
    }
    s = fim;
    // Exempt pass: values only.
    while (e < isentos.size() && isentos.at(e).idPessoa == f.idPessoa)
      if (!acrescenta(f, isentos.at(e++), Money(), Money(), Money(), Money()))
        return false;
  }

  QStringList sets;
  QVariantList valores;
  const char *grupos3[] = {"RS", "RI", "RNS"};
  for (int g = 0; g < 3; ++g)
    for (int r = 0; r < 5; ++r) {
      sets << QStringLiteral("%1%2DMR = ?").arg(QLatin1String(grupos3[g])).arg(r + 1, 2, 10, QLatin1Char('0'));
      valores << totais[g][r].toVariant();
    }
  valores << ctx_.utilizador << ctx_.hoje.toString(Qt::ISODate) << idDMR;
  if (!cn.exec(QStringLiteral("UPDATE DMR SET %1, ProcDMR = 1, ControloUser = ?, ControloData = ? WHERE IdDMR = ?")
                   .arg(sets.join(QStringLiteral(", "))),
               valores))
    return erroBase();

  InsercaoLotes ins(cn, QStringLiteral("DMRLinha"),
                    {QStringLiteral("IdDMR"), QStringLiteral("NIFLin"), QStringLiteral("RAnoALin"),
                     QStringLiteral("VAnoALin"), QStringLiteral("VRendLin"), QStringLiteral("TRendLin"),
                     QStringLiteral("LRendLin"), QStringLiteral("RetRendLin"), QStringLiteral("VSSRendLin"),
                     QStringLiteral("NIPCSSLin"), QStringLiteral("SindicatoLin"), QStringLiteral("RetSTaxaLin"),
                     QStringLiteral("Registo"), QStringLiteral("ControloUser"), QStringLiteral("ControloData")});
  const QString dia = ctx_.hoje.toString(Qt::ISODate);
  for (const auto &[k, v] : linhas)
    if (!ins.adiciona({idDMR, k.nif, k.ano, v.anoAnterior.toVariant(), v.rendimento.toVariant(), k.codigo, k.local,
                       v.irs.toVariant(), v.seguranca.toVariant(), v.nipc, v.sindicato.toVariant(),
                       v.sobretaxa.toVariant(), dia, ctx_.utilizador, dia}))
      return falha(QStringLiteral("Erro na base de dados: ") + ins.erro());
  if (!ins.termina())
    return falha(QStringLiteral("Erro na base de dados: ") + ins.erro());
  return true;
}
