/*
 * Reads, writes, deletes, exports and imports chart definitions kept in the Graficos table, with
 * the users' grants in UserGraf, and gates the editing of a chart's SQL by password. A record
 * travels as a Linha: preenche fills it from a row, LeFicheiro from a pair of files, and insere
 * writes it back. Saving replaces the whole row by a delete and an insert, and that pair must stay
 * within one transaction or a failed insert would lose the chart. Failures are returned as false
 * or as a state, with a message in erro.
 */
#include "RegistoGraficos.h"
#include "core/RotinasSql.h"
#include "platform/sys/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace RegistoGraficos {

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString FormatoTroca = QStringLiteral("QVGRF");
constexpr int VersaoTroca = 1;

// Fills the record from the current row, which must carry the columns listed in Colunas. When the
// definition cannot be read, the other fields are still filled and falhaDefinicao keeps the
// reason, so a caller may go on with what there is.
bool preenche(QSqlQuery &q, Linha &linha, QString &erro) {
  QString falha;
  linha.falhaDefinicao.clear();
  const bool lida = linha.def.LoadDadosGrafico(q.value(QStringLiteral("ConfGraf")).toByteArray(), falha);
  if (!lida) {
    erro = s("Gráfico Nº %1: %2").arg(q.value(QStringLiteral("NumGraf")).toInt()).arg(falha);
    linha.falhaDefinicao = falha;
  }
  // Set after the definition is loaded, so that number, title and type come from the table's
  // columns and not from the stored definition.
  linha.def.setNumero(q.value(QStringLiteral("NumGraf")).toInt());
  linha.def.setTitulo(q.value(QStringLiteral("DescGraf")).toString().trimmed());
  linha.def.setTipoGrafico(q.value(QStringLiteral("TipoGraf")).toInt());
  linha.aspecto = q.value(QStringLiteral("FileGraf")).toByteArray();
  linha.formGraf = q.value(QStringLiteral("FormGraf")).toInt();
  linha.todos = q.value(QStringLiteral("TodosGraf")).toInt() == 1;
  return lida;
}

// The names carry the alias G, so a query using this list must name the table Graficos G. Abre
// needs it because UserGraf has a NumGraf too.
const char *Colunas = "G.NumGraf, G.DescGraf, G.TipoGraf, G.FormGraf, G.TodosGraf, G.ConfGraf, G.FileGraf";

bool utilizadores(DbConnection &cn, int numero, QStringList &lista, QString &erro) {
  lista.clear();
  QSqlQuery q;
  if (!cn.query(q, s("SELECT CodUser FROM UserGraf WHERE NumGraf = ? ORDER BY CodUser"), {numero})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    lista << q.value(0).toString().trimmed();
  return true;
}

// The commit is reached only after the file opened and all the bytes were written; a short write
// counts as a failure.
bool escreve(const QString &ficheiro, const QByteArray &bytes, QString &erro) {
  AtomicSaveFile f(ficheiro);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    erro = s("Não foi possível escrever o ficheiro \"%1\": %2").arg(ficheiro, f.errorString());
    return false;
  }
  return true;
}

// An imported chart's menu text is stored followed by one blank, cut to 50.
bool insere(DbConnection &cn, const Linha &l, const QString &utilizador, const QDate &hoje, QString &erro,
            bool importado = false) {
  const cls08GrafProp &d = l.def;
  const QString dia = hoje.toString(Qt::ISODate);
  // The cut comes after the blank is added, so an imported name of 50 characters or more ends up
  // without it.
  const QString nomeMenu = (importado ? d.NomeMenu() + QLatin1Char(' ') : d.NomeMenu()).left(50);
  QString colunas = s("NumGraf, DescGraf, TipoGraf, MenuGraf, DescMenuGraf, FormGraf, VersaoGraf, DataGraf, "
                      "ConfGraf, FileGraf, Registo, ControloUser, ControloData");
  // The values follow the order of the column list above, and a column added to one must be added
  // at the same place in the other. Texts are cut to 50, 20 and 10 characters, and the working
  // date fills both Registo and ControloData.
  QVariantList valores{d.Numero(),
                       d.Titulo().left(50),
                       d.TipoGrafico(),
                       d.Menu(),
                       nomeMenu,
                       l.formGraf,
                       d.Versao().left(20),
                       d.DATA().toString(Qt::ISODate),
                       d.SaveDadosGrafico(),
                       l.aspecto,
                       dia,
                       utilizador.left(10),
                       dia};
  // An imported chart leaves "Para Todos" and the notes at the table's defaults.
  if (!importado) {
    colunas += s(", TodosGraf, ObsGraf");
    valores << (l.todos ? 1 : 0) << d.Observacoes().left(250);
  }
  // One question mark per value: 13 for an imported chart, 15 for one saved here.
  const QString marcas = QStringList(valores.size(), s("?")).join(s(", "));
  if (!cn.exec(s("INSERT INTO Graficos (%1) VALUES (%2)").arg(colunas, marcas), valores)) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace

// Only the last extension is replaced, in the same folder: "vendas.2.grf" gives "vendas.2.G0F".
// Export and import both derive the name here, so the two files must be renamed together.
QString FicheiroAspecto(const QString &grf) {
  const QFileInfo fi(grf);
  return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".G0F"));
}

