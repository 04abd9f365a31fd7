/*
 * Converts a screen definition to and from its stored JSON block, checks it before use and answers
 * small questions about it. Writing and reading share one table of keys per structure, walked by a
 * visitor that either inserts each member into a JSON object or fetches it from one. Reading
 * gathers trouble in a single message and hands over a definition only when that message stayed
 * empty. The name check is separate from reading, so a caller that will build SQL from a
 * definition runs both, reading first.
 */
#include "Cls06EFObjCampo.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

namespace {

// The members of a control and of the header, once, for both directions.
template <class F> void camposDe(CampoEcra &c, F &&f) {
  // These strings are the stored format. A renamed key counts as absent in blocks already saved,
  // and the member then silently keeps its default.
  f("Objecto", c.Objecto);
  f("Topo", c.Topo);
  f("Esquerda", c.Esquerda);
  f("Largura", c.Largura);
  f("Altura", c.Altura);
  f("MaxLength", c.MaxLength);
  f("Coluna", c.Coluna);
  f("texto", c.texto);
  f("Formato", c.Formato);
  f("Lista", c.Lista);
  f("ListFieldBox1", c.ListFieldBox1);
  f("ListFieldBox2", c.ListFieldBox2);
  f("BoundField", c.BoundField);
  f("SQLTable", c.SQLTable);
  f("SqlWHERE", c.SqlWHERE);
  f("FieldSQL", c.FieldSQL);
  f("WidthBox1", c.WidthBox1);
  f("Alignment", c.Alignment);
  f("IndexObj", c.IndexObj);
  f("TabIndex", c.TabIndex);
  f("CheckBox", c.CheckBox);
  f("TabStop", c.TabStop);
  f("Editavel", c.Editavel);
  f("Cor", c.Cor);
  f("CorFundo", c.CorFundo);
  f("LetraName", c.LetraName);
  f("LetraSize", c.LetraSize);
  f("LetraBold", c.LetraBold);
  f("LetraItalic", c.LetraItalic);
  f("LetraStrikethru", c.LetraStrikethru);
  f("LetraUnderline", c.LetraUnderline);
}

// The list of controls has no entry here because Guarda and Le handle "campos" themselves.
template <class F> void cabecalhoDe(Cls06EFObjCampo &d, F &&f) {
  f("Tabela", d.Tabela);
  f("ChaveID", d.ChaveID);
  f("NomeMenu", d.NomeMenu);
  f("TituloLista", d.TituloLista);
  f("TituloFicha", d.TituloFicha);
  f("TituloDetalhes", d.TituloDetalhes);
  f("SQLDetalhes", d.SQLDetalhes);
  f("Menu", d.Menu);
  f("FormAltura", d.FormAltura);
  f("FormLargura", d.FormLargura);
  f("FormVersao", d.FormVersao);
  f("Regra", d.Regra);
  f("TabCaption0", d.Caption[0]);
  f("TabCaption1", d.Caption[1]);
  f("FormNome", d.FormNome);
  f("EcraActivo", d.EcraActivo);
  f("DetalhesActivos", d.DetalhesActivos);
}

struct Escreve {
  QJsonObject &o;
  void operator()(const char *k, const QString &v) { o.insert(QLatin1String(k), v); }
  void operator()(const char *k, int v) { o.insert(QLatin1String(k), v); }
  // Widened to a signed 64-bit number so that a colour with its top bit set stays positive:
  // 0x80000005 is stored as 2147483653.
  void operator()(const char *k, quint32 v) { o.insert(QLatin1String(k), qint64(v)); }
  void operator()(const char *k, double v) { o.insert(QLatin1String(k), v); }
  void operator()(const char *k, bool v) { o.insert(QLatin1String(k), v); }
};

// Reads a member; a member of the wrong kind is a damaged block.
struct Le {
  const QJsonObject &o;
  QString &erro;
  QString onde;
  // Keeps only the first failure. Reading goes on through the remaining members, and the caller
  // finds out from erro, not from a return value.
  bool falha(const char *k) {
    if (erro.isEmpty())
      erro = QStringLiteral("A definição do ecrã está danificada: %1 \"%2\" não é do tipo esperado.")
                 .arg(onde, QLatin1String(k));
    return false;
  }
  void operator()(const char *k, QString &v) {
    const QJsonValue j = o.value(QLatin1String(k));
    // An absent member is no error: it keeps the structure's initial value, so TabStop stays true
    // when the block doesn't mention it.
    if (j.isUndefined())
      return;
    j.isString() ? void(v = j.toString()) : void(falha(k));
  }
  void operator()(const char *k, int &v) {
    const QJsonValue j = o.value(QLatin1String(k));
    if (j.isUndefined())
      return;
    // The range is tested before converting, since an out-of-range double has no defined int
    // value. A fraction within range is rounded, 12.5 to 13.
    if (!j.isDouble() || j.toDouble() < -2147483648.0 || j.toDouble() > 2147483647.0) {
      falha(k);
      return;
    }
    v = int(std::lround(j.toDouble()));
  }
  void operator()(const char *k, quint32 &v) {
    const QJsonValue j = o.value(QLatin1String(k));
    if (j.isUndefined())
      return;
    // Same guard for the unsigned range, but a fraction is cut off here instead of rounded.
    j.isDouble() && j.toDouble() >= 0 && j.toDouble() <= 4294967295.0 ? void(v = quint32(j.toDouble()))
                                                                      : void(falha(k));
  }
  void operator()(const char *k, double &v) {
    const QJsonValue j = o.value(QLatin1String(k));
    if (j.isUndefined())
      return;
    j.isDouble() ? void(v = j.toDouble()) : void(falha(k));
  }
  void operator()(const char *k, bool &v) {
    const QJsonValue j = o.value(QLatin1String(k));
    if (j.isUndefined())
      return;
    j.isBool() ? void(v = j.toBool()) : void(falha(k));
  }
};

} // namespace

