#include "cls2004Criptar.h"

#include "Cls2001Criptar.h"

using namespace CriptarComum;

qint64 cls2004Criptar::CodigoInterno() const {
  return m_controlo.isEmpty() ? 0 : m_controlo.toLongLong();
}

QString cls2004Criptar::CodigoSeguranca() const {
  return CodigoDeControlo(m_controlo);
}

QString cls2004Criptar::MsgErro() const {
  return CriptarComum::MensagemErro(m_erro);
}

void cls2004Criptar::DoEncrypta(const QString &texto, const QString &chave) {
  m_chave = AparaEspacos(chave).toLower();
  m_texto = AparaEspacos(texto);
  if (m_texto.isEmpty()) {
    m_erro = 1;
    return;
  }
  m_texto = CifraEnquadrada(Codigos(m_texto), Codigos(m_chave), m_controlo);
  m_erro = 0;
}

void cls2004Criptar::DoDescrypta(const QString &texto, const QString &chave) {
  m_chave = AparaEspacos(chave).toLower();
  m_texto = texto;
  if (m_texto.isEmpty()) {
    m_erro = 1;
    return;
  }
  QByteArray claro;
  m_erro = qint16(DecifraEnquadrada(m_texto, Codigos(m_chave), false, claro, m_controlo));
  m_texto = Texto(claro);
}
