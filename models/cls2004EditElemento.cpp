#include "cls2004EditElemento.h"

#include "listings/SimbolosListagem.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>

void cls2004EditElemento::recalculaTipo() {
  m_tipo = m_temImagem ? Imagem : (!m_campoNome.trimmed().isEmpty() ? Campo : Etiqueta);
}

void cls2004EditElemento::setCampoNome(const QString &v) {
  m_campoNome = v;
  recalculaTipo();
}

void cls2004EditElemento::setTemImagem(bool v) {
  m_temImagem = v;
  recalculaTipo();
}

cls2004EditElemento::Especie cls2004EditElemento::especie() const {
  if (CodBarras)
    return Especie::CodBarras;
  if (QRCode)
    return Especie::QRCode;
  if (m_tipo == Imagem)
    return Especie::Imagem;
  if (m_tipo == Campo)
    return Especie::Campo;
  return Linha ? Especie::Linha : Especie::Etiqueta;
}

float cls2004EditElemento::LadoQR() const {
  return m_atcudOff ? m_altura : m_altura - ATCUD_Alt();
}

void cls2004EditElemento::setAltura(float v) {
  if (!QRCode) {
    m_altura = v;
    return;
  }
  if (v < 750)
    return;
  const float lado = m_atcudOff ? v : v - ATCUD_Alt();
  Largura = lado;
  m_altura = v;
}

void cls2004EditElemento::setATCUDOff(bool v) {
  if (v == m_atcudOff)
    return;
  if (!QRCode) {
    m_atcudOff = v;
    return;
  }
  const float lado = LadoQR();
  m_atcudOff = v;
  setAltura(v ? lado : lado + ATCUD_Alt());
}

void cls2004EditElemento::setATCUD_Alt(int v) {
  if (!QRCode) {
    m_atcudAlt = v;
    return;
  }
  const float lado = LadoQR();
  m_atcudAlt = v;
  if (!m_atcudOff)
    setAltura(lado + ATCUD_Alt());
}

bool cls2004EditElemento::setImageFile(const QString &caminho) {
  ImageFile = caminho;
  QFile f(caminho);
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly))
    bytes = f.readAll();
  if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
    m_temImagem = false;
    return false;
  }
  Figura = bytes;
  m_temImagem = true;
  return true;
}

QString cls2004EditElemento::NomeBarType(int v) {
  static const char *const nomes[] = {"Code 39",  "Code 128", "Code 93", "CodBar", "ITF",
                                      "MSI Code", "PostNET",  "UPC-A",   "UPC-E",  "EAN-8",
                                      "EAN-13",   "UCC-128",  "EAN-128", "FIM",    "Code 128 Set A"};
  return v >= 0 && v <= 14 ? QString::fromLatin1(nomes[v]) : QString();
}

QString cls2004EditElemento::ErroCodBarras() const {
  if (!CodBarras)
    return QString();
  QString erro;
  const QRect caixa(0, 0, std::max(1, qRound(Largura)), std::max(1, qRound(m_altura)));
  SimbolosListagem::Barras(m_barType, texto, caixa, ShowDesc, CheckDigit, &erro);
  return erro;
}

void cls2004EditElemento::copiaOpcoesBarras(const cls2004EditElemento &de) {
  m_barType = de.m_barType;
  m_posBar = de.m_posBar;
  BarHeight = de.BarHeight;
  DimX = de.DimX;
  C128User = de.C128User;
  C39Ascii = de.C39Ascii;
  CheckDigit = de.CheckDigit;
  MatchFrame = de.MatchFrame;
  ShowDesc = de.ShowDesc;
}

cls2004EditElemento cls2004EditElemento::Novo(Especie e, const cls2004EditElemento &base, int numero, qint32 corZona) {
  cls2004EditElemento n;
  n.AjustaImagem = base.AjustaImagem;
  n.setTemImagem(base.TemImagem());
  n.campo = base.campo;
  n.Visivel = base.Visivel;
  n.alignHoriz = base.alignHoriz;
  n.alignVert = base.alignVert;
  n.Cor = base.Cor;
  n.CorFundo = base.CorFundo;
  n.Formato = base.Formato;
  n.TemBorders = base.TemBorders;
  n.Transparente = base.Transparente;
  n.Linha = base.Linha;
  n.Esquerda = base.Esquerda;
  n.Topo = base.Topo;
  n.Letra = base.Letra;
  n.texto = n.nome = QStringLiteral("Campo%1").arg(numero);
  const float altura = base.Altura() > 0 ? base.Altura() : 240;
  const float largura = base.Largura > 0 ? base.Largura : 1500;
  switch (e) {
  case Especie::CodBarras:
    n.CodBarras = true;
    n.TemBorders = false;
    n.CorFundo = corZona;
    n.setAltura(altura * 2);
    n.Largura = float(int(std::nearbyint(largura)) / 2);
    n.setBarType(2);
    n.DimX = 0.254f;
    n.MatchFrame = true;
    n.CheckDigit = true;
    n.texto = QStringLiteral("0101");
    n.alignHoriz = 2;
    n.alignVert = 1;
    break;
  case Especie::QRCode:
    n.QRCode = true;
    n.TemBorders = false;
    n.Transparente = false;
    n.texto = QStringLiteral("ATCUDE");
    n.Rotacao = 1;
    n.setErrorCorrectionLevel(1);
    n.TextoSQL = QStringLiteral("$QRCODE");
    n.Especial = true;
    n.m_atcudAlt = 180;
    n.CorFundo = corZona;
    n.setAltura(2180);
    break;
  case Especie::Linha:
    n.Linha = true;
    n.texto.clear();
    n.Largura = largura;
    n.setAltura(15);
    break;
  case Especie::Imagem:
    n.Largura = largura;
    n.setAltura(altura * 4);
    n.setTemImagem(true);
    n.texto.clear();
    break;
  case Especie::Campo:
  case Especie::Etiqueta:
    n.Largura = largura;
    n.setAltura(altura);
    break;
  }
  return n;
}
