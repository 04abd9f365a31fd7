#include "ReferenciasQP.h"

#include "MotorActualizacao.h"
#include "payroll/TextoCsv.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>

namespace ReferenciasQP {

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

// `semLeitor` tells a file that could not be read at all (its reader missing,
// not starting or not answering) from a table the reader refused.
bool exporta(const QString &ficheiro, const QString &tabela, QByteArray &saida, QString &erro, bool &semLeitor) {
  semLeitor = true;
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
  if (programa.isEmpty()) {
    erro = QStringLiteral("Não é possível ler o ficheiro %1: falta o programa mdb-export (pacote mdbtools).")
               .arg(ficheiro);
    return false;
  }
  // An argument list, never a shell; the path absolute, so that no file name reads as an option.
  QProcess p;
  p.setProgram(programa);
  p.setArguments({QStringLiteral("-d"), QStringLiteral(";"), QFileInfo(ficheiro).absoluteFilePath(), tabela});
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted(30000)) {
    erro = QStringLiteral("Não é possível ler o ficheiro %1: o programa mdb-export não arrancou (%2).")
               .arg(ficheiro, p.errorString());
    return false;
  }
  if (!p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished(5000);
    erro = QStringLiteral("O programa mdb-export não leu a tabela %1 do ficheiro %2 a tempo.").arg(tabela, ficheiro);
    return false;
  }
  semLeitor = false;
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    erro = QStringLiteral("O programa mdb-export não conseguiu ler a tabela %1 do ficheiro %2: %3")
               .arg(tabela, ficheiro, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return false;
  }
  saida = p.readAllStandardOutput();
  return true;
}

// The width the catalogue declares for a text column (0: none).
int largura(const QString &tabela, const QString &coluna) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  const ColumnDef *c = t ? t->column(coluna) : nullptr;
  return c ? c->size : 0;
}

QString corta(const QString &texto, const QString &tabela, const QString &coluna) {
  const int n = largura(tabela, coluna);
  return n > 0 ? texto.left(n) : texto;
}

// A field of a list as the column takes it: a text cut to its width, a whole number (none: 0).
QVariant valorPara(const QString &texto, const QString &tabela, const QString &coluna) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  const ColumnDef *c = t ? t->column(coluna) : nullptr;
  if (c && (c->type == ColumnType::SmallInt || c->type == ColumnType::Integer))
    return texto.trimmed().toInt();
  return corta(texto, tabela, coluna);
}

bool executa(DbConnection &c, const QString &sql, const QVariantList &valores, QString &erro) {
  if (c.exec(sql, valores))
    return true;
  erro = c.lastError();
  return false;
}

// The codes a table holds, as stored.
bool codigos(DbConnection &c, const QString &tabela, const QString &coluna, QSet<QString> &r, QString &erro) {
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela))) {
    erro = c.lastError();
    return false;
  }
  while (q.next())
    r.insert(q.value(0).toString());
  return true;
}

// One list merged into its table: the code and the texts cut to the
// table's widths; `actualiza` also rewrites the rows whose code is there.
struct Alvo {
  QString tabela, colunaCodigo;
  QStringList colunas; // the table's columns written besides the code
  QStringList origens; // the list's column each takes (empty: the fixed value below)
  QVariantList fixos;  // the value of a column without origin
  QStringList soNovas; // columns written only into a new row (stamps)
  QVariantList valoresNovas;
  QStringList soExistentes; // columns written only into a row already there
  QVariantList valoresExistentes;
};

// A list's code as it stands, refused when longer than the table's code column.
bool codigoDaLista(const Lista &l, const QStringList &linha, const QString &tabela, const QString &coluna,
                   QString &codigo, QString &erro) {
  codigo = l.campo(linha, QStringLiteral("Codigo"));
  const int n = largura(tabela, coluna);
  if (n <= 0 || codigo.size() <= n)
    return true;
  erro = QStringLiteral("O código «%1» da lista %2 não cabe na coluna %3.%4 (%5 caracteres).")
             .arg(codigo, l.tabela, tabela, coluna)
             .arg(n);
  return false;
}

