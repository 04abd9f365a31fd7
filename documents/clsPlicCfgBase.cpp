/*
 * Keeps the document-management settings in memory, reading them from key and value rows of the
 * database and writing them back, and hands out the running number of printed lists. LoadConfig
 * sets defaults first and then lets LerParametros overwrite them with the rows found, so a missing
 * row leaves its default where one is set. SaveConfig replaces the whole set of rows in one
 * transaction. LoadConfig, SaveConfig and NumSeqMapa each open a connection of their own from
 * m_cs.
 */
#include "clsPlicCfgBase.h"

#include "core/ClsPlicTabelas.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The leading number of a text (0 without one), as the settings are read.
double numero(const QString &v) {
  // Reads a number at the start and ignores the rest: "12.5 dias" gives 12.5, "abc" gives 0. The
  // decimal mark is the point, so "1,5" gives 1.
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d+(\\.\\d*)?)"));
  const QRegularExpressionMatch m = re.match(v);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// On only for the value one: "1" and "1.0" are true, while "0", "2", "True" and an empty text are
// false.
bool flag(const QString &v) {
  return numero(v) == 1.0;
}

void erro(const char *texto, const QString &detalhe) {
  QString m = QString::fromUtf8(texto);
  CV2004RotinasBase::MostraErro(m, 0, 0, detalhe);
}

TableDef configBig() {
  TableDef t;
  t.name = QStringLiteral("ConfigBIG");
  t.col(QStringLiteral("FieldCFG"), ColumnType::Text, 20, QString(), true)
      .col(QStringLiteral("ValueCFG"), ColumnType::Text, 500)
      .col(QStringLiteral("RegistoCFG"), ColumnType::Text, 10)
      .col(QStringLiteral("UserCFG"), ColumnType::Text, 10)
      .key({QStringLiteral("FieldCFG")});
  return t;
}

} // namespace

// Must run before the rows are read, as LoadConfig does; called later it would undo them.
void clsPlicCfgBase::Inicializar() {
  CodigoPastas = CodigoSeparadores = CodigoClassificacao = false;
  Compactar = Eliminar = false;
  PastaTmp.clear();
  Autorizacao = 0;
  DiasPlic = 120;
  NewBDPrincipal = false;
  QuantidadeFormato = QStringLiteral("#,##0.000");
  PesoFormato = QStringLiteral("#,##0");
  EmailBCC.clear();
  SAFTEmailTO.clear();
  SAFTEmailCC.clear();
}

QString clsPlicCfgBase::PmcData() const {
  return (m_relogio ? *m_relogio : Relogio::sistema()).hoje().toString(QStringLiteral("yyyy-MM-dd"));
}

// The configured folder is taken as relative to the program's folder; a blank one means the
// program's folder itself.
QString clsPlicCfgBase::ArquivoTmp() const {
  const QString p = PastaTmp.trimmed();
  return p.isEmpty() ? m_pastaPrograma : m_pastaPrograma + QDir::separator() + p;
}

// The number is cast straight to the catalogue's enumeration, so only values of
// ClsPlicTabelas::Tabela may be passed.
QString clsPlicCfgBase::nome(DbConnection &cn, int tabela) const {
  const ClsPlicTabelas &t = m_tplic ? *m_tplic : ClsPlicTabelas::global();
  return t.Nome(cn, static_cast<ClsPlicTabelas::Tabela>(tabela));
}

void clsPlicCfgBase::LoadConfig() {
  Inicializar();
  QString falha;
  auto cn = DbConnection::open(m_cs, {}, &falha);
  if (!cn) {
    // Each step that needs the database tells its own failure: the opening,
    // the configuration row and the parameters; the probe finds no column.
    erro("ERRO AO LER DADOS DA CONFIGURAÇÃO BASE", falha);
    NewBDPrincipal = true;
    erro("ERRO AO LER DADOS DA CONFIGURAÇÃO BASE", falha);
    DirImagens.clear();
    erro("FALHA AO LER CONFIGURAÇÕES", falha);
  } else {
    // True when column ObjPlic cannot be selected from the table. The condition 1 = 0 keeps the
    // probe from fetching documents.
    NewBDPrincipal =
        !cn->query(QStringLiteral("SELECT ObjPlic FROM %1 WHERE 1 = 0").arg(nome(*cn, ClsPlicTabelas::Arquivo)))
             .isActive();
    // Tells of a query that fails, not of a missing row: a query that finds no rows is still
    // active.
    if (!cn->query(QStringLiteral("SELECT * FROM %1 WHERE IdConf = 1").arg(nome(*cn, ClsPlicTabelas::ConfigBase)))
             .isActive())
      erro("ERRO AO LER DADOS DA CONFIGURAÇÃO BASE", cn->lastError());
    LerParametros(*cn);
  }
  // Comes last and runs whether or not the database opened, so the list's decimals are set in both
  // cases.
  if (m_lista) {
    m_lista->DecimaisPvp = qint16(CV2004RotinasBase::NumeroDecimais(PvpFormato));
    m_lista->DecimaisVendas = qint16(CV2004RotinasBase::NumeroDecimais(VendasFormato));
  }
}

