#pragma once
// The document management's own settings, kept in the document database:
// the row 1 of ConfigBase (with the listing sequence counter), one row per
// setting in ConfigParam and up to ten large parameters in ConfigBIG. The
// payroll configuration owns the one object, loads it with a year's
// configuration and saves it with its own. Failures are shown here (the
// error dialog); a save either writes every setting or none.
#include <QString>
#include <functional>

class ClsPlicTabelas;
class Relogio;

class clsPlicCfgBase {
public:
  clsPlicCfgBase() { Inicializar(); }

  void setAdoConnection(const QString &cs) { m_cs = cs; }
  QString AdoConnection() const { return m_cs; }
  void setTPlic(const ClsPlicTabelas *t) { m_tplic = t; }
  void setUtilizador(const QString &codigo) { m_utilizador = codigo; }
  void setRelogio(const Relogio *r) { m_relogio = r; }
  // The program folder ArquivoTmp is made from.
  void setPastaPrograma(const QString &p) { m_pastaPrograma = p; }

  qint16 DiasPlic = 120;
  qint16 Autorizacao = 0;
  bool Compactar = false;
  bool Eliminar = false;
  QString PastaTmp;
  QString BDDocumentos;
  bool CodigoPastas = false;
  bool CodigoSeparadores = false;
  bool CodigoClassificacao = false;
  QString DirImagens;
  QString DirFiles;
  bool NewBDPrincipal = false;

  QString ParametroBIG(int n) const { return n >= 1 && n <= 10 ? m_big[n - 1] : QString(); }
  void setParametroBIG(int n, const QString &v) {
    if (n >= 1 && n <= 10)
      m_big[n - 1] = v;
  }
  // The program folder, or that folder and the trimmed PastaTmp.
  QString ArquivoTmp() const;
  // Today as "yyyy-MM-dd".
  QString PmcData() const;

  // Texts the settings carry for other programs of the document database;
  // nothing here reads them.
  QString EmailBCC, SAFTEmailTO, SAFTEmailCC;
  QString QuantidadeFormato = QStringLiteral("#,##0.000"), PesoFormato = QStringLiteral("#,##0");
  QString PrFinFormato, VendasFormato, PvpFormato, VendasOutras, VendasEuros, VendasEscudos, PercentagemFormato,
      PrFinOutras, PrFinEscudos, PRFinEuros, PVPOutras, PVPEuros, PVPEscudos;
  // Settings this system keeps nowhere: fixed answers, and setting them does nothing.
  QString EmailNome() const { return QStringLiteral("0"); }
  QString EmailSenha() const { return QStringLiteral("0"); }
  QString EmailSMTP() const { return QString(); }
  QString EmailLogin() const { return QString(); }
  QString PathFileAnexos() const { return QString(); }
  QString BDPlic() const { return QString(); }
  QString LigacaoCTB() const { return QString(); }
  bool EmailSSL() const { return false; }
  bool EmailDirectSMTP() const { return false; }
  int EmailTipo() const { return 0; }
  int PeriodoDias() const { return 0; }
  int Entradas() const { return 0; }

  // The listing settings a load gives the numbers of decimals of PvpFormato
  // and VendasFormato (none while it is not set).
  struct ListaCfg {
    qint16 DecimaisPvp = 0, DecimaisVendas = 0;
  };
  void setCfgLista(ListaCfg *l) { m_lista = l; }

  // The current user's print margins (twips), read and written where the
  // start keeps them; nothing is kept here (0, and a set does nothing, while
  // none are installed).
  enum Margem { Esquerda, Cima, Direita, Baixo };
  struct MargensUtilizador {
    std::function<float(Margem)> le;
    std::function<void(Margem, float)> poe;
  };
  static MargensUtilizador &Margens();
  qint32 LeftMargin() const { return margem(Esquerda); }
  void setLeftMargin(qint32 v) { poeMargem(Esquerda, v); }
  qint32 TopMargin() const { return margem(Cima); }
  void setTopMargin(qint32 v) { poeMargem(Cima, v); }
  qint32 RightMargin() const { return margem(Direita); }
  void setRightMargin(qint32 v) { poeMargem(Direita, v); }
  qint32 BottomMargin() const { return margem(Baixo); }
  void setBottomMargin(qint32 v) { poeMargem(Baixo, v); }

  void Inicializar();
  void LoadConfig();
  void SaveConfig();
  // The next listing sequence number, drawn in one transaction with the
  // counter's row locked (two workstations never draw the same); 0 on failure.
  qint32 NumSeqMapa();

private:
  static qint32 margem(Margem m) { return Margens().le ? qRound(Margens().le(m)) : 0; }
  static void poeMargem(Margem m, qint32 v) {
    if (Margens().poe)
      Margens().poe(m, float(v));
  }
  ListaCfg *m_lista = nullptr;
  bool LerParametros(class DbConnection &cn);
  QString nome(class DbConnection &cn, int tabela) const;
  QString m_cs, m_utilizador, m_pastaPrograma;
  QString m_big[10];
  const ClsPlicTabelas *m_tplic = nullptr;
  const Relogio *m_relogio = nullptr;
};