bool funde(DbConnection &c, const Lista &l, const Alvo &a, bool actualiza, QString &erro) {
  QSet<QString> ha;
  if (!codigos(c, a.tabela, a.colunaCodigo, ha, erro))
    return false;
  for (const QStringList &linha : l.linhas) {
    QString codigo;
    if (!codigoDaLista(l, linha, a.tabela, a.colunaCodigo, codigo, erro))
      return false;
    QVariantList valores;
    for (int i = 0; i < a.colunas.size(); ++i)
      valores << (a.origens.at(i).isEmpty() ? a.fixos.at(i)
                                            : valorPara(l.campo(linha, a.origens.at(i)), a.tabela, a.colunas.at(i)));
    if (ha.contains(codigo)) {
      if (!actualiza)
        continue;
      QStringList sets;
      for (const QString &col : a.colunas + a.soExistentes)
        sets << col + QStringLiteral(" = ?");
      if (!executa(c,
                   QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(a.tabela, sets.join(QStringLiteral(", ")), a.colunaCodigo),
                   valores + a.valoresExistentes + QVariantList{codigo}, erro))
        return false;
      continue;
    }
    const QStringList cols = QStringList{a.colunaCodigo} + a.colunas + a.soNovas;
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i)
      marcas << QStringLiteral("?");
    if (!executa(c,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(a.tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 QVariantList{codigo} + valores + a.valoresNovas, erro))
      return false;
    ha.insert(codigo);
  }
  return true;
}

// The lists of one year, all read before anything is written.
bool leTodas(const QString &pasta, const QString &mdb, const QList<std::pair<const char *, QStringList>> &pedidas,
             QList<Lista> &listas, QString &erro, const BarraLeitura *barra, bool *semLeitor) {
  for (const auto &p : pedidas) {
    Lista l;
    if (!LeLista(pasta, mdb, s(p.first), p.second, l, erro, barra, semLeitor))
      return false;
    listas << l;
  }
  return true;
}

// The activity codes the 2003 update step kept from the table before it (no
// stamp of a change: neither a card nor a list wrote them since) and the 2003
// list holds are in force from the list on, stamped as the list's new codes
// are; each keeps the designation the year gave it.
bool caeGuardados(DbConnection &c, const Lista &l, const QString &dia, const QString &sys, QString &erro) {
  for (const QStringList &linha : l.linhas)
    if (!executa(c,
                 QStringLiteral("UPDATE TabCAE SET ActCAE = 1, Registo = ?, ControloUser = ?, ControloData = ? WHERE "
                                "CodCAE = ? AND ControloData IS NULL"),
                 {dia, sys, dia, l.campo(linha, QStringLiteral("Codigo"))}, erro))
      return false;
  return true;
}

const QStringList kCodDesc = {QStringLiteral("Codigo"), QStringLiteral("Descricao")};
const QStringList kCodDescritivo = {QStringLiteral("Codigo"), QStringLiteral("Descritivo")};

} // namespace

