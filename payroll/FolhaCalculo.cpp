#include "FolhaCalculo.h"

#include "TextoCsv.h"
#include "core/ArquivoZip.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

namespace FolhaCalculo {

namespace {

QString textoInvalido(const QString &caminho) {
  return QStringLiteral("O ficheiro %1 não é uma folha de cálculo que se possa ler.")
      .arg(QFileInfo(caminho).fileName());
}

QString folhaInexistente(const QString &nome) {
  return QStringLiteral("A folha \"%1\" não existe no ficheiro.").arg(nome);
}

// Far past any sheet, yet far from wrapping round when added to.
constexpr qint64 kLonge = qint64(1) << 50;

// A position past the extent of any sheet (a row number of two thousand
// million, a cell repeated past the last column) is the file's fault: refused
// before anything is made for it.
bool dentro(qint64 linha, qint64 coluna, QString &erro) {
  if (linha >= 0 && linha < MaxLinhas && coluna >= 0 && coluna < MaxColunas)
    return true;
  const QString col = coluna >= 0 && coluna < MaxColunas ? LetraColuna(int(coluna) + 1) : QString::number(coluna + 1);
  erro = QStringLiteral("Linha %1, coluna %2: a célula está fora dos limites de uma folha de cálculo (%3 linhas e %4 "
                        "colunas).")
             .arg(linha + 1)
             .arg(col)
             .arg(MaxLinhas)
             .arg(MaxColunas);
  return false;
}

bool cabem(const Folha &folha, qint64 mais, QString &erro) {
  if (folha.celulas() + mais <= MaxCelulas)
    return true;
  erro = QStringLiteral("A folha tem mais de %1 células preenchidas e não pode ser lida.").arg(MaxCelulas);
  return false;
}

bool poe(Folha &folha, qint64 linha, qint64 coluna, const Celula &c, QString &erro) {
  if (!dentro(linha, coluna, erro) || !cabem(folha, 1, erro))
    return false;
  folha.poe(int(linha), int(coluna), c);
  return true;
}

// "B12" -> column 1 (0-based); -1 without letters. The letters stop counting
// past the last column a sheet has, so no reference wraps round.
qint64 colunaDe(const QString &ref) {
  qint64 c = 0;
  for (const QChar ch : ref) {
    const char16_t u = ch.toUpper().unicode();
    if (u < 'A' || u > 'Z')
      break;
    if (c <= MaxColunas)
      c = c * 26 + (u - 'A' + 1);
  }
  return c - 1;
}

// A count or a position of the file: a number from 1, or past any sheet when
// the file holds something else there.
qint64 numeroPositivo(QStringView t, qint64 omissao) {
  if (t.isEmpty())
    return omissao;
  // Past any sheet is as far as it needs to go: sums of these never wrap.
  constexpr qint64 fora = qint64(MaxLinhas) * MaxColunas;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  return ok && n >= 1 ? qMin(n, fora) : fora;
}

// Whether a number format of a workbook shows its value as a percentage: a
// "%" outside quoted texts, escaped characters and [colour] or [condition].
bool formatoPercentagem(const QString &codigo) {
  bool aspas = false;
  int parenteses = 0;
  for (int i = 0; i < codigo.size(); ++i) {
    const QChar c = codigo.at(i);
    if (aspas) {
      aspas = c != QLatin1Char('"');
    } else if (c == QLatin1Char('"')) {
      aspas = true;
    } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
      ++i;
    } else if (c == QLatin1Char('[')) {
      ++parenteses;
    } else if (c == QLatin1Char(']')) {
      parenteses = qMax(0, parenteses - 1);
    } else if (c == QLatin1Char('%') && parenteses == 0) {
      return true;
    }
  }
  return false;
}

// The cell styles (by their index, the "s" of a cell) whose number format is
// a percentage: the built-in 9 ("0%") and 10 ("0.00%") and any format of the
// workbook's own that has a "%".
QList<bool> estilosPercentagem(const QByteArray &estilos) {
  QHash<int, bool> formatos{{9, true}, {10, true}};
  QList<bool> r;
  QXmlStreamReader x(estilos);
  bool emXfs = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
      formatos.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                      formatoPercentagem(x.attributes().value(QLatin1String("formatCode")).toString()));
    } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
      emXfs = true;
    } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
      emXfs = false;
    } else if (emXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
      r << formatos.value(x.attributes().value(QLatin1String("numFmtId")).toInt(), false);
    }
  }
  return r;
}

// A number cell's text as the sheet shows it; the file's own text when it is
// no number (the check of the lines names it then).
Celula celulaNumero(const QString &valor, bool percentagem) {
  const QString t = valor.trimmed();
  const QString d = DecimalSemExpoente(t, percentagem ? 2 : 0);
  return Celula{d.isEmpty() ? t : d, true};
}

