#include "TrocaRegras.h"

#include "cls06Regra.h"
#include "core/TabelaAccess.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace TrocaRegras {

namespace {

// The columns that hold numbers; the others are texts.
bool numerica(const QString &c) {
  return !(c == QLatin1String("DescRegra") || c == QLatin1String("TSQLRegra") || c == QLatin1String("ObsRegra") ||
           c == QLatin1String("MsgRegra") || c == QLatin1String("Registo") || c == QLatin1String("ControloData") ||
           c == QLatin1String("ControloUser"));
}

// A number of a file: its text as a number, rounded; empty 0. False when it is no number.
bool inteiro(const QString &t, qint64 &n) {
  const QString s = t.trimmed();
  if (s.isEmpty()) {
    n = 0;
    return true;
  }
  bool ok = false;
  const double d = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0)
    return false;
  n = qint64(std::llround(d));
  return true;
}

// The rule checked as a row of Regra before it is written: location and order
// in their ranges, numbers numbers, texts within their widths. Only the
// columns the rule holds are kept; an empty stamp stays empty.
bool confere(const Regra &r, QVariantMap &limpa, QString &erro) {
  static const QHash<QString, int> larguras{{QStringLiteral("DescRegra"), 50},
                                            {QStringLiteral("TSQLRegra"), 4000},
                                            {QStringLiteral("ObsRegra"), 50},
                                            {QStringLiteral("MsgRegra"), 50}};
  limpa.clear();
  for (const QString &c : Colunas()) {
    if (!r.colunas.contains(c))
      continue;
    const QVariant v = r.colunas.value(c);
    if (numerica(c)) {
      qint64 n = 0;
      if (!inteiro(v.toString(), n)) {
        erro = QStringLiteral("O campo %1 tem o valor \"%2\", que não é um número.").arg(c, v.toString());
        return false;
      }
      const bool pequeno = c != QLatin1String("ResultRegra");
      if (pequeno && (n < -32768 || n > 32767)) {
        erro = QStringLiteral("O campo %1 (%2) está fora dos limites.").arg(c).arg(n);
        return false;
      }
      limpa.insert(c, n);
    } else if (v.isNull()) {
      limpa.insert(c, QVariant());
    } else {
      const QString t = v.toString();
      if (const int l = larguras.value(c, 10); t.size() > l) {
        erro = QStringLiteral("O campo %1 tem %2 caracteres; o máximo é %3.").arg(c).arg(t.size()).arg(l);
        return false;
      }
      limpa.insert(c, t);
    }
  }
  if (limpa.value(QStringLiteral("OrdemRegra")).toLongLong() < 0 ||
      limpa.value(QStringLiteral("LocalRegra")).toLongLong() < 0) {
    erro = QStringLiteral("A regra e a ordem não podem ser negativas.");
    return false;
  }
  return true;
}

int numero(const QVariant &v) {
  qint64 n = 0;
  return inteiro(v.toString(), n) ? int(n) : 0;
}

bool leProprio(const QByteArray &dados, QVector<Regra> &regras, QString &erro) {
  QJsonParseError e;
  const QJsonDocument doc = QJsonDocument::fromJson(dados, &e);
  if (e.error != QJsonParseError::NoError || !doc.isObject()) {
    erro = QStringLiteral("O ficheiro de regras está danificado ou incompleto (%1).").arg(e.errorString());
    return false;
  }
  const QJsonObject o = doc.object();
  if (o.value(QStringLiteral("tipo")).toString() != TipoFicheiro()) {
    erro = QStringLiteral("O ficheiro não é um ficheiro de regras.");
    return false;
  }
  const int versao = o.value(QStringLiteral("versao")).toInt();
  if (versao < 1 || versao > Versao) {
    erro = QStringLiteral("O ficheiro de regras é da versão %1, que este programa não lê (lê até à versão %2).")
               .arg(versao)
               .arg(Versao);
    return false;
  }
  const QJsonValue lista = o.value(QStringLiteral("regras"));
  if (!lista.isArray()) {
    erro = QStringLiteral("O ficheiro de regras está danificado: não tem a lista de regras.");
    return false;
  }
  int i = 0;
  for (const QJsonValue &v : lista.toArray()) {
    ++i;
    if (!v.isObject()) {
      erro = QStringLiteral("O ficheiro de regras está danificado na regra %1.").arg(i);
      return false;
    }
    Regra r;
    const QJsonObject ro = v.toObject();
    for (const QString &c : Colunas())
      if (ro.contains(c))
        r.colunas.insert(c, ro.value(c).isNull() ? QVariant() : QVariant(ro.value(c).toVariant().toString()));
    if (!ro.contains(QStringLiteral("LocalRegra")) || !ro.contains(QStringLiteral("OrdemRegra"))) {
      erro = QStringLiteral("O ficheiro de regras está danificado: a regra %1 não tem número ou ordem.").arg(i);
      return false;
    }
    regras << r;
  }
  return true;
}

