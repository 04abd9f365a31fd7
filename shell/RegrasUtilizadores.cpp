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

namespace {

QString nivelDe(const RegistoDados &r) {
  return (r.extra.value(QStringLiteral("Nivel")).toString() + QStringLiteral("000000")).left(6);
}

} // namespace

bool Regras(DbConnection &, const ContextoRegisto &, RegistoDados &, QString &) {
  // The register refuses nothing of its own: a code another user has is
  // refused by the table's unique index.
  return true;
}

bool Grava(DbConnection &cn, const ContextoRegisto &, RegistoDados &r, QString &erro) {
  const QString codigo = r.codigo.toUpper();
  const QString nome = r.texto(QStringLiteral("NomeUsr"));
  const QString nivel = nivelDe(r);
  if (r.novo) {
    // A new user's password is the code itself. No permission row yet.
    int id = 0;
    if (!Utilizadores::CriaUtilizador(cn, codigo, nome, nivel, codigo, &id, &erro))
      return false;
    r.id = id;
    return true;
  }
  const int id = r.id.toInt();
  // The code's ciphered copy and the level string depend on the code, so a
  // changed code rewrites them together; the
  // password hash does not, and the user logs in with the new code and the
  // same password.
  QSqlQuery q(cn.handle());
  if (!cn.query(
          q,
          QStringLiteral(
              "UPDATE Users SET CodUsr = ?, NomeUsr = ?, NivelUsr = ?, NumUsr = ?, ActivoUsr = ? WHERE IdUsr = ?"),
          {codigo, nome, Utilizadores::CifraNivel(nivel, codigo), Utilizadores::CifraCodigo(codigo),
           nivel.at(0) == QLatin1Char('1') || nivel.at(1) == QLatin1Char('1') ? 1 : 0, id})) {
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

bool PodeEliminar(DbConnection &, const ContextoRegisto &, const QString &, QString &) {
  // Any user may be deleted, a supervisor or the user at work included.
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
