#include "cls2004UserGab.h"

#include "Utilizadores.h"
#include "core/Cls2001Criptar.h"
#include "core/RotinasFormato.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>
#include <memory>

namespace {
std::unique_ptr<DbConnection> abrePrincipal(QString *erro) {
  const Sessao &s = Sessao::atual();
  return DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, erro);
}
} // namespace

cls2004UserGab &cls2004UserGab::atual() {
  return Sessao::proprio(Sessao::atual().Utilizador);
}

void cls2004UserGab::repor() {
  Sessao::atual().Utilizador = std::make_shared<cls2004UserGab>();
}

void cls2004UserGab::setCodigo(const QString &v) {
  m_Codigo = v;
  // The error log and the control columns of data rows name the user too.
  Sessao::atual().CodUtilizador = v;
}

bool cls2004UserGab::RegistarPermissao(const QString &sCod) {
  const QString s = (sCod + QStringLiteral("000000")).trimmed();
  auto pos = [&](int n) { return s.size() >= n && s.at(n - 1) == QLatin1Char('1'); };
  if (pos(1)) {
    m_Supervisor = m_Activo = m_TodasEmp = m_CfgAno = m_CfgEmp = m_RECLASSIFICA = m_Reflete = true;
  } else {
    m_Supervisor = false;
    m_Activo = m_Reflete = pos(2);
    m_TodasEmp = m_RECLASSIFICA = pos(3);
    m_CfgEmp = pos(4);
    m_CfgAno = pos(5);
  }
  m_GerirDoc = pos(6);
  return true;
}

void cls2004UserGab::GuardaValores() {
  Valores &g = m_guardado;
  g.Codigo = m_Codigo;
  g.nome = m_nome;
  g.Supervisor = m_Supervisor;
  g.TodasEmp = m_TodasEmp;
  g.Activo = m_Activo;
  g.AlterarSenha = m_AlterarSenha;
  g.email = m_email;
  g.CfgAno = m_CfgAno;
  g.CfgEmp = m_CfgEmp;
  g.LeftMargin = m_LeftMargin;
  g.TopMargin = m_TopMargin;
  g.BottomMargin = m_BottomMargin;
  g.RightMargin = m_RightMargin;
  g.RECLASSIFICA = m_RECLASSIFICA;
  g.Reflete = m_Reflete;
  g.UserID = m_UserID;
  g.GerirDoc = m_GerirDoc;
  g.Permissoes = m_Permissoes;
  m_plic.GuardaValores();
}

void cls2004UserGab::ReporValores() {
  const Valores &g = m_guardado;
  setCodigo(g.Codigo);
  m_nome = g.nome;
  m_Supervisor = g.Supervisor;
  m_TodasEmp = g.TodasEmp;
  m_Activo = g.Activo;
  m_AlterarSenha = g.AlterarSenha;
  m_email = g.email;
  m_CfgAno = g.CfgAno;
  m_CfgEmp = g.CfgEmp;
  m_LeftMargin = g.LeftMargin;
  m_TopMargin = g.TopMargin;
  m_BottomMargin = g.BottomMargin;
  m_RightMargin = g.RightMargin;
  m_RECLASSIFICA = g.RECLASSIFICA;
  m_Reflete = g.Reflete;
  m_UserID = g.UserID;
  m_GerirDoc = g.GerirDoc;
  m_Permissoes = g.Permissoes.isEmpty() ? QString(TamanhoPermissoes, QLatin1Char('0')) : g.Permissoes;
  m_plic.ReporValores();
}

bool cls2004UserGab::SaveConfigUsr() {
  QString erro;
  auto c = abrePrincipal(&erro);
  if (c &&
      c->exec(QStringLiteral("UPDATE Users SET MarginLeft = ?, MarginRight = ?, MarginTop = ?, MarginBottom = ? "
                             "WHERE CodUsr = ?"),
              {double(m_LeftMargin), double(m_RightMargin), double(m_TopMargin), double(m_BottomMargin), m_Codigo}))
    return true;
  QString msg = QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES");
  CV2004RotinasBase::MostraErro(msg, 0, 0, c ? c->lastError() : erro);
  return false;
}

