/*
 * Turns one chart definition into its stored JSON text and back, and also reads two earlier forms.
 * Loading resets the object, tries the older container first and then the JSON, whose version
 * decides how the password and the SQL are recovered. The password and the date feed the SQL key,
 * so both must be in place before the SQL is deciphered. Saving does the reverse from the current
 * members, enciphering the SQL anew each time. A password is held either in clear or as a hash,
 * and setting a new one drops the hash.
 */
#include "cls08GrafProp.h"

#include "core/cls2004Criptar.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/SecretBox.h"
#include "platform/sys/Senhas.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

#include <stdexcept>

namespace {

const QString Formato = QStringLiteral("QVGRAF");

// A chart's password counts its first eight characters, then the blanks
// around them are dropped.
QString senhaDoGrafico(const QString &escrita) {
  // The cut comes before the trim, so leading blanks use up places: two blanks and "abcdefgh" give
  // "abcdef". Storing, checking and the SQL key share this rule and must keep agreeing.
  return escrita.left(8).trimmed();
}

// Length of the text cipher's check code.
constexpr int Codigo = 10;

// Out-of-range values are pulled to the nearest limit, not refused: with a maximum of 99, 120
// becomes 99 and -3 becomes 0.
int limita(int v, int maximo) {
  return qBound(0, v, maximo);
}

// A field of the older record read as a number: its digits, a blank field 0.
int numeroCampo(const QString &registo, int pos, int largura) {
  bool ok = false;
  const int n = DefinitionContainer::field(registo, pos, largura).trimmed().toInt(&ok);
  return ok ? n : 0;
}

} // namespace

cls08GrafProp::cls08GrafProp(ContextoGrafico ctx) : m_ctx(std::move(ctx)) {
  Iniciar();
}

bool cls08GrafProp::Iniciar() {
  m_sql.clear();
  // The date is more than a label: without a password it goes into the SQL key.
  m_data = m_ctx.hoje.isValid() ? m_ctx.hoje : QDate::currentDate();
  m_menu = 0;
  m_nomeMenu.clear();
  m_titulo.clear();
  m_versao = QStringLiteral("v1.1");
  m_versaoInterna = 0;
  m_autorCopyright = m_ctx.empresa;
  m_autorNome = m_ctx.utilizador;
  m_editavel = true;
  m_editaSql = true;
  m_appId = m_ctx.appId;
  m_autoVer = 0;
  m_autoVerDisable = 0;
  m_ecra = 0;
  m_mensagem.clear();
  m_sqlAlerta.clear();
  m_tipoResultado = 0;
  m_alerta = false;
  m_resultado = 0;
  m_operacao = 0;
  m_codigoTipo = 1;
  return true;
}

// Dropping the hash makes the clear password the one that is checked and saved. An empty text
// therefore also removes a password known only by its hash.
void cls08GrafProp::setSenha(const QString &s) {
  m_senha = s;
  m_senhaHash.clear();
}

QString cls08GrafProp::senhaGuardada() const {
  return senhaDoGrafico(m_senha);
}

// The hash, when there is one, decides alone. With no password at all the answer is false, even
// for an empty entry, so callers ask TemSenha() first to tell the two cases apart.
bool cls08GrafProp::VerificaSenha(const QString &escrita) const {
  if (!m_senhaHash.isEmpty())
    return Senhas::VerificaSenha(senhaDoGrafico(escrita), m_senhaHash);
  const QString guardada = senhaGuardada();
  return !guardada.isEmpty() && senhaDoGrafico(escrita) == guardada;
}

// A password reads back only under the key value it was written with, so a changed setting leaves
// the definitions stored before it without a readable password.
QString cls08GrafProp::ChaveSenhas() {
  return AppSettings::installationKey(QStringLiteral("ChaveSenhasGraficos"), QStringLiteral("57kv80"));
}

QString cls08GrafProp::ChaveSQL() {
  return AppSettings::installationKey(QStringLiteral("ChaveSQLGraficos"), QStringLiteral("qv08gr#sq"));
}

