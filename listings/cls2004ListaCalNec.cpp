/*
 * Works out what a product or production order needs by walking production sheets down through
 * their inputs and adding rows to a work table as it goes. One road totals products, equipment and
 * people into m_tabela, a second writes the three sheet summaries into a caller's table, a third
 * lists the explosion line by line, and a last one tests whether a new composition would close a
 * circle. Statements go through emPonto, which undoes a failed one by itself. m_tabela and
 * m_caminho are shared by the roads, so an entry point must set the table and clear the path
 * before it starts the recursion.
 */
#include "cls2004ListaCalNec.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace {

// Null counts as zero, so an empty quantity or time column adds nothing. A value that Money cannot
// take directly is read as text instead.
Money quantidade(const QVariant &v) {
  if (v.isNull())
    return Money();
  if (const auto m = Money::fromVariantChecked(v))
    return *m;
  return CV2004RotinasBase::ValorDeTexto(v.toString());
}

void mostra(const char *texto, const QString &descricao) {
  QString m = QString::fromUtf8(texto);
  CV2004RotinasBase::MostraErro(m, 0, 0, descricao);
}

} // namespace

// Runs one step inside its own begin and commit, so that a failure undoes only that step and
// leaves the earlier work usable. If begin returns false the step still runs, and then neither
// commit nor rollback is called here.
bool cls2004ListaCalNec::emPonto(const std::function<bool()> &passo, QString &erro) {
  const bool ponto = m_cn.begin();
  if (passo()) {
    if (ponto)
      m_cn.commit();
    return true;
  }
  // Read before the rollback, which could otherwise replace the error of the step with its own
  // state.
  erro = m_cn.lastError();
  if (ponto)
    m_cn.rollback();
  return false;
}

bool cls2004ListaCalNec::executa(const QString &sql, const QVariantList &valores, QString &erro) {
  return emPonto([&] { return m_cn.exec(sql, valores); }, erro);
}

bool cls2004ListaCalNec::consulta(QSqlQuery &q, const QString &sql, const QVariantList &valores, QString &erro) {
  return emPonto([&] { return m_cn.query(q, sql, valores); }, erro);
}

// Rebuilds the table from nothing and explodes the product into it. False comes with the reason in
// m_msgErro, and rows already written by then stay in the table.
bool cls2004ListaCalNec::CriarResumoNecessidades(const QString &refProduto, Money qt, const QString &tabela) {
  m_msgErro.clear();
  m_tabela = tabela;
  m_caminho.clear();
  QString erro, ignora;
  // The drop fails when the table does not exist yet, which is normal on a first run; its error
  // goes to a variable nobody reads. Because emPonto rolls the failure back, the CREATE that
  // follows can still run.
  executa(QStringLiteral("DROP TABLE ") + tabela, {}, ignora);
  // Only a name listed in m_trabalho becomes a temporary table; another name gives a permanent
  // one.
  const bool temporaria = m_trabalho.contains(tabela, Qt::CaseInsensitive);
  QSqlQuery q;
  if (!executa(QStringLiteral("CREATE %1TABLE %2 ( IDPROD INT, QTNEC NUMERIC(19,4), Tipo SMALLINT) ")
                   .arg(temporaria ? QStringLiteral("TEMPORARY ") : QString(), tabela),
               {}, erro) ||
      !consulta(q, QStringLiteral("SELECT IdProduto FROM Produto WHERE RefProduto = ?"),
                {CV2004RotinasBase::TextoGuardado(refProduto)}, erro)) {
    m_msgErro = erro;
    mostra("FALHA AO PROCESSAR NECESSIDADES", erro);
    return false;
  }
  // A reference that matches no product goes on as id 0. When no product has that id,
  // LerFichaTecnica returns false and the message names the product as ID=0.
  const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
  q = QSqlQuery();
  // The two factors are multiplied in CalcularRecursos, so 1 and qt ask for exactly qt of the top
  // product.
  return CalcularRecursos(id, Money::fromInt(1), qt);
}

