#include "SituacaoTabelaIRS.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Lower case without accents, single blanks: the official texts come with and
// without them ("nao casado", "não casado").
QString normaliza(const QString &t) {
  const QString d = t.normalized(QString::NormalizationForm_D);
  QString r;
  r.reserve(d.size());
  for (const QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing)
      r += c.toLower();
  return r.simplified();
}

enum Estado { NaoCasado, Casado1, Casado2 };
constexpr int kSem = 0, kCom = 1, kAmbos = 2;

struct Alternativa {
  Estado estado;
  int dependentes = -1; // -1: the text says nothing
};

int qualificador(const QString &t) {
  if (t.contains(QStringLiteral("sem dependentes")))
    return kSem;
  if (t.contains(QStringLiteral("com um+ dependentes")) || t.contains(QStringLiteral("com dependentes")))
    return kCom;
  return -1;
}

std::optional<Estado> estado(const QString &t) {
  if (t.contains(QStringLiteral("nao casado")))
    return NaoCasado;
  if (t.contains(QStringLiteral("casado unico titular")) || t.contains(QStringLiteral("casado 1 titular")))
    return Casado1;
  if (t.contains(QStringLiteral("casado dois titulares")) || t.contains(QStringLiteral("casado 2 titulares")))
    return Casado2;
  return std::nullopt;
}

} // namespace

std::optional<SituacaoTabelaIRS> SituacaoTabelaIRS::deTexto(const QString &texto, bool formaAte2023) {
  QString t = normaliza(texto);
  t.replace(QStringLiteral("um ou mais"), QStringLiteral("um+"));
  // "<kind> - <marital situation and dependants> [- <disability>...]"
  const QStringList partes = t.split(QStringLiteral(" - "));
  if (partes.size() < 2)
    return std::nullopt;
  SituacaoTabelaIRS s;
  s.Pensionista = partes.first().startsWith(QStringLiteral("pens")) ? 1 : 0;
  const QString resto = partes.mid(2).join(QStringLiteral(" - "));
  s.Deficiente = resto.contains(QStringLiteral("deficien")) ? 1 : 0;
  // Only a table for the armed forces' disabled themselves, not one that
  // mentions them among others ("incl. deficientes das Forcas Armadas").
  s.FArmadas = resto.contains(QStringLiteral("forcas armadas")) && !resto.contains(QStringLiteral("incl")) ? 1 : 0;

  // A qualifier after a comma applies to every alternative; otherwise each
  // alternative carries its own, and one on the last alternative only also
  // covers those before it ("nao casado ou casado dois titulares sem
  // dependentes"), while one on the first only leaves the others open ("nao
  // casado sem dependentes ou casado dois titulares").
  QString situacao = partes.at(1);
  int comum = -1;
  const int virgula = situacao.indexOf(QLatin1Char(','));
  if (virgula >= 0) {
    comum = qualificador(situacao.mid(virgula));
    situacao = situacao.left(virgula);
  }
  QList<Alternativa> alts;
  for (const QString &a : situacao.split(QStringLiteral(" ou "))) {
    const auto e = estado(a);
    if (!e)
      return std::nullopt;
    alts << Alternativa{*e, comum >= 0 ? comum : qualificador(a)};
  }
  if (comum < 0 && alts.size() > 1 && alts.last().dependentes >= 0) {
    bool outros = false;
    for (int i = 0; i + 1 < alts.size(); ++i)
      outros = outros || alts.at(i).dependentes >= 0;
    if (!outros)
      for (Alternativa &a : alts)
        a.dependentes = alts.last().dependentes;
  }

  int naoCasado = -1, casado = -1;
  bool temNaoCasado = false, temC1 = false, temC2 = false;
  for (const Alternativa &a : alts) {
    const int d = a.dependentes < 0 ? kAmbos : a.dependentes;
    if (a.estado == NaoCasado) {
      temNaoCasado = true;
      naoCasado = d;
    } else {
      (a.estado == Casado1 ? temC1 : temC2) = true;
      casado = d;
    }
  }
  if (temC1 && (temC2 || temNaoCasado))
    return std::nullopt;
  if (temNaoCasado && temC2) {
    s.Casado = 2;
    s.Titulares = 2;
  } else if (temNaoCasado) {
    s.Casado = 0;
    s.Titulares = 1;
  } else {
    s.Casado = 1;
    s.Titulares = temC1 ? 1 : 2;
  }

  if (formaAte2023) {
    // One flag for every alternative; a pension table fits any number of
    // dependants and keeps 0.
    const int d = temNaoCasado ? naoCasado : casado;
    if (s.Pensionista)
      s.Dependentes = 0;
    else if (d == kAmbos || (temNaoCasado && casado >= 0 && casado != naoCasado))
      return std::nullopt;
    else
      s.Dependentes = d;
  } else {
    s.Dependentes = (naoCasado < 0 ? 0 : naoCasado) * 10 + (casado < 0 ? 0 : casado);
  }
  return s;
}

QString SituacaoTabelaIRS::baseAntiga(const QString &texto, int *dependentes) {
  static const QRegularExpression re(QStringLiteral("; dependentes=(\\d)[^\\]]*\\]"));
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch()) {
    *dependentes = -1;
    return texto;
  }
  *dependentes = m.captured(1).toInt();
  QString base = texto;
  base.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("]"));
  return base;
}

QString SituacaoTabelaIRS::textoAntigo(const QString &base, int dependentes) {
  if (dependentes < 0)
    return base;
  QString t = base;
  const int fecho = t.lastIndexOf(QLatin1Char(']'));
  t.insert(fecho, dependentes >= 5 ? QStringLiteral("; dependentes=5 ou mais")
                                   : QStringLiteral("; dependentes=%1").arg(dependentes));
  return t;
}

QString SituacaoTabelaIRS::codigoAntigo(const QString &tabela, const QString &base) {
  const int abre = base.indexOf(QLatin1Char('['));
  if (abre >= 0 && normaliza(base.mid(abre)).contains(QStringLiteral("unico titular")))
    return tabela + QStringLiteral("-1T");
  return tabela;
}

int SituacaoTabelaIRS::titularesAntigo(const QString &base) {
  const QString t = normaliza(base);
  return t.contains(QStringLiteral("dois titulares")) && !t.contains(QStringLiteral("unico titular")) ? 2 : 1;
}
