#include "clsPlicAtalhos.h"

#include "core/RotinasMensagem.h"

namespace {
const QString kDoc = QStringLiteral("DOC");
const QString kDocMais = QStringLiteral("DOC+");
const QString kPdf = QStringLiteral("PDF");
const QString kFicha = QStringLiteral("FICHA");
const QString kTabDoc = QStringLiteral("TABDOC");
} // namespace

void clsPlicAtalhos::escondeTeclas() {
  m_ecran->MostraTecla(kDoc, false);
  m_ecran->MostraTecla(kDocMais, false);
  if (m_ecran->TemTecla(kPdf))
    m_ecran->MostraTecla(kPdf, false);
}

bool clsPlicAtalhos::ConfigInicial(bool moduloActivo, bool utilizadorActivo, int aplicacao, int pasta,
                                   const QString &baseDocumentos, const QString &baseDestino) {
  m_gestao = moduloActivo && utilizadorActivo;
  m_aplicacao = aplicacao;
  m_pasta = pasta;
  m_baseDocumentos = baseDocumentos;
  m_baseDestino = baseDestino;
  if (!m_ecran) {
    CV2004RotinasBase::Mensagem(TextoNaoConfigurada(), CV2004RotinasBase::TituloMensagem(), 1);
    return false;
  }
  escondeTeclas();
  if (!m_gestao)
    m_ecran->RemoveItem(kFicha, kTabDoc);
  return true;
}

void clsPlicAtalhos::InicializaFichaDados() {
  if (!m_ecran)
    return;
  escondeTeclas();
  if (m_gestao)
    m_ecran->IconeItem(kFicha, kTabDoc, QStringLiteral("NAODOC"));
}

void clsPlicAtalhos::MostraRegistoActual(int id, const QString &baseDados) {
  Q_UNUSED(id);
  Q_UNUSED(baseDados);
  if (!m_ecran)
    return;
  // The documents linked to a record are counted in the document archive,
  // whose tables come with it: until then no record has any.
  const bool temDocumentos = false;
  m_ecran->MostraTecla(kDoc, m_gestao && !temDocumentos);
  m_ecran->MostraTecla(kDocMais, m_gestao && temDocumentos);
  if (m_ecran->TemTecla(kPdf))
    m_ecran->MostraTecla(kPdf, false);
  if (m_gestao)
    m_ecran->IconeItem(kFicha, kTabDoc, temDocumentos ? QStringLiteral("SIMDOC") : QStringLiteral("NAODOC"));
}

void clsPlicAtalhos::MudaTipoEcra() {
  if (!m_ecran)
    return;
  m_ecran->MostraTecla(kDocMais, m_gestao);
  m_ecran->MostraTecla(kDoc, false);
  if (m_ecran->TemTecla(kPdf))
    m_ecran->MostraTecla(kPdf, false);
}
