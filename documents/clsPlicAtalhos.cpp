/*
 * Drives a host window's document keys and side-bar item from the links held in the database, and
 * builds the queries that list, offer, count and remove those links. A set-up call stores the
 * application, target and databases through guarda; the later key changes and queries read those
 * members. The host and the connection are borrowed pointers, and Iniciar must have filled the
 * catalogue before links can be looked up. Query templates carry the markers ![BD], ![LIGA] and
 * ![WHERE], which are resolved just before a query runs. Failures of the queries are left in
 * m_mensagem, which mostraRegisto also uses to tell "no documents" from "could not ask".
 */
#include "clsPlicAtalhos.h"

#include "Arquivador.h"
#include "clsPlicGere.h"
#include "clsPlicPermiUsr.h"
#include "core/ClsPlicTabelas.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace {
const QString kDoc = QStringLiteral("DOC");
const QString kDocMais = QStringLiteral("DOC+");
const QString kPdf = QStringLiteral("PDF");
const QString kFicha = QStringLiteral("FICHA");
const QString kTabDoc = QStringLiteral("TABDOC");
} // namespace

void clsPlicAtalhos::escondePdf() {
  // A host without a PDF key is no failure.
  if (m_ecran->TemTecla(kPdf))
    m_ecran->MostraTecla(kPdf, false);
}

// Uses m_ecran unchecked, so a caller must have tested the host first, as the set-ups and
// InicializaFichaDados do.
void clsPlicAtalhos::escondeTeclas() {
  m_ecran->MostraTecla(kDoc, false);
  m_ecran->MostraTecla(kDocMais, false);
  escondePdf();
}

void clsPlicAtalhos::guarda(bool gestao, int aplicacao, int pasta, const QString &baseDocumentos,
                            const QString &baseDestino) {
  m_gestao = gestao;
  m_aplicacao = aplicacao;
  m_pasta = pasta;
  m_baseDocumentos = baseDocumentos;
  m_baseDestino = baseDestino;
  // The values are stored before the host is looked at, so they hold even when the set-up then
  // fails. A missing host is told here once for every set-up, including ConfigInicialListaUSER,
  // which says nothing more.
  if (!m_ecran)
    CV2004RotinasBase::Mensagem(TextoNaoConfigurada(), CV2004RotinasBase::TituloMensagem(), 0);
}

// Returns false so that a set-up can end with "return semJanela()". The user sees this as a second
// message, after the one from guarda.
bool clsPlicAtalhos::semJanela() {
  // A set-up that has keys to show finds none without its host: said as its failure too.
  CV2004RotinasBase::Mensagem(QStringLiteral("FALHA AO PROCESSAR >ConfigInicial"), CV2004RotinasBase::TituloMensagem(),
                              0);
  return false;
}

bool clsPlicAtalhos::ConfigInicial(bool moduloActivo, bool utilizadorActivo, int aplicacao, int pasta,
                                   const QString &baseDocumentos, const QString &baseDestino) {
  // Both flags must be true here; the other set-ups take the module's flag alone. Everything after
  // this reads m_gestao and not the flags.
  guarda(moduloActivo && utilizadorActivo, aplicacao, pasta, baseDocumentos, baseDestino);
  if (!m_ecran)
    return semJanela();
  escondeTeclas();
  if (!m_gestao)
    m_ecran->RemoveItem(kFicha, kTabDoc);
  return true;
}

bool clsPlicAtalhos::ConfigInicialDoc(bool moduloActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                                      const QString &baseDestino, const QString &baseArquivo) {
  guarda(moduloActivo, aplicacao, pasta, baseDocumentos, baseDestino);
  m_bdArquivo = baseArquivo;
  if (!m_ecran)
    return semJanela();
  escondeTeclas();
  // Visibility and enabling are separate states of a key: escondeTeclas hid DOC, and this call
  // also disables it. A later MostraTecla on DOC alone would show it greyed until
  // setEstadoBarra(true) is called with management on.
  setEstadoBarra(false);
  return true;
}

bool clsPlicAtalhos::ConfigInicialLista(bool moduloActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                                        const QString &baseDestino, bool teclaDocumentos, bool teclaPdf) {
  guarda(moduloActivo, aplicacao, pasta, baseDocumentos, baseDestino);
  if (!m_ecran)
    return semJanela();
  m_ecran->MostraTecla(kDocMais, m_gestao && teclaDocumentos);
  if (m_ecran->TemTecla(kPdf))
    m_ecran->MostraTecla(kPdf, m_gestao && teclaPdf);
  return true;
}

