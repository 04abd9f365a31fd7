#include "RegrasEmpresas.h"

#include "core/Identificadores.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QHash>

namespace RegrasEmpresas {

bool NifValido(const QString &nif) {
  return Identificadores::NifValido(nif);
}

QStringList Itens(const QString &coluna) {
  static const QHash<QString, QStringList> itens{
      {QStringLiteral("IvaEmp"), {QStringLiteral("Mensal"), QStringLiteral("Trimestral")}},
      {QStringLiteral("TipoSujeitoEmp"),
       {QStringLiteral("1 - Residente (Comercial/Industrial ou Agrícola)"),
        QStringLiteral("2 - Residente não Comercia ou Industrial ou Agrícola"),
        QStringLiteral("3 - Não Residente com Establ. Estável"),
        QStringLiteral("4 -  Não Residente sem  Establ. Estável")}},
      {QStringLiteral("TipoRegimeEmp"),
       {QStringLiteral("1 - Geral"), QStringLiteral("2 - N/D"), QStringLiteral("3 - Isenção Definitiva"),
        QStringLiteral("4 - Isenção Temporária"), QStringLiteral("5 - Redução de Taxa"),
        QStringLiteral("6 - Simplificado"), QStringLiteral("7 - Transparência Fiscal"),
        QStringLiteral("8 - Grupos de Sociedades")}},
      {QStringLiteral("TaxonomiaEmp"),
       {QStringLiteral("N/Defina"), QStringLiteral("Microentidades"),
        QStringLiteral("SNC Base e Norma Int. Contabilidade")}}};
  return itens.value(coluna);
}

QString TextoCodigoVazio() {
  return QStringLiteral("O código da empresa não pode ficar vazio.");
}

QString TextoEmpresaComAnos() {
  return QStringLiteral("EMPRESA COM ANOS DE PROCESSAMENTO DEFENIDOS.\rOPERAÇÃO NÃO AUTORIZADA.");
}

void ConfiguraLoja(RecordStoreConfig &c) {
  c.tabela = QStringLiteral("Empresas");
  c.colunaCodigo = QStringLiteral("CodEmp");
  c.colunaNome = QStringLiteral("NomeEmp");
  c.colunaId = QStringLiteral("IdEmp");
  c.catalogo = DatabaseKind::Main;
  // Folders are kept as typed: a path's apostrophe is part of the folder's name.
  c.comoEscritos = {QStringLiteral("DirFilesEmp"), QStringLiteral("DirImgEmp")};
  c.regras = RegrasLinha;
  c.passosGravacao = {GravaSenhaEControlo};
  c.podeEliminar = SemAnos;
}

bool RegrasLinha(DbConnection &cn, RegistoDados &r, QString &erro) {
  if (r.codigo.trimmed().isEmpty()) {
    erro = TextoCodigoVazio();
    return false;
  }
  const qint64 id = r.novo ? 0 : r.id.toLongLong();
  const QVariant outras =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE CodEmp = ? AND IdEmp <> ?"), {r.codigo, id});
  if (!outras.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (outras.toInt() > 0) {
    erro = QStringLiteral("Já existe uma empresa com o código %1.").arg(r.codigo);
    return false;
  }
  const QVariant senhaSS = r.extra.value(QStringLiteral("SSDiretaEmp"));
  const ColumnDef *def =
      RecordStore::Coluna(DatabaseKind::Main, QStringLiteral("Empresas"), QStringLiteral("SSDiretaEmp"));
  if (senhaSS.isValid() && def && def->size > 0 && senhaSS.toString().size() > def->size) {
    erro = QStringLiteral("A senha da Segurança Social é demasiado longa para ser guardada.");
    return false;
  }
  return true;
}

// The tax number is stored as typed: the register checks no check digit.
bool Regras(DbConnection &cn, RegistoDados &r, QString &erro) {
  return RegrasLinha(cn, r, erro);
}

// After the row: the Segurança Social Direta password (only with "Senha"
// ticked) and the stamps of the row.
bool GravaSenhaEControlo(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const qint64 id = r.id.toLongLong();
  if (id <= 0) {
    erro = QStringLiteral("IDENTIFICAÇÃO INTERNA IGUAL A ZERO");
    return false;
  }
  QStringList sets{QStringLiteral("ControloUser = ?"), QStringLiteral("ControloData = ?")};
  const QDate hoje = ctx.dataTrabalho;
  QVariantList valores{CV2004RotinasBase::TextoGuardado(ctx.utilizador), hoje};
  if (r.novo) {
    sets << QStringLiteral("Registo = ?");
    valores << hoje;
  }
  if (r.extra.contains(QStringLiteral("SSDiretaEmp"))) {
    sets << QStringLiteral("SSDiretaEmp = ?");
    valores << CV2004RotinasBase::TextoGuardado(r.extra.value(QStringLiteral("SSDiretaEmp")).toString());
  }
  valores << id;
  if (!cn.exec(QStringLiteral("UPDATE Empresas SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IdEmp = ?"),
               valores)) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// True when the company of that code has no processing year; else the reason.
bool SemAnos(DbConnection &cn, const QString &codigo, QString &motivo) {
  const QVariant anos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo a INNER JOIN Empresas e ON "
                                                 "a.IdEmpCTB = e.IdEmp WHERE e.CodEmp = ?"),
                                  {codigo});
  if (!anos.isValid()) {
    motivo = QStringLiteral("Não foi possível verificar os anos de processamento da empresa.");
    return false;
  }
  if (anos.toInt() > 0) {
    motivo = TextoEmpresaComAnos();
    return false;
  }
  return true;
}

} // namespace RegrasEmpresas
