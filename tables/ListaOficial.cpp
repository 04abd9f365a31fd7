/*
 * Imports a list of codes and names, from a semicolon-separated text or a table of an Access file,
 * into the table a Destino describes. Both sources are split into records by the same parser and
 * checked whole against the column types and widths in the schema catalogue. Only a list that
 * passes entirely reaches the database, where one transaction updates the codes the table holds
 * and inserts the others. Errors come back as text in erro, and the output lists and counts are
 * assigned only on success.
 */
#include "ListaOficial.h"

#include "platform/db/DbConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVariantList>

#include <functional>

namespace ListaOficial {

namespace {

// One record of a list as read: where it began and its fields, untouched.
struct Registo {
  // The line a text record starts on, or the record's position in an Access table; messages quote
  // it.
  int numero = 0;
  QStringList campos;
};

const QString kCodigo = QStringLiteral("Codigo");
const QString kDescricao = QStringLiteral("Descricao");

// Splits the text into records: fields separated by `sep`; a field in double
// quotes may hold the separator, line breaks and "" for one quote. The bytes
// are checked as UTF-8 line by line first, so the message names the line.
bool separa(QByteArray dados, QChar sep, QVector<Registo> &registos, QString &erro) {
  // A byte order mark left in place would become part of the first field, and the title "Codigo"
  // would not be recognised.
  if (dados.startsWith("\xEF\xBB\xBF"))
    dados.remove(0, 3);
  const QList<QByteArray> linhas = dados.split('\n');
  for (int i = 0; i < linhas.size(); ++i) {
    // A new decoder for each line keeps a fault in one line from being reported against the next.
    // Splitting bytes at line feeds cannot cut a character, since UTF-8 uses that byte for nothing
    // else.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(linhas.at(i)));
    if (utf8.hasError()) {
      erro =
          QStringLiteral("Linha %1: o texto não está em UTF-8 (grave o ficheiro com a codificação UTF-8).").arg(i + 1);
      return false;
    }
  }
  const QString texto = QString::fromUtf8(dados);
  int numero = 1;
  Registo atual{1, {}};
  QString campo;
  bool aspas = false;
  int linhaAspas = 0;
  // Ends a record. One with a single blank field is an empty line and is dropped, while a line
  // holding just ";" has two fields and is kept for the checks to judge.
  const auto fecha = [&] {
    atual.campos << campo;
    campo.clear();
    if (atual.campos.size() > 1 || !atual.campos.constFirst().trimmed().isEmpty())
      registos << atual;
  };
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (aspas) {
      if (c == QLatin1Char('"')) {
        // A doubled quote stands for one, and the index skips the second: "a""b" gives a"b.
        if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
          campo += c;
          ++i;
        } else {
          aspas = false;
        }
      } else {
        if (c == QLatin1Char('\n'))
          ++numero;
        if (c != QLatin1Char('\r'))
          campo += c;
      }
      continue;
    }
    // A quote opens a quoted field only when nothing but blanks precede it, and those blanks are
    // discarded. Elsewhere it is an ordinary character, so 5" tubo keeps its quote.
    if (c == QLatin1Char('"') && campo.trimmed().isEmpty()) {
      campo.clear();
      aspas = true;
      linhaAspas = numero;
    } else if (c == sep) {
      atual.campos << campo;
      campo.clear();
    } else if (c == QLatin1Char('\n')) {
      fecha();
      atual = Registo{++numero, {}};
    } else if (c != QLatin1Char('\r')) {
      campo += c;
    }
  }
  // The message gives the line where the quote opened; by now the reading has reached the end of
  // the text.
  if (aspas) {
    erro = QStringLiteral("Linha %1: as aspas abertas nesta linha não se fecham.").arg(linhaAspas);
    return false;
  }
  // Closes a last record that has no line break after it. When the text does end in a break, this
  // record is blank and is dropped.
  fecha();
  return true;
}

// Table and column names cannot be bound as parameters and are pasted into the SQL, so they are
// held to letters, digits and underscores.
bool identificador(const QString &nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(nome).hasMatch();
}