bool clsPlicAtalhos::ConfigInicialListaUSER(bool moduloActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                                            const QString &baseDestino) {
  guarda(moduloActivo, aplicacao, pasta, baseDocumentos, baseDestino);
  return m_ecran != nullptr;
}

void clsPlicAtalhos::setEstadoBarra(bool activa) {
  if (!m_ecran)
    return;
  m_ecran->ActivaTecla(kDoc, m_gestao && activa);
  m_ecran->MostraTecla(kDocMais, false);
  escondePdf();
}

// Unlike setEstadoBarra, this neither consults m_gestao nor touches DOC+ and PDF.
void clsPlicAtalhos::setEstadoBarraCC(bool activa) {
  if (m_ecran)
    m_ecran->ActivaTecla(kDoc, activa);
}

void clsPlicAtalhos::InicializaFichaDados() {
  if (!m_ecran)
    return;
  escondeTeclas();
  if (m_gestao)
    m_ecran->IconeItem(kFicha, kTabDoc, QStringLiteral("NAODOC"));
}

// Common body of MostraRegistoActual and MostraDocActual, which differ in the failure text and in
// whether the side-bar icon follows.
void clsPlicAtalhos::mostraRegisto(int id, const QString &baseDados, bool icone, const char *falha) {
  if (!m_ecran)
    return;
  // The record's links through the host's shortcuts, once the catalogue is there.
  m_mensagem.clear();
  // The conditions run left to right, so ComDocs queries only for a positive id with management on
  // and both catalogue and connection set. Otherwise the answer is a plain "no documents": with id
  // 0 and management on, DOC is shown and DOC+ hidden. ComDocs returns false for a failure too,
  // hence the message is cleared before and tested after.
  const bool temDocumentos =
      m_gestao && id > 0 && m_tabelas && m_cn && ComDocs(m_aplicacao, m_pasta, m_baseDestino, id, baseDados);
  if (!m_mensagem.isEmpty()) {
    // The question could not be answered: said so, the keys left as they were.
    CV2004RotinasBase::Mensagem(QString::fromLatin1(falha), CV2004RotinasBase::TituloMensagem(), 0);
    return;
  }
  // At most one of the two keys is shown. With management on they are opposites; with it off both
  // are hidden.
  m_ecran->MostraTecla(kDoc, m_gestao && !temDocumentos);
  m_ecran->MostraTecla(kDocMais, m_gestao && temDocumentos);
  escondePdf();
  if (m_gestao && icone)
    m_ecran->IconeItem(kFicha, kTabDoc, temDocumentos ? QStringLiteral("SIMDOC") : QStringLiteral("NAODOC"));
}

void clsPlicAtalhos::MostraRegistoActual(int id, const QString &baseDados) {
  mostraRegisto(id, baseDados, true, "FALHA AO PROCESSAR >MostraRegistoActual");
}

void clsPlicAtalhos::MostraDocActual(int id, const QString &baseDados) {
  mostraRegisto(id, baseDados, false, "FALHA AO PROCESSAR >MostraDocActual");
}

// A list has no current record to ask about, so DOC+ depends on management alone and no query is
// made.
void clsPlicAtalhos::MudaTipoEcra() {
  if (!m_ecran)
    return;
  m_ecran->MostraTecla(kDocMais, m_gestao);
  m_ecran->MostraTecla(kDoc, false);
  escondePdf();
}

Arquivador::Abertura clsPlicAtalhos::AnexarPlic(bool usoLocal, bool ficha, const QString &dono, qint32 donoId,
                                                qint32 atalho1, qint32 atalho2, qint32 outro, qint32 pasta,
                                                qint32 separador, const QString &descricao, bool abreNovo,
                                                bool livreDatas, const QString &baseDados) {
  Arquivador::Abertura a;
  a.usoLocal = usoLocal;
  a.bdUsoLocal = baseDados;
  // m_pasta is the target's index within the application, the same value ComDocs receives as tab.
  // The parameter pasta is something else and goes to pastaId.
  a.tabAtalho = m_pasta;
  a.appAtalho = m_aplicacao;
  a.bdAtalho = m_baseDestino;
  a.atalho1 = atalho1;
  a.atalho2 = atalho2;
  a.outroId = outro;
  a.pastaId = pasta;
  a.separadorId = separador;
  a.descPlic = descricao;
  // The database is asked only when abreNovo is set; && skips ComDocs otherwise.
  a.openAuto = abreNovo && !ComDocs(m_aplicacao, m_pasta, m_baseDestino, donoId, baseDados);
  a.livreDatas = livreDatas;
  if (ficha) {
    a.donoAtalho = dono;
    a.donoId = donoId;
    a.usoTabela = false;
    a.usoAtalho = true;
  } else {
    // Without a card the caption takes the place of descricao, which is then not used, and the
    // owner is emptied so that the opening is not tied to one record.
    a.descPlic = dono;
    a.donoAtalho.clear();
    a.donoId = 0;
    a.usoTabela = true;
    a.usoAtalho = false;
  }
  return a;
}

