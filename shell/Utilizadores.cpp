#include "Utilizadores.h"

#include "core/Cls2001Criptar.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "core/cls2004Criptar.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"

#include <QDate>
#include <sodium.h>

namespace Utilizadores {

namespace {

bool g_minimos = false;

bool iniciaSodium() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

void falha(QString *erro, const QString &texto) {
  if (erro)
    *erro = texto;
}

QString hoje() {
  return Sessao::atual().DataTrabalho.toString(QStringLiteral("yyyy-MM-dd"));
}

// The two fixed words of the permission-row key words (three and two letters).
QString palavraA() {
  return AppSettings::installationKey(QStringLiteral("ChavePermissoesA"), QStringLiteral("qvt"));
}
QString palavraB() {
  return AppSettings::installationKey(QStringLiteral("ChavePermissoesB"), QStringLiteral("ue"));
}

} // namespace

void UsarLimitesMinimos(bool minimos) {
  g_minimos = minimos;
}

QString HashSenha(const QString &senha) {
  if (!iniciaSodium())
    return QString();
  const QByteArray s = senha.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops = g_minimos ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = g_minimos ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str_alg(out, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return QString();
  return QString::fromLatin1(out);
}

bool VerificaSenha(const QString &senha, const QString &hash) {
  if (!iniciaSodium() || !EHashSenha(hash))
    return false;
  const QByteArray s = senha.toUtf8();
  const QByteArray h = hash.trimmed().toLatin1();
  return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

bool EHashSenha(const QString &guardada) {
  return guardada.trimmed().startsWith(QStringLiteral("$argon2id$"));
}

QString ChaveCodigos() {
  return AppSettings::installationKey(QStringLiteral("ChaveCodigosUtilizador"), QStringLiteral("vrox"));
}

QString CifraCodigo(const QString &codigo) {
  Cls2001Criptar c;
  c.DoEncrypta(codigo.trimmed().toUpper(), ChaveCodigos());
  return c.texto();
}

QString CifraNivel(const QString &nivel, const QString &codigo) {
  Cls2001Criptar c;
  c.DoEncrypta(nivel, codigo.trimmed().toUpper());
  return c.texto();
}

QString ControloUtilizador(const QString &codigo) {
  const QString cod = codigo.trimmed().toUpper();
  const QString enchimento =
      AppSettings::installationKey(QStringLiteral("ControloUtilizadorEnchimento"), QStringLiteral("QVRTX"));
  const QString sufixo =
      AppSettings::installationKey(QStringLiteral("ControloUtilizadorSufixo"), QStringLiteral("417"));
  QString texto = cod.left(5);
  if (texto.size() < 5)
    texto += enchimento.left(5 - texto.size());
  Cls2001Criptar c;
  c.DoEncrypta(texto + sufixo, cod);
  return c.CodigoSeguranca();
}

QString ControloPermissoes(int idEmp, int idUsr, const QString &permissoes) {
  const QString a = QString::number(idEmp) + palavraA() + QString::number(idUsr);
  const QString b = QString::number(idUsr) + palavraB() + QString::number(idEmp);
  cls2004Criptar p;
  p.DoEncrypta(permissoes.trimmed(), a);
  cls2004Criptar v;
  v.DoEncrypta(p.CodigoSeguranca(), b);
  return v.texto();
}

bool PermissoesValidas(int idEmp, int idUsr, const QString &permissoes, const QString &valida) {
  const QString b = QString::number(idUsr) + palavraB() + QString::number(idEmp);
  cls2004Criptar v;
  v.DoDescrypta(valida.trimmed(), b);
  if (!v.Valido())
    return false;
  const QString a = QString::number(idEmp) + palavraA() + QString::number(idUsr);
  cls2004Criptar p;
  p.DoEncrypta(permissoes.trimmed(), a);
  return p.Valido() && v.texto() == p.CodigoSeguranca();
}

bool CriaUtilizador(DbConnection &c, const QString &codigo, const QString &nome, const QString &nivel,
                    const QString &senha, bool mudarSenha, int *id, QString *erro) {
  const QString cod = codigo.trimmed().toUpper();
  if (cod.isEmpty() || cod.size() > 10) {
    falha(erro, QStringLiteral("O código do utilizador tem de ter de 1 a 10 caracteres."));
    return false;
  }
  if (senha.isEmpty()) {
    falha(erro, QStringLiteral("A senha não pode ficar vazia."));
    return false;
  }
  const QString hash = HashSenha(senha);
  if (hash.isEmpty()) {
    falha(erro, QStringLiteral("FALHA AO PROTEGER A SENHA."));
    return false;
  }
  // The level string's own active flag (a supervisor is active too).
  const bool activo = nivel.startsWith(QLatin1Char('1')) || nivel.mid(1, 1) == QStringLiteral("1");
  const QVariant novo = c.insertReturningId(
      QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, NivelUsr, PwdUsr, NumUsr, MarginLeft, MarginTop, "
                     "MarginRight, MarginBottom, ActivoUsr, LivrePwdUsr, Ctrl1Usr, MudarSenhaUsr, Registo, "
                     "ControloUser, ControloData) VALUES (?, ?, ?, ?, ?, 560, 560, 0, 560, ?, 1, ?, ?, ?, ?, ?)"),
      {cod, nome.trimmed().left(50), CifraNivel(nivel, cod), hash, CifraCodigo(cod), activo ? 1 : 0,
       ControloUtilizador(cod), mudarSenha ? 1 : 0, Sessao::atual().DataTrabalho,
       Sessao::atual().CodUtilizador.left(20), QDate::currentDate()},
      QStringLiteral("IdUsr"));
  if (!novo.isValid()) {
    falha(erro, QStringLiteral("FALHA AO CRIAR O UTILIZADOR: %1").arg(c.lastError()));
    return false;
  }
  if (id)
    *id = novo.toInt();
  return true;
}

bool CriaPrimeiroSupervisor(DbConnection &c, const QString &codigo, const QString &senha, QString *erro) {
  const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Users"));
  if (!n.isValid()) {
    falha(erro, QStringLiteral("FALHA NO ACESSO À TABELA DE UTILIZADORES: %1").arg(c.lastError()));
    return false;
  }
  if (n.toInt() > 0) {
    falha(erro, QStringLiteral("A base de dados já tem utilizadores."));
    return false;
  }
  return CriaUtilizador(c, codigo, QStringLiteral("SUPERVISOR"), QStringLiteral("111110"), senha, false, nullptr, erro);
}

bool GravaPermissoes(DbConnection &c, int idUsr, int idEmp, const QString &permissoes, QString *erro) {
  const QString p = permissoes.trimmed().left(500);
  DbTransaction tx(c);
  const QString dia = hoje();
  const QString quem = Sessao::atual().CodUtilizador.left(10);
  bool ok = c.exec(QStringLiteral("DELETE FROM UsersEmp WHERE IdUsr = ? AND IdEmp = ?"), {idUsr, idEmp}) &&
            c.exec(QStringLiteral("INSERT INTO UsersEmp (IdUsr, IdEmp, PermiUsr, ValidaUsr, Registo, ControloUser, "
                                  "ControloData) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {idUsr, idEmp, p, ControloPermissoes(idEmp, idUsr, p), dia, quem, dia}) &&
            tx.commit();
  if (!ok)
    falha(erro, QStringLiteral("FALHA AO GRAVAR AS PERMISSÕES: %1").arg(c.lastError()));
  return ok;
}

bool AlteraSenha(DbConnection &c, int idUsr, const QString &novaSenha, QString *erro) {
  if (novaSenha.isEmpty()) {
    falha(erro, QStringLiteral("A senha não pode ficar vazia."));
    return false;
  }
  const QString hash = HashSenha(novaSenha);
  if (hash.isEmpty()) {
    falha(erro, QStringLiteral("FALHA AO PROTEGER A SENHA."));
    return false;
  }
  if (!c.exec(QStringLiteral("UPDATE Users SET PwdUsr = ?, MudarSenhaUsr = 0, ControloData = ? WHERE IdUsr = ?"),
              {hash, QDate::currentDate(), idUsr})) {
    falha(erro, QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES: %1").arg(c.lastError()));
    return false;
  }
  return true;
}

QString ErroSenhaNova(const QString &nova, const QString &confirmacao, const QString &actual) {
  if (nova.isEmpty() || nova != confirmacao)
    return QStringLiteral("As duas senhas não são iguais (ou estão vazias).");
  if (nova == actual)
    return QStringLiteral("A nova senha tem de ser diferente da actual.");
  return QString();
}

} // namespace Utilizadores
