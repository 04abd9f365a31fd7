/*
 * Evaluates the special-field commands of labels and data fields. A label command is either a "$"
 * constant looked up in the context or an SQL text that gets the test value in its tokens before
 * it runs, and failures come back inside the Resultado. A field command chooses its operator by
 * its first character and reworks the value as a Money number or as text. Both read whole numbers
 * through the same helpers.
 */
#include "ComandoEspecial.h"

#include "ExecucaoListagem.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <optional>

namespace ComandoEspecial {

namespace {

// The leading number of a text, "." as decimal point; nullopt without one.
std::optional<Money> numeroInicial(const QString &texto) {
  // Text after the number is ignored: "12.5abc" gives 12.5, and "1,5" gives 1 because the comma
  // ends the match.
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch())
    return std::nullopt;
  return Money::parse(m.captured(1));
}

// A whole number at the start of a text (0 without one).
qint64 inteiro(const QString &texto) {
  const auto n = numeroInicial(texto);
  // Rounding comes before the integer division, which alone would just cut the fraction: 3.5 gives
  // 4, and 2.5 gives 2.
  return n ? n->rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit : 0;
}

QString data(const QDate &d) {
  return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString constante(const QString &codigo, const Contexto &ctx) {
  const CV2004RotinasBase::DadosEmpresa &e = ctx.empresa;
  // "$NS", "$CO", the listing's own codes and any other give nothing here.
  const std::pair<const char *, QString> tabela[] = {
      {"E", e.AppEmpresa},           {"M", e.EmpresaMorada},
      {"L", e.EmpresaLocalidade},    {"C", e.EmpresaCPostal},
      {"NC", e.EmpresaNCtr},         {"LC", ctx.tituloAplicacao},
      {"ES", e.EmpresaObs},          {"CS", e.EmpresaCapitalSocial},
      {"T", e.EmpresaTelefones},     {"U", ctx.utilizador},
      {"NU", ctx.nomeUtilizador},    {"D", data(ctx.hoje)},
      {"DE", data(ctx.dataEmissao)}, {"NL", QStringLiteral("Nome da Listagem")}};
  // The comparison is exact, so codes match in any case only because the caller has put them in
  // upper case.
  for (const auto &[c, valor] : tabela)
    if (codigo == QLatin1String(c))
      return valor.trimmed();
  return QString();
}

Resultado falha(const QString &mensagem, const QString &codigo = QString()) {
  Resultado r;
  r.texto = QStringLiteral("#Erro#");
  r.erro = true;
  r.mensagem = mensagem;
  r.numero = codigo.toInt();
  return r;
}

} // namespace

qint64 ValorTeste(const QString &texto) {
  return inteiro(texto);
}

QString TextoNumero(Money valor) {
  QString t = valor.toString(Money::Scale);
  // Zeros are cut only after a point: "1.5000" becomes "1,5" and "2.0000" becomes "2", while a
  // text "100" would keep its zeros.
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0')))
      t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
      t.chop(1);
  }
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

Resultado AvaliaEtiqueta(const QString &comando, qint64 valor, const Contexto &ctx, DbConnection *cn) {
  if (comando.startsWith(QLatin1Char('$'))) {
    Resultado r;
    const QString codigo = comando.mid(1).toUpper();
    // The "@" form takes its text from comando, since codigo is already in upper case and would
    // alter the wording.
    r.texto = codigo.startsWith(QLatin1Char('@'))
                  ? CV2004RotinasBase::SubstituiDadosEmpresa(comando.mid(2), ctx.empresa)
                  : constante(codigo, ctx);
    return r;
  }
  QString sql = comando;
  const QString numero = QString::number(valor);
  for (const char *token :
       {"![D]", "![I]", "![E]", "![F]", "![P]", "![L]", "![R]", "![X]", "![V]", "![B]", "![A]", "![T]"})
    sql.replace(QLatin1String(token), numero, Qt::CaseInsensitive);
  // Tested on the text as it will run, tokens filled in, and before the connection is looked at,
  // so a refusal is reported even without one.
  if (const QString fim = ExecucaoListagem::TerminaTransaccao(sql); !fim.isEmpty())
    return falha(DbConnection::mensagemRecusa(fim));
  if (!cn)
    return falha(QStringLiteral("Ligação à base de dados não estabelecida."));
  // A try, on the listings' road: whatever the query writes is undone.
  ExecucaoListagem::Linhas lidas;
  QString erro;
  // Only the connection's description is taken from cn; the query is not run through cn here.
  if (!ExecucaoListagem::CorreTexto(cn->info().toString(), {}, QStringLiteral("etiqueta"), sql, {}, lidas, erro))
    return falha(erro, lidas.codigoErro);
  Resultado r;
  // No row gives "OK sem Valor", whereas a row whose first value is NULL gives empty text.
  if (lidas.valores.isEmpty() || lidas.valores.first().isEmpty())
    r.texto = QStringLiteral("OK sem Valor");
  else
    r.texto = lidas.valores.first().first().isNull() ? QString() : lidas.valores.first().first().toString();
  return r;
}

QString AvaliaCampo(const QString &comando, Money valor, const QString &texto,
                    const CV2004RotinasBase::DadosEmpresa &empresa) {
  const QString numero = TextoNumero(valor);
  if (comando.isEmpty())
    return numero;
  const QChar op = comando.at(0).toUpper();
  const QString resto = comando.mid(1).trimmed();
  const Money operando = CV2004RotinasBase::ValorDeTexto(comando.mid(1));
  const QString brancos(250, QLatin1Char(' '));
  switch (op.unicode()) {
  case '*':
    return TextoNumero(operando.multiply(valor));
  case '/': {
    // When divide yields no quotient the number comes back unchanged.
    const auto q = valor.divide(operando);
    return q ? TextoNumero(*q) : numero;
  }
  case '-':
    return TextoNumero(valor - operando);
  case '+':
    return TextoNumero(valor + operando);
  case '>':
    return texto.toUpper();
  case '<':
    return texto.toLower();
  case 'S': {
    // On "ABCDE", "S 3,2" gives "CD" and "S 3" gives "CDE". A start below 1 returns the number,
    // not the text.
    const qsizetype virgula = resto.indexOf(QLatin1Char(','));
    const qint64 n = inteiro(virgula < 0 ? resto : resto.left(virgula));
    const qint64 m = virgula < 0 ? 0 : inteiro(resto.mid(virgula + 1));
    if (n < 1)
      return numero;
    const QString t = texto + brancos;
    return (m < 1 ? t.mid(n - 1) : t.mid(n - 1, m)).trimmed();
  }
  case 'D': {
    const qint64 n = inteiro(resto);
    // "D 3" on "ABCDE" gives "CDE". Without a number n is 0 and the result is empty.
    if (n < 0)
      return numero;
    return n > texto.size() ? texto : texto.right(n);
  }
  case 'E': {
    const qint64 n = inteiro(resto);
    if (n < 0)
      return numero;
    // The blanks make a fixed width: "E 5" on "ab" gives "ab" and three blanks. The width cannot
    // pass the text's length plus 250.
    return (texto + brancos).left(n);
  }
  case 'I': {
    // Only the first "{}" is filled: "I Nr {} de" on "7" gives "Nr 7 de". Without one the text
    // follows resto directly.
    const qsizetype p = resto.indexOf(QLatin1String("{}"));
    return p < 0 ? resto + texto : resto.left(p) + texto + resto.mid(p + 2);
  }
  case 'C':
    // The value itself, rounded half to even, selects the element, so 2.5 asks for number 2.
    return CV2004RotinasBase::ElementoLista(int(valor.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit),
                                            resto);
  // "$" also lands here: followed by "@" it has company data put into the rest, and any other
  // unknown command shows the number.
  default:
    if (resto.startsWith(QLatin1Char('@')))
      return CV2004RotinasBase::SubstituiDadosEmpresa(resto.mid(1), empresa);
    return numero;
  }
}

} // namespace ComandoEspecial