bool leAccess(const QString &caminho, QVector<Regra> &regras, QString &erro, bool *semTabela) {
  const QString tabela = TabelaAccess::NomeTabela(caminho, QStringLiteral("Regra"), erro);
  if (tabela.isEmpty()) {
    if (semTabela)
      *semTabela = true;
    erro = QStringLiteral("Ficheiro selecionado sem tabela de arquivo de regras (%1)").arg(erro);
    return false;
  }
  QList<QStringList> registos;
  if (!TabelaAccess::Le(caminho, tabela, registos, erro))
    return false;
  if (registos.isEmpty())
    return true;
  const QStringList titulos = registos.first();
  for (qsizetype i = 1; i < registos.size(); ++i) {
    const QStringList &reg = registos.at(i);
    if (reg.size() != titulos.size()) {
      erro = QStringLiteral("Regra %1 do ficheiro: tem %2 campo(s); a tabela tem %3 colunas.")
                 .arg(i)
                 .arg(reg.size())
                 .arg(titulos.size());
      return false;
    }
    Regra r;
    for (qsizetype k = 0; k < titulos.size(); ++k)
      for (const QString &c : Colunas())
        if (c.compare(titulos.at(k), Qt::CaseInsensitive) == 0)
          r.colunas.insert(c, reg.at(k));
    regras << r;
  }
  return true;
}

// The progress of one rule's copy: from 0 to its rows, told while it runs.
struct Passo {
  const Progresso &barra;
  int linhas = 0;
  int feitas = 0;
  void inicia(int n) {
    linhas = n;
    feitas = 0;
    if (barra)
      barra(linhas, feitas, true);
  }
  void avanca() {
    ++feitas;
    if (barra)
      barra(linhas, feitas, true);
  }
  void fim() {
    if (barra)
      barra(linhas, feitas, false);
  }
};

} // namespace

int Regra::local() const {
  return numero(colunas.value(QStringLiteral("LocalRegra")));
}

int Regra::ordem() const {
  return numero(colunas.value(QStringLiteral("OrdemRegra")));
}

QString TipoFicheiro() {
  return QStringLiteral("Quorvent.Regras");
}

QStringList Colunas() {
  return {QStringLiteral("LocalRegra"),  QStringLiteral("OrdemRegra"),   QStringLiteral("DescRegra"),
          QStringLiteral("ActivaRegra"), QStringLiteral("UsoRegra"),     QStringLiteral("TSQLRegra"),
          QStringLiteral("ObsRegra"),    QStringLiteral("TipoResRegra"), QStringLiteral("ResultRegra"),
          QStringLiteral("FalhaRegra"),  QStringLiteral("MsgRegra"),     QStringLiteral("OkRegra"),
          QStringLiteral("OkNextRegra"), QStringLiteral("ErrRegra"),     QStringLiteral("ErrNextRegra"),
          QStringLiteral("SNRegra"),     QStringLiteral("Registo"),      QStringLiteral("ControloUser"),
          QStringLiteral("ControloData")};
}

QString Linha(const Regra &r) {
  const QStringList nomes = cls06Regra::PreencherReservados();
  const QString local = r.local() >= 0 && r.local() < nomes.size()
                            ? nomes.at(r.local())
                            : QStringLiteral("%1").arg(r.local(), 4, 10, QLatin1Char('0'));
  return QStringLiteral("%1/%2 - %3").arg(local).arg(r.ordem(), 4, 10, QLatin1Char('0')).arg(r.descricao());
}

bool LeBase(DbConnection &cn, QVector<Regra> &regras, QString &erro) {
  regras.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT ") + Colunas().join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM Regra ORDER BY LocalRegra, OrdemRegra"))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    Regra r;
    const QSqlRecord linha = q.record();
    const QStringList colunas = Colunas();
    for (int i = 0; i < colunas.size(); ++i) {
      const QVariant v = linha.value(i);
      r.colunas.insert(colunas.at(i), numerica(colunas.at(i)) ? QVariant(v.toLongLong())
                                      : v.isNull()            ? QVariant()
                                                              : QVariant(v.toString()));
    }
    regras << r;
  }
  return true;
}

