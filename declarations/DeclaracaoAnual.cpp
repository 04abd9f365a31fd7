#include "DeclaracaoAnual.h"

#include "AnualSchema.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <utility>

namespace DeclaracaoAnual {

namespace {

const QStringList kColunasCabecalho = {
    QStringLiteral("CodDA"),        QStringLiteral("DescDA"),      QStringLiteral("AnoDA"),
    QStringLiteral("DtIniDA"),      QStringLiteral("DtFimDA"),     QStringLiteral("DtEmiDA"),
    QStringLiteral("NIFEmpDA"),     QStringLiteral("NomeEmpDA"),   QStringLiteral("CAEEmpDA"),
    QStringLiteral("VolNegEmpDA"),  QStringLiteral("CTAEmpDA"),    QStringLiteral("RepFinDA"),
    QStringLiteral("EspecialDA"),   QStringLiteral("TipoDA"),      QStringLiteral("NIFRespDA"),
    QStringLiteral("NIFTocDA"),     QStringLiteral("N6_03_DA"),    QStringLiteral("N6_04_DA"),
    QStringLiteral("ControloUser"), QStringLiteral("ControloData")};

const QStringList kColunasLinha = {QStringLiteral("IdDA"),          QStringLiteral("LinAJDT"),
                                   QStringLiteral("NIFAJDT"),       QStringLiteral("RendAnosAntAJDT"),
                                   QStringLiteral("NAnosAntAJDT"),  QStringLiteral("RecebidoAJDT"),
                                   QStringLiteral("TipoAJDT"),      QStringLiteral("LocalRendAJDT"),
                                   QStringLiteral("RetidoAJDT"),    QStringLiteral("DescontosAJDT"),
                                   QStringLiteral("SindicatoAJDT"), QStringLiteral("RetExtraAJDT"),
                                   QStringLiteral("ManualAJDT"),    QStringLiteral("AnoAJDT"),
                                   QStringLiteral("AlteradoAJDT"),  QStringLiteral("ControloUser"),
                                   QStringLiteral("ControloData"),  QStringLiteral("Registo")};

// The columns read, a later file version's that the year's table lacks (its windows add them as their versions
// have them, so a year opened only in an older version's window holds none of a later one's) as a null in its
// place; those are not written either.
QString lidas(const QStringList &colunas, const QStringList &falta) {
  QStringList r;
  for (const QString &col : colunas)
    r << (falta.contains(col) ? QStringLiteral("NULL AS ") + col : col);
  return r.join(QStringLiteral(", "));
}

QString coluna(int i) {
  return QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0'));
}

// A date kept as text: "yyyy-MM-dd", or "dd-MM-yyyy" in older rows.
QDate data(const QVariant &v) {
  if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
    return v.toDate();
  const QString s = v.toString().trimmed();
  if (s.size() >= 10 && s.at(4) == QLatin1Char('-'))
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
  return QDate::fromString(s.left(10), QStringLiteral("dd-MM-yyyy"));
}

QVariant textoData(const QDate &d) {
  return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType(QMetaType::QString));
}

QString texto(const QSqlRecord &r, const char *c) {
  return CV2004RotinasBase::RepoeApostrofe(r.value(QLatin1String(c)).toString().trimmed());
}

Money quantia(const QSqlRecord &r, const char *c) {
  return Money::fromVariant(r.value(QLatin1String(c)));
}

Cabecalho cabecalhoDe(const QSqlRecord &r) {
  Cabecalho h;
  h.id = r.value(QStringLiteral("IdDA")).toInt();
  h.codigo = texto(r, "CodDA");
  h.descricao = texto(r, "DescDA");
  h.ano = r.value(QStringLiteral("AnoDA")).toInt();
  h.dataInicio = data(r.value(QStringLiteral("DtIniDA")));
  h.dataFim = data(r.value(QStringLiteral("DtFimDA")));
  h.dataEnvio = data(r.value(QStringLiteral("DtEmiDA")));
  h.nifEmpresa = texto(r, "NIFEmpDA");
  h.nomeEmpresa = texto(r, "NomeEmpDA");
  h.cae = texto(r, "CAEEmpDA");
  h.volumeNegocios = quantia(r, "VolNegEmpDA");
  h.cta = texto(r, "CTAEmpDA");
  h.repFinancas = texto(r, "RepFinDA");
  h.especial = r.value(QStringLiteral("EspecialDA")).toString().trimmed();
  h.tipo = r.value(QStringLiteral("TipoDA")).toInt();
  h.nifResponsavel = texto(r, "NIFRespDA");
  h.nifToc = texto(r, "NIFTocDA");
  h.quadro6 = r.value(QStringLiteral("N6_03_DA")).toInt();
  h.dataFacto = data(r.value(QStringLiteral("N6_04_DA")));
  h.utilizador = texto(r, "ControloUser");
  h.dataAlteracao = data(r.value(QStringLiteral("ControloData")));
  return h;
}

// The code without its trailing blanks (leading ones stay), as it is looked up.
QString codigoGuardado(const QString &codigo) {
  QString c = codigo;
  while (!c.isEmpty() && c.back().isSpace())
    c.chop(1);
  return CV2004RotinasBase::TextoGuardado(c);
}

QVariantList valoresCabecalho(const Cabecalho &h) {
  // The texts as typed, blanks and all.
  const auto t = [](const QString &s) { return QVariant(CV2004RotinasBase::TextoGuardado(s)); };
  return {codigoGuardado(h.codigo),
          t(h.descricao),
          h.ano,
          textoData(h.dataInicio),
          textoData(h.dataFim),
          textoData(h.dataEnvio),
          t(h.nifEmpresa),
          t(h.nomeEmpresa),
          t(h.cae),
          h.volumeNegocios.toVariant(),
          t(h.cta),
          t(h.repFinancas),
          h.especial,
          h.tipo,
          t(h.nifResponsavel),
          t(h.nifToc),
          h.quadro6 != 0 ? 1 : 0,
          textoData(h.dataFacto),
          t(h.utilizador.trimmed()),
          textoData(h.dataAlteracao)};
}

// The size of the header's short text columns (the NIFs, the tax office, the CAE and the activity table).
constexpr int kTamanhoCurto = 15;

bool falha(DbConnection &c, const QString &texto, QString &erro) {
  erro = c.lastError().isEmpty() ? texto : texto + QStringLiteral("\n") + c.lastError();
  return false;
}

// The day a save stamps on the totals and the lines: today's, by the context's clock.
QDate diaDaGravacao(const ContextoRegisto &ctx) {
  return ctx.relogio->hoje();
}

// The totals and lines of a declaration, replaced within the caller's transaction.
bool gravaAnexo(DbConnection &c, int id, const Declaracao &d, const QString &utilizador, const QDate &hoje,
                const QStringList &falta, QString &erro) {
  const QVariantList ident = {id};
  if (!c.exec(QStringLiteral("DELETE FROM DAAnexoJ WHERE IdDA = ?"), ident) ||
      !c.exec(QStringLiteral("DELETE FROM DAAnexoJDT WHERE IdDA = ?"), ident))
    return falha(c, TextoFalhaAnexo(), erro);
  QStringList cols{QStringLiteral("IdDA")};
  QVariantList vals{id};
  for (int i = 1; i <= 14; ++i) {
    cols << coluna(i);
    vals << d.quadro4.at(size_t(i - 1)).toVariant();
  }
  cols << QStringLiteral("ControloUser") << QStringLiteral("ControloData") << QStringLiteral("Registo");
  vals << utilizador << hoje << hoje;
  if (!c.exec(QStringLiteral("INSERT INTO DAAnexoJ (%1) VALUES (%2)")
                  .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(", ")),
              vals))
    return falha(c, TextoFalhaAnexo(), erro);
  // The lines' columns written: the year and the mark only where the window writes them, none the year lacks.
  QList<int> escritas;
  QStringList colunasLinha;
  for (int i = 0; i < kColunasLinha.size(); ++i) {
    const QString &col = kColunasLinha.at(i);
    if ((!d.escreveAnoAlterado && (col == QLatin1String("AnoAJDT") || col == QLatin1String("AlteradoAJDT"))) ||
        falta.contains(col))
      continue;
    escritas << i;
    colunasLinha << col;
  }
  InsercaoLotes lotes(c, QStringLiteral("DAAnexoJDT"), colunasLinha);
  int n = 0;
  for (const LinhaRendimento &l : d.linhas) {
    const auto t = [](const QString &s) { return QVariant(CV2004RotinasBase::TextoGuardado(s.trimmed())); };
    // Version 04's lines have no earlier years' income nor its place: their columns stay null, unless the line
    // holds them (a later version's declaration saved in version 04's window keeps them).
    const bool antigo = d.anexoAntigo;
    const auto quantia = [antigo](Money m) { return antigo && m.isZero() ? QVariant() : m.toVariant(); };
    const auto posterior = [](bool escreve, Money m) { return !escreve && m.isZero() ? QVariant() : m.toVariant(); };
    const QVariant local = antigo && l.local.trimmed().isEmpty() ? QVariant() : t(l.local);
    // The NIF is typed freely: one longer than its column fails the save on either engine.
    if (l.nif.trimmed().size() > 15) {
      erro = TextoFalhaAnexo() + QStringLiteral("\nNIFAJDT (15): ") + l.nif.trimmed();
      return false;
    }
    // The number of earlier years is stored whole, a half going to the even number.
    const Money anos = l.anosAnteriores.rounded(0, Money::Rounding::HalfEven);
    const QVariantList todos = {id,
                                ++n,
                                t(l.nif),
                                quantia(l.rendAnosAnteriores),
                                quantia(anos),
                                l.recebido.toVariant(),
                                t(l.tipo),
                                local,
                                l.retido.toVariant(),
                                posterior(d.escreveDescontos, l.descontos),
                                posterior(d.escreveDescontos, l.sindicato),
                                posterior(d.escreveSobretaxa, l.retExtra),
                                l.manual,
                                l.ano,
                                l.alterado,
                                utilizador,
                                hoje,
                                hoje};
    QVariantList valores;
    for (int i : escritas)
      valores << todos.at(i);
    if (!lotes.adiciona(valores)) {
      erro = TextoFalhaAnexo() + QLatin1Char('\n') + lotes.erro();
      return false;
    }
  }
  if (!lotes.termina()) {
    erro = TextoFalhaAnexo() + QLatin1Char('\n') + lotes.erro();
    return false;
  }
  return true;
}