// Tells a chart that does not exist from one the user may not see. The record is filled only once
// access is granted. Permitido can also come with an unreadable definition, so the caller has to
// look at falhaDefinicao before using it.
Acesso Abre(DbConnection &cn, int numero, const QString &utilizador, Linha &linha, QString &erro) {
  QSqlQuery q;
  // The user is matched in the join and not in the WHERE clause: a chart without a grant still
  // gives a row, with Valida 0, where a filter would make it look absent. A chart open to all
  // gives 1 without any grant.
  if (!cn.query(q, s("SELECT CASE WHEN COALESCE(UG.NumGraf, -1) > 0 OR COALESCE(G.TodosGraf, 0) = 1 THEN 1 ELSE 0 END "
                     "AS Valida, %1 FROM Graficos G LEFT JOIN UserGraf UG ON (G.NumGraf = UG.NumGraf AND UG.CodUser = "
                     "%2) WHERE G.NumGraf = %3")
                       .arg(QLatin1String(Colunas), CV2004RotinasBase::SqlTexto(QString(utilizador)),
                            QString::number(numero)))) {
    erro = cn.lastError();
    return Acesso::Falha;
  }
  if (!q.next()) {
    erro = s("Gráfico Nº %1 não existe no sistema.").arg(numero);
    return Acesso::NaoExiste;
  }
  if (q.value(0).toInt() != 1) {
    erro = s("Gráfico Nº %1: não autorização para o visualizar.").arg(numero);
    return Acesso::Recusado;
  }
  // A definition that cannot be read is the viewer's to tell, in its window.
  if (!preenche(q, linha, erro) && linha.falhaDefinicao.isEmpty())
    return Acesso::Falha;
  return Acesso::Permitido;
}

// Makes no check of access, unlike Abre, and also loads the granted users. An unreadable
// definition is a failure here, and the users are then not read.
bool Le(DbConnection &cn, int numero, Linha &linha, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, s("SELECT %1 FROM Graficos G WHERE G.NumGraf = ?").arg(QLatin1String(Colunas)), {numero})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = s("Gráfico Nº %1 não existe no sistema.").arg(numero);
    return false;
  }
  return preenche(q, linha, erro) && utilizadores(cn, numero, linha.utilizadores, erro);
}

bool Existe(DbConnection &cn, int numero) {
  return cn.scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf = ?"), {numero}).toInt() > 0;
}

// A failed query gives an empty list, the same as a table without charts.
QList<std::pair<int, QString>> Lista(DbConnection &cn) {
  QList<std::pair<int, QString>> r;
  QSqlQuery q;
  if (cn.query(q, s("SELECT NumGraf, DescGraf FROM Graficos ORDER BY NumGraf")))
    while (q.next())
      r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
  return r;
}

