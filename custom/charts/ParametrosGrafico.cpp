/*
 * Finds the markers in a chart's SQL, groups them into parameters with starting values, and later
 * builds the SQL to run with its list of bound values. Constroi must run first: it stores the
 * text, the markers and the parameters that the const methods read. Defeitos gives values in the
 * parameters' order, the same order in which ConstroiSQL expects its entries. ConstroiSQL works on
 * numbered marks and turns them into question marks only at the end, because label values join the
 * table later than marker values that may stand after them in the text.
 */
#include "ParametrosGrafico.h"

#include "core/RotinasFormato.h"
#include "listings/cls2022ListarFazSQL.h"

#include <QLocale>

#include <cmath>

namespace {

// Every "{label}" of the text, as (position, length, the quote it stands
// inside, null outside quotes).
struct Referencia {
  qsizetype pos, tamanho;
  QChar aspa;
};

// Walks the text once while tracking the open quote, so that each match knows whether it stands
// inside a literal. A doubled quote closes and reopens the literal, which leaves the state right
// for what follows.
QList<Referencia> referencias(const QString &sql, const QString &etiqueta) {
  QList<Referencia> r;
  const QString alvo = QLatin1Char('{') + etiqueta + QLatin1Char('}');
  QChar aspa;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    if (c == QLatin1Char('{') && sql.mid(i, alvo.size()).compare(alvo, Qt::CaseInsensitive) == 0) {
      r.append({i, alvo.size(), aspa});
      // Jumps to the closing brace; the loop's own increment then moves past it.
      i += alvo.size() - 1;
      continue;
    }
    if (!aspa.isNull()) {
      if (c == aspa)
        aspa = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
      aspa = c;
  }
  return r;
}

} // namespace

// Reads text and value in turn: "Sim;1;Nao;0" gives (Sim, 1) and (Nao, 0).
QList<std::pair<QString, qint32>> ParametrosGrafico::CarregarLista(const QString &texto) {
  QList<std::pair<QString, qint32>> itens;
  qsizetype p = 0;
  while (p < texto.size()) {
    // A last text with no semicolon after it has no value and is dropped, so "A;1;B" gives just
    // (A, 1).
    const qsizetype fimTexto = texto.indexOf(QLatin1Char(';'), p);
    if (fimTexto < 0)
      break;
    const QString item = texto.mid(p, fimTexto - p).trimmed();
    // The last value may end with the text instead of a semicolon.
    qsizetype fimValor = texto.indexOf(QLatin1Char(';'), fimTexto + 1);
    if (fimValor < 0)
      fimValor = texto.size();
    const QString v = texto.mid(fimTexto + 1, fimValor - fimTexto - 1).trimmed();
    const double d = CV2004RotinasBase::ValorDeTexto(v).toDouble();
    // The test keeps the conversion to qint32 below in range; one value beyond it discards the
    // whole list for the single ERRO item.
    if (std::fabs(d) > 2147483647.0)
      return {{QStringLiteral("ERRO"), 0}};
    itens.append({item, qint32(std::nearbyint(d))});
    p = fimValor + 1;
  }
  return itens;
}

