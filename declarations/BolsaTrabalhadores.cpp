/*
 * Rebuilds the QPessoal_Trab table, writes its rows to a semicolon-separated file and starts an
 * external exporter program. For the file, escreve has texto build the whole text in memory and
 * then saves it in Windows-1252; the column array drives the header, the SELECT and the formatting
 * of each field. For the program, executaExportador has exportadorDe take the connection's parts
 * out of an Arranque, argumentos put them in order, and a pipe deliver the password. The table and
 * file functions report failure by returning false with a text for the caller to show, while
 * executaExportador shows its messages itself.
 */
#include "BolsaTrabalhadores.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbConnectionInfo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/CanalSenha.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace BolsaTrabalhadores {

namespace {

// These names are both the table's columns and the file's header, and their order is the order of
// the fields. The SELECT is built from them, so q.value(i) in texto belongs to colunas[i].
const char *const colunas[] = {"niss",
                               "nome",
                               "data_nasc",
                               "sexo",
                               "ident_reg_apli",
                               "data_entr_emp",
                               "data_ult_prom",
                               "tipo_contr",
                               "nacionalidade",
                               "habil_lit",
                               "sit_prof",
                               "profissao",
                               "irct",
                               "cat_prof",
                               "rdt",
                               "pnt",
                               "dur_temp_trab",
                               "org_temp_trab",
                               "rem_devida_Out",
                               "rem_paga_Out",
                               "mot_rem_inf_Out",
                               "horas_remun_Out",
                               "sub_ref_Out",
                               "sub_turn_Out",
                               "out_sub_Out",
                               "prest_ir_Out",
                               "r_supl_Out",
                               "horas_supl_Out",
                               "t_horas_1art227",
                               "t_horas_2art227",
                               "aplic_irct",
                               "nvl_qlf",
                               "num_stab"};
// Zero-based positions in colunas, to be changed with it: an entry inserted before rem_devida_Out
// would move both.
constexpr int kRemDevida = 18;
constexpr int kNumStab = 32;

// Chooses the fields that go through numero by name, so hour counts such as horas_remun_Out are
// formatted like amounts, while mot_rem_inf_Out stays text in spite of its ending.
bool quantia(const char *c) {
  const QString n = QString::fromLatin1(c);
  return (n.endsWith(QLatin1String("_Out")) && n != QLatin1String("mot_rem_inf_Out")) ||
         n.startsWith(QLatin1String("t_horas"));
}

// An amount as the file writes it: the decimal separator of the locale in
// force (the program's locale setting), no thousands separator, no trailing
// zeros (850,5 under the Portuguese one, 850.5 under the English one; 850).
QString numero(Money m) {
  QString s = m.toString(Money::Scale);
  // Zeros are trimmed only after a decimal point; without this test a plain "850" would become
  // "85". With one, "850.00" shrinks to "850." and then to "850".
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0')))
      s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
      s.chop(1);
  }
  // The locale's separator goes in last, because the trimming above looks for a point.
  return s.replace(QStringLiteral("."), QLocale().decimalPoint());
}

QString semEspacos(QString s) {
  return s.remove(QLatin1Char(' ')).trimmed();
}

} // namespace

const QStringList &cabecalho() {
  static const QStringList c = [] {
    QStringList l;
    for (const char *n : colunas)
      l << QString::fromLatin1(n);
    return l;
  }();
  return c;
}

// Drops the table and creates it again from the catalogue's declaration, so its rows are lost. The
// table must already exist, or the DROP fails and nothing is changed.
bool CriarTabelaBolsa(DbConnection &cn, QString &mensagem) {
  const QString falha = QStringLiteral("FALHA ALTERAR TABELA:");
  const TableDef *declarada = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("QPessoal_Trab"));
  if (!declarada) {
    mensagem = falha + QStringLiteral("a tabela QPessoal_Trab não está declarada");
    return false;
  }
  // Its columns in their order and types, none refusing a null or holding a
  // value of its own: what the calculation leaves unwritten stays empty.
  TableDef t = *declarada;
  // t is a copy, so loosening its columns leaves the catalogue's declaration as it was.
  for (ColumnDef &c : t.columns) {
    c.notNull = false;
    c.defaultSql.clear();
    c.embeddedDefaultSql.clear();
  }
  DbTransaction tx(cn);
  bool ok = tx.isOpen() && cn.exec(QStringLiteral("DROP TABLE QPessoal_Trab"));
  for (const QString &sql : SchemaCatalogue::createStatements(t, cn.dialect()))
    ok = ok && cn.exec(sql);
  if (ok && tx.commit())
    return true;
  // The error is read before the rollback, which is itself a database operation and could replace
  // it.
  mensagem = falha + cn.lastError();
  tx.rollback();
  return false;
}