// One object shared by all instances, created on first use; what is changed through the reference
// is seen everywhere.
clsPlicCfgBase::MargensUtilizador &clsPlicCfgBase::Margens() {
  static MargensUtilizador m;
  return m;
}

bool clsPlicCfgBase::LerParametros(DbConnection &cn) {
  DirImagens.clear();
  QSqlQuery q;
  // The order matters: a folder is stored in two rows, where DIR_I1 assigns and DIR_I2 appends.
  // Read the other way round, the first part would overwrite the second. The same holds for DIR_F1
  // and DIR_F2.
  if (!cn.query(q, QStringLiteral("SELECT FieldCFG, ValueCFG FROM %1 ORDER BY FieldCFG")
                       .arg(nome(cn, ClsPlicTabelas::ConfigParam)))) {
    erro("FALHA AO LER CONFIGURAÇÕES", cn.lastError());
    return false;
  }
  while (q.next()) {
    // Keys are compared in capitals and without outer blanks; a key not listed below is passed
    // over.
    const QString k = q.value(0).toString().trimmed().toUpper();
    const QString v = q.value(1).toString().trimmed();
    if (k == QLatin1String("DIR_I1"))
      DirImagens = v;
    else if (k == QLatin1String("DIR_I2"))
      DirImagens += v;
    else if (k == QLatin1String("DIR_F1"))
      DirFiles = v;
    else if (k == QLatin1String("DIR_F2"))
      DirFiles += v;
    else if (k == QLatin1String("MCOD_0"))
      CodigoPastas = flag(v);
    else if (k == QLatin1String("MCOD_1"))
      CodigoSeparadores = flag(v);
    else if (k == QLatin1String("MCOD_2"))
      CodigoClassificacao = flag(v);
    else if (k == QLatin1String("ZIP"))
      Compactar = flag(v);
    else if (k == QLatin1String("TMP"))
      PastaTmp = v;
    else if (k == QLatin1String("PERMI"))
      Autorizacao = static_cast<qint16>(qRound(numero(v)));
    else if (k == QLatin1String("DELO"))
      Eliminar = flag(v);
    else if (k == QLatin1String("DPLIC"))
      DiasPlic = static_cast<qint16>(qRound(numero(v)));
    else if (k == QLatin1String("BDPLC"))
      BDDocumentos = v;
  }
  // The large parameters, in the document database itself.
  if (!cn.query(QStringLiteral("SELECT FieldCFG FROM ConfigBIG WHERE 1 = 0")).isActive()) {
    QString falha;
    // The table is created when the probe cannot read it. There is nothing to load from it then,
    // so the answer is true even if the creation failed, which is told to the user.
    if (!SchemaCatalogue::ensureTable(cn, configBig(), &falha))
      erro("FALHA AO CRIAR TABELA DE GRANDES PARAMETROS", falha);
    return true;
  }
  QSqlQuery b;
  if (!cn.query(b, QStringLiteral("SELECT FieldCFG, ValueCFG FROM ConfigBIG"))) {
    erro("FALHA AO LER CONFIGURAÇÕES", cn.lastError());
    return false;
  }
  while (b.next()) {
    const QString k = b.value(0).toString().trimmed().toUpper();
    // Only keys starting with P are parameters, and the number after it is the index: "P12" sets
    // parameter 12, and a "P" alone gives 0.
    if (!k.startsWith('P'))
      continue;
    QString v = b.value(1).toString();
    // Turns the acute accent back into an apostrophe. The value is not trimmed, unlike those of
    // the first table.
    setParametroBIG(qRound(numero(k.mid(1))), v.replace(QChar(0x00B4), QChar('\'')));
  }
  return true;
}

