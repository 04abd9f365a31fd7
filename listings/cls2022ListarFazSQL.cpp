// The statement of a listing: its placeholders, the configuration's tokens,
// the work tables and aliases, and the command blocks it runs (the commands
// that write rows, the day plans and the date sequences are in
// cls2022ListarFazSQLLinhas.cpp).
#include "cls2022ListarFazSQL.h"
#include "cls2004ListaCalNec.h"
#include "cls2022ListarFazSQLInterno.h"

#include "core/RotinasFormato.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

using listarfazsql::numeroDe;
using listarfazsql::semBrancos;

QString listarfazsql::semBrancos(const QString &t) {
  qsizetype a = 0, b = t.size();
  while (a < b && t.at(a) == QLatin1Char(' '))
    ++a;
  while (b > a && t.at(b - 1) == QLatin1Char(' '))
    --b;
  return t.mid(a, b - a);
}

double listarfazsql::numeroDe(const QString &texto) {
  const QString t = texto.trimmed();
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  const auto m = re.match(t);
  return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

namespace {

QString decimal(double v) {
  return QString::number(qint64(std::nearbyint(v)));
}

// An amount as SQL reads it: "." and no more decimals than it has.
QString numeroSql(Money m) {
  QString s = m.toString(4);
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0')))
      s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
      s.chop(1);
  }
  return s;
}

QString numeroLocal(Money m) {
  QString s = numeroSql(m);
  return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

bool numeroSimples(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
  return re.match(t).hasMatch();
}

QString excerto(const QString &sql, qsizetype de, qsizetype ate = -1) {
  const qsizetype n = ate < 0 ? 24 : ate - de;
  return sql.mid(de, qMin<qsizetype>(n, 60));
}

} // namespace

cls2022ListarFazSQL::cls2022ListarFazSQL(ContextoSqlListagem ctx) : m_ctx(std::move(ctx)) {}

QString cls2022ListarFazSQL::NomeTabela(int i) const {
  if (i < 1 || i > m_tabelas.size())
    throw ErroListagem(QStringLiteral("Tabela de trabalho %1 fora dos limites.").arg(i));
  return m_tabelas.at(i - 1);
}

// ---------------------------------------------------------------- placeholders

bool cls2022ListarFazSQL::CalculaCampo(const QString &sql, Campo &c) {
  c.tipo = QStringLiteral("-");
  c.valor.clear();
  c.oper.clear();
  c.fim = 0;
  const qsizetype p = sql.indexOf(QLatin1String("[!"), qMax(1, c.ini) - 1);
  if (p < 0) {
    c.ini = 0;
    c.campo.clear();
    return false;
  }
  c.ini = int(p + 1);
  if (p + 3 >= sql.size() || sql.at(p + 3) != QLatin1Char('!') || sql.at(p + 2) == QLatin1Char('F'))
    return false;
  c.tipo = sql.at(p + 2);
  if (c.tipo == QLatin1String("0"))
    return false;
  const qsizetype d1 = sql.indexOf(QLatin1Char(':'), p + 4);
  if (d1 < 0)
    return false;
  c.campo = sql.mid(p + 4, d1 - p - 4);
  const qsizetype d2 = sql.indexOf(QLatin1Char(':'), d1 + 1);
  if (d2 < 0)
    return false;
  c.oper = sql.mid(d1 + 1, d2 - d1 - 1);
  const qsizetype a = sql.indexOf(QLatin1Char('{'), d2 + 1);
  if (a < 0)
    return false;
  c.etiqueta = sql.mid(d2 + 1, a - d2 - 1);
  const qsizetype f = sql.indexOf(QLatin1String("}]"), a + 1);
  if (f < 0)
    return false;
  c.valor = sql.mid(a + 1, f - a - 1);
  c.fim = int(f + 2);
  return true;
}

QString cls2022ListarFazSQL::ValorDefeito(const Campo &c) const {
  const QString t = c.tipo.toUpper();
  if (t == QLatin1String("L"))
    return QStringLiteral("0");
  if (t == QLatin1String("D")) {
    if (c.valor.isEmpty())
      return m_ctx.dia().toString(Qt::ISODate);
    if (c.valor.compare(QLatin1String("PMC"), Qt::CaseInsensitive) == 0)
      return m_ctx.pmcData.toString(Qt::ISODate);
  }
  if (!Cls2004ListaParSql::EReferencia(c.valor))
    return c.valor;
  if (!ListaParametros)
    throw ErroListagem(QStringLiteral("A listagem pede o parâmetro \"%1\" e não recebeu parâmetros.").arg(c.valor));
  return ListaParametros->ParametroInterno(c.valor);
}

cls2022ListarFazSQL::Preenchimento cls2022ListarFazSQL::Preenche(const Campo &c, const QString &valor,
                                                                 bool doChamador) const {
  const QString t = c.tipo.toUpper();
  const QString nome = c.etiqueta.trimmed().isEmpty() ? c.campo : c.etiqueta.trimmed();
  Preenchimento r;
  if (t == QLatin1String("D")) {
    const QDate d = CV2004RotinasBase::TextoParaData(valor, m_ctx.dia());
    if (!d.isValid())
      throw ErroListagem(QStringLiteral("O parâmetro \"%1\" tem de ser uma data: \"%2\".").arg(nome, valor));
    r.sql = CV2004RotinasBase::SqlData(d);
    r.etiqueta = CV2004RotinasBase::TextoGuardado(valor);
  } else if (t == QLatin1String("T") || (t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('9'))) {
    r.sql = CV2004RotinasBase::SqlTexto(QString(valor));
    r.etiqueta = CV2004RotinasBase::TextoGuardado(valor);
  } else if (t == QLatin1String("N") || t == QLatin1String("M")) {
    // A value that is no number reads as 0.
    const QString v = valor.trimmed().isEmpty() ? QStringLiteral("0") : valor.trimmed();
    const Money m = CV2004RotinasBase::ValorDeTexto(v);
    r.sql = numeroSql(m);
    r.etiqueta = numeroLocal(m);
  } else if (t == QLatin1String("L")) {
    r.sql = r.etiqueta = QStringLiteral("0");
  } else if (t == QLatin1String("O")) {
    // The listing's author writes SQL in the default; a value that comes from
    // the caller or the user is a value, written as a literal.
    if (doChamador) {
      const QString v = valor.trimmed();
      r.sql = numeroSimples(v) ? v : CV2004RotinasBase::SqlTexto(QString(v));
      r.etiqueta = CV2004RotinasBase::TextoGuardado(valor);
    } else {
      r.sql = valor.trimmed();
      r.etiqueta = valor;
    }
  } else {
    throw ErroListagem(
        QStringLiteral("Tipo de parâmetro \"%1\" desconhecido no campo \"%2\" da listagem.").arg(c.tipo, c.campo));
  }
  return r;
}

QString cls2022ListarFazSQL::ProcessarSQLFiltro(const QString &sql) const {
  QString r;
  qsizetype copia = 0;
  QList<QPair<QString, QString>> etiquetas;
  Campo c;
  c.ini = 1;
  while (CalculaCampo(sql, c)) {
    r += sql.mid(copia, c.ini - 1 - copia);
    r += c.campo + QLatin1Char(' ') + c.oper + QLatin1Char(' ');
    const bool doChamador = Cls2004ListaParSql::EReferencia(c.valor);
    const Preenchimento p = Preenche(c, ValorDefeito(c), doChamador);
    r += p.sql;
    etiquetas.append({c.etiqueta, p.etiqueta});
    copia = c.fim;
    c.ini = c.fim + 1;
  }
  r += sql.mid(copia);
  for (const auto &[etiqueta, valor] : etiquetas)
    InsereValorCmdSQL(r, etiqueta, valor);
  return r;
}

void cls2022ListarFazSQL::InsereValorCmdSQL(QString &sql, const QString &etiqueta, const QString &valor) {
  if (etiqueta.trimmed().isEmpty())
    return;
  const QString marca = QLatin1Char('{') + etiqueta.trimmed() + QLatin1Char('}');
  const QString v = valor.trimmed();
  qsizetype p = 0;
  while ((p = sql.indexOf(marca, p)) >= 0) {
    sql.replace(p, marca.size(), v);
    p += v.size();
  }
}

QString cls2022ListarFazSQL::RetiraComentarios(const QString &s) {
  QString r = s;
  qsizetype p = 0;
  while ((p = r.indexOf(QLatin1String("/*"), p)) >= 0) {
    const qsizetype f = r.indexOf(QLatin1String("*/"), p + 2);
    if (f < 0)
      return s;
    r.remove(p, f + 2 - p);
  }
  return r;
}

QString cls2022ListarFazSQL::RetiraComandosSQL(const QString &sql) const {
  const QString t = RetiraComentarios(sql);
  qsizetype corte = 0, p = 0;
  while ((p = t.indexOf(QLatin1String("#["), p)) >= 0) {
    const qsizetype f = t.indexOf(QLatin1String("]#"), p + 2);
    if (f < 0) {
      corte = 0;
      break;
    }
    corte = p = f + 2;
  }
  QString r = t.mid(corte);
  // The list's filter (always false unless its caller set one); with no
  // list attached the marker gives no row either.
  if (ListaParametros)
    r.replace(QLatin1String("[$$]"), ListaParametros->SQLFiltro());
  r.replace(QLatin1String("[$$]"), QLatin1String("1=0"));
  return r;
}

int cls2022ListarFazSQL::ContaComandos(const QString &sql) {
  int n = 0;
  qsizetype p = 0;
  while ((p = sql.indexOf(QLatin1String("#["), p)) >= 0) {
    const qsizetype f = sql.indexOf(QLatin1String("]#"), p + 2);
    if (f < 0)
      break;
    ++n;
    p = f + 2;
  }
  return n;
}

// ---------------------------------------------------------------- configuration tokens

QString cls2022ListarFazSQL::substituirBasesAnuais(const QString &sql) const {
  QString r = sql;
  const int ano = int(numeroDe(m_ctx.anoTrabalho));
  QString erro;
  auto cn = DbConnection::open(m_ctx.ligacaoPrincipal, m_ctx.tempos, &erro);
  QSqlQuery q;
  if (!cn ||
      !cn->query(q,
                 cn->dialect().limit(QStringLiteral("SELECT AnoEmpCtb AS Ano, LigacaoCTB AS BD FROM AnosInfo WHERE "
                                                    "AnoEmpCtb <= ? AND IdEmpCtb = ? ORDER BY AnoEmpCtb DESC"),
                                     20),
                 {m_ctx.anoTrabalho.trimmed(), m_ctx.empresaId})) {
    QString m = QStringLiteral("FALHA NA PESQUISA DAS BASE DE DADOS ANUAIS");
    CV2004RotinasBase::MostraErro(m, 0, 0, cn ? cn->lastError() : erro);
    return sql;
  }
  while (q.next()) {
    const int k = ano - int(numeroDe(q.value(0).toString()));
    const QString bd = q.value(1).toString().trimmed();
    const QString marca = QStringLiteral("#BDANO-%1#").arg(k);
    if (k >= 0 && k <= 19 && r.contains(marca)) {
      r.replace(marca, bd);
      if (!bd.isEmpty())
        m_basesAnuais << bd;
    }
  }
  return r;
}

QString cls2022ListarFazSQL::SubstituirConfiguracoes(QString &sql) const {
  if ((m_ctx.appId == 1 || m_ctx.appId == 4) &&
      m_ctx.anoTrabalho.trimmed().compare(QLatin1String("-x-"), Qt::CaseInsensitive) != 0 &&
      sql.contains(QLatin1String("#BDANO")))
    sql = substituirBasesAnuais(sql);

  QString principal, ignora;
  CV2004RotinasBase::PartesLigacao(m_ctx.ligacaoPrincipal, ignora, ignora, principal, ignora, ignora);
  sql.replace(QLatin1String("#MASTERBD#"), principal);
  for (int i = 1; i <= 5; ++i)
    sql.replace(QStringLiteral("#ProdutoST%1#").arg(i), m_ctx.produtoSt[i]);
  for (int i = 1; i <= 5; ++i)
    sql.replace(QStringLiteral("#ClienteST%1#").arg(i), m_ctx.clienteSt[i]);
  for (int i = 1; i <= 5; ++i)
    sql.replace(QStringLiteral("#FornecedorST%1#").arg(i), m_ctx.clienteSt[i]);
  for (int i = 1; i <= 4; ++i)
    sql.replace(QStringLiteral("#Pvp%1#").arg(i), m_ctx.pvp[i - 1]);
  sql.replace(QLatin1String("#DecFV#"), QString::number(m_ctx.decimaisVendas));
  sql.replace(QLatin1String("#DecPVP#"), QString::number(m_ctx.decimaisPvp));
  sql.replace(QLatin1String("#ANO#"), m_ctx.anoActual);
  const double ano = numeroDe(m_ctx.anoActual);
  for (int k = 1; k <= 9; ++k)
    sql.replace(QStringLiteral("#ANO-%1#").arg(k), decimal(ano - k));
  sql.replace(QLatin1String("#MES#"), QString::number(m_ctx.mes()));
  for (int k = 1; k <= 3; ++k)
    sql.replace(QStringLiteral("#MES-%1#").arg(k), QString::number(m_ctx.mes() - k));
  sql.replace(QLatin1String("#USR#"), m_ctx.utilizador);

  // Word blocks, left to right; a block is replaced where it stands and the
  // search goes on after the value put in, so a value cannot feed the loop.
  qsizetype p = 0;
  while ((p = sql.indexOf(QLatin1String("#{{"), p)) >= 0) {
    const qsizetype q = sql.indexOf(QLatin1String("}}#"), p + 3);
    // An unclosed block ends the step: it and the blocks after it stay.
    if (q < 0)
      break;
    const QString dentro = sql.mid(p + 3, q - p - 3);
    const qsizetype barra = dentro.indexOf(QLatin1Char('|'));
    const QString numero = barra < 0 ? dentro : dentro.left(barra);
    const QString defeito = barra < 0 ? QString() : dentro.mid(barra + 1);
    const double n = std::nearbyint(numeroDe(numero));
    if (n > 32767)
      throw ErroListagem(
          QStringLiteral("Número de palavra demasiado grande na SQL da listagem: \"%1\".").arg(excerto(sql, p, q + 3)));
    const QString valor = ListaParametros ? ListaParametros->LerPalavra(int(n), defeito) : defeito;
    sql.replace(p, q + 3 - p, valor);
    const QString marca = QStringLiteral("#{{%1}}#").arg(qint64(n));
    for (qsizetype r = p + valor.size(); (r = sql.indexOf(marca, r)) >= 0; r += valor.size())
      sql.replace(r, marca.size(), valor);
    p += valor.size();
  }
  return sql;
}

// ---------------------------------------------------------------- work tables and aliases

QString cls2022ListarFazSQL::nomeTabela(int n, int sequencia) const {
  return m_uso == 0 ? QStringLiteral("Z_TEMP_%1_%2").arg(m_ctx.utilizador.trimmed()).arg(n)
                    : QStringLiteral("Z_TEMP_%1_%2").arg(sequencia).arg(n);
}

QString cls2022ListarFazSQL::valorAlias(const QString &chave) const {
  if (chave == QLatin1String("[[CTB"))
    return m_ctx.bdCtb.trimmed();
  if (chave == QLatin1String("[[PLIC"))
    return m_ctx.bdPlic.trimmed();
  QString base, ignora;
  CV2004RotinasBase::PartesLigacao(m_ctx.ligacaoPrincipal, ignora, ignora, base, ignora, ignora);
  return base.trimmed();
}

void cls2022ListarFazSQL::LigaBases(const QString &sql, DbConnection &cn) const {
  QStringList bases = m_basesAnuais;
  for (const QString &chave : {QStringLiteral("[[CTB"), QStringLiteral("[[PLIC"), QStringLiteral("[[MASTER")})
    if (sql.contains(chave, Qt::CaseInsensitive) && (m_aliasPlic || chave != QLatin1String("[[PLIC")))
      bases << valorAlias(chave);
  for (const QString &b : bases)
    if (!b.isEmpty() && !cn.attach(b))
      throw ErroListagem(
          QStringLiteral("A base de dados %1 da listagem não está acessível: %2").arg(b, cn.lastError()));
}

void cls2022ListarFazSQL::SubstituirTabelasEBases(QString &sql, DbConnection &cn) {
  const int s = m_uso != 0 ? m_sequencia : 0;
  static const QRegularExpression decimalSimples(QStringLiteral("^[1-9][0-9]{0,4}$"));
  // The number a token's text reads as: its leading number, rounded; none reads 0.
  static const QRegularExpression inicioNumero(QStringLiteral("^\\s*([+-]?[0-9]+(?:\\.[0-9]*)?)"));
  qsizetype p = 0;
  while ((p = sql.indexOf(QLatin1String("[[F]"), p, Qt::CaseInsensitive)) >= 0) {
    const qsizetype f = sql.indexOf(QLatin1String("]]"), p);
    if (f < 0)
      throw ErroTabelaTrabalho(
          QStringLiteral("Tabela de trabalho por fechar na SQL da listagem: \"%1\".").arg(excerto(sql, p)));
    const QString numero = sql.mid(p + 4, f - p - 4);
    const QRegularExpressionMatch lido = inicioNumero.match(numero);
    const double valor = lido.hasMatch() ? std::round(lido.captured(1).toDouble()) : 0;
    if (valor < 1 || valor > 32767)
      throw ErroTabelaTrabalho(
          QStringLiteral("Tabela de trabalho inválida na SQL da listagem: \"%1\".").arg(excerto(sql, p, f + 2)));
    // A number written otherwise than plainly ("01", " 1", "1a"): refused, naming it.
    if (!decimalSimples.match(numero).hasMatch())
      throw ErroListagem(
          QStringLiteral("Tabela de trabalho inválida na SQL da listagem: \"%1\".").arg(excerto(sql, p, f + 2)));
    const int n = numero.toInt();
    while (m_tabelas.size() < n)
      m_tabelas.append(QString());
    if (m_tabelas.at(n - 1).trimmed().isEmpty())
      m_tabelas[n - 1] = nomeTabela(n, s);
    sql.replace(QStringLiteral("[[f]%1]]").arg(n), m_tabelas.at(n - 1));
    sql.replace(QStringLiteral("[[F]%1]]").arg(n), m_tabelas.at(n - 1));
  }
  for (const QString &chave : {QStringLiteral("[[CTB"), QStringLiteral("[[PLIC"), QStringLiteral("[[MASTER")}) {
    if (!m_aliasPlic && chave == QLatin1String("[[PLIC"))
      continue;
    const QString alias = chave + QStringLiteral("]]");
    p = 0;
    while ((p = sql.indexOf(chave, p, Qt::CaseInsensitive)) >= 0) {
      // The alias in any capitals; a key that does not close right after is refused.
      if (QStringView(sql).mid(p, alias.size()).compare(alias, Qt::CaseInsensitive) != 0)
        throw ErroListagem(QStringLiteral("Referência de base de dados desconhecida na SQL da listagem: \"%1\".")
                               .arg(excerto(sql, p, sql.indexOf(QLatin1String("]]"), p) + 2)));
      const QString valor = valorAlias(chave);
      if (!valor.isEmpty() && !cn.attach(valor))
        throw ErroListagem(
            QStringLiteral("A base de dados %1 da listagem não está acessível: %2").arg(alias, cn.lastError()));
      sql.replace(p, alias.size(), valor);
      p += valor.size();
    }
  }
  DropTables(cn);
}

bool cls2022ListarFazSQL::executaProtegido(DbConnection &cn, const QString &sql, QString &erro,
                                           const QVariantList &valores) const {
  const bool ponto = cn.transactionDepth() > 0;
  if (ponto)
    cn.execProprio(QStringLiteral("SAVEPOINT qv_listagem"));
  const bool ok = cn.exec(sql, valores);
  if (!ok)
    erro = cn.lastError();
  if (ponto) {
    if (!ok)
      cn.execProprio(QStringLiteral("ROLLBACK TO SAVEPOINT qv_listagem"));
    cn.execProprio(QStringLiteral("RELEASE SAVEPOINT qv_listagem"));
  }
  return ok;
}

void cls2022ListarFazSQL::DropTables(DbConnection &cn) const {
  QString ignora;
  for (const QString &t : m_tabelas) {
    if (t.trimmed().isEmpty())
      continue;
    executaProtegido(cn, QStringLiteral("DROP TABLE ") + t, ignora);
    executaProtegido(cn, QStringLiteral("DROP VIEW ") + t, ignora);
  }
  cn.setLastError(QString());
}

void cls2022ListarFazSQL::InicializaSequencia() {
  if (m_uso == 0)
    m_sequencia = 0;
  else if (m_sequencia == 0)
    m_sequencia = m_ctx.numSeqMapa ? m_ctx.numSeqMapa() : 0;
}

void cls2022ListarFazSQL::CopiaTabelas(const cls2022ListarFazSQL &outro) {
  m_tabelas = outro.m_tabelas;
}

// ---------------------------------------------------------------- command blocks

void cls2022ListarFazSQL::executaBloco(const QString &bloco, DbConnection &cn, bool &terminar) {
  const auto inicio = [&](int n) { return semBrancos(bloco.left(n)); };
  const auto e = [&](int n, const char *k) { return inicio(n) == QLatin1String(k); };
  const auto qualquer = [&](int n, const QString &k) { return inicio(n).toUpper() == k; };
  if (e(6, "REPEAT") || e(6, "GETENC") || e(6, "NUMERA")) {
    const qsizetype fim = bloco.indexOf(QLatin1String("END"), 6);
    if (fim < 0) {
      QString m = QStringLiteral("Comando de Repetição Inválido");
      CV2004RotinasBase::MostraErro(m);
      return;
    }
    const QString argumento = semBrancos(bloco.mid(6, fim - 6)), consulta = bloco.mid(fim + 3);
    if (e(6, "REPEAT"))
      ProcessarRepeticao(consulta, argumento, cn);
    else if (e(6, "GETENC"))
      ProcessarDescritivoEncomenda(consulta, argumento, cn);
    else
      ProcessarNumeracao(consulta, argumento, cn);
    return;
  } else if (qualquer(8, QStringLiteral("RECURSOS"))) {
    ProcessarRecursos(bloco, cn);
    return;
  } else if (qualquer(10, QStringLiteral("ACESSORIOS")) || qualquer(7, QStringLiteral("MÓDULOS")) ||
             qualquer(5, QStringLiteral("PECAS"))) {
    ProcessarResumo(bloco, cn, terminar);
    return;
  } else if (qualquer(8, QStringLiteral("PRODUÇÃO"))) {
    ProcessarProducao(bloco, cn, terminar);
    return;
  } else if (qualquer(5, QStringLiteral("PLANO"))) {
    ProcessarPlano(bloco, cn);
    return;
  } else if (semBrancos(bloco).startsWith(QLatin1String("MAPACTB"))) {
    const QString b = semBrancos(bloco);
    const qsizetype fim = b.indexOf(QLatin1String("END"), 7);
    if (fim < 0) {
      QString m = QStringLiteral("Comando de Repetição Inválido");
      CV2004RotinasBase::MostraErro(m);
      return;
    }
    ProcessarMapaCtb(b.mid(7, fim - 7), cn);
    return;
  } else if (qualquer(5, QStringLiteral("SEQDT"))) {
    ProcessarSeqDatas(bloco, cn);
    return;
  }

  // A plain statement. A work table it creates is a temporary table of this
  // connection: no other window or workstation sees or drops it.
  QString sql = bloco;
  static const QRegularExpression cria(QStringLiteral("^\\s*CREATE\\s+(TABLE|VIEW)\\s+([A-Za-z0-9_]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto m = cria.match(sql);
  if (m.hasMatch() && m_tabelas.contains(m.captured(2), Qt::CaseInsensitive))
    sql.insert(m.capturedStart(1), QStringLiteral("TEMPORARY "));
  QString erro;
  if (executaProtegido(cn, sql, erro))
    return;
  if (semBrancos(bloco.trimmed()).toUpper().startsWith(QLatin1String("DROP")))
    return;
  m_erros = true;
  QString mensagem = bloco.trimmed();
  terminar = CV2004RotinasBase::MostraErro(mensagem, 1, 0, erro);
}

void cls2022ListarFazSQL::ProcessarRecursos(const QString &bloco, DbConnection &cn) {
  // "RECURSOS table, quantity, product reference": a block short of a comma does nothing.
  const QString resto = bloco.trimmed().mid(8);
  const qsizetype v1 = resto.indexOf(QLatin1Char(','));
  if (v1 < 0)
    return;
  const QString tabela = resto.left(v1).trimmed(), depois = resto.mid(v1 + 1);
  const qsizetype v2 = depois.indexOf(QLatin1Char(','));
  if (v2 < 0)
    return;
  cls2004ListaCalNec calculo(cn);
  calculo.setTabelasTrabalho(m_tabelas);
  calculo.CriarResumoNecessidades(depois.mid(v2 + 1).trimmed(),
                                  CV2004RotinasBase::ValorDeTexto(depois.left(v2).trimmed()), tabela);
}

void cls2022ListarFazSQL::ProcessarProducao(const QString &bloco, DbConnection &cn, bool &terminar) {
  // "PRODUÇÃO kind, 'code', number, table": a block short of a comma does nothing.
  // The block as far as it was read: the driver tells it with the failure.
  const auto falha = [&](const QString &texto, const QString &erro) {
    m_erros = true;
    QString mensagem = texto;
    terminar = CV2004RotinasBase::MostraErro(mensagem, 1, 0, erro);
  };
  QString resto = bloco.trimmed().mid(8);
  qsizetype v = resto.indexOf(QLatin1Char(','));
  if (v < 0)
    return;
  const int tipo = int(CV2004RotinasBase::TextoParaNumero(resto.left(v).trimmed()).rounded(0).raw() / Money::Unit);
  resto = resto.mid(v + 1);
  v = resto.indexOf(QLatin1Char(','));
  if (v < 0)
    return;
  const qsizetype a1 = resto.indexOf(QLatin1Char('\'')), a2 = a1 < 0 ? -1 : resto.indexOf(QLatin1Char('\''), a1 + 1);
  if (a2 < 0) {
    falha(resto, QStringLiteral("O código da folha ou ordem vai entre plicas."));
    return;
  }
  const QString codigo = resto.mid(a1 + 1, a2 - a1 - 1).trimmed();
  resto = resto.mid(v + 1);
  v = resto.indexOf(QLatin1Char(','));
  if (v < 0)
    return;
  const QString tabela = resto.mid(v + 1).trimmed();
  cls2004ListaCalNec calculo(cn);
  calculo.setTabelasTrabalho(m_tabelas);
  QString erro;
  if (!calculo.ChamadaListador(tipo, codigo, tabela, m_ctx.diaTrabalho(), erro))
    falha(bloco.trimmed(), erro);
}

void cls2022ListarFazSQL::ProcessarResumo(const QString &bloco, DbConnection &cn, bool &terminar) {
  using R = cls2004ListaCalNec::Resumo;
  const QString b = bloco.trimmed();
  const QString k = semBrancos(b.left(10)).toUpper();
  const R tipo = k.startsWith(QLatin1String("ACESSORIOS")) ? R::Acessorios
                 : k.startsWith(QStringLiteral("MÓDULOS")) ? R::Modulos
                                                           : R::Pecas;
  const QString resto = b.mid(tipo == R::Acessorios ? 10 : tipo == R::Modulos ? 7 : 5);
  const qsizetype v = resto.indexOf(QLatin1Char(','));
  if (v < 0) {
    QString m = cls2004ListaCalNec::TextoUsoComando(tipo);
    CV2004RotinasBase::MostraErro(m);
    return;
  }
  const QString origem = resto.left(v).trimmed(), destino = resto.mid(v + 1).trimmed();
  if (destino.left(2).toUpper() == QLatin1String("Z_")) {
    // A work table of the command: made anew with the columns the summary fills.
    static const char *const colunas[] = {
        "IdTopo INTEGER, IdPai INTEGER, Nivel INTEGER, Idprod INTEGER, Qt NUMERIC(19,4)",
        "RefID INTEGER, ProdID INTEGER, Nivel INTEGER, FilhoID INTEGER, Qt NUMERIC(19,4)",
        "IdFaseIN INTEGER, IdTopo INTEGER, IdPai INTEGER, Nivel INTEGER, QtPai NUMERIC(19,4)"};
    const QString chave =
        tipo == R::Pecas ? QString()
                         : QStringLiteral("IdLinha %1 PRIMARY KEY, ").arg(cn.dialect().typeName(ColumnType::Identity));
    const QString cria =
        QStringLiteral("CREATE %1TABLE %2 (%3%4)")
            .arg(m_tabelas.contains(destino, Qt::CaseInsensitive) ? QStringLiteral("TEMPORARY ") : QString(), destino,
                 chave, QString::fromLatin1(colunas[int(tipo)]));
    QString erro;
    executaProtegido(cn, QStringLiteral("DROP TABLE ") + destino, erro);
    if (!executaProtegido(cn, cria, erro)) {
      m_erros = true;
      QString mensagem = cria;
      terminar = CV2004RotinasBase::MostraErro(mensagem, 1, 0, erro);
      return;
    }
  }
  cls2004ListaCalNec(cn).CriarResumo(tipo, origem, destino);
}

void cls2022ListarFazSQL::ProcessarComandos(QString &sql, DbConnection &cn) {
  m_erros = false;
  try {
    SubstituirTabelasEBases(sql, cn);
  } catch (const ErroTabelaTrabalho &e) {
    // Told as a failing block is, with no block's text: "TERMINAR" gives back
    // no SQL; otherwise the run goes on with the text as far as it was resolved.
    m_erros = true;
    QString mensagem;
    if (CV2004RotinasBase::MostraErro(mensagem, 1, 0, e.mensagem())) {
      sql.clear();
      return;
    }
  }
  const QString copia = sql;
  int n = ContaComandos(sql);
  if (InicioComandos)
    InicioComandos(n);
  const QString t = RetiraComentarios(sql);
  qsizetype p = 0;
  bool terminar = false;
  // Block by block; a "#[" with no "]#" after it, and whatever follows, does not run.
  while (!terminar && (p = t.indexOf(QLatin1String("#["), p)) >= 0) {
    const qsizetype f = t.indexOf(QLatin1String("]#"), p + 2);
    if (f < 0)
      break;
    int passo = 1;
    if (PassoComando)
      PassoComando(passo);
    const QString bloco = RetiraComentarios(t.mid(p + 2, qMax<qsizetype>(0, f - p - 3)));
    executaBloco(bloco, cn, terminar);
    p = f + 2;
  }
  if (FimComandos)
    FimComandos();
  sql = copia;
}

QString cls2022ListarFazSQL::Prepara(const QString &sql, DbConnection &cn) {
  QString s = ProcessarSQLFiltro(sql);
  SubstituirConfiguracoes(s);
  LigaBases(s, cn);
  ProcessarComandos(s, cn);
  return RetiraComandosSQL(s);
}