// The first column the declaration's own version writes that the year lacks ("table.column"), or empty: of the
// later groups, the first (earlier years and place) unless Quadro 4 is version 04's, the second (quadro 6), the third
// (contributions and dues) and the fourth (surcharge) as the flags say; the header's before the lines'.
QString emFaltaDaVersao(const Declaracao &d, const QStringList &faltaCabecalho, const QStringList &faltaLinhas) {
  const bool escreve[] = {!d.anexoAntigo, d.escreveQuadro6, d.escreveDescontos, d.escreveSobretaxa};
  const QList<AnualSchema::GrupoColunas> &grupos = AnualSchema::GruposPosteriores();
  const struct {
    QString tabela;
    const QStringList &falta, &escritas;
  } tabelas[] = {{QStringLiteral("DAnual"), faltaCabecalho, kColunasCabecalho},
                 {QStringLiteral("DAAnexoJDT"), faltaLinhas, kColunasLinha}};
  for (const auto &t : tabelas)
    for (qsizetype i = 0; i < grupos.size() && i < qsizetype(std::size(escreve)); ++i)
      if (escreve[i])
        for (const auto &[tabela, coluna] : grupos.at(i).colunas)
          if (tabela == t.tabela && t.escritas.contains(coluna) && t.falta.contains(coluna))
            return tabela + QLatin1Char('.') + coluna;
  return {};
}

