#include "clsPlicUsr.h"

#include "core/Cls2001Criptar.h"
#include "core/ClsPlicTabelas.h"
#include "core/NivelPlic.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

void clsPlicUsr::Iniciar() {
  Codigo.clear();
  nome.clear();
  email.clear();
  Mensagem.clear();
  Reflete = Iva = AnularDoc = RECLASSIFICA = Supervisor = false;
  BottomMargin = TopMargin = RightMargin = LeftMargin = 560;
  Propriedades = QString(1000, QChar('0'));
  OnLine = false;
  m_logOn = false;
}

bool clsPlicUsr::Permissao(const QString &nivel) {
  Iva = AnularDoc = Supervisor = false;
  const NivelPlic n = NivelPlic::Le(nivel);
  Supervisor = n.supervisor;
  if (n.gestor)
    Iva = Reflete = true;
  if (n.anula)
    AnularDoc = RECLASSIFICA = true;
  m_logOn = true;
  return true;
}

bool clsPlicUsr::PropPlic(int n) const {
  if (Supervisor)
    return true;
  if (n < 1 || n > Propriedades.size())
    return false;
  return Propriedades.at(n - 1) == QChar('1');
}

void clsPlicUsr::GuardaValores() {
  m_copia = {email,        nome,       Codigo,  Propriedades, OnLine,    Reflete,     AnularDoc, Iva,
             RECLASSIFICA, Supervisor, m_logOn, BottomMargin, TopMargin, RightMargin, LeftMargin};
}

void clsPlicUsr::ReporValores() {
  email = m_copia.email;
  nome = m_copia.nome;
  Codigo = m_copia.Codigo;
  Propriedades = m_copia.Propriedades;
  OnLine = m_copia.OnLine;
  Reflete = m_copia.Reflete;
  AnularDoc = m_copia.AnularDoc;
  Iva = m_copia.Iva;
  RECLASSIFICA = m_copia.RECLASSIFICA;
  Supervisor = m_copia.Supervisor;
  m_logOn = m_copia.logOn;
  BottomMargin = m_copia.b;
  TopMargin = m_copia.t;
  RightMargin = m_copia.r;
  LeftMargin = m_copia.l;
}

bool clsPlicUsr::GetDados(const QString &codigo, DbConnection &cn, const QString &chave,
                          const ClsPlicTabelas *tabelas) {
  const ClsPlicTabelas &t = tabelas ? *tabelas : ClsPlicTabelas::global();
  QString erro;
  const QString users = t.Nome(cn, ClsPlicTabelas::User, &erro);
  QString cod = codigo.toUpper();
  cod.replace(QChar('\''), QChar(0x00B4));
  QSqlQuery q;
  if (users.isEmpty() ||
      !cn.query(q,
                QStringLiteral("SELECT NumUsr, NivelUsr, Permissoes, MarginBottom, MarginLeft, MarginRight, MarginTop "
                               "FROM %1 WHERE CodUsr = ?")
                    .arg(users),
                {cod}) ||
      !q.next())
    return false;
  Cls2001Criptar c;
  c.DoDescrypta(q.value(0).toString().trimmed(), chave);
  Codigo = c.texto().trimmed().toUpper();
  Cls2001Criptar n;
  n.DoDescrypta(q.value(1).toString().trimmed(), Codigo);
  const bool ok = n.Valido();
  if (ok) {
    Permissao(n.texto());
    Propriedades = q.value(2).toString().trimmed();
  }
  auto margem = [&](int i) { return q.value(i).toString().replace(',', '.').toFloat(); };
  BottomMargin = margem(3);
  LeftMargin = margem(4);
  RightMargin = margem(5);
  TopMargin = margem(6);
  return ok;
}

bool clsPlicUsr::SaveConfigUsr(DbConnection &cn, const ClsPlicTabelas *tabelas) {
  const ClsPlicTabelas &t = tabelas ? *tabelas : ClsPlicTabelas::global();
  QString erro;
  const QString users = t.Nome(cn, ClsPlicTabelas::User, &erro);
  QString cod = Codigo;
  cod.replace(QChar('\''), QChar(0x00B4));
  auto m = [](float v) { return double(v); };
  if (!users.isEmpty() &&
      cn.exec(QStringLiteral("UPDATE %1 SET MarginLeft = ?, MarginRight = ?, MarginTop = ?, MarginBottom = ? "
                             "WHERE CodUsr = ?")
                  .arg(users),
              {m(LeftMargin), m(RightMargin), m(TopMargin), m(BottomMargin), cod}))
    return true;
  QString texto = QStringLiteral("FALHA AO ACTUALIZAR DADOS DO UTILIZADOR");
  CV2004RotinasBase::MostraErro(texto, 0, 0, users.isEmpty() ? erro : cn.lastError());
  return false;
}