// Can be called again for another SQL, as the earlier markers and parameters are cleared. Markers
// keep the order of the text, and parameters the order in which their type and label first appear.
void ParametrosGrafico::Constroi(const QString &sql, const Cls2004ListaParSql *lista, const QDate &hoje) {
  m_sql = sql;
  m_marcadores.clear();
  m_parametros.clear();
  cls2022ListarFazSQL::Campo c;
  c.ini = 1;
  while (cls2022ListarFazSQL::CalculaCampo(m_sql, c)) {
    Marcador m;
    m.tipo = c.tipo.isEmpty() ? QChar() : c.tipo.at(0).toUpper();
    m.campo = c.campo;
    m.operador = c.oper;
    m.etiqueta = c.etiqueta.trimmed();
    m.defeito = c.valor;
    m.ini = c.ini;
    m.fim = c.fim;
    int n = -1;
    // A repeated pair reuses its parameter, so the user is asked once and the first marker's
    // default wins. The label is compared with its case here, while "{label}" is matched without
    // it.
    for (int i = 0; i < m_parametros.size(); ++i)
      if (m_parametros.at(i).tipo == m.tipo && m_parametros.at(i).etiqueta == m.etiqueta)
        n = i;
    if (n < 0) {
      Parametro p;
      p.tipo = m.tipo;
      p.etiqueta = m.etiqueta;
      p.defeito = m.defeito.trimmed();
      const QString resolvido = lista ? lista->ParametroInterno(p.defeito) : p.defeito;
      if (p.tipo == QLatin1Char('D')) {
        // PMC is tested on the raw default and gives the working date, locked, whatever the
        // caller's list would resolve it to.
        if (p.defeito.toUpper() == QLatin1String("PMC")) {
          p.data = hoje;
          p.bloqueado = true;
        } else {
          p.data = CV2004RotinasBase::TextoParaData(resolvido.trimmed(), hoje);
        }
      } else if (p.tipo == QLatin1Char('T')) {
        p.texto = resolvido;
      } else if (p.tipo == QLatin1Char('N')) {
        p.texto = CV2004RotinasBase::ValorDeTexto(resolvido).toString(4);
      } else if (p.tipo == QLatin1Char('L')) {
        // A list is read from its raw default, not from the resolved one.
        p.lista = CarregarLista(p.defeito);
      }
      m_parametros.append(p);
      n = int(m_parametros.size()) - 1;
    }
    m.parametro = n;
    m_marcadores.append(m);
    c = cls2022ListarFazSQL::Campo();
    // The search resumes just after the closing bracket; positions count from 1.
    c.ini = m.fim + 1;
  }
}

// An empty list gives a null value, which ConstroiSQL refuses as not being a number.
QVariantList ParametrosGrafico::Defeitos() const {
  QVariantList v;
  for (const Parametro &p : m_parametros) {
    if (p.tipo == QLatin1Char('D'))
      v << p.data;
    else if (p.tipo == QLatin1Char('L'))
      v << (p.lista.isEmpty() ? QVariant() : QVariant(QString::number(p.lista.first().second)));
    else
      v << p.texto;
  }
  return v;
}