// The SQL key follows from what the definition stores: the password as kept
// (its first 8 characters, trimmed) or, without one, the date as
// "dd-MM-yyyy", set inside the fixed parts. The text cipher takes key words of
// at most 128 characters.
QString cls08GrafProp::chaveSQL() const {
  // A password known only by its hash leaves this empty, so the date goes into the key. Reading
  // such a definition back takes the same path and arrives at the same key.
  const QString senha = senhaGuardada();
  const QString base = senha.isEmpty() ? m_data.toString(QStringLiteral("dd-MM-yyyy")) : senha;
  const QString fixa = ChaveSQL();
  // The variable part goes in the middle: fixed parts of 9 characters put 4 before it and 5 after
  // it. The final cut at 120 keeps the key within the cipher's limit even with a long setting.
  const qsizetype meio = fixa.size() / 2;
  return (fixa.left(meio) + base + fixa.mid(meio)).left(120);
}

// The password between the characters of a filler (the time of day and
// "CORVALUME"), enciphered under the fixed key.
QString cls08GrafProp::CifraSenha() const {
  if (m_senha.trimmed().isEmpty())
    return QString();
  const QString enchimento =
      (QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("CORVALUME")).left(8);
  // Padding to 8 gives each filler character a partner, so the mixed text has 16 characters.
  const QString senha = m_senha.left(8).leftJustified(8, QLatin1Char(' '));
  QString misto;
  // The password lands on the odd indexes: "abc" with the filler "12:34:56" begins "1a2b:c3".
  // DecifraSenha and leAntigo rely on this order, filler first.
  for (int i = 0; i < 8; ++i)
    misto += QString(enchimento.at(i)) + senha.at(i);
  cls2004Criptar c;
  c.DoEncrypta(misto, ChaveSenhas());
  return c.Valido() ? c.texto() : QString();
}

QString cls08GrafProp::DecifraSenha(const QString &guardada) {
  if (guardada.trimmed().isEmpty())
    return QString();
  cls2004Criptar c;
  c.DoDescrypta(guardada.trimmed(), ChaveSenhas());
  // An unreadable password counts as none. The SQL key then falls back on the date, so an SQL
  // enciphered under that password does not open either.
  if (!c.Valido())
    return QString();
  QString clara;
  // Takes indexes 1, 3, 5 up to 15 and skips the filler; the size test covers a shorter text. The
  // trim then removes the padding added when it was written.
  for (int i = 1; i < 16 && i < c.texto().size(); i += 2)
    clara += c.texto().at(i);
  return clara.trimmed();
}

// The SQL with its check code behind it, enciphered under the SQL key.
QString cls08GrafProp::CifraSQL() const {
  if (m_sql.trimmed().isEmpty())
    return QString();
  const QString chave = chaveSQL();
  // This first pass serves only to obtain the check code of the plain SQL; its enciphered text is
  // not used.
  cls2004Criptar codigo;
  codigo.DoEncrypta(m_sql, chave);
  cls2004Criptar c;
  // The code goes inside the enciphered text: an SQL of 40 characters is enciphered as 50.
  // DecifraSQL expects exactly Codigo characters at the end.
  c.DoEncrypta(m_sql + codigo.CodigoSeguranca(), chave);
  return c.Valido() ? c.texto() : QString();
}

// What cannot be deciphered, or whose check code does not agree, reads as
// an empty SQL.
QString cls08GrafProp::DecifraSQL(const QString &guardada) const {
  // Also covers the empty text that CifraSQL gives for a blank SQL.
  if (guardada.size() < 2 * Codigo)
    return QString();
  try {
    const QString chave = chaveSQL();
    cls2004Criptar c;
    c.DoDescrypta(guardada, chave);
    // More than 10 characters are needed, so that at least one of SQL remains before the code.
    if (!c.Valido() || c.texto().size() <= Codigo)
      return QString();
    // Of 50 deciphered characters the first 40 are the SQL and the last 10 its code. The code is
    // worked out again from those 40 under the same key, and a difference rejects the whole text.
    const QString sql = c.texto().chopped(Codigo);
    cls2004Criptar codigo;
    codigo.DoEncrypta(sql, chave);
    return codigo.Valido() && codigo.CodigoSeguranca() == c.texto().right(Codigo) ? sql : QString();
  } catch (const std::exception &) {
    return QString();
  }
}