bool carregaAnexo(DbConnection &c, Declaracao &d, QString &erro) {
  static const QStringList colunas = {
      QStringLiteral("NIFAJDT"),      QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT"),
      QStringLiteral("RecebidoAJDT"), QStringLiteral("TipoAJDT"),        QStringLiteral("LocalRendAJDT"),
      QStringLiteral("RetidoAJDT"),   QStringLiteral("DescontosAJDT"),   QStringLiteral("SindicatoAJDT"),
      QStringLiteral("RetExtraAJDT"), QStringLiteral("ManualAJDT"),      QStringLiteral("AnoAJDT"),
      QStringLiteral("AlteradoAJDT")};
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT * FROM DAAnexoJ WHERE IdDA = ? ORDER BY IdAJ"), {d.cabecalho.id}))
    return falha(c, QStringLiteral("FALHA AO LER O QUADRO 4"), erro);
  d.temQuadro4 = q.next();
  if (d.temQuadro4)
    for (int i = 1; i <= 14; ++i)
      d.quadro4[size_t(i - 1)] = Money::fromVariant(q.record().value(coluna(i)));
  // Read by position: a declaration holds thousands of lines.
  if (!c.query(q,
               QStringLiteral("SELECT %1 FROM DAAnexoJDT WHERE IdDA = ? ORDER BY LinAJDT, IdAJDT")
                   .arg(lidas(colunas, AnualSchema::PosterioresEmFalta(c, QStringLiteral("DAAnexoJDT")))),
               {d.cabecalho.id}))
    return falha(c, QStringLiteral("FALHA AO LER LINHAS DO ANEXO J"), erro);
  // The stored texts, trimmed.
  const auto txt = [&q](int i) { return q.value(i).toString().trimmed(); };
  const auto din = [&q](int i) { return Money::fromVariant(q.value(i)); };
  while (q.next()) {
    LinhaRendimento l;
    l.nif = txt(0);
    l.rendAnosAnteriores = din(1);
    l.anosAnteriores = din(2);
    l.recebido = din(3);
    l.tipo = txt(4);
    l.local = txt(5);
    l.retido = din(6);
    l.descontos = din(7);
    l.sindicato = din(8);
    l.retExtra = din(9);
    l.manual = q.value(10).toInt();
    l.ano = q.value(11).toInt();
    l.alterado = q.value(12).toInt();
    d.linhas << l;
  }
  return true;
}