bool ParametrosGrafico::ConstroiSQL(const QVariantList &entradas, QString &sql, QVariantList &valores,
                                    QString &erro) const {
  sql.clear();
  valores.clear();
  // With no markers the text goes out untouched, any "{label}" in it included.
  if (m_marcadores.isEmpty()) {
    sql = m_sql;
    return true;
  }
  // Each parameter's bound value, checked against its kind.
  QVariantList porParametro;
  for (int i = 0; i < m_parametros.size(); ++i) {
    const Parametro &p = m_parametros.at(i);
    // A missing entry is an invalid variant: dates, numbers and lists refuse it, and a text
    // becomes empty.
    const QVariant e = i < entradas.size() ? entradas.at(i) : QVariant();
    const QString nome = p.etiqueta.isEmpty() ? QString::number(i + 1) : p.etiqueta;
    if (p.tipo == QLatin1Char('D')) {
      const QDate d = e.typeId() == QMetaType::QDate ? e.toDate() : QDate::fromString(e.toString(), Qt::ISODate);
      if (!d.isValid()) {
        erro = QStringLiteral("O parâmetro \"%1\" pede uma data válida.").arg(nome);
        return false;
      }
      porParametro << d.toString(Qt::ISODate);
    } else if (p.tipo == QLatin1Char('N') || p.tipo == QLatin1Char('L')) {
      const QString t = e.toString().trimmed();
      bool ok = false;
      // A decimal comma is accepted: "12,5" reads as 12.5. With a thousands point, "1.234,5"
      // becomes "1.234.5" and is refused.
      const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
      if (!ok || t.isEmpty()) {
        erro = QStringLiteral("O parâmetro \"%1\" pede um número; \"%2\" não é um número.").arg(nome, t);
        return false;
      }
      // Whole numbers are bound as integers, so "12,0" goes as 12 and "12,5" as a double. Below
      // the limit a double still holds each whole number exactly.
      if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        porParametro << qlonglong(d);
      else
        porParametro << d;
    } else if (p.tipo == QLatin1Char('T')) {
      porParametro << e.toString();
    } else {
      // An unknown type still takes a place, or the indexes of the parameters after it would
      // shift.
      porParametro << QVariant();
    }
  }

  // Markers become "field op <n>" with a mark that no SQL text holds; labels
  // take their first marker's value.
  const QChar marca(0x1);
  QString saida;
  QList<QVariant> tabela;
  QStringList etiquetas;
  qsizetype desde = 0;
  for (const Marcador &m : m_marcadores) {
    // Copies the text between two markers. With a marker at position 7, the first 6 characters are
    // copied; its end, counted from 1, is also the 0-based index of the next character, which
    // becomes the new start.
    saida += m_sql.mid(desde, m.ini - 1 - desde);
    saida += m.campo + QLatin1Char(' ') + m.operador + QLatin1Char(' ');
    const QVariant v = porParametro.at(m.parametro);
    const bool temValor = m.tipo == QLatin1Char('D') || m.tipo == QLatin1Char('T') || m.tipo == QLatin1Char('N') ||
                          m.tipo == QLatin1Char('L');
    if (temValor) {
      saida += marca + QString::number(tabela.size()) + marca;
      tabela << v;
    }
    if (!m.etiqueta.isEmpty() && !etiquetas.contains(m.etiqueta, Qt::CaseInsensitive))
      etiquetas << m.etiqueta;
    desde = m.fim;
  }
  saida += m_sql.mid(desde);
  // "{label}", in the whole text, takes its label's first value: a bound
  // value outside quotes, its text inside them.
  for (const QString &e : etiquetas) {
    QVariant v;
    bool achou = false;
    // The first marker with the label decides, even one of unknown type; its value is then invalid
    // and the "{label}" stays in the text.
    for (const Marcador &m : m_marcadores)
      if (!achou && m.etiqueta.compare(e, Qt::CaseInsensitive) == 0) {
        achou = true;
        const bool temValor = m.tipo == QLatin1Char('D') || m.tipo == QLatin1Char('T') || m.tipo == QLatin1Char('N') ||
                              m.tipo == QLatin1Char('L');
        if (temValor)
          v = porParametro.at(m.parametro);
      }
    if (!v.isValid())
      continue;
    // Inside quotes the value goes in as its text, trimmed, each of that quote
    // doubled so that it cannot close it.
    QString texto = v.toString().trimmed().remove(marca);
    // Within a literal a fraction is written with the system's decimal separator, so 12.5 may go
    // in as 12,5.
    if (v.typeId() == QMetaType::Double)
      texto.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    const auto refs = referencias(saida, e);
    // Replaces from the last match to the first, as each replacement changes the length and would
    // shift the positions after it.
    for (auto it = refs.crbegin(); it != refs.crend(); ++it) {
      if (it->aspa.isNull()) {
        saida.replace(it->pos, it->tamanho, marca + QString::number(tabela.size()) + marca);
        tabela << v;
      } else {
        // Between single quotes, the text O'Brien goes in as O''Brien.
        saida.replace(it->pos, it->tamanho, QString(texto).replace(it->aspa, QString(2, it->aspa)));
      }
    }
  }
  // The marks, in the order of the text, become "?" and their values the bound list.
  for (qsizetype i = 0; i < saida.size(); ++i) {
    if (saida.at(i) != marca) {
      sql += saida.at(i);
      continue;
    }
    // The digits between two marks index the table. If the text holds mark 1 before mark 0, the
    // values go out as entry 1 and then entry 0, matching the question marks from left to right.
    const qsizetype fim = saida.indexOf(marca, i + 1);
    valores << tabela.at(saida.mid(i + 1, fim - i - 1).toInt());
    sql += QLatin1Char('?');
    i = fim;
  }
  return true;
}