// Every text of an element (rich runs included) until it closes.
QString textoDe(QXmlStreamReader &x) {
  QString t;
  int nivel = 1;
  while (nivel > 0 && !x.atEnd()) {
    x.readNext();
    if (x.isStartElement())
      ++nivel;
    else if (x.isEndElement())
      --nivel;
    else if (x.isCharacters())
      t += x.text();
  }
  return t;
}

bool leXlsx(ArquivoZip &zip, const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro) {
  QByteArray livro, relacoes, partilhados, dados;
  if (!zip.le(QStringLiteral("xl/workbook.xml"), livro) ||
      !zip.le(QStringLiteral("xl/_rels/workbook.xml.rels"), relacoes)) {
    erro = textoInvalido(caminho);
    return false;
  }
  QString alvo;
  {
    QString rid;
    QXmlStreamReader x(livro);
    while (!x.atEnd() && rid.isEmpty())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
        const QString nome = x.attributes().value(QLatin1String("name")).toString();
        if (nomeFolha.isEmpty() || nome.compare(nomeFolha, Qt::CaseInsensitive) == 0)
          for (const QXmlStreamAttribute &a : x.attributes())
            if (a.name() == QLatin1String("id"))
              rid = a.value().toString();
      }
    if (rid.isEmpty()) {
      erro = folhaInexistente(nomeFolha);
      return false;
    }
    QXmlStreamReader r(relacoes);
    while (!r.atEnd() && alvo.isEmpty())
      if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship") &&
          r.attributes().value(QLatin1String("Id")) == rid)
        alvo = r.attributes().value(QLatin1String("Target")).toString();
  }
  if (alvo.startsWith(QLatin1Char('/')))
    alvo = alvo.mid(1);
  else
    alvo = QStringLiteral("xl/") + alvo;
  if (!zip.le(alvo, dados)) {
    erro = textoInvalido(caminho);
    return false;
  }
  QStringList textos;
  if (zip.le(QStringLiteral("xl/sharedStrings.xml"), partilhados)) {
    QXmlStreamReader x(partilhados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
        textos << textoDe(x);
  }
  QByteArray estilos;
  const QList<bool> percentagens =
      zip.le(QStringLiteral("xl/styles.xml"), estilos) ? estilosPercentagem(estilos) : QList<bool>();
  QXmlStreamReader x(dados);
  qint64 linha = -1, coluna = -1;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (x.name() == QLatin1String("row")) {
      // Without its number a row follows the one before; so does a cell.
      linha = numeroPositivo(x.attributes().value(QLatin1String("r")), linha + 2) - 1;
      coluna = -1;
    } else if (x.name() == QLatin1String("c") && linha >= 0) {
      const QString ref = x.attributes().value(QLatin1String("r")).toString();
      coluna = ref.isEmpty() ? coluna + 1 : colunaDe(ref);
      const QString tipo = x.attributes().value(QLatin1String("t")).toString();
      const int estilo = x.attributes().value(QLatin1String("s")).toInt();
      Celula c;
      QString valor;
      bool tem = false;
      int nivel = 1;
      while (nivel > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
          if (x.name() == QLatin1String("v") || x.name() == QLatin1String("is")) {
            valor = textoDe(x);
            tem = true;
          } else {
            ++nivel;
          }
        } else if (x.isEndElement()) {
          --nivel;
        }
      }
      if (!tem || coluna < 0)
        continue;
      if (tipo == QLatin1String("s")) {
        // A text of the workbook's list: an index it lacks is a broken file,
        // never another cell's text.
        bool ok = false;
        const int i = valor.trimmed().toInt(&ok);
        if (!ok || i < 0 || i >= textos.size()) {
          erro = textoInvalido(caminho);
          return false;
        }
        c.texto = textos.at(i);
      } else if (tipo.isEmpty() || tipo == QLatin1String("n")) {
        c = celulaNumero(valor, percentagens.value(estilo, false));
      } else {
        c.texto = valor;
      }
      if (!poe(folha, linha, coluna, c, erro))
        return false;
    }
  }
  if (x.hasError()) {
    erro = textoInvalido(caminho);
    return false;
  }
  return true;
}