// Writes the chart and its grants together. With novo set, a number already in use is refused;
// without it, an existing row is replaced and an absent one is simply added.
bool Grava(DbConnection &cn, const Linha &linha, bool novo, const QString &utilizador, const QDate &hoje,
           QString &erro) {
  const int numero = linha.def.Numero();
  if (numero <= 0) {
    erro = s("O número do gráfico tem de ser maior que zero.");
    return false;
  }
  if (linha.def.cmdSQL().trimmed().isEmpty()) {
    erro = s("O gráfico Nº %1 não tem comando SQL.").arg(numero);
    return false;
  }
  // Opened before the existence test, so that the test, the delete and the inserts belong to the
  // same transaction. Each return before the commit leaves the work uncommitted.
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  const bool existe = Existe(cn, numero);
  if (novo && existe) {
    erro = s("Já existe o gráfico Nº %1.").arg(numero);
    return false;
  }
  // As the row is removed and inserted again, a column that insere does not name goes back to the
  // table's default.
  if (existe && !cn.exec(s("DELETE FROM Graficos WHERE NumGraf = ?"), {numero})) {
    erro = cn.lastError();
    return false;
  }
  if (!insere(cn, linha, utilizador, hoje, erro) || !GravaUtilizadores(cn, numero, linha.utilizadores, erro))
    return false;
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// Replaces the whole list of grants: users left out lose theirs, and an empty list removes them
// all. It opens no transaction, so a caller that needs the delete and the inserts to stand or fall
// together must hold one, as Grava does.
bool GravaUtilizadores(DbConnection &cn, int numero, const QStringList &utilizadores, QString &erro) {
  if (!cn.exec(s("DELETE FROM UserGraf WHERE NumGraf = ?"), {numero})) {
    erro = cn.lastError();
    return false;
  }
  // A grant is the chart and the user; its record text is left empty.
  for (const QString &u : utilizadores)
    if (!cn.exec(s("INSERT INTO UserGraf (NumGraf, CodUser, Registo) VALUES (?, ?, '')"),
                 {numero, u.trimmed().left(10)})) {
      erro = cn.lastError();
      return false;
    }
  return true;
}

bool Elimina(DbConnection &cn, int numero, QString &erro) {
  DbTransaction t(cn);
  // The conditions run in order and stop at the first failure, so the commit is reached only when
  // both deletes worked.
  if (!cn.exec(s("DELETE FROM UserGraf WHERE NumGraf = ?"), {numero}) ||
      !cn.exec(s("DELETE FROM Graficos WHERE NumGraf = ?"), {numero}) || !t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// Writes two files, the definition under the given name and the look beside it. A chart whose
// definition cannot be read is not exported, as Le fails.
bool Exporta(DbConnection &cn, int numero, const QString &ficheiro, QString &erro) {
  Linha l;
  if (!Le(cn, numero, l, erro))
    return false;
  AspectoGrafico a;
  QString aviso;
  AspectoGrafico::Le(l.aspecto, a, aviso); // a look that cannot be read goes out as the default one
  QJsonObject o;
  o[QStringLiteral("formato")] = FormatoTroca;
  o[QStringLiteral("versao")] = VersaoTroca;
  // The definition goes out as it is stored: its SQL enciphered.
  o[QStringLiteral("definicao")] = QString::fromUtf8(l.def.SaveDadosGrafico());
  o[QStringLiteral("formGraf")] = l.formGraf;
  o[QStringLiteral("aspecto")] = QFileInfo(FicheiroAspecto(ficheiro)).fileName();
  // The look is written first: if that fails, no definition file is written that would point to a
  // missing look.
  return escreve(FicheiroAspecto(ficheiro), a.Guarda(), erro) &&
         escreve(ficheiro, QJsonDocument(o).toJson(QJsonDocument::Indented), erro);
}

// The result tells how far the reading got. Ilegivel means the file could not be opened or is not
// a chart file; Desconhecido, that its version or definition was not accepted; SemAspecto, that
// the definition is loaded but its look is missing or unreadable.
Leitura LeFicheiro(const QString &f, Linha &l, QString &erro) {
  // Cleared first, so nothing of a chart read earlier into the same record remains.
  l = Linha();
  const QString nome = QFileInfo(f).fileName();
  QFile grf(f);
  if (!grf.open(QIODevice::ReadOnly)) {
    erro = s("Não foi possível ler o ficheiro \"%1\": %2").arg(nome, grf.errorString());
    return Leitura::Ilegivel;
  }
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(grf.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    erro =
        s("O ficheiro \"%1\" está danificado ou incompleto, ou não é um ficheiro de gráfico deste programa.").arg(nome);
    return Leitura::Ilegivel;
  }
  const QJsonObject o = doc.object();
  if (o.value(QStringLiteral("formato")).toString() != FormatoTroca) {
    erro = s("O ficheiro \"%1\" não é um ficheiro de gráfico.").arg(nome);
    return Leitura::Ilegivel;
  }
  if (o.value(QStringLiteral("versao")).toInt() != VersaoTroca) {
    erro = s("O ficheiro \"%1\" é da versão %2 do formato, que este programa não lê.")
               .arg(nome)
               .arg(o.value(QStringLiteral("versao")).toInt());
    return Leitura::Desconhecido;
  }
  QString falha;
  if (!l.def.LoadDadosGrafico(o.value(QStringLiteral("definicao")).toString().toUtf8(), falha)) {
    erro = s("O ficheiro \"%1\": %2").arg(nome, falha);
    return Leitura::Desconhecido;
  }
  if (l.def.Numero() > 0 && l.def.cmdSQL().isEmpty()) {
    erro = s("O ficheiro \"%1\" não tem um número de gráfico ou um comando SQL.").arg(nome);
    return Leitura::Desconhecido;
  }
  l.formGraf = o.value(QStringLiteral("formGraf")).toInt();
  // The look is searched by the chart file's own name; the name stored under "aspecto" is not
  // consulted.
  QFile g0f(FicheiroAspecto(f));
  if (!g0f.open(QIODevice::ReadOnly)) {
    erro = s("Falta o ficheiro do aspecto \"%1\" do gráfico \"%2\".").arg(QFileInfo(g0f).fileName(), nome);
    return Leitura::SemAspecto;
  }
  // The raw bytes are kept in the record; the parse below just tests them, so after SemAspecto the
  // record may hold a look that cannot be read.
  l.aspecto = g0f.readAll();
  AspectoGrafico a;
  if (!AspectoGrafico::Le(l.aspecto, a, falha)) {
    erro = s("O ficheiro \"%1\": %2").arg(QFileInfo(g0f).fileName(), falha);
    return Leitura::SemAspecto;
  }
  return Leitura::Lido;
}

bool GravaImportado(DbConnection &cn, const Linha &linha, const QString &utilizador, const QDate &hoje, QString &erro) {
  return GravaImportados(cn, {linha}, utilizador, hoje, erro);
}

// All the charts go in one transaction: a failure at the third leaves the first two uncommitted as
// well. Importa avoids this by passing one chart at a time.
bool GravaImportados(DbConnection &cn, const QList<Linha> &linhas, const QString &utilizador, const QDate &hoje,
                     QString &erro) {
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  // The grants (UserGraf) are not touched: a chart replaced keeps the users
  // granted its number, a new one has none until they are granted.
  for (const Linha &l : linhas) {
    const int numero = l.def.Numero();
    // The delete has to come before the insert, also when the same number appears twice in the
    // list; the later chart then replaces the earlier one.
    if (Existe(cn, numero) && !cn.exec(s("DELETE FROM Graficos WHERE NumGraf = ?"), {numero})) {
      erro = cn.lastError();
      return false;
    }
    if (!insere(cn, l, utilizador, hoje, erro, true))
      return false;
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// The callback gets the number and title of a chart already stored and answers whether to replace
// it. The counter, when given, restarts at 0 and counts the charts written, so after a failure it
// tells how many were kept.
bool Importa(DbConnection &cn, const QStringList &ficheiros, const std::function<bool(int, const QString &)> &substitui,
             const QString &utilizador, const QDate &hoje, QString &erro, int *importados) {
  if (importados)
    *importados = 0;
  // Each file read and its chart written on its own, in the order given: a
  // bad file or a failed write ends the run, the charts before it kept.
  for (const QString &f : ficheiros) {
    Linha l;
    if (LeFicheiro(f, l, erro) != Leitura::Lido)
      return false;
    // The value comes from a file, so it is brought into 0 to 7 before it is stored: 9 becomes 7
    // and -1 becomes 0.
    l.formGraf = qBound(0, l.formGraf, 7);
    if (l.def.Numero() <= 0) {
      erro = s("O ficheiro \"%1\" não tem um número de gráfico ou um comando SQL.").arg(QFileInfo(f).fileName());
      return false;
    }
    // A refusal skips the file without ending the run or adding to the count. Without a callback,
    // no existing chart is replaced.
    if (Existe(cn, l.def.Numero()) && !(substitui && substitui(l.def.Numero(), l.def.Titulo())))
      continue;
    if (!GravaImportado(cn, l, utilizador, hoje, erro))
      return false;
    if (importados)
      ++*importados;
  }
  return true;
}

// Starts the gate afresh for a definition, with the count of failed tries at zero. Editing opens
// at once only when the definition allows it and has no password.
PortaoSQL::Estado PortaoSQL::Abre(const cls08GrafProp &def) {
  m_tentativas = 0;
  m_estado = (!def.EditaSQL() || def.TemSenha()) ? Estado::Bloqueado : Estado::Edicao;
  return m_estado;
}

// Changes state only while blocked, so calls after the gate has opened or closed just return the
// state. Abre must run first for each definition, or the tries of the previous one still count.
PortaoSQL::Estado PortaoSQL::Confirma(const cls08GrafProp &def, const QString &senha, QString &erro) {
  if (m_estado != Estado::Bloqueado)
    return m_estado;
  // Tested before the password: three wrong tries leave the gate blocked with the count at 3, and
  // the fourth call closes it whatever was typed, without setting erro.
  if (m_tentativas >= 3) {
    m_estado = Estado::Fechado;
    return m_estado;
  }
  // A definition blocked without having a password cannot be opened here; each call then counts as
  // a failed try.
  if (def.TemSenha() && def.VerificaSenha(senha)) {
    m_estado = Estado::Edicao;
    return m_estado;
  }
  erro = s("Senha de Acesso à listagem é Incorrecta");
  ++m_tentativas;
  return m_estado;
}

} // namespace RegistoGraficos
