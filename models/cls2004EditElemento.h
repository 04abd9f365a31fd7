#pragma once
// One element of a print model: a text label, a data field, a picture, a
// line, a barcode or a QR code with its ATCUD line, in one of the page's three
// zones. A plain value: the editor's canvas shows it and the model file and
// the register store it; the pay-slip layouts read the same fields back.
// Geometry is in twips relative to the zone; a barcode's bar height and
// narrow-bar width in millimetres; text angles in degrees.
#include <QByteArray>
#include <QFont>
#include <QString>

class cls2004EditElemento {
public:
  enum Tipos { Etiqueta = 0, Imagem = 1, Campo = 2 };
  enum class Especie { Etiqueta, Campo, Imagem, Linha, CodBarras, QRCode };

  // --- Kind --------------------------------------------------------------------
  // 1 for a picture, else 2 when the element names a field, else 0.
  int Tipo() const { return m_tipo; }
  QString CampoNome() const { return m_campoNome; }
  void setCampoNome(const QString &v);
  bool TemImagem() const { return m_temImagem; }
  void setTemImagem(bool v);
  // What the editor shows: barcode and QR code by their flags, then the kind.
  Especie especie() const;
  bool CodBarrasAssociado() const { return CodBarras; }
  bool QRCodeAssociado() const { return QRCode; }
  bool CodBarras = false, QRCode = false;

  // --- Geometry (twips, relative to the zone) -----------------------------------
  float Esquerda = 0, Topo = 0, Largura = 0;
  float Altura() const { return m_altura; }
  // On a QR code a height below 750 is ignored; otherwise the QR side is the
  // height less the ATCUD line (when shown), and the width becomes the side.
  void setAltura(float v);
  int Posicao = 0; // zone: 0 header, 1 lines, 2 footer

  // --- Texts and appearance --------------------------------------------------
  QString texto, Formato, nome, TextoSQL;
  QFont Letra;
  int LetraCharset = 0;
  qint32 Cor = 0, CorFundo = 0;
  int alignHoriz = 0, alignVert = 0;
  bool TemBorders = false, Transparente = false, AjustaImagem = false;
  QByteArray Figura; // the picture's bytes (PNG, JPEG, BMP)
  QString ImageFile;
  // Loads the picture: on success its bytes and TemImagem true; on failure
  // TemImagem false. The kind is not recomputed (a picture file alone does not
  // make a field a picture until TemImagem is set again).
  bool setImageFile(const QString &caminho);

  // --- Printing ----------------------------------------------------------------
  int campo = 0;   // field number in the catalogue (0 none)
  int Visivel = 0; // print condition, index in the model type's list
  int Totais = 0;  // copies: 0 all, 1 original, 2 all but the original, 3..6 the 2nd..5th copy
  int Rotacao = 0; // degrees
  bool Especial = false, Extenso = false, Linha = false;

  // --- Barcode -------------------------------------------------------------
  int BarType() const { return m_barType; }
  void setBarType(int v) { m_barType = (v < 0 || v > 14) ? 0 : v; }
  int PosBar() const { return m_posBar; }
  void setPosBar(int v) { m_posBar = (v < 0 || v > 3) ? 0 : v; }
  float BarHeight = 0, DimX = 0;
  bool C128User = false, C39Ascii = false, CheckDigit = false, MatchFrame = false, ShowDesc = false;

  // --- QR code -------------------------------------------------------------------
  int ErrorCorrectionLevel() const { return m_ecl; }
  void setErrorCorrectionLevel(int v) { m_ecl = (v < 0 || v > 3) ? 0 : v; }
  bool ATCUDOff() const { return m_atcudOff; }
  // Hides or shows the ATCUD line keeping the QR side.
  void setATCUDOff(bool v);
  // The ATCUD line's height; 0 or less reads as 180.
  int ATCUD_Alt() const { return m_atcudAlt <= 0 ? 180 : m_atcudAlt; }
  void setATCUD_Alt(int v);
  bool QrCodeContorno = false;
  // The QR square's side on a QR element.
  float LadoQR() const;

  static QString NomeBarType(int v);
  // Why the barcode cannot show its data in its symbology; empty when it can
  // (or when the element is no barcode).
  QString ErroCodBarras() const;
  // Takes the barcode settings (symbology and options) of another element.
  void copiaOpcoesBarras(const cls2004EditElemento &de);

  // The presets of a new element of a kind, copied from the base element.
  static cls2004EditElemento Novo(Especie e, const cls2004EditElemento &base, int numero, qint32 corZona);

  // Read through a stored field number: the entry's own field name, which the
  // element list shows (the element's field name is the catalogue's).
  QString CampoNomeLido;

  bool operator==(const cls2004EditElemento &) const = default;

private:
  void recalculaTipo();
  QString m_campoNome;
  bool m_temImagem = false;
  int m_tipo = 0;
  float m_altura = 0;
  int m_barType = 0, m_posBar = 0, m_ecl = 0, m_atcudAlt = 0;
  bool m_atcudOff = false;
};