QByteArray cls08GrafProp::SaveDadosGrafico() const {
  QJsonObject o;
  o[QStringLiteral("formato")] = Formato;
  o[QStringLiteral("versao")] = VersaoFormato;
  // The numeric limits match the field widths of the older record: 9 digits for the number and the
  // result, 4 for the destination screen, 3 for the application, 2 or 1 for the others.
  o[QStringLiteral("numero")] = limita(m_numero, 999999999);
  o[QStringLiteral("titulo")] = m_titulo.trimmed().left(50);
  o[QStringLiteral("observacoes")] = m_obs.trimmed();
  o[QStringLiteral("menu")] = limita(m_menu, 99);
  o[QStringLiteral("nomeMenu")] = m_nomeMenu.trimmed().left(50);
  o[QStringLiteral("data")] = m_data.toString(Qt::ISODate);
  o[QStringLiteral("versaoGrafico")] = m_versao.trimmed().left(10);
  o[QStringLiteral("appId")] = limita(m_appId, 999);
  o[QStringLiteral("ecraDestino")] = limita(m_ecra, 9999);
  o[QStringLiteral("autoVer")] = limita(m_autoVer, 9);
  o[QStringLiteral("autoVerDisable")] = limita(m_autoVerDisable, 9);
  o[QStringLiteral("tipo")] = limita(m_tipo, 99);
  o[QStringLiteral("alerta")] = m_alerta;
  o[QStringLiteral("tipoResultado")] = limita(m_tipoResultado, 99);
  o[QStringLiteral("resultado")] = limita(m_resultado, 999999999);
  o[QStringLiteral("operacao")] = limita(m_operacao, 99);
  o[QStringLiteral("codigoTipo")] = limita(m_codigoTipo, 9);
  o[QStringLiteral("mensagem")] = m_mensagem.trimmed().left(50);
  o[QStringLiteral("sqlAlerta")] = m_sqlAlerta;
  o[QStringLiteral("autorNome")] = m_autorNome;
  o[QStringLiteral("autorCopyright")] = m_autorCopyright;
  o[QStringLiteral("editavel")] = m_editavel;
  o[QStringLiteral("editaSql")] = m_editaSql;
  o[QStringLiteral("versaoInterna")] = m_versaoInterna;
  // Just one of the two names is written, and the reader takes the presence of "senhaHash" as the
  // sign that no clear password exists. "senha" holds enciphered text here, but a hash in version
  // 1.
  if (!m_senhaHash.isEmpty())
    o[QStringLiteral("senhaHash")] = m_senhaHash;
  else
    o[QStringLiteral("senha")] = CifraSenha();
  o[QStringLiteral("sqlCifrado")] = CifraSQL();
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// For callers to show when Legado() is true: LoadDadosGrafico succeeds in that case and leaves its
// error text alone.
QString cls08GrafProp::TextoLegado() {
  return QString::fromUtf8("A definição do gráfico está no formato antigo: o seu comando SQL, cifrado por esse "
                           "formato, não pode ser lido e tem de ser escrito de novo.");
}

// The older form: a definition container whose page footer text 1 is the
// record (its format marker "?" at position 207), page footer text 2 the
// title and the notes, the caption text the alert's SQL.
bool cls08GrafProp::leAntigo(const QByteArray &guardado) {
  const std::optional<DefinitionContainer> c = DefinitionContainer::fromBlock(guardado);
  if (!c)
    return false;
  const QString r = c->pageText(QStringLiteral("FooterString1"));
  // Nothing has been assigned up to here, so a refusal leaves the definition as the reset made it
  // and the JSON reading can follow.
  if (DefinitionContainer::field(r, 207, 1) != QLatin1String("?"))
    return false;
  m_menu = numeroCampo(r, 351, 2);
  m_nomeMenu = DefinitionContainer::field(r, 353, 50).trimmed();
  const QString dia = DefinitionContainer::field(r, 403, 10).trimmed();
  if (!dia.isEmpty()) {
    // A dash as the fifth character tells the two layouts apart: "1999-10-01" is read year first,
    // "01-10-1999" day first.
    const QDate d =
        QDate::fromString(dia, dia.size() > 4 && dia.at(4) == QLatin1Char('-') ? QStringLiteral("yyyy-MM-dd")
                                                                               : QStringLiteral("dd-MM-yyyy"));
    // A date before 1900 becomes 1 October 1999; a blank or invalid one leaves the date set by
    // Iniciar.
    if (d.isValid())
      m_data = d < QDate(1900, 1, 1) ? QDate(1999, 10, 1) : d;
  }
  m_versao = DefinitionContainer::field(r, 413, 10).trimmed();
  // From here on the fields follow one another without gaps: 448 plus 9 is 457, plus 50 is 507,
  // plus 3 is 510. A changed width would shift all that come after it.
  m_numero = numeroCampo(r, 448, 9);
  // The password: enciphered under the fixed key, its characters between
  // those of a filler.
  const QString senha = DefinitionContainer::field(r, 457, 50).trimmed();
  if (!senha.isEmpty()) {
    cls2004Criptar cifra;
    cifra.DoDescrypta(senha, ChaveSenhas());
    QString clara;
    for (int i = 1; cifra.Valido() && i < 16 && i < cifra.texto().size(); i += 2)
      clara += cifra.texto().at(i);
    setSenha(clara.trimmed());
  }
  m_appId = numeroCampo(r, 507, 3);
  m_ecra = numeroCampo(r, 510, 4);
  m_autoVerDisable = numeroCampo(r, 514, 1);
  m_autoVer = numeroCampo(r, 515, 1);
  // A blank kind or chart type means 1 here, whereas numeroCampo alone would give 0.
  m_codigoTipo = DefinitionContainer::field(r, 516, 1).trimmed().isEmpty() ? 1 : numeroCampo(r, 516, 1);
  m_tipo = DefinitionContainer::field(r, 517, 2).trimmed().isEmpty() ? 1 : numeroCampo(r, 517, 2);
  m_alerta = numeroCampo(r, 519, 1) == 1;
  m_tipoResultado = numeroCampo(r, 520, 2);
  m_resultado = numeroCampo(r, 522, 9);
  m_operacao = numeroCampo(r, 531, 2);
  m_mensagem = DefinitionContainer::field(r, 533, 50).trimmed();
  const QString titulo = c->pageText(QStringLiteral("FooterString2")).trimmed();
  // Title and notes share one text: of 80 characters the first 50 are the title and the other 30
  // the notes.
  m_titulo = titulo.left(50).trimmed();
  m_obs = titulo.mid(50).trimmed();
  m_sqlAlerta = c->pageText(QStringLiteral("AlertSQL"));
  m_sql.clear();
  // The flag lives only in memory. Once saved, the definition is in the current form and loads
  // with Legado() false, whether or not the SQL was typed again.
  m_legado = true;
  return true;
}

bool cls08GrafProp::LoadDadosGrafico(const QByteArray &guardado, QString &erro) {
  Iniciar();
  // Iniciar keeps these across a reset, so they are cleared here, or the password, notes and type
  // of the chart loaded before would carry over.
  m_senha.clear();
  m_senhaHash.clear();
  m_obs.clear();
  m_tipo = 0;
  m_legado = false;
  if (leAntigo(guardado))
    return true;
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(guardado, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    // The fixed-width record of older programs starts with blanks; anything
    // else is damaged.
    erro = guardado.startsWith("          ")
               ? QStringLiteral("A definição do gráfico está no formato antigo, que este programa não lê.")
               : QStringLiteral("A definição do gráfico está danificada ou incompleta.");
    return false;
  }
  const QJsonObject o = doc.object();
  if (o.value(QStringLiteral("formato")).toString() != Formato) {
    erro = QStringLiteral("O texto dado não é uma definição de gráfico.");
    return false;
  }
  // A missing version reads as 0 and is refused like an unknown one.
  const int versao = o.value(QStringLiteral("versao")).toInt();
  if (versao != 1 && versao != VersaoFormato) {
    erro = QStringLiteral("A definição do gráfico é da versão %1 do formato, que este programa não lê.").arg(versao);
    return false;
  }
  // Version 1's SQL is opened before any field is assigned, so a seal that does not open ends the
  // load with none of the stored fields taken.
  QString sql;
  if (versao == 1 && o.contains(QStringLiteral("sqlSelado"))) {
    // Version 1 sealed the SQL under the installation's key; an empty SQL
    // was kept empty, not sealed.
    const QString selado = o.value(QStringLiteral("sqlSelado")).toString();
    if (!selado.isEmpty() && (!SecretBox::isSealed(selado) || !SecretBox::open(selado, sql))) {
      erro = QStringLiteral("A SQL do gráfico não abre com a chave desta instalação.");
      return false;
    }
  } else if (versao == 1) {
    sql = o.value(QStringLiteral("sql")).toString();
  }
  // The limits are applied again on reading, since the text may hold values that SaveDadosGrafico
  // would not write.
  m_numero = limita(o.value(QStringLiteral("numero")).toInt(), 999999999);
  m_titulo = o.value(QStringLiteral("titulo")).toString().trimmed();
  m_obs = o.value(QStringLiteral("observacoes")).toString().trimmed();
  m_menu = limita(o.value(QStringLiteral("menu")).toInt(), 99);
  m_nomeMenu = o.value(QStringLiteral("nomeMenu")).toString().trimmed();
  const QDate d = QDate::fromString(o.value(QStringLiteral("data")).toString(), Qt::ISODate);
  m_data = d.isValid() ? d : m_data;
  m_versao = o.value(QStringLiteral("versaoGrafico")).toString().trimmed();
  m_appId = limita(o.value(QStringLiteral("appId")).toInt(), 999);
  m_ecra = limita(o.value(QStringLiteral("ecraDestino")).toInt(), 9999);
  m_autoVer = limita(o.value(QStringLiteral("autoVer")).toInt(), 9);
  m_autoVerDisable = limita(o.value(QStringLiteral("autoVerDisable")).toInt(), 9);
  m_tipo = limita(o.value(QStringLiteral("tipo")).toInt(), 99);
  m_alerta = o.value(QStringLiteral("alerta")).toBool();
  m_tipoResultado = limita(o.value(QStringLiteral("tipoResultado")).toInt(), 99);
  m_resultado = limita(o.value(QStringLiteral("resultado")).toInt(), 999999999);
  m_operacao = limita(o.value(QStringLiteral("operacao")).toInt(), 99);
  // Missing names get the defaults of a new definition: kind 1 here, and true for the two editing
  // permissions below.
  m_codigoTipo = limita(o.value(QStringLiteral("codigoTipo")).toInt(1), 9);
  m_mensagem = o.value(QStringLiteral("mensagem")).toString().trimmed().left(50);
  m_sqlAlerta = o.value(QStringLiteral("sqlAlerta")).toString();
  m_autorNome = o.value(QStringLiteral("autorNome")).toString();
  m_autorCopyright = o.value(QStringLiteral("autorCopyright")).toString();
  m_editavel = o.value(QStringLiteral("editavel")).toBool(true);
  m_editaSql = o.value(QStringLiteral("editaSql")).toBool(true);
  m_versaoInterna = o.value(QStringLiteral("versaoInterna")).toInt();
  // Version 1 kept the password as a hash, which version 2 carries on until
  // a new password is set; version 2 otherwise keeps it enciphered.
  m_senhaHash = o.value(versao == 1 ? QStringLiteral("senha") : QStringLiteral("senhaHash")).toString();
  if (!m_senhaHash.isEmpty() && !m_senhaHash.startsWith(QLatin1String("$argon2"))) {
    erro = QStringLiteral("A senha guardada do gráfico está danificada.");
    Iniciar();
    m_senhaHash.clear();
    return false;
  }
  if (versao == 1) {
    // Version 1 gives no clear password, only the hash. Saving it afterwards writes version 2 with
    // that hash and the SQL enciphered under the date.
    m_sql = sql.trimmed();
    return true;
  }
  // Last, as the SQL key depends on the password and the date just read.
  if (m_senhaHash.isEmpty())
    m_senha = DecifraSenha(o.value(QStringLiteral("senha")).toString());
  // An SQL that does not open is left empty while the load still returns true.
  m_sql = DecifraSQL(o.value(QStringLiteral("sqlCifrado")).toString());
  return true;
}
