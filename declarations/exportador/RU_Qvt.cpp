// The Relatório Único exporter: writes the annex A worker pool of the census
// calculated in a year database, in the program folder it is started in.
//
//   RU_Qvt v1.XML.RU|v2.XML.RU <server> <year database> <user> <password marker>
//          <command time-out> <main database> <company> <year>
//
// The password never comes on the command line: the marker is "[CV]" (no
// password) or "[CVF]" followed by a pipe that only this user can open, which
// the program that starts the exporter writes the password into.
#include "BolsaTrabalhadores.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <cstdio>

namespace {

int falha(const QString &texto, int codigo) {
  std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
  return codigo;
}

bool senha(const QString &marca, QString &out, QString &erro) {
  if (marca == QLatin1String("[CV]"))
    return true;
  if (!marca.startsWith(QLatin1String("[CVF]"))) {
    erro = QStringLiteral("A senha não vem na linha de comando.");
    return false;
  }
  QFile f(marca.mid(5));
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível ler a senha.");
    return false;
  }
  out = QString::fromUtf8(f.readAll());
  return true;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // Its amounts as the program writes them: in the program's locale setting,
  // the Portuguese one when it names none Qt knows.
  const QString local =
      AppSettings::GetSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"), QStringLiteral("Localizacao"))
          .trimmed();
  QLocale::setDefault(local.isEmpty() || QLocale(local).language() == QLocale::C
                          ? QLocale(QLocale::Portuguese, QLocale::Portugal)
                          : QLocale(local));
  const QStringList a = app.arguments().mid(1);
  // The main window gives the first word, the census windows the second: the
  // same items follow either.
  if (a.size() != 9 || (a.at(0) != QLatin1String("v1.XML.RU") && a.at(0) != QLatin1String("v2.XML.RU")))
    return falha(
        QStringLiteral("Utilização: RU_Qvt v1.XML.RU|v2.XML.RU servidor base utilizador senha tempo base-principal "
                       "empresa ano"),
        1);
  QString pwd, erro;
  if (!senha(a.at(4), pwd, erro))
    return falha(erro, 1);
  const QString servidor = a.at(1), base = a.at(2);
  if (base.isEmpty())
    return falha(QStringLiteral("Não Existe ano de trabalho seleccionado."), 1);
  // A folder is the SQLite installation's; anything else names the PostgreSQL server.
  const QString ligacao = QFileInfo(servidor).isDir()
                              ? QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=%2").arg(servidor, base)
                              : QStringLiteral("Provider=PostgreSQL;Data Source=%1;DATABASE=%2;UID=%3;PWD=%4")
                                    .arg(servidor, base, a.at(3), pwd);
  DbTimeouts t;
  t.commandSeconds = a.at(5).toInt();
  std::unique_ptr<DbConnection> cn = DbConnection::open(ligacao, t, &erro);
  if (!cn)
    return falha(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS %1: %2").arg(base, erro), 2);
  const QString nif = cn->scalar(QStringLiteral("SELECT NCTREmp FROM QPessoal WHERE IdEmp = 1")).toString();
  const Censo::Regras regras = a.at(8).toInt() <= 2010 ? Censo::Regras::Bolsa2010 : Censo::Regras::Bolsa2012;
  const QString caminho = QDir::current().filePath(BolsaTrabalhadores::nomeFicheiro(nif));
  if (!BolsaTrabalhadores::escreve(*cn, regras, nif, caminho, erro))
    return falha(erro, 3);
  std::printf("%s\n", caminho.toUtf8().constData());
  return 0;
}
