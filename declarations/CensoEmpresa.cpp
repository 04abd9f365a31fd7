/*
 * Keeps the census company's single QPessoal row and reads what can fill it from the head office
 * and the parish table. Run garanteLinha first: le reports an error when the row is missing, and
 * grava only updates it. The functions share nothing but the caller's connection, and those that
 * take erro return false with its text set when the database fails.
 */
#include "CensoEmpresa.h"

#include "core/RotinasSql.h"

#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace CensoEmpresa {

const char *const kSemSede = "OBRIGATÓRIO A CRIAÇÃO DO EST. 0000 = SEDE";

namespace {

QString t(const QVariant &v) {
  return v.isNull() ? QString() : v.toString().trimmed();
}

QString semEspacos(QString s) {
  s.remove(QLatin1Char(' '));
  return s;
}

} // namespace

const QStringList &colunasQuadroPessoal() {
  static const QStringList c{
      "NomeEmp",         "MoradaEmp",       "LocaEmp",        "TeleEmp",          "FaxEmp",     "CpostalEmp",
      "NCTREmp",         "ActividadeEmp",   "CAEEmp",         "EmailEmp",         "LPostalEmp", "ContactoNomeEmp",
      "ContactoTel1Emp", "ContactoTel2Emp", "ContactoFaxEmp", "ContactoEmailEmp", "CSocialEmp", "PPrivemp",
      "PEstrEmp",        "PPublEmp",        "VolumeEmp",      "AnoEmp",           "NatJEmp",    "CodFregEmp",
      "AssP1Emp",        "AssP2Emp",        "AssP3Emp"};
  return c;
}

// Each of these names is also in colunasQuadroPessoal, the list grava checks, so a save of them is
// accepted.
const QStringList &colunasBolsa() {
  static const QStringList c{"NomeEmp",  "MoradaEmp", "LocaEmp",       "CpostalEmp", "LPostalEmp",
                             "EmailEmp", "NCTREmp",   "ActividadeEmp", "CAEEmp"};
  return c;
}

bool garanteLinha(DbConnection &cn, const Identidade &id, const QDate &hoje, QString &erro) {
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal WHERE IdEmp = 1"));
  // A failed count stops here, so it is not taken for zero rows and followed by an insert.
  if (!n.isValid()) {
    erro = QStringLiteral("FALHA AO LER OS DADOS DA EMPRESA: %1").arg(cn.lastError());
    return false;
  }
  if (n.toInt() > 0)
    return true;
  const QString dia = hoje.toString(Qt::ISODate);
  // The postal text holds the code (eight characters) and then the locality.
  const QString postal = id.codigoPostal;
  // Texts are cut to length before they are bound. A postal text "1000-001LISBOA" gives "1000-001"
  // and "LISBOA". The NIF loses its spaces before the cut: "123 456 789" gives "123456789", where
  // cutting first would keep only "123 456 7".
  if (!cn.exec(
          QStringLiteral("INSERT INTO QPessoal (IdEmp, NomeEmp, MoradaEmp, LocaEmp, CpostalEmp, LPostalEmp, "
                         "CAEEmp, NCTREmp, ControloUser, Registo, ControloData) "
                         "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {CV2004RotinasBase::TextoGuardado(id.nome.left(60)), CV2004RotinasBase::TextoGuardado(id.morada.left(40)),
           CV2004RotinasBase::TextoGuardado(id.localidade.left(20)), postal.left(8), postal.trimmed().mid(8).left(20),
           id.cae.left(5), semEspacos(id.nif).left(9), QStringLiteral("SYS"), dia, dia})) {
    erro = QStringLiteral("FALHA AO CRIAR OS DADOS DA EMPRESA PARA O QUADRO DE PESSOAL: %1").arg(cn.lastError());
    return false;
  }
  return true;
}

bool le(DbConnection &cn, QVariantMap &linha, QString &erro) {
  linha.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT * FROM QPessoal WHERE IdEmp = 1"))) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("DADOS DE EMPRESA NÃO PREENCHIDOS.");
    return false;
  }
  const QSqlRecord r = q.record();
  // Look values up by upper case name, such as "NOMEEMP"; a mixed case key finds nothing in the
  // map.
  for (int i = 0; i < r.count(); ++i)
    linha.insert(r.fieldName(i).toUpper(), q.value(i));
  return true;
}