bool LeFicheiro(const QString &caminho, QVector<Regra> &regras, QString &erro, bool *semTabela) {
  regras.clear();
  if (semTabela)
    *semTabela = false;
  const QString sufixo = QFileInfo(caminho).suffix().toLower();
  if (sufixo == QLatin1String("mdb") || sufixo == QLatin1String("accdb"))
    return leAccess(caminho, regras, erro, semTabela);
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o ficheiro %1: %2").arg(caminho, f.errorString());
    return false;
  }
  return leProprio(f.readAll(), regras, erro);
}

QString FalhaCopia(const QString &descricao) {
  return QStringLiteral("FALHA COPIAR DADOS DE Regra PARA Regra\r") + descricao;
}

bool CriaFicheiro(const QString &caminho, QString &erro) {
  if (QFile::exists(caminho) && !QFile::remove(caminho)) {
    erro = QStringLiteral("Não foi possível apagar o ficheiro %1.").arg(caminho);
    return false;
  }
  bool semDestino = false;
  return Exporta(caminho, {}, erro, {}, &semDestino);
}

bool Exporta(const QString &caminho, const QVector<Regra> &regras, QString &erro, const Progresso &barra,
             bool *semDestino) {
  if (semDestino)
    *semDestino = false;
  // Made first, as the table is re-created before the first rule: a
  // destination that cannot be made writes nothing.
  AtomicSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) {
    erro = QStringLiteral("FALHA CRIAR TABELA Regra\r") +
           QStringLiteral("Não foi possível criar o ficheiro %1: %2").arg(caminho, f.errorString());
    if (semDestino)
      *semDestino = true;
    return false;
  }
  QJsonArray lista;
  Passo passo{barra};
  for (const Regra &r : regras) {
    passo.inicia(1);
    QJsonObject o;
    for (const QString &c : Colunas()) {
      const QVariant v = r.colunas.value(c);
      o.insert(c, numerica(c)  ? QJsonValue(v.toLongLong())
                  : v.isNull() ? QJsonValue(QJsonValue::Null)
                               : QJsonValue(v.toString()));
    }
    lista.append(o);
    passo.avanca();
    passo.fim();
  }
  QJsonObject doc{
      {QStringLiteral("tipo"), TipoFicheiro()}, {QStringLiteral("versao"), Versao}, {QStringLiteral("regras"), lista}};
  // Under a temporary name beside the target, renamed when whole.
  if (f.write(QJsonDocument(doc).toJson()) < 0 || !f.commit()) {
    erro = FalhaCopia(QStringLiteral("Não foi possível gravar o ficheiro %1: %2").arg(caminho, f.errorString()));
    return false;
  }
  return true;
}

bool Importa(DbConnection &cn, const QVector<Regra> &ficheiro, const QVector<Regra> &escolhidas, int &feitas,
             QString &erro, const Progresso &barra) {
  feitas = 0;
  Passo passo{barra};
  for (const Regra &r : escolhidas) {
    passo.inicia(int(std::count_if(ficheiro.cbegin(), ficheiro.cend(),
                                   [&r](const Regra &f) { return f.local() == r.local() && f.ordem() == r.ordem(); })));
    DbTransaction t(cn);
    bool ok = t.isOpen() && cn.exec(QStringLiteral("DELETE FROM Regra WHERE LocalRegra = ? AND OrdemRegra = ?"),
                                    {r.local(), r.ordem()});
    // Every rule of the file with this location and order, with the columns it holds.
    for (const Regra &f : ficheiro) {
      if (!ok)
        break;
      if (f.local() != r.local() || f.ordem() != r.ordem())
        continue;
      QVariantMap limpa;
      QString recusa;
      if (!confere(f, limpa, recusa)) {
        erro = FalhaCopia(recusa);
        return false;
      }
      QStringList marcas;
      for (qsizetype k = 0; k < limpa.size(); ++k)
        marcas << QStringLiteral("?");
      QStringList nomes;
      QVariantList valores;
      for (const QString &c : Colunas())
        if (limpa.contains(c)) {
          nomes << c;
          valores << limpa.value(c);
        }
      ok = cn.exec(QStringLiteral("INSERT INTO Regra (") + nomes.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                   valores);
      if (ok)
        passo.avanca();
    }
    if (!ok || !t.commit()) {
      erro = FalhaCopia(cn.lastError());
      return false;
    }
    passo.fim();
    ++feitas;
  }
  return true;
}

bool Importa(DbConnection &cn, const QVector<Regra> &regras, int &feitas, QString &erro) {
  return Importa(cn, regras, regras, feitas, erro);
}

} // namespace TrocaRegras
