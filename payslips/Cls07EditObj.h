#pragma once
// The element record of a stored print model: one entry "E<n>" of the
// definition with its style "F<n>". Entries E1, E2 and E3 are the header,
// detail-lines and footer zones; E4 onward the elements, back to front.
// Each entry keeps its fields as named texts; the box is one fixed-width
// record of four 20-character numbers (top, left, width, height, twips) and the
// flags one 60-character record, as the model editor writes them.
#include "platform/report/DefinitionContainer.h"

#include <QString>

class Cls07EditObj {
public:
  explicit Cls07EditObj(DefinitionContainer *grelha = nullptr) : grelha_(grelha) {}
  void setGrelha(DefinitionContainer *g) { grelha_ = g; }

  // Makes entry "E<n>" and style "F<n>" current; false when the entry (or
  // its style) does not exist.
  bool SetColumn(int n);
  // Adds entry "E<n>" and style "F<n>" and makes them current; false, with
  // the current record unchanged, when either key is already taken.
  bool AddColumn(int n);
  // The number of entries of the container.
  int Colunas() const;

  int Seccao() const;
  float Topo() const { return dimensao(1); }
  float Esquerda() const { return dimensao(21); }
  float Largura() const { return dimensao(41); }
  float Altura() const { return dimensao(61); }
  QString texto() const { return txt("texto"); }
  QString nome() const { return txt("nome"); }
  QString CampoNome() const { return txt("CampoNome").trimmed(); }
  QString CampoNomeBruto() const { return txt("CampoNome"); }
  QString Formato() const { return txt("Formato"); }
  QString cmdSQL() const { return txt("cmdSQL"); }
  int ViasVer() const { return numero(txt("ViasVer")); }
  int AlignHorizontal() const { return numero(txt("AlignHorizontal")); }
  int AlignVertical() const { return numero(txt("AlignVertical")); }
  bool TemBorders() const { return txt("TemBorders") == QLatin1String("1"); }
  bool Transparente() const { return txt("Transparente") == QLatin1String("1"); }

  bool AjustaImagem() const { return flag(1); }
  bool TemImagem() const { return flag(2); }
  int Visivel() const { return numero(atributo(4, 3)); }
  int Rotacao() const { return numero(atributo(7, 4)); }
  bool Extenso() const { return flag(11); }
  bool Especial() const { return flag(12); }
  bool Linha() const { return flag(13); }
  // Barcode and QR elements of the model editor.
  bool CodBarras() const { return flag(18); }
  int BarType() const { return numero(atributo(20, 2)); }
  bool CheckDigit() const { return flag(24); }
  bool ShowDesc() const { return flag(46); }
  bool QRCode() const { return flag(47); }
  int ErrorCorrectionLevel() const { return numero(atributo(48, 1)); }
  bool ATCUDOff() const { return flag(49); }
  // The ATCUD line's height over a QR code as stored (0 when blank).
  int ATCUD_Alt() const { return numero(ReadAtributoCampo(24)); }
  bool Ver_SS_IRS() const { return flag(12); } // on zone E1
  bool VerFerias() const { return flag(13); }  // on zone E1
  int Tipo() const { return numero(ReadAtributoCampo(3)); }
  bool ModEmail() const { return ReadAtributoCampo(9) == QLatin1String("1"); }
  int BarRotacao() const { return numero(ReadAtributoCampo(11)); }
  bool C128User() const { return ReadAtributoCampo(13) == QLatin1String("1"); }
  bool C39Ascii() const { return ReadAtributoCampo(14) == QLatin1String("1"); }
  bool MatchFrame() const { return ReadAtributoCampo(16) == QLatin1String("1"); }
  // The narrow bar and the bar height; a comma or a point before the decimals.
  float DimX() const { return decimal(ReadAtributoCampo(17)); }
  float BarHeight() const { return decimal(ReadAtributoCampo(18)); }
  bool QRContorno() const { return ReadAtributoCampo(23) == QLatin1String("1"); }
  int CampoID() const { return numero(txt("CampoID")); }

  QString LetraName() const { return estilo("LetraName"); }
  double LetraSize() const;
  bool LetraBold() const { return estilo("LetraBold") == QLatin1String("1"); }
  bool LetraItalic() const { return estilo("LetraItalic") == QLatin1String("1"); }
  bool LetraUnderline() const { return estilo("LetraUnderline") == QLatin1String("1"); }
  bool LetraStrikethru() const { return estilo("LetraStrikethru") == QLatin1String("1"); }
  bool LetraCharset() const { return numero(estilo("LetraCharset")) != 0; }
  qint64 Cor() const { return estilo("Cor").toLongLong(); }
  qint64 CorFundo() const { return estilo("CorFundo").toLongLong(); }
  QByteArray Imagem() const;

