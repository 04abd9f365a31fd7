#include "TiposRendimento.h"

#include "core/RotinasSql.h"
#include "payroll/RegistoDias.h"

#include "tables/RegistoEmUso.h"

#include "platform/db/DbConnection.h"
#include "platform/db/Reabertura.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/db/SchemaStep.h"

#include <QDate>

namespace TiposRendimento {

TableDef Tabela() {
  TableDef t;
  t.name = QStringLiteral("TipoRendimento");
  t.identity(QStringLiteral("IdRend"))
      .col(QStringLiteral("CodRend"), ColumnType::Text, 4)
      .col(QStringLiteral("DescRend"), ColumnType::Text, 60)
      .col(QStringLiteral("ObsRend"), ColumnType::Text, 1000)
      .col(QStringLiteral("VerRend"), ColumnType::Text, 10)
      .control();
  return t;
}

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  if (!cat.table(QStringLiteral("TipoRendimento")))
    cat.declare(Tabela());
  // Year databases made before the income types were kept in them.
  cat.addStep(SchemaStep(4, QStringLiteral("tipos de rendimento")).addTable(QStringLiteral("TipoRendimento")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
}

QString DesignacaoA82() {
  return QStringLiteral("Valor a titulo de participação em lucos da empresa");
}

QString ObservacoesA82() {
  return QStringLiteral(
      "Montantes atribuídos aos trabalhadores a titulo de participação nos lucos da empresa, por via de "
      "gratificação de balanço, na parte que não exceda os limites previstos nos n.ºs 1 e 2 do artigo 236.º da Lei "
      "n.º 82/2023, de 29 de dezembro, por entidades cuja valorização das remunerações fixas no universo dos "
      "trabalhadores seja igual ou superior a 5% - ano de 2024");
}

bool CriaTipoRendimentoA82(DbConnection &cn, QString &erro, const Relogio &relogio) {
  DbTransaction t(cn);
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A82'"));
  if (!n.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (n.toInt() == 0) {
    // Stamped with the database server's day, whatever the workstation's clock says.
    const QDate hoje = RegistoDias::DiaCarimbo(cn, relogio);
    if (!cn.exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, Registo, ControloData, "
                                "ControloUser) VALUES ('A82', ?, ?, ?, ?, 'SYS')"),
                 {DesignacaoA82(), ObservacoesA82(), hoje, hoje})) {
      erro = cn.lastError();
      return false;
    }
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool Portaria15A2014(DbConnection &cn, int ano, const QString &utilizador, QString &erro, const Relogio &relogio,
                     const AvisosActualizacao &avisos) {
  // The caller's connection opened anew with 120 seconds; one that cannot be
  // opened again stays as it was, and the update runs on it.
  DbReabertura::reabre(cn, DbTimeouts{AvisosActualizacao::segundosLigacao, AvisosActualizacao::segundosLigacao});
  avisos.comeca();
  if (ano != 2014)
    return true;
  struct Tipo {
    const char *codigo, *designacao, *observacoes, *marca;
  };
  // The holiday allowance's pay codes (flag SF) are declared under A3, the
  // Christmas allowance's (SN) under A4.
  const Tipo tipos[] = {
      {"A3", "Rend. Trabalho dependente - Subsídio Férias", "Subsídio de férias ainda que pago fracionadamente", "SF"},
      {"A4", "Rend. Trabalho dependente - Subsídio Natal", "Subsídio de Natal ainda que pago fracionadamente", "SN"},
      {"A5", "Rend. Suj. a tributação mas não suj. a retenção",
       "Ver explicação na Portaria 15A de 24 de Janeiro de 2014", nullptr}};
  const QString existe = QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = ?");
  int presentes = 0;
  for (const Tipo &t : tipos) {
    const QVariant n = cn.scalar(existe, {QString::fromLatin1(t.codigo)});
    if (!n.isValid()) {
      erro = cn.lastError();
      return avisos.falha(QStringLiteral("Problemas ao modificar a estrutura das Tabelas: ") + existe, erro);
    }
    presentes += n.toInt() > 0 ? 1 : 0;
  }
  // All three there: nothing to do, the beginning told alone.
  if (presentes == 3)
    return true;
  avisos.executa();
  // Stamped with the database server's day, as A82.
  const QDate hoje = RegistoDias::DiaCarimbo(cn, relogio);
  // The clerk's code as it stands, an empty one written empty (not NULL).
  const QString quem = utilizador.left(10);
  DbTransaction tr(cn);
  // The message is the error's description alone; the notices name the
  // phase and the last statement built.
  QString instrucao = existe;
  const auto falha = [&](const char *fase) {
    erro = cn.lastError();
    return avisos.falha(QString::fromUtf8(fase) + instrucao, erro);
  };
  const char *modificar = "Problemas ao modificar a estrutura das Tabelas: ";
  if (!tr.isOpen())
    return falha(modificar);
  const bool comCodigos = cn.tableExists(QStringLiteral("CodRemuneracoes"));
  const QString dia = CV2004RotinasBase::DataISO(hoje);
  for (const Tipo &t : tipos) {
    const QString codigo = QString::fromLatin1(t.codigo);
    instrucao = existe;
    const QVariant n = cn.scalar(existe, {codigo});
    if (!n.isValid())
      return falha(modificar);
    if (n.toInt() > 0)
      continue;
    instrucao = InstrucaoInsere(codigo, QString::fromUtf8(t.designacao), QString::fromUtf8(t.observacoes), dia, quem);
    if (!cn.exec(instrucao))
      return falha(modificar);
    // Only the type added now takes the allowance's codes: one already
    // there keeps the codes the clerk gave it.
    if (!t.marca || !comCodigos)
      continue;
    instrucao = QStringLiteral("UPDATE CodRemuneracoes SET IdTR1Rem = (SELECT MIN(IdRend) FROM TipoRendimento "
                               "WHERE CodRend = ?) WHERE ABS(COALESCE(%1, 0)) = 1")
                    .arg(QString::fromLatin1(t.marca));
    if (!cn.exec(instrucao, {codigo}))
      return falha(modificar);
  }
  avisos.executa();
  if (!tr.commit())
    return falha("Problemas ao Actualizar as Tabelas: ");
  return avisos.termina();
}

QString InstrucaoInsere(const QString &codigo, const QString &designacao, const QString &notas, const QString &dia,
                        const QString &utilizador) {
  return QStringLiteral(
             "INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, ControloData, Registo, ControloUser) ") +
         QStringLiteral(" VALUES (") + CV2004RotinasBase::SqlTextoMax(codigo, 4) + QStringLiteral(", ") +
         CV2004RotinasBase::SqlTextoMax(designacao, 60) + QStringLiteral(", ") +
         CV2004RotinasBase::SqlTextoMax(notas, 1000) + QStringLiteral(", '") + dia + QStringLiteral("', '") + dia +
         QStringLiteral("', ") + CV2004RotinasBase::SqlTexto(QString(utilizador)) + QStringLiteral(") ");
}

bool PodeEliminar(DbConnection &cn, const QString &codigo, QString &motivo) {
  if (!cn.tableExists(QStringLiteral("CodRemuneracoes")))
    return true;
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM CodRemuneracoes C INNER JOIN TipoRendimento T "
                                              "ON T.IdRend = C.IdTR1Rem OR T.IdRend = C.IdTR2Rem WHERE T.CodRend = ?"),
                               {codigo});
  if (!n.isValid()) {
    motivo = cn.lastError();
    return false;
  }
  if (n.toInt() == 0)
    return true;
  motivo = RegistoEmUso::TextoEmUso();
  return false;
}

} // namespace TiposRendimento
