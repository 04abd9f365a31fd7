#pragma once
// The working year: the processing year the user works in, its state,
// currency, number formats, dates and the rights of the current user in it.
// One object for the session (atual(): the program's runs one; a test's its
// own), made on the first read; the year control fills it.
#include <QDate>
#include <QString>

class DbConnection;
class cls2004UserGab;

class Cls2004Ano {
public:
  static Cls2004Ano &atual();
  // The session's started again from a fresh object.
  static void repor();

  // The year text while no year is chosen (configuration mode).
  static QString AnoConfiguracao() { return QStringLiteral(" -x- "); }

  qint16 SysTax() const { return m_SysTax; }
  void setSysTax(qint16 v) { m_SysTax = v; }
  qint16 NormaFiscal() const { return m_NormaFiscal; }
  void setNormaFiscal(qint16 v) { m_NormaFiscal = v; }
  qint16 TaxonomiaReference() const { return m_TaxonomiaReference; }
  void setTaxonomiaReference(qint16 v) { m_TaxonomiaReference = v; }
  qint16 TaxonomiaCode() const { return m_TaxonomiaReference <= 2 ? m_TaxonomiaReference : qint16(2); }
  QString FormatoPercentagem() const { return m_FormatoPercentagem; }
  void setFormatoPercentagem(const QString &f);
  bool Abertura() const { return m_Abertura; }
  void setAbertura(bool v) { m_Abertura = v; }
  bool PlanoSNC() const { return m_PlanoSNC; }
  void setPlanoSNC(bool v) { m_PlanoSNC = v; }
  bool Movimento() const { return m_Movimento; }
  void setMovimento(bool v) { m_Movimento = v; }
  QDate DataRegisto() const { return m_DataRegisto; }
  void setDataRegisto(const QDate &v) { m_DataRegisto = v; }
  QDate DataSuperior() const { return m_DataSuperior; }
  void setDataSuperior(const QDate &v) { m_DataSuperior = v; }
  QDate DataInferior() const { return m_DataInferior; }
  void setDataInferior(const QDate &v) { m_DataInferior = v; }
  QString BDAnoAnterior() const { return m_BDAnoAnterior; }
  void setBDAnoAnterior(const QString &v) { m_BDAnoAnterior = v; }
  bool Valido() const { return m_Valido; }
  void setValido(bool v) { m_Valido = v; }
  qint16 ValoresDecimais() const { return m_ValoresDecimais; }
  void setValoresDecimais(qint16 v) { m_ValoresDecimais = v; }
  // Derived from Moeda; a write is accepted and changes nothing.
  QString UnidadeMoeda() const { return m_Moeda == 1 ? QStringLiteral("EUR") : QStringLiteral("PTE"); }
  void setUnidadeMoeda(const QString &) {}
  qint16 CasasDecimais() const { return m_CasasDecimais; }
  void setCasasDecimais(qint16 v) { m_CasasDecimais = v; }
  QString FormatoValores() const { return m_FormatoValores; }
  void setFormatoValores(const QString &f);
  QString FormatoMoeda() const { return m_FormatoMoeda; }
  void setFormatoMoeda(const QString &f);
  // The money format amounts are shown in: the year's, "#,##0.00" when it has none.
  QString FormatoMoedaMostrado() const {
    return m_FormatoMoeda.trimmed().isEmpty() ? QStringLiteral("#,##0.00") : m_FormatoMoeda;
  }
  // The decimals amounts are kept in: the year's, 2 when it gives none.
  int CasasMoeda() const { return m_CasasDecimais > 0 ? m_CasasDecimais : 2; }
  bool PodeEntrar() const { return m_PodeEntrar; }
  void setPodeEntrar(bool v) { m_PodeEntrar = v; }
  bool Movimenta() const { return m_Movimenta; }
  void setMovimenta(bool v) { m_Movimenta = v; }
  qint16 Moeda() const { return m_Moeda; }
  void setMoeda(qint16 v);
  QString NomeMoeda() const { return m_Moeda == 1 ? QStringLiteral("Euros") : QStringLiteral("Escudos"); }
  bool Euros() const { return m_Euros; }
  bool ESCUDOS() const { return m_ESCUDOS; }
  qint16 Estado() const { return m_Estado; }
  void setEstado(qint16 v);
  bool PrecisaBackup() const { return m_Estado == 0 || m_Estado == 1; }
  QString Ano() const { return m_Ano; }
  void setAno(const QString &v) { m_Ano = v; }

  void AjustaUser(const cls2004UserGab &user);
  void GuardaValores();
  void ReporValores();
  // The accounting flags of the year database's SNCCTB row.
  void LoadValoresAno(DbConnection &c);
  void SaveValoresAno(DbConnection &c);

private:
  struct Valores {
    QString Ano, FormatoMoeda, FormatoValores, UnidadeMoeda, BDAnoAnterior, FormatoPercentagem;
    qint16 Estado = 0, Moeda = 0, CasasDecimais = 0, ValoresDecimais = 0, TaxonomiaReference = 0, NormaFiscal = 0,
           SysTax = 0;
    bool Movimenta = false, PodeEntrar = false, Abertura = false, Movimento = false, PlanoSNC = false;
    QDate DataInferior, DataSuperior, DataRegisto;
  };
  // Splits "format:decimals"; without a colon the decimals are the digits after the point.
  static void separaFormato(const QString &f, QString &formato, qint16 &decimais);

  QString m_Ano, m_FormatoMoeda, m_FormatoValores, m_FormatoPercentagem, m_BDAnoAnterior;
  qint16 m_Estado = 0, m_Moeda = 0, m_CasasDecimais = 0, m_ValoresDecimais = 0, m_TaxonomiaReference = 0,
         m_NormaFiscal = 0, m_SysTax = 0;
  bool m_Euros = false, m_ESCUDOS = false, m_PodeEntrar = false, m_Movimenta = false, m_PlanoSNC = false,
       m_Abertura = false, m_Movimento = false, m_Valido = false;
  QDate m_DataInferior, m_DataSuperior, m_DataRegisto;
  Valores m_guardado;
};
