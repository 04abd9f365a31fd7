#pragma once
// The long reads of the declarations (every slip line of a month) go through
// LeituraDireta; amounts and whole numbers are taken without a QVariant where
// the library's row allows it.
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <deque>
#include <map>
#include <utility>

inline Money dinheiro(const LeituraDireta &r, int i) {
  Money m;
  return r.quantia(i, m) ? m : Money::fromVariant(r.value(i));
}

inline int inteiro(const LeituraDireta &r, int i) {
  qint64 n = 0;
  return r.inteiro(i, n) ? int(n) : r.value(i).toInt();
}

// A text (a null's is empty) from the library's bytes, without a QVariant.
inline QString texto(LeituraDireta &r, int i) {
  return QString::fromUtf8(r.bytesTexto(i));
}

// What is made of a column that holds few distinct texts (codes, regimes, places, years): made once for each
// text, from the library's bytes, by `faz` (given the text), and kept where it stays while others are made.
template <class T> class Repetidos {
public:
  template <class Faz> const T &de(LeituraDireta &r, int i, Faz faz) {
    const QByteArrayView b = r.bytesTexto(i);
    for (const auto &[bytes, t] : vistos_)
      if (QByteArrayView(bytes) == b)
        return t;
    vistos_.emplace_back(b.toByteArray(), faz(QString::fromUtf8(b)));
    return vistos_.back().second;
  }

private:
  std::deque<std::pair<QByteArray, T>> vistos_;
};

// Whether the read could start; its failure becomes the connection's last error.
inline bool lido(DbConnection &cn, const LeituraDireta &r) {
  if (!r.ok())
    cn.setLastError(r.erro());
  return r.ok();
}

// The Segurança Social remuneration class of a slip line (alias LR): its pay code's, and for the absence-discount
// line (code "F", of no pay code) class 0, the base pay it reduces, so that what it takes off the liable pay is
// declared with that pay. The insurers' file joins it so; the Segurança Social file matches its lines to the
// pay codes' classes in memory, by the same rule (FicheiroSS::prepara). `JuntaClasseSS` joins the pay code C and the
// class LS, `ComClasseSS` keeps the lines that have a class, `ClasseSS` is the class; `comClassesSS` puts them in a
// statement's %1 (the class), %2 (the joins) and %3 (the condition).
inline const char *const JuntaClasseSS = "LEFT JOIN CodRemuneracoes C ON C.CodRem = LR.CodRemLinha "
                                         "LEFT JOIN LinhasMapaSS LS ON LS.IdTipoLinhaSS = C.IdTipoLinhaSS ";
inline const char *const ComClasseSS = "(LS.IdTipoLinhaSS IS NOT NULL OR LR.TipoDescontoLinha = 3)";
inline const char *const ClasseSS = "COALESCE(LS.TipoLinhaSS, 0)";
inline QString comClassesSS(const QString &sql) {
  return sql.arg(QLatin1String(ClasseSS), QLatin1String(JuntaClasseSS), QLatin1String(ComClasseSS));
}

// The read of a period's slips, the one shape every declaration reads them in: the slips of the period
// (Recibos R) with what the caller asks for of their summary (ResumoRecibo RR), hours (HorasRecibo HR), lines
// (LinhasRecibos LR) and employee (Funcionario F), all inner joins (a slip without its summary was never
// summarised, and declares nothing), then its own joins, the columns it asks for, the rows it keeps and, after
// the condition, its grouping. The lines join the summary's slip when it is read, the slip's otherwise. One
// statement, the period its first parameter; each row handed over as it comes, through LeituraDireta.
struct LeituraRecibos {
  QString colunas;
  bool resumo = false, horas = false, linhas = false, funcionario = false;
  QString juncoes;  // further joins, after the employee's
  QString condicao; // beside the period; empty: every row
  QString fim;      // after the condition (GROUP BY ...)

  QString sql() const {
    QString s = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM Recibos R ");
    if (resumo)
      s += QStringLiteral("INNER JOIN ResumoRecibo RR ON RR.IdRecibo = R.IdRecibo ");
    if (horas)
      s += QStringLiteral("INNER JOIN HorasRecibo HR ON HR.IdRecibo = R.IdRecibo ");
    if (linhas)
      s += resumo ? QStringLiteral("INNER JOIN LinhasRecibos LR ON LR.IdRecibo = RR.IdRecibo ")
                  : QStringLiteral("INNER JOIN LinhasRecibos LR ON LR.IdRecibo = R.IdRecibo ");
    if (funcionario)
      s += QStringLiteral("INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa ");
    s += juncoes + QStringLiteral("WHERE R.NumPeriodo = ?");
    if (!condicao.isEmpty())
      s += QStringLiteral(" AND ") + condicao;
    if (!fim.isEmpty())
      s += QLatin1Char(' ') + fim;
    return s;
  }

  // How the read went: every row handed over, or it could not start (the connection's last error is then the
  // read's), or it broke off half-way.
  enum class Fim { Lida, NaoComecou, Interrompida };
  // `params` after the period; `erro` takes the read's message when it did not go whole.
  template <class Linha>
  Fim le(DbConnection &cn, int periodo, const QVariantList &params, Linha linha, QString &erro) const {
    LeituraDireta q(cn, sql(), QVariantList{periodo} + params);
    if (!lido(cn, q)) {
      erro = q.erro();
      return Fim::NaoComecou;
    }
    while (q.next())
      linha(q);
    if (q.ok())
      return Fim::Lida;
    erro = q.erro();
    return Fim::Interrompida;
  }
};

// Sums by group, the groups in the order of their keys: a group is made at its first row (`novo` gives it what
// that row tells of it, the same on all of its rows), and each row is then added to it by its caller.
template <class Chave, class Grupo> class SomasPorGrupo {
public:
  template <class Novo> Grupo &de(const Chave &chave, Novo novo) {
    auto [i, primeiro] = grupos_.try_emplace(chave);
    if (primeiro)
      novo(i->first, i->second);
    return i->second;
  }
  Grupo &de(const Chave &chave) { return grupos_[chave]; }
  bool empty() const { return grupos_.empty(); }
  size_t size() const { return grupos_.size(); }
  auto begin() { return grupos_.begin(); }
  auto end() { return grupos_.end(); }
  auto begin() const { return grupos_.begin(); }
  auto end() const { return grupos_.end(); }

private:
  std::map<Chave, Grupo> grupos_;
};

// The largest (or least) of a column's values that are not null, as MAX and MIN take them; none gives nothing.
struct Extremo {
  Money valor;
  bool tem = false;
  void junta(Money m, bool maior) {
    if (!tem || (maior ? m > valor : m < valor))
      valor = m;
    tem = true;
  }
  void junta(const LeituraDireta &r, int i, bool maior) {
    Money m;
    if (!r.quantia(i, m)) {
      const QVariant v = r.value(i);
      if (v.isNull())
        return;
      m = Money::fromVariant(v);
    }
    junta(m, maior);
  }
};
