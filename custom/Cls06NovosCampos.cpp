#include "Cls06NovosCampos.h"

#include "cls06Regra.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

bool comValor(const QString &k) {
  for (const char *t : {"TXT", "LIN", "NUM", "DATA", "FLAG", "LIST", "COMBO"})
    if (k == QLatin1String(t))
      return true;
  return false;
}

// How the field is named to the clerk: its caption, else its column.
QString nomeCampo(const CampoEcra &c) {
  return c.texto.trimmed().isEmpty() ? c.Coluna : QStringLiteral("%1 (%2)").arg(c.texto.trimmed(), c.Coluna);
}

// A stored number's leading number ("." or the first "," as the point); 0 when none.
double numeroDe(const QVariant &v) {
  static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d*(\\.\\d*)?"));
  QString t = v.toString().trimmed();
  t.replace(t.indexOf(QLatin1Char(',')), t.contains(QLatin1Char(',')) ? 1 : 0, QStringLiteral("."));
  const auto m = numero.match(t);
  bool ok = false;
  const double d = m.captured(0).toDouble(&ok);
  return ok ? d : 0;
}

// A stored date: "yyyy-MM-dd" when its fifth character is "-", else "dd-MM-yyyy", read as the program reads
// typed dates (leading numbers, a day or month beyond its end carried on); invalid when empty or no year.
QDate dataDe(const QString &t, const QDate &hoje) {
  return t.trimmed().isEmpty() ? QDate() : CV2004RotinasBase::TextoParaData(t, hoje);
}

// A query's answer as a date; invalid when it is none (empty, or a text that is no date).
QDate dataDaResposta(const QVariant &v) {
  if (v.typeId() == QMetaType::QDate)
    return v.toDate();
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().date();
  const QString t = v.toString().trimmed();
  return QDate::fromString(t.left(10), t.size() > 4 && t.at(4) == QLatin1Char('-') ? QStringLiteral("yyyy-MM-dd")
                                                                                   : QStringLiteral("dd-MM-yyyy"));
}

} // namespace

bool Cls06NovosCampos::TemValor(const CampoEcra &c) {
  return !c.Coluna.trimmed().isEmpty() && comValor(c.Objecto);
}

void Cls06NovosCampos::falha(const QString &texto) {
  m_mensagem = texto;
  m_falha = true;
  emit OnFalha(texto);
}

bool Cls06NovosCampos::ConfigurarCamposNovos(int numero, const QString &tabela, const QString &chave) {
  return configura(numero, std::nullopt, tabela, chave);
}

bool Cls06NovosCampos::ConfigurarEcrasNovos(int nEcran, qint16 nTipo, const QString &tabela, const QString &chave) {
  return configura(nEcran, nTipo, tabela, chave);
}

