#include "EnvioSegSocial.h"

#include "platform/db/DbConnectionInfo.h"
#include "platform/sys/CanalSenha.h"
#include "platform/sys/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace EnvioSegSocial {

Configuracao ConfiguracaoDe(const QString &pastaPrograma, const QString &programaDefinido) {
  Configuracao c;
  c.programa = programaDefinido.trimmed();
  if (c.programa.isEmpty()) {
    const QDir pasta(pastaPrograma);
    c.programa = pasta.filePath(QStringLiteral("EnvioCV"));
    if (!QFileInfo(c.programa).isExecutable() && QFileInfo::exists(pasta.filePath(QStringLiteral("EnvioCV.exe"))))
      c.programa = pasta.filePath(QStringLiteral("EnvioCV.exe"));
  }
  c.pastaRespostas = QDir(QFileInfo(c.programa).absolutePath()).filePath(QStringLiteral("WSSS"));
  return c;
}

QString FicheiroResposta(const Configuracao &c, int idPessoa) {
  return QDir(c.pastaRespostas).filePath(QStringLiteral("R%1.ok").arg(idPessoa));
}

Resultado EnviarFicheiroWSSS(const Configuracao &c, const QString &ligacao, int operacao, int idPessoa) {
  Resultado r;
  DbConnectionInfo info;
  QString erro;
  if (!DbConnectionInfo::parse(ligacao, info, &erro)) {
    r.mensagem = erro;
    return r;
  }
  if (!QFileInfo(c.programa).isFile()) {
    r.mensagem = QStringLiteral("O programa %1 não existe.").arg(QDir::toNativeSeparators(c.programa));
    return r;
  }
  const bool pg = info.engine != DbEngine::SQLite;
  // The server as the connection string writes it: host[:port][/database of the schemas].
  QString servidor = info.folder.isEmpty() ? QFileInfo(info.file).absolutePath() : info.folder;
  if (pg) {
    servidor = info.host;
    if (info.port != 5432)
      servidor += QStringLiteral(":%1").arg(info.port);
    if (!info.cluster.isEmpty())
      servidor += QLatin1Char('/') + info.cluster;
  }
  const QString resposta = FicheiroResposta(c, idPessoa);
  QFile::remove(resposta);
  QDir().mkpath(c.pastaRespostas);

  CanalSenha::Entrega senha;
  QString marca = QStringLiteral("[CV]");
  if (!info.password.isEmpty()) {
    if (!senha.inicia(QStringLiteral("qv-ss-"), info.password.toUtf8(), c.esperaMs, erro)) {
      r.mensagem = QStringLiteral("Não foi possível preparar a entrega da senha ao programa %1: %2")
                       .arg(QDir::toNativeSeparators(c.programa), erro);
      return r;
    }
    marca = senha.marca();
  }
  const QStringList argumentos{QString::number(operacao),
                               pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"),
                               servidor,
                               info.database,
                               info.user,
                               marca,
                               QString::number(idPessoa),
                               QDir::toNativeSeparators(c.pastaRespostas)};
  const ProcessRunner::Result p =
      ProcessRunner::run(c.programa, argumentos, c.esperaMs, QFileInfo(c.programa).absolutePath());
  senha.termina();
  r.executado = p.started && p.finished && !p.crashed;
  r.codigoSaida = p.exitCode;
  r.mensagem = p.message;
  r.respondido = r.executado && QFileInfo::exists(resposta);
  return r;
}

QVector<Resultado> EnviarLista(const Configuracao &c, const QString &ligacao, int operacao, const QVector<int> &ids,
                               const std::function<void(int, int)> &progresso) {
  QVector<Resultado> resultados;
  for (int id : ids) {
    resultados << EnviarFicheiroWSSS(c, ligacao, operacao, id);
    if (progresso)
      progresso(int(resultados.size()), int(ids.size()));
    if (!resultados.last().executado)
      break;
  }
  return resultados;
}

} // namespace EnvioSegSocial
