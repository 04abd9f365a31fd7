#include "RegrasUtilizadores.h"

#include "Utilizadores.h"
#include "core/Cls2001Criptar.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QSqlQuery>

namespace RegrasUtilizadores {

// The level string of a stored row ("000000" when it does not decipher under its code).
QString NivelGuardado(const QString &nivelCifrado, const QString &codigo) {
  Cls2001Criptar c;
  c.DoDescrypta(nivelCifrado.trimmed(), codigo.trimmed().toUpper());
  return ((c.Valido() ? c.texto() : QString()) + QStringLiteral("000000")).left(6);
}

QString LegendaFlag(int i) {
  static const char *const legendas[6] = {
      "Sem Restrições",          "Activo", "Acesso a Todas as Empresas", "Gere Empresas", "Gere Anos de Processamento",
      "Acesso Gestão Documental"};
  return i >= 0 && i < 6 ? QString::fromUtf8(legendas[i]) : QString();
}

QString TextoSoSupervisor() {
  return QStringLiteral("Só um supervisor pode retirar \"Sem Restrições\" a um supervisor ou eliminá-lo.");
}

namespace {

bool supervisorGuardado(DbConnection &cn, int idUsr, bool *ok) {
  QSqlQuery q;
  *ok = cn.query(q, QStringLiteral("SELECT CodUsr, NivelUsr FROM Users WHERE IdUsr = ?"), {idUsr});
  return *ok && q.next() && NivelGuardado(q.value(1).toString(), q.value(0).toString()).at(0) == QLatin1Char('1');
}

// How many users other than idUsr hold the unrestricted (supervisor) flag,
// which also makes them active.
int outrosSupervisores(DbConnection &cn, int idUsr, bool *ok) {
  QSqlQuery q;
  *ok = cn.query(q, QStringLiteral("SELECT IdUsr, CodUsr, NivelUsr FROM Users WHERE IdUsr <> ?"), {idUsr});
  int n = 0;
  while (*ok && q.next())
    if (NivelGuardado(q.value(2).toString(), q.value(1).toString()).at(0) == QLatin1Char('1'))
      ++n;
  return n;
}

// The permission string a user works with in a company: the company's own row,
// or the default row for a user of all companies; a row that fails its
// control value grants nothing.
QString permissoesDe(DbConnection &cn, int idUsr, int idEmp, bool todasEmpresas) {
  const QString sql = QStringLiteral("SELECT PermiUsr, ValidaUsr FROM UsersEmp WHERE IdUsr = ? AND IdEmp = ?");
  for (int e : {idEmp, 0}) {
    if (e == 0 && e != idEmp && !todasEmpresas)
      break;
    QSqlQuery q;
    if (cn.query(q, sql, {idUsr, e}) && q.next()) {
      const QString p = q.value(0).toString().trimmed();
      return Utilizadores::PermissoesValidas(e, idUsr, p, q.value(1).toString().trimmed()) ? p : QString();
    }
    if (e == idEmp && idEmp == 0)
      break;
  }
  return QString();
}

bool temUm(const QString &s, int n) {
  return n < s.size() && s.at(n) == QLatin1Char('1');
}

QString nivelDe(const RegistoDados &r) {
  return (r.extra.value(QStringLiteral("Nivel")).toString() + QStringLiteral("000000")).left(6);
}

// A user who maintains users without being a supervisor grants no flag and
// no permission that he does not hold himself; what the edited user already
// had stays as it was. Nor does he take a supervisor's unrestricted flag away.
bool limitesDoEditor(DbConnection &cn, const ContextoRegisto &eu, const RegistoDados &r, QString &erro) {
  if (eu.factos.supervisor)
    return true;
  const int id = r.novo ? 0 : r.id.toInt();
  QString nivelAntes(QStringLiteral("000000"));
  if (!r.novo) {
    QSqlQuery q;
    if (cn.query(q, QStringLiteral("SELECT CodUsr, NivelUsr FROM Users WHERE IdUsr = ?"), {id}) && q.next())
      nivelAntes = NivelGuardado(q.value(1).toString(), q.value(0).toString());
  }
  const QString nivel = nivelDe(r);
  if (nivelAntes.at(0) == QLatin1Char('1') && nivel.at(0) != QLatin1Char('1')) {
    erro = TextoSoSupervisor();
    return false;
  }
  const bool meus[6] = {false, eu.activo, eu.todasEmpresas, eu.factos.cfgEmp, eu.factos.cfgAno, eu.gereDocumentos};
  for (int i = 0; i < 6; ++i)
    if (nivel.at(i) == QLatin1Char('1') && nivelAntes.at(i) != QLatin1Char('1') && !meus[i]) {
      erro = QStringLiteral("Não pode atribuir o acesso \"%1\", que não tem.").arg(LegendaFlag(i));
      return false;
    }
  if (r.novo)
    return true;
  for (const QVariant &v : r.extra.value(QStringLiteral("Permissoes")).toList()) {
    const QVariantMap en = v.toMap();
    const int idEmp = en.value(QStringLiteral("IdEmp")).toInt();
    const QString dadas = en.value(QStringLiteral("Permissoes")).toString();
    const QString antes = permissoesDe(cn, id, idEmp, false);
    const QString minhas = permissoesDe(cn, eu.idUtilizador, idEmp, eu.todasEmpresas);
    for (int n = 0; n < Utilizadores::NumPermissoes; ++n)
      if (n != 3 && temUm(dadas, n) && !temUm(antes, n) && !temUm(minhas, n)) {
        erro = QStringLiteral("Não pode atribuir a permissão \"%1\" (%2), que não tem.")
                   .arg(Utilizadores::LegendaPermissao(n).trimmed(), en.value(QStringLiteral("Empresa")).toString());
        return false;
      }
  }
  return true;
}

} // namespace

bool Regras(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const QString codigo = r.codigo.toUpper();
  const int id = r.novo ? -1 : r.id.toInt();
  const QVariant iguais =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UPPER(CodUsr) = ? AND IdUsr <> ?"), {codigo, id});
  if (!iguais.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (iguais.toInt() > 0) {
    erro = QStringLiteral("Já existe um utilizador com o código %1.").arg(codigo);
    return false;
  }
  if (!r.novo && nivelDe(r).at(0) != QLatin1Char('1')) {
    bool ok = false;
    if (supervisorGuardado(cn, id, &ok)) {
      const int outros = outrosSupervisores(cn, id, &ok);
      if (ok && outros == 0) {
        erro = QStringLiteral("Este é o último supervisor activo: não pode deixar de ser \"Sem Restrições\".");
        return false;
      }
    }
    if (!ok) {
      erro = cn.lastError();
      return false;
    }
  }
  return limitesDoEditor(cn, ctx, r, erro);
}

bool Grava(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const QString codigo = r.codigo.toUpper();
  const QString nome = r.texto(QStringLiteral("NomeUsr"));
  const QString nivel = nivelDe(r);
  if (r.novo) {
    // A new user's password is the code itself, set by someone else: the
    // first log-in asks the user to choose his own. No permission row yet.
    int id = 0;
    if (!Utilizadores::CriaUtilizador(cn, codigo, nome, nivel, codigo, true, &id, &erro, *ctx.relogio))
      return false;
    r.id = id;
    return true;
  }
  const int id = r.id.toInt();
  // The code's ciphered copy, the level string and the row's check code all
  // depend on the code, so a changed code rewrites them together; the
  // password hash does not, and the user logs in with the new code and the
  // same password.
  QSqlQuery q(cn.handle());
  if (!cn.query(q,
                QStringLiteral("UPDATE Users SET CodUsr = ?, NomeUsr = ?, NivelUsr = ?, NumUsr = ?, Ctrl1Usr = ?, "
                               "ActivoUsr = ?, ControloUser = ?, ControloData = ? WHERE IdUsr = ?"),
                {codigo, nome, Utilizadores::CifraNivel(nivel, codigo), Utilizadores::CifraCodigo(codigo),
                 Utilizadores::ControloUtilizador(codigo),
                 nivel.at(0) == QLatin1Char('1') || nivel.at(1) == QLatin1Char('1') ? 1 : 0, ctx.utilizador.left(10),
                 ctx.relogio->hoje(), id})) {
    erro = cn.lastError();
    return false;
  }
  if (q.numRowsAffected() == 0) {
    erro = QStringLiteral("O utilizador foi eliminado entretanto; nada foi gravado.");
    return false;
  }
  if (!r.extra.contains(QStringLiteral("Permissoes")))
    return true;
  // The user's rows are replaced by those of the ticked companies.
  if (!cn.exec(QStringLiteral("DELETE FROM UsersEmp WHERE IdUsr = ?"), {id})) {
    erro = cn.lastError();
    return false;
  }
  for (const QVariant &v : r.extra.value(QStringLiteral("Permissoes")).toList()) {
    const QVariantMap en = v.toMap();
    if (!Utilizadores::GravaPermissoes(
            cn, id, en.value(QStringLiteral("IdEmp")).toInt(),
            en.value(QStringLiteral("Permissoes")).toString().left(Utilizadores::TamanhoPermissoes), &erro))
      return false;
  }
  return true;
}

bool PodeEliminar(DbConnection &cn, const ContextoRegisto &eu, const QString &codigo, QString &motivo) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdUsr, CodUsr, NivelUsr FROM Users WHERE CodUsr = ?"), {codigo})) {
    motivo = cn.lastError();
    return false;
  }
  if (!q.next())
    return true;
  const int id = q.value(0).toInt();
  if (id == eu.idUtilizador || codigo.trimmed().compare(eu.utilizador.trimmed(), Qt::CaseInsensitive) == 0) {
    motivo = QStringLiteral("Não pode eliminar o seu próprio utilizador.");
    return false;
  }
  if (NivelGuardado(q.value(2).toString(), q.value(1).toString()).at(0) != QLatin1Char('1'))
    return true;
  bool ok = false;
  const int outros = outrosSupervisores(cn, id, &ok);
  if (!ok) {
    motivo = cn.lastError();
    return false;
  }
  if (outros == 0) {
    motivo = QStringLiteral("Não pode eliminar o último supervisor activo.");
    return false;
  }
  if (!eu.factos.supervisor) {
    motivo = TextoSoSupervisor();
    return false;
  }
  return true;
}

bool EliminaPermissoes(DbConnection &cn, const QString &codigo, QString &erro) {
  if (cn.exec(QStringLiteral("DELETE FROM UsersEmp WHERE IdUsr IN (SELECT IdUsr FROM Users WHERE CodUsr = ?)"),
              {codigo}))
    return true;
  erro = cn.lastError();
  return false;
}

} // namespace RegrasUtilizadores
