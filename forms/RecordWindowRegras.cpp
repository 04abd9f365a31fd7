// The record window's telling of what its rules said: their collected
// messages, the rules run as a record is read or after a save, and a save or a delete they refused.
#include "RecordWindow.h"

#include "RecordStore.h"
#include "ServicosFicha.h"
#include "core/RotinasMensagem.h"
#include "custom/cls06Regra.h"

#include <QLineEdit>
#include <QPointer>

void RecordWindow::mensagensRegras(int tipo) {
  for (int i = 1; m_regras && i <= m_regras->NumeroMsg(); ++i)
    CV2004RotinasBase::Mensagem(m_regras->MsgErro(i), m_regras->MsgTitulo(i), tipo, 0, this);
}

void RecordWindow::regrasAoLer() {
  if (!m_regras || !m_regras->Activa())
    return;
  m_regras->PrepararValidacao();
  const bool sim = m_regras->ValidarRegras(cls06Regra::AoLer, m_IdRegisto.toInt(), m_EcrCodigo->text(),
                                           ServicosFicha::contexto().utilizador);
  if (!sim && m_regras->OcorreuErro())
    CV2004RotinasBase::Mensagem(m_regras->Mensagem(), QStringLiteral("Execução de Regras"), 4, 0, this);
  else if (!sim || !m_cfg.avisosRegras.aoLerSoRecusa)
    mensagensRegras(1);
}

void RecordWindow::regrasRecusaramEliminar() {
  const QString titulo = QStringLiteral("Execução de Regras");
  if (m_regras->OcorreuErro())
    CV2004RotinasBase::Mensagem(m_regras->Mensagem(), titulo, 4, 0, this);
  else if (m_regras->NumeroMsg() > 0)
    mensagensRegras(1);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("Regras impostas não cumpridas."), titulo, 4, 0, this);
}

void RecordWindow::regrasRecusaramGravar() {
  const QString titulo = QStringLiteral("Execução de Regras");
  const RecordWindowConfig::AvisosRegras &a = m_cfg.avisosRegras;
  if (m_regras->OcorreuErro())
    CV2004RotinasBase::Mensagem(m_regras->Mensagem(), titulo, a.tipoErroGravar, 0, this);
  else if (m_regras->NumeroMsg() > 0)
    mensagensRegras(a.tipoMensagensRecusa);
  else
    CV2004RotinasBase::Mensagem(a.recusaGravar, titulo, 4, 0, this);
}

void RecordWindow::regrasAposGravar() {
  if (!m_regras || !m_regras->Activa())
    return;
  // What the rules of the save said, then their pass over the committed record.
  mensagensRegras(1);
  m_regras->PrepararValidacao();
  const bool sim = m_regras->ValidarRegras(cls06Regra::AposGravar, m_IdRegisto.toInt(), m_EcrCodigo->text(),
                                           ServicosFicha::contexto().utilizador);
  if (!sim && m_regras->OcorreuErro())
    CV2004RotinasBase::Mensagem(m_regras->Mensagem(), QStringLiteral("Execução de Regras"),
                                m_cfg.avisosRegras.tipoErroGravar, 0, this);
  else if (!sim || !m_cfg.avisosRegras.aposGravarSoRecusa)
    mensagensRegras(1);
}

// The register's rules: loaded once over the window's connection; those of a
// save run last among its steps (or right after the extra fields, with
// comp.regrasAposCamposExtra), inside its transaction, those of a delete
// before the row goes. A refusal rolls the whole write back and its messages
// are told once the transaction is over.
void RecordWindow::preparaRegras() {
  m_regras = new cls06Regra(this);
  m_regras->setObjectName(QStringLiteral("ObjRegras"));
  m_regras->setAdoCn(m_cn.get());
  m_regras->LoadRegrasTabela(m_cfg.localRegras);
  QPointer<cls06Regra> regras = m_regras;
  const bool logo = m_cfg.comp.regrasAposCamposExtra;
  const auto passoRegras = RecordStoreConfig::Regra(
      [this, regras, logo](DbConnection &, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
        if (!regras || !regras->Activa())
          return true;
        const QString codigo = logo ? m_EcrCodigo->text() : r.codigo;
        if (regras->ValidarRegras(r.novo ? cls06Regra::Inserir : cls06Regra::Actualizar, r.id.toInt(), codigo,
                                  ctx.utilizador))
          return true;
        m_regrasRecusaram = true;
        erro.clear();
        return false;
      });
  if (logo)
    m_cfg.passosGravacao.insert(m_campos ? 1 : 0, passoRegras); // the extra fields' step stands first
  else
    m_cfg.passosGravacao << passoRegras;
  const auto passo = RecordStoreConfig::PassoEliminacao(
      [this, regras](DbConnection &, const ContextoRegisto &ctx, const QString &codigo, QString &erro) {
        if (!regras || !regras->Activa() || !m_cfg.avisosRegras.naEliminacao)
          return true;
        regras->PrepararValidacao();
        if (regras->ValidarRegras(cls06Regra::Eliminar, m_idEliminar.toInt(), codigo.trimmed(), ctx.utilizador))
          return true;
        m_regrasRecusaram = true;
        erro.clear();
        return false;
      });
  if (m_cfg.regrasEmQualquerLocal)
    m_cfg.passosEliminacao.prepend(passo);
  else
    m_cfg.passosEliminacao << passo;
}
