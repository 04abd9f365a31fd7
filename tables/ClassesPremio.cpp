#include "ClassesPremio.h"

#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QLocale>

namespace ClassesPremio {

QString TextoSemRemuneracao() {
  return QStringLiteral("Tem de indicar a remuneração!");
}

QString TextoFalhaRegisto() {
  return QStringLiteral("FALHA AO REGISTAR REMUNERAÇÃO");
}

namespace {

// The unit value as the four-decimal text the money column takes; empty when it is no number.
QString quatroCasas(const QString &texto) {
  bool ok = false;
  const double v = QLocale::c().toDouble(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto.trimmed(), &ok);
  return ok ? QString::number(v, 'f', 4) : QString();
}

} // namespace

bool RegistaLinha(DbConnection &cn, const Linha &l, const QString &utilizador, const QString &data, QString &erro) {
  if (l.idRemuneracao <= 0) {
    erro = TextoSemRemuneracao();
    return false;
  }
  if (l.idClasse <= 0) {
    erro = QStringLiteral("Grave primeiro a classe de prémio.");
    return false;
  }
  const QString preco = quatroCasas(l.precoUnitario);
  if (preco.isEmpty()) {
    erro = QStringLiteral("Valor unitário inválido: %1").arg(l.precoUnitario);
    return false;
  }
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  if (!cn.exec(QStringLiteral("DELETE FROM ClasseFLin WHERE IdClasseF = ? AND IdRemCLF = ?"),
               {l.idClasse, l.idRemuneracao}) ||
      !cn.exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF, NotasCLF, ControloData, "
                              "ControloUser, Registo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {l.idClasse, l.idRemuneracao, preco, CV2004RotinasBase::TextoGuardado(l.notas.left(50)), data,
                utilizador, data}) ||
      !t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool EliminaLinha(DbConnection &cn, int idClasse, int idLinha, QString &erro) {
  if (idLinha <= 0)
    return true;
  if (!cn.exec(QStringLiteral("DELETE FROM ClasseFLin WHERE IdLinClF = ? AND IdClasseF = ?"), {idLinha, idClasse})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool EliminaLinhasDaClasse(DbConnection &cn, const QString &codigoClasse, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM ClasseFLin WHERE IdClasseF IN (SELECT IdClasseF FROM ClasseF WHERE "
                              "CodClasseF = ?)"),
               {codigoClasse})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace ClassesPremio