// Keeps one target at [app][tab]; app must be 0 to 10 and tab 0 to 20, as the arrays are indexed
// unchecked. Registering the same pair again replaces it. The appended ![WHERE] means that an
// empty ligados is stored as " ![WHERE] ", which MostraItens recognises as "no query"; an empty
// candidatos becomes blanks, which MostraElementos recognises.
void clsPlicAtalhos::RegistaTabela(int app, int tab, const QString &legenda, const QString &tabela,
                                   const QString &chave, const QString &ligados, const QString &candidatos) {
  m_alvos[app][tab] = {legenda, tabela, chave, ligados + QStringLiteral(" ![WHERE] "),
                       candidatos + QStringLiteral("  ")};
  m_numTabs[app] = qMax(m_numTabs[app], tab);
  m_numApps = qMax(m_numApps, app);
}

void clsPlicAtalhos::Iniciar(const ClsPlicTabelas *tabelas) {
  // A null catalogue falls back to the global one, so m_tabelas is non-null after this call. The
  // pointer is kept, so a catalogue passed in must outlive its use here.
  m_tabelas = tabelas ? tabelas : &ClsPlicTabelas::global();
  m_apps[0] = {QStringLiteral("PLIC"), QStringLiteral("Gestão Documental")};
  m_apps[3] = {QStringLiteral("QVT"), QStringLiteral("Quorvent")};
  // Both limits are highest indexes, not counts, and -1 means none: a loop from 0 to the limit
  // then does not run. After the registrations below, m_numApps is 3 and m_numTabs is 1 for
  // applications 0 and 3.
  m_numApps = -1;
  for (int &n : m_numTabs)
    n = -1;
  // The links table is named on the connection when a template runs.
  const QString liga = QStringLiteral("![LIGA]");
  // Builds the query of linked records, M being the links table. For target (3, 1) it gives
  // "SELECT IdLiga, IdFuncionario AS IdRef, NumPessoa AS "Codigo", ... FROM ![LIGA] AS M INNER
  // JOIN ![BD]Pessoa AS F ON M.IdRef = F.IdFuncionario". The markers stay in the text because the
  // database is known only when the query runs.
  auto ligados = [&](const QString &id, const QString &cod, const QString &desc, const QString &titulo,
                     const QString &tabela, const QString &alias) {
    // The code's title as written, on an engine that folds unquoted names too.
    return QStringLiteral("SELECT IdLiga, %1 AS IdRef, %2 AS \"Codigo\", %3 AS \"%4\"  FROM %5 AS M  INNER JOIN "
                          "![BD]%6 AS %7 ON M.IdRef = %7.%1 ")
        .arg(id, cod, desc, titulo, liga, tabela, alias);
  };
  // Builds the query of records that may be linked. The inner SELECT renames the table's own
  // columns to Codigo and Descritivo, so the filter of MostraElementos, placed outside it, can use
  // the same two names for each target.
  auto candidatos = [](const QString &id, const QString &cod, const QString &desc, const QString &titulo,
                       const QString &tabela) {
    // The code's title as written, on an engine that folds unquoted names too.
    return QStringLiteral("SELECT IdRef, Codigo AS \"Codigo\", Descritivo AS \"%4\"  FROM (  SELECT %1 AS IdRef, "
                          "%2 AS Codigo, "
                          " %3 AS Descritivo  FROM ![BD]%5  ) AS R  ![WHERE] ")
        .arg(id, cod, desc, titulo, tabela);
  };
  RegistaTabela(0, 0, QStringLiteral("Processos"), QStringLiteral("PlicProcesso"), QStringLiteral("IdProcesso"),
                ligados("IdProcesso", "CodProcesso", "DescProcesso", "Descritivo Processo", "PlicProcesso", "E"),
                candidatos("IdProcesso", "CodProcesso", "DescProcesso", "Descritivo do Processo", "PlicProcesso"));
  RegistaTabela(0, 1, QStringLiteral("Entidades"), QStringLiteral("PlicEntidade"), QStringLiteral("IdEntidade"),
                ligados("IdEntidade", "CodEntidade", "NomeEntidade", "Nome do Cliente", "PlicEntidade", "E"),
                candidatos("IdEntidade", "CodEntidade", "NomeEntidade", "Nome do Cliente", "PlicEntidade"));
  // Registered without queries: the table and key serve ComDocs and ValidarSeleccao, while
  // MostraItens and MostraElementos answer that the consultation is not configured.
  RegistaTabela(3, 0, QStringLiteral("Empresas"), QStringLiteral("Empresas"), QStringLiteral("IdEmp"), QString(),
                QString());
  RegistaTabela(3, 1, QStringLiteral("Funcionários"), QStringLiteral("Pessoa"), QStringLiteral("IdFuncionario"),
                ligados("IdFuncionario", "NumPessoa", "NomePessoa", "Nome do Funcionario", "Pessoa", "F"),
                candidatos("IdFuncionario", "NumPessoa", "NomePessoa", "Nome do Funcionario", "Pessoa"));
}

