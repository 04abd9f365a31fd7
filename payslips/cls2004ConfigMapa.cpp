/*
 * Loads one print model's row into the public settings and, for types 1 and 2, reads its
 * definition and deciphers the texts. A failure returns false with msgErro_ set, and inexistente_
 * tells a missing row from the other causes. Numero turns the stored margins and type into
 * numbers.
 */
#include "cls2004ConfigMapa.h"

#include "Cls07EditObj.h"
#include "ModelosRecibo.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

double cls2004ConfigMapa::Numero(const QString &texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d*(?:[.,]\\d*)?)"));
  const QString n = re.match(texto).captured(1).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok ? v : 0.0;
}

bool cls2004ConfigMapa::LoadMapa(const QString &codigo, DbConnection &cn, const QString &opcao) {
  msgErro_.clear();
  inexistente_ = false;
  const QString cod = codigo.trimmed();
  QString sql = QStringLiteral("SELECT CodModelo, MTopModelo, MInfModelo, MEsqModelo, MDirModelo, TipoModelo, "
                               "ImpressoraModelo, ConfModelo FROM Modelos WHERE CodModelo = ?");
  QVariantList valores{cod};
  if (!opcao.isEmpty()) {
    // Descending order puts the longer code first and only the first row is read: with REC and
    // REC_A both present REC_A wins, otherwise REC serves.
    sql += QStringLiteral(" OR CodModelo = ? ORDER BY CodModelo DESC");
    valores << cod + QLatin1Char('_') + opcao;
  }
  QSqlQuery q;
  if (!cn.query(q, sql, valores)) {
    msgErro_ = cn.lastError();
    return false;
  }
  if (!q.next()) {
    inexistente_ = true;
    msgErro_ = QStringLiteral("O modelo [%1] não existe ou não está registado.").arg(cod);
    return false;
  }
  auto texto = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
  // The settings change from here on, so a definition that cannot be read returns false with the
  // new margins, type and printer but the former definicao_.
  TopMargin = float(Numero(texto(1)));
  BottomMargin = float(Numero(texto(2)));
  LeftMargin = float(Numero(texto(3)));
  RightMargin = float(Numero(texto(4)));
  TipoMapa = int(qRound(Numero(texto(5))));
  Impressora = texto(6).trimmed();
  if (TipoMapa == 1 || TipoMapa == 2) {
    QString erro;
    const auto d = DefinitionContainer::fromBlock(ModelosRecibo::TextoDoBloco(q.value(7)).toUtf8(), &erro);
    if (!d) {
      msgErro_ = QStringLiteral("A definição do modelo [%1] está danificada: %2").arg(cod, erro);
      return false;
    }
    definicao_ = *d;
    Cls07EditObj::DecifraTextos(definicao_, ChaveTextos.isEmpty() ? Cls07EditObj::ChaveTextosOmissao() : ChaveTextos);
  }
  return true;
}

QString cls2004ConfigMapa::DeviceName(const QStringList &instaladas) const {
  return !Impressora.isEmpty() && instaladas.contains(Impressora) ? Impressora : QString();
}
