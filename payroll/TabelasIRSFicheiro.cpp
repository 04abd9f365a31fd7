/*
 * Turns a comma-separated UTF-8 table file into a list of LinhaTabelaIRS and refuses it on the
 * first error, with the file line and, where one applies, the column. LeReferencia and LeFicheiro
 * both end in Le, which decodes the bytes, splits them into records, places the columns by the
 * header and then reads the records one by one. A single Leitor goes through all the steps and
 * carries the current line, the column places and the error text. Checks on one line run as it is
 * read; those that compare lines wait until the whole list is filled.
 */
#include "TabelasIRSFicheiro.h"

#include "SituacaoTabelaIRS.h"
#include "TextoCsv.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

// The shipped tables are a resource of this static library; a resource of a
// static library is only registered when asked for by name.
static void registaRecursoTabelasIRS() {
  // Q_INIT_RESOURCE declares a function and so cannot be used inside a namespace; the helper is
  // therefore a plain static, outside the unnamed one below.
  Q_INIT_RESOURCE(tabelas_irs);
}

namespace {

// Each value is the index of the column's name in Colunas() and of its place in Leitor::posicao,
// so the three must keep the same order: Taxa is 6 and Colunas().at(6) is "rate_pct". The file
// itself may have its columns in another order.
enum Col {
  EdicaoDe,
  EdicaoAte,
  Tabela,
  Situacao,
  Linha,
  Limite,
  Taxa,
  AbaterFixo,
  Factor,
  LimiteFactor,
  PorDep,
  Fonte
};

using TextoCsv::Registo;

// State of one reading. The caller sets `linha` to the file line under check before any call that
// may fail, because falha puts it in the message; `posicao` has to be filled by leCabecalho before
// a field is read.
struct Leitor {
  QString erro;
  int linha = 0;
  QList<int> posicao; // file column of each Col

  // Returns false in every case, so that a check can end in `return ok || falha(...)`. `col` is a
  // Col; the message shows its place in the file counted from 1.
  bool falha(int col, const QString &motivo) {
    erro = QStringLiteral("linha %1, coluna %2 (%3): %4")
               .arg(linha)
               .arg(posicao.value(col) + 1)
               .arg(TabelasIRSFicheiro::Colunas().at(col), motivo);
    return false;
  }
  // An empty field gives a null date, which fails only when the date is required; a text that is
  // no date fails in both cases.
  bool data(const QStringList &c, int col, QDate &d, bool obrigatoria) {
    const QString t = c.at(posicao.at(col)).trimmed();
    if (t.isEmpty()) {
      d = QDate();
      return !obrigatoria || falha(col, QStringLiteral("falta a data."));
    }
    d = QDate::fromString(t, Qt::ISODate);
    return d.isValid() || falha(col, QStringLiteral("\"%1\" não é uma data (aaaa-mm-dd).").arg(t));
  }
  // An empty field leaves `v` without a value, which is not the same as 0: the model checks ask
  // whether a deduction was given, so "0" in abater_fixed counts as a fixed deduction and an empty
  // field does not.
  bool valor(const QStringList &c, int col, std::optional<Money> &v, bool obrigatorio) {
    const QString t = c.at(posicao.at(col)).trimmed();
    v.reset();
    if (t.isEmpty())
      return !obrigatorio || falha(col, QStringLiteral("falta o valor."));
    // Plain decimals with a point, as the file is written; no thousands.
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d{1,4})?$"));
    // The minus sign is let through here so that "-5" gets the message about negatives further
    // down and not the one for a text that is no number.
    if (!numero.match(t).hasMatch())
      return falha(col, QStringLiteral("\"%1\" não é um número.").arg(t));
    v = Money::parse(t);
    if (!v)
      return falha(col, QStringLiteral("\"%1\" é grande demais para um valor.").arg(t));
    if (v->isNegative())
      return falha(col, QStringLiteral("o valor não pode ser negativo."));
    return true;
  }
  // A limit kept as its exact decimal text.
  bool decimal(const QStringList &c, int col, QString &v) {
    v = c.at(posicao.at(col)).trimmed();
    if (v.isEmpty())
      return true;
    static const QRegularExpression numero(QStringLiteral("^\\d+(\\.\\d{1,10})?$"));
    if (!numero.match(v).hasMatch())
      return falha(col, QStringLiteral("\"%1\" não é um número positivo.").arg(v));
    // The column keeps fourteen digits before the point.
    static const QRegularExpression cabe(QStringLiteral("^0*\\d{1,14}(\\.|$)"));
    // Leading zeros do not count towards the fourteen digits: "000123.5" passes, while fifteen
    // digits starting with a 1 do not. The text must also be one that Fracao can read.
    if (!cabe.match(v).hasMatch() || !Fracao::deTexto(v))
      return falha(col, QStringLiteral("\"%1\" é grande demais para um limite.").arg(v));
    return true;
  }
  // A NUL in a text: no engine keeps it as the file has it (PostgreSQL
  // refuses it, SQLite cuts the text there).
  bool semNulos(const QStringList &c) {
    // Looks only at the columns of Colunas(). A further column in the header is accepted and its
    // content is never read, though it counts in the number of columns.
    for (int col = 0; col < posicao.size(); ++col)
      if (c.at(posicao.at(col)).contains(QChar(0)))
        return falha(col, QStringLiteral("o texto tem um carácter nulo, que não se pode guardar."));
    return true;
  }
};

} // namespace