// The gate to m_alvos for the queries: null for an index outside the arrays or a slot with no
// table registered. The pointer goes into the member array, so it stays valid as long as this
// object does.
const clsPlicAtalhos::Alvo *clsPlicAtalhos::alvo(int app, int tab) const {
  if (app < 0 || app > 10 || tab < 0 || tab > 20 || m_alvos[app][tab].tabela.isEmpty())
    return nullptr;
  return &m_alvos[app][tab];
}

QString clsPlicAtalhos::DescritivoTab(int app, int tab) const {
  return app >= 0 && app <= 10 && tab >= 0 && tab <= 20 ? m_alvos[app][tab].legenda : QString();
}

void clsPlicAtalhos::CarregaListaApps(QStringList &lista) const {
  lista.clear();
  // Indexes without an application give an empty name and are kept, so that a position in the list
  // is the application's number: with limit 3 the list has four entries, 1 and 2 being empty.
  for (int i = 0; i <= NumeroApps(); ++i)
    lista << DesignacaoApp(i);
}

void clsPlicAtalhos::CarregaListaTabelas(QStringList &lista, int app) const {
  lista.clear();
  for (int t = 0; t <= NumeroTabs(app); ++t)
    lista << DescritivoTab(app, t);
}

QString clsPlicAtalhos::qualifica(const QString &base, const QString &tabela, QString &erro) const {
  // Only a database the configuration names (a shortcut's, the document or archive database).
  const ClsPlicTabelas &t = m_tabelas ? *m_tabelas : ClsPlicTabelas::global();
  // The configured databases are passed to Qualifica as the list to check base against. An empty
  // list ends here with an empty name, which callers treat as failure, the reason being in erro.
  const QStringList bases = t.BasesConfiguradas(*m_cn, &erro);
  if (bases.isEmpty())
    return QString();
  return ClsPlicTabelas::Qualifica(*m_cn, base, tabela, bases, &erro);
}

// Needs m_cn and m_tabelas set, which both callers check. On failure sql may be partly replaced,
// so it must not be run.
bool clsPlicAtalhos::prefixa(QString &sql, const QString &base) {
  // Captures the table name that follows the marker: in "![BD]Pessoa AS F" it is "Pessoa". The
  // name ends at the first character that is not a letter, digit or underscore.
  static const QRegularExpression re(QStringLiteral("!\\[BD\\]([A-Za-z_][A-Za-z0-9_]*)"));
  QString erro;
  for (;;) {
    // The search starts afresh on each turn, since a replacement changes the text's length and
    // makes earlier positions useless.
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch())
      break;
    const QString nome = qualifica(base, m.captured(1), erro);
    if (nome.isEmpty()) {
      m_mensagem = erro;
      return false;
    }
    sql.replace(m.capturedStart(), m.capturedLength(), nome);
  }
  // The links table is resolved even for a template without ![LIGA], so a failure here also stops
  // MostraElementos.
  const QString liga = m_tabelas->Nome(*m_cn, ClsPlicTabelas::Ligacoes, &erro);
  if (liga.isEmpty()) {
    m_mensagem = erro;
    return false;
  }
  sql.replace(QStringLiteral("![LIGA]"), liga);
  return true;
}