// Walks the list a pair at a time. In "Pequeno;1;Médio;2;" the first pair has a = 7 and b = 9,
// giving ("Pequeno", 1), and the next starts at i = 10.
QVector<QPair<QString, int>> CampoEcra::Itens() const {
  QVector<QPair<QString, int>> r;
  qsizetype i = 0;
  while (i < Lista.size()) {
    const qsizetype a = Lista.indexOf(QLatin1Char(';'), i);
    if (a < 0)
      break;
    const QString item = Lista.mid(i, a - i);
    const qsizetype b = Lista.indexOf(QLatin1Char(';'), a + 1);
    // The last number may lack its closing ";": "Grande;3" still gives 3.
    const QString n = b < 0 ? Lista.mid(a + 1) : Lista.mid(a + 1, b - a - 1);
    // Only the leading number counts, with "." as the point: "2.5kg" rounds to 3, while "2,5"
    // stops at the comma and gives 2.
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d+)?"));
    const auto m = numero.match(n);
    r.append({item, m.hasMatch() ? int(std::lround(m.captured(0).toDouble())) : 0});
    if (b < 0)
      break;
    i = b + 1;
  }
  return r;
}

QString Cls06EFObjCampo::TipoBloco() {
  return QStringLiteral("Quorvent.Ecra");
}