QString Lista::campo(const QStringList &linha, const QString &coluna) const {
  for (int i = 0; i < colunas.size() && i < linha.size(); ++i)
    if (colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
      return linha.at(i);
  return QString();
}

bool LeLista(const QString &pasta, const QString &mdb, const QString &tabela, const QStringList &colunas, Lista &l,
             QString &erro, const BarraLeitura *barra, bool *semLeitor) {
  if (semLeitor)
    *semLeitor = false;
  const QString acess = QDir(pasta).filePath(mdb);
  const QString texto = QDir(pasta).filePath(tabela + QStringLiteral(".csv"));
  QString origem;
  QByteArray dados;
  if (QFileInfo(acess).isFile()) {
    origem = QStringLiteral("%1 (tabela %2)").arg(acess, tabela);
    bool fechado = false;
    if (!exporta(acess, tabela, dados, erro, fechado)) {
      if (semLeitor)
        *semLeitor = fechado;
      return false;
    }
  } else {
    origem = texto;
    QFile f(texto);
    if (!f.open(QIODevice::ReadOnly)) {
      erro = QStringLiteral("Não existe o ficheiro %1 nem o ficheiro %2 com a tabela %3.").arg(acess, texto, tabela);
      return false;
    }
    dados = f.readAll();
  }
  QString conteudo;
  int linhaErro = 0;
  if (!TextoCsv::DescodificaUtf8(dados, conteudo, linhaErro)) {
    erro = QStringLiteral("%1, linha %2: o texto não está em UTF-8.").arg(origem).arg(linhaErro);
    return false;
  }
  QList<TextoCsv::Registo> registos;
  if (!TextoCsv::Divide(conteudo, QLatin1Char(';'), registos, erro)) {
    erro = QStringLiteral("%1, %2").arg(origem, erro);
    return false;
  }
  if (registos.isEmpty()) {
    erro = QStringLiteral("%1: a tabela %2 está vazia.").arg(origem, tabela);
    return false;
  }
  l = Lista();
  l.tabela = tabela;
  for (const QString &t : registos.takeFirst().campos)
    l.colunas << t.trimmed();
  for (const QString &c : colunas)
    if (!l.colunas.contains(c, Qt::CaseInsensitive)) {
      erro = QStringLiteral("%1: falta a coluna %2 (a tabela %3 tem %4).")
                 .arg(origem, c, tabela, l.colunas.join(QStringLiteral(", ")));
      return false;
    }
  if (barra && barra->inicia)
    barra->inicia(int(registos.size()));
  for (const TextoCsv::Registo &reg : registos) {
    const QStringList &r = reg.campos;
    if (r.size() != l.colunas.size()) {
      erro = QStringLiteral("%1, linha %2: tem %3 campos em vez de %4.")
                 .arg(origem)
                 .arg(reg.linha)
                 .arg(r.size())
                 .arg(l.colunas.size());
      return false;
    }
    if (l.campo(r, QStringLiteral("Codigo")).trimmed().isEmpty()) {
      erro = QStringLiteral("%1, linha %2: falta o código.").arg(origem).arg(reg.linha);
      return false;
    }
    l.linhas << r;
    if (barra && barra->avanca)
      barra->avanca();
  }
  if (barra && barra->termina)
    barra->termina();
  return true;
}

bool ImportaQP2003(DbConnection &c, const QString &pasta, QString &mensagem, const BarraLeitura *barra) {
  const QString mdb = QStringLiteral("TabQP2003.mdb");
  QList<Lista> listas;
  QString erro;
  // A list missing or damaged in a source that opened: "ERROS"; a source
  // that cannot be opened (no lists at all in the folder, or the Access file
  // there without a reader that answers), or the year refusing the merge: "FALHA".
  auto erros = [&](const QString &e) {
    mensagem = QStringLiteral("ERROS NA IMPORTAÇÃO\n") + e;
    return false;
  };
  auto falha = [&](const QString &e) {
    mensagem = QStringLiteral("FALHA NA IMPORTAÇÃO\n") + e;
    return false;
  };
  const QList<std::pair<const char *, QStringList>> pedidas = {
      {"QP2003_PROFISSOES", kCodDesc},
      {"QP2003_PATRONATO", kCodDesc},
      {"QP2003_PAISES", kCodDesc},
      {"QP2003_JURIDICA", kCodDesc},
      {"QP2003_FREQUESIAS", kCodDesc + QStringList{QStringLiteral("Concelho"), QStringLiteral("Distrito")}},
      {"QP2003_CAE", kCodDesc}};
  bool semLeitor = false;
  if (!leTodas(pasta, mdb, pedidas, listas, erro, barra, &semLeitor)) {
    const QDir d(pasta);
    bool algum = QFileInfo(d.filePath(mdb)).isFile();
    for (const auto &p : pedidas)
      algum = algum || QFileInfo(d.filePath(s(p.first) + QStringLiteral(".csv"))).isFile();
    return algum && !semLeitor ? erros(erro) : falha(erro);
  }
  const QString dia = QStringLiteral("2003-11-01");
  const QString sys = QStringLiteral("SYS");
  // Each statement is committed as it runs: a merge the year refuses keeps
  // what ran before it, and a new run adds what is still missing.
  const QString d = QStringLiteral("Descricao");
  const bool ok =
      funde(c, listas.at(5),
            {s("TabCAE"),
             s("CodCAE"),
             {s("DescCAE"), s("ActCAE"), s("Registo"), s("ControloUser"), s("ControloData")},
             {d, {}, {}, {}, {}},
             {QVariant(), 1, dia, sys, dia},
             {},
             {},
             {},
             {}},
            false, erro) &&
      caeGuardados(c, listas.at(5), dia, sys, erro) &&
      funde(c, listas.at(0),
            {s("Profissoes"),
             s("CodProfissao"),
             {s("GrupoProfissao"), s("DescProfissao")},
             {d, d},
             {{}, {}},
             {},
             {},
             {},
             {}},
            false, erro) &&
      funde(c, listas.at(1), {s("Associacao"), s("CodAsso"), {s("DescAsso")}, {d}, {{}}, {}, {}, {}, {}}, false,
            erro) &&
      funde(c, listas.at(2), {s("Paises"), s("CodPais"), {s("DescPais")}, {d}, {{}}, {}, {}, {}, {}}, false, erro) &&
      funde(c, listas.at(3), {s("NatJuridica"), s("CodNatJ"), {s("DescNatJ")}, {d}, {{}}, {}, {}, {}, {}}, false,
            erro) &&
      // The parishes found take the list's name, municipality and district.
      funde(c, listas.at(4),
            {s("Freguesia"),
             s("CodFreg"),
             {s("DescFreg"), s("ConcelhoFreg"), s("DistritoFreg")},
             {d, s("Concelho"), s("Distrito")},
             {{}, {}, {}},
             {},
             {},
             {},
             {}},
            true, erro) &&
      executa(c,
              QStringLiteral("INSERT INTO TipoFuncionario (CodTipoFunc, DescTipoFunc, Registo, ControloUser, "
                             "ControloData) SELECT '0', ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM TipoFuncionario "
                             "WHERE CodTipoFunc = '0')"),
              {s("Não Aplicável"), dia, sys, dia}, erro) &&
      executa(c,
              QStringLiteral("INSERT INTO Contrato (CodContrato, DescContrato, BSContrato, QPContrato, Registo, "
                             "ControloUser, ControloData) SELECT '0', ?, 0, 0, ?, ?, ? WHERE NOT EXISTS (SELECT 1 "
                             "FROM Contrato WHERE CodContrato = '0')"),
              {s("Não Aplicável"), dia, sys, dia}, erro);
  if (!ok)
    return falha(erro);
  mensagem = QStringLiteral("FIM DE IMPORTAÇÃO DE DADOS PARA TABELAS NOVAS");
  return true;
}

int PaisesActualizados2006(DbConnection &c) {
  QStringList cols;
  if (!MotorActualizacao::colunasDe(c, QStringLiteral("Paises"), cols) ||
      !cols.contains(QStringLiteral("AnoActPais"), Qt::CaseInsensitive))
    return -1;
  const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE AnoActPais = 2006"));
  return n.isValid() ? n.toInt() : -1;
}

namespace {

struct Pedida {
  const char *tabela, *texto;
  QStringList colunas;
};

// The six lists of the 2006 census file, in the order the update takes them
// (activity codes, legal natures, employers' associations, education levels,
// countries, professions).
const QList<Pedida> &pedidas2006() {
  static const QList<Pedida> pedidas = {
      {"Z_TABCAE", "CAE'S...", kCodDescritivo},
      {"Z_NATJURIDICA", "NAT.JURIDICAS...", kCodDescritivo},
      {"Z_ASSOCIACAO", "ASSOCIAÇÕES PATRONAIS...", kCodDescritivo},
      {"Z_HABILLITERARIAS", "HABILITAÇÕES LITERÁRIAS...", kCodDescritivo + QStringList{QStringLiteral("OldCod")}},
      {"Z_PAISES", "PAISES...", kCodDescritivo + QStringList{QStringLiteral("BS"), QStringLiteral("ForaCEE")}},
      {"Z_PROFISSOES", "PROFISSÕES...", kCodDescritivo},
  };
  return pedidas;
}

// Whether the lists can be read at all: the census file, or a list of it
// exported beside it.
bool haListas2006(const QString &pasta) {
  const QDir d(pasta);
  if (QFileInfo(d.filePath(QStringLiteral("DadosQP2006.mdb"))).isFile())
    return true;
  for (const Pedida &p : pedidas2006())
    if (QFileInfo(d.filePath(s(p.tabela) + QStringLiteral(".csv"))).isFile())
      return true;
  return false;
}

// The update's log: its lines kept, and each written as it goes by `escrita`
// when given, a line opened before its work and ended after it. A line left
// open when the update stops is ended there.
class Registo {
public:
  Registo(QStringList &log, const std::function<void(const QString &)> &escrita) : log_(log), escrita_(escrita) {}
  ~Registo() {
    if (aberta_)
      escreve(QStringLiteral("\n"));
  }
  Registo(const Registo &) = delete;
  Registo &operator=(const Registo &) = delete;
  Registo &operator<<(const QString &linha) {
    abre(linha);
    return fecha();
  }
  void abre(const QString &texto) {
    if (aberta_)
      escreve(QStringLiteral("\n"));
    log_ << texto;
    escreve(texto);
    aberta_ = true;
  }
  Registo &fecha(const QString &resto = QString()) {
    log_.last() += resto;
    escreve(resto + QLatin1Char('\n'));
    aberta_ = false;
    return *this;
  }

private:
  void escreve(const QString &t) {
    if (escrita_)
      escrita_(t);
  }
  QStringList &log_;
  const std::function<void(const QString &)> &escrita_;
  bool aberta_ = false;
};

// The six lists, each told in the log as it is read; at the first that cannot
// be read (its table missing or damaged), the reader's own message, told in
// the log too.
bool leListas2006(const QString &pasta, Registo &log, QList<Lista> &listas, QString &mensagem, QString *titulo,
                  const BarraLeitura *barra) {
  QString erro;
  for (const Pedida &p : pedidas2006()) {
    Lista l;
    log.abre(s(p.texto));
    if (!LeLista(pasta, QStringLiteral("DadosQP2006.mdb"), s(p.tabela), p.colunas, l, erro, barra)) {
      log.fecha(QStringLiteral("Falha!")) << erro;
      mensagem = erro;
      if (titulo)
        *titulo = QStringLiteral("Falha a Importar os dados");
      return false;
    }
    log.fecha(QStringLiteral("Ok!"));
    listas << l;
  }
  return true;
}

// The levels no employee uses go; the others take the 2006 code of their
// former one (each once, from the codes as they stood), keeping their row.
bool recodificaHabilitacoes(DbConnection &c, const Lista &lista, QString &erro) {
  bool ok = executa(c,
                    QStringLiteral("DELETE FROM HabilLiterarias WHERE IdHablLiter NOT IN (SELECT IdHablLiter FROM "
                                   "Funcionario)"),
                    {}, erro);
  QList<std::pair<QVariant, QString>> recodigos;
  if (ok) {
    QHash<QString, QString> novoDe;
    for (const QStringList &linha : lista.linhas) {
      const QString antigo = lista.campo(linha, QStringLiteral("OldCod"));
      if (antigo.isEmpty() || novoDe.contains(antigo))
        continue;
      QString novo;
      if (!codigoDaLista(lista, linha, QStringLiteral("HabilLiterarias"), QStringLiteral("CodHablLiter"), novo, erro))
        return false;
      novoDe.insert(antigo, novo);
    }
    QSqlQuery q;
    ok = c.query(q, QStringLiteral("SELECT IdHablLiter, CodHablLiter FROM HabilLiterarias"));
    if (!ok)
      erro = c.lastError();
    while (ok && q.next())
      if (novoDe.contains(q.value(1).toString()))
        recodigos << std::make_pair(q.value(0), novoDe.value(q.value(1).toString()));
  }
  for (const auto &r : recodigos)
    ok = ok && executa(c, QStringLiteral("UPDATE HabilLiterarias SET CodHablLiter = ? WHERE IdHablLiter = ?"),
                       {r.second, r.first}, erro);
  return ok;
}

} // namespace

bool ActualizaQP2006(DbConnection &c, const QString &pasta, const QDate &hoje, QStringList &linhas, QString &mensagem,
                     QString *titulo, bool *naCopia, const BarraLeitura *progresso,
                     const std::function<void(const QString &)> &escrita,
                     const std::function<void(const QString &, const QString &)> &falhaCopia) {
  Registo log(linhas, escrita);
  const QString barra = QStringLiteral("========================================");
  QString erro;
  if (PaisesActualizados2006(c) < 0) {
    mensagem = QStringLiteral("FALHA AO ACTUALIZAR DADOS Q.P.2006\nA base de dados não tem a coluna Paises.AnoActPais "
                              "(falta o passo 43, \"Q.Pessoal 2006\").");
    return false;
  }
  log << barra << QStringLiteral("         Copiar Tabelas") << barra;
  // Neither the file nor any of its lists: where to look, before anything is read.
  QList<Lista> listas;
  const bool ha = haListas2006(pasta);
  if (!ha)
    mensagem = QStringLiteral("FALHA AO IMPORTAR DADOS\n VERIFIQUE A EXISTENCIA DO FICHEIRO DE DADOS\n") +
               QStringLiteral("Não existe o ficheiro %1 nem as suas listas em CSV.")
                   .arg(QDir(pasta).filePath(QStringLiteral("DadosQP2006.mdb")));
  else
    log << QStringLiteral("IMPORTAR DADOS:");
  // The copy's failure is shown first; then the update ends its log as usual.
  if (!ha || !leListas2006(pasta, log, listas, mensagem, titulo, progresso)) {
    if (falhaCopia)
      falhaCopia(mensagem, ha ? QStringLiteral("Falha a Importar os dados") : QString());
    log << barra;
    if (naCopia)
      *naCopia = true;
    return false;
  }
  log << barra << QStringLiteral("         Actualizar Tabelas : ") << QStringLiteral(" ");
  const QString dia = hoje.toString(Qt::ISODate);
  const QString sys = QStringLiteral("SYS06");
  const QString d = QStringLiteral("Descritivo");
  auto alvo = [&](const char *tabela, const char *codigo, const QStringList &textos, const QStringList &origens,
                  const char *ano) {
    Alvo a{s(tabela),
           s(codigo),
           textos,
           origens,
           {},
           {s("Registo"), s("ControloData"), s("ControloUser")},
           {dia, dia, sys},
           {s("ControloData"), s("ControloUser")},
           {dia, sys}};
    for (int i = 0; i < textos.size(); ++i)
      a.fixos << QVariant();
    a.colunas << s(ano);
    a.origens << QString();
    a.fixos << 2006;
    return a;
  };
  DbTransaction tx(c);
  bool ok = tx.isOpen();
  if (!ok)
    erro = c.lastError();
  // Each table's text goes to the log before its statements run, " Ok!"
  // after them: a table that fails leaves its text alone.
  const auto bloco = [&](const char *texto, const auto &corre) {
    if (!ok)
      return;
    log.abre(s(texto));
    ok = corre();
    if (ok)
      log.fecha(QStringLiteral(" Ok!"));
  };
  // The activity codes not in the list are no longer in force.
  Alvo cae = alvo("TabCAE", "CodCAE", {s("DescCAE"), s("OBSCAE")}, {d, d}, "AnoActCAE");
  cae.colunas << s("ActCAE");
  cae.origens << QString();
  cae.fixos << 1;
  bloco("-> CAE'S ...", [&] {
    return executa(c, QStringLiteral("UPDATE TabCAE SET ActCAE = 0"), {}, erro) &&
           funde(c, listas.at(0), cae, true, erro);
  });
  bloco("-> Profissões...", [&] {
    return funde(
        c, listas.at(5),
        alvo("Profissoes", "CodProfissao", {s("GrupoProfissao"), s("DescProfissao")}, {d, d}, "AnoActProfissao"), true,
        erro);
  });
  bloco("-> Nat.Jurídica...", [&] {
    return funde(c, listas.at(1), alvo("NatJuridica", "CodNatJ", {s("DescNatJ")}, {d}, "AnoActNatJ"), true, erro);
  });
  bloco("-> Associações Patronais...", [&] {
    return funde(c, listas.at(2),
                 alvo("Associacao", "CodAsso", {s("DescAsso"), s("NomeCompletoAsso")}, {d, d}, "AnoActAsso"), true,
                 erro);
  });
  bloco("-> Hab.Literarias...", [&] {
    return recodificaHabilitacoes(c, listas.at(3), erro) &&
           funde(c, listas.at(3),
                 alvo("HabilLiterarias", "CodHablLiter", {s("CursoHablLiter"), s("DescHablLiter")}, {d, d},
                      "AnoActHablLiter"),
                 true, erro);
  });
  Alvo paises = alvo("Paises", "CodPais", {s("DescPais"), s("BSPais"), s("ForaCEEPais")}, {d, s("BS"), s("ForaCEE")},
                     "AnoActPais");
  // The countries take 50 characters of the list's text, whatever their column holds.
  Lista listaPaises = listas.at(4);
  for (QStringList &linha : listaPaises.linhas)
    for (int i = 0; i < listaPaises.colunas.size() && i < linha.size(); ++i)
      if (listaPaises.colunas.at(i).compare(d, Qt::CaseInsensitive) == 0)
        linha[i] = linha.at(i).left(50);
  bloco("-> Países...", [&] { return funde(c, listaPaises, paises, true, erro); });
  if (ok && !tx.commit()) {
    ok = false;
    erro = c.lastError();
  }
  if (!ok) {
    mensagem = QStringLiteral("FALHA AO ACTUALIZAR DADOS Q.P.2006\n") + erro;
    return false;
  }
  log << barra;
  mensagem = QStringLiteral("Fim de actualização de dados");
  return true;
}

QString SenhaFicheiroQP2006() {
  return AppSettings::installationKey(QStringLiteral("SenhaDadosQP2006"), QStringLiteral("sol-da vela.1987"));
}

} // namespace ReferenciasQP