// Finds the sheet that makes a product and how many runs of it give one unit. False means there is
// no such product or no sheet that outputs it, with ref still filled for the message; a database
// error is thrown as a QString, which CalcularRecursos catches.
bool cls2004ListaCalNec::LerFichaTecnica(qint64 idProduto, QString &ref, QString &codFolha, Money &fator) {
  // Stands in for the reference until the product row is read, so a message can name the product
  // even when the id is unknown.
  ref = QStringLiteral("ID=%1").arg(idProduto);
  codFolha.clear();
  QString erro;
  QSqlQuery q;
  if (!consulta(q, QStringLiteral("SELECT RefProduto, DescProduto, IdFolhaRef FROM Produto WHERE IdProduto = ?"),
                {idProduto}, erro))
    throw erro;
  if (!q.next())
    return false;
  ref = q.value(0).toString().trimmed();
  // A null IdFolhaRef reads as 0, which skips the product's own sheet and goes straight to the
  // search over all sheets.
  const qint64 folha = q.value(2).toLongLong();
  // The yield of the product's own sheet when it makes the product, else of any sheet that does.
  static const QString saidas = QStringLiteral("SELECT FF.Qt, FP.CodFolha FROM FolhaSaidas_Finais FF "
                                               "INNER JOIN FolhaProducao FP ON FF.IdFolha = FP.IdFolha "
                                               "WHERE FF.IdProduto = ?");
  bool daFolha = false;
  if (folha > 0) {
    // Whether the product's own sheet makes it: the rows an update that
    // changes nothing touches.
    if (!consulta(q,
                  QStringLiteral("UPDATE FolhaSaidas_Finais SET Idproduto = Idproduto "
                                 "WHERE IdFolha = ? AND IdProduto = ?"),
                  {folha, idProduto}, erro))
      throw erro;
    if (q.numRowsAffected() > 0) {
      if (!consulta(q, saidas + QStringLiteral(" AND FF.IdFolha = ?"), {idProduto, folha}, erro))
        throw erro;
      daFolha = q.next();
    }
  }
  if (!daFolha) {
    if (!consulta(q, saidas, {idProduto}, erro))
      throw erro;
    if (!q.next())
      return false;
  }
  // Both ways of getting here leave q standing on a row of the same select, so column 0 is the
  // yield and column 1 the sheet code in either case.
  codFolha = q.value(1).toString().trimmed();
  const Money rendimento = quantidade(q.value(0));
  fator = Money::fromInt(1);
  // The factor is the inverse of the yield: a sheet that gives 4 units per run has 0.25, so 10
  // units take 2.5 runs. A yield of zero, null or below zero keeps the factor at 1, and so does a
  // division that gives no value.
  if (rendimento > Money())
    fator = Money::fromInt(1).divide(rendimento).value_or(Money::fromInt(1));
  return true;
}

// The quantity needed is fator1 times fator2: on a nested call, the input quantity per run and the
// runs of the parent sheet. Errors are caught at the level where they happen and become false, so
// no exception crosses the recursion and the path is unwound properly.
bool cls2004ListaCalNec::CalcularRecursos(qint64 idProduto, Money fator1, Money fator2) {
  try {
    QString ref, codFolha, erro;
    Money fator;
    // A product without a sheet ends the explosion with false, also when it is met deep down as an
    // input. This reason is left in m_msgErro without a message box, unlike the circle below.
    if (!LerFichaTecnica(idProduto, ref, codFolha, fator)) {
      m_msgErro = QStringLiteral("(PN):O Produto [%1] não tem ficha técnica ").arg(ref);
      return false;
    }
    // Tested after the sheet is read because the message needs ref. The path holds only the
    // products above this one, so the same input may appear in two separate branches.
    if (m_caminho.contains(idProduto)) {
      // A sheet whose inputs lead back to the product: reported, not followed.
      m_msgErro = QStringLiteral("(PN):O Produto [%1] entra na sua própria composição ").arg(ref);
      mostra("FALHA AO PROCESSAR NECESSIDADES", m_msgErro);
      return false;
    }
    // The number of runs of this sheet that the needed quantity takes. With 10 needed and a yield
    // of 4 it is 1 x 10 x 0.25 = 2.5, and the times and inputs below scale with it.
    const Money corridas = fator1.multiply(fator2).multiply(fator);
    QSqlQuery q;
    if (!consulta(q,
                  QStringLiteral("SELECT FF.Tempo, FF.Arranque, FF.IdEquip FROM FolhaProducao F "
                                 "INNER JOIN FolhaFase FA ON F.IdFolha = FA.IdFolha "
                                 "INNER JOIN FolhaFase_EQUIP FF ON FA.IdFase = FF.IdFase "
                                 "WHERE F.CodFolha = ? ORDER BY FA.NumFase, FF.NumLinha"),
                  {codFolha}, erro))
      throw erro;
    // The rows are gathered first and registered afterwards, because RegistarNecessidade runs
    // statements of its own while q would still be open. With a time of 2, a set-up of 5 and 2.5
    // runs, the equipment gets 2 x 2.5 + 5 = 10.
    QList<QPair<qint64, Money>> registos;
    while (q.next()) // the set-up time once per visit of the product
      registos.append({q.value(2).toLongLong(), quantidade(q.value(0)).multiply(corridas) + quantidade(q.value(1))});
    for (const auto &[id, qtd] : registos)
      RegistarNecessidade(id, qtd, 1);
    // The list is used again for people; equipment rows left in it would be registered a second
    // time as Tipo 2.
    registos.clear();
    if (!consulta(q,
                  QStringLiteral("SELECT FF.Tempo, FF.Quantidade, FF.IdPessoa FROM FolhaProducao F "
                                 "INNER JOIN FolhaFase FA ON F.IdFolha = FA.IdFolha "
                                 "INNER JOIN FolhaFase_PESSOA FF ON FA.IdFase = FF.IdFase "
                                 "WHERE F.CodFolha = ? ORDER BY FA.NumFase, FF.NumLinha"),
                  {codFolha}, erro))
      throw erro;
    while (q.next())
      registos.append(
          {q.value(2).toLongLong(), quantidade(q.value(0)).multiply(quantidade(q.value(1))).multiply(corridas)});
    for (const auto &[id, qtd] : registos)
      RegistarNecessidade(id, qtd, 2);
    if (!consulta(q,
                  QStringLiteral("SELECT P.RefProduto, P.IdProduto, P.DescProduto, P.TipoProdProduto, FF.Qt "
                                 "FROM FolhaProducao F INNER JOIN FolhaFase FA ON F.IdFolha = FA.IdFolha "
                                 "INNER JOIN FolhaFase_IN FF ON FA.IdFase = FF.IdFase "
                                 "INNER JOIN Produto P ON FF.IdProduto = P.IdProduto "
                                 "WHERE F.CodFolha = ? AND FF.Origem = 0 ORDER BY FA.NumFase, FF.NumLinha"),
                  {codFolha}, erro))
      throw erro;
    struct Entrada {
      qint64 id;
      int tipo;
      Money qt;
    };
    QList<Entrada> entradas;
    while (q.next())
      entradas.append({q.value(1).toLongLong(), q.value(3).toInt(), quantidade(q.value(4))});
    // Lets go of the result set before the recursion, which opens further queries on the same
    // connection.
    q = QSqlQuery();
    if (entradas.isEmpty())
      return RegistarNecessidade(idProduto, Money(), 0);
    // The product itself gets a row as well as its inputs, so semi-finished products appear in the
    // table beside the materials they are made from.
    bool ok = RegistarNecessidade(idProduto, fator1.multiply(fator2), 0);
    m_caminho.append(idProduto);
    for (const Entrada &e : entradas) {
      if (!ok)
        break;
      // A non-zero TipoProdProduto is exploded through its own sheet, while zero is registered as
      // it is. With 3 per run and 2.5 runs, both ways ask for 7.5 of the input.
      ok = e.tipo != 0 ? CalcularRecursos(e.id, e.qt, corridas) : RegistarNecessidade(e.id, e.qt.multiply(corridas), 0);
    }
    // Reached after a failed input too, since nested calls return false instead of throwing.
    // Without it the product would stay on the path and be taken for a circle when met in another
    // branch.
    m_caminho.removeLast();
    return ok;
  } catch (const QString &erro) {
    mostra("FALHA A INESPERADA A PROCESSAR NECESSIDADES", erro);
    m_msgErro = QStringLiteral("(PN)/SYS=") + erro;
    return false;
  }
}