QByteArray Cls06EFObjCampo::Guarda() const {
  // The visitors take non-const references because reading shares them, so a const object has to
  // be written from a copy.
  Cls06EFObjCampo d = *this;
  QJsonObject o{{QStringLiteral("tipo"), TipoBloco()}, {QStringLiteral("versao"), Versao}};
  cabecalhoDe(d, Escreve{o});
  QJsonArray lista;
  for (CampoEcra &c : d.campos) {
    QJsonObject oc;
    camposDe(c, Escreve{oc});
    lista.append(oc);
  }
  o.insert(QStringLiteral("campos"), lista);
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// def is emptied at once and filled only at the end, so after a failure it holds a blank
// definition, never a half-read one.
bool Cls06EFObjCampo::Le(const QByteArray &bloco, Cls06EFObjCampo &def, QString &erro) {
  def = Cls06EFObjCampo();
  erro.clear();
  if (bloco.trimmed().isEmpty())
    return true;
  QJsonParseError e;
  const QJsonDocument doc = QJsonDocument::fromJson(bloco, &e);
  if (e.error != QJsonParseError::NoError || !doc.isObject()) {
    erro = QStringLiteral("A definição do ecrã está danificada ou incompleta (%1).").arg(e.errorString());
    return false;
  }
  const QJsonObject o = doc.object();
  if (o.value(QStringLiteral("tipo")).toString() != TipoBloco()) {
    erro = QStringLiteral("O ficheiro não é uma definição de ecrã.");
    return false;
  }
  // A missing or non-numeric version reads as 0 and is refused by the lower bound.
  const int versao = o.value(QStringLiteral("versao")).toInt();
  if (versao < 1 || versao > Versao) {
    erro = QStringLiteral("A definição do ecrã é da versão %1, que este programa não lê (lê até à versão %2).")
               .arg(versao)
               .arg(Versao);
    return false;
  }
  Cls06EFObjCampo d;
  // The leading "::" is required: inside this method plain Le means the method itself, not the
  // reader structure.
  cabecalhoDe(d, ::Le{o, erro, QStringLiteral("o cabeçalho")});
  const QJsonValue lista = o.value(QStringLiteral("campos"));
  if (!lista.isUndefined() && !lista.isArray())
    erro = QStringLiteral("A definição do ecrã está danificada: a lista de controlos não o é.");
  int n = 0;
  // A missing list gives an empty array here, hence a screen without controls.
  for (const QJsonValue &v : lista.toArray()) {
    ++n;
    if (!v.isObject()) {
      erro = QStringLiteral("A definição do ecrã está danificada no controlo %1.").arg(n);
      break;
    }
    CampoEcra c;
    const QJsonObject oc = v.toObject();
    camposDe(c, ::Le{oc, erro, QStringLiteral("o controlo %1:").arg(n)});
    // Kinds are compared exactly elsewhere, so " txt " must become "TXT" here or the control would
    // match none of them.
    c.Objecto = c.Objecto.trimmed().toUpper();
    d.campos.append(c);
  }
  if (!erro.isEmpty())
    return false;
  def = d;
  return true;
}

QString Cls06EFObjCampo::ComId(const QString &sql, qint64 id) {
  // Digits can't contain a marker, so the second replacement never touches what the first
  // inserted.
  const QString digitos = QString::number(id);
  return QString(sql).replace(QStringLiteral("![I]"), digitos).replace(QStringLiteral("![i]"), digitos);
}

bool Cls06EFObjCampo::NomeValido(const QString &nome) {
  // One leading character plus up to 62 more. An empty or dotted name fails, so callers test
  // optional names for emptiness first.
  static const QRegularExpression forma(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return forma.match(nome).hasMatch();
}

// Stops at the first problem found.
QString Cls06EFObjCampo::Verifica() const {
  if (!Tabela.isEmpty() && !NomeValido(Tabela))
    return QStringLiteral("A tabela \"%1\" do ecrã não é um nome válido.").arg(Tabela);
  if (!ChaveID.isEmpty() && !NomeValido(ChaveID))
    return QStringLiteral("A chave \"%1\" do ecrã não é um nome válido.").arg(ChaveID);
  QStringList colunas;
  for (int i = 0; i < campos.size(); ++i) {
    const CampoEcra &c = campos.at(i);
    // An unbound control is named in messages by kind and position from 1, such as "COMBO 3".
    const QString nome = c.Coluna.isEmpty() ? QStringLiteral("%1 %2").arg(c.Objecto).arg(i + 1) : c.Coluna;
    if (!c.Coluna.isEmpty()) {
      if (!NomeValido(c.Coluna))
        return QStringLiteral("A coluna \"%1\" do controlo %2 não é um nome válido.").arg(c.Coluna).arg(i + 1);
      // Case is ignored, so "Nome" and "NOME" collide: UpdateDados would otherwise set one column
      // twice in a statement. Labels are exempt because they are never written back.
      if (colunas.contains(c.Coluna, Qt::CaseInsensitive) && c.Objecto != QLatin1String("LBL"))
        return QStringLiteral("A coluna %1 está ligada a mais de um controlo.").arg(c.Coluna);
      if (c.Objecto != QLatin1String("LBL"))
        colunas << c.Coluna;
    }
    if (c.Objecto == QLatin1String("COMBO"))
      for (const QString &n : {c.SQLTable, c.BoundField, c.ListFieldBox1})
        if (!NomeValido(n))
          return QStringLiteral("A pesquisa do controlo %1 tem um nome inválido (\"%2\").").arg(nome, n);
    if (c.Objecto == QLatin1String("COMBO") && !c.ListFieldBox2.isEmpty() && !NomeValido(c.ListFieldBox2))
      return QStringLiteral("A pesquisa do controlo %1 tem um nome inválido (\"%2\").").arg(nome, c.ListFieldBox2);
  }
  return QString();
}

QVector<int> Cls06EFObjCampo::OrdemTabulacao(const QVector<CampoEcra> &campos) {
  QVector<int> r(campos.size());
  // Sorts positions, not controls: TabIndex values 3, 1, 1 give 1, 2, 0. The stable sort keeps the
  // two equal ones in screen order.
  std::iota(r.begin(), r.end(), 0);
  std::stable_sort(r.begin(), r.end(), [&](int a, int b) { return campos.at(a).TabIndex < campos.at(b).TabIndex; });
  return r;
}

QString NomeDaCor(quint32 valor) {
  for (const CorEcra &c : kCoresEcra)
    if (c.valor == valor)
      return QString::fromLatin1(c.nome);
  return QStringLiteral("N/Definida");
}

// Case matters, and "N/Definida" gives -1 because it is not in the list.
int IndiceDaCor(const QString &nome) {
  for (int i = 0; i < int(std::size(kCoresEcra)); ++i)
    if (nome == QLatin1String(kCoresEcra[i].nome))
      return i;
  return -1;
}

QStringList NomesDasCores() {
  QStringList r;
  for (const CorEcra &c : kCoresEcra)
    r << QString::fromLatin1(c.nome);
  return r;
}

// Entry i belongs to entry i of NomesDasCores, since both walk the same table.
QVariantList ValoresDasCores() {
  QVariantList r;
  for (const CorEcra &c : kCoresEcra)
    r << qint64(c.valor);
  return r;
}
