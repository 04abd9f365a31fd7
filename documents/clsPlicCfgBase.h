#pragma once
// The document management's own settings, kept in the document database:
// the row 1 of ConfigBase (with the listing sequence counter), one row per
// setting in ConfigParam and up to ten large parameters in ConfigBIG. The
// payroll configuration owns the one object, loads it with a year's
// configuration and saves it with its own. Failures are shown here (the
// error dialog); a save either writes every setting or none.
#include <QString>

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

  void Inicializar();
  void LoadConfig();
  void SaveConfig();
  // The next listing sequence number, drawn in one transaction with the
  // counter's row locked (two workstations never draw the same); 0 on failure.
  qint32 NumSeqMapa();

private:
  bool LerParametros(class DbConnection &cn);
  QString nome(class DbConnection &cn, int tabela) const;
  QString m_cs, m_utilizador, m_pastaPrograma;
  QString m_big[10];
  const ClsPlicTabelas *m_tplic = nullptr;
  const Relogio *m_relogio = nullptr;
};
