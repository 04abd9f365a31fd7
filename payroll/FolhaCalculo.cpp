#include "FolhaCalculo.h"

#include "TextoCsv.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace FolhaCalculo {

namespace {

bool lePacote(QuaZip &zip, const QString &nome, QByteArray &dados) {
  if (!zip.setCurrentFile(nome))
    return false;
  QuaZipFile f(&zip);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  dados = f.readAll();
  f.close();
  return true;
}

QString textoInvalido(const QString &caminho) {
  return QStringLiteral("O ficheiro %1 não é uma folha de cálculo que se possa ler.")
      .arg(QFileInfo(caminho).fileName());
}

QString folhaInexistente(const QString &nome) {
  return QStringLiteral("A folha \"%1\" não existe no ficheiro.").arg(nome);
}

void poe(Folha &folha, int linha, int coluna, const Celula &c) {
  if (folha.size() <= linha)
    folha.resize(linha + 1);
  QVector<Celula> &l = folha[linha];
  if (l.size() <= coluna)
    l.resize(coluna + 1);
  l[coluna] = c;
}

// "B12" -> column 1 (0-based).
int colunaDe(const QString &ref) {
  int c = 0;
  for (const QChar ch : ref) {
    if (!ch.isLetter())
      break;
    c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
  }
  return c - 1;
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

bool leXlsx(QuaZip &zip, const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro) {
  QByteArray livro, relacoes, partilhados, dados;
  if (!lePacote(zip, QStringLiteral("xl/workbook.xml"), livro) ||
      !lePacote(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), relacoes)) {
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
  if (!lePacote(zip, alvo, dados)) {
    erro = textoInvalido(caminho);
    return false;
  }
  QStringList textos;
  if (lePacote(zip, QStringLiteral("xl/sharedStrings.xml"), partilhados)) {
    QXmlStreamReader x(partilhados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
        textos << textoDe(x);
  }
  QXmlStreamReader x(dados);
  int linha = -1;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (x.name() == QLatin1String("row")) {
      const int r = x.attributes().value(QLatin1String("r")).toInt();
      linha = r > 0 ? r - 1 : linha + 1;
    } else if (x.name() == QLatin1String("c") && linha >= 0) {
      const int col = colunaDe(x.attributes().value(QLatin1String("r")).toString());
      const QString tipo = x.attributes().value(QLatin1String("t")).toString();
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
      if (!tem || col < 0)
        continue;
      if (tipo == QLatin1String("s")) {
        c.texto = textos.value(valor.toInt());
      } else {
        c.texto = valor;
        c.numero = tipo.isEmpty() || tipo == QLatin1String("n");
      }
      poe(folha, linha, col, c);
    }
  }
  if (x.hasError()) {
    erro = textoInvalido(caminho);
    return false;
  }
  return true;
}

bool leOds(QuaZip &zip, const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro) {
  QByteArray dados;
  if (!lePacote(zip, QStringLiteral("content.xml"), dados)) {
    erro = textoInvalido(caminho);
    return false;
  }
  QXmlStreamReader x(dados);
  bool achada = false;
  int linha = 0;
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
        const int repeteLinha = qMax(1, x.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
        int col = 0;
        QVector<QPair<int, Celula>> celulas;
        while (!x.atEnd()) {
          x.readNext();
          if (x.isEndElement() && x.name() == QLatin1String("table-row"))
            break;
          if (!x.isStartElement())
            continue;
          if (x.name() != QLatin1String("table-cell") && x.name() != QLatin1String("covered-table-cell"))
            continue;
          const int repete = qMax(1, x.attributes().value(QLatin1String("table:number-columns-repeated")).toInt());
          const QString tipo = x.attributes().value(QLatin1String("office:value-type")).toString();
          Celula c;
          if (tipo == QLatin1String("float") || tipo == QLatin1String("percentage") ||
              tipo == QLatin1String("currency")) {
            c.numero = true;
            c.texto = x.attributes().value(QLatin1String("office:value")).toString();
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
          if (!c.texto.isEmpty())
            for (int i = 0; i < repete && i < 64; ++i)
              celulas << qMakePair(col + i, c);
          col += repete;
        }
        if (!celulas.isEmpty())
          for (int r = 0; r < repeteLinha && r < 64; ++r)
            for (const auto &p : celulas)
              poe(folha, linha + r, p.first, p.second);
        linha += repeteLinha;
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
  int extra = 0;
  for (const TextoCsv::Registo &r : registos) {
    int quebras = 0;
    for (int c = 0; c < r.campos.size(); ++c) {
      const QString v = r.campos.at(c).trimmed();
      quebras += int(r.campos.at(c).count(QLatin1Char('\n')));
      if (!v.isEmpty())
        poe(folha, r.linha - 1 - extra, c, Celula{v, false});
    }
    extra += quebras;
  }
  return true;
}

} // namespace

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
  QuaZip zip(caminho);
  if (!zip.open(QuaZip::mdUnzip)) {
    erro = textoInvalido(caminho);
    return false;
  }
  const bool ok = ext == QLatin1String("xlsx") ? leXlsx(zip, caminho, nomeFolha, folha, erro)
                                               : leOds(zip, caminho, nomeFolha, folha, erro);
  zip.close();
  if (!ok)
    folha.clear();
  return ok;
}

} // namespace FolhaCalculo