std::optional<Declaracao> le(DbConnection &c, const QString &condicao, const QVariantList &p, QString &erro) {
  QSqlQuery q;
  const QString sel = QStringLiteral("SELECT IdDA, %1 FROM DAnual")
                          .arg(lidas(kColunasCabecalho, AnualSchema::PosterioresEmFalta(c, QStringLiteral("DAnual"))));
  if (!c.query(q, sel + QStringLiteral(" WHERE ") + condicao + QStringLiteral(" ORDER BY IdDA"), p)) {
    falha(c, QStringLiteral("FALHA AO LER A DECLARAÇÃO"), erro);
    return std::nullopt;
  }
  if (!q.next())
    return std::nullopt;
  Declaracao d;
  d.cabecalho = cabecalhoDe(q.record());
  q.finish();
  if (!carregaAnexo(c, d, erro))
    return std::nullopt;
  return d;
}

} // namespace

void AcertaTotais(Quadro4 &q, bool anexoAntigo) {
  Money soma;
  if (anexoAntigo) {
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13})
      soma += q.at(size_t(i));
    q[9] = soma;
    q[12] = q[9] + q[10] - q[11];
    return;
  }
  for (int i = 0; i < 8; ++i)
    soma += q.at(size_t(i));
  q[8] = soma;
  q[11] = q[8] + q[9] - q[10];
}