// The destination as the catalogue declares it: every column named must be
// one of the table's, so no name from elsewhere reaches the SQL.
const TableDef *tabelaDe(const Destino &d, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(d.catalogo).table(d.tabela);
  QStringList colunas{d.colunaCodigo, d.colunaNome};
  colunas << d.colunasExtra;
  if (!d.colunaActivo.isEmpty())
    colunas << d.colunaActivo;
  // A table missing from the catalogue makes ok false here, and the short-circuit in the loop then
  // keeps the null pointer from being used.
  bool ok = t && identificador(d.tabela);
  for (const QString &c : colunas)
    ok = ok && identificador(c) && t->column(c);
  if (!ok) {
    erro = QStringLiteral("A tabela %1 não está preparada para receber esta lista.").arg(d.tabela);
    return nullptr;
  }
  return t;
}

// Names field i of a record for the messages: 0 is the code, 1 the description, and from 2 on the
// extras, so field 3 is extra 1. An extra without a name of its own goes by its column.
QString nomeCampo(const Destino &d, int i) {
  if (i == 0)
    return kCodigo;
  if (i == 1)
    return kDescricao;
  const int e = i - 2;
  return e < d.nomesExtra.size() && !d.nomesExtra.at(e).isEmpty() ? d.nomesExtra.at(e) : d.colunasExtra.at(e);
}

// The records checked whole into lines. `onde` names a record for the messages ("Linha 3").
bool verifica(const QVector<Registo> &registos, const Destino &d, bool titulos, const std::function<QString(int)> &onde,
              QVector<Linha> &linhas, QString &erro) {
  const TableDef *t = tabelaDe(d, erro);
  if (!t)
    return false;
  QStringList colunas{d.colunaCodigo, d.colunaNome};
  colunas << d.colunasExtra;
  const int esperados = colunas.size();
  // Maps each code to the record that last held it, so that a repetition can name the earlier
  // place.
  QHash<QString, int> vistos;
  QVector<Linha> lidas;
  for (int r = 0; r < registos.size(); ++r) {
    const Registo &reg = registos.at(r);
    // The title line is optional: the first record is skipped only if its first field is the
    // title, with or without the accent and in any case. Otherwise it is data.
    if (titulos && r == 0) {
      const QString primeiro = reg.campos.constFirst().trimmed();
      if (primeiro.compare(kCodigo, Qt::CaseInsensitive) == 0 ||
          primeiro.compare(QStringLiteral("Código"), Qt::CaseInsensitive) == 0)
        continue;
    }
    const QString aqui = onde(reg.numero);
    if (reg.campos.size() != esperados) {
      erro = QStringLiteral("%1: tem %2 campo(s); são esperados %3 (%4).")
                 .arg(aqui)
                 .arg(reg.campos.size())
                 .arg(esperados)
                 .arg(Formato(d));
      return false;
    }
    QStringList valores;
    for (int i = 0; i < esperados; ++i) {
      // Texts are stored as every register stores them ("´" for an
      // apostrophe), unless the list is to be taken as it stands.
      QString v = d.aparaCampos ? reg.campos.at(i).trimmed() : reg.campos.at(i);
      if (d.apostrofoComoRegisto)
        v.replace(QLatin1Char('\''), QChar(0x00B4));
      // Not null: tabelaDe has already found each of these columns in the table.
      const ColumnDef *c = t->column(colunas.at(i));
      if (c->type == ColumnType::Text && c->size > 0 && v.size() > c->size) {
        erro = QStringLiteral("%1: o campo %2 tem %3 caracteres; o máximo é %4.")
                   .arg(aqui, nomeCampo(d, i))
                   .arg(v.size())
                   .arg(c->size);
        return false;
      }
      // An empty number passes, because valorDe stores it as 0.
      if ((c->type == ColumnType::SmallInt || c->type == ColumnType::Integer || c->type == ColumnType::BigInt) &&
          !v.isEmpty()) {
        bool ok = false;
        v.toLongLong(&ok);
        if (!ok) {
          erro = QStringLiteral("%1: o campo %2 não é um número (%3).").arg(aqui, nomeCampo(d, i), v);
          return false;
        }
      }
      valores << v;
    }
    // Trimmed again for the lists whose fields are taken as they stand, where a code of blanks
    // alone would otherwise pass.
    if (valores.constFirst().trimmed().isEmpty()) {
      erro = QStringLiteral("%1: o campo %2 está vazio.").arg(aqui, kCodigo);
      return false;
    }
    const auto repetido = vistos.constFind(valores.constFirst());
    if (!d.codigosRepetidos && repetido != vistos.constEnd()) {
      erro = QStringLiteral("%1: o código %2 repete-se (já estava em: %3).")
                 .arg(aqui, valores.constFirst(), onde(repetido.value()));
      return false;
    }
    vistos.insert(valores.constFirst(), reg.numero);
    Linha l;
    l.numero = reg.numero;
    l.codigo = valores.at(0);
    l.nome = valores.at(1);
    l.extra = valores.mid(2);
    lidas << l;
  }
  // An empty list must stop here. Grava clears the active mark of the whole table before writing
  // the lines, so with no lines it would leave each code inactive.
  if (lidas.isEmpty()) {
    erro = QStringLiteral("A lista não tem linhas para importar (%1).").arg(Formato(d));
    return false;
  }
  linhas = lidas;
  return true;
}