bool clsPlicAtalhos::ValidarSeleccao(const QString &base, int app, int tab) {
  // For application 3, target 1 is tested through the table of target 0.
  const Alvo *a = alvo(app, tab == 1 && app == 3 ? 0 : tab);
  if (!m_cn || !a || base.trimmed().isEmpty())
    return false;
  const QString t = qualifica(base, a->tabela, m_mensagem);
  // The condition 1 = 0 returns no rows, so the query only shows whether the table can be selected
  // from.
  return !t.isEmpty() && m_cn->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t)).isActive();
}

namespace {
bool le(DbConnection &cn, const QString &sql, const QVariantList &p, QList<QVariantList> &linhas, QString &erro,
        QStringList *titulos = nullptr) {
  // Emptied first, so a failed query leaves no rows of an earlier list behind.
  linhas.clear();
  QSqlQuery q;
  if (!cn.query(q, sql, p)) {
    erro = cn.lastError();
    return false;
  }
  // Titles come from the result's columns and not from a row, so an empty list has its headings
  // too.
  if (titulos) {
    titulos->clear();
    for (int i = 0; i < q.record().count(); ++i)
      *titulos << q.record().fieldName(i);
  }
  while (q.next()) {
    QVariantList l;
    for (int i = 0; i < q.record().count(); ++i)
      l << q.value(i);
    linhas << l;
  }
  return true;
}
} // namespace

bool clsPlicAtalhos::MostraItens(const QString &base, int app, int tab, qint32 atalho, qint32 idPlic,
                                 QList<QVariantList> &linhas) {
  const Alvo *a = alvo(app, tab);
  if (!m_cn || !m_tabelas || !a || a->ligados.trimmed() == QLatin1String("![WHERE]")) {
    m_mensagem = TextoNaoConfigurada();
    return false;
  }
  QString sql = a->ligados;
  // The filter is on the links table, and its two placeholders are filled in this order: shortcut,
  // then document.
  sql.replace(QStringLiteral("![WHERE]"), QStringLiteral(" WHERE M.IdAtalho = ? AND M.IdPlic = ?"));
  return prefixa(sql, base) && le(*m_cn, sql, {atalho, idPlic}, linhas, m_mensagem, &m_titulos);
}

bool clsPlicAtalhos::MostraElementos(const QString &base, int app, int tab, const QString &codigo,
                                     const QString &descricao, QList<QVariantList> &linhas) {
  const Alvo *a = alvo(app, tab);
  if (!m_cn || !m_tabelas || !a || a->candidatos.trimmed().isEmpty()) {
    m_mensagem = TextoNaoConfigurada();
    return false;
  }
  // Turns the user's wildcards into those of LIKE: "A*1?" becomes "A%1_". An apostrophe becomes an
  // acute accent, the form in which SaveConfig of clsPlicCfgBase also stores text. Without a
  // wildcard, LIKE compares the whole value.
  auto curinga = [](QString f) {
    f.replace('*', '%').replace('?', '_');
    return f.replace(QChar('\''), QChar(0x00B4));
  };
  QString filtro;
  QVariantList p;
  if (!codigo.isEmpty()) {
    filtro = QStringLiteral("WHERE Codigo LIKE ?");
    p << curinga(codigo);
  }
  // Each filter adds its condition and its value together, keeping placeholders and values in
  // step. With both texts empty the marker is replaced by nothing and the list is unfiltered.
  if (!descricao.isEmpty()) {
    filtro += filtro.isEmpty() ? QStringLiteral("WHERE Descritivo LIKE ?") : QStringLiteral(" AND Descritivo LIKE ?");
    p << curinga(descricao);
  }
  QString sql = a->candidatos;
  sql.replace(QStringLiteral("![WHERE]"), filtro);
  return prefixa(sql, base) && le(*m_cn, sql, p, linhas, m_mensagem, &m_titulos);
}

bool clsPlicAtalhos::RemoverLigacao(qint32 idLiga) {
  QString erro;
  const QString liga = m_tabelas ? m_tabelas->Nome(*m_cn, ClsPlicTabelas::Ligacoes, &erro) : QString();
  // Deletes the link's row alone; this statement touches neither the document nor the record. The
  // reason kept below depends on which half failed: the table's name or the deletion.
  if (liga.isEmpty() || !m_cn->exec(QStringLiteral("DELETE FROM %1 WHERE IdLiga = ?").arg(liga), {idLiga})) {
    m_mensagem = liga.isEmpty() ? erro : m_cn->lastError();
    return false;
  }
  return true;
}

