#pragma once
// One chart definition in memory and its stored form. The stored form is this
// program's own versioned text (JSON, "QVGRAF" version 2): the chart's
// password goes through the password cipher (the text cipher under a fixed
// key, its characters between those of a filler) and its SQL through the SQL
// cipher, under a key made from the password or, without one, from the
// definition's date, so any installation reads what another wrote and neither
// is stored in the clear. Version 1, written before, is still read: its SQL
// sealed under this installation's key and its password kept as a hash (kept
// so until a new password is set). A definition kept in the older form (a
// definition container whose page footer text 1 is the fixed-width record) is
// read field by field, its password deciphered; its SQL, under a cipher whose
// fixed parts this program does not hold, cannot be read and must be typed
// again (Legado() tells it).
#include "platform/sys/Acessores.h"
#include <QByteArray>
#include <QDate>
#include <QString>

// What a new definition takes from its caller: today, the installation
// company's name, the current user's name and the application's id.
struct ContextoGrafico {
  QDate hoje;
  QString empresa;
  QString utilizador;
  int appId = 4;
};

class cls08GrafProp {
public:
  explicit cls08GrafProp(ContextoGrafico ctx = {});

  // Resets to a new definition; keeps Numero, the password, the notes and the type.
  bool Iniciar();

  // The stored form, the SQL enciphered (the column ConfGraf).
  QByteArray SaveDadosGrafico() const;
  // Reads either form, or the older one. False with a Portuguese reason; the
  // definition is then new.
  bool LoadDadosGrafico(const QByteArray &guardado, QString &erro);
  // The definition read was in the older form: its SQL could not be read.
  bool Legado() const { return m_legado; }
  static QString TextoLegado();
  // The fixed key of the password cipher, and the fixed parts of the SQL
  // cipher's key: settings of the installation, by default the values every
  // installation shares.
  static QString ChaveSenhas();
  static QString ChaveSQL();

  // The password, in clear; storage keeps its first 8 characters, trimmed.
  QString Senha() const { return m_senha; }
  void setSenha(const QString &s);
  bool TemSenha() const { return !senhaGuardada().isEmpty() || !m_senhaHash.isEmpty(); }
  bool VerificaSenha(const QString &escrita) const;

  QV_MEMBRO_REF(bool, Alerta, m_alerta)
  QV_MEMBRO_REF(int, AppID, m_appId)
  QV_MEMBRO_REF(QString, AutorCopyright, m_autorCopyright)
  QV_MEMBRO_REF(QString, AutorNome, m_autorNome)
  QV_MEMBRO_REF(int, AutoVer, m_autoVer)
  QV_MEMBRO_REF(int, AutoVerDisable, m_autoVerDisable)
  QV_MEMBRO_REF(QString, cmdSQL, m_sql)
  QV_MEMBRO_REF(QDate, DATA, m_data)
  QV_MEMBRO_REF(int, EcraDestino, m_ecra)
  QV_MEMBRO_REF(bool, EditaSQL, m_editaSql)
  QV_MEMBRO_REF(bool, Editavel, m_editavel)
  QV_MEMBRO_REF(QString, Mensagem, m_mensagem)
  QV_MEMBRO_REF(int, Menu, m_menu)
  QV_MEMBRO_REF(QString, NomeMenu, m_nomeMenu)
  QV_MEMBRO_REF(int, Numero, m_numero)
  QV_MEMBRO_REF(QString, Observacoes, m_obs)
  QV_MEMBRO_REF(int, Operacao, m_operacao)
  QV_MEMBRO_REF(int, Resultado, m_resultado)
  QV_MEMBRO_REF(QString, SQLAlerta, m_sqlAlerta)
  QV_MEMBRO_REF(int, TipoGrafico, m_tipo)
  QV_MEMBRO_REF(int, TipoResultado, m_tipoResultado)
  QV_MEMBRO_REF(QString, Titulo, m_titulo)
  QV_MEMBRO_REF(QString, Versao, m_versao)
  QV_MEMBRO_REF(int, VersaoInterna, m_versaoInterna)

  // The definition's kind digit: 1 for every chart; read as stored and
  // written back unchanged.
  int CodigoTipo() const { return m_codigoTipo; }

  static constexpr int VersaoFormato = 2;

private:
  QString senhaGuardada() const;
  QString chaveSQL() const;
  QString CifraSenha() const;
  static QString DecifraSenha(const QString &guardada);
  QString CifraSQL() const;
  QString DecifraSQL(const QString &guardada) const;
  bool leAntigo(const QByteArray &guardado);

  ContextoGrafico m_ctx;
  bool m_alerta = false, m_editaSql = true, m_editavel = true, m_legado = false;
  int m_appId = 0, m_autoVer = 0, m_autoVerDisable = 0, m_ecra = 0, m_menu = 0, m_numero = 0, m_operacao = 0,
      m_resultado = 0, m_tipo = 0, m_tipoResultado = 0, m_versaoInterna = 0, m_codigoTipo = 1;
  QString m_autorCopyright, m_autorNome, m_sql, m_mensagem, m_nomeMenu, m_obs, m_sqlAlerta, m_titulo, m_versao;
  QString m_senha;
  // The hash of a version 1 definition's password (no clear one is known).
  QString m_senhaHash;
  QDate m_data;
};
