#pragma once
// The long reads of the declarations (every slip line of a month) go through
// LeituraDireta; amounts and whole numbers are taken without a QVariant where
// the library's row allows it.
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <deque>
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