bool leOds(ArquivoZip &zip, const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro) {
  QByteArray dados;
  if (!zip.le(QStringLiteral("content.xml"), dados)) {
    erro = textoInvalido(caminho);
    return false;
  }
  QXmlStreamReader x(dados);
  bool achada = false;
  // Positions as wide as the file may make them: rows and cells repeated two
  // thousand million times add up past an int.
  qint64 linha = 0;
  struct Repetida {
    qint64 coluna, vezes;
    Celula celula;
  };
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (x.name() == QLatin1String("table") && !achada) {
      const QString nome = x.attributes().value(QLatin1String("table:name")).toString();
      if (!nomeFolha.isEmpty() && nome.compare(nomeFolha, Qt::CaseInsensitive) != 0) {
        x.skipCurrentElement();
        continue;
      }
      achada = true;
      // The rows of this table, up to its end.
      while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("table"))
          break;
        if (!x.isStartElement() || x.name() != QLatin1String("table-row"))
          continue;
        const qint64 repeteLinha = numeroPositivo(x.attributes().value(QLatin1String("table:number-rows-repeated")), 1);
        qint64 col = 0, porLinha = 0;
        QList<Repetida> celulas;
        while (!x.atEnd()) {
          x.readNext();
          if (x.isEndElement() && x.name() == QLatin1String("table-row"))
            break;
          if (!x.isStartElement())
            continue;
          if (x.name() != QLatin1String("table-cell") && x.name() != QLatin1String("covered-table-cell"))
            continue;
          const qint64 repete = numeroPositivo(x.attributes().value(QLatin1String("table:number-columns-repeated")), 1);
          const QString tipo = x.attributes().value(QLatin1String("office:value-type")).toString();
          Celula c;
          if (tipo == QLatin1String("float") || tipo == QLatin1String("percentage") ||
              tipo == QLatin1String("currency")) {
            // The value as shown: a percentage's 0.115 is the 11,5 % of the sheet.
            c = celulaNumero(x.attributes().value(QLatin1String("office:value")).toString(),
                             tipo == QLatin1String("percentage"));
            x.skipCurrentElement();
          } else {
            QStringList paragrafos;
            while (!x.atEnd()) {
              x.readNext();
              if (x.isEndElement() &&
                  (x.name() == QLatin1String("table-cell") || x.name() == QLatin1String("covered-table-cell")))
                break;
              if (x.isStartElement() && x.name() == QLatin1String("p"))
                paragrafos << textoDe(x);
            }
            c.texto = paragrafos.join(QString());
          }
          if (!c.texto.isEmpty()) {
            // Every place the cell fills must be a sheet's, before any is kept.
            if (!dentro(linha, col + repete - 1, erro))
              return false;
            celulas << Repetida{col, repete, c};
            porLinha += repete;
          }
          col = qMin(col + repete, kLonge);
        }
        if (!celulas.isEmpty()) {
          if (!dentro(linha + repeteLinha - 1, celulas.first().coluna, erro) ||
              !cabem(folha, repeteLinha * porLinha, erro))
            return false;
          for (qint64 r = 0; r < repeteLinha; ++r)
            for (const Repetida &p : celulas)
              for (qint64 i = 0; i < p.vezes; ++i)
                folha.poe(int(linha + r), int(p.coluna + i), p.celula);
        }
        linha = qMin(linha + repeteLinha, kLonge);
      }
    }
  }
  if (x.hasError()) {
    erro = textoInvalido(caminho);
    return false;
  }
  if (!achada) {
    erro = folhaInexistente(nomeFolha);
    return false;
  }
  return true;
}

bool leCsv(const QString &caminho, Folha &folha, QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o ficheiro %1.").arg(QFileInfo(caminho).fileName());
    return false;
  }
  QString texto;
  int linhaErro = 0;
  if (!TextoCsv::DescodificaUtf8(f.readAll(), texto, linhaErro)) {
    erro = QStringLiteral("Linha %1: o ficheiro não está em UTF-8.").arg(linhaErro);
    return false;
  }
  // ";" when the first record that has anything has one outside quotes, else ",".
  QChar separador = QLatin1Char(',');
  {
    bool aspas = false, algo = false;
    for (const QChar c : texto) {
      if (c == QLatin1Char('"'))
        aspas = !aspas;
      else if (!aspas && c == QLatin1Char(';'))
        separador = c;
      else if (!aspas && c == QLatin1Char('\n') && algo)
        break;
      algo = algo || !c.isSpace();
      if (separador == QLatin1Char(';'))
        break;
    }
  }
  QList<TextoCsv::Registo> registos;
  if (!TextoCsv::Divide(texto, separador, registos, erro)) {
    erro[0] = erro.at(0).toUpper();
    return false;
  }
  // A sheet row per line of the file, blank lines included; a cell that
  // spans lines keeps the rows after it where the sheet had them.
  qint64 extra = 0;
  for (const TextoCsv::Registo &r : registos) {
    qint64 quebras = 0;
    for (int c = 0; c < r.campos.size(); ++c) {
      const QString v = r.campos.at(c).trimmed();
      quebras += r.campos.at(c).count(QLatin1Char('\n'));
      if (!v.isEmpty() && !poe(folha, r.linha - 1 - extra, c, Celula{v, false}, erro))
        return false;
    }
    extra += quebras;
  }
  return true;
}

} // namespace