bool cls2004UserGab::Autoriza(int Accao) const {
  if (m_Supervisor)
    return true;
  if (Accao < 0 || Accao >= m_Permissoes.size())
    return false;
  return m_Permissoes.at(Accao) == QLatin1Char('1');
}

bool cls2004UserGab::LoadAutorizacoes(int IDEmp) {
  if (m_Supervisor)
    return true;
  const QString zeros(TamanhoPermissoes, QLatin1Char('0'));
  QString erro;
  auto c = abrePrincipal(&erro);
  auto falhaBase = [&](const QString &descricao) {
    QString msg = QStringLiteral("FALHA NO ACESSO ÀS TABELAS BASE");
    CV2004RotinasBase::MostraErro(msg, 0, 0, descricao);
    m_Permissoes = zeros;
    return false;
  };
  if (!c)
    return falhaBase(erro);
  const QString sql = QStringLiteral("SELECT PermiUsr, ValidaUsr FROM UsersEmp WHERE IdEmp = ? AND IdUsr = ?");
  int empresa = IDEmp;
  QSqlQuery q;
  if (!c->query(q, sql, {empresa, m_UserID}))
    return falhaBase(c->lastError());
  if (!q.next()) {
    // An all-companies user works in a company without a row of its own
    // under the default row (company 0).
    if (!(m_TodasEmp && (IDEmp > 0 || IDEmp == -1)))
      return false;
    empresa = 0;
    if (!c->query(q, sql, {empresa, m_UserID}))
      return falhaBase(c->lastError());
    if (!q.next())
      return false;
  }
  const QString p = q.value(0).toString().trimmed();
  const QString v = q.value(1).toString().trimmed();
  if (!Utilizadores::PermissoesValidas(empresa, m_UserID, p, v)) {
    m_Permissoes = zeros;
    return false;
  }
  m_Permissoes = p;
  return true;
}

bool cls2004UserGab::StatusProp(int n) const {
  if (m_Supervisor)
    return true;
  if (n < 1 || n > m_Propriedades.size())
    return false;
  return m_Propriedades.at(n - 1) == QLatin1Char('1');
}

bool cls2004UserGab::PropPlic(int n) const {
  return UsePlic() && m_plic.PropPlic(n);
}

bool cls2004UserGab::ConnectarUser(const QString &sconn, const QString &bDados) {
  m_plic.Iniciar();
  const Sessao &s = Sessao::atual();
  QString erro;
  auto c = DbConnection::open(CV2004RotinasBase::LigacaoComBase(sconn, bDados),
                              DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  QSqlQuery q;
  if (!c || !c->query(q, QStringLiteral("SELECT U.* FROM USERS AS U WHERE U.CodUsr = ?"), {m_Codigo})) {
    m_CodeErro = QStringLiteral("#ER#");
    QString msg = QStringLiteral("FALHA AO VERIFICAR AUTORIZAÇÃO PARA PLIC");
    CV2004RotinasBase::MostraErro(msg, 0, 0, c ? c->lastError() : erro);
    return false;
  }
  if (!q.next()) {
    m_CodeErro = QStringLiteral("#??#");
    return false;
  }
  const QSqlRecord r = q.record();
  q.finish();
  auto col = [&](const char *n) { return r.value(QLatin1String(n)).toString().trimmed(); };
  Cls2001Criptar cr;
  cr.DoDescrypta(col("NumUsr"), Utilizadores::ChaveCodigos());
  const QString k = cr.texto().trimmed().toUpper();
  const QString opcoes = col("Permissoes");
  Cls2001Criptar p;
  p.DoEncrypta(opcoes, k);
  if (!p.Valido() || opcoes.isEmpty()) {
    m_CodeErro = QStringLiteral("#CV#");
    return false;
  }
  if (p.CodigoSeguranca() != col("CtrlUsr")) {
    m_CodeErro = QStringLiteral("#CS#");
    return false;
  }
  m_plic.Propriedades = opcoes;
  m_plic.Codigo = k;
  m_plic.nome = m_nome;
  Cls2001Criptar n;
  n.DoDescrypta(col("NivelUsr"), k);
  if (!n.Valido()) {
    m_CodeErro = QStringLiteral("#NI#");
    return false;
  }
  m_plic.Permissao(n.texto());
  return true;
}
