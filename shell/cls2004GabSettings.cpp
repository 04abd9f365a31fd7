#include "cls2004GabSettings.h"

#include "core/Segredos.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/SecretBox.h"

#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace {

// The number at the start of a text: blanks ignored, "." the only decimal
// separator; the first character that cannot continue it ends it. 0 without one.
double numeroInicial(const QString &texto) {
  QString t = texto;
  t.remove(QLatin1Char(' '));
  int i = 0;
  if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
    ++i;
  bool ponto = false;
  int digitos = 0;
  while (i < t.size()) {
    const QChar ch = t.at(i);
    if (ch.isDigit() && ch.unicode() < 128) {
      ++digitos;
    } else if (ch == QLatin1Char('.') && !ponto) {
      ponto = true;
    } else {
      break;
    }
    ++i;
  }
  if (digitos == 0)
    return 0;
  return t.left(i).toDouble();
}

// Rounded half to even into [minimo, maximo]; false on overflow.
bool inteiro(const QString &texto, qint64 minimo, qint64 maximo, qint64 &out) {
  const double v = std::nearbyint(numeroInicial(texto)); // the default rounding mode is to nearest, ties to even
  if (v < double(minimo) || v > double(maximo))
    return false;
  out = qint64(v);
  return true;
}

bool flag(const QString &texto) {
  return numeroInicial(texto) == 1.0;
}

QString numeroTexto(qint64 n) {
  return QString::number(n);
}

} // namespace

cls2004GabSettings::cls2004GabSettings(QObject *parent) : QObject(parent) {
  Iniciar(QStringLiteral("BD"));
}

QString cls2004GabSettings::ChaveSenhaSMTP() {
  return Segredos::ChaveSMTP();
}

QString cls2004GabSettings::PrefixoSenhaEmpresa() {
  return Segredos::ChaveSMTPEmpresa(QString());
}

void cls2004GabSettings::Iniciar(const QString &AppSigla) {
  m_DefaultData.clear();
  m_DefaultLog.clear();
  m_DefaultBackup.clear();
  m_DefaultName = AppSigla + QStringLiteral("_[$C]_[$A]");
  m_SizeData = 50;
  m_SizeLog = 10;
  m_GrowTypeData = 0;
  m_GrowTypeLog = 0;
  m_GrowSizeData = 10;
  m_GrowSizeLog = 2;
  m_UsePlic = true;
  m_BDPlic.clear();
  m_BDArquivo.clear();
  m_AnoTaxonomias = 2019;
  m_BackupMaxDias = 30;
  m_VersaoUso.clear();
  m_BackupControlo = true;
  m_KeyWebNIFpt.clear();
  for (int i = 0; i < 6; ++i) {
    const QString n = QString::number(i + 1);
    m_ObsTxt[size_t(i)] = QStringLiteral(" Obs. ") + n + QStringLiteral(" : ");
    m_ObsData[size_t(i)] = QStringLiteral(" Data ") + n + QStringLiteral(" : ");
    m_ObsFlag[size_t(i)] = QStringLiteral(" Visto ") + n + QStringLiteral(" : ");
  }
  m_EmailGlobal = false;
  m_EmailSMTP.clear();
  m_EmailUser.clear();
  m_EmailConta.clear();
  m_EmailSenha.clear();
  m_EmailBCC.clear();
  m_EmailSSL = false;
  m_EmailSenhaSimples = false;
}

std::unique_ptr<DbConnection> cls2004GabSettings::abre() {
  const Sessao &s = Sessao::atual();
  QString erro;
  auto c = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!c)
    m_MsgErro = erro;
  return c;
}