namespace {
bool antes(const QPair<int, Celula> &a, int coluna) {
  return a.first < coluna;
}
} // namespace

Celula Folha::celula(int linha, int coluna) const {
  const auto l = m_porLinha.constFind(linha);
  if (l == m_porLinha.cend())
    return {};
  const auto c = std::lower_bound(l->cbegin(), l->cend(), coluna, antes);
  return c != l->cend() && c->first == coluna ? c->second : Celula();
}

void Folha::poe(int linha, int coluna, const Celula &c) {
  Linha &l = m_porLinha[linha];
  if (l.isEmpty() || l.last().first < coluna) {
    l.append({coluna, c});
  } else {
    const auto onde = std::lower_bound(l.begin(), l.end(), coluna, antes);
    if (onde != l.end() && onde->first == coluna) {
      onde->second = c;
      return;
    }
    l.insert(onde, {coluna, c});
  }
  ++m_celulas;
  m_linhas = qMax(m_linhas, linha + 1);
}

void Folha::clear() {
  m_porLinha.clear();
  m_celulas = 0;
  m_linhas = 0;
}

QString DecimalSemExpoente(const QString &numero, int casas, bool *fora) {
  if (fora)
    *fora = false;
  const QString t = numero.trimmed();
  int i = 0;
  bool negativo = false;
  if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
    negativo = t.at(i++) == QLatin1Char('-');
  QString digitos;
  qint64 ponto = -1; // digits before the decimal point
  for (; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      digitos += c;
    else if (c == QLatin1Char('.') && ponto < 0)
      ponto = digitos.size();
    else
      break;
  }
  if (digitos.isEmpty())
    return QString();
  if (ponto < 0)
    ponto = digitos.size();
  qint64 expoente = 0;
  if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
    ++i;
    bool negExp = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
      negExp = t.at(i++) == QLatin1Char('-');
    const int inicio = i;
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i)
      if (expoente < 100000)
        expoente = expoente * 10 + (t.at(i).unicode() - '0');
    if (i == inicio)
      return QString();
    if (negExp)
      expoente = -expoente;
  }
  if (i != t.size())
    return QString();
  // The point moved; leading zeros off so that its place tells the size.
  ponto += expoente + casas;
  int zeros = 0;
  while (zeros < digitos.size() && digitos.at(zeros) == QLatin1Char('0'))
    ++zeros;
  digitos.remove(0, zeros);
  ponto -= zeros;
  while (!digitos.isEmpty() && digitos.endsWith(QLatin1Char('0')) && digitos.size() > ponto)
    digitos.chop(1);
  if (digitos.isEmpty())
    return QStringLiteral("0");
  // Twenty digits before the point are past any amount; forty zeros after it
  // are below the least one (the reading rounds it to 0 all the same).
  if (ponto > 20) {
    if (fora)
      *fora = true;
    return QString();
  }
  if (ponto < -40)
    return QStringLiteral("0");
  QString r;
  if (ponto <= 0)
    r = QStringLiteral("0.") + QString(int(-ponto), QLatin1Char('0')) + digitos;
  else if (ponto >= digitos.size())
    r = digitos + QString(int(ponto - digitos.size()), QLatin1Char('0'));
  else
    r = digitos.left(int(ponto)) + QLatin1Char('.') + digitos.mid(int(ponto));
  return negativo ? QLatin1Char('-') + r : r;
}

QString LetraColuna(int coluna) {
  QString s;
  for (int n = coluna; n > 0; n = (n - 1) / 26)
    s.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
  return s;
}

bool Le(const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro) {
  folha.clear();
  const QString ext = QFileInfo(caminho).suffix().toLower();
  if (ext == QLatin1String("csv"))
    return leCsv(caminho, folha, erro);
  if (ext != QLatin1String("xlsx") && ext != QLatin1String("ods")) {
    erro = QStringLiteral("O ficheiro %1 não é uma folha de cálculo (.xlsx, .ods ou .csv).")
               .arg(QFileInfo(caminho).fileName());
    return false;
  }
  ArquivoZip zip(caminho);
  if (!zip.aberto()) {
    erro = textoInvalido(caminho);
    return false;
  }
  const bool ok = ext == QLatin1String("xlsx") ? leXlsx(zip, caminho, nomeFolha, folha, erro)
                                               : leOds(zip, caminho, nomeFolha, folha, erro);
  if (!ok)
    folha.clear();
  return ok;
}

} // namespace FolhaCalculo
