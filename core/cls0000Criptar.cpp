#include "cls0000Criptar.h"

#include "Cls2001Criptar.h"

using namespace CriptarComum;

QString cls0000Criptar::CodigoSeguranca() const {
  return CodigoDeControlo(m_controlo);
}

QString cls0000Criptar::Seguranca() const {
  // The digits of the check code, the last one the pivot: four positions
  // become letters from their digit and the pivot, every other zero "X".
  QString digitos = CodigoSeguranca();
  digitos.remove(QLatin1Char('-'));
  if (digitos.isEmpty())
    return digitos;
  const int pivo = qMax(0, digitos.back().digitValue());
  QString out;
  for (qsizetype i = 0; i < digitos.size(); ++i) {
    const int d = qMax(0, digitos.at(i).digitValue());
    if (i < 8 && i % 2 == 0 && i + 1 < digitos.size())
      out += QChar(u'A' + (d * 3 + pivo * 7) % 26);
    else if (d == 0)
      out += QLatin1Char('X');
    else
      out += digitos.at(i);
  }
  return out;
}

QString cls0000Criptar::MsgErro() const {
  return CriptarComum::MensagemErro(m_erro);
}

void cls0000Criptar::DoEncrypta(const QString &texto, const QString &chave) {
  m_chave = AparaEspacos(chave).toLower();
  m_texto = AparaEspacos(texto);
  if (m_texto.isEmpty()) {
    m_erro = 1;
    return;
  }
  const QByteArray chaveCodigos = Codigos(m_chave);
  m_texto = CifraEnquadrada(chaveCodigos + Codigos(m_texto), chaveCodigos, m_controlo);
  m_erro = 0;
}

void cls0000Criptar::DoDescrypta(const QString &texto, const QString &chave) {
  m_chave = AparaEspacos(chave).toLower();
  m_texto = texto;
  if (m_texto.isEmpty()) {
    m_erro = 1;
    return;
  }
  QByteArray claro;
  m_erro = qint16(DecifraEnquadrada(m_texto, Codigos(m_chave), true, claro, m_controlo));
  m_texto = Texto(claro);
}
