#include "Cls06NovosCampos.h"

#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

bool Cls06NovosCampos::ConfigurarCamposNovos(int numero, const QString &tabela, const QString &chave) {
  m_activos = false;
  m_campos = 0;
  m_info = Cls06EFObjCampo();
  m_mensagem.clear();
  m_tabela = QStringLiteral("u_") + tabela;
  m_chave = chave;
  // A database without the screens' table has no screen.
  if (!m_cn || !m_cn->tableExists(QStringLiteral("Ecran")))
    return false;
  QSqlQuery q;
  if (!m_cn->query(q, QStringLiteral("SELECT NumEcran FROM Ecran WHERE NumEcran = ? AND ActivoEcran = 1"), {numero})) {
    QString m = QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_cn->lastError());
    return false;
  }
  if (q.next()) {
    // The fields of a stored definition are built by the screens' designer,
    // which this version does not have: the card keeps to its own fields and
    // the companion table is left as it is.
    m_mensagem =
        QStringLiteral("O ecrã %1 está definido, mas os seus campos não podem ser mostrados nesta versão.").arg(numero);
  }
  return m_activos;
}

void Cls06NovosCampos::IniciarDados() {
  // No field is built while the object is inactive: nothing to reset.
}

bool Cls06NovosCampos::ReadDados(int id) {
  Q_UNUSED(id);
  IniciarDados();
  return false; // no field, so no companion row is read
}

bool Cls06NovosCampos::UpdateDados(int id) {
  Q_UNUSED(id);
  return true; // with no active field there is nothing to write
}