void clsPlicCfgBase::SaveConfig() {
  QString falha;
  auto cn = DbConnection::open(m_cs, {}, &falha);
  if (!cn) {
    erro("FALHA AO GRAVAR DADOS DA CONFIGURAÇÃO", falha);
    return;
  }
  const QString base = nome(*cn, ClsPlicTabelas::ConfigBase), param = nome(*cn, ClsPlicTabelas::ConfigParam);
  DbTransaction tr(*cn);
  const QVariant linhas = cn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(base));
  // Makes sure a configuration row exists, since LoadConfig and NumSeqMapa look for IdConf = 1.
  // From here each step runs only if the ones before it succeeded.
  bool ok = tr.isOpen() && linhas.isValid() &&
            (linhas.toInt() > 0 || cn->exec(QStringLiteral("INSERT INTO %1 (IdConf) VALUES (1)").arg(base)));
  // All rows are deleted and written anew, so a key in this table that is missing from the list
  // below does not survive a save. ConfigBIG is not written here.
  ok = ok && cn->exec(QStringLiteral("DELETE FROM %1").arg(param));
  const QString dia = (m_relogio ? *m_relogio : Relogio::sistema()).hoje().toString(QStringLiteral("yyyy-MM-dd"));
  const QString bit0 = QStringLiteral("0"), bit1 = QStringLiteral("1");
  auto b = [&](bool f) { return f ? bit1 : bit0; };
  // Folders are split at 50 characters: one of 60 gives rows of 50 and 10, and one of 50 or fewer
  // leaves the second row empty. LerParametros joins the parts, so the keys and their order must
  // match there.
  const QList<QPair<const char *, QString>> valores = {
      {"DIR_I1", DirImagens.left(50)},
      {"DIR_I2", DirImagens.mid(50)},
      {"DIR_F1", DirFiles.left(50)},
      {"DIR_F2", DirFiles.mid(50)},
      {"MCOD_0", b(CodigoPastas)},
      {"MCOD_1", b(CodigoSeparadores)},
      {"MCOD_2", b(CodigoClassificacao)},
      {"ZIP", b(Compactar)},
      {"TMP", PastaTmp.left(20)},
      {"PERMI", QString::number(Autorizacao).left(20)},
      {"DELO", b(Eliminar)},
      {"DPLIC", QString::number(DiasPlic)},
      {"BDPLC", BDDocumentos.trimmed()},
  };
  QString utilizador = m_utilizador;
  utilizador.replace(QChar('\''), QChar(0x00B4));
  for (const auto &[chave, valor] : valores) {
    QString v = valor;
    ok = ok &&
         cn->exec(
             QStringLiteral("INSERT INTO %1 (FieldCFG, ValueCFG, RegistoCFG, UserCFG) VALUES (?, ?, ?, ?)").arg(param),
             {QString::fromLatin1(chave), v.replace(QChar('\''), QChar(0x00B4)), dia, utilizador});
  }
  // The commit is tried only when every statement succeeded; a failure in either is told with the
  // connection's last error.
  if (!ok || !tr.commit())
    erro("FALHA AO GRAVAR DADOS DA CONFIGURAÇÃO", cn->lastError());
}

// Returns the number after the stored one and stores it: 41 in the row gives 42 in both. Zero is
// the failure answer, already told to the user, so a caller must not print with it.
qint32 clsPlicCfgBase::NumSeqMapa() {
  auto falhou = [] {
    CV2004RotinasBase::Mensagem(QStringLiteral("Número sequêncial da Listagem incorrecto.\rContacte o seu revendedor "
                                               "ou os n/ serviços técnicos."),
                                QStringLiteral("Emissão de Mapas"), 4);
    return 0;
  };
  auto cn = DbConnection::open(m_cs);
  if (!cn)
    return falhou();
  const QString base = nome(*cn, ClsPlicTabelas::ConfigBase);
  DbTransaction tr(*cn);
  if (!tr.isOpen())
    return falhou();
  // The counter's row is locked before it is read: SQLite's transaction
  // holds the write lock from its start, PostgreSQL locks the row.
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("SELECT NumMapa FROM %1 WHERE IdConf = 1%2").arg(base, cn->dialect().rowLock())))
    return falhou();
  // An empty counter reads as 0, so the first number given is 1.
  const qint32 n = q.next() ? qRound(q.value(0).toDouble()) : 0;
  // Replacing the query releases the finished SELECT, so no read is left open on the connection
  // during the update and commit.
  q = QSqlQuery();
  // The number is handed out only after the commit; until then another caller could still be given
  // the same one.
  if (!cn->exec(QStringLiteral("UPDATE %1 SET NumMapa = ? WHERE IdConf = 1").arg(base), {n + 1}) || !tr.commit())
    return falhou();
  return n + 1;
}