bool cls2004GabSettings::leValor(int chave, const QString &bruto) {
  const QString t = bruto.trimmed();
  qint64 n = 0;
  auto n16 = [&](qint16 &destino) {
    if (!inteiro(bruto, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), n))
      return false;
    destino = qint16(n);
    return true;
  };
  auto n32 = [&](qint32 &destino) {
    if (!inteiro(bruto, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), n))
      return false;
    destino = qint32(n);
    return true;
  };
  switch (chave) {
  case 1:
    m_DefaultData = t;
    return true;
  case 2:
    m_DefaultLog = t;
    return true;
  case 3:
    m_DefaultBackup = t;
    return true;
  case 4:
    m_DefaultName = t;
    return true;
  case 11:
    return n32(m_SizeData);
  case 12:
    return n32(m_SizeLog);
  case 21:
    return n16(m_GrowTypeData);
  case 22:
    return n16(m_GrowTypeLog);
  case 31:
    return n32(m_GrowSizeData);
  case 32:
    return n32(m_GrowSizeLog);
  case 70:
    m_UsePlic = flag(bruto);
    return true;
  case 71:
    m_BDPlic = t;
    return true;
  case 72:
    m_BDArquivo = t;
    return true;
  case 80:
    return n16(m_AnoTaxonomias);
  case 81:
    return n32(m_BackupMaxDias);
  case 82:
    m_VersaoUso = t;
    return true;
  case 83:
    m_BackupControlo = flag(bruto);
    return true;
  case 84:
    // The service key is kept sealed; a key stored in the clear by an older
    // version is read as it is and sealed at the next save.
    if (!SecretBox::open(t, m_KeyWebNIFpt))
      m_KeyWebNIFpt.clear();
    return true;
  case 500:
    m_EmailGlobal = flag(bruto);
    return true;
  case 501:
    m_EmailSMTP = t;
    return true;
  case 502:
    m_EmailUser = t;
    return true;
  case 503:
    m_EmailConta = t;
    return true;
  case 504:
    // Sealed; one under the legacy cipher is read and sealed at the next save.
    m_EmailSenha = Segredos::Abre(t, Segredos::ChaveSMTP());
    return true;
  case 505:
    m_EmailBCC = t;
    return true;
  case 506:
    m_EmailSSL = flag(bruto);
    return true;
  case 507:
    m_EmailSenhaSimples = flag(bruto);
    return true;
  default:
    break;
  }
  if (chave >= 101 && chave <= 106)
    m_ObsTxt[size_t(chave - 101)] = t;
  else if (chave >= 201 && chave <= 206)
    m_ObsData[size_t(chave - 201)] = t;
  else if (chave >= 301 && chave <= 306)
    m_ObsFlag[size_t(chave - 301)] = t;
  return true;
}

bool cls2004GabSettings::leEmailEmpresa(DbConnection &c) {
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT CodEmp, EmailSMTPEmp, EmailContaEmp, EmailUserEmp, EmailSenhaEmp, "
                                 "EmailBccEmp FROM Empresas WHERE LENGTH(TRIM(EmailSMTPEmp)) > 0 ORDER BY IdEmp"))) {
    m_MsgErro = c.lastError();
    return false;
  }
  if (!q.next())
    return true;
  m_EmailSMTP = q.value(1).toString().trimmed();
  m_EmailConta = q.value(2).toString().trimmed();
  m_EmailUser = q.value(3).toString().trimmed();
  const QString senha = q.value(4).toString().trimmed();
  m_EmailSenha = Segredos::Abre(senha, Segredos::ChaveSMTPEmpresa(q.value(0).toString()));
  m_EmailBCC = q.value(5).toString().trimmed();
  return true;
}

// The table's rows in the order the engine gives them, each key applied in
// turn; the first key or value that does not convert stops the read there.
bool cls2004GabSettings::leLinhas(DbConnection &c, bool soLegendas) {
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IDKey, ValueKey FROM Settings"))) {
    m_MsgErro = c.lastError();
    return false;
  }
  QList<QPair<QVariant, QString>> linhas;
  while (q.next())
    linhas.append({q.value(0), q.value(1).toString()});
  if (!linhas.isEmpty() && !soLegendas)
    emit OnBegin(qint32(linhas.size()));
  for (const auto &l : linhas) {
    if (!soLegendas)
      emit OnExecute();
    if (l.first.isNull())
      continue;
    qint64 chave = 0;
    if (!inteiro(l.first.toString(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), chave)) {
      m_MsgErro = QStringLiteral("Excesso na conversão da chave %1.").arg(l.first.toString());
      return false;
    }
    // The sealed keys are opened only for a whole read.
    if (soLegendas && (chave == 84 || chave == 504))
      continue;
    if (!leValor(int(chave), l.second)) {
      m_MsgErro = QStringLiteral("Excesso na conversão do valor da chave %1.").arg(chave);
      return false;
    }
  }
  return true;
}