QString TextoFalhaAnexo() {
  return QStringLiteral("REGISTO DE DETALHES");
}

QString TextoSemIdentificacao() {
  return QStringLiteral("FALHA AO OBTER IDENTIFICAÇÃO INTERNA DO MAPA\r(Mapa não registado! Tente novamente.)");
}

QString TextoNaoAutorizado() {
  return QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
}

bool Autorizado(const ContextoRegisto &ctx, QString &erro) {
  if (ctx.factos.supervisor)
    return true;
  erro = TextoNaoAutorizado();
  return false;
}

std::optional<Declaracao> Procura(DbConnection &c, const QString &codigo, QString &erro) {
  erro.clear();
  return le(c, QStringLiteral("CodDA = ?"), {codigoGuardado(codigo)}, erro);
}

std::optional<Declaracao> Carrega(DbConnection &c, int id, QString &erro) {
  erro.clear();
  return le(c, QStringLiteral("IdDA = ?"), {id}, erro);
}

void ColunasDaVersao(Declaracao &d, Versao versao) {
  d.escreveAnoAlterado = versao != Versao::V10;
  d.escreveDescontos = versao == Versao::V09 || versao == Versao::V10;
  d.escreveSobretaxa = versao == Versao::V10;
}

bool Grava(DbConnection &c, const ContextoRegisto &ctx, Declaracao &d, QString &erro) {
  if (!Autorizado(ctx, erro))
    return false;
  Cabecalho h = d.cabecalho;
  if (h.codigo.trimmed().isEmpty()) {
    erro = QStringLiteral("A declaração tem de ter um código.");
    return false;
  }
  // A new declaration takes the user and the date its card gave, else the save's; a stored one keeps its user
  // and takes the working date.
  if (h.id <= 0) {
    if (h.utilizador.trimmed().isEmpty())
      h.utilizador = ctx.utilizador;
    if (!h.dataAlteracao.isValid())
      h.dataAlteracao = ctx.dataTrabalho;
  } else {
    h.dataAlteracao = ctx.dataTrabalho;
  }
  // The card's boxes take 20 characters where the columns hold 15: a longer text fails the save, as the
  // database refuses it, on either engine (SQLite would keep it whole).
  const std::pair<const char *, const QString *> curtos[] = {
      {"NIFEmpDA", &h.nifEmpresa},      {"CAEEmpDA", &h.cae},   {"CTAEmpDA", &h.cta}, {"RepFinDA", &h.repFinancas},
      {"NIFRespDA", &h.nifResponsavel}, {"NIFTocDA", &h.nifToc}};
  for (const auto &[coluna, valor] : curtos)
    if (valor->size() > kTamanhoCurto) {
      erro = QStringLiteral("FALHA AO GRAVAR OS DADOS\n%1: o texto tem mais de %2 caracteres.")
                 .arg(QLatin1String(coluna))
                 .arg(kTamanhoCurto);
      return false;
    }
  // The later columns the year lacks are not written; one the window's own version writes fails the save, as its
  // statement would (its group could not be added when the window opened).
  const QStringList faltaCabecalho = AnualSchema::PosterioresEmFalta(c, QStringLiteral("DAnual"));
  const QStringList faltaLinhas = AnualSchema::PosterioresEmFalta(c, QStringLiteral("DAAnexoJDT"));
  if (const QString col = emFaltaDaVersao(d, faltaCabecalho, faltaLinhas); !col.isEmpty()) {
    erro = (col.startsWith(QLatin1String("DAnual")) ? QStringLiteral("FALHA AO GRAVAR OS DADOS") : TextoFalhaAnexo()) +
           QStringLiteral("\nA coluna %1 não existe.").arg(col);
    return false;
  }
  DbTransaction t(c);
  if (!t.isOpen())
    return falha(c, QStringLiteral("FALHA AO GRAVAR OS DADOS"), erro);
  // The columns the declaration's card writes: quadro 6's only where the card has it.
  QStringList cols;
  QVariantList vals;
  {
    const QVariantList todos = valoresCabecalho(h);
    for (int i = 0; i < kColunasCabecalho.size(); ++i) {
      const QString &col = kColunasCabecalho.at(i);
      if ((!d.escreveQuadro6 && (col == QLatin1String("N6_03_DA") || col == QLatin1String("N6_04_DA"))) ||
          faltaCabecalho.contains(col))
        continue;
      cols << col;
      vals << todos.at(i);
    }
  }
  int id = h.id;
  if (id <= 0) {
    // The header's Registo is never written. An insert the database refuses is a failed save; one that ran and
    // gives back no id leaves the declaration unregistered.
    QSqlQuery q;
    if (!c.query(q,
                 QStringLiteral("INSERT INTO DAnual (%1) VALUES (%2) RETURNING IdDA")
                     .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(", ")),
                 vals))
      return falha(c, QStringLiteral("FALHA AO GRAVAR OS DADOS"), erro);
    id = q.next() ? q.value(0).toInt() : 0;
    if (id <= 0) {
      erro = TextoSemIdentificacao();
      return false;
    }
  } else {
    // The user who created the declaration stays; the date follows the save.
    QStringList sets;
    QVariantList valores;
    for (int i = 0; i < cols.size(); ++i) {
      if (cols.at(i) == QLatin1String("ControloUser"))
        continue;
      sets << cols.at(i) + QStringLiteral(" = ?");
      valores << vals.at(i);
    }
    vals = valores;
    vals << id;
    QSqlQuery q;
    if (!c.query(q, QStringLiteral("UPDATE DAnual SET %1 WHERE IdDA = ?").arg(sets.join(QStringLiteral(", "))), vals))
      return falha(c, QStringLiteral("FALHA AO GRAVAR OS DADOS"), erro);
    if (q.numRowsAffected() == 0) {
      erro = QStringLiteral("A declaração %1 já não existe: foi eliminada noutro posto.").arg(h.codigo.trimmed());
      return false;
    }
  }
  // Quadro 4 as its fields hold it (the card keeps its sum and total); the totals and the lines carry the day of
  // the save, not the working date.
  if (!gravaAnexo(c, id, d, ctx.utilizador, diaDaGravacao(ctx), faltaLinhas, erro))
    return false;
  if (!t.commit())
    return falha(c, QStringLiteral("FALHA AO GRAVAR OS DADOS"), erro);
  h.id = id;
  d.cabecalho = h;
  return true;
}