QString nomeFicheiro(const QString &nif) {
  return QStringLiteral("RU_Bolsa_Trab_") + semEspacos(nif) + QStringLiteral(".csv");
}

QString programaExportador() {
#ifdef Q_OS_WIN
  return QStringLiteral("RU_Qvt.exe");
#else
  return QStringLiteral("RU_Qvt");
#endif
}

bool texto(DbConnection &cn, Censo::Regras regras, const QString &nif, QString &conteudo, QString &erro) {
  // Emptied first, so that a failed call leaves no text from an earlier one.
  conteudo.clear();
  const QString n = semEspacos(nif);
  // The length is taken after the spaces are removed: "123 456 789" counts as nine. The number is
  // not written into the text.
  if (n.size() != 9) {
    erro = QStringLiteral("Nº DE Contribuinte [%1] É INVÁLIDO.").arg(n);
    return false;
  }
  QStringList sel;
  for (const char *c : colunas)
    sel << QString::fromLatin1(c);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT %1 FROM QPessoal_Trab ORDER BY NLinhaTrab, IdTrab")
                       .arg(sel.join(QStringLiteral(", "))))) {
    erro = QStringLiteral("FALHA AO LER A BOLSA DE TRABALHADORES: %1").arg(cn.lastError());
    return false;
  }
  QStringList linhas{cabecalho().join(QLatin1Char(';'))};
  const bool novas = regras == Censo::Regras::Bolsa2012;
  while (q.next()) {
    QStringList campos;
    for (int i = 0; i < int(std::size(colunas)); ++i) {
      const QVariant v = q.value(i);
      // Tested before any conversion, since a null would otherwise come out as 0. The empty field
      // keeps the later ones in their columns.
      if (v.isNull()) {
        campos << QString();
        continue;
      }
      if (quantia(colunas[i])) {
        const Money m = Money::fromVariant(v);
        // Under Bolsa2012 a rem_devida_Out of zero or less is left empty; under other rules, and
        // in the other amount columns, zero is written as "0".
        campos << ((novas && i == kRemDevida && m <= Money()) ? QString() : numero(m));
      } else if (i == kNumStab)
        campos << QString::number(v.toLongLong());
      else
        campos << v.toString();
    }
    linhas << campos.join(QLatin1Char(';'));
  }
  // The header is already in the list, so a size of one means the query gave no rows.
  if (linhas.size() == 1) {
    erro = QStringLiteral("Não existem trabalhadores para exportar.");
    return false;
  }
  conteudo = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return true;
}

// The text is complete before the file is touched, so a wrong number or an empty table leaves
// whatever is at caminho alone.
bool escreve(DbConnection &cn, Censo::Regras regras, const QString &nif, const QString &caminho, QString &erro) {
  QString conteudo;
  if (!texto(cn, regras, nif, conteudo, erro))
    return false;
  QString falha;
  if (!AtomicFile::write(caminho, CodePageText::encode(conteudo, CodePageText::CodePage::Windows1252), falha)) {
    erro = QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O FICHEIRO %1: %2").arg(caminho, falha);
    return false;
  }
  return true;
}

// The words are told apart by position alone, so an empty one is still passed: without a password,
// marcaSenha remains as an empty fifth word.
QStringList argumentos(const Exportador &e) {
  return {e.versao,
          e.servidor,
          e.baseAno,
          e.utilizador,
          e.marcaSenha,
          QString::number(e.tempoComando),
          e.basePrincipal,
          QString::number(e.idEmpresa),
          QString::number(e.ano)};
}