// The value to bind for a column: a 64-bit number for the integer types, with empty as 0, and the
// text itself for the rest. It relies on verifica having refused texts that are not numbers.
QVariant valorDe(const ColumnDef *c, const QString &v) {
  if (c->type == ColumnType::SmallInt || c->type == ColumnType::Integer || c->type == ColumnType::BigInt)
    return v.isEmpty() ? QVariant(0) : QVariant(v.toLongLong());
  return v;
}

} // namespace

// The titles a list should have, joined by semicolons, as the messages show them:
// "Codigo;Descricao" and then the name of each extra column.
QString Formato(const Destino &d) {
  QStringList nomes{kCodigo, kDescricao};
  for (int i = 0; i < d.colunasExtra.size(); ++i)
    nomes << nomeCampo(d, i + 2);
  return nomes.join(QLatin1Char(';'));
}

// Reads a text list without touching the database; linhas keeps its earlier content if anything is
// refused.
bool Le(const QByteArray &dados, const Destino &d, QVector<Linha> &linhas, QString &erro) {
  QVector<Registo> registos;
  if (!separa(dados, QLatin1Char(';'), registos, erro))
    return false;
  return verifica(
      registos, d, true, [](int n) { return QStringLiteral("Linha %1").arg(n); }, linhas, erro);
}

