#include "FerramentasRegisto.h"
#include "ImpressaoGrelha.h"
#include "frm2004Agrupar.h"
#include "frm2004Filtrar.h"
#include "frm2004Layout.h"
#include "frm2004Ordenar.h"
#include "frm2004Procurar.h"
#include "frm2004VerColunas.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QObject>

namespace {

// Whether the connection string names the database the connection is on.
bool mesmaBase(const DbConnection &ligacao, const QString &ligacaoTexto) {
  DbConnectionInfo info;
  return DbConnectionInfo::parse(ligacaoTexto, info) &&
         info.toString(false).compare(ligacao.info().toString(false), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace FerramentasRegisto {

void colunas(LayoutGrid &grelha, QWidget *pai) {
  frm2004VerColunas d(pai);
  d.grid = &grelha;
  d.exec();
}

void colunasSemSql(LayoutGrid &grelha, QWidget *pai) {
  frm2004VerColunas d(pai);
  d.grid = &grelha;
  d.SqlOFF = true;
  d.exec();
}

void procurar(LayoutGrid &grelha, QWidget *pai) {
  frm2004Procurar d(pai);
  d.grid = &grelha;
  d.exec();
}

void ordenar(LayoutGrid &grelha, QWidget *pai) {
  frm2004Ordenar d(pai);
  d.grid = &grelha;
  d.exec();
}

bool filtrar(LayoutGrid &grelha, QWidget *pai) {
  // The choices a column offers are those of every row, not of the rows read so far.
  grelha.fetchAll();
  frm2004Filtrar d(pai);
  d.grid = &grelha;
  d.exec();
  return d.ok;
}

bool agrupar(LayoutGrid &grelha, QWidget *pai) {
  frm2004Agrupar d(pai);
  d.grid = &grelha;
  d.exec();
  return d.ok;
}

// The view manager keeps the views in the database the window reads them
// from: the main or the year database through the session's own strings,
// any other database of the installation by name from the main one.
void vistas(LayoutGrid &grelha, int formVistas, QComboBox &vistas, DbConnection &ligacao, QWidget *pai) {
  vistasDoUso(grelha, formVistas, 0, vistas, ligacao, pai);
}

void vistasDoUso(LayoutGrid &grelha, int formVistas, int uso, QComboBox &vistas, DbConnection &ligacao, QWidget *pai) {
  const Sessao &s = Sessao::atual();
  QObject dono;
  frm2004Layout d(pai);
  // The number first: setting it puts the usage back to 0.
  d.setmyIdForm(formVistas);
  d.Uso = uso;
  d.myGrelha = &grelha;
  d.myObj = &vistas;
  if (mesmaBase(ligacao, s.LigacaoPrincipal)) {
    d.AppStatus = 1;
  } else if (!mesmaBase(ligacao, s.LigacaoAno)) {
    d.AppStatus = 1;
    dono.setProperty("BaseDados", ligacao.databaseName());
    d.Dono = &dono;
  }
  d.exec();
}

void preVisualiza(const LayoutGrid &grelha, const QString &sql, const QVariantList &valores, const QString &ligacao,
                  QWidget *pai) {
  ImpressaoGrelha::PreVisualiza(grelha, sql, pai, valores, ligacao);
}

bool imprime(const LayoutGrid &grelha, const QString &sql, const QVariantList &valores, const QString &ligacao,
             QString *erro) {
  return ImpressaoGrelha::Imprime(grelha, sql, erro, valores, ligacao);
}

} // namespace FerramentasRegisto