// The match is exact: "IV" is known, "iv" and "4" are not.
bool TabelasIRSFicheiro::NumeroTabelaConhecido(const QString &tabela) {
  // The Despachos number their tables in Roman numerals, I to XX at most.
  static const QStringList numeros = [] {
    QStringList r;
    const char *unidades[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // Joins no ten or one ten with each unit: "" + "IV" gives IV, "X" + "" gives X, "X" + "IX"
    // gives XIX. The pair of two empty texts is removed afterwards and XX, which the pairs do not
    // reach, is added by hand.
    for (const char *dezena : {"", "X"})
      for (const char *u : unidades)
        r << QString::fromLatin1(dezena) + QString::fromLatin1(u);
    r.removeAll(QString());
    r << QStringLiteral("XX");
    return r;
  }();
  return numeros.contains(tabela);
}

const QStringList &TabelasIRSFicheiro::Colunas() {
  static const QStringList c{
      QStringLiteral("edition_from"), QStringLiteral("edition_to"),    QStringLiteral("table"),
      QStringLiteral("situation"),    QStringLiteral("row"),           QStringLiteral("limit"),
      QStringLiteral("rate_pct"),     QStringLiteral("abater_fixed"),  QStringLiteral("abater_factor"),
      QStringLiteral("abater_limit"), QStringLiteral("per_dependant"), QStringLiteral("source_url")};
  return c;
}

namespace {

// The header names every column; their places are kept in the reader.
bool leCabecalho(const Registo &cab, Leitor &l) {
  for (int i = 0; i < TabelasIRSFicheiro::Colunas().size(); ++i) {
    // The name must match exactly, with no trimming and the same case; of two columns with one
    // name the first is used. The error is written directly, since falha needs the places still
    // being collected here.
    const int p = cab.campos.indexOf(TabelasIRSFicheiro::Colunas().at(i));
    if (p < 0) {
      l.erro = QStringLiteral("linha %1: falta a coluna %2 no cabeçalho.")
                   .arg(cab.linha)
                   .arg(TabelasIRSFicheiro::Colunas().at(i));
      return false;
    }
    l.posicao << p;
  }
  return true;
}

// A line has as many columns as the header.
bool confereColunas(const Registo &reg, const QStringList &cabecalho, Leitor &l) {
  if (reg.campos.size() < cabecalho.size()) {
    // The number of fields present is also the index of the first missing one: with 12 columns in
    // the header and 10 in the line, it is 10, shown as column 11.
    const int falta = int(reg.campos.size());
    l.erro = QStringLiteral("linha %1, coluna %2 (%3): falta a coluna; a linha tem %4 colunas e o cabeçalho %5.")
                 .arg(reg.linha)
                 .arg(falta + 1)
                 .arg(cabecalho.at(falta))
                 .arg(reg.campos.size())
                 .arg(cabecalho.size());
    return false;
  }
  if (reg.campos.size() > cabecalho.size()) {
    l.erro = QStringLiteral("linha %1, coluna %2: coluna a mais; a linha tem %3 colunas e o cabeçalho %4.")
                 .arg(reg.linha)
                 .arg(cabecalho.size() + 1)
                 .arg(reg.campos.size())
                 .arg(cabecalho.size());
    return false;
  }
  return true;
}

// The edition, table, situation, source and line number of a line.
bool leIdentificacao(const QStringList &c, Leitor &l, LinhaTabelaIRS &x) {
  if (!l.semNulos(c))
    return false;
  if (!l.data(c, EdicaoDe, x.de, true) || !l.data(c, EdicaoAte, x.ate, false))
    return false;
  // An empty end leaves the edition open and skips this test; an edition that starts and ends on
  // the same day is accepted.
  if (x.ate.isValid() && x.ate < x.de)
    return l.falha(EdicaoAte, QStringLiteral("o fim da edição é anterior ao seu início."));
  x.tabela = c.at(l.posicao.at(Tabela)).trimmed();
  x.situacao = c.at(l.posicao.at(Situacao)).trimmed();
  x.fonte = c.at(l.posicao.at(Fonte)).trimmed();
  // The source is kept in the tables' lines: an address, not a document.
  if (x.fonte.size() > TabelasIRSFicheiro::MaxFonte)
    return l.falha(Fonte, QStringLiteral("o endereço da fonte tem %1 caracteres; o máximo é %2.")
                              .arg(x.fonte.size())
                              .arg(TabelasIRSFicheiro::MaxFonte));
  if (!TabelasIRSFicheiro::NumeroTabelaConhecido(x.tabela))
    return l.falha(Tabela, QStringLiteral("\"%1\" não é um número de tabela (I, II, III ... XX).").arg(x.tabela));
  if (x.situacao.isEmpty() || x.situacao.size() > 150)
    return l.falha(Situacao, QStringLiteral("a situação tem de ter 1 a 150 caracteres."));
  const QString linhaTxt = c.at(l.posicao.at(Linha)).trimmed();
  bool ok = false;
  x.linha = linhaTxt.toInt(&ok);
  if (!ok || x.linha < 1)
    return l.falha(Linha, QStringLiteral("\"%1\" não é um número de linha (1, 2, 3...).").arg(linhaTxt));
  return true;
}

// The limit, rate and deduction of a line.
bool leValores(const QStringList &c, Leitor &l, LinhaTabelaIRS &x) {
  std::optional<Money> v;
  if (!l.valor(c, Limite, x.limite, false) || !l.valor(c, Taxa, v, true))
    return false;
  // A limit this high reads back as the open last line.
  if (x.limite && *x.limite >= Money::fromRaw(9999999999900))
    return l.falha(Limite,
                   QStringLiteral("o limite tem de ser menor do que 999999999.99 (a última linha fica sem limite)."));
  // `v` surely holds a value here: the rate was read as required, and an empty field has already
  // returned.
  x.taxa = *v;
  if (x.taxa > Money::fromInt(100))
    return l.falha(Taxa, QStringLiteral("a taxa não pode passar de 100 %."));
  // The chain stops at the first column that fails, so the error text is that column's.
  return l.valor(c, AbaterFixo, x.abaterFixo, false) && l.valor(c, Factor, x.factor, false) &&
         l.decimal(c, LimiteFactor, x.limiteFactor) && l.valor(c, PorDep, x.porDependente, false);
}

// The end of the edition is left out on purpose of the key's use: lines that differ only in it
// fall in the same table, where confereTabelas refuses them.
QString chaveDaTabela(const LinhaTabelaIRS &x) {
  return x.de.toString(Qt::ISODate) + QLatin1Char('|') + x.tabela + QLatin1Char('|') + x.situacao;
}

// An older table has a rate only, and its code once in the edition.
bool confereModeloAntigo(const LinhaTabelaIRS &x, Leitor &l, QHash<QString, QString> &codigosAntigos) {
  if (x.abaterFixo || x.factor || !x.limiteFactor.isEmpty() || x.porDependente)
    return l.falha(x.abaterFixo                ? AbaterFixo
                   : x.factor                  ? Factor
                   : !x.limiteFactor.isEmpty() ? LimiteFactor
                                               : PorDep,
                   QStringLiteral("as tabelas do modelo antigo só têm taxa."));
  int k = -1;
  const QString base = SituacaoTabelaIRS::baseAntiga(x.situacao, &k);
  const QString codigo = SituacaoTabelaIRS::codigoAntigo(x.tabela, base);
  const QString chaveCodigo = x.de.toString(Qt::ISODate) + QLatin1Char('|') + codigo;
  const QString grupo = x.de.toString(Qt::ISODate) + QLatin1Char('|') + x.tabela + QLatin1Char('|') + base;
  // The same code may come back from the same group, as it does for each line of a table and for
  // its variants by number of dependants. Only another table or base situation that yields the
  // code within the edition is refused.
  if (codigosAntigos.contains(chaveCodigo) && codigosAntigos.value(chaveCodigo) != grupo)
    return l.falha(Situacao, QStringLiteral("a edição já tem outra tabela com o código %1.").arg(codigo));
  codigosAntigos.insert(chaveCodigo, grupo);
  return true;
}

// A table of today's model deducts a fixed amount or by the factor and its
// limit, one of them, and names a known situation.
bool confereModeloActual(const LinhaTabelaIRS &x, Leitor &l) {
  const bool deducaoFixa = x.abaterFixo.has_value();
  const bool deducaoFactor = x.factor.has_value() || !x.limiteFactor.isEmpty();
  // Equal means both or neither. With both, the message points at the factor; with neither, at the
  // fixed amount.
  if (deducaoFixa == deducaoFactor)
    return l.falha(deducaoFixa ? Factor : AbaterFixo,
                   QStringLiteral("a linha tem de ter a parcela a abater ou o factor com o limite, e só um deles."));
  if (deducaoFactor && !(x.factor && !x.limiteFactor.isEmpty()))
    return l.falha(x.factor ? LimiteFactor : Factor,
                   QStringLiteral("o factor precisa do limite e o limite do factor."));
  // The flag depends on the year the edition starts: 2023-07-01 passes true, 2024-01-01 passes
  // false.
  if (!SituacaoTabelaIRS::deTexto(x.situacao, x.de.year() < 2024))
    return l.falha(Situacao, QStringLiteral("situação desconhecida (estado civil, titulares e dependentes)."));
  return true;
}

// Each table whole: lines 1..n, one edition end, limits rising, only the last
// line open.
bool confereTabelas(const QList<LinhaTabelaIRS> &linhas, const QMap<QString, QList<int>> &porTabela, Leitor &l) {
  for (auto it = porTabela.cbegin(); it != porTabela.cend(); ++it) {
    QList<int> idx = it.value();
    // Lines may come in any order in the file. The sort is stable, so of two lines with the same
    // number the later one in the file is the one reported as repeated.
    std::stable_sort(idx.begin(), idx.end(), [&linhas](int a, int b) { return linhas[a].linha < linhas[b].linha; });
    for (int i = 0; i < idx.size(); ++i) {
      const LinhaTabelaIRS &x = linhas.at(idx.at(i));
      l.linha = x.linhaFicheiro;
      if (x.linha != i + 1)
        return l.falha(Linha, x.linha == i ? QStringLiteral("a linha %1 desta tabela está repetida.").arg(x.linha)
                                           : QStringLiteral("falta a linha %1 desta tabela.").arg(i + 1));
      if (x.ate != linhas.at(idx.first()).ate)
        return l.falha(EdicaoAte, QStringLiteral("as linhas da mesma tabela têm fins de edição diferentes."));
      // The last line may be open but need not be: a limit there is accepted if it is above the
      // previous one.
      const bool ultima = i + 1 == idx.size();
      if (!x.limite && !ultima)
        return l.falha(Limite, QStringLiteral("só a última linha da tabela pode ficar sem limite."));
      // The previous limit can be dereferenced because an earlier line without one was refused in
      // its own turn. Equal limits are refused too.
      if (i > 0 && x.limite && *x.limite <= *linhas.at(idx.at(i - 1)).limite)
        return l.falha(Limite, QStringLiteral("o limite tem de ser maior do que o da linha anterior da tabela (%1).")
                                   .arg(linhas.at(idx.at(i - 1)).limite->toString(2)));
    }
  }
  return true;
}

// The older tables by number of dependants: the six of a table share their
// lines' limits.
bool confereDependentes(const QList<LinhaTabelaIRS> &linhas, Leitor &l) {
  QHash<QString, QList<int>> grupos;
  for (int i = 0; i < linhas.size(); ++i) {
    if (!linhas.at(i).modeloAntigo())
      continue;
    int k = -1;
    const QString base = SituacaoTabelaIRS::baseAntiga(linhas.at(i).situacao, &k);
    // A situation for which baseAntiga gives no number of dependants stays out of the groups and
    // has nothing to match.
    if (k >= 0)
      grupos[linhas.at(i).de.toString(Qt::ISODate) + QLatin1Char('|') + linhas.at(i).tabela + QLatin1Char('|') + base]
          << i;
  }
  for (const QList<int> &g : grupos) {
    QMap<int, QMap<int, int>> porK; // k -> line number -> index
    for (int i : g) {
      int k = -1;
      SituacaoTabelaIRS::baseAntiga(linhas.at(i).situacao, &k);
      porK[k][linhas.at(i).linha] = i;
    }
    const LinhaTabelaIRS &primeira = linhas.at(g.first());
    l.linha = primeira.linhaFicheiro;
    // Six different keys with 0 as the lowest and 5 as the highest can only be 0, 1, 2, 3, 4 and
    // 5.
    if (porK.size() != 6 || porK.firstKey() != 0 || porK.lastKey() != 5)
      return l.falha(Situacao, QStringLiteral("a tabela tem de ter as taxas de 0 a 5 ou mais dependentes."));
    const QMap<int, int> &zero = porK.value(0);
    for (const QMap<int, int> &outra : porK) {
      for (auto it = outra.cbegin(); it != outra.cend(); ++it) {
        const auto par = zero.constFind(it.key());
        l.linha = linhas.at(it.value()).linhaFicheiro;
        if (par == zero.cend() || outra.size() != zero.size())
          return l.falha(Linha, QStringLiteral("as tabelas por número de dependentes têm de ter as mesmas linhas."));
        // Two lines without a limit are equal here; one open and one limited are not.
        if (linhas.at(par.value()).limite != linhas.at(it.value()).limite)
          return l.falha(Limite, QStringLiteral("o limite difere do da tabela sem dependentes."));
      }
    }
  }
  return true;
}

} // namespace

// `linhas` is cleared first and filled as the lines pass, so after a refusal it can still hold
// those read before the error. Use it only when the result is true.
bool TabelasIRSFicheiro::Le(const QByteArray &conteudo, QList<LinhaTabelaIRS> &linhas, QString &erro) {
  linhas.clear();
  const auto recusa = [&erro](const QString &m) {
    erro = QStringLiteral("Ficheiro de tabelas de IRS inválido: ") + m;
    return false;
  };
  if (conteudo.trimmed().isEmpty())
    return recusa(QStringLiteral("linha 1: o ficheiro está vazio."));
  // The file is UTF-8: a byte that is not (a file saved in Latin-1 or
  // Windows-1252) is refused with its line, never read as another letter.
  QString texto;
  int linhaErro = 0;
  if (!TextoCsv::DescodificaUtf8(conteudo, texto, linhaErro))
    return recusa(QStringLiteral("linha %1: o ficheiro não está em UTF-8.").arg(linhaErro));
  QList<Registo> registos;
  QString e;
  if (!TextoCsv::Divide(texto, QLatin1Char(','), registos, e))
    return recusa(e);
  if (registos.isEmpty())
    return recusa(QStringLiteral("linha 1: o ficheiro está vazio."));

  Leitor l;
  const QStringList cabecalho = registos.first().campos;
  if (!leCabecalho(registos.first(), l))
    return recusa(l.erro);
  if (registos.size() == 1)
    return recusa(QStringLiteral("linha %1: o ficheiro não tem linhas de tabelas.").arg(registos.first().linha + 1));

  // Lines of each table, in the order of the file, to check the table whole.
  QMap<QString, QList<int>> porTabela;
  QHash<QString, QString> codigosAntigos; // edition + code -> table key
  for (int r = 1; r < registos.size(); ++r) {
    const Registo &reg = registos.at(r);
    l.linha = reg.linha;
    LinhaTabelaIRS x;
    x.linhaFicheiro = reg.linha;
    // The order matters: the column count comes first because the readers index the fields, and
    // the model checks come last because they need the line's values.
    const bool lida = confereColunas(reg, cabecalho, l) && leIdentificacao(reg.campos, l, x) &&
                      leValores(reg.campos, l, x) &&
                      (x.modeloAntigo() ? confereModeloAntigo(x, l, codigosAntigos) : confereModeloActual(x, l));
    if (!lida)
      return recusa(l.erro);
    // The size before the append is the index that `x` is about to take in `linhas`.
    porTabela[chaveDaTabela(x)] << int(linhas.size());
    linhas << x;
  }
  // The whole tables are checked first: confereDependentes files lines by their number and relies
  // on that number being unique within a table.
  if (!confereTabelas(linhas, porTabela, l) || !confereDependentes(linhas, l))
    return recusa(l.erro);
  return true;
}

// When the file cannot be opened, `linhas` is left as it was, since only Le clears it.
bool TabelasIRSFicheiro::LeFicheiro(const QString &caminho, QList<LinhaTabelaIRS> &linhas, QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o ficheiro de tabelas de IRS %1: %2").arg(caminho, f.errorString());
    return false;
  }
  return Le(f.readAll(), linhas, erro);
}

bool TabelasIRSFicheiro::LeReferencia(QList<LinhaTabelaIRS> &linhas, QString &erro) {
  // Must come before the file is opened: until the resource is registered, the ":/" path leads to
  // nothing.
  registaRecursoTabelasIRS();
  return LeFicheiro(QStringLiteral(":/irs/withholding-tables.csv"), linhas, erro);
}