// Writes lines already checked by Le or LeMdb. A return before the commit leaves resumo untouched.
bool Grava(DbConnection &cn, const Destino &d, const QVector<Linha> &linhas, const Carimbo &carimbo, Resumo &resumo,
           QString &erro) {
  const TableDef *t = tabelaDe(d, erro);
  if (!t)
    return false;
  const auto falha = [&] {
    erro = QStringLiteral("FALHA AO IMPORTAR A LISTA PARA %1: %2").arg(d.tabela, cn.lastError());
    return false;
  };
  // The stamps, where the table has them, as dates or as text.
  const auto data = [&](const ColumnDef *c) {
    return c->type == ColumnType::Text ? QVariant(carimbo.dia().toString(Qt::ISODate)) : QVariant(carimbo.dia());
  };
  // Each of these is null when the table has no such column, and the stamp is then left out.
  const ColumnDef *user = t->column(QStringLiteral("ControloUser"));
  const ColumnDef *alterado = t->column(QStringLiteral("ControloData"));
  const ColumnDef *criado = t->column(QStringLiteral("Registo"));

  DbTransaction tr(cn);
  if (!tr.isOpen())
    return falha();
  // The codes held before the import, compared exactly, case included. Inserted codes are not
  // added, so a new code listed twice is inserted twice; a held one is updated twice and the later
  // line stays.
  QSet<QString> existentes;
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT %1 FROM %2").arg(d.colunaCodigo, d.tabela)))
      return falha();
    while (q.next())
      existentes.insert(q.value(0).toString());
  }
  // Clearing the marks first makes the list decide which codes are active. With A and B in the
  // table and a list of B and C, A stays as a row marked 0, while B and C end at 1.
  if (!d.colunaActivo.isEmpty() && !cn.exec(QStringLiteral("UPDATE %1 SET %2 = 0").arg(d.tabela, d.colunaActivo)))
    return falha();

  Resumo r;
  for (const Linha &l : linhas) {
    // Columns and values grow in step, because the placeholders are bound by position.
    QStringList colunas{d.colunaNome};
    QVariantList valores{l.nome};
    for (int i = 0; i < d.colunasExtra.size(); ++i) {
      colunas << d.colunasExtra.at(i);
      valores << valorDe(t->column(d.colunasExtra.at(i)), l.extra.value(i));
    }
    if (!d.colunaActivo.isEmpty()) {
      colunas << d.colunaActivo;
      valores << 1;
    }
    if (user) {
      colunas << user->name;
      valores << carimbo.utilizador;
    }
    if (alterado) {
      colunas << alterado->name;
      valores << data(alterado);
    }
    const bool existe = existentes.contains(l.codigo);
    bool ok;
    if (existe) {
      QStringList pares;
      for (const QString &c : colunas)
        pares << c + QStringLiteral(" = ?");
      // The code goes last here, to match the placeholder of the WHERE; the insert puts it first.
      valores << l.codigo;
      ok = cn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(d.tabela, pares.join(QStringLiteral(", ")), d.colunaCodigo),
                   valores);
    } else {
      colunas.prepend(d.colunaCodigo);
      valores.prepend(l.codigo);
      // Registo is written only on insertion, so an update keeps the row's original date.
      if (criado) {
        colunas << criado->name;
        valores << data(criado);
      }
      QStringList marcas;
      for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
      ok = cn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(d.tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
    }
    if (!ok)
      return falha();
    ++(existe ? r.actualizados : r.inseridos);
  }
  if (!tr.commit())
    return falha();
  resumo = r;
  return true;
}

bool ImportaCsv(DbConnection &cn, const Destino &d, const QString &caminho, const Carimbo &carimbo, Resumo &resumo,
                QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("O ficheiro %1 não pode ser lido: %2").arg(caminho, f.errorString());
    return false;
  }
  QVector<Linha> linhas;
  // The write is attempted only if the whole file was read and checked.
  return Le(f.readAll(), d, linhas, erro) && Grava(cn, d, linhas, carimbo, resumo, erro);
}

// Empty when the program is not found in the search path, which AbreMdb turns into a message.
QString ProgramaMdb() {
  return QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
}

// Checks only that the file exists and that mdb-export is installed. Whether the file can be read
// shows when LeMdb runs the program.
bool AbreMdb(const QString &ficheiro, const Destino &d, QString &erro) {
  if (!QFileInfo(ficheiro).isFile()) {
    erro = QStringLiteral("O ficheiro %1 não existe.").arg(ficheiro);
    return false;
  }
  if (ProgramaMdb().isEmpty()) {
    erro = QStringLiteral("Não é possível ler o ficheiro %1: falta o programa mdb-export (pacote mdbtools). "
                          "Instale o pacote mdbtools ou importe a lista num ficheiro de texto (%2).")
               .arg(ficheiro, Formato(d));
    return false;
  }
  return true;
}