bool Elimina(DbConnection &c, const ContextoRegisto &ctx, int id, QString &erro) {
  if (!Autorizado(ctx, erro))
    return false;
  DbTransaction t(c);
  const QVariantList p = {id};
  if (!t.isOpen() || !c.exec(QStringLiteral("DELETE FROM DAnual WHERE IdDA = ?"), p) ||
      !c.exec(QStringLiteral("DELETE FROM DAAnexoJ WHERE IdDA = ?"), p) ||
      !c.exec(QStringLiteral("DELETE FROM DAAnexoJDT WHERE IdDA = ?"), p) || !t.commit())
    return falha(c, QStringLiteral("FALHA AO ELIMINAR A DECLARAÇÃO"), erro);
  return true;
}

void ImportacaoDaVersao(Versao v, QList<LinhaRendimento> &linhas, Quadro4 &q, int ano) {
  if (v == Versao::V10)
    return;
  if (v == Versao::V09) {
    // Its lines have no surcharge of their own: it stays in the withheld amount. Category and Quadro 4 as imported.
    for (LinhaRendimento &l : linhas) {
      l.retido += l.retExtra;
      l.retExtra = Money();
    }
    return;
  }
  const bool antigo = v == Versao::V04;
  Money total;
  for (LinhaRendimento &l : linhas) {
    l.retido += l.retExtra;
    l.retExtra = Money();
    l.tipo = antigo && l.retido <= Money() ? QStringLiteral("A1") : QStringLiteral("A");
    // The lines of versions 04 to 08 carry no contributions.
    l.descontos = Money();
    // Version 04's lines have no place of the income.
    if (antigo) {
      l.ano = ano;
      l.alterado = 0;
      l.local.clear();
    }
    total += l.retido;
  }
  q[0] = total;
  AcertaTotais(q, antigo);
}

