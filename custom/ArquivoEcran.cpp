#include "ArquivoEcran.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AtomicFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace ArquivoEcran {

QString TipoFicheiro() {
  return QStringLiteral("Quorvent.FicheiroEcra");
}

int NumeroEcran(int tipo, int numero) {
  return tipo == 1 ? 10000 + numero : numero;
}

bool Le(DbConnection &cn, int numEcran, Cls06EFObjCampo &def, int &tipo, QString &erro) {
  erro.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT TipoEcran, ObjEcran FROM Ecran WHERE NumEcran = ?"), {numEcran})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next())
    return false;
  tipo = q.value(0).toInt();
  const QByteArray texto = q.value(1).toByteArray();
  if (texto.trimmed().isEmpty()) {
    erro = QStringLiteral("O ecrã nº %1 não tem definição guardada.").arg(numEcran);
    return false;
  }
  return Cls06EFObjCampo::Le(texto, def, erro);
}

bool Grava(DbConnection &cn, int tipo, int numEcran, const Cls06EFObjCampo &def, const QString &utilizador,
           QString &erro) {
  if (erro = def.Verifica(); !erro.isEmpty())
    return false;
  // The row is replaced whole: both dates are the day of this save, the user the one saving.
  const QString hoje = Sessao::atual().relogio->hoje().toString(QStringLiteral("yyyy-MM-dd"));
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  const bool ok =
      cn.exec(QStringLiteral("DELETE FROM Ecran WHERE NumEcran = ?"), {numEcran}) &&
      cn.exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObsEcran, TabelaEcran, ChaveEcran, "
                             "ListaEcran, FichaEcran, VersaoEcran, TituloEcran, MenuEcran, NomeMenuEcran, ObjEcran, "
                             "Registo, ControloData, ControloUser) "
                             "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {numEcran, tipo, def.EcraActivo ? 1 : 0, def.Tabela.left(50), def.ChaveID.left(50),
               def.TituloLista.left(50), def.TituloFicha.left(50), def.FormVersao.left(30), def.FormNome.left(50),
               def.Menu, def.NomeMenu.left(50), def.Guarda(), hoje, hoje, utilizador.left(10)}) &&
      t.commit();
  if (!ok)
    erro = cn.lastError();
  return ok;
}

bool Exporta(const QString &caminho, int tipo, int numEcran, const Cls06EFObjCampo &def, QString &erro) {
  const QJsonObject doc{{QStringLiteral("tipo"), TipoFicheiro()},
                        {QStringLiteral("versao"), VersaoFicheiro},
                        {QStringLiteral("TipoEcran"), tipo},
                        {QStringLiteral("NumEcran"), numEcran},
                        {QStringLiteral("definicao"), QString::fromUtf8(def.Guarda())}};
  AtomicSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(doc).toJson()) < 0 || !f.commit()) {
    erro = QStringLiteral("Não foi possível gravar o ficheiro %1: %2").arg(caminho, f.errorString());
    return false;
  }
  return true;
}

bool Importa(const QString &caminho, int &tipo, int &numEcran, Cls06EFObjCampo &def, QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o ficheiro %1: %2").arg(caminho, f.errorString());
    return false;
  }
  QJsonParseError e;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &e);
  if (e.error != QJsonParseError::NoError || !doc.isObject()) {
    erro = QStringLiteral("O ficheiro de ecrã está danificado ou incompleto (%1).").arg(e.errorString());
    return false;
  }
  const QJsonObject o = doc.object();
  if (o.value(QStringLiteral("tipo")).toString() != TipoFicheiro()) {
    erro = QStringLiteral("O ficheiro não é um ficheiro de ecrã.");
    return false;
  }
  const int versao = o.value(QStringLiteral("versao")).toInt();
  if (versao < 1 || versao > VersaoFicheiro) {
    erro = QStringLiteral("O ficheiro de ecrã é da versão %1, que este programa não lê (lê até à versão %2).")
               .arg(versao)
               .arg(VersaoFicheiro);
    return false;
  }
  const QJsonValue t = o.value(QStringLiteral("TipoEcran")), n = o.value(QStringLiteral("NumEcran"));
  if (!t.isDouble() || !n.isDouble() || (t.toInt() != 0 && t.toInt() != 1) || n.toInt() <= 0) {
    erro = QStringLiteral("O ficheiro de ecrã está danificado: não diz o tipo e o número do ecrã.");
    return false;
  }
  Cls06EFObjCampo lida;
  if (!Cls06EFObjCampo::Le(o.value(QStringLiteral("definicao")).toString().toUtf8(), lida, erro))
    return false;
  if (erro = lida.Verifica(); !erro.isEmpty())
    return false;
  tipo = t.toInt();
  numEcran = n.toInt();
  def = lida;
  return true;
}

} // namespace ArquivoEcran