// Runs mdb-export on one table, picks the wanted columns by title and passes the records to the
// same checks as a text list.
bool LeMdb(const QString &ficheiro, const OrigemMdb &o, const Destino &d, QVector<Linha> &linhas, QString &erro) {
  if (!AbreMdb(ficheiro, d, erro))
    return false;
  const QFileInfo info(ficheiro);
  const QString programa = ProgramaMdb();
  // An argument list, never a shell; the path absolute, so that no file name reads as an option.
  QProcess p;
  p.setProgram(programa);
  p.setArguments({info.absoluteFilePath(), o.tabela});
  p.start(QIODevice::ReadOnly);
  // Allows 30 seconds to start and five minutes to finish; past either, the program is killed and
  // its partial output is not used.
  const bool acabou = p.waitForStarted(30000) && p.waitForFinished(300000);
  if (!acabou) {
    p.kill();
    p.waitForFinished(5000);
    erro = QStringLiteral("O programa mdb-export não leu a tabela %1 do ficheiro %2 a tempo.").arg(o.tabela, ficheiro);
    return false;
  }
  const QByteArray saida = p.readAllStandardOutput();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    erro = QStringLiteral("O programa mdb-export não conseguiu ler a tabela %1 do ficheiro %2: %3")
               .arg(o.tabela, ficheiro, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return false;
  }
  QVector<Registo> registos;
  // The export separates fields with commas, unlike the text lists. A line number in the wrapped
  // message is a line of the export.
  if (!separa(saida, QLatin1Char(','), registos, erro)) {
    erro = QStringLiteral("Tabela %1 do ficheiro %2: %3").arg(o.tabela, ficheiro, erro);
    return false;
  }
  if (registos.isEmpty()) {
    erro = QStringLiteral("A tabela %1 do ficheiro %2 está vazia.").arg(o.tabela, ficheiro);
    return false;
  }
  // The export's first line names its columns; the list takes those it names, in its order.
  QStringList titulos;
  for (const QString &t : registos.constFirst().campos)
    titulos << t.trimmed();
  QStringList pedidas{o.colunaCodigo, o.colunaNome};
  pedidas << o.colunasExtra;
  // Positions of the wanted columns in the export: with titles X, Y, Z and columns Z and X asked
  // for, it holds 2 and 0. Case is ignored and the first match wins.
  QVector<int> indices;
  for (const QString &c : pedidas) {
    int i = -1;
    for (int j = 0; j < titulos.size() && i < 0; ++j)
      if (titulos.at(j).compare(c, Qt::CaseInsensitive) == 0)
        i = j;
    if (i < 0) {
      erro = QStringLiteral("A tabela %1 do ficheiro %2 não tem a coluna %3.").arg(o.tabela, ficheiro, c);
      return false;
    }
    indices << i;
  }
  QVector<Registo> escolhidos;
  // Starts at 1 because record 0 holds the titles, which also makes r the record's number in the
  // table.
  for (int r = 1; r < registos.size(); ++r) {
    const Registo &reg = registos.at(r);
    Registo e{r, {}};
    // Checked before the fields are picked, since a short record would put an index past its end.
    if (reg.campos.size() != titulos.size()) {
      erro = QStringLiteral("Registo %1 da tabela %2: tem %3 campo(s); a tabela tem %4 colunas.")
                 .arg(r)
                 .arg(o.tabela)
                 .arg(reg.campos.size())
                 .arg(titulos.size());
      return false;
    }
    for (int i : indices)
      e.campos << reg.campos.at(i);
    escolhidos << e;
  }
  const QString tabela = o.tabela;
  // The titles are already consumed, so false keeps a first record whose code happens to be
  // "Codigo" from being skipped as a title.
  return verifica(
      escolhidos, d, false, [tabela](int n) { return QStringLiteral("Registo %1 da tabela %2").arg(n).arg(tabela); },
      linhas, erro);
}

bool ImportaMdb(DbConnection &cn, const Destino &d, const QString &ficheiro, const OrigemMdb &o, const Carimbo &carimbo,
                Resumo &resumo, QString &erro) {
  QVector<Linha> linhas;
  return LeMdb(ficheiro, o, d, linhas, erro) && Grava(cn, d, linhas, carimbo, resumo, erro);
}

// Chooses the reader by the file's extension, in any case: mdb and accdb go through mdb-export,
// and anything else is read as text, where the columns named in o play no part.
bool Importa(DbConnection &cn, const Destino &d, const QString &caminho, const OrigemMdb &o, const Carimbo &carimbo,
             Resumo &resumo, QString &erro) {
  const QString sufixo = QFileInfo(caminho).suffix().toLower();
  if (sufixo == QLatin1String("mdb") || sufixo == QLatin1String("accdb"))
    return ImportaMdb(cn, d, caminho, o, carimbo, resumo, erro);
  return ImportaCsv(cn, d, caminho, carimbo, resumo, erro);
}

QString TextoResumo(const Resumo &r) {
  return QStringLiteral("Lista importada: %1 código(s) novo(s), %2 actualizado(s).")
      .arg(r.inseridos)
      .arg(r.actualizados);
}

} // namespace ListaOficial