int CampoCategoria(const QStringList &legendas) {
  for (int i = 0; i < legendas.size() && i < 6; ++i) {
    QString s = legendas.at(i);
    s.remove(QLatin1Char(':'));
    if (s.trimmed().toUpper() == QLatin1String("MODELO 10"))
      return i + 1;
  }
  return 0;
}

bool ImportaRendimentos(DbConnection &c, const ContextoRegisto &, int campoCategoria, QList<LinhaRendimento> &linhas,
                        QString &erro, bool categoriaSoComSubsidio) {
  // The category of a tax number: the greatest of its records' "MODELO 10"
  // field, an empty field counting as "A". With categoriaSoComSubsidio,
  // among the records with a meal-allowance line in the year only: a field of
  // blanks counts as "A" and a null one as none (all "A" without such a field),
  // and a number without meal-allowance lines gets no category.
  const bool comCampo = campoCategoria >= 1 && campoCategoria <= 6;
  QString categoria = QStringLiteral("'A'");
  QString juncao;
  if (categoriaSoComSubsidio) {
    // The greatest of the fields as they stand, trimmed once taken.
    const QString campo = comCampo ? QStringLiteral("CASE WHEN LENGTH(TRIM(F.Obs%1Pessoa)) = 0 THEN 'A' ELSE "
                                                    "F.Obs%1Pessoa END")
                                         .arg(campoCategoria)
                                   : QStringLiteral("'A'");
    juncao = QStringLiteral(" LEFT JOIN (SELECT F.CTRPessoa, MAX(%1) AS IrsCat FROM Recibos R "
                            "INNER JOIN LinhasRecibos LR ON R.IdRecibo = LR.IdRecibo "
                            "INNER JOIN CodRemuneracoes RE ON LR.CodRemLinha = RE.CodRem "
                            "INNER JOIN Funcionario F ON R.IdPessoa = F.IdPessoa WHERE RE.SR = 1 "
                            "GROUP BY F.CTRPessoa) Z ON F.CTRPessoa = Z.CTRPessoa")
                 .arg(campo);
    categoria = QStringLiteral("COALESCE(Z.IrsCat, '')");
  } else if (comCampo) {
    categoria = QStringLiteral("CASE WHEN LENGTH(TRIM(COALESCE(%1, ''))) = 0 THEN 'A' ELSE %1 END")
                    .arg(QStringLiteral("F.Obs%1Pessoa").arg(campoCategoria));
  }
  // Summed per employee (an integer key groups fastest), then per tax number
  // as stored: two records of one number give one line, the records without
  // a number (null) one line without it.
  const QString sql =
      QStringLiteral("SELECT F.CTRPessoa, S.Recebido, S.Retido, S.Descontos, S.RetExtra, %1 FROM "
                     "(SELECT R.IdPessoa, SUM(RR.TSujIRS) AS Recebido, "
                     "SUM(RR.TotalIRS - COALESCE(RR.TotIRSSobreTaxa, 0)) AS Retido, "
                     "SUM(RR.TotalSSPessoa) AS Descontos, SUM(COALESCE(RR.TotIRSSobreTaxa, 0)) AS RetExtra "
                     "FROM Recibos R INNER JOIN ResumoRecibo RR ON R.IdRecibo = RR.IdRecibo GROUP BY R.IdPessoa) S "
                     "INNER JOIN Funcionario F ON S.IdPessoa = F.IdPessoa%2")
          .arg(categoria, juncao);
  QSqlQuery q;
  if (!c.query(q, sql))
    return falha(c, QStringLiteral("FALHA AO IMPORTAR RENDIMENTOS"), erro);
  // In the order of the numbers, the null one first.
  std::map<std::pair<bool, QString>, LinhaRendimento> porNif;
  while (q.next()) {
    const QVariant nif = q.value(0);
    auto [it, novo] = porNif.try_emplace(std::pair{!nif.isNull(), nif.toString()});
    LinhaRendimento &l = it->second;
    if (novo) {
      l.nif = nif.toString().trimmed();
      l.local = QStringLiteral("C");
    }
    l.recebido += Money::fromVariant(q.value(1));
    l.retido += Money::fromVariant(q.value(2));
    l.descontos += Money::fromVariant(q.value(3));
    l.retExtra += Money::fromVariant(q.value(4));
    // The greatest of the number's categories as they stand, trimmed once taken.
    const QString tipo = q.value(5).toString();
    if (tipo > l.tipo)
      l.tipo = tipo;
  }
  QList<LinhaRendimento> novas;
  novas.reserve(qsizetype(porNif.size()));
  for (auto &[chave, l] : porNif)
    if (l.recebido > Money()) {
      l.tipo = l.tipo.trimmed();
      novas << l;
    }
  linhas = novas;
  return true;
}