bool cls2004GabSettings::ReadSettings(const QString &AppSigla) {
  Iniciar(AppSigla);
  auto c = abre();
  if (!c) {
    emit OnStop();
    return false;
  }
  bool ok = leLinhas(*c, false);
  if (ok && !m_EmailGlobal)
    ok = leEmailEmpresa(*c);
  emit OnStop();
  return ok;
}

bool cls2004GabSettings::ReadCaptions(const QString &AppSigla) {
  Iniciar(AppSigla);
  auto c = abre();
  return c && leLinhas(*c, true);
}

bool cls2004GabSettings::escreveChave(DbConnection &c, int chave, const QString &valor) {
  QString v = valor;
  v.replace(QLatin1Char('\''), QChar(0x00B4));
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("UPDATE Settings SET ValueKey = ? WHERE IDKey = ?"), {v, chave})) {
    m_MsgErro = c.lastError();
    return false;
  }
  if (q.numRowsAffected() > 0)
    return true;
  if (!c.exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (?, ?)"), {chave, v})) {
    m_MsgErro = c.lastError();
    return false;
  }
  return true;
}

bool cls2004GabSettings::WriteSettings() {
  auto c = abre();
  if (!c) {
    emit OnStop();
    return false;
  }
  auto f = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
  // Blanks around the password were never kept.
  const QString senha = Segredos::Sela(m_EmailSenha.trimmed());
  QList<QPair<int, QString>> chaves = {
      {1, m_DefaultData},
      {2, m_DefaultLog},
      {3, DefaultBackup()},
      {4, m_DefaultName},
      {11, numeroTexto(m_SizeData)},
      {12, numeroTexto(m_SizeLog)},
      {21, numeroTexto(m_GrowTypeData)},
      {22, numeroTexto(m_GrowTypeLog)},
      {31, numeroTexto(m_GrowSizeData)},
      {32, numeroTexto(m_GrowSizeLog)},
      {70, f(m_UsePlic)},
      {71, m_BDPlic},
      {72, m_BDArquivo},
      {80, numeroTexto(m_AnoTaxonomias)},
      {81, numeroTexto(m_BackupMaxDias)},
      {82, m_VersaoUso},
      {83, f(m_BackupControlo)},
      {84, SecretBox::seal(m_KeyWebNIFpt)},
  };
  for (int i = 0; i < 6; ++i) {
    chaves.append({101 + i, m_ObsTxt[size_t(i)]});
    chaves.append({201 + i, m_ObsData[size_t(i)]});
    chaves.append({301 + i, m_ObsFlag[size_t(i)]});
  }
  chaves.append({500, f(m_EmailGlobal)});
  chaves.append({501, m_EmailSMTP});
  chaves.append({502, m_EmailUser});
  chaves.append({503, m_EmailConta});
  chaves.append({504, senha});
  chaves.append({505, m_EmailBCC});
  chaves.append({506, f(m_EmailSSL)});
  chaves.append({507, f(m_EmailSenhaSimples)});
  emit OnBegin(qint32(chaves.size()));
  // All keys or none: a key that cannot be written leaves every stored value
  // as it was and the failure, naming the key, goes to the caller.
  DbTransaction tx(*c);
  bool ok = tx.isOpen();
  if (!ok)
    m_MsgErro = c->lastError();
  for (const auto &k : chaves) {
    if (ok && !escreveChave(*c, k.first, k.second)) {
      m_MsgErro = QStringLiteral("Não foi possível gravar a definição %1: %2").arg(k.first).arg(m_MsgErro);
      ok = false;
    }
    emit OnExecute();
  }
  if (ok && !tx.commit()) {
    m_MsgErro = c->lastError();
    ok = false;
  }
  emit OnStop();
  return ok;
}