// Keeps one row per pair of IdProd and Tipo and adds to it: needs of 7.5 and 2.5 for the same
// input end as one row of 10. Tipo is 0 for products, 1 for equipment and 2 for people. It has to
// be part of the key, because IdProd holds ids from three different tables that can share a
// number.
bool cls2004ListaCalNec::RegistarNecessidade(qint64 idProd, Money qtd, int tipo) {
  QString erro;
  // The quantity travels as text with four decimals and is cast in the SQL, to match the
  // NUMERIC(19,4) column without passing through a double.
  const QString valor = qtd.toString(4);
  QSqlQuery q;
  bool ok =
      consulta(q,
               QStringLiteral("UPDATE %1 SET QtNec = QtNec + CAST(? AS NUMERIC(19,4)) WHERE IdProd = ? AND Tipo = ?")
                   .arg(m_tabela),
               {valor, idProd, tipo}, erro);
  // No row touched means the pair is new, so it is inserted. This relies on the UPDATE having
  // succeeded, hence the test of ok first.
  if (ok && q.numRowsAffected() < 1)
    ok = executa(QStringLiteral("INSERT INTO %1 ( IdProd, QtNec, Tipo ) VALUES ( ?, CAST(? AS NUMERIC(19,4)), ? )")
                     .arg(m_tabela),
                 {idProd, valor, tipo}, erro);
  if (ok)
    return true;
  mostra("FALHA AO REGISTAR NECESSIDADE", erro);
  m_msgErro = QStringLiteral("(CN)/SYS=") + erro;
  return false;
}

// ------------------------------------------------------------ sheet summaries

namespace {

// This array and ColunasUso are indexed by int(tipo), so their entries must stay in the order of
// the Resumo values.
const char *const PalavraResumo[] = {"ACESSORIOS", "MÓDULOS", "PECAS"};
const char *const ColunasUso[] = {"IdLinha, Nivel, IdPai, IdProd, Qt", "IdLinha, RefId, ProdID, Nivel, FilhoID, Qt",
                                  "IdFaseIN, IdTopo, IdPai, Nivel, QtPai"};

// The lines of a product's reference sheet.
const QString JuncaoFolha = QStringLiteral(
    "FROM Produto P INNER JOIN FolhaProducao FP ON P.IdFolhaRef = FP.IdFolha "
    "INNER JOIN FolhaFase FF ON FP.IdFolha = FF.IdFolha INNER JOIN FolhaFase_IN FI ON FF.IdFase = FI.IdFase "
    "WHERE P.IdProduto = ? AND FI.TabFaseIN = 0 ");

} // namespace

QString cls2004ListaCalNec::TextoUso(Resumo tipo) {
  const QString k = QString::fromUtf8(PalavraResumo[int(tipo)]);
  return QStringLiteral("#[%1 TABELA_ORIGEM, TABELA_DESTINO \r\n  TABELA_ORIGEM (RefID, ProdID, QT) \r\n"
                        "  TABELA_DESTINO (%2 )\r\n ]#")
      .arg(k, QString::fromUtf8(ColunasUso[int(tipo)]));
}