// Without a type, the screen by its number alone; with one, a typed screen numbered tipo × 10000 + numero.
bool Cls06NovosCampos::configura(int numero, std::optional<int> tipo, const QString &tabela, const QString &chave) {
  m_construidos.clear();
  m_ListaFields.clear();
  m_activos = false;
  m_falha = false;
  m_semCampos = false;
  m_info = Cls06EFObjCampo();
  m_valores.clear();
  m_mensagem.clear();
  m_tabela = QStringLiteral("u_") + tabela;
  m_chave = chave;
  // Any number is looked up, -1 among them.
  if (!m_cn)
    return false;
  // The owner's database, when it names one: checked and reached by the connection, never pasted as given.
  if (!m_baseDados.isEmpty() && !m_cn->attach(m_baseDados)) {
    QString m = QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS");
    m_falha = true;
    CV2004RotinasBase::MostraErro(m, 0, 0, m_cn->lastError());
    return false;
  }
  const QString ecran = m_baseDados.isEmpty() ? QStringLiteral("Ecran")
                                              : m_cn->dialect().tableInDatabase(m_baseDados, QStringLiteral("Ecran"));
  if (!m_cn->tableExists(ecran)) {
    // Where the screens' table belongs, a database without it cannot be read: told as any failed load.
    // A database of another kind without it has no screen.
    if (m_ecranNaBase) {
      QString m = QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS");
      m_falha = true;
      CV2004RotinasBase::MostraErro(m, 0, 0, QStringLiteral("A tabela %1 não existe.").arg(ecran));
    }
    return false;
  }
  QString sql = QStringLiteral("SELECT ObjEcran FROM %1 WHERE NumEcran = ? AND ActivoEcran = 1").arg(ecran);
  QVariantList valores{numero};
  if (tipo) {
    // The type's thousands are a 16-bit quantity: a type that does not fit is a failed load.
    const int milhares = *tipo * 10000;
    if (milhares < -32768 || milhares > 32767) {
      QString m = QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS");
      m_falha = true;
      CV2004RotinasBase::MostraErro(
          m, 0, 0, QStringLiteral("O tipo de ecrã %1 excede a capacidade do número do ecrã.").arg(*tipo));
      return false;
    }
    sql = QStringLiteral("SELECT ObjEcran FROM %1 WHERE NumEcran = ? AND TipoEcran = ? AND ActivoEcran = 1").arg(ecran);
    valores = {milhares + numero, *tipo};
  }
  QSqlQuery q;
  if (!m_cn->query(q, sql, valores)) {
    QString m = QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS");
    m_falha = true;
    CV2004RotinasBase::MostraErro(m, 0, 0, m_cn->lastError());
    return false;
  }
  if (!q.next())
    return false;
  QString erro;
  Cls06EFObjCampo def;
  if (!Cls06EFObjCampo::Le(q.value(0).toByteArray(), def, erro) || (erro = def.Verifica(), !erro.isEmpty()) ||
      (!Cls06EFObjCampo::NomeValido(tabela) || !Cls06EFObjCampo::NomeValido(chave)
           ? (erro = QStringLiteral("A tabela %1 não pode ter campos extra.").arg(tabela), true)
           : false)) {
    QString m = QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS");
    m_falha = true;
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  m_info = def;
  m_activos = true;
  IniciarDados();
  return true;
}

void Cls06NovosCampos::RegistaControlo(int i, QObject *controlo, QObject *segunda) {
  m_construidos.append({i, controlo, segunda});
  const QString coluna = m_info.campos.value(i).Coluna.trimmed();
  if (coluna.isEmpty())
    return;
  if (!m_ListaFields.isEmpty())
    m_ListaFields += QStringLiteral(", ");
  m_ListaFields += QStringLiteral("[$].") + Qvt2004Configurar::NomeEntreColchetes(coluna);
}

QString Cls06NovosCampos::ListaFielsSQL(const QString &sAlias) const {
  return QString(m_ListaFields).replace(QStringLiteral("[$]"), sAlias);
}

void Cls06NovosCampos::RemoverObjectos(bool Forcar) {
  if (Forcar || (!m_semCampos && !m_info.campos.isEmpty())) {
    // Kind by kind, as they were made.
    for (const char *tipo : {"DATA", "LIN", "LBL", "TXT", "NUM", "LIST", "FLAG", "COMBO"})
      for (const Construido &c : std::as_const(m_construidos)) {
        if (m_info.campos.value(c.indice).Objecto != QLatin1String(tipo))
          continue;
        delete c.segunda.data();
        delete c.controlo.data();
      }
    m_construidos.clear();
  }
  m_semCampos = true;
}

void Cls06NovosCampos::IniciarDados() {
  m_valores.clear();
  const QDate hoje = m_dataTrabalho();
  for (int i = 0; i < m_info.campos.size(); ++i) {
    const CampoEcra &c = m_info.campos.at(i);
    if (c.Objecto == QLatin1String("TXT") || c.Objecto == QLatin1String("LIN"))
      m_valores.insert(i, QString());
    else if (c.Objecto == QLatin1String("NUM"))
      m_valores.insert(i, 0.0);
    else if (c.Objecto == QLatin1String("DATA"))
      m_valores.insert(i, c.CheckBox ? QDate() : hoje);
    else if (c.Objecto == QLatin1String("FLAG"))
      m_valores.insert(i, 0);
    else if (c.Objecto == QLatin1String("LIST")) {
      const auto itens = c.Itens();
      m_valores.insert(i, itens.isEmpty() ? QVariant() : QVariant(itens.first().second));
    } else if (c.Objecto == QLatin1String("COMBO"))
      m_valores.insert(i, QVariant());
  }
}

bool Cls06NovosCampos::ReadDados(int id) {
  if (!CamposActivos())
    return false;
  IniciarDados();
  // Every bound control the card builds is selected, labels among them (a label's value is never shown);
  // a screen with none reads the whole row, so that a missing companion table is found at the first read.
  QStringList colunas;
  QVector<int> indices; // the control of each selected column; -1 for a label
  for (int i = 0; i < m_info.campos.size(); ++i) {
    const CampoEcra &c = m_info.campos.at(i);
    if (c.Coluna.trimmed().isEmpty() || !(TemValor(c) || c.Objecto == QLatin1String("LBL")))
      continue;
    colunas << c.Coluna;
    indices << (TemValor(c) ? i : -1);
  }
  bool achou = false;
  const QDate hoje = m_dataTrabalho();
  {
    QSqlQuery q;
    if (!m_cn->query(
            q,
            QStringLiteral("SELECT ") + (colunas.isEmpty() ? QStringLiteral("*") : colunas.join(QStringLiteral(", "))) +
                QStringLiteral(" FROM ") + m_tabela + QStringLiteral(" WHERE ") + m_chave + QStringLiteral(" = ?"),
            {id})) {
      m_activos = false;
      falha(QStringLiteral("FALHA AO LER CAMPOS EXTRA:") + m_cn->lastError());
      return false;
    }
    if (q.next()) {
      achou = true;
      for (int k = 0; k < indices.size(); ++k) {
        if (indices.at(k) < 0)
          continue;
        const CampoEcra &c = m_info.campos.at(indices.at(k));
        const QVariant v = q.value(k);
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        QVariant lido;
        if (c.Objecto == QLatin1String("TXT") || c.Objecto == QLatin1String("LIN"))
          lido = QString(t).replace(QChar(0x00B4), QLatin1Char('\''));
        else if (c.Objecto == QLatin1String("NUM"))
          lido = numeroDe(t);
        else if (c.Objecto == QLatin1String("DATA")) {
          const QDate d = dataDe(t, hoje);
          lido = d.isValid() ? d : (c.CheckBox ? QDate() : hoje);
        } else if (c.Objecto == QLatin1String("FLAG"))
          // The absolute value as a whole number (-1 ticked; 2, or any other, kept as read).
          lido = int(std::nearbyint(std::fabs(numeroDe(t))));
        else if (c.Objecto == QLatin1String("LIST") || c.Objecto == QLatin1String("COMBO"))
          lido = qlonglong(std::llround(numeroDe(t))); // an empty or null column reads as 0
        m_valores.insert(indices.at(k), lido);
      }
    }
  }
  ReadExtraCampos(id);
  return achou;
}

void Cls06NovosCampos::ReadExtraCampos(int id) {
  for (int i = 0; i < m_info.campos.size(); ++i) {
    const CampoEcra &c = m_info.campos.at(i);
    if (c.FieldSQL.trimmed().isEmpty() || !c.Coluna.trimmed().isEmpty())
      continue;
    // Only "![I]" and "![i]" stand for the id, written as its number (a number cannot change the statement); any
    // other text stays as written. The query runs on the window's own connection, so that it sees what the
    // window sees.
    const QString corrida = Cls06EFObjCampo::ComId(c.FieldSQL.trimmed(), id);
    QSqlQuery q;
    if (!m_cn->query(q, corrida)) {
      QString m = QStringLiteral("CAMPOS SQL:") + corrida;
      CV2004RotinasBase::MostraErro(m, 0, 0, m_cn->lastError());
      continue; // the control keeps what the reset gave it
    }
    const QVariant v = q.next() && q.record().count() > 0 ? q.value(0) : QVariant(QString());
    q.finish();
    if (c.Objecto == QLatin1String("LIST")) {
      // A fixed list takes the answer as the position of the item to choose (-1: none); an answer that is no
      // position of the list (no row, a text, one it lacks) it refuses, keeping what the reset gave it.
      const auto itens = c.Itens();
      bool ok = false;
      const int posicao = v.toString().trimmed().toInt(&ok);
      if (ok && posicao >= -1 && posicao < itens.size())
        m_valores.insert(i, posicao < 0 ? QVariant() : QVariant(itens.at(posicao).second));
      continue;
    }
    if (c.Objecto == QLatin1String("DATA")) {
      // A date takes an answer that is a date; anything else (no row, an empty or other text) it refuses,
      // keeping what the reset gave it.
      if (const QDate d = dataDaResposta(v); d.isValid())
        m_valores.insert(i, d);
      continue;
    }
    m_valores.insert(i, v);
  }
}

bool Cls06NovosCampos::paraGravar(int i, QVariant &v, QString &erro) const {
  const CampoEcra &c = m_info.campos.at(i);
  const QVariant valor = m_valores.value(i);
  auto recusa = [&](const QString &como) {
    erro = QStringLiteral("O campo extra %1 %2.").arg(nomeCampo(c), como);
    return false;
  };
  if (c.Objecto == QLatin1String("TXT") || c.Objecto == QLatin1String("LIN")) {
    if (!valor.isNull() && !valor.canConvert<QString>())
      return recusa(QStringLiteral("tem de ser um texto"));
    QString t = valor.toString();
    if (c.MaxLength > 0 && t.size() > c.MaxLength)
      return recusa(QStringLiteral("tem no máximo %1 caracteres").arg(c.MaxLength));
    v = t.replace(QLatin1Char('\''), QChar(0x00B4));
  } else if (c.Objecto == QLatin1String("NUM")) {
    bool ok = valor.isNull();
    double d = 0;
    if (!ok) {
      if (valor.typeId() == QMetaType::QString) {
        d = valor.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
      } else {
        d = valor.toDouble(&ok);
      }
    }
    if (!ok || !std::isfinite(d))
      return recusa(QStringLiteral("tem de ser um número"));
    v = d;
  } else if (c.Objecto == QLatin1String("DATA")) {
    QDate d;
    if (valor.typeId() == QMetaType::QDate)
      d = valor.toDate();
    else if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
      d = QDate::fromString(valor.toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() && !(valor.isNull() || valor.toString().trimmed().isEmpty()))
      return recusa(QStringLiteral("tem de ser uma data"));
    if (!d.isValid() && !c.CheckBox)
      return recusa(QStringLiteral("tem de ter uma data"));
    v = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
  } else if (c.Objecto == QLatin1String("FLAG")) {
    // 0 or 1 as the box gives it; another whole number is the one read, written back as it was.
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (!ok || n < 0)
      return recusa(QStringLiteral("tem de ser 0 ou 1"));
    v = n;
  } else if (c.Objecto == QLatin1String("LIST") || c.Objecto == QLatin1String("COMBO")) {
    bool ok = valor.isNull();
    const qlonglong n = ok ? 0 : valor.toLongLong(&ok);
    if (!ok)
      return recusa(QStringLiteral("tem de ser uma escolha da lista"));
    // A fixed list with nothing chosen writes NULL, never a number no item has; a look-up list writes 0.
    v = valor.isNull() && c.Objecto == QLatin1String("LIST") ? QVariant() : QVariant(n);
  }
  return true;
}

bool Cls06NovosCampos::UpdateDados(int id) {
  if (!CamposActivos())
    return true;
  QStringList colunas;
  QVariantList valores;
  for (int i = 0; i < m_info.campos.size(); ++i) {
    if (!TemValor(m_info.campos.at(i)))
      continue;
    QVariant v;
    QString erro;
    if (!paraGravar(i, v, erro)) {
      m_activos = false;
      falha(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:") + erro);
      return false;
    }
    colunas << m_info.campos.at(i).Coluna;
    valores << v;
  }
  QStringList sets{m_chave + QStringLiteral(" = ?")};
  for (const QString &c : std::as_const(colunas))
    sets << c + QStringLiteral(" = ?");
  QVariantList valoresUpdate{id};
  valoresUpdate += valores;
  valoresUpdate << id;
  QSqlQuery q;
  bool ok =
      m_cn->query(q,
                  QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE ") + m_chave + QStringLiteral(" = ?"),
                  valoresUpdate);
  if (ok && q.numRowsAffected() < 1) {
    QStringList marcas{QStringLiteral("?")};
    for (int i = 0; i < colunas.size(); ++i)
      marcas << QStringLiteral("?");
    QVariantList valoresInsert{id};
    valoresInsert += valores;
    ok = m_cn->exec(QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + m_chave +
                        (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", "))) +
                        QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                    valoresInsert);
  }
  if (!ok) {
    m_activos = false;
    falha(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:") + m_cn->lastError());
    return false;
  }
  return true;
}

bool Cls06NovosCampos::LinhasCombo(const CampoEcra &c, QVector<LinhaCombo> &linhas, QString &erro) const {
  linhas.clear();
  if (!m_cn)
    return false;
  // The names were checked with the definition; the condition is the designer's own SQL.
  QString sql = QStringLiteral("SELECT ") + c.BoundField + QStringLiteral(", ") + c.ListFieldBox1 +
                (c.ListFieldBox2.isEmpty() ? QString() : QStringLiteral(", ") + c.ListFieldBox2) +
                QStringLiteral(" FROM ") + c.SQLTable;
  if (!c.SqlWHERE.trimmed().isEmpty())
    sql += QStringLiteral(" WHERE ") + c.SqlWHERE.trimmed();
  sql += QStringLiteral(" ORDER BY ") + c.ListFieldBox1;
  QSqlQuery q;
  if (!m_cn->query(q, sql)) {
    erro = m_cn->lastError();
    return false;
  }
  while (q.next())
    linhas.append({q.value(0), q.value(1).toString().trimmed(),
                   c.ListFieldBox2.isEmpty() ? QString() : q.value(2).toString().trimmed()});
  return true;
}
