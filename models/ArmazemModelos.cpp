/*
 * Moves print models between the Modelos table and RegistoModelo cards, and between a card's
 * ConfModelo text and a ModeloImpressao. Reading goes through one column list and one row reader,
 * which must agree on the order of the columns. Grava checks the card, then runs the duplicate
 * check, the insert or update and a read-back inside one transaction, and gives the stored row
 * back to the caller. Importa and Modelo are the two directions of the block conversion, and
 * Valida uses Modelo, so a slip card whose block does not load is not saved.
 */
#include "ArmazemModelos.h"

#include "core/RotinasSql.h"
#include "payslips/Cls07EditObj.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/cls2004ConfigMapa.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace {

// daLinha reads these columns by position, so a column added, removed or moved here needs the same
// change in its indexes 0 to 13.
const QString kColunas = QStringLiteral("IdModelo, CodModelo, DescModelo, TipoModelo, MTopModelo, MInfModelo, "
                                        "MEsqModelo, MDirModelo, ImpressoraModelo, ConfModelo, ControloUser, "
                                        "Registo, ControloData, ObsModelo");

QString texto(const QVariant &v) {
  return v.isNull() ? QString() : v.toString();
}

// Takes a date column in whichever type it arrives: a date, a timestamp whose time is dropped, or
// text, of which the first ten characters are read as yyyy-MM-dd. NULL and text that does not
// parse give an invalid QDate, which dataOuNula turns back into NULL on writing.
QDate data(const QVariant &v) {
  if (v.isNull())
    return QDate();
  if (v.metaType().id() == QMetaType::QDate)
    return v.toDate();
  if (v.metaType().id() == QMetaType::QDateTime)
    return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

RegistoModelo daLinha(const QSqlQuery &q) {
  RegistoModelo r;
  r.IdModelo = q.value(0).toInt();
  r.CodModelo = texto(q.value(1)).trimmed();
  r.DescModelo = texto(q.value(2)).trimmed();
  // The kind and the margins are read as text and converted by Numero; int() then drops a fraction
  // toward zero, so 12.7 becomes 12. Grava writes the margins as text and the kind as an integer,
  // and this path takes both.
  r.TipoModelo = int(cls2004ConfigMapa::Numero(texto(q.value(3))));
  r.MTopModelo = int(cls2004ConfigMapa::Numero(texto(q.value(4))));
  r.MInfModelo = int(cls2004ConfigMapa::Numero(texto(q.value(5))));
  r.MEsqModelo = int(cls2004ConfigMapa::Numero(texto(q.value(6))));
  r.MDirModelo = int(cls2004ConfigMapa::Numero(texto(q.value(7))));
  r.ImpressoraModelo = texto(q.value(8)).trimmed();
  // The block is read through TextoDoBloco because it is written through BlocoGuardado, the one
  // text column with its own stored form. It is not trimmed here; Modelo trims it before parsing.
  r.ConfModelo = ModelosRecibo::TextoDoBloco(q.value(9));
  r.ControloUser = texto(q.value(10)).trimmed();
  r.Registo = data(q.value(11));
  r.ControloData = data(q.value(12));
  r.ObsModelo = texto(q.value(13)).trimmed();
  return r;
}

// An invalid date is bound as a null that still carries the date type, so the column receives NULL
// and not an empty text.
QVariant dataOuNula(const QDate &d) {
  return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

QList<RegistoModelo> ArmazemModelos::Lista(QString &erro) const {
  QList<RegistoModelo> r;
  QSqlQuery q;
  if (!cn_.query(q, QStringLiteral("SELECT %1 FROM Modelos ORDER BY CodModelo").arg(kColunas))) {
    erro = QStringLiteral("A lista dos modelos não pode ser lida: %1").arg(cn_.lastError());
    return r;
  }
  while (q.next())
    r << daLinha(q);
  return r;
}

// A column name cannot be bound, so coluna goes into the SQL text as it stands; the calls in this
// class pass the literals CodModelo and IdModelo. The value itself is bound.
std::optional<RegistoModelo> ArmazemModelos::lePor(const QString &coluna, const QVariant &valor, QString &erro) const {
  // Cleared first because nullopt has two meanings: with erro empty no row matched, with erro
  // filled the query failed. Grava uses this to tell a deleted row from a database failure.
  erro.clear();
  QSqlQuery q;
  if (!cn_.query(q, QStringLiteral("SELECT %1 FROM Modelos WHERE %2 = ?").arg(kColunas, coluna), {valor})) {
    erro = QStringLiteral("O modelo não pode ser lido: %1").arg(cn_.lastError());
    return std::nullopt;
  }
  if (!q.next())
    return std::nullopt;
  return daLinha(q);
}

std::optional<RegistoModelo> ArmazemModelos::Le(const QString &codigo, QString &erro) const {
  return lePor(QStringLiteral("CodModelo"), codigo.trimmed(), erro);
}

// The first rule that fails gives the message. The code is measured after trimming, so ten letters
// with blanks around them pass, while the description and the observations are measured as they
// stand, blanks included.
QString ArmazemModelos::Valida(const RegistoModelo &r) {
  const QString cod = r.CodModelo.trimmed();
  if (cod.isEmpty())
    return QStringLiteral("O código do modelo tem de ser preenchido.");
  if (cod.size() > TamanhoCodigo)
    return QStringLiteral("O código do modelo tem no máximo %1 caracteres.").arg(TamanhoCodigo);
  if (r.DescModelo.size() > TamanhoDescricao)
    return QStringLiteral("A descrição do modelo tem no máximo %1 caracteres.").arg(TamanhoDescricao);
  if (r.ObsModelo.size() > TamanhoObservacoes)
    return QStringLiteral("As observações do modelo têm no máximo %1 caracteres.").arg(TamanhoObservacoes);
  if (r.TipoModelo < 0 || r.TipoModelo > 2)
    return QStringLiteral("O tipo do modelo tem de ser Integrado, Recibo ou Recibo c/Colunas.");
  // An integrated model (0) needs no block. Kinds 1 and 2 are checked by loading theirs, so an
  // empty or damaged ConfModelo stops the save with Modelo's own message.
  if (r.TipoModelo > 0) {
    QString erro;
    if (!Modelo(r, erro))
      return erro;
  }
  return QString();
}

bool ArmazemModelos::Grava(RegistoModelo &r, const std::optional<RegistoModelo> &lido, const QString &utilizador,
                           const QDate &dataTrabalho, QString &erro) {
  const QString problema = Valida(r);
  if (!problema.isEmpty()) {
    erro = problema;
    return false;
  }
  const auto falha = [&](const QString &porque) {
    erro = QStringLiteral("FALHA AO ACTUALIZAR/INSERIR MODELO\n%1").arg(porque);
    return false;
  };
  // The changes are made on a copy, so r keeps the caller's values when a later step fails; it is
  // replaced only after the commit.
  RegistoModelo novo = r;
  novo.CodModelo = r.CodModelo.trimmed();
  novo.ControloData = dataTrabalho;
  // The user is stamped only on a new row; an update keeps the one in the card, whereas
  // ControloData takes the working date in both cases.
  if (novo.IdModelo == 0) {
    novo.ControloUser = utilizador;
    if (!novo.Registo.isValid())
      novo.Registo = dataTrabalho;
  }
  DbTransaction t(cn_);
  if (!t.isOpen())
    return falha(cn_.lastError());
  // Another model with the code (letter case aside) is the user's to resolve.
  QSqlQuery q;
  // The card's own row is left out by its id. Card 7 with code ab1 looks for AB1 in the other
  // rows: row 7 does not count, but a row 9 holding Ab1 stops the save. The code is compared in
  // its stored form, as the rows hold it.
  if (!cn_.query(q, QStringLiteral("SELECT IdModelo FROM Modelos WHERE UPPER(CodModelo) = ? AND IdModelo <> ?"),
                 {CV2004RotinasBase::TextoGuardado(novo.CodModelo).toUpper(), novo.IdModelo}))
    return falha(cn_.lastError());
  if (q.next())
    return falha(QStringLiteral("Já existe um modelo com o código %1.").arg(novo.CodModelo));
  // The texts are bound in their stored form: each "'" as "´".
  const auto guardado = [](const QString &t) { return CV2004RotinasBase::TextoGuardado(t); };
  // The order is that of the placeholders in both statements below; the UPDATE takes the id as one
  // value more at the end. An integrated model is written with an empty block, even when the card
  // still carries one.
  const QVariantList valores{guardado(novo.CodModelo),
                             guardado(novo.DescModelo),
                             novo.TipoModelo,
                             QString::number(novo.MTopModelo),
                             QString::number(novo.MInfModelo),
                             QString::number(novo.MEsqModelo),
                             QString::number(novo.MDirModelo),
                             guardado(novo.ImpressoraModelo),
                             ModelosRecibo::BlocoGuardado(novo.TipoModelo > 0 ? novo.ConfModelo : QString()),
                             guardado(novo.ControloUser),
                             dataOuNula(novo.Registo),
                             dataOuNula(novo.ControloData),
                             guardado(novo.ObsModelo)};
  if (novo.IdModelo == 0) {
    if (!cn_.exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo, MInfModelo, "
                                 "MEsqModelo, MDirModelo, ImpressoraModelo, ConfModelo, ControloUser, Registo, "
                                 "ControloData, ObsModelo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  valores))
      return falha(cn_.lastError());
  } else {
    QString e;
    // Read again inside the transaction and compared field by field with the row the caller had
    // read. If that row said A in the description and another workstation has since stored B, the
    // two differ and the save is refused. Without lido the comparison is skipped.
    const auto agora = lePor(QStringLiteral("IdModelo"), novo.IdModelo, e);
    if (!e.isEmpty())
      return falha(e);
    if (!agora)
      return falha(QStringLiteral("O modelo %1 foi eliminado noutro posto.").arg(novo.CodModelo));
    if (lido && *agora != *lido)
      return falha(QStringLiteral("O modelo %1 foi alterado noutro posto depois de ser lido. Leia-o de novo antes de "
                                  "gravar.")
                       .arg(lido->CodModelo));
    QVariantList v = valores;
    v << novo.IdModelo;
    if (!cn_.exec(
            QStringLiteral("UPDATE Modelos SET CodModelo = ?, DescModelo = ?, TipoModelo = ?, MTopModelo = ?, "
                           "MInfModelo = ?, MEsqModelo = ?, MDirModelo = ?, ImpressoraModelo = ?, ConfModelo = "
                           "?, ControloUser = ?, Registo = ?, ControloData = ?, ObsModelo = ? WHERE IdModelo = ?"),
            v))
      return falha(cn_.lastError());
  }
  QString e;
  // Looked up by code because the id of an inserted row is not known here; this is how r comes to
  // hold it. The stored form is needed again: a code typed as A'1 is in the table as A´1.
  const auto gravado = lePor(QStringLiteral("CodModelo"), CV2004RotinasBase::TextoGuardado(novo.CodModelo), e);
  if (!gravado)
    return falha(e.isEmpty() ? QStringLiteral("O modelo não ficou gravado.") : e);
  if (!t.commit())
    return falha(cn_.lastError());
  r = *gravado;
  return true;
}

// Opens no transaction and runs neither Valida nor Grava's comparison with the row as read; these
// are left to the caller.
bool ArmazemModelos::GravaBloco(DbConnection &cn, const QVariant &idModelo, int tipo, const QString &bloco,
                                QString &erro) {
  if (!cn.exec(QStringLiteral("UPDATE Modelos SET TipoModelo = ?, ConfModelo = ? WHERE IdModelo = ?"),
               {tipo, ModelosRecibo::BlocoGuardado(bloco), idModelo})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool ArmazemModelos::Elimina(const RegistoModelo &r, QString &erro) {
  DbTransaction t(cn_);
  // The chain stops at the first step that fails, so the delete runs only in an open transaction
  // and the commit only after the delete worked. The id alone picks the row; the code serves the
  // message.
  if (!t.isOpen() || !cn_.exec(QStringLiteral("DELETE FROM Modelos WHERE IdModelo = ?"), {r.IdModelo}) || !t.commit()) {
    erro = QStringLiteral("O modelo %1 não pode ser eliminado: %2").arg(r.CodModelo.trimmed(), cn_.lastError());
    return false;
  }
  return true;
}

// Replaces the kind, the margins and the block, and leaves the card's id, code, description and
// printer alone. The right margin becomes 0 whatever the card held, as no value for it is taken
// from the model.
void ArmazemModelos::Importa(RegistoModelo &r, const ModeloImpressao &m) {
  r.TipoModelo = ModeloImpressao::TipoRegisto(m.TipoDoc);
  r.MTopModelo = m.MargSup;
  r.MEsqModelo = m.MargEsq;
  r.MInfModelo = m.MargInf;
  r.MDirModelo = 0;
  // The elements' texts are stored enciphered.
  DefinitionContainer guardada = m.Definicao();
  // The ciphering is done in the local container, not in m, and before toBlock, so the block text
  // already holds the enciphered form.
  Cls07EditObj::CifraTextos(guardada, ModeloImpressao::ChaveTextos());
  r.ConfModelo = QString::fromUtf8(guardada.toBlock());
}

// Three stages can fail, each with its own message naming the card's code: an empty block, text
// that does not parse as a definition, and a definition that does not make a model. The inner
// reason is collected in falha. TipoModelo plays no part here.
std::optional<ModeloImpressao> ArmazemModelos::Modelo(const RegistoModelo &r, QString &erro) {
  if (r.ConfModelo.trimmed().isEmpty()) {
    erro = QStringLiteral("O modelo %1 não tem definição: importe um ficheiro de modelo.").arg(r.CodModelo.trimmed());
    return std::nullopt;
  }
  QString falha;
  const auto d = DefinitionContainer::fromBlock(r.ConfModelo.trimmed().toUtf8(), &falha);
  if (!d) {
    erro = QStringLiteral("A definição do modelo %1 está danificada: %2").arg(r.CodModelo.trimmed(), falha);
    return std::nullopt;
  }
  auto m = ModeloImpressao::DaDefinicao(*d, falha);
  if (!m) {
    erro = QStringLiteral("Modelo %1: %2").arg(r.CodModelo.trimmed(), falha);
    return std::nullopt;
  }
  return m;
}