QString cls2004ListaCalNec::TextoUsoComando(Resumo tipo) {
  static const char *const colunas[] = {"IdLinha, Nivel, IdTopo, IdPai, IdProd, Qt",
                                        "IdLinha, RefID, ProdID, Nivel, FilhoID, Qt",
                                        "IdFaseIN, IdTopo, IdPai, Nivel, QtPai"};
  return QStringLiteral("#[%1 TABELA_ORIGEM, TABELA_DESTINO \r\n  TABELA_ORIGEM (RefID, ProdID, QT) \r\n"
                        "  TABELA_DESTINO (%2 )\r\n ]#")
      .arg(QString::fromUtf8(PalavraResumo[int(tipo)]), QString::fromUtf8(colunas[int(tipo)]));
}

// Shows the text, either the SQL that failed or a sentence, with the usage text below it. It
// returns false in every case so that callers can report and leave in one statement.
bool cls2004ListaCalNec::falhaResumo(Resumo tipo, const QString &texto) {
  QString m = texto + QStringLiteral("\r\n") + TextoUso(tipo);
  CV2004RotinasBase::MostraErro(m);
  return false;
}

// filtro is glued on after the WHERE of JuncaoFolha, so it has to begin with AND. The rows are
// copied into linhas before returning, which lets callers recurse while looping over them; on
// failure linhas is left as it was.
bool cls2004ListaCalNec::linhasFolha(qint64 idProduto, const QString &filtro, QList<LinhaFolha> &linhas, Resumo tipo) {
  const QString sql = QStringLiteral("SELECT FI.TipoFaseIN, FI.IdProduto, FI.QT ") + JuncaoFolha + filtro;
  QSqlQuery q;
  QString erro;
  if (!consulta(q, sql, {idProduto}, erro))
    return falhaResumo(tipo, sql);
  linhas.clear();
  while (q.next())
    linhas.append({q.value(0).toInt(), q.value(1).toLongLong(), quantidade(q.value(2))});
  return true;
}

// Explodes each row of origem into destino, a table that must already exist with the columns of
// that summary. The first failure ends the run, and rows written before it remain.
void cls2004ListaCalNec::CriarResumo(Resumo tipo, const QString &origem, const QString &destino) {
  const QString sql = QStringLiteral("SELECT RefID, ProdID, QT FROM ") + origem;
  QSqlQuery q;
  QString erro;
  if (!consulta(q, sql, {}, erro)) {
    falhaResumo(tipo, sql);
    return;
  }
  struct Origem {
    qint64 ref, prod;
    Money qt;
  };
  QList<Origem> linhas;
  while (q.next())
    linhas.append({q.value(0).toLongLong(), q.value(1).toLongLong(), quantidade(q.value(2))});
  q = QSqlQuery();
  for (const Origem &o : linhas) {
    // Each source row starts with an empty path and a fresh level count, so the same product in
    // two source rows is not mistaken for a circle.
    m_caminho.clear();
    int nivel = 0;
    const bool ok = tipo == Resumo::Acessorios ? ExplodirAcessorios(destino, o.ref, o.prod, o.qt, nivel)
                    : tipo == Resumo::Modulos  ? ExplodirModulos(destino, o.ref, o.prod, o.prod, o.qt, 0)
                                               : ExplodirPecas(destino, o.ref, o.prod, o.qt, nivel);
    if (!ok)
      return;
  }
}

// A product met again below itself: reported, not followed.
#define QV_GUARDA_CICLO(tipo, id)                                                                                      \
  if (m_caminho.contains(id))                                                                                          \
    return falhaResumo(tipo, QStringLiteral("O produto %1 entra na sua própria composição.").arg(id));                 \
  m_caminho.append(id);                                                                                                \
  const auto sai = qScopeGuard([this] { m_caminho.removeLast(); });

