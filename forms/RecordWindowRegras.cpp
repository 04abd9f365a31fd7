// The record window's telling of what its rules said: their collected
// messages, the rules run as a record is read or after a save, and a save or a delete they refused.
#include "RecordWindow.h"

#include "ServicosFicha.h"
#include "core/RotinasMensagem.h"
#include "custom/cls06Regra.h"

#include <QLineEdit>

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