// Leaves marcaSenha for executaExportador to fill once the pipe exists.
Exportador exportadorDe(const Arranque &a) {
  Exportador e;
  e.tempoComando = a.tempoComando;
  e.idEmpresa = a.idEmpresa;
  e.ano = a.ano;
  if (a.doMenuPrincipal) {
    // The main window's command: the server, databases and user as the connections' facts give them (the
    // PostgreSQL server as host:port[/cluster], the folder of a SQLite installation).
    DbConnectionInfo ano, principal;
    DbConnectionInfo::parse(a.ligacaoAno, ano);
    DbConnectionInfo::parse(a.ligacaoPrincipal, principal);
    e.versao = QStringLiteral("v1.XML.RU");
    // Host srv, port 5432 and cluster main give "srv:5432/main"; without a cluster it ends at the
    // port.
    e.servidor = ano.engine == DbEngine::SQLite
                     ? ano.folder
                     : QStringLiteral("%1:%2").arg(ano.host).arg(ano.port) +
                           (ano.cluster.isEmpty() ? QString() : QLatin1Char('/') + ano.cluster);
    e.baseAno = ano.database;
    e.utilizador = ano.user;
    e.basePrincipal = principal.database;
    return e;
  }
  // The census windows: the items as the connection strings hold them; one a string lacks is an empty word.
  QString fonte, servidor, senha, nada;
  CV2004RotinasBase::PartesLigacao(a.ligacaoAno, fonte, servidor, e.baseAno, e.utilizador, senha);
  // The program's strings name the server (the SQLite folder) under "Data
  // Source=": that item stands in for a "SERVER=" the string does not have.
  if (!CV2004RotinasBase::ServidorDaLigacao(a.ligacaoAno, e.servidor))
    e.servidor = fonte;
  // Only the database name is wanted from the main connection; nada takes the other items.
  CV2004RotinasBase::PartesLigacao(a.ligacaoPrincipal, nada, nada, e.basePrincipal, nada, nada);
  return e;
}

namespace {

// The password's pipe, kept while its owner lives and for the wait at most.
class EntregaSenha : public QObject {
public:
  using QObject::QObject;
  CanalSenha::Entrega entrega;
};

constexpr int kEsperaSenhaMs = 120000;

} // namespace

// True means that the program was started, not that its export has finished or succeeded.
bool executaExportador(const Arranque &a, QObject *dono, QWidget *janela, const QString &titulo) {
  // No year connected: told; the main window's command stops there, a census window goes on.
  if (!a.ligado) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não Existe ano de trabalho seleccionado."), titulo, 1, 0, janela);
    if (a.doMenuPrincipal)
      return false;
  }
  auto falha = [](const QString &porque) {
    QString m = QStringLiteral("FALHA AO ABRIR RU_Qvt.EXE");
    CV2004RotinasBase::MostraErro(m, 0, 0, porque);
    return false;
  };
  const QString programa = QDir(a.pasta).filePath(programaExportador());
  if (!QFileInfo::exists(programa)) {
    if (a.doMenuPrincipal)
      return falha(QStringLiteral("%1 não existe.").arg(programa));
    CV2004RotinasBase::Mensagem(QStringLiteral("Ficheiro: RU_Qvt.exe não existe!"), titulo, 4, 0, janela);
    return false;
  }
  Exportador e = exportadorDe(a);
  DbConnectionInfo ano;
  DbConnectionInfo::parse(a.ligacaoAno, ano);
  EntregaSenha *senha = nullptr;
  if (!ano.password.isEmpty()) {
    senha = new EntregaSenha(dono);
    QString erro;
    // The pipe is opened before the program starts because its mark travels among the arguments,
    // in place of the password.
    if (!senha->entrega.inicia(QStringLiteral("qv-ru-"), ano.password.toUtf8(), kEsperaSenhaMs, erro)) {
      delete senha;
      return falha(erro);
    }
    e.marcaSenha = senha->entrega.marca();
  }
  const ProcessRunner::Result r = ProcessRunner::startDetached(programa, argumentos(e), a.pasta);
  if (!r.started) {
    delete senha; // the pipe goes with it
    return falha(r.message);
  }
  // The start does not wait for the program, so the pipe has to outlive this call. It is deleted
  // after 121 seconds, one past the wait, unless dono is destroyed sooner and takes it along; the
  // timer is then dropped, as senha is its context.
  if (senha)
    QTimer::singleShot(kEsperaSenhaMs + 1000, senha, &QObject::deleteLater);
  return true;
}

} // namespace BolsaTrabalhadores