  // Writers of the attribute record, each into its own characters only: a
  // number is kept within what its characters hold (0 to 9, 999, 9999 ...),
  // so no write ever moves the fields beside it.
  void setAjustaImagem(bool v) { WriteAtributoCampo(1, flagTexto(v)); }
  void setTemImagem(bool v) { WriteAtributoCampo(2, flagTexto(v)); }
  void setTipo(int v) { WriteAtributoCampo(3, digitos(v, 1)); }
  void setVisivel(int v) { WriteAtributoCampo(4, digitos(v, 3)); }
  void setRotacao(int v) { WriteAtributoCampo(5, digitos(v, 4)); }
  void setExtenso(bool v) { WriteAtributoCampo(6, flagTexto(v)); }
  void setEspecial(bool v) { WriteAtributoCampo(7, flagTexto(v)); }
  void setVer_SS_IRS(bool v) { WriteAtributoCampo(7, flagTexto(v)); } // on the zones
  void setLinha(bool v) { WriteAtributoCampo(8, flagTexto(v)); }
  void setVerFerias(bool v) { WriteAtributoCampo(8, flagTexto(v)); } // on the zones
  void setModEmail(bool v) { WriteAtributoCampo(9, flagTexto(v)); }
  void setCodBarras(bool v) { WriteAtributoCampo(10, flagTexto(v)); }
  void setBarRotacao(int v) { WriteAtributoCampo(11, QString::number(v).left(1)); }
  void setBarType(int v) { WriteAtributoCampo(12, digitos(v, 2)); }
  void setC128User(bool v) { WriteAtributoCampo(13, flagTexto(v)); }
  void setC39Ascii(bool v) { WriteAtributoCampo(14, flagTexto(v)); }
  void setCheckDigit(bool v) { WriteAtributoCampo(15, flagTexto(v)); }
  void setMatchFrame(bool v) { WriteAtributoCampo(16, flagTexto(v)); }
  // "##0.000" with the user's decimal separator, left-aligned in ten characters.
  void setDimX(float v) { WriteAtributoCampo(17, decimalTexto(v)); }
  void setBarHeight(float v) { WriteAtributoCampo(18, decimalTexto(v)); }
  void setShowDesc(bool v) { WriteAtributoCampo(19, flagTexto(v)); }
  void setQRCode(bool v) { WriteAtributoCampo(20, flagTexto(v)); }
  void setErrorCorrectionLevel(int v) { WriteAtributoCampo(21, QString::number(v).left(1)); }
  void setATCUDOff(bool v) { WriteAtributoCampo(22, flagTexto(v)); }
  void setQRContorno(bool v) { WriteAtributoCampo(23, flagTexto(v)); }
  void setATCUD_Alt(int v) { WriteAtributoCampo(24, digitos(v, 4)); }

  // One field of the box record (1 top, 2 left, 3 width, 4 height), rounded
  // to a whole number; the record is then exactly 80 characters.
  void WriteDimensoesCampo(int campo, float valor);
  void setTopo(float v) { WriteDimensoesCampo(1, v); }
  void setEsquerda(float v) { WriteDimensoesCampo(2, v); }
  void setLargura(float v) { WriteDimensoesCampo(3, v); }
  void setAltura(float v) { WriteDimensoesCampo(4, v); }

  // Writers, as the model editor and the default models use them.
  void setTexto(const QString &nome, const QString &valor);
  void setEstilo(const QString &nome, const QString &valor);
  void setDimensoes(int topo, int esquerda, int largura, int altura);
  void setAtributo(int pos, const QString &valor);
  void setImagem(const QByteArray &bytes);

  // The number at the start of a text (after blanks); 0 when none.
  static int numero(const QString &t);

  // The elements' texts (E4 onward) as a stored model keeps them, in the
  // database and in a model file: enciphered under the models' key word, each
  // entry marked by "TextoCifrado". Reading turns a marked text back to clear,
  // one that fails to decipher reading as empty; an unmarked text, written by
  // a version that kept them in clear, is taken as it stands.
  static void CifraTextos(DefinitionContainer &d, const QString &chave);
  static void DecifraTextos(DefinitionContainer &d, const QString &chave);
  // The key word is the installation setting "ChaveTextosModelos" (its callers
  // read it), this one unless set.
  static QString ChaveTextosOmissao();

private:
  // The attribute field of a selector (1 to 24; another gives an empty text).
  QString ReadAtributoCampo(int selector) const;
  void WriteAtributoCampo(int selector, const QString &valor);
  static QString flagTexto(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
  static QString digitos(int v, int largura);
  static QString decimalTexto(float v);
  static float decimal(const QString &t);
  QString txt(const char *nome) const;
  QString estilo(const char *nome) const;
  float dimensao(int pos) const;
  QString atributo(int pos, int largura) const;
  bool flag(int pos) const { return atributo(pos, 1) == QLatin1String("1"); }

  DefinitionContainer *grelha_ = nullptr;
  QString entrada_, estilo_;
};
