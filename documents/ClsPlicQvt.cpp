#include "ClsPlicQvt.h"

#include "clsPlicAtalhos.h"
#include "core/ClsPlicTabelas.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"

namespace {

TableDef pessoa() {
  TableDef t;
  t.name = QStringLiteral("Pessoa");
  t.identity(QStringLiteral("IdFuncionario"))
      .col(QStringLiteral("IdEmp"), ColumnType::Integer)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer)
      .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
      .col(QStringLiteral("NomePessoa"), ColumnType::Text, 150)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .index(QStringLiteral("ChkSeg_Pessoa"), {QStringLiteral("IdEmp"), QStringLiteral("IdPessoa")}, true);
  return t;
}

QString semApostrofe(QString t) {
  return t.replace(QChar('\''), QChar(0x00B4));
}

} // namespace

QString ClsPlicQvt::hoje() const {
  return DiaServidorTexto(MomentoServidor(*m_cn, m_relogio ? *m_relogio : Relogio::sistema()));
}

QString ClsPlicQvt::TabelaMaster(const QString &tabela, QString *erro) const {
  if (!m_cn)
    return QString();
  // Only the program's own main database (or the document database).
  return ClsPlicTabelas::Qualifica(*m_cn, m_masterBD, tabela, ClsPlicTabelas::global().BasesProprias(*m_cn), erro);
}

bool ClsPlicQvt::VerificarLigacao() {
  m_mensagem.clear();
  if (m_masterBD.trimmed().isEmpty()) {
    m_mensagem = QStringLiteral("Não está definida a base dados master");
    return false;
  }
  if (m_empresaID < 0) {
    m_mensagem = QStringLiteral("Não está definida a empresa dos funcionarios");
    return false;
  }
  if (!m_cn) {
    m_mensagem = clsPlicAtalhos::TextoNaoConfigurada();
    return false;
  }
  QString erro;
  const QString t = TabelaMaster(QStringLiteral("Pessoa"), &erro);
  if (t.isEmpty()) {
    m_mensagem = QStringLiteral("Criar tabela: ") + erro;
    return false;
  }
  if (!m_cn->query(QStringLiteral("SELECT IdFuncionario FROM %1 WHERE 1 = 0").arg(t)).isActive() && !CriarTabela())
    return false;
  if (!CarregarFuncionarios(t)) {
    m_mensagem = QStringLiteral("Carregar funcionários: ") + m_cn->lastError();
    return false;
  }
  return true;
}

bool ClsPlicQvt::CriarTabela() {
  // Made on a connection of the main database itself, in one transaction.
  DbConnectionInfo info = m_cn->info();
  info.database = m_masterBD.trimmed();
  QString erro;
  auto mc = DbConnection::open(info, {}, &erro);
  if (!mc || !SchemaCatalogue::ensureTable(*mc, pessoa(), &erro)) {
    m_mensagem = QStringLiteral("Criar tabela: ") + erro;
    return false;
  }
  return true;
}

bool ClsPlicQvt::CarregarFuncionarios(const QString &t) {
  QSqlQuery q;
  if (!m_cn->query(q, m_cn->dialect().limit(QStringLiteral("SELECT IdFuncionario FROM %1").arg(t), 1)))
    return false;
  if (q.next())
    return true; // rows of some company: employees are registered one at a time
  const QString d = hoje();
  return m_cn->exec(QStringLiteral("INSERT INTO %1 (IdEmp, IdPessoa, NumPessoa, NomePessoa, Registo, ControloData, "
                                   "ControloUser) SELECT ?, F.IdPessoa, F.NumPessoa, F.NomePessoa, ?, ?, ? "
                                   "FROM Funcionario F")
                        .arg(t),
                    {m_empresaID, d, d, semApostrofe(m_utilizador)});
}

qint32 ClsPlicQvt::GetFuncionario(qint32 idPessoa) {
  QString erro;
  const QString t = TabelaMaster(QStringLiteral("Pessoa"), &erro);
  QSqlQuery q;
  if (t.isEmpty() ||
      !m_cn->query(q, QStringLiteral("SELECT IdFuncionario FROM %1 WHERE IdPessoa = ? AND IdEmp = ?").arg(t),
                   {idPessoa, m_empresaID})) {
    m_mensagem = QStringLiteral("Get Funcionário: ") + (t.isEmpty() ? erro : m_cn->lastError());
    return -1;
  }
  return q.next() ? q.value(0).toInt() : 0;
}

bool ClsPlicQvt::SaveFuncionario(qint32 idPessoa) {
  QString erro;
  const QString t = TabelaMaster(QStringLiteral("Pessoa"), &erro);
  QString sql;
  bool ok = !t.isEmpty();
  if (ok) {
    const qint32 actual = GetFuncionario(idPessoa);
    ok = actual >= 0;
    if (actual > 0) {
      // The copy of the number and name follows the employee's row; an
      // employee gone from the year keeps his row and id.
      sql = QStringLiteral("UPDATE %1 SET NumPessoa = (SELECT F.NumPessoa FROM Funcionario F WHERE F.IdPessoa = ?), "
                           "NomePessoa = (SELECT F.NomePessoa FROM Funcionario F WHERE F.IdPessoa = ?) "
                           "WHERE IdFuncionario = ? AND EXISTS (SELECT 1 FROM Funcionario F WHERE F.IdPessoa = ?)")
                .arg(t);
      ok = m_cn->exec(sql, {idPessoa, idPessoa, actual, idPessoa});
    } else if (actual == 0) {
      const QString d = hoje();
      sql = QStringLiteral("INSERT INTO %1 (IdEmp, IdPessoa, NumPessoa, NomePessoa, Registo, ControloData, "
                           "ControloUser) SELECT ?, IdPessoa, NumPessoa, NomePessoa, ?, ?, ? FROM Funcionario "
                           "WHERE IdPessoa = ?")
                .arg(t);
      ok = m_cn->exec(sql, {m_empresaID, d, d, semApostrofe(m_utilizador), idPessoa});
    }
    if (!ok && actual >= 0)
      erro = m_cn->lastError();
    else if (!ok)
      erro = m_mensagem;
  }
  if (ok)
    return true;
  m_mensagem = QStringLiteral("Save Funcionário: ") + erro;
  QString m = m_mensagem + QStringLiteral("\r\n") + sql;
  CV2004RotinasBase::MostraErro(m, 0, 0);
  return false;
}

qint32 ClsPlicQvt::RegistaFuncionarioID(qint32 idPessoa) {
  if (!m_cn || m_masterBD.trimmed().isEmpty()) {
    if (m_mensagem.isEmpty())
      m_mensagem = clsPlicAtalhos::TextoNaoConfigurada();
    QString m = QStringLiteral("ERRO NO REGISTO DO ID");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_mensagem);
    return -1;
  }
  return SaveFuncionario(idPessoa) ? GetFuncionario(idPessoa) : -1;
}

qint32 ClsPlicQvt::ProcuraFuncionarioID(qint32 idPessoa) {
  if (!m_cn || m_masterBD.trimmed().isEmpty()) {
    if (m_mensagem.isEmpty())
      m_mensagem = clsPlicAtalhos::TextoNaoConfigurada();
    QString m = QStringLiteral("ERRO DA PESQUISA DO ID(1)");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_mensagem);
    return -1;
  }
  const qint32 id = GetFuncionario(idPessoa);
  if (id != 0)
    return id;
  return RegistaFuncionarioID(idPessoa);
}