bool clsPlicAtalhos::ComDocs(int app, int tab, const QString &baseAtalho, qint32 id, const QString &baseAlvo) {
  const Alvo *a = alvo(app, tab);
  if (!m_cn || !m_tabelas || !a)
    return false;
  QString erro;
  const QString alvoT = qualifica(baseAlvo, a->tabela, erro);
  const QString liga = m_tabelas->Nome(*m_cn, ClsPlicTabelas::Ligacoes, &erro);
  const QString atalhos = m_tabelas->Nome(*m_cn, ClsPlicTabelas::Atalho, &erro);
  if (alvoT.isEmpty() || liga.isEmpty() || atalhos.isEmpty()) {
    m_mensagem = erro;
    return false;
  }
  // The join with the target table drops links whose record is gone, and the join with the
  // shortcuts limits the count to those of this database, target and application. The .arg values
  // follow the numbers %1 to %4 and not their order in the text: %3 is the key column.
  const QVariant n = m_cn->scalar(
      QStringLiteral("SELECT COUNT(*) FROM %1 AS E INNER JOIN %2 AS M ON E.%3 = M.IdRef INNER JOIN %4 AS A ON "
                     "M.IdAtalho = A.IdAtalho WHERE M.IdRef = ? AND A.BDAtalho = ? AND A.TabAtalho = ? AND "
                     "A.AppAtalho = ?")
          .arg(alvoT, liga, a->chave, atalhos),
      {id, baseAtalho.trimmed(), tab, app});
  // An invalid result means the query failed, and toInt then gives 0, so callers that must know
  // the difference read m_mensagem.
  if (!n.isValid())
    m_mensagem = m_cn->lastError();
  return n.toInt() > 0;
}

// Returns a reference to one function shared by the whole program; assigning to it installs the
// scanning dialog. Until then it is empty and tests false.
clsPlicAtalhos::Digitalizador &clsPlicAtalhos::Digitaliza() {
  static Digitalizador f;
  return f;
}

bool clsPlicAtalhos::ScannerPDFDocumento(qint32 atalho1, qint32 atalho2, qint32 pasta, qint32 separador,
                                         const QString &pastaTmp, qint32 id, qint32 outro, const QString &descricao) {
  if (!m_cn || !m_tabelas)
    return false;
  // A PDF document the record has already through a shortcut of this host.
  QString erro;
  const QString plic = m_tabelas->Nome(*m_cn, ClsPlicTabelas::Arquivo, &erro);
  const QString liga = m_tabelas->Nome(*m_cn, ClsPlicTabelas::Ligacoes, &erro);
  const QString atalhos = m_tabelas->Nome(*m_cn, ClsPlicTabelas::Atalho, &erro);
  if (plic.isEmpty() || liga.isEmpty() || atalhos.isEmpty()) {
    m_mensagem = erro;
    return false;
  }
  const QVariant n = m_cn->scalar(
      QStringLiteral("SELECT COUNT(*) FROM %1 AS A INNER JOIN %2 AS L ON A.IdAtalho = L.IdAtalho INNER JOIN %3 AS D "
                     "ON L.IdPlic = D.IdPlic WHERE A.BDAtalho = ? AND A.AppAtalho = ? AND A.TabAtalho = ? AND "
                     "L.IdRef = ? AND D.TipoPlic = 'PDF'")
          .arg(atalhos, liga, plic),
      {m_baseDestino.trimmed(), m_aplicacao, m_pasta, id});
  // False also covers a question that could not be answered; the reason is then in m_mensagem. A
  // count above zero returns false without setting a message.
  if (!n.isValid()) {
    m_mensagem = m_cn->lastError();
    return false;
  }
  if (n.toInt() > 0)
    return false;
  QString pdf;
  // With no dialog installed, or the user leaving it, nothing is filed and the answer is still
  // true.
  if (!Digitaliza() || !Digitaliza()(pastaTmp, pdf))
    return true;
  clsPlicGere g;
  g.setAdoCn(m_cn);
  // The filed document is stamped with the code of the user at work.
  g.setUtilizador(clsPlicPermiUsr::UtilizadorSessao().codigo);
  g.Inicializa(m_baseDocumentos, m_bdArquivo, atalho1, atalho2, pasta, separador, pastaTmp);
  if (!g.Inserir(id, outro, descricao, pdf, QStringLiteral("PDF"), true))
    CV2004RotinasBase::Mensagem(g.Mensagem(), QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  return true;
}
