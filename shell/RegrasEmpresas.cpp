#include "RegrasEmpresas.h"

#include "cls2004UserGab.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QDate>

namespace RegrasEmpresas {

bool NifValido(const QString &nif) {
  if (nif.size() != 9)
    return false;
  int soma = 0;
  for (int i = 0; i < 9; ++i)
    if (!nif.at(i).isDigit() || nif.at(i).unicode() > '9')
      return false;
  for (int i = 0; i < 8; ++i)
    soma += nif.at(i).digitValue() * (9 - i);
  const int resto = soma % 11;
  const int digito = resto < 2 ? 0 : 11 - resto;
  return nif.at(8).digitValue() == digito;
}

QString TextoCodigoVazio() {
  return QStringLiteral("O código da empresa não pode ficar vazio.");
}

QString TextoEmpresaComAnos() {
  return QStringLiteral("EMPRESA COM ANOS DE PROCESSAMENTO DEFENIDOS.\rOPERAÇÃO NÃO AUTORIZADA.");
}

bool Regras(DbConnection &cn, RegistoDados &r, QString &erro) {
  if (r.codigo.trimmed().isEmpty()) {
    erro = TextoCodigoVazio();
    return false;
  }
  const qint64 id = r.novo ? 0 : r.id.toLongLong();
  const QVariant outras =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE CodEmp = ? AND IdEmp <> ?"), {r.codigo, id});
  if (!outras.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (outras.toInt() > 0) {
    erro = QStringLiteral("Já existe uma empresa com o código %1.").arg(r.codigo);
    return false;
  }
  const QVariant senhaSS = r.extra.value(QStringLiteral("SSDiretaEmp"));
  const ColumnDef *def =
      RecordStore::Coluna(DatabaseKind::Main, QStringLiteral("Empresas"), QStringLiteral("SSDiretaEmp"));
  if (senhaSS.isValid() && def && def->size > 0 && senhaSS.toString().size() > def->size) {
    erro = QStringLiteral("A senha da Segurança Social é demasiado longa para ser guardada.");
    return false;
  }
  // The tax number is checked when it is typed: a stored one the card did not
  // change keeps the company editable.
  const QString nif = r.texto(QStringLiteral("NCtrEmp")).trimmed();
  if (!nif.isEmpty() && !NifValido(nif)) {
    const QString guardado =
        r.novo ? QString()
               : cn.scalar(QStringLiteral("SELECT NCtrEmp FROM Empresas WHERE IdEmp = ?"), {id}).toString().trimmed();
    if (r.novo || guardado != nif) {
      erro = QStringLiteral("O NIF %1 não é válido (dígito de controlo errado).").arg(nif);
      return false;
    }
  }
  return true;
}

// After the row: the Segurança Social Direta password (only with "Senha"
// ticked) and the stamps of the row.
bool GravaSenhaEControlo(DbConnection &cn, RegistoDados &r, QString &erro) {
  const qint64 id = r.id.toLongLong();
  if (id <= 0) {
    erro = QStringLiteral("IDENTIFICAÇÃO INTERNA IGUAL A ZERO");
    return false;
  }
  QStringList sets{QStringLiteral("ControloUser = ?"), QStringLiteral("ControloData = ?")};
  const QDate hoje = Sessao::atual().DataTrabalho;
  QVariantList valores{CV2004RotinasBase::TextoGuardado(cls2004UserGab::atual().Codigo()), hoje};
  if (r.novo) {
    sets << QStringLiteral("Registo = ?");
    valores << hoje;
  }
  if (r.extra.contains(QStringLiteral("SSDiretaEmp"))) {
    sets << QStringLiteral("SSDiretaEmp = ?");
    valores << CV2004RotinasBase::TextoGuardado(r.extra.value(QStringLiteral("SSDiretaEmp")).toString());
  }
  valores << id;
  if (!cn.exec(QStringLiteral("UPDATE Empresas SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IdEmp = ?"),
               valores)) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// True when the company of that code has no processing year; else the reason.
bool SemAnos(DbConnection &cn, const QString &codigo, QString &motivo) {
  const QVariant anos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo a INNER JOIN Empresas e ON "
                                                 "a.IdEmpCTB = e.IdEmp WHERE e.CodEmp = ?"),
                                  {codigo});
  if (!anos.isValid()) {
    motivo = QStringLiteral("Não foi possível verificar os anos de processamento da empresa.");
    return false;
  }
  if (anos.toInt() > 0) {
    motivo = TextoEmpresaComAnos();
    return false;
  }
  return true;
}

} // namespace RegrasEmpresas