bool cls2004ListaCalNec::ExplodirAcessorios(const QString &destino, qint64 idTopo, qint64 idProduto, Money qt,
                                            int &nivel) {
  // Puts the product on the path and takes it off again at whichever return ends the call. A
  // product may therefore be reached by two branches, but A inside B inside A is refused.
  QV_GUARDA_CICLO(Resumo::Acessorios, idProduto)
  QList<LinhaFolha> linhas;
  // The order by type matters: type 3 lines are written first, with the level of this product,
  // before a type 4 line recurses and raises the shared nivel.
  if (!linhasFolha(idProduto, QStringLiteral("AND FI.TipoFaseIN IN (3, 4) ORDER BY FI.TipoFaseIN, FI.NumLinha"), linhas,
                   Resumo::Acessorios))
    return false;
  if (!linhas.isEmpty())
    ++nivel; // counts the products met with lines, not the depth
  // A type 4 line is not written itself but opened, and a type 3 line becomes a row. Quantities
  // multiply on the way down: 2 of a type 4 product whose sheet asks for 3 of an accessory give a
  // row of 6.
  for (const LinhaFolha &l : linhas) {
    const Money q = l.qt.multiply(qt);
    if (l.tipo == 4) {
      if (!ExplodirAcessorios(destino, idTopo, l.produto, q, nivel))
        return false;
      continue;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (Nivel, IdTopo, IdPai, IdProd, Qt) VALUES (?, ?, ?, ?, "
                                       "CAST(? AS NUMERIC(19,4)))")
                            .arg(destino);
    QString erro;
    if (!executa(sql, {nivel, idTopo, idProduto, l.produto, q.toString(4)}, erro))
      return falhaResumo(Resumo::Acessorios, sql);
  }
  return true;
}

bool cls2004ListaCalNec::ExplodirModulos(const QString &destino, qint64 refId, qint64 prodId, qint64 idProduto,
                                         Money qt, int nivel) {
  // nivel is passed by value here, so it is the real depth: 0 for the product of the source row, 1
  // for its type 4 lines, and so on. Each product writes its own row before its lines are opened.
  QV_GUARDA_CICLO(Resumo::Modulos, idProduto)
  const QString sql = QStringLiteral("INSERT INTO %1 (Nivel, RefID, ProdID, FilhoID, Qt) VALUES (?, ?, ?, ?, "
                                     "CAST(? AS NUMERIC(19,4)))")
                          .arg(destino);
  QString erro;
  if (!executa(sql, {nivel, refId, prodId, idProduto, qt.toString(4)}, erro))
    return falhaResumo(Resumo::Modulos, sql);
  QList<LinhaFolha> linhas;
  if (!linhasFolha(idProduto, QStringLiteral("AND FI.TipoFaseIN IN (4)"), linhas, Resumo::Modulos))
    return false;
  for (const LinhaFolha &l : linhas)
    if (!ExplodirModulos(destino, refId, prodId, l.produto, l.qt, nivel + 1))
      return false;
  return true;
}

bool cls2004ListaCalNec::ExplodirPecas(const QString &destino, qint64 idTopo, qint64 idProduto, Money qt, int &nivel) {
  QV_GUARDA_CICLO(Resumo::Pecas, idProduto)
  ++nivel;
  // One INSERT copies all type 0 lines of the sheet. QtPai is the quantity of the product that
  // owns the sheet, not of the line, whose own quantity can be found through IdFaseIN.
  const QString sql = QStringLiteral("INSERT INTO %1 (IdFaseIN, IdTopo, Idpai, Nivel, QtPai) SELECT FI.IdFaseIN, "
                                     "CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), "
                                     "CAST(? AS NUMERIC(19,4)) ")
                          .arg(destino) +
                      JuncaoFolha + QStringLiteral("AND FI.TipoFaseIN IN (0)");
  QString erro;
  // The values follow the question marks: four in the select list, then idProduto once more for
  // the WHERE of JuncaoFolha, which comes last.
  if (!executa(sql, {idTopo, idProduto, nivel, qt.toString(4), idProduto}, erro))
    return falhaResumo(Resumo::Pecas, sql);
  QList<LinhaFolha> linhas;
  if (!linhasFolha(idProduto, QStringLiteral("AND FI.TipoFaseIN IN (0) ORDER BY FI.TipoFaseIN"), linhas, Resumo::Pecas))
    return false;
  // The same lines are now followed down as products. One whose sheet has no type 0 lines inserts
  // nothing and ends its branch, though it still raised the shared nivel.
  for (const LinhaFolha &l : linhas)
    if (!ExplodirPecas(destino, idTopo, l.produto, l.qt.multiply(qt), nivel))
      return false;
  return true;
}

// -------------------------------------------------------- requirements explosion

namespace {

// Thrown from any depth of the recursions below and caught once, in calcula or ValidaComposicao,
// so the levels between need no error handling.
struct ErroProducao {
  QString texto;
};

} // namespace

// Writes one line of the explosion and returns its new id, which callers keep so that the line can
// be marked later. Item starts at 0; ExplodirComponentes sets it to 1 on lines that are not broken
// down further.
qint64 cls2004ListaCalNec::InserirNecessidade(int tipoRaiz, qint64 idRaiz, qint64 idNo, int nivel, qint64 idComposto,
                                              qint64 idCompoe, Money qt, qint64 idFase, qint64 faseMove) {
  QVariant id;
  QString erro;
  if (!emPonto(
          [&] {
            id = m_cn.insertReturningId(
                QStringLiteral("INSERT INTO %1 (TipoRaiz, IdRaiz, IdNo, Nivel, IdComposto, IdCompoe, Item, Qt, "
                               "DtNecessidade, IdFase, FaseMove) VALUES (?, ?, ?, ?, ?, ?, 0, CAST(? AS "
                               "NUMERIC(19,4)), ?, ?, ?)")
                    .arg(m_tabela),
                {tipoRaiz, idRaiz, idNo, nivel, idComposto, idCompoe, qt.toString(4), m_data, idFase, faseMove},
                QStringLiteral("IdNecessidade"));
            // An invalid id counts as a failed step, so emPonto rolls it back and the error is
            // thrown.
            return id.isValid();
          },
          erro))
    throw ErroProducao{erro};
  return id.toLongLong();
}

bool cls2004ListaCalNec::CriarTabelaNecessidades(const QString &nome) {
  QString tabela = nome;
  // An empty name asks for a numbered table: sequence number 7 gives Z_NECESSIDADES7. A number
  // above 32767 is refused before anything is created.
  if (tabela.isEmpty()) {
    const int n = m_numSeqMapa ? m_numSeqMapa() : 0;
    if (n > 32767) {
      m_msgErro = QStringLiteral("Falha ao criar tabela de necessidades !");
      return false;
    }
    tabela = QStringLiteral("Z_NECESSIDADES%1").arg(n);
  }
  // Later inserts go to m_tabela, so this also decides where a following calcula with criaTabela
  // false will write.
  m_tabela = m_sTabela = tabela;
  const QString cria =
      QStringLiteral("CREATE %1TABLE %2 (IdNecessidade %3 PRIMARY KEY, TipoRaiz SMALLINT NULL, IdRaiz INTEGER NULL, "
                     "IdNo INTEGER NULL, Nivel SMALLINT NULL, IdComposto INTEGER NULL, IdCompoe INTEGER NULL, "
                     "Item SMALLINT NULL, Qt NUMERIC(19,4) NULL, DtNecessidade VARCHAR(10) NULL, IdFase INTEGER NULL, "
                     "FaseMove INTEGER NULL)")
          .arg(m_trabalho.contains(tabela, Qt::CaseInsensitive) ? QStringLiteral("TEMPORARY ") : QString(), tabela,
               m_cn.dialect().typeName(ColumnType::Identity));
  QString ignora;
  if (!executa(cria, {}, ignora)) {
    m_msgErro = QStringLiteral("Falha ao criar tabela de necessidades !");
    return false;
  }
  return true;
}

bool cls2004ListaCalNec::CalculoNecessidades(int tipo, qint64 idRaiz, const QString &codigo, int tipoTabela,
                                             const QString &nomeTabela, bool criaTabela, QString &erro) {
  return calcula(tipo, idRaiz, codigo, tipoTabela, nomeTabela, criaTabela, false, erro);
}

bool cls2004ListaCalNec::CalculoNecessidadesOLD(int tipo, qint64 idRaiz, const QString &codigo, int tipoTabela,
                                                const QString &nomeTabela, QString &erro) {
  return calcula(tipo, idRaiz, codigo, tipoTabela, nomeTabela, true, true, erro);
}

// With criaTabela the root is looked up from codigo. Without it, idRaiz is used as given, and
// codigo and nomeTabela are ignored: rows are added to the table already in m_tabela. Some
// refusals set only m_msgErro, while thrown errors arrive in falha, so a caller needs both to know
// the reason.
bool cls2004ListaCalNec::calcula(int tipo, qint64 idRaiz, const QString &codigo, int tipoTabela,
                                 const QString &nomeTabela, bool criaTabela, bool antiga, QString &falha) {
  try {
    // An ErroProducao leaves ExplodirComponentes without taking products off the path, so what an
    // earlier failed run left there has to go first.
    m_caminho.clear();
    QString erro;
    QSqlQuery q;
    if (criaTabela) {
      if (tipoTabela == 1) {
        if (nomeTabela.trimmed().isEmpty()) {
          m_msgErro = QStringLiteral("Nome Tabela Inválido !");
          return false;
        }
        QString ignora;
        executa(QStringLiteral("DROP TABLE ") + nomeTabela, {}, ignora);
        if (!CriarTabelaNecessidades(nomeTabela))
          return false;
      } else if (!CriarTabelaNecessidades(QString())) {
        return false;
      }
    }
    if (tipo != 0 && tipo != 1)
      throw ErroProducao{
          QStringLiteral("Tipo de raiz inválido (%1): 0 folha de fabrico, 1 ordem de produção.").arg(tipo)};
    if (criaTabela) {
      if (!consulta(q,
                    tipo == 0 ? QStringLiteral("SELECT IdFolha FROM FolhaProducao WHERE CodFolha = ?")
                              : QStringLiteral("SELECT IdOrdem FROM OrdemProducao WHERE CodOrdem = ?"),
                    {codigo}, erro))
        throw ErroProducao{erro};
      idRaiz = q.next() ? q.value(0).toLongLong() : 0;
      if (idRaiz < 1) {
        m_msgErro =
            tipo == 0 ? QStringLiteral("Folha de Fabrico não encontrada !") : QStringLiteral("Produto Inexistente !");
        return false;
      }
    }
    // The earlier form reads no sub-orders: its root lines carry no mark of them.
    const QString subOrdem = antiga ? QStringLiteral("0") : QStringLiteral("MAX(OP.TemSubOrdem)");
    // Lines of the same product fold into one root with their quantities added: 2 in one phase and
    // 3 in another give one root of 5. MAX only picks one phase id for the group. The test on
    // Origem also drops the phases without inputs that the LEFT JOIN lets through.
    const QString sql =
        tipo == 0 ? QStringLiteral("SELECT 0 AS TemSubOrdem, MAX(FFI.IdProduto), SUM(FFI.Qt), MAX(FFI.IdFase), "
                                   "MAX(FFI.IdFaseIn) FROM FolhaFase FF LEFT JOIN FolhaFase_IN FFI ON FF.IdFase = "
                                   "FFI.IdFase LEFT JOIN Produto P ON FFI.IdProduto = P.IdProduto "
                                   "WHERE FFI.Origem = 0 AND FF.IdFolha = ? GROUP BY FFI.IdProduto")
                  : QStringLiteral("SELECT %1, MAX(OFI.IdProduto), SUM(OFI.Qt), MAX(OFI.IdFase), "
                                   "MAX(OFI.IdFaseIn) FROM OrdemFase OFASE %2LEFT JOIN OrdemFase_IN OFI ON "
                                   "OFASE.IdFase = OFI.IdFase LEFT JOIN Produto P ON OFI.IdProduto = P.IdProduto "
                                   "WHERE OFI.Origem = 0 AND OFASE.IdOrdem = ? GROUP BY P.IdProduto")
                        .arg(subOrdem, antiga ? QString()
                                              : QStringLiteral("LEFT JOIN OrdemProducao OP ON OFASE.IdOrdem = "
                                                               "OP.IdOrdem "));
    if (!consulta(q, sql, {idRaiz}, erro))
      throw ErroProducao{erro};
    struct Raiz {
      int temSub;
      qint64 produto;
      Money qt;
      qint64 fase, faseMove;
    };
    QList<Raiz> raizes;
    while (q.next())
      raizes.append({q.value(0).toInt(), q.value(1).toLongLong(), quantidade(q.value(2)), q.value(3).toLongLong(),
                     q.value(4).toLongLong()});
    // A root without inputs is a success that leaves the table without new rows.
    if (raizes.isEmpty())
      return true;
    // The first row speaks for them all, since they belong to one order and so carry the same
    // mark. For a sheet, or the earlier form, the mark is the constant 0 and this part is skipped.
    if (raizes.first().temSub == 1) {
      // Each sub-order: a marker row, then its own inputs at their quantities.
      if (!consulta(q, QStringLiteral("SELECT IdOrdem FROM OrdemProducao WHERE IdOrdemRef = ? AND IdOrdem <> ?"),
                    {idRaiz, idRaiz}, erro))
        throw ErroProducao{erro};
      QList<qint64> subOrdens;
      while (q.next())
        subOrdens << q.value(0).toLongLong();
      for (const qint64 sub : subOrdens) {
        InserirNecessidade(tipo, sub, 0, 0, 0, 0, Money(), 0, 0);
        // Order mode reads the inputs of the sub-order itself, with factor 1 because they are
        // already full quantities. The -1 says there is no line above to mark when the sub-order
        // has no inputs.
        ExplodirComponentes(0, 0, 0, tipo, sub, 1.0, true, -1);
      }
    }
    for (const Raiz &r : raizes) {
      // A root line names itself as node, composite and component at level 0. Its product id then
      // stays the IdNo of everything below, which keeps the rows of one branch together.
      const qint64 linha =
          InserirNecessidade(tipo, idRaiz, r.produto, 0, r.produto, r.produto, r.qt, r.fase, r.faseMove);
      ExplodirComponentes(r.produto, r.produto, 0, tipo, idRaiz, r.qt.toDouble(), false, linha);
    }
    return true;
  } catch (const ErroProducao &e) {
    falha = e.texto;
    return false;
  }
}

bool cls2004ListaCalNec::ChamadaListador(int tipo, const QString &codigo, const QString &tabela, const QDate &data,
                                         QString &erro) {
  m_msgErro.clear();
  setDataTrabalho(data);
  erro.clear();
  CalculoNecessidades(tipo, 0, codigo, 1, tabela, true, erro);
  return erro.isEmpty();
}

// ------------------------------------------------------------ composition check

bool cls2004ListaCalNec::ValidaComposicao(qint64 idComposto, qint64 idCompoe, QString &erro) {
  // False with an empty erro means the composition is refused because it would close a circle;
  // false with a text means the database failed.
  erro.clear();
  const QString tabela = QStringLiteral("TMP%1").arg(m_numSeqMapa ? m_numSeqMapa() : 0);
  if (!executa(QStringLiteral("CREATE TEMPORARY TABLE %1 ( IdProduto INTEGER , IdCompoe INTEGER , Nivel SMALLINT ) ")
                   .arg(tabela),
               {}, erro))
    return false;
  bool valida = false;
  // A product made of itself is refused at once, without a walk.
  if (idComposto != idCompoe) {
    try {
      if (!executa(QStringLiteral("INSERT INTO %1 (IdProduto, IdCompoe, Nivel) VALUES (?, ?, 0)").arg(tabela),
                   {idComposto, idCompoe}, erro))
        throw ErroProducao{erro};
      // Shared by the whole walk, so that a component used in many places is opened only once. It
      // starts with idCompoe because the walk begins there.
      QSet<qint64> vistos{idCompoe};
      valida = PercorrerComposicao(idCompoe, tabela, vistos);
    } catch (const ErroProducao &e) {
      erro = e.texto;
      valida = false;
    }
  }
  QString ignora;
  // Reached after a refusal and after a caught error alike, so the next check can create a table
  // of that name again.
  executa(QStringLiteral("DROP TABLE ") + tabela, {}, ignora);
  return valida;
}

// Goes down through the components of produto, depth first, and stops at the first one that leads
// back to the composite being checked.
bool cls2004ListaCalNec::PercorrerComposicao(qint64 produto, const QString &tabela, QSet<qint64> &vistos) {
  QString erro;
  QSqlQuery q;
  if (!consulta(q,
                QStringLiteral("SELECT RELCOMP.IdProdCompoe, RELCOMP.IdProdFinal FROM ProdutoComposto AS RELCOMP "
                               "WHERE RELCOMP.IdProdFinal = ? ORDER BY RELCOMP.IdProdFinal, RELCOMP.IdProdCompoe"),
                {produto}, erro))
    throw ErroProducao{erro};
  QList<QPair<qint64, qint64>> linhas;
  while (q.next())
    linhas.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
  q = QSqlQuery();
  bool valida = true;
  for (const auto &[compoe, composto] : linhas) {
    if (!valida)
      break;
    if (!executa(QStringLiteral("INSERT INTO %1 (IdProduto, IdCompoe, Nivel) VALUES (?, ?, 1)").arg(tabela),
                 {composto, compoe}, erro))
      throw ErroProducao{erro};
    // Pessimistic until proven otherwise: when a circle is found, the continue leaves it false and
    // the test at the top of the loop ends the walk.
    valida = false;
    if (ExisteCiclo(tabela, composto, compoe))
      continue;
    if (vistos.contains(compoe)) {
      // Met before: what lies below it was walked already (or is being
      // walked, in compositions that already go round in a circle).
      valida = true;
      continue;
    }
    vistos.insert(compoe);
    valida = PercorrerComposicao(compoe, tabela, vistos);
  }
  return valida;
}

bool cls2004ListaCalNec::ExisteCiclo(const QString &tabela, qint64 composto, qint64 compoe) {
  QString erro;
  QSqlQuery q;
  if (!consulta(
          q,
          QStringLiteral("SELECT IdProduto FROM %1 WHERE IdProduto <> ? AND IdCompoe <> ? AND Nivel < 1").arg(tabela),
          {composto, compoe}, erro))
    throw ErroProducao{erro};
  while (q.next())
    if (q.value(0).toLongLong() == compoe)
      return true;
  return false;
}

// Writes the inputs of a product's reference sheet or, in order mode, of an order, and opens those
// that are produced themselves. linhaAcima is the row of the thing being exploded, to be marked if
// it turns out to have no inputs.
bool cls2004ListaCalNec::ExplodirComponentes(qint64 idNo, qint64 idProduto, int nivel, int tipoRaiz, qint64 idRaiz,
                                             double qt, bool modoOrdem, qint64 linhaAcima) {
  // In order mode idProduto is not a product to explode, so the path is neither tested nor
  // extended.
  if (!modoOrdem && m_caminho.contains(idProduto))
    throw ErroProducao{QStringLiteral("O produto %1 entra na sua própria composição.").arg(idProduto)};
  QString erro;
  QSqlQuery q;
  const QString colunas = QStringLiteral("SELECT FFI.IdProduto, FFI.Qt, FFI.IdFase, FFI.IdFaseIn ");
  const bool ok =
      modoOrdem ? consulta(q,
                           colunas + QStringLiteral("FROM OrdemFase_IN FFI LEFT JOIN Produto P ON FFI.IdProduto = "
                                                    "P.IdProduto WHERE FFI.Origem = 0 AND FFI.IdFase IN (SELECT IdFase "
                                                    "FROM OrdemFase WHERE IdOrdem = ?)"),
                           {idRaiz}, erro)
                : consulta(q,
                           colunas + QStringLiteral("FROM FolhaFase_IN FFI LEFT JOIN Produto P ON FFI.IdProduto = "
                                                    "P.IdProduto WHERE FFI.Origem = 0 AND FFI.IdFase IN (SELECT IdFase "
                                                    "FROM FolhaFase WHERE IdFolha IN (SELECT IdFolhaRef FROM Produto "
                                                    "WHERE IdProduto = ?))"),
                           {idProduto}, erro);
  if (!ok)
    throw ErroProducao{erro};
  struct Entrada {
    qint64 produto;
    Money qt;
    qint64 fase, faseMove;
  };
  QList<Entrada> entradas;
  while (q.next())
    entradas.append(
        {q.value(0).toLongLong(), quantidade(q.value(1)), q.value(2).toLongLong(), q.value(3).toLongLong()});
  q = QSqlQuery();
  // Marks a row as the end of its branch by setting Item to 1. Ids of 0 or below, such as the -1
  // of order mode, are passed over.
  const auto folha = [&](qint64 linha) {
    if (linha > 0 &&
        !executa(QStringLiteral("UPDATE %1 SET Item = 1 WHERE IdNecessidade = ?").arg(m_tabela), {linha}, erro))
      throw ErroProducao{erro};
  };
  if (entradas.isEmpty()) {
    folha(linhaAcima); // the product being exploded is not made of anything
    return true;
  }
  // Placed after the early return for an empty list, so that each append has its removeLast at the
  // end.
  if (!modoOrdem)
    m_caminho.append(idProduto);
  for (const Entrada &e : entradas) {
    // Multiplied as doubles along the path; only the stored row is rounded.
    const double qe = qt * e.qt.toDouble();
    if (!consulta(q, QStringLiteral("SELECT COUNT(*) FROM FolhaSaidas_Finais WHERE IdProduto = ?"), {e.produto}, erro))
      throw ErroProducao{erro};
    // An input counts as produced when some sheet lists it as a final output; otherwise its row is
    // marked as an end and not opened.
    const bool produzido = q.next() && q.value(0).toLongLong() > 0;
    q = QSqlQuery();
    // The row is stored before the recursion, which needs its id. With 2 of the root and 3 per
    // unit the row holds 6; an input of 0.5 below that then gets 3, one level deeper.
    const qint64 linha = InserirNecessidade(tipoRaiz, idRaiz, idNo, nivel + 1, idProduto, e.produto,
                                            Money::fromDouble(qe), e.fase, e.faseMove);
    if (!produzido)
      folha(linha);
    else
      ExplodirComponentes(idNo, e.produto, nivel + 1, tipoRaiz, idRaiz, qe, false, linha);
  }
  if (!modoOrdem)
    m_caminho.removeLast();
  return true;
}