bool leSede(DbConnection &cn, Sede &s, QString &erro) {
  s = Sede();
  QSqlQuery q;
  // The left joins keep the head office when its CAE or parish has no match; the joined values
  // then come back null and are stored as empty texts.
  if (!cn.query(q, QStringLiteral("SELECT E.*, T.DescCAE, F.CodFreg AS CodFregSede FROM Estabelecimento E "
                                  "LEFT JOIN TabCAE T ON E.CAEEstabelecimento = T.CodCAE "
                                  "LEFT JOIN Freguesia F ON E.IdFreg = F.IdFreg "
                                  "WHERE E.CodEstabelecimento = '0000'"))) {
    erro = cn.lastError();
    return false;
  }
  // A missing head office is not an error: the result is true with existe still false, so callers
  // must test both.
  if (!q.next())
    return true;
  s.existe = true;
  const std::pair<const char *, const char *> mapa[] = {
      {"MoraEstabelecimento", "MoradaEmp"},   {"LocaEstabelecimento", "LocaEmp"},
      {"Telefone1Estab", "TeleEmp"},          {"FaxEstab", "FaxEmp"},
      {"CPostEstabelecimento", "CpostalEmp"}, {"NCTREstabelecimento", "NCTREmp"},
      {"CAEEstabelecimento", "CAEEmp"},       {"DescCAE", "ActividadeEmp"},
      {"EMailContacto1Estab", "EmailEmp"},    {"LPostalEstabelecimento", "LPostalEmp"}};
  for (const auto &[de, para] : mapa)
    s.valores.append({QString::fromLatin1(para), t(q.value(QString::fromLatin1(de)))});
  // A null parish id becomes 0.
  s.idFreguesia = q.value(QStringLiteral("IdFreg")).toInt();
  s.codFreguesia = t(q.value(QStringLiteral("CodFregSede")));
  return true;
}

bool grava(DbConnection &cn, const QList<QPair<QString, QVariant>> &valores, QString &erro) {
  static const QStringList aceites = [] {
    QStringList c = colunasQuadroPessoal();
    return c;
  }();
  // Setting IdEmp to the value it already has keeps the UPDATE valid when valores is empty.
  QStringList sets{QStringLiteral("IdEmp = 1")};
  QVariantList params;
  for (const auto &[col, v] : valores) {
    // Column names go into the SQL text and cannot be bound, so each must be in the accepted list,
    // in any letter case. An unknown one returns before the UPDATE runs, and nothing is saved.
    if (!aceites.contains(col, Qt::CaseInsensitive)) {
      erro = QStringLiteral("O quadro de pessoal não tem o campo %1.").arg(col);
      return false;
    }
    sets << col + QStringLiteral(" = ?");
    // A text keeps an apostrophe as "´", as the company's other texts are kept.
    params << (v.typeId() == QMetaType::QString ? QVariant(CV2004RotinasBase::TextoGuardado(v.toString())) : v);
  }
  if (!cn.exec(QStringLiteral("UPDATE QPessoal SET %1 WHERE IdEmp = 1").arg(sets.join(QStringLiteral(", "))), params)) {
    erro = QStringLiteral("FALHA AO GRAVAR OS DADOS DA EMPRESA: %1").arg(cn.lastError());
    return false;
  }
  return true;
}

bool calculosEfectuados(DbConnection &cn) {
  // A count that cannot be read converts to 0, so it also answers false.
  return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Est")).toInt() > 0;
}

bool concelhoDistrito(DbConnection &cn, const QString &codFreg, QString &concelho, QString &distrito) {
  concelho.clear();
  distrito.clear();
  QSqlQuery q;
  // The code is trimmed and cut to six characters before the search. A failed query and an unknown
  // code both give false, with the two outputs already cleared.
  if (!cn.query(q, QStringLiteral("SELECT ConcelhoFreg, DistritoFreg FROM Freguesia WHERE CodFreg = ?"),
                {codFreg.trimmed().left(6)}) ||
      !q.next())
    return false;
  concelho = t(q.value(0));
  distrito = t(q.value(1));
  return true;
}

} // namespace CensoEmpresa