bool CalculaQuadro4(DbConnection &c, int id, Quadro4 &q, QString &erro, std::optional<int> anoAntigo, bool sobretaxa) {
  QSqlQuery r;
  QVariantList p{id};
  if (anoAntigo)
    p << *anoAntigo;
  if (!c.query(r,
               QStringLiteral("SELECT UPPER(TRIM(COALESCE(TipoAJDT, ''))) AS Tipo, SUM(RetidoAJDT), "
                              "SUM(%2) FROM DAAnexoJDT WHERE IdDA = ?%1 "
                              "GROUP BY UPPER(TRIM(COALESCE(TipoAJDT, ''))) ORDER BY 1")
                   .arg(anoAntigo ? QStringLiteral(" AND AnoAJDT = ?") : QString(),
                        // A year without the lines' surcharge (opened only in older versions' windows) has none.
                        c.columnExists(QStringLiteral("DAAnexoJDT"), QStringLiteral("RetExtraAJDT"))
                            ? QStringLiteral("COALESCE(RetExtraAJDT, 0)")
                            : QStringLiteral("0")),
               p))
    return falha(c, QStringLiteral("FALHA AO CALCULAR O QUADRO 4"), erro);
  if (anoAntigo) {
    // Version 04's own fields of each type; the others kept.
    static const QStringList antigos = {QStringLiteral("A"), QStringLiteral("B"),  QStringLiteral("C"),
                                        QStringLiteral("E"), QStringLiteral("EE"), QStringLiteral("F"),
                                        QStringLiteral("G"), QStringLiteral("H")};
    Quadro4 novo = q;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 13})
      novo[size_t(i)] = Money();
    while (r.next()) {
      const QString tipo = r.value(0).toString();
      const int i = tipo == QLatin1String("EA") ? 13 : int(antigos.indexOf(tipo));
      if (i >= 0)
        novo[size_t(i)] = Money::fromVariant(r.value(1));
    }
    AcertaTotais(novo, true);
    q = novo;
    return true;
  }
  static const QStringList tipos = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("EE"),
                                    QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};
  Quadro4 novo = q;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 11})
    novo[size_t(i)] = Money();
  Money extra;
  while (r.next()) {
    extra += Money::fromVariant(r.value(2));
    const int i = int(tipos.indexOf(r.value(0).toString()));
    if (i >= 0)
      novo[size_t(i)] = Money::fromVariant(r.value(1));
  }
  if (sobretaxa)
    novo[12] = extra;
  AcertaTotais(novo);
  q = novo;
  return true;
}

} // namespace DeclaracaoAnual
