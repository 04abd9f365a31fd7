#pragma once
// One chart definition in memory and its stored form. The stored form is this
// program's own versioned text (JSON, "QVGRAF" version 1): the chart's SQL is
// sealed under the installation key (SecretBox) and its password kept only as
// a salted hash, so neither is ever stored in the clear. A definition kept in
// the older form (a definition container whose page footer text 1 is the
// fixed-width record) is read field by field, its password deciphered once
// and kept only as its hash; its SQL, under a cipher this program does not
// hold, cannot be read and must be typed again (Legado() tells it).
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

  // The stored form with the SQL sealed (the column ConfGraf).
  QByteArray SaveDadosGrafico() const;
  // Reads either form, or the older one. False with a Portuguese reason; the
  // definition is then new.
  bool LoadDadosGrafico(const QByteArray &guardado, QString &erro);
  // The definition read was in the older form: its SQL could not be read.
  bool Legado() const { return m_legado; }
  static QString TextoLegado();
  // The installation's key of the older form's passwords.
  static QString ChaveSenhasAntigas();

  // The password: set in clear, kept as its hash (its first 8 characters, trimmed).
  void setSenha(const QString &s);
  bool TemSenha() const { return !m_senhaHash.isEmpty(); }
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

  static constexpr int VersaoFormato = 1;

private:
  QByteArray texto(bool selado) const;
  bool leAntigo(const QByteArray &guardado);

  ContextoGrafico m_ctx;
  bool m_alerta = false, m_editaSql = true, m_editavel = true, m_legado = false;
  int m_appId = 0, m_autoVer = 0, m_autoVerDisable = 0, m_ecra = 0, m_menu = 0, m_numero = 0, m_operacao = 0,
      m_resultado = 0, m_tipo = 0, m_tipoResultado = 0, m_versaoInterna = 0, m_codigoTipo = 1;
  QString m_autorCopyright, m_autorNome, m_sql, m_mensagem, m_nomeMenu, m_obs, m_sqlAlerta, m_titulo, m_versao;
  QString m_senhaHash;
  QDate m_data;
};
