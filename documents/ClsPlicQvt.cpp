#include "ClsPlicQvt.h"

#include "clsPlicAtalhos.h"
#include "core/RotinasMensagem.h"

bool ClsPlicQvt::VerificarLigacao() {
  m_mensagem.clear();
  if (m_masterBD.trimmed().isEmpty()) {
    m_mensagem = QStringLiteral("Não está definida a base dados master");
    return false;
  }
  if (m_empresaID <= 0) {
    m_mensagem = QStringLiteral("Não está definida a empresa dos funcionarios");
    return false;
  }
  // The archive's employee table comes with the document archive, which this
  // version does not have: no employee can be linked yet.
  m_mensagem = clsPlicAtalhos::TextoNaoConfigurada();
  return false;
}

qint32 ClsPlicQvt::ProcuraFuncionarioID(qint32 idPessoa) {
  Q_UNUSED(idPessoa);
  if (!VerificarLigacao()) {
    QString m = QStringLiteral("ERRO DA PESQUISA DO ID(1)");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_mensagem);
  }
  return -1;
}

qint32 ClsPlicQvt::RegistaFuncionarioID(qint32 idPessoa) {
  Q_UNUSED(idPessoa);
  if (!VerificarLigacao()) {
    QString m = QStringLiteral("ERRO NO REGISTO DO ID");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_mensagem);
  }
  return -1;
}
